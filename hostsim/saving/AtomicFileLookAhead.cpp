// A save's refusal asked before the run: the rule a save applies to what stands at its target's name
// (notForThisResult), and what it never writes (a folder, a socket or block device, a file this user may
// not write), judged from what is there now.
#include "saving/AtomicFile.h"
#include "saving/SavedFiles.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsim {

std::string AtomicFile::refusedNow(const std::string& path, Named named, const ResultOf& of)
{
  struct stat found
  {
  };
  if (path.empty() || descriptorOf(path) >= 0 || ::lstat(path.c_str(), &found) != 0 || S_ISLNK(found.st_mode))
    return std::string();
  const std::string name = path.substr(path.rfind('/') + 1);
  if (name.empty())
    return std::string();
  // Judged as open judges it, in the folder held open, of what the name gives there.
  AtomicFile save;
  save.named_ = named;
  save.of_ = of;
  save.folderFd_ = ::open(savedFiles::folderOf(path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (save.folderFd_ < 0)
    return std::string();
  const qorwin::Fd at(::openat(save.folderFd_, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat held
  {
  };
  if (at.get() < 0 || ::fstat(at.get(), &held) != 0 || S_ISLNK(held.st_mode))
    return std::string();
  if (std::string refused = save.notForThisResult(at.get(), held, std::string()); !refused.empty())
    return refused;
  if (S_ISDIR(held.st_mode))
    return "it is a folder";
  if (S_ISFIFO(held.st_mode) || S_ISCHR(held.st_mode))
    return std::string();
  if (!S_ISREG(held.st_mode))
    return "it is a device or socket, not a file";
  // No write permission at all marks a file read-only even for the superuser.
  const bool readOnly = (held.st_mode & 0222) == 0;
  if (!readOnly && ::faccessat(save.folderFd_, name.c_str(), W_OK, AT_EACCESS) == 0)
    return std::string();
  const int code = readOnly ? EACCES : errno;
  const std::string reason = " (" + std::string(std::strerror(code)) + ")";
  if (held.st_uid == ::geteuid())
    return (readOnly ? "it is a read-only file" : "it is a file this user may not write") + reason;
  return "it is a file owned by user " + qorwin::userName(held.st_uid) + " that this user may not write" +
         reason;
}

} // namespace hostsim
