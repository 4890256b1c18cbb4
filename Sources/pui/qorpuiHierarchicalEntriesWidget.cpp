#include "pui/qorpuiHierarchicalEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

HierarchicalEntriesWidget::HierarchicalEntriesWidget()
    : TreeEntriesModel<BaseTreeEntryData>(&UiGlobals::hierarchicalViewsOwnEntries)
{
}

HierarchicalEntriesWidget::~HierarchicalEntriesWidget() = default;

StringPath HierarchicalEntriesWidget::selectedTextPath()
{
  return selectedKeys([](const BaseTreeEntryData& record) { return record.text(); });
}

bool HierarchicalEntriesWidget::selectByTextPath(const StringPath& textPath)
{
  return selectByKeys(textPath, [](const BaseTreeEntryData& record) { return record.text(); });
}

}  // namespace pui
}  // namespace qor
