// The plug-in module loaded by the simulated host, driven through the host's four lifecycle calls.
#include "app/App.h"
#include "app/PluginInfo.h"
#include "app/PluginModule.h"
#include "app/PluginServices.h"
#include "lifecycleTestSupport.h"
#include "ui/Panels.h"

#include <gtest/gtest.h>

namespace {

using lifecycletest::MenuItemCount;
using lifecycletest::menuItems;

// Each test gets its own module and host; SetUp connects them, and the tests then drive the
// lifecycle phases themselves.
class ModuleLifecycle : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The ASSERT ends the test inside SetUp, with the module's error text, before `connect` could
    // be handed the entry point of a module that did not load.
    ASSERT_TRUE(module.isLoaded()) << module.error();
    // `connect` has to come before any lifecycle call, because it gives the host the module's
    // entry point and path to call into.
    app.connect(module.entry(), module.path());
  }

  // The host's order is startup, applicationStarted, applicationShutdown, shutdown; tests that
  // only check the state at the end use this helper.
  void runAllFourPhases()
  {
    app.startup();
    app.applicationStarted();
    app.applicationShutdown();
    app.shutdown();
  }

  // `module` is declared before `app`, so it is constructed first and destroyed last, and the
  // module outlives the host that calls into it.
  hostsim::PluginModule module{QOR_PLUGIN_MODULE};
  hostsim::HostApp app;
};

// What the host holds after each phase shows that the client's callback ran in it, once.
TEST_F(ModuleLifecycle, FourPhasesRunInOrderWithTheClientInItsPlaces)
{
  // The reference is taken once and read after every phase.
  hostsim::Panels& panels = app.area<hostsim::Panels>();
  app.startup();
  EXPECT_EQ(app.area<hostsim::PluginInfo>().nameUtf8(), "Junctate");
  EXPECT_EQ(app.area<hostsim::PluginInfo>().lockCount(), 1);
  // The first count stays at 2 through shutdown while the second falls to 0 at shutdown, so the
  // two numbers are checked separately.
  EXPECT_EQ(menuItems(app, "Junctate"), (MenuItemCount{2, 2}));
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 1}));
  // The panel does not exist after startup; it appears only at applicationStarted.
  EXPECT_EQ(panels.findByTitle("Junctate"), nullptr);

  app.applicationStarted();
  EXPECT_NE(panels.findByTitle("Junctate"), nullptr);
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 1}));

  app.applicationShutdown();
  // Pre-shutdown leaves both the panel and the Assimilate items in place; only `shutdown` removes
  // them.
  EXPECT_NE(panels.findByTitle("Junctate"), nullptr);
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 1}));

  app.shutdown();
  EXPECT_EQ(panels.findByTitle("Junctate"), nullptr);
  EXPECT_EQ(menuItems(app, "Junctate"), (MenuItemCount{2, 0}));
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 0}));
  // The lock taken at startup, which showed a count of 1, has been given back by the end of
  // shutdown.
  EXPECT_EQ(app.area<hostsim::PluginInfo>().lockCount(), 0);

  std::vector<std::string> selectors;
  // Every recorded call must have returned 0. Each one is also collected as "caller/selector" for
  // the order check below.
  for (const hostsim::PluginCall& call : app.pluginCalls()) {
    EXPECT_EQ(call.result, 0) << call.caller << "/" << call.selector;
    selectors.push_back(call.caller + "/" + call.selector);
  }
  EXPECT_TRUE(lifecycletest::inOrder(selectors, {"SP Interface/Startup", "SP Interface/Shutdown"}));
  // ASSERT rather than EXPECT, so that `artGroups[0]` is never read from an empty vector.
  ASSERT_EQ(app.area<hostsim::PluginServices>().artGroups.size(), 1u);
  const auto& group = app.area<hostsim::PluginServices>().artGroups[0];
  EXPECT_EQ(group.name, "Junctate Custom Art");
  EXPECT_EQ(group.description, "Junctate Custom Art");
  EXPECT_EQ(group.options, 4096);
}

TEST_F(ModuleLifecycle, EverySuiteIsReleasedByTheEndOfShutdown)
{
  runAllFourPhases();
  // More than 20 suite uses must have been recorded, so the zero balances below come from a real
  // run and not from one that acquired nothing.
  EXPECT_GT(app.suiteUses().size(), 20u);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  EXPECT_EQ(app.unbalancedReleases(), 0);
  EXPECT_EQ(app.area<hostsim::PluginInfo>().lockCount(), 0);
}

TEST_F(ModuleLifecycle, RefusedSuitesLeaveTheRunBalanced)
{
  // The host refuses the named suites at these numbers, so the client's acquisitions of them fail
  // during the run.
  app.refuseSuite("AI Folders Suite", 5);
  app.refuseSuite("AI Undo Suite", 8);
  runAllFourPhases();
  // A refused acquisition must not be counted as outstanding, or the totals below would not
  // balance.
  EXPECT_EQ(app.outstandingAcquisitions("AI Folders Suite", 5), 0);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  EXPECT_EQ(app.unbalancedReleases(), 0);
  // The client's shutdown ran and removed its items.
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 0}));
}

} // namespace
