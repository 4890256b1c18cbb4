// The implementation pointer behind a two-word client handle: one body serves every handle class
// that keeps its record (or owned implementation) behind a private data(), which befriends it.
#pragma once

namespace qor {
namespace core {

// The record (or owned implementation) behind the handle, no reference added; null for an empty handle.
template <class Handle> auto implPointer(const Handle& handle) -> decltype(handle.data())
{
  return handle.data();
}

} // namespace core
} // namespace qor
