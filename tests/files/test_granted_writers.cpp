// Who else may write a folder, as everything the system grants says it: the user's folder S, 0755, that
// another user may write all the same, through an access list's entry for them, one for a group that holds
// them, or a second entry of the user's own group's number that lists them. What that user put in S is
// judged as in any folder others may write: their preference folders and font cache there are neither used
// nor rewritten, a file of the user's they moved to a result's name lets read no one the drawing does not,
// and their pipe at a typed name gets no private result; for the user's run, a third user's and root's with
// the user's environment. And a result of the user's own in a folder anyone may write: a narrowed file keeps
// no access list, and a picture is a new file of the user's, under their umask, at a name they typed. These
// tests take root: they make the accounts and groups they use, and run the program as them.
#include "files/grants.h"
#include "files/inPlaceRuns.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace grantedWritersTest {

using namespace grants;
using namespace inPlaceRuns;
using hostsimProgram::kNobody;
using hostsimProgram::treeSnapshot;

const char* const kTheirs = "{\"Prefs\": {\"pDist\": 50}}\r\n";
const char* const kDefaults = "12 paths in, 6 out, 6 joins made";
const char* const kLeft = ": it is left as it is";

// The ways the user's folder lets the other user write it.
enum class Grant
{
  UserEntry,   // an access list's entry for them
  GroupEntry,  // an access list's entry for a group that lists them
  SecondEntry, // the user's own group, 0775, whose second entry of its number lists them
};

const struct
{
  Grant grant;
  const char* what;
} kGrants[] = {
    {Grant::UserEntry, "an access list's entry for the other user"},
    {Grant::GroupEntry, "an access list's entry for a group holding the other user"},
    {Grant::SecondEntry, "the user's group, a second entry of whose number lists the other user"},
};

class GrantedWriters : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (const std::string why = whyNoAccountsIn(folder.path()); !why.empty())
      GTEST_SKIP() << why;
    user = accounts.person("u");
    other = accounts.person("o");
    third = accounts.person("t");
    accounts.group("g");
    accounts.addTo("g", "o");
    ASSERT_NE(user, uid_t(-1));
    ASSERT_NE(other, uid_t(-1));
    ASSERT_NE(third, uid_t(-1));
    scratch = madeFolder(folder.file("scratch"), 0, 0, 0755);
    home = madeFolder(folder.file("home"), user, user, 0755);
    madeFolder(home + "/data", user, user, 0700);
    madeFolder(home + "/cache", user, user, 0700);
  }

  // The user's folder at path, 0755, that the other user may write by grant.
  std::string grantedFolder(const std::string& path, Grant grant)
  {
    madeFolder(path, user, user, 0755);
    const gid_t g = ::getgrnam(Accounts::name("g").c_str()) ? ::getgrnam(Accounts::name("g").c_str())->gr_gid : 0;
    switch (grant) {
    case Grant::UserEntry:
      EXPECT_TRUE(setAcl(path, {{1, 7, kNoId}, {2, 7, other}, {4, 5, kNoId}, {16, 7, kNoId}, {32, 5, kNoId}}));
      break;
    case Grant::GroupEntry:
      EXPECT_TRUE(setAcl(path, {{1, 7, kNoId}, {4, 5, kNoId}, {8, 7, g}, {16, 7, kNoId}, {32, 5, kNoId}}));
      break;
    case Grant::SecondEntry:
      ::chmod(path.c_str(), 0775);
      break;
    }
    EXPECT_EQ(modeOf(path), 0775u) << path;
    return path;
  }

  // For the rows of a grant: the second entry of the user's group's number, listing the other user, while
  // the rows run.
  std::unique_ptr<Accounts> secondEntryFor(Grant grant)
  {
    if (grant != Grant::SecondEntry)
      return nullptr;
    auto made = std::make_unique<Accounts>();
    made->group("dup", user);
    made->addTo("dup", "o");
    return made;
  }

  // Done as the other user, in every group the databases give them.
  void asOther(const std::function<bool()>& what) { ASSERT_TRUE(succeeded(asMember(other, what))); }

  // A run of args in dir, as runner (0: root's, with the user's environment), with that local application
  // data and cache folder.
  Finished run(uid_t runner, const std::string& dir, const std::vector<std::string>& args,
               const std::string& appData, const std::string& cache)
  {
    const Environment environment({{"HOME", home},
                                   {"LOCALAPPDATA", appData},
                                   {"XDG_CACHE_HOME", cache},
                                   {"XDG_DATA_HOME", std::nullopt},
                                   {"XDG_CONFIG_HOME", std::nullopt},
                                   {"XDG_DATA_DIRS", std::nullopt},
                                   {"FONTCONFIG_FILE", std::nullopt},
                                   {"FONTCONFIG_PATH", std::nullopt},
                                   {"FONTCONFIG_SYSROOT", std::nullopt}});
    Options options;
    options.folder = dir;
    options.cacheInScratch = false;
    if (runner != 0) {
      options.asOtherUser = true;
      options.user = runner;
      options.groups = {gid_t(runner)};
    }
    return Program(args, options, scratch).finish();
  }

  prefsTest::TempFolder folder;
  Accounts accounts;
  uid_t user = 0, other = 0, third = 0;
  std::string scratch, home;
  int row = 0;
};

// The one answer, asked of folders and files held open: each grant of write to anyone but the owner, the
// running user (here root) and root counts; what the mask takes away, an entry naming the owner or root,
// and a group that holds the owner alone do not.
TEST_F(GrantedWriters, EveryGrantIsReadFromTheFileHeldOpen)
{
  Accounts dup;
  dup.group("dup", user);
  dup.addTo("dup", "o");
  const gid_t g = ::getgrnam(Accounts::name("g").c_str())->gr_gid;
  gid_t unnamed = 4343;
  while (::getgrgid(unnamed))
    ++unnamed;
  // The owner's own group, whose only entry is its own (a group of its own name, its number the same).
  const gid_t alone = third;
  const struct Row
  {
    const char* what;
    bool folder;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::vector<AclEntry> list;
    bool others;
  } rows[] = {
      {"0755, no list", true, third, alone, 0755, {}, false},
      {"0757", true, third, alone, 0757, {}, true},
      {"0775 of the owner's group alone", true, third, alone, 0775, {}, false},
      {"0775 of a group a second entry of which lists another user", true, user, user, 0775, {}, true},
      {"0775 of a group the databases do not name", true, third, unnamed, 0775, {}, true},
      {"0775 of another user's group", true, third, other, 0775, {}, true},
      {"a list's entry for another user", true, third, alone, 0755,
       {{1, 7, kNoId}, {2, 7, other}, {4, 5, kNoId}, {16, 7, kNoId}, {32, 5, kNoId}}, true},
      {"a list's entry for another user, its write masked", true, third, alone, 0755,
       {{1, 7, kNoId}, {2, 7, other}, {4, 5, kNoId}, {16, 5, kNoId}, {32, 5, kNoId}}, false},
      {"a list's entries for the owner and root", true, third, alone, 0755,
       {{1, 7, kNoId}, {2, 7, third}, {2, 7, 0}, {4, 5, kNoId}, {16, 7, kNoId}, {32, 5, kNoId}}, false},
      {"a list's entry for a group holding another user", true, third, alone, 0755,
       {{1, 7, kNoId}, {4, 5, kNoId}, {8, 7, g}, {16, 7, kNoId}, {32, 5, kNoId}}, true},
      {"a list's entry for the owner's group alone", true, third, alone, 0755,
       {{1, 7, kNoId}, {4, 5, kNoId}, {8, 7, alone}, {16, 7, kNoId}, {32, 5, kNoId}}, false},
      {"a list, its owning group's entry writing, that group's second entry listing another user", true,
       user, user, 0755, {{1, 7, kNoId}, {4, 7, kNoId}, {16, 7, kNoId}, {32, 5, kNoId}}, true},
      {"a file 0664 of the owner's group alone", false, third, alone, 0664, {}, false},
      {"a file 0664 of another user's group", false, third, other, 0664, {}, true},
      {"a file with a list's entry for another user", false, third, alone, 0644,
       {{1, 6, kNoId}, {2, 6, other}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}}, true},
  };
  for (const Row& r : rows) {
    const std::string path = folder.file("judged-" + std::to_string(++row));
    if (r.folder)
      fs::create_directory(path);
    else
      writeBytes(path, "");
    ASSERT_NO_FATAL_FAILURE(own(path, r.owner, r.group, r.mode)) << r.what;
    if (!r.list.empty()) {
      ASSERT_TRUE(setAcl(path, r.list)) << r.what;
    }
    // Asked afresh in a process of its own, as a run asks it once: held open only to be looked at.
    const int answer = asUser(0, [&] {
      const qorwin::Fd held(::open(path.c_str(), O_PATH | O_CLOEXEC));
      return qorwin::othersMayWrite(held.get());
    });
    ASSERT_TRUE(WIFEXITED(answer)) << r.what;
    EXPECT_EQ(WEXITSTATUS(answer) == 0, r.others) << r.what;
  }
}

// The user's LOCALAPPDATA and XDG_CACHE_HOME are S, which holds the other user's preference folders
// ("pDist": 50) and the run's font cache folder, theirs. Neither is used, nor anything in them rewritten,
// and each is said once, naming S, a folder others may write (the user's, in a third user's run and
// root's): in the user's run, a third user's and root's.
TEST_F(GrantedWriters, TheRunsOwnFilesWhereAGrantLetsAnotherUserWriteAreLeftAsTheyAre)
{
  const std::string work = madeFolder(folder.file("work"), 0, 0, 0755);
  writeBytes(work + "/sketch.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
  ASSERT_NO_FATAL_FAILURE(own(work + "/sketch.svg", 0, 0, 0644));
  for (const auto& grant : kGrants) {
    const std::unique_ptr<Accounts> second = secondEntryFor(grant.grant);
    for (const uid_t runner : {user, third, uid_t(0)}) {
      const std::string what = std::string(grant.what) + ", " +
                               (runner == user ? "the user's run" : runner ? "a third user's run" : "root's run");
      const std::string s = grantedFolder(folder.file("s-" + std::to_string(++row)), grant.grant);
      asOther([&] {
        fs::create_directories(s + "/Tessfold/Junctate 16");
        writeBytes(s + "/Tessfold/Junctate 16/Preferences", kTheirs);
        fs::create_directory(s + "/qorwin");
        writeBytes(s + "/qorwin/font-faces", "qorwin font faces 1\n");
        return fs::exists(s + "/qorwin/font-faces");
      });
      const auto state = [&] { return treeSnapshot(s + "/Tessfold") + treeSnapshot(s + "/qorwin"); };
      const std::string before = state();
      const Finished f = run(runner, work, {"sketch.svg", "-o", "/dev/null"}, s, s);
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(state(), before) << what;
      // S itself is named: in the user's run a folder others may write; in the others', the user's (root's
      // run takes no start folder others may write as the user's).
      const std::string in = runner != user ? " is a folder owned by " + userText(user)
                                            : std::string(" is a folder that others may write");
      EXPECT_EQ(count(f.err, "hostsim: " + s + in + kLeft + "\n"), 1u) << what << ": " << f.err;
      EXPECT_EQ(count(f.err,
                      "hostsim: the font cache is not kept in " + s + "/qorwin/font-faces: " + s + in + "\n"),
                1u)
          << what << ": " << f.err;
    }
  }
}

// The user's 0644 notes.svg, which the other user moved to the result's name in S, is narrowed to the
// private drawing's readers, whether the program chose the name or the user typed it.
TEST_F(GrantedWriters, AUsersFileMovedToTheResultsNameThroughAGrantIsNarrowed)
{
  for (const auto& grant : kGrants) {
    const std::unique_ptr<Accounts> second = secondEntryFor(grant.grant);
    for (const bool typed : {false, true}) {
      const std::string what = std::string(grant.what) + (typed ? ", a typed name" : ", a chosen name");
      const std::string s = grantedFolder(folder.file("s-" + std::to_string(++row)), grant.grant);
      writeBytes(s + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
      ASSERT_NO_FATAL_FAILURE(own(s + "/d.svg", user, user, 0600));
      writeBytes(s + "/notes.svg", "the user's notes");
      ASSERT_NO_FATAL_FAILURE(own(s + "/notes.svg", user, user, 0644));
      const std::string at = s + (typed ? "/out.svg" : "/d-joined.svg");
      asOther([&] { return ::rename((s + "/notes.svg").c_str(), at.c_str()) == 0; });
      const Finished f = run(user, s, typed ? std::vector<std::string>{"d.svg", "-o", "out.svg"}
                                            : std::vector<std::string>{"d.svg"},
                             home + "/data", home + "/cache");
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(readBytes(at).find("<svg"), std::string::npos) << what;
      EXPECT_EQ(modeOf(at), 0600u) << what;
    }
  }
}

// The other user's pipe at a typed -o S/t.svg, which they read, gets nothing of the private drawing: the
// run says why, in the user's run and root's.
TEST_F(GrantedWriters, AnotherUsersPipeAtATypedNameInAFolderTheyMayWriteByAGrantGetsNothing)
{
  const std::string work = madeFolder(folder.file("work"), user, user, 0755);
  writeBytes(work + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
  ASSERT_NO_FATAL_FAILURE(own(work + "/d.svg", user, user, 0600));
  for (const auto& grant : kGrants) {
    const std::unique_ptr<Accounts> second = secondEntryFor(grant.grant);
    for (const uid_t runner : {user, uid_t(0)}) {
      const std::string what = std::string(grant.what) + (runner ? ", the user's run" : ", root's run");
      const std::string s = grantedFolder(folder.file("s-" + std::to_string(++row)), grant.grant);
      const std::string at = s + "/t.svg";
      asOther([&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
      const qorwin::Fd reader(::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      ASSERT_GE(reader.get(), 0) << what;
      const Finished f = run(runner, work, {"d.svg", "-o", at}, home + "/data", home + "/cache");
      // Found before any drawing is joined: the run ends with the request refused.
      EXPECT_EQ(f.code, 2) << what << ": " << f.err;
      EXPECT_NE(f.err.find("hostsim: -o " + at + ": the result of d.svg would not be saved there: it is a pipe owned by " +
                           userText(other) + ", and a result goes into no pipe or device of another user's" + kLeft +
                           "; name another file"),
                std::string::npos)
          << what << ": " << f.err;
      char got[16];
      EXPECT_LE(::read(reader.get(), got, sizeof got), 0) << what << ": its reader got the drawing";
    }
  }
}

} // namespace grantedWritersTest

namespace grantedWritersTest {

// The user's own results in their folder that anyone may write, as nobody: a file of theirs at the result's
// name, narrowed to the drawing's readers, and a picture, whose readers are a new file's of theirs under
// their umask, at a name they typed.
class UsersOwnResults : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "runs as the user, nobody, take root, and nobody reaching the program and the plug-in";
    ::chmod(folder.path().c_str(), 0755);
    scratch = madeFolder(folder.file("scratch"), 0, 0, 0777);
    madeFolder(scratch + "/app", 0, 0, 0777);
    dir = madeFolder(folder.file("shared"), kNobody, kNobody, 0777);
  }
  Finished run(const std::vector<std::string>& args)
  {
    Options options{scratch + "/app", true, RLIM_INFINITY, -1, dir};
    options.groups = {kNobody};
    return Program(args, options, scratch).finish();
  }

  prefsTest::TempFolder folder;
  std::string scratch, dir;
};

// A file of the user's that another user may have put at the result's name (it lies in a folder anyone
// may write) and whose access list lets another user read it: the result takes its mode where that lets
// read no one the drawing does not (0640, the drawing's group), but not its list, which the mode's group
// bits would otherwise make good again as its mask.
TEST_F(UsersOwnResults, ANarrowedFileKeepsNoAccessListOfTheFileItReplaces)
{
  writeBytes(dir + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
  ASSERT_NO_FATAL_FAILURE(own(dir + "/d.svg", kNobody, kNobody, 0640));
  for (const bool typed : {false, true}) {
    const std::string what = typed ? "a typed name" : "a chosen name";
    const std::string at = dir + (typed ? "/out.svg" : "/d-joined.svg");
    writeBytes(at, "the user's notes");
    ASSERT_NO_FATAL_FAILURE(own(at, kNobody, kNobody, 0640));
    if (!setAcl(at, {{1, 6, kNoId}, {2, 4, kStranger}, {4, 4, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}}))
      GTEST_SKIP() << "the file system here keeps no access lists: " << std::strerror(errno);
    const Finished f =
        run(typed ? std::vector<std::string>{"d.svg", "-o", "out.svg"} : std::vector<std::string>{"d.svg"});
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_NE(readBytes(at).find("<svg"), std::string::npos) << what;
    EXPECT_EQ(modeOf(at), 0640u) << what;
    EXPECT_EQ(aclOf(at), "") << what;
    EXPECT_FALSE(succeeded(asUser(kStranger, [&] { return ::open(at.c_str(), O_RDONLY) >= 0; })))
        << what << ": the user the list named reads the result";
  }
}

// A picture is a new file of the user's under a name they typed: their 0644 picture in the folder anyone
// may write lets read no one a new file of theirs would not, under umask 077 made 0600, under 022 kept; and
// the null device, root's in a folder no one else may write, takes it.
TEST_F(UsersOwnResults, APictureIsANewFileOfTheUsersUnderTheUmaskAtATypedName)
{
  writeBytes(dir + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
  ASSERT_NO_FATAL_FAILURE(own(dir + "/d.svg", kNobody, kNobody, 0644));
  const auto picture = [](const std::string& name) {
    return std::vector<std::string>{"--open", "d.svg", "--panel", "Junctate", "--snapshot", "Junctate", name};
  };
  for (const mode_t umask : {mode_t(077), mode_t(022)}) {
    const std::string what = umask == 077 ? "umask 077" : "umask 022";
    writeBytes(dir + "/p.png", "the user's earlier picture");
    ASSERT_NO_FATAL_FAILURE(own(dir + "/p.png", kNobody, kNobody, 0644));
    const mode_t was = ::umask(umask);
    const Finished f = run(picture("p.png"));
    ::umask(was);
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_EQ(readBytes(dir + "/p.png").substr(0, 4), "\x89PNG") << what;
    EXPECT_EQ(modeOf(dir + "/p.png"), umask == 077 ? 0600u : 0644u) << what;
  }
  const Finished f = run(picture("/dev/null"));
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.err.find("cannot write"), std::string::npos) << f.err;
}

} // namespace grantedWritersTest
