// A path walked one name at a time from an open folder, so that a call acts where the walk went and
// never where a name swapped meanwhile would send it; and a link followed only where the running user
// may trust it. The file calls of the Windows layer reach their files through it.
#pragma once

#include "win/WinMinTypes.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace qorwin {

// The system's error code for a POSIX error of a file call.
DWORD fileErrorFromErrno(int e);

// What this process made in the folder open as folder (made, open) goes to the folder's owner and
// group when the folder is another user's and this process may give it: root's run making a file in a
// user's folder leaves it the user's.
void giveToFolderOwner(int folder, int made);

// A link the running user or the superuser owns is followed. A link of another user is followed only
// to what that user owns (the folder it leads into; for the last name, the folder the name is in and
// the file, when there is one): a run with more rights than the link's owner never reaches through it
// anything its owner could not reach, and what it makes there is the owner's (giveToFolderOwner).
class PathWalk
{
public:
  PathWalk() = default;
  PathWalk(const PathWalk&) = delete;
  PathWalk& operator=(const PathWalk&) = delete;
  ~PathWalk();

  // Walks a "/"-separated path, absolute or from the current folder, to its last name, following a
  // link there only with followLast. 0, or the system's error code: ERROR_PATH_NOT_FOUND for a folder
  // on the way that is missing or no folder, ERROR_STOPPED_ON_SYMLINK for a link not followed,
  // ERROR_CANT_RESOLVE_FILENAME for links that loop. The last name need not exist.
  DWORD reach(const std::string& path, bool followLast);

  // The folder holding the name, open for lookups only (O_PATH): the *at calls take it.
  int folder() const { return folder_; }
  const std::string& name() const { return name_; }
  // The folder open for reading (to list it, or sync it); -1 with errno set when it cannot be.
  int openFolder() const;

  // Whether a file found or opened at the place may be acted on: after a link of another user, only
  // one of that user's.
  bool mayUse(const struct stat& found) const { return !bound_ || found.st_uid == owner_; }

private:
  int folder_ = -1;
  std::string name_;
  bool bound_ = false; // reached through a link of another user, whose uid is owner_
  uid_t owner_ = 0;
};

} // namespace qorwin
