// Hover tracking shared by the owner-drawn controls: a mouse move that changes the point or the
// modifiers starts the tooltip delay, reports the move once hovered, asks for the leave message
// and redraws; leaving clears the hover and the tooltip.
#pragma once

#include "pui/qorpuiControlMouse.h"
#include "win/Afx.h"

namespace qor {
namespace pui {

// True for a move that counts.
template <class Owner> bool trackHoverMove(Owner* owner, HWND control, UINT flags, const CPoint& point)
{
  if (!hoverMouseMove(owner, owner, control, flags, point, ReportedMoves::WhileHovered))
    return false;
  owner->redraw();
  return true;
}

template <class Owner> void trackHoverLeave(Owner* owner)
{
  if (!owner)
    return;
  hoverMouseLeave(owner, owner);
  owner->redraw();
}

} // namespace pui
} // namespace qor
