#include "saving/FileReaders.h"

#include "win/qorwinPathWalk.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace hostsim {

namespace hostsimFileReaders_detail {

constexpr unsigned kRead = 4;

// The access list of the file open as fd, as its attribute holds it; empty where it has none or it cannot
// be read (errno says which: ENODATA or EOPNOTSUPP, or 0, where it has none).
std::vector<unsigned char> accessListOf(int fd)
{
  std::vector<unsigned char> list;
  if (qorwin::accessListOf(fd, list) && list.empty())
    errno = 0;
  return list;
}

// The groups the system's user database gives user (its own and those that list it); none for a user it
// does not know.
std::vector<gid_t> groupsOf(uid_t user)
{
  std::vector<char> buffer(16384);
  passwd entry{}, *found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
    return {};
  std::vector<gid_t> groups(64);
  int n = int(groups.size());
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0) {
    groups.resize(size_t(n));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &n) < 0)
      return {found->pw_gid};
  }
  groups.resize(size_t(n));
  return groups;
}

} // namespace hostsimFileReaders_detail

FileReaders FileReaders::of(int fd)
{
  using namespace hostsimFileReaders_detail;
  FileReaders r;
  struct stat info{};
  if (fd < 0 || ::fstat(fd, &info) != 0)
    return r;
  r.known_ = true;
  r.regular_ = S_ISREG(info.st_mode);
  r.owner_ = info.st_uid;
  r.group_ = info.st_gid;
  r.mode_ = info.st_mode & 07777;
  r.groupObject_ = (info.st_mode >> 3) & 7;
  const std::vector<unsigned char> list = accessListOf(fd);
  std::vector<qorwin::AccessEntry> entries;
  if (!qorwin::accessEntriesOf(list, entries))
    return r;
  for (const qorwin::AccessEntry& entry : entries) {
    using Tag = qorwin::AccessEntry;
    if (entry.tag == Tag::namedUser || entry.tag == Tag::namedGroup)
      r.named_.push_back({entry.tag == Tag::namedUser, entry.id, entry.permissions});
    else if (entry.tag == Tag::owningGroup)
      r.groupObject_ = entry.permissions;
    else if (entry.tag == Tag::mask)
      r.mask_ = entry.permissions;
  }
  return r;
}

FileReaders FileReaders::made(uid_t owner, gid_t group, mode_t mode)
{
  FileReaders r;
  r.known_ = true;
  r.regular_ = true;
  r.owner_ = owner;
  r.group_ = group;
  r.mode_ = mode & 07777;
  r.groupObject_ = (mode >> 3) & 7;
  return r;
}

bool FileReaders::groupObjectReads() const
{
  return (groupObject_ & mask_ & hostsimFileReaders_detail::kRead) != 0;
}

bool FileReaders::entryReads(const Entry& entry) const
{
  return (entry.permissions & mask_ & hostsimFileReaders_detail::kRead) != 0;
}

bool FileReaders::mayRead(uid_t user) const
{
  using namespace hostsimFileReaders_detail;
  if (!known_)
    return user == 0 || user == ::geteuid();
  if (user == 0 || user == owner_)
    return true;
  for (const Entry& entry : named_)
    if (entry.user && entry.id == user)
      return entryReads(entry);
  const std::vector<gid_t> groups = groupsOf(user);
  const auto in = [&](unsigned group) {
    return std::find(groups.begin(), groups.end(), gid_t(group)) != groups.end();
  };
  bool matched = false, reads = false;
  if (in(group_)) {
    matched = true;
    reads = groupObjectReads();
  }
  for (const Entry& entry : named_)
    if (!entry.user && in(entry.id)) {
      matched = true;
      reads = reads || entryReads(entry);
    }
  if (matched)
    return reads;
  return (mode_ & S_IROTH) != 0;
}

bool FileReaders::everyoneMayRead() const
{
  if (!known_ || !(mode_ & S_IROTH) || !groupObjectReads())
    return false;
  return std::all_of(named_.begin(), named_.end(), [&](const Entry& entry) { return entryReads(entry); });
}

bool FileReaders::membersMayRead(gid_t group) const
{
  if (everyoneMayRead())
    return true;
  // Every member of this file's own group matches its group class; one the list names as a user is held to
  // that entry alone.
  return known_ && group == group_ && groupObjectReads() &&
         std::all_of(named_.begin(), named_.end(),
                     [&](const Entry& entry) { return !entry.user || entryReads(entry); });
}

bool FileReaders::within(const FileReaders& other) const
{
  if (!other.mayRead(owner_))
    return false;
  // Those this file lets read as others are those not in its group: where that is other's group, those
  // other lets read as others, or as its owner, unless other names them.
  const bool othersRead =
      other.everyoneMayRead() ||
      (other.known_ && group_ == other.group_ && (other.mode_ & S_IROTH) && named_.empty() &&
       std::all_of(other.named_.begin(), other.named_.end(),
                   [&](const Entry& entry) { return other.entryReads(entry); }));
  if ((mode_ & S_IROTH) && !othersRead)
    return false;
  if (groupObjectReads() && !other.membersMayRead(group_))
    return false;
  for (const Entry& entry : named_)
    if (entryReads(entry) && !(entry.user ? other.mayRead(entry.id) : other.membersMayRead(entry.id)))
      return false;
  return true;
}

bool copyAccessList(int from, int to)
{
  using namespace hostsimFileReaders_detail;
  errno = 0;
  const std::vector<unsigned char> list = accessListOf(from);
  if (list.empty() && errno != ENODATA && errno != EOPNOTSUPP && errno != 0)
    return false;
  if (!list.empty())
    return ::fsetxattr(to, qorwin::kAccessListAttribute, list.data(), list.size(), 0) == 0;
  return ::fremovexattr(to, qorwin::kAccessListAttribute) == 0 || errno == ENODATA || errno == EOPNOTSUPP;
}

mode_t processUmask()
{
  // The kernel says it in the process's status; where it does not, it is set back at once.
  if (FILE* status = std::fopen("/proc/self/status", "re")) {
    char line[256];
    unsigned mask = 0;
    bool found = false;
    while (!found && std::fgets(line, sizeof line, status))
      found = std::sscanf(line, "Umask: %o", &mask) == 1;
    std::fclose(status);
    if (found)
      return mode_t(mask & 0777);
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

} // namespace hostsim
