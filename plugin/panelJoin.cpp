#include "panelJoin.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "core/qorcoreAlert.h"
#include "core/qorcoreAngle.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreArtboardPoint.h"
#include "core/qorcoreArtboardSegPoint.h"
#include "core/qorcoreBezier.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipBezier.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipPathSegPoint.h"
#include "aip/qoraipSuite.h"
#include "panelJoinDrivers.h"

namespace panel {

const char tooManyPointsAlert[] = "Joining paths would create too many points for one path object.";
bool plainJoinScan = false;
JoinPartners* JoinPartners::active_ = nullptr;

namespace panelJoin_detail {

using qor::core::Angle;
using qor::core::Art;
using qor::core::ArtboardPoint;
using qor::core::ArtboardSegPoint;
using qor::core::Bezier;

// A segment point of the given anchor, handles and corner flag.
ArtboardSegPoint segmentPoint(const ArtboardPoint& anchor, const ArtboardPoint& in, const ArtboardPoint& out,
                              bool corner)
{
  ArtboardSegPoint point;
  point.anchor = anchor;
  point.in = in;
  point.out = out;
  point.corner = corner;
  return point;
}

constexpr int kRadians = 1;
constexpr int kDegrees = 2;
constexpr double kDegreesPerRadian = 57.29577951308232;

// Both coordinates within tolerance (strict), or exactly equal for a tolerance of 0.
bool endsMeet(const ArtboardPoint& p, const ArtboardPoint& q, double tolerance)
{
  return p.equalsWithin(q, tolerance);
}

double distanceBetween(double px, double py, double qx, double qy)
{
  return std::sqrt((qx - px) * (qx - px) + (qy - py) * (qy - py));
}

double distanceBetween(const ArtboardPoint& p, const ArtboardPoint& q)
{
  return distanceBetween(p.x, p.y, q.x, q.y);
}

// The end pair of matchPathEnds before the turn is tested: the closest of first-first, last-first,
// first-last and last-last (the earlier on a tie), 0 when it is beyond the distance.
int16_t closestEndPair(double aX0, double aY0, double aX1, double aY1, double bX0, double bY0, double bX1,
                       double bY1, double distance)
{
  const double gaps[4] = {distanceBetween(aX0, aY0, bX0, bY0), distanceBetween(aX1, aY1, bX0, bY0),
                          distanceBetween(aX0, aY0, bX1, bY1), distanceBetween(aX1, aY1, bX1, bY1)};
  int closest = 0;
  for (int k = 1; k < 4; ++k) {
    if (gaps[k] < gaps[closest])
      closest = k;
  }
  if (!(distance >= gaps[closest]))
    return 0;
  return static_cast<int16_t>(closest + 1);
}

bool samePoint(const ArtboardPoint& p, const ArtboardPoint& q)
{
  return p.x == q.x && p.y == q.y;
}

std::vector<ArtboardSegPoint> allSegments(const Art::Path& path)
{
  return path.segments(0, path.segmentCount());
}

uint64_t cellHash(int64_t x, int64_t y)
{
  return static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
}

// The slot where a cell's probe run begins: from the hash's low bits and its middle ones.
size_t cellSlot(uint64_t h, size_t mask)
{
  return static_cast<size_t>((h ^ (h >> 29)) & mask);
}

// The bits of a slot that tell its cell: the hash's top bits, clear of those that place it.
uint32_t cellTag(uint64_t h, uint32_t refMask)
{
  return static_cast<uint32_t>(h >> 32) & ~refMask;
}

void removeFirstEntry(std::vector<ArtHandle>& list, ArtHandle path)
{
  if (JoinPartners::clearEntry(list, path))
    return;
  for (ArtHandle& entry : list) {
    if (entry == path) {
      entry = nullptr;
      return;
    }
  }
}

}  // namespace panelJoin_detail

using namespace panelJoin_detail;

void acquireHostSuites()
{
  qor::aip::acquireSuite(qor::aip::pathSuite, kPathSuiteName, kPathSuiteVersion);
  qor::aip::acquireSuite(qor::aip::artSuite, kArtSuiteName, kArtSuiteVersion);
}

JoinPartners::~JoinPartners()
{
  active_ = outer_;
}

int64_t JoinPartners::cellOf(double v) const
{
  // Clamped, so that far-out ends share the outermost cells instead of overflowing.
  constexpr double limit = 4.0e18;
  double c = std::floor(v / cell_);
  return static_cast<int64_t>(std::max(-limit, std::min(limit, c)));
}

void JoinPartners::addNear(double x, double y, int64_t cx, int64_t cy, size_t first)
{
  // The probe run of the cell holds its ends, and perhaps ends of other cells. One whose tag differs is
  // passed over: an end within the distance lies in one of the cells probed and is found there. A tag
  // that matches may still be another cell's: any end within the distance is a partner wherever found.
  const uint64_t h = cellHash(cx, cy);
  const uint32_t tag = cellTag(h, refMask_);
  for (size_t slot = cellSlot(h, mask_); slots_[slot] != 0; slot = (slot + 1) & mask_) {
    const uint32_t s = slots_[slot];
    if ((s & ~refMask_) != tag)
      continue;
    const size_t ref = (s & refMask_) - 1, entry = ref / 2;
    if (entry < first)
      continue;
    const Ends& e = entryEnds_[entry];
    if ((ref % 2 == 0 ? near(x, y, e.x0, e.y0) : near(x, y, e.x1, e.y1)) && list_[entry])
      found_.push_back(entry);
  }
}

JoinPartners::JoinPartners(const std::vector<ArtHandle>& list, double distance)
    : list_(list), distance_(distance), outer_(active_)
{
  acquireHostSuites();
  positions_[0].build(selectedPaths);
  positions_[1].build(otherPaths);
  firstLooks_ = false;
  for (const Positions& p : positions_) {
    if (p.list == &list_)
      firstLooks_ = p.unique;
  }
  active_ = this;
  // Nothing is within a negative or NaN distance; an infinite one reaches every end. A list with more
  // ends than a slot can number is scanned plainly.
  constexpr size_t maxIndexed = (std::numeric_limits<uint32_t>::max() >> 1) - 1;
  offerAll_ =
      plainJoinScan || distance == std::numeric_limits<double>::infinity() || list.size() > maxIndexed;
  if (offerAll_ || !(distance >= 0))
    return;
  // Cells twice the distance wide: ends within the distance lie in the same or a neighbouring cell
  // however the divisions round.
  cell_ = distance > 0 ? 2 * distance : 1;
  scale_ = qor::aip::currentScaleFactor();
  entryEnds_.resize(list.size());
  changed_.assign(list.size(), false);
  // Slots at least twice the number of ends, for short probe runs; a slot numbers the ends in its low
  // bits and keeps the rest for its cell's tag.
  size_t size = 1;
  while (size < 4 * list.size())
    size *= 2;
  slots_.assign(size, 0);
  mask_ = size - 1;
  refMask_ = 1;
  while (refMask_ < 2 * list.size())
    refMask_ = refMask_ * 2 + 1;
  // An entry without ends (none, or unreadable) has none in the table.
  std::vector<bool>& hasEnds = hasEnds_;
  hasEnds.assign(list.size(), false);
  for (size_t i = 0; i < list.size(); ++i) {
    Ends& e = entryEnds_[i];
    hasEnds[i] = list[i] && readEnds(list[i], e);
    if (!hasEnds[i])
      e = Ends();
  }
  // The ends go in in entry order; the slots of a later entry's ends are fetched while an earlier one's
  // go in, as the table is larger than the caches keep.
  constexpr size_t ahead = 32;
  for (size_t i = 0; i < list.size(); ++i) {
    if (i + ahead < list.size() && hasEnds[i + ahead])
      prefetchCells(entryEnds_[i + ahead]);
    if (!hasEnds[i])
      continue;
    const Ends& e = entryEnds_[i];
    const double ends[2][2] = {{e.x0, e.y0}, {e.x1, e.y1}};
    for (size_t k = 0; k < 2; ++k) {
      const double x = ends[k][0], y = ends[k][1];
      // An end with a coordinate that is not finite is never within a finite distance of another.
      if (!std::isfinite(x) || !std::isfinite(y))
        continue;
      const uint64_t h = cellHash(cellOf(x), cellOf(y));
      size_t slot = cellSlot(h, mask_);
      while (slots_[slot] != 0)
        slot = (slot + 1) & mask_;
      slots_[slot] = cellTag(h, refMask_) | static_cast<uint32_t>(2 * i + k + 1);
      ++endCount_;
    }
  }
  indexed_ = true;
}

void JoinPartners::prefetchCells(const Ends& e) const
{
  for (const auto& [x, y] : {std::make_pair(e.x0, e.y0), std::make_pair(e.x1, e.y1)}) {
    if (std::isfinite(x) && std::isfinite(y))
      __builtin_prefetch(&slots_[cellSlot(cellHash(cellOf(x), cellOf(y)), mask_)]);
  }
}

bool JoinPartners::readEnds(ArtHandle path, Ends& ends) const
{
  // As the path facet reads them: an anchor it cannot read stays at the origin.
  ends = Ends();
  const PathSuite* suite = qor::aip::pathSuite;
  int16_t n = 0;
  if (!path || !suite || suite->getSegmentCount(path, &n) != 0 || n <= 0)
    return path != nullptr;
  // A short path is read in one call.
  PathSegment records[8];
  if (n <= 8 && suite->getPathSegments(path, 0, n, records) == 0) {
    ends = {records[0].anchor.h * scale_, -records[0].anchor.v * scale_, records[n - 1].anchor.h * scale_,
            -records[n - 1].anchor.v * scale_};
    return true;
  }
  PathSegment record{};
  if (suite->getPathSegments(path, 0, 1, &record) == 0) {
    ends.x0 = record.anchor.h * scale_;
    ends.y0 = -record.anchor.v * scale_;
  }
  record = PathSegment{};
  if (suite->getPathSegments(path, static_cast<int16_t>(n - 1), 1, &record) == 0) {
    ends.x1 = record.anchor.h * scale_;
    ends.y1 = -record.anchor.v * scale_;
  }
  return true;
}

ArtboardSegPoint JoinPartners::fromHost(const PathSegment& record) const
{
  qor::aip::PathSegPoint point;
  point.assignFromHost(record);
  point.anchor *= scale_;
  point.in *= scale_;
  point.out *= scale_;
  return ArtboardSegPoint(point);
}

PathSegment JoinPartners::toHost(const ArtboardSegPoint& point) const
{
  PathSegment record{};
  qor::core::artboardSegPointImpl(point)->toHostSegment(record);
  for (RealPoint* p : {&record.anchor, &record.in, &record.out}) {
    p->h /= scale_;
    p->v /= scale_;
  }
  return record;
}

PathSegment JoinPartners::roundTrip(const PathSegment& record) const
{
  // What reading a segment into artboard coordinates and writing it back makes of it.
  auto back = [this](const RealPoint& p) {
    const double x = p.h * scale_, y = -p.v * scale_;
    return RealPoint{x / scale_, -y / scale_};
  };
  PathSegment out{};
  out.anchor = back(record.anchor);
  out.in = back(record.in);
  out.out = back(record.out);
  out.corner = record.corner != 0 ? 1 : 0;
  return out;
}

bool JoinPartners::near(double x, double y, double ex, double ey) const
{
  return distanceBetween(x, y, ex, ey) <= distance_;
}

const JoinPartners::Ends& JoinPartners::endsOf(size_t j) const
{
  return changed_[j] ? changedEnds_.find(j)->second : entryEnds_[j];
}

void JoinPartners::setEndsOf(size_t j, const Ends& e)
{
  // The table keeps the ends it was filled with; a change is kept beside it.
  changed_[j] = true;
  changedEnds_[j] = e;
}

const std::vector<size_t>& JoinPartners::of(ArtHandle path, size_t first)
{
  found_.clear();
  if (offerAll_) {
    for (size_t j = first; j < list_.size(); ++j) {
      if (list_[j])
        found_.push_back(j);
    }
    return found_;
  }
  if (!indexed_ || endCount_ == 0 || !path) {
    asked_ = nullptr;
    return found_;
  }
  // The ends are read from the host unless this finder knows them: the ends of a path it has just
  // joined, or of an entry asking for the first time (as this finder read or re-read them).
  const size_t entry = first - 1;
  const bool firstLook = first > 0 && entry < list_.size() && list_[entry] == path;
  if (!firstLook)
    firstLooks_ = false;
  if (asked_ != path || !askedByJoin_) {
    asked_ = nullptr;
    if (firstLook && firstLooks_ && entry >= nextFirstLook_)
      askedEnds_ = endsOf(entry);
    else if (!readEnds(path, askedEnds_))
      return found_;
    asked_ = path;
  }
  askedByJoin_ = false;
  if (firstLook)
    nextFirstLook_ = std::max(nextFirstLook_, first);
  const double ends[2][2] = {{askedEnds_.x0, askedEnds_.y0}, {askedEnds_.x1, askedEnds_.y1}};
  // Both ends' own cells are fetched at once: the table is larger than the caches keep. So are those of
  // the entry that asks next on its first look, while this one joins.
  prefetchCells(askedEnds_);
  if (firstLook && firstLooks_ && first < list_.size() && hasEnds_[first] && list_[first])
    prefetchCells(endsOf(first));
  for (const auto& p : ends) {
    const double x = p[0], y = p[1];
    if (!std::isfinite(x) || !std::isfinite(y))
      continue;
    const int64_t cx = cellOf(x), cy = cellOf(y);
    if (distance_ == 0) {
      // Only an equal end is within 0, in the same cell; except that the square of a difference
      // below about 1e-162 is 0, which lets two ends either side of 0 meet.
      const int64_t x0 = cx == 0 ? -1 : cx, x1 = cx == -1 ? 0 : cx;
      const int64_t y0 = cy == 0 ? -1 : cy, y1 = cy == -1 ? 0 : cy;
      for (int64_t i = x0; i <= x1; ++i) {
        for (int64_t k = y0; k <= y1; ++k)
          addNear(x, y, i, k, first);
      }
      continue;
    }
    for (int64_t i = cx - 1; i <= cx + 1; ++i) {
      for (int64_t k = cy - 1; k <= cy + 1; ++k)
        addNear(x, y, i, k, first);
    }
  }
  std::sort(found_.begin(), found_.end());
  found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  return found_;
}

namespace panelJoin_detail {

size_t handleSlot(ArtHandle h, size_t mask)
{
  const uint64_t v = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(h));
  return static_cast<size_t>(((v >> 4) * 0x9E3779B97F4A7C15ull >> 20) & mask);
}

}  // namespace panelJoin_detail

void JoinPartners::Positions::build(const std::vector<ArtHandle>& l)
{
  list = &l;
  size = l.size();
  // Entries that a slot cannot number are left out: the list is then not known to hold every handle once.
  if (l.size() >= std::numeric_limits<uint32_t>::max()) {
    unique = false;
    return;
  }
  size_t slots = 1;
  while (slots < 2 * l.size())
    slots *= 2;
  at.assign(slots, 0);
  const size_t mask = slots - 1;
  for (size_t i = 0; i < l.size(); ++i) {
    if (!l[i])
      continue;
    size_t slot = handleSlot(l[i], mask);
    while (at[slot] && l[at[slot] - 1] != l[i])
      slot = (slot + 1) & mask;
    if (at[slot])
      unique = false;
    else
      at[slot] = static_cast<uint32_t>(i + 1);
  }
}

size_t JoinPartners::Positions::find(ArtHandle path) const
{
  // An entry emptied since holds no handle to match: its slot only lengthens the run.
  if (at.empty() || !path || !list || list->size() != size)
    return npos;
  const std::vector<ArtHandle>& l = *list;
  const size_t mask = at.size() - 1;
  for (size_t slot = handleSlot(path, mask); at[slot]; slot = (slot + 1) & mask) {
    if (l[at[slot] - 1] == path)
      return at[slot] - 1;
  }
  return npos;
}

bool JoinPartners::Positions::clear(std::vector<ArtHandle>& l, ArtHandle path) const
{
  if (list != &l || size != l.size() || !unique)
    return false;
  const size_t j = find(path);
  if (j != npos)
    l[j] = nullptr;
  return true;
}

bool JoinPartners::clearEntry(std::vector<ArtHandle>& list, ArtHandle path)
{
  if (!active_)
    return false;
  for (const Positions& p : active_->positions_) {
    if (p.list == &list)
      return p.clear(list, path);
  }
  return false;
}

namespace panelJoin_detail {

// The tangents the caller asks for (a null output is not read from the path).
void endTangents(const Art::Path& path, Angle* start, Angle* end)
{
  if (start) {
    std::unique_ptr<Bezier> first(path.bezier(0));
    if (first)
      *start = first->tangentAngle(0);
  }
  if (end) {
    std::unique_ptr<Bezier> last(path.bezier(path.bezierCount() - 1));
    if (last)
      *end = last->tangentAngle(1);
  }
}

// The turn of endTangentAngle, for paths already at hand (null leaves a path's tangents at 0). Only
// the two tangents that meet at the junction of the code are read.
// The turn at the junction of the code between a's tangent there (its start for codes 1 and 3, else
// its end) and b's (its start for codes 1 and 2, else its end).
double turnBetween(const Angle& atA, const Angle& atB, int16_t code)
{
  const bool aStart = code == 1 || code == 3, bStart = code == 1 || code == 2;
  const Angle none;
  const Angle& as = aStart ? atA : none;
  const Angle& ae = aStart ? none : atA;
  const Angle& bs = bStart ? atB : none;
  const Angle& be = bStart ? none : atB;
  double turn = 0;
  switch (code) {
  case 1:
    turn = (bs.radians() + Angle::pi().radians()) - as.radians();
    break;
  case 2:
    turn = bs.radians() - ae.radians();
    break;
  case 3:
    turn = be.radians() - as.radians();
    break;
  case 4:
    turn = (be.radians() + Angle::pi().radians()) - ae.radians();
    break;
  default:
    break;
  }
  double degrees = Angle(turn, kRadians).normalizedSigned().radians() * kDegreesPerRadian;
  return std::fabs(std::trunc(degrees));
}

double turnAt(const Art::Path* a, const Art::Path* b, int16_t code)
{
  Angle as, ae, bs, be;
  const bool aStart = code == 1 || code == 3, bStart = code == 1 || code == 2;
  if (a)
    endTangents(*a, aStart ? &as : nullptr, aStart ? nullptr : &ae);
  if (b)
    endTangents(*b, bStart ? &bs : nullptr, bStart ? nullptr : &be);
  return turnBetween(aStart ? as : ae, bStart ? bs : be, code);
}

// Whether the junction anchor of a straight join goes: both curves at the junction straight, their
// ends meeting within the distance, and their chords in one direction within straight degrees.
bool dropsJunction(const Bezier& lastA, const Bezier& firstB, double distance, double straight)
{
  if (lastA.isCurved() || firstB.isCurved() || !endsMeet(lastA.p3(), firstB.p0(), distance))
    return false;
  Angle chordA = lastA.p0().angleTo(lastA.p3());
  Angle chordB = firstB.p0().angleTo(firstB.p3());
  return chordA.equalsWithin(chordB, Angle(straight, kDegrees));
}

// The end of a merge once both paths are read: segsA (a's segments from kept on) and segsB (all of
// b's) are fused at the junction and written to a from kept on. False, writing nothing, when either
// is empty or the joined path would have too many segments.
bool writeMerged(Art::Path& pathA, int32_t kept, std::vector<ArtboardSegPoint>& segsA,
                 std::vector<ArtboardSegPoint>& segsB, bool dropJunction, double distance, double smooth)
{
  if (segsA.empty() || segsB.empty())
    return false;

  ArtboardSegPoint endA = segsA.back();
  ArtboardSegPoint startB = segsB.front();
  if (distanceBetween(endA.anchor, startB.anchor) <= distance) {
    endA.out = startB.out;
    startB.in = endA.in;
    endA.corner = false;
    startB.corner = false;
    ArtboardSegPoint fused = fuseEndPoints(endA, startB);
    smoothAnchor(fused, smooth);
    segsA.pop_back();
    segsB.front() = fused;
    if (dropJunction)
      segsB.erase(segsB.begin());
  }

  size_t total = static_cast<size_t>(kept) + segsA.size() + segsB.size();
  if (total > static_cast<size_t>(maxJoinedSegments)) {
    qor::core::alert(tooManyPointsAlert);
    return false;
  }
  segsA.insert(segsA.end(), segsB.begin(), segsB.end());
  if (kept == 0)
    pathA.removeSegments(0, pathA.segmentCount());
  pathA.setSegmentCount(static_cast<int32_t>(total));
  pathA.setSegments(kept, segsA);
  return true;
}

}  // namespace panelJoin_detail

void pathEndTangents(ArtHandle path, Angle& start, Angle& end)
{
  if (!path)
    return;
  Art art(path);
  if (Art::Path* facet = art.path())
    endTangents(*facet, &start, &end);
}

double endTangentAngle(ArtHandle a, ArtHandle b, int16_t code)
{
  std::unique_ptr<Art> artA(a ? new Art(a) : nullptr);
  std::unique_ptr<Art> artB(b ? new Art(b) : nullptr);
  return turnAt(artA ? artA->path() : nullptr, artB ? artB->path() : nullptr, code);
}

int16_t matchPathEnds(ArtHandle a, ArtHandle b, double distance, double angle)
{
  Art artA(a);
  Art artB(b);
  if (!artA.path() || !artB.path())
    return 0;
  ArtboardPoint aFirst, aLast, bFirst, bLast;
  artA.path()->endPoints(aFirst, aLast);
  artB.path()->endPoints(bFirst, bLast);
  const int16_t code =
      closestEndPair(aFirst.x, aFirst.y, aLast.x, aLast.y, bFirst.x, bFirst.y, bLast.x, bLast.y, distance);
  if (code == 0)
    return 0;
  return turnAt(artA.path(), artB.path(), code) <= angle ? code : 0;
}

bool tryJoinPair(ArtHandle& a, ArtHandle& b, double distance, double angle, double smooth, double straight)
{
  int16_t code = matchPathEnds(a, b, distance, angle);
  if (code == 0)
    return false;
  {
    Art artA(a);
    Art artB(b);
    if (code == 1 || code == 3)
      artA.path()->reverse();
    if (code == 3 || code == 4)
      artB.path()->reverse();
  }
  if (code == 1 || code == 3)
    JoinPartners::pathChanged(a);
  if (code == 3 || code == 4)
    JoinPartners::pathChanged(b);
  return mergePathInto(a, b, distance, smooth, straight);
}

bool mergePathInto(ArtHandle& a, ArtHandle& b, double distance, double smooth, double straight)
{
  if (a == b)
    return false;
  {
    Art artA(a);
    Art artB(b);
    Art::Path* pathA = artA.path();
    Art::Path* pathB = artB.path();
    if (!pathA || !pathB)
      return false;
    int32_t nA = pathA->segmentCount();
    std::unique_ptr<Bezier> lastA(pathA->bezier(nA - 2));
    std::unique_ptr<Bezier> firstB(pathB->bezier(0));
    const bool dropJunction = dropsJunction(*lastA, *firstB, distance, straight);
    // A's segments before its last stay as they are; only the rest is read and written again, so a
    // long chain is not copied again at every join.
    const int32_t kept = plainJoinScan ? 0 : std::max(nA - 1, 0);
    std::vector<ArtboardSegPoint> segsA = pathA->segments(kept, nA - kept);
    std::vector<ArtboardSegPoint> segsB = allSegments(*pathB);
    if (!writeMerged(*pathA, kept, segsA, segsB, dropJunction, distance, smooth))
      return false;
  }
  JoinPartners::pathChanged(a);
  removeAbsorbedPath(b);
  return true;
}

ArtboardSegPoint fuseEndPoints(const ArtboardSegPoint& endA, const ArtboardSegPoint& startB)
{
  return panelJoin_detail::segmentPoint(midpointOf(endA.anchor, startB.anchor), startB.in, endA.out, false);
}

ArtboardPoint midpointOf(const ArtboardPoint& p, const ArtboardPoint& q)
{
  return ArtboardPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
}

void smoothAnchor(ArtboardSegPoint& seg, double smooth)
{
  if (samePoint(seg.in, seg.anchor) || samePoint(seg.anchor, seg.out))
    return;
  Angle arrival = seg.in.angleTo(seg.anchor).normalized();
  Angle departure = seg.anchor.angleTo(seg.out).normalized();
  double deviation = arrival.distanceTo(departure).radians();
  if (!(std::fabs(deviation / 4 * kDegreesPerRadian) <= smooth))
    return;
  Angle direction = seg.in.angleTo(seg.out);
  double inLength = distanceBetween(seg.anchor, seg.in);
  double outLength = distanceBetween(seg.anchor, seg.out);
  seg.in = seg.anchor.offsetPolar(-inLength, direction);
  seg.out = seg.anchor.offsetPolar(outLength, direction);
  seg.corner = false;
}

void removeAbsorbedPath(ArtHandle& b)
{
  {
    Art art(b);
    art.dispose();
  }
  removeFirstEntry(selectedPaths, b);
  removeFirstEntry(otherPaths, b);
  b = nullptr;
}

void closeIfEndsMeet(ArtHandle path, double distance, double angle, double smooth)
{
  if (!path)
    return;
  Art art(path);
  Art::Path* facet = art.path();
  if (art.isEmpty() || !facet)
    return;
  const int32_t count = facet->segmentCount();
  // Most paths do not close: their two ends are tested before the rest of the path is read.
  ArtboardPoint first, last;
  facet->endPoints(first, last);
  if (!endsMeet(first, last, distance))
    return;
  // Closed only for a turn of at most the angle: a NaN angle closes nothing.
  if (!(endTangentAngle(path, path, 2) <= angle))
    return;
  // A path without segments has no ends to fuse.
  std::vector<ArtboardSegPoint> segs = allSegments(*facet);
  if (segs.empty() ||
      (segs.size() != static_cast<size_t>(count) && !endsMeet(segs.front().anchor, segs.back().anchor, distance)))
    return;
  ArtboardSegPoint fused = panelJoin_detail::segmentPoint(midpointOf(segs.back().anchor, segs.front().anchor),
                                                          segs.back().in, segs.front().out, false);
  smoothAnchor(fused, smooth);
  segs.front() = fused;
  segs.pop_back();
  facet->setBezierCount(0);
  facet->setSegmentsClosedAware(0, segs);
  facet->setClosed(true);
  JoinPartners::pathChanged(path);
}

void closeIfEndsMeet(ArtHandle path, double distance, double angle, double smooth, double scale)
{
  const PathSuite* suite = qor::aip::pathSuite;
  int16_t n = 0;
  PathSegment first{}, last{};
  if (path && suite && suite->getSegmentCount(path, &n) == 0 && n >= 2 &&
      suite->getPathSegments(path, 0, 1, &first) == 0 &&
      suite->getPathSegments(path, static_cast<int16_t>(n - 1), 1, &last) == 0 &&
      !endsMeet(ArtboardPoint(first.anchor.h * scale, -first.anchor.v * scale),
                ArtboardPoint(last.anchor.h * scale, -last.anchor.v * scale), distance))
    return;
  closeIfEndsMeet(path, distance, angle, smooth);
}

void JoinPartners::pathChanged(ArtHandle path)
{
  for (JoinPartners* f = active_; f && path; f = f->outer_) {
    if (f->asked_ == path)
      f->asked_ = nullptr;
    if (!f->indexed_)
      continue;
    for (const Positions& p : f->positions_) {
      if (p.list != &f->list_ || !p.unique || p.size != f->list_.size())
        continue;
      const size_t j = p.find(path);
      Ends e;
      if (j != npos && f->readEnds(path, e))
        f->setEndsOf(j, e);
    }
  }
}

bool JoinPartners::endsApart(ArtHandle path) const
{
  if (!indexed_ || !path || asked_ != path)
    return false;
  const Ends& e = askedEnds_;
  return !endsMeet(ArtboardPoint(e.x0, e.y0), ArtboardPoint(e.x1, e.y1), distance_);
}

void JoinPartners::rereadEnds(ArtHandle path, size_t j)
{
  asked_ = nullptr;
  Ends e;
  if (readEnds(path, e))
    setEndsOf(j, e);
}

void JoinPartners::clearAbsorbed(ArtHandle b, size_t j)
{
  if (qor::aip::artSuite)
    qor::aip::artSuite->disposeArt(b);
  for (std::vector<ArtHandle>* list : {&selectedPaths, &otherPaths}) {
    // In the list of this finder, with every handle once, b's entry is j.
    const bool here = list == &list_ && j < list->size() && (*list)[j] == b;
    if (here && positions_[list == &selectedPaths ? 0 : 1].unique)
      (*list)[j] = nullptr;
    else
      removeFirstEntry(*list, b);
  }
}

namespace panelJoin_detail {

// Whether every coordinate of the record, in artboard units, is an ordinary number: finite and far
// from the largest one (which the path facet reads as the end of what the host gave).
bool ordinary(const PathSegment& r, double scale)
{
  for (const RealPoint& p : {r.anchor, r.in, r.out}) {
    if (!(std::fabs(p.h * scale) < 1e300) || !(std::fabs(p.v * scale) < 1e300))
      return false;
  }
  return true;
}

// Directions between points, as ArtboardPoint::angleTo gives them. The last few are kept: the junction
// test often asks for the chord of a straight curve whose tangent was just taken.
class Directions {
public:
  qor::geo::Angle operator()(double x0, double y0, double x1, double y1)
  {
    const double key[4] = {x0, y0, x1, y1};
    for (int i = 0; i < count_; ++i) {
      if (std::memcmp(kept_[i].key, key, sizeof key) == 0)
        return kept_[i].angle;
    }
    const qor::geo::Angle angle = qor::aip::ArtboardPoint(x0, y0).angleTo(qor::aip::ArtboardPoint(x1, y1));
    if (count_ < 4) {
      std::memcpy(kept_[count_].key, key, sizeof key);
      kept_[count_++].angle = angle;
    }
    return angle;
  }

private:
  struct Kept
  {
    double key[4];
    qor::geo::Angle angle;
  };
  Kept kept_[4];
  int count_ = 0;
};

// The tangent of the curve from r0 to r1 (artboard coordinates at scale s) at its start or end, as
// Bezier::tangentAngle takes it.
Angle endTangentOf(const PathSegment& r0, const PathSegment& r1, bool atStart, double s, Directions& direction)
{
  const qor::aip::ArtboardPoint p0(r0.anchor.h * s, -r0.anchor.v * s), p1(r0.out.h * s, -r0.out.v * s),
      p2(r1.in.h * s, -r1.in.v * s), p3(r1.anchor.h * s, -r1.anchor.v * s);
  if (atStart) {
    const qor::aip::ArtboardPoint& to = p0.equalsWithin(p1, 0.0001) ? p2 : p1;
    return Angle(direction(p0.x, p0.y, to.x, to.y));
  }
  const qor::aip::ArtboardPoint& from = p2.equalsWithin(p3, 0.0001) ? p1 : p2;
  return Angle(direction(from.x, from.y, p3.x, p3.y));
}

// Whether the directions from (ax, ay) by u and from (bx, by) by v, as ArtboardPoint::angleTo gives them,
// are equal within the tolerance (radians, as Angle::equalsWithin takes it). Decided from the vectors'
// cross and dot products where the angle between them is clearly inside or outside the tolerance,
// else from the directions themselves.
bool sameDirection(double ax0, double ay0, double ax1, double ay1, double bx0, double by0, double bx1, double by1,
                   double tolerance, Directions& direction)
{
  const double t = std::fabs(tolerance);
  const double ux = ax1 - ax0, uy = ay1 - ay0, vx = bx1 - bx0, vy = by1 - by0;
  const double normU = std::fabs(ux) + std::fabs(uy), normV = std::fabs(vx) + std::fabs(vy);
  // Clear of the rounding of the products, of the tangent and of the directions: a tolerance well above
  // the directions' last places and below a quarter turn, and vectors of ordinary length.
  if (t >= 1e-6 && t <= 0.5 && normU > 1e-100 && normU < 1e100 && normV > 1e-100 && normV < 1e100) {
    const double cross = std::fabs(ux * vy - uy * vx), dot = ux * vx + uy * vy;
    const double error = 1e-15 * normU * normV;
    const double slope = std::tan(t);
    if (dot <= error || cross - error > (dot + error) * slope * (1 + 1e-6))
      return false;
    if (cross + error < (dot - error) * slope * (1 - 1e-6))
      return true;
  }
  return direction(ax0, ay0, ax1, ay1).equalsWithin(direction(bx0, by0, bx1, by1), qor::geo::Angle(t, kRadians));
}

// A run of records turned round as the host reverses a path: in reverse order, in and out swapped.
void turnRound(PathSegment* first, PathSegment* last)
{
  std::reverse(first, last);
  for (PathSegment* r = first; r != last; ++r)
    std::swap(r->in, r->out);
}

}  // namespace panelJoin_detail

bool JoinPartners::joinEntry(ArtHandle& a, size_t j, double angle, double smooth, double straight)
{
  ArtHandle b = j < list_.size() ? list_[j] : nullptr;
  const PathSuite* suite = qor::aip::pathSuite;
  // The pair join may change a: its ends are read again afterwards.
  auto pairJoin = [&] {
    asked_ = nullptr;
    if (tryJoinPair(a, b, distance_, angle, smooth, straight))
      return true;
    // A refused join may have turned b round.
    if (indexed_ && b && j < list_.size() && list_[j] == b)
      rereadEnds(b, j);
    return false;
  };
  if (!indexed_ || !a || !b || a == b || !suite)
    return pairJoin();
  // The ends: a's as the last of() read them, b's as this finder read them (an entry changes only in
  // a join that failed, and is read again then).
  if (asked_ != a) {
    // A path that did not ask first may be an entry: its first look must read it afresh.
    firstLooks_ = false;
    readEnds(a, askedEnds_);
    asked_ = a;
  }
  const Ends& ea = askedEnds_;
  const Ends& eb = endsOf(j);
  const int16_t code = closestEndPair(ea.x0, ea.y0, ea.x1, ea.y1, eb.x0, eb.y0, eb.x1, eb.y1, distance_);
  if (code == 0)
    return false;
  // Should they join, b's far end becomes a's and is looked up next: its cell is fetched meanwhile.
  {
    const bool bFirstMeets = code == 1 || code == 2;
    const double x = bFirstMeets ? eb.x1 : eb.x0, y = bFirstMeets ? eb.y1 : eb.y0;
    if (std::isfinite(x) && std::isfinite(y))
      __builtin_prefetch(&slots_[cellSlot(cellHash(cellOf(x), cellOf(y)), mask_)]);
  }

  // The paths' records straight from the host: a's two segments at the junction and all of b, which
  // the merge takes whole. Anything out of the ordinary is left to the pair join.
  const bool aStart = code == 1 || code == 3, bStart = code == 1 || code == 2;
  int16_t nA = 0, nB = 0;
  PathSegment endA[2] = {};
  if (suite->getSegmentCount(a, &nA) != 0 || suite->getSegmentCount(b, &nB) != 0 || nA < 2 || nB < 2 ||
      suite->getPathSegments(a, static_cast<int16_t>(aStart ? 0 : nA - 2), 2, endA) != 0 ||
      !ordinary(endA[0], scale_) || !ordinary(endA[1], scale_))
    return pairJoin();
  std::vector<PathSegment>& segsB = segsB_;
  segsB.resize(static_cast<size_t>(nB));
  if (suite->getPathSegments(b, 0, nB, segsB.data()) != 0 ||
      !std::all_of(segsB.begin(), segsB.end(), [this](const PathSegment& r) { return ordinary(r, scale_); }))
    return pairJoin();
  if (!curve_) {
    curve_ = std::make_unique<Bezier>(qor::aip::Bezier());
    otherCurve_ = std::make_unique<Bezier>(qor::aip::Bezier());
  }
  // The curve from r0 to r1 in artboard coordinates, as fromHost would give its points.
  auto setCurveOf = [this](Bezier& curve, const PathSegment& r0, const PathSegment& r1) {
    const double s = scale_;
    curve.set(ArtboardPoint(r0.anchor.h * s, -r0.anchor.v * s), ArtboardPoint(r0.out.h * s, -r0.out.v * s),
              ArtboardPoint(r1.in.h * s, -r1.in.v * s), ArtboardPoint(r1.anchor.h * s, -r1.anchor.v * s));
  };
  Bezier& curve = *curve_;

  // The two tangents that meet at the junction. A turn is whole degrees from 0 to 180, so an angle of
  // 180 or more passes any turn and needs no tangents.
  Directions direction;
  if (!(angle >= 180)) {
    const Angle atA = endTangentOf(endA[0], endA[1], aStart, scale_, direction);
    const Angle atB = bStart ? endTangentOf(segsB[0], segsB[1], true, scale_, direction)
                             : endTangentOf(segsB[nB - 2], segsB[nB - 1], false, scale_, direction);
    if (!(turnBetween(atA, atB, code) <= angle))
      return false;
  }

  // Reversed as the code says: a in the host, as its segments stay; b only as read, as it goes (and in
  // the host too should the merge fail).
  // a's far end, which stays its first anchor.
  const double farX = aStart ? ea.x1 : ea.x0, farY = aStart ? ea.y1 : ea.y0;
  bool endsKnown = true;
  if (aStart) {
    endsKnown = suite->reversePath(a) == 0;
    turnRound(endA, endA + 2);
  }
  const bool reverseB = code == 3 || code == 4;
  if (reverseB)
    turnRound(segsB.data(), segsB.data() + nB);
  asked_ = nullptr;

  // The merge, as mergePathInto makes it: a's last curve and its last segment, and all of b.
  // Whether the curve from r0 to r1 is curved, as Bezier::isCurved tells: not when both handles sit on
  // their anchors (within its 0.01), which needs no curve made.
  auto curved = [this](Bezier& bezier, const PathSegment& r0, const PathSegment& r1, auto&& set) {
    const double s = scale_;
    auto within = [](double a, double b) { return std::fabs(b - a) < 0.01; };
    if (within(r0.anchor.h * s, r0.out.h * s) && within(-r0.anchor.v * s, -r0.out.v * s) &&
        within(r1.in.h * s, r1.anchor.h * s) && within(-r1.in.v * s, -r1.anchor.v * s))
      return false;
    set(bezier, r0, r1);
    return bezier.isCurved();
  };
  // dropsJunction, with the chords' directions from those already taken.
  bool dropJunction = false;
  if (!curved(*otherCurve_, endA[0], endA[1], setCurveOf) && !curved(curve, segsB[0], segsB[1], setCurveOf)) {
    const double s = scale_;
    const qor::aip::ArtboardPoint a0(endA[0].anchor.h * s, -endA[0].anchor.v * s),
        a3(endA[1].anchor.h * s, -endA[1].anchor.v * s), b0(segsB[0].anchor.h * s, -segsB[0].anchor.v * s),
        b3(segsB[1].anchor.h * s, -segsB[1].anchor.v * s);
    dropJunction = a3.equalsWithin(b0, distance_) &&
                   sameDirection(a0.x, a0.y, a3.x, a3.y, b0.x, b0.y, b3.x, b3.y,
                                 qor::geo::Angle(straight, kDegrees).radians(), direction);
  }
  // The junction as fuseEndPoints and smoothAnchor make it from a's last anchor and b's first in
  // artboard coordinates, in plain numbers while the fused anchor has a handle on itself (smoothing
  // leaves it as it is then).
  const double s = scale_;
  const double endX = endA[1].anchor.h * s, endY = -endA[1].anchor.v * s;
  const double startX = segsB[0].anchor.h * s, startY = -segsB[0].anchor.v * s;
  written_.clear();
  size_t fromB = 0;
  if (distanceBetween(endX, endY, startX, startY) <= distance_) {
    const double inX = endA[1].in.h * s, inY = -endA[1].in.v * s;
    const double outX = segsB[0].out.h * s, outY = -segsB[0].out.v * s;
    const double midX = (endX + startX) / 2, midY = (endY + startY) / 2;
    if (!dropJunction) {
      if ((inX == midX && inY == midY) || (midX == outX && midY == outY)) {
        PathSegment fused{};
        fused.anchor = {midX / s, -midY / s};
        fused.in = {inX / s, -inY / s};
        fused.out = {outX / s, -outY / s};
        fused.corner = 0;
        written_.push_back(fused);
      } else {
        ArtboardSegPoint fused = panelJoin_detail::segmentPoint(ArtboardPoint(midX, midY), ArtboardPoint(inX, inY),
                                                                ArtboardPoint(outX, outY), false);
        smoothAnchor(fused, smooth);
        written_.push_back(toHost(fused));
      }
    }
    fromB = 1;
  } else {
    written_.push_back(toHost(fromHost(endA[1])));
  }
  const int32_t kept = nA - 1;
  const size_t total = static_cast<size_t>(kept) + written_.size() + (static_cast<size_t>(nB) - fromB);
  if (total > static_cast<size_t>(maxJoinedSegments)) {
    qor::core::alert(tooManyPointsAlert);
    if (reverseB)
      suite->reversePath(b);
    rereadEnds(b, j);
    return false;
  }
  for (size_t k = fromB; k < segsB.size(); ++k)
    written_.push_back(roundTrip(segsB[k]));
  endsKnown = suite->setPathSegments(a, static_cast<int16_t>(kept), static_cast<int16_t>(written_.size()),
                                     written_.data()) == 0 &&
              endsKnown;
  clearAbsorbed(b, j);
  if (endsKnown) {
    // Its ends as readEnds would find them: the far end and b's last anchor as written.
    const RealPoint& last = written_.back().anchor;
    askedEnds_ = {farX, farY, last.h * scale_, -last.v * scale_};
    asked_ = a;
    askedByJoin_ = true;
  }
  return true;
}

}  // namespace panel
