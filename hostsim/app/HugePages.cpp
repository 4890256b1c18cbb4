#include "app/HugePages.h"

#include <sys/stat.h>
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

// A drawing, not the plug-in module, large enough that faulting in its heap takes longer than a start.
bool namesLargeFile(int argc, char** argv)
{
  constexpr off_t kLarge = 4 << 20;
  for (int i = 1; i < argc; ++i) {
    const size_t n = std::strlen(argv[i]);
    struct stat info;
    if (!(n > 3 && std::strcmp(argv[i] + n - 3, ".so") == 0) && ::stat(argv[i], &info) == 0 &&
        S_ISREG(info.st_mode) && info.st_size >= kLarge)
      return true;
  }
  return false;
}

} // namespace

void HugePages::ask(int argc, char** argv)
{
  const char* mark = std::getenv(kMark);
  if (mark && std::strcmp(mark, "asked") == 0) {
    // Started again: the allocator has read its setting; children start as the user started this.
    unsetenv(kTunables);
    unsetenv(kMark);
    return;
  }
  if ((mark && std::strcmp(mark, "0") == 0) || std::getenv(kTunables) || !argv || !argv[0] ||
      !namesLargeFile(argc, argv) || !lentOnRequest())
    return;
  setenv(kTunables, kSetting, 1);
  setenv(kMark, "asked", 1);
  execv("/proc/self/exe", argv);
  unsetenv(kTunables);
  unsetenv(kMark);
}

} // namespace hostsim
