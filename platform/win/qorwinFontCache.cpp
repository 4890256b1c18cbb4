// The font face cache: one binary file of records, read whole once per process and replaced whole
// (a temporary file renamed over it) when a run has read faces it did not hold. A file that cannot be
// read, or that holds anything unexpected, is ignored: the faces are read from their files again.
// It is reached as every file of the layer is (win/qorwinPathWalk.h): what a run makes on its way is the
// folder's owner's, and a link of another user that leads out of that user's files is not followed; the
// run then keeps no cache and says so once.
#include "qorwinFontCache.h"

#include "win/WinFileSystem.h"
#include "win/qorwinFd.h"
#include "win/qorwinLibraryEnvironment.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"
#include "win/qorwinTemporaryFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qorwinFontCache_detail {

using qorwin_detail::FontFace;

const char kMagic[] = "qorwin font faces 1\n";

struct Cache
{
  bool loaded = false;
  bool changed = false;
  std::map<std::pair<std::string, int>, FontFace> faces;
};

Cache& cache()
{
  static Cache* theCache = new Cache;
  return *theCache;
}

const char kFileName[] = "font-faces";

// The folder of the cache file.
std::string cacheFolder()
{
  return qorwin::fontCacheFiles().folder;
}

std::string cachePath()
{
  const std::string folder = cacheFolder();
  return folder.empty() ? folder : folder + "/" + kFileName;
}

// A cache that a link keeps this run from is said once, whether reading or writing it found the link.
void notKept(const std::string& path)
{
  qorwin::sayOnce("the font cache is not kept in " + qorwin::printedName(path) + ": " +
                  qorwin::notFollowedText(qorwin::lastLinkNotFollowed()));
}

// The cache file open for reading, or -1; a link not followed on the way is said.
int openCache(const std::string& path)
{
  qorwin::PathWalk at;
  const DWORD e = at.reach(path, true);
  if (e == ERROR_STOPPED_ON_SYMLINK)
    notKept(path);
  if (e)
    return -1;
  qorwin::stopPoint("read", at.name());
  const int fd =
      ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  struct stat st{};
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && at.mayUse(st))
    return fd;
  if (fd >= 0 && S_ISREG(st.st_mode) && !at.mayUse(st))
    notKept(path);
  if (fd >= 0)
    ::close(fd);
  return -1;
}

bool readAll(int fd, std::string& data)
{
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      return true;
    data.append(buffer, std::size_t(n));
  }
}

// Replaces the cache with data: made beside it as a temporary file, by descriptor in the folder the walk
// holds, given to that folder's owner, and renamed over it there, so that nothing is written where a name
// swapped meanwhile would lead. A link there is written through, on the walk's terms.
void writeCache(const std::string& path, const std::string& data)
{
  const std::string folder = path.substr(0, path.rfind('/'));
  DWORD e = qorwin::makeFolders(folder, 0700);
  qorwin::PathWalk at;
  if (!e)
    e = at.reach(path, true);
  if (e == ERROR_STOPPED_ON_SYMLINK)
    notKept(path);
  if (e)
    return;
  qorwin::stopPoint("write", at.name());
  const int held = at.openFolder();
  if (held < 0)
    return;
  std::string temporary;
  const int fd = qorwin::createTemporaryFileIn(held, folder, at.name() + ".~", temporary, 0644);
  if (fd < 0) {
    ::close(held);
    return;
  }
  const std::string name = temporary.substr(temporary.rfind('/') + 1);
  qorwin::giveToFolderOwner(held, fd);
  bool ok = qorwin::writeAll(fd, data.data(), data.size());
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::renameat(held, name.c_str(), held, at.name().c_str()) != 0)
    ::unlinkat(held, name.c_str(), 0);
  qorwin::forgetTemporaryFile(temporary);
  ::close(held);
}

class Writer
{
public:
  std::string out;
  void u64(uint64_t v)
  {
    for (int i = 0; i < 8; ++i)
      out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  void bytes(const void* data, size_t n)
  {
    u64(n);
    out.append(static_cast<const char*>(data), n);
  }
  void text(const std::string& s) { bytes(s.data(), s.size()); }
  void text(const std::u16string& s)
  {
    u64(s.size());
    for (char16_t c : s) {
      out.push_back(static_cast<char>(c & 0xFF));
      out.push_back(static_cast<char>(c >> 8));
    }
  }
};

class Reader
{
public:
  Reader(const std::string& in) : in_(in) {}
  bool ok = true;
  uint64_t u64()
  {
    if (at_ + 8 > in_.size()) {
      ok = false;
      return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
      v |= static_cast<uint64_t>(static_cast<unsigned char>(in_[at_ + i])) << (8 * i);
    at_ += 8;
    return v;
  }
  // A length that the rest of the input can hold, each unit `unit` bytes long.
  size_t length(size_t unit)
  {
    uint64_t n = u64();
    if (!ok || n > (in_.size() - at_) / unit) {
      ok = false;
      return 0;
    }
    return static_cast<size_t>(n);
  }
  std::string text()
  {
    size_t n = length(1);
    std::string s = in_.substr(at_, n);
    at_ += n;
    return s;
  }
  std::u16string wide()
  {
    size_t n = length(2);
    std::u16string s(n, u'\0');
    for (size_t i = 0; i < n; ++i)
      s[i] = static_cast<char16_t>(static_cast<unsigned char>(in_[at_ + 2 * i]) |
                                   (static_cast<unsigned char>(in_[at_ + 2 * i + 1]) << 8));
    at_ += 2 * n;
    return s;
  }
  bool done() const { return at_ == in_.size(); }

private:
  const std::string& in_;
  size_t at_ = 0;
};

void write(Writer& w, const FontFace& f)
{
  w.text(f.file);
  w.u64(static_cast<uint64_t>(f.index));
  w.u64(static_cast<uint64_t>(f.modified));
  w.u64(static_cast<uint64_t>(f.size));
  w.u64(f.sfnt ? 1 : 0);
  w.text(f.family);
  w.text(f.style);
  w.text(f.fullName);
  w.u64(static_cast<uint64_t>(f.weight));
  w.u64((f.italic ? 1 : 0) | (f.fixedPitch ? 2 : 0));
  w.bytes(f.charsets.data(), f.charsets.size());
  for (LONG v : {f.ascent, f.descent, f.averageWidth, f.maxWidth})
    w.u64(static_cast<uint64_t>(static_cast<int64_t>(v)));
  w.bytes(f.nameTable.data(), f.nameTable.size());
}

bool read(Reader& r, FontFace& f)
{
  f.file = r.text();
  f.index = static_cast<int>(r.u64());
  f.modified = static_cast<int64_t>(r.u64());
  f.size = static_cast<int64_t>(r.u64());
  f.sfnt = r.u64() != 0;
  f.family = r.wide();
  f.style = r.wide();
  f.fullName = r.wide();
  f.weight = static_cast<LONG>(r.u64());
  uint64_t flags = r.u64();
  f.italic = flags & 1;
  f.fixedPitch = flags & 2;
  std::string charsets = r.text();
  f.charsets.assign(charsets.begin(), charsets.end());
  for (LONG* v : {&f.ascent, &f.descent, &f.averageWidth, &f.maxWidth})
    *v = static_cast<LONG>(static_cast<int64_t>(r.u64()));
  std::string table = r.text();
  f.nameTable.assign(table.begin(), table.end());
  return r.ok;
}

void load(Cache& c)
{
  if (c.loaded)
    return;
  c.loaded = true;
  const std::string path = cachePath();
  const int fd = path.empty() ? -1 : openCache(path);
  if (fd < 0)
    return;
  std::string data;
  const bool whole = readAll(fd, data);
  ::close(fd);
  if (!whole || data.compare(0, sizeof kMagic - 1, kMagic) != 0)
    return;
  data.erase(0, sizeof kMagic - 1);
  Reader r(data);
  std::map<std::pair<std::string, int>, FontFace> faces;
  while (!r.done()) {
    FontFace f;
    if (!read(r, f))
      return; // a damaged cache is no cache
    faces[{f.file, f.index}] = std::move(f);
  }
  c.faces = std::move(faces);
}

bool stamp(const std::string& file, FontFace& face)
{
  struct stat st;
  if (stat(file.c_str(), &st) != 0)
    return false;
  face.modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  face.size = static_cast<int64_t>(st.st_size);
  return true;
}

// How far below each of the user's font files the check goes: a tree deeper, or holding more names in
// all, is not read at all.
constexpr int kFontTreeDepth = 16;
constexpr std::size_t kFontTreeNames = 20000;

// A check of one of the user's font files and all below it; why, once something keeps them from being
// read; and the first folder or file in it that another user owns, which keeps them too unless why says
// more.
struct TreeCheck
{
  std::string top, start;
  std::size_t names = 0;
  std::string why;
  std::string othersOwn;
};

const char kLeftAsItIs[] = ": it is left as it is";

bool ownedByUserOrRoot(const struct stat& found)
{
  return found.st_uid == ::geteuid() || found.st_uid == 0;
}

// Why a folder or file another user owns keeps the font library from the user's files: that user may
// write it (in root's run, the user whose files they are).
std::string ownedByOthers(const std::string& folder, const struct stat& in)
{
  return qorwin::printedName(folder) + " is a " + (S_ISDIR(in.st_mode) ? "folder" : "file") +
         " owned by user " + qorwin::userName(in.st_uid) + kLeftAsItIs;
}

// A file or folder of the tree, shown as shown: the first one another user owns (who may change it) is kept.
void noteOwner(const std::string& shown, const struct stat& found, TreeCheck& check)
{
  if (!ownedByUserOrRoot(found) && check.othersOwn.empty())
    check.othersOwn = ownedByOthers(shown, found);
}

// Whether the file name in the folder open as folder (shown as shown) is one no one else may write: the
// file itself, as its folders, is no more the user's when another user may change it. Else why says so.
bool fileHeld(int folder, const std::string& name, const std::string& shown, TreeCheck& check)
{
  const qorwin::Fd held(::openat(folder, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat found{};
  if (held.get() < 0 || ::fstat(held.get(), &found) != 0 || S_ISLNK(found.st_mode) ||
      !qorwin::othersMayWrite(held.get(), found))
    return true;
  check.why = qorwin::printedName(shown) + qorwin::othersMayWriteText(shown, false) + kLeftAsItIs;
  return false;
}

bool treeFree(const std::string& path, int depth, TreeCheck& check);
bool wayHeld(const std::string& path, std::string& why);

// The folder open as fd (taken), shown as shown, depth folders below the top, and all below it: no folder
// in it that others may write, nothing another user put in one, no folder deeper than the check goes and
// no more names than it lists. Its links are followed, as the font library follows them.
bool folderFree(int fd, const std::string& shown, int depth, TreeCheck& check)
{
  struct stat in{};
  DIR* dir = ::fstat(fd, &in) == 0 ? ::fdopendir(fd) : nullptr;
  if (!dir) {
    ::close(fd);
    return true;
  }
  bool clear = true;
  std::vector<std::string> names;
  if (depth > kFontTreeDepth) {
    check.why = qorwin::printedName(check.top) + " holds folders more than " +
                std::to_string(kFontTreeDepth) + " levels down, deeper than they are checked";
    clear = false;
  }
  for (const dirent* entry = nullptr; clear && (entry = ::readdir(dir));) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
      continue;
    if (++check.names > kFontTreeNames) {
      check.why = qorwin::printedName(check.top) + " holds more than " + std::to_string(kFontTreeNames) +
                  " names, more than are checked";
      clear = false;
    }
    names.push_back(entry->d_name);
  }
  if (clear && !qorwin::othersMayWrite(::dirfd(dir)))
    noteOwner(shown, in, check);
  if (clear && qorwin::othersMayWrite(::dirfd(dir))) {
    // Named by what another user put in it, where there is something; else by itself.
    check.why = qorwin::printedName(shown) +
                (qorwin::isSharedStickyFolder(in) ? " is a sticky folder that anyone may write"
                                                  : qorwin::othersMayWriteText(shown, true)) +
                kLeftAsItIs;
    const uid_t also = qorwin::startOwner(check.start);
    for (const std::string& name : names) {
      struct stat found{};
      if (::fstatat(::dirfd(dir), name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
          ownedByUserOrRoot(found) || (also != uid_t(-1) && found.st_uid == also))
        continue;
      qorwin::LinkNotFollowed planted;
      planted.link = shown + "/" + name;
      planted.owner = found.st_uid;
      planted.kind = S_ISDIR(found.st_mode) ? "folder" : S_ISLNK(found.st_mode) ? "link" : "file";
      planted.where = qorwin::isSharedStickyFolder(in) ? " in a sticky folder that anyone may write"
                      : (in.st_mode & S_ISVTX)         ? " in a sticky folder that others may write"
                                                       : " in a folder that others may write";
      check.why = qorwin::plantedText(planted) + kLeftAsItIs;
      break;
    }
    clear = false;
  }
  for (std::size_t i = 0; clear && i < names.size(); ++i) {
    struct stat found{};
    if (::fstatat(::dirfd(dir), names[i].c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    const std::string path = shown + "/" + names[i];
    if (S_ISLNK(found.st_mode)) {
      clear = treeFree(path, depth + 1, check);
    } else if (S_ISDIR(found.st_mode)) {
      const int below =
          ::openat(::dirfd(dir), names[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      clear = below < 0 || folderFree(below, path, depth + 1, check);
    } else {
      noteOwner(path, found, check);
      clear = fileHeld(::dirfd(dir), names[i], path, check);
    }
  }
  ::closedir(dir);
  return clear;
}

// The name path, reached as the font library reaches it (its links followed), depth folders below the top,
// and all below it: nothing of another user's on its way in a folder others may write, and below it as
// folderFree checks.
bool treeFree(const std::string& path, int depth, TreeCheck& check)
{
  // A folder others may write on the way to the top is named by wayHeld, as the library takes the way, and
  // the top itself below, as any folder of the tree.
  const bool planted = qorwin::plantedFree(path, check.start);
  if (!planted && (depth > 0 || !qorwin::lastLinkNotFollowed().writable)) {
    check.why = qorwin::notFollowedText(qorwin::lastLinkNotFollowed()) + kLeftAsItIs;
    return false;
  }
  if (std::string way; !planted && !wayHeld(path, way)) {
    check.why = way;
    return false;
  }
  qorwin::PathWalk at;
  if (planted)
    at.guardPlanted(check.start);
  if (at.reach(path, true))
    return true;
  struct stat found{};
  if (::fstatat(at.folder(), at.name().c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0)
    return true;
  if (!S_ISDIR(found.st_mode)) {
    noteOwner(path, found, check);
    return fileHeld(at.folder(), at.name(), path, check);
  }
  const int fd = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  return fd < 0 || folderFree(fd, path, depth, check);
}

// The font library reaches the user's files by name, long after they were checked: each folder on its way
// there must stay as it was. Whether it does: every folder it passes, from the root and through the links
// it follows, is one that no one but this user and root may write; or a sticky folder of theirs that others
// may write, where the next name is there and is theirs, so that no one else may move or remove it. A
// name that is not there, in a folder of theirs, ends the way: what the library makes there is theirs.
// Else why names the first folder that keeps the user's files from the library.
bool wayHeld(const std::string& path, std::string& why)
{
  std::deque<std::string> rest;
  const auto putFirst = [&rest](const std::string& text) {
    std::deque<std::string> names;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = std::min(text.find('/', at), text.size());
      if (end > at)
        names.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    rest.insert(rest.begin(), names.begin(), names.end());
  };
  putFirst(path);
  std::string at = "/";
  for (int links = 0; !rest.empty();) {
    const std::string name = rest.front();
    rest.pop_front();
    if (name == ".")
      continue;
    if (name == "..") {
      at = at.substr(0, std::max<std::size_t>(at.rfind('/'), 1));
      continue;
    }
    struct stat folder{}, found{};
    if (::stat(at.c_str(), &folder) != 0)
      return true;
    const std::string next = (at == "/" ? at : at + "/") + name;
    const bool there = ::lstat(next.c_str(), &found) == 0;
    if (!ownedByUserOrRoot(folder)) {
      why = ownedByOthers(at, folder);
      return false;
    }
    if (qorwin::othersMayWrite(qorwin::Fd(::open(at.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)).get())) {
      const bool sticky = folder.st_mode & S_ISVTX;
      if (!sticky)
        why = qorwin::printedName(at) + qorwin::othersMayWriteText(at, true) + kLeftAsItIs;
      else if (!there)
        why = qorwin::printedName(next) + " is not there, in a sticky folder that " +
              (qorwin::isSharedStickyFolder(folder) ? "anyone" : "others") + " may write";
      if (!sticky || !there)
        return false;
      if (!ownedByUserOrRoot(found)) {
        qorwin::LinkNotFollowed planted;
        planted.link = next;
        planted.owner = found.st_uid;
        planted.kind = S_ISDIR(found.st_mode) ? "folder" : S_ISLNK(found.st_mode) ? "link" : "file";
        planted.inSharedFolder = qorwin::isSharedStickyFolder(folder);
        planted.where = planted.inSharedFolder ? " in a sticky folder that anyone may write"
                                               : " in a sticky folder that others may write";
        why = qorwin::plantedText(planted) + kLeftAsItIs;
        return false;
      }
    }
    if (!there)
      return true;
    if (S_ISLNK(found.st_mode)) {
      std::vector<char> text(std::size_t(found.st_size > 0 ? found.st_size : 255) + 1);
      const ssize_t n = ::readlink(next.c_str(), text.data(), text.size());
      if (n <= 0 || std::size_t(n) >= text.size() || ++links > 40)
        return true; // the library cannot follow it either
      const std::string said(text.data(), std::size_t(n));
      if (said[0] == '/')
        at = "/";
      putFirst(said);
      continue;
    }
    if (!S_ISDIR(found.st_mode))
      return true;
    at = next;
  }
  return true;
}

// The names of a list of the environment's (colon-separated), empty ones left out.
std::vector<std::string> listedNames(const char* list)
{
  std::vector<std::string> names;
  for (std::string rest = list ? list : ""; !rest.empty();) {
    const std::size_t end = std::min(rest.find(':'), rest.size());
    if (end > 0)
      names.push_back(rest.substr(0, end));
    rest.erase(0, end + 1);
  }
  return names;
}

// path as the library opens it: from the current folder where it is relative.
std::string fromHere(const std::string& path)
{
  if (!path.empty() && path[0] == '/')
    return path;
  std::vector<char> here(4096);
  const std::string folder = ::getcwd(here.data(), here.size()) ? here.data() : "";
  return path.empty() ? folder : folder + "/" + path;
}

// The library's own folder of settings, where a relative settings name is looked for last.
const char kSystemSettings[] = "/etc/fonts";

// The folders a relative settings name is looked for in: each of FONTCONFIG_PATH, then the library's own.
std::vector<std::string> settingsFolders()
{
  std::vector<std::string> folders;
  for (const std::string& each : listedNames(std::getenv("FONTCONFIG_PATH")))
    folders.push_back(fromHere(each));
  folders.push_back(kSystemSettings);
  return folders;
}

// The files of the user's own the font library reads or writes, each with the folder its path starts from.
// The XDG folders are taken as the library takes them: a relative one from the current folder (an empty
// XDG_DATA_HOME being that folder), and the settings' one from each folder its settings are looked for in.
std::vector<std::pair<std::string, std::string>> userFontFiles()
{
  std::vector<std::pair<std::string, std::string>> files;
  const char* home = std::getenv("HOME");
  const std::string h = home && home[0] == '/' ? home : "";
  const auto add = [&files](const std::string& folder, const char* below) {
    files.emplace_back(folder + "/" + below, folder);
  };
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/')
    add(config, "fontconfig");
  else if (config && *config)
    for (const std::string& folder : settingsFolders())
      add(folder + "/" + config, "fontconfig");
  else if (!h.empty())
    add(h + "/.config", "fontconfig");
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data)
    add(fromHere(data), "fonts");
  else if (!h.empty())
    add(h + "/.local/share", "fonts");
  const char* cacheHome = std::getenv("XDG_CACHE_HOME");
  if (cacheHome && *cacheHome)
    add(fromHere(cacheHome), "fontconfig");
  else if (!h.empty())
    add(h + "/.cache", "fontconfig");
  if (!h.empty())
    for (const char* name : {".fonts.conf", ".fonts.conf.d", ".fonts", ".fontconfig"})
      add(h, name);
  // With the user's files, the library reads fonts under each of the data folders the environment lists;
  // those it lists when none are set are the system's own.
  for (const std::string& listed : listedNames(std::getenv("XDG_DATA_DIRS"))) {
    const std::string data = fromHere(listed);
    const std::string bare = data.substr(0, data.find_last_not_of('/') + 1);
    if (bare != "/usr/share" && bare != "/usr/local/share")
      add(bare, "fonts");
  }
  return files;
}

// Whether the file or folder path, which one of the library's settings of the environment names, may be
// read: nothing planted on the way to it, nothing below it that others may write, none of it another
// user's, and every folder on the way to it one that no one but the running user and root may write (as
// for the user's files, but in root's run the user's own count as another user's). Else why says what.
bool namedFree(const std::string& path, std::string& why)
{
  TreeCheck check;
  check.top = path;
  if (!treeFree(path, 0, check)) {
    why = check.why;
    return false;
  }
  if (!wayHeld(path, why))
    return false;
  why = check.othersOwn;
  return why.empty();
}

// Whether anyone but the owner, the running user and root may change what `path` names, judged on the
// file opened (links followed, as the library follows them), with what it is in `found`. False where it
// cannot be opened: what is not there is left to the library.
bool othersMayChange(const std::string& path, struct stat& found)
{
  const qorwin::Fd held(::open(path.c_str(), O_PATH | O_CLOEXEC));
  if (held.get() < 0 || ::fstat(held.get(), &found) != 0)
    return false;
  return qorwin::othersMayWrite(held.get(), found);
}

// The library reads the system's configuration from then on.
void unsetFontConfiguration()
{
  for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT"})
    ::unsetenv(name);
}

// The library's whole configuration, where the environment names it (FONTCONFIG_FILE, the settings file;
// FONTCONFIG_PATH, the folders it and the files it includes are looked for in; FONTCONFIG_SYSROOT, the
// folder every other name is taken below): each file and folder they name, and the way to each, must pass
// namedFree; a FONTCONFIG_FILE in the user's home, their files too. Where one does not, the library reads
// the system's configuration, as if none of them were set, and the run says once why. To be called
// before anything starts the library, which reads them when it starts.
void configurationFromTheEnvironment(bool homeRead)
{
  const char* file = std::getenv("FONTCONFIG_FILE");
  const char* root = std::getenv("FONTCONFIG_SYSROOT");
  std::string setting, why;
  const auto check = [&](const char* name, const std::string& named) {
    if (why.empty() && !namedFree(named, why))
      setting = name;
  };
  for (const std::string& each : listedNames(std::getenv("FONTCONFIG_PATH")))
    check("FONTCONFIG_PATH", fromHere(each));
  if (root && *root)
    check("FONTCONFIG_SYSROOT", fromHere(root));
  if (file && file[0] == '~') {
    const char* home = std::getenv("HOME");
    if (homeRead && home && home[0] == '/')
      check("FONTCONFIG_FILE", home + std::string(file + 1));
    else if (why.empty()) {
      setting = "FONTCONFIG_FILE";
      why = qorwin::printedName(file) + " is in this user's home, whose files it does not read";
    }
  } else if (file && file[0] == '/') {
    check("FONTCONFIG_FILE", file);
  } else if (file) {
    // Anything by that name in any of the folders it is looked for in might be read.
    for (const std::string& folder : settingsFolders())
      check("FONTCONFIG_FILE", folder + "/" + file);
  }
  if (why.empty())
    return;
  unsetFontConfiguration();
  qorwin::sayOnce("the font library reads the system's configuration, as if " + setting +
                  " were not set: " + why);
}

// Whether the user's own files may be read (userFontFilesMayBeRead); the library's switch for them set.
bool homeFilesFree()
{
  const auto keptFrom = [](const std::string& why) {
    qorwin::sayOnce("the font library reads none of this user's settings, fonts or caches: " + why);
    FcConfigEnableHome(FcFalse);
    return false;
  };
  // What another user put in the way is named first; then a way or a folder they may change.
  const auto files = userFontFiles();
  std::vector<std::string> othersOwned;
  for (const auto& [file, start] : files) {
    TreeCheck check;
    check.top = file;
    check.start = start;
    if (!treeFree(file, 0, check))
      return keptFrom(check.why);
    othersOwned.push_back(check.othersOwn);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string why;
    if (!wayHeld(files[i].first, why))
      return keptFrom(why);
    if (!othersOwned[i].empty())
      return keptFrom(othersOwned[i]);
  }
  FcConfigEnableHome(FcTrue);
  return true;
}

} // namespace qorwinFontCache_detail

namespace qorwin_detail {

using namespace qorwinFontCache_detail;

bool cachedFontFace(const std::string& file, int index, FontFace& face)
{
  Cache& c = cache();
  load(c);
  face.file = file;
  face.index = index;
  if (!stamp(file, face))
    return false;
  auto found = c.faces.find({file, index});
  if (found == c.faces.end() || found->second.modified != face.modified || found->second.size != face.size)
    return false;
  face = found->second;
  return true;
}

void rememberFontFace(const FontFace& face)
{
  Cache& c = cache();
  c.faces[{face.file, face.index}] = face;
  c.changed = true;
}

bool namedPlaceHeld(const std::string& path, std::string& why)
{
  if (!namedFree(path, why))
    return false;
  struct stat found{};
  if (othersMayChange(path, found) && !S_ISDIR(found.st_mode)) {
    why = qorwin::printedName(path) + qorwin::othersMayWriteText(path, false) + kLeftAsItIs;
    return false;
  }
  return true;
}

bool makingFolderHeld(const std::string& path, std::string& why)
{
  if (!wayHeld(path, why))
    return false;
  struct stat found{};
  if (::stat(path.c_str(), &found) != 0 || !S_ISDIR(found.st_mode))
    return true;
  if (!ownedByUserOrRoot(found)) {
    why = ownedByOthers(path, found);
    return false;
  }
  if (othersMayChange(path, found) && !(found.st_mode & S_ISVTX)) {
    why = qorwin::printedName(path) + qorwin::othersMayWriteText(path, true) + kLeftAsItIs;
    return false;
  }
  return true;
}

bool userFontFilesMayBeRead()
{
  static const bool mayRead = [] {
    qorwin::settleLibraryEnvironment();
    bool read = homeFilesFree();
    configurationFromTheEnvironment(read);
    // Where the settings then lead: the environment's left out first, then the user's, until what remains
    // leads nowhere the rule refuses (the system's own settings are not judged, so that is the end).
    for (FontSettingsVerdict found;
         (found = followFontSettings(read)).failed != FontSettingsVerdict::Clear;) {
      if (found.failed == FontSettingsVerdict::Environments) {
        unsetFontConfiguration();
        qorwin::sayOnce("the font library reads the system's configuration, as if " + found.setting +
                        " were not set: " + found.why);
      } else {
        qorwin::sayOnce("the font library reads none of this user's settings, fonts or caches: " + found.why);
        FcConfigEnableHome(FcFalse);
        read = false;
      }
    }
    return read;
  }();
  return mayRead;
}

void saveFontCache(bool complete, const std::vector<std::pair<std::string, int>>& listed)
{
  Cache& c = cache();
  if (!c.changed)
    return;
  c.changed = false;
  const std::string path = cachePath();
  if (path.empty())
    return;
  Writer w;
  w.out = kMagic;
  if (complete) {
    std::set<std::pair<std::string, int>> keep(listed.begin(), listed.end());
    for (auto& entry : c.faces)
      if (keep.count(entry.first))
        write(w, entry.second);
  } else {
    for (auto& entry : c.faces)
      write(w, entry.second);
  }
  writeCache(path, w.out);
}

} // namespace qorwin_detail
