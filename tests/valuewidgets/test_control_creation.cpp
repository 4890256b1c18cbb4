// Every platform widget makes its control only in a window that has a native window: without one it
// makes nothing at all (no control, no shared tooltip, no creating thread) and is not marked made.
#include "pui/qorpuiBox.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiWebView.h"
#include "valuewidgetsFixture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace valuewidgetstest {

using qor::aip::Point;
using qor::aip::Rect;
using qor::pui::Widget;

namespace {

// Reads whether a widget has recorded the current thread as the one that made its control.
struct CreationPeek : Widget
{
  static bool madeHere(const Widget& widget) { return (widget.*(&CreationPeek::onCreatingThread))(); }
};

struct WidgetKindRow
{
  const char* name;
  std::function<Widget*()> make;
  bool marksItselfMade; // the web view never sets the flag, with a window or without
};

std::vector<WidgetKindRow> widgetKindRows()
{
  auto callback = [] { return new FunctionCallback([] {}); };
  return {
      {"button", [=] { return new qor::pui::Button(Point(10, 10), 80, "Go", callback()); }, true},
      {"label", [] { return new qor::pui::Label(Point(10, 10), 80, "Name"); }, true},
      {"check box", [] { return new qor::pui::Checkbox(Point(10, 10), 80, "On", 1); }, true},
      {"text field", [] { return new qor::pui::TextField(Point(10, 10), 80, "text"); }, true},
      {"list view", [] { return new qor::pui::ListView(Rect(10, 10, 80, 60)); }, true},
      {"pop-up menu", [] { return new qor::pui::PopupMenu(Rect(10, 10, 80, 20)); }, true},
      {"tree", [] { return new qor::pui::HierarchicalView(Rect(10, 10, 80, 60)); }, true},
      {"tree columns",
       [] {
         return new qor::pui::HierColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true, {60, 60});
       },
       true},
      {"column view",
       [] {
         return new qor::pui::ColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true, {60, 60});
       },
       true},
      {"custom widget", [] { return new qor::pui::CustomWidget(Rect(10, 10, 40, 40)); }, true},
      {"box", [] { return new qor::pui::Box(Rect(10, 10, 80, 60), "Box"); }, true},
      {"colour well",
       [] { return new qor::pui::ColorWell(Rect(10, 10, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0)); },
       true},
      {"radio button", [=] { return new qor::pui::RadioButton(Point(10, 10), 80, "One", 0, callback()); },
       true},
      {"slider", [] { return new qor::pui::Slider(Point(10, 10), 80, 0.5); }, true},
      {"stepper", [] { return new qor::pui::Stepper(Point(10, 10)); }, true},
      {"text view", [] { return new qor::pui::TextView(Rect(10, 10, 80, 60), "text", true); }, true},
      {"combo box", [] { return new qor::pui::ComboBox(Rect(10, 10, 80, 20), "typed"); }, true},
      {"web view", [] { return new qor::pui::WebView(Rect(10, 10, 80, 60)); }, false},
  };
}

} // namespace

class ControlCreation : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
  }
};

TEST_F(ControlCreation, OnlyAWindowWithItsNativeWindowGetsAControl)
{
  TestWindow place;
  qor::pui::Window bare(nullptr);
  for (const WidgetKindRow& kind : widgetKindRows()) {
    for (qor::pui::Window* window : {static_cast<qor::pui::Window*>(nullptr), &bare}) {
      SCOPED_TRACE(std::string(kind.name) +
                   (window ? " in a window without its native window" : " without a window"));
      std::unique_ptr<Widget> widget(kind.make());
      // Placed through `setWindow` where it can be: the entry widgets restore their selection there.
      if (window)
        widget->setWindow(window);
      else
        widget->createControl(window);
      EXPECT_EQ(widget->control(), nullptr);
      EXPECT_FALSE(widget->controlCreated());
      EXPECT_FALSE(CreationPeek::madeHere(*widget)) << "the base part ran";
    }
    SCOPED_TRACE(std::string(kind.name) + " in a window");
    std::unique_ptr<Widget> widget(kind.make());
    widget->createControl(place.window.get());
    ASSERT_NE(widget->control(), nullptr);
    EXPECT_EQ(GetParent(widget->control()->m_hWnd), place.view->m_hWnd);
    EXPECT_EQ(widget->controlCreated(), kind.marksItselfMade);
    EXPECT_TRUE(CreationPeek::madeHere(*widget));
  }
}

} // namespace valuewidgetstest

namespace valuewidgetstest {

// One callback object given for both the click and the double click is run by both and freed once.
TEST_F(ControlCreation, OneCallbackForClickAndDoubleClickIsFreedOnce)
{
  int runs = 0;
  auto* both = new FunctionCallback([&] { ++runs; });
  {
    qor::pui::Button button(Point(10, 10), 80, "Go", both);
    button.setDoubleClickCallback(both);
    button.fireClick();
    button.fireDoubleClick();
  }
  EXPECT_EQ(runs, 2);
}

} // namespace valuewidgetstest

namespace valuewidgetstest {

namespace {

// A callback that counts its runs and its deletion under its letter.
struct CountedCallback : qor::utils::Callback
{
  CountedCallback(char letter, std::map<char, int>& runs, std::map<char, int>& frees)
      : letter(letter), runs(runs), frees(frees)
  {
  }
  ~CountedCallback() override { ++frees[letter]; }
  void execute() override { ++runs[letter]; }
  Callback* clone() const override { return new CountedCallback(letter, runs, frees); }
  char letter;
  std::map<char, int>& runs;
  std::map<char, int>& frees;
};

// Two callback slots of one widget: how to make the widget, give each slot a callback and fire it.
struct SlotPairRow
{
  const char* name;
  std::function<Widget*()> make;
  std::function<void(Widget*, qor::utils::Callback*)> set[2];
  std::function<void(Widget*)> fire[2];
};

template <class W> W* as(Widget* widget)
{
  return dynamic_cast<W*>(widget);
}

} // namespace

// Whatever order the setters of two slots run in, and whether one object is given to both, each slot
// runs the object last given to it, an object is freed once no slot holds it, and every object is freed
// exactly once by the end.
TEST_F(ControlCreation, EachOfTwoSlotsRunsWhatItWasLastGivenAndFreesOnlyWhatNeitherHolds)
{
  using qor::pui::Button;
  using qor::pui::Label;
  using Slot = std::function<void(Widget*, qor::utils::Callback*)>;
  const Slot buttonClick = [](Widget* w, qor::utils::Callback* c) { as<Button>(w)->setClickCallback(c); };
  const Slot buttonDouble = [](Widget* w, qor::utils::Callback* c) {
    as<Button>(w)->setDoubleClickCallback(c);
  };
  const Slot labelClick = [](Widget* w, qor::utils::Callback* c) { as<Label>(w)->setClickCallback(c); };
  const Slot labelDouble = [](Widget* w, qor::utils::Callback* c) {
    as<Label>(w)->setDoubleClickCallback(c);
  };
  const std::vector<SlotPairRow> pairs = {
      {"button clicks",
       [] { return new Button(Point(10, 10), 80, "Go", nullptr); },
       {buttonClick, buttonDouble},
       {[](Widget* w) { as<Button>(w)->fireClick(); }, [](Widget* w) { as<Button>(w)->fireDoubleClick(); }}},
      {"label clicks",
       [] { return new Label(Point(10, 10), 80, "Name"); },
       {labelClick, labelDouble},
       {[](Widget* w) { as<Label>(w)->fireClick(); }, [](Widget* w) { as<Label>(w)->fireDoubleClick(); }}},
      {"label drag-over and drop",
       [] { return new Label(Point(10, 10), 80, "Name"); },
       {[](Widget* w, qor::utils::Callback* c) { as<Label>(w)->setDragOverCallback(c); },
        [](Widget* w, qor::utils::Callback* c) { as<Label>(w)->setDropCallback(c); }},
       {[](Widget* w) { as<Label>(w)->fireDragOver(Point(1, 1)); },
        [](Widget* w) { as<Label>(w)->fireDrop("text", Point(1, 1)); }}},
  };
  struct Step
  {
    int slot;
    char letter; // 0: null
  };
  const std::vector<std::pair<const char*, std::vector<Step>>> sequences = {
      {"both A, the first given B", {{0, 'A'}, {1, 'A'}, {0, 'B'}}},
      {"both A, the second given B", {{0, 'A'}, {1, 'A'}, {1, 'B'}}},
      {"both A, cleared one by one", {{0, 'A'}, {1, 'A'}, {0, 0}, {1, 0}}},
      {"both A, both given B", {{0, 'A'}, {1, 'A'}, {0, 'B'}, {1, 'B'}}},
      {"A and B, B to both, then C", {{0, 'A'}, {1, 'B'}, {0, 'B'}, {1, 'C'}}},
      {"the same object again", {{0, 'A'}, {1, 'A'}, {0, 'A'}, {1, 'A'}}},
      {"the second slot first", {{1, 'A'}, {0, 'A'}, {1, 'B'}, {0, 'C'}}},
  };
  for (const SlotPairRow& pair : pairs) {
    for (const auto& [sequenceName, steps] : sequences) {
      SCOPED_TRACE(std::string(pair.name) + ": " + sequenceName);
      std::map<char, int> runs, frees;
      std::map<char, CountedCallback*> objects;
      char held[2] = {0, 0};
      {
        std::unique_ptr<Widget> widget(pair.make());
        for (const Step& step : steps) {
          qor::utils::Callback* given = nullptr;
          if (step.letter) {
            auto [it, fresh] = objects.emplace(step.letter, nullptr);
            if (fresh)
              it->second = new CountedCallback(step.letter, runs, frees);
            given = it->second;
          }
          pair.set[step.slot](widget.get(), given);
          held[step.slot] = step.letter;
          bool sound = true;
          for (const auto& object : objects) {
            const bool stillHeld = held[0] == object.first || held[1] == object.first;
            sound &= frees[object.first] == (stillHeld ? 0 : 1);
          }
          // Fired only over objects that are sound, so that a fault shows as a failure here.
          ASSERT_TRUE(sound) << "after giving slot " << step.slot << " '" << (step.letter ? step.letter : '-')
                             << "': an object was freed while held, or kept when no slot holds it";
          for (int slot : {0, 1}) {
            const std::map<char, int> before = runs;
            pair.fire[slot](widget.get());
            std::map<char, int> expected = before;
            if (held[slot])
              ++expected[held[slot]];
            EXPECT_EQ(runs, expected) << "slot " << slot;
          }
        }
      }
      for (const auto& object : objects)
        EXPECT_EQ(frees[object.first], 1) << "object " << object.first;
    }
  }
}

} // namespace valuewidgetstest
