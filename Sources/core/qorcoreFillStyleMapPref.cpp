/*
 * A preference handle for a fill-style map whose storage work is done by StylePrefCodec: building
 * a new stored object, reading the value back, and writing it in place. This class only supplies
 * its record kind and forwards each call.
 */
#include "core/qorcoreFillStyleMapPref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

FillStyleMapPref::FillStyleMapPref(const FillStyle::Map& value, const std::string& key)
{
  // When the codec builds nothing, no value is adopted and the handle stays empty like a
  // default-built one.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

FillStyleMapPref::FillStyleMapPref(plat::PersistentData* owned)
{
  adoptShared(owned);
}

PrefData* FillStyleMapPref::clone() const
{
  return new FillStyleMapPref(*this);
}

PrefDataType FillStyleMapPref::dataType() const
{
  return PrefDataType::FillStyleMap;
}

FillStyleMapPref& FillStyleMapPref::operator=(const FillStyleMapPref& other)
{
  // Assignment is entirely the base class's; this override only returns the derived type.
  PrefData::operator=(other);
  return *this;
}

FillStyle::Map FillStyleMapPref::fillStyleMapValue() const
{
  // Every read rebuilds the map from the stored object through the codec, so no value is kept in
  // the handle.
  return StylePrefCodec::readValue<FillStyle::Map>(*this);
}

bool FillStyleMapPref::setFillStyleMap(const FillStyle::Map& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
