#include "app/AtomicFile.h"

#include "app/StopNotice.h"
#include "win/qorwinTemporaryFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <new>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

// The signals the program acts on: every one that ends it by default and that another process may
// send (the real-time ones too), each ending it once its temporary files are gone. Not SIGKILL and
// SIGSTOP, which cannot be caught; not the faults (SIGSEGV, SIGBUS, SIGFPE, SIGILL), after which the
// program cannot go on; not SIGXFSZ, which fails the write instead.
template <typename Each>
void forEachHandledSignal(Each each)
{
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGTRAP, SIGABRT,
                     SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS})
    each(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    each(signal);
}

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
    forEachHandledSignal([&](int signal) { sigaddset(&set, signal); });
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

// Gives the file name of the folder the first free kept name of base, never replacing a file: the kept
// name (in the folder), or empty when it could not be given one.
std::string keepAs(int folderFd, const std::string& folder, const std::string& name, const std::string& base)
{
  for (int n = 1; n <= 100; ++n) {
    const std::string kept = keptName(folder, base, n);
    int moved = ::renameat2(folderFd, name.c_str(), folderFd, kept.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && errno == EINVAL) {
      // A file system without that kind of rename: a second name for the file, then the first goes.
      moved = ::linkat(folderFd, name.c_str(), folderFd, kept.c_str(), 0);
      if (moved == 0)
        ::unlinkat(folderFd, name.c_str(), 0);
    }
    if (moved == 0)
      return kept;
    if (errno != EEXIST)
      break;
  }
  return "";
}

std::string keptPhrase(const std::string& kept)
{
  return kept.empty() ? ", and its new text could not be kept" : ", and its new text is kept in " + kept;
}

// How long an in-place save waits for a lock another program holds on the drawing, and how often it
// looks again meanwhile.
constexpr int kLockWaitSeconds = 20;
constexpr int kLockPollsPerSecond = 20;

// The journal of an in-place copy into the file of inode ino named base: .BASE.~copy-INO.tmp, base cut
// where a character starts when the folder takes no longer. Saves never remove it as a dead run's file.
constexpr const char* kJournalMark = ".~copy-";
std::string journalName(const std::string& folder, const std::string& base, ino_t ino)
{
  const std::string tail = kJournalMark + std::to_string(ino) + ".tmp";
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  const size_t room = (longest > 0 ? size_t(longest) : size_t(NAME_MAX)) - 1 - tail.size();
  size_t keep = std::min(base.size(), room);
  while (keep > 0 && keep < base.size() && (static_cast<unsigned char>(base[keep]) & 0xC0) == 0x80)
    --keep;
  return "." + base.substr(0, keep) + tail;
}

// Whether name is a journal's: the target's inode and the start of its name.
bool isJournal(const std::string& name, ino_t& ino, std::string& stem)
{
  const size_t mark = name.rfind(kJournalMark);
  if (name.size() < 5 || name[0] != '.' || mark == std::string::npos || mark < 1 ||
      name.compare(name.size() - 4, 4, ".tmp") != 0)
    return false;
  const size_t from = mark + std::strlen(kJournalMark), to = name.size() - 4;
  if (from >= to || to - from > 20)
    return false;
  unsigned long long n = 0;
  for (size_t i = from; i < to; ++i) {
    if (name[i] < '0' || name[i] > '9')
      return false;
    n = n * 10 + unsigned(name[i] - '0');
  }
  ino = ino_t(n);
  stem = name.substr(1, mark - 1);
  return true;
}

void notice(const std::string& text)
{
  std::cerr << "hostsim: " << text << "\n";
}

// Whether the file name of the folder was made after the journal last changed: a file put under the
// drawing's name after its save died, which may have been given the drawing's freed inode.
bool bornAfter(int folderFd, const std::string& name, const struct stat& journal)
{
  struct statx info{};
  if (::statx(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &info) != 0 ||
      !(info.stx_mask & STATX_BTIME))
    return false;
  const auto& born = info.stx_btime;
  return born.tv_sec > journal.st_ctim.tv_sec ||
         (born.tv_sec == journal.st_ctim.tv_sec && born.tv_nsec > journal.st_ctim.tv_nsec);
}

std::vector<std::string> namesIn(int folderFd)
{
  std::vector<std::string> names;
  const int copy = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
  DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
  if (!dir) {
    if (copy >= 0)
      ::close(copy);
    return names;
  }
  ::rewinddir(dir);
  while (const dirent* entry = ::readdir(dir))
    names.emplace_back(entry->d_name);
  ::closedir(dir);
  return names;
}

// Finishes the in-place copies that saves which died (killed, or the machine stopped) left unfinished
// in the folder: the drawing's journal is copied into it again, or, where the drawing is no longer
// there, kept under the drawing's kept name. A journal whose save still runs (its lock held), or whose
// drawing this user may not write, is left as it is. With only, just the journal of that file.
void finishCopies(int folderFd, const std::string& folder, const struct stat* only, const std::string& shownAs)
{
  const std::vector<std::string> names = namesIn(folderFd);
  auto shown = [&](const std::string& name) { return folder == "." ? name : folder + "/" + name; };
  for (const std::string& name : names) {
    ino_t ino = 0;
    std::string stem;
    if (!isJournal(name, ino, stem) || (only && only->st_ino != ino))
      continue;
    const int journal = ::openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (journal < 0)
      continue;
    struct stat held{}, named{};
    if (::fstat(journal, &held) != 0 || !S_ISREG(held.st_mode) || (only && only->st_dev != held.st_dev) ||
        ::flock(journal, LOCK_EX | LOCK_NB) != 0 ||
        ::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_ino != held.st_ino) {
      ::close(journal);
      continue;
    }
    // The drawing: the file of the folder that is that inode, its name starting as the journal's does,
    // and (where the file system keeps birth times) made before the journal was.
    std::string target;
    for (const std::string& other : names) {
      struct stat info{};
      if (other.compare(0, stem.size(), stem) == 0 &&
          ::fstatat(folderFd, other.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
          info.st_ino == ino && info.st_dev == held.st_dev && !bornAfter(folderFd, other, held))
        target = other;
    }
    const std::string drawing = !shownAs.empty() ? shownAs : shown(target.empty() ? stem : target);
    const std::string what = "a save that was stopped while it wrote " + drawing + " in place left its whole new text";
    // A drawing its copy began on starts as the journal does: one that does not was written since (a
    // file that its saver cannot read is taken on its inode, name and birth).
    bool changed = false;
    if (!target.empty()) {
      const int check = ::openat(folderFd, target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (check >= 0) {
        struct stat now{};
        const size_t n = std::min(size_t(held.st_size), size_t(1) << 16);
        std::string begun(n, '\0'), journalled(n, '\0');
        changed = ::fstat(check, &now) != 0 || size_t(now.st_size) < n || !readAllAt(check, &begun[0], n, 0) ||
                  !readAllAt(journal, &journalled[0], n, 0) || begun != journalled;
        ::close(check);
      }
    }
    bool finished = false;
    if (!target.empty() && !changed) {
      const int to = ::openat(folderFd, target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (to < 0 || ::flock(to, LOCK_EX | LOCK_NB) != 0) {
        // Another save of it runs, or it is for a user who may write it.
        if (to < 0 && only)
          notice(what + " in " + shown(name) + ", which a user who may write the drawing puts in place");
        if (to >= 0)
          ::close(to);
        ::close(journal);
        continue;
      }
      finished = copyInPlace(journal, to, size_t(held.st_size)) == 0;
      ::close(to);
    }
    // The journal goes (or is kept) while its lock is held: no other run finishes the copy meanwhile.
    if (finished) {
      ::unlinkat(folderFd, name.c_str(), 0);
      ::fsync(folderFd);
      ::close(journal);
      notice(what + ": the copy is finished, and the drawing holds it");
      continue;
    }
    const std::string kept = keepAs(folderFd, folder, name, target.empty() ? stem : target);
    ::fsync(folderFd);
    ::close(journal);
    notice(what + (target.empty()  ? ", and the drawing is gone"
                   : changed        ? ", and the drawing holds none of it (it was written since, or the copy never began)"
                                    : ", and it could not be finished") +
           (kept.empty() ? ": the text stays in " + shown(name) : ": the text is kept in " + shown(kept)));
  }
}

void onSignal(int signal)
{
  if (copying.load()) {
    deferred.store(signal);
    return;
  }
  qorwin::removeTemporaryFiles();
  StopNotice::say(signal);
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
  // The folder, held open first: the temporary file is made in it and removed from it, wherever it goes
  // meanwhile.
  folderFd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0)
    return fail(errno);
  // An in-place copy of a save that died in this folder is finished first (its journal is no litter).
  finishCopies(folderFd_, folder, nullptr, "");
  std::string temporary;
  // Made with the target's permissions from the start: the new text is never readable by more users
  // than the old. Those that killed saves left in the folder, of whatever file, go first.
  const int fd = qorwin::createTemporaryFileIn(folderFd_, folder, temporaryStem(folder, base), temporary,
                                               exists ? existing.st_mode & 0777 : 0666,
                                               qorwin::LeftBehind::ofEverySave);
  if (fd < 0) {
    const int code = errno;
    abandon();
    return fail(code);
  }
  path_ = path;
  target_ = target;
  folder_ = folder;
  temporary_ = temporary;
  temporaryName_ = temporary.substr(temporary.rfind('/') + 1);
  fd_ = fd;
  struct stat made{};
  if (::fstat(fd, &made) != 0) {
    const int code = errno;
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
  if (code < 0) {
    // The outcome is the whole reason.
    error = "cannot write " + path_ + ": " + outcome;
    return false;
  }
  if (code) {
    error = "cannot write " + path_ + ": " + std::strerror(code) + (outcome.empty() ? "" : " (" + outcome + ")");
    return false;
  }
  return true;
}

int AtomicFile::writeInPlace(std::string& outcome)
{
  using namespace hostsimAtomicFile_detail;
  // A second in-place save of this target waits here until the first is done; so does one that finds
  // the drawing locked by another program, for a while and saying so. A file system that takes no
  // locks is written without one, as before.
  if (!lockInPlace()) {
    const int code = errno;
    outcome = "it is written in place, and another program held a lock on it for " +
              std::to_string(kLockWaitSeconds) + " seconds: it is as it was" + keptPhrase(keepNewText());
    return code;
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
  // Another program may have put a file of its own under the name since it was opened: the new text
  // goes into no file that the name no longer gives.
  if (!stillNamed()) {
    ::close(from);
    outcome = "another file was put in its place while it was saved (that file is left as it is)" +
              keptPhrase(keepNewText());
    return -1;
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
  // copy. A file system that cannot set room aside is written without, the old text kept to put back;
  // where that cannot be read either, a copy that ran out of room would leave neither text, so none is
  // made.
  if (written_ > 0 && ::fallocate(inPlace_, FALLOC_FL_KEEP_SIZE, 0, off_t(written_)) != 0) {
    const int code = errno;
    if (code == ENOSPC || code == EDQUOT || code == EFBIG) {
      // What was set aside before the room ran out is given back.
      struct stat after{};
      if (::fstat(inPlace_, &after) == 0 && after.st_blocks > before.st_blocks)
        ::ftruncate(inPlace_, off_t(oldSize));
      ::close(from);
      outcome = "it is written in place, and no room could be set aside for its new text: it is as it was";
      return code;
    }
    if (!haveOld) {
      ::close(from);
      outcome = "it is written in place, and neither can room be set aside for its new text nor its old text be "
                "read back to put back should the room run out: it is as it was" +
                keptPhrase(keepNewText());
      return code;
    }
  }
  // From here the temporary file is the copy's journal: should the program die before the copy is
  // whole, the next save into this folder or the next open of the drawing finishes it.
  beginJournal(before);
  int code = copyInPlace(from, inPlace_, written_);
  ::close(from);
  if (!code && stillNamed()) {
    removeTemporary();
    syncFolder(folder_);
    return 0;
  }
  if (!code) {
    // The name was given to another file during the copy: the new text went into a file no name gives.
    outcome = "another file was put in its place while it was saved (that file is left as it is)" +
              keptPhrase(keepNewText());
    return -1;
  }
  // Put back as it was, and the new text kept under a name of its own.
  const bool putBack = haveOld && writeAllAt(inPlace_, old.data(), oldSize, 0) &&
                       ::ftruncate(inPlace_, off_t(oldSize)) == 0 && ::fsync(inPlace_) == 0;
  outcome = std::string("it was being written in place: ") +
            (putBack ? "its old text is put back" : "it may be cut short") + keptPhrase(keepNewText());
  return code;
}

bool AtomicFile::lockInPlace()
{
  using namespace hostsimAtomicFile_detail;
  bool said = false;
  for (int waited = 0;; ++waited) {
    if (::flock(inPlace_, LOCK_EX | LOCK_NB) == 0)
      return true;
    if (errno == EINTR)
      continue;
    if (errno != EWOULDBLOCK)
      return true;
    if (waited >= kLockWaitSeconds * kLockPollsPerSecond) {
      errno = EWOULDBLOCK;
      return false;
    }
    if (!said) {
      notice(path_ + " is locked by another program, which may be reading or saving it: the save waits for it to "
                     "let go, for at most " + std::to_string(kLockWaitSeconds) + " seconds");
      said = true;
    }
    const timespec pause{0, 1000000000L / kLockPollsPerSecond};
    ::nanosleep(&pause, nullptr);
  }
}

bool AtomicFile::stillNamed() const
{
  struct stat named{}, held{};
  return ::stat(path_.c_str(), &named) == 0 && ::fstat(inPlace_, &held) == 0 && named.st_dev == held.st_dev &&
         named.st_ino == held.st_ino;
}

void AtomicFile::beginJournal(const struct stat& target)
{
  using namespace hostsimAtomicFile_detail;
  const size_t slash = target_.rfind('/');
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  const std::string name = journalName(folder_, base, target.st_ino);
  // Renamed, never replacing: a journal of that name is another copy's, to be finished. Where the file
  // system has no such rename, a second name for the file, then the first goes. Without a journal the
  // copy is still made, as a plain temporary file's.
  if (::renameat2(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL || ::linkat(folderFd_, temporaryName_.c_str(), folderFd_, name.c_str(), 0) != 0)
      return;
    ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
  }
  syncFolder(folder_);
  qorwin::forgetTemporaryFile(temporary_);
  temporaryName_ = name;
  temporary_ = folder_ + "/" + name;
}

std::string AtomicFile::keepNewText()
{
  using namespace hostsimAtomicFile_detail;
  const size_t slash = target_.rfind('/');
  const std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  const std::string kept = keepAs(folderFd_, folder_, temporaryName_, base);
  if (!kept.empty()) {
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
    return slash == std::string::npos ? kept : target_.substr(0, slash + 1) + kept;
  }
  return kept;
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

void AtomicFile::finishUnfinishedCopy(const std::string& path)
{
  using namespace hostsimAtomicFile_detail;
  if (path.empty() || descriptorOf(path) >= 0)
    return;
  char resolved[PATH_MAX];
  std::string target = path;
  struct stat link{}, drawing{};
  if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && ::realpath(path.c_str(), resolved))
    target = resolved;
  if (::stat(target.c_str(), &drawing) != 0 || !S_ISREG(drawing.st_mode))
    return;
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0)
    return;
  finishCopies(folderFd, folder, &drawing, path);
  ::close(folderFd);
}

void AtomicFile::removeTemporaryFilesOnSignals()
{
  // A second signal waits until the first has been acted on: it would end the program half way.
  sigset_t handled;
  sigemptyset(&handled);
  hostsimAtomicFile_detail::forEachHandledSignal([&](int signal) { sigaddset(&handled, signal); });
  hostsimAtomicFile_detail::forEachHandledSignal([&](int signal) {
    struct sigaction action{};
    action.sa_handler = &hostsimAtomicFile_detail::onSignal;
    action.sa_mask = handled;
    ::sigaction(signal, &action, nullptr);
  });
  ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace hostsim
