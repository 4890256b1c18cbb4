// The model half of the column view: rows of column-entry records (the shared list model), one name
// per column and whether the header shows. Each change of the rows redraws the widget, which the column
// view turns into a rebuild of its native list.
#pragma once

#include <cstdint>
#include <string>

#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiEntryListModel.h"
#include "pui/qorpuiWidget.h"
#include "utils/qorutilsVector.h"

struct UiGlobals;

namespace qor {
namespace pui {

using ColumnEntryVector = utils::Vector<BaseColumnEntryData*>;
using ColumnNames = utils::Vector<std::string>;

class ColumnEntriesWidget : public virtual Widget
{
  using Model = EntryListModel<BaseColumnEntryData, ColumnEntriesWidget>;
  friend Model;

public:
  using Records = ColumnEntryVector;

  explicit ColumnEntriesWidget(uint16_t columnCount);
  // The names go, then the records while the UI globals own them.
  ~ColumnEntriesWidget() override;
  ColumnEntriesWidget(const ColumnEntriesWidget&) = delete;
  ColumnEntriesWidget& operator=(const ColumnEntriesWidget&) = delete;

  // The base gives -1; the column view gives its control's selection.
  virtual int32_t selectedIndex();
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId();
  virtual bool selectById(const std::string& id);
  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  // The names while the header shows; null otherwise.
  virtual ColumnNames* columnNames() const;
  // The live vector, not a copy.
  virtual ColumnEntryVector* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const ColumnEntryVector& entries, bool deleteOld);
  // Takes the record; a record whose id is present is deleted.
  virtual void addEntry(BaseColumnEntryData* entry);
  // The caller owns the record handed back.
  virtual BaseColumnEntryData* removeLastEntry();
  virtual bool insertEntryAfter(BaseColumnEntryData* entry, const std::string& existingId);
  virtual BaseColumnEntryData* removeEntry(const std::string& id);
  virtual void clearEntries(bool deleteOld);
  virtual void entriesChanged();
  // With deleteOld, deletes the old records the new list does not hold again. No redraw.
  virtual void replaceEntries(const ColumnEntryVector& entries, bool deleteOld);
  // Calls entriesChanged; the column view goes on to rebuild its native list. Declared after the
  // model's own operations, it takes the table entry after theirs.
  void redraw() override;

  // For the constructors of the view: the header flag and the names.
  void setHasHeader(bool shown) { header_ = shown; }
  void setColumnNames(const ColumnNames& names);

  // Whether the records are the widget's to delete: the UI globals' flag for column entries.
  static bool ownsRecords(const UiGlobals& globals);

protected:
  ColumnNames* names() const { return names_; }
  // The destructor's part: the records while the UI globals own them, then the list.
  void deleteEntries();
  // For a view's copy: copies of the other's records, then its selected row.
  void copyEntriesFrom(const ColumnEntriesWidget& other);
  // The position of the first present record with this id, counting empty slots; -1 for none.
  int32_t positionOfId(const std::string& id) const;
  int32_t storedIndex() const { return selectedIndex_; }
  void setStoredIndex(int32_t index) { selectedIndex_ = index; }

private:
  bool header_ = false;
  ColumnNames* names_;
  ColumnEntryVector* entries_ = nullptr;
  int32_t selectedIndex_ = -1;
};

}  // namespace pui
}  // namespace qor
