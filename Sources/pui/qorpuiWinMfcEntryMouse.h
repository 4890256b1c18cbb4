// The mouse handling every entry-list control shares (list, column view, trees, pop-up menu, combo box):
// before the control's own handling, a press or a release of either button tells its widget, a move
// keeps the widget's hover (and its tooltip) and leaving the control ends it.
#pragma once

#include "win/Afx.h"

namespace qor {
namespace pui {

class CustomEventsWidget;
class Widget;

// Tells the widget of a mouse message to its control; other messages pass.
void entryListMouseMessage(CustomEventsWidget* events, Widget* owner, HWND control, UINT message, WPARAM wParam,
                           LPARAM lParam);

template <class Native> class WinMfcEntryMouse : public Native
{
public:
  WinMfcEntryMouse(CustomEventsWidget* events, Widget* owner) : events_(events), owner_(owner) {}

  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    entryListMouseMessage(events_, owner_, this->m_hWnd, message, wParam, lParam);
    return Native::OnWndMsg(message, wParam, lParam, result);
  }

private:
  CustomEventsWidget* events_;
  Widget* owner_;
};

}  // namespace pui
}  // namespace qor
