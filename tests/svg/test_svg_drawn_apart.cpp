// What the renderers (librsvg, Qt 5, CairoSVG, Chromium) do not all draw alike, or a save would have them
// draw otherwise: each a row run through the program and drawn before and after by all four, each renderer
// started once for every row. A piece drawn apart is kept as written and out of the joins; a sheet the
// reader does not read or the renderers do not all apply keeps out what its rules could change; a plain
// save keeps what a renderer draws by.
#include "svgJoinRows.h"

#include <gtest/gtest.h>
#include <string>

namespace svgDrawnApartTest {
using namespace svgJoinRows;

const std::string kA = "<path id='a' d='M10 10 L60 10'/>";
const std::string kB = "<path id='b' d='M60 10 L110 10'/>";
const std::string kABC = kA + kB + "<path id='c' d='M10 30 L110 30'/>";
// The root's start tag where elements are named with the SVG namespace's prefix too.
const std::string kPrefixedHead =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:svg='http://www.w3.org/2000/svg' width='120' height='120' "
    "viewBox='0 0 120 120' fill='none' stroke='black' stroke-width='4'>";
// A data address of a sheet that moves b 40 down.
const std::string kMovesB = "data:text/css,%23b%7Btransform:translate(0,40px)%7D";

TEST(DrawnApart, EachRendererDrawsTheSaveAsItDrewTheInput)
{
  if (!renderersThere())
    return;
  expectRows({
      // Lengths in em or ex, measured at the drawing's font size (the shorthand's 20 px) by librsvg,
      // CairoSVG and Chromium and not at all by Qt: at 12 px, the reader's, a would end where b starts.
      {"a line in em under the font shorthand",
       "<g style='font:20px serif'><line id='a' x1='1em' y1='10' x2='5em' y2='10'/>" + kB + "</g>", false,
       "renderers measure its em and ex at different font sizes"},
      {"a line in em, the font shorthand in a sheet",
       "<style>g{font:20px serif}</style><g><line id='a' x1='1em' y1='10' x2='5em' y2='10'/>" + kB + "</g>",
       false, "renderers measure its em and ex at different font sizes"},
      {"a line in ex", "<g font-size='20'><line id='a' x1='1ex' y1='10' x2='6ex' y2='10'/>" + kB + "</g>",
       false, "renderers measure its em and ex at different font sizes"},
      // Points in error, drawn up to the error by Qt and CairoSVG and not at all by librsvg and Chromium.
      {"a polyline in em", "<polyline id='a' points='10 10 60 10 5em 10'/>" + kB, false,
       "its points are in error"},
      {"a line in user units joins", "<line id='a' x1='10' y1='10' x2='60' y2='10'/>" + kB, true, ""},
      // Path data in a style, which Chromium draws, and in the attribute, which librsvg and Qt draw
      // (CairoSVG never finishes drawing a path given path data in a style).
      {"a style's path data lower than its attribute's",
       kA + "<path id='b' d='M60 10 L110 10' style=\"d:path('M60 30 L110 30')\"/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"a style's path data meeting a where its attribute's does not",
       kA + "<path id='b' d='M60 30 L110 30' style=\"d:path('M60 10 L110 10')\"/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data in a style alone", kA + "<path id='b' style=\"d:path('M60 10 L110 10')\"/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data from a rule",
       "<style>.d{d:path('M60 10 L110 10')}</style>" + kA + "<path id='b' class='d' d='M60 30 L110 30'/>",
       false, "its style gives other path data than its d attribute", "", "", "cairo"},
      // The property's name in any case, as CSS reads it; a CSS-wide keyword, which gives no path data
      // (revert-layer goes back to the attribute's).
      {"a style's path data in capitals",
       kA + "<path id='b' d='M60 10 L110 10' style=\"D:path('M60 30 L110 30');stroke:red\"/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"a style's path data in capitals, a space before its colon",
       kA + "<path id='b' d='M60 10 L110 10' style=\"D :path('M60 30 L110 30')\"/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data from a rule in capitals",
       "<style>.d{D:path('M60 10 L110 10')}</style>" + kA + "<path id='b' class='d' d='M60 30 L110 30'/>",
       false, "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data of initial", kA + "<path id='b' d='M60 10 L110 10' style='d:initial'/>", false,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data of unset from a rule over the same path data",
       "<style>.d{d:path('M60 10 L110 10')} .d.u{d:unset}</style>" + kA +
           "<path id='b' class='d u' d='M60 10 L110 10'/>",
       false, "its style gives other path data than its d attribute", "", "", "cairo"},
      {"path data of revert-layer joins", kA + "<path id='b' d='M60 10 L110 10' style='d:revert-layer'/>",
       true, "", "", "", "cairo"},
      // A dash pattern measured along a pathLength, which a join would stretch over the joined path.
      {"a piece of a pathLength",
       kA + "<path id='b' d='M60 10 L110 10' pathLength='10' stroke-dasharray='2'/>", false, "pathLength"},
      {"the path of a pathLength",
       "<path id='a' d='M10 10 L60 10' pathLength='10' stroke-dasharray='2'/>" + kB, false, "pathLength"},
      {"a line of a pathLength",
       "<line id='a' x1='10' y1='10' x2='60' y2='10' pathLength='10' stroke-dasharray='2'/>" + kB, false,
       "pathLength"},
      {"a polyline of a pathLength",
       "<polyline id='a' points='10 10 60 10' pathLength='10' stroke-dasharray='2'/>" + kB, false, "pathLength"},
      // Chromium and CairoSVG draw no element whose conditions are not met; librsvg and Qt draw it.
      {"a piece for another language", kA + "<path id='b' d='M60 10 L110 10' systemLanguage='xx'/>", false,
       "some renderers do not draw it (systemLanguage)"},
      {"a piece in a group of an extension",
       kA + "<g requiredExtensions='http://example.org/x'>" + kB + "</g>", false,
       "some renderers do not draw it (requiredExtensions)"},
      // An id ending in white space, named so by a <use>: librsvg and Qt (and for a space CairoSVG) draw
      // the clone.
      {"an id ending in a tab", kA + "<path id='b&#9;' d='M60 10 L110 10'/><use xlink:href='#b&#9;' y='40'/>",
       false, "a <use> draws it again"},
      {"an id ending in a space", kA + "<path id='b ' d='M60 10 L110 10'/><use xlink:href='#b ' y='40'/>",
       false, "a <use> draws it again"},
      {"an id ending in a line feed",
       kA + "<path id='b&#10;' d='M60 10 L110 10'/><use xlink:href='#b&#10;' y='40'/>", false,
       "a <use> draws it again"},

      // Sheets the reader never opens, which librsvg and Chromium read: b may be placed anywhere.
      {"a sheet brought in by @import", "<style>@import url('" + kMovesB + "');</style>" + kA + kB, false,
       "CSS places"},
      {"a sheet an instruction links in", kA + kB, false, "CSS places",
       "<?xml-stylesheet type='text/css' href='" + kMovesB + "'?>"},
      {"a sheet an XHTML link brings in",
       "<h:link xmlns:h='http://www.w3.org/1999/xhtml' rel='stylesheet' href='" + kMovesB + "'/>" + kA + kB,
       false, "CSS places"},
      // A <style> some of the renderers apply: c is the fourth child, which a join would make the third.
      {"a sheet for print, which Chromium leaves out",
       "<style media='print'>path:nth-child(4){stroke:red}</style>" + kABC, false,
       "a <style> for other media"},
      {"a sheet of plain text, which librsvg applies",
       "<style type='text/plain'>path:nth-child(4){stroke:red}</style>" + kABC, false,
       "a <style> of another type"},
      {"an XHTML sheet, which Chromium and Qt apply",
       "<h:style xmlns:h='http://www.w3.org/1999/xhtml'>path:nth-child(4){stroke:red}</h:style>" + kABC,
       false, "a <style> outside SVG"},
      {"an XHTML sheet in a foreignObject, which Chromium and Qt apply",
       "<foreignObject width='1' height='1'><style xmlns='http://www.w3.org/1999/xhtml'>path:nth-child(4)"
       "{stroke:red}</style></foreignObject>" +
           kABC,
       false, "a <style> outside SVG"},
      {"a rule of a class in a sheet for print lets a and b join",
       "<style media='print'>.k{stroke:red}</style>" + kA + kB +
           "<path id='c' class='k' d='M10 30 L110 30'/>",
       true, ""},
      // Chromium matches the rules against a <use>'s clone where it stands in the clone: the style a join
      // would give c to keep it red would turn its clone red.
      {"a clone of an element a rule of place reaches",
       "<style>path + path + path{stroke:red}</style>" + kABC + "<use xlink:href='#c' y='20'/>", false,
       "the rules of place a <use>'s clone meets"},

      // What a renderer draws by, which a plain save kept too little of: Qt takes a presentation attribute
      // over the sheets.
      {"a path hidden by its attribute and shown by a sheet",
       "<style>.v{visibility:visible}</style><path class='v' visibility='hidden' d='M10 30 L110 30'/>", false,
       ""},
      {"a group hidden by its attribute and shown by a sheet",
       "<style>.v{display:inline}</style><g class='v' display='none'><path d='M10 30 L110 30'/></g>", false,
       ""},
      // The document type's attribute defaults, which every renderer applies: the prefix of the links, a
      // stroke.
      {"the XLink prefix declared by the document type",
       "<defs><path id='r' d='M10 60 L110 60'/></defs><use xlink:href='#r'/>" + kA + kB, true, "",
       "<!DOCTYPE svg [<!ATTLIST svg xmlns:xlink CDATA #FIXED 'http://www.w3.org/1999/xlink'>]>",
       "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' viewBox='0 0 120 120' fill='none' "
       "stroke='black' stroke-width='4'>"},
      {"a stroke the document type gives", kA + kB, true, "",
       "<!DOCTYPE svg [<!ATTLIST path stroke CDATA 'red'>]>"},
      // A document type that declares an entity is saved as it is, its defaults with it: CairoSVG refuses
      // both drawings (it refuses any entity), the others read the defaults from each.
      {"a stroke given through an entity", kA + kB, true, "",
       "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;'>]>"},
      {"a stroke fixed through an entity", kA + kB, true, "",
       "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA #FIXED '&r;'>]>"},
      {"a plain stroke beside an entity", kA + kB, true, "",
       "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA 'red'>]>"},
      {"a group's transform given through an entity, which puts b where a ends",
       kA + "<g><path id='b' d='M60 -30 L110 -30'/></g>", true, "",
       "<!DOCTYPE svg [<!ENTITY t 'translate(0,40)'><!ATTLIST g transform CDATA '&t;'>]>"},
      // Chromium reads no default whose entity refers to another.
      {"a group's transform given through an entity of an entity",
       kA + "<g><path id='b' d='M60 -30 L110 -30'/></g>", false,
       "some renderers do not read its transform from the document type",
       "<!DOCTYPE svg [<!ENTITY n '40'><!ENTITY t 'translate(0,&n;)'><!ATTLIST g transform CDATA '&t;'>]>"},
      // An entity of an entity in an attribute's value, which librsvg and Qt read and Chromium does not
      // (it draws the element as if the attribute were not there): kept out, and saved as written.
      {"a group placed through an entity of an entity", kA + "<g transform='&t;'><path id='b' d='M60 -30 L110 -30'/></g>",
       false, "some renderers do not read its transform through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY n '40'><!ENTITY t 'translate(0,&n;)'>]>"},
      {"a path placed through an entity of an entity", kA + "<path id='b' transform='&t;' d='M60 -30 L110 -30'/>",
       false, "some renderers do not read its transform through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY n '40'><!ENTITY t 'translate(0,&n;)'>]>"},
      {"a style through an entity of an entity", kA + "<path id='b' style='&s;' d='M60 10 L110 10'/>", false,
       "some renderers do not read its style through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY c 'red'><!ENTITY s 'stroke:&c;'>]>"},
      {"path data through an entity of an entity", kA + "<path id='b' d='&d;'/>", false,
       "some renderers do not read its d through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY y '10'><!ENTITY d 'M60 &y; L110 &y;'>]>"},
      {"points through an entity of an entity", kA + "<polyline id='b' points='&p;'/>", false,
       "some renderers do not read its points through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY y '10'><!ENTITY p '60 &y; 110 &y;'>]>"},
      {"a line's end through an entity of an entity", kA + "<line id='b' x1='60' y1='10' x2='110' y2='&y;'/>",
       false, "some renderers do not read its y2 through an entity that refers to another",
       "<!DOCTYPE svg [<!ENTITY z '0'><!ENTITY y '1&z;'>]>"},
      {"a group placed through a plain entity", kA + "<g transform='&t;'><path id='b' d='M60 -30 L110 -30'/></g>",
       true, "", "<!DOCTYPE svg [<!ENTITY t 'translate(0,40)'>]>"},
      {"text through an entity of an entity, which every renderer reads",
       kA + kB + "<text x='10' y='100' font-size='20' fill='black' stroke='none'>&x;</text>", true, "",
       "<!DOCTYPE svg [<!ENTITY n '40'><!ENTITY x 'A&n;'>]>"},
      // Saved as a <path>, a prefixed path would be given what the document type gives a path: it keeps
      // its prefix, unless it has what the path is given.
      {"prefixed paths, where a path is given a stroke through an entity",
       "<svg:path id='a' d='M10 10 L60 10'/><svg:path id='b' d='M60 10 L110 10'/>", false,
       "none of its paths may be joined, as they are kept as written",
       "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;'>]>", kPrefixedHead},
      {"prefixed paths that have the stroke a path is given",
       "<svg:path id='a' stroke='red' d='M10 10 L60 10'/><svg:path id='b' stroke='red' d='M60 10 L110 10'/>",
       true, "", "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;'>]>", kPrefixedHead},
      // Joined, a line is written as a path, which the document type would give a stroke.
      {"a line, where a path is given a stroke through an entity",
       "<line id='a' x1='10' y1='10' x2='60' y2='10'/>" + kB, false,
       "the document type gives a <path> a stroke it does not have",
       "<!DOCTYPE svg [<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;'>]>"},
      // A polyline so, where a path is placed 30 lower: b, placed so, ends where a starts.
      {"a polyline, where a path is given a transform through an entity",
       "<polyline id='a' points='10 40 60 40'/>" + kB, false,
       "the document type gives a <path> a transform it does not have",
       "<!DOCTYPE svg [<!ENTITY t 'translate(0,30)'><!ATTLIST path transform CDATA '&t;'>]>"},
  });
}

// Two filled pieces drawn the same way round that overlap, joined start to start: the first is reversed,
// so where they overlap the joined path's fill cancels, and a notch shows in every renderer. Kept apart by
// a Distance below the gap of their ends, or drawn so that one ends where the other begins (neither
// reversed), they look as they did.
TEST(DrawnApart, FilledPiecesJoinedOneReversedLeaveANotchWhereTheyOverlap)
{
  if (!renderersThere())
    return;
  const std::string example = prefsTest::readBytes(QOR_SOURCE_DIR "/examples/overlapping-fills.svg");
  const std::string left = "d=\"M60 40 L60 60 L10 60 L10 10 L60 10 L60 39\"";
  ASSERT_NE(example.find(left), std::string::npos);
  std::string ending = example;
  ending.replace(ending.find(left), left.size(), "d=\"M60 41 L60 60 L10 60 L10 10 L60 10 L60 40\"");
  prefsTest::TempFolder folder, apartFolder;
  const Ran run = joined({example, ending}, folder, "0.05");
  const Ran apart = joined({example}, apartFolder, "0.01");
  for (const Ran* r : {&run, &apart})
    for (const std::string& said : r->said)
      EXPECT_NE(said.find(r == &apart ? "0 joins made" : "1 join made"), std::string::npos) << said;
  const std::vector<std::string> texts = {example, run.saved[0], run.saved[1], apart.saved[0]};
  // The picture's pixel at a point of the drawing (its view box 100 wide, drawn 256 pixels wide): inked.
  auto inked = [](const Image& picture, double x, double y) {
    const int px = int(x * 2.56), py = int(y * 2.56);
    return picture.width > px && picture.height > py &&
           (picture.pixels[size_t(py) * size_t(picture.width) + size_t(px)] >> 24) > 200;
  };
  for (const svgOtherRenderers::Drawn& each : svgOtherRenderers::drawnByEach(texts)) {
    const std::vector<Image>& p = each.pictures;
    ASSERT_EQ(p.size(), texts.size()) << each.renderer;
    // The overlap (50,50) and each square's own part (25,25) and (75,75).
    for (size_t i = 0; i < p.size(); ++i)
      for (auto [x, y] : {std::pair{50.0, 50.0}, {25.0, 25.0}, {75.0, 75.0}})
        EXPECT_EQ(inked(p[i], x, y), i != 1 || x != 50) << each.renderer << ": drawing " << i << " at " << x
                                                           << "," << y << "\n" << texts[i];
    EXPECT_TRUE(alike(p[0], p[2])) << each.renderer << "\n" << texts[2];
    EXPECT_LE(differingFraction(p[0], p[3]), each.renderer == "chromium" ? kPixelTolerance : 0) << each.renderer << "\n" << texts[3];
  }
}

// Under the even-odd fill rule the overlap of two filled pieces lies inside the joined outline twice, so it
// is left empty whichever way round the pieces run: started at one place (the first reversed) or drawn so
// that one ends where the other begins (neither reversed). Kept apart, by a Distance below the gap of their
// ends or by a selection that leaves one of them out, they look as they did.
TEST(DrawnApart, UnderEvenOddJoinedFillsLeaveTheOverlapEmptyWhicheverWayRound)
{
  if (!renderersThere())
    return;
  std::string example = prefsTest::readBytes(QOR_SOURCE_DIR "/examples/overlapping-fills.svg");
  const std::string fill = "fill=\"#2a6ebb\"", left = "d=\"M60 40 L60 60 L10 60 L10 10 L60 10 L60 39\"";
  for (size_t at = 0; (at = example.find(fill, at)) != std::string::npos; at += fill.size())
    example.insert(at + fill.size(), " fill-rule=\"evenodd\"");
  ASSERT_NE(example.find(left), std::string::npos);
  std::string ending = example;
  ending.replace(ending.find(left), left.size(), "d=\"M60 41 L60 60 L10 60 L10 10 L60 10 L60 40\"");
  prefsTest::TempFolder folder, apartFolder, selectedFolder;
  const Ran run = joined({example, ending}, folder, "0.05");
  const Ran apart = joined({example}, apartFolder, "0.01");
  for (const Ran* r : {&run, &apart})
    for (const std::string& said : r->said)
      EXPECT_NE(said.find(r == &apart ? "0 joins made" : "1 join made"), std::string::npos) << said;
  // One of the two selected: Junctate has nothing to join it with.
  prefsTest::writeBytes(selectedFolder.file("d.svg"), example);
  hostsimProgram::Options options;
  options.folder = selectedFolder.path();
  const hostsimProgram::Finished selected =
      hostsimProgram::Program({"d.svg", "--select", "left", "-o", "j.svg"}, options, selectedFolder.path()).finish();
  EXPECT_EQ(selected.code, 0) << selected.err;
  EXPECT_NE(selected.out.find("2 paths in, 2 out, 0 joins made"), std::string::npos) << selected.out;
  const std::vector<std::string> texts = {example, run.saved[0], run.saved[1], apart.saved[0],
                                          prefsTest::readBytes(selectedFolder.file("j.svg"))};
  // The picture's pixel at a point of the drawing (its view box 100 wide, drawn 256 pixels wide): inked.
  auto inked = [](const Image& picture, double x, double y) {
    const int px = int(x * 2.56), py = int(y * 2.56);
    return picture.width > px && picture.height > py &&
           (picture.pixels[size_t(py) * size_t(picture.width) + size_t(px)] >> 24) > 200;
  };
  for (const svgOtherRenderers::Drawn& each : svgOtherRenderers::drawnByEach(texts)) {
    const std::vector<Image>& p = each.pictures;
    ASSERT_EQ(p.size(), texts.size()) << each.renderer;
    // The overlap (50,50), empty in both joins; each square's own part (25,25) and (75,75), filled in all.
    for (size_t i = 0; i < p.size(); ++i)
      for (auto [x, y] : {std::pair{50.0, 50.0}, {25.0, 25.0}, {75.0, 75.0}})
        EXPECT_EQ(inked(p[i], x, y), (i != 1 && i != 2) || x != 50)
            << each.renderer << ": drawing " << i << " at " << x << "," << y << "\n"
            << texts[i];
    EXPECT_TRUE(alike(p[1], p[2])) << each.renderer << "\n" << texts[2];
    for (size_t kept : {size_t(3), size_t(4)})
      EXPECT_LE(differingFraction(p[0], p[kept]), each.renderer == "chromium" ? kPixelTolerance : 0)
          << each.renderer << "\n"
          << texts[kept];
  }
}

} // namespace svgDrawnApartTest
