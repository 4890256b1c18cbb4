/*
 * Wraps one artboard of the current document by its index and reads or writes its properties
 * through the host's artboard suite. Every accessor fetches a fresh artboard list and the
 * properties for index_ inside the call, so no host object outlives one method. Geometry is
 * multiplied by the current scale factor on the way out and divided by it on the way in when a
 * document exists. After deleteArtboard succeeds, valid_ is false and every accessor returns an
 * empty value or does nothing.
 */
#include "aip/qoraipArtboard.h"

#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

namespace qor {
namespace aip {

// Both suites are acquired at construction. The accessors still check artboardSuite for null, so a
// failed acquisition gives empty results instead of host calls through null.
Artboard::Artboard(int32_t index) : index_(index)
{
    acquireSuite(artboardSuite, kArtboardSuiteName, kArtboardSuiteVersion);
    acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
}

// The clone copies only the index, so it names whichever artboard holds that index when each of
// its calls runs.
Artboard* Artboard::clone() const { return new Artboard(index_); }

int32_t Artboard::index() const { return index_; }

ai::HostArtboardProperties Artboard::properties() const
{
    ai::HostArtboardProperties props;
    if (!valid_ || !artboardSuite)
        return props;
    // What the host leaves in the object for an index it refuses is the host's: the object stays.
    ai::HostArtboardList list;
    if (list.ok())
        artboardSuite->getArtboardProperties(list.holder(), index_, props.holder());
    return props;
}

bool Artboard::deleteArtboard()
{
    if (!valid_ || !artboardSuite)
        return false;
    ai::HostArtboardList list;
    // If the list can't be made or the host refuses, valid_ stays true and the artboard is still
    // usable. Only a successful delete marks this object invalid, because its index no longer
    // names the removed artboard.
    if (!list.ok() || artboardSuite->deleteArtboard(list.holder(), index_) != 0)
        return false;
    valid_ = false;
    return true;
}

// Compares indices only. An invalid artboard never equals anything, itself included.
bool Artboard::equals(const Artboard* other) const { return valid_ && other && other->index() == index_; }

ArtboardRect Artboard::bounds() const
{
    if (!valid_ || !artboardSuite)
        return ArtboardRect();
    double s = currentScaleFactor();
    ai::HostArtboardProperties props = properties();
    RealRect r{0, 0, 0, 0};
    artboardSuite->getArtboardBounds(props.holder(), &r);
    // The host's bounds are scaled before conversion. With a scale factor of 2, a host left edge
    // of 10 comes back as 20. ArtboardRect(RealRect) then negates the vertical values.
    r = {r.left * s, r.top * s, r.right * s, r.bottom * s};
    return ArtboardRect(r);
}

void Artboard::setBounds(const ArtboardRect& bounds)
{
    if (!valid_ || !artboardSuite)
        return;
    bool hasDocument = false;
    double s = currentScaleFactor(hasDocument);
    ArtboardRect copy(bounds);
    // Without a document the bounds go to the host unscaled. With scale 2, a width of 40 reaches
    // the host as 20.
    if (hasDocument)
        copy = ArtboardRect(copy.origin.x / s, copy.origin.y / s, copy.size.width / s, copy.size.height / s);
    ai::HostArtboardProperties props = properties();
    RealRect host;
    copy.toHostRect(host);
    artboardSuite->setArtboardBounds(props.holder(), &host);
}

ArtboardPoint Artboard::rulerOrigin() const
{
    if (!valid_ || !artboardSuite)
        return ArtboardPoint();
    double s = currentScaleFactor();
    ai::HostArtboardProperties props = properties();
    RealPoint p{0, 0};
    artboardSuite->getArtboardRulerOrigin(props.holder(), &p);
    return ArtboardPoint(p.h * s, p.v * s);
}

void Artboard::setRulerOrigin(const ArtboardPoint& origin)
{
    if (!valid_ || !artboardSuite)
        return;
    bool hasDocument = false;
    double s = currentScaleFactor(hasDocument);
    ArtboardPoint copy(origin);
    if (hasDocument)
        copy = ArtboardPoint(copy.x / s, copy.y / s);
    RealPoint host = copy.toHostPoint();
    host.v = -host.v;
    ai::HostArtboardProperties props = properties();
    artboardSuite->setArtboardRulerOrigin(props.holder(), &host);
}

std::string Artboard::name() const
{
    if (!valid_ || !artboardSuite)
        return std::string();
    ai::HostArtboardProperties props = properties();
    ai::HostUnicodeString text;
    artboardSuite->getArtboardName(props.holder(), text.resetAndGetAddress());
    return hostStringToUtf8(text);
}

void Artboard::setName(const std::string& name)
{
    if (!valid_ || !artboardSuite)
        return;
    ai::HostArtboardProperties props = properties();
    artboardSuite->setArtboardName(props.holder(), utf8ToHostString(name).handle());
}

bool Artboard::isActive() const
{
    if (!valid_ || !artboardSuite)
        return false;
    ai::HostArtboardList list;
    int32_t active = -1;
    // active starts at -1 so it can't match any index. The comparison is reached only when the
    // list exists and the host call returned 0.
    return list.ok() && artboardSuite->getActiveArtboardIndex(list.holder(), &active) == 0 && active == index_;
}

}  // namespace aip
}  // namespace qor
