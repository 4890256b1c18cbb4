/*
 * Shared handling of the themed edit control for both owner types, compiled here and instantiated
 * explicitly at the end. OnWndMsg first offers a message to the derived control's
 * handleOwnMessage, then paints the themed frame after the default painting, fires value-changed
 * when the focus goes, and arms the leave notification that cancels tooltips. OnChildNotify turns
 * the reflected EN_CHANGE into value-changing and answers the colour queries with a brush the
 * control keeps. Without UI globals, OnWndMsg passes every message straight to CEdit.
 */
#include "pui/qorpuiWinMfcThemedEdit.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

namespace qorpuiWinMfcThemedEdit_detail {

UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

}  // namespace qorpuiWinMfcThemedEdit_detail

// The brush held here is the one handed out by the latest colour query.
template <class Owner> WinMfcThemedEdit<Owner>::~WinMfcThemedEdit()
{
  if (backgroundBrush)
    ::DeleteObject(backgroundBrush);
}

template <class Owner> aip::Color WinMfcThemedEdit<Owner>::background() const
{
  // Without an owner the fixed context 10 is used; the second argument tells whether the window is
  // enabled.
  return editBackgroundColor(owner ? owner->themeContext() : 10, IsWindowEnabled() != FALSE);
}

template <class Owner> void WinMfcThemedEdit<Owner>::paintFrame(HDC dc, const RECT& r)
{
  if (!owner || !owner->window())
    return;
  // The scale comes from the owner's window, so nothing is painted until the owner has one.
  const double s = owner->uiScale(owner->window());
  paintEditFrame(dc, r, owner->inDialog(), s, frameThickness(s), background(), ::GetFocus() == m_hWnd);
}

template <class Owner>
BOOL WinMfcThemedEdit<Owner>::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  LRESULT local = 0;
  // A null result pointer is replaced by a local, so the writes below never go through null.
  if (!result)
    result = &local;
  UiGlobals* globals = qorpuiWinMfcThemedEdit_detail::uiGlobals();
  // Without globals, neither the derived control's handling nor the shared handling below runs.
  if (!globals)
    return CEdit::OnWndMsg(message, wParam, lParam, result);
  if (handleOwnMessage(message, wParam, lParam, result))
    return TRUE;
  switch (message) {
  case WM_KILLFOCUS:
    *result = DefWindowProc(message, wParam, lParam);
    // The default handling runs first, so the edit has already lost the focus when the event
    // fires; a change made by code sets programmaticChange and fires nothing.
    if (owner && !globals->programmaticChange)
      owner->fireValueChanged();
    return TRUE;
  case WM_PAINT: {
    *result = DefWindowProc(message, wParam, lParam);
    // The window DC's origin is the window's corner, so the frame can cover the non-client strips
    // the default painting left.
    HDC dc = ::GetWindowDC(m_hWnd);
    RECT box{};
    ::GetClipBox(dc, &box);
    paintFrame(dc, box);
    ::ReleaseDC(m_hWnd, dc);
    return TRUE;
  }
  case WM_PRINT: {
    *result = DefWindowProc(message, wParam, lParam);
    RECT bounds;
    ::GetWindowRect(m_hWnd, &bounds);
    ::OffsetRect(&bounds, -bounds.left, -bounds.top);
    // The offset moves the window rectangle to (0, 0): a window at (100, 50)-(300, 80) becomes (0,
    // 0)-(200, 30), matching the print DC.
    paintFrame(reinterpret_cast<HDC>(wParam), bounds);
    return TRUE;
  }
  case WM_MOUSEMOVE:
    if (owner)
      Widget::scheduleTooltip(owner);
    // A leave request lasts until one WM_MOUSELEAVE, so the flag keeps each move from requesting
    // again; the leave case clears it.
    if (!trackingMouse) {
      TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
      ::TrackMouseEvent(&track);
      trackingMouse = true;
    }
    break;
  case WM_MOUSELEAVE:
    trackingMouse = false;
    if (owner)
      Widget::cancelTooltip(owner);
    break;
  case WM_ERASEBKGND:
    *result = 1;
    return TRUE;
  default:
    break;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

template <class Owner>
BOOL WinMfcThemedEdit<Owner>::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  UiGlobals* globals = qorpuiWinMfcThemedEdit_detail::uiGlobals();
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
    // Text set by code sets programmaticTextChange and fires no value-changing; returning TRUE
    // keeps the notification from the parent.
    if (owner && globals && !globals->programmaticTextChange)
      owner->fireValueChanging();
    if (result)
      *result = 1;
    return TRUE;
  }
  if ((message == WM_CTLCOLOREDIT || message == WM_CTLCOLORSTATIC) && owner) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    const aip::Color b = background();
    if (!IsWindowEnabled())
      ::SetTextColor(dc, colorRefOf(themeRoleColor(owner->themeContext(), 50)));
    // Each query replaces the previous brush, so only one is held; it stays alive after being
    // returned until the next query or the destructor.
    if (backgroundBrush)
      ::DeleteObject(backgroundBrush);
    backgroundBrush = ::CreateSolidBrush(colorRefOf(b));
    ::SetBkColor(dc, colorRefOf(b));
    if (result)
      *result = reinterpret_cast<LRESULT>(backgroundBrush);
    return TRUE;
  }
  return CEdit::OnChildNotify(message, wParam, lParam, result);
}

template class WinMfcThemedEdit<TextField>;
template class WinMfcThemedEdit<TextView>;

}  // namespace pui
}  // namespace qor
