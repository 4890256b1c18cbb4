// Numbers as text, both ways: the writer's fast path writes the text the general algorithm writes, the
// reader's fast path reads the double the general reader reads, and a path that comes back unchanged
// comes back with its own path data, its numbers as short as the drawing gave them.
#include "svgSupport.h"

#include "svg/SvgNumber.h"
#include "svg/SvgPathData.h"

#include <charconv>
#include <cstring>
#include <random>

namespace {
using namespace svgtest;

std::string shortest(double v)
{
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v == 0 ? 0.0 : v);
  return std::string(buf, r.ptr);
}

std::string written(double v)
{
  std::string out;
  SvgNumber::append(out, v);
  return out;
}

TEST(SvgNumberText, WrittenAsTheShortestTextThatReadsBack)
{
  // Where the fixed form and the exponent form meet, whole numbers, negative zero, the range's ends.
  const double edges[] = {0.0,   -0.0,   0.001, 0.0001, 0.00123, 1e-3,  1e5,    100000, 123456, 1200000,
                          1e14,  1e15,   1e16,  0.1,    0.5,     -0.25, 189.718, 1694.8, 1e300, 5e-324,
                          999999999999999.0, 123456789012345.6, 0.30000000000000004, 10.299999999999999};
  for (double v : edges)
    EXPECT_EQ(written(v), shortest(v)) << v;
  // Decimals as drawings give them, sums of them, and any bits at all.
  std::mt19937_64 rng(7);
  int differ = 0;
  for (int i = 0; i < 200000; ++i) {
    const double decimal = static_cast<double>(static_cast<int64_t>(rng() % 20000000) - 10000000) /
                           std::pow(10.0, static_cast<double>(rng() % 9));
    uint64_t bits = rng();
    double any;
    std::memcpy(&any, &bits, sizeof any);
    for (double v : {decimal, decimal + 0.1, decimal / 3, any})
      if (std::isfinite(v) && written(v) != shortest(v) && ++differ < 10)
        ADD_FAILURE() << written(v) << " written for " << shortest(v);
  }
}

TEST(SvgNumberText, PlainDecimalsReadAsTheGeneralReaderReadsThem)
{
  using hostsimSvg_detail::Numbers;
  auto general = [](const char* s, double& v) -> size_t {
    const char* p = s;
    bool neg = *p == '-';
    if (*p == '-' || *p == '+')
      ++p;
    auto r = std::from_chars(p, s + std::strlen(s), v, std::chars_format::general);
    if (r.ec != std::errc())
      return 0;
    v = neg ? -v : v;
    return static_cast<size_t>(r.ptr - s);
  };
  const char* texts[] = {"12.5", ".25", "3.", "-0", "-.5", "+7", "0.1", "1e5", "1.5e-3", "123456789012345",
                         "1234567890123456", "0.000000000000001", "0.0000000000000001", "1.5.5", "9007199254740993",
                         "00012.50", "5e", "179769313486231570000000000000000000000"};
  for (const char* t : texts) {
    Numbers in(t);
    double fast = 0, reference = 0;
    const size_t used = general(t, reference);
    ASSERT_EQ(in.number(fast), used > 0) << t;
    if (used) {
      EXPECT_EQ(fast, reference) << t;
      EXPECT_EQ(std::signbit(fast), std::signbit(reference)) << t;
      EXPECT_EQ(in.offset(), used) << t;
    }
  }
  std::mt19937_64 rng(11);
  for (int i = 0; i < 100000; ++i) {
    char t[48];
    std::snprintf(t, sizeof t, "%.*f", static_cast<int>(rng() % 12), static_cast<double>(rng() % 1000000000) / (1 + rng() % 977));
    Numbers in(t);
    double fast = 0, reference = 0;
    general(t, reference);
    ASSERT_TRUE(in.number(fast)) << t;
    ASSERT_EQ(fast, reference) << t;
  }
}

// The d attribute of the path with this id in a saved text.
std::string savedData(const std::string& text, const std::string& id)
{
  size_t at = text.find("id=\"" + id + "\"");
  if (at == std::string::npos)
    return "(no " + id + ")";
  size_t d = text.find(" d=\"", at);
  return text.substr(d + 4, text.find('"', d + 4) - d - 4);
}

TEST(SvgNumberText, UnchangedPathsKeepTheirPathData)
{
  // Relative data whose sums are not the decimals written, arcs, shorthands, a compound path, paths
  // under transforms of a group and of their own.
  const std::string drawing = wrap(
      "<path id='rel' d='m 189.618,20.1 l 0.1,0.2 0.3,-0.1 h 5 z'/>"
      "<g transform='translate(10.5 3) rotate(30)'><path id='arc' d='M10 10 a5 5 0 0 1 10 0 s 3 4 5 6'/>"
      "<path id='both' d='m 0.1,0.2 0.3,0.4 M 5 5 l 1e-1 2.50' transform='scale(1.1)'/></g>"
      "<path id='styled' style='fill:none;stroke:#000' d='m 1.1 1.1 l 0.2 0.2'/>");
  auto doc = readSvg(drawing);
  ASSERT_TRUE(doc);
  const std::string saved = Svg::write(*doc);
  EXPECT_EQ(savedData(saved, "rel"), "m 189.618,20.1 l 0.1,0.2 0.3,-0.1 h 5 z");
  EXPECT_EQ(savedData(saved, "arc"), "M10 10 a5 5 0 0 1 10 0 s 3 4 5 6");
  EXPECT_EQ(savedData(saved, "both"), "m 0.1,0.2 0.3,0.4 M 5 5 l 1e-1 2.50");
  EXPECT_EQ(savedData(saved, "styled"), "m 1.1 1.1 l 0.2 0.2");
  // Written as it came, it reads back as the same drawing.
  auto again = readSvg(saved);
  ASSERT_TRUE(again);
  expectSameDrawing(*doc, *again);
}

TEST(SvgNumberText, TextTheWriterWouldMakeAgainIsNotKept)
{
  // Each path comes back with its own text; a copy is kept only where the writer would write the path
  // otherwise.
  struct Case
  {
    const char* d;
    bool kept;
  };
  const Case cases[] = {
      {"M10 20 L30.5 40.25 L-7 0.5", false},
      {"M0.1 2 L99999 -12345.678901234 Z", false},
      {"M5 5 Z", false},
      {"M123456.5 1 L2 2", false},
      {"M10,20 L30,40", true},                  // commas
      {"M1 2L3 4", true},                       // no space before the command
      {"M 1 2 L 3 4", true},                    // spaces after the commands
      {"m1 2 l3 4", true},                      // relative
      {"M1 2 L3 4 L5 6 L7 8 L1 2 Z", true},     // the line back to the first anchor is merged
      {"M1.50 2 L3 4", true},                   // a trailing zero
      {"M01 2 L3 4", true},                     // a leading zero
      {"M.5 2 L3 4", true},                     // no zero before the point
      {"M0.05 2 L3 4", true},                   // below 0.1
      {"M-0 2 L3 4", true},                     // "-0" is written "0"
      {"M100000 2 L3 4", true},                 // a long whole number may be written as 1e+05
      {"M1.1234567890123456 2 L3 4", true},     // sixteen digits
      {"M1 2 C3 4 5 6 7 8", true},              // curves are always kept
      {"M1 2 L3 4 Z M5 6 L7 8", true},          // a compound path
      {"M1 2 L3 4 ", true},                     // trailing space
  };
  std::string paths;
  for (size_t i = 0; i < std::size(cases); ++i)
    paths += "<path id='p" + std::to_string(i) + "' d='" + cases[i].d + "'/>";
  auto doc = readSvg(wrap(paths));
  ASSERT_TRUE(doc);
  const std::string saved = Svg::write(*doc);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string id = "p" + std::to_string(i);
    EXPECT_EQ(savedData(saved, id), cases[i].d) << id;
    const Art* art = doc->findById(id);
    ASSERT_TRUE(art) << id;
    EXPECT_EQ(art->readPathData != nullptr, cases[i].kept) << cases[i].d;
  }
}

TEST(SvgNumberText, ChangedPathsAreWrittenAnew)
{
  auto doc = readSvg(wrap("<path id='moved' d='m 1 2 l 3 4'/><path id='both' d='M0 0 L1 1 M5 5 l 1 1'/>"
                          "<g id='g' transform='translate(100 0)'><path id='stays' d='m 7 7 l 1 1'/></g>"));
  ASSERT_TRUE(doc);
  Art* moved = doc->findById("moved");
  Art* both = doc->findById("both");
  Art* group = doc->findById("g");
  ASSERT_TRUE(moved && both && group && both->last);
  // An anchor moved; a subpath gone; a path put into a group with a transform of its own, where its
  // text would draw it elsewhere.
  moved->segments[1].p.h += 1;
  moved->segments[1].in = moved->segments[1].out = moved->segments[1].p;
  doc->disposeArt(both->last);
  Art* pasted = doc->duplicate(doc->findById("stays"));
  pasted->svgId = "pasted";
  moved->parent->insertFirst(pasted);
  const std::string saved = Svg::write(*doc);
  EXPECT_EQ(savedData(saved, "moved"), "M1 2 L5 6");
  EXPECT_EQ(savedData(saved, "stays"), "m 7 7 l 1 1");
  EXPECT_EQ(savedData(saved, "pasted"), "M107 7 L108 8");
  EXPECT_NE(savedData(saved, "both").find('5'), std::string::npos);
  EXPECT_EQ(savedData(saved, "both").find('0'), std::string::npos) << savedData(saved, "both");
}

TEST(SvgNumberText, SavedWithTheIndentingOfTheFile)
{
  // The first indented line of the tree gives a level; markup in a comment or document type before the
  // root does not count.
  const struct
  {
    const char* text;
    const char* level;
  } cases[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg'>\n <g id='a'>\n  <path d='M0 0 L1 1'/>\n </g>\n</svg>", " "},
      {"<svg xmlns='http://www.w3.org/2000/svg'>\n\t<g id='a'>\n\t\t<path d='M0 0 L1 1'/>\n\t</g>\n</svg>", "\t"},
      {"<svg xmlns='http://www.w3.org/2000/svg'><g id='a'><path d='M0 0 L1 1'/></g></svg>", "  "},
      {"<?xml version='1.0'?>\n<!--\n    <dc:title>x</dc:title>\n-->\n<!DOCTYPE svg [\n    <!ENTITY e 'x'>\n]>\n"
       "<svg xmlns='http://www.w3.org/2000/svg'>\n <g id='a'>\n  <path d='M0 0 L1 1'/>\n </g>\n</svg>",
       " "},
  };
  for (const auto& c : cases) {
    auto doc = readSvg(c.text);
    ASSERT_TRUE(doc) << c.text;
    const std::string saved = Svg::write(*doc);
    const size_t g = saved.find("<g id=\"a\"");
    ASSERT_NE(g, std::string::npos) << saved;
    const size_t line = saved.rfind('\n', g);
    EXPECT_EQ(saved.substr(line + 1, g - line - 1), c.level) << saved;
  }
}

} // namespace
