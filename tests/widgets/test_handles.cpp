// Client widget handles: sharing, clones, the registry and the wrapper factory; buttons and labels;
// windows, modal dialogs, widget groups and tab orders.
#include <memory>
#include <vector>

#include "core/qorcoreButton.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreFlyout.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreListView.h"
#include "core/qorcorePanel.h"
#include "core/qorcoreRadioButton.h"
#include "core/qorcoreTextField.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcoreTabOrder.h"
#include "core/qorcoreWidgetGroup.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiUiGlobals.h"
#include "support/idSets.h"
#include "ui/Flyouts.h"
#include "ui/Panels.h"
#include "widgetsFixture.h"

namespace widgetstest {

using qor::core::Button;
using qor::core::Label;
using qor::core::ModalDialog;
using qor::core::Point;
using qor::core::Rect;
using qor::core::Size;

class WidgetHandles : public Started {
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
  }
  CoreGlobals& core() { return *qor::pui::BasePlugin::instance()->uiGlobals()->coreGlobals; }
  bool registered(const qor::core::Widget& widget)
  {
    qor::core::__IntWidgetContainer* found = nullptr;
    return widget.platform() && core().widgetRegistry.get(widget.platform()->id(), found) &&
           found == widget.container();
  }
};

// A copy made from a handle shares its container rather than making a new control, so deleting the
// first handle below leaves the label alive, with the same text and its id still in the registry.
TEST_F(WidgetHandles, CopiesShareTheWidgetAndTheLastOneDestroysIt)
{
  auto* first = new Label(Point(10, 10), "Caption", 80);
  ASSERT_FALSE(first->isEmpty());
  EXPECT_TRUE(registered(*first));
  const uint16_t id = first->platform()->id();
  Label copy(*first);
  EXPECT_TRUE(copy == *first);
  delete first;
  EXPECT_FALSE(copy.isEmpty());
  EXPECT_EQ(copy.text(), "Caption");
  EXPECT_TRUE(core().widgetRegistry.contains(id));

  // clone makes a second platform widget with its own control id and registry entry; the
  // unique_ptr owns the returned handle, and its inequality with copy shows that equality compares
  // the shared widget, not the text.
  std::unique_ptr<qor::core::Widget> clone(copy.clone());
  ASSERT_TRUE(clone);
  EXPECT_TRUE(*clone != copy) << "a clone has its own control id";
  EXPECT_TRUE(registered(*clone));
  EXPECT_EQ(clone->text(), "Caption");

  Label other(Point(0, 0), "Other", 50);
  const uint16_t otherId = other.platform()->id();
  // other's own label had no other handle, so pointing other at copy's container destroys that
  // label and removes its id from the registry.
  other.assignShared(copy);
  EXPECT_TRUE(other == copy);
  EXPECT_FALSE(core().widgetRegistry.contains(otherId)) << "the replaced label had no other handle";
}

TEST_F(WidgetHandles, TypesAndEmptyHandles)
{
  EXPECT_EQ(Label(Point(0, 0), "a", 10).type(), qor::core::LabelWidgetType);
  EXPECT_EQ(Button(Point(0, 0), "b", 80).type(), qor::core::ButtonWidgetType);
  // Each row maps a platform kind to the widget type widgetTypeForKind reports; kinds without a
  // type, such as 170 and 5, give 0.
  const struct
  {
    int32_t kind, type;
  } kinds[] = {{10, 10}, {75, 85}, {80, 90}, {150, 160}, {160, 170}, {180, 180}, {170, 0}, {5, 0}};
  for (const auto& k : kinds)
    EXPECT_EQ(qor::core::widgetTypeForKind(k.kind), k.type) << k.kind;

  // A default-made handle has no container: its text is empty, its type is 0, clone returns null,
  // and two such handles compare equal.
  Label empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(empty.type(), 0);
  EXPECT_EQ(empty.clone(), nullptr);
  EXPECT_TRUE(empty == Label());
  EXPECT_FALSE(empty == Label(Point(0, 0), "x", 10));
}

// Without the fixture the plug-in is never started, so these constructors leave their handles
// empty instead of making controls.
TEST(WidgetHandlesWithoutPlugin, AreEmpty)
{
  Label label(Point(0, 0), "Gone", 40);
  EXPECT_TRUE(label.isEmpty());
  EXPECT_EQ(label.text(), "");
  ModalDialog dialog("Gone", Size(100, 100));
  EXPECT_TRUE(dialog.isEmpty());
  EXPECT_EQ(dialog.type(), 0);
}

TEST_F(WidgetHandles, WrapperSharesTheRegisteredContainerAndNeverOwnsAStrangersWidget)
{
  Label label(Point(0, 0), "Mine", 40);
  // The wrapper for a registered platform widget looks it up and shares the container already
  // recorded for it.
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(label.platform()));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->type(), qor::core::LabelWidgetType);
  EXPECT_EQ(wrapped->container(), label.container());

  // stranger is made directly as a platform label, with no core handle; destroying the wrapper
  // must leave it alive, which reading its text after the scope shows.
  qor::pui::Label stranger(qor::aip::Point(0, 0), 40, "Stranger");
  {
    std::unique_ptr<qor::core::Widget> wrapper(qor::core::wrapWidget(&stranger));
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->text(), "Stranger");
  }
  EXPECT_EQ(stranger.text(), "Stranger") << "the last wrapper left the widget alone";
  EXPECT_EQ(qor::core::wrapWidget(nullptr), nullptr);
}

TEST_F(WidgetHandles, ButtonStylesAndCallbacks)
{
  Button button(Point(10, 10), "Go", 80);
  EXPECT_EQ(button.style(), 30);
  // setStyle keeps 10, 20 and 30; 15 and 0 fall back to 30, the style a new button has, while an
  // empty button reports 0.
  const int32_t styles[][2] = {{10, 10}, {20, 20}, {30, 30}, {15, 30}, {0, 30}};
  for (const auto& s : styles) {
    button.setStyle(s[0]);
    EXPECT_EQ(button.style(), s[1]) << s[0];
  }
  struct Counter
  {
    int clicks = 0;
    void click() { ++clicks; }
  } counter;
  // The button stores its own clone of this callback, so its pointer differs from &callback and
  // the local copy may go out of scope first.
  qor::core::__Callback<Counter> callback(&counter, &Counter::click);
  button.setClickCallback(callback);
  ASSERT_NE(button.clickCallback(), nullptr);
  EXPECT_NE(button.clickCallback(), &callback) << "the button keeps a clone";
  button.fireClick();
  EXPECT_EQ(counter.clicks, 1);
  button.setEnabled(false);
  button.fireClick();
  EXPECT_EQ(counter.clicks, 1) << "a disabled button reports no click";
  EXPECT_EQ(Button().style(), 0);
}

TEST_F(WidgetHandles, LabelStylesShapesAndImages)
{
  Label label(Point(0, 0), "Text", 60);
  EXPECT_EQ(label.justification(), 10);
  // setJustification keeps 10, 20 and 30 and turns 25 into 10; setBackgroundShape keeps 20 and
  // turns 25 into 0.
  const int32_t justifications[][2] = {{20, 20}, {30, 30}, {10, 10}, {25, 10}};
  for (const auto& j : justifications) {
    label.setJustification(j[0]);
    EXPECT_EQ(label.justification(), j[1]) << j[0];
  }
  label.setBackgroundShape(20);
  EXPECT_EQ(label.backgroundShape(), 20);
  label.setBackgroundShape(25);
  EXPECT_EQ(label.backgroundShape(), 0);

  qor::core::Color light, dark;
  EXPECT_FALSE(label.textColors(light, dark));
  EXPECT_FALSE(label.hoverHighlight());
  label.setHoverHighlight(true);
  EXPECT_TRUE(label.hoverHighlight()) << "a text label can ask for the hover highlight";
  // Image ids given to a text label are dropped, so it keeps the default ids; allIds compares
  // every id of the set.
  label.setImageIDs(qor::core::ImageWithRolloverIDs(200, 0, 210, 0));
  EXPECT_EQ(qortest::allIds(label.imageIDs()), qortest::allIds(qor::core::ImageWithRolloverIDs()))
      << "a text label stays a text label";

  // An image label keeps its ids but ignores setText, reports justification 0 and does not ask for
  // the hover highlight.
  Label image = qor::core::LabelWithImage(Rect(0, 0, 30, 30), qor::core::ImageWithRolloverIDs(200, 0, 210, 0));
  EXPECT_EQ(qortest::allIds(image.imageIDs()),
            qortest::allIds(qor::core::ImageWithRolloverIDs(200, 0, 210, 0)));
  EXPECT_FALSE(image.hoverHighlight());
  image.setText("ignored");
  EXPECT_EQ(image.text(), "");
  EXPECT_EQ(image.justification(), 0);
}

TEST_F(WidgetHandles, WindowHandlesListWidgetsOnce)
{
  // An empty dialog handle reports a scale of 1.0, no widgets and type 0, and refuses any widget.
  ModalDialog none;
  EXPECT_TRUE(none.isEmpty());
  EXPECT_EQ(none.type(), 0);
  EXPECT_EQ(none.uiScale(), 1.0);
  EXPECT_TRUE(none.widgets().empty());
  Label label(Point(0, 0), "In", 40);
  EXPECT_FALSE(none.addWidget(label));
  EXPECT_TRUE(none == ModalDialog());

  ModalDialog dialog("Settings", Size(300, 200));
  EXPECT_EQ(dialog.type(), 20);
  EXPECT_EQ(dialog.title(), "Settings");
  EXPECT_EQ(dialog.size().width, 300);
  // A widget already in the window is refused a second time, even through a copy, because the copy
  // shares the same container.
  EXPECT_TRUE(dialog.addWidget(label));
  EXPECT_FALSE(dialog.addWidget(label));
  EXPECT_FALSE(dialog.addWidget(Label(label))) << "a copy is the same widget";
  EXPECT_EQ(dialog.widgets().size(), 1u);
  EXPECT_EQ(label.window(), &dialog);
  ASSERT_NE(label.platformWidget(), nullptr) << "the control exists once placed";

  Label outside(Point(0, 0), "Out", 40);
  EXPECT_FALSE(dialog.removeWidget(outside));
  EXPECT_TRUE(dialog.removeWidget(label));
  EXPECT_EQ(label.window(), nullptr);

  // A group whose second widget is already in the window: the first joins, the third does not.
  Label a(Point(0, 0), "a", 10), b(Point(0, 20), "b", 10), c(Point(0, 40), "c", 10);
  qor::core::WidgetGroup group;
  group.add(a);
  group.add(b);
  group.add(c);
  ASSERT_TRUE(dialog.addWidget(b));
  EXPECT_FALSE(dialog.addWidgetGroup(group));
  EXPECT_EQ(a.window(), &dialog);
  EXPECT_EQ(c.window(), nullptr);
}

TEST_F(WidgetHandles, DestroyedDialogLeavesEmptyHandlesThatStillCompareEqual)
{
  ModalDialog dialog("Gone soon", Size(200, 100));
  // The copy shares the dialog; the self-assignment at 549 must leave the handle intact before
  // destroy empties both handles.
  ModalDialog copy(dialog);
  EXPECT_TRUE(copy == dialog);
  dialog = dialog;
  EXPECT_FALSE(dialog.isEmpty());
  dialog.destroy();
  EXPECT_TRUE(dialog.isEmpty());
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.title(), "");
  // show and a second destroy on emptied handles both return; the two empty handles then compare
  // equal.
  copy.show();
  dialog.destroy();
  EXPECT_TRUE(copy == dialog);
}

TEST_F(WidgetHandles, DialogResultComesFromEnterEscOrNothing)
{
  ModalDialog dialog("Ask", Size(200, 100));
  EXPECT_EQ(dialog.result(), 0);
  struct Case
  {
    UINT command;
    int32_t result;
  };
  // Each case's hook posts the command while the dialog is modal: IDOK gives result 1, IDCANCEL 2,
  // and the dialog is hidden afterwards.
  for (const Case& c : {Case{IDOK, 1}, Case{IDCANCEL, 2}}) {
    qorwin::setModalHook([&](HWND window) { PostMessageW(window, WM_COMMAND, c.command, 0); });
    dialog.show();
    EXPECT_EQ(dialog.result(), c.result);
    EXPECT_FALSE(dialog.isVisible());
  }

  // Dismissed from a button's callback: the result stays what show reset it to.
  struct Dismisser
  {
    // The dismisser holds a pointer to the dialog so the button's callback can end the modal loop.
    ModalDialog* dialog;
    void dismiss() { dialog->dismiss(); }
  } dismisser{&dialog};
  Button button(Point(10, 10), "Close", 80);
  button.setClickCallback(qor::core::__Callback<Dismisser>(&dismisser, &Dismisser::dismiss));
  ASSERT_TRUE(dialog.addWidget(button));
  // The hook clicks the button, whose callback dismisses the dialog; no command was posted, so the
  // result stays 0.
  qorwin::setModalHook([&](HWND) { button.fireClick(); });
  dialog.show();
  EXPECT_EQ(dialog.result(), 0);
  // Clearing the hook keeps later dialogs in this process from being answered by a hook that
  // refers to this test's locals.
  qorwin::setModalHook(nullptr);
}

TEST_F(WidgetHandles, WidgetGroupsMoveTogetherAndShareOneWindow)
{
  Label first(Point(0, 0), "1", 50), second(Point(0, 0), "2", 30);
  // Frames (10,10,50,20) and (100,40,30,20) span x 10 to 130 and y 10 to 60, giving origin
  // (10,10), width 120 and height 50; moving the origin to (0,0) shifts both by -10, putting
  // second at (90,30).
  first.setFrame(Rect(10, 10, 50, 20));
  second.setFrame(Rect(100, 40, 30, 20));
  qor::core::WidgetGroup group;
  group.add(first);
  group.add(second);
  // Adding the same widget twice leaves it in the group once, hence a size of 2.
  group.add(second);
  EXPECT_EQ(group.widgets().size(), 2u);
  EXPECT_EQ(group.origin().x, 10);
  EXPECT_EQ(group.origin().y, 10);
  EXPECT_EQ(group.width(), 120);
  EXPECT_EQ(group.height(), 50);
  group.setOrigin(Point(0, 0));
  EXPECT_EQ(first.frame().origin.x, 0);
  EXPECT_EQ(second.frame().origin.x, 90);
  EXPECT_EQ(second.frame().origin.y, 30);

  // placed takes its window from inA; inB belongs to b and is refused, loose is added to a, and
  // removing loose from the group also takes it out of a, leaving inA alone.
  ModalDialog a("A", Size(200, 200)), b("B", Size(200, 200));
  qor::core::WidgetGroup placed;
  Label inA(Point(0, 0), "a", 10), inB(Point(0, 0), "b", 10), loose(Point(0, 0), "c", 10);
  ASSERT_TRUE(a.addWidget(inA));
  ASSERT_TRUE(b.addWidget(inB));
  placed.add(inA);
  placed.add(inB);
  EXPECT_FALSE(placed.contains(inB)) << "a widget of another window is refused";
  placed.add(loose);
  EXPECT_EQ(loose.window(), &a) << "a window-less widget joins the group's window";
  placed.remove(loose);
  EXPECT_EQ(loose.window(), nullptr);
  EXPECT_EQ(a.widgets().size(), 1u);
}

TEST_F(WidgetHandles, TabOrderKeepsHandlesInStepWithThePlatformOrder)
{
  // popBack on an empty order returns false and leaves out empty.
  qor::core::TabOrder order;
  Label out;
  EXPECT_FALSE(order.popBack(out));
  EXPECT_TRUE(out.isEmpty());
  // An empty label has no platform widget, so appending it is refused; otherwise the handle list
  // and the platform order would differ.
  order.append(Label());
  EXPECT_TRUE(order.widgets().empty()) << "a widget without a platform widget would put the lists out of step";
  Label a(Point(0, 0), "a", 10), b(Point(0, 0), "b", 10);
  // Appending a a second time is ignored, so the order holds b then a, and popBack returns a and
  // drops it.
  order.append(a);
  order.prepend(b);
  order.append(a);
  ASSERT_EQ(order.widgets().size(), 2u);
  EXPECT_TRUE(*order.first() == b);
  EXPECT_TRUE(order.contains(a));
  EXPECT_TRUE(order.popBack(out));
  EXPECT_TRUE(out == a);
  EXPECT_FALSE(order.contains(a));
}

// With every control id in use a widget gets id 0, and the registry holds the first container entered
// under it: a later handle of id 0, or a flyout, going leaves that entry alone.
TEST_F(WidgetHandles, ALastHandleRemovesOnlyItsOwnRegistryEntry)
{
  // Platform labels are made until one gets id 0, so every other id is in use; inUse keeps them
  // alive for the rest of the test.
  std::vector<std::unique_ptr<qor::pui::Label>> inUse;
  for (;;) {
    auto widget = std::make_unique<qor::pui::Label>(qor::aip::Point(0, 0), 10, "");
    if (widget->id() == 0)
      break;
    inUse.push_back(std::move(widget));
  }
  Label first(Point(0, 0), "First", 40);
  ASSERT_EQ(first.platform()->id(), 0);
  ASSERT_TRUE(registered(first));
  {
    // second also gets id 0, but the registry keeps first's entry, so second is not registered,
    // and its going at the end of the scope must leave that entry in place.
    Label second(Point(0, 0), "Second", 40);
    ASSERT_EQ(second.platform()->id(), 0);
    EXPECT_FALSE(registered(second));
  }
  EXPECT_TRUE(registered(first)) << "a widget handle";
  {
    // A flyout's menu also holds a platform widget; its going is the second case that must leave
    // first's entry alone.
    qor::core::Flyout flyout;
    ASSERT_NE(flyout.menu(), nullptr);
  }
  EXPECT_TRUE(registered(first)) << "a flyout";
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(first.platform()));
  ASSERT_TRUE(wrapped);
  EXPECT_EQ(wrapped->container(), first.container());
}

TEST_F(WidgetHandles, BridgeReachesThePlatformObjects)
{
  Label label(Point(0, 0), "Bridge", 40);
  // widgetImpl gives the handle's platform widget, or null for an empty handle; panelImpl gives
  // null for a window that is no panel.
  EXPECT_EQ(qor::core::widgetImpl(label), label.platform());
  EXPECT_EQ(qor::core::widgetImpl(Label()), nullptr);
  ModalDialog dialog("Not a panel", Size(100, 100));
  EXPECT_EQ(qor::core::panelImpl(dialog), nullptr);
}

TEST_F(WidgetHandles, WindowTakesAGroupOutUntilAWidgetIsNotThere)
{
  ModalDialog dialog("Group", Size(200, 200));
  Label a(Point(0, 0), "a", 10), b(Point(0, 20), "b", 10), c(Point(0, 40), "c", 10);
  qor::core::WidgetGroup group;
  for (Label* l : {&a, &b, &c})
    group.add(*l);
  ASSERT_TRUE(dialog.addWidgetGroup(group));
  EXPECT_EQ(dialog.widgets().size(), 3u);
  ASSERT_TRUE(dialog.removeWidget(b));
  // removeWidgetGroup takes widgets out in the group's order and stops at the first one missing: a
  // goes, b is absent so it returns false, and c stays.
  EXPECT_FALSE(dialog.removeWidgetGroup(group)) << "b is no longer there";
  EXPECT_EQ(a.window(), nullptr);
  EXPECT_EQ(c.window(), &dialog) << "the widgets after b stay";
  EXPECT_EQ(dialog.widgets().size(), 1u);
  // An empty group removes nothing and reports success; an empty dialog reports false for any
  // group.
  EXPECT_TRUE(dialog.removeWidgetGroup(qor::core::WidgetGroup()));
  EXPECT_FALSE(ModalDialog().removeWidgetGroup(group));
}

// Removing a widget that another dialog holds leaves it there with its control: the dialog asked is
// not its window.
TEST_F(WidgetHandles, ADialogLeavesAnotherDialogsWidgetAlone)
{
  ModalDialog mine("Mine", Size(200, 100)), theirs("Theirs", Size(200, 100));
  Label label(Point(10, 10), "Theirs", 60);
  ASSERT_TRUE(theirs.addWidget(label));
  ASSERT_NE(label.platformWidget(), nullptr);
  // removeWidget on the wrong dialog returns false and leaves the label's control, its HWND and
  // its window unchanged.
  EXPECT_FALSE(mine.removeWidget(label));
  ASSERT_NE(label.platformWidget(), nullptr);
  EXPECT_NE(label.platformWidget()->GetSafeHwnd(), nullptr) << "its control is still in the other dialog";
  EXPECT_EQ(label.window(), &theirs);
}

TEST_F(WidgetHandles, TabOrderMovesTheFocusPastDisabledWidgetsAndWraps)
{
  ModalDialog dialog("Tabs", Size(200, 100));
  qor::core::TextField a(Point(10, 10), "a", 40), b(Point(60, 10), "b", 40), c(Point(110, 10), "c", 40);
  qor::core::TabOrder* order = dialog.tabOrder();
  ASSERT_NE(order, nullptr);
  for (qor::core::TextField* f : {&a, &b, &c}) {
    ASSERT_TRUE(dialog.addWidget(*f));
    order->append(*f);
  }
  // With b disabled, Tab from a skips to c and wraps from c back to a; Shift+Tab goes the other
  // way.
  b.setEnabled(false);
  const struct
  {
    qor::core::TextField* from;
    bool next;
    qor::core::TextField* to;
  } moves[] = {{&a, true, &c}, {&c, true, &a}, {&a, false, &c}, {&c, false, &a}};
  for (const auto& m : moves) {
    m.from->focus();
    m.next ? order->focusNext(*m.from) : order->focusPrevious(*m.from);
    EXPECT_TRUE(m.to->hasFocus()) << m.from->text() << (m.next ? " Tab" : " Shift+Tab");
  }
  // Nothing happens on an empty handle's order.
  qor::core::TabOrder().focusNext(a);
  EXPECT_TRUE(a.hasFocus());
}

TEST_F(WidgetHandles, TheLastRadioButtonHandleDeletesItsRecordedGroup)
{
  // Group records its own deletion through the flag, so the test can see when the last handle
  // frees the radio group.
  struct Group : qor::core::__IntRadioGroup
  {
    bool* deleted;
    explicit Group(bool* d) : deleted(d) {}
    ~Group() override { *deleted = true; }
  };
  bool deleted = false;
  auto* radio = new qor::core::RadioButton(Point(0, 0), "One", 60);
  ASSERT_FALSE(radio->isEmpty());
  EXPECT_EQ(radio->radioGroup(), nullptr);
  // The radio group record is put straight into the container's entries; duplicate shares that
  // container, so the group must live until the copy, the last handle, goes.
  radio->container()->data->entries = static_cast<qor::core::__IntRadioGroup*>(new Group(&deleted));
  std::unique_ptr<qor::core::Widget> copy(radio->duplicate());
  delete radio;
  EXPECT_FALSE(deleted) << "a copy still holds the button";
  EXPECT_NE(static_cast<qor::core::RadioButton&>(*copy).radioGroup(), nullptr);
  copy.reset();
  EXPECT_TRUE(deleted);
}

// A pop-up menu's blank entry is the platform menu's own record: replacing, clearing or refreshing the
// entries, or removing the blank entry, frees it (the leak checker sees one left behind).
TEST_F(WidgetHandles, APopupMenusBlankEntryGoesWithTheEntries)
{
  qor::core::ListEntry one("one", "One"), two("two", "Two");
  qor::core::PopupMenu source(Rect(0, 0, 100, 20));
  ASSERT_TRUE(source.addEntry(one));
  // The clone is a separate pop-up menu, so its entries are changed below without touching source.
  std::unique_ptr<qor::core::Widget> made(source.clone());
  ASSERT_TRUE(made);
  auto& menu = static_cast<qor::core::PopupMenu&>(*made);
  const std::vector<std::function<void()>> steps = {
      [&] { menu.setEntries({&one, &two}); },
      [&] { menu.clearEntries(); },
      [&] { menu.update(); },
      [&] {
        qor::core::ListEntry* out = nullptr;
        // Removing the blank entry by its id succeeds, but out stays null because no client
        // ListEntry stands for it.
        EXPECT_TRUE(menu.removeEntry(qor::pui::PopupMenu::blankEntryId, out));
        EXPECT_EQ(out, nullptr) << "no client entry held it";
      },
  };
  // Each round first sets one entry and shows the blank entry, so every step starts with the blank
  // entry present and is checked for removing it.
  for (size_t i = 0; i < steps.size(); ++i) {
    menu.setEntries({&one});
    menu.showBlankEntry();
    ASSERT_TRUE(menu.hasEntry(qor::pui::PopupMenu::blankEntryId));
    steps[i]();
    EXPECT_FALSE(menu.hasEntry(qor::pui::PopupMenu::blankEntryId)) << i;
  }
}

class PanelHandles : public Started
{
protected:
  // The plug-in is not started here, so a test can make handles before start, as the flyout
  // without a menu needs.
  void SetUp() override { Started::SetUp(); }
  hostsim::Panels& hostPanels() { return app.area<hostsim::Panels>(); }
  qor::core::Panel makePanel(const std::string& title)
  {
    return qor::core::Panel(title, Size(200, 100), false, false, qor::core::ImageIDs());
  }
  hostsim::Flyouts::Menu* hostMenu(const qor::core::Panel& panel)
  {
    return app.area<hostsim::Flyouts>().find(panel.platformPanel()->hostFlyoutMenu());
  }
  // The fixture owns the flyouts' entries so they outlive every flyout made from them; TearDown
  // clears them before the plug-in is stopped.
  std::vector<std::unique_ptr<qor::core::ListEntry>> entries;
  qor::core::Flyout flyoutOf(const std::vector<std::string>& ids)
  {
    qor::core::Flyout flyout;
    for (const std::string& id : ids) {
      entries.emplace_back(new qor::core::ListEntry(id, "Item " + id));
      EXPECT_TRUE(flyout.addEntry(*entries.back()));
    }
    return flyout;
  }
  void TearDown() override
  {
    entries.clear();
    Started::TearDown();
  }
};

// The panel handle a flyout was given to may go while copies of it live: the flyout finds its panel
// through the window, not through that handle.
TEST_F(PanelHandles, AFlyoutOutlivesThePanelHandleItWasGivenTo)
{
  start();
  qor::core::Panel panel = makePanel("Owner");
  qor::core::Flyout flyout = flyoutOf({"a", "b"});
  {
    // given is the only handle setFlyout sees, and it goes at the end of the scope while panel
    // still holds the window.
    qor::core::Panel given(panel);
    given.setFlyout(flyout);
  }
  EXPECT_TRUE(flyout.setItemCheckedByName("b", true));
  EXPECT_TRUE(flyout.itemChecked(1));
  ASSERT_NE(hostMenu(panel), nullptr);
  // Checking "b", the entry at index 1, shows as mark 1 on the host's item 1.
  EXPECT_EQ(hostMenu(panel)->items.at(1).mark, 1);
  panel.destroy();
  // Once the panel is destroyed, the flyout has no panel to reach, so checking an item fails.
  EXPECT_FALSE(flyout.setItemChecked(0, true)) << "the panel is gone";
}

TEST_F(PanelHandles, AFlyoutWithoutAMenuLeavesTheShownOneInPlace)
{
  // Made before start, this flyout has no plug-in globals and so no menu.
  qor::core::Flyout none;  // made without the plug-in's globals: no menu
  start();
  qor::core::Panel panel = makePanel("Kept");
  {
    qor::core::Flyout shown = flyoutOf({"a", "b"});
    panel.setFlyout(shown);
  }
  ASSERT_NE(hostMenu(panel), nullptr);
  // Given again and again, the flyout without a menu is held once: by this handle and the panel's copy.
  for (int i = 0; i < 3; ++i)
    panel.setFlyout(none);
  // Giving none three times keeps one reference from this handle and one from the panel's copy,
  // hence a count of 2.
  EXPECT_EQ(none.container()->refCount, 2);
  ASSERT_NE(hostMenu(panel), nullptr);
  EXPECT_EQ(hostMenu(panel)->items.size(), 2u) << "the host still shows the earlier flyout's items";
  // The panel now holds the menu-less flyout while the host still shows the earlier flyout's two
  // items, and choosing item 2 there still succeeds.
  EXPECT_EQ(panel.flyout()->menu(), nullptr);
  ASSERT_TRUE(hostPanels().openFlyout(panel.hostPanel()));
  EXPECT_TRUE(hostPanels().chooseFlyoutItem(panel.hostPanel(), 2));
  // Another menu takes its place: the one shown before is let go.
  qor::core::Flyout next = flyoutOf({"c"});
  // A flyout with a menu replaces the shown one: the panel lets go of none, dropping its count to
  // 1, and the host shows the single new item.
  panel.setFlyout(next);
  EXPECT_EQ(none.container()->refCount, 1);
  EXPECT_EQ(hostMenu(panel)->items.size(), 1u);
}

}  // namespace widgetstest
