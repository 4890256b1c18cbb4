// Temporary files written beside a target and then moved over it: named for the process that writes
// them, so that those of processes no longer running can be told apart and removed, and listed while
// they exist, so that a signal handler can remove them before the process dies. Both the system's
// GetTempFileNameW and the simulated host's drawing saver make theirs here. Paths are POSIX and UTF-8.
#pragma once

#include <string>

namespace qorwin {

// Creates a new, empty file FOLDER/PREFIX<pid>-<n>.tmp, open for writing (the descriptor is returned,
// -1 with errno set on failure), and lists it until forgetTemporaryFile. Files of the same prefix in
// the folder that processes no longer running left behind are removed first.
int createTemporaryFile(const std::string& folder, const std::string& prefix, std::string& path);

// The file was moved into place or removed: it is no longer this process's to clean up.
void forgetTemporaryFile(const std::string& path);

// Removes every listed file. Safe in a signal handler: it only reads the list and unlinks.
void removeTemporaryFiles();

} // namespace qorwin
