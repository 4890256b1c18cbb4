// Drawings the renderer drew differently after an open and save, each as the smallest drawing that
// showed it: they must now render as they went in, in librsvg and in Chromium.
#include "app/App.h"
#include "support/svgPictures.h"
#include "svgOtherRenderers.h"
#include "svgSupport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace svgRenderedTest {
using namespace hostsim;
using namespace svgtest;
using namespace svgPictures;

// How much of the drawing looks different once saved; -1 when either cannot be drawn. Files the drawing
// links are looked up beside basePath.
double differenceAfter(const std::string& original, const std::string& saved,
                       const std::string& basePath = "/tmp/drawing.svg")
{
  // Each text is drawn on its own into its own image. Either one failing gives -1 rather than a
  // fraction, so a caller can tell a drawing that could not be drawn from one that came out
  // unchanged. The error text is only a scratch buffer here and is dropped.
  Image a, b;
  std::string error;
  if (!renderApart(original, basePath, a, error) || !renderApart(saved, basePath, b, error))
    return -1;
  // The fraction of the two images that differs. Callers hold it against kPixelTolerance.
  return differingFraction(a, b);
}

// Reads the text and writes it straight back, which is what an open and a save do. A failed read
// is recorded with a non-fatal expectation, so the loop goes on to the next case. It then returns
// an empty string, which the caller passes to the comparisons anyway.
std::string saved(const std::string& text)
{
  std::string error;
  auto doc = readSvg(text, &error);
  EXPECT_TRUE(doc) << error << "\n" << text;
  return doc ? Svg::write(*doc) : std::string();
}

TEST(SvgRendered, LooksAsItWentIn)
{
  // Most cases add the SVG namespace through this. The first case leaves it out on purpose, and
  // the prefixed case binds it to svg: instead.
  const char* const ns = "xmlns='http://www.w3.org/2000/svg'";
  // what is printed beside any failure of its case; text is the drawing as it went in.
  struct Case
  {
    const char* what;
    std::string text;
  } cases[] = {
      {"a root without size or view box is sized by the renderer, not given the page",
       "<svg><rect width='300' height='100' fill='blue'/></svg>"},
      {"rects, circles and ellipses take no markers, given or inherited; paths do",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 50'>"
           "<marker id='m' markerWidth='20' markerHeight='20' refX='10' refY='10' "
           "markerUnits='userSpaceOnUse'>"
           "<circle cx='10' cy='10' r='10' fill='blue'/></marker>"
           "<rect x='10' y='10' width='30' height='30' fill='none' stroke='red' marker-mid='url(#m)' "
           "style='marker-start:url(#m)'/>"
           "<g marker-end='url(#m)'><circle cx='70' cy='25' r='15' fill='none' stroke='red'/>"
           "<path d='M50 45 L90 45' stroke='black'/></g></svg>"},
      {"a group's filter paints with the group's own gradient",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 100'>"
           "<linearGradient id='g' x2='0' y2='1'><stop stop-color='red'/><stop offset='1' stop-color='blue'/>"
           "</linearGradient>"
           "<filter id='f'><feOffset in='FillPaint'/></filter>"
           "<g fill='url(#g)' filter='url(#f)'><rect x='10' y='10' width='80' height='80' "
           "fill='lime'/></g></svg>"},
      {"text positions in percent and em",
       std::string("<svg ") + ns +
           " viewBox='0 0 200 100'>"
           "<g font-size='20'><text x='25%' y='2em' font-size='150%'>Hi</text></g>"
           "</svg>"},
      {"percentages in a symbol's content are of its view box",
       std::string("<svg ") + ns +
           " width='200' height='100'>"
           "<symbol id='s' viewBox='0 0 10 10'><rect width='50%' height='50%' fill='red'/>"
           "<circle cx='50%' cy='50%' r='20%' fill='blue'/></symbol>"
           "<use href='#s' x='10' y='10' width='80' height='80'/></svg>"},
      {"stop colours inherit and take the current colour",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 100'>"
           "<g color='lime' stop-color='blue'><linearGradient id='a' stop-color='inherit'>"
           "<stop stop-color='inherit'/><stop offset='1' stop-color='currentColor'/></linearGradient></g>"
           "<rect width='100' height='100' fill='url(#a)'/></svg>"},
      {"text holding a referenced or included string is drawn with it",
       std::string("<svg ") + ns +
           " xmlns:xlink='http://www.w3.org/1999/xlink' "
           "xmlns:xi='http://www.w3.org/2001/XInclude' viewBox='0 0 200 100'>"
           "<defs><text id='s'>Referenced</text></defs>"
           "<g transform='translate(10 0)'><text x='10' y='30' font-size='20'><tref "
           "xlink:href='#s'/></text></g>"
           "<text x='10' y='70' font-size='20'><xi:include href='missing.txt' parse='text'>"
           "<xi:fallback>Fallback</xi:fallback></xi:include></text></svg>"},
      {"a text kept as written keeps its spans apart from white space, and the white space between them",
       std::string("<svg ") + ns +
           " xmlns:xlink='http://www.w3.org/1999/xlink' viewBox='0 0 200 100'>"
           "<defs><text id='s'>F<tspan fill='blue'>l</tspan><tspan fill='red'>at<tspan>t</tspan></tspan> "
           "<tspan>ened</tspan></text></defs>"
           "<text x='10' y='50' font-size='30'><tref xlink:href='#s'/></text></svg>"},
      {"span positions in a turned text keep both coordinates",
       std::string("<svg ") + ns +
           " viewBox='0 0 200 200'>"
           "<text font-size='40' transform='translate(150 100) rotate(-90)'>"
           "<tspan x='0' y='-50'>X</tspan><tspan x='0' y='0'>X</tspan></text></svg>"},
      {"a radial gradient's focal radius",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 100'>"
           "<radialGradient id='g' cx='0.5' cy='0.5' r='0.5' fr='0.3'><stop stop-color='red'/>"
           "<stop offset='1' stop-color='blue'/></radialGradient>"
           "<rect width='100' height='100' fill='url(#g)'/></svg>"},
      {"em without a font size counts the size text is drawn at; a span's em counts its own size",
       std::string("<svg ") + ns +
           " viewBox='0 0 200 100'>"
           "<text x='10' y='20'>A<tspan x='10' dy='3em'>B</tspan></text>"
           "<text x='100' y='20' font-size='30'>H<tspan dy='1em' style='font-size : smaller'>p</tspan></text>"
           "<rect x='10' y='60' width='5em' height='1em' fill='blue'/></svg>"},
      {"absolute units in a drawing sized in millimetres",
       std::string("<svg ") + ns +
           " width='84mm' height='56mm' viewBox='0 0 84 56' fill='none'>"
           "<circle r='2mm' cx='21mm' cy='14mm' stroke='blue' stroke-width='0.5mm'/></svg>"},
      {"a bounding-box gradient on a turned and slanted shape",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 100'>"
           "<radialGradient id='g'><stop stop-color='black'/><stop offset='1' "
           "stop-color='white'/></radialGradient>"
           "<linearGradient id='l' x2='0.2' y2='1'><stop stop-color='red'/><stop offset='1' "
           "stop-color='blue'/>"
           "</linearGradient>"
           "<ellipse cx='30' cy='30' rx='20' ry='10' fill='url(#g)' transform='matrix(0.85 -0.5 1.47 1.52 "
           "-10 20)'/>"
           "<rect x='60' y='10' width='30' height='10' fill='url(#l)' transform='rotate(40 75 15)'/></svg>"},
      {"a stop offset that starts with a number takes it; a stop with no number is not drawn",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 20'>"
           "<linearGradient id='g'><stop stop-color='red'/><stop offset='17,4 %' stop-color='lime'/>"
           "<stop offset='1' stop-color='blue'/></linearGradient>"
           "<linearGradient id='h'><stop stop-color='red'/><stop offset='x' stop-color='lime'/>"
           "<stop offset='1' stop-color='blue'/></linearGradient>"
           "<rect width='100' height='10' fill='url(#g)'/><rect y='10' width='100' height='10' "
           "fill='url(#h)'/></svg>"},
      {"stop colours with their own opacity, and a paint reference that ends before its ')'",
       std::string("<svg ") + ns +
           " viewBox='0 0 100 40'>"
           "<linearGradient id='g'><stop stop-color='rgba(69, 178, 235, .19)' stop-opacity='.5'/>"
           "<stop offset='.5' stop-color='hsla(120, 100%, 25%, 0.5)'/><stop offset='1' "
           "stop-color='#ff000080'/>"
           "</linearGradient>"
           "<rect width='100' height='20' fill='url(#g)'/><rect y='20' width='100' height='20' "
           "fill='url(#g'/></svg>"},
      {"elements named with a prefix bound to the SVG namespace",
       "<svg:svg xmlns:svg='http://www.w3.org/2000/svg' viewBox='0 0 100 100'><svg:defs><svg:linearGradient "
       "id='g'>"
       "<svg:stop stop-color='red'/><svg:stop offset='1' stop-color='blue'/></svg:linearGradient></svg:defs>"
       "<svg:g transform='translate(10 10)'><svg:rect width='50' height='50' "
       "fill='url(#g)'/></svg:g></svg:svg>"},
  };
  // The application's text engine keeps what a text element says beyond its characters.
  HostApp app;
  // The process id in the name keeps test runs that happen at the same time from writing over each
  // other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("svg-rendered-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // One pair of in and out file names per case, in case order. The browser check below reports one
  // difference per pair in that same order.
  std::vector<std::pair<std::string, std::string>> files;
  for (const Case& c : cases) {
    // Each case is saved once; both comparisons below use the same saved text.
    std::string out = saved(c.text);
    // A drawing that cannot be drawn gives -1, which this check would let through. The next line
    // rejects that -1, so the two checks together keep the difference between 0 and the tolerance.
    EXPECT_LE(differenceAfter(c.text, out), kPixelTolerance) << c.what << "\n" << out;
    EXPECT_GE(differenceAfter(c.text, out), 0) << c.what;
    // Both names are built before the pair is added, so case 0 gets 0-in.svg and 0-out.svg, case 1
    // gets 1-in.svg and 1-out.svg, and so on.
    files.emplace_back((dir / (std::to_string(files.size()) + "-in.svg")).string(),
                       (dir / (std::to_string(files.size()) + "-out.svg")).string());
    // Binary mode writes the bytes as they are, with no change to line endings.
    std::ofstream(files.back().first, std::ios::binary) << c.text;
    std::ofstream(files.back().second, std::ios::binary) << out;
  }
  // And in the browser, where it is installed, all at once.
  if (svgOtherRenderers::available("chromium")) {
    // Chromium is run once over every pair rather than once per case.
    const std::vector<double> d = svgOtherRenderers::differing("chromium", files);
    // One result per pair is expected. A shorter list means the run itself failed, and then the
    // indices below would no longer line up with the cases.
    ASSERT_EQ(d.size(), files.size()) << "chromium did not run";
    // i indexes cases as well as d, since files gained exactly one pair per case, in order.
    for (size_t i = 0; i < d.size(); ++i)
      EXPECT_LE(d[i], kPixelTolerance) << "chromium: " << cases[i].what;
  }
  std::filesystem::remove_all(dir);
}

// An xml-stylesheet instruction placed before the root must come out before <svg>, and must still
// reach the sheet it links. If the link were lost, the rect would be drawn in the default black
// fill instead of red.
TEST(SvgRendered, StyleSheetLinkedBeforeTheRootStays)
{
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("svg-sheet-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The rule paints #r red, so the saved drawing looks the same only if the linked sheet is still
  // applied.
  std::ofstream(dir / "look.css") << "#r { fill: red }\n";
  std::string text = "<?xml version='1.0'?>\n<?xml-stylesheet type='text/css' href='look.css'?>\n"
                     "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 10 10'><rect id='r' width='10' "
                     "height='10'/></svg>";
  std::string out = saved(text);
  // find returns npos when the text is absent, and npos is larger than any position. A lost
  // instruction therefore fails this check rather than passing it.
  EXPECT_LT(out.find("<?xml-stylesheet"), out.find("<svg")) << out;
  // The base path lies in dir, so the relative href look.css resolves to the sheet written above.
  EXPECT_LE(differenceAfter(text, out, (dir / "drawing.svg").string()), kPixelTolerance) << out;
  std::filesystem::remove_all(dir);
}

// currentColor takes the colour nearest the element: red from the inner group, not #00ff00 from
// the outer group's style. It is accepted in any letter case, as the stroke's spelling shows.
TEST(SvgRendered, CurrentColorPaintsWithTheInheritedColor)
{
  auto doc =
      readSvg(wrap("<g style='color:#00ff00'><g color='red'><rect width='1' height='1' fill='currentColor' "
                   "stroke='currentcolor'/></g></g>"));
  ASSERT_TRUE(doc);
  // The rect sits two levels below the layer's group, inside the two nested groups of the drawing.
  const Art* rect = doc->layers.at(0)->group->first->first;
  ASSERT_TRUE(rect && rect->type == Art::kPath);
  // Both paints are dereferenced, so both must have been set by the reader.
  for (const PaintColor* paint : {&*rect->fillPaint, &*rect->strokePaint}) {
    // A first value of 1 and a second of 0 match red. The outer #00ff00 would give 0 and 1
    // instead.
    EXPECT_NEAR(paint->values[0], 1, 1e-12);
    EXPECT_NEAR(paint->values[1], 0, 1e-12);
  }
  // This shows the lowercase currentcolor on stroke was taken as a paint and not dropped.
  EXPECT_TRUE(rect->stroked);
}

} // namespace svgRenderedTest
