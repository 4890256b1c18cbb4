// The client handle of a column view (widget type 40): it forwards to its platform column view and
// keeps the client's column entries beside it, so the rows can be read back as entry handles. Working
// handles come from the frame constructor, clone or duplicate; a handle made around an existing
// platform widget has no entry cache and refuses the entry operations.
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
class ColumnView;
}  // namespace pui
namespace core {

using ColumnEntryCache = std::vector<ColumnEntry*>;

class ColumnView : public Widget
{
public:
  // An empty handle.
  ColumnView();
  // A new column view of this frame with one column per name; widths in points (missing ones are
  // sized to the texts).
  ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool header,
             const std::vector<double>& widths = std::vector<double>());
  ColumnView(const ColumnView& other);
  // As the last handle, deletes the cached entries (and their records) before the platform widget goes.
  ~ColumnView() override;

  Widget* duplicate() const override;
  // A new column view with its own platform copy and fresh entries (same ids, texts and enabled flags,
  // no user data); null without a platform widget.
  Widget* clone() const override;
  // Always "".
  std::string text() const override;
  // Gives the platform widget the cached records again and keeps the selected id.
  void update() override;
  // Shares as assignShared does.
  ColumnView& operator=(const ColumnView& other);

  // Shares the other's container; as the last handle of its own, this one first deletes its cache.
  virtual ColumnView& assignShared(const ColumnView& other);
  virtual void clearSelection();
  virtual int32_t selectedIndex() const;
  virtual bool setSelectedIndex(int32_t index);
  virtual std::string selectedId() const;
  virtual bool selectById(const std::string& id);
  // A new handle owned by the caller, or null.
  virtual ColumnEntry* selectedEntry() const;
  virtual const ColumnEntryCache* entries() const;
  virtual bool hasEntry(const std::string& id) const;
  virtual void setEntries(const std::vector<ColumnEntry*>& entries);
  virtual void clearEntries();
  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnsLocked() const;
  virtual void setColumnsLocked(bool locked);
  virtual void fireValueChanged();
  virtual Callback* valueChangedCallback() const;
  virtual void setValueChangedCallback(const Callback& callback);
  virtual Callback* cellClickCallback() const;
  virtual void setCellClickCallback(const Callback& callback);
  // Meaningful while the cell-click callback runs: a new handle owned by the caller, or null.
  virtual ColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;

private:
  // The platform widget while the framework's globals exist and it is a column view; the cached entries.
  pui::ColumnView* view() const;
  ColumnEntryCache* cache() const;
};

}  // namespace core
}  // namespace qor
