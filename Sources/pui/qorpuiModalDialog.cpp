/*
 * Builds a modal dialog from a native dialog window and a child view, which is wrapped in a Window
 * of kind 2 that holds the widgets. An optional default and cancel button sit in a 60-unit row at
 * the bottom. Sizes pass between layout units and pixels through dpiStep. Every dialog is
 * registered in the globals' modalDialogs, so redrawAllModalDialogs can refresh them all. show
 * blocks in DoModal with modalDialogShowing set. A button press stores the result code, runs the
 * dialog's cloned callback, and ends the dialog when the button dismisses.
 */
#include "pui/qorpuiModalDialog.h"

#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLocalizer.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "core/qorcoreConstants.h"
#include "geo/qorgeoNumeric.h"
#include "hostapi/ContextSuite.h"
#include "hostapi/UserInterfaceThemeSuite.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiConstants.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "pui/qorpuiWinMfcView.h"
#include "pui/qorpuiWindow.h"
#include "pui/qorpuiWindowLists.h"

namespace qor {
namespace pui {

namespace qorpuiModalDialog_detail {

UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

int round(double value)
{
  // Rounds through the shared numeric helper, so all pixel sizes here round the same way.
  return static_cast<int>(geo::roundToInt(value));
}

// The height of the button row.
const double buttonRowHeight = 60.0;

} // namespace qorpuiModalDialog_detail

ModalDialog::ButtonOptions::~ButtonOptions()
{
  // Options own their callback; buildButtons gives the dialog its own clone.
  delete callback;
}

namespace qorpuiModalDialog_detail {
// The host's main window (the owner) and its theme, once.
void acquireSuites()
{
  aip::acquireSuite(aip::contextSuite, kContextSuiteName, kContextSuiteVersion);
  aip::acquireSuite(aip::uiThemeSuite, kUserInterfaceThemeSuiteName, kUserInterfaceThemeSuiteVersion);
}
} // namespace qorpuiModalDialog_detail

ModalDialog::ModalDialog(const std::string& title, const aip::Size& size)
{
  // The slots are registered before anything else, so the destructor can free the callbacks even
  // while one is running.
  enterCallbackSlots({&defaultCallback_, &cancelCallback_});
  qorpuiModalDialog_detail::acquireSuites();
  createWindow(title, size);
  buildButtons(title, size, ButtonOptions(), ButtonOptions());
}

ModalDialog::ModalDialog(const std::string& title, const aip::Size& size, const ButtonOptions& defaultOptions,
                         const ButtonOptions& cancelOptions)
{
  enterCallbackSlots({&defaultCallback_, &cancelCallback_});
  aip::Size withRow = size;
  // Either button grows the window by the row. For example, a 300x200 request with a button
  // becomes 300x260, and size() subtracts the row again.
  if (defaultOptions.show || cancelOptions.show)
    withRow.height += qorpuiModalDialog_detail::buttonRowHeight;
  createWindow(title, withRow);
  buildButtons(title, withRow, defaultOptions, cancelOptions);
}

double ModalDialog::dpiStep() const
{
  aip::Illustrator* app = aip::Illustrator::instance();
  // Unscaled UI, or a dialog without a window, always gives step 1.
  if (!app || !app->isUIScaled() || !dialog_ || !dialog_->GetSafeHwnd())
    return 1.0;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(dialog_->m_hWnd, &ps);
  // The DPI ratio is snapped to a step. 192 dpi (2.0) gives 2, 144 dpi (1.5) gives 1.5, 120 dpi
  // (1.25) takes the host's snapped factor, and 96 dpi gives 1.
  double r = dc ? ::GetDeviceCaps(dc, LOGPIXELSY) / 96.0 : 1.0;
  ::EndPaint(dialog_->m_hWnd, &ps);
  if (r > 1.99)
    return 2.0;
  if (r > 1.49)
    return 1.5;
  if (r > 1.24)
    return app->snapUIScaleFactor();
  return 1.0;
}

void ModalDialog::createWindow(const std::string& title, const aip::Size& size)
{
  // A dialog opened while another runs belongs to that one.
  HWND owner = nullptr;
  UiGlobals* globals = qorpuiModalDialog_detail::uiGlobals();
  if (globals && globals->modalDialogShowing) {
    // The active window is the running dialog. Otherwise the host's main window becomes the owner,
    // or no owner when the lookup fails.
    owner = ::GetActiveWindow();
  } else {
    PlatformWindow main = nullptr;
    if (aip::contextSuite && aip::contextSuite->getMainWindow(&main) == 0)
      owner = reinterpret_cast<HWND>(main);
  }
  dialog_ = new WinMfcModalDialog(CWnd::FromHandle(owner));
  dialog_->owner = this;
  // If creation fails, window_ stays null; addWidget then only lists widgets and show returns at
  // once.
  if (!dialog_->Create(20, CWnd::FromHandle(owner)))
    return;
  dialog_->ModifyStyle(0, WS_CAPTION);
  ::SetWindowTextW(dialog_->m_hWnd, aip::utf8ToWStringViaHost(title).c_str());

  aip::Illustrator* app = aip::Illustrator::instance();
  int32_t language = app ? app->appLanguage() : 0;
  int points = (language == 8 || language == 9 || language == 10) ? 10 : 9;
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(dialog_->m_hWnd, &ps);
  int n = dc ? Widget::fontDpi(dc) : 96;
  ::EndPaint(dialog_->m_hWnd, &ps);
  // A negative height asks GDI for the character height in pixels. For example, 9 points at 96 dpi
  // gives MulDiv(9, 96, 72) = 12, so the height is -12.
  font_.CreateFont(-::MulDiv(points, n, 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                   u"Tahoma");
  dialog_->SetFont(&font_, TRUE);

  double step = dpiStep();
  // The view's client size is in pixels. For example, 300x260 at step 1.5 gives 450x390.
  int width = qorpuiModalDialog_detail::round(size.width * step);
  int height = qorpuiModalDialog_detail::round(size.height * step);
  auto* view = new WinMfcView();
  if (!view->CreateEx(WS_EX_COMPOSITED, nullptr, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                      height, dialog_->m_hWnd, nullptr)) {
    delete view;
    return;
  }
  ::SetPropA(view->m_hWnd, windowIdProperty.c_str(), this);
  window_ = new Window(view);
  // Kind 2 is one of the dialog kinds that give labels theme context 20.
  window_->setKind(2);
  view->windowLink = window_;

  // Centred on the primary screen.
  RECT outer, client;
  dialog_->GetWindowRect(&outer);
  dialog_->GetClientRect(&client);
  // The outer size is the scaled content plus the frame and caption, measured as the difference
  // between window and client rectangles.
  double outerWidth = size.width * step + ((outer.right - outer.left) - (client.right - client.left));
  double outerHeight = size.height * step + ((outer.bottom - outer.top) - (client.bottom - client.top));
  // For example, a 1920-pixel-wide screen and a 466-pixel outer width give x = 960 - 233 = 727.
  double x = ::GetSystemMetrics(SM_CXSCREEN) / 2.0 - outerWidth / 2.0;
  double y = ::GetSystemMetrics(SM_CYSCREEN) / 2.0 - outerHeight / 2.0;
  ::SetWindowPos(dialog_->m_hWnd, nullptr, qorpuiModalDialog_detail::round(x),
                 qorpuiModalDialog_detail::round(y), qorpuiModalDialog_detail::round(outerWidth),
                 qorpuiModalDialog_detail::round(outerHeight), SWP_NOZORDER);
  view->MoveWindow(0, 0, width, height, TRUE);
}

Button* ModalDialog::makeButton(const ButtonOptions& options, const char* labelKey, double x,
                                void (ModalDialog::*pressed)())
{
  std::string label = options.label;
  if (label.empty())
    if (aip::Localizer* localizer = aip::Localizer::instance())
      label = localizer->hostLocale(labelKey);
  // size_ already includes the button row, so buttons sit 40 units plus the dialog frame width
  // above the bottom. buildButtons sets size_ before calling here.
  double y = size_.height - 40.0 - ::GetSystemMetrics(SM_CXDLGFRAME);
  return new Button(aip::Point(x, y), 80.0, label, new utils::__Callback<ModalDialog>(this, pressed));
}

void ModalDialog::buildButtons(const std::string& title, const aip::Size& size,
                               const ButtonOptions& defaultOptions, const ButtonOptions& cancelOptions)
{
  title_ = title;
  size_ = size;
  // addWidget needs this list, so buildButtons must run before any widget is added.
  widgets_ = new utils::List<Widget*>();
  if (defaultOptions.show) {
    defaultDismisses_ = defaultOptions.dismisses;
    defaultCallback_ = defaultOptions.callback ? defaultOptions.callback->clone() : nullptr;
    defaultButton_ = makeButton(defaultOptions, core::okButtonTextKey.c_str(), size.width - 100.0,
                                &ModalDialog::pressDefault);
    defaultButton_->setStyle(2);
    addWidget(defaultButton_);
  }
  if (cancelOptions.show) {
    cancelDismisses_ = cancelOptions.dismisses;
    cancelCallback_ = cancelOptions.callback ? cancelOptions.callback->clone() : nullptr;
    // Buttons are 80 wide. In a 300-wide dialog the default button spans 200 to 280 and the cancel
    // button 110 to 190; alone, cancel takes the default button's place.
    double x = defaultButton_ ? size.width - 190.0 : size.width - 100.0;
    cancelButton_ =
        makeButton(cancelOptions, core::cancelButtonTextKey.c_str(), x, &ModalDialog::pressCancel);
    cancelButton_->setStyle(1);
    addWidget(cancelButton_);
  }
  if (UiGlobals* globals = qorpuiModalDialog_detail::uiGlobals())
    globals->modalDialogs.pushBack(this);
}

ModalDialog::~ModalDialog()
{
  // Ending the dialog first makes a DoModal still running on this dialog return.
  if (dialog_ && dialog_->GetSafeHwnd() && dialog_->IsWindowVisible())
    dialog_->EndDialog(0);
  if (UiGlobals* globals = qorpuiModalDialog_detail::uiGlobals())
    globals->modalDialogs.remove(this);
  // A button's callback running this end is freed as it returns.
  endCallbackSlots({&defaultCallback_, &cancelCallback_});
  delete defaultButton_;
  delete cancelButton_;
  delete widgets_;
  delete window_;
  if (dialog_ && dialog_->GetSafeHwnd())
    dialog_->DestroyWindow();
  delete dialog_;
}

void ModalDialog::addWidget(Widget* widget)
{
  if (!widget)
    return;
  // The list never holds a widget twice, but the window is handed the widget on each call.
  if (!widgets_->contains(widget))
    widgets_->pushBack(widget);
  if (window_)
    window_->addWidget(widget);
}

void ModalDialog::removeWidget(Widget* widget)
{
  if (!widget)
    return;
  widgets_->remove(widget);
  if (window_)
    window_->removeWidget(widget);
}

void ModalDialog::show()
{
  // result_ stays 0 when the dialog closes without a button press; the default button sets 1 and
  // cancel sets 2.
  result_ = 0;
  UiGlobals* globals = qorpuiModalDialog_detail::uiGlobals();
  if (!globals || !dialog_ || !dialog_->GetSafeHwnd())
    return;
  // The previous flag is restored rather than cleared, so an outer dialog still counts as showing
  // after a nested one returns.
  bool running = globals->modalDialogShowing;
  globals->modalDialogShowing = true;
  dialog_->DoModal();
  globals->modalDialogShowing = running;
}

void ModalDialog::dismiss()
{
  if (dialog_ && dialog_->GetSafeHwnd() && dialog_->IsWindowVisible())
    dialog_->EndDialog(0);
}

void ModalDialog::setTitle(const std::string& title)
{
  title_ = title;
  if (dialog_ && dialog_->GetSafeHwnd())
    ::SetWindowTextW(dialog_->m_hWnd, aip::utf8ToWStringViaHost(title).c_str());
}

std::string ModalDialog::title() const
{
  if (!dialog_ || !dialog_->GetSafeHwnd())
    return title_;
  // The live window text wins over title_; the buffer holds length + 1 characters for the
  // terminator, and a failed read gives an empty title.
  int length = dialog_->GetWindowTextLength();
  auto* buffer = static_cast<char16_t*>(::VirtualAlloc(
      nullptr, (static_cast<SIZE_T>(length) + 1) * sizeof(char16_t), MEM_COMMIT, PAGE_READWRITE));
  if (!buffer)
    return title_;
  int n = dialog_->GetWindowText(buffer, length + 1);
  std::string text = aip::wstringToUtf8ViaHost(std::u16string(buffer, static_cast<size_t>(n > 0 ? n : 0)));
  ::VirtualFree(buffer, 0, MEM_RELEASE);
  return text;
}

void ModalDialog::setSize(const aip::Size& size)
{
  // old excludes the button row like the new size, so the button shift below is the change in
  // content size.
  aip::Size old = this->size();
  size_ = size;
  if (hasButtons())
    size_.height += qorpuiModalDialog_detail::buttonRowHeight;
  if (dialog_ && dialog_->GetSafeHwnd()) {
    double step = dpiStep();
    RECT outer, client;
    dialog_->GetWindowRect(&outer);
    dialog_->GetClientRect(&client);
    double outerWidth = size_.width * step + ((outer.right - outer.left) - (client.right - client.left));
    double outerHeight = size_.height * step + ((outer.bottom - outer.top) - (client.bottom - client.top));
    ::SetWindowPos(dialog_->m_hWnd, nullptr, 0, 0, qorpuiModalDialog_detail::round(outerWidth),
                   qorpuiModalDialog_detail::round(outerHeight), SWP_NOZORDER | SWP_NOMOVE);
    if (window_ && window_->nativeWindow())
      window_->nativeWindow()->MoveWindow(0, 0, qorpuiModalDialog_detail::round(size_.width * step),
                                          qorpuiModalDialog_detail::round(size_.height * step), TRUE);
  }
  // The buttons stay anchored to the bottom-right corner.
  for (Button* button : {defaultButton_, cancelButton_}) {
    if (!button)
      continue;
    aip::Rect frame = button->frame();
    // For example, growing 300x200 to 400x250 moves each button by (100, 50).
    button->setOrigin(
        aip::Point(frame.origin.x + (size.width - old.width), frame.origin.y + (size.height - old.height)));
  }
}

aip::Size ModalDialog::size() const
{
  aip::Size result = size_;
  if (dialog_ && dialog_->GetSafeHwnd()) {
    RECT client;
    dialog_->GetClientRect(&client);
    double step = dpiStep();
    // Pixels are turned back into layout units. For example, a 450x390 client at step 1.5 gives
    // 300x260, and 300x200 once the row is removed.
    result = aip::Size((client.right - client.left) / step, (client.bottom - client.top) / step);
  }
  if (hasButtons())
    result.height -= qorpuiModalDialog_detail::buttonRowHeight;
  return result;
}

bool ModalDialog::defaultPressed()
{
  result_ = 1;
  return pressed(defaultCallback_, defaultDismisses_);
}

bool ModalDialog::cancelPressed()
{
  result_ = 2;
  return pressed(cancelCallback_, cancelDismisses_);
}

bool ModalDialog::pressed(utils::Callback* callback, bool dismisses)
{
  // The callback may end the dialog, or replace its own slot.
  if (callback && !Running(watchLife(), callback).run())
    return false;
  // A non-dismissing button leaves the dialog open after its callback.
  if (dismisses && dialog_ && dialog_->GetSafeHwnd() && dialog_->IsWindowVisible())
    dialog_->EndDialog(0);
  return true;
}

void redrawAllModalDialogs()
{
  UiGlobals* globals = qorpuiModalDialog_detail::uiGlobals();
  if (!globals)
    return;
  for (ModalDialog* dialog : globals->modalDialogs)
    refreshWindow(dialog ? dialog->window() : nullptr);
}

} // namespace pui
} // namespace qor
