#include "win/qorwinPathWalk.h"

#include "win/WinFileSystem.h"
#include "win/qorwinFd.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <set>
#include <sys/fsuid.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qorwinPathWalk_detail {

constexpr int kMostLinks = 40; // as many as the system follows in one path

using qorwin::Fd;

// Where a walk is bound once it has followed a link of another user: to that user's files.
struct Bound
{
  bool on = false;
  uid_t owner = 0;
  qorwin::LinkNotFollowed via; // the link that bound it
};

// What a walk holds links in shared sticky folders to: none, or the owners it lets pass there.
struct Guard
{
  bool on = false;
  uid_t also = 0;
  bool planted = false; // the planted rule (OwnFiles)
  uid_t plantedAlso = uid_t(-1);
};

// Whether a name of owner's may be used on the way to the run's own files.
bool fits(uid_t owner, uid_t also)
{
  return owner == ::geteuid() || owner == 0 || (also != uid_t(-1) && owner == also);
}

qorwin::LinkNotFollowed linkAt(const std::string& shown, const std::string& text, const struct stat& found)
{
  qorwin::LinkNotFollowed link;
  link.link = shown;
  link.text = text;
  link.owner = found.st_uid;
  link.dev = found.st_dev;
  link.ino = found.st_ino;
  return link;
}

const char* kindOf(mode_t mode)
{
  return S_ISDIR(mode)    ? "folder"
         : S_ISREG(mode)  ? "file"
         : S_ISLNK(mode)  ? "link"
         : S_ISFIFO(mode) ? "pipe"
         : S_ISSOCK(mode) ? "socket"
                          : "device";
}

// What another user put at shown in the folder described by in, one others may write where othersIn.
qorwin::LinkNotFollowed plantedAt(const std::string& shown, const struct stat& found, const struct stat& in,
                                  bool othersIn)
{
  qorwin::LinkNotFollowed planted = linkAt(shown, std::string(), found);
  planted.planted = true;
  planted.kind = kindOf(found.st_mode);
  planted.inSharedFolder = qorwin::isSharedStickyFolder(in);
  if (othersIn)
    planted.where = planted.inSharedFolder   ? " in a sticky folder that anyone may write"
                    : (in.st_mode & S_ISVTX) ? " in a sticky folder that others may write"
                                             : " in a folder that others may write";
  return planted;
}

// The folder or file at shown, described by found, that others may write: to be made right after the
// othersMayWrite that said so, whose reason it keeps.
qorwin::LinkNotFollowed writableAt(const std::string& shown, const struct stat& found)
{
  qorwin::LinkNotFollowed planted = linkAt(shown, std::string(), found);
  planted.planted = true;
  planted.writable = true;
  planted.kind = kindOf(found.st_mode);
  planted.doubt = qorwin::groupWriteDoubt(shown);
  return planted;
}

// Whether a folder others may write (as held: in, othersIn) still keeps what is in it: only with the
// sticky bit, where no one but a name's owner, the folder's and root may move or remove it.
bool keepsItsNames(const struct stat& in, bool othersIn)
{
  return !othersIn || (S_ISDIR(in.st_mode) && (in.st_mode & S_ISVTX));
}

// Whether the link of owner in the folder open as folder may be followed under guard.
bool passes(const Guard& guard, int folder, uid_t owner)
{
  if (!guard.on || owner == ::geteuid() || owner == guard.also)
    return true;
  struct stat in{};
  return ::fstat(folder, &in) == 0 && (!qorwin::isSharedStickyFolder(in) || in.st_uid == owner);
}

struct Place
{
  Fd folder;
  std::string name = ".";
  Bound bound;
  std::string shown;   // the name as the walk showed it
  bool shared = false; // the folder is one others may write
  struct stat in{};    // the folder, as it was when held
};

thread_local qorwin::LinkNotFollowed lastNotFollowed;

DWORD stoppedOn(const qorwin::LinkNotFollowed& link)
{
  lastNotFollowed = link;
  return ERROR_STOPPED_ON_SYMLINK;
}

std::vector<std::string> namesOf(const std::string& path)
{
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= path.size();) {
    std::size_t end = path.find('/', at);
    if (end == std::string::npos)
      end = path.size();
    if (end > at && path.compare(at, end - at, ".") != 0)
      names.push_back(path.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Whether path (however spelled) is folder or below it.
bool within(const std::string& path, const std::string& folder)
{
  if (path.empty() || folder.empty() || (path[0] == '/') != (folder[0] == '/'))
    return false;
  const std::vector<std::string> a = namesOf(path), b = namesOf(folder);
  return a.size() >= b.size() && std::equal(b.begin(), b.end(), a.begin());
}

// The path of a name in a folder as the walk shows it.
std::string joined(const std::string& folder, const std::string& name)
{
  return folder.empty() ? name : folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool trusted(uid_t owner)
{
  return owner == ::geteuid() || owner == 0;
}

// The text of the link open as linkFd (O_PATH): the very link whose owner was read.
std::string linkText(int linkFd, const struct stat& link)
{
  std::vector<char> buffer(std::size_t(link.st_size > 0 ? link.st_size : 255) + 1);
  for (;;) {
    const ssize_t n = ::readlinkat(linkFd, "", buffer.data(), buffer.size());
    if (n <= 0)
      return std::string();
    if (std::size_t(n) < buffer.size())
      return std::string(buffer.data(), std::size_t(n));
    if (buffer.size() > 65536)
      return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

// Whether the place a link of owner's leads to as the last name is owner's: the folder and the file
// when there is one, where a file may be made or replaced; or a folder of owner's, wherever it is,
// since what is made is made in it.
bool ownedBy(const Place& place, uid_t owner)
{
  struct stat folder{}, file{};
  const bool found = ::fstatat(place.folder.get(), place.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0;
  if (!found && errno != ENOENT)
    return false;
  if (found && S_ISDIR(file.st_mode))
    return file.st_uid == owner;
  if (::fstat(place.folder.get(), &folder) != 0 || folder.st_uid != owner)
    return false;
  return !found || file.st_uid == owner;
}

DWORD missingOr(int e)
{
  return e == ENOENT || e == ENOTDIR ? ERROR_PATH_NOT_FOUND : qorwin::fileErrorFromErrno(e);
}

// Walks path from the folder open as from (-1: the current folder), shown as fromShown, counting the
// links followed. Each link's text is walked from the folder it is in to the place it leads to; only that
// place is held to the rules of the links on the way, not the folders passed to reach it.
DWORD walk(int from, const std::string& fromShown, const std::string& path, bool followLast,
           const Guard& guard, int& links, Place& out)
{
  if (path.empty())
    return ERROR_PATH_NOT_FOUND;
  const bool absolute = path[0] == '/';
  Fd folder(absolute   ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
            : from < 0 ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                       : ::fcntl(from, F_DUPFD_CLOEXEC, 0));
  if (folder.get() < 0)
    return qorwin::fileErrorFromErrno(errno);
  std::string shown = absolute ? "/" : fromShown;
  Bound bound;
  const std::vector<std::string> names = namesOf(path);
  std::string last = ".";
  // What folder is, where the walk has looked at it already: one look a folder.
  struct stat folderIn{};
  bool folderKnown = false;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool isLast = i + 1 == names.size();
    const std::string here = joined(shown, names[i]);
    // On the way to the run's own files, no folder others may write but a sticky one, whatever is in it.
    struct stat in{};
    bool othersIn = false;
    if (guard.planted) {
      if (!folderKnown && ::fstat(folder.get(), &folderIn) != 0)
        return qorwin::fileErrorFromErrno(errno);
      folderKnown = true;
      in = folderIn;
      othersIn = qorwin::othersMayWrite(folder.get(), in);
      if (!keepsItsNames(in, othersIn))
        return stoppedOn(writableAt(shown.empty() ? std::string(".") : shown, in));
    }
    // Opened without following: what is looked at below is what is used, whatever is renamed meanwhile.
    Fd at(::openat(folder.get(), names[i].c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (at.get() < 0) {
      if (errno == ENOENT && isLast) {
        last = names[i];
        break;
      }
      return missingOr(errno);
    }
    struct stat found{};
    if (::fstat(at.get(), &found) != 0)
      return qorwin::fileErrorFromErrno(errno);
    // Another user's name there is left as it is, whatever the folder allows now: its owner may change it.
    if (guard.planted && !fits(found.st_uid, guard.plantedAlso))
      return stoppedOn(plantedAt(here, found, in, othersIn));
    if (S_ISLNK(found.st_mode) && (!isLast || followLast)) {
      if (++links > kMostLinks)
        return ERROR_CANT_RESOLVE_FILENAME;
      const std::string text = linkText(at.get(), found);
      const qorwin::LinkNotFollowed link = linkAt(here, text, found);
      if (!passes(guard, folder.get(), found.st_uid)) {
        qorwin::LinkNotFollowed shared = link;
        shared.inSharedFolder = true;
        return stoppedOn(shared);
      }
      Place target;
      if (const DWORD e = text.empty() ? ERROR_PATH_NOT_FOUND
                                       : walk(folder.get(), shown, text, true, guard, links, target))
        return e;
      // The owners whose files the walk is bound to from here: one at most.
      Bound now = bound;
      for (const Bound& added :
           {trusted(found.st_uid) ? Bound{} : Bound{true, found.st_uid, link}, target.bound}) {
        if (!added.on)
          continue;
        if (now.on && now.owner != added.owner)
          return stoppedOn(link);
        if (!now.on)
          now = added;
      }
      if (isLast) {
        if (now.on && !ownedBy(target, now.owner))
          return stoppedOn(now.via);
        target.bound = now;
        out = std::move(target);
        return 0;
      }
      Fd into(
          ::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
      struct stat entered{};
      if (into.get() < 0 || ::fstat(into.get(), &entered) != 0)
        return missingOr(errno);
      if (now.on && entered.st_uid != now.owner)
        return stoppedOn(now.via);
      bound = now;
      folder = std::move(into);
      folderIn = entered;
      folderKnown = true;
      shown = here;
      continue;
    }
    if (isLast) {
      last = names[i];
      break;
    }
    if (!S_ISDIR(found.st_mode))
      return ERROR_PATH_NOT_FOUND;
    // Past a link of another user, every folder is that user's.
    if (bound.on && found.st_uid != bound.owner)
      return stoppedOn(bound.via);
    folder = std::move(at);
    folderIn = found;
    folderKnown = true;
    shown = here;
  }
  if (folderKnown)
    out.in = folderIn;
  else if (::fstat(folder.get(), &out.in) != 0)
    return qorwin::fileErrorFromErrno(errno);
  out.shared = qorwin::othersMayWrite(folder.get(), out.in);
  out.shown = joined(shown, last);
  out.folder = std::move(folder);
  out.name = last;
  out.bound = bound;
  return 0;
}

// Acts as the owner and group of the folder open as folder for what the file system checks and what it
// makes, while it lives, where the folder is another user's and this thread may (root). Only this thread:
// the file-system identity is each thread's own.
class AsOwnerOf
{
public:
  explicit AsOwnerOf(int folder)
  {
    struct stat in{};
    if (::fstat(folder, &in) != 0 || in.st_uid == ::geteuid())
      return;
    const uid_t uid = uid_t(::setfsuid(in.st_uid));
    if (uid_t(::setfsuid(uid_t(-1))) != in.st_uid) {
      ::setfsuid(uid);
      return;
    }
    previousUid_ = uid;
    previousGid_ = gid_t(::setfsgid(in.st_gid));
    acting_ = true;
  }
  ~AsOwnerOf()
  {
    if (!acting_)
      return;
    ::setfsgid(previousGid_);
    ::setfsuid(previousUid_);
  }
  AsOwnerOf(const AsOwnerOf&) = delete;
  AsOwnerOf& operator=(const AsOwnerOf&) = delete;

private:
  bool acting_ = false;
  uid_t previousUid_ = 0;
  gid_t previousGid_ = 0;
};

// QORWIN_FILE_SIGNAL, read once: SIGNAL@STEP:NAME.
struct StopKnob
{
  int signal = 0;
  std::string step, name;
  std::atomic<bool> armed{false};
};

StopKnob& stopKnob()
{
  static StopKnob* knob = [] {
    auto* k = new StopKnob;
    const char* given = std::getenv("QORWIN_FILE_SIGNAL");
    if (!given)
      return k;
    char* end = nullptr;
    const long signal = std::strtol(given, &end, 10);
    const char* colon = end && *end == '@' ? std::strchr(end, ':') : nullptr;
    if (end == given || !colon || signal <= 0 || signal > SIGRTMAX)
      return k;
    k->signal = int(signal);
    k->step = std::string(static_cast<const char*>(end) + 1, colon);
    k->name = colon + 1;
    k->armed = true;
    return k;
  }();
  return *knob;
}

std::string userOf(uid_t uid)
{
  std::vector<char> buffer(16384);
  passwd entry{}, *found = nullptr;
  const std::string number = std::to_string(uid);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return qorwin::printedName(found->pw_name) + " (" + number + ")";
  return number;
}

// What the system's user and group databases list, from every source the name-service configuration
// names: every user (listed once a run), and for each group number asked about, every entry of it (listed
// once a run for that number). Where a listing ends in an error, whole is false.
struct UserEntry
{
  std::string name;
  uid_t uid = 0;
  gid_t gid = 0;
};
struct GroupEntries
{
  bool whole = true;
  std::vector<std::string> names, members;
};
struct Databases
{
  std::mutex lock; // the listings are one for the process
  bool usersListed = false, usersWhole = true;
  std::vector<UserEntry> users;
  std::map<gid_t, GroupEntries> groups;
};

Databases& databases()
{
  static auto* held = new Databases;
  return *held;
}

// Lists one database (setpwent and getpwent_r, or setgrent and getgrent_r), each entry given to each, in a
// buffer grown while an entry does not fit: false where the listing ends in an error rather than at its end.
template <typename Entry, typename Next, typename Each>
bool listEvery(void (*begin)(), void (*end)(), Next next, Each each)
{
  begin();
  std::vector<char> buffer(16384);
  bool whole = true;
  for (;;) {
    Entry entry{};
    Entry* found = nullptr;
    const int e = next(&entry, buffer.data(), buffer.size(), &found);
    if (e == ERANGE && buffer.size() < (std::size_t(1) << 24)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (e == ENOENT || (e == 0 && !found))
      break;
    if (e != 0) {
      whole = false;
      break;
    }
    each(*found);
  }
  end();
  return whole;
}

// The names of the sources a line of the name-service configuration gives, its actions ("[NOTFOUND=return]",
// however spaced) left out.
std::vector<std::string> sourcesIn(const std::string& line)
{
  std::vector<std::string> sources;
  for (std::size_t at = 0; at < line.size();) {
    const char c = line[at];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++at;
    } else if (c == '[') {
      const std::size_t end = line.find(']', at);
      at = end == std::string::npos ? line.size() : end + 1;
    } else {
      const std::size_t end = std::min(line.find_first_of(" \t\r[", at), line.size());
      sources.push_back(line.substr(at, end - at));
      at = end;
    }
  }
  return sources;
}

// The configuration's lines: each database's sources.
std::map<std::string, std::vector<std::string>> nameServiceLines(const std::string& text)
{
  std::map<std::string, std::vector<std::string>> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(at, end - at);
    at = end + 1;
    line = line.substr(0, line.find('#'));
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
      continue;
    std::string name = line.substr(0, colon);
    name.erase(0, name.find_first_not_of(" \t"));
    name.erase(name.find_last_not_of(" \t") + 1);
    // A name given twice counts with every source either line names.
    if (!name.empty())
      for (const std::string& source : sourcesIn(line.substr(colon + 1)))
        lines[name].push_back(source);
  }
  return lines;
}

// The name-service configuration's verdict, read once a run.
struct NameService
{
  bool whole = true;
  std::string unlisted; // "group source sss"
};

const NameService& nameService()
{
  static const NameService* read = [] {
    auto* verdict = new NameService;
    std::string text;
    if (FILE* file = std::fopen("/etc/nsswitch.conf", "re")) {
      char buffer[4096];
      for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
      std::fclose(file);
    }
    verdict->whole = qorwin::nameServiceTextListsWhole(text, &verdict->unlisted);
    return verdict;
  }();
  return *read;
}

// Whether a group holds no one whose writing counts; unlisted where the databases show no one else but the
// name service may hold entries they do not list.
enum class Holds
{
  noOneElse,
  others,
  unlisted,
};

thread_local std::string lastDoubt; // the group whose write counted for the name service alone

// Whether the group gid holds no one whose writing counts (anyone but owner, the running user and root):
// an entry of it has the owner's own name; no entry of it lists another member; it is no other user's
// primary group. Anything the databases do not answer plainly (a listing that failed, a group or owner they
// do not list, a member they do not name) is a no, and so is a listing the name service cannot give whole.
Holds groupHoldsNoOneElse(uid_t owner, gid_t gid)
{
  Databases& db = databases();
  const std::lock_guard<std::mutex> lock(db.lock);
  if (!db.usersListed) {
    db.usersWhole = listEvery<passwd>(::setpwent, ::endpwent, ::getpwent_r, [&](const passwd& each) {
      db.users.push_back({each.pw_name ? each.pw_name : "", each.pw_uid, each.pw_gid});
    });
    db.usersListed = true;
  }
  auto group = db.groups.find(gid);
  if (group == db.groups.end()) {
    GroupEntries entries;
    entries.whole = listEvery<::group>(::setgrent, ::endgrent, ::getgrent_r, [&](const ::group& each) {
      if (each.gr_gid != gid)
        return;
      entries.names.emplace_back(each.gr_name ? each.gr_name : "");
      for (char** member = each.gr_mem; member && *member; ++member)
        entries.members.emplace_back(*member);
    });
    group = db.groups.emplace(gid, std::move(entries)).first;
  }
  const GroupEntries& entries = group->second;
  if (!db.usersWhole || !entries.whole || entries.names.empty())
    return Holds::others;
  const auto counts = [&](uid_t uid) { return uid != owner && uid != ::geteuid() && uid != 0; };
  // A name stands for every user it is listed with.
  const auto nameCounts = [&](const std::string& name) {
    bool listed = false;
    for (const UserEntry& user : db.users)
      if (user.name == name) {
        listed = true;
        if (counts(user.uid))
          return true;
      }
    return !listed;
  };
  bool ownersName = false;
  for (const UserEntry& user : db.users) {
    if (user.gid == gid && counts(user.uid))
      return Holds::others;
    if (user.uid == owner &&
        std::find(entries.names.begin(), entries.names.end(), user.name) != entries.names.end())
      ownersName = true;
  }
  if (!ownersName || std::any_of(entries.members.begin(), entries.members.end(), nameCounts))
    return Holds::others;
  // What the listings show holds only where they are whole.
  return nameService().whole ? Holds::noOneElse : Holds::unlisted;
}

std::string groupName(gid_t gid)
{
  std::vector<char> buffer(16384);
  ::group entry{}, *found = nullptr;
  const std::string number = std::to_string(gid);
  if (::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
    return qorwin::printedName(found->gr_name) + " (" + number + ")";
  return number;
}

} // namespace qorwinPathWalk_detail

namespace qorwin {

DWORD fileErrorFromErrno(int e)
{
  switch (e) {
  case ENOENT:
    return ERROR_FILE_NOT_FOUND;
  case ENOTDIR:
  case ENAMETOOLONG:
    return ERROR_PATH_NOT_FOUND;
  case EACCES:
  case EPERM:
  case EROFS:
  case EISDIR:
    return ERROR_ACCESS_DENIED;
  case EEXIST:
    return ERROR_ALREADY_EXISTS;
  case ENOSPC:
  case EDQUOT:
    return ERROR_DISK_FULL;
  case EFBIG:
    return ERROR_FILE_TOO_LARGE;
  case EXDEV:
    return ERROR_NOT_SAME_DEVICE;
  case ENOMEM:
    return ERROR_NOT_ENOUGH_MEMORY;
  case ELOOP:
    return ERROR_CANT_RESOLVE_FILENAME; // too many links, or links that name each other
  default:
    return ERROR_WRITE_FAULT;
  }
}

PathWalk::~PathWalk()
{
  if (folder_ >= 0)
    ::close(folder_);
}

DWORD PathWalk::reach(const std::string& path, bool followLast)
{
  using namespace qorwinPathWalk_detail;
  if (folder_ >= 0)
    ::close(folder_);
  folder_ = -1;
  Place place;
  int links = 0;
  Guard guard;
  guard.on = guarded_;
  guard.also = also_;
  if (plantedSet_) {
    guard.planted = true;
    guard.plantedAlso = plantedAlso_;
  } else if (!guarded_) {
    // A save's own rules hold for a drawing's names; these, for the run's own files. A folder on the way to
    // more than one of them (the home, above both) is judged from the start of the one it lies in: a walk
    // to the home is the font cache's where the cache starts there, not the preferences' that start below.
    const std::vector<OwnFiles> owns = ownFiles();
    const OwnFiles* chosen = nullptr;
    for (const OwnFiles& own : owns)
      if (!own.folder.empty() && onTheWay(path, own.folder) &&
          (!chosen || (!within(path, chosen->start) && within(path, own.start))))
        chosen = &own;
    if (chosen) {
      guard.planted = true;
      guard.plantedAlso = startOwner(chosen->start);
    }
  }
  planted_ = guard.planted;
  plantedAlso_ = guard.plantedAlso;
  if (const DWORD e = walk(-1, std::string(), path, followLast, guard, links, place))
    return e;
  lastShared_ = place.shared;
  lastIn_ = place.in;
  shown_ = place.shown;
  folder_ = place.folder.release();
  name_ = place.name;
  bound_ = place.bound.on;
  owner_ = place.bound.owner;
  via_ = place.bound.via;
  return 0;
}

int PathWalk::openFolder() const
{
  return ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

void PathWalk::guardSharedFolders(uid_t also)
{
  guarded_ = true;
  also_ = also;
}

void PathWalk::guardPlanted(const std::string& start)
{
  plantedSet_ = true;
  plantedAlso_ = startOwner(start);
}

bool PathWalk::mayUse(const struct stat& found) const
{
  using namespace qorwinPathWalk_detail;
  if (planted_ && !fits(found.st_uid, plantedAlso_)) {
    stoppedOn(plantedAt(shown_, found, lastIn_, lastShared_));
    return false;
  }
  // The file itself, as it is at the name now: one others may write is no more the user's than one of
  // theirs (a folder with the sticky bit aside, whose names they may not move).
  if (planted_ && !S_ISLNK(found.st_mode)) {
    const Fd held(::openat(folder_, name_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat now{};
    const bool same = held.get() >= 0 && ::fstat(held.get(), &now) == 0 && now.st_dev == found.st_dev &&
                      now.st_ino == found.st_ino;
    if (!same || !keepsItsNames(now, qorwin::othersMayWrite(held.get(), now))) {
      stoppedOn(writableAt(shown_, same ? now : found));
      return false;
    }
  }
  if (!bound_ || found.st_uid == owner_)
    return true;
  qorwinPathWalk_detail::stoppedOn(via_);
  return false;
}

void giveToFolderOwner(int folder, int made)
{
  struct stat in{}, file{};
  if (::fstat(folder, &in) != 0 || in.st_uid == ::geteuid() || ::fstat(made, &file) != 0 ||
      (file.st_uid == in.st_uid && file.st_gid == in.st_gid))
    return;
  // Refused to a user without the right, who then keeps what it made, as the system has it.
  const int given = ::fchownat(made, "", in.st_uid, in.st_gid, AT_EMPTY_PATH);
  (void)given;
}

DWORD makeFolder(int folder, const std::string& name, mode_t mode)
{
  {
    const qorwinPathWalk_detail::AsOwnerOf owner(folder);
    if (::mkdirat(folder, name.c_str(), mode) != 0)
      return errno == ENOENT ? ERROR_PATH_NOT_FOUND : fileErrorFromErrno(errno);
  }
  stopPoint("made", name);
  return 0;
}

DWORD makeFolders(const std::string& path, mode_t mode)
{
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string upTo = path.substr(0, end);
    if (!upTo.empty() && upTo.back() != '/') {
      PathWalk at;
      if (const DWORD e = at.reach(upTo, true))
        return e;
      struct stat info{};
      if (::fstatat(at.folder(), at.name().c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISDIR(info.st_mode))
          return ERROR_PATH_NOT_FOUND;
        if (!at.mayUse(info))
          return ERROR_STOPPED_ON_SYMLINK;
      } else if (errno != ENOENT) {
        return fileErrorFromErrno(errno);
      } else if (const DWORD e = makeFolder(at.folder(), at.name(), mode); e && e != ERROR_ALREADY_EXISTS) {
        return e;
      }
    }
    if (end == std::string::npos)
      return 0;
  }
}

const LinkNotFollowed& lastLinkNotFollowed()
{
  return qorwinPathWalk_detail::lastNotFollowed;
}

std::string notFollowedText(const LinkNotFollowed& link)
{
  if (link.planted)
    return plantedText(link);
  return "the link " + printedName(link.link) + " (to " + printedName(link.text) + "), owned by user " +
         userName(link.owner) +
         (link.inSharedFolder ? ", is in a sticky folder that anyone may write, and is not this user's, the "
                                "drawing owner's or the folder owner's"
                              : ", leads out of that user's files");
}

std::string plantedText(const LinkNotFollowed& found)
{
  if (found.writable)
    return printedName(found.link) + " is a " + found.kind + " that others may write" +
           (found.doubt.empty() ? "" : " (" + found.doubt + ")");
  return printedName(found.link) + " is a " + found.kind + " owned by user " + userName(found.owner) +
         found.where;
}

bool accessListOf(int held, std::vector<unsigned char>& list)
{
  list.resize(1024);
  for (;;) {
    ssize_t n = ::fgetxattr(held, kAccessListAttribute, list.data(), list.size());
    // A descriptor opened only to look at the file (O_PATH) takes no attribute calls itself: the process's
    // own name of it leads to that very file, not to whatever its path names now.
    if (n < 0 && errno == EBADF && held >= 0) {
      const std::string viaProc = "/proc/self/fd/" + std::to_string(held);
      n = ::getxattr(viaProc.c_str(), kAccessListAttribute, list.data(), list.size());
    }
    if (n >= 0) {
      list.resize(std::size_t(n));
      return true;
    }
    if (errno == ERANGE && list.size() <= 65536) {
      list.resize(list.size() * 4);
      continue;
    }
    list.clear();
    return errno == ENODATA || errno == EOPNOTSUPP;
  }
}

bool accessEntriesOf(const std::vector<unsigned char>& list, std::vector<AccessEntry>& entries)
{
  const auto little = [&](std::size_t at, int bytes) {
    unsigned v = 0;
    for (int i = bytes - 1; i >= 0; --i)
      v = (v << 8) | list[at + std::size_t(i)];
    return v;
  };
  constexpr unsigned kVersion = 2;
  entries.clear();
  if (list.size() < 4 || (list.size() - 4) % 8 != 0 || little(0, 4) != kVersion)
    return false;
  for (std::size_t at = 4; at < list.size(); at += 8)
    entries.push_back({little(at, 2), little(at + 2, 2) & 7, little(at + 4, 4)});
  return true;
}

bool othersMayWrite(int held)
{
  struct stat found{};
  if (held < 0 || ::fstat(held, &found) != 0) {
    qorwinPathWalk_detail::lastDoubt.clear();
    return true;
  }
  return othersMayWrite(held, found);
}

bool othersMayWrite(int held, const struct stat& found)
{
  using namespace qorwinPathWalk_detail;
  lastDoubt.clear();
  if (S_ISLNK(found.st_mode))
    return false;
  if (found.st_mode & S_IWOTH)
    return true;
  // With an access list the group bits are its mask, under which every entry but the owner's and others'
  // is read; without one they are the group's own: either way, no group bit to write, no one else writes.
  if (!(found.st_mode & S_IWGRP))
    return false;
  std::vector<unsigned char> list;
  if (!accessListOf(held, list))
    return true;
  // The groups that may write, each judged by who is in it.
  std::vector<gid_t> groups;
  if (list.empty()) {
    if (found.st_mode & S_IWGRP)
      groups.push_back(found.st_gid);
  } else {
    std::vector<AccessEntry> entries;
    if (!accessEntriesOf(list, entries))
      return true;
    // With a list, the mode's group bits are its mask.
    unsigned mask = 7;
    for (const AccessEntry& entry : entries)
      if (entry.tag == AccessEntry::mask)
        mask = entry.permissions;
    constexpr unsigned kWrite = 2;
    for (const AccessEntry& entry : entries) {
      if (!(entry.permissions & mask & kWrite))
        continue;
      // The owner's own entry is the mode's; one naming the owner is never read.
      if (entry.tag == AccessEntry::namedUser && uid_t(entry.id) != found.st_uid &&
          uid_t(entry.id) != ::geteuid() && entry.id != 0)
        return true;
      if (entry.tag == AccessEntry::owningGroup)
        groups.push_back(found.st_gid);
      else if (entry.tag == AccessEntry::namedGroup)
        groups.push_back(gid_t(entry.id));
    }
  }
  const gid_t* doubted = nullptr;
  for (const gid_t& gid : groups) {
    const Holds holds = groupHoldsNoOneElse(found.st_uid, gid);
    if (holds == Holds::others)
      return true;
    if (holds == Holds::unlisted && !doubted)
      doubted = &gid;
  }
  if (doubted)
    lastDoubt = groupName(*doubted);
  return doubted != nullptr;
}

std::string groupWriteDoubt(const std::string& path)
{
  using namespace qorwinPathWalk_detail;
  if (lastDoubt.empty())
    return std::string();
  return "its group " + lastDoubt + " may write it, and the name service's " + nameService().unlisted +
         " may hold members it does not list: chmod g-w " + printedName(path) + " makes it private";
}

std::string othersMayWriteText(const std::string& path, bool folder)
{
  const std::string doubt = groupWriteDoubt(path);
  return std::string(folder ? " is a folder" : " is a file") + " that others may write" +
         (doubt.empty() ? "" : " (" + doubt + ")");
}

bool nameServiceListsWhole(std::string* unlisted)
{
  const qorwinPathWalk_detail::NameService& read = qorwinPathWalk_detail::nameService();
  if (unlisted)
    *unlisted = read.unlisted;
  return read.whole;
}

bool nameServiceTextListsWhole(const std::string& text, std::string* unlisted)
{
  const auto lines = qorwinPathWalk_detail::nameServiceLines(text);
  const auto sourcesOf = [&](const std::string& name, const char* missing) {
    const auto line = lines.find(name);
    return line != lines.end() ? line->second : std::vector<std::string>{missing};
  };
  // compat reads the local files and, for their "+" and "-" entries, the sources behind it: nis unless
  // the configuration names others.
  const auto whole = [&](const std::string& database, const std::string& source, const char* behind) {
    if (source == "files" || source == "systemd")
      return std::string();
    if (source != "compat")
      return database + " source " + source;
    for (const std::string& each : sourcesOf(behind, "nis"))
      if (each != "files" && each != "systemd")
        return std::string(behind) + " source " + each;
    return std::string();
  };
  const struct
  {
    const char* database;
    const char* missing; // the library's own sources where the configuration names none
    const char* behind;
  } databases[] = {{"passwd", "files", "passwd_compat"},
                   {"group", "files", "group_compat"},
                   // Without a line of its own, the groups given at login are the group database's.
                   {"initgroups", "", "group_compat"}};
  for (const auto& database : databases)
    for (const std::string& source : sourcesOf(database.database, database.missing)) {
      if (source.empty())
        continue;
      const std::string why = whole(database.database, source, database.behind);
      if (why.empty())
        continue;
      if (unlisted)
        *unlisted = why;
      return false;
    }
  if (unlisted)
    unlisted->clear();
  return true;
}

namespace {

std::string withoutTrailingSlashes(std::string path)
{
  while (path.size() > 1 && path.back() == '/')
    path.pop_back();
  return path;
}

std::string homeFolder()
{
  const char* home = std::getenv("HOME");
  if (home && *home)
    return home;
  std::vector<char> buffer(16384);
  passwd entry{}, *found = nullptr;
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return std::string();
}

} // namespace

OwnFiles preferenceFiles()
{
  const char* env = std::getenv("LOCALAPPDATA");
  if (env && *env)
    return {withoutTrailingSlashes(env), withoutTrailingSlashes(env)};
  if ((env = std::getenv("XDG_DATA_HOME")) && env[0] == '/')
    return {withoutTrailingSlashes(env), withoutTrailingSlashes(env)};
  const std::string home = homeFolder();
  if (home.empty())
    return {};
  return {withoutTrailingSlashes(home + "/.local/share"), withoutTrailingSlashes(home)};
}

OwnFiles fontCacheFiles()
{
  const char* base = std::getenv("XDG_CACHE_HOME");
  if (base && base[0] == '/')
    return {std::string(base) + "/qorwin", withoutTrailingSlashes(base)};
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/')
    return {std::string(home) + "/.cache/qorwin", withoutTrailingSlashes(home)};
  return {};
}

std::vector<OwnFiles> ownFiles()
{
  return {preferenceFiles(), fontCacheFiles()};
}

namespace {

// The file at path held (O_PATH, links followed), a name at a time where the whole path is too long for
// the system to take at once.
Fd openHeld(const std::string& path)
{
  Fd held(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (held.get() >= 0 || errno != ENAMETOOLONG)
    return held;
  held = Fd(::open(path[0] == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  for (const std::string& name : qorwinPathWalk_detail::namesOf(path)) {
    if (held.get() < 0)
      break;
    held = Fd(::openat(held.get(), name.c_str(), O_PATH | O_CLOEXEC));
  }
  return held;
}

} // namespace

uid_t startOwner(const std::string& start)
{
  if (::geteuid() != 0 || start.empty())
    return uid_t(-1);
  // A start folder not made yet is its nearest folder's that is there, which the run makes it in.
  std::string at = start;
  Fd held;
  while ((held = openHeld(at)).get() < 0) {
    const std::size_t slash = at.find_last_of('/');
    if (errno != ENOENT || slash == std::string::npos)
      return uid_t(-1);
    at = slash == 0 ? std::string("/") : at.substr(0, slash);
  }
  // Judged as the one folder held: what a name gives meanwhile is not what is judged.
  struct stat in{};
  if (::fstat(held.get(), &in) != 0 || !S_ISDIR(in.st_mode) || othersMayWrite(held.get(), in))
    return uid_t(-1);
  return in.st_uid;
}

bool onTheWay(const std::string& path, const std::string& folder)
{
  using qorwinPathWalk_detail::within;
  return within(path, folder) || within(folder, path);
}

bool plantedFree(const std::string& path, const std::string& start)
{
  PathWalk at;
  at.guardPlanted(start);
  const DWORD e = at.reach(path, true);
  if (e == ERROR_STOPPED_ON_SYMLINK)
    return false;
  struct stat found{};
  if (e || ::fstatat(at.folder(), at.name().c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
    return true;
  return at.mayUse(found);
}

std::string userName(uid_t uid)
{
  return qorwinPathWalk_detail::userOf(uid);
}

bool isSharedStickyFolder(const struct stat& in)
{
  return S_ISDIR(in.st_mode) && (in.st_mode & S_ISVTX) && (in.st_mode & S_IWOTH);
}

bool firstTimeNamed(const LinkNotFollowed& link)
{
  static std::mutex guard;
  static auto* named = new std::set<std::pair<dev_t, ino_t>>;
  const std::lock_guard<std::mutex> lock(guard);
  return named->emplace(link.dev, link.ino).second;
}

void sayOnce(const std::string& line)
{
  static std::mutex guard;
  static auto* said = new std::set<std::string>;
  {
    const std::lock_guard<std::mutex> lock(guard);
    if (!said->insert(line).second)
      return;
  }
  const std::string text = std::string(program_invocation_short_name) + ": " + line + "\n";
  // Written whole at once where the system lets it, so that another's output seldom cuts it.
  qorwin::writeAll(STDERR_FILENO, text.data(), text.size());
}

DWORD sayWhereStopped(DWORD e)
{
  if (e == ERROR_STOPPED_ON_SYMLINK) {
    const int saved = errno;
    const LinkNotFollowed& link = lastLinkNotFollowed();
    if (firstTimeNamed(link))
      sayOnce(notFollowedText(link) + (link.planted ? ": it is left as it is" : ": it is not followed"));
    if (link.planted)
      e = ERROR_PLANTED;
    errno = saved;
  }
  return e;
}

void stopPoint(const char* step, const std::string& name)
{
  qorwinPathWalk_detail::StopKnob& knob = qorwinPathWalk_detail::stopKnob();
  if (!knob.armed.load() || knob.step != step || knob.name != name || !knob.armed.exchange(false))
    return;
  const int saved = errno;
  ::kill(::getpid(), knob.signal);
  errno = saved;
}

} // namespace qorwin
