/*
 * Implements the POST request handle as a thin forwarder to a platform request. The request is
 * built synchronous or asynchronous according to a flag that newInternetPOST holds set while it
 * constructs. The body preference is handed on as a persistent dictionary when its implementation
 * is one. Each client callback is copied into a helper owned by its bound callback.
 */
#include "core/qorcoreInternetPOST.h"

#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcorePrefData.h"
#include "plat/qorplatInternetPOST.h"
#include "plat/qorplatPersistentDictionary.h"

namespace qor {
namespace core {

__InternetPostCallbackHelper::__InternetPostCallbackHelper(const core::Callback& callback)
    : callback(cloneCallback(callback))
{
}

__InternetPostCallbackHelper::~__InternetPostCallbackHelper() { delete callback; }

void __InternetPostCallbackHelper::run() { runInHostContext(callback); }

InternetPOST::InternetPOST(const std::string& url, const PrefData& body, const Callback& responseCallback,
                           const Callback& errorCallback)
    : impl(nullptr)
{
  // Read before the platform request is built. It is true only during newInternetPOST's call to
  // this constructor.
  const bool async = __AsyncRequestConstruction::isSet(&CoreGlobals::internetPOSTConstructing);
  // dynamic_cast gives null when body's implementation is absent or is not a dictionary, and the
  // platform request receives that null.
  const auto* dictionary = dynamic_cast<const plat::PersistentDictionary*>(prefDataImpl(body));
  impl = new plat::InternetPOST(url, dictionary, new __OwningHelperCallback<__InternetPostCallbackHelper>(responseCallback),
                                new __OwningHelperCallback<__InternetPostCallbackHelper>(errorCallback), async);
}

InternetPOST::~InternetPOST()
{
  delete impl;
}

bool InternetPOST::isAsync() const
{
  return impl->isAsync();
}

void InternetPOST::start()
{
  impl->start();
}

bool InternetPOST::isRunning() const
{
  return impl->isRunning();
}

std::string InternetPOST::responseText() const
{
  return impl->responseText();
}

int InternetPOST::errorCode() const
{
  // Platform codes other than 0 and 10, 20, ... 190 come back as -1.
  return clientInternetErrorCode(impl->errorCode());
}

int InternetPOST::errorNumber() const
{
  return impl->errorNumber();
}

std::string InternetPOST::errorMessage() const
{
  return impl->errorMessage();
}

InternetPOST* newInternetPOST(const std::string& url, const PrefData& body, const Callback& responseCallback,
                              const Callback& errorCallback)
{
  // The flag is set for this scope only, so it is cleared when the new request is returned.
  __AsyncRequestConstruction async(&CoreGlobals::internetPOSTConstructing);
  return new InternetPOST(url, body, responseCallback, errorCallback);
}

}  // namespace core
}  // namespace qor
