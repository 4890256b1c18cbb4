// Points and path data written in the user space of an element: the shortest numbers that read back as
// the point held, and the dots and rings a join closed written where their caps draw them.
#include "svg/SvgUserSpace.h"

#include "document/Art.h"
#include "svg/Svg.h"
#include "svg/SvgNumber.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

namespace {

void appendPoint(std::string& out, const Pt& p)
{
  SvgNumber::append(out, p.h);
  out += ' ';
  SvgNumber::append(out, -p.v);
}

} // namespace

void candidates(double v, std::vector<Candidate>& out)
{
  out.clear();
  char buf[64];
  auto add = [&](double c) {
    if (!std::isfinite(c) ||
        std::any_of(out.begin(), out.end(), [&](const Candidate& o) { return o.value == c; }))
      return;
    auto r = std::to_chars(buf, buf + sizeof buf, c);
    out.push_back({c, static_cast<size_t>(r.ptr - buf)});
  };
  for (int precision = 1; precision <= 17; ++precision) {
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
    double c = v;
    std::from_chars(buf, r.ptr, c);
    add(c);
  }
  // Rounding error leaves a small number where the drawing has a whole one, most of all near zero.
  add(std::round(v));
  add(0);
  double up = v, down = v;
  for (int i = 0; i < 4; ++i) {
    up = std::nextafter(up, HUGE_VAL);
    down = std::nextafter(down, -HUGE_VAL);
    add(up);
    add(down);
  }
}

Pt userPoint(const Pt& p, const UserSpace& space)
{
  const Matrix& m = space.toHost;
  if (space.flipOnly())
    return {p.h, -p.v};
  Pt u = space.toUser.apply(p);
  thread_local std::vector<Candidate> xs, ys;
  candidates(u.h, xs);
  candidates(u.v, ys);
  Pt best = u;
  if (m.b == 0 && m.c == 0) {
    // Each coordinate maps on its own.
    size_t bx = SIZE_MAX, by = SIZE_MAX;
    for (const Candidate& x : xs)
      if (x.length < bx && m.apply({x.value, u.v}).h == p.h)
        best.h = x.value, bx = x.length;
    for (const Candidate& y : ys)
      if (y.length < by && m.apply({u.h, y.value}).v == p.v)
        best.v = y.value, by = y.length;
    return best;
  }
  size_t shortest = SIZE_MAX;
  for (const Candidate& x : xs)
    for (const Candidate& y : ys)
      if (x.length + y.length < shortest && m.apply({x.value, y.value}) == p)
        best = {x.value, y.value}, shortest = x.length + y.length;
  return best;
}

namespace {

void appendUserPoint(std::string& out, const Pt& p, const UserSpace& space)
{
  Pt u = userPoint(p, space);
  SvgNumber::append(out, u.h);
  out += ' ';
  SvgNumber::append(out, u.v);
}

// How a closed path whose anchors and handles lie within less than bound on each axis, in the user space
// it is written in, is drawn by its caps: kNotSo for a larger one (or a bound of 0), kAtOnePlace where
// they all lie at one place, else kSmall.
enum class CapsDraw
{
  kNotSo,
  kSmall,
  kAtOnePlace
};

CapsDraw capsDraw(const std::vector<Segment>& segs, double bound, const UserSpace& space)
{
  if (!(bound > 0))
    return CapsDraw::kNotSo;
  bool apart = false;
  const Pt first = space.toUser.apply(segs.front().p);
  Pt low = first, high = low;
  for (const Segment& s : segs)
    for (const Pt& q : {s.p, s.in, s.out}) {
      const Pt u = space.toUser.apply(q);
      apart = apart || !(u == first);
      low = {std::min(low.h, u.h), std::min(low.v, u.v)};
      high = {std::max(high.h, u.h), std::max(high.v, u.v)};
    }
  if (!(high.h - low.h < bound && high.v - low.v < bound))
    return CapsDraw::kNotSo;
  return apart ? CapsDraw::kSmall : CapsDraw::kAtOnePlace;
}

// The piece from a to b up to its point at t, as the handles and end of a curve from a.
std::array<Pt, 3> cutPiece(const Segment& a, const Segment& b, double t)
{
  auto lerp = [t](const Pt& p, const Pt& q) { return Pt{p.h + (q.h - p.h) * t, p.v + (q.v - p.v) * t}; };
  const Pt ab = lerp(a.p, a.out), bc = lerp(a.out, b.in), cd = lerp(b.in, b.p);
  const Pt abc = lerp(ab, bc), bcd = lerp(bc, cd);
  return {ab, abc, lerp(abc, bcd)};
}

} // namespace

void appendPathData(std::string& d, const std::vector<Segment>& segs, bool closed, const UserSpace& space,
                    double dotBound)
{
  if (segs.empty())
    return;
  d.reserve(d.size() + segs.size() * 32);
  // Most drawings have no transforms: their points are only flipped.
  const bool flip = space.flipOnly();
  auto point = [&](const Pt& p) {
    if (flip)
      appendPoint(d, p);
    else
      appendUserPoint(d, p, space);
  };
  d += 'M';
  point(segs[0].p);
  auto piece = [&](const Segment& a, const Segment& b) {
    if (a.out == a.p && b.in == b.p) {
      d += " L";
    } else {
      d += " C";
      point(a.out);
      d += ' ';
      point(b.in);
      d += ' ';
    }
    point(b.p);
  };
  const size_t n = segs.size();
  const CapsDraw caps = closed ? capsDraw(segs, dotBound, space) : CapsDraw::kNotSo;
  if (caps == CapsDraw::kAtOnePlace) {
    // A path of no length draws its caps only open (Chromium draws nothing of a dashed one closed) and
    // only with some length in Qt (CairoSVG with square caps): it is written open, as a line along x of
    // a thousandth of the stroke width, which every one of them draws as the dot.
    const Pt at = space.toUser.apply(segs[0].p);
    d += " L";
    point(space.toHost.apply({at.h + dotBound / 1000, at.v}));
    return;
  }
  if (caps == CapsDraw::kSmall) {
    // A dot or ring smaller than its stroke is drawn by its caps, which renderers draw on an open path
    // only: closed, Qt and CairoSVG draw no square cap and Qt no round one, and Qt draws none where a path
    // ends where it starts; Qt draws next to nothing of so small a closed curve, and every renderer leaves
    // a hole in a ring narrower than its stroke, where the caps of its pieces drew none. So the loop is
    // written open, its last piece that has any length stopping a hundredth short of the first anchor
    // (pieces of no length after it, at that anchor, left out): the same curve, with its caps at both ends.
    size_t last = n;
    while (last-- > 0) {
      const Segment &a = segs[last], &b = segs[(last + 1) % n];
      if (!(a.p == b.p && a.out == a.p && b.in == b.p))
        break;
    }
    for (size_t i = 0; i < last; ++i)
      piece(segs[i], segs[i + 1]);
    const Segment &a = segs[last], &b = segs[(last + 1) % n];
    constexpr double kShort = 0.99;
    if (a.out == a.p && b.in == b.p) {
      d += " L";
      point({a.p.h + (b.p.h - a.p.h) * kShort, a.p.v + (b.p.v - a.p.v) * kShort});
      return;
    }
    const std::array<Pt, 3> cut = cutPiece(a, b, kShort);
    d += " C";
    point(cut[0]);
    d += ' ';
    point(cut[1]);
    d += ' ';
    point(cut[2]);
    return;
  }
  for (size_t i = 1; i < n; ++i)
    piece(segs[i - 1], segs[i]);
  if (closed) {
    const Segment& a = segs.back();
    const Segment& b = segs.front();
    // The reader merges a closing anchor that repeats the first one, so such a piece is written out; so is
    // the curve of a loop with one anchor.
    if (!(a.out == a.p && b.in == b.p) || (n > 1 && a.p == b.p))
      piece(a, b);
    d += " Z";
  }
}

} // namespace hostsimSvg_detail

void Svg::appendPathData(std::string& d, const std::vector<Segment>& segs, bool closed, double dotBound)
{
  hostsimSvg_detail::appendPathData(d, segs, closed, hostsimSvg_detail::UserSpace{}, dotBound);
}

double Svg::dotBound(const Art& art)
{
  // A loop the program closed that is smaller than its stroke drew, in its pieces, what their caps drew,
  // and no hole: closed, every renderer leaves a hole in a ring narrower than its stroke, and Qt draws
  // next to nothing of a smaller one. Where its extent is under the stroke width and its caps are round
  // or square, it is written open so that they draw. Anything larger, or unstroked, or closed as it was
  // read, is written closed; so is one with butt caps, which draw nothing at its ends: open, it leaves the
  // same hole, as does any path it could be written as (each piece drew solid on its own, but one path's
  // stroke, in one subpath or several, is filled as one, and the hole stays).
  const bool caps = art.lineCap == Art::kRoundCap || art.lineCap == Art::kSquareCap;
  return art.closedInProgram && art.stroked && caps && art.strokeWidth > 0 ? art.strokeWidth : 0;
}
} // namespace hostsim
