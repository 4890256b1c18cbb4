// The client handle of a tree view with columns (widget type 85): the platform view shows the very
// records of the client's tree-column entries; the handle keeps the top-level entry handles beside it,
// exchanges the selection as index and id paths and passes on the columns and the cell clicks.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace pui {
class HierColumnView;
}
namespace core {

using TreeColumnEntryCache = std::vector<TreeColumnEntry*>;

// Instantiated in qorcoreHierarchicalColumnView.cpp, where the platform class is complete.
class HierarchicalColumnView;
extern template class __IntEntriesHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry>;
extern template class __IntTreeHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry>;

class HierarchicalColumnView
    : public __IntTreeHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry>
{
  using Shared = __IntTreeHandle<HierarchicalColumnView, pui::HierColumnView, TreeColumnEntry>;

public:
  // An empty handle.
  HierarchicalColumnView();
  // A new view of this frame with one column per name and no entries; widths in points, missing ones
  // sized to the texts.
  HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& names, bool header,
                         const std::vector<double>& widths = std::vector<double>());
  HierarchicalColumnView(const HierarchicalColumnView& other);
  ~HierarchicalColumnView() override;

  // Shares as assignShared does.
  HierarchicalColumnView& operator=(const HierarchicalColumnView& other);

  virtual HierarchicalColumnView& assignShared(const HierarchicalColumnView& other);
  virtual void clearSelection() { Shared::clearSelection(); }
  virtual std::vector<int32_t> selectedIndexPath() const { return Shared::selectedIndexPath(); }
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path) { return Shared::setSelectedIndexPath(path); }
  virtual std::vector<std::string> selectedIdPath() const { return Shared::selectedIdPath(); }
  virtual bool selectByIdPath(const std::vector<std::string>& idPath) { return Shared::selectByIdPath(idPath); }
  // A new handle the caller owns, or null.
  virtual TreeColumnEntry* selectedEntry() const { return Shared::selectedEntry(); }
  // The live list, with the expanded flags brought over from the view.
  virtual const TreeColumnEntryCache* entries() const { return Shared::entries(); }
  virtual bool hasEntry(const std::vector<std::string>& idPath) const { return Shared::hasEntry(idPath); }
  virtual void setEntries(const std::vector<TreeColumnEntry*>& entries) { Shared::setEntries(entries); }
  virtual void clearEntries() { Shared::clearEntries(); }
  virtual bool hasHeader() const;
  virtual int32_t columnCount() const;
  // Empty while the header is hidden.
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsLocked() const;
  virtual void setColumnWidthsLocked(bool locked);
  // Kept free for later use: the getters give null and false, the setters do nothing.
  virtual void* reservedValue() const;
  virtual void setReservedValue(void* value);
  virtual bool reservedFlag() const;
  virtual void setReservedFlag(bool flag);
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }
  virtual Callback* cellClickCallback() const;
  virtual void setCellClickCallback(const Callback& callback);
  // Inside the cell-click callback, a new handle of the clicked cell's entry; else null.
  virtual TreeColumnEntry* clickedEntry() const;
  // Inside the cell-click callback, the clicked cell's column; else -1.
  virtual int32_t clickedColumn() const;
  virtual Callback* expandCallback() const { return Shared::expandCallback(); }
  virtual void setExpandCallback(const Callback& callback) { Shared::setExpandCallback(callback); }
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  virtual TreeColumnEntry* expandingEntry() const { return Shared::expandingEntry(); }
};

} // namespace core
} // namespace qor
