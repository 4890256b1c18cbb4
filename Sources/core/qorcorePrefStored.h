// Reading and writing the stored value of a typed preference handle, for the handle classes that keep
// one kind of persistent value: each takes the handle's value only when it is of that kind.
#pragma once

#include "core/qorcorePrefData.h"

namespace qor {
namespace core {

// The handle's value when it is a T (a run-time class check), else null.
template <class T> T* storedAs(const PrefData& pref)
{
  return dynamic_cast<T*>(prefDataImpl(pref));
}

// The stored T's value made into a client value by wrap; fallback when the value is not a T.
template <class T, class Client, class Impl>
Client storedValue(const PrefData& pref, Client (*wrap)(const Impl&), const Client& fallback)
{
  T* s = storedAs<T>(pref);
  return s ? wrap(s->value()) : fallback;
}

// Writes an implementation value into the stored T; false, changing nothing, when the value is not a T.
template <class T, class Impl> bool setStoredValue(const PrefData& pref, const Impl& impl)
{
  T* s = storedAs<T>(pref);
  return s && s->setValue(impl);
}

} // namespace core
} // namespace qor
