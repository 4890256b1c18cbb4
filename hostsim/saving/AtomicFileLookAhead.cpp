// A save's refusal asked before the run: the save's own walk to its target's name through the links there
// (reachTarget), the rule a save applies to what stands at it (notForThisResult), and what it never writes
// (a folder, a socket or block device, a file this user may not write, into a folder this user may not
// write), judged from what is there now.
#include "saving/AtomicFile.h"
#include "saving/SavedFiles.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"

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
  if (path.empty() || descriptorOf(path) >= 0 || ::lstat(path.c_str(), &found) != 0)
    return std::string();
  // Walked as the save walks it, in the folder held open, of what the name gives there: a link the save
  // would not follow is refused as such, what it leads to never looked at. Where the walk fails, the save
  // says why itself.
  AtomicFile save;
  save.named_ = named;
  save.of_ = of;
  std::string target, name;
  struct stat held
  {
  };
  bool exists = false;
  int walkError = 0;
  if (std::string refused = save.reachTarget(path, false, target, name, held, exists, walkError);
      !refused.empty() || walkError)
    return refused;
  const bool linked = target != path;
  const std::string it = linked ? "it leads to " + qorwin::printedName(target) + ", a " : "it is a ";
  if (exists) {
    if (S_ISDIR(held.st_mode))
      return it + "folder";
    if (S_ISFIFO(held.st_mode) || S_ISCHR(held.st_mode))
      return std::string();
    if (!S_ISREG(held.st_mode))
      return it + "device or socket, not a file";
    // No write permission at all marks a file read-only even for the superuser.
    const bool readOnly = (held.st_mode & 0222) == 0;
    if (readOnly || ::faccessat(save.folderFd_, name.c_str(), W_OK, AT_EACCESS) != 0) {
      const int code = readOnly ? EACCES : errno;
      const std::string reason = " (" + std::string(std::strerror(code)) + ")";
      if (held.st_uid == ::geteuid())
        return it + (readOnly ? "read-only file" : "file this user may not write") + reason;
      return it + "file owned by user " + qorwin::userName(held.st_uid) + " that this user may not write" +
             reason;
    }
  }
  // The save makes its file in the folder, a new result or the one that replaces the file there.
  if (::faccessat(save.folderFd_, ".", W_OK | X_OK, AT_EACCESS) != 0 &&
      (errno == EACCES || errno == EPERM || errno == EROFS))
    return (linked ? "it leads into " : "it is in ") + qorwin::printedName(savedFiles::folderOf(target)) +
           ", a folder this user may not write (" + std::strerror(errno) + ")";
  return std::string();
}

} // namespace hostsim
