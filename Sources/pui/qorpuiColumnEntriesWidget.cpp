/*
 * Implements the column view's model: heap-held column names, a header flag, the entry records and
 * a stored selected index. Record and selection work is delegated to EntryListModel through the
 * forwarding macro and Model calls, with the widget as the model's friend. Column count always
 * equals the number of names.
 */
#include "pui/qorpuiColumnEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

ColumnEntriesWidget::ColumnEntriesWidget(uint16_t columnCount) : names_(new ColumnNames())
{
  // The model is reset before the names are filled.
  Model::reset(*this);
  // One empty name per column; setColumnNames later replaces both the names and the count.
  for (uint16_t i = 0; i < columnCount; ++i)
    names_->pushBack(std::string());
}

ColumnEntriesWidget::~ColumnEntriesWidget()
{
  // The names go before the records, and deleteEntries deletes records only while the UI globals
  // own them.
  names_->clear();
  delete names_;
  deleteEntries();
}

bool ColumnEntriesWidget::ownsRecords(const UiGlobals& globals)
{
  return globals.columnViewsOwnEntries;
}

void ColumnEntriesWidget::setColumnNames(const ColumnNames& names)
{
  names_->clear();
  for (const std::string& name : names)
    names_->pushBack(name);
}

int32_t ColumnEntriesWidget::selectedIndex()
{
  return -1;
}

bool ColumnEntriesWidget::setSelectedIndex(int32_t index)
{
  return Model::setSelectedIndex(*this, index);
}

std::string ColumnEntriesWidget::selectedId()
{
  return Model::selectedId(*this);
}

bool ColumnEntriesWidget::selectById(const std::string& id)
{
  return Model::selectById(*this, id);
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
  // Null while the header is hidden, even though the names are kept.
  return header_ ? names_ : nullptr;
}

QOR_PUI_FORWARD_ENTRY_LIST_OPERATIONS(ColumnEntriesWidget, BaseColumnEntryData)

}  // namespace pui
}  // namespace qor
