// The options panel as the host shows it: its window-menu item toggles it and carries a check mark
// while it shows, its widgets follow whether a document is open, and it goes with the plug-in.
#include "plugwinFixture.h"
#include "ui/Panels.h"
#include "win/WinTest.h"

namespace plugwintest {

// These helpers read the panel as the host sees it: the panel looked up by its title, the check
// mark of its menu item, and whether a button is enabled.
class OptionsPanel : public PlugWin
{
protected:
  hostsim::Panels::Panel* hostPanel() { return app.area<hostsim::Panels>().findByTitle("Junctate"); }
  bool checked()
  {
    auto& items = app.area<hostsim::MenuItems>();
    MenuItemHandle handle = items.findItem("Tool Palettes Junctate");
    // The item is updated before it is read, so the mark reflects the panel's present state and
    // not an earlier one.
    items.update(handle);
    return app.area<hostsim::Menus>().findItem(handle)->checked;
  }
  bool buttonEnabled(const std::string& text)
  {
    HWND button = child(hostPanel()->content, text);
    // A button that cannot be found counts as disabled.
    return button && IsWindowEnabled(button);
  }
};

TEST_F(OptionsPanel, ThePaletteItemShowsAndHidesThePanelWithACheckMark)
{
  startWithSite();
  // The panel exists right after start, though it is not yet shown.
  ASSERT_NE(hostPanel(), nullptr);
  EXPECT_FALSE(hostPanel()->shown);
  EXPECT_FALSE(checked());
  ASSERT_EQ(app.area<hostsim::MenuItems>().choose("Tool Palettes Junctate"), 0);
  EXPECT_TRUE(hostPanel()->shown);
  EXPECT_TRUE(checked());
  // Choosing the same item again toggles the panel back off and clears the mark.
  ASSERT_EQ(app.area<hostsim::MenuItems>().choose("Tool Palettes Junctate"), 0);
  EXPECT_FALSE(hostPanel()->shown);
  EXPECT_FALSE(checked());
  // The host's own window menu reaches the same panel.
  ASSERT_TRUE(app.area<hostsim::Panels>().chooseWindowMenuItem("Junctate"));
  EXPECT_TRUE(checked());
}

TEST_F(OptionsPanel, TheWidgetsAreDisabledUntilADocumentOpens)
{
  startWithSite();
  ASSERT_EQ(app.area<hostsim::MenuItems>().choose("Tool Palettes Junctate"), 0);
  EXPECT_FALSE(buttonEnabled("Junctate"));
  EXPECT_FALSE(buttonEnabled("Assimilate"));
  open("<path id='a' d='M0 0 L10 0'/>", {});
  // The document-changed notification follows the open, so that the panel re-checks whether a
  // document is there before the buttons are tested.
  app.sendNotification("AI Document Changed Notifier");
  EXPECT_TRUE(buttonEnabled("Junctate"));
  EXPECT_TRUE(buttonEnabled("Assimilate"));
}

TEST_F(OptionsPanel, ThePanelsButtonsRunTheCommands)
{
  startWithSite();
  ASSERT_EQ(app.area<hostsim::MenuItems>().choose("Tool Palettes Junctate"), 0);
  // Paths a and b are 0.01 apart, within the stored default distance of 0.05, so a single click
  // should join them.
  hostsim::Document* doc = open("<path id='a' d='M0 0 L10 0'/><path id='b' d='M10.01 0 L20 0'/>", {"a", "b"});
  app.sendNotification("AI Document Changed Notifier");
  size_t paths = 0;
  doc->forEachArt([&](hostsim::Art* art) { paths += art->type == hostsim::Art::kPath; });
  ASSERT_EQ(paths, 2u);
  clickCentre(child(hostPanel()->content, "Junctate"));
  paths = 0;
  doc->forEachArt([&](hostsim::Art* art) { paths += art->type == hostsim::Art::kPath; });
  EXPECT_EQ(paths, 1u) << "the two paths were joined";
}

TEST_F(OptionsPanel, ShutdownRemovesAPanelNeverShown)
{
  startWithSite();
  // One panel is live even though it was never shown; stopping must remove both it and its menu
  // item.
  ASSERT_EQ(app.area<hostsim::Panels>().liveCount(), 1u);
  stop();
  EXPECT_EQ(app.area<hostsim::Panels>().liveCount(), 0u);
  EXPECT_EQ(item("Tool Palettes Junctate"), nullptr);
}

}  // namespace plugwintest
