// The client handle of a column view (widget type 40): it forwards to its platform column view and
// keeps the client's column entries beside it, so the rows can be read back as entry handles. Working
// handles come from the frame constructor, clone or duplicate; a handle made around an existing
// platform widget has no entry cache and refuses the entry operations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/qorcoreCallback.h"
#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreEntriesHandle.h"
#include "core/qorcoreRect.h"
#include "core/qorcoreWidget.h"

namespace qor {
namespace pui {
class ColumnView;
}  // namespace pui
namespace core {

using ColumnEntryCache = std::vector<ColumnEntry*>;

// Instantiated in qorcoreColumnView.cpp, where the platform class is complete.
class ColumnView;
extern template class __IntEntriesHandle<ColumnView, pui::ColumnView, ColumnEntry>;
extern template class __IntEntryListHandle<ColumnView, pui::ColumnView, ColumnEntry>;

class ColumnView : public __IntEntryListHandle<ColumnView, pui::ColumnView, ColumnEntry>
{
  using Shared = __IntEntryListHandle<ColumnView, pui::ColumnView, ColumnEntry>;

public:
  // An empty handle.
  ColumnView();
  // A new column view of this frame with one column per name; widths in points (missing ones are
  // sized to the texts).
  ColumnView(const Rect& frame, const std::vector<std::string>& columnNames, bool header,
             const std::vector<double>& widths = std::vector<double>());
  ColumnView(const ColumnView& other);
  ~ColumnView() override;

  std::string text() const override;
  // Shares as assignShared does.
  ColumnView& operator=(const ColumnView& other);

  virtual ColumnView& assignShared(const ColumnView& other);
  virtual void clearSelection();
  virtual int32_t selectedIndex() const { return Shared::selectedIndex(); }
  virtual bool setSelectedIndex(int32_t index) { return Shared::setSelectedIndex(index); }
  virtual std::string selectedId() const { return Shared::selectedId(); }
  virtual bool selectById(const std::string& id) { return Shared::selectById(id); }
  // A new handle owned by the caller, or null.
  virtual ColumnEntry* selectedEntry() const { return Shared::selectedEntry(); }
  virtual const ColumnEntryCache* entries() const { return Shared::entries(); }
  virtual bool hasEntry(const std::string& id) const { return Shared::hasEntry(id); }
  virtual void setEntries(const std::vector<ColumnEntry*>& entries) { Shared::setEntries(entries); }
  virtual void clearEntries() { Shared::clearEntries(); }
  virtual bool hasHeader() const;
  virtual uint16_t columnCount() const;
  virtual std::vector<std::string> columnNames() const;
  virtual std::vector<double> columnWidths() const;
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnsLocked() const;
  virtual void setColumnsLocked(bool locked);
  virtual void fireValueChanged() { Shared::fireValueChanged(); }
  virtual Callback* valueChangedCallback() const { return Shared::valueChangedCallback(); }
  virtual void setValueChangedCallback(const Callback& callback) { Shared::setValueChangedCallback(callback); }
  virtual Callback* cellClickCallback() const;
  virtual void setCellClickCallback(const Callback& callback);
  // Meaningful while the cell-click callback runs: a new handle owned by the caller, or null.
  virtual ColumnEntry* clickedEntry() const;
  virtual int32_t clickedColumn() const;
};

}  // namespace core
}  // namespace qor
