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

// Whether two counted records stand for one host object: both empty, both without an object, or their
// objects equal by the host.
template <class Data> bool sameHostObject(const Data* data, const Data* other)
{
  if (!data || !other)
    return !data && !other;
  if (!data->impl || !other->impl)
    return !data->impl && !other->impl;
  return data->impl->equals(other->impl);
}

} // namespace core
} // namespace qor
