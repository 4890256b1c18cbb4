/*
 * Hands out art memory from slabs and edits and walks the art tree. With HOSTSIM_ART_SLABS
 * defined, every allocation of exactly an Art's size comes from a process-wide pool of fixed rooms
 * under a mutex. The tree keeps each parent's children as a doubly linked list, with first and
 * last on the parent, and each insertion unlinks the art first so it is never in two lists.
 * Bounds, transform, area and length recurse over the children.
 */
#include "document/Art.h"

#include "document/Document.h"

#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

namespace hostsim {

#ifdef HOSTSIM_ART_SLABS
namespace {

// Free rooms are chained through their first bytes; slabs are kept for the life of the process.
class ArtPool
{
public:
  void* take()
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty free list gets 256 new rooms; counting down leaves free_ on slab[0], so rooms go
    // out in address order.
    if (!free_) {
      constexpr size_t kPerSlab = 256;
      slabs_.emplace_back(new Room[kPerSlab]);
      Room* slab = slabs_.back().get();
      for (size_t i = kPerSlab; i-- > 0;) {
        slab[i].next = free_;
        free_ = &slab[i];
      }
    }
    Room* r = free_;
    free_ = r->next;
    return r;
  }
  void give(void* p)
  {
    std::lock_guard<std::mutex> lock(mutex_);
    Room* r = static_cast<Room*>(p);
    r->next = free_;
    free_ = r;
  }

private:
  // A free room keeps its link in the art's own bytes, so the pool needs no memory beside the
  // slabs.
  union Room {
    Room* next;
    alignas(Art) unsigned char bytes[sizeof(Art)];
  };
  std::mutex mutex_;
  Room* free_ = nullptr;
  std::vector<std::unique_ptr<Room[]>> slabs_;
};

ArtPool& pool()
{
  // Never destroyed: documents, and their arts, may die after other statics at exit.
  static ArtPool* p = new ArtPool;
  return *p;
}

} // namespace

void* Art::operator new(size_t size)
{
  // Only an allocation of exactly an Art's size uses the pool; delete checks the same size, so
  // each block goes back to where it came from.
  if (size != sizeof(Art))
    return ::operator new(size);
  return pool().take();
}

void Art::operator delete(void* p, size_t size) noexcept
{
  if (!p)
    return;
  if (size != sizeof(Art))
    ::operator delete(p);
  else
    pool().give(p);
}
#endif

const Art::Extras Art::kNoExtras;

void Art::unlink()
{
  // The parent's first and last are fixed while prev and next still hold the neighbours; an art
  // already alone is left as it was.
  if (parent) {
    if (parent->first == this)
      parent->first = next;
    if (parent->last == this)
      parent->last = prev;
  }
  if (prev)
    prev->next = next;
  if (next)
    next->prev = prev;
  parent = prev = next = nullptr;
}

void Art::insertFirst(Art* child)
{
  // Unlinking first lets a child move within its own parent, for example from last to first.
  child->unlink();
  child->parent = this;
  child->next = first;
  if (first)
    first->prev = child;
  else
    last = child;
  first = child;
}

void Art::insertLast(Art* child)
{
  child->unlink();
  child->parent = this;
  child->prev = last;
  if (last)
    last->next = child;
  else
    first = child;
  last = child;
}

void Art::insertBefore(Art* sibling)
{
  // Without this, unlink would clear the very links of the sibling that are read next.
  if (sibling == this)
    return;
  unlink();
  parent = sibling->parent;
  next = sibling;
  prev = sibling->prev;
  // The parent's last needs no change here, since the sibling stays after this art; a sibling with
  // no parent only joins the two arts.
  if (prev)
    prev->next = this;
  else if (parent)
    parent->first = this;
  sibling->prev = this;
}

void Art::insertAfter(Art* sibling)
{
  if (sibling == this)
    return;
  unlink();
  parent = sibling->parent;
  prev = sibling;
  next = sibling->next;
  if (next)
    next->prev = this;
  else if (parent)
    parent->last = this;
  sibling->next = this;
}

size_t Art::childCount() const
{
  size_t n = 0;
  for (Art* c = first; c; c = c->next)
    ++n;
  return n;
}

Layer* Art::owningLayer() const
{
  for (const Art* a = this; a; a = a->parent)
    if (a->layer)
      return a->layer;
  return nullptr;
}

bool Art::anySelected() const
{
  // A layer's group art's own selection is not counted, only the arts below it.
  if (!layer && (attrs & kSelected))
    return true;
  for (Art* c = first; c; c = c->next)
    if (c->anySelected())
      return true;
  return false;
}

void Art::clearSelection()
{
  attrs &= ~(kSelected | kFullySelected);
  for (Art* c = first; c; c = c->next)
    c->clearSelection();
}

bool Art::bounds(Rect& r, const Matrix* m) const
{
  bool valid = false;
  // valid stays false, and r empty, when no art below has any segments; pathBounds widens r and
  // sets valid.
  r = {};
  struct Walk
  {
    static void add(const Art* a, const Matrix* m, Rect& r, bool& valid)
    {
      // A path's outline, or the frame of a leaf object (text frame, placed or raster art) kept as segments.
      if (a->type == kPath || (!a->first && !a->segments.empty())) {
        if (!m) {
          Geometry::pathBounds(a->segments, a->closed, r, valid);
          return;
        }
        // The matrix is applied to a copy, so the art's own segments stay as they are.
        std::vector<Segment> t = a->segments;
        for (Segment& s : t) {
          s.p = m->apply(s.p);
          s.in = m->apply(s.in);
          s.out = m->apply(s.out);
        }
        Geometry::pathBounds(t, a->closed, r, valid);
        return;
      }
      // A symbol instance's result art is measured, along with any children.
      if (a->type == kSymbolInstance && a->more().result)
        add(a->more().result, m, r, valid);
      for (Art* c = a->first; c; c = c->next)
        add(c, m, r, valid);
    }
  };
  Walk::add(this, m, r, valid);
  return valid;
}

void Art::transform(const Matrix& m)
{
  // Changes the segments in place, both the art's own and every descendant's.
  for (Segment& s : segments) {
    s.p = m.apply(s.p);
    s.in = m.apply(s.in);
    s.out = m.apply(s.out);
  }
  for (Art* c = first; c; c = c->next)
    c->transform(m);
}

double Art::area() const
{
  if (type == kPath)
    return Geometry::pathArea(segments);
  double sum = 0;
  for (Art* c = first; c; c = c->next)
    sum += c->area();
  return sum;
}

double Art::length(double flatness) const
{
  if (type == kPath)
    return Geometry::pathLength(segments, closed, flatness);
  double sum = 0;
  for (Art* c = first; c; c = c->next)
    sum += c->length(flatness);
  return sum;
}

} // namespace hostsim
