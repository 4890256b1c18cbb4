// The members of the entry-list handle layers of qorcoreEntriesHandle.h, for the .cpp files that
// instantiate them, and the cache operations they share with the flyout handle.
#pragma once

#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreEntryListCache.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreTreeEntry.h"
#include "core/qorcoreTreeEntryCache.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiColumnEntriesWidget.h"
#include "pui/qorpuiUiGlobals.h"

#include <memory>
#include <stdexcept>

namespace qor {
namespace core {

// The records of the entries that have one, in order.
template <class Records, class Entry, class Record>
Records flatRecords(const std::vector<Entry*>& entries, Record* (*recordOf)(const Entry&))
{
  // Keeps the input order, skips null entries and entries whose recordOf gives null, and returns
  // an empty Records for an empty input.
  Records out;
  for (Entry* entry : entries)
    if (entry)
      if (Record* record = recordOf(*entry))
        out.pushBack(record);
  return out;
}

// What differs between the four kinds of entry in a list handle: the flag that tells the platform
// widgets of the kind whether they own their records, the records handed to them, and the fresh copy a
// clone gets (same id, values and flags, no user data).
template <class Entry> struct EntryListKind;

// Flat list entries get their records from the list cache; a bare copy keeps id, text and enabled
// flag and passes null as user data.
template <> struct EntryListKind<ListEntry>
{
  // Returned by reference so a caller can switch the flag off for a while and restore it, as
  // dropCacheIfLast does.
  static bool& ownsRecords(UiGlobals& ui) { return ui.entryListsOwnEntries; }
  static pui::EntryVector records(const std::vector<ListEntry*>& entries)
  {
    return __IntEntryListCache::records(entries);
  }
  static ListEntry* bare(const ListEntry& source)
  {
    return new ListEntry(source.id(), source.text(), nullptr, source.isEnabled());
  }
};

template <> struct EntryListKind<ColumnEntry>
{
  static bool& ownsRecords(UiGlobals& ui) { return ui.columnViewsOwnEntries; }
  static pui::ColumnEntryVector records(const std::vector<ColumnEntry*>& entries)
  {
    return flatRecords<pui::ColumnEntryVector>(entries, columnEntryData);
  }
  static ColumnEntry* bare(const ColumnEntry& source)
  {
    // An empty UserDataList stands in for the source's user data, so a cloned column entry carries
    // id, values and enabled flag only.
    return new ColumnEntry(source.id(), source.values(), UserDataList(), source.isEnabled());
  }
};

template <> struct EntryListKind<TreeEntry>
{
  static bool& ownsRecords(UiGlobals& ui) { return ui.hierarchicalViewsOwnEntries; }
  static TreeRecords<TreeEntry> records(const std::vector<TreeEntry*>& entries)
  {
    return treeRecords(entries);
  }
  // Both tree kinds get their records from treeRecords and their copies from bareTreeCopy.
  static TreeEntry* bare(const TreeEntry& source) { return bareTreeCopy(source); }
};

template <> struct EntryListKind<TreeColumnEntry>
{
  static bool& ownsRecords(UiGlobals& ui) { return ui.hierarchicalColumnViewsOwnEntries; }
  static TreeRecords<TreeColumnEntry> records(const std::vector<TreeColumnEntry*>& entries)
  {
    return treeRecords(entries);
  }
  static TreeColumnEntry* bare(const TreeColumnEntry& source) { return bareTreeCopy(source); }
};

// Deletes every cached handle and empties the cache.
template <class Entry> void clearEntryCache(std::vector<Entry*>& cache)
{
  // Deleting each handle ends every pointer the cache held; afterwards the vector is empty but
  // still usable.
  for (Entry* entry : cache)
    delete entry;
  cache.clear();
}

// The cache object in the widget data is the handle list itself, or a private record holding it.
template <class Entry> std::vector<Entry*>* entriesIn(std::vector<Entry*>* store)
{
  // In this form the store is the handle list itself, so the cache is the store pointer unchanged.
  return store;
}

template <class Entry> void dropStore(std::vector<Entry*>* store)
{
  // Frees the cached handles before the vector holding them.
  clearEntryCache(*store);
  delete store;
}

// A new handle of the cached entry at the platform's selected index; null when there is none.
template <class Entry, class Platform>
Entry* selectedCachedEntry(Platform* platform, std::vector<Entry*>* cache)
{
  if (!platform || !cache)
    return nullptr;
  // A negative index means no selection, so no copy is made.
  const int32_t index = platform->selectedIndex();
  if (index < 0)
    return nullptr;
  try {
    // at() throws when the platform's index runs past the cache, for example index 5 with three
    // cached handles; that case gives null, not a crash.
    Entry* cached = cache->at(static_cast<size_t>(index));
    // The result is a new handle the caller must delete; a null slot in the cache gives null.
    return cached ? new Entry(*cached) : nullptr;
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// Hands the records of the entries to the platform widget (which keeps them unowned) and caches a
// handle copy of each entry in place of the old ones.
template <class Entry, class Platform>
void setCachedEntries(Platform* platform, std::vector<Entry*>* cache, const std::vector<Entry*>& entries)
{
  // With no widget or no cache nothing is copied, so the given entries stay as they are.
  if (!platform || !cache)
    return;
  // The given list may be the cache itself: copy the handles before the cache is emptied.
  std::vector<Entry*> copies;
  // Null entries are dropped, so a list of four with one null caches three handles.
  for (Entry* entry : entries)
    if (entry)
      copies.push_back(new Entry(*entry));
  platform->setEntries(EntryListKind<Entry>::records(copies), false);
  // The old handles are deleted only after the platform has been given the records of the new
  // copies.
  clearEntryCache(*cache);
  *cache = copies;
}

template <class Entry, class Platform> void clearCachedEntries(Platform* platform, std::vector<Entry*>* cache)
{
  if (!platform || !cache)
    return;
  // The cached handles are deleted before the platform clears its entries.
  clearEntryCache(*cache);
  platform->clearEntries(false);
}

// The entries layer.

template <class H, class P, class E, class S> __IntEntriesHandle<H, P, E, S>::~__IntEntriesHandle()
{
  // A handle that still shares its widget with others leaves the cache alone; only the last one
  // frees it.
  dropCacheIfLast();
}

template <class H, class P, class E, class S> void __IntEntriesHandle<H, P, E, S>::dropCacheIfLast()
{
  UiGlobals* ui = __IntEntryListCache::uiGlobals();
  __IntWidgetContainer* shared = container();
  // The cache survives while refCount is above one, and nothing happens if there is no UI, widget,
  // data or cache.
  if (!ui || !view() || !shared || !shared->data || !shared->data->entries || shared->refCount > 1)
    return;
  bool& owns = EntryListKind<E>::ownsRecords(*ui);
  const bool owned = owns;
  // The ownership flag for this entry kind is false while the store is deleted and is then set
  // back to its earlier value, so the global setting is unchanged afterwards.
  owns = false;
  dropStore(static_cast<S*>(shared->data->entries));
  // Clearing the pointer makes later cache() calls on this container return null.
  shared->data->entries = nullptr;
  owns = owned;
}

template <class H, class P, class E, class S> void __IntEntriesHandle<H, P, E, S>::assignShared(const H& other)
{
  // Self-assignment, a missing container on either side or an already shared container is a no-op,
  // so the cache is never dropped for nothing.
  if (&other == this || !__IntEntryListCache::uiGlobals() || !container() || !other.container() ||
      other.container() == container())
    return;
  // The widget this handle lets go of may go with it: its cached entries go first, as in the destructor.
  dropCacheIfLast();
  this->shareContainer(other);
}

template <class H, class P, class E, class S> void __IntEntriesHandle<H, P, E, S>::adoptWithCache(P* platform)
{
  // Each adopted widget starts with an empty cache when it has widget data; without data, cache()
  // stays null.
  adopt(platform);
  if (container()->data)
    container()->data->entries = new S();
}

template <class H, class P, class E, class S> P* __IntEntriesHandle<H, P, E, S>::view() const
{
  // Every layer reaches the widget through this, so with no UI globals all calls fall back to
  // their empty results.
  return __IntEntryListCache::uiGlobals() ? this->template platformAs<P>() : nullptr;
}

template <class H, class P, class E, class S>
typename __IntEntriesHandle<H, P, E, S>::Cache* __IntEntriesHandle<H, P, E, S>::cache() const
{
  // Null when there is no widget or no widget data; otherwise the cache stored in that data.
  return view() && container()->data ? entriesIn(static_cast<S*>(container()->data->entries)) : nullptr;
}

template <class H, class P, class E, class S> Widget* __IntEntriesHandle<H, P, E, S>::duplicate() const
{
  // Copies the handle as H's copy constructor defines.
  return new H(static_cast<const H&>(*this));
}

template <class H, class P, class E, class S> Widget* __IntEntriesHandle<H, P, E, S>::clone() const
{
  P* source = view();
  if (!source)
    return nullptr;
  // The platform clone carries over the widget, including its records.
  auto* copy = dynamic_cast<P*>(source->clone());
  // The copy duplicated the records; the clone shows records of its own entries instead.
  copy->clearEntries(true);
  // The new handle gets a container of its own, not the source's.
  auto* handle = new H();
  handle->adopt(copy);
  __IntWidgetData* data = handle->container()->data;
  if (!data)
    return handle;
  // The clone needs a cache before setEntries can store into it.
  if (!data->entries)
    data->entries = new S();
  // cache() here is the source handle's cache, read to build the clone's entries.
  if (Cache* entries = cache()) {
    std::vector<E*> fresh;
    for (E* entry : *entries)
      if (entry)
        fresh.push_back(EntryListKind<E>::bare(*entry));
    handle->setEntries(fresh);
    // setEntries cached its own copies, so these temporary ones are deleted here.
    clearEntryCache(fresh);
  }
  return handle;
}

template <class H, class P, class E, class S> void __IntEntriesHandle<H, P, E, S>::fireValueChanged()
{
  if (P* platform = view())
    platform->fireValueChanged();
}

template <class H, class P, class E, class S>
Callback* __IntEntriesHandle<H, P, E, S>::valueChangedCallback() const
{
  P* platform = view();
  // Null when there is no widget; otherwise the platform's callback passed through clientCallback.
  return platform ? clientCallback(platform->valueChangedCallback()) : nullptr;
}

template <class H, class P, class E, class S>
void __IntEntriesHandle<H, P, E, S>::setValueChangedCallback(const Callback& callback)
{
  if (P* platform = view())
    platform->setValueChangedCallback(platformCallback(&callback));
}

// The flat list layer.

template <class H, class P, class E, class S>
template <class Keep, class Restore>
void __IntEntryListHandle<H, P, E, S>::resync(Keep keep, Restore restore)
{
  P* platform = this->view();
  Cache* entries = this->cache();
  if (!platform || !entries)
    return;
  // keep reads the state to carry over before the records are replaced.
  const std::string kept = keep(*platform);
  platform->setEntries(EntryListKind<E>::records(*entries), false);
  Widget::update();
  // For update() the kept state is the selected id, so if "b" was selected at index 2 and now sits
  // at index 0, "b" is selected again.
  restore(*platform, kept);
}

template <class H, class P, class E, class S> void __IntEntryListHandle<H, P, E, S>::update()
{
  // Restores the selection by id, not by index, so it follows the entry.
  resync([](P& platform) { return platform.selectedId(); },
         [](P& platform, const std::string& id) { platform.selectById(id); });
}

template <class H, class P, class E, class S> int32_t __IntEntryListHandle<H, P, E, S>::selectedIndex() const
{
  P* platform = this->view();
  // -1 stands for both "no widget" and "no selection".
  return platform ? platform->selectedIndex() : -1;
}

template <class H, class P, class E, class S>
bool __IntEntryListHandle<H, P, E, S>::setSelectedIndex(int32_t index)
{
  P* platform = this->view();
  // False when there is no widget; otherwise the platform's result.
  return platform && platform->setSelectedIndex(index);
}

template <class H, class P, class E, class S> std::string __IntEntryListHandle<H, P, E, S>::selectedId() const
{
  P* platform = this->view();
  return platform ? platform->selectedId() : std::string();
}

template <class H, class P, class E, class S>
bool __IntEntryListHandle<H, P, E, S>::selectById(const std::string& id)
{
  P* platform = this->view();
  return platform && platform->selectById(id);
}

template <class H, class P, class E, class S> E* __IntEntryListHandle<H, P, E, S>::selectedEntry() const
{
  // The caller owns the returned copy and must delete it.
  return selectedCachedEntry(this->view(), this->cache());
}

template <class H, class P, class E, class S>
const typename __IntEntryListHandle<H, P, E, S>::Cache* __IntEntryListHandle<H, P, E, S>::entries() const
{
  // The live cache, not a copy: its handles are deleted by the next setEntries or clearEntries and
  // when the last handle drops the cache.
  return this->cache();
}

template <class H, class P, class E, class S>
bool __IntEntryListHandle<H, P, E, S>::hasEntry(const std::string& id) const
{
  P* platform = this->view();
  return platform && platform->hasEntry(id);
}

template <class H, class P, class E, class S>
void __IntEntryListHandle<H, P, E, S>::setEntries(const std::vector<E*>& entries)
{
  // The given entries stay owned by the caller; the cache keeps copies.
  setCachedEntries(this->view(), this->cache(), entries);
}

template <class H, class P, class E, class S> void __IntEntryListHandle<H, P, E, S>::clearEntries()
{
  clearCachedEntries(this->view(), this->cache());
}

// The single-column layer.

template <class H, class P, class S, bool strict>
std::string __IntSingleColumnHandle<H, P, S, strict>::currentText() const
{
  P* platform = this->view();
  return platform ? platform->currentText() : std::string();
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::selectByText(const std::string& text)
{
  P* platform = this->view();
  return platform && platform->selectByText(text);
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::selectedUserData(void*& out) const
{
  // The answer comes from the list cache using this widget and this handle's cache.
  return __IntEntryListCache::selectedUserData(this->view(), this->cache(), out);
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::addEntry(const ListEntry& entry)
{
  return __IntEntryListCache::addEntry(this->view(), this->cache(), entry);
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::removeLastEntry(ListEntry*& out)
{
  // The class's strict parameter is passed on to the list cache's removal here and in removeEntry.
  return __IntEntryListCache::removeLastEntry(this->view(), this->cache(), out, strict);
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::insertEntryAfter(const std::string& existingId,
                                                                const ListEntry& entry)
{
  // Insertion is delegated to the list cache, which gets both the widget and the cache.
  return __IntEntryListCache::insertEntryAfter(this->view(), this->cache(), existingId, entry);
}

template <class H, class P, class S, bool strict>
bool __IntSingleColumnHandle<H, P, S, strict>::removeEntry(const std::string& id, ListEntry*& out)
{
  return __IntEntryListCache::removeEntry(this->view(), this->cache(), id, out, strict);
}

// The tree layer.

template <class H, class P, class E> std::string __IntTreeHandle<H, P, E>::text() const
{
  P* platform = this->view();
  return platform ? platform->text() : std::string();
}

// The given text is ignored, so a tree handle's text comes only from its widget.
template <class H, class P, class E> void __IntTreeHandle<H, P, E>::setText(const std::string&) {}

template <class H, class P, class E> void __IntTreeHandle<H, P, E>::update()
{
  P* platform = this->view();
  Cache* entries = this->cache();
  // Beyond widget and cache, the rebuild also needs the widget to have a native control; otherwise
  // nothing happens.
  if (!platform || !entries || !platform->hasControl())
    return;
  // The base Widget::update is handed in as a callback, so rebuildTreeView decides when it runs.
  rebuildTreeView(*platform, *entries, [this] { Widget::update(); });
}

template <class H, class P, class E> void __IntTreeHandle<H, P, E>::clearSelection()
{
  if (P* platform = this->view())
    platform->clearSelection();
}

template <class H, class P, class E> std::vector<int32_t> __IntTreeHandle<H, P, E>::selectedIndexPath() const
{
  P* platform = this->view();
  return platform ? platform->selectedIndexPath() : std::vector<int32_t>();
}

template <class H, class P, class E>
bool __IntTreeHandle<H, P, E>::setSelectedIndexPath(const std::vector<int32_t>& path)
{
  P* platform = this->view();
  return platform && platform->setSelectedIndexPath(path);
}

template <class H, class P, class E> std::vector<std::string> __IntTreeHandle<H, P, E>::selectedIdPath() const
{
  P* platform = this->view();
  return platform ? platform->selectedIdPath() : std::vector<std::string>();
}

template <class H, class P, class E>
bool __IntTreeHandle<H, P, E>::selectByIdPath(const std::vector<std::string>& idPath)
{
  P* platform = this->view();
  return platform && platform->selectByIdPath(idPath);
}

template <class H, class P, class E> E* __IntTreeHandle<H, P, E>::selectedEntry() const
{
  P* platform = this->view();
  Cache* entries = this->cache();
  // The selected index path is resolved against both the cache and the platform's records; no
  // widget or cache gives null.
  return platform && entries ? treeEntryAtPath(platform->selectedIndexPath(), *entries, *platform->entries())
                             : nullptr;
}

template <class H, class P, class E>
const typename __IntTreeHandle<H, P, E>::Cache* __IntTreeHandle<H, P, E>::entries() const
{
  P* platform = this->view();
  Cache* entries = this->cache();
  if (!platform || !entries)
    return nullptr;
  // Each read first runs copyTreeExpanded over the cache and the platform's records, then returns
  // the same live cache pointer.
  copyTreeExpanded(*entries, *platform->entries());
  return entries;
}

template <class H, class P, class E>
bool __IntTreeHandle<H, P, E>::hasEntry(const std::vector<std::string>& idPath) const
{
  P* platform = this->view();
  return platform && platform->hasEntry(idPath);
}

template <class H, class P, class E> void __IntTreeHandle<H, P, E>::setEntries(const std::vector<E*>& entries)
{
  setCachedEntries(this->view(), this->cache(), entries);
}

template <class H, class P, class E> void __IntTreeHandle<H, P, E>::clearEntries()
{
  clearCachedEntries(this->view(), this->cache());
}

template <class H, class P, class E> Callback* __IntTreeHandle<H, P, E>::expandCallback() const
{
  P* platform = this->view();
  // Null without a widget, as with the value-changed callback.
  return platform ? clientCallback(platform->expandCallback()) : nullptr;
}

template <class H, class P, class E>
void __IntTreeHandle<H, P, E>::setExpandCallback(const Callback& callback)
{
  if (P* platform = this->view())
    platform->setExpandCallback(platformCallback(&callback));
}

template <class H, class P, class E> E* __IntTreeHandle<H, P, E>::expandingEntry() const
{
  P* platform = this->view();
  Cache* entries = this->cache();
  // The record the platform reports as expanding is looked up in the cache, and the result is the
  // matching cached entry.
  return platform && entries ? treeEntryForRecord(platform->expandingEntry(), *entries) : nullptr;
}

} // namespace core
} // namespace qor
