// A plain save gives back what it read: every element in its place, every attribute with its prefix and
// value, every reference; paint servers, symbols and definitions where they stood. After a join, what the
// program holds is what its saved file reads back as, and the file stays XML with its namespaces.
#include "cli/cliProcess.h"
#include "document/Workspace.h"
#include "join/joinFixture.h"
#include "suites/DocumentSuites.h"
#include "support/svgPictures.h"
#include "svg/PaintSvg.h"
#include "svgOtherRenderers.h"
#include "svgSupport.h"
#include "svgTrees.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <string>

namespace svgRoundTripTest {
using namespace svgtest;
using namespace svgPictures;

const std::string kXlink = "xmlns:xlink='http://www.w3.org/1999/xlink'";

Image rendered(const std::string& text)
{
  Image image;
  std::string error;
  EXPECT_TRUE(renderApart(text, "/tmp/drawing.svg", image, error)) << error << "\n" << text;
  return image;
}

// A local reference (url(#id), href="#id") of text that names no element of text; empty when none does.
std::string dangling(std::string text)
{
  std::replace(text.begin(), text.end(), '\'', '"');
  std::set<std::string> ids;
  auto each = [&](const std::string& lead, char end, const std::function<void(std::string)>& f) {
    for (size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1)) {
      const size_t from = at + lead.size(), to = text.find(end, from);
      if (to != std::string::npos)
        f(text.substr(from, to - from));
    }
  };
  each(" id=\"", '"', [&](std::string id) { ids.insert(id); });
  std::string missing;
  for (const char* lead : {"url(#", "href=\"#"})
    each(lead, lead[0] == 'u' ? ')' : '"', [&](std::string id) {
      if (!ids.count(id) && missing.empty())
        missing = id;
    });
  return missing;
}

class PlainSaves : public cliprocess::ProgramWithOwnPreferences
{
protected:
  // Opens and saves through the program; the saved text. Each input and what was saved of it are drawn in
  // Chromium too, where it is installed, all of a test's at once as it ends: every plain save draws there as
  // its input did (a browser draws the same bytes a few pixels apart from one place on its page to another,
  // well within the tolerance).
  std::string saved(const std::string& input, const std::vector<std::string>& more = {})
  {
    write("in.svg", input);
    std::vector<std::string> args{"--quiet", "--open", "in.svg"};
    args.insert(args.end(), more.begin(), more.end());
    args.insert(args.end(), {"--save", "out.svg"});
    const cliprocess::Ran r = run(args);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string out = prefsTest::readBytes(folder.file("out.svg"));
    const std::string n = std::to_string(inBrowser_.size());
    write("browser-in" + n + ".svg", input);
    write("browser-out" + n + ".svg", out);
    inBrowser_.emplace_back(path("browser-in" + n + ".svg"), path("browser-out" + n + ".svg"));
    return out;
  }
  std::string path(const std::string& name) { return folder.file(name); }

  void TearDown() override
  {
    if (inBrowser_.empty() || !svgOtherRenderers::available("chromium"))
      return;
    const std::vector<double> d = svgOtherRenderers::differing("chromium", inBrowser_);
    ASSERT_EQ(d.size(), inBrowser_.size()) << "chromium did not run";
    for (size_t i = 0; i < d.size(); ++i)
      if (d[i] >= 0) { // an input the browser cannot draw says nothing of the save
        EXPECT_LE(d[i], kPixelTolerance) << "chromium\n"
                                         << prefsTest::readBytes(inBrowser_[i].first) << "\n"
                                         << prefsTest::readBytes(inBrowser_[i].second);
      }
  }

private:
  std::vector<std::pair<std::string, std::string>> inBrowser_;
};

// What a plain save used to rewrite, each as a row: the saved tree is the input's, and it draws as the
// input in librsvg (and, where the row names one, in another renderer).
TEST_F(PlainSaves, GiveBackReferencesStopsGroupsAndTitlesAsWritten)
{
  struct Row
  {
    const char* what;
    std::string svg;
    const char* other = nullptr; // another renderer that must draw the saved file as the input
    std::function<void(const std::string& input, const std::string& out)> more = nullptr;
  } rows[] = {
      {"xlink:href stays xlink:href (a renderer that reads only it draws the gradient)",
       "<svg xmlns='http://www.w3.org/2000/svg' " + kXlink +
           " viewBox='0 0 16 16'><defs><linearGradient id='stops'><stop offset='0' stop-color='#0a0'/>"
           "<stop offset='1' stop-color='#00f'/></linearGradient><linearGradient id='g' xlink:href='#stops' "
           "x1='0' "
           "y1='0' x2='16' y2='0' gradientUnits='userSpaceOnUse'/></defs><rect x='1' y='1' width='14' "
           "height='14' "
           "fill='url(#g)'/></svg>",
       "qt"},
      {"each element keeps its own gradient, though two are alike",
       "<svg xmlns='http://www.w3.org/2000/svg' " + kXlink +
           " viewBox='0 0 32 16'><defs><linearGradient id='s'><stop offset='0' stop-color='#f00'/><stop "
           "offset='1' "
           "stop-color='#00f'/></linearGradient><linearGradient id='g1' xlink:href='#s' "
           "gradientUnits='userSpaceOnUse' "
           "x1='0' y1='0' x2='16' y2='0'/><linearGradient id='g2' xlink:href='#s' "
           "gradientUnits='userSpaceOnUse' "
           "x1='0' y1='0' x2='16' y2='0'/></defs><rect width='16' height='16' style='fill:url(#g1)'/><rect "
           "width='16' "
           "height='16' style='fill:url(#g2)' transform='translate(16,0)'/></svg>",
       "cairo"},
      {"stops keep class, style, id and currentColor: a swapped scheme recolours them",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><style>.ColorScheme-Text{color:#444444}"
       ".s0{stop-color:#444444}</style><defs><linearGradient id='g'><stop offset='0' "
       "class='ColorScheme-Text' "
       "style='stop-color:currentColor' id='st'/><stop offset='0.5' class='s0'/><stop offset='1' "
       "stop-color='currentColor'/></linearGradient></defs><rect width='16' height='16' "
       "fill='url(#g)'/></svg>",
       nullptr,
       [](const std::string& input, const std::string& out) {
         const std::string swappedIn = replaced(input, "#444444", "#00ff00"),
                           swappedOut = replaced(out, "#444444", "#00ff00");
         EXPECT_EQ(differingFraction(rendered(swappedIn), rendered(swappedOut)), 0) << out;
         EXPECT_GT(differingFraction(rendered(out), rendered(swappedOut)), 0.5)
             << "the swap recolours: " << out;
       }},
      {"a gradient, pattern, symbol and defs inside a group stay there",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><style>g > "
       ":nth-child(2){stroke:red}</style>"
       "<g id='G'><linearGradient id='x'><stop offset='0' stop-color='red'/></linearGradient><path id='a' "
       "d='M1 1 L5 5'/><path id='b' d='M9 9 L12 12'/><radialGradient id='r'><stop "
       "offset='0'/></radialGradient>"
       "<pattern id='p' width='2' height='2' patternUnits='userSpaceOnUse'><rect width='1' "
       "height='1'/></pattern>"
       "<symbol id='s'><rect width='1' height='1'/></symbol><defs><linearGradient id='d'><stop offset='0'/>"
       "</linearGradient></defs><rect x='4' width='4' height='4' fill='url(#p)'/></g></svg>",
       nullptr,
       [](const std::string&, const std::string& out) {
         EXPECT_EQ(out.find("!important"), std::string::npos) << out;
         EXPECT_EQ(out.find("style="), std::string::npos) << out;
       }},
      {"a shape's title, description and metadata stay inside it",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><style>path:empty{stroke:blue}</style>"
       "<path id='a' d='M1 1 L5 5' stroke='red'><title>A line</title><desc>d</desc><metadata><x "
       "xmlns='urn:x'>1"
       "</x></metadata></path><rect width='3' height='3'><title>box</title></rect><use href='#a' x='3'>"
       "<title>again</title></use></svg>"},
      {"XLink under another prefix: the gradient keeps its stops",
       "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xl='http://www.w3.org/1999/xlink' viewBox='0 0 100 "
       "50'><defs>"
       "<linearGradient id='s'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/>"
       "</linearGradient><linearGradient id='g' xl:href='#s'/></defs><rect x='10' y='10' width='30' "
       "height='30' "
       "fill='url(#g)'/></svg>"},
      {"an element's own style as written",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 16 16'><defs><linearGradient id='g'><stop "
       "offset='0' "
       "stop-color='red'/></linearGradient></defs><g style='display:inline' display='inline'><rect width='3' "
       "height='3' style='display:inline;fill:url(#g)' data-name='r' class='k'/></g></svg>"},
  };
  for (const Row& row : rows) {
    const std::string out = saved(row.svg);
    EXPECT_EQ(svgtrees::differ(row.svg, out), "") << row.what << "\n" << out;
    EXPECT_EQ(differingFraction(rendered(row.svg), rendered(out)), 0) << row.what << "\n" << out;
    if (row.other) {
      if (!svgOtherRenderers::available(row.other)) {
        ADD_FAILURE() << row.other << " is not installed (scripts/setup installs it)";
        continue;
      }
      write("in.svg", row.svg);
      const auto d = svgOtherRenderers::differing(row.other, {{path("in.svg"), path("out.svg")}});
      ASSERT_EQ(d.size(), 1u) << row.other;
      EXPECT_EQ(d[0], 0) << row.what << " in " << row.other << "\n" << out;
    }
    if (row.more)
      row.more(row.svg, out);
  }
}

// Each element of a text, in document order: its name and its attributes, each as written.
std::vector<std::string> attributesAsWritten(const std::string& text)
{
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  std::vector<std::string> out;
  for (pugi::xpath_node n : xml.select_nodes("//*")) {
    std::string line = n.node().name();
    std::vector<std::string> attrs;
    for (pugi::xml_attribute a : n.node().attributes())
      attrs.push_back(std::string(a.name()) + "=[" + a.value() + "]");
    std::sort(attrs.begin(), attrs.end());
    for (const std::string& a : attrs)
      line += " " + a;
    out.push_back(line);
  }
  return out;
}

// Every element kind with its own style written oddly (spaces around names, values and semicolons, a
// last semicolon, a comment, capitals), shapes with attributes of another shape's geometry (which no
// renderer reads, an editor or script does), a lock mark that is no lock and an empty layer name: a plain
// save gives back each attribute byte for byte, with and without a sheet that reaches the elements.
TEST_F(PlainSaves, GiveBackEveryAttributeAndOwnStyleAsWritten)
{
  const std::string body =
      "<g id='L' style=' fill : red ;  stroke:blue '>"
      "<g id='g' style='fill:red;stroke:blue;' data-name=''>"
      "<circle id='c' cx='5' cy='5' r='3' d='M0 0 L1 1' style='fill:#c00;/* c */stroke:blue;'/>"
      "<ellipse id='e' cx='15' cy='5' rx='3' ry='2' d='M0 0' x='1' style='FILL:Red'/>"
      "<polygon id='p' points='20 2 24 8 28 2' d='M0 0' r='2' style='fill : lime ; '/>"
      "<rect id='r' x='30' y='2' width='4' height='4' d='M0 0' cx='1' points='0 0 1 1' style=';fill:red'/>"
      "<path id='q' d='M40 2 L44 8' x='5' width='3' data-locked='false' style='stroke :black;'/>"
      "<line id='l' x1='50' y1='2' x2='54' y2='8' d='M0 0' cx='2' stroke='black' style='stroke-width: 2 '/>"
      "<polyline id='y' points='60 2 64 8' d='M0 0' stroke='black' style='fill:none;'/>"
      "<text id='t' x='70' y='8' font-size='6' style=' fill : navy ;'>T<tspan style='fill:red ;'>u</tspan>"
      "</text><use id='u' href='#q' x='1' style='opacity: .5;'/></g></g>"
      "<g data-name='Layer N' id='N' style=' opacity : 1 ;'><path d='M70 2 L74 8' stroke='black'/></g>"
      "<g data-name='' id='M' style='display : inline;'><path id='z' d='M80 2 L84 8' stroke='black' "
      "data-locked='TRUE' style='stroke-width:1;'/>"
      // Two lock marks that disagree: the art is locked, and both are written back as they came.
      "<path id='k' d='M86 2 L88 8' stroke='black' sodipodi:insensitive='false' data-locked='true'/></g>"
      // Markers a shape is given or inherits, which it does not draw as a shape.
      "<marker id='m' markerWidth='4' markerHeight='4'><circle cx='2' cy='2' r='2' fill='red'/></marker>"
      "<g marker-start='url(#m)'><rect x='90' y='2' width='4' height='4' "
      "style='marker-end:url(#m);fill:blue'/>"
      "</g>";
  for (const std::string& sheet :
       {std::string(), std::string("<style>circle, g, path, text{opacity:.9}</style>")}) {
    const std::string input = "<svg xmlns='http://www.w3.org/2000/svg' xmlns:sodipodi='http://"
                              "sodipodi.sourceforge.net/DTD/sodipodi-0.dtd' viewBox='0 0 100 10' style=' "
                              "stroke-linecap : round ;'>" +
                              sheet + body + "</svg>";
    const std::string out = saved(input);
    EXPECT_EQ(attributesAsWritten(out), attributesAsWritten(input)) << sheet << "\n" << out;
    EXPECT_EQ(differingFraction(rendered(input), rendered(out)), 0) << sheet << "\n" << out;
  }
}

// Text nobody changed is saved as it was written: its spans with their ids, classes, styles and
// positions, links, titles, comments and every character of white space inside it. A second save of the
// saved file gives the same bytes.
TEST_F(PlainSaves, GiveBackTextAsWritten)
{
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 240 120' font-family='DejaVu Sans' "
      "font-size='14'><rect width='240' height='120' fill='white'/>";
  struct Row
  {
    const char* what;
    std::string body;
    std::function<void(const std::string& input, const std::string& out)> more = nullptr;
  } rows[] = {
      {"lines placed by x, y and dy",
       "<text id='t' x='10' y='20' class='label'><tspan x='10' dy='0'>First line</tspan>\n  <tspan x='10' "
       "dy='1.2em'>Second line</tspan>\n  <tspan x='10' y='70' sodipodi:role='line' "
       "xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd'>Third</tspan></text>"},
      {"nested spans with ids and classes",
       "<style>.em{font-weight:bold} .red{fill:#c00}</style><text x='10' y='40'>Plain <tspan id='s1' "
       "class='em'>bold <tspan id='s2' class='red' style='font-style:italic'>red</tspan> bold</tspan> "
       "plain</text>"},
      {"text along a path",
       "<path id='curve' d='M10 80 Q120 0 230 80' fill='none' stroke='#ccc'/><text><textPath href='#curve' "
       "startOffset='10'>Along <tspan fill='red'>the</tspan> curve</textPath></text>"},
      {"a sheet rule that counts the spans: a swapped colour recolours the saved text",
       "<style>text > tspan:nth-child(2){fill:#0077cc}</style><text x='10' y='60' font-size='30'><tspan>one "
       "</tspan><tspan>two </tspan><tspan>three</tspan></text>",
       [](const std::string& input, const std::string& out) {
         const std::string swappedIn = replaced(input, "#0077cc", "#00cc00"),
                           swappedOut = replaced(out, "#0077cc", "#00cc00");
         EXPECT_EQ(differingFraction(rendered(swappedIn), rendered(swappedOut)), 0) << out;
         EXPECT_GT(differingFraction(rendered(out), rendered(swappedOut)), 0)
             << "the swap recolours: " << out;
       }},
      {"white space kept as written",
       "<text x='10' y='40' xml:space='preserve'>  two  spaces\tand a tab <tspan dx='4'> inside </tspan> "
       "</text><text x='10' y='80'>\n    collapsed   \n    <tspan>here</tspan>   </text>"},
      {"a link, a title, a comment, an entity, a CDATA section and characters beyond ASCII",
       "<text x='10' y='40'><title>Caption</title><!-- a note --><a href='https://example.org/'><tspan "
       "fill='blue'>link</tspan></a> &amp; <![CDATA[<raw>]]> caf\u00e9 \u65e5\u672c \U0001F600</text>"},
      {"lengths in units, under transforms",
       "<g transform='translate(5 5) rotate(10)'><text x='1em' y='2em' dx='0.5em' transform='scale(1.2)' "
       "font-size='10'>Turned <tspan dy='-0.3em' font-size='70%'>up</tspan> and <tspan "
       "dy='0.3em'>down</tspan></text></g>"},
      {"a position and rotation for each character",
       "<text x='10 30 50 70' y='50 55 50 45' rotate='0 10 20 30'>ABCD<tspan dx='5 5'>ef</tspan></text>"},
  };
  for (const Row& row : rows) {
    const std::string input = head + row.body + "</svg>";
    const std::string out = saved(input);
    EXPECT_EQ(svgtrees::differ(input, out), "") << row.what << "\n" << out;
    EXPECT_EQ(differingFraction(rendered(input), rendered(out)), 0) << row.what << "\n" << out;
    EXPECT_EQ(saved(out), out) << row.what << ": a second time round";
    if (row.more)
      row.more(input, out);
  }
}

// A path that another element draws again or along is kept out of the join, whatever prefix its link
// has: the clone and the text still draw, and every reference of the saved file names an element.
TEST_F(PlainSaves, APathLinkedUnderAnyPrefixIsKeptOutOfTheJoin)
{
  const std::string strokes = "<path id='a' d='M10 10 L50 50' stroke='black'/><path id='b' d='M50 50 L90 10' "
                              "stroke='black'/>";
  struct Row
  {
    const char* what;
    std::string svg;
  } rows[] = {
      {"xl:href on a <use>",
       "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xl='http://www.w3.org/1999/xlink' "
       "viewBox='0 0 300 100'>" +
           strokes + "<use xl:href='#b' x='150'/></svg>"},
      {"the prefix declared on the <use> itself",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 100'>" + strokes +
           "<use xmlns:q='http://www.w3.org/1999/xlink' q:href='#b' x='150'/></svg>"},
      {"a <textPath> along b",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 100'>" + strokes +
           "<text font-size='20'><textPath href='#b'>along b</textPath></text></svg>"},
  };
  for (const Row& row : rows) {
    write("in.svg", row.svg);
    const cliprocess::Ran r = run({"--quiet", "in.svg", "-o", "out.svg"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("0 joins made"), std::string::npos) << row.what << "\n" << r.out;
    EXPECT_NE((r.out + r.err).find("draws it again (<path> id \"b\""), std::string::npos)
        << row.what << r.err;
    const std::string out = prefsTest::readBytes(folder.file("out.svg"));
    EXPECT_EQ(dangling(out), "") << row.what << "\n" << out;
    EXPECT_EQ(svgtrees::differ(row.svg, out), "") << row.what << "\n" << out;
    EXPECT_EQ(differingFraction(rendered(row.svg), rendered(out)), 0) << row.what << "\n" << out;
  }
  // A prefix bound to another namespace is no link: the <use> draws nothing again, but names b all the same.
  write("other.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xl='urn:not-xlink' viewBox='0 0 300 100'>" + strokes +
            "<use xl:href='#b' x='150'/></svg>");
  const cliprocess::Ran r = run({"--quiet", "other.svg", "-o", "out.svg"});
  EXPECT_NE(r.out.find("0 joins made"), std::string::npos) << r.out << r.err;
  EXPECT_NE(r.err.find("a <use> names it in its xl:href (<path> id \"b\""), std::string::npos) << r.err;
}

class JoinedSaves : public jointest::Join
{
protected:
  // Opens, joins every path, saves, reads the save back: the drawing held is the drawing saved.
  std::string joined(const std::string& svg, const std::string& what)
  {
    std::string error;
    doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
    EXPECT_TRUE(doc) << what << ": " << error;
    if (!doc)
      return "";
    EXPECT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
    junctate();
    const std::string out = Svg::write(*doc);
    std::string why;
    EXPECT_TRUE(wellFormed(out, &why)) << what << ": " << why << "\n" << out;
    auto back = readSvg(out, &error);
    EXPECT_TRUE(back) << what << ": " << error << "\n" << out;
    if (back) {
      SCOPED_TRACE(what + "\n" + out);
      expectSameDrawing(*doc, *back);
    }
    return out;
  }
};

// Lines joined into a path: what they carried of another shape's geometry stays on the joined path (a
// d of the line's own aside, which the joined path's data replaces).
TEST_F(JoinedSaves, AShapesAttributesOfAnotherGeometryStayButItsPathDataIsTheJoins)
{
  std::string error;
  doc = hostsim::Workspace::instance().openSvgText(
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50'><line id='a' x1='10' y1='10' x2='50' "
      "y2='10' d='M0 0 L5 5' cx='3' stroke='black'/><line id='b' x1='50' y1='10' x2='90' y2='10' "
      "stroke='black'/></svg>",
      "lines", error);
  ASSERT_TRUE(doc) << error;
  ASSERT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
  junctate();
  const std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("<path id=\"a\" d=\"M10 10 L90 10\" cx=\"3\""), std::string::npos) << out;
  EXPECT_EQ(out.find("M0 0"), std::string::npos) << out;
}

// Lines meeting at a corner, joined into a path that a renderer would fill: whether the line it grew from
// was measured in user units or against the viewport, the joined path says it is not filled, and reads
// back so.
TEST_F(JoinedSaves, LinesJoinedIntoAPathAreNotFilled)
{
  for (const char* x1 : {"10", "10%"})
    for (const char* sheet : {"", "<style>.k{fill:red}</style>"}) {
      const std::string input =
          std::string("<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' "
                      "font-size='10'>") +
          sheet + "<line class='k' x1='" + x1 +
          "' y1='10' x2='50' y2='10' stroke='black' fill='blue'/><line x1='50' y1='10' "
          "x2='50' y2='50' stroke='black'/></svg>";
      std::string error;
      doc = hostsim::Workspace::instance().openSvgText(input, "lines", error);
      ASSERT_TRUE(doc) << error;
      ASSERT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
      junctate();
      const std::string out = Svg::write(*doc);
      EXPECT_NE(out.find("L50 10 L50 50\""), std::string::npos) << "the join was made\n" << out;
      auto back = readSvg(out, &error);
      ASSERT_TRUE(back) << error << "\n" << out;
      ASSERT_EQ(back->layers.size(), 1u) << out;
      const Art* path = back->layers.front()->group->first;
      ASSERT_TRUE(path) << out;
      EXPECT_FALSE(path->filled) << out;
    }
}

// Shapes measured against the font or the viewport, untouched by a plain save or by a join elsewhere in
// the drawing: each is written back as itself, which every renderer measures as it measured the input (a
// browser's font and CairoSVG's are 16 px where the drawing gives none, the reader's 12), so librsvg, Qt,
// CairoSVG and Chromium draw the save as they drew the input. A line in em that meets a path is kept out of
// the join, as written, since the renderers measure em at different font sizes.
TEST_F(JoinedSaves, ShapesInRelativeLengthsDrawAsReadInEveryRenderer)
{
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' viewBox='0 0 100 "
      "100'><marker id='m' markerWidth='8' markerHeight='8' refX='4' refY='4' "
      "markerUnits='userSpaceOnUse'><circle cx='4' cy='4' r='4' fill='teal'/></marker>";
  // Two paths meeting end to end below every row's shapes, which the join makes one.
  const std::string joining = "<path d='M10 95 L50 95' stroke='black' stroke-width='2' fill='none'/>"
                              "<path d='M50 95 L90 95' stroke='black' stroke-width='2' fill='none'/>";
  const struct
  {
    const char* what;
    const char* body;
    const char* written; // the shape as the save writes it
  } rows[] = {
      {"a rect in em, the drawing giving no font size",
       "<rect x='1em' y='1em' width='4em' height='2em' fill='blue'/>",
       "<rect x=\"1em\" y=\"1em\" width=\"4em\" height=\"2em\""},
      {"a circle in percent and em", "<circle cx='50%' cy='40%' r='1.5em' fill='red'/>",
       "<circle cx=\"50%\" cy=\"40%\" r=\"1.5em\""},
      {"an ellipse in em and percent, its group giving the font size",
       "<g font-size='9'><ellipse cx='3em' cy='60%' rx='2em' ry='10%' fill='green'/></g>",
       "<ellipse cx=\"3em\" cy=\"60%\" rx=\"2em\" ry=\"10%\""},
      {"a rect in ex and percent with corners rounded in em",
       "<rect x='10%' y='5ex' width='10ex' height='3ex' rx='0.5em' fill='orange'/>",
       "<rect x=\"10%\" y=\"5ex\" width=\"10ex\" height=\"3ex\" rx=\"0.5em\""},
      {"a line in em and percent, drawing its marker",
       "<line x1='1em' y1='70%' x2='6em' y2='70%' stroke='black' stroke-width='3' marker-end='url(#m)'/>",
       "<line x1=\"1em\" y1=\"70%\" x2=\"6em\" y2=\"70%\" stroke=\"black\" stroke-width=\"3\" "
       "marker-end=\"url(#m)\""},
      {"a rect in em given a marker, which a rect does not draw, and a d of its own",
       "<rect x='2em' y='2em' width='3em' height='3em' fill='none' stroke='navy' stroke-width='2' "
       "marker-start='url(#m)' d='M0 0 L60 60'/>",
       "<rect x=\"2em\" y=\"2em\" width=\"3em\" height=\"3em\" fill=\"none\" stroke=\"navy\" "
       "stroke-width=\"2\" marker-start=\"url(#m)\" d=\"M0 0 L60 60\""},
      {"a polygon stroked in em, with a marker in its group",
       "<g marker-mid='url(#m)'><polygon points='60,10 90,10 75,40' fill='none' stroke='purple' "
       "stroke-width='0.3em'/></g>",
       "<polygon points=\"60,10 90,10 75,40\" fill=\"none\" stroke=\"purple\" stroke-width=\"0.3em\""},
  };
  std::vector<std::string> texts, saved;
  for (const auto& row : rows) {
    const std::string plain = head + row.body + "</svg>", withJoin = head + row.body + joining + "</svg>";
    auto doc = readSvg(plain);
    ASSERT_TRUE(doc) << row.what;
    saved.push_back(Svg::write(*doc));
    texts.insert(texts.end(), {plain, saved.back()});
    saved.push_back(joined(withJoin, row.what));
    texts.insert(texts.end(), {withJoin, saved.back()});
    for (size_t i = saved.size() - 2; i < saved.size(); ++i)
      EXPECT_NE(saved[i].find(row.written), std::string::npos) << row.what << "\n" << saved[i];
    EXPECT_NE(saved.back().find("95 L90 95\""), std::string::npos) << "joined: " << row.what << "\n"
                                                                   << saved.back();
  }
  // The font size given, a line in em that the path meets is kept as written, as is the rect beside it.
  const std::string lineKept = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100' "
                               "font-size='10'><rect x='1em' y='1em' width='4em' height='2em' fill='blue'/>"
                               "<line x1='1em' y1='95' x2='5em' y2='95' stroke='black' stroke-width='2'/>"
                               "<path d='M50 95 L90 95' stroke='black' stroke-width='2' fill='none'/></svg>";
  std::string error;
  doc = hostsim::Workspace::instance().openSvgText(lineKept, "line", error);
  ASSERT_TRUE(doc) << error;
  ASSERT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
  junctate();
  saved.push_back(Svg::write(*doc));
  texts.insert(texts.end(), {lineKept, saved.back()});
  EXPECT_NE(saved.back().find("<line x1=\"1em\" y1=\"95\" x2=\"5em\""), std::string::npos) << saved.back();
  EXPECT_NE(saved.back().find("<path d=\"M50 95 L90 95\""), std::string::npos) << saved.back();
  EXPECT_NE(saved.back().find("<rect x=\"1em\""), std::string::npos) << saved.back();

  // The part of a picture above the joined paths, the same pixels before and after.
  auto above = [](Image picture) {
    picture.height = picture.height * 9 / 10;
    picture.pixels.resize(size_t(picture.width) * size_t(picture.height));
    return picture;
  };
  const Region joinedBand{0, 0.9, 1, 1};
  for (const svgOtherRenderers::Drawn& each : svgOtherRenderers::drawnByEach(texts)) {
    const std::string& renderer = each.renderer;
    const std::vector<Image>& pictures = each.pictures;
    ASSERT_EQ(pictures.size(), texts.size()) << renderer;
    // The browser may draw a few pixels otherwise in two drawings of the same bytes.
    const double noise = renderer == "chromium" ? kPixelTolerance : 0;
    for (size_t i = 0; i < saved.size(); ++i) {
      const Image &before = pictures[2 * i], &after = pictures[2 * i + 1];
      const char* what = i / 2 < std::size(rows) ? rows[i / 2].what : "a line in em kept";
      ASSERT_GT(before.width, 0) << renderer << ": " << what;
      if (i % 2 == 0) {
        EXPECT_LE(differingFraction(before, after), noise) << renderer << ", saved: " << what << "\n"
                                                           << saved[i];
        continue;
      }
      EXPECT_LE(differingFraction(above(before), above(after)), noise)
          << renderer << ", joined: " << what << "\n"
          << saved[i];
      EXPECT_TRUE(alike(before, after, joinedBand)) << renderer << ", joined: " << what << "\n" << saved[i];
    }
  }
}

// A join gives a path a new box: its gradient in box units is placed anew, linked under the prefix the
// root declares for XLink, else by a plain href; never by a prefix the file does not declare there.
TEST_F(JoinedSaves, NewLinksUseAPrefixTheRootDeclares)
{
  const std::string body = "<linearGradient id='s'><stop offset='0' stop-color='red'/><stop offset='1' "
                           "stop-color='blue'/></linearGradient>"
                           "<path id='a' d='M10 10 L50 50' stroke='url(#s)' stroke-width='4' fill='none'/>"
                           "<path id='b' d='M50 50 L90 10' stroke='black' fill='none'/>";
  struct Row
  {
    const char* what;
    std::string svg;
    const char* link;
  } rows[] = {
      {"bare href, no XLink namespace",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'>" + body + "</svg>", " href=\"#s\""},
      {"xlink declared at the root",
       "<svg xmlns='http://www.w3.org/2000/svg' " + kXlink + " viewBox='0 0 100 60'>" + body + "</svg>",
       " xlink:href=\"#s\""},
      {"another prefix at the root",
       "<svg xmlns='http://www.w3.org/2000/svg' xmlns:L='http://www.w3.org/1999/xlink' viewBox='0 0 100 "
       "60'>" +
           body + "</svg>",
       " L:href=\"#s\""},
      {"XLink declared only on a group",
       "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><g " + kXlink + ">" + body +
           "</g></svg>",
       " href=\"#s\""},
  };
  for (const Row& row : rows) {
    const std::string out = joined(row.svg, row.what);
    ASSERT_TRUE(art("a")) << row.what;
    EXPECT_EQ(art("a")->segments.size(), 3u) << row.what;
    EXPECT_NE(out.find(row.link), std::string::npos) << row.what << "\n" << out;
    EXPECT_EQ(dangling(out), "") << row.what << "\n" << out;
  }
}

// A text kept as written keeps its look where a join changes which rules of places reach the spans in
// it: they match now as they did, or carry what they drew with.
TEST_F(JoinedSaves, SpansKeepTheirLookWhereAJoinChangesTheRulesThatReachThem)
{
  // Paths that draw nothing, so that the text is all the pictures show.
  const std::string strokes = "<path id='a' d='M10 10 L50 50' fill='none'/><path id='b' d='M50 50 L90 10' "
                              "fill='none'/>";
  struct Row
  {
    const char* what;
    std::string rule;
  } rows[] = {
      {"a rule that reached the span before the join", "g > :nth-child(3) > tspan{fill:#ff0000}"},
      {"a rule that reaches it after", "g > :nth-child(2) > tspan{fill:#ff0000}"},
      {"a rule of the text's neighbour", "path + text tspan{fill:#ff0000;font-size:30px}"},
  };
  for (const Row& row : rows) {
    const std::string input = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 60'><style>" +
                              row.rule + "</style><g>" + strokes +
                              "<text x='10' y='50' font-size='20'>a<tspan id='s'>bc</tspan></text></g></svg>";
    const std::string out = joined(input, row.what);
    ASSERT_TRUE(art("a")) << row.what;
    EXPECT_EQ(art("a")->segments.size(), 3u) << row.what << ": the join was made";
    EXPECT_EQ(differingFraction(rendered(input), rendered(out)), 0) << row.what << "\n" << out;
  }
}

// A gradient changed in the program is written anew in place of its element, under its id, once.
TEST(SvgSavedAsRead, AChangedGradientIsWrittenAnewUnderItsId)
{
  auto doc =
      readSvg("<svg xmlns='http://www.w3.org/2000/svg' " + kXlink +
              "><g><linearGradient id='g'><stop offset='0' class='c' stop-color='red'/></linearGradient>"
              "<rect id='r' width='4' height='4' fill='url(#g)'/></g></svg>");
  ASSERT_TRUE(doc);
  Gradient* g = doc->live<Gradient>().front();
  EXPECT_NE(Svg::write(*doc).find("class=\"c\""), std::string::npos) << "as read while unchanged";
  g->stops.front().color = PaintColor::rgb(0, 0, 1);
  const std::string out = Svg::write(*doc);
  EXPECT_EQ(out.find("class=\"c\""), std::string::npos) << out;
  EXPECT_EQ(out.find("id=\"g\""), out.rfind("id=\"g\"")) << out;
  auto back = readSvg(out);
  ASSERT_TRUE(back) << out;
  ASSERT_EQ(back->live<Gradient>().size(), 1u);
  EXPECT_EQ(back->live<Gradient>().front()->stops.front().color.values[2], 1) << out;
  expectSameDrawing(*doc, *back);
}

// Drawings of our own: groups, gradients linked by xlink:href and href in chains, stops with class and
// style, patterns, symbols and their uses, titles on shapes, text in spans and along a path, odd prefixes for
// the XLink and SVG namespaces. Saved as read, the tree is the input's; joined, the drawing held is the
// drawing saved, every reference names an element and the file keeps its namespaces.
std::string generated(unsigned seed)
{
  std::mt19937 rng(seed);
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const char* const xlinks[] = {"xlink", "xl", "L", ""};
  const std::string x = xlinks[pick(4)];
  const std::string link = x.empty() ? "href" : x + ":href";
  const bool svgPrefix = pick(4) == 0;
  const std::string p = svgPrefix ? "s:" : "";
  std::string out = "<" + p + "svg xmlns" + (svgPrefix ? ":s" : "") + "='http://www.w3.org/2000/svg'" +
                    (x.empty() ? "" : " xmlns:" + x + "='http://www.w3.org/1999/xlink'") +
                    " viewBox='0 0 100 100'>";
  out += "<" + p + "style>.k{color:#336699} .f{fill:#aa0}</" + p + "style>";
  std::vector<std::string> servers, symbols, paths;
  int id = 0, lastX = 5, lastY = 5;
  auto fresh = [&](const char* base) { return std::string(base) + std::to_string(id++); };
  auto gradient = [&] {
    std::string g = fresh("g"), s;
    s += "<" + p + "linearGradient id='" + g + "'>";
    s += "<" + p + "stop offset='0' class='k' style='stop-color:currentColor'/><" + p + "stop id='" +
         fresh("st") + "' offset='1' stop-color='#" + std::to_string(100 + pick(800)) + "'/></" + p +
         "linearGradient>";
    servers.push_back(g);
    for (int n = pick(3); n-- > 0;) {
      const std::string h = fresh("h");
      s += "<" + p + (pick(2) ? "linearGradient" : "radialGradient") + " id='" + h + "' " + link + "='#" +
           servers[pick(static_cast<int>(servers.size()))] + "'" +
           (pick(2) ? " gradientUnits='userSpaceOnUse' x1='0' x2='" + std::to_string(10 + pick(90)) + "'"
                    : "") +
           "/>";
      servers.push_back(h);
    }
    return s;
  };
  auto pattern = [&] {
    const std::string id_ = fresh("p");
    servers.push_back(id_);
    return "<" + p + "pattern id='" + id_ + "' width='4' height='4' patternUnits='userSpaceOnUse'><" + p +
           "rect width='2' height='2' class='f'/></" + p + "pattern>";
  };
  auto symbol = [&] {
    const std::string id_ = fresh("y");
    symbols.push_back(id_);
    return "<" + p + "symbol id='" + id_ + "' viewBox='0 0 10 10'><" + p + "circle cx='5' cy='5' r='4'/></" +
           p + "symbol>";
  };
  auto paint = [&] {
    if (servers.empty() || pick(3) == 0)
      return std::string(pick(2) ? " fill='none' stroke='#123'" : " class='f'");
    const std::string ref = "url(#" + servers[pick(static_cast<int>(servers.size()))] + ")";
    return pick(2) ? " style='fill:" + ref + ";display:inline'" : " fill='" + ref + "' stroke='" + ref + "'";
  };
  auto titled = [&](const std::string& name, const std::string& attrs) {
    if (pick(3))
      return "<" + p + name + attrs + "/>";
    return "<" + p + name + attrs + "><" + p + "title>t" + std::to_string(id++) + "</" + p + "title>" +
           (pick(2) ? "<" + p + "desc>d</" + p + "desc>" : "") + "</" + p + name + ">";
  };
  // Text as editors write it: lines placed by x and dy, nested spans with ids and classes, a title, white
  // space of every kind (kept where the text says so), characters beyond ASCII and an entity. Drawn from
  // numbers of its own, so that the rest of each drawing is what it was without text.
  std::mt19937 textRng(seed ^ 0x5eedu);
  auto textPick = [&](int n) { return static_cast<int>(textRng() % static_cast<unsigned>(n)); };
  auto text = [&] {
    auto pick = textPick;
    static const char* const words[] = {"alpha", "b\u00eata", "\u65e5\u672c", "x&amp;y", "w"};
    static const char* const gaps[] = {" ", "  ", "\n  ", "\t", " \n", ""};
    auto word = [&] { return std::string(words[pick(5)]); };
    auto gap = [&] { return std::string(gaps[pick(6)]); };
    const std::string x = std::to_string(pick(80));
    std::string s = "<" + p + "text x='" + x + "' y='" + std::to_string(10 + pick(80)) + "'" +
                    (pick(3) ? "" : " xml:space='preserve'") + (pick(2) ? " class='f'" : "") + ">";
    if (pick(4) == 0)
      s += "<" + p + "title>t" + std::to_string(id++) + "</" + p + "title>";
    s += gap() + word();
    for (int n = pick(4); n-- > 0;) {
      std::string span = "<" + p + "tspan";
      if (pick(2))
        span += " id='" + fresh("ts") + "'";
      if (pick(2))
        span += " class='k'";
      if (const int place = pick(3); place == 0)
        span += " x='" + x + "' dy='1.2em'";
      else if (place == 1)
        span += " dx='" + std::to_string(pick(5)) + "'";
      if (pick(3) == 0)
        span += " style='font-weight:bold'";
      if (pick(3) == 0)
        span += " fill='#" + std::to_string(100 + pick(800)) + "'";
      span += ">" + word();
      if (pick(3) == 0)
        span += "<" + p + "tspan id='" + fresh("ts") + "' font-size='" + std::to_string(6 + pick(10)) + "'>" +
                word() + "</" + p + "tspan>";
      s += gap() + span + gap() + "</" + p + "tspan>";
    }
    return s + gap() + "</" + p + "text>";
  };
  std::function<std::string(int)> content = [&](int depth) {
    std::string s;
    for (int n = 2 + pick(4); n-- > 0;) {
      const int kind = pick(depth > 2 ? 9 : 11);
      switch (kind > 7 ? 3 : kind) {
      case 0:
        s += gradient();
        break;
      case 1:
        s += pattern();
        break;
      case 2:
        s += symbol();
        break;
      case 3: {
        const std::string id_ = fresh("a");
        paths.push_back(id_);
        // Most strokes start where the one before ended, for the join to take them in.
        const int x0 = pick(3) ? lastX : pick(90), y0 = pick(3) ? lastY : pick(90);
        lastX = x0 + 5;
        lastY = y0 + pick(9);
        s += titled("path", " id='" + id_ + "' d='M" + std::to_string(x0) + " " + std::to_string(y0) + " L" +
                                std::to_string(lastX) + " " + std::to_string(lastY) + "'" + paint());
        break;
      }
      case 4:
        s += titled("rect", " x='" + std::to_string(pick(80)) + "' y='" + std::to_string(pick(80)) +
                                "' width='8' height='6'" + paint());
        break;
      case 5:
        if (!symbols.empty())
          s += titled("use", " " + link + "='#" + symbols[pick(static_cast<int>(symbols.size()))] + "' x='" +
                                 std::to_string(pick(80)) + "' width='10' height='10'");
        else if (!paths.empty())
          s += "<" + p + "text><" + p + "textPath " + link + "='#" +
               paths[pick(static_cast<int>(paths.size()))] + "'>on</" + p + "textPath></" + p + "text>";
        break;
      case 6:
        s += "<" + p + "defs>" + gradient() + pattern() + "</" + p + "defs>";
        break;
      default:
        s += "<" + p + "g" +
             (pick(4) == 0 ? " transform='translate(" + std::to_string(pick(9)) + " 2)'" : "") +
             (pick(3) ? "" : paint()) + ">" + content(depth + 1) + "</" + p + "g>";
        break;
      }
    }
    if (textPick(3) == 0)
      s += text();
    return s;
  };
  out += content(0);
  return out + "</" + p + "svg>";
}

// A rect, circle or ellipse whose geometry the program changed is written as a path, which would draw the
// markers it is given or inherits: they are turned off there, and only there, whether its geometry is
// absolute or measured against the viewport and the font.
TEST(SvgSavedAsRead, AShapeWrittenAsAPathDrawsNoMarkers)
{
  for (const char* geometry : {"x='10' y='10' width='30' height='30'|cx='70' cy='25' r='15'",
                               "x='10%' y='1em' width='30' height='3em'|cx='70%' cy='25' r='1.5em'"}) {
    const std::string rect(geometry, std::strchr(geometry, '|')), circle(std::strchr(geometry, '|') + 1);
    const std::string drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 50' font-size='10'><marker id='m' "
        "markerWidth='20' markerHeight='20' refX='10' refY='10' markerUnits='userSpaceOnUse'><circle cx='10' "
        "cy='10' r='10' fill='blue'/></marker><g marker-start='url(#m)'><rect id='r' " +
        rect + " fill='none' stroke='red' style='marker-end:url(#m)'/><circle id='c' " + circle +
        " fill='none' stroke='red' marker-mid='url(#m)'/></g></svg>";
    SCOPED_TRACE(drawing);
    auto doc = readSvg(drawing);
    ASSERT_TRUE(doc);
    const std::string asRead = Svg::write(*doc);
    EXPECT_EQ(asRead.find("=\"none\" />"), std::string::npos) << "no marker turned off on the shapes:\n"
                                                              << asRead;
    EXPECT_NE(asRead.find("style=\"marker-end:url(#m)\""), std::string::npos) << asRead;
    EXPECT_NE(asRead.find("<rect id=\"r\""), std::string::npos) << asRead;
    for (const char* id : {"r", "c"})
      for (Segment& s : const_cast<Art*>(doc->findById(id))->segments)
        for (Pt* p : {&s.p, &s.in, &s.out})
          p->h += 5;
    const std::string moved = Svg::write(*doc);
    EXPECT_EQ(moved.find("<rect"), std::string::npos) << moved;
    EXPECT_EQ(
        differingFraction(rendered(moved),
                          rendered(replaced(replaced(drawing, "<rect ", "<rect transform='translate(5)' "),
                                            "<circle id=", "<circle transform='translate(5)' id="))),
        0)
        << moved;
  }
}

// A shape whose geometry is relative to the viewport or the font is written as itself while its geometry
// holds, with the d it carries of its own (which no renderer reads on it), as an absolute shape is; moved,
// it is written as a path, and that d is not written over the path's data, whether the save goes the
// writer's long way (a drawing with a sheet) or its quick one for plain paths.
TEST(SvgSavedAsRead, AShapeAlwaysWrittenAsAPathTakesNoPathDataOfItsOwn)
{
  const std::string body =
      "<rect id='r' x='10%' y='10' width='30' height='20' d='M0 0 L1 1' fill='red'/>"
      "<circle id='c' cx='70' cy='25' r='1em' d='M0 0 L1 1' fill='blue' font-size='12'/>"
      "<ellipse id='e' cx='50%' cy='60' rx='20' ry='8' style='d:path(\"M0 0 L1 1\")' d='M0 0' fill='green'/>"
      "<line id='l' x1='10%' y1='90' x2='90' y2='90' d='M0 0 L1 1' stroke='black'/>";
  for (const std::string sheet : {"", "<style>circle{stroke:none}</style>"}) {
    const std::string input =
        "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>" + sheet + body + "</svg>";
    auto doc = readSvg(input);
    ASSERT_TRUE(doc) << input;
    const std::string asRead = Svg::write(*doc);
    for (const char* kept :
         {"<rect id=\"r\" x=\"10%\"", "<circle id=\"c\" cx=\"70\" cy=\"25\" r=\"1em\"",
          "<ellipse id=\"e\" cx=\"50%\"", "<line id=\"l\" x1=\"10%\"", "d=\"M0 0 L1 1\"", "d=\"M0 0\""})
      EXPECT_NE(asRead.find(kept), std::string::npos) << kept << "\n" << asRead;
    EXPECT_EQ(differingFraction(rendered(input), rendered(asRead)), 0) << asRead;
    for (const char* id : {"r", "c", "e", "l"})
      for (Segment& s : const_cast<Art*>(doc->findById(id))->segments)
        for (Pt* p : {&s.p, &s.in, &s.out})
          p->h += 5;
    const std::string out = Svg::write(*doc);
    EXPECT_EQ(out.find("<rect"), std::string::npos) << out;
    EXPECT_EQ(out.find("M0 0\""), std::string::npos) << out;
    EXPECT_EQ(out.find("M0 0 L1 1\""), std::string::npos) << out;
    std::string movedInput = input;
    for (const char* element : {"<rect ", "<circle ", "<ellipse ", "<line "})
      movedInput = replaced(movedInput, element, std::string(element) + "transform='translate(5)' ");
    EXPECT_EQ(differingFraction(rendered(movedInput), rendered(out)), 0) << out;
  }
}

// A property the program takes out of an element's attributes is cut out of its style as written: the
// rest stays as it stands, wherever the property stood, and a style left with nothing goes.
TEST(SvgSavedAsRead, APropertyTakenOutOfAStyleLeavesTheRestAsWritten)
{
  const struct
  {
    const char* style;
    const char* left; // "(none)" for no style
  } rows[] = {
      {"fill:red;display:none", "fill:red;"},
      {"display:none;fill:red", "fill:red"},
      {" fill : red ; display : none ;  stroke:blue ", " fill : red ; stroke:blue "},
      {"font-family:'a;b';display:none", "font-family:'a;b';"},
      {"fill:red /* note */;display:none", "fill:red /* note */;"},
      {"display:none !important", "(none)"},
      {" display : none ; ", "(none)"},
      {"fill : red ;", "fill : red ;"},
  };
  for (const auto& row : rows) {
    PaintSvg::Attributes attrs{{"id", "x"}, {"style", row.style}};
    PaintSvg::removeProperties(attrs,
                               [](const std::string& name, const std::string&) { return name == "display"; });
    EXPECT_EQ(attrs.size() == 2 ? attrs[1].second : std::string("(none)"), row.left) << row.style;
  }
}

// A stop's opacity changed through the gradient suite, whether the stop gave its opacity by an attribute,
// its style, a rule of the sheet or not at all: the saved drawing holds the new opacity, and draws as the
// gradient written plainly with it.
TEST(SvgSavedAsRead, AStopsOpacityChangedThroughTheGradientSuiteIsSaved)
{
  const char* stops[] = {"<stop offset='0' stop-color='#0000ff' stop-opacity='.8'/>",
                         "<stop offset='0' stop-color='#0000ff' style='stop-opacity:.8'/>",
                         "<stop offset='0' stop-color='#0000ff' class='s'/>",
                         "<stop offset='0' stop-color='#0000ff'/>"};
  std::vector<std::string> texts;
  for (const char* stop : stops)
    for (double opacity : {0.25, 1.0}) {
      const std::string drawing =
          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><style>.s{stop-opacity:.8}"
          "</style><linearGradient id='g'>" +
          std::string(stop) +
          "<stop offset='1' stop-color='#0000ff'/></linearGradient><rect id='r' width='10' "
          "height='10' fill='url(#g)'/></svg>";
      std::string error;
      Document* doc = Workspace::instance().openSvgText(drawing, "stops", error);
      ASSERT_TRUE(doc) << error;
      const GradientSuite& suite = DocumentSuites::gradient();
      const auto handle = static_cast<GradientHandle>(doc->live<Gradient>().front()->handle());
      GradientStopRecord record{};
      ASSERT_EQ(suite.getGradientStop(handle, 0, &record), 0);
      record.opacity = opacity;
      ASSERT_EQ(suite.setGradientStop(handle, 0, &record), 0);
      const std::string out = Svg::write(*doc);
      Workspace::instance().close(doc);
      auto back = readSvg(out, &error);
      ASSERT_TRUE(back) << error << "\n" << out;
      ASSERT_EQ(back->live<Gradient>().size(), 1u) << out;
      EXPECT_EQ(back->live<Gradient>().front()->stops.front().opacity, opacity) << stop << "\n" << out;
      texts.push_back(out);
      texts.push_back(
          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><linearGradient id='g'><stop "
          "offset='0' stop-color='#0000ff' stop-opacity='" +
          std::to_string(opacity) +
          "'/><stop offset='1' stop-color='#0000ff'/></linearGradient><rect width='10' height='10' "
          "fill='url(#g)'/></svg>");
    }
  std::vector<Image> pictures;
  std::string why;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, why)) << why;
  for (size_t i = 0; i < texts.size(); i += 2)
    EXPECT_EQ(differingFraction(pictures[i], pictures[i + 1]), 0) << texts[i];
}

TEST(SvgSavedAsRead, GeneratedDrawingsSaveAsRead)
{
  for (unsigned seed = 1; seed <= 300; ++seed) {
    const std::string input = generated(seed);
    std::string error;
    auto doc = readSvg(input, &error);
    ASSERT_TRUE(doc) << seed << ": " << error << "\n" << input;
    const std::string out = Svg::write(*doc);
    ASSERT_EQ(svgtrees::differ(input, out), "") << "seed " << seed << "\n" << input << "\n" << out;
  }
}

TEST_F(JoinedSaves, GeneratedDrawingsJoinedReadBackAsHeld)
{
  auto strokes = [](const std::string& text) {
    size_t n = 0;
    for (size_t at = text.find("id=\"a"); at != std::string::npos; at = text.find("id=\"a", at + 1))
      ++n;
    return n;
  };
  size_t takenIn = 0;
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const std::string input = generated(seed);
    const std::string out = joined(input, "seed " + std::to_string(seed));
    EXPECT_EQ(dangling(out), dangling(input)) << "seed " << seed << "\n" << input << "\n" << out;
    takenIn += strokes(replaced(input, "'", "\"")) - strokes(out);
  }
  EXPECT_GT(takenIn, 10u) << "the drawings join";
}

} // namespace svgRoundTripTest
