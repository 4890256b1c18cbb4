// The model half of the tree view with columns: the tree of column records, the selection as an
// index path, one name per column and whether the header shows.
#pragma once

#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiTreeEntriesModel.h"

#include <cstdint>
#include <string>

namespace qor {
namespace pui {

using HierColumnNames = utils::Vector<std::string>;

class HierColumnEntriesWidget : public TreeEntriesModel<BaseTreeColumnEntryData>
{
public:
  // That many empty column names.
  explicit HierColumnEntriesWidget(uint16_t columnCount);
  ~HierColumnEntriesWidget() override;

  virtual bool hasHeader() const;
  virtual int32_t columnCount() const;
  // The names while the header shows; null otherwise.
  virtual HierColumnNames* columnNames() const;

  // For the constructors of the view: the header flag and the names.
  void setHasHeader(bool shown) { header_ = shown; }
  void setColumnNames(const HierColumnNames& names);

protected:
  HierColumnNames* names() const { return names_; }

private:
  bool header_ = false;
  HierColumnNames* names_;
};

} // namespace pui
} // namespace qor
