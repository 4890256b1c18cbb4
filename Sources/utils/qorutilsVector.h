// A vector with the framework's virtual interface; pointer elements are never deleted by it.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace qor {
namespace utils {

// Wraps std::vector, keeping insertion order and allowing duplicates; copying the vector copies
// the elements themselves.
template <typename T>
class Vector
{
public:
  using Storage = std::vector<T>;
  using iterator = typename Storage::iterator;
  using const_iterator = typename Storage::const_iterator;

  Vector() = default;
  Vector(const Vector&) = default;
  Vector& operator=(const Vector&) = default;
  virtual ~Vector() = default;

  virtual iterator begin() { return items.begin(); }
  virtual const_iterator begin() const { return items.begin(); }
  virtual iterator end() { return items.end(); }
  virtual const_iterator end() const { return items.end(); }
  virtual T& front() { return items.front(); }
  virtual const T& front() const { return items.front(); }
  virtual T& back() { return items.back(); }
  virtual const T& back() const { return items.back(); }
  virtual bool isEmpty() const { return items.empty(); }
  virtual size_t size() const { return items.size(); }
  // Keeps the storage for the next elements.
  virtual void clear() { items.clear(); }
  virtual void pushBack(const T& value) { items.push_back(value); }
  virtual void popBack() { items.pop_back(); }
  // An index not below the size throws the standard range error "invalid vector<T> subscript".
  virtual T& at(size_t index)
  {
    check(index);
    return items[index];
  }
  virtual const T& at(size_t index) const
  {
    check(index);
    return items[index];
  }
  // Goes through at(), so unlike std::vector's operator[] an index at or past the size throws
  // out_of_range.
  virtual T& operator[](size_t index) { return at(index); }
  virtual const T& operator[](size_t index) const { return at(index); }
  virtual bool contains(const T& value) const
  {
    return std::find(items.begin(), items.end(), value) != items.end();
  }
  // The returned iterator is the same one stored in out; iterators taken before the call may be
  // invalid afterwards, since the vector can reallocate.
  virtual iterator insert(iterator& out, iterator position, const T& value)
  {
    out = items.insert(position, value);
    return out;
  }
  // An index at or past the size returns false instead of throwing, unlike at(); later elements
  // shift down by one.
  virtual bool removeAt(size_t index)
  {
    if (index >= items.size())
      return false;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
  }
  // out becomes the iterator after the erased element, which is end() when the last one was
  // erased.
  virtual iterator erase(iterator& out, iterator position)
  {
    out = items.erase(position);
    return out;
  }
private:
  // An index equal to the size counts as out of range, so on an empty vector every index throws;
  // for example, with size 3 the index 3 throws.
  void check(size_t index) const
  {
    if (index >= items.size())
      throw std::out_of_range("invalid vector<T> subscript");
  }
  Storage items;
};

}  // namespace utils
}  // namespace qor
