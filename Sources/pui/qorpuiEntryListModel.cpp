/*
 * Defines once, for both record types, the list operations that EntriesWidget and
 * ColumnEntriesWidget forward to, and instantiates them for those two pairs. Each operation reads
 * the model's fields through friendship and reaches other operations (hasEntry, setSelectedIndex,
 * replaceEntries, redraw, entriesChanged) through Self, so a view's overrides run. Records handed
 * in become the list's or are deleted; removed records go back to the caller. addEntry,
 * insertEntryAfter, the removals, setEntries and clearEntries end in a redraw; replaceEntries does
 * not, and copyEntriesFrom calls entriesChanged instead.
 */
#include "pui/qorpuiEntryListModel.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnEntriesWidget.h"
#include "pui/qorpuiEntriesWidget.h"
#include "pui/qorpuiUiGlobals.h"

#include <set>

namespace qor {
namespace pui {

template <class Record, class Self> void EntryListModel<Record, Self>::reset(Self& self)
{
  self.selectedIndex_ = -1;
  // Deleting null is harmless, so reset also serves for the constructor's first list.
  delete self.entries_;
  self.entries_ = new Records();
}

template <class Record, class Self> void EntryListModel<Record, Self>::deleteEntries(Self& self)
{
  if (!self.entries_)
    return;
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  // Without UI globals only the vector goes and its records stay; each slot is nulled before the
  // clear.
  if (globals && Self::ownsRecords(*globals))
    for (Record*& entry : *self.entries_) {
      delete entry;
      entry = nullptr;
    }
  self.entries_->clear();
  delete self.entries_;
  // Null afterwards, so a second call returns at the first check.
  self.entries_ = nullptr;
}

template <class Record, class Self>
int32_t EntryListModel<Record, Self>::positionOfId(const Self& self, const std::string& id)
{
  int32_t position = 0;
  for (Record* entry : *self.entries_) {
    if (entry && entry->id() == id)
      return position;
    ++position;
  }
  return -1;
}

template <class Record, class Self>
void EntryListModel<Record, Self>::copyEntriesFrom(Self& self, const Self& other)
{
  Records clones;
  // Empty slots of the other are not copied; replaceEntries with true then deletes every old
  // record, since none of them is among the clones.
  for (Record* entry : *other.entries())
    if (entry)
      clones.pushBack(entry->clone());
  self.replaceEntries(clones, true);
  self.entriesChanged();
  // const_cast because selectedIndex is a non-const virtual; the other's override answers.
  self.setSelectedIndex(const_cast<Self&>(other).selectedIndex());
}

template <class Record, class Self>
bool EntryListModel<Record, Self>::setSelectedIndex(Self& self, int32_t index)
{
  // -1 is rejected too, so this never clears the selection: with 3 records only 0..2 pass.
  if (index < 0 || static_cast<size_t>(index) >= self.entries_->size())
    return false;
  self.selectedIndex_ = index;
  return true;
}

template <class Record, class Self> std::string EntryListModel<Record, Self>::selectedId(Self& self)
{
  // Asks through the virtual selectedIndex, not the stored field; an empty slot gives an empty id.
  const int32_t index = self.selectedIndex();
  if (index < 0 || static_cast<size_t>(index) >= self.entries_->size())
    return std::string();
  Record* entry = self.entries_->at(static_cast<size_t>(index));
  return entry ? entry->id() : std::string();
}

template <class Record, class Self>
bool EntryListModel<Record, Self>::selectById(Self& self, const std::string& id)
{
  const int32_t at = positionOfId(self, id);
  if (at < 0)
    return false;
  // Forgets the row first, so if setSelectedIndex rejects the position no earlier row stays
  // selected.
  self.selectedIndex_ = -1;
  self.setSelectedIndex(at);
  return true;
}

template <class Record, class Self>
bool EntryListModel<Record, Self>::hasEntry(const Self& self, const std::string& id)
{
  return positionOfId(self, id) >= 0;
}

template <class Record, class Self>
void EntryListModel<Record, Self>::setEntries(Self& self, const Records& entries, bool deleteOld)
{
  self.replaceEntries(entries, deleteOld);
  self.redraw();
}

template <class Record, class Self> void EntryListModel<Record, Self>::addEntry(Self& self, Record* entry)
{
  if (!entry)
    return;
  // The record of a duplicate id is deleted here, so the caller must not use the pointer after the
  // call.
  if (self.hasEntry(entry->id())) {
    delete entry;
    return;
  }
  self.entries_->pushBack(entry);
  self.redraw();
}

template <class Record, class Self> Record* EntryListModel<Record, Self>::removeLastEntry(Self& self)
{
  if (self.entries_->isEmpty())
    return nullptr;
  // The last slot may be empty; then null comes back after the redraw.
  Record* last = self.entries_->back();
  self.entries_->popBack();
  self.redraw();
  return last;
}

template <class Record, class Self>
bool EntryListModel<Record, Self>::insertEntryAfter(Self& self, Record* entry, const std::string& existingId)
{
  if (!entry)
    return false;
  const int32_t at = positionOfId(self, existingId);
  // Either failure deletes the record, as addEntry does for a duplicate.
  if (self.hasEntry(entry->id()) || at < 0) {
    delete entry;
    return false;
  }
  typename Records::iterator out;
  // Lands right after the existing record: after B in {A, B, C}, found at 1, it goes to position
  // 2.
  self.entries_->insert(out, self.entries_->begin() + at + 1, entry);
  self.redraw();
  return true;
}

template <class Record, class Self>
Record* EntryListModel<Record, Self>::removeEntry(Self& self, const std::string& id)
{
  if (self.entries_->isEmpty() || !self.hasEntry(id))
    return nullptr;
  // Found again after hasEntry, which goes through Self and may be a view's override.
  const int32_t at = positionOfId(self, id);
  Record* entry = self.entries_->at(static_cast<size_t>(at));
  self.entries_->removeAt(static_cast<size_t>(at));
  self.redraw();
  return entry;
}

template <class Record, class Self>
void EntryListModel<Record, Self>::clearEntries(Self& self, bool deleteOld)
{
  Records empty;
  // Goes through setEntries so the cleared list is redrawn.
  self.setEntries(empty, deleteOld);
}

template <class Record, class Self>
void EntryListModel<Record, Self>::replaceEntries(Self& self, const Records& entries, bool deleteOld)
{
  // The new list may be this very vector, or hold some of the old records again: copy it first and
  // delete only the records it does not keep.
  const Records incoming(entries);
  // With old {A, B} and new {B, C}, only A is deleted; without deleteOld, A just leaves the list.
  if (deleteOld) {
    const std::set<Record*> kept(incoming.begin(), incoming.end());
    for (Record* entry : *self.entries_)
      if (entry && !kept.count(entry))
        delete entry;
  }
  self.entries_->clear();
  for (Record* entry : incoming)
    self.entries_->pushBack(entry);
}

// The template's definitions exist only here, for these two pairs.
template class EntryListModel<BaseEntryData, EntriesWidget>;
template class EntryListModel<BaseColumnEntryData, ColumnEntriesWidget>;

} // namespace pui
} // namespace qor
