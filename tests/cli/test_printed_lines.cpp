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

// The characters that draw nothing hide a character of a name, or a whole text (tag characters spell one
// out unseen): each is escaped in a file name and in a drawing's id, as the direction marks are. The
// joiners and the variation selectors, which scripts and emoji need, print as typed where they join or
// follow letters of their own, and are escaped beside ASCII letters, where they only hide something.
TEST_F(PrintedLines, MarksThatDrawNothingAreEscapedAndTheJoinersKeptWhereTheyJoin)
{
  const struct
  {
    const char* mark; // between an a and a b of the name
    const char* printed;
  } rows[] = {
      // The soft hyphen, the grapheme joiner, the zero-width space, the word joiner, the invisible
      // operators, U+2065, the deprecated format characters, the byte order mark.
      {"\xc2\xad", "\\u00ad"},
      {"\xcd\x8f", "\\u034f"},
      {"\xe2\x80\x8b", "\\u200b"},
      {"\xe2\x81\xa0", "\\u2060"},
      {"\xe2\x81\xa1", "\\u2061"},
      {"\xe2\x81\xa2", "\\u2062"},
      {"\xe2\x81\xa3", "\\u2063"},
      {"\xe2\x81\xa4", "\\u2064"},
      {"\xe2\x81\xa5", "\\u2065"},
      {"\xe2\x81\xaa", "\\u206a"},
      {"\xe2\x81\xaf", "\\u206f"},
      {"\xef\xbb\xbf", "\\ufeff"},
      // The interlinear annotation marks, the Hangul fillers, the Khmer inherent vowels, the musical
      // format characters.
      {"\xef\xbf\xb9", "\\ufff9"},
      {"\xef\xbf\xbb", "\\ufffb"},
      {"\xe1\x85\x9f", "\\u115f"},
      {"\xe1\x85\xa0", "\\u1160"},
      {"\xe3\x85\xa4", "\\u3164"},
      {"\xef\xbe\xa0", "\\uffa0"},
      {"\xe1\x9e\xb4", "\\u17b4"},
      {"\xf0\x9d\x85\xb3", "\\U0001d173"},
      {"\xf0\x9d\x85\xba", "\\U0001d17a"},
      // Tag characters, after a flag too: a text spelled in them, "hi", shows nothing.
      {"\xf3\xa0\x80\x81\xf3\xa0\x81\xa8\xf3\xa0\x81\xa9\xf3\xa0\x81\xbf",
       "\\U000e0001\\U000e0068\\U000e0069\\U000e007f"},
      {"\xf0\x9f\x8f\xb4\xf3\xa0\x81\xa7\xf3\xa0\x81\xa2\xf3\xa0\x81\xbf",
       "\xf0\x9f\x8f\xb4\\U000e0067\\U000e0062\\U000e007f"},
      // Joiners and selectors between ASCII letters, or with no letter of their own.
      {"\xe2\x80\x8c", "\\u200c"},
      {"\xe2\x80\x8d", "\\u200d"},
      {"\xe1\xa0\x8e", "\\u180e"},
      {"\xef\xb8\x8f", "\\ufe0f"},
      {"\xf3\xa0\x84\x80", "\\U000e0100"},
      {"\xc3\xa9\xe2\x80\x8d", "\xc3\xa9\\u200d"},
      // Kept where they join or follow letters past ASCII: Persian, Devanagari, an emoji family, a heart
      // drawn as an emoji, a Mongolian letter's form and its vowel separator, an ideograph's variant.
      {"\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae", "\xd9\x85\xdb\x8c\xe2\x80\x8c\xd8\xae"},
      {"\xe0\xa4\x95\xe0\xa5\x8d\xe2\x80\x8d\xe0\xa4\xb7",
       "\xe0\xa4\x95\xe0\xa5\x8d\xe2\x80\x8d\xe0\xa4\xb7"},
      {"\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9", "\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9"},
      {"\xe2\x9d\xa4\xef\xb8\x8f", "\xe2\x9d\xa4\xef\xb8\x8f"},
      {"\xe1\xa0\xa8\xe1\xa0\x8b\xe1\xa0\xa8\xe1\xa0\x8e\xe1\xa0\xa0",
       "\xe1\xa0\xa8\xe1\xa0\x8b\xe1\xa0\xa8\xe1\xa0\x8e\xe1\xa0\xa0"},
      {"\xe8\x91\x9b\xf3\xa0\x84\x80", "\xe8\x91\x9b\xf3\xa0\x84\x80"},
  };
  std::vector<std::string> args{"--quiet"};
  for (const auto& row : rows) {
    write(std::string("a") + row.mark + "b.svg", kNear);
    args.push_back(std::string("a") + row.mark + "b.svg");
  }
  // A path a <use> draws again is named by its id in the note that keeps it: ids of eight marks each, short
  // enough to be quoted whole.
  std::vector<std::string> notes;
  for (size_t first = 0; first < std::size(rows); first += 8) {
    std::string id, idPrinted;
    for (size_t i = first; i < std::min(first + 8, std::size(rows)); ++i) {
      id += std::string(rows[i].mark) + "x";
      idPrinted += std::string(rows[i].printed) + "x";
    }
    const std::string name = "kept" + std::to_string(first) + ".svg";
    write(name, "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 30 10'><path id='" + id +
                    "' d='M0 5 L10 5'/><use href='#" + id + "'/><path d='M10 5 L20 5'/></svg>");
    args.push_back(name);
    notes.push_back("a <use> draws it again (<path> id \"" + idPrinted + "\" at line 1)");
  }
  const Ran r = run(args);
  EXPECT_EQ(r.code, 0) << r.err;
  const std::vector<std::string> said = lines(r.out);
  ASSERT_EQ(said.size(), std::size(rows) + notes.size()) << r.out;
  for (size_t i = 0; i < std::size(rows); ++i) {
    const std::string name = std::string("a") + rows[i].printed + "b";
    EXPECT_EQ(said[i].rfind("hostsim: " + name + ".svg: 2 paths in, 2 out, 0 joins made", 0), 0u) << said[i];
    EXPECT_NE(said[i].find("; result: " + name + "-joined.svg"), std::string::npos) << said[i];
  }
  for (const std::string& note : notes)
    EXPECT_NE(r.err.find(note), std::string::npos) << note << "\n" << r.err;
}

// Where a joiner or a selector is kept: beside the letters it serves, not at the ends of a text, not after
// a mark that is escaped, not twice over.
TEST(PrintedNames, AJoinerOrSelectorIsKeptOnlyBesideTheLettersItServes)
{
  const std::string zwj = "\xe2\x80\x8d", vs16 = "\xef\xb8\x8f", eye = "\xf0\x9f\x91\x81",
                    bubble = "\xf0\x9f\x97\xa8", e = "\xc3\xa9";
  const struct
  {
    std::string name, printed;
  } rows[] = {
      {zwj + e, "\\u200d" + e},
      {e + zwj, e + "\\u200d"},
      {e + zwj + "b", e + "\\u200db"},
      {e + zwj + zwj + e, e + "\\u200d\\u200d" + e},
      {e + vs16 + vs16, e + vs16 + "\\ufe0f"},
      {"\xe2\x80\x8b" + vs16, "\\u200b\\ufe0f"},
      {"\xe2\x80\xae" + zwj + e, "\\u202e\\u200d" + e},
      // An emoji sequence whose joiner follows a selector: kept whole.
      {eye + vs16 + zwj + bubble + vs16, eye + vs16 + zwj + bubble + vs16},
      // A joiner before a letter that is not UTF-8 has no letter to join.
      {e + zwj + "\xff", e + "\\u200d\\xff"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(qorwin::printedName(row.name), row.printed) << row.printed;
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
