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

void onSignal(int signal)
{
  qorwin::removeTemporaryFiles();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

} // namespace hostsimAtomicFile_detail

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string& error)
{
  AtomicFile file;
  if (!file.open(path, error))
    return false;
  file.append(bytes.data(), bytes.size());
  return file.commit(error);
}

AtomicFile::~AtomicFile()
{
  abandon();
}

bool AtomicFile::open(const std::string& path, std::string& error)
{
  abandon();
  failure_ = 0;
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
      // A pipe or a character device takes the bytes as a stream: there is nothing to replace. Not
      // blocking on the open: a pipe that nobody reads would hold the program forever.
      const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd < 0)
        return failWith(errno == ENXIO ? "it is a pipe that nothing reads from" : std::strerror(errno));
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      path_ = path;
      target_ = target;
      fd_ = fd;
      return true;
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
  path_ = path;
  target_ = target;
  folder_ = folder;
  temporary_ = temporary;
  fd_ = fd;
  mode_ = exists ? static_cast<int>(existing.st_mode & 07777) : -1;
  return true;
}

bool AtomicFile::append(const char* data, size_t size)
{
  using namespace hostsimAtomicFile_detail;
  if (fd_ < 0 || failure_)
    return false;
  bool ok;
  if (temporary_.empty()) {
    // A reader that goes away fails the write (EPIPE) instead of ending the program.
    struct sigaction ignore{}, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    ok = writeAll(fd_, data, size);
    const int code = errno;
    ::sigaction(SIGPIPE, &previous, nullptr);
    errno = code;
  } else {
    ok = writeAll(fd_, data, size);
  }
  if (!ok)
    failure_ = errno;
  return ok;
}

bool AtomicFile::commit(std::string& error)
{
  using namespace hostsimAtomicFile_detail;
  int code = fd_ < 0 ? EBADF : failure_;
  if (fd_ >= 0 && temporary_.empty()) {
    ::close(fd_);
  } else if (fd_ >= 0) {
    if (!code && (::fsync(fd_) != 0 || (mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)))
      code = errno;
    if (::close(fd_) != 0 && !code)
      code = errno;
    if (!code && ::rename(temporary_.c_str(), target_.c_str()) != 0)
      code = errno;
    if (code)
      ::unlink(temporary_.c_str());
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
    if (!code)
      syncFolder(folder_);
  }
  fd_ = -1;
  if (code) {
    error = "cannot write " + path_ + ": " + std::strerror(code);
    return false;
  }
  return true;
}

void AtomicFile::abandon()
{
  if (fd_ < 0)
    return;
  ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
  }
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
