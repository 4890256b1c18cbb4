#include "app/HugePages.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace hostsim {

namespace {

constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr const char* kSetting = "glibc.malloc.hugetlb=1";
// Set beside the tunable so that the program started again knows the tunable is its own.
constexpr const char* kMark = "QOR_HUGE_PAGES";

bool lentOnRequest()
{
  // "always [madvise] never": only on request. Always: the heap gets them unasked; never: none at all.
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(in, line) && line.find("[madvise]") != std::string::npos;
}

} // namespace

void HugePages::ask(char** argv)
{
  const char* mark = std::getenv(kMark);
  if (mark && std::strcmp(mark, "asked") == 0) {
    // Started again: the allocator has read its setting; children start as the user started this.
    unsetenv(kTunables);
    unsetenv(kMark);
    return;
  }
  if ((mark && std::strcmp(mark, "0") == 0) || std::getenv(kTunables) || !argv || !argv[0] || !lentOnRequest())
    return;
  setenv(kTunables, kSetting, 1);
  setenv(kMark, "asked", 1);
  execv("/proc/self/exe", argv);
  unsetenv(kTunables);
  unsetenv(kMark);
}

} // namespace hostsim
