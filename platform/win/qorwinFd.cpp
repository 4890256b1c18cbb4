#include "win/qorwinFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorwinFd_detail {

// Moves size bytes between data and fd with move (a read or a write, at offset at where it takes one),
// going on after a short transfer or an interruption. A transfer that moves nothing is an error: a file
// shorter than it was when it was measured, or a device that takes no more.
template <typename Byte, typename Move>
bool moveAll(Move move, int fd, Byte* data, std::size_t size, off_t at)
{
  while (size > 0) {
    const ssize_t n = move(fd, data, size, at);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
    data += n;
    size -= std::size_t(n);
    at += n;
  }
  return true;
}

} // namespace qorwinFd_detail

namespace qorwin {

void Fd::reset()
{
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
  const auto write = [](int to, const char* bytes, std::size_t n, off_t) { return ::write(to, bytes, n); };
  return qorwinFd_detail::moveAll(write, fd, data, size, 0);
}

bool writeAllAt(int fd, const char* data, std::size_t size, off_t at)
{
  return qorwinFd_detail::moveAll(::pwrite, fd, data, size, at);
}

bool readAllAt(int fd, char* data, std::size_t size, off_t at)
{
  return qorwinFd_detail::moveAll(::pread, fd, data, size, at);
}

bool namesFile(int folder, const std::string& name, int fd)
{
  struct stat named
  {
  }, held{};
  if (::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno != ENOENT)
      errno = EEXIST;
    return false;
  }
  if (::fstat(fd, &held) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino) {
    errno = EEXIST;
    return false;
  }
  return true;
}

} // namespace qorwin
