/*
 * Wraps a dash pattern as a preference value. Building, reading and writing all go through
 * StylePrefCodec. The handle itself only records which stored object it holds and reports its
 * type.
 */
#include "core/qorcoreDashStylePref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

DashStylePref::DashStylePref(const DashStyle& value, const std::string& key)
{
  // When the codec yields no object, adoptValue is skipped and the handle stays empty, as a
  // default-constructed one is.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

DashStylePref::DashStylePref(plat::PersistentData* owned)
{
  adoptShared(owned);
}

PrefData* DashStylePref::clone() const
{
  return new DashStylePref(*this);
}

PrefDataType DashStylePref::dataType() const
{
  return PrefDataType::DashStyle;
}

DashStylePref& DashStylePref::operator=(const DashStylePref& other)
{
  PrefData::operator=(other);
  return *this;
}

DashStyle DashStylePref::dashStyleValue() const
{
  return StylePrefCodec::readValue<DashStyle>(*this);
}

bool DashStylePref::setDashStyle(const DashStyle& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
