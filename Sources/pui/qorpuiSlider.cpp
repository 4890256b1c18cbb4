/*
 * Slider whose value is a fraction from 0 to 1. It is kept in value_ while no trackbar exists and
 * mapped onto the trackbar's 0..64 range once the trackbar is created. WinMfcSlider suppresses the
 * trackbar's own painting of its tics, thumb and channel and, after the trackbar has painted,
 * draws a background, a thin track and a round thumb centred on the trackbar's thumb. Scroll
 * reflections fire value-changing, and a left release fires the click after mouseUp. The click
 * callback is shared with the double-click slot.
 */
#include "pui/qorpuiSlider.h"

#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

#include <algorithm>

namespace qor {
namespace pui {

// Height 18; with no control yet, setValue only clamps the value and stores it in value_.
Slider::Slider(const aip::Point& origin, double width, double value)
    : Widget(SliderWidgetKind, aip::Rect(origin.x, origin.y, width, 18.0), std::string()),
      CustomEventsWidget(SliderWidgetKind)
{
  setValue(value);
}

Slider::Slider(const Slider& other)
    : Widget(SliderWidgetKind, other.unadjustedFrame(), const_cast<Slider&>(other).text()),
      CustomEventsWidget(SliderWidgetKind)
{
  setInset(other.inset());
  setValue(other.value());
  // Callbacks are cloned, so each slider owns its own.
  if (utils::Callback* changing = other.valueChangingCallback())
    setValueChangingCallback(changing->clone());
  if (utils::Callback* click = other.clickCallback())
    setClickCallback(click->clone());
}

Slider::~Slider()
{
  // The callback shared by both click slots goes once, with the slots of the whole widget.
}

Widget* Slider::clone() const
{
  return new Slider(*this);
}

void Slider::setClickCallback(utils::Callback* callback)
{
  // Sharing is turned off while the click slot is replaced and back on afterwards, so the
  // double-click slot runs the new callback.
  shareClickWithDoubleClick(false);
  ClickWidget::setClickCallback(callback);
  shareClickWithDoubleClick(true);
}

utils::Callback* Slider::doubleClickCallback() const
{
  return nullptr;
}

void Slider::setDoubleClickCallback(utils::Callback* callback)
{
  // Setters own what they are given: one that is not kept is freed, unless a slot holds it (the click
  // or the value-changing slot).
  discardOwnedCallback(callback);
}

// Read from the trackbar when there is one: with range 0..64 and position 16, this gives 16 / 64 =
// 0.25.
double Slider::value() const
{
  auto* slider = dynamic_cast<CSliderCtrl*>(control());
  if (!hasControl() || !slider)
    return value_;
  const int m = slider->GetRangeMin(), M = slider->GetRangeMax();
  return double(slider->GetPos() - m) / double(M - m);
}

void Slider::setValue(double value)
{
  // Clamped to 0..1: 1.3 becomes 1.0 and -0.2 becomes 0.0.
  value_ = std::max(std::min(value, 1.0), 0.0);
  auto* slider = dynamic_cast<CSliderCtrl*>(control());
  if (!hasControl() || !slider)
    return;
  const int m = slider->GetRangeMin(), M = slider->GetRangeMax();
  // Example: 0.5 on the 0..64 range gives position 32. The minimum is not added, so the mapping
  // assumes it is 0, as createControl sets it.
  slider->SetPos(roundedPixels(double(M - m) * value_));
}

void Slider::update()
{
  auto* slider = dynamic_cast<CSliderCtrl*>(control());
  if (!hasControl() || !slider)
    return;
  int m = 0, M = 0;
  slider->GetRange(m, M);
  // The unchanged range is set again with a redraw, which repaints the trackbar.
  slider->SetRange(m, M, TRUE);
}

void Slider::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* slider = new WinMfcSlider(this);
  setControl(slider);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // No ticks, a fixed thumb length and a transparent background, since the custom draw paints
  // everything.
  slider->Create(WS_CHILD | WS_VISIBLE | TBS_TRANSPARENTBKGND | TBS_FIXEDLENGTH | TBS_NOTICKS, r,
                 window->nativeWindow(), controlId());
  Widget::createControl(window);
  // The range is set after the base part has placed the control; setValue follows it, so the
  // value_ stored before the control existed maps onto 0..64.
  slider->SetRange(0, 64, FALSE);
  slider->SetThumbLength(28);
  setValue(value_);
  markControlCreated();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcSlider, CSliderCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_WM_ERASEBKGND()
ON_WM_HSCROLL_REFLECT()
ON_WM_VSCROLL_REFLECT()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

void WinMfcSlider::OnCustomDraw(NMHDR* header, LRESULT* result)
{
  *result = CDRF_DODEFAULT;
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  if (!owner || !owner->window() || !draw)
    return;
  switch (draw->dwDrawStage) {
  // Asks for per-part notifications and for a final post-paint pass.
  case CDDS_PREPAINT:
    *result = CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    return;
  case CDDS_ITEMPREPAINT:
  case CDDS_ITEMPOSTPAINT:
    // Every part from the tics to the channel, thumb included, is skipped, both before and after
    // its default paint.
    if (draw->dwItemSpec >= TBCD_TICS && draw->dwItemSpec <= TBCD_CHANNEL)
      *result = CDRF_SKIPDEFAULT;
    return;
  case CDDS_POSTPAINT:
    break;
  default:
    return;
  }
  // Only the post-paint stage reaches here; everything is drawn over the clip box.
  HDC dc = draw->hdc;
  const aip::Color background = themeRoleColor(themeContextOf(owner), 10);
  const double s = owner->uiScale(owner->window());
  // Focus takes precedence over disabled: 3 when focused, 1 when disabled, 0 otherwise.
  const int32_t state = owner->hasFocus() ? 3 : !owner->enabled() ? 1 : 0;
  ThemeSliderColorSet set;
  themeSliderColors(themeComponentOf(owner), state, set);
  RECT r{};
  ::GetClipBox(dc, &r);
  fillSolid(dc, r, colorRefOf(background));
  // The track is inset 10 scaled pixels on each side and runs from 8 to 11 scaled pixels down, so
  // it is 3 pixels tall at scale 1.
  RECT track{r.left + roundedPixels(10.0 * s), r.top + roundedPixels(8.0 * s),
             r.right - roundedPixels(10.0 * s), r.top + roundedPixels(11.0 * s)};
  frameSolid(dc, track, colorRefOf(set.color1));
  fillSolid(dc, insetRect(track, 1), colorRefOf(set.color2));
  RECT thumb{};
  // The centre comes from the trackbar's own thumb rectangle, so the drawn circle follows the
  // position.
  GetThumbRect(&thumb);
  const int cx = thumb.left + (thumb.right - thumb.left) / 2;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::SolidBrush brush(opaqueArgbOf(set.color4));
  // A circle 14 scaled pixels across, centred on cx, with its top at 2 scaled pixels; at scale 1
  // it spans y 2 to 16.
  graphics.FillEllipse(&brush, Gdiplus::REAL(cx - 7.0 * s), Gdiplus::REAL(2.0 * s), Gdiplus::REAL(14.0 * s),
                       Gdiplus::REAL(14.0 * s));
  *result = CDRF_SKIPDEFAULT;
}

BOOL WinMfcSlider::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcSlider::HScroll(UINT, UINT)
{
  // Any scroll notification fires, whatever its code or position.
  if (owner)
    owner->fireValueChanging();
}

void WinMfcSlider::VScroll(UINT, UINT)
{
  if (owner)
    owner->fireValueChanging();
}

void WinMfcSlider::OnLButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  // The trackbar takes the press first.
  Default();
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
}

void WinMfcSlider::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  // The trackbar finishes the drag first, so a handler calling value() reads the final position.
  Default();
  if (owner) {
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
    if (!control.stands())
      return;
    // The click fires only if the control survived mouseUp, and the watch is checked again
    // afterwards.
    owner->fireClick();
    if (!control.stands())
      return;
  }
}

void WinMfcSlider::OnLButtonDblClk(UINT, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  // The double click fires before the trackbar sees the message.
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcSlider::OnRButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcSlider::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcSlider::OnMouseMove(UINT flags, CPoint point)
{
  // The trackbar handles the move first, then hover is reported.
  Default();
  // The slider looks the same hovered or not: nothing is redrawn.
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
}

void WinMfcSlider::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

} // namespace pui
} // namespace qor
