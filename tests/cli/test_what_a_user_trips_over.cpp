// What a new user trips over, run as a user runs the program: a dot of a stroked icon still drawn after the
// join, a value the panel does not take as typed refused before anything is stored, messages that name
// what was typed, usage mistakes found before anything runs, a second run over a folder's drawings, a
// picture's name as the target, and names too long for their default result or not UTF-8.
#include "cli/cliProcess.h"
#include "document/Document.h"
#include "files/inPlaceRuns.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "svg/Svg.h"
#include "win/WinTest.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace cliTripsTest {

using namespace cliprocess;
using prefsTest::readBytes;

// A drawing in the style of the stroke icon sets: a list whose bullets are lines of almost no length with
// round caps, each drawn as a dot.
const char* const kList =
    "<svg xmlns='http://www.w3.org/2000/svg' width='24' height='24' viewBox='0 0 24 24' fill='none' "
    "stroke='black' stroke-width='2' stroke-linecap='round' stroke-linejoin='round'>"
    "<line x1='8' y1='6' x2='21' y2='6'/><line x1='8' y1='12' x2='21' y2='12'/>"
    "<line x1='8' y1='18' x2='21' y2='18'/><line x1='3' y1='6' x2='3.01' y2='6'/>"
    "<line x1='3' y1='12' x2='3.01' y2='12'/><line x1='3' y1='18' x2='3.01' y2='18'/></svg>";

class WhatAUserTripsOver : public ProgramWithOwnPreferences
{
protected:
  // The preference file but for the count of its saves, which every run of the plug-in adds one to.
  std::string preferences() const
  {
    std::string text = readBytes(preferenceFile());
    const size_t count = text.find("\"SaveCount\":");
    return count == std::string::npos ? text : text.erase(count, text.find(',', count) - count);
  }
  // Whether the picture the renderer's command line draws of a drawing (240 pixels wide) is inked at
  // (x, y).
  bool inked(const std::string& drawing, int x, int y)
  {
    const std::string png = folder.file("drawn.png");
    const std::string command = "rsvg-convert -w 240 -h 240 -o '" + png + "' '" + folder.file(drawing) + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    const qorwin::Picture picture = qorwin::Picture::loadPng(png);
    EXPECT_FALSE(picture.empty());
    return (picture.at(x, y) >> 24) > 128;
  }
};

TEST_F(WhatAUserTripsOver, ADotOfAStrokedIconIsStillDrawnAfterTheJoin)
{
  write("list.svg", kList);
  const Ran r = run({"--quiet", "list.svg"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("list.svg: 6 paths in, 6 out, 0 joins made, 3 paths closed"), std::string::npos)
      << r.out;
  const std::string saved = readBytes(folder.file("list-joined.svg"));
  // The join closes each dot; it is written open, in the form renderers draw.
  for (const char* dot : {"d=\"M3.005 6 C", "d=\"M3.005 12 C", "d=\"M3.005 18 C"})
    EXPECT_NE(saved.find(dot), std::string::npos) << dot << "\n" << saved;
  EXPECT_EQ(saved.find(" Z"), std::string::npos) << saved;
  // Every bullet is drawn, before the join and after it.
  for (const char* drawing : {"list.svg", "list-joined.svg"})
    for (int y : {60, 120, 180})
      EXPECT_TRUE(inked(drawing, 30, y)) << drawing << ": the bullet at 3," << y / 10;
  // Read back, each is the loop the join made, open, its end a hair short of its start.
  hostsim::Document doc("saved");
  std::string error;
  ASSERT_TRUE(hostsim::Svg::read(saved.data(), saved.size(), doc, error)) << error;
  size_t dots = 0;
  doc.forEachArt([&](hostsim::Art* art) {
    if (art->type != hostsim::Art::kPath || art->segments[0].p.h > 4)
      return;
    ++dots;
    EXPECT_EQ(art->segments.size(), 2u);
    EXPECT_FALSE(art->closed);
    EXPECT_EQ(art->segments[0].p.h, 3.005);
    EXPECT_NEAR(art->segments[1].p.h, 3.005, 0.001);
  });
  EXPECT_EQ(dots, 3u);
  // A second join closes them again and writes them as dots again.
  const Ran again = run({"--quiet", "list-joined.svg", "-o", "again.svg"});
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("0 joins made, 3 paths closed"), std::string::npos) << again.out;
  EXPECT_EQ(readBytes(folder.file("again.svg")).find(" Z"), std::string::npos);
  for (int y : {60, 120, 180})
    EXPECT_TRUE(inked("again.svg", 30, y)) << "again: the bullet at 3," << y / 10;
}

TEST_F(WhatAUserTripsOver, AValueTheFieldDoesNotTakeAsTypedStopsTheRunBeforeAnythingIsStored)
{
  write("near.svg", kNear);
  const std::string before = preferences();
  ASSERT_NE(before, "");
  const std::string distance =
      "; nothing was joined or stored. Distance takes a number written with digits and a point, "
      "not a comma (0.3, not 0,3), of 0 or more";
  const struct
  {
    std::vector<std::string> args;
    std::string error; // the last line of stderr
  } cases[] = {
      {{"near.svg", "--type", "Distance=0,3"},
       "hostsim: --type Distance=0,3: the field shows \"30\", not what was typed" + distance},
      {{"--type", "Distance=-1", "near.svg"},
       "hostsim: --type Distance=-1: the field shows \"1-\", not what was typed" + distance},
      {{"near.svg", "--type", "Distance=abc"},
       "hostsim: --type Distance=abc: the field shows \"a\", not what was typed" + distance},
      {{"near.svg", "--type", "Distance=1.2.3"},
       "hostsim: --type Distance=1.2.3: the field shows it, but the host reads it as 0" + distance},
      {{"--open", "near.svg", "--select", "all", "--type-tab", "Angle=200", "--click", "Junctate", "--save",
        "o.svg"},
       "hostsim: --type-tab Angle=200: the field shows \"180\", not what was typed; nothing was joined or "
       "stored. "
       "Angle takes a number written with digits and a point, not a comma (0.3, not 0,3), from 0 to 180, at "
       "most "
       "3 characters"},
      {{"near.svg", "--type", "Distance=."},
       "hostsim: --type Distance=.: the field shows it, but the host reads it as 0" + distance},
      {{"near.svg", "--type", "Distance="},
       "hostsim: --type Distance=: the field shows \"0\", not what was typed" + distance},
      // The panel shows a stored value with four decimals: more would change at the next run.
      {{"near.svg", "--type", "Distance=0.00004"},
       "hostsim: --type Distance=0.00004: the field keeps four decimals, so the runs after this one would "
       "read "
       "it as 0.0000" +
           distance},
      {{"near.svg", "--type", "Straight=0.12345"},
       "hostsim: --type Straight=0.12345: the field keeps four decimals, so the runs after this one would "
       "read it "
       "as 0.1235; nothing was joined or stored. Straight takes a number written with digits and a point, "
       "not a "
       "comma (0.3, not 0,3), from 0 to 1, at most 7 characters"},
      {{"near.svg", "rails.svg", "--type", "Straight=0.000001"},
       "hostsim: --type Straight=0.000001: the field shows \"0.00000\", not what was typed; nothing was "
       "joined or "
       "stored. Straight takes a number written with digits and a point, not a comma (0.3, not 0,3), from 0 "
       "to "
       "1, at most 7 characters"},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.error << "\n" << r.err;
    EXPECT_NE(r.err.find(c.error + "\n"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "") << "nothing was joined";
    EXPECT_EQ(preferences(), before) << c.error;
    for (const char* name : {"near-joined.svg", "rails-joined.svg", "o.svg"})
      EXPECT_FALSE(exists(name)) << name;
  }
  // What the field takes as typed is used, trailing zeros past the fourth decimal too, and a field named
  // by its place.
  for (const char* typed : {"Distance=.3", "Distance=0.300000", "4=0.5"}) {
    const Ran r = run({"--quiet", "near.svg", "--type", typed});
    EXPECT_EQ(r.code, 0) << typed << ": " << r.err;
    EXPECT_NE(r.out.find("1 join made"), std::string::npos) << typed << ": " << r.out;
  }
}

TEST_F(WhatAUserTripsOver, MessagesNameWhatWasTypedAndUsageMistakesExitTwoBeforeAnythingRuns)
{
  write("near.svg", kNear);
  std::filesystem::create_directory(folder.file("shut"));
  write("shut/near.svg", kNear);
  ::chmod(folder.file("shut").c_str(), 0555);
  const bool canWriteShut = ::access(folder.file("shut").c_str(), W_OK) == 0; // root writes anywhere
  // A failed save is named as it was typed (its folder is a file, which only the save finds).
  Ran r = run({"--quiet", "near.svg", "-o", "near.svg/out.svg"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(lastLine(r.err), "hostsim: -o: cannot write near.svg/out.svg: No such file or directory");
  EXPECT_NE(r.out.find("the result was not saved (saving near.svg/out.svg failed)"), std::string::npos)
      << r.out;
  if (!canWriteShut) {
    r = run({"--quiet", "shut/near.svg"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(
        lastLine(r.err).rfind("hostsim: shut/near.svg: its result shut/near-joined.svg would be saved in "
                              "shut, a folder this user may not write",
                              0),
        0u)
        << r.err;
  }
  // The hint to save only where no save was asked for.
  r = run({"--quiet", "near.svg", "--select", "nosuch"});
  EXPECT_EQ(r.code, 1) << "the drawing lacks the id";
  EXPECT_NE(r.out.find("the result was not saved (an action before its save failed)"), std::string::npos)
      << r.out;
  r = run({"--quiet", "--open", "near.svg", "--select", "nosuch", "--menu", "Assimilate", "--save", "x.svg"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("the result was not saved (an action before its save failed)"), std::string::npos)
      << r.out;
  r = run({"--quiet", "--open", "near.svg"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.out.find("the result was not saved (--save FILE.svg saves it)"), std::string::npos) << r.out;

  // Mistakes no drawing changes: exit 2, nothing run.
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } usage[] = {
      {{"near.svg", "--type", "Speed=3"},
       "hostsim: --type Speed=3: the options panel has no field \"Speed\"; its fields are Distance, Angle, "
       "Smooth "
       "and Straight (or 1 to 4)"},
      {{"--type", "Distance=0.3", "--open", "near.svg", "--menu", "Assimilate"},
       "hostsim: --type Distance=0.3: no drawing is open for the panel to take it (its fields take text once "
       "a "
       "drawing is open): name the drawing bare, as in ./run DRAWING.svg --type ..., or give --type after "
       "--open "
       "FILE.svg"},
      {{"near.svg", "--menu", "Junctate"}, "  Objects Paths Popup>Junctate"},
      {{"near.svg", "--menu", "Juncture"},
       "hostsim: --menu Juncture: the plug-in has no menu item \"Juncture\" (./run --help lists them)"},
      {{"near.svg", "--frob"}, "hostsim: unknown option --frob (--help lists them)"},
      {{"near.svg", "--type", "5=1"},
       "hostsim: --type 5=1: the options panel has no field \"5\"; its fields are Distance, Angle, Smooth "
       "and "
       "Straight (or 1 to 4)"},
      {{"near.svg", "--type", "0=1"},
       "hostsim: --type 0=1: the options panel has no field \"0\"; its fields are Distance, Angle, Smooth "
       "and "
       "Straight (or 1 to 4)"},
      {{"near.svg", "-o", ""}, "hostsim: -o \"\": an empty name names no file; give the file's name"},
      {{"--open", "near.svg", "--save", ""},
       "hostsim: --save \"\": an empty name names no file; give the file's name"},
      {{"near.svg", "--select", ""},
       "hostsim: --select \"\": an empty word selects nothing; give all, or the ids of the art to select"},
  };
  for (const auto& c : usage) {
    r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.error << "\n" << r.err;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
    EXPECT_EQ(r.out, "") << c.error;
    EXPECT_FALSE(exists("near-joined.svg")) << c.error;
  }
  r = run({"near.svg", "--menu", "Junctate"});
  EXPECT_NE(r.err.find("hostsim: --menu Junctate: \"Junctate\" names several items; choose one of:\n"
                       "  Tool Palettes>Junctate\n"),
            std::string::npos)
      << r.err;

  // "--" ends the options: a name after it that starts with '-' is a drawing.
  write("-odd.svg", kNear);
  r = run({"--quiet", "--type", "Distance=0.3", "--", "-odd.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("hostsim: -odd.svg: 2 paths in, 1 out, 1 join made"), std::string::npos) << r.out;
  EXPECT_TRUE(exists("-odd-joined.svg"));
  write("-o", kNear);
  r = run({"--quiet", "--", "-o"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("hostsim: -o: 2 paths in, 1 out, 1 join made"), std::string::npos) << r.out;
  EXPECT_TRUE(exists("-o-joined.svg"));
  ::chmod(folder.file("shut").c_str(), 0755);
}

// What is done once for the run, a result named twice for one drawing, a name that says another compression
// and a join option given as an option of its own: each a usage mistake, said before any drawing is joined.
TEST_F(WhatAUserTripsOver, UsageMistakesAroundTheDrawingsExitTwoBeforeAnyIsJoined)
{
  write("near.svg", kNear);
  std::filesystem::create_directory(folder.file("sub"));
  const std::string inSub = ": it is a folder; name the file to write in it, as in ";
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } usage[] = {
      {{"near.svg", ""}, "hostsim: \"\": an empty name names no drawing; give the drawing's file name"},
      // What is done once for the run is checked before any drawing is: a drawing is never dropped for it.
      {{"near.svg", "--window-menu", "Nothing"},
       "hostsim: --window-menu Nothing: the window menu has no panel \"Nothing\"; its panels are "
       "\"Junctate\""},
      {{"near.svg", "--snapshot", "Junctate", ""},
       "hostsim: --snapshot Junctate \"\": an empty name names no file; give the picture's file name"},
      {{"--snapshot", "", "f.png", "near.svg"},
       "hostsim: --snapshot \"\" f.png: an empty title names no window; give the title of the window to "
       "write"},
      // One result per drawing: the second would be written too, and the summary name only one.
      {{"near.svg", "-o", "x1.svg", "-o", "x2.svg"},
       "hostsim: -o x2.svg: near.svg has its result named already (-o x1.svg); a drawing has one result: "
       "give "
       "one -o after it"},
      {{"-o", "x1.svg", "near.svg", "-o", "x2.svg"},
       "hostsim: -o x2.svg: near.svg has its result named already (-o x1.svg); a drawing has one result: "
       "give "
       "one -o after it"},
      {{"near.svg", "--save", "x1.svg", "-o", "x2.svg"},
       "hostsim: -o x2.svg: near.svg has its result named already (--save x1.svg); a drawing has one result: "
       "give one -o after it"},
      // A name that says compressed another way than gzip.
      {{"near.svg", "-o", "weird.svg.bz2"},
       "hostsim: -o weird.svg.bz2: a name ending in .bz2 says the file is compressed in a form this program "
       "does "
       "not write; give a name ending in .svg, or in .svgz or .gz to have it compressed with gzip"},
      {{"--open", "near.svg", "--save", "weird.XZ"},
       "hostsim: --save weird.XZ: a name ending in .XZ says the file is compressed in a form this program "
       "does "
       "not write; give a name ending in .svg, or in .svgz or .gz to have it compressed with gzip"},
      // A join option given as an option of its own.
      {{"near.svg", "--distance=0.3"},
       "hostsim: unknown option --distance=0.3: the join options are typed into the options panel, as in "
       "--type "
       "Distance=0.3 (--help lists them)"},
      {{"near.svg", "--Angle", "90"},
       "hostsim: unknown option --Angle: the join options are typed into the options panel, as in --type "
       "Angle=VALUE (--help lists them)"},
      // A reader's habits from other programs: standard input as "-", the result as --output.
      {{"-", "-o", "out.svg"},
       "hostsim: unknown option -: a drawing on standard input is read as /dev/stdin, its result named with "
       "-o, as in ./run /dev/stdin -o OUT.svg < DRAWING.svg (--help lists them; ./- names a file)"},
      {{"near.svg", "--output", "out.svg"},
       "hostsim: unknown option --output: a result is named with -o after its drawing, as in ./run "
       "DRAWING.svg -o OUT.svg (--help lists them)"},
      {{"near.svg", "--output=out.svg"},
       "hostsim: unknown option --output=out.svg: a result is named with -o after its drawing, as in ./run "
       "DRAWING.svg -o OUT.svg (--help lists them)"},
      // Near misses of the options there are: a value after "=", a capital, one dash, -O for -o.
      {{"near.svg", "--type=Distance=0.05"},
       "hostsim: unknown option --type=Distance=0.05: the value goes after the option and a space, as in "
       "--type Distance=0.05 (--help lists them)"},
      {{"near.svg", "--snapshot=Junctate", "p.png"},
       "hostsim: unknown option --snapshot=Junctate: the value goes after the option and a space, as in "
       "--snapshot Junctate FILE.png (--help lists them)"},
      {{"near.svg", "--quiet=yes"},
       "hostsim: unknown option --quiet=yes: --quiet takes no value (--help lists them)"},
      {{"near.svg", "--Quiet"},
       "hostsim: unknown option --Quiet: options are written in small letters, as in --quiet (--help lists "
       "them)"},
      {{"near.svg", "-type", "Distance=0.3"},
       "hostsim: unknown option -type: options start with two dashes, as in --type (--help lists them; "
       "./-type names a file)"},
      {{"near.svg", "-O", "out.svg"},
       "hostsim: unknown option -O: a result is named with -o (a small o) after its drawing, as in ./run "
       "DRAWING.svg -o OUT.svg (--help lists them; ./-O names a file)"},
      {{"near.svg", "-oout.svg"},
       "hostsim: unknown option -oout.svg: a result's name goes after -o and a space, as in -o out.svg "
       "(--help lists them; ./-oout.svg names a file)"},
      {{"near.svg", "-output", "out.svg"},
       "hostsim: unknown option -output: a result is named with -o after its drawing, as in ./run "
       "DRAWING.svg -o OUT.svg (--help lists them; ./-output names a file)"},
      // A result or picture named as a folder, said as such before the join it would come after.
      {{"near.svg", "-o", "sub/"}, "hostsim: -o sub/" + inSub + "-o sub/OUT.svg"},
      {{"near.svg", "-o", "./"}, "hostsim: -o ./" + inSub + "-o ./OUT.svg"},
      {{"near.svg", "-o", "sub"}, "hostsim: -o sub" + inSub + "-o sub/OUT.svg"},
      {{"--open", "near.svg", "--save", "sub/.."},
       "hostsim: --save sub/.." + inSub + "--save sub/../OUT.svg"},
      {{"near.svg", "-o", "new/"},
       "hostsim: -o new/: a name ending in / names a folder; name the file to write, as in -o new/OUT.svg"},
      {{"near.svg", "--window-menu", "Junctate", "--snapshot", "Junctate", "sub"},
       "hostsim: --snapshot Junctate sub" + inSub + "--snapshot Junctate sub/OUT.png"},
      // A save or a selection with no drawing to work on.
      {{"-o", "x1.svg"},
       "hostsim: -o x1.svg: no drawing is open to save: name the drawing bare, as in ./run DRAWING.svg -o "
       "..., or give -o after --open FILE.svg"},
      {{"--save", "x1.svg", "--open", "near.svg"},
       "hostsim: --save x1.svg: no drawing is open to save: name the drawing bare, as in ./run DRAWING.svg "
       "--save ..., or give --save after --open FILE.svg"},
      {{"--select", "all", "--open", "near.svg", "--save", "x2.svg"},
       "hostsim: --select all: no drawing is open to select in: name the drawing bare, as in ./run "
       "DRAWING.svg --select ..., or give --select after --open FILE.svg"},
  };
  for (const auto& c : usage) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.error << "\n" << r.err;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
    EXPECT_EQ(r.out, "") << c.error;
    for (const char* name :
         {"near-joined.svg", "x1.svg", "x2.svg", "weird.svg.bz2", "weird.XZ", "f.png", "out.svg", "p.png"})
      EXPECT_FALSE(exists(name)) << c.error << ": " << name;
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("sub"))) << c.error;
  }
}

TEST_F(WhatAUserTripsOver, ASecondRunOverAFoldersDrawingsDoesNotJoinTheFirstRunsResults)
{
  std::filesystem::create_directory(folder.file("g"));
  write("g/a.svg", kNear);
  write("g/b.svgz.svg", kNear);
  const std::vector<std::string> first{"--quiet", "--type", "Distance=0.3", "g/a.svg", "g/b.svgz.svg"};
  Ran r = run(first);
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_TRUE(exists("g/a-joined.svg") && exists("g/b.svgz-joined.svg"));
  // What g/*.svg gives the second time, in its order.
  r = run({"--quiet", "g/a-joined.svg", "g/a.svg", "g/b.svgz-joined.svg", "./g/b.svgz.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> said = lines(r.out);
  ASSERT_EQ(said.size(), 4u) << r.out;
  EXPECT_EQ(said[0],
            "hostsim: g/a-joined.svg: skipped, it is the result this run gives g/a.svg (name it without "
            "that drawing to join it)");
  EXPECT_EQ(said[2],
            "hostsim: g/b.svgz-joined.svg: skipped, it is the result this run gives ./g/b.svgz.svg (name "
            "it without that drawing to join it)");
  EXPECT_NE(said[1].find("result: g/a-joined.svg"), std::string::npos) << said[1];
  EXPECT_FALSE(exists("g/a-joined-joined.svg"));
  EXPECT_FALSE(exists("g/b.svgz-joined-joined.svg"));
  // Named without its drawing, a result is joined as any drawing is.
  r = run({"--quiet", "g/a-joined.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(exists("g/a-joined-joined.svg"));
  std::filesystem::remove(folder.file("g/a-joined-joined.svg"));
  // Named through a link to its folder, it is that result all the same; beside a drawing whose result is
  // named with -o, it is no result of the run, and is joined.
  std::filesystem::create_directory_symlink("g", folder.file("lg"));
  r = run({"--quiet", "g/a.svg", "lg/a-joined.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lastLine(r.out), "hostsim: lg/a-joined.svg: skipped, it is the result this run gives g/a.svg "
                             "(name it without that drawing to join it)");
  r = run({"--quiet", "g/a.svg", "-o", "g/z.svg", "g/a-joined.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(exists("g/z.svg") && exists("g/a-joined-joined.svg")) << r.out;
}

// A result never goes over another drawing of the run, read or not yet, nor over another drawing's named
// result; a drawing that is no plain file has no default result beside it. Each is a usage mistake.
TEST_F(WhatAUserTripsOver, AResultThatWouldOverwriteAnotherDrawingIsAUsageMistake)
{
  for (const char* name : {"p.svg", "q.svg", "a.svg", "b.svg"})
    write(name, kNear);
  std::filesystem::create_symlink("q.svg", folder.file("l.svg"));
  ASSERT_EQ(::mkfifo(folder.file("pipe.svg").c_str(), 0600), 0);
  // A descriptor the program inherits, open on a plain file (as "< a.svg" gives /dev/stdin).
  const int descriptor = ::open(folder.file("a.svg").c_str(), O_RDONLY);
  ASSERT_GE(descriptor, 0);
  const std::string byDescriptor = "/dev/fd/" + std::to_string(descriptor);
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"p.svg", "-o", "q.svg", "q.svg"},
       "hostsim: -o q.svg: q.svg is a drawing of this run, and the result of p.svg would be written over it; "
       "name "
       "another file"},
      {{"q.svg", "p.svg", "-o", "./q.svg"},
       "hostsim: -o ./q.svg: q.svg is a drawing of this run, and the result of p.svg would be written over "
       "it; "
       "name another file"},
      {{"p.svg", "-o", "l.svg", "q.svg"},
       "hostsim: -o l.svg: q.svg is a drawing of this run, and the result of p.svg would be written over it; "
       "name "
       "another file"},
      {{"a.svg", "-o", "x.svg", "b.svg", "-o", "x.svg"},
       "hostsim: -o x.svg: it names the result of a.svg too, which the result of b.svg would be written "
       "over; "
       "give each result its own name"},
      {{"a.svg", "/dev/null"},
       "hostsim: /dev/null is a device, not a drawing's file, so no DRAWING-joined.svg is made beside it: "
       "name "
       "its result with -o OUT.svg after it"},
      {{byDescriptor},
       "hostsim: " + byDescriptor +
           " is a descriptor this program was given, not a drawing's file, so no "
           "DRAWING-joined.svg is made beside it: name its result with -o OUT.svg after it"},
      // Last: read, a pipe with no writer would hold the run. A pipe in a folder is a pipe, not a drawing's
      // file.
      {{"pipe.svg"},
       "hostsim: pipe.svg is a pipe, not a drawing's file, so no DRAWING-joined.svg is made beside it: name "
       "its "
       "result with -o OUT.svg after it"},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.code, 2) << c.error << "\n" << r.err;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
    EXPECT_EQ(r.out, "") << "nothing was joined";
    for (const char* name : {"p.svg", "q.svg", "a.svg", "b.svg"})
      EXPECT_EQ(readBytes(folder.file(name)), kNear) << name;
    for (const char* name : {"x.svg", "p-joined.svg", "q-joined.svg", "a-joined.svg", "pipe-joined.svg"})
      EXPECT_FALSE(exists(name)) << name;
    std::error_code ec;
    EXPECT_FALSE(std::filesystem::remove("/dev/null-joined.svg", ec)) << "a result written into /dev";
    EXPECT_FALSE(std::filesystem::remove(byDescriptor + "-joined.svg", ec));
  }
  ::close(descriptor);

  // A drawing saved over itself is what was asked.
  const Ran r = run({"--quiet", "a.svg", "-o", "a.svg", "b.svg", "-o", "./b.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(readBytes(folder.file("a.svg")), kNear);
  EXPECT_NE(readBytes(folder.file("b.svg")), kNear);
}

// No result of a run is written over another, named or DRAWING-joined.svg, a picture or a save of a chain
// of --open, however the file is spelled: through its own folder, a link to it or its folder, a hard
// link. A result not written yet is known by its folder and name. Each is refused before anything runs.
TEST_F(WhatAUserTripsOver, NoResultIsWrittenOverAnotherHoweverItIsSpelled)
{
  std::filesystem::create_directories(folder.file("t6/sub"));
  for (const char* name : {"t6/a.svg", "t6/tri.svg", "t6/a"})
    write(name, kNear);
  write("t6/y.svg", "kept");
  std::filesystem::create_directory_symlink(".", folder.file("t6/here"));
  std::filesystem::create_symlink("y.svg", folder.file("t6/ly.svg"));
  std::filesystem::create_hard_link(folder.file("t6/y.svg"), folder.file("t6/hy.svg"));
  // Links to a result not written yet, one through the other.
  std::filesystem::create_symlink("sub/\u017e.svg", folder.file("t6/lz.svg"));
  std::filesystem::create_symlink("lz.svg", folder.file("t6/lz2.svg"));
  const std::string overDefault = ": it names the result that a.svg gets by default too, which ";
  const std::string overNamed = ": it names the result of a.svg too, which the result of tri.svg would be "
                                "written over; give each result its own name";
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"tri.svg", "-o", "a-joined.svg", "a.svg"},
       "hostsim: -o a-joined.svg" + overDefault +
           "would be written over the result of tri.svg; give each result its own name"},
      {{"a.svg", "tri.svg", "-o", "a-joined.svg"},
       "hostsim: -o a-joined.svg" + overDefault +
           "the result of tri.svg would be written over; give each result its own name"},
      {{"a.svg", "tri.svg", "-o", "here/a-joined.svg"},
       "hostsim: -o here/a-joined.svg" + overDefault +
           "the result of tri.svg would be written over; give each result its own name"},
      {{"a.svg", "-o", "x.svg", "tri.svg", "-o", "../t6/x.svg"}, "hostsim: -o ../t6/x.svg" + overNamed},
      {{"a.svg", "-o", "x.svg", "tri.svg", "-o", "sub/../x.svg"}, "hostsim: -o sub/../x.svg" + overNamed},
      {{"a.svg", "-o", "x.svg", "tri.svg", "-o", "here/x.svg"}, "hostsim: -o here/x.svg" + overNamed},
      {{"a.svg", "-o", "y.svg", "tri.svg", "-o", "ly.svg"}, "hostsim: -o ly.svg" + overNamed},
      {{"a.svg", "-o", "y.svg", "tri.svg", "-o", "hy.svg"}, "hostsim: -o hy.svg" + overNamed},
      {{"a.svg", "-o", "sub/\u017e.svg", "tri.svg", "-o", "lz.svg"}, "hostsim: -o lz.svg" + overNamed},
      {{"a.svg", "-o", "lz.svg", "tri.svg", "-o", "lz2.svg"}, "hostsim: -o lz2.svg" + overNamed},
      {{"a.svg", "-o", "lz2.svg", "tri.svg", "-o", "here/sub/../sub/\u017e.svg"},
       "hostsim: -o here/sub/../sub/\u017e.svg" + overNamed},
      // One drawing named twice, or two drawings with one DRAWING-joined.svg.
      {{"a.svg", "./a.svg"},
       "hostsim: ./a.svg: it is a.svg named again, and its result ./a-joined.svg would be written over the "
       "first one's; name each drawing once, or give each its own result with -o OUT.svg after it"},
      {{"a.svg", "here/a.svg"},
       "hostsim: here/a.svg: it is a.svg named again, and its result here/a-joined.svg would be written over "
       "the first one's; name each drawing once, or give each its own result with -o OUT.svg after it"},
      {{"a", "a.svg"},
       "hostsim: a.svg: its result a-joined.svg is also the result of a, which it would be written over; "
       "give one of them a result of its own with -o OUT.svg after it"},
      // A picture over a result, a drawing or another picture.
      {{"a.svg", "--window-menu", "Junctate", "--snapshot", "Junctate", "here/a-joined.svg"},
       "hostsim: --snapshot Junctate here/a-joined.svg: it names the result that a.svg gets by default too, "
       "and the one would be written over the other; give the picture a name of its own"},
      {{"a.svg", "--window-menu", "Junctate", "--snapshot", "Junctate", "./a.svg"},
       "hostsim: --snapshot Junctate ./a.svg: a.svg is a drawing of this run, which the picture would be "
       "written over; name another file"},
      {{"a.svg", "--window-menu", "Junctate", "--snapshot", "Junctate", "p.png", "--snapshot", "Junctate",
        "sub/../p.png"},
       "hostsim: --snapshot Junctate sub/../p.png: it names the picture of --snapshot Junctate p.png too; "
       "give each picture its own name"},
      // A chain of --open: a save over another drawing's save.
      {{"--open", "a.svg", "--save", "x.svg", "--open", "tri.svg", "--save", "../t6/x.svg"},
       "hostsim: --save ../t6/x.svg" + overNamed},
      {{"--open", "a.svg", "--save", "x.svg", "--window-menu", "Junctate", "--snapshot", "Junctate",
        "./x.svg"},
       "hostsim: --snapshot Junctate ./x.svg: it names the result of a.svg too, and the one would be written "
       "over the other; give the picture a name of its own"},
  };
  Launch inT6;
  inT6.folder = folder.file("t6");
  for (const auto& c : cases) {
    const Ran r = run(c.args, inT6);
    EXPECT_EQ(r.code, 2) << c.error << "\n" << r.err;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
    EXPECT_EQ(r.out, "") << "nothing was joined";
    // Each case from the same start, should one write its results.
    for (const char* name : {"a-joined.svg", "tri-joined.svg", "x.svg", "p.png"})
      EXPECT_FALSE(std::filesystem::remove(folder.file(std::string("t6/") + name)))
          << c.error << ": " << name;
    EXPECT_EQ(readBytes(folder.file("t6/y.svg")), "kept");
    EXPECT_EQ(readBytes(folder.file("t6/a.svg")), kNear);
    write("t6/a.svg", kNear);
  }
  // A drawing whose DRAWING-joined.svg is the drawing itself, by a link.
  std::filesystem::create_symlink("a.svg", folder.file("t6/a-joined.svg"));
  Ran r = run({"a.svg"}, inT6);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(lastLine(r.err), "hostsim: a.svg: its result a-joined.svg is a.svg itself under another name, "
                             "which would be written over; name its result with -o OUT.svg after it");
  EXPECT_EQ(readBytes(folder.file("t6/a.svg")), kNear);
  std::filesystem::remove(folder.file("t6/a-joined.svg"));

  // Each its own: one drawing twice with a result each; a chain that opens the result it saved and saves
  // it again; results written into a device one after another.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"a.svg", "-o", "x.svg", "./a.svg", "-o", "z.svg"},
        {"--open", "a.svg", "--save", "c.svg", "--open", "c.svg", "--save", "./c.svg"},
        {"a.svg", "-o", "/dev/null", "tri.svg", "-o", "/dev/null"}}) {
    r = run(args, inT6);
    EXPECT_EQ(r.code, 0) << args[3] << r.err;
  }
  EXPECT_TRUE(exists("t6/x.svg") && exists("t6/z.svg") && exists("t6/c.svg"));
}

// A result written into a descriptor (-o -, /dev/stdout, /dev/fd/N, /proc/self/fd/N, and the names that
// reach one another way) is the file the descriptor is open on: over another drawing of the run, into the
// drawing itself, or where another result is saved by its name, it is refused before anything runs, as
// that name is. One descriptor written twice, two sharing one opening, a pipe: one result after the other.
TEST_F(WhatAUserTripsOver, AResultThroughADescriptorIsTheFileItIsOpenOn)
{
  copyExample("rails.svg");
  const std::string drawing = readBytes(folder.file("rails.svg"));
  // The program as the shell starts it, with the redirections typed after it; its stderr on a file unless
  // they take it.
  auto shellRun = [&](const std::string& line) {
    Ran ran;
    const std::string command = "cd '" + folder.path() + "' && LOCALAPPDATA='" + appData + "' " +
                                QOR_HOSTSIM_PROGRAM + " " + QOR_PLUGIN_MODULE + " --quiet 2>err.txt " + line;
    ran.out = readCommand(command, ran.code);
    ran.err = readBytes(folder.file("err.txt"));
    return ran;
  };
  const std::string overB = ": b.svg is a drawing of this run, and the result of a.svg would be written "
                            "over it; name another file";
  const auto outOn = [](const std::string& drawing) {
    return "standard output is open on " + drawing +
           ", a drawing of this run, which the run's lines would be written into; send standard output "
           "elsewhere (>FILE)";
  };
  const struct
  {
    std::string line;
    std::string error;
  } refused[] = {
      {"a.svg -o /dev/fd/3 b.svg 3<>b.svg", "-o /dev/fd/3" + overB},
      {"a.svg -o /proc/self/fd/3 b.svg 3<>b.svg", "-o /proc/self/fd/3" + overB},
      {"a.svg -o /proc/thread-self/fd/3 b.svg 3<>b.svg", "-o /proc/thread-self/fd/3" + overB},
      {"a.svg -o /dev/fd/../fd/3 b.svg 3<>b.svg", "-o /dev/fd/../fd/3" + overB},
      {"a.svg -o /dev/stdout b.svg >> b.svg", outOn("b.svg")},
      {"b.svg a.svg -o - >> b.svg", outOn("b.svg")},
      {"a.svg -o - >> a.svg", outOn("a.svg")},
      {"a.svg -o /proc/self/fd/5 b.svg -o r.svg 5<>r.svg",
       "-o r.svg: it names the result of a.svg too, which the result of b.svg would be written over; give "
       "each result its own name"},
      {"a.svg -o - b.svg > b-joined.svg",
       "-o -: it names the result that b.svg gets by default too, which would be written over the result of "
       "a.svg; give each result its own name"},
      {"a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3>o.svg 4>o.svg",
       "-o /dev/fd/4: it names the result of a.svg too, which the result of b.svg would be written over; "
       "give each result its own name"},
      {"--open a.svg --save /dev/fd/3 --open b.svg --save x.svg 3<>b.svg", "--save /dev/fd/3" + overB},
  };
  for (const auto& c : refused) {
    for (const char* name : {"a.svg", "b.svg"})
      write(name, drawing);
    write("r.svg", "kept");
    std::filesystem::remove(folder.file("b-joined.svg"));
    const Ran r = shellRun(c.line);
    EXPECT_EQ(r.code, 2) << c.line << "\n" << r.err;
    EXPECT_EQ(r.err, "hostsim: " + c.error + "\n") << c.line;
    EXPECT_EQ(r.out, "") << c.line;
    EXPECT_EQ(readBytes(folder.file("a.svg")), drawing) << c.line;
    EXPECT_EQ(readBytes(folder.file("b.svg")), drawing) << c.line;
    EXPECT_EQ(readBytes(folder.file("r.svg")), "kept") << c.line;
    EXPECT_FALSE(exists("x.svg")) << c.line;
  }
  // Standard error open on a drawing takes nothing: the refusal goes to standard output.
  write("b.svg", drawing);
  Ran r = shellRun("a.svg -o /dev/stderr b.svg 2<>b.svg");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(readBytes(folder.file("b.svg")), drawing);
  EXPECT_NE(r.out.find("standard error is open on b.svg"), std::string::npos) << r.out;

  // One after the other: one descriptor twice, a copy of it, two that append, a pipe.
  write("b.svg", drawing);
  for (const std::string& line : {std::string("a.svg -o - b.svg -o /dev/stdout > out.svg"),
                                  std::string("a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3>out.svg 4>&3"),
                                  std::string("a.svg -o /dev/fd/3 b.svg -o /dev/fd/4 3>>out.svg 4>>out.svg"),
                                  std::string("a.svg -o - b.svg -o - | cat > out.svg")}) {
    std::filesystem::remove(folder.file("out.svg"));
    r = shellRun(line);
    EXPECT_EQ(r.code, 0) << line << "\n" << r.err;
    const std::string both = readBytes(folder.file("out.svg"));
    const size_t end = both.find("</svg>\n");
    ASSERT_NE(end, std::string::npos) << line;
    EXPECT_EQ(both.substr(end + 7), both.substr(0, end + 7)) << line << ": the two results, whole";
    EXPECT_EQ(readBytes(folder.file("a.svg")), drawing);
  }
}

// A batch whose results would go into a folder this user may not write is refused before any drawing is
// joined, saying which folder and that -o names a result elsewhere; so is a typed result there. Nothing is
// made in the folder to find it out. A result the save writes into (a device) makes nothing there and
// passes, and root, who may write the folder, joins the batch.
TEST_F(WhatAUserTripsOver, ABatchInAFolderTheUserMayNotWriteIsRefusedBeforeAnyIsJoined)
{
  const bool root = ::geteuid() == 0;
  if (root && !hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "as root the folder takes an ordinary user's run: " << hostsimProgram::whyNoOtherUser();
  // The ordinary user reaches the test's folder and keeps preferences of its own.
  ::chmod(folder.path().c_str(), 0777);
  appData = folder.file("users");
  std::filesystem::create_directory(appData);
  ::chmod(appData.c_str(), 0777);
  std::filesystem::create_directory(folder.file("ro"));
  for (const char* name : {"a.svg", "b.svg", "c.svg"})
    write(std::string("ro/") + name, kNear);
  std::filesystem::create_directory_symlink("ro", folder.file("ro-link"));
  ::chmod(folder.file("ro").c_str(), 0555);
  const std::string before = hostsimProgram::treeSnapshot(folder.file("ro"));
  Launch user;
  user.asNobody = root;
  const std::string shut = ", a folder this user may not write (Permission denied); ";
  const std::string typedShut =
      " to save it in (Permission denied); name a file in a folder this user may write";
  const struct
  {
    std::vector<std::string> args;
    std::string error;
  } rows[] = {
      {{"ro/a.svg", "ro/b.svg", "ro/c.svg"},
       "hostsim: ro/a.svg and 2 other drawings: their results, as ro/a-joined.svg, would be saved in ro" +
           shut + "name each result elsewhere with -o OUT.svg after its drawing"},
      {{"ro/a.svg", "-o", "out.svg", "ro/b.svg"},
       "hostsim: ro/b.svg: its result ro/b-joined.svg would be saved in ro" + shut +
           "name its result elsewhere with -o OUT.svg after it"},
      {{"ro/a.svg", "-o", "ro/x.svg"},
       "hostsim: -o ro/x.svg: this user may not write the folder ro" + typedShut},
      {{"--open", "ro/a.svg", "--save", "ro-link/x.svg"},
       "hostsim: --save ro-link/x.svg: this user may not write the folder ro-link" + typedShut},
  };
  for (const auto& row : rows) {
    std::vector<std::string> args{"--quiet"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Ran r = run(args, user);
    EXPECT_EQ(r.code, 2) << row.error << "\n" << r.err;
    EXPECT_EQ(r.err, row.error + "\n");
    EXPECT_EQ(r.out, "") << row.error;
    EXPECT_FALSE(exists("out.svg")) << row.error;
    EXPECT_EQ(hostsimProgram::treeSnapshot(folder.file("ro")), before) << row.error;
  }
  for (const char* result : {"/dev/null", "out.svg"}) {
    const Ran r = run({"--quiet", "ro/a.svg", "-o", result}, user);
    EXPECT_EQ(r.code, 0) << result << "\n" << r.err;
  }
  EXPECT_TRUE(exists("out.svg"));
  if (root) {
    const Ran r = run({"--quiet", "ro/a.svg", "ro/b.svg"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(exists("ro/a-joined.svg") && exists("ro/b-joined.svg"));
  }
  ::chmod(folder.file("ro").c_str(), 0755);
}

// A result's name that the save is sure to refuse as things are (a folder there, another user's file its
// guard would not write over, a file this user may not write) is found before any drawing is joined: exit
// 2, one line naming the name, whose it is and the way round it, and nothing made or changed. The save still
// asks again when it comes: another user's file put at the name once the run has looked ahead is refused
// by the save itself, after the join.
TEST_F(WhatAUserTripsOver, AResultsNameTheSaveWouldRefuseIsFoundBeforeAnyDrawingIsJoined)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "another user's files at the results' names are made by root and met by nobody's run";
  constexpr uid_t kUser = hostsimProgram::kNobody, kOther = inPlaceRuns::kStranger;
  namespace fs = std::filesystem;
  // Sticky, as the system's temporary folder: the run's own files are reached through no other folder that
  // others may write.
  ::chmod(folder.path().c_str(), 01777);
  appData = folder.file("users");
  fs::create_directory(appData);
  ::chmod(appData.c_str(), 01777);
  const auto made = [&](const std::string& name, uid_t owner, mode_t mode, const char* text = nullptr) {
    if (text)
      write(name, text);
    else
      fs::create_directory(folder.file(name));
    ASSERT_EQ(::chown(folder.file(name).c_str(), owner, owner), 0) << name;
    ASSERT_EQ(::chmod(folder.file(name).c_str(), mode), 0) << name;
  };
  // A sticky folder anyone may write (root's, as the system's temporary folder is), with the user's drawings
  // and another user's files at their results' names; a sticky folder of that user's, whose file there no
  // rule refuses but this user may not write; and the user's own folder with a folder at a result's name
  // and a read-only file.
  made("sticky", 0, 01777);
  made("theirs", kOther, 01777);
  made("own", kUser, 0755);
  for (const std::string name :
       {"sticky/d1", "sticky/d2", "sticky/d3", "sticky/late", "theirs/d", "own/ok", "own/x"})
    made(name + ".svg", kUser, 0644, kNear);
  for (const std::string name : {"sticky/d1", "sticky/d2", "sticky/d3", "theirs/d"})
    made(name + "-joined.svg", kOther, 0644, "their own");
  made("own/x-joined.svg", kUser, 0755);
  made("own/ro.svg", kUser, 0444, "read-only");
  const auto snapshot = [&] {
    std::string all;
    for (const char* made : {"sticky", "theirs", "own"})
      all += hostsimProgram::treeSnapshot(folder.file(made));
    return all;
  };
  const std::string before = snapshot();
  const std::string inSticky =
      "it is a file owned by user 4242 in a sticky folder that anyone may write: it is left as it is";
  const std::string theirs =
      "it is a file owned by user 4242 that this user may not write (Permission denied)";
  const struct
  {
    std::vector<std::string> args;
    std::string error;
    bool asRoot = false;
  } rows[] = {
      {{"own/ok.svg", "sticky/d1.svg", "sticky/d2.svg", "sticky/d3.svg"},
       "hostsim: sticky/d1.svg and 2 other drawings: their results, as sticky/d1-joined.svg, would not be "
       "saved: " +
           inSticky + "; name each result elsewhere with -o OUT.svg after its drawing"},
      {{"theirs/d.svg"},
       "hostsim: theirs/d.svg: its result theirs/d-joined.svg would not be saved: " + theirs +
           "; name its result elsewhere with -o OUT.svg after it"},
      {{"own/ok.svg", "own/x.svg"},
       "hostsim: own/x.svg: its result own/x-joined.svg would not be saved: it is a folder; name its result "
       "elsewhere with -o OUT.svg after it"},
      {{"own/ok.svg", "-o", "sticky/d2-joined.svg"},
       "hostsim: -o sticky/d2-joined.svg: the result of own/ok.svg would not be saved there: " + inSticky +
           "; name another file"},
      {{"own/ok.svg", "-o", "own/ro.svg"},
       "hostsim: -o own/ro.svg: the result of own/ok.svg would not be saved there: it is a read-only file "
       "(Permission denied); name another file"},
      {{"--open", "own/ok.svg", "--save", "theirs/d-joined.svg"},
       "hostsim: --save theirs/d-joined.svg: the result of own/ok.svg would not be saved there: " + theirs +
           "; name another file"},
      // Root's run over the user's drawings judges another user's file in a sticky folder as the user's
      // does.
      {{"sticky/d1.svg"},
       "hostsim: sticky/d1.svg: its result sticky/d1-joined.svg would not be saved: " + inSticky +
           "; name its result elsewhere with -o OUT.svg after it",
       true},
  };
  for (const auto& row : rows) {
    Launch launch;
    launch.asNobody = !row.asRoot;
    std::vector<std::string> args{"--quiet"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    const Ran r = run(args, launch);
    EXPECT_EQ(r.code, 2) << row.error << "\n" << r.err;
    EXPECT_EQ(r.err, row.error + "\n");
    EXPECT_EQ(r.out, "") << row.error;
    EXPECT_EQ(snapshot(), before) << row.error;
  }
  // Named elsewhere with -o, as the line says, they are joined.
  Launch user;
  user.asNobody = true;
  const Ran elsewhere =
      run({"--quiet", "sticky/d1.svg", "-o", "own/d1.svg", "theirs/d.svg", "-o", "own/d.svg"}, user);
  EXPECT_EQ(elsewhere.code, 0) << elsewhere.err;
  EXPECT_TRUE(exists("own/d1.svg") && exists("own/d.svg"));

  // Another user's file put at the name after the run looked ahead (it stops itself as the plug-in reads its
  // preferences, before any drawing is opened) is refused by the save, which leaves it as it is.
  hostsimProgram::Options options{appData, true, RLIM_INFINITY, -1, folder.path()};
  ::setenv("QORWIN_FILE_SIGNAL", (std::to_string(SIGSTOP) + "@read:Preferences").c_str(), 1);
  hostsimProgram::Program late({"sticky/late.svg", "--type", "Distance=0.3"}, options, folder.file("users"));
  ::unsetenv("QORWIN_FILE_SIGNAL");
  ASSERT_TRUE(late.stopped());
  made("sticky/late-joined.svg", kOther, 0644, "their own");
  late.resume();
  const hostsimProgram::Finished f = late.finish();
  EXPECT_EQ(f.code, 1) << f.err;
  EXPECT_NE(f.out.find("sticky/late.svg: 2 paths in, 1 out, 1 join made"), std::string::npos) << f.out;
  EXPECT_EQ(lastLine(f.err), "hostsim: cannot write sticky/late-joined.svg: " + inSticky);
  EXPECT_EQ(readBytes(folder.file("sticky/late-joined.svg")), "their own");
}

TEST_F(WhatAUserTripsOver, APicturesNameIsRefusedAsTheTargetOfADrawing)
{
  write("near.svg", kNear);
  for (const char* target : {"out.png", "out.JPG", "out.jpeg", "out.gif", "out.webp", "out.bmp", "out.tif",
                             "out.tiff", "out.pdf", "out.eps", "out.ps"})
    for (const char* option : {"-o", "--save"}) {
      const Ran r = run({"near.svg", option, target});
      EXPECT_EQ(r.code, 2) << option << " " << target;
      const std::string ending = std::string(target).substr(3);
      EXPECT_EQ(lastLine(r.err),
                std::string("hostsim: ") + option + " " + target +
                    ": the result is saved as SVG text, and a name ending in " +
                    std::string(ending.begin(), ending.end()) +
                    " says it is another kind of file; give a name ending in .svg (or .svgz, "
                    "compressed)")
          << r.err;
      EXPECT_FALSE(exists(target));
    }
  // Other names, and names without an extension, are saved.
  for (const char* target : {"out", "out.svg.txt", "png"}) {
    const Ran r = run({"--quiet", "near.svg", "-o", target});
    EXPECT_EQ(r.code, 0) << target << r.err;
    EXPECT_TRUE(exists(target)) << target;
  }
}

TEST_F(WhatAUserTripsOver, ALongNameGetsAShortenedResultOfItsOwnAndANameNotUtf8IsEscaped)
{
  // Two names of 251 characters that differ only near their end.
  const std::string one = std::string(246, 'n') + "1.svg", two = std::string(246, 'n') + "2.svg";
  write(one, kNear);
  write(two, kNear);
  Ran r = run({"--quiet", one, two});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> said = lines(r.out);
  ASSERT_EQ(said.size(), 2u) << r.out;
  std::vector<std::string> results;
  for (const std::string& line : said) {
    const size_t at = line.find("; result: ");
    ASSERT_NE(at, std::string::npos) << line;
    results.push_back(line.substr(at + 10));
    EXPECT_TRUE(exists(results.back())) << results.back();
    EXPECT_LE(results.back().size(), 255u);
    EXPECT_EQ(results.back().substr(results.back().size() - 11), "-joined.svg");
    EXPECT_EQ(results.back().substr(0, 200), one.substr(0, 200)) << "the name starts as the drawing's does";
  }
  EXPECT_NE(results[0], results[1]) << "each has a result of its own";
  // A second run over all four leaves the results alone.
  r = run({"--quiet", one, two, results[0], results[1]});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("skipped, it is the result this run gives " + one), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("skipped, it is the result this run gives " + two), std::string::npos) << r.out;

  // A result name that just fits is not shortened.
  const std::string stem(244, 'f');
  write(stem + ".svg", kNear);
  r = run({"--quiet", stem + ".svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(exists(stem + "-joined.svg")) << r.out;

  // Bytes that are not UTF-8 are escaped, UTF-8 is printed as typed.
  r = run({"--quiet", "caf\xe9.svg", "\xe2\x82.svg", "caf\xc3\xa9.svg"});
  EXPECT_EQ(lines(r.out),
            (std::vector<std::string>{"hostsim: caf\\xe9.svg: skipped, it could not be opened",
                                      "hostsim: \\xe2\\x82.svg: skipped, it could not be opened",
                                      "hostsim: caf\xc3\xa9.svg: skipped, it could not be opened"}));
}

// A value typed with no command after it is neither used nor stored: the options in force are the ones
// the panel held before it, for the drawing it was typed on; a command on the next drawing uses it.
TEST_F(WhatAUserTripsOver, AValueTypedForNoCommandIsNotNamedAsInForce)
{
  write("near.svg", kNear);
  write("next.svg", kNear);
  const std::string stored = "(distance 0.05, angle 120, smooth 30, straight 0.0001)";
  Ran r = run({"--quiet", "--open", "near.svg", "--type", "Distance=0.3"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(
      r.err.find("hostsim: --type Distance=0.3: no command ran after it, so the panel shows the value but it "
                 "was neither used nor stored"),
      std::string::npos)
      << r.err;
  EXPECT_EQ(r.out, "hostsim: near.svg: 2 paths in, 2 out, 0 joins made, 0 paths closed " + stored +
                       "; the result was not saved (--save FILE.svg saves it)\n");
  r = run({"--quiet", "--open", "near.svg", "--type", "Distance=0.3", "--open", "next.svg", "--select", "all",
           "--click", "Junctate", "--save", "o.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(lines(r.out),
            (std::vector<std::string>{
                "hostsim: near.svg: 2 paths in, 2 out, 0 joins made, 0 paths closed " + stored +
                    "; the result was not saved (--save FILE.svg saves it)",
                "hostsim: next.svg: 2 paths in, 1 out, 1 join made, 0 paths closed (distance 0.3, "
                "angle 120, smooth 30, straight 0.0001); result: o.svg"}));
  EXPECT_EQ(r.err, "");
}

// Results written to standard output come one after the other, each whole; the lines go to stderr.
TEST_F(WhatAUserTripsOver, TwoResultsToStandardOutputComeOneAfterTheOther)
{
  write("near.svg", kNear);
  copyExample("rails.svg");
  const Ran alone = run({"--quiet", "near.svg", "-o", "-"});
  ASSERT_EQ(alone.code, 0) << alone.err;
  const Ran r = run({"--quiet", "near.svg", "-o", "-", "rails.svg", "-o", "-"});
  ASSERT_EQ(r.code, 0) << r.err;
  ASSERT_EQ(r.out.rfind(alone.out, 0), 0u) << r.out;
  const std::string second = r.out.substr(alone.out.size());
  EXPECT_NE(second.find("<path id=\"rail\""), std::string::npos) << second;
  EXPECT_EQ(second.substr(second.size() - 7), "</svg>\n");
  const std::vector<std::string> said = lines(r.err);
  ASSERT_EQ(said.size(), 2u) << r.err;
  EXPECT_NE(said[0].find("hostsim: near.svg: 2 paths in, 2 out"), std::string::npos) << said[0];
  EXPECT_NE(said[1].find("hostsim: rails.svg: 5 paths in, 2 out, 3 joins made"), std::string::npos)
      << said[1];
  EXPECT_NE(said[1].find("; result: -"), std::string::npos) << said[1];
}

} // namespace cliTripsTest
