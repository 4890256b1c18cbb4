/*
 * Stores which stroke-paint fields are known as a preference object, and leaves the encoding and
 * decoding to StylePrefCodec.
 */
#include "core/qorcoreStrokeStyleMapPref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

StrokeStyleMapPref::StrokeStyleMapPref(const StrokeStyle::Map& value, const std::string& key)
{
  // buildStored returns null when the globals are unreachable or the object has no node, and the
  // handle then stays empty.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

StrokeStyleMapPref::StrokeStyleMapPref(plat::PersistentData* owned)
{
  adoptShared(owned);
}

PrefData* StrokeStyleMapPref::clone() const
{
  return new StrokeStyleMapPref(*this);
}

PrefDataType StrokeStyleMapPref::dataType() const
{
  return PrefDataType::StrokeStyleMap;
}

StrokeStyleMapPref& StrokeStyleMapPref::operator=(const StrokeStyleMapPref& other)
{
  PrefData::operator=(other);
  return *this;
}

StrokeStyle::Map StrokeStyleMapPref::strokeStyleMapValue() const
{
  // Starts from a map with every flag false and sets only the flags stored with the right kind.
  return StylePrefCodec::readValue<StrokeStyle::Map>(*this);
}

bool StrokeStyleMapPref::setStrokeStyleMap(const StrokeStyle::Map& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
