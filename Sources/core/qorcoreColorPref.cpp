/*
 * Reads and writes a ColorPref's stored value as an aip::PersistentColor through the shared
 * storedValue helpers. A read falls back to a default Color, and the result of a write is passed
 * back to the caller.
 */
#include "core/qorcoreColorPref.h"

#include "aip/qoraipPersistentColor.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

Color ColorPref::colorValue() const
{
  return storedValue<aip::PersistentColor>(*this, &wrapColor, Color());
}

bool ColorPref::setColor(const Color& value)
{
  return setStoredValue<aip::PersistentColor>(*this, *colorImpl(value));
}

PrefData* ColorPref::clone() const
{
  return new ColorPref(*this);
}

} // namespace core
} // namespace qor
