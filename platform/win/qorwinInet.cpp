// Internet sessions and HTTP requests over libcurl, which the first request loads.
#include "win/WinInet.h"

#include <netdb.h>
#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "qorwinCurl.h"
#include "win/WinBase.h"
#include "win/qorwinTextCodec.h"

namespace qorwinInet_detail {

// Idle time, on the layer's clock, after which a transfer is given up.
constexpr DWORD kTimeoutMs = 30000;
// Body bytes a transfer keeps for its reader; beyond them it waits until they are read.
constexpr std::size_t kPendingBytes = 64 * 1024;

// The kind a handle is registered under. find rejects a handle of another kind with
// ERROR_INTERNET_INCORRECT_HANDLE_TYPE, and the test counters count live handles by it.
enum class Kind
{
  Session,
  Connection,
  Request,  // an opened URL, or an HTTP request on a connection
};

// A libcurl transfer, moved on by the thread that calls the functions of its handle.
struct Transfer
{
  // Held by reference, so the library's function table must outlive the transfer, its destructor
  // included.
  const qorwin_detail::Curl& curl;
  // Each transfer has its own multi handle holding only this easy handle, so drive performs and
  // polls this request alone.
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  // Set as CURLOPT_HTTPHEADER and used by libcurl while the transfer runs, so it is freed only in
  // the destructor.
  curl_slist* headerList = nullptr;
  // The answer's body as it comes, from readPosition on not read yet.
  std::string pending;
  // Index of the first unread byte in pending. onBody empties pending when every byte has been
  // read, and InternetReadFile erases the read part once it passes kPendingBytes.
  std::size_t readPosition = 0;
  bool paused = false;  // the body waits for pending to be read
  // Set by a Location line and cleared at each status line. onHeader uses it to tell a 3xx that
  // libcurl will follow from a 3xx that is the final answer.
  bool locationSeen = false;
  bool answered = false;  // the final answer's headers are in
  // Code of the final answer, as HttpQueryInfoW reports it; 0 until answered is set.
  long status = 0;
  // Set only through finish, so error keeps the first reason given.
  bool done = false;
  DWORD error = 0;  // why it ended, when it failed
  // Progress, for the idle timeout: bytes that came, and those sent and the connection as libcurl counts them.
  std::size_t received = 0;
  std::size_t lastReceived = 0;
  // Starts at -1 so that the first check in drive, which reads an upload size of 0 or more, counts
  // as progress.
  curl_off_t lastUp = -1;
  curl_off_t lastConnect = 0;

  explicit Transfer(const qorwin_detail::Curl& library) : curl(library) {}
  // The transfer cleans up its libcurl handles when it goes: a copy would clean them up twice.
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;
  std::size_t available() const { return pending.size() - readPosition; }

  // The easy handle is taken out of its multi handle before either is cleaned up.
  ~Transfer()
  {
    if (multi && easy)
      curl.multi_remove_handle(multi, easy);
    if (easy)
      curl.easy_cleanup(easy);
    if (multi)
      curl.multi_cleanup(multi);
    curl.slist_free_all(headerList);
  }
};

// One HINTERNET, whose value is the address of this object. Which fields are used depends on kind.
struct Handle
{
  Kind kind;
  // Set by remove and read through cancelled() by drive. It is atomic because a handle may be
  // closed while another thread is driving its transfer.
  std::atomic<bool> closed{false};
  // Owning, so a child still reaches its parent's agent or host after the parent's handle is
  // closed. Closing the parent cancels the child through cancelled().
  std::shared_ptr<Handle> parent;  // session of a connection or URL; connection of an HTTP request
  // Copied from the parent when the handle is announced, so a later change on the parent does not
  // reach children that already exist.
  std::atomic<INTERNET_STATUS_CALLBACK> statusCallback{nullptr};
  // Absolute time on the GetTickCount64 clock, set by InternetSetOptionW; 0 means no deadline.
  std::atomic<ULONGLONG> deadline{0};
  // Session
  std::string agent;
  // Connection
  std::string host;
  INTERNET_PORT port = 0;
  // HTTP request before it is sent
  bool secure = false;
  std::string verb;
  std::string object;
  // Starts with "Accept:" from HttpOpenRequestW; HttpAddRequestHeadersW appends to it.
  std::vector<std::string> headers;
  // The answer, once opened or sent
  std::unique_ptr<Transfer> transfer;

  explicit Handle(Kind k) : kind(k) {}

  // True when this handle or one it hangs from is closed.
  bool cancelled() const
  {
    // At most request, then connection, then session.
    for (const Handle* h = this; h; h = h->parent.get())
      if (h->closed.load(std::memory_order_acquire))
        return true;
    return false;
  }
};

// Owns every live handle through the shared_ptr in the map. A handle outlives its removal only
// while a caller still holds a copy from find, or a child holds it as parent.
struct Registry
{
  std::mutex lock;
  std::map<Handle*, std::shared_ptr<Handle>> handles;
  // Counts every session ever added and is never decreased on close. count(Kind::Session) counts
  // only the live ones.
  int sessionsOpened = 0;
};

Registry& registry()
{
  static Registry* r = new Registry;  // never destroyed: workers may outlive static destruction
  return *r;
}

// Adding the same pointer again replaces its entry. A second add of a session still counts it
// again.
HINTERNET add(const std::shared_ptr<Handle>& h)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.handles[h.get()] = h;
  if (h->kind == Kind::Session)
    ++r.sessionsOpened;
  return h.get();
}

// Takes a handle out of the table, as closing does; false when it is not there.
bool remove(HINTERNET handle)
{
  // The shared_ptr is copied out so the Handle stays alive after the erase. The closed flag is set
  // outside the lock, on a handle that a thread in drive may still hold.
  std::shared_ptr<Handle> h;
  {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(static_cast<Handle*>(handle));
    if (it == r.handles.end())
      return false;
    h = it->second;
    r.handles.erase(it);
  }
  h->closed.store(true, std::memory_order_release);
  return true;
}

// Returns a copy, so the handle stays valid for the whole call even if it is closed meanwhile. An
// unknown handle sets error 6; a known handle of the wrong kind sets the type error.
std::shared_ptr<Handle> find(HINTERNET handle, Kind kind)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.handles.find(static_cast<Handle*>(handle));
  if (it == r.handles.end()) {
    SetLastError(6 /* ERROR_INVALID_HANDLE */);
    return nullptr;
  }
  if (it->second->kind != kind) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return nullptr;
  }
  return it->second;
}

int count(Kind kind)
{
  Registry& r = registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return int(std::count_if(r.handles.begin(), r.handles.end(),
                           [kind](const auto& e) { return e.second->kind == kind; }));
}

// Registers a handle made from parent, which inherits its status callback, and announces it to that
// callback when the caller gave a context.
HINTERNET announce(const std::shared_ptr<Handle>& h, DWORD_PTR context)
{
  // Must come before add, so the callback is in place before the handle can be found by other
  // calls.
  if (h->parent)
    h->statusCallback.store(h->parent->statusCallback.load());
  HINTERNET handle = add(h);
  INTERNET_STATUS_CALLBACK callback = h->statusCallback.load();
  // The callback runs on the caller's thread, before any transfer starts. The result field carries
  // the new handle's value and the error field 0.
  if (context && callback) {
    INTERNET_ASYNC_RESULT created{reinterpret_cast<DWORD_PTR>(handle), 0};
    callback(handle, context, INTERNET_STATUS_HANDLE_CREATED, &created, sizeof created);
  }
  return handle;
}

// Per thread; InternetOpenUrlW and HttpSendRequestA clear it as each request starts.
thread_local std::u16string lastResponseInfo;

// Any code not listed becomes ERROR_INTERNET_INTERNAL_ERROR.
DWORD errorFromCurl(CURLcode code)
{
  switch (code) {
  case CURLE_UNSUPPORTED_PROTOCOL:
    return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  case CURLE_URL_MALFORMAT:
    return ERROR_INTERNET_INVALID_URL;
  case CURLE_COULDNT_RESOLVE_HOST:
  case CURLE_COULDNT_RESOLVE_PROXY:
    return ERROR_INTERNET_NAME_NOT_RESOLVED;
  case CURLE_COULDNT_CONNECT:
    return ERROR_INTERNET_CANNOT_CONNECT;
  case CURLE_OPERATION_TIMEDOUT:
    return ERROR_INTERNET_TIMEOUT;
  case CURLE_SEND_ERROR:
    return ERROR_INTERNET_CONNECTION_ABORTED;
  case CURLE_RECV_ERROR:
  case CURLE_PARTIAL_FILE:
  case CURLE_GOT_NOTHING:  // the server closed the connection without an answer
    return ERROR_INTERNET_CONNECTION_RESET;
  case CURLE_WEIRD_SERVER_REPLY:
  case CURLE_HTTP2:
  case CURLE_BAD_CONTENT_ENCODING:
    return ERROR_HTTP_INVALID_SERVER_RESPONSE;
  case CURLE_TOO_MANY_REDIRECTS:
    return ERROR_HTTP_REDIRECT_FAILED;
  case CURLE_PEER_FAILED_VERIFICATION:
    return ERROR_INTERNET_SEC_CERT_ERRORS;
  case CURLE_SSL_CACERT_BADFILE:
  case CURLE_SSL_ISSUER_ERROR:
    return ERROR_INTERNET_INVALID_CA;
  case CURLE_SSL_CONNECT_ERROR:
    return ERROR_INTERNET_SECURITY_CHANNEL_ERROR;
  case CURLE_ABORTED_BY_CALLBACK:
    return ERROR_INTERNET_OPERATION_CANCELLED;
  default:
    return ERROR_INTERNET_INTERNAL_ERROR;
  }
}

// The scheme of an absolute URL decides before libcurl sees it, which would guess one for a bare name.
// Without the library only that is checked: the request then fails as it opens.
DWORD checkUrl(const std::string& url, const qorwin_detail::Curl* curl)
{
  const std::size_t colon = url.find(':');
  const std::size_t firstSlash = url.find('/');
  // Examples: "example.com" has no colon, and "a/b:c" has its first slash at index 1, before the
  // colon at 3; both fail as an unrecognized scheme.
  if (colon == std::string::npos || colon == 0 || (firstSlash != std::string::npos && firstSlash < colon))
    return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https")
    return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
  // "http:/x" has an accepted scheme but not "://", so it is an invalid URL rather than an unknown
  // scheme.
  if (url.compare(colon, 3, "://") != 0)
    return ERROR_INTERNET_INVALID_URL;
  const std::size_t hostEnd = url.find_first_of("/?#", colon + 3);
  const std::string authority = url.substr(colon + 3, hostEnd == std::string::npos ? std::string::npos : hostEnd - colon - 3);
  if (authority.empty() || authority[0] == ':' || authority.find_first_of(" \t\r\n") != std::string::npos)
    return ERROR_INTERNET_INVALID_URL;
  if (!curl)
    return 0;
  CURLU* parsed = curl->url();
  // The last check is libcurl's own URL parser with CURLU_URLENCODE. The parsed handle is freed
  // before the result is used.
  const CURLUcode rc = curl->url_set(parsed, CURLUPART_URL, url.c_str(), CURLU_URLENCODE);
  curl->url_cleanup(parsed);
  return rc == CURLUE_OK ? 0 : ERROR_INTERNET_INVALID_URL;
}

// What open needs to start a transfer. InternetOpenUrlW and HttpSendRequestA each build one.
struct Request
{
  std::string url;
  std::string agent;
  bool post = false;
  std::string postData;
  std::vector<std::string> headers;
};

size_t onBody(char* data, size_t size, size_t count, void* user)
{
  auto* t = static_cast<Transfer*>(user);
  // The limit is checked before appending, so pending may grow past kPendingBytes by one chunk.
  // From 60 KiB unread, a 16 KiB chunk is taken (76 KiB), and the next one pauses. A paused chunk
  // is not counted; libcurl delivers it again once unpaused.
  if (t->available() >= kPendingBytes) {
    t->paused = true;
    return CURL_WRITEFUNC_PAUSE;
  }
  // Once every byte has been read, the buffer restarts at 0 instead of growing.
  if (t->readPosition == t->pending.size()) {
    t->pending.clear();
    t->readPosition = 0;
  }
  t->pending.append(data, size * count);
  // Counted for drive's idle check only.
  t->received += size * count;
  return size * count;
}

bool startsWithNoCase(const char* data, std::size_t n, const char* prefix)
{
  const std::size_t length = std::strlen(prefix);
  // The length check keeps strncasecmp within the n bytes of a header line that has no terminator.
  return n >= length && strncasecmp(data, prefix, length) == 0;
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
  auto* t = static_cast<Transfer*>(user);
  const std::size_t n = size * count;
  // Header bytes count as activity as well, so a slow header block does not time out.
  t->received += n;
  if (startsWithNoCase(data, n, "HTTP/")) {
    t->locationSeen = false;  // a new answer, after a redirection or an interim reply
  } else if (startsWithNoCase(data, n, "Location:")) {
    t->locationSeen = true;
  } else if ((n == 2 && data[0] == '\r' && data[1] == '\n') || (n == 1 && data[0] == '\n')) {
    // The end of a header block: the final answer's, unless libcurl goes on to a redirection's target.
    long code = 0;
    t->curl.easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
    // A 302 with Location is followed, so its blank line is skipped. A 304 without Location, or a
    // 200, becomes the answer. Codes below 200 are interim replies and are never taken. Once
    // answered is set, later header blocks do not change status.
    const bool followed = code >= 300 && code < 400 && t->locationSeen;
    if (code >= 200 && !followed && !t->answered) {
      t->answered = true;
      t->status = code;
    }
  }
  return n;
}

// The first call wins, so a timeout noticed after the transfer ended changes nothing.
void finish(Transfer& t, DWORD error)
{
  if (t.done)
    return;
  t.done = true;
  t.error = error;
}

// Moves the transfer on until enough() holds or it ends: done, failed, cancelled through its handle,
// past its handle's deadline, or idle for the time-out.
void drive(const Handle& owner, Transfer& t, const std::function<bool()>& enough)
{
  std::uint64_t lastActivity = GetTickCount64();
  // Each turn checks, in order: cancellation, deadline, libcurl's progress, finished messages,
  // idle time, then a short wait.
  while (!t.done && !enough()) {
    if (owner.cancelled())
      return finish(t, ERROR_INTERNET_OPERATION_CANCELLED);
    const ULONGLONG deadline = owner.deadline.load(std::memory_order_acquire);
    if (deadline && GetTickCount64() >= deadline)
      return finish(t, ERROR_INTERNET_TIMEOUT);
    int running = 0;
    if (t.curl.multi_perform(t.multi, &running) != CURLM_OK)
      return finish(t, ERROR_INTERNET_INTERNAL_ERROR);
    int left = 0;
    // Every queued message is drained; only a DONE for this easy handle ends the transfer.
    while (CURLMsg* m = t.curl.multi_info_read(t.multi, &left))
      if (m->msg == CURLMSG_DONE && m->easy_handle == t.easy)
        finish(t, m->data.result == CURLE_OK ? 0 : errorFromCurl(m->data.result));
    // Returns before the idle check, so a turn that finishes or satisfies the caller never times
    // out.
    if (t.done || enough())
      return;
    curl_off_t up = 0, connect = 0;
    t.curl.easy_getinfo(t.easy, CURLINFO_SIZE_UPLOAD_T, &up);
    t.curl.easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connect);
    const std::uint64_t now = GetTickCount64();
    // With no change in bytes received, bytes sent or connect time for 30000 ms, the transfer ends
    // with ERROR_INTERNET_TIMEOUT.
    if (t.received != t.lastReceived || up != t.lastUp || connect != t.lastConnect) {
      t.lastReceived = t.received;
      t.lastUp = up;
      t.lastConnect = connect;
      lastActivity = now;
    } else if (now - lastActivity >= kTimeoutMs) {
      return finish(t, ERROR_INTERNET_TIMEOUT);
    }
    // Waits at most 10 ms for socket activity, so cancellation and the deadline are seen soon
    // after they happen.
    t.curl.multi_poll(t.multi, nullptr, 0, 10, nullptr);
  }
}

// Starts the request's transfer on its handle and waits for the final answer's headers; answers 0, or
// the error of a failure before they came. A failure after them is left for the reads. Without the
// library (its debugger line says why) nothing can connect, as on a machine without a network.
DWORD open(Handle& owner, const Request& r, const qorwin_detail::Curl* curl)
{
  if (!curl)
    return ERROR_INTERNET_CANNOT_CONNECT;
  // Allocated apart from the handle so that the address given to the callbacks stays fixed.
  owner.transfer = std::make_unique<Transfer>(*curl);
  Transfer& t = *owner.transfer;
  t.easy = curl->easy_init();
  t.multi = curl->multi_init();
  if (!t.easy || !t.multi)
    return ERROR_NOT_ENOUGH_MEMORY;
  for (const std::string& h : r.headers)
    t.headerList = curl->slist_append(t.headerList, h.c_str());

  curl->easy_setopt(t.easy, CURLOPT_URL, r.url.c_str());
  curl->easy_setopt(t.easy, CURLOPT_USERAGENT, r.agent.c_str());
  // Both the first URL and any redirection target are limited to HTTP and HTTPS.
  curl->easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl->easy_setopt(t.easy, CURLOPT_FOLLOWLOCATION, 1L);
  // A longer chain ends with CURLE_TOO_MANY_REDIRECTS, reported as ERROR_HTTP_REDIRECT_FAILED.
  curl->easy_setopt(t.easy, CURLOPT_MAXREDIRS, 10L);
  curl->easy_setopt(t.easy, CURLOPT_PROXY, "");  // never through a proxy of the environment
  // Keeps libcurl from using signals, which a multithreaded program cannot share.
  curl->easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
  curl->easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, onBody);
  curl->easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
  curl->easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl->easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
  if (t.headerList)
    curl->easy_setopt(t.easy, CURLOPT_HTTPHEADER, t.headerList);
  if (r.post) {
    curl->easy_setopt(t.easy, CURLOPT_POST, 1L);
    // The size is set before COPYPOSTFIELDS, so the body is copied with its full length even if it
    // holds zero bytes. The copy means r.postData need not outlive this call.
    curl->easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(r.postData.size()));
    curl->easy_setopt(t.easy, CURLOPT_COPYPOSTFIELDS, r.postData.c_str());
  }
  curl->multi_add_handle(t.multi, t.easy);

  drive(owner, t, [&t] { return t.answered; });
  if (!t.answered && t.done && !t.error) {
    // An answer without a header block of its own (an HTTP/0.9 one, say).
    t.answered = true;
    curl->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.status);
  }
  if (t.answered)
    return 0;
  // A transfer that ends without an answer and without an error is reported as an invalid
  // response. The transfer is dropped, so the handle has none.
  const DWORD error = t.error ? t.error : ERROR_HTTP_INVALID_SERVER_RESPONSE;
  owner.transfer.reset();
  return error;
}

// A length of DWORD(-1) means the text ends at its terminator; any other value counts WCHARs.
std::string wideText(LPCWSTR text, DWORD length)
{
  if (!text)
    return std::string();
  if (length == DWORD(-1))
    return qorwin::codec::toUtf8(text);
  return qorwin::codec::toUtf8(text, length);
}

// The non-empty lines of a header text, each without its LF or CR LF.
std::vector<std::string> headerLines(const std::string& text)
{
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Example: "A: 1\r\n\r\nB: 2" gives {"A: 1", "B: 2"}; the blank line between them is dropped.
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty())
      lines.push_back(line);
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// The system's message texts: fixed words for the system errors, and this machine's own words for the
// internet errors whose cause it names (the POSIX error, or the resolver's, behind each).
struct MessageText
{
  DWORD id;
  const char* text;
  // The POSIX error whose text is used when text is null and resolverError is 0.
  int hostError;
  int resolverError;
};

// FormatMessageW scans this table in order, and the first entry with the asked id is used.
const MessageText messageTexts[] = {
    {0, "The operation completed successfully.", 0, 0},
    {2, "The system cannot find the file specified.", 0, 0},
    {3, "The system cannot find the path specified.", 0, 0},
    {5, "Access is denied.", 0, 0},
    {6, "The handle is invalid.", 0, 0},
    {8, "Not enough memory resources are available to process this command.", 0, 0},
    {17, "The system cannot move the file to a different disk drive.", 0, 0},
    {29, "The system cannot write to the specified device.", 0, 0},
    {87, "The parameter is incorrect.", 0, 0},
    {112, "There is not enough space on the disk.", 0, 0},
    {122, "The data area passed to a system call is too small.", 0, 0},
    {183, "Cannot create a file when that file already exists.", 0, 0},
    {206, "The filename or extension is too long.", 0, 0},
    {681 /* ERROR_STOPPED_ON_SYMLINK */,
     "A link owned by another user leads out of that user's files: it is not followed.", 0, 0},
    {ERROR_PLANTED,
     "Another user's file or folder, or one that others may write, is in the way: it is left as it is.", 0,
     0},
    {1921, "The name of the file cannot be resolved by the system.", 0, 0},
    {ERROR_FILE_TOO_LARGE, "The file size exceeds the limit allowed and cannot be saved.", 0, 0},
    {ERROR_INTERNET_TIMEOUT, nullptr, ETIMEDOUT, 0},
    {ERROR_INTERNET_NAME_NOT_RESOLVED, nullptr, 0, EAI_NONAME},
    {ERROR_INTERNET_CANNOT_CONNECT, nullptr, ECONNREFUSED, 0},
    {ERROR_INTERNET_CONNECTION_ABORTED, nullptr, ECONNABORTED, 0},
    {ERROR_INTERNET_CONNECTION_RESET, nullptr, ECONNRESET, 0},
};

std::string messageText(const MessageText& m)
{
  if (m.text)
    return m.text;
  if (m.resolverError)
    return gai_strerror(m.resolverError);
  char buffer[256];
  // The char*-returning form of strerror_r, whose result may point into buffer or to a fixed text.
  // Either way it is copied into the returned string before buffer goes.
  return strerror_r(m.hostError, buffer, sizeof buffer);
}

}  // namespace qorwinInet_detail

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR, LPCWSTR, DWORD)
{
  // No proxy is used either way: open sets an empty CURLOPT_PROXY for every transfer.
  if (accessType != INTERNET_OPEN_TYPE_PRECONFIG && accessType != INTERNET_OPEN_TYPE_DIRECT) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto h = std::make_shared<qorwinInet_detail::Handle>(qorwinInet_detail::Kind::Session);
  h->agent = qorwin::codec::toUtf8(agent);
  return qorwinInet_detail::add(h);
}

// The URL is checked before any handle exists, so a bad URL neither creates a handle nor calls the
// status callback. The handle is announced before open blocks for the headers; if opening fails,
// it is removed again.
HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD,
                           DWORD_PTR context)
{
  namespace d = qorwinInet_detail;
  d::lastResponseInfo.clear();
  auto s = d::find(session, d::Kind::Session);
  if (!s)
    return nullptr;
  if (!url) {
    SetLastError(ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  d::Request r;
  r.url = qorwin::codec::toUtf8(url);
  r.agent = s->agent;
  if (headers)
    r.headers = d::headerLines(d::wideText(headers, headersLength));
  const qorwin_detail::Curl* curl = qorwin_detail::curl();
  if (DWORD bad = d::checkUrl(r.url, curl)) {
    SetLastError(bad);
    return nullptr;
  }
  auto request = std::make_shared<d::Handle>(d::Kind::Request);
  request->parent = s;
  HINTERNET handle = d::announce(request, context);
  if (DWORD error = d::open(*request, r, curl)) {
    d::remove(handle);
    SetLastError(error);
    return nullptr;
  }
  return handle;
}

// Blocks until bytes arrive or the transfer ends. Returns TRUE with 0 bytes at the body's end.
// Bytes already buffered are handed out before a failure is reported, so the error comes on a
// later call.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead)
{
  namespace d = qorwinInet_detail;
  auto h = d::find(file, d::Kind::Request);
  if (!h)
    return FALSE;
  if (!bytesRead || (!buffer && bytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *bytesRead = 0;
  if (!h->transfer) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);  // a request not sent yet
    return FALSE;
  }
  d::Transfer& t = *h->transfer;
  // A read of 0 bytes never moves the transfer on.
  if (bytesToRead && t.available() == 0)
    d::drive(*h, t, [&t] { return t.available() > 0; });
  if (bytesToRead && t.available() == 0 && t.error) {
    SetLastError(t.error);
    return FALSE;
  }
  const std::size_t n = std::min<std::size_t>(t.available(), bytesToRead);
  if (n)
    std::memcpy(buffer, t.pending.data() + t.readPosition, n);
  t.readPosition += n;
  // Compacts the buffer after more than 64 KiB has been read, so a caller reading in small pieces
  // does not keep it growing.
  if (t.readPosition > d::kPendingBytes) {
    t.pending.erase(0, t.readPosition);
    t.readPosition = 0;
  }
  if (t.paused && t.available() < d::kPendingBytes) {
    t.paused = false;
    // The bytes handed over may fill pending again and pause the transfer once more.
    t.curl.easy_pause(t.easy, CURLPAUSE_CONT);  // may hand over the waiting bytes at once
  }
  *bytesRead = DWORD(n);
  return TRUE;
}

// The Handle itself is freed only when its last owner lets go: a child that holds it as parent, or
// a thread still in drive.
BOOL InternetCloseHandle(HINTERNET handle)
{
  if (!qorwinInet_detail::remove(handle)) {
    SetLastError(6 /* ERROR_INVALID_HANDLE */);
    return FALSE;
  }
  return TRUE;
}

// The lookup does not check the kind, so any handle takes a callback. Only children created
// afterwards inherit it; the previous callback is returned.
INTERNET_STATUS_CALLBACK InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback)
{
  namespace d = qorwinInet_detail;
  std::shared_ptr<d::Handle> h;
  {
    d::Registry& r = d::registry();
    std::lock_guard<std::mutex> guard(r.lock);
    auto it = r.handles.find(static_cast<d::Handle*>(handle));
    if (it != r.handles.end())
      h = it->second;
  }
  if (!h) {
    SetLastError(6 /* ERROR_INVALID_HANDLE */);
    return INTERNET_INVALID_STATUS_CALLBACK;
  }
  return h->statusCallback.exchange(callback);
}

// Only this option is known, and only on requests. The buffer must hold exactly one ULONGLONG on
// the GetTickCount64 clock; 0 removes the deadline. Because the deadline is atomic, it may be set
// while another thread is driving the transfer.
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength)
{
  namespace d = qorwinInet_detail;
  if (option != QORWIN_INTERNET_OPTION_DEADLINE) {
    SetLastError(ERROR_INTERNET_INVALID_OPTION);
    return FALSE;
  }
  auto h = d::find(handle, d::Kind::Request);
  if (!h)
    return FALSE;
  if (!buffer || bufferLength != sizeof(ULONGLONG)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  ULONGLONG deadline = 0;
  std::memcpy(&deadline, buffer, sizeof deadline);
  h->deadline.store(deadline, std::memory_order_release);
  return TRUE;
}

BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD)
{
  namespace d = qorwinInet_detail;
  auto h = d::find(request, d::Kind::Request);
  if (!h)
    return FALSE;
  if (!bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Any info level other than the status code, with or without the number flag, is not found. A
  // request that was never sent is not found either.
  if ((infoLevel & ~DWORD(HTTP_QUERY_FLAG_NUMBER)) != HTTP_QUERY_STATUS_CODE || !h->transfer) {
    SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
    return FALSE;
  }
  const DWORD status = DWORD(h->transfer->status);
  // The number form writes a DWORD; a missing or short buffer gets the 4 bytes it needs back in
  // bufferLength.
  if (infoLevel & HTTP_QUERY_FLAG_NUMBER) {
    if (!buffer || *bufferLength < sizeof status) {
      *bufferLength = sizeof status;
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    std::memcpy(buffer, &status, sizeof status);
    *bufferLength = sizeof status;
    return TRUE;
  }
  // Status 200 becomes "200": 6 bytes, and 8 with the terminator. Success reports 6 in
  // bufferLength, leaving the terminator out.
  const std::u16string text = qorwin::codec::toUtf16(std::to_string(status));
  const DWORD bytes = DWORD(text.size() * sizeof(WCHAR));
  if (!buffer || *bufferLength < bytes + sizeof(WCHAR)) {
    *bufferLength = bytes + sizeof(WCHAR);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), bytes + sizeof(WCHAR));
  *bufferLength = bytes;
  return TRUE;
}

// Nothing connects here: host and port are kept until HttpSendRequestA builds the URL. An empty
// server name is reported as an invalid URL.
HINTERNET InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR, LPCWSTR,
                           DWORD service, DWORD, DWORD_PTR context)
{
  namespace d = qorwinInet_detail;
  auto s = d::find(session, d::Kind::Session);
  if (!s)
    return nullptr;
  if (service != INTERNET_SERVICE_HTTP || !serverName || !*serverName) {
    SetLastError(service != INTERNET_SERVICE_HTTP ? ERROR_INVALID_PARAMETER : ERROR_INTERNET_INVALID_URL);
    return nullptr;
  }
  auto c = std::make_shared<d::Handle>(d::Kind::Connection);
  c->parent = s;
  c->host = qorwin::codec::toUtf8(serverName);
  c->port = port;
  return d::announce(c, context);
}

HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR, LPCWSTR,
                           LPCWSTR*, DWORD flags, DWORD_PTR context)
{
  namespace d = qorwinInet_detail;
  auto c = d::find(connection, d::Kind::Connection);
  if (!c)
    return nullptr;
  auto r = std::make_shared<d::Handle>(d::Kind::Request);
  r->parent = c;
  r->verb = verb && *verb ? qorwin::codec::toUtf8(verb) : "GET";
  r->object = objectName && *objectName ? qorwin::codec::toUtf8(objectName) : "/";
  // "index.html" becomes "/index.html".
  if (r->object[0] != '/')
    r->object = "/" + r->object;
  // INTERNET_FLAG_SECURE is the only flag this call reads.
  r->secure = (flags & INTERNET_FLAG_SECURE) != 0;
  // No accept types: no Accept header at all.
  r->headers.push_back("Accept:");
  return d::announce(r, context);
}

// Only requests made by HttpOpenRequestW take headers; a handle from InternetOpenUrlW is rejected.
// All lines are checked for a colon before any is kept, so a bad line adds nothing. Headers added
// after a send do not reach that transfer.
BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD)
{
  namespace d = qorwinInet_detail;
  auto r = d::find(request, d::Kind::Request);
  if (!r)
    return FALSE;
  if (!r->parent || r->parent->kind != d::Kind::Connection) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return FALSE;
  }
  const std::vector<std::string> lines = d::headerLines(d::wideText(headers, headersLength));
  if (lines.empty()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  for (const std::string& line : lines)
    if (line.find(':') == std::string::npos) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  r->headers.insert(r->headers.end(), lines.begin(), lines.end());
  return TRUE;
}

BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength)
{
  namespace d = qorwinInet_detail;
  d::lastResponseInfo.clear();
  auto r = d::find(request, d::Kind::Request);
  if (!r)
    return FALSE;
  if (!r->parent || r->parent->kind != d::Kind::Connection) {
    SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
    return FALSE;
  }
  const d::Handle& c = *r->parent;
  // A name that still holds a colon is no host name (an address with a port belongs in the port).
  if (c.host.find_first_of(":/ ") != std::string::npos) {
    SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    return FALSE;
  }
  d::Request t;
  t.url = std::string(r->secure ? "https://" : "http://") + c.host + ":" + std::to_string(c.port) + r->object;
  t.agent = c.parent ? c.parent->agent : std::string();
  t.headers = r->headers;
  // An empty Expect keeps libcurl from sending "Expect: 100-continue" with a body. Because the
  // caller's extra lines come after it, they may still set one.
  t.headers.push_back("Expect:");
  if (headers) {
    const std::vector<std::string> extra =
        d::headerLines(headersLength == DWORD(-1) ? std::string(headers) : std::string(headers, headersLength));
    t.headers.insert(t.headers.end(), extra.begin(), extra.end());
  }
  // A body makes the request a POST even when the verb is another.
  if (r->verb == "POST" || optionalLength > 0) {
    t.post = true;
    if (optional && optionalLength)
      t.postData.assign(static_cast<const char*>(optional), optionalLength);
  }
  const qorwin_detail::Curl* curl = qorwin_detail::curl();
  if (DWORD bad = d::checkUrl(t.url, curl)) {
    SetLastError(bad);
    return FALSE;
  }
  // open runs on the request handle itself, so sending again replaces any earlier transfer.
  if (DWORD error = d::open(*r, t, curl)) {
    SetLastError(error);
    return FALSE;
  }
  return TRUE;
}

// Lengths are in WCHARs. The buffer must also fit the terminator, which the returned length leaves
// out: with empty text, a length of 0 fails and asks for 1.
BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength)
{
  if (!error || !bufferLength) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::u16string& text = qorwinInet_detail::lastResponseInfo;
  *error = 0;
  if (!buffer || *bufferLength <= text.size()) {
    *bufferLength = DWORD(text.size() + 1);
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(buffer, text.c_str(), (text.size() + 1) * sizeof(WCHAR));
  *bufferLength = DWORD(text.size());
  return TRUE;
}

// Only system messages go into a buffer the caller gives; source, language and arguments are
// ignored. Size counts WCHARs including the terminator, "\r\n" is appended to each text, and the
// return leaves the terminator out.
DWORD FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD, LPWSTR buffer, DWORD size, va_list*)
{
  namespace d = qorwinInet_detail;
  if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || !buffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  for (const d::MessageText& m : d::messageTexts) {
    if (m.id != messageId)
      continue;
    const std::u16string w = qorwin::codec::toUtf16(d::messageText(m) + "\r\n");
    if (w.size() + 1 > size) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return 0;
    }
    std::memcpy(buffer, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
    return DWORD(w.size());
  }
  // Reached when no entry has the id.
  SetLastError(ERROR_MR_MID_NOT_FOUND);
  return 0;
}

namespace qorwin {
namespace test {
int openInternetSessions()
{
  return qorwinInet_detail::count(qorwinInet_detail::Kind::Session);
}
int openInternetRequests()
{
  return qorwinInet_detail::count(qorwinInet_detail::Kind::Request);
}
// Unlike openInternetSessions, this never goes down when a session is closed.
int internetSessionsOpened()
{
  auto& r = qorwinInet_detail::registry();
  std::lock_guard<std::mutex> guard(r.lock);
  return r.sessionsOpened;
}
DWORD internetTimeout()
{
  return qorwinInet_detail::kTimeoutMs;
}
}  // namespace test
}  // namespace qorwin
