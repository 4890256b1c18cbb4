#include "pui/qorpuiColumnEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

ColumnEntriesWidget::ColumnEntriesWidget(uint16_t columnCount)
    : Model(&UiGlobals::columnViewsOwnEntries), names_(new ColumnNames())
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

int32_t ColumnEntriesWidget::selectedIndex()
{
  return Model::selectedIndex();
}

bool ColumnEntriesWidget::setSelectedIndex(int32_t index)
{
  return Model::setSelectedIndex(index);
}

std::string ColumnEntriesWidget::selectedId()
{
  return Model::selectedId();
}

bool ColumnEntriesWidget::selectById(const std::string& id)
{
  return Model::selectById(id);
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

ColumnEntryVector* ColumnEntriesWidget::entries() const
{
  return Model::entries();
}

bool ColumnEntriesWidget::hasEntry(const std::string& id) const
{
  return Model::hasEntry(id);
}

void ColumnEntriesWidget::setEntries(const ColumnEntryVector& entries, bool deleteOld)
{
  Model::setEntries(entries, deleteOld);
}

void ColumnEntriesWidget::addEntry(BaseColumnEntryData* entry)
{
  Model::addEntry(entry);
}

BaseColumnEntryData* ColumnEntriesWidget::removeLastEntry()
{
  return Model::removeLastEntry();
}

bool ColumnEntriesWidget::insertEntryAfter(BaseColumnEntryData* entry, const std::string& existingId)
{
  return Model::insertEntryAfter(entry, existingId);
}

BaseColumnEntryData* ColumnEntriesWidget::removeEntry(const std::string& id)
{
  return Model::removeEntry(id);
}

void ColumnEntriesWidget::clearEntries(bool deleteOld)
{
  Model::clearEntries(deleteOld);
}

void ColumnEntriesWidget::entriesChanged() {}

void ColumnEntriesWidget::replaceEntries(const ColumnEntryVector& entries, bool deleteOld)
{
  Model::replaceEntries(entries, deleteOld);
}

}  // namespace pui
}  // namespace qor
