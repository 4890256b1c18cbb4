// The shared half of the client handles of the entry-list widgets: list view, pop-up menu, combo box,
// column view and the two tree views. Each reaches a platform widget of one class through the widget
// container and keeps, in the container's data, handle copies of the entries the client gave; the
// platform widget shows their records but does not own them.
//
// The layers: __IntEntriesHandle (platform access, the cache, copies, clone and teardown, the
// value-changed callback), __IntEntryListHandle (flat lists: selection by index and id),
// __IntSingleColumnHandle (lists of list entries: text selection and single edits) and __IntTreeHandle
// (index and id paths). Their members are defined in qorcoreEntriesHandleImpl.h and instantiated by the
// .cpp file of each handle.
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

  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);

protected:
  __IntEntriesHandle() = default;
  __IntEntriesHandle(const __IntEntriesHandle& other) = default;

  // Takes a new platform widget over and gives it an empty cache.
  void adoptWithCache(Platform* platform);
  // The platform widget while the framework's globals exist and the widget is of this class.
  Platform* view() const;
  // The cached entries; null without a platform widget or a cache.
  Cache* cache() const;
};

template <class Handle, class Platform, class Entry, class Store = std::vector<Entry*>>
class __IntEntryListHandle : public __IntEntriesHandle<Handle, Platform, Entry, Store>
{
public:
  using Cache = std::vector<Entry*>;

  // Gives the platform widget the cached records again and keeps the selected id.
  void update() override;

  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId() const;
  virtual bool selectById(const std::string& id);
  // A new handle owned by the caller, or null.
  virtual Entry* selectedEntry() const;
  virtual const Cache* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const std::vector<Entry*>& entries);
  virtual void clearEntries();

protected:
  __IntEntryListHandle() = default;
  __IntEntryListHandle(const __IntEntryListHandle& other) = default;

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
public:
  virtual std::string currentText() const;
  virtual bool selectByText(const std::string& text);
  virtual bool selectedUserData(void*& out) const;
  virtual bool addEntry(const ListEntry& entry);
  // The removed handle goes to out, which the caller then owns.
  virtual bool removeLastEntry(ListEntry*& out);
  virtual bool insertEntryAfter(const std::string& existingId, const ListEntry& entry);
  virtual bool removeEntry(const std::string& id, ListEntry*& out);

protected:
  __IntSingleColumnHandle() = default;
  __IntSingleColumnHandle(const __IntSingleColumnHandle& other) = default;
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

  virtual void clearSelection();
  virtual std::vector<int32_t> selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path);
  virtual std::vector<std::string> selectedIdPath() const;
  virtual bool selectByIdPath(const std::vector<std::string>& idPath);
  // A new handle the caller owns, or null.
  virtual Entry* selectedEntry() const;
  // The live list, with the expanded flags brought over from the view.
  virtual const Cache* entries() const;
  virtual bool hasEntry(const std::vector<std::string>& idPath) const;
  virtual void setEntries(const std::vector<Entry*>& entries);
  virtual void clearEntries();
  virtual Callback* expandCallback() const;
  virtual void setExpandCallback(const Callback& callback);
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  virtual Entry* expandingEntry() const;

protected:
  __IntTreeHandle() = default;
  __IntTreeHandle(const __IntTreeHandle& other) = default;
};

} // namespace core
} // namespace qor
