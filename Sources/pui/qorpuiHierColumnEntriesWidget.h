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
using TreeColumnEntryVector = utils::Vector<BaseTreeColumnEntryData*>;

class HierColumnEntriesWidget : public virtual Widget
{
  using Model = TreeEntriesModel<BaseTreeColumnEntryData, HierColumnEntriesWidget>;
  friend Model;

public:
  // That many empty column names.
  explicit HierColumnEntriesWidget(uint16_t columnCount);
  // The records go too while the UI globals own them.
  ~HierColumnEntriesWidget() override;
  HierColumnEntriesWidget(const HierColumnEntriesWidget&) = delete;
  HierColumnEntriesWidget& operator=(const HierColumnEntriesWidget&) = delete;

  // The base gives an empty path; the view gives the stored one.
  virtual IndexPath selectedIndexPath();
  virtual bool setSelectedIndexPath(const IndexPath& path);
  virtual StringPath selectedIdPath();
  virtual bool selectByIdPath(const StringPath& idPath);
  virtual bool hasHeader() const;
  virtual int32_t columnCount() const;
  // The names while the header shows; null otherwise.
  virtual HierColumnNames* columnNames() const;
  // The live vector, not a copy.
  virtual TreeColumnEntryVector* entries() const;
  virtual bool hasEntry(const StringPath& idPath) const;
  virtual void setEntries(const TreeColumnEntryVector& records, bool deleteOld);
  virtual void clearEntries(bool deleteOld);
  virtual void reparentEntries();
  virtual void setParentRecursively(BaseTreeColumnEntryData* parent, BaseTreeColumnEntryData* record);
  // With deleteOld, deletes the old records the new list does not hold again (with their children).
  virtual void replaceEntries(const TreeColumnEntryVector& records, bool deleteOld);

  // For the constructors of the view: the header flag and the names.
  void setHasHeader(bool shown) { header_ = shown; }
  void setColumnNames(const HierColumnNames& names);

  // Whether the records are the widget's to delete: the UI globals' flag for tree-column entries.
  static bool ownsRecords(const UiGlobals& globals);

  QOR_PUI_TREE_MODEL_HELPERS(BaseTreeColumnEntryData)
  HierColumnNames* names() const { return names_; }

private:
  bool header_ = false;
  HierColumnNames* names_;
  TreeColumnEntryVector* entries_;
  IndexPath selection_;
};

} // namespace pui
} // namespace qor
