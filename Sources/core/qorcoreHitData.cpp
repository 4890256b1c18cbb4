/*
 * Implements the hit record handle. Each HitData owns one __IntHitData whose impl is a private
 * copy of a host hit record, or null for an empty record. Copying and assignment duplicate that
 * record rather than share it, and the destructors delete it. Accessors read the copy and fall
 * back to neutral values (0, -1, the origin) when there is none. art, bezier and textRange give
 * new caller-owned objects only after a hit. Equality compares the recorded fields, the hit art by
 * host handle and the Bezier piece by equals.
 */
#include "core/qorcoreHitData.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipBezier.h"
#include "aip/qoraipHitData.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreBezier.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreTextRange.h"

namespace qor {
namespace core {

__IntHitData::~__IntHitData() { delete impl; }

HitData::HitData() : data_(new __IntHitData()) {}

// Starts from a fresh holder and copies the other's record, so the two stay independent. An empty
// source gives an empty copy.
HitData::HitData(const HitData& other) : data_(new __IntHitData())
{
    if (const aip::HitData* impl = other.implementation())
        data_->impl = new aip::HitData(*impl);
}

HitData HitData::HitDataFromImpl(const aip::HitData& impl)
{
    HitData h;
    h.data_->impl = new aip::HitData(impl);
    return h;
}

HitData wrapHitData(const aip::HitData& impl) { return HitData::HitDataFromImpl(impl); }

HitData::~HitData() { delete data_; }

bool HitData::isEmpty() const { return implementation() == nullptr; }

HitData& HitData::operator=(const HitData& other)
{
    // Without the self check, the record would be deleted before being copied from itself.
    if (&other == this || !data_)
        return *this;
    delete data_->impl;
    data_->impl = nullptr;
    if (const aip::HitData* impl = other.implementation())
        data_->impl = new aip::HitData(*impl);
    return *this;
}

bool HitData::operator==(const HitData& other) const
{
    // Two missing holders count as equal; one missing and one present do not.
    if (!data_ || !other.data_)
        return !data_ && !other.data_;
    aip::HitData* a = data_->impl;
    aip::HitData* b = other.data_->impl;
    // The same rule applies to the records: both absent is equal, one absent is not.
    if (!a || !b)
        return !a && !b;
    if (a->requestFlags() != b->requestFlags() || a->hit() != b->hit() || a->hitPart() != b->hitPart() ||
        a->segmentIndex() != b->segmentIndex() || a->bezierIndex() != b->bezierIndex() || a->t() != b->t())
        return false;
    aip::ArtboardPoint pa = a->point(), pb = b->point();
    if (pa.x != pb.x || pa.y != pb.y)
        return false;
    aip::Art* artA = a->art();
    aip::Art* artB = b->art();
    // Art is matched by host handle, so two records whose art objects differ but name the same
    // host art compare equal.
    if ((artA == nullptr) != (artB == nullptr) || (artA && artA->hostHandle() != artB->hostHandle()))
        return false;
    aip::Bezier* bezA = a->bezier();
    aip::Bezier* bezB = b->bezier();
    // Once every other field matches, two absent Bezier pieces also count as equal.
    if (!bezA || !bezB)
        return !bezA && !bezB;
    return bezA->equals(bezB);
}

bool HitData::operator!=(const HitData& other) const { return !(*this == other); }

HitRequest HitData::requestFlags() const
{
    return HitRequest(implementation() ? hitTypeFromHost(implementation()->requestFlags()) : 0);
}

bool HitData::hit() const { return implementation() && implementation()->hit(); }

HitPart HitData::hitPart() const
{
    int32_t part = implementation() ? implementation()->hitPart() : 0;
    // Only the five multiples of ten from 10 to 50 pass. For example, 25 or 60 becomes HitNoPart.
    return part >= HitAnchorPart && part <= HitObjectPart && part % 10 == 0 ? HitPart(part) : HitNoPart;
}

Art* HitData::art() const
{
    // hit() is false without a record, so implementation() is non-null when art() is called on it.
    if (!hit() || !implementation()->art())
        return nullptr;
    // The wrapper gets its own clone of the host art object, leaving the record's art object with
    // the record.
    aip::Art* clone = implementation()->art()->clone();
    return new Art(Art::ArtFromImpl(clone));
}

int32_t HitData::segmentIndex() const { return implementation() ? implementation()->segmentIndex() : -1; }
int32_t HitData::bezierIndex() const { return implementation() ? implementation()->bezierIndex() : -1; }
double HitData::t() const { return implementation() ? implementation()->t() : 0; }

ArtboardPoint HitData::point() const
{
    return implementation() ? ArtboardPoint(implementation()->point()) : ArtboardPoint(0, 0);
}

Bezier* HitData::bezier() const
{
    if (!hit())
        return nullptr;
    // data_->impl is read directly because hit() was true, which needs a record.
    aip::Bezier* piece = data_->impl->bezier();
    return piece ? new Bezier(wrapBezier(*piece)) : nullptr;
}

TextRange* HitData::textRange() const
{
    if (!hit())
        return nullptr;
    aip::TextRange* range = data_->impl->textRange();
    return range ? new TextRange(wrapTextRange(range)) : nullptr;
}

bool HitData::hitPoint(ArtboardPoint& point) const
{
    if (!implementation())
        return false;
    aip::ArtboardPoint p(point.x, point.y);
    bool hit = implementation()->hitPoint(p);
    // point is both input and output. The host's value is written back even when the test reports
    // no hit.
    point = ArtboardPoint(p);
    return hit;
}

bool HitData::hitPointForPart(int32_t part, ArtboardPoint& point) const
{
    if (!implementation())
        return false;
    // Parts other than 10, 20, ... 50 are passed as 0; for example, 35 becomes 0.
    int32_t passed = part >= 10 && part <= 50 && part % 10 == 0 ? part : 0;
    aip::ArtboardPoint p(point.x, point.y);
    bool hit = implementation()->hitPointForPart(passed, p);
    point = ArtboardPoint(p);
    return hit;
}

}  // namespace core
}  // namespace qor
