// The hostsim program and ./run as a user meets them: run as processes, with their output on files (a
// log) or on a terminal, their exit codes, and what they leave on disk.
#include "cli/cliProcess.h"
#include "support/hostsimProgram.h"
#include "prefs/prefsTestSupport.h"
#include "support/golden.h"
#include "win/WinTest.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace cliprocess {

using prefsTest::readBytes;
using prefsTest::writeBytes;

// The preferences are the test process's, fresh for each test: its first run is a first run.
using AsAUserRunsIt = ProgramInFolder;

TEST_F(AsAUserRunsIt, EveryDrawingGetsItsLineAndOneThatFailsIsSkipped)
{
  copyExample("sketch.svg");
  copyExample("rails.svg");
  writeBytes(folder.file("words.svg"), "<svg xmlns='http://www.w3.org/2000/svg'><text>no paths</text></svg>");
  const Ran r = run({"--quiet", "sketch.svg", "missing.svg", "words.svg", "rails.svg"});
  EXPECT_EQ(r.code, 1) << "a drawing failed";
  EXPECT_EQ(
      lines(r.out),
      (std::vector<std::string>{
          "hostsim: sketch.svg: 12 paths in, 6 out, 6 joins made, 1 path closed (distance 0.05, angle 120, "
          "smooth 30, straight 0.0001); result: sketch-joined.svg",
          "hostsim: missing.svg: skipped, it could not be opened",
          "hostsim: words.svg: skipped, it has no paths",
          "hostsim: rails.svg: 5 paths in, 2 out, 3 joins made, 0 paths closed (distance 0.05, angle 120, "
          "smooth 30, straight 0.0001); result: rails-joined.svg"}));
  EXPECT_TRUE(exists("sketch-joined.svg"));
  EXPECT_TRUE(exists("rails-joined.svg"));
  EXPECT_FALSE(exists("words-joined.svg"));
  // The reasons come last, in order.
  const std::string reasons = "hostsim: cannot open missing.svg: No such file or directory\n"
                              "hostsim: words.svg has no paths to join\n";
  ASSERT_GE(r.err.size(), reasons.size()) << r.err;
  EXPECT_EQ(r.err.substr(r.err.size() - reasons.size()), reasons) << r.err;
}

TEST_F(AsAUserRunsIt, QuietSaysNothingButWhatIsWrongAndALogGetsProgressWithoutCarriageReturns)
{
  firstRun();
  copyExample("sketch.svg");
  Ran r = run({"--quiet", "sketch.svg"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  r = run({"--quiet", "sketch.svg", "-o", "nowhere/out.svg"});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err, "") << "what is wrong is said";

  // In a log, one line per task as it ends; on a terminal, the line is redrawn in place.
  r = run({"sketch.svg"});
  EXPECT_NE(r.err.find("Junctating paths... 11/11\n"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\r'), std::string::npos) << r.err;
  Launch terminal;
  terminal.terminal = true;
  r = run({"sketch.svg"}, terminal);
  EXPECT_NE(r.err.find("\rJunctating paths... 11/11"), std::string::npos) << r.err;
}

TEST_F(AsAUserRunsIt, TheSummarySaysWhichOptionsWereInForceAndDeletingThePreferencesRestoresTheDefaults)
{
  copyExample("sketch.svg");
  copyExample("near-misses.svg");
  Ran r =
      run({"--open", "near-misses.svg", "--select", "all", "--type", "Distance=2.5", "--click", "Junctate"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("5 paths in, 3 out, 2 joins made, 0 paths closed (distance 2.5, angle 120, smooth 30, "
                       "straight 0.0001)"),
            std::string::npos)
      << r.out;
  // A later run uses the stored distance, and says so.
  r = run({"--quiet", "sketch.svg"});
  EXPECT_NE(r.out.find("(distance 2.5, angle 120, smooth 30, straight 0.0001)"), std::string::npos) << r.out;
  // The help names the file that keeps them; without it, the next run starts from the defaults.
  r = run({"--help"});
  EXPECT_NE(r.out.find("preference file (" + preferenceFile() + ")"), std::string::npos) << r.out;
  ASSERT_TRUE(std::filesystem::remove(preferenceFile()));
  r = run({"--quiet", "sketch.svg"});
  EXPECT_NE(r.out.find("(distance 0.05, angle 120, smooth 30, straight 0.0001)"), std::string::npos) << r.out;
}

TEST_F(AsAUserRunsIt, ARequestThatCannotBeMetIsAnErrorThatSaysWhy)
{
  firstRun();
  copyExample("sketch.svg");
  const struct
  {
    std::vector<std::string> args;
    std::string error; // the last line of stderr
  } cases[] = {
      {{"--open", "sketch.svg", "--click", "Junctate"},
       "hostsim: --click: \"Junctate\" changed nothing (nothing is selected: --select all selects every "
       "path)"},
      // A command with nothing selected but a --select typed after it: the order is what is wrong.
      {{"--menu", "Assimilate", "--select", "wave1", "sketch.svg"},
       "hostsim: --menu: \"Assimilate\" is disabled (nothing is selected: --select wave1 comes after it, and "
       "--select goes before the --menu it is for)"},
      {{"--open", "sketch.svg", "--click", "Junctate", "--select", "all"},
       "hostsim: --click: \"Junctate\" changed nothing (nothing is selected: --select all comes after it, "
       "and --select goes before the --click it is for)"},
      {{"--snapshot", "Junctate", "panel.png"},
       "hostsim: --snapshot: the window \"Junctate\" exists but is not on screen at the end of the run; a "
       "dialog is "
       "written when it shows (give --snapshot before the action that opens it), a panel when --window-menu "
       "or "
       "--panel has shown it"},
      {{"--snapshot", "Update Junctate", "update.png", "--menu", "Junctate..."},
       "hostsim: --snapshot: the window \"Update Junctate\" exists but is not on screen at the end of the "
       "run; a "
       "dialog is written when it shows (give --snapshot before the action that opens it), a panel when "
       "--window-menu or --panel has shown it"},
      {{"--answer", "5", "--menu", "Junctate..."},
       "hostsim: --answer 5: no dialog of this run had this button"},
      {{"--answer", "Get Update", "--menu", "Junctate..."},
       "hostsim: --answer Get Update: no dialog of this run had this button"},
  };
  for (const auto& c : cases) {
    const Ran r = run(c.args);
    EXPECT_EQ(r.code, 1) << c.error;
    EXPECT_EQ(lastLine(r.err), c.error) << r.err;
  }
  EXPECT_FALSE(exists("panel.png"));
  EXPECT_FALSE(exists("update.png"));
  // Given before the command, the same selection is used.
  const Ran ordered = run({"--quiet", "sketch.svg", "--select", "wave1", "--menu", "Assimilate"});
  EXPECT_EQ(ordered.code, 0) << ordered.err;
  EXPECT_NE(ordered.out.find("12 paths in, 10 out, 2 joins made"), std::string::npos) << ordered.out;
  // A menu item that cannot be chosen is a mistake of the command line, whatever the drawing.
  Ran submenu = run({"--menu", "About Tessfold Plugins"});
  EXPECT_EQ(submenu.code, 2);
  EXPECT_EQ(lastLine(submenu.err), "hostsim: --menu \"About Tessfold Plugins\": \"About Tessfold Plugins\" opens a "
                                   "submenu; choose one of its items: \"Junctate...\"")
      << submenu.err;

  // What the dialog could not take is said as it happens.
  Ran r = run({"--answer", "5", "--menu", "Junctate..."});
  EXPECT_NE(
      r.err.find("hostsim: --answer: the dialog \"About Junctate\" has 2 buttons in its bottom row (\"OK\", "
                 "\"Acknowledgements\"), not 5; it was closed with Esc\n"),
      std::string::npos)
      << r.err;
  // A dialog shown and answered says so, and the run goes on.
  r = run({"--menu", "Junctate..."});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "hostsim: the dialog \"About Junctate\" showed and was answered with Enter\n");
}

TEST_F(AsAUserRunsIt, ADialogsButtonIsPressedByItsTextAndAnswersAreUsedInOrder)
{
  // "Check for updates" is not in the bottom row; the first run's welcome alert, which has no such button,
  // is closed and the answer waits for the About box. (The check it starts finds no site on this machine,
  // which a check the user asked for reports only when the machine is offline.)
  Ran r = run({"--answer", "Check for updates", "--answer", "default", "--menu", "Junctate..."});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("hostsim: --answer: the alert has no enabled button \"Check for updates\""),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("hostsim: the dialog \"About Junctate\" showed and was answered \"Check for updates\"\n"),
            std::string::npos)
      << r.err;

  // Acknowledgements leaves the About box open: its alert takes the next answer, the box the one after.
  r = run({"--answer", "Acknowledgements", "--answer", "OK", "--answer", "OK", "--menu", "Junctate..."});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "hostsim: the dialog \"About Junctate\" showed and was answered \"Acknowledgements\"\n"
                   "hostsim: alert: This product was built using Corvane CORE\n"
                   "  (https://corvane.example/)\n"
                   "hostsim: the dialog \"About Junctate\" showed and was answered \"OK\"\n");
}

TEST_F(AsAUserRunsIt, ASnapshotIsTheWindowAsItShowsOnScreen)
{
  const Ran r = run({"--quiet", "--snapshot", "About Junctate", "about.png", "--menu", "Junctate..."});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(qortest::matchesGolden(qorwin::Picture::loadPng(folder.file("about.png")), "about_light"));
}

TEST_F(AsAUserRunsIt, AlertsAreSaidAsAlertsWithPathsWrittenWithSlashes)
{
  Ran r = run({"--menu", "Junctate..."});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err.rfind("hostsim: alert: Welcome to Junctate!\n"
                        "  Plugin successfully installed. Click the title image in the plugin's About Box to "
                        "visit the web site for support.\n",
                        0),
            0u)
      << r.err;
  EXPECT_EQ(r.err.find("Alert:"), std::string::npos) << "said once, as an alert\n" << r.err;

  // A preference file the plug-in cannot read is set aside; where it went is a path of this system.
  writeBytes(preferenceFile(), "{ not json");
  r = run({"--menu", "Junctate..."});
  EXPECT_NE(r.err.find(preferenceFile() + ".unreadable"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\\'), std::string::npos) << r.err;
}

TEST_F(AsAUserRunsIt, VersionShortSaveAndUnknownOptions)
{
  copyExample("sketch.svg");
  Ran r = run({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out.rfind("Junctate 16.2.3 ", 0), 0u) << r.out;

  r = run({"--quiet", "sketch.svg", "-o", "mine.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(exists("mine.svg"));
  EXPECT_FALSE(exists("sketch-joined.svg"));

  for (const char* option : {"-x", "-sketch.svg", "--frob"}) {
    r = run({"sketch.svg", option});
    EXPECT_EQ(r.code, 2) << option;
    EXPECT_EQ(lastLine(r.err).rfind(std::string("hostsim: unknown option ") + option, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "") << "nothing was run";
  }
  r = run({"sketch.svg", "-o"});
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(lastLine(r.err), "hostsim: -o needs an argument");
}

// ./run with its set-up and build stood in for: what it prints itself.
class RunScript : public ProgramInFolder
{
protected:
  void SetUp() override
  {
    const std::string root = folder.file("root");
    std::filesystem::create_directories(root + "/scripts");
    // A source changed since the programs were built: ./run builds them again.
    std::filesystem::create_directories(root + "/Sources");
    writeBytes(root + "/Sources/changed.cpp", "");
    std::filesystem::create_directories(root + "/build/release");
    std::filesystem::create_directories(folder.file("stubs"));
    std::filesystem::copy_file(QOR_SOURCE_DIR "/run", root + "/run");
    writeBytes(root + "/scripts/setup", "echo 'setup: nothing to install'\n");
    std::filesystem::create_directory_symlink(std::filesystem::path(QOR_HOSTSIM_PROGRAM).parent_path(),
                                              root + "/build/release/bin");
    writeBytes(folder.file("stubs/cmake"), "#!/usr/bin/env bash\n"
                                           "[[ $1 == --build ]] || exit 0\n"
                                           "echo '[1/1] Linking CXX executable bin/hostsim'\n"
                                           "exit ${STUB_CMAKE_EXIT:-0}\n");
    std::filesystem::permissions(folder.file("stubs/cmake"), std::filesystem::perms::owner_all);
    path = "PATH=" + folder.file("stubs") + ":" + std::getenv("PATH");
  }
  Ran runScript(const std::vector<std::string>& args, const char* cmakeExit = "0")
  {
    std::vector<std::string> argv{"run"};
    argv.insert(argv.end(), args.begin(), args.end());
    Launch launch;
    launch.folder = folder.path();
    launch.env = {path, std::string("STUB_CMAKE_EXIT=") + cmakeExit};
    return runProcess(folder.file("root/run"), argv, launch);
  }
  std::string path;
};

TEST_F(RunScript, QuietHidesTheBuildUnlessItFails)
{
  firstRun();
  copyExample("sketch.svg");
  Ran r = runScript({"--quiet", "sketch.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("hostsim: sketch.svg: 12 paths in", 0), 0u) << r.out;

  r = runScript({"sketch.svg"});
  EXPECT_EQ(
      r.err.rfind("run: setting up and building (release)...\nsetup: nothing to install\n[1/1] Linking", 0),
      0u)
      << r.err;

  // Alone, --quiet runs the main job, saying no more than its summary line.
  std::filesystem::create_directories(folder.file("root/examples"));
  std::filesystem::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", folder.file("root/examples/sketch.svg"));
  r = runScript({"--quiet"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_NE(r.out.find("sketch.svg: 12 paths in, 6 out, 6 joins made"), std::string::npos) << r.out;
  EXPECT_TRUE(exists("root/build/release/out/panel.png"));

  r = runScript({"--quiet", "sketch.svg"}, "1");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err,
            "setup: nothing to install\n[1/1] Linking CXX executable bin/hostsim\nrun: the build failed\n");
  EXPECT_EQ(r.out, "");
}

TEST_F(RunScript, AnUpToDateBuildStartsTheProgramAtOnceAndQuietlyFromAReadOnlyCheckout)
{
  firstRun();
  copyExample("sketch.svg");
  // Every source older than the programs, and a checkout no one may write to.
  const std::string root = folder.file("root");
  ASSERT_EQ(std::system(("touch -d 2000-01-01 '" + root + "/Sources' '" + root + "/Sources/changed.cpp' && chmod -R a-w '" + root + "'")
                            .c_str()),
            0);
  Ran r = runScript({"sketch.svg"}, "1");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.find("run:"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("setup:"), std::string::npos) << "not set up: " << r.err;
  EXPECT_EQ(r.err.find("Linking"), std::string::npos) << "not built: " << r.err;
  EXPECT_EQ(r.out.rfind("hostsim: sketch.svg: 12 paths in", 0), 0u) << r.out;
  r = runScript({"--quiet", "sketch.svg"}, "1");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // In a checkout the user may write, a source changed since is built again (here, the stand-in build
  // fails).
  ASSERT_EQ(std::system(("chmod -R u+w '" + root + "' && touch '" + root + "/Sources/changed.cpp'").c_str()), 0);
  r = runScript({"--quiet", "sketch.svg"}, "1");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(lastLine(r.err), "run: the build failed");
  std::system(("chmod -R u+w '" + root + "'").c_str());
}

// Started without its standard output (./run DRAWING >&-), ./run saves the result and says on stderr that
// the summary is lost.
TEST_F(RunScript, WithoutStandardOutputTheSummaryIsSaidLostAndTheRunFails)
{
  firstRun();
  copyExample("sketch.svg");
  Launch launch;
  launch.folder = folder.path();
  launch.env = {path, "STUB_CMAKE_EXIT=0"};
  launch.closed = {1};
  const Ran r = runProcess(folder.file("root/run"), {"run", "--quiet", "sketch.svg"}, launch);
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "hostsim: the summary could not be written: standard output is closed\n");
  EXPECT_NE(readBytes(folder.file("sketch-joined.svg")).find("</svg>"), std::string::npos);
}

// Called through a link (a relative one in another folder, one found on PATH at the end of a chain of
// links), ./run builds and runs the checkout the script itself is in.
TEST_F(RunScript, ALinkToTheScriptRunsTheCheckoutItLeadsTo)
{
  for (const char* name : {"elsewhere", "bin"})
    std::filesystem::create_directory(folder.file(name));
  std::filesystem::create_symlink("../root/run", folder.file("elsewhere/run"));
  std::filesystem::create_symlink("../elsewhere/run", folder.file("bin/run"));
  Launch launch;
  launch.folder = folder.file("elsewhere");
  launch.env = {path, "STUB_CMAKE_EXIT=0"};
  Ran r = runProcess("./run", {"./run", "--quiet", "--version"}, launch);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out.rfind("Junctate 16.2.3 ", 0), 0u) << r.out;
  launch.env = {"PATH=" + folder.file("bin") + ":" + path.substr(5)};
  r = runProcess("/bin/sh", {"sh", "-c", "run --version"}, launch);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err.rfind("run: setting up and building (release)...\nsetup: nothing to install\n", 0), 0u)
      << r.err;
  EXPECT_EQ(r.out.rfind("Junctate 16.2.3 ", 0), 0u) << r.out;
}

// In a checkout this user cannot write: a source newer than the build is named and the program built
// before runs; the main job saves its result where the user can write, and says where.
TEST_F(RunScript, AReadOnlyCheckoutRunsWhatIsBuiltAndSavesTheMainJobElsewhere)
{
  const bool root = ::geteuid() == 0;
  if (root && !hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "root writes anywhere, and a run as nobody: " << hostsimProgram::whyNoOtherUser();
  const std::string checkout = folder.file("root");
  if (root) {
    // Nobody runs the copies of the built programs that nobody may reach.
    std::filesystem::remove(checkout + "/build/release/bin");
    std::filesystem::create_directory_symlink(
        std::filesystem::path(hostsimProgram::otherUsersCopy(QOR_HOSTSIM_PROGRAM)).parent_path(),
        checkout + "/build/release/bin");
  }
  std::filesystem::create_directories(checkout + "/examples");
  std::filesystem::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", checkout + "/examples/sketch.svg");
  copyExample("sketch.svg");
  ASSERT_EQ(std::system(("touch '" + checkout + "/Sources/changed.cpp' && chmod -R a-w '" + checkout +
                         "' && chmod 777 '" + folder.path() + "' && mkdir -m 777 '" + folder.file("appdata") + "'")
                            .c_str()),
            0);
  const std::string tmp = folder.file("tmp");
  std::filesystem::create_directory(tmp);
  std::filesystem::permissions(tmp, std::filesystem::perms::all);
  auto runAsUser = [&](const std::vector<std::string>& args) {
    std::vector<std::string> argv{"run"};
    argv.insert(argv.end(), args.begin(), args.end());
    Launch launch;
    launch.folder = folder.path();
    launch.env = {path, "STUB_CMAKE_EXIT=1", "LOCALAPPDATA=" + folder.file("appdata"), "TMPDIR=" + tmp};
    launch.asNobody = root;
    return runProcess(checkout + "/run", argv, launch);
  };
  const std::string notRebuilt = "run: Sources/changed.cpp is newer than the built program, but this checkout "
                                 "cannot be written, so it is not rebuilt: running the program built before\n";
  Ran r = runAsUser({"--quiet", "sketch.svg"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find(notRebuilt), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Linking"), std::string::npos) << "not built: " << r.err;
  EXPECT_EQ(r.out.rfind("hostsim: sketch.svg: 12 paths in", 0), 0u) << r.out;

  r = runAsUser({"--quiet"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string said = "run: " + checkout + "/build/release/out cannot be written, so the result is saved in " +
                           tmp + "/junctate-out.";
  const size_t at = r.err.find(said);
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::string elsewhere = r.err.substr(at + said.size() - tmp.size() - 14, tmp.size() + 14 + 6);
  EXPECT_EQ(r.err.substr(at + said.size() + 6, 9), " instead\n") << r.err;
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/sketch-joined.svg")) << elsewhere;
  EXPECT_TRUE(std::filesystem::exists(elsewhere + "/panel.png")) << elsewhere;
  EXPECT_NE(r.out.find("sketch.svg: 12 paths in, 6 out, 6 joins made"), std::string::npos) << r.out;
  std::system(("chmod -R u+w '" + checkout + "'").c_str());
}

// Root's ./run in a checkout another user may write: the panel's picture in build/release/out goes through
// no link of theirs there to a file of root's; the run names the link and fails, and root's file is as it
// was.
TEST_F(RunScript, ThePanelsPictureGoesThroughNoLinkOfAnotherUsersInTheBuildFolder)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "another user's link takes root to make";
  firstRun();
  const std::string checkout = std::filesystem::canonical(folder.file("root")).string();
  std::filesystem::create_directories(checkout + "/examples");
  std::filesystem::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", checkout + "/examples/sketch.svg");
  const std::string out = checkout + "/build/release/out";
  std::filesystem::create_directories(out);
  ASSERT_EQ(::chmod(out.c_str(), 0777), 0);
  const std::string roots = std::filesystem::canonical(folder.path()).string() + "/roots";
  std::filesystem::create_directory(roots);
  ASSERT_EQ(::chmod(roots.c_str(), 0700), 0);
  writeBytes(roots + "/secret.conf", "root's own");
  std::filesystem::create_symlink(roots + "/secret.conf", out + "/panel.png");
  ASSERT_EQ(::lchown((out + "/panel.png").c_str(), 4242, 4242), 0);
  const Ran r = runScript({"--quiet"});
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_EQ(lastLine(r.err),
            "hostsim: --snapshot: cannot write " + out + "/panel.png: the link " + out + "/panel.png (to " +
                roots +
                "/secret.conf), owned by user 4242, leads out of that user's files: it is not "
                "followed");
  EXPECT_EQ(readBytes(roots + "/secret.conf"), "root's own");
  EXPECT_TRUE(std::filesystem::is_symlink(out + "/panel.png"));
}

// Every option of ./run --help is in the README, and every option of the README's usage is in the help.
TEST_F(AsAUserRunsIt, TheHelpAndTheReadmeAgree)
{
  const Ran r = run({"--help"});
  ASSERT_EQ(r.code, 0);
  const std::string readme = readBytes(QOR_SOURCE_DIR "/README.md");
  // "--name" or "-x" at the start of a word.
  auto optionsIn = [](const std::string& text) {
    std::set<std::string> found;
    auto letter = [](char c) { return c >= 'a' && c <= 'z'; };
    for (size_t at = 0; at + 1 < text.size(); ++at) {
      if (text[at] != '-' || (at > 0 && !std::strchr(" \t\n`([", text[at - 1])))
        continue;
      size_t end = at + (text[at + 1] == '-' ? 2 : 1);
      if (end >= text.size() || !letter(text[end]))
        continue;
      if (end == at + 1) {
        if (end + 1 < text.size() && std::isalnum(static_cast<unsigned char>(text[end + 1])))
          continue;
        found.insert(text.substr(at, 2));
        continue;
      }
      while (end < text.size() && (letter(text[end]) || text[end] == '-'))
        ++end;
      found.insert(text.substr(at, end - at));
      at = end - 1;
    }
    return found;
  };
  // The README's usage block: from "usage: ./run" to the end of its code block.
  const size_t usage = readme.find("usage: ./run");
  ASSERT_NE(usage, std::string::npos);
  const std::string block = readme.substr(usage, readme.find("```", usage) - usage);
  const std::set<std::string> inHelp = optionsIn(r.out), inReadme = optionsIn(readme),
                              inUsage = optionsIn(block);
  for (const std::string& name : inHelp)
    EXPECT_TRUE(inReadme.count(name)) << name << " is in --help but not in the README";
  for (const std::string& name : inUsage)
    EXPECT_TRUE(inHelp.count(name)) << name << " is in the README's usage but not in --help";
}

} // namespace cliprocess
