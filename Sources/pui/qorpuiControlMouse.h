// The mouse handling the framework's controls share: each control's message handler tells its widget
// through these, under the conditions its own class sets, and then runs the control's default handling.
#pragma once

#include "win/Afx.h"

namespace qor {
namespace pui {

class CustomEventsWidget;
class Widget;

// A press or a release with the message's point and key flags.
void reportMouseDown(CustomEventsWidget* events, UINT flags, const CPoint& point);
void reportMouseUp(CustomEventsWidget* events, UINT flags);

// Which moves reach the widget's mouseMove: most controls' while the control is hovered, the trees'
// while the widget tracks a press.
enum class ReportedMoves
{
  WhileHovered,
  WhileTracking
};

// A move over a widget in a window that changes the point or the modifiers (true) schedules the
// tooltip and either reports the move, or starts the hover: the point kept, the leave asked for. The
// control is hovered afterwards.
bool hoverMouseMove(CustomEventsWidget* events, Widget* owner, HWND control, UINT flags, const CPoint& point,
                    ReportedMoves moves);
// Leaving the control ends the hover and cancels the tooltip.
void hoverMouseLeave(CustomEventsWidget* events, Widget* owner);

} // namespace pui
} // namespace qor
