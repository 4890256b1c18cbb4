// The names the program chooses beside a drawing (its DRAWING-joined.svg, and the files its save makes on
// the way) in a sticky folder that anyone may write and in a folder a group shares, with whatever another
// user put there first, or while the run works: the user's run, and root's run with the user's HOME,
// XDG_CACHE_HOME and LOCALAPPDATA. A new result lets read no one the drawing's file did not, and root's is
// the drawing owner's; another user's file, pipe or link at the name is written into, over or through only
// where no one could read the result there who could not read the drawing, and never in a sticky folder;
// anything else is left byte for byte as it was, and the run says why in one line. These tests take root:
// the user is nobody, the other user the system's user 1000, who owns the group the folder is shared with.
#include "files/inPlaceRuns.h"
#include "win/qorwinPrintedName.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace chosenNamesTest {

using namespace inPlaceRuns;
using hostsimProgram::kNobody;
using hostsimProgram::treeSnapshot;

constexpr uid_t kUser = kNobody;
constexpr uid_t kOther = 1000;
constexpr gid_t kTeam = 1000; // the other user's own group, which the user is also in
constexpr uid_t kThird = kStranger;

std::string lastLine(const std::string& text)
{
  std::istringstream lines(text);
  std::string line, last;
  while (std::getline(lines, line))
    last = line;
  return last;
}

// "user NAME (N)" as the runs name an owner.
std::string userText(uid_t uid)
{
  const passwd* entry = ::getpwuid(uid);
  return "user " +
         (entry ? std::string(entry->pw_name) + " (" + std::to_string(uid) + ")" : std::to_string(uid));
}

struct Owned
{
  uid_t uid;
  gid_t gid;
  mode_t mode;
  bool operator==(const Owned& o) const { return uid == o.uid && gid == o.gid && mode == o.mode; }
};

std::ostream& operator<<(std::ostream& out, const Owned& o)
{
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", unsigned(o.mode));
  return out << o.uid << ":" << o.gid << " " << mode;
}

Owned ownerOf(const std::string& path)
{
  struct stat info{};
  if (::lstat(path.c_str(), &info) != 0)
    return {uid_t(-1), gid_t(-1), 0};
  return {info.st_uid, info.st_gid, info.st_mode & 07777};
}

class ChosenNames : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "runs as the user beside another user's files, and root's run, take root";
    const passwd* other = ::getpwuid(kOther);
    if (!other || other->pw_gid != kTeam)
      GTEST_SKIP() << "a second user of the system's, in a group of its own, is needed";
    ::chmod(folder.path().c_str(), 0755);
    for (const char* name : {"scratch", "scratch/app"}) {
      fs::create_directory(file(name));
      ::chmod(file(name).c_str(), 0777);
    }
    // The user's home, with their environment's folders, for root's runs.
    home = file("home");
    fs::create_directories(home + "/data");
    for (const std::string& each : {home, home + "/data"})
      EXPECT_EQ(::chown(each.c_str(), kUser, kUser), 0);
    ::chmod(home.c_str(), 0711);
    joined = readBytes(QOR_SOURCE_DIR "/examples/sketch.svg");
  }
  std::string file(const std::string& name) const { return folder.file(name); }

  // A folder for a row: sticky, that anyone may write (as the system's temporary folder); or shared with
  // the group (set-group-id, its members may write, no one else may enter).
  std::string rowFolder(const std::string& name, bool sticky)
  {
    const std::string dir = file(name);
    fs::create_directory(dir);
    EXPECT_EQ(::chown(dir.c_str(), 0, sticky ? 0 : kTeam), 0);
    EXPECT_EQ(::chmod(dir.c_str(), sticky ? 01777 : 02770), 0);
    return dir;
  }
  // The user's drawing d.svg there, of that mode and group.
  void drawingIn(const std::string& dir, mode_t mode, gid_t group, const std::string& name = "d.svg")
  {
    const std::string drawing = dir + "/" + name;
    writeBytes(drawing, joined);
    ASSERT_EQ(::chown(drawing.c_str(), kUser, group), 0);
    ASSERT_EQ(::chmod(drawing.c_str(), mode), 0);
  }
  // A folder of the other user's that anyone may write, holding a file of theirs that anyone may write.
  std::string theirFolder(const std::string& name)
  {
    const std::string dir = file(name);
    fs::create_directory(dir);
    EXPECT_EQ(::chown(dir.c_str(), kOther, kOther), 0);
    EXPECT_EQ(::chmod(dir.c_str(), 0777), 0);
    writeBytes(dir + "/open.svg", "theirs, which anyone may write");
    EXPECT_EQ(::chown((dir + "/open.svg").c_str(), kOther, kOther), 0);
    EXPECT_EQ(::chmod((dir + "/open.svg").c_str(), 0666), 0);
    return dir;
  }
  // A folder of the user's holding a file of theirs.
  std::string usersFolder(const std::string& name)
  {
    const std::string dir = file(name);
    fs::create_directory(dir);
    EXPECT_EQ(::chown(dir.c_str(), kUser, kUser), 0);
    writeBytes(dir + "/precious.svg", "the user's own");
    EXPECT_EQ(::chown((dir + "/precious.svg").c_str(), kUser, kUser), 0);
    return dir;
  }
  // Done as the other user.
  void asOther(const std::function<bool()>& what) { ASSERT_TRUE(succeeded(asUser(kOther, what))); }

  // The user's run (in the group too), or root's with the user's environment, of args in dir.
  Program start(bool root, const std::string& dir, const std::vector<std::string>& args = {"d.svg"},
                const KnobList& knobs = {})
  {
    const Knobs set(knobs);
    if (root) {
      const Environment environment({{"HOME", home},
                                     {"XDG_CACHE_HOME", home + "/.cache"},
                                     {"XDG_DATA_HOME", std::nullopt},
                                     {"LOCALAPPDATA", home + "/data"}});
      Options options;
      options.folder = dir;
      return Program(args, options, file("scratch"));
    }
    Options options{file("scratch/app"), true, RLIM_INFINITY, -1, dir};
    options.groups = {kTeam};
    return Program(args, options, file("scratch"));
  }
  Finished run(bool root, const std::string& dir, const std::vector<std::string>& args = {"d.svg"})
  {
    return start(root, dir, args).finish();
  }
  // What the run refused, as its last line says it.
  std::string refused(const std::string& name, const std::string& why) const
  {
    return "hostsim: cannot write " + qorwin::printedName(name) + ": " + why;
  }
  static bool isResult(const std::string& text) { return text.find("<svg") != std::string::npos; }

  prefsTest::TempFolder folder;
  std::string home, joined;
  // The row a table's test is at, and a reader of the other user's on what they put there.
  int row = 0;
  int heldReader = -1;
};

// For each kind of thing another user may put at the result's name first, in a sticky folder and in a
// folder shared with the group, the user's drawing private (0600), for the user's run and root's: it is
// left as it is unless writing there lets no one read the result who could not read the drawing, and
// the line says why, naming it, its kind and its owner. A reader the other user holds on their file or
// pipe gets nothing.
TEST_F(ChosenNames, WhatAnotherUserPutAtTheResultsNameFirstNeverGetsAPrivateDrawing)
{
  const std::string other = userText(kOther), user = userText(kUser);
  const std::string left = ": it is left as it is";
  const auto stickyIs = [&](const char* kind) {
    return std::string("it is a ") + kind + " owned by " + other +
           " in a sticky folder that anyone may write" + left;
  };
  const auto stickyLink = [&](const std::string& text) {
    return "the link d-joined.svg (to " + text + "), owned by " + other +
           ", is in a sticky folder that anyone may write, and is not this user's, the drawing owner's or "
           "the "
           "folder owner's: it is not followed";
  };
  const auto leadsOut = [&](const std::string& text) {
    return "the link d-joined.svg (to " + text + "), owned by " + other +
           ", leads out of that user's files: it is not followed";
  };
  const std::string mayNotRead = " owned by " + other + ", who may not read d.svg" + left;
  struct Row
  {
    const char* what;
    // Puts the thing at the result's name (at), the other user's folder and the user's given.
    std::function<void(const std::string& at, const std::string& theirs, const std::string& mine)> plant;
    // The line in each folder, and for root's run where it differs; empty where the result is written,
    // and then where (from the row's folders: "theirs/NAME", or "at").
    std::function<std::string(const std::string&theirs)> inSticky, inGroup, roots = nullptr;
    const char* writtenTo = "";
  };
  const std::string theirsText = "theirs, which anyone may write";
  const Row rows[] = {
      {"a file of theirs that anyone may read",
       [&](const std::string& at, const std::string&, const std::string&) {
         asOther([&] {
           writeBytes(at, "their own");
           return ::chmod(at.c_str(), 0666) == 0;
         });
       },
       [&](const std::string&) { return stickyIs("file"); },
       [&](const std::string&) { return "it is a file" + mayNotRead; }},
      {"a file of theirs that only they may read, opened before its mode changed",
       [&](const std::string& at, const std::string&, const std::string&) {
         asOther([&] {
           writeBytes(at, "their own");
           return ::chmod(at.c_str(), 0666) == 0;
         });
         heldReader = ::open(at.c_str(), O_RDONLY | O_CLOEXEC);
         asOther([&] { return ::chmod(at.c_str(), 0600) == 0; });
       },
       [&](const std::string&) { return stickyIs("file"); },
       [&](const std::string&) { return "it is a file" + mayNotRead; }},
      {"a pipe of theirs with a reader waiting",
       [&](const std::string& at, const std::string&, const std::string&) {
         asOther([&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
         heldReader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       },
       [&](const std::string&) { return stickyIs("pipe"); },
       [&](const std::string&) {
         return "it is a pipe owned by " + other +
                ", and a result goes into no pipe or device of another user's" + left;
       }},
      {"a link of theirs to a file of theirs that anyone may write",
       [&](const std::string& at, const std::string& theirs, const std::string&) {
         asOther([&] { return ::symlink((theirs + "/open.svg").c_str(), at.c_str()) == 0; });
       },
       [&](const std::string& theirs) { return stickyLink(theirs + "/open.svg"); },
       [&](const std::string& theirs) {
         return "it leads to " + fs::canonical(theirs).string() + "/open.svg, a file" + mayNotRead;
       }},
      {"a link of theirs to a folder of theirs",
       [&](const std::string& at, const std::string& theirs, const std::string&) {
         asOther([&] { return ::symlink(theirs.c_str(), at.c_str()) == 0; });
       },
       [&](const std::string& theirs) { return stickyLink(theirs); },
       [&](const std::string&) { return std::string("it is a folder"); }},
      {"a link of theirs to a name not yet made in a folder of theirs that anyone may write",
       [&](const std::string& at, const std::string& theirs, const std::string&) {
         asOther([&] { return ::symlink((theirs + "/new.svg").c_str(), at.c_str()) == 0; });
       },
       [&](const std::string& theirs) { return stickyLink(theirs + "/new.svg"); },
       [&](const std::string&) { return std::string(); }, nullptr, "theirs/new.svg"},
      {"a link of theirs to the user's own file",
       [&](const std::string& at, const std::string&, const std::string& mine) {
         asOther([&] { return ::symlink((mine + "/precious.svg").c_str(), at.c_str()) == 0; });
       },
       [&](const std::string&) { return stickyLink(file("mine-") + std::to_string(row) + "/precious.svg"); },
       [&](const std::string&) { return leadsOut(file("mine-") + std::to_string(row) + "/precious.svg"); }},
      {"a second name of a file of theirs",
       [&](const std::string& at, const std::string& theirs, const std::string&) {
         asOther([&] { return ::link((theirs + "/open.svg").c_str(), at.c_str()) == 0; });
       },
       [&](const std::string&) { return stickyIs("file"); },
       [&](const std::string&) { return "it is a file owned by " + other + " with 2 names" + left; }},
      // Where the system lets users link others' files: the result replaces the name alone, and it is made
      // anew, for the drawing's readers. Root's run leaves the user's file of two names as it is.
      {"a second name of the user's own file",
       [&](const std::string& at, const std::string&, const std::string& mine) {
         ASSERT_EQ(::link((mine + "/precious.svg").c_str(), at.c_str()), 0);
       },
       [&](const std::string&) { return std::string(); }, [&](const std::string&) { return std::string(); },
       [&](const std::string&) { return "it is a file owned by " + user + " with 2 names" + left; }, "at"},
  };
  for (const bool root : {false, true})
    for (const bool sticky : {true, false})
      for (const Row& r : rows) {
        ++row;
        const std::string what = std::string(r.what) +
                                 (sticky ? ", in a sticky folder" : ", in a group's folder") +
                                 (root ? ", root's run" : ", the user's run");
        const std::string dir = rowFolder("row-" + std::to_string(row), sticky);
        const std::string theirs = theirFolder("theirs-" + std::to_string(row));
        const std::string mine = usersFolder("mine-" + std::to_string(row));
        ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, sticky ? kUser : kTeam)) << what;
        heldReader = -1;
        ASSERT_NO_FATAL_FAILURE(r.plant(dir + "/d-joined.svg", theirs, mine)) << what;
        const std::string before = treeSnapshot(dir) + treeSnapshot(theirs) + treeSnapshot(mine);
        const Finished f = run(root, dir);
        const std::string line = (root && r.roots ? r.roots : sticky ? r.inSticky : r.inGroup)(theirs);
        if (line.empty()) {
          EXPECT_EQ(f.code, 0) << what << ": " << f.err;
          const std::string result =
              std::string(r.writtenTo) == "at" ? dir + "/d-joined.svg" : theirs + "/" + (r.writtenTo + 7);
          EXPECT_TRUE(isResult(readBytes(result))) << what;
          EXPECT_EQ(ownerOf(result), (Owned{kUser, sticky ? kUser : kTeam, 0600})) << what;
          EXPECT_EQ(readBytes(mine + "/precious.svg"), "the user's own") << what;
        } else {
          EXPECT_EQ(f.code, 1) << what << ": " << f.err;
          EXPECT_EQ(lastLine(f.err), refused("d-joined.svg", line)) << what;
          EXPECT_EQ(treeSnapshot(dir) + treeSnapshot(theirs) + treeSnapshot(mine), before) << what;
        }
        if (heldReader >= 0) {
          char got[64];
          const ssize_t n = ::read(heldReader, got, sizeof got);
          EXPECT_TRUE(n <= 0 || std::string(got, size_t(n)) == "their own")
              << what << ": its reader got " << std::string(got, size_t(n));
          ::close(heldReader);
        }
      }
}

} // namespace chosenNamesTest
