// What the client handles of the entry-list widgets share: list view, pop-up menu, combo box, column
// view and the two tree views. Each is a widget handle of its own; it reaches a platform widget of one
// class through the widget container and keeps, in the container's data, handle copies of the entries
// the client gave. The platform widget shows their records but does not own them.
//
// The shared code is free functions over the handle, its platform widget and its cache, for the .cpp
// file of each handle, and at the end the macros that define the members each class declares alike
// (each in its own slot order). Platform is the platform class, Entry the client entry class and Store
// the object kept in the widget data (the handle list itself, or a private record holding it).
#pragma once

#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreEntryListCache.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreTreeEntry.h"
#include "core/qorcoreTreeEntryCache.h"
#include "core/qorcoreWidget.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiColumnEntriesWidget.h"
#include "pui/qorpuiUiGlobals.h"

#include <string>
#include <vector>

namespace qor {
namespace core {

// The records of the entries that have one, in order.
template <class Records, class Entry, class Record>
Records flatRecords(const std::vector<Entry*>& entries, Record* (*recordOf)(const Entry&))
{
  Records out;
  for (Entry* entry : entries)
    if (entry)
      if (Record* record = recordOf(*entry))
        out.pushBack(record);
  return out;
}

// What differs between the four kinds of entry in a list handle: the flag that tells the platform
// widgets of the kind whether they own their records, the records handed to them, the record of one
// entry (flat kinds), and the fresh copy a clone gets (same id, values and flags, no user data).
template <class Entry> struct EntryListKind;

template <> struct EntryListKind<ListEntry>
{
  static bool& ownsRecords(UiGlobals& ui) { return ui.entryListsOwnEntries; }
  static pui::EntryVector records(const std::vector<ListEntry*>& entries)
  {
    return __IntEntryListCache::records(entries);
  }
  static pui::BaseEntryData* record(const ListEntry& entry) { return listEntryData(entry); }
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
  static pui::BaseColumnEntryData* record(const ColumnEntry& entry) { return columnEntryData(entry); }
  static ColumnEntry* bare(const ColumnEntry& source)
  {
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
  for (Entry* entry : cache)
    delete entry;
  cache.clear();
}

// The cache in a store that is the handle list itself.
template <class Entry> std::vector<Entry*>* entriesIn(std::vector<Entry*>* store)
{
  return store;
}

// Deletes a store of the container's last handle, before its platform widget goes without deleting
// the records it shows.
template <class Entry, class Platform> void dropStore(std::vector<Entry*>* store, Platform*)
{
  clearEntryCache(*store);
  delete store;
}

// The platform widget of an entry-list handle while the framework's globals exist and the widget is of
// this class; null otherwise.
template <class Platform> Platform* entryListView(const Widget& handle)
{
  return __IntEntryListCache::uiGlobals() ? dynamic_cast<Platform*>(handle.platform()) : nullptr;
}

// The cached entries; null without the platform widget or a cache (a handle made around a platform
// widget it did not make has none).
template <class Platform, class Store>
auto entryCacheOf(const Widget& handle) -> decltype(entriesIn(static_cast<Store*>(nullptr)))
{
  __IntWidgetContainer* shared = handle.container();
  return entryListView<Platform>(handle) && shared && shared->data
             ? entriesIn(static_cast<Store*>(shared->data->entries))
             : nullptr;
}

// Gives a handle that just took its platform widget over an empty cache.
template <class Store> void giveEntryCache(const Widget& handle)
{
  __IntWidgetContainer* shared = handle.container();
  if (shared && shared->data && !shared->data->entries)
    shared->data->entries = new Store();
}

// As the container's last handle, deletes the cache (and with the cached handles the records) while
// the platform widgets of the kind are told not to delete the records a second time.
template <class Platform, class Entry, class Store> void dropEntryCacheIfLast(const Widget& handle)
{
  UiGlobals* ui = __IntEntryListCache::uiGlobals();
  __IntWidgetContainer* shared = handle.container();
  if (!ui || !entryListView<Platform>(handle) || !shared || !shared->data || !shared->data->entries ||
      shared->refCount > 1)
    return;
  bool& owns = EntryListKind<Entry>::ownsRecords(*ui);
  const bool owned = owns;
  owns = false;
  dropStore(static_cast<Store*>(shared->data->entries), entryListView<Platform>(handle));
  shared->data->entries = nullptr;
  owns = owned;
}

// A handle's shared assignment: share() takes the other's container; as the last handle of its own,
// the handle first deletes its cache, as its destructor would.
template <class Platform, class Entry, class Store, class Share>
void assignEntryList(const Widget& self, const Widget& other, Share share)
{
  if (&other == &self || !__IntEntryListCache::uiGlobals() || !self.container() || !other.container() ||
      other.container() == self.container())
    return;
  dropEntryCacheIfLast<Platform, Entry, Store>(self);
  share();
}

// A new handle with its own platform copy and fresh entries (same ids, values and flags, no user data);
// null without a platform widget. adopt (handle, platform widget) gives the new handle its widget.
template <class Handle, class Platform, class Entry, class Store, class Adopt>
Widget* cloneEntryList(const Handle& source, Adopt adopt)
{
  Platform* view = entryListView<Platform>(source);
  if (!view)
    return nullptr;
  auto* copy = dynamic_cast<Platform*>(view->clone());
  // The copy duplicated the records; the clone shows records of its own entries instead.
  copy->clearEntries(true);
  auto* handle = new Handle();
  adopt(*handle, copy);
  giveEntryCache<Store>(*handle);
  if (auto* entries = entryCacheOf<Platform, Store>(source)) {
    std::vector<Entry*> fresh;
    for (Entry* entry : *entries)
      if (entry)
        fresh.push_back(EntryListKind<Entry>::bare(*entry));
    handle->setEntries(fresh);
    clearEntryCache(fresh);
  }
  return handle;
}

// A new handle of the cached entry whose record the platform shows selected; null when there is none.
// The cached entry is found by its record, not by the selected index: a record only the platform holds
// (a pop-up menu's blank entry, with entries added behind it) puts the two lists out of step.
template <class Entry, class Platform>
Entry* selectedCachedEntry(Platform* platform, std::vector<Entry*>* cache)
{
  if (!platform || !cache)
    return nullptr;
  const int32_t index = platform->selectedIndex();
  const auto* shown = platform->entries();
  if (index < 0 || !shown || static_cast<size_t>(index) >= shown->size())
    return nullptr;
  const auto* selected = shown->at(static_cast<size_t>(index));
  for (Entry* cached : *cache)
    if (cached && selected && EntryListKind<Entry>::record(*cached) == selected)
      return new Entry(*cached);
  return nullptr;
}

// Hands the records of the entries to the platform widget (which keeps them unowned) and caches a
// handle copy of each entry in place of the old ones.
template <class Entry, class Platform>
void setCachedEntries(Platform* platform, std::vector<Entry*>* cache, const std::vector<Entry*>& entries)
{
  if (!platform || !cache)
    return;
  // The given list may be the cache itself: copy the handles before the cache is emptied.
  std::vector<Entry*> copies;
  for (Entry* entry : entries)
    if (entry)
      copies.push_back(new Entry(*entry));
  platform->setEntries(EntryListKind<Entry>::records(copies), false);
  clearEntryCache(*cache);
  *cache = copies;
}

template <class Entry, class Platform> void clearCachedEntries(Platform* platform, std::vector<Entry*>* cache)
{
  if (!platform || !cache)
    return;
  clearEntryCache(*cache);
  platform->clearEntries(false);
}

// Gives a flat list's platform widget the cached records again, keeping the selection: keep (platform)
// gives what identifies it, restore (platform, that) selects it again; baseUpdate is the widget
// handle's own update, run between the two.
template <class Entry, class Platform, class Keep, class Restore, class BaseUpdate>
void resyncEntryList(Platform* platform, std::vector<Entry*>* cache, Keep keep, Restore restore,
                     BaseUpdate baseUpdate)
{
  if (!platform || !cache)
    return;
  const std::string kept = keep(*platform);
  platform->setEntries(EntryListKind<Entry>::records(*cache), false);
  baseUpdate();
  restore(*platform, kept);
}

// The same, keeping the selected id (list view, pop-up menu, column view).
template <class Entry, class Platform, class BaseUpdate>
void resyncKeepingSelectedId(Platform* platform, std::vector<Entry*>* cache, BaseUpdate baseUpdate)
{
  resyncEntryList(
      platform, cache, [](Platform& view) { return view.selectedId(); },
      [](Platform& view, const std::string& id) { view.selectById(id); }, baseUpdate);
}

// The selection operations the flat lists forward to their platform widget, with the neutral answer
// (-1, false or "") without one.
template <class Platform> int32_t selectedIndexOf(Platform* platform)
{
  return platform ? platform->selectedIndex() : -1;
}

template <class Platform> bool setSelectedIndexOf(Platform* platform, int32_t index)
{
  return platform && platform->setSelectedIndex(index);
}

template <class Platform> std::string selectedIdOf(Platform* platform)
{
  return platform ? platform->selectedId() : std::string();
}

template <class Platform> bool selectByIdOf(Platform* platform, const std::string& id)
{
  return platform && platform->selectById(id);
}

template <class Platform> std::string currentTextOf(Platform* platform)
{
  return platform ? platform->currentText() : std::string();
}

template <class Platform> bool selectByTextOf(Platform* platform, const std::string& text)
{
  return platform && platform->selectByText(text);
}

// An entry by id (flat lists) or by id path (tree views).
template <class Platform, class Key> bool hasEntryOf(Platform* platform, const Key& key)
{
  return platform && platform->hasEntry(key);
}

// The value-changed callback every entry-list widget carries; each does nothing without the widget.
template <class Platform> void fireValueChangedOf(Platform* platform)
{
  if (platform)
    platform->fireValueChanged();
}

template <class Platform> Callback* valueChangedCallbackOf(Platform* platform)
{
  return platform ? clientCallback(platform->valueChangedCallback()) : nullptr;
}

template <class Platform> void setValueChangedCallbackOf(Platform* platform, const Callback& callback)
{
  if (platform)
    platform->setValueChangedCallback(platformCallback(&callback));
}

// The selection by paths of the two tree views, with the neutral answer without the view.
template <class Platform> void clearSelectionOf(Platform* platform)
{
  if (platform)
    platform->clearSelection();
}

template <class Platform> std::vector<int32_t> selectedIndexPathOf(Platform* platform)
{
  return platform ? platform->selectedIndexPath() : std::vector<int32_t>();
}

template <class Platform> bool setSelectedIndexPathOf(Platform* platform, const std::vector<int32_t>& path)
{
  return platform && platform->setSelectedIndexPath(path);
}

template <class Platform> std::vector<std::string> selectedIdPathOf(Platform* platform)
{
  return platform ? platform->selectedIdPath() : std::vector<std::string>();
}

template <class Platform> bool selectByIdPathOf(Platform* platform, const std::vector<std::string>& idPath)
{
  return platform && platform->selectByIdPath(idPath);
}

// The expand callback of the two tree views.
template <class Platform> Callback* expandCallbackOf(Platform* platform)
{
  return platform ? clientCallback(platform->expandCallback()) : nullptr;
}

template <class Platform> void setExpandCallbackOf(Platform* platform, const Callback& callback)
{
  if (platform)
    platform->setExpandCallback(platformCallback(&callback));
}

// Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
template <class Entry, class Platform> Entry* expandingEntryOf(Platform* platform, std::vector<Entry*>* cache)
{
  return platform && cache ? treeEntryForRecord(platform->expandingEntry(), *cache) : nullptr;
}

// A tree view's update: only while the view has its control, the record tree given again from the
// cached entries as they are now, keeping the selected id path.
template <class Entry, class Platform, class BaseUpdate>
void updateTreeView(Platform* platform, std::vector<Entry*>* cache, BaseUpdate baseUpdate)
{
  if (platform && cache && platform->hasControl())
    rebuildTreeView(*platform, *cache, baseUpdate);
}

// A tree view's live entry list, with the expanded flags brought over from the view; null without one.
template <class Entry, class Platform>
const std::vector<Entry*>* treeEntriesOf(Platform* platform, std::vector<Entry*>* cache)
{
  if (!platform || !cache)
    return nullptr;
  copyTreeExpanded(*cache, *platform->entries());
  return cache;
}

// A new handle of a tree view's selected entry, or null.
template <class Entry, class Platform>
Entry* selectedTreeEntryOf(Platform* platform, std::vector<Entry*>* cache)
{
  return platform && cache ? treeEntryAtPath(platform->selectedIndexPath(), *cache, *platform->entries())
                           : nullptr;
}

} // namespace core
} // namespace qor

// Defines what every entry-list handle class declares alike (in its own slots): the destructor, which
// as the last handle deletes the cache; duplicate; clone; the assignment and assignShared; and the
// private view() and cache(). Class is the handle, Cache the cached handle list.
#define QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(Class, Platform, Entry, Store, Cache)                             \
  Class::~Class()                                                                                            \
  {                                                                                                          \
    dropEntryCacheIfLast<Platform, Entry, Store>(*this);                                                     \
  }                                                                                                          \
  Widget* Class::duplicate() const                                                                           \
  {                                                                                                          \
    return new Class(*this);                                                                                 \
  }                                                                                                          \
  Widget* Class::clone() const                                                                               \
  {                                                                                                          \
    return cloneEntryList<Class, Platform, Entry, Store>(                                                    \
        *this, [](Class& handle, pui::Widget* platform) { handle.adopt(platform); });                        \
  }                                                                                                          \
  Class& Class::operator=(const Class& other)                                                                \
  {                                                                                                          \
    return assignShared(other);                                                                              \
  }                                                                                                          \
  Class& Class::assignShared(const Class& other)                                                             \
  {                                                                                                          \
    assignEntryList<Platform, Entry, Store>(*this, other, [&] { shareContainer(other); });                   \
    return *this;                                                                                            \
  }                                                                                                          \
  Platform* Class::view() const                                                                              \
  {                                                                                                          \
    return entryListView<Platform>(*this);                                                                   \
  }                                                                                                          \
  Cache* Class::cache() const                                                                                \
  {                                                                                                          \
    return entryCacheOf<Platform, Store>(*this);                                                             \
  }                                                                                                          \
  void Class::fireValueChanged()                                                                             \
  {                                                                                                          \
    fireValueChangedOf(view());                                                                              \
  }                                                                                                          \
  Callback* Class::valueChangedCallback() const                                                              \
  {                                                                                                          \
    return valueChangedCallbackOf(view());                                                                   \
  }                                                                                                          \
  void Class::setValueChangedCallback(const Callback& callback)                                              \
  {                                                                                                          \
    setValueChangedCallbackOf(view(), callback);                                                             \
  }

// Defines the selection and the edits of the single-column lists (list view, pop-up menu, combo box)
// that they share, over the platform widget and the cache. With strict, taking an entry out is refused,
// changing nothing, when the platform list hands back no record.
#define QOR_CORE_SINGLE_COLUMN_LIST_MEMBERS(Class, strict)                                                   \
  int32_t Class::selectedIndex() const                                                                       \
  {                                                                                                          \
    return selectedIndexOf(view());                                                                          \
  }                                                                                                          \
  bool Class::setSelectedIndex(int32_t index)                                                                \
  {                                                                                                          \
    return setSelectedIndexOf(view(), index);                                                                \
  }                                                                                                          \
  std::string Class::selectedId() const                                                                      \
  {                                                                                                          \
    return selectedIdOf(view());                                                                             \
  }                                                                                                          \
  bool Class::selectById(const std::string& id)                                                              \
  {                                                                                                          \
    return selectByIdOf(view(), id);                                                                         \
  }                                                                                                          \
  std::string Class::currentText() const                                                                     \
  {                                                                                                          \
    return currentTextOf(view());                                                                            \
  }                                                                                                          \
  bool Class::selectByText(const std::string& text)                                                          \
  {                                                                                                          \
    return selectByTextOf(view(), text);                                                                     \
  }                                                                                                          \
  ListEntry* Class::selectedEntry() const                                                                    \
  {                                                                                                          \
    return __IntEntryListCache::selectedEntry(view(), cache());                                              \
  }                                                                                                          \
  bool Class::selectedUserData(void*& out) const                                                             \
  {                                                                                                          \
    return __IntEntryListCache::selectedUserData(view(), cache(), out);                                      \
  }                                                                                                          \
  const ListEntryCache* Class::entries() const                                                               \
  {                                                                                                          \
    return cache();                                                                                          \
  }                                                                                                          \
  bool Class::hasEntry(const std::string& id) const                                                          \
  {                                                                                                          \
    return hasEntryOf(view(), id);                                                                           \
  }                                                                                                          \
  bool Class::addEntry(const ListEntry& entry)                                                               \
  {                                                                                                          \
    return __IntEntryListCache::addEntry(view(), cache(), entry);                                            \
  }                                                                                                          \
  bool Class::insertEntryAfter(const std::string& existingId, const ListEntry& entry)                        \
  {                                                                                                          \
    return __IntEntryListCache::insertEntryAfter(view(), cache(), existingId, entry);                        \
  }                                                                                                          \
  bool Class::removeLastEntry(ListEntry*& out)                                                               \
  {                                                                                                          \
    return __IntEntryListCache::removeLastEntry(view(), cache(), out, strict);                               \
  }                                                                                                          \
  bool Class::removeEntry(const std::string& id, ListEntry*& out)                                            \
  {                                                                                                          \
    return __IntEntryListCache::removeEntry(view(), cache(), id, out, strict);                               \
  }

// Defines what the two tree view handles share: the selection by paths, the entries, the expand
// callback, and the text and update of a tree.
#define QOR_CORE_TREE_HANDLE_MEMBERS(Class, Entry, Cache)                                                    \
  void Class::setText(const std::string&) {}                                                                 \
  void Class::update()                                                                                       \
  {                                                                                                          \
    updateTreeView(view(), cache(), [this] { Widget::update(); });                                           \
  }                                                                                                          \
  void Class::clearSelection()                                                                               \
  {                                                                                                          \
    clearSelectionOf(view());                                                                                \
  }                                                                                                          \
  std::vector<int32_t> Class::selectedIndexPath() const                                                      \
  {                                                                                                          \
    return selectedIndexPathOf(view());                                                                      \
  }                                                                                                          \
  bool Class::setSelectedIndexPath(const std::vector<int32_t>& path)                                         \
  {                                                                                                          \
    return setSelectedIndexPathOf(view(), path);                                                             \
  }                                                                                                          \
  std::vector<std::string> Class::selectedIdPath() const                                                     \
  {                                                                                                          \
    return selectedIdPathOf(view());                                                                         \
  }                                                                                                          \
  bool Class::selectByIdPath(const std::vector<std::string>& idPath)                                         \
  {                                                                                                          \
    return selectByIdPathOf(view(), idPath);                                                                 \
  }                                                                                                          \
  Entry* Class::selectedEntry() const                                                                        \
  {                                                                                                          \
    return selectedTreeEntryOf(view(), cache());                                                             \
  }                                                                                                          \
  const Cache* Class::entries() const                                                                        \
  {                                                                                                          \
    return treeEntriesOf(view(), cache());                                                                   \
  }                                                                                                          \
  bool Class::hasEntry(const std::vector<std::string>& idPath) const                                         \
  {                                                                                                          \
    return hasEntryOf(view(), idPath);                                                                       \
  }                                                                                                          \
  void Class::setEntries(const std::vector<Entry*>& entries)                                                 \
  {                                                                                                          \
    setCachedEntries(view(), cache(), entries);                                                              \
  }                                                                                                          \
  void Class::clearEntries()                                                                                 \
  {                                                                                                          \
    clearCachedEntries(view(), cache());                                                                     \
  }                                                                                                          \
  Callback* Class::expandCallback() const                                                                    \
  {                                                                                                          \
    return expandCallbackOf(view());                                                                         \
  }                                                                                                          \
  void Class::setExpandCallback(const Callback& callback)                                                    \
  {                                                                                                          \
    setExpandCallbackOf(view(), callback);                                                                   \
  }                                                                                                          \
  Entry* Class::expandingEntry() const                                                                       \
  {                                                                                                          \
    return expandingEntryOf(view(), cache());                                                                \
  }
