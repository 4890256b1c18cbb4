// A tree of entries with columns in a native tree view that the widget draws itself: one text or image
// per column under a header of column names, columns the user may resize unless locked, a callback for
// a click inside a cell, value-changed when the user selects an entry and an expand callback when the
// user opens or closes a branch.
#pragma once

#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiHierColumnEntriesWidget.h"
#include "win/AfxCmn.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace pui {

class HierColumnView : public HierColumnEntriesWidget,
                       public ValueChangedWidget,
                       public CustomEventsWidget,
                       public virtual Widget
{
public:
  // A view of the frame with one column per name; widths in points, missing ones sized to the texts.
  HierColumnView(const aip::Rect& frame, const std::vector<std::string>& names, bool header,
                 const std::vector<double>& widths = std::vector<double>());
  HierColumnView(const HierColumnView& other);
  ~HierColumnView() override;

  IndexPath selectedIndexPath() override;
  bool setSelectedIndexPath(const IndexPath& path) override;
  bool selectByIdPath(const StringPath& idPath) override;

  virtual std::vector<double> columnWidths();
  virtual void setColumnWidths(const std::vector<double>& widths);
  virtual bool columnWidthsLocked() const;
  virtual void setColumnWidthsLocked(bool locked);
  virtual void clearSelection();
  virtual utils::Callback* cellClickCallback() const;
  virtual void setCellClickCallback(utils::Callback* callback);
  virtual BaseTreeColumnEntryData* clickedEntry() const;
  virtual int32_t clickedColumn() const;
  virtual utils::Callback* expandCallback() const;
  virtual void setExpandCallback(utils::Callback* callback);
  virtual BaseTreeColumnEntryData* expandingEntry() const;

  HierColumnView* clone() const override;
  std::string text() override;
  void setText(const std::string& text) override;
  // Both cover the header and the tree while the header shows; the frame rounds the tree's part only.
  aip::Rect frame() const override;
  aip::Rect unadjustedFrame(Window* window = nullptr) const override;
  void setFrame(const aip::Rect& frame) override;
  void setEnabled(bool enabled) override;
  void setVisible(bool visible) override;
  // Restated with the base behaviour.
  bool hasFocus() const override { return Widget::hasFocus(); }
  void redraw() override;
  void update() override;
  void createControl(Window* window) override;

  bool rebuilding() const { return rebuilding_; }
  COLORREF treeBackground() const;
  // The header's height in pixels for the widget's window.
  int headerHeight(Window* window) const;
  // For the control's notifications.
  void itemExpanded(BaseTreeColumnEntryData* record, bool expanded);
  void selectionChanged(BaseTreeColumnEntryData* record);
  void cellClicked(BaseTreeColumnEntryData* record, int32_t column);

private:
  CHeaderCtrl* header() const;
  void rebuildItems();
  double naturalWidth(int32_t column) const;

  bool locked_ = false;
  utils::Callback* cellClickCallback_ = nullptr;
  utils::Callback* expandCallback_ = nullptr;
  BaseTreeColumnEntryData* clickedEntry_ = nullptr;
  BaseTreeColumnEntryData* expandingEntry_ = nullptr;
  int32_t clickedColumn_ = -1;
  bool rebuilding_ = false;
  std::vector<double> widths_;
};

} // namespace pui
} // namespace qor
