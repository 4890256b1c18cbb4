// The entry point linked into the test: routing, the first-call rule and exception safety.
#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipSuite.h"
#include "app/App.h"
#include "clientHooks.h"
#include "core/qorcoreCallback.h"
#include "core/qorcorePlugin.h"
#include "lifecycleTestSupport.h"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>

namespace {

using lifecycletest::MenuItemCount;
using lifecycletest::menuItems;
using qor::core::Plugin;

class EntryPoint : public ::testing::Test
{
protected:
  void SetUp() override { app.connect(&PluginMain, "/plug-ins/Junctate.aip"); }

  HostErr send(const char* caller, const char* selector)
  {
    MessageHeader record{};
    return app.callPlugin(caller, selector, &record);
  }

  hostsim::HostApp app;
};

struct Thrower
{
  void throwStd() { throw std::runtime_error("client failure"); }
  void throwOther() { throw 42; }
};

// A host may write into the table pointer and still refuse.
namespace scribblingHost {
HostErr (*hostAcquire)(const char*, int32_t, const void**) = nullptr;
const int scribble = 0;
HostErr acquire(const char* name, int32_t version, const void** out)
{
  HostErr err = hostAcquire(name, version, out);
  if (err != 0)
    *out = &scribble;
  return err;
}
} // namespace scribblingHost

// The entry point asks for the plug-ins suite to read the plug-in's name before anything else exists.
TEST_F(EntryPoint, ARefusedPluginsSuiteIsNeitherCalledNorReleased)
{
  auto* table = const_cast<SpBasicSuite*>(app.basicSuite());
  scribblingHost::hostAcquire = table->acquireSuite;
  table->acquireSuite = &scribblingHost::acquire;
  app.refuseSuite(kSpPluginsSuiteName, kSpPluginsSuiteVersion);
  app.startup();
  ASSERT_NE(Plugin::instance(), nullptr);
  app.shutdown();
  EXPECT_EQ(app.unbalancedReleases(), 0);
}

TEST_F(EntryPoint, NullCallerOrSelectorIsAnsweredWithoutTouchingAnything)
{
  MessageHeader record{};
  record.basicSuite = app.basicSuite();
  // Whatever an earlier call of the process left there stays.
  qor::aip::hostBasicSuite = nullptr;
  EXPECT_EQ(PluginMain(nullptr, "Startup", &record), 0);
  EXPECT_EQ(PluginMain("SP Interface", nullptr, &record), 0);
  EXPECT_EQ(qor::aip::hostBasicSuite, nullptr);
  EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(EntryPoint, CallsBeforeStartupCreateNothing)
{
  for (auto [caller, selector] : {std::pair{"AI Menu", "AI Go"}, std::pair{"SP Interface", "Shutdown"},
                                  std::pair{"SP Access", "Reload"}, std::pair{"AI Notifier", "AI Notify"}})
    EXPECT_EQ(send(caller, selector), 0) << caller << "/" << selector;
  EXPECT_EQ(Plugin::instance(), nullptr);
  EXPECT_EQ(clientPlugin(), nullptr);
  // The basic suite still comes from every call.
  EXPECT_EQ(qor::aip::hostBasicSuite, app.basicSuite());
}

TEST_F(EntryPoint, StartupCreatesOneFacadeAndClientAndShutdownForgetsThem)
{
  app.startup();
  Plugin* facade = Plugin::instance();
  ASSERT_NE(facade, nullptr);
  ASSERT_NE(clientPlugin(), nullptr);
  EXPECT_NE(facade->startupCallback(), nullptr);
  EXPECT_NE(facade->shutdownCallback(), nullptr);
  EXPECT_TRUE(facade->isStartupDone());
  // The client's start-up made its menu items.
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 1}));

  for (const char* selector : {"About", "Reload"})
    EXPECT_EQ(send("SP Interface", selector), 0);
  EXPECT_EQ(send("SP Access", "Unload"), 0);
  EXPECT_EQ(Plugin::instance(), facade);

  app.shutdown();
  EXPECT_EQ(Plugin::instance(), nullptr);
  EXPECT_EQ(clientPlugin(), nullptr);
  // A second shutdown finds nothing to do.
  EXPECT_EQ(send("SP Interface", "Shutdown"), 0);
  // The client's shutdown ran once: it removed the item it made.
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 0}));
}

// The client's phases write no lines of their own, even to a log stream someone registered; the
// framework's own phase lines still reach it.
TEST_F(EntryPoint, TheClientsPhasesWriteNoLinesOfTheirOwn)
{
  app.startup();
  ASSERT_NE(Plugin::instance(), nullptr);
  EXPECT_EQ(Plugin::instance()->logStream("StartupLog"), nullptr);
  std::ostringstream log;
  Plugin::instance()->addLogStream("StartupLog", &log);
  app.applicationStarted();
  app.applicationShutdown();
  app.shutdown();
  EXPECT_NE(log.str().find("Beginning qor_core plugin post-startup"), std::string::npos) << log.str();
  EXPECT_EQ(log.str().find("Junctate"), std::string::npos) << log.str();
}

TEST_F(EntryPoint, ASecondStartupRunsThePhaseAgainWithoutCreatingAnything)
{
  app.startup();
  for (const hostsim::UnimplementedCall& call : app.unimplementedCalls())
    if (call.suite == kNotifierSuiteName)
      GTEST_SKIP() << "the simulated host does not subscribe notifiers yet";
  Plugin* facade = Plugin::instance();
  std::ostringstream log;
  facade->addLogStream("StartupLog", &log);
  app.startup();
  EXPECT_EQ(Plugin::instance(), facade);
  // The phase ran again, on to the client's start-up.
  EXPECT_NE(log.str().find("Passing startup event to client of qor_core plugin"), std::string::npos)
      << log.str();
  EXPECT_EQ(menuItems(app, "Assimilate"), (MenuItemCount{1, 1}));
  app.shutdown();
  EXPECT_EQ(Plugin::instance(), nullptr);
}

TEST_F(EntryPoint, AThrowingClientCallbackEndsOnlyThatCall)
{
  app.startup();
  Thrower thrower;
  Plugin::instance()->setPostStartupCallback(qor::core::__Callback<Thrower>(&thrower, &Thrower::throwStd));
  Plugin::instance()->setPreShutdownCallback(qor::core::__Callback<Thrower>(&thrower, &Thrower::throwOther));
  app.applicationStarted();
  app.applicationShutdown();
  for (const hostsim::PluginCall& call : app.pluginCalls())
    EXPECT_EQ(call.result, 0);
  // The interrupted phases keep their running flags; the plug-in still shuts down.
  EXPECT_TRUE(Plugin::instance()->isPostStartingUp());
  EXPECT_FALSE(Plugin::instance()->isPostStartupDone());
  app.shutdown();
  EXPECT_EQ(Plugin::instance(), nullptr);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
}

TEST_F(EntryPoint, RecordsWithoutDataAreHandledSafely)
{
  app.startup();
  const SpBasicSuite* basic = qor::aip::hostBasicSuite;
  // No record at all: the basic suite of the previous call stays.
  EXPECT_EQ(PluginMain("AI Notifier", "AI Notify", nullptr), 0);
  EXPECT_EQ(PluginMain("AI Menu", "AI Go", nullptr), 0);
  EXPECT_EQ(qor::aip::hostBasicSuite, basic);
  // A notification without a type name is neither application notification.
  NotifierMessage notification{};
  notification.header.basicSuite = app.basicSuite();
  EXPECT_EQ(PluginMain("AI Notifier", "AI Notify", &notification), 0);
  EXPECT_FALSE(Plugin::instance()->isPostStartupDone());
  app.shutdown();
}

TEST_F(EntryPoint, AFacadeWithoutDispatcherIsNotDispatchedTo)
{
  // A facade made without a host reference has no layered object and no dispatcher.
  Plugin empty(nullptr, "Empty");
  EXPECT_EQ(empty.dispatcher(), nullptr);
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.startup(), 0);
  // Once the shutdown phase has run the facade has no dispatcher either: calls still arriving reach none.
  app.startup();
  Plugin* facade = Plugin::instance();
  ASSERT_NE(facade, nullptr);
  facade->shutdown();
  ASSERT_EQ(facade->dispatcher(), nullptr);
  MenuMessage menu{};
  menu.header.basicSuite = app.basicSuite();
  EXPECT_EQ(PluginMain("AI Menu", "AI Go", &menu), 0);
  EXPECT_EQ(PluginMain("AI Tool", "AI Select", &menu), 0);
  app.shutdown();
  EXPECT_EQ(Plugin::instance(), nullptr);
}

}  // namespace
