// Real drawings and the command lines users type, run as a user runs the program: options given around
// bare drawings are done to them, a line stays unfilled once joined, .svgz and .gz are saved compressed, a
// command that had nothing to do says why (and a quiet run does not), a layer an editor locked is left alone,
// and a file name is printed on one line whatever it holds.
#include "cli/cliProcess.h"
#include "document/Document.h"
#include "prefs/prefsTestSupport.h"
#include "svg/Svg.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace cliDrawingsTest {

using namespace cliprocess;

std::string summary(const std::string& drawing, const std::string& counts, const std::string& distance,
                    const std::string& result)
{
  return "hostsim: " + drawing + ": " + counts + " (distance " + distance +
         ", angle 120, smooth 30, straight 0.0001); result: " + result;
}

class DrawingsAndOptions : public ProgramWithOwnPreferences
{
protected:
  // The drawing joined as "./run NAME --quiet" joins it, at the default distance: its summary line is
  // checked against counts, and the saved text returned.
  std::string joined(const std::string& name, const std::string& counts)
  {
    const Ran r = run({"--quiet", name});
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string result = name.substr(0, name.rfind('.')) + "-joined.svg";
    EXPECT_EQ(lastLine(r.out), summary(name, counts, "0.05", result));
    return prefsTest::readBytes(folder.file(result));
  }
  // Back to the default options.
  void forgetOptions() { std::filesystem::remove(preferenceFile()); }
};

TEST_F(DrawingsAndOptions, OptionsGivenWithBareDrawingsAreDoneToEachOfThemInEitherOrder)
{
  write("near.svg", kNear);
  copyExample("rails.svg");
  const std::string nearJoined = "2 paths in, 1 out, 1 join made, 0 paths closed";
  const struct
  {
    std::vector<std::string> args;
    std::vector<std::string> lines;
  } cases[] = {
      {{"near.svg", "--type", "Distance=0.3"}, {summary("near.svg", nearJoined, "0.3", "near-joined.svg")}},
      {{"--type", "Distance=0.3", "near.svg"}, {summary("near.svg", nearJoined, "0.3", "near-joined.svg")}},
      // A typed --save takes the place of -o, after the join.
      {{"near.svg", "--save", "saved.svg", "--type", "Distance=0.3"},
       {summary("near.svg", nearJoined, "0.3", "saved.svg")}},
      // The command typed replaces the join; -o belongs to the drawing before it.
      {{"rails.svg", "--select", "rail", "--menu", "Assimilate", "-o", "x.svg"},
       {summary("rails.svg", "5 paths in, 3 out, 2 joins made, 0 paths closed", "0.05", "x.svg")}},
      {{"--select", "rail", "--menu", "Assimilate", "rails.svg", "-o", "x.svg"},
       {summary("rails.svg", "5 paths in, 3 out, 2 joins made, 0 paths closed", "0.05", "x.svg")}},
      // A typed --save saves the result, after the command, wherever it stands.
      {{"--save", "saved.svg", "--select", "rail", "--menu", "Assimilate", "rails.svg"},
       {summary("rails.svg", "5 paths in, 3 out, 2 joins made, 0 paths closed", "0.05", "saved.svg")}},
      {{"near.svg", "-o", "n.svg", "rails.svg", "--type", "Distance=0.3"},
       {summary("near.svg", nearJoined, "0.3", "n.svg"),
        summary("rails.svg", "5 paths in, 2 out, 3 joins made, 0 paths closed", "0.3", "rails-joined.svg")}},
  };
  for (const auto& c : cases) {
    forgetOptions();
    std::vector<std::string> args = c.args;
    args.push_back("--quiet");
    const Ran r = run(args);
    EXPECT_EQ(r.code, 0) << c.lines.front() << "\n" << r.err;
    EXPECT_EQ(lines(r.out), c.lines) << r.err;
    for (const char* name : {"near-joined.svg", "rails-joined.svg", "x.svg", "n.svg", "saved.svg"}) {
      const std::string result = std::string("result: ") + name;
      const bool named = std::any_of(c.lines.begin(), c.lines.end(), [&](const std::string& line) {
        return line.size() > result.size() &&
               line.compare(line.size() - result.size(), result.size(), result) == 0;
      });
      EXPECT_EQ(exists(name), named) << name << " after " << c.lines.front();
      // The file the line names holds the paths it counts out.
      for (const std::string& line : c.lines)
        if (named && line.find(result) != std::string::npos) {
          const size_t in = line.find(" in, ") + 5;
          const std::string text = prefsTest::readBytes(folder.file(name));
          size_t paths = 0;
          for (size_t at = text.find("<path "); at != std::string::npos; at = text.find("<path ", at + 1))
            ++paths;
          EXPECT_EQ(std::to_string(paths), line.substr(in, line.find(' ', in) - in)) << name << ": " << line;
        }
      std::filesystem::remove(folder.file(name));
    }
  }
  // A typed value is stored by the join that used it: the next run joins at it too.
  const Ran r = run({"--quiet", "near.svg"});
  EXPECT_EQ(lastLine(r.out), summary("near.svg", nearJoined, "0.3", "near-joined.svg"));
}

TEST_F(DrawingsAndOptions, ACommandLineThatCannotMeanWhatItSaysIsRefusedWithWhereToPutIt)
{
  write("near.svg", kNear);
  copyExample("rails.svg");
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } refused[] = {
      {{"rails.svg", "--select", "rail", "--menu", "Assimilate", "--type", "Distance=0.3"},
       "hostsim: --type Distance=0.3 comes after the last command, --menu Assimilate, which would not use "
       "it: "
       "give it before that command"},
      {{"--open", "rails.svg", "--click", "Junctate", "--type-tab", "Angle=10", "--save", "o.svg"},
       "hostsim: --type-tab Angle=10 comes after the last command, --click Junctate, which would not use it: "
       "give it before that command"},
      {{"near.svg", "rails.svg", "--save", "o.svg"},
       "hostsim: --save o.svg would write every drawing of the run into that one file; name each result with "
       "-o OUT.svg after its drawing"},
      {{"-o", "o.svg", "near.svg", "rails.svg"},
       "hostsim: -o o.svg: -o names the result of the drawing before it; put it after that drawing"},
      {{"--open", "near.svg", "rails.svg"},
       "hostsim: --open near.svg: give the drawings bare (rails.svg ...) or each with --open, not both"},
  };
  for (const auto& c : refused) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.error;
    EXPECT_EQ(r.err, c.error + "\n");
    EXPECT_EQ(r.out, "") << "nothing was run";
  }
  for (const char* name : {"near-joined.svg", "rails-joined.svg", "o.svg"})
    EXPECT_FALSE(exists(name)) << name;

  // Typed with no drawing open, the value cannot reach the panel: the error says where it goes.
  Ran r = run({"--type", "Distance=0.3"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(
      lastLine(r.err),
      "hostsim: --type Distance=0.3: no drawing is open for the panel to take it (its fields take text once "
      "a drawing is open): name the drawing bare, as in ./run DRAWING.svg --type ..., or give --type after "
      "--open FILE.svg");
  // Typed with no command after it (to take the panel's picture, say), it is said to be neither used nor
  // stored, even when quiet; the next join has the option it had.
  r = run({"--quiet", "--open", "near.svg", "--type", "Distance=0.3"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err,
            "hostsim: --type Distance=0.3: no command ran after it, so the panel shows the value but it "
            "was neither used nor stored (--menu or --click after it uses it; with a bare drawing the "
            "join does)\n");
  r = run({"--quiet", "near.svg"});
  EXPECT_EQ(lastLine(r.out), summary("near.svg", "2 paths in, 2 out, 0 joins made, 0 paths closed", "0.05",
                                     "near-joined.svg"));
}

// Whether each path of a saved drawing is filled, by id, as the reader (and so a renderer) sees it.
std::map<std::string, bool> filledPaths(const std::string& text)
{
  hostsim::Document doc("saved");
  std::string error;
  std::map<std::string, bool> filled;
  EXPECT_TRUE(hostsim::Svg::read(text.data(), text.size(), doc, error)) << error;
  doc.forEachArt([&](hostsim::Art* art) {
    if (art->type == hostsim::Art::kPath)
      filled[art->svgId] = art->filled;
  });
  return filled;
}

TEST_F(DrawingsAndOptions, LinesJoinedIntoAPathStayUnfilledAndAFilledPathKeepsItsFill)
{
  write("lines.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 300 200'>"
                     // Two lines forming an L, as a plotter cuts a corner.
                     "<line id='top' x1='10' y1='10' x2='90' y2='10' stroke='black'/>"
                     "<line id='side' x1='90' y1='10' x2='90' y2='90' stroke='black'/>"
                     // Lines in a group whose fill they would inherit as paths.
                     "<g fill='red'><line id='inherits' x1='110' y1='10' x2='190' y2='10' stroke='black'/>"
                     "<line x1='190' y1='10' x2='190' y2='90' style='stroke:black;fill:red'/></g>"
                     // A filled path that takes in a line keeps its fill.
                     "<path id='filled' d='M210 10 L290 10' fill='blue' stroke='black'/>"
                     "<line x1='290' y1='10' x2='290' y2='90' stroke='black'/></svg>");
  const std::string saved = joined("lines.svg", "6 paths in, 3 out, 3 joins made, 0 paths closed");
  EXPECT_NE(saved.find("<path id=\"top\" d=\"M10 10 L90 10 L90 90\" stroke=\"black\" fill=\"none\" />"),
            std::string::npos)
      << saved;
  EXPECT_EQ(filledPaths(saved),
            (std::map<std::string, bool>{{"top", false}, {"inherits", false}, {"filled", true}}))
      << saved;
}

TEST_F(DrawingsAndOptions, ACompressedNameIsSavedCompressed)
{
  copyExample("rails.svg");
  // Saved as .svgz by -o, read again bare: its result is .svgz too, in gzip form.
  Ran r = run({"--quiet", "rails.svg", "-o", "rails.svgz"});
  ASSERT_EQ(r.code, 0) << r.err;
  r = run({"--quiet", "rails.svgz"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastLine(r.out), summary("rails.svgz", "2 paths in, 2 out, 0 joins made, 0 paths closed", "0.05",
                                     "rails-joined.svgz"));
  // A name ending in .gz says gzip too; read again bare, its result keeps both endings.
  r = run({"--quiet", "rails.svg", "-o", "weird.svg.gz"});
  ASSERT_EQ(r.code, 0) << r.err;
  r = run({"--quiet", "weird.svg.gz"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastLine(r.out), summary("weird.svg.gz", "2 paths in, 2 out, 0 joins made, 0 paths closed",
                                     "0.05", "weird-joined.svg.gz"));
  for (const char* name : {"rails.svgz", "rails-joined.svgz", "weird.svg.gz", "weird-joined.svg.gz"}) {
    EXPECT_EQ(prefsTest::readBytes(folder.file(name)).substr(0, 2), "\x1f\x8b") << name << " is gzip";
    int code = -1;
    const std::string text = readCommand("zcat '" + folder.file(name) + "'", code);
    EXPECT_EQ(code, 0) << name;
    EXPECT_EQ(text.rfind("<svg", 0), 0u) << name << ":\n" << text.substr(0, 200);
    EXPECT_NE(text.find("<path id=\"rail\""), std::string::npos) << name;
    EXPECT_EQ(text.substr(text.size() - 7), "</svg>\n") << name << " is whole";
  }
  // Any other name is plain text, whatever was read.
  r = run({"--quiet", "--open", "rails.svgz", "--save", "plain.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(prefsTest::readBytes(folder.file("plain.svg")).rfind("<svg", 0), 0u);
}

TEST_F(DrawingsAndOptions, ADrawingLeftAsItWasSaysWhyUnlessQuiet)
{
  write("near.svg", kNear);
  const struct
  {
    const char* name;
    std::string body;
    std::string reason;
  } cases[] = {
      {"plan.svg", "<path d='M10 10 L50 10 M50 10 L90 10' stroke='black' fill='none'/>",
       "its open paths are subpaths of compound paths, and compound paths are not joined"},
      {"shut.svg",
       "<g data-locked='true'><path d='M10 10 L50 10' stroke='black'/><path d='M50 10 L90 10' "
       "stroke='black'/></g>",
       "its open paths are on locked or hidden layers or groups, which are not joined"},
      {"boxes.svg", "<rect width='10' height='10'/><circle cx='40' cy='40' r='5'/>",
       "it has no open paths, and closed paths are not joined"},
      {"single.svg", "<path d='M10 10 L50 10' stroke='black'/><rect width='10' height='10'/>",
       "only one open path is selected, and Junctate joins the selected paths with one another"},
      // Paths the command may not join are said beside the reason, not in its place.
      {"partly.svg",
       "<path d='M10 50 L50 50' stroke='black'/><g data-locked='true'><path d='M10 10 L50 10' "
       "stroke='black'/><path d='M50 10 L90 10' stroke='black'/></g>",
       "only one open path is selected, and Junctate joins the selected paths with one another (paths on "
       "locked or hidden layers and groups are not joined)"},
  };
  std::vector<std::string> all{"near.svg"};
  std::string expected =
      "hostsim: near.svg: Junctate left the drawing as it was: no two ends of its open paths "
      "lie within the distance at a turn within the angle\n";
  for (const auto& c : cases) {
    write(c.name, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + c.body + "</svg>");
    all.push_back(c.name);
    expected +=
        "hostsim: " + std::string(c.name) + ": Junctate left the drawing as it was: " + c.reason + "\n";
  }
  // In a batch, each says it of its own drawing, as the drawing's join ends.
  Ran r = run(all);
  EXPECT_EQ(r.code, 0) << r.err;
  std::string said;
  for (const std::string& line : lines(r.err))
    if (line.find("left the drawing") != std::string::npos)
      said += line + "\n";
  EXPECT_EQ(said, expected) << r.err;
  EXPECT_EQ(lines(r.out).size(), all.size()) << r.out;

  // Nothing there is wrong: a quiet run says nothing.
  all.push_back("--quiet");
  r = run(all);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
}

// A drawing with paths, none of which the join may take, is joined as one whose paths lie too far apart:
// no join, its result saved, no failure, and its line says why. One without any path is skipped.
TEST_F(DrawingsAndOptions, ADrawingWhosePathsNoneMayBeJoinedGetsItsResultAndItsLineSaysWhy)
{
  // Paths kept as written are not among the paths in, and the line says so where they are why.
  const std::string kKept = "kept as written, which the count of paths in leaves out";
  const struct
  {
    const char* name;
    std::string body;
    std::string counts;
    std::string why;
  } cases[] = {
      {"cloned.svg", "<path id='p' d='M10 10 L50 10' stroke='black'/><use href='#p' y='20'/>",
       "0 paths in, 0 out", kKept},
      {"defined.svg", "<defs><path id='p' d='M10 10 L50 10' stroke='black'/></defs><use href='#p'/>",
       "0 paths in, 0 out", kKept},
      {"symbol.svg", "<symbol id='s'><path d='M10 10 L50 10' stroke='black'/></symbol><use href='#s'/>",
       "0 paths in, 0 out", kKept},
      {"linked.svg", "<a href='#x'><path d='M10 10 L50 10' stroke='black'/></a>", "0 paths in, 0 out", kKept},
      {"plan.svg", "<path d='M10 10 L50 10 M50 10 L90 10' stroke='black' fill='none'/>", "2 paths in, 2 out",
       "subpaths of compound paths"},
      {"holes.svg", "<path d='M10 10 L50 10 L50 50 Z M60 60 L90 60 L90 90 Z'/>", "2 paths in, 2 out",
       "closed"},
      {"holed.svg", "<path d='M10 10 L50 10 L50 50 Z M60 60 L90 60' stroke='black'/>", "2 paths in, 2 out",
       "closed or subpaths of compound paths"},
      {"shut.svg", "<g style='display:none'><path d='M10 10 L50 10' stroke='black'/></g>", "1 path in, 1 out",
       "on locked or hidden layers or groups"},
      // A group below a layer, not a layer itself, locked or hidden.
      {"held.svg",
       "<g id='layer'><g data-locked='true'><path d='M10 10 L50 10' stroke='black'/>"
       "<path d='M50 10 L90 10' stroke='black'/></g></g>",
       "2 paths in, 2 out", "on locked or hidden layers or groups"},
      {"veiled.svg",
       "<g id='layer'><g id='veil' style='display:none'><path d='M10 10 L50 10' stroke='black'/>"
       "<path d='M50 10 L90 10' stroke='black'/></g></g>",
       "2 paths in, 2 out", "on locked or hidden layers or groups"},
      // A symbol library or a sprite sheet: its paths lie where nothing draws them and select all finds
      // nothing, so the path menu does not offer the join.
      {"library.svg",
       "<symbol id='s'><path d='M10 10 L50 10' stroke='black'/><path d='M50 10 L90 10'/></symbol>",
       "0 paths in, 0 out", kKept},
      {"sprites.svg", "<defs><path id='p' d='M10 10 L50 10' stroke='black'/></defs>", "0 paths in, 0 out",
       kKept},
      {"boxes.svg", "<rect width='10' height='10'/><a href='#x'><path d='M10 10 L50 10'/></a>",
       "1 path in, 1 out", "closed or " + kKept},
  };
  std::vector<std::string> all{"--quiet"};
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    write(c.name, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + c.body + "</svg>");
    all.push_back(c.name);
    const std::string result = std::string(c.name).insert(std::strlen(c.name) - 4, "-joined");
    expected.push_back("hostsim: " + std::string(c.name) + ": " + c.counts +
                       ", 0 joins made, 0 paths closed (distance 0.05, angle 120, smooth 30, straight "
                       "0.0001); none of its paths may be joined, as they are " +
                       c.why + "; result: " + result);
  }
  Ran r = run(all);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lines(r.out), expected);
  for (const auto& c : cases)
    EXPECT_TRUE(exists(std::string(c.name).insert(std::strlen(c.name) - 4, "-joined"))) << c.name;
  // Not quiet, the join says why it left the drawing as it was.
  r = run({"cloned.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(
      r.err.find("hostsim: cloned.svg: Junctate left the drawing as it was: its paths are kept as written "
                 "and left out of the joins\n"),
      std::string::npos)
      << r.err;

  // Not quiet, a drawing with nothing to select says the same, though the join was not offered.
  r = run({"library.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(
      r.err.find("hostsim: library.svg: Junctate left the drawing as it was: its paths are kept as written "
                 "and left out of the joins\n"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("disabled"), std::string::npos) << r.err;
  // A command typed with nothing selected is still refused: the user asked for it.
  for (const char* item : {"Objects Paths Popup>Junctate", "Assimilate"}) {
    r = run({"--quiet", "library.svg", "--menu", item, "-o", "typed.svg"});
    EXPECT_EQ(r.code, 1) << item;
    EXPECT_EQ(lastLine(r.err), "hostsim: --menu: \"" + std::string(item) +
                                   "\" is disabled (nothing is selected: --select all selects every path)");
    EXPECT_FALSE(exists("typed.svg")) << item;
  }

  // Only a text: no path at all.
  write("words.svg", "<svg xmlns='http://www.w3.org/2000/svg'><text>a path</text></svg>");
  r = run({"--quiet", "words.svg"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "hostsim: words.svg: skipped, it has no paths\n");
  EXPECT_FALSE(exists("words-joined.svg"));
}

// A run started without its standard output (a shell's >&-) saves the result and the options as any run
// does, but its summary is lost: it says so on stderr and fails. No file the run opens takes the closed
// stream's place and receives what was meant for it, nor that of a closed stderr or stdin: not the
// drawing read, the result, nor the preference file.
TEST_F(DrawingsAndOptions, ARunWithoutItsStandardOutputSaysItsSummaryIsLostAndFails)
{
  write("near.svg", kNear);
  const struct
  {
    std::vector<int> closed;
    std::vector<std::string> args;
    std::string said; // the last line on stderr
  } cases[] = {
      {{1},
       {"near.svg", "--type", "Distance=0.3"},
       "hostsim: the summary could not be written: standard output is closed"},
      {{1, 2}, {"near.svg", "--type", "Distance=0.3"}, ""},
      // A closed stream named as a file is not open, as before; with -o - the summary goes to stderr.
      {{1}, {"near.svg", "--type", "Distance=0.3", "-o", "-"}, "hostsim: -o: cannot write -: it is not open"},
      {{0}, {"/dev/stdin", "-o", "near-joined.svg"}, "hostsim: cannot open /dev/stdin: it is not open"},
  };
  for (const auto& c : cases) {
    forgetOptions();
    std::filesystem::remove(folder.file("near-joined.svg"));
    std::vector<std::string> args = c.args;
    args.push_back("--quiet");
    Launch launch;
    launch.closed = c.closed;
    const Ran r = run(args, launch);
    EXPECT_EQ(r.code, 1) << c.said;
    EXPECT_EQ(lastLine(r.err), c.said) << r.err;
    if (c.closed[0] != 1)
      continue;
    EXPECT_EQ(r.out, "");
    const bool saved = c.args.back() != "-";
    EXPECT_EQ(exists("near-joined.svg"), saved) << c.said;
    const std::string result = prefsTest::readBytes(folder.file("near-joined.svg"));
    const std::string options = prefsTest::readBytes(preferenceFile());
    const std::string drawing = prefsTest::readBytes(folder.file("near.svg"));
    EXPECT_EQ(drawing, kNear);
    for (const std::string* text : {&result, &options, &drawing})
      EXPECT_EQ(text->find("hostsim"), std::string::npos) << *text;
    if (saved) {
      EXPECT_NE(result.find("<path id=\"a\" d=\"M0 5 L20 5\""), std::string::npos) << "joined at 0.3:\n"
                                                                                   << result;
    }
    // The value typed was used, so it was stored: the next run joins at it.
    const Ran next = run({"--quiet", "near.svg", "-o", "again.svg"});
    EXPECT_EQ(lastLine(next.out),
              summary("near.svg", "2 paths in, 1 out, 1 join made, 0 paths closed", "0.3", "again.svg"))
        << c.said;
  }
}

// A reference to an entity declared outside the drawing, which the reader does not load, is saved as the
// same reference, on a plain save and after a join; text that only reads like one stays escaped text, and
// comments and CDATA sections keep theirs as written. In an attribute value, where XML allows none, it is
// read as text and saved as text. Where the document type that declares it is not
// kept (not well-formed), the reference is saved as the text it was read as. Read again, it saves the same.
TEST_F(DrawingsAndOptions, AReferenceToAnEntityNotLoadedIsSavedAsTheSameReference)
{
  const std::string body =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">\n"
      "  <text id=\"t\" x=\"1\" y=\"10\" data-note=\"&x;|&amp;x;\">&x; &amp;x; &y; &img;</text>\n"
      "  <!-- &x; -->\n"
      "  <text x=\"1\" y=\"30\"><![CDATA[&x;]]></text>\n"
      "  <path d=\"M0 50 L10 50\" />\n"
      "  <path d=\"M10 50 L20 50\" />\n"
      "</svg>\n";
  const std::string kept = "<!DOCTYPE svg [\n<!ENTITY x SYSTEM \"x.xml\">\n<!ENTITY y \"why\">\n"
                           "<!ENTITY img SYSTEM \"a.png\" NDATA png>\n]>\n";
  const struct
  {
    std::string doctype;
    std::string text, note; // as saved
  } cases[] = {
      // An unparsed entity (NDATA) may not be named by a reference: it stays text.
      {kept, ">&x; &amp;x; why &amp;img;</text>", "data-note=\"&amp;x;|&amp;x;\""},
      {"<!DOCTYPE svg [<!ENTITY x SYSTEM \"x.xml\"><!ENTITY y \"why\"><!ELEMENT svg>]>\n",
       ">&amp;x; &amp;x; why &amp;img;</text>", "data-note=\"&amp;x;|&amp;x;\""},
  };
  for (const auto& c : cases) {
    write("d.svg", "<?xml version=\"1.0\"?>\n" + c.doctype + body);
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--open", "d.svg", "--save", "plain.svg"},
          {"d.svg", "-o", "joined.svg"},
          {"--open", "plain.svg", "--save", "again.svg"}}) {
      std::vector<std::string> quiet = args;
      quiet.push_back("--quiet");
      const Ran r = run(quiet);
      ASSERT_EQ(r.code, 0) << r.err;
      const std::string saved = prefsTest::readBytes(folder.file(args.back()));
      for (const std::string& part :
           {c.text, c.note, std::string("<!-- &x; -->"), std::string("<![CDATA[&x;]]>")})
        EXPECT_NE(saved.find(part), std::string::npos) << part << " in " << args.back() << ":\n" << saved;
      EXPECT_EQ(saved.find("&#"), std::string::npos) << saved;
      EXPECT_EQ(saved.find("\xEF\xBF\xBD"), std::string::npos) << saved;
      EXPECT_EQ(saved.find("DOCTYPE") != std::string::npos, c.doctype == kept) << saved;
    }
    EXPECT_EQ(prefsTest::readBytes(folder.file("again.svg")), prefsTest::readBytes(folder.file("plain.svg")));
    EXPECT_NE(prefsTest::readBytes(folder.file("joined.svg")).find("d=\"M0 50 L20 50\""), std::string::npos);
  }
}

// The joined path stays where the path it grew from stood: with Junctate the lowest piece, with Assimilate
// the selected one; what lay between the pieces is then over, or under, the whole.
TEST_F(DrawingsAndOptions, AJoinedPathStandsInTheStackingOrderWhereItGrewFrom)
{
  write("stack.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 30'>"
                     "<path id='low' d='M5 5 L25 5 L25 25' fill='red'/>"
                     "<rect id='band' y='12' width='30' height='6' fill='gray'/>"
                     "<path id='high' d='M25 25 L5 25 L5 5' fill='red'/></svg>");
  const struct
  {
    std::vector<std::string> args;
    std::string first, second;
  } cases[] = {
      {{"stack.svg", "-o", "j.svg"}, "<path id=\"low\"", "<rect id=\"band\""},
      {{"stack.svg", "--select", "high", "--menu", "Assimilate", "-o", "j.svg"},
       "<rect id=\"band\"",
       "<path id=\"high\""},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string saved = prefsTest::readBytes(folder.file("j.svg"));
    EXPECT_EQ(saved.find(c.first) < saved.find(c.second) && saved.find(c.second) != std::string::npos, true)
        << saved;
    EXPECT_NE(saved.find(" Z\""), std::string::npos) << "one closed path of both pieces:\n" << saved;
    EXPECT_EQ(saved.find("<path"), saved.rfind("<path")) << saved;
  }
}

TEST_F(DrawingsAndOptions, ALayerAnEditorLockedIsLeftAloneAndKeepsItsMark)
{
  write(
      "inked.svg",
      "<svg xmlns='http://www.w3.org/2000/svg' "
      "xmlns:sodipodi='http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd' viewBox='0 0 100 100'>"
      "<g id='inks' sodipodi:insensitive='true'>"
      "<path id='i1' d='M10 10 L50 10' stroke='black' fill='none'/>"
      "<path id='i2' d='M50 10 L90 10' stroke='black' fill='none'/></g>"
      "<g id='pencils'><path id='p1' d='M10 50 L50 50' stroke='black' fill='none'/>"
      "<path id='p2' d='M50 50 L90 50' stroke='black' fill='none'/>"
      "<g id='held' sodipodi:insensitive='true'><path id='h1' d='M10 80 L50 80' stroke='black' fill='none'/>"
      "<path id='h2' d='M50 80 L90 80' stroke='black' fill='none'/></g></g></svg>");
  const std::string saved = joined("inked.svg", "6 paths in, 5 out, 1 join made, 0 paths closed");
  for (const char* kept :
       {"<g id=\"inks\" sodipodi:insensitive=\"true\"", "<g id=\"held\" sodipodi:insensitive=\"true\"",
        "<path id=\"i2\"", "<path id=\"h2\"", "<path id=\"p1\" d=\"M10 50 L90 50\""})
    EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
  EXPECT_EQ(saved.find("id=\"p2\""), std::string::npos) << saved;
}

TEST_F(DrawingsAndOptions, AFileNameIsPrintedOnOneLineWhateverItHolds)
{
  copyExample("rails.svg");
  std::filesystem::rename(folder.file("rails.svg"), folder.file("two\nlines.svg"));
  const Ran r = run({"--quiet", "two\nlines.svg", "gone\tname\x1b.svg"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(lines(r.out), (std::vector<std::string>{
                              summary("two\\nlines.svg", "5 paths in, 2 out, 3 joins made, 0 paths closed",
                                      "0.05", "two\\nlines-joined.svg"),
                              "hostsim: gone\\tname\\x1b.svg: skipped, it could not be opened"}));
  EXPECT_EQ(r.err, "hostsim: cannot open gone\\tname\\x1b.svg: No such file or directory\n");
  EXPECT_TRUE(exists("two\nlines-joined.svg")) << "the file itself has the name it was given";

  // What the reader has to say of the drawing names it so too.
  write("kept\naside.svg",
        "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 10'>"
        "<path d='M0 9 L5 9'/><g transform='translate(1e20)'><path d='M0 5 L10 5'/></g></svg>");
  const Ran noted = run({"--quiet", "kept\naside.svg"});
  EXPECT_EQ(noted.code, 0) << noted.err;
  const std::vector<std::string> said = lines(noted.err);
  ASSERT_EQ(said.size(), 1u) << noted.err;
  EXPECT_EQ(said[0].rfind("hostsim: kept\\naside.svg: 1 element is kept as written", 0), 0u) << said[0];
}

// A name typed for a menu item, a panel, a field, a button, a window or an art is printed escaped as a file
// name is, when the run says it finds none.
TEST_F(DrawingsAndOptions, ATypedNameThatNamesNothingIsPrintedOnOneLine)
{
  write("near.svg", kNear);
  const struct
  {
    std::vector<std::string> args;
    std::string said;
  } cases[] = {
      {{"--menu", "Jun\x1b[2Jctate"}, "no menu item \"Jun\\x1b[2Jctate\""},
      {{"--select", "p\x1b"
                    "1"},
       "no art with id \"p\\x1b1\""},
      {{"--panel", "Jun\rctate"}, "no panel \"Jun\\rctate\""},
      {{"--panel", "Junctate", "--click", "O\x07K"}, "no button \"O\\x07K\""},
      {{"--window-menu", "Junctate", "--snapshot", "Jun\tctate", "p.png"}, "no window \"Jun\\tctate\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"near.svg", "-o", "out.svg"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Ran r = run(args);
    EXPECT_NE(r.code, 0) << c.said;
    EXPECT_NE(lastLine(r.err).find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(std::count_if(r.err.begin(), r.err.end(),
                            [](char ch) { return ch != '\n' && static_cast<unsigned char>(ch) < 0x20; }),
              0)
        << r.err;
  }
}

} // namespace cliDrawingsTest
