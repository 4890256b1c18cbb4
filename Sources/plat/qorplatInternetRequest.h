// What the GET and POST request states share: the process-wide state of each request family, the part
// of a request's state that its guards keep beside its own fields, and the run of a request (the worker
// thread, and the hand-over of each result to the UI thread, where the worker waits for it). A state is
// shared between the client's handle, the worker and a pending delivery, so a client may delete its
// handle from inside its own callback.
#pragma once

#include "utils/qorutilsCallback.h"
#include "win/WinInet.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace qor {
namespace plat {

struct __InternetRequestControl;

// Process-wide state of one request family: the shared internet handle, the number of live request
// states that use it, and the stop flag set at pre-shutdown. The flag holds until the next plug-in of the
// process starts; requests started before a stop stay stopped even then.
struct __InternetFamily
{
  explicit __InternetFamily(const char* prefix) : agentPrefix(prefix) {}
  const char* agentPrefix; // "<product> GET/" or "<product> POST/"
  std::mutex lock;
  HINTERNET session = nullptr;
  int users = 0;
  // The live request states, so that a stop wakes the workers waiting for their delivery at once.
  std::set<__InternetRequestControl*> states;
  std::atomic<bool> stop{false};
  // The number of stops so far: a request started under an earlier count belongs to a plug-in that has
  // shut down.
  std::atomic<unsigned> stops{0};
  // Worker threads that have not ended yet; each one's end is told through workerEnded.
  std::atomic<int> workers{0};
  std::condition_variable workerEnded;

  // Sets the stop flag and closes the shared handle, which cancels every transfer still running on it,
  // so that no worker goes on waiting for a server nobody will hear; then waits for the workers to end.
  void stopAll();
  // Clears the stop flag for a plug-in starting in the same process.
  void resumeAll();
  // Whether a request started when the count of stops was startedAt must deliver nothing.
  bool stopped(unsigned startedAt) const;
  // Counts a worker out, from its own thread; a stop waiting for it hears of it when the thread exits.
  void workerEnds();
  // Counts out a worker whose thread could not be made.
  void workerNeverStarted();
};

// What a request state keeps beyond the fields of its own: the lock that its readers, its worker and its
// deliveries share (the request's fields are read and written under it), the worker's wait for a
// delivery, the callbacks let go by a handle that has gone, the limits of a run and the answer's status.
struct __InternetRequestControl
{
  __InternetRequestControl() = default;
  __InternetRequestControl(const __InternetRequestControl&) = delete;
  __InternetRequestControl& operator=(const __InternetRequestControl&) = delete;

  // Wakes a worker waiting for its delivery, so that it looks at the stop flag now.
  void wake();

  // The state itself, for the deliveries that keep it alive; set by the handle that made it.
  std::weak_ptr<void> self;
  // The family's count of stops when the run under way started.
  std::atomic<unsigned> startedAt{0};
  mutable std::mutex lock;
  std::condition_variable delivered;
  // The handle is gone: the callbacks run no more and are deleted as soon as none runs.
  bool released = false;
  int delivering = 0; // callbacks running now
  double deadlineSeconds = 0;
  std::size_t sizeLimit = 0;
  ULONGLONG deadline = 0; // of the run under way, on the layer's clock
  int status = 0;         // the HTTP status of the answer being delivered
};

// The run of a request state Impl (GET or POST): Impl has the request's fields (async, running, the two
// callbacks, url, responseText, errorNumber, errorMessage and the two delivered flags), a control, a
// static family() and the request body run().
template <class Impl> class __InternetRequestRun
{
public:
  // Enters a new state in its family, opening the shared internet handle when none is open.
  static void enter(Impl& state);
  // Deletes the state's callbacks and takes it out of its family, closing the shared handle after the last.
  static void leave(Impl& state);

  // Runs the request: on a worker thread when async, else here, returning after the callback.
  static void start(const std::shared_ptr<Impl>& state);
  // The handle is gone: its callbacks run no more and are deleted as soon as none is running.
  static void releaseCallbacks(Impl& state);
  // Limits of the next runs: the seconds the whole transfer may take (0: no limit but the layer's idle
  // time-out) and the bytes of the answer's body that are read (0: no limit). An answer beyond its
  // limits is delivered as far as it was read, with errorNumber and errorMessage saying why it stopped.
  static void setLimits(Impl& state, double seconds, std::size_t bytes);

  // The results, read under the state's lock.
  static std::string responseText(const Impl& state);
  static int errorNumber(const Impl& state);
  static std::string errorMessage(const Impl& state);
  static int statusCode(const Impl& state);

  // For the request bodies.
  static HINTERNET session();
  static bool hasCallbacks(const Impl& state);
  // The context to hand to the internet call that makes the request's handle: the state's control when
  // the run has a deadline, which the handle then gets as soon as it exists; else 0.
  static DWORD_PTR handleContext(const Impl& state);
  // Reads the answer's status and its body, up to the size limit, into the response. A read that fails
  // part way, or a body beyond the limit, ends the body; the error is kept beside what was read.
  static void readAnswer(Impl& state, HINTERNET request);
  static void setError(Impl& state, int number, const std::string& message);
  // Error number and text of the internet call that just failed on this thread with this error.
  static void setErrorFor(Impl& state, DWORD error);
  static void deliverResponse(Impl& state);
  static void deliverError(Impl& state);
  static void reset(Impl& state);
  // Runs a callback on the UI thread, for a delivery.
  static void runCallback(Impl& state, bool error);

private:
  static void runGuarded(Impl& state);
  static void deliver(Impl& state, bool error);
};

// The user-agent text of a family: prefix, "WinINet Windows", the system's version suffix, " (x86)".
std::string internetUserAgent(const char* prefix);
// The suffix for an operating-system version code ("/10.0.0" for 100000; "" for unknown codes).
std::string internetVersionSuffix(unsigned int code);
std::u16string internetWiden(const std::string& utf8);

} // namespace plat
} // namespace qor
