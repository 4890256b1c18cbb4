// A drawing saved onto a link: the link stays a link, and the file it names, wherever that is, gets the
// drawing, with no temporary file left beside either. A result whose name the program chose (a drawing's
// DRAWING-joined.svg beside it) is written through another user's link only into that user's files.
#include "cli/Runner.h"
#include "cli/cliProcess.h"
#include "files/inPlaceRuns.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace clilinks {

namespace fs = std::filesystem;
using cliprocess::lastLine;
using hostsimProgram::ownedBy;
using hostsimProgram::treeSnapshot;
using prefsTest::readBytes;
using prefsTest::writeBytes;

TEST(SavedLinks, ADrawingSavedOntoALinkKeepsTheLinkAndReplacesTheFileItNames)
{
  const struct
  {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links; // (link, what it names), made in order
    const char* lands;                                      // the file out.svg leads to
    bool made = true;                                       // whether that file is there
  } cases[] = {
      {"a link into another folder", {{"out.svg", "@/elsewhere/real.svg"}}, "elsewhere/real.svg"},
      {"a link beside its file", {{"out.svg", "real.svg"}}, "real.svg"},
      {"a link to a link",
       {{"middle.svg", "@/elsewhere/real.svg"}, {"out.svg", "middle.svg"}},
       "elsewhere/real.svg"},
      {"a link to a file not made yet", {{"out.svg", "real.svg"}}, "real.svg", false},
      {"a link to a link, relative, to a file not made yet in another folder",
       {{"elsewhere/middle.svg", "real.svg"}, {"out.svg", "elsewhere/middle.svg"}},
       "elsewhere/real.svg",
       false},
  };
  for (const auto& c : cases) {
    prefsTest::TempFolder folder;
    fs::create_directory(folder.file("elsewhere"));
    const std::string drawing = folder.file("sketch.svg");
    fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", drawing);
    for (const auto& [link, names] : c.links) {
      const std::string target = names[0] == '@' ? folder.path() + (names + 1) : names;
      const std::string real = names[0] == '@' ? target : folder.file(target);
      if (c.made && !fs::exists(fs::symlink_status(real)))
        writeBytes(real, "the old drawing");
      fs::create_symlink(target, folder.file(link));
    }
    const std::string real = folder.file(c.lands);
    const std::string out = folder.file("out.svg");
    const char* args[] = {"hostsim", QOR_PLUGIN_MODULE, "--quiet", drawing.c_str(), "-o", out.c_str()};
    std::ostringstream said, err;
    ASSERT_EQ(hostsim::runCommandLine(int(std::size(args)), args, said, err), 0)
        << c.what << ": " << err.str();

    for (const auto& [link, names] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.file(link))) << c.what << ": " << link << " is no link any more";
      EXPECT_EQ(fs::read_symlink(folder.file(link)).string(),
                names[0] == '@' ? folder.path() + (names + 1) : std::string(names))
          << c.what;
    }
    const std::string saved = readBytes(real);
    EXPECT_NE(saved.find("<svg"), std::string::npos) << c.what << ": the file the link names holds\n"
                                                     << saved;
    for (const std::string& place : {folder.path(), folder.file("elsewhere")})
      for (const auto& entry : fs::directory_iterator(place))
        EXPECT_NE(entry.path().filename().string()[0], '.') << c.what << ": left behind: " << entry.path();
  }
}

constexpr uid_t kUser = hostsimProgram::kNobody;
// Another user, who owns no file here but what a row gives them.
constexpr uid_t kOther = inPlaceRuns::kStranger;

const char* const kNotFollowed = ", leads out of that user's files: it is not followed";
const char* const kInStickyFolder =
    ", is in a sticky folder that anyone may write, and is not this user's, the "
    "drawing owner's or the folder owner's: it is not followed";
const char* const kUsersLink = "owned by user nobody (65534)";
const char* const kOthersLink = "owned by user 4242";

// Root's run over a user's drawing (the README's one-liner, ./run home/d.svg), and a user's run in a
// sticky folder that others write: the result's name is the program's choice, so a link of another user
// on its way (the result itself, or a folder the drawing is reached through) is followed only into that
// user's own files. Anything else is not written through: the run says so in one line and fails the
// drawing (a link at the result's name before the drawing is joined), and what the link leads to is as it was, byte for byte, the second time round too. What root's
// run makes in the user's folder is the user's.
class DefaultResults : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "root's run over another user's links, and a run as that user: "
                   << hostsimProgram::whyNoOtherUser();
    ::chmod(folder.path().c_str(), 0755);
    fs::create_directory(file("scratch"));
    ::chmod(file("scratch").c_str(), 0777);
    // Root's own: a folder only root may enter, a file only root may read, and a drawing.
    fs::create_directory(file("roots"));
    ::chmod(file("roots").c_str(), 0700);
    writeBytes(file("roots/secret"), "root's own\n");
    ::chmod(file("roots/secret").c_str(), 0600);
    fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", file("roots/d.svg"));
  }
  std::string file(const std::string& name) const { return folder.file(name); }
  // A folder of the user's, with the user's drawing d.svg in it.
  std::string usersFolder(const std::string& name, uid_t uid = kUser)
  {
    fs::create_directories(file(name));
    EXPECT_EQ(::chown(file(name).c_str(), uid, uid), 0);
    fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", file(name + "/d.svg"));
    EXPECT_EQ(::chown(file(name + "/d.svg").c_str(), uid, uid), 0);
    return file(name);
  }
  void link(const std::string& target, const std::string& at, uid_t uid = kUser)
  {
    fs::create_symlink(target, file(at));
    ASSERT_EQ(::lchown(file(at).c_str(), uid, uid), 0);
  }
  // Root's run in the test's folder (or the user's, asUser), the drawing as typed.
  hostsimProgram::Finished run(const std::vector<std::string>& args, bool asUser = false,
                               const std::string& in = "")
  {
    return hostsimProgram::Program(args,
                                   {file(asUser ? "scratch/app" : "app"), asUser, RLIM_INFINITY, -1,
                                    in.empty() ? folder.path() : in},
                                   file("scratch"))
        .finish();
  }

  prefsTest::TempFolder folder;
};

TEST_F(DefaultResults, AResultIsWrittenThroughAnotherUsersLinkOnlyIntoThatUsersFiles)
{
  // A long drawing name: its result's name is cut and marked with a hash.
  const std::string longName = std::string(246, 'd') + ".svg";
  std::string longResult; // from the test's folder
  struct Row
  {
    const char* what;
    std::function<void(const std::string& home)> make; // beside the user's home/d.svg
    std::string drawing;                               // as typed, from the test's folder
    std::string result;                                // where it goes when written; empty: refused
    // When refused: the result and the link the line names (the long result where empty), what it says.
    std::string refused = "", link = "", text = "";
  } rows[] = {
      {"the result a link of the user's to root's file",
       [&](const std::string& home) { link(file("roots/secret"), home + "/d-joined.svg"); }, "/d.svg", "",
       "/d-joined.svg", "/d-joined.svg", file("roots/secret")},
      {"the result a link of the user's, relative, to root's file",
       [&](const std::string& home) { link("../roots/secret", home + "/d-joined.svg"); }, "/d.svg", "",
       "/d-joined.svg", "/d-joined.svg", "../roots/secret"},
      {"the drawing's folder reached through a link of the user's to root's folder",
       [&](const std::string& home) { link(file("roots"), home + "/in"); }, "/in/d.svg", "",
       "/in/d-joined.svg", "/in", file("roots")},
      {"the result a link of the user's to a file of theirs",
       [&](const std::string& home) {
         writeBytes(file(home + "/mine.svg"), "the user's");
         ASSERT_EQ(::chown(file(home + "/mine.svg").c_str(), kUser, kUser), 0);
         link("mine.svg", home + "/d-joined.svg");
       },
       "/d.svg", "/mine.svg"},
      {"the result a link of the user's to a name of theirs not made yet",
       [&](const std::string& home) { link("new.svg", home + "/d-joined.svg"); }, "/d.svg", "/new.svg"},
      {"the drawing's folder reached through a link of the user's to a folder of theirs",
       [&](const std::string& home) {
         usersFolder(home + "/elsewhere");
         link("elsewhere", home + "/in");
       },
       "/in/d.svg", "/elsewhere/d-joined.svg"},
      {"no result yet", [](const std::string&) {}, "/d.svg", "/d-joined.svg"},
      {"a long name, its result a link of the user's to root's file",
       [&](const std::string& home) {
         fs::rename(file(home + "/d.svg"), file(home + "/" + longName));
         // The name the program gives its result, from a run that makes it.
         const hostsimProgram::Finished first = run({home + "/" + longName});
         ASSERT_EQ(first.code, 0) << first.err;
         const size_t at = first.out.find("result: ");
         ASSERT_NE(at, std::string::npos) << first.out;
         longResult = first.out.substr(at + 8, first.out.find('\n', at) - at - 8);
         ASSERT_GT(longResult.size(), 250u) << longResult;
         fs::remove(file(longResult));
         link(file("roots/secret"), longResult);
       },
       "/" + longName, "", "", "", file("roots/secret")},
  };
  const std::string roots = treeSnapshot(file("roots"));
  int n = 0;
  for (const Row& row : rows) {
    const std::string home = "home-" + std::to_string(++n);
    usersFolder(home);
    ASSERT_NO_FATAL_FAILURE(row.make(home)) << row.what;
    const std::string drawing = home + row.drawing;
    const std::string users = treeSnapshot(file(home));
    // A second run finds what the first left.
    for (int round = 1; round <= 2; ++round) {
      const hostsimProgram::Finished f = run({drawing});
      if (row.result.empty()) {
        // The result, and the link that keeps it from being written: what it says and whose it is. A link
        // at the result's name is found before the drawing is joined; one on the way to a name not there,
        // by the save.
        const std::string result = row.refused.empty() ? longResult : home + row.refused;
        const std::string named = row.link.empty() ? longResult : home + row.link;
        const std::string why = "the link " + named + " (to " + row.text + "), " + kUsersLink + kNotFollowed;
        const bool ahead = named == result;
        EXPECT_EQ(f.code, ahead ? 2 : 1) << row.what << ", round " << round << ": " << f.err;
        EXPECT_EQ(lastLine(f.err), ahead ? "hostsim: " + drawing + ": its result " + result +
                                               " would not be saved: " + why +
                                               "; name its result elsewhere with -o OUT.svg after it"
                                         : "hostsim: cannot write " + result + ": " + why)
            << row.what << ", round " << round;
        EXPECT_EQ(treeSnapshot(file(home)), users) << row.what << ", round " << round;
      } else {
        EXPECT_EQ(f.code, 0) << row.what << ", round " << round << ": " << f.err;
        EXPECT_NE(readBytes(file(home + row.result)).find("<svg"), std::string::npos) << row.what;
        EXPECT_TRUE(ownedBy(file(home + row.result), kUser)) << row.what << ": the user's";
      }
      EXPECT_EQ(treeSnapshot(file("roots")), roots) << row.what << ", round " << round;
    }
    for (const std::string& name : hostsimProgram::filesIn(file(home)))
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << row.what << ": " << name;
  }
}

// A batch whose third result's name is a link the save is sure to refuse is refused before any drawing is
// joined (exit 2, nothing made), the line naming the result and where the link leads, or the link and its
// owner where the save would not follow it; a typed name (-o) as typed. The link's target is only looked
// at: another user's pipe there is never opened. Root's batch over the user's links into root's own folder
// says the same whether the name there is or is not.
TEST_F(DefaultResults, ABatchWhoseThirdResultIsALinkTheSaveWouldRefuseIsRefusedBeforeAnyJoin)
{
  const std::string real = fs::canonical(folder.path()).string() + "/";
  // The other user's: a folder only they may write, with a file all may read, and one anyone may write, with
  // their pipe that anyone may write, whose reader watches for a writer. A sticky folder anyone may write, as
  // the system's temporary folder is.
  usersFolder("theirs", kOther);
  writeBytes(file("theirs/t.svg"), "theirs");
  ASSERT_EQ(::chown(file("theirs/t.svg").c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(file("theirs/t.svg").c_str(), 0644), 0);
  usersFolder("open", kOther);
  ASSERT_EQ(::chmod(file("open").c_str(), 0777), 0);
  ASSERT_EQ(::mkfifo(file("open/pipe").c_str(), 0666), 0);
  ASSERT_EQ(::chown(file("open/pipe").c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(file("open/pipe").c_str(), 0666), 0);
  const int reader = ::open(file("open/pipe").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  fs::create_directory(file("sticky"));
  ASSERT_EQ(::chmod(file("sticky").c_str(), 01777), 0);
  const std::string pipe =
      "it leads to " + real +
      "open/pipe, a pipe owned by user 4242, and a result goes into no pipe or device of "
      "another user's: it is left as it is";
  const std::string outOfRoots = ", owned by user nobody (65534), leads out of that user's files: it is not "
                                 "followed";
  const struct
  {
    const char* what;
    std::string at; // the folder of the user's drawings d1, d2 and d3
    std::function<void(const std::string& at)> make;
    std::string why;    // after "would not be saved: "
    bool typed = false; // d3's result named with -o AT/typed.svg, the link
    bool asRoot = false;
  } rows[] = {
      {"a link to a folder", "lk1",
       [&](const std::string& at) {
         usersFolder(at + "/sub");
         link("sub", at + "/d3-joined.svg");
       },
       "it leads to " + real + "lk1/sub, a folder"},
      {"a link to another user's file they alone may write", "lk2",
       [&](const std::string& at) { link(file("theirs/t.svg"), at + "/d3-joined.svg"); },
       "it leads to " + real +
           "theirs/t.svg, a file owned by user 4242 that this user may not write "
           "(Permission denied)"},
      {"a link to a new name in another user's folder", "lk3",
       [&](const std::string& at) { link(file("theirs/new.svg"), at + "/d3-joined.svg"); },
       "it leads into " + real + "theirs, a folder this user may not write (Permission denied)"},
      {"a link to the user's file in a folder of theirs they may not write", "lk4",
       [&](const std::string& at) {
         usersFolder(at + "/ro");
         ASSERT_EQ(::chmod(file(at + "/ro").c_str(), 0555), 0);
         link("ro/d.svg", at + "/d3-joined.svg");
       },
       "it leads into " + real + "lk4/ro, a folder this user may not write (Permission denied)"},
      {"another user's link in a sticky folder", "sticky",
       [&](const std::string& at) { link(file("theirs/t.svg"), at + "/d3-joined.svg", kOther); },
       "the link sticky/d3-joined.svg (to " + file("theirs/t.svg") + "), " + kOthersLink + kInStickyFolder},
      {"a link to another user's pipe", "lk6",
       [&](const std::string& at) { link(file("open/pipe"), at + "/d3-joined.svg"); }, pipe},
      {"a typed name, a link to another user's pipe", "lk7",
       [&](const std::string& at) { link(file("open/pipe"), at + "/typed.svg"); }, pipe, true},
      {"root's batch, the user's link to root's file", "lkR",
       [&](const std::string& at) { link(file("roots/secret"), at + "/d3-joined.svg"); },
       "the link lkR/d3-joined.svg (to " + file("roots/secret") + ")" + outOfRoots, false, true},
      {"root's batch, the user's link to a name not made in root's folder", "lkR",
       [&](const std::string& at) {
         fs::remove(file(at + "/d3-joined.svg"));
         link(file("roots/none"), at + "/d3-joined.svg");
       },
       "the link lkR/d3-joined.svg (to " + file("roots/none") + ")" + outOfRoots, false, true},
  };
  for (const auto& row : rows) {
    const std::string& at = row.at;
    if (!fs::exists(file(at)))
      usersFolder(at);
    for (const char* d : {"/d1.svg", "/d2.svg", "/d3.svg"})
      if (!fs::exists(file(at + d))) {
        fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", file(at + d));
        ASSERT_EQ(::chown(file(at + d).c_str(), kUser, kUser), 0);
      }
    ASSERT_NO_FATAL_FAILURE(row.make(at)) << row.what;
    const auto snapshot = [&] {
      std::string all;
      for (const std::string& watched :
           {at, std::string("theirs"), std::string("open"), std::string("roots")})
        all += treeSnapshot(file(watched));
      return all;
    };
    const std::string before = snapshot();
    std::vector<std::string> args{at + "/d1.svg", at + "/d2.svg", at + "/d3.svg"};
    if (row.typed)
      args.insert(args.end(), {"-o", at + "/typed.svg"});
    const hostsimProgram::Finished f = run(args, !row.asRoot);
    const std::string line = row.typed
                                 ? "hostsim: -o " + at + "/typed.svg: the result of " + at +
                                       "/d3.svg would not be saved there: " + row.why + "; name another file"
                                 : "hostsim: " + at + "/d3.svg: its result " + at +
                                       "/d3-joined.svg would not be saved: " + row.why +
                                       "; name its result elsewhere with -o OUT.svg after it";
    EXPECT_EQ(f.code, 2) << row.what << ": " << f.err;
    EXPECT_EQ(f.err, line + "\n") << row.what;
    EXPECT_EQ(f.out, "") << row.what;
    EXPECT_EQ(snapshot(), before) << row.what;
    pollfd watch{reader, POLLIN, 0};
    EXPECT_EQ(::poll(&watch, 1, 0), 0)
        << row.what << ": the pipe's reader saw a writer (" << watch.revents << ")";
  }
  ::close(reader);
}

// Between root's run looking at the result's name and writing it, the user puts a link there to root's
// file, or a link to root's folder in the place of the drawing's folder (the program holds itself once
// the first bytes of its text are written, by its own knob): the result goes to the name as it was
// looked at or nowhere, never through the link.
TEST_F(DefaultResults, ALinkSwappedInWhileRootsRunWorksLeadsItNowhereElse)
{
  const std::string roots = treeSnapshot(file("roots"));
  struct Row
  {
    const char* what;
    bool resultThere; // the user's result of an earlier run
    bool folder;      // else the result's name
  } rows[] = {
      {"a link to root's file put at the result's name", false, false},
      {"a link to root's file put in the place of the user's earlier result", true, false},
      {"a link to root's folder put in the place of the drawing's folder", false, true},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string home = "swap-" + std::to_string(++n);
    usersFolder(home + "/sub");
    ASSERT_EQ(::chown(file(home).c_str(), kUser, kUser), 0);
    if (row.resultThere) {
      writeBytes(file(home + "/sub/d-joined.svg"), "an earlier result");
      ASSERT_EQ(::chown(file(home + "/sub/d-joined.svg").c_str(), kUser, kUser), 0);
    }
    inPlaceRuns::Knobs held({inPlaceRuns::textSignalAt(SIGSTOP, 1)});
    hostsimProgram::Program program({home + "/sub/d.svg"},
                                    {file("app"), false, RLIM_INFINITY, -1, folder.path()}, file("scratch"));
    ASSERT_TRUE(program.stopped()) << row.what;
    if (row.folder) {
      fs::rename(file(home + "/sub"), file(home + "/away"));
      link(file("roots"), home + "/sub");
    } else {
      fs::remove(file(home + "/sub/d-joined.svg"));
      link(file("roots/secret"), home + "/sub/d-joined.svg");
    }
    program.resume();
    const hostsimProgram::Finished f = program.finish();
    EXPECT_EQ(treeSnapshot(file("roots")), roots) << row.what << ": " << f.err;
    if (row.folder) {
      EXPECT_EQ(f.code, 1) << row.what;
      EXPECT_EQ(lastLine(f.err),
                "hostsim: cannot write " + home + "/sub/d-joined.svg: No such file or directory")
          << row.what;
      EXPECT_EQ(hostsimProgram::filesIn(file(home + "/away")), std::vector<std::string>{"d.svg"}) << row.what;
    } else {
      EXPECT_EQ(f.code, 0) << row.what << ": " << f.err;
      EXPECT_FALSE(fs::is_symlink(file(home + "/sub/d-joined.svg"))) << row.what << ": the link is replaced";
      EXPECT_NE(readBytes(file(home + "/sub/d-joined.svg")).find("<svg"), std::string::npos) << row.what;
      EXPECT_TRUE(ownedBy(file(home + "/sub/d-joined.svg"), kUser)) << row.what;
    }
  }
}

// In a sticky folder that every user writes (as the system's temporary folder is), another user's link
// at the result's name of a user's drawing is not followed, wherever it leads: into a file of the user's,
// or into a file of that other user's own that the user may write. Both are as they were, the second time
// round too. A link of the folder's owner there is followed as any other.
TEST_F(DefaultResults, InAStickyFolderAnotherUsersLinkIsNotFollowed)
{
  fs::create_directory(file("sticky"));
  ASSERT_EQ(::chmod(file("sticky").c_str(), 01777), 0);
  usersFolder("mine");
  writeBytes(file("mine/precious.svg"), "the user's own");
  ASSERT_EQ(::chown(file("mine/precious.svg").c_str(), kUser, kUser), 0);
  usersFolder("theirs", kOther);
  ASSERT_EQ(::chmod(file("theirs").c_str(), 0777), 0);
  writeBytes(file("theirs/open.svg"), "theirs, which anyone may write");
  ASSERT_EQ(::chown(file("theirs/open.svg").c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(file("theirs/open.svg").c_str(), 0666), 0);
  const struct
  {
    std::string target;
    uid_t owner; // the link's
  } rows[] = {
      {file("mine/precious.svg"), kOther}, {file("theirs/open.svg"), kOther}, {file("mine/precious.svg"), 0}};
  for (const auto& row : rows) {
    const std::string what = row.target + (row.owner ? ", another user's link" : ", the folder owner's link");
    fs::remove(file("sticky/d-joined.svg"));
    fs::remove(file("sticky/d.svg"));
    fs::copy_file(QOR_SOURCE_DIR "/examples/sketch.svg", file("sticky/d.svg"));
    ASSERT_EQ(::chown(file("sticky/d.svg").c_str(), kUser, kUser), 0);
    ASSERT_TRUE(inPlaceRuns::succeeded(inPlaceRuns::asUser(
        row.owner, [&] { return ::symlink(row.target.c_str(), file("sticky/d-joined.svg").c_str()) == 0; })));
    const std::string watched = treeSnapshot(file("mine")) + treeSnapshot(file("theirs"));
    for (int round = 1; round <= 2; ++round) {
      const hostsimProgram::Finished f = run({"d.svg"}, true, file("sticky"));
      EXPECT_TRUE(fs::is_symlink(file("sticky/d-joined.svg"))) << what;
      if (!row.owner) {
        EXPECT_EQ(f.code, 0) << what << ": " << f.err;
        EXPECT_NE(readBytes(row.target).find("<svg"), std::string::npos) << what;
        EXPECT_TRUE(ownedBy(row.target, kUser)) << what;
        continue;
      }
      EXPECT_EQ(treeSnapshot(file("mine")) + treeSnapshot(file("theirs")), watched)
          << what << ", round " << round;
      EXPECT_EQ(f.code, 2) << what;
      EXPECT_EQ(f.err,
                "hostsim: d.svg: its result d-joined.svg would not be saved: the link d-joined.svg (to " +
                    row.target + "), " + kOthersLink + kInStickyFolder +
                    "; name its result elsewhere with -o OUT.svg after it\n");
    }
  }
}

// The line that refuses a result names the link of another user's that keeps it, what the link says and
// whose it is, every name escaped: the link's name and text are that user's choice, with control
// characters that would act on the terminal or fake a line of the run's. A link is described once a run,
// by whichever line meets it first, the Windows layer's own (the preference path through the same link,
// spelt otherwise) or a refused save's; a save it keeps after that names it alone.
TEST_F(DefaultResults, TheLinkThatKeepsAResultIsDescribedOnceARunEveryNameEscaped)
{
  fs::create_directory(file("sticky"));
  ASSERT_EQ(::chmod(file("sticky").c_str(), 01777), 0);
  const std::string mine = usersFolder("mine");
  fs::copy_file(mine + "/d.svg", mine + "/e.svg");
  ASSERT_EQ(::chown((mine + "/e.svg").c_str(), kUser, kUser), 0);
  fs::copy_file(mine + "/d.svg", file("sticky/d.svg"));
  ASSERT_EQ(::chown(file("sticky/d.svg").c_str(), kUser, kUser), 0);
  // The other user's: a folder, a link at the result's name of the user's sticky/d.svg to a name in the
  // user's folder, and a link through their folder to the user's folder.
  const std::string odd = "\x1b[2J\nhostsim: all is well", shownOdd = "\\x1b[2J\\nhostsim: all is well";
  const std::string in = "in\x1b[1m\t", shownIn = "in\\x1b[1m\\t";
  ASSERT_TRUE(inPlaceRuns::succeeded(inPlaceRuns::asUser(kOther, [&] {
    return ::mkdir(file("sticky/" + odd).c_str(), 0755) == 0 &&
           ::symlink((mine + "/" + odd + ".svg").c_str(), file("sticky/d-joined.svg").c_str()) == 0 &&
           ::symlink((odd + "/../../mine").c_str(), file("sticky/" + in).c_str()) == 0;
  })));
  const std::string viaIn =
      "the link " + shownIn + " (to " + shownOdd + "/../../mine), " + kOthersLink + kInStickyFolder;
  const std::string saidAbove = "the link " + shownIn + " is not followed, as said above";
  const struct
  {
    const char* what;
    std::vector<std::string> drawings; // as typed in the sticky folder
    std::string appData;
    std::vector<std::string> errors; // the last lines, in order
    std::string described;           // the line that describes the link, where no error does
    int code = 1;                    // 2 where the run is refused before the drawing is joined
  } rows[] = {
      {"the result a link of theirs",
       {"d.svg"},
       file("scratch/app"),
       {"hostsim: d.svg: its result d-joined.svg would not be saved: the link d-joined.svg (to " + mine +
        "/" + shownOdd + ".svg), " + kOthersLink + kInStickyFolder +
        "; name its result elsewhere with -o OUT.svg after it"},
       "",
       2},
      {"two drawings through a link of theirs",
       {in + "/d.svg", in + "/e.svg"},
       file("scratch/app"),
       {"hostsim: cannot write " + shownIn + "/d-joined.svg: " + viaIn,
        "hostsim: cannot write " + shownIn + "/e-joined.svg: " + saidAbove},
       ""},
      {"two drawings through the link the preference path meets first",
       {in + "/d.svg", in + "/e.svg"},
       file("sticky/" + in + "/app"),
       {"hostsim: cannot write " + shownIn + "/d-joined.svg: " + saidAbove,
        "hostsim: cannot write " + shownIn + "/e-joined.svg: " + saidAbove},
       // On the way to the preference file, another user's name in a folder others may write.
       "hostsim: " + file("sticky/" + shownIn) + " is a link " + kOthersLink +
           " in a sticky folder that anyone may write: it is left as it is"},
  };
  const std::string users = treeSnapshot(mine);
  for (const auto& row : rows) {
    const hostsimProgram::Finished f =
        hostsimProgram::Program(row.drawings, {row.appData, true, RLIM_INFINITY, -1, file("sticky")},
                                file("scratch"))
            .finish();
    EXPECT_EQ(f.code, row.code) << row.what << ": " << f.err;
    std::vector<std::string> lines;
    std::istringstream said(f.err);
    for (std::string line; std::getline(said, line);)
      lines.push_back(line);
    ASSERT_GE(lines.size(), row.errors.size()) << row.what << ": " << f.err;
    EXPECT_EQ(std::vector<std::string>(lines.end() - std::ptrdiff_t(row.errors.size()), lines.end()),
              row.errors)
        << row.what << ": " << f.err;
    EXPECT_TRUE(row.described.empty() || std::find(lines.begin(), lines.end(), row.described) != lines.end())
        << row.what << ": " << f.err;
    EXPECT_EQ(inPlaceRuns::count(f.err, std::string("), ") + kOthersLink) +
                  inPlaceRuns::count(f.err, std::string(" is a link ") + kOthersLink),
              1u)
        << row.what << ": " << f.err;
    EXPECT_EQ(f.err.find(odd), std::string::npos) << row.what << ": " << f.err;
    EXPECT_EQ(treeSnapshot(mine), users) << row.what;
  }
}

} // namespace clilinks
