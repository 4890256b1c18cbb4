/*
 * Keeps the single-column entry list: the constructor starts it empty through reset and the
 * destructor frees it through deleteEntries, while the list operations come from the shared
 * EntryListModel through the forwarding macro at the end. Selecting by id or text checks the key
 * first, then remembers the one matched and clears the other keys.
 */
#include "pui/qorpuiEntriesWidget.h"

#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

EntriesWidget::EntriesWidget()
{
  reset();
}

EntriesWidget::~EntriesWidget()
{
  deleteEntries();
}

bool EntriesWidget::ownsRecords(const UiGlobals& globals)
{
  return globals.entryListsOwnEntries;
}

void EntriesWidget::reset()
{
  Model::reset(*this);
  selectedId_.clear();
  selectedText_.clear();
}

int32_t EntriesWidget::positionOfText(const std::string& text) const
{
  int32_t position = 0;
  for (BaseEntryData* entry : *entries_) {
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
  // The model answers -1 whatever selectedIndex_ holds, so Model::selectedId, which asks through
  // this virtual, gives an empty id unless an override answers otherwise.
  return -1;
}

bool EntriesWidget::setSelectedIndex(int32_t index)
{
  if (!Model::setSelectedIndex(*this, index))
    return false;
  selectedText_.clear();
  selectedId_.clear();
  return true;
}

std::string EntriesWidget::selectedId()
{
  return Model::selectedId(*this);
}

bool EntriesWidget::selectById(const std::string& id)
{
  if (!matchId(id))
    return false;
  // Forgets the stored row before selecting through the virtual setSelectedIndex; the position
  // needs no check, as matchId has just found it.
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
  // A combo box given an unmatched text also gets here, with no text stored and the stored row and
  // id cleared.
  setStoredIndex(-1);
  selectedId_.clear();
  return true;
}

QOR_PUI_FORWARD_ENTRY_LIST_OPERATIONS(EntriesWidget, BaseEntryData)

}  // namespace pui
}  // namespace qor
