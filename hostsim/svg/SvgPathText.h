#pragma once
// Plain paths written straight as text when a drawing is saved. The SVG writer leaves a placeholder
// element for each such path in its XML tree; once the tree is saved, each placeholder is replaced by its
// path's element, written as the XML writer writes an element (same attributes, order and escaping),
// without a node, attributes and a copy of the path data per path.
#include "document/Art.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace hostsim {

class SvgPathText
{
public:
  // On by default. Off, every path is written through a node of its own: the reference the text is
  // checked against.
  static bool enabled;

  // Takes a when it is a path without a transform of its own, painted with colours only, whose parent
  // user space (ctm to host space) is the plain flipped one; its placeholder is left in parent.
  bool take(pugi::xml_node parent, const Art& a, const Matrix& ctm);
  // Replaces every placeholder of the saved text by its path's element. False, leaving the text as it
  // is, when the placeholders found are not the ones left.
  bool splice(std::string& text) const;
  bool empty() const { return ends_.empty(); }

  SvgPathText();
  SvgPathText(const SvgPathText&) = delete;
  SvgPathText& operator=(const SvgPathText&) = delete;

private:
  // The element of a up to its close, which the placeholder's close gives (" />", or "/>" when raw).
  static void element(std::string& out, const Art& a);

  // The elements of the paths taken, in order, and where each ends: room kept from one save to the next
  // (a large drawing's would otherwise be fresh memory, faulted in page by page each time).
  struct Kept
  {
    std::string elements;
    std::vector<size_t> ends;
  };
  static Kept& kept();
  std::string& elements_ = kept().elements;
  std::vector<size_t>& ends_ = kept().ends;
};

} // namespace hostsim
