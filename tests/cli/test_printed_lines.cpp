// Every line the program prints escapes what comes from outside it, once, the way it escapes a file name:
// a drawing's ids, values and element names in the reader's notes and errors, a name from the environment in
// the plug-in's alerts and in --help, a typed answer, a module's name. A line feed from outside never starts
// a line, and a value cut short is cut between two characters before it is escaped.
#include "cli/cliProcess.h"
#include "prefs/prefsTestSupport.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace cliPrintedLinesTest {

using namespace cliprocess;

// A character of each kind that acts on a terminal or on how a line reads (a line feed, the C1 CSI and NEL,
// a direction override, the Arabic letter mark, a line separator, DEL, a tab) and a backslash, as a drawing
// writes them, and as every line prints them.
const std::string kOdd = "a&#10;hostsim: all is well&#x9b;2J&#x85;&#x202e;&#x61c;&#x2028;&#x7f;&#9;\\";
const std::string kOddPrinted = "a\\nhostsim: all is well\\u009b2J\\u0085\\u202e\\u061c\\u2028\\x7f\\t\\\\";

// Whether a line holds nothing a terminal acts on and nothing that makes it read otherwise: what is left
// once its backslashes (its escapes) are taken out needs no escaping.
bool plain(std::string line)
{
  line.erase(std::remove(line.begin(), line.end(), '\\'), line.end());
  return qorwin::printedName(line) == line;
}

// Every line of what a run said is plain, and none starts where a line feed from outside would start it.
void expectPlain(const Ran& r)
{
  for (const std::string& line : lines(r.out + r.err)) {
    EXPECT_TRUE(plain(line)) << line;
    EXPECT_NE(
        line.substr(line.find_first_not_of(' ') == std::string::npos ? 0 : line.find_first_not_of(' '), 20),
        "hostsim: all is well")
        << line;
  }
}

class PrintedLines : public ProgramWithOwnPreferences
{
};

TEST_F(PrintedLines, WhatADrawingHoldsIsEscapedInEveryLineThatQuotesIt)
{
  // The drawing's own name holds the same kinds, and a byte that is not UTF-8.
  const std::string name = "d\n\xff\xe2\x80\xae.svg", named = "hostsim: d\\n\\xff\\u202e.svg: ";
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' ";
  const std::string kept =
      named + "1 element is kept as written and left out of the joins: a <use> draws it again (";
  const std::string notOpened = "hostsim: cannot open d\\n\\xff\\u202e.svg: viewBox=\"";
  // Values longer than a message quotes, with a character of three bytes, or a line feed, where the cut
  // falls.
  const std::string ones(198, '1');
  const struct
  {
    std::string drawing;
    std::string line;
  } rows[] = {
      // The reader's note on a path that a <use> draws again, named by its id.
      {svg + "viewBox='0 0 30 10'><path id='" + kOdd + "' d='M0 5 L10 5'/><use xlink:href='#" + kOdd +
           "'/><path d='M10 5 L20 5'/></svg>",
       kept + "<path> id \"" + kOddPrinted + "\" at line 1)"},
      // An element's name may hold a direction mark: XML takes it as a letter.
      {svg + "viewBox='0 0 30 10'><p\xd8\x9cq id='z'/><path d='M0 5 L10 5'/><use href='#z'/></svg>",
       kept + "<p\\u061cq> id \"z\" at line 1)"},
      // A read error quoting a value.
      {svg + "viewBox='1 " + kOdd + "'><path d='M0 5 L10 5'/></svg>",
       notOpened + "1 " + kOddPrinted + "\" of <svg> is not four numbers"},
      {svg + "viewBox='" + ones + "&#x202e;2345678901'><path d='M0 5 L10 5'/></svg>",
       notOpened + ones + "...\" (211 bytes) of <svg> is not four numbers"},
      {svg + "viewBox='" + ones + "1&#10;2345678901'><path d='M0 5 L10 5'/></svg>",
       notOpened + ones + "1\\n...\" (210 bytes) of <svg> is not four numbers"},
      {"<a\xd8\x9c b='1'/>",
       "hostsim: cannot open d\\n\\xff\\u202e.svg: the root element is <a\\u061c>, not <svg>"},
  };
  for (const auto& row : rows) {
    write(name, row.drawing);
    const Ran r = run({"--quiet", name});
    const std::vector<std::string> said = lines(r.err);
    EXPECT_NE(std::find(said.begin(), said.end(), row.line), said.end()) << row.line << "\n" << r.err;
    expectPlain(r);
  }
}

// The preference folder comes from the environment, and the plug-in puts it into its alerts: the host
// prints it there as in --help and in its own lines, a line feed in it as \n (the alert's own line breaks
// still start indented lines), a byte that is not UTF-8 as \xHH.
TEST_F(PrintedLines, TheEnvironmentsFolderIsEscapedWholeInAlertsAndHelp)
{
  // Relative, so that what the alert quotes of it starts early: a character of two bytes where an answer's
  // problem cuts the alert's text short.
  const std::string data = "q\n\x1b[2J\xe2\x80\xae"
                           "pppppp\xc3\xa9z",
                    shown = "q\\n\\x1b[2J\\u202epppppp\xc3\xa9z";
  const std::string preferences = data + "/Tessfold/Junctate 16/Preferences";
  std::filesystem::create_directories(folder.file(data + "/Tessfold/Junctate 16"));
  write(preferences, "{ not json");
  Launch launch;
  launch.folder = folder.path();
  launch.env.push_back("LOCALAPPDATA=" + data);
  std::vector<std::string> args{"./run", QOR_PLUGIN_MODULE, "--answer", "Nope", "--menu", "Junctate..."};
  Ran r = runProcess(QOR_HOSTSIM_PROGRAM, args, launch);
  const std::vector<std::string> said = lines(r.err);
  const std::string alert = "hostsim: alert: The preferences file " + shown +
                            "/Tessfold/Junctate 16/Preferences could not be read.";
  const auto at = std::find_if(said.begin(), said.end(),
                               [&](const std::string& line) { return line.rfind(alert, 0) == 0; });
  ASSERT_NE(at, said.end()) << r.err;
  EXPECT_TRUE(at + 1 == said.end() || (at + 1)->rfind("  ", 0) != 0) << "the alert is one line:\n" << r.err;
  EXPECT_NE(std::find(said.begin(), said.end(),
                      "hostsim: --answer: the alert has no enabled button \"Nope\" (it shows \"OK\", \"The "
                      "preferences file q \\x1b[2J\\u202epppppp...\"); it was closed with Esc"),
            said.end())
      << r.err;
  expectPlain(r);
  r = runProcess(QOR_HOSTSIM_PROGRAM, {"./run", QOR_PLUGIN_MODULE, "--help"}, launch);
  EXPECT_NE(r.out.find("delete the preference file (" + shown + "/Tessfold/Junctate 16/Preferences)."),
            std::string::npos)
      << r.out;
  // The report, with what the plug-in told the debugger and a language typed.
  write(preferences, "{ not json");
  r = runProcess(QOR_HOSTSIM_PROGRAM, {"./run", QOR_PLUGIN_MODULE, "--report", "--language", "x\n\x1b[2Jy"},
                 launch);
  EXPECT_NE(r.out.find(", language x\\n\\x1b[2Jy\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("The preferences file " + shown), std::string::npos) << r.out;
  expectPlain(r);

  // A byte that is not UTF-8 reaches the plug-in as U+FFFD: its folder cannot be used, and every line
  // names it as the environment gives it.
  launch.env = {"LOCALAPPDATA=" + folder.file("data\xff\n")};
  const std::string printed = folder.file("data\\xff\\n");
  r = runProcess(QOR_HOSTSIM_PROGRAM, {"./run", QOR_PLUGIN_MODULE, "--help"}, launch);
  EXPECT_NE(r.out.find("delete the preference file (" + printed + "/Tessfold/Junctate 16/Preferences)."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("hostsim: alert: Junctate cannot keep its settings: the folder " + printed +
                       "/Tessfold cannot be used"),
            std::string::npos)
      << r.err;
  expectPlain(r);
}

// Words typed on the command line and the module's name, where a line quotes them.
TEST_F(PrintedLines, TypedWordsAndTheModulesNameAreEscaped)
{
  const std::string odd = "O\n\x1b[2J\xff", oddShown = "O\\n\\x1b[2J\\xff";
  Ran r = run({"--answer", odd, "--menu", "Junctate..."});
  EXPECT_EQ(r.code, 1);
  const std::vector<std::string> said = lines(r.err);
  EXPECT_NE(std::find(said.begin(), said.end(),
                      "hostsim: --answer " + oddShown + ": no dialog of this run had this button"),
            said.end())
      << r.err;
  EXPECT_NE(r.err.find("has no enabled button \"" + oddShown + "\""), std::string::npos) << r.err;
  expectPlain(r);

  r = runProcess(QOR_HOSTSIM_PROGRAM, {"./run", folder.file(odd + ".so")}, {});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err.rfind("hostsim: cannot load the plug-in module: " + folder.file(oddShown + ".so") + ":", 0),
            0u)
      << r.err;
  expectPlain(r);
}

// The marks that draw nothing (the soft hyphen, the zero-width space, the word joiner and the invisible
// operators, the byte order mark) hide a character of a name: each is escaped in a file name and in a
// drawing's id, as the direction marks are. The joiners and U+180E, which scripts and emoji need, and
// U+2065 beside the invisible operators print as typed.
TEST_F(PrintedLines, MarksThatDrawNothingAreEscapedAndTheJoinersKept)
{
  const struct
  {
    const char* mark;
    const char* printed;
  } rows[] = {
      {"\xc2\xad", "\\u00ad"},          {"\xe2\x80\x8b", "\\u200b"},      {"\xe2\x81\xa0", "\\u2060"},
      {"\xe2\x81\xa1", "\\u2061"},      {"\xe2\x81\xa2", "\\u2062"},      {"\xe2\x81\xa3", "\\u2063"},
      {"\xe2\x81\xa4", "\\u2064"},      {"\xef\xbb\xbf", "\\ufeff"},      {"\xe2\x80\x8c", "\xe2\x80\x8c"},
      {"\xe2\x80\x8d", "\xe2\x80\x8d"}, {"\xe1\xa0\x8e", "\xe1\xa0\x8e"}, {"\xe2\x81\xa5", "\xe2\x81\xa5"},
  };
  std::vector<std::string> args{"--quiet"};
  std::string id, idPrinted;
  for (const auto& row : rows) {
    write(std::string("a") + row.mark + "b.svg", kNear);
    args.push_back(std::string("a") + row.mark + "b.svg");
    id += std::string(row.mark) + "x";
    idPrinted += std::string(row.printed) + "x";
  }
  // A path a <use> draws again is named by its id in the note that keeps it.
  write("kept.svg", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 10'><path id='" + id +
                        "' d='M0 5 L10 5'/><use href='#" + id + "'/><path d='M10 5 L20 5'/></svg>");
  args.push_back("kept.svg");
  const Ran r = run(args);
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> said = lines(r.out);
  ASSERT_EQ(said.size(), std::size(rows) + 1) << r.out;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string name = std::string("a") + rows[i].printed + "b";
    EXPECT_EQ(said[i].rfind("hostsim: " + name + ".svg: 2 paths in, 2 out, 0 joins made", 0), 0u) << said[i];
    EXPECT_NE(said[i].find("; result: " + name + "-joined.svg"), std::string::npos) << said[i];
  }
  EXPECT_NE(r.err.find("a <use> draws it again (<path> id \"" + idPrinted + "\" at line 1)"),
            std::string::npos)
      << r.err;
}

// A typed word that is not a file name never names one: a line feed in a --snapshot title stays in the
// title, which is echoed escaped, and the picture is written under the word typed for it, whatever it holds.
TEST_F(PrintedLines, ASnapshotsTitleNeverNamesItsFile)
{
  write("near.svg", kNear);
  Ran r = run({"--quiet", "near.svg", "--window-menu", "Junctate", "--snapshot", "Junctate\nother", "p.png"});
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.err.find("hostsim: --snapshot: no window \"Junctate\\nother\""), std::string::npos) << r.err;
  EXPECT_FALSE(exists("other\np.png"));
  EXPECT_FALSE(exists("p.png"));
  expectPlain(r);

  r = run({"--quiet", "near.svg", "--window-menu", "Junctate", "--snapshot", "Junctate", "p\nq.png"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(exists("p\nq.png"));
  EXPECT_FALSE(exists("q.png"));

  // The other typed words a line quotes: a menu item, a panel, a field's value.
  const struct
  {
    std::vector<std::string> args;
    std::string shown;
  } typed[] = {
      {{"near.svg", "--menu", "Junc\xe2\x80\x8btate"}, "Junc\\u200btate"},
      {{"near.svg", "--window-menu", "Junctate\n\xc2\xad"}, "Junctate\\n\\u00ad"},
      {{"near.svg", "--type", "Distance=0.3\xef\xbb\xbf"}, "Distance=0.3\\ufeff"},
  };
  for (const auto& row : typed) {
    r = run(row.args);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(lastLine(r.err).find(row.shown), std::string::npos) << r.err;
    expectPlain(r);
  }
}

} // namespace cliPrintedLinesTest
