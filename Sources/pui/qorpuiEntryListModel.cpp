#include "pui/qorpuiEntryListModel.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiEntryData.h"
#include "pui/qorpuiUiGlobals.h"

#include <set>

namespace qor {
namespace pui {

template <class Record>
EntryListModel<Record>::EntryListModel(bool UiGlobals::*ownsEntries)
    : ownsEntries_(ownsEntries), entries_(new Records())
{
}

template <class Record> EntryListModel<Record>::~EntryListModel()
{
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  if (globals && globals->*ownsEntries_)
    for (Record*& entry : *entries_) {
      delete entry;
      entry = nullptr;
    }
  entries_->clear();
  delete entries_;
}

template <class Record> int32_t EntryListModel<Record>::positionOfId(const std::string& id) const
{
  int32_t position = 0;
  for (Record* entry : *entries_) {
    if (entry && entry->id() == id)
      return position;
    ++position;
  }
  return -1;
}

template <class Record> void EntryListModel<Record>::copyEntriesFrom(const EntryListModel& other)
{
  Records clones;
  for (Record* entry : *other.entries())
    if (entry)
      clones.pushBack(entry->clone());
  replaceEntries(clones, true);
  entriesChanged();
  setSelectedIndex(const_cast<EntryListModel&>(other).selectedIndex());
}

template <class Record> int32_t EntryListModel<Record>::selectedIndex()
{
  return -1;
}

template <class Record> bool EntryListModel<Record>::setSelectedIndex(int32_t index)
{
  if (index < 0 || static_cast<size_t>(index) >= entries_->size())
    return false;
  selectedIndex_ = index;
  return true;
}

template <class Record> std::string EntryListModel<Record>::selectedId()
{
  const int32_t index = selectedIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries_->size())
    return std::string();
  Record* entry = entries_->at(static_cast<size_t>(index));
  return entry ? entry->id() : std::string();
}

template <class Record> bool EntryListModel<Record>::selectById(const std::string& id)
{
  const int32_t at = positionOfId(id);
  if (at < 0)
    return false;
  selectedIndex_ = -1;
  setSelectedIndex(at);
  return true;
}

template <class Record> typename EntryListModel<Record>::Records* EntryListModel<Record>::entries() const
{
  return entries_;
}

template <class Record> bool EntryListModel<Record>::hasEntry(const std::string& id) const
{
  return positionOfId(id) >= 0;
}

template <class Record> void EntryListModel<Record>::setEntries(const Records& entries, bool deleteOld)
{
  replaceEntries(entries, deleteOld);
  redraw();
}

template <class Record> void EntryListModel<Record>::addEntry(Record* entry)
{
  if (!entry)
    return;
  if (hasEntry(entry->id())) {
    delete entry;
    return;
  }
  entries_->pushBack(entry);
  redraw();
}

template <class Record> Record* EntryListModel<Record>::removeLastEntry()
{
  if (entries_->isEmpty())
    return nullptr;
  Record* last = entries_->back();
  entries_->popBack();
  redraw();
  return last;
}

template <class Record>
bool EntryListModel<Record>::insertEntryAfter(Record* entry, const std::string& existingId)
{
  if (!entry)
    return false;
  const int32_t at = positionOfId(existingId);
  if (hasEntry(entry->id()) || at < 0) {
    delete entry;
    return false;
  }
  typename Records::iterator out;
  entries_->insert(out, entries_->begin() + at + 1, entry);
  redraw();
  return true;
}

template <class Record> Record* EntryListModel<Record>::removeEntry(const std::string& id)
{
  const int32_t at = positionOfId(id);
  if (at < 0)
    return nullptr;
  Record* entry = entries_->at(static_cast<size_t>(at));
  entries_->removeAt(static_cast<size_t>(at));
  redraw();
  return entry;
}

template <class Record> void EntryListModel<Record>::clearEntries(bool deleteOld)
{
  Records empty;
  setEntries(empty, deleteOld);
}

template <class Record> void EntryListModel<Record>::entriesChanged() {}

template <class Record> void EntryListModel<Record>::replaceEntries(const Records& entries, bool deleteOld)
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

template <class Record> void EntryListModel<Record>::redraw()
{
  entriesChanged();
}

template class EntryListModel<BaseEntryData>;
template class EntryListModel<BaseColumnEntryData>;

} // namespace pui
} // namespace qor
