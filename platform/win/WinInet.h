// The internet subset of the Windows API that the framework calls (sessions, URL requests, HTTP requests
// on a connection), over libcurl (loaded by the first request), plus the system's message texts for error
// numbers. Opening a URL or sending a request returns once the answer's headers are in; reads then take the
// body as it arrives, so a transfer holds only a little of it at a time and stops when its handle is closed.
// Time-outs follow the layer's clock, so tests advance the clock instead of waiting.
#pragma once

#include <cstdarg>
#include <string>

#include "win/WinMinTypes.h"

typedef void* HINTERNET;
typedef WORD INTERNET_PORT;

#define INTERNET_OPEN_TYPE_PRECONFIG 0
#define INTERNET_OPEN_TYPE_DIRECT 1
#define INTERNET_SERVICE_HTTP 3
#define INTERNET_DEFAULT_HTTP_PORT 80
#define INTERNET_DEFAULT_HTTPS_PORT 443

#define INTERNET_FLAG_RELOAD 0x80000000
#define INTERNET_FLAG_NO_CACHE_WRITE 0x04000000
#define INTERNET_FLAG_SECURE 0x00800000
#define INTERNET_FLAG_KEEP_CONNECTION 0x00400000
#define INTERNET_FLAG_NO_AUTO_REDIRECT 0x00200000
#define INTERNET_FLAG_NO_UI 0x00000200
#define INTERNET_FLAG_PRAGMA_NOCACHE 0x00000100

#define HTTP_ADDREQ_FLAG_ADD 0x20000000
#define HTTP_ADDREQ_FLAG_REPLACE 0x80000000

#define HTTP_QUERY_STATUS_CODE 19
#define HTTP_QUERY_FLAG_NUMBER 0x20000000

#define INTERNET_STATUS_HANDLE_CREATED 60
#define INTERNET_INVALID_STATUS_CALLBACK ((INTERNET_STATUS_CALLBACK)(-1L))

// This layer's own option, with no counterpart in the system's: a ULONGLONG tick of GetTickCount64 by
// which every transfer of a request handle must end; past it, the call under way fails with
// ERROR_INTERNET_TIMEOUT. 0 takes it away.
#define QORWIN_INTERNET_OPTION_DEADLINE 0x7F000001

#define ERROR_INTERNET_TIMEOUT 12002
#define ERROR_INTERNET_EXTENDED_ERROR 12003
#define ERROR_INTERNET_INTERNAL_ERROR 12004
#define ERROR_INTERNET_INVALID_URL 12005
#define ERROR_INTERNET_UNRECOGNIZED_SCHEME 12006
#define ERROR_INTERNET_NAME_NOT_RESOLVED 12007
#define ERROR_INTERNET_INVALID_OPTION 12009
#define ERROR_INTERNET_OPERATION_CANCELLED 12017
#define ERROR_INTERNET_INCORRECT_HANDLE_TYPE 12018
#define ERROR_INTERNET_CANNOT_CONNECT 12029
#define ERROR_INTERNET_CONNECTION_ABORTED 12030
#define ERROR_INTERNET_CONNECTION_RESET 12031
#define ERROR_INTERNET_SEC_CERT_DATE_INVALID 12037
#define ERROR_INTERNET_SEC_CERT_CN_INVALID 12038
#define ERROR_INTERNET_INVALID_CA 12045
#define ERROR_INTERNET_SEC_CERT_ERRORS 12055
#define ERROR_HTTP_HEADER_NOT_FOUND 12150
#define ERROR_HTTP_INVALID_SERVER_RESPONSE 12152
#define ERROR_HTTP_REDIRECT_FAILED 12156
#define ERROR_INTERNET_SECURITY_CHANNEL_ERROR 12157

typedef void(CALLBACK* INTERNET_STATUS_CALLBACK)(HINTERNET handle, DWORD_PTR context, DWORD status,
                                                 LPVOID information, DWORD informationLength);
struct INTERNET_ASYNC_RESULT
{
  DWORD_PTR dwResult;
  DWORD dwError;
};

HINTERNET InternetOpenW(LPCWSTR agent, DWORD accessType, LPCWSTR proxy, LPCWSTR proxyBypass, DWORD flags);
// With a context other than 0 and a status callback on the session, the new handle is announced
// (INTERNET_STATUS_HANDLE_CREATED, on the calling thread) before the transfer begins, so its options can
// be set and it can be closed while this call waits.
HINTERNET InternetOpenUrlW(HINTERNET session, LPCWSTR url, LPCWSTR headers, DWORD headersLength, DWORD flags,
                           DWORD_PTR context);
// Waits until some of the body has come (or its end, or a failure), then hands out what is there, at most
// bytesToRead; 0 bytes read is the end of the body. A transfer with nothing new for 30 s of the layer's
// clock fails with ERROR_INTERNET_TIMEOUT.
BOOL InternetReadFile(HINTERNET file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead);
// Closing a handle, from any thread, cancels the transfers that run on it or on a handle made from it
// (they fail with 12017).
BOOL InternetCloseHandle(HINTERNET handle);
// Handles made from this one afterwards report to the callback; answers the one it had before.
INTERNET_STATUS_CALLBACK InternetSetStatusCallbackW(HINTERNET handle, INTERNET_STATUS_CALLBACK callback);
// Only QORWIN_INTERNET_OPTION_DEADLINE, on request handles.
BOOL InternetSetOptionW(HINTERNET handle, DWORD option, LPVOID buffer, DWORD bufferLength);
// Only HTTP_QUERY_STATUS_CODE (as text, or with HTTP_QUERY_FLAG_NUMBER as a DWORD): the final answer's
// status once its headers are in, redirections followed.
BOOL HttpQueryInfoW(HINTERNET request, DWORD infoLevel, LPVOID buffer, LPDWORD bufferLength, LPDWORD index);
HINTERNET InternetConnectW(HINTERNET session, LPCWSTR serverName, INTERNET_PORT port, LPCWSTR userName,
                           LPCWSTR password, DWORD service, DWORD flags, DWORD_PTR context);
HINTERNET HttpOpenRequestW(HINTERNET connection, LPCWSTR verb, LPCWSTR objectName, LPCWSTR version,
                           LPCWSTR referrer, LPCWSTR* acceptTypes, DWORD flags, DWORD_PTR context);
// Header lines end in LF or CR LF; a length of (DWORD)-1 means a NUL-terminated text.
BOOL HttpAddRequestHeadersW(HINTERNET request, LPCWSTR headers, DWORD headersLength, DWORD modifiers);
BOOL HttpSendRequestA(HINTERNET request, LPCSTR headers, DWORD headersLength, LPVOID optional,
                      DWORD optionalLength);
BOOL InternetGetLastResponseInfoW(LPDWORD error, LPWSTR buffer, LPDWORD bufferLength);

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000
#define ERROR_FILE_TOO_LARGE 223L
#define ERROR_MR_MID_NOT_FOUND 317L
// Knows the texts of the common system errors, and of the internet errors whose cause this machine
// names itself (time-out, refused or reset connection, unknown host name): its own words for them.
// Other internet errors have none. Every text ends in CR LF, as the system's do.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     va_list* arguments);

namespace qorwin {
namespace test {
// Internet handles of each kind that are open now, and sessions opened since the process started.
int openInternetSessions();
int openInternetRequests();
int internetSessionsOpened();
// The idle time after which a transfer fails with 12002, in milliseconds of the layer's clock.
DWORD internetTimeout();
// The file the transfer library is loaded from at its next use (the system's libcurl when empty). One that
// cannot be loaded makes requests fail as on a machine without a network (12029), with a debugger line.
void setInternetLibrary(const std::string& file);
}  // namespace test
}  // namespace qorwin
