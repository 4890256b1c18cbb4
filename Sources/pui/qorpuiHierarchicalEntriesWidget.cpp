#include "pui/qorpuiHierarchicalEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

HierarchicalEntriesWidget::HierarchicalEntriesWidget() : Model(&UiGlobals::hierarchicalViewsOwnEntries) {}

HierarchicalEntriesWidget::~HierarchicalEntriesWidget() = default;

IndexPath HierarchicalEntriesWidget::selectedIndexPath()
{
  return Model::selectedIndexPath();
}

bool HierarchicalEntriesWidget::setSelectedIndexPath(const IndexPath& path)
{
  return Model::setSelectedIndexPath(path);
}

StringPath HierarchicalEntriesWidget::selectedIdPath()
{
  return Model::selectedIdPath();
}

bool HierarchicalEntriesWidget::selectByIdPath(const StringPath& idPath)
{
  return Model::selectByIdPath(idPath);
}

StringPath HierarchicalEntriesWidget::selectedTextPath()
{
  return selectedKeys([](const BaseTreeEntryData& record) { return record.text(); });
}

bool HierarchicalEntriesWidget::selectByTextPath(const StringPath& textPath)
{
  return selectByKeys(textPath, [](const BaseTreeEntryData& record) { return record.text(); });
}

TreeEntryVector* HierarchicalEntriesWidget::entries() const
{
  return Model::entries();
}

bool HierarchicalEntriesWidget::hasEntry(const StringPath& idPath) const
{
  return Model::hasEntry(idPath);
}

void HierarchicalEntriesWidget::setEntries(const TreeEntryVector& records, bool deleteOld)
{
  Model::setEntries(records, deleteOld);
}

void HierarchicalEntriesWidget::clearEntries(bool deleteOld)
{
  Model::clearEntries(deleteOld);
}

void HierarchicalEntriesWidget::reparentEntries()
{
  Model::reparentEntries();
}

void HierarchicalEntriesWidget::setParentRecursively(BaseTreeEntryData* parent, BaseTreeEntryData* record)
{
  Model::setParentRecursively(parent, record);
}

void HierarchicalEntriesWidget::replaceEntries(const TreeEntryVector& records, bool deleteOld)
{
  Model::replaceEntries(records, deleteOld);
}

}  // namespace pui
}  // namespace qor
