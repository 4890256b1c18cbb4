#include "plat/qorplatInternetRequest.h"

#include "plat/qorplatCallbackScheduler.h"
#include "plat/qorplatInternetGET.h"
#include "plat/qorplatInternetPOST.h"
#include "plat/qorplatStrings.h"
#include "win/WinBase.h"

#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstring>
#include <vector>

namespace qorplatInternetRequest_detail {

// A delivery scheduled on the UI thread; it keeps the request state alive until it has run or is
// deleted unrun.
template <class Impl> class Delivery : public qor::utils::Callback
{
public:
  Delivery(std::shared_ptr<Impl> state, bool error) : state(std::move(state)), error(error) {}
  void execute() override
  {
    if (error)
      state->runErrorCallback();
    else
      state->runResponseCallback();
  }
  Callback* clone() const override { return new Delivery(state, error); }

private:
  std::shared_ptr<Impl> state;
  bool error;
};

// Gives a request's handle the run's deadline as soon as the internet layer has made it, before the
// call that made it starts waiting for the server.
void CALLBACK onStatus(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID, DWORD)
{
  if (status != INTERNET_STATUS_HANDLE_CREATED || !context)
    return;
  auto* control = reinterpret_cast<qor::plat::__InternetRequestControl*>(context);
  ULONGLONG until = 0;
  {
    std::lock_guard<std::mutex> guard(control->lock);
    until = control->deadline;
  }
  if (until)
    InternetSetOptionW(handle, QORWIN_INTERNET_OPTION_DEADLINE, &until, sizeof until);
}

// Deletes a request's two callbacks; one object given for both is deleted once.
void deleteCallbacks(qor::utils::Callback* response, qor::utils::Callback* error)
{
  delete response;
  if (error != response)
    delete error;
}

} // namespace qorplatInternetRequest_detail

namespace qor {
namespace plat {

void __InternetFamily::stopAll()
{
  stops.fetch_add(1, std::memory_order_acq_rel);
  stop.store(true, std::memory_order_release);
  {
    std::lock_guard<std::mutex> guard(lock);
    if (session)
      InternetCloseHandle(session);
    session = nullptr;
    // A worker waiting for the UI thread to run its callback takes the stop now, not at its next look.
    for (__InternetRequestControl* control : states)
      control->wake();
  }
  // With their transfers cancelled the workers end within moments; the module that holds their code
  // may be unloaded once they have, so they are given those moments (a second at most).
  std::unique_lock<std::mutex> guard(lock);
  workerEnded.wait_for(guard, std::chrono::seconds(1),
                       [this] { return workers.load(std::memory_order_acquire) <= 0; });
}

void __InternetFamily::workerEnds()
{
  std::unique_lock<std::mutex> guard(lock);
  workers.fetch_sub(1, std::memory_order_acq_rel);
  // The stop waiting for this worker may let the host unload the module, so it is told only once the
  // thread has run the last of the module's code (its function's end and the thread record's
  // destructor): the lock stays held, and is given back with the news, as the thread exits.
  std::notify_all_at_thread_exit(workerEnded, std::move(guard));
}

void __InternetFamily::workerNeverStarted()
{
  std::lock_guard<std::mutex> guard(lock);
  workers.fetch_sub(1, std::memory_order_acq_rel);
  workerEnded.notify_all();
}

void __InternetFamily::resumeAll()
{
  stop.store(false, std::memory_order_release);
}

bool __InternetFamily::stopped(unsigned startedAt) const
{
  return stop.load(std::memory_order_acquire) || stops.load(std::memory_order_acquire) != startedAt;
}

void __InternetRequestControl::wake()
{
  // Taken and let go: a worker between its look at the flag and its wait is then inside the wait.
  std::unique_lock<std::mutex> guard(lock);
  guard.unlock();
  delivered.notify_all();
}

std::string internetUserAgent(const char* prefix)
{
  return std::string(prefix) + "WinINet Windows" + internetVersionSuffix(osVersionCode()) + " (x86)";
}

std::string internetVersionSuffix(unsigned int code)
{
  switch (code) {
  case 50100:
    return "/5.1.0";
  case 50101:
    return "/5.1.1";
  case 50102:
    return "/5.1.2";
  case 50103:
    return "/5.1.3";
  case 60000:
    return "/6.0.0";
  case 60001:
    return "/6.0.1";
  case 60002:
    return "/6.0.2";
  case 60100:
    return "/6.1.0";
  case 60101:
    return "/6.1.1";
  case 60200:
    return "/6.2.0";
  case 60300:
    return "/6.3.0";
  case 100000:
    return "/10.0.0";
  default:
    return "";
  }
}

std::u16string internetWiden(const std::string& utf8)
{
  const CStringW wide = utf8ToWideString(utf8);
  return std::u16string(wide.GetString(), std::size_t(wide.GetLength()));
}

template <class Impl> void __InternetRequestRun<Impl>::enter(Impl& state)
{
  __InternetFamily& family = Impl::family();
  std::lock_guard<std::mutex> guard(family.lock);
  ++family.users;
  family.states.insert(&state.control);
  if (family.session)
    return;
  const CStringW agent = utf8ToWideString(internetUserAgent(family.agentPrefix));
  // A failed open stays null and is tried again by the next request built.
  family.session = InternetOpenW(agent.GetString(), INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (family.session)
    InternetSetStatusCallbackW(family.session, &qorplatInternetRequest_detail::onStatus);
}

template <class Impl> void __InternetRequestRun<Impl>::leave(Impl& state)
{
  qorplatInternetRequest_detail::deleteCallbacks(state.responseCallback, state.errorCallback);
  state.responseCallback = state.errorCallback = nullptr;
  __InternetFamily& family = Impl::family();
  std::lock_guard<std::mutex> guard(family.lock);
  family.states.erase(&state.control);
  if (--family.users <= 0) {
    if (family.session)
      InternetCloseHandle(family.session);
    family.session = nullptr;
    family.users = 0;
  }
}

template <class Impl> void __InternetRequestRun<Impl>::start(const std::shared_ptr<Impl>& held)
{
  Impl& state = *held;
  bool idle = false;
  if (!state.running.compare_exchange_strong(idle, true, std::memory_order_acq_rel))
    return;
  __InternetFamily* family = &Impl::family();
  state.control.startedAt.store(family->stops.load(std::memory_order_acquire), std::memory_order_release);
  // Held to the end: the client may delete its handle inside its callback.
  std::shared_ptr<Impl> self = held;
  if (!state.async) {
    runGuarded(*self);
    return;
  }
  family->workers.fetch_add(1, std::memory_order_acq_rel);
  try {
    // The worker lets go of the state (which may end it) before it counts itself out.
    boost::thread worker([self, family]() mutable {
      runGuarded(*self);
      self.reset();
      family->workerEnds();
    });
    worker.detach();
  } catch (...) {
    // No worker: the error callback runs here, with no error number or text to tell.
    family->workerNeverStarted();
    deliverError(state);
    reset(state);
  }
}

template <class Impl> void __InternetRequestRun<Impl>::runGuarded(Impl& state)
{
  // A worker started after pre-shutdown has nobody to tell: it ends at once.
  if (state.async && Impl::family().stopped(state.control.startedAt.load(std::memory_order_acquire))) {
    reset(state);
    return;
  }
  {
    std::lock_guard<std::mutex> guard(state.control.lock);
    state.control.deadline = state.control.deadlineSeconds > 0
                                 ? GetTickCount64() + ULONGLONG(state.control.deadlineSeconds * 1000.0)
                                 : 0;
  }
  try {
    state.run();
  } catch (...) {
    try {
      deliverError(state);
    } catch (...) {
    }
    reset(state);
  }
}

template <class Impl>
void __InternetRequestRun<Impl>::setLimits(Impl& state, double seconds, std::size_t bytes)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  state.control.deadlineSeconds = seconds > 0 ? seconds : 0;
  state.control.sizeLimit = bytes;
}

template <class Impl> int __InternetRequestRun<Impl>::statusCode(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return state.control.status;
}

template <class Impl> std::string __InternetRequestRun<Impl>::responseText(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return state.responseText;
}

template <class Impl> int __InternetRequestRun<Impl>::errorNumber(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return state.errorNumber;
}

template <class Impl> std::string __InternetRequestRun<Impl>::errorMessage(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return state.errorMessage;
}

template <class Impl> void __InternetRequestRun<Impl>::releaseCallbacks(Impl& state)
{
  utils::Callback* doomed[2] = {nullptr, nullptr};
  {
    std::lock_guard<std::mutex> guard(state.control.lock);
    state.control.released = true;
    if (state.control.delivering == 0) {
      doomed[0] = state.responseCallback;
      doomed[1] = state.errorCallback;
      state.responseCallback = state.errorCallback = nullptr;
    }
  }
  qorplatInternetRequest_detail::deleteCallbacks(doomed[0], doomed[1]);
}

template <class Impl> HINTERNET __InternetRequestRun<Impl>::session()
{
  __InternetFamily& family = Impl::family();
  std::lock_guard<std::mutex> guard(family.lock);
  return family.session;
}

template <class Impl> bool __InternetRequestRun<Impl>::hasCallbacks(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return !state.control.released && (state.responseCallback || state.errorCallback);
}

template <class Impl> DWORD_PTR __InternetRequestRun<Impl>::handleContext(const Impl& state)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  return state.control.deadline ? reinterpret_cast<DWORD_PTR>(&state.control) : 0;
}

template <class Impl> void __InternetRequestRun<Impl>::readAnswer(Impl& state, HINTERNET request)
{
  DWORD code = 0;
  DWORD size = sizeof code;
  if (!HttpQueryInfoW(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr))
    code = 0;
  std::size_t limit = 0;
  {
    std::lock_guard<std::mutex> guard(state.control.lock);
    limit = state.control.sizeLimit;
  }
  std::string body;
  char buffer[4096];
  DWORD count = 0;
  DWORD failure = 0;
  for (;;) {
    if (!InternetReadFile(request, buffer, sizeof buffer, &count)) {
      failure = GetLastError();
      break;
    }
    if (count == 0)
      break;
    if (limit && body.size() + count > limit) {
      body.append(buffer, limit - body.size());
      failure = ERROR_FILE_TOO_LARGE;
      break;
    }
    body.append(buffer, count);
  }
  if (failure)
    setErrorFor(state, failure);
  std::lock_guard<std::mutex> guard(state.control.lock);
  state.responseText = std::move(body);
  state.control.status = int(code);
}

template <class Impl>
void __InternetRequestRun<Impl>::setError(Impl& state, int number, const std::string& message)
{
  std::lock_guard<std::mutex> guard(state.control.lock);
  state.errorNumber = number;
  state.errorMessage = message;
}

template <class Impl> void __InternetRequestRun<Impl>::setErrorFor(Impl& state, DWORD error)
{
  std::vector<WCHAR> buffer(4095, 0);
  std::string text;
  if (error == ERROR_INTERNET_EXTENDED_ERROR) {
    DWORD extended = 0;
    DWORD length = DWORD(buffer.size());
    if (InternetGetLastResponseInfoW(&extended, buffer.data(), &length))
      text = wideStringToUtf8(CStringW(buffer.data()));
    else
      text = "Unknown extended WinINet error";
  } else {
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, error, 0x400, buffer.data(), DWORD(buffer.size()),
                       nullptr))
      text = wideStringToUtf8(CStringW(buffer.data()));
    else
      text = "Unknown WinINet error";
  }
  setError(state, int(error), text);
}

template <class Impl> void __InternetRequestRun<Impl>::deliverResponse(Impl& state)
{
  deliver(state, false);
}

template <class Impl> void __InternetRequestRun<Impl>::deliverError(Impl& state)
{
  deliver(state, true);
}

template <class Impl> void __InternetRequestRun<Impl>::deliver(Impl& state, bool error)
{
  __InternetRequestControl& control = state.control;
  {
    std::lock_guard<std::mutex> guard(control.lock);
    if (control.released || !(error ? state.errorCallback : state.responseCallback))
      return;
  }
  uint32_t uiThread = 0;
  if (!findMainThreadId(uiThread))
    return;
  if (GetCurrentThreadId() == uiThread) {
    runCallback(state, error);
    return;
  }
  __InternetFamily& family = Impl::family();
  if (family.stopped(control.startedAt.load(std::memory_order_acquire)))
    return;
  std::shared_ptr<Impl> self = std::static_pointer_cast<Impl>(control.self.lock());
  if (!self)
    return;
  const unsigned int id = scheduleMainThreadCallback(
      new qorplatInternetRequest_detail::Delivery<Impl>(std::move(self), error), 0.0);
  if (id == 0)
    return;
  std::unique_lock<std::mutex> guard(control.lock);
  while (!(error ? state.errorDelivered : state.responseDelivered)) {
    if (family.stopped(control.startedAt.load(std::memory_order_acquire))) {
      guard.unlock();
      // When the delivery already runs on the UI thread it cannot be taken back: wait for it instead.
      if (cancelScheduledCallback(id))
        return;
      guard.lock();
      if (error ? state.errorDelivered : state.responseDelivered)
        break;
    }
    control.delivered.wait_for(guard, std::chrono::milliseconds(100));
  }
}

template <class Impl> void __InternetRequestRun<Impl>::runCallback(Impl& state, bool error)
{
  __InternetRequestControl& control = state.control;
  utils::Callback* callback = nullptr;
  {
    std::lock_guard<std::mutex> guard(control.lock);
    if (!control.released)
      callback = error ? state.errorCallback : state.responseCallback;
    ++control.delivering;
  }
  // Marks the delivery done however the callback ends, and deletes callbacks released meanwhile.
  struct Done
  {
    // Counts one delivery out: one per callback run.
    Done(const Done&) = delete;
    Done& operator=(const Done&) = delete;
    Impl& state;
    bool error;
    ~Done()
    {
      __InternetRequestControl& control = state.control;
      utils::Callback* doomed[2] = {nullptr, nullptr};
      {
        std::lock_guard<std::mutex> guard(control.lock);
        --control.delivering;
        (error ? state.errorDelivered : state.responseDelivered) = true;
        if (control.released && control.delivering == 0) {
          doomed[0] = state.responseCallback;
          doomed[1] = state.errorCallback;
          state.responseCallback = state.errorCallback = nullptr;
        }
      }
      control.delivered.notify_all();
      qorplatInternetRequest_detail::deleteCallbacks(doomed[0], doomed[1]);
    }
  } done{state, error};
  if (callback)
    callback->execute();
}

template <class Impl> void __InternetRequestRun<Impl>::reset(Impl& state)
{
  {
    std::lock_guard<std::mutex> guard(state.control.lock);
    state.responseText.clear();
    state.control.status = 0;
    state.errorNumber = 0;
    state.errorMessage.clear();
    state.responseDelivered = false;
    state.errorDelivered = false;
  }
  state.running.store(false, std::memory_order_release);
}

template class __InternetRequestRun<__InternetGETImpl>;
template class __InternetRequestRun<__InternetPOSTImpl>;

} // namespace plat
} // namespace qor
