/*
 * Runs an HTTP GET through the shared run machinery of __InternetRequestRun. InternetGET owns a
 * shared __InternetGETImpl, whose constructor registers it with the GET family and whose
 * destructor unregisters it. start hands the state to that machinery, which calls run on a worker
 * or on the caller. run opens the URL on the family's session, reads the body, delivers the
 * response or the error toward the UI thread and resets. The accessors read the state under its
 * lock, and the two free functions switch the whole family.
 */
#include "plat/qorplatInternetGET.h"

#include <new>

namespace qor {
namespace plat {

using GetRun = __InternetRequestRun<__InternetGETImpl>;

__InternetFamily& __InternetGETImpl::family()
{
  // Made once in static storage and never destroyed, so a worker still running when the process ends
  // or the module is unloaded finds it intact.
  alignas(__InternetFamily) static unsigned char storage[sizeof(__InternetFamily)];
  // A function-local static is initialized once even when first calls race, so every request
  // shares this one family.
  static __InternetFamily* f = new (storage) __InternetFamily("VODavurirur GET/");
  return *f;
}

__InternetGETImpl::__InternetGETImpl(const std::string& url, utils::Callback* responseCallback,
                                     utils::Callback* errorCallback, bool async)
    : async(async), responseCallback(responseCallback), errorCallback(errorCallback), url(url)
{
  // Registers the control with the family and counts a user, opening the family's session when
  // none is open yet.
  GetRun::enter(*this);
}

__InternetGETImpl::~__InternetGETImpl()
{
  // Deletes the callbacks, unregisters the control and, once the last user leaves, closes the
  // session.
  GetRun::leave(*this);
}

void __InternetGETImpl::run()
{
  HINTERNET internet = GetRun::session();
  if (!internet) {
    GetRun::setError(*this, -1, "Could not open WinINet internet connection");
    GetRun::deliverError(*this);
    // Clears the result and running, so a later start can run the request again.
    GetRun::reset(*this);
    return;
  }
  const std::u16string address = internetWiden(url);
  // The context is the control's address only when a deadline is set, which lets the status
  // callback give this handle the deadline.
  HINTERNET request = InternetOpenUrlW(internet, address.c_str(), nullptr, 0,
                                       INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_NO_UI |
                                           INTERNET_FLAG_PRAGMA_NOCACHE,
                                       GetRun::handleContext(*this));
  if (!request) {
    GetRun::setErrorFor(*this, GetLastError());
    GetRun::deliverError(*this);
    GetRun::reset(*this);
    return;
  }
  // Once the client has released its callbacks, nobody would receive the body, so it is not read.
  if (!GetRun::hasCallbacks(*this)) {
    InternetCloseHandle(request);
    GetRun::reset(*this);
    return;
  }
  // A read that fails part way ends the body: what came so far is the response, its error beside it.
  GetRun::readAnswer(*this, request);
  InternetCloseHandle(request);
  GetRun::deliverResponse(*this);
  GetRun::reset(*this);
}

void __InternetGETImpl::runResponseCallback()
{
  GetRun::runCallback(*this, false);
}

void __InternetGETImpl::runErrorCallback()
{
  GetRun::runCallback(*this, true);
}

InternetGET::InternetGET(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
                         bool async)
    : impl(std::make_shared<__InternetGETImpl>(url, responseCallback, errorCallback, async))
{
  // The state cannot hand out its own shared pointer while it is being built, so the weak
  // reference that a delivery locks is set here.
  impl->control.self = impl;
}

InternetGET::~InternetGET()
{
  // Deletes the callbacks now, or leaves that to a callback still running; a worker may keep the
  // state itself alive.
  GetRun::releaseCallbacks(*impl);
}

bool InternetGET::isAsync() const
{
  return impl->async;
}

void InternetGET::start()
{
  // The state outlives this object when the client deletes it inside its callback.
  std::shared_ptr<__InternetGETImpl> state = impl;
  GetRun::start(state);
}

bool InternetGET::isRunning() const
{
  return impl->running.load(std::memory_order_acquire);
}

void InternetGET::setLimits(double seconds, std::size_t bytes)
{
  GetRun::setLimits(*impl, seconds, bytes);
}

int InternetGET::statusCode() const
{
  return GetRun::statusCode(*impl);
}

std::string InternetGET::responseText() const
{
  return GetRun::responseText(*impl);
}

int InternetGET::errorCode() const
{
  return errorCodeFor(GetRun::errorNumber(*impl), true);
}

int InternetGET::errorNumber() const
{
  return GetRun::errorNumber(*impl);
}

std::string InternetGET::errorMessage() const
{
  return GetRun::errorMessage(*impl);
}

// Example: 12030, 12031 and 12163 all give 100; -1 gives -1 for GET and 10 for POST; an unlisted
// number gives 10.
int InternetGET::errorCodeFor(int errorNumber, bool minusOneIsCode)
{
  switch (errorNumber) {
  case 0: return 0;
  case -1: return minusOneIsCode ? -1 : 10;
  case 12017: return 20;
  case 12005: return 30;
  case 12006: return 40;
  case 12002: return 50;
  case 12023: return 60;
  case 12007: return 70;
  case 12164: return 80;
  case 12029: return 90;
  case 12030:
  case 12031:
  case 12163: return 100;
  case 12156: return 110;
  case 12039:
  case 12040:
  case 12048:
  case 12052: return 120;
  case 12152: return 130;
  case 12044: return 140;
  case 12038:
  case 12055:
  case 12170: return 150;
  case 12169: return 160;
  case 12037: return 170;
  case 12045: return 180;
  case 12028: return 190;
  default: return 10;
  }
}

void stopAllGetCallbacks()
{
  __InternetGETImpl::family().stopAll();
}

void resumeAllGetCallbacks()
{
  __InternetGETImpl::family().resumeAll();
}

}  // namespace plat
}  // namespace qor
