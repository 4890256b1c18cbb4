// The names the program chooses beside a drawing (its DRAWING-joined.svg, and the files its save makes on
// the way) in a sticky folder that anyone may write and in a folder a group shares, with whatever another
// user put there first, or while the run works: the user's run, and root's run with the user's HOME,
// XDG_CACHE_HOME and LOCALAPPDATA. A new result lets read no one the drawing's file did not, and root's is
// the drawing owner's; another user's file, pipe or link at the name is written into, over or through only
// where no one could read the result there who could not read the drawing, and never in a sticky folder;
// anything else is left byte for byte as it was, and the run says why in one line. These tests take root:
// the user is nobody, the other user the system's user 1000, who owns the group the folder is shared with.
#include "files/grants.h"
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

using namespace grants;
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
  // Whether this file system keeps a list that names another user (errno says why not).
  bool keepsAccessLists()
  {
    const std::string probe = file("probe");
    writeBytes(probe, "");
    return setAcl(probe, {{1, 6, kNoId}, {2, 4, kOther}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}});
  }
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "runs as the user beside another user's files, and root's run: "
                   << hostsimProgram::whyNoOtherUser();
    const passwd* other = ::getpwuid(kOther);
    if (!other || other->pw_gid != kTeam)
      GTEST_SKIP() << "a second user of the system's, in a group of its own, is needed";
    ::chmod(folder.path().c_str(), 0755);
    // Sticky, as the system's temporary folder: the run's own files are reached through no other folder
    // that others may write.
    for (const char* name : {"scratch", "scratch/app"}) {
      fs::create_directory(file(name));
      ::chmod(file(name).c_str(), 01777);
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
  // How a run ends that leaves what stands at a result's name (at) as it is, for why: found before the
  // drawing is joined (exit 2, the line naming the drawing and the way round it), a link there too, walked
  // as the save walks it. option is the result's as typed ("-o", "--save"), empty for DRAWING-joined.svg.
  ::testing::AssertionResult leftAsItIs(const Finished& f, const std::string& at, const std::string& why,
                                        const std::string& option = "",
                                        const std::string& drawing = "d.svg") const
  {
    const std::string name = at.substr(at.rfind('/') + 1);
    const std::string line =
        option.empty() ? "hostsim: " + drawing + ": its result " + name + " would not be saved: " + why +
                             "; name its result elsewhere with -o OUT.svg after it"
                       : "hostsim: " + option + " " + name + ": the result of " + drawing +
                             " would not be saved there: " + why + "; name another file";
    if (f.code == 2 && lastLine(f.err) == line)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "exit " << f.code << " (not 2), ending\n  " << lastLine(f.err) << "\nnot\n  " << line << "\n"
           << f.err;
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
       [&](const std::string& theirs) {
         return "it leads to " + fs::canonical(theirs).string() + ", a folder";
       }},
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
          EXPECT_TRUE(leftAsItIs(f, dir + "/d-joined.svg", line)) << what;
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

// Nothing at the result's name: the new result lets read whom the drawing file let read, less the umask,
// never more; it is the drawing owner's where root makes it, whoever owns the folder, and root's own
// drawing gives root's result in a user's folder. While it is written, its temporary file is its writer's
// alone. A file of the user's own at the name keeps its mode, as before.
TEST_F(ChosenNames, ANewResultLetsReadNoOneTheDrawingDidNot)
{
  const std::string sticky = rowFolder("sticky", true);
  const std::string thirds = file("thirds");
  fs::create_directory(thirds);
  ASSERT_EQ(::chown(thirds.c_str(), kThird, kThird), 0);
  ASSERT_EQ(::chmod(thirds.c_str(), 0777), 0);
  const std::string mine = usersFolder("mine");
  const struct
  {
    const char* what;
    std::string dir;
    uid_t owner;        // the drawing's, its group the same number
    mode_t mode;        // the drawing's
    mode_t umask;       // the run's
    Owned users, roots; // the result of the user's run (none where the user may not read it) and root's
  } rows[] = {
      {"a private drawing", sticky, kUser, 0600, 022, {kUser, kUser, 0600}, {kUser, kUser, 0600}},
      {"a drawing its group may read", sticky, kUser, 0640, 022, {kUser, kUser, 0640}, {kUser, kUser, 0640}},
      {"a drawing anyone may read", sticky, kUser, 0644, 022, {kUser, kUser, 0644}, {kUser, kUser, 0644}},
      {"a drawing anyone may write, under a umask",
       sticky,
       kUser,
       0666,
       022,
       {kUser, kUser, 0644},
       {kUser, kUser, 0644}},
      {"a drawing others but its group may read",
       sticky,
       kUser,
       0604,
       022,
       {kUser, kUser, 0604},
       {kUser, kUser, 0604}},
      {"a read-only drawing", sticky, kUser, 0444, 022, {kUser, kUser, 0644}, {kUser, kUser, 0644}},
      {"a drawing anyone may read, under a umask of 077",
       sticky,
       kUser,
       0644,
       077,
       {kUser, kUser, 0600},
       {kUser, kUser, 0600}},
      {"a private drawing in a folder of a third user's",
       thirds,
       kUser,
       0600,
       022,
       {kUser, kUser, 0600},
       {kUser, kUser, 0600}},
      {"root's private drawing in the user's folder", mine, 0, 0600, 022, {0, 0, 0}, {0, 0, 0600}},
  };
  for (const bool root : {false, true})
    for (const auto& r : rows) {
      const std::string what = std::string(r.what) + (root ? ", root's run" : ", the user's run");
      const Owned expected = root ? r.roots : r.users;
      if (!expected.mode)
        continue;
      fs::remove(r.dir + "/d-joined.svg");
      writeBytes(r.dir + "/d.svg", joined);
      ASSERT_EQ(::chown((r.dir + "/d.svg").c_str(), r.owner, r.owner), 0);
      ASSERT_EQ(::chmod((r.dir + "/d.svg").c_str(), r.mode), 0);
      const mode_t was = ::umask(r.umask);
      Program program = start(root, r.dir, {"d.svg"}, {textSignalAt(SIGSTOP, 1)});
      ::umask(was);
      ASSERT_TRUE(program.stopped()) << what;
      // The temporary file, as the text goes in: its writer's alone (root's given to the drawing's owner).
      std::string temporary;
      for (const std::string& name : hostsimProgram::filesIn(r.dir))
        if (isTemporary(name))
          temporary = r.dir + "/" + name;
      EXPECT_EQ(ownerOf(temporary).mode, 0600u) << what << ": " << temporary;
      EXPECT_EQ(ownerOf(temporary).uid, expected.uid) << what << ": " << temporary;
      program.resume();
      const Finished f = program.finish();
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_TRUE(isResult(readBytes(r.dir + "/d-joined.svg"))) << what;
      EXPECT_EQ(ownerOf(r.dir + "/d-joined.svg"), expected) << what;
    }
  // The user's own earlier result, which they let anyone read: in their own folder it keeps its mode, the
  // second run too; in the sticky folder anyone may write (where another user may have moved it) it lets
  // read no one the private drawing does not.
  ASSERT_EQ(::chmod(mine.c_str(), 0755), 0);
  for (const std::string& dir : {mine, sticky}) {
    writeBytes(dir + "/d.svg", joined);
    ASSERT_EQ(::chown((dir + "/d.svg").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod((dir + "/d.svg").c_str(), 0600), 0);
    writeBytes(dir + "/d-joined.svg", "the user's earlier result");
    ASSERT_EQ(::chown((dir + "/d-joined.svg").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod((dir + "/d-joined.svg").c_str(), 0644), 0);
    for (int round = 1; round <= 2; ++round) {
      const Finished f = run(false, dir);
      EXPECT_EQ(f.code, 0) << f.err;
      EXPECT_EQ(ownerOf(dir + "/d-joined.svg"), (Owned{kUser, kUser, mode_t(dir == mine ? 0644 : 0600)}))
          << dir << ", round " << round;
    }
  }
  // Root's run over the user's own private result: it stays theirs, as private.
  ASSERT_EQ(::chmod((sticky + "/d-joined.svg").c_str(), 0600), 0);
  const Finished byRoot = run(true, sticky);
  EXPECT_EQ(byRoot.code, 0) << byRoot.err;
  EXPECT_EQ(ownerOf(sticky + "/d-joined.svg"), (Owned{kUser, kUser, 0600}));
  // A drawing of a group the user is not in, which the user's new file cannot be given: the user's own group
  // may not read the drawing, so the result lets it read nothing. Root's result is the drawing's group's.
  for (const bool root : {false, true}) {
    fs::remove(sticky + "/d-joined.svg");
    writeBytes(sticky + "/d.svg", joined);
    ASSERT_EQ(::chown((sticky + "/d.svg").c_str(), kUser, kThird), 0);
    ASSERT_EQ(::chmod((sticky + "/d.svg").c_str(), 0640), 0);
    const Finished f = run(root, sticky);
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(ownerOf(sticky + "/d-joined.svg"),
              (root ? Owned{kUser, kThird, 0640} : Owned{kUser, kUser, 0600}))
        << (root ? "root's run" : "the user's run");
  }
}

// A folder shared with a group, the drawing one its members may read and write: a collaborator's result of
// theirs at the name that only the group may read is written (in place by the user, who cannot give a new
// file its owner; replaced, theirs still, by root), one that anyone may read is not, nor their pipe.
TEST_F(ChosenNames, ACollaboratorsResultIsWrittenWhereOnlyTheDrawingsReadersMayReadIt)
{
  const std::string other = userText(kOther);
  const struct
  {
    const char* what;
    mode_t mode; // of their file at the name
    bool pipe;
    std::string line; // what the run says; empty where it writes their file
  } rows[] = {
      {"their result that the group may read", 0660, false, ""},
      {"their result that anyone may read", 0666, false,
       "it is a file owned by " + other + " that users who may not read d.svg may read: it is left as it is"},
      {"their pipe", 0660, true,
       "it is a pipe owned by " + other +
           ", and a result goes into no pipe or device of another user's: it is left as it is"},
  };
  for (const bool root : {false, true})
    for (const auto& r : rows) {
      const std::string what = std::string(r.what) + (root ? ", root's run" : ", the user's run");
      const std::string dir = rowFolder("row-" + std::to_string(++row), false);
      ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0660, kTeam)) << what;
      const std::string at = dir + "/d-joined.svg";
      asOther([&] {
        if (r.pipe)
          return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), r.mode) == 0;
        writeBytes(at, "their earlier result");
        return ::chmod(at.c_str(), r.mode) == 0;
      });
      const int reader = r.pipe ? ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
      const std::string before = treeSnapshot(dir);
      const Finished f = run(root, dir);
      if (r.line.empty()) {
        EXPECT_EQ(f.code, 0) << what << ": " << f.err;
        EXPECT_TRUE(isResult(readBytes(at))) << what;
        EXPECT_EQ(ownerOf(at), (Owned{kOther, kTeam, r.mode})) << what;
      } else {
        EXPECT_TRUE(leftAsItIs(f, at, r.line)) << what;
        EXPECT_EQ(treeSnapshot(dir), before) << what;
      }
      if (reader >= 0) {
        char got[16];
        EXPECT_LE(::read(reader, got, sizeof got), 0) << what << ": its reader got the drawing";
        ::close(reader);
      }
    }
}

// Access lists count as modes do: the drawing's may let the other user read it, so that their file there,
// which the user may write through its own list, takes the result (root's run keeps that list on the file
// it puts in its place); their file whose list lets a third user read does not. A folder's default list
// gives a new result no reader: it has the drawing file's mode alone.
TEST_F(ChosenNames, AccessListsCountAsModesDo)
{
  if (!keepsAccessLists())
    GTEST_SKIP() << "the file system here keeps no access lists: " << std::strerror(errno);
  const std::string other = userText(kOther);
  for (const bool root : {false, true}) {
    const std::string what = root ? "root's run" : "the user's run";
    // The drawing private but for them; their file private but for the user.
    std::string dir = rowFolder("shared-" + what, false);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kTeam));
    ASSERT_TRUE(setAcl(dir + "/d.svg",
                       {{1, 6, kNoId}, {2, 4, kOther}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}}));
    std::string at = dir + "/d-joined.svg";
    asOther([&] {
      writeBytes(at, "their earlier result");
      return setAcl(at, {{1, 6, kNoId}, {2, 6, kUser}, {4, 0, kNoId}, {16, 6, kNoId}, {32, 0, kNoId}});
    });
    const std::string theirList = aclOf(at);
    const Owned theirs = ownerOf(at);
    Finished f = run(root, dir);
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_TRUE(isResult(readBytes(at))) << what;
    EXPECT_EQ(ownerOf(at), theirs) << what;
    EXPECT_EQ(aclOf(at), theirList) << what;

    // Their file that a third user may read through its list.
    dir = rowFolder("third-" + what, false);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0660, kTeam));
    at = dir + "/d-joined.svg";
    asOther([&] {
      writeBytes(at, "their earlier result");
      return setAcl(at, {{1, 6, kNoId}, {2, 4, kThird}, {4, 6, kNoId}, {16, 6, kNoId}, {32, 0, kNoId}});
    });
    const std::string before = treeSnapshot(dir) + aclOf(at);
    f = run(root, dir);
    EXPECT_TRUE(leftAsItIs(f, at,
                           "it is a file owned by " + other +
                               " that users who may not read d.svg may read: it is left as it is"))
        << what;
    EXPECT_EQ(treeSnapshot(dir) + aclOf(at), before) << what;

    // A folder whose default list lets them read what is made in it.
    dir = usersFolder("listed-" + what);
    ASSERT_TRUE(setAcl(dir, {{1, 7, kNoId}, {2, 5, kOther}, {4, 5, kNoId}, {16, 5, kNoId}, {32, 5, kNoId}},
                       "system.posix_acl_default"));
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0640, kUser));
    f = run(root, dir);
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(ownerOf(dir + "/d-joined.svg"), (Owned{kUser, kUser, 0640})) << what;
    EXPECT_EQ(aclOf(dir + "/d-joined.svg"), "") << what;
    // A typed name's new result (root's own in root's run, which the drawing's group gives nothing).
    f = run(root, dir, {"d.svg", "-o", "o.svg"});
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(ownerOf(dir + "/o.svg"), root ? (Owned{0, 0, 0600}) : (Owned{kUser, kUser, 0640})) << what;
    EXPECT_EQ(aclOf(dir + "/o.svg"), "") << what;
  }
}

// What another user puts at the result's name while the run works (it holds itself once the first bytes
// of its text are written, as a stop from outside would), where nothing was when it looked: their file,
// their pipe with a reader, their link. It is left as it is, byte for byte, and the run says so; a link of
// the user's own put there is replaced as any file of theirs. Their file that the run writes in place, its
// mode widened meanwhile, is judged again as it is: the text is kept beside it instead.
TEST_F(ChosenNames, WhatIsPutThereWhileTheRunWorksIsLeftAsItIs)
{
  const std::string other = userText(kOther);
  const std::string putThere =
      "another file was put at its name while it was saved (that file is left as it is)";
  struct Row
  {
    const char* what;
    std::function<void(const std::string& at)> put;
    std::string line; // empty where the result is written
  };
  const Row rows[] = {
      {"their file",
       [&](const std::string& at) {
         asOther([&] {
           writeBytes(at, "their own");
           return ::chmod(at.c_str(), 0666) == 0;
         });
       },
       putThere},
      {"their pipe with a reader",
       [&](const std::string& at) {
         asOther([&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
         heldReader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       },
       putThere},
      {"their link to their file",
       [&](const std::string& at) {
         const std::string theirs = theirFolder("theirs-" + std::to_string(row));
         asOther([&] { return ::symlink((theirs + "/open.svg").c_str(), at.c_str()) == 0; });
       },
       putThere},
      {"the user's own link to a file of theirs",
       [&](const std::string& at) {
         const std::string mine = usersFolder("mine-" + std::to_string(row));
         fs::create_symlink(mine + "/precious.svg", at);
         ASSERT_EQ(::lchown(at.c_str(), kUser, kUser), 0);
       },
       ""},
  };
  for (const bool root : {false, true})
    for (const bool sticky : {true, false})
      for (const Row& r : rows) {
        const std::string what = std::string(r.what) +
                                 (sticky ? ", in a sticky folder" : ", in a group's folder") +
                                 (root ? ", root's run" : ", the user's run");
        const std::string dir = rowFolder("row-" + std::to_string(++row), sticky);
        ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, sticky ? kUser : kTeam)) << what;
        heldReader = -1;
        Program program = start(root, dir, {"d.svg"}, {textSignalAt(SIGSTOP, 1)});
        ASSERT_TRUE(program.stopped()) << what;
        ASSERT_NO_FATAL_FAILURE(r.put(dir + "/d-joined.svg")) << what;
        const std::string before = treeSnapshot(dir + "/d-joined.svg");
        program.resume();
        const Finished f = program.finish();
        if (r.line.empty()) {
          EXPECT_EQ(f.code, 0) << what << ": " << f.err;
          EXPECT_TRUE(isResult(readBytes(dir + "/d-joined.svg"))) << what;
          EXPECT_EQ(ownerOf(dir + "/d-joined.svg"), (Owned{kUser, sticky ? kUser : kTeam, 0600})) << what;
        } else {
          EXPECT_EQ(f.code, 1) << what << ": " << f.err;
          EXPECT_EQ(lastLine(f.err), refused("d-joined.svg", r.line)) << what;
          EXPECT_EQ(treeSnapshot(dir + "/d-joined.svg"), before) << what;
        }
        for (const std::string& name : hostsimProgram::filesIn(dir))
          EXPECT_FALSE(isTemporary(name)) << what << ": " << name;
        if (heldReader >= 0) {
          char got[16];
          EXPECT_LE(::read(heldReader, got, sizeof got), 0) << what << ": its reader got the drawing";
          ::close(heldReader);
        }
      }

  // Their result written in place, at a name the program chose or one the user typed: they let anyone read
  // it while the run works.
  for (const bool typed : {false, true}) {
    const std::string what = typed ? "a typed name" : "a chosen name";
    const std::string dir = rowFolder(typed ? "widened-typed" : "widened", false);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0660, kTeam));
    const std::string name = typed ? "out.svg" : "d-joined.svg";
    const std::string at = dir + "/" + name, kept = typed ? "out.unsaved.svg" : "d-joined.unsaved.svg";
    asOther([&] {
      writeBytes(at, "their earlier result");
      return ::chmod(at.c_str(), 0660) == 0;
    });
    Program program = start(
        false, dir, typed ? std::vector<std::string>{"d.svg", "-o", name} : std::vector<std::string>{"d.svg"},
        {textSignalAt(SIGSTOP, 1)});
    ASSERT_TRUE(program.stopped()) << what;
    asOther([&] { return ::chmod(at.c_str(), 0666) == 0; });
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 1) << what << ": " << f.err;
    EXPECT_EQ(lastLine(f.err),
              (typed ? "hostsim: -o: cannot write " + name + ": " : refused(name, "")) +
                  "it is a file owned by " + other +
                  " that users who may not read d.svg may read: it is left as it is, and its "
                  "new text is kept in " +
                  kept)
        << what;
    EXPECT_EQ(readBytes(at), "their earlier result") << what;
    EXPECT_TRUE(isResult(readBytes(dir + "/" + kept))) << what;
    EXPECT_EQ(ownerOf(dir + "/" + kept), (Owned{kUser, kTeam, 0600})) << what;
  }
}

// The drawing given as another user's link to the user's private drawing, or swapped for another user's
// drawing that anyone may read once the run has read it: the result is made for the file the run read,
// the user's, private. A name at the length limit is chosen, and guarded, as any other.
TEST_F(ChosenNames, TheResultIsMadeForTheFileTheRunRead)
{
  const std::string mine = usersFolder("mine");
  writeBytes(mine + "/private.svg", joined);
  ASSERT_EQ(::chown((mine + "/private.svg").c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod((mine + "/private.svg").c_str(), 0600), 0);
  ASSERT_EQ(::chmod(mine.c_str(), 0711), 0);
  for (const bool root : {false, true}) {
    const std::string what = root ? "root's run" : "the user's run";
    // Given as their link, in a folder the group shares.
    const std::string linked = rowFolder("linked-" + std::string(root ? "root" : "user"), false);
    asOther([&] { return ::symlink((mine + "/private.svg").c_str(), (linked + "/d.svg").c_str()) == 0; });
    Finished f = run(root, linked);
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(ownerOf(linked + "/d-joined.svg"), (Owned{kUser, kUser, 0600})) << what;
    // Swapped once read.
    const std::string swapped = rowFolder("swapped-" + std::string(root ? "root" : "user"), true);
    ASSERT_NO_FATAL_FAILURE(drawingIn(swapped, 0600, kUser));
    Program program = start(root, swapped, {"d.svg"}, {textSignalAt(SIGSTOP, 1)});
    ASSERT_TRUE(program.stopped()) << what;
    asOther([&] {
      writeBytes(swapped + "/theirs.svg", joined);
      return ::chmod((swapped + "/theirs.svg").c_str(), 0644) == 0;
    });
    fs::rename(swapped + "/theirs.svg", swapped + "/d.svg");
    program.resume();
    f = program.finish();
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(ownerOf(swapped + "/d-joined.svg"), (Owned{kUser, kUser, 0600})) << what;
  }

  // The longest name: its result's name is cut and marked; nothing there, then their file there.
  const std::string sticky = rowFolder("long", true);
  const std::string longName = std::string(246, 'd') + ".svg";
  ASSERT_NO_FATAL_FAILURE(drawingIn(sticky, 0600, kUser, longName));
  Finished f = run(false, sticky, {longName});
  ASSERT_EQ(f.code, 0) << f.err;
  const size_t at = f.out.find("result: ");
  ASSERT_NE(at, std::string::npos) << f.out;
  const std::string result = f.out.substr(at + 8, f.out.find('\n', at) - at - 8);
  ASSERT_EQ(result.size(), 255u) << result;
  EXPECT_EQ(ownerOf(sticky + "/" + result), (Owned{kUser, kUser, 0600}));
  fs::remove(sticky + "/" + result);
  asOther([&] {
    writeBytes(sticky + "/" + result, "their own");
    return ::chmod((sticky + "/" + result).c_str(), 0666) == 0;
  });
  for (const bool root : {false, true}) {
    f = run(root, sticky, {longName});
    EXPECT_TRUE(leftAsItIs(f, sticky + "/" + result,
                           "it is a file owned by " + userText(kOther) +
                               " in a sticky folder that anyone may write: it is left as it is",
                           "", longName));
    EXPECT_EQ(readBytes(sticky + "/" + result), "their own");
  }
}

// A name the user typed (-o, --save) in a sticky folder that anyone may write, as the system's temporary
// folder: what another user put there first is left as it is, as at a name the program chooses; so is
// root's own file that the drawing owner's link there leads root's run to. The folder owner's file there
// takes the result. A new result lets read no one the drawing did not and is the running user's (root's
// own in root's run); a file of the user's there keeps its mode; the null device takes the result.
TEST_F(ChosenNames, ATypedNameIsGuardedAsAChosenOneIs)
{
  const std::string other = userText(kOther), user = userText(kUser);
  const std::string roots = file("roots");
  fs::create_directory(roots);
  ::chmod(roots.c_str(), 0755);
  writeBytes(roots + "/own.svg", "root's own");
  ::chmod((roots + "/own.svg").c_str(), 0644);
  const auto sticky = [&](const std::string& kind) {
    return "it is a " + kind + " owned by " + other +
           " in a sticky folder that anyone may write: it is left as it is";
  };
  struct Row
  {
    const char* what;
    std::function<void(const std::string& at, const std::string& theirs)> plant;
    // The line of the user's run and of root's; empty where the result is written at the name.
    std::function<std::string(const std::string&theirs)> users, rootsLine;
  };
  const Row rows[] = {
      {"a file of theirs that anyone may write",
       [&](const std::string& at, const std::string&) {
         asOther([&] {
           writeBytes(at, "their own");
           return ::chmod(at.c_str(), 0666) == 0;
         });
       },
       [&](const std::string&) { return sticky("file"); },
       [&](const std::string&) { return sticky("file"); }},
      {"a pipe of theirs with a reader",
       [&](const std::string& at, const std::string&) {
         asOther([&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
         heldReader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
       },
       [&](const std::string&) { return sticky("pipe"); },
       [&](const std::string&) { return sticky("pipe"); }},
      {"a link of theirs to their file",
       [&](const std::string& at, const std::string& theirs) {
         asOther([&] { return ::symlink((theirs + "/open.svg").c_str(), at.c_str()) == 0; });
       },
       [&](const std::string& theirs) {
         return "the link out.svg (to " + theirs + "/open.svg), owned by " + other +
                ", is in a sticky folder that anyone may write, and is not this user's, the drawing owner's "
                "or "
                "the folder owner's: it is not followed";
       },
       nullptr},
      {"a link of the drawing owner's to root's own file",
       [&](const std::string& at, const std::string&) {
         ASSERT_EQ(::symlink((roots + "/own.svg").c_str(), at.c_str()), 0);
         ASSERT_EQ(::lchown(at.c_str(), kUser, kUser), 0);
       },
       [&](const std::string&) {
         return "it leads to " + fs::canonical(roots).string() +
                "/own.svg, a file owned by user root (0) that users who may not read d.svg may read: it is "
                "left "
                "as it is";
       },
       [&](const std::string&) {
         return "the link out.svg (to " + roots + "/own.svg), owned by " + user +
                ", leads out of that user's files: it is not followed";
       }},
  };
  for (const bool root : {false, true})
    for (const Row& r : rows)
      for (const char* option : {"-o", "--save"}) {
        const std::string what =
            std::string(r.what) + ", " + option + (root ? ", root's run" : ", the user's run");
        const std::string dir = rowFolder("typed-" + std::to_string(++row), true);
        const std::string theirs = theirFolder("theirs-" + std::to_string(row));
        ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kUser)) << what;
        heldReader = -1;
        ASSERT_NO_FATAL_FAILURE(r.plant(dir + "/out.svg", theirs)) << what;
        const std::string before = treeSnapshot(dir) + treeSnapshot(theirs) + treeSnapshot(roots);
        const Finished f = run(root, dir, {"d.svg", option, "out.svg"});
        const std::string line = (root && r.rootsLine ? r.rootsLine : r.users)(theirs);
        EXPECT_TRUE(leftAsItIs(f, dir + "/out.svg", line, option)) << what;
        EXPECT_EQ(treeSnapshot(dir) + treeSnapshot(theirs) + treeSnapshot(roots), before) << what;
        if (heldReader >= 0) {
          char got[16];
          EXPECT_LE(::read(heldReader, got, sizeof got), 0) << what << ": its reader got the drawing";
          ::close(heldReader);
        }
      }

  // The folder owner's file in their sticky folder, which they let anyone write and the drawing lets
  // anyone read: it takes the result, and stays theirs.
  const std::string theirSticky = file("their-sticky");
  fs::create_directory(theirSticky);
  ASSERT_EQ(::chown(theirSticky.c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(theirSticky.c_str(), 01777), 0);
  ASSERT_NO_FATAL_FAILURE(drawingIn(theirSticky, 0644, kUser));
  for (const bool root : {false, true})
    for (const std::string& name : {std::string("out.svg"), std::string("d-joined.svg")}) {
      const std::string what = name + (root ? ", root's run" : ", the user's run");
      const std::string at = theirSticky + "/" + name;
      fs::remove(at);
      asOther([&] {
        writeBytes(at, "their own");
        return ::chmod(at.c_str(), 0666) == 0;
      });
      const Finished f = run(root, theirSticky,
                             name == "out.svg" ? std::vector<std::string>{"d.svg", "-o", name}
                                               : std::vector<std::string>{"d.svg"});
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_TRUE(isResult(readBytes(at))) << what;
      EXPECT_EQ(ownerOf(at), (Owned{kOther, kOther, 0666})) << what;
    }

  // Nothing there: the new result, private as the drawing, the running user's; the user's own file keeps
  // its mode; the null device takes the result.
  const std::string dir = rowFolder("typed-new", true);
  const struct
  {
    mode_t drawing;
    Owned users, roots;
  } made[] = {
      {0600, {kUser, kUser, 0600}, {0, 0, 0600}},
      {0640, {kUser, kUser, 0640}, {0, 0, 0600}},
      {0644, {kUser, kUser, 0644}, {0, 0, 0644}},
  };
  for (const bool root : {false, true})
    for (const auto& m : made) {
      const std::string what = std::to_string(m.drawing) + (root ? ", root's run" : ", the user's run");
      fs::remove(dir + "/new.svg");
      fs::remove(dir + "/d.svg");
      ASSERT_NO_FATAL_FAILURE(drawingIn(dir, m.drawing, kUser));
      const mode_t was = ::umask(022);
      const Finished f = run(root, dir, {"d.svg", "-o", "new.svg"});
      ::umask(was);
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_TRUE(isResult(readBytes(dir + "/new.svg"))) << what;
      EXPECT_EQ(ownerOf(dir + "/new.svg"), root ? m.roots : m.users) << what;
    }
  fs::remove(dir + "/d.svg");
  ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kUser));
  writeBytes(dir + "/mine.svg", "the user's earlier result");
  ASSERT_EQ(::chown((dir + "/mine.svg").c_str(), kUser, kUser), 0);
  ASSERT_EQ(::chmod((dir + "/mine.svg").c_str(), 0644), 0);
  // (In this sticky folder anyone may write, the user's file that anyone may read lets read no one the
  // private drawing does not; root's run, to which the user's file is another user's, writes it only while
  // it is as private as the drawing.)
  for (const bool root : {false, true}) {
    ASSERT_EQ(::chmod((dir + "/mine.svg").c_str(), root ? 0600 : 0644), 0);
    Finished f = run(root, dir, {"d.svg", "--save", "mine.svg"});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_TRUE(isResult(readBytes(dir + "/mine.svg")));
    EXPECT_EQ(ownerOf(dir + "/mine.svg"), (Owned{kUser, kUser, 0600}));
    f = run(root, dir, {"d.svg", "-o", "/dev/null"});
    EXPECT_EQ(f.code, 0) << f.err;
  }

  // Their pipe at a typed name in a folder a group shares, whose others may not write it: a stream another
  // user may be reading, which takes no private drawing.
  const std::string shared = rowFolder("typed-pipe", false);
  ASSERT_NO_FATAL_FAILURE(drawingIn(shared, 0600, kTeam));
  asOther([&] {
    return ::mkfifo((shared + "/out.svg").c_str(), 0600) == 0 &&
           ::chmod((shared + "/out.svg").c_str(), 0660) == 0;
  });
  const int reader = ::open((shared + "/out.svg").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  const Finished f = run(false, shared, {"d.svg", "-o", "out.svg"});
  EXPECT_TRUE(
      leftAsItIs(f, shared + "/out.svg",
                 "it is a pipe owned by " + other +
                     ", and a result goes into no pipe or device of another user's: it is left as it is",
                 "-o"));
  char got[16];
  EXPECT_LE(::read(reader, got, sizeof got), 0) << "its reader got the drawing";
  ::close(reader);
}

// Access lists as the system reads them: a named user's read that the mask takes away is no read (their
// file at the name is left as it is), and a drawing's list that shuts out one user its other bits let
// read keeps that user from the new result too. A drawing that shuts its own group out keeps that group
// from the result: a third user's file its members may read is left as it is.
TEST_F(ChosenNames, AnAccessListsMaskAndItsShutOutUserCount)
{
  if (!keepsAccessLists())
    GTEST_SKIP() << "the file system here keeps no access lists: " << std::strerror(errno);
  const std::string other = userText(kOther);
  for (const bool root : {false, true}) {
    const std::string what = root ? "root's run" : "the user's run";
    // The other user named with read, the mask taking it away (as chmod 0600 leaves a listed file).
    std::string dir = rowFolder("masked-" + what, false);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kTeam));
    ASSERT_TRUE(setAcl(dir + "/d.svg",
                       {{1, 6, kNoId}, {2, 4, kOther}, {4, 0, kNoId}, {16, 0, kNoId}, {32, 0, kNoId}}));
    std::string at = dir + "/d-joined.svg";
    asOther([&] {
      writeBytes(at, "their own");
      return ::chmod(at.c_str(), 0602) == 0;
    });
    std::string before = treeSnapshot(dir);
    Finished f = run(root, dir);
    EXPECT_TRUE(
        leftAsItIs(f, at, "it is a file owned by " + other + ", who may not read d.svg: it is left as it is"))
        << what;
    EXPECT_EQ(treeSnapshot(dir), before) << what;

    // The drawing its group may not read, though anyone else may: a third user's file that group may read.
    dir = rowFolder("group-shut-" + what, false);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0604, kTeam));
    at = dir + "/d-joined.svg";
    writeBytes(at, "the third user's");
    ASSERT_EQ(::chown(at.c_str(), kThird, kTeam), 0);
    ASSERT_EQ(::chmod(at.c_str(), 0662), 0);
    before = treeSnapshot(dir);
    f = run(root, dir);
    EXPECT_TRUE(leftAsItIs(f, at,
                           "it is a file owned by " + userText(kThird) +
                               " that users who may not read d.svg may read: it is left as it is"))
        << what;
    EXPECT_EQ(treeSnapshot(dir), before) << what;

    // The other user shut out of a drawing anyone else may read: no new result lets them read it.
    dir = usersFolder("shut-out-" + what);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0644, kUser));
    ASSERT_TRUE(setAcl(dir + "/d.svg",
                       {{1, 6, kNoId}, {2, 0, kOther}, {4, 4, kNoId}, {16, 4, kNoId}, {32, 4, kNoId}}));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"d.svg"}, {"d.svg", "-o", "o.svg"}}) {
      const std::string result = dir + (args.size() == 1 ? "/d-joined.svg" : "/o.svg");
      f = run(root, dir, args);
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_EQ(ownerOf(result).mode & 0044, 0u) << what << ": " << result;
      EXPECT_FALSE(succeeded(asUser(kOther, [&] { return ::open(result.c_str(), O_RDONLY) >= 0; })))
          << what << ": they read " << result;
    }
  }
}

// Sticky folders that are not root's or not alike for group and others: one that only others may write
// (1707) is one anyone may write, and another user's file there is left as it is; root's run meets the
// drawing owner's link in a sticky folder and writes through it into that user's own file. Between the
// look at what is at the name and the hold on it, a file swapped in on the same device is seen.
TEST_F(ChosenNames, StickyFoldersOfEveryKindAndASwapOnTheSameDevice)
{
  const std::string other = userText(kOther);
  for (const bool root : {false, true}) {
    const std::string what = root ? "root's run" : "the user's run";
    const std::string dir = file("others-only-" + std::string(root ? "root" : "user"));
    fs::create_directory(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 01707), 0);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0644, kUser));
    const std::string at = dir + "/d-joined.svg";
    asOther([&] {
      writeBytes(at, "their own");
      return ::chmod(at.c_str(), 0606) == 0;
    });
    const Finished f = run(root, dir);
    EXPECT_TRUE(leftAsItIs(f, at,
                           "it is a file owned by " + other +
                               " in a sticky folder that anyone may write: it is left as it is"))
        << what;
    EXPECT_EQ(readBytes(at), "their own") << what;
  }
  // The drawing owner's link, root's run: written into the file it leads to, theirs.
  const std::string mine = usersFolder("mine");
  for (const std::string& name : {std::string("d-joined.svg"), std::string("out.svg")}) {
    const std::string dir = rowFolder("owners-link-" + name, true);
    ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kUser));
    writeBytes(mine + "/precious.svg", "the user's own");
    ASSERT_EQ(::chown((mine + "/precious.svg").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod((mine + "/precious.svg").c_str(), 0600), 0);
    ASSERT_EQ(::symlink((mine + "/precious.svg").c_str(), (dir + "/" + name).c_str()), 0);
    ASSERT_EQ(::lchown((dir + "/" + name).c_str(), kUser, kUser), 0);
    const Finished f = run(true, dir,
                           name == "out.svg" ? std::vector<std::string>{"d.svg", "-o", name}
                                             : std::vector<std::string>{"d.svg"});
    EXPECT_EQ(f.code, 0) << name << ": " << f.err;
    EXPECT_TRUE(isResult(readBytes(mine + "/precious.svg"))) << name;
    EXPECT_EQ(ownerOf(mine + "/precious.svg").uid, kUser) << name;
    EXPECT_TRUE(fs::is_symlink(dir + "/" + name)) << name;
  }
  // Root's run looks at their result at the name, which it would write (the group alone may read it, as it
  // may the drawing); the user's own file is renamed to the name before the run holds what it looked at.
  const std::string dir = rowFolder("swapped", false);
  ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0660, kTeam));
  const std::string at = dir + "/d-joined.svg";
  asOther([&] {
    writeBytes(at, "their own");
    return ::chmod(at.c_str(), 0660) == 0;
  });
  writeBytes(dir + "/earlier.svg", "the user's earlier result");
  ASSERT_EQ(::chown((dir + "/earlier.svg").c_str(), kUser, kTeam), 0);
  ASSERT_EQ(::chmod((dir + "/earlier.svg").c_str(), 0600), 0);
  Program program =
      start(true, dir, {"d.svg"}, {{"QORWIN_FILE_SIGNAL", std::to_string(SIGSTOP) + "@looked:d-joined.svg"}});
  ASSERT_TRUE(program.stopped());
  fs::rename(dir + "/earlier.svg", at);
  program.resume();
  const Finished f = program.finish();
  EXPECT_EQ(f.code, 1) << f.err;
  EXPECT_EQ(
      lastLine(f.err),
      refused("d-joined.svg", "another file was put at its name meanwhile (that file is left as it is)"));
  EXPECT_EQ(readBytes(at), "the user's earlier result");
  EXPECT_EQ(ownerOf(at), (Owned{kUser, kTeam, 0600}));
}

} // namespace chosenNamesTest

namespace chosenNamesTest {

// The program's end, waited for a while: a run that hangs (on another user's pipe, say) is ended, and the
// row fails.
Finished finishedWithin(Program& program, const std::string& what)
{
  for (int tenths = 0; tenths < 600 && program.running(); ++tenths)
    ::usleep(100000);
  if (program.running()) {
    ADD_FAILURE() << what << ": the run hangs";
    ::kill(program.pid(), SIGKILL);
  }
  return program.finish();
}

// A file of the user's at the result's name in a folder others may write (the user's own, shared with a
// group, or one anyone may write): one another user moved there, or gave a second name, lets read no one
// the private drawing does not, whether the program chose the name or the user typed it; a file of two
// names is replaced by a new one (its other name keeps its text and mode), which keeps the old file's mode
// where that lets read fewer than the drawing. In a folder only the user may write, the file keeps its mode.
TEST_F(ChosenNames, AUsersFileAnotherUserMayHavePutAtTheNameLetsReadNoOneTheDrawingDoesNot)
{
  struct Row
  {
    const char* what;
    mode_t file, drawing; // the user's notes.svg, and the drawing d.svg
    // Puts notes.svg at the result's name.
    std::function<void(const std::string& notes, const std::string& at)> put;
    bool secondName;
    mode_t result; // in a folder others may write
  };
  const Row rows[] = {
      {"moved there by the other user, anyone may read it", 0644, 0600,
       [&](const std::string& notes, const std::string& at) {
         asOther([&] { return ::rename(notes.c_str(), at.c_str()) == 0; });
       },
       false, 0600},
      {"moved there by the other user, anyone may write it", 0666, 0600,
       [&](const std::string& notes, const std::string& at) {
         asOther([&] { return ::rename(notes.c_str(), at.c_str()) == 0; });
       },
       false, 0600},
      {"a second name the other user gave it", 0666, 0600,
       [&](const std::string& notes, const std::string& at) {
         asOther([&] { return ::link(notes.c_str(), at.c_str()) == 0; });
       },
       true, 0600},
      {"a second name of a private file, the drawing one anyone may read", 0600, 0644,
       [&](const std::string& notes, const std::string& at) {
         ASSERT_EQ(::link(notes.c_str(), at.c_str()), 0);
       },
       true, 0600},
  };
  const struct
  {
    const char* what;
    mode_t mode;
    gid_t group;
    bool othersMayWrite;
  } folders[] = {
      {"the user's folder its group shares", 0775, kTeam, true},
      {"the user's folder anyone may write", 0777, kUser, true},
      {"the user's own folder", 0755, kUser, false},
  };
  const mode_t was = ::umask(022);
  for (const auto& in : folders)
    for (const bool typed : {false, true})
      for (const Row& r : rows) {
        const std::string what = std::string(r.what) + ", in " + in.what + (typed ? ", a typed name" : "");
        const std::string dir = file("narrowed-" + std::to_string(++row));
        fs::create_directory(dir);
        ASSERT_EQ(::chown(dir.c_str(), kUser, in.group), 0);
        ASSERT_EQ(::chmod(dir.c_str(), in.mode), 0);
        ASSERT_NO_FATAL_FAILURE(drawingIn(dir, r.drawing, kUser)) << what;
        const std::string notes = dir + "/notes.svg", at = dir + (typed ? "/out.svg" : "/d-joined.svg");
        writeBytes(notes, "the user's notes");
        ASSERT_EQ(::chown(notes.c_str(), kUser, kUser), 0);
        ASSERT_EQ(::chmod(notes.c_str(), r.file), 0);
        // Where no one else may write, the user (or root) puts it there.
        if (in.othersMayWrite)
          ASSERT_NO_FATAL_FAILURE(r.put(notes, at)) << what;
        else if (r.secondName)
          ASSERT_EQ(::link(notes.c_str(), at.c_str()), 0) << what;
        else
          fs::rename(notes, at);
        const Finished f = run(false, dir,
                               typed ? std::vector<std::string>{"d.svg", "-o", "out.svg"}
                                     : std::vector<std::string>{"d.svg"});
        EXPECT_EQ(f.code, 0) << what << ": " << f.err;
        EXPECT_TRUE(isResult(readBytes(at))) << what;
        const mode_t expected = in.othersMayWrite || r.secondName ? r.result : r.file;
        EXPECT_EQ(ownerOf(at).mode, expected) << what;
        if (r.secondName) {
          EXPECT_EQ(readBytes(notes), "the user's notes") << what;
          EXPECT_EQ(ownerOf(notes), (Owned{kUser, kUser, r.file})) << what;
        }
        if (!(expected & 0044) && r.drawing == 0600) {
          EXPECT_FALSE(succeeded(asUser(kOther, [&] { return ::open(at.c_str(), O_RDONLY) >= 0; })))
              << what << ": the other user reads the result";
        }
      }
  ::umask(was);
}

// A picture (--snapshot) is written as a typed result is: in a folder anyone may write, sticky or not,
// another user's link there to root's file, to a new name in root's folder or to the user's own file is
// not followed, and their pipe with nothing reading it is left as it is (the run does not hang); each is
// said in one line, and the run fails. Nor is it written onto the run's own preference file. Where
// nothing is there, the picture is made, the running user's, as a new file of theirs is.
TEST_F(ChosenNames, APictureIsWrittenAsATypedResultIs)
{
  const std::string other = userText(kOther);
  const std::string roots = file("roots");
  fs::create_directory(roots);
  ::chmod(roots.c_str(), 0755);
  writeBytes(roots + "/secret.conf", "root's own");
  ::chmod((roots + "/secret.conf").c_str(), 0600);
  const std::string mine = usersFolder("mine");
  const auto picture = [](const std::string& name) {
    return std::vector<std::string>{"--open", "d.svg", "--panel", "Junctate", "--snapshot", "Junctate", name};
  };
  const auto link = [&](const std::string& to, bool sticky) {
    return "the link p.png (to " + to + "), owned by " + other +
           (sticky ? ", is in a sticky folder that anyone may write, and is not this user's, the drawing "
                     "owner's or the folder owner's: it is not followed"
                   : ", leads out of that user's files: it is not followed");
  };
  struct Row
  {
    const char* what;
    std::function<void(const std::string& at)> plant;
    std::function<std::string(bool sticky)> line;
  };
  const Row rows[] = {
      {"their link to root's file",
       [&](const std::string& at) {
         asOther([&] { return ::symlink((roots + "/secret.conf").c_str(), at.c_str()) == 0; });
       },
       [&](bool sticky) { return link(roots + "/secret.conf", sticky); }},
      {"their link to a new name in root's folder",
       [&](const std::string& at) {
         asOther([&] { return ::symlink((roots + "/new.png").c_str(), at.c_str()) == 0; });
       },
       [&](bool sticky) { return link(roots + "/new.png", sticky); }},
      {"their link to the user's own file",
       [&](const std::string& at) {
         asOther([&] { return ::symlink((mine + "/precious.svg").c_str(), at.c_str()) == 0; });
       },
       [&](bool sticky) { return link(mine + "/precious.svg", sticky); }},
      {"their pipe that nothing reads",
       [&](const std::string& at) {
         asOther([&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
       },
       [&](bool sticky) {
         return "it is a pipe owned by " + other +
                (sticky
                     ? " in a sticky folder that anyone may write: it is left as it is"
                     : ", and a result goes into no pipe or device of another user's: it is left as it is");
       }},
  };
  for (const bool root : {false, true})
    for (const bool sticky : {false, true})
      for (const Row& r : rows) {
        const std::string what = std::string(r.what) +
                                 (sticky ? ", a sticky folder" : ", a folder anyone may write") +
                                 (root ? ", root's run" : ", the user's run");
        const std::string dir = file("picture-" + std::to_string(++row));
        fs::create_directory(dir);
        ASSERT_EQ(::chmod(dir.c_str(), sticky ? 01777 : 0777), 0);
        ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0644, kUser)) << what;
        ASSERT_NO_FATAL_FAILURE(r.plant(dir + "/p.png")) << what;
        const std::string before = treeSnapshot(dir) + treeSnapshot(roots) + treeSnapshot(mine);
        Program program = start(root, dir, picture("p.png"));
        const Finished f = finishedWithin(program, what);
        EXPECT_EQ(f.code, 1) << what << ": " << f.err;
        EXPECT_EQ(lastLine(f.err), "hostsim: --snapshot: cannot write p.png: " + r.line(sticky)) << what;
        EXPECT_EQ(treeSnapshot(dir) + treeSnapshot(roots) + treeSnapshot(mine), before) << what;
      }

  // Nothing there: the picture, the running user's; and the run's own preference file, which keeps the
  // settings the run rewrites there, and no picture.
  const std::string dir = rowFolder("picture-made", true);
  ASSERT_NO_FATAL_FAILURE(drawingIn(dir, 0600, kUser));
  const mode_t was = ::umask(022);
  for (const bool root : {false, true}) {
    const std::string what = root ? "root's run" : "the user's run";
    fs::remove(dir + "/p.png");
    Finished f = run(root, dir, picture("p.png"));
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(readBytes(dir + "/p.png").substr(0, 4), "\x89PNG") << what;
    EXPECT_EQ(ownerOf(dir + "/p.png"), root ? (Owned{0, 0, 0644}) : (Owned{kUser, kUser, 0644})) << what;

    const std::string prefs =
        (root ? home + "/data" : file("scratch/app")) + "/Tessfold/Junctate 16/Preferences";
    ASSERT_TRUE(fs::exists(prefs)) << what;
    f = run(root, dir, picture(prefs));
    EXPECT_EQ(f.code, 1) << what << ": " << f.err;
    EXPECT_EQ(lastLine(f.err), "hostsim: --snapshot Junctate " + prefs + ": it names " + prefs +
                                   ", the run's own preference file, which it rewrites as it ends; name "
                                   "another file")
        << what;
    EXPECT_EQ(readBytes(prefs).find("PNG"), std::string::npos) << what;
    EXPECT_NE(readBytes(prefs).find("\"pDist\""), std::string::npos) << what;
  }
  ::umask(was);
}

} // namespace chosenNamesTest
