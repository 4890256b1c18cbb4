// The update dialog's settings row: the automatic-check box "Check for updates every", the number of
// days and "days".
#include "core/qorcoreCallback.h"
#include "core/qorcoreLabel.h"
#include "tfBasePrefs.h"

namespace tf {

void tfBasePrefs::buildSettingWidgets()
{
  using Handler = qor::core::__Callback<tfBasePrefs>;
  // The box's state is 1 when on and 0 when off, matching autoCheckBoxOn and setAutoCheckBox.
  autoCheckBox.assignShared(
      qor::core::Checkbox(qor::core::Point(20, 132), "Check for updates every", 165, autoCheck ? 1 : 0));
  autoCheckBox.setClickCallback(Handler(this, &tfBasePrefs::onAutoCheckToggled));
  updateDialog.addWidget(autoCheckBox);

  // Starts with frequencyText, so buildUpdateDialog sets that text before calling here.
  frequencyField.assignShared(qor::core::TextField(qor::core::Point(184, 130), frequencyText, 40));
  frequencyField.setJustification(20);
  frequencyField.setEnabled(autoCheck);
  frequencyField.setValueChangedCallback(Handler(this, &tfBasePrefs::onFrequencyCommit));
  // Each keystroke runs filterFrequencyField, which keeps or undoes it; a commit only takes focus
  // away.
  frequencyField.setValueChangingCallback(Handler(this, &tfBasePrefs::filterFrequencyField));
  updateDialog.addWidget(frequencyField);

  // Placed 4 units past the field's right edge, so it follows any change to the field's position
  // or width.
  qor::core::Label days(qor::core::Point(frequencyField.frame().right() + 4, 132), "days", 36);
  updateDialog.addWidget(days);
}

std::string tfBasePrefs::frequencyFieldText() const
{
  return frequencyField.text();
}

void tfBasePrefs::setFrequencyFieldText(const std::string& text)
{
  frequencyField.setText(text);
}

std::string tfBasePrefs::lastTypedText() const
{
  return frequencyField.lastTypedText();
}

bool tfBasePrefs::autoCheckBoxOn() const
{
  // Any state other than 1 counts as off.
  return autoCheckBox.state() == 1;
}

void tfBasePrefs::setAutoCheckBox(bool on)
{
  autoCheckBox.setState(on ? 1 : 0);
}

void tfBasePrefs::focusFrequencyField(bool on)
{
  if (on)
    frequencyField.focus();
  else
    frequencyField.unfocus();
}

void tfBasePrefs::enableFrequencyField(bool on)
{
  frequencyField.setEnabled(on);
}

}  // namespace tf
