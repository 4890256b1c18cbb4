/*
 * Builds the client handle of a tree view over a platform tree view and answers its text queries
 * by forwarding to that view. Each query gives an empty result when the handle has no view. The
 * list and tree members come from the two macros. The selected entry's user data is read through a
 * temporary handle that this file deletes.
 */
#include "core/qorcoreHierarchicalView.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiHierarchicalView.h"

namespace qor {
namespace core {

HierarchicalView::HierarchicalView() = default;

HierarchicalView::HierarchicalView(const Rect& frame)
{
  // The frame is copied field by field into the platform rectangle type.
  adoptNew([&] {
    return new pui::HierarchicalView(
        aip::Rect(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height));
  });
  // Installs an empty cache of the same entry-cache type that the macros below are given.
  giveEntryCache<TreeEntryCache>(*this);
}

HierarchicalView::HierarchicalView(const HierarchicalView& other) = default;

QOR_CORE_ENTRY_LIST_HANDLE_MEMBERS(HierarchicalView, pui::HierarchicalView, TreeEntry, TreeEntryCache,
                                   TreeEntryCache)
QOR_CORE_TREE_HANDLE_MEMBERS(HierarchicalView, TreeEntry, TreeEntryCache)

std::string HierarchicalView::text() const
{
  return view() ? view()->text() : std::string();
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
  // selectedEntry hands over a new handle, so the unique_ptr deletes it on every return path.
  std::unique_ptr<TreeEntry> entry(selectedEntry());
  // A missing selection and an empty entry both leave out untouched.
  if (!entry || entry->isEmpty())
    return false;
  out = entry->userData();
  return true;
}

}  // namespace core
}  // namespace qor
