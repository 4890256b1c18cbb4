// SVG in and out of the simulated host's documents.
#include "document/Workspace.h"
#include "svgSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace svgReaderTest {
using namespace hostsim;
using namespace svgtest;

const char* kDrawing = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <defs><linearGradient id="grad"><stop offset="0" stop-color="red"/></linearGradient></defs>
  <g id="back" data-name="Background" display="none">
    <rect id="r1" x="1" y="2" width="30" height="20" rx="4" fill="url(#grad)"/>
  </g>
  <g id="front" data-locked="true">
    <path id="p1" d="M10 10 C 20 0 30 0 40 10 S 60 20 70 10 Q 80 0 90 10 T 110 10 A 5 8 30 1 0 120 30 z"
          style="fill:none;stroke:#336699;stroke-width:2"/>
    <g id="grp" transform="translate(5 7) rotate(30 10 10)" class="k">
      <circle id="c1" cx="10" cy="10" r="5" data-locked="true"/>
      <ellipse id="e1" cx="3" cy="4" rx="6" ry="2" transform="skewX(10) scale(1.5, 0.5)"/>
      <line id="l1" x1="0" y1="0" x2="1e2" y2=".5" stroke="black"/>
      <polyline id="pl" points="0,0 10,10 20,0 30,10"/>
      <polygon id="pg" points="0 0 5 5 0 10" visibility="hidden"/>
    </g>
    <path id="cp" d="m0 0 h10 v10 h-10 z m20 20 l5 5 l5 -5 z"/>
  </g>
</svg>)svg";

TEST(SvgRoundTrip, DrawingWrittenAndReadBackIsTheSameDrawing)
{
  auto first = readSvg(kDrawing);
  ASSERT_TRUE(first);
  std::string written = Svg::write(*first);
  std::string error;
  auto second = readSvg(written, &error);
  ASSERT_TRUE(second) << error << "\n" << written;
  expectSameDrawing(*first, *second);
  // Writing again gives the same text: nothing drifts.
  EXPECT_EQ(written, Svg::write(*second));

  // Layers: top-level groups, topmost first, with hidden and locked state.
  ASSERT_EQ(first->layers.size(), 2u); // front and back; the defs hold no art
  EXPECT_EQ(first->layers[0]->title, "front");
  EXPECT_FALSE(first->layers[0]->editable);
  EXPECT_EQ(first->layers[1]->title, "Background");
  EXPECT_FALSE(first->layers[1]->visible);
  const Art* circle = first->findById("c1");
  ASSERT_TRUE(circle);
  EXPECT_TRUE(circle->attrs & Art::kLocked);
  EXPECT_TRUE(first->findById("pg")->attrs & Art::kHidden);
  EXPECT_NE(written.find("<linearGradient id=\"grad\">"), std::string::npos) << "the gradient keeps its id";
  EXPECT_NE(written.find("style=\"fill:none;stroke:#336699;stroke-width:2\""), std::string::npos);
  EXPECT_NE(written.find("class=\"k\""), std::string::npos);
  // Transforms are kept, and what they hold stays in the space it was drawn in.
  EXPECT_NE(written.find("<g id=\"grp\" transform=\"translate(5 7) rotate(30 10 10)\""), std::string::npos);
  EXPECT_NE(written.find("<circle id=\"c1\" cx=\"10\" cy=\"10\" r=\"5\""), std::string::npos) << written;
  const Art* stroked = first->findById("p1");
  EXPECT_FALSE(stroked->filled);
  EXPECT_TRUE(stroked->stroked);
  EXPECT_EQ(stroked->strokeWidth, 2);
  EXPECT_EQ(first->findById("cp")->type, Art::kCompoundPath);
}

// Each shape as the path the host holds, in host coordinates (y up).
TEST(SvgShapes, ShapesBecomePaths)
{
  struct Case {
    const char* element;
    size_t segments;
    bool closed;
    Rect bounds; // left, top, right, bottom
  } cases[] = {
      {"<line x1='1' y1='2' x2='11' y2='12'/>", 2, false, {1, -2, 11, -12}},
      {"<polyline points='0,0 10,10 20,0'/>", 3, false, {0, 0, 20, -10}},
      {"<polygon points='0,0 10,10 20,0'/>", 3, true, {0, 0, 20, -10}},
      {"<rect x='5' y='5' width='10' height='20'/>", 4, true, {5, -5, 15, -25}},
      {"<rect x='0' y='0' width='10' height='20' rx='2'/>", 8, true, {0, 0, 10, -20}},
      {"<circle cx='0' cy='0' r='10'/>", 4, true, {-10, 10, 10, -10}},
      {"<ellipse cx='5' cy='0' rx='5' ry='2'/>", 4, true, {0, 2, 10, -2}},
      // A half circle above the x axis (y down in SVG), sweep 1.
      {"<path d='M0 0 A10 10 0 0 1 20 0'/>", 3, false, {0, 10, 20, 0}},
      // A quadratic peaks halfway to its control point.
      {"<path d='M0 0 Q10 10 20 0'/>", 2, false, {0, 0, 20, -5}},
      {"<path d='M0,0L10-5-10-5z'/>", 3, true, {-10, 5, 10, 0}},
      // The closing anchor that repeats the first is merged into it.
      {"<path d='M0 0 L10 0 L10 10 L0 0 Z'/>", 3, true, {0, 0, 10, -10}},
      {"<path d='M1e1,.5e1 l-.5.5'/>", 2, false, {9.5, -5, 10, -5.5}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = readSvg(wrap(c.element), &error);
    ASSERT_TRUE(doc) << c.element << ": " << error;
    const Art* a = onlyArt(*doc);
    ASSERT_EQ(a->type, Art::kPath) << c.element;
    EXPECT_EQ(a->segments.size(), c.segments) << c.element;
    EXPECT_EQ(a->closed, c.closed) << c.element;
    Rect r;
    ASSERT_TRUE(a->bounds(r)) << c.element;
    EXPECT_NEAR(r.left, c.bounds.left, 1e-9) << c.element;
    EXPECT_NEAR(r.top, c.bounds.top, 1e-9) << c.element;
    EXPECT_NEAR(r.right, c.bounds.right, 1e-9) << c.element;
    EXPECT_NEAR(r.bottom, c.bounds.bottom, 1e-9) << c.element;
  }
}

TEST(SvgShapes, ArcPassesThroughItsCircle)
{
  auto doc = readSvg(wrap("<path d='M0 0 A10 10 0 1 1 0 20'/>"));
  ASSERT_TRUE(doc);
  const Art* a = onlyArt(*doc);
  // Every anchor and the midpoint of every piece lies on the circle of radius 10 around (0, -10).
  for (size_t i = 0; i + 1 < a->segments.size(); ++i) {
    const Segment& s = a->segments[i];
    const Segment& t = a->segments[i + 1];
    for (double u : {0.0, 0.5, 1.0}) {
      Pt p = Geometry::cubicPoint(s.p, s.out, t.in, t.p, u);
      EXPECT_NEAR(std::hypot(p.h, p.v + 10), 10, 1e-3);
    }
  }
}

// Radii too small for their chord grow until it fits, however small: even radii whose squares are 0
// make the half circle over the chord.
TEST(SvgShapes, ArcOfTinyRadiiIsTheHalfCircleOverItsChord)
{
  for (const char* radii : {"1e-320 1e-320", "0.001 0.001", "1e-200 1e-200"}) {
    std::string error;
    auto doc = readSvg(wrap("<path d='M10 5 A" + std::string(radii) + " 0 1 1 20 5'/>"), &error);
    ASSERT_TRUE(doc) << error;
    EXPECT_TRUE(doc->svgNotes.empty()) << radii;
    const Art* a = onlyArt(*doc);
    ASSERT_GE(a->segments.size(), 2u) << radii;
    expectNear(a->segments.back().p, {20, -5}, 1e-9, radii);
    for (size_t i = 0; i + 1 < a->segments.size(); ++i) {
      const Segment& s = a->segments[i];
      const Segment& t = a->segments[i + 1];
      for (double u : {0.0, 0.5, 1.0}) {
        Pt p = Geometry::cubicPoint(s.p, s.out, t.in, t.p, u);
        EXPECT_NEAR(std::hypot(p.h - 15, p.v + 5), 5, 1e-3) << radii;
      }
    }
  }
}

TEST(SvgShapes, NestedTransformsAreApplied)
{
  auto doc = readSvg(wrap("<g transform='translate(10,20)'><rect transform='scale(2)' width='1' height='1'/>"
                          "</g><path d='M0 0 L1 0' transform='rotate(90)'/>"));
  ASSERT_TRUE(doc);
  // One layer from the group, one loose layer for the path on top of it.
  ASSERT_EQ(doc->layers.size(), 2u);
  const Art* rect = doc->layers[1]->group->first;
  ASSERT_EQ(rect->segments.size(), 4u);
  expectNear(rect->segments[0].p, {10, -20}, 1e-12, "rect 0");
  expectNear(rect->segments[2].p, {12, -22}, 1e-12, "rect 2");
  const Art* line = doc->layers[0]->group->first;
  expectNear(line->segments[1].p, {0, -1}, 1e-12, "rotated end");
}

TEST(SvgShapes, MultipleSubpathsMakeACompoundPath)
{
  auto doc = readSvg(wrap("<path id='c' d='M0 0 L1 0 M5 5 L6 6 Z'/>"));
  ASSERT_TRUE(doc);
  const Art* c = onlyArt(*doc);
  ASSERT_EQ(c->type, Art::kCompoundPath);
  ASSERT_EQ(c->childCount(), 2u);
  // Children are listed topmost first: the later subpath.
  EXPECT_TRUE(c->first->closed);
  EXPECT_FALSE(c->last->closed);
  std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("d=\"M0 0 L1 0 M5 5 L6 6 Z\""), std::string::npos) << out;
}

TEST(SvgErrors, MalformedInputNamesWhatAndWhere)
{
  struct Case {
    std::string text;
    std::vector<std::string> mentions;
  } cases[] = {
      {"<svg><path d='M0 0'/>", {"XML error", "line 1"}},
      {"", {"XML error"}},
      {"<html/>", {"root element", "<html>"}},
      {"<svg viewBox='0 0 1'/>", {"viewBox"}},
      // The reader would take the first, the writer keep the last, and the saved text not read back.
      {"<svg viewBox='0 0 10 10' viewBox='0 0 0'/>", {"XML error", "viewBox", "twice", "<svg>"}},
      {"<svg><g><path d='M0 0' a='1' b='2' c='3' d='M1 1'/></g></svg>", {"attribute d is given twice on <path>"}},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readSvg(c.text, &error)) << c.text;
    for (const std::string& m : c.mentions)
      EXPECT_NE(error.find(m), std::string::npos) << c.text << " gave: " << error;
  }
}

// A message names the element and its line; what it quotes of a value is cut to 200 characters.
constexpr size_t kMaxQuotedInTest = 200;
TEST(SvgErrors, MessagesQuoteAtMostTwoHundredCharactersOfAValue)
{
  std::string nested;
  for (int i = 0; i < 100000; ++i)
    nested += "url(";
  nested += "#a";
  for (int i = 0; i < 100000; ++i)
    nested += ")";
  const std::string longNumber(100000, '7');
  struct Case
  {
    std::string text;
    const char* names; // what the message names besides the cut value
  } cases[] = {
      {wrap("\n<path d='M0 0L1 1' fill='" + nested + "'/>"), "in <path> at line 2"},
      {wrap("\n<path d='M0 0L1 1' stroke='url(#z) x" + longNumber + "'/><linearGradient id='z'/>"),
       "is no colour"},
      {"<svg xmlns='http://www.w3.org/2000/svg'\nviewBox='0 0 " + longNumber + "x'/>", "of <svg>"},
      {wrap("<path id='" + std::string(100000, 'i') + "' d='M0 0L1 1' fill='url(url(#a))'/>"),
       "<path> id \"iiii"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(readSvg(c.text, &error));
    // At most two values quoted, each cut.
    EXPECT_LT(error.size(), 2 * kMaxQuotedInTest + 200) << error.substr(0, 1000);
    EXPECT_NE(error.find(c.names), std::string::npos) << error.substr(0, 1000);
    EXPECT_NE(error.find("...\" ("), std::string::npos) << error.substr(0, 1000);
  }
}

// A value of up to 200 bytes is quoted whole; a longer one is cut at 200 bytes, or before the character
// that byte falls in, and said to be cut.
TEST(SvgErrors, AQuotedValueIsCutAtTwoHundredBytesBetweenCharacters)
{
  const std::string e2 = "\xC3\xA9", e3 = "\xE2\x82\xAC", e4 = "\xF0\x9F\x98\x80"; // é, €, 😀
  const struct
  {
    std::string id;
    std::string quote; // what the message quotes of it, between its quotation marks
  } cases[] = {
      {std::string(199, 'i'), std::string(199, 'i')},
      {std::string(200, 'i'), std::string(200, 'i')},
      {std::string(201, 'i'), std::string(200, 'i') + "..."},
      {std::string(198, 'i') + e2, std::string(198, 'i') + e2},
      {std::string(199, 'i') + e2, std::string(199, 'i') + "..."},
      {std::string(198, 'i') + e3, std::string(198, 'i') + "..."},
      {std::string(197, 'i') + e4 + "i", std::string(197, 'i') + "..."},
      {std::string(196, 'i') + e4 + "i", std::string(196, 'i') + e4 + "..."},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(readSvg(wrap("<path id='" + c.id + "' d='M0 0L1 1' fill='url(url(#a))'/>"), &error));
    const bool cut = c.quote.size() > 3 && c.quote.compare(c.quote.size() - 3, 3, "...") == 0;
    const std::string expected =
        "<path> id \"" + c.quote + "\"" + (cut ? " (" + std::to_string(c.id.size()) + " bytes)" : "");
    EXPECT_NE(error.find(expected), std::string::npos) << c.id.size() << " bytes: " << error;
  }
}

// An element set aside for its own numbers is named so, not blamed on a transform it does not have.
TEST(SvgErrors, PathsWhosePointsOverflowAreNamedForTheirOwnNumbers)
{
  for (const char* transform : {"", " transform='scale(2)'"}) {
    std::string error;
    auto doc = readSvg(wrap("<path id='far' d='M1e308 0 l1e308 0'" + std::string(transform) + "/>"), &error);
    ASSERT_TRUE(doc) << error;
    ASSERT_EQ(doc->svgNotes.size(), 1u) << transform;
    EXPECT_NE(doc->svgNotes[0].find("its own numbers give coordinates too large"), std::string::npos)
        << doc->svgNotes[0];
    EXPECT_EQ(doc->svgNotes[0].find("transform"), std::string::npos) << doc->svgNotes[0];
    EXPECT_NE(Svg::write(*doc).find("d=\"M1e308 0 l1e308 0\""), std::string::npos) << "kept as written";
  }
}

TEST(SvgErrors, PathBeyondTheSegmentLimitIsRefused)
{
  std::string d = "M0 0";
  for (int i = 1; i < 32767; ++i)
    d += " L" + std::to_string(i) + " 0";
  std::string error;
  auto ok = readSvg(wrap("<path d='" + d + "'/>"), &error);
  ASSERT_TRUE(ok) << error;
  EXPECT_EQ(onlyArt(*ok)->segments.size(), 32767u);
  EXPECT_FALSE(readSvg(wrap("<path id='big' d='" + d + " L0 1'/>"), &error));
  EXPECT_NE(error.find("32768 segments"), std::string::npos) << error;
}

// Every seed of the fuzz corpus reads without harm; those that read round-trip unchanged.
TEST(SvgCorpus, SeedsReadAndRoundTrip)
{
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QOR_TEST_DATA "/svg_corpus")) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto doc = readSvg(text.str(), &error);
    ++files;
    if (!doc) {
      EXPECT_FALSE(error.empty()) << entry.path();
      continue;
    }
    auto again = readSvg(Svg::write(*doc), &error);
    ASSERT_TRUE(again) << entry.path() << ": " << error;
    expectSameDrawing(*doc, *again);
  }
  EXPECT_GT(files, 0);
}

TEST(SvgWorkspace, OpenSelectAndSave)
{
  auto dir = std::filesystem::temp_directory_path() / ("svgws" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string in = (dir / "in.svg").string(), out = (dir / "out.svg").string();
  std::ofstream(in) << kDrawing;
  Workspace& ws = Workspace::instance();
  std::string error;
  Document* doc = ws.openSvg(in, error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(ws.current(), doc);
  ASSERT_TRUE(ws.select({"p1", "grp"}, error)) << error;
  EXPECT_TRUE(doc->findById("p1")->attrs & Art::kSelected);
  EXPECT_TRUE(doc->findById("c1")->attrs & Art::kSelected);
  EXPECT_FALSE(doc->findById("cp")->attrs & Art::kSelected);
  EXPECT_FALSE(ws.select({"nope"}, error));
  EXPECT_NE(error.find("\"nope\""), std::string::npos);
  ASSERT_TRUE(ws.select({"all"}, error));
  EXPECT_TRUE(doc->findById("cp")->attrs & Art::kSelected);
  ASSERT_TRUE(ws.saveSvg(doc, out, error)) << error;
  Document* reread = ws.openSvg(out, error);
  ASSERT_TRUE(reread) << error;
  expectSameDrawing(*doc, *reread);
  EXPECT_FALSE(ws.openSvg((dir / "missing.svg").string(), error));
  EXPECT_NE(error.find("missing.svg"), std::string::npos);
  ws.closeAll();
  EXPECT_EQ(ws.current(), nullptr);
  std::filesystem::remove_all(dir);
}

// The reader frees each path's element once read; elements referring to a path, before or after it is
// read, still come back as written (a use of a path is kept as it stands).
TEST(SvgReader, ReferencesToPathsReadBeforeOrAfterThem)
{
  auto doc = readSvg(wrap("<use id='u1' href='#p2'/><path id='p1' d='M0 0 L1 1'/>"
                          "<g><use id='u2' href='#p1'/><path id='p2' d='M0 0 L2 2'/></g><use id='u3' href='#p1'/>"
                          "<text id='t'><textPath href='#p2'>on</textPath></text>"));
  ASSERT_TRUE(doc);
  for (const char* id : {"p1", "p2", "u1", "u2", "u3", "t"})
    EXPECT_TRUE(doc->findById(id)) << id;
  // A path a <use> draws again is kept as written, as the <use> is.
  EXPECT_EQ(doc->findById("p2")->type, Art::kForeign);
  EXPECT_EQ(doc->findById("u2")->type, Art::kForeign);
  const std::string saved = Svg::write(*doc);
  for (const char* text : {"href=\"#p2\"", "href=\"#p1\"", "<textPath"})
    EXPECT_NE(saved.find(text), std::string::npos) << text;
  auto again = readSvg(saved);
  ASSERT_TRUE(again);
  expectSameDrawing(*doc, *again);
}

} // namespace svgReaderTest
