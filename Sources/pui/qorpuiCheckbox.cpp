/*
 * Implements a three-state check box widget and the owner-drawn MFC button that shows it. Checkbox
 * keeps its state as a plain integer and redraws on each change. createControl builds a
 * WinMfcCheckbox whose owner pointer leads every mouse message back to the widget. Each handler
 * calls the owner first and lets the button's default handling run only if a ControlWatch, taken
 * beforehand, says the control still stands, since the owner's handlers may end it. DrawItem
 * paints the background, then the box picture chosen by boxImageId, then the title.
 */
#include "pui/qorpuiCheckbox.h"

#include "aip/qoraipColor.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiFrameAdjustments.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiImageWidget.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiCheckbox_detail {

// Black stands in when no host instance exists, so drawing still works without one.
aip::Color roleColor(int32_t context, int32_t role)
{
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app)
    return aip::Color::black();
  return app->themeColor(context, role);
}

// False without a host instance, so the light pictures are used.
bool darkUI()
{
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkUI();
}

} // namespace qorpuiCheckbox_detail

// The base part starts with an empty text. The title is set afterwards, and the state last,
// through setState, which also redraws.
Checkbox::Checkbox(const aip::Point& location, double width, const std::string& title, int32_t state)
    : Widget(CheckboxWidgetKind,
             aip::Rect(location.x + checkboxFrameAdjustment.origin.x,
                       location.y + checkboxFrameAdjustment.origin.y,
                       width + checkboxFrameAdjustment.size.width, 20.0),
             std::string()),
      CustomEventsWidget(CheckboxWidgetKind)
{
  setInset(checkboxFrameAdjustment);
  Widget::setText(title);
  setState(state);
}

// The click callback is cloned, so the copy holds a callback of its own rather than the other's.
Checkbox::Checkbox(const Checkbox& other)
    : Widget(CheckboxWidgetKind, other.unadjustedFrame(), const_cast<Checkbox&>(other).Widget::text()),
      CustomEventsWidget(CheckboxWidgetKind), state_(other.state_)
{
  setInset(other.inset());
  if (other.clickCallback())
    setClickCallback(other.clickCallback()->clone());
}

Checkbox::~Checkbox()
{
  // The callback shared by both click slots goes once, with the slots of the whole widget.
}

Widget* Checkbox::clone() const
{
  return new Checkbox(*this);
}

int32_t Checkbox::state() const
{
  return state_;
}

void Checkbox::setState(int32_t state)
{
  state_ = state;
  redraw();
}

void Checkbox::setOn(bool on)
{
  setState(on ? 1 : 0);
}

// The base setter runs with sharing switched off, and sharing is switched back on after it, so
// every call ends with the click and double-click slots shared.
void Checkbox::setClickCallback(utils::Callback* callback)
{
  shareClickWithDoubleClick(false);
  ClickWidget::setClickCallback(callback);
  shareClickWithDoubleClick(true);
}

utils::Callback* Checkbox::doubleClickCallback() const
{
  return nullptr;
}

void Checkbox::setDoubleClickCallback(utils::Callback* callback)
{
  // The click callback answers double clicks; a callback given here is not kept (nor freed while a slot
  // holds it, the click slot among them).
  discardOwnedCallback(callback);
}

// Only 1 turns into 0; 0, -1 or any other value becomes 1, so a mixed box goes on. The state is
// set and redrawn before the callback runs, so the callback reads the new state.
void Checkbox::toggleByUser()
{
  if (!enabled())
    return;
  setState(state_ == 1 ? 0 : 1);
  fireClick();
}

int32_t Checkbox::themeContext() const
{
  Window* placed = window();
  return placed && (placed->kind() == 2 || placed->kind() == 4) ? 20 : 10;
}

// Adds picture offsets. The state gives the base: 340 for 1, 320 for -1, 300 otherwise. Focus adds
// 10, the scale adds 0, 1 or 2, and a dark host adds 60. For example, a focused box that is on, at
// scale 1.5 in a dark host: 340 + 10 + 1 + 60 = 411.
uint16_t Checkbox::boxImageId(bool focused) const
{
  const int base = state_ == -1 ? 320 : state_ == 1 ? 340 : 300;
  const double s = uiScale(window());
  const int step = s <= 1.01 ? 0 : s <= 1.51 ? 1 : 2;
  return uint16_t(base + (focused ? 10 : 0) + step + (qorpuiCheckbox_detail::darkUI() ? 60 : 0));
}

// Nothing is made without a native parent window. BS_OWNERDRAW leaves the look to DrawItem.
void Checkbox::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* control = new WinMfcCheckbox(this);
  setControl(control);
  const std::u16string caption = aip::utf8ToWStringViaHost(Widget::text());
  control->Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, pixelFrame(window),
                  window->nativeWindow(), controlId());
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcCheckbox, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcCheckbox::~WinMfcCheckbox() = default;

void WinMfcCheckbox::OnLButtonDown(UINT flags, CPoint point)
{
  // Taken before the owner's handler runs, so a handler that ends the control is noticed and
  // Default is not called on it.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcCheckbox::OnRButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcCheckbox::OnLButtonUp(UINT flags, CPoint)
{
  // Order: mouse-up, then the toggle with its click callback, then the default handling. The watch
  // is checked after each owner call.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner) {
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
    if (!control.stands())
      return;
    owner->toggleByUser();
    if (!control.stands())
      return;
  }
  Default();
}

void WinMfcCheckbox::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcCheckbox::OnLButtonDblClk(UINT, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcCheckbox::OnMouseMove(UINT flags, CPoint point)
{
  // As a label's move, without redrawing: the box does not change when hovered.
  if (owner && owner->window()) {
    const double s = owner->uiScale(owner->window());
    // Pixels become units by dividing by the scale: at scale 2, pixel (10, 6) is (5, 3). Moves
    // under 0.01 units with unchanged modifiers are ignored.
    const aip::Point units(point.x / s, point.y / s);
    const int32_t modifiers = CustomEventsWidget::mouseModifiers(flags);
    const aip::Point& current = owner->currentPoint();
    if (std::fabs(units.x - current.x) >= 0.01 || std::fabs(units.y - current.y) >= 0.01 ||
        modifiers != owner->modifiers()) {
      Widget::scheduleTooltip(owner);
      // A hovered box passes the move on in pixels. The first move instead stores the point and
      // asks for a leave message, without which OnMouseLeave would never clear the hover.
      if (owner->isHovered()) {
        owner->mouseMove(aip::Point(point.x, point.y), modifiers);
      } else {
        owner->setCurrentPoint(units);
        owner->setModifiers(modifiers);
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        ::TrackMouseEvent(&track);
      }
      owner->setHovered(true);
    }
  }
  Default();
}

void WinMfcCheckbox::OnMouseLeave()
{
  if (owner) {
    owner->setHovered(false);
    Widget::cancelTooltip(owner);
  }
  Default();
}

// Not erased, because DrawItem fills the whole item rectangle itself.
BOOL WinMfcCheckbox::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcCheckbox::DrawItem(LPDRAWITEMSTRUCT item)
{
  using namespace qorpuiCheckbox_detail;
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t context = owner->themeContext();
  const aip::Color background = roleColor(context, 10);
  const aip::Color text = roleColor(context, IsWindowEnabled() ? 20 : 30);
  const double s = owner->uiScale(owner->window());
  {
    CBrush brush(static_cast<COLORREF>(background.toInt()));
    ::FillRect(dc, &r, brush);
  }
  CGdiPlusBitmapResource box;
  // The focused picture is used while keyboard focus is on this button. A picture that fails to
  // load is skipped, and the title is still drawn.
  if (loadPngResource(owner->boxImageId(::GetFocus() == m_hWnd), &box) && box.bitmap) {
    ImagePlacement at;
    at.x = r.left;
    // At scale 2 the box sits round(3 × 2) = 6 pixels below the item's top.
    at.y = r.top + static_cast<int>(geo::roundToInt(3.0 * s));
    at.width = static_cast<int>(box.bitmap->GetWidth());
    at.height = static_cast<int>(box.bitmap->GetHeight());
    if (IsWindowEnabled()) {
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(box.bitmap, at.x, at.y, at.width, at.height);
    } else {
      // A disabled box is drawn veiled against the background, and the loaded picture is handed
      // back whatever colour is asked for.
      drawVeiledImage(dc, at, background, darkUI(), [&](const aip::Color&) { return &box; });
    }
  }
  // The title starts 18 units to the right (36 pixels at scale 2) and reaches s pixels below the
  // item. It is drawn on one line, centred vertically.
  RECT title{r.left + static_cast<LONG>(geo::roundToInt(18.0 * s)), r.top, r.right,
             r.bottom + static_cast<LONG>(geo::roundToInt(s))};
  // The old mode and text colour are put back after the text, leaving the device context as it was
  // handed in.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, static_cast<COLORREF>(text.toInt()));
  std::u16string caption = aip::utf8ToWStringViaHost(owner->text());
  ::DrawTextExW(dc, &caption[0], -1, &title, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, nullptr);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

} // namespace pui
} // namespace qor
