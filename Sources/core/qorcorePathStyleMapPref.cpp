/*
 * Wraps a PrefData record whose stored object holds a PathStyle::Map. StylePrefCodec does all
 * building, reading and writing, so this class only fixes the value type and reports its
 * PrefDataType.
 */
#include "core/qorcorePathStyleMapPref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

PathStyleMapPref::PathStyleMapPref(const PathStyle::Map& value, const std::string& key)
{
  // When buildStored yields null, the handle keeps its default empty record.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

PrefData* PathStyleMapPref::clone() const
{
  return new PathStyleMapPref(*this);
}

PrefDataType PathStyleMapPref::dataType() const
{
  return PrefDataType::PathStyleMap;
}

PathStyleMapPref& PathStyleMapPref::operator=(const PathStyleMapPref& other)
{
  PrefData::operator=(other);
  return *this;
}

PathStyle::Map PathStyleMapPref::pathStyleMapValue() const
{
  return StylePrefCodec::readValue<PathStyle::Map>(*this);
}

bool PathStyleMapPref::setPathStyleMap(const PathStyle::Map& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
