#pragma once
// Paint objects of a simulated document: gradients with stops, patterns and symbols with their definition
// art, spot (custom) colours and art styles with the parts a style parser hands out.
#include "document/Geometry.h"
#include "document/Handles.h"

#include "hostapi/HostRecords.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace hostsim {

class Art;
class Document;

// A colour as the host's colour record holds it: kind 0 gray, 1 CMYK, 2 pattern, 3 custom, 4 gradient,
// 5 RGB, 6 none, up to four values (a custom colour's tint is values[1]) and the custom colour, pattern or
// gradient it paints with. A gradient or pattern paint also says where it sits (place()): the gradient's
// vector (origin, angle in degrees, length; for a radial one the centre, the radius and the focal point as
// angle and fraction of the radius) and the pattern's shift, scale (percent), rotation, reflection and
// shear, each followed by a matrix that maps its space into the art's. Every art holds two colours and
// few paint with a gradient or pattern: where one sits is held apart, made when first set.
struct PaintColor
{
  int32_t kind = 6;
  double values[4] = {0, 0, 0, 0};
  void* object = nullptr;

  struct Place
  {
    Pt origin;
    double angle = 0;
    double length = 0;
    double highlightAngle = 0;
    double highlightLength = 0;
    // The radius a radial gradient starts at, as a share of length: drawings give it; the host's colour
    // records do not carry it.
    double focalRadius = 0;
    // The gradient was given in the bounding box of what it paints: written so again, it paints as the
    // renderer's own box of that shape says. The host's colour records do not carry it.
    bool boxUnits = false;

    double shiftDistance = 0;
    double shiftAngle = 0;
    double scaleX = 100;
    double scaleY = 100;
    double rotation = 0;
    bool reflect = false;
    double reflectAngle = 0;
    double shearAngle = 0;
    double shearAxis = 0;

    Matrix matrix;
  };
  // Where the paint sits: the defaults when nothing was set.
  const Place& place() const { return place_ ? *place_ : kNowhere; }
  Place& editPlace()
  {
    if (!place_)
      place_ = std::make_unique<Place>();
    return *place_;
  }

  PaintColor() = default;
  PaintColor(const PaintColor& o) : kind(o.kind), object(o.object), place_(o.place_ ? std::make_unique<Place>(*o.place_) : nullptr)
  {
    std::copy(std::begin(o.values), std::end(o.values), values);
  }
  PaintColor& operator=(const PaintColor& o)
  {
    if (this != &o) {
      kind = o.kind;
      std::copy(std::begin(o.values), std::end(o.values), values);
      object = o.object;
      place_ = o.place_ ? std::make_unique<Place>(*o.place_) : nullptr;
    }
    return *this;
  }
  PaintColor(PaintColor&&) noexcept = default;
  PaintColor& operator=(PaintColor&&) noexcept = default;

  static PaintColor rgb(double r, double g, double b)
  {
    PaintColor c;
    c.kind = 5;
    c.values[0] = r;
    c.values[1] = g;
    c.values[2] = b;
    return c;
  }
  ColorRecord record() const;
  static PaintColor fromRecord(const ColorRecord& r);

private:
  static const Place kNowhere;
  std::unique_ptr<Place> place_;
};

// A colour that arts share until one of them changes it: a drawing's many paths mostly paint with the
// same few colours. Reads as the colour it holds; assigning a colour gives the holder one of its own.
class SharedPaint
{
public:
  SharedPaint() : paint_(black()) {}
  SharedPaint(const PaintColor& c) : paint_(std::make_shared<const PaintColor>(c)) {}
  SharedPaint& operator=(const PaintColor& c)
  {
    paint_ = std::make_shared<const PaintColor>(c);
    return *this;
  }
  const PaintColor& operator*() const { return *paint_; }
  const PaintColor* operator->() const { return paint_.get(); }
  // Whether both hold the one colour given once: neither was given another since.
  bool same(const SharedPaint& o) const { return paint_ == o.paint_; }
  operator const PaintColor&() const { return *paint_; }

private:
  static const std::shared_ptr<const PaintColor>& black()
  {
    static const std::shared_ptr<const PaintColor> paint = std::make_shared<const PaintColor>(PaintColor::rgb(0, 0, 0));
    return paint;
  }
  std::shared_ptr<const PaintColor> paint_;
};

struct GradientStop
{
  double position1 = 0; // × 100
  double position2 = 50;
  PaintColor color;
  double opacity = 1;
};

class Gradient : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Gradient;
  explicit Gradient(Document* doc) : Object(kKind), doc(doc) {}
  Document* doc;
  std::string name;
  // The id of the SVG element it was read from or is written as.
  std::string svgId;
  int16_t type = 0; // 0 linear, 1 radial
  std::vector<GradientStop> stops;
  // SVG attributes the host does not model (spread method, the vector as the file gave it), kept for
  // output: elements kept verbatim may paint with the gradient by its id.
  std::vector<std::pair<std::string, std::string>> svgAttrs;
  // The ids and attributes of other gradient elements that only placed this one, kept for output.
  std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> svgAliases;
  // The location the last colour query asked for, for tests.
  double lastColorLocation = -1;
};

class Pattern : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Pattern;
  explicit Pattern(Document* doc) : Object(kKind), doc(doc) {}
  Document* doc;
  std::string name;
  // The id of the SVG element it was read from or is written as.
  std::string svgId;
  Art* art = nullptr;
  Rect tile;
};

class Symbol : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Symbol;
  explicit Symbol(Document* doc) : Object(kKind), doc(doc) {}
  Document* doc;
  std::string name;
  // The id of the SVG element it was read from or is written as.
  std::string svgId;
  Art* art = nullptr;
  // SVG attributes of the symbol element, kept for output.
  std::vector<std::pair<std::string, std::string>> svgAttrs;
  // The art the last host check was given, for tests.
  const void* lastCheckedArt = nullptr;
};

class CustomColor : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::CustomColor;
  explicit CustomColor(Document* doc) : Object(kKind), doc(doc) {}
  Document* doc;
  std::string name;
  // The id of the SVG element it was read from or is written as.
  std::string svgId;
  int32_t kind = 0; // 0 CMYK, 1 RGB, 2 Lab
  double values[4] = {0, 0, 0, 0};
  uint16_t flags = 0;
};

// A part of a parsed style (paint field, effect or blend field); only its identity matters to clients.
class StylePart : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::StylePart;
  StylePart() : Object(kKind) {}
};

// The paint an art style gives the art it is set on, as the art it was taken from had it.
struct StylePaint
{
  bool known = false;
  bool filled = true;
  bool stroked = false;
  PaintColor fill = PaintColor::rgb(0, 0, 0);
  PaintColor stroke = PaintColor::rgb(0, 0, 0);
  double width = 1;
  bool evenOdd = false;
};

class ArtStyle : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::ArtStyle;
  explicit ArtStyle(Document* doc) : Object(kKind), doc(doc) {}
  Document* doc;
  std::string name;
  int16_t type = 1;
  int32_t flags = 0;
  bool query = false;
  std::vector<StylePart*> paintFields;
  std::vector<StylePart*> effectsA;
  std::vector<StylePart*> effectsB;
  StylePart* blendField = nullptr;
  StylePart* designatedA = nullptr;
  StylePart* designatedB = nullptr;
  bool queries[4] = {false, false, false, false};
  // False makes every parse of the style fail.
  bool parsable = true;
  StylePaint paint;
};

class StyleParser : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::StyleParser;
  StyleParser() : Object(kKind) {}
  ArtStyle* style = nullptr;
};

} // namespace hostsim
