/*
 * Holds the column names and the record tree of the column tree view, and forwards the tree
 * operations to the shared tree model through the macro at the end. The names vector belongs to
 * the widget alone. The records are deleted by the model's own deletion routine.
 */
#include "pui/qorpuiHierColumnEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

HierColumnEntriesWidget::HierColumnEntriesWidget(uint16_t columnCount)
    : names_(new HierColumnNames()), entries_(new TreeColumnEntryVector())
{
  for (uint16_t i = 0; i < columnCount; ++i)
    names_->pushBack(std::string());
}

HierColumnEntriesWidget::~HierColumnEntriesWidget()
{
  // The names are freed here in every case, while deleting the records is left to the shared
  // model's routine.
  delete names_;
  Model::deleteEntries(*this);
}

bool HierColumnEntriesWidget::ownsRecords(const UiGlobals& globals)
{
  return globals.hierarchicalColumnViewsOwnEntries;
}

bool HierColumnEntriesWidget::hasHeader() const
{
  return header_;
}

int32_t HierColumnEntriesWidget::columnCount() const
{
  return static_cast<int32_t>(names_->size());
}

HierColumnNames* HierColumnEntriesWidget::columnNames() const
{
  return header_ ? names_ : nullptr;
}

void HierColumnEntriesWidget::setColumnNames(const HierColumnNames& names)
{
  // The copy is taken first so that passing the widget's own vector still works, since the clear
  // below would otherwise empty it.
  const HierColumnNames copy(names);
  names_->clear();
  for (const std::string& name : copy)
    names_->pushBack(name);
}

QOR_PUI_FORWARD_TREE_MODEL_OPERATIONS(HierColumnEntriesWidget, BaseTreeColumnEntryData)

} // namespace pui
} // namespace qor
