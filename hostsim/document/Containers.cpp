/*
 * Counts references to dictionaries, arrays, entries and ids. When a release brings the count to
 * zero, dropContents runs and then kill, and each container's dropContents releases what it holds,
 * so freeing spreads down the tree. Releases past zero and releases of dead objects through a
 * handle only add to a process-wide failure count.
 */
#include "document/Containers.h"

#include <unordered_set>

namespace hostsim {

namespace hostsimContainers_detail {
int32_t& failures()
{
  static int32_t count = 0;
  return count;
}
} // namespace hostsimContainers_detail

void Counted::release()
{
  // A count already at zero means the object was freed; it is recorded and never killed a second
  // time.
  if (refs <= 0) {
    ++hostsimContainers_detail::failures();
    return;
  }
  if (--refs == 0) {
    dropContents();
    kill();
  }
}

HostErrCode Counted::releaseHandle(const void* handle, ObjKind kind)
{
  Object* o = Handles::instance().findAny(handle);
  // A missing object or one of the wrong kind returns kErrParam without counting as an audit
  // failure.
  if (!o || o->kind() != kind)
    return kErrParam;
  if (o->dead()) {
    ++hostsimContainers_detail::failures();
    return kErrParam;
  }
  static_cast<Counted*>(o)->release();
  return 0;
}

int32_t Counted::auditFailures()
{
  return hostsimContainers_detail::failures();
}
void Counted::resetAudit()
{
  hostsimContainers_detail::failures() = 0;
}

void Entry::dropContents()
{
  if (dictionary)
    dictionary->release();
  if (array)
    array->release();
  if (uid)
    uid->release();
  if (uidref)
    uidref->release();
  dictionary = nullptr;
  array = nullptr;
  uid = nullptr;
  uidref = nullptr;
}

const char* Dictionary::key(const char* text)
{
  static std::unordered_set<std::string> keys;
  // Pointers to elements of an unordered_set stay valid as it grows; a null text is interned as
  // the empty key.
  return keys.insert(text ? text : "").first->c_str();
}

void Dictionary::set(const char* k, Entry* entry)
{
  auto it = entries.find(k);
  if (it != entries.end()) {
    Entry* old = it->second;
    // The new entry is stored before the old one is released, and the dictionary takes over the
    // caller's reference.
    it->second = entry;
    old->release();
    return;
  }
  entries.emplace(k, entry);
}

bool Dictionary::remove(const char* k)
{
  auto it = entries.find(k);
  if (it == entries.end())
    return false;
  Entry* old = it->second;
  entries.erase(it);
  old->release();
  return true;
}

void Dictionary::dropContents()
{
  // The entries are moved out first, so the map is already empty while each release runs.
  auto held = std::move(entries);
  entries.clear();
  for (auto& kv : held)
    kv.second->release();
}

DictIter::DictIter(Dictionary* dict) : Object(kKind), dict(dict)
{
  if (dict->entries.empty())
    atEnd = true;
  else
    current = dict->entries.begin()->first;
}

void DictIter::advance()
{
  if (atEnd)
    return;
  // Searching by key rather than holding a map iterator survives erasures: with keys a, b, c,
  // standing on b, and b removed, advance still reaches c.
  auto it = dict->entries.upper_bound(current);
  if (it == dict->entries.end())
    atEnd = true;
  else
    current = it->first;
}

void Array::dropContents()
{
  auto held = std::move(entries);
  entries.clear();
  for (Entry* e : held)
    e->release();
}

void UIDRef::dropContents()
{
  if (uid)
    uid->release();
  uid = nullptr;
}

} // namespace hostsim
