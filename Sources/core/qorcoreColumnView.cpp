/*
 * Implements the client column view handle by forwarding each call to the platform column view
 * that view() returns, while cache() holds the client's entry handles beside it. Without a
 * platform widget, getters fall back to a neutral value (empty, false, 0, -1 or null) and setters
 * do nothing. Selection and entry calls go to shared helpers that take both the platform view and
 * the cache. The click queries pair the platform's clicked record with a cached entry by id.
 */
#include "core/qorcoreColumnView.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiColumnView.h"

namespace qor {
namespace core {

ColumnView::ColumnView() = default;

// The client frame is copied field by field into a platform rect before the widget is adopted.
// Only this constructor gives an entry cache, so default-built handles have none.
ColumnView::ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool header,
                       const std::vector<double>& widths)
{
  adoptNew([&] {
    return new pui::ColumnView(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height),
                               columnNames, header, widths);
  });
  giveEntryCache<ColumnEntryCache>(*this);
}

ColumnView::ColumnView(const ColumnView& other) = default;

// Members shared with the other entry-list handles come from this macro, parameterised by the
// platform type, entry type and cache type.
QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(ColumnView, pui::ColumnView, ColumnEntry, ColumnEntryCache,
                                   ColumnEntryCache)

void ColumnView::update()
{
  // The base update is handed in as a lambda, so the helper runs it as part of its resync.
  resyncKeepingSelectedId(view(), cache(), [this] { Widget::update(); });
}

std::string ColumnView::text() const
{
  // Forwards the platform widget's text; an empty string without a platform widget.
  return view() ? view()->text() : std::string();
}

void ColumnView::clearSelection()
{
  clearSelectionOf(view());
}

int32_t ColumnView::selectedIndex() const
{
  return selectedIndexOf(view());
}

bool ColumnView::setSelectedIndex(int32_t index)
{
  return setSelectedIndexOf(view(), index);
}

std::string ColumnView::selectedId() const
{
  return selectedIdOf(view());
}

bool ColumnView::selectById(const std::string& id)
{
  return selectByIdOf(view(), id);
}

ColumnEntry* ColumnView::selectedEntry() const
{
  return selectedCachedEntry(view(), cache());
}

const ColumnEntryCache* ColumnView::entries() const
{
  return cache();
}

bool ColumnView::hasEntry(const std::string& id) const
{
  return hasEntryOf(view(), id);
}

void ColumnView::setEntries(const std::vector<ColumnEntry*>& entries)
{
  setCachedEntries(view(), cache(), entries);
}

void ColumnView::clearEntries()
{
  clearCachedEntries(view(), cache());
}

bool ColumnView::hasHeader() const
{
  return view() && view()->hasHeader();
}

uint16_t ColumnView::columnCount() const
{
  // Zero columns without a platform widget.
  return view() ? view()->columnCount() : 0;
}

std::vector<std::string> ColumnView::columnNames() const
{
  std::vector<std::string> names;
  // The names are copied out of the platform's container, so the caller's vector is independent of
  // it. The result is empty if either the widget or its names are absent.
  if (pui::ColumnView* platform = view())
    if (pui::ColumnNames* shown = platform->columnNames())
      names.assign(shown->begin(), shown->end());
  return names;
}

std::vector<double> ColumnView::columnWidths() const
{
  return view() ? view()->columnWidths() : std::vector<double>();
}

void ColumnView::setColumnWidths(const std::vector<double>& widths)
{
  if (pui::ColumnView* platform = view())
    platform->setColumnWidths(widths);
}

bool ColumnView::columnsLocked() const
{
  return view() && view()->columnsLocked();
}

void ColumnView::setColumnsLocked(bool locked)
{
  if (pui::ColumnView* platform = view())
    platform->setColumnsLocked(locked);
}

Callback* ColumnView::cellClickCallback() const
{
  // The platform's callback is mapped back to the client form; null without a platform widget.
  return view() ? clientCallback(view()->cellClickCallback()) : nullptr;
}

void ColumnView::setCellClickCallback(const Callback& callback)
{
  if (pui::ColumnView* platform = view())
    platform->setCellClickCallback(platformCallback(&callback));
}

ColumnEntry* ColumnView::clickedEntry() const
{
  ColumnEntryCache* entries = cache();
  // A handle without a cache never asks for the clicked record and returns null.
  pui::BaseColumnEntryData* record = entries ? view()->clickedEntry() : nullptr;
  if (!record)
    return nullptr;
  // Linear search by id, where the first match wins and null entries are skipped. With cached ids
  // "a" and "b" and a clicked record "b", the result is a new copy of the second entry, owned by
  // the caller. A record whose id is not cached gives null.
  for (ColumnEntry* entry : *entries)
    if (entry && entry->id() == record->id())
      return new ColumnEntry(*entry);
  return nullptr;
}

int32_t ColumnView::clickedColumn() const
{
  // -1 stands for no clicked column when there is no platform widget.
  return view() ? view()->clickedColumn() : -1;
}

}  // namespace core
}  // namespace qor
