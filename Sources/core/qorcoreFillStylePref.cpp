/*
 * A preference handle for a fill paint whose storage work is done by StylePrefCodec: building a
 * new stored object, reading the value back, and writing it in place. This class only supplies its
 * record kind and forwards each call.
 */
#include "core/qorcoreFillStylePref.h"

#include "core/qorcoreStylePrefCodec.h"

namespace qor {
namespace core {

FillStylePref::FillStylePref(const FillStyle& value, const std::string& key)
{
  // When the codec builds nothing, no value is adopted and the handle stays empty like a
  // default-built one.
  if (plat::PersistentData* made = StylePrefCodec::buildStored(value, key))
    adoptValue(made);
}

FillStylePref::FillStylePref(plat::PersistentData* owned)
{
  adoptShared(owned);
}

PrefData* FillStylePref::clone() const
{
  return new FillStylePref(*this);
}

PrefDataType FillStylePref::dataType() const
{
  return PrefDataType::FillStyle;
}

FillStylePref& FillStylePref::operator=(const FillStylePref& other)
{
  // Assignment is entirely the base class's; this override only returns the derived type.
  PrefData::operator=(other);
  return *this;
}

FillStyle FillStylePref::fillStyleValue() const
{
  // Every read rebuilds the fill paint from the stored object through the codec.
  return StylePrefCodec::readValue<FillStyle>(*this);
}

bool FillStylePref::setFillStyle(const FillStyle& value)
{
  return StylePrefCodec::writeValue(*this, value);
}

} // namespace core
} // namespace qor
