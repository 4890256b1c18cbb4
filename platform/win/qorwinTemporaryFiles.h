// Temporary files written beside a target and then moved over it: named for the process that writes
// them and locked while it has them open, so that those of processes no longer running can be told
// apart and removed, and listed while they exist, so that a signal handler can remove them before the
// process dies. Both the system's GetTempFileNameW and the simulated host's drawing saver make theirs
// here. Paths are POSIX and UTF-8.
#pragma once

#include <string>

namespace qorwin {

// Which files left behind are removed before a temporary file is made: those of its prefix, or those of
// every save made beside its target in the folder, whatever its target (names ".NAME.~<pid>-<n>.tmp",
// the prefix such a save gives being ".NAME.~"; a folder looked at once a run).
enum class LeftBehind
{
  ofPrefix,
  ofEverySave,
};

// Creates a new, empty file FOLDER/PREFIX<pid>-<n>.tmp with mode (less the process's umask), open for
// writing and locked (the descriptor is returned, -1 with errno set on failure), and lists it until
// forgetTemporaryFile. Files that processes no longer running left behind are removed first: a file
// goes only when its name has the form, the process its name gives is gone and no one holds its lock
// (a writer whose process this one cannot see, in another process namespace or on another machine,
// still holds it), and only when it is this user's or the folder owner's.
int createTemporaryFile(const std::string& folder, const std::string& prefix, std::string& path,
                        unsigned mode = 0666, LeftBehind leftBehind = LeftBehind::ofPrefix);

// The same in the folder open as folderFd (whose path is folder): the file is made, and on a signal
// removed, there even when the folder is renamed meanwhile. folderFd stays open while the file is listed.
int createTemporaryFileIn(int folderFd, const std::string& folder, const std::string& prefix, std::string& path,
                          unsigned mode = 0666, LeftBehind leftBehind = LeftBehind::ofPrefix);

// The file was moved into place or removed: it is no longer this process's to clean up.
void forgetTemporaryFile(const std::string& path);

// Removes every listed file. Safe in a signal handler: it only reads the list and unlinks.
void removeTemporaryFiles();

} // namespace qorwin
