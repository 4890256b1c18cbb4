#include "app/HugePages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The flags the kernel keeps for the mapping that holds p ("hg": huge pages asked for); empty if none does.
std::string flagsOf(const void* p)
{
  const uintptr_t at = reinterpret_cast<uintptr_t>(p);
  std::ifstream smaps("/proc/self/smaps");
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    uintptr_t from = 0, to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-')
      inside = from <= at && at < to;
    else if (inside && line.rfind("VmFlags:", 0) == 0)
      return line + " ";
  }
  return {};
}

} // namespace

// Where huge pages are lent, a block of a large drawing (its text, an array of its paths) lies in the
// marked heap; the setting does nothing unasked.
TEST(HugePagesTest, BlocksOfALargeDrawingLieInTheMarkedHeap)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
#endif
  // A memory checker that runs the program puts its own allocator in place of the C library's.
  const char* preloaded = std::getenv("LD_PRELOAD");
  if (preloaded && std::strstr(preloaded, "vgpreload"))
    GTEST_SKIP() << "the memory checker's allocator is not the C library's";
  std::ifstream lent("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string mode;
  std::getline(lent, mode);
  if (mode.find("[never]") != std::string::npos || mode.empty() || std::getenv("QOR_HUGE_PAGES") ||
      std::getenv("GLIBC_TUNABLES"))
    GTEST_SKIP() << "no huge pages lent here, or the environment sets the heap";
  // What earlier tests of the process freed stays in the heap below the marked range: the first block is
  // larger than all of it, so that it cannot fit there, though it may begin in the heap's last free piece.
  const size_t freeBefore = mallinfo2().fordblks;
  hostsim::HugePages::ask();
  ASSERT_GT(hostsim::HugePages::marked(), 0u);
  // Above 128 KB the allocator would map a block of its own, unmarked.
  for (size_t size : {std::max(size_t(300) << 10, freeBefore + (64 << 10)), size_t(20) << 20}) {
    std::unique_ptr<char[]> block(new char[size]);
    EXPECT_NE(flagsOf(block.get() + size - 1).find(" hg "), std::string::npos) << size << " bytes";
  }
}
