/*
 * Builds the box widget and paints it. A box is either a titled group box or a divider two units
 * thick. createControl makes a transparent child window, WinMfcBox, at the widget's scaled place.
 * That window draws everything while its background is erased: it takes the theme's box colours
 * and draws etched lines with the polyline helper, plus the title for a group box. A left click
 * gets the default handling first and may then close the open pop-ups.
 */
#include "pui/qorpuiBox.h"

#include "aip/qoraipHostStrings.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiWindow.h"
#include "pui/qorpuiWindowLists.h"

#include <initializer_list>
#include <vector>

namespace qor {
namespace pui {

Box::Box(const aip::Rect& frame, const std::string& title)
    : Widget(BoxWidgetKind, frame, title), CustomEventsWidget(BoxWidgetKind)
{
}

// The frame runs the given length along the axis and is 2 across. For example, a horizontal
// divider at (10, 20) of length 100 gets Rect(10, 20, 100, 2) and an empty title.
Box::Box(const aip::Point& origin, double length, bool horizontal)
    : Widget(BoxWidgetKind,
             horizontal ? aip::Rect(origin.x, origin.y, length, 2.0)
                        : aip::Rect(origin.x, origin.y, 2.0, length),
             std::string()),
      CustomEventsWidget(BoxWidgetKind), isDivider_(true), horizontal_(horizontal)
{
}

// Used by clone(). It rebuilds from the unadjusted frame and stored title and keeps the divider
// flags.
Box::Box(const Box& other)
    : Widget(BoxWidgetKind, other.unadjustedFrame(), other.cachedText()), CustomEventsWidget(BoxWidgetKind),
      isDivider_(other.isDivider_), horizontal_(other.horizontal_)
{
  // The inset must be copied separately because the base takes the unadjusted frame.
  setInset(other.inset());
  setText(other.cachedText());
}

Box::~Box() = default;

Widget* Box::clone() const
{
  return new Box(*this);
}

std::string Box::text()
{
  // The title as stored: the control's own text is never read.
  return cachedText();
}

void Box::setText(const std::string& text)
{
  Widget::setText(text);
  // The title is drawn while the background is erased.
  if (hasControl())
    ::InvalidateRect(control()->m_hWnd, nullptr, TRUE);
}

bool Box::enabled() const
{
  return true;
}

void Box::setEnabled(bool) {}

void Box::updateFont() {}

bool Box::isDivider() const
{
  return isDivider_;
}

bool Box::isHorizontal() const
{
  return horizontal_;
}

bool Box::isVertical() const
{
  return !horizontal_;
}

void Box::createControl(Window* window)
{
  // Without a native window no control is made, and the widget stays without one.
  if (!window || !window->nativeWindow())
    return;
  auto* control = new WinMfcBox(this);
  setControl(control);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // WS_EX_TRANSPARENT lets the siblings beneath paint first. The control id goes in as the
  // child-window id in the HMENU slot.
  control->CreateEx(WS_EX_TRANSPARENT, nullptr, nullptr, WS_CHILD | WS_VISIBLE, r.left, r.top,
                    r.right - r.left, r.bottom - r.top, window->nativeWindow()->m_hWnd,
                    reinterpret_cast<HMENU>(uintptr_t(controlId())));
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

BEGIN_MESSAGE_MAP(WinMfcBox, CWnd)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

WinMfcBox::~WinMfcBox() = default;

namespace qorpuiBox_detail {
// Lines through the points with a one-pixel pen of the colour.
void polyline(HDC dc, std::initializer_list<POINT> points, COLORREF color)
{
  // The first point moves and every later one draws, so a single PolyDraw joins all the points. An
  // empty list draws nothing. A fresh pen is made per call and deleted only after the old object
  // is selected back.
  std::vector<POINT> all(points);
  std::vector<BYTE> types(all.size(), PT_LINETO);
  if (!types.empty())
    types[0] = PT_MOVETO;
  HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = ::SelectObject(dc, pen);
  ::PolyDraw(dc, all.data(), types.data(), static_cast<int>(all.size()));
  ::SelectObject(dc, old);
  ::DeleteObject(pen);
}
} // namespace qorpuiBox_detail

BOOL WinMfcBox::OnEraseBkgnd(CDC* cdc)
{
  using qorpuiBox_detail::polyline;
  // With no owner or DC it paints nothing but still reports the background as erased.
  if (!owner || !cdc)
    return TRUE;
  HDC dc = cdc->m_hDC;
  const int32_t context = themeContextOf(owner);
  Window* window = owner->window();
  const double s = owner->uiScale(window);
  RECT c{};
  ::GetClipBox(dc, &c);
  ThemeColorSet set;
  themeBoxColors(themeComponentOf(owner), set);
  // A disabled window swaps the text colour (color2) for role 30.
  if (!IsWindowEnabled())
    set.color2 = themeRoleColor(context, 30);
  const COLORREF oldText = ::SetTextColor(dc, colorRefOf(set.color2));
  const COLORREF oldBack = ::SetBkColor(dc, colorRefOf(set.color1));
  // c3 and c4 are the two shades of each etched line pair.
  const COLORREF c3 = colorRefOf(set.color3), c4 = colorRefOf(set.color4);
  const aip::Rect frame = owner->frame();
  if (owner->isDivider()) {
    if (owner->isHorizontal()) {
      polyline(dc, {{c.left, c.top}, {c.right, c.top}}, c3);
      // The second line is drawn only when the frame is at least 2 thick, which a constructor-made
      // divider always is.
      if (frame.size.height >= 2)
        polyline(dc, {{c.left, c.top + 1}, {c.right, c.top + 1}}, c4);
    } else {
      polyline(dc, {{c.left, c.top}, {c.left, c.bottom}}, c3);
      if (frame.size.width >= 2)
        polyline(dc, {{c.left + 1, c.top}, {c.left + 1, c.bottom}}, c4);
    }
  } else {
    // The top edge drops 6 scaled units to leave room for the title, and the right and bottom
    // edges come in by one scaled unit. At scale 2 that gives t = top + 12, r = right - 2, b =
    // bottom - 2.
    const int t = c.top + roundedPixels(6.0 * s), r = c.right - roundedPixels(s),
              b = c.bottom - roundedPixels(s);
    polyline(dc, {{c.left, t}, {r, t}, {r, b}, {c.left, b}, {c.left, t}}, c4);
    // The same outline is drawn again one pixel up and one pixel in, in the other shade, which
    // gives the etched look.
    polyline(dc,
             {{c.left + 1, t - 1}, {r - 1, t - 1}, {r - 1, b - 1}, {c.left + 1, b - 1}, {c.left + 1, t - 1}},
             c3);
    std::u16string title = aip::utf8ToWStringViaHost(owner->text());
    if (!title.empty()) {
      // The title area is inset 5 scaled units from each side and reaches 4 units below the top
      // line, so the title sits across that line.
      RECT area{c.left + roundedPixels(5.0 * s), c.top, r - roundedPixels(5.0 * s),
                t + roundedPixels(4.0 * s)};
      CFont font;
      // The negative height asks for the character height in points at the DC's DPI. For example,
      // 9 pt at 96 DPI gives MulDiv(9, 96, 72) = 12, so the height is -12.
      font.CreateFont(-::MulDiv(owner->fontPointSize(), Widget::fontDpi(dc), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                      1, 0, 0, 0, 0, u"Tahoma");
      HGDIOBJ oldFont = ::SelectObject(dc, font);
      // The text is passed with length -1, so DrawTextExW reads up to this terminator.
      title.push_back(u'\0');
      ::DrawTextExW(dc, &title[0], -1, &area, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER,
                    nullptr);
      area.right += roundedPixels(4.0 * s);
      ::DrawTextExW(dc, &title[0], -1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX, nullptr);
      ::SelectObject(dc, oldFont);
    }
  }
  ::SetBkColor(dc, oldBack);
  ::SetTextColor(dc, oldText);
  // Returning TRUE keeps Windows from erasing over the drawing.
  return TRUE;
}

void WinMfcBox::OnLButtonDown(UINT, CPoint)
{
  // The control's default click handling runs before any pop-up is closed.
  Default();
  // A click on a box outside a pop-up closes the open pop-ups.
  if (owner && owner->window() && owner->window()->kind() != -1)
    closeAllBorderlessPanels();
}

} // namespace pui
} // namespace qor
