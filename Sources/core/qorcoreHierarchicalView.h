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

// Instantiated in qorcoreHierarchicalView.cpp, where the platform class is complete.
class HierarchicalView;
extern template class __IntEntriesHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>;
extern template class __IntTreeHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>;

class HierarchicalView : public __IntTreeHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>
{
  using Shared = __IntTreeHandle<HierarchicalView, pui::HierarchicalView, TreeEntry>;

public:
  // An empty handle.
  HierarchicalView();
  // A new tree view of this frame with no entries.
  explicit HierarchicalView(const Rect& frame);
  HierarchicalView(const HierarchicalView& other);
  ~HierarchicalView() override;

  // Shares as assignShared does.
  HierarchicalView& operator=(const HierarchicalView& other);

  virtual HierarchicalView& assignShared(const HierarchicalView& other);
  virtual void clearSelection() { Shared::clearSelection(); }
  virtual std::vector<int32_t> selectedIndexPath() const { return Shared::selectedIndexPath(); }
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path) { return Shared::setSelectedIndexPath(path); }
  virtual std::vector<std::string> selectedIdPath() const { return Shared::selectedIdPath(); }
  virtual bool selectByIdPath(const std::vector<std::string>& idPath) { return Shared::selectByIdPath(idPath); }
  virtual std::vector<std::string> selectedTextPath() const;
  virtual bool selectByTextPath(const std::vector<std::string>& textPath);
  // A new handle the caller owns, or null.
  virtual TreeEntry* selectedEntry() const { return Shared::selectedEntry(); }
  virtual bool selectedEntryUserData(void*& out) const;
  // The live list, with the expanded flags brought over from the view.
  virtual const TreeEntryCache* entries() const { return Shared::entries(); }
  virtual bool hasEntry(const std::vector<std::string>& idPath) const { return Shared::hasEntry(idPath); }
  virtual void setEntries(const std::vector<TreeEntry*>& entries) { Shared::setEntries(entries); }
  virtual void clearEntries() { Shared::clearEntries(); }
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }
  virtual Callback* expandCallback() const { return Shared::expandCallback(); }
  virtual void setExpandCallback(const Callback& callback) { Shared::setExpandCallback(callback); }
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  virtual TreeEntry* expandingEntry() const { return Shared::expandingEntry(); }
};

}  // namespace core
}  // namespace qor
