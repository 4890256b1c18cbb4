// Two marks real drawings carry that the reader must take as renderers and editors do: a <line> is never
// filled, also once it is a path; and the lock mark drawing editors write locks a layer, a group or a path
// as the host's own mark does, and is written back as it came.
#include "support/svgPictures.h"
#include "svgSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace svgLinesAndLocksTest {
using namespace hostsim;
using namespace svgtest;
using namespace svgPictures;

Art* onlyPath(Art* a)
{
  if (a->type == Art::kPath)
    return a;
  for (Art* c = a->first; c; c = c->next)
    if (Art* p = onlyPath(c))
      return p;
  return nullptr;
}

std::string drawing(const std::string& body)
{
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + body + "</svg>";
}

TEST(SvgLines, ALineGivenACornerAsAJoinDoesDrawsAsTheSameStrokeUnfilled)
{
  // Whatever fill a line gives or inherits, it draws none; given an anchor more, it is written as a
  // path, which must draw as the polyline of the same points left unfilled.
  const std::string gradient = "<linearGradient id='g'><stop stop-color='red'/><stop offset='1' "
                               "stop-color='blue'/></linearGradient>";
  const struct
  {
    const char* what;
    std::string before, after; // %s stands for the shape
  } cases[] = {
      {"no fill given", "", ""},
      {"a fill inherited", "<g fill='red'>", "</g>"},
      {"a gradient inherited", gradient + "<g fill='url(#g)'>", "</g>"},
      {"a fill in a style sheet", "<style>.s { fill: green }</style><g class='s'>", "</g>"},
  };
  const struct
  {
    const char* what;
    std::string line;
  } lines[] = {
      {"plain", "<line id='s' x1='10' y1='10' x2='90' y2='10' stroke='black' stroke-width='4'/>"},
      {"its own fill",
       "<line id='s' x1='10' y1='10' x2='90' y2='10' fill='red' stroke='black' stroke-width='4'/>"},
      {"a fill in its style",
       "<line id='s' x1='10' y1='10' x2='90' y2='10' style='fill:red;stroke:black;stroke-width:4'/>"},
  };
  const std::string corner =
      "<polyline points='10,10 90,10 90,90' fill='none' stroke='black' stroke-width='4'/>";
  for (const auto& c : cases)
    for (const auto& l : lines) {
      const std::string what = std::string(c.what) + ", " + l.what;
      std::string error;
      auto doc = readSvg(drawing(c.before + l.line + c.after), &error);
      ASSERT_TRUE(doc) << what << ": " << error;
      Art* line = onlyPath(doc->layers.back()->group);
      ASSERT_TRUE(line) << what;
      EXPECT_FALSE(line->filled) << what;
      // The anchor a join adds, in the host's space (y up).
      const Pt end{90, -90};
      line->segments.push_back({end, end, end});
      const std::string saved = Svg::write(*doc);
      EXPECT_NE(saved.find("<path id=\"s\""), std::string::npos) << what << "\n" << saved;
      Image joined, expected;
      ASSERT_TRUE(renderApart(saved, "/tmp/drawing.svg", joined, error)) << what << ": " << error;
      ASSERT_TRUE(renderApart(drawing(corner), "/tmp/drawing.svg", expected, error)) << error;
      EXPECT_LE(differingFraction(joined, expected), kPixelTolerance) << what << "\n" << saved;
    }
}

TEST(SvgLocks, TheEditorsLockMarkLocksAsTheHostsDoesAndIsWrittenBackAsItCame)
{
  const std::string ns = "xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd' ";
  const struct
  {
    const char* what;
    std::string body;
    bool layerEditable, groupLocked, pathLocked;
  } cases[] = {
      {"a layer locked by the editor", "<g sodipodi:insensitive='true'><path d='M0 0 L1 1'/></g>", false,
       false, false},
      {"a layer locked by the host", "<g data-locked='true'><path d='M0 0 L1 1'/></g>", false, false, false},
      {"a group locked by the editor", "<g><g sodipodi:insensitive='true'><path d='M0 0 L1 1'/></g></g>",
       true, true, false},
      {"a path locked by the editor", "<g><path sodipodi:insensitive='true' d='M0 0 L1 1'/></g>", true, false,
       true},
      {"a mark saying it is not locked", "<g sodipodi:insensitive='false'><path d='M0 0 L1 1'/></g>", true,
       false, false},
      {"no mark", "<g><path d='M0 0 L1 1'/></g>", true, false, false},
  };
  for (const auto& c : cases) {
    const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' " + ns + "viewBox='0 0 10 10'>" + c.body + "</svg>";
    std::string error;
    auto doc = readSvg(text, &error);
    ASSERT_TRUE(doc) << c.what << ": " << error;
    ASSERT_EQ(doc->layers.size(), 1u) << c.what;
    const Layer* layer = doc->layers.front();
    EXPECT_EQ(layer->editable, c.layerEditable) << c.what;
    const Art* path = onlyPath(layer->group);
    ASSERT_TRUE(path) << c.what;
    EXPECT_EQ(bool(path->attrs & Art::kLocked), c.pathLocked) << c.what;
    const Art* parent = path->parent;
    EXPECT_EQ(parent != layer->group && (parent->attrs & Art::kLocked), c.groupLocked) << c.what;
    // The editor's mark is written back where it was, as it was.
    std::string mark;
    if (const size_t at = c.body.find("sodipodi:insensitive='"); at != std::string::npos)
      mark = c.body.substr(at, c.body.find('\'', at + 22) + 1 - at);
    std::replace(mark.begin(), mark.end(), '\'', '"');
    const std::string saved = Svg::write(*doc);
    EXPECT_EQ(saved.find("sodipodi:insensitive") != std::string::npos, !mark.empty()) << c.what << "\n"
                                                                                      << saved;
    EXPECT_NE(saved.find(mark), std::string::npos) << c.what << "\n" << saved;
    auto again = readSvg(saved, &error);
    ASSERT_TRUE(again) << error;
    expectSameDrawing(*doc, *again);
  }
}

} // namespace svgLinesAndLocksTest
