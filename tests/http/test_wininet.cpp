// The internet layer over libcurl (loaded by the first request), against the test's own server on 127.0.0.1.
#include "qortestHttpServer.h"
#include "win/WinInet.h"
#include "win/WinTest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netdb.h>
#include <string>
#include <vector>

namespace qortest_wininet {

// Widens each byte to one char16_t unit without decoding, which is exact only for ASCII; every URL
// passed through it here is ASCII.
std::u16string wide(const std::string& s)
{
  return std::u16string(s.begin(), s.end());
}

// If opened is false, error holds GetLastError from the failed open and the other fields stay
// empty. status is the numeric code, statusText the same code queried as text, and
// readFailed/readError describe a failing read, if any.
struct Fetched
{
  bool opened = false;
  DWORD error = 0;
  DWORD status = 0;
  std::string statusText;
  std::string body;
  bool readFailed = false;
  DWORD readError = 0;
};

// Reads in 4096-byte chunks until a read reports zero bytes or fails. A failure keeps the bytes
// already read in f.body and records the error, so a cut answer can be checked for both its bytes
// and its error. Returns a copy of f.body.
std::string readAll(HINTERNET h, Fetched& f)
{
  char buffer[4096];
  DWORD n = 0;
  for (;;) {
    if (!InternetReadFile(h, buffer, sizeof buffer, &n)) {
      f.readFailed = true;
      f.readError = GetLastError();
      break;
    }
    if (n == 0)
      break;
    EXPECT_LE(n, DWORD(4096));
    f.body.append(buffer, n);
  }
  return f.body;
}

Fetched get(const std::string& url)
{
  Fetched f;
  // Each call opens and closes its own session, so the session and request counters return to zero
  // after it.
  HINTERNET session = InternetOpenW(u"Agent/1.0 (x86)", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  EXPECT_NE(session, nullptr);
  // Context 0, so a status callback would not announce this handle (see the announcement test
  // below).
  HINTERNET h = InternetOpenUrlW(session, wide(url).c_str(), nullptr, 0, 0x84000300, 0);
  f.opened = h != nullptr;
  if (h) {
    DWORD size = sizeof f.status;
    EXPECT_TRUE(HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &f.status, &size, nullptr));
    // The code as text fits in 8 UTF-16 units. The size comes back in bytes, so dividing by
    // sizeof(char16_t) gives the unit count: 6 bytes for "200" gives 3 units.
    char16_t text[8] = {};
    size = sizeof text;
    EXPECT_TRUE(HttpQueryInfoW(h, HTTP_QUERY_STATUS_CODE, text, &size, nullptr));
    f.statusText.assign(text, text + size / sizeof(char16_t));
    readAll(h, f);
    EXPECT_TRUE(InternetCloseHandle(h));
  } else {
    f.error = GetLastError();
  }
  EXPECT_TRUE(InternetCloseHandle(session));
  return f;
}

TEST(WinInet, GetDeliversEveryBodyWhateverTheStatus)
{
  qortest::HttpServer server;
  // 5 MiB plus 17 bytes, not a multiple of the 4096-byte read buffer. 4096 * 7 is a multiple of
  // 256, so without the i / 4096 term every 4096-byte block would be the same; with it, a repeated
  // or swapped block changes the body.
  std::string big(5 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < big.size(); ++i)
    big[i] = char(i * 7 + i / 4096);
  server.on("/text", {200, "hello \xc3\xa9", {}, qortest::HttpServer::Mode::Answer});
  server.on("/empty", {200, "", {}, qortest::HttpServer::Mode::Answer});
  server.on("/big", {200, big, {}, qortest::HttpServer::Mode::Answer});
  server.on("/error", {500, "server broke", {}, qortest::HttpServer::Mode::Answer});
  server.on("/moved", {302, "the page moved", {"Location: /text"}, qortest::HttpServer::Mode::Answer});
  struct Case
  {
    const char* path;
    std::string body;
    DWORD status;
  };
  const Case cases[] = {
      {"/text", "hello \xc3\xa9", 200},
      {"/empty", "", 200},
      {"/big", big, 200},
      {"/missing", "<html>not found</html>", 404},
      {"/error", "server broke", 500},
      // The redirection's own page is not part of the answer.
      {"/moved", "hello \xc3\xa9", 200},
  };
  for (const Case& c : cases) {
    const Fetched f = get(server.url(c.path));
    EXPECT_TRUE(f.opened) << c.path << " error " << f.error;
    EXPECT_FALSE(f.readFailed) << c.path;
    // EXPECT_TRUE on == rather than EXPECT_EQ keeps a 5 MiB body out of the failure message; only
    // its size is printed.
    EXPECT_TRUE(f.body == c.body) << c.path << ": " << f.body.size() << " bytes";
    EXPECT_EQ(f.status, c.status) << c.path;
    EXPECT_EQ(f.statusText, std::to_string(c.status)) << c.path;
  }
  // Only the first request's method and the agent given to InternetOpenW are checked; the two
  // counters show that get closed every handle it opened.
  const auto requests = server.requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].header("User-Agent"), "Agent/1.0 (x86)");
  EXPECT_EQ(qorwin::test::openInternetSessions(), 0);
  EXPECT_EQ(qorwin::test::openInternetRequests(), 0);
}

TEST(WinInet, FailuresCarryTheirErrorNumbers)
{
  struct Case
  {
    std::string url;
    DWORD error;
  };
  // A closed port cannot connect; unknown schemes and text with no scheme, the empty string
  // included, are unrecognized; a bare scheme, a single slash, a port out of range and a host with
  // a space are invalid. In every case InternetOpenUrlW itself fails, so opened is false.
  const Case cases[] = {
      {"http://127.0.0.1:" + std::to_string(qortest::HttpServer::closedPort()) + "/", ERROR_INTERNET_CANNOT_CONNECT},
      {"ftp://127.0.0.1/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"gopher://127.0.0.1/", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"127.0.0.1/page", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"", ERROR_INTERNET_UNRECOGNIZED_SCHEME},
      {"http://", ERROR_INTERNET_INVALID_URL},
      {"http:/127.0.0.1/", ERROR_INTERNET_INVALID_URL},
      {"http://127.0.0.1:99999999/", ERROR_INTERNET_INVALID_URL},
      {"http://bad host/", ERROR_INTERNET_INVALID_URL},
  };
  for (const Case& c : cases) {
    const Fetched f = get(c.url);
    EXPECT_FALSE(f.opened) << c.url;
    EXPECT_EQ(f.error, c.error) << c.url;
  }
}

TEST(WinInet, AnAnswerCutShortHandsOutItsBytesThenFails)
{
  qortest::HttpServer server;
  server.on("/cut", {200, std::string(20000, 'p'), {}, qortest::HttpServer::Mode::Partial});
  server.on("/short", {200, "16", {}, qortest::HttpServer::Mode::Answer, 4});
  server.on("/closed", {200, "", {}, qortest::HttpServer::Mode::Close});
  // Of the 20000 bytes set for /cut, the reads hand out 10000, then fail with a connection reset;
  // the bytes received before the failure are kept.
  const Fetched cut = get(server.url("/cut"));
  ASSERT_TRUE(cut.opened);
  EXPECT_EQ(cut.body, std::string(10000, 'p'));
  EXPECT_TRUE(cut.readFailed);
  EXPECT_EQ(cut.readError, DWORD(ERROR_INTERNET_CONNECTION_RESET));
  // The two body bytes are delivered and the reads then end in a reset as well; only readError is
  // checked here.
  const Fetched shortOne = get(server.url("/short"));
  EXPECT_EQ(shortOne.body, "16");
  EXPECT_EQ(shortOne.readError, DWORD(ERROR_INTERNET_CONNECTION_RESET));
  // A connection closed before any answer is a reset one too.
  const Fetched closed = get(server.url("/closed"));
  EXPECT_FALSE(closed.opened);
  EXPECT_EQ(closed.error, DWORD(ERROR_INTERNET_CONNECTION_RESET));
}

// An answer without end is handed out as it comes; closing its handle ends the transfer.
TEST(WinInet, AnEndlessAnswerIsReadAsItComesUntilItsHandleIsClosed)
{
  qortest::HttpServer server;
  server.on("/endless", {200, "0123456789", {}, qortest::HttpServer::Mode::Flood});
  HINTERNET session = InternetOpenW(u"A", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET h = InternetOpenUrlW(session, wide(server.url("/endless")).c_str(), nullptr, 0, 0x84000300, 0);
  ASSERT_NE(h, nullptr);
  std::string body;
  char buffer[4096];
  DWORD n = 0;
  // Stops at 100000 bytes or on a failed or empty read; the assert after it passes only if 100000
  // bytes arrived. The route repeats "0123456789", so the first 20 bytes are two copies.
  while (body.size() < 100000 && InternetReadFile(h, buffer, sizeof buffer, &n) && n > 0)
    body.append(buffer, n);
  ASSERT_GE(body.size(), 100000u);
  EXPECT_EQ(body.compare(0, 20, "01234567890123456789"), 0);
  EXPECT_TRUE(InternetCloseHandle(h));
  // The closed request no longer counts as open, though the server never finished its answer.
  EXPECT_FALSE(InternetReadFile(h, buffer, sizeof buffer, &n)) << "the handle is gone";
  EXPECT_TRUE(InternetCloseHandle(session));
  EXPECT_EQ(qorwin::test::openInternetRequests(), 0);
}

// One record per status callback call. For HANDLE_CREATED with a result structure of the right
// size, record keeps dwResult, which the test expects to equal the new handle. With a non-zero
// deadline, record sets it on the handle from inside the callback, before the transfer starts.
// Both static members are shared; the test puts deadline back to 0 at its end.
struct Announced
{
  HINTERNET handle;
  DWORD_PTR context;
  DWORD status;
  DWORD_PTR result;
  // The deadline the callback gives the handle, 0 for none.
  static ULONGLONG deadline;
  static std::vector<Announced> all;
  static void CALLBACK record(HINTERNET handle, DWORD_PTR context, DWORD status, LPVOID info, DWORD length)
  {
    DWORD_PTR result = 0;
    if (status == INTERNET_STATUS_HANDLE_CREATED && length == sizeof(INTERNET_ASYNC_RESULT))
      result = static_cast<INTERNET_ASYNC_RESULT*>(info)->dwResult;
    all.push_back({handle, context, status, result});
    if (deadline) {
      EXPECT_TRUE(InternetSetOptionW(handle, QORWIN_INTERNET_OPTION_DEADLINE, &deadline, sizeof deadline));
    }
  }
};
ULONGLONG Announced::deadline = 0;
std::vector<Announced> Announced::all;

// A handle is announced before its transfer begins, so that it gets a deadline that holds for the
// whole transfer, however much the server goes on sending.
TEST(WinInet, ANewHandleIsAnnouncedAndADeadlineEndsItsTransfer)
{
  qortest::HttpServer server;
  server.on("/text", {200, "hello", {}, qortest::HttpServer::Mode::Answer});
  server.on("/drip", {200, "abc", {}, qortest::HttpServer::Mode::Drip, -1, 5});
  HINTERNET session = InternetOpenW(u"A", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  // nullptr comes back because the session had no callback before; a null handle gets
  // INTERNET_INVALID_STATUS_CALLBACK instead.
  EXPECT_EQ(InternetSetStatusCallbackW(session, &Announced::record), nullptr);
  EXPECT_EQ(InternetSetStatusCallbackW(nullptr, &Announced::record), INTERNET_INVALID_STATUS_CALLBACK);

  HINTERNET quiet = InternetOpenUrlW(session, wide(server.url("/text")).c_str(), nullptr, 0, 0x84000300, 0);
  ASSERT_NE(quiet, nullptr);
  EXPECT_TRUE(Announced::all.empty()) << "a handle without a context is not announced";
  InternetCloseHandle(quiet);

  HINTERNET h = InternetOpenUrlW(session, wide(server.url("/text")).c_str(), nullptr, 0, 0x84000300, 42);
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(Announced::all.size(), 1u);
  EXPECT_EQ(Announced::all[0].handle, h);
  EXPECT_EQ(Announced::all[0].context, DWORD_PTR(42));
  EXPECT_EQ(Announced::all[0].status, DWORD(INTERNET_STATUS_HANDLE_CREATED));
  EXPECT_EQ(Announced::all[0].result, reinterpret_cast<DWORD_PTR>(h));
  InternetCloseHandle(h);

  // A deadline already past: the server is never asked.
  const std::size_t asked = server.requests().size();
  // The deadline is set equal to the current simulated time, and that already counts as reached.
  qorwin::advanceClock(10);
  Announced::deadline = qorwin::now();
  EXPECT_EQ(InternetOpenUrlW(session, wide(server.url("/text")).c_str(), nullptr, 0, 0x84000300, 42), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_TIMEOUT));
  EXPECT_EQ(server.requests().size(), asked);

  // A server that keeps sending a byte now and then: the reads end at the deadline.
  Announced::deadline = qorwin::now() + 5000;
  h = InternetOpenUrlW(session, wide(server.url("/drip")).c_str(), nullptr, 0, 0x84000300, 42);
  ASSERT_NE(h, nullptr);
  char buffer[16];
  DWORD n = 0;
  std::string body;
  for (int i = 0; i < 3 && InternetReadFile(h, buffer, sizeof buffer, &n) && n > 0; ++i)
    body.append(buffer, n);
  EXPECT_EQ(body.compare(0, 1, "a"), 0);
  qorwin::advanceClock(5000);
  BOOL read = TRUE;
  // read keeps the result of the last call, so after the loop it is FALSE only if a read failed,
  // not if one returned zero bytes.
  for (int i = 0; i < 1000 && (read = InternetReadFile(h, buffer, sizeof buffer, &n)) && n > 0; ++i)
    body.append(buffer, n);
  EXPECT_FALSE(read);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_TIMEOUT));
  InternetCloseHandle(h);

  Announced::deadline = 0;
  // The deadline option is accepted only on handles like those the callback received: on the
  // session it fails with an incorrect handle type, and option 6 is rejected as invalid. 8 is
  // sizeof(ULONGLONG).
  EXPECT_FALSE(InternetSetOptionW(session, QORWIN_INTERNET_OPTION_DEADLINE, &Announced::deadline, 8));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INCORRECT_HANDLE_TYPE));
  EXPECT_FALSE(InternetSetOptionW(session, 6, &Announced::deadline, 8));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_INVALID_OPTION));
  InternetCloseHandle(session);
}

TEST(WinInet, PostSendsItsHeadersAndBodyUnchanged)
{
  qortest::HttpServer server;
  server.on("/form", {200, "", {}, qortest::HttpServer::Mode::Echo});
  HINTERNET session = InternetOpenW(u"Session agent", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET connection = InternetConnectW(session, u"127.0.0.1", INTERNET_PORT(server.port()), nullptr, nullptr,
                                          INTERNET_SERVICE_HTTP, 0, 0);
  ASSERT_NE(connection, nullptr);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/form?x=1", nullptr, nullptr, nullptr, 0x80400300, 0);
  ASSERT_NE(request, nullptr);
  // Lines are separated by \n alone; the server must receive each header value exactly as given.
  const std::u16string headers =
      u"Host: 127.0.0.1\nUser-Agent: Request agent\nKeep-Alive: 300\nConnection: keep-alive\n"
      u"Content-Type: application/x-www-form-urlencoded charset=utf-8\n";
  ASSERT_TRUE(HttpAddRequestHeadersW(request, headers.c_str(), DWORD(headers.size()), HTTP_ADDREQ_FLAG_ADD));
  // 12 characters plus 3000 'z' make 3012 bytes. The echo must match them, the server must see
  // Content-Length 3012, and no Accept or Expect header may be added by the layer.
  std::string body = "a=1&b=x%20y&";
  body += std::string(3000, 'z');
  ASSERT_TRUE(HttpSendRequestA(request, nullptr, 0, body.data(), DWORD(body.size())));
  Fetched f;
  readAll(request, f);
  EXPECT_EQ(f.body, body);
  InternetCloseHandle(request);
  InternetCloseHandle(connection);
  InternetCloseHandle(session);

  const auto requests = server.requests();
  ASSERT_EQ(requests.size(), 1u);
  const auto& r = requests[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.target, "/form?x=1");
  EXPECT_EQ(r.body, body);
  EXPECT_EQ(r.header("Host"), "127.0.0.1");
  EXPECT_EQ(r.header("User-Agent"), "Request agent");
  EXPECT_EQ(r.header("Keep-Alive"), "300");
  EXPECT_EQ(r.header("Connection"), "keep-alive");
  EXPECT_EQ(r.header("Content-Type"), "application/x-www-form-urlencoded charset=utf-8");
  EXPECT_EQ(r.header("Content-Length"), std::to_string(body.size()));
  EXPECT_FALSE(r.hasHeader("Accept"));
  EXPECT_FALSE(r.hasHeader("Expect"));
}

TEST(WinInet, AHostNameWithAPortInItIsNotFound)
{
  HINTERNET session = InternetOpenW(u"A", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET connection = InternetConnectW(session, u"127.0.0.1:1", 80, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
  HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/", nullptr, nullptr, nullptr, 0, 0);
  EXPECT_FALSE(HttpSendRequestA(request, nullptr, 0, nullptr, 0));
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INTERNET_NAME_NOT_RESOLVED));
  InternetCloseHandle(request);
  InternetCloseHandle(connection);
  InternetCloseHandle(session);
}

// The transfer library and its dependencies stay out of a process until the first request needs them.
// Run by the test below in a program of its own, so that no earlier test of the process has loaded it:
// writes whether it was loaded at start, after a session and after a request ("0 0 1" as it should be).
TEST(WinInetProgram, DISABLED_ReportTransferLibraryLoads)
{
  // The output path comes from the environment set by the test that launches this one; without it
  // this test fails at once.
  const char* out = std::getenv("QOR_TRANSFER_RUN_OUT");
  ASSERT_NE(out, nullptr);
  // RTLD_NOLOAD only finds a library already in the process and loads nothing, so the check cannot
  // load libcurl itself; dlclose releases the reference that a successful lookup takes.
  const auto loaded = [] {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library)
      dlclose(library);
    return library != nullptr;
  };
  const bool atStart = loaded();
  qortest::HttpServer server;
  server.on("/page", {200, "here", {}, qortest::HttpServer::Mode::Answer});
  HINTERNET session = InternetOpenW(u"A", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  ASSERT_NE(session, nullptr);
  const bool afterSession = loaded();
  InternetCloseHandle(session);
  ASSERT_EQ(get(server.url("/page")).body, "here");
  // Booleans are written as 0 or 1, for example "0 0 1".
  std::ofstream(out) << atStart << ' ' << afterSession << ' ' << loaded();
}

TEST(WinInet, TheTransferLibraryIsLoadedByTheFirstRequest)
{
  // mkdtemp replaces the XXXXXX in place, so after the call folder holds the name of the created
  // directory.
  char folder[] = "/tmp/qor-transfer-run-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const std::string out = std::string(folder) + "/run.txt";
  // The child process is this same test binary, read from /proc/self/exe.
  const std::string self = std::filesystem::read_symlink("/proc/self/exe");
  // Not one of the shards this process may be: the one test alone.
  const std::string command = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX QOR_TRANSFER_RUN_OUT='" + out +
                              "' '" + self +
                              "' --gtest_filter=WinInetProgram.DISABLED_ReportTransferLibraryLoads"
                              " --gtest_also_run_disabled_tests >/dev/null 2>&1";
  // Zero only if the child exits with 0, that is, if the disabled test passed; its output goes to
  // /dev/null, so run.txt carries the result.
  EXPECT_EQ(std::system(command.c_str()), 0);
  std::string found;
  std::getline(std::ifstream(out), found);
  // A missing or empty file leaves found empty and fails this check.
  EXPECT_EQ(found, "0 0 1") << "loaded at start, after a session, after a request";
  std::filesystem::remove_all(folder);
}

// Without its transfer library every request fails as on a machine without a network, and the
// debugger output says why; a URL known to be bad is still called so. Sessions open as ever, and
// requests go out again once the library can be loaded.
TEST(WinInet, WithoutTheTransferLibraryRequestsFailAsWithoutANetwork)
{
  qortest::HttpServer server;
  server.on("/page", {200, "here", {}, qortest::HttpServer::Mode::Answer});
  // Makes a POST through connect and open request, returns 0 on success or the send's error, and
  // closes all three handles either way.
  const auto post = [&server] {
    HINTERNET session = InternetOpenW(u"A", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
    HINTERNET connection = InternetConnectW(session, u"127.0.0.1", INTERNET_PORT(server.port()), nullptr,
                                            nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    HINTERNET request = HttpOpenRequestW(connection, u"POST", u"/page", nullptr, nullptr, nullptr, 0, 0);
    EXPECT_NE(request, nullptr);
    char body[] = "a=1";
    const DWORD error = HttpSendRequestA(request, nullptr, 0, body, 3) ? 0 : GetLastError();
    InternetCloseHandle(request);
    InternetCloseHandle(connection);
    InternetCloseHandle(session);
    return error;
  };
  const struct
  {
    const char* library;
    const char* says;
  } cases[] = {
      {"libqorwin-missing.so.4", "libqorwin-missing.so.4: cannot open shared object file"},
      {"libm.so.6", "libm.so.6 lacks curl_global_init"},
  };
  for (const auto& c : cases) {
    // setInternetLibrary picks the file the layer loads for the next request; the debug output is
    // cleared so that find sees only this case's text.
    qorwin::test::setInternetLibrary(c.library);
    qorwin::clearDebugOutput();
    const Fetched f = get(server.url("/page"));
    EXPECT_FALSE(f.opened) << c.library;
    EXPECT_EQ(f.error, DWORD(ERROR_INTERNET_CANNOT_CONNECT)) << c.library;
    EXPECT_NE(qorwin::debugOutput().find("Internet functions unavailable: " + std::string(c.says)),
              std::string::npos)
        << qorwin::debugOutput();
    EXPECT_EQ(post(), DWORD(ERROR_INTERNET_CANNOT_CONNECT)) << c.library;
    // Scheme and URL errors stay as they were without the library, so the URL is judged before the
    // library is needed.
    EXPECT_EQ(get("ftp://127.0.0.1/file").error, DWORD(ERROR_INTERNET_UNRECOGNIZED_SCHEME)) << c.library;
    EXPECT_EQ(get("http://").error, DWORD(ERROR_INTERNET_INVALID_URL)) << c.library;
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(qorwin::test::openInternetRequests(), 0);

  // An empty name brings back the normal library; one GET and one POST then reach the server,
  // hence 2 requests.
  qorwin::test::setInternetLibrary("");
  EXPECT_EQ(get(server.url("/page")).body, "here");
  EXPECT_EQ(post(), DWORD(0));
  EXPECT_EQ(server.requests().size(), 2u);
}

// The system's texts, and this machine's own words for the internet errors whose cause it knows; the
// other internet errors have none.
TEST(WinInet, MessageTextsComeFromTheSystemAndTheHost)
{
  char own[256];
  // strerror_r is the form that returns a string, possibly one other than own; "\r\n" is appended
  // because every expected text ends with it, as the system text does.
  const auto host = [&own](int error) { return std::string(strerror_r(error, own, sizeof own)) + "\r\n"; };
  const struct
  {
    DWORD error;
    std::string text;
  } cases[] = {
      {5, "Access is denied.\r\n"},
      {ERROR_INTERNET_TIMEOUT, host(ETIMEDOUT)},
      {ERROR_INTERNET_CANNOT_CONNECT, host(ECONNREFUSED)},
      {ERROR_INTERNET_CONNECTION_ABORTED, host(ECONNABORTED)},
      {ERROR_INTERNET_CONNECTION_RESET, host(ECONNRESET)},
      {ERROR_INTERNET_NAME_NOT_RESOLVED, std::string(gai_strerror(EAI_NONAME)) + "\r\n"},
      {ERROR_INTERNET_UNRECOGNIZED_SCHEME, ""},
      {ERROR_INTERNET_INVALID_URL, ""},
      {ERROR_HTTP_INVALID_SERVER_RESPONSE, ""},
      {4242, ""},
  };
  for (const auto& c : cases) {
    // A zeroed buffer for each case; n counts the characters written, and 0 for an error with no
    // text matches the empty expectations.
    WCHAR buffer[4095] = {0};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, c.error, 0x400, buffer, 4095, nullptr);
    // The texts are ASCII.
    EXPECT_EQ(n, DWORD(c.text.size())) << c.error;
    EXPECT_EQ(std::string(buffer, buffer + n), c.text) << c.error;
  }
}

}  // namespace qortest_wininet
