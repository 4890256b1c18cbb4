/*
 * Implements the stepper widget and its native window. A left or right press on the native window
 * is passed to the widget's mouseDown, and handleMouseDown picks the up or down callback by where
 * the press lies against half the frame height. That choice runs inside a click scope that records
 * the stepper as the clicked widget and brackets the action with a push and pop of the host's
 * application context. Both callback slots are entered at construction, ended at destruction and
 * cloned on copy. Painting draws both halves into an off-screen bitmap in theme colours chosen by
 * the enabled, hovered and focused state, then copies it to the screen.
 */
#include "pui/qorpuiStepper.h"

#include "aip/qoraipIllustrator.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

namespace qor {
namespace pui {

namespace qorpuiStepper_detail {
// Records the stepper as the last clicked widget and runs the action inside the host's application
// context (left again when the action throws).
template <class F> void asClick(Stepper* stepper, F action)
{
  // The clicked widget is recorded only when the plugin and its UI globals exist; without them
  // this step is skipped and the action still runs.
  BasePlugin* plugin = BasePlugin::instance();
  if (UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr)
    globals->clickWidget = stepper;
  aip::Illustrator* app = aip::Illustrator::instance();
  // Context is a scope guard: its destructor pops the context pushed below, so the pop happens
  // whether the action returns or throws.
  struct Context
  {
    aip::Illustrator* app;
    ~Context()
    {
      if (app)
        app->popAppContext();
    }
  };
  // The push comes before the guard is built, so a push that throws leaves nothing to pop; without
  // a host instance there is neither push nor pop.
  if (app)
    app->pushAppContext();
  Context leave{app};
  action();
}
} // namespace qorpuiStepper_detail

// The frame is 16 by 20 at the origin with no text; the two slots entered here are ended in the
// destructor.
Stepper::Stepper(const aip::Point& origin)
    : Widget(StepperWidgetKind, aip::Rect(origin.x, origin.y, 16.0, 20.0), std::string()),
      CustomEventsWidget(StepperWidgetKind)
{
  enterCallbackSlots({&upCallback_, &downCallback_});
  setTracksMouse(true);
}

// text() is not const, hence the cast; the copy takes the frame, text and inset but not the hover
// or focus state.
Stepper::Stepper(const Stepper& other)
    : Widget(StepperWidgetKind, other.unadjustedFrame(), const_cast<Stepper&>(other).text()),
      CustomEventsWidget(StepperWidgetKind)
{
  enterCallbackSlots({&upCallback_, &downCallback_});
  setInset(other.inset());
  setTracksMouse(true);
  // Each present callback is cloned, so the two steppers never share or double-delete one; an
  // empty slot stays null.
  if (other.upCallback_)
    upCallback_ = other.upCallback_->clone();
  if (other.downCallback_)
    downCallback_ = other.downCallback_->clone();
}

Stepper::~Stepper()
{
  endCallbackSlots({&upCallback_, &downCallback_});
}

Widget* Stepper::clone() const
{
  return new Stepper(*this);
}

utils::Callback* Stepper::upCallback() const
{
  return upCallback_;
}

void Stepper::setUpCallback(utils::Callback* callback)
{
  // One object may step both ways: the down slot may still hold the one replaced here.
  replaceOwnedCallback(upCallback_, callback);
}

utils::Callback* Stepper::downCallback() const
{
  return downCallback_;
}

void Stepper::setDownCallback(utils::Callback* callback)
{
  replaceOwnedCallback(downCallback_, callback);
}

bool Stepper::handleMouseDown()
{
  qorpuiStepper_detail::asClick(this, [this] {
    const aip::Rect frame = unadjustedFrame(window());
    // With a 20-high frame, a press at y 10 runs the up callback and one at y 10.5 the down
    // callback; only the frame height is used.
    utils::Callback* step = currentPoint().y <= frame.size.height * 0.5 ? upCallback_ : downCallback_;
    // The callback may end the stepper or replace its own slot.
    if (step)
      Running(watchLife(), step).run();
  });
  // The press is reported as handled even when the chosen slot is empty.
  return true;
}

bool Stepper::handleMouseUp()
{
  // A release steps nothing, but still records the stepper as the clicked widget and pushes and
  // pops the host context.
  qorpuiStepper_detail::asClick(this, [] {});
  return true;
}

void Stepper::createControl(Window* window)
{
  // Without a native parent window no control is made and the widget stays without one.
  if (!window || !window->nativeWindow())
    return;
  auto* control = new WinMfcStepper(this);
  setControl(control);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  control->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, window->nativeWindow()->m_hWnd,
                    reinterpret_cast<HMENU>(uintptr_t(controlId())));
  // The font is set before the base part places the control, and the control is marked created
  // only after both.
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcStepper, CWnd)
ON_WM_KILLFOCUS()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void WinMfcStepper::OnKillFocus(CWnd*)
{
  Default();
  // The frame colour depends on focus, so losing focus must repaint it.
  Invalidate(TRUE);
}

BOOL WinMfcStepper::OnEraseBkgnd(CDC*)
{
  // Nothing is erased: OnPaint fills the whole clip box itself.
  return TRUE;
}

void WinMfcStepper::OnLButtonDblClk(UINT, CPoint)
{
  // The second press of a double click does not step again.
  Default();
}

void WinMfcStepper::OnLButtonDown(UINT flags, CPoint point)
{
  // The watch is taken first because the owner's handler may destroy this control; focus is taken
  // only if it still stands.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  Default();
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  SetFocus();
}

void WinMfcStepper::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  Default();
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
}

void WinMfcStepper::OnRButtonDown(UINT flags, CPoint point)
{
  // For the right button the owner sees the press before the default handling, which is skipped if
  // the control went away.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcStepper::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcStepper::OnMouseMove(UINT flags, CPoint point)
{
  Default();
  // Repaints only when hoverMouseMove returns true.
  if (hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered))
    Invalidate(TRUE);
}

void WinMfcStepper::OnMouseLeave()
{
  if (!owner) {
    Default();
    return;
  }
  // Clearing the hover makes the next paint use the normal state instead of the hovered one.
  owner->setHovered(false);
  Widget::cancelTooltip(owner);
  Default();
  Invalidate(TRUE);
}

void WinMfcStepper::OnPaint()
{
  if (!owner) {
    CWnd::OnPaint();
    return;
  }
  PAINTSTRUCT ps;
  HDC paintDc = ::BeginPaint(m_hWnd, &ps);
  const int32_t context = themeContextOf(owner);
  const COLORREF background = colorRefOf(themeRoleColor(context, 10));
  const COLORREF focusColour = colorRefOf(themeRoleColor(context, 70));
  const double s = owner->uiScale(owner->window());
  // The state passed to the theme is 1 when disabled, else 3 when hovered, else 2.
  const int32_t state = !owner->enabled() ? 1 : owner->isHovered() ? 3 : 2;
  ThemeColorSet set;
  const bool dark = themeControlColors(themeComponentOf(owner), state, set);

  RECT r{};
  ::GetClipBox(paintDc, &r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC dc = ::CreateCompatibleDC(paintDc);
  // The off-screen bitmap is sized to the clip box and copied to the screen in one blit.
  HBITMAP bitmap = ::CreateCompatibleBitmap(paintDc, width, height);
  HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
  fillSolid(dc, r, background);

  const COLORREF frameColour = owner->hasFocus() ? focusColour : colorRefOf(set.color2);
  // The halves meet at 10 scaled pixels: at scale 1.5 the split is row 15.
  const int split = roundedPixels(10.0 * s);
  RECT halves[2] = {{r.left, r.top, r.right, split}, {r.left, split, r.right, r.bottom}};
  // Each half gets an outer frame in the focus or theme colour, a second frame one pixel in, and a
  // fill two pixels in.
  for (const RECT& half : halves) {
    frameSolid(dc, half, frameColour);
    frameSolid(dc, insetRect(half, 1), colorRefOf(set.color3));
    fillSolid(dc, insetRect(half, 2), colorRefOf(set.color4));
  }

  // The arrows take the frame colour, lightened by 0.3 on a dark theme and darkened by 0.3 on a
  // light one.
  aip::Color arrow(set.color2);
  if (dark)
    arrow.lighten(0.3);
  else
    arrow.darken(0.3);
  {
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(opaqueArgbOf(arrow));
    // At scale 1 each arrow is 8 pixels wide (a is 4) and 4 high (b is 2).
    const double a = roundedPixels(4.0 * s), b = roundedPixels(2.0 * s);
    for (int i = 0; i < 2; ++i) {
      const RECT& half = halves[i];
      const double cx = (half.right - half.left) * 0.5, cy = half.top + (half.bottom - half.top) * 0.5;
      // For the upper half tip is -b, so with b 2 the points are (cx-4, cy+2), (cx, cy-2), (cx+4,
      // cy+2): the apex points up; the lower half flips it.
      const double tip = i == 0 ? -b : b;
      const Gdiplus::PointF points[3] = {{Gdiplus::REAL(cx - a), Gdiplus::REAL(cy - tip)},
                                         {Gdiplus::REAL(cx), Gdiplus::REAL(cy + tip)},
                                         {Gdiplus::REAL(cx + a), Gdiplus::REAL(cy - tip)}};
      graphics.FillPolygon(&brush, points, 3, Gdiplus::FillModeWinding);
    }
  }

  ::BitBlt(paintDc, 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ::SelectObject(dc, oldBitmap);
  ::DeleteObject(bitmap);
  ::DeleteDC(dc);
  ::EndPaint(m_hWnd, &ps);
}

} // namespace pui
} // namespace qor
