// Golden pictures of two dialogs holding the value widgets, in the light and the dark theme: a group box
// with a radio group (one button on, one disabled), a divider, sliders (one focused), a stepper, a
// colour well given its colour by a scripted pick and a custom widget drawing a small preview; then a
// text view focused through its label, a custom widget that took a dragged label's text, and a web view.
#include "pui/qorpuiBox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiRadioButtonGroup.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiWebView.h"
#include "support/golden.h"
#include "ui/ColorPicker.h"
#include "ui/Theme.h"
#include "utils/qorutilsStrings.h"
#include "valuewidgetsFixture.h"

#include <memory>

namespace valuewidgetstest {

using qor::aip::Point;
using qor::aip::Rect;

// A value-parameterised fixture: the bool parameter picks the dark theme when true and the light
// one when false, and the two INSTANTIATE_TEST_SUITE_P lines below run every test once with each.
class ValuePictures : public Started, public ::testing::WithParamInterface<bool>
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    // The theme is set after Started::SetUp but before start(), the same order ScaledValuePictures
    // keeps when it puts its DPI and scale steps in between.
    app.area<hostsim::Theme>().setDark(GetParam());
    start();
  }
  // Each theme is compared with its own golden picture, e.g. named("values_dialog") gives
  // "values_dialog_dark" when the parameter is true and "values_dialog_light" when it is false.
  std::string named(const std::string& what) const { return what + (GetParam() ? "_dark" : "_light"); }
};

// A dialog with every value widget, its colour well picked, the second slider focused and the stepper
// hovered, as shown.
qorwin::Picture everyValueWidget(hostsim::HostApp& app)
{
  qor::pui::ModalDialog::ButtonOptions ok, cancel;
  ok.show = cancel.show = true;
  qor::pui::ModalDialog dialog("Join Options", qor::aip::Size(340, 240), ok, cancel);
  qor::pui::Box group(Rect(14, 10, 150, 100), "Join by");
  qor::pui::RadioButtonGroup choice;
  // The fourth argument is 1 only for this button; the group's setSelected call further down also
  // picks it as the one that is on.
  qor::pui::RadioButton nearest(Point(24, 30), 130, "Nearest ends", 1, nullptr);
  qor::pui::RadioButton tangents(Point(24, 52), 130, "Matching tangents", 0, nullptr);
  qor::pui::RadioButton order(Point(24, 74), 130, "Drawing order", 0, nullptr);
  order.setEnabled(false);
  for (qor::pui::RadioButton* radio : {&nearest, &tangents, &order})
    choice.add(radio);
  choice.setSelected(&nearest);
  // The point-and-length form of Box makes a line rather than a titled group; this divider and the
  // line at the foot of the dialog differ only in the last flag.
  qor::pui::Box divider(Point(180, 16), 90, false);
  qor::pui::Label distance(Point(194, 14), 130, "Distance");
  qor::pui::Slider slider(Point(190, 34), 120, 0.4);
  qor::pui::Stepper stepper(Point(314, 32));
  qor::pui::Label angle(Point(194, 64), 130, "Angle");
  qor::pui::Slider focused(Point(190, 84), 140, 0.75);
  qor::pui::Label colour(Point(20, 128), 60, "Colour");
  qor::pui::ColorWell well(Rect(20, 146, 50, 20), qor::aip::ArtColor::ArtColorRGB(0.5, 0.5, 0.5));
  qor::pui::CustomWidget preview(Rect(110, 122, 216, 50));
  // The draw callback captures preview by reference and runs while the dialog paints, which
  // happens inside dialog.show(); preview is local to this function and so outlives that call.
  preview.setDrawCallback(new FunctionCallback([&preview] {
    preview.setColor(qor::aip::Color(0.2, 0.5, 0.9, 1));
    preview.drawRoundedRect(Rect(2, 2, 212, 46), 8, false);
    const Point path[] = {{14, 36}, {60, 12}, {110, 30}, {160, 10}, {200, 34}};
    preview.drawPolygon(path, 5, false);
    preview.setColor(qor::aip::Color(0.9, 0.4, 0.1, 1));
    // Each end of the path gets a dot centred on it: Rect(end.x - 3, end.y - 3, 6, 6) for the
    // first point (14, 36) spans 11 to 17 across and 33 to 39 down.
    for (const Point& end : {path[0], path[4]})
      preview.drawEllipse(Rect(end.x - 3, end.y - 3, 6, 6), true);
  }));
  qor::pui::Box line(Point(14, 184), 312, true);
  // Widgets are added in the order listed, so the group box goes in before the radio buttons
  // placed inside it.
  for (qor::pui::Widget* widget : std::initializer_list<qor::pui::Widget*>{
           &group, &nearest, &tangents, &order, &divider, &distance, &slider, &stepper, &angle, &focused,
           &colour, &well, &preview, &line})
    dialog.addWidget(widget);
  // The answer is parsed and queued before the dialog opens, so the picker already holds it when
  // the click on the well inside the hook asks for a colour.
  hostsim::ColorPicker::Answer pick;
  EXPECT_TRUE(hostsim::ColorPicker::parseAnswer("rgb:0,128,255", pick));
  app.area<hostsim::ColorPicker>().queueAnswer(pick);
  qorwin::Picture picture;
  // dialog.show() is modal, so all the driving happens in this hook, which gets the shown dialog's
  // handle; the picture is taken here and carried out through the captured variable.
  qorwin::setModalHook([&](HWND shown) {
    qorwin::click(well.control()->m_hWnd, 10, 10);
    focused.focus();
    // The mouse is moved over the stepper after the focus change, so the stepper's hover look is
    // in the snapshot.
    qorwin::mouseMove(stepper.control()->m_hWnd, 8, 4);
    picture = qorwin::snapshot(shown);
    // Posted rather than sent, so the cancel is handled by the dialog's loop after the hook has
    // returned and the snapshot has been taken.
    PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.show();
  return picture;
}

TEST_P(ValuePictures, ADialogWithEveryValueWidget)
{
  EXPECT_TRUE(qortest::matchesGolden(everyValueWidget(app), named("values_dialog")));
}

// At UI scale 2 every control is made over its stored frame and then moved to twice that.
class ScaledValuePictures : public ValuePictures
{
protected:
  // Replaces ValuePictures::SetUp instead of calling it, repeating its theme step so that the DPI
  // and the UI scale can be set between Started::SetUp and start().
  void SetUp() override
  {
    Started::SetUp();
    app.area<hostsim::Theme>().setDark(GetParam());
    // 192 is twice the standard 96 DPI, the scale of two this fixture is for.
    qorwin::setDisplayDpi(192);
    scaleUI(0);
    start();
  }
  void TearDown() override
  {
    ValuePictures::TearDown();
    // The DPI goes back to 96 after the base teardown, so tests that follow run at scale one.
    qorwin::setDisplayDpi(96);
  }
};

TEST_P(ScaledValuePictures, ADialogWithEveryValueWidgetAtScaleTwo)
{
  EXPECT_TRUE(qortest::matchesGolden(everyValueWidget(app), named("values_dialog_scale2")));
}

TEST_P(ValuePictures, ADialogWithTextColourCustomAndWebWidgets)
{
  qor::pui::ModalDialog::ButtonOptions ok, cancel;
  ok.show = cancel.show = true;
  qor::pui::ModalDialog dialog("Notes", qor::aip::Size(340, 300), ok, cancel);
  qor::pui::Label colourLabel(Point(14, 14), 50, "Colour");
  qor::pui::ColorWell well(Rect(70, 10, 40, 22), qor::aip::ArtColor::ArtColorRGB(0, 0, 1));
  qor::pui::Label notesLabel(Point(14, 44), 50, "Notes");
  qor::pui::TextView notes(Rect(70, 42, 250, 70),
                           "Joined 12 paths\nClosed 3 of them\nSkipped the locked layer", true);
  // This tie is what makes the click on notesLabel inside the hook move focus into the notes text
  // view.
  notesLabel.setAttachedTextView(&notes);
  qor::pui::Label drag(Point(14, 130), 50, "Ends");
  drag.setDraggable(true);
  qor::pui::CustomWidget target(Rect(70, 124, 100, 60));
  target.setAcceptsDrops(true);
  std::string dropped;
  // The drop callback stores the dropped text and asks for a redraw, so the draw callback below
  // then adds the orange ellipse; before any drop only the blue outline is drawn.
  target.setDropCallback(new FunctionCallback([&] {
    dropped = target.droppedText();
    target.redraw();
  }));
  target.setDrawCallback(new FunctionCallback([&] {
    target.setColor(qor::aip::Color(0.2, 0.4, 0.8, 1));
    target.drawRoundedRect(Rect(2, 2, 96, 56), 8, false);
    if (!dropped.empty()) {
      target.setColor(qor::aip::Color(0.9, 0.5, 0.1, 1));
      target.drawEllipse(Rect(30, 12, 40, 36), true);
    }
  }));
  qor::pui::WebView web(Rect(180, 124, 140, 110));
  for (qor::pui::Widget* widget : std::initializer_list<qor::pui::Widget*>{&colourLabel, &well, &notesLabel,
                                                                           &notes, &drag, &target, &web})
    dialog.addWidget(widget);
  // The page is loaded after the web view is added to the dialog, before the dialog is shown.
  web.loadURL("data:text/html,<title>Report</title><p>Joined paths</p><p>Second line</p>");
  hostsim::ColorPicker::Answer answer;
  ASSERT_TRUE(hostsim::ColorPicker::parseAnswer("rgb:255,128,0", answer));
  app.area<hostsim::ColorPicker>().queueAnswer(answer);
  qorwin::Picture picture;
  qorwin::setModalHook([&](HWND shown) {
    qorwin::click(well.control()->m_hWnd, 5, 5);
    // The drag starts at (5, 5) in the label and ends at (40, 30) in the target with the left
    // button held; EXPECT rather than ASSERT keeps the hook going so the dialog still gets closed.
    EXPECT_TRUE(
        qorwin::dragAndDrop(drag.control()->m_hWnd, 5, 5, {{target.control()->m_hWnd, 40, 30, MK_LBUTTON}}));
    qorwin::click(notesLabel.control()->m_hWnd, 5, 5);
    // The pump lets the label click's focus change be handled before focus is checked and the
    // picture taken.
    qorwin::pump();
    EXPECT_EQ(GetFocus(), notes.control()->m_hWnd);
    picture = qorwin::snapshot(shown);
    PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
  });
  dialog.show();
  // Checked after show() returns, since the drop callback ran inside the modal loop.
  EXPECT_EQ(dropped, "Ends");
  // The queued answer "rgb:255,128,0" replaced the well's first colour, pure blue, when the hook
  // clicked the well.
  EXPECT_EQ(qor::pui::colorWellText(well.color()), "RGB(255,128,0)");
  EXPECT_TRUE(qortest::matchesGolden(picture, named("values_more_dialog")));
}

// The name generator gives the instances readable names, Light and Dark, in place of the
// parameter's index.
INSTANTIATE_TEST_SUITE_P(Themes, ValuePictures, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Dark" : "Light";
                         });
INSTANTIATE_TEST_SUITE_P(Themes, ScaledValuePictures, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Dark" : "Light";
                         });

using Hover = Started;

// A move over a widget repaints it only where its look follows the hover: the image radio button and the
// stepper; the titled radio button, the slider and the colour well look the same and stay as they are.
TEST_F(Hover, AMoveRepaintsOnlyTheWidgetsThatShowIt)
{
  start();
  TestWindow place;
  qor::pui::ImageIds ids;
  // Only the first image id is set; this button is made from the ids rather than from a title.
  ids.ids[0] = 300;
  qor::pui::RadioButton titled(Point(10, 10), 100, "Titled", 0, nullptr);
  qor::pui::RadioButton image(Rect(10, 40, 30, 30), ids, 0, nullptr);
  qor::pui::Slider slider(Point(10, 80), 120, 0.5);
  qor::pui::Stepper stepper(Point(150, 10));
  qor::pui::ColorWell well(Rect(150, 40, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0));
  // Each row pairs a widget with whether a hover move over it should cause a repaint; the name is
  // printed when a row fails.
  const struct
  {
    const char* what;
    qor::pui::Widget* widget;
    bool repaints;
  } rows[] = {{"titled radio button", &titled, false},
              {"image radio button", &image, true},
              {"slider", &slider, false},
              {"stepper", &stepper, true},
              {"colour well", &well, false}};
  for (const auto& row : rows)
    place.window->addWidget(row.widget);
  // Pending paints are done first, so invalidations from adding the widgets are already behind the
  // counts read below.
  qorwin::paintPending();
  for (const auto& row : rows) {
    const HWND control = row.widget->control()->m_hWnd;
    const int before = qorwin::invalidationCount(control);
    // Two moves, the first entering the control and the second moving inside it; a widget that
    // does not show hover must stay unrepainted across both.
    qorwin::mouseMove(control, 3, 3);
    qorwin::mouseMove(control, 4, 4);
    // Only whether the count rose is compared, not by how much.
    EXPECT_EQ(qorwin::invalidationCount(control) > before, row.repaints) << row.what;
  }
  // The widgets are removed before the locals they refer to go out of scope.
  for (const auto& row : rows)
    place.window->removeWidget(row.widget);
}

} // namespace valuewidgetstest
