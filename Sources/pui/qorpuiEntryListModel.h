// What the two flat entry-list models share, for either record type (single text or columns): the
// ordered records, the stored selected row and the edits of the list. Each edit redraws the widget,
// which reloads its native control.
#pragma once

#include "pui/qorpuiWidget.h"
#include "utils/qorutilsVector.h"

#include <cstdint>
#include <string>

struct UiGlobals;

namespace qor {
namespace pui {

template <class Record> class EntryListModel : public virtual Widget
{
public:
  using Records = utils::Vector<Record*>;

  // The records are deleted at destruction only while this flag of the UI globals is set.
  explicit EntryListModel(bool UiGlobals::*ownsEntries);
  ~EntryListModel() override;
  EntryListModel(const EntryListModel&) = delete;
  EntryListModel& operator=(const EntryListModel&) = delete;

  // The base gives -1; the views give their control's selection.
  virtual int32_t selectedIndex();
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId();
  virtual bool selectById(const std::string& id);
  // The live vector, not a copy.
  virtual Records* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const Records& entries, bool deleteOld);
  // Takes the record; a record whose id is present is deleted.
  virtual void addEntry(Record* entry);
  // The caller owns the record handed back.
  virtual Record* removeLastEntry();
  virtual bool insertEntryAfter(Record* entry, const std::string& existingId);
  virtual Record* removeEntry(const std::string& id);
  virtual void clearEntries(bool deleteOld);
  virtual void entriesChanged();
  // With deleteOld, deletes the old records the new list does not hold again. No redraw.
  virtual void replaceEntries(const Records& entries, bool deleteOld);

  void redraw() override;

protected:
  // For a view's copy: copies of the other's records, then its selected row.
  void copyEntriesFrom(const EntryListModel& other);
  // The position of the first present record with this id, counting empty slots; -1 for none.
  int32_t positionOfId(const std::string& id) const;
  int32_t storedIndex() const { return selectedIndex_; }
  void setStoredIndex(int32_t index) { selectedIndex_ = index; }

private:
  bool UiGlobals::*ownsEntries_;
  Records* entries_;
  int32_t selectedIndex_ = -1;
};

}  // namespace pui
}  // namespace qor
