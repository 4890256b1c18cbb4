#include "core/qorcoreHierarchicalView.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreTreeEntryCache.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcoreHierarchicalView_detail {
UiGlobals* uiGlobals()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui && ui->coreGlobals ? ui : nullptr;
}

}  // namespace qorcoreHierarchicalView_detail

HierarchicalView::HierarchicalView() = default;

HierarchicalView::HierarchicalView(const Rect& frame)
{
  adopt(new pui::HierarchicalView(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height)));
  if (container()->data)
    container()->data->entries = new TreeEntryCache();
}

HierarchicalView::HierarchicalView(const HierarchicalView& other) : Widget(other) {}

HierarchicalView::~HierarchicalView()
{
  UiGlobals* ui = qorcoreHierarchicalView_detail::uiGlobals();
  __IntWidgetContainer* shared = container();
  if (!ui || !view() || !shared || !shared->data || !shared->data->entries || shared->refCount > 1)
    return;
  releaseTreeCache<TreeEntry>(shared->data->entries, ui->hierarchicalViewsOwnEntries);
}

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other)
{
  shareContainer(other);
  return *this;
}

pui::HierarchicalView* HierarchicalView::view() const
{
  return qorcoreHierarchicalView_detail::uiGlobals() ? platformAs<pui::HierarchicalView>() : nullptr;
}

TreeEntryCache* HierarchicalView::cache() const
{
  return view() && container()->data ? static_cast<TreeEntryCache*>(container()->data->entries) : nullptr;
}

Widget* HierarchicalView::duplicate() const
{
  return new HierarchicalView(*this);
}

Widget* HierarchicalView::clone() const
{
  pui::HierarchicalView* source = view();
  if (!source)
    return nullptr;
  auto* copy = dynamic_cast<pui::HierarchicalView*>(source->clone());
  copy->clearEntries(true);
  auto* handle = new HierarchicalView();
  handle->adopt(copy);
  if (!handle->container()->data)
    return handle;
  if (!handle->container()->data->entries)
    handle->container()->data->entries = new TreeEntryCache();
  if (TreeEntryCache* entries = cache())
    setBareTreeCopies<TreeEntry>(*entries, [handle](const std::vector<TreeEntry*>& fresh) { handle->setEntries(fresh); });
  return handle;
}

std::string HierarchicalView::text() const
{
  return view() ? view()->text() : std::string();
}

void HierarchicalView::setText(const std::string&) {}

void HierarchicalView::update()
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* entries = cache();
  if (!platform || !entries || !platform->hasControl())
    return;
  rebuildTreeView(*platform, *entries, [this] { Widget::update(); });
}

void HierarchicalView::clearSelection()
{
  if (pui::HierarchicalView* platform = view())
    platform->clearSelection();
}

std::vector<int32_t> HierarchicalView::selectedIndexPath() const
{
  return view() ? view()->selectedIndexPath() : std::vector<int32_t>();
}

bool HierarchicalView::setSelectedIndexPath(const std::vector<int32_t>& path)
{
  return view() && view()->setSelectedIndexPath(path);
}

std::vector<std::string> HierarchicalView::selectedIdPath() const
{
  return view() ? view()->selectedIdPath() : std::vector<std::string>();
}

bool HierarchicalView::selectByIdPath(const std::vector<std::string>& idPath)
{
  return view() && view()->selectByIdPath(idPath);
}

std::vector<std::string> HierarchicalView::selectedTextPath() const
{
  return view() ? view()->selectedTextPath() : std::vector<std::string>();
}

bool HierarchicalView::selectByTextPath(const std::vector<std::string>& textPath)
{
  return view() && view()->selectByTextPath(textPath);
}

TreeEntry* HierarchicalView::selectedEntry() const
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* entries = cache();
  return platform && entries ? treeEntryAtPath(platform->selectedIndexPath(), *entries, *platform->entries()) : nullptr;
}

bool HierarchicalView::selectedEntryUserData(void*& out) const
{
  std::unique_ptr<TreeEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty())
    return false;
  out = entry->userData();
  return true;
}

const TreeEntryCache* HierarchicalView::entries() const
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* entries = cache();
  if (!platform || !entries)
    return nullptr;
  copyTreeExpanded(*entries, *platform->entries());
  return entries;
}

bool HierarchicalView::hasEntry(const std::vector<std::string>& idPath) const
{
  return view() && view()->hasEntry(idPath);
}

void HierarchicalView::setEntries(const std::vector<TreeEntry*>& entries)
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* cached = cache();
  if (platform && cached)
    setTreeViewEntries(*platform, *cached, entries);
}

void HierarchicalView::clearEntries()
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* cached = cache();
  if (platform && cached)
    clearTreeViewEntries(*platform, *cached);
}

void HierarchicalView::fireValueChanged()
{
  if (pui::HierarchicalView* platform = view())
    platform->fireValueChanged();
}

Callback* HierarchicalView::valueChangedCallback() const
{
  return view() ? clientCallback(view()->valueChangedCallback()) : nullptr;
}

void HierarchicalView::setValueChangedCallback(const Callback& callback)
{
  if (pui::HierarchicalView* platform = view())
    platform->setValueChangedCallback(platformCallback(&callback));
}

Callback* HierarchicalView::expandCallback() const
{
  return view() ? clientCallback(view()->expandCallback()) : nullptr;
}

void HierarchicalView::setExpandCallback(const Callback& callback)
{
  if (pui::HierarchicalView* platform = view())
    platform->setExpandCallback(platformCallback(&callback));
}

TreeEntry* HierarchicalView::expandingEntry() const
{
  pui::HierarchicalView* platform = view();
  TreeEntryCache* entries = cache();
  return platform && entries ? treeEntryForRecord(platform->expandingEntry(), *entries) : nullptr;
}

}  // namespace core
}  // namespace qor
