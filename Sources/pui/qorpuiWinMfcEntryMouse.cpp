/*
 * Turns the raw mouse messages of entry-list controls into calls on their event widget. Presses
 * and releases are passed on only when the owner has a window, moves go through hover tracking,
 * and a leave ends the hover and the tooltip.
 */
#include "pui/qorpuiWinMfcEntryMouse.h"

#include <cmath>

#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiWidget.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

namespace {

// A move that changes the point or the modifiers schedules the tooltip and reports the move once hovered,
// else starts hover and asks for the leave.
void hoverMove(CustomEventsWidget* events, Widget* owner, HWND control, UINT flags, const CPoint& point)
{
  if (!events || !owner || !owner->window())
    return;
  const double s = owner->uiScale(owner->window());
  const int32_t modifiers = CustomEventsWidget::mouseModifiers(flags);
  const aip::Point& current = events->currentPoint();
  // The stored point was divided by the scale, so the new point is too: at scale 2, (40, 20)
  // against a stored (20, 10) with the same modifiers counts as no move.
  if (std::fabs(point.x / s - current.x) < 0.01 && std::fabs(point.y / s - current.y) < 0.01 &&
      modifiers == events->modifiers())
    return;
  Widget::scheduleTooltip(owner);
  if (events->isHovered()) {
    events->mouseMove(aip::Point(point.x, point.y), modifiers);
  } else {
    events->setCurrentPoint(aip::Point(point.x / s, point.y / s));
    events->setModifiers(modifiers);
    // TME_LEAVE asks for one WM_MOUSELEAVE; hoverLeave then clears hovered, so the next move asks
    // again.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
  }
  events->setHovered(true);
}

void hoverLeave(CustomEventsWidget* events, Widget* owner)
{
  if (!events || !owner)
    return;
  events->setHovered(false);
  Widget::cancelTooltip(owner);
}

} // namespace

void entryListMouseMessage(CustomEventsWidget* events, Widget* owner, HWND control, UINT message, WPARAM wParam,
                           LPARAM lParam)
{
  if (!events || !owner)
    return;
  const UINT flags = static_cast<UINT>(wParam);
  // GET_X_LPARAM keeps negative coordinates signed.
  const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
  switch (message) {
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
    if (owner->window())
      events->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
    break;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
    if (owner->window())
      events->mouseUp(CustomEventsWidget::mouseModifiers(flags));
    break;
  case WM_MOUSEMOVE:
    hoverMove(events, owner, control, flags, point);
    break;
  case WM_MOUSELEAVE:
    hoverLeave(events, owner);
    break;
  default:
    break;
  }
}

} // namespace pui
} // namespace qor
