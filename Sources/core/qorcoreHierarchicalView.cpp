#include "core/qorcoreHierarchicalView.h"

#include "core/qorcoreEntriesHandleImpl.h"
#include "pui/qorpuiHierarchicalView.h"

namespace qor {
namespace core {

template class __IntEntriesHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>;
template class __IntTreeHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>;

HierarchicalView::HierarchicalView() = default;

HierarchicalView::HierarchicalView(const Rect& frame)
{
  adoptWithCache(
      new pui::HierarchicalView(aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height)));
}

HierarchicalView::HierarchicalView(const HierarchicalView& other) = default;

HierarchicalView::~HierarchicalView() = default;

HierarchicalView& HierarchicalView::operator=(const HierarchicalView& other)
{
  return assignShared(other);
}

HierarchicalView& HierarchicalView::assignShared(const HierarchicalView& other)
{
  Shared::assignShared(other);
  return *this;
}

std::vector<std::string> HierarchicalView::selectedTextPath() const
{
  return view() ? view()->selectedTextPath() : std::vector<std::string>();
}

bool HierarchicalView::selectByTextPath(const std::vector<std::string>& textPath)
{
  return view() && view()->selectByTextPath(textPath);
}

bool HierarchicalView::selectedEntryUserData(void*& out) const
{
  std::unique_ptr<TreeEntry> entry(selectedEntry());
  if (!entry || entry->isEmpty())
    return false;
  out = entry->userData();
  return true;
}

}  // namespace core
}  // namespace qor
