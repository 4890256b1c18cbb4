#pragma once
// Plain paths written straight as text when a drawing is saved. The SVG writer leaves a placeholder
// element for each such path in its XML tree; as the tree is saved, each placeholder is replaced by its
// path's element, written as the XML writer writes an element (same attributes, order and escaping),
// without a node, attributes and a copy of the path data per path, and without a second copy of the text.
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
  // Appends a piece of the saved text to out, each placeholder in it replaced by its path's element.
  // False once a placeholder is found where the writer does not put one, or more than were left.
  bool write(std::string& out, const char* data, size_t size);
  // Every placeholder left was found.
  bool complete() const { return next_ == arts_.size(); }
  bool empty() const { return arts_.empty(); }
  // A guess of the room the paths' elements take, from the first few.
  size_t estimate() const;

  SvgPathText();
  SvgPathText(const SvgPathText&) = delete;
  SvgPathText& operator=(const SvgPathText&) = delete;

private:
  // The element of a up to its close, which the placeholder's close gives (" />", or "/>" when raw).
  static void element(std::string& out, const Art& a);

  // The paths taken, in order: room kept from one save to the next.
  static std::vector<const Art*>& kept();
  std::vector<const Art*>& arts_ = kept();
  size_t next_ = 0;
};

} // namespace hostsim
