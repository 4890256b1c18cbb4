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

class ListView : public __IntSingleColumnHandle<ListView, pui::ListView>
{
public:
  // An empty handle.
  ListView();
  // A new list view of this frame with no entries.
  explicit ListView(const Rect& frame);
  ListView(const ListView& other);
  ~ListView() override;

  ListView& operator=(const ListView& other);

  virtual void clearSelection();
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
public:
  PopupMenu();
  explicit PopupMenu(const Rect& frame);
  PopupMenu(const PopupMenu& other);
  ~PopupMenu() override;

  void update() override;
  PopupMenu& operator=(const PopupMenu& other);

  virtual void showBlankEntry();
  virtual void hideBlankEntry();
  void setEntries(const std::vector<ListEntry*>& entries) override;
  void clearEntries() override;

  // For the flyout handle: the platform menu behind this handle.
  pui::PopupMenu* menu() const;

private:
  // The blank entry is the platform's own record: it goes with its deletion before the platform list
  // is set again from the cache.
  void dropBlankEntry();
};

}  // namespace core
}  // namespace qor
