/*
 * Shared helpers for the platform's edit controls: background colours and brush, the painted
 * frame, mouse tracking that drives tooltips, and the value-changing and value-changed
 * notifications, which are held back while the UI globals mark a change as made by code.
 */
#include "pui/qorpuiEditControl.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

namespace qorpuiEditControl_detail {

UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

} // namespace qorpuiEditControl_detail

// Deletes the brush left from the previous call before making a new one, so each caller's variable
// holds at most one; the text colour is only changed for a disabled control.
HBRUSH editControlColors(HDC dc, HBRUSH& brush, int32_t context, bool enabled)
{
  const aip::Color b = editBackgroundColor(context, enabled);
  if (!enabled)
    ::SetTextColor(dc, colorRefOf(themeRoleColor(context, 50)));
  if (brush)
    ::DeleteObject(brush);
  brush = ::CreateSolidBrush(colorRefOf(b));
  ::SetBkColor(dc, colorRefOf(b));
  return brush;
}

void paintEditControlFrame(HWND edit, HDC printDc, Widget* owner, bool inDialog, int32_t context,
                           bool thickerAboveTwo)
{
  if (!owner || !owner->window())
    return;
  const double s = owner->uiScale(owner->window());
  const aip::Color background = editBackgroundColor(context, ::IsWindowEnabled(edit) != FALSE);
  // With thickerAboveTwo, a scale of 2.5 gives 4 and a scale of 2.0 gives 3; the margin above 2
  // keeps a scale of 2.0 at 3.
  const int thickness = thickerAboveTwo && s > 2.01 ? 4 : 3;
  const bool focused = ::GetFocus() == edit;
  // For printing, the window rectangle is moved to the origin, so (100, 50, 300, 80) becomes (0,
  // 0, 200, 30).
  if (printDc) {
    RECT bounds;
    ::GetWindowRect(edit, &bounds);
    ::OffsetRect(&bounds, -bounds.left, -bounds.top);
    paintEditFrame(printDc, bounds, inDialog, s, thickness, background, focused);
    return;
  }
  HDC dc = ::GetWindowDC(edit);
  RECT box{};
  ::GetClipBox(dc, &box);
  paintEditFrame(dc, box, inDialog, s, thickness, background, focused);
  ::ReleaseDC(edit, dc);
}

void editMouseMove(Widget* owner, HWND edit, bool& trackingMouse)
{
  if (owner)
    Widget::scheduleTooltip(owner);
  // The leave request is made once per hover; editMouseLeave clears the flag so the next move asks
  // again.
  if (!trackingMouse) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, edit, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
    trackingMouse = true;
  }
}

void editMouseLeave(Widget* owner, bool& trackingMouse)
{
  trackingMouse = false;
  if (owner)
    Widget::cancelTooltip(owner);
}

void editTextChanged(ValueChangingWidget* owner)
{
  UiGlobals* globals = qorpuiEditControl_detail::uiGlobals();
  if (owner && globals && !globals->programmaticTextChange)
    owner->fireValueChanging();
}

void editFocusLeft(ValueChangedWidget* owner)
{
  UiGlobals* globals = qorpuiEditControl_detail::uiGlobals();
  if (owner && globals && !globals->programmaticChange)
    owner->fireValueChanged();
}

} // namespace pui
} // namespace qor
