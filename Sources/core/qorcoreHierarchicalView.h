// The client handle of a tree view (widget type 90): the platform view shows the very records of the
// client's tree entries; the handle keeps the top-level entry handles beside it and exchanges the
// selection as index and id paths.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreTreeEntry.h"
#include "core/qorcoreWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace pui {
class HierarchicalView;
}
namespace core {

using TreeEntryCache = std::vector<TreeEntry*>;

class HierarchicalView : public Widget
{
public:
  // An empty handle.
  HierarchicalView();
  // A new tree view of this frame with no entries.
  explicit HierarchicalView(const Rect& frame);
  HierarchicalView(const HierarchicalView& other);
  // As the last handle, deletes the cached entries (and their records) before the platform view goes.
  ~HierarchicalView() override;

  Widget* duplicate() const override;
  // A new tree view with its own platform copy and fresh entries (same ids, values and flags, no user
  // data and no callbacks); null without a platform view.
  Widget* clone() const override;
  // The last element of the selected text path.
  std::string text() const override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Gives the platform view the cached record tree again (only while it has its control) and keeps the
  // selected id path.
  void update() override;

  // Shares as assignShared does.
  HierarchicalView& operator=(const HierarchicalView& other);

  // Shares the other's container; as the last handle of its own, this one first deletes its cache.
  virtual HierarchicalView& assignShared(const HierarchicalView& other);
  virtual void clearSelection();
  virtual std::vector<int32_t> selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path);
  virtual std::vector<std::string> selectedIdPath() const;
  virtual bool selectByIdPath(const std::vector<std::string>& idPath);
  virtual std::vector<std::string> selectedTextPath() const;
  virtual bool selectByTextPath(const std::vector<std::string>& textPath);
  // A new handle the caller owns, or null.
  virtual TreeEntry* selectedEntry() const;
  virtual bool selectedEntryUserData(void*& out) const;
  // The live list, with the expanded flags brought over from the view.
  virtual const TreeEntryCache* entries() const;
  virtual bool hasEntry(const std::vector<std::string>& idPath) const;
  virtual void setEntries(const std::vector<TreeEntry*>& entries);
  virtual void clearEntries();
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);
  virtual Callback* expandCallback() const;
  virtual void setExpandCallback(const Callback& callback);
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  virtual TreeEntry* expandingEntry() const;

private:
  // The platform view while the framework's globals exist and it is a tree view; the cached entries.
  pui::HierarchicalView* view() const;
  TreeEntryCache* cache() const;
};

}  // namespace core
}  // namespace qor
