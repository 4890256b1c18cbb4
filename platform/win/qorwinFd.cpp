#include "win/qorwinFd.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qorwin {

void Fd::reset()
{
  if (fd_ >= 0)
    ::close(fd_);
  fd_ = -1;
}

bool writeAll(int fd, const char* data, std::size_t size)
{
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
    data += n;
    size -= std::size_t(n);
  }
  return true;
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
