// What the two flat entry-list models share, for either record type (single text or columns): the
// ordered records, the stored selected row and the edits of the list. Each edit redraws the widget,
// which reloads its native control.
//
// The operations are not virtual here: each model class (Self) declares its own virtual operations in
// its own order and forwards to these, and these reach the model's operations through Self, so a view's
// override is the one that runs.
//
// Neither this code nor the model classes override the widget's redraw: an override of an operation of
// the virtual base would take an entry of its own in the model's table, ahead of the model's
// operations. Each view overrides redraw instead and runs entriesChanged first.
#pragma once

#include "pui/qorpuiWidget.h"
#include "utils/qorutilsVector.h"

#include <cstdint>
#include <string>

struct UiGlobals;

namespace qor {
namespace pui {

template <class Record, class Self> class EntryListModel : public virtual Widget
{
public:
  using Records = utils::Vector<Record*>;

  // The records are deleted at destruction only while this flag of the UI globals is set.
  explicit EntryListModel(bool UiGlobals::*ownsEntries);
  ~EntryListModel() override;
  EntryListModel(const EntryListModel&) = delete;
  EntryListModel& operator=(const EntryListModel&) = delete;

protected:
  // The base gives -1; the views give their control's selection.
  int32_t selectedIndex();
  bool setSelectedIndex(int32_t index);
  std::string selectedId();
  bool selectById(const std::string& id);
  // The live vector, not a copy.
  Records* entries() const;
  bool hasEntry(const std::string& id) const;
  void setEntries(const Records& entries, bool deleteOld);
  // Takes the record; a record whose id is present is deleted.
  void addEntry(Record* entry);
  // The caller owns the record handed back.
  Record* removeLastEntry();
  bool insertEntryAfter(Record* entry, const std::string& existingId);
  Record* removeEntry(const std::string& id);
  void clearEntries(bool deleteOld);
  void entriesChanged() {}
  // With deleteOld, deletes the old records the new list does not hold again. No redraw.
  void replaceEntries(const Records& entries, bool deleteOld);

  // No selection and a new empty list (the old list's records are left to their owners).
  void reset();
  // The destructor's part: the records while the UI globals own them, then the list.
  void deleteEntries();
  // For a view's copy: copies of the other's records, then its selected row.
  void copyEntriesFrom(const Self& other);
  // The position of the first present record with this id, counting empty slots; -1 for none.
  int32_t positionOfId(const std::string& id) const;
  int32_t storedIndex() const { return selectedIndex_; }
  void setStoredIndex(int32_t index) { selectedIndex_ = index; }

private:
  Self& self() { return static_cast<Self&>(*this); }
  const Self& self() const { return static_cast<const Self&>(*this); }

  bool UiGlobals::*ownsEntries_;
  Records* entries_ = nullptr;
  int32_t selectedIndex_ = -1;
};

} // namespace pui
} // namespace qor

// Defines the list operations a flat model class declares (in its own slots, after its selection and its
// own operations) as forwarders to the shared code of Model, the class's name for its base.
#define QOR_PUI_FORWARD_ENTRY_LIST_OPERATIONS(Class, Record)                                                 \
  auto Class::entries() const -> Records* { return Model::entries(); }                                       \
  bool Class::hasEntry(const std::string& id) const { return Model::hasEntry(id); }                          \
  void Class::setEntries(const Records& entries, bool deleteOld) { Model::setEntries(entries, deleteOld); }  \
  void Class::addEntry(Record* entry) { Model::addEntry(entry); }                                            \
  Record* Class::removeLastEntry() { return Model::removeLastEntry(); }                                      \
  bool Class::insertEntryAfter(Record* entry, const std::string& existingId)                                 \
  {                                                                                                          \
    return Model::insertEntryAfter(entry, existingId);                                                       \
  }                                                                                                          \
  Record* Class::removeEntry(const std::string& id) { return Model::removeEntry(id); }                       \
  void Class::clearEntries(bool deleteOld) { Model::clearEntries(deleteOld); }                               \
  void Class::entriesChanged() {}                                                                            \
  void Class::replaceEntries(const Records& entries, bool deleteOld)                                         \
  {                                                                                                          \
    Model::replaceEntries(entries, deleteOld);                                                               \
  }
