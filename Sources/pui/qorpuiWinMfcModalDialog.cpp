#include "pui/qorpuiWinMfcModalDialog.h"

#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiWidget.h"

namespace qor {
namespace pui {

BEGIN_MESSAGE_MAP(WinMfcModalDialog, CDialog)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

WinMfcModalDialog::WinMfcModalDialog(CWnd* parent) : CDialog(20, parent) {}

WinMfcModalDialog::~WinMfcModalDialog() = default;

BOOL WinMfcModalDialog::Create(UINT templateId, CWnd* parent)
{
  return CDialog::Create(templateId, parent);
}

HWND WinMfcModalDialog::PreModal()
{
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(FALSE);
  CWnd* owner = GetSafeOwner(m_pParentWnd, &m_hWndTop);
  return owner ? owner->GetSafeHwnd() : nullptr;
}

void WinMfcModalDialog::PostModal()
{
  if (m_hWndTop && ::IsWindow(m_hWndTop))
    ::EnableWindow(m_hWndTop, TRUE);
  m_hWndTop = nullptr;
  if (CWinApp* app = AfxGetApp())
    app->EnableModeless(TRUE);
}

DisabledOwners::DisabledOwners(HWND owner) : owner_(owner)
{
  if (owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    ownerDisabled_ = true;
  }
  CWnd* main = AfxGetMainWnd();
  if (main && main->GetSafeHwnd() && main->IsFrameWnd() && main->IsWindowEnabled()) {
    main->EnableWindow(FALSE);
    main_ = main->GetSafeHwnd();
  }
}

void DisabledOwners::restore()
{
  if (main_ && ::IsWindow(main_))
    ::EnableWindow(main_, TRUE);
  main_ = nullptr;
  if (ownerDisabled_ && ::IsWindow(owner_))
    ::EnableWindow(owner_, TRUE);
  ownerDisabled_ = false;
}

INT_PTR WinMfcModalDialog::DoModal()
{
  HWND owner = PreModal();
  DisabledOwners disabled(owner);
  // A button's callback may end the dialog, and this window with it, while the loop runs: the loop then
  // ends at once and nothing of this object is touched after it.
  const CallbackSlotSet::LifeWatch life =
      this->owner ? this->owner->watchLife() : CallbackSlotSet::LifeWatch();
  const bool watched = this->owner != nullptr;
  const HWND self = m_hWnd;
  const HWND top = m_hWndTop;
  // The first enabled text field starts with the focus and all its text selected.
  if (this->owner && this->owner->widgets()) {
    for (Widget* widget : *this->owner->widgets()) {
      if (!widget || widget->kind() != TextFieldWidgetKind || !widget->enabled())
        continue;
      // Focused with its whole text selected, the caret scrolled into view.
      if (auto* field = dynamic_cast<TextField*>(widget))
        field->setSelection(0, static_cast<int32_t>(field->text().size()));
      break;
    }
  }
  int savedFlags = m_nFlags;
  INT_PTR result = -1;
  try {
    if (m_nFlags & WF_CONTINUEMODAL) {
      result = RunModalLoop(MLF_SHOWONIDLE | ((GetStyle() & DS_NOIDLEMSG) ? MLF_NOIDLEMSG : 0));
      if (!watched || life.lives())
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_HIDEWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    }
  } catch (...) {
    result = -1;
    if (!watched || life.lives())
      m_nModalResult = -1;
  }
  disabled.restore();
  if (owner && ::GetActiveWindow() == self)
    ::SetActiveWindow(owner);
  if (watched && !life.lives()) {
    // What PostModal does, over what was kept of the dialog.
    if (top && ::IsWindow(top))
      ::EnableWindow(top, TRUE);
    if (CWinApp* app = AfxGetApp())
      app->EnableModeless(TRUE);
    return result;
  }
  PostModal();
  // The same dialog can run modally again.
  m_nFlags = savedFlags;
  return m_nModalResult;
}

void WinMfcModalDialog::OnOK()
{
  if (owner) {
    owner->setResult(1);
    if (!owner->defaultPressed())
      return;
  }
  CDialog::OnOK();
}

void WinMfcModalDialog::OnCancel()
{
  if (owner) {
    owner->setResult(2);
    if (!owner->cancelPressed())
      return;
  }
  CDialog::OnCancel();
}

} // namespace pui
} // namespace qor
