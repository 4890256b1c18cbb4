// An HTTP GET request whose body, or failure, reaches one of two callbacks on the UI thread.
#pragma once

#include "plat/qorplatInternetRequest.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qor {
namespace plat {

// The request's state and body: opens the URL on the family's shared internet handle and reads it whole.
class __InternetGETImpl
{
public:
  // Takes the callbacks over.
  __InternetGETImpl(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
                    bool async);
  virtual ~__InternetGETImpl();
  __InternetGETImpl(const __InternetGETImpl&) = delete;
  __InternetGETImpl& operator=(const __InternetGETImpl&) = delete;

  // The GET family's process-wide state.
  static __InternetFamily& family();
  // The request body, on the worker or on the caller; ends with a delivery (or none) and a reset.
  void run();
  // Run on the UI thread by a delivery.
  void runResponseCallback();
  void runErrorCallback();

  bool async;
  // Set by start, cleared by reset; a worker and the caller of start both look at it.
  std::atomic<bool> running{false};
  utils::Callback* responseCallback;
  utils::Callback* errorCallback;
  std::string url;
  std::string responseText;
  int32_t errorNumber = 0;
  std::string errorMessage;
  bool responseDelivered = false;
  bool errorDelivered = false;
  __InternetRequestControl control;
};

class InternetGET
{
public:
  // Takes the callbacks over; async runs the request on a worker thread.
  InternetGET(const std::string& url, utils::Callback* responseCallback, utils::Callback* errorCallback,
              bool async);
  virtual ~InternetGET();
  InternetGET(const InternetGET&) = delete;
  InternetGET& operator=(const InternetGET&) = delete;

  virtual bool isAsync() const;
  virtual void start();
  virtual bool isRunning() const;
  virtual std::string responseText() const;
  // The framework's error code for the error number (table of the internet errors; 10 for others).
  virtual int errorCode() const;
  virtual int errorNumber() const;
  virtual std::string errorMessage() const;

  // Limits of the runs that start from now on: seconds for the whole transfer, bytes of the body (0: no
  // limit). A response cut short by them, or by a failed read, carries the error number and text.
  void setLimits(double seconds, std::size_t bytes);
  // The answer's HTTP status while a response is delivered, else 0.
  int statusCode() const;

  // The framework error code of an internet error number; -1 stays -1 for GET and becomes 10 for POST.
  static int errorCodeFor(int errorNumber, bool minusOneIsCode);

private:
  std::shared_ptr<__InternetGETImpl> impl;
};

// From now on, no GET worker hands a callback to the UI thread, waiting workers stop waiting, and
// transfers under way are cancelled.
void stopAllGetCallbacks();
// Lets requests started from now on deliver again, for a plug-in starting after another's pre-shutdown;
// requests started before the stop stay stopped.
void resumeAllGetCallbacks();

} // namespace plat
} // namespace qor
