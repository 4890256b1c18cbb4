// The model half of the tree view: the top-level entry records (each owning its children), the
// selection as an index path, and the conversions between index, id and text paths.
#pragma once

#include "pui/qorpuiTreeEntriesModel.h"
#include "pui/qorpuiTreeEntryData.h"

namespace qor {
namespace pui {

using TreeEntryVector = utils::Vector<BaseTreeEntryData*>;

class HierarchicalEntriesWidget : public virtual Widget
{
  using Model = TreeEntriesModel<BaseTreeEntryData, HierarchicalEntriesWidget>;
  friend Model;

public:
  HierarchicalEntriesWidget();
  // The records go too while the UI globals own them.
  ~HierarchicalEntriesWidget() override;
  HierarchicalEntriesWidget(const HierarchicalEntriesWidget&) = delete;
  HierarchicalEntriesWidget& operator=(const HierarchicalEntriesWidget&) = delete;

  // The base gives an empty path; the view gives the stored one.
  virtual IndexPath selectedIndexPath();
  virtual bool setSelectedIndexPath(const IndexPath& path);
  virtual StringPath selectedIdPath();
  virtual bool selectByIdPath(const StringPath& idPath);
  virtual StringPath selectedTextPath();
  virtual bool selectByTextPath(const StringPath& textPath);
  // The live vector, not a copy.
  virtual TreeEntryVector* entries() const;
  virtual bool hasEntry(const StringPath& idPath) const;
  virtual void setEntries(const TreeEntryVector& records, bool deleteOld);
  virtual void clearEntries(bool deleteOld);
  virtual void reparentEntries();
  virtual void setParentRecursively(BaseTreeEntryData* parent, BaseTreeEntryData* record);
  // With deleteOld, deletes the old records the new list does not hold again (with their children).
  virtual void replaceEntries(const TreeEntryVector& records, bool deleteOld);

  // Whether the records are the widget's to delete: the UI globals' flag for tree entries.
  static bool ownsRecords(const UiGlobals& globals);

  QOR_PUI_TREE_MODEL_HELPERS(BaseTreeEntryData)

private:
  TreeEntryVector* entries_;
  IndexPath selection_;
};

}  // namespace pui
}  // namespace qor
