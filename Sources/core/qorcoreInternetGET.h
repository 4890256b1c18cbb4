// The client's HTTP GET request: its callbacks run on the UI thread inside the host's application
// context. Made with newInternetGET, it runs on a worker thread; made directly, inside start.
#pragma once

#include <string>

#include "core/qorcoreInternetCallbackHelper.h"

namespace qor {
namespace plat {
class InternetGET;
}
namespace core {

// The GET request's wrapper of a client callback: it owns a copy of the client's callback and runs it
// inside the host's application context. The request holds it through a callback bound to run that owns
// it, so deleting the request releases the copy.
class __InternetGetCallbackHelper
{
public:
  explicit __InternetGetCallbackHelper(const core::Callback& callback);
  __InternetGetCallbackHelper(const __InternetGetCallbackHelper&) = delete;
  __InternetGetCallbackHelper& operator=(const __InternetGetCallbackHelper&) = delete;
  virtual ~__InternetGetCallbackHelper();

  void run();

  core::Callback* callback;
};

class InternetGET
{
public:
  // The callbacks are copied. Asynchronous only while newInternetGET builds it.
  InternetGET(const std::string& url, const Callback& responseCallback, const Callback& errorCallback);
  virtual ~InternetGET();
  InternetGET(const InternetGET&) = delete;
  InternetGET& operator=(const InternetGET&) = delete;

  virtual bool isAsync() const;
  virtual void start();
  virtual bool isRunning() const;
  virtual std::string responseText() const;
  // 0 or one of 10, 20, ... 190; -1 for anything else.
  virtual int errorCode() const;
  virtual int errorNumber() const;
  virtual std::string errorMessage() const;

  // Limits of the runs started from now on: seconds for the whole transfer and bytes of the body (0: no
  // limit). A response cut short by them, or by a failed read, carries its error number and text.
  void setLimits(double seconds, std::size_t bytes);
  // The answer's HTTP status while the response callback runs, else 0.
  int statusCode() const;

private:
  plat::InternetGET* impl;
};

// A new asynchronous request, owned by the caller, who then starts it.
InternetGET* newInternetGET(const std::string& url, const Callback& responseCallback, const Callback& errorCallback);

}  // namespace core
}  // namespace qor
