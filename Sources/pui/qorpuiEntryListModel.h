// What the two flat entry-list models share, for either record type (single text or columns): the
// operations on the ordered records and the stored selected row, written once. Each model class (Self)
// keeps its own fields (entries_, selectedIndex_) in its own order, declares its own virtual operations
// and forwards to these, which reach the model's operations through Self, so a view's override is the
// one that runs. Each edit redraws the widget, which reloads its native control.
//
// Each model overrides the widget's redraw with entriesChanged, declared after its own operations: an
// override of an operation of the virtual base takes an entry of its own in the model's table, at its
// place in the declarations, so the model's operations keep theirs and the views' follow it.
#pragma once

#include "utils/qorutilsVector.h"

#include <cstdint>
#include <string>

namespace qor {
namespace pui {

template <class Record, class Self> class EntryListModel
{
public:
  using Records = utils::Vector<Record*>;

  EntryListModel() = delete;

  static bool setSelectedIndex(Self& self, int32_t index);
  static std::string selectedId(Self& self);
  static bool selectById(Self& self, const std::string& id);
  static bool hasEntry(const Self& self, const std::string& id);
  static void setEntries(Self& self, const Records& entries, bool deleteOld);
  // Takes the record; a record whose id is present is deleted.
  static void addEntry(Self& self, Record* entry);
  // The caller owns the record handed back.
  static Record* removeLastEntry(Self& self);
  static bool insertEntryAfter(Self& self, Record* entry, const std::string& existingId);
  static Record* removeEntry(Self& self, const std::string& id);
  static void clearEntries(Self& self, bool deleteOld);
  // With deleteOld, deletes the old records the new list does not hold again. No redraw.
  static void replaceEntries(Self& self, const Records& entries, bool deleteOld);

  // No selection and a new empty list (the old list's records are left to their owners).
  static void reset(Self& self);
  // The destructor's part: the records while the UI globals own them (Self::ownsRecords), then the list.
  static void deleteEntries(Self& self);
  // For a view's copy: copies of the other's records, then its selected row.
  static void copyEntriesFrom(Self& self, const Self& other);
  // The position of the first present record with this id, counting empty slots; -1 for none.
  static int32_t positionOfId(const Self& self, const std::string& id);
};

} // namespace pui
} // namespace qor

// Defines the list operations a flat model class declares (in its own slots, after its selection and its
// own operations) as forwarders to the shared code of Model, the class's name for the shared code.
#define QOR_PUI_FORWARD_ENTRY_LIST_OPERATIONS(Class, Record)                                                 \
  auto Class::entries() const->Records*                                                                      \
  {                                                                                                          \
    return entries_;                                                                                         \
  }                                                                                                          \
  bool Class::hasEntry(const std::string& id) const                                                          \
  {                                                                                                          \
    return Model::hasEntry(*this, id);                                                                       \
  }                                                                                                          \
  void Class::setEntries(const Records& entries, bool deleteOld)                                             \
  {                                                                                                          \
    Model::setEntries(*this, entries, deleteOld);                                                            \
  }                                                                                                          \
  void Class::addEntry(Record* entry)                                                                        \
  {                                                                                                          \
    Model::addEntry(*this, entry);                                                                           \
  }                                                                                                          \
  Record* Class::removeLastEntry()                                                                           \
  {                                                                                                          \
    return Model::removeLastEntry(*this);                                                                    \
  }                                                                                                          \
  bool Class::insertEntryAfter(Record* entry, const std::string& existingId)                                 \
  {                                                                                                          \
    return Model::insertEntryAfter(*this, entry, existingId);                                                \
  }                                                                                                          \
  Record* Class::removeEntry(const std::string& id)                                                          \
  {                                                                                                          \
    return Model::removeEntry(*this, id);                                                                    \
  }                                                                                                          \
  void Class::clearEntries(bool deleteOld)                                                                   \
  {                                                                                                          \
    Model::clearEntries(*this, deleteOld);                                                                   \
  }                                                                                                          \
  void Class::entriesChanged() {}                                                                            \
  void Class::redraw()                                                                                       \
  {                                                                                                          \
    entriesChanged();                                                                                        \
  }                                                                                                          \
  void Class::replaceEntries(const Records& entries, bool deleteOld)                                         \
  {                                                                                                          \
    Model::replaceEntries(*this, entries, deleteOld);                                                        \
  }                                                                                                          \
  void Class::deleteEntries()                                                                                \
  {                                                                                                          \
    Model::deleteEntries(*this);                                                                             \
  }                                                                                                          \
  void Class::copyEntriesFrom(const Class& other)                                                            \
  {                                                                                                          \
    Model::copyEntriesFrom(*this, other);                                                                    \
  }                                                                                                          \
  int32_t Class::positionOfId(const std::string& id) const                                                   \
  {                                                                                                          \
    return Model::positionOfId(*this, id);                                                                   \
  }
