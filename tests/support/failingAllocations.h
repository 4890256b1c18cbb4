// Allocations that fail on demand: while armed, the allocation numbered failAt (counting from 0) throws
// std::bad_alloc, and every block handed out meanwhile is remembered until it is freed, so a test sees
// what an operation left behind when it gave up. This header replaces the program's operator new and
// delete: include it in one source file of a test program only. Under valgrind give the run
// --soname-synonyms=somalloc=nouserintercepts, or valgrind puts its own operator new in place of this
// one, no allocation fails, and the tests that make one fail fail themselves.
#pragma once

#include <cstdlib>
#include <new>

namespace failingAllocations {

// Plain arrays: the bookkeeping itself allocates nothing.
struct Allocations
{
  bool armed = false;
  int count = 0;
  int failAt = -1;
  void* live[4096] = {};
  int liveCount = 0;
};
inline Allocations allocations;

// Starts counting afresh with allocation failAt to fail; disarm() stops failing and remembering.
inline void arm(int failAt)
{
  allocations = Allocations{};
  allocations.failAt = failAt;
  allocations.armed = true;
}
inline void disarm()
{
  allocations.armed = false;
}
// Blocks handed out while armed and not freed since.
inline int liveBlocks()
{
  return allocations.liveCount;
}

inline void remember(void* block)
{
  if (allocations.liveCount < 4096)
    allocations.live[allocations.liveCount++] = block;
}

inline void forget(void* block)
{
  for (int i = 0; i < allocations.liveCount; ++i)
    if (allocations.live[i] == block) {
      allocations.live[i] = allocations.live[--allocations.liveCount];
      return;
    }
}

} // namespace failingAllocations

void* operator new(std::size_t size)
{
  using failingAllocations::allocations;
  if (allocations.armed && allocations.count++ == allocations.failAt)
    throw std::bad_alloc();
  void* block = std::malloc(size ? size : 1);
  if (!block)
    throw std::bad_alloc();
  if (allocations.armed)
    failingAllocations::remember(block);
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
  try {
    return operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void operator delete(void* block) noexcept
{
  if (block && failingAllocations::allocations.armed)
    failingAllocations::forget(block);
  std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
  operator delete(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
  operator delete(block);
}
