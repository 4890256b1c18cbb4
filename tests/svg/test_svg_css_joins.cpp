// A join against the CSS of a drawing as the renderers read it: a path that CSS places (which the program
// does not follow) is kept where the renderers draw it; what the program does not read of a sheet keeps out
// of the joins every path whose join could change what it reaches; a joined path's style gives no old path
// data; an element kept as written keeps its look where a join changes the rules of place that reach it.
// Each drawing is run through the program and drawn before and after by librsvg, Qt's SVG module,
// CairoSVG and Chromium where it is installed.
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/svgPictures.h"
#include "svg/SvgCss.h"
#include "svgJoinRows.h"
#include "svgOtherRenderers.h"
#include "svgSupport.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <pugixml.hpp>
#include <random>
#include <sstream>

namespace svgCssJoinsTest {
using namespace hostsim;
using namespace svgPictures;
using namespace svgJoinRows;

const std::string kA = "<path id='a' d='M10 10 L60 10'/>";
const std::string kB = "<path id='b' d='M60 10 L110 10'/>";
const std::string kC = "<path id='c' d='M10 30 L110 30'/>";

// b, whose end a's start meets in the file, drawn elsewhere by CSS: a join would carry b's piece to where
// the file's numbers put it. Each way CSS places an element keeps b as written, where it draws.
TEST(CssJoins, APathCssPlacesIsKeptWhereTheRenderersDrawIt)
{
  if (!renderersThere())
    return;
  const std::string b = "<path id='b' class='m' d='M60 10 L110 10'/>";
  expectRows({
      {"a transform in its style",
       kA + "<path id='b' d='M60 10 L110 10' style='transform:translate(0px,40px)'/>", false,
       "CSS places it (transform)"},
      {"a transform from a rule", "<style>.m{transform:translate(0,40px)}</style>" + kA + b, false,
       "CSS places it (transform)"},
      {"a transform on its group", kA + "<g style='transform:translate(0px,40px)'>" + kB + "</g>", false,
       "CSS places it (transform), which the joins do not follow (<g>"},
      {"translate", kA + "<path id='b' d='M60 10 L110 10' style='translate:0 40px'/>", false,
       "CSS places it (translate)"},
      {"rotate about an origin",
       kA + "<path id='b' d='M60 10 L110 10' style='rotate:90deg;transform-origin:60px 10px'/>", false,
       "CSS places it (rotate)"},
      {"a transform in @media all", "<style>@media all { .m{transform:translate(0,40px)} }</style>" + kA + b,
       false, "CSS places it (a rule in @media)"},
      {"a transform in a rule nested in another's block",
       "<style>svg { .m{transform:translate(0,40px)} }</style>" + kA + b, false,
       "CSS places it (a nested rule)"},
      {"an origin for its transform attribute",
       kA + "<path id='b' d='M-60 -10 L-110 -10' transform='rotate(180)' style='transform-origin:0 40px'/>",
       false, "CSS places it (transform-origin)"},
      {"an origin attribute for its transform attribute",
       kA + "<path id='b' d='M-60 -10 L-110 -10' transform='rotate(180)' transform-origin='0 40'/>", false,
       "CSS places it (transform-origin)"},
      {"an offset path", "<style>.m{offset-path:path('M0 0 L0 40')}</style>" + kA + b, false,
       "CSS places it (offset-path)"},
      // A property's name in any case, prefixed as browsers still take it, or after a comment.
      {"a transform in capitals",
       kA + "<path id='b' d='M60 10 L110 10' style='TRANSFORM:translate(0px,40px)'/>", false,
       "CSS places it (TRANSFORM)"},
      {"a prefixed transform", "<style>.m{-webkit-transform:translate(0,40px)}</style>" + kA + b, false,
       "CSS places it (-webkit-transform)"},
      {"a comment before a transform",
       kA + "<path id='b' d='M60 10 L110 10' style='/* down */transform:translate(0px,40px)'/>", false,
       "CSS places it (transform)"},
      {"an animation",
       "<style>@keyframes down{from{transform:translate(0,40px)}} .m{animation:down 9s}</style>" + kA + b,
       false, "CSS places it (animation)"},
      // A transform of none beats a transform attribute in a browser, not in librsvg or Qt: on the path,
      // through its style, by a rule of its type, on its group.
      {"none over its transform attribute",
       "<style>.x{transform:none}</style>" + kA +
           "<path id='b' class='x' transform='translate(0,-30)' d='M60 40 L110 40'/>",
       false, "CSS places it (transform)"},
      {"none in its style over its transform attribute",
       kA + "<path id='b' style='transform:none' transform='translate(0,-30)' d='M60 40 L110 40'/>", false,
       "CSS places it (transform)"},
      {"none by a rule of its type over its transform attribute",
       "<style>path{transform:none}</style>" + kA +
           "<path id='b' transform='translate(0,-30)' d='M60 40 L110 40'/>",
       false, "CSS places it (transform)"},
      {"none over its group's transform attribute",
       "<style>g{transform:none}</style>" + kA +
           "<g transform='translate(0,-30)'><path id='b' d='M60 40 L110 40'/></g>",
       false, "CSS places it (transform), which the joins do not follow (<g>"},
      {"a prefixed none over its transform attribute",
       kA + "<path id='b' style='-webkit-transform:none' transform='translate(0,-30)' d='M60 40 L110 40'/>",
       false, "CSS places it (-webkit-transform)"},
      // CSS that places nothing joinable: a and b join.
      {"a transform of a text", "<style>text{transform:translate(0,40px)}</style>" + kA + b, true, ""},
      {"no transform", "<style>.m{transform:none}</style>" + kA + b, true, ""},
  });
}

// A CSS-wide keyword gives a transform its first value, none, which beats a transform attribute in Chromium
// and CairoSVG (revert-layer too in CairoSVG, which reads the word as a transform it cannot make out), or
// with inherit the parent's transform; all does the same to every property in Chromium, taking a path's data
// away. b, whose transform attribute puts it where a's start meets it, is kept where each renderer draws it.
// Where the keyword resolves to what the attribute says, or is of no placing property, a and b join.
TEST(CssJoins, ACssWideKeywordPlacesAPathAsTheRenderersResolveIt)
{
  if (!renderersThere())
    return;
  const std::string moved = "d='M60 -10 L110 -10' transform='translate(0,20)'";
  const std::string b = "<path id='b' class='m' " + moved + "/>";
  const std::string inGroup =
      "<g class='m' transform='translate(0,20)'><path id='b' d='M60 -10 L110 -10'/></g>";
  expectRows({
      {"initial in its style", kA + "<path id='b' " + moved + " style='transform:initial'/>", false,
       "CSS places it (transform)"},
      {"unset in capitals, important",
       kA + "<path id='b' " + moved + " style='TRANSFORM:Unset !important;stroke:red'/>", false,
       "CSS places it (TRANSFORM)"},
      {"revert from a rule of every element", "<style>*{transform:revert}</style>" + kA + b, false,
       "CSS places it (transform)"},
      {"revert-layer from a rule", "<style>.m{transform:revert-layer}</style>" + kA + b, false,
       "CSS places it (transform)"},
      {"a prefixed initial", kA + "<path id='b' " + moved + " style='-webkit-transform:initial'/>", false,
       "CSS places it (-webkit-transform)"},
      {"inherit under its group's transform attribute",
       kA +
           "<g transform='translate(0,20)'><path id='b' d='M60 -10 L110 -10' style='transform:inherit'/></g>",
       false, "CSS places it (transform)"},
      // The parent whose style gives the transform is the root, which is placed as a whole and so is not
      // kept itself: Chromium draws b 30 px below a, by the root's transform again.
      {"inherit from the root's style", kA + "<path id='b' d='M60 10 L110 10' style='transform:inherit'/>",
       false, "CSS places it (transform)", "",
       "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' viewBox='0 0 120 120' fill='none' "
       "stroke='black' stroke-width='4' style='transform:translate(0px,30px)'>"},
      {"inherit from a rule of the root",
       "<style>svg{transform:translate(0px,30px)}</style>" + kA +
           "<path id='b' d='M60 10 L110 10' style='transform:inherit'/>",
       false, "CSS places it (transform)"},
      {"unset on its group",
       kA + "<g style='transform:unset' transform='translate(0,20)'><path id='b' d='M60 -10 L110 -10'/></g>",
       false, "CSS places it (transform), which the joins do not follow (<g>"},
      {"initial from a rule on its group", "<style>.m{transform:initial}</style>" + kA + inGroup, false,
       "CSS places it (transform), which the joins do not follow (<g>"},
      {"all:initial, which leaves it no path data",
       kA + "<path id='b' d='M60 10 L110 10' style='all:initial'/>", false, "CSS places it (all)"},
      {"all:revert from a rule", "<style>.m{all:revert;stroke:blue}</style>" + kA + b, false,
       "CSS places it (all)"},
      {"all:unset on its group", "<style>.m{all:unset}</style>" + kA + inGroup, false,
       "CSS places it (all), which the joins do not follow (<g>"},
      // What places nothing: a and b join.
      {"initial with no transform attribute",
       kA + "<path id='b' d='M60 10 L110 10' style='transform:initial;transform-origin:unset'/>", true, ""},
      {"inherit with no transform above",
       kA + "<g><path id='b' d='M60 10 L110 10' style='transform:inherit'/></g>", true, ""},
      {"all:revert-layer, back to the attributes",
       kA + "<path id='b' " + moved + " style='all:revert-layer;-webkit-transform:revert-layer'/>", true, ""},
      {"keywords of other properties",
       kA + "<path id='b' " + moved +
           " style='stroke:inherit;text-transform:none;translate:initial;rotate:unset'/>",
       true, ""},
      // The group is the fourth child before the join, the third after it: its style keeps what the rule
      // gave it, before its own declarations, which win over it.
      {"all from a rule of place a join takes off a group",
       "<style>g:nth-child(4){all:unset}</style>" + kA + kB +
           "<g style='stroke:red'><path id='c' d='M10 30 L110 30'/></g>",
       true, ""},
  });
}

// A rule of place that would move what it comes to reach (translate, rotate, scale, an origin, all), which
// the save has nothing to write against that every renderer draws as before: d is the fifth child, the
// fourth after a and b join, or the fourth path, the third after. Every path whose join could bring the
// rule to another element is kept as written, and d draws where it did. Where the rule places nothing, or
// cannot come to reach what it would harm, a and b join.
TEST(CssJoins, ARuleOfPlaceThatWouldMoveWhatItComesToReachKeepsOutThePathsAroundIt)
{
  if (!renderersThere())
    return;
  const std::string cd = kC + "<path id='d' d='M10 50 L110 50'/>";
  const std::string groups =
      "<g><path id='c' d='M10 30 L110 30'/></g><g><path id='d' d='M10 50 L110 50'/></g>";
  auto brought = [](const char* what) {
    return std::string("a join could bring to other elements a rule that places them, which the joins do not "
                       "follow (the first: <path> id \"a\" at line 1: ") +
           what + ")";
  };
  expectRows({
      {"translate, a path", "<style>path:nth-child(4){translate:0 40px}</style>" + kA + kB + cd, false,
       brought("translate")},
      {"rotate, a path", "<style>:nth-child(4){rotate:20deg}</style>" + kA + kB + cd, false,
       brought("rotate")},
      {"scale, a path", "<style>path:nth-of-type(3){scale:1.5}</style>" + kA + kB + cd, false,
       brought("scale")},
      {"translate, a group", "<style>g:nth-child(4){translate:0 40px}</style>" + kA + kB + groups, false,
       brought("translate")},
      {"rotate in capitals, important, a group",
       "<style>g:nth-child(4){ROTATE:20deg !important}</style>" + kA + kB + groups, false, brought("ROTATE")},
      {"scale of a list, a group",
       "<style>text, g:nth-child(4){fill:red;scale:1.5}</style>" + kA + kB + groups, false, brought("scale")},
      {"an origin for d's transform attribute",
       "<style>:nth-child(4){transform-origin:60px 50px}</style>" + kA + kB + kC +
           "<path id='d' transform='rotate(10)' d='M10 50 L110 50'/>",
       false, brought("transform-origin")},
      {"all, which takes a path's data away", "<style>:nth-child(4){all:unset}</style>" + kA + kB + cd, false,
       brought("all")},
      {"all, which takes a group's transform attribute away",
       "<style>g:nth-child(4){all:initial}</style>" + kA + kB +
           "<g><path id='c' d='M10 30 L110 30'/></g>"
           "<g transform='translate(0,20)'><path id='d' d='M10 30 L110 30'/></g>",
       false, brought("all")},
      // What moves nothing it may come to reach, or what the save writes against (d's own path data): a and
      // b join. CairoSVG takes minutes over path data in a sheet, and runs out of memory: it draws neither.
      {"path data", "<style>path:nth-child(4){d:path('M10 90 L110 90')}</style>" + kA + kB + cd, true,
       "its style gives other path data than its d attribute", "", "", "cairo"},
      {"none and first values",
       "<style>:nth-child(4){translate:none;rotate:initial;scale:unset}</style>" + kA + kB + cd, true, ""},
      // c is placed by a rule no join can bring elsewhere, and may be reached by a rule of place of paint.
      {"a rule of a class beside a rule of place",
       "<style>.k{translate:0 40px} path:nth-child(9){stroke:red}</style>" + kA + kB +
           "<path id='c' class='k' d='M10 30 L110 30'/><path id='d' d='M10 50 L110 50'/>",
       true, "CSS places it (translate)"},
      {"a rule of place of texts", "<style>text:nth-child(4){rotate:20deg}</style>" + kA + kB + cd, true, ""},
      {"path data brought to groups",
       "<style>g:nth-child(4){d:path('M10 90 L110 90')}</style>" + kA + kB + groups, true, "", "", "",
       "cairo"},
  });
}

// An id that holds white space, named by the drawing's CSS as CSS names it (an escape, a string): b is
// kept as written, so that it keeps what the rule gives it and what names it still finds it. A group so
// named keeps its look around the pieces it holds, which join.
TEST(CssJoins, AnIdHoldingWhiteSpaceNamedByCssIsKeptAsWritten)
{
  if (!renderersThere())
    return;
  const std::string b = "<path id='b ' d='M60 10 L110 10'/>";
  const char* named = "a style sheet names it";
  expectRows({
      {"#b\\ ", "<style>#b\\ {stroke:red}</style>" + kA + b, false, named},
      {"#b\\20 ", "<style>#b\\20 {stroke:red}</style>" + kA + b, false, named},
      {"#\\ b", "<style>#\\ b{stroke:red}</style>" + kA + "<path id=' b' d='M60 10 L110 10'/>", false, named},
      {"#b\\9 ", "<style>#b\\9 {stroke:red}</style>" + kA + "<path id='b&#9;' d='M60 10 L110 10'/>", false,
       named},
      {"[id='b ']", "<style>path[id='b ']{stroke:red}</style>" + kA + b, false, named},
      {"url(#b\\ ) in a rule", "<style>path{marker-start:url(#b\\ )}</style>" + kA + b, false, named},
      {"url(#b\\ ) in a style",
       kA + b + "<rect width='9' height='9' stroke='none' style='clip-path:url(#b\\ )'/>", false,
       "a <rect> names it in its style"},
      {"a group", "<style>#g\\ {stroke:red}</style><g id='g '>" + kA + kB + "</g>", true, ""},
  });
}

// b red by a rule whose attribute selector compares b's id (or its path data, points, a line's end) in
// any way CSS has, as the renderers match it: b is kept as written, and keeps its look. Where no renderer
// matches the selector (an attribute's name in capitals, another type, the "s" flag, what is not CSS), where
// it gives nothing, or where it reaches a group, a and b join, and look as they did.
TEST(CssJoins, AnAttributeSelectorThatMatchesAPathKeepsItAsWritten)
{
  if (!renderersThere())
    return;
  auto red = [](const std::string& selector, const std::string& b) {
    return "<style>" + selector + "{stroke:red}</style>" + kA + b;
  };
  auto withId = [](const char* id) { return "<path id='" + std::string(id) + "' d='M60 10 L110 10'/>"; };
  const char* named = "a style sheet names it";
  const std::string group = "<g id='g1'>" + kA + kB + "</g>";
  expectRows({
      {"a start", red("[id^=b]", withId("b1")), false, named},
      {"an end", red("[id$=b]", withId("pb")), false, named},
      {"a middle", red("[id*=b]", withId("abc")), false, named},
      {"a word of a list", red("[id~=b]", withId("b ")), false, named},
      {"a first part", red("[id|=b]", withId("b-1")), false, named},
      {"an end of white space", red("[id$=' ']", withId("b ")), false, named},
      {"a middle of white space", red("[id*=\" \"]", withId("b c")), false, named},
      // librsvg and Chromium compare without regard to case where the flag asks; Qt ignores the flag,
      // CairoSVG refuses the drawing.
      {"the i flag", red("[id=B i]", kB), false, named},
      {"the I flag on a start", red("[id^=B I]", withId("b1")), false, named},
      {"any namespace", red("[*|id^=b]", kB), false, named},
      {"no namespace", red("[|id$=b]", kB), false, named},
      {"a quoted value", red("[id^='b']", kB), false, named},
      {"an escaped value", red("[id^=\\62]", kB), false, named},
      {"an escaped name", red("[i\\64^=b]", kB), false, named},
      {"xml:id, which Qt reads as the id", red("[xml\\:id^=b]", kB), false, named},
      {"in :not()", red("path:not([id^=a])", kB), false, named},
      // The other attributes a join takes away or writes anew.
      {"its path data", red("[d^='M60']", kB), false, named},
      {"its points", red("polyline[points$='110 10']", "<polyline id='b' points='60 10 110 10'/>"), false,
       named},
      {"a line's end", red("[x2='110']", "<line id='b' x1='60' y1='10' x2='110' y2='10'/>"), false, named},
      // What no renderer matches, or what changes no look: a and b join.
      {"an attribute's name in capitals", red("[ID^=b]", kB), true, ""},
      {"another type", red("rect[id^=b]", kB), true, ""},
      {"the s flag", red("[id=B s]", kB), true, ""},
      {"a flag that is not CSS", red("[id=b x]", kB), true, ""},
      {"white space inside ^=", red("[id^ =b]", kB), true, ""},
      {"a rule of no declarations", "<style>[id^=b]{}</style>" + kA + kB, true, ""},
      {"a path's presence of an id", red("[id]", kB), true, ""},
      {"a group's start", "<style>[id^=g]{stroke:red}</style>" + group, true, ""},
      {"a group's id without regard to case", "<style>[id=G1 i]{stroke:red}</style>" + group, true, ""},
  });
}

// A rule that no renderer matches to any element, read or joined, in any state or medium, keeps nothing
// out: a and b join, and look as they did. One that reaches b (in a state, a medium, or as the join would
// write a line) keeps it as written, and keeps its look; so does one that reaches c after b.
TEST(CssJoins, ARuleThatReachesNoElementKeepsNothingOut)
{
  if (!renderersThere())
    return;
  auto red = [](const std::string& rule, const std::string& body = kA + kB) {
    return "<style>" + (rule.find('{') == std::string::npos ? rule + "{stroke:red}" : rule) + "</style>" +
           body;
  };
  const char* named = "a style sheet names it";
  const std::string svgNs = "@namespace s url(http://www.w3.org/2000/svg); ";
  // b a line drawn first: the join writes it as a path of b's id.
  const std::string lineFirst = "<line id='b' x1='110' y1='10' x2='60' y2='10'/>" + kA;
  const std::string others = "#q1{stroke:red}#q2{stroke:red}#q3{stroke:red}";
  expectRows({
      {"another type by =", red("rect[id=b]"), true, ""},
      {"a quoted value holding white space", red("[id=\"c b\"]"), true, ""},
      {"a start and an end no id has", red("[id^=b][id$=z]"), true, ""},
      {"not a path", red("[id^=b]:not(path)"), true, ""},
      {"a path in it", red("[id^=b] > path"), true, ""},
      {"a path below it", red("[id^=b] path"), true, ""},
      {"an id after it that nothing has", red("[id^=b] ~ #zz"), true, ""},
      {"a list with a member that is not CSS", red("[id^=b], [id^ =z]"), true, ""},
      {"an undeclared prefix", red("[q|id^=b]"), true, ""},
      {"SVG's namespace, which no id is in", red(svgNs + "[s|id^=b]"), true, ""},
      {"a nested rule of a path in it", red("[id^=b]{&amp; > path{stroke:red}}"), true, ""},
      {"a nested rule after an id nothing has", red("#zz{&amp; + path{stroke:red}}"), true, ""},
      {"in a group", red("g [id^=b]"), true, ""},
      {"after a rect", red("rect ~ [id^=b]"), true, ""},
      {"path data of another start", red("[id^=b][d^=Q]"), true, ""},
      {"no path data", red("[id^=b]:not([d])"), true, ""},
      {"its id in a group", red("g #b"), true, ""},
      // Rules that reach b, as read, in a state or a medium, or as joined.
      {"=", red("[id=b]"), false, named},
      {"a path's =", red("path[id=b]"), false, named},
      {"a quoted =", red("[id=\"b\"]"), false, named},
      {":is()", red(":is(#b)"), false, named},
      {"a path in capitals", red("PATH#b"), false, named},
      {":hover", red("#b:hover"), false, named},
      {":focus", red("#b:focus"), false, named},
      {":target", red("#b:target"), false, named},
      {"@media print", red("@media print{#b{stroke:red}}"), false, named},
      {"a width query", red("@media (min-width:500px){#b{stroke:red}}"), false, named},
      {"a path's start over a line the join writes as a path", red("path[id^=b]", lineFirst), false, named},
      {"not a line, over a line the join writes as a path", red("[id^=b]:not(line)", lineFirst), false,
       named},
      {"= of an id ending in a space", red("[id=\"b \"]", kA + "<path id='b ' d='M60 10 L110 10'/>"), false,
       named},
      // Past a few ids asked for, the ids are looked up in an index rather than among the elements.
      {"a start, after other ids", red(others + "[id^=b]{stroke:red}"), false, named},
      {"=, after other ids", red(others + "path[id=b]{stroke:red}"), false, named},
      // c after b, which the rule reaches.
      {"the path after b", red("[id^=b] + path", kA + kB + kC), false, named},
      {"a nested rule of the path after b", red("#b{&amp; + path{stroke:red}}", kA + kB + kC), false, named},
  });
}

// b of an xml:id, which renderers read as the id: every way CSS names an id or compares an attribute keeps
// b as written, and b keeps its look.
TEST(CssJoins, AnXmlIdUnderEveryIdAndAttributeSelectorIsKeptAsWritten)
{
  if (!renderersThere())
    return;
  const std::string b = "<path xml:id='b' d='M60 10 L110 10'/>";
  const std::string xmlNs = "@namespace x url(http://www.w3.org/XML/1998/namespace); ";
  auto red = [&](const std::string& selector) {
    return "<style>" + selector + "{stroke:red}</style>" + kA + b;
  };
  const char* named = "a style sheet names it";
  expectRows({
      {"#", red("#b"), false, named},
      {"a path's #", red("path#b"), false, named},
      {"=", red("[id=b]"), false, named},
      {"a quoted =", red("[id=\"b\"]"), false, named},
      {"any namespace's =", red("[*|id=b]"), false, named},
      {"the XML namespace's =", red(xmlNs + "[x|id=b]"), false, named},
      {"=, named in full", red("[xml\\:id=b]"), false, named},
      {"in :is()", red(":is(#b)"), false, named},
      {"any namespace's start", red("[*|id^=b]"), false, named},
      {"any namespace's end", red("[*|id$=b]"), false, named},
      {"any namespace's middle", red("[*|id*=b]"), false, named},
      {"any namespace's word", red("[*|id~=b]"), false, named},
      {"any namespace's first part", red("[*|id|=b]"), false, named},
      {"any namespace's = without regard to case", red("[*|id=B i]"), false, named},
      {"the XML namespace's start", red(xmlNs + "[x|id^=b]"), false, named},
      {"a start", red("[id^=b]"), false, named},
      {"a start, named in full", red("[xml\\:id^=b]"), false, named},
      {"any namespace's start, after other ids", red("#q1, #q2, #q3{stroke:red}[*|id^=b]"), false, named},
  });
}

// A sheet's rule the program does not read, that a join would make reach c (or stop reaching it): every
// path whose removal or new data could is kept, and c draws as it did. Where such a rule cannot be made to
// reach otherwise, a and b join.
TEST(CssJoins, WhatTheReaderDoesNotReadKeepsOutThePathsWhoseJoinCouldChangeItsReach)
{
  if (!renderersThere())
    return;
  const std::string abc = kA + kB + kC;
  const std::string k = kA + kB + "<path id='c' class='k' d='M10 30 L110 30'/>";
  const Ran run = expectRows({
      {":has()", "<style>path:has(+ path){stroke:red}</style>" + abc, false, ":has()"},
      {":is()", "<style>:is(path:nth-child(3)){stroke:red}</style>" + abc, false, ":is()"},
      {":where()", "<style>:where(path:last-child){stroke:red}</style>" + abc, false, ":where()"},
      {":nth-child(An+B of S)", "<style>:nth-child(3 of path){stroke:red}</style>" + abc, false,
       ":nth-child(… of …)"},
      {":not() of a combined selector", "<style>path:not(style + path){stroke:red}</style>" + abc, false,
       ":not() of combined selectors"},
      {"nesting", "<style>svg { path:nth-child(4) {stroke:red} }</style>" + abc, false, "nesting"},
      {"a rule of place in @media", "<style>@media all { path:nth-child(4) {stroke:red} }</style>" + abc,
       false, "@media"},
      {"var()", "<style>svg{--x:red} path:nth-child(4){stroke:var(--x)}</style>" + abc, false, "var()"},
      {"calc()", "<style>path:nth-child(4){stroke-width:calc(2px + 6px)}</style>" + abc, false, "calc()"},
      {"var() in c's own style under a rule of place",
       "<style>path:nth-child(3){stroke:blue}</style>" + kA + kB +
           "<path id='c' style='stroke:var(--x, red)' d='M10 30 L110 30'/>",
       false, "var()"},
      // Lines a rule the reader does not read strokes: each would be written as a path, which the rule
      // does not reach.
      {"var() in a rule of lines",
       "<style>svg{--c:red} line{stroke:var(--c)}</style><line id='a' x1='10' y1='10' x2='60' y2='10'/>"
       "<line id='b' x1='60' y1='10' x2='110' y2='10'/>",
       false, "var()"},
      // What cannot come to reach otherwise: c stays as it was, a and b join.
      {"var() in a rule of a class", "<style>.k{stroke:var(--x, red)}</style>" + k, true, ""},
      {":is() of a class", "<style>:is(.k){stroke:red}</style>" + k, true, ""},
      {"a rule of a class in @media", "<style>@media all { .k{stroke:red} }</style>" + k, true, ""},
      {"a custom property a rule comes to give c's group",
       "<style>g:nth-child(3){--x:blue}</style>" + kA + kB +
           "<g><path id='c' style='stroke:var(--x, black)' d='M10 30 L110 30'/></g>",
       true, ""},
  });
  // The group keeps what c inherits: a custom property inherits as it did.
  EXPECT_NE(run.saved.back().find("<g style=\"--x:inherit\">"), std::string::npos) << run.saved.back();
}

// A digit only an escape makes part of a name is no number of place: the rule is not CSS, and c, which
// it would have reached when read, draws after the join as before.
TEST(CssJoins, AnEscapedDigitInNthChildPlacesNothing)
{
  if (!renderersThere())
    return;
  expectRows(
      {{"path:nth-child(\\34)", "<style>path:nth-child(\\34){stroke:red}</style>" + kA + kB + kC, true, ""}});
}

// A joined path whose style gave its old path data, or a rule of the sheets gave it: the saved style gives
// none of the old, and where a rule gives path data the style gives the new, which the program reads back
// as the joined path.
TEST(CssJoins, AJoinedPathsStyleGivesNoOldPathData)
{
  const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' width='120' height='120' "
                           "viewBox='0 0 120 120' fill='none' stroke='black' stroke-width='4'>";
  const struct
  {
    const char* what;
    std::string body;
    const char* style; // a's saved style, "" for none
  } rows[] = {
      {"its own style", "<path id='a' d='M10 10 L60 10' style=\"d:path('M10 10 L60 10')\"/>" + kB, ""},
      {"its own style beside a sheet",
       "<style>text{fill:red}</style><path id='a' d='M10 10 L60 10' style=\"stroke-width:2;d:path('M10 10 "
       "L60 "
       "10')\"/>" +
           kB,
       "stroke-width:2;"},
      // A property's name is read whatever its case.
      {"its own style in capitals", "<path id='a' d='M10 10 L60 10' style=\"D:path('M10 10 L60 10')\"/>" + kB,
       ""},
      {"its own style after a comment",
       "<path id='a' d='M10 10 L60 10' style=\"/* old */d:path('M10 10 L60 10')\"/>" + kB, "/* old */"},
      {"a rule in capitals",
       "<style>.a{D:path('M10 10 L60 10')}</style><path id='a' class='a' d='M10 10 L60 10'/>" + kB,
       "d:path(\"M10 10 L110 10\")"},
      {"a rule", "<style>.a{d:path('M10 10 L60 10')}</style><path id='a' class='a' d='M10 10 L60 10'/>" + kB,
       "d:path(\"M10 10 L110 10\")"},
      {"an important rule",
       "<style>.a{d:path('M10 10 L60 10') !important}</style><path id='a' class='a' d='M10 10 L60 10'/>" + kB,
       "d:path(\"M10 10 L110 10\") !important;d:path(\"M10 10 L110 10\")"},
  };
  prefsTest::TempFolder folder;
  std::vector<std::string> drawings;
  for (const auto& row : rows)
    drawings.push_back(head + row.body + "</svg>");
  const Ran run = joined(drawings, folder);
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string& saved = run.saved[i];
    EXPECT_NE(run.said[i].find("1 join made"), std::string::npos) << rows[i].what << "\n" << run.said[i];
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(saved.c_str())) << saved;
    const pugi::xml_node a =
        xml.find_node([](pugi::xml_node n) { return !std::strcmp(n.attribute("id").value(), "a"); });
    EXPECT_STREQ(a.attribute("d").value(), "M10 10 L110 10") << rows[i].what << "\n" << saved;
    EXPECT_STREQ(a.attribute("style").value(), rows[i].style) << rows[i].what << "\n" << saved;
    std::string error;
    auto back = svgtest::readSvg(saved, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_TRUE(back->findById("a")) << saved;
    EXPECT_EQ(back->findById("a")->segments.back().p.h, 110) << rows[i].what << "\n" << saved;
  }
}

// Random drawings of rows, each a path, a pair of pieces the join makes one, or a text kept as written (one
// a <set> names, one holding a <set>, one on a path), under sheets of rules of place a join moves the texts
// into and out of: each text draws after the join in each renderer as it drew before, where that renderer
// drew it as its styles say.
TEST(CssJoins, TextsKeptAsWrittenKeepTheirLookWhereAJoinChangesTheRulesOfPlace)
{
  if (!renderersThere())
    return;
  std::mt19937 random(6909);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  const char* places[] = {
      ":nth-child(K)",       "text:nth-child(K)", ":nth-of-type(K)", "text:nth-last-child(K)",
      "path + text",         "text:first-child",  "path ~ text",     "text:nth-child(2n+1)",
      "text:nth-of-type(K)", ":last-child"};
  const char* looks[] = {"font-weight:bold", "font-size:12px", "fill:red", "fill:blue;font-weight:bold",
                         "fill:#0a0 !important"};
  prefsTest::TempFolder folder;
  std::vector<std::string> drawings;
  struct Kept
  {
    size_t drawing;
    std::string id;
    Region band;
  };
  std::vector<Kept> kept;
  for (size_t d = 0; d < 50; ++d) {
    const size_t rows = 5 + pick(4);
    const double height = 12.0 * double(rows) + 4;
    std::string sheet = "text{stroke:none}";
    for (size_t i = 0, n = 2 + pick(3); i < n; ++i) {
      std::string selector = places[pick(std::size(places))];
      if (const size_t k = selector.find('K'); k != std::string::npos)
        selector.replace(k, 1, std::to_string(2 + pick(6)));
      sheet += " " + selector + "{" + looks[pick(std::size(looks))] + "}";
    }
    std::string body, after;
    for (size_t r = 0; r < rows; ++r) {
      const std::string n = std::to_string(r), y = std::to_string(12 * r + 8);
      switch (pick(4)) {
      case 0:
        body += "<path id='p" + n + "' d='M10 " + y + " L50 " + y + "'/><path id='q" + n + "' d='M50 " + y +
                " L90 " + y + "'/>";
        break;
      case 1:
        body += "<path id='p" + n + "' d='M10 " + y + " L90 " + y + "'/>";
        break;
      default: {
        const std::string id = "t" + n, baseline = std::to_string(12 * r + 11);
        switch (pick(3)) {
        case 0:
          body += "<text id='" + id + "' x='10' y='" + baseline + "'>Row " + n + "</text>";
          after += "<set href='#" + id + "' attributeName='opacity' to='0.5' begin='9s'/>";
          break;
        case 1:
          body += "<text id='" + id + "' x='10' y='" + baseline + "'>Row " + n +
                  "<set attributeName='opacity' to='0.5' begin='9s'/></text>";
          break;
        default:
          body += "<text id='" + id + "'><textPath href='#w" + n + "'>Row " + n + "</textPath></text>";
          after += "<path id='w" + n + "' d='M10 " + baseline + " L95 " + baseline + "' stroke='none'/>";
          break;
        }
        kept.push_back({d, id, {0, (12.0 * double(r) + 2) / height, 1, (12.0 * double(r) + 14) / height}});
      }
      }
    }
    drawings.push_back(
        "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='" + std::to_string(2 * (12 * rows + 4)) +
        "' viewBox='0 0 100 " + std::to_string(12 * rows + 4) +
        "' fill='black' stroke='black' stroke-width='3' font-family='DejaVu Sans' font-size='8'>"
        "<style>" +
        sheet + "</style><g>" + body + "</g><defs>" + after + "</defs></svg>");
  }
  const Ran run = joined(drawings, folder);
  std::vector<std::string> texts;
  for (size_t i = 0; i < drawings.size(); ++i)
    texts.insert(texts.end(), {drawings[i], run.saved[i], svgOtherRenderers::settled(drawings[i])});
  for (const svgOtherRenderers::Drawn& each : svgOtherRenderers::drawnByEach(texts)) {
    const std::string& renderer = each.renderer;
    const std::vector<Image>& pictures = each.pictures;
    ASSERT_EQ(pictures.size(), texts.size()) << renderer;
    size_t counted = 0;
    for (const Kept& k : kept) {
      const Image &in = pictures[3 * k.drawing], &out = pictures[3 * k.drawing + 1],
                  &plain = pictures[3 * k.drawing + 2];
      if (!alike(in, plain, k.band))
        continue;
      ++counted;
      EXPECT_TRUE(alike(in, out, k.band)) << renderer << ": " << k.id << "\n"
                                          << drawings[k.drawing] << "\n"
                                          << run.saved[k.drawing];
    }
    EXPECT_GT(counted, kept.size() / 2) << renderer;
  }
}

} // namespace svgCssJoinsTest
