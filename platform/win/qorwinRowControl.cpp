// The behaviour the row controls (list view, tree view) share: their scroll bar under the mouse and the
// wheel, focus and redraw, and the rows that navigation keys and typed prefixes lead to.
#include "qorwinControls.h"
#include "win/WinUser.h"

#include <algorithm>

namespace qorwin_controls {

void invalidateRows(HWND window, RowControl& rows)
{
  // Repaints nothing while WM_SETREDRAW has turned redraw off, so a batch of row changes costs no
  // paint until redraw is back on.
  if (rows.redraw)
    InvalidateRect(window, nullptr, FALSE);
}

bool pressRowScrollBar(HWND window, RowControl& rows, POINT p, bool bordered)
{
  // With no scroll bar shown, the press is left to the caller's row handling: the answer is false.
  if (!rows.scroll.needed())
    return false;
  RECT client{};
  GetClientRect(window, &client);
  const RECT bar = scrollBarRect(client, bordered);
  // Line and page hits are sent to the window as WM_VSCROLL, so they take the same path as scroll
  // bar messages in rowControlMessage.
  switch (hitScrollBar(bar, rows.scroll, p)) {
  case ScrollHitLineUp:
    SendMessageW(window, WM_VSCROLL, SB_LINEUP, 0);
    return true;
  case ScrollHitLineDown:
    SendMessageW(window, WM_VSCROLL, SB_LINEDOWN, 0);
    return true;
  case ScrollHitPageUp:
    SendMessageW(window, WM_VSCROLL, SB_PAGEUP, 0);
    return true;
  case ScrollHitPageDown:
    SendMessageW(window, WM_VSCROLL, SB_PAGEDOWN, 0);
    return true;
  case ScrollHitThumb:
    rows.scroll.dragging = true;
    // The distance from the thumb's top to the press; WM_MOUSEMOVE subtracts it so the thumb keeps
    // that spot under the pointer while dragging.
    rows.scroll.grabOffset = p.y - scrollThumbRect(bar, rows.scroll).top;
    // Capture keeps mouse moves coming when the pointer leaves the window; losing it to another
    // window ends the drag through WM_CAPTURECHANGED.
    SetCapture(window);
    invalidateRows(window, rows);
    return true;
  default:
    return false;
  }
}

bool rowControlMessage(HWND window, RowControl& rows, UINT message, WPARAM wParam, LPARAM lParam, bool bordered,
                       const RowControlHooks& hooks, LRESULT* result)
{
  *result = 0;
  switch (message) {
  case WM_SETREDRAW:
    rows.redraw = wParam != 0;
    return true;
  // Answering 1 tells the caller the background was erased, so nothing is erased before the paint.
  case WM_ERASEBKGND:
    *result = 1;
    return true;
  case WM_GETDLGCODE:
    *result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return true;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: {
    rows.hasFocus = message == WM_SETFOCUS;
    invalidateRows(window, rows);
    NMHDR header{};
    notifyParent(window, rows.hasFocus ? NM_SETFOCUS : NM_KILLFOCUS, &header);
    return true;
  }
  case WM_MOUSEMOVE:
    if (rows.scroll.dragging) {
      RECT client{};
      GetClientRect(window, &client);
      hooks.scrollTo(scrollPosForThumb(scrollBarRect(client, bordered), rows.scroll,
                                       GET_Y_LPARAM(lParam) - rows.scroll.grabOffset));
    }
    return true;
  case WM_LBUTTONUP:
    if (rows.scroll.dragging) {
      rows.scroll.dragging = false;
      ReleaseCapture();
      invalidateRows(window, rows);
    }
    return true;
  case WM_CAPTURECHANGED:
    rows.scroll.dragging = false;
    return true;
  case WM_MOUSEWHEEL: {
    // Integer division drops part-notches: a delta of 240 gives 2 notches and moves the position
    // up 6 rows, -120 moves it down 3, and 60 moves nothing.
    const int notches = static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA;
    hooks.recount();
    hooks.scrollTo(rows.scroll.pos - 3 * notches);
    return true;
  }
  case WM_VSCROLL:
    hooks.recount();
    hooks.scrollTo(scrollPosFor(rows.scroll, LOWORD(wParam), static_cast<short>(HIWORD(wParam))));
    return true;
  default:
    return false;
  }
}

// Answers -1 for no rows or a key it does not handle, else a row clamped to 0..count-1. With
// nothing selected (at -1), VK_DOWN gives 0 and VK_UP gives -2, clamped to 0.
int rowForKey(WPARAM key, int at, int count, int page)
{
  if (count <= 0)
    return -1;
  // A page of 10 steps 9 rows; a page of 0 or 1 still steps 1.
  const int step = std::max(1, page - 1);
  int to;
  switch (key) {
  case VK_UP:
    to = at - 1;
    break;
  case VK_DOWN:
    to = at < 0 ? 0 : at + 1;
    break;
  case VK_HOME:
    to = 0;
    break;
  case VK_END:
    to = count - 1;
    break;
  case VK_PRIOR:
    to = std::max(at, 0) - step;
    break;
  case VK_NEXT:
    to = std::max(at, 0) + step;
    break;
  default:
    return -1;
  }
  return std::max(0, std::min(count - 1, to));
}

int typeAheadRow(RowControl& rows, char16_t c, int at, int count, const std::function<const std::u16string*(int)>& textOf)
{
  if (c < 0x20 || count <= 0)
    return -1;
  const std::u16string& prefix = rows.typeAhead.add(c);
  // A first character searches from the row after the current one, so pressing one letter again
  // cycles through its matches. A longer prefix starts at the current row, so it stays there while
  // it still matches. With at 3 and count 5, the rows tried are 4, 0, 1, 2, 3.
  const int first = prefix.size() == 1 ? at + 1 : std::max(at, 0);
  for (int k = 0; k < count; ++k) {
    const int i = (first + k) % count;
    const std::u16string* text = textOf(i);
    // A row with no text is passed over.
    if (text && startsWithFolded(*text, prefix))
      return i;
  }
  return -1;
}

} // namespace qorwin_controls
