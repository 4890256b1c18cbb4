// The state and run of one HTTP request, shared by GET and POST: the callbacks, the results, the
// worker thread and the hand-over of each result to the UI thread, where the worker waits for it.
// The state is shared between the client's handle, the worker and a pending delivery, so a client may
// delete its handle from inside its own callback.
#pragma once

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "utils/qorutilsCallback.h"
#include "win/WinInet.h"

namespace qor {
namespace plat {

class __InternetRequestImpl;

// Process-wide state of one request family: the shared internet handle, the number of live request
// states that use it, and the stop flag set at pre-shutdown. The flag holds until the next plug-in of the
// process starts; requests started before a stop stay stopped even then.
struct __InternetFamily
{
  explicit __InternetFamily(const char* prefix) : agentPrefix(prefix) {}
  const char* agentPrefix;  // "<product> GET/" or "<product> POST/"
  std::mutex lock;
  HINTERNET session = nullptr;
  int users = 0;
  // The live request states, so that a stop wakes the workers waiting for their delivery at once.
  std::set<__InternetRequestImpl*> states;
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

class __InternetRequestImpl : public std::enable_shared_from_this<__InternetRequestImpl>
{
public:
  virtual ~__InternetRequestImpl();
  __InternetRequestImpl(const __InternetRequestImpl&) = delete;
  __InternetRequestImpl& operator=(const __InternetRequestImpl&) = delete;

  bool isAsync() const { return async; }
  // Runs the request: on a worker thread when async, else here, returning after the callback.
  void start();
  bool isRunning() const { return running.load(std::memory_order_acquire); }
  std::string responseText() const;
  int errorNumber() const;
  std::string errorMessage() const;

  // The handle is gone: its callbacks run no more and are deleted as soon as none is running.
  void releaseCallbacks();

  // Limits of the next runs: the seconds the whole transfer may take (0: no limit but the layer's idle
  // time-out) and the bytes of the answer's body that are read (0: no limit). An answer beyond its
  // limits is delivered as far as it was read, with errorNumber and errorMessage saying why it stopped.
  void setLimits(double seconds, std::size_t bytes);
  // The HTTP status of the answer being delivered (0 when none came, or outside a delivery).
  int statusCode() const;

  // Run on the UI thread by a delivery.
  void runResponseCallback();
  void runErrorCallback();

  // Wakes a worker waiting for its delivery, so that it looks at the stop flag now.
  void wake();

  // The user-agent text of a family: prefix, "WinINet Windows", the system's version suffix, " (x86)".
  static std::string userAgent(const char* prefix);
  // The suffix for an operating-system version code ("/10.0.0" for 100000; "" for unknown codes).
  static std::string versionSuffix(unsigned int code);

protected:
  __InternetRequestImpl(__InternetFamily& family, const std::string& url, utils::Callback* responseCallback,
                        utils::Callback* errorCallback, bool async);

  // The request itself; ends with a delivery (or none) and reset.
  virtual void run() = 0;

  static std::u16string widen(const std::string& utf8);
  HINTERNET session();
  bool hasCallbacks() const;
  // The context to hand to the internet call that makes the request's handle: this state when the run
  // has a deadline, which the handle then gets as soon as it exists; else 0.
  DWORD_PTR handleContext() const;
  // Reads the answer's status and its body, up to the size limit, into the response. A read that fails
  // part way, or a body beyond the limit, ends the body; the error is kept beside what was read.
  void readAnswer(HINTERNET request);
  void setError(int number, const std::string& message);
  // Error number and text of the internet call that just failed on this thread with this error.
  void setErrorFor(DWORD error);
  void setErrorFromLastError();
  void deliverResponse();
  void deliverError();
  void reset();

  __InternetFamily& family;
  const bool async;
  const std::string url;

private:
  static void CALLBACK onStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID information,
                                DWORD informationLength);
  void runGuarded();
  void deliver(bool error);
  void runCallback(bool error);

  std::atomic<bool> running{false};
  // The family's count of stops when the run under way started.
  std::atomic<unsigned> startedAt{0};
  mutable std::mutex lock;
  std::condition_variable delivered;
  utils::Callback* responseCallback;
  utils::Callback* errorCallback;
  bool released = false;
  int delivering = 0;  // callbacks running now
  double deadlineSeconds = 0;
  std::size_t sizeLimit = 0;
  ULONGLONG deadline = 0;  // of the run under way, on the layer's clock
  std::string response;
  int status = 0;
  int number = 0;
  std::string message;
  bool responseDelivered = false;
  bool errorDelivered = false;
};

}  // namespace plat
}  // namespace qor
