// Layer, document, view and artboard suites of the simulated host.
#include "document/Workspace.h"
#include "suites/DocumentSuites.h"

#include <algorithm>

namespace hostsim {

// An artboard list of the current document, taken by a client.
class ArtboardList : public Object {
public:
  // Tag used when this list object is created and looked up by handle.
  static constexpr ObjKind kKind = ObjKind::ArtboardList;
  explicit ArtboardList(Document* doc) : Object(kKind), doc(doc) {}
  // Raw pointer to the document the list was taken from; list() refuses the list once this
  // document reports dead(), so every artboard call through a stale list fails with kErrParam.
  Document* doc;
};

// Artboard properties: a snapshot that writes through to the artboard it was taken from.
class ArtboardProps : public Object {
public:
  static constexpr ObjKind kKind = ObjKind::ArtboardProps;
  ArtboardProps() : Object(kKind) {}
  // The document by its handle: it may be freed once closed.
  void* doc = nullptr;
  // Copy of the artboard made by getArtboardProperties; every getter reads this copy, and each
  // setter changes it first and then the live artboard that source() finds, if there is one.
  Artboard board;
  // Finds the live artboard with the same serial in the document that doc still resolves to. It
  // returns null when the handle no longer resolves, when the copy's serial is 0, or when no
  // artboard of that serial is left. Matching by serial rather than by index keeps write-through
  // on the right board after other artboards are deleted and indices shift.
  Artboard* source() const
  {
    Document* d = Handles::instance().get<Document>(doc);
    if (!d || board.serial == 0)
      return nullptr;
    for (Artboard& a : d->artboards)
      if (a.serial == board.serial)
        return &a;
    return nullptr;
  }
};

namespace hostsimLayerSuites_detail {

Document* current() { return Workspace::instance().current(); }
Layer* layer(LayerHandle h) { return lookup<Layer>(h); }
// Maps a null layer to a null handle, so the neighbour lookups can report "no such layer" as a
// null result rather than an error.
LayerHandle handleOf(const Layer* l) { return l ? static_cast<LayerHandle>(l->handle()) : nullptr; }

// Counts the entries of the current document's layers list; with no document open it fails rather
// than reporting 0.
HostErr countLayers(int32_t* out)
{
  Document* doc = current();
  if (!doc || !out)
    return kErrParam;
  *out = static_cast<int32_t>(doc->layers.size());
  return 0;
}

HostErr getNthLayer(int32_t index, LayerHandle* out)
{
  Document* doc = current();
  // Valid indices run from 0 to size - 1; negatives are rejected before the unsigned comparison.
  if (!doc || !out || index < 0 || static_cast<size_t>(index) >= doc->layers.size())
    return kErrParam;
  *out = handleOf(doc->layers[index]);
  return 0;
}

HostErr getCurrentLayer(LayerHandle* out)
{
  Document* doc = current();
  if (!doc || !out || !doc->currentLayer)
    return kErrParam;
  *out = handleOf(doc->currentLayer);
  return 0;
}

// With no layers it still writes a null handle and then returns kErrNotFound, so the caller's
// output is always defined.
HostErr getFirstLayer(LayerHandle* out)
{
  Document* doc = current();
  if (!doc || !out)
    return kErrParam;
  *out = handleOf(doc->layers.empty() ? nullptr : doc->layers.front());
  return doc->layers.empty() ? kErrNotFound : 0;
}

// Shared body of the relative-layer lookups: resolves the handle, applies pick and writes its
// result. A null pick result is written as a null handle with success, which is how the end of a
// list or a top-level parent reaches callers.
HostErr neighbour(LayerHandle h, LayerHandle* out, Layer* (*pick)(Layer*))
{
  Layer* l = layer(h);
  if (!l || !out)
    return kErrParam;
  *out = handleOf(pick(l));
  return 0;
}

HostErr getNextLayer(LayerHandle h, LayerHandle* out)
{
  return neighbour(h, out, [](Layer* l) { return l->doc->nextLayer(l); });
}
HostErr getPreviousLayer(LayerHandle h, LayerHandle* out)
{
  return neighbour(h, out, [](Layer* l) { return l->doc->prevLayer(l); });
}
HostErr getFirstSublayer(LayerHandle h, LayerHandle* out)
{
  return neighbour(h, out, [](Layer* l) { return l->sublayers.empty() ? nullptr : l->sublayers.front(); });
}
HostErr getParentLayer(LayerHandle h, LayerHandle* out)
{
  return neighbour(h, out, [](Layer* l) { return l->parent; });
}
HostErr getLayerPreorderNext(LayerHandle h, LayerHandle* out)
{
  return neighbour(h, out, [](Layer* l) { return l->doc->nextInPreOrder(l); });
}

// The relative layer is optional, but when given it must resolve and belong to the current
// document.
HostErr insertLayer(LayerHandle relative, int32_t order, LayerHandle* out)
{
  Document* doc = current();
  Layer* rel = relative ? layer(relative) : nullptr;
  if (!doc || !out || (relative && (!rel || rel->doc != doc)))
    return kErrParam;
  // Orders 1 and 2 place against the relative layer and need one; any other order must be 5 or 6,
  // which are taken with or without a relative layer. Anything else fails before the document is
  // touched.
  if ((order == 1 || order == 2) ? !rel : (order != 5 && order != 6))
    return kErrParam;
  *out = handleOf(doc->insertLayer(rel, order));
  return 0;
}

HostErr deleteLayer(LayerHandle h)
{
  Layer* l = layer(h);
  if (!l)
    return kErrParam;
  // The document's refusal to delete is reported as kErrParam.
  return l->doc->deleteLayer(l) ? 0 : kErrParam;
}

HostErr getLayerTitle(LayerHandle h, HostString* out)
{
  Layer* l = layer(h);
  if (!l || !out)
    return kErrParam;
  return DocumentSuites::assignString(out, l->title);
}

HostErr setLayerTitle(LayerHandle h, HostString title)
{
  Layer* l = layer(h);
  std::string text;
  // The title is converted into a local first, so a failed conversion leaves the layer's title
  // unchanged.
  if (!l || !DocumentSuites::stringText(title, text))
    return kErrParam;
  l->title = text;
  return 0;
}

HostErr getLayerColor(LayerHandle h, Rgb16Color* out)
{
  // Channels are stored at indices 0, 1 and 2 as red, green and blue.
  return answer(layer(h), out, [&](Layer& l) -> Rgb16Color { return {l.color[0], l.color[1], l.color[2]}; });
}

HostErr setLayerColor(LayerHandle h, Rgb16Color color)
{
  Layer* l = layer(h);
  if (!l)
    return kErrParam;
  l->color[0] = color.red;
  l->color[1] = color.green;
  l->color[2] = color.blue;
  return 0;
}

// The member pointer lets one getter and one setter serve all five layer flags below.
HostErr getFlag(LayerHandle h, bool8* out, bool Layer::*flag)
{
  Layer* l = layer(h);
  if (!l || !out)
    return kErrParam;
  *out = l->*flag;
  return 0;
}

HostErr setFlag(LayerHandle h, bool8 value, bool Layer::*flag)
{
  Layer* l = layer(h);
  if (!l)
    return kErrParam;
  // Any nonzero value stores true, so writing 2 reads back as 1.
  l->*flag = value != 0;
  return 0;
}

HostErr getLayerVisible(LayerHandle h, bool8* out) { return getFlag(h, out, &Layer::visible); }
HostErr setLayerVisible(LayerHandle h, bool8 v) { return setFlag(h, v, &Layer::visible); }
HostErr getLayerPreview(LayerHandle h, bool8* out) { return getFlag(h, out, &Layer::preview); }
HostErr setLayerPreview(LayerHandle h, bool8 v) { return setFlag(h, v, &Layer::preview); }
HostErr getLayerEditable(LayerHandle h, bool8* out) { return getFlag(h, out, &Layer::editable); }
HostErr setLayerEditable(LayerHandle h, bool8 v) { return setFlag(h, v, &Layer::editable); }
HostErr getLayerPrinted(LayerHandle h, bool8* out) { return getFlag(h, out, &Layer::printed); }
HostErr setLayerPrinted(LayerHandle h, bool8 v) { return setFlag(h, v, &Layer::printed); }
HostErr getLayerDimPlacedImages(LayerHandle h, bool8* out) { return getFlag(h, out, &Layer::dimPlaced); }
HostErr setLayerDimPlacedImages(LayerHandle h, bool8 v) { return setFlag(h, v, &Layer::dimPlaced); }

HostErr layerHasArt(LayerHandle h, bool8* out)
{
  return answer(layer(h), out, [&](Layer& l) { return l.hasArt(); });
}

HostErr layerHasSelectedArt(LayerHandle h, bool8* out)
{
  return answer(layer(h), out, [&](Layer& l) { return l.hasSelectedArt(); });
}

// Deselects the layer's own art; its sublayers are the caller's business.
HostErr deselectLayerArt(LayerHandle h)
{
  Layer* l = layer(h);
  if (!l)
    return kErrParam;
  // Walks only the layer's own group children; children that carry a layer stand for sublayers and
  // are skipped.
  for (Art* c = l->group->first; c; c = c->next)
    if (!c->layer)
      c->clearSelection();
  return 0;
}

HostErr dissolveSublayer(LayerHandle h)
{
  Layer* l = layer(h);
  if (!l)
    return kErrParam;
  return l->doc->dissolveLayer(l) ? 0 : kErrParam;
}

// ---- Documents ----

HostErr getCurrentDocument(DocumentHandle* out)
{
  // With no document open it writes a null handle and returns kErrNotFound, not the kErrParam the
  // layer calls use.
  Document* doc = current();
  if (!out)
    return kErrParam;
  if (!doc) {
    *out = nullptr;
    return kErrNotFound;
  }
  *out = static_cast<DocumentHandle>(doc->handle());
  return 0;
}

HostErr deselectAllArt()
{
  Document* doc = current();
  if (!doc)
    return kErrNotFound;
  doc->deselectAll();
  return 0;
}

HostErr countDocuments(int32_t* out)
{
  if (!out)
    return kErrParam;
  *out = static_cast<int32_t>(Workspace::instance().documents().size());
  return 0;
}

// ---- Views ----

View* view(DocViewHandle h) { return Workspace::instance().view(h); }

HostErr getViewBounds(DocViewHandle h, RealRect* out)
{
  View* v = view(h);
  if (!v || !out)
    return kErrParam;
  // Copies the view's rectangle field by field into the caller's left, top, right, bottom layout.
  Rect r = v->bounds();
  *out = {r.left, r.top, r.right, r.bottom};
  return 0;
}

HostErr getViewCenter(DocViewHandle h, RealPoint* out)
{
  return answer(view(h), out, [&](View& v) -> RealPoint { return {v.center.h, v.center.v}; });
}

HostErr setViewCenter(DocViewHandle h, const RealPoint* center)
{
  View* v = view(h);
  if (!v || !center)
    return kErrParam;
  v->center = {center->h, center->v};
  return 0;
}

HostErr getViewZoom(DocViewHandle h, double* out)
{
  return answer(view(h), out, [&](View& v) { return v.zoom; });
}

HostErr setViewZoom(DocViewHandle h, double zoom)
{
  View* v = view(h);
  // Written as !(zoom > 0) so that zero, negatives and NaN are all rejected; the upper limit is
  // 1e6.
  if (!v || !(zoom > 0) || zoom > 1e6)
    return kErrParam;
  v->zoom = zoom;
  return 0;
}

HostErr artworkPointToViewPoint(DocViewHandle h, const RealPoint* p, IntPoint* out)
{
  View* v = view(h);
  if (!v || !p || !out)
    return kErrParam;
  // The view writes integer view coordinates straight into the caller's point.
  v->toView({p->h, p->v}, out->h, out->v);
  return 0;
}

HostErr viewPointToArtworkPoint(DocViewHandle h, const IntPoint* p, RealPoint* out)
{
  View* v = view(h);
  if (!v || !p || !out)
    return kErrParam;
  Pt a = v->toArtwork(p->h, p->v);
  *out = {a.h, a.v};
  return 0;
}

HostErr countViews(int32_t* out)
{
  // Counts views of the current document only, while view(h) resolves any view the workspace
  // knows.
  Document* doc = current();
  if (!doc || !out)
    return kErrParam;
  *out = static_cast<int32_t>(doc->views.size());
  return 0;
}

HostErr getNthView(int32_t index, DocViewHandle* out)
{
  Document* doc = current();
  if (!doc || !out || index < 0 || static_cast<size_t>(index) >= doc->views.size())
    return kErrParam;
  *out = static_cast<DocViewHandle>(doc->views[index]->handle());
  return 0;
}

HostErr setViewMode(DocViewHandle h, int32_t mode)
{
  View* v = view(h);
  // Only modes 0 to 3 are accepted.
  if (!v || mode < 0 || mode > 3)
    return kErrParam;
  v->mode = mode;
  return 0;
}

HostErr getViewMode(DocViewHandle h, int32_t* out)
{
  return answer(view(h), out, [&](View& v) { return v.mode; });
}

// ---- Artboards ----

ArtboardList* list(ArtboardListHolder* holder)
{
  // Resolves the holder to its list and also rejects a list whose document is dead.
  if (!holder)
    return nullptr;
  ArtboardList* l = lookup<ArtboardList>(holder->ref);
  return l && !l->doc->dead() ? l : nullptr;
}

// Unlike list() it checks no document, because a properties object holds its own copy; writing
// through is guarded by source() instead.
ArtboardProps* props(ArtboardPropsHolder* holder) { return holder ? lookup<ArtboardProps>(holder->ref) : nullptr; }

// Falls back to the workspace's scratch document, so objects can be made with no document open.
Document* owner()
{
  Document* doc = current();
  return doc ? doc : Workspace::instance().scratch();
}

HostErr initArtboardProperties(ArtboardPropsHolder* holder)
{
  if (!holder)
    return kErrParam;
  holder->ref = static_cast<ArtboardPropsRef>(owner()->make<ArtboardProps>()->handle());
  return 0;
}

HostErr disposeArtboardProperties(ArtboardPropsHolder* holder)
{
  ArtboardProps* p = props(holder);
  if (!p)
    return kErrParam;
  // The holder's ref is cleared after the object is killed, so the holder no longer points at the
  // disposed object.
  p->kill();
  holder->ref = nullptr;
  return 0;
}

HostErr getArtboardBounds(ArtboardPropsHolder* holder, RealRect* out)
{
  ArtboardProps* p = props(holder);
  if (!p || !out)
    return kErrParam;
  const Rect& r = p->board.bounds;
  *out = {r.left, r.top, r.right, r.bottom};
  return 0;
}

HostErr setArtboardBounds(ArtboardPropsHolder* holder, const RealRect* bounds)
{
  ArtboardProps* p = props(holder);
  // Needs right greater than left and top greater than bottom; the negated comparisons also reject
  // NaN edges.
  if (!p || !bounds || !(bounds->right > bounds->left) || !(bounds->top > bounds->bottom))
    return kErrParam;
  p->board.bounds = {bounds->left, bounds->top, bounds->right, bounds->bottom};
  if (Artboard* a = p->source())
    a->bounds = p->board.bounds;
  return 0;
}

HostErr getArtboardName(ArtboardPropsHolder* holder, HostString* out)
{
  ArtboardProps* p = props(holder);
  if (!p || !out)
    return kErrParam;
  return DocumentSuites::assignString(out, p->board.name);
}

HostErr setArtboardName(ArtboardPropsHolder* holder, HostString name)
{
  ArtboardProps* p = props(holder);
  std::string text;
  if (!p || !DocumentSuites::stringText(name, text))
    return kErrParam;
  p->board.name = text;
  if (Artboard* a = p->source())
    a->name = text;
  return 0;
}

HostErr getArtboardList(ArtboardListHolder* holder)
{
  Document* doc = current();
  // Unlike properties, a list needs an open document because it is bound to it.
  if (!holder || !doc)
    return kErrParam;
  holder->ref = static_cast<ArtboardListRef>(doc->make<ArtboardList>(doc)->handle());
  return 0;
}

HostErr releaseArtboardList(ArtboardListHolder* holder)
{
  // Uses lookup directly rather than list(), so a list can still be released after its document
  // has died.
  ArtboardList* l = holder ? lookup<ArtboardList>(holder->ref) : nullptr;
  if (!l)
    return kErrParam;
  l->kill();
  holder->ref = nullptr;
  return 0;
}

HostErr deleteArtboard(ArtboardListHolder* holder, int32_t index)
{
  ArtboardList* l = list(holder);
  // Besides a range check, it refuses to remove the last remaining artboard.
  if (!l || index < 0 || static_cast<size_t>(index) >= l->doc->artboards.size() || l->doc->artboards.size() < 2)
    return kErrParam;
  l->doc->artboards.erase(l->doc->artboards.begin() + index);
  int32_t& active = l->doc->activeArtboard;
  // Keeps the active index on the same board where it can. With three boards and active 2,
  // deleting 0 gives 1; deleting 2 gives 1 because 2 is now past the end; with active 1, deleting
  // 1 leaves 1, which now names the board that followed.
  if (active > index || active >= static_cast<int32_t>(l->doc->artboards.size()))
    active = std::max(0, active - 1);
  return 0;
}

HostErr countArtboards(ArtboardListHolder* holder, int32_t* out)
{
  ArtboardList* l = list(holder);
  if (!l || !out)
    return kErrParam;
  *out = static_cast<int32_t>(l->doc->artboards.size());
  return 0;
}

HostErr getActiveArtboardIndex(ArtboardListHolder* holder, int32_t* out)
{
  ArtboardList* l = list(holder);
  if (!l || !out)
    return kErrParam;
  *out = l->doc->activeArtboard;
  return 0;
}

HostErr getArtboardProperties(ArtboardListHolder* holder, int32_t index, ArtboardPropsHolder* propsHolder)
{
  ArtboardList* l = list(holder);
  ArtboardProps* p = props(propsHolder);
  if (!l || !p || index < 0 || static_cast<size_t>(index) >= l->doc->artboards.size())
    return kErrParam;
  // The document is kept by handle so that source() can tell, on later writes, whether it is still
  // alive.
  p->doc = l->doc->handle();
  // Overwrites any earlier copy, so one properties object can be refilled from different boards.
  p->board = l->doc->artboards[index];
  return 0;
}

HostErr getArtboardRulerOrigin(ArtboardPropsHolder* holder, RealPoint* out)
{
  ArtboardProps* p = props(holder);
  if (!p || !out)
    return kErrParam;
  *out = {p->board.rulerOrigin.h, p->board.rulerOrigin.v};
  return 0;
}

HostErr setArtboardRulerOrigin(ArtboardPropsHolder* holder, const RealPoint* origin)
{
  ArtboardProps* p = props(holder);
  if (!p || !origin)
    return kErrParam;
  p->board.rulerOrigin = {origin->h, origin->v};
  // Writes through only if the source artboard still exists; otherwise only the copy changes.
  if (Artboard* a = p->source())
    a->rulerOrigin = p->board.rulerOrigin;
  return 0;
}

} // namespace hostsimLayerSuites_detail

const LayerSuite& DocumentSuites::layer()
{
  using namespace hostsimLayerSuites_detail;
  // Built once, on the first call; s{} leaves every position not assigned below null, and a
  // function-local static is initialised once even under concurrent first calls.
  static const LayerSuite table = [] {
    LayerSuite s{};
    s.countLayers = &countLayers;
    s.getNthLayer = &getNthLayer;
    s.getCurrentLayer = &getCurrentLayer;
    s.getFirstLayer = &getFirstLayer;
    s.getNextLayer = &getNextLayer;
    s.insertLayer = &insertLayer;
    s.deleteLayer = &deleteLayer;
    s.getLayerTitle = &getLayerTitle;
    s.setLayerTitle = &setLayerTitle;
    s.getLayerColor = &getLayerColor;
    s.setLayerColor = &setLayerColor;
    s.getLayerVisible = &getLayerVisible;
    s.setLayerVisible = &setLayerVisible;
    s.getLayerPreview = &getLayerPreview;
    s.setLayerPreview = &setLayerPreview;
    s.getLayerEditable = &getLayerEditable;
    s.setLayerEditable = &setLayerEditable;
    s.getLayerPrinted = &getLayerPrinted;
    s.setLayerPrinted = &setLayerPrinted;
    s.getLayerDimPlacedImages = &getLayerDimPlacedImages;
    s.setLayerDimPlacedImages = &setLayerDimPlacedImages;
    s.layerHasArt = &layerHasArt;
    s.layerHasSelectedArt = &layerHasSelectedArt;
    s.deselectLayerArt = &deselectLayerArt;
    s.getPreviousLayer = &getPreviousLayer;
    s.getFirstSublayer = &getFirstSublayer;
    s.getParentLayer = &getParentLayer;
    s.dissolveSublayer = &dissolveSublayer;
    s.getLayerPreorderNext = &getLayerPreorderNext;
    return s;
  }();
  return table;
}

const DocumentSuite& DocumentSuites::document()
{
  // Only the two document calls are set; every other position of the table stays null.
  static const DocumentSuite table = [] {
    DocumentSuite s{};
    s.getCurrentDocument = &hostsimLayerSuites_detail::getCurrentDocument;
    s.deselectAllArt = &hostsimLayerSuites_detail::deselectAllArt;
    return s;
  }();
  return table;
}

const DocumentListSuite& DocumentSuites::documentList()
{
  static const DocumentListSuite table = [] {
    DocumentListSuite s{};
    s.countDocuments = &hostsimLayerSuites_detail::countDocuments;
    return s;
  }();
  return table;
}

const DocumentViewSuite& DocumentSuites::documentView()
{
  using namespace hostsimLayerSuites_detail;
  static const DocumentViewSuite table = [] {
    DocumentViewSuite s{};
    s.getViewBounds = &getViewBounds;
    s.getViewCenter = &getViewCenter;
    s.setViewCenter = &setViewCenter;
    s.getViewZoom = &getViewZoom;
    s.setViewZoom = &setViewZoom;
    s.artworkPointToViewPoint = &artworkPointToViewPoint;
    s.viewPointToArtworkPoint = &viewPointToArtworkPoint;
    s.countViews = &countViews;
    s.getNthView = &getNthView;
    s.setViewMode = &setViewMode;
    s.getViewMode = &getViewMode;
    return s;
  }();
  return table;
}

const ArtboardSuite& DocumentSuites::artboard()
{
  using namespace hostsimLayerSuites_detail;
  static const ArtboardSuite table = [] {
    ArtboardSuite s{};
    s.initArtboardProperties = &initArtboardProperties;
    s.disposeArtboardProperties = &disposeArtboardProperties;
    s.getArtboardBounds = &getArtboardBounds;
    s.setArtboardBounds = &setArtboardBounds;
    s.getArtboardName = &getArtboardName;
    s.setArtboardName = &setArtboardName;
    s.getArtboardList = &getArtboardList;
    s.releaseArtboardList = &releaseArtboardList;
    s.deleteArtboard = &deleteArtboard;
    s.countArtboards = &countArtboards;
    s.getActiveArtboardIndex = &getActiveArtboardIndex;
    s.getArtboardProperties = &getArtboardProperties;
    s.getArtboardRulerOrigin = &getArtboardRulerOrigin;
    s.setArtboardRulerOrigin = &setArtboardRulerOrigin;
    return s;
  }();
  return table;
}

} // namespace hostsim
