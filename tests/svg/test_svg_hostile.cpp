// Drawings made to hurt the reader: nesting through symbols, patterns and text past what the stack
// holds, style sheets that nest or chain selectors without end, long and looping href chains, and
// transforms that dwarf what they place. Each opens as it should or is refused with its reason; none
// writes a number that is not one.
#include "svg/PaintSvg.h"
#include "svg/SvgCss.h"
#include "svgSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace svgHostileTest {
using namespace hostsim;
using namespace svgtest;

std::string repeat(const std::string& s, int n)
{
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// A chain of n uses, each of the symbol that uses the next, wrapped in g groups first.
std::string useChain(int n, int groups = 0, const std::string& last = "<path d='M0 0 L1 1'/>")
{
  std::string s = repeat("<g>", groups) + "<use href='#s0'/>" + repeat("</g>", groups);
  for (int i = 0; i < n; ++i)
    s += "<symbol id='s" + std::to_string(i) + "'><use href='#s" + std::to_string(i + 1) + "'/></symbol>";
  return s + "<symbol id='s" + std::to_string(n) + "'>" + last + "</symbol>";
}

// A rect filled with a pattern whose content is filled with the next pattern, n deep.
std::string patternChain(int n)
{
  std::string s = "<rect width='10' height='10' fill='url(#p0)'/>";
  for (int i = 0; i < n; ++i)
    s += "<pattern id='p" + std::to_string(i) + "' width='1' height='1'><rect width='1' height='1' fill='url(#p" +
         std::to_string(i + 1) + ")'/></pattern>";
  return s + "<pattern id='p" + std::to_string(n) + "' width='1' height='1'><rect width='1' height='1'/></pattern>";
}

// Content is nested through symbols, patterns and text as deep as the element tree may be, and no
// deeper: past that the drawing is refused with its reason, long before the stack runs out.
TEST(SvgHostile, NestingThroughReferencesIsHeldToTheDepthLimit)
{
  const int limit = Svg::kMaxDepth;
  struct Case
  {
    const char* what;
    std::string body;
    bool opens;
  } cases[] = {
      {"a use chain at the limit", useChain(limit - 1), true},
      {"a use chain one past it", useChain(limit), false},
      {"a use chain of 10,000", useChain(10000), false},
      {"a pattern chain at the limit", patternChain(limit - 2), true},
      {"a pattern chain past it", patternChain(limit + 5), false},
      {"groups and uses together past it", useChain(limit / 2 + 1, limit / 2), false},
      {"a symbol's text whose spans take it past", useChain(limit - 20, 0, "<text>" + repeat("<tspan>", 30) + "x" +
                                                                                repeat("</tspan>", 30) + "</text>"),
       false},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = readSvg(wrap(c.body), &error);
    EXPECT_EQ(bool(doc), c.opens) << c.what << ": " << error;
    if (!c.opens) {
      EXPECT_NE(error.find("nested more than " + std::to_string(limit) + " levels deep"), std::string::npos)
          << c.what << ": " << error;
    }
    if (doc) {
      // What opened is written and reads back.
      const std::string out = Svg::write(*doc);
      EXPECT_TRUE(readSvg(out, &error)) << c.what << ": " << error;
    }
  }
}

TEST(SvgHostile, StyleSheetsThatNestOrChainWithoutEndAreRefused)
{
  const std::string rect = "<rect id='t' width='1' height='1'/>";
  struct Case
  {
    std::string sheet;
    const char* refusal; // empty: opens
  } cases[] = {
      {repeat(":not(", SvgCss::kMaxNesting) + "circle" + repeat(")", SvgCss::kMaxNesting) + "{fill:red}", ""},
      {repeat(":not(", SvgCss::kMaxNesting + 1) + "circle" + repeat(")", SvgCss::kMaxNesting + 1) + "{fill:red}",
       "nests :not() more than 32 levels deep"},
      {repeat(":not(", 20000) + "rect" + repeat(")", 20000) + "{fill:red}", "nests :not() more than 32 levels deep"},
      {"rect, " + repeat("g ", SvgCss::kMaxCompounds) + "rect{fill:red}", "more than 512 compound selectors"},
      {repeat("* ", SvgCss::kMaxCompounds - 1) + "rect{fill:red}", ""},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = readSvg(wrap("<style>" + c.sheet + "</style>" + rect), &error);
    EXPECT_EQ(bool(doc), !*c.refusal) << c.sheet.substr(0, 60) << ": " << error;
    EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
    if (*c.refusal) {
      EXPECT_EQ(error.find("a selector of the style sheet "), 0u) << error;
    }
  }
}

const Gradient* gradientOf(const Document& doc, const char* id)
{
  const Art* a = doc.findById(id);
  if (!a || !a->filled || a->fillPaint->kind != kGradientColor)
    return nullptr;
  return static_cast<const Gradient*>(Handles::instance().findAny(a->fillPaint->object));
}

// A chain of links is followed once however long; a loop ends where it closes, for each of its
// elements in the order its links go round from it.
TEST(SvgHostile, HrefChainsAndLoopsAreResolvedOnce)
{
  const int n = 10000;
  std::string chain = "<rect id='r' width='10' height='10' fill='url(#g0)'/>";
  for (int i = 0; i < n; ++i)
    chain += "<linearGradient id='g" + std::to_string(i) + "' href='#g" + std::to_string(i + 1) + "'/>";
  chain += "<linearGradient id='g" + std::to_string(n) + "' x2='0.5'><stop stop-color='red'/></linearGradient>";
  std::string loop = chain;
  loop.replace(loop.rfind("<linearGradient id='g" + std::to_string(n)), std::string::npos, "");
  loop.replace(loop.rfind("href='#g" + std::to_string(n) + "'"), std::string::npos,
               "href='#g0'><stop stop-color='lime'/></linearGradient>");
  for (const std::string* text : {&chain, &loop}) {
    std::string error;
    auto doc = readSvg(wrap(*text), &error);
    ASSERT_TRUE(doc) << error;
    const Gradient* g = gradientOf(*doc, "r");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->stops.size(), 1u);
    EXPECT_EQ(PaintSvg::hex(g->stops[0].color.values), text == &chain ? "#ff0000" : "#00ff00");
  }

  // a → b → c → a: each takes the stops of the first of them round from it that has any, and each
  // attribute likewise; d, outside the loop, takes the loop's from where it enters.
  auto doc = readSvg(wrap("<linearGradient id='a' href='#b'/>"
                          "<linearGradient id='b' href='#c' x1='0.25'><stop stop-color='red'/></linearGradient>"
                          "<linearGradient id='c' href='#a' x1='0.5'><stop stop-color='lime'/></linearGradient>"
                          "<linearGradient id='d' href='#c'/>"
                          "<rect id='ra' width='4' height='4' fill='url(#a)'/>"
                          "<rect id='rb' width='4' height='4' fill='url(#b)'/>"
                          "<rect id='rc' width='4' height='4' fill='url(#c)'/>"
                          "<rect id='rd' width='4' height='4' fill='url(#d)'/>"));
  ASSERT_TRUE(doc);
  const struct
  {
    const char* rect;
    const char* stop;
    double x1;
  } expected[] = {{"ra", "#ff0000", 0.25}, {"rb", "#ff0000", 0.25}, {"rc", "#00ff00", 0.5}, {"rd", "#00ff00", 0.5}};
  for (const auto& e : expected) {
    const Gradient* g = gradientOf(*doc, e.rect);
    ASSERT_TRUE(g && !g->stops.empty()) << e.rect;
    EXPECT_EQ(PaintSvg::hex(g->stops[0].color.values), e.stop) << e.rect;
    // The vector starts x1 of the 4-unit box in.
    EXPECT_NEAR(doc->findById(e.rect)->fillPaint->place().origin.h, 4 * e.x1, 1e-9) << e.rect;
  }

  // Patterns likewise, a chain of links leading to the tile's content.
  std::string patterns = "<rect id='t' width='10' height='10' fill='url(#p0)'/>";
  for (int i = 0; i < n; ++i)
    patterns += "<pattern id='p" + std::to_string(i) + "' href='#p" + std::to_string(i + 1) + "'/>";
  patterns += "<pattern id='p" + std::to_string(n) + "' width='2' height='2' patternUnits='userSpaceOnUse'>"
              "<rect width='1' height='1'/></pattern>";
  auto tiled = readSvg(wrap(patterns));
  ASSERT_TRUE(tiled);
  EXPECT_EQ(tiled->findById("t")->fillPaint->kind, kPatternColor);
}

// Two touching 10-unit lines under transforms that dwarf them are kept as written, out of the joins,
// and the document says so; the same lines under ordinary transforms are read as paths. Nothing that
// is not a number is written.
TEST(SvgHostile, TransformsThatSwallowWhatTheyPlaceKeepItAsWritten)
{
  const std::string lines = "<path id='a' d='M0 5 L10 5'/><path id='b' d='M10 5 L20 5'/>";
  struct Case
  {
    const char* transform;
    bool keptAsWritten;
  } cases[] = {
      {"translate(1e308 0)", true}, {"translate(1e20)", true},   {"skewX(90)", true},
      {"scale(1e307)", true},       {"translate(1e6 -1e6)", false}, {"rotate(33) scale(1e-4)", false},
      {"skewX(89)", false},         {"matrix(1e10 0 0 1e10 3e12 0)", false},
  };
  for (const Case& c : cases) {
    const std::string group = "<g transform='" + std::string(c.transform) + "'>";
    std::string error;
    auto doc = readSvg(wrap(group + lines + "</g>"), &error);
    ASSERT_TRUE(doc) << c.transform << ": " << error;
    size_t paths = 0;
    doc->forEachArt([&](const Art* art) { paths += art->type == Art::kPath; });
    EXPECT_EQ(paths, c.keptAsWritten ? 0u : 2u) << c.transform;
    ASSERT_EQ(doc->svgNotes.size(), c.keptAsWritten ? 1u : 0u) << c.transform;
    if (c.keptAsWritten) {
      EXPECT_NE(doc->svgNotes[0].find(" kept as written and left out of the joins: "), std::string::npos)
          << doc->svgNotes[0];
      EXPECT_NE(doc->svgNotes[0].find(" too large, too small or too skewed for the drawing's coordinates ("),
                std::string::npos)
          << doc->svgNotes[0];
    }
    const std::string out = Svg::write(*doc);
    EXPECT_EQ(out.find("nan"), std::string::npos) << out;
    EXPECT_EQ(out.find("inf"), std::string::npos) << out;
    if (c.keptAsWritten) {
      for (const char* line : {"<path id=\"a\" d=\"M0 5 L10 5\" />", "<path id=\"b\" d=\"M10 5 L20 5\" />"})
        EXPECT_NE(out.find(line), std::string::npos) << out;
    }
  }

  // Text and symbols under such a transform likewise: their positions would be lost in host space.
  std::string error;
  auto doc = readSvg(wrap("<symbol id='s'><path d='M0 0 L5 5'/></symbol><g transform='translate(1e20)'>"
                          "<text id='x' x='10' y='20'>hello<tspan x='30'>!</tspan></text><use id='u' href='#s' x='7'/>"
                          "</g>"),
                     &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->findById("x")->type, Art::kForeign);
  EXPECT_EQ(doc->findById("u")->type, Art::kForeign);
  const std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("<text id=\"x\" x=\"10\" y=\"20\">hello<tspan x=\"30\">!</tspan></text>"), std::string::npos)
      << out;
  EXPECT_NE(out.find("<use id=\"u\" href=\"#s\" x=\"7\" />"), std::string::npos) << out;
}

// Should anything put a number that is not one into the drawing, it is not saved.
TEST(SvgHostile, ADrawingHoldingANumberThatIsNotOneIsNotWritten)
{
  for (double bad : {double(NAN), HUGE_VAL}) {
    auto doc = readSvg(wrap("<path id='a' d='M0 0 L10 0 L10 10'/>"));
    ASSERT_TRUE(doc);
    Art* a = doc->findById("a");
    a->segments[1].p.h = bad;
    a->segments[1].in = a->segments[1].out = a->segments[1].p;
    a->readPathData = nullptr;
    struct Collect : Svg::Output
    {
      std::string text;
      void write(const char* data, size_t size) override { text.append(data, size); }
    } out;
    std::string error;
    EXPECT_FALSE(Svg::write(*doc, out, &error)) << out.text;
    EXPECT_EQ(error, "the drawing holds a coordinate or value that is not a finite number");
    EXPECT_EQ(out.text.find("nan"), std::string::npos);
    EXPECT_EQ(out.text.find("inf"), std::string::npos);
  }
}

} // namespace svgHostileTest
