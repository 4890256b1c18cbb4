#include "pui/qorpuiEntryListModel.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnEntriesWidget.h"
#include "pui/qorpuiEntriesWidget.h"
#include "pui/qorpuiUiGlobals.h"

#include <set>

namespace qor {
namespace pui {

template <class Record, class Self>
EntryListModel<Record, Self>::EntryListModel(bool UiGlobals::*ownsEntries) : ownsEntries_(ownsEntries)
{
  reset();
}

template <class Record, class Self> EntryListModel<Record, Self>::~EntryListModel()
{
  deleteEntries();
}

template <class Record, class Self> void EntryListModel<Record, Self>::reset()
{
  selectedIndex_ = -1;
  delete entries_;
  entries_ = new Records();
}

template <class Record, class Self> void EntryListModel<Record, Self>::deleteEntries()
{
  if (!entries_)
    return;
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  if (globals && globals->*ownsEntries_)
    for (Record*& entry : *entries_) {
      delete entry;
      entry = nullptr;
    }
  entries_->clear();
  delete entries_;
  entries_ = nullptr;
}

template <class Record, class Self>
int32_t EntryListModel<Record, Self>::positionOfId(const std::string& id) const
{
  int32_t position = 0;
  for (Record* entry : *entries_) {
    if (entry && entry->id() == id)
      return position;
    ++position;
  }
  return -1;
}

template <class Record, class Self> void EntryListModel<Record, Self>::copyEntriesFrom(const Self& other)
{
  Records clones;
  for (Record* entry : *other.entries())
    if (entry)
      clones.pushBack(entry->clone());
  self().replaceEntries(clones, true);
  self().entriesChanged();
  self().setSelectedIndex(const_cast<Self&>(other).selectedIndex());
}

template <class Record, class Self> int32_t EntryListModel<Record, Self>::selectedIndex()
{
  return -1;
}

template <class Record, class Self> bool EntryListModel<Record, Self>::setSelectedIndex(int32_t index)
{
  if (index < 0 || static_cast<size_t>(index) >= entries_->size())
    return false;
  selectedIndex_ = index;
  return true;
}

template <class Record, class Self> std::string EntryListModel<Record, Self>::selectedId()
{
  const int32_t index = self().selectedIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries_->size())
    return std::string();
  Record* entry = entries_->at(static_cast<size_t>(index));
  return entry ? entry->id() : std::string();
}

template <class Record, class Self> bool EntryListModel<Record, Self>::selectById(const std::string& id)
{
  const int32_t at = positionOfId(id);
  if (at < 0)
    return false;
  selectedIndex_ = -1;
  self().setSelectedIndex(at);
  return true;
}

template <class Record, class Self>
typename EntryListModel<Record, Self>::Records* EntryListModel<Record, Self>::entries() const
{
  return entries_;
}

template <class Record, class Self> bool EntryListModel<Record, Self>::hasEntry(const std::string& id) const
{
  return positionOfId(id) >= 0;
}

template <class Record, class Self>
void EntryListModel<Record, Self>::setEntries(const Records& entries, bool deleteOld)
{
  self().replaceEntries(entries, deleteOld);
  redraw();
}

template <class Record, class Self> void EntryListModel<Record, Self>::addEntry(Record* entry)
{
  if (!entry)
    return;
  if (self().hasEntry(entry->id())) {
    delete entry;
    return;
  }
  entries_->pushBack(entry);
  redraw();
}

template <class Record, class Self> Record* EntryListModel<Record, Self>::removeLastEntry()
{
  if (entries_->isEmpty())
    return nullptr;
  Record* last = entries_->back();
  entries_->popBack();
  redraw();
  return last;
}

template <class Record, class Self>
bool EntryListModel<Record, Self>::insertEntryAfter(Record* entry, const std::string& existingId)
{
  if (!entry)
    return false;
  const int32_t at = positionOfId(existingId);
  if (self().hasEntry(entry->id()) || at < 0) {
    delete entry;
    return false;
  }
  typename Records::iterator out;
  entries_->insert(out, entries_->begin() + at + 1, entry);
  redraw();
  return true;
}

template <class Record, class Self> Record* EntryListModel<Record, Self>::removeEntry(const std::string& id)
{
  if (entries_->isEmpty() || !self().hasEntry(id))
    return nullptr;
  const int32_t at = positionOfId(id);
  Record* entry = entries_->at(static_cast<size_t>(at));
  entries_->removeAt(static_cast<size_t>(at));
  redraw();
  return entry;
}

template <class Record, class Self> void EntryListModel<Record, Self>::clearEntries(bool deleteOld)
{
  Records empty;
  self().setEntries(empty, deleteOld);
}

template <class Record, class Self>
void EntryListModel<Record, Self>::replaceEntries(const Records& entries, bool deleteOld)
{
  // The new list may be this very vector, or hold some of the old records again: copy it first and
  // delete only the records it does not keep.
  const Records incoming(entries);
  if (deleteOld) {
    const std::set<Record*> kept(incoming.begin(), incoming.end());
    for (Record* entry : *entries_)
      if (entry && !kept.count(entry))
        delete entry;
  }
  entries_->clear();
  for (Record* entry : incoming)
    entries_->pushBack(entry);
}

template class EntryListModel<BaseEntryData, EntriesWidget>;
template class EntryListModel<BaseColumnEntryData, ColumnEntriesWidget>;

} // namespace pui
} // namespace qor
