// The client handles of the list view (widget type 110) and the pop-up menu (type 120): they forward
// to their platform widget and keep the client's entry handles beside it, so the entries can be read
// back as handles. Working handles come from the frame constructor, clone or duplicate; a handle made
// around an existing platform widget has no entry cache and refuses the entry operations.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreEntryListCache.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace pui {
class ListView;
class PopupMenu;
}  // namespace pui
namespace core {

class ListView : public Widget
{
public:
  // An empty handle.
  ListView();
  // A new list view of this frame with no entries.
  explicit ListView(const Rect& frame);
  ListView(const ListView& other);
  // As the last handle, deletes the cached entries (and their records) before the platform widget goes.
  ~ListView() override;

  Widget* duplicate() const override;
  // A new list view with its own platform copy and fresh entries (same ids, texts and enabled flags, no
  // user data); null without a platform widget.
  Widget* clone() const override;
  // Gives the platform widget the cached records again and keeps the selected id.
  void update() override;
  // Shares as assignShared does.
  ListView& operator=(const ListView& other);

  // Shares the other's container; as the last handle of its own, this one first deletes its cache.
  virtual ListView& assignShared(const ListView& other);
  virtual void clearSelection();
  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId() const;
  virtual bool selectById(const std::string& id);
  virtual std::string currentText() const;
  virtual bool selectByText(const std::string& text);
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& out) const;
  virtual const ListEntryCache* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const std::vector<ListEntry*>& entries);
  virtual bool addEntry(const ListEntry& entry);
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out);
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry);
  virtual bool removeEntry(const std::string& id, ListEntry*& out);
  virtual void clearEntries();
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);

private:
  // The platform widget while the framework's globals exist and it is a list view; the cached entries.
  pui::ListView* view() const;
  ListEntryCache* cache() const;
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

// Also deletes the blank entry's record, which only the platform menu holds: the menu, going without
// deleting the records it shows, would leave it.
void dropStore(__IntPopupData* store, pui::PopupMenu* platform);

// The blank entry exists only in the platform menu, never in the cache: taking entries out refuses
// what the platform does not hand back.
class PopupMenu : public Widget
{
public:
  PopupMenu();
  explicit PopupMenu(const Rect& frame);
  PopupMenu(const PopupMenu& other);
  ~PopupMenu() override;

  Widget* duplicate() const override;
  Widget* clone() const override;
  void update() override;
  // Shares as assignShared does.
  PopupMenu& operator=(const PopupMenu& other);

  virtual PopupMenu& assignShared(const PopupMenu& other);
  virtual void showBlankEntry();
  virtual void hideBlankEntry();
  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId() const;
  virtual bool selectById(const std::string& id);
  virtual std::string currentText() const;
  virtual bool selectByText(const std::string& text);
  // A new handle owned by the caller, or null.
  virtual ListEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& out) const;
  virtual const ListEntryCache* entries() const;
  virtual void setEntries(const std::vector<ListEntry*>& entries);
  virtual bool hasEntry(const std::string& id) const;
  virtual bool addEntry(const ListEntry& entry);
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out);
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry);
  virtual bool removeEntry(const std::string& id, ListEntry*& out);
  virtual void clearEntries();
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);

private:
  // The platform menu while the framework's globals exist and it is a pop-up menu; the cached entries.
  pui::PopupMenu* view() const;
  ListEntryCache* cache() const;
  // The blank entry is the platform's own record: it goes with its deletion before the platform list
  // is set again from the cache.
  void dropBlankEntry();
};

}  // namespace core
}  // namespace qor
