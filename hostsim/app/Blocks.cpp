/*
 * Lends zero-filled memory blocks and tracks each one in a set, so freeing an unknown or already
 * freed pointer is counted rather than passed to the C library. Blocks still live when the area is
 * destroyed are freed then.
 */
#include "app/Blocks.h"

#include <cstdlib>
#include <ostream>

namespace hostsim {

Blocks::~Blocks()
{
  for (void* block : live_)
    std::free(block);
}

void* Blocks::allocate(size_t byteCount)
{
  // A zero-byte request still gets one byte, so the pointer is distinct and non-null and can be
  // tracked and freed like any other.
  void* block = std::calloc(byteCount ? byteCount : 1, 1);
  if (block)
    live_.insert(block);
  return block;
}

bool Blocks::free(void* block)
{
  if (!live_.erase(block)) {
    ++badFrees_;
    return false;
  }
  std::free(block);
  return true;
}

void Blocks::report(std::ostream& out) const
{
  if (!live_.empty())
    out << "Memory blocks not freed: " << live_.size() << "\n";
  if (badFrees_)
    out << "Frees of unknown memory blocks: " << badFrees_ << "\n";
}

} // namespace hostsim
