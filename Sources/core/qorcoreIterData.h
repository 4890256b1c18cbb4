// The release of an iterator's private data, shared by the iterators of art, layers, preferences and
// text: their one data pointer names a polymorphic object that owns what the walk holds.
#pragma once

namespace qor {
namespace core {

// Deletes the object that *data points to, through its virtual destructor, and clears the pointer.
template <class Data> void destroyIterData(Data** data)
{
  delete *data;
  *data = nullptr;
}

} // namespace core
} // namespace qor
