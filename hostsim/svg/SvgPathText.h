#pragma once
// Plain paths written straight as text when a drawing is saved. The SVG writer leaves a placeholder
// element for each such path in its XML tree; as the tree is saved, each placeholder is replaced by its
// path's element, written as the XML writer writes an element (same attributes, order and escaping),
// without a node, attributes and a copy of the path data per path, and without a second copy of the text.
// The placeholder's name is a character the writer escapes wherever it escapes text: should the tree hold
// it where the writer writes text as it is (a comment, an instruction, a name), paths go as nodes.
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
  // Whether the text of xml, saved with indent, holds the placeholders' character in the placeholders
  // only, and all of them are in it: checked before it is written.
  bool alone(const pugi::xml_document& xml, const std::string& indent) const;
  // Appends a piece of the saved text to out, each placeholder in it replaced by its path's element.
  // False once a placeholder is found where the writer does not put one, or more than were left. The
  // pieces before may have been taken from out.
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
  // The element of a after its "<" up to its close, which the placeholder gives ("<" before it, " />"
  // or, when raw, "/>" after).
  static void element(std::string& out, const Art& a);

  // The paths taken, in order: room kept from one save to the next.
  static std::vector<const Art*>& kept();
  std::vector<const Art*>& arts_ = kept();
  size_t next_ = 0;
  // The last character of the text written so far.
  char last_ = 0;
};

} // namespace hostsim
