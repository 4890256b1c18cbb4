#include "win/qorwinPathWalk.h"

#include "win/WinFileSystem.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qorwinPathWalk_detail {

constexpr int kMostLinks = 40; // as many as the system follows in one path

class Fd
{
public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Fd& operator=(Fd&& other) noexcept
  {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }
  void reset()
  {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = -1;
  }

private:
  int fd_;
};

struct Place
{
  Fd folder;
  std::string name = ".";
  bool bound = false;
  uid_t owner = 0;
};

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

// Whether the place a link of owner's leads to as the last name is owner's: the folder, and the file
// when there is one.
bool ownedBy(const Place& place, uid_t owner)
{
  struct stat folder{}, file{};
  if (::fstat(place.folder.get(), &folder) != 0 || folder.st_uid != owner)
    return false;
  if (::fstatat(place.folder.get(), place.name.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT;
  return file.st_uid == owner;
}

DWORD missingOr(int e)
{
  return e == ENOENT || e == ENOTDIR ? ERROR_PATH_NOT_FOUND : qorwin::fileErrorFromErrno(e);
}

// Walks path from the folder open as from (-1: the current folder), counting the links followed.
DWORD walk(int from, const std::string& path, bool followLast, int& links, Place& out)
{
  if (path.empty())
    return ERROR_PATH_NOT_FOUND;
  Fd folder(path[0] == '/' ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC)
            : from < 0     ? ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)
                           : ::fcntl(from, F_DUPFD_CLOEXEC, 0));
  if (folder.get() < 0)
    return qorwin::fileErrorFromErrno(errno);
  const std::vector<std::string> names = namesOf(path);
  std::string last = ".";
  for (std::size_t i = 0; i < names.size(); ++i) {
    const bool isLast = i + 1 == names.size();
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
    if (S_ISLNK(found.st_mode) && (!isLast || followLast)) {
      if (++links > kMostLinks)
        return ERROR_CANT_RESOLVE_FILENAME;
      const std::string text = linkText(at.get(), found);
      Place target;
      if (const DWORD e = text.empty() ? ERROR_PATH_NOT_FOUND : walk(folder.get(), text, true, links, target))
        return e;
      const bool ownLink = trusted(found.st_uid);
      if (isLast) {
        if (!ownLink && !ownedBy(target, found.st_uid))
          return ERROR_STOPPED_ON_SYMLINK;
        if (!ownLink) {
          target.bound = true;
          target.owner = found.st_uid;
        }
        out = std::move(target);
        return 0;
      }
      Fd into(
          ::openat(target.folder.get(), target.name.c_str(), O_PATH | O_NOFOLLOW | O_DIRECTORY | O_CLOEXEC));
      struct stat entered{};
      if (into.get() < 0 || ::fstat(into.get(), &entered) != 0)
        return missingOr(errno);
      if ((!ownLink && entered.st_uid != found.st_uid) || (target.bound && entered.st_uid != target.owner))
        return ERROR_STOPPED_ON_SYMLINK;
      folder = std::move(into);
      continue;
    }
    if (isLast) {
      last = names[i];
      break;
    }
    if (!S_ISDIR(found.st_mode))
      return ERROR_PATH_NOT_FOUND;
    folder = std::move(at);
  }
  out.folder = std::move(folder);
  out.name = last;
  out.bound = false;
  return 0;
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
  if (const DWORD e = walk(-1, path, followLast, links, place))
    return e;
  folder_ = place.folder.release();
  name_ = place.name;
  bound_ = place.bound;
  owner_ = place.owner;
  return 0;
}

int PathWalk::openFolder() const
{
  return ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

} // namespace qorwin
