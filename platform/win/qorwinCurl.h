// The transfer library under the internet functions, loaded on first use: most runs never go on the
// internet, so they neither link nor load it and the twenty-odd libraries it brings along.
// Not part of the layer's API.
#pragma once

#include <curl/curl.h>

namespace qorwin_detail {

// The library's functions the internet layer calls, each typed as the library's header declares it.
#define QORWIN_CURL_FUNCTIONS(X)                                                                             \
  X(global_init)                                                                                             \
  X(easy_init)                                                                                               \
  X(easy_cleanup)                                                                                            \
  X(easy_setopt)                                                                                             \
  X(easy_getinfo)                                                                                            \
  X(easy_pause)                                                                                              \
  X(multi_init)                                                                                              \
  X(multi_cleanup)                                                                                           \
  X(multi_add_handle)                                                                                        \
  X(multi_remove_handle)                                                                                     \
  X(multi_perform)                                                                                           \
  X(multi_info_read)                                                                                         \
  X(multi_poll)                                                                                              \
  X(slist_append)                                                                                            \
  X(slist_free_all)                                                                                          \
  X(url)                                                                                                     \
  X(url_set)                                                                                                 \
  X(url_cleanup)

struct Curl
{
#define QORWIN_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  QORWIN_CURL_FUNCTIONS(QORWIN_CURL_MEMBER)
#undef QORWIN_CURL_MEMBER
};

// The library, loaded and its global state set up on the first call that finds it; null while it cannot
// be loaded, after a debugger line saying why (each call tries again). A table once handed out stays
// valid for the rest of the process.
const Curl* curl();

} // namespace qorwin_detail
