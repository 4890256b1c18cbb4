#include "saving/SavedFiles.h"

#include "win/qorwinFd.h"
#include "win/qorwinPrintedName.h"
#include "win/qorwinTemporaryFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace hostsim {
namespace savedFiles {

namespace {

std::atomic<int> copying{0};
std::atomic<int> deferred{0};

// The points HOSTSIM_SAVE_SIGNAL names, in order; one that cannot be read is left out.
std::vector<StopPoint> pointsInEnvironment()
{
  std::vector<StopPoint> points;
  const char* given = std::getenv("HOSTSIM_SAVE_SIGNAL");
  for (size_t at = 0, end = 0; given && given[at]; at = end + (given[end] ? 1 : 0)) {
    end = at + std::strcspn(given + at, ",");
    const std::string point(given + at, end - at);
    char* after = nullptr;
    const long signal = std::strtol(point.c_str(), &after, 10);
    if (after == point.c_str() || *after != '@' || signal <= 0 || signal > SIGRTMAX)
      continue;
    StopPoint stop;
    stop.signal = int(signal);
    const char* where = after + 1;
    if (std::strncmp(where, "step:", 5) == 0) {
      stop.kind = StopPoint::atStep;
      stop.step = where + 5;
      if (!stop.step.empty())
        points.push_back(stop);
      continue;
    }
    const bool inText = std::strncmp(where, "text:", 5) == 0;
    if (inText)
      where += 5;
    stop.kind = inText ? StopPoint::inText : StopPoint::inCopy;
    stop.at = std::strtoull(where, &after, 10);
    if (after != where && !*after && *where != '-')
      points.push_back(stop);
  }
  return points;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The file open as fd, opened again for reading (it may have been opened for writing only), whatever its
// name is now; -1 with errno set.
int reopenForReading(int fd)
{
  const int reading =
      ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
  struct stat a{}, b{};
  if (reading >= 0 && (::fstat(reading, &a) != 0 || ::fstat(fd, &b) != 0 || !sameFile(a, b))) {
    ::close(reading);
    errno = EIO;
    return -1;
  }
  return reading;
}

// length bytes from the start of from to the start of to, in the kernel where it can.
bool copyRange(int from, int to, uint64_t length)
{
  loff_t in = 0, out = 0;
  while (uint64_t(in) < length) {
    const size_t want = size_t(std::min<uint64_t>(length - uint64_t(in), uint64_t(1) << 30));
    const ssize_t n = ::copy_file_range(from, &in, to, &out, want, 0);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP)) {
      std::vector<char> buffer(size_t(1) << 16);
      while (uint64_t(in) < length) {
        const size_t m = size_t(std::min<uint64_t>(buffer.size(), length - uint64_t(in)));
        if (!qorwin::readAllAt(from, buffer.data(), m, in) || !qorwin::writeAllAt(to, buffer.data(), m, in))
          return false;
        in += loff_t(m);
      }
      return true;
    }
    if (n <= 0) {
      if (n == 0)
        errno = EIO;
      return false;
    }
  }
  return true;
}


} // namespace

size_t longestName(int folderFd)
{
  const long longest = ::fpathconf(folderFd, _PC_NAME_MAX);
  return longest > 0 ? size_t(longest) : size_t(NAME_MAX);
}

std::string cutToCharacter(const std::string& text, size_t size)
{
  size_t keep = std::min(text.size(), size);
  while (keep > 0 && keep < text.size() && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
    --keep;
  return text.substr(0, keep);
}

std::string temporaryStem(int folderFd, const std::string& base)
{
  // ".", ".~", a process id and a count of up to 10 digits each, "-" and ".tmp".
  constexpr size_t kMarks = 1 + 2 + 10 + 1 + 10 + 4;
  return "." + cutToCharacter(base, longestName(folderFd) - kMarks) + ".~";
}

std::string keptName(int folderFd, const std::string& base, int n)
{
  const std::string mark = ".unsaved" + (n > 1 ? "-" + std::to_string(n) : std::string());
  const size_t longest = longestName(folderFd);
  const size_t dot = base.rfind('.');
  std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  // An extension too long to keep beside the mark is kept as a part of the stem.
  if (extension.size() + mark.size() >= longest)
    extension.clear();
  const std::string stem = base.substr(0, base.size() - extension.size());
  return cutToCharacter(stem, longest - mark.size() - extension.size()) + mark + extension;
}

Kept keepText(int folderFd, const std::string& folder, int from, uint64_t length, const std::string& base)
{
  Kept kept;
  // The copy: a file of no name, for this user alone; where the file system makes none, one of a temporary
  // name (removed on a signal), which goes once the copy has its own.
  std::string temporary;
  int copy = ::openat(folderFd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (copy < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL))
    copy = qorwin::createTemporaryFileIn(folderFd, folder, temporaryStem(folderFd, base), temporary, 0600);
  // What there is of the text: a file cut short by another program is never filled up to its length.
  struct stat held{};
  if (::fstat(from, &held) == 0 && uint64_t(held.st_size) < length)
    length = uint64_t(held.st_size);
  const int reading = copy >= 0 ? reopenForReading(from) : -1;
  bool copied = reading >= 0 && copyRange(reading, copy, length) && ::fsync(copy) == 0;
  if (reading >= 0)
    ::close(reading);
  int named = copied ? copy : from;
  // Where no copy can be made, the text's own file, cut to it first: never named while something follows it.
  if (!copied && (::ftruncate(from, off_t(length)) != 0 || ::fsync(from) != 0))
    named = -1;
  if (named >= 0) {
    StopPoint::reached("keep-copied");
    for (int n = 1; n <= 100; ++n) {
      const std::string name = keptName(folderFd, base, n);
      if (linkTo(named, folderFd, name)) {
        kept = {name, copied};
        ::fsync(folderFd);
        break;
      }
      if (errno != EEXIST)
        break;
    }
  }
  if (!temporary.empty()) {
    removeIfStill(folderFd, temporary.substr(temporary.rfind('/') + 1), copy);
    qorwin::forgetTemporaryFile(temporary);
  }
  if (copy >= 0)
    ::close(copy);
  return kept;
}

bool linkTo(int fd, int folderFd, const std::string& name)
{
  return ::linkat(AT_FDCWD, ("/proc/self/fd/" + std::to_string(fd)).c_str(), folderFd, name.c_str(),
                  AT_SYMLINK_FOLLOW) == 0;
}

void removeIfStill(int folderFd, const std::string& name, int fd)
{
  if (qorwin::namesFile(folderFd, name, fd))
    ::unlinkat(folderFd, name.c_str(), 0);
}

std::string keptPhrase(const std::string& kept)
{
  return kept.empty() ? ", and its new text could not be kept"
                      : ", and its new text is kept in " + qorwin::printedName(kept);
}

std::string folderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string pathIn(const std::string& folder, const std::string& name)
{
  return folder == "." ? name : folder == "/" ? "/" + name : folder + "/" + name;
}

std::string shown(const std::string& folder, const std::string& name)
{
  return qorwin::printedName(pathIn(folder, name));
}

void notice(const std::string& text)
{
  std::cerr << "hostsim: " << text << "\n";
}

StopPoint StopPoint::fromEnvironment(Kind kind)
{
  for (const StopPoint& stop : pointsInEnvironment())
    if (stop.kind == kind)
      return stop;
  return StopPoint();
}

void StopPoint::send() const
{
  ::kill(::getpid(), signal);
}

void StopPoint::reached(const char* step)
{
  for (const StopPoint& stop : pointsInEnvironment())
    if (stop.kind == atStep && stop.step == step) {
      stop.send();
      return;
    }
}

void forEachHandledSignal(void (*each)(int signal, void* context), void* context)
{
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2, SIGTRAP, SIGABRT,
                     SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSYS})
    each(signal, context);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal)
    each(signal, context);
}

HoldSignals::HoldSignals()
{
  sigset_t set;
  sigemptyset(&set);
  forEachHandledSignal([](int signal, void* held) { sigaddset(static_cast<sigset_t*>(held), signal); }, &set);
  ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  copying.fetch_add(1);
}

HoldSignals::~HoldSignals()
{
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  if (copying.fetch_sub(1) == 1)
    if (const int signal = deferred.exchange(0))
      ::raise(signal);
}

bool HoldSignals::defer(int signal)
{
  if (!copying.load())
    return false;
  deferred.store(signal);
  return true;
}

} // namespace savedFiles
} // namespace hostsim
