// A table of host objects behind opaque handles. Handles come from HostApp::mintHandle, so they increase
// and are never reused: a removed object's entry goes, and its handle keeps failing as an unknown one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace hostsim {

template <class Handle, class Object> class HandleTable
{
public:
  // Stores the object under a handle minted by the caller.
  Object& add(Handle handle, Object object)
  {
    auto& slot = entries_[key(handle)];
    slot = std::make_unique<Object>(std::move(object));
    return *slot;
  }

  // The live object of a handle, or null for a null, unknown or dead handle.
  Object* find(Handle handle) const
  {
    if (!handle)
      return nullptr;
    auto it = entries_.find(key(handle));
    return it == entries_.end() ? nullptr : it->second.get();
  }

  bool isLive(Handle handle) const { return find(handle) != nullptr; }

  // Kills the object; false when the handle was not live.
  bool remove(Handle handle)
  {
    auto it = handle ? entries_.find(key(handle)) : entries_.end();
    if (it == entries_.end())
      return false;
    entries_.erase(it);
    return true;
  }

  size_t liveCount() const { return entries_.size(); }

  // Calls f(handle, object) for every live object in handle order; f may remove objects (an object
  // removed before its turn is passed over).
  template <class F> void forEach(F&& f) const
  {
    std::vector<uintptr_t> keys;
    keys.reserve(entries_.size());
    for (const auto& entry : entries_)
      keys.push_back(entry.first);
    for (uintptr_t k : keys)
      if (auto it = entries_.find(k); it != entries_.end())
        f(reinterpret_cast<Handle>(k), *it->second);
  }

private:
  static uintptr_t key(Handle handle) { return reinterpret_cast<uintptr_t>(handle); }

  std::map<uintptr_t, std::unique_ptr<Object>> entries_;
};

} // namespace hostsim
