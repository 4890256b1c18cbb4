// The one count raiser of the framework's counted objects (the text objects, fonts, the container and
// unique-id wrappers).
#pragma once

namespace qor {
namespace aip {

// One more count of a counted object; null passes through. Each counted class lets this one function
// reach its count, its first field.
template <class Counted> Counted* retain(Counted* object)
{
  if (object)
    ++object->count_;
  return object;
}

} // namespace aip
} // namespace qor
