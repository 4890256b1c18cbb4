/*
 * Implements the label widget, which shows either a line of text or an image and draws both
 * through owner-drawn buttons: WinMfcTextLabel for text, WinMfcImageLabel for images. While the
 * label has an image, the text, bold, italic and justification setters are ignored. The attach
 * setters leave at most one of a text field, a text view or a panel tied to the label. Mouse
 * messages reach the Label through the helpers in qorpuiLabel_detail, and a left release fires a
 * click that selects the tied text or toggles a borderless pop-up showing the tied panel.
 * createControl builds the control only for a window that already has a native window.
 */
#include "pui/qorpuiLabel.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiFrameAdjustments.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "win/GdiPlus.h"

#include <cmath>
#include <memory>

namespace qor {
namespace pui {

namespace qorpuiLabel_detail {

// Asks the host application for the theme colour of a role in a context, and answers black when
// there is no application instance. In this file role 10 is the background, 20 and 30 are enabled
// and disabled text, and 80 is the hover border.
aip::Color roleColor(int32_t context, int32_t role)
{
  aip::Illustrator* app = aip::Illustrator::instance();
  if (!app)
    return aip::Color::black();
  return app->themeColor(context, role);
}

// False when there is no application instance, so a missing host paints the light variant.
bool darkUI()
{
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkUI();
}

// The colour's packed integer is used directly as the COLORREF.
void fill(HDC dc, const RECT& rect, const aip::Color& color)
{
  CBrush brush(static_cast<COLORREF>(color.toInt()));
  ::FillRect(dc, &rect, brush);
}

// Maps a 0…1 component to a byte, for example 0.2 × 255 = 51.
BYTE channel(double value)
{
  return BYTE(geo::roundToInt(value * 255.0));
}

// Gdiplus::Color takes alpha first; the default alpha of 1 gives 255, fully opaque.
Gdiplus::Color gdiColor(const aip::Color& color, double alpha = 1.0)
{
  return Gdiplus::Color(channel(alpha), channel(color.r), channel(color.g), channel(color.b));
}

// The background both label painters start from: a one-pixel hover border when highlighted, and the
// role-10 background, lightened when highlighted. Answers the background and shrinks fill to its area.
aip::Color paintBackground(const Label& label, HDC dc, RECT& fill, bool skipBorder)
{
  const int32_t context = label.themeContext();
  aip::Color background = roleColor(context, 10);
  const bool highlight = label.highlighted();
  // The border is the outer pixel ring. The whole rect is filled with the border colour and then
  // shrunk by one pixel on every side, so a 100 × 20 rect leaves a 98 × 18 area for the
  // background.
  if (highlight && !skipBorder) {
    qorpuiLabel_detail::fill(dc, fill, roleColor(context, 80));
    ::InflateRect(&fill, -1, -1);
  }
  // A hovered, highlighting label is lightened by 0.3 in the dark UI and by 0.2 in the light UI.
  if (highlight)
    background.lighten(darkUI() ? 0.3 : 0.2);
  qorpuiLabel_detail::fill(dc, fill, background);
  // Callers reuse this colour: the image painter renders SVGs over it and builds the disabled veil
  // from it.
  return background;
}

// GDI+ path the theme's rounded rectangles are laid into.
} // namespace qorpuiLabel_detail

// The frame is the given location shifted by labelFrameAdjustment's origin, with the width grown
// by its width and a fixed height of 14 units. Both shape colours start black, and there are no
// text colours, so the theme's are used.
Label::Label(const aip::Point& location, double width, const std::string& text)
    : Widget(LabelWidgetKind,
             aip::Rect(location.x + labelFrameAdjustment.origin.x, location.y + labelFrameAdjustment.origin.y,
                       width + labelFrameAdjustment.size.width, 14.0),
             std::string()),
      CustomEventsWidget(LabelWidgetKind), shapeColorLight_(aip::Color::black()),
      shapeColorDark_(aip::Color::black())
{
  setInset(labelFrameAdjustment);
  Widget::setText(text);
}

// The text stays empty; the ids go to the image part.
Label::Label(const aip::Rect& frame, const ImageIds& ids)
    : Widget(LabelWidgetKind, frame, std::string()), ImageWidget(ids), CustomEventsWidget(LabelWidgetKind),
      shapeColorLight_(aip::Color::black()), shapeColorDark_(aip::Color::black())
{
  setInset(labelFrameAdjustment);
}

// Text is read through Label::text, so copying an image label gives empty text. Only one kind of
// ids is carried over: SVG ids when the source has them, otherwise PNG ids. Loaded bitmaps are not
// copied. Text colours are deep-copied, so each label owns its own, and the three callbacks are
// cloned.
Label::Label(const Label& other)
    : Widget(other.kind(), other.unadjustedFrame(), const_cast<Label&>(other).Label::text()), ImageWidget(),
      CustomEventsWidget(LabelWidgetKind), backgroundShape_(other.backgroundShape_),
      shapeColorLight_(other.shapeColorLight_), shapeColorDark_(other.shapeColorDark_),
      textColorLight_(other.textColorLight_ ? new aip::Color(*other.textColorLight_) : nullptr),
      textColorDark_(other.textColorDark_ ? new aip::Color(*other.textColorDark_) : nullptr)
{
  setInset(other.inset());
  setSvgSize(other.svgSize());
  if (other.hasSvgIds())
    storeSvgIds(other.svgIds());
  else
    storeImageIds(other.imageIds());
  setClickCallback(other.clickCallback() ? other.clickCallback()->clone() : nullptr);
  setDoubleClickCallback(other.doubleClickCallback() ? other.doubleClickCallback()->clone() : nullptr);
  setDropCallback(other.dropCallback() ? other.dropCallback()->clone() : nullptr);
}

Label::~Label()
{
  // Untying first clears the back-pointer of a field or view that still points here, so it never
  // refers to a deleted label.
  untieText();
  if (attachedPanel_ && popupPanel_) {
    BasePlugin* plugin = BasePlugin::instance();
    UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
    // The pop-up is closed and deleted only while the plug-in's UI globals still list it among the
    // borderless panels.
    if (globals && globals->borderlessPanels.contains(popupPanel_)) {
      popupPanel_->close();
      delete popupPanel_;
    }
  }
  popupPanel_ = nullptr;
  delete textColorLight_;
  delete textColorDark_;
}

Label* Label::clone() const
{
  return new Label(*this);
}

std::string Label::text()
{
  // An image label reports no text.
  return hasImage() ? std::string() : Widget::text();
}

void Label::setText(const std::string& text)
{
  if (!hasImage())
    Widget::setText(text);
}

// Intentionally empty; labels have no state to refresh.
void Label::update() {}

void Label::setBold(bool bold)
{
  if (!hasImage())
    TextWidget::setBold(bold);
}

void Label::setItalic(bool italic)
{
  if (!hasImage())
    TextWidget::setItalic(italic);
}

int32_t Label::justification() const
{
  // An image label reports justification 0.
  return hasImage() ? 0 : TextWidget::justification();
}

void Label::setJustification(int32_t justification)
{
  if (!hasImage())
    TextWidget::setJustification(justification);
}

void Label::setImageIds(const ImageIds& ids)
{
  // The ids are replaced only when the label already has PNG ids. Otherwise only the hover flag is
  // taken, so a text or SVG label keeps its kind.
  if (hasImageIds())
    ImageWidget::setImageIds(ids);
  else
    storeHoverHighlight(ids.hoverHighlight);
}

void Label::setSvgIds(const SvgIds& ids)
{
  if (hasSvgIds())
    ImageWidget::setSvgIds(ids);
  else
    storeHoverHighlight(ids.hoverHighlight);
}

void Label::storeHoverHighlight(bool highlight)
{
  // Writes the flag into both id sets, so highlighted() sees it whichever kind is in use. Nothing
  // is redrawn or forgotten.
  ImageIds images = imageIds();
  SvgIds svgs = svgIds();
  images.hoverHighlight = svgs.hoverHighlight = highlight;
  storeImageIds(images);
  storeSvgIds(svgs);
}

int32_t Label::backgroundShape() const
{
  return backgroundShape_;
}

void Label::setBackgroundShape(int32_t shape)
{
  backgroundShape_ = shape;
  redraw();
}

void Label::shapeColors(aip::Color& light, aip::Color& dark) const
{
  light = shapeColorLight_;
  dark = shapeColorDark_;
}

void Label::setShapeColors(const aip::Color& light, const aip::Color& dark)
{
  shapeColorLight_ = light;
  shapeColorDark_ = dark;
  redraw();
}

bool Label::textColors(aip::Color& light, aip::Color& dark) const
{
  // Both colours must be set; otherwise the caller keeps the theme's text colour.
  if (!textColorLight_ || !textColorDark_)
    return false;
  light = *textColorLight_;
  dark = *textColorDark_;
  return true;
}

void Label::setTextColors(const aip::Color& light, const aip::Color& dark)
{
  // The label owns both colour objects; the old ones are freed before the new ones are stored.
  delete textColorLight_;
  delete textColorDark_;
  textColorLight_ = new aip::Color(light);
  textColorDark_ = new aip::Color(dark);
  redraw();
}

TextField* Label::attachedTextField() const
{
  return attachedTextField_;
}

void Label::untieText()
{
  // A back-pointer is cleared only if the field or view still points at this label, so one already
  // tied to another label keeps its tie.
  if (attachedTextField_ && attachedTextField_->attachedLabel() == this)
    attachedTextField_->setAttachedLabelPointer(nullptr);
  if (attachedTextView_ && attachedTextView_->attachedLabel() == this)
    attachedTextView_->setAttachedLabelPointer(nullptr);
  attachedTextField_ = nullptr;
  attachedTextView_ = nullptr;
}

void Label::dropPopup()
{
  if (!popupPanel_)
    return;
  // The pop-up is emptied of its panel before it is deleted.
  popupPanel_->populate(nullptr);
  delete popupPanel_;
  popupPanel_ = nullptr;
}

void Label::setAttachedTextField(TextField* field)
{
  // The field leaves the label it was tied to.
  if (field && field->attachedLabel() && field->attachedLabel() != this)
    field->attachedLabel()->setAttachedTextField(nullptr);
  // This clears the field's pointer even when it points here. untieText below therefore leaves it
  // alone, and the final line sets it again.
  if (field)
    field->setAttachedLabelPointer(nullptr);
  // Tying a field drops any tied panel and its pop-up, and untieText drops any view, so at most
  // one of the three stays tied.
  if (attachedPanel_) {
    attachedPanel_ = nullptr;
    dropPopup();
    redraw();
  }
  untieText();
  attachedTextField_ = field;
  if (field)
    field->setAttachedLabelPointer(this);
}

TextView* Label::attachedTextView() const
{
  return attachedTextView_;
}

void Label::setAttachedTextView(TextView* view)
{
  // Same order as setAttachedTextField, with a view in place of a field.
  if (view && view->attachedLabel() && view->attachedLabel() != this)
    view->attachedLabel()->setAttachedTextView(nullptr);
  if (view)
    view->setAttachedLabelPointer(nullptr);
  if (attachedPanel_) {
    attachedPanel_ = nullptr;
    dropPopup();
    redraw();
  }
  untieText();
  attachedTextView_ = view;
  if (view)
    view->setAttachedLabelPointer(this);
}

Panel* Label::attachedPanel() const
{
  return attachedPanel_;
}

void Label::setAttachedPanel(Panel* panel)
{
  untieText();
  // The pop-up survives re-attaching the same panel and is dropped for any other panel, including
  // null.
  if (popupPanel_ && panel != attachedPanel_)
    dropPopup();
  attachedPanel_ = panel;
  redraw();
}

void Label::fireClick()
{
  // The click's callback may end the label.
  const LifeWatch life = watchLife();
  ClickWidget::fireClick();
  // After the callback the label may be gone, and no member may be touched.
  if (!life.lives())
    return;
  BasePlugin* plugin = BasePlugin::instance();
  // A disabled label, or one without a plug-in and UI globals, does nothing beyond the callback.
  if (!enabled() || !plugin || !plugin->uiGlobals())
    return;
  // A field gets its whole text selected, from 0 to its byte length.
  if (attachedTextField_)
    attachedTextField_->setSelection(0, static_cast<int32_t>(attachedTextField_->text().size()));
  else if (attachedPanel_)
    togglePopup();
  else if (attachedTextView_)
    // The whole text as the control counts it: its CR LF line ends are two units each, one byte in
    // the view's own text.
    attachedTextView_->setSelection(0, attachedTextView_->hasControl()
                                           ? ::GetWindowTextLengthW(attachedTextView_->control()->m_hWnd)
                                           : static_cast<int32_t>(attachedTextView_->text().size()));
}

void Label::togglePopup()
{
  // fireClick has already checked that the plug-in and its globals exist.
  UiGlobals* globals = BasePlugin::instance()->uiGlobals();
  if (popupPanel_) {
    if (popupPanel_->isVisible()) {
      popupPanel_->close();
      return;
    }
    // The click that closed the pop-up by taking the activation does not open it again.
    if (popupPanel_->closedAt() + 0.2 > BorderlessPanel::now()) {
      popupPanel_->close();
      return;
    }
  }
  Window* placed = window();
  if (hasControl() && placed) {
    const aip::Size panelSize = attachedPanel_->frame().size;
    // The pop-up is the panel's size plus 6 units each way; a 200 × 100 panel gets a 206 × 106
    // pop-up.
    const aip::Size size(panelSize.width + 6.0, panelSize.height + 6.0);
    if (popupPanel_)
      popupPanel_->setSize(size);
    else
      popupPanel_ = new BorderlessPanel(placed->kind() == 2, aip::Point(0.0, 0.0), size);
    RECT r;
    ::GetWindowRect(control()->m_hWnd, &r);
    // Placed at the control's screen left, 1.5 label heights below its top edge: a 14-unit label
    // at top 300 gives y = 321.
    popupPanel_->setOrigin(aip::Point(r.left, r.top + 1.5 * frame().size.height));
  }
  // Without a control or window, and with no earlier pop-up, there is nothing to show.
  if (!popupPanel_)
    return;
  BorderlessPanel* parent = nullptr;
  if (placed && placed->kind() == -1) {
    // Opened from inside another pop-up: that one stays open while this one takes the activation.
    for (BorderlessPanel* panel : globals->borderlessPanels)
      if (panel->window() == placed) {
        parent = panel;
        break;
      }
    if (parent)
      parent->setKeepOpenOnce(true);
  } else {
    // From an ordinary window, every other visible pop-up is closed first, so only this one stays
    // open.
    for (BorderlessPanel* panel : globals->borderlessPanels)
      if (panel != popupPanel_ && panel->isVisible())
        panel->close();
  }
  popupPanel_->populate(attachedPanel_);
  popupPanel_->show();
  // A modal pop-up has closed again by now; the link closes the outer pop-up with the inner one.
  popupPanel_->setLinkedPanel(parent);
}

int32_t Label::themeContext() const
{
  Window* placed = window();
  // Labels in windows of kind 2 or 4 use theme context 20; all others use 10.
  return placed && (placed->kind() == 2 || placed->kind() == 4) ? 20 : 10;
}

bool Label::highlighted() const
{
  // Either set's flag counts; storeHoverHighlight keeps the two equal.
  return isHovered() && (imageIds().hoverHighlight || svgIds().hoverHighlight);
}

void Label::createControl(Window* window)
{
  // Without a native parent window no control is made, and the label stays control-less.
  if (!window || !window->nativeWindow())
    return;
  CButton* control = nullptr;
  std::u16string caption;
  // An image label gets the image control and an empty caption. A text label tracks the mouse for
  // hover and drags, and gets its text converted to UTF-16 by the host.
  if (hasImage()) {
    control = new WinMfcImageLabel(this);
  } else {
    setTracksMouse(true);
    control = new WinMfcTextLabel(this);
    caption = aip::utf8ToWStringViaHost(Widget::text());
  }
  setControl(control);
  control->Create(caption.c_str(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, pixelFrame(window),
                  window->nativeWindow(), controlId());
  // Only the text control has a font to apply.
  if (!hasImage())
    applyFont();
  Widget::createControl(window);
  // Marked created only after the base class has finished its own setup.
  markControlCreated();
}

// The controls.

namespace qorpuiLabel_detail {
void pressed(Label* owner, UINT flags, CPoint point)
{
  // The press point is in the control's client pixels.
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
}

void released(Label* owner, UINT flags, bool left)
{
  if (!owner)
    return;
  owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  // Only a left release fires a click; a right release ends the press only.
  if (left)
    owner->fireClick();
}

WinMfcDragDropTarget* attachedDropTarget(Label* owner)
{
  // Each control owns the drop target made here and deletes it in its destructor.
  auto* target = new WinMfcDragDropTarget();
  target->attach(owner);
  return target;
}
} // namespace qorpuiLabel_detail

// Both label controls route the same mouse, leave and erase messages to their handlers.
BEGIN_MESSAGE_MAP(WinMfcTextLabel, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcTextLabel::~WinMfcTextLabel()
{
  delete dropTarget;
}

BOOL WinMfcTextLabel::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  if (!CButton::Create(caption, style, rect, parent, id))
    return FALSE;
  // The drop target is made only once the window exists, so a failed Create leaves none.
  dropTarget = qorpuiLabel_detail::attachedDropTarget(owner);
  return TRUE;
}

void WinMfcTextLabel::OnLButtonDown(UINT flags, CPoint point)
{
  qorpuiLabel_detail::pressed(owner, flags, point);
  Default();
}

void WinMfcTextLabel::OnRButtonDown(UINT flags, CPoint point)
{
  qorpuiLabel_detail::pressed(owner, flags, point);
  Default();
}

void WinMfcTextLabel::OnLButtonUp(UINT flags, CPoint)
{
  // The click's callback may end the label, and this control with it.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  qorpuiLabel_detail::released(owner, flags, true);
  // Calling Default on a destroyed control would touch a freed window.
  if (!control.stands())
    return;
  Default();
}

void WinMfcTextLabel::OnRButtonUp(UINT flags, CPoint)
{
  qorpuiLabel_detail::released(owner, flags, false);
  Default();
}

void WinMfcTextLabel::OnLButtonDblClk(UINT, CPoint)
{
  // The double-click callback may end the label and its control, just as a release may.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcTextLabel::OnMouseMove(UINT flags, CPoint point)
{
  // A text label follows its presses, so a move with the button held drags it. The drag loop takes
  // the release, so the label goes on tracking after a drag: only a held button starts another.
  if (trackHoverMove(owner, m_hWnd, flags, point) && (flags & MK_LBUTTON) && owner->isTracking() &&
      owner->isDraggable())
    startTextDrag(owner, owner);
  // Default lets the button keep its own mouse handling after tracking.
  Default();
}

void WinMfcTextLabel::OnMouseLeave()
{
  trackHoverLeave(owner);
  Default();
}

BOOL WinMfcTextLabel::OnEraseBkgnd(CDC*)
{
  // DrawItem paints every pixel of the item rect, so the erase is skipped.
  return TRUE;
}

BEGIN_MESSAGE_MAP(WinMfcImageLabel, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_MOUSELEAVE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

WinMfcImageLabel::~WinMfcImageLabel()
{
  delete dropTarget;
}

BOOL WinMfcImageLabel::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  if (!CButton::Create(caption, style, rect, parent, id))
    return FALSE;
  dropTarget = qorpuiLabel_detail::attachedDropTarget(owner);
  return TRUE;
}

void WinMfcImageLabel::OnLButtonDown(UINT flags, CPoint point)
{
  // Forwards the press first; the drag, if any, starts from the same press.
  qorpuiLabel_detail::pressed(owner, flags, point);
  // An image label is dragged from the press.
  if (owner && owner->isDraggable())
    startTextDrag(owner, owner);
  Default();
}

void WinMfcImageLabel::OnRButtonDown(UINT flags, CPoint point)
{
  qorpuiLabel_detail::pressed(owner, flags, point);
  Default();
}

void WinMfcImageLabel::OnLButtonUp(UINT flags, CPoint)
{
  // The click's callback may end the label, and this control with it.
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  qorpuiLabel_detail::released(owner, flags, true);
  if (!control.stands())
    return;
  Default();
}

void WinMfcImageLabel::OnRButtonUp(UINT flags, CPoint)
{
  qorpuiLabel_detail::released(owner, flags, false);
  Default();
}

void WinMfcImageLabel::OnLButtonDblClk(UINT, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->fireDoubleClick();
  if (!control.stands())
    return;
  Default();
}

void WinMfcImageLabel::OnMouseMove(UINT flags, CPoint point)
{
  // Image labels only track hover; they are dragged from the press instead.
  trackHoverMove(owner, m_hWnd, flags, point);
  Default();
}

void WinMfcImageLabel::OnMouseLeave()
{
  trackHoverLeave(owner);
  Default();
}

BOOL WinMfcImageLabel::OnEraseBkgnd(CDC*)
{
  // As for the text label, DrawItem covers the whole rect.
  return TRUE;
}

void WinMfcTextLabel::DrawItem(LPDRAWITEMSTRUCT item)
{
  using namespace qorpuiLabel_detail;
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const int32_t context = owner->themeContext();
  const bool dark = darkUI();
  // Custom colours, when set, replace the role colour in both the enabled and disabled states.
  aip::Color text = roleColor(context, IsWindowEnabled() ? 20 : 30);
  aip::Color customLight, customDark;
  if (owner->textColors(customLight, customDark))
    text = dark ? customDark : customLight;

  // A shape covers the hover border, so only a label without one shows it.
  RECT f = r;
  // skipBorder is true whenever a shape is set.
  paintBackground(*owner, dc, f, owner->backgroundShape() != Label::NoShape);

  aip::Color shapeLight, shapeDark;
  owner->shapeColors(shapeLight, shapeDark);
  const aip::Color& shape = dark ? shapeDark : shapeLight;
  const int32_t code = owner->backgroundShape();
  if (code == Label::RectangleShape) {
    // A rectangle covers the whole inner area left after the border.
    fill(dc, f, shape);
  } else if (code == Label::RoundedRectangleShape || code == Label::CapsuleShape) {
    RECT area = f;
    // The shape stops one pixel above the bottom. A 20-pixel area becomes 19 high, giving a radius
    // of 4.75 for a rounded rectangle or 9.5 for a capsule.
    area.bottom -= 1;
    const double radius = (area.bottom - area.top) * (code == Label::CapsuleShape ? 0.5 : 0.25);
    Gdiplus::GraphicsPath rounded(Gdiplus::FillModeWinding);
    addRoundedRectPath(
        rounded, aip::Rect(area.left, area.top, area.right - area.left, area.bottom - area.top), radius);
    rounded.CloseFigure();
    Gdiplus::Graphics graphics(dc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    Gdiplus::SolidBrush brush(gdiColor(shape));
    graphics.FillPath(&brush, &rounded);
  }

  // The background and shape already painted show through the glyphs.
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = ::SetTextColor(dc, static_cast<COLORREF>(text.toInt()));
  std::u16string title = aip::utf8ToWStringViaHost(owner->text());
  const int32_t justification = owner->justification();
  // Justification 2 centres and 3 right-aligns; any other value left-aligns.
  const UINT align = justification == 2 ? DT_CENTER : justification == 3 ? DT_RIGHT : 0;
  RECT measured = r;
  ::DrawTextExW(dc, &title[0], -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE | align, nullptr);
  RECT target = r;
  // Text that fits is drawn on one vertically centred line; wider text wraps from the top. For
  // example, a measured right edge of 130 against a rect edge of 100 wraps.
  const UINT fit = measured.right <= r.right ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
  ::DrawTextExW(dc, &title[0], -1, &target, DT_NOPREFIX | align | fit, nullptr);
  if (owner->attachedPanel()) {
    // Underlined below the measured text, from the label's left edge.
    CPen pen(PS_SOLID, 1, static_cast<COLORREF>(text.toInt()));
    // The old pen is restored afterwards. LineTo stops short of its end point, so SetPixel fills
    // in the last pixel.
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    ::MoveToEx(dc, measured.left, measured.bottom, nullptr);
    ::LineTo(dc, measured.right, measured.bottom);
    ::SetPixel(dc, measured.right, measured.bottom, static_cast<COLORREF>(text.toInt()));
    ::SelectObject(dc, oldPen);
  }
  ::SetTextColor(dc, oldColor);
  ::SetBkMode(dc, oldMode);
}

void WinMfcImageLabel::DrawItem(LPDRAWITEMSTRUCT item)
{
  using namespace qorpuiLabel_detail;
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const bool dark = darkUI();
  RECT f = r;
  // The lightened hover background is kept, because SVG rendering and the veil need it.
  const aip::Color background = paintBackground(*owner, dc, f, false);

  const double s = owner->uiScale(owner->window());
  const ImageIds ids = owner->imageIds();
  // The rollover bitmap is used only while hovered and only when the first-scale rollover PNG id
  // for this brightness, index 10 for light or 15 for dark, is set.
  const bool rollover = owner->isHovered() && ids.ids[dark ? 15 : 10] != 0;
  // The image part picks the bitmap for this brightness and hover state over the given background.
  auto image = [&](bool hovered, const aip::Color& behind, CGdiPlusBitmap** out, double* scale) {
    // The colour is copied so that the pointer handed to the image part refers to a local that
    // lives through the call.
    aip::Color colour(behind);
    if (dark)
      return hovered ? owner->darkRolloverImage(s, out, scale, &colour)
                     : owner->darkImage(s, out, scale, &colour);
    return hovered ? owner->lightRolloverImage(s, out, scale, &colour)
                   : owner->lightImage(s, out, scale, &colour);
  };
  CGdiPlusBitmap* bitmap = nullptr;
  double bitmapScale = 1.0;
  // When no bitmap is available, only the background stays painted.
  if (!image(rollover, background, &bitmap, &bitmapScale) || !bitmap || !bitmap->bitmap)
    return;
  // Centres the bitmap, scaled from its own scale to the window's, in the item rect.
  const ImagePlacement at = centredImage(*bitmap, s, bitmapScale, r.right - r.left, r.bottom - r.top);
  if (IsWindowEnabled()) {
    Gdiplus::Graphics graphics(dc);
    graphics.DrawImage(bitmap->bitmap, at.x, at.y, at.width, at.height);
    return;
  }
  // A disabled image is drawn veiled. The callback renders the normal image over the base colour
  // and overwrites bitmapScale with that bitmap's scale.
  drawVeiledImage(dc, at, background, dark, [&](const aip::Color& base) {
    CGdiPlusBitmap* normal = nullptr;
    return image(false, base, &normal, &bitmapScale) ? normal : nullptr;
  });
}

} // namespace pui
} // namespace qor
