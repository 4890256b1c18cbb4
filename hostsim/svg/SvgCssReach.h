#pragma once
// Whether the selectors of a drawing's style sheets may reach an element of it as some renderer matches
// them: in any state or medium (":hover", ":target" and a rule in "@media print" reach what they name), on
// the drawing as read or as a join may leave it (a <line> or <polyline> written as a <path> of new path
// data, the pieces joined into another gone from among their siblings). What the matcher cannot tell it
// counts as reaching, so that only a selector sure to reach nothing is said to: one that no element meets,
// or one of a list with a member that is not CSS (which drops the rule), or with a namespace prefix the
// sheet does not declare.
#include "css/CssSyntax.h"

#include <memory>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

namespace hostsim {

class SvgCssReach
{
public:
  // The elements of the tree under root, root among them.
  explicit SvgCssReach(pugi::xml_node root);
  ~SvgCssReach();
  SvgCssReach(const SvgCssReach&) = delete;
  SvgCssReach& operator=(const SvgCssReach&) = delete;

  // Of each rule of sheet (as CssSyntax::rules(sheet) gives them), whether each of its selectors may
  // reach an element. A rule that may reach any element (an unknown one, an @import) reaches. Where only
  // what names an id or compares an attribute is asked (naming), a selector of no "#" or "[" is said to
  // reach untried.
  std::vector<std::vector<bool>> reached(std::string_view sheet, const std::vector<CssSyntax::Rule>& rules,
                                         bool naming = false);

private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

} // namespace hostsim
