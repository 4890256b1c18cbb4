#include "cli/RunsOwnFiles.h"

#include "saving/AtomicFile.h"
#include "saving/SavedFiles.h"
#include "saving/StandardStreams.h"
#include "win/WinFileSystem.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

namespace hostsim {

namespace hostsimRunsOwnFiles_detail {

// A file however its path spells it: its device and number where it exists, else its folder's and its
// name there (where the links at the name lead); nothing known where not even the folder is found.
struct Where
{
  dev_t device = 0;
  ino_t number = 0;
  std::string name;
  bool known() const { return number != 0; }
  bool operator==(const Where& other) const
  {
    return known() && std::tie(device, number, name) == std::tie(other.device, other.number, other.name);
  }
};

Where whereIs(const std::string& path)
{
  struct stat info
  {
  };
  const int given = AtomicFile::descriptorOf(path);
  if (given >= 0)
    return ::fstat(given, &info) == 0 && !StandardStreams::held(given) ? Where{info.st_dev, info.st_ino, {}}
                                                                       : Where{};
  if (::stat(path.c_str(), &info) == 0)
    return {info.st_dev, info.st_ino, {}};
  std::string target;
  if (!AtomicFile::linkedTarget(path, target))
    return {};
  const std::string name = target.substr(target.rfind('/') + 1);
  if (name.empty() || ::stat(savedFiles::folderOf(target).c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
    return {};
  return {info.st_dev, info.st_ino, name};
}

// The plug-in's preference file, as the Windows layer finds the local application-data folder.
std::string preferenceFile()
{
  const std::string folder = qorwin::localAppDataFolder();
  return folder.empty() ? folder : folder + "/Tessfold/Junctate 16/Preferences";
}

// The font cache the Windows layer keeps between runs.
std::string fontCache()
{
  const std::string folder = qorwin::fontCacheFiles().folder;
  return folder.empty() ? folder : folder + "/font-faces";
}

// The plain file a drawing is read from, however it is named: by the descriptor it names (/dev/stdin,
// /dev/fd/N) or by its name. False where it is none (a pipe, a device, a descriptor not open).
bool plainFileOf(const std::string& drawing, struct stat& file)
{
  const int given = AtomicFile::descriptorOf(drawing);
  const bool found = given >= 0 ? !StandardStreams::held(given) && ::fstat(given, &file) == 0
                                : ::stat(drawing.c_str(), &file) == 0;
  return found && S_ISREG(file.st_mode);
}

// The folder a result saved by its name is made in (its temporary file first, then the result) where this
// user may not make a file there, with the system's reason. Nothing where the user may, where the save
// writes into what is there (a descriptor, a pipe, a device) and makes nothing, where the name is a link
// (the save follows it by its own rules, and says whose it is and where it leads when it does not), or
// where the save fails for a reason it says itself (no such folder). Asked of the system for this user's
// rights (the mode, the owner, the access list, a file system mounted read-only): nothing is made there.
struct ShutFolder
{
  std::string folder, reason;
  dev_t device = 0;
  ino_t number = 0;
};

std::optional<ShutFolder> shutFolderOf(const std::string& path)
{
  struct stat info
  {
  };
  if (AtomicFile::descriptorOf(path) >= 0 || (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
    return std::nullopt;
  const std::string folder = savedFiles::folderOf(path);
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0 ||
      (errno != EACCES && errno != EPERM && errno != EROFS))
    return std::nullopt;
  const int code = errno;
  return ShutFolder{folder, std::strerror(code), info.st_dev, info.st_ino};
}

const char* streamName(int fd)
{
  return fd == STDOUT_FILENO ? "standard output" : "standard error";
}

} // namespace hostsimRunsOwnFiles_detail

bool streamsOnNoDrawing(const std::vector<std::string>& drawings, std::ostream& out, std::ostream& err)
{
  using namespace hostsimRunsOwnFiles_detail;
  // The drawing each stream is open on; empty where none.
  std::string on[3];
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat stream
    {
    };
    if (StandardStreams::held(fd) || ::fstat(fd, &stream) != 0 || !S_ISREG(stream.st_mode))
      continue;
    for (const std::string& drawing : drawings) {
      struct stat file
      {
      };
      if (plainFileOf(drawing, file) && file.st_dev == stream.st_dev && file.st_ino == stream.st_ino) {
        on[fd] = drawing;
        break;
      }
    }
  }
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (on[fd].empty())
      continue;
    const int other = fd == STDOUT_FILENO ? STDERR_FILENO : STDOUT_FILENO;
    if (on[other].empty())
      (other == STDOUT_FILENO ? out : err)
          << "hostsim: " << streamName(fd) << " is open on " << qorwin::printedName(on[fd])
          << ", a drawing of this run, which the run's lines would be written into; send " << streamName(fd)
          << " elsewhere (" << (fd == STDOUT_FILENO ? ">" : "2>") << "FILE)\n"
          << std::flush;
    return false;
  }
  return true;
}

bool resultsNotTheRunsOwnFiles(const std::vector<std::pair<std::string, std::string>>& results,
                               std::ostream& err)
{
  using namespace hostsimRunsOwnFiles_detail;
  const std::pair<std::string, const char*> owns[] = {
      {preferenceFile(), "the run's own preference file, which it rewrites as it ends"},
      {fontCache(), "the run's own font cache, which it rewrites as it ends"},
  };
  for (const auto& [path, what] : owns) {
    if (path.empty())
      continue;
    const Where own = whereIs(path);
    for (const auto& [option, name] : results) {
      if (!(whereIs(name) == own))
        continue;
      err << "hostsim: " << option << " " << qorwin::printedName(name) << ": it names "
          << qorwin::printedName(path) << ", " << what << "; name another file\n";
      return false;
    }
  }
  return true;
}

bool resultsFolderIsThere(const std::string& typed, const std::string& path, std::ostream& err)
{
  if (AtomicFile::descriptorOf(path) >= 0)
    return true;
  std::string target;
  if (!AtomicFile::linkedTarget(path, target))
    target = path;
  const std::string folder = savedFiles::folderOf(target);
  struct stat info
  {
  };
  if (::stat(folder.c_str(), &info) == 0 || (errno != ENOENT && errno != ENOTDIR))
    return true;
  err << "hostsim: " << typed << " " << qorwin::printedName(path) << ": there is no folder "
      << qorwin::printedName(folder) << " to save it in; make the folder first, or name a file in one that "
      << "is there\n";
  return false;
}

bool resultsFolderMayBeWritten(const std::string& typed, const std::string& path, std::ostream& err)
{
  using namespace hostsimRunsOwnFiles_detail;
  const std::optional<ShutFolder> shut = shutFolderOf(path);
  if (!shut)
    return true;
  err << "hostsim: " << typed << " " << qorwin::printedName(path) << ": this user may not write the folder "
      << qorwin::printedName(shut->folder) << " to save it in (" << shut->reason
      << "); name a file in a folder this user may write\n";
  return false;
}

bool resultsBesideDrawingsMayBeWritten(const std::vector<std::pair<std::string, std::string>>& results,
                                       std::ostream& err)
{
  using namespace hostsimRunsOwnFiles_detail;
  for (size_t i = 0; i < results.size(); ++i) {
    const auto& [drawing, result] = results[i];
    const std::optional<ShutFolder> shut = shutFolderOf(result);
    if (!shut)
      continue;
    // The other drawings whose results would go there too.
    size_t others = 0;
    for (size_t k = i + 1; k < results.size(); ++k) {
      const std::optional<ShutFolder> also = shutFolderOf(results[k].second);
      others += also && also->device == shut->device && also->number == shut->number;
    }
    const std::string at =
        qorwin::printedName(shut->folder) + ", a folder this user may not write (" + shut->reason + ")";
    if (others == 0)
      err << "hostsim: " << qorwin::printedName(drawing) << ": its result " << qorwin::printedName(result)
          << " would be saved in " << at << "; name its result elsewhere with -o OUT.svg after it\n";
    else
      err << "hostsim: " << qorwin::printedName(drawing) << " and " << others << " other drawing"
          << (others == 1 ? "" : "s") << ": their results, as " << qorwin::printedName(result)
          << ", would be saved in " << at
          << "; name each result elsewhere with -o OUT.svg after its drawing\n";
    return false;
  }
  return true;
}

} // namespace hostsim
