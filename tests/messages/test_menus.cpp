// Menu items and menu groups against the simulated host's menus.
#include "MessagesFixture.h"
#include "core/qorcoreMenuGroup.h"
#include "core/qorcoreMenuItem.h"
#include "ui/MenuItems.h"
#include "ui/Menus.h"

namespace messagesTest_menus {

using namespace qor::core;
using messagesTest::PluginFixture;
using messagesTest::Probe;

// Drives menu items and menu groups against the simulated host's menu area and checks the host's
// side of each call. The fixture's host() reaches that area, and hostItem looks an item up by
// handle, giving null once the host has removed it. Items and groups are made in builtin or
// plug-in groups and wrapped again from bare host handles to show that handles share one record.
// They are also chosen through the host to run callbacks, and destroyed or kept across a shutdown
// and restart.
class Menus : public PluginFixture
{
protected:
  hostsim::Menus& host() { return app->area<hostsim::Menus>(); }
  const hostsim::Menus::Item* hostItem(MenuItemHandle handle) { return host().findItem(handle); }
};

TEST_F(Menus, ItemsInBuiltinGroups)
{
  Probe probe;
  // An item in a builtin group takes the group's name before its text as its keyboard name, here
  // "Tool Palettes Probe", and the host item gets options 1.
  MenuItem item(ToolPalettesBuiltinMenuGroup, "Probe", probe.callback());
  ASSERT_FALSE(item.isEmpty());
  const auto* host = hostItem(item.hostHandle());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->keyboardName, "Tool Palettes Probe");
  EXPECT_EQ(host->text, "Probe");
  EXPECT_EQ(host->options, 1);
  EXPECT_EQ(item.text(), "Probe");
  // Text is set and read back byte for byte, including the multi-byte UTF-8 character.
  item.setText("Renamed \xE2\x9C\x93");
  EXPECT_EQ(item.text(), "Renamed \xE2\x9C\x93");
  item.setChecked(true);
  EXPECT_TRUE(item.isChecked());
  item.setEnabled(false);
  EXPECT_FALSE(item.isEnabled());
  EXPECT_FALSE(item.isSeparator());
  // The returned group is owned by the caller, hence the unique_ptr, and it wraps the host's Tool
  // Palettes group.
  std::unique_ptr<MenuGroup> group(item.group());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->hostHandle(), this->host().findGroup(std::string("Tool Palettes"))->handle);

  // Only a text of exactly one dash makes a separator; two dashes are plain text.
  MenuItem separator(ToolPalettesBuiltinMenuGroup, "-", probe.callback());
  EXPECT_TRUE(separator.isSeparator());
  MenuItem dashes(ToolPalettesBuiltinMenuGroup, "--", probe.callback());
  EXPECT_FALSE(dashes.isSeparator());

  // An unknown builtin group number yields an empty item that keeps no callback.
  MenuItem nowhere(static_cast<BuiltinMenuGroup>(880), "X", probe.callback());
  EXPECT_TRUE(nowhere.isEmpty());
  EXPECT_EQ(nowhere.callback(), nullptr);
  // The host keeps one item per keyboard name.
  MenuItem twice(ToolPalettesBuiltinMenuGroup, "Probe", probe.callback());
  EXPECT_TRUE(twice.isEmpty());
}

TEST_F(Menus, HandlesOfOneItemShareItsRecord)
{
  Probe first, second;
  MenuItem item(ObjectsPathsPopupBuiltinMenuGroup, "Shared", first.callback());
  {
    // Wrapping the host handle again joins item's record, so the callback set through again is the
    // one the host runs when it chooses item.
    MenuItem again(item.hostHandle());
    EXPECT_TRUE(again == item);
    again.setCallback(second.callback());
    // The argument may be the stored callback itself.
    again.setCallback(*again.callback());
  }
  app->area<hostsim::MenuItems>().choose(item.hostHandle());
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 1);

  // A handle of an item the plug-in never made is registered only while it lives.
  MenuItemHandle stranger = reinterpret_cast<MenuItemHandle>(0x30);
  {
    // The wrapper registers the stranger's handle with no callback, and its going unregisters it.
    MenuItem wrapped(stranger);
    EXPECT_TRUE(globals().menuItemRegistry.contains(stranger));
    EXPECT_EQ(wrapped.callback(), nullptr);
  }
  EXPECT_FALSE(globals().menuItemRegistry.contains(stranger));
}

TEST_F(Menus, DestroyRemovesTheHostItem)
{
  Probe probe;
  MenuItem item(ObjectsPathsPopupBuiltinMenuGroup, "Gone", probe.callback());
  MenuItem other(ObjectsPathsPopupBuiltinMenuGroup, "Also Gone", probe.callback());
  MenuItemHandle handle = item.hostHandle();
  // destroy removes the host item and empties the handle, so two destroyed items compare equal as
  // empty handles.
  item.destroy();
  other.destroy();
  EXPECT_EQ(hostItem(handle), nullptr);
  EXPECT_TRUE(item.isEmpty());
  EXPECT_EQ(item.hostHandle(), nullptr);
  EXPECT_EQ(item.callback(), nullptr);
  EXPECT_TRUE(item == other);
  // Dropping the last handle leaves the host item alone.
  MenuItemHandle kept;
  {
    MenuItem temporary(ObjectsPathsPopupBuiltinMenuGroup, "Kept", probe.callback());
    kept = temporary.hostHandle();
  }
  EXPECT_NE(hostItem(kept), nullptr);
}

TEST_F(Menus, SubmenuUnderABuiltinGroup)
{
  // With the first flag set and the rest clear, the group has a header item and host options 1.
  // Its host name is the parent group's name in front of its own: "About About Probe Plugins".
  MenuGroup group(AboutBuiltinMenuGroup, "About Probe Plugins", true, false, false, false);
  ASSERT_FALSE(group.isEmpty());
  EXPECT_FALSE(group.hasNoHeaderItem());
  const auto* hostGroup = host().findGroup(group.hostHandle());
  ASSERT_NE(hostGroup, nullptr);
  EXPECT_EQ(hostGroup->name, "About About Probe Plugins");
  EXPECT_EQ(hostGroup->options, 1);
  EXPECT_EQ(hostItem(group.headerItem())->keyboardName, "About About Probe Plugins");
  EXPECT_EQ(group.text(), "About Probe Plugins");
  group.setEnabled(false);
  EXPECT_FALSE(group.isEnabled());
  // parentGroup returns a new object owned by the caller, wrapping the builtin About group.
  std::unique_ptr<MenuGroup> parent(group.parentGroup());
  ASSERT_NE(parent, nullptr);
  EXPECT_EQ(parent->hostHandle(), host().findGroup(std::string("About"))->handle);

  Probe probe;
  MenuItem item(group, "Probe...", probe.callback());
  ASSERT_FALSE(item.isEmpty());
  // An item in the submenu gets the whole chain of names as its keyboard name, and choosing it
  // runs its callback once.
  EXPECT_EQ(hostItem(item.hostHandle())->keyboardName, "About About Probe Plugins Probe...");
  app->area<hostsim::MenuItems>().choose(item.hostHandle());
  EXPECT_EQ(probe.runs, 1);

  // Wrapping the host group again shares the record and its header.
  MenuGroup wrapped(group.hostHandle(), nullptr);
  EXPECT_EQ(wrapped.headerItem(), group.headerItem());
  // Without a group handle the given header item is still what the handle acts on.
  MenuGroup headerOnly(nullptr, group.headerItem());
  EXPECT_FALSE(headerOnly.isEmpty());
  EXPECT_EQ(headerOnly.headerItem(), group.headerItem());
  EXPECT_EQ(headerOnly.text(), "About Probe Plugins");
  MenuGroup second;
  second = group;
  EXPECT_TRUE(second == group);

  // Setting the bit twice keeps it set; it reads back as the last value given.
  group.setOptionBit0(false);
  EXPECT_FALSE(group.optionBit0());
  group.setOptionBit0(true);
  group.setOptionBit0(true);
  EXPECT_TRUE(group.optionBit0());
}

TEST_F(Menus, ItemsOfAGroupInHostOrder)
{
  // Entries come back in the host's order. Each entry holds either an item or, for a submenu
  // header, a group, and the caller deletes them.
  MenuGroup group(ObjectsPathsPopupBuiltinMenuGroup, "Tools", false, false, false, false);
  Probe probe;
  MenuItem one(group, "One", probe.callback());
  MenuGroup inner;
  {
    // A submenu inside the group: its header item lives in the group.
    MenuItem header(group, "Inner", probe.callback());
    MenuGroupHandle innerGroup = nullptr;
    const MenuSuite* suite = qor::aip::msgMenuSuite();
    // The header becomes a submenu through the host suite directly, so the group lists it as a
    // group entry named by the header's text.
    ASSERT_EQ(suite->addMenuGroupAsSubmenu(hostItem(header.hostHandle())->keyboardName.c_str(), 0,
                                           header.hostHandle(), &innerGroup),
              0);
  }
  MenuItem two(group, "Two", probe.callback());
  std::vector<MenuGroupEntry*> entries = group.items();
  ASSERT_EQ(entries.size(), 3u);
  ASSERT_NE(entries[0]->item, nullptr);
  EXPECT_EQ(entries[0]->item->text(), "One");
  ASSERT_NE(entries[1]->group, nullptr);
  EXPECT_EQ(entries[1]->item, nullptr);
  EXPECT_EQ(entries[1]->group->text(), "Inner");
  ASSERT_NE(entries[2]->item, nullptr);
  EXPECT_EQ(entries[2]->item->text(), "Two");
  for (MenuGroupEntry* entry : entries)
    delete entry;
}

TEST_F(Menus, PlainGroupsAndAssignment)
{
  MenuGroup plain(ObjectsPathsPopupBuiltinMenuGroup, "Plain", true, true, true, false);
  ASSERT_FALSE(plain.isEmpty());
  EXPECT_TRUE(plain.hasNoHeaderItem());
  // With the first three flags set, the host options are 16 + 4 + 1 = 21, and such a group has no
  // header item and no text, and reads as disabled.
  EXPECT_EQ(host().findGroup(plain.hostHandle())->options, 16 + 4 + 1);
  EXPECT_EQ(plain.text(), "");
  EXPECT_FALSE(plain.isEnabled());
  MenuGroup other(ObjectsPathsPopupBuiltinMenuGroup, "Other", false, true, false, true);
  // Two plain groups without header items compare equal, yet assignment still shares.
  EXPECT_TRUE(plain == other);
  MenuGroup target;
  target = other;
  target = plain;
  EXPECT_EQ(target.hostHandle(), plain.hostHandle());
  MenuGroup empty;
  // destroy on an empty group leaves it empty.
  empty.destroy();
  EXPECT_TRUE(empty.isEmpty());
  // Group number 0 makes no host group, so the handle stays empty.
  MenuGroup none(static_cast<BuiltinMenuGroup>(0), "X", false, true, false, false);
  EXPECT_TRUE(none.isEmpty());
}

// A handle kept past its plug-in's shutdown and let go or destroyed while the plug-in runs again leaves the
// record of the running plug-in registered: later handles of the group still share it.
TEST_F(Menus, AHandleKeptPastItsPluginLeavesTheNextPluginsRecordRegistered)
{
  Probe probe;
  // The group, the item and one copy of each are made before the restart and let go only after it.
  auto kept = std::make_unique<MenuGroup>(AboutBuiltinMenuGroup, "Kept Plugins", true, false, false, false);
  auto keptItem = std::make_unique<MenuItem>(AboutBuiltinMenuGroup, "Kept Item", probe.callback());
  MenuItem keptToDestroy(*keptItem);
  MenuGroup keptGroupToDestroy;
  keptGroupToDestroy = *kept;
  MenuGroupHandle handle = kept->hostHandle();
  MenuItemHandle itemHandle = keptItem->hostHandle();
  ASSERT_NE(handle, nullptr);
  ASSERT_NE(itemHandle, nullptr);
  app->applicationShutdown();
  app->shutdown();
  app->startup();
  app->applicationStarted();
  ASSERT_NE(qor::core::msgCoreGlobals(), nullptr);
  // After the restart, wrapping the same host handles makes the running plug-in's records, and the
  // group's header matches the kept one.
  MenuGroup running(handle, nullptr);
  EXPECT_EQ(running.headerItem(), kept->headerItem());
  MenuItem runningItem(itemHandle);
  runningItem.setCallback(probe.callback());
  kept.reset();
  keptItem.reset();
  keptToDestroy.destroy();
  keptGroupToDestroy.destroy();
  MenuGroup later(handle, nullptr);
  // Destroying running empties the record that later shares, so later's emptiness shows it joined
  // the running record.
  running.destroy();
  EXPECT_TRUE(later.isEmpty()) << "the later handle shares the running record";
  MenuItem laterItem(itemHandle);
  EXPECT_NE(laterItem.callback(), nullptr) << "the later item shares the running item's record";
}

} // namespace messagesTest_menus
