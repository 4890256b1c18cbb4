/*
 * Rect preference handle over a stored aip::PersistentRect: rectValue gives a default Rect, and
 * setRect false, when the stored value is of another kind.
 */
#include "core/qorcoreRectPref.h"

#include "aip/qoraipPersistentRect.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

Rect RectPref::rectValue() const
{
  return storedValue<aip::PersistentRect>(*this, &wrapRect, Rect());
}

bool RectPref::setRect(const Rect& value)
{
  return setStoredValue<aip::PersistentRect>(*this, *rectImpl(value));
}

PrefData* RectPref::clone() const
{
  return new RectPref(*this);
}

} // namespace core
} // namespace qor
