#pragma once
// SVG <text> for the simulated document: a text element becomes a text frame anchored at its x and y
// whose story holds its characters as the renderer lays them out (white space collapsed), in runs that
// keep each span's font, size, weight, slant, spacing, fill, other properties and each character's own
// position and shifts; a character that moves the baseline starts a paragraph. A frame changed since it
// was read is written back as text and spans, one span per run that differs from the element.
#include "document/Geometry.h"

#include <pugixml.hpp>

namespace hostsim {

class Art;
class Document;

class TextSvg
{
public:
  // A new text frame (not yet in any tree); ctm maps the element's user space to host space.
  static Art* read(Document& doc, const pugi::xml_node& text, const Matrix& ctm);
  // Writes the frame's position and story into a <text> node.
  static void write(pugi::xml_node& text, const Art& frame);
  // A digest of what the program holds for a frame (its story, the text model's runs and paragraphs,
  // where it stands) and of the space it is written in, ctm mapping that user space to host space. Taken
  // when the frame is read and again when it is saved: while the two are equal, the frame is as read and
  // its element's content is written as it came.
  static uint64_t digest(const Art& frame, const Matrix& ctm);
  // The size text takes where no element gives one: what renderers draw it at, and so what "em" counts.
  static constexpr double kDefaultFontSize = 12;
  // The font size an element draws with, through the elements around it (keywords, "em" and percentages
  // count from the parent's).
  static double fontSize(const pugi::xml_node& node);
};

} // namespace hostsim
