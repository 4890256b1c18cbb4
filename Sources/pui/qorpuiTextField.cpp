/*
 * Implements the single-line text field on a subclassed edit control, with shared helpers for edit
 * painting, selection and keys. Keys and characters reach OnWndMsg. Return and Escape in a modal
 * dialog go to that dialog, and Tab moves focus through the widget's tab order or the dialog's tab
 * items. Every other typed character is recorded as UTF-8 with the current modifiers, so value
 * callbacks can read what was typed. That record is cleared after a value-changed or
 * value-changing callback once the field is known to survive it. WM_NCCALCSIZE centres one text
 * line vertically, and a themed frame is painted over the edit's own drawing.
 */
#include "pui/qorpuiTextField.h"

#include "aip/qoraipColor.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiConstants.h"
#include "pui/qorpuiEditControl.h"
#include "pui/qorpuiFrameAdjustments.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiTabOrder.h"
#include "pui/qorpuiTheme.h"
#include "pui/qorpuiThemePainting.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "pui/qorpuiWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qor {
namespace pui {

namespace qorpuiTextField_detail {

UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// The brush lives for this one call and is released when it goes out of scope.
void frame(HDC dc, const RECT& rect, const aip::Color& color)
{
  CBrush brush(colorRefOf(color));
  ::FrameRect(dc, &rect, brush);
}

void fill(HDC dc, const RECT& rect, const aip::Color& color)
{
  CBrush brush(colorRefOf(color));
  ::FillRect(dc, &rect, brush);
}

// Shrinking {0,0,20,20} by 1 gives {1,1,19,19}.
RECT shrunk(const RECT& r, int by)
{
  return RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The UTF-8 text of one typed UTF-16 unit; a high surrogate waits for its low half.
std::string typedText(char16_t unit, char16_t& pendingHigh)
{
  uint32_t code = unit;
  // A high surrogate is only stored; if the next unit is not a low surrogate, the store is cleared
  // below and the high half is dropped.
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    pendingHigh = unit;
    return std::string();
  }
  if (unit >= 0xDC00 && unit <= 0xDFFF) {
    // A low surrogate with no pending high half yields no text.
    if (!pendingHigh)
      return std::string();
    // High 0xD83D then low 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as
    // F0 9F 98 80.
    code = 0x10000 + ((uint32_t(pendingHigh) - 0xD800) << 10) + (uint32_t(unit) - 0xDC00);
  }
  pendingHigh = 0;
  std::string out;
  // For example 0xE9 takes the two-byte branch: C3 A9.
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
  return out;
}

int32_t keyModifiers()
{
  // The high bit of GetAsyncKeyState, read as a negative value, means the key is down; Ctrl gives
  // 4, Alt 2 and Shift 1, so Ctrl+Shift is 5.
  return (::GetAsyncKeyState(VK_CONTROL) < 0 ? 4 : 0) | (::GetAsyncKeyState(VK_SHIFT) < 0 ? 1 : 0) |
         (::GetAsyncKeyState(VK_MENU) < 0 ? 2 : 0);
}

} // namespace qorpuiTextField_detail

aip::Color editBackgroundColor(int32_t context, bool enabled)
{
  using namespace qorpuiTextField_detail;
  aip::Color b = themeRoleColor(context, 10);
  const bool dark = darkInterface();
  if (dark) {
    const double r = b.r;
    // t counts how far the red channel lies above 0.2 in steps of 32/255: red 0.2 gives 0, about
    // 0.325 gives 1.
    const double t = (r - 0.2) / (32.0 / 255.0);
    themeGray(t, r, 128.0, 71.0, b);
    // For a red channel within 0..1 the grey stays within 0.08..0.86; a host colour outside that range
    // would take it past white or black, and the packed channel would wrap.
    b.r = std::min(1.0, std::max(0.0, b.r));
    b.g = std::min(1.0, std::max(0.0, b.g));
    b.b = std::min(1.0, std::max(0.0, b.b));
  } else {
    b = aip::Color(1.0, 1.0, 1.0, 1.0);
  }
  // A disabled field darkens by 0.25 on a dark theme and by 0.17 on a light one.
  if (!enabled)
    b.darken(dark ? 0.25 : 0.17);
  return b;
}

// The stored frame is the given one moved and widened by textFieldFrameAdjustment, 20 high, with
// the same adjustment kept as the inset.
TextField::TextField(const aip::Point& location, double width, const std::string& text)
    : Widget(TextFieldWidgetKind,
             aip::Rect(location.x + textFieldFrameAdjustment.origin.x,
                       location.y + textFieldFrameAdjustment.origin.y,
                       width + textFieldFrameAdjustment.size.width, 20.0),
             std::string())
{
  setInset(textFieldFrameAdjustment);
  Widget::setText(text);
}

// Each callback present is cloned so the copies own separate ones; the label link and the last
// typed text are not copied.
TextField::TextField(const TextField& other)
    : Widget(TextFieldWidgetKind, other.unadjustedFrame(), const_cast<TextField&>(other).Widget::text())
{
  setInset(other.inset());
  if (other.valueChangedCallback())
    setValueChangedCallback(other.valueChangedCallback()->clone());
  if (other.valueChangingCallback())
    setValueChangingCallback(other.valueChangingCallback()->clone());
  if (other.dropCallback())
    setDropCallback(other.dropCallback()->clone());
}

TextField::~TextField()
{
  // The label's pointer is cleared only while it still names this field, so a label moved to
  // another field keeps its link.
  if (attachedLabel_ && attachedLabel_->attachedTextField() == this)
    attachedLabel_->setAttachedTextFieldPointer(nullptr);
  attachedLabel_ = nullptr;
  lastTypedText_.clear();
}

TextField* TextField::clone() const
{
  return new TextField(*this);
}

std::string TextField::lastTypedText() const
{
  return lastTypedText_;
}

int32_t TextField::lastKeyModifiers() const
{
  return lastKeyModifiers_;
}

void TextField::setLastTyped(const std::string& text, int32_t modifiers)
{
  lastTypedText_ = text;
  lastKeyModifiers_ = modifiers;
}

Label* TextField::attachedLabel() const
{
  return attachedLabel_;
}

void TextField::setAttachedLabel(Label* label)
{
  // For a non-null label the linking is left to the label's setter; nothing is set here directly.
  if (label) {
    label->setAttachedTextField(this);
    return;
  }
  if (attachedLabel_ && attachedLabel_->attachedTextField() == this)
    attachedLabel_->setAttachedTextFieldPointer(nullptr);
  attachedLabel_ = nullptr;
}

bool TextField::selection(int32_t& start, int32_t& length) const
{
  // Without a control or without focus this returns false and leaves start and length untouched.
  if (!hasControl() || !hasFocus())
    return false;
  editSelection(control()->m_hWnd, start, length);
  return true;
}

void TextField::setSelection(int32_t start, int32_t length)
{
  if (!hasControl())
    return;
  // The field is focused before the range is set.
  focus();
  selectInEdit(control()->m_hWnd, start, length);
}

void editSelection(HWND edit, int32_t& start, int32_t& length)
{
  DWORD from = 0, to = 0;
  ::SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int32_t>(from);
  // A selection from 3 to 7 gives start 3 and length 4.
  length = static_cast<int32_t>(to) - static_cast<int32_t>(from);
}

void selectInEdit(HWND edit, int32_t start, int32_t length)
{
  ::SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(start + length));
  ::SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

// Fields in windows of kind 2 or 4 use context 20, all others 10.
int32_t TextField::themeContext() const
{
  return inDialog() ? 20 : 10;
}

bool TextField::inDialog() const
{
  Window* placed = window();
  return placed && (placed->kind() == 2 || placed->kind() == 4);
}

void TextField::createControl(Window* window)
{
  UiGlobals* globals = qorpuiTextField_detail::uiGlobals();
  if (!globals || !window || !window->nativeWindow())
    return;
  // Fields in dialogs are 3 units taller, for the dialog's larger font; once, as a field is made
  // again when its justification changes.
  if ((window->kind() == 2 || window->kind() == 4) && !grownForDialog_) {
    grownForDialog_ = true;
    setHeight(frame().size.height + 3.0);
  }
  // Justification 2 centres, 3 right-aligns, and any other value keeps left alignment.
  DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;
  if (justification() == 2)
    style |= ES_CENTER;
  else if (justification() == 3)
    style |= ES_RIGHT;
  auto* control = new WinMfcTextField(this);
  setControl(control);
  // The control is not marked created until the end, so layOut running during Create measures the
  // cached text rather than the still-empty control.
  control->Create(style, pixelFrame(window), window->nativeWindow(), controlId());
  control->dropTarget.attach(this);
  applyFont();
  Widget::createControl(window);
  putCachedTextInControl();
  markControlCreated();
}

void TextField::focus()
{
  if (hasControl())
    ::SetFocus(control()->m_hWnd);
}

// Deliberately does nothing, unlike the base behaviour.
void TextField::update() {}

void TextField::fireValueChanged()
{
  // A commit made by a value-changing callback is not reported. The callback may end the field.
  if (firingValueChanging())
    return;
  // The watch is taken before firing, so a callback that destroys the field makes this return
  // without touching its members.
  const LifeWatch watch = watchLife();
  ValueChangedWidget::fireValueChanged();
  if (!watch.lives())
    return;
  // The record is cleared after the callback, which still saw it, so it covers only one report.
  lastTypedText_.clear();
  lastKeyModifiers_ = 0;
}

void TextField::fireValueChanging()
{
  // A value-changing report made from inside a value-changed callback is dropped, mirroring
  // fireValueChanged.
  if (firingValueChanged())
    return;
  const LifeWatch watch = watchLife();
  ValueChangingWidget::fireValueChanging();
  if (!watch.lives())
    return;
  lastTypedText_.clear();
  lastKeyModifiers_ = 0;
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcTextField, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_PAINT()
END_MESSAGE_MAP()

WinMfcTextField::~WinMfcTextField()
{
  if (backgroundBrush)
    ::DeleteObject(backgroundBrush);
}

BOOL WinMfcTextField::OnChange()
{
  editTextChanged(owner);
  // Returning TRUE from a reflected EN_CHANGE keeps the notification from also reaching the
  // parent.
  return TRUE;
}

HBRUSH WinMfcTextField::CtlColor(CDC* dc, UINT)
{
  // Without an owner NULL is returned, which leaves the colouring to the parent.
  return owner ? editControlColors(*dc, backgroundBrush, owner->themeContext(), IsWindowEnabled() != FALSE)
               : nullptr;
}

BOOL WinMfcTextField::OnEraseBkgnd(CDC*)
{
  return TRUE;
}

void WinMfcTextField::OnMouseLeave()
{
  editMouseLeave(owner, trackingMouse);
  Default();
}

void WinMfcTextField::OnMouseMove(UINT, CPoint)
{
  editMouseMove(owner, m_hWnd, trackingMouse);
  Default();
}

void WinMfcTextField::OnPaint()
{
  // The edit paints its text first, then the frame is drawn over its border.
  Default();
  if (owner)
    paintEditControlFrame(m_hWnd, nullptr, owner, owner->inDialog(), owner->themeContext(), true);
}

void paintEditFrame(HDC dc, const RECT& r, bool dialog, double s, int thickness, const aip::Color& b,
                    bool focused)
{
  using namespace qorpuiTextField_detail;
  ThemeColorSet set;
  themeControlColors(dialog ? 0 : 1, 2, set);
  const aip::Color focusColor = themeRoleColor(10, 70);
  // The band width is rounded up: thickness 2 at scale 1.25 gives 3 pixels.
  const int w = static_cast<int>(std::ceil(thickness * s));
  // The colour-2 ring one pixel in is drawn first and then covered by the focus colour when
  // focused; the four fills paint a band of width w inside it.
  frame(dc, shrunk(r, 1), set.color2);
  fill(dc, RECT{r.left + 2, r.top + 2, r.right - 2, r.top + 2 + w}, b);
  fill(dc, RECT{r.left + 2, r.bottom - 2 - w, r.right - 2, r.bottom - 2}, b);
  fill(dc, RECT{r.left + 2, r.top + 2, r.left + 2 + w, r.bottom - 2}, b);
  fill(dc, RECT{r.right - 2 - w, r.top + 2, r.right - 2, r.bottom - 2}, b);
  frame(dc, r, set.color1);
  if (focused)
    frame(dc, shrunk(r, 1), focusColor);
}

std::string typedUtf8(char16_t unit, char16_t& pendingHigh)
{
  return qorpuiTextField_detail::typedText(unit, pendingHigh);
}

bool editFieldKeyDown(Widget* owner, HWND field, WPARAM key, bool shiftDown, LRESULT* result)
{
  Window* window = owner ? owner->window() : nullptr;
  if (!window)
    return false;
  // Return and Escape are taken only in a window of kind 2 whose native window carries the dialog
  // property; anywhere else they go on to the edit.
  if (key == VK_RETURN || key == VK_ESCAPE) {
    if (window->kind() != 2 || !window->nativeWindow())
      return false;
    auto* dialog =
        static_cast<ModalDialog*>(::GetPropA(window->nativeWindow()->m_hWnd, windowIdProperty.c_str()));
    if (!dialog || !dialog->dialog())
      return false;
    if (key == VK_RETURN)
      dialog->dialog()->OnOK();
    else
      dialog->dialog()->OnCancel();
    *result = 0;
    return true;
  }
  if (key == VK_TAB) {
    const bool back = shiftDown;
    // The tab order is used when the widget has one; otherwise the native dialog's next tab item,
    // or with none the window is brought to the front.
    if (TabOrder* order = owner->tabOrder()) {
      if (back)
        order->focusPreviousWidget(owner);
      else
        order->focusNextWidget(owner);
    } else if (CWnd* native = window->nativeWindow()) {
      HWND next = ::GetNextDlgTabItem(native->m_hWnd, field, back ? TRUE : FALSE);
      if (next)
        ::SetFocus(next);
      else
        ::SetForegroundWindow(native->m_hWnd);
    }
    *result = 0;
    return true;
  }
  return false;
}

bool WinMfcTextField::keyDown(WPARAM key, LRESULT* result)
{
  // Shift is read at key-down time to choose backward or forward tabbing.
  return editFieldKeyDown(owner, m_hWnd, key, ::GetAsyncKeyState(VK_SHIFT) < 0, result);
}

bool WinMfcTextField::character(WPARAM key, LRESULT* result)
{
  using namespace qorpuiTextField_detail;
  // The tab character is swallowed, since keyDown already moved focus.
  if (key == VK_TAB) {
    *result = 0;
    return true;
  }
  if (!owner)
    return false;
  const int32_t modifiers = keyModifiers();
  const bool inModal = owner->window() && owner->window()->kind() == 2;
  if (inModal && (key == VK_ESCAPE || key == VK_RETURN)) {
    // The dialog took the key itself; the keystroke's modifiers are still the last ones.
    owner->setLastTyped(owner->lastTypedText(), modifiers);
    *result = 0;
    return true;
  }
  // Outside a modal dialog Return commits: the callbacks see "\n" as the last typed text before
  // fireValueChanged clears it.
  if (key == VK_RETURN) {
    owner->setLastTyped("\n", modifiers);
    owner->fireValueChanged();
    *result = 0;
    return true;
  }
  // Returning false lets the edit insert the character; a high surrogate is recorded as empty text
  // until its low half arrives.
  owner->setLastTyped(typedText(static_cast<char16_t>(key), pendingHighSurrogate_), modifiers);
  return false;
}

BOOL WinMfcTextField::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // A caller may pass no result pointer; the local gives the writes below a target.
  LRESULT local = 0;
  if (!result)
    result = &local;
  switch (message) {
  case WM_NCCALCSIZE:
    // The proposed rectangle comes first in either form of the message.
    layOut(reinterpret_cast<RECT*>(lParam));
    break;
  // Default printing first, then the frame is added into the given device context.
  case WM_PRINT:
    *result = DefWindowProc(message, wParam, lParam);
    if (owner)
      paintEditControlFrame(m_hWnd, reinterpret_cast<HDC>(wParam), owner, owner->inDialog(),
                            owner->themeContext(), true);
    return TRUE;
  default:
    break;
  }
  // Without UI globals none of the key handling below applies.
  if (!qorpuiTextField_detail::uiGlobals())
    return CEdit::OnWndMsg(message, wParam, lParam, result);
  switch (message) {
  case WM_GETDLGCODE:
    *result = DLGC_WANTTAB | DLGC_WANTALLKEYS | DLGC_WANTCHARS;
    return TRUE;
  case WM_KEYDOWN:
    if (keyDown(wParam, result))
      return TRUE;
    break;
  case WM_CHAR:
    if (character(wParam, result))
      return TRUE;
    break;
  case WM_KILLFOCUS:
    *result = DefWindowProc(message, wParam, lParam);
    editFocusLeft(owner);
    return TRUE;
  default:
    break;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

// One text line, vertically centred, with a little room at the sides.
void WinMfcTextField::layOut(RECT* proposed)
{
  if (!owner || !proposed)
    return;
  const double s = owner->uiScale(owner->window());
  HDC dc = ::GetDC(m_hWnd);
  CFont font;
  // The height is the negative point size in pixels: 10 points at 96 dpi gives -13.
  font.CreateFont(-::MulDiv(owner->fontPointSize(), Widget::fontDpi(dc), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0,
                  DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = ::SelectObject(dc, font);
  std::vector<char16_t> text;
  if (owner->controlCreated()) {
    // The buffer has room for the terminator, then is cut to the count actually copied, never
    // below zero.
    text.resize(static_cast<size_t>(::GetWindowTextLengthW(m_hWnd)) + 1, u'\0');
    text.resize(static_cast<size_t>(
        std::max(0, ::GetWindowTextW(m_hWnd, text.data(), static_cast<int>(text.size())))));
  } else {
    const std::u16string stored = aip::utf8ToWStringViaHost(owner->cachedText());
    text.assign(stored.begin(), stored.end());
  }
  // The terminator lets DrawTextExW take -1 as the length.
  text.push_back(u'\0');
  RECT measured{0, 0, 0, 0};
  ::DrawTextExW(dc, text.data(), -1, &measured, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE, nullptr);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // A 23-high proposed area with 16-high text gives half 3, leaving 17 rows; integer division
  // drops an odd pixel.
  const LONG half = ((proposed->bottom - proposed->top) - (measured.bottom - measured.top)) / 2;
  proposed->top += half;
  proposed->bottom -= half;
  aip::Illustrator* app = aip::Illustrator::instance();
  const int32_t language = app ? app->appLanguage() : 0;
  // App languages 8, 9 and 10 get a left margin of 4 units, others 3; at scale 2 that is 8 or 6
  // pixels, and the right margin is always 3 units.
  const double g = language == 8 || language == 9 || language == 10 ? 4.0 : 3.0;
  proposed->left += static_cast<LONG>(geo::roundToInt(g * s));
  proposed->right -= static_cast<LONG>(geo::roundToInt(3.0 * s));
}

} // namespace pui
} // namespace qor
