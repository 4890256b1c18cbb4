/*
 * Builds the platform tree-column view with adoptNew and gives the handle its entry cache. The two
 * macros supply the entry-list and tree members. The column, header, text and cell-click calls are
 * forwarded to the platform view from view(), answering empty, 0, false, null or -1 when there is
 * none. A clicked platform record is mapped back to a client entry through the cached entries.
 */
#include "core/qorcoreHierarchicalColumnView.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiHierColumnView.h"

namespace qor {
namespace core {

HierarchicalColumnView::HierarchicalColumnView() = default;

HierarchicalColumnView::HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& names,
                                               bool header, const std::vector<double>& widths)
{
  // The frame is converted to an aip::Rect from its origin and size.
  adoptNew([&] {
    return new pui::HierColumnView(
        aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height), names, header,
        widths);
  });
  // The cache is given only after adoptNew has created the platform view.
  giveEntryCache<TreeColumnEntryCache>(*this);
}

HierarchicalColumnView::HierarchicalColumnView(const HierarchicalColumnView& other) = default;

QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry,
                                   TreeColumnEntryCache, TreeColumnEntryCache)
QOR_CORE_TREE_HANDLE_MEMBERS(HierarchicalColumnView, TreeColumnEntry, TreeColumnEntryCache)

std::string HierarchicalColumnView::text() const
{
  return view() ? view()->text() : std::string();
}

bool HierarchicalColumnView::hasHeader() const
{
  return view() && view()->hasHeader();
}

int32_t HierarchicalColumnView::columnCount() const
{
  return view() ? view()->columnCount() : 0;
}

std::vector<std::string> HierarchicalColumnView::columnNames() const
{
  // The names are copied out of the platform's container, and a null container gives an empty
  // list.
  pui::HierColumnNames* names = view() ? view()->columnNames() : nullptr;
  return names ? std::vector<std::string>(names->begin(), names->end()) : std::vector<std::string>();
}

std::vector<double> HierarchicalColumnView::columnWidths() const
{
  return view() ? view()->columnWidths() : std::vector<double>();
}

void HierarchicalColumnView::setColumnWidths(const std::vector<double>& widths)
{
  if (pui::HierColumnView* platform = view())
    platform->setColumnWidths(widths);
}

bool HierarchicalColumnView::columnWidthsLocked() const
{
  return view() && view()->columnWidthsLocked();
}

void HierarchicalColumnView::setColumnWidthsLocked(bool locked)
{
  if (pui::HierColumnView* platform = view())
    platform->setColumnWidthsLocked(locked);
}

void* HierarchicalColumnView::reservedValue() const
{
  return nullptr;
}

void HierarchicalColumnView::setReservedValue(void*) {}

bool HierarchicalColumnView::reservedFlag() const
{
  return false;
}

void HierarchicalColumnView::setReservedFlag(bool) {}

Callback* HierarchicalColumnView::cellClickCallback() const
{
  // clientCallback gives the client form of the callback the platform view stores.
  return view() ? clientCallback(view()->cellClickCallback()) : nullptr;
}

void HierarchicalColumnView::setCellClickCallback(const Callback& callback)
{
  // Without a platform view the callback is dropped.
  if (pui::HierColumnView* platform = view())
    platform->setCellClickCallback(platformCallback(&callback));
}

TreeColumnEntry* HierarchicalColumnView::clickedEntry() const
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  // Both the view and the cache are needed, since treeEntryForRecord looks the platform's clicked
  // record up among the cached entries.
  return platform && entries ? treeEntryForRecord(platform->clickedEntry(), *entries) : nullptr;
}

int32_t HierarchicalColumnView::clickedColumn() const
{
  // -1 also stands for "no view", the same as for no click.
  return view() ? view()->clickedColumn() : -1;
}

} // namespace core
} // namespace qor
