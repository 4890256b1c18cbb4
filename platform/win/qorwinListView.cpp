// The list-view control ("SysListView32") in report mode: rows of texts in columns under an optional
// header, one selection (or several), a focused row, custom draw, owner-drawn rows, scrolling by rows
// with a vertical bar, the mouse, the arrow, Home, End and page keys, and type-ahead.
#include "qorwinControls.h"
#include "win/WinBase.h"

#include <algorithm>
#include <set>
#include <vector>

namespace qorwin_listview {

using namespace qorwin_controls;

// One row of the list: its texts by sub-item, its LVIS_ state bits and the caller's LPARAM, which
// is handed back in notifications and owner-draw calls.
struct Item
{
  // A row may hold fewer texts than there are columns; the missing cells are drawn and read as
  // empty.
  std::vector<std::u16string> texts; // by sub-item
  UINT state = 0;
  LPARAM param = 0;
};

// One column: its format, its width in pixels (50 when LVCF_WIDTH is not given on insert) and its
// header text.
struct Column
{
  int fmt = LVCFMT_LEFT;
  int width = 50;
  std::u16string text;
};

// The per-window state, made on WM_NCCREATE and dropped on WM_NCDESTROY; scroll and focus come
// from RowControl.
struct ListData : RowControl
{
  std::vector<Item> items;
  std::vector<Column> columns;
  // Mirrors the LVIS_SELECTED bits of the rows, kept sorted so LVM_GETNEXTITEM can walk it with
  // upper_bound; insert and delete renumber it along with the rows.
  std::set<int> selected;
  // Index of the row holding LVIS_FOCUSED, or -1 when none does.
  int focused = -1;
  COLORREF background = GetSysColor(COLOR_WINDOW);
  // CLR_DEFAULT here means the cells' text background follows the list's background.
  COLORREF textBackground = CLR_DEFAULT;
  DWORD extended = 0;
  // Null when the list is not in report view or has LVS_NOCOLUMNHEADER.
  HWND header = nullptr;
  // Zero means not measured yet; WM_SETFONT resets it so the next use measures again.
  int rowHeight = 0;
};

// Allocated once and never deleted, so the table stays usable from window procedures that run late
// in process exit.
ControlTable<ListData>& table()
{
  static auto* t = new ControlTable<ListData>;
  return *t;
}

DWORD styleOf(HWND window)
{
  return static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
}

// A bordered list loses one pixel on each side, and paint frames that pixel itself.
bool bordered(HWND window)
{
  return (styleOf(window) & WS_BORDER) != 0;
}

// The header's real window height, so a hidden header takes no room and any height placeHeader set
// is followed.
int headerHeight(ListData& d)
{
  if (!d.header || !IsWindowVisible(d.header))
    return 0;
  RECT r{};
  GetWindowRect(d.header, &r);
  return r.bottom - r.top;
}

// The rows' area: inside the border, below the header, left of the bar.
RECT rowArea(HWND window, ListData& d)
{
  RECT client{};
  GetClientRect(window, &client);
  const int b = bordered(window) ? 1 : 0;
  RECT area{client.left + b, client.top + b + headerHeight(d), client.right - b, client.bottom - b};
  if (d.scroll.needed())
    area.right -= scrollBarWidth();
  return area;
}

// Measured once and cached; a plain list uses the font's line height plus 3, e.g. 16 gives
// 19-pixel rows.
int rowHeight(HWND window, ListData& d)
{
  if (d.rowHeight > 0)
    return d.rowHeight;
  // Owner-drawn lists propose the same height to the parent through WM_MEASUREITEM and take
  // whatever it writes back.
  if (styleOf(window) & LVS_OWNERDRAWFIXED) {
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = 102; // ODT_LISTVIEW
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
    measure.itemHeight = static_cast<UINT>(fontLineHeight(window) + 3);
    if (HWND parent = GetParent(window))
      SendMessageW(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    // At least 1, since updateScroll, hitRow and LVM_SCROLL divide by this height.
    d.rowHeight = std::max<int>(1, static_cast<int>(measure.itemHeight));
  } else {
    d.rowHeight = fontLineHeight(window) + 3;
  }
  return d.rowHeight;
}

void invalidate(HWND window, ListData& d)
{
  invalidateRows(window, d);
}

// Recounts the rows that fit and keeps the top row in range.
void updateScroll(HWND window, ListData& d)
{
  RECT client{};
  GetClientRect(window, &client);
  const int b = bordered(window) ? 1 : 0;
  const int height = static_cast<int>(client.bottom - client.top) - 2 * b - headerHeight(d);
  d.scroll.count = static_cast<int>(d.items.size());
  // A page is never less than one row, even when a row is taller than the area.
  d.scroll.page = std::max(1, height / rowHeight(window, d));
  d.scroll.clamp();
  publishScroll(window, d.scroll);
}

// Repaints only when clamping leaves the top row actually moved.
void scrollTo(HWND window, ListData& d, int pos)
{
  const int old = d.scroll.pos;
  d.scroll.pos = pos;
  d.scroll.clamp();
  publishScroll(window, d.scroll);
  if (d.scroll.pos != old)
    invalidate(window, d);
}

// Counts are refreshed first so the page is current; e.g. with a page of 9, top row 0 and index
// 12, the top becomes 12 - 9 + 1 = 4, showing rows 4 to 12.
void ensureVisible(HWND window, ListData& d, int index)
{
  updateScroll(window, d);
  if (index < d.scroll.pos)
    scrollTo(window, d, index);
  else if (index >= d.scroll.pos + d.scroll.page)
    scrollTo(window, d, index - d.scroll.page + 1);
}

// The rectangle spans the sum of the column widths, not the whole area, and rows above the top one
// get negative offsets; e.g. top row 10, index 12, 19-pixel rows and area top 25 give top 25 + 2 ×
// 19 = 63.
RECT rowRect(HWND window, ListData& d, int index)
{
  const RECT area = rowArea(window, d);
  const int h = rowHeight(window, d);
  int width = 0;
  for (const Column& c : d.columns)
    width += c.width;
  const int top = area.top + (index - d.scroll.pos) * h;
  return RECT{area.left, top, area.left + width, top + h};
}

// Changes one row's state with LVN_ITEMCHANGING and LVN_ITEMCHANGED; false when refused or unchanged.
bool changeState(HWND window, ListData& d, int index, UINT state, UINT mask)
{
  if (index < 0 || index >= static_cast<int>(d.items.size()))
    return false;
  Item& item = d.items[static_cast<size_t>(index)];
  const UINT old = item.state;
  // Only the bits in mask change; e.g. old SELECTED|FOCUSED with state 0 and mask SELECTED leaves
  // FOCUSED alone.
  const UINT now = (old & ~mask) | (state & mask);
  if (now == old)
    return false;
  NMLISTVIEW change{};
  change.iItem = index;
  change.uNewState = now;
  change.uOldState = old;
  change.uChanged = LVIF_STATE;
  change.lParam = item.param;
  if (notifyParent(window, LVN_ITEMCHANGING, &change.hdr))
    return false;
  // One focused row; one selected row in a single-selection list.
  if ((now & LVIS_FOCUSED) && !(old & LVIS_FOCUSED) && d.focused >= 0 && d.focused != index)
    changeState(window, d, d.focused, 0, LVIS_FOCUSED);
  // The selected set is copied first because each nested call erases from it while the loop walks
  // it.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED) && (styleOf(window) & LVS_SINGLESEL)) {
    std::vector<int> others(d.selected.begin(), d.selected.end());
    for (int other : others)
      if (other != index)
        changeState(window, d, other, 0, LVIS_SELECTED);
  }
  // The nested changes send notifications whose handlers may delete rows, so the index is checked
  // again and the row looked up anew rather than through the earlier reference.
  if (index >= static_cast<int>(d.items.size()))
    return false;
  d.items[static_cast<size_t>(index)].state = now;
  if (now & LVIS_SELECTED)
    d.selected.insert(index);
  else
    d.selected.erase(index);
  if (now & LVIS_FOCUSED)
    d.focused = index;
  else if (d.focused == index)
    d.focused = -1;
  invalidate(window, d);
  // LVN_ITEMCHANGED goes out after the row, the set and the focus index all hold the new state.
  NMLISTVIEW changed = change;
  notifyParent(window, LVN_ITEMCHANGED, &changed.hdr);
  return true;
}

// The user's choice of a row: the only selected row, focused and in view.
void choose(HWND window, ListData& d, int index)
{
  if (index < 0 || index >= static_cast<int>(d.items.size()))
    return;
  std::vector<int> others(d.selected.begin(), d.selected.end());
  for (int other : others)
    if (other != index)
      changeState(window, d, other, 0, LVIS_SELECTED);
  changeState(window, d, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  ensureVisible(window, d, index);
}

// Returns -1 outside the rows' area or below the last row; e.g. y = 100 with area top 25 and
// 19-pixel rows lands 75 / 19 = 3 rows below the top row.
int hitRow(HWND window, ListData& d, POINT p)
{
  const RECT area = rowArea(window, d);
  if (p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
    return -1;
  const int index = d.scroll.pos + (p.y - area.top) / rowHeight(window, d);
  if (index >= static_cast<int>(d.items.size()))
    return -1;
  // Without full-row selection only the first column's cell counts.
  if (!(d.extended & LVS_EX_FULLROWSELECT) && !d.columns.empty() && p.x >= area.left + d.columns[0].width)
    return -1;
  return index;
}

// Walks the columns left to right from the area's left edge; a point right of the last column
// gives -1.
int hitColumn(ListData& d, const RECT& area, int x)
{
  int left = area.left;
  for (size_t i = 0; i < d.columns.size(); ++i) {
    if (x >= left && x < left + d.columns[i].width)
      return static_cast<int>(i);
    left += d.columns[i].width;
  }
  return -1;
}

// Returns the parent's reply to NM_CUSTOMDRAW, whose CDRF_ flags steer the drawing that follows.
LRESULT customDraw(HWND window, NMLVCUSTOMDRAW& cd, DWORD stage)
{
  cd.nmcd.dwDrawStage = stage;
  return notifyParent(window, NM_CUSTOMDRAW, &cd.nmcd.hdr);
}

// A brush is made and deleted on each call, so no GDI object outlives it.
void fill(HDC dc, const RECT& r, COLORREF c)
{
  HBRUSH brush = CreateSolidBrush(c);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// Drawing runs prepaint for the whole list, then per row and per cell with their own custom-draw
// stages, then postpaint, then the bar and the border last so rows never cover them.
void paint(HWND window, ListData& d)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  // The scroll counts are refreshed before any row position is worked out.
  updateScroll(window, d);
  RECT client{};
  GetClientRect(window, &client);
  SelectedFont font(window, dc);
  const DWORD style = styleOf(window);
  const RECT area = rowArea(window, d);
  NMLVCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  cd.nmcd.rc = client;
  const LRESULT whole = customDraw(window, cd, CDDS_PREPAINT);
  fill(dc, area, d.background);
  if (!(whole & CDRF_SKIPDEFAULT)) {
    // One row past the page is drawn so that a partly visible last row is filled in.
    const int last = std::min(static_cast<int>(d.items.size()), d.scroll.pos + d.scroll.page + 1);
    HRGN clip = CreateRectRgnIndirect(&area);
    // Clipping to the rows' area keeps a partial row off the bar and the border.
    SelectClipRgn(dc, clip);
    for (int i = d.scroll.pos; i < last; ++i) {
      const RECT row = rowRect(window, d, i);
      const Item& item = d.items[static_cast<size_t>(i)];
      // Selection shows only while the list has focus, unless LVS_SHOWSELALWAYS keeps it shown.
      const bool selected = (item.state & LVIS_SELECTED) && (d.hasFocus || (style & LVS_SHOWSELALWAYS));
      cd = NMLVCUSTOMDRAW{};
      cd.nmcd.hdc = dc;
      cd.nmcd.rc = row;
      cd.nmcd.dwItemSpec = static_cast<DWORD_PTR>(i);
      cd.nmcd.uItemState = (selected ? CDIS_SELECTED : 0) | (i == d.focused && d.hasFocus ? CDIS_FOCUS : 0);
      cd.nmcd.lItemlParam = item.param;
      cd.clrText = GetSysColor(COLOR_WINDOWTEXT);
      cd.clrTextBk = d.textBackground == CLR_DEFAULT ? d.background : d.textBackground;
      LRESULT itemResult = (whole & CDRF_NOTIFYITEMDRAW) ? customDraw(window, cd, CDDS_ITEMPREPAINT) : 0;
      if (!(itemResult & CDRF_SKIPDEFAULT)) {
        // Owner-drawn rows are drawn whole by the parent through WM_DRAWITEM and get none of the
        // cell drawing below.
        if (style & LVS_OWNERDRAWFIXED) {
          DRAWITEMSTRUCT draw{};
          draw.CtlType = 102; // ODT_LISTVIEW
          draw.CtlID = static_cast<UINT>(GetDlgCtrlID(window));
          draw.itemID = static_cast<UINT>(i);
          draw.itemAction = ODA_DRAWENTIRE;
          draw.itemState = (selected ? ODS_SELECTED : 0) | (i == d.focused && d.hasFocus ? ODS_FOCUS : 0);
          draw.hwndItem = window;
          draw.hDC = dc;
          draw.rcItem = row;
          draw.itemData = static_cast<ULONG_PTR>(item.param);
          if (HWND parent = GetParent(window))
            SendMessageW(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
        } else {
          int left = row.left;
          const bool focusedSelection = selected && d.hasFocus;
          for (size_t c = 0; c < d.columns.size(); ++c) {
            RECT cell{left, row.top, left + d.columns[c].width, row.bottom};
            left = cell.right;
            // Each cell starts from a copy of the row's custom-draw data, so colors the parent set
            // at item prepaint carry to every cell unless changed for that cell.
            NMLVCUSTOMDRAW sub = cd;
            sub.iSubItem = static_cast<int>(c);
            sub.nmcd.rc = cell;
            const LRESULT subResult = (itemResult & CDRF_NOTIFYSUBITEMDRAW)
                                          ? customDraw(window, sub, CDDS_SUBITEM | CDDS_ITEMPREPAINT)
                                          : 0;
            if (subResult & CDRF_SKIPDEFAULT)
              continue;
            // CLR_NONE and CLR_DEFAULT from the parent both fall back to the list's background.
            COLORREF back = sub.clrTextBk == CLR_DEFAULT || sub.clrTextBk == CLR_NONE ? d.background : sub.clrTextBk;
            COLORREF text = sub.clrText == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : sub.clrText;
            // Without full-row selection only the first cell is highlighted; a selection without
            // focus is drawn light gray with normal text.
            if (selected && (c == 0 || (d.extended & LVS_EX_FULLROWSELECT))) {
              back = focusedSelection ? GetSysColor(COLOR_HIGHLIGHT) : RGB(217, 217, 217);
              text = focusedSelection ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
            }
            fill(dc, cell, back);
            const std::u16string& label = c < item.texts.size() ? item.texts[c] : std::u16string();
            // Text starts 6 pixels in from the cell's left and stops 2 short of its right, cut
            // with an ellipsis when too long.
            RECT textArea{cell.left + 6, cell.top, cell.right - 2, cell.bottom};
            SetTextColor(dc, text);
            SetBkMode(dc, TRANSPARENT);
            DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &textArea,
                      DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
            if (subResult & CDRF_NOTIFYPOSTPAINT)
              customDraw(window, sub, CDDS_SUBITEM | CDDS_ITEMPOSTPAINT);
          }
          if (i == d.focused && d.hasFocus)
            DrawFocusRect(dc, &row);
        }
      }
      if (itemResult & CDRF_NOTIFYPOSTPAINT)
        customDraw(window, cd, CDDS_ITEMPOSTPAINT);
    }
    SelectClipRgn(dc, nullptr);
    DeleteObject(clip);
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) {
    cd = NMLVCUSTOMDRAW{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    customDraw(window, cd, CDDS_POSTPAINT);
  }
  if (d.scroll.needed())
    drawScrollBar(dc, scrollBarRect(client, bordered(window)), d.scroll);
  if (bordered(window)) {
    HBRUSH frame = CreateSolidBrush(RGB(130, 135, 144));
    FrameRect(dc, &client, frame);
    DeleteObject(frame);
  }
  EndPaint(window, &ps);
}

// The header's items follow the columns.
void syncHeader(ListData& d)
{
  if (!d.header)
    return;
  while (SendMessageW(d.header, HDM_GETITEMCOUNT, 0, 0) > 0)
    SendMessageW(d.header, HDM_DELETEITEM, 0, 0);
  for (size_t i = 0; i < d.columns.size(); ++i) {
    HDITEMW item{};
    item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
    item.cxy = d.columns[i].width;
    item.pszText = &d.columns[i].text[0];
    item.fmt = HDF_STRING;
    SendMessageW(d.header, HDM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&item));
  }
}

// The header sits inside the border, spans the client width and is the font's line height plus 8
// tall.
void placeHeader(HWND window, ListData& d)
{
  if (!d.header)
    return;
  RECT client{};
  GetClientRect(window, &client);
  const int b = bordered(window) ? 1 : 0;
  MoveWindow(d.header, b, b, client.right - 2 * b, fontLineHeight(window) + 8, TRUE);
}

// Follows LVM_GETNEXTITEM: e.g. start -1 with LVNI_SELECTED and selection {2, 5} gives 2, and
// start 2 gives 5; adding LVNI_FOCUSED returns the focused row only if it is selected and after
// start.
int nextItem(ListData& d, int start, UINT flags)
{
  const int n = static_cast<int>(d.items.size());
  if (flags & LVNI_SELECTED) {
    auto it = d.selected.upper_bound(start);
    while (it != d.selected.end() && (flags & LVNI_FOCUSED) && *it != d.focused)
      ++it;
    return it == d.selected.end() ? -1 : *it;
  }
  if (flags & LVNI_FOCUSED)
    return d.focused > start ? d.focused : -1;
  // With no flags the answer is simply the next row, or -1 past the end.
  return start + 1 < n ? start + 1 : -1;
}

// Copies at most cchTextMax - 1 characters and always terminates; e.g. "abcdef" into a buffer of 4
// yields "abc" and returns 3.
LRESULT getText(const Item& item, LVITEMW* out)
{
  const int sub = out->iSubItem;
  const std::u16string text = sub >= 0 && static_cast<size_t>(sub) < item.texts.size() ? item.texts[static_cast<size_t>(sub)] : std::u16string();
  if (!out->pszText || out->cchTextMax <= 0)
    return 0;
  const size_t n = std::min(text.size(), static_cast<size_t>(out->cchTextMax - 1));
  std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(n), out->pszText);
  out->pszText[n] = 0;
  return static_cast<LRESULT>(n);
}

// Setting a sub-item beyond the row's texts pads the row with empty texts up to it.
void setText(Item& item, int sub, LPCWSTR text)
{
  if (sub < 0)
    return;
  if (item.texts.size() <= static_cast<size_t>(sub))
    item.texts.resize(static_cast<size_t>(sub) + 1);
  item.texts[static_cast<size_t>(sub)] = text ? std::u16string(text) : std::u16string();
}

// The list takes focus first, so the row it chooses draws as a focused selection.
void mouseDown(HWND window, ListData& d, POINT p, bool right, bool twice)
{
  if (GetFocus() != window)
    SetFocus(window);
  // A left press on the scroll bar is handled there alone, with no row change and no click
  // notification.
  if (!right && pressRowScrollBar(window, d, p, bordered(window)))
    return;
  // A right click on a row chooses it too; a right click beside the rows leaves the selection as
  // it is.
  const int index = hitRow(window, d, p);
  if (index >= 0)
    choose(window, d, index);
  else if (!right) {
    // A click beside the rows drops the selection.
    std::vector<int> all(d.selected.begin(), d.selected.end());
    for (int i : all)
      changeState(window, d, i, 0, LVIS_SELECTED);
  }
  NMHDR click{};
  // Exactly one notification goes out per press, after the selection changes: double click, right
  // click or click.
  notifyParent(window, twice ? NM_DBLCLK : right ? NM_RCLICK : NM_CLICK, &click);
}

void keyDown(HWND window, ListData& d, WPARAM key)
{
  const int n = static_cast<int>(d.items.size());
  if (n == 0)
    return;
  updateScroll(window, d);
  // Keys move from the focused row, else from the first selected row, else from none (-1).
  const int at = d.focused >= 0 ? d.focused : (d.selected.empty() ? -1 : *d.selected.begin());
  // Space chooses the current row, or the first row when there is none.
  const int to = key == VK_SPACE ? std::max(at, 0) : rowForKey(key, at, n, d.scroll.page);
  if (to >= 0)
    choose(window, d, to);
}

void typeAhead(HWND window, ListData& d, char16_t c)
{
  // The first column's text of each row is what type-ahead matches against; a row with no texts
  // gives nullptr.
  const int found = typeAheadRow(d, c, d.focused, static_cast<int>(d.items.size()), [&d](int i) {
    const Item& item = d.items[static_cast<size_t>(i)];
    return item.texts.empty() ? nullptr : &item.texts[0];
  });
  if (found >= 0)
    choose(window, d, found);
}

LRESULT CALLBACK listViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The data exists from WM_NCCREATE on; the bar's callback looks the window up on each call
  // instead of keeping a pointer.
  if (message == WM_NCCREATE) {
    ListData* made = table().make(window);
    followScroll(window, [window](int pos) {
      if (ListData* d = table().find(window))
        scrollTo(window, *d, pos);
    });
    (void)made;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  ListData* d = table().find(window);
  if (!d)
    return DefWindowProcW(window, message, wParam, lParam);
  LRESULT shared = 0;
  // The hooks keep the data pointer, which is only used while this message is handled.
  const RowControlHooks hooks{[window, d] { updateScroll(window, *d); }, [window, d](int pos) { scrollTo(window, *d, pos); }};
  // Messages the row controls share are handled there first, and its result is returned as is.
  if (rowControlMessage(window, *d, message, wParam, lParam, bordered(window), hooks, &shared))
    return shared;
  switch (message) {
  case WM_CREATE: {
    const DWORD style = styleOf(window);
    // The low two style bits pick the view, and only report view without LVS_NOCOLUMNHEADER gets a
    // header.
    if ((style & 3) == LVS_REPORT && !(style & LVS_NOCOLUMNHEADER)) {
      d->header = CreateWindowExW(0, WC_HEADERW, u"", WS_CHILD | WS_VISIBLE | HDS_FULLDRAG, 0, 0, 0, 0, window,
                                  nullptr, nullptr, nullptr);
      placeHeader(window, *d);
    }
    return 0;
  }
  case WM_NCDESTROY:
    // The scroll callback is removed before the data is dropped, so no callback is left referring
    // to a dropped entry.
    forgetScroll(window);
    table().drop(window);
    return DefWindowProcW(window, message, wParam, lParam);
  case WM_SETFONT: {
    // The default handling runs before the height is reset and the header gets the same font, then
    // is moved to the new line height.
    DefWindowProcW(window, message, wParam, lParam);
    d->rowHeight = 0;
    if (d->header) {
      SendMessageW(d->header, WM_SETFONT, wParam, lParam);
      placeHeader(window, *d);
    }
    invalidate(window, *d);
    return 0;
  }
  // Placing the header first matters, since updateScroll reads its height.
  case WM_SIZE:
    placeHeader(window, *d);
    updateScroll(window, *d);
    invalidate(window, *d);
    return 0;
  case WM_PAINT:
    paint(window, *d);
    return 0;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_LBUTTONDBLCLK:
    mouseDown(window, *d, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, message == WM_RBUTTONDOWN,
              message == WM_LBUTTONDBLCLK);
    return 0;
  case WM_KEYDOWN:
    keyDown(window, *d, wParam);
    return 0;
  case WM_CHAR:
    typeAhead(window, *d, static_cast<char16_t>(wParam));
    return 0;
  case LVM_GETBKCOLOR:
    return static_cast<LRESULT>(d->background);
  case LVM_SETBKCOLOR:
    d->background = static_cast<COLORREF>(lParam);
    invalidate(window, *d);
    return TRUE;
  case LVM_GETTEXTBKCOLOR:
    return static_cast<LRESULT>(d->textBackground);
  case LVM_SETTEXTBKCOLOR:
    d->textBackground = static_cast<COLORREF>(lParam);
    invalidate(window, *d);
    return TRUE;
  case LVM_GETITEMCOUNT:
    return static_cast<LRESULT>(d->items.size());
  // A zero wParam means every bit is replaced; the old extended style is returned.
  case LVM_SETEXTENDEDLISTVIEWSTYLE: {
    const DWORD old = d->extended;
    const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
    d->extended = (old & ~mask) | (static_cast<DWORD>(lParam) & mask);
    invalidate(window, *d);
    return static_cast<LRESULT>(old);
  }
  case LVM_GETEXTENDEDLISTVIEWSTYLE:
    return static_cast<LRESULT>(d->extended);
  case LVM_INSERTCOLUMNW: {
    auto* column = reinterpret_cast<const LVCOLUMNW*>(lParam);
    if (!column)
      return -1;
    Column c;
    if (column->mask & LVCF_FMT)
      c.fmt = column->fmt;
    if (column->mask & LVCF_WIDTH)
      c.width = column->cx;
    if ((column->mask & LVCF_TEXT) && column->pszText)
      c.text = column->pszText;
    // An index past the end appends the column; the index used is returned.
    const size_t at = std::min(static_cast<size_t>(wParam), d->columns.size());
    d->columns.insert(d->columns.begin() + static_cast<std::ptrdiff_t>(at), c);
    syncHeader(*d);
    invalidate(window, *d);
    return static_cast<LRESULT>(at);
  }
  case LVM_SETCOLUMNW:
  case LVM_GETCOLUMNW: {
    auto* column = reinterpret_cast<LVCOLUMNW*>(lParam);
    if (!column || wParam >= d->columns.size())
      return FALSE;
    Column& c = d->columns[wParam];
    if (message == LVM_GETCOLUMNW) {
      if (column->mask & LVCF_WIDTH)
        column->cx = c.width;
      if (column->mask & LVCF_FMT)
        column->fmt = c.fmt;
      // Text is copied only into a caller buffer of at least one character, cut to cchTextMax - 1
      // and terminated.
      if ((column->mask & LVCF_TEXT) && column->pszText && column->cchTextMax > 0) {
        const size_t n = std::min(c.text.size(), static_cast<size_t>(column->cchTextMax - 1));
        std::copy(c.text.begin(), c.text.begin() + static_cast<std::ptrdiff_t>(n), column->pszText);
        column->pszText[n] = 0;
      }
      return TRUE;
    }
    if (column->mask & LVCF_WIDTH)
      c.width = column->cx;
    if (column->mask & LVCF_FMT)
      c.fmt = column->fmt;
    if ((column->mask & LVCF_TEXT) && column->pszText)
      c.text = column->pszText;
    syncHeader(*d);
    invalidate(window, *d);
    return TRUE;
  }
  case LVM_DELETECOLUMN:
    if (wParam >= d->columns.size())
      return FALSE;
    d->columns.erase(d->columns.begin() + static_cast<std::ptrdiff_t>(wParam));
    syncHeader(*d);
    invalidate(window, *d);
    return TRUE;
  case LVM_GETCOLUMNWIDTH:
    return wParam < d->columns.size() ? d->columns[wParam].width : 0;
  case LVM_SETCOLUMNWIDTH:
    if (wParam >= d->columns.size())
      return FALSE;
    // The width is read as a signed 16-bit value, so a low word of 0xFFFF becomes -1.
    d->columns[wParam].width = static_cast<int>(static_cast<short>(LOWORD(lParam)));
    syncHeader(*d);
    invalidate(window, *d);
    return TRUE;
  case LVM_GETHEADER:
    return reinterpret_cast<LRESULT>(d->header);
  case LVM_INSERTITEMW: {
    auto* in = reinterpret_cast<const LVITEMW*>(lParam);
    // Rows are only inserted by their first sub-item; other sub-items are set with
    // LVM_SETITEMTEXTW or LVM_SETITEMW.
    if (!in || in->iSubItem != 0)
      return -1;
    const int n = static_cast<int>(d->items.size());
    // A negative index or one past the count appends.
    const int at = in->iItem < 0 || in->iItem > n ? n : in->iItem;
    Item item;
    if ((in->mask & LVIF_TEXT) && in->pszText)
      item.texts.emplace_back(in->pszText);
    if (in->mask & LVIF_PARAM)
      item.param = in->lParam;
    // Only the selected and focused bits are kept, and insertion sends no change notifications.
    if (in->mask & LVIF_STATE)
      item.state = in->state & in->stateMask & (LVIS_SELECTED | LVIS_FOCUSED);
    if (at < n) {
      // Rows behind the new one move down one.
      std::set<int> moved;
      for (int s : d->selected)
        moved.insert(s >= at ? s + 1 : s);
      d->selected.swap(moved);
      if (d->focused >= at)
        ++d->focused;
    }
    d->items.insert(d->items.begin() + at, std::move(item));
    if (d->items[static_cast<size_t>(at)].state & LVIS_SELECTED)
      d->selected.insert(at);
    if (d->items[static_cast<size_t>(at)].state & LVIS_FOCUSED)
      d->focused = at;
    invalidate(window, *d);
    return at;
  }
  case LVM_DELETEITEM: {
    const int n = static_cast<int>(d->items.size());
    const int at = static_cast<int>(wParam);
    if (at < 0 || at >= n)
      return FALSE;
    d->items.erase(d->items.begin() + at);
    // The deleted row leaves the selection and later rows close up; e.g. {1, 2, 4} with row 2
    // deleted becomes {1, 3}.
    std::set<int> moved;
    for (int s : d->selected)
      if (s != at)
        moved.insert(s > at ? s - 1 : s);
    d->selected.swap(moved);
    if (d->focused == at)
      d->focused = -1;
    else if (d->focused > at)
      --d->focused;
    // The row count changed, so the scroll counts are redone and the top row kept in range.
    updateScroll(window, *d);
    invalidate(window, *d);
    return TRUE;
  }
  case LVM_DELETEALLITEMS:
    d->items.clear();
    d->selected.clear();
    d->focused = -1;
    // The top row goes back to 0 before the counts are redone.
    d->scroll.pos = 0;
    updateScroll(window, *d);
    invalidate(window, *d);
    return TRUE;
  case LVM_GETNEXTITEM:
    return nextItem(*d, static_cast<int>(wParam), LOWORD(lParam));
  case LVM_SETITEMSTATE: {
    auto* in = reinterpret_cast<const LVITEMW*>(lParam);
    if (!in)
      return FALSE;
    const int index = static_cast<int>(wParam);
    // Index -1 applies the state to every row, each change with its own notifications.
    if (index == -1) {
      for (int i = 0; i < static_cast<int>(d->items.size()); ++i)
        changeState(window, *d, i, in->state, in->stateMask);
      return TRUE;
    }
    if (index < 0 || index >= static_cast<int>(d->items.size()))
      return FALSE;
    changeState(window, *d, index, in->state, in->stateMask);
    return TRUE;
  }
  case LVM_GETITEMSTATE:
    return wParam < d->items.size() ? static_cast<LRESULT>(d->items[wParam].state & static_cast<UINT>(lParam)) : 0;
  case LVM_GETITEMW:
  case LVM_SETITEMW: {
    auto* io = reinterpret_cast<LVITEMW*>(lParam);
    if (!io || io->iItem < 0 || io->iItem >= static_cast<int>(d->items.size()))
      return FALSE;
    Item& item = d->items[static_cast<size_t>(io->iItem)];
    if (message == LVM_GETITEMW) {
      if (io->mask & LVIF_TEXT)
        getText(item, io);
      if (io->mask & LVIF_PARAM)
        io->lParam = item.param;
      if (io->mask & LVIF_STATE)
        io->state = item.state & io->stateMask;
      return TRUE;
    }
    if (io->mask & LVIF_TEXT)
      setText(item, io->iSubItem, io->pszText);
    if (io->mask & LVIF_PARAM)
      item.param = io->lParam;
    // Text and param are set before the state, so the LVN_ notifications the state change sends
    // already see them.
    invalidate(window, *d);
    if (io->mask & LVIF_STATE)
      changeState(window, *d, io->iItem, io->state, io->stateMask);
    return TRUE;
  }
  case LVM_GETITEMTEXTW: {
    auto* io = reinterpret_cast<LVITEMW*>(lParam);
    if (!io || wParam >= d->items.size())
      return 0;
    return getText(d->items[wParam], io);
  }
  case LVM_SETITEMTEXTW: {
    auto* io = reinterpret_cast<const LVITEMW*>(lParam);
    if (!io || wParam >= d->items.size())
      return FALSE;
    setText(d->items[wParam], io->iSubItem, io->pszText);
    invalidate(window, *d);
    return TRUE;
  }
  case LVM_GETITEMPOSITION: {
    auto* out = reinterpret_cast<POINT*>(lParam);
    if (!out || wParam >= d->items.size())
      return FALSE;
    updateScroll(window, *d);
    const RECT row = rowRect(window, *d, static_cast<int>(wParam));
    *out = POINT{row.left, row.top};
    return TRUE;
  }
  case LVM_GETITEMRECT:
  case LVM_GETSUBITEMRECT: {
    auto* io = reinterpret_cast<RECT*>(lParam);
    if (!io || wParam >= d->items.size())
      return FALSE;
    updateScroll(window, *d);
    RECT row = rowRect(window, *d, static_cast<int>(wParam));
    const int code = message == LVM_GETITEMRECT ? io->left : io->left;
    const int sub = message == LVM_GETSUBITEMRECT ? io->top : 0;
    // A sub-item's rectangle starts after the widths of the columns before it; e.g. widths 100, 80
    // and 60 with sub-item 2 give left + 180 and width 60.
    if (message == LVM_GETSUBITEMRECT && sub > 0) {
      int left = row.left;
      for (int c = 0; c < sub && c < static_cast<int>(d->columns.size()); ++c)
        left += d->columns[static_cast<size_t>(c)].width;
      const int width = sub < static_cast<int>(d->columns.size()) ? d->columns[static_cast<size_t>(sub)].width : 0;
      row.left = left;
      row.right = left + width;
    } else if (code == LVIR_ICON) {
      row.right = row.left; // no image list: the icon takes no room
    } else if (code == LVIR_LABEL && !d->columns.empty()) {
      row.right = row.left + d->columns[0].width;
    }
    *io = row;
    return TRUE;
  }
  case LVM_HITTEST:
  case LVM_SUBITEMHITTEST: {
    auto* io = reinterpret_cast<LVHITTESTINFO*>(lParam);
    if (!io)
      return -1;
    updateScroll(window, *d);
    // Returns the row index or -1; iSubItem is the column under the point, or -1 off a row.
    const int index = hitRow(window, *d, io->pt);
    io->iItem = index;
    io->flags = index >= 0 ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
    io->iSubItem = index >= 0 ? hitColumn(*d, rowArea(window, *d), io->pt.x) : -1;
    return index;
  }
  case LVM_ENSUREVISIBLE:
    if (static_cast<size_t>(wParam) < d->items.size())
      ensureVisible(window, *d, static_cast<int>(wParam));
    return TRUE;
  case LVM_GETTOPINDEX:
    updateScroll(window, *d);
    return d->scroll.pos;
  case LVM_GETCOUNTPERPAGE:
    updateScroll(window, *d);
    return d->scroll.page;
  case LVM_SCROLL:
    updateScroll(window, *d);
    // The pixel offset becomes whole rows, truncated toward zero; e.g. 40 pixels with 19-pixel
    // rows scrolls 2 rows, and -40 scrolls back 2.
    scrollTo(window, *d, d->scroll.pos + static_cast<int>(lParam) / rowHeight(window, *d));
    return TRUE;
  case WM_NOTIFY: {
    // The header's tracking and changes go to the list's parent, as the list's own.
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->hwndFrom == d->header) {
      // A column dragged wider or narrower in the header takes the new width, so rows are drawn to
      // match.
      if (header->code == HDN_ITEMCHANGEDW) {
        auto* change = reinterpret_cast<NMHEADERW*>(lParam);
        if (change->pitem && (change->pitem->mask & HDI_WIDTH) && change->iItem >= 0 &&
            change->iItem < static_cast<int>(d->columns.size()))
          d->columns[static_cast<size_t>(change->iItem)].width = change->pitem->cxy;
        invalidate(window, *d);
      }
      HWND parent = GetParent(window);
      return parent ? SendMessageW(parent, WM_NOTIFY, wParam, lParam) : 0;
    }
    return 0;
  }
  default:
    return DefWindowProcW(window, message, wParam, lParam);
  }
}

} // namespace qorwin_listview

namespace qorwin_controls {

// When a class by the list-view name is already found nothing is registered; CS_DBLCLKS is needed
// for WM_LBUTTONDBLCLK to reach listViewProc.
void registerListView()
{
  WNDCLASSEXW cls{};
  if (GetClassInfoExW(nullptr, WC_LISTVIEWW, &cls))
    return;
  cls = WNDCLASSEXW{};
  cls.cbSize = sizeof cls;
  cls.style = CS_DBLCLKS;
  cls.lpfnWndProc = &qorwin_listview::listViewProc;
  cls.lpszClassName = WC_LISTVIEWW;
  RegisterClassExW(&cls);
}

} // namespace qorwin_controls
