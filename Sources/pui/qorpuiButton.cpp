/*
 * Builds the push button and its two owner-drawn controls. createControl picks once, by whether an
 * image is set, between a text control and an image control. Both controls pass mouse messages to
 * shared helpers, which call the widget's mouseDown, mouseUp, fireClick and fireDoubleClick. Their
 * DrawItem paints a face from paintFace using theme colours looked up by context and role, then
 * either the centred title or the picture for the dark or light UI and the hover state.
 */
#include "pui/qorpuiButton.h"

#include "aip/qoraipColor.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "hostapi/UserInterfaceThemeSuite.h"
#include "pui/qorpuiFrameAdjustments.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiButton_detail {
COLORREF colorRef(const aip::Color& color)
{
  // The colour's integer form is used unchanged as the COLORREF.
  return static_cast<COLORREF>(color.toInt());
}

aip::Color roleColor(int32_t context, int32_t role)
{
  aip::Illustrator* app = aip::Illustrator::instance();
  // With no application instance every role comes back black, so painting still goes ahead.
  if (!app)
    return aip::Color::black();
  return app->themeColor(context, role);
}

void frame(HDC dc, const RECT& rect, COLORREF color)
{
  // The brush is temporary and is freed when the call returns.
  CBrush brush(color);
  ::FrameRect(dc, &rect, brush);
}

void fill(HDC dc, const RECT& rect, COLORREF color)
{
  CBrush brush(color);
  ::FillRect(dc, &rect, brush);
}

RECT shrunk(RECT rect, int by)
{
  ::InflateRect(&rect, -by, -by);
  return rect;
}

// What both button controls paint first: the theme's colours for the state and the three frames
// around the face (the outer one marks the emphasised button and the focus).
struct Face
{
  int32_t context;
  ThemeColorSet set;
  aip::Color background;
};

Face paintFace(const Button& owner, HDC dc, const RECT& r, int32_t state, bool focused)
{
  Face face;
  face.context = owner.themeContext();
  // The colour set index is 0 for context 20 (dialog-kind windows) and 1 otherwise.
  themeControlColors(face.context == 20 ? 0 : 1, state, face.set);
  face.background = roleColor(face.context, 10);
  const COLORREF focus = colorRef(roleColor(face.context, 70));
  // Only style 2 lets focus recolour the outer ring. Other styles always use color1 there, while
  // the second ring shows focus for every style. With three rings, a 21-pixel-high button keeps a
  // filled face 15 pixels high.
  const COLORREF outer =
      owner.style() == 2 ? (focused ? focus : colorRef(face.set.color2)) : colorRef(face.set.color1);
  frame(dc, r, outer);
  frame(dc, shrunk(r, 1), focused ? focus : colorRef(face.set.color2));
  frame(dc, shrunk(r, 2), colorRef(face.set.color3));
  fill(dc, shrunk(r, 3), colorRef(face.set.color4));
  return face;
}
} // namespace qorpuiButton_detail

// The origin and width are shifted by buttonFrameAdjustment, and the height is fixed at 21.
Button::Button(const aip::Point& origin, double width, const std::string& title,
               utils::Callback* clickCallback)
    : Widget(ButtonWidgetKind,
             aip::Rect(origin.x + buttonFrameAdjustment.origin.x, origin.y + buttonFrameAdjustment.origin.y,
                       width + buttonFrameAdjustment.size.width, 21.0),
             std::string()),
      CustomEventsWidget(ButtonWidgetKind)
{
  // The theme suite is acquired before the button can paint.
  aip::acquireSuite(aip::uiThemeSuite, kUserInterfaceThemeSuiteName, kUserInterfaceThemeSuiteVersion);
  setInset(buttonFrameAdjustment);
  ImageIds images;
  SvgIds svgs;
  // Both id sets ask for the hover highlight, which makes an image button draw state 3 while
  // hovered.
  images.hoverHighlight = svgs.hoverHighlight = true;
  storeImageIds(images);
  storeSvgIds(svgs);
  setText(title);
  setClickCallback(clickCallback);
}

// The title is read through the non-const text(), so an image button copies "". SVG ids take
// precedence over bitmap ids. The callback is cloned so that each button owns its own, and null
// stays null.
Button::Button(const Button& other)
    : Widget(other.kind(), other.unadjustedFrame(), const_cast<Button&>(other).text()), ImageWidget(),
      CustomEventsWidget(ButtonWidgetKind)
{
  setInset(other.inset());
  setSvgSize(other.svgSize());
  if (other.hasSvgIds())
    storeSvgIds(other.svgIds());
  else
    storeImageIds(other.imageIds());
  setClickCallback(other.clickCallback() ? other.clickCallback()->clone() : nullptr);
}

Button::~Button() = default;

Widget* Button::clone() const
{
  return new Button(*this);
}

std::string Button::text()
{
  return hasImage() ? std::string() : Widget::text();
}

void Button::setText(const std::string& text)
{
  if (!hasImage())
    Widget::setText(text);
}

int32_t Button::style() const
{
  return style_;
}

void Button::setStyle(int32_t style)
{
  style_ = style;
  // The redraw makes a style change show at once.
  redraw();
}

void Button::update() {}

int32_t Button::themeContext() const
{
  Window* placed = window();
  return placed && (placed->kind() == 2 || placed->kind() == 4) ? 20 : 10;
}

void Button::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  // The class is fixed here: images given later leave a text button drawing an empty title.
  const bool image = hasImage();
  // The control class depends on whether an image is set at this moment.
  CButton* button = image ? static_cast<CButton*>(new WinMfcImageButton(this))
                          : static_cast<CButton*>(new WinMfcTextButton(this));
  setControl(button);
  RECT r = pixelFrame(window);
  // An image control gets an empty caption; a text control gets the UTF-16 title.
  const std::u16string caption = image ? std::u16string() : aip::utf8ToWStringViaHost(Widget::text());
  button->Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, window->nativeWindow(),
                 controlId());
  if (!image)
    updateFont();
  Widget::createControl(window);
  // Setting the stored style again redraws it now that a control exists.
  setStyle(style_);
  markControlCreated();
}

double buttonWidthForHeight(const std::string& text, double height, double pointSize)
{
  // For example, text measuring 60 gives a width of 80.
  return textWidthForHeight(text, height, pointSize) + 20.0;
}

// The controls.

// The mouse, as both controls take it; `repaint` is the text button's redraw after presses, releases
// and double clicks.
namespace qorpuiButton_detail {
void pressed(Button* owner, CPoint point, UINT flags, bool repaint)
{
  if (!owner)
    return;
  // The modifiers come from the message's key flags; the point is in the control's client
  // coordinates.
  owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (repaint)
    owner->redraw();
}

// Both answer whether the control still stands: a click may end the button, or take it out of its window.
bool released(Button* owner, UINT flags, bool left, bool repaint)
{
  if (!owner)
    return true;
  // The watch is taken before the callbacks, because mouseUp or the click may destroy the button
  // or its control. Once that happens, nothing more touches it: there is no redraw, and the caller
  // skips Default().
  const Widget::ControlWatch control = owner->watchControl();
  owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  // Only a left release fires a click; a right release only reports mouseUp.
  if (left)
    owner->fireClick();
  if (!control.stands())
    return false;
  if (repaint)
    owner->redraw();
  return true;
}

bool doubleClicked(Button* owner, bool repaint)
{
  if (!owner)
    return true;
  const Widget::ControlWatch control = owner->watchControl();
  // A double click fires only the double-click callback, without mouseDown or mouseUp.
  owner->fireDoubleClick();
  if (!control.stands())
    return false;
  if (repaint)
    owner->redraw();
  return true;
}
} // namespace qorpuiButton_detail

BEGIN_MESSAGE_MAP(WinMfcTextButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcTextButton::~WinMfcTextButton() = default;

void WinMfcTextButton::OnLButtonDown(UINT flags, CPoint point)
{
  qorpuiButton_detail::pressed(owner, point, flags, true);
  // The widget sees the press before the button's own press handling runs.
  Default();
}

void WinMfcTextButton::OnRButtonDown(UINT flags, CPoint point)
{
  qorpuiButton_detail::pressed(owner, point, flags, true);
  Default();
}

void WinMfcTextButton::OnLButtonUp(UINT flags, CPoint)
{
  // Default handling runs only while the control still stands.
  if (qorpuiButton_detail::released(owner, flags, true, true))
    Default();
}

void WinMfcTextButton::OnRButtonUp(UINT flags, CPoint)
{
  if (qorpuiButton_detail::released(owner, flags, false, true))
    Default();
}

void WinMfcTextButton::OnLButtonDblClk(UINT, CPoint)
{
  if (qorpuiButton_detail::doubleClicked(owner, true))
    Default();
}

void WinMfcTextButton::OnMouseMove(UINT flags, CPoint point)
{
  trackHoverMove(owner, m_hWnd, flags, point);
  Default();
}

void WinMfcTextButton::OnMouseLeave()
{
  trackHoverLeave(owner);
  Default();
}

BOOL WinMfcTextButton::OnEraseBkgnd(CDC*)
{
  // Nothing is erased because DrawItem covers the whole rectangle itself.
  return TRUE;
}

BEGIN_MESSAGE_MAP(WinMfcImageButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcImageButton::~WinMfcImageButton() = default;

void WinMfcImageButton::OnLButtonDown(UINT flags, CPoint point)
{
  // An image control does not redraw on presses, releases or double clicks.
  qorpuiButton_detail::pressed(owner, point, flags, false);
  Default();
}

void WinMfcImageButton::OnRButtonDown(UINT flags, CPoint point)
{
  qorpuiButton_detail::pressed(owner, point, flags, false);
  Default();
}

void WinMfcImageButton::OnLButtonUp(UINT flags, CPoint)
{
  if (qorpuiButton_detail::released(owner, flags, true, false))
    Default();
}

void WinMfcImageButton::OnRButtonUp(UINT flags, CPoint)
{
  if (qorpuiButton_detail::released(owner, flags, false, false))
    Default();
}

void WinMfcImageButton::OnLButtonDblClk(UINT, CPoint)
{
  if (qorpuiButton_detail::doubleClicked(owner, false))
    Default();
}

void WinMfcImageButton::OnMouseMove(UINT flags, CPoint point)
{
  trackHoverMove(owner, m_hWnd, flags, point);
  Default();
}

void WinMfcImageButton::OnMouseLeave()
{
  trackHoverLeave(owner);
  Default();
}

BOOL WinMfcImageButton::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcTextButton::DrawItem(LPDRAWITEMSTRUCT item)
{
  using namespace qorpuiButton_detail;
  // Nothing is drawn until the button has a window.
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t context = owner->themeContext();
  // The text colour follows the window's enabled state, role 20 or 30. The face state follows the
  // widget: 1 when disabled, 3 when hovered, 2 otherwise.
  const COLORREF text = colorRef(roleColor(context, IsWindowEnabled() ? 20 : 30));
  const int32_t state = !owner->enabled() ? 1 : owner->isHovered() ? 3 : 2;
  fill(dc, r, colorRef(roleColor(context, 10)));
  paintFace(*owner, dc, r, state, ::GetFocus() == m_hWnd);
  COLORREF oldColor = ::SetTextColor(dc, text);
  int oldMode = ::SetBkMode(dc, TRANSPARENT);
  // DT_NOPREFIX makes an ampersand in the title show literally.
  std::u16string title = aip::utf8ToWStringViaHost(owner->text());
  RECT area = r;
  ::DrawTextExW(dc, &title[0], -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, nullptr);
  ::SetBkMode(dc, oldMode);
  ::SetTextColor(dc, oldColor);
}

void WinMfcImageButton::DrawItem(LPDRAWITEMSTRUCT item)
{
  using namespace qorpuiButton_detail;
  if (!owner || !owner->window() || !item || !owner->hasImage())
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const double s = owner->uiScale(owner->window());
  aip::Illustrator* app = aip::Illustrator::instance();
  const bool dark = app && app->isDarkUI();
  // The rollover picture is used only while hovered, and only if one exists.
  const bool rollover = owner->isHovered() && owner->hasRolloverImage();
  // The picture for the brightness and the hover state, over a background colour.
  auto picture = [&](const aip::Color& behind, double* made) {
    CGdiPlusBitmap* bitmap = nullptr;
    aip::Color colour(behind);
    const bool found = dark ? (rollover ? owner->darkRolloverImage(s, &bitmap, made, &colour)
                                        : owner->darkImage(s, &bitmap, made, &colour))
                            : (rollover ? owner->lightRolloverImage(s, &bitmap, made, &colour)
                                        : owner->lightImage(s, &bitmap, made, &colour));
    return found && bitmap && bitmap->bitmap ? bitmap : nullptr;
  };
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  double made = 1.0;
  if (IsWindowEnabled()) {
    const bool highlight = owner->imageIds().hoverHighlight || owner->svgIds().hoverHighlight;
    // The hover state 3 needs the highlight to be requested in either id set.
    const Face face =
        paintFace(*owner, dc, r, owner->isHovered() && highlight ? 3 : 2, ::GetFocus() == m_hWnd);
    // The picture is fetched over the face's fill colour, color4.
    if (CGdiPlusBitmap* bitmap = picture(face.set.color4, &made)) {
      const ImagePlacement at = centredImage(*bitmap, s, made, r.right - r.left, r.bottom - r.top);
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(bitmap->bitmap, at.x, at.y, at.width, at.height);
    }
  } else {
    // A one-pixel grey border and the veiled picture.
    const int32_t context = owner->themeContext();
    const aip::Color background = roleColor(context, 10);
    // Role 80 fills the whole rectangle, then role 10 fills inside it, leaving a one-pixel border.
    fill(dc, r, colorRef(roleColor(context, 80)));
    fill(dc, shrunk(r, 1), colorRef(background));
    if (CGdiPlusBitmap* bitmap = picture(background, &made)) {
      const ImagePlacement at = centredImage(*bitmap, s, made, r.right - r.left, r.bottom - r.top);
      // drawVeiledImage can fetch the picture again over another base colour through this
      // callback.
      drawVeiledImage(dc, at, background, dark, [&](const aip::Color& base) { return picture(base, &made); });
    }
  }
  ::SetBkMode(dc, oldMode);
}

} // namespace pui
} // namespace qor
