#pragma once
// The style sheets of an SVG drawing (<style> elements) applied to its elements: the declarations of the
// rules that match an element are put into its style attribute, in cascade order, ahead of what the
// attribute said. Rules stop matching once the host changes the tree (shapes become paths, groups become
// layers), so they are settled while the tree is still the one they were written for.
#include <cstddef>
#include <pugixml.hpp>
#include <string>

namespace hostsim {

class SvgCss
{
public:
  // Settles every rule of the document's style sheets into the style attributes it matches. Selectors
  // of kinds not supported (pseudo-elements, dynamic states) match nothing, as in a static renderer.
  // False, with the reason, for a sheet whose selectors nest or chain past the limits below.
  static bool apply(pugi::xml_node svg, std::string& error);
  // :not() within :not() at most this deep; at most this many compounds in one selector.
  static constexpr int kMaxNesting = 32;
  static constexpr size_t kMaxCompounds = 512;
  // The numbers of :nth-child(a n + b) and its kin at most this large: a selector past it is not read.
  static constexpr long kMaxNth = 1000000000;
};

} // namespace hostsim
