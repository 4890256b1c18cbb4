/*
 * Implements the editable combo box. The widget keeps the entries and a stored selection and text;
 * WinMfcComboBox is the native control that lists the entries, and __WinMfcComboBoxField
 * subclasses its edit child to handle the dialog keys. Text the program writes to the field is
 * bracketed by programmaticTextChange, which OnEditChange reads, so only typing fires
 * value-changing. The user's pick reaches the widget through rememberSelection before
 * value-changed fires, and text() caches the field's text, so the model still answers after the
 * control is gone. setWindow restores a stored id, index or text once the control exists.
 */
#include "pui/qorpuiComboBox.h"

#include "aip/qoraipHostStrings.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

namespace qorpuiComboBox_detail {
// Finds the plugin's UI globals; the result is null without a plugin, and callers then skip the
// programmatic-change flag.
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Sets the field's text as the program: the edit control's change report is no typing by the user.
void setFieldText(CWnd* field, const std::string& text)
{
  UiGlobals* globals = uiGlobals();
  // The earlier flag value is put back instead of being cleared, so a nested call does not end an
  // outer bracket early.
  const bool was = globals && globals->programmaticTextChange;
  if (globals)
    globals->programmaticTextChange = true;
  field->SetWindowText(aip::utf8ToWStringViaHost(text).c_str());
  if (globals)
    globals->programmaticTextChange = was;
}
} // namespace qorpuiComboBox_detail

ComboBox::ComboBox(const aip::Rect& frame, const std::string& text)
    : Widget(ComboBoxWidgetKind, frame, text), CustomEventsWidget(ComboBoxWidgetKind)
{
}

// Each callback is cloned, so the copy owns its own callbacks and never shares one with the
// original.
ComboBox::ComboBox(const ComboBox& other)
    : Widget(ComboBoxWidgetKind, other.unadjustedFrame(), const_cast<ComboBox&>(other).Widget::text()),
      EntriesWidget(), TextWidget(), ValueChangedWidget(), ValueChangingWidget(),
      CustomEventsWidget(ComboBoxWidgetKind)
{
  setInset(other.inset());
  copyEntriesFrom(other);
  if (utils::Callback* callback = other.valueChangedCallback())
    setValueChangedCallback(callback->clone());
  if (utils::Callback* callback = other.valueChangingCallback())
    setValueChangingCallback(callback->clone());
}

ComboBox::~ComboBox() = default;

Widget* ComboBox::clone() const
{
  return new ComboBox(*this);
}

// Only the index is kept; the stored id and text are emptied so that setWindow restores by index.
void ComboBox::rememberSelection(int32_t index)
{
  setStoredIndex(index);
  setStoredId(std::string());
  setStoredText(std::string());
}

// Bounds-checked, so -1 from a combo with no selection, or any index outside the entries, gives
// null.
BaseEntryData* ComboBox::entryAt(int index) const
{
  EntryVector* list = entries();
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
    return nullptr;
  return list->at(static_cast<size_t>(index));
}

int32_t ComboBox::selectedIndex()
{
  // GetCurSel is asked only on the creating thread; it gives -1 when nothing is selected.
  if (hasControl() && onCreatingThread())
    return static_cast<int32_t>(static_cast<CComboBox*>(control())->GetCurSel());
  return storedIndex();
}

bool ComboBox::setSelectedIndex(int32_t index)
{
  // The control and the field change only when the base accepts the index.
  const bool done = EntriesWidget::setSelectedIndex(index);
  if (done && hasControl()) {
    auto* combo = static_cast<WinMfcComboBox*>(control());
    combo->SetCurSel(index);
    // The control keeps no item texts, so the field is given the chosen entry's text here.
    BaseEntryData* entry = entryAt(index);
    if (entry && combo->editField())
      qorpuiComboBox_detail::setFieldText(combo->editField(), entry->text());
  }
  return done;
}

bool ComboBox::selectByText(const std::string& text)
{
  // The base's result is ignored: the text is set even when no entry matches, and the call always
  // returns true.
  EntriesWidget::selectByText(text);
  setText(text);
  return true;
}

void ComboBox::fillItems(CComboBox* combo)
{
  // Null records get no item.
  for (BaseEntryData* entry : *entries())
    if (entry)
      combo->AddString(aip::utf8ToWStringViaHost(entry->text()).c_str());
}

void ComboBox::entriesChanged()
{
  if (!hasControl())
    return;
  auto* combo = static_cast<CComboBox*>(control());
  // Drawing is turned off while the list is emptied and refilled. Invalidate(FALSE) then repaints
  // without erasing the background.
  combo->SendMessage(WM_SETREDRAW, FALSE, 0);
  combo->ResetContent();
  fillItems(combo);
  combo->SendMessage(WM_SETREDRAW, TRUE, 0);
  combo->Invalidate(FALSE);
}

std::string ComboBox::text()
{
  // The edit field's text, on whatever thread asks; it is kept as the widget's text for when the
  // control is gone.
  CWnd* field = hasControl() ? static_cast<WinMfcComboBox*>(control())->editField() : nullptr;
  // With no live field, the text cached by the last read answers.
  if (!field || !field->GetSafeHwnd())
    return Widget::text();
  const std::string text = windowTextUtf8(field->m_hWnd);
  Widget::setStoredText(text);
  return text;
}

void ComboBox::setText(const std::string& text)
{
  // Without a control the call returns before the widget's text changes.
  if (!hasControl())
    return;
  auto* combo = static_cast<WinMfcComboBox*>(control());
  const int32_t position = positionOfText(text);
  combo->SetCurSel(position);
  // The field is written under the programmatic flag, so setting text from code fires no
  // value-changing.
  Widget::setText(text);
  if (__WinMfcComboBoxField* field = combo->editField())
    qorpuiComboBox_detail::setFieldText(field, text);
}

void ComboBox::update() {}

void ComboBox::redraw()
{
  entriesChanged();
}

void ComboBox::setWindow(Window* window)
{
  // The stored id, text and index are captured before Widget::setWindow runs, so the values
  // restored are the ones held before the window changes.
  const std::string id = storedId();
  const std::string text = storedText();
  const int32_t index = storedIndex();
  Widget::setWindow(window);
  if (!hasControl())
    return;
  // With no selection to restore, the field keeps the text the widget was made with.
  std::string shown = id.empty() && index < 0 && text.empty() ? Widget::text() : std::string();
  // An id wins over an index, and an index over a text. With no id and index 2, entry 2 is
  // selected and its text is shown in the field.
  if (!id.empty()) {
    selectById(id);
    if (BaseEntryData* entry = entryAt(positionOfId(id)))
      shown = entry->text();
  } else if (index < 0) {
    if (!text.empty()) {
      selectByText(text);
      shown = text;
    }
  } else {
    setSelectedIndex(index);
    if (BaseEntryData* entry = entryAt(index))
      shown = entry->text();
  }
  UiGlobals* globals = qorpuiComboBox_detail::uiGlobals();
  const bool was = globals && globals->programmaticTextChange;
  if (globals)
    globals->programmaticTextChange = true;
  // The text is written to the combo window inside the same programmatic bracket as setFieldText.
  control()->SetWindowText(aip::utf8ToWStringViaHost(shown).c_str());
  if (globals)
    globals->programmaticTextChange = was;
  control()->Invalidate(FALSE);
}

void ComboBox::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* combo = new WinMfcComboBox(this);
  setControl(combo);
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  // Redraw stays off from the item fill until the control is marked created. Selection is not
  // restored here; setWindow does that.
  combo->Create(0x50A10052, r, window->nativeWindow(), controlId());
  combo->SendMessage(WM_SETREDRAW, FALSE, 0);
  fillItems(combo);
  updateFont();
  Widget::createControl(window);
  markControlCreated();
  combo->SendMessage(WM_SETREDRAW, TRUE, 0);
  combo->Invalidate(FALSE);
}

// The edit field.

__WinMfcComboBoxField::~__WinMfcComboBoxField() = default;

BOOL __WinMfcComboBoxField::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  // A null result pointer is pointed at a local, so every case can write its result.
  LRESULT local = 0;
  if (!result)
    result = &local;
  switch (message) {
  // Asking for all keys keeps the dialog from taking Tab, Enter and Esc away from the field.
  case WM_GETDLGCODE:
    *result = DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
    return TRUE;
  case WM_KEYDOWN:
    // The key goes to the shared text-field key handling with the Shift state; when that takes it,
    // the edit control never sees it.
    if (owner && owner->window() &&
        editFieldKeyDown(owner, m_hWnd, wParam, ::GetAsyncKeyState(VK_SHIFT) != 0, result))
      return TRUE;
    break;
  case WM_CHAR:
    // These characters are swallowed so they are not typed into the field once their keydown has
    // been handled.
    if (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE) {
      *result = 0;
      return TRUE;
    }
    break;
  default:
    break;
  }
  return CEdit::OnWndMsg(message, wParam, lParam, result);
}

// The control.

BEGIN_MESSAGE_MAP(WinMfcComboBox, CComboBox)
ON_CONTROL_REFLECT(CBN_EDITCHANGE, OnEditChange)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_KILLFOCUS, OnKillFocus)
ON_WM_MEASUREITEM_REFLECT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void WinMfcComboBox::OnLButtonDown(UINT flags, CPoint point)
{
  // The widget hears the press before the combo's default handling runs.
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcComboBox::OnRButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcComboBox::OnLButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcComboBox::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcComboBox::OnMouseLeave()
{
  // The owner serves as both the event receiver and the widget whose tooltip is cancelled.
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcComboBox::OnMouseMove(UINT flags, CPoint point)
{
  // Moves reach the widget only while the control is hovered.
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
}

WinMfcComboBox::~WinMfcComboBox()
{
  // The edit field object was allocated in Create and lives as long as the control.
  delete editField_;
  editField_ = nullptr;
}

BOOL WinMfcComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
  if (!CComboBox::Create(style, rect, parent, id))
    return FALSE;
  // When the combo has no child window, editField_ stays null; every user checks for that.
  if (HWND edit = ::GetWindow(m_hWnd, GW_CHILD)) {
    editField_ = new __WinMfcComboBoxField(owner);
    editField_->SubclassWindow(edit);
  }
  return TRUE;
}

void WinMfcComboBox::OnEditChange()
{
  UiGlobals* globals = qorpuiComboBox_detail::uiGlobals();
  // Reading the field keeps its text as the widget's, for when the control is gone.
  if (owner)
    owner->text();
  // Text the program puts in the field is no typing.
  if (owner && !(globals && globals->programmaticTextChange))
    owner->fireValueChanging();
}

void WinMfcComboBox::OnSelChange()
{
  // The model follows the user's choice, so that it still answers once the control is gone.
  if (owner)
    owner->rememberSelection(GetCurSel());
  if (!owner || !owner->entries())
    return;
  // GetCurSel gives -1 when nothing is chosen, and entryAt then gives null, so the field is left
  // alone.
  const int s = GetCurSel();
  if (BaseEntryData* entry = owner->entryAt(s))
    if (editField_)
      qorpuiComboBox_detail::setFieldText(editField_, entry->text());
  owner->fireValueChanged();
}

void WinMfcComboBox::OnKillFocus()
{
  // Leaving the field fires value-changed even when nothing changed.
  if (owner)
    owner->fireValueChanged();
}

void WinMfcComboBox::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  // Every item gets the same height, taken from the owner.
  if (item)
    item->itemHeight = comboItemHeight(owner);
}

void WinMfcComboBox::DrawItem(LPDRAWITEMSTRUCT item)
{
  if (!item)
    return;
  // An itemID of -1 stands for the combo's own field rather than a list item, and is drawn from
  // the window text.
  const int index = static_cast<int>(item->itemID);
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    std::u16string label;
    COLORREF text = ::GetSysColor(COLOR_WINDOWTEXT), back = ::GetSysColor(COLOR_WINDOW);
    if (index >= 0) {
      BaseEntryData* entry = owner && owner->entries() ? owner->entryAt(index) : nullptr;
      // An index with no record draws nothing at all, not even the focus rectangle.
      if (!entry)
        return;
      const bool shownEnabled = IsWindowEnabled() && entry->enabled();
      // Grey is used when the control or the entry is disabled, even when the item is selected.
      if (!shownEnabled)
        text = RGB(128, 128, 128);
      else if (item->itemState & ODS_SELECTED) {
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = ::GetSysColor(COLOR_HIGHLIGHT);
      }
      label = aip::utf8ToWStringViaHost(entry->text());
    } else {
      if (item->itemState & ODS_SELECTED) {
        text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
        back = ::GetSysColor(COLOR_HIGHLIGHT);
      }
      // The buffer has room for the terminator; it is then cut to the count GetWindowText returns,
      // clamped at zero.
      std::u16string own(static_cast<size_t>(GetWindowTextLength()) + 1, u'\0');
      own.resize(static_cast<size_t>(std::max(0, GetWindowText(&own[0], static_cast<int>(own.size())))));
      label = own;
    }
    // ETO_OPAQUE fills the whole item rectangle with the back colour, the text sits 2 pixels in,
    // and the DC's colours are put back afterwards.
    const COLORREF oldText = ::SetTextColor(item->hDC, text);
    const COLORREF oldBack = ::SetBkColor(item->hDC, back);
    ::ExtTextOutW(item->hDC, item->rcItem.left + 2, item->rcItem.top + 2, ETO_OPAQUE, &item->rcItem,
                  label.c_str(), static_cast<UINT>(label.size()), nullptr);
    ::SetTextColor(item->hDC, oldText);
    ::SetBkColor(item->hDC, oldBack);
  }
  if (item->itemAction & ODA_FOCUS)
    ::DrawFocusRect(item->hDC, &item->rcItem);
}

BOOL WinMfcComboBox::OnEraseBkgnd(CDC*)
{
  // The background is never erased; owner-drawn items paint themselves opaque.
  return TRUE;
}

} // namespace pui
} // namespace qor
