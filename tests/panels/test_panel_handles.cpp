// Panel handles: type, sharing, the panel map behind handles made from a platform panel, destroy, and
// the neutral answers of empty handles.
#include "core/qorcoreButton.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreFlyout.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcoreTextField.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiPanel.h"
#include "panelsFixture.h"
#include "ui/Flyouts.h"

namespace panelstest {

using qor::core::Panel;
using qor::core::Size;

// Adds nothing to Started, whose set-up gives these tests makePanel, core(), hostPanels() and the
// simulated host.
class PanelHandles : public Started
{
};

TEST_F(PanelHandles, APanelIsAWindowOfType30MappedFromItsPlatformPanel)
{
  Panel panel = makePanel("Mapped");
  EXPECT_FALSE(panel.isEmpty());
  // 30 is the type every panel handle reports, even one wrapping an unowned platform panel (see
  // below); only a handle with no panel at all reports 0.
  EXPECT_EQ(panel.type(), 30);
  EXPECT_TRUE(panel.hostPanel());
  EXPECT_EQ(panel.uiScale(), 1.0);
  EXPECT_EQ(panel.platformPanel()->window()->kind(), 1);
  // The map is keyed by the platform panel pointer and holds the id of the container shared by
  // that panel's handles; destroy removes the entry.
  ASSERT_EQ(core().panelMap.count(panel.platformPanel()), 1u);
  EXPECT_EQ(core().panelMap[panel.platformPanel()], panel.container()->id);
  EXPECT_EQ(qor::core::panelImpl(panel), panel.platformPanel());

  // A handle made from the platform panel shares the container of the living handles.
  const int32_t before = panel.container()->refCount;
  {
    // wrapPanel finds the map entry and joins the existing container instead of making a second
    // one, so the count rises by exactly one; width 200 is what makePanel gives when no size is
    // passed.
    Panel wrapped = qor::core::wrapPanel(panel.platformPanel());
    EXPECT_TRUE(wrapped == panel);
    EXPECT_EQ(wrapped.container(), panel.container());
    EXPECT_EQ(panel.container()->refCount, before + 1);
    EXPECT_EQ(wrapped.frame().size.width, 200);
  }
  // Leaving the block released the wrapped handle, bringing the count back to what it was.
  EXPECT_EQ(panel.container()->refCount, before);
  EXPECT_FALSE(panel.isEmpty()) << "releasing the wrapped handle keeps the panel";

  // clone gives a new Window on the heap that the caller owns; it compares equal to the panel and
  // keeps type 30.
  std::unique_ptr<qor::core::Window> clone(panel.clone());
  EXPECT_TRUE(*clone == panel);
  EXPECT_EQ(clone->type(), 30);
}

// The flyout reaches its panel through the panel itself, not through the handle object that attached
// it: a handle that goes right after setFlyout (a copy, a temporary) leaves marks and callbacks working.
TEST_F(PanelHandles, AFlyoutAttachedThroughAHandleThatGoesStillReachesItsPanel)
{
  Panel panel = makePanel("Attached");
  qor::core::ListEntry grid("grid", "Show grid", nullptr, true);
  qor::core::Flyout flyout;
  ASSERT_TRUE(flyout.addEntry(grid));
  // The copy is deleted right after setFlyout, so the checks below pass only if the flyout reaches
  // the panel without that handle.
  Panel* passing = new Panel(panel);
  passing->setFlyout(flyout);
  delete passing;
  // Checking the entry through the flyout must reach the host's menu for this panel, where the
  // single item then shows mark 1.
  EXPECT_TRUE(flyout.setItemCheckedByName("grid", true));
  EXPECT_TRUE(flyout.itemCheckedByName("grid"));
  hostsim::Flyouts::Menu* menu = app.area<hostsim::Flyouts>().find(panel.platformPanel()->hostFlyoutMenu());
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->items.size(), 1u);
  EXPECT_EQ(menu->items[0].mark, 1);
}

TEST_F(PanelHandles, APlatformPanelNoHandleOwnsGivesAnEmptyHandle)
{
  // Built directly, with no core handle, so no container and no map entry exist for it.
  qor::pui::Panel platform("Unowned", qor::aip::Size(100, 80), false, false, qor::pui::PanelIconIds());
  // With no map entry the handle stays empty, though it still reports type 30, and wrapping adds
  // no entry.
  Panel wrapped(&platform);
  EXPECT_TRUE(wrapped.isEmpty());
  EXPECT_EQ(wrapped.type(), 30);
  EXPECT_FALSE(wrapped.hostPanel());
  EXPECT_TRUE(core().panelMap.empty());
}

// A platform panel mapped to the id of a container that no longer exists becomes the new handle's.
TEST_F(PanelHandles, APanelMappedToAContainerThatIsGoneBecomesTheHandlesOwn)
{
  // Allocated with new because the handle below takes it over; when that handle goes, the panel
  // and its map entry go too.
  auto* platform =
      new qor::pui::Panel("Orphan", qor::aip::Size(100, 80), false, false, qor::pui::PanelIconIds());
  // The entry is written by hand, so no container was ever made for this id.
  core().panelMap[platform] = 0;
  {
    // The handle adopts the platform panel: it is not empty and its frame is the platform panel's
    // 100 x 80.
    Panel wrapped(platform);
    EXPECT_FALSE(wrapped.isEmpty());
    EXPECT_EQ(wrapped.platformPanel(), platform);
    EXPECT_EQ(wrapped.frame().size.width, 100);
  }
  EXPECT_TRUE(core().panelMap.empty()) << "the last handle deleted the panel and its entry";
}

TEST_F(PanelHandles, DestroyEmptiesEveryHandleOfThePanel)
{
  Panel panel = makePanel("Destroyed");
  // The copy shares the container, so destroying through one handle empties both.
  Panel copy = panel;
  qor::pui::Panel* platform = panel.platformPanel();
  // Kept to check afterwards that the host no longer knows this panel.
  const PanelRef host = panel.hostPanel();
  panel.destroy();
  EXPECT_TRUE(panel.isEmpty());
  EXPECT_TRUE(copy.isEmpty());
  // Two empty handles compare equal.
  EXPECT_TRUE(copy == panel);
  EXPECT_FALSE(panel.hostPanel());
  EXPECT_TRUE(panel.frame() == qor::core::Rect());
  EXPECT_EQ(panel.minimumSize().width, 0);
  EXPECT_FALSE(hostPanels().find(host));
  EXPECT_EQ(core().panelMap.count(platform), 0u);
  // With its map entry gone, wrapping the same pointer finds nothing and gives an empty handle.
  EXPECT_TRUE(qor::core::wrapPanel(platform).isEmpty());
  // Nothing more happens to a destroyed panel.
  panel.destroy();
  panel.show();
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(PanelHandles, EmptyHandlesAnswerNeutrally)
{
  // A default-constructed handle has no container; every call below must answer without a panel.
  Panel empty;
  struct Nothing
  {
    void run() {}
  } nothing;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.type(), 0);
  EXPECT_FALSE(empty.isVisible());
  EXPECT_FALSE(empty.hostPanel());
  EXPECT_TRUE(empty.frame() == qor::core::Rect());
  EXPECT_FALSE(empty.flyout());
  EXPECT_EQ(empty.uiScale(), 1.0);
  // The callback is dropped, so shownCallback stays null.
  empty.setShownCallback(qor::core::__Callback<Nothing>(&nothing, &Nothing::run));
  EXPECT_FALSE(empty.shownCallback());
  qor::core::Label label(qor::core::Point(0, 0), "Label", 40);
  // addWidget fails; show, setSize and update must simply return.
  EXPECT_FALSE(empty.addWidget(label));
  empty.show();
  empty.setSize(Size(10, 10));
  empty.update();
}

TEST_F(PanelHandles, WidgetsLiveInThePanelsContentView)
{
  Panel panel = makePanel("Widgets", 240, 120);
  qor::core::Button button(qor::core::Point(10, 40), "Run", 80);
  qor::core::Label label(qor::core::Point(10, 10), "Distance", 80);
  ASSERT_TRUE(panel.addWidget(button));
  ASSERT_TRUE(panel.addWidget(label));
  // A second add of the same label is refused; the counts stay at 2 on both the core and the
  // platform side.
  EXPECT_FALSE(panel.addWidget(label)) << "a widget is added once";
  EXPECT_EQ(panel.widgets().size(), 2u);
  EXPECT_EQ(panel.platformPanel()->widgets()->size(), 2u);
  EXPECT_EQ(GetParent(label.platform()->control()->GetSafeHwnd()), viewOf(panel));

  // A widget of another panel stays where it is.
  Panel other = makePanel("Other");
  // A panel that does not hold the label refuses to remove it and leaves its control alone.
  EXPECT_FALSE(other.removeWidget(label));
  EXPECT_TRUE(label.platform()->hasControl());

  // Removing it from its own panel destroys the label's control and drops the platform list to 1.
  EXPECT_TRUE(panel.removeWidget(label));
  EXPECT_FALSE(label.platform()->hasControl());
  EXPECT_EQ(panel.platformPanel()->widgets()->size(), 1u);
  panel.update();
}

TEST_F(PanelHandles, ALabelTiedToAPanelOpensItsWidgetsBelowItselfUntilTiedElsewhere)
{
  Panel options = makePanel("Tied options", 160, 60);
  qor::core::Button run(qor::core::Point(10, 20), "Run", 80);
  ASSERT_TRUE(options.addWidget(run));
  Panel host = makePanel("Host");
  qor::core::Label opener(qor::core::Point(10, 10), "More", 60);
  ASSERT_TRUE(host.addWidget(opener));
  // The platform label exposes the tie and the pop-up, which the core Label does not.
  auto* platform = dynamic_cast<qor::pui::Label*>(opener.platform());
  ASSERT_NE(platform, nullptr);

  opener.setAttachedPanel(options);
  // attachedPanel returns a new handle the caller owns, or null once the label is untied.
  std::unique_ptr<Panel> tied(opener.attachedPanel());
  ASSERT_TRUE(tied);
  EXPECT_TRUE(*tied == options) << "a handle of the same panel";
  EXPECT_EQ(platform->attachedPanel(), options.platformPanel());

  HWND label = platform->control()->m_hWnd;
  // A click inside the label opens a borderless pop-up holding one mirror for each widget of the
  // tied panel, here only Run.
  qorwin::click(label, 5, 5);
  qor::pui::BorderlessPanel* popup = platform->popupPanel();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->isVisible());
  ASSERT_EQ(popup->mirrors().size(), 1u);
  EXPECT_EQ(popup->mirrors().begin()->second, run.platform());
  RECT r;
  GetWindowRect(label, &r);
  EXPECT_EQ(popup->origin().x, r.left);
  // 21 pixels as 1.5 label heights means a label 14 pixels high.
  EXPECT_EQ(popup->origin().y, r.top + 21) << "1.5 label heights below the label's top";
  qorwin::click(label, 5, 5);
  EXPECT_FALSE(popup->isVisible()) << "a second click closes it";

  // A window that is no panel unties the label; so does a text field.
  qor::core::ModalDialog dialog("Not a panel", qor::core::Size(100, 60));
  // A ModalDialog is a window but not a panel; tying the label to it clears the tie.
  opener.setAttachedPanel(dialog);
  EXPECT_EQ(opener.attachedPanel(), nullptr);
  EXPECT_EQ(platform->popupPanel(), nullptr) << "the pop-up goes with the tie";
  opener.setAttachedPanel(options);
  qor::core::TextField field(qor::core::Point(80, 10), "abc", 60);
  // Tying a text field also clears the panel tie, as does clearAttachedPanel below.
  opener.setAttachedTextField(field);
  EXPECT_EQ(opener.attachedPanel(), nullptr);
  opener.setAttachedPanel(options);
  opener.clearAttachedPanel();
  EXPECT_EQ(opener.attachedPanel(), nullptr);
}

TEST_F(PanelHandles, CallbacksAreClonedIntoThePlatformPanel)
{
  Panel panel = makePanel("Callbacks");
  Events events(app);
  {
    // The callback lives only inside this block, so the panel has to keep its own clone for
    // resizeCallback to work after it.
    qor::core::__Callback<Events> callback(&events, &Events::resized);
    panel.setResizeCallback(callback);
  }
  ASSERT_TRUE(panel.resizeCallback());
  // The core handle answers with the pointer to the platform panel's clone.
  EXPECT_EQ(panel.resizeCallback(), qor::core::panelImpl(panel)->resizeCallback()) << "the panel's own callback";
  panel.resizeCallback()->execute();
  EXPECT_EQ(events.names, std::vector<std::string>{"resized"});
  // Replacing deletes the earlier clone (checked by the leak checker).
  panel.setResizeCallback(qor::core::__Callback<Events>(&events, &Events::shown));
  // The replacement now runs, so the last recorded event is shown instead of resized.
  panel.resizeCallback()->execute();
  EXPECT_EQ(events.names.back(), "shown");
}

}  // namespace panelstest
