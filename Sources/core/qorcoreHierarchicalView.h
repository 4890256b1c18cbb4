// The client handle of a tree view (widget type 90): the platform view shows the very records of the
// client's tree entries; the handle keeps the top-level entry handles beside it and exchanges the
// selection as index and id paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreCallback.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreTreeEntry.h"
#include "core/qorcoreWidget.h"

namespace qor {
namespace pui {
class HierarchicalView;
}
namespace core {

using TreeEntryCache = std::vector<TreeEntry*>;

class HierarchicalView : public __IntTreeHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>
{
public:
  // An empty handle.
  HierarchicalView();
  // A new tree view of this frame with no entries.
  explicit HierarchicalView(const Rect& frame);
  HierarchicalView(const HierarchicalView& other);
  ~HierarchicalView() override;

  HierarchicalView& operator=(const HierarchicalView& other);

  virtual std::vector<std::string> selectedTextPath() const;
  virtual bool selectByTextPath(const std::vector<std::string>& textPath);
  virtual bool selectedEntryUserData(void*& out) const;
};

}  // namespace core
}  // namespace qor
