/*
 * Reads and writes one stored artboard point through the PrefStored helpers, with
 * aip::PersistentArtboardPoint as the stored kind.
 */
#include "core/qorcoreArtboardPointPref.h"

#include "aip/qoraipPersistentArtboardPoint.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

ArtboardPoint ArtboardPointPref::artboardPointValue() const
{
  // ArtboardPoint() is the (0, 0) fallback.
  return storedValue<aip::PersistentArtboardPoint>(*this, &wrapArtboardPoint, ArtboardPoint());
}

bool ArtboardPointPref::setArtboardPoint(const ArtboardPoint& value)
{
  return setStoredValue<aip::PersistentArtboardPoint>(*this, *pointImpl(value));
}

PrefData* ArtboardPointPref::clone() const
{
  return new ArtboardPointPref(*this);
}

} // namespace core
} // namespace qor
