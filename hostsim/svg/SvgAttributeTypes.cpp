#include "svg/SvgAttributeTypes.h"

#include <string_view>
#include <unordered_map>

namespace hostsim {

namespace hostsimSvg_detail {

namespace {

// The attributes of a type on the elements that have them, each list of names a space apart; "*" is every
// element, as a presentation attribute (a CSS property) is. Each element and attribute is the element's
// own only as written here.
struct Typed
{
  const char* elements;
  const char* attributes;
  AttributeType type;
};

constexpr AttributeType kNumbers = AttributeType::numbers;

// clang-format off
constexpr Typed kTyped[] = {
    // Presentation attributes, as their properties' grammars type them.
    {"*", "baseline-shift fill-opacity flood-opacity font-size font-size-adjust font-stretch font-weight "
          "glyph-orientation-horizontal glyph-orientation-vertical inline-size kerning letter-spacing opacity "
          "shape-margin shape-padding solid-opacity stop-opacity stroke-dasharray stroke-dashoffset "
          "stroke-miterlimit stroke-opacity stroke-width transform transform-origin word-spacing", kNumbers},
    {"*", "color flood-color lighting-color solid-color stop-color", AttributeType::colour},
    {"*", "fill stroke", AttributeType::paint},
    {"svg", "version", AttributeType::version},
    // Where elements are and how large.
    {"svg symbol", "x y width height viewBox", kNumbers},
    {"rect image foreignObject use mask filter", "x y width height", kNumbers},
    {"pattern", "x y width height viewBox patternTransform", kNumbers},
    {"cursor", "x y", kNumbers},
    {"rect", "rx ry pathLength", kNumbers},
    {"circle", "cx cy r pathLength", kNumbers},
    {"ellipse", "cx cy rx ry pathLength", kNumbers},
    {"line", "x1 y1 x2 y2 pathLength", kNumbers},
    {"path polyline polygon", "pathLength", kNumbers},
    {"linearGradient", "x1 y1 x2 y2 gradientTransform", kNumbers},
    {"radialGradient", "cx cy r fx fy fr gradientTransform", kNumbers},
    {"stop", "offset", kNumbers},
    {"marker", "refX refY markerWidth markerHeight orient viewBox", kNumbers},
    {"symbol", "refX refY", kNumbers},
    {"view", "viewBox", kNumbers},
    {"animateMotion", "rotate", kNumbers},
    // Where text and its glyphs stand.
    {"text tspan tref", "x y dx dy rotate textLength", kNumbers},
    {"altGlyph", "x y dx dy rotate", kNumbers},
    {"glyphRef", "x y dx dy", kNumbers},
    {"textPath", "startOffset textLength", kNumbers},
    // Filters: the region of each primitive, and its numbers.
    {"filter", "filterRes", kNumbers},
    {"feBlend feColorMatrix feComponentTransfer feComposite feConvolveMatrix feDiffuseLighting "
     "feDisplacementMap feDropShadow feFlood feGaussianBlur feImage feMerge feMorphology feOffset "
     "feSpecularLighting feTile feTurbulence", "x y width height", kNumbers},
    {"feColorMatrix", "values", kNumbers},
    {"feComposite", "k1 k2 k3 k4", kNumbers},
    {"feConvolveMatrix", "order kernelMatrix divisor bias targetX targetY kernelUnitLength", kNumbers},
    {"feDiffuseLighting", "surfaceScale diffuseConstant kernelUnitLength", kNumbers},
    {"feSpecularLighting", "surfaceScale specularConstant specularExponent kernelUnitLength", kNumbers},
    {"feDisplacementMap", "scale", kNumbers},
    {"feDropShadow", "dx dy stdDeviation", kNumbers},
    {"feGaussianBlur", "stdDeviation", kNumbers},
    {"feMorphology", "radius", kNumbers},
    {"feOffset", "dx dy", kNumbers},
    {"feTurbulence", "baseFrequency numOctaves seed", kNumbers},
    {"feFuncR feFuncG feFuncB feFuncA", "tableValues slope intercept amplitude exponent offset", kNumbers},
    {"feDistantLight", "azimuth elevation", kNumbers},
    {"fePointLight", "x y z", kNumbers},
    {"feSpotLight", "x y z pointsAtX pointsAtY pointsAtZ specularExponent limitingConeAngle", kNumbers},
};
// clang-format on

// Each word of a list of names, a space apart.
template <class F> void eachName(std::string_view list, F&& f)
{
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find(' ', at);
    if (end == std::string_view::npos)
      end = list.size();
    if (end > at)
      f(list.substr(at, end - at));
    at = end + 1;
  }
}

// By attribute: its type on every element, else on the elements that have it.
struct ByAttribute
{
  AttributeType every = AttributeType::other;
  std::unordered_map<std::string_view, AttributeType> on;
};

const std::unordered_map<std::string_view, ByAttribute>& byAttribute()
{
  static const std::unordered_map<std::string_view, ByAttribute> table = [] {
    std::unordered_map<std::string_view, ByAttribute> out;
    for (const Typed& row : kTyped)
      eachName(row.attributes, [&](std::string_view attribute) {
        ByAttribute& by = out[attribute];
        if (std::string_view(row.elements) == "*")
          by.every = row.type;
        else
          eachName(row.elements, [&](std::string_view element) { by.on.emplace(element, row.type); });
      });
    return out;
  }();
  return table;
}

} // namespace

AttributeType attributeType(std::string_view element, std::string_view attribute)
{
  const auto& table = byAttribute();
  const auto it = table.find(attribute);
  if (it == table.end())
    return AttributeType::other;
  if (it->second.every != AttributeType::other)
    return it->second.every;
  const auto on = it->second.on.find(element);
  return on == it->second.on.end() ? AttributeType::other : on->second;
}

} // namespace hostsimSvg_detail

} // namespace hostsim
