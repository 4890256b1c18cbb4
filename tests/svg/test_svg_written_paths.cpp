// Paths the writer writes anew, as after a join: each piece as the curve or line it is, a closing piece
// that the reader would otherwise merge away, and numbers under a kept transform as short as they were
// given; each written path reads back as the same anchors and handles.
#include "svgSupport.h"

namespace {
using namespace svgtest;

// An anchor in user space (y down) with its handles; a handle left out is on its anchor.
struct Anchor
{
  Pt p, in, out;
  Anchor(double x, double y) : p{x, y}, in{x, y}, out{x, y} {}
  Anchor(double x, double y, Pt in_, Pt out_) : p{x, y}, in(in_), out(out_) {}
};

Pt host(const Pt& user) { return {user.h, -user.v}; }

std::vector<Segment> hostSegments(const std::vector<Anchor>& anchors)
{
  std::vector<Segment> segs;
  for (const Anchor& a : anchors) {
    Segment s;
    s.p = host(a.p);
    s.in = host(a.in);
    s.out = host(a.out);
    segs.push_back(s);
  }
  return segs;
}

// The saved text of a drawing whose path "p" now has these segments.
std::string savedWith(const std::string& drawing, const std::vector<Segment>& segs, bool closed)
{
  auto doc = readSvg(drawing);
  EXPECT_TRUE(doc);
  if (!doc)
    return "";
  Art* art = doc->findById("p");
  EXPECT_TRUE(art);
  art->segments = segs;
  art->closed = closed;
  return Svg::write(*doc);
}

TEST(SvgWrittenPaths, EachPieceIsWrittenAsItIsAndReadsBackTheSame)
{
  const Pt none{0, 0};
  const struct
  {
    const char* what;
    std::vector<Anchor> anchors;
    bool closed;
    const char* d;
  } cases[] = {
      {"a line", {{0, 0}, {20, 0}}, false, "M0 0 L20 0"},
      {"a curve", {{0, 0, none, {5, 5}}, {20, 0, {15, 5}, {20, 0}}}, false, "M0 0 C5 5 15 5 20 0"},
      {"a curve whose first handle is on its anchor",
       {{0, 0}, {20, 0, {10, 10}, {20, 0}}},
       false,
       "M0 0 C0 0 10 10 20 0"},
      {"a curve whose second handle is on its anchor",
       {{0, 0, none, {10, 10}}, {20, 0}},
       false,
       "M0 0 C10 10 20 0 20 0"},
      {"a closed path whose last anchor repeats the first",
       {{0, 0}, {10, 0}, {10, 10}, {0, 0}},
       true,
       "M0 0 L10 0 L10 10 L0 0 L0 0 Z"},
      {"a closing curve onto a repeated first anchor",
       {{0, 0, {-5, 5}, {0, 0}}, {10, 0}, {0, 0}},
       true,
       "M0 0 L10 0 L0 0 C0 0 -5 5 0 0 Z"},
      {"a closing line", {{0, 0}, {10, 0}, {10, 10}}, true, "M0 0 L10 0 L10 10 Z"},
      {"a closing curve", {{0, 0, {-5, 5}, {0, 0}}, {10, 0}}, true, "M0 0 L10 0 C10 0 -5 5 0 0 Z"},
  };
  for (const auto& c : cases) {
    const std::vector<Segment> segs = hostSegments(c.anchors);
    const std::string saved = savedWith(wrap("<path id='p' d='M1 1 L2 2'/>"), segs, c.closed);
    EXPECT_NE(saved.find(std::string(" d=\"") + c.d + "\""), std::string::npos) << c.what << "\n" << saved;
    auto again = readSvg(saved);
    ASSERT_TRUE(again) << c.what;
    const Art* read = again->findById("p");
    ASSERT_TRUE(read) << c.what;
    EXPECT_EQ(read->closed, c.closed) << c.what;
    ASSERT_EQ(read->segments.size(), segs.size()) << c.what;
    for (size_t i = 0; i < segs.size(); ++i) {
      EXPECT_EQ(read->segments[i].p, segs[i].p) << c.what << ", anchor " << i;
      EXPECT_EQ(read->segments[i].in, segs[i].in) << c.what << ", anchor " << i;
      EXPECT_EQ(read->segments[i].out, segs[i].out) << c.what << ", anchor " << i;
    }
  }
}

TEST(SvgWrittenPaths, NumbersUnderAKeptTransformReadBackExactlyAndNoLongerThanGiven)
{
  // The second anchor moves, so the path is written anew; the first is written with numbers that read
  // back as exactly the same point, and no longer than those it was given, however many digits they had.
  const char* const numbers[] = {"0.5", "1.1", "12.25", "1.234567890123456", "0.1000000000000001",
                                 "123.4567890123457", "1.2345678901234567", "1000.000000000001"};
  const char* const transforms[] = {"scale(3)", "translate(0.1 0.2) scale(1.1)", "rotate(30)",
                                    "matrix(0.3 0.1 -0.2 0.7 11.3 -5.9)"};
  for (const char* transform : transforms)
    for (const char* x : numbers) {
      const std::string given = std::string("M") + x + " 7";
      const std::string drawing = wrap(std::string("<g transform='") + transform + "'><path id='p' d='" + given +
                                       " L30 40'/></g>");
      auto doc = readSvg(drawing);
      ASSERT_TRUE(doc) << transform << " " << x;
      std::vector<Segment> segs = doc->findById("p")->segments;
      ASSERT_EQ(segs.size(), 2u);
      segs[1].p.h += 1;
      segs[1].in = segs[1].out = segs[1].p;
      const std::string saved = savedWith(drawing, segs, false);
      const size_t d = saved.find(" d=\"M");
      ASSERT_NE(d, std::string::npos) << saved;
      const std::string written = saved.substr(d + 4, saved.find(" L", d) - d - 4);
      EXPECT_LE(written.size(), given.size()) << transform << ": " << written << " written for " << given;
      auto again = readSvg(saved);
      ASSERT_TRUE(again);
      EXPECT_EQ(again->findById("p")->segments[0].p, segs[0].p) << transform << ": " << written << " for " << given;
    }
}

} // namespace
