// The hostsim program as a user runs it: a bare drawing joined beside itself, the usage, one summary line
// at the end of every run, errors last with their reason, and saving that never loses the old file.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <csignal>
#include <unistd.h>

#include "cli/Runner.h"
#include "cli/cliProcess.h"
#include "prefs/prefsTestSupport.h"
#include "saving/AtomicFile.h"

namespace clitest {

using prefsTest::readBytes;
using prefsTest::writeBytes;

bool recordHelp(hostsim::HostApp&, const std::string&, std::ostream&) { return true; }
// Actions of other areas register themselves; the usage must list them too.
const hostsim::CommandAction extraAction("cli-extra", "WHAT", "an action of another area", &recordHelp);

using Result = cliprocess::Ran;
using cliprocess::lastLine;

Result run(std::vector<const char*> args, const char* program = "hostsim")
{
  args.insert(args.begin(), program);
  std::ostringstream out, err;
  Result r;
  r.code = hostsim::runCommandLine(int(args.size()), args.data(), out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

class CommandLine : public ::testing::Test
{
protected:
  std::string copyExample(const char* name)
  {
    const std::string to = folder.file(name);
    std::filesystem::copy_file(std::string(QOR_SOURCE_DIR "/examples/") + name, to);
    return to;
  }
  prefsTest::TempFolder folder;
};

TEST_F(CommandLine, ABareDrawingIsJoinedAndSavedBesideIt)
{
  const std::string drawing = copyExample("sketch.svg");
  Result r = run({QOR_PLUGIN_MODULE, drawing.c_str()});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string joined = folder.file("sketch-joined.svg");
  EXPECT_TRUE(std::filesystem::exists(joined));
  EXPECT_EQ(r.out, "hostsim: " + drawing +
                       ": 12 paths in, 6 out, 6 joins made, 1 path closed (distance 0.05, angle 120, smooth 30, "
                       "straight 0.0001); result: " +
                       joined + "\n")
      << "one summary line and no report unless asked";
  // The progress on the terminal ends at its total, not one short of it.
  EXPECT_NE(r.err.find("Junctating paths... 11/11\n"), std::string::npos) << r.err;

  // The first run's welcome alert reaches the user as an alert.
  EXPECT_NE(r.err.find("hostsim: alert: Welcome to Junctate!\n"), std::string::npos) << r.err;

  Result reported = run({QOR_PLUGIN_MODULE, "--quiet", "--report", drawing.c_str()});
  EXPECT_NE(reported.out.find("Suites acquired"), std::string::npos);
  EXPECT_NE(reported.out.find("Debugger output:"), std::string::npos);
  EXPECT_EQ(reported.err, "");
}

// A host of another major version is warned once, with the version the plug-in was built for, before
// the plug-in has taken the host's user suite (and also when the host refuses that suite); the run goes
// on and joins.
TEST_F(CommandLine, AHostOfAnotherVersionIsWarnedAndTheRunGoesOn)
{
  const std::string drawing = copyExample("sketch.svg");
  for (bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    std::vector<const char*> args = {QOR_PLUGIN_MODULE, "--quiet", "--host-version", "22.0"};
    if (refused)
      args.insert(args.end(), {"--refuse", "AI User Suite:14"});
    args.push_back(drawing.c_str());
    Result r = run(args);
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string warning =
        "hostsim: alert: The Junctate plugin was built for Adobe Illustrator version 21; "
        "you are running version 22. You may remove it from the plugins folder";
    EXPECT_EQ(r.err.rfind(warning, 0), 0u) << r.err;
    const std::string joined = ": 12 paths in, 6 out, 6 joins made, 1 path closed (distance 0.05, angle 120, "
                               "smooth 30, straight 0.0001)";
    EXPECT_NE(r.out.find(joined), std::string::npos) << r.out;
  }
}

TEST_F(CommandLine, ADrawingBeforeTheModuleIsTakenForADrawingWhateverTheCaseOfItsName)
{
  const std::string upper = folder.file("SKETCH.SVG");
  std::filesystem::rename(copyExample("sketch.svg"), upper);
  Result r = run({upper.c_str(), QOR_PLUGIN_MODULE, "--quiet"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "hostsim: " + upper +
                       ": 12 paths in, 6 out, 6 joins made, 1 path closed (distance 0.05, angle 120, smooth 30, "
                       "straight 0.0001); result: " +
                       folder.file("SKETCH-joined.SVG") + "\n");
}

TEST_F(CommandLine, TheLanguageCodeGivenIsTheOneTheHostGivesThePlugin)
{
  // Languages 8 to 10 have dialogs set in a larger font: their About box is drawn otherwise.
  auto about = [&](const char* language, const std::string& png) {
    Result r = run({QOR_PLUGIN_MODULE, "--quiet", "--answer", "default", "--language", language, "--snapshot",
                    "About Junctate", png.c_str(), "--menu", "Junctate..."});
    EXPECT_EQ(r.code, 0) << language << ": " << r.err;
    return readBytes(png);
  };
  const std::string plain = about("xx_XX", folder.file("plain.png"));
  ASSERT_NE(plain, "");
  EXPECT_TRUE(about("xx_XX=0", folder.file("zero.png")) == plain);
  EXPECT_TRUE(about("xx_XX=9", folder.file("nine.png")) != plain) << "code 9 reached the plug-in as 0";
}

TEST_F(CommandLine, HelpListsActionsSettingsMenuItemsAndAnExample)
{
  for (const char* help : {"--help", "-h", "help"}) {
    Result r = run({QOR_PLUGIN_MODULE, help}, "/somewhere/run");
    EXPECT_EQ(r.code, 0) << help << r.err;
    EXPECT_EQ(r.out.rfind("usage: ./run [DRAWING.svg [-o OUT.svg] ...] [options]\n", 0), 0u) << r.out;
    for (const char* listed : {"--open FILE.svg", "--select all|ID", "--save FILE.svg", "--menu TEXT|GROUP>TEXT",
                               "--cli-extra WHAT", "--report", "--quiet", "--answer",
                               "\"Objects Paths Popup>Junctate\"", "\"Tool Palettes>Junctate\"", "\"Assimilate\"",
                               "Examples:\n  ./run drawing.svg --type Distance=0.3\n"})
      EXPECT_NE(r.out.find(listed), std::string::npos) << help << ": " << listed << "\n" << r.out;
    EXPECT_EQ(r.out.find("Suites acquired"), std::string::npos);
  }
  Result bare = run({"--help"});
  EXPECT_EQ(bare.code, 0);
  EXPECT_EQ(bare.out.rfind("usage: hostsim MODULE [DRAWING.svg [-o OUT.svg] ...] [options]\n", 0), 0u) << bare.out;
}

TEST_F(CommandLine, EveryFailureSaysWhyInPlainWordsAfterTheSummary)
{
  const std::string sketch = copyExample("sketch.svg");
  std::filesystem::create_directory(folder.file("folder.svg"));
  writeBytes(folder.file("empty.svg"), "");
  writeBytes(folder.file("image.svg"), std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  writeBytes(folder.file("text.svg"), "just some words");
  const std::string missing = folder.file("missing.svg");
  const std::string folderSvg = folder.file("folder.svg"), empty = folder.file("empty.svg"),
                    image = folder.file("image.svg"), text = folder.file("text.svg");
  // A save that fails only once it is made: its folder, which is there, is a file.
  const std::string intoMissing = text + "/out.svg";
  const struct
  {
    std::vector<const char*> args;
    std::string error;
  } cases[] = {
      {{missing.c_str()}, "hostsim: cannot open " + missing + ": No such file or directory"},
      {{"--open", folderSvg.c_str()}, "hostsim: cannot open " + folderSvg + ": it is a folder, not a drawing"},
      {{"--open", empty.c_str()}, "hostsim: cannot open " + empty + ": the file is empty"},
      {{"--open", image.c_str()}, "hostsim: cannot open " + image + ": it is a PNG image, not an SVG drawing"},
      {{"--open", text.c_str()},
       "hostsim: cannot open " + text + ": it is not an SVG drawing (an SVG file starts with '<')"},
      {{"--open", sketch.c_str(), "--save", intoMissing.c_str()},
       "hostsim: --save: cannot write " + intoMissing + ": No such file or directory"},
      {{"--open", sketch.c_str(), "--menu", "Objects Paths Popup>Assimilate"},
       "hostsim: --menu: \"Objects Paths Popup>Assimilate\" is disabled (nothing is selected: --select all selects "
       "every path)"},
  };
  for (const auto& c : cases) {
    std::vector<const char*> args{QOR_PLUGIN_MODULE, "--quiet"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Result r = run(args);
    EXPECT_EQ(r.code, 1) << c.error;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
    EXPECT_EQ(r.err.find(c.error), r.err.size() - c.error.size() - 1) << "said once, at the end:\n" << r.err;
    EXPECT_EQ(r.out.rfind("hostsim: ", 0), 0u) << "the summary line: " << r.out;
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << r.out;
  }

  // From the program, the error is the last thing on the screen.
  const std::string command = "'" QOR_HOSTSIM_PROGRAM "' '" QOR_PLUGIN_MODULE "' '" + missing + "' 2>&1";
  int code = 0;
  const std::string output = cliprocess::readCommand(command, code);
  EXPECT_NE(code, 0);
  EXPECT_EQ(lastLine(output), "hostsim: cannot open " + missing + ": No such file or directory") << output;
}

// With --open, as with bare drawings, a failure passes over the rest of that drawing's steps and the run
// goes on with the next --open; the run fails, and says why at the end.
TEST_F(CommandLine, AFailureAfterAnOpenGoesOnWithTheNextOpen)
{
  const std::string sketch = copyExample("sketch.svg");
  const std::string missing = folder.file("missing.svg");
  const std::string y1 = folder.file("y1.svg"), y2 = folder.file("y2.svg"), x = folder.file("x.svg");
  const struct
  {
    const char* what;
    std::vector<const char*> failing; // the steps of the drawing that fails
    std::string error;
  } cases[] = {
      {"an open", {"--open", missing.c_str(), "--save", x.c_str()},
       "hostsim: cannot open " + missing + ": No such file or directory"},
      {"a select", {"--open", sketch.c_str(), "--select", "nosuch", "--menu", "Objects Paths Popup>Junctate", "--save", x.c_str()},
       "hostsim: --select: no art with id \"nosuch\""},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(y1);
    std::filesystem::remove(y2);
    std::vector<const char*> args{QOR_PLUGIN_MODULE, "--quiet", "--open", sketch.c_str(), "--save", y1.c_str()};
    args.insert(args.end(), c.failing.begin(), c.failing.end());
    for (const char* more : {"--open", sketch.c_str(), "--select", "all", "--menu", "Objects Paths Popup>Junctate",
                             "--save", y2.c_str()})
      args.push_back(more);
    const Result r = run(args);
    EXPECT_EQ(r.code, 1) << c.what << ": " << r.err;
    EXPECT_EQ(lastLine(r.err), c.error) << c.what << ": " << r.err;
    EXPECT_TRUE(std::filesystem::exists(y1)) << c.what;
    EXPECT_FALSE(std::filesystem::exists(x)) << c.what << ": the failed drawing's save was passed over";
    EXPECT_TRUE(std::filesystem::exists(y2)) << c.what << ": the next --open ran\n" << r.out << r.err;
    EXPECT_NE(readBytes(y2), readBytes(sketch)) << c.what << ": the next drawing was joined";
    EXPECT_EQ(cliprocess::lines(r.out).size(), 3u) << c.what << ": a line per drawing\n" << r.out;
  }
}

TEST_F(CommandLine, AMenuItemThatChangesNothingSaysSoUnlessQuiet)
{
  const std::string sketch = copyExample("sketch.svg");
  Result r = run({QOR_PLUGIN_MODULE, "--open", sketch.c_str(), "--select", "all", "--menu", "Assimilate"});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("hostsim: " + sketch +
                       ": --menu Assimilate left the drawing as it was: every path is selected, so there is no "
                       "unselected path for the selected ones to absorb\n"),
            std::string::npos)
      << "the drawing, the command as typed and why:\n" << r.err;
  EXPECT_NE(r.out.find("12 paths in, 12 out, 0 joins made"), std::string::npos) << r.out;
  // It is no error: a quiet run leaves it out.
  r = run({QOR_PLUGIN_MODULE, "--quiet", "--open", sketch.c_str(), "--select", "all", "--menu", "Assimilate"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err.find("left the drawing as it was"), std::string::npos) << r.err;
}

// Whether check() holds in a child process that may write no file larger than 1 KB, as on a disk that
// fills up part way.
template <class F> bool withFullDisk(F check)
{
  pid_t child = fork();
  if (child < 0)
    return false;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1024, 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileWhole)
{
  prefsTest::TempFolder folder;
  const std::string target = folder.file("drawing.svg");
  writeBytes(target, "the user's only copy");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // The disk fills up part way.
  EXPECT_TRUE(withFullDisk([&] {
    std::string error;
    bool ok = hostsim::AtomicFile::write(target, std::string(100000, 'x'), error);
    return !ok && error.rfind("cannot write " + target + ": File too large", 0) == 0;
  })) << "the write must fail and say why";
  EXPECT_EQ(readBytes(target), "the user's only copy");

  std::string error;
  ASSERT_TRUE(hostsim::AtomicFile::write(target, "new drawing", error)) << error;
  EXPECT_EQ(readBytes(target), "new drawing");
  struct stat info{};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the target keeps its mode";
  size_t entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    entries += entry.exists();
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

TEST(AtomicFile, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenCommitted)
{
  prefsTest::TempFolder folder;
  const std::string target = folder.file("drawing.svg");
  const std::string old = "the user's only copy";
  writeBytes(target, old);
  auto entries = [&] {
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      n += entry.exists();
    return n;
  };
  // Abandoned, or dropped without a commit: the target as it was, no temporary file.
  for (bool abandoned : {true, false}) {
    {
      hostsim::AtomicFile file;
      std::string error;
      ASSERT_TRUE(file.open(target, error)) << error;
      EXPECT_TRUE(file.append("new ", 4));
      EXPECT_EQ(readBytes(target), old);
      EXPECT_EQ(entries(), 2u) << "the pieces go to a file beside the target";
      if (abandoned)
        file.abandon();
    }
    EXPECT_EQ(readBytes(target), old) << abandoned;
    EXPECT_EQ(entries(), 1u) << abandoned;
  }

  // The disk fills up at the second piece: the ones after it are dropped and the commit says why.
  EXPECT_TRUE(withFullDisk([&] {
    hostsim::AtomicFile file;
    std::string error;
    bool ok = file.open(target, error) && file.append(std::string(600, 'x').data(), 600);
    ok = ok && !file.append(std::string(600, 'y').data(), 600) && !file.append("z", 1);
    return ok && !file.commit(error) && error == "cannot write " + target + ": File too large";
  })) << "the second piece must fail and the commit say why";
  EXPECT_EQ(readBytes(target), old);
  EXPECT_EQ(entries(), 1u);

  hostsim::AtomicFile file;
  std::string error;
  ASSERT_TRUE(file.open(target, error)) << error;
  EXPECT_TRUE(file.append("new ", 4) && file.append("drawing", 7));
  ASSERT_TRUE(file.commit(error)) << error;
  EXPECT_EQ(readBytes(target), "new drawing");
  EXPECT_EQ(entries(), 1u);
}

} // namespace clitest
