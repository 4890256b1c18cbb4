// The client handle of a tree view with columns (widget type 85): the platform view shows the very
// records of the client's tree-column entries; the handle keeps the top-level entry handles beside it,
// exchanges the selection as index and id paths and passes on the columns and the cell clicks.
#pragma once

#include "core/qorcoreCallback.h"
#include "core/qorcoreColumnEntry.h"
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

class HierarchicalColumnView : public Widget
{
public:
  // An empty handle.
  HierarchicalColumnView();
  // A new view of this frame with one column per name and no entries; widths in points, missing ones
  // sized to the texts.
  HierarchicalColumnView(const Rect& frame, const std::vector<std::string>& names, bool header,
                         const std::vector<double>& widths = std::vector<double>());
  HierarchicalColumnView(const HierarchicalColumnView& other);
  // As the last handle, deletes the cached entries (and their records) before the platform view goes.
  ~HierarchicalColumnView() override;

  Widget* duplicate() const override;
  // A new view with its own platform copy and fresh entries (same ids, values and flags, no user data
  // and no callbacks); null without a platform view.
  Widget* clone() const override;
  // Always "".
  std::string text() const override;
  // Does nothing.
  void setText(const std::string& text) override;
  // Gives the platform view the cached record tree again (only while it has its control) and keeps the
  // selected id path.
  void update() override;

  // Shares as assignShared does.
  HierarchicalColumnView& operator=(const HierarchicalColumnView& other);

  // Shares the other's container; as the last handle of its own, this one first deletes its cache.
  virtual HierarchicalColumnView& assignShared(const HierarchicalColumnView& other);
  virtual void clearSelection();
  virtual std::vector<int32_t> selectedIndexPath() const;
  virtual bool setSelectedIndexPath(const std::vector<int32_t>& path);
  virtual std::vector<std::string> selectedIdPath() const;
  virtual bool selectByIdPath(const std::vector<std::string>& idPath);
  // A new handle the caller owns, or null.
  virtual TreeColumnEntry* selectedEntry() const;
  // The live list, with the expanded flags brought over from the view.
  virtual const TreeColumnEntryCache* entries() const;
  virtual bool hasEntry(const std::vector<std::string>& idPath) const;
  virtual void setEntries(const std::vector<TreeColumnEntry*>& entries);
  virtual void clearEntries();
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
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);
  virtual Callback* cellClickCallback() const;
  virtual void setCellClickCallback(const Callback& callback);
  // Inside the cell-click callback, a new handle of the clicked cell's entry; else null.
  virtual TreeColumnEntry* clickedEntry() const;
  // Inside the cell-click callback, the clicked cell's column; else -1.
  virtual int32_t clickedColumn() const;
  virtual Callback* expandCallback() const;
  virtual void setExpandCallback(const Callback& callback);
  // Inside the expand callback, a new handle of the entry whose branch opened or closed; else null.
  virtual TreeColumnEntry* expandingEntry() const;

private:
  // The platform view while the framework's globals exist and it is a tree-column view; the cached
  // entries.
  pui::HierColumnView* view() const;
  TreeColumnEntryCache* cache() const;
};

} // namespace core
} // namespace qor
