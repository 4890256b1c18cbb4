#include "pui/qorpuiEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

EntriesWidget::EntriesWidget() : Model(&UiGlobals::entryListsOwnEntries)
{
  reset();
}

void EntriesWidget::reset()
{
  Model::reset();
  selectedId_.clear();
  selectedText_.clear();
}

int32_t EntriesWidget::positionOfText(const std::string& text) const
{
  int32_t position = 0;
  for (BaseEntryData* entry : *Model::entries()) {
    if (entry && entry->text() == text)
      return position;
    ++position;
  }
  return -1;
}

bool EntriesWidget::matchId(const std::string& id)
{
  if (positionOfId(id) < 0)
    return false;
  selectedId_ = id;
  return true;
}

bool EntriesWidget::matchText(const std::string& text)
{
  if (positionOfText(text) >= 0) {
    selectedText_ = text;
    return true;
  }
  // Only the combo box takes a text that none of its entries has.
  return kind() == ComboBoxWidgetKind;
}

int32_t EntriesWidget::selectedIndex()
{
  return Model::selectedIndex();
}

bool EntriesWidget::setSelectedIndex(int32_t index)
{
  if (!Model::setSelectedIndex(index))
    return false;
  selectedText_.clear();
  selectedId_.clear();
  return true;
}

std::string EntriesWidget::selectedId()
{
  return Model::selectedId();
}

bool EntriesWidget::selectById(const std::string& id)
{
  if (!matchId(id))
    return false;
  setStoredIndex(-1);
  selectedText_.clear();
  setSelectedIndex(positionOfId(id));
  return true;
}

std::string EntriesWidget::currentText()
{
  return text();
}

bool EntriesWidget::selectByText(const std::string& text)
{
  if (!matchText(text))
    return false;
  setStoredIndex(-1);
  selectedId_.clear();
  return true;
}

EntryVector* EntriesWidget::entries() const
{
  return Model::entries();
}

bool EntriesWidget::hasEntry(const std::string& id) const
{
  return Model::hasEntry(id);
}

void EntriesWidget::setEntries(const EntryVector& entries, bool deleteOld)
{
  Model::setEntries(entries, deleteOld);
}

void EntriesWidget::addEntry(BaseEntryData* entry)
{
  Model::addEntry(entry);
}

BaseEntryData* EntriesWidget::removeLastEntry()
{
  return Model::removeLastEntry();
}

bool EntriesWidget::insertEntryAfter(BaseEntryData* entry, const std::string& existingId)
{
  return Model::insertEntryAfter(entry, existingId);
}

BaseEntryData* EntriesWidget::removeEntry(const std::string& id)
{
  return Model::removeEntry(id);
}

void EntriesWidget::clearEntries(bool deleteOld)
{
  Model::clearEntries(deleteOld);
}

void EntriesWidget::entriesChanged() {}

void EntriesWidget::replaceEntries(const EntryVector& entries, bool deleteOld)
{
  Model::replaceEntries(entries, deleteOld);
}

}  // namespace pui
}  // namespace qor
