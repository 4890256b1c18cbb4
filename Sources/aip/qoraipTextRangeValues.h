// The reference-counted implementation objects of engine inspectors (character and paragraph): each
// getter reads one element array of the engine in full, through the engine wrapper's getter of the same
// name (made from the inspector tables). Elements stay at the engine's level: enumerations are the
// engine's numbers, fonts are implementation objects and paints colours.
#pragma once

#include "aip/qoraipArtColor.h"
#include "aip/qoraipTextObject.h"

#include <type_traits>
#include <vector>

namespace qor {
namespace aip {

class Font;

// The implementation object's element of each array suite.
template <AteSuiteIndex S> struct InspectedElement
{
  using type = int32_t;
};
template <> struct InspectedElement<kAteSuiteArrayReal>
{
  using type = double;
};
template <> struct InspectedElement<kAteSuiteArrayBool>
{
  using type = bool;
};
template <> struct InspectedElement<kAteSuiteArrayFontRef>
{
  using type = Font*;
};
template <> struct InspectedElement<kAteSuiteArrayApplicationPaintRef>
{
  using type = ArtColor;
};
template <> struct InspectedElement<kAteSuiteArrayArrayReal>
{
  using type = std::vector<double>;
};

// The elements of an array in the engine's order, each as its wrapper's item gives it: the count is read
// once, and a count of 0 or less is an empty array, as is a null one.
template <class Array> auto elements(const Array& array)
{
  std::vector<std::decay_t<decltype(array.item(0))>> out;
  if (array.isNull())
    return out;
  for (int32_t i = 0, n = array.size(); i < n; ++i)
    out.push_back(array.item(i));
  return out;
}

// Fonts: one entry with one count for the caller per element that is not null, null where the host has
// no font for it. Paints: the colour of each element the host converts. Real arrays: each element that
// is not null.
std::vector<Font*> elements(const ATE::IArrayFontRef& array);
std::vector<ArtColor> elements(const ATE::IArrayApplicationPaintRef& array);
std::vector<std::vector<double>> elements(const ATE::IArrayArrayReal& array);

#define QOR_AIP_INSPECTOR_GETTER(pos, attribute, arraySuite, name, Name)                                     \
  std::vector<InspectedElement<kAteSuite##arraySuite>::type> name() const                                    \
  {                                                                                                          \
    return elements(wrapper_.get##Name());                                                                   \
  }

class TextCharInspector
{
  QOR_TEXT_OBJECT(TextCharInspector, ATE::ICharInspector, AteFirstSuite::paint, charInspectorWrappers,
                  getTextCharInspector, ateCharInspector)

public:
  QOR_ATE_CHAR_INSPECTOR(QOR_AIP_INSPECTOR_GETTER)
};
QOR_TEXT_FAMILY(TextCharInspector, getTextCharInspector, ateCharInspector)

class TextParaInspector
{
  QOR_TEXT_OBJECT(TextParaInspector, ATE::IParaInspector, AteFirstSuite::none, paraInspectorWrappers,
                  getTextParaInspector, ateParaInspector)

public:
  QOR_ATE_PARA_INSPECTOR(QOR_AIP_INSPECTOR_GETTER)
};
QOR_TEXT_FAMILY(TextParaInspector, getTextParaInspector, ateParaInspector)

#undef QOR_AIP_INSPECTOR_GETTER

} // namespace aip
} // namespace qor
