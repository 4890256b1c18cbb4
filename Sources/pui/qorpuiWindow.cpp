/*
 * Wraps a native MFC window with the list of widgets placed on it. Adding a widget links it to the
 * window and raises its control; removing one detaches it and destroys its control; destroying the
 * window unlinks every widget, then destroys the native window. Queries return neutral values (an
 * empty rectangle, false, scale 1.0) when there is no window handle.
 */
#include "pui/qorpuiWindow.h"

#include "pui/qorpuiWidget.h"

namespace qor {
namespace pui {

Window::Window(CWnd* nativeWindow) : widgets_(new utils::List<Widget*>()), nativeWindow_(nativeWindow) {}

Window::~Window()
{
  // The widgets outlive the window: they must not reach it any more.
  for (Widget* widget : *widgets_)
    if (widget)
      widget->forgetWindow();
  widgets_->clear();
  delete widgets_;
  if (nativeWindow_ && nativeWindow_->GetSafeHwnd())
    nativeWindow_->DestroyWindow();
}

CWnd* Window::nativeWindow() const
{
  return nativeWindow_;
}

aip::Rect Window::screenFrame() const
{
  if (!nativeWindow_ || !nativeWindow_->GetSafeHwnd())
    return aip::Rect();
  RECT r;
  nativeWindow_->GetWindowRect(&r);
  return aip::Rect(r);
}

void Window::addWidget(Widget* widget)
{
  if (!widget)
    return;
  // The widget is linked again even when already listed; the contains check keeps the list free of
  // duplicates.
  widget->setWindow(this);
  if (!widgets_->contains(widget))
    widgets_->pushBack(widget);
  // Group boxes stay behind the controls they frame.
  if (widget->hasControl() && widget->kind() != BoxWidgetKind)
    ::SetWindowPos(widget->control()->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

void Window::removeWidget(Widget* widget)
{
  if (!widget)
    return;
  // Detached and unlisted before its control is destroyed, the window link dropped last.
  widget->detach();
  widgets_->remove(widget);
  if (widget->hasControl())
    widget->control()->DestroyWindow();
  widget->forgetWindow();
}

utils::List<Widget*>* Window::widgets() const
{
  return widgets_;
}

int32_t Window::kind() const
{
  return kind_;
}

void Window::updateWidgets()
{
  for (Widget* widget : *widgets_)
    widget->update();
}

bool Window::isShown() const
{
  if (!nativeWindow_ || !nativeWindow_->GetSafeHwnd())
    return false;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  // A showCmd of 0 is SW_HIDE.
  return ::GetWindowPlacement(nativeWindow_->m_hWnd, &placement) && placement.showCmd != 0;
}

void Window::redrawWidgets()
{
  for (Widget* widget : *widgets_)
    if (widget)
      widget->redraw();
}

double Window::dpiStep() const
{
  if (!nativeWindow_ || !nativeWindow_->GetSafeHwnd())
    return 1.0;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(nativeWindow_->m_hWnd, &ps);
  if (!dc)
    return 1.0;
  double r = ::GetDeviceCaps(dc, LOGPIXELSY) / 96.0;
  ::EndPaint(nativeWindow_->m_hWnd, &ps);
  // The vertical DPI ratio is snapped down to 2, 1.5, 1.25 or 1.0: 144 dpi gives 1.5, 120 gives
  // 1.25, 110 (about 1.15) gives 1.0.
  if (r > 1.99)
    return 2.0;
  if (r > 1.49)
    return 1.5;
  if (r > 1.24)
    return 1.25;
  return 1.0;
}

}  // namespace pui
}  // namespace qor
