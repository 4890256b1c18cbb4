/*
 * Implements the tree-entry model widget. The constructor starts with an empty record vector, and
 * the destructor hands cleanup to the shared tree model. The text-path lookups key each level by
 * the record's text, and the remaining operations come from the forwarding macro.
 */
#include "pui/qorpuiHierarchicalEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

HierarchicalEntriesWidget::HierarchicalEntriesWidget() : entries_(new TreeEntryVector()) {}

HierarchicalEntriesWidget::~HierarchicalEntriesWidget()
{
  Model::deleteEntries(*this);
}

bool HierarchicalEntriesWidget::ownsRecords(const UiGlobals& globals)
{
  return globals.hierarchicalViewsOwnEntries;
}

StringPath HierarchicalEntriesWidget::selectedTextPath()
{
  return selectedKeys([](const BaseTreeEntryData& record) { return record.text(); });
}

bool HierarchicalEntriesWidget::selectByTextPath(const StringPath& textPath)
{
  return selectByKeys(textPath, [](const BaseTreeEntryData& record) { return record.text(); });
}

QOR_PUI_FORWARD_TREE_MODEL_OPERATIONS(HierarchicalEntriesWidget, BaseTreeEntryData)

}  // namespace pui
}  // namespace qor
