#include "core/qorcoreListView.h"

#include "core/qorcoreEntriesHandleImpl.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"

namespace qor {
namespace core {

template class __IntEntriesHandle<ListView, pui::ListView, ListEntry>;
template class __IntEntryListHandle<ListView, pui::ListView, ListEntry>;
template class __IntSingleColumnHandle<ListView, pui::ListView>;
template class __IntEntriesHandle<PopupMenu, pui::PopupMenu, ListEntry, __IntPopupData>;
template class __IntEntryListHandle<PopupMenu, pui::PopupMenu, ListEntry, __IntPopupData>;
template class __IntSingleColumnHandle<PopupMenu, pui::PopupMenu, __IntPopupData, true>;

namespace qorcoreListView_detail {
aip::Rect platformRect(const Rect& frame)
{
  return aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
}
}  // namespace qorcoreListView_detail

// List view.

ListView::ListView() = default;

ListView::ListView(const Rect& frame)
{
  adoptWithCache(new pui::ListView(qorcoreListView_detail::platformRect(frame)));
}

ListView::ListView(const ListView& other) = default;

ListView::~ListView() = default;

ListView& ListView::operator=(const ListView& other)
{
  return assignShared(other);
}

ListView& ListView::assignShared(const ListView& other)
{
  Shared::assignShared(other);
  return *this;
}

void ListView::clearSelection()
{
  if (pui::ListView* platform = view())
    platform->clearSelection();
}

// Pop-up menu.

__IntPopupData::~__IntPopupData()
{
  __IntEntryListCache::clear(entries);
}

PopupMenu::PopupMenu() = default;

PopupMenu::PopupMenu(const Rect& frame)
{
  adoptWithCache(new pui::PopupMenu(qorcoreListView_detail::platformRect(frame)));
}

PopupMenu::PopupMenu(const PopupMenu& other) = default;

PopupMenu::~PopupMenu() = default;

PopupMenu& PopupMenu::operator=(const PopupMenu& other)
{
  return assignShared(other);
}

PopupMenu& PopupMenu::assignShared(const PopupMenu& other)
{
  Shared::assignShared(other);
  return *this;
}

pui::PopupMenu* PopupMenu::menu() const
{
  return view();
}

void PopupMenu::dropBlankEntry()
{
  pui::PopupMenu* platform = view();
  if (platform && cache() && platform->hasEntry(pui::PopupMenu::blankEntryId))
    delete platform->removeEntry(pui::PopupMenu::blankEntryId);
}

void PopupMenu::update()
{
  dropBlankEntry();
  Shared::update();
}

void PopupMenu::setEntries(const std::vector<ListEntry*>& entries)
{
  dropBlankEntry();
  Shared::setEntries(entries);
}

void PopupMenu::clearEntries()
{
  dropBlankEntry();
  Shared::clearEntries();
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

}  // namespace core
}  // namespace qor
