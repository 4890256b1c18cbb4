#pragma once
// What the program says on stderr when a signal ends it part way through its work (which drawing was at
// work, and what became of its result). The text is made ahead, as the work goes on, so that the signal
// handler only writes it: a handler may make no allocation and take no lock.
#include <string>

namespace hostsim {

class StopNotice
{
public:
  // The notice said if a signal ends the program from now on: before, the signal's name, after (the
  // text is "BEFORE" + "SIGINT (Ctrl-C)" + "AFTER"). An empty before says nothing. A part longer than
  // the room kept for it is cut short and ended with a line feed.
  static void set(const std::string& before, const std::string& after);
  // The same, with the after text said instead once the result being saved is whole in its file (written).
  static void set(const std::string& before, const std::string& after, const std::string& afterWritten);
  // The result being saved is whole in its file now: its notice says so. Called with the signals held.
  static void written();
  static void clear() { set(std::string(), std::string()); }

  // From a signal handler, as the signal ends the program: writes the notice to stderr, once however
  // many signals come; a handler that comes second never returns, so the first signal is the one that
  // ends the program, after its notice. Async-signal-safe.
  static void say(int signal);
};

} // namespace hostsim
