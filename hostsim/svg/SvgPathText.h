#pragma once
// Plain paths written straight as text when a drawing is saved. The SVG writer leaves a placeholder
// element in its XML tree for each run of such paths that follow one another in a parent; as the tree is
// saved, each placeholder is replaced by its paths' elements, written as the XML writer writes elements
// (same attributes, order, escaping, and the same line breaks and indent between them), without a node,
// attributes and a copy of the path data per path, and without a second copy of the text.
// The placeholder's name is a character the writer escapes wherever it escapes text: should the tree hold
// it where the writer writes text as it is (a comment, an instruction, a name), paths go as nodes.
#include "document/Art.h"

#include <pugixml.hpp>

#include <cstdint>
#include <functional>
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
  // user space (ctm to host space) is the plain flipped one; its placeholder is left in parent, or the one
  // of the path taken just before (a's next sibling) is a's too.
  bool take(pugi::xml_node parent, const Art& a, const Matrix& ctm);
  // Whether the text of xml, saved with indent, holds the placeholders' character in the placeholders
  // only, and all of them are in it: checked before it is written.
  bool alone(const pugi::xml_document& xml, const std::string& indent) const;
  // The indent and the format flags the tree is saved with.
  void format(const std::string& indent, unsigned flags);
  // Appends a piece of the saved text to out, each placeholder in it replaced by its paths' elements;
  // whenever out has grown to room bytes within a placeholder's paths, spill is called to take from it.
  // False once a placeholder is found where the writer does not put one, or more than were left.
  bool write(std::string& out, const char* data, size_t size, size_t room,
             const std::function<void()>& spill);
  // Every placeholder left was found.
  bool complete() const { return next_ == runs_.size(); }
  bool empty() const { return runs_.empty(); }
  // A guess of the room the paths' elements take, from the first few.
  size_t estimate() const;

  SvgPathText() = default;
  SvgPathText(const SvgPathText&) = delete;
  SvgPathText& operator=(const SvgPathText&) = delete;

private:
  // The element of a after its "<" up to its close, which the placeholder gives ("<" before it, " />"
  // or, when raw, "/>" after).
  static void element(std::string& out, const Art& a);

  // The paths of one placeholder: first, then each one's previous sibling (the order the writer walks
  // them in), depth elements deep.
  struct Run
  {
    const Art* first;
    uint32_t count;
    uint32_t depth;
  };
  std::vector<Run> runs_;
  size_t paths_ = 0;
  // The last placeholder left and the path taken last, which the next path may join.
  pugi::xml_node placeholder_;
  const Art* last_ = nullptr;
  size_t next_ = 0;
  // The last character of the text written so far.
  char before_ = 0;
  // What the writer puts between two elements: the close, and unless raw a line break and the indent.
  const char* close_ = " />";
  bool lines_ = true;
  std::string indent_;
};

} // namespace hostsim
