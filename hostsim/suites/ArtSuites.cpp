// Art, path and the art-related suites of the simulated host.
#include "document/Containers.h"
#include "document/Paint.h"
#include "document/Workspace.h"
#include "suites/DocumentSuites.h"
#include "text/Text.h"

#include <cstdlib>
#include <cstring>

namespace hostsim {

// Failure injection for tests: the next read of path segments fails.
bool failNextSegmentRead = false;

namespace hostsimArtSuites_detail {

// The largest value an int16_t holds: setPathSegments refuses a write whose end, first plus count,
// would pass it, so the segment count getSegmentCount returns as int16_t stays exact. For example,
// first 32000 and count 1000 end at 33000 and are refused.
constexpr int32_t kMaxSegments = 32767;

// The art the handle names, or null where lookup finds none. Most calls below answer kErrParam on
// null; the getters of blend, opacity and knockout answer a default instead.
Art* art(ArtHandle h)
{
  return lookup<Art>(h);
}
// As art, but null too for art of any other type than kPath, so the path suite refuses compound
// paths and groups.
Art* pathArt(ArtHandle h)
{
  Art* a = lookup<Art>(h);
  return a && a->type == Art::kPath ? a : nullptr;
}
// A null art gives a null handle: a missing parent, child or sibling comes out as a null handle,
// not an error.
ArtHandle handleOf(const Art* a)
{
  return a ? static_cast<ArtHandle>(a->handle()) : nullptr;
}
Matrix toMatrix(const RealMatrix& m)
{
  return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

// Refuses art that has a layer, the group a layer owns, as well as unknown handles.
HostErr disposeArt(ArtHandle h)
{
  Art* a = art(h);
  if (!a || a->layer)
    return kErrParam;
  a->doc->disposeArt(a);
  return 0;
}

// The target is optional. A target given must be known and in the same document, and a placement
// place refuses is kErrParam too.
HostErr reorderArt(ArtHandle h, int32_t order, ArtHandle target)
{
  Art* a = art(h);
  Art* t = target ? art(target) : nullptr;
  if (!a || a->layer || (target && !t) || (t && t->doc != a->doc))
    return kErrParam;
  return a->doc->place(a, order, t) ? 0 : kErrParam;
}

// The copy is made before it is placed. When place refuses it, the copy is disposed of again and
// out is left as it was.
HostErr duplicateArt(ArtHandle h, int32_t order, ArtHandle target, ArtHandle* out)
{
  Art* a = art(h);
  Art* t = target ? art(target) : nullptr;
  if (!a || a->layer || !out || (target && !t))
    return kErrParam;
  Art* copy = a->doc->duplicate(a);
  if (!a->doc->place(copy, order, t)) {
    a->doc->disposeArt(copy);
    return kErrParam;
  }
  *out = handleOf(copy);
  return 0;
}

// The first art of a layer is its group itself, not a child of that group.
HostErr getFirstArtOfLayer(LayerHandle h, ArtHandle* out)
{
  return answer(lookup<Layer>(h), out, [&](Layer& l) { return handleOf(l.group); });
}

// kErrNotFound, not kErrParam, where the art is known but owningLayer finds no layer for it.
HostErr getLayerOfArt(ArtHandle h, LayerHandle* out)
{
  Art* a = art(h);
  if (!a || !out)
    return kErrParam;
  Layer* l = a->owningLayer();
  if (!l)
    return kErrNotFound;
  *out = static_cast<LayerHandle>(l->handle());
  return 0;
}

HostErr getArtType(ArtHandle h, int16_t* out)
{
  return answer(art(h), out, [&](Art& a) { return a.type; });
}

// Only bits in mask are reported, the rest read zero. For example, attrs 1010 with mask 0011 gives
// 0010.
HostErr getArtUserAttributes(ArtHandle h, int32_t mask, int32_t* out)
{
  Art* a = art(h);
  if (!a || !out)
    return kErrParam;
  *out = a->attrs & mask;
  return 0;
}

// Bits outside mask keep their value. For example, attrs 1010, mask 0011 and values 0101 give 1000
// | 0001 = 1001.
HostErr setArtUserAttributes(ArtHandle h, int32_t mask, int32_t values)
{
  Art* a = art(h);
  if (!a)
    return kErrParam;
  a->attrs = (a->attrs & ~mask) | (values & mask);
  return 0;
}

// pick reads one link of the art. A null link is answered with success and a null handle, which is
// how callers find the end of a chain.
HostErr relative(ArtHandle h, ArtHandle* out, Art* (*pick)(Art*))
{
  Art* a = art(h);
  if (!a || !out)
    return kErrParam;
  *out = handleOf(pick(a));
  return 0;
}

HostErr getArtParent(ArtHandle h, ArtHandle* out)
{
  return relative(h, out, [](Art* a) { return a->parent; });
}
HostErr getArtFirstChild(ArtHandle h, ArtHandle* out)
{
  return relative(h, out, [](Art* a) { return a->first; });
}
HostErr getArtNextSibling(ArtHandle h, ArtHandle* out)
{
  return relative(h, out, [](Art* a) { return a->next; });
}
HostErr getArtPriorSibling(ArtHandle h, ArtHandle* out)
{
  return relative(h, out, [](Art* a) { return a->prev; });
}
HostErr getArtLastChild(ArtHandle h, ArtHandle* out)
{
  return relative(h, out, [](Art* a) { return a->last; });
}

// Only checks the handle: getArtBounds works the bounds out each time it is asked.
HostErr updateArtBounds(ArtHandle h)
{
  return art(h) ? 0 : kErrParam;
}

HostErr getArtCenterPointVisible(ArtHandle h, bool8* out)
{
  return answer(art(h), out, [&](Art& a) { return a.centerVisible; });
}

HostErr setArtCenterPointVisible(ArtHandle h, bool8 visible)
{
  Art* a = art(h);
  if (!a)
    return kErrParam;
  a->centerVisible = visible != 0;
  return 0;
}

// The third argument is not read. Without a matrix the art's own bounds are given, else its bounds
// under the matrix.
HostErr getArtBounds(ArtHandle h, const RealMatrix* matrix, int32_t, RealRect* out)
{
  Art* a = art(h);
  if (!a || !out)
    return kErrParam;
  Matrix m;
  if (matrix)
    m = toMatrix(*matrix);
  Rect r;
  a->bounds(r, matrix ? &m : nullptr);
  *out = {r.left, r.top, r.right, r.bottom};
  return 0;
}

// Reports that nothing was updated, for any known art.
HostErr updateArtLink(ArtHandle h, bool8, bool8* outUpdated)
{
  if (!art(h))
    return kErrParam;
  if (outUpdated)
    *outUpdated = 0;
  return 0;
}

bool8 isArtValid(ArtHandle h, bool8)
{
  return art(h) != nullptr;
}

// Only paths and compound paths can answer true: another type's filled flag is not looked at.
bool8 artHasFill(ArtHandle h)
{
  Art* a = art(h);
  return a && (a->type == Art::kPath || a->type == Art::kCompoundPath) && a->filled;
}

// As artHasFill, for the stroked flag.
bool8 artHasStroke(ArtHandle h)
{
  Art* a = art(h);
  return a && (a->type == Art::kPath || a->type == Art::kCompoundPath) && a->stroked;
}

// Only tells a known handle from an unknown one.
HostErr artQuery29(ArtHandle h)
{
  return art(h) ? 0 : kErrParam;
}

// The dictionary is made on the first ask and the art keeps that first reference. Each call
// retains it once more, so every handle given out counts as a reference besides the art's own.
HostErr getArtDictionary(ArtHandle h, DictHandle* out)
{
  Art* a = art(h);
  if (!a || !out)
    return kErrParam;
  Art::Extras& extras = a->editMore();
  if (!extras.dictionary)
    extras.dictionary = a->doc->make<Dictionary>(a->doc); // the art holds this first reference
  extras.dictionary->retain();
  *out = static_cast<DictHandle>(extras.dictionary->handle());
  return 0;
}

HostErr isArtLayerGroup(ArtHandle h, bool8* out)
{
  return answer(art(h), out, [&](Art& a) { return a.layer != nullptr; });
}

bool8 isArtStyled(ArtHandle h)
{
  Art* a = art(h);
  return a && a->styled;
}

// Only tells a known handle from an unknown one.
HostErr artCall74(ArtHandle h)
{
  return art(h) ? 0 : kErrParam;
}

// ---- Paths ----

HostErr getSegmentCount(ArtHandle h, int16_t* out)
{
  // The size fits int16_t because setSegmentCount takes an int16_t and setPathSegments stops at
  // kMaxSegments.
  return answer(pathArt(h), out, [&](Art& a) { return static_cast<int16_t>(a.segments.size()); });
}

// Room for need segments. A path grows a join at a time: a quarter more room keeps a long chain from
// being copied at every join, and leaves the many short joined paths of a drawing without room they
// never use (doubling left a fifth of a large drawing's segment memory unused).
void makeRoom(std::vector<Segment>& segs, size_t need)
{
  // For example, capacity 100 and need 101 reserve max(101, 125) = 125. Capacity 0 and need 3
  // reserve just 3.
  const size_t room = segs.capacity();
  if (need > room)
    segs.reserve(std::max(need, room + room / 4));
}

// Growth goes through makeRoom first, so resize finds the room already reserved. New segments are
// zeroed and not corners, and a smaller count drops the tail.
HostErr setSegmentCount(ArtHandle h, int16_t count)
{
  Art* a = pathArt(h);
  if (!a || count < 0)
    return kErrParam;
  makeRoom(a->segments, static_cast<size_t>(count));
  a->segments.resize(static_cast<size_t>(count), Segment{{}, {}, {}, false});
  return 0;
}

// A true corner becomes a nonzero record field. fromRecord takes any nonzero value back as true.
void toRecord(const Segment& s, PathSegment& r)
{
  r.anchor = {s.p.h, s.p.v};
  r.in = {s.in.h, s.in.v};
  r.out = {s.out.h, s.out.v};
  r.corner = s.corner;
}

Segment fromRecord(const PathSegment& r)
{
  return {{r.anchor.h, r.anchor.v}, {r.in.h, r.in.v}, {r.out.h, r.out.v}, r.corner != 0};
}

// The test flag is checked and cleared before anything else, so exactly the next call fails, even
// one with bad arguments. The end is summed in size_t, out of reach of int16 overflow. With 10
// segments, first 8 and count 2 pass, while count 3 is refused.
HostErr getPathSegments(ArtHandle h, int16_t first, int16_t count, PathSegment* out)
{
  if (failNextSegmentRead) {
    failNextSegmentRead = false;
    return kErrParam;
  }
  Art* a = pathArt(h);
  if (!a || first < 0 || count < 0 || (count > 0 && !out))
    return kErrParam;
  if (static_cast<size_t>(first) + static_cast<size_t>(count) > a->segments.size())
    return kErrParam;
  for (int16_t i = 0; i < count; ++i)
    toRecord(a->segments[first + i], out[i]);
  return 0;
}

// A write may run past the end and grow the path, but may not start after it: first equal to the
// size appends. With 10 segments, first 10 and count 5 grow the path to 15, while first 11 is
// refused.
HostErr setPathSegments(ArtHandle h, int16_t first, int16_t count, const PathSegment* in)
{
  Art* a = pathArt(h);
  if (!a || first < 0 || count < 0 || (count > 0 && !in))
    return kErrParam;
  size_t n = a->segments.size();
  if (static_cast<size_t>(first) > n || static_cast<int32_t>(first) + count > kMaxSegments)
    return kErrParam;
  if (static_cast<size_t>(first) + count > n) {
    makeRoom(a->segments, static_cast<size_t>(first) + count);
    a->segments.resize(static_cast<size_t>(first) + count);
  }
  for (int16_t i = 0; i < count; ++i)
    a->segments[first + i] = fromRecord(in[i]);
  return 0;
}

// count is cut to the segments from first on. With 10 segments, first 8 and count 5 delete 2, and
// first 10 deletes none.
HostErr deletePathSegments(ArtHandle h, int16_t first, int16_t count)
{
  Art* a = pathArt(h);
  if (!a || first < 0 || count < 0)
    return kErrParam;
  size_t n = a->segments.size();
  if (static_cast<size_t>(first) > n)
    return kErrParam;
  size_t take = std::min(static_cast<size_t>(count), n - first);
  a->segments.erase(a->segments.begin() + first, a->segments.begin() + first + take);
  return 0;
}

HostErr getPathClosed(ArtHandle h, bool8* out)
{
  return answer(pathArt(h), out, [&](Art& a) { return a.closed; });
}

// closedInProgram is set when an open path is closed and is never cleared here, so it stays set
// after the path is opened again.
HostErr setPathClosed(ArtHandle h, bool8 closed)
{
  Art* a = pathArt(h);
  if (!a)
    return kErrParam;
  if (closed && !a->closed)
    a->closedInProgram = true;
  a->closed = closed != 0;
  return 0;
}

HostErr getPathIsGuide(ArtHandle h, bool8* out)
{
  return answer(pathArt(h), out, [&](Art& a) { return a.guide; });
}

HostErr reversePath(ArtHandle h)
{
  Art* a = pathArt(h);
  if (!a)
    return kErrParam;
  Geometry::reverse(a->segments);
  return 0;
}

HostErr getPathArea(ArtHandle h, double* out)
{
  return answer(pathArt(h), out, [&](Art& a) { return a.area(); });
}

HostErr getPathLength(ArtHandle h, double* out, double flatness)
{
  Art* a = pathArt(h);
  if (!a || !out)
    return kErrParam;
  *out = a->length(flatness);
  return 0;
}

// Compound paths are taken too, unlike in the path suite. A paint's record is written only while
// that paint is used, leaving the caller's color as it was otherwise. Width and evenOdd are always
// written.
HostErr getPathStyle(ArtHandle h, PathStyleRecord* style)
{
  Art* a = art(h);
  if (!a || !style || (a->type != Art::kPath && a->type != Art::kCompoundPath))
    return kErrParam;
  style->fillUsed = a->filled;
  if (a->filled)
    style->fill.color = a->fillPaint->record();
  style->strokeUsed = a->stroked;
  if (a->stroked)
    style->stroke.color = a->strokePaint->record();
  style->stroke.width = a->strokeWidth;
  style->evenOdd = a->evenOdd;
  return 0;
}

// ---- Blending, groups, plug-in groups ----

int32_t getBlendMode(ArtHandle h)
{
  // An unknown handle gives mode 0, not an error.
  Art* a = art(h);
  return a ? a->more().blendMode : 0;
}
// Modes 0 to 15 are taken; any other is kErrParam.
HostErr setBlendMode(ArtHandle h, int32_t mode)
{
  Art* a = art(h);
  if (!a || mode < 0 || mode > 15)
    return kErrParam;
  a->setMore(&Art::Extras::blendMode, mode);
  return 0;
}
double getOpacity(ArtHandle h)
{
  Art* a = art(h);
  return a ? a->more().opacity : 1.0;
}
HostErr setOpacity(ArtHandle h, double opacity)
{
  // Written as a negation so that a NaN opacity, for which both comparisons are false, is refused
  // too.
  Art* a = art(h);
  if (!a || !(opacity >= 0 && opacity <= 1))
    return kErrParam;
  a->setMore(&Art::Extras::opacity, opacity);
  return 0;
}
int32_t getKnockout(ArtHandle h)
{
  Art* a = art(h);
  return a ? a->more().knockout : 0;
}
// Knockout 2 leaves the choice to the parent. The walk stops at the first art, itself included,
// whose value is 0 or 1, and all 2 up to the root gives 0. For example, a child with 2 under a
// parent with 1 answers 1.
int32_t getInheritedKnockout(ArtHandle h)
{
  for (Art* a = art(h); a; a = a->parent)
    if (a->more().knockout != 2)
      return a->more().knockout;
  return 0;
}
HostErr setKnockout(ArtHandle h, int32_t knockout)
{
  Art* a = art(h);
  if (!a || knockout < 0 || knockout > 2)
    return kErrParam;
  a->setMore(&Art::Extras::knockout, knockout);
  return 0;
}

HostErr getGroupClipped(ArtHandle h, bool8* out)
{
  Art* a = art(h);
  if (!a || !out || a->type != Art::kGroup)
    return kErrParam;
  *out = a->clipGroup;
  return 0;
}
HostErr setGroupClipped(ArtHandle h, bool8 clipped)
{
  Art* a = art(h);
  if (!a || a->type != Art::kGroup)
    return kErrParam;
  a->clipGroup = clipped != 0;
  return 0;
}

// A result is handed out only while it is live(). Else out is set null and the answer is
// kErrNotFound.
HostErr getPluginGroupResultArt(ArtHandle h, ArtHandle* out)
{
  Art* a = art(h);
  if (!a || !out || a->type != Art::kPluginGroup)
    return kErrParam;
  Art* result = a->more().result;
  *out = handleOf(result && result->live() ? result : nullptr);
  return *out ? 0 : kErrNotFound;
}

// ---- Expand, transform, matching art, isolation ----

// Replaces the art by a group: the glyphs of a text frame as one triangle in the box of each visible
// character (the text engine's layout), anything else as a copy. The unique id moves to the group.
HostErr expandArt(ArtHandle h, int32_t, int32_t)
{
  // The group takes the art's place beside it, so art without a parent, and a layer's group, are
  // refused.
  Art* a = art(h);
  if (!a || a->layer || !a->parent)
    return kErrParam;
  Document* doc = a->doc;
  Art* group = doc->newArt(Art::kGroup);
  group->svgId = a->svgId;
  if (a->type == Art::kTextFrame) {
    for (const Rect& r : TextEngine::glyphBoxes(*a)) {
      std::vector<Segment> box;
      // Each box becomes a closed path of three corner points: bottom left, bottom right, top
      // right, with handles on the anchors.
      for (Pt p : {Pt{r.left, r.bottom}, Pt{r.right, r.bottom}, Pt{r.right, r.top}})
        box.push_back({p, p, p, true});
      // Glyphs are painted in text order: the last character is the topmost, the first child.
      group->insertFirst(doc->newPath(std::move(box), true));
    }
  } else {
    group->insertLast(doc->duplicate(a));
  }
  // The group goes in before the art, taking its place in the stacking order while the art still
  // stands there.
  group->insertBefore(a);
  // The uid is linked both ways to the group and the art's own link is cleared, so after the art
  // is disposed of the uid is reached only through the group.
  if (UID* uid = a->more().uid) {
    group->editMore().uid = uid;
    uid->art = group;
    a->setMore(&Art::Extras::uid, nullptr);
  }
  doc->disposeArt(a);
  return 0;
}

HostErr transformArt(ArtHandle h, const RealMatrix* matrix, double lineScale, int32_t flags)
{
  Art* a = art(h);
  if (!a || !matrix)
    return kErrParam;
  a->transform(toMatrix(*matrix));
  // Flag 16 scales the stroke width of the art and of every art below it by lineScale. Width 2
  // with lineScale 0.5 becomes 1. Other flags are not read.
  if (flags & 16) {
    struct Stroke
    {
      static void scale(Art* x, double f)
      {
        x->strokeWidth *= f;
        for (Art* c = x->first; c; c = c->next)
          scale(c, f);
      }
    };
    Stroke::scale(a, lineScale);
  }
  return 0;
}

HostErr getMatchingArtBelow(ArtHandle h, const MatchSpec* specs, int16_t specCount, ArtHandle** outArray,
                            int32_t* outCount)
{
  // Only art below h is tested, depth first, never h itself. A layer's group is not matched, but
  // the art inside it is still walked.
  Art* a = art(h);
  if (!a || !outArray || !outCount || specCount < 0 || (specCount > 0 && !specs))
    return kErrParam;
  std::vector<ArtHandle> found;
  struct Walk
  {
    static void visit(Art* x, const MatchSpec* specs, int16_t n, std::vector<ArtHandle>& found)
    {
      for (Art* c = x->first; c; c = c->next) {
        // A child matches when any spec matches: type -1 takes any type, and the attributes under
        // whichAttributes must equal attributes. The first matching spec adds it, so each art is
        // listed once.
        if (!c->layer)
          for (int16_t i = 0; i < n; ++i)
            if ((specs[i].type == -1 || specs[i].type == c->type) &&
                (c->attrs & specs[i].whichAttributes) == specs[i].attributes) {
              found.push_back(handleOf(c));
              break;
            }
        visit(c, specs, n, found);
      }
    }
  };
  Walk::visit(a, specs, specCount, found);
  // One slot more than found, so that even no matches ask malloc for a nonzero size. The caller
  // frees the block through freeMemoryBlock.
  auto* block = static_cast<ArtHandle*>(std::malloc(sizeof(ArtHandle) * (found.size() + 1)));
  if (!block)
    return kErrParam;
  std::copy(found.begin(), found.end(), block);
  *outArray = block;
  *outCount = static_cast<int32_t>(found.size());
  return 0;
}

HostErr freeMemoryBlock(void* block)
{
  std::free(block);
  return 0;
}

// One isolated art per document: setting replaces any other. Clearing has an effect only when this
// art is the isolated one.
HostErr setArtIsolated(ArtHandle h, bool8 isolated)
{
  Art* a = art(h);
  if (!a)
    return kErrParam;
  if (isolated)
    a->doc->isolated = a;
  else if (a->doc->isolated == a)
    a->doc->isolated = nullptr;
  return 0;
}

// Asks the workspace's current document, not a given art's, and the second argument is not read.
HostErr getIsolatedArt(ArtHandle* out, void*)
{
  Document* doc = Workspace::instance().current();
  if (!out || !doc)
    return kErrParam;
  *out = handleOf(doc->isolated);
  return doc->isolated ? 0 : kErrNotFound;
}

int32_t isInIsolationMode()
{
  Document* doc = Workspace::instance().current();
  return doc && doc->isolated ? 1 : 0;
}

// True for the isolated art itself and for any art below it.
bool8 isArtInIsolatedArt(ArtHandle h)
{
  Art* a = art(h);
  if (!a || !a->doc->isolated)
    return 0;
  for (Art* x = a; x; x = x->parent)
    if (x == a->doc->isolated)
      return 1;
  return 0;
}

bool8 isArtTheIsolatedArt(ArtHandle h)
{
  Art* a = art(h);
  return a && a->doc->isolated == a;
}

} // namespace hostsimArtSuites_detail

// The table is built once, on the first call, and entries left unset stay null from the value
// initialization.
const ArtSuite& DocumentSuites::art()
{
  using namespace hostsimArtSuites_detail;
  static const ArtSuite table = [] {
    ArtSuite s{};
    s.disposeArt = &disposeArt;
    s.reorderArt = &reorderArt;
    s.duplicateArt = &duplicateArt;
    s.getFirstArtOfLayer = &getFirstArtOfLayer;
    s.getLayerOfArt = &getLayerOfArt;
    s.getArtType = &getArtType;
    s.getArtUserAttributes = &getArtUserAttributes;
    s.setArtUserAttributes = &setArtUserAttributes;
    s.getArtParent = &getArtParent;
    s.getArtFirstChild = &getArtFirstChild;
    s.getArtNextSibling = &getArtNextSibling;
    s.getArtPriorSibling = &getArtPriorSibling;
    s.updateArtBounds = &updateArtBounds;
    s.getArtCenterPointVisible = &getArtCenterPointVisible;
    s.setArtCenterPointVisible = &setArtCenterPointVisible;
    s.getArtBounds = &getArtBounds;
    s.updateArtLink = &updateArtLink;
    s.isArtValid = &isArtValid;
    s.artHasFill = &artHasFill;
    s.artHasStroke = &artHasStroke;
    s.artQuery29 = &artQuery29;
    s.getArtDictionary = &getArtDictionary;
    s.isArtLayerGroup = &isArtLayerGroup;
    s.isArtStyled = &isArtStyled;
    s.getArtLastChild = &getArtLastChild;
    s.artCall74 = &artCall74;
    return s;
  }();
  return table;
}

const PathSuite& DocumentSuites::path()
{
  using namespace hostsimArtSuites_detail;
  static const PathSuite table = [] {
    PathSuite s{};
    s.getSegmentCount = &getSegmentCount;
    s.setSegmentCount = &setSegmentCount;
    s.getPathSegments = &getPathSegments;
    s.setPathSegments = &setPathSegments;
    s.deletePathSegments = &deletePathSegments;
    s.getPathClosed = &getPathClosed;
    s.setPathClosed = &setPathClosed;
    s.getPathIsGuide = &getPathIsGuide;
    s.reversePath = &reversePath;
    s.getPathArea = &getPathArea;
    s.getPathLength = &getPathLength;
    return s;
  }();
  return table;
}

const PathStyleSuite& DocumentSuites::pathStyle()
{
  static const PathStyleSuite table = [] {
    PathStyleSuite s{};
    s.getPathStyle = &hostsimArtSuites_detail::getPathStyle;
    return s;
  }();
  return table;
}

const BlendStyleSuite& DocumentSuites::blendStyle()
{
  using namespace hostsimArtSuites_detail;
  static const BlendStyleSuite table = [] {
    BlendStyleSuite s{};
    s.getBlendMode = &getBlendMode;
    s.setBlendMode = &setBlendMode;
    s.getOpacity = &getOpacity;
    s.setOpacity = &setOpacity;
    s.getKnockout = &getKnockout;
    s.getInheritedKnockout = &getInheritedKnockout;
    s.setKnockout = &setKnockout;
    return s;
  }();
  return table;
}

const GroupSuite& DocumentSuites::group()
{
  static const GroupSuite table = [] {
    GroupSuite s{};
    s.getGroupClipped = &hostsimArtSuites_detail::getGroupClipped;
    s.setGroupClipped = &hostsimArtSuites_detail::setGroupClipped;
    return s;
  }();
  return table;
}

const PluginGroupSuite& DocumentSuites::pluginGroup()
{
  static const PluginGroupSuite table = [] {
    PluginGroupSuite s{};
    s.getPluginGroupResultArt = &hostsimArtSuites_detail::getPluginGroupResultArt;
    return s;
  }();
  return table;
}

const ExpandSuite& DocumentSuites::expand()
{
  static const ExpandSuite table = [] {
    ExpandSuite s{};
    s.expandArt = &hostsimArtSuites_detail::expandArt;
    return s;
  }();
  return table;
}

const TransformArtSuite& DocumentSuites::transformArt()
{
  static const TransformArtSuite table = [] {
    TransformArtSuite s{};
    s.transformArt = &hostsimArtSuites_detail::transformArt;
    return s;
  }();
  return table;
}

const MatchingArtSuite& DocumentSuites::matchingArt()
{
  static const MatchingArtSuite table = [] {
    MatchingArtSuite s{};
    s.getMatchingArtBelow = &hostsimArtSuites_detail::getMatchingArtBelow;
    return s;
  }();
  return table;
}

const MdMemorySuite& DocumentSuites::mdMemory()
{
  static const MdMemorySuite table = [] {
    MdMemorySuite s{};
    s.freeMemoryBlock = &hostsimArtSuites_detail::freeMemoryBlock;
    return s;
  }();
  return table;
}

const IsolationModeSuite& DocumentSuites::isolationMode()
{
  using namespace hostsimArtSuites_detail;
  static const IsolationModeSuite table = [] {
    IsolationModeSuite s{};
    s.setArtIsolated = &setArtIsolated;
    s.getIsolatedArt = &getIsolatedArt;
    s.isInIsolationMode = &isInIsolationMode;
    s.isArtInIsolatedArt = &isArtInIsolatedArt;
    s.isArtTheIsolatedArt = &isArtTheIsolatedArt;
    return s;
  }();
  return table;
}

} // namespace hostsim
