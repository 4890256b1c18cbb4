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
#include "pui/qorpuiTreeEntryData.h"
#include "pui/qorpuiWebView.h"
#include "support/countedCallback.h"
#include "valuewidgetsFixture.h"

#include <algorithm>
#include <deque>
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

using qortest::CountedCallback;
using qortest::Tally;

// One owning callback slot of a widget or panel: the part it belongs to, its setter and its event. A
// mirror slot keeps nothing of its own: its setter keeps nothing, and its event runs what the slot it
// mirrors holds (a check box's, radio button's and slider's double click runs the click callback).
struct Slot
{
  std::string name;
  std::function<void(qor::utils::Callback*)> set;
  std::function<void()> fire;
  int mirrors = -1;
};

// The slots of one widget or panel, made afresh, and the owner, which goes (and frees what its slots
// hold) when the last copy of `owner` does.
struct SlotOwner
{
  std::shared_ptr<void> owner;
  std::vector<Slot> slots;
};

struct SlotRow
{
  const char* name;
  std::function<SlotOwner()> make;
};

// A slot by its part and name, its setter and its event (member functions of the widget's own or of a
// base, or lambdas over the widget).
template <class W> struct SlotOf
{
  const char* part;
  const char* name;
  std::function<void(W*, qor::utils::Callback*)> set;
  std::function<void(W*)> fire;
  int mirrors = -1;
};

template <class W> SlotOwner widgetSlots(W* widget, std::vector<SlotOf<W>> slots)
{
  SlotOwner made{std::shared_ptr<void>(std::shared_ptr<W>(widget)), {}};
  for (SlotOf<W>& slot : slots)
    made.slots.push_back({std::string(slot.part) + "::" + slot.name,
                          [widget, set = slot.set](qor::utils::Callback* c) { set(widget, c); },
                          [widget, fire = slot.fire] { fire(widget); }, slot.mirrors});
  return made;
}

// The slots of each mix-in, for any widget that has it.
template <class W> std::vector<SlotOf<W>> clickSlots()
{
  return {{"ClickWidget", "click", &W::setClickCallback, &W::fireClick},
          {"ClickWidget", "double click", &W::setDoubleClickCallback, &W::fireDoubleClick}};
}

template <class W> std::vector<SlotOf<W>> dropSlots()
{
  return {{"DroppableWidget", "drag-over", &W::setDragOverCallback,
           [](W* w) { w->DroppableWidget::fireDragOver(Point(1, 1)); }},
          {"DroppableWidget", "drop", &W::setDropCallback,
           // The mix-in's own event: a colour well's drop takes the text as its colour instead.
           [](W* w) { w->DroppableWidget::fireDrop("text", Point(1, 1)); }}};
}

template <class W> SlotOf<W> valueChangedSlot()
{
  return {"ValueChangedWidget", "value-changed", &W::setValueChangedCallback, &W::fireValueChanged};
}

template <class W> SlotOf<W> valueChangingSlot()
{
  return {"ValueChangingWidget", "value-changing", &W::setValueChangingCallback, &W::fireValueChanging};
}

template <class W> std::vector<SlotOf<W>> joined(std::initializer_list<std::vector<SlotOf<W>>> parts)
{
  std::vector<SlotOf<W>> all;
  for (const auto& part : parts)
    all.insert(all.end(), part.begin(), part.end());
  return all;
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
  SlotOwner made{both, {}};
  const std::pair<const char*, void (Panel::*)(qor::utils::Callback*)> setters[] = {
      {"shown", &Panel::setShownCallback},
      {"hidden", &Panel::setHiddenCallback},
      {"resize", &Panel::setResizeCallback},
      {"flyout pre-open", &Panel::setFlyoutPreOpenCallback},
      {"flyout", &Panel::setFlyoutCallback}};
  // The host's procedures, as the host calls them.
  const std::function<void()> fire[] = {[panel] { Panel::onVisibilityChanged(panel->hostPanel(), true); },
                                        [panel] { Panel::onVisibilityChanged(panel->hostPanel(), false); },
                                        [panel] { Panel::onSizeChanged(panel->hostPanel()); },
                                        [panel] { Panel::onFlyoutPreOpen(panel->hostPanel()); },
                                        [panel] { Panel::onFlyoutItem(panel->hostPanel(), 1); }};
  for (size_t i = 0; i < 5; ++i) {
    auto setter = setters[i].second;
    made.slots.push_back({std::string("Panel::") + setters[i].first,
                          [panel, setter](qor::utils::Callback* c) { (panel->*setter)(c); }, fire[i]});
  }
  return made;
}

// Every widget and panel class with owning callback slots, with all its slots across its parts.
std::vector<SlotRow> slotRows(qor::pui::TreeColumnEntryData& columnEntry, qor::pui::BaseTreeEntryData& treeEntry)
{
  using namespace qor::pui;
  return {
      {"button",
       [] { return widgetSlots<Button>(new Button(Point(10, 10), 80, "Go", nullptr), clickSlots<Button>()); }},
      {"check box",
       [] {
         return widgetSlots<Checkbox>(
             new Checkbox(Point(10, 10), 80, "On", 0),
             {{"ClickWidget", "click", &Checkbox::setClickCallback, &Checkbox::fireClick},
              {"Checkbox", "double click", &Checkbox::setDoubleClickCallback, &Checkbox::fireDoubleClick, 0}});
       }},
      {"radio button",
       [] {
         return widgetSlots<RadioButton>(
             new RadioButton(Point(10, 10), 80, "One", 0, nullptr),
             {{"RadioButton", "click", &RadioButton::setClickCallback, &RadioButton::fireClick},
              {"RadioButton", "double click", &RadioButton::setDoubleClickCallback, &RadioButton::fireDoubleClick,
               0}});
       }},
      {"slider",
       [] {
         return widgetSlots<Slider>(
             new Slider(Point(10, 10), 80, 0.5),
             {{"ClickWidget", "click", &Slider::setClickCallback, &Slider::fireClick},
              {"Slider", "double click", &Slider::setDoubleClickCallback, &Slider::fireDoubleClick, 0},
              valueChangingSlot<Slider>()});
       }},
      {"label",
       [] {
         return widgetSlots<Label>(new Label(Point(10, 10), 80, "Name"),
                                   joined<Label>({clickSlots<Label>(), dropSlots<Label>()}));
       }},
      {"text field",
       [] {
         return widgetSlots<TextField>(
             new TextField(Point(10, 10), 80, "text"),
             joined<TextField>({dropSlots<TextField>(), {valueChangedSlot<TextField>(), valueChangingSlot<TextField>()}}));
       }},
      {"text view",
       [] {
         return widgetSlots<TextView>(new TextView(Rect(10, 10, 80, 60), "text", true),
                                      {valueChangedSlot<TextView>(), valueChangingSlot<TextView>()});
       }},
      {"combo box",
       [] {
         return widgetSlots<ComboBox>(new ComboBox(Rect(10, 10, 80, 20), "typed"),
                                      {valueChangedSlot<ComboBox>(), valueChangingSlot<ComboBox>()});
       }},
      {"colour well",
       [] {
         return widgetSlots<ColorWell>(
             new ColorWell(Rect(10, 10, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0)),
             joined<ColorWell>({dropSlots<ColorWell>(), {valueChangedSlot<ColorWell>()}}));
       }},
      {"list view",
       [] { return widgetSlots<ListView>(new ListView(Rect(10, 10, 80, 60)), {valueChangedSlot<ListView>()}); }},
      {"pop-up menu",
       [] { return widgetSlots<PopupMenu>(new PopupMenu(Rect(10, 10, 80, 20)), {valueChangedSlot<PopupMenu>()}); }},
      {"column view",
       [] {
         return widgetSlots<ColumnView>(
             new ColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true, {60, 60}),
             {{"ColumnView", "cell click", &ColumnView::setCellClickCallback,
               [](ColumnView* w) { w->cellClicked(nullptr, 0); }},
              valueChangedSlot<ColumnView>()});
       }},
      {"tree columns",
       [&columnEntry] {
         return widgetSlots<HierColumnView>(
             new HierColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true),
             {{"HierColumnView", "cell click", &HierColumnView::setCellClickCallback,
               [](HierColumnView* w) { w->cellClicked(nullptr, 0); }},
              {"HierColumnView", "expand", &HierColumnView::setExpandCallback,
               [&columnEntry](HierColumnView* w) { w->itemExpanded(&columnEntry, !columnEntry.expanded()); }},
              valueChangedSlot<HierColumnView>()});
       }},
      {"tree",
       [&treeEntry] {
         return widgetSlots<HierarchicalView>(
             new HierarchicalView(Rect(10, 10, 80, 60)),
             {{"HierarchicalView", "expand", &HierarchicalView::setExpandCallback,
               [&treeEntry](HierarchicalView* w) { w->itemExpanded(&treeEntry, !treeEntry.expanded()); }},
              valueChangedSlot<HierarchicalView>()});
       }},
      {"custom widget",
       [] {
         using W = CustomWidget;
         return widgetSlots<W>(new W(Rect(10, 10, 40, 40)),
                               joined<W>({{{"CustomWidget", "mouse enter", &W::setMouseEnterCallback, &W::fireMouseEnter},
                                           {"CustomWidget", "mouse move", &W::setMouseMoveCallback, &W::handleMouseMove},
                                           {"CustomWidget", "mouse leave", &W::setMouseLeaveCallback, &W::fireMouseLeave},
                                           {"CustomWidget", "mouse down", &W::setMouseDownCallback, &W::handleMouseDown},
                                           {"CustomWidget", "mouse drag", &W::setMouseDragCallback, &W::handleMouseDrag},
                                           {"CustomWidget", "mouse up", &W::setMouseUpCallback, &W::handleMouseUp},
                                           {"CustomWidget", "draw", &W::setDrawCallback, &W::handleDraw}},
                                          dropSlots<W>()}));
       }},
      {"stepper",
       [] {
         // A press on the upper half (y 4 of 20) or the lower one (y 15).
         auto press = [](double y) {
           return [y](Stepper* w) {
             w->mouseDown(Point(8, y), 0);
             w->mouseUp(0);
           };
         };
         return widgetSlots<Stepper>(new Stepper(Point(10, 10)),
                                     {{"Stepper", "up", &Stepper::setUpCallback, press(4)},
                                      {"Stepper", "down", &Stepper::setDownCallback, press(15)}});
       }},
      {"host panel", panelSlots},
  };
}

struct Step
{
  size_t slot;
  char letter; // 0: null
};

// Runs the steps on a fresh owner from the row, checking after each step that every object no slot
// holds was freed exactly once and no held one was, and that each slot's event runs the object it
// holds; then that the owner's end frees every object exactly once. Reports and stops at the first
// unsound step.
void runSlotSteps(const SlotRow& row, const std::vector<Step>& steps, const std::string& what)
{
  SCOPED_TRACE(std::string(row.name) + ": " + what);
  // The tallies outlive the owner, which may still free objects as it goes after a failure.
  std::deque<Tally> tallies;
  std::unique_ptr<SlotOwner> made(new SlotOwner(row.make()));
  std::vector<Slot>& slots = made->slots;
  std::map<char, CountedCallback*> current; // the live object last made under each letter
  std::vector<Tally*> held(slots.size(), nullptr);
  auto holder = [&](size_t slot) { return held[slots[slot].mirrors < 0 ? slot : size_t(slots[slot].mirrors)]; };
  for (const Step& step : steps) {
    CountedCallback* given = nullptr;
    if (step.letter) {
      auto found = current.find(step.letter);
      if (found == current.end() || found->second->tally.frees > 0) {
        tallies.emplace_back(step.letter);
        current[step.letter] = new CountedCallback(tallies.back());
      }
      given = current[step.letter];
    }
    slots[step.slot].set(given);
    if (slots[step.slot].mirrors < 0)
      held[step.slot] = given ? &given->tally : nullptr;
    const std::string after = "after giving " + slots[step.slot].name + " '" +
                              std::string(1, step.letter ? step.letter : '-') + "': ";
    for (const Tally& tally : tallies) {
      const bool stillHeld = std::find(held.begin(), held.end(), &tally) != held.end();
      if (tally.frees != (stillHeld ? 0 : 1)) {
        ADD_FAILURE() << after << "object " << tally.letter << " freed " << tally.frees << " times while "
                      << (stillHeld ? "a slot holds it" : "no slot holds it");
        return;
      }
    }
    for (size_t slot = 0; slot < slots.size(); ++slot) {
      std::vector<int> before;
      for (const Tally& tally : tallies)
        before.push_back(tally.runs);
      slots[slot].fire();
      size_t i = 0;
      for (const Tally& tally : tallies) {
        const int expected = before[i++] + (holder(slot) == &tally ? 1 : 0);
        EXPECT_EQ(tally.runs, expected) << after << slots[slot].name << "'s event and object " << tally.letter;
        EXPECT_EQ(tally.runsAfterFree, 0) << after << slots[slot].name << "'s event ran freed object "
                                          << tally.letter;
      }
    }
  }
  made.reset();
  for (const Tally& tally : tallies)
    EXPECT_EQ(tally.frees, 1) << "object " << tally.letter << " at the end of the " << row.name;
}

} // namespace

// Whatever order the setters of a widget's or a panel's callback slots run in, in whichever of its parts
// (event mix-ins and the class itself) the slots are, and whether one object is given to several of
// them, each slot runs the object last given to it, an object is freed once no slot holds it, and every
// object is freed exactly once by the end. Sequences over two slots run on every pair of a class's
// slots, longer ones on its first slots.
TEST_F(ControlCreation, EachCallbackSlotRunsWhatItWasLastGivenAndFreesOnlyWhatNoSlotHolds)
{
  qortest::KeptCallbackStorage storage;
  // Entries to expand, for the trees' expand callbacks.
  qor::pui::TreeColumnEntryData columnEntry("entry", {"A", "B"}, qor::pui::ColumnImageIds(), {}, true, false);
  qor::pui::TreeEntryData<void*> treeEntry("entry", "Entry", nullptr, true, false);
  // A sequence runs on every row with as many slots as it names.
  const std::vector<std::pair<const char*, std::vector<Step>>> sequences = {
      {"A, B, B again, cleared", {{0, 'A'}, {0, 'B'}, {0, 'B'}, {0, 0}}},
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
  for (const SlotRow& row : slotRows(columnEntry, treeEntry)) {
    const SlotOwner sample = row.make();
    const size_t slots = sample.slots.size();
    for (const auto& [sequenceName, steps] : sequences) {
      size_t named = 0;
      for (const Step& step : steps)
        named = std::max(named, step.slot + 1);
      if (named > slots)
        continue;
      if (named > 2) {
        runSlotSteps(row, steps, sequenceName);
        continue;
      }
      // One or two slots: every slot, or every pair of slots.
      for (size_t first = 0; first < slots; ++first)
        for (size_t second = named == 1 ? first : first + 1; second < (named == 1 ? first + 1 : slots); ++second) {
          std::vector<Step> mapped;
          for (const Step& step : steps)
            mapped.push_back({step.slot == 0 ? first : second, step.letter});
          runSlotSteps(row, mapped,
                       std::string(sequenceName) + " (" + sample.slots[first].name +
                           (named == 2 ? ", " + sample.slots[second].name : std::string()) + ")");
        }
    }
  }
}

} // namespace valuewidgetstest
