// A path walked one name at a time from an open folder, so that a call acts where the walk went and
// never where a name swapped meanwhile would send it; and a link followed only where the running user
// may trust it. The file calls of the Windows layer reach their files through it, and what they make in
// another user's folder is that user's.
#pragma once

#include "win/WinMinTypes.h"

#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace qorwin {

// The system's error code for a POSIX error of a file call.
DWORD fileErrorFromErrno(int e);

// What this process made in the folder open as folder (made, open) goes to the folder's owner and
// group when the folder is another user's and this process may give it: root's run making a file in a
// user's folder leaves it the user's.
void giveToFolderOwner(int folder, int made);

// Makes the folder name in the folder open as folder, as the folder's owner and group where it is
// another user's and this process may act as them (root), so that it is never this process's, not even
// for a moment: root's run making a folder in a user's folder makes it the user's, and only where that
// user could. 0, or the system's error code (ERROR_ALREADY_EXISTS for a name that is there).
DWORD makeFolder(int folder, const std::string& name, mode_t mode);
// Makes each folder of the "/"-separated path that is missing, walking to each as PathWalk does.
DWORD makeFolders(const std::string& path, mode_t mode);

// A link of another user that a walk did not follow: where it is, as the path walked named it, what it
// says, whose it is, and which file it is (however a path names it); and whether it was not followed for
// the folder it is in (one with the sticky bit that anyone may write), not for where it leads.
struct LinkNotFollowed
{
  std::string link, text;
  uid_t owner = 0;
  dev_t dev = 0;
  ino_t ino = 0;
  bool inSharedFolder = false;
  // Not a link: another user's file, folder or link on the way to the run's own files, or a folder or
  // file there that others may write (plantedText describes it); kind names what it is, where the folder
  // it is in when that is one others may write, and doubt why a group's write counted (groupWriteDoubt).
  bool planted = false;
  bool writable = false;
  std::string kind, where, doubt;
};
// The link that this thread's last walk stopped on (ERROR_STOPPED_ON_SYMLINK), or whose owner's files a
// file found there left (PathWalk::mayUse).
const LinkNotFollowed& lastLinkNotFollowed();
// "the link L (to T), owned by user U (N), leads out of that user's files" (or, for one in a sticky folder,
// "is in a sticky folder that anyone may write, and is not ..."), every name escaped as the programs print
// names.
std::string notFollowedText(const LinkNotFollowed& link);

// "P is a K owned by user U (N)", with where it is when that is a folder others may write ("in a sticky
// folder that anyone may write"); or "P is a K that others may write" (and why, for a group's write that
// counted only for the name service): what stands on the way to the run's own files, as the saves name it.
std::string plantedText(const LinkNotFollowed& found);

// Whether anyone but its owner, the running user and root may write the folder or file open as held (a
// descriptor of any kind, O_PATH too): make, rename or remove names in a folder, change a file. The one
// answer for every folder and file a run judges, from everything the system grants, read from that very
// file and never looked up again by name: its others' write bit; its access list's named users and groups
// with write under its mask, and its owning group's entry (without a list, the mode's group bits); and each
// group that may write judged from the system's user and group databases, every source the name-service
// configuration names (listed once a run): it holds no one else only where an entry of its number has the
// owner's own name, no entry of its number lists another member, and it is no other user's primary group.
// In doubt (a file that cannot be looked at, a list that cannot be read, a listing that fails, a group or
// member the databases do not name), others may; and so does a group where the name-service configuration
// names, for users, groups or the groups given at login, a source whose listing cannot be relied on to be
// whole (nameServiceListsWhole). A link is written by no one: its folder says who may replace it.
bool othersMayWrite(int held);
// The same, for a walk that has just looked at held: found is what that look saw.
bool othersMayWrite(int held, const struct stat& found);

// Where this thread's last othersMayWrite said yes only because a group's write counted for a source the
// name service cannot list whole: "its group G (N) may write it, and the name service's group source sss
// may hold members it does not list: chmod g-w P makes it private" (path as P); else empty.
std::string groupWriteDoubt(const std::string& path);
// " is a folder that others may write" (a file, for one not a folder), with groupWriteDoubt's reason where
// there is one: for the lines that name a folder or file othersMayWrite has just judged.
std::string othersMayWriteText(const std::string& path, bool folder);

// Whether every source the name-service configuration (/etc/nsswitch.conf, read once a run) names for
// users, groups and the groups given at login can be listed whole: the local files and systemd, and compat
// where the sources behind it (passwd_compat, group_compat) can; never a directory source (sss, ldap,
// winbind, nis...) nor one the run does not know. Else unlisted says which: "group source sss".
bool nameServiceListsWhole(std::string* unlisted = nullptr);
// The same for a configuration's text (for tests).
bool nameServiceTextListsWhole(const std::string& text, std::string* unlisted = nullptr);

// The extended attribute in which the file system keeps a file's access list.
constexpr char kAccessListAttribute[] = "system.posix_acl_access";
// The access list of the file open as held (a descriptor of any kind, O_PATH too), as the file system keeps
// it (its kAccessListAttribute), read from that very file: empty where it has none (or its
// file system keeps none); false, errno set, where it cannot be read.
bool accessListOf(int held, std::vector<unsigned char>& list);

// One entry of an access list: its tag (the owner, a named user, the owning group, a named group, the mask,
// the others), its permissions (read 4, write 2, run 1) and, for a named user or group, its id.
struct AccessEntry
{
  enum Tag : unsigned
  {
    owner = 0x01,
    namedUser = 0x02,
    owningGroup = 0x04,
    namedGroup = 0x08,
    mask = 0x10,
    others = 0x20,
  };
  unsigned tag, permissions, id;
};
// The entries of a list as accessListOf reads it (a version, then entries of a tag, permissions and an id,
// little-endian); false where the bytes are not a list of that form.
bool accessEntriesOf(const std::vector<unsigned char>& list, std::vector<AccessEntry>& entries);

// The run's own files (the preference file's folder and the font cache's) and the folder each path starts
// from. A walk to or towards one of them is held to the planted rule, the rule of the user's font files:
// each name on the way, from "/" down, and the file itself, is used only where it is the running user's,
// root's, or, in root's run, the owner of the start folder, where that folder is not one others may write;
// and none of them one that others may write, but for a folder with the sticky bit, where no one else may
// move or remove what is in it (a name not there yet is made by the run itself). What is not is left as
// it is, whatever the folder above it allows, and the walk stops there as on a link not followed.
struct OwnFiles
{
  std::string folder, start;
};
// The preference folder (the local application data) and the font cache's folder, as the environment
// names them now.
std::vector<OwnFiles> ownFiles();
OwnFiles preferenceFiles();
OwnFiles fontCacheFiles();
// The one user beside this one and root whose files a walk from start may use: the start folder's owner in
// root's run (its nearest folder's that is there, while it is not), where others may not write that
// folder; -1 when none.
uid_t startOwner(const std::string& start);
// Whether path (however spelled: "." and doubled slashes aside) is folder or below it, or a folder on the way
// to it.
bool onTheWay(const std::string& path, const std::string& folder);
// For names the Windows layer does not itself open (the font library's files): whether the path, walked
// from start under the planted rule, reaches nothing planted. When not, lastLinkNotFollowed says what.
bool plantedFree(const std::string& path, const std::string& start);

// "U (N)": the user's name as the programs print names, and the number; the number alone for a user the
// system does not name.
std::string userName(uid_t uid);

// Whether the folder (described by in) has the sticky bit and lets anyone make files in it, as the
// system's temporary folder does: there a user may put any name before another user's program uses it.
bool isSharedStickyFolder(const struct stat& in);

// A link not followed is described once a run (notFollowedText), in whichever line first names it: the
// file calls' own (sayWhereStopped) or another line of the program's (a save it refuses). Whether this is
// that first time for link, which is then marked described.
bool firstTimeNamed(const LinkNotFollowed& link);

// Says a line of the program's own on stderr ("PROGRAM: line"), once a process whatever how often it is
// asked: a batch of drawings hears it once.
void sayOnce(const std::string& line);
// For the file calls: an error that stopped on a link says which, unless a line of the run has described
// that link already; e passes on, but as ERROR_PLANTED where what stopped it was no link but a name
// planted on the way to the run's own files.
DWORD sayWhereStopped(DWORD e);

// For tests of the programs: with QORWIN_FILE_SIGNAL=SIGNAL@STEP:NAME set, the program sends itself
// SIGNAL the first time a file call reaches that step for the last name NAME (the name a walk reached,
// after links): "read" and "write" once the walk holds the name's folder, before the file there is looked
// at or opened; "made" once the folder NAME is made, before anything is made in it.
void stopPoint(const char* step, const std::string& name);

// A link the running user or the superuser owns is followed. A link of another user is followed only
// to what that user owns (the folder it leads into; for the last name, the folder the name is in and
// the file when there is one, or a folder of theirs wherever it is), and from there on every folder
// entered and the file used must be that user's too: a run with more rights than the link's owner never
// reaches through it anything its owner could not reach, and what it makes there is the owner's.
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
  // one of that user's; on the way to the run's own files, only one the planted rule lets (its owner, and
  // who may write it, judged on the file at the name now: a file swapped in since the walk is judged too).
  // When not, this thread's lastLinkNotFollowed says why.
  bool mayUse(const struct stat& found) const;

  // For a name the program chose, set before reach: in a folder with the sticky bit that anyone may write
  // (isSharedStickyFolder), a link is followed only where it is the running user's, also's (the owner of the
  // file the name is chosen for) or the folder owner's, whatever it leads to: the rule the system applies
  // to links there when it protects them, applied whatever the machine's settings. Elsewhere, and for the
  // links it lets pass, the rules above hold as well.
  void guardSharedFolders(uid_t also);
  // Holds the walk to the planted rule (OwnFiles) from start, whatever the path; reach sets it itself for
  // a path on the way to the run's own files.
  void guardPlanted(const std::string& start);

private:
  int folder_ = -1;
  bool guarded_ = false;
  uid_t also_ = 0;
  bool planted_ = false;        // held to the planted rule
  bool plantedSet_ = false;     // by guardPlanted
  uid_t plantedAlso_ = uid_t(-1);
  bool lastShared_ = false;     // the last name's folder is one others may write
  struct stat lastIn_{};
  std::string shown_;           // the last name as the walk showed it
  std::string name_;
  bool bound_ = false; // reached through a link of another user, whose uid is owner_
  uid_t owner_ = 0;
  LinkNotFollowed via_;
};

} // namespace qorwin
