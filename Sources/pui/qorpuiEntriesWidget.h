// The model half of the single-column entry-list widgets (list view, pop-up menu, combo box): the
// shared list model of entry records, and a selection remembered by id or text too. Each change of the
// list redraws the widget, which reloads its native control's items.
#pragma once

#include <cstdint>
#include <string>

#include "pui/qorpuiEntryData.h"
#include "pui/qorpuiEntryListModel.h"
#include "pui/qorpuiWidget.h"
#include "utils/qorutilsVector.h"

struct UiGlobals;

namespace qor {
namespace pui {

using EntryVector = utils::Vector<BaseEntryData*>;

class EntriesWidget : public virtual Widget
{
  using Model = EntryListModel<BaseEntryData, EntriesWidget>;
  friend Model;

public:
  using Records = EntryVector;

  EntriesWidget();
  // The records go too while the UI globals own them.
  ~EntriesWidget() override;
  EntriesWidget(const EntriesWidget&) = delete;
  EntriesWidget& operator=(const EntriesWidget&) = delete;

  virtual int32_t selectedIndex();
  // Selecting also keeps the id or text it selected by, for the views that select by either.
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId();
  virtual bool selectById(const std::string& id);
  virtual std::string currentText();
  virtual bool selectByText(const std::string& text);
  // The live vector, not a copy.
  virtual EntryVector* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const EntryVector& entries, bool deleteOld);
  // Takes the record; a record whose id is present is deleted.
  virtual void addEntry(BaseEntryData* entry);
  // The caller owns the record handed back.
  virtual BaseEntryData* removeLastEntry();
  virtual bool insertEntryAfter(BaseEntryData* entry, const std::string& existingId);
  virtual BaseEntryData* removeEntry(const std::string& id);
  virtual void clearEntries(bool deleteOld);
  virtual void entriesChanged();
  // With deleteOld, deletes the old records the new list does not hold again. No redraw.
  virtual void replaceEntries(const EntryVector& entries, bool deleteOld);
  // Calls entriesChanged; each view goes on to reload its control. Declared after the model's own
  // operations, it takes the table entry after theirs.
  void redraw() override;

  // Whether the records are the widget's to delete: the UI globals' flag for list entries.
  static bool ownsRecords(const UiGlobals& globals);

protected:
  // No selection, no remembered id or text, and a new empty list.
  void reset();
  // The destructor's part: the records while the UI globals own them, then the list.
  void deleteEntries();
  // For a view's copy: copies of the other's records, then its selected row.
  void copyEntriesFrom(const EntriesWidget& other);
  // The position of the first present record with this id, counting empty slots; -1 for none.
  int32_t positionOfId(const std::string& id) const;
  int32_t storedIndex() const { return selectedIndex_; }
  void setStoredIndex(int32_t index) { selectedIndex_ = index; }
  bool matchId(const std::string& id);
  bool matchText(const std::string& text);
  // The position of the first present record with this text, counting empty slots; -1 for none.
  int32_t positionOfText(const std::string& text) const;
  const std::string& storedId() const { return selectedId_; }
  void setStoredId(const std::string& id) { selectedId_ = id; }
  const std::string& storedText() const { return selectedText_; }
  void setStoredText(const std::string& text) { selectedText_ = text; }

private:
  EntryVector* entries_ = nullptr;
  int32_t selectedIndex_ = -1;
  std::string selectedId_;
  std::string selectedText_;
};

}  // namespace pui
}  // namespace qor
