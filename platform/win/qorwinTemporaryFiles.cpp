#include "win/qorwinTemporaryFiles.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <tuple>
#include <unistd.h>

namespace qorwinTemporaryFiles_detail {

// A fixed table, so that a signal handler can walk it without taking a lock or touching the heap.
// A slot is free (0), being filled or emptied (1), or holds a path (2).
// A file made in a folder held open is removed from that folder, wherever it has since been moved.
struct Slot
{
  std::atomic<int> state{0};
  int folder = AT_FDCWD;
  size_t nameAt = 0;
  char path[PATH_MAX];
};
constexpr int kSlots = 64;
Slot slots[kSlots];
std::atomic<unsigned> serial{0};

Slot* claim(const std::string& path, int folder = AT_FDCWD, size_t nameAt = 0)
{
  if (path.size() >= PATH_MAX)
    return nullptr;
  for (Slot& slot : slots) {
    int expected = 0;
    if (!slot.state.compare_exchange_strong(expected, 1))
      continue;
    slot.folder = folder;
    slot.nameAt = nameAt;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.state.store(2);
    return &slot;
  }
  return nullptr;  // more files at once than slots: this one is not cleaned up on a signal
}

// <digits>-<digits>.tmp at the end of a name: the process id, or 0 when the rest is not of that form.
pid_t writerAt(const char* at)
{
  long long pid = 0;
  const char* digits = at;
  while (*at >= '0' && *at <= '9' && pid < INT_MAX)
    pid = pid * 10 + (*at++ - '0');
  if (at == digits || *at++ != '-')
    return 0;
  const char* count = at;
  while (*at >= '0' && *at <= '9')
    ++at;
  if (at == count || std::strcmp(at, ".tmp") != 0 || pid <= 0 || pid >= INT_MAX)
    return 0;
  return pid_t(pid);
}

// PREFIX<digits>-<digits>.tmp: the process id, or 0 when the name is not of that form.
pid_t writerOf(const char* name, const std::string& prefix)
{
  if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0)
    return 0;
  return writerAt(name + prefix.size());
}

// The same for a save's file of any target: .NAME.~<digits>-<digits>.tmp.
pid_t saveWriterOf(const char* name)
{
  if (name[0] != '.')
    return 0;
  for (const char* marker = std::strstr(name + 1, ".~"); marker; marker = std::strstr(marker + 1, ".~"))
    if (const pid_t pid = writerAt(marker + 2))
      return pid;
  return 0;
}

bool isGone(pid_t pid)
{
  return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the file name of the folder when it is a plain file that nobody holds locked: its writer is
// gone, wherever it ran. Anything else of that name (a link, a device, which opening may disturb) is
// left unopened; the file locked is still the one of that name when it goes. Only a file of this user's,
// or of the folder's owner (to whom root's run gives what it makes there), can be what a writer of this
// user's left: another user's file of such a name in a shared folder is theirs, and stays.
void removeAbandoned(int folder, const char* name)
{
  struct stat named
  {
  }, in{};
  if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) ||
      ::fstat(folder, &in) != 0 || (named.st_uid != ::geteuid() && named.st_uid != in.st_uid))
    return;
  int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES)
    fd = ::openat(folder, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    return;
  auto same = [](const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  };
  struct stat held{}, still{};
  if (::fstat(fd, &held) == 0 && same(held, named) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::fstatat(folder, name, &still, AT_SYMLINK_NOFOLLOW) == 0 && same(still, held))
    ::unlinkat(folder, name, 0);
  ::close(fd);
}

void removeOrphans(DIR* dir, const std::string& prefix, qorwin::LeftBehind which)
{
  if (!dir)
    return;
  while (const dirent* entry = ::readdir(dir)) {
    const pid_t pid = which == qorwin::LeftBehind::ofEverySave ? saveWriterOf(entry->d_name)
                                                               : writerOf(entry->d_name, prefix);
    if (pid && isGone(pid))
      removeAbandoned(::dirfd(dir), entry->d_name);
  }
  ::closedir(dir);
}

// Whether what every save left behind in the folder was looked for already in this run: a run that saves
// many drawings into one folder reads it once. A folder made since under a reused inode is born later,
// and is looked at again.
bool lookedAtBefore(int folderFd, const std::string& folder)
{
  struct statx info{};
  const bool held = folderFd != AT_FDCWD;
  if (::statx(folderFd, held ? "" : folder.c_str(), held ? AT_EMPTY_PATH : 0, STATX_INO | STATX_BTIME,
              &info) != 0)
    return false;
  const bool born = info.stx_mask & STATX_BTIME;
  using Key = std::tuple<unsigned, unsigned, unsigned long long, long long, unsigned>;
  static std::mutex guard;
  static std::set<Key> looked;
  const std::lock_guard<std::mutex> lock(guard);
  return !looked
              .emplace(info.stx_dev_major, info.stx_dev_minor, info.stx_ino, born ? info.stx_btime.tv_sec : 0,
                       born ? info.stx_btime.tv_nsec : 0)
              .second;
}

} // namespace qorwinTemporaryFiles_detail

namespace qorwin {

int createTemporaryFile(const std::string& folder, const std::string& prefix, std::string& path, unsigned mode,
                        LeftBehind leftBehind)
{
  return createTemporaryFileIn(AT_FDCWD, folder, prefix, path, mode, leftBehind);
}

int createTemporaryFileIn(int folderFd, const std::string& folder, const std::string& prefix, std::string& path,
                          unsigned mode, LeftBehind leftBehind)
{
  using namespace qorwinTemporaryFiles_detail;
  const int saved = errno;
  // What every save left is looked for once a run in each folder.
  if (leftBehind == LeftBehind::ofPrefix || !lookedAtBefore(folderFd, folder)) {
    if (folderFd == AT_FDCWD) {
      removeOrphans(::opendir(folder.c_str()), prefix, leftBehind);
    } else if (const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0); copy >= 0) {
      DIR* dir = ::fdopendir(copy);
      if (dir)
        ::rewinddir(dir);
      else
        ::close(copy);
      removeOrphans(dir, prefix, leftBehind);
    }
  }
  errno = saved;
  const std::string stem = prefix + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string name = stem + std::to_string(serial++) + ".tmp";
    path = folder + "/" + name;
    // Listed before it exists: a signal between the two finds nothing to remove, never a file missed.
    Slot* slot = folderFd == AT_FDCWD ? claim(path) : claim(path, folderFd, path.size() - name.size());
    const int fd = folderFd == AT_FDCWD
                       ? ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode))
                       : ::openat(folderFd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  static_cast<mode_t>(mode));
    if (fd >= 0) {
      // Held until the file is closed: another process that finds it, and cannot tell whether this one
      // is running, leaves it alone.
      ::flock(fd, LOCK_EX | LOCK_NB);
      return fd;
    }
    const int code = errno;
    if (slot)
      slot->state.store(0);
    errno = code;
    if (code != EEXIST)
      return -1;
  }
  errno = EEXIST;
  return -1;
}

void forgetTemporaryFile(const std::string& path)
{
  using namespace qorwinTemporaryFiles_detail;
  // A listed path changes only when its owner forgets it, so reading it here races with nobody.
  for (Slot& slot : slots)
    if (slot.state.load() == 2 && path == slot.path) {
      slot.state.store(0);
      return;
    }
}

void removeTemporaryFiles()
{
  using namespace qorwinTemporaryFiles_detail;
  for (Slot& slot : slots)
    if (slot.state.load() == 2)
      ::unlinkat(slot.folder, slot.path + slot.nameAt, 0);
}

} // namespace qorwin
