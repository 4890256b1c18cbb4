// Files, folders, process tokens, security descriptors and the shell's folders, over POSIX.
#include "qorwinState.h"
#include "win/WinFileSystem.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinTemporaryFiles.h"
#include "win/qorwinTextCodec.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qorwinFileSystem_detail {

// Every memory block of LocalAlloc starts with this header, so LocalFree can tell its own blocks.
struct LocalBlock
{
  std::uint64_t magic;
  std::size_t size;
};
constexpr std::uint64_t kLocalMagic = 0x4c6f63616c426c6bULL;

constexpr std::uint32_t kDescriptorMagic = 0x53444444; // "SDDD"
struct Descriptor
{
  std::uint32_t magic;
  std::uint32_t length;
  char16_t text[1];
};

// The process token's one instance; its address is the token handle.
struct Token
{
  std::uint32_t magic;
};
Token processToken{0x544f4b4e};

// A security identifier as the system lays it out (revision, count, authority, sub-authorities).
struct Sid
{
  BYTE Revision;
  BYTE SubAuthorityCount;
  BYTE IdentifierAuthority[6];
  DWORD SubAuthority[5];
};

thread_local std::u16string lastSddl;

Sid userSid(uid_t uid)
{
  // A machine-independent domain part and the POSIX user id as the relative id.
  Sid sid{};
  sid.Revision = 1;
  sid.SubAuthorityCount = 5;
  sid.IdentifierAuthority[5] = 5;
  sid.SubAuthority[0] = 21;
  sid.SubAuthority[1] = 1;
  sid.SubAuthority[2] = 2;
  sid.SubAuthority[3] = 3;
  sid.SubAuthority[4] = DWORD(uid);
  return sid;
}

std::string sidText(const Sid& sid)
{
  std::uint64_t authority = 0;
  for (int i = 0; i < 6; ++i)
    authority = (authority << 8) | sid.IdentifierAuthority[i];
  std::string s = "S-" + std::to_string(sid.Revision) + "-" + std::to_string(authority);
  for (int i = 0; i < sid.SubAuthorityCount && i < 5; ++i)
    s += "-" + std::to_string(sid.SubAuthority[i]);
  return s;
}

// One access-control entry "(type;flags;rights;;;trustee)" of an SDDL text.
struct Ace
{
  std::string type, rights, trustee;
};

bool parseSddl(const std::string& text, std::vector<Ace>& aces)
{
  if (text.compare(0, 2, "D:") != 0)
    return false;
  std::size_t i = 2;
  // Optional DACL flags such as "P" or "AI" before the first entry.
  while (i < text.size() && text[i] != '(')
    if (!std::isupper(static_cast<unsigned char>(text[i++])))
      return false;
  if (i >= text.size())
    return false;
  while (i < text.size()) {
    if (text[i] != '(')
      return false;
    const std::size_t close = text.find(')', i);
    if (close == std::string::npos)
      return false;
    std::vector<std::string> fields;
    std::size_t start = i + 1;
    for (;;) {
      const std::size_t semi = text.find(';', start);
      if (semi == std::string::npos || semi > close) {
        fields.push_back(text.substr(start, close - start));
        break;
      }
      fields.push_back(text.substr(start, semi - start));
      start = semi + 1;
    }
    if (fields.size() != 6 || (fields[0] != "A" && fields[0] != "D") || fields[5].empty())
      return false;
    aces.push_back({fields[0], fields[2], fields[5]});
    i = close + 1;
  }
  return true;
}

mode_t rightsToMode(const std::string& rights)
{
  mode_t mode = 0;
  for (std::size_t i = 0; i + 1 < rights.size(); i += 2) {
    const std::string r = rights.substr(i, 2);
    if (r == "GA")
      mode |= 0700;
    else if (r == "GR")
      mode |= 0400;
    else if (r == "GW")
      mode |= 0200;
    else if (r == "GX")
      mode |= 0100;
  }
  return mode;
}

// The folder mode a descriptor gives the current user: the first entry naming the user decides.
mode_t modeForDescriptor(const Descriptor* d)
{
  std::vector<Ace> aces;
  if (!parseSddl(qorwin::codec::toUtf8(d->text, d->length), aces))
    return 0;
  const std::string me = sidText(userSid(geteuid()));
  for (const Ace& ace : aces) {
    if (ace.trustee != me)
      continue;
    return ace.type == "D" ? 0 : rightsToMode(ace.rights);
  }
  return 0;
}

// The temporary files GetTempFileNameW made that this process has not yet moved or deleted, by the
// path it answered. The file and its folder stay open, so that what is written, given a mode and moved
// is the file made, whatever another hand has put under its name since.
struct MadeFile
{
  int folder = -1;
  int fd = -1;
  std::string name;
  std::string listed; // as the list of temporary files has it
};
std::mutex madeLock;
std::map<std::string, MadeFile> madeFiles;

bool findMade(const std::string& path, MadeFile& made)
{
  std::lock_guard<std::mutex> lock(madeLock);
  const auto found = madeFiles.find(path);
  if (found == madeFiles.end())
    return false;
  made = found->second;
  return true;
}

// The file was moved or deleted: its name no longer needs cleaning up, nor it keeping open.
void forgetMade(const std::string& path)
{
  MadeFile made;
  {
    std::lock_guard<std::mutex> lock(madeLock);
    const auto found = madeFiles.find(path);
    if (found == madeFiles.end())
      return;
    made = found->second;
    madeFiles.erase(found);
  }
  qorwin::forgetTemporaryFile(made.listed);
  ::close(made.fd);
  ::close(made.folder);
}

} // namespace qorwinFileSystem_detail

HLOCAL LocalAlloc(UINT flags, SIZE_T bytes)
{
  (void)flags; // every block is zeroed, LMEM_ZEROINIT or not
  auto* block = static_cast<qorwinFileSystem_detail::LocalBlock*>(
      std::calloc(1, sizeof(qorwinFileSystem_detail::LocalBlock) + bytes));
  if (!block) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  block->magic = qorwinFileSystem_detail::kLocalMagic;
  block->size = bytes;
  return block + 1;
}

HLOCAL LocalFree(HLOCAL memory)
{
  if (!memory)
    return nullptr;
  auto* block = static_cast<qorwinFileSystem_detail::LocalBlock*>(memory) - 1;
  if (block->magic != qorwinFileSystem_detail::kLocalMagic) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return memory;
  }
  block->magic = 0;
  std::free(block);
  return nullptr;
}

BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES attributes)
{
  mode_t mode = 0777; // default security: what the umask allows
  qorwinFileSystem_detail::lastSddl.clear();
  if (attributes && attributes->lpSecurityDescriptor) {
    const auto* d = static_cast<const qorwinFileSystem_detail::Descriptor*>(attributes->lpSecurityDescriptor);
    if (d->magic != qorwinFileSystem_detail::kDescriptorMagic) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    qorwinFileSystem_detail::lastSddl.assign(d->text, d->length);
    mode = qorwinFileSystem_detail::modeForDescriptor(d);
  }
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  qorwin::PathWalk at;
  DWORD e = at.reach(qorwin::codec::posixPath(path), false);
  if (!e)
    e = qorwin::makeFolder(at.folder(), at.name(), mode);
  if (e) {
    SetLastError(qorwin::sayWhereStopped(e));
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR replacement, DWORD flags)
{
  using namespace qorwinFileSystem_detail;
  if (!existing || !replacement) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto fail = [](DWORD e) {
    SetLastError(qorwin::sayWhereStopped(e));
    return FALSE;
  };
  const std::string from = qorwin::codec::posixPath(existing);
  MadeFile made;
  const bool ours = findMade(from, made);
  qorwin::PathWalk source;
  if (!ours)
    if (const DWORD e = source.reach(from, false))
      return fail(e);
  const int fromFolder = ours ? made.folder : source.folder();
  const std::string fromName = ours ? made.name : source.name();

  // A replacement that is a link stays one: the file it names is replaced.
  const bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  qorwin::PathWalk target;
  if (const DWORD e = target.reach(qorwin::codec::posixPath(replacement), replace))
    return fail(e);
  qorwin::stopPoint("write", target.name());
  // Looked at last before the rename: another file put under its name is not moved in its place.
  if (ours && !qorwin::namesFile(made.folder, made.name, made.fd))
    return fail(ERROR_FILE_NOT_FOUND);
  struct stat there{};
  if (::fstatat(target.folder(), target.name().c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) {
    if (!replace)
      return fail(ERROR_ALREADY_EXISTS);
    if (!target.mayUse(there))
      return fail(ERROR_STOPPED_ON_SYMLINK);
    // What the user could not overwrite in place is not replaced by a rename either.
    if (!S_ISREG(there.st_mode) || (there.st_mode & 0222) == 0 ||
        ::faccessat(target.folder(), target.name().c_str(), W_OK, AT_EACCESS) != 0)
      return fail(ERROR_ACCESS_DENIED);
    // The file replaced keeps its owner and group where this user may give them (root writing a user's
    // file); otherwise the new file is the writer's, as any file it makes. Given only to a file this
    // process holds, or one with no other name, never to what another name shares.
    const int file = ours ? made.fd : ::openat(fromFolder, fromName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info{};
    if (file >= 0 && ::fstat(file, &info) == 0 && S_ISREG(info.st_mode) && (ours || info.st_nlink == 1) &&
        (info.st_uid != there.st_uid || info.st_gid != there.st_gid)) {
      const bool given = ::fchownat(file, "", there.st_uid, there.st_gid, AT_EMPTY_PATH) == 0 ||
                         ::fchownat(file, "", uid_t(-1), there.st_gid, AT_EMPTY_PATH) == 0;
      (void)given;
    }
    // A file this process made, given its mode from a look at the name before, lets read no one the file it
    // replaces, as that is now, does not.
    if (ours && S_ISREG(info.st_mode)) {
      const mode_t narrowed = info.st_mode & 07777 & (there.st_mode | 0200);
      if (narrowed != (info.st_mode & 07777))
        ::fchmod(made.fd, narrowed);
    }
    if (!ours && file >= 0)
      ::close(file);
  } else if (errno != ENOENT) {
    return fail(qorwin::fileErrorFromErrno(errno));
  } else if (ours) {
    // A file of this process's that takes a name no file had is made in that folder: it is given as
    // what is made there is (and not before, while it may hold what only the writer may read).
    qorwin::giveToFolderOwner(target.folder(), made.fd);
  }
  // What is moved by its name is what the walk may hand out as it is now, not a name another user put
  // there since the walk.
  struct stat moving{};
  if (!ours && ::fstatat(fromFolder, fromName.c_str(), &moving, AT_SYMLINK_NOFOLLOW) == 0 &&
      !source.mayUse(moving))
    return fail(ERROR_STOPPED_ON_SYMLINK);
  int moved = ::renameat2(fromFolder, fromName.c_str(), target.folder(), target.name().c_str(),
                          replace ? 0 : RENAME_NOREPLACE);
  if (moved != 0 && !replace && errno == EINVAL) // a file system without the flag: looked at above
    moved = ::renameat(fromFolder, fromName.c_str(), target.folder(), target.name().c_str());
  if (moved != 0)
    return fail(qorwin::fileErrorFromErrno(errno));
  if (ours)
    forgetMade(from);
  else
    qorwin::forgetTemporaryFile(from);
  if (flags & MOVEFILE_WRITE_THROUGH) {
    const int fd = target.openFolder();
    if (fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR path)
{
  using namespace qorwinFileSystem_detail;
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string p = qorwin::codec::posixPath(path);
  MadeFile made;
  if (findMade(p, made)) {
    // Only the file made goes: what another hand has put under its name is left as it is.
    const bool named = qorwin::namesFile(made.folder, made.name, made.fd);
    const bool removed = named && ::unlinkat(made.folder, made.name.c_str(), 0) == 0;
    const DWORD e = removed ? 0 : named ? qorwin::fileErrorFromErrno(errno) : DWORD(ERROR_FILE_NOT_FOUND);
    forgetMade(p);
    if (e)
      SetLastError(e);
    return removed;
  }
  qorwin::PathWalk at;
  DWORD e = at.reach(p, false);
  if (!e && ::unlinkat(at.folder(), at.name().c_str(), 0) != 0)
    e = qorwin::fileErrorFromErrno(errno);
  if (e) {
    SetLastError(qorwin::sayWhereStopped(e));
    return FALSE;
  }
  qorwin::forgetTemporaryFile(p);
  return TRUE;
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefixString, UINT uUnique, LPWSTR tempFileName)
{
  if (!pathName || !tempFileName || uUnique != 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string folder(pathName);
  const std::u16string prefix = prefixString ? std::u16string(prefixString) : std::u16string();
  const std::string posixFolder = folder.empty() ? "." : qorwin::codec::posixPath(folder.c_str());
  qorwin::PathWalk at;
  if (const DWORD e = at.reach(posixFolder, true)) {
    SetLastError(qorwin::sayWhereStopped(e));
    return 0;
  }
  qorwin::stopPoint("write", at.name());
  // The folder stays open with the file, which a signal then removes from it. One the user may only
  // enter and write is made in all the same, left unlisted.
  int folderFd = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0 && errno == EACCES)
    folderFd = ::openat(at.folder(), at.name().c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folderFd < 0) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                     : qorwin::fileErrorFromErrno(errno));
    return 0;
  }
  struct stat opened{};
  if (::fstat(folderFd, &opened) != 0 || !at.mayUse(opened)) {
    ::close(folderFd);
    SetLastError(qorwin::sayWhereStopped(ERROR_STOPPED_ON_SYMLINK));
    return 0;
  }
  std::string created;
  // Writable by its owner alone, whatever the umask lets.
  const int fd = qorwin::createTemporaryFileIn(
      folderFd, posixFolder, qorwin::codec::toUtf8(prefix.data(), prefix.size()), created, 0644);
  if (fd < 0) {
    SetLastError(qorwin::fileErrorFromErrno(errno));
    ::close(folderFd);
    return 0;
  }
  const std::string name = created.substr(created.rfind('/') + 1);
  if (!folder.empty() && folder.back() != u'\\' && folder.back() != u'/')
    folder += u'\\';
  const std::u16string result = folder + qorwin::codec::toUtf16(name);
  if (result.size() >= MAX_PATH) {
    ::unlinkat(folderFd, name.c_str(), 0);
    qorwin::forgetTemporaryFile(created);
    ::close(fd);
    ::close(folderFd);
    SetLastError(206 /* ERROR_FILENAME_EXCED_RANGE */);
    return 0;
  }
  {
    std::lock_guard<std::mutex> lock(qorwinFileSystem_detail::madeLock);
    qorwinFileSystem_detail::madeFiles[qorwin::codec::posixPath(result.c_str())] = {folderFd, fd, name,
                                                                                    created};
  }
  std::memcpy(tempFileName, result.c_str(), (result.size() + 1) * sizeof(WCHAR));
  return 1;
}

int _wstat(const WCHAR* path, struct _stat* buffer)
{
  if (!path || !buffer) {
    errno = EINVAL;
    return -1;
  }
  qorwin::PathWalk at;
  DWORD e = at.reach(qorwin::codec::posixPath(path), true);
  struct stat st{};
  if (!e && ::fstatat(at.folder(), at.name().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
    e = errno == ENOENT ? DWORD(ERROR_FILE_NOT_FOUND) : qorwin::fileErrorFromErrno(errno);
  if (!e && S_ISLNK(st.st_mode))
    e = ERROR_CANT_RESOLVE_FILENAME; // a link put there since it was walked
  if (!e && !at.mayUse(st))
    e = ERROR_STOPPED_ON_SYMLINK;
  if (e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND) {
    // A name that is not there leaves the last error to the call that could not make it.
    errno = ENOENT;
    return -1;
  }
  if (e) {
    SetLastError(qorwin::sayWhereStopped(e));
    errno = EACCES;
    return -1;
  }
  buffer->st_mode = (S_ISDIR(st.st_mode)   ? _S_IFDIR
                     : S_ISREG(st.st_mode) ? _S_IFREG
                                           : 0) |
                    (st.st_mode & 0777);
  buffer->st_size = st.st_size;
  return 0;
}

int _wchmod(const WCHAR* path, int mode)
{
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  const std::string p = qorwin::codec::posixPath(path);
  qorwinFileSystem_detail::MadeFile made;
  if (qorwinFileSystem_detail::findMade(p, made))
    return ::fchmod(made.fd, static_cast<mode_t>(mode) & 0777);
  qorwin::PathWalk at;
  DWORD e = at.reach(p, true);
  if (!e)
    qorwin::stopPoint("write", at.name());
  // The mode is given to the file looked at, held open: never through a link or a name swapped since.
  const int file = e ? -1 : ::openat(at.folder(), at.name().c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat st{};
  if (!e && (file < 0 || ::fstat(file, &st) != 0))
    e = qorwin::fileErrorFromErrno(errno);
  if (!e && S_ISLNK(st.st_mode))
    e = ERROR_CANT_RESOLVE_FILENAME;
  if (!e && !at.mayUse(st))
    e = ERROR_STOPPED_ON_SYMLINK;
  if (!e && ::chmod(("/proc/self/fd/" + std::to_string(file)).c_str(), static_cast<mode_t>(mode) & 0777) != 0)
    e = qorwin::fileErrorFromErrno(errno);
  if (file >= 0)
    ::close(file);
  if (e) {
    SetLastError(qorwin::sayWhereStopped(e));
    errno = EACCES;
    return -1;
  }
  return 0;
}

WideTextInputFile::~WideTextInputFile()
{
  close();
}

bool WideTextInputFile::open(const WCHAR* path, int)
{
  close();
  if (!path)
    return false;
  qorwin::PathWalk at;
  if (const DWORD e = at.reach(qorwin::codec::posixPath(path), true)) {
    SetLastError(qorwin::sayWhereStopped(e));
    return false;
  }
  qorwin::stopPoint("read", at.name());
  // Only a plain file is read: a pipe or a device could block the open or the reads, or never end.
  fd = ::openat(at.folder(), at.name().c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    SetLastError(qorwin::fileErrorFromErrno(errno));
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !at.mayUse(st)) {
    SetLastError(qorwin::sayWhereStopped(at.mayUse(st) ? ERROR_ACCESS_DENIED : ERROR_STOPPED_ON_SYMLINK));
    close();
    return false;
  }
  begin = end = 0;
  readBytes = 0;
  atEnd = false;
  return true;
}

bool WideTextInputFile::fill()
{
  if (atEnd || fd < 0)
    return false;
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      atEnd = true; // end of file, or a read error (a folder, say): the stream ends
      return false;
    }
    begin = 0;
    end = std::size_t(n);
    readBytes += std::uint64_t(n);
    return true;
  }
}

bool WideTextInputFile::getline(std::u16string& line)
{
  line.clear();
  bool any = false;
  for (;;) {
    if (begin == end && !fill())
      break;
    any = true;
    const char* start = buffer + begin;
    const auto* nl = static_cast<const char*>(std::memchr(start, '\n', end - begin));
    const char* stop = nl ? nl : buffer + end;
    for (const char* c = start; c < stop; ++c)
      line += char16_t(static_cast<unsigned char>(*c));
    begin = std::size_t(stop - buffer);
    if (nl) {
      ++begin;
      // Text mode reads a carriage return that precedes a line feed as part of the line break.
      if (!line.empty() && line.back() == u'\r')
        line.pop_back();
      return true;
    }
  }
  return any;
}

void WideTextInputFile::close()
{
  if (fd >= 0)
    ::close(fd);
  fd = -1;
}

WideTextOutputFile::~WideTextOutputFile()
{
  close();
}

bool WideTextOutputFile::open(const WCHAR* path, int)
{
  close();
  failed = false;
  if (!path)
    return false;
  const std::string p = qorwin::codec::posixPath(path);
  // A temporary file this process made is written through the descriptor it made it with.
  qorwinFileSystem_detail::MadeFile made;
  if (qorwinFileSystem_detail::findMade(p, made)) {
    fd = ::fcntl(made.fd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
      SetLastError(qorwin::fileErrorFromErrno(errno));
      close();
      failed = true;
      return false;
    }
    return true;
  }
  qorwin::PathWalk at;
  DWORD e = at.reach(p, true);
  bool created = false;
  if (!e) {
    qorwin::stopPoint("write", at.name());
    fd = ::openat(at.folder(), at.name().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    created = fd >= 0;
    // Not blocking on the open: a pipe that nobody reads would hold the program forever.
    if (fd < 0 && errno == EEXIST)
      fd =
          ::openat(at.folder(), at.name().c_str(), O_WRONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
      e = qorwin::fileErrorFromErrno(errno == ENXIO ? EACCES : errno);
  }
  // Emptied only once it is known to be a file the walk may hand out, and a plain file of one name: a
  // pipe or a device is someone's stream, and a file of two names may be another user's, linked there.
  struct stat st{};
  if (!e && (::fstat(fd, &st) != 0 || !at.mayUse(st)))
    e = ERROR_STOPPED_ON_SYMLINK;
  if (!e && (!S_ISREG(st.st_mode) || st.st_nlink > 1))
    e = ERROR_ACCESS_DENIED;
  if (!e && !created && ::ftruncate(fd, 0) != 0)
    e = qorwin::fileErrorFromErrno(errno);
  if (e) {
    SetLastError(qorwin::sayWhereStopped(e));
    close();
    failed = true;
    return false;
  }
  if (created)
    qorwin::giveToFolderOwner(at.folder(), fd);
  return true;
}

void WideTextOutputFile::write(const WCHAR* text, std::size_t count)
{
  if (fd < 0 || failed) {
    failed = true;
    return;
  }
  std::string bytes;
  bytes.reserve(count + count / 16);
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] == u'\n')
      bytes += '\r';
    bytes += char(text[i] & 0xFF);
  }
  if (!qorwin::writeAll(fd, bytes.data(), bytes.size())) {
    SetLastError(qorwin::fileErrorFromErrno(errno));
    failed = true;
  }
}

void WideTextOutputFile::close()
{
  if (fd < 0)
    return;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    SetLastError(qorwin::fileErrorFromErrno(errno));
    failed = true;
  }
  if (::close(fd) != 0) {
    SetLastError(qorwin::fileErrorFromErrno(errno));
    failed = true;
  }
  fd = -1;
}

HANDLE GetCurrentProcess()
{
  return reinterpret_cast<HANDLE>(std::intptr_t(-1));
}

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token)
{
  if (process != GetCurrentProcess() || !token || !(desiredAccess & TOKEN_QUERY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The process has one token, which needs no closing.
  *token = &qorwinFileSystem_detail::processToken;
  qorwin_detail::addPermanentHandle(*token); // CloseHandle accepts it and leaves it open
  return TRUE;
}

BOOL GetTokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS infoClass, LPVOID info, DWORD length,
                         PDWORD returnLength)
{
  if (token != &qorwinFileSystem_detail::processToken) {
    SetLastError(6 /* ERROR_INVALID_HANDLE */);
    return FALSE;
  }
  const uid_t uid = geteuid();
  if (infoClass != TokenUser || !returnLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const DWORD needed = DWORD(sizeof(TOKEN_USER) + sizeof(qorwinFileSystem_detail::Sid));
  *returnLength = needed;
  if (!info || length < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  auto* user = static_cast<TOKEN_USER*>(info);
  auto* sid = reinterpret_cast<qorwinFileSystem_detail::Sid*>(static_cast<char*>(info) + sizeof(TOKEN_USER));
  *sid = qorwinFileSystem_detail::userSid(uid);
  user->User.Sid = sid;
  user->User.Attributes = 0;
  return TRUE;
}

BOOL ConvertSidToStringSidW(PSID sid, LPWSTR* text)
{
  const auto* s = static_cast<const qorwinFileSystem_detail::Sid*>(sid);
  if (!s || !text || s->Revision != 1 || s->SubAuthorityCount > 5) {
    SetLastError(1337 /* ERROR_INVALID_SID */);
    return FALSE;
  }
  const std::u16string w = qorwin::codec::toUtf16(qorwinFileSystem_detail::sidText(*s));
  auto* out = static_cast<LPWSTR>(LocalAlloc(LPTR, (w.size() + 1) * sizeof(WCHAR)));
  if (!out)
    return FALSE;
  std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
  *text = out;
  return TRUE;
}

BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR text, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor, PULONG size)
{
  if (!text || !descriptor || revision != SDDL_REVISION_1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::size_t n = 0;
  while (text[n])
    ++n;
  std::vector<qorwinFileSystem_detail::Ace> aces;
  if (!qorwinFileSystem_detail::parseSddl(qorwin::codec::toUtf8(text, n), aces)) {
    SetLastError(1336 /* ERROR_INVALID_ACL */);
    return FALSE;
  }
  const std::size_t bytes = sizeof(qorwinFileSystem_detail::Descriptor) + n * sizeof(char16_t);
  auto* d = static_cast<qorwinFileSystem_detail::Descriptor*>(LocalAlloc(LPTR, bytes));
  if (!d)
    return FALSE;
  d->magic = qorwinFileSystem_detail::kDescriptorMagic;
  d->length = std::uint32_t(n);
  std::memcpy(d->text, text, n * sizeof(char16_t));
  *descriptor = d;
  if (size)
    *size = ULONG(bytes);
  return TRUE;
}

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path)
{
  if (!path)
    return E_INVALIDARG;
  path[0] = 0;
  if ((folder & 0xFF) != CSIDL_LOCAL_APPDATA)
    return E_INVALIDARG;
  const std::string root = qorwin::localAppDataFolder();
  if (root.empty())
    return E_FAIL;
  if (const DWORD e = qorwin::makeFolders(root, 0700)) {
    SetLastError(qorwin::sayWhereStopped(e));
    return E_FAIL;
  }
  const std::u16string w = qorwin::codec::toUtf16(root);
  if (w.size() >= MAX_PATH)
    return E_FAIL;
  std::memcpy(path, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
  return S_OK;
}

namespace qorwin {

std::string localAppDataFolder()
{
  return preferenceFiles().folder;
}

namespace test {
std::u16string lastCreateDirectorySddl()
{
  return qorwinFileSystem_detail::lastSddl;
}
} // namespace test
} // namespace qorwin
