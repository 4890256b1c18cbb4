/*
 * Drives the native tree behind a tree view with columns, and a header that it creates as a
 * sibling in the same parent once the tree exists. While the owner locks the widths, that header
 * refuses divider drags, double-clicks and sizing cursors, and it repaints the tree whenever a
 * width changes. Custom draw goes through the shared tree stage helper, after which each row is
 * refilled and drawn cell by cell from the item's record. Presses are only reported, while
 * releases are reported and also hit-tested against the cells. Expansions and selection changes go
 * to the owner with the item's record.
 */
#include "pui/qorpuiWinMfcHierColumnView.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiTreeViewItems.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>

namespace qor {
namespace pui {

namespace qorpuiWinMfcHierColumnView_detail {
int nearest(double x)
{
  return static_cast<int>(geo::roundToInt(x));
}

} // namespace qorpuiWinMfcHierColumnView_detail

// The header.

BEGIN_MESSAGE_MAP(__WinMfcHCVHeader, CHeaderCtrl)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKA, OnBeginTrack)
ON_NOTIFY_REFLECT_EX(HDN_BEGINTRACKW, OnBeginTrack)
ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDA, OnItemChanged)
ON_NOTIFY_REFLECT_EX(HDN_ITEMCHANGEDW, OnItemChanged)
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_SETCURSOR, OnSetCursor)
END_MESSAGE_MAP()

bool __WinMfcHCVHeader::locked() const
{
  return owner && owner->columnWidthsLocked();
}

BOOL __WinMfcHCVHeader::OnBeginTrack(NMHDR*, LRESULT* result)
{
  return refuseTrackWhenLocked(locked(), result);
}

void __WinMfcHCVHeader::OnLButtonDblClk(UINT, CPoint)
{
  if (!locked())
    Default();
}

LRESULT __WinMfcHCVHeader::OnSetCursor(WPARAM, LPARAM)
{
  return locked() ? TRUE : Default();
}

BOOL __WinMfcHCVHeader::OnItemChanged(NMHDR*, LRESULT* result)
{
  // The cells follow the new widths.
  if (owner && owner->hasControl())
    ::InvalidateRect(owner->control()->m_hWnd, nullptr, FALSE);
  *result = 1;
  // TRUE ends the notification here, so the parent does not handle it as well.
  return TRUE;
}

// The tree.

BEGIN_MESSAGE_MAP(WinMfcHierColumnView, CTreeCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDA, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_ITEMEXPANDEDW, OnItemExpanded)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDA, OnSelChanged)
ON_NOTIFY_REFLECT(TVN_SELCHANGEDW, OnSelChanged)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

WinMfcHierColumnView::WinMfcHierColumnView(HierColumnView* owner, int headerHeight)
    : owner(owner), headerHeight_(headerHeight)
{
}

WinMfcHierColumnView::~WinMfcHierColumnView()
{
  // Deleting the header object also takes its window with it.
  delete header_;
}

BOOL WinMfcHierColumnView::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  const BOOL made = CTreeCtrl::Create(style, rect, parent, id);
  // Runs even when creation fails; createHeader then sees no window and does nothing.
  createHeader();
  return made;
}

BOOL WinMfcHierColumnView::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                    int y, int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
  const BOOL made = CTreeCtrl::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent,
                                        idOrMenu, param);
  createHeader();
  return made;
}

void WinMfcHierColumnView::createHeader()
{
  if (!m_hWnd || header_)
    return;
  // The tree's screen rectangle is mapped into the parent's client coordinates, because the header
  // is the parent's child and not the tree's.
  HWND parent = ::GetParent(m_hWnd);
  RECT tree{};
  ::GetWindowRect(m_hWnd, &tree);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<LPPOINT>(&tree), 2);
  // Above the tree; the frame set when the widget's control is made then puts it at the frame's top.
  const RECT r{tree.left + 1, tree.top - headerHeight_ - 1, tree.right - 1, tree.top - 1};
  // A tree at (10, 40)-(210, 300) with headerHeight_ 20 gets a header at (11, 19)-(209, 39): one
  // pixel inside each side, ending one pixel above the tree.
  header_ = new __WinMfcHCVHeader(owner);
  // The header takes the control ID that follows the tree's.
  header_->Create(0x50000080, r, CWnd::FromHandle(parent), static_cast<UINT>(GetDlgCtrlID() + 1));
}

CHeaderCtrl* WinMfcHierColumnView::headerWindow() const
{
  return header_;
}

void WinMfcHierColumnView::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  if (item && owner && owner->window())
    item->itemHeight = treeItemHeight(owner);
}

void WinMfcHierColumnView::OnItemExpanded(NMHDR* header, LRESULT*)
{
  auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
  // The record pointer travels in the item's lParam; any action other than exactly TVE_EXPAND is
  // reported as false.
  if (owner && treeUiGlobals())
    owner->itemExpanded(reinterpret_cast<BaseTreeColumnEntryData*>(change->itemNew.lParam),
                        change->action == TVE_EXPAND);
}

void WinMfcHierColumnView::OnSelChanged(NMHDR* header, LRESULT*)
{
  auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
  if (owner)
    owner->selectionChanged(reinterpret_cast<BaseTreeColumnEntryData*>(change->itemNew.lParam));
}

void WinMfcHierColumnView::OnCustomDraw(NMHDR* header, LRESULT* result)
{
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
  if (treeDrawStage(draw, result))
    drawItem(draw, result);
}

void WinMfcHierColumnView::drawItem(NMTVCUSTOMDRAW* draw, LRESULT* result)
{
  using namespace qorpuiWinMfcHierColumnView_detail;
  // While the owner rebuilds or the plugin closes, the row keeps the tree's own painting.
  if (!owner || !owner->window() || owner->rebuilding() || pluginClosing())
    return;
  const RECT& rc = draw->nmcd.rc;
  if ((rc.right - rc.left) * (rc.bottom - rc.top) < 1)
    return;
  const std::vector<double> widths = owner->columnWidths();
  if (widths.empty())
    return;
  auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
  auto* record = static_cast<BaseTreeColumnEntryData*>(treeItemRecord(this, item));
  if (!record)
    return;
  const double s = owner->uiScale(owner->window());
  RECT text{};
  // TRUE asks for the label part only, so the row starts at the label's left, after the indent.
  if (!GetItemRect(item, &text, TRUE))
    return;
  RECT fill = text;
  // Pulled back to the first column's end: a first width of 20 at scale 1.5 caps left at 29.
  if (fill.left > widths[0] * s - 1)
    fill.left = nearest(s * widths[0] - 1);
  // The fill ends 8 units short of the unadjusted frame width: a width of 300 at scale 1 ends at
  // 292.
  fill.right = nearest((owner->unadjustedFrame().size.width - 8) * s);
  // Selection is decided by comparing the record at the owner's selected path with this item's
  // record.
  const bool selected = owner->recordAt(owner->selectedIndexPath()) == record;
  HDC dc = draw->nmcd.hdc;
  fillTreeRow(dc, fill, selected, selected && owner->hasFocus(), owner->treeBackground(), draw->clrText);
  drawRowCells(dc, record->texts(), record->imageIds(), widths, s, text.left, 0, text.top, text.bottom);
  *result = CDRF_SKIPDEFAULT;
}

void WinMfcHierColumnView::cellClick(const CPoint& point)
{
  using qorpuiWinMfcHierColumnView_detail::nearest;
  TVHITTESTINFO hit{};
  hit.pt = point;
  HTREEITEM item = HitTest(&hit);
  auto* record = item ? static_cast<BaseTreeColumnEntryData*>(treeItemRecord(this, item)) : nullptr;
  if (!record)
    return;
  RECT text{};
  if (!GetItemRect(item, &text, TRUE))
    return;
  const std::vector<double> widths = owner->columnWidths();
  const double s = owner->uiScale(owner->window());
  double a = 0;
  for (size_t i = 0; i < widths.size(); ++i) {
    int left = 0;
    int right = 0;
    // The first cell starts 2 scaled pixels after the label's left and ends at its column width
    // less 2. Later cells are measured from the client's left edge, 6 scaled pixels into their
    // column and 6 narrower: widths {100, 80} at scale 1 give text.left+2..98 and 106..180.
    if (i == 0) {
      left = text.left + nearest(2 * s);
      right = nearest((widths[0] - 2) * s);
    } else {
      left = nearest(6 * s + a);
      right = left + nearest((widths[i] - 6) * s);
    }
    a += widths[i] * s;
    // Vertically, the label rectangle without its top pixel.
    if (point.x >= left && point.x < right && point.y >= text.top + 1 && point.y < text.bottom) {
      owner->cellClicked(record, static_cast<int32_t>(i));
      return;
    }
  }
}

void WinMfcHierColumnView::OnLButtonDown(UINT flags, CPoint point)
{
  // Presses are only reported; cells are checked on release.
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcHierColumnView::OnRButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcHierColumnView::OnLButtonUp(UINT flags, CPoint point)
{
  // Without owner or globals the release goes straight to the tree, unreported.
  if (owner && treeUiGlobals()) {
    // The cell's callback may end the view, and this control with it.
    const Widget::ControlWatch control = owner->watchControl();
    reportMouseUp(owner, flags);
    if (!control.stands())
      return;
    cellClick(point);
    if (!control.stands())
      return;
  }
  Default();
}

void WinMfcHierColumnView::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcHierColumnView::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcHierColumnView::OnMouseMove(UINT flags, CPoint point)
{
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileTracking);
  Default();
}

} // namespace pui
} // namespace qor
