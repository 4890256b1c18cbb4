#include "pui/qorpuiColumnEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

ColumnEntriesWidget::ColumnEntriesWidget(uint16_t columnCount)
    : EntryListModel<BaseColumnEntryData>(&UiGlobals::columnViewsOwnEntries), names_(new ColumnNames())
{
  for (uint16_t i = 0; i < columnCount; ++i)
    names_->pushBack(std::string());
}

ColumnEntriesWidget::~ColumnEntriesWidget()
{
  names_->clear();
  delete names_;
}

void ColumnEntriesWidget::setColumnNames(const ColumnNames& names)
{
  names_->clear();
  for (const std::string& name : names)
    names_->pushBack(name);
}

bool ColumnEntriesWidget::hasHeader() const
{
  return header_;
}

uint16_t ColumnEntriesWidget::columnCount() const
{
  return static_cast<uint16_t>(names_->size());
}

ColumnNames* ColumnEntriesWidget::columnNames() const
{
  return header_ ? names_ : nullptr;
}

}  // namespace pui
}  // namespace qor
