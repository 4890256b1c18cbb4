#include "app/AtomicFile.h"

#include "win/qorwinTemporaryFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fcntl.h>
#include <new>
#include <pthread.h>
#include <sys/file.h>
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

// Moves size bytes between data and the file at offset at with op (pread or pwrite), going on after a
// short transfer or an interruption. A transfer that moves nothing is an error: a file shorter than it was
// when it was measured (cut short by someone else) or a device that takes no more.
template <typename Byte, typename Op>
bool transferAllAt(Op op, int fd, Byte* data, size_t size, off_t at)
{
  while (size) {
    const ssize_t n = op(fd, data, size, at);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
    data += n;
    size -= size_t(n);
    at += n;
  }
  return true;
}

bool writeAllAt(int fd, const char* data, size_t size, off_t at)
{
  return transferAllAt(::pwrite, fd, data, size, at);
}

bool readAllAt(int fd, char* data, size_t size, off_t at)
{
  return transferAllAt(::pread, fd, data, size, at);
}

// Copies what the temporary file holds into the target, from their starts; the target ends where the
// copy does. An error number, 0 when it was done.
int copyInPlace(int from, int to, size_t size)
{
  char buffer[1 << 16];
  for (size_t at = 0; at < size;) {
    const size_t n = std::min(sizeof buffer, size - at);
    if (!readAllAt(from, buffer, n, off_t(at)) || !writeAllAt(to, buffer, n, off_t(at)))
      return errno;
    at += n;
  }
  if (::ftruncate(to, off_t(size)) != 0 || ::fsync(to) != 0)
    return errno;
  return 0;
}

// The signals the program acts on: each ends it, once its temporary files are gone.
constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2};

// While a target is written in place, a handled signal waits until the copy is whole: this thread
// holds them, and one that another thread takes is noted here and raised again afterwards.
std::atomic<int> copying{0};
std::atomic<int> deferred{0};

class HoldSignals
{
public:
  HoldSignals()
  {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kHandledSignals)
      sigaddset(&set, signal);
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    copying.store(1);
  }
  ~HoldSignals()
  {
    copying.store(0);
    ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    if (const int signal = deferred.exchange(0))
      ::raise(signal);
  }
  HoldSignals(const HoldSignals&) = delete;
  HoldSignals& operator=(const HoldSignals&) = delete;

private:
  sigset_t previous_;
};

// A name in the folder for the text of a save that could not be put in place: NAME.unsaved.EXT, then
// NAME.unsaved-2.EXT and so on, the name cut where a character starts when the folder takes no longer.
std::string keptName(const std::string& folder, const std::string& base, int n)
{
  const size_t dot = base.rfind('.');
  const std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  const std::string stem = base.substr(0, base.size() - extension.size());
  const std::string mark = ".unsaved" + (n > 1 ? "-" + std::to_string(n) : std::string());
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t room = (longest > 0 ? size_t(longest) : size_t(NAME_MAX)) - mark.size() - extension.size();
  size_t keep = std::min(stem.size(), room);
  while (keep > 0 && keep < stem.size() && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
    --keep;
  return stem.substr(0, keep) + mark + extension;
}

void onSignal(int signal)
{
  if (copying.load()) {
    deferred.store(signal);
    return;
  }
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
  inPlaceReadable_ = false;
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
  temporaryName_ = temporary.substr(temporary.rfind('/') + 1);
  fd_ = fd;
  // The folder the file was made in, held open so that the file can be removed from it wherever it goes.
  folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat made{}, named{};
  if (folderFd_ < 0 || ::fstat(fd, &made) != 0 ||
      ::fstatat(folderFd_, temporaryName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || made.st_dev != named.st_dev ||
      made.st_ino != named.st_ino) {
    // The folder was replaced as the file was made: it goes by the name it was made under.
    const int code = folderFd_ < 0 ? errno : ENOENT;
    ::unlink(temporary.c_str());
    qorwin::forgetTemporaryFile(temporary);
    temporary_.clear();
    abandon();
    return fail(code);
  }
  mode_ = exists ? static_cast<int>(existing.st_mode & 07777) : -1;
  // The file replaced keeps its owner and group (root saving a user's drawing, a file of a shared
  // group). Where the new file cannot be given them, the text goes into the target itself once it is
  // all here, and until then only its writer may read it.
  if (exists && (made.st_uid != existing.st_uid || made.st_gid != existing.st_gid) &&
      ::fchown(fd, existing.st_uid, existing.st_gid) != 0) {
    const int refused = errno;
    ::fchmod(fd, (existing.st_mode & 0700) | 0600);
    // Open for reading too where the user may, so that its old text can be put back.
    inPlace_ = ::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
    inPlaceReadable_ = inPlace_ >= 0;
    if (inPlace_ < 0 && errno == EACCES)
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
  std::string outcome;
  if (fd_ >= 0 && temporary_.empty()) {
    ::close(fd_);
  } else if (fd_ >= 0 && inPlace_ >= 0) {
    // The whole text is here: it goes into the target, which stays the file it was.
    if (!code && ::fsync(fd_) != 0)
      code = errno;
    if (!code)
      code = writeInPlace(outcome);
    ::close(fd_);
    ::close(inPlace_);
    inPlace_ = -1;
    removeTemporary();
  } else if (fd_ >= 0) {
    if (!code && (::fsync(fd_) != 0 || (mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)))
      code = errno;
    // Renamed while still open: its lock tells other processes it is being written until it is gone.
    if (!code && ::rename(temporary_.c_str(), target_.c_str()) != 0)
      code = errno;
    ::close(fd_);
    if (code)
      removeTemporary();
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
    if (!code)
      syncFolder(folder_);
  }
  fd_ = -1;
  if (folderFd_ >= 0)
    ::close(folderFd_);
  folderFd_ = -1;
  if (code) {
    error = "cannot write " + path_ + ": " + std::strerror(code) + (outcome.empty() ? "" : " (" + outcome + ")");
    return false;
  }
  return true;
}

int AtomicFile::writeInPlace(std::string& outcome)
{
  using namespace hostsimAtomicFile_detail;
  // A second in-place save of this target waits here until the first is done. A file system that
  // takes no locks is written without one, as before.
  while (::flock(inPlace_, LOCK_EX) != 0 && errno == EINTR) {
  }
  HoldSignals held;
  const int from = ::openat(folderFd_, temporaryName_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  struct stat mine{}, reopened{}, before{};
  if (from < 0 || ::fstat(fd_, &mine) != 0 || ::fstat(from, &reopened) != 0 || mine.st_dev != reopened.st_dev ||
      mine.st_ino != reopened.st_ino || ::fstat(inPlace_, &before) != 0) {
    const int code = from < 0 ? errno : EIO;
    if (from >= 0)
      ::close(from);
    outcome = "it is written in place, and its new text could not be read back: it is as it was";
    return code;
  }
  // The old text, to put back should the copy fail.
  const size_t oldSize = size_t(before.st_size);
  std::string old;
  bool haveOld = inPlaceReadable_;
  if (haveOld) {
    try {
      old.resize(oldSize);
    } catch (const std::bad_alloc&) {
      haveOld = false;
    }
    haveOld = haveOld && readAllAt(inPlace_, &old[0], oldSize, 0);
  }
  // Room for the whole new text before the first byte changes; the size stays the old one until the
  // copy. A file system that cannot set room aside is written without, the old text kept to put back.
  if (written_ > 0 && ::fallocate(inPlace_, FALLOC_FL_KEEP_SIZE, 0, off_t(written_)) != 0 &&
      (errno == ENOSPC || errno == EDQUOT || errno == EFBIG)) {
    const int code = errno;
    // What was set aside before the room ran out is given back.
    struct stat after{};
    if (::fstat(inPlace_, &after) == 0 && after.st_blocks > before.st_blocks)
      ::ftruncate(inPlace_, off_t(oldSize));
    ::close(from);
    outcome = "it is written in place, and no room could be set aside for its new text: it is as it was";
    return code;
  }
  const int code = copyInPlace(from, inPlace_, written_);
  ::close(from);
  if (!code)
    return 0;
  // Put back as it was, and the new text kept under a name of its own.
  const bool putBack = haveOld && writeAllAt(inPlace_, old.data(), oldSize, 0) &&
                       ::ftruncate(inPlace_, off_t(oldSize)) == 0 && ::fsync(inPlace_) == 0;
  std::string kept;
  const size_t slash = target_.rfind('/');
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  for (int n = 1; n <= 100 && kept.empty(); ++n) {
    const std::string name = keptName(folder_, base, n);
    int moved = ::renameat2(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
      // A file system without that kind of rename: a second name for the file, then the first goes.
      moved = ::linkat(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), 0);
      if (moved == 0)
        ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
    }
    if (moved == 0) {
      kept = slash == std::string::npos ? name : target_.substr(0, slash + 1) + name;
      qorwin::forgetTemporaryFile(temporary_);
      temporary_.clear();
    } else if (errno != EEXIST) {
      break;
    }
  }
  outcome = std::string("it was being written in place: ") +
            (putBack ? "its old text is put back" : "it may be cut short") +
            (kept.empty() ? ", and its new text could not be kept" : ", and its new text is kept in " + kept);
  return code;
}

void AtomicFile::removeTemporary()
{
  if (temporary_.empty())
    return;
  // From the folder it was made in, which may since have been renamed.
  if (folderFd_ >= 0)
    ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
  else
    ::unlink(temporary_.c_str());
  qorwin::forgetTemporaryFile(temporary_);
  temporary_.clear();
}

void AtomicFile::abandon()
{
  if (inPlace_ >= 0)
    ::close(inPlace_);
  inPlace_ = -1;
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
    removeTemporary();
  }
  if (folderFd_ >= 0)
    ::close(folderFd_);
  folderFd_ = -1;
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
  for (int signal : hostsimAtomicFile_detail::kHandledSignals) {
    struct sigaction action{};
    action.sa_handler = &hostsimAtomicFile_detail::onSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace hostsim
