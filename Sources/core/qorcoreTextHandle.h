// What every client text handle shares, written once without a base: a pointer to its counted
// implementation object (null for an empty handle) and one count of it; construction from an
// implementation object (found again through its registry by the engine reference), destruction,
// assignment, comparison, the wrapper hand-out and the emptiness test. Also the conversions of the text
// objects' results into client handles.
#pragma once

#include "aip/qoraipTextObject.h"
#include "core/qorcoreImplPointer.h"

#include <memory>
#include <utility>
#include <vector>

namespace qor {
namespace core {

// The object the registry holds for the given object's engine reference, with a count of its own; null
// without the plug-in's globals. The object must not be null.
template <class Impl> Impl* registeredText(Impl* object)
{
  typename aip::TextFamily<Impl>::Wrapper copy = aip::TextFamily<Impl>::wrapper(*object);
  return aip::TextFamily<Impl>::get(aip::refOf(copy));
}

// A handle takes another's object: the old one is given back before the other is counted (the other
// handle keeps it alive). Nothing happens for the handle itself.
template <class Impl> void shareText(Impl*& impl, Impl* const& other)
{
  if (&other == &impl)
    return;
  aip::releaseHeld(impl);
  impl = retain(other);
}

// A new engine wrapper with a reference of its own, owned by the caller; null for an empty handle.
template <class Impl> std::unique_ptr<typename aip::TextFamily<Impl>::Wrapper> handOutText(const Impl* impl)
{
  using Wrapper = typename aip::TextFamily<Impl>::Wrapper;
  return impl ? std::make_unique<Wrapper>(aip::TextFamily<Impl>::wrapper(*impl)) : nullptr;
}

// What every client text handle starts with, written once without a base: the empty handle, no copy,
// and the six virtual operations in this order: destruction, assignment (shares the other's object),
// equality (the same object; two empty handles are equal), inequality, the hand-out of a new engine
// wrapper (null for an empty handle) and the emptiness test. The one field, after the virtual table,
// is the implementation pointer (null for an empty handle), which holds one count. The class goes on
// with public members.
#define QOR_TEXT_HANDLE_COMMON(Class, Impl, WrapperType, handOutName)                                        \
public:                                                                                                      \
  Class() = default;                                                                                         \
  Class(const Class&) = delete;                                                                              \
  virtual ~Class()                                                                                           \
  {                                                                                                          \
    ::qor::aip::releaseHeld(impl_);                                                                          \
  }                                                                                                          \
  virtual Class& operator=(const Class& other)                                                               \
  {                                                                                                          \
    ::qor::core::shareText(impl_, other.impl_);                                                              \
    return *this;                                                                                            \
  }                                                                                                          \
  virtual bool operator==(const Class& other) const                                                          \
  {                                                                                                          \
    return impl_ == other.impl_;                                                                             \
  }                                                                                                          \
  virtual bool operator!=(const Class& other) const                                                          \
  {                                                                                                          \
    return !(*this == other);                                                                                \
  }                                                                                                          \
  virtual std::unique_ptr<WrapperType> handOutName() const                                                   \
  {                                                                                                          \
    return ::qor::core::handOutText(impl_);                                                                  \
  }                                                                                                          \
  virtual bool isEmpty() const                                                                               \
  {                                                                                                          \
    return impl_ == nullptr;                                                                                 \
  }                                                                                                          \
  template <class Handle>                                                                                    \
  friend auto ::qor::core::implPointer(const Handle& handle)->decltype(handle.data());                       \
                                                                                                             \
private:                                                                                                     \
  Impl* data() const                                                                                         \
  {                                                                                                          \
    return impl_;                                                                                            \
  }                                                                                                          \
  Impl* impl_ = nullptr;                                                                                     \
                                                                                                             \
public:

// The same, for a handle of a registered family, with the constructor from an implementation object:
// the object the registry holds for its engine reference, with a count of its own (empty without the
// plug-in's globals).
#define QOR_TEXT_HANDLE(Class, Impl, WrapperType, handOutName)                                               \
  QOR_TEXT_HANDLE_COMMON(Class, Impl, WrapperType, handOutName)                                              \
  explicit Class(Impl* object) : impl_(::qor::core::registeredText(object)) {}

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
