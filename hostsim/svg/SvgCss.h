#pragma once
// The style sheets of an SVG drawing (<style> elements) applied to its elements. While a drawing is read,
// the declarations of the rules that match an element are put into its style attribute, in cascade
// order, for the reader to take its paint from; what each element matched is recorded. The sheets stay
// as written, and a save gives every element its own style back, unless the join changed what matches
// it: then it carries what keeps its look.
#include "document/KeptAttrs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

class SvgCss
{
public:
  // What each element matched, by its node.
  using Matches = std::unordered_map<const void*, std::shared_ptr<SheetMatch>>;
  // What a join may not move or remove, as the drawing's sheets and styles hold what the reader does not
  // read or apply, each element by node with the index of what that is in constructs.
  struct Unread
  {
    std::vector<std::string> constructs;
    // Paths a join could make a rule the reader does not read reach otherwise, or change in a way such
    // a rule sees (a line written as a path).
    std::unordered_map<const void*, uint32_t> kept;
    // Elements a rule the reader does not apply may place, or give path data (a transform in @media).
    std::unordered_map<const void*, uint32_t> placed;
    // Of constructs, those that are a declaration of a rule the reader applies that would place an element
    // a join brought the rule to (translate, all...), which the save writes nothing against: the paths
    // kept for one are kept as a join could move such a rule, not as the reader does not read it.
    std::unordered_set<uint32_t> brought;
  };
  // Whether a property places the element it is set on, or animates it (a transform, an offset path, an
  // animation), where the reader places elements by their transform attribute alone.
  static bool places(std::string_view property);
  // Whether a property gives path data ("d", in any case, as CSS reads a property's name).
  static bool pathData(std::string_view property);
  // Whether a declaration of an element's style (with what the sheets settled into it) has a renderer draw
  // the element elsewhere than its transform attribute puts it, or draw none of it: a placing property of
  // a value of its own; a transform of none, or a CSS-wide keyword, over the transform attribute, which
  // it beats in a browser and CairoSVG; inherit where a parent gives what it inherits; "all" (which only
  // a browser reads) over a transform attribute or on a shape a join takes, whose path data it takes away.
  static bool placesElement(const pugi::xml_node& e, const std::string& property, const std::string& value);
  // Settles every rule of the document's style sheets into the style attributes it matches, and records
  // in matches, when given, what each element matched and its own style. Selectors of states a drawing
  // at rest is not in (":hover") and pseudo-elements match nothing; a selector list with a member that
  // is not CSS is dropped whole. hasSheets, when given, tells whether the drawing has a style sheet.
  // False, with the reason, for a sheet whose selectors nest or chain past the limits below.
  // unread, when given, takes what a join may not move or remove (see Unread).
  static bool apply(pugi::xml_node svg, std::string& error, Matches* matches = nullptr,
                    bool* hasSheets = nullptr, Unread* unread = nullptr);
  // An element a save wrote, with what the sheets gave it when read (null when it matched nothing), and
  // whether its path data is new (a joined path's).
  struct Written
  {
    pugi::xml_node node;
    const SheetMatch* read = nullptr;
    bool newData = false;
  };
  // After a save has built its tree under svg: each written element is given its own style back where
  // the rules that match it now are those it matched then and its style is as read; otherwise its style
  // wins over the rules that match it now (with !important), so that it looks as read. A path of new
  // data keeps no path data of its style, and where a rule gives it path data, its style gives the new.
  static void keepLook(pugi::xml_node svg, const std::vector<Written>& written);
  // :not() within :not() at most this deep; at most this many compounds in one selector.
  static constexpr int kMaxNesting = 32;
  static constexpr size_t kMaxCompounds = 512;
};

} // namespace hostsim
