/*
 * Implements the multi-line text view and its edit control. The widget keeps its text in the base
 * with CR LF line ends and strips the CR on the way out. The control is made multi-line with a
 * vertical scroll bar, read-only when not editable, and aligned from the justification. Its
 * messages go to the shared edit helpers, which fire the owner's value events. Each WM_CHAR
 * records the typed character before the edit inserts it, and each event clears it afterwards if
 * the widget survived.
 */
#include "pui/qorpuiTextView.h"

#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEditControl.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"
#include "utils/qorutilsStrings.h"

#include <cmath>

namespace qor {
namespace pui {

namespace qorpuiTextView_detail {

UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Every line end as CR LF, whichever mix it came with.
std::string withCrLf(const std::string& text)
{
  // Lone CR and LF are unified first so an existing CR LF is not doubled: "a\r\nb\rc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc".
  std::string lf = utils::replaceAll(utils::replaceAll(text, "\r\n", "\n"), "\r", "\n");
  return utils::replaceAll(lf, "\n", "\r\n");
}

} // namespace qorpuiTextView_detail

TextView::TextView(const aip::Rect& frame, const std::string& text, bool editable)
    : Widget(TextViewWidgetKind, frame, std::string()), editable_(editable)
{
  setText(text);
}

// The copy gets clones of both callbacks, so the two views never share one. The label tie and the
// last typed text are not copied.
TextView::TextView(const TextView& other)
    : Widget(TextViewWidgetKind, other.unadjustedFrame(), std::string()), editable_(other.editable_)
{
  setInset(other.inset());
  if (other.valueChangedCallback())
    setValueChangedCallback(other.valueChangedCallback()->clone());
  if (other.valueChangingCallback())
    setValueChangingCallback(other.valueChangingCallback()->clone());
  setText(const_cast<TextView&>(other).text());
}

TextView::~TextView()
{
  // The label is untied only while it still points back at this view, so a label already tied
  // elsewhere keeps its partner.
  if (attachedLabel_ && attachedLabel_->attachedTextView() == this)
    attachedLabel_->setAttachedTextViewPointer(nullptr);
  attachedLabel_ = nullptr;
  lastTypedText_.clear();
}

TextView* TextView::clone() const
{
  return new TextView(*this);
}

std::string TextView::text()
{
  return utils::replaceAll(Widget::text(), "\r\n", "\n");
}

void TextView::setText(const std::string& text)
{
  Widget::setText(qorpuiTextView_detail::withCrLf(text));
}

bool TextView::editable() const
{
  return editable_;
}

std::string TextView::lastTypedText() const
{
  return lastTypedText_;
}

Label* TextView::attachedLabel() const
{
  return attachedLabel_;
}

void TextView::setAttachedLabel(Label* label)
{
  if (label) {
    // The tie is made from the label's side, which sets both pointers.
    label->setAttachedTextView(this);
    return;
  }
  if (attachedLabel_ && attachedLabel_->attachedTextView() == this)
    attachedLabel_->setAttachedTextViewPointer(nullptr);
  attachedLabel_ = nullptr;
}

bool TextView::selection(int32_t& start, int32_t& length) const
{
  // Start and length are left untouched when this returns false.
  if (!hasControl() || !hasFocus())
    return false;
  editSelection(control()->m_hWnd, start, length);
  return true;
}

void TextView::setSelection(int32_t start, int32_t length)
{
  // Focus first; it does nothing without a control either.
  focus();
  if (!hasControl())
    return;
  selectInEdit(control()->m_hWnd, start, length);
}

int32_t TextView::themeContext() const
{
  return inDialog() ? 20 : 10;
}

bool TextView::inDialog() const
{
  Window* placed = window();
  return placed && (placed->kind() == 2 || placed->kind() == 4);
}

void TextView::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | ES_WANTRETURN | ES_MULTILINE;
  if (!editable_)
    style |= ES_READONLY;
  // Any other justification keeps the edit control's default left alignment.
  if (justification() == 2)
    style |= ES_CENTER;
  else if (justification() == 3)
    style |= ES_RIGHT;
  auto* control = new WinMfcTextView(this);
  setControl(control);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  // A window without a native window gets no control, and hasControl stays false.
  unadjustedFrame(window).toIntRect(r);
  control->Create(style, r, window->nativeWindow(), controlId());
  updateFont();
  Widget::createControl(window);
  // The cached text goes in only once the control exists, has its font and is in place; marking it
  // created comes last.
  putCachedTextInControl();
  markControlCreated();
}

void TextView::focus()
{
  if (hasControl())
    ::SetFocus(control()->m_hWnd);
}

void TextView::update() {}

void TextView::fireValueChanged()
{
  // No value-changed event fires from inside a value-changing callback, and the reverse holds
  // below.
  if (firingValueChanging())
    return;
  const LifeWatch watch = watchLife();
  ValueChangedWidget::fireValueChanged();
  // A callback may delete the widget, so the member is touched only if the watch says it still
  // lives.
  if (watch.lives())
    lastTypedText_.clear();
}

void TextView::fireValueChanging()
{
  if (firingValueChanged())
    return;
  const LifeWatch watch = watchLife();
  ValueChangingWidget::fireValueChanging();
  if (watch.lives())
    lastTypedText_.clear();
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcTextView, CEdit)
ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChange)
ON_WM_CTLCOLOR_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
ON_WM_NCCALCSIZE()
ON_WM_NCPAINT()
ON_WM_PAINT()
END_MESSAGE_MAP()

WinMfcTextView::~WinMfcTextView()
{
  if (backgroundBrush)
    ::DeleteObject(backgroundBrush);
}

BOOL WinMfcTextView::OnChange()
{
  // Returning TRUE from a reflected _EX handler keeps the change notification from also reaching
  // the parent.
  editTextChanged(owner);
  return TRUE;
}

HBRUSH WinMfcTextView::CtlColor(CDC* dc, UINT)
{
  // The brush kept in backgroundBrush is freed in the destructor.
  return owner ? editControlColors(*dc, backgroundBrush, owner->themeContext(), IsWindowEnabled() != FALSE)
               : nullptr;
}

BOOL WinMfcTextView::OnEraseBkgnd(CDC*)
{
  // Reports the background as erased without painting it.
  return TRUE;
}

void WinMfcTextView::OnMouseLeave()
{
  // Both mouse handlers share the trackingMouse flag and then call Default so the edit still sees
  // the message.
  editMouseLeave(owner, trackingMouse);
  Default();
}

void WinMfcTextView::OnMouseMove(UINT, CPoint)
{
  editMouseMove(owner, m_hWnd, trackingMouse);
  Default();
}

void WinMfcTextView::OnPaint()
{
  // The edit paints its text first and the frame is drawn over it.
  Default();
  if (owner)
    paintEditControlFrame(m_hWnd, nullptr, owner, owner->inDialog(), owner->themeContext(), false);
}

BOOL WinMfcTextView::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  LRESULT local = 0;
  if (!result)
    result = &local;
  // WM_PRINT carries the target DC in wParam, so the frame is printed onto that DC after the
  // default output. Returning TRUE keeps CEdit from handling it again.
  if (message == WM_PRINT) {
    *result = DefWindowProc(message, wParam, lParam);
    if (owner)
      paintEditControlFrame(m_hWnd, reinterpret_cast<HDC>(wParam), owner, owner->inDialog(),
                            owner->themeContext(), false);
    return TRUE;
  }
  // Without the UI globals the control behaves as a plain edit: no recorded key and no commit on
  // losing focus.
  if (!qorpuiTextView_detail::uiGlobals())
    return CEdit::OnWndMsg(message, wParam, lParam, result);
  switch (message) {
  case WM_CHAR:
    if (character(wParam, result))
      return TRUE;
    break;
  case WM_KILLFOCUS:
    *result = DefWindowProc(message, wParam, lParam);
    // The default handling runs first, then the focus loss fires the commit.
    editFocusLeft(owner);
    return TRUE;
  case WM_NCCALCSIZE: {
    // The client area inside the frame, sized from the stored frame's height whatever the control's
    // rectangle is now. The proposed rectangle comes first in either form of the message.
    RECT* proposed = reinterpret_cast<RECT*>(lParam);
    if (!owner || !proposed)
      break;
    const double s = owner->uiScale(owner->window());
    const double h = owner->storedFrame().size.height;
    const auto r = [](double x) { return static_cast<LONG>(geo::roundToInt(x)); };
    const auto c = [](double x) { return static_cast<LONG>(geo::roundAwayFromZero(x)); };
    proposed->left += r(3.0 * s);
    proposed->top += c(3.0 * s);
    proposed->right -= r(3.0 * s);
    // With scale 1 and a stored height of 100, the client area starts 3 inside each side and is 94
    // high.
    proposed->bottom = proposed->top + r(h * s) - r(6.0 * s);
    // CEdit still processes the message with the adjusted rectangle.
    break;
  }
  default:
    break;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

bool WinMfcTextView::character(WPARAM key, LRESULT* result)
{
  // Swallowed: the edit never inserts a tab.
  if (key == VK_TAB) {
    *result = 0;
    return true;
  }
  // Ctrl+A arrives as character 1; EM_SETSEL with 0 and -1 selects everything.
  if (key == 1 && ::GetAsyncKeyState(VK_CONTROL) != 0) {
    ::SendMessageW(m_hWnd, EM_SETSEL, 0, static_cast<LPARAM>(-1));
    ::SendMessageW(m_hWnd, EM_SCROLLCARET, 0, 0);
    *result = 0;
    return true;
  }
  if (owner)
    owner->setLastTypedText(key == VK_RETURN ? std::string("\n")
                                             : typedUtf8(static_cast<char16_t>(key), pendingHighSurrogate_));
  // False lets the edit insert the character; a high surrogate records nothing until its low half
  // arrives.
  return false;
}

} // namespace pui
} // namespace qor
