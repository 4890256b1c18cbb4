#include "app/AtomicFile.h"

#include "win/qorwinTemporaryFiles.h"

#include <algorithm>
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

// The start of a temporary name for base: all of it where the folder takes names long enough for the
// name and its marks, else as much as fits, cut where a character starts.
std::string temporaryStem(const std::string& folder, const std::string& base)
{
  // ".", ".~", a process id and a count of up to 10 digits each, "-" and ".tmp".
  constexpr size_t kMarks = 1 + 2 + 10 + 1 + 10 + 4;
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t room = (longest > 0 ? size_t(longest) : size_t(NAME_MAX)) - kMarks;
  size_t keep = std::min(base.size(), room);
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
    --keep;
  return "." + base.substr(0, keep) + ".~";
}

// Copies what the temporary file holds into the target, from their starts; the target ends where the
// copy does. An error number, 0 when it was done.
int copyInPlace(int from, int to, size_t size)
{
  if (::lseek(to, 0, SEEK_SET) != 0)
    return errno;
  char buffer[1 << 16];
  for (size_t at = 0; at < size;) {
    const ssize_t n = ::pread(from, buffer, std::min(sizeof buffer, size - at), off_t(at));
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return n == 0 ? EIO : errno;
    if (!writeAll(to, buffer, size_t(n)))
      return errno;
    at += size_t(n);
  }
  if (::ftruncate(to, off_t(size)) != 0 || ::fsync(to) != 0)
    return errno;
  return 0;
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
  using namespace hostsimAtomicFile_detail;
  abandon();
  failure_ = 0;
  written_ = 0;
  auto failWith = [&](const std::string& reason) {
    error = "cannot write " + path + ": " + reason;
    return false;
  };
  auto fail = [&](int code) { return failWith(std::strerror(code)); };
  if (path.empty()) {
    error = "no file name given";
    return false;
  }
  // A descriptor named as a file is written as the program was given it: a redirection of its output
  // stays what the shell set up (a pipe, a file it appends to), where replacing the file it opened
  // would lose what is written.
  if (const int given = descriptorOf(path); given >= 0) {
    const int fd = ::fcntl(given, F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
      return failWith(errno == EBADF ? "it is not open" : std::strerror(errno));
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
      ::close(fd);
      return failWith("it is open for reading only");
    }
    path_ = path;
    target_ = path;
    fd_ = fd;
    return true;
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
  // Made with the target's permissions from the start: the new text is never readable by more users
  // than the old. Those that killed saves left in the folder, of whatever file, go first.
  const int fd =
      qorwin::createTemporaryFile(folder, temporaryStem(folder, base), temporary,
                                  exists ? existing.st_mode & 0777 : 0666, qorwin::LeftBehind::ofEverySave);
  if (fd < 0)
    return fail(errno);
  path_ = path;
  target_ = target;
  folder_ = folder;
  temporary_ = temporary;
  fd_ = fd;
  mode_ = exists ? static_cast<int>(existing.st_mode & 07777) : -1;
  // The file replaced keeps its owner and group (root saving a user's drawing, a file of a shared
  // group). Where the new file cannot be given them, the text goes into the target itself once it is
  // all here, and until then only its writer may read it.
  struct stat made{};
  if (exists && ::fstat(fd, &made) == 0 && (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
      ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    const int refused = errno;
    ::fchmod(fd, (existing.st_mode & 0700) | 0600);
    inPlace_ = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (inPlace_ < 0) {
      const int code = errno;
      abandon();
      return failWith("a new file cannot be given its owner and group (" + std::string(std::strerror(refused)) +
                      "), and it cannot be written in place: " + std::strerror(code));
    }
  }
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
  else
    written_ += size;
  return ok;
}

bool AtomicFile::commit(std::string& error)
{
  using namespace hostsimAtomicFile_detail;
  int code = fd_ < 0 ? EBADF : failure_;
  bool cutShort = false;
  if (fd_ >= 0 && temporary_.empty()) {
    ::close(fd_);
  } else if (fd_ >= 0 && inPlace_ >= 0) {
    // The whole text is here: it goes into the target, which stays the file it was.
    if (!code && ::fsync(fd_) != 0)
      code = errno;
    ::close(fd_);
    if (!code) {
      const int from = ::open(temporary_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
      code = from < 0 ? errno : copyInPlace(from, inPlace_, written_);
      cutShort = code != 0 && from >= 0;
      if (from >= 0)
        ::close(from);
    }
    ::close(inPlace_);
    inPlace_ = -1;
    ::unlink(temporary_.c_str());
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
  } else if (fd_ >= 0) {
    if (!code && (::fsync(fd_) != 0 || (mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)))
      code = errno;
    // Renamed while still open: its lock tells other processes it is being written until it is gone.
    if (!code && ::rename(temporary_.c_str(), target_.c_str()) != 0)
      code = errno;
    ::close(fd_);
    if (code)
      ::unlink(temporary_.c_str());
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
    if (!code)
      syncFolder(folder_);
  }
  fd_ = -1;
  if (code) {
    error = "cannot write " + path_ + ": " + std::strerror(code) +
            (cutShort ? " (it was being written in place and may be cut short)" : "");
    return false;
  }
  return true;
}

void AtomicFile::abandon()
{
  if (inPlace_ >= 0)
    ::close(inPlace_);
  inPlace_ = -1;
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

int AtomicFile::descriptorOf(const std::string& path)
{
  if (path == "-" || path == "/dev/stdout")
    return STDOUT_FILENO;
  if (path == "/dev/stdin")
    return STDIN_FILENO;
  if (path == "/dev/stderr")
    return STDERR_FILENO;
  for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
    const size_t length = std::strlen(folder);
    if (path.compare(0, length, folder) != 0 || path.size() == length || path.size() > length + 9)
      continue;
    int n = 0;
    for (size_t i = length; i < path.size(); ++i) {
      if (path[i] < '0' || path[i] > '9')
        return -1;
      n = n * 10 + (path[i] - '0');
    }
    return n;
  }
  return -1;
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
