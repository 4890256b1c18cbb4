/*
 * Same shape as the map preference but for a full PathStyle. StylePrefCodec builds, reads and
 * writes the stored object, and this class only fixes the value type and reports its PrefDataType.
 */
#include "core/qorcorePathStylePref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

PathStylePref::PathStylePref(const PathStyle& value, const std::string& key)
{
  // A null result from buildStored leaves this an empty handle.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

PrefData* PathStylePref::clone() const
{
  return new PathStylePref(*this);
}

PrefDataType PathStylePref::dataType() const
{
  return PrefDataType::PathStyle;
}

PathStylePref& PathStylePref::operator=(const PathStylePref& other)
{
  PrefData::operator=(other);
  return *this;
}

PathStyle PathStylePref::pathStyleValue() const
{
  return StylePrefCodec::readValue<PathStyle>(*this);
}

bool PathStylePref::setPathStyle(const PathStyle& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
