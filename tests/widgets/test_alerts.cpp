// The framework's alert dialogs, answered through the modal hook: results 3, 2 and 1, Enter and Esc,
// line ends, wrapped messages, widened buttons, switched-off alerts; and the plug-in's welcome alert
// answered and reported by the simulated host program.
#include <cstdlib>

#include "app/Encoding.h"
#include "core/qorcoreAlert.h"
#include "core/qorcoreButton.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiTextWidget.h"
#include "pui/qorpuiUiGlobals.h"
#include "support/countedCallback.h"
#include "ui/Dialogs.h"
#include "widgetsFixture.h"

namespace widgetstest {

// A control of a shown dialog: its text and rectangle in the dialog's client pixels.
struct Control
{
  HWND window;
  std::string text;
  RECT rect;
};

std::vector<Control> controlsOf(HWND dialog)
{
  std::vector<Control> controls;
  EnumChildWindows(
      dialog,
      [](HWND window, LPARAM param) -> BOOL {
        auto* out = reinterpret_cast<std::vector<Control>*>(param);
        std::u16string text(size_t(GetWindowTextLengthW(window)) + 1, u'\0');
        text.resize(size_t(GetWindowTextW(window, &text[0], int(text.size()))));
        Control control{window, hostsim::utf16ToUtf8(text), {}};
        GetWindowRect(window, &control.rect);
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&control.rect), 2);
        out->push_back(control);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

const Control* find(const std::vector<Control>& controls, const std::string& text)
{
  for (const Control& control : controls)
    if (control.text == text)
      return &control;
  return nullptr;
}

class Alerts : public Started {
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
  }
  void TearDown() override
  {
    qorwin::setModalHook(nullptr);
    Started::TearDown();
  }
  // Answers the next alerts by clicking the button with this text, or with Enter or Esc.
  void answer(const std::string& how)
  {
    qorwin::setModalHook([this, how](HWND dialog) {
      seen = controlsOf(dialog);
      if (how == "Enter" || how == "Esc") {
        PostMessageW(dialog, WM_COMMAND, how == "Enter" ? IDOK : IDCANCEL, 0);
        return;
      }
      const Control* button = find(seen, how);
      ASSERT_TRUE(button) << how;
      qorwin::click(button->window, 5, 5);
    });
  }
  std::vector<Control> seen;
};

TEST_F(Alerts, ChoicesReportTheButtonEnterOrEsc)
{
  const struct
  {
    const char* how;
    int result;
  } cases[] = {{"Replace", 3}, {"Keep", 2}, {"Enter", 3}, {"Esc", 2}};
  for (const auto& c : cases) {
    answer(c.how);
    EXPECT_EQ(qor::core::alertWithChoices("Replace the file?", "Replace", "Keep"), c.result) << c.how;
    EXPECT_TRUE(find(seen, "Replace the file?"));
  }
}

TEST_F(Alerts, ThirdButtonRunsItsCallbackAndReportsOne)
{
  struct Flag
  {
    bool ran = false;
    void run() { ran = true; }
  } flag;
  qor::core::AlertDescription description;
  description.message = "Save changes?";
  description.firstLabel = "Save";
  description.secondLabel = "Cancel";
  description.thirdLabel = "Don't Save";
  description.thirdCallback = new qor::utils::__Callback<Flag>(&flag, &Flag::run);
  answer("Don't Save");
  EXPECT_EQ(qor::core::showAlertDialog(description), 1);
  EXPECT_TRUE(flag.ran);
  const Control *save = find(seen, "Save"), *cancel = find(seen, "Cancel"), *third = find(seen, "Don't Save");
  ASSERT_TRUE(save && cancel && third);
  // 90 left of the cancel button, 80 wide (plus its inset of 2), then widened leftwards for its label.
  EXPECT_EQ(third->rect.right, cancel->rect.left - 90 + 82);
  EXPECT_EQ(third->rect.right - third->rect.left,
            std::max(82, int(qor::pui::buttonWidthForHeight("Don't Save", 21, 12)) + 2));
}

TEST_F(Alerts, OneButtonWithTheLocalisedOkText)
{
  answer("Enter");
  qor::core::messageAlert("Done.");
  int buttons = 0;
  for (const Control& control : seen)
    buttons += control.text == "OK";
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(find(seen, "Done."));
}

TEST_F(Alerts, LineEndsBecomeLineFeedsAndLongMessagesWrap)
{
  answer("Enter");
  qor::core::messageAlert("one\r\ntwo\rthree");
  EXPECT_TRUE(find(seen, "one\ntwo\nthree"));

  std::string words;
  for (int i = 0; i < 60; ++i)
    words += "wrapping ";
  qor::core::messageAlert(words);
  const Control* message = find(seen, words);
  ASSERT_TRUE(message);
  const double oneLine = qor::pui::textHeightForWidth("wrapping", 408, 12);
  const double wrapped = qor::pui::textHeightForWidth(words, 408, 12);
  ASSERT_GT(oneLine, 0);
  EXPECT_GT(wrapped, 2 * oneLine) << "the message wraps at 408 pixels";
  EXPECT_EQ(message->rect.bottom - message->rect.top, int(wrapped));
  EXPECT_EQ(message->rect.right - message->rect.left, 408);
}

TEST_F(Alerts, LongFirstLabelWidensLeftwardsAndTheSecondKeepsItsGap)
{
  const std::string label = "Replace every file in the folder";
  answer("Enter");
  qor::core::alertWithChoices("Really?", label, "No");
  const Control *first = find(seen, label), *second = find(seen, "No");
  ASSERT_TRUE(first && second);
  const int width = first->rect.right - first->rect.left;
  // The button's own width is 80 + 2 (its inset) until the label needs more.
  EXPECT_EQ(width, int(qor::pui::buttonWidthForHeight(label, 21, 12)) + 2);
  EXPECT_EQ(first->rect.right, 496 - 100 + 82) << "the right edge stays";
  EXPECT_EQ(first->rect.left - second->rect.right, 10 - 2) << "the 10-unit gap between the buttons' frames";
}

TEST_F(Alerts, SwitchedOffAlertsDeleteTheirCallbacksAndAnswerOne)
{
  struct Watched : qor::core::Callback
  {
    explicit Watched(int* deleted) : deleted(deleted) {}
    ~Watched() override { ++*deleted; }
    void execute() override {}
    Callback* clone() const override { return new Watched(deleted); }
    int* deleted;
  };
  int deleted = 0;
  qor::pui::BasePlugin::instance()->uiGlobals()->alertsEnabled = false;
  bool shown = false;
  qorwin::setModalHook([&](HWND) { shown = true; });
  EXPECT_EQ(qor::core::alertWithCallbacks("Quiet", "A", new Watched(&deleted), "B", new Watched(&deleted)), 1);
  EXPECT_EQ(deleted, 2);
  EXPECT_FALSE(shown);
}

// One callback given for both buttons runs for either and is deleted once, the alert shown or not.
TEST_F(Alerts, OneCallbackGivenForBothButtonsIsDeletedOnce)
{
  struct Counted : qor::core::Callback
  {
    Counted(int* made, int* deleted, int* ran) : made(made), deleted(deleted), ran(ran) { ++*made; }
    ~Counted() override { ++*deleted; }
    void execute() override { ++*ran; }
    Callback* clone() const override { return new Counted(made, deleted, ran); }
    int *made, *deleted, *ran;
  };
  const struct
  {
    const char* press; // null: alerts switched off
    int result;
  } cases[] = {{"A", 3}, {"B", 2}, {nullptr, 1}};
  for (const auto& c : cases) {
    int made = 0, deleted = 0, ran = 0;
    qor::pui::BasePlugin::instance()->uiGlobals()->alertsEnabled = c.press != nullptr;
    if (c.press)
      answer(c.press);
    auto* both = new Counted(&made, &deleted, &ran);
    EXPECT_EQ(qor::core::alertWithCallbacks("Go on?", "A", both, "B", both), c.result);
    EXPECT_EQ(ran, c.press ? 1 : 0) << (c.press ? c.press : "off");
    EXPECT_EQ(deleted, made) << (c.press ? c.press : "off");
  }
}

// One object given for two of an alert's callbacks (first and second, or the third beside either) runs
// for the button pressed and is deleted once for each object made of it, the alert shown or not.
TEST_F(Alerts, OneObjectForAnyTwoOfItsCallbacksRunsForItsButtonsAndIsDeletedOnce)
{
  qortest::KeptCallbackStorage storage;
  const char* const labels[] = {"A", "B", "C"};
  const int results[] = {3, 2, 1};
  for (const auto& [one, other] : {std::pair<int, int>{0, 1}, {0, 2}, {1, 2}}) {
    for (int press : {one, other, -1}) { // -1: alerts switched off
      SCOPED_TRACE(std::string(labels[one]) + " and " + labels[other] + ", " +
                   (press < 0 ? std::string("alerts off") : std::string(labels[press]) + " pressed"));
      qortest::Tally tally;
      qor::pui::BasePlugin::instance()->uiGlobals()->alertsEnabled = press >= 0;
      if (press >= 0)
        answer(labels[press]);
      qor::core::AlertDescription description;
      description.message = "Go on?";
      description.firstLabel = labels[0];
      description.secondLabel = labels[1];
      description.thirdLabel = labels[2];
      qor::utils::Callback** callbacks[] = {&description.firstCallback, &description.secondCallback,
                                            &description.thirdCallback};
      *callbacks[one] = *callbacks[other] = new qortest::CountedCallback(tally);
      EXPECT_EQ(qor::core::showAlertDialog(description), press < 0 ? 1 : results[press]);
      EXPECT_EQ(tally.runs, press < 0 ? 0 : 1);
      EXPECT_EQ(tally.runsAfterFree, 0);
      EXPECT_EQ(tally.frees, tally.made);
    }
  }
}

// The simulated host tells the framework's alerts from other dialogs by the windows an alert is made of
// (its icon and its message label), at any scale; a dialog of the same title made otherwise is no alert.
// The framework writes nothing about an alert to the debugger output.
TEST_F(Started, TheHostTellsAlertsByTheirOwnWindows)
{
  using qor::core::ImageWithRolloverIDs;
  using qor::core::Point;
  using qor::core::Rect;
  for (int dpi : {96, 144, 192}) {
    SCOPED_TRACE(dpi);
    qorwin::setDisplayDpi(dpi);
    scaleUI(1);
    start();
    hostsim::Dialogs& dialogs = app.area<hostsim::Dialogs>();
    qorwin::clearDebugOutput();
    const size_t before = dialogs.shown().size();
    qor::core::messageAlert("Done.");
    EXPECT_EQ(qor::core::alertWithChoices("Keep both?", "Keep", "Drop"), 3);
    EXPECT_EQ(dialogs.alerts(before), (std::vector<std::string>{"Done.", "Keep both?"}));
    EXPECT_EQ(qorwin::debugOutput(), "");

    // The same title and the message where an alert has it, but no icon; the icon, but no message label.
    for (bool icon : {false, true}) {
      qor::core::ModalDialog dialog("Adobe Illustrator", qor::core::Size(496, 100));
      qor::core::Label text(Point(68, icon ? 50 : 14), "Done.", 408);
      qor::core::Label picture =
          qor::core::LabelWithImage(Rect(16, 16, 30, 30), ImageWithRolloverIDs(200, 200, 210, 210));
      qor::core::Button ok(Point(396, 70), "OK", 80);
      dialog.addWidget(text);
      if (icon)
        dialog.addWidget(picture);
      dialog.addWidget(ok);
      const size_t shown = dialogs.shown().size();
      dialog.show();
      ASSERT_EQ(dialogs.shown().size(), shown + 1);
      EXPECT_EQ(dialogs.shown().back().title, "Adobe Illustrator");
      EXPECT_EQ(dialogs.shown().back().texts, std::vector<std::string>{"Done."});
      EXPECT_FALSE(dialogs.shown().back().alert) << icon;
    }
    stop();
    qorwin::resetDisplay();
  }
}

TEST(WelcomeAlert, HostsimAnswersAndReportsIt)
{
  prefsTest::TempFolder appData;
  struct Run
  {
    std::string answer;
    std::string report;
  } runs[] = {{"default", ""}, {"cancel", ""}};
  for (Run& run : runs) {
    const std::string out = appData.file("out-" + run.answer);
    const std::string command = "LOCALAPPDATA='" + appData.file(run.answer) + "' '" QOR_HOSTSIM_PROGRAM "' '" QOR_PLUGIN_MODULE
                                "' --quiet --report --answer " + run.answer + " >'" + out + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    run.report = prefsTest::readBytes(out);
    // The report gives each dialog's text on one line, its line breaks escaped.
    EXPECT_NE(run.report.find("Dialogs: 1\n  \"Adobe Illustrator\"\n    text: Welcome to Junctate! \\n\\nPlugin successfully"),
              std::string::npos)
        << run.report;
    EXPECT_NE(run.report.find("    buttons: [OK]\n"), std::string::npos) << run.report;
  }
  EXPECT_NE(runs[0].report.find("answered: Enter"), std::string::npos);
  EXPECT_NE(runs[1].report.find("answered: Esc"), std::string::npos);

  const std::string command = "'" QOR_HOSTSIM_PROGRAM "' '" QOR_PLUGIN_MODULE "' --answer sometimes >/dev/null 2>&1";
  EXPECT_NE(std::system(command.c_str()), 0) << "an answer hostsim does not know";
}

}  // namespace widgetstest
