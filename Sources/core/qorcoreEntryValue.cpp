/*
 * Each constructor stores its one value and sets the matching type tag. The other two fields stay
 * default-built, and every getter returns a copy of its own field whatever the tag is.
 */
#include "core/qorcoreEntryValue.h"

namespace qor {
namespace core {

EntryValue::EntryValue(const std::string& text) : type_(TextType), text_(text) {}

EntryValue::EntryValue(const ImageIDs& ids) : type_(ImageIDsType), imageIds_(ids) {}

EntryValue::EntryValue(const SVGIDs& ids) : type_(SVGIDsType), svgIds_(ids) {}

int32_t EntryValue::type() const
{
  return type_;
}

std::string EntryValue::text() const
{
  return text_;
}

ImageIDs EntryValue::imageIDs() const
{
  return imageIds_;
}

SVGIDs EntryValue::svgIDs() const
{
  return svgIds_;
}

}  // namespace core
}  // namespace qor
