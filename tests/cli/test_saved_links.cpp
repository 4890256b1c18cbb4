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
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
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
    ASSERT_EQ(hostsim::runCommandLine(int(std::size(args)), args, said, err), 0) << c.what << ": " << err.str();

    for (const auto& [link, names] : c.links) {
      EXPECT_TRUE(fs::is_symlink(folder.file(link))) << c.what << ": " << link << " is no link any more";
      EXPECT_EQ(fs::read_symlink(folder.file(link)).string(),
                names[0] == '@' ? folder.path() + (names + 1) : std::string(names))
          << c.what;
    }
    const std::string saved = readBytes(real);
    EXPECT_NE(saved.find("<svg"), std::string::npos) << c.what << ": the file the link names holds\n" << saved;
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
// drawing, and what the link leads to is as it was, byte for byte, the second time round too. What root's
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
        EXPECT_EQ(f.code, 1) << row.what << ", round " << round << ": " << f.err;
        // The result, and the link that keeps it from being written: what it says and whose it is.
        const std::string result = row.refused.empty() ? longResult : home + row.refused;
        const std::string named = row.link.empty() ? longResult : home + row.link;
        EXPECT_EQ(lastLine(f.err), "hostsim: cannot write " + result + ": the link " + named + " (to " +
                                       row.text + "), " + kUsersLink + kNotFollowed)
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
      EXPECT_EQ(f.code, 1) << what;
      EXPECT_EQ(lastLine(f.err), "hostsim: cannot write d-joined.svg: the link d-joined.svg (to " +
                                     row.target + "), " + kOthersLink + kInStickyFolder)
          << f.err;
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
  } rows[] = {
      {"the result a link of theirs",
       {"d.svg"},
       file("scratch/app"),
       {"hostsim: cannot write d-joined.svg: the link d-joined.svg (to " + mine + "/" + shownOdd + ".svg), " +
        kOthersLink + kInStickyFolder},
       ""},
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
    EXPECT_EQ(f.code, 1) << row.what << ": " << f.err;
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
