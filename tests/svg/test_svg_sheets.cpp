// A drawing's style sheets through a save: the sheets and every element's own style and class come back
// as written, so that a sheet swapped for another recolours the saved drawing as it recolours the input;
// after a join, the elements whose rules changed keep the look they were read with.
#include "css/CssSyntax.h"
#include "document/Workspace.h"
#include "prefs/prefsTestSupport.h"
#include "suites/DocumentSuites.h"
#include "support/hostsimProgram.h"
#include "support/svgPictures.h"
#include "svg/PaintSvg.h"
#include "svg/SvgCss.h"
#include "svgSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>

namespace svgSheetsTest {
using namespace hostsim;
using namespace svgtest;
using namespace svgPictures;

// What the text says of its style sheets and of each element's own style and class, by id.
struct Written
{
  std::vector<std::string> sheets;
  std::map<std::string, std::string> styles, classes, displays;
};

Written written(const std::string& text)
{
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  Written w;
  for (pugi::xpath_node n : xml.select_nodes("//*")) {
    const pugi::xml_node e = n.node();
    if (!std::strcmp(e.name(), "style"))
      w.sheets.push_back(e.text().get());
    if (const char* id = e.attribute("id").value(); *id && std::strcmp(e.name(), "style")) {
      w.styles[id] = e.attribute("style") ? e.attribute("style").value() : "(none)";
      w.classes[id] = e.attribute("class") ? e.attribute("class").value() : "(none)";
      w.displays[id] = e.attribute("display") ? e.attribute("display").value() : "(none)";
    }
  }
  return w;
}

// The look of every element with an id, as the reader computes it: fill, stroke, width, hidden.
std::map<std::string, std::string> looks(const Document& doc)
{
  std::map<std::string, std::string> out;
  struct Walk
  {
    static void art(const Art* a, std::map<std::string, std::string>& out)
    {
      if (!a->svgId.empty() && a->type != Art::kForeign)
        out[a->svgId] = std::string("fill ") + (a->filled ? PaintSvg::hex(a->fillPaint->values) : "none") +
                        ", stroke " + (a->stroked ? PaintSvg::hex(a->strokePaint->values) : "none") +
                        (a->stroked ? " " + std::to_string(a->strokeWidth) : "") +
                        ((a->attrs & Art::kHidden) ? ", hidden" : "");
      for (const Art* c = a->first; c; c = c->next)
        art(c, out);
    }
  };
  for (const Layer* l : doc.layers)
    Walk::art(l->group, out);
  return out;
}

const std::string kPapirus =
    "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16' version='1.1'>"
    "<defs><style id='current-color-scheme' type='text/css'>.ColorScheme-Text { color:#444444; } "
    ".ColorScheme-Highlight { color:#4285f4; }</style></defs>"
    "<path id='a' class='ColorScheme-Text' style='fill:currentColor' d='M2 2h5v12H2z'/>"
    "<path id='b' class='ColorScheme-Highlight' style='fill:currentColor' d='M9 2h5v12H9z'/></svg>";
const std::string kDarkMode =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 20 20'><style>path{stroke:#000000}"
    "@media (prefers-color-scheme: dark){path{stroke:#ffffff}} a:hover path{stroke:#ff0000}</style>"
    "<path id='a' d='M1 1L9 9'/><path id='b' class='k' style='fill:none;stroke-width:2' d='M11 1L19 "
    "9'/></svg>";

// The reader applies a <style> only where all four renderers do: of SVG's namespace (Chromium and Qt
// apply XHTML's too), of no type or "text/css" as CairoSVG names it, and for the screen (Chromium leaves
// other media out). The rules of any other are weighed as rules it does not read.
TEST(SvgSheets, OnlyASheetEveryRendererAppliesIsApplied)
{
  const struct
  {
    const char *open, *close;
    bool applied;
  } rows[] = {
      {"<style>", "</style>", true},
      {"<style type='text/css'>", "</style>", true},
      {"<style type=''>", "</style>", false},
      {"<style type='TEXT/CSS'>", "</style>", false},
      {"<style type='text/plain'>", "</style>", false},
      {"<style media='all'>", "</style>", true},
      {"<style media=' '>", "</style>", true},
      {"<style media='print, SCREEN'>", "</style>", true},
      {"<style media='print'>", "</style>", false},
      {"<style media='screen and (min-width: 1px)'>", "</style>", false},
      {"<svg:style xmlns:svg='http://www.w3.org/2000/svg'>", "</svg:style>", true},
      {"<foreignObject><style>", "</style></foreignObject>", true},
      {"<style xmlns='http://www.w3.org/1999/xhtml'>", "</style>", false},
      {"<h:style xmlns:h='http://www.w3.org/1999/xhtml'>", "</h:style>", false},
      {"<foreignObject><div xmlns='http://www.w3.org/1999/xhtml'><style>", "</style></div></foreignObject>",
       false},
      {"<x:style xmlns:x='urn:x'>", "</x:style>", false},
  };
  for (const auto& row : rows) {
    const std::string text =
        wrap(std::string(row.open) + "#r{fill:#ff0000}" + row.close + "<rect id='r' width='1' height='1'/>");
    auto doc = readSvg(text);
    ASSERT_TRUE(doc) << text;
    EXPECT_EQ(looks(*doc)["r"].rfind(row.applied ? "fill #ff0000" : "fill #000000", 0), 0u)
        << text << "\n"
        << looks(*doc)["r"];
  }
}

TEST(SvgSheets, APlainSaveGivesTheSheetsStylesAndClassesBackAsRead)
{
  const struct
  {
    const char* what;
    std::string text;
  } cases[] = {
      {"an icon theme's colour scheme", kPapirus},
      {"a dark-mode rule", kDarkMode},
      {"structural rules, an important one, a style overriding a rule",
       wrap(
           "<style>g > path:nth-child(2){stroke:#00ff00} .k{stroke:#0000ff !important} "
           "#c{fill:#ff0000}</style>"
           "<g id='g'><path id='a' d='M0 0L1 1'/><path id='b' class='k' style='stroke:#000000' d='M2 2L3 3'/>"
           "<path id='c' style='fill:#00ff00' d='M4 4L5 5'/></g>")},
      // Path data in capitals, of a rule and of a style, the same as the attribute's or not (written as
      // the writer writes it): no style is cut or given path data.
      {"path data in capitals",
       wrap("<style>.d{D:path('M0 0 L1 1')}</style><path id='a' class='d' d='M0 0 L1 1'/>"
            "<path id='b' style=\"D :path('M2 2 L3 3');stroke:#ff0000\" d='M2 2 L3 3'/>"
            "<path id='c' style=\"D:path('M4 4 L5 5');stroke:#ff0000\" d='M2 2 L3 3'/>")},
      {"rules hiding elements",
       wrap("<style>.h{display:none} #c{visibility:hidden}</style><path id='a' class='h' d='M0 0L1 1'/>"
            "<path id='b' display='none' class='h' d='M1 1L2 2'/><path id='c' d='M2 2L3 3'/>")},
  };
  for (const auto& c : cases) {
    std::string error;
    auto doc = readSvg(c.text, &error);
    ASSERT_TRUE(doc) << c.what << ": " << error;
    const std::string saved = Svg::write(*doc);
    const Written before = written(c.text), after = written(saved);
    EXPECT_EQ(after.sheets, before.sheets) << c.what << "\n" << saved;
    EXPECT_EQ(after.styles, before.styles) << c.what << "\n" << saved;
    EXPECT_EQ(after.classes, before.classes) << c.what << "\n" << saved;
    EXPECT_EQ(after.displays, before.displays) << c.what << "\n" << saved;
    auto again = readSvg(saved, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(looks(*again), looks(*doc)) << c.what;
  }
  // The first case through the program, as a user saves it.
  prefsTest::TempFolder folder;
  const std::string in = folder.file("t.svg"), out = folder.file("s.svg");
  prefsTest::writeBytes(in, kPapirus);
  hostsimProgram::Options options;
  options.folder = folder.path();
  const auto run = hostsimProgram::Program({"--open", in, "--save", out}, options, folder.path()).finish();
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string saved = prefsTest::readBytes(out);
  EXPECT_EQ(written(saved).sheets, written(kPapirus).sheets) << saved;
  EXPECT_EQ(written(saved).styles, written(kPapirus).styles) << saved;
}

TEST(SvgSheets, SwappingTheSavedSheetsColoursRecoloursItAsItRecoloursTheInput)
{
  const struct
  {
    std::string text;
    const char *from, *to;
  } cases[] = {
      {kPapirus, "#444444", "#ffffff"}, {kPapirus, "#4285f4", "#00ff00"}, {kDarkMode, "#000000", "#ff00ff"}};
  for (const auto& c : cases) {
    // The colour swapped in the sheets only, as a theme swaps them.
    auto swapped = [&](std::string text) {
      for (size_t open = text.find("<style"); open != std::string::npos; open = text.find("<style", open + 1))
        for (size_t at = open, end = text.find("</style>", open);
             (at = text.find(c.from, at)) != std::string::npos && at < end;)
          text.replace(at, std::strlen(c.from), c.to);
      return text;
    };
    std::string error;
    auto doc = readSvg(c.text, &error);
    ASSERT_TRUE(doc) << error;
    const std::string saved = Svg::write(*doc);
    auto input = readSvg(swapped(c.text), &error);
    auto output = readSvg(swapped(saved), &error);
    ASSERT_TRUE(input && output) << error;
    EXPECT_NE(looks(*input), looks(*doc)) << c.to;
    EXPECT_EQ(looks(*output), looks(*input)) << c.to << "\n" << saved;
    Image a, b;
    ASSERT_TRUE(renderApart(swapped(c.text), "/tmp/drawing.svg", a, error)) << error;
    ASSERT_TRUE(renderApart(swapped(saved), "/tmp/drawing.svg", b, error)) << error;
    EXPECT_LE(differingFraction(a, b), kPixelTolerance) << c.to << "\n" << saved;
  }
}

// Sheets whose strings, escapes, comments and brackets CSS reads otherwise than a plain reading of their
// text would: what the reader settles into each element (by id, "" for nothing) is what each row
// expects, and librsvg draws the drawing as it draws the row's elements given that style and no sheet.
TEST(SvgSheets, TheReaderSettlesWhatLibrsvgDraws)
{
  const std::string paths = "<g><path id='a' d='M10 10 L90 10'/><path id='b' data-n='1' data-q='a\"b' "
                            "data-s='x\\y' d='M10 20 L90 20'/><path id='c' class='k' d='M10 30 L90 30'/>"
                            "<path id='d' class='1a' d='M10 40 L90 40'/></g>";
  // Text under an inherited size, drawn large, and a path beside it.
  const std::string text = "<g font-size='40' font-family='DejaVu Sans' fill='black' stroke='none'>"
                           "<text id='t' x='5' y='45'>Hg</text></g>";
  const struct
  {
    const char* what;
    std::string sheet;
    std::map<std::string, std::string> settled; // by id, for every id
    std::string body = "";
  } rows[] = {
      // Escapes and strings in selectors.
      {"an escaped line break in a string is no character",
       "path[id=\"\\\nc\"] { stroke:blue } :nth-child(3) { stroke:red }",
       {{"a", ""}, {"b", ""}, {"c", "stroke:blue"}, {"d", ""}}},
      {"escapes of a string's characters by their codes",
       "[id=\"\\62\"]{stroke:red} [id=\"\\000063 \"]{stroke:blue}",
       {{"a", ""}, {"b", "stroke:red"}, {"c", "stroke:blue"}, {"d", ""}}},
      {"escaped quotes and backslashes in strings and names",
       "[data-q=\"a\\\"b\"]{stroke:red} [data-s=x\\\\y]{stroke-width:2} #\\63, .\\31 a{stroke:blue}",
       {{"a", ""}, {"b", "stroke:red;stroke-width:2"}, {"c", "stroke:blue"}, {"d", "stroke:blue"}}},
      {"an id or class that does not start as a name does, a number for an attribute's value",
       "#1a, #a{stroke:red} .1a{stroke:red} [data-n=1]{stroke:red} [data-n=\"1\"]{stroke-width:2}",
       {{"a", ""}, {"b", "stroke-width:2"}, {"c", ""}, {"d", ""}}},
      {"a parenthesis and a comma in a string inside :not()",
       "path:not([data-q=\")\"], [id=\",\"], #a){stroke:red}",
       {{"a", ""}, {"b", "stroke:red"}, {"c", "stroke:red"}, {"d", "stroke:red"}}},
      {"an escaped name of a pseudo-class and of a type",
       ":n\\74h-child(4), p\\61 th#a{stroke:red}",
       {{"a", "stroke:red"}, {"b", ""}, {"c", ""}, {"d", "stroke:red"}}},
      // Escapes in a value's strings and urls: the value is settled with what they hold.
      {"escapes in a url and its string",
       "#a{stroke:url(#\\67)} #c{stroke:url(\"#\\\ng\")}",
       {{"a", "stroke:url(#g)"}, {"b", ""}, {"c", "stroke:url(\"#g\")"}, {"d", ""}},
       "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='100'><stop offset='0' "
       "stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>" +
           paths},
      {"an escaped line break in a font's name",
       "#t{font-family:\"DejaVu \\\nSerif\"}",
       {{"t", "font-family:\"DejaVu Serif\""}},
       text},
      // A string broken by a line's end ends there: the rule whose selector holds it is dropped, the
      // declaration whose value holds it too, and what follows the line's end is read.
      {"a string broken by a line's end in a selector",
       "[id=\"c\n] {stroke:red} #d {stroke:blue}",
       {{"a", ""}, {"b", ""}, {"c", ""}, {"d", "stroke:blue"}}},
      {"a string broken by a line's end in a value",
       "#a{stroke:red; font-family:\"x\n; stroke-width:1} #c{stroke:blue}",
       {{"a", "stroke:red;stroke-width:1"}, {"b", ""}, {"c", "stroke:blue"}, {"d", ""}}},
      {"a broken url in a value",
       "#a{clip-path:url(#k); clip-path:url(#x y); stroke-width:1}",
       {{"a", "clip-path:url(#k);stroke-width:1"}, {"b", ""}, {"c", ""}, {"d", ""}},
       "<clipPath id='k'><rect width='30' height='50'/></clipPath>" + paths},
      // Brackets in a value close only what they opened.
      {"a function left open by a bracket of another kind",
       "#a{x: f(]; stroke-width: 3} #c{stroke:blue}",
       {{"a", "x:f(]; stroke-width: 3} #c{stroke:blue})"}, {"b", ""}, {"c", ""}, {"d", ""}}},
      {"a bracket closed across a semicolon and a parenthesis",
       "#a{x: [); stroke-width: 3]; stroke:red} #c{stroke:blue}",
       {{"a", "x:[); stroke-width: 3];stroke:red"}, {"b", ""}, {"c", "stroke:blue"}, {"d", ""}}},
      // "/*/" opens a comment and does not close it.
      {"a comment between slashes",
       "/*/ #a{stroke:red} /*/ #c{stroke:blue}",
       {{"a", ""}, {"b", ""}, {"c", "stroke:blue"}, {"d", ""}}},
      // The keywords every property takes in CSS, which librsvg passes over, for a property the reader
      // judges no value of.
      {"initial over an inherited size", "#t{font-size:initial}", {{"t", ""}}, text},
      {"unset and revert after a size",
       "#t{font-size:20px;font-size:unset} #t{font-size:revert}",
       {{"t", "font-size:20px"}},
       text},
      // A digit only an escape makes part of a name is no number: ":nth-child(\34)" is not CSS.
      {"an escaped digit in :nth-child()",
       "path:nth-child(\\34) {stroke:red}",
       {{"a", ""}, {"b", ""}, {"c", ""}, {"d", ""}}},
      // A digit after a "-" that only an escape makes part of a name: a class of that name, and no
      // number of place.
      {"a name of a \"-\" and an escaped digit",
       ".-\\31 x{stroke:red} path:nth-child(-\\31 n+3){stroke:blue}",
       {{"a", ""}, {"b", "stroke:red"}, {"c", ""}, {"d", ""}},
       std::string(paths).replace(paths.find("<path id='b'"), 12, "<path id='b' class='-1x'")},
      // Escapes as they are read and written back.
      {"a backslash in a string, written back escaped",
       "#t{font-family:\"DejaVu\\\\ Sans\"}",
       {{"t", "font-family:\"DejaVu\\\\ Sans\""}},
       text},
      {"a code of six hex digits at most",
       "#a{font-family:\"\\0000312\"}",
       {{"a", "font-family:\"12\""}, {"b", ""}, {"c", ""}, {"d", ""}}},
      {"a line break in a string, written back escaped",
       "#t{font-family:\"DejaVu\\a Sans\"}",
       {{"t", "font-family:\"DejaVu\\a Sans\""}},
       text},
      {"a url holding a parenthesis, written back quoted",
       "#a{stroke:url(#g\\29 x)}",
       {{"a", "stroke:url(\"#g)x\")"}, {"b", ""}, {"c", ""}, {"d", ""}},
       "<linearGradient id='g)x' gradientUnits='userSpaceOnUse' x1='0' x2='100'><stop offset='0' "
       "stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>" +
           paths},
      {"a code of nothing, read as the replacement character",
       "#a{font-family:\"x\\0 y\"}",
       {{"a", "font-family:\"x\xEF\xBF\xBDy\""}, {"b", ""}, {"c", ""}, {"d", ""}}},
      {"an element's own important declaration before a plain one of its own",
       "#a{stroke-width:2}",
       {{"a", "stroke-width:2;stroke:red"}, {"b", ""}, {"c", ""}, {"d", ""}},
       std::string(paths).replace(paths.find("<path id='a'"), 12,
                                  "<path id='a' style='stroke:red !important;stroke:blue'")},
  };
  std::vector<std::string> drawings;
  for (const auto& row : rows) {
    const std::string body = row.body.empty() ? paths : row.body;
    const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 "
                             "100 50' fill='none' stroke='black' stroke-width='4'>";
    drawings.push_back(head + "<style>" + row.sheet + "</style>" + body + "</svg>");
    // The row's styles, without the sheet.
    pugi::xml_document plain;
    ASSERT_TRUE(plain.load_string((head + body + "</svg>").c_str())) << row.what;
    for (const auto& [id, style] : row.settled)
      if (!style.empty()) {
        pugi::xml_node e = plain.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); });
        (e.attribute("style") ? e.attribute("style") : e.append_attribute("style")).set_value(style.c_str());
      }
    std::ostringstream out;
    plain.save(out, "", pugi::format_raw);
    drawings.push_back(out.str());
    // What the reader settles.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(drawings[drawings.size() - 2].c_str())) << row.what;
    std::string error;
    ASSERT_TRUE(SvgCss::apply(xml.document_element(), error)) << row.what << ": " << error;
    for (const auto& [id, style] : row.settled)
      EXPECT_EQ(xml.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); })
                    .attribute("style")
                    .value(),
                style)
          << row.what << ": " << id;
  }
  std::vector<Image> pictures;
  std::string why;
  ASSERT_TRUE(renderManyApart(drawings, "/tmp/drawing.svg", pictures, why)) << why;
  for (size_t i = 0; i < std::size(rows); ++i) {
    ASSERT_GT(pictures[2 * i].width, 0) << rows[i].what;
    EXPECT_EQ(differingFraction(pictures[2 * i], pictures[2 * i + 1]), 0) << rows[i].what;
  }
}

// Runs the program over the drawings (each joined with its defaults and saved beside it) and gives the
// saved texts.
std::vector<std::string> joined(const std::vector<std::string>& drawings)
{
  const prefsTest::TempFolder folder;
  return hostsimProgram::joinedByTheProgram(drawings, folder.path());
}

// The text with every drawn element but the one of the id hidden (by an attribute no rule of the drawings
// below reads or sets), so that a picture shows that element alone.
std::string alone(const std::string& text, const std::string& id)
{
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  for (pugi::xpath_node n : xml.select_nodes("//*[local-name()='path' or local-name()='line']"))
    if (id != n.node().attribute("id").value())
      n.node().append_attribute("visibility").set_value("hidden");
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw);
  return out.str();
}

// Whether a picture of a joined element still shows the piece it grew from as it was: at most one in ten
// of the pixels the piece inked solidly drawn otherwise (the joined path goes on past them, and its
// junctions are joins where the piece had ends).
bool keepsItsPiece(const Image& piece, const Image& joined)
{
  if (piece.width != joined.width || piece.height != joined.height || piece.pixels.empty())
    return false;
  size_t solid = 0, lost = 0;
  for (size_t i = 0; i < piece.pixels.size(); ++i) {
    if ((piece.pixels[i] >> 24) < 224)
      continue;
    ++solid;
    bool differs = (joined.pixels[i] >> 24) < 192;
    for (int shift = 0; shift < 24; shift += 8)
      differs = differs || std::abs(int((piece.pixels[i] >> shift) & 0xff) -
                                    int((joined.pixels[i] >> shift) & 0xff)) > 48;
    lost += differs;
  }
  return solid > 0 && lost <= solid / 10;
}

// Each row's drawing, joined: the look of each element read back, and whether the joined drawing renders
// as the input does.
TEST(SvgSheets, AJoinKeepsTheLookOfElementsWhoseRulesChanged)
{
  const std::string five =
      "<path id='a' d='M0 0L10 0' stroke='black'/><path id='b' d='M10 0L20 0' stroke='black'/>"
      "<path id='c' d='M0 20L10 20' stroke='black'/><path id='d' d='M0 40L10 40' stroke='black'/>"
      "<path id='e' d='M0 60L10 60' stroke='black'/>";
  const struct
  {
    const char* what;
    std::string body;
    std::map<std::string, std::string> strokes; // by id, after the join
    std::vector<std::string> asWritten;         // ids whose rules did not change: style and class as read
  } cases[] = {
      // A selector list with a member that is not CSS is dropped whole (its first member would paint p0; a
      // member "#p0" would keep p0 out of the join, as it names it).
      {"a bad member",
       "<style>path, path:bogus{stroke:red}</style><path id='p0' d='M0 0L10 0' stroke='black'/>",
       {{"p0", "#000000"}},
       {"p0"}},
      {"a bad an+b",
       "<style>path, path:nth-child(2x){stroke:red}</style><path id='p0' d='M0 0L10 0' stroke='black'/>",
       {{"p0", "#000000"}},
       {"p0"}},
      {"an open bracket",
       "<style>path, path[{stroke:red}</style><path id='p0' d='M0 0L10 0' stroke='black'/>",
       {{"p0", "#000000"}},
       {"p0"}},
      {"an open :not(",
       "<style>path, path:not({stroke:red}</style><path id='p0' d='M0 0L10 0' stroke='black'/>",
       {{"p0", "#000000"}},
       {"p0"}},
      {"two lines meeting, a bad member",
       "<style>line{stroke:blue} line, line:bogus{stroke:red}</style>"
       "<line id='p0' x1='0' y1='0' x2='10' y2='0'/><line id='p1' x1='10' y1='0' x2='20' y2='10'/>",
       {{"p0", "#0000ff"}},
       {}},
      // The fourth child (the sheet is the first) before the join is c; after it, d would be.
      {"a large an+b",
       "<style>path:nth-child(1000000001n+4){stroke:red}</style>" + five,
       {{"a", "#000000"}, {"c", "#ff0000"}, {"d", "#000000"}, {"e", "#000000"}},
       {"a", "e"}},
      {"a place rule with no type",
       "<style>:nth-child(4){stroke:red}</style>" + five,
       {{"a", "#000000"}, {"c", "#ff0000"}, {"d", "#000000"}, {"e", "#000000"}},
       {"a", "e"}},
      // A sheet broken by a bracket, a parenthesis or a string left open is broken to its end: the rule
      // after the break paints nothing, before the join or after it (when d comes to the place it names).
      {"an open bracket",
       "<style>path[ { stroke-width:1 } :nth-child(4) { stroke:red }</style>" + five,
       {{"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      {"an open :not(",
       "<style>path:not( { stroke-width:1 } :nth-child(4) { stroke:red }</style>" + five,
       {{"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      {"an open :nth-child(",
       "<style>path:nth-child(2 { stroke-width:1 } :nth-child(4) { stroke:red }</style>" + five,
       {{"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      {"an open string",
       "<style>path[id=\"x] { stroke-width:1 } :nth-child(4) { stroke:red }</style>" + five,
       {{"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      {"an open bracket in a list",
       "<style>path, path[ { stroke-width:1 } :nth-child(4) { stroke:red }</style>" + five,
       {{"a", "#000000"}, {"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      // Each style element is a sheet of its own: a break does not reach the next.
      {"a broken sheet before another",
       "<style>path[ { stroke-width:1 }</style><style>.k { stroke:red }</style>" +
           std::string(five).replace(five.find("<path id='c'"), 12, "<path id='c' class='k'"),
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"a", "c", "d", "e"}},
      // A url left open at the end of an element's style is closed before the save marks it important (else
      // it would take the mark in and be dropped); a reference to a paint server marked important gets its
      // fallback of none (the renderer drops a reference alone before the mark). The definitions come first:
      // the rule reaches c (place 5) before the join and d after it.
      {"a url left open",
       "<defs><clipPath id='k'><rect x='0' y='0' width='5' height='100'/></clipPath></defs>"
       "<style>path:nth-child(5){clip-path:none}</style>" +
           std::string(five).replace(five.find("<path id='d'"), 12, "<path id='d' style='clip-path:url(#k'"),
       {{"d", "#000000"}},
       {"a", "e"}},
      {"a paint reference made important",
       "<defs><linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='20'><stop offset='0' "
       "stop-color='#0000ff'/><stop offset='1' stop-color='#00ff00'/></linearGradient></defs>"
       "<style>path:nth-child(5){stroke:red}</style>" +
           std::string(five).replace(five.find("<path id='d'"), 12, "<path id='d' style='stroke:url(#g)'"),
       {{"c", "#ff0000"}},
       {"a", "e"}},
      // A value the renderer drops, or a keyword it passes over, loses to the one before.
      {"an invalid value",
       "<style>path:nth-child(4) {stroke:red; stroke:bogus}</style>" + five,
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"a", "e"}},
      {"a keyword passed over",
       "<style>path:nth-child(4) {stroke:red; stroke:revert}</style>" + five,
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"a", "e"}},
      // Alone, it gives c nothing: c, which the rule no longer reaches, is written with no style.
      {"a keyword passed over, alone",
       "<style>path:nth-child(4) {stroke:revert}</style>" + five,
       {{"c", "#000000"}, {"d", "#000000"}},
       {"a", "c", "e"}},
      {"a value its own style drops",
       "<style>path:nth-child(4) {stroke:red}</style>" +
           std::string(five).replace(five.find("<path id='d'"), 12, "<path id='d' style='stroke:bogus'"),
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"a", "e"}},
      // A rule that comes to reach an element through a name written with an escape, or a property the
      // reader takes nothing from, leaves it as it was.
      {"an escaped name",
       "<style>path:nth-child(4) {stro\\ke:red}</style>" + five,
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"a", "e"}},
      // (c, which the rule places when read, is kept as written, and keeps it.)
      {"a transform in a rule",
       "<style>path:nth-child(4) {transform:translate(5px,0)}</style>" + five,
       {{"d", "#000000"}},
       {"a", "e"}},
      // As many rules reach d after the join as before, other ones: it keeps the look it had.
      {"as many rules, other ones",
       "<style>path:nth-child(4){stroke:red} path:nth-child(5){stroke:blue}</style>" + five,
       {{"c", "#ff0000"}, {"d", "#0000ff"}, {"e", "#000000"}},
       {"a"}},
      // Numbers past 32 bits held at its end, as the renderer's library holds them: place 3 (c) before the
      // join, d after it.
      {"an+b past 32 bits",
       five + "<style>path:nth-child(2147483648n-2147483644){stroke:red}</style>",
       {{"c", "#ff0000"}, {"d", "#000000"}},
       {"e"}},
      // A line joined into a path: a rule for paths does not reach it, one for lines still paints it.
      {"a line becoming a path",
       "<style>path{stroke:red} line{stroke:green;stroke-width:3}</style>"
       "<line id='l' x1='0' y1='0' x2='10' y2='0'/><line id='m' x1='10' y1='0' x2='10' y2='10'/>"
       "<path id='p' class='q' style='fill:none' d='M50 50L60 60'/>",
       {{"l", "#008000"}, {"p", "#ff0000"}},
       {"p"}},
  };
  std::vector<std::string> drawings;
  for (const auto& c : cases)
    drawings.push_back("<svg xmlns='http://www.w3.org/2000/svg' viewBox='-5 -5 100 100'>" + c.body +
                       "</svg>");
  const std::vector<std::string> saved = joined(drawings);
  std::vector<std::string> texts = drawings;
  texts.insert(texts.end(), saved.begin(), saved.end());
  std::vector<Image> pictures;
  std::string why;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, why)) << why;
  for (size_t i = 0; i < drawings.size(); ++i) {
    const auto& c = cases[i];
    std::string error;
    auto before = readSvg(drawings[i], &error);
    auto after = readSvg(saved[i], &error);
    ASSERT_TRUE(before && after) << c.what << ": " << error << "\n" << saved[i];
    const auto was = looks(*before), is = looks(*after);
    for (const auto& [id, stroke] : c.strokes) {
      ASSERT_TRUE(is.count(id)) << c.what << ": " << id << "\n" << saved[i];
      EXPECT_NE(is.at(id).find("stroke " + stroke), std::string::npos)
          << c.what << ": " << id << " " << is.at(id);
      EXPECT_EQ(is.at(id), was.at(id)) << c.what << ": " << id << "\n" << saved[i];
    }
    Written input = written(drawings[i]), output = written(saved[i]);
    EXPECT_EQ(output.sheets, input.sheets) << c.what << "\n" << saved[i];
    for (const std::string& id : c.asWritten) {
      EXPECT_EQ(output.styles[id], input.styles.at(id)) << c.what << ": " << id << "\n" << saved[i];
      EXPECT_EQ(output.classes[id], input.classes.at(id)) << c.what << ": " << id << "\n" << saved[i];
    }
    EXPECT_TRUE(alike(pictures[i], pictures[drawings.size() + i])) << c.what << "\n" << saved[i];
  }
}

// An element's own style, kept as written where a join adds to it, may leave a string, url, comment,
// function, bracket or escape open at its end: what is added after it is read as a declaration of its own,
// the declarations before it as they were, and librsvg draws it.
TEST(SvgSheets, WhatIsAddedAfterAStyleLeftOpenIsADeclarationOfItsOwn)
{
  const char* styles[] = {"",
                          " ",
                          "stroke:blue",
                          "stroke:blue ; ",
                          "/* note */",
                          "stroke-width:2;stroke:url(#g",
                          "font-family:'a;b",
                          "font-family:\"a\\",
                          "x:f(a;b",
                          "x:[(a;b",
                          "x:{a;b",
                          "stroke:blue /* note",
                          "stroke:blu\\",
                          "x:url(#a\\",
                          "stroke:blue;}",
                          "stroke:blue\\;",
                          "stroke-width:1 !important"};
  std::vector<std::string> texts;
  for (const char* style : styles) {
    const std::string text = style + CssSyntax::continuation(style) + "stroke:red";
    const std::vector<CssSyntax::Declaration> before = CssSyntax::declarations(style),
                                              after = CssSyntax::declarations(text);
    ASSERT_EQ(after.size(), before.size() + 1) << text;
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].name, before[i].name) << text;
      EXPECT_EQ(after[i].value, before[i].value) << text;
      EXPECT_EQ(after[i].important, before[i].important) << text;
    }
    EXPECT_EQ(after.back().name + ":" + after.back().value, "stroke:red") << text;
    pugi::xml_document xml;
    pugi::xml_node svg = xml.append_child("svg");
    svg.append_attribute("xmlns").set_value("http://www.w3.org/2000/svg");
    svg.append_attribute("viewBox").set_value("0 0 10 10");
    pugi::xml_node path = svg.append_child("path");
    path.append_attribute("d").set_value("M0 5 H10");
    path.append_attribute("stroke-width").set_value("4");
    path.append_attribute("style").set_value(text.c_str());
    std::ostringstream out;
    xml.save(out, "", pugi::format_raw);
    texts.push_back(out.str());
  }
  std::vector<Image> pictures;
  std::string why;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, why)) << why;
  for (size_t i = 0; i < texts.size(); ++i) {
    ASSERT_GT(pictures[i].width, 0) << texts[i];
    EXPECT_EQ(pictures[i].pixels[size_t(pictures[i].height / 2) * size_t(pictures[i].width) + 128],
              0xffff0000u)
        << texts[i];
  }
}

// A rule of a CSS transform that comes to reach an element with a transform of its own after the join: the
// element's style says its own transform (which renderers that put the property before the attribute then
// draw), not none, which would undo it there.
TEST(SvgSheets, AnElementsOwnTransformStaysWhereATransformRuleComesToReachIt)
{
  // The property's name as written, in capitals, prefixed: each is the transform.
  for (const std::string property : {"transform", "TRANSFORM", "-webkit-transform"}) {
    const std::vector<std::string> saved = joined(
        {"<svg xmlns='http://www.w3.org/2000/svg' viewBox='-5 -5 100 100'>"
         "<style>:nth-child(4){" +
         property +
         ":translate(5px,0)}</style>"
         "<path id='a' d='M0 0L10 0' stroke='black'/><path id='b' d='M10 0L20 0' stroke='black'/>"
         "<path id='c' d='M0 20L10 20' stroke='black'/>"
         "<g id='g' transform='translate(0,30)'><path id='q' d='M0 0L10 0' stroke='black'/></g></svg>"});
    const Written w = written(saved[0]);
    EXPECT_EQ(w.styles.at("g"), "transform:matrix(1,0,0,1,0,30)") << saved[0];
    EXPECT_NE(w.styles.at("c").find(property + ":translate(5px,0)"), std::string::npos) << saved[0];
  }
}

// A paint the plug-in sets through the art style suite, on elements a rule of the sheets also paints (a
// rule of their type, an important rule, a rule of their class, with and without a style of their own),
// is what the saved drawing shows: each draws as the element whose style it was given.
TEST(SvgSheets, APaintSetThroughTheSuiteWinsOverTheRulesThatPaintedTheElement)
{
  const std::string drawing =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 60 20'>"
      "<style>path{stroke:#ff0000;stroke-width:3} .i{stroke:#00ff00 !important} .c{fill:#ff0000}</style>"
      "<path id='src' style='stroke:#0000ff;fill:#ffff00' d='M2 2h6v6h-6z'/>"
      "<path id='a' fill='none' d='M12 2h6v6h-6z'/><path id='b' class='i' fill='none' d='M22 2h6v6h-6z'/>"
      "<path id='c' class='c' d='M32 2h6v6h-6z'/><path id='d' class='c' style='stroke:#00ffff' d='M42 "
      "2h6v6h-6z'/>"
      "</svg>";
  std::string error;
  Document* doc = Workspace::instance().openSvgText(drawing, "paint", error);
  ASSERT_TRUE(doc) << error;
  const ArtStyleSuite& styles = DocumentSuites::artStyle();
  ArtStyleHandle style = nullptr;
  ASSERT_EQ(styles.getArtStyle(static_cast<ArtHandle>(doc->findById("src")->handle()), &style), 0);
  const char* painted[] = {"a", "b", "c", "d"};
  for (const char* id : painted)
    ASSERT_EQ(styles.setArtStyle(static_cast<ArtHandle>(doc->findById(id)->handle()), style), 0) << id;
  const std::string saved = Svg::write(*doc);
  Workspace::instance().close(doc);
  auto back = readSvg(saved, &error);
  ASSERT_TRUE(back) << error << "\n" << saved;
  const auto look = looks(*back);
  // Each element alone beside the one whose style it took, drawn in its place.
  std::vector<std::string> texts;
  for (const char* id : painted) {
    EXPECT_EQ(look.at(id), look.at("src")) << id << "\n" << saved;
    std::string moved = alone(saved, "src");
    const size_t at = moved.find("d=\"M2 2");
    ASSERT_NE(at, std::string::npos) << moved;
    moved.replace(at, 7,
                  std::string("transform=\"translate(") + std::to_string(10 * (1 + (id[0] - 'a'))) +
                      ")\" d=\"M2 2");
    texts.push_back(moved);
    texts.push_back(alone(saved, id));
  }
  std::vector<Image> pictures;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, error)) << error;
  for (size_t i = 0; i < std::size(painted); ++i)
    EXPECT_TRUE(alike(pictures[2 * i], pictures[2 * i + 1])) << painted[i] << "\n" << saved;
}

// Random drawings of lines and paths, some meeting end to end, under sheets of type, class, place and
// sibling rules whose declarations come in the forms CSS reads and renderers take or drop (a value after
// a valid one that is none, a keyword the renderer passes over, a name written with an escape, a transform,
// an "!important" with space in it), with sheets broken part way by a bracket, parenthesis or string left
// open, and own styles with a value dropped or a url left open at their end: every element left after the
// join looks as the element of its id looked when read, as the reader computes it and as the renderer
// draws it alone (a joined path takes the look of the piece it grew from, so the drawing as a whole may
// change).
TEST(SvgSheets, EveryElementLeftAfterAJoinLooksAsItWasRead)
{
  std::mt19937 random(20261213);
  const char* colours[] = {"#ff0000", "#00ff00", "#0000ff", "#ff00ff", "#00ffff", "#808000"};
  const char* selectors[] = {"path",
                             "line",
                             ".k",
                             ".m",
                             "path:nth-child(2n+1)",
                             ":first-child",
                             "g > :last-child",
                             "line + path",
                             "path ~ line",
                             ":nth-of-type(3)",
                             "[id^=e1]",
                             "g path:not(.k)",
                             ":nth-last-child(2)",
                             "path:only-of-type",
                             "[class|=k]"};
  const char* breaks[] = {"path[ ", "path:not( ", "path[id=\"x] ", "g:nth-child(2 ", "#e00, :is( "};
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto colour = [&] { return std::string(colours[pick(std::size(colours))]); };
  auto declarations = [&]() -> std::string {
    switch (pick(9)) {
    case 0:
      return "stroke:" + colour() + ";stroke:bogus";
    case 1:
      return "stroke:" + colour() + ";stroke:revert";
    case 2:
      return "stro\\ke:" + colour();
    case 3:
      return "transform:translate(3px,2px)";
    case 4:
      return "stroke:" + colour() + " ! important";
    case 5:
      return "stroke-width:3;stroke-width:2q";
    default:
      return "stroke:" + colour() + (pick(4) == 0 ? " !important" : "") +
             (pick(3) == 0 ? ";stroke-width:3" : "");
    }
  };
  std::vector<std::string> drawings;
  for (int d = 0; d < 24; ++d) {
    std::string sheet;
    for (int r = 0, rules = 2 + int(pick(5)); r < rules; ++r)
      sheet += std::string(selectors[pick(std::size(selectors))]) + "{" + declarations() + "}\n";
    if (pick(3) == 0) {
      const size_t at = sheet.find('\n', pick(sheet.size()));
      sheet.insert(at == std::string::npos ? sheet.size() : at + 1,
                   std::string(breaks[pick(std::size(breaks))]) + "{stroke-width:4}\n");
    }
    std::string body = "<style>" + sheet + "</style>";
    for (int g = 0, groups = 1 + int(pick(2)); g < groups; ++g) {
      body += "<g>";
      // A chain of pieces, each starting where the last ended, or a step away.
      double x = 10 + 40 * g, y = 10;
      for (int e = 0, elements = 3 + int(pick(4)); e < elements; ++e) {
        const double nx = x + double(pick(3) * 5), ny = y + double(1 + pick(3)) * 5;
        const std::string id = "e" + std::to_string(g) + std::to_string(e);
        std::string attrs = " id='" + id + "'";
        if (pick(3) == 0)
          attrs += std::string(" class='") + (pick(2) ? "k" : "m") + "'";
        switch (pick(8)) {
        case 0:
          attrs += " style='stroke:" + colour() + "'";
          break;
        case 1:
          attrs += " style='stroke:" + colour() + ";stroke:bogus'";
          break;
        case 2:
          attrs += " style='stroke-width:2;stroke:url(#g'";
          break;
        default:
          break;
        }
        if (pick(2))
          body += "<line" + attrs + " x1='" + std::to_string(x) + "' y1='" + std::to_string(y) + "' x2='" +
                  std::to_string(nx) + "' y2='" + std::to_string(ny) + "'/>";
        else
          body += "<path" + attrs + " fill='none' d='M" + std::to_string(x) + " " + std::to_string(y) + "L" +
                  std::to_string(nx) + " " + std::to_string(ny) + "'/>";
        x = nx + (pick(3) == 0 ? 3 : 0);
        y = ny;
      }
      body += "</g>";
    }
    body += "<linearGradient id='g' gradientUnits='userSpaceOnUse' x1='0' x2='100'><stop offset='0' "
            "stop-color='#0000ff'/><stop offset='1' stop-color='#ff8000'/></linearGradient>";
    drawings.push_back("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100' stroke='black'>" +
                       body + "</svg>");
  }
  const std::vector<std::string> saved = joined(drawings);
  // Each element left, alone in the drawing read and in the drawing saved, and whether its piece is the
  // same before and after (it was not joined).
  struct Alone
  {
    size_t drawing;
    std::string id;
    bool unchanged;
  };
  std::vector<Alone> left;
  std::vector<std::string> texts;
  size_t fewer = 0;
  for (size_t i = 0; i < drawings.size(); ++i) {
    std::string error;
    auto before = readSvg(drawings[i], &error);
    auto after = readSvg(saved[i], &error);
    ASSERT_TRUE(before && after) << error << "\n" << drawings[i] << "\n" << saved[i];
    const auto was = looks(*before), is = looks(*after);
    fewer += is.size() < was.size();
    for (const auto& [id, look] : is) {
      ASSERT_TRUE(was.count(id)) << id << "\n" << saved[i];
      EXPECT_EQ(look, was.at(id)) << id << "\n" << drawings[i] << "\n" << saved[i];
      const Art *a = before->findById(id), *b = after->findById(id);
      bool unchanged = a && b && a->segments.size() == b->segments.size();
      for (size_t k = 0; unchanged && k < a->segments.size(); ++k)
        unchanged = a->segments[k].p == b->segments[k].p;
      left.push_back({i, id, unchanged});
      texts.push_back(alone(drawings[i], id));
      texts.push_back(alone(saved[i], id));
    }
  }
  EXPECT_GT(fewer, drawings.size() / 2) << "most drawings were joined";
  std::vector<Image> pictures;
  std::string why;
  ASSERT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, why)) << why;
  size_t joinedPieces = 0;
  for (size_t k = 0; k < left.size(); ++k) {
    const Image &before = pictures[2 * k], &after = pictures[2 * k + 1];
    const Alone& e = left[k];
    joinedPieces += !e.unchanged;
    EXPECT_TRUE(e.unchanged ? alike(before, after) : keepsItsPiece(before, after))
        << e.id << (e.unchanged ? "" : " (joined)") << "\n"
        << drawings[e.drawing] << "\n"
        << saved[e.drawing];
  }
  EXPECT_GT(joinedPieces, 10u);
}

} // namespace svgSheetsTest
