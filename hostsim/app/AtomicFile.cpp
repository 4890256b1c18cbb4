#include "app/AtomicFile.h"

#include "win/qorwinTemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsim {

namespace hostsimAtomicFile_detail {

bool writeAll(int fd, const char* data, size_t size)
{
  while (size) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    data += n;
    size -= size_t(n);
  }
  return true;
}

void syncFolder(const std::string& folder)
{
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// A pipe or a character device takes the bytes as a stream: there is nothing to replace.
bool writeInto(const std::string& path, const std::string& bytes, std::string& reason)
{
  // Not blocking on the open: a pipe that nobody reads would hold the program forever.
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    reason = errno == ENXIO ? "it is a pipe that nothing reads from" : std::strerror(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0)
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // A reader that goes away fails the write (EPIPE) instead of ending the program.
  struct sigaction ignore{}, previous{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &previous);
  const bool ok = writeAll(fd, bytes.data(), bytes.size());
  const int code = errno;
  ::sigaction(SIGPIPE, &previous, nullptr);
  ::close(fd);
  if (!ok)
    reason = std::strerror(code);
  return ok;
}

void onSignal(int signal)
{
  qorwin::removeTemporaryFiles();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

} // namespace hostsimAtomicFile_detail

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string& error)
{
  using namespace hostsimAtomicFile_detail;
  auto failWith = [&](const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    return false;
  };
  auto fail = [&](int code) { return failWith(std::strerror(code)); };
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  // A link is followed, so that the file it names is replaced and the link stays.
  std::string target = path;
  struct stat link{};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    char resolved[PATH_MAX];
    if (!::realpath(path.c_str(), resolved))
      return fail(errno);
    target = resolved;
  }
  struct stat existing{};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    if (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode)) {
      std::string reason;
      return writeInto(target, bytes, reason) || failWith(reason);
    }
    if (S_ISDIR(existing.st_mode))
      return failWith("it is a folder");
    return failWith("it is a device or socket, not a file");
  }
  // A file that may not be written in place is not replaced behind the user's back either: no write
  // permission at all marks it read-only even for the superuser.
  if (exists && ((existing.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
    return fail((existing.st_mode & 0222) == 0 ? EACCES : errno);

  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary;
  const int fd = qorwin::createTemporaryFile(folder, "." + base + ".", temporary);
  if (fd < 0)
    return fail(errno);
  int code = 0;
  if (!writeAll(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0 ||
      (exists && ::fchmod(fd, existing.st_mode & 07777) != 0))
    code = errno;
  if (::close(fd) != 0 && !code)
    code = errno;
  if (!code && ::rename(temporary.c_str(), target.c_str()) != 0)
    code = errno;
  if (code)
    ::unlink(temporary.c_str());
  qorwin::forgetTemporaryFile(temporary);
  if (code)
    return fail(code);
  syncFolder(folder);
  return true;
}

void AtomicFile::removeTemporaryFilesOnSignals()
{
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2}) {
    struct sigaction action{};
    action.sa_handler = &hostsimAtomicFile_detail::onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace hostsim
