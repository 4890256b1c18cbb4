#pragma once
// Writes a whole file so that a reader finds either the old contents or the new, never a part of them:
// the bytes go to a temporary file of a unique name beside the target, which is flushed to disk and then
// renamed over the target; the folder is synced after the rename. An existing target keeps its mode, and
// a link keeps naming it. What a rename must not replace is not renamed over: a pipe or a character
// device (the null device, a terminal) is written into as it is; a read-only file, one the user may not
// write, a folder, a block device or a socket is refused.
#include <string>

namespace hostsim {

class AtomicFile
{
public:
  // On failure sets error to "cannot write PATH: REASON" (for an empty path: "no file name given") and
  // leaves the target as it was.
  static bool write(const std::string& path, const std::string& bytes, std::string& error);

  // For the program: a signal that ends it (Ctrl-C, a hang-up, kill's default) first removes the
  // temporary files it is writing; a file-size limit fails the write (with its reason) instead of
  // killing the program.
  static void removeTemporaryFilesOnSignals();
};

} // namespace hostsim
