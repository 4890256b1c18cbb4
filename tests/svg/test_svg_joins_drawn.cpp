// What a join writes to keep the look of elements whose rules it changed, drawn by librsvg, Qt's SVG
// module, CairoSVG and Chromium (where installed): each element draws after the join as that renderer drew it
// before, wherever the renderer drew it as its style says (a renderer that lacks a CSS feature the sheet uses
// already drew it otherwise, and is not held to it). The elements the join did not take in keep every
// attribute they had.
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/svgPictures.h"
#include "svg/SvgCss.h"
#include "svgOtherRenderers.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <set>
#include <sstream>

namespace svgJoinsDrawnTest {
using namespace hostsim;
using namespace svgPictures;

// Each element of a text by id: its attributes as written.
std::map<std::string, std::map<std::string, std::string>> attributes(const std::string& text)
{
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  std::map<std::string, std::map<std::string, std::string>> out;
  for (pugi::xpath_node n : xml.select_nodes("//*[@id]"))
    for (pugi::xml_attribute a : n.node().attributes())
      out[n.node().attribute("id").value()][a.name()] = a.value();
  return out;
}

// An element of a drawing to compare, where it draws.
struct Element
{
  size_t drawing;
  std::string id;
  Region region;
};

// The drawings joined by the program at a distance of 1, as a user runs it; the saved texts.
std::vector<std::string> joined(const std::vector<std::string>& drawings, const prefsTest::TempFolder& folder)
{
  return hostsimProgram::joinedByTheProgram(drawings, folder.path(), {"--type", "Distance=1"});
}

// How the elements compared in one renderer.
struct Tally
{
  size_t counted = 0;               // drawn as their style says before the join
  size_t restyled = 0;              // of those, given another style by the join
  std::set<std::string> countedIds; // "drawing:id"
};

// Draws each drawing, its joined text and its settled text in the renderer ("rsvg" or a kind of
// svgOtherRenderers) and compares the elements: each the renderer drew as its style says must draw after the
// join as before.
Tally compare(const std::string& renderer, const std::vector<std::string>& drawings,
              const std::vector<std::string>& saved, const std::vector<Element>& elements,
              const prefsTest::TempFolder& folder)
{
  Tally tally;
  std::vector<std::string> texts;
  for (size_t i = 0; i < drawings.size(); ++i)
    texts.insert(texts.end(), {drawings[i], saved[i], svgOtherRenderers::settled(drawings[i])});
  std::vector<Image> pictures;
  std::string why;
  if (renderer == "rsvg") {
    EXPECT_TRUE(renderManyApart(texts, "/tmp/drawing.svg", pictures, why)) << why;
  } else {
    std::vector<std::string> files;
    for (size_t i = 0; i < texts.size(); ++i) {
      files.push_back(folder.file(renderer + std::to_string(i) + ".svg"));
      prefsTest::writeBytes(files.back(), texts[i]);
    }
    EXPECT_TRUE(svgOtherRenderers::draw(renderer, files, pictures)) << renderer;
  }
  if (pictures.size() != texts.size())
    return tally;
  std::vector<std::map<std::string, std::map<std::string, std::string>>> before, after;
  for (size_t i = 0; i < drawings.size(); ++i) {
    before.push_back(attributes(drawings[i]));
    after.push_back(attributes(saved[i]));
  }
  for (const Element& e : elements) {
    const Image &in = pictures[3 * e.drawing], &out = pictures[3 * e.drawing + 1],
                &plain = pictures[3 * e.drawing + 2];
    EXPECT_GT(in.width, 0) << renderer << " drew no picture of\n" << drawings[e.drawing];
    if (!alike(in, plain, e.region))
      continue;
    ++tally.counted;
    tally.countedIds.insert(std::to_string(e.drawing) + ":" + e.id);
    const auto &was = before[e.drawing].at(e.id), &is = after[e.drawing].at(e.id);
    tally.restyled +=
        was.count("style") != is.count("style") || (was.count("style") && was.at("style") != is.at("style"));
    EXPECT_TRUE(alike(in, out, e.region)) << renderer << ": " << e.id << "\n"
                                          << drawings[e.drawing] << "\n"
                                          << saved[e.drawing];
  }
  return tally;
}

// Every element of the input left in the saved text keeps each attribute it had (the joined path its own
// path data aside), and its own style stands first in the style it is written with.
void expectAttributesKept(const std::string& input, const std::string& saved)
{
  const auto before = attributes(input), after = attributes(saved);
  for (const auto& [id, attrs] : after) {
    if (!before.count(id))
      continue;
    for (const auto& [name, value] : before.at(id)) {
      if (name == "d")
        continue;
      ASSERT_TRUE(attrs.count(name)) << id << " lost " << name << "\n" << saved;
      if (name == "style")
        EXPECT_EQ(attrs.at(name).compare(0, value.size(), value), 0) << id << "\n" << saved;
      else
        EXPECT_EQ(attrs.at(name), value) << id << " " << name << "\n" << saved;
    }
  }
}

// librsvg and every other renderer there; empty where one that scripts/setup installs is missing.
std::vector<std::string> renderers()
{
  std::vector<std::string> kinds = svgOtherRenderers::availableKinds();
  for (const std::string& kind : svgOtherRenderers::kKinds)
    if (svgOtherRenderers::required(kind) && std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
      return {};
  kinds.insert(kinds.begin(), "rsvg");
  return kinds;
}

// Rows of paths a to e (and text t) at y = 10, 20, 30, 40 (50) of a drawing 50 high, a and b meeting:
// the join takes b into a, so c, d and e come one place nearer the start.
TEST(SvgJoinsDrawn, ElementsWhoseRulesAJoinChangedDrawAsBeforeInEveryRenderer)
{
  const std::vector<std::string> drawers = renderers();
  if (drawers.empty())
    return;
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='120' viewBox='0 0 100 "
      "60' fill='none' stroke='black' stroke-width='4'>";
  auto rows = [](const std::string& d, const std::string& e = "") {
    return "<g><path id='a' d='M10 10 L50 10'/><path id='b' d='M50 10 L90 10'/><path id='c' d='M10 20 L90 "
           "20'/><path id='d' " +
           d + " d='M10 30 L90 30'/><path id='e' " + e + " d='M10 40 L90 40'/></g>";
  };
  const struct
  {
    const char* what;
    std::string sheetAndBody;
    std::vector<std::string> mustCount; // ids every renderer draws as their style says, compared
  } cases[] = {
      {"a rule of a width coming to reach d",
       "<style>:nth-child(3){stroke-width:2}</style>" + rows(""),
       {"d"}},
      {"an important rule of a width coming to reach d",
       "<style>:nth-child(3){stroke-width:2 !important}</style>" + rows(""),
       {"d"}},
      {"c leaving a rule of colour, d coming into it",
       "<style>path[id=\"c\"] { stroke:blue } :nth-child(3) { stroke:red }</style>" + rows(""),
       {"c", "d"}},
      {"an important rule coming to reach c, whose colour an attribute rule gives",
       "<style>path[id=\"c\"] { stroke:blue } path:nth-child(2) { stroke:red !important }</style>" + rows(""),
       {"c", "d", "e"}},
      {"an important rule coming to reach d, whose width its attribute gives",
       "<style>:nth-child(3) { stroke-width:1 !important }</style>" + rows("stroke-width='6'"),
       {"d"}},
      {"a class rule over d's colour attribute, a rule of place coming to reach it",
       "<style>.k{stroke:#c00} :nth-child(3){stroke:lime}</style>" + rows("class='k' stroke='blue'"),
       {"d"}},
      {"an escaped line break in the string of an attribute rule",
       "<style>path[id=\"\\\nc\"] { stroke:blue } :nth-child(3) { stroke:red }</style>" + rows(""),
       {"d"}},
      {"d's own style, an important rule of its colour coming to reach it",
       "<style>:nth-child(3){stroke:red !important;stroke-width:2}</style>" +
           rows("style=' stroke : blue ;'", "style='stroke:url(#nothing'"),
       {"d", "e"}},
      {"a text after the joined paths, which a rule of place comes to reach",
       "<style>text{stroke:none;fill:black} :nth-child(4){fill:red;font-size:14px}</style>"
       "<g><path id='a' d='M10 10 L50 10'/><path id='b' d='M50 10 L90 10'/><path id='c' d='M10 20 L90 20'/>"
       "<path id='d' d='M10 30 L90 30'/><text id='t' x='10' y='54' font-family='DejaVu Sans' "
       "font-size='10'>Text</text></g>",
       {"t"}},
  };
  prefsTest::TempFolder folder;
  std::vector<std::string> drawings;
  for (const auto& c : cases)
    drawings.push_back(head + c.sheetAndBody + "</svg>");
  const std::vector<std::string> saved = joined(drawings, folder);
  std::vector<Element> elements;
  for (size_t i = 0; i < std::size(cases); ++i) {
    expectAttributesKept(drawings[i], saved[i]);
    for (const char* id : {"a", "c", "d", "e", "t"}) {
      const double y = id[0] == 't' ? 50 : id[0] == 'a' ? 10 : 10 * (id[0] - 'a');
      if (attributes(drawings[i]).count(id))
        elements.push_back({i, id, {0, (y - 5) / 60, id[0] == 'a' ? 0.48 : 1, (y + 5) / 60}});
    }
  }
  for (const std::string& renderer : drawers) {
    const Tally tally = compare(renderer, drawings, saved, elements, folder);
    for (size_t i = 0; i < std::size(cases); ++i)
      for (const std::string& id : cases[i].mustCount)
        EXPECT_TRUE(tally.countedIds.count(std::to_string(i) + ":" + id))
            << renderer << " drew " << id << " otherwise than its style says: " << cases[i].what << "\n"
            << drawings[i];
  }
}

// Random drawings of rows, each a path, a pair of pieces that the join makes one, or a text, under sheets
// of rules of place (:nth-child() and its kin, sibling combinators, an attribute of a piece the join takes in)
// that a join moves elements into and out of, some marked important, beside rules of type and class,
// presentation attributes and styles of their own: every element left draws in each renderer as before,
// where that renderer drew it as its style says.
TEST(SvgJoinsDrawn, GeneratedDrawingsWithRulesOfPlaceAndTextsAfterJoinedPaths)
{
  const std::vector<std::string> drawers = renderers();
  if (drawers.empty())
    return;
  std::mt19937 random(6201);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const char* colours[] = {"red", "blue", "#00a000", "#c0c", "orange", "teal"};
  auto colour = [&] { return std::string(colours[pick(std::size(colours))]); };
  const char* pathAttrs[] = {"",
                             "",
                             "class='k'",
                             "stroke='blue'",
                             "stroke-width='2'",
                             "style='stroke:green'",
                             "style=' stroke-width : 1 ;stroke:purple'",
                             "class='k' stroke='#c00'"};
  const char* textAttrs[] = {"",
                             "",
                             "class='k'",
                             "fill='red'",
                             "font-size='10'",
                             "style='fill:green'",
                             "style='font-weight:bold'",
                             "class='k' fill='#c00'"};
  const char* places[] = {":nth-child(K)",
                          "path:nth-child(K)",
                          "text:nth-child(K)",
                          ":nth-of-type(K)",
                          "text:nth-of-type(K)",
                          ":nth-last-child(K)",
                          "path:nth-child(2n+1)",
                          "text:nth-child(even)",
                          "path + text",
                          "path + path",
                          "text + path",
                          "path ~ text",
                          "[data-q=Q] + *",
                          "[data-q=Q] ~ text",
                          ":last-child",
                          "text:last-of-type"};
  auto declarations = [&] {
    std::string out;
    for (size_t i = 0, n = 1 + pick(2); i < n; ++i) {
      switch (pick(7)) {
      case 0:
        out += "stroke-width:" + std::to_string(1 + pick(5)) + ";";
        break;
      case 1:
        out += "font-size:" + std::string(pick(2) ? "6px" : "10px") + ";";
        break;
      case 2:
        out += "opacity:.5;";
        break;
      case 3:
        out += "fill:" + colour() + ";";
        break;
      default:
        out += "stroke:" + colour() + ";";
        break;
      }
      if (pick(4) == 0)
        out.insert(out.size() - 1, " !important");
    }
    return out;
  };
  prefsTest::TempFolder folder;
  std::vector<std::string> drawings;
  std::vector<Element> elements;
  for (size_t d = 0; d < 40; ++d) {
    const size_t rows = 5 + pick(4);
    const double height = 12.0 * double(rows) + 4;
    std::vector<char> kinds(rows);
    std::vector<size_t> pairs;
    for (size_t r = 0; r < rows; ++r) {
      kinds[r] = "ppsst"[pick(5)];
      if (r > 0 && kinds[r - 1] == 'p' && pick(2))
        kinds[r] = 't'; // a text after a joined path
      if (kinds[r] == 'p')
        pairs.push_back(r);
    }
    std::string sheet = "text{stroke:none}";
    for (size_t i = 0, n = 2 + pick(3); i < n; ++i) {
      std::string selector = places[pick(std::size(places))];
      if (const size_t k = selector.find('K'); k != std::string::npos)
        selector.replace(k, 1, std::to_string(2 + pick(7)));
      if (const size_t q = selector.find('Q'); q != std::string::npos) {
        if (pairs.empty())
          continue;
        selector.replace(q, 1, "r" + std::to_string(pairs[pick(pairs.size())]));
      }
      sheet += " " + selector + "{" + declarations() + "}";
    }
    if (pick(2))
      sheet += " .k{" + declarations() + "}";
    std::string body;
    for (size_t r = 0; r < rows; ++r) {
      const std::string y = std::to_string(12 * r + 8), n = std::to_string(r);
      const Region band{0, (12.0 * double(r) + 2) / height, 1, (12.0 * double(r) + 14) / height};
      if (kinds[r] == 't') {
        body += "<text id='t" + n + "' x='10' y='" + std::to_string(12 * r + 11) + "' " +
                textAttrs[pick(std::size(textAttrs))] + ">Row " + n + "</text>";
        elements.push_back({d, "t" + n, band});
        continue;
      }
      const std::string attrs = pathAttrs[pick(std::size(pathAttrs))];
      if (kinds[r] == 'p') {
        body += "<path id='p" + n + "' " + attrs + " d='M10 " + y + " L50 " + y + "'/><path id='q" + n +
                "' data-q='r" + n + "' " + attrs + " d='M50 " + y + " L90 " + y + "'/>";
        elements.push_back({d, "p" + n, {0, band.y0, 0.48, band.y1}});
      } else {
        body += "<path id='p" + n + "' " + attrs + " d='M10 " + y + " L90 " + y + "'/>";
        elements.push_back({d, "p" + n, band});
      }
    }
    const std::string h = std::to_string(12 * rows + 4);
    drawings.push_back(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='" + std::to_string(2 * (12 * rows + 4)) +
        "' viewBox='0 0 100 " + h +
        "' fill='black' stroke='black' stroke-width='3' font-family='DejaVu Sans' font-size='8'>"
        "<style>" +
        sheet + "</style><g>" + body + "</g></svg>");
  }
  const std::vector<std::string> saved = joined(drawings, folder);
  for (size_t i = 0; i < drawings.size(); ++i)
    expectAttributesKept(drawings[i], saved[i]);
  for (const std::string& renderer : drawers) {
    const Tally tally = compare(renderer, drawings, saved, elements, folder);
    // Most elements count in every renderer; many of them the join gave another style.
    EXPECT_GT(tally.counted, elements.size() / 2) << renderer;
    EXPECT_GT(tally.restyled, 20u) << renderer;
  }
}

} // namespace svgJoinsDrawnTest
