#include "pui/qorpuiHierColumnEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

HierColumnEntriesWidget::HierColumnEntriesWidget(uint16_t columnCount)
    : Model(&UiGlobals::hierarchicalColumnViewsOwnEntries), names_(new HierColumnNames())
{
  for (uint16_t i = 0; i < columnCount; ++i)
    names_->pushBack(std::string());
}

HierColumnEntriesWidget::~HierColumnEntriesWidget()
{
  delete names_;
}

IndexPath HierColumnEntriesWidget::selectedIndexPath()
{
  return Model::selectedIndexPath();
}

bool HierColumnEntriesWidget::setSelectedIndexPath(const IndexPath& path)
{
  return Model::setSelectedIndexPath(path);
}

StringPath HierColumnEntriesWidget::selectedIdPath()
{
  return Model::selectedIdPath();
}

bool HierColumnEntriesWidget::selectByIdPath(const StringPath& idPath)
{
  return Model::selectByIdPath(idPath);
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

TreeColumnEntryVector* HierColumnEntriesWidget::entries() const
{
  return Model::entries();
}

bool HierColumnEntriesWidget::hasEntry(const StringPath& idPath) const
{
  return Model::hasEntry(idPath);
}

void HierColumnEntriesWidget::setEntries(const TreeColumnEntryVector& records, bool deleteOld)
{
  Model::setEntries(records, deleteOld);
}

void HierColumnEntriesWidget::clearEntries(bool deleteOld)
{
  Model::clearEntries(deleteOld);
}

void HierColumnEntriesWidget::reparentEntries()
{
  Model::reparentEntries();
}

void HierColumnEntriesWidget::setParentRecursively(BaseTreeColumnEntryData* parent, BaseTreeColumnEntryData* record)
{
  Model::setParentRecursively(parent, record);
}

void HierColumnEntriesWidget::replaceEntries(const TreeColumnEntryVector& records, bool deleteOld)
{
  Model::replaceEntries(records, deleteOld);
}

void HierColumnEntriesWidget::setColumnNames(const HierColumnNames& names)
{
  const HierColumnNames copy(names);
  names_->clear();
  for (const std::string& name : copy)
    names_->pushBack(name);
}

} // namespace pui
} // namespace qor
