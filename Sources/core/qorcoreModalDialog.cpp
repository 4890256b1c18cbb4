/*
 * Implements the modal dialog handle by forwarding each call to a pui::ModalDialog, which is
 * stored as the platform window of a shared window record of type 2. Every member reaches that
 * dialog through dialog(), which returns null when the handle has no record of this type. In that
 * case the member does nothing, or answers false, 0, an empty string or a zero size. The Window
 * base keeps the widget list, and each widget change is mirrored to the platform dialog only when
 * the base step allows it.
 */
#include "core/qorcoreModalDialog.h"

#include <algorithm>

#include "aip/qoraipSize.h"
#include "core/qorcoreWidget.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiWidget.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace core {

ModalDialog::ModalDialog() = default;

ModalDialog::ModalDialog(const std::string& title, const Size& size) : Window(ModalDialogWindowType)
{
  // dataOfType(2) is null when the base built no record of this type; the handle then stays empty
  // and never gets a platform dialog.
  if (__IntWindowData* data = dataOfType(2))
    data->platformWindow = new pui::ModalDialog(title, aip::Size(size.width, size.height));
}

ModalDialog::ModalDialog(const ModalDialog& other) : Window()
{
  // The copy starts as an empty Window and takes the other's container, so both handles reach one
  // platform dialog.
  takeContainer(other.container());
}

ModalDialog::~ModalDialog() = default;

pui::ModalDialog* ModalDialog::dialog() const
{
  __IntWindowData* data = dataOfType(2);
  return data ? static_cast<pui::ModalDialog*>(data->platformWindow) : nullptr;
}

Window* ModalDialog::clone() const
{
  return new ModalDialog(*this);
}

bool ModalDialog::isVisible() const
{
  pui::ModalDialog* platform = dialog();
  CWnd* window = platform ? platform->dialog() : nullptr;
  // GetSafeHwnd is null for a CWnd with no window attached, so a dialog that has not been created
  // yet reads as not visible.
  return window && window->GetSafeHwnd() && ::IsWindowVisible(window->GetSafeHwnd());
}

void ModalDialog::show()
{
  if (pui::ModalDialog* platform = dialog())
    platform->show();
}

bool ModalDialog::addWidget(const Widget& widget)
{
  pui::ModalDialog* platform = dialog();
  // With no platform dialog the base list is not touched, and a widget the base refuses never
  // reaches the platform dialog.
  if (!platform || !Window::addWidget(widget))
    return false;
  platform->addWidget(widget.platform());
  return true;
}

bool ModalDialog::removeWidget(const Widget& widget)
{
  // A widget of another window keeps its control: only a listed one leaves the platform dialog.
  const std::vector<Widget*> listed = widgets();
  if (std::none_of(listed.begin(), listed.end(), [&](const Widget* present) { return *present == widget; }))
    return false;
  if (pui::ModalDialog* platform = dialog())
    platform->removeWidget(widget.platform());
  // The base list is updated last, after the platform control has been removed.
  return Window::removeWidget(widget);
}

void ModalDialog::update()
{
  pui::ModalDialog* platform = dialog();
  if (platform && platform->window())
    platform->window()->redrawWidgets();
}

ModalDialog& ModalDialog::operator=(const ModalDialog& other)
{
  shareContainer(other);
  return *this;
}

void ModalDialog::destroy()
{
  destroyPlatformWindow();
}

CWnd* ModalDialog::platformWindow() const
{
  pui::ModalDialog* platform = dialog();
  return platform ? platform->dialog() : nullptr;
}

void ModalDialog::dismiss()
{
  // The visibility check also proves dialog() is non-null, so the call below cannot go through a
  // null pointer.
  if (isVisible())
    dialog()->dismiss();
}

int32_t ModalDialog::result() const
{
  pui::ModalDialog* platform = dialog();
  // An empty handle answers 0, the same value as a dialog not ended by Enter or Esc.
  return platform ? platform->result() : 0;
}

std::string ModalDialog::title() const
{
  pui::ModalDialog* platform = dialog();
  return platform ? platform->title() : std::string();
}

void ModalDialog::setTitle(const std::string& title)
{
  if (pui::ModalDialog* platform = dialog())
    platform->setTitle(title);
}

Size ModalDialog::size() const
{
  pui::ModalDialog* platform = dialog();
  if (!platform)
    return Size();
  const aip::Size size = platform->size();
  return Size(size.width, size.height);
}

void ModalDialog::setSize(const Size& size)
{
  if (pui::ModalDialog* platform = dialog())
    platform->setSize(aip::Size(size.width, size.height));
}

}  // namespace core
}  // namespace qor
