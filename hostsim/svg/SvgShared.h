#pragma once
// What the SVG reader and writer share besides path data: the error a drawing is refused with, the flip
// between SVG user space (y down) and host space (y up), transforms read and written, matrix tests.
#include "document/Geometry.h"
#include "document/Handles.h"

#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostsim {

class Art;

namespace hostsimSvg_detail {

constexpr double kPi = 3.14159265358979323846;

// Why a drawing cannot be read; located once it names the element it happened in.
struct ReadError
{
  std::string message;
  bool located = false;
};

// What a message quotes from the drawing, in double quotes, cut to its first kMaxQuoted bytes (at a
// character's start) with "..." after, and printed as a name is (qorwin::printedName): the message names the
// element and its line, a value may be megabytes long, and its line feeds, controls and direction marks
// would otherwise forge lines of the drawing's choosing.
constexpr size_t kMaxQuoted = 200;
std::string quoted(std::string_view value);

constexpr Matrix kFlip{1, 0, 0, -1, 0, 0};

// The inverse of m; false when m collapses or overflows.
bool invert(const Matrix& m, Matrix& out);
// A rotation and uniform scale, mirrored or not.
bool conformal(const Matrix& m);
// A transform list; one that does not parse is no transform.
Matrix transformValue(const char* text);
// "matrix(a b c d tx ty)" with each number in its shortest text.
std::string matrixText(const Matrix& m);

// The node after n in document order that lies below root; null after the last. Trees are walked so,
// without recursion: they may be deep.
pugi::xml_node nextBelow(const pugi::xml_node& n, const pugi::xml_node& root);
// The same passing over what lies below n.
pugi::xml_node nextPast(const pugi::xml_node& n, const pugi::xml_node& root);

// The depth of the element tree below root; with count, also the number of elements, and with repeated
// the first attribute an element gives twice.
int depth(const pugi::xml_node& root, size_t* count = nullptr, std::string* repeated = nullptr);

constexpr const char* kXlinkNamespace = "http://www.w3.org/1999/xlink";

// Whether prefix names the XLink namespace where node stands: bound to it by the nearest declaration of
// the prefix, or "xlink" declared nowhere above node, as drawings written without the declaration mean.
bool xlinkPrefix(const pugi::xml_node& node, std::string_view prefix);
// A name without its prefix ("style" of "h:style").
const char* localName(const char* name);
// Each id a link's value ("#b") may name, as one renderer or another reads it: as written (librsvg, Qt),
// without its tabs and line breaks (CairoSVG), and without them trimmed of spaces and controls (a
// browser), so that an id ending in white space is found by a link that names it so; none for a link to
// another file.
std::vector<std::string> linkedIds(const char* value);
// The link an element gives: its href, else an href in the XLink namespace, whatever its prefix.
const char* hrefOf(const pugi::xml_node& node);

// Style declarations "a: b; c: d" as pairs.
std::vector<std::pair<std::string, std::string>> styleDecls(const char* style);

// A digest of what a gradient, pattern, symbol or solid colour holds (its name, stops, tile, colour,
// content): equal digests say the object is as it was read.
uint64_t objectDigest(const Object* o);
// A digest of an art's paths in host space (Geometry::digest), 0 for art of no paths.
uint64_t geometryDigest(const Art& art);

} // namespace hostsimSvg_detail

} // namespace hostsim
