// The place of a virtual operation in its class's operation table, counted as the class lists them:
// the destructor is place 0 and the first operation declared after it place 1. Read from the member
// pointer of the operation (the Itanium C++ ABI stores one more than the entry's byte offset in the
// table; a virtual destructor takes two entries). -1 for an operation that is not virtual.
// tableEntry gives the entry itself, for classes whose destructor is not first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qortest {

// The entry of a virtual operation in its class's table as the ABI counts it, from 0; -1 for an
// operation that is not virtual.
template <class MemberPointer> long tableEntry(MemberPointer operation)
{
  struct Representation
  {
    uintptr_t pointer;
    ptrdiff_t adjustment;
  };
  static_assert(sizeof(MemberPointer) == sizeof(Representation));
  Representation r;
  std::memcpy(&r, &operation, sizeof r);
  if (!(r.pointer & 1))
    return -1;
  return long((r.pointer - 1) / sizeof(void*));
}

template <class MemberPointer> long operationSlot(MemberPointer operation)
{
  const long entry = tableEntry(operation);
  return entry < 0 ? -1 : entry - 1;
}

}  // namespace qortest
