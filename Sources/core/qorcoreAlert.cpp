/*
 * Builds and runs the alert dialogs. The public entry points fill an AlertDescription and hand it
 * to showAlertDialog. It returns 1 at once when shownGlobals finds no UI layer or alerts are
 * switched off. Otherwise it lays out a wrapped message label, the dialog's own first and second
 * buttons, an optional third button it builds itself, and an icon. It then runs the dialog modally
 * and maps the dialog's result to 3, 2 or 1. Callback ownership is settled before anything is
 * shown: an object passed for several buttons is cloned, so each object is deleted once. The
 * widgets are destroyed in a fixed order after the dialog ends.
 */
#include "core/qorcoreAlert.h"

#include <algorithm>
#include <memory>

#include "aip/qoraipLocalizer.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreConstants.h"
#include "core/qorcoreWidgetCallback.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiUiGlobals.h"
#include "utils/qorutilsStrings.h"

namespace qorcoreAlert_detail {

// Answers the plug-in's UI globals only when a plug-in instance exists, it has globals, and
// alertsEnabled is set. Otherwise it answers null, which every caller here treats as nothing to
// show.
UiGlobals* shownGlobals()
{
  qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  return globals && globals->alertsEnabled ? globals : nullptr;
}

// Widens a button to fit its label, keeping its right edge; answers how much it grew.
double widen(qor::pui::Button* button, double extraShift)
{
  const qor::aip::Rect frame = button->frame();
  const double needed = qor::pui::buttonWidthForHeight(button->text(), frame.size.height, 12);
  // growth is never negative, so a button already wider than its label keeps its width. Example:
  // width 80 with a needed width of 95 gives growth 15.
  const double growth = std::max(frame.size.width, needed) - frame.size.width;
  // The left edge moves left by growth plus extraShift, so the right edge ends at its old position
  // minus extraShift. With extraShift 0 the right edge stays put; a positive extraShift slides the
  // whole button left to clear a neighbour that grew.
  button->setFrame(qor::aip::Rect(frame.origin.x - growth - extraShift, frame.origin.y, frame.size.width + growth,
                                  frame.size.height));
  return growth;
}

}  // namespace qorcoreAlert_detail

namespace qor {
namespace pui {

// pressed is set before the callback runs. The dialog is dismissed only after the callback
// returns, and only when a dialog is set and dismisses is true.
void __ModalCallback::press()
{
  pressed = true;
  if (callback)
    callback->execute();
  if (dialog && dismisses)
    dialog->dismiss();
}

}  // namespace pui

namespace core {

// The description is taken by value, so replacing its callback pointers with clones never touches
// the caller's struct.
int showAlertDialog(AlertDescription description)
{
  using namespace qorcoreAlert_detail;
  // Each callback is owned once: one object given for several of them is copied for the second and the
  // third, as alertWithCallbacks does.
  if (description.secondCallback && description.secondCallback == description.firstCallback)
    description.secondCallback = description.firstCallback->clone();
  // This check runs after the second may already have become a clone. Three equal pointers
  // therefore end up as the original plus two separate clones.
  if (description.thirdCallback && (description.thirdCallback == description.firstCallback ||
                                    description.thirdCallback == description.secondCallback))
    description.thirdCallback = description.thirdCallback->clone();
  // The options below own the first two callbacks; the third is the alert's own.
  std::unique_ptr<utils::Callback> thirdCallback(description.thirdCallback);
  pui::ModalDialog::ButtonOptions first, second;
  first.callback = description.firstCallback;
  second.callback = description.secondCallback;
  // The third callback is already held by its unique_ptr at this point, so the early return of 1
  // still deletes it.
  UiGlobals* globals = shownGlobals();
  if (!globals)
    return 1;

  // CRLF pairs are turned into LF first and lone CRs second, so "a\r\nb\rc" becomes "a\nb\nc"
  // without a doubled break.
  const std::string message =
      utils::replaceAll(utils::replaceAll(description.message, "\r\n", "\n"), "\r", "\n");
  auto messageLabel = std::make_unique<pui::Label>(aip::Point(68, 14), 408, message);
  // The label is created 408 wide, then resized to the height the wrapped text needs at that
  // width. The dialog built below is that height plus 45 tall.
  const double labelHeight = pui::textHeightForWidth(message, 408, 12);
  messageLabel->setFrame(aip::Rect(68, 14, 408, labelHeight));

  // An empty label sets show to false, so that button is not shown; both option sets still go to
  // the dialog.
  first.show = !description.firstLabel.empty();
  first.label = description.firstLabel;
  second.show = !description.secondLabel.empty();
  second.label = description.secondLabel;

  // The running flag makes the active window the alert's owner.
  const bool wasShowing = globals->modalDialogShowing;
  globals->modalDialogShowing = true;
  auto dialog = std::make_unique<pui::ModalDialog>("Adobe Illustrator", aip::Size(496, labelHeight + 45), first,
                                                   second);
  // The flag is restored right after construction, so a flag that was already on stays on, and the
  // change lasts only while the dialog is built.
  globals->modalDialogShowing = wasShowing;

  std::unique_ptr<pui::__ModalCallback> thirdPress;
  // The third button exists only with a non-empty thirdLabel. Its handler dismisses the dialog
  // after running the third callback, which thirdCallback still owns.
  if (!description.thirdLabel.empty())
    thirdPress = std::make_unique<pui::__ModalCallback>(dialog.get(), true, thirdCallback.get());

  // The default button is widened first, keeping its right edge. The cancel button is then pushed
  // left by the default's growth so the two do not overlap. Example: the default grows by 20 and
  // the cancel button by 10, so the cancel button's left edge moves 30 to the left.
  const double firstGrowth = dialog->defaultButton() ? widen(dialog->defaultButton(), 0) : 0;
  if (dialog->cancelButton())
    widen(dialog->cancelButton(), firstGrowth);

  std::unique_ptr<pui::Button> thirdButton;
  if (thirdPress) {
    // The third button goes left of the leftmost existing button: the cancel button if there is
    // one, else the default button, else a point at the dialog's right side. It starts 80 wide and
    // 90 left of that anchor, which leaves a 10-unit gap, and then grows leftwards.
    pui::Button* left = dialog->cancelButton() ? dialog->cancelButton() : dialog->defaultButton();
    const aip::Point anchor = left ? left->frame().origin : aip::Point(496, labelHeight + 30);
    // The press wrapper only points at thirdPress, so thirdPress must outlive the button; the
    // reset order below keeps that true.
    thirdButton = std::make_unique<pui::Button>(aip::Point(anchor.x - 90, anchor.y), 80, description.thirdLabel,
                                                new utils::__Callback<pui::__ModalCallback>(
                                                    thirdPress.get(), &pui::__ModalCallback::press));
    widen(thirdButton.get(), 0);
    dialog->addWidget(thirdButton.get());
  }

  pui::ImageIds iconIds;
  iconIds.ids[0] = 200, iconIds.ids[1] = 201, iconIds.ids[2] = 202;
  iconIds.ids[5] = 210, iconIds.ids[6] = 211, iconIds.ids[7] = 212;
  auto icon = std::make_unique<pui::Label>(aip::Rect(16, 16, 30, 30), iconIds);
  dialog->addWidget(icon.get());
  dialog->addWidget(messageLabel.get());

  dialog->show();
  // The result is read before any widget is destroyed.
  const int32_t ended = dialog->result();
  // Each widget leaves the dialog's window as it goes; the dialog takes its own buttons with it.
  icon.reset();
  thirdButton.reset();
  thirdPress.reset();
  dialog.reset();
  messageLabel.reset();
  // A dialog result of 1 maps to 3, a result of 2 maps to 2, and every other value maps to 1.
  return ended == 1 ? 3 : ended == 2 ? 2 : 1;
}

void messageAlert(const std::string& message)
{
  // This check is made here too, so no description or localised text is built when nothing would
  // be shown.
  if (!qorcoreAlert_detail::shownGlobals())
    return;
  AlertDescription description;
  description.message = message;
  aip::Localizer* localizer = aip::Localizer::instance();
  // Falls back to the plain text "OK" when there is no localizer instance.
  description.firstLabel = localizer ? localizer->hostLocale(okButtonTextKey) : std::string("OK");
  showAlertDialog(description);
}

void alert(const std::string& message)
{
  messageAlert(message);
}

int alertWithCallbacks(const std::string& message, const std::string& firstLabel, Callback* firstCallback,
                       const std::string& secondLabel, Callback* secondCallback)
{
  // One object given for both buttons is owned once: the second button runs a copy of it.
  if (secondCallback && secondCallback == firstCallback)
    secondCallback = cloneCallback(*firstCallback);
  // On this path no wrapper has taken the raw callbacks, so they are deleted directly, including a
  // clone made just above.
  if (!qorcoreAlert_detail::shownGlobals()) {
    delete firstCallback;
    delete secondCallback;
    return 1;
  }
  AlertDescription description;
  description.message = message;
  description.firstLabel = firstLabel;
  // Each raw callback is wrapped in a new __IntWidgetCallback. The description's callbacks, and so
  // these wrappers, belong to showAlertDialog from here on.
  description.firstCallback = firstCallback ? new __IntWidgetCallback(firstCallback) : nullptr;
  description.secondLabel = secondLabel;
  description.secondCallback = secondCallback ? new __IntWidgetCallback(secondCallback) : nullptr;
  return showAlertDialog(description);
}

int alertWithChoices(const std::string& message, const std::string& firstLabel, const std::string& secondLabel)
{
  return alertWithCallbacks(message, firstLabel, nullptr, secondLabel, nullptr);
}

int alertWithChoiceResult(const std::string& message, const std::string& firstLabel, const std::string& secondLabel)
{
  const int result = alertWithChoices(message, firstLabel, secondLabel);
  // Any result outside 1 to 3 becomes 0.
  return result >= 1 && result <= 3 ? result : 0;
}

}  // namespace core
}  // namespace qor
