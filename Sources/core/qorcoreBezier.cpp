/*
 * Wraps an owned aip::Bezier behind the core Bezier handle and converts points between the core
 * and aip ArtboardPoint types on each call. Every handle allocates its own aip copy when
 * constructed and deletes it in the destructor. assign rewrites the four control points of the
 * existing copy rather than replacing the copy. Most methods forward straight to the
 * implementation. split, subcurve and bounds take the heap objects the implementation hands back
 * and either keep them or free them after wrapping.
 */
#include "core/qorcoreBezier.h"

namespace qor {
namespace core {

namespace qorcoreBezier_detail {
aip::ArtboardPoint toImpl(const ArtboardPoint& p)
{
    return aip::ArtboardPoint(p.x, p.y);
}
ArtboardPoint toCore(const aip::ArtboardPoint& p)
{
    return ArtboardPoint(p.x, p.y);
}
}  // namespace qorcoreBezier_detail

Bezier::Bezier(const aip::Bezier& impl) : impl_(new aip::Bezier(impl)) {}
Bezier::Bezier(const Bezier& other) : impl_(new aip::Bezier(*other.impl_)) {}
Bezier::~Bezier()
{
    delete impl_;
    impl_ = nullptr;
}

Bezier& Bezier::assign(const Bezier& other)
{
    // Nothing happens on self-assignment or when either side has no implementation. The
    // implementation object stays the same, and only its points change.
    if (this != &other && impl_ && other.impl_)
        impl_->set(other.impl_->p0(), other.impl_->p1(), other.impl_->p2(), other.impl_->p3());
    return *this;
}

ArtboardPoint Bezier::p0() const { return qorcoreBezier_detail::toCore(impl_->p0()); }
ArtboardPoint Bezier::p1() const { return qorcoreBezier_detail::toCore(impl_->p1()); }
ArtboardPoint Bezier::p2() const { return qorcoreBezier_detail::toCore(impl_->p2()); }
ArtboardPoint Bezier::p3() const { return qorcoreBezier_detail::toCore(impl_->p3()); }

int16_t Bezier::reshapeThroughPoint(const ArtboardPoint& point, double t)
{
    // Only the low four bits of the implementation's result are kept, so the value is always 0 to
    // 15. For example, a result of 0x12 returns 2.
    return static_cast<int16_t>(impl_->reshapeThroughPoint(qorcoreBezier_detail::toImpl(point), t) & 0xF);
}

void Bezier::split(double t, Bezier& first, Bezier& second) const
{
    // Split before letting go of the out handles' pieces: either may be this handle.
    aip::Bezier* left = nullptr;
    aip::Bezier* right = nullptr;
    impl_->split(t, left, right);
    aip::Bezier* oldFirst = first.impl_;
    aip::Bezier* oldSecond = second.impl_;
    // The new pieces are installed before either old implementation is freed. This is what lets
    // this handle itself be passed as first or second.
    first.impl_ = left;
    second.impl_ = right;  // one handle for both keeps the later piece
    // When first and second are one object, left was overwritten by the assignment above and no
    // handle refers to it any more, so it is freed here.
    if (&first == &second)
        delete left;
    delete oldFirst;
    // With one handle for both outputs, oldSecond equals oldFirst. This check keeps it from being
    // deleted twice.
    if (oldSecond != oldFirst)
        delete oldSecond;
}

Bezier* Bezier::subcurve(double t1, double t2) const
{
    // A null piece from the implementation is passed on as null. Otherwise the caller owns the
    // returned Bezier, which holds its own copy, so the piece is freed here.
    aip::Bezier* piece = impl_->subcurve(t1, t2);
    if (!piece)
        return nullptr;
    Bezier* result = new Bezier(*piece);
    delete piece;
    return result;
}

ArtboardPoint Bezier::pointAt(double t) const { return qorcoreBezier_detail::toCore(impl_->pointAt(t)); }
double Bezier::length() const { return impl_->length(); }
double Bezier::lengthBetween(double t1, double t2) const { return impl_->lengthBetween(t1, t2); }
double Bezier::parameterAtLength(double length) const { return impl_->parameterAtLength(length); }

void Bezier::set(const ArtboardPoint& p0, const ArtboardPoint& p1, const ArtboardPoint& p2, const ArtboardPoint& p3)
{
    using namespace qorcoreBezier_detail;
    impl_->set(toImpl(p0), toImpl(p1), toImpl(p2), toImpl(p3));
}

Angle Bezier::tangentAngle(double t) const { return Angle(impl_->tangentAngle(t)); }
Angle Bezier::normalAngle(double t) const { return Angle(impl_->normalAngle(t)); }
bool Bezier::isCurved() const { return impl_->isCurved(); }
bool Bezier::curvatureRadius(double t, double& radius) const { return impl_->curvatureRadius(t, radius); }

bool Bezier::curvatureCenter(double t, ArtboardPoint& center) const
{
    aip::ArtboardPoint c;
    bool ok = impl_->curvatureCenter(t, c);
    // On failure the output point is set to (0,0) rather than left as it was.
    center = ok ? qorcoreBezier_detail::toCore(c) : ArtboardPoint(0, 0);
    return ok;
}

bool Bezier::curvature(double t, double& radius, ArtboardPoint& center) const
{
    aip::ArtboardPoint c;
    bool ok = impl_->curvature(t, radius, c);
    // On failure center is set to (0,0), and radius holds whatever the implementation wrote.
    center = ok ? qorcoreBezier_detail::toCore(c) : ArtboardPoint(0, 0);
    return ok;
}

bool Bezier::hasConstantCurvature() const { return impl_->hasConstantCurvature(); }

ArtboardRect Bezier::bounds() const
{
    // The implementation returns a heap rectangle. It is copied into the returned value and then
    // freed.
    aip::ArtboardRect* r = impl_->bounds();
    ArtboardRect result(*r);
    delete r;
    return result;
}

bool Bezier::equals(const Bezier& other) const { return impl_->equals(other.impl_); }
bool Bezier::notEquals(const Bezier& other) const { return !equals(other); }

// The new handle owns a copy of the given curve, not the curve itself.
Bezier wrapBezier(const aip::Bezier& impl) { return Bezier(impl); }

}  // namespace core
}  // namespace qor
