// The options panel: the two command buttons, and the four join options in fields with keystroke
// filters and commit handlers. The fields' texts become option values only when a command runs.
#include <limits>

#include "core/qorcoreAlert.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreConstants.h"
#include "core/qorcoreTabOrder.h"
#include "panelPlugin.h"
#include "tfGlobals.h"
#include "tfText.h"

namespace panel {

namespace panelOptions_detail {

using Handler = qor::core::__Callback<Plugin>;

const qor::core::ImageIDs panelIcons(16700, 0, 16701, 16704, 0, 16705);

std::string optionText(double value)
{
  return tf::formatReal(value, 4);
}

}  // namespace panelOptions_detail

void Plugin::buildPanel()
{
  using panelOptions_detail::Handler;
  panel = qor::core::Panel("Junctate", qor::core::Size(qor::core::defaultPanelWidth, 120), false, false,
                           panelOptions_detail::panelIcons);
  // Each widget goes both onto the panel and into panelWidgets, so the single setEnabled(false) at
  // the end of buildPanel reaches every placed widget.
  auto place = [this](const qor::core::Widget& widget) {
    panel.addWidget(widget);
    panelWidgets.add(widget);
  };
  // A justification of 0 keeps the label's own justification, and a null click leaves the label
  // with no click handler, as the title label has.
  auto label = [&](qor::core::Label& member, double x, double y, const char* text, double width, int32_t justification,
                   void (Plugin::*click)()) {
    member.assignShared(qor::core::Label(qor::core::Point(x, y), text, width));
    if (justification)
      member.setJustification(justification);
    if (click)
      member.setClickCallback(Handler(this, click));
    place(member);
  };
  // Every button sits in the top row at y 6, 100 wide, and its click and double-click are bound to
  // the same handler.
  auto button = [&](qor::core::Button& member, double x, const char* text, void (Plugin::*click)()) {
    member.assignShared(qor::core::Button(qor::core::Point(x, 6), text, 100));
    member.setStyle(30);
    member.setEnabled(true);
    member.setClickCallback(Handler(this, click));
    member.setDoubleClickCallback(Handler(this, click));
    place(member);
  };
  // The angle field is given its commit handler before its filter, the others the other way round.
  auto field = [&](qor::core::TextField& member, double x, double y, double width, void (Plugin::*filter)(),
                   void (Plugin::*commit)(), bool commitFirst) {
    member.assignShared(qor::core::TextField(qor::core::Point(x, y), "", width));
    member.setJustification(20);
    if (commitFirst)
      member.setValueChangedCallback(Handler(this, commit));
    member.setValueChangingCallback(Handler(this, filter));
    if (!commitFirst)
      member.setValueChangedCallback(Handler(this, commit));
    place(member);
  };

  button(junctateButton, 8, "Junctate", &Plugin::onJunctateButton);
  button(assimilateButton, 128, "Assimilate", &Plugin::onAssimilateButton);
  label(titleLabel, 8, 31, "selected paths whose endpoints are within:", qor::core::defaultPanelWidth - 16, 0,
        nullptr);
  field(distField, 8, 48, 38, &Plugin::filterDistField, &Plugin::commitDistField, false);
  label(distUnitLabel, 48, 51, "pts. apart", 72, 0, &Plugin::onDistLabelClick);
  field(angleField, 113, 48, 40, &Plugin::filterAngleField, &Plugin::commitAngleField, true);
  label(angleUnitLabel, 156, 51, "\u00b0 from tangent", 80, 0, &Plugin::onAngleLabelClick);
  label(smoothLabel, 8, 71, "Smooth curves", 100, 30, &Plugin::onSmoothLabelClick);
  field(smoothField, 113, 68, 40, &Plugin::filterSmoothField, &Plugin::commitSmoothField, false);
  // These three labels live in locals rather than members, so apart from placing them here the
  // plugin keeps no way to reach them.
  qor::core::Label smoothUnit, straightLabel, straightUnit;
  label(smoothUnit, 156, 71, "\u00b0 from tangent", 80, 0, &Plugin::onSmoothLabelClick);
  label(straightLabel, 8, 91, "Merge straights", 100, 30, &Plugin::onStraightLabelClick);
  field(straightField, 113, 88, 40, &Plugin::filterStraightField, &Plugin::commitStraightField, false);
  label(straightUnit, 156, 91, "\u00b0 from tangent", 80, 0, &Plugin::onStraightLabelClick);

  // Tab order, when the panel offers one, runs through the fields in the order distance, angle,
  // smooth, straight; the labels and buttons are left out.
  if (qor::core::TabOrder* order = panel.tabOrder()) {
    for (const qor::core::TextField* f : {&distField, &angleField, &smoothField, &straightField})
      order->append(*f);
  }
  // The fields start with the current option values, and then every widget starts disabled.
  writeOptionFields();
  panelWidgets.setEnabled(false);
}

// accepted holds the last text this field let through, and a refused keystroke puts it back. A
// longest of 0 sets no length limit. Otherwise a longer text reverts: with longest 3, "180"
// followed by a typed "5" gives "1805", four characters, and the field returns to "180".
void Plugin::filterField(qor::core::TextField& field, std::string& accepted, size_t longest)
{
  // An empty accepted text is taken from the field as it stands before the checks.
  if (accepted.empty())
    accepted = field.text();
  if (!tf::takesKeystroke(field.lastTypedText(), true)) {
    field.setText(accepted);
    return;
  }
  const std::string text = field.text();
  if (longest == 0 || text.size() <= longest)
    accepted = text;
  else
    field.setText(accepted);
}

// The text is left for the command to read, except that an empty field becomes "0" and a number beyond
// the field's limits its replacement, with the field's alert.
void Plugin::commitField(qor::core::TextField& field, std::string& accepted, const Limit* limit)
{
  // Only a field with no limit (the distance field) is unfocused early on a typed newline; every
  // field is unfocused once more at the end.
  if (!limit && field.lastTypedText() == "\n")
    field.unfocus();
  const std::string text = field.text();
  // An empty field is written back as "0" in both the field and accepted, so a later refused
  // keystroke restores "0".
  if (text.empty()) {
    field.setText("0");
    accepted = "0";
  } else if (limit) {
    // The range check goes through tf::textToNumber. With angleLimit, "200" is above 180 and
    // becomes "180" with its alert. With straightLimit, "1.5" is above 1 and becomes ".0001".
    const double value = tf::textToNumber(text);
    if (value > limit->highest || value < limit->lowest) {
      field.setText(limit->replacement);
      accepted = limit->replacement;
      qor::core::alert(limit->alert);
    }
  }
  field.unfocus();
}

namespace panelOptions_detail {
// A lowest of minus infinity means angle and smooth are never rejected from below; only the
// straight field has a lower bound (0).
const double noLowest = -std::numeric_limits<double>::infinity();
const Plugin::Limit angleLimit{noLowest, 180, "180", "The angle setting cannot be more than 180"};
const Plugin::Limit smoothLimit{noLowest, 180, "180", "The smoothing setting cannot be more than 180"};
const Plugin::Limit straightLimit{0, 1, ".0001", "The Merge Straight setting cannot be less than 0 or more than 1"};
}  // namespace panelOptions_detail

void Plugin::filterDistField()
{
  // The distance field gets no length limit, while the angle, smooth and straight fields allow 3,
  // 5 and 7 characters.
  filterField(distField, distText, 0);
}

void Plugin::filterAngleField()
{
  filterField(angleField, angleText, 3);
}

void Plugin::filterSmoothField()
{
  filterField(smoothField, smoothText, 5);
}

void Plugin::filterStraightField()
{
  filterField(straightField, straightText, 7);
}

void Plugin::commitDistField()
{
  commitField(distField, distText, nullptr);
}

void Plugin::commitAngleField()
{
  commitField(angleField, angleText, &panelOptions_detail::angleLimit);
}

void Plugin::commitSmoothField()
{
  commitField(smoothField, smoothText, &panelOptions_detail::smoothLimit);
}

void Plugin::commitStraightField()
{
  commitField(straightField, straightText, &panelOptions_detail::straightLimit);
}

void Plugin::onDistLabelClick()
{
  distField.focus();
}

void Plugin::onAngleLabelClick()
{
  angleField.focus();
}

void Plugin::onSmoothLabelClick()
{
  smoothField.focus();
}

void Plugin::onStraightLabelClick()
{
  straightField.focus();
}

// A field whose text is no number gives what the host's conversion yields for it. A command run before
// the panel is built finds no fields: the options stay as the preference file gave them, instead of
// reading (and storing) 0 from fields that do not exist.
void Plugin::readOptionFields()
{
  // Each row binds a field to its global option by reference, so one loop can read all four
  // fields.
  struct Row
  {
    const qor::core::TextField& field;
    double& option;
  } rows[] = {{distField, tf::globals.distance},
              {angleField, tf::globals.angle},
              {smoothField, tf::globals.smooth},
              {straightField, tf::globals.straight}};
  for (Row& row : rows)
    if (!row.field.isEmpty())
      row.option = tf::textToNumber(row.field.text());
}

// The inverse of readOptionFields: each global option is written to its field through optionText.
void Plugin::writeOptionFields()
{
  distField.setText(panelOptions_detail::optionText(tf::globals.distance));
  angleField.setText(panelOptions_detail::optionText(tf::globals.angle));
  smoothField.setText(panelOptions_detail::optionText(tf::globals.smooth));
  straightField.setText(panelOptions_detail::optionText(tf::globals.straight));
}

// The command runs first, and the button is unfocused afterwards.
void Plugin::onJunctateButton()
{
  runJunctateCommand();
  junctateButton.unfocus();
}

void Plugin::onAssimilateButton()
{
  runAssimilateCommand();
  assimilateButton.unfocus();
}

}  // namespace panel
