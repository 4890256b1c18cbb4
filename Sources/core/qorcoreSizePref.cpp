/*
 * Reads and writes the size held by a preference handle through the stored-value helpers; when
 * nothing of that kind is stored, Size() is returned.
 */
#include "core/qorcoreSizePref.h"

#include "aip/qoraipPersistentSize.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

Size SizePref::sizeValue() const
{
  return storedValue<aip::PersistentSize>(*this, &wrapSize, Size());
}

bool SizePref::setSize(const Size& value)
{
  return setStoredValue<aip::PersistentSize>(*this, *pointImpl(value));
}

PrefData* SizePref::clone() const
{
  return new SizePref(*this);
}

} // namespace core
} // namespace qor
