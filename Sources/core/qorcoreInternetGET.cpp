/*
 * Implements the GET request handle as a thin forwarder to a platform request. The constructor
 * chooses synchronous or asynchronous by reading a flag that newInternetGET holds set while it
 * constructs. Each client callback is copied into a helper owned by its bound callback. Error
 * codes go through the shared filter; the other queries pass through unchanged.
 */
#include "core/qorcoreInternetGET.h"

#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "plat/qorplatInternetGET.h"

namespace qor {
namespace core {

__InternetGetCallbackHelper::__InternetGetCallbackHelper(const core::Callback& callback)
    : callback(cloneCallback(callback))
{
}

__InternetGetCallbackHelper::~__InternetGetCallbackHelper() { delete callback; }

// Runs the copied client callback, if any, inside the host's application context.
void __InternetGetCallbackHelper::run() { runInHostContext(callback); }

InternetGET::InternetGET(const std::string& url, const Callback& responseCallback, const Callback& errorCallback)
    : impl(nullptr)
{
  // Read before the platform request is built. It is true only while newInternetGET's scoped
  // setter is alive.
  const bool async = __AsyncRequestConstruction::isSet(&CoreGlobals::internetGETConstructing);
  impl = new plat::InternetGET(url, new __OwningHelperCallback<__InternetGetCallbackHelper>(responseCallback),
                               new __OwningHelperCallback<__InternetGetCallbackHelper>(errorCallback), async);
}

InternetGET::~InternetGET()
{
  delete impl;
}

bool InternetGET::isAsync() const
{
  return impl->isAsync();
}

void InternetGET::start()
{
  impl->start();
}

bool InternetGET::isRunning() const
{
  return impl->isRunning();
}

std::string InternetGET::responseText() const
{
  return impl->responseText();
}

int InternetGET::errorCode() const
{
  return clientInternetErrorCode(impl->errorCode());
}

int InternetGET::errorNumber() const
{
  return impl->errorNumber();
}

std::string InternetGET::errorMessage() const
{
  return impl->errorMessage();
}

void InternetGET::setLimits(double seconds, std::size_t bytes)
{
  impl->setLimits(seconds, bytes);
}

int InternetGET::statusCode() const
{
  return impl->statusCode();
}

InternetGET* newInternetGET(const std::string& url, const Callback& responseCallback, const Callback& errorCallback)
{
  // The setter clears the flag when this function returns, after the constructor has read it.
  __AsyncRequestConstruction async(&CoreGlobals::internetGETConstructing);
  return new InternetGET(url, responseCallback, errorCallback);
}

}  // namespace core
}  // namespace qor
