// Check boxes toggled by the mouse (not by Space), their double clicks, the pictures they pick, and
// their client handle's state mapping.
#include "core/qorcoreCheckbox.h"
#include "fieldsFixture.h"
#include "pui/qorpuiCheckbox.h"

namespace fieldstest {
namespace checkboxes {

using qor::aip::Point;

class Checkboxes : public Started
{
protected:
  // Tests call this themselves rather than from SetUp, so a test can set the theme or preferences
  // before the plug-in starts. The test window is made only after the plug-in and its UI globals
  // are up.
  void start()
  {
    Started::start();
    place = std::make_unique<TestWindow>();
  }
  // The window and its widgets are torn down first, while the plug-in is still running.
  // Started::TearDown stops the plug-in afterwards.
  void TearDown() override
  {
    place.reset();
    Started::TearDown();
  }
  // A placed box that records the state its click callback sees.
  std::unique_ptr<qor::pui::Checkbox> placedBox(int32_t state)
  {
    // The callback reads the state through the raw pointer when it runs. So `seen` shows the state
    // the box already had when the callback ran, not the state it had before the click.
    auto box = std::make_unique<qor::pui::Checkbox>(Point(10, 10), 120, "Join closed paths", state);
    place->window->addWidget(box.get());
    qor::pui::Checkbox* raw = box.get();
    box->setClickCallback(new FunctionCallback([this, raw] { seen.push_back(raw->state()); }));
    return box;
  }
  std::unique_ptr<TestWindow> place;
  std::vector<int32_t> seen;
};

// Each pass starts from a different state: -1 (mixed), 0 (off), 1 (on) and 5 (any other value).
// Only 1 turns off. Every other start, for example -1 or 5, ends at 1.
TEST_F(Checkboxes, AClickTurnsAMixedOrOffBoxOnAndAnOnBoxOffBeforeTheCallbackRuns)
{
  start();
  for (int32_t from : {-1, 0, 1, 5}) {
    seen.clear();
    auto box = placedBox(from);
    qorwin::click(box->control()->m_hWnd, 5, 8);
    EXPECT_EQ(box->state(), from == 1 ? 0 : 1) << from;
    // Exactly one entry, equal to the new state, proves the callback ran once and only after the
    // toggle.
    EXPECT_EQ(seen, std::vector<int32_t>{box->state()}) << from;
    // The box is taken out of the window before it is freed at the end of the iteration.
    place->window->removeWidget(box.get());
  }
}

TEST_F(Checkboxes, NeitherSpaceNorARightClickTogglesTheBox)
{
  start();
  auto box = placedBox(0);
  // A right click is made first, then the focus is given and Space is pressed. Neither may change
  // the state or run the callback.
  qorwin::click(box->control()->m_hWnd, 5, 8, true);
  box->focus();
  press(VK_SPACE);
  EXPECT_EQ(box->state(), 0);
  EXPECT_TRUE(seen.empty());
  place->window->removeWidget(box.get());
}

TEST_F(Checkboxes, ADoubleClickTogglesTwiceAndRunsTheClickCallbackThreeTimes)
{
  start();
  auto box = placedBox(0);
  // A box starts with no double-click callback. A separate one given to it is dropped, so the
  // getter still returns null.
  EXPECT_EQ(box->doubleClickCallback(), nullptr);
  box->setDoubleClickCallback(new FunctionCallback([this] { seen.push_back(99); }));
  EXPECT_EQ(box->doubleClickCallback(), nullptr) << "a double-click callback of its own is not kept";
  // Which event each run of the click callback was recorded as.
  std::vector<std::string> recorded;
  qor::pui::Checkbox* raw = box.get();
  box->setClickCallback(new FunctionCallback([this, raw, &recorded] {
    seen.push_back(raw->state());
    recorded.push_back(globals()->doubleClickWidget == raw ? "double click" : "click");
    // The click and double-click markers are cleared after each run, so the next run is recorded
    // fresh.
    globals()->doubleClickWidget = globals()->clickWidget = nullptr;
  }));
  // Passing the click callback itself as the double-click callback keeps it. Both uses then share
  // that one object.
  qor::utils::Callback* click = box->clickCallback();
  box->setDoubleClickCallback(click);
  EXPECT_EQ(box->clickCallback(), click) << "the click callback given for double clicks is kept, not freed";
  qorwin::doubleClick(box->control()->m_hWnd, 5, 8);
  EXPECT_EQ(box->state(), 0);
  // The first click turns the box on (1). The double-click run still sees 1 because it runs before
  // the second toggle. That toggle then turns the box off (0).
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 1, 0}));
  EXPECT_EQ(recorded, (std::vector<std::string>{"click", "double click", "click"}));
  // Destroyed in its window with the focus, the control going last: the shared callback goes once and
  // runs no more.
  const HWND control = box->control()->m_hWnd;
  // The box is destroyed while its control holds the focus. After pumping, the control is gone and
  // `seen` still has three entries.
  SetFocus(control);
  box.reset();
  qorwin::pump();
  EXPECT_FALSE(IsWindow(control));
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Checkboxes, ADisabledBoxIgnoresClicks)
{
  start();
  auto box = placedBox(0);
  box->setEnabled(false);
  qorwin::click(box->control()->m_hWnd, 5, 8);
  EXPECT_EQ(box->state(), 0);
  EXPECT_TRUE(seen.empty());
  place->window->removeWidget(box.get());
}

class BoxPictures : public Checkboxes, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BoxPictures, TheBoxPictureFollowsStateFocusScaleAndTheme)
{
  const bool dark = GetParam();
  app.area<hostsim::Theme>().setDark(dark);
  // This preference is set before start because the framework caches host preferences.
  app.area<hostsim::Preferences>().put("", "UIPreferences/scaleUI", int32_t(1));
  start();
  struct Case
  {
    int dpi;
    int32_t state;
    bool focused;
    uint16_t id; // in the light theme; the dark theme's is 60 more
  };
  const Case cases[] = {
      {96, 0, false, 300}, {96, 1, true, 350},   {96, -1, false, 320}, {144, 1, false, 341},
      {192, 0, true, 312}, {144, -1, true, 331}, {96, 5, false, 300}, // any other state draws as off
  };
  // In the dark run every expected id is 60 higher, for example 300 becomes 360. State 5 gets the
  // same id as state 0.
  for (const Case& c : cases) {
    qorwin::setDisplayDpi(c.dpi);
    auto box = placedBox(c.state);
    EXPECT_EQ(box->state(), c.state);
    EXPECT_EQ(box->boxImageId(c.focused), c.id + (dark ? 60 : 0)) << c.state << " at " << c.dpi;
    place->window->removeWidget(box.get());
  }
  // The display is put back at 96 dpi so later tests do not inherit a scale.
  qorwin::setDisplayDpi(96);
}

INSTANTIATE_TEST_SUITE_P(Themes, BoxPictures, ::testing::Bool());

TEST_F(Checkboxes, TheHandleKeepsMixedAndOnAndSwitchesEveryOtherValueOff)
{
  start();
  // The core handle is built mixed (-1). Clicking its platform control turns it on. setState(2)
  // switches it off, and setOn(true) turns it back on.
  qor::core::Checkbox box(qor::core::Point(10, 10), "Mixed", 100, -1);
  EXPECT_EQ(box.state(), -1);
  EXPECT_EQ(box.type(), qor::core::CheckboxWidgetType);
  place->window->addWidget(box.platform());
  qorwin::click(box.platform()->control()->m_hWnd, 5, 8);
  EXPECT_EQ(box.state(), 1);
  box.setState(2);
  EXPECT_EQ(box.state(), 0);
  box.setOn(true);
  EXPECT_EQ(box.state(), 1);
  int clicks = 0;
  box.setClickCallback(ClientCallback([&] { clicks++; }));
  // The clone copies the state, the text and the click callback. Firing a click on the clone runs
  // the original function once.
  std::unique_ptr<qor::core::Widget> copy(box.clone());
  auto* clone = dynamic_cast<qor::core::Checkbox*>(copy.get());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->state(), 1);
  EXPECT_EQ(clone->text(), "Mixed");
  clone->fireClick();
  EXPECT_EQ(clicks, 1);
  place->window->removeWidget(box.platform());

  // A box made with no arguments stays at 0 even after setState(1), and it has no click callback.
  qor::core::Checkbox empty;
  empty.setState(1);
  EXPECT_EQ(empty.state(), 0);
  EXPECT_EQ(empty.clickCallback(), nullptr);
}

} // namespace checkboxes
} // namespace fieldstest
