// A path that another element names is kept as written and left out of the joins: one a <use> draws
// again, itself or through a group or layer holding it (the clone still draws what it drew), one a link,
// an animation, an animation's timing or a url(#...) names, and one an animation animates. Every reference
// of the saved file names what it named.
#include "cli/cliProcess.h"
#include "join/joinFixture.h"
#include "support/svgPictures.h"
#include "svgJoinRows.h"
#include "svgReferences.h"
#include "svgSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace svgUsedPathsTest {
using namespace svgtest;
using namespace svgPictures;

const char* const kOpen =
    "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
    "viewBox='0 0 40 20' fill='none' stroke='black' stroke-width='2'>";
const char* const kA = "<path id='a' d='M0 5 L10 5'/>";
const char* const kB = "<path id='b' d='M10 5 L20 10'/>";

class UsedPaths : public jointest::Join
{
protected:
  // Opens the drawing, joins every path and returns what is saved.
  std::string joinedText(const std::string& svg)
  {
    std::string error;
    doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
    EXPECT_TRUE(doc) << error;
    if (!doc)
      return "";
    EXPECT_TRUE(hostsim::Workspace::instance().select({"all"}, error)) << error;
    junctate();
    return Svg::write(*doc);
  }
};

TEST_F(UsedPaths, APathAUseDrawsAgainIsLeftOutOfTheJoin)
{
  const struct
  {
    const char* what;
    std::string body;
    bool joins;
  } cases[] = {
      {"no <use>: a takes b in", std::string(kA) + kB, true},
      {"xlink:href to b", std::string(kA) + kB + "<use xlink:href='#b' x='10'/>", false},
      {"href to b", std::string(kA) + kB + "<use href='#b' x='10'/>", false},
      {"href to b, the <use> first", std::string("<use href=' #b' y='5'/>") + kA + kB, false},
      {"href to a group holding b",
       std::string(kA) + "<g><g id='gb'>" + kB + "</g></g><use href='#gb' x='10'/>", false},
      {"href to the layer holding b",
       std::string("<g id='layer'>") + kA + kB + "</g><use href='#layer' y='5'/>", false},
      {"href to something else: a takes b in",
       std::string(kA) + kB + "<circle id='c' r='1'/><use href='#c'/>", true},
      // Named as librsvg and Qt read a link, as written, and as CairoSVG and Chromium read it, without
      // its tabs and line breaks.
      {"an id ending in a tab, linked so",
       std::string(kA) + "<path id='b&#9;' d='M10 5 L20 10'/><use xlink:href='#b&#9;' x='10'/>", false},
      {"an id ending in a space, linked so",
       std::string(kA) + "<path id='b ' d='M10 5 L20 10'/><use href='#b ' x='10'/>", false},
      {"an id linked with a tab inside",
       std::string(kA) + "<path id='bb' d='M10 5 L20 10'/><use xlink:href='#b&#9;b' x='10'/>", false},
  };
  for (const auto& c : cases) {
    const std::string svg = std::string(kOpen) + c.body + "</svg>";
    const std::string saved = joinedText(svg);
    ASSERT_TRUE(doc) << c.what;
    // Joined, a runs on along b: three anchors. (A layer a <use> draws is kept as written with a in it.)
    EXPECT_EQ(art("a") && art("a")->segments.size() == 3, c.joins) << c.what << "\n" << saved;
    if (c.joins)
      continue;
    EXPECT_NE(saved.find("id=\"b"), std::string::npos) << c.what << "\n" << saved;
    Image before, after;
    std::string error;
    ASSERT_TRUE(renderApart(svg, "/tmp/drawing.svg", before, error)) << error;
    ASSERT_TRUE(renderApart(saved, "/tmp/drawing.svg", after, error)) << error;
    EXPECT_EQ(differingFraction(before, after), 0) << c.what << "\n" << saved;
  }
}

class UsedPathsRun : public cliprocess::ProgramWithOwnPreferences
{
};

// The run says what it left out, and why.
TEST_F(UsedPathsRun, TheRunSaysWhatItLeftOut)
{
  write("used.svg", std::string(kOpen) + kA + kB + "<use xlink:href='#b' x='10'/></svg>");
  const cliprocess::Ran r = run({"--quiet", "used.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("0 joins made"), std::string::npos) << r.out;
  EXPECT_NE((r.out + r.err)
                .find("1 element is kept as written and left out of the joins: a <use> draws it again "
                      "(<path> id \"b\""),
            std::string::npos)
      << r.out << r.err;
}

// b in the middle of a chain of four pieces, named only where nothing can dangle and no look can change:
// Junctate, and Assimilate from the first piece, take the whole chain into one path. Named in a near form, b
// stays out of both, and the pieces on either side of it are joined apart.
TEST_F(UsedPaths, ANamingThatCanChangeNothingLeavesAChainWhole)
{
  const struct
  {
    const char* what;
    std::string sheet, attributes; // on b
    bool joins;
  } rows[] = {
      {"its own aria-labelledby", "", " aria-labelledby='b'", true},
      {"its own label of #b", "", " xmlns:ed='http://example.org/ed' ed:label='#b'", true},
      {"an empty rule of its id", "#b{}", "", true},
      {"a rule of its id on a rect", "rect#b{stroke:red}", "", true},
      {"its own url(#b)", "", " aria-labelledby='b' mask='url(#b)'", false},
      {"a rule of its id on paths, in capitals", "PATH#b{stroke:red}", "", false},
      {"a rule of its id", "#b{stroke:red}", "", false},
  };
  for (const auto& row : rows)
    for (bool assimilating : {false, true}) {
      const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'><style>" + row.sheet +
                              "</style><path id='p0' d='M0 5 L10 5'/><path id='p1' d='M10 5 L20 8'/>"
                              "<path id='b' d='M20 8 L30 5'" +
                              row.attributes + "/><path id='p3' d='M30 5 L40 9'/></svg>";
      std::string error;
      doc = hostsim::Workspace::instance().openSvgText(svg, "test", error);
      ASSERT_TRUE(doc) << error;
      // Assimilate has the first piece take in the others.
      ASSERT_TRUE(hostsim::Workspace::instance().select({assimilating ? "p0" : "all"}, error)) << error;
      if (assimilating)
        assimilate();
      else
        junctate();
      EXPECT_EQ(openPathCount(), row.joins ? 1u : 2u) << row.what << (assimilating ? ", Assimilate" : "");
      if (!row.joins) {
        const std::string saved = Svg::write(*doc);
        EXPECT_NE(saved.find("id=\"b\" d=\"M20 8 L30 5\""), std::string::npos) << row.what << "\n" << saved;
      }
    }
}

// Each way a drawing names b, run through the program in one batch: b is left out of the join (a does not
// take it in), the run says what names it, and every reference of the saved file is as it was, naming an
// element. Values that name no element, or something else than b, leave b to the join.
TEST_F(UsedPathsRun, APathAnotherElementNamesIsLeftOutOfTheJoin)
{
  const std::string a = kA;
  const std::string b = kB;
  // b with an animation in it.
  const std::string animatedB = "<path id='b' d='M10 5 L20 10'><animate attributeName='stroke-width' "
                                "values='2;4;2' dur='1s' repeatCount='indefinite'/></path>";
  const struct
  {
    const char* what;
    std::string body;
    const char* said;      // what the run says names b; empty where b joins
    bool harmless = false; // b joins, and what named it names nothing where that changes nothing
  } rows[] = {
      {"<set href>", a + b + "<set href='#b' attributeName='stroke' to='red' begin='1s'/>",
       "a <set> animates it"},
      {"<set xlink:href>", a + b + "<set xlink:href='#b' attributeName='stroke' to='red'/>",
       "a <set> animates it"},
      {"<a href>", a + b + "<a href='#b'><text x='2' y='18' font-size='4'>to b</text></a>",
       "an <a> links to it"},
      {"begin='b.click'",
       a + b +
           "<circle id='c' r='2' cx='30' cy='15'><set attributeName='fill' to='red' "
           "begin='b.click'/></circle>",
       "a <set> is timed by it"},
      {"end='x.end; b.end+1s'",
       a + b +
           "<animate id='x' href='#c' attributeName='r' to='3' dur='1s' end='x.end; b.end+1s'/>"
           "<circle id='c' r='2' cx='30' cy='15'/>",
       "an <animate> is timed by it"},
      {"style clip-path", a + b + "<rect width='40' height='20' fill='none' style='clip-path:url(#b)'/>",
       "a <rect> names it in its style"},
      {"mask attribute, quoted", a + b + "<g mask='url( \"#b\" )'><circle r='1'/></g>",
       "a <g> names it in its mask"},
      {"a style sheet", "<style>rect { clip-path: url(#b) }</style>" + a + b + "<rect width='1' height='1'/>",
       "a style sheet names it"},
      {"an <animate> in b", a + animatedB, "an <animate> in it animates it"},
      {"an animation of the group holding b",
       a + "<g><animateTransform attributeName='transform' type='rotate' from='0' to='10' dur='1s'/>" + b +
           "</g>",
       "an <animateTransform> in it animates it"},
      {"an animated link",
       a + b +
           "<use href='#c' x='10'><set attributeName='href' to='#b' begin='1s'/></use>"
           "<circle id='c' r='1'/>",
       "a <set> animates a link to it"},
      {"begin='click': a takes b in",
       a + b + "<circle r='2'><set attributeName='fill' to='red' begin='click; 2s; indefinite'/></circle>",
       ""},
      {"a link to another file: a takes b in", a + b + "<a href='other.svg#b'><circle r='1'/></a>", ""},
      {"a link to nothing: a takes b in", a + b + "<a href='#gone'><circle r='1'/></a>", ""},
      {"an animation of a circle: a takes b in",
       a + b + "<circle id='c' r='2'><animate attributeName='r' to='3' dur='1s'/></circle>", ""},
      // Any other text that names b: an id list, an HTML attribute, a view, CSS escaped, a sheet's selector
      // or a rule that reaches nothing, a script.
      {"aria-labelledby", a + b + "<text id='t' aria-labelledby='t b' x='2' y='18' font-size='4'>x</text>",
       "a <text> names it in its aria-labelledby"},
      {"an HTML for",
       a + b +
           "<foreignObject width='9' height='9'><label xmlns='http://www.w3.org/1999/xhtml' "
           "for='b'>x</label></foreignObject>",
       "a <label> names it in its for"},
      {"a viewTarget", a + b + "<view id='v' viewTarget='b'/>", "a <view> names it in its viewTarget"},
      {"an escaped url in a style",
       a + b + "<rect width='40' height='20' fill='none' style='clip-path:url(#\\62)'/>",
       "a <rect> names it in its style"},
      {"an escaped url in an attribute", a + b + "<g clip-path='url(#\\62)'><circle r='1'/></g>",
       "a <g> names it in its clip-path"},
      {"an escaped url in a rule that reaches nothing",
       "<style>ellipse{clip-path:url(#\\62)}</style>" + a + b, "a style sheet names it"},
      {"a sheet's selector", "<style>#b{stroke-width:3}</style>" + a + b, "a style sheet names it"},
      {"a script", a + b + "<script>document.getElementById('b')</script>", "a <script> names it"},
      // Named only where nothing can dangle and no look can change: in b's own attributes by what no
      // renderer resolves, by a rule of no declarations, by a rule of its id on another type.
      {"its own aria-labelledby: a takes b in", a + "<path id='b' d='M10 5 L20 10' aria-labelledby='b'/>", "",
       true},
      {"its own label of #b: a takes b in",
       a + "<path id='b' d='M10 5 L20 10' xmlns:ed='http://example.org/ed' ed:label='#b'/>", "", true},
      {"an empty rule of its id: a takes b in", "<style>#b{}</style>" + a + b, "", true},
      {"a rule of its id on a rect: a takes b in", "<style>rect#b{stroke-width:3}</style>" + a + b, "", true},
      {"a rule of its id on a rect, b a line: a takes b in",
       "<style>rect#b{stroke-width:3}</style>" + a + "<line id='b' x1='10' y1='5' x2='20' y2='10'/>", "",
       true},
      // Each near form still keeps b out.
      {"its own url(#b)", a + "<path id='b' d='M10 5 L20 10' aria-labelledby='b' clip-path='url(#b)'/>",
       "a <path> names it in its clip-path"},
      {"its own event's script", a + "<path id='b' d='M10 5 L20 10' onclick=\"f('b')\"/>",
       "a <path> names it in its onclick"},
      {"its own aria-labelledby and another's",
       a + "<path id='b' d='M10 5 L20 10' aria-labelledby='b'/><text aria-labelledby='b' x='2' y='18' "
           "font-size='4'>x</text>",
       "names it in its aria-labelledby"},
      {"its own aria-labelledby and another's list",
       a + "<path id='b' d='M10 5 L20 10' aria-labelledby='b'/><text id='t' aria-labelledby='t b' x='2' "
           "y='18' font-size='4'>x</text>",
       "a <text> names it in its aria-labelledby"},
      {"another's aria-labelledby before its own",
       "<text aria-labelledby='b' x='2' y='18' font-size='4'>x</text>" + a +
           "<path id='b' d='M10 5 L20 10' aria-labelledby='b'/>",
       "a <text> names it in its aria-labelledby"},
      {"a rule of its id on paths, in capitals", "<style>PATH#b{stroke-width:3}</style>" + a + b,
       "a style sheet names it"},
      {"a rule of its id on lines, b a line",
       "<style>line#b{stroke-width:3}</style>" + a + "<line id='b' x1='10' y1='5' x2='20' y2='10'/>",
       "a style sheet names it"},
      {"a rule of its id on a rect and one on any type",
       "<style>rect#b{stroke-width:3} g #b{stroke:red}</style><g>" + a + b + "</g>",
       "a style sheet names it"},
      {"an empty rule of its id and one that gives it a look",
       "<style>#b{} #b{stroke-width:3}</style>" + a + b, "a style sheet names it"},
      {"a rule of its id with no declarations of its own, a rule nested in it that reaches nothing: a takes "
       "b "
       "in",
       "<style>#b{&amp; + circle{stroke:red}}</style>" + a + b, "", true},
      {"a class of its name: a takes b in", a + b + "<circle class='b' r='1'/>", ""},
      {"a rule of a class of its name: a takes b in", "<style>.b{stroke-width:3}</style>" + a + b, ""},
      {"a rule of ids that start with its name", "<style>[id^=b]{stroke-width:3}</style>" + a + b,
       "a style sheet names it"},
      {"a rule of ids that start with its name, of no declarations: a takes b in",
       "<style>[id^=b]{}</style>" + a + b, "", true},
      // Values typed so that they name nothing: numbers, lengths, colours, paints of no url(), namespaces.
      {"a width, a paint and a colour of its name: a takes b in",
       a + b + "<rect width='b' height='1' fill='b' stroke='b' stop-color='b' xmlns:x='b'/>", ""},
      {"an unknown attribute of its name", a + b + "<rect width='1' height='1' data-ref='b'/>",
       "a <rect> names it in its data-ref"},
      {"a paint of a url() in capitals", a + b + "<rect width='1' height='1' fill='URL(#b)'/>",
       "a <rect> names it in its fill"},
      {"a paint of a url() written with an escape", a + b + "<rect width='1' height='1' fill='\\75rl(#b)'/>",
       "a <rect> names it in its fill"},
      {"a data address holding its name: a takes b in",
       a + b + "<image href='data:text/plain,b' width='1' height='1'/>", ""},
  };
  std::vector<std::string> args{"--quiet"};
  for (size_t i = 0; i < std::size(rows); ++i) {
    write("in" + std::to_string(i) + ".svg", std::string(kOpen) + rows[i].body + "</svg>");
    args.insert(args.end(), {"in" + std::to_string(i) + ".svg", "-o", "out" + std::to_string(i) + ".svg"});
  }
  const cliprocess::Ran r = run(args);
  ASSERT_EQ(r.code, 0) << r.err;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const auto& row = rows[i];
    const std::string input = std::string(kOpen) + row.body + "</svg>";
    const std::string name = "in" + std::to_string(i) + ".svg";
    std::string summary;
    for (const std::string& line : cliprocess::lines(r.out))
      if (line.find("hostsim: " + name + ":") == 0)
        summary = line;
    const bool joins = !*row.said;
    EXPECT_NE(summary.find(joins ? "1 join made" : "0 joins made"), std::string::npos) << row.what << "\n"
                                                                                       << r.out;
    std::string note;
    for (const std::string& line : cliprocess::lines(r.err))
      if (line.find("hostsim: " + name + ":") == 0 &&
          line.find("kept as written and left out of the joins") != std::string::npos)
        note = line;
    EXPECT_EQ(note.find(joins ? "(<path> id \"b\"" : row.said) != std::string::npos, !joins)
        << row.what << "\n"
        << r.err;
    const std::string saved = cliprocess::readBytes(folder.file("out" + std::to_string(i) + ".svg"));
    const svgreferences::References before = svgreferences::of(input), after = svgreferences::of(saved);
    ASSERT_TRUE(after.read) << row.what << "\n" << saved;
    if (!row.harmless) {
      EXPECT_EQ(after.named, before.named) << row.what << "\n" << saved;
      EXPECT_EQ(svgreferences::dangling(after), svgreferences::dangling(before)) << row.what << "\n" << saved;
    }
    EXPECT_EQ(after.ids.count("b"), joins ? 0u : 1u) << row.what << "\n" << saved;
  }
  // The animation in b is still in it.
  const std::string saved = cliprocess::readBytes(folder.file("out8.svg"));
  const size_t at = saved.find("<path id=\"b\" d=\"M10 5 L20 10\">");
  ASSERT_NE(at, std::string::npos) << saved;
  EXPECT_LT(saved.find("<animate attributeName=\"stroke-width\" values=\"2;4;2\"", at),
            saved.find("</path>", at))
      << saved;
}

// Random drawings of strokes that meet end to end, some named by the ways a drawing names an element: a
// <use>, a <textPath>, an <a>, an animation linking to it or timed by it, an animation in it, a url(#...)
// in an attribute, a style or a style sheet, an animated link. After the join every reference of the input
// is in the saved file as it was, and names an element there, every animation stands where it stood, and
// the strokes nothing names are joined.
class NamedDrawings
{
public:
  explicit NamedDrawings(unsigned seed) : rng_(seed) {}

  std::string make()
  {
    std::string body, sheet;
    const int strokes = 4 + below(8);
    std::vector<std::string> referrers;
    for (int i = 0; i < strokes; ++i) {
      const std::string id = "p" + std::to_string(i);
      const std::string d = "M" + std::to_string(i * 10) + " 5 L" + std::to_string(i * 10 + 10) + " 5";
      // A stroke holding an animation, a stroke under a group holding one, or a plain stroke.
      switch (below(8)) {
      case 0:
        body += "<path id='" + id + "' d='" + d +
                "'><animate attributeName='stroke-width' to='3' dur='1s'/></path>";
        break;
      case 1:
        body += "<g><animateMotion path='M0 0 L1 1' dur='2s'/><path id='" + id + "' d='" + d + "'/></g>";
        break;
      default:
        body += "<path id='" + id + "' d='" + d + "'/>";
      }
      if (below(3))
        continue;
      const std::string ref = "#" + id;
      switch (below(10)) {
      case 0:
        referrers.push_back("<use href='" + ref + "' y='10'/>");
        break;
      case 1:
        referrers.push_back("<text><textPath xlink:href='" + ref + "'>t</textPath></text>");
        break;
      case 2:
        referrers.push_back("<a href='" + ref + "'><circle r='1'/></a>");
        break;
      case 3:
        referrers.push_back("<set href='" + ref + "' attributeName='stroke' to='red'/>");
        break;
      case 4:
        referrers.push_back("<circle r='1'><set attributeName='r' to='2' begin='" + id +
                            ".click+1s; 3s'/></circle>");
        break;
      case 5:
        referrers.push_back("<rect width='2' height='2' style='clip-path:url(" + ref + ")'/>");
        break;
      case 6:
        referrers.push_back("<g filter='url(\"" + ref + "\")'><circle r='1'/></g>");
        break;
      case 7:
        sheet += "circle.c" + id + " { marker-start: url(" + ref + ") } ";
        break;
      case 8:
        referrers.push_back("<animateMotion dur='1s'><mpath href='" + ref + "'/></animateMotion>");
        break;
      default:
        referrers.push_back("<use href='#u'><set attributeName='href' to='" + ref + "'/></use>");
        break;
      }
    }
    // The referrers stand before, between or after the strokes.
    for (const std::string& r : referrers) {
      const size_t at = below(3) == 0 ? 0 : body.size();
      body.insert(at, r);
    }
    if (!sheet.empty())
      body = "<style>" + sheet + "</style>" + body;
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "viewBox='0 0 160 20' fill='none' stroke='black'><circle id='u' r='1'/>" +
           body + "</svg>";
  }

private:
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::mt19937 rng_;
};

TEST_F(UsedPaths, EveryReferenceOfAJoinedDrawingIsAsItWas)
{
  size_t joined = 0, named = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const std::string input = NamedDrawings(seed).make();
    const std::string saved = joinedText(input);
    ASSERT_TRUE(doc) << input;
    const svgreferences::References before = svgreferences::of(input), after = svgreferences::of(saved);
    ASSERT_TRUE(before.read && after.read) << input << "\n" << saved;
    const std::string what = "seed " + std::to_string(seed) + "\n" + input + "\nsaved:\n" + saved;
    EXPECT_EQ(after.named, before.named) << what;
    EXPECT_EQ(after.animations, before.animations) << what;
    for (const auto& [reference, id] : before.named)
      EXPECT_TRUE(!before.ids.count(id) || after.ids.count(id))
          << reference << " lost what it named: " << what;
    named += before.named.size();
    for (const std::string& id : before.ids)
      joined += !after.ids.count(id);
  }
  EXPECT_GT(named, 200u);
  EXPECT_GT(joined, 100u) << "the strokes nothing names are joined";
}

// Every form in which a drawing's text can name an id, escaped as CSS escapes where it is CSS: a chain of
// strokes meeting end to end, one or two of them named so. After the join each reference is as it was and
// names what it named; the strokes nothing names are joined.
TEST_F(UsedPaths, NoFormInWhichTheDrawingNamesAnIdLosesItToAJoin)
{
  const std::string xhtml = "xmlns='http://www.w3.org/1999/xhtml'";
  const std::vector<std::string> plain = {
      "<text id='t' aria-labelledby='t ID' x='1' y='19' font-size='2'>x</text>",
      "<g aria-describedby='ID'><circle r='1'/></g>",
      "<g aria-owns='u ID'/>",
      "<g aria-controls='ID'/>",
      "<g aria-flowto='ID u'/>",
      "<g aria-details='ID'/>",
      "<g aria-errormessage='ID'/>",
      "<g aria-activedescendant='ID'/>",
      "<foreignObject width='1' height='1'><label " + xhtml + " for='ID'>x</label></foreignObject>",
      "<foreignObject width='1' height='1'><table " + xhtml +
          "><tr><td headers='u ID'>x</td></tr></table>"
          "</foreignObject>",
      "<foreignObject width='1' height='1'><input " + xhtml + " list='ID'/></foreignObject>",
      "<foreignObject width='1' height='1'><button " + xhtml +
          " popovertarget='ID'>x</button></foreignObject>",
      "<view id='v' viewTarget='ID'/>",
      "<a href='#ID'><circle r='1'/></a>",
      "<circle r='1'><set attributeName='r' to='2' begin='ID.click'/></circle>",
      "<script>document.getElementById('ID')</script>",
  };
  // CSS: written plainly and with the id escaped.
  const std::vector<std::string> css = {
      "<rect width='1' height='1' style='clip-path:url(#ID)'/>",
      "<rect width='1' height='1' style='mask:url(\"#ID\")'/>",
      "<rect width='1' height='1' clip-path='url(#ID)'/>",
      "<style>#ID{stroke-width:2}</style>",
      "<style>[id=\"ID\"]{stroke-width:2}</style>",
      "<style>[id=ID]{stroke-width:2}</style>",
      "<style>ellipse{clip-path:url(#ID)}</style>",
  };
  std::vector<std::string> forms = plain;
  for (const std::string& form : css) {
    forms.push_back(form);
    forms.push_back(form + "<!-- escaped -->");
  }
  std::mt19937 random(69);
  size_t joined = 0;
  for (const std::string& form : forms) {
    const bool escaped = form.find("<!-- escaped -->") != std::string::npos;
    std::string body;
    for (int i = 0; i < 6; ++i)
      body += "<path id='p" + std::to_string(i) + "' d='M" + std::to_string(10 * i) + " 5 L" +
              std::to_string(10 * i + 10) + " 5'/>";
    for (int named = 0; named < 2; ++named) {
      const std::string id = "p" + std::to_string(1 + random() % 4);
      // "p" escaped by its code, the space after the code ending the escape.
      const std::string written = escaped ? "\\70 " + id.substr(1) : id;
      std::string naming = form;
      for (size_t at; (at = naming.find("ID")) != std::string::npos;)
        naming.replace(at, 2, written);
      body += naming;
    }
    const std::string input = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 60 20' fill='none' "
                              "stroke='black'><circle id='u' r='1'/>" +
                              body + "</svg>";
    const std::string saved = joinedText(input);
    ASSERT_TRUE(doc) << input;
    const svgreferences::References before = svgreferences::of(input), after = svgreferences::of(saved);
    ASSERT_TRUE(before.read && after.read) << input << "\n" << saved;
    ASSERT_GE(before.named.size(), 2u) << "the test reads the form's references: " << input;
    EXPECT_EQ(after.named, before.named) << input << "\nsaved:\n" << saved;
    for (const auto& [reference, id] : before.named)
      EXPECT_TRUE(!before.ids.count(id) || after.ids.count(id))
          << reference << " lost what it named: " << input << "\nsaved:\n"
          << saved;
    for (const std::string& id : before.ids)
      joined += !after.ids.count(id);
  }
  EXPECT_GT(joined, forms.size()) << "the strokes nothing names are joined";
}

// A drafting template's numbered pieces ("1", "2", "w3", "www", "1.1"), where the drawing's numbers,
// lengths, colours, paints, namespaces and version hold the same words: those name no element in any
// renderer, and the pieces join, looking as they did. A number is one by the type its element gives the
// attribute (a filter primitive's radius or values, a marker's orient), not by the attribute's name alone:
// an animation's values, an attribute of another namespace or one the element does not have still keeps
// the piece, as do a script, an event, a view, an editor's connector, a url() and an attribute the program
// does not know that hold the word.
TEST(NamedPathsDrawn, WordsOfValuesThatNameNothingLeaveTheNumberedPiecesToTheJoin)
{
  if (!svgJoinRows::renderersThere())
    return;
  const std::string head =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:dc='http://purl.org/dc/elements/1.1/' "
      "xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape' version='1.1' width='120' "
      "height='120' viewBox='0 0 120 120' fill='none' stroke='black' stroke-width='4'>";
  auto pieces = [](const char* first, const char* second) {
    return "<path id='" + std::string(first) + "' d='M10 10 L60 10'/><path id='" + second +
           "' d='M60 10 L110 10'/>";
  };
  const std::string twelve = pieces("1", "2");
  const std::string rect = "<rect x='2' y='100' width='2' height='2' stroke-width='2' stroke-dasharray='2' "
                           "opacity='1' transform='translate(2)'";
  auto filter = [](const std::string& primitive) { return "<filter id='f'>" + primitive + "</filter>"; };
  svgJoinRows::expectRows({
      {"numbers, lengths, a dash, a transform and a colour", twelve + rect + " fill='rgb(1,2,2)'/>", true, "",
       "", head},
      {"a stop's offset and colour",
       twelve + "<linearGradient id='g'><stop offset='1' stop-color='#222'/></linearGradient>" + rect +
           " fill='url(#g)'/>",
       true, "", "", head},
      {"the namespaces' addresses", pieces("w3", "www"), true, "", "", head},
      {"the version", pieces("a", "1.1"), true, "", "", head},
      {"paints of no url()",
       pieces("none", "black") + "<rect width='9' height='9' fill='none' stroke='black'/><circle r='4' "
                                 "fill='none' stroke='black'/>",
       true, "", "", head},
      {"a script", twelve + "<script>document.getElementById('2')</script>", false, "a <script> names it", "",
       head},
      {"an event", twelve + rect + " onclick=\"show('2')\"/>", false, "a <rect> names it in its onclick", "",
       head},
      {"a view", twelve + "<view id='v' viewTarget='2'/>", false, "a <view> names it in its viewTarget", "",
       head},
      {"an editor's connector",
       twelve + "<path d='M10 60 L60 60' inkscape:connection-start='#2' stroke-width='1'/>", false,
       "a <path> names it in its inkscape:connection-start", "", head},
      {"an unknown attribute", twelve + rect + " data-part='2'/>", false,
       "a <rect> names it in its data-part", "", head},
      // Numbers by the type their elements give them.
      {"a morphology's radius", twelve + filter("<feMorphology radius='2'/>"), true, "", "", head},
      {"a radius of SVG's namespace under a prefix",
       twelve + filter("<feMorphology xmlns:s='http://www.w3.org/2000/svg' s:radius='2'/>"), true, "", "",
       head},
      {"a colour matrix's values",
       twelve + filter("<feColorMatrix values='2 0 0 0 0 0 1 0 0 0 0 0 1 0 0 0 0 0 1 0'/>"), true, "", "",
       head},
      {"a saturation's values", twelve + filter("<feColorMatrix type='saturate' values='2'/>"), true, "", "",
       head},
      {"a hue rotation's values", twelve + filter("<feColorMatrix type='hueRotate' values='2'/>"), true, "",
       "", head},
      {"a convolution's kernel unit length",
       twelve + filter("<feConvolveMatrix kernelMatrix='1 0 0 0 1 0 0 0 1' kernelUnitLength='2'/>"), true, "",
       "", head},
      {"a filter's resolution", twelve + "<filter id='f' filterRes='2'><feOffset dx='2'/></filter>", true, "",
       "", head},
      {"a marker's orient in degrees",
       twelve + "<marker id='m' orient='2' markerWidth='2' refX='2'><circle cx='2' cy='2' r='2'/></marker>",
       true, "", "", head},
      {"a baseline shift",
       twelve + "<text x='10' y='110' font-size='8' fill='black' stroke='none'>A<tspan "
                "baseline-shift='2'>b</tspan></text>",
       true, "", "", head},
      {"a font size adjustment",
       twelve + "<text x='10' y='110' font-size='8' fill='black' stroke='none' font-size-adjust='2'>A</text>",
       true, "", "", head},
      {"a url() in a cursor", twelve + rect + " cursor='url(#2), auto'/>", false,
       "a <rect> names it in its cursor", "", head},
      {"an animated link's values",
       twelve + "<defs><circle id='zz' cx='60' cy='60' r='2'/></defs><use href='#zz'><animate "
                "attributeName='href' values='#zz;#2' dur='1s'/></use>",
       false, "an <animate> animates a link to it", "", head},
      {"an animated name's values",
       twelve + rect + "><animate attributeName='aria-labelledby' values='zz;2' dur='1s'/></rect>", false,
       "an <animate> names it in its values", "", head},
      {"a radius of another namespace",
       twelve + filter("<feMorphology xmlns:q='http://example.org/q' q:radius='2'/>"), false,
       "a <feMorphology> names it in its q:radius", "", head},
      {"a radius on an element of another namespace",
       twelve + "<q:feMorphology xmlns:q='http://example.org/q' radius='2'/>", false,
       "a <q:feMorphology> names it in its radius", "", head},
      {"a data attribute of a filter primitive", twelve + filter("<feMorphology radius='1' data-n='2'/>"),
       false, "a <feMorphology> names it in its data-n", "", head},
  });
}

} // namespace svgUsedPathsTest
