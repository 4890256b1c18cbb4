/*
 * Overloads of elements for the array suites whose engine items differ from the implementation's
 * element type: font references, paints and arrays of real arrays.
 */
#include "aip/qoraipTextRangeValues.h"

#include "aip/qoraipFont.h"
#include "aip/qoraipTextCharFeatures.h"

namespace qor {
namespace aip {

// Each entry is held while the walk goes on, so an engine failure gives back the counts taken so far.
std::vector<Font*> elements(const ATE::IArrayFontRef& array)
{
  std::vector<ObjectRef<Font>> held;
  if (!array.isNull())
    for (int32_t i = 0, n = array.size(); i < n; ++i) {
      ATE::IFont font = array.item(i);
      if (!font.isNull() && font.ref())
        held.emplace_back(Font::fromATEFont(font.ref()));
    }
  std::vector<Font*> out;
  out.reserve(held.size());
  // Counts pass to the caller only here, after every item has been read.
  for (ObjectRef<Font>& font : held)
    out.push_back(font.release());
  return out;
}

std::vector<ArtColor> elements(const ATE::IArrayApplicationPaintRef& array)
{
  std::vector<ArtColor> out;
  if (!array.isNull())
    for (int32_t i = 0, n = array.size(); i < n; ++i) {
      ArtColor color;
      // A paint the host does not convert is skipped, so four paints with one unconvertible give
      // three colours.
      if (colorOfPaint(array.item(i), color))
        out.push_back(color);
    }
  return out;
}

std::vector<std::vector<double>> elements(const ATE::IArrayArrayReal& array)
{
  std::vector<std::vector<double>> out;
  if (!array.isNull())
    for (int32_t i = 0, n = array.size(); i < n; ++i) {
      ATE::IArrayReal reals = array.item(i);
      if (!reals.isNull())
        out.push_back(elements(reals));
    }
  return out;
}

} // namespace aip
} // namespace qor
