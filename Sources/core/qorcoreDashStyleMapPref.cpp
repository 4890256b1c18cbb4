/*
 * Implements a preference that stores a dash-style map. StylePrefCodec builds the stored form,
 * reads it back and writes updates, while PrefData holds the stored value.
 */
#include "core/qorcoreDashStyleMapPref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

DashStyleMapPref::DashStyleMapPref(const DashStyle::Map& value, const std::string& key)
{
  // When the codec builds nothing, the preference is left without a value.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

DashStyleMapPref::DashStyleMapPref(plat::PersistentData* owned)
{
  // The given stored data is adopted as shared rather than as a newly built value.
  adoptShared(owned);
}

PrefData* DashStyleMapPref::clone() const
{
  return new DashStyleMapPref(*this);
}

PrefDataType DashStyleMapPref::dataType() const
{
  return PrefDataType::DashStyleMap;
}

DashStyleMapPref& DashStyleMapPref::operator=(const DashStyleMapPref& other)
{
  PrefData::operator=(other);
  return *this;
}

DashStyle::Map DashStyleMapPref::dashStyleMapValue() const
{
  return StylePrefCodec::readValue<DashStyle::Map>(*this);
}

bool DashStyleMapPref::setDashStyleMap(const DashStyle::Map& value)
{
  // Returns the codec's result, so a failed write reports false.
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
