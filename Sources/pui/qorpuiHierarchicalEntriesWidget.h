// The model half of the tree view: the top-level entry records (each owning its children), the
// selection as an index path, and the conversions between index, id and text paths.
#pragma once

#include "pui/qorpuiTreeEntriesModel.h"
#include "pui/qorpuiTreeEntryData.h"

namespace qor {
namespace pui {

using TreeEntryVector = utils::Vector<BaseTreeEntryData*>;

class HierarchicalEntriesWidget : public TreeEntriesModel<BaseTreeEntryData, HierarchicalEntriesWidget>
{
  using Model = TreeEntriesModel<BaseTreeEntryData, HierarchicalEntriesWidget>;

public:
  HierarchicalEntriesWidget();
  ~HierarchicalEntriesWidget() override;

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
};

}  // namespace pui
}  // namespace qor
