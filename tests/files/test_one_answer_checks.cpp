// Each kind of entry the one answer ("may anyone but the owner, the running user and root write this?") and
// the save's readers ("who may read this file?") read: the mode's others and group bits; an access list's
// named user, owning group, named group, mask and others; a folder's default entries, which grant nothing
// on the folder itself; and for a group, each way the user and group databases say who is in it: a member
// listed, a member no user entry has, root, the owner, an entry of the number in another's name, none, a
// user whose primary group it is. Each row is asked in a process of its own whose /etc/group (and
// /etc/passwd) is the system's with the row's lines added, bound over it in a mount namespace of its own:
// the system's databases are not changed. These tests take root.
#include "files/grants.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "saving/FileReaders.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace oneAnswerChecksTest {

namespace fs = std::filesystem;

using grants::AclEntry;
using grants::kNoId;
using prefsTest::readBytes;
using prefsTest::writeBytes;

// The users the rows name: the owner (nobody), another user, a third.
struct Users
{
  uid_t owner = 65534, other = 0, third = 0;
  std::string ownerName, otherName;
};

class OneAnswerChecks : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (::geteuid() != 0)
      GTEST_SKIP() << "a mount namespace of the test's own takes root";
    // Each looked up and kept before the next: the lookups share one buffer.
    const auto user = [](const passwd* entry, uid_t& uid, std::string& name) {
      if (entry) {
        uid = entry->pw_uid;
        name = entry->pw_name;
      }
      return entry != nullptr;
    };
    std::string thirdName;
    if (!user(::getpwuid(65534), users.owner, users.ownerName) ||
        !user(::getpwnam("daemon"), users.other, users.otherName) ||
        !user(::getpwnam("bin"), users.third, thirdName))
      GTEST_SKIP() << "the system's users nobody, daemon and bin are needed";
    for (group = 47000; ::getgrgid(group) || ::getpwuid(group); ++group) {
    }
    ::chmod(folder.path().c_str(), 0755);
    const std::string probe = folder.file("probe");
    writeBytes(probe, "");
    if (!grants::setAcl(probe, {{1, 6, kNoId}, {2, 4, 4242}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}}))
      GTEST_SKIP() << "the file system here keeps no access lists";
    const int probed = inDatabases("", "", [] { return true; });
    if (!WIFEXITED(probed) || WEXITSTATUS(probed) != 0)
      GTEST_SKIP() << "no mount namespace can be made here";
  }

  // The status of what, run in a process of its own whose /etc/group and /etc/passwd have groupLines and
  // userLines added: 0 where it said yes, 1 no.
  int inDatabases(const std::string& groupLines, const std::string& userLines,
                  const std::function<bool()>& what)
  {
    const std::string groups = folder.file("group-" + std::to_string(++n));
    const std::string passwords = folder.file("passwd-" + std::to_string(n));
    writeBytes(groups, readBytes("/etc/group") + groupLines);
    writeBytes(passwords, readBytes("/etc/passwd") + userLines);
    ::chmod(groups.c_str(), 0644);
    ::chmod(passwords.c_str(), 0644);
    const pid_t child = ::fork();
    if (child == 0) {
      if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount(groups.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) != 0 ||
          ::mount(passwords.c_str(), "/etc/passwd", nullptr, MS_BIND, nullptr) != 0)
        _exit(120);
      _exit(what() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
  }

  // A file (or folder) of the owner's, of group gid, with mode and, where given, an access list and a
  // folder's default list.
  std::string file(bool isFolder, gid_t gid, mode_t mode, const std::vector<AclEntry>& list = {},
                   const std::vector<AclEntry>& defaults = {})
  {
    const std::string path = folder.file("judged-" + std::to_string(++n));
    if (isFolder)
      fs::create_directory(path);
    else
      writeBytes(path, "");
    EXPECT_EQ(::chown(path.c_str(), users.owner, gid), 0);
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    if (!list.empty()) {
      EXPECT_TRUE(grants::setAcl(path, list)) << path;
    }
    if (!defaults.empty()) {
      EXPECT_TRUE(grants::setAcl(path, defaults, "system.posix_acl_default")) << path;
    }
    return path;
  }

  // "NAME:x:GID:MEMBERS\n"
  std::string groupLine(const std::string& name, const std::string& members) const
  {
    return name + ":x:" + std::to_string(group) + ":" + members + "\n";
  }

  prefsTest::TempFolder folder;
  Users users;
  gid_t group = 0;
  int n = 0;
};

// The one answer, each kind of entry and each way the databases say who is in a group.
TEST_F(OneAnswerChecks, EachEntryAndEachMemberCountsForWhoMayWrite)
{
  const std::string owners = users.ownerName;
  const unsigned other = users.other;
  const struct Row
  {
    const char* what;
    bool isFolder;
    bool ofGroup; // of the row's group, else of the owner's own number
    mode_t mode;
    std::vector<AclEntry> list, defaults;
    std::string groupLines, userLines;
    bool others;
  } rows[] = {
      {"0646: the others' write bit", false, false, 0646, {}, {}, "", "", true},
      {"0644", false, false, 0644, {}, {}, "", "", false},
      {"0664, a group whose one entry is in the owner's name, no members",
       false,
       true,
       0664,
       {},
       {},
       groupLine(owners, ""),
       "",
       false},
      {"0644, a group with another user listed: no group write",
       false,
       true,
       0644,
       {},
       {},
       groupLine(owners, users.otherName),
       "",
       false},
      {"0664, a group that lists another user",
       false,
       true,
       0664,
       {},
       {},
       groupLine(owners, users.otherName),
       "",
       true},
      {"0664, a group that lists a member no user entry has",
       false,
       true,
       0664,
       {},
       {},
       groupLine(owners, "qjnouserhasthisname"),
       "",
       true},
      {"0664, a group that lists root and the owner",
       false,
       true,
       0664,
       {},
       {},
       groupLine(owners, "root," + owners),
       "",
       false},
      {"0664, a group whose one entry is in another name",
       false,
       true,
       0664,
       {},
       {},
       groupLine("qjnottheowners", ""),
       "",
       true},
      {"0664, a group no entry has", false, true, 0664, {}, {}, "", "", true},
      {"0664, a group that is another user's primary group",
       false,
       true,
       0664,
       {},
       {},
       groupLine(owners, ""),
       "qjprimary:x:47999:" + std::to_string(group) + "::/nonexistent:/usr/sbin/nologin\n",
       true},
      {"a list: a named user's write",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {2, 6, other}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       "",
       "",
       true},
      {"a list: a named user's write, masked",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {2, 6, other}, {4, 4, kNoId}, {16, 4, kNoId}, {32, 4, kNoId}},
       {},
       "",
       "",
       false},
      {"a list: named entries for the owner and root",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {2, 6, users.owner}, {2, 6, 0}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       "",
       "",
       false},
      {"a list: the owning group's write, a group that lists another user",
       false,
       true,
       0644,
       {{1, 6, kNoId}, {4, 6, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       groupLine(owners, users.otherName),
       "",
       true},
      {"a list: the owning group reads, a group that lists another user",
       false,
       true,
       0644,
       {{1, 6, kNoId}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       groupLine(owners, users.otherName),
       "",
       false},
      {"a list: a named group's write, a group that lists another user",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {4, 4, kNoId}, {8, 6, group}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       groupLine(owners, users.otherName),
       "",
       true},
      {"a list: a named group's write, a group of the owner alone",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {4, 4, kNoId}, {8, 6, group}, {16, 6, kNoId}, {32, 4, kNoId}},
       {},
       groupLine(owners, ""),
       "",
       false},
      {"a list: the others' write",
       false,
       false,
       0644,
       {{1, 6, kNoId}, {4, 4, kNoId}, {16, 6, kNoId}, {32, 6, kNoId}},
       {},
       "",
       "",
       true},
      {"a folder's default entries letting another user write what is made in it",
       true,
       false,
       0755,
       {},
       {{1, 7, kNoId}, {2, 7, other}, {4, 5, kNoId}, {16, 7, kNoId}, {32, 7, kNoId}},
       "",
       "",
       false},
  };
  for (const Row& row : rows) {
    const std::string path =
        file(row.isFolder, row.ofGroup ? group : gid_t(users.owner), row.mode, row.list, row.defaults);
    const int answer = inDatabases(row.groupLines, row.userLines, [&] {
      const qorwin::Fd held(::open(path.c_str(), O_PATH | O_CLOEXEC));
      return qorwin::othersMayWrite(held.get());
    });
    ASSERT_TRUE(WIFEXITED(answer) && WEXITSTATUS(answer) <= 1) << row.what << ": " << answer;
    EXPECT_EQ(WEXITSTATUS(answer) == 0, row.others) << row.what;
  }
}

// Who may read a file, each kind of entry: the group holds the other user, not the third.
TEST_F(OneAnswerChecks, EachEntryCountsForWhoMayRead)
{
  const unsigned other = users.other, third = users.third;
  const std::string lines = groupLine("qjreaders", users.otherName);
  const struct Row
  {
    const char* what;
    mode_t mode;
    std::vector<AclEntry> list;
    bool otherReads, thirdReads;
  } rows[] = {
      {"0600", 0600, {}, false, false},
      {"0640 of the group", 0640, {}, true, false},
      {"0604", 0604, {}, false, true},
      {"a list: a named user reads",
       0600,
       {{1, 6, kNoId}, {2, 4, other}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}},
       true,
       false},
      {"a list: a named user reads, masked",
       0600,
       {{1, 6, kNoId}, {2, 4, other}, {4, 0, kNoId}, {16, 0, kNoId}, {32, 0, kNoId}},
       false,
       false},
      {"a list: a named group reads",
       0600,
       {{1, 6, kNoId}, {4, 0, kNoId}, {8, 4, group}, {16, 4, kNoId}, {32, 0, kNoId}},
       true,
       false},
      {"a list: a named group reads, masked",
       0600,
       {{1, 6, kNoId}, {4, 0, kNoId}, {8, 4, group}, {16, 0, kNoId}, {32, 0, kNoId}},
       false,
       false},
      {"a list: the owning group reads, the other user's own entry does not",
       0640,
       {{1, 6, kNoId}, {2, 0, other}, {4, 4, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}},
       false,
       false},
      {"a list: the owning group reads nothing, the third user's own entry reads",
       0640,
       {{1, 6, kNoId}, {2, 4, third}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}},
       false,
       true},
      {"a list: the others read",
       0600,
       {{1, 6, kNoId}, {4, 0, kNoId}, {16, 0, kNoId}, {32, 4, kNoId}},
       false,
       true},
  };
  for (const Row& row : rows) {
    const std::string path = file(false, group, row.mode, row.list);
    for (const auto& [reader, reads] :
         {std::pair<uid_t, bool>{users.other, row.otherReads}, {users.third, row.thirdReads}}) {
      const int answer = inDatabases(lines, "", [&] {
        const qorwin::Fd held(::open(path.c_str(), O_PATH | O_CLOEXEC));
        return hostsim::FileReaders::of(held.get()).mayRead(reader);
      });
      ASSERT_TRUE(WIFEXITED(answer) && WEXITSTATUS(answer) <= 1) << row.what;
      EXPECT_EQ(WEXITSTATUS(answer) == 0, reads) << row.what << ", user " << reader;
    }
  }
  // A result whose list lets a group read lets read more than a private drawing: it is narrowed.
  const struct Within
  {
    const char* what;
    mode_t mode;
    std::vector<AclEntry> list;
    bool within;
  } results[] = {
      {"0600", 0600, {}, true},
      {"a named group's read",
       0600,
       {{1, 6, kNoId}, {4, 0, kNoId}, {8, 4, group}, {16, 4, kNoId}, {32, 0, kNoId}},
       false},
      {"a named user's read",
       0600,
       {{1, 6, kNoId}, {2, 4, other}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}},
       false},
      {"the owning group's read", 0640, {}, false},
      {"the others' read", 0604, {}, false},
  };
  const std::string drawing = file(false, group, 0600);
  for (const Within& row : results) {
    const std::string path = file(false, group, row.mode, row.list);
    const int answer = inDatabases(lines, "", [&] {
      const qorwin::Fd result(::open(path.c_str(), O_PATH | O_CLOEXEC));
      const qorwin::Fd read(::open(drawing.c_str(), O_PATH | O_CLOEXEC));
      return hostsim::FileReaders::of(result.get()).within(hostsim::FileReaders::of(read.get()));
    });
    ASSERT_TRUE(WIFEXITED(answer) && WEXITSTATUS(answer) <= 1) << row.what;
    EXPECT_EQ(WEXITSTATUS(answer) == 0, row.within) << row.what;
  }
}

} // namespace oneAnswerChecksTest
