#pragma once
// Reads an SVG drawing into a simulated document and writes a document back as SVG.
// Shapes become paths (arcs and quadratics as cubic Beziers) with every transform applied; top-level
// groups are layers; text elements are text frames; ids, presentation attributes, hidden and locked state
// are kept for output. Gradients, patterns, solid (spot) colours and symbols become document objects, and a
// <use> of a symbol a placed instance; they are written back as one <defs>, with an element of their own
// for each place a gradient or moved pattern paints. Other elements that are not drawing geometry (style,
// images...) are kept verbatim.
#include "document/Document.h"

#include <string>

namespace hostsim {

class Svg
{
public:
  // Drawings nested deeper are refused (renderers refuse them too), which bounds the reader's recursion.
  static constexpr int kMaxDepth = 512;
  // Drawings of more elements are refused: a drawing of a million paths opens in seconds, one far
  // larger would take minutes.
  static constexpr size_t kMaxElements = 2000000;
  // Fills an empty document. On malformed input returns false with an error naming what and where.
  static bool read(const char* data, size_t size, Document& doc, std::string& error);
  // The same, parsing the text where it is (no copy of it is made).
  static bool read(std::string&& text, Document& doc, std::string& error);
  // Where a saved drawing's text goes, in pieces.
  class Output
  {
  public:
    virtual ~Output() = default;
    // A guess of the size of the text to come.
    virtual void reserve(size_t) {}
    virtual void write(const char* data, size_t size) = 0;
    // Drops what was written, for the drawing to be written again; false where that cannot be.
    virtual bool restart() { return false; }
  };
  // Writes the drawing into out as its text is made, a few hundred KB at a time, so that the whole text
  // is never held. False when it went wrong and out could not be restarted, or when the drawing holds a
  // number that is no finite number (an infinity or NaN), which no drawing may hold; error says why.
  static bool write(const Document& doc, Output& out, std::string* error = nullptr);
  static std::string write(const Document& doc);
  // The path data of one path's segments in host coordinates (y up), written with y down. A closed path
  // within less than dotBound on each axis is written open, so that its caps draw: its pieces as they are
  // but the last that has any length, which stops a hundredth short of the first anchor; one all at one
  // place as a line along x a thousandth of dotBound long.
  static void appendPathData(std::string& out, const std::vector<Segment>& segs, bool closed,
                             double dotBound = 0);
  // The dot bound of a path written with art's stroke: its width with round or square caps, where the
  // program closed the path; else 0 (written closed).
  static double dotBound(const Art& art);
  // The path data a path or compound path was read from, while its segments are as read in the user
  // space that ctm maps to host space: written back as it came, its numbers as short as the drawing
  // gave them. Null once anything changed, and for art not read from path data.
  static const char* unchangedPathData(const Art& art, const Matrix& ctm);
};

} // namespace hostsim
