#include "saving/AtomicFile.h"

#include "saving/CopyJournal.h"
#include "saving/SavedFiles.h"
#include "saving/StandardStreams.h"
#include "saving/StopNotice.h"
#include "win/WinFileSystem.h"
#include "win/qorwinFd.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"
#include "win/qorwinTemporaryFiles.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace hostsim {

namespace hostsimAtomicFile_detail {

using namespace savedFiles;

// The error number a walk's error stands for, as the file calls of the Windows layer map them.
int errnoOf(DWORD walked)
{
  switch (walked) {
  case ERROR_FILE_NOT_FOUND:
  case ERROR_PATH_NOT_FOUND:
    return ENOENT;
  case ERROR_ACCESS_DENIED:
    return EACCES;
  case ERROR_CANT_RESOLVE_FILENAME:
    return ELOOP;
  case ERROR_NOT_ENOUGH_MEMORY:
    return ENOMEM;
  default:
    return EIO;
  }
}

// The file a name the user typed stands for: where a link at the name leads, through links to links, also
// to a name not made yet (the link stays), its folder as the system names it; else the name itself. False,
// errno set, where the links loop or lead into no folder.
bool followLink(const std::string& path, std::string& target)
{
  target = path;
  struct stat found = {};
  for (int links = 0; ::lstat(target.c_str(), &found) == 0 && S_ISLNK(found.st_mode); ++links) {
    std::string text(size_t(found.st_size > 0 ? found.st_size : PATH_MAX) + 1, '\0');
    const ssize_t n = ::readlink(target.c_str(), &text[0], text.size());
    if (links == 40 || n <= 0 || size_t(n) >= text.size()) {
      errno = links == 40 ? ELOOP : n < 0 ? errno : EIO;
      return false;
    }
    text.resize(size_t(n));
    target = text[0] == '/' ? text : pathIn(folderOf(target), text);
  }
  if (target == path)
    return true;
  // A link to a folder (or to "..") is the folder, which the save then refuses.
  const std::string name = target.substr(target.rfind('/') + 1);
  const bool folder = name.empty() || name == "." || name == "..";
  char resolved[PATH_MAX];
  if (!::realpath(folder ? target.c_str() : folderOf(target).c_str(), resolved))
    return false;
  target = folder ? std::string(resolved) : pathIn(resolved, name);
  return true;
}

// Why a name the program chose is not written: the link of another user on its way that leads out of that
// user's files, what it says and whose it is, every name escaped; the link alone once a line of the run
// has said so (one line a link a run, the Windows layer's own among them).
std::string notFollowed(const qorwin::LinkNotFollowed& link)
{
  if (qorwin::firstTimeNamed(link))
    return qorwin::notFollowedText(link) + ": it is not followed";
  return "the link " + qorwin::printedName(link.link) + " is not followed, as said above";
}

// How long an in-place save waits for a lock another program holds on the drawing, in looks at it.
constexpr int kLockWaitSeconds = 20;
constexpr int kLockPollsPerSecond = 20;

// The pause between looks: a twentieth of a second. For the tests of the host program,
// HOSTSIM_LOCK_POLL_MS=N makes it N milliseconds (1 to 999), the looks as many.
timespec lockPollPause()
{
  const char* given = std::getenv("HOSTSIM_LOCK_POLL_MS");
  char* end = nullptr;
  const long ms = given ? std::strtol(given, &end, 10) : 0;
  const bool set = given && end != given && !*end && ms >= 1 && ms <= 999;
  return {0, set ? ms * 1000000L : 1000000000L / kLockPollsPerSecond};
}

void onSignal(int signal)
{
  if (HoldSignals::defer(signal))
    return;
  qorwin::removeTemporaryFiles();
  StopNotice::say(signal);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

} // namespace hostsimAtomicFile_detail

AtomicFile::ResultOf AtomicFile::ResultOf::newFile()
{
  return {"a new file of this user's", FileReaders::made(::geteuid(), ::getegid(), 0666 & ~processUmask())};
}

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string& error, Named named,
                       const ResultOf* of)
{
  AtomicFile file;
  if (!file.open(path, error, named, of))
    return false;
  file.append(bytes.data(), bytes.size());
  return file.commit(error);
}

AtomicFile::AtomicFile() = default;

AtomicFile::~AtomicFile()
{
  abandon();
}

bool AtomicFile::open(const std::string& path, std::string& error, Named named, const ResultOf* of)
{
  using namespace hostsimAtomicFile_detail;
  abandon();
  named_ = named;
  of_ = of ? *of : ResultOf{};
  existed_ = false;
  failure_ = 0;
  textStop_ = 0;
  written_ = 0;
  inPlaceReadable_ = false;
  cutAfter_ = false;
  auto failWith = [&](const std::string& reason) {
    error = "cannot write " + qorwin::printedName(path) + ": " + reason;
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
    // A standard stream the program was started without is held open on nothing: it is not open.
    if (StandardStreams::held(given))
      return failWith("it is not open");
    const int fd = ::fcntl(given, F_DUPFD_CLOEXEC, 3);
    if (fd < 0)
      return failWith(errno == EBADF ? "it is not open" : std::strerror(errno));
    const int flags = ::fcntl(fd, F_GETFL);
    if ((flags & O_ACCMODE) == O_RDONLY) {
      ::close(fd);
      return failWith("it is open for reading only");
    }
    // A file reached through a descriptor that does not append is cut after the result once it is
    // written: what it held beyond the result is no part of it. What came before the result stays.
    struct stat on
    {
    };
    cutAfter_ = !(flags & O_APPEND) && ::fstat(fd, &on) == 0 && S_ISREG(on.st_mode);
    path_ = path;
    target_ = path;
    fd_ = fd;
    return true;
  }
  std::string target, base;
  struct stat existing{};
  bool exists = false;
  int walkError = 0;
  if (const std::string refused = reachTarget(path, true, target, base, existing, exists, walkError);
      !refused.empty() || walkError) {
    abandon();
    return refused.empty() ? fail(walkError) : failWith(refused);
  }
  const std::string folder = folderOf(target);
  if (exists) {
    existed_ = true;
    looked_ = existing;
  }
  if (exists && !S_ISREG(existing.st_mode)) {
    if (S_ISFIFO(existing.st_mode) || S_ISCHR(existing.st_mode)) {
      // A pipe or a character device takes the bytes as a stream: there is nothing to replace. Not
      // blocking on the open: a pipe that nobody reads would hold the program forever.
      const int fd =
          ::openat(folderFd_, base.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
      const int code = errno;
      abandon();
      if (fd < 0)
        return failWith(code == ENXIO ? "it is a pipe that nothing reads from" : std::strerror(code));
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
      path_ = path;
      target_ = target;
      fd_ = fd;
      return true;
    }
    abandon();
    if (S_ISDIR(existing.st_mode))
      return failWith("it is a folder");
    return failWith("it is a device or socket, not a file");
  }
  // A file that may not be written in place is not replaced behind the user's back either: no write
  // permission at all marks it read-only even for the superuser.
  if (exists &&
      ((existing.st_mode & 0222) == 0 || ::faccessat(folderFd_, base.c_str(), W_OK, AT_EACCESS) != 0)) {
    const int code = (existing.st_mode & 0222) == 0 ? EACCES : errno;
    abandon();
    return fail(code);
  }
  // An in-place copy that a save of this user's stopped in this folder is finished first (its journal is
  // no litter).
  CopyJournal::finishCopies(folderFd_, folder, nullptr);
  // A result is made anew, for the drawing's readers, where nothing is there; and over a file of this
  // user's that has other names too (which another user may have given it), so that the name alone takes
  // the result.
  const bool own = exists && existing.st_uid == ::geteuid();
  const bool anew = own && existing.st_nlink > 1;
  const bool made = !exists || anew;
  // A file of this user's that another user may have put at the name (moved there, in a folder others may
  // write) lets read no one the drawing did not: its mode is narrowed where it would.
  bool narrowed = false;
  if (own && !anew) {
    const qorwin::Fd at(::openat(folderFd_, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat held{};
    if (at.get() < 0 || ::fstat(at.get(), &held) != 0 ||
        held.st_dev != existing.st_dev || held.st_ino != existing.st_ino) {
      abandon();
      return failWith("another file was put at its name meanwhile (that file is left as it is)");
    }
    narrowed = qorwin::othersMayWrite(folderFd_) && !FileReaders::of(at.get()).within(of_.readers);
  }
  std::string temporary;
  // Made for its writer alone, the target's mode given it as it is renamed over the target: the new text is
  // never readable by more users than the old, and no other user can open it for writing meanwhile (an
  // in-place save's file becomes its journal). Those that killed saves left in the folder, of whatever
  // file, go first.
  const int fd = qorwin::createTemporaryFileIn(folderFd_, folder, temporaryStem(folderFd_, base), temporary,
                                               made     ? 0600
                                               : exists ? existing.st_mode & 0700
                                                        : 0666,
                                               qorwin::LeftBehind::ofEverySave);
  if (fd < 0) {
    const int code = errno;
    abandon();
    return fail(code);
  }
  path_ = path;
  target_ = target;
  folder_ = folder;
  targetName_ = base;
  temporary_ = temporary;
  const StopPoint stop = StopPoint::fromEnvironment(StopPoint::inText);
  textStop_ = stop.signal;
  textStopAt_ = stop.at;
  temporaryName_ = temporary.substr(temporary.rfind('/') + 1);
  fd_ = fd;
  struct stat ours{};
  if (::fstat(fd, &ours) != 0) {
    const int code = errno;
    abandon();
    return fail(code);
  }
  temporaryDev_ = ours.st_dev;
  temporaryIno_ = ours.st_ino;
  mode_ = exists ? static_cast<int>(existing.st_mode & 07777) : -1;
  // A folder's default access list gives a file made there no reader: the drawing's readers are its own.
  if (::fremovexattr(fd, qorwin::kAccessListAttribute) != 0 && errno != ENODATA && errno != EOPNOTSUPP) {
    const int code = errno;
    abandon();
    return fail(code);
  }
  // A new result of a name the program chose is the drawing file's owner's and group's where root makes it
  // (this user's where the drawing is no file), this user's otherwise, in the drawing's group where this
  // user may give it that; under a typed name it is the running user's, as a copy they made would be. Its
  // mode lets read no one the drawing file did not.
  if (made) {
    const FileReaders& drawing = of_.readers;
    if (named == Named::byProgram && drawing.known() && drawing.regular() &&
        (ours.st_uid != drawing.owner() || ours.st_gid != drawing.group()) &&
        ::fchown(fd, ::geteuid() == 0 ? drawing.owner() : uid_t(-1), drawing.group()) == 0)
      ::fstat(fd, &ours);
    // A file of more than one name keeps its mode in the new one, narrowed as a moved one's is.
    mode_ = int(anew ? narrowedMode(existing.st_mode & 0777, ours.st_uid, ours.st_gid)
                     : newResultMode(ours.st_uid, ours.st_gid));
  }
  // The file replaced keeps its owner and group (root saving a user's drawing, a file of a shared
  // group). Where the new file cannot be given them, the text goes into the target itself once it is
  // all here, and until then only its writer may read it; but a file of this user's whose mode is
  // narrowed stays the new file, in this user's group.
  int refused = 0;
  if (exists && !made && (ours.st_uid != existing.st_uid || ours.st_gid != existing.st_gid)) {
    if (::fchown(fd, existing.st_uid, existing.st_gid) == 0)
      ::fstat(fd, &ours);
    else
      refused = errno;
  }
  if (narrowed)
    mode_ = int(narrowedMode(existing.st_mode & 0777, ours.st_uid, ours.st_gid));
  else if (refused) {
    ::fchmod(fd, (existing.st_mode & 0700) | 0600);
    // Open for reading too where the user may, so that its old text can be put back; the file looked at,
    // not one put under its name since.
    const int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    inPlace_ = ::openat(folderFd_, base.c_str(), O_RDWR | flags);
    inPlaceReadable_ = inPlace_ >= 0;
    if (inPlace_ < 0 && errno == EACCES)
      inPlace_ = ::openat(folderFd_, base.c_str(), O_WRONLY | flags);
    struct stat opened{};
    if (inPlace_ >= 0 && (::fstat(inPlace_, &opened) != 0 || !S_ISREG(opened.st_mode) ||
                          opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino)) {
      ::close(inPlace_);
      inPlace_ = -1;
      errno = EEXIST;
    }
    if (inPlace_ < 0) {
      const int code = errno;
      abandon();
      return failWith("a new file cannot be given its owner and group (" +
                      std::string(std::strerror(refused)) +
                      "), and it cannot be written in place: " + std::strerror(code));
    }
    journal_ = std::make_unique<CopyJournal>();
  }
  // A file replaced keeps its access list too: without it, the mask its mode's group bits stand for would
  // let its whole group read the new text; and a list the folder gave the new file is not the target's.
  // A narrowed one has none: its mode alone says who may read it.
  if (exists && !made && !narrowed && !journal_) {
    const qorwin::Fd at(::openat(folderFd_, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat held{};
    if (at.get() < 0 || ::fstat(at.get(), &held) != 0 || held.st_dev != existing.st_dev ||
        held.st_ino != existing.st_ino || !copyAccessList(at.get(), fd)) {
      const int code = at.get() < 0 || errno == 0 ? EEXIST : errno;
      abandon();
      return fail(code);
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
    ok = qorwin::writeAll(fd_, data, size);
    const int code = errno;
    ::sigaction(SIGPIPE, &previous, nullptr);
    errno = code;
  } else {
    ok = qorwin::writeAll(fd_, data, size);
  }
  if (!ok)
    failure_ = errno;
  else
    written_ += size;
  if (ok && journal_)
    journal_->addText(data, size);
  if (ok && textStop_ && written_ - size <= textStopAt_ && textStopAt_ < written_)
    ::kill(::getpid(), textStop_);
  return ok;
}

bool AtomicFile::commit(std::string& error)
{
  using namespace hostsimAtomicFile_detail;
  int code = fd_ < 0 ? EBADF : failure_;
  std::string outcome;
  if (fd_ >= 0 && temporary_.empty()) {
    if (!code && cutAfter_) {
      const off_t end = ::lseek(fd_, 0, SEEK_CUR);
      if (end < 0 || ::ftruncate(fd_, end) != 0)
        code = errno;
    }
    ::close(fd_);
  } else if (fd_ >= 0 && inPlace_ >= 0) {
    // The whole text is here: it goes into the target, which stays the file it was.
    if (!code && ::fsync(fd_) != 0)
      code = errno;
    if (!code)
      code = writeInPlace(outcome);
    // However the save ended, its journal is none that a later run would finish, whatever name another
    // program gave it meanwhile: emptied (unless it is itself the kept text) before its name goes.
    if (journal_ && journal_->hasRecord() && !keptItself_)
      ::ftruncate(fd_, 0);
    ::close(fd_);
    ::close(inPlace_);
    inPlace_ = -1;
    removeTemporary();
  } else if (fd_ >= 0) {
    if (!code && (::fsync(fd_) != 0 || (mode_ >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0)))
      code = errno;
    // Renamed while still open: its lock tells other processes it is being written until it is gone. In the
    // folder held open, over the name there, never through a link put there meanwhile; and not at all
    // once the folder has left its place (the name the user gave then names no file of it).
    if (!code && !folderStillNamed())
      code = ENOENT;
    {
      // A signal waits until the notice it makes the program say tells what the name gives.
      HoldSignals held;
      if (!code)
        code = moveToName(outcome);
      if (!code)
        StopNotice::written();
    }
    ::close(fd_);
    if (code)
      removeTemporary();
    qorwin::forgetTemporaryFile(temporary_);
    temporary_.clear();
    if (!code)
      ::fsync(folderFd_);
  }
  fd_ = -1;
  if (folderFd_ >= 0)
    ::close(folderFd_);
  folderFd_ = -1;
  journal_.reset();
  if (code < 0) {
    // The outcome is the whole reason.
    error = "cannot write " + qorwin::printedName(path_) + ": " + outcome;
    return false;
  }
  if (code) {
    error = "cannot write " + qorwin::printedName(path_) + ": " + std::strerror(code) +
            (outcome.empty() ? "" : " (" + outcome + ")");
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
  const int from =
      ::openat(folderFd_, temporaryName_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat mine{}, reopened{}, before{};
  if (from < 0 || ::fstat(fd_, &mine) != 0 || ::fstat(from, &reopened) != 0 ||
      mine.st_dev != reopened.st_dev || mine.st_ino != reopened.st_ino || ::fstat(inPlace_, &before) != 0) {
    const int code = from < 0 ? errno : EIO;
    if (from >= 0)
      ::close(from);
    outcome = "it is written in place, and its new text could not be read back: it is as it was";
    return code;
  }
  const qorwin::Fd closer(from);
  // Another program may have put a file of its own under the name since it was opened, or moved the
  // target away: the new text goes into no file that the name no longer gives.
  if (const int found = stillNamed()) {
    outcome = notNamedReason(found) + keptPhrase(keepNewText());
    return -1;
  }
  // What the file lets read is judged again as it is now, with the text about to go in: its mode widened,
  // or another name given it, since it was looked at.
  if (const std::string refused = notForThisResult(inPlace_, before, std::string()); !refused.empty()) {
    outcome = refused + keptPhrase(keepNewText());
    return -1;
  }
  // The old text, to put back should the copy fail, and for the journal: what the drawing held before.
  const size_t oldSize = size_t(before.st_size);
  std::string old;
  bool haveOld = inPlaceReadable_;
  if (haveOld) {
    try {
      old.resize(oldSize);
    } catch (const std::bad_alloc&) {
      haveOld = false;
    }
    haveOld = haveOld && qorwin::readAllAt(inPlace_, &old[0], oldSize, 0);
  }
  // The journal's record, after the new text and flushed with it, before anything of the drawing changes.
  if (!journal_->writeRecord(fd_, inPlace_, before, targetName_, haveOld ? &old : nullptr)) {
    const int code = errno;
    journal_->cutRecord(fd_);
    outcome =
        "it is written in place, and the record that lets a later run finish a stopped copy could not be "
        "written: it is as it was" +
        keptPhrase(keepNewText());
    return code;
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
      outcome = "it is written in place, and no room could be set aside for its new text: it is as it was";
      return code;
    }
    if (!haveOld) {
      outcome =
          "it is written in place, and neither can room be set aside for its new text nor its old text be "
          "read back to put back should the room run out: it is as it was" +
          keptPhrase(keepNewText());
      return code;
    }
  }
  // From here the temporary file is the copy's journal: should the program die before the copy is
  // whole, the next run of this user finishes it.
  if (!beginJournal(before)) {
    const int code = errno;
    outcome =
        "it is written in place, and its text could not be given a journal's name beside it: it is as it "
        "was" +
        keptPhrase(keepNewText());
    return code;
  }
  int code = journal_->copy(from, fd_, inPlace_, 0);
  if (!code) {
    if (const int found = stillNamed()) {
      // The name was given to another file, or taken away, during the copy: the new text went into a file
      // the name no longer gives.
      outcome = notNamedReason(found) + keptPhrase(keepNewText());
      return -1;
    }
    StopNotice::written();
    // Emptied before its name goes, while signals still wait: a name another program gave the journal
    // meanwhile holds no copy that a later run would say was stopped and finish.
    ::ftruncate(fd_, 0);
    removeTemporary();
    ::fsync(folderFd_);
    return 0;
  }
  // Put back as it was, and the new text kept under a name of its own.
  const bool putBack = haveOld && qorwin::writeAllAt(inPlace_, old.data(), oldSize, 0) &&
                       ::ftruncate(inPlace_, off_t(oldSize)) == 0 && ::fsync(inPlace_) == 0;
  outcome = std::string("it was being written in place: ") +
            (putBack ? "its old text is put back" : "it may be cut short") + keptPhrase(keepNewText());
  return code;
}

std::string AtomicFile::reachTarget(const std::string& path, bool saving, std::string& target,
                                    std::string& base, struct stat& existing, bool& exists, int& code)
{
  using namespace hostsimAtomicFile_detail;
  code = 0;
  exists = false;
  // A link is followed, so that the file it names is replaced and the link stays. One that leads nowhere
  // fails the save, but only once the walk below has found no link on the way that it refuses (another
  // user's link to a name out of their files is refused as such).
  const bool followed = followLink(path, target);
  const int notFound = errno;
  // The folder, held open first: whatever is done to the file is done in it, by the name there, and the
  // temporary file is made in it and removed from it, wherever it goes meanwhile. The name is walked to a
  // name at a time: a link on the way (the file itself too) is followed only where it is this user's or
  // root's, or leads to what its owner owns, so that no run writes through another user's link anything
  // that user could not; and in a sticky folder that anyone may write, only where it is this user's, the
  // drawing owner's or the folder owner's, since anyone may have put it there. A link refused is refused
  // before what it leads to is looked at.
  qorwin::PathWalk walk;
  walk.guardSharedFolders(of_.readers.known() ? of_.readers.owner() : ::geteuid());
  if (const DWORD walked = walk.reach(path, true)) {
    if (walked == ERROR_STOPPED_ON_SYMLINK)
      return notFollowed(qorwin::lastLinkNotFollowed());
    code = errnoOf(walked);
    return std::string();
  }
  if (!followed) {
    code = notFound;
    return std::string();
  }
  // A look ahead holds the folder only to look in it.
  folderFd_ = saving ? walk.openFolder() : ::fcntl(walk.folder(), F_DUPFD_CLOEXEC, 3);
  if (folderFd_ < 0) {
    code = errno;
    return std::string();
  }
  base = walk.name();
  exists = ::fstatat(folderFd_, base.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (saving)
    qorwin::stopPoint("looked", base);
  // A link put there since the walk is not followed either; nor is a file past another user's link that
  // is not theirs.
  if (exists && S_ISLNK(existing.st_mode))
    return "a link was put at its name meanwhile: it is not followed";
  if (exists && !walk.mayUse(existing))
    return notFollowed(qorwin::lastLinkNotFollowed());
  if (!exists)
    return std::string();
  // What is there, held as it was looked at: whatever is not this user's is judged for this result.
  const qorwin::Fd at(::openat(folderFd_, base.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat held{};
  if (at.get() < 0 || ::fstat(at.get(), &held) != 0 || held.st_dev != existing.st_dev ||
      held.st_ino != existing.st_ino)
    return "another file was put at its name meanwhile (that file is left as it is)";
  return notForThisResult(at.get(), held, target == path ? std::string() : target);
}

std::string AtomicFile::notForThisResult(int at, const struct stat& found, const std::string& ledTo) const
{
  // This user's own, and what no save writes (refused as such where it is met).
  if (found.st_uid == ::geteuid() || S_ISDIR(found.st_mode) || S_ISSOCK(found.st_mode) ||
      S_ISBLK(found.st_mode) || S_ISLNK(found.st_mode))
    return std::string();
  const FileReaders& drawing = of_.readers;
  const char* kind = S_ISREG(found.st_mode) ? "file" : S_ISFIFO(found.st_mode) ? "pipe" : "character device";
  const std::string it = (ledTo.empty() ? "it is a " : "it leads to " + qorwin::printedName(ledTo) + ", a ") +
                         kind + " owned by user " + qorwin::userName(found.st_uid);
  const std::string left = ": it is left as it is";
  // Anyone may have put it there, as the system's protection of such folders has it.
  struct stat in{};
  const bool folderKnown = ::fstat(folderFd_, &in) == 0;
  if (folderKnown && qorwin::isSharedStickyFolder(in) && found.st_uid != in.st_uid &&
      (!drawing.known() || found.st_uid != drawing.owner()))
    return it + " in a sticky folder that anyone may write" + left;
  // A pipe or a device the user named, in a folder no one else may write (the null device, a terminal), is
  // what they asked to write into.
  if (!S_ISREG(found.st_mode) && named_ == Named::byUser && folderKnown && !qorwin::othersMayWrite(folderFd_))
    return std::string();
  // Its readers are whoever opened it, now or before: no mode tells.
  if (!S_ISREG(found.st_mode))
    return it + ", and a result goes into no pipe or device of another user's" + left;
  if (found.st_nlink > 1)
    return it + " with " + std::to_string(found.st_nlink) + " names" + left;
  const std::string drawingName = qorwin::printedName(of_.name);
  // Its owner may let anyone read it, and may have it open already: they must be able to read the drawing.
  if (!drawing.mayRead(found.st_uid))
    return it + ", who may not read " + drawingName + left;
  if (!FileReaders::of(at).within(drawing))
    return it + " that users who may not read " + drawingName + " may read" + left;
  return std::string();
}

mode_t AtomicFile::newResultMode(uid_t owner, gid_t group) const
{
  const FileReaders& drawing = of_.readers;
  return narrowedMode(drawing.known() ? ((drawing.mode() & 0777 & ~processUmask()) | 0600) : 0600, owner,
                      group);
}

mode_t AtomicFile::narrowedMode(mode_t mode, uid_t owner, gid_t group) const
{
  // Its group, then everyone, taken away while they would let read whom the drawing file did not.
  for (const mode_t taken : {mode_t(070), mode_t(077)}) {
    if (FileReaders::made(owner, group, mode).within(of_.readers))
      break;
    mode &= ~taken;
  }
  return mode;
}

int AtomicFile::moveToName(std::string& outcome)
{
  // Signals wait while the name's old file may stand under the temporary file's name, which a signal's
  // clean-up removes.
  savedFiles::HoldSignals held;
  const auto mayGo = [&](const struct stat& there) {
    if (existed_ && there.st_dev == looked_.st_dev && there.st_ino == looked_.st_ino)
      return true;
    return (S_ISLNK(there.st_mode) || S_ISREG(there.st_mode)) &&
           (there.st_uid == ::geteuid() || (of_.readers.known() && there.st_uid == of_.readers.owner()));
  };
  const char* from = temporaryName_.c_str();
  const char* to = targetName_.c_str();
  for (int tries = 0; tries < 4; ++tries) {
    if (::renameat2(folderFd_, from, folderFd_, to, RENAME_NOREPLACE) == 0)
      return 0;
    // A file system that cannot be asked not to replace, or to trade names, is renamed over as before.
    if (errno == EINVAL || errno == ENOSYS)
      return ::renameat(folderFd_, from, folderFd_, to) == 0 ? 0 : errno;
    if (errno != EEXIST)
      return errno;
    if (::renameat2(folderFd_, from, folderFd_, to, RENAME_EXCHANGE) != 0) {
      if (errno == ENOENT)
        continue;
      if (errno == EINVAL || errno == ENOSYS)
        return ::renameat(folderFd_, from, folderFd_, to) == 0 ? 0 : errno;
      // Another user's file in a sticky folder, which this user may not move.
      if (errno != EPERM && errno != EACCES)
        return errno;
      break;
    }
    // The name's file now stands under the temporary name: it goes where it may, else it is put back.
    struct stat there{};
    if (::fstatat(folderFd_, from, &there, AT_SYMLINK_NOFOLLOW) == 0 && mayGo(there)) {
      ::unlinkat(folderFd_, from, 0);
      return 0;
    }
    ::renameat2(folderFd_, from, folderFd_, to, RENAME_EXCHANGE);
    break;
  }
  outcome = "another file was put at its name while it was saved (that file is left as it is)";
  return -1;
}

bool AtomicFile::lockInPlace()
{
  using namespace hostsimAtomicFile_detail;
  bool said = false;
  const timespec pause = lockPollPause();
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
      notice(qorwin::printedName(path_) +
             " is locked by another program, which may be reading or saving it: the save waits for it to "
             "let go, for at most " +
             std::to_string(kLockWaitSeconds) + " seconds");
      said = true;
    }
    ::nanosleep(&pause, nullptr);
  }
}

int AtomicFile::stillNamed() const
{
  if (!qorwin::namesFile(folderFd_, targetName_, inPlace_))
    return errno;
  return folderStillNamed() ? 0 : ENOENT;
}

bool AtomicFile::folderStillNamed() const
{
  struct stat named{}, held{};
  return ::stat(folder_.c_str(), &named) == 0 && ::fstat(folderFd_, &held) == 0 &&
         named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

std::string AtomicFile::notNamedReason(int found)
{
  return found == ENOENT
             ? "it was renamed or removed while it was saved"
             : "another file was put in its place while it was saved (that file is left as it is)";
}

bool AtomicFile::beginJournal(const struct stat& target)
{
  using namespace hostsimAtomicFile_detail;
  // The file this save wrote given the name, never replacing (a file of a journal's name is another
  // copy's, or not a journal at all), and never one another program put under the temporary file's name
  // since it was read back; then the temporary name goes, while it still gives that file.
  for (int n = 1; n <= 100; ++n) {
    const std::string name = CopyJournal::nameFor(folderFd_, targetName_, target.st_ino, n);
    if (linkTo(fd_, folderFd_, name)) {
      removeTemporary();
      ::fsync(folderFd_);
      temporaryName_ = name;
      temporary_ = folder_ + "/" + name;
      return true;
    }
    if (errno != EEXIST)
      return false;
  }
  errno = EEXIST;
  return false;
}

std::string AtomicFile::keepNewText()
{
  using namespace hostsimAtomicFile_detail;
  // Copied from the file this save wrote, not taken by its name: another program may have renamed it and
  // put a file of its own there.
  const Kept kept = keepText(folderFd_, folder_, fd_, written_, targetName_);
  if (kept.name.empty())
    return "";
  StopPoint::reached("keep-named");
  keptItself_ = !kept.copy;
  if (kept.copy)
    ::ftruncate(fd_, 0);
  StopPoint::reached("keep-cut");
  removeTemporary();
  return pathIn(folder_, kept.name);
}

void AtomicFile::removeTemporary()
{
  if (temporary_.empty())
    return;
  // From the folder it was made in, which may since have been renamed; and only while the name gives the
  // file made, not one another program put in its place.
  struct stat named{};
  if (::fstatat(folderFd_, temporaryName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == temporaryDev_ && named.st_ino == temporaryIno_)
    ::unlinkat(folderFd_, temporaryName_.c_str(), 0);
  qorwin::forgetTemporaryFile(temporary_);
  temporary_.clear();
}

void AtomicFile::abandon()
{
  keptItself_ = false;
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
  journal_.reset();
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

bool AtomicFile::linkedTarget(const std::string& path, std::string& target)
{
  return hostsimAtomicFile_detail::followLink(path, target);
}

void AtomicFile::finishUnfinishedCopy(const std::string& path)
{
  using namespace hostsimAtomicFile_detail;
  if (path.empty() || descriptorOf(path) >= 0)
    return;
  std::string target;
  struct stat drawing
  {
  };
  if (!followLink(path, target) || ::stat(target.c_str(), &drawing) != 0 || !S_ISREG(drawing.st_mode))
    return;
  const std::string folder = folderOf(target);
  const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0)
    return;
  CopyJournal::finishCopies(folderFd, folder, &drawing);
  ::close(folderFd);
}

void AtomicFile::removeTemporaryFilesOnSignals()
{
  // A second signal waits until the first has been acted on: it would end the program half way.
  sigset_t handled;
  sigemptyset(&handled);
  savedFiles::forEachHandledSignal(
      [](int signal, void* set) { sigaddset(static_cast<sigset_t*>(set), signal); }, &handled);
  savedFiles::forEachHandledSignal(
      [](int signal, void* set) {
        struct sigaction action{};
        action.sa_handler = &hostsimAtomicFile_detail::onSignal;
        action.sa_mask = *static_cast<sigset_t*>(set);
        ::sigaction(signal, &action, nullptr);
      },
      &handled);
  ::signal(SIGXFSZ, SIG_IGN);
}

} // namespace hostsim
