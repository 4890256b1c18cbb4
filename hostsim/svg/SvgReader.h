#pragma once
// The SVG reader's class, and the records and helpers its files share: SvgReader.cpp reads the element
// tree and checks the input, SvgReaderShapes.cpp reads the geometry of shapes, SvgReaderPaint.cpp reads
// paint and the paint servers it refers to.
#include "document/Document.h"
#include "document/Paint.h"
#include "svg/SvgCss.h"
#include "svg/SvgPathData.h"
#include "svg/SvgShared.h"
#include "svg/TextSvg.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

// A fill or stroke as an element says it: a colour, or a reference to a paint server (gradient, pattern,
// solid colour) with an optional fallback. References resolve per shape, against its bounding box.
struct PaintRef
{
  bool used = true;
  SharedPaint color;
  std::string url;
  bool hasFallback = false;
  bool fallbackUsed = true;
  // The tint of a spot colour reached through the reference.
  double tint = 0;
};

struct Paint
{
  static PaintRef unused()
  {
    PaintRef r;
    r.used = false;
    return r;
  }
  PaintRef fill;
  PaintRef stroke = unused();
  double width = 1;
  uint8_t cap = 0; // Art::lineCap
  bool evenOdd = false;
  // The inherited "color" that currentColor paints with.
  PaintColor current = PaintColor::rgb(0, 0, 0);
};

struct Context
{
  // The text read (parsed in place: names and values end in NULs where separators were) and where its
  // line breaks were before, for messages.
  const char* base = nullptr;
  size_t size = 0;
  const std::vector<uint32_t>* breaks = nullptr;
  Matrix ctm; // user space → host space (y up)
  Paint paint;
};

// What a length in user units is measured against: a percentage takes its share of the viewport's width,
// height or normalized diagonal; em and ex take the font size.
struct LengthBase
{
  double extent = 0;
  double fontSize = TextSvg::kDefaultFontSize;
};

// Where node is: its name, id and line, for messages.
std::string where(const Context& ctx, const pugi::xml_node& node);
bool named(const pugi::xml_node& node, const char* name);
bool isGradient(const pugi::xml_node& node);
bool isSolidColor(const pugi::xml_node& node);
std::string trim(const std::string& t);
std::string property(const pugi::xml_node& node,
                     const std::vector<std::pair<std::string, std::string>>& decls, const char* name);
std::string property(const pugi::xml_node& node, const char* name);
std::string localTarget(std::string target, const std::string& what);
bool parseLength(const std::string& text, const LengthBase& base, double& out);
Matrix viewBoxTransform(const double* vb, double w, double h, const std::string& preserve);
// The paint node gives (fill, stroke, their width and rule, colour) over what it inherits.
void readPaint(const pugi::xml_node& node, Paint& paint);

// Whether a transform carries points of user space to host space and back to where they were, within a
// millionth of the extent of what they draw. One that dwarfs what it places (a translation of 1e20 units
// for a path of 10, a skew of 90 degrees) merges its points in host space: what would be joined or
// written back from there has lost its shape, so such content is kept as written.
class Carried
{
public:
  explicit Carried(const Matrix& ctm) : ctm_(ctm), invertible_(invert(ctm, back_)) {}
  // The extent grows to take in p.
  void measure(const Pt& p)
  {
    low_ = {std::min(low_.h, p.h), std::min(low_.v, p.v)};
    high_ = {std::max(high_.h, p.h), std::max(high_.v, p.v)};
  }
  // Whether every point measured surely comes back: a bound of the rounding there and back (a few units
  // in the last place of the largest number met on the way, and the cancellation in the determinant)
  // is within the tolerance. Most transforms pass so, without a point being tried.
  bool surely() const
  {
    auto norm = [](const Matrix& m) {
      return std::max(std::fabs(m.a) + std::fabs(m.c), std::fabs(m.b) + std::fabs(m.d));
    };
    const double largest =
        std::max({std::fabs(low_.h), std::fabs(low_.v), std::fabs(high_.h), std::fabs(high_.v)});
    const double moved = std::max(std::fabs(ctm_.tx), std::fabs(ctm_.ty));
    const double cancelled = (std::fabs(ctm_.a * ctm_.d) + std::fabs(ctm_.b * ctm_.c)) /
                             std::fabs(ctm_.a * ctm_.d - ctm_.b * ctm_.c);
    const double bound =
        16 * DBL_EPSILON * norm(back_) * ((1 + cancelled) * norm(ctm_) * largest + 2 * moved);
    return invertible_ && bound <= tolerance();
  }
  bool operator()(const Pt& p) const
  {
    const Pt q = back_.apply(ctm_.apply(p));
    const double tolerance = this->tolerance();
    return invertible_ && std::fabs(q.h - p.h) <= tolerance && std::fabs(q.v - p.v) <= tolerance;
  }

private:
  double tolerance() const
  {
    // A single point has no extent to lose: it need only stay a number.
    const double extent = std::max(high_.h - low_.h, high_.v - low_.v);
    return extent > 0 ? 1e-6 * extent : HUGE_VAL;
  }

  Matrix ctm_, back_;
  bool invertible_;
  Pt low_{HUGE_VAL, HUGE_VAL}, high_{-HUGE_VAL, -HUGE_VAL};
};

// What a gradient or pattern has or takes through its links (Reader::inherited).
struct Inherited
{
  pugi::xml_node content;
  // Two per attribute of the family's list: as a linear (or pattern) and as a radial gradient finds it.
  std::vector<pugi::xml_attribute> attrs;
};

class Reader
{
public:
  Reader(Document& doc, const char* base, size_t size, const std::vector<uint32_t>* breaks) : doc_(doc)
  {
    root_.base = base;
    root_.size = size;
    root_.breaks = breaks;
  }
  void readRoot(const pugi::xml_node& svg);
  // What the drawing's style sheets gave its elements, when it has sheets.
  SvgCss::Matches* sheetMatches = nullptr;
  // What of its sheets and styles the reader does not read that a join could change, when it has sheets.
  const SvgCss::Unread* unread = nullptr;
  // Elements the defaults of the document type leave to be drawn apart by the renderers, or after a
  // join, with why (by node).
  const std::unordered_map<const void*, std::string>* defaultsApart = nullptr;
  // Attribute values read through entities that some renderers do not read, as written (their
  // references marked), by node: an element kept as written keeps them so.
  using RawValues = std::unordered_map<const void*, std::vector<std::pair<std::string, std::string>>>;
  const RawValues* rawValues = nullptr;

private:
  void readChildren(const pugi::xml_node& parent, Art* into, const Context& ctx);
  // Frees the element of a shape read into art, and the white space before it: a large drawing's tree
  // goes as its paths come, and they take its room.
  void release(pugi::xml_node node, const Art* art);
  int inDefinition_ = 0;
  // The content being read lies levels deeper, counted through the symbols and patterns that place
  // content where they are used: past the depth the element tree is held to, the drawing is refused,
  // which bounds the reader's recursion and the depth of the art it makes.
  class Deeper
  {
  public:
    Deeper(Reader& r, int levels);
    ~Deeper() { r_.depth_ -= levels_; }
    Deeper(const Deeper&) = delete;
    Deeper& operator=(const Deeper&) = delete;

  private:
    Reader& r_;
    int levels_;
  };
  int depth_ = 0;
  Art* readElement(const pugi::xml_node& node, const Context& ctx);
  Art* readGeometry(const pugi::xml_node& node, Context& ctx);
  Art* readUse(const pugi::xml_node& node, const Context& ctx);
  Art* foreign(const pugi::xml_node& node);
  // The markup of node as written, its elements with their own styles.
  std::string keptText(const pugi::xml_node& node);
  Art* shape(const pugi::xml_node& node, const Context& ctx, PathBuilder& b);
  // Remembers the element a rect, circle, ellipse, line, polyline or polygon was read from, so that it
  // is written back as that element while its geometry stays as read.
  void keepShape(const pugi::xml_node& node, const Context& ctx, Art* art, std::vector<std::string> markers);
  Layer* newLayer(const std::string& title);
  // Runs f and names the element in an error that does not name one yet.
  template <class F> auto located(const pugi::xml_node& node, const Context& ctx, F&& f) -> decltype(f());

  void collectIds(const pugi::xml_node& node);
  void readDefinitions(const pugi::xml_node& node);
  pugi::xml_node target(const pugi::xml_node& from, const std::string& id, const std::string& what);
  // What a gradient or pattern takes through its href links to others of its family: for each attribute
  // it may inherit, the first element along the links that gives it (a coordinate only from one of its
  // own kind), and the first with content (stops, or a pattern's elements). Links that loop end where
  // the loop closes. Each element's is resolved once, from those of the elements it links to, so that
  // long chains and loops take time in proportion to their length.
  const Inherited& inherited(const pugi::xml_node& node);
  // The attribute of that name (one of the family's list) that node has or inherits; none when none does.
  pugi::xml_attribute inheritedAttr(const pugi::xml_node& node, const char* name);
  std::unordered_map<const void*, Inherited> inherited_;
  Gradient* gradient(const pugi::xml_node& node);
  Pattern* pattern(const pugi::xml_node& node, const Rect* box);
  Symbol* symbol(const pugi::xml_node& node);
  CustomColor* spot(const pugi::xml_node& node);
  // Reads the content into a new group, which is set as the definition before its content is read, so
  // that content using its own definition sees it.
  void definitionArt(const pugi::xml_node& content, const Matrix& ctm, Art*& definition);
  // Content under a view box measures percentages against that box.
  class Viewport
  {
  public:
    Viewport(Reader& r, const double* viewBox) : r_(r), w_(r.viewWidth_), h_(r.viewHeight_)
    {
      if (viewBox) {
        r.viewWidth_ = viewBox[2];
        r.viewHeight_ = viewBox[3];
      }
    }
    ~Viewport()
    {
      r_.viewWidth_ = w_;
      r_.viewHeight_ = h_;
    }
    Viewport(const Viewport&) = delete;
    Viewport& operator=(const Viewport&) = delete;

  private:
    Reader& r_;
    double w_, h_;
  };
  void applyPaint(Art* art, const pugi::xml_node& node, const Context& ctx);
  void resolve(const PaintRef& ref, const pugi::xml_node& node, const Art* art, const Context& ctx,
               const char* property, bool& used, SharedPaint& out);
  void gradientPaint(const pugi::xml_node& server, const Art* art, const Context& ctx, bool& used,
                     PaintColor& out);
  // The bounds of art in the user space of ctm: x, y, width, height.
  bool userBox(const Art* art, const Matrix& ctm, Rect& box);
  double length(const pugi::xml_attribute& a, double fallback, bool fraction, double extent);
  // A geometry property of a shape in user units: a style declaration of that name wins over the
  // attribute; axis 0 measures percentages against the viewport width, 1 its height, 2 its diagonal.
  // False when the value is no length (renderers then draw nothing of the shape).
  bool geometry(const pugi::xml_node& node, const char* name, int axis, double& out);
  // The font size in effect at node, in user units.
  double fontSize(const pugi::xml_node& node);
  // Whether ctm carries the positions of a text element and its spans (see Carried in SvgReader.cpp).
  bool textCarried(const pugi::xml_node& text, const Matrix& ctm);
  // An element whose transform does not carry its content to host space, whose own numbers give
  // coordinates past what a double holds, that another element names, that CSS places (which the reader
  // does not follow), whose look a join could change through what the reader does not read of the
  // sheets, or that the renderers do not all draw as the reader reads it, is kept as written and left out
  // of what is joined; the document says how many for each reason and names the first, and why it is kept
  // when the reason has more than one form.
  enum class Aside
  {
    transform,
    ownNumbers,
    named,
    placed,
    brought,
    unread,
    apart,
    count
  };
  void keptAside(const pugi::xml_node& node, const Context& ctx, Aside why = Aside::transform,
                 const std::string& how = "");
  size_t keptAside_[size_t(Aside::count)] = {};
  std::string firstKeptAside_[size_t(Aside::count)], firstKeptHow_[size_t(Aside::count)];
  // Why the drawing's CSS keeps node as written: CSS places it or may (a transform in its style or a
  // rule, an animation), or a join could change what a rule the reader does not read gives it; false
  // when it does not. The root is placed as a whole, which moves no path against another.
  bool keptByCss(const pugi::xml_node& node, Aside& why, std::string& how);
  // Whether another element names node: draws it again or along it (a <use>, <textPath>, <mpath>, <tref>,
  // <feImage>), links to it (an <a>), animates it (an animation in it or linking to it), times itself by
  // it (begin="b.click"), or names it in a url(#...) of an attribute, a style or a style sheet; or, for a
  // shape a join may take, whether any attribute, sheet or script of the drawing holds its id as a word
  // (an id list, "#b", an escaped "url(#\62)"). A join would take its paths away and leave what names it
  // naming nothing, or its animations with nothing to animate.
  bool referenced(const pugi::xml_node& node);
  // Finds every element named so, once, before the first element is read (and its node let go).
  void collectReferences();
  bool referencesCollected_ = false;
  // Each element named, with what names it ("a <use> draws it again").
  std::unordered_map<const void*, std::string> referenced_;
  // Every word the drawing's attributes, sheets and scripts hold that may be an id, with the index of what
  // holds it first in wordReasons_: a shape of such an id is kept, whatever names it.
  std::unordered_map<std::string, uint32_t> words_;
  std::vector<std::string> wordReasons_;
  // Words held only in one element's own attributes, by none that a renderer resolves (an id list of its
  // own, a label): they keep a shape of another id only. And ids a sheet names only beside a type
  // ("rect#b"), with those types in lower case: they keep a shape of that type, or one a join writes as
  // a path ("path#b"), only. An id a sheet names only in a rule of no declarations keeps nothing.
  struct OwnWord
  {
    const void* owner;
    uint32_t reason;
  };
  std::unordered_map<std::string, OwnWord> ownWords_;
  struct TypedWord
  {
    std::set<std::string> types;
    uint32_t reason;
  };
  std::unordered_map<std::string, TypedWord> typedWords_;
  // The values of the attributes a join takes away or writes anew (an id, path data, points, a line's
  // ends) that a sheet's attribute selectors compare in any other way than an id whole ("[id^=b]",
  // "[id~=b]", "[id=B i]", "[d$='Z']"): a shape whose value one matches is kept, where the selector's
  // compound is of no type, a path's or the shape's own. None where no selector compares them.
  struct Compared;
  std::shared_ptr<Compared> compared_;
  // Puts the positions of a text element and its spans (x, y, dx, dy) given with units in user units,
  // as the text reader takes plain numbers.
  void textLengths(pugi::xml_node text);
  // Records what a shape, text or <use> was read as: the paint servers it paints with, its geometry,
  // placement and own children, for the save to write its references as they were; read, when given,
  // holds what was kept of it before (a text's content) and is recorded in any case.
  void keepRead(const pugi::xml_node& node, Art* art, std::shared_ptr<ReadElement> read = nullptr);
  // Keeps a text's content and position as written, and what is not its text.
  void keepText(const pugi::xml_node& text, ReadElement& read);
  // Where the drawing has sheets, what they gave each element below root from from on (none where it
  // matched nothing), with the style they settled into, into read's list: the save gives each of them,
  // written as kept, what keeps its look where a join changed the rules that reach it.
  void keepMatches(const pugi::xml_node& from, const pugi::xml_node& root, ReadElement& read);
  // Renderers draw markers on paths, lines, polylines and polygons only: the markers a rect, circle or
  // ellipse is given or inherits, which it turns off once written as a path.
  std::vector<std::string> markersOn(const pugi::xml_node& node);
  int usesMarkers_ = -1;

  Document& doc_;
  Context root_;
  int layerCount_ = 0;
  double viewWidth_ = 612, viewHeight_ = 792;
  // Every element by id, built at the first reference: most drawings refer to nothing.
  std::unordered_map<std::string, pugi::xml_node>& ids();
  std::unordered_map<std::string, pugi::xml_node> ids_;
  bool idsCollected_ = false;
  pugi::xml_node svg_;
  std::unordered_map<const void*, Gradient*> gradients_;
  std::unordered_map<const void*, Pattern*> patterns_;
  std::unordered_map<const void*, Symbol*> symbols_;
  std::unordered_map<const void*, CustomColor*> spots_;
};

template <class F>
auto Reader::located(const pugi::xml_node& node, const Context& ctx, F&& f) -> decltype(f())
{
  try {
    return f();
  } catch (ReadError& e) {
    if (!e.located) {
      e.message += " in " + where(ctx, node);
      e.located = true;
    }
    throw;
  }
}

} // namespace hostsimSvg_detail

} // namespace hostsim
