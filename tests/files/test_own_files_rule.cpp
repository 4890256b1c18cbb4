// One rule for the run's own files: every name on the way to the preference file and the font cache, and
// the file itself, is the running user's or root's (in root's run with a user's environment, the start
// folder's owner's too), and none is one another user may write; another user's folder there is left as it
// is whatever the folder above it allows now, as is the user's own file others may write. And who may write
// through a group is known only where the name service can list every source whole: a source that answers
// look-ups but lists nothing makes a group's write count as others'. These tests take root: they make the
// accounts they use, run the program as them, and the name-service rows run in a mount namespace of their
// own, over a copy of /etc.
#include "files/grants.h"
#include "files/inPlaceRuns.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace ownFilesRuleTest {

using namespace grants;
using namespace inPlaceRuns;
using hostsimProgram::treeSnapshot;

const char* const kTheirs = "{\"Prefs\": {\"pDist\": 50}}\r\n";
const char* const kDefaults = "12 paths in, 6 out, 6 joins made";
const char* const kTheirDistance = "distance 50,";
const char* const kLeft = ": it is left as it is";

const char* runnerText(uid_t runner, uid_t user)
{
  return runner == user ? "the user's run"
         : runner       ? "another user's run"
                        : "root's run with the user's environment";
}

class OwnFilesRule : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (const std::string why = whyNoAccountsIn(folder.path()); !why.empty())
      GTEST_SKIP() << why;
    user = accounts.person("u");
    other = accounts.person("o");
    third = accounts.person("t");
    group = accounts.group("g");
    accounts.addTo("g", "o");
    ASSERT_NE(user, uid_t(-1));
    ASSERT_NE(other, uid_t(-1));
    ASSERT_NE(third, uid_t(-1));
    scratch = madeFolder(folder.file("scratch"), 0, 0, 0755);
    home = madeFolder(folder.file("home"), user, user, 0755);
    madeFolder(home + "/data", user, user, 0700);
    madeFolder(home + "/cache", user, user, 0700);
    work = madeFolder(folder.file("work"), 0, 0, 0755);
    writeBytes(work + "/sketch.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
    ASSERT_NO_FATAL_FAILURE(own(work + "/sketch.svg", 0, 0, 0644));
  }

  // Done as the other user, in every group the databases give them.
  void asOther(const std::function<bool()>& what) { ASSERT_TRUE(succeeded(asMember(other, what))); }

  // A run of args in dir, as runner (0: root's, with the user's environment), with that local application
  // data and cache folder, and that HOME.
  Finished run(uid_t runner, const std::string& dir, const std::vector<std::string>& args,
               const std::string& appData, const std::string& cache, const std::string& homeFolder = "")
  {
    const Environment environment({{"HOME", homeFolder.empty() ? home : homeFolder},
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

  // The preference file below appData, made with text, the user's (mode), its folders the user's 0755.
  std::string preferenceFile(const std::string& appData, const char* text, mode_t mode)
  {
    madeFolder(appData, user, user, 0755);
    madeFolder(appData + "/Tessfold", user, user, 0755);
    madeFolder(appData + "/Tessfold/Junctate 16", user, user, 0755);
    const std::string file = appData + "/Tessfold/Junctate 16/Preferences";
    writeBytes(file, text);
    own(file, user, user, mode);
    return file;
  }

  prefsTest::TempFolder folder;
  Accounts accounts;
  uid_t user = 0, other = 0, third = 0;
  gid_t group = 0;
  std::string scratch, home, work;
  int row = 0;
};

// The user's S, 0755, once let the other user write it, who made the preference folders ("pDist": 50) and
// the font cache's folder there; now it lets no one else: its access list taken away (setfacl -b), or, of a
// group holding them, given back to the user's own group. What they made is still theirs, and left as it
// is, named by its owner: in the user's run, another user's (who may not use the user's S at all) and
// root's with the user's environment.
TEST_F(OwnFilesRule, AnotherUsersFolderIsLeftAsItIsWhateverTheFolderAboveAllowsNow)
{
  enum class Was
  {
    listed,
    grouped
  };
  for (const Was was : {Was::listed, Was::grouped})
    for (const uid_t runner : {user, third, uid_t(0)}) {
      const std::string what =
          std::string(was == Was::listed ? "a revoked access list" : "a regrouped folder") + ", " +
          runnerText(runner, user);
      const std::string s = madeFolder(folder.file("s-" + std::to_string(++row)), user, user, 0755);
      if (was == Was::listed) {
        ASSERT_TRUE(setAcl(s, {{1, 7, kNoId}, {2, 7, other}, {4, 5, kNoId}, {16, 7, kNoId}, {32, 5, kNoId}}));
      } else {
        ASSERT_NO_FATAL_FAILURE(own(s, user, group, 0775));
      }
      asOther([&] {
        fs::create_directories(s + "/Tessfold/Junctate 16");
        writeBytes(s + "/Tessfold/Junctate 16/Preferences", kTheirs);
        fs::create_directory(s + "/qorwin");
        writeBytes(s + "/qorwin/font-faces", "qorwin font faces 1\n");
        return fs::exists(s + "/qorwin/font-faces");
      });
      if (was == Was::listed) {
        ASSERT_EQ(::removexattr(s.c_str(), "system.posix_acl_access"), 0) << what;
        ASSERT_EQ(::chmod(s.c_str(), 0755), 0) << what;
      } else {
        ASSERT_NO_FATAL_FAILURE(own(s, user, user, 0755));
      }
      const auto state = [&] { return treeSnapshot(s + "/Tessfold") + treeSnapshot(s + "/qorwin"); };
      const std::string before = state();
      const Finished f = run(runner, work, {"sketch.svg", "-o", "/dev/null"}, s, s);
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(f.out.find(kTheirDistance), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(state(), before) << what;
      // Another user's run may use none of the user's folders either; the others stop at the other user's.
      const std::string prefs = runner == third ? s : s + "/Tessfold";
      const std::string cache = runner == third ? s : s + "/qorwin";
      const std::string owner = userText(runner == third ? user : other);
      EXPECT_EQ(count(f.err, "hostsim: " + prefs + " is a folder owned by " + owner + kLeft + "\n"), 1u)
          << what << ": " << f.err;
      EXPECT_EQ(count(f.err, "hostsim: the font cache is not kept in " + s + "/qorwin/font-faces: " + cache +
                                 " is a folder owned by " + owner + "\n"),
                1u)
          << what << ": " << f.err;
    }
}

// The user's own preference file, in the user's own 0755 folders, that another user may write (and has
// rewritten: "pDist": 50) through its access list, its mode or its group: it is not read, nor rewritten,
// and the line says why; in the user's run, another user's and root's with the user's environment.
TEST_F(OwnFilesRule, TheUsersOwnPreferenceFileAnotherUserMayWriteIsLeftAsItIs)
{
  const struct
  {
    const char* what;
    mode_t mode;
    bool list;
    bool grouped;
  } grants[] = {
      {"its access list's entry for the other user", 0644, true, false},
      {"its mode, 0666", 0666, false, false},
      {"its group, 0664, holding the other user", 0664, false, true},
  };
  for (const auto& grant : grants)
    for (const uid_t runner : {user, third, uid_t(0)}) {
      const std::string what = std::string(grant.what) + ", " + runnerText(runner, user);
      const std::string data = folder.file("d-" + std::to_string(++row));
      const std::string file = preferenceFile(data, "{\"Prefs\": {\"pDist\": 10}}\r\n", grant.mode);
      if (grant.list) {
        ASSERT_TRUE(
            setAcl(file, {{1, 6, kNoId}, {2, 6, other}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}}));
      }
      if (grant.grouped) {
        ASSERT_NO_FATAL_FAILURE(own(file, user, group, 0664));
      }
      asOther([&] {
        const qorwin::Fd fd(::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        return fd.get() >= 0 &&
               ::write(fd.get(), kTheirs, std::strlen(kTheirs)) == ssize_t(std::strlen(kTheirs));
      });
      const Finished f = run(runner, work, {"sketch.svg", "-o", "/dev/null"}, data, home + "/cache");
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(f.out.find(kTheirDistance), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(readBytes(file), kTheirs) << what;
      const std::string line = runner == third
                                   ? "hostsim: " + data + " is a folder owned by " + userText(user)
                                   : "hostsim: " + file + " is a file that others may write";
      EXPECT_EQ(count(f.err, line + kLeft + "\n"), 1u) << what << ": " << f.err;
    }
}

// The user's own folder in a sticky folder anyone may write is used, in the user's run and root's with the
// user's environment; and a name not there yet is made by the user's run, as the user's.
TEST_F(OwnFilesRule, TheUsersOwnFolderInAStickyFolderIsUsed)
{
  const std::string shared = madeFolder(folder.file("shared"), 0, 0, 01777);
  const std::string mine = madeFolder(shared + "/mine", user, user, 0700);
  preferenceFile(mine, kTheirs, 0644);
  madeFolder(mine + "/cache", user, user, 0700);
  for (const uid_t runner : {user, uid_t(0)}) {
    const std::string what = runnerText(runner, user);
    const Finished f = run(runner, work, {"sketch.svg", "-o", "/dev/null"}, mine, mine + "/cache");
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_NE(f.out.find(kTheirDistance), std::string::npos) << what << ": " << f.out;
    // Nothing in the user's folder is named (root's run reads none of the user's fonts, and says so).
    EXPECT_EQ(f.err.find(mine), std::string::npos) << what << ": " << f.err;
    EXPECT_EQ(count(f.err, kLeft), runner ? 0u : 1u) << what << ": " << f.err;
  }
  const std::string made = shared + "/made";
  const Finished f = run(user, work, {"sketch.svg", "-o", "/dev/null"}, made, made + "/cache");
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(f.err.find(kLeft), std::string::npos) << f.err;
  struct stat info{};
  ASSERT_EQ(::stat((made + "/Tessfold/Junctate 16/Preferences").c_str(), &info), 0) << f.err;
  EXPECT_EQ(info.st_uid, user);
}

// Whether the name-service configuration's sources for users, groups and the groups given at login can all
// be listed whole, and which cannot.
TEST(NameServiceSources, OnlyTheLocalFilesAndSystemdListWhole)
{
  const struct
  {
    const char* text;
    const char* unlisted; // "" where every source lists whole
  } rows[] = {
      {"passwd: files systemd\ngroup: files systemd\nshadow: files systemd\n", ""},
      {"", ""},
      {"group: files sss\n", "group source sss"},
      {"passwd: files ldap\ngroup: files\n", "passwd source ldap"},
      {"group: files [NOTFOUND=return] winbind\n", "group source winbind"},
      {"group: files [ NOTFOUND = return ] systemd\n", ""},
      {"passwd:files\tsss\n", "passwd source sss"},
      {"initgroups: files nis\n", "initgroups source nis"},
      {"passwd: compat\ngroup: files\n", "passwd_compat source nis"},
      {"group: compat\n", "group_compat source nis"},
      {"passwd: compat\npasswd_compat: files\ngroup: compat\ngroup_compat: files systemd\n", ""},
      {"group: compat\ngroup_compat: sss\n", "group_compat source sss"},
      {"initgroups: compat\ngroup_compat: ldap\n", "group_compat source ldap"},
      {"group: files mystery\n", "group source mystery"},
      {"group: files # sss\n", ""},
      {"group: files\ngroup: sss\n", "group source sss"},
      {"hosts: files ldap\nnetgroup: nis\nservices: db files\n", ""},
  };
  for (const auto& r : rows) {
    std::string unlisted = "?";
    EXPECT_EQ(qorwin::nameServiceTextListsWhole(r.text, &unlisted), !*r.unlisted) << r.text;
    EXPECT_EQ(unlisted, r.unlisted) << r.text;
  }
}

// Rows run where the name service is a test's own: in a process of its own, in a mount namespace of its
// own, over a copy of /etc whose name-service configuration is the text given, with the test's source
// (support/nssQortest.c) found where the programs look for it. Skipped only where no mount namespace can
// be made here.
class NameServiceOfItsOwn : public OwnFilesRule
{
protected:
  // The rows' failures are said by the process that runs them; here only whether it failed.
  void inNameService(const std::string& configuration, const std::function<void()>& rows)
  {
    const std::string modules = madeFolder(folder.file("nss-" + std::to_string(++row)), 0, 0, 0755);
    fs::copy_file(QOR_NSS_QORTEST, modules + "/libnss_qortest.so.2");
    ::chmod((modules + "/libnss_qortest.so.2").c_str(), 0755);
    const std::string etc = folder.file("etc-" + std::to_string(row));
    const std::string given = usersGroup + ":" + std::to_string(user) + ":" + ::getpwuid(other)->pw_name;
    const pid_t child = ::fork();
    if (child == 0) {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        _exit(77);
      // A file the system's account tools make and remove meanwhile may vanish as it is copied.
      const int copied = std::system(("cp -a /etc '" + etc + "' 2>/dev/null").c_str());
      if (copied == -1 || !fs::exists(etc + "/passwd") || !fs::exists(etc + "/group"))
        _exit(78);
      writeBytes(etc + "/nsswitch.conf", configuration);
      if (::mount(etc.c_str(), "/etc", nullptr, MS_BIND | MS_REC, nullptr) != 0)
        _exit(77);
      ::setenv("LD_LIBRARY_PATH", modules.c_str(), 1);
      ::setenv("QORTEST_GROUP", given.c_str(), 1);
      rows();
      _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
      GTEST_SKIP() << "no mount namespace can be made here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rows above failed in the namespace";
  }

  // Done as the other user, in their own group and the user's, as the test's source gives them.
  void asOtherInTheUsersGroup(const std::function<bool()>& what)
  {
    const pid_t child = ::fork();
    if (child == 0) {
      const gid_t groups[] = {gid_t(other), gid_t(user)};
      if (::setgroups(2, groups) != 0 || ::setgid(other) != 0 || ::setuid(other) != 0)
        _exit(120);
      _exit(what() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(succeeded(status));
  }

  void SetUp() override
  {
    OwnFilesRule::SetUp();
    // Found here: in the rows' process, of another number, the accounts' names are not made again.
    if (const ::group* entry = ::getgrgid(gid_t(user)))
      usersGroup = entry->gr_name;
  }

  // The line's reason for a group's write of path, the user's own group, counted for the test's source.
  std::string doubt(const std::string& path)
  {
    return " (its group " + usersGroup + " (" + std::to_string(user) +
           ") may write it, and the name service's group source qortest may hold members it does not list: "
           "chmod g-w " +
           path + " makes it private)";
  }

  std::string usersGroup;
};

const char* const kOwnSource = "passwd: files\ngroup: files qortest\n";

// The user's 0775 folder of their own group, which the test's source gives the other user too: the other
// user's pipe at a typed -o gets nothing, in the user's run and root's.
TEST_F(NameServiceOfItsOwn, AnotherUsersPipeAtATypedNameGetsNothing)
{
  const std::string mine = madeFolder(folder.file("mine"), user, user, 0755);
  writeBytes(mine + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
  ASSERT_NO_FATAL_FAILURE(own(mine + "/d.svg", user, user, 0600));
  inNameService(kOwnSource, [&] {
    for (const uid_t runner : {user, uid_t(0)}) {
      const std::string what = runnerText(runner, user);
      const std::string s = madeFolder(folder.file("s-" + std::to_string(++row)), user, user, 0775);
      const std::string at = s + "/t.svg";
      asOtherInTheUsersGroup(
          [&] { return ::mkfifo(at.c_str(), 0600) == 0 && ::chmod(at.c_str(), 0666) == 0; });
      const qorwin::Fd reader(::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      ASSERT_GE(reader.get(), 0) << what;
      const Finished f = run(runner, mine, {"d.svg", "-o", at}, home + "/data", home + "/cache");
      EXPECT_EQ(f.code, 2) << what << ": " << f.err;
      EXPECT_NE(f.err.find("hostsim: -o " + at +
                           ": the result of d.svg would not be saved there: it is a pipe owned by " +
                           userText(other)),
                std::string::npos)
          << what << ": " << f.err;
      char got[16];
      EXPECT_LE(::read(reader.get(), got, sizeof got), 0) << what << ": its reader got the drawing";
    }
  });
}

// The user's 0644 notes, which the other user moved to the result's name in that folder, are narrowed to the
// private drawing's readers.
TEST_F(NameServiceOfItsOwn, AUsersFileMovedToTheResultsNameIsNarrowed)
{
  inNameService(kOwnSource, [&] {
    const std::string s = madeFolder(folder.file("moved"), user, user, 0775);
    writeBytes(s + "/d.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
    ASSERT_NO_FATAL_FAILURE(own(s + "/d.svg", user, user, 0600));
    writeBytes(s + "/notes.svg", "the user's notes");
    ASSERT_NO_FATAL_FAILURE(own(s + "/notes.svg", user, user, 0644));
    asOtherInTheUsersGroup(
        [&] { return ::rename((s + "/notes.svg").c_str(), (s + "/out.svg").c_str()) == 0; });
    const Finished f = run(user, s, {"d.svg", "-o", "out.svg"}, home + "/data", home + "/cache");
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(readBytes(s + "/out.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(modeOf(s + "/out.svg"), 0600u);
  });
}

// The user's own 0664 settings of the font library and preference file, of their own group, which the other
// user rewrote: neither is read as the user's, and the line says why and how to make them private.
TEST_F(NameServiceOfItsOwn, TheUsersOwnFilesOfTheirGroupAreNotTheirsAlone)
{
  const std::string fontsHome = madeFolder(folder.file("fonts-home"), user, user, 0755);
  madeFolder(fontsHome + "/.config", user, user, 0755);
  madeFolder(fontsHome + "/.config/fontconfig", user, user, 0755);
  const std::string settings = fontsHome + "/.config/fontconfig/fonts.conf";
  writeBytes(settings, "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  ASSERT_NO_FATAL_FAILURE(own(settings, user, user, 0664));
  inNameService(kOwnSource, [&] {
    asOtherInTheUsersGroup([&] {
      const qorwin::Fd fd(::open(settings.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
      return fd.get() >= 0 && ::write(fd.get(), "<!-- theirs -->\n", 16) == 16;
    });
    const Finished fonts =
        run(user, work, {"sketch.svg", "-o", "/dev/null"}, home + "/data", home + "/cache", fontsHome);
    EXPECT_EQ(fonts.code, 0) << fonts.err;
    EXPECT_EQ(
        count(fonts.err, "hostsim: the font library reads none of this user's settings, fonts or caches: " +
                             settings + " is a file that others may write" + doubt(settings) + kLeft + "\n"),
        1u)
        << fonts.err;
    for (const uid_t runner : {user, uid_t(0)}) {
      const std::string what = runnerText(runner, user);
      const std::string data = folder.file("d-" + std::to_string(++row));
      const std::string file = preferenceFile(data, kTheirs, 0664);
      const Finished f = run(runner, work, {"sketch.svg", "-o", "/dev/null"}, data, home + "/cache");
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(readBytes(file), kTheirs) << what;
      EXPECT_EQ(
          count(f.err, "hostsim: " + file + " is a file that others may write" + doubt(file) + kLeft + "\n"),
          1u)
          << what << ": " << f.err;
    }
  });
}

// With the local files alone named, the user's 0775 folder of their own group is theirs alone: used.
TEST_F(NameServiceOfItsOwn, WithTheLocalFilesAloneTheUsersGroupFolderIsUsed)
{
  inNameService("passwd: files\ngroup: files\n", [&] {
    const std::string s = madeFolder(folder.file("s-private"), user, user, 0775);
    preferenceFile(s, kTheirs, 0644);
    ASSERT_NO_FATAL_FAILURE(own(s, user, user, 0775));
    const Finished f = run(user, work, {"sketch.svg", "-o", "/dev/null"}, s, home + "/cache");
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(f.out.find(kTheirDistance), std::string::npos) << f.out;
    EXPECT_EQ(f.err.find(kLeft), std::string::npos) << f.err;
  });
}

} // namespace ownFilesRuleTest
