/*
 * Implements the list widget on top of a native list control. The widget's entries and its stored
 * selection (index and id) are the model; while the control exists, selections are also written
 * into it. Changes made by code run under a ProgrammaticChange guard, so OnItemChanged can tell
 * them apart from the user's clicks and only the user's clicks fire value-changed. redraw rebuilds
 * every row from the entries, and custom drawing paints each row's image after the row itself.
 * Mouse messages go to the shared report and hover helpers and then to the control's default
 * handling.
 */
#include "pui/qorpuiListView.h"

#include "aip/qoraipHostStrings.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiListView_detail {
// Returns null when no plugin instance exists; every caller then skips the native work.
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

} // namespace qorpuiListView_detail

ListView::ListView(const aip::Rect& frame)
    : Widget(ListViewWidgetKind, frame, std::string()), CustomEventsWidget(ListViewWidgetKind)
{
}

ListView::ListView(const ListView& other)
    : Widget(ListViewWidgetKind, other.unadjustedFrame(), const_cast<ListView&>(other).Widget::text()),
      EntriesWidget(), ValueChangedWidget(), CustomEventsWidget(ListViewWidgetKind)
{
  setInset(other.inset());
  copyEntriesFrom(other);
}

ListView::~ListView() = default;

Widget* ListView::clone() const
{
  return new ListView(*this);
}

COLORREF ListView::listBackground() const
{
  return entryListBackground(window());
}

// The control is asked only when it exists and the call is on the creating thread; otherwise the
// stored index answers, which OnItemChanged keeps up to date.
int32_t ListView::selectedIndex()
{
  if (hasControl() && onCreatingThread())
    return static_cast<int32_t>(static_cast<CListCtrl*>(control())->GetNextItem(-1, LVNI_SELECTED));
  return storedIndex();
}

bool ListView::setSelectedIndex(int32_t index)
{
  // Clearing first keeps at most one row selected.
  clearSelection();
  // The base class checks the index and stores it; a rejected index returns false with the
  // selection already cleared.
  if (!EntriesWidget::setSelectedIndex(index))
    return false;
  if (!hasControl())
    return true;
  // With a control but no globals, the stored index is already set but false is returned and the
  // row is not marked.
  UiGlobals* globals = qorpuiListView_detail::uiGlobals();
  if (!globals)
    return false;
  // The guard is in scope while the row state is set, so OnItemChanged sees programmaticChange and
  // fires no value-changed.
  ProgrammaticChange quiet(globals);
  static_cast<CListCtrl*>(control())->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED,
                                                   LVIS_SELECTED | LVIS_FOCUSED);
  return true;
}

bool ListView::selectById(const std::string& id)
{
  // Only the base's stored selection is set here; no row of the control is marked.
  clearSelection();
  return EntriesWidget::selectById(id);
}

bool ListView::selectByText(const std::string& text)
{
  clearSelection();
  if (!EntriesWidget::selectByText(text))
    return false;
  // The row is marked through setSelectedIndex, which clears again and then stores the position of
  // the matching text.
  setSelectedIndex(positionOfText(text));
  return true;
}

void ListView::clearSelection()
{
  // Without a control this returns at once, so the stored index and id are kept.
  if (!hasControl())
    return;
  setStoredIndex(-1);
  setStoredId(std::string());
  UiGlobals* globals = qorpuiListView_detail::uiGlobals();
  if (!globals)
    return;
  ProgrammaticChange quiet(globals);
  auto* list = static_cast<CListCtrl*>(control());
  const int count = static_cast<int>(entries()->size());
  // Every row, not just the selected one, is reset, which also drops the focus mark.
  for (int i = 0; i < count; ++i)
    list->SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

std::string ListView::text()
{
  // Gives an empty string for no selection, an index past the entries, or a null entry.
  const int32_t index = selectedIndex();
  if (index < 0 || static_cast<size_t>(index) >= entries()->size())
    return std::string();
  BaseEntryData* entry = entries()->at(static_cast<size_t>(index));
  return entry ? entry->text() : std::string();
}

void ListView::setText(const std::string& text)
{
  Widget::setText(text);
  // An unmatched text leaves the selection cleared.
  selectByText(text);
}

void ListView::redraw()
{
  entriesChanged();
  if (!hasControl())
    return;
  auto* list = static_cast<CListCtrl*>(control());
  // The rows are rebuilt from scratch. position counts every entry, null ones included, while null
  // entries get no row.
  list->DeleteAllItems();
  int position = 0;
  for (BaseEntryData* entry : *entries()) {
    if (entry) {
      // The converted text only has to live through InsertItem, which copies item text into the
      // control.
      std::u16string text = aip::utf8ToWStringViaHost(entry->text());
      LVITEMW item{};
      item.mask = LVIF_TEXT | LVIF_STATE;
      item.iItem = position;
      item.pszText = &text[0];
      list->InsertItem(&item);
    }
    ++position;
  }
}

void ListView::update()
{
  // Only the background is refreshed, because it depends on the current window.
  if (hasControl() && window())
    static_cast<CListCtrl*>(control())->SetBkColor(listBackground());
}

void ListView::rememberSelection(int32_t index)
{
  setStoredIndex(index);
  // Clearing id and text leaves the index as the only stored form of a user's selection.
  setStoredId(std::string());
  setStoredText(std::string());
}

void ListView::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* list = new WinMfcListView(this);
  setControl(list);
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  list->CreateEx(0, 0x50A0C00D, r, window->nativeWindow(), controlId());
  list->SetExtendedStyle(LVS_EX_FULLROWSELECT, 0);
  list->SetBkColor(listBackground());
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  // The single column is as wide as the frame in pixels. For example, a width of 200 at scale 1.5
  // gives a 300-pixel column.
  column.cx = static_cast<int>(geo::roundToInt(storedFrame().size.width * uiScale(window)));
  column.pszText = const_cast<LPWSTR>(u"");
  column.iSubItem = 0;
  list->InsertColumn(0, &column);
  // Rows are filled before the font is set and before the base creates its part; marking the
  // control created comes last.
  redraw();
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcListView, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, OnItemChanged)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void WinMfcListView::OnLButtonDown(UINT flags, CPoint point)
{
  if (owner && owner->window())
    reportMouseDown(owner, flags, point);
  // Default() still runs, so the native control selects the clicked row and sends LVN_ITEMCHANGED.
  Default();
}

void WinMfcListView::OnRButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcListView::OnLButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcListView::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcListView::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcListView::OnMouseMove(UINT flags, CPoint point)
{
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
}

void WinMfcListView::OnCustomDraw(NMHDR* header, LRESULT* result)
{
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  // The stages form a chain. Prepaint asks for item notifications, item prepaint asks for subitem
  // and postpaint notifications, subitem prepaint sets the text background, and item postpaint
  // draws the row image.
  switch (draw->nmcd.dwDrawStage) {
  case CDDS_PREPAINT:
    *result = CDRF_NOTIFYITEMDRAW;
    break;
  case CDDS_POSTPAINT:
  case CDDS_PREERASE:
  case CDDS_POSTERASE:
  case CDDS_ITEMPREERASE:
  case CDDS_ITEMPOSTERASE:
  case CDDS_SUBITEM:
  case CDDS_SUBITEM | CDDS_ITEMPOSTPAINT:
    *result = 0;
    break;
  case CDDS_ITEMPREPAINT:
    *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    break;
  case CDDS_SUBITEM | CDDS_ITEMPREPAINT:
    *result = CDRF_NOTIFYPOSTPAINT;
    if (owner && owner->window())
      draw->clrTextBk = owner->listBackground();
    break;
  case CDDS_ITEMPOSTPAINT: {
    *result = 0;
    // No image is drawn while the plugin is closing or once the control has lost its widget.
    if (!owner || pluginClosing())
      break;
    const size_t row = static_cast<size_t>(draw->nmcd.dwItemSpec);
    EntryVector* entries = owner->entries();
    POINT position{};
    // A row number past the entries, a null entry, or a failed position lookup leaves the default
    // drawing alone.
    if (row >= entries->size() || !entries->at(row) || !GetItemPosition(static_cast<int>(row), &position))
      break;
    // When drawRowImage reports success, CDRF_SKIPDEFAULT tells the control not to add its own
    // drawing.
    if (drawRowImage(draw->nmcd.hdc, entries->at(row)->imageIds(), owner->uiScale(owner->window()),
                     position.y))
      *result = CDRF_SKIPDEFAULT;
    break;
  }
  default:
    break;
  }
}

void WinMfcListView::OnItemChanged(NMHDR* header, LRESULT*)
{
  auto* change = reinterpret_cast<NMLISTVIEW*>(header);
  // The model follows the user's choice, so that it still answers once the control is gone.
  if (owner && !(change->uOldState & LVIS_SELECTED) && (change->uNewState & LVIS_SELECTED))
    owner->rememberSelection(change->iItem);
  else if (owner && (change->uOldState & LVIS_SELECTED) && !(change->uNewState & LVIS_SELECTED) &&
           owner->rememberedIndex() == change->iItem)
    owner->rememberSelection(-1);
  // Only a row turning selected fires, and only when no ProgrammaticChange is active; deselection
  // and code-made selection stay silent.
  UiGlobals* globals = qorpuiListView_detail::uiGlobals();
  if (globals && owner && !globals->programmaticChange && !(change->uOldState & LVIS_SELECTED) &&
      (change->uNewState & LVIS_SELECTED))
    owner->fireValueChanged();
}

} // namespace pui
} // namespace qor
