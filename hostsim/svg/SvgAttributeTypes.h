#pragma once
// The types SVG gives its attributes, element by element, as its attribute index and the grammars of the
// CSS properties it reads as presentation attributes write them: what a value of the type may hold.

#include <cstdint>
#include <string_view>

namespace hostsim {

namespace hostsimSvg_detail {

enum class AttributeType : uint8_t
{
  other,   // not typed so, or not the element's: what it holds may name an element
  numbers, // numbers, lengths, angles, coordinates or lists of them (a transform, a view box), with the
           // keywords their grammars allow ("auto", "bold", "sub")
  colour,
  paint, // a colour, a keyword, or a url() of a paint server
  version,
};

// The type of an attribute on an element of SVG's namespace, both by their local names (the attribute in
// no namespace or SVG's); other where SVG gives the element no such attribute.
AttributeType attributeType(std::string_view element, std::string_view attribute);

} // namespace hostsimSvg_detail

} // namespace hostsim
