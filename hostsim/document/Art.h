#pragma once
// An art object of a simulated document: a node of the art tree (group, path, compound path and the other
// host art types) with its attribute word, path data, paint and the SVG attributes it was read with.
#include "document/Geometry.h"
#include "document/Handles.h"
#include "document/KeptAttrs.h"
#include "document/Paint.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace hostsim {

class Document;
class Layer;
class Dictionary;
class UID;
class Symbol;
class ArtStyle;

// The element a shape other than a path was read from (a rect, circle, ellipse, line, polyline or
// polygon): its name, its geometry attributes as the file gave them, and the digest of the path it
// became in the space it was read in (Geometry::digest). While the digest holds, the shape is written
// back as that element; once its geometry changes, as a path, with the markers it is given or inherits
// turned off (markersOff: renderers draw none on a rect, circle or ellipse, and would on a path).
struct ShapeElement
{
  std::string name;
  std::vector<std::pair<std::string, std::string>> geometry;
  uint64_t digest = 0;
  std::vector<std::string> markersOff;
};

class Art : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Art;
  enum Type : int16_t
  {
    kGroup = 1,
    kPath = 2,
    kCompoundPath = 3,
    kPlaced = 7,
    kRaster = 9,
    kPluginGroup = 10,
    kMesh = 11,
    kTextFrame = 12,
    kSymbolInstance = 13,
    kForeign = 14,
    kLegacyText = 15,
  };
  enum Attr : int32_t
  {
    kSelected = 0x1,
    kLocked = 0x2,
    kHidden = 0x4,
    kFullySelected = 0x8,
    kClipMask = 0x1000,
  };
  enum Cap : uint8_t
  {
    kButtCap = 0,
    kRoundCap = 1,
    kSquareCap = 2,
  };

  Art(Document* doc, int16_t type) : Object(kKind), type(type), doc(doc) {}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  // Arts come from slabs of their own, an art's room reused by the next one made: a drawing makes them by
  // the hundred thousand, and the general heap, just left full of small holes by the parsed tree, is
  // slow to hand out so many. The sanitizers watch each art's own allocation instead.
#define HOSTSIM_ART_SLABS 1
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size) noexcept;
#endif

  // The fields are ordered to leave no padding: a large drawing holds many arts.
  int16_t type;
  // How open ends of its stroke are drawn: kButtCap, kRoundCap or kSquareCap (SVG's stroke-linecap).
  uint8_t lineCap = 0;
  // Set where the program closed a path that was read or made open (a join closing a loop): only such a
  // path may be written in another form than closed (see Svg::dotBound).
  bool closedInProgram = false;
  int32_t attrs = 0;
  Document* doc;

  // The tree: children in paint order, the first child is the topmost.
  Art* parent = nullptr;
  Art* first = nullptr;
  Art* last = nullptr;
  Art* prev = nullptr;
  Art* next = nullptr;
  // Set on a layer's group art.
  Layer* layer = nullptr;

  // Paths.
  std::vector<Segment> segments;
  // The path data a path or compound path was read from, in the user space it was read in, with the
  // digest of its segments and that space when read (Geometry::digest): while the digest holds, the
  // path is written with the text it came with. Null when the drawing's text is not kept.
  const char* readPathData = nullptr;
  uint64_t readDigest = 0;

  // SVG: the element's id and the attributes kept for output, in their order. Kept beside the tree and
  // the path data, which a walk over many paths reads with them.
  std::string svgId;
  KeptAttrs svgAttrs;

  // Paint, shared with the arts that paint alike: fill defaults to black as in SVG.
  SharedPaint fillPaint;
  SharedPaint strokePaint;
  double strokeWidth = 1;

  bool closed = false;
  bool guide = false;
  bool filled = true;
  bool stroked = false;
  bool evenOdd = false;
  bool clipGroup = false;
  bool centerVisible = false;
  bool styled = false;

  // What few arts have, held apart: a large drawing's paths have none of it.
  struct Extras
  {
    // Blending.
    double opacity = 1;
    int32_t blendMode = 0;
    int32_t knockout = 0;
    Symbol* symbol = nullptr;
    ArtStyle* style = nullptr;
    Dictionary* dictionary = nullptr;
    UID* uid = nullptr;
    // The result art of a plug-in group.
    Art* result = nullptr;
    // A symbol instance: the matrix that places the definition.
    Matrix placement;
    // Text of a text frame (UTF-8).
    std::string text;
    // A shape read from an element other than a path; the document keeps the record.
    const ShapeElement* readShape = nullptr;
    // What the drawing's style sheets gave the element it was read from.
    std::shared_ptr<SheetMatch> sheetMatch;
    // The paints, placement and children of the element it was read from.
    std::shared_ptr<const ReadElement> read;
  };
  // The extras to read: the defaults when the art has none.
  const Extras& more() const { return extras_ ? *extras_ : kNoExtras; }
  // The extras to change, made on first use.
  Extras& editMore()
  {
    if (!extras_)
      extras_ = std::make_unique<Extras>();
    return *extras_;
  }
  // Sets one of the extras, made only when the value is not the default.
  template <class T> void setMore(T Extras::*field, const std::common_type_t<T>& value)
  {
    if (value != more().*field)
      editMore().*field = value;
  }
  bool hasExtras() const { return extras_ != nullptr; }

  bool isContainer() const { return type == kGroup || type == kCompoundPath || type == kPluginGroup; }
  bool live() const { return !dead(); }

  // Tree edits. unlink leaves the art without parent and siblings.
  void unlink();
  void insertFirst(Art* child);
  void insertLast(Art* child);
  void insertBefore(Art* sibling);
  void insertAfter(Art* sibling);
  size_t childCount() const;
  // The layer whose group art holds this art (directly or below).
  Layer* owningLayer() const;
  bool anySelected() const;
  void clearSelection();
  bool bounds(Rect& r, const Matrix* m = nullptr) const;
  void transform(const Matrix& m);
  double area() const;
  double length(double flatness) const;

private:
  static const Extras kNoExtras;
  std::unique_ptr<Extras> extras_;
};

} // namespace hostsim
