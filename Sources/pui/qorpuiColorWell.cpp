/*
 * Implements a colour well widget, its owner-drawn MFC button, and the short colour texts it drags
 * and accepts. ColorWell holds one ArtColor. A left release on WinMfcColorWell pushes the host's
 * application context and calls pickWellColor. That call runs the host's picker through the
 * paint-style suite, normalises a confirmed colour and fires value-changed. colorWellText and
 * parseColorWellText are inverse formats: a drag started in OnMouseMove carries the first, and a
 * drop reaching fireDrop is read with the second. The UI globals are shared state: their
 * picker-open flag is raised while the picker runs, and their borderless panels are told to stay
 * open once.
 */
#include "pui/qorpuiColorWell.h"

#include "aip/qoraipArtSuites.h"
#include "aip/qoraipColor.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiHoverTracking.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "utils/qorutilsStrings.h"

#include <algorithm>
#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiColorWell_detail {

// Filled by acquireSuite on the first pick. While it stays null, no modal parent is set or
// cleared.
const ModalParentSuite* modalParentSuite = nullptr;

// Null without a plugin instance. A pick, and the left press's extra handling, then do nothing.
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Rounded to a whole number, e.g. 0.333 × 255 = 84.915 gives "85".
std::string number(double x)
{
  return std::to_string(geo::roundToInt(x));
}

// Reads text from `at` on: a run of digits (0 for none), then the expected characters.
class Reader
{
public:
  // Holds the text by reference, so the string must outlive the reader.
  explicit Reader(const std::string& text, size_t at) : text_(text), at_(at) {}
  bool expect(const std::string& what)
  {
    // A rest of the text shorter than `what` fails the comparison, so a text cut short before a
    // separator reads as false.
    if (text_.compare(at_, what.size(), what) != 0)
      return false;
    at_ += what.size();
    return true;
  }
  double digits()
  {
    double value = 0.0;
    // A long run stops growing at 100000, far beyond every model's range: the host's colour record
    // holds floats, which a longer run would overflow.
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
      value = std::min(value * 10.0 + (text_[at_++] - '0'), 100000.0);
    return value;
  }
  // Numbers each followed by its separator, e.g. ("," "," ")").
  bool numbers(std::initializer_list<const char*> after, double* out)
  {
    // Each number is written before its separator is checked. On failure, earlier slots of `out`
    // are already filled.
    for (const char* separator : after) {
      *out++ = digits();
      if (!expect(separator))
        return false;
    }
    return true;
  }

private:
  const std::string& text_;
  size_t at_;
};

bool startsWith(const std::string& text, const char* prefix)
{
  // Matches by prefix only; "RGBA(1,2,3)" passes here but then fails the "(" test.
  return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

// What a confirmed colour is kept as: neutral colours as gray, spot colours as their model's process
// colour; false leaves the well's colour as it was.
bool normalised(aip::ArtColor picked, aip::ArtColor& out)
{
  using aip::ArtColor;
  // RGB and CMYK colours, plain or spot, whose RGB components lie within 0.11/255 of each other
  // become gray. For example, r = g = b = 0.5 is kept as gray.
  int32_t kind = picked.kindFlags();
  if (kind == ArtColor::KindRGB || kind == ArtColor::KindCMYK || kind == ArtColor::KindCustomRGB ||
      kind == ArtColor::KindCustomCMYK) {
    double r = 0, g = 0, b = 0;
    picked.rgbComponents(r, g, b);
    const double tolerance = 0.11 / 255.0;
    if (geo::approxEqual(r, g, tolerance) && geo::approxEqual(g, b, tolerance))
      picked = picked.asGray();
  } else if (kind == ArtColor::KindLab || kind == ArtColor::KindCustomLab) {
    double l = 0, a = 0, b = 0;
    picked.labComponents(l, a, b);
    // a and b both at 0, or both at -1 (a faint green-blue cast, kept as gray too).
    if ((geo::approxEqual(a, 0.0, 0.0001) && geo::approxEqual(b, 0.0, 0.0001)) ||
        (geo::approxEqual(a, -1.0, 0.0001) && geo::approxEqual(b, -1.0, 0.0001)))
      picked = picked.asGray();
  }
  // Spot kinds become their model's process colour through the as-conversions. HSB and every other
  // kind give false.
  switch (picked.kindFlags()) {
  case ArtColor::KindGray:
    out = picked.asGray();
    return true;
  case ArtColor::KindRGB:
  case ArtColor::KindCustomRGB:
    out = picked.asRGB();
    return true;
  case ArtColor::KindCMYK:
  case ArtColor::KindCustomCMYK:
    out = picked.asCMYK();
    return true;
  case ArtColor::KindLab:
  case ArtColor::KindCustomLab:
    out = picked.asLab();
    return true;
  default:
    return false;
  }
}

} // namespace qorpuiColorWell_detail

// For example, RGB (1, 0, 0) gives "RGB(255,0,0)", and Lab a = -20 is written as 108. Hue is
// turned from radians into degrees, followed by the same byte sequence parseColorWellText expects
// after it.
std::string colorWellText(const aip::ArtColor& color)
{
  using aip::ArtColor;
  using qorpuiColorWell_detail::number;
  switch (color.kindFlags()) {
  case ArtColor::KindGray:
    return "Gray(" + number(color.grayValue() * 100.0) + "%)";
  case ArtColor::KindRGB:
  case ArtColor::KindCustomRGB: {
    double r = 0, g = 0, b = 0;
    color.rgbComponents(r, g, b);
    return "RGB(" + number(r * 255.0) + "," + number(g * 255.0) + "," + number(b * 255.0) + ")";
  }
  case ArtColor::KindCMYK:
  case ArtColor::KindCustomCMYK: {
    double c = 0, m = 0, y = 0, k = 0;
    color.cmykComponents(c, m, y, k);
    return "CMYK(" + number(c * 100.0) + "%," + number(m * 100.0) + "%," + number(y * 100.0) + "%," +
           number(k * 100.0) + "%)";
  }
  case ArtColor::KindLab:
  case ArtColor::KindCustomLab: {
    // L from 0 to 100 as it is; a and b moved up by 128 so that they are written without a sign.
    double l = 0, a = 0, b = 0;
    color.labComponents(l, a, b);
    return "Lab(" + number(l) + "," + number(a + 128.0) + "," + number(b + 128.0) + ")";
  }
  case ArtColor::KindHSB: {
    double h = 0, s = 0, v = 0;
    color.hsbComponents(h, s, v);
    return "HSB(" + number(h * 180.0 / M_PI) + "\xC2\xB0," + number(s * 100.0) + "%," + number(v * 100.0) +
           "%)";
  }
  default:
    // "None" needs both the none kind and a none record. Any other colour gives an empty text,
    // which OnMouseMove takes as no drag.
    return color.kindFlags() == ArtColor::KindNone && color.record().kind == kNoneColor ? "None"
                                                                                        : std::string();
  }
}

bool parseColorWellText(const std::string& text, aip::ArtColor& color)
{
  using aip::ArtColor;
  using qorpuiColorWell_detail::Reader;
  using qorpuiColorWell_detail::startsWith;
  // The numbers are taken as they are, also outside their model's range.
  double v[4] = {};
  if (startsWith(text, "RGB")) {
    Reader in(text, 3);
    if (!in.expect("(") || !in.numbers({",", ",", ")"}, v))
      return false;
    color = ArtColor::ArtColorRGB(v[0] / 255.0, v[1] / 255.0, v[2] / 255.0);
  } else if (startsWith(text, "Lab")) {
    Reader in(text, 3);
    if (!in.expect("(") || !in.numbers({",", ",", ")"}, v))
      return false;
    color = ArtColor::ArtColorLab(v[0], v[1] - 128.0, v[2] - 128.0);
  } else if (startsWith(text, "HSB")) {
    Reader in(text, 3);
    if (!in.expect("(") || !in.numbers({"\xC2\xB0,", "%,", "%)"}, v))
      return false;
    // Degrees go back to radians: "HSB(120°,100%,100%)" gives hue 120 × π / 180.
    color = ArtColor::ArtColorHSB(v[0] * M_PI / 180.0, v[1] / 100.0, v[2] / 100.0);
  } else if (startsWith(text, "Gray")) {
    Reader in(text, 4);
    if (!in.expect("(") || !in.numbers({"%)"}, v))
      return false;
    color = ArtColor::ArtColorGray(v[0] / 100.0);
  } else if (startsWith(text, "CMYK")) {
    Reader in(text, 4);
    if (!in.expect("(") || !in.numbers({"%,", "%,", "%,", "%)"}, v))
      return false;
    color = ArtColor::ArtColorCMYK(v[0] / 100.0, v[1] / 100.0, v[2] / 100.0, v[3] / 100.0);
  } else if (startsWith(text, "None")) {
    color = ArtColor::none();
  } else {
    return false;
  }
  return true;
}

ColorWell::ColorWell(const aip::Rect& frame, const aip::ArtColor& color)
    : Widget(ColorWellWidgetKind, frame, std::string()), CustomEventsWidget(ColorWellWidgetKind),
      color_(color)
{
}

// Both callbacks are cloned, so the copy holds its own rather than sharing the other's.
ColorWell::ColorWell(const ColorWell& other)
    : Widget(ColorWellWidgetKind, other.unadjustedFrame(), const_cast<ColorWell&>(other).text()),
      CustomEventsWidget(ColorWellWidgetKind), color_(other.color_)
{
  setInset(other.inset());
  if (utils::Callback* changed = other.valueChangedCallback())
    setValueChangedCallback(changed->clone());
  if (utils::Callback* dropped = other.dropCallback())
    setDropCallback(dropped->clone());
}

ColorWell::~ColorWell() = default;

Widget* ColorWell::clone() const
{
  return new ColorWell(*this);
}

aip::ArtColor ColorWell::color() const
{
  return color_;
}

void ColorWell::setColor(const aip::ArtColor& color)
{
  color_ = color;
  // The region is invalidated without erasing, since DrawItem paints the whole area. Without a
  // control the colour is only stored.
  if (hasControl())
    ::InvalidateRgn(control()->m_hWnd, nullptr, FALSE);
}

void ColorWell::fireDrop(const std::string& text, const aip::Point&)
{
  // firingDrop stops a nested drop, and a disabled well takes none. A dropped colour fires no
  // value-changed.
  if (firingDrop() || !enabled())
    return;
  aip::ArtColor dropped;
  if (parseColorWellText(text, dropped))
    setColor(dropped);
}

void ColorWell::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  // Mouse tracking is switched on before the control exists. OnMouseMove needs the tracking data
  // to start a drag.
  setTracksMouse(true);
  auto* well = new WinMfcColorWell(this);
  setControl(well);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  well->Create(u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, r, window->nativeWindow(), controlId());
  Widget::createControl(window);
  markControlCreated();
}

void ColorWell::pickWellColor()
{
  using namespace qorpuiColorWell_detail;
  if (!uiGlobals())
    return;
  aip::acquireSuite(aip::paintStyleSuite, kPaintStyleSuiteName, kPaintStyleSuiteVersion);
  aip::acquireSuite(modalParentSuite, kModalParentSuiteName, kModalParentSuiteVersion);
  if (!aip::paintStyleSuite || !aip::paintStyleSuite->runColorPicker)
    return;
  // Gray, Lab and HSB colours go to the picker as their RGB conversion; other kinds go as their
  // own record.
  const int32_t kind = color_.kindFlags();
  const bool viaRgb =
      kind == aip::ArtColor::KindGray || kind == aip::ArtColor::KindLab || kind == aip::ArtColor::KindHSB;
  ColorRecord record = viaRgb ? color_.asRGB().hostColor() : color_.hostColor();
  // The parent of the native window becomes the picker's modal parent, but only in windows of kind
  // 2.
  if (window() && window()->kind() == 2 && window()->nativeWindow() && modalParentSuite) {
    PlatformWindow parent = reinterpret_cast<PlatformWindow>(::GetParent(window()->nativeWindow()->m_hWnd));
    modalParentSuite->setModalParent(&parent);
  }
  int32_t confirmed = 0;
  {
    // The globals say a picker is open while the host's modal picker runs.
    struct PickerOpen
    {
      UiGlobals* globals;
      bool was;
      // Puts back the flag's previous value rather than false, so a flag already raised stays
      // raised.
      ~PickerOpen() { globals->colorPickerOpen = was; }
    } open{uiGlobals(), uiGlobals()->colorPickerOpen};
    open.globals->colorPickerOpen = true;
    confirmed = aip::paintStyleSuite->runColorPicker(&record);
  }
  // Cleared whenever the suite is present, whether or not a parent was set.
  if (modalParentSuite)
    modalParentSuite->clearModalParent();
  if (!confirmed)
    return;
  aip::ArtColor kept;
  if (normalised(aip::ArtColor::ArtColorFromAIColor(record), kept))
    color_ = kept;
  // Fires after every confirmed pick, also when normalised kept the old colour.
  fireValueChanged();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcColorWell, CButton)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONDOWN()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

WinMfcColorWell::~WinMfcColorWell()
{
  // Null until Create runs.
  delete dropTarget;
}

BOOL WinMfcColorWell::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  const BOOL made = CButton::Create(caption, style, rect, parent, id);
  // The drop target is made and attached even when the button's creation failed; that result is
  // still returned.
  dropTarget = new WinMfcDragDropTarget();
  dropTarget->attach(owner);
  return made;
}

void WinMfcColorWell::DrawItem(LPDRAWITEMSTRUCT item)
{
  if (!owner || !owner->window() || !item)
    return;
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const bool enabled = IsWindowEnabled() != FALSE;
  // Disabled wells draw a grey border, focused ones the theme's role-70 colour, and others black.
  const COLORREF border = !enabled                 ? 0x808080
                          : ::GetFocus() == m_hWnd ? colorRefOf(themeRoleColor(themeContextOf(owner), 70))
                                                   : 0;
  fillSolid(dc, r, border);
  const RECT in{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  const aip::ArtColor color = owner->color();
  if (color.kindFlags() == aip::ArtColor::KindNone) {
    fillSolid(dc, in, 0xFFFFFF);
    HPEN pen = ::CreatePen(PS_SOLID, 1, enabled ? 0x1100FF : 0x8E7FFF);
    HGDIOBJ old = ::SelectObject(dc, pen);
    // Three one-pixel lines from top right to bottom left: one on the diagonal and two shifted by
    // a pixel, forming a three-pixel slash.
    const POINT lines[3][2] = {{{in.right - 1, in.top}, {in.left - 1, in.bottom}},
                               {{in.right - 2, in.top}, {in.left - 1, in.bottom - 1}},
                               {{in.right - 1, in.top + 1}, {in.left, in.bottom}}};
    CDC lineDc(dc);
    for (const auto& line : lines) {
      lineDc.MoveTo(line[0].x, line[0].y);
      lineDc.LineTo(line[1].x, line[1].y);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
    return;
  }
  COLORREF fill = color.toColorRef();
  // A disabled well shows its colour lightened by 0.25.
  if (!enabled) {
    aip::Color lighter = aip::Color::ColorFromInt(fill);
    lighter.lighten(0.25);
    fill = lighter.toInt();
  }
  fillSolid(dc, in, fill);
}

BOOL WinMfcColorWell::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcColorWell::OnLButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  // Without an owner or the UI globals, only the default handling runs.
  if (!owner || !qorpuiColorWell_detail::uiGlobals()) {
    Default();
    return;
  }
  owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
  // The host's colour picker, opened on release, takes the activation from the pop-ups this well is
  // in: that one deactivation does not close them.
  if (owner->window() && owner->window()->kind() == -1)
    if (UiGlobals* globals = qorpuiColorWell_detail::uiGlobals())
      for (BorderlessPanel* panel : globals->borderlessPanels)
        if (panel->isVisible())
          panel->setKeepOpenOnce(true);
}

void WinMfcColorWell::OnLButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (!owner) {
    Default();
    return;
  }
  owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
  aip::Illustrator* app = aip::Illustrator::instance();
  // The context is pushed before the picker opens. Leave pops it on every way out, the early
  // return included.
  if (app)
    app->pushAppContext();
  struct Leave
  {
    aip::Illustrator* app;
    ~Leave()
    {
      if (app)
        app->popAppContext();
    }
  } leave{app};
  owner->pickWellColor();
  // The picked colour's callback may end the well, and this control with it.
  if (!control.stands())
    return;
  // Repaints without erasing, so the picked colour shows.
  Invalidate(FALSE);
}

void WinMfcColorWell::OnRButtonDown(UINT flags, CPoint point)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseDown(aip::Point(point.x, point.y), CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcColorWell::OnRButtonUp(UINT flags, CPoint)
{
  const Widget::ControlWatch control = Widget::watchControlOf(owner);
  if (owner)
    owner->mouseUp(CustomEventsWidget::mouseModifiers(flags));
  if (!control.stands())
    return;
  Default();
}

void WinMfcColorWell::OnMouseLeave()
{
  if (owner) {
    owner->setHovered(false);
    Widget::cancelTooltip(owner);
  }
  Default();
}

void WinMfcColorWell::OnMouseMove(UINT flags, CPoint point)
{
  if (!owner || !owner->window()) {
    Default();
    return;
  }
  // The well looks the same hovered or not: nothing is redrawn.
  const bool counted = hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
  if (!counted || !owner->isTracking() || !owner->isDraggable())
    return;
  // A drag starts once the pointer is at least 2 units from the press on both axes.
  const double t = 2.0 * owner->uiScale(owner->window());
  aip::Point down, current;
  aip::Rect frame;
  owner->trackingInfo(down, current, frame);
  if (geo::approxEqual(down.x, current.x, t) || geo::approxEqual(down.y, current.y, t))
    return;
  const std::string text = colorWellText(owner->color());
  if (text.empty())
    return;
  startTextDrag(utils::utf8ToUtf16(text));
}

} // namespace pui
} // namespace qor
