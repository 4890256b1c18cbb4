#pragma once
// A simulated document: its layer tree with the art tree below, views, artboards and the paint objects,
// dictionaries and unique ids that belong to it. The document owns every object it made; a disposed
// object stays allocated as a dead entry until the document closes, so its handle keeps failing.
#include "document/Art.h"
#include "hostapi/HostTypes.h"
#include "saving/FileReaders.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace hostsim {

class Layer : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Layer;
  Layer(Document* doc, Art* group) : Object(kKind), doc(doc), group(group) {}

  Document* doc;
  Art* group;
  Layer* parent = nullptr;
  // Sublayers, topmost first.
  std::vector<Layer*> sublayers;
  std::string title;
  uint16_t color[3] = {0x4f4f, 0x8080, 0xffff};
  bool visible = true;
  bool editable = true;
  bool preview = true;
  bool printed = true;
  bool dimPlaced = false;
  // SVG: a layer the reader made for drawing content outside any group is written without a group of
  // its own while nothing asks for one (its title as given, shown, unlocked, no attributes).
  bool svgLoose = false;
  // The title the reader gave a layer its file did not name (a loose layer, or a group with an id but
  // no data-name): no data-name is written for the layer while it keeps that title.
  std::string svgImpliedTitle;

  bool hasArt() const;
  bool hasSelectedArt() const;
};

class View : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::View;
  View(Document* doc) : Object(kKind), doc(doc) {}

  Document* doc;
  Pt center;
  double zoom = 1;
  int32_t mode = 0;
  int32_t width = 800;
  int32_t height = 600;

  Rect bounds() const;
  // view = (artwork − centre) × zoom + half the window, y flipped, rounded to integers.
  void toView(Pt p, int32_t& x, int32_t& y) const;
  Pt toArtwork(int32_t x, int32_t y) const;
};

struct Artboard
{
  uint64_t serial = 0;
  Rect bounds;
  std::string name;
  Pt rulerOrigin;
};

class Document : public Object
{
public:
  static constexpr ObjKind kKind = ObjKind::Document;
  explicit Document(std::string name);
  ~Document() override;

  std::string name;
  // Top-level layers, topmost first.
  std::vector<Layer*> layers;
  Layer* currentLayer = nullptr;
  std::vector<View*> views;
  std::vector<Artboard> artboards;
  int32_t activeArtboard = 0;
  // Attributes of the SVG root element, kept for output (width, height, viewBox, namespaces...).
  std::vector<std::pair<std::string, std::string>> svgRootAttrs;
  // What the SVG file holds before and after its root element: style sheets it links
  // (<?xml-stylesheet ...?>), comments and its document type, in order.
  struct SvgMarkup
  {
    enum Kind : uint8_t
    {
      kInstruction,
      kComment,
      kDoctype,
    };
    Kind kind;
    // An instruction's target.
    std::string name;
    std::string value;
  };
  std::vector<SvgMarkup> svgProlog;
  std::vector<SvgMarkup> svgEpilog;
  // Top-level elements of the SVG file that draw nothing themselves (definitions, metadata, an editor's
  // settings, style sheets, comments), kept as written outside the layers: each with the layer it
  // follows in the file, null before every layer.
  std::vector<std::pair<const Layer*, std::string>> svgOutside;
  // What the SVG file indented a level of elements with, for output: two spaces when it showed none.
  std::string svgIndent = "  ";
  // Whether the SVG file began with an XML declaration: a drawing that had none is saved without one.
  bool svgDeclaration = true;
  // Whether the drawing has style sheets whose rules matched its elements when read.
  bool svgSheets = false;
  // The gradients, patterns, symbols and solid colours read from the drawing, each with a digest of what
  // it was read as: their elements stay where they stood, kept as written, and while an object's digest
  // holds the save writes its element as it was.
  std::unordered_map<const Object*, uint64_t> svgReadObjects;
  // What the user should be told of how the SVG file was read (content kept as written that would
  // otherwise have been joined), one sentence each.
  std::vector<std::string> svgNotes;
  // Who could read the file the drawing was read from, as it was when read: whom a result whose name the
  // program chose may let read (none known for a drawing not read from a file).
  FileReaders readFrom;
  // Isolation mode: the isolated art, or null.
  Art* isolated = nullptr;
  // The application's handle of this document when an application is running (its document list), and
  // the views of that list bound to this document's view state.
  DocumentHandle hostDocument = nullptr;
  std::vector<std::pair<DocViewHandle, View*>> hostViews;

  template <class T, class... A> T* make(A&&... args)
  {
    auto owned = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = owned.get();
    objects_.push_back(std::move(owned));
    if constexpr (!std::is_same_v<T, Art>)
      others_.push_back(raw);
    return raw;
  }

  Art* newArt(int16_t type) { return make<Art>(this, type); }
  Art* newPath(std::vector<Segment> segments, bool closed);
  // Paint orders: 1 above target, 2 below, 3 inside on top, 4 inside at the bottom, 5 above everything,
  // 6 below everything.
  bool place(Art* art, int32_t order, Art* target);
  // A new layer: above or below the relative layer (orders 1, 2), or at the top or bottom (5, 6).
  Layer* insertLayer(Layer* relative, int32_t order);
  bool deleteLayer(Layer* layer);
  // A sublayer without sublayers dissolves into a plain group of its parent layer.
  bool dissolveLayer(Layer* layer);
  Layer* addSublayer(Layer* parent, bool top);
  void disposeArt(Art* art);
  Art* duplicate(Art* art);
  void deselectAll();
  void selectAll();
  // Pre-order walk of the layers.
  std::vector<Layer*> allLayers() const;
  Layer* nextLayer(Layer* layer) const;
  Layer* prevLayer(Layer* layer) const;
  Layer* nextInPreOrder(Layer* layer) const;
  // Every live art below every layer, pre-order.
  template <class F> void forEachArt(F&& f) const
  {
    for (Layer* l : layers)
      walk(l->group, f);
  }
  Art* findById(const std::string& id) const;
  // The live objects of one kind (gradients, patterns, symbols...), in the order they were made.
  template <class T> std::vector<T*> live() const
  {
    std::vector<T*> out;
    forEachOf<T>([&out](Object* o) {
      if (o->kind() == T::kKind && !o->dead())
        out.push_back(static_cast<T*>(o));
    });
    return out;
  }
  // The live objects of the given kinds, each kind in the order they were made, in one pass.
  template <class... T> std::tuple<std::vector<T*>...> liveOf() const
  {
    std::tuple<std::vector<T*>...> out;
    forEachOf<T...>([&out](Object* o) {
      if (!o->dead())
        (void)std::initializer_list<int>{
            (o->kind() == T::kKind ? (std::get<std::vector<T*>>(out).push_back(static_cast<T*>(o)), 0) : 0)...};
    });
    return out;
  }
  // Closing kills the document and everything it made; the objects stay allocated so that pointers
  // kept elsewhere (properties, entries of other documents) can still see that they died.
  void close();
  // Whether any object this document made is still alive.
  bool holdsLive() const
  {
    return std::any_of(objects_.begin(), objects_.end(), [](const auto& o) { return !o->dead(); });
  }
  uint64_t nextArtboardSerial() { return ++artboardSerial_; }
  // A copy of text kept as long as the document, NUL-terminated: the text of a drawing that its art
  // still refers to. Many short texts share a few large blocks.
  const char* keepText(const char* text, size_t size);
  // A record of the element a shape was read from, kept as long as the document.
  const ShapeElement* keepShape(ShapeElement shape)
  {
    shapes_.push_back(std::move(shape));
    return &shapes_.back();
  }

private:
  template <class F> static void walk(Art* a, F& f)
  {
    f(a);
    for (Art* c = a->first; c; c = c->next)
      walk(c, f);
  }
  std::vector<Layer*>& siblingsOf(Layer* layer);
  const std::vector<Layer*>& siblingsOf(Layer* layer) const;
  void placeLayerGroup(Layer* layer);

  // Every object made, or only those that are not art when no art is asked for: a drawing's many paths
  // are not visited to find its few gradients.
  template <class... T, class F> void forEachOf(F&& f) const
  {
    if ((std::is_same_v<T, Art> || ...)) {
      for (const auto& o : objects_)
        f(o.get());
    } else {
      for (Object* o : others_)
        f(o);
    }
  }

  std::deque<std::unique_ptr<Object>> objects_;
  // The objects of objects_ that are not art, in the same order.
  std::vector<Object*> others_;
  uint64_t artboardSerial_ = 0;
  std::vector<std::unique_ptr<char[]>> textBlocks_;
  size_t textRoom_ = 0;
  char* textNext_ = nullptr;
  std::deque<ShapeElement> shapes_;
};

} // namespace hostsim
