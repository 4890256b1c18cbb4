// The client handles of the list view (widget type 110) and the pop-up menu (type 120): they forward
// to their platform widget and keep the client's entry handles beside it, so the entries can be read
// back as handles. Working handles come from the frame constructor, clone or duplicate; a handle made
// around an existing platform widget has no entry cache and refuses the entry operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreCallback.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreEntryListCache.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

namespace qor {
namespace pui {
class ListView;
class PopupMenu;
}  // namespace pui
namespace core {

// Instantiated in qorcoreListView.cpp, where the platform classes are complete.
class ListView;
class PopupMenu;
class __IntPopupData;
extern template class __IntEntriesHandle<ListView, pui::ListView, ListEntry>;
extern template class __IntEntryListHandle<ListView, pui::ListView, ListEntry>;
extern template class __IntSingleColumnHandle<ListView, pui::ListView>;
extern template class __IntEntriesHandle<PopupMenu, pui::PopupMenu, ListEntry, __IntPopupData>;
extern template class __IntEntryListHandle<PopupMenu, pui::PopupMenu, ListEntry, __IntPopupData>;
extern template class __IntSingleColumnHandle<PopupMenu, pui::PopupMenu, __IntPopupData, true>;

class ListView : public __IntSingleColumnHandle<ListView, pui::ListView>
{
  using Shared = __IntSingleColumnHandle<ListView, pui::ListView>;

public:
  // An empty handle.
  ListView();
  // A new list view of this frame with no entries.
  explicit ListView(const Rect& frame);
  ListView(const ListView& other);
  ~ListView() override;

  // Shares as assignShared does.
  ListView& operator=(const ListView& other);

  virtual ListView& assignShared(const ListView& other);
  virtual void clearSelection();
  virtual int32_t selectedIndex() const { return Shared::selectedIndex(); }
  virtual bool setSelectedIndex(int32_t index) { return Shared::setSelectedIndex(index); }
  virtual std::string selectedId() const { return Shared::selectedId(); }
  virtual bool selectById(const std::string& id) { return Shared::selectById(id); }
  virtual std::string currentText() const { return Shared::currentText(); }
  virtual bool selectByText(const std::string& text) { return Shared::selectByText(text); }
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const { return Shared::selectedEntry(); }
  virtual bool selectedUserData(void*& out) const { return Shared::selectedUserData(out); }
  virtual const ListEntryCache* entries() const { return Shared::entries(); }
  virtual bool hasEntry(const std::string& id) const { return Shared::hasEntry(id); }
  virtual void setEntries(const std::vector<ListEntry*>& entries) { Shared::setEntries(entries); }
  virtual bool addEntry(const ListEntry& entry) { return Shared::addEntry(entry); }
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out) { return Shared::removeLastEntry(out); }
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry)
  {
    return Shared::insertEntryAfter(existingId, entry);
  }
  virtual bool removeEntry(const std::string& id, ListEntry*& out) { return Shared::removeEntry(id, out); }
  virtual void clearEntries() { Shared::clearEntries(); }
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }
};

// The private record of a pop-up menu's entry cache.
class __IntPopupData
{
public:
  __IntPopupData() = default;
  __IntPopupData(const __IntPopupData&) = delete;
  __IntPopupData& operator=(const __IntPopupData&) = delete;
  virtual ~__IntPopupData();

  ListEntryCache entries;
};

inline ListEntryCache* entriesIn(__IntPopupData* store)
{
  return store ? &store->entries : nullptr;
}

inline void dropStore(__IntPopupData* store)
{
  delete store;
}

// The blank entry exists only in the platform menu, never in the cache: taking entries out refuses
// what the platform does not hand back.
class PopupMenu : public __IntSingleColumnHandle<PopupMenu, pui::PopupMenu, __IntPopupData, true>
{
  using Shared = __IntSingleColumnHandle<PopupMenu, pui::PopupMenu, __IntPopupData, true>;

public:
  PopupMenu();
  explicit PopupMenu(const Rect& frame);
  PopupMenu(const PopupMenu& other);
  ~PopupMenu() override;

  void update() override;
  // Shares as assignShared does.
  PopupMenu& operator=(const PopupMenu& other);

  virtual PopupMenu& assignShared(const PopupMenu& other);
  virtual void showBlankEntry();
  virtual void hideBlankEntry();
  virtual int32_t selectedIndex() const { return Shared::selectedIndex(); }
  virtual bool setSelectedIndex(int32_t index) { return Shared::setSelectedIndex(index); }
  virtual std::string selectedId() const { return Shared::selectedId(); }
  virtual bool selectById(const std::string& id) { return Shared::selectById(id); }
  virtual std::string currentText() const { return Shared::currentText(); }
  virtual bool selectByText(const std::string& text) { return Shared::selectByText(text); }
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const { return Shared::selectedEntry(); }
  virtual bool selectedUserData(void*& out) const { return Shared::selectedUserData(out); }
  virtual const ListEntryCache* entries() const { return Shared::entries(); }
  virtual void setEntries(const std::vector<ListEntry*>& entries);
  virtual bool hasEntry(const std::string& id) const { return Shared::hasEntry(id); }
  virtual bool addEntry(const ListEntry& entry) { return Shared::addEntry(entry); }
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out) { return Shared::removeLastEntry(out); }
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry)
  {
    return Shared::insertEntryAfter(existingId, entry);
  }
  virtual bool removeEntry(const std::string& id, ListEntry*& out) { return Shared::removeEntry(id, out); }
  virtual void clearEntries();
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }

  // For the flyout handle: the platform menu behind this handle.
  pui::PopupMenu* menu() const;

private:
  // The blank entry is the platform's own record: it goes with its deletion before the platform list
  // is set again from the cache.
  void dropBlankEntry();
};

}  // namespace core
}  // namespace qor
