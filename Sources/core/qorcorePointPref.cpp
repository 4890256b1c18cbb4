/*
 * Reads and writes a point preference through the shared stored-value helpers, converting between
 * core points and their held geometry.
 */
#include "core/qorcorePointPref.h"

#include "aip/qoraipPersistentPoint.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

Point PointPref::pointValue() const
{
  return storedValue<aip::PersistentPoint>(*this, &wrapPoint, Point());
}

bool PointPref::setPoint(const Point& value)
{
  return setStoredValue<aip::PersistentPoint>(*this, *pointImpl(value));
}

PrefData* PointPref::clone() const
{
  return new PointPref(*this);
}

} // namespace core
} // namespace qor
