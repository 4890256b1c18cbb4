// The count of a text implementation object, which no operation of the objects hands out.
#pragma once

#include "aip/qoraipTextObject.h"

#include <memory>

namespace qor {
namespace aip {
template <class T> struct CountProbe
{
  static int32_t of(const T* object) { return object->count_; }
};
} // namespace aip
} // namespace qor

template <class T> int32_t textCount(const T* object)
{
  return qor::aip::CountProbe<T>::of(object);
}
template <class T, class D> int32_t textCount(const std::unique_ptr<T, D>& object)
{
  return textCount(object.get());
}
