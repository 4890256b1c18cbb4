/*
 * Joins the tree model to a native MFC tree control that the widget draws itself. The control
 * object forwards mouse, expand and selection notifications to its owner. The owner stores the
 * selected path, fires value-changed unless the change was programmatic, and runs the expand
 * callback through a shared helper. A rebuild deletes and reinserts the native items from the
 * records, with the rebuilding flag raised so the selection notifications it causes store no path.
 * Custom draw then paints each row's background, and either its theme image or its text.
 */
#include "pui/qorpuiHierarchicalView.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiTreeViewItems.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

namespace qor {
namespace pui {

namespace qorpuiHierarchicalView_detail {
// False when there is no host application instance, so callers fall back to the light images.
bool isDark()
{
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkUI();
}

// The 1x image id of the theme, 0 for none.
uint16_t themeImageId(const BaseTreeEntryData& record, bool dark)
{
  // With dark the id comes from index 5, otherwise from index 0. selectedTextPath and rebuildItems
  // both read it this way, so they agree on which rows are image rows.
  return record.imageIds().ids[dark ? 5 : 0];
}

// Rounds to a whole pixel; drawItem uses it for offsets and right edges.
int nearest(double x)
{
  return static_cast<int>(geo::roundToInt(x));
}
} // namespace qorpuiHierarchicalView_detail

// Enters the expand callback slot; the destructor ends the same slot list.
HierarchicalView::HierarchicalView(const aip::Rect& frame)
    : Widget(HierarchicalViewWidgetKind, frame, std::string()), CustomEventsWidget(HierarchicalViewWidgetKind)
{
  enterCallbackSlots({&expandCallback_});
}

// Copies the frame, the inset and the entries, but not the expand callback or the expanding entry,
// which start empty in the copy.
HierarchicalView::HierarchicalView(const HierarchicalView& other)
    : Widget(HierarchicalViewWidgetKind, other.unadjustedFrame(), std::string()), HierarchicalEntriesWidget(),
      ValueChangedWidget(), CustomEventsWidget(HierarchicalViewWidgetKind)
{
  enterCallbackSlots({&expandCallback_});
  setInset(other.inset());
  copyTreeEntries<BaseTreeEntryData, HierarchicalEntriesWidget>(*this, other);
}

HierarchicalView::~HierarchicalView()
{
  endCallbackSlots({&expandCallback_});
}

HierarchicalView* HierarchicalView::clone() const
{
  return new HierarchicalView(*this);
}

COLORREF HierarchicalView::treeBackground() const
{
  return entryListBackground(window());
}

IndexPath HierarchicalView::selectedIndexPath()
{
  // The stored path is kept in step by selectionChanged and by the setters, so the native tree is
  // not queried here.
  return storedPath();
}

void HierarchicalView::clearSelection()
{
  UiGlobals* globals = treeUiGlobals();
  // Without a control or globals nothing is cleared, not even the stored path.
  if (!hasControl() || !globals)
    return;
  // The native notification empties the stored path only when the native tree shows the selection; one
  // made before the control existed would otherwise never go.
  clearStoredPath();
  // Marks the change as programmatic, so selectionChanged, run by the notification that
  // SelectItem(nullptr) raises, fires no value-changed.
  ScopedUiFlag quiet(globals, &UiGlobals::programmaticChange);
  static_cast<CTreeCtrl*>(control())->SelectItem(nullptr);
}

bool HierarchicalView::setSelectedIndexPath(const IndexPath& path)
{
  // Cleared first, so a path the base rejects leaves nothing selected rather than the old entry.
  clearSelection();
  if (!HierarchicalEntriesWidget::setSelectedIndexPath(path))
    return false;
  // Without a control only the stored path is set, and true is returned.
  if (!hasControl())
    return true;
  return selectTreeItemQuietly(static_cast<CTreeCtrl*>(control()), storedPath(), treeUiGlobals());
}

bool HierarchicalView::selectByIdPath(const StringPath& idPath)
{
  // Cleared first, as in setSelectedIndexPath; the base then resolves the ids against the records.
  clearSelection();
  return HierarchicalEntriesWidget::selectByIdPath(idPath);
}

StringPath HierarchicalView::selectedTextPath()
{
  const bool dark = qorpuiHierarchicalView_detail::isDark();
  StringPath out;
  const IndexPath path = selectedIndexPath();
  // Walks the prefixes of the selected path from depth 1 to its size, so each level names its own
  // record. For path {2,0} the records at {2} and {2,0} give the two elements.
  for (size_t depth = 1; depth <= path.size(); ++depth) {
    BaseTreeEntryData* record =
        recordAt(IndexPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth)));
    // A prefix without a record gives an empty path rather than a partial one.
    if (!record)
      return StringPath();
    const uint16_t id = qorpuiHierarchicalView_detail::themeImageId(*record, dark);
    // An image entry contributes its id as decimal text, e.g. id 412 gives "412", since its native
    // item holds only spaces.
    out.push_back(id ? std::to_string(id) : record->text());
  }
  return out;
}

bool HierarchicalView::selectByTextPath(const StringPath& textPath)
{
  clearSelection();
  return HierarchicalEntriesWidget::selectByTextPath(textPath);
}

utils::Callback* HierarchicalView::expandCallback() const
{
  return expandCallback_;
}

void HierarchicalView::setExpandCallback(utils::Callback* callback)
{
  // One object may answer several events: another slot may still hold the one replaced here.
  replaceOwnedCallback(expandCallback_, callback);
}

BaseTreeEntryData* HierarchicalView::expandingEntry() const
{
  return expandingEntry_;
}

std::string HierarchicalView::text()
{
  const StringPath path = selectedTextPath();
  // The last element of the selected text path, so an image entry yields its id text; empty with
  // no selection.
  return path.empty() ? std::string() : path.back();
}

// Ignored: the text follows the selection only.
void HierarchicalView::setText(const std::string&) {}

void HierarchicalView::rebuildItems()
{
  UiGlobals* globals = treeUiGlobals();
  if (!hasControl() || !globals)
    return;
  auto* tree = static_cast<CTreeCtrl*>(control());
  // The flag is raised only around DeleteAllItems, whose selection notifications then store no
  // path. The old value is put back so a nested rebuild keeps an outer one's flag.
  const bool wasRebuilding = rebuilding_;
  rebuilding_ = true;
  tree->DeleteAllItems();
  rebuilding_ = wasRebuilding;
  const bool dark = qorpuiHierarchicalView_detail::isDark();
  // An image row keeps room for the image in its text.
  insertTreeItems<BaseTreeEntryData>(
      tree, TVI_ROOT, entries(),
      [dark](const BaseTreeEntryData& record) {
        return qorpuiHierarchicalView_detail::themeImageId(record, dark)
                   ? std::u16string(64, u' ')
                   : aip::utf8ToWStringViaHost(record.text());
      },
      &UiGlobals::rebuildingHierarchicalView);
}

void HierarchicalView::redraw()
{
  // Parent links are reset before the control check, so they hold even when there is no control.
  reparentEntries();
  UiGlobals* globals = treeUiGlobals();
  if (!hasControl() || !globals)
    return;
  // rebuildItems runs inside the helper that keeps the scroll position.
  rebuildTreeKeepingScroll(static_cast<CTreeCtrl*>(control()), globals, [this] { rebuildItems(); });
}

void HierarchicalView::update()
{
  // Only the background colour is refreshed here; redraw rebuilds the items.
  if (hasControl() && window())
    static_cast<CTreeCtrl*>(control())->SetBkColor(treeBackground());
}

void HierarchicalView::createControl(Window* window)
{
  // Without a native window no control is made, and later calls see none.
  if (!window || !window->nativeWindow())
    return;
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // rebuildItems is passed so the new control is filled from the records.
  createTree(
      window, new WinMfcHierarchicalView(this), r, 0x50800037, [this] { rebuildItems(); }, nullptr);
}

void HierarchicalView::itemExpanded(BaseTreeEntryData* record, bool expanded)
{
  // Passes the record, the direction, the callback, the expanding-entry slot and this view's
  // rebuilding flag to the shared helper.
  treeItemExpanded(this, record, expanded, expandCallback_, expandingEntry_,
                   &UiGlobals::rebuildingHierarchicalView);
}

void HierarchicalView::selectionChanged(BaseTreeEntryData* record)
{
  UiGlobals* globals = treeUiGlobals();
  if (!globals)
    return;
  // Cleared on every notification, so a deselection, or a notification during a rebuild, leaves
  // the path empty.
  clearStoredPath();
  if (!rebuilding_ && record)
    setStoredPath(pathOf(record));
  // Programmatic changes, such as those from clearSelection, update the stored path but fire no
  // value-changed.
  if (!globals->programmaticChange)
    fireValueChanged();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcHierarchicalView, CTreeCtrl)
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

void WinMfcHierarchicalView::OnLButtonDown(UINT flags, CPoint point)
{
  // The press goes to the owner before default handling, so the native tree still selects and
  // expands.
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcHierarchicalView::OnRButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcHierarchicalView::OnLButtonUp(UINT flags, CPoint)
{
  if (owner && owner->window())
    reportMouseUp(owner, flags);
  Default();
}

void WinMfcHierarchicalView::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcHierarchicalView::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcHierarchicalView::OnMouseMove(UINT flags, CPoint point)
{
  // Moves are reported while tracking, unlike the while-hovered mode that trackHoverMove uses.
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileTracking);
  Default();
}

void WinMfcHierarchicalView::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  // Without an owner window the control keeps its own height.
  if (item && owner && owner->window())
    item->itemHeight = treeItemHeight(owner);
}

void WinMfcHierarchicalView::OnItemExpanded(NMHDR* header, LRESULT*)
{
  // Both the ANSI and the wide notifications arrive here and are read through the wide layout.
  // Only action and itemNew.lParam are used, and their offsets match in both layouts.
  auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
  // Each item's lParam is read back as its record.
  if (owner && treeUiGlobals())
    owner->itemExpanded(reinterpret_cast<BaseTreeEntryData*>(change->itemNew.lParam),
                        change->action == TVE_EXPAND);
}

void WinMfcHierarchicalView::OnSelChanged(NMHDR* header, LRESULT*)
{
  auto* change = reinterpret_cast<NMTREEVIEWW*>(header);
  if (owner)
    owner->selectionChanged(reinterpret_cast<BaseTreeEntryData*>(change->itemNew.lParam));
}

void WinMfcHierarchicalView::OnCustomDraw(NMHDR* header, LRESULT* result)
{
  auto* draw = reinterpret_cast<NMTVCUSTOMDRAW*>(header);
  if (treeDrawStage(draw, result))
    drawItem(draw, result);
}

void WinMfcHierarchicalView::drawItem(NMTVCUSTOMDRAW* draw, LRESULT* result)
{
  using namespace qorpuiHierarchicalView_detail;
  // Nothing is drawn during a rebuild or while the plugin closes, and result is not set here.
  if (!owner || !owner->window() || owner->rebuilding() || pluginClosing())
    return;
  const bool dark = isDark();
  const double s = owner->uiScale(owner->window());
  const RECT& rc = draw->nmcd.rc;
  // An empty rectangle has nothing to draw.
  if ((rc.right - rc.left) * (rc.bottom - rc.top) < 1)
    return;
  auto item = reinterpret_cast<HTREEITEM>(draw->nmcd.dwItemSpec);
  TVITEMW read{};
  read.mask = TVIF_PARAM | TVIF_HANDLE;
  read.hItem = item;
  // Items without a record are left to default drawing.
  if (!GetItem(&read) || !read.lParam)
    return;
  auto* record = reinterpret_cast<BaseTreeEntryData*>(read.lParam);
  RECT text{};
  // TRUE asks for the text part only, so the indent and the expand button stay outside the filled
  // area.
  if (!GetItemRect(item, &text, TRUE))
    return;
  const double width = owner->unadjustedFrame().size.width;
  RECT area = text;
  // The fill ends 8 points short of the widget's width, converted to pixels: a width of 200 at
  // scale 1.5 gives 192 * 1.5 = 288.
  area.right = static_cast<LONG>(nearest(width - 8) * s);
  // Selection comes from the stored path, not the native state, so a selection set before the
  // control existed still draws.
  const bool selected = owner->recordAt(owner->selectedIndexPath()) == record;
  const bool focused = selected && owner->hasFocus();
  HDC dc = draw->nmcd.hdc;
  fillTreeRow(dc, area, selected, focused, owner->treeBackground(), draw->clrText);
  const EntryImageIds ids = record->imageIds();
  if (const uint16_t id = ids.rowImageId(s, dark)) {
    CGdiPlusBitmapResource bitmap;
    // A failed load leaves the filled row without an image.
    if (loadPngResource(id, &bitmap) && bitmap.bitmap) {
      Gdiplus::Graphics graphics(dc);
      // Drawn at its own pixel size, 2 points right of and 1 point below the text corner.
      graphics.DrawImage(bitmap.bitmap, text.left + nearest(2 * s), text.top + nearest(s));
    }
  } else {
    std::u16string label = aip::utf8ToWStringViaHost(record->text());
    // The text box ends 10 points short of the width and is rounded after scaling, unlike the
    // fill's edge.
    RECT at{text.left + nearest(2 * s), text.top + nearest(s), nearest((width - 10) * s),
            text.bottom - nearest(s)};
    ::DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &at, DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  *result = CDRF_SKIPDEFAULT;
}

} // namespace pui
} // namespace qor
