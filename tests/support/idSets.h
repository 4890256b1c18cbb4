// Image and SVG id sets and cell values written out, for tests that compare them: the id classes and the
// cell value have no comparison of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreEntryValue.h"
#include "core/qorcoreImageIDs.h"
#include "core/qorcoreSVGIDs.h"

namespace qortest {

// The ten ids, then the ten rollover ids.
inline std::vector<uint16_t> allIds(const qor::core::ImageWithRolloverIDs& ids)
{
  std::vector<uint16_t> all(ids.ids, ids.ids + qor::core::ImageIDs::count);
  all.insert(all.end(), ids.rolloverIds, ids.rolloverIds + qor::core::ImageIDs::count);
  return all;
}

// "text a", "images 200 0 0 0 0 210 0 0 0 0" or "svg 300 301".
inline std::string describe(const qor::core::EntryValue& value)
{
  std::string text;
  switch (value.type()) {
  case qor::core::EntryValue::TextType:
    return "text " + value.text();
  case qor::core::EntryValue::ImageIDsType:
    text = "images";
    for (uint16_t id : value.imageIDs().ids)
      text += " " + std::to_string(id);
    return text;
  case qor::core::EntryValue::SVGIDsType:
    return "svg " + std::to_string(value.svgIDs().light) + " " + std::to_string(value.svgIDs().dark);
  default:
    return "type " + std::to_string(value.type());
  }
}

inline std::vector<std::string> describe(const std::vector<qor::core::EntryValue>& values)
{
  std::vector<std::string> all;
  for (const qor::core::EntryValue& value : values)
    all.push_back(describe(value));
  return all;
}

}  // namespace qortest
