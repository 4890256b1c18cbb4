// The hostsim program run as a user runs it on what a hostile hand makes: drawings nested, chained and
// looped past reason, transforms that dwarf their paths, saves over other users' files, long names,
// saves killed half-way, and pipes, standard output and descriptors named as the target.
#include "files/inPlaceRuns.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace hostileRunsTest {

namespace fs = std::filesystem;

using ownedPaths::count;
using prefsTest::readBytes;
using prefsTest::writeBytes;

using hostsimProgram::deadProcess;
using hostsimProgram::filesIn;
using hostsimProgram::Finished;
using hostsimProgram::kNobody;
using hostsimProgram::Options;
using hostsimProgram::ownedBy;
using hostsimProgram::Program;
using hostsimProgram::treeSnapshot;

// Two lines whose ends meet, which every drawing below holds so that it has something to join.
const char* const kTwoLines = "<path id='l1' d='M0 90 L10 90'/><path id='l2' d='M10 90 L20 90'/>";

std::string drawing(const std::string& body)
{
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>" + std::string(kTwoLines) + body + "</svg>";
}

class HostileRuns : public ::testing::Test
{
protected:
  void SetUp() override { ::chmod(folder.path().c_str(), 0777); }
  std::string file(const std::string& name) const { return folder.file(name); }
  // Runs in the folder, its output beside the drawings.
  Program start(const std::vector<std::string>& args, Options options = {})
  {
    options.folder = folder.path();
    return Program(args, options, folder.path());
  }
  Finished run(const std::vector<std::string>& args, Options options = {}) { return start(args, options).finish(); }
  // Starts a save that the program holds itself in once the first bytes of its new text are written
  // (the host program's knob), and names its temporary file; empty when the program never stopped.
  std::string heldInASave(const std::vector<std::string>& args, std::unique_ptr<Program>& program)
  {
    {
      const inPlaceRuns::Knobs held({inPlaceRuns::textSignalAt(SIGSTOP, 1)});
      program = std::make_unique<Program>(args, Options{"", false, RLIM_INFINITY, -1, folder.path()}, folder.path());
    }
    if (!program->stopped())
      return "";
    for (const std::string& name : filesIn(folder.path()))
      if (inPlaceRuns::isTemporary(name))
        return name;
    return "";
  }

  prefsTest::TempFolder folder;
};

std::string repeat(const std::string& s, int n)
{
  std::string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

TEST_F(HostileRuns, HostileDepthsAndChainsAreRefusedOrOpenedWithoutACrash)
{
  auto chain = [](const char* element, const char* close, int n, bool loop) {
    std::string s = "<rect width='10' height='10' fill='url(#x0)'/>";
    for (int i = 0; i < n; ++i)
      s += std::string("<") + element + " id='x" + std::to_string(i) + "' href='#x" +
           std::to_string(loop ? (i + 1) % n : i + 1) + "'/>";
    return loop ? s : s + "<" + element + " id='x" + std::to_string(n) + "' width='1' height='1'>" + close;
  };
  std::string uses = "<use href='#s0'/>";
  for (int i = 0; i < 10000; ++i)
    uses += "<symbol id='s" + std::to_string(i) + "'><use href='#s" + std::to_string(i + 1) + "'/></symbol>";
  std::string rules, rulePaths;
  for (int i = 0; i < 20000; ++i) {
    rules += "[data-k='v" + std::to_string(i) + "']{stroke:red}";
    rulePaths += "<path data-k='v" + std::to_string(i) + "' d='M" + std::to_string(i) + " 0 L" + std::to_string(i) +
                 " 5'/>";
  }
  struct Case
  {
    const char* what;
    std::string body;
    const char* refusal; // empty: opened, joined and saved
  } cases[] = {
      {"a use chain of 10,000", uses, "elements and the symbols and patterns they use are nested more than 512 levels deep"},
      {":not( nested 20,000 deep", "<style>" + repeat(":not(", 20000) + "rect" + repeat(")", 20000) + "{fill:red}</style>",
       "a selector of the style sheet nests :not() more than 32 levels deep"},
      {"a gradient chain of 10,000", chain("linearGradient", "<stop/></linearGradient>", 10000, false), ""},
      {"a gradient loop of 10,000", chain("linearGradient", "", 10000, true), ""},
      {"a pattern chain of 10,000", chain("pattern", "<rect width='1' height='1'/></pattern>", 10000, false), ""},
      {"20,000 attribute rules over 20,000 paths", "<style>" + rules + "</style>" + rulePaths, ""},
  };
  for (const Case& c : cases) {
    writeBytes(file("hostile.svg"), drawing(c.body));
    fs::remove(file("out.svg"));
    const Finished f = run({"hostile.svg", "-o", "out.svg"});
    EXPECT_EQ(f.signal, 0) << c.what << ": " << f.err;
    if (*c.refusal) {
      EXPECT_EQ(f.code, 1) << c.what;
      EXPECT_NE(f.err.find("hostsim: cannot open hostile.svg: " + std::string(c.refusal)), std::string::npos)
          << c.what << ": " << f.err;
    } else {
      EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
      EXPECT_NE(f.out.find(" 1 join made"), std::string::npos) << c.what << ": " << f.out;
      EXPECT_NE(readBytes(file("out.svg")).find("</svg>"), std::string::npos) << c.what;
    }
  }
}

// Two touching 10-unit lines under each transform that swallows them keep their text; the lines of
// the drawing that can be joined are; nothing that is not a number is written.
TEST_F(HostileRuns, PathsATransformSwallowsAreSavedAsTheyWereRead)
{
  std::string body;
  std::vector<std::string> kept;
  int n = 0;
  for (const char* transform : {"translate(1e308 0)", "translate(1e20)", "skewX(90)"}) {
    body += "<g transform='" + std::string(transform) + "'>";
    for (const char* d : {"M0 5 L10 5", "M10 5 L20 5"}) {
      const std::string id = "t" + std::to_string(++n);
      body += "<path id='" + id + "' d='" + d + "'/>";
      kept.push_back("<path id=\"" + id + "\" d=\"" + d + "\" />");
    }
    body += "</g>";
  }
  writeBytes(file("swallowed.svg"), drawing(body));
  const Finished f = run({"swallowed.svg", "-o", "out.svg"});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_NE(f.out.find("2 paths in, 1 out, 1 join made"), std::string::npos) << f.out;
  EXPECT_NE(f.err.find("hostsim: swallowed.svg: 6 elements are kept as written and left out of the joins: their "
                       "transforms are too large, too small or too skewed for the drawing's coordinates (the first: "
                       "<path> id \"t1\" at line 1)"),
            std::string::npos)
      << f.err;
  const std::string out = readBytes(file("out.svg"));
  EXPECT_EQ(out.find("nan"), std::string::npos) << out;
  EXPECT_EQ(out.find("inf"), std::string::npos) << out;
  for (const std::string& element : kept)
    EXPECT_NE(out.find(element), std::string::npos) << element << "\n" << out;
}

// While a drawing is saved, its new text is in a file no more users may read than may read the
// drawing; the saved file has the drawing's mode.
TEST_F(HostileRuns, TheTemporaryFileIsNoMoreReadableThanTheDrawing)
{
  for (mode_t mode : {0600, 0640}) {
    writeBytes(file("private.svg"), drawing(""));
    ASSERT_EQ(::chmod(file("private.svg").c_str(), mode), 0);
    std::unique_ptr<Program> program;
    // With no umask to narrow it, the mode is the program's own choice.
    const mode_t was = ::umask(0);
    const std::string temporary = heldInASave({"--open", "private.svg", "--save", "private.svg"}, program);
    ::umask(was);
    ASSERT_FALSE(temporary.empty()) << "no save held";
    struct stat info{};
    ASSERT_EQ(::stat(file(temporary).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077 & ~mode, 0u) << std::oct << info.st_mode << " for a drawing of " << mode;
    program->resume();
    EXPECT_EQ(program->finish().code, 0);
    struct stat saved{};
    ASSERT_EQ(::stat(file("private.svg").c_str(), &saved), 0);
    EXPECT_EQ(saved.st_mode & 07777, mode);
  }
}

// Root saving a user's drawing leaves it the user's; a user who may write a drawing but not give a
// new file its owner writes it in place, where it stays the owner's.
TEST_F(HostileRuns, ADrawingSavedOverKeepsItsOwnerAndGroup)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user takes root";
  writeBytes(file("theirs.svg"), drawing(""));
  ASSERT_EQ(::chown(file("theirs.svg").c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(file("theirs.svg").c_str(), 0640), 0);
  Finished f = run({"theirs.svg", "-o", "theirs.svg"});
  EXPECT_EQ(f.code, 0) << f.err;
  struct stat info{};
  ASSERT_EQ(::stat(file("theirs.svg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(readBytes(file("theirs.svg")).find("l2"), std::string::npos) << "the lines were joined";

  if (!hostsimProgram::otherUserCanRun())
    return;
  writeBytes(file("roots.svg"), drawing(""));
  ASSERT_EQ(::chmod(file("roots.svg").c_str(), 0666), 0);
  struct stat before{};
  ASSERT_EQ(::stat(file("roots.svg").c_str(), &before), 0);
  Options asNobody{file("nobody"), true};
  f = run({"roots.svg", "-o", "roots.svg"}, asNobody);
  EXPECT_EQ(f.code, 0) << f.err;
  ASSERT_EQ(::stat(file("roots.svg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_ino, before.st_ino) << "written in place";
  EXPECT_EQ(readBytes(file("roots.svg")).find("l2"), std::string::npos) << "the lines were joined";
  for (const std::string& name : filesIn(folder.path()))
    EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(HostileRuns, TheLongestNamesAreSaved)
{
  const std::string plain = repeat("d", 246) + ".svg";   // 250 bytes
  const std::string longest = repeat("é", 125) + "x.svg"; // 255 bytes, a character of two on the cut
  for (const std::string& name : {plain, longest}) {
    writeBytes(file(name), drawing(""));
    const Finished f = run({name, "-o", name});
    EXPECT_EQ(f.code, 0) << name.size() << " bytes: " << f.err;
    EXPECT_EQ(readBytes(file(name)).find("l2"), std::string::npos) << name.size() << " bytes";
  }
  EXPECT_EQ(filesIn(folder.path()).size(), 4u) << "the two drawings, out.txt and err.txt: no temporary file";
}

// A save killed half-way leaves its temporary file; the next save in the folder, of whatever drawing,
// removes it, and nothing else: not the file of a writer that still holds it, nor anything not named
// as a save's temporary file is, nor what is no plain file.
TEST_F(HostileRuns, WhatAKilledSaveLeftGoesWithTheNextSaveInTheFolder)
{
  writeBytes(file("big.svg"), drawing(""));
  std::unique_ptr<Program> program;
  const std::string left = heldInASave({"--open", "big.svg", "--save", "big.svg"}, program);
  ASSERT_FALSE(left.empty()) << "no save held";
  ::kill(program->pid(), SIGKILL);
  EXPECT_EQ(program->finish().signal, SIGKILL);
  ASSERT_TRUE(fs::exists(file(left)));

  const std::string dead = std::to_string(deadProcess());
  const std::string held = ".held.svg.~" + dead + "-0.tmp";
  writeBytes(file(held), "a writer of another process namespace holds it");
  const int holder = ::open(file(held).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const std::vector<std::string> stay = {held, ".notes.~" + dead + "-1.tmp.bak", ".notes." + dead + "-1.tmp",
                                         "notes.~" + dead + "-1.tmp", ".link.~" + dead + "-0.tmp",
                                         ".folder.~" + dead + "-0.tmp"};
  for (size_t i = 1; i < 4; ++i)
    writeBytes(file(stay[i]), "not a save's");
  fs::create_symlink("big.svg", file(stay[4]));
  fs::create_directory(file(stay[5]));
  // Another user's file of a save's name, in a folder of neither's (as in a shared one): theirs.
  std::vector<std::string> kept = stay;
  if (::geteuid() == 0) {
    kept.push_back(".theirs.svg.~" + dead + "-0.tmp");
    writeBytes(file(kept.back()), "another user's");
    ASSERT_EQ(::chown(file(kept.back()).c_str(), kNobody, kNobody), 0);
  }

  writeBytes(file("other.svg"), drawing(""));
  const Finished f = run({"other.svg", "-o", "other.svg"});
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_FALSE(fs::exists(file(left))) << left;
  for (const std::string& name : kept)
    EXPECT_TRUE(fs::exists(fs::symlink_status(file(name)))) << name;
  ::close(holder);
}

// A pipe or standard output named as the target is written into; "-" is standard output, and the
// summary then goes to stderr; a file the shell opened for the program's output is written as opened.
TEST_F(HostileRuns, StandardOutputAndPipesNamedAsTheTargetAreWrittenInto)
{
  writeBytes(file("d.svg"), drawing(""));
  for (const char* target : {"-", "/dev/stdout", "/dev/fd/1"}) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    Options toPipe;
    toPipe.out = pipe[1];
    Program program = start({"d.svg", "-o", target}, toPipe);
    ::close(pipe[1]);
    std::string received;
    char buffer[4096];
    for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
      received.append(buffer, size_t(n));
    ::close(pipe[0]);
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 0) << target << ": " << f.err;
    EXPECT_EQ(received.rfind("<svg", 0), 0u) << target << ": " << received;
    EXPECT_EQ(received.find("hostsim:"), std::string::npos) << target << ": the drawing only";
    EXPECT_NE(received.find("</svg>"), std::string::npos) << target << ": " << received;
    EXPECT_NE(f.err.find("1 join made, 0 paths closed"), std::string::npos) << target << ": " << f.err;
  }
  EXPECT_FALSE(fs::exists(file("-"))) << "no file named -";

  // Into a file opened for appending: what it held stays, the drawing follows.
  writeBytes(file("log.svg"), "before\n");
  struct stat before{};
  ASSERT_EQ(::stat(file("log.svg").c_str(), &before), 0);
  const int appended = ::open(file("log.svg").c_str(), O_WRONLY | O_APPEND);
  Options toFile;
  toFile.out = appended;
  const Finished f = run({"d.svg", "-o", "/dev/stdout"}, toFile);
  ::close(appended);
  EXPECT_EQ(f.code, 0) << f.err;
  const std::string log = readBytes(file("log.svg"));
  EXPECT_EQ(log.rfind("before\n<svg", 0), 0u) << log;
  struct stat after{};
  ASSERT_EQ(::stat(file("log.svg").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file the shell opened is the one written";

  // A descriptor that is not open says so.
  const Finished closed = run({"d.svg", "-o", "/dev/fd/999"});
  EXPECT_EQ(closed.code, 1);
  EXPECT_NE(closed.err.find("cannot write /dev/fd/999: it is not open"), std::string::npos) << closed.err;
}

// The preference file as a run finds it: large but within the limit on disk, past it, a loop of links,
// a user's file under root's run, and root's run in a user's folder that holds nothing yet, or links
// the user put there.
class PreferenceFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    fs::create_directories(prefsFolder());
    // Whatever the umask: only the folder above the application data is one others may write, sticky as
    // the system's temporary folder (the run's own files are reached through no other).
    for (const std::string& made : {appData(), appData() + "/Tessfold", prefsFolder()})
      ::chmod(made.c_str(), 0755);
    ::chmod(folder.path().c_str(), 01777);
  }
  std::string appData() const { return folder.file("app"); }
  std::string prefsFolder() const { return appData() + "/Tessfold/Junctate 16"; }
  std::string prefsFile() const { return prefsFolder() + "/Preferences"; }
  Finished run() { return Program({}, {appData()}, folder.path()).finish(); }
  // A run with this local application data: root's, or the user's with asUser.
  Finished runIn(const std::string& data, const std::vector<std::string>& args = {}, bool asUser = false)
  {
    return Program(args, {data, asUser}, folder.path()).finish();
  }
  // Root's own settings, as a run of root's keeps them: their application data.
  std::string rootsSettings()
  {
    const std::string roots = folder.file("roots");
    EXPECT_EQ(runIn(roots).code, 0);
    EXPECT_TRUE(fs::exists(roots + "/Tessfold/Junctate 16/Preferences"));
    return roots;
  }
  // A folder of the user's (nobody's) alone, as their home is.
  // In a folder of root's that others may not write: in one they may, root's run uses no user's folder.
  std::string usersFolder(const std::string& name) const
  {
    fs::create_directory(folder.file("homes"));
    ::chmod(folder.file("homes").c_str(), 0755);
    const std::string path = folder.file("homes/" + name);
    fs::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ::chmod(path.c_str(), 0700);
    return path;
  }
  // A link the user put in their folder (the folders on its way made as theirs too).
  void usersLink(const std::string& target, const std::string& link) const
  {
    std::vector<fs::path> missing;
    for (fs::path up = fs::path(link).parent_path(); !fs::exists(up); up = up.parent_path())
      missing.insert(missing.begin(), up);
    for (const fs::path& up : missing) {
      fs::create_directory(up);
      ::chmod(up.c_str(), 0755); // whatever the umask: a folder others may write names no user
      ASSERT_EQ(::chown(up.c_str(), kNobody, kNobody), 0);
    }
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), kNobody, kNobody), 0);
  }

  prefsTest::TempFolder folder;
};

const char* const kNotFollowed =
    "A link owned by another user leads out of that user's files: it is not followed.";

// The limit counts the bytes on disk: line breaks read as two bytes each do not push a file over it.
TEST_F(PreferenceFiles, TheSizeLimitCountsTheFileOnDisk)
{
  constexpr size_t kLimit = 16u << 20;
  const std::string head = "{\"Prefs\":{\"pDist\":0.3}}";
  struct Case
  {
    const char* what;
    size_t size;
    char fill;
    bool read;
  };
  const Case cases[] = {
      {"15 MB of line breaks", 15u << 20, '\n', true},
      {"exactly 16 MiB of line breaks", kLimit, '\n', true},
      {"exactly 16 MiB of spaces", kLimit, ' ', true},
      {"a byte more", kLimit + 1, '\n', false},
  };
  for (const Case& c : cases) {
    fs::remove(prefsFile() + ".unreadable");
    writeBytes(prefsFile(), head + std::string(c.size - head.size(), c.fill));
    const Finished f = run();
    EXPECT_EQ(f.code, 0) << c.what << ": " << f.err;
    EXPECT_EQ(f.err.find("could not be read") == std::string::npos, c.read) << c.what << ": " << f.err;
    EXPECT_EQ(fs::exists(prefsFile() + ".unreadable"), !c.read) << c.what;
    EXPECT_NE(readBytes(prefsFile()).find(c.read ? "\"pDist\":0.3," : "\"pDist\":0.05,"), std::string::npos)
        << c.what << ": the distance in force";
  }
}

// Root's run over a user's settings (sudo keeps the user's environment) leaves the file the user's.
TEST_F(PreferenceFiles, RootsRunKeepsTheUsersFileTheirs)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "giving a file to another user takes root";
  // The user's folders, as the file is: another user's file in root's folders is no file of the run's.
  for (const std::string& each : {appData(), appData() + "/Tessfold", prefsFolder()})
    ASSERT_EQ(::chown(each.c_str(), kNobody, kNobody), 0);
  writeBytes(prefsFile(), "{\"Prefs\":{\"pDist\":0.3}}");
  ASSERT_EQ(::chown(prefsFile().c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(prefsFile().c_str(), 0600), 0);
  const Finished f = run();
  EXPECT_EQ(f.code, 0) << f.err;
  struct stat info{};
  ASSERT_EQ(::stat(prefsFile().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kNobody);
  EXPECT_EQ(info.st_gid, kNobody);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_NE(readBytes(prefsFile()).find("\"SaveCount\""), std::string::npos) << "it was saved";
}

// A loop of links in the file's place: the reason is said in words, not as a number, and once, though
// the run saves at start-up and again at shutdown.
TEST_F(PreferenceFiles, ALoopOfLinksIsSaidInWords)
{
  fs::create_symlink("Preferences-2", prefsFile());
  fs::create_symlink("Preferences", prefsFile() + "-2");
  const Finished f = run();
  EXPECT_EQ(f.code, 0) << f.err;
  const size_t said = f.err.find("could not save its settings in");
  EXPECT_NE(said, std::string::npos) << f.err;
  EXPECT_EQ(f.err.find("could not save its settings in", said + 1), std::string::npos) << f.err;
  EXPECT_NE(f.err.find("(The name of the file cannot be resolved by the system.)"), std::string::npos) << f.err;
  EXPECT_EQ(f.err.find("system error"), std::string::npos) << f.err;
}

// Root's first run with the user's local application data (sudo keeps the user's environment) makes
// the folders and the file as the user's, so that the user's own runs go on storing and reading them.
TEST_F(PreferenceFiles, RootsFirstRunInTheUsersFolderMakesItAllTheirs)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "a run as root and one as another user: " << hostsimProgram::whyNoOtherUser();
  // A name of several bytes a character; the folders above the application data are missing too.
  const std::string home = usersFolder("hôme-ユーザー");
  const std::string data = home + "/.local/share";
  const std::string prefs = data + "/Tessfold/Junctate 16";
  const std::string d = folder.file("d.svg");
  writeBytes(d, drawing(""));

  const Finished first = runIn(data);
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_NE(first.err.find("alert: Welcome to Junctate!"), std::string::npos) << first.err;
  for (const std::string& made : {home + "/.local", data, data + "/Tessfold", prefs, prefs + "/Preferences"})
    EXPECT_TRUE(ownedBy(made, kNobody));
  EXPECT_EQ(filesIn(prefs), std::vector<std::string>{"Preferences"}) << "no temporary file is left";

  // The user's next run stores the value it typed; the one after reads it back.
  const Finished typed = runIn(data, {d, "--type", "Distance=0.3"}, true);
  EXPECT_EQ(typed.code, 0) << typed.err;
  // Its cache folder is not there yet, in the test's folder, sticky, which anyone may write: the font
  // library's is not kept.
  EXPECT_EQ(typed.err, "hostsim: the font library reads none of this user's settings, fonts or caches: " +
                           folder.path() + "/cache is not there, in a sticky folder that anyone may write\n");
  EXPECT_NE(readBytes(prefs + "/Preferences").find("\"pDist\":0.3,"), std::string::npos);
  const Finished read = runIn(data, {d}, true);
  EXPECT_EQ(read.code, 0) << read.err;
  EXPECT_NE(read.out.find("(distance 0.3,"), std::string::npos) << read.out;

  // A second time round: root's run reads the user's value and what it writes stays theirs. (The user's
  // result in the sticky folder is not root's to replace: it goes first.)
  fs::remove(folder.file("d-joined.svg"));
  const Finished again = runIn(data, {d});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_NE(again.out.find("(distance 0.3,"), std::string::npos) << again.out;
  EXPECT_TRUE(ownedBy(prefs + "/Preferences", kNobody));
  EXPECT_EQ(filesIn(prefs), std::vector<std::string>{"Preferences"});
}

// A link the user put in their folder takes root's run only to what the user owns: to anything else
// it is not followed, the run says why once and goes on with the defaults, as a run whose settings
// cannot be stored does, and nothing there is made, written or given away, the second time round too.
TEST_F(PreferenceFiles, RootsRunFollowsNoLinkOfTheUserOutOfTheirOwnFiles)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "a run as root over another user's links: " << hostsimProgram::whyNoOtherUser();
  // Root's own settings; a folder of a third user; one of the system's with a file in it, as /etc
  // holds passwd; a link of root's to root's folder.
  const std::string roots = rootsSettings();
  const std::string rootsPrefs = roots + "/Tessfold/Junctate 16/Preferences";
  // In a folder others may not write, where the run meets the third user's folder through the link.
  const std::string third = usersFolder("third");
  ASSERT_EQ(::chown(third.c_str(), 4242, 4242), 0);
  const std::string system = folder.file("etc");
  fs::create_directory(system);
  writeBytes(system + "/passwd", "root:x:0:0:root:/root:/bin/sh\n");
  const std::string rootsLink = folder.file("roots-link");
  fs::create_symlink(roots, rootsLink);
  const std::string watched = treeSnapshot(roots) + treeSnapshot(third) + treeSnapshot(system);

  const std::string prefs = "data/Tessfold/Junctate 16/Preferences";
  struct Row
  {
    const char* what;
    std::string link; // below the user's home
    std::string target;
    int runs;                  // a second one finds what the first left
    std::string data = "data"; // the application data below the home
    // The line where it is not the link's: another user's folder it leads to, or (the start folder reached
    // through the link being root's) the user's home, each named with its owner.
    std::string named = "";
  } rows[] = {
      {"Tessfold to a folder of root's", "data/Tessfold", roots, 2},
      {"Tessfold to root's own preference folder", "data/Tessfold", roots + "/Tessfold", 1},
      {"Tessfold to a folder of a third user", "data/Tessfold", third, 1, "data",
       third + " is a folder owned by user 4242"},
      {"Tessfold to root's link to root's folder", "data/Tessfold", rootsLink, 1},
      {"Tessfold to the system's folder, relative", "data/Tessfold", "../../etc", 1},
      {"a folder above the application data to root's folder", ".local", roots, 1, ".local/share", "HOME"},
      {"Junctate 16 to the system's folder", "data/Tessfold/Junctate 16", system, 1},
      {"Preferences to the system's file", prefs, system + "/passwd", 1},
      {"Preferences to root's preference file", prefs, rootsPrefs, 1},
      {"Preferences to a name not yet made in the system's folder", prefs, system + "/made", 1},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string home = usersFolder("user-" + std::to_string(++n));
    const std::string data = home + "/" + row.data;
    usersLink(row.target, home + "/" + row.link);
    for (int round = 1; round <= row.runs; ++round) {
      const Finished f = runIn(data);
      EXPECT_EQ(f.code, 0) << row.what << ", round " << round << ": " << f.err;
      EXPECT_EQ(treeSnapshot(roots) + treeSnapshot(third) + treeSnapshot(system), watched)
          << row.what << ", round " << round;
      EXPECT_TRUE(fs::is_symlink(home + "/" + row.link)) << row.what;
      if (row.link == "data/Tessfold/Junctate 16") {
        // Not a folder that can be made: said as the plug-in says it.
        EXPECT_NE(f.err.find("alert: There was an error verifying the preferences location."),
                  std::string::npos)
            << row.what << ": " << f.err;
        continue;
      }
      const std::string named =
          row.named == "HOME" ? home + " is a folder owned by user nobody (65534)" : row.named;
      if (named.empty()) {
        EXPECT_EQ(count(f.err, kNotFollowed), 1u) << row.what << ", round " << round << ": " << f.err;
      } else {
        EXPECT_EQ(count(f.err, "hostsim: " + named + ": it is left as it is\n"), 1u)
            << row.what << ", round " << round << ": " << f.err;
      }
      EXPECT_NE(f.err.find(row.link == prefs ? "alert: Junctate could not save its settings in "
                                             : "alert: Junctate cannot keep its settings: the folder "),
                std::string::npos)
          << row.what << ": " << f.err;
    }
  }

  // To what the user owns, a link of theirs is followed, and what root's run makes there is theirs.
  const std::string data = usersFolder("user-own") + "/data";
  const std::string elsewhere = usersFolder("user-own/elsewhere");
  usersLink(elsewhere, data + "/Tessfold");
  const Finished f = runIn(data);
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_TRUE(ownedBy(elsewhere + "/Junctate 16/Preferences", kNobody));
  EXPECT_TRUE(ownedBy(elsewhere + "/Junctate 16", kNobody));
}

// Between the moment root's run looks at a name and the moment it uses it, the user puts something else
// there. The run holds itself at that moment (the Windows layer's stop knob, QORWIN_FILE_SIGNAL) while the
// test swaps, as the user or as root standing in for what a user may do on a system that lets users link
// others' files: the folder Tessfold, once the run has made the product folder in it, for a link to root's
// folder; the temporary file of a save, about to be moved over the preference file, for a link to root's
// file or a second name of it; and the preference file, reached through the user's link into their own
// folder (or itself the user's link to a file of theirs), between the walk to it and its open for reading,
// or its replacement, for a second name of root's file. Nothing of root's changes, is read, or is given
// away.
TEST_F(PreferenceFiles, WhatTheUserSwapsWhileRootsRunWorksLeadsItNowhereElse)
{
  if (!hostsimProgram::otherUserCanRun())
    GTEST_SKIP() << "a run as root beside a process of another user: " << hostsimProgram::whyNoOtherUser();
  const std::string roots = rootsSettings();
  const std::string rootsPrefs = roots + "/Tessfold/Junctate 16/Preferences";
  // Root's own distance, which no run in the user's folder may read.
  std::string rootsText = readBytes(rootsPrefs);
  const size_t at = rootsText.find("\"pDist\":0.05");
  ASSERT_NE(at, std::string::npos) << rootsText;
  rootsText.replace(at, 12, "\"pDist\":0.75");
  writeBytes(rootsPrefs, rootsText);
  const std::string watched = treeSnapshot(roots);
  writeBytes(folder.file("d.svg"), drawing(""));
  struct stat rootsFile{};
  ASSERT_EQ(::stat(rootsPrefs.c_str(), &rootsFile), 0);

  // The program started with the stop knob, held at the step, swapped there, and run to its end.
  const auto swappedAt = [&](const std::string& data, const std::string& step,
                             const std::function<void()>& swap) {
    const std::string knob = std::to_string(SIGSTOP) + "@" + step;
    ::setenv("QORWIN_FILE_SIGNAL", knob.c_str(), 1);
    Program program({"d.svg"}, {data, false, RLIM_INFINITY, -1, folder.path()}, folder.path());
    ::unsetenv("QORWIN_FILE_SIGNAL");
    EXPECT_TRUE(program.stopped()) << step;
    swap();
    program.resume();
    return program.finish();
  };

  // The folder: the user's Tessfold traded places with a link of theirs to root's folder.
  {
    const std::string data = usersFolder("user-swap");
    const std::string real = usersFolder("user-swap/Tessfold");
    const std::string other = data + "/Tessfold.other";
    usersLink(roots, other);
    const Finished f = swappedAt(data, "made:Junctate 16", [&] {
      EXPECT_EQ(::renameat2(AT_FDCWD, real.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE), 0);
    });
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(treeSnapshot(roots), watched) << f.err;
    EXPECT_NE(f.err.find("hostsim: the link " + data + "/Tessfold (to " + roots + ")"), std::string::npos)
        << f.err;
  }
  // The temporary file of a save: a link to root's preference file put in its place, or a second name of
  // that file.
  for (const bool hardLink : {false, true}) {
    const std::string data = usersFolder(hardLink ? "user-hard" : "user-temp") + "/data";
    const std::string prefs = data + "/Tessfold/Junctate 16";
    ASSERT_EQ(runIn(data).code, 0);
    ASSERT_TRUE(ownedBy(prefs, kNobody));
    const Finished f = swappedAt(data, "write:Preferences", [&] {
      for (const std::string& name : filesIn(prefs)) {
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0)
          continue;
        const std::string temporary = prefs + "/" + name;
        fs::remove(temporary);
        if (hardLink)
          EXPECT_EQ(::link(rootsPrefs.c_str(), temporary.c_str()), 0);
        else
          usersLink(rootsPrefs, temporary);
      }
    });
    EXPECT_EQ(f.signal, 0) << f.err;
    EXPECT_EQ(treeSnapshot(roots), watched) << (hardLink ? "hard link" : "link") << ": " << f.err;
    EXPECT_TRUE(ownedBy(prefs + "/Preferences", kNobody)) << (hardLink ? "hard link" : "link");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(prefs + "/Preferences")))
        << (hardLink ? "hard link" : "link");
  }
  // The preference file, reached through the user's link to a folder of their own, or itself the user's link
  // to a file of their own: a second name of root's file put in its place after the walk, before it is
  // read, or before it is replaced. Root's distance is never in force, and nothing of root's owner is left
  // in the user's folder.
  const struct
  {
    const char* step;
    bool fileLinked; // Preferences itself the link, else the folder Tessfold
  } linked[] = {{"read:Preferences", false}, {"write:Preferences", false}, {"read:own-prefs", true}};
  for (const auto& row : linked) {
    const std::string step = row.step;
    const std::string home = usersFolder("user-" + step);
    const std::string elsewhere = usersFolder("user-" + step + "/elsewhere");
    const std::string data = home + "/data";
    if (row.fileLinked)
      usersLink(elsewhere + "/own-prefs", data + "/Tessfold/Junctate 16/Preferences");
    else
      usersLink(elsewhere, data + "/Tessfold");
    ASSERT_EQ(runIn(data).code, 0);
    const std::string prefs =
        row.fileLinked ? elsewhere + "/own-prefs" : elsewhere + "/Junctate 16/Preferences";
    ASSERT_TRUE(ownedBy(prefs, kNobody)) << step;
    const Finished f = swappedAt(data, step, [&] {
      fs::remove(prefs);
      EXPECT_EQ(::link(rootsPrefs.c_str(), prefs.c_str()), 0);
    });
    EXPECT_EQ(f.code, 0) << step << ": " << f.err;
    EXPECT_EQ(f.out.find("distance 0.75"), std::string::npos) << step << ": " << f.out;
    EXPECT_EQ(treeSnapshot(roots), watched) << step << ": " << f.err;
    const std::string prefsFolder = fs::path(prefs).parent_path().string();
    for (const std::string& name : filesIn(prefsFolder)) {
      struct stat info{};
      ASSERT_EQ(::lstat((prefsFolder + "/" + name).c_str(), &info), 0);
      EXPECT_TRUE(info.st_uid == kNobody ||
                  (info.st_ino == rootsFile.st_ino && info.st_dev == rootsFile.st_dev))
          << step << ": " << name << " is " << info.st_uid << "'s";
    }
  }
}

} // namespace hostileRunsTest
