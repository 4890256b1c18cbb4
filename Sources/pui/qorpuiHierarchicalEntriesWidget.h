// The model half of the tree view: the top-level entry records (each owning its children), the
// selection as an index path, and the conversions between index, id and text paths.
#pragma once

#include "pui/qorpuiTreeEntriesModel.h"
#include "pui/qorpuiTreeEntryData.h"

namespace qor {
namespace pui {

class HierarchicalEntriesWidget : public TreeEntriesModel<BaseTreeEntryData>
{
public:
  HierarchicalEntriesWidget();
  ~HierarchicalEntriesWidget() override;

  virtual StringPath selectedTextPath();
  virtual bool selectByTextPath(const StringPath& textPath);
};

}  // namespace pui
}  // namespace qor
