// The virtual table slot of a member function, read from the pointer to it (the Itanium C++ ABI of
// this platform: a pointer to a virtual member holds its slot's byte offset plus one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace slot_order {

// -1 for a non-virtual member.
template <class F> std::ptrdiff_t slotOf(F member)
{
  struct Representation
  {
    std::uintptr_t pointer;
    std::ptrdiff_t adjustment;
  };
  static_assert(sizeof(F) == sizeof(Representation), "a member pointer of two words");
  Representation r{};
  std::memcpy(&r, &member, sizeof r);
  return (r.pointer & 1) ? static_cast<std::ptrdiff_t>((r.pointer - 1) / sizeof(void*)) : -1;
}

} // namespace slot_order
