/*
 * Implements the document model declared in the header: layers, views and the operations that
 * build and edit the layer and art trees. Each layer owns a group art. Its place among its
 * siblings is kept twice, in the sublayers vectors and among the parent group's children, and
 * placeLayerGroup brings the art tree in line after every change to a vector. Every layer and art
 * comes from make, so the document owns it. Deleting or disposing kills objects and unlinks them
 * but never frees them, and close kills whatever is left.
 */
#include "document/Document.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hostsim {

// Only direct children of the group count, and children that carry a layer are sublayer groups, so
// art held only inside a sublayer leaves this false.
bool Layer::hasArt() const
{
  for (Art* c = group->first; c; c = c->next)
    if (!c->layer)
      return true;
  return false;
}

bool Layer::hasSelectedArt() const
{
  return group->anySelected();
}

// Half extents are in artwork units, and v is flipped because view y grows downward. With width
// 800, height 600, zoom 2 and centre (0,0), the result spans h −200…200 and v 150…−150.
Rect View::bounds() const
{
  double hw = width / 2.0 / zoom, hh = height / 2.0 / zoom;
  return {center.h - hw, center.v + hh, center.h + hw, center.v - hh};
}

// Example: centre (100,50), zoom 2, window 800×600, p = (110,40) gives x = 20 + 400 = 420 and y =
// −(−10)·2 + 300 = 320.
void View::toView(Pt p, int32_t& x, int32_t& y) const
{
  x = static_cast<int32_t>(std::lround((p.h - center.h) * zoom + width / 2.0));
  y = static_cast<int32_t>(std::lround(-(p.v - center.v) * zoom + height / 2.0));
}

// The exact inverse of toView before its rounding, so a round trip can drift by up to half a pixel
// divided by zoom.
Pt View::toArtwork(int32_t x, int32_t y) const
{
  return {(x - width / 2.0) / zoom + center.h, -((y - height / 2.0) / zoom) + center.v};
}

Document::Document(std::string name) : Object(kKind), name(std::move(name)) {}

Document::~Document()
{
  // Objects die before the document's own slot, newest first.
  while (!objects_.empty())
    objects_.pop_back();
}

// A bump allocator. When the text and its NUL do not fit, a fresh block of 32 KiB is taken, or of
// size + 1 if that is larger, and what was left of the old block is abandoned. Kept pointers stay
// valid because blocks are never moved or freed before the document dies.
const char* Document::keepText(const char* text, size_t size)
{
  constexpr size_t kBlock = 32 * 1024;
  if (size + 1 > textRoom_) {
    const size_t room = std::max(kBlock, size + 1);
    textBlocks_.emplace_back(new char[room]);
    textNext_ = textBlocks_.back().get();
    textRoom_ = room;
  }
  char* kept = textNext_;
  std::memcpy(kept, text, size);
  kept[size] = '\0';
  textNext_ += size + 1;
  textRoom_ -= size + 1;
  return kept;
}

// The path belongs to no tree yet, and the caller must place it.
Art* Document::newPath(std::vector<Segment> segments, bool closed)
{
  Art* a = newArt(Art::kPath);
  a->segments = std::move(segments);
  a->closed = closed;
  return a;
}

bool Document::place(Art* art, int32_t order, Art* target)
{
  switch (order) {
  case 1:
  case 2:
    // Above or below a sibling: the target needs a parent, and art may not be placed next to
    // itself.
    if (!target || !target->parent || target == art)
      return false;
    if (order == 1)
      art->insertBefore(target);
    else
      art->insertAfter(target);
    return true;
  case 3:
  case 4:
    if (!target || !target->isContainer() || target == art)
      return false;
    // Walking up from the target rejects putting art inside itself or inside any of its
    // descendants, which would make a cycle.
    for (Art* a = target; a; a = a->parent)
      if (a == art)
        return false;
    if (order == 3)
      target->insertFirst(art);
    else
      target->insertLast(art);
    return true;
  case 5:
  case 6: {
    // Orders 5 and 6 go to the top or bottom of the current layer, or of the topmost layer when
    // none is current.
    Layer* l = currentLayer ? currentLayer : (layers.empty() ? nullptr : layers.front());
    if (!l)
      return false;
    if (order == 5)
      l->group->insertFirst(art);
    else
      l->group->insertLast(art);
    return true;
  }
  default:
    return false;
  }
}

// Mutable so that callers can insert or erase in whichever list holds the layer: its parent's
// sublayers, or the top-level list.
std::vector<Layer*>& Document::siblingsOf(Layer* layer)
{
  return layer->parent ? layer->parent->sublayers : layers;
}

const std::vector<Layer*>& Document::siblingsOf(Layer* layer) const
{
  return layer->parent ? layer->parent->sublayers : layers;
}

// Keeps a sublayer's group art among its parent's group children in the order of the sublayers.
void Document::placeLayerGroup(Layer* layer)
{
  // Top-level layer groups have no parent group to be placed in.
  if (!layer->parent)
    return;
  auto& sibs = layer->parent->sublayers;
  auto it = std::find(sibs.begin(), sibs.end(), layer);
  // Art children run topmost first like the sublayers, so the group goes just above the next
  // sibling's group, or else just below the previous one's. The layer must already be in its
  // parent's sublayers.
  if (it + 1 != sibs.end())
    layer->group->insertBefore((*(it + 1))->group);
  else if (it != sibs.begin())
    layer->group->insertAfter((*(it - 1))->group);
  else
    layer->parent->group->insertFirst(layer->group);
}

Layer* Document::insertLayer(Layer* relative, int32_t order)
{
  Art* group = newArt(Art::kGroup);
  Layer* layer = make<Layer>(this, group);
  group->layer = layer;
  // The number counts every layer in the document, this one included.
  layer->title = "Layer " + std::to_string(allLayers().size() + 1);
  std::vector<Layer*>* sibs = &layers;
  size_t at = 0;
  // Example: layers [A,B,C], relative B, order 2 gives at = 1 + 1 = 2 and [A,B,new,C]. With no
  // relative, or any other order except 6, the new layer goes to the top.
  if (relative && (order == 1 || order == 2)) {
    sibs = &siblingsOf(relative);
    at = std::find(sibs->begin(), sibs->end(), relative) - sibs->begin() + (order == 2 ? 1 : 0);
    layer->parent = relative->parent;
  } else if (order == 6) {
    at = layers.size();
  }
  sibs->insert(sibs->begin() + at, layer);
  // Placing the group needs the parent to be set and the vector to be updated first.
  placeLayerGroup(layer);
  // The first layer ever made becomes current.
  if (!currentLayer)
    currentLayer = layer;
  return layer;
}

Layer* Document::addSublayer(Layer* parent, bool top)
{
  Art* group = newArt(Art::kGroup);
  Layer* layer = make<Layer>(this, group);
  group->layer = layer;
  layer->parent = parent;
  layer->title = "Layer " + std::to_string(allLayers().size() + 1);
  if (top)
    parent->sublayers.insert(parent->sublayers.begin(), layer);
  else
    parent->sublayers.push_back(layer);
  placeLayerGroup(layer);
  return layer;
}

bool Document::deleteLayer(Layer* layer)
{
  auto& sibs = siblingsOf(layer);
  auto it = std::find(sibs.begin(), sibs.end(), layer);
  if (it == sibs.end())
    return false;
  sibs.erase(it);
  // A copy is iterated because each recursive call erases the sublayer from this layer's list.
  for (Layer* sub : std::vector<Layer*>(layer->sublayers))
    deleteLayer(sub);
  disposeArt(layer->group);
  layer->kill();
  // The current layer may be a sublayer killed by the recursion, so dead() is checked too. The
  // fallback is the first layer in pre-order, or null.
  if (currentLayer == layer || (currentLayer && currentLayer->dead())) {
    auto all = allLayers();
    currentLayer = all.empty() ? nullptr : all.front();
  }
  return true;
}

bool Document::dissolveLayer(Layer* layer)
{
  // Only leaf sublayers dissolve. Clearing the group's layer turns it into ordinary art, so
  // hasArt, duplicate and selectAll then treat it as art.
  if (!layer->parent || !layer->sublayers.empty())
    return false;
  auto& sibs = layer->parent->sublayers;
  sibs.erase(std::find(sibs.begin(), sibs.end(), layer));
  layer->group->layer = nullptr;
  if (currentLayer == layer)
    currentLayer = layer->parent;
  layer->kill();
  return true;
}

void Document::disposeArt(Art* art)
{
  // Only the isolated art itself is matched, not its descendants.
  if (isolated == art)
    isolated = nullptr;
  art->unlink();
  struct Kill
  {
    static void all(Art* a)
    {
      for (Art* c = a->first; c; c = c->next)
        all(c);
      a->kill();
      // A dead art is never read again: what it drew goes back to the heap for the paths made after it
      // (a join disposes most of a drawing's paths and lengthens the others).
      std::vector<Segment>().swap(a->segments);
    }
  };
  // Children are killed before their parent, and every object stays allocated.
  Kill::all(art);
}

// The copy is not placed in any tree. Sublayer groups are skipped, so duplicating a layer's group
// copies only its own art.
Art* Document::duplicate(Art* art)
{
  Art* copy = newArt(art->type);
  copy->attrs = art->attrs;
  copy->segments = art->segments;
  copy->readPathData = art->readPathData;
  copy->readDigest = art->readDigest;
  copy->closed = art->closed;
  copy->closedInProgram = art->closedInProgram;
  copy->guide = art->guide;
  copy->filled = art->filled;
  copy->stroked = art->stroked;
  copy->fillPaint = art->fillPaint;
  copy->strokePaint = art->strokePaint;
  copy->strokeWidth = art->strokeWidth;
  copy->lineCap = art->lineCap;
  copy->evenOdd = art->evenOdd;
  copy->clipGroup = art->clipGroup;
  copy->styled = art->styled;
  copy->svgAttrs = art->svgAttrs;
  if (art->hasExtras()) {
    // The copy has a dictionary, a unique id and a result of its own, made when asked for.
    Art::Extras& extras = copy->editMore();
    extras = art->more();
    extras.dictionary = nullptr;
    extras.uid = nullptr;
    extras.result = nullptr;
  }
  for (Art* c = art->first; c; c = c->next)
    if (!c->layer)
      copy->insertLast(duplicate(c));
  return copy;
}

void Document::deselectAll()
{
  for (Layer* l : layers)
    l->group->clearSelection();
}

void Document::selectAll()
{
  forEachArt([](Art* a) {
    // Layer groups are skipped, so they never carry selection flags.
    if (!a->layer)
      a->attrs |= Art::kSelected | Art::kFullySelected;
  });
}

// Example: [A with A1, A2; B] gives A, A1, A2, B.
std::vector<Layer*> Document::allLayers() const
{
  std::vector<Layer*> out;
  struct Walk
  {
    static void add(Layer* l, std::vector<Layer*>& out)
    {
      out.push_back(l);
      for (Layer* s : l->sublayers)
        add(s, out);
    }
  };
  for (Layer* l : layers)
    Walk::add(l, out);
  return out;
}

// Returns the sibling just below, or null at the bottom or when the layer is not found.
Layer* Document::nextLayer(Layer* layer) const
{
  const auto& sibs = siblingsOf(layer);
  auto it = std::find(sibs.begin(), sibs.end(), layer);
  return it == sibs.end() || it + 1 == sibs.end() ? nullptr : *(it + 1);
}

Layer* Document::prevLayer(Layer* layer) const
{
  const auto& sibs = siblingsOf(layer);
  auto it = std::find(sibs.begin(), sibs.end(), layer);
  return it == sibs.end() || it == sibs.begin() ? nullptr : *(it - 1);
}

Layer* Document::nextInPreOrder(Layer* layer) const
{
  // Each call rebuilds the whole pre-order list.
  auto all = allLayers();
  auto it = std::find(all.begin(), all.end(), layer);
  return it == all.end() || it + 1 == all.end() ? nullptr : *(it + 1);
}

void Document::close()
{
  // Nothing is freed, so holdsLive is false afterwards while handles can still be checked.
  for (auto& o : objects_)
    o->kill();
  kill();
}

Art* Document::findById(const std::string& id) const
{
  Art* found = nullptr;
  // The walk goes on after a match, but the first art in pre-order wins. Disposed art is unlinked
  // and so is never reached.
  forEachArt([&](Art* a) {
    if (!found && a->svgId == id)
      found = a;
  });
  return found;
}

} // namespace hostsim
