// The count of a text implementation object, which no operation of the objects hands out: read as
// every counted object's count is, its first field.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

template <class T> int32_t textCount(const T* object)
{
  int32_t count = 0;
  std::memcpy(&count, static_cast<const void*>(object), sizeof count);
  return count;
}
template <class T, class D> int32_t textCount(const std::unique_ptr<T, D>& object)
{
  return textCount(object.get());
}
