/*
 * Builds, copies and destroys radio buttons, keeps the states of a group's members consistent, and
 * supplies the two owner-drawn native controls. A titled button gets a WinMfcTextRadioButton,
 * which draws a state picture chosen by radioPictureId and then the title. An image button gets a
 * WinMfcImageRadioButton, which draws a themed, framed face holding its own image. A left release
 * on either control goes through leftReleased: it reports mouseUp, turns the button on with
 * setState(1) and fires the click. clicked, installed by installClickHandler as the click
 * callback, runs updateGroup and then the client's clickCallback_, which every constructor first
 * registers with enterCallbackSlots.
 */
#include "pui/qorpuiRadioButton.h"

#include "aip/qoraipHostStrings.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiRadioButtonGroup.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

namespace qor {
namespace pui {

RadioButton::RadioButton(const aip::Point& origin, double width, const std::string& title, int32_t state,
                         utils::Callback* clickCallback)
    : Widget(RadioButtonWidgetKind, aip::Rect(origin.x, origin.y, width, 20.0), std::string()),
      CustomEventsWidget(RadioButtonWidgetKind)
{
  // clickCallback_ is entered as a callback slot before anything is stored in it; the destructor's
  // endCallbackSlots is what releases it.
  enterCallbackSlots({&clickCallback_});
  installClickHandler();
  setText(title);
  state_ = state;
  setClickCallback(clickCallback);
}

RadioButton::RadioButton(const aip::Rect& frame, const ImageIds& ids, int32_t state,
                         utils::Callback* clickCallback)
    : Widget(RadioButtonWidgetKind, frame, std::string()), CustomEventsWidget(RadioButtonWidgetKind)
{
  enterCallbackSlots({&clickCallback_});
  // The ids are stored before anything else, so the button counts as an image button from the
  // start: text() reports "" and setText drops any title.
  storeImageIds(ids);
  installClickHandler();
  state_ = state;
  setClickCallback(clickCallback);
}

RadioButton::RadioButton(const RadioButton& other)
    : Widget(RadioButtonWidgetKind, other.unadjustedFrame(), const_cast<RadioButton&>(other).text()),
      ImageWidget(), CustomEventsWidget(RadioButtonWidgetKind)
{
  enterCallbackSlots({&clickCallback_});
  setInset(other.inset());
  setSvgSize(other.svgSize());
  auxiliaryFlag_ = other.auxiliaryFlag_;
  // SVG ids take precedence over PNG ids, and only one of the two kinds is copied.
  if (other.hasSvgIds())
    storeSvgIds(other.svgIds());
  else if (other.hasImageIds())
    storeImageIds(other.imageIds());
  setText(const_cast<RadioButton&>(other).text());
  // group_ is not copied, so the copy starts outside any group and the group update inside
  // setState returns at once.
  setState(other.state());
  installClickHandler();
  // The client's callback is cloned rather than shared, so each button releases its own through
  // its slot.
  if (other.clickCallback_)
    clickCallback_ = other.clickCallback_->clone();
}

RadioButton::~RadioButton()
{
  // The handler (in both click slots of the base) and the client's callback, each deleted once.
  endCallbackSlots({&clickCallback_});
  if (group_) {
    // A destroyed button must not stay the group's selection, which the group would turn on later.
    if (group_->selected() == this)
      group_->setSelected(nullptr);
    // The link is cleared after leaving the group, so nothing later in the teardown can reach the
    // group.
    group_->remove(this);
    group_ = nullptr;
  }
}

void RadioButton::installClickHandler()
{
  // One handler runs for a click and for a double click: the click slot owns it, the double-click
  // slot only runs it.
  ClickWidget::setClickCallback(new utils::__Callback<RadioButton>(this, &RadioButton::clicked));
  shareClickWithDoubleClick(true);
}

Widget* RadioButton::clone() const
{
  return new RadioButton(*this);
}

std::string RadioButton::text()
{
  return hasImage() ? std::string() : Widget::text();
}

void RadioButton::setText(const std::string& text)
{
  if (!hasImage())
    Widget::setText(text);
}

void RadioButton::update() {}

int32_t RadioButton::state() const
{
  return state_;
}

void RadioButton::setState(int32_t state)
{
  state_ = state;
  redraw();
  updateGroup();
}

void RadioButton::setOn(bool on)
{
  // Only 1 or 0: the mixed state -1 is reachable only through setState.
  setState(on ? 1 : 0);
}

RadioButtonGroup* RadioButton::group() const
{
  return group_;
}

bool RadioButton::auxiliaryFlag() const
{
  return auxiliaryFlag_;
}

utils::Callback* RadioButton::clickCallback() const
{
  return clickCallback_;
}

void RadioButton::setClickCallback(utils::Callback* callback)
{
  replaceOwnedCallback(clickCallback_, callback);
}

utils::Callback* RadioButton::doubleClickCallback() const
{
  // Always null: the double-click slot only runs the shared click handler, so no separate client
  // callback is kept.
  return nullptr;
}

void RadioButton::setDoubleClickCallback(utils::Callback* callback)
{
  // Setters own what they are given: one that is not kept is freed, unless a slot holds it.
  discardOwnedCallback(callback);
}

void RadioButton::clicked()
{
  // The group is settled first, so the client's callback sees the final states of all members.
  updateGroup();
  // The callback may end the button or replace its own slot.
  if (clickCallback_)
    Running(watchLife(), clickCallback_).run();
}

// Drives the other members from this button's state v using storeState, which skips their own
// group update. The loop may visit this button too, so state_ is restored at the end. Values other
// than 1, 0 and -1 change no member and are only stored.
void RadioButton::updateGroup()
{
  if (!group_)
    return;
  const int32_t v = state_;
  int on = 0, mixed = 0;
  RadioButton* lastMixed = nullptr;
  for (RadioButton* member : *group_->buttons()) {
    if (!member)
      continue;
    // On: every member is stored as off; this button gets its 1 back after the loop.
    if (v == 1) {
      member->storeState(0);
      member->redraw();
    } else if (v == -1) {
      if (member->state() == 1) {
        member->storeState(-1);
        member->redraw();
      }
    } else if (v == 0) {
      if (member->state() == 1)
        ++on;
      else if (member->state() == -1) {
        ++mixed;
        lastMixed = member;
      }
    }
  }
  // Example: in a group of three, turning the only lit button off leaves on = 0 and mixed = 0, so
  // the group's selected member is lit again. With exactly one mixed member, that member is turned
  // on instead. Nothing changes if no member is selected.
  if (v == 0 && group_->selected()) {
    if (on == 0 && mixed == 0) {
      group_->selected()->storeState(1);
      group_->selected()->redraw();
    } else if (mixed == 1 && lastMixed) {
      // setState rather than storeState: that member's own group update then turns every other
      // member off.
      lastMixed->setState(1);
    }
  }
  state_ = v;
  redraw();
}

void RadioButton::createControl(Window* window)
{
  // Without a window or its native window, no control is made and the control is not marked as
  // created.
  if (!window || !window->nativeWindow())
    return;
  // The class is fixed here: images given later leave a titled button drawing no title.
  const bool image = hasImage();
  CButton* control = image ? static_cast<CButton*>(new WinMfcImageRadioButton(this))
                           : static_cast<CButton*>(new WinMfcTextRadioButton(this));
  setControl(control);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // An image button gets an empty caption; its face comes entirely from DrawItem.
  const std::u16string caption = image ? std::u16string() : aip::utf8ToWStringViaHost(Widget::text());
  // BS_OWNERDRAW leaves all painting to the DrawItem of the chosen class.
  control->Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, window->nativeWindow(),
                  controlId());
  // Only a titled button draws text, so only it needs the font.
  if (!image)
    updateFont();
  Widget::createControl(window);
  // Marked only after the base part has moved the control to its scaled place.
  markControlCreated();
}

uint16_t radioPictureId(int32_t state, bool focused, double scale, bool dark)
{
  const int base = state == 1 ? 540 : state == -1 ? 520 : 500;
  const int step = scale <= 1.01 ? 0 : scale <= 1.51 ? 1 : 2;
  return static_cast<uint16_t>(base + (focused ? 10 : 0) + step + (dark ? 60 : 0));
}

// The controls.

namespace qorpuiRadioButton_detail {
// A release turns the button on wherever the pointer is.
void leftReleased(RadioButton* owner, UINT flags)
{
  // mouseUp is reported before the state changes, and the click fires only after the button is on.
  owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  owner->setState(1);
  owner->fireClick();
}
} // namespace qorpuiRadioButton_detail

BEGIN_MESSAGE_MAP(WinMfcTextRadioButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

WinMfcTextRadioButton::~WinMfcTextRadioButton() = default;

void WinMfcTextRadioButton::OnLButtonDown(UINT flags, CPoint point)
{
  // The watch is taken before the owner is called; if a handler destroys the control, Default is
  // skipped because the window is gone.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcTextRadioButton::OnRButtonDown(UINT flags, CPoint point)
{
  // A right press is handled like a left one; Default still forwards the right-button message
  // being handled.
  OnLButtonDown(flags, point);
}

void WinMfcTextRadioButton::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner) {
    qorpuiRadioButton_detail::leftReleased(owner, flags);
    if (!control.stands())
      return;
  }
  // With no owner, the release goes straight to default processing.
  Default();
}

void WinMfcTextRadioButton::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcTextRadioButton::OnLButtonDblClk(UINT, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  // A double click does not set the state here; it only fires the double-click slot, which runs
  // the shared click handler.
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcTextRadioButton::OnMouseMove(UINT flags, CPoint point)
{
  // The titled button looks the same hovered or not: nothing is redrawn.
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
}

void WinMfcTextRadioButton::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

BOOL WinMfcTextRadioButton::OnEraseBkgnd(CDC*)
{
  // TRUE leaves the background unerased; DrawItem fills the whole item itself.
  return TRUE;
}

BEGIN_MESSAGE_MAP(WinMfcImageRadioButton, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

WinMfcImageRadioButton::~WinMfcImageRadioButton() = default;

void WinMfcImageRadioButton::OnLButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcImageRadioButton::OnRButtonDown(UINT flags, CPoint point)
{
  OnLButtonDown(flags, point);
}

void WinMfcImageRadioButton::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner) {
    qorpuiRadioButton_detail::leftReleased(owner, flags);
    if (!control.stands())
      return;
    // Only the image button redraws after a release, because its face colour depends on the state
    // (4 when on).
    owner->redraw();
  }
  Default();
}

void WinMfcImageRadioButton::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcImageRadioButton::OnLButtonDblClk(UINT, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcImageRadioButton::OnMouseMove(UINT flags, CPoint point)
{
  // Hover is tracked with a redraw, unlike the titled button: the face colour and the rollover
  // image both change with hover.
  trackHoverMove(owner, m_hWnd, flags, point);
  Default();
}

void WinMfcImageRadioButton::OnMouseLeave()
{
  trackHoverLeave(owner);
  Default();
}

BOOL WinMfcImageRadioButton::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcTextRadioButton::DrawItem(LPDRAWITEMSTRUCT item)
{
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t context = themeContextOf(owner);
  const aip::Color background = themeRoleColor(context, 10);
  // The text colour follows whether the native window is enabled; the picture below follows the
  // owner's enabled().
  const COLORREF text = colorRefOf(themeRoleColor(context, IsWindowEnabled() ? 20 : 30));
  const double s = owner->uiScale(owner->window());
  const bool dark = darkInterface();
  fillSolid(dc, r, colorRefOf(background));

  CGdiPlusBitmapResource picture;
  if (loadPngResource(radioPictureId(owner->state(), owner->hasFocus(), s, dark), &picture) &&
      picture.bitmap) {
    ImagePlacement at;
    // The picture sits 2 and 5 scaled pixels in from the top-left corner; at scale 2 that is 4 and
    // 10.
    at.x = r.left + roundedPixels(2.0 * s);
    at.y = r.top + roundedPixels(5.0 * s);
    at.width = static_cast<int>(picture.bitmap->GetWidth());
    at.height = static_cast<int>(picture.bitmap->GetHeight());
    if (owner->enabled()) {
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(picture.bitmap, at.x, at.y, at.width, at.height);
    } else {
      // A disabled button draws the same picture through the veil, against the background colour.
      drawVeiledImage(dc, at, background, dark, [&](const aip::Color&) { return &picture; });
    }
  }

  // The title starts 18 scaled pixels from the left edge, clear of the picture (36 at scale 2),
  // and the box runs one scaled pixel below the item.
  RECT title{r.left + roundedPixels(18.0 * s), r.top, r.right, r.bottom + roundedPixels(s)};
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, text);
  std::u16string caption = aip::utf8ToWStringViaHost(owner->text());
  // DrawTextExW takes a writable pointer and, with length -1, reads up to this pushed terminator.
  caption.push_back(u'\0');
  ::DrawTextExW(dc, &caption[0], -1, &title, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, nullptr);
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

void WinMfcImageRadioButton::DrawItem(LPDRAWITEMSTRUCT item)
{
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t context = themeContextOf(owner);
  const aip::Color background = themeRoleColor(context, 10);
  const double s = owner->uiScale(owner->window());
  const bool dark = darkInterface();
  const bool enabled = owner->enabled();
  // Disabled gives 1; otherwise on gives 4 even when hovered, hovered gives 3, and anything else
  // gives 2.
  const int32_t colourState = !enabled ? 1 : owner->state() == 1 ? 4 : owner->isHovered() ? 3 : 2;
  ThemeColorSet set;
  themeControlColors(themeComponentOf(owner), colourState, set);
  const bool rollover = owner->isHovered();
  // Fetches the light or dark image, or its rollover form, drawn against the colour behind it;
  // made is filled by the image call and passed on to centredImage.
  auto picture = [&](const aip::Color& behind, double* made) -> CGdiPlusBitmap* {
    CGdiPlusBitmap* bitmap = nullptr;
    aip::Color colour(behind);
    const ImageIds ids = owner->imageIds();
    // The rollover picture only when its 1x PNG id is given (an SVG-only button keeps its picture).
    const bool useRollover = rollover && ids.ids[dark ? 15 : 10] != 0;
    const bool found = dark ? (useRollover ? owner->darkRolloverImage(s, &bitmap, made, &colour)
                                           : owner->darkImage(s, &bitmap, made, &colour))
                            : (useRollover ? owner->lightRolloverImage(s, &bitmap, made, &colour)
                                           : owner->lightImage(s, &bitmap, made, &colour));
    // Null unless the call succeeded and produced a bitmap holding a bitmap.
    return found && bitmap && bitmap->bitmap ? bitmap : nullptr;
  };
  double made = 1.0;
  if (enabled) {
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    // Enabled: the face inside a 3-pixel margin is filled, the image is centred on it, then three
    // frames are drawn from the outer edge inwards.
    fillSolid(dc, insetRect(r, 3), colorRefOf(set.color4));
    if (CGdiPlusBitmap* bitmap = picture(set.color4, &made)) {
      const ImagePlacement at = centredImage(*bitmap, s, made, r.right - r.left, r.bottom - r.top);
      Gdiplus::Graphics graphics(dc);
      graphics.DrawImage(bitmap->bitmap, at.x, at.y, at.width, at.height);
    }
    frameSolid(dc, r, colorRefOf(set.color1));
    frameSolid(dc, insetRect(r, 1), colorRefOf(set.color2));
    frameSolid(dc, insetRect(r, 2), colorRefOf(set.color3));
    ::SetBkMode(dc, oldMode);
  } else {
    // Disabled: a one-pixel outer ring in the role-80 colour, with the interior filled with the
    // background.
    fillSolid(dc, r, colorRefOf(themeRoleColor(context, 80)));
    fillSolid(dc, insetRect(r, 1), colorRefOf(background));
    if (CGdiPlusBitmap* bitmap = picture(background, &made)) {
      const ImagePlacement at = centredImage(*bitmap, s, made, r.right - r.left, r.bottom - r.top);
      // The veil asks the lambda again for each base colour it needs.
      drawVeiledImage(dc, at, background, dark, [&](const aip::Color& base) { return picture(base, &made); });
    }
  }
}

} // namespace pui
} // namespace qor
