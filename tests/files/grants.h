// What the system grants, made for a test: accounts and groups in the system's user and group databases
// (made with the system's own tools and removed when the test ends), a second group entry of a number
// another already has, and access lists written as the file system keeps them.
#pragma once

#include "support/hostsimProgram.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace grants {

// Accounts made in the system's user and group databases for a test, with the system's own tools (which
// lock the databases against other programs changing them meanwhile), and removed when it ends. Their
// names carry the test process's number, so that tests running side by side make different ones.
class Accounts
{
public:
  static bool canMake()
  {
    return ::geteuid() == 0 && ::access("/usr/sbin/useradd", X_OK) == 0 &&
           ::access("/usr/sbin/groupadd", X_OK) == 0;
  }
  Accounts() = default;
  Accounts(const Accounts&) = delete;
  Accounts& operator=(const Accounts&) = delete;
  ~Accounts()
  {
    for (auto user = users_.rbegin(); user != users_.rend(); ++user)
      tool("/usr/sbin/userdel " + *user);
    // Those that userdel has not removed with their user; a second entry of a number is removed even while
    // the number is a user's primary group.
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group)
      tool("/usr/sbin/groupdel -f " + *group);
  }
  // The name of this test's account called tag.
  static std::string name(const std::string& tag) { return "qj" + std::to_string(::getpid()) + "x" + tag; }
  // A group of that name: its number. With a number given, a second entry of that number, which another
  // group has already.
  gid_t group(const std::string& tag, gid_t sameAs = gid_t(-1))
  {
    const std::string number = sameAs == gid_t(-1) ? "" : "-o -g " + std::to_string(sameAs) + " ";
    EXPECT_TRUE(tool("/usr/sbin/groupadd " + number + name(tag))) << name(tag);
    groups_.push_back(name(tag));
    const ::group* made = ::getgrnam(name(tag).c_str());
    return made ? made->gr_gid : gid_t(-1);
  }
  // A user of that name, with no home, the group named primary its primary one and the group named also,
  // if any, listing it: its number.
  uid_t user(const std::string& tag, const std::string& primary, const std::string& also = "")
  {
    EXPECT_TRUE(tool("/usr/sbin/useradd -l -M -N -d /nonexistent -s /usr/sbin/nologin -g " + name(primary) +
                     (also.empty() ? "" : " -G " + name(also)) + " " + name(tag)))
        << name(tag);
    users_.push_back(name(tag));
    const passwd* made = ::getpwnam(name(tag).c_str());
    return made ? made->pw_uid : uid_t(-1);
  }
  // A user with a group of its own name, both of one number, as a run as another user takes the user's
  // group to be: its number.
  uid_t person(const std::string& tag)
  {
    for (uid_t n = 24000; n < 25000; ++n) {
      // A number another test's account took meanwhile fails the tool, and the next is tried.
      if (::getpwuid(n) || ::getgrgid(n) ||
          !tool("/usr/sbin/groupadd -g " + std::to_string(n) + " " + name(tag)))
        continue;
      groups_.push_back(name(tag));
      if (tool("/usr/sbin/useradd -l -M -N -d /nonexistent -s /usr/sbin/nologin -u " + std::to_string(n) +
               " -g " + name(tag) + " " + name(tag))) {
        users_.push_back(name(tag));
        return n;
      }
      groups_.pop_back();
      tool("/usr/sbin/groupdel -f " + name(tag));
    }
    ADD_FAILURE() << "no number is free for " << name(tag);
    return uid_t(-1);
  }
  // The group named group lists the user named user as a member too (the group's entry by its name, not
  // the first of its number).
  void addTo(const std::string& group, const std::string& user)
  {
    EXPECT_TRUE(tool("/usr/bin/gpasswd -a " + name(user) + " " + name(group))) << name(group);
  }

private:
  // Runs one of the system's account tools, again while another program holds the databases' lock: the
  // tools wait for no lock, and fail at once (1, or 10 for the group file).
  static bool tool(const std::string& command)
  {
    for (int tries = 0;; ++tries) {
      const int status = std::system((command + " >/dev/null 2>&1").c_str());
      const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      if ((code != 1 && code != 10) || tries == 200)
        return code == 0;
      ::usleep(50000);
    }
  }
  std::vector<std::string> users_, groups_;
};

// The status of what, run in a process of its own as the user uid, in every group the system's databases
// give them (its own, and each whose entry lists them, however many entries share a number).
template <typename What> int asMember(uid_t uid, What what)
{
  const pid_t child = ::fork();
  if (child == 0) {
    const passwd* user = ::getpwuid(uid);
    if (!user || ::initgroups(user->pw_name, user->pw_gid) != 0 || ::setgid(user->pw_gid) != 0 ||
        ::setuid(uid) != 0)
      _exit(120);
    _exit(what() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return status;
}

// An access list of the system's: entries of a tag (1 the owner, 2 a user, 4 the group, 8 a group, 16 the
// mask, 32 the others), permissions and an id, written as the file system keeps them.
struct AclEntry
{
  unsigned tag, permissions, id;
};
constexpr unsigned kNoId = 0xffffffffu;

inline std::string aclBytes(const std::vector<AclEntry>& entries)
{
  std::string bytes;
  const auto put = [&](unsigned v, int n) {
    for (int i = 0; i < n; ++i)
      bytes.push_back(char((v >> (8 * i)) & 0xff));
  };
  put(2, 4);
  for (const AclEntry& e : entries) {
    put(e.tag, 2);
    put(e.permissions, 2);
    put(e.id, 4);
  }
  return bytes;
}

// The access list of path (or the default one of a folder) as it is kept; empty where there is none.
inline std::string aclOf(const std::string& path, const char* which = "system.posix_acl_access")
{
  char value[1024];
  const ssize_t n = ::getxattr(path.c_str(), which, value, sizeof value);
  return n > 0 ? std::string(value, size_t(n)) : std::string();
}

// Sets it; the file's mode then shows the list's owner, mask (or group) and others' permissions.
inline bool setAcl(const std::string& path, const std::vector<AclEntry>& entries,
                   const char* which = "system.posix_acl_access")
{
  const std::string bytes = aclBytes(entries);
  return ::setxattr(path.c_str(), which, bytes.data(), bytes.size(), 0) == 0;
}

// Why rows that make accounts, give them files and run the program as them cannot run here; empty where
// they can. folder is opened to all (0755), and a probe file made in it must keep an access list.
inline std::string whyNoAccountsIn(const std::string& folder)
{
  if (::geteuid() != 0)
    return "making accounts, and running the program as them and as root, take root";
  if (!Accounts::canMake())
    return "the system's useradd and groupadd, which make the accounts, are not here";
  if (!hostsimProgram::otherUserCanRun())
    return hostsimProgram::whyNoOtherUser();
  ::chmod(folder.c_str(), 0755);
  const std::string probe = folder + "/probe";
  ::close(::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (!setAcl(probe, {{1, 6, kNoId}, {2, 4, 4242}, {4, 0, kNoId}, {16, 4, kNoId}, {32, 0, kNoId}}))
    return std::string("the file system here keeps no access lists: ") + std::strerror(errno);
  return std::string();
}

// "user NAME (N)", as the runs name an owner.
inline std::string userText(uid_t uid)
{
  const passwd* entry = ::getpwuid(uid);
  return "user " + (entry ? std::string(entry->pw_name) : "?") + " (" + std::to_string(uid) + ")";
}

// The permission bits of what path names (a link's own), or -1.
inline mode_t modeOf(const std::string& path)
{
  struct stat info{};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

inline void own(const std::string& path, uid_t uid, gid_t gid, mode_t mode)
{
  ASSERT_EQ(::chown(path.c_str(), uid, gid), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

inline std::string madeFolder(const std::string& path, uid_t uid, gid_t gid, mode_t mode)
{
  std::filesystem::create_directory(path);
  own(path, uid, gid, mode);
  return path;
}

} // namespace grants
