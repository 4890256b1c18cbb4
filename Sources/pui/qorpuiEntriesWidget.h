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

namespace qor {
namespace pui {

using EntryVector = utils::Vector<BaseEntryData*>;

class EntriesWidget : public EntryListModel<BaseEntryData>
{
public:
  EntriesWidget();

  // Selecting also keeps the id or text it selected by, for the views that select by either.
  bool setSelectedIndex(int32_t index) override;
  bool selectById(const std::string& id) override;
  virtual std::string currentText();
  virtual bool selectByText(const std::string& text);

protected:
  bool matchId(const std::string& id);
  bool matchText(const std::string& text);
  // The position of the first present record with this text, counting empty slots; -1 for none.
  int32_t positionOfText(const std::string& text) const;
  const std::string& storedId() const { return selectedId_; }
  void setStoredId(const std::string& id) { selectedId_ = id; }
  const std::string& storedText() const { return selectedText_; }
  void setStoredText(const std::string& text) { selectedText_ = text; }

private:
  std::string selectedId_;
  std::string selectedText_;
};

}  // namespace pui
}  // namespace qor
