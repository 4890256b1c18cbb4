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
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiWebView.h"
#include "valuewidgetsFixture.h"

#include <algorithm>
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

// The callback slots of one widget or panel, made afresh: a setter and a firing for each slot, and
// the owner, which goes (and frees what its slots hold) when the last copy of `owner` does.
struct SlotOwner
{
  std::shared_ptr<void> owner;
  std::vector<std::function<void(qor::utils::Callback*)>> set;
  std::vector<std::function<void()>> fire;
};

struct SlotRow
{
  const char* name;
  std::function<SlotOwner()> make;
};

// A widget's slots through its setters and firings (member functions, of its own or of a base).
template <class W>
SlotOwner widgetSlots(W* widget, std::vector<std::function<void(W*, qor::utils::Callback*)>> setters,
                      std::vector<std::function<void(W*)>> firings)
{
  SlotOwner made{std::shared_ptr<void>(std::shared_ptr<W>(widget)), {}, {}};
  for (auto& setter : setters)
    made.set.push_back([widget, setter](qor::utils::Callback* c) { setter(widget, c); });
  for (auto& fire : firings)
    made.fire.push_back([widget, fire] { fire(widget); });
  return made;
}

// A host panel with flyout entries (which it borrows, so they go after it).
struct PanelWithFlyout
{
  std::unique_ptr<qor::pui::PopupMenu> entries{new qor::pui::PopupMenu(Rect(0, 0, 80, 20))};
  std::unique_ptr<qor::pui::Panel> panel{
      new qor::pui::Panel("Slots", qor::aip::Size(200, 120), false, false, qor::pui::PanelIconIds())};
};

SlotOwner panelSlots()
{
  using qor::pui::Panel;
  auto both = std::make_shared<PanelWithFlyout>();
  both->panel->setFlyout(both->entries.get());
  Panel* panel = both->panel.get();
  SlotOwner made{both, {}, {}};
  for (auto setter : {&Panel::setShownCallback, &Panel::setHiddenCallback, &Panel::setResizeCallback,
                      &Panel::setFlyoutPreOpenCallback, &Panel::setFlyoutCallback})
    made.set.push_back([panel, setter](qor::utils::Callback* c) { (panel->*setter)(c); });
  // The host's procedures, as the host calls them.
  made.fire = {[panel] { Panel::onVisibilityChanged(panel->hostPanel(), true); },
               [panel] { Panel::onVisibilityChanged(panel->hostPanel(), false); },
               [panel] { Panel::onSizeChanged(panel->hostPanel()); },
               [panel] { Panel::onFlyoutPreOpen(panel->hostPanel()); },
               [panel] { Panel::onFlyoutItem(panel->hostPanel(), 1); }};
  return made;
}

} // namespace

// Whatever order the setters of a widget's or a panel's callback slots run in, and whether one object
// is given to several of them, each slot runs the object last given to it, an object is freed once no
// slot holds it, and every object is freed exactly once by the end.
TEST_F(ControlCreation, EachCallbackSlotRunsWhatItWasLastGivenAndFreesOnlyWhatNoSlotHolds)
{
  using qor::pui::Button;
  using qor::pui::CustomWidget;
  using qor::pui::HierColumnView;
  using qor::pui::Label;
  using qor::pui::Stepper;
  // An entry to expand, for the tree's expand callback.
  qor::pui::TreeColumnEntryData entry("entry", {"A", "B"}, qor::pui::ColumnImageIds(), {}, true, false);
  const std::vector<SlotRow> rows = {
      {"button clicks",
       [] {
         return widgetSlots<Button>(new Button(Point(10, 10), 80, "Go", nullptr),
                                    {&Button::setClickCallback, &Button::setDoubleClickCallback},
                                    {&Button::fireClick, &Button::fireDoubleClick});
       }},
      {"label clicks",
       [] {
         return widgetSlots<Label>(new Label(Point(10, 10), 80, "Name"),
                                   {&Label::setClickCallback, &Label::setDoubleClickCallback},
                                   {&Label::fireClick, &Label::fireDoubleClick});
       }},
      {"label drag-over and drop",
       [] {
         return widgetSlots<Label>(new Label(Point(10, 10), 80, "Name"),
                                   {&Label::setDragOverCallback, &Label::setDropCallback},
                                   {[](Label* w) { w->fireDragOver(Point(1, 1)); },
                                    [](Label* w) { w->fireDrop("text", Point(1, 1)); }});
       }},
      {"stepper up and down",
       [] {
         // A press on the upper half (y 4 of 20) or the lower one (y 15).
         auto press = [](double y) {
           return [y](Stepper* w) {
             w->mouseDown(Point(8, y), 0);
             w->mouseUp(0);
           };
         };
         return widgetSlots<Stepper>(new Stepper(Point(10, 10)),
                                     {&Stepper::setUpCallback, &Stepper::setDownCallback}, {press(4), press(15)});
       }},
      {"tree columns' cell click and expand",
       [&entry] {
         return widgetSlots<HierColumnView>(
             new HierColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true),
             {&HierColumnView::setCellClickCallback, &HierColumnView::setExpandCallback},
             {[](HierColumnView* w) { w->cellClicked(nullptr, 0); },
              [&entry](HierColumnView* w) { w->itemExpanded(&entry, !entry.expanded()); }});
       }},
      {"custom widget's seven",
       [] {
         return widgetSlots<CustomWidget>(
             new CustomWidget(Rect(10, 10, 40, 40)),
             {&CustomWidget::setMouseEnterCallback, &CustomWidget::setMouseMoveCallback,
              &CustomWidget::setMouseLeaveCallback, &CustomWidget::setMouseDownCallback,
              &CustomWidget::setMouseDragCallback, &CustomWidget::setMouseUpCallback,
              &CustomWidget::setDrawCallback},
             {&CustomWidget::fireMouseEnter, &CustomWidget::handleMouseMove, &CustomWidget::fireMouseLeave,
              &CustomWidget::handleMouseDown, &CustomWidget::handleMouseDrag, &CustomWidget::handleMouseUp,
              &CustomWidget::handleDraw});
       }},
      {"host panel's five", panelSlots},
  };
  struct Step
  {
    size_t slot;
    char letter; // 0: null
  };
  // A sequence runs on every row with as many slots as it names.
  const std::vector<std::pair<const char*, std::vector<Step>>> sequences = {
      {"both A, the first given B", {{0, 'A'}, {1, 'A'}, {0, 'B'}}},
      {"both A, the second given B", {{0, 'A'}, {1, 'A'}, {1, 'B'}}},
      {"both A, cleared one by one", {{0, 'A'}, {1, 'A'}, {0, 0}, {1, 0}}},
      {"both A, both given B", {{0, 'A'}, {1, 'A'}, {0, 'B'}, {1, 'B'}}},
      {"A and B, B to both, then C", {{0, 'A'}, {1, 'B'}, {0, 'B'}, {1, 'C'}}},
      {"the same object again", {{0, 'A'}, {1, 'A'}, {0, 'A'}, {1, 'A'}}},
      {"the second slot first", {{1, 'A'}, {0, 'A'}, {1, 'B'}, {0, 'C'}}},
      {"A in three, let go one by one", {{0, 'A'}, {2, 'A'}, {1, 'A'}, {2, 'B'}, {0, 0}, {1, 'C'}}},
      {"A and B in turns over five",
       {{0, 'A'}, {1, 'B'}, {2, 'A'}, {3, 'B'}, {4, 'A'}, {2, 'B'}, {0, 0}, {4, 'C'}}},
  };
  for (const SlotRow& row : rows) {
    for (const auto& [sequenceName, steps] : sequences) {
      std::unique_ptr<SlotOwner> made(new SlotOwner(row.make()));
      const size_t slots = made->set.size();
      ASSERT_EQ(made->fire.size(), slots) << row.name;
      bool fits = true;
      for (const Step& step : steps)
        fits &= step.slot < slots;
      if (!fits)
        continue;
      SCOPED_TRACE(std::string(row.name) + ": " + sequenceName);
      std::map<char, int> runs, frees;
      std::map<char, CountedCallback*> objects;
      std::vector<char> held(slots, 0);
      for (const Step& step : steps) {
        qor::utils::Callback* given = nullptr;
        if (step.letter) {
          auto [it, fresh] = objects.emplace(step.letter, nullptr);
          if (fresh)
            it->second = new CountedCallback(step.letter, runs, frees);
          given = it->second;
        }
        made->set[step.slot](given);
        held[step.slot] = step.letter;
        bool sound = true;
        for (const auto& object : objects) {
          const bool stillHeld = std::find(held.begin(), held.end(), object.first) != held.end();
          sound &= frees[object.first] == (stillHeld ? 0 : 1);
        }
        // Fired only over objects that are sound, so that a fault shows as a failure here.
        ASSERT_TRUE(sound) << "after giving slot " << step.slot << " '" << (step.letter ? step.letter : '-')
                           << "': an object was freed while held, or kept when no slot holds it";
        for (size_t slot = 0; slot < slots; ++slot) {
          const std::map<char, int> before = runs;
          made->fire[slot]();
          std::map<char, int> expected = before;
          if (held[slot])
            ++expected[held[slot]];
          EXPECT_EQ(runs, expected) << "slot " << slot;
        }
      }
      made.reset();
      for (const auto& object : objects)
        EXPECT_EQ(frees[object.first], 1) << "object " << object.first;
    }
  }
}

} // namespace valuewidgetstest
