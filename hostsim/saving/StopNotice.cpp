#include "saving/StopNotice.h"

#include "win/qorwinFd.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>
#include <utility>

namespace hostsim {

namespace hostsimStopNotice_detail {

// Two rooms for the text: the one published is never written, so a handler on any thread reads it whole.
// The other is rewritten only while no handler has begun: a handler marks that it began before it
// reads which room is published.
constexpr size_t kRoom = 8192;
struct Text
{
  char before[kRoom];
  size_t beforeSize;
  char after[kRoom];
  size_t afterSize;
};
Text rooms[2];
std::atomic<int> published{-1};
std::atomic<bool> begun{false};
// The notice that written() says from then on; empty before for none.
std::string writtenBefore, writtenAfter;

void put(char* room, size_t& size, const std::string& text)
{
  size = std::min(text.size(), kRoom - 1);
  std::memcpy(room, text.data(), size);
  if (size < text.size())
    room[size++] = '\n';
}

const char* nameOf(int signal)
{
  switch (signal) {
  case SIGINT:
    return "SIGINT (Ctrl-C)";
  case SIGTERM:
    return "SIGTERM";
  case SIGHUP:
    return "SIGHUP (the terminal went away)";
  case SIGQUIT:
    return "SIGQUIT (Ctrl-\\)";
  case SIGPIPE:
    return "SIGPIPE (its reader went away)";
  case SIGXCPU:
    return "SIGXCPU (its processor time ran out)";
  default:
    return "a signal";
  }
}

} // namespace hostsimStopNotice_detail

void StopNotice::set(const std::string& before, const std::string& after, const std::string& afterWritten)
{
  using namespace hostsimStopNotice_detail;
  set(before, after);
  writtenBefore = before;
  writtenAfter = afterWritten;
}

void StopNotice::written()
{
  using namespace hostsimStopNotice_detail;
  if (writtenBefore.empty())
    return;
  const std::string before = std::move(writtenBefore), after = std::move(writtenAfter);
  set(before, after);
}

void StopNotice::set(const std::string& before, const std::string& after)
{
  using namespace hostsimStopNotice_detail;
  writtenBefore.clear();
  // The program is being ended: the text it says stays as it is.
  if (begun.load())
    return;
  if (before.empty()) {
    published.store(-1);
    return;
  }
  const int spare = published.load() == 0 ? 1 : 0;
  Text& text = rooms[spare];
  put(text.before, text.beforeSize, before);
  put(text.after, text.afterSize, after);
  published.store(spare);
}

void StopNotice::say(int signal)
{
  using namespace hostsimStopNotice_detail;
  // A signal taken by another thread while the first is acted on waits here: the first ends the program
  // once its notice is whole (this thread holds the handled signals while its handler runs).
  if (begun.exchange(true))
    for (;;)
      ::pause();
  const int room = published.load();
  if (room < 0)
    return;
  const Text& text = rooms[room];
  const char* name = nameOf(signal);
  // Written whole, in one write: another thread's line (the progress line redrawn) cannot come inside it.
  static char said[2 * kRoom + 64];
  size_t size = 0;
  for (const auto& [part, length] : {std::pair<const char*, size_t>(text.before, text.beforeSize),
                                     {name, std::strlen(name)},
                                     {text.after, text.afterSize}}) {
    std::memcpy(said + size, part, length);
    size += length;
  }
  qorwin::writeAll(STDERR_FILENO, said, size);
}

} // namespace hostsim
