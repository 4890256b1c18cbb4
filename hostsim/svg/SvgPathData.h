#pragma once
// Path data and the numbers of SVG text: the scanner of number lists that every numeric attribute is
// read through, the builder that turns path commands into cubic segments, and numbers written as text.
#include "document/Geometry.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

inline bool isSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// A cursor over a list of numbers separated by whitespace and/or commas.
class Numbers
{
public:
  Numbers(const char* s) : p_(s), begin_(s), end_(s + std::strlen(s)) {}
  void skip()
  {
    while (*p_ && isSpace(*p_))
      ++p_;
    if (*p_ == ',') {
      ++p_;
      while (*p_ && isSpace(*p_))
        ++p_;
    }
  }
  void skipSpace()
  {
    while (*p_ && isSpace(*p_))
      ++p_;
  }
  bool atEnd()
  {
    skipSpace();
    return !*p_;
  }
  bool atNumber()
  {
    skip();
    char c = *p_;
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
  }
  bool number(double& out)
  {
    skip();
    const char* s = p_;
    bool neg = false;
    if (*s == '+' || *s == '-') {
      neg = *s == '-';
      ++s;
    }
    if (!((*s >= '0' && *s <= '9') || *s == '.'))
      return false;
    if (const char* end = plainDecimal(s, out)) {
      if (neg)
        out = -out;
      p_ = end;
      return true;
    }
    auto r = std::from_chars(s, end_, out, std::chars_format::general);
    if (r.ec != std::errc() || !std::isfinite(out))
      return false;
    if (neg)
      out = -out;
    p_ = r.ptr;
    return true;
  }
  bool flag(bool& out)
  {
    skip();
    if (*p_ == '0' || *p_ == '1') {
      out = *p_ == '1';
      ++p_;
      return true;
    }
    return false;
  }
  char peek()
  {
    skipSpace();
    return *p_;
  }
  char take() { return *p_++; }
  size_t offset() const { return static_cast<size_t>(p_ - begin_); }

  // A number of at most 15 digits without an exponent ("12.5", ".25", "3."), read as the exact
  // quotient of two exactly held numbers, which is the double the general reader gives; null for
  // anything else.
  static const char* plainDecimal(const char* s, double& out)
  {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    uint64_t m = 0;
    int fraction = 0;
    bool any = false;
    for (; *s >= '0' && *s <= '9'; ++s, any = true) {
      if (m >= 100000000000000ull)
        return nullptr;
      m = m * 10 + static_cast<uint64_t>(*s - '0');
    }
    if (*s == '.') {
      for (++s; *s >= '0' && *s <= '9'; ++s, any = true) {
        if (m >= 100000000000000ull || fraction == 15)
          return nullptr;
        m = m * 10 + static_cast<uint64_t>(*s - '0');
        ++fraction;
      }
    }
    if (!any || *s == 'e' || *s == 'E')
      return nullptr;
    out = static_cast<double>(m) / kPow10[fraction];
    return s;
  }

private:
  const char* p_;
  const char* begin_;
  const char* end_;
};

struct Subpath
{
  std::vector<Segment> segs;
  bool closed = false;
};

class PathBuilder
{
public:
  std::vector<Subpath> paths;
  // Room the first subpath is given at once (its commands, counted before parsing).
  size_t firstRoom = 0;

  void moveTo(Pt p)
  {
    paths.push_back({});
    paths.back().segs.reserve(std::exchange(firstRoom, 0));
    paths.back().segs.push_back({p, p, p, true});
    cur_ = start_ = p;
    lastC2_ = lastQ_ = p;
    prevCmd_ = 'M';
  }
  void ensureStarted()
  {
    if (paths.empty() || paths.back().closed) {
      Pt s = start_;
      moveTo(s);
    }
  }
  void lineTo(Pt p)
  {
    ensureStarted();
    paths.back().segs.push_back({p, p, p, true});
    cur_ = lastC2_ = lastQ_ = p;
  }
  void cubicTo(Pt c1, Pt c2, Pt p)
  {
    ensureStarted();
    paths.back().segs.back().out = c1;
    paths.back().segs.push_back({p, c2, p, true});
    cur_ = p;
    lastC2_ = c2;
    lastQ_ = p;
  }
  void quadTo(Pt q, Pt p)
  {
    Pt c1{cur_.h + 2.0 / 3 * (q.h - cur_.h), cur_.v + 2.0 / 3 * (q.v - cur_.v)};
    Pt c2{p.h + 2.0 / 3 * (q.h - p.h), p.v + 2.0 / 3 * (q.v - p.v)};
    cubicTo(c1, c2, p);
    lastQ_ = q;
  }
  void arcTo(double rx, double ry, double angle, bool large, bool sweep, Pt p);
  void close()
  {
    if (paths.empty() || paths.back().closed)
      return;
    Subpath& sp = paths.back();
    if (sp.segs.size() > 1 && sp.segs.back().p == sp.segs.front().p) {
      sp.segs.front().in = sp.segs.back().in;
      sp.segs.pop_back();
    }
    sp.closed = true;
    cur_ = lastC2_ = lastQ_ = start_;
  }
  Pt cur() const { return cur_; }
  Pt reflectedC2(char prev) const
  {
    if (prev == 'C' || prev == 'S')
      return {2 * cur_.h - lastC2_.h, 2 * cur_.v - lastC2_.v};
    return cur_;
  }
  Pt reflectedQ(char prev) const
  {
    if (prev == 'Q' || prev == 'T')
      return {2 * cur_.h - lastQ_.h, 2 * cur_.v - lastQ_.v};
    return cur_;
  }
  char prevCmd_ = 0;

private:
  Pt cur_, start_, lastC2_, lastQ_;
};

// Reads path data up to its first error, as renderers draw it: subpaths go into b.
void parsePathData(const char* d, PathBuilder& b);

} // namespace hostsimSvg_detail

} // namespace hostsim
