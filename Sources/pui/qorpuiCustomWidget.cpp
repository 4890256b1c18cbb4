/*
 * Implements a widget that client callbacks draw and drive. WinMfcCustomWidget is the native child
 * window; its paint, mouse and leave messages call into CustomWidget, which runs a callback slot
 * through fire. fire records the widget in the UiGlobals member for that slot, pushes an app
 * context, refuses re-entry into a slot that is already running, and copes with the widget ending
 * inside the callback. The drawing primitives work only while drawOn has lent the paint DC through
 * drawingContext_, and they convert point coordinates to pixels with the window's UI scale. A
 * Panel can also be shown as a BorderlessPanel pop-up that the widget owns.
 */
#include "pui/qorpuiCustomWidget.h"

#include "aip/qoraipFont.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "pui/qorpuiWindowLists.h"
#include "utils/qorutilsStrings.h"
#include "win/GdiPlus.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {
namespace pui {

namespace qorpuiCustomWidget_detail {

// Finds the plugin's UI globals; the result is null without a plugin.
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// fire indexes this table by slot, so the order of its entries must follow the slot enum: Enter,
// Move, Leave, Down, Drag, Up, Draw.
Widget* UiGlobals::*const recordedAs[] = {&UiGlobals::mouseEnterWidget, &UiGlobals::mouseMoveWidget,
                                          &UiGlobals::mouseLeaveWidget, &UiGlobals::mouseDownWidget,
                                          &UiGlobals::mouseDragWidget,  &UiGlobals::mouseUpWidget,
                                          &UiGlobals::drawWidget};

// The rounded rectangle's segments appended to a GDI+ path.
// A GDI object selected into a DC for as long as this lives, then put back and deleted.
struct Selected
{
  // The previous object is put back before the new one is deleted, because an object still
  // selected into a DC is not deleted. owned is false for stock objects, which must not be
  // deleted.
  Selected(HDC dc, HGDIOBJ object, bool owned = true) : dc(dc), object(object), owned(owned)
  {
    old = ::SelectObject(dc, object);
  }
  ~Selected()
  {
    ::SelectObject(dc, old);
    if (owned)
      ::DeleteObject(object);
  }
  HDC dc;
  HGDIOBJ object;
  HGDIOBJ old;
  bool owned;
};

} // namespace qorpuiCustomWidget_detail

CustomWidget::CustomWidget(const aip::Rect& frame)
    : Widget(CustomWidgetKind, frame, std::string()), CustomEventsWidget(CustomWidgetKind)
{
  // The addresses of all callback slots are entered with the base before any callback is stored in
  // them.
  enterCallbackSlots(callbackSlots().data(), SlotCount);
  setTracksMouse(true);
}

// Every callback, including the drop callback, is cloned, so the copy owns its own callbacks. The
// pop-up panel is not copied.
CustomWidget::CustomWidget(const CustomWidget& other)
    : Widget(CustomWidgetKind, other.unadjustedFrame(), const_cast<CustomWidget&>(other).text()),
      CustomEventsWidget(CustomWidgetKind)
{
  enterCallbackSlots(callbackSlots().data(), SlotCount);
  setInset(other.inset());
  for (int i = 0; i < SlotCount; ++i)
    if (other.callbacks_[i])
      callbacks_[i] = other.callbacks_[i]->clone();
  if (utils::Callback* dropped = other.dropCallback())
    setDropCallback(dropped->clone());
  setTracksMouse(true);
}

CustomWidget::~CustomWidget()
{
  endCallbackSlots(callbackSlots().data(), SlotCount);
  UiGlobals* globals = qorpuiCustomWidget_detail::uiGlobals();
  // The pop-up is closed and deleted only while the globals still list it among the borderless
  // panels.
  if (globals && popupSource_ && popup_ && globals->borderlessPanels.contains(popup_)) {
    popup_->close();
    delete popup_;
  }
  popup_ = nullptr;
}

Widget* CustomWidget::clone() const
{
  return new CustomWidget(*this);
}

void CustomWidget::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* control = new WinMfcCustomWidget(this);
  setControl(control);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // Made with no class name; for a child window, the control id travels in the HMENU argument, as
  // Win32 expects.
  control->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, r.left, r.top, r.right - r.left,
                    r.bottom - r.top, window->nativeWindow()->m_hWnd,
                    reinterpret_cast<HMENU>(uintptr_t(controlId())));
  updateFont();
  Widget::createControl(window);
  markControlCreated();
}

void CustomWidget::redraw()
{
  if (hasControl())
    ::InvalidateRect(control()->m_hWnd, nullptr, FALSE);
}

void CustomWidget::update()
{
  redraw();
}

void CustomWidget::refresh()
{
  redraw();
}

std::array<utils::Callback**, CustomWidget::SlotCount> CustomWidget::callbackSlots()
{
  // The pointers point into callbacks_ and are valid only while this widget lives.
  std::array<utils::Callback**, SlotCount> slots{};
  for (int i = 0; i < SlotCount; ++i)
    slots[i] = &callbacks_[i];
  return slots;
}

void CustomWidget::store(Slot slot, utils::Callback* callback)
{
  // One object may answer several events: another slot may still hold the one replaced here.
  replaceOwnedCallback(callbacks_[slot], callback);
}

utils::Callback* CustomWidget::mouseEnterCallback() const
{
  return callbacks_[Enter];
}
void CustomWidget::setMouseEnterCallback(utils::Callback* callback)
{
  store(Enter, callback);
}
utils::Callback* CustomWidget::mouseMoveCallback() const
{
  return callbacks_[Move];
}
void CustomWidget::setMouseMoveCallback(utils::Callback* callback)
{
  store(Move, callback);
}
utils::Callback* CustomWidget::mouseLeaveCallback() const
{
  return callbacks_[Leave];
}
void CustomWidget::setMouseLeaveCallback(utils::Callback* callback)
{
  store(Leave, callback);
}
utils::Callback* CustomWidget::mouseDownCallback() const
{
  return callbacks_[Down];
}
void CustomWidget::setMouseDownCallback(utils::Callback* callback)
{
  store(Down, callback);
}
utils::Callback* CustomWidget::mouseDragCallback() const
{
  return callbacks_[Drag];
}
void CustomWidget::setMouseDragCallback(utils::Callback* callback)
{
  store(Drag, callback);
}
utils::Callback* CustomWidget::mouseUpCallback() const
{
  return callbacks_[Up];
}
void CustomWidget::setMouseUpCallback(utils::Callback* callback)
{
  store(Up, callback);
}
utils::Callback* CustomWidget::drawCallback() const
{
  return callbacks_[Draw];
}
void CustomWidget::setDrawCallback(utils::Callback* callback)
{
  store(Draw, callback);
}

CDC* CustomWidget::drawingContext() const
{
  return drawingContext_;
}

bool CustomWidget::erasesBackground() const
{
  return erasesBackground_;
}

void CustomWidget::setErasesBackground(bool erases)
{
  erasesBackground_ = erases;
}

bool CustomWidget::focusesOnClick() const
{
  return focusesOnClick_;
}

void CustomWidget::setFocusesOnClick(bool focuses)
{
  focusesOnClick_ = focuses;
}

bool CustomWidget::fire(Slot slot)
{
  // busy_ stops a slot's callback from running again inside itself: a nested fire of the same slot
  // returns false. The result is true once the callback has run.
  if (busy_[slot] || !callbacks_[slot])
    return false;
  if (UiGlobals* globals = qorpuiCustomWidget_detail::uiGlobals())
    globals->*qorpuiCustomWidget_detail::recordedAs[slot] = this;
  aip::Illustrator* app = aip::Illustrator::instance();
  // The flag only while the widget lives; the callback object is freed only after it returned.
  struct Busy
  {
    Running running;
    bool& flag;
    aip::Illustrator* app;
    ~Busy()
    {
      // If the callback ended the widget, busy_ belongs to a dead object and is left alone; the
      // context is popped either way.
      if (running.objectLives())
        flag = false;
      if (app)
        app->popAppContext();
    }
  };
  if (app)
    app->pushAppContext();
  busy_[slot] = true;
  // The guard is built after the flag is set and the context pushed, so its destructor undoes
  // both, even when run throws.
  Busy guard{{watchLife(), callbacks_[slot]}, busy_[slot], app};
  guard.running.run();
  return true;
}

bool CustomWidget::fireMouseEnter()
{
  return fire(Enter);
}

bool CustomWidget::fireMouseLeave()
{
  return fire(Leave);
}

bool CustomWidget::handleMouseDown()
{
  return fire(Down);
}

bool CustomWidget::handleMouseUp()
{
  return fire(Up);
}

bool CustomWidget::handleMouseMove()
{
  return fire(Move);
}

bool CustomWidget::handleMouseDrag()
{
  return fire(Drag);
}

bool CustomWidget::handleDraw()
{
  // Every draw starts in black, whatever colour the last one ended with.
  color_ = aip::Color::black();
  return fire(Draw);
}

bool CustomWidget::drawOn(CDC* dc)
{
  // Without globals or a draw callback nothing is drawn, and no DC is lent.
  if (!qorpuiCustomWidget_detail::uiGlobals() || !callbacks_[Draw])
    return false;
  drawingContext_ = dc;
  color_ = aip::Color::black();
  struct Forget
  {
    LifeWatch life;
    CDC*& dc;
    ~Forget()
    {
      if (life.lives())
        dc = nullptr;
    }
  } forget{watchLife(), drawingContext_};
  return fire(Draw);
}

void CustomWidget::setColor(const aip::Color& color)
{
  color_ = color;
}

bool CustomWidget::canDraw() const
{
  // Drawing needs a control, a window and a lent DC with a live handle.
  return hasControl() && window() && drawingContext_ && drawingContext_->m_hDC;
}

double CustomWidget::scale() const
{
  return uiScale(window());
}

RECT CustomWidget::scaledRect(const aip::Rect& rect) const
{
  // The origin and the size are each scaled and rounded; the far edges follow from them.
  const double s = scale();
  // With x 10.3, width 20.3 and scale 2, left is round(20.6) = 21 and right is 21 + round(40.6) =
  // 62.
  const LONG left = roundedPixels(rect.origin.x * s), top = roundedPixels(rect.origin.y * s);
  return RECT{left, top, left + roundedPixels(rect.size.width * s),
              top + roundedPixels(rect.size.height * s)};
}

void CustomWidget::drawLine(const aip::Point& from, const aip::Point& to)
{
  using qorpuiCustomWidget_detail::Selected;
  if (!canDraw())
    return;
  HDC dc = drawingContext_->m_hDC;
  const double s = scale();
  const COLORREF colour = colorRefOf(color_);
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, colour));
  const int x2 = roundedPixels(to.x * s), y2 = roundedPixels(to.y * s);
  ::MoveToEx(dc, roundedPixels(from.x * s), roundedPixels(from.y * s), nullptr);
  ::LineTo(dc, x2, y2);
  ::SetPixel(dc, x2, y2, colour);
}

void CustomWidget::drawRect(const aip::Rect& rect, bool filled)
{
  if (!canDraw())
    return;
  const RECT r = scaledRect(rect);
  if (filled)
    fillSolid(drawingContext_->m_hDC, r, colorRefOf(color_));
  else
    frameSolid(drawingContext_->m_hDC, r, colorRefOf(color_));
}

void CustomWidget::drawRoundedRect(const aip::Rect& rect, double radius, bool filled)
{
  if (!canDraw())
    return;
  const double s = scale();
  // The radius is capped at half the shorter side: a 10 by 6 rectangle with radius 5 uses 3.
  radius = std::min({radius, rect.size.width / 2.0, rect.size.height / 2.0});
  // Each coordinate and size in whole device pixels, as every primitive places them.
  const auto pixels = [s](double units) { return static_cast<double>(geo::roundToInt(units * s)); };
  const aip::Rect scaled(pixels(rect.origin.x), pixels(rect.origin.y), pixels(rect.size.width),
                         pixels(rect.size.height));
  Gdiplus::GraphicsPath path(Gdiplus::FillModeWinding);
  addRoundedRectPath(path, scaled, radius * s);
  path.CloseFigure();
  Gdiplus::Graphics graphics(drawingContext_->m_hDC);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  const Gdiplus::Color colour = opaqueArgbOf(color_);
  if (filled) {
    Gdiplus::SolidBrush brush(colour);
    graphics.FillPath(&brush, &path);
  }
  // The outline is drawn whether or not the path was filled.
  Gdiplus::Pen pen(colour, 1.0f);
  graphics.DrawPath(&pen, &path);
}

void CustomWidget::drawEllipse(const aip::Rect& rect, bool filled)
{
  using qorpuiCustomWidget_detail::Selected;
  if (!canDraw())
    return;
  HDC dc = drawingContext_->m_hDC;
  const COLORREF colour = colorRefOf(color_);
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, colour));
  // A filled ellipse gets a solid brush that is deleted afterwards. An outline gets the stock null
  // brush, which is not deleted.
  Selected brush(dc, filled ? static_cast<HGDIOBJ>(::CreateSolidBrush(colour)) : ::GetStockObject(NULL_BRUSH),
                 filled);
  const RECT r = scaledRect(rect);
  ::Ellipse(dc, r.left, r.top, r.right, r.bottom);
}

void CustomWidget::drawPolygon(const aip::Point* points, uint32_t count, bool filled)
{
  using qorpuiCustomWidget_detail::Selected;
  if (!canDraw() || !points || count == 0)
    return;
  if (!filled) {
    // The outline is an open chain: the last point is not joined to the first, so 3 points draw 2
    // lines.
    for (uint32_t i = 0; i + 1 < count; ++i)
      drawLine(points[i], points[i + 1]);
    return;
  }
  HDC dc = drawingContext_->m_hDC;
  const double s = scale();
  const COLORREF colour = colorRefOf(color_);
  std::vector<POINT> scaled;
  for (uint32_t i = 0; i < count; ++i)
    scaled.push_back(POINT{roundedPixels(points[i].x * s), roundedPixels(points[i].y * s)});
  Selected pen(dc, ::CreatePen(PS_SOLID, 1, colour));
  Selected brush(dc, ::CreateSolidBrush(colour));
  ::Polygon(dc, scaled.data(), static_cast<int>(scaled.size()));
}

void CustomWidget::drawImage(const aip::Point& origin, uint16_t id)
{
  // An id of 0 draws nothing.
  if (!canDraw() || id == 0)
    return;
  CGdiPlusBitmapResource picture;
  if (!loadPngResource(id, &picture) || !picture.bitmap)
    return;
  const double s = scale();
  Gdiplus::Graphics graphics(drawingContext_->m_hDC);
  // Only the origin is scaled; the bitmap is drawn at its own pixel size.
  graphics.DrawImage(picture.bitmap, roundedPixels(origin.x * s), roundedPixels(origin.y * s),
                     static_cast<INT>(picture.bitmap->GetWidth()),
                     static_cast<INT>(picture.bitmap->GetHeight()));
}

void CustomWidget::drawText(const aip::Point& origin, const std::string& text, const aip::Font& font,
                            double size)
{
  using qorpuiCustomWidget_detail::Selected;
  if (!canDraw() || text.empty())
    return;
  HDC dc = drawingContext_->m_hDC;
  std::u16string face(4096, u'\0');
  // The buffer holds 4096 units and 4095 are offered, leaving room for the terminator. If the
  // suite or the call fails, the face name is emptied.
  if (aip::acquireFontSuite() && aip::fontSuite->getFontFaceName &&
      aip::fontSuite->getFontFaceName(font.key(), &face[0], 4095) == kHostNoErr)
    face.resize(std::char_traits<char16_t>::length(face.c_str()));
  else
    face.clear();
  const double s = scale();
  // A negative height asks for the character height. For example, size 12 at 96 DPI gives -16
  // pixels. size is truncated to an int first.
  Selected chosen(dc, ::CreateFontW(-::MulDiv(static_cast<int>(size), Widget::fontDpi(dc), 72), 0, 0, 0,
                                    FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str()));
  const aip::Rect frame = unadjustedFrame();
  // The right and bottom edges are the frame's own scaled width and height, not the origin plus a
  // size.
  RECT area{roundedPixels(origin.x * s), roundedPixels(origin.y * s), roundedPixels(frame.size.width * s),
            roundedPixels(frame.size.height * s)};
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColour = ::SetTextColor(dc, colorRefOf(color_));
  std::u16string units = utils::utf8ToUtf16(text);
  // The terminator is added because DrawTextExW is given -1 as the length.
  units.push_back(u'\0');
  ::DrawTextExW(dc, &units[0], -1, &area, DT_NOPREFIX | DT_SINGLELINE, nullptr);
  ::SetTextColor(dc, oldColour);
  ::SetBkMode(dc, oldMode);
}

Panel* CustomWidget::popupPanel() const
{
  return popupSource_;
}

void CustomWidget::setPopupPanel(Panel* panel)
{
  // A different panel, or none, discards the existing pop-up after emptying it; setting the same
  // panel keeps the pop-up.
  if (popup_ && panel != popupSource_) {
    popup_->populate(nullptr);
    delete popup_;
    popup_ = nullptr;
  }
  popupSource_ = panel;
}

void CustomWidget::showPopup(const aip::Point& point)
{
  UiGlobals* globals = qorpuiCustomWidget_detail::uiGlobals();
  if (!globals || !popupSource_)
    return;
  if (popup_) {
    // Asking again while the pop-up is visible closes it.
    if (popup_->isVisible()) {
      popup_->close();
      return;
    }
    // The press that closed the pop-up by taking the activation does not open it again.
    if (popup_->closedAt() + 0.2 > BorderlessPanel::now()) {
      popup_->close();
      return;
    }
  }
  Window* placed = window();
  if (hasControl() && placed) {
    const aip::Size panelSize = popupSource_->frame().size;
    // The pop-up is 6 points larger than the panel in each direction. It is placed at the click
    // point relative to the control's screen rectangle, 8 below it.
    const aip::Size size(panelSize.width + 6.0, panelSize.height + 6.0);
    if (popup_)
      popup_->setSize(size);
    else
      popup_ = new BorderlessPanel(placed->kind() == 2, aip::Point(0.0, 0.0), size);
    RECT r;
    ::GetWindowRect(control()->m_hWnd, &r);
    popup_->setOrigin(aip::Point(r.left + point.x, r.top + point.y + 8.0));
  }
  BorderlessPanel* parent = nullptr;
  // In a window of kind -1, the first visible borderless panel on the same window is kept open
  // once and linked as the pop-up's parent.
  if (placed && placed->kind() == -1) {
    for (BorderlessPanel* panel : globals->borderlessPanels)
      if (panel->isVisible() && panel->window() == placed) {
        parent = panel;
        break;
      }
    if (parent)
      parent->setKeepOpenOnce(true);
  }
  // Without a control or a window no pop-up exists yet, so nothing is shown.
  if (!popup_)
    return;
  popup_->populate(popupSource_);
  popup_->show();
  popup_->setLinkedPanel(parent);
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcCustomWidget, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

WinMfcCustomWidget::~WinMfcCustomWidget()
{
  // The drop target made in CreateEx is deleted with the control.
  delete dropTarget;
}

BOOL WinMfcCustomWidget::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                                  int y, int width, int height, HWND parent, HMENU idOrMenu, LPVOID param)
{
  const BOOL made =
      CWnd::CreateEx(exStyle, className, windowName, style, x, y, width, height, parent, idOrMenu, param);
  // The drop target is made and attached whatever the result of the window creation.
  dropTarget = new WinMfcDragDropTarget();
  dropTarget->attach(owner);
  return made;
}

BOOL WinMfcCustomWidget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // While the owner draws, paint and erase messages are answered at once, 0 for paint and 1 for
  // erase, so nothing paints over the drawing in progress.
  if (owner && owner->isDrawing() && (message == WM_PAINT || message == WM_ERASEBKGND)) {
    if (result)
      *result = message == WM_PAINT ? 0 : 1;
    return TRUE;
  }
  return CWnd::OnWndMsg(message, wParam, lParam, result);
}

void WinMfcCustomWidget::OnPaint()
{
  // The default paint runs first; the callback then draws through a window DC.
  CWnd::OnPaint();
  if (!owner || !owner->drawCallback())
    return;
  // The draw callback may end the widget, and this control with it.
  const HWND self = m_hWnd;
  HDC windowDc = ::GetWindowDC(self);
  CDC dc(windowDc);
  owner->drawOn(&dc);
  ::ReleaseDC(self, windowDc);
}

BOOL WinMfcCustomWidget::OnEraseBkgnd(CDC* dc)
{
  if (owner && owner->erasesBackground() && dc) {
    RECT box{};
    dc->GetClipBox(&box);
    // The clip box is filled with a colour from the owner's theme; TRUE is returned in every case,
    // so the default erase never runs.
    const COLORREF background = colorRefOf(themeRoleColor(themeContextOf(owner), 10));
    const COLORREF old = dc->SetBkColor(background);
    fillSolid(dc->m_hDC, box, background);
    dc->SetBkColor(old);
  }
  return TRUE;
}

void WinMfcCustomWidget::OnLButtonDown(UINT flags, CPoint point)
{
  // The watch is taken before any callback, so Default is not called on a control a callback
  // destroyed.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (!owner) {
    Default();
    return;
  }
  if (owner->focusesOnClick())
    owner->focus();
  owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
  // After the default handling, a press in a window of kind -1 closes all borderless panels.
  if (owner->window() && owner->window()->kind() == -1)
    closeAllBorderlessPanels();
}

void WinMfcCustomWidget::OnRButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcCustomWidget::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcCustomWidget::OnRButtonUp(UINT flags, CPoint point)
{
  // A right release is handled like a left release.
  OnLButtonUp(flags, point);
}

void WinMfcCustomWidget::OnLButtonDblClk(UINT, CPoint)
{
  // Double-clicks reach only the default handling; the widget is not told.
  Default();
}

// Follows hoverMouseMove's rules, but fires the enter callback on the first move. After the
// default handling, it starts a text drag while a draggable widget tracks a press.
void WinMfcCustomWidget::OnMouseMove(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (!owner || !owner->window()) {
    Default();
    return;
  }
  const double s = owner->uiScale(owner->window());
  const aip::Point units(point.x / s, point.y / s);
  const int32_t modifiers = CustomEventsWidget::mouseModifiers(flags);
  const aip::Point& current = owner->currentPoint();
  if (std::fabs(units.x - current.x) < 0.01 && std::fabs(units.y - current.y) < 0.01 &&
      modifiers == owner->modifiers()) {
    Default();
    return;
  }
  Widget::scheduleTooltip(owner);
  if (owner->isHovered()) {
    owner->mouseMove(aip::Point(point.x, point.y), modifiers);
  } else {
    owner->setCurrentPoint(units);
    owner->setModifiers(modifiers);
    owner->fireMouseEnter();
    // The enter callback may have ended the control; then no leave tracking is asked for.
    if (!control.stands())
      return;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, HOVER_DEFAULT};
    ::TrackMouseEvent(&track);
  }
  owner->setHovered(true);
  Default();
  if (owner->isTracking() && owner->isDraggable())
    startTextDrag(utils::utf8ToUtf16(dragTextOf(owner, owner)));
}

void WinMfcCustomWidget::OnMouseLeave()
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner) {
    // The hover ends before the leave callback runs, so the callback sees the widget as no longer
    // hovered.
    owner->setHovered(false);
    owner->fireMouseLeave();
    if (!control.stands())
      return;
    Widget::cancelTooltip(owner);
  }
  Default();
}

} // namespace pui
} // namespace qor
