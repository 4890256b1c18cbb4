// Style sheets and paint servers as renderers apply them: rules matched as renderers match them and kept
// through a save, gradient spread methods, pattern view boxes and symbol view boxes.
#include "css/CssSyntax.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/svgPictures.h"
#include "svg/CssSelectors.h"
#include "svg/PaintSvg.h"
#include "svgSupport.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <thread>

namespace svgStylesTest {
using namespace hostsim;
using namespace svgtest;

// The fill of the element with id "t" as #rrggbb ("none" when it is not filled).
std::string fillOf(const Document& doc)
{
  const Art* a = doc.findById("t");
  if (!a)
    return "missing";
  if (!a->filled)
    return "none";
  return PaintSvg::hex(a->fillPaint->values);
}

TEST(SvgCss, RulesMatchAsRenderersMatchThem)
{
  const std::string t = "<rect id='t' width='1' height='1'/>";
  std::string deep = t;
  for (int i = 0; i < 60; ++i)
    deep = "<g>" + deep + "</g>";
  struct Case
  {
    const char* sheet;
    std::string body;
    const char* fill;
  } cases[] = {
      {"rect{fill:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red} .k{fill:blue}", "<rect id='t' class='a k' width='1' height='1'/>", "#0000ff"},
      {"#t{fill:lime} .k{fill:blue}", "<rect id='t' class='k' width='1' height='1'/>", "#00ff00"},
      {"rect{fill:red}", "<rect id='t' fill='blue' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red}", "<rect id='t' style='fill:blue' width='1' height='1'/>", "#0000ff"},
      {"rect{fill:red !important}", "<rect id='t' style='fill:blue' width='1' height='1'/>", "#ff0000"},
      {"rect[id|=\"t\"]{fill:red} rect[id^=x]{fill:blue}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"[data-k~='b']{fill:red}", "<rect id='t' data-k='a b' width='1' height='1'/>", "#ff0000"},
      {"[data-k$=z]{fill:red}", "<rect id='t' data-k='a b' width='1' height='1'/>", "#000000"},
      {"g > rect:last-child{fill:red}", "<g><rect id='t' width='1' height='1'/><!-- c --></g>", "#ff0000"},
      // The style element is the first child.
      {"rect:nth-child(2n+1){fill:red}", "<rect id='t' width='1' height='1'/><rect width='1' height='1'/>",
       "#000000"},
      {"rect:nth-of-type(2){fill:red}",
       "<circle r='1'/><rect width='1' height='1'/><rect id='t' width='1' height='1'/>", "#ff0000"},
      {"circle + rect{fill:red}", "<circle r='1'/><rect id='t' width='1' height='1'/>", "#ff0000"},
      {"circle ~ rect{fill:red}", "<circle r='1'/><path d='M0 0'/><rect id='t' width='1' height='1'/>",
       "#ff0000"},
      {"svg rect:not(.k, #u){fill:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"g rect{fill:red}", "<rect id='t' width='1' height='1'/>", "#000000"},
      {"/* rect{fill:red} */ rect{fill: <!-- x --> lime}", "<rect id='t' width='1' height='1'/>", "#00ff00"},
      {"g{fill:red}", "<g><rect id='t' width='1' height='1'/></g>", "#ff0000"},
      // A style attribute is matched as the drawing wrote it, not as the sheet settled it on its element.
      {".s{stroke:blue} [style^='fill'] + rect{fill:red}",
       "<rect class='s' style='fill:lime' width='1' height='1'/><rect id='t' width='1' height='1'/>",
       "#ff0000"},
      // Matching stops where no other ancestor or sibling can match, never where one still can.
      {".a > .b rect{fill:red}", "<g class='a'><g class='b'><g>" + t + "</g></g></g>", "#ff0000"},
      {".a > .b rect{fill:red}", "<g class='a'><g class='c'><g class='b'>" + t + "</g></g></g>", "#000000"},
      // The inner .b fails on its parent; the outer one matches.
      {".a > .b rect{fill:red}",
       "<g class='a'><g class='b'><g class='c'><g class='b'>" + t + "</g></g></g></g>", "#ff0000"},
      {".a ~ .b rect{fill:red}", "<g class='a'/><g class='b'><g class='b'>" + t + "</g></g>", "#ff0000"},
      {".a + .b rect{fill:red}", "<g class='a'/><g/><g class='b'>" + t + "</g>", "#000000"},
      {".a + .b ~ .c rect{fill:red}", "<g class='a'/><g class='b'/><g/><g class='c'>" + t + "</g>",
       "#ff0000"},
      {".a .b > .c rect{fill:red}",
       "<g class='a'><g class='b'><g class='x'><g class='c'>" + t + "</g></g></g></g>", "#000000"},
      // A chain of descendants over a deep tree that fails at its far end.
      {"x g g g g g g g g g g g g g g g g g g g g g g g g g g g g g g rect{fill:red}", deep, "#000000"},
      {"[data-k='v1']{fill:red}", "<rect id='t' data-k='v1' width='1' height='1'/>", "#ff0000"},
      {"[data-k='v1']{fill:red}", "<rect id='t' data-k='v2' width='1' height='1'/>", "#000000"},
      {"[data-k='a b']{fill:red}", "<rect id='t' data-k='a b' width='1' height='1'/>", "#ff0000"},
      {"circle[data-k='v']{fill:red}", "<rect id='t' data-k='v' width='1' height='1'/>", "#000000"},
      {"[data-k]{fill:red}", "<rect id='t' data-k='' width='1' height='1'/>", "#ff0000"},
      {"[data-k^='v']{fill:red}", "<rect id='t' data-k='vw' width='1' height='1'/>", "#ff0000"},
      {"[data-k='v']{fill:red} [data-k]{fill:blue}", "<rect id='t' data-k='v' width='1' height='1'/>",
       "#0000ff"},
      {"[data-k]{fill:blue} rect[data-k='v']{fill:red}", "<rect id='t' data-k='v' width='1' height='1'/>",
       "#ff0000"},
      // Rules with no type: of places, of an attribute's end.
      {":first-child{fill:red}", "<g><rect id='t' width='1' height='1'/></g>", "#ff0000"},
      {"g :first-child{fill:red}", "<g><circle r='1'/><rect id='t' width='1' height='1'/></g>", "#000000"},
      {"g > :nth-child(2){fill:red}", "<g><circle r='1'/><rect id='t' width='1' height='1'/></g>", "#ff0000"},
      {":last-of-type{fill:red}", "<g><rect id='t' width='1' height='1'/><circle r='1'/></g>", "#ff0000"},
      {"[href$='.png']{fill:red}", "<rect id='t' href='a.png' width='1' height='1'/>", "#ff0000"},
      // A value or the value and a hyphen, not any value that starts with it.
      {"[data-k|=v]{fill:red}", "<rect id='t' data-k='v' width='1' height='1'/>", "#ff0000"},
      {"[data-k|=v]{fill:red}", "<rect id='t' data-k='v-w' width='1' height='1'/>", "#ff0000"},
      {"[data-k|=v]{fill:red}", "<rect id='t' data-k='vw' width='1' height='1'/>", "#000000"},
      // An important own style wins over an important rule.
      {"rect{fill:red !important}", "<rect id='t' style='fill:blue !important' width='1' height='1'/>",
       "#0000ff"},
      // A list with a member naming a state applies to its other members; one not CSS drops the list.
      {"#t, rect:hover{fill:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"#t, rect::before{fill:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"#t, rect:bogus{fill:red}", "<rect id='t' width='1' height='1'/>", "#000000"},
      {"#t, rect::bogus{fill:red}", "<rect id='t' width='1' height='1'/>", "#000000"},
      {"#t, rect:not(:hover){fill:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      // Sheets and styles read as CSS reads them: strings, escapes, comments and blocks as tokens, a value
      // the renderer drops losing to the one before, an important declaration of a style winning.
      {"rect[data-t=\"{\"]{fill:red}", "<rect id='t' data-t='{' width='1' height='1'/>", "#ff0000"},
      {"rect{fi\\6c l:red}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {".a/**/.b{fill:red}", "<rect id='t' class='a b' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red}}rect{fill:blue}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red} @media print{rect{fill:blue}} rect{stroke:none}",
       "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red;stroke:url(#x) ; fill:blue", "<rect id='t' width='1' height='1'/>", "#0000ff"},
      {"rect{fill:red;fill:bogus}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:red;fill:url(#x) bogus}", "<rect id='t' width='1' height='1'/>", "#ff0000"},
      {"rect{fill:#00f;fill:#12345}", "<rect id='t' width='1' height='1'/>", "#0000ff"},
      {"rect{fill:rgb(0,0,255,)} rect{fill:lime;fill:hwb(0 0% 0%)}", "<rect id='t' width='1' height='1'/>",
       "#00ff00"},
      {"circle{fill:red}", "<rect id='t' style='fill:blue !important;fill:lime' width='1' height='1'/>",
       "#0000ff"},
      {"circle{fill:red}", "<rect id='t' style='fill:lime;fill:bogus' width='1' height='1'/>", "#00ff00"},
  };
  for (const Case& c : cases) {
    std::string text = wrap("<style>" + std::string(c.sheet) + "</style>" + c.body);
    std::string error;
    auto doc = readSvg(text, &error);
    ASSERT_TRUE(doc) << c.sheet << ": " << error;
    EXPECT_EQ(fillOf(*doc), c.fill) << c.sheet << " " << c.body;
    // Written, the sheet and the element are as read, and they paint alike.
    std::string out = Svg::write(*doc);
    auto again = readSvg(out, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(fillOf(*again), c.fill) << c.sheet << "\n" << out;
  }
  // The sheet is written back whole, rules that matched and rules that did not, and the rect carries no
  // style of its own.
  const std::string sheet = "@font-face{font-family:F} a:hover{fill:red} ::selection{fill:red} "
                            "rect{fill:blue} path, g circle{fill:red}";
  auto doc =
      readSvg(wrap("<style>" + sheet + "</style><rect id='t' width='1' height='1'/><path d='M0 0 L1 1'/>"));
  ASSERT_TRUE(doc);
  std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("<style>" + sheet + "</style>"), std::string::npos) << out;
  EXPECT_NE(out.find("<rect id=\"t\" width=\"1\" height=\"1\" />"), std::string::npos) << out;
  auto again = readSvg(out);
  ASSERT_TRUE(again);
  EXPECT_EQ(fillOf(*again), "#0000ff");
}

// A declaration after another of its property, in a style: the reader takes it exactly where the
// renderer's library draws with it, and drops it where that library keeps the one before.
TEST(SvgCss, ADeclarationIsTakenWhereTheRendererTakesIt)
{
  struct Kind
  {
    const char* property;
    const char* before;  // the declaration before, whose look a dropped value leaves
    const char* element; // with STYLE for its style
    double x, y;         // a point, in a drawing 10 wide, that the value inks and the one before does not
                         // (or the other way round, when inverse)
    bool inverse;
  };
  const Kind fill{"fill", "fill:#0000ff", "<rect width='10' height='10' style='STYLE'/>", 5, 5, false};
  const Kind opacity{
      "opacity", "opacity:0.2", "<rect width='10' height='10' fill='#0000ff' style='STYLE'/>", 5, 5, false};
  const Kind width{
      "stroke-width", "stroke-width:1", "<path d='M2 5 H8' stroke='black' style='STYLE'/>", 5, 6.3, false};
  const Kind cap{"stroke-linecap",
                 "stroke-linecap:butt",
                 "<path d='M3 5 H7' stroke='black' stroke-width='2' style='STYLE'/>",
                 7.5,
                 5,
                 false};
  const Kind visibility{
      "visibility", "visibility:visible", "<rect width='10' height='10' style='STYLE'/>", 5, 5, true};
  const Kind display{"display", "display:none", "<rect width='10' height='10' style='STYLE'/>", 5, 5, false};
  const struct
  {
    const Kind& kind;
    const char* value;
  } cases[] = {
      {fill, "red"},
      {fill, "RED"},
      {fill, "#f00"},
      {fill, "#F00"},
      {fill, "#ff000080"},
      {fill, "#f008"},
      {fill, "#12345"},
      {fill, "rgb(255,0,0)"},
      {fill, "RGB(255, 0, 0)"},
      {fill, "rgb(255 0 0)"},
      {fill, "rgb(255 0 0 / 50%)"},
      {fill, "rgb(100%,0%,0%)"},
      {fill, "rgb(100%,0,0)"},
      {fill, "rgb(255,0,0,)"},
      {fill, "rgba(255,0,0,0.5)"},
      {fill, "hsl(0,100%,50%)"},
      {fill, "hsl(0deg 100% 50%)"},
      {fill, "hsl(0,100,50)"},
      {fill, "hwb(0 0% 0%)"},
      {fill, "lab(50 60 40)"},
      {fill, "transparent"},
      {fill, "rebeccapurple"},
      {fill, "none"},
      {fill, "currentColor"},
      {fill, "url(#g)"},
      {fill, "url(#g) red"},
      {fill, "url(#nothing) red"},
      {fill, "url(#g) bogus"},
      {fill, "red blue"},
      {fill, "bogus"},
      {fill, "inherit"},
      {fill, "initial"},
      {fill, "unset"},
      {fill, "revert"},
      {fill, "re\\64"},
      {opacity, "0.5"},
      {opacity, "50%"},
      {opacity, "1e0"},
      {opacity, "bogus"},
      {opacity, "0.5 0.5"},
      {width, "4"},
      {width, "4px"},
      {width, "4PX"},
      {width, "0.5in"},
      {width, "4q"},
      {width, "4rem"},
      {width, "bogus"},
      {width, "4 4"},
      {width, "50%"},
      {cap, "round"},
      {cap, "ROUND"},
      {cap, "square"},
      {cap, "bogus"},
      {visibility, "hidden"},
      {visibility, "collapse"},
      {visibility, "bogus"},
      {display, "inline"},
      {display, "table-cell"},
      {display, "flex"},
      {display, "bogus"},
  };
  std::vector<std::string> texts;
  std::vector<bool> taken;
  for (const auto& c : cases) {
    const std::string style = std::string(c.kind.before) + ";" + c.kind.property + ":" + c.value;
    std::string element = c.kind.element;
    element.replace(element.find("STYLE"), 5, style);
    texts.push_back("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><linearGradient id='g'>"
                    "<stop offset='0' stop-color='#00ff00'/></linearGradient>" +
                    element + "</svg>");
    const std::vector<CssSyntax::Declaration> read = CssSyntax::declarations(style);
    ASSERT_EQ(read.size(), 2u) << style;
    taken.push_back(read[1].taken);
  }
  std::vector<svgPictures::Image> pictures;
  std::string error;
  ASSERT_TRUE(svgPictures::renderManyApart(texts, "/tmp/drawing.svg", pictures, error)) << error;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const svgPictures::Image& image = pictures[i];
    ASSERT_GT(image.width, 0) << texts[i];
    const uint32_t pixel =
        image.pixels[size_t(c.kind.y * 25.6) * size_t(image.width) + size_t(c.kind.x * 25.6)];
    // Drawn as the declaration before draws it: a blue fill, one fifth opaque, no ink, ink.
    bool before;
    if (&c.kind == &fill)
      before = pixel == 0xff0000ffu;
    else if (&c.kind == &opacity)
      before = (pixel >> 24) > 40 && (pixel >> 24) < 60;
    else
      before = ((pixel >> 24) > 128) == c.kind.inverse;
    EXPECT_EQ(taken[i], !before) << c.kind.property << ":" << c.value << " (pixel " << std::hex << pixel
                                 << ")";
  }
  // A reference alone marked important gets its fallback of none, one with a fallback keeps its own.
  std::string out;
  CssSyntax::append(out, "stroke", "url(#g)", true);
  CssSyntax::append(out, "fill", "url(#g) red", true);
  CssSyntax::append(out, "stroke", "url(#g)", false);
  EXPECT_EQ(out, "stroke:url(#g) none !important;fill:url(#g) red !important;stroke:url(#g)");
}

// The forms of a n + b, over five rects that are a group's only children (so the first is place 1):
// which of them each rule paints. A form that cannot be read paints nothing.
TEST(SvgCss, StructuralPlacesCountAsWritten)
{
  struct Case
  {
    const char* selector;
    const char* painted; // the places painted, "" for none
  } cases[] = {
      {"rect:nth-child(-n+3)", "123"},
      {"rect:nth-child(2n+1)", "135"},
      {"rect:nth-child(odd)", "135"},
      {"rect:nth-child(ODD)", "135"},
      {"rect:nth-child(even)", "24"},
      {"rect:nth-child(n)", "12345"},
      {"rect:nth-child(+5)", "5"},
      {"rect:nth-child(-2n+3)", "13"},
      {"rect:nth-child( -n + 3 )", "123"},
      {"rect:nth-child(2n - 1)", "135"},
      {"rect:nth-child(-n-1)", ""},
      {"rect:nth-last-child(-n+2)", "45"},
      {"rect:nth-of-type(3n)", "3"},
      {"rect:first-child", "1"},
      {"rect:last-of-type", "5"},
      {"rect:only-child", ""},
      {"rect:only-of-type", ""},
      {"rect:nth-child(1000000000)", ""},
      // Numbers are held within 32 bits, and counted there: where a place less b does not fit, nothing
      // matches (as the renderer's library counts them).
      {"rect:nth-child(1000000001)", ""},
      {"rect:nth-child(1000000001n+4)", "4"},
      {"rect:nth-child(n-9223372036854775808)", ""},
      {"rect:nth-child(-9223372036854775808n+1)", "1"},
      {"rect:nth-child(-9223372036854775809n+2)", "2"},
      {"rect:nth-child(9223372036854775807n-9223372036854775806)", ""},
      {"rect:nth-child(99999999999999999999999)", ""},
      {"rect:nth-child(-99999999999999999999999n+3)", "3"},
      {"rect:nth-child(2147483648n-2147483644)", "3"},
      {"rect:nth-child(2147483647n -2147483645)", "2"},
      {"rect:nth-child(-2147483648n+2)", "2"},
      {"rect:nth-child(-n+2147483648)", "12345"},
      {"rect:nth-child(n-2147483646)", "1"},
      {"rect:nth-child(n - 2147483647)", ""},
      {"rect:nth-child(4294967297n+2)", "2"},
      {"rect:nth-child(2147483647n+2147483647)", ""},
      {"rect:nth-child(-2147483647n-2147483647)", ""},
      // Not read: spaces inside a number or after a sign, signs twice, what is not an integer.
      {"rect:nth-child(2 n+1)", ""},
      {"rect:nth-child(- n+3)", ""},
      {"rect:nth-child(n+-1)", ""},
      {"rect:nth-child(n+)", ""},
      {"rect:nth-child(1.5)", ""},
      {"rect:nth-child(3x)", ""},
      {"rect:nth-child(2x)", ""},
      // With no type (the root is its own first and last child: these do not reach it).
      {":nth-child(3)", "3"},
      {"g > :nth-child(2)", "2"},
      {"g :first-child", "1"},
      {"g :last-of-type", "5"},
      {":nth-last-of-type(2)", "4"},
  };
  for (const Case& c : cases) {
    std::string body = "<g>";
    for (int i = 1; i <= 5; ++i)
      body += "<rect id='r" + std::to_string(i) + "' width='1' height='1'/>";
    std::string error;
    auto doc =
        readSvg(wrap("<style>" + std::string(c.selector) + "{fill:red}</style>" + body + "</g>"), &error);
    ASSERT_TRUE(doc) << c.selector << ": " << error;
    std::string painted;
    for (int i = 1; i <= 5; ++i)
      if (PaintSvg::hex(doc->findById(("r" + std::to_string(i)).c_str())->fillPaint->values) == "#ff0000")
        painted += std::to_string(i);
    EXPECT_EQ(painted, c.painted) << c.selector;
  }
  // Alone in its group, a rect is its only child and the only one of its type.
  for (const char* only :
       {"rect:only-child", "rect:only-of-type", "g > :nth-child(-n+1):nth-last-child(-n+1)"}) {
    auto doc = readSvg(wrap("<style>" + std::string(only) +
                            "{fill:red}</style><g><rect id='t' width='1' height='1'/></g>"
                            "<g><rect id='u' width='1' height='1'/><circle r='1'/></g>"));
    ASSERT_TRUE(doc) << only;
    EXPECT_EQ(fillOf(*doc), "#ff0000") << only;
    EXPECT_EQ(PaintSvg::hex(doc->findById("u")->fillPaint->values) == "#ff0000",
              std::string(only) == "rect:only-of-type")
        << only;
  }
}

// A rule right after one whose selector differs in a single part, where both are looked up alike, matches
// what it matches alone: it is not taken for the one before.
TEST(SvgCss, RulesThatDifferInOnePartMatchApart)
{
  const std::string body =
      "<g><rect id='r0' width='1' height='1'/><g>"
      "<rect id='r1' x='1' width='1' height='1'/>"
      "<rect id='r2' y='1' class='a' width='1' height='1'/><circle id='c' r='1'/>"
      "<rect id='r3' class='ab' width='1' height='1'/><rect id='r4' width='1' height='1'/>"
      "</g></g>";
  // The elements the rules stroke blue.
  auto blue = [&](const std::string& sheet) {
    std::string error;
    auto doc = readSvg(wrap("<style>" + sheet + "</style>" + body), &error);
    EXPECT_TRUE(doc) << sheet << ": " << error;
    std::string out;
    for (const char* id : {"r0", "r1", "r2", "c", "r3", "r4"})
      if (const Art* a = doc ? doc->findById(id) : nullptr;
          a && a->stroked && PaintSvg::hex(a->strokePaint->values) == "#0000ff")
        out += std::string(id) + " ";
    return out;
  };
  const std::pair<const char*, const char*> pairs[] = {
      {"rect:nth-child(2n+1)", "rect:nth-child(2n+2)"},    // b
      {"rect:nth-child(2n+1)", "rect:nth-child(3n+1)"},    // a
      {"rect:nth-child(odd)", "rect:nth-last-child(odd)"}, // counted from the end
      {"rect:nth-child(odd)", "rect:nth-of-type(odd)"},    // among its type
      {"rect:nth-child(n)", "rect:only-of-type"},          // kind
      {"rect[x]", "rect[y]"},                              // attribute
      {"rect[class*=a]", "rect[class*=b]"},                // value
      {"rect[class*=a]", "rect[class~=a]"},                // operator
      {":not(.a)", ":not(.ab)"},                           // inside :not()
      {"svg > g > rect", "g > g > rect"},                  // an earlier compound's type
      {"svg > g > rect", "svg > g rect"},                  // combinator
      {"svg > g > rect", "svg > g > rect"},                // the same
  };
  for (const auto& [first, second] : pairs) {
    const std::string alone = blue(std::string(second) + "{stroke:#0000ff}");
    EXPECT_FALSE(alone.empty()) << second;
    EXPECT_EQ(blue(std::string(first) + "{fill:#ff0000} " + second + "{stroke:#0000ff}"), alone)
        << first << " then " << second;
  }
}

// A sheet's attribute selectors as CSS's grammar reads them, wherever they stand, each with the type of its
// compound; what is not one by the grammar is not listed.
TEST(SvgCss, AttributeSelectorsAreReadByTheirGrammar)
{
  auto listed = [](const std::string& sheet) {
    std::string out;
    for (const CssSyntax::AttributeSelector& a : CssSyntax::attributeSelectors(sheet))
      out += "[" + a.prefix + (a.prefix.empty() ? "" : "|") + a.name + (a.op ? std::string(1, a.op) : "") +
             (a.op ? "'" + a.value + "'" : "") + (a.foldCase ? " i" : "") + "]" + a.type + " ";
    return out;
  };
  const std::pair<const char*, const char*> rows[] = {
      {"[id^=b]{}", "[id^'b'] "},
      {"path[ i\\64 |= \"b\" I ]{}", "[id|'b' i]path "},
      {"svg|path[*|id~=b], |g[|id$=b s]{}", "[*|id~'b']path [||id$'b']g "},
      {"rect:not(.x)[id*='\\62'] > g[d]{}", "[id*'b']rect [d]g "},
      {":not([id=b])[x1='2'] line[xml\\:id=b]{}", "[id='b'] [x1='2'] [xml:id='b']line "},
      {"@media all { .a { &[id^=b]{} } }", "[id^'b'] "},
      // Not attribute selectors: a number, white space inside "^=", a word after the value, a string
      // left open, brackets in brackets.
      {"[id=1], [id^ =b], [id=b x], [id[x]=b], [id='b]{}", ""},
  };
  for (const auto& [sheet, expected] : rows)
    EXPECT_EQ(listed(sheet), expected) << sheet;
}

// Many attribute selectors over one attribute find, for each value, what each selector tried alone finds:
// every way of comparing, with and without regard to case, values short and long (a few selectors over a
// long value are tried each, not looked up by the value's parts).
TEST(SvgCss, AttributeValuesFindWhatEachSelectorTriedAloneFinds)
{
  using namespace hostsimSvgCss_detail;
  std::mt19937 random(87);
  auto text = [&](size_t most) {
    std::string t;
    for (size_t n = random() % (most + 1); n > 0; --n)
      t += "abB- "[random() % 5];
    return t;
  };
  struct Selector
  {
    char op;
    std::string value;
    bool foldCase;
  };
  for (uint32_t count : {3000u, 24u}) {
    std::vector<Selector> selectors;
    AttributeValues values;
    for (uint32_t i = 0; i < count; ++i) {
      selectors.push_back({"=~|^$*"[random() % 6], text(4), random() % 2 == 0});
      values.add(selectors.back().op, selectors.back().value, selectors.back().foldCase, i);
    }
    for (int k = 0; k < 400; ++k) {
      const std::string value = text(k % 4 ? 6 : 60);
      std::set<uint32_t> found, expected;
      values.matching(value, [&](uint32_t n) {
        found.insert(n);
        return false;
      });
      for (uint32_t i = 0; i < selectors.size(); ++i)
        if (attributeMatches(selectors[i].op, selectors[i].value, value, selectors[i].foldCase))
          expected.insert(i);
      EXPECT_EQ(found, expected) << count << " selectors, '" << value << "'";
      if (!expected.empty()) {
        uint32_t first = UINT32_MAX;
        EXPECT_TRUE(values.matching(value, [&](uint32_t n) { return first = n, true; })) << value;
        EXPECT_TRUE(expected.count(first)) << value;
      }
    }
  }
}

// As a user runs it: a rule of places stays in the sheet, and each path keeps the paint its place gave
// it when read, though the join changes the places.
TEST(SvgCss, PlacesKeepTheirPaintThroughTheJoin)
{
  prefsTest::TempFolder folder;
  const std::string in = folder.file("d.svg"), out = folder.file("out.svg");
  prefsTest::writeBytes(in, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>"
                            "<style>path:nth-child(-n+3){stroke:red}</style><g>"
                            "<path id='a' d='M0 0L10 0'/><path id='b' d='M10 0L20 0'/>"
                            "<path id='c' d='M50 50L60 40'/><path id='d' d='M80 80L90 70'/></g></svg>");
  hostsimProgram::Options options;
  options.folder = folder.path();
  const hostsimProgram::Finished run =
      hostsimProgram::Program({in, "-o", out}, options, folder.path()).finish();
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string saved = prefsTest::readBytes(out);
  EXPECT_NE(saved.find("path:nth-child(-n+3){stroke:red}"), std::string::npos) << saved;
  std::string error;
  auto doc = readSvg(saved, &error);
  ASSERT_TRUE(doc) << error;
  auto stroke = [&](const char* id) {
    const Art* a = doc->findById(id);
    return !a ? "missing" : !a->stroked ? "none" : PaintSvg::hex(a->strokePaint->values);
  };
  EXPECT_EQ(stroke("a"), "#ff0000") << saved;
  EXPECT_EQ(stroke("c"), "#ff0000") << saved;
  EXPECT_EQ(stroke("d"), "none") << saved;
  EXPECT_EQ(doc->findById("b"), nullptr) << saved;
  EXPECT_NE(run.out.find("1 join"), std::string::npos) << run.out << run.err;
}

TEST(SvgSymbols, PercentagePlacesOfAUseAreOfTheirOwnAxis)
{
  std::string error;
  auto doc = readSvg(
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='100' viewBox='0 0 200 100'>"
      "<symbol id='s'><rect width='1' height='1'/></symbol><use id='u' href='#s' x='10%' y='30%'/></svg>",
      &error);
  ASSERT_TRUE(doc) << error;
  Rect r;
  ASSERT_TRUE(doc->findById("u")->more().result->bounds(r));
  EXPECT_NEAR(std::min(r.left, r.right), 20, 1e-9);
  EXPECT_NEAR(std::max(r.top, r.bottom), -30, 1e-9);
}

TEST(SvgPaintServers, SpreadMethodAndVectorStayWithTheGradient)
{
  std::string error;
  auto doc = readSvg(wrap("<linearGradient id='s'><stop stop-color='red'/><stop offset='1' "
                          "stop-color='blue'/></linearGradient>"
                          "<linearGradient id='a' href='#s' spreadMethod='reflect' x1='.4' x2='.6'/>"
                          "<linearGradient id='b' href='#s' x1='.4' x2='.6' gradientTransform='rotate(9)'/>"
                          "<rect id='r1' width='10' height='10' fill='url(#a)'/><rect id='r2' width='10' "
                          "height='10' fill='url(#b)'/>"
                          "<mask id='m'><rect width='10' height='10' fill='url(#b)'/></mask>"),
                     &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(doc->live<Gradient>().size(), 2u) << "a reflecting placement is a gradient of its own";
  std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("spreadMethod=\"reflect\""), std::string::npos) << out;
  for (const char* spread : {"reflect", "repeat"}) {
    auto one = readSvg(
        wrap("<linearGradient id='g' spreadMethod='" + std::string(spread) +
             "'><stop stop-color='red'/></linearGradient><rect width='1' height='1' fill='url(#g)'/>"));
    ASSERT_TRUE(one) << spread;
    EXPECT_NE(Svg::write(*one).find("spreadMethod=\"" + std::string(spread) + "\""), std::string::npos)
        << spread;
  }
  // The mask, kept as written, still finds "#b" with its vector and transform: it is written as read.
  EXPECT_NE(
      out.find("<linearGradient id=\"b\" href=\"#s\" x1=\".4\" x2=\".6\" gradientTransform=\"rotate(9)\" />"),
      std::string::npos)
      << out;
  auto again = readSvg(out, &error);
  ASSERT_TRUE(again) << error;
  expectSameDrawing(*doc, *again);
  EXPECT_EQ(out, Svg::write(*again));
}

TEST(SvgPaintServers, PatternViewBoxAndEmptyTiles)
{
  std::string error;
  auto doc = readSvg(
      wrap("<pattern id='p' patternUnits='userSpaceOnUse' width='100' height='50' viewBox='0 0 10 10'>"
           "<circle cx='5' cy='5' r='2' stroke='black' stroke-width='0.5'/></pattern>"
           "<pattern id='z' width='0' height='1'><rect width='1' height='1'/></pattern>"
           "<rect id='t' width='200' height='200' fill='url(#p)'/>"
           "<rect id='u' width='9' height='9' fill='url(#z) lime'/>"),
      &error);
  ASSERT_TRUE(doc) << error;
  const Pattern* p = doc->live<Pattern>().front();
  // The 10 by 10 box fits the 100 by 50 tile at scale 5, centred: 25 across.
  Rect r;
  ASSERT_TRUE(p->art->bounds(r));
  EXPECT_NEAR(std::min(r.left, r.right), 25 + 3 * 5, 1e-9);
  std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("<pattern id=\"p\" patternUnits=\"userSpaceOnUse\" width=\"100\" height=\"50\" "
                     "viewBox=\"0 0 10 10\">"),
            std::string::npos)
      << "written as read, widths in the tile's scale: " << out;
  EXPECT_EQ(PaintSvg::hex(doc->findById("u")->fillPaint->values), "#00ff00") << "a tile without area paints the fallback";
  auto again = readSvg(out, &error);
  ASSERT_TRUE(again) << error;
  expectSameDrawing(*doc, *again);
}

TEST(SvgSymbols, ViewBoxIsFittedIntoTheUse)
{
  std::string error;
  auto doc = readSvg(wrap("<symbol id='s' viewBox='0 0 10 10'><rect width='10' height='10'/></symbol>"
                          "<use id='u' href='#s' x='5' width='20' height='40'/>"),
                     &error);
  ASSERT_TRUE(doc) << error;
  Rect r;
  ASSERT_TRUE(doc->findById("u")->more().result->bounds(r));
  // Fitted at scale 2 into 20 by 40, centred vertically: 5..25 across, 10..30 down.
  EXPECT_NEAR(std::min(r.left, r.right), 5, 1e-9);
  EXPECT_NEAR(std::max(r.left, r.right), 25, 1e-9);
  EXPECT_NEAR(std::max(r.top, r.bottom), -10, 1e-9);
  std::string out = Svg::write(*doc);
  auto again = readSvg(out, &error);
  ASSERT_TRUE(again) << error;
  expectSameDrawing(*doc, *again);
  EXPECT_NE(out.find("<use id=\"u\" href=\"#s\" x=\"5\" width=\"20\" height=\"40\" />"), std::string::npos)
      << "the use and its symbol as written: " << out;
  EXPECT_NE(out.find("<symbol id=\"s\" viewBox=\"0 0 10 10\">"), std::string::npos) << out;
}

} // namespace svgStylesTest

// The sheets read last are kept per thread: a thread's first sheet, the empty one included, and each sheet
// asked for again after more than the kept few (second time round) get their own rules, never a slot's.
TEST(SvgStyles, EachSheetGetsItsOwnRulesWhateverWasReadBefore)
{
  std::thread([] {
    const auto empty = CssSyntax::rules("");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    std::vector<std::string> sheets{""};
    for (int k = 1; k <= 6; ++k)
      sheets.push_back(std::string(size_t(k), ' ') + "#p" + std::to_string(k) + ", .a{stroke:red}");
    sheets.push_back("#\xc3\xa9t\xc3\xa9{fill:none}");
    for (int round = 0; round < 2; ++round)
      for (const std::string& sheet : sheets) {
        const auto rules = CssSyntax::rules(sheet);
        ASSERT_TRUE(rules) << sheet;
        if (sheet.empty()) {
          EXPECT_TRUE(rules->empty());
          continue;
        }
        ASSERT_EQ(rules->size(), 1u) << sheet;
        const size_t at = sheet.find_first_not_of(' ');
        EXPECT_EQ(rules->front().selectors.front(), sheet.substr(at, sheet.find_first_of(",{") - at))
            << sheet;
      }
  }).join();
}
