// The shared half of the client handles of the entry-list widgets: list view, pop-up menu, combo box,
// column view and the two tree views. Each reaches a platform widget of one class through the widget
// container and keeps, in the container's data, handle copies of the entries the client gave; the
// platform widget shows their records but does not own them.
//
// The layers: __IntEntriesHandle (platform access, the cache, copies, clone, assignment and teardown,
// the value-changed callback), __IntEntryListHandle (flat lists: selection by index and id),
// __IntSingleColumnHandle (lists of list entries: text selection and single edits) and __IntTreeHandle
// (index and id paths). They add no virtual operation of their own: each handle class declares its
// operations in its own order and forwards to them. Their members are defined in
// qorcoreEntriesHandleImpl.h and instantiated by the .cpp file of each handle.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace core {

template <class Handle, class Platform, class Entry, class Store = std::vector<Entry*>>
class __IntEntriesHandle : public Widget
{
public:
  using Cache = std::vector<Entry*>;

  // The last handle of a widget deletes the cached entries, and with them their records, while the
  // platform widget is told not to delete them a second time.
  ~__IntEntriesHandle() override;

  Widget* duplicate() const override;
  // A new widget with its own platform copy and fresh entries (same ids, values and flags, no user
  // data); null without a platform widget.
  Widget* clone() const override;

protected:
  __IntEntriesHandle() = default;
  __IntEntriesHandle(const __IntEntriesHandle& other) = default;

  // Shares the other's container; as the last handle of its own, this one first deletes the cache.
  void assignShared(const Handle& other);
  void fireValueChanged();
  Callback* valueChangedCallback() const;
  void setValueChangedCallback(const Callback& callback);

  // Takes a new platform widget over and gives it an empty cache.
  void adoptWithCache(Platform* platform);
  // The platform widget while the framework's globals exist and the widget is of this class.
  Platform* view() const;
  // The cached entries; null without a platform widget or a cache.
  Cache* cache() const;

private:
  // As the container's last handle: deletes the cache with the platform widgets' record ownership off.
  void dropCacheIfLast();
};

template <class Handle, class Platform, class Entry, class Store = std::vector<Entry*>>
class __IntEntryListHandle : public __IntEntriesHandle<Handle, Platform, Entry, Store>
{
public:
  using Cache = std::vector<Entry*>;

  // Gives the platform widget the cached records again and keeps the selected id.
  void update() override;

protected:
  __IntEntryListHandle() = default;
  __IntEntryListHandle(const __IntEntryListHandle& other) = default;

  int32_t selectedIndex() const;
  bool setSelectedIndex(int32_t index);
  std::string selectedId() const;
  bool selectById(const std::string& id);
  // A new handle owned by the caller, or null.
  Entry* selectedEntry() const;
  const Cache* entries() const;
  bool hasEntry(const std::string& id) const;
  void setEntries(const std::vector<Entry*>& entries);
  void clearEntries();

  // Gives the platform widget the cached records again, keeping the selection: keep (platform) gives
  // what identifies it, restore (platform, that) selects it again.
  template <class Keep, class Restore> void resync(Keep keep, Restore restore);
};

class ListEntry;

// strictRemoval: an edit that takes an entry out is refused, changing nothing, when the platform list
// hands back no record.
template <class Handle, class Platform, class Store = std::vector<ListEntry*>, bool strictRemoval = false>
class __IntSingleColumnHandle : public __IntEntryListHandle<Handle, Platform, ListEntry, Store>
{
protected:
  __IntSingleColumnHandle() = default;
  __IntSingleColumnHandle(const __IntSingleColumnHandle& other) = default;

  std::string currentText() const;
  bool selectByText(const std::string& text);
  bool selectedUserData(void*& out) const;
  bool addEntry(const ListEntry& entry);
  // The removed handle goes to out, which the caller then owns.
  bool removeLastEntry(ListEntry*& out);
  bool insertEntryAfter(const std::string& existingId, const ListEntry& entry);
  bool removeEntry(const std::string& id, ListEntry*& out);
};

template <class Handle, class Platform, class Entry>
class __IntTreeHandle : public __IntEntriesHandle<Handle, Platform, Entry>
{
public:
  using Cache = std::vector<Entry*>;

  std::string text() const override;
  void setText(const std::string& text) override;
  // Gives the platform view the cached record tree again (only while it has its control) and keeps
  // the selected id path.
  void update() override;

protected:
  __IntTreeHandle() = default;
  __IntTreeHandle(const __IntTreeHandle& other) = default;

  void clearSelection();
  std::vector<int32_t> selectedIndexPath() const;
  bool setSelectedIndexPath(const std::vector<int32_t>& path);
  std::vector<std::string> selectedIdPath() const;
  bool selectByIdPath(const std::vector<std::string>& idPath);
  // A new handle the caller owns, or null.
  Entry* selectedEntry() const;
  // The live list, with the expanded flags brought over from the view.
  const Cache* entries() const;
  bool hasEntry(const std::vector<std::string>& idPath) const;
  void setEntries(const std::vector<Entry*>& entries);
  void clearEntries();
  Callback* expandCallback() const;
  void setExpandCallback(const Callback& callback);
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  Entry* expandingEntry() const;
};

} // namespace core
} // namespace qor
