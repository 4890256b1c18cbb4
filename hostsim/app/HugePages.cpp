#include "app/HugePages.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace hostsim {

namespace {

size_t marked_ = 0;

// "always [madvise] never": lent on request, or to every range unasked; never: none at all.
bool lent()
{
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string line;
  return std::getline(in, line) &&
         (line.find("[madvise]") != std::string::npos || line.find("[always]") != std::string::npos);
}

// A million paths peak at some 640 MB; a user's limit on the program's memory keeps three quarters of it
// for what is not the heap.
size_t reserve()
{
  size_t size = size_t(1) << 30;
  for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit limit{};
    if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
      size = std::min<size_t>(size, limit.rlim_cur / 4);
  }
  return size;
}

} // namespace

void HugePages::ask()
{
  const char* no = std::getenv("QOR_HUGE_PAGES");
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if ((no && std::strcmp(no, "0") == 0) || (tunables && std::strstr(tunables, "glibc.malloc.")) || !lent())
    return;
  constexpr uintptr_t kHuge = 2 << 20;
  const size_t size = reserve();
  if (size < 4 * kHuge)
    return;
  // Blocks the allocator would map one by one (from 128 KB) come from the heap too, up to its largest
  // (32 MB), so that they are on huge pages; a heap that had shrunk would lose its mark, so it never
  // shrinks below what the run took.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // Grown once by the reserve: a block larger than the heap's room brings it, and it stays when freed.
  mallopt(M_TOP_PAD, static_cast<int>(size));
  const uintptr_t before = reinterpret_cast<uintptr_t>(sbrk(0));
  // Volatile: a block made only to be freed is otherwise no block at all to the compiler.
  void* volatile block = std::malloc(std::min<size_t>(mallinfo2().keepcost + (64 << 10), 31 << 20));
  std::free(block);
  const uintptr_t after = reinterpret_cast<uintptr_t>(sbrk(0));
  mallopt(M_TOP_PAD, 128 << 10);
  // All the heap grew by is marked; the kernel lends huge pages to the whole aligned ranges in it. The
  // pages the heap had before stay as they are.
  const uintptr_t from = before & ~uintptr_t(getpagesize() - 1);
  if (after > from && after - from >= size / 2 &&
      madvise(reinterpret_cast<void*>(from), after - from, MADV_HUGEPAGE) == 0)
    marked_ = after - from;
}

size_t HugePages::marked()
{
  return marked_;
}

} // namespace hostsim
