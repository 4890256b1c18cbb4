#include "core/qorcoreHierarchicalColumnView.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreTreeEntryCache.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcoreHierarchicalColumnView_detail {
UiGlobals* uiGlobals()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui && ui->coreGlobals ? ui : nullptr;
}
} // namespace qorcoreHierarchicalColumnView_detail

HierarchicalColumnView::HierarchicalColumnView() = default;

HierarchicalColumnView::HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& names,
                                               bool header, const std::vector<double>& widths)
{
  adopt(new pui::HierColumnView(
      aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height), names, header, widths));
  if (container()->data)
    container()->data->entries = new TreeColumnEntryCache();
}

HierarchicalColumnView::HierarchicalColumnView(const HierarchicalColumnView& other) : Widget(other) {}

HierarchicalColumnView::~HierarchicalColumnView()
{
  UiGlobals* ui = qorcoreHierarchicalColumnView_detail::uiGlobals();
  __IntWidgetContainer* shared = container();
  if (!ui || !view() || !shared || !shared->data || !shared->data->entries || shared->refCount > 1)
    return;
  releaseTreeCache<TreeColumnEntry>(shared->data->entries, ui->hierarchicalColumnViewsOwnEntries);
}

HierarchicalColumnView& HierarchicalColumnView::operator=(const HierarchicalColumnView& other)
{
  shareContainer(other);
  return *this;
}

pui::HierColumnView* HierarchicalColumnView::view() const
{
  return qorcoreHierarchicalColumnView_detail::uiGlobals() ? platformAs<pui::HierColumnView>() : nullptr;
}

TreeColumnEntryCache* HierarchicalColumnView::cache() const
{
  return view() && container()->data ? static_cast<TreeColumnEntryCache*>(container()->data->entries)
                                     : nullptr;
}

Widget* HierarchicalColumnView::duplicate() const
{
  return new HierarchicalColumnView(*this);
}

Widget* HierarchicalColumnView::clone() const
{
  pui::HierColumnView* source = view();
  if (!source)
    return nullptr;
  auto* copy = dynamic_cast<pui::HierColumnView*>(source->clone());
  copy->clearEntries(true);
  auto* handle = new HierarchicalColumnView();
  handle->adopt(copy);
  if (!handle->container()->data)
    return handle;
  if (!handle->container()->data->entries)
    handle->container()->data->entries = new TreeColumnEntryCache();
  if (TreeColumnEntryCache* entries = cache())
    setBareTreeCopies<TreeColumnEntry>(
        *entries, [handle](const std::vector<TreeColumnEntry*>& fresh) { handle->setEntries(fresh); });
  return handle;
}

std::string HierarchicalColumnView::text() const
{
  return std::string();
}

void HierarchicalColumnView::setText(const std::string&) {}

void HierarchicalColumnView::update()
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  if (!platform || !entries || !platform->hasControl())
    return;
  rebuildTreeView(*platform, *entries, [this] { Widget::update(); });
}

void HierarchicalColumnView::clearSelection()
{
  if (pui::HierColumnView* platform = view())
    platform->clearSelection();
}

std::vector<int32_t> HierarchicalColumnView::selectedIndexPath() const
{
  return view() ? view()->selectedIndexPath() : std::vector<int32_t>();
}

bool HierarchicalColumnView::setSelectedIndexPath(const std::vector<int32_t>& path)
{
  return view() && view()->setSelectedIndexPath(path);
}

std::vector<std::string> HierarchicalColumnView::selectedIdPath() const
{
  return view() ? view()->selectedIdPath() : std::vector<std::string>();
}

bool HierarchicalColumnView::selectByIdPath(const std::vector<std::string>& idPath)
{
  return view() && view()->selectByIdPath(idPath);
}

TreeColumnEntry* HierarchicalColumnView::selectedEntry() const
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  return platform && entries ? treeEntryAtPath(platform->selectedIndexPath(), *entries, *platform->entries())
                             : nullptr;
}

const TreeColumnEntryCache* HierarchicalColumnView::entries() const
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  if (!platform || !entries)
    return nullptr;
  copyTreeExpanded(*entries, *platform->entries());
  return entries;
}

bool HierarchicalColumnView::hasEntry(const std::vector<std::string>& idPath) const
{
  return view() && view()->hasEntry(idPath);
}

void HierarchicalColumnView::setEntries(const std::vector<TreeColumnEntry*>& entries)
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* cached = cache();
  if (platform && cached)
    setTreeViewEntries(*platform, *cached, entries);
}

void HierarchicalColumnView::clearEntries()
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* cached = cache();
  if (platform && cached)
    clearTreeViewEntries(*platform, *cached);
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

void HierarchicalColumnView::fireValueChanged()
{
  if (pui::HierColumnView* platform = view())
    platform->fireValueChanged();
}

Callback* HierarchicalColumnView::valueChangedCallback() const
{
  return view() ? clientCallback(view()->valueChangedCallback()) : nullptr;
}

void HierarchicalColumnView::setValueChangedCallback(const Callback& callback)
{
  if (pui::HierColumnView* platform = view())
    platform->setValueChangedCallback(platformCallback(&callback));
}

Callback* HierarchicalColumnView::cellClickCallback() const
{
  return view() ? clientCallback(view()->cellClickCallback()) : nullptr;
}

void HierarchicalColumnView::setCellClickCallback(const Callback& callback)
{
  if (pui::HierColumnView* platform = view())
    platform->setCellClickCallback(platformCallback(&callback));
}

TreeColumnEntry* HierarchicalColumnView::clickedEntry() const
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  return platform && entries ? treeEntryForRecord(platform->clickedEntry(), *entries) : nullptr;
}

int32_t HierarchicalColumnView::clickedColumn() const
{
  return view() ? view()->clickedColumn() : -1;
}

Callback* HierarchicalColumnView::expandCallback() const
{
  return view() ? clientCallback(view()->expandCallback()) : nullptr;
}

void HierarchicalColumnView::setExpandCallback(const Callback& callback)
{
  if (pui::HierColumnView* platform = view())
    platform->setExpandCallback(platformCallback(&callback));
}

TreeColumnEntry* HierarchicalColumnView::expandingEntry() const
{
  pui::HierColumnView* platform = view();
  TreeColumnEntryCache* entries = cache();
  return platform && entries ? treeEntryForRecord(platform->expandingEntry(), *entries) : nullptr;
}

} // namespace core
} // namespace qor
