/*
 * A client artboard rectangle with public origin and size, mirrored into one owned
 * aip::ArtboardRect. sync() copies the four public values into the implementation before every
 * query, and readBack() copies them back after the implementation changes in place. Queries wrap
 * their results in new ArtboardRect or ArtboardPoint values. Setters, extendToInclude and
 * intersection update fields through readBack. rectImpl hands the synced implementation to callers
 * such as Artboard::setBounds.
 */
#include "core/qorcoreArtboardRect.h"

#include "core/qorcoreEnumConverters.h"

namespace qor {
namespace core {

// No readBack here: origin and size keep their own defaults, and the first sync() overwrites the
// implementation with them.
ArtboardRect::ArtboardRect() : impl_(new aip::ArtboardRect())
{
}

// Copies other's public fields, not its implementation, so unsynced edits on other are kept.
ArtboardRect::ArtboardRect(const ArtboardRect& other) : impl_(new aip::ArtboardRect())
{
    impl_->origin.x = other.origin.x;
    impl_->origin.y = other.origin.y;
    impl_->size.width = other.size.width;
    impl_->size.height = other.size.height;
    readBack();
}

ArtboardRect::ArtboardRect(const aip::ArtboardRect& impl) : impl_(new aip::ArtboardRect(impl))
{
    readBack();
}

ArtboardRect::~ArtboardRect()
{
    delete impl_;
    impl_ = nullptr;
}

aip::ArtboardRect* ArtboardRect::sync() const
{
    impl_->origin.x = origin.x;
    impl_->origin.y = origin.y;
    impl_->size.width = size.width;
    impl_->size.height = size.height;
    return impl_;
}

void ArtboardRect::readBack()
{
    origin.x = impl_->origin.x;
    origin.y = impl_->origin.y;
    size.width = impl_->size.width;
    size.height = impl_->size.height;
}

ArtboardRect& ArtboardRect::operator=(const ArtboardRect& other)
{
    // Unlike ArtboardPoint's assignment, this also writes the implementation, then reads it back
    // into the fields.
    if (this != &other) {
        impl_->origin.x = other.origin.x;
        impl_->origin.y = other.origin.y;
        impl_->size.width = other.size.width;
        impl_->size.height = other.size.height;
        readBack();
    }
    return *this;
}

bool ArtboardRect::operator==(const ArtboardRect& other) const
{
    // Compares the public fields directly and never touches the implementation.
    return origin == other.origin && size == other.size;
}

bool ArtboardRect::operator!=(const ArtboardRect& other) const
{
    return !(*this == other);
}

double ArtboardRect::left() const
{
    return sync()->left();
}

double ArtboardRect::top() const
{
    return sync()->top();
}

double ArtboardRect::right() const
{
    return sync()->right();
}

double ArtboardRect::bottom() const
{
    return sync()->bottom();
}

void ArtboardRect::setLeft(double v)
{
    // The implementation decides how the other values move; readBack then copies all four, so
    // origin and size follow it.
    sync()->setLeft(v);
    readBack();
}

void ArtboardRect::setTop(double v)
{
    sync()->setTop(v);
    readBack();
}

void ArtboardRect::setRight(double v)
{
    sync()->setRight(v);
    readBack();
}

void ArtboardRect::setBottom(double v)
{
    sync()->setBottom(v);
    readBack();
}

ArtboardRect ArtboardRect::inset(double dx, double dy) const
{
    return ArtboardRect(sync()->inset(dx, dy));
}

ArtboardPoint ArtboardRect::topLeft() const
{
    return ArtboardPoint(sync()->topLeft());
}

ArtboardPoint ArtboardRect::topCenter() const
{
    return ArtboardPoint(sync()->topCenter());
}

ArtboardPoint ArtboardRect::topRight() const
{
    return ArtboardPoint(sync()->topRight());
}

ArtboardPoint ArtboardRect::leftCenter() const
{
    return ArtboardPoint(sync()->leftCenter());
}

ArtboardPoint ArtboardRect::center() const
{
    return ArtboardPoint(sync()->center());
}

ArtboardPoint ArtboardRect::rightCenter() const
{
    return ArtboardPoint(sync()->rightCenter());
}

ArtboardPoint ArtboardRect::bottomLeft() const
{
    return ArtboardPoint(sync()->bottomLeft());
}

ArtboardPoint ArtboardRect::bottomCenter() const
{
    return ArtboardPoint(sync()->bottomCenter());
}

ArtboardPoint ArtboardRect::bottomRight() const
{
    return ArtboardPoint(sync()->bottomRight());
}

ArtboardPoint ArtboardRect::pointAt(ReferencePoint code) const
{
    // Reference point code 0 gives (0, 0) without asking the implementation; every other code is
    // converted by refPointToImpl.
    if (code == 0)
        return ArtboardPoint(0.0, 0.0);
    return ArtboardPoint(sync()->pointAt(refPointToImpl(code)));
}

double ArtboardRect::area() const
{
    return sync()->area();
}

double ArtboardRect::perimeter() const
{
    return sync()->perimeter();
}

bool ArtboardRect::equalsWithin(const ArtboardRect& other, double tolerance) const
{
    aip::ArtboardRect* o = other.sync();
    return sync()->equalsWithin(*o, tolerance);
}

bool ArtboardRect::containsPoint(const ArtboardPoint& point) const
{
    return sync()->containsPoint(*pointImpl(point));
}

bool ArtboardRect::overlaps(const ArtboardRect& other) const
{
    aip::ArtboardRect* o = other.sync();
    return sync()->overlaps(*o);
}

bool ArtboardRect::extendToInclude(const ArtboardPoint& point)
{
    bool changed = sync()->extendToInclude(*pointImpl(point));
    // The fields are read back only when the implementation reports a change.
    if (changed)
        readBack();
    return changed;
}

ArtboardRect ArtboardRect::united(const ArtboardRect& other) const
{
    aip::ArtboardRect* o = other.sync();
    return ArtboardRect(sync()->united(*o));
}

ArtboardRect ArtboardRect::scaled(double sx, double sy) const
{
    return ArtboardRect(sync()->scaled(sx, sy));
}

bool ArtboardRect::intersection(const ArtboardRect& other, ArtboardRect& out) const
{
    aip::ArtboardRect* o = other.sync();
    // The result is written straight into out's implementation. On false, out's public fields are
    // not updated, and its next sync() overwrites whatever the implementation received.
    if (!sync()->intersection(*o, *out.impl_))
        return false;
    out.readBack();
    return true;
}

void ArtboardRect::halfDiagonalAxes(double& a, double& b) const
{
    sync()->halfDiagonalAxes(a, b);
}

int ArtboardRect::lineIntersections(const ArtboardPoint& p1, const ArtboardPoint& p2, const Angle& angle,
                                    ArtboardPoint& first, ArtboardPoint& second) const
{
    // Both hits start at (0, 0), and first and second are always overwritten, even when nothing is
    // hit.
    aip::ArtboardPoint hit1(0.0, 0.0), hit2(0.0, 0.0);
    const aip::ArtboardPoint* a = pointImpl(p1);
    const aip::ArtboardPoint* b = pointImpl(p2);
    int count = sync()->lineIntersections(*a, *b, *implPointer(angle), hit1, hit2);
    first.x = hit1.x;
    first.y = hit1.y;
    second.x = hit2.x;
    second.y = hit2.y;
    // Any count other than 1 or 2 becomes 0. Example: a host result of -1 or 3 returns 0, while
    // first and second still hold the copied hits.
    return count == 1 || count == 2 ? count : 0;
}

int ArtboardRect::lineIntersections(const ArtboardPoint& p1, const ArtboardPoint& p2, ArtboardPoint& first,
                                    ArtboardPoint& second) const
{
    // The two-point form passes a zero angle.
    return lineIntersections(p1, p2, Angle::zero(), first, second);
}

aip::ArtboardRect* rectImpl(const ArtboardRect& rect)
{
    // The synced pointer is owned by rect and lives only as long as it does.
    return rect.sync();
}

ArtboardRect wrapArtboardRect(const aip::ArtboardRect& impl)
{
    return ArtboardRect(impl);
}

}  // namespace core
}  // namespace qor
