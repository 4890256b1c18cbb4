// Loading the transfer library: dlopen and dlsym into one table of functions, on first use.
#include "qorwinCurl.h"

#include "win/WinBase.h"
#include "win/WinInet.h"
#include "win/qorwinLibraryEnvironment.h"

#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qorwinCurl_detail {

constexpr char kLibrary[] = "libcurl.so.4";

using qorwin_detail::Curl;

struct Loader
{
  std::mutex lock;
  std::string file = kLibrary;
  const Curl* loaded = nullptr;
  // Every table handed out: transfers keep theirs after a test names another library.
  std::vector<std::unique_ptr<Curl>> tables;
};

Loader& loader()
{
  static Loader* l = new Loader; // never destroyed: transfers may end during static destruction
  return *l;
}

// Requests fail as without a network; this line says why.
void reportFailure(const std::string& why)
{
  OutputDebugStringA(("Internet functions unavailable: " + why + "\n").c_str());
}

// Opens the library and finds every function; null (and the handle closed) when one is missing.
std::unique_ptr<Curl> load(const std::string& file)
{
  // The library and the TLS libraries it loads read names of files from the environment as they start (the
  // second TLS library as it is loaded, the key log at the global start): those are settled first.
  qorwin::settleLibraryEnvironment();
  void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    reportFailure(error ? error : file + " cannot be loaded");
    return nullptr;
  }
  auto table = std::make_unique<Curl>();
  const char* missing = nullptr;
#define QORWIN_CURL_FIND(name)                                                                               \
  table->name = reinterpret_cast<decltype(table->name)>(dlsym(library, "curl_" #name));                      \
  if (!table->name && !missing)                                                                              \
    missing = "curl_" #name;
  QORWIN_CURL_FUNCTIONS(QORWIN_CURL_FIND)
#undef QORWIN_CURL_FIND
  if (missing) {
    reportFailure(file + " lacks " + missing);
    dlclose(library);
    return nullptr;
  }
  // The library's global state, set up once for each library loaded; the handle is kept to the end.
  const CURLcode init = table->global_init(CURL_GLOBAL_DEFAULT);
  if (init != CURLE_OK) {
    reportFailure(file + " failed to start (error " + std::to_string(int(init)) + ")");
    return nullptr;
  }
  return table;
}

} // namespace qorwinCurl_detail

namespace qorwin_detail {

const Curl* curl()
{
  using namespace qorwinCurl_detail;
  Loader& l = loader();
  std::lock_guard<std::mutex> guard(l.lock);
  if (l.loaded)
    return l.loaded;
  if (std::unique_ptr<Curl> table = load(l.file)) {
    l.loaded = table.get();
    l.tables.push_back(std::move(table));
  }
  return l.loaded;
}

} // namespace qorwin_detail

namespace qorwin {
namespace test {
void setInternetLibrary(const std::string& file)
{
  qorwinCurl_detail::Loader& l = qorwinCurl_detail::loader();
  std::lock_guard<std::mutex> guard(l.lock);
  l.file = file.empty() ? qorwinCurl_detail::kLibrary : file;
  l.loaded = nullptr;
}
} // namespace test
} // namespace qorwin
