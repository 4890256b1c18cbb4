/*
 * Stores a stroke paint as a preference object, and leaves its encoding and decoding to
 * StylePrefCodec.
 */
#include "core/qorcoreStrokeStylePref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

StrokeStylePref::StrokeStylePref(const StrokeStyle& value, const std::string& key)
{
  // When buildStored returns null (no reachable globals, or no node), nothing is adopted and the
  // handle stays empty.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

StrokeStylePref::StrokeStylePref(plat::PersistentData* owned)
{
  adoptShared(owned);
}

PrefData* StrokeStylePref::clone() const
{
  return new StrokeStylePref(*this);
}

PrefDataType StrokeStylePref::dataType() const
{
  return PrefDataType::StrokeStyle;
}

StrokeStylePref& StrokeStylePref::operator=(const StrokeStylePref& other)
{
  PrefData::operator=(other);
  return *this;
}

StrokeStyle StrokeStylePref::strokeStyleValue() const
{
  // Starts from StrokeStyle(), so any field not stored with the right kind keeps its default.
  return StylePrefCodec::readValue<StrokeStyle>(*this);
}

bool StrokeStylePref::setStrokeStyle(const StrokeStyle& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
