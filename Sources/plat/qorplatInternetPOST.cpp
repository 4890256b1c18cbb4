/*
 * Sends an HTTP POST whose body is form text built once, at construction, from a dictionary's
 * node. InternetPOST owns a shared __InternetPOSTImpl registered with the POST family; start hands
 * it to the shared run machinery. run splits the URL itself into scheme, server and path,
 * connects, opens a POST request, adds form headers, sends the body and reads the answer, then
 * delivers toward the UI thread and resets. Each failure path delivers the error callback and
 * resets, so running is cleared. formBody and urlEncode are static and need no request.
 */
#include "plat/qorplatInternetPOST.h"

#include <new>

#include "json/qorjsonNode.h"
#include "json/qorjsonWriter.h"
#include "plat/qorplatInternetGET.h"
#include "plat/qorplatPersistentDictionary.h"
#include "utils/qorutilsStrings.h"

namespace qorplatInternetPOST_detail {

// The server part of a URL: "host" or "host:port". A port is taken out only when it is a number the
// connection can use; anything else stays part of the name, as the connection then fails to find it.
void splitPort(const std::string& server, bool secure, std::string& host, INTERNET_PORT& port)
{
  host = server;
  port = secure ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
  const std::size_t colon = server.rfind(':');
  // The colon must be neither first nor last, with one to five characters after it; "host:123456"
  // keeps the whole text as the name.
  if (colon == std::string::npos || colon == 0 || colon + 1 >= server.size() || server.size() - colon - 1 > 5)
    return;
  unsigned long value = 0;
  for (std::size_t i = colon + 1; i < server.size(); ++i) {
    if (server[i] < '0' || server[i] > '9')
      return;
    // At most five digits are added, so value cannot overflow before the range check.
    value = value * 10 + unsigned(server[i] - '0');
  }
  // Port 0, a value above 65535 or a second colon keeps the default: "host:0" and "a:b:80" stay
  // whole names, while "host:8080" gives "host" and 8080.
  if (value == 0 || value > 65535 || server.find(':') != colon)
    return;
  host = server.substr(0, colon);
  port = INTERNET_PORT(value);
}

// The form text of a dictionary's node; the node reference taken for it is released again.
std::string bodyOf(const qor::plat::PersistentDictionary* dictionary)
{
  // With no dictionary the node is null and formBody returns an empty body.
  qor::json::NodePtr node = dictionary ? dictionary->node() : qor::json::NodePtr();
  return qor::plat::InternetPOST::formBody(node.get());
}

}  // namespace qorplatInternetPOST_detail

namespace qor {
namespace plat {

using PostRun = __InternetRequestRun<__InternetPOSTImpl>;

__InternetFamily& __InternetPOSTImpl::family()
{
  // Made once in static storage and never destroyed, so a worker still running when the process ends
  // or the module is unloaded finds it intact.
  alignas(__InternetFamily) static unsigned char storage[sizeof(__InternetFamily)];
  static __InternetFamily* f = new (storage) __InternetFamily("VODavurirur POST/");
  return *f;
}

__InternetPOSTImpl::__InternetPOSTImpl(const std::string& url, const std::string& body,
                                       utils::Callback* responseCallback, utils::Callback* errorCallback, bool async)
    : async(async),
      responseCallback(responseCallback),
      errorCallback(errorCallback),
      url(url),
      body(body),
      userAgent(internetUserAgent(family().agentPrefix))
{
  PostRun::enter(*this);
}

__InternetPOSTImpl::~__InternetPOSTImpl()
{
  PostRun::leave(*this);
}

void __InternetPOSTImpl::runResponseCallback()
{
  PostRun::runCallback(*this, false);
}

void __InternetPOSTImpl::runErrorCallback()
{
  PostRun::runCallback(*this, true);
}

void __InternetPOSTImpl::run()
{
  // Each early failure below reports -1, which POST's errorCode turns into 10.
  const auto fail = [this](int number, const std::string& text) {
    PostRun::setError(*this, number, text);
    PostRun::deliverError(*this);
    PostRun::reset(*this);
  };
  HINTERNET internet = PostRun::session();
  if (!internet)
    return fail(-1, "Could not open WinINet internet connection");
  bool secure = false;
  std::string rest;
  if (url.size() > 7 && url.compare(0, 8, "https://") == 0) {
    secure = true;
    rest = url.substr(8);
  } else if (url.size() > 7 && url.compare(0, 7, "http://") == 0) {
    rest = url.substr(7);
  } else {
    return fail(-1, "Invalid URL specified (must begin with \"http://\" or \"https://\")");
  }
  if (rest.empty())
    return fail(-1, "Invalid URL specified (server name or IP address must be specified)");
  const std::size_t slash = rest.find('/');
  if (slash == std::string::npos)
    return fail(-1, "Invalid URL specified (path or \"/\" on server must be specified)");
  const std::string server = rest.substr(0, slash);
  const std::string path = rest.substr(slash);
  std::string host;
  INTERNET_PORT port = 0;
  qorplatInternetPOST_detail::splitPort(server, secure, host, port);

  // The connection goes to the host without its port suffix; no user name or password is sent.
  HINTERNET connection =
      InternetConnectW(internet, internetWiden(host).c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  if (!connection) {
    PostRun::setErrorFor(*this, GetLastError());
    PostRun::deliverError(*this);
    PostRun::reset(*this);
    return;
  }
  DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_KEEP_CONNECTION | INTERNET_FLAG_NO_UI | INTERNET_FLAG_PRAGMA_NOCACHE;
  if (secure)
    flags |= INTERNET_FLAG_SECURE;
  // The context carries the control only when a deadline is set, so the status callback can give
  // the new handle its deadline.
  HINTERNET request =
      HttpOpenRequestW(connection, u"POST", internetWiden(path).c_str(), nullptr, nullptr, nullptr, flags, PostRun::handleContext(*this));
  if (!request) {
    PostRun::setErrorFor(*this, GetLastError());
    InternetCloseHandle(connection);
    PostRun::deliverError(*this);
    PostRun::reset(*this);
    return;
  }
  // The Host header repeats the server text as written, port included.
  const std::u16string headers = internetWiden("Host: " + server + "\n" + "User-Agent: " + userAgent + "\n" +
                                       "Keep-Alive: 300\n" + "Connection: keep-alive\n" +
                                       "Content-Type: application/x-www-form-urlencoded charset=utf-8\n");
  // The length is in characters, as the headers are wide text.
  HttpAddRequestHeadersW(request, headers.c_str(), DWORD(headers.size()), HTTP_ADDREQ_FLAG_ADD);
  // The body bytes go as they are; the cast only meets the call's non-const parameter.
  if (!HttpSendRequestA(request, nullptr, 0, const_cast<char*>(body.data()), DWORD(body.size()))) {
    PostRun::setErrorFor(*this, GetLastError());
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    PostRun::deliverError(*this);
    PostRun::reset(*this);
    return;
  }
  // With the callbacks released, the answer is not read and both handles are closed.
  if (!PostRun::hasCallbacks(*this)) {
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    PostRun::reset(*this);
    return;
  }
  PostRun::readAnswer(*this, request);
  // The request handle is closed before the connection it was opened on.
  InternetCloseHandle(request);
  InternetCloseHandle(connection);
  PostRun::deliverResponse(*this);
  PostRun::reset(*this);
}

InternetPOST::InternetPOST(const std::string& url, const PersistentDictionary* dictionary,
                           utils::Callback* responseCallback, utils::Callback* errorCallback, bool async)
    : impl(std::make_shared<__InternetPOSTImpl>(url, qorplatInternetPOST_detail::bodyOf(dictionary), responseCallback,
                                                errorCallback, async))
{
  impl->control.self = impl;
}

InternetPOST::~InternetPOST()
{
  PostRun::releaseCallbacks(*impl);
}

bool InternetPOST::isAsync() const
{
  return impl->async;
}

void InternetPOST::start()
{
  // The state outlives this object when the client deletes it inside its callback.
  std::shared_ptr<__InternetPOSTImpl> state = impl;
  PostRun::start(state);
}

bool InternetPOST::isRunning() const
{
  return impl->running.load(std::memory_order_acquire);
}

std::string InternetPOST::responseText() const
{
  return PostRun::responseText(*impl);
}

int InternetPOST::errorCode() const
{
  // POST turns -1 into 10, so its URL and session failures report 10.
  return InternetGET::errorCodeFor(PostRun::errorNumber(*impl), false);
}

int InternetPOST::errorNumber() const
{
  return PostRun::errorNumber(*impl);
}

std::string InternetPOST::errorMessage() const
{
  return PostRun::errorMessage(*impl);
}

std::string InternetPOST::formBody(const json::Node* object)
{
  std::string body;
  // A node without a member map gives an empty body.
  const json::Node::MemberMap* members = object ? object->members() : nullptr;
  if (!members)
    return body;
  for (const auto& member : *members) {
    const json::Node* value = member.second;
    // A member without a value adds neither a pair nor a separator.
    if (!value)
      continue;
    // The separator goes only between pairs, so the body never starts with "&".
    if (!body.empty())
      body += "&";
    // Keys and numbers go as they are ("k y", "1.23457e+06"); texts and containers are encoded.
    body += std::string_view(member.first);
    body += "=";
    // Example: {"a":true,"b":"x y"} gives "a=1&b=x%20y"; a member of any other type gives "key="
    // with an empty value.
    switch (value->type()) {
    case json::Bool:
      body += value->boolValue() ? "1" : "0";
      break;
    case json::Number:
      body += utils::doubleToString(value->doubleValue());
      break;
    case json::String:
      body += urlEncode(value->valueAsString());
      break;
    case json::Array:
    case json::Object:
      body += urlEncode(json::writeJson(value, false, 0));
      break;
    default:
      break;
    }
  }
  return body;
}

std::string InternetPOST::urlEncode(const std::string& text)
{
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  // Bytes are read unsigned, so bytes of 0x80 and above index the digit table by their high and
  // low four bits.
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += char(c);
    } else {
      // Example: a space gives "%20", a slash gives "%2f", and each byte of a multibyte character
      // is encoded on its own.
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void stopAllPostCallbacks()
{
  // Closes the family's session, wakes waiting workers and waits up to a second for them to end.
  __InternetPOSTImpl::family().stopAll();
}

void resumeAllPostCallbacks()
{
  __InternetPOSTImpl::family().resumeAll();
}

}  // namespace plat
}  // namespace qor
