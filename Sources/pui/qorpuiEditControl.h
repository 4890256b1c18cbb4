// What the edit controls of text fields and text views share, through functions their own handlers
// call: the theme's edit colours, the themed frame around the edit area, tooltips with the leave
// notification, and the value events (value-changing on every change of the text the program did not
// make, value-changed when the focus goes).
#pragma once

#include "win/Afx.h"

#include <cstdint>

namespace qor {
namespace pui {

class ValueChangedWidget;
class ValueChangingWidget;
class Widget;

// The edit colours for the reflected WM_CTLCOLOR: the text colour of role 50 when disabled, the
// background as the DC's background colour and as a new brush kept in `brush` (the previous one
// deleted), which is the answer.
HBRUSH editControlColors(HDC dc, HBRUSH& brush, int32_t context, bool enabled);
// The themed frame over an edit control after its own painting, for a widget in a window: on the
// window DC within its clip box (printDc null, WM_PAINT), or on a given DC over the whole window moved
// to the origin (WM_PRINT). Its strips are 3 units wide, 4 from a UI scale above 2.01 when
// `thickerAboveTwo`.
void paintEditControlFrame(HWND edit, HDC printDc, Widget* owner, bool inDialog, int32_t context,
                           bool thickerAboveTwo);
// A move schedules the widget's tooltip and asks for the leave once; leaving cancels the tooltip.
void editMouseMove(Widget* owner, HWND edit, bool& trackingMouse);
void editMouseLeave(Widget* owner, bool& trackingMouse);
// The text changed (reflected EN_CHANGE): value-changing, unless the UI globals are gone or the
// program made the change.
void editTextChanged(ValueChangingWidget* owner);
// The focus went (WM_KILLFOCUS, after the control's own handling): value-changed, unless the program
// moved it.
void editFocusLeft(ValueChangedWidget* owner);

} // namespace pui
} // namespace qor
