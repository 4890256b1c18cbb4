// Radio buttons and their groups: the group update in every case, membership rules, the input robot
// clicking and double-clicking titled buttons, the state pictures, and the client handle.
#include <cstdio>
#include <memory>

#include "core/qorcoreRadioButton.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiRadioButtonGroup.h"
#include "valuewidgetsFixture.h"
#include "win/GdiPlus.h"

namespace valuewidgetstest {

using qor::aip::Point;
using qor::pui::RadioButton;
using qor::pui::RadioButtonGroup;

// Three titled buttons in a group (the platform widgets need no window for the group logic).
struct ThreeInAGroup
{
  // Buttons a, b and c sit at y 10, 34 and 58, each 120 wide, in state 0 with no callback, and
  // each joins the group.
  ThreeInAGroup()
  {
    for (int i = 0; i < 3; ++i) {
      buttons[i] = std::make_unique<RadioButton>(Point(10, 10 + 24 * i), 120, std::string(1, char('a' + i)), 0, nullptr);
      group.add(buttons[i].get());
    }
  }
  // storeState writes each value straight to the button, so a test can set up states the group
  // would not allow, such as two on; at most three values fit.
  void store(std::initializer_list<int> states)
  {
    int i = 0;
    for (int s : states)
      buttons[i++]->storeState(s);
  }
  std::vector<int> states() const { return {buttons[0]->state(), buttons[1]->state(), buttons[2]->state()}; }

  RadioButtonGroup group;
  std::unique_ptr<RadioButton> buttons[3];
};

TEST(RadioButtonGroups, SetStateKeepsTheGroupConsistent)
{
  struct Case
  {
    const char* what;
    std::vector<int> before;
    int selected; // index of the group's selected member, -1 for none
    int member;
    int value;
    std::vector<int> after;
  };
  // Each case stores before, sets the selection, calls setState(value) on member, then compares.
  // Example: with b on and a selected, turning b off leaves none on, so the selected a turns on,
  // giving {1, 0, 0}; with c turned off and b the only mixed one, b turns on instead.
  const Case cases[] = {
      {"on turns the others off", {1, 0, 1}, -1, 1, 1, {0, 1, 0}},
      {"the last one turned on wins", {0, 1, 0}, -1, 2, 1, {0, 0, 1}},
      {"the selected member comes back on", {0, 1, 0}, 0, 1, 0, {1, 0, 0}},
      {"the only mixed member turns on", {0, -1, 0}, 0, 2, 0, {0, 1, 0}},
      {"two mixed members stay mixed", {-1, -1, 0}, 0, 2, 0, {-1, -1, 0}},
      {"without a selection all may be off", {0, 1, 0}, -1, 1, 0, {0, 0, 0}},
      {"mixed turns the members that are on mixed", {1, 0, 1}, -1, 1, -1, {-1, -1, -1}},
      {"another value is stored and changes nothing else", {1, 0, 0}, 0, 2, 7, {1, 0, 7}},
  };
  for (const Case& c : cases) {
    ThreeInAGroup three;
    three.store({c.before[0], c.before[1], c.before[2]});
    // A selected index of -1 means no selection.
    three.group.setSelected(c.selected >= 0 ? three.buttons[c.selected].get() : nullptr);
    three.buttons[c.member]->setState(c.value);
    EXPECT_EQ(three.states(), c.after) << c.what;
  }
}

TEST(RadioButtonGroups, MembershipAndSelection)
{
  ThreeInAGroup three;
  RadioButtonGroup other;
  RadioButton* first = three.buttons[0].get();
  // The first button already belongs to three's group, so other refuses it until it is removed
  // there.
  other.add(first);
  EXPECT_FALSE(other.contains(first)) << "a member of another group is not taken";
  three.group.remove(first);
  EXPECT_EQ(first->group(), nullptr);
  other.add(first);
  EXPECT_TRUE(other.contains(first));
  EXPECT_EQ(first->group(), &other);

  three.group.setSelected(three.buttons[1].get());
  // A button outside the group is ignored, so b stays selected.
  three.group.setSelected(first);
  EXPECT_EQ(three.group.selected(), three.buttons[1].get()) << "a button of another group is not selected";
  three.group.setSelected(nullptr);
  EXPECT_EQ(three.group.selected(), nullptr);
  EXPECT_FALSE(three.group.contains(nullptr));

  {
    RadioButtonGroup shortLived;
    RadioButton loose(Point(0, 0), 50, "x", 1, nullptr);
    shortLived.add(&loose);
    other.remove(first);
    shortLived.add(first);
    EXPECT_EQ(first->group(), &shortLived);
    // The group goes first here; its members are left without one.
    RadioButtonGroup* gone = &shortLived;
    (void)gone;
  }
  EXPECT_EQ(first->group(), nullptr);
}

TEST(RadioButtonGroups, ADestroyedSelectedMemberIsNotTurnedOnLater)
{
  ThreeInAGroup three;
  // a is selected and b is on; destroying a then clears the selection and shrinks the group to
  // two.
  three.group.setSelected(three.buttons[0].get());
  three.store({0, 1, 0});
  three.buttons[0].reset();
  EXPECT_EQ(three.group.selected(), nullptr);
  EXPECT_EQ(three.group.buttons()->size(), 2u);
  // With the selection gone nothing turns back on (and nothing freed is written to).
  three.buttons[1]->setState(0);
  EXPECT_EQ(three.buttons[1]->state(), 0);
  EXPECT_EQ(three.buttons[2]->state(), 0);
}

TEST(RadioButtonGroups, ACopyBelongsToNoGroupAndKeepsTheState)
{
  ThreeInAGroup three;
  // b is turned on through its group before being cloned.
  three.buttons[1]->setState(1);
  std::unique_ptr<qor::pui::Widget> copy(three.buttons[1]->clone());
  auto* radio = dynamic_cast<RadioButton*>(copy.get());
  ASSERT_NE(radio, nullptr);
  EXPECT_EQ(radio->group(), nullptr);
  EXPECT_EQ(radio->state(), 1);
  EXPECT_EQ(radio->text(), "b");
  EXPECT_EQ(three.buttons[1]->state(), 1) << "the copy's state did not go through the source's group";
}

TEST(RadioButtonPictures, IdsByStateFocusScaleAndBrightness)
{
  struct Case
  {
    int state;
    bool focused;
    double scale;
    bool dark;
    int id;
  };
  // States other than -1 and 1 give the same id as 0 (7 gives 500), and slightly different scales
  // such as 1.0 and 1.01 or 1.51 give different ids.
  const Case cases[] = {
      {0, false, 1.0, false, 500}, {7, false, 1.0, false, 500}, {-1, false, 1.0, false, 520},
      {1, false, 1.0, false, 540}, {1, true, 1.0, false, 550},  {0, true, 1.01, false, 510},
      {1, true, 1.25, true, 611},  {-1, false, 1.51, false, 521}, {1, false, 1.52, false, 542},
      {0, true, 2.0, true, 572},
  };
  // The message prints the inputs so that a failing row can be found.
  for (const Case& c : cases)
    EXPECT_EQ(qor::pui::radioPictureId(c.state, c.focused, c.scale, c.dark), c.id)
        << c.state << " " << c.focused << " " << c.scale << " " << c.dark;
}

// Three titled buttons a, b and c, each logging its own name when clicked, share one group in one
// window; a starts selected and on.
class RadioButtons : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    for (int i = 0; i < 3; ++i) {
      const std::string name(1, char('a' + i));
      buttons[i] = std::make_unique<RadioButton>(Point(10, 10 + 24 * i), 120, name, 0, logs(name));
      group.add(buttons[i].get());
      place->window->addWidget(buttons[i].get());
    }
    // Selection and the on state are set separately; the click tests start from {1, 0, 0}.
    group.setSelected(buttons[0].get());
    buttons[0]->setOn(true);
  }
  // The buttons go before their window and before the group they belong to.
  void TearDown() override
  {
    for (auto& button : buttons)
      button.reset();
    place.reset();
    Started::TearDown();
  }
  HWND hwnd(int i) const { return buttons[i]->control()->m_hWnd; }
  std::vector<int> states() const { return {buttons[0]->state(), buttons[1]->state(), buttons[2]->state()}; }

  std::unique_ptr<TestWindow> place;
  RadioButtonGroup group;
  std::unique_ptr<RadioButton> buttons[3];
};

TEST_F(RadioButtons, AClickTurnsOneOnAndTheOthersOff)
{
  // 30,10 lies on b's title, inside its 120-pixel width.
  qorwin::click(hwnd(1), 30, 10);
  EXPECT_EQ(states(), (std::vector<int>{0, 1, 0}));
  qorwin::click(hwnd(2), 30, 10);
  EXPECT_EQ(states(), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(logText(), "b c");
  // A press that is let go elsewhere still turns the button on.
  qorwin::mouseDown(hwnd(0), 5, 5);
  qorwin::mouseUp(hwnd(0), 300, 300);
  EXPECT_EQ(states(), (std::vector<int>{1, 0, 0}));
}

TEST_F(RadioButtons, ADoubleClickRunsTheClickCallbackThreeTimes)
{
  // A double-click callback of its own is not kept (nor leaked).
  buttons[2]->setDoubleClickCallback(logs("never"));
  // One double-click logs c three times, and the double-click callback set before reads back as
  // null afterwards.
  qorwin::doubleClick(hwnd(2), 30, 10);
  EXPECT_EQ(logText(), "c c c");
  EXPECT_EQ(buttons[2]->doubleClickCallback(), nullptr);
  EXPECT_EQ(states(), (std::vector<int>{0, 0, 1}));
  // The click part runs one handler object for both, in the button and in its copy (deleted once,
  // which the sanitiser checks as both go).
  std::unique_ptr<qor::pui::Widget> copy(buttons[2]->clone());
  // In the button and in its copy, the ClickWidget double-click slot holds the same object as the
  // click slot.
  for (qor::pui::ClickWidget* clicks : {static_cast<qor::pui::ClickWidget*>(buttons[2].get()),
                                        dynamic_cast<qor::pui::ClickWidget*>(copy.get())}) {
    ASSERT_NE(clicks->ClickWidget::clickCallback(), nullptr);
    EXPECT_EQ(clicks->ClickWidget::doubleClickCallback(), clicks->ClickWidget::clickCallback());
  }
}

TEST_F(RadioButtons, ATitledButtonDrawsItsStatePictureAndTitle)
{
  // Both record lists are cleared so that only this paint is checked.
  qorwin::clearGdiPlusRecords();
  qorwin::clearDrawRecords();
  qorwin::paint(hwnd(0));
  bool picture = false;
  for (const qorwin::GdiPlusRecord& r : qorwin::gdiPlusRecords(hwnd(0)))
    if (r.op == qorwin::GdiPlusRecord::DrawImage) {
      picture = true;
      // The state picture is drawn at 2,5 at 12 by 13 pixels, and the title starts at least 18
      // pixels in, in the colour of role 10,20.
      EXPECT_EQ(r.rect.X, 2);
      EXPECT_EQ(r.rect.Y, 5);
      EXPECT_EQ(r.imageWidth, 12u) << "the picture of scale step 0";
      EXPECT_EQ(r.imageHeight, 13u);
    }
  EXPECT_TRUE(picture);
  bool title = false;
  for (const qorwin::DrawRecord& r : qorwin::drawRecords(hwnd(0)))
    if (r.op == qorwin::DrawRecord::Text && r.text == u"a") {
      title = true;
      EXPECT_GE(r.rect.left, 18);
      EXPECT_EQ(r.color, role(10, 20));
    }
  EXPECT_TRUE(title);
}

TEST_F(RadioButtons, TheClientHandle)
{
  qor::core::Widget* wrapped = qor::core::wrapWidget(buttons[1].get());
  ASSERT_NE(wrapped, nullptr);
  std::unique_ptr<qor::core::Widget> owner(wrapped);
  auto* handle = dynamic_cast<qor::core::RadioButton*>(wrapped);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->type(), qor::core::RadioButtonWidgetType);

  // 2 reads back as 0, turning b on turns a off through the group, and -1 reads back as -1.
  handle->setState(2);
  EXPECT_EQ(handle->state(), 0) << "any other value is off";
  handle->setOn(true);
  EXPECT_EQ(states(), (std::vector<int>{0, 1, 0}));
  handle->setState(-1);
  EXPECT_EQ(handle->state(), -1);

  // The client's callback, not the internal one that keeps the group consistent.
  handle->setClickCallback(clientLogs("client"));
  // The stored callback is the client's: executing it and fireClick both log client, while a
  // disabled button logs nothing more.
  qor::core::Callback* stored = handle->clickCallback();
  ASSERT_NE(stored, nullptr);
  stored->execute();
  EXPECT_EQ(logText(), "client");
  handle->fireClick();
  EXPECT_EQ(logText(), "client client");
  buttons[1]->setEnabled(false);
  handle->fireClick();
  EXPECT_EQ(logText(), "client client") << "a disabled button fires nothing";
  EXPECT_EQ(handle->radioGroup(), nullptr);

  // A default handle reads as off and empty, with no callback and no clone.
  qor::core::RadioButton empty;
  EXPECT_EQ(empty.state(), 0);
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.clickCallback(), nullptr);
  EXPECT_FALSE(empty.auxiliaryFlag());
  EXPECT_EQ(empty.clone(), nullptr);
}

TEST_F(RadioButtons, AnImageButtonHasNoTitleAndAHoverFlagOfItsOwn)
{
  // Only the first image id is set; a button built from image ids keeps an empty text even after
  // setText.
  qor::pui::ImageIds ids;
  ids.ids[0] = 2501;
  RadioButton image(qor::aip::Rect(200, 10, 30, 30), ids, 0, nullptr);
  image.setText("ignored");
  EXPECT_EQ(image.text(), "");
  place->window->addWidget(&image);

  qor::core::Widget* wrapped = qor::core::wrapWidget(&image);
  std::unique_ptr<qor::core::Widget> owner(wrapped);
  auto* handle = dynamic_cast<qor::core::RadioButton*>(wrapped);
  ASSERT_NE(handle, nullptr);
  EXPECT_FALSE(handle->hoverHighlight());
  handle->setHoverHighlight(true);
  EXPECT_TRUE(handle->hoverHighlight());
  // Replacing the ids keeps the hover flag, and the first new id reads back.
  handle->setImageIDs(qor::core::ImageWithRolloverIDs(2502, 0, 2503, 0));
  EXPECT_TRUE(handle->hoverHighlight()) << "new ids keep the flag";
  EXPECT_EQ(handle->imageIDs().ids[0], 2502);
  // The local button is removed before it goes out of scope, while the window still exists.
  place->window->removeWidget(&image);
}

// A button drawn from SVG pictures alone: red normally, blue as the rollover picture.
class SvgRadioButtons : public Started
{
protected:
  // Two 10 by 10 SVG squares, one red and one blue, are registered as resources 910 and 911 before
  // start.
  void SetUp() override
  {
    Started::SetUp();
    const char* square = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                         "<rect width=\"10\" height=\"10\" fill=\"%s\"/></svg>";
    char red[200], blue[200];
    // The template's %s is filled with the fill colour.
    std::snprintf(red, sizeof red, square, "#ff0000");
    std::snprintf(blue, sizeof blue, square, "#0000ff");
    app.area<hostsim::Resources>().add(0x53564720, 910, "", red);
    app.area<hostsim::Resources>().add(0x53564720, 911, "", blue);
    start();
    place = std::make_unique<TestWindow>();
  }
  void TearDown() override
  {
    place.reset();
    Started::TearDown();
  }
  std::unique_ptr<TestWindow> place;
};

TEST_F(SvgRadioButtons, HoveringKeepsThePictureWithoutARolloverPng)
{
  // The button has no PNG ids at all, only the SVG ids set below.
  RadioButton image(qor::aip::Rect(20, 20, 30, 30), qor::pui::ImageIds(), 0, nullptr);
  qor::pui::SvgIds svg;
  svg.ids[0] = 910; // normal, light interface
  svg.ids[2] = 911; // rollover, light interface
  image.setSvgIds(svg);
  image.setSvgSize(qor::aip::Size(10, 10));
  place->window->addWidget(&image);
  HWND control = image.control()->m_hWnd;
  // The centre pixel of the picture the button draws now.
  auto drawnCentre = [control] {
    qorwin::clearGdiPlusRecords();
    qorwin::paint(control);
    for (const qorwin::GdiPlusRecord& r : qorwin::gdiPlusRecords(control))
      if (r.op == qorwin::GdiPlusRecord::DrawImage)
        return r.imageCenter & 0xFFFFFFu;
    return 0xFFFFFFFFu;
  };
  // Red, from the normal SVG.
  EXPECT_EQ(drawnCentre(), 0xFF0000u);
  // The rollover picture is chosen by its 1x PNG id alone, which this button has not.
  qorwin::mouseMove(control, 15, 15);
  ASSERT_TRUE(image.isHovered());
  EXPECT_EQ(drawnCentre(), 0xFF0000u);
  place->window->removeWidget(&image);
}

}  // namespace valuewidgetstest
