/*
 * Shows the column tree view as a native tree control with a separate header bar above it, built
 * on the entry model and the custom mouse events. Frame, enabling and visibility changes are
 * passed to both native windows. The header's pixel geometry is added to the tree's frame in
 * units, divided by the UI scale. The selection is kept as a stored index path: native selection
 * changes update it only when the change did not come from the program itself, and a rebuild keeps
 * the stored path. Cell clicks and expansions fire owned callbacks from the slot set, and the
 * clicked entry and column are readable only while the click callback runs.
 */
#include "pui/qorpuiHierColumnView.h"

#include "aip/qoraipHostStrings.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiTreeViewItems.h"
#include "pui/qorpuiWinMfcHierColumnView.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiHierColumnView_detail {
// Converts units to whole pixels for the native calls: for example, 100 units at scale 1.25 gives
// 125.
int nearest(double x)
{
  return static_cast<int>(geo::roundToInt(x));
}
} // namespace qorpuiHierColumnView_detail

HierColumnView::HierColumnView(const aip::Rect& frame, const std::vector<std::string>& names, bool header,
                               const std::vector<double>& widths)
    : Widget(HierColumnViewWidgetKind, frame, std::string()),
      HierColumnEntriesWidget(static_cast<uint16_t>(names.size())),
      CustomEventsWidget(HierColumnViewWidgetKind), widths_(widths)
{
  // Both slots are entered before any setter can store into them. The destructor removes the same
  // two slots.
  enterCallbackSlots({&cellClickCallback_, &expandCallback_});
  // The base constructor has already made one empty name per column; these are replaced by the
  // given names, converted to the vector type that setColumnNames takes.
  HierColumnNames given;
  for (const std::string& name : names)
    given.pushBack(name);
  setColumnNames(given);
  setHasHeader(header);
}

// This copy serves clone(). It takes the frame, inset, header flag, names, widths and entry tree,
// but no callbacks, so both of the copy's slots start empty.
HierColumnView::HierColumnView(const HierColumnView& other)
    : Widget(HierColumnViewWidgetKind, other.unadjustedFrame(), std::string()),
      HierColumnEntriesWidget(static_cast<uint16_t>(other.columnCount())), ValueChangedWidget(),
      CustomEventsWidget(HierColumnViewWidgetKind), widths_(other.widths_)
{
  enterCallbackSlots({&cellClickCallback_, &expandCallback_});
  setHasHeader(other.hasHeader());
  setInset(other.inset());
  // names() is used here rather than columnNames(), because columnNames() returns null when the
  // header is hidden.
  setColumnNames(*other.names());
  copyTreeEntries<BaseTreeColumnEntryData, HierColumnEntriesWidget>(*this, other);
}

HierColumnView::~HierColumnView()
{
  // This runs while the view's own slots are still entered, so the two callbacks are freed here
  // and not left to a base.
  endCallbackSlots({&cellClickCallback_, &expandCallback_});
}

HierColumnView* HierColumnView::clone() const
{
  return new HierColumnView(*this);
}

// The view has no text of its own, and setText ignores its argument.
std::string HierColumnView::text()
{
  return std::string();
}

void HierColumnView::setText(const std::string&) {}

COLORREF HierColumnView::treeBackground() const
{
  return entryListBackground(window());
}

int HierColumnView::headerHeight(Window* window) const
{
  // With no window the kind is 0, which gives the 19-unit height; kinds -1, 1 and 3 get 17. At
  // scale 2 these are 38 and 34 pixels.
  const int32_t kind = window ? window->kind() : 0;
  const bool small = kind == -1 || kind == 1 || kind == 3;
  return qorpuiHierColumnView_detail::nearest((small ? 17 : 19) * uiScale(window));
}

CHeaderCtrl* HierColumnView::header() const
{
  // Returns null before the native control exists, or while the header window has no handle, so
  // callers fall back to the stored widths and frame.
  if (!hasControl())
    return nullptr;
  CHeaderCtrl* header = static_cast<WinMfcHierColumnView*>(control())->headerWindow();
  return header && header->m_hWnd ? header : nullptr;
}

IndexPath HierColumnView::selectedIndexPath()
{
  return storedPath();
}

void HierColumnView::clearSelection()
{
  // Without a control or globals nothing happens, and the stored path stays as well.
  UiGlobals* globals = treeUiGlobals();
  if (!hasControl() || !globals)
    return;
  // The native notification leaves the stored path to the program's own selections: drop it here.
  clearStoredPath();
  // While the flag is set, selectionChanged ignores the native deselection, so no value-changed
  // event fires.
  ScopedUiFlag quiet(globals, &UiGlobals::programmaticChange);
  static_cast<CTreeCtrl*>(control())->SelectItem(nullptr);
}

bool HierColumnView::setSelectedIndexPath(const IndexPath& path)
{
  // Clearing first means that a path the model refuses leaves no row selected, rather than the old
  // one.
  clearSelection();
  if (!HierColumnEntriesWidget::setSelectedIndexPath(path))
    return false;
  if (!hasControl())
    return true;
  // Without a control, the stored path alone is the selection; with one, the native item for the
  // stored path is selected as well.
  return selectTreeItemQuietly(static_cast<CTreeCtrl*>(control()), storedPath(), treeUiGlobals());
}

bool HierColumnView::selectByIdPath(const StringPath& idPath)
{
  clearSelection();
  return HierColumnEntriesWidget::selectByIdPath(idPath);
}

std::vector<double> HierColumnView::columnWidths()
{
  CHeaderCtrl* bar = header();
  // Without a live header or window, these are the widths given at construction or the ones last
  // set.
  if (!bar || !window())
    return widths_;
  return headerItemWidths(bar, uiScale(window()));
}

void HierColumnView::setColumnWidths(const std::vector<double>& widths)
{
  // The widths are stored before the header check, so widths set before the control exists are
  // used when createControl fills the header.
  widths_ = widths;
  CHeaderCtrl* bar = header();
  if (!bar || !window())
    return;
  const double s = uiScale(window());
  const int count = bar->GetItemCount();
  // Widths beyond the header's item count stay only in widths_, and items with no width given keep
  // theirs. A negative width counts by its size: -80 at scale 1.5 gives 120 pixels.
  for (int i = 0; i < count && static_cast<size_t>(i) < widths.size(); ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH;
    // An item that cannot be read is skipped, not reset.
    if (!bar->GetItem(i, &item))
      continue;
    item.cxy = qorpuiHierColumnView_detail::nearest(std::fabs(widths[static_cast<size_t>(i)] * s));
    bar->SetItem(i, &item);
  }
}

bool HierColumnView::columnWidthsLocked() const
{
  return locked_;
}

void HierColumnView::setColumnWidthsLocked(bool locked)
{
  locked_ = locked;
}

utils::Callback* HierColumnView::cellClickCallback() const
{
  return cellClickCallback_;
}

void HierColumnView::setCellClickCallback(utils::Callback* callback)
{
  // One object may answer several events: another slot may still hold the one replaced here.
  replaceOwnedCallback(cellClickCallback_, callback);
}

BaseTreeColumnEntryData* HierColumnView::clickedEntry() const
{
  // This is set only for the length of cellClicked; afterwards the entry is null and the column is
  // -1 again.
  return clickedEntry_;
}

int32_t HierColumnView::clickedColumn() const
{
  return clickedColumn_;
}

utils::Callback* HierColumnView::expandCallback() const
{
  return expandCallback_;
}

void HierColumnView::setExpandCallback(utils::Callback* callback)
{
  // The sharing rule is the same as for the cell-click slot.
  replaceOwnedCallback(expandCallback_, callback);
}

BaseTreeColumnEntryData* HierColumnView::expandingEntry() const
{
  return expandingEntry_;
}

aip::Rect HierColumnView::frame() const
{
  // The header is added to the tree's frame: the top comes from the header's position in its
  // parent, the width is the larger of the two, and the height gains the header's height. For
  // example, a base height of 100 with a 30-pixel header at scale 1.5 gives 120.
  const aip::Rect base = Widget::frame();
  CHeaderCtrl* bar = header();
  HWND parent = bar ? ::GetParent(bar->m_hWnd) : nullptr;
  // When there is no window, header window, shown header or parent, the tree's own frame stands.
  if (!window() || !bar || !hasHeader() || !parent)
    return base;
  RECT r{};
  ::GetWindowRect(bar->m_hWnd, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  const double s = uiScale(window());
  // The tree's part as the base rounds it, the header's as it is; the inset comes off once.
  const aip::Rect& in = inset();
  // The inset width goes back on before the comparison and comes off after it. For example, base
  // width 100, inset 4 and a 208-pixel header at scale 2 give max(104, 104) - 4 = 100.
  return aip::Rect(base.origin.x, r.top / s - in.origin.y,
                   std::max(base.size.width + in.size.width, (r.right - r.left) / s) - in.size.width,
                   base.size.height + (r.bottom - r.top) / s);
}

aip::Rect HierColumnView::unadjustedFrame(Window* window) const
{
  // The given window sets the scale, or the widget's own window when none is given. Unlike
  // frame(), no inset is taken off here.
  const aip::Rect base = Widget::unadjustedFrame(window);
  if (!window)
    window = this->window();
  CHeaderCtrl* bar = header();
  HWND parent = bar ? ::GetParent(bar->m_hWnd) : nullptr;
  if (!window || !bar || !hasHeader() || !parent)
    return base;
  RECT r{};
  ::GetWindowRect(bar->m_hWnd, &r);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&r), 2);
  const double s = uiScale(window);
  return aip::Rect(base.origin.x, r.top / s, std::max(base.size.width, (r.right - r.left) / s),
                   base.size.height + (r.bottom - r.top) / s);
}

void HierColumnView::setFrame(const aip::Rect& frame)
{
  // The frame is stored before the early return, so a later creation still uses it.
  storeFrame(frame);
  CHeaderCtrl* bar = header();
  if (!window() || !bar)
    return;
  const int h = headerHeight(window());
  RECT r = pixelFrame(window());
  const int top = r.top;
  // The tree starts one pixel above the header's bottom edge and ends one pixel short. With top 10
  // and height 19, the tree starts at 28, while the header covers 10 to 29, inset by one pixel on
  // each side.
  if (hasHeader()) {
    r.top += h - 1;
    r.bottom -= 1;
  }
  ::MoveWindow(control()->m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  ::MoveWindow(bar->m_hWnd, r.left + 1, top, r.right - r.left - 2, h, TRUE);
}

void HierColumnView::setEnabled(bool enabled)
{
  // The header window gets the same enabling and is repainted without erasing its background.
  Widget::setEnabled(enabled);
  if (CHeaderCtrl* bar = header()) {
    ::EnableWindow(bar->m_hWnd, enabled ? TRUE : FALSE);
    ::InvalidateRect(bar->m_hWnd, nullptr, FALSE);
  }
}

void HierColumnView::setVisible(bool visible)
{
  Widget::setVisible(visible);
  CHeaderCtrl* bar = header();
  if (!bar)
    return;
  // Showing the view again leaves a hidden header hidden, and the header is shown without being
  // activated.
  if (!visible)
    ::ShowWindow(bar->m_hWnd, SW_HIDE);
  else if (hasHeader())
    ::ShowWindow(bar->m_hWnd, SW_SHOWNOACTIVATE);
}

void HierColumnView::rebuildItems()
{
  UiGlobals* globals = treeUiGlobals();
  if (!hasControl() || !globals)
    return;
  auto* tree = static_cast<CTreeCtrl*>(control());
  // The flag is restored to its earlier value rather than to false, so a nested call leaves an
  // outer rebuild still flagged.
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  tree->DeleteAllItems();
  rebuilding_ = wasRebuilding;
  // The rows draw their cells themselves; the item text only gives the row its room.
  insertTreeItems<BaseTreeColumnEntryData>(
      tree, TVI_ROOT, entries(),
      [](const BaseTreeColumnEntryData&) { return aip::utf8ToWStringViaHost(std::string(64, ' ')); },
      &UiGlobals::rebuildingHierarchicalColumnView);
}

void HierColumnView::redraw()
{
  // The records are reparented even when there is no control, before the check below.
  reparentEntries();
  UiGlobals* globals = treeUiGlobals();
  if (!hasControl() || !globals)
    return;
  // The rebuild drops the native selection quietly; the stored path stays.
  rebuildTreeKeepingScroll(static_cast<CTreeCtrl*>(control()), globals, [this] { rebuildItems(); });
}

void HierColumnView::update()
{
  // Only the background colour follows the window; the items are not rebuilt.
  if (hasControl() && window())
    static_cast<CTreeCtrl*>(control())->SetBkColor(treeBackground());
}

double HierColumnView::naturalWidth(int32_t column) const
{
  // Takes the widest of the column title and each record's text in that column, each padded by a
  // quarter. A title of 40 units and a cell of 60 give 75. Records with fewer texts than the
  // column index are skipped.
  const double p = fontPointSize();
  HierColumnNames* names = columnNames();
  double width =
      1.25 * textWidthForHeight(names ? names->at(static_cast<size_t>(column)) : std::string(), 1.5 * p, p);
  for (BaseTreeColumnEntryData* record : *entries()) {
    if (!record)
      continue;
    const ColumnTexts texts = record->texts();
    if (static_cast<size_t>(column) < texts.size())
      width = std::max(width, 1.25 * textWidthForHeight(texts[static_cast<size_t>(column)], 1.5 * p, p));
  }
  return width;
}

void HierColumnView::createControl(Window* window)
{
  // Without a native window nothing is created, and header() keeps returning null.
  if (!window || !window->nativeWindow())
    return;
  const int h = headerHeight(window);
  auto* tree = new WinMfcHierColumnView(this, h);
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // This is the same overlap with the header as in setFrame.
  if (hasHeader()) {
    r.top += h - 1;
    r.bottom -= 1;
  }
  // rebuildItems fills the tree's rows, and the second lambda fills the header's columns once the
  // header window exists.
  createTree(
      window, tree, r, 0x508090B7, [this] { rebuildItems(); },
      [this, window, tree] {
        CHeaderCtrl* bar = header();
        if (!bar)
          return;
        // A header that is not shown is hidden but still gets its items.
        if (!hasHeader())
          ::ShowWindow(bar->m_hWnd, SW_HIDE);
        const double s = uiScale(window);
        HierColumnNames* names = columnNames();
        const uint16_t count = static_cast<uint16_t>(columnCount());
        for (uint16_t i = 0; i < count; ++i) {
          std::u16string name = aip::utf8ToWStringViaHost(names ? names->at(i) : std::string());
          // A given width counts by its size. A column with no width given is measured instead:
          // with two widths given, the third column gets its natural width.
          const double width = i < widths_.size() ? std::fabs(widths_[i]) : naturalWidth(i);
          HDITEMW item{};
          item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
          item.fmt = HDF_STRING;
          item.cxy = qorpuiHierColumnView_detail::nearest(width * s);
          // pszText points into name, which lives until this loop iteration ends, after
          // InsertItem.
          item.pszText = &name[0];
          bar->InsertItem(i, &item);
        }
        // The header takes the tree's font so that its titles match the rows.
        bar->SendMessage(WM_SETFONT, tree->SendMessage(WM_GETFONT, 0, 0), TRUE);
      });
}

void HierColumnView::itemExpanded(BaseTreeColumnEntryData* record, bool expanded)
{
  treeItemExpanded(this, record, expanded, expandCallback_, expandingEntry_,
                   &UiGlobals::rebuildingHierarchicalColumnView);
}

void HierColumnView::selectionChanged(BaseTreeColumnEntryData* record)
{
  UiGlobals* globals = treeUiGlobals();
  // Changes made by the program itself are ignored, so only changes from the user update the path
  // and fire value-changed.
  if (!globals || globals->programmaticChange)
    return;
  clearStoredPath();
  // A deselection clears the stored path but fires nothing.
  if (!record)
    return;
  setStoredPath(pathOf(record));
  fireValueChanged();
}

void HierColumnView::cellClicked(BaseTreeColumnEntryData* record, int32_t column)
{
  // The entry and column are cleared again even when the client's code throws.
  struct Clicked
  {
    LifeWatch life;
    HierColumnView& view;
    ~Clicked()
    {
      // If the callback ended the view, the guard leaves the view's memory untouched.
      if (!life.lives())
        return;
      view.clickedEntry_ = nullptr;
      view.clickedColumn_ = -1;
    }
  };
  // These are set before the callback so that it can read them through clickedEntry() and
  // clickedColumn().
  clickedEntry_ = record;
  clickedColumn_ = column;
  // The guard takes its life watch before the callback runs, so the check in its destructor covers
  // an end caused by the callback.
  Clicked guard{watchLife(), *this};
  runTreeCallback(cellClickCallback_, this, &UiGlobals::cellClickWidget);
}

} // namespace pui
} // namespace qor
