/*
 * ListView and PopupMenu are handles over pui widgets that keep a cache of their entries; most of
 * their members come from the shared entry-list macros. Changes to the entries go through
 * __IntEntryListCache, and update() resyncs the platform widget while keeping the selected id. A
 * pop-up menu first removes the platform's blank entry before it updates, sets or clears its
 * entries.
 */
#include "core/qorcoreListView.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"

namespace qor {
namespace core {

namespace qorcoreListView_detail {
aip::Rect platformRect(const Rect& frame)
{
  // Converts a client frame to the platform rectangle, origin first, then size.
  return aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
}
}  // namespace qorcoreListView_detail

// List view.

ListView::ListView() = default;

ListView::ListView(const Rect& frame)
{
  adoptNew([&] { return new pui::ListView(qorcoreListView_detail::platformRect(frame)); });
  // The entry cache is given only after the platform view exists.
  giveEntryCache<ListEntryCache>(*this);
}

ListView::ListView(const ListView& other) = default;

QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(ListView, pui::ListView, ListEntry, ListEntryCache, ListEntryCache)
QOR_CORE_SINGLE_COLUMN_LIST_MEMBERS(ListView, false)

void ListView::update()
{
  // The selection is restored by id around Widget::update(), so it survives when entries move.
  resyncKeepingSelectedId(view(), cache(), [this] { Widget::update(); });
}

void ListView::clearSelection()
{
  clearSelectionOf(view());
}

void ListView::setEntries(const std::vector<ListEntry*>& entries)
{
  __IntEntryListCache::setEntries(view(), cache(), entries);
}

void ListView::clearEntries()
{
  __IntEntryListCache::clearEntries(view(), cache());
}

// Pop-up menu.

__IntPopupData::~__IntPopupData()
{
  // Clears the cached entries that the pop-up's store holds.
  __IntEntryListCache::clear(entries);
}

void dropStore(__IntPopupData* store, pui::PopupMenu* platform)
{
  // The platform's blank entry is removed and the object it hands back is deleted before the store
  // goes.
  if (platform && platform->hasEntry(pui::PopupMenu::blankEntryId))
    delete platform->removeEntry(pui::PopupMenu::blankEntryId);
  delete store;
}

PopupMenu::PopupMenu() = default;

PopupMenu::PopupMenu(const Rect& frame)
{
  adoptNew([&] { return new pui::PopupMenu(qorcoreListView_detail::platformRect(frame)); });
  giveEntryCache<__IntPopupData>(*this);
}

PopupMenu::PopupMenu(const PopupMenu& other) = default;

QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(PopupMenu, pui::PopupMenu, ListEntry, __IntPopupData, ListEntryCache)
QOR_CORE_SINGLE_COLUMN_LIST_MEMBERS(PopupMenu, true)

void PopupMenu::dropBlankEntry()
{
  pui::PopupMenu* platform = view();
  // The blank entry is dropped only when the menu has both a platform view and a cache.
  if (platform && cache() && platform->hasEntry(pui::PopupMenu::blankEntryId))
    delete platform->removeEntry(pui::PopupMenu::blankEntryId);
}

void PopupMenu::update()
{
  // The blank entry is removed first, so the resync sees only real entries.
  dropBlankEntry();
  resyncKeepingSelectedId(view(), cache(), [this] { Widget::update(); });
}

void PopupMenu::showBlankEntry()
{
  if (pui::PopupMenu* platform = view())
    platform->showBlankEntry();
}

void PopupMenu::hideBlankEntry()
{
  if (pui::PopupMenu* platform = view())
    platform->hideBlankEntry();
}

void PopupMenu::setEntries(const std::vector<ListEntry*>& entries)
{
  // Removing the blank entry first keeps it out of the new entry list.
  dropBlankEntry();
  __IntEntryListCache::setEntries(view(), cache(), entries);
}

void PopupMenu::clearEntries()
{
  dropBlankEntry();
  __IntEntryListCache::clearEntries(view(), cache());
}

}  // namespace core
}  // namespace qor
