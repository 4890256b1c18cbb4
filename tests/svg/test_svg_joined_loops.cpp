// Loops the join closes, as they are saved: each keeps its curve, closed, unless it is smaller than its own
// round- or square-capped stroke, which is saved open so that its caps draw it as its pieces did; a plain
// save writes a closed path closed; and what the join leaves in memory is what the saved file reads back.
#include "cli/cliProcess.h"
#include "join/joinFixture.h"
#include "support/svgPictures.h"
#include "svgOtherRenderers.h"
#include "svgSupport.h"
#include "win/WinTest.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace svgJoinedLoopsTest {
using namespace svgtest;
using namespace svgPictures;

std::string num(double v)
{
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string pathData(const Art* a)
{
  std::string d;
  Svg::appendPathData(d, a->segments, a->closed);
  return d;
}

bool curved(const Art* a)
{
  for (const Segment& s : a->segments)
    if (!(s.in == s.p) || !(s.out == s.p))
      return true;
  return false;
}

class JoinedLoops : public cliprocess::ProgramWithOwnPreferences
{
};

// A small "o" drawn in one stroke and a loop of one anchor with handles 0.6 from it, closed by a join at a
// Distance larger than either: both are saved with their curves and read back so.
TEST_F(JoinedLoops, ALoopTheJoinClosesIsSavedWithItsCurve)
{
  write("loops.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 40 40' fill='none' stroke='black'>"
                     "<path id='o' d='M5 5 C5.8 5 5.8 6.5 5 6.5 C4.2 6.5 4.2 5 4.9 5' stroke-width='0.2'/>"
                     "<path id='loop' d='M20 20 C20.6 20 20 20.6 20 20.02' stroke-width='0.5' "
                     "stroke-linecap='round'/>"
                     "<path id='other' d='M30 30 L38 38'/></svg>");
  const cliprocess::Ran r = run({"--quiet", "loops.svg", "--type", "Distance=2"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("3 paths in, 3 out, 0 joins made, 2 paths closed"), std::string::npos) << r.out;
  const std::string saved = cliprocess::readBytes(folder.file("loops-joined.svg"));
  std::string error;
  auto doc = readSvg(saved, &error);
  ASSERT_TRUE(doc) << error;
  const struct
  {
    const char* id;
    size_t anchors;
  } cases[] = {{"o", 2}, {"loop", 1}};
  for (const auto& c : cases) {
    const Art* a = doc->findById(c.id);
    ASSERT_TRUE(a) << c.id << "\n" << saved;
    EXPECT_TRUE(a->closed) << c.id;
    EXPECT_EQ(a->segments.size(), c.anchors) << c.id << ": " << pathData(a);
    EXPECT_TRUE(curved(a)) << c.id << " lost its curve: " << pathData(a);
  }
  // The "o" still draws as a ring around its middle, not as a short upright line.
  const std::string png = folder.file("o.png");
  const std::string command =
      "rsvg-convert -w 400 -h 400 -o '" + png + "' '" + folder.file("loops-joined.svg") + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const qorwin::Picture picture = qorwin::Picture::loadPng(png);
  ASSERT_FALSE(picture.empty());
  auto inked = [&](double x, double y) { return (picture.at(int(x * 10), int(y * 10)) >> 24) > 128; };
  EXPECT_TRUE(inked(5.6, 5.75)) << "the right side of the o";
  EXPECT_TRUE(inked(4.4, 5.75)) << "the left side of the o";
  EXPECT_FALSE(inked(5.0, 5.75)) << "the hole of the o";
}

// Whether the anchors and handles of a path lie within extent of its first anchor on each axis.
bool curvedWithin(const Art& a, double extent)
{
  const Pt at = a.segments[0].p;
  for (const Segment& s : a.segments)
    for (const Pt& q : {s.p, s.in, s.out})
      if (std::fabs(q.h - at.h) >= extent || std::fabs(q.v - at.v) >= extent)
        return false;
  return true;
}

// The join's rules as the README says them, run as a user runs them: a path whose ends meet at a corner
// sharper than the Angle allows is joined but not closed (an Angle above the corner's turn closes it); the
// Smooth rule lines up the two handles of a loop of one anchor that it closes, so a round loop becomes a
// bar (Smooth=0 keeps it round); ends that overlap by a hair are fused into an anchor whose handle points
// back whatever Smooth is, and only a Distance below the overlap keeps them apart, so that librsvg draws
// the side after them; a loop much smaller than its square-capped stroke is saved as a dot, open, whose
// caps librsvg draws at one and at twice the size of a unit to a pixel.
TEST_F(JoinedLoops, TheJoinsRulesAsTheReadmeSaysThem)
{
  const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' fill='none' stroke='black' ";
  write("corner.svg",
        svg +
            "viewBox='0 0 20 20'><path id='a' d='M10 2 L13 18 L7 18'/><path id='b' d='M7 18 L10 2'/></svg>");
  write("loop.svg", svg + "viewBox='0 0 40 40'><path id='a' d='M20 20 C30 10 30 30 20.01 20'/>"
                          "<path id='x' d='M0 0 L1 1'/></svg>");
  write("overlap.svg", svg + "viewBox='0 0 16 16'><path id='a' d='M2 4 L14 4 L14 14 L2 14 L2.0014 4'/>"
                             "<path id='x' d='M0 0 L1 1'/></svg>");
  // A loop a twentieth of its square-capped stroke across, closed at a whole unit, drawn a unit to a pixel.
  write("dot.svg",
        svg + "viewBox='0 0 256 256'><path id='a' d='M4.995 5 C5.1 4.9 5.1 5.1 5.005 5' stroke-width='4' "
              "stroke-linecap='square'/><path id='x' d='M0 0 L1 1'/></svg>");
  struct Row
  {
    const char* drawing;
    std::vector<std::string> options;
    const char* summary;
    bool closed;
    std::function<void(const Art&, const Image&, const std::string&)> check;
  };
  // Inked at (x, y) of a drawing 40 units wide (overlap: 16), drawn 256 pixels wide.
  auto inked = [](const Image& image, double x, double y, double across) {
    const int px = int(x * 256 / across), py = int(y * 256 / across);
    return (image.pixels[size_t(py) * size_t(image.width) + size_t(px)] >> 24) > 128;
  };
  const std::vector<Row> rows{
      {"corner.svg", {}, "1 join made, 0 paths closed", false, nullptr},
      {"corner.svg", {"--type", "Angle=170"}, "1 join made, 1 path closed", true, nullptr},
      {"loop.svg",
       {},
       "0 joins made, 1 path closed",
       true,
       [&](const Art& a, const Image& image, const std::string& what) {
         const Segment& s = a.segments[0];
         const double cross = (s.in.h - s.p.h) * (s.out.v - s.p.v) - (s.in.v - s.p.v) * (s.out.h - s.p.h);
         EXPECT_NEAR(cross, 0, 1e-9) << what << ": the handles are lined up";
         EXPECT_FALSE(inked(image, 27.5, 20, 40)) << what << ": the loop is a bar";
       }},
      {"loop.svg",
       {"--type", "Smooth=0"},
       "0 joins made, 1 path closed",
       true,
       [&](const Art& a, const Image& image, const std::string& what) {
         EXPECT_EQ(a.segments[0].out, (Pt{30, -10})) << what;
         EXPECT_TRUE(inked(image, 27.5, 20, 40)) << what << ": the loop is round";
       }},
      {"overlap.svg",
       {"--type", "Smooth=0"},
       "0 joins made, 1 path closed",
       true,
       [&](const Art& a, const Image& image, const std::string& what) {
         // The handle after the fused anchor points away from the side it starts, and librsvg draws
         // nothing of that side.
         const Segment &s = a.segments[0], &next = a.segments[1];
         EXPECT_LT((s.out.h - s.p.h) * (next.p.h - s.p.h) + (s.out.v - s.p.v) * (next.p.v - s.p.v), 0)
             << what;
         EXPECT_FALSE(inked(image, 8, 4, 16)) << what << ": librsvg now draws the side";
       }},
      {"dot.svg",
       {},
       "0 joins made, 1 path closed",
       false,
       [&](const Art& a, const Image& image, const std::string& what) {
         // Saved open, with its curve, and its square caps drawn at one times its size.
         EXPECT_TRUE(curved(&a)) << what;
         EXPECT_TRUE(inked(image, 5, 5, 256)) << what << ": librsvg draws no square cap here";
       }},
      {"overlap.svg",
       {"--type", "Distance=0.001"},
       "0 joins made, 0 paths closed",
       false,
       [&](const Art&, const Image& image, const std::string& what) {
         EXPECT_TRUE(inked(image, 8, 4, 16)) << what << ": the top side is drawn";
       }},
  };
  // One run for the rows of the same options, each drawing saved apart. Every run types the options it
  // does not name back to their defaults: a typed value is kept.
  std::vector<std::string> saved(rows.size());
  for (size_t first = 0; first < rows.size(); ++first) {
    if (!saved[first].empty())
      continue;
    std::vector<std::string> args{"--type", "Distance=0.05", "--type", "Angle=120", "--type", "Smooth=30"};
    args.insert(args.end(), rows[first].options.begin(), rows[first].options.end());
    std::vector<size_t> these;
    for (size_t i = first; i < rows.size(); ++i)
      if (rows[i].options == rows[first].options) {
        args.insert(args.end(), {rows[i].drawing, "-o", "out" + std::to_string(i) + ".svg"});
        these.push_back(i);
      }
    const cliprocess::Ran ran = run(args);
    ASSERT_EQ(ran.code, 0) << ran.err;
    for (size_t i : these) {
      const std::string result = "out" + std::to_string(i) + ".svg";
      std::string summary;
      for (const std::string& line : cliprocess::lines(ran.out))
        if (line.find("result: " + result) != std::string::npos)
          summary = line;
      EXPECT_NE(summary.find(rows[i].summary), std::string::npos) << rows[i].drawing << " " << ran.out;
      saved[i] = cliprocess::readBytes(folder.file(result));
    }
  }
  std::vector<Image> pictures;
  std::string error;
  ASSERT_TRUE(renderManyApart(saved, "/tmp/drawing.svg", pictures, error)) << error;
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string what = std::string(rows[i].drawing) + " row " + std::to_string(i);
    auto doc = readSvg(saved[i], &error);
    ASSERT_TRUE(doc) << error;
    const Art* a = doc->findById("a");
    ASSERT_TRUE(a) << what << "\n" << saved[i];
    EXPECT_EQ(a->closed, rows[i].closed) << what << "\n" << saved[i];
    if (rows[i].check)
      rows[i].check(*a, pictures[i], what + "\n" + saved[i]);
    // The dot at twice its size: the square cap is drawn.
    if (std::string(rows[i].drawing) == "dot.svg") {
      std::string twice = saved[i];
      twice.replace(twice.find("0 0 256 256"), 11, "0 0 128 128");
      Image picture;
      ASSERT_TRUE(renderApart(twice, "/tmp/drawing.svg", picture, error)) << error;
      EXPECT_TRUE(inked(picture, 5, 5, 128)) << what << ": at twice the size\n" << twice;
    }
  }
}

// The join run in-process on drawings given whole.
class LoopsJoined : public jointest::Join
{
protected:
  // Opens the drawing, joins every path at the distance and returns what is saved.
  std::string joinedText(const std::string& svg, double distance)
  {
    std::string error;
    doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
    EXPECT_TRUE(doc) << error;
    if (!doc)
      return "";
    EXPECT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
    jointest::Options o;
    o.distance = distance;
    junctate(o);
    return Svg::write(*doc);
  }
  // Opens the drawing and returns what is saved.
  std::string plainSaved(const std::string& svg)
  {
    std::string error;
    doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
    EXPECT_TRUE(doc) << error;
    return doc ? Svg::write(*doc) : "";
  }
};

// The ink of a picture: its alpha summed over every pixel, 255 to a pixel fully covered.
double ink(const Image& image)
{
  double sum = 0;
  for (uint32_t p : image.pixels)
    sum += p >> 24;
  return sum / 255;
}

// A tiny or small loop drawn open, its ends a tenth of its extent apart, closed by the join: one whose
// anchors and handles lie within the stroke width is saved open with round and square caps, so that they
// draw it, every other closed. Drawn by librsvg at one, four and ten times, each draws about the ink the
// open loop drew (antialiasing aside, nine tenths of it or more): closed, librsvg flattened so small a curve
// to nothing and left a hole in a ring narrower than its stroke. What draws of a loop with butt caps, which
// draw nothing at its ends, is its stroke along the curve the join left, open or closed; and a large flat
// loop is a stroke drawn back on itself, whose caps go once it is closed.
TEST_F(LoopsJoined, AClosedLoopDrawsAtLeastTheInkOfItsOpenInput)
{
  const double width = 2;
  struct Loop
  {
    std::string what;
    double extent; // of its anchors and handles
    std::string d; // around (5, 5)
  };
  std::vector<Loop> loops;
  auto n = [](double v) { return num(v); };
  for (double e : {0.01, 0.05, 0.3, 2.0, 4.0}) {
    // Flat: one anchor whose handles point opposite ways.
    loops.push_back(
        {"flat", e, "M5 5 C5 " + n(5 + e / 2) + " 5 " + n(5 - e / 2) + " " + n(5 + e / 10) + " 5"});
    // Round: two halves of a circle three quarters of the extent across (the handles reach further).
    const double across = 3 * e / 4, k = 2 * across / 3;
    loops.push_back({"round", e,
                     "M5 5 C" + n(5 + k) + " 5 " + n(5 + k) + " " + n(5 + across) + " 5 " + n(5 + across) +
                         " C" + n(5 - k) + " " + n(5 + across) + " " + n(5 - k) + " 5 " + n(5 - e / 10) +
                         " 5"});
  }
  std::vector<std::string> texts, whats;
  for (const Loop& loop : loops)
    for (const std::string cap : {"round", "square", "butt"})
      for (int zoom : {1, 4, 10}) {
        // Drawn 256 pixels wide: the view box is 256 / zoom units across, around the loop. Junctate joins
        // two paths or more: another lies out of sight.
        const double across = 256.0 / zoom;
        const std::string svg =
            "<svg xmlns='http://www.w3.org/2000/svg' viewBox='" + n(5 - across / 2) + " " +
            n(5 - across / 2) + " " + n(across) + " " + n(across) + "'><path id='loop' d='" + loop.d +
            "' fill='none' stroke='black' stroke-width='" + n(width) + "' stroke-linecap='" + cap +
            "'/><path d='M1000 1000 L1010 1000' stroke='black'/></svg>";
        const std::string what =
            loop.what + " " + n(loop.extent) + ", " + cap + " caps, " + std::to_string(zoom) + "x";
        const std::string saved = joinedText(svg, loop.extent / 5 + 0.01);
        const Art* a = art("loop");
        ASSERT_TRUE(a && a->closed) << what << "\n" << saved;
        const bool dot = loop.extent < width && cap != "butt";
        EXPECT_EQ(saved.find(" Z") == std::string::npos, dot) << what << "\n" << saved;
        if (cap == "butt" || (loop.what == "flat" && loop.extent >= width))
          continue;
        texts.insert(texts.end(), {svg, saved});
        whats.push_back(what + "\n" + saved);
      }
  // Drawn all in one process.
  std::vector<Image> pictures;
  std::string error;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, error)) << error;
  for (size_t i = 0; i < whats.size(); ++i)
    EXPECT_GE(ink(pictures[2 * i + 1]), 0.9 * ink(pictures[2 * i])) << whats[i];
}

// Random drawings of strokes, small loops and dots (lines of almost no length), with every cap, stroke widths
// from a tenth to three, some filled and not stroked, some under a scaled group, joined at distances from
// 0.05 to 2.
class LoopDrawings
{
public:
  explicit LoopDrawings(unsigned seed) : rng_(seed) {}

  std::string make()
  {
    static const char* const caps[] = {"", " stroke-linecap='round'", " stroke-linecap='square'",
                                       " stroke-linecap='butt'", " style='stroke-linecap:round'"};
    static const double widths[] = {0.1, 0.2, 0.5, 1, 2, 3};
    std::string body;
    const int paths = 3 + below(10);
    for (int i = 0; i < paths; ++i) {
      std::string shape;
      const double x = 2 * below(6) + 0.25 * below(3), y = 2 * below(6) + 0.25 * below(3);
      const double e = pick({0.005, 0.02, 0.1, 0.3, 0.6, 1.5});
      switch (below(5)) {
      case 0: // a stroke of two to four anchors, straight or curved, its ends on a coarse grid
      {
        shape = "<path d='M" + num(x) + " " + num(y);
        for (int k = 1 + below(3); k > 0; --k) {
          const double tx = 2 * below(6) + 0.25 * below(3), ty = 2 * below(6) + 0.25 * below(3);
          if (below(2))
            shape += " L" + num(tx) + " " + num(ty);
          else
            shape += " C" + num(tx + 1) + " " + num(ty - 1) + " " + num(tx - 0.5) + " " + num(ty + 0.5) +
                     " " + num(tx) + " " + num(ty);
        }
        shape += "'";
        break;
      }
      case 1: // a loop of one anchor, its handles e from it
        shape = "<path d='M" + num(x) + " " + num(y) + " C" + num(x + e) + " " + num(y) + " " + num(x) + " " +
                num(y + e) + " " + num(x + e / 10) + " " + num(y) + "'";
        break;
      case 2: // a flat loop of one anchor, its handles pointing opposite ways
        shape = "<path d='M" + num(x) + " " + num(y) + " C" + num(x) + " " + num(y + e) + " " + num(x) + " " +
                num(y - e) + " " + num(x) + " " + num(y + e / 20) + "'";
        break;
      case 3: // a round loop of two anchors, an "o"
        shape = "<path d='M" + num(x) + " " + num(y) + " C" + num(x + e) + " " + num(y) + " " + num(x + e) +
                " " + num(y + 2 * e) + " " + num(x) + " " + num(y + 2 * e) + " C" + num(x - e) + " " +
                num(y + 2 * e) + " " + num(x - e) + " " + num(y) + " " + num(x - e / 8) + " " + num(y) + "'";
        break;
      default: // a dot, as stroke icons draw one
        shape =
            "<line x1='" + num(x) + "' y1='" + num(y) + "' x2='" + num(x + 0.01) + "' y2='" + num(y) + "'";
        break;
      }
      // Some filled and not stroked: however small, such a loop keeps its curve (its caps draw nothing).
      const char* paint = below(5) == 0 ? " fill='black' stroke='none'" : "";
      body += shape + " id='p" + std::to_string(i) + "' stroke-width='" + num(widths[below(6)]) + "'" +
              caps[below(5)] + paint + "/>";
    }
    if (below(3) == 0)
      body = "<g transform='translate(3 1) scale(1.5)'>" + body + "</g>";
    return "<svg xmlns='http://www.w3.org/2000/svg' fill='none' stroke='black'>" + body + "</svg>";
  }
  double distance() { return pick({0.05, 0.3, 1, 2}); }

private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  double pick(std::initializer_list<double> values) { return values.begin()[below(int(values.size()))]; }
  std::mt19937 rng_;
};

// The document the join leaves in memory is what its saved file reads back: the same paths in the same
// order, point for point and closed flag for closed flag, but for a loop smaller than its stroke, which
// reads back open, its last anchor short of its first, all within its bound of the first.
TEST_F(LoopsJoined, WhatTheJoinLeavesIsWhatItsSavedFileReadsBack)
{
  size_t closedCurves = 0, dots = 0, filledLoops = 0;
  for (unsigned seed = 1; seed <= 120; ++seed) {
    LoopDrawings drawings(seed);
    const std::string svg = drawings.make();
    const std::string saved = joinedText(svg, drawings.distance());
    std::string error;
    auto back = readSvg(saved, &error);
    ASSERT_TRUE(back) << error << "\n" << saved;
    std::vector<const Art*> held, read;
    doc->forEachArt([&](Art* a) {
      if (a->type == Art::kPath)
        held.push_back(a);
    });
    back->forEachArt([&](Art* a) {
      if (a->type == Art::kPath)
        read.push_back(a);
    });
    const std::string what = "seed " + std::to_string(seed) + ": " + svg + "\nsaved:\n" + saved;
    // Under a scaled group a point is written as the number nearest to it in the group's space, which may
    // read back a unit in the last place or so away; in plain drawings it reads back exactly.
    const bool scaled = svg.find("scale(") != std::string::npos;
    auto equal = [scaled](const Pt& a, const Pt& b) {
      auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-12 * std::max(1.0, std::fabs(x)); };
      return scaled ? near(a.h, b.h) && near(a.v, b.v) : a == b;
    };
    ASSERT_EQ(held.size(), read.size()) << what;
    for (size_t i = 0; i < held.size(); ++i) {
      const Art& h = *held[i];
      const Art& r = *read[i];
      const std::string path = "path " + h.svgId + " of " + what;
      ASSERT_EQ(h.svgId, r.svgId) << path;
      if (!(h.closed && !r.closed)) {
        ASSERT_EQ(h.closed, r.closed) << path;
        ASSERT_EQ(h.segments.size(), r.segments.size()) << path;
        bool same = true;
        for (size_t k = 0; k < h.segments.size(); ++k) {
          const Segment &a = h.segments[k], &b = r.segments[k];
          same = same && equal(a.p, b.p) && equal(a.in, b.in) && equal(a.out, b.out);
        }
        EXPECT_TRUE(same) << path;
        closedCurves += h.closed && same && curved(&h);
        filledLoops += h.closed && curved(&h) && h.filled && !h.stroked && curvedWithin(h, 0.3);
        continue;
      }
      // A loop smaller than its stroke, read back open: its anchors as held, but for the last, which stops
      // short of the first (or, all at one place, lies a hair from it). Its bound is its stroke width with
      // round or square caps, which the group's scale, at most 1.5, maps into the host's space.
      ++dots;
      const bool caps = h.lineCap == Art::kRoundCap || h.lineCap == Art::kSquareCap;
      const double bound = caps && h.stroked ? 1.5 * h.strokeWidth * (1 + 1e-12) : 0;
      const Pt at = h.segments[0].p;
      auto within = [&](const Pt& q) {
        return std::fabs(q.h - at.h) < bound && std::fabs(q.v - at.v) < bound;
      };
      const size_t n = r.segments.size();
      ASSERT_GE(n, 2u) << path;
      ASSERT_LE(n, h.segments.size() + 1) << path;
      for (size_t k = 0; k + 1 < n; ++k)
        EXPECT_TRUE(equal(r.segments[k].p, h.segments[k].p)) << path;
      EXPECT_FALSE(r.segments[n - 1].p == at) << path;
      for (const Art* a : {&h, &r})
        for (const Segment& s : a->segments)
          EXPECT_TRUE(within(s.p) && within(s.in) && within(s.out)) << path;
    }
  }
  // The drawings hold both kinds, and small filled loops with no stroke.
  EXPECT_GT(closedCurves, 20u);
  EXPECT_GT(dots, 10u);
  EXPECT_GT(filledLoops, 5u);
}

// How much of a renderer's ink of a dot or ring may come and go where what draws is the same: a fifth (the
// caps the pieces drew where they met, of which a loop draws those at its start only, a square cap turned
// by the Smooth rule), and at least 3 pixels, as where a drawing is a few pixels across, the antialiased
// edges of two pieces drawn over each other add up to a pixel or two more than one path draws.
double noise(double ink)
{
  return std::max(3.0, 0.2 * ink);
}

// The ink each renderer there draws of each drawing, 256 pixels wide, under the renderer's name: librsvg,
// Qt, CairoSVG and Chromium where installed; each renderer started once for them all.
std::vector<std::pair<std::string, std::vector<double>>> inksOf(const std::vector<std::string>& texts)
{
  std::vector<std::pair<std::string, std::vector<double>>> out;
  for (const svgOtherRenderers::Drawn& drawn : svgOtherRenderers::drawnByEach(texts)) {
    out.push_back({drawn.renderer, {}});
    for (const Image& p : drawn.pictures)
      out.back().second.push_back(ink(p));
  }
  return out;
}

// The two halves of a ring of radius r around (x, y), each as two quarters, the first from the top round
// by the right, the second back by the left; attrs go on both.
std::string ringHalves(double x, double y, double r, const std::string& attrs,
                       const std::string& firstId = "")
{
  const double k = 0.5523 * r;
  auto p = [](double a, double b) { return num(a) + " " + num(b); };
  return "<path" + (firstId.empty() ? "" : " id='" + firstId + "'") + " d='M" + p(x, y - r) + " C" +
         p(x + k, y - r) + " " + p(x + r, y - k) + " " + p(x + r, y) + " C" + p(x + r, y + k) + " " +
         p(x + k, y + r) + " " + p(x, y + r) + "' " + attrs + "/><path d='M" + p(x, y + r) + " C" +
         p(x - k, y + r) + " " + p(x - r, y + k) + " " + p(x - r, y) + " C" + p(x - r, y - k) + " " +
         p(x - k, y - r) + " " + p(x, y - r) + "' " + attrs + "/>";
}

// Round-capped halves of rings smaller than their stroke, joined by a plain run into one closed loop each:
// each still draws in every renderer about as much as its halves drew. Closed, a dot drew next to nothing
// in Qt and a ring narrower than its stroke a hole in every renderer (three quarters of the ink of a ring
// of radius 0.5 at width 3, half of one 0.2 across at width 1), where the caps of the halves drew none: it
// is written open, so that its caps draw.
TEST_F(JoinedLoops, ATinyRingJoinedStillDrawsInEveryRenderer)
{
  const struct
  {
    const char* what;
    double r, width;
  } rings[] = {{"a ring 0.2 across at width 3", 0.1, 3},
               {"a ring of radius 0.5 at width 3", 0.5, 3},
               {"a ring 0.2 across at width 1", 0.1, 1}};
  std::vector<std::string> args{"--quiet"}, inputs;
  for (size_t i = 0; i < std::size(rings); ++i) {
    inputs.push_back("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 "
                     "10\">" +
                     replaced(ringHalves(5, 5, rings[i].r,
                                         "fill='none' stroke='black' stroke-width='" + num(rings[i].width) +
                                             "' stroke-linecap='round'"),
                              "'", "\"") +
                     "</svg>");
    write("ring" + std::to_string(i) + ".svg", inputs.back());
    args.push_back("ring" + std::to_string(i) + ".svg");
  }
  const cliprocess::Ran r = run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  // Drawn 256 pixels wide, and at the drawing's own size (the renderers draw it 256 pixels wide: a view box
  // 256 units across puts the ring a unit to a pixel).
  auto ownSize = [](const std::string& text) {
    return replaced(
        replaced(replaced(text, "width=\"10\"", "width=\"256\""), "height=\"10\"", "height=\"256\""),
        "viewBox=\"0 0 10 10\"", "viewBox=\"0 0 256 256\"");
  };
  std::vector<std::string> texts;
  for (size_t i = 0; i < std::size(rings); ++i) {
    const std::string saved = cliprocess::readBytes(folder.file("ring" + std::to_string(i) + "-joined.svg"));
    EXPECT_NE(r.out.find("ring" + std::to_string(i) + ".svg: 2 paths in, 1 out, 1 join made, 1 path closed"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(saved.find(" Z"), std::string::npos) << rings[i].what << "\n" << saved;
    texts.insert(texts.end(), {inputs[i], saved, ownSize(inputs[i]), ownSize(saved)});
  }
  for (const auto& [renderer, inks] : inksOf(texts)) {
    ASSERT_EQ(inks.size(), texts.size()) << renderer;
    for (size_t i = 0; i < texts.size(); i += 2) {
      const bool own = i % 4 == 2;
      EXPECT_GT(inks[i], 1) << renderer << ": the halves draw";
      EXPECT_GE(inks[i + 1], own ? inks[i] - noise(inks[i]) : 0.9 * inks[i])
          << renderer << ": " << rings[i / 4].what << (own ? " at its own size" : "") << "\n"
          << texts[i + 1];
    }
  }
}

// Lines of no length with round and square caps, plain and dashed (the dot of a "!"), in a drawing where
// the command runs: the run closes each, as its ends meet, and saves a dot that every renderer draws, at
// least as much as it drew of the input wherever it drew it (closed and dashed, Chromium drew nothing of
// it). A plain save keeps each as written.
TEST_F(JoinedLoops, ALineOfNoLengthTheRunClosesStillDrawsInEveryRenderer)
{
  std::string body;
  for (const char* cap : {"round", "square"})
    for (const char* dash : {"", " stroke-dasharray=\"2 1\""})
      body += std::string("<path id=\"") + cap[0] + (*dash ? "d" : "p") + "\" d=\"M" +
              std::to_string(8 + 8 * (body.size() % 5)) + " 8 L" + std::to_string(8 + 8 * (body.size() % 5)) +
              " 8\" fill=\"none\" stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"" + cap + "\"" + dash +
              "/>";
  const std::string input = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">" + body +
                            "<path d=\"M1 30 L10 30\" stroke=\"black\"/><path d=\"M10 30 L20 30\" "
                            "stroke=\"black\"/></svg>";
  write("bang.svg", input);
  const cliprocess::Ran r = run({"--quiet", "bang.svg", "--type", "Distance=1"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(run({"--quiet", "--open", "bang.svg", "--save", "plain.svg"}).code, 0);
  EXPECT_NE(r.out.find("1 join made, 4 paths closed"), std::string::npos) << r.out;
  const std::string saved = cliprocess::readBytes(folder.file("bang-joined.svg")),
                    plain = cliprocess::readBytes(folder.file("plain.svg"));
  std::string error;
  auto doc = readSvg(plain, &error);
  ASSERT_TRUE(doc) << error;
  for (const char* id : {"rp", "rd", "sp", "sd"})
    EXPECT_FALSE(doc->findById(id)->closed) << id << "\n" << plain;
  // Each dot alone, the others taken out, as input and as saved.
  std::vector<std::string> texts;
  for (const char* id : {"rp", "rd", "sp", "sd"})
    for (const std::string* text : {&input, &saved}) {
      pugi::xml_document xml;
      ASSERT_TRUE(xml.load_string(text->c_str())) << *text;
      for (pugi::xml_node n = xml.document_element().first_child(), next; n; n = next) {
        next = n.next_sibling();
        if (std::string(n.attribute("id").value()) != id)
          xml.document_element().remove_child(n);
      }
      std::ostringstream out;
      xml.save(out, "", pugi::format_raw);
      texts.push_back(out.str());
    }
  for (const auto& [renderer, inks] : inksOf(texts)) {
    ASSERT_EQ(inks.size(), texts.size()) << renderer;
    for (size_t i = 0; i < texts.size(); i += 2) {
      EXPECT_GT(inks[i + 1], 1) << renderer << " draws nothing of\n" << texts[i + 1];
      EXPECT_GE(inks[i + 1], 0.9 * inks[i]) << renderer << "\n" << texts[i + 1];
    }
  }
}

// A short line drawn closed with round caps draws a sliver in every renderer (none caps a closed path):
// saved plainly or beside a join, it is written closed, as it was, and draws as it did, where written open
// it drew a whole round dot.
TEST_F(JoinedLoops, AClosedPathTheJoinDidNotCloseIsSavedClosed)
{
  const std::string input =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\"><path id=\"s\" fill=\"none\" "
      "stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"round\" d=\"M8 8 L8.05 8 Z\"/><path id=\"q\" "
      "fill=\"none\" stroke=\"black\" stroke-width=\"3\" stroke-linecap=\"square\" d=\"M20 8 C20.1 8 20.1 "
      "8.1 20 "
      "8.1 Z\"/><path d=\"M1 30 L10 30\" stroke=\"black\"/><path d=\"M10 30 L20 30\" "
      "stroke=\"black\"/></svg>";
  write("sliver.svg", input);
  const cliprocess::Ran r = run({"--quiet", "sliver.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(run({"--quiet", "--open", "sliver.svg", "--save", "plain.svg"}).code, 0);
  EXPECT_NE(r.out.find("1 join made, 0 paths closed"), std::string::npos) << r.out;
  std::vector<std::string> texts{input};
  for (const char* name : {"sliver-joined.svg", "plain.svg"}) {
    texts.push_back(cliprocess::readBytes(folder.file(name)));
    for (const char* d : {"d=\"M8 8 L8.05 8 Z\"", "d=\"M20 8 C20.1 8 20.1 8.1 20 8.1 Z\""})
      EXPECT_NE(texts.back().find(d), std::string::npos) << name << "\n" << texts.back();
  }
  // At eight times a unit to a pixel.
  for (std::string& text : texts)
    text = replaced(text, "viewBox=\"0 0 32 32\"", "viewBox=\"0 0 32 32\" width=\"256\"");
  for (const auto& [renderer, inks] : inksOf(texts)) {
    ASSERT_EQ(inks.size(), texts.size()) << renderer;
    for (size_t i : {1, 2})
      EXPECT_NEAR(inks[i], inks[0], std::max(3.0, 0.05 * inks[0])) << renderer << "\n" << texts[i];
  }
}

// How the writer gives a loop smaller than its stroke (a bound of 3, its stroke width): open, its last
// piece stopping short of the first anchor past pieces of no length that end there, so that its end is not
// its start (Qt takes a path that ends at its start for a closed one, and draws it no caps); and a loop all
// at one place as a line a thousandth of the bound long.
TEST(SvgDots, ALoopSmallerThanItsStrokeIsWrittenOpenWhereItsCapsDraw)
{
  auto at = [](double h) { return Segment{{h, -8}, {h, -8}, {h, -8}, true}; };
  const struct
  {
    const char* what;
    std::vector<Segment> segs;
    const char* start; // what the path data starts with
    double end;        // the x of its last point, where it is not closed
  } rows[] = {
      {"a trailing piece of no length at the first anchor",
       {at(8), at(8.05), at(8)},
       "M8 8 L8.05 8 L",
       8.0005},
      {"two trailing pieces of no length", {at(8), at(8.05), at(8), at(8)}, "M8 8 L8.05 8 L", 8.0005},
      {"no trailing piece", {at(8), at(8.05)}, "M8 8 L8.05 8 L", 8.0005},
      {"all at one place", {at(8), at(8)}, "M8 8 L", 8.003},
      {"one anchor", {at(8)}, "M8 8 L", 8.003},
      {"larger than the stroke: closed", {at(8), at(11)}, "M8 8 L11 8 Z", 0},
  };
  for (const auto& row : rows) {
    std::string d;
    Svg::appendPathData(d, row.segs, true, 3);
    EXPECT_EQ(d.compare(0, std::strlen(row.start), row.start), 0) << row.what << ": " << d;
    if (row.end) {
      double x = 0, y = 0;
      ASSERT_EQ(std::sscanf(d.c_str() + d.rfind('L') + 1, "%lf %lf", &x, &y), 2) << d;
      EXPECT_NEAR(x, row.end, 1e-9) << row.what << ": " << d;
      EXPECT_EQ(y, 8) << row.what << ": " << d;
      EXPECT_EQ(d.find('Z'), std::string::npos) << row.what << ": " << d;
    }
    std::string closed;
    Svg::appendPathData(closed, row.segs, true);
    EXPECT_NE(closed.find('Z'), std::string::npos) << row.what << ": with no bound it is written closed";
  }
}

// Dots and rings as drawings hold them: the two halves of rings from a fifteenth of their stroke across to
// larger than it, a line of almost no length (a stroke icon's bullet), a loop of one anchor, a line of no
// length, and a short line drawn closed; with butt, round and square caps, plain, dashed or with markers;
// joined once (drawn by every renderer one, four and eight times the size of a unit to a pixel), and at
// eight times also joined twice and three times (each time the saved text read again) and saved plainly.
// Wherever a renderer drew the input, it draws each result with about the same ink (see noise). A loop the
// join closes that is smaller than its round- or square-capped stroke is written open, so that its caps
// draw; any other closed path, and every path a plain save writes, is written closed. A line of no length
// is written as one every renderer draws. With butt caps no form of one path draws what the pieces of a
// loop smaller than its stroke drew, each solid on its own (one path's stroke is filled as one and leaves
// a hole in it, in every renderer: a third of their ink for a ring a fifteenth of its stroke across): it is
// written closed, and a second and third join keep what the first drew.
TEST_F(LoopsJoined, DotsAndRingsDrawAsTheirPiecesDidInEveryRenderer)
{
  const double x = 37.3, y = 21.7, width = 3;
  auto n = [](double v) { return num(v); };
  struct Shape
  {
    std::string what;
    std::string paths; // STYLE where each path's style goes; the one the join keeps has the id d
    bool small;        // smaller than its stroke, so that the caps draw it
    bool readClosed = false;
  };
  std::vector<Shape> shapes;
  for (double r : {0.1, 0.5, 1.4, 2.5})
    shapes.push_back({"ring halves of radius " + n(r), ringHalves(x, y, r, "STYLE", "d"), 2 * r < width});
  shapes.push_back(
      {"bullet",
       "<line id='d' x1='" + n(x) + "' y1='" + n(y) + "' x2='" + n(x + 0.01) + "' y2='" + n(y) + "' STYLE/>",
       true});
  shapes.push_back({"loop of one anchor",
                    "<path id='d' d='M" + n(x) + " " + n(y) + " C" + n(x + 0.2) + " " + n(y) + " " + n(x) +
                        " " + n(y + 0.2) + " " + n(x + 0.02) + " " + n(y) + "' STYLE/>",
                    true});
  shapes.push_back({"line of no length",
                    "<path id='d' d='M" + n(x) + " " + n(y) + " L" + n(x) + " " + n(y) + "' STYLE/>", true});
  shapes.push_back({"short line drawn closed",
                    "<path id='d' d='M" + n(x) + " " + n(y) + " L" + n(x + 0.05) + " " + n(y) + " Z' STYLE/>",
                    true, true});
  const std::string marker =
      "<defs><marker id='m' markerWidth='1' markerHeight='1' refX='0.5' refY='0.5' "
      "markerUnits='userSpaceOnUse'><circle cx='0.5' cy='0.5' r='0.4' fill='red'/></marker>"
      "</defs>";
  const std::vector<std::pair<std::string, std::string>> styles{
      {"plain", ""},
      {"dashed", " stroke-dasharray='4 2'"},
      {"with markers", " marker-start='url(#m)' marker-mid='url(#m)' marker-end='url(#m)'"},
  };
  const char* const rounds[] = {"joined once", "joined twice", "joined three times", "saved plainly"};
  // Every text drawn once: the results of many rows are alike.
  std::vector<std::string> texts;
  std::map<std::string, size_t> textAt;
  auto add = [&](const std::string& text) {
    const auto [at, fresh] = textAt.emplace(text, texts.size());
    if (fresh)
      texts.push_back(text);
    return at->second;
  };
  struct Row
  {
    std::string what;
    size_t input;
    std::vector<size_t> results; // by rounds
    bool lineOfNoLength, caps, buttBelowStroke;
  };
  std::vector<Row> rows;
  for (const Shape& shape : shapes)
    for (const char* cap : {"round", "square", "butt"})
      for (const auto& [how, style] : styles)
        for (int zoom : {1, 4, 8}) {
          // Drawn 256 pixels wide around the shape; Junctate joins two paths or more, so two more lie out of
          // sight.
          const double across = 256.0 / zoom;
          const std::string svg =
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + n(x - across / 2 + 0.37) + " " +
              n(y - across / 2 + 0.21) + " " + n(across) + " " + n(across) + "\">" +
              replaced(marker +
                           replaced(shape.paths, "STYLE",
                                    "fill='none' stroke='black' stroke-width='" + n(width) +
                                        "' stroke-linecap='" + cap + "'" + style) +
                           "<path d='M1000 1000 L1010 1000' stroke='black'/>"
                           "<path d='M1010 1000 L1020 1000' stroke='black'/>",
                       "'", "\"") +
              "</svg>";
          const std::string what =
              shape.what + ", " + cap + " caps, " + how + ", " + std::to_string(zoom) + "x";
          const bool caps = std::string(cap) != "butt";
          // What the join closed that is smaller than its round- or square-capped stroke is written open;
          // all else closed.
          const bool open = caps && shape.small && !shape.readClosed;
          Row row{what, add(svg),
                  {},   shape.what == "line of no length",
                  caps, !caps && shape.small && !shape.readClosed};
          std::string text = svg;
          for (const char* round : rounds) {
            // Joined again, or saved plainly, at eight times only, where it draws largest.
            if (round != rounds[0] && zoom != 8)
              break;
            const bool plain = std::string(round) == "saved plainly";
            text = plain ? plainSaved(svg) : joinedText(text, 0.05);
            const Art* a = art("d");
            ASSERT_TRUE(a && a->closed == (!plain || shape.readClosed)) << what << ", " << round << "\n"
                                                                        << text;
            if (!plain || shape.readClosed) {
              EXPECT_EQ(text.find(" Z") == std::string::npos, open && !plain) << what << ", " << round << "\n"
                                                                              << text;
            }
            row.results.push_back(add(text));
          }
          rows.push_back(row);
        }
  for (const auto& [renderer, inks] : inksOf(texts)) {
    ASSERT_EQ(inks.size(), texts.size()) << renderer;
    for (const Row& row : rows) {
      for (size_t k = 0; k < row.results.size(); ++k) {
        // A butt-capped loop smaller than its stroke is held to what the first join drew of it.
        const bool joined = k < 3;
        const size_t was = row.buttBelowStroke && joined ? row.results[0] : row.input;
        const double before = inks[was], after = inks[row.results[k]];
        const std::string what = renderer + ": " + row.what + ", " + rounds[k] + "\n" + texts[row.results[k]];
        // A line of no length is written as a dot every renderer draws, also where it drew nothing of it
        // before (Qt draws nothing of a path of no length, nor CairoSVG its square caps).
        if (row.lineOfNoLength && row.caps && joined) {
          EXPECT_GT(after, 1) << what;
          EXPECT_GE(after, before - noise(before)) << what;
          continue;
        }
        if (before < 1)
          continue; // the renderer drew (next to) nothing of it
        EXPECT_NEAR(after, before, noise(before)) << what << "\nbefore:\n" << texts[was];
      }
    }
  }
}

} // namespace svgJoinedLoopsTest
