/*
 * Shared mouse handling for native controls. The press and release helpers pass the message's
 * point and modifier flags to the widget's custom events. The hover helpers keep the hover flag,
 * the tooltip and the Windows leave tracking in step: hoverMouseMove asks for a WM_MOUSELEAVE, and
 * the control's handler then calls hoverMouseLeave.
 */
#include "pui/qorpuiControlMouse.h"

#include "pui/qorpuiEventWidgets.h"
#include "pui/qorpuiWidget.h"
#include "pui/qorpuiWindow.h"

#include <cmath>

namespace qor {
namespace pui {

void reportMouseDown(CustomEventsWidget* events, UINT flags, const CPoint& point)
{
  if (events)
    events->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
}

void reportMouseUp(CustomEventsWidget* events, UINT flags)
{
  if (events)
    events->mouseUp(CustomEventsWidget::mouseModifiers(flags));
}

bool hoverMouseMove(CustomEventsWidget* events, Widget* owner, HWND control, UINT flags, const CPoint& point,
                    ReportedMoves moves)
{
  if (!events || !owner || !owner->window())
    return false;
  const double s = owner->uiScale(owner->window());
  const int32_t modifiers = CustomEventsWidget::mouseModifiers(flags);
  const aip::Point& current = events->currentPoint();
  // The check is made in widget units, pixel divided by scale: pixel 30 at scale 1.5 is 20, so
  // with the same modifiers it matches a stored 20 and nothing happens.
  if (std::fabs(point.x / s - current.x) < 0.01 && std::fabs(point.y / s - current.y) < 0.01 &&
      modifiers == events->modifiers())
    return false;
  Widget::scheduleTooltip(owner);
  if (moves == ReportedMoves::WhileHovered ? events->isHovered() : events->isTracking()) {
    events->mouseMove(aip::Point(point.x, point.y), modifiers);
  } else {
    events->setCurrentPoint(aip::Point(point.x / s, point.y / s));
    events->setModifiers(modifiers);
    // TME_LEAVE asks for a single WM_MOUSELEAVE, so each new hover has to ask again.
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, control, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
  }
  events->setHovered(true);
  return true;
}

void hoverMouseLeave(CustomEventsWidget* events, Widget* owner)
{
  if (!events || !owner)
    return;
  events->setHovered(false);
  Widget::cancelTooltip(owner);
}

} // namespace pui
} // namespace qor
