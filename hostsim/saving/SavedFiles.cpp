#include "saving/SavedFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <pthread.h>
#include <unistd.h>

namespace hostsim {
namespace savedFiles {

namespace {

// Moves size bytes between data and the file at offset at with op (pread or pwrite). A transfer that
// moves nothing is an error: a file shorter than it was when it was measured, or a device that takes no
// more.
template <typename Byte, typename Op> bool transferAllAt(Op op, int fd, Byte* data, size_t size, off_t at)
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

std::atomic<int> copying{0};
std::atomic<int> deferred{0};

} // namespace

bool readAllAt(int fd, char* data, size_t size, off_t at)
{
  return transferAllAt(::pread, fd, data, size, at);
}

bool writeAllAt(int fd, const char* data, size_t size, off_t at)
{
  return transferAllAt(::pwrite, fd, data, size, at);
}

size_t longestName(const std::string& folder)
{
  const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? size_t(longest) : size_t(NAME_MAX);
}

std::string cutToCharacter(const std::string& text, size_t size)
{
  size_t keep = std::min(text.size(), size);
  while (keep > 0 && keep < text.size() && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
    --keep;
  return text.substr(0, keep);
}

std::string keptName(const std::string& folder, const std::string& base, int n)
{
  const std::string mark = ".unsaved" + (n > 1 ? "-" + std::to_string(n) : std::string());
  const size_t longest = longestName(folder);
  const size_t dot = base.rfind('.');
  std::string extension = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  // An extension too long to keep beside the mark is kept as a part of the stem.
  if (extension.size() + mark.size() >= longest)
    extension.clear();
  const std::string stem = base.substr(0, base.size() - extension.size());
  return cutToCharacter(stem, longest - mark.size() - extension.size()) + mark + extension;
}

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

std::string shown(const std::string& folder, const std::string& name)
{
  return folder == "." ? name : folder == "/" ? "/" + name : folder + "/" + name;
}

void notice(const std::string& text)
{
  std::cerr << "hostsim: " << text << "\n";
}

StopPoint StopPoint::fromEnvironment()
{
  StopPoint stop;
  const char* given = std::getenv("HOSTSIM_SAVE_SIGNAL");
  if (!given)
    return stop;
  char* end = nullptr;
  const long signal = std::strtol(given, &end, 10);
  if (end == given || *end != '@' || signal <= 0 || signal > SIGRTMAX)
    return stop;
  const char* bytes = end + 1;
  const bool inText = std::strncmp(bytes, "text:", 5) == 0;
  if (inText)
    bytes += 5;
  const unsigned long long at = std::strtoull(bytes, &end, 10);
  if (end == bytes || *end || *bytes == '-')
    return stop;
  stop.signal = int(signal);
  stop.inText = inText;
  stop.at = at;
  return stop;
}

void StopPoint::send() const
{
  ::kill(::getpid(), signal);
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
