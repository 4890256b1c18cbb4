/*
 * Implements a drop-down list widget over an entry list, together with its owner-drawn native
 * combo box. The PopupMenu model keeps a stored index, id and text, so that the selection still
 * answers, and can be restored, when no control exists or the control is created in a different
 * window. Entries marked disabled, including separators drawn as a long line, are greyed out when
 * drawn and cannot be chosen. Each route into the selection guards against them: a click on the
 * dropped list, typing, and a selection that has already ended, which is undone by a posted check.
 */
#include "pui/qorpuiPopupMenu.h"

#include "aip/qoraipHostStrings.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiControlMouse.h"
#include "pui/qorpuiEntryListDrawing.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiRegisteredMessages.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

const char* const PopupMenu::separatorText = "-";
const char* const PopupMenu::blankEntryId = "QORBlankEntry";

const std::string& PopupMenu::separatorLine()
{
  // The line is built once: 56 copies of one three-byte UTF-8 sequence.
  static const std::string line = [] {
    std::string s;
    for (int i = 0; i < 56; ++i)
      s += "\xE2\x80\x93";
    return s;
  }();
  return line;
}

PopupMenu::PopupMenu(const aip::Rect& frame)
    : Widget(PopupMenuWidgetKind, frame, std::string()), CustomEventsWidget(PopupMenuWidgetKind)
{
}

PopupMenu::PopupMenu(const PopupMenu& other)
    : Widget(PopupMenuWidgetKind, other.unadjustedFrame(), const_cast<PopupMenu&>(other).Widget::text()),
      EntriesWidget(), ValueChangedWidget(), CustomEventsWidget(PopupMenuWidgetKind)
{
  setInset(other.inset());
  copyEntriesFrom(other);
  // The copy gets its own clone of the callback rather than sharing the original's.
  if (utils::Callback* callback = other.valueChangedCallback())
    setValueChangedCallback(callback->clone());
}

PopupMenu::~PopupMenu() = default;

Widget* PopupMenu::clone() const
{
  return new PopupMenu(*this);
}

bool PopupMenu::showBlankEntry()
{
  // The blank entry has empty text and is added only once; repeated calls just select it again.
  if (!hasEntry(blankEntryId))
    addEntry(new EntryData<void*>(blankEntryId, std::string(), nullptr, true));
  return selectById(blankEntryId);
}

bool PopupMenu::hideBlankEntry()
{
  // The removed entry is deleted here, and the selection falls back to the first entry.
  if (hasEntry(blankEntryId))
    delete removeEntry(blankEntryId);
  return setSelectedIndex(0);
}

int32_t PopupMenu::selectedIndex()
{
  // The control is read only on the thread that created it; otherwise the stored index answers.
  if (hasControl() && onCreatingThread())
    return static_cast<int32_t>(static_cast<CComboBox*>(control())->GetCurSel());
  return storedIndex();
}

bool PopupMenu::setSelectedIndex(int32_t index)
{
  const bool done = EntriesWidget::setSelectedIndex(index);
  // The control follows only when the model accepted the index.
  if (done && hasControl())
    static_cast<CComboBox*>(control())->SetCurSel(index);
  return done;
}

bool PopupMenu::selectByText(const std::string& text)
{
  if (!EntriesWidget::selectByText(text))
    return false;
  // Setting the text also selects the matching string in the control and updates the stored index.
  setText(text);
  return true;
}

void PopupMenu::rememberSelection(int32_t index)
{
  setStoredIndex(index);
  // The id and text are cleared, so setWindow restores this selection by index.
  setStoredId(std::string());
  setStoredText(std::string());
}

bool PopupMenu::itemEnabled(int index) const
{
  EntryVector* list = entries();
  // An index out of range, or a null entry, counts as enabled.
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size())
    return true;
  BaseEntryData* entry = list->at(static_cast<size_t>(index));
  return !entry || entry->enabled();
}

void PopupMenu::fillItems(CComboBox* combo)
{
  for (BaseEntryData* entry : *entries()) {
    if (!entry)
      continue;
    std::string text = entry->text();
    if (text == separatorText) {
      // A separator is disabled in the model itself, which itemEnabled, DrawItem and the click
      // checks then honour.
      entry->setEnabled(false);
      text = separatorLine();
    }
    combo->AddString(aip::utf8ToWStringViaHost(text).c_str());
  }
}

void PopupMenu::entriesChanged()
{
  if (!hasControl())
    return;
  auto* combo = static_cast<CComboBox*>(control());
  // Redrawing is suspended while the list is cleared and refilled, then the control is invalidated
  // once, without erasing its background.
  combo->SendMessage(WM_SETREDRAW, FALSE, 0);
  combo->ResetContent();
  fillItems(combo);
  combo->SendMessage(WM_SETREDRAW, TRUE, 0);
  combo->Invalidate(FALSE);
}

std::string PopupMenu::text()
{
  return Widget::text();
}

void PopupMenu::setText(const std::string& text)
{
  Widget::setText(text);
  if (!hasControl())
    return;
  if (text.empty()) {
    // An empty text stores -1 and leaves the control's selection unchanged.
    setStoredIndex(-1);
    return;
  }
  auto* combo = static_cast<CComboBox*>(control());
  // Searching from index -1 covers the whole list, and the first item beginning with the text is
  // selected. GetCurSel then gives -1 when nothing matched.
  combo->SelectString(-1, aip::utf8ToWStringViaHost(text).c_str());
  setStoredIndex(combo->GetCurSel());
}

void PopupMenu::redraw()
{
  entriesChanged();
}

void PopupMenu::setWindow(Window* window)
{
  // The stored values are read before the window changes. They are restored in priority order: id
  // first, then index, then text.
  const std::string id = storedId();
  const int32_t index = storedIndex();
  const std::string text = storedText();
  Widget::setWindow(window);
  if (!id.empty())
    selectById(id);
  else if (index >= 0)
    setSelectedIndex(index);
  else if (!text.empty())
    selectByText(text);
}

void PopupMenu::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* combo = new WinMfcPopupMenu(this);
  setControl(combo);
  RECT r{};
  unadjustedFrame(window).toIntRect(r);
  combo->Create(0x50200213, r, window->nativeWindow(), controlId());
  combo->SendMessage(WM_SETREDRAW, FALSE, 0);
  fillItems(combo);
  updateFont();
  Widget::createControl(window);
  // The control is marked as created only after the base class has set it up; redrawing is
  // switched back on last.
  markControlCreated();
  combo->SendMessage(WM_SETREDRAW, TRUE, 0);
  combo->Invalidate(FALSE);
}

UINT comboItemHeight(Widget* owner)
{
  Window* window = owner ? owner->window() : nullptr;
  if (!window)
    return 15;
  const int32_t kind = window->kind();
  // Example: a panel window (kind 1) at UI scale 1.5 gives items 14 x 1.5 = 21 pixels high;
  // without a window the height is 15.
  const double base = kind == 2 || kind == 4 ? 16.0 : (kind == -1 || kind == 1 || kind == 3) ? 14.0 : 15.0;
  return static_cast<UINT>(geo::roundToInt(base * owner->uiScale(window)));
}

// The controls.

BEGIN_MESSAGE_MAP(WinMfcPopupMenuListBox, CWnd)
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

void WinMfcPopupMenuListBox::OnLButtonUp(UINT, CPoint point)
{
  if (owner && owner->owner) {
    const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // A zero high word means the point lies on an item; a release over a disabled item skips
    // default handling, so that item is not picked.
    if (HIWORD(hit) == 0 && !owner->owner->itemEnabled(static_cast<int>(LOWORD(hit))))
      return;
  }
  Default();
}

BEGIN_MESSAGE_MAP(WinMfcPopupMenu, CComboBox)
ON_MESSAGE(WM_CTLCOLORLISTBOX, OnCtlColorListBox)
ON_REGISTERED_MESSAGE(comboSelEndOkMessage, OnChoiceCheck)
ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
ON_CONTROL_REFLECT(CBN_SELENDOK, OnSelEndOk)
ON_WM_MEASUREITEM_REFLECT()
ON_MESSAGE(WM_CHARTOITEM, OnCharToItem)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_RBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
ON_WM_MOUSELEAVE()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

void WinMfcPopupMenu::OnLButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcPopupMenu::OnRButtonDown(UINT flags, CPoint point)
{
  reportMouseDown(owner, flags, point);
  Default();
}

void WinMfcPopupMenu::OnLButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcPopupMenu::OnRButtonUp(UINT flags, CPoint)
{
  reportMouseUp(owner, flags);
  Default();
}

void WinMfcPopupMenu::OnMouseLeave()
{
  hoverMouseLeave(owner, owner);
  Default();
}

void WinMfcPopupMenu::OnMouseMove(UINT flags, CPoint point)
{
  hoverMouseMove(owner, owner, m_hWnd, flags, point, ReportedMoves::WhileHovered);
  Default();
}

WinMfcPopupMenu::~WinMfcPopupMenu()
{
  // Detaching hands the list box's handle back without the wrapper destroying it.
  if (listBox.m_hWnd)
    listBox.Detach();
}

void WinMfcPopupMenu::PostNcDestroy()
{
  if (listBox.m_hWnd)
    listBox.Detach();
}

std::string WinMfcPopupMenu::windowText() const
{
  return windowTextUtf8(m_hWnd);
}

LRESULT WinMfcPopupMenu::OnCtlColorListBox(WPARAM, LPARAM lParam)
{
  auto list = reinterpret_cast<HWND>(lParam);
  // The drop-down list first shows itself through this message; it is subclassed only once, so
  // that its clicks can be filtered.
  if (!listBox.m_hWnd && list && list != m_hWnd)
    listBox.SubclassWindow(list);
  return Default();
}

LRESULT WinMfcPopupMenu::OnChoiceCheck(WPARAM, LPARAM)
{
  const std::u16string shown = aip::utf8ToWStringViaHost(windowText());
  const int index = FindStringExact(-1, shown.c_str());
  // A disabled item that was chosen anyway is undone by putting back the text captured at
  // CBN_SELENDOK. The change is then reported as a selection change again, so the model follows.
  if (index >= 0 && owner && !owner->itemEnabled(index)) {
    SetWindowText(aip::utf8ToWStringViaHost(lastChosenText).c_str());
    if (CWnd* parent = GetParent())
      parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(m_hWnd));
  }
  return 0;
}

void WinMfcPopupMenu::OnSelChange()
{
  // The model follows the user's choice, so that it still answers once the control is gone.
  if (owner) {
    // The id and text are cleared along with storing the index.
    owner->rememberSelection(GetCurSel());
    owner->text();
  }
  if (owner)
    owner->fireValueChanged();
}

void WinMfcPopupMenu::OnSelEndOk()
{
  lastChosenText = windowText();
  // The check is posted rather than run at once, so it reads the control's text after the combo
  // has finished the selection.
  PostMessage(comboSelEndOkMessage, 0, 0);
}

void WinMfcPopupMenu::MeasureItem(LPMEASUREITEMSTRUCT item)
{
  if (item)
    item->itemHeight = comboItemHeight(owner);
}

LRESULT WinMfcPopupMenu::OnCharToItem(WPARAM, LPARAM)
{
  const LRESULT index = Default();
  // Returning -2 tells the list box that the key needs no further action, so typing cannot land on
  // a disabled item.
  if (index >= 0 && owner && !owner->itemEnabled(static_cast<int>(index)))
    return -2;
  return index;
}

void WinMfcPopupMenu::DrawItem(LPDRAWITEMSTRUCT item)
{
  if (!item)
    return;
  // Only a real item is drawn; the focus rectangle follows the action alone, with or without an item.
  const int index = static_cast<int>(item->itemID);
  if (index >= 0 && (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
    // Disabled items are drawn in grey and never take the selection highlight.
    const bool shownEnabled = IsWindowEnabled() && (!owner || owner->itemEnabled(index));
    COLORREF text = shownEnabled ? ::GetSysColor(COLOR_WINDOWTEXT) : RGB(128, 128, 128);
    COLORREF back = ::GetSysColor(COLOR_WINDOW);
    if (shownEnabled && (item->itemState & ODS_SELECTED)) {
      text = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
      back = ::GetSysColor(COLOR_HIGHLIGHT);
    }
    const COLORREF oldText = ::SetTextColor(item->hDC, text);
    const COLORREF oldBack = ::SetBkColor(item->hDC, back);
    // ETO_OPAQUE fills the whole item rectangle with the background colour, and the text is inset
    // 2 pixels.
    const std::u16string label = GetLBText(index);
    ::ExtTextOutW(item->hDC, item->rcItem.left + 2, item->rcItem.top + 2, ETO_OPAQUE, &item->rcItem,
                  label.c_str(), static_cast<UINT>(label.size()), nullptr);
    ::SetTextColor(item->hDC, oldText);
    ::SetBkColor(item->hDC, oldBack);
  }
  if (item->itemAction & ODA_FOCUS)
    ::DrawFocusRect(item->hDC, &item->rcItem);
}

BOOL WinMfcPopupMenu::OnEraseBkgnd(CDC*)
{
  // Background erasing is skipped; the owner-drawn items paint their own rectangles.
  return TRUE;
}

} // namespace pui
} // namespace qor
