// What every client text handle shares: a pointer to its counted implementation object (null for an
// empty handle) and one count of it; construction from an implementation object (found again through
// its registry by the engine reference), destruction, assignment, comparison, the wrapper hand-out and
// the emptiness test. Also the conversions of the text objects' results into client handles.
#pragma once

#include "aip/qoraipTextObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace qor {
namespace core {

// The pointer and the count; each handle class declares its common operations with
// QOR_TEXT_HANDLE_OPERATIONS, so that its own wrapper hand-out sits before the emptiness test.
template <class Impl> class TextHandle
{
public:
  using Wrapper = typename aip::TextFamily<Impl>::Wrapper;

  // An empty handle.
  TextHandle() = default;
  // The object the registry holds for the given object's engine reference, with a count of its own;
  // empty without the plug-in's globals. The object must not be null.
  explicit TextHandle(Impl* object)
  {
    Wrapper copy = aip::TextFamily<Impl>::wrapper(*object);
    impl_ = aip::TextFamily<Impl>::get(copy.ref());
  }
  TextHandle(const TextHandle&) = delete;
  TextHandle& operator=(const TextHandle&) = delete;

  Impl* impl() const { return impl_; }

protected:
  ~TextHandle() { drop(); }

  void drop()
  {
    if (impl_)
      impl_->release();
    impl_ = nullptr;
  }
  // The old object is given back before the other's is counted: the other handle keeps it alive.
  void share(const TextHandle& other)
  {
    if (&other == this)
      return;
    drop();
    impl_ = aip::retain(other.impl_);
  }
  // A new engine wrapper with a reference of its own, owned by the caller; null for an empty handle.
  std::unique_ptr<Wrapper> handOut() const
  {
    return impl_ ? std::make_unique<Wrapper>(aip::TextFamily<Impl>::wrapper(*impl_)) : nullptr;
  }

  Impl* impl_ = nullptr;
};

// The six operations every client text handle starts with, in this order: destruction, assignment
// (shares the other's object), equality (the same object; two empty handles are equal), inequality,
// the hand-out of a new engine wrapper (null for an empty handle) and the emptiness test.
#define QOR_TEXT_HANDLE_OPERATIONS(Class, WrapperType, handOutName)                                          \
  virtual ~Class() = default;                                                                                \
  virtual Class& operator=(const Class& other)                                                               \
  {                                                                                                          \
    this->share(other);                                                                                      \
    return *this;                                                                                            \
  }                                                                                                          \
  virtual bool operator==(const Class& other) const                                                          \
  {                                                                                                          \
    return this->impl_ == other.impl_;                                                                       \
  }                                                                                                          \
  virtual bool operator!=(const Class& other) const                                                          \
  {                                                                                                          \
    return !(*this == other);                                                                                \
  }                                                                                                          \
  virtual std::unique_ptr<WrapperType> handOutName() const                                                   \
  {                                                                                                          \
    return this->handOut();                                                                                  \
  }                                                                                                          \
  virtual bool isEmpty() const                                                                               \
  {                                                                                                          \
    return this->impl_ == nullptr;                                                                           \
  }

template <class Impl> Impl* implPointer(const TextHandle<Impl>& handle)
{
  return handle.impl();
}

// A new client handle over an object that carries one count for the caller (the count is given back
// once the handle took its own); null for a null object.
template <class Handle, class Impl> std::unique_ptr<Handle> handleOf(Impl* counted)
{
  aip::ObjectRef<Impl> held(counted);
  return held ? std::make_unique<Handle>(held.get()) : nullptr;
}

// A walk list made into new client handles owned by the caller, in the list's order: each entry's count
// is given back as soon as its handle took its own, and the emptied list is deleted. An exception gives
// back the counts not yet given and deletes the handles made.
template <class Handle, class Entry> std::vector<Handle*> clientList(aip::WalkList<Entry>* list)
{
  aip::WalkListPtr<Entry> owned(list);
  std::vector<std::unique_ptr<Handle>> made;
  if (owned)
    for (Entry*& entry : *owned) {
      if (!entry)
        continue;
      made.push_back(std::make_unique<Handle>(entry));
      aip::dropEntry(std::exchange(entry, nullptr));
    }
  std::vector<Handle*> out;
  for (auto& handle : made)
    out.push_back(handle.release());
  return out;
}

} // namespace core
} // namespace qor
