/*
 * Drives the native report list behind a column view, together with the list's own header, which
 * it subclasses so that a locked owner can refuse divider drags, fit-on-double-click and sizing
 * cursors. Custom draw lets the list paint each row first. In the post-paint stage the row is
 * repainted from the owner's record: a background chosen by selection and focus, then one text or
 * image per column at the owner's widths and UI scale. Mouse messages go to the shared reporting
 * helpers before the default handling. A left press also hit-tests the cells, and a row the user
 * selects fires the owner's value change.
 */
#include "pui/qorpuiWinMfcColumnView.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>

namespace qor {
namespace pui {

namespace qorpuiWinMfcColumnView_detail {
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  // Null without a plugin instance; the callers below then neither fire value changes nor report
  // left presses.
  return plugin ? plugin->uiGlobals() : nullptr;
}

int nearest(double v)
{
  return static_cast<int>(geo::roundToInt(v));
}

} // namespace qorpuiWinMfcColumnView_detail

// The header.

BEGIN_MESSAGE_MAP(__WinMfcCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
END_MESSAGE_MAP()

bool __WinMfcCVHeader::locked() const
{
  return owner && owner->columnsLocked();
}

BOOL __WinMfcCVHeader::OnBeginTrack(NMHDR*, LRESULT* result)
{
  return refuseTrackWhenLocked(locked(), result);
}

void __WinMfcCVHeader::OnLButtonDblClk(UINT, CPoint)
{
  if (!locked())
    Default();
}

LRESULT __WinMfcCVHeader::OnSetCursor(WPARAM, LPARAM)
{
  return locked() ? TRUE : Default();
}

// The list.

BEGIN_MESSAGE_MAP(WinMfcColumnView, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WinMfcColumnView::WinMfcColumnView(ColumnView* owner) : owner(owner) {}

WinMfcColumnView::~WinMfcColumnView()
{
  // The header window belongs to the list; detaching it first keeps the deletion of the wrapper
  // from acting on that window.
  if (header && header->m_hWnd)
    header->Detach();
  delete header;
}

BOOL WinMfcColumnView::create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  // Runs even when creation fails; subclassHeader then finds no window and does nothing, and the
  // failure still reaches the caller.
  const BOOL made = CListCtrl::Create(style, rect, parent, id);
  subclassHeader();
  return made;
}

BOOL WinMfcColumnView::createEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  const BOOL made = CListCtrl::CreateEx(exStyle, style, rect, parent, id);
  subclassHeader();
  return made;
}

void WinMfcColumnView::subclassHeader()
{
  // A second call finds header already set and keeps the first subclassing.
  auto window = m_hWnd ? reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER, 0, 0)) : nullptr;
  if (!window || header)
    return;
  header = new __WinMfcCVHeader(owner);
  header->SubclassWindow(window);
}

CHeaderCtrl* WinMfcColumnView::headerControl() const
{
  if (header)
    return header;
  return m_hWnd ? GetHeaderCtrl() : nullptr;
}

void WinMfcColumnView::DrawItem(LPDRAWITEMSTRUCT) {}

void WinMfcColumnView::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  Window* window = owner ? owner->window() : nullptr;
  if (!item || !window)
    return;
  // Kinds 2 and 4 get a base of 17, other kinds 14, times the UI scale: kind 2 at scale 2 gives
  // 34, another kind at scale 1.5 gives 21.
  const double base = window->kind() == 2 || window->kind() == 4 ? 17.0 : 14.0;
  item->itemHeight = static_cast<UINT>(qorpuiWinMfcColumnView_detail::nearest(base * owner->uiScale(window)));
}

void WinMfcColumnView::OnCustomDraw(NMHDR* header, LRESULT* result)
{
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  // Prepaint asks for per-item notifications and item prepaint asks for a post-paint call, so only
  // post-paint draws, over the row the list has already painted.
  switch (draw->nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    *result = CDRF_NOTIFYITEMDRAW;
    break;
  case CDDS_ITEMPREPAINT:
    *result = CDRF_NOTIFYPOSTPAINT;
    break;
  // Zero leaves the list's painting when drawRow returns early; drawRow sets CDRF_SKIPDEFAULT only
  // once it has drawn.
  case CDDS_ITEMPOSTPAINT:
    *result = 0;
    drawRow(draw, result);
    break;
  default:
    *result = 0;
    break;
  }
}

void WinMfcColumnView::drawRow(NMLVCUSTOMDRAW* draw, LRESULT* result)
{
  using namespace qorpuiWinMfcColumnView_detail;
  if (!owner || !owner->window() || pluginClosing())
    return;
  const RECT& rc = draw->nmcd.rc;
  if ((rc.right - rc.left) * (rc.bottom - rc.top) < 1)
    return;
  const std::vector<double> widths = owner->columnWidths();
  const size_t n = static_cast<size_t>(draw->nmcd.dwItemSpec);
  ColumnEntryVector* entries = owner->entries();
  // Rows and records out of step (records replaced without a rebuild) are left as the list drew them.
  if (widths.empty() || n >= entries->size() || !entries->at(n))
    return;
  BaseColumnEntryData* record = entries->at(n);
  const double s = owner->uiScale(owner->window());
  RECT icon{};
  if (!GetItemRect(static_cast<int>(n), &icon, LVIR_ICON))
    return;
  // The row runs from the icon's left to the frame width less one, scaled, and its left edge is
  // pulled back to the first column's end: a first width of 20 at scale 1.5 caps left at 29.
  RECT row{icon.left, icon.top, nearest((owner->frame().size.width - 1) * s), icon.bottom};
  if (row.left > widths[0] * s - 1)
    row.left = nearest(widths[0] * s - 1);

  const int32_t selected = owner->selectedIndex();
  // 2 is selected with focus, 1 selected without it, 0 any other row.
  const int state = static_cast<int32_t>(n) == selected ? (owner->hasFocus() ? 2 : 1) : 0;
  const COLORREF background = rowBackground(state != 0, state == 2, owner->listBackground());
  HDC dc = draw->nmcd.hdc;
  ::SetTextColor(dc, draw->clrText);
  CBrush brush(background);
  ::FillRect(dc, &row, brush);
  ::SetBkColor(dc, background);

  drawRowCells(dc, record->texts(), record->imageIds(), widths, s, icon.left, icon.left, row.top, row.bottom);
  *result = CDRF_SKIPDEFAULT;
}

void WinMfcColumnView::OnItemChanged(NMHDR* header, LRESULT*)
{
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // Only a row turning selected counts, and not during a programmatic change, so a deselect or a
  // selection set by the program fires nothing.
  UiGlobals* globals = qorpuiWinMfcColumnView_detail::uiGlobals();
  if (globals && owner && !globals->programmaticChange && !(change->uOldState & LVIS_SELECTED) &&
      (change->uNewState & LVIS_SELECTED))
    owner->fireValueChanged();
}

void WinMfcColumnView::cellClick(const CPoint& point)
{
  using qorpuiWinMfcColumnView_detail::nearest;
  LVHITTESTINFO hit{};
  hit.pt = POINT{point.x, point.y};
  const int item = HitTest(&hit);
  ColumnEntryVector* entries = owner->entries();
  RECT row{};
  if (item < 0 || static_cast<size_t>(item) >= entries->size() || !entries->at(static_cast<size_t>(item)) ||
      !GetItemRect(item, &row, LVIR_BOUNDS))
    return;
  const double s = owner->uiScale(owner->window());
  const std::vector<double> widths = owner->columnWidths();
  double x0 = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    RECT cell{};
    // Each cell starts 2 scaled pixels into its column, is 2 narrower and starts one scaled pixel
    // below the row top: widths {100, 50} at scale 1 give row.left+2..100 and row.left+102..150,
    // so a click at 100 or 101 hits no cell.
    cell.left = row.left + nearest(2 * s + x0);
    cell.top = row.top + nearest(s);
    cell.right = cell.left + nearest((widths[i] - 2) * s);
    cell.bottom = cell.top + (row.bottom - row.top) - 1;
    x0 += widths[i] * s;
    if (point.x >= cell.left && point.x < cell.right && point.y >= cell.top && point.y < cell.bottom) {
      owner->cellClicked(entries->at(static_cast<size_t>(item)), static_cast<int32_t>(i));
      return;
    }
  }
}

void WinMfcColumnView::OnLButtonDown(UINT flags, CPoint point)
{
  // Without owner, window or globals the press goes straight to the list, unreported.
  if (owner && owner->window() && qorpuiWinMfcColumnView_detail::uiGlobals()) {
    // The cell's callback may end the view, and this control with it.
    const Widget::ControlWatch control = owner->watchControl();
    reportMouseDown(owner, flags, point);
    if (!control.stands())
      return;
    cellClick(point);
    if (!control.stands())
      return;
  }
  Default();
}

void WinMfcColumnView::OnRButtonDown(UINT flags, CPoint point)
{
  // Right presses are reported but never checked against cells.
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcColumnView::OnLButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcColumnView::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcColumnView::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcColumnView::OnMouseMove(UINT flags, CPoint point)
{
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
}

} // namespace pui
} // namespace qor
