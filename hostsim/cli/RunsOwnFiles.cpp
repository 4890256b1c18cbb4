#include "cli/RunsOwnFiles.h"

#include "saving/AtomicFile.h"
#include "saving/SavedFiles.h"
#include "saving/StandardStreams.h"
#include "win/WinFileSystem.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"

#include <cerrno>
#include <cstdlib>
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
      if (AtomicFile::descriptorOf(drawing) < 0 && ::stat(drawing.c_str(), &file) == 0 &&
          S_ISREG(file.st_mode) && file.st_dev == stream.st_dev && file.st_ino == stream.st_ino) {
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

} // namespace hostsim
