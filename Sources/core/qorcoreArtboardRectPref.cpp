/*
 * Reads and writes one stored artboard rectangle through the PrefStored helpers, with
 * aip::PersistentArtboardRect as the stored kind.
 */
#include "core/qorcoreArtboardRectPref.h"

#include "aip/qoraipPersistentArtboardRect.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

ArtboardRect ArtboardRectPref::artboardRectValue() const
{
  // ArtboardRect() is the value returned when nothing suitable is stored.
  return storedValue<aip::PersistentArtboardRect>(*this, &wrapArtboardRect, ArtboardRect());
}

bool ArtboardRectPref::setArtboardRect(const ArtboardRect& value)
{
  return setStoredValue<aip::PersistentArtboardRect>(*this, *rectImpl(value));
}

PrefData* ArtboardRectPref::clone() const
{
  return new ArtboardRectPref(*this);
}

} // namespace core
} // namespace qor
