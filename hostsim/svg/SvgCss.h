#pragma once
// The style sheets of an SVG drawing (<style> elements) applied to its elements. While a drawing is read,
// the declarations of the rules that match an element are put into its style attribute, in cascade
// order, for the reader to take its paint from; what each element matched is recorded. The sheets stay
// as written, and a save gives every element its own style back, unless the join changed what matches
// it: then it carries what keeps its look.
#include "document/KeptAttrs.h"

#include <cstddef>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hostsim {

class SvgCss
{
public:
  // What each element matched, by its node.
  using Matches = std::unordered_map<const void*, std::shared_ptr<SheetMatch>>;
  // Settles every rule of the document's style sheets into the style attributes it matches, and records
  // in matches, when given, what each element matched and its own style. Selectors of states a drawing
  // at rest is not in (":hover") and pseudo-elements match nothing; a selector list with a member that
  // is not CSS is dropped whole. hasSheets, when given, tells whether the drawing has a style sheet.
  // False, with the reason, for a sheet whose selectors nest or chain past the limits below.
  static bool apply(pugi::xml_node svg, std::string& error, Matches* matches = nullptr, bool* hasSheets = nullptr);
  // After a save has built its tree under svg: each written element, with what it matched when read
  // (null when it matched nothing), is given its own style back where the rules that match it now are
  // those it matched then and its style is as read; otherwise its style wins over the rules that
  // match it now (with !important), so that it looks as read.
  static void keepLook(pugi::xml_node svg, const std::vector<std::pair<pugi::xml_node, const SheetMatch*>>& written);
  // :not() within :not() at most this deep; at most this many compounds in one selector.
  static constexpr int kMaxNesting = 32;
  static constexpr size_t kMaxCompounds = 512;
};

} // namespace hostsim
