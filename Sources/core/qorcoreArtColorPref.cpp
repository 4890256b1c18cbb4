/*
 * Reads and writes one stored art colour preference through the shared stored-value helpers,
 * converting with wrapArtColor and falling back to gray 0.0.
 */
#include "core/qorcoreArtColorPref.h"

#include "aip/qoraipPersistentArtColor.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

ArtColor ArtColorPref::artColorValue() const
{
  return storedValue<aip::PersistentArtColor>(*this, &wrapArtColor, ArtColor(0.0));
}

bool ArtColorPref::setArtColor(const ArtColor& value)
{
  return setStoredValue<aip::PersistentArtColor>(*this, *implPointer(value));
}

PrefData* ArtColorPref::clone() const
{
  return new ArtColorPref(*this);
}

} // namespace core
} // namespace qor
