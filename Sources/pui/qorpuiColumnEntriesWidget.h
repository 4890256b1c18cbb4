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

namespace qor {
namespace pui {

using ColumnEntryVector = utils::Vector<BaseColumnEntryData*>;
using ColumnNames = utils::Vector<std::string>;

class ColumnEntriesWidget : public EntryListModel<BaseColumnEntryData>
{
public:
  explicit ColumnEntriesWidget(uint16_t columnCount);
  ~ColumnEntriesWidget() override;

  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  // The names while the header shows; null otherwise.
  virtual ColumnNames* columnNames() const;

  // For the constructors of the view: the header flag and the names.
  void setHasHeader(bool shown) { header_ = shown; }
  void setColumnNames(const ColumnNames& names);

protected:
  ColumnNames* names() const { return names_; }

private:
  bool header_ = false;
  ColumnNames* names_;
};

}  // namespace pui
}  // namespace qor
