// An HTTP POST request whose body is the form-encoded text of a dictionary; its answer, or failure,
// reaches one of two callbacks on the UI thread.
#pragma once

#include "plat/qorplatInternetRequest.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace qor {
namespace json {
class Node;
}
namespace plat {

class PersistentDictionary;

// The request's state and body: connects to the URL's server and posts the form text.
class __InternetPOSTImpl
{
public:
  // Takes the callbacks over.
  __InternetPOSTImpl(const std::string& url, const std::string& body, utils::Callback* responseCallback,
                     utils::Callback* errorCallback, bool async);
  virtual ~__InternetPOSTImpl();
  __InternetPOSTImpl(const __InternetPOSTImpl&) = delete;
  __InternetPOSTImpl& operator=(const __InternetPOSTImpl&) = delete;

  // The POST family's process-wide state.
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
  std::string body;
  std::string responseText;
  int32_t errorNumber = 0;
  std::string errorMessage;
  std::string userAgent;
  bool responseDelivered = false;
  bool errorDelivered = false;
  __InternetRequestControl control;
};

class InternetPOST
{
public:
  // Builds the body from the dictionary (none, or one without members: an empty body) and takes the
  // callbacks over.
  InternetPOST(const std::string& url, const PersistentDictionary* dictionary,
               utils::Callback* responseCallback, utils::Callback* errorCallback, bool async);
  virtual ~InternetPOST();
  InternetPOST(const InternetPOST&) = delete;
  InternetPOST& operator=(const InternetPOST&) = delete;

  virtual bool isAsync() const;
  virtual void start();
  virtual bool isRunning() const;
  virtual std::string responseText() const;
  virtual int errorCode() const;
  virtual int errorNumber() const;
  virtual std::string errorMessage() const;

  // "key=value" pairs of an object node's members in key order, joined by "&".
  static std::string formBody(const json::Node* object);
  // Letters, digits and "-._~" stay; every other byte becomes "%" and two lowercase hex digits.
  static std::string urlEncode(const std::string& text);

private:
  std::shared_ptr<__InternetPOSTImpl> impl;
};

// From now on, no POST worker hands a callback to the UI thread, waiting workers stop waiting, and
// transfers under way are cancelled.
void stopAllPostCallbacks();
// Lets requests started from now on deliver again, for a plug-in starting after another's pre-shutdown;
// requests started before the stop stay stopped.
void resumeAllPostCallbacks();

} // namespace plat
} // namespace qor
