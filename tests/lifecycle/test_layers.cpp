// The layered plug-in object built in-process over the simulated host: phase codes, locking, the
// suite registry, the host-application singleton and the resource loader.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>

#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLocalizer.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "hostapi/LayerSuite.h"
#include "app/App.h"
#include "app/PluginServices.h"
#include "app/Context.h"
#include "app/PluginInfo.h"
#include "app/Preferences.h"
#include "app/Resources.h"
#include "app/Runtime.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreConstants.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreMenuItem.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcorePlugin.h"
#include "core/qorcorePluginSubclass.h"
#include "json/qorjsonNode.h"
#include "lifecycleTestSupport.h"
#include "pui/qorpuiModalDialog.h"
#include "plat/qorplatPreferences.h"
#include "pui/qorpuiUiGlobals.h"
#include "sdk/qoraiError.h"
#include "sdk/qoraiHostFilePath.h"
#include "sdk/qoraiHostUnicodeString.h"
#include "sdk/qoraiSPBlockBuffer.h"
#include "win/WinTest.h"

namespace {

using qor::core::Plugin;

// True when no handle record of the core layer is registered any more.
bool registriesEmpty(const CoreGlobals& g)
{
  // Covers each registry in CoreGlobals plus panelMap; a registry added to CoreGlobals has to be
  // added here, or the full-lifecycle test stops checking it.
  return g.prefsRegistry.isEmpty() && g.prefRegistry.isEmpty() && g.widgetGroupRegistry.isEmpty() &&
         g.radioGroupRegistry.isEmpty() && g.tabOrderRegistry.isEmpty() && g.cursorRegistry.isEmpty() &&
         g.widgetRegistry.isEmpty() && g.windowRegistry.isEmpty() && g.listEntryRegistry.isEmpty() &&
         g.columnEntryRegistry.isEmpty() && g.treeEntryRegistry.isEmpty() &&
         g.treeColumnEntryRegistry.isEmpty() && g.menuItemRegistry.isEmpty() && g.timerRegistry.isEmpty() &&
         g.pluginRegistry.isEmpty() && g.documentRegistry.isEmpty() && g.layerRegistry.isEmpty() &&
         g.notifierRegistry.isEmpty() && g.annotatorRegistry.isEmpty() && g.artRegistry.isEmpty() &&
         g.artboardRegistry.isEmpty() && g.artStyleRegistry.isEmpty() && g.docViewRegistry.isEmpty() &&
         g.gradientRegistry.isEmpty() && g.patternRegistry.isEmpty() && g.toolRegistry.isEmpty() &&
         g.menuGroupRegistry.isEmpty() && g.panelMap.empty();
}

// Target of the startup callback that build() installs; calls counts how often the client's
// start-up ran.
struct StartupCounter
{
  int calls = 0;
  void bump() { ++calls; }
};

// A facade built directly over a simulated host; the host is set up before build() is called.
class Layers : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Each test gets its own simulated host, connected to PluginMain under this path.
    app.connect(&PluginMain, "/plug-ins/Junctate Test.aip");
    // The facade is constructed directly rather than through PluginMain, so the basic suite is set
    // here for the constructor's suite acquisitions to find.
    qor::aip::hostBasicSuite = app.basicSuite();
  }

  // Every test ends as a host that unloads the plug-in would see it: shut down and holding no suite, so
  // that the next test's host finds none of this one's suite pointers.
  void TearDown() override
  {
    // Tests that never call build() have nothing to shut down.
    if (!facade)
      return;
    // Cleared first so shutdown can unlock; with the refusal in place shutdown returns 4000 and
    // keeps the suites.
    app.area<hostsim::PluginInfo>().refuseUnlock = false;
    if (!facade->isShutdownDone())
      facade->shutdown();
    // Sweeps whatever suites shutdown kept, as after a refused unlock; skipped without a layered
    // object or when the list is already empty.
    if (facade->layered() && !globals().suiteList.isEmpty())
      qor::aip::Suite::releaseAllSuites();
    facade.reset();
  }

  void build()
  {
    // The constructor acquires the base suites; the log stream is added before any phase, and the
    // startup callback bumps client.calls.
    facade = std::make_unique<Plugin>(app.pluginRef(), "Junctate");
    facade->addLogStream("StartupLog", &log);
    facade->setStartupCallback(qor::core::__Callback<StartupCounter>(&client, &StartupCounter::bump));
  }

  // True when the exact line occurs at least once among the logged lines.
  bool logged(const std::string& line) const { return lifecycletest::count(lines(), line) > 0; }
  // Splits the captured log into lines with their newline characters removed.
  std::vector<std::string> lines() const
  {
    std::vector<std::string> result;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);)
      result.push_back(line);
    return result;
  }
  // Dereferences layered() unchecked, so only for facades built over a host reference.
  qor::aip::BasePlugin& base() { return *facade->layered(); }
  qor::aip::PluginGlobals& globals() { return *base().globals(); }

  hostsim::HostApp app;
  std::ostringstream log;
  StartupCounter client;
  std::unique_ptr<Plugin> facade;
};

// refuseLock drives the host's refuseAccess flag, refuseName its refuseName flag; code is the
// expected startup result and failureLine the first failure line, null on success.
struct StartupCase
{
  const char* name;
  bool refuseLock;
  bool refuseName;
  int32_t code;
  const char* failureLine;
};

// A case prints by its name (its raw bytes would show the padding).
void PrintTo(const StartupCase& c, std::ostream* os)
{
  *os << c.name;
}

class StartupCodes : public Layers, public ::testing::WithParamInterface<StartupCase>
{
};

TEST_P(StartupCodes, LowerFailuresAreTranslatedAndTheClientStillRuns)
{
  const StartupCase& c = GetParam();
  app.area<hostsim::PluginInfo>().refuseAccess = c.refuseLock;
  app.area<hostsim::PluginInfo>().refuseName = c.refuseName;
  build();
  // A refused lock gives 1000 and a refused name 1010, success gives 0; in every case the client's
  // callback runs exactly once and the phase ends as done.
  EXPECT_EQ(facade->startup(), c.code);
  EXPECT_EQ(client.calls, 1);
  EXPECT_TRUE(facade->isStartupDone());
  EXPECT_FALSE(facade->isStartingUp());
  if (c.failureLine) {
    // On failure the specific line comes first, then both layers' failure lines, then the core end
    // line; the intermediate end and the brightness subscription never happen.
    EXPECT_TRUE(lifecycletest::inOrder(lines(), {c.failureLine, "Base plugin startup failed", "UI plugin startup failed",
                                                 "Ending qor_core plugin startup"}));
    EXPECT_FALSE(logged("Ending intermediate plugin startup"));
    EXPECT_FALSE(logged("Subscribing to UI brightness change notifier"));
  }
  // A refused lock holds nothing, so shutdown neither fails nor keeps the suites.
  app.area<hostsim::PluginInfo>().refuseAccess = false;
  EXPECT_EQ(facade->shutdown(), 0);
  // No lock is left held, every acquisition is released, and nothing was released that was not
  // acquired.
  EXPECT_EQ(app.area<hostsim::PluginInfo>().lockCount(), 0);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  EXPECT_EQ(app.unbalancedReleases(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupCodes,
                         ::testing::Values(StartupCase{"ok", false, false, 0, nullptr},
                                           StartupCase{"lockRefused", true, false, 1000, "Locking plugin failed"},
                                           StartupCase{"nameRefused", false, true, 1010, "Setting plugin name failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Layers, ARefusedUnlockEndsShutdownWith4000AndKeepsTheSuites)
{
  build();
  ASSERT_EQ(facade->startup(), 0);
  app.area<hostsim::PluginInfo>().refuseUnlock = true;
  // After a clean startup a refused unlock makes shutdown return 4000 without the suite cleanup,
  // though the phase still counts as done; TearDown sweeps the acquisitions that remain.
  EXPECT_EQ(facade->shutdown(), 4000);
  EXPECT_TRUE(logged("Unlocking plugin failed"));
  EXPECT_FALSE(logged("Cleaning up all suites"));
  EXPECT_TRUE(facade->isShutdownDone());
  EXPECT_GT(app.totalOutstandingAcquisitions(), 0);
}

TEST_F(Layers, OnlyTheFirstLockAndTheLastUnlockReachTheHost)
{
  build();
  auto& host = app.area<hostsim::PluginInfo>();
  // Locks nest: two locks reach the host once, the first unlock only lowers the count, and the
  // second takes the host to 0.
  EXPECT_TRUE(base().lockPlugin());
  EXPECT_TRUE(base().lockPlugin());
  EXPECT_EQ(host.lockCount(), 1);
  EXPECT_TRUE(base().unlockPlugin());
  EXPECT_EQ(host.lockCount(), 1);
  EXPECT_TRUE(base().unlockPlugin());
  EXPECT_EQ(host.lockCount(), 0);
}

// A preferences object a derived layer sets is the base layer's to delete, at shutdown.
TEST_F(Layers, ShutdownDeletesThePreferencesObjectADerivedLayerSet)
{
  // Preferences whose destructor sets gone, so the test can see when it is deleted.
  struct Counted : qor::plat::Preferences
  {
    explicit Counted(bool& gone)
        : Preferences(qor::json::Node::create(qor::json::Object, "Prefs"), qor::json::Node::create(qor::json::Object, "")),
          gone(gone)
    {
    }
    ~Counted() override { gone = true; }
    bool& gone;
  };
  struct Derived : qor::aip::BasePlugin
  {
    // The derived layer assigns a new object to preferences_, handing it to the base layer.
    Derived(PluginRef ref, bool& gone) : BasePlugin(ref, "Junctate") { preferences_ = new Counted(gone); }
  };
  bool gone = false;
  {
    Derived layer(app.pluginRef(), gone);
    EXPECT_NE(layer.preferences(), nullptr);
    // Shutdown deletes the object and afterwards preferences() answers null.
    EXPECT_EQ(layer.shutdown(), 0);
    EXPECT_TRUE(gone);
    EXPECT_EQ(layer.preferences(), nullptr);
  }
  // With the layer destroyed, no suite it acquired is still held.
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
}

// A refused block allocation throws the out-of-memory code, whose bytes spell "MEM!".
TEST_F(Layers, ARefusedBlockAllocationThrowsTheCodeThatReadsMem)
{
  // With the blocks suite refused, AllocateBlock cannot get memory and throws ai::Error.
  app.refuseSuite(kSpBlocksSuiteName, kSpBlocksSuiteVersion);
  try {
    ai::SPAlloc::AllocateBlock(16);
    ADD_FAILURE() << "no exception";
  } catch (const ai::Error& error) {
    char text[sizeof error.code];
    // The code's bytes are compared in memory order, so the expected text depends on how the
    // integer is laid out.
    std::memcpy(text, &error.code, sizeof text);
    EXPECT_EQ(std::string(text, sizeof text), "MEM!");
  }
  app.refuseSuite(kSpBlocksSuiteName, kSpBlocksSuiteVersion, false);
}

// Before any plug-in holds their suite, the string and path wrappers throw the host's error rather
// than call through an empty table; null input still asks the host nothing. Once the plug-in exists
// they find the suite it acquired.
TEST_F(Layers, StringAndPathWrappersWithoutTheirSuiteThrow)
{
  // These hold only if the previous test's TearDown released every suite.
  ASSERT_EQ(qor::aip::unicodeStringSuite, nullptr);
  ASSERT_EQ(qor::aip::filePathSuite, nullptr);
  const std::string text = "text";
  // Every form that needs the host's string or path suite throws while the suite is absent.
  EXPECT_THROW((void)ai::HostUnicodeString(text, ai::HostUnicodeString::kUtf8), ai::Error);
  EXPECT_THROW((void)ai::HostUnicodeString(u"text"), ai::Error);
  EXPECT_THROW((void)ai::HostUnicodeString(1, uint32_t('x')), ai::Error);
  EXPECT_THROW((void)ai::HostFilePath(ai::HostUnicodeString(), true), ai::Error);
  const char* none = nullptr;
  // A null pointer and a default string need no host call, so they neither throw nor give anything
  // but empty text.
  EXPECT_NO_THROW((void)ai::HostUnicodeString(none, ai::HostUnicodeString::kUtf8));
  EXPECT_EQ(ai::HostUnicodeString().toWString(), u"");

  // build() acquires the Unicode string and file path suites, the last two in the constructor's
  // order, after which the same calls succeed.
  build();
  EXPECT_EQ(ai::HostUnicodeString(text, ai::HostUnicodeString::kUtf8).toUtf8(), text);
  EXPECT_NO_THROW((void)ai::HostFilePath(ai::HostUnicodeString(text, ai::HostUnicodeString::kUtf8), true));
}

TEST_F(Layers, TheFullLifecycleLeavesEveryRegistryEmpty)
{
  build();
  // Taken before startup; its coreGlobals holds the registries checked after shutdown.
  UiGlobals* ui = facade->layered()->uiGlobals();
  ASSERT_NE(ui, nullptr);
  ASSERT_NE(ui->coreGlobals, nullptr);
  ASSERT_EQ(facade->startup(), 0);
  // The core layer's three notifiers are registered, so the check below is not vacuous.
  EXPECT_GE(ui->coreGlobals->notifierRegistry.size(), 3u);
  EXPECT_FALSE(globals().suiteList.isEmpty());
  // The middle phases run so that shutdown follows a complete sequence.
  facade->postStartup();
  facade->preShutdown();
  ASSERT_EQ(facade->shutdown(), 0);
  // After shutdown every core registry, the suite registry and list, both wrapper lists, the
  // dispatcher and undoSuite are all empty.
  EXPECT_TRUE(registriesEmpty(*ui->coreGlobals));
  EXPECT_TRUE(globals().suiteRegistry.isEmpty());
  EXPECT_TRUE(globals().suiteList.isEmpty());
  EXPECT_TRUE(globals().toolWrappers.isEmpty());
  EXPECT_TRUE(globals().menuItemWrappers.isEmpty());
  EXPECT_EQ(facade->dispatcher(), nullptr);
  EXPECT_EQ(qor::aip::undoSuite, nullptr);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  facade.reset();
  // Destroying the facade clears both layers' instance pointers.
  EXPECT_EQ(qor::aip::BasePlugin::instance(), nullptr);
  EXPECT_EQ(qor::pui::BasePlugin::instance(), nullptr);
}

TEST_F(Layers, TheBaseConstructorAcquiresItsSuitesOnceInOrder)
{
  build();
  // The first fourteen suite uses must be these names in this order, each acquired once.
  const char* expected[] = {"SP Access Suite",      "SP Blocks Suite",        "SP Plug-ins Suite",
                            "SP Suites Suite",      "AI Cursor Snap Suite",   "AI Data Filter Suite",
                            "AI Document View Suite", "AI Folders Suite",     "AI Menu Suite",
                            "AI Plugin Suite",      "AI Undo Suite",          "AI User Suite",
                            "AI Unicode String Suite", "AI File Path Suite"};
  std::vector<hostsim::SuiteUse> uses = app.suiteUses();
  ASSERT_GE(uses.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_EQ(uses[i].name, expected[i]);
    EXPECT_EQ(uses[i].acquired, 1);
  }
  // A second site finds the variable filled and asks nobody.
  const size_t listed = globals().suiteList.size();
  // The variable is already filled, so the call succeeds without a new list entry and the host
  // still counts a single acquisition.
  EXPECT_TRUE(qor::aip::acquireSuite(qor::aip::undoSuite, kUndoSuiteName, kUndoSuiteVersion));
  EXPECT_EQ(globals().suiteList.size(), listed);
  EXPECT_EQ(app.outstandingAcquisitions(kUndoSuiteName, kUndoSuiteVersion), 1);
}

// The simulated host's basic suite with every acquisition it grants and every release written down.
namespace recordingBasicSuite {
// host is the real table to forward to; granted records "name version" for successful acquisitions
// only, released records every release before forwarding it.
const SpBasicSuite* host = nullptr;
std::vector<std::string> granted;
std::vector<std::string> released;
HostErr acquire(const char* name, int32_t version, const void** out)
{
  HostErr err = host->acquireSuite(name, version, out);
  if (err == 0)
    granted.push_back(name + std::string(" ") + std::to_string(version));
  return err;
}
HostErr release(const char* name, int32_t version)
{
  released.push_back(name + std::string(" ") + std::to_string(version));
  return host->releaseSuite(name, version);
}
// Installed as hostBasicSuite so that every acquisition and release passes through the recorders
// above.
const SpBasicSuite table{&acquire, &release};
}  // namespace recordingBasicSuite

TEST_F(Layers, TheShutdownSweepReleasesInTheReverseOrderOfFirstAcquisition)
{
  namespace rec = recordingBasicSuite;
  rec::host = app.basicSuite();
  rec::granted.clear();
  rec::released.clear();
  // Installed before build() so that the constructor's acquisitions are recorded too.
  qor::aip::hostBasicSuite = &rec::table;
  build();
  ASSERT_EQ(facade->startup(), 0);
  facade->postStartup();
  facade->preShutdown();
  ASSERT_EQ(facade->shutdown(), 0);
  ASSERT_GE(rec::granted.size(), 14u);
  // The first grant is version 3 of the access suite, matching the constructor's first
  // acquisition.
  EXPECT_EQ(rec::granted.front(), "SP Access Suite 3");
  // Releases must equal the grants exactly reversed: each released once, the last acquired first.
  EXPECT_EQ(rec::released, std::vector<std::string>(rec::granted.rbegin(), rec::granted.rend()))
      << "every suite released once, the last acquired first";
  EXPECT_EQ(qor::aip::undoSuite, nullptr);
  EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
}

TEST_F(Layers, ARefusedSuiteIsAskedForAgainLater)
{
  // Refused before build(), so the constructor's undo acquisition fails, leaving undoSuite null
  // and no registry key.
  app.refuseSuite(kUndoSuiteName, kUndoSuiteVersion);
  build();
  EXPECT_EQ(qor::aip::undoSuite, nullptr);
  EXPECT_FALSE(globals().suiteRegistry.contains({kUndoSuiteName, kUndoSuiteVersion}));
  // While refused, later sites report failure instead of a suite that is not there.
  EXPECT_FALSE(qor::aip::acquireSuite(qor::aip::undoSuite, kUndoSuiteName, kUndoSuiteVersion));
  app.refuseSuite(kUndoSuiteName, kUndoSuiteVersion, false);
  // With the refusal lifted, the next site asks the host again and fills the variable, leaving one
  // acquisition outstanding.
  EXPECT_TRUE(qor::aip::acquireSuite(qor::aip::undoSuite, kUndoSuiteName, kUndoSuiteVersion));
  EXPECT_NE(qor::aip::undoSuite, nullptr);
  EXPECT_EQ(app.outstandingAcquisitions(kUndoSuiteName, kUndoSuiteVersion), 1);

  // The object itself holds nothing after a refusal: no count and no place in the shutdown list, so
  // asking it again reaches the host.
  app.refuseSuite(kLayerSuiteName, kLayerSuiteVersion);
  const void* layers = nullptr;
  // A Suite object bound to the local variable layers.
  qor::aip::Suite suite(kLayerSuiteName, kLayerSuiteVersion, &layers);
  const size_t listed = globals().suiteList.size();
  // A refused acquire leaves refCount 0 and adds nothing to the shutdown list; once lifted,
  // acquire reaches the host and counts 1, which the final release balances.
  EXPECT_FALSE(suite.acquire());
  EXPECT_EQ(suite.refCount(), 0);
  EXPECT_EQ(globals().suiteList.size(), listed);
  app.refuseSuite(kLayerSuiteName, kLayerSuiteVersion, false);
  EXPECT_TRUE(suite.acquire());
  EXPECT_NE(layers, nullptr);
  EXPECT_EQ(suite.refCount(), 1);
  EXPECT_TRUE(suite.release());
}

// A host may write into the variable and still refuse: the variable is emptied, so no site calls
// through a table it was refused, and the next site asks the host again.
namespace scribblingBasicSuite {
// Forwards to the real table but, on refusal, writes a non-null address into the output before
// returning the error.
const SpBasicSuite* host = nullptr;
const int scribble = 0;
HostErr acquire(const char* name, int32_t version, const void** out)
{
  HostErr err = host->acquireSuite(name, version, out);
  if (err != 0)
    *out = &scribble;
  return err;
}
HostErr release(const char* name, int32_t version)
{
  return host->releaseSuite(name, version);
}
const SpBasicSuite table{&acquire, &release};
} // namespace scribblingBasicSuite

TEST_F(Layers, ASuiteTheHostRefusedLeavesItsVariableEmptyWhateverTheHostWroteIntoIt)
{
  build();
  scribblingBasicSuite::host = app.basicSuite();
  qor::aip::hostBasicSuite = &scribblingBasicSuite::table;
  app.refuseSuite(kLayerSuiteName, kLayerSuiteVersion);
  // Static: the shutdown sweep empties it after the test.
  static const void* layers;
  // Reset explicitly, since a static keeps its value across repeated runs of the test.
  layers = nullptr;
  // Despite the scribble, the refused call must leave the variable null.
  EXPECT_FALSE(qor::aip::acquireSuite(&layers, kLayerSuiteName, kLayerSuiteVersion));
  EXPECT_EQ(layers, nullptr);
  app.refuseSuite(kLayerSuiteName, kLayerSuiteVersion, false);
  EXPECT_TRUE(qor::aip::acquireSuite(&layers, kLayerSuiteName, kLayerSuiteVersion));
  // After the refusal is lifted the variable holds the host's table, not the scribbled address.
  EXPECT_NE(layers, &scribblingBasicSuite::scribble);
  EXPECT_EQ(app.outstandingAcquisitions(kLayerSuiteName, kLayerSuiteVersion), 1);
}

TEST_F(Layers, SuiteObjectsCompareByNameAndVersionAndTheBasicSuiteIsNeverCounted)
{
  build();
  const void* a = nullptr;
  const void* b = nullptr;
  // Keys no site uses: deleting a Suite takes its key out of the registry, whoever holds it.
  qor::aip::Suite menu11("AI Test Menu Suite", 11, &a);
  qor::aip::Suite menu10("AI Test Menu Suite", 10, &b);
  // Equality is by name and version: the same name with another version differs, null differs, and
  // an object equals itself.
  EXPECT_FALSE(menu11.equals(&menu10));
  EXPECT_FALSE(menu11.equals(nullptr));
  EXPECT_TRUE(menu11.equals(&menu11));
  const size_t keys = globals().suiteRegistry.size();
  const void* basic = app.basicSuite();
  {
    // Acquiring the basic suite through a Suite succeeds yet counts nothing, and destroying it
    // leaves the registry size unchanged.
    qor::aip::Suite basicSuite("SP Basic Suite", 1, &basic);
    EXPECT_TRUE(basicSuite.acquire());
    EXPECT_EQ(basicSuite.refCount(), 0);
  }
  EXPECT_EQ(globals().suiteRegistry.size(), keys);
}

// Host major and minor version, and the document suite version the constructor is expected to
// acquire.
struct DocumentSuiteCase
{
  int32_t major;
  int32_t minor;
  int32_t version;
};

class DocumentSuiteVersion : public Layers, public ::testing::WithParamInterface<DocumentSuiteCase>
{
};

TEST_P(DocumentSuiteVersion, DependsOnTheHostVersion)
{
  app.area<hostsim::Runtime>().major = GetParam().major;
  app.area<hostsim::Runtime>().minor = GetParam().minor;
  build();
  // The one of 16 and 19 not expected, which must have no acquisition.
  const int32_t other = GetParam().version == 19 ? 16 : 19;
  EXPECT_EQ(app.outstandingAcquisitions(kDocumentSuiteName, GetParam().version), 1);
  EXPECT_EQ(app.outstandingAcquisitions(kDocumentSuiteName, other), 0);
}

// 24.0 and 24.1 give 16, 24.2 and 24.3 give 19, while 25.0 and 21.0 give 16.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentSuiteVersion,
                         ::testing::Values(DocumentSuiteCase{24, 0, 16}, DocumentSuiteCase{24, 1, 16},
                                           DocumentSuiteCase{24, 2, 19}, DocumentSuiteCase{24, 3, 19},
                                           DocumentSuiteCase{25, 0, 16}, DocumentSuiteCase{21, 0, 16}));

// Minor version on host major 25, and whether AiFastExit is expected to be written.
class FastExit : public Layers, public ::testing::WithParamInterface<std::pair<int32_t, bool>>
{
};

TEST_P(FastExit, IsWrittenFalseOnlyOnHost25Point1)
{
  app.area<hostsim::Runtime>().major = 25;
  app.area<hostsim::Runtime>().minor = GetParam().first;
  build();
  facade->startup();
  // The preference exists only after startup on 25.1, where it holds false; on 25.0 it is absent.
  auto value = app.area<hostsim::Preferences>().get("", "AiFastExit");
  ASSERT_EQ(value.has_value(), GetParam().second);
  if (value) {
    EXPECT_EQ(std::get<bool>(*value), false);
  }
  facade->shutdown();
}

INSTANTIATE_TEST_SUITE_P(Cases, FastExit, ::testing::Values(std::pair{1, true}, std::pair{0, false}));

TEST_F(Layers, UIScalePreferencesAreCachedOnlyForValidValues)
{
  auto& prefs = app.area<hostsim::Preferences>();
  // A factor of 2 and a scaleUI of -1 are rejected: the getters answer 1.0 and false and cache
  // nothing.
  prefs.put("", "UIPreferences/snapUIScaleFactor", int32_t(2));
  prefs.put("", "UIPreferences/scaleUI", int32_t(-1));
  build();
  qor::aip::Illustrator& host = *qor::aip::Illustrator::instance();
  EXPECT_EQ(host.snapUIScaleFactor(), 1.0);
  EXPECT_FALSE(host.isUIScaled());
  // Neither was cached, so the host is asked again.
  prefs.put("", "UIPreferences/snapUIScaleFactor", int32_t(1));
  prefs.put("", "UIPreferences/scaleUI", int32_t(5));
  // Stored factor 1 reads as 1.5 and scaleUI 5 as scaled; these valid values are cached.
  EXPECT_EQ(host.snapUIScaleFactor(), 1.5);
  EXPECT_TRUE(host.isUIScaled());
  // Now both are cached.
  prefs.put("", "UIPreferences/snapUIScaleFactor", int32_t(0));
  prefs.put("", "UIPreferences/scaleUI", int32_t(0));
  // The host now holds 0 for both, but the cached answers are returned.
  EXPECT_EQ(host.snapUIScaleFactor(), 1.5);
  EXPECT_TRUE(host.isUIScaled());
}

TEST_F(Layers, ARefusedContextPushDoesNotUnbalanceTheStack)
{
  build();
  qor::aip::Illustrator& host = *qor::aip::Illustrator::instance();
  auto& context = app.area<hostsim::Context>();
  // The first push opens a context at depth 1; the refused second push is remembered so its pop
  // leaves the host alone; the next pop closes the first context, and a pop with nothing open
  // never reaches the host, so badPops stays 0.
  host.pushAppContext();
  context.refusePush = true;
  host.pushAppContext();
  context.refusePush = false;
  host.popAppContext();
  // The pop matched the refused push; the enclosing context is still open.
  EXPECT_EQ(context.depth(), 1u);
  host.popAppContext();
  EXPECT_EQ(context.depth(), 0u);
  host.popAppContext();
  EXPECT_EQ(context.badPops(), 0);
}

TEST_F(Layers, VersionTextAndLanguage)
{
  auto& runtime = app.area<hostsim::Runtime>();
  runtime.major = 24;
  runtime.minor = 2;
  runtime.revision = 1;
  runtime.setLanguage("ja_JP", 8);
  build();
  qor::aip::Illustrator& host = *qor::aip::Illustrator::instance();
  // Without revision the text is major.minor, with it the revision is appended: 24.2 and 24.2.1;
  // appLanguage returns the number given with the locale.
  EXPECT_EQ(host.versionString(false), "24.2");
  EXPECT_EQ(host.versionString(true), "24.2.1");
  EXPECT_EQ(host.appLanguage(), 8);
  qor::aip::Localizer* localizer = qor::aip::Localizer::instance();
  ASSERT_NE(localizer, nullptr);
  // Under ja_JP the cancel key has its Japanese text, while the OK key stays "OK".
  EXPECT_EQ(localizer->hostLocale(qor::core::cancelButtonTextKey), u8"\u30AD\u30E3\u30F3\u30BB\u30EB");
  EXPECT_EQ(localizer->hostLocale(qor::core::okButtonTextKey), "OK");
}

// Resource type codes; an SVG request falls back to svgFallbackType when nothing is stored under
// svgType, as the next test shows.
constexpr int32_t pngType = int32_t(0x504E4749);
constexpr int32_t svgType = int32_t(0x53564720);
constexpr int32_t svgFallbackType = int32_t(0x5356475F);

TEST_F(Layers, ResourcesLoadWithAClosingZeroAndFallBackForSvg)
{
  auto& resources = app.area<hostsim::Resources>();
  // The PNG resource has id 16700 and six bytes; the SVG exists only under the fallback type, with
  // id 5.
  resources.add(pngType, 16700, "", std::string("\x89PNG\r\n", 6));
  resources.add(svgFallbackType, 5, "", "<svg/>");
  build();
  char* data = nullptr;
  int32_t size = 0;
  // The loader returns a new[] buffer holding size bytes plus a zero at data[size]; the caller
  // frees it with delete[].
  ASSERT_TRUE(base().loadResourceById(pngType, 16700, &data, &size));
  EXPECT_EQ(size, 6);
  EXPECT_EQ(data[6], '\0');
  delete[] data;
  ASSERT_TRUE(base().loadResourceById(svgType, 5, &data, &size));
  EXPECT_EQ(std::string(data, size), "<svg/>");
  delete[] data;
  // Successful loads write nothing to the log.
  EXPECT_EQ(log.str(), "");

  // A failed load sets data to null and logs one line with type, id and name, e.g. "SVG 6/" for id
  // 6 and "PNGI 0/missing" for a lookup by name.
  EXPECT_FALSE(base().loadResourceById(svgType, 6, &data, &size));
  EXPECT_EQ(data, nullptr);
  EXPECT_FALSE(base().loadResourceByName(pngType, "missing", &data, &size));
  EXPECT_EQ(lines(), (std::vector<std::string>{"Could not load resource data for SVG 6/",
                                                "Could not load resource data for PNGI 0/missing"}));
  // Rejected requests do not reach the host and leave the outputs alone.
  data = reinterpret_cast<char*>(&size);
  EXPECT_FALSE(base().loadResourceById(pngType, 0, &data, &size));
  EXPECT_FALSE(base().loadResourceByName(pngType, "", &data, &size));
  EXPECT_EQ(data, reinterpret_cast<char*>(&size));
  EXPECT_EQ(resources.openFilters(), 0u);

  std::vector<char> bytes;
  // The vector form holds exactly the six data bytes, without the closing zero.
  EXPECT_TRUE(facade->resourceDataById(pngType, 16700, bytes));
  EXPECT_EQ(bytes.size(), 6u);
}

TEST_F(Layers, AResourceThatFillsTheWholeBufferKeepsItsZeroInside)
{
  // At the probe limit the read fills the whole buffer.
  app.area<hostsim::Resources>().add(pngType, 300, "", std::string(0xA00000 + 10, 'x'));
  build();
  char* data = nullptr;
  int32_t size = 0;
  ASSERT_TRUE(base().loadResourceById(pngType, 300, &data, &size));
  // The result is exactly 0xA00000 bytes, and the buffer still has room for the zero after them.
  EXPECT_EQ(size, 0xA00000);
  EXPECT_EQ(data[size], '\0');
  delete[] data;
}

// The facade's option word keeps only the two host bits it stands for, in both directions, and
// replaces the host's word when it writes.
TEST_F(Layers, TheFacadeTranslatesTheOptionBits)
{
  build();
  int32_t& host = app.area<hostsim::PluginServices>().pluginOptions;
  struct Read
  {
    int32_t host;
    int32_t bits;
  };
  // Host 2 reads as bit 1 and host 4 as bit 2, so 6 gives 3 and -1 gives 3; 1 and 8 carry neither
  // bit and give 0.
  for (Read r : {Read{6, 3}, Read{1, 0}, Read{8, 0}, Read{2, 1}, Read{4, 2}, Read{-1, 3}}) {
    host = r.host;
    EXPECT_EQ(facade->optionBits(), r.bits) << r.host;
  }
  struct Write
  {
    int32_t bits;
    int32_t host;
  };
  for (Write w : {Write{3, 6}, Write{4, 0}, Write{1, 2}, Write{2, 4}, Write{-1, 6}}) {
    // The host word is preset to 0x7F0 each time; writing replaces it wholesale: 3 gives 6, 1
    // gives 2, 2 gives 4, while 4 and -1 keep only known bits, giving 0 and 6.
    host = 0x7F0;
    facade->setOptionBits(w.bits);
    EXPECT_EQ(host, w.host) << w.bits;
  }
}

TEST_F(Layers, TheFacadeSetsTheUndoKindAndCarriesTheSnapFlags)
{
  build();
  std::vector<int32_t>& kinds = app.area<hostsim::PluginServices>().undoKinds;
  // Append, Standard and Silent reach the host as 2, 0 and 1; kind 15 returns false and calls
  // nothing, so three kinds are recorded.
  EXPECT_TRUE(facade->setUndoKind(qor::core::AppendUndoContext));
  EXPECT_TRUE(facade->setUndoKind(qor::core::StandardUndoContext));
  EXPECT_TRUE(facade->setUndoKind(qor::core::SilentUndoContext));
  EXPECT_FALSE(facade->setUndoKind(qor::core::UndoContextKind(15))) << "no host call for a kind off the table";
  EXPECT_EQ(kinds, (std::vector<int32_t>{2, 0, 1}));

  // Each snap flag is the base layer's own, set on from the start.
  struct Flag
  {
    // The facade's getter and setter paired with the matching BasePlugin member, so each flag is
    // checked against the layer's field.
    bool (Plugin::*get)() const;
    void (Plugin::*set)(bool);
    bool qor::aip::BasePlugin::*base;
  };
  for (Flag f : {Flag{&Plugin::snapAFEnabled, &Plugin::setSnapAFEnabled, &qor::aip::BasePlugin::snapAFEnabled},
                 Flag{&Plugin::snapLEnabled, &Plugin::setSnapLEnabled, &qor::aip::BasePlugin::snapLEnabled},
                 Flag{&Plugin::snapPMEnabled, &Plugin::setSnapPMEnabled, &qor::aip::BasePlugin::snapPMEnabled},
                 Flag{&Plugin::snapGEnabled, &Plugin::setSnapGEnabled, &qor::aip::BasePlugin::snapGEnabled}}) {
    // Each flag starts on; turning it off through the facade clears the base field, and setting
    // the field again is seen by the facade at once.
    EXPECT_TRUE((facade.get()->*f.get)());
    (facade.get()->*f.set)(false);
    EXPECT_FALSE(base().*f.base);
    EXPECT_FALSE((facade.get()->*f.get)());
    base().*f.base = true;
    EXPECT_TRUE((facade.get()->*f.get)());
  }
  // Clearing one flag leaves the other three set.
  facade->setSnapGEnabled(false);
  EXPECT_TRUE(base().snapAFEnabled && base().snapLEnabled && base().snapPMEnabled) << "one flag each";

  // Without a host plug-in reference the facade answers with empty values and calls nothing.
  Plugin none(nullptr, "none");
  EXPECT_FALSE(none.setUndoKind(qor::core::StandardUndoContext));
  EXPECT_EQ(none.optionBits(), 0);
  EXPECT_FALSE(none.snapAFEnabled());
  none.setSnapAFEnabled(true);
  EXPECT_FALSE(none.snapAFEnabled());
  EXPECT_EQ(kinds.size(), 3u);
}

// The facade keeps copies of the dialogs, menu items and callbacks it is given, each sharing what the
// given one stands for; storing the stored handle again keeps it (its copy is taken before the old one
// goes).
TEST_F(Layers, StoredDialogsMenuItemsAndCallbacksAreCopies)
{
  build();
  ASSERT_EQ(facade->startup(), 0);
  // Compares handles by the window they share; a null handle maps to null.
  auto windowOf = [](const qor::core::ModalDialog* handle) { return handle ? handle->dialog() : nullptr; };
  {
    qor::core::ModalDialog about("About", qor::core::Size(200, 100));
    qor::core::ModalDialog prefs("Preferences", qor::core::Size(200, 100));
    // The facade stores a copy at its own address, sharing the given dialog's window.
    facade->setAboutDialog(about);
    facade->setPrefsDialog(prefs);
    ASSERT_NE(facade->aboutDialog(), nullptr);
    EXPECT_NE(facade->aboutDialog(), &about);
    EXPECT_EQ(windowOf(facade->aboutDialog()), windowOf(&about));
    EXPECT_EQ(windowOf(facade->prefsDialog()), windowOf(&prefs));
    // Storing the stored dialog keeps its window, because the new copy is taken before the old one
    // goes.
    facade->setAboutDialog(*facade->aboutDialog());
    EXPECT_EQ(windowOf(facade->aboutDialog()), windowOf(&about)) << "storing the stored dialog keeps it";
    facade->setAboutDialog(prefs);
    EXPECT_EQ(windowOf(facade->aboutDialog()), windowOf(&prefs));
  }
  // After both locals are destroyed the stored copy still holds a window.
  EXPECT_NE(windowOf(facade->aboutDialog()), nullptr) << "the stored copies keep the window";

  StartupCounter other;
  qor::core::MenuItem item(qor::core::AboutBuiltinMenuGroup, "About Test...",
                           qor::core::__Callback<StartupCounter>(&other, &StartupCounter::bump));
  // The menu item is stored as a copy with the same host handle; storing the stored item again,
  // and into the prefs slot, keeps that handle.
  facade->setAboutMenuItem(item);
  ASSERT_NE(facade->aboutMenuItem(), nullptr);
  EXPECT_NE(facade->aboutMenuItem(), &item);
  EXPECT_EQ(facade->aboutMenuItem()->hostHandle(), item.hostHandle());
  facade->setAboutMenuItem(*facade->aboutMenuItem());
  facade->setPrefsMenuItem(*facade->aboutMenuItem());
  EXPECT_EQ(facade->aboutMenuItem()->hostHandle(), item.hostHandle());
  EXPECT_EQ(facade->prefsMenuItem()->hostHandle(), item.hostHandle());

  qor::core::Callback* stored = facade->startupCallback();
  ASSERT_NE(stored, nullptr);
  // Storing the stored callback replaces it with a clone of itself, which still bumps client.calls
  // by one.
  facade->setStartupCallback(*stored);
  ASSERT_NE(facade->startupCallback(), nullptr);
  const int before = client.calls;
  facade->startupCallback()->execute();
  EXPECT_EQ(client.calls, before + 1) << "the clone of the stored callback still reaches the client";

  // The remaining phases run so that shutdown ends the lifecycle with 0.
  facade->postStartup();
  facade->preShutdown();
  EXPECT_EQ(facade->shutdown(), 0);
}

// The entry point's last word on a failed client start-up goes to the debugger output whether or not
// any log stream is registered.
TEST(GeneralPluginError, WritesTheCodeInDecimalToTheDebuggerOutput)
{
  // Each report appends one line with the code in decimal, negative values included, to the
  // captured debugger output cleared just before.
  qorwin::clearDebugOutput();
  qor::aip::reportGeneralPluginError(0);
  qor::aip::reportGeneralPluginError(-5);
  qor::aip::reportGeneralPluginError(1398097477);
  EXPECT_EQ(qorwin::debugOutput(),
            "General plugin error: 0\nGeneral plugin error: -5\nGeneral plugin error: 1398097477\n");
}

}  // namespace
