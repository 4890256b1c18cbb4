// The plug-in object in the host: its menu items from start-up to shutdown, menu enabling, the shared
// About group, the suites it holds itself, and the host-version check.
#include "app/Preferences.h"
#include "app/Runtime.h"
#include "hostapi/DocumentSuite.h"
#include "hostapi/UserSuite.h"
#include "panelJoinDrivers.h"
#include "panelPlugin.h"
#include "pluginFixture.h"
#include "tfAbout.h"
#include "tfGlobals.h"
#include "tfText.h"

namespace plugintest {

using PluginObject = Plugin;

// Each pair is the host's keyboard name, made of the group path and the text, with the text the
// item shows.
TEST_F(PluginObject, StartupInstallsTheMenusAndShutdownRemovesThem)
{
  start();
  const std::vector<std::pair<std::string, std::string>> items = {
      {"Tool Palettes Junctate", "Junctate"},
      {"Objects Paths Popup Junctate", "Junctate"},
      {"Objects Paths Popup Assimilate", "Assimilate"},
      {"About About Tessfold Plugins", "About Tessfold Plugins"},
      {"About About Tessfold Plugins Junctate...", "Junctate..."}};
  for (const auto& [keyboardName, text] : items) {
    const hostsim::Menus::Item* host = item(keyboardName);
    ASSERT_NE(host, nullptr) << keyboardName;
    EXPECT_EQ(host->text, text);
  }
  // The client holds its own user suite for the drivers' progress, acquired beside the framework's.
  EXPECT_NE(panel::userSuite, nullptr);
  // The fixture's stop also expects no acquisition left, so both suites must be released at
  // shutdown.
  EXPECT_EQ(app.outstandingAcquisitions(kUserSuiteName, kUserSuiteVersion), 2);
  stop();
  // item() returns null once findItem gives no handle, which is what every removed item must do.
  for (const auto& [keyboardName, text] : items)
    EXPECT_EQ(item(keyboardName), nullptr) << keyboardName << " was removed";
  EXPECT_EQ(panel::userSuite, nullptr);
  // No suite may be released more times than it was acquired.
  EXPECT_EQ(app.unbalancedReleases(), 0);
}

TEST_F(PluginObject, TheCommandsAreEnabledOnlyWithSelectedArt)
{
  start();
  auto& menus = app.area<hostsim::MenuItems>();
  // update is called before the flag is read, so the flag reflects the current document and
  // selection.
  auto enabled = [&](const char* keyboardName) {
    MenuItemHandle handle = menus.findItem(keyboardName);
    menus.update(handle);
    return app.area<hostsim::Menus>().findItem(handle)->enabled;
  };
  // Three stages: no document, a document with nothing selected, then path a selected.
  EXPECT_FALSE(enabled("Objects Paths Popup Junctate")) << "no document";
  open("<path id='a' d='M0 0 L10 0'/>", {});
  EXPECT_FALSE(enabled("Objects Paths Popup Junctate")) << "nothing selected";
  EXPECT_FALSE(enabled("Objects Paths Popup Assimilate"));
  std::string error;
  ASSERT_TRUE(hostsim::Workspace::instance().select({"a"}, error)) << error;
  EXPECT_TRUE(enabled("Objects Paths Popup Junctate"));
  EXPECT_TRUE(enabled("Objects Paths Popup Assimilate"));
}

// A host that counts an open document but cannot name a current one has no selection to join.
TEST_F(PluginObject, ACountedDocumentWithoutACurrentOneLeavesTheCommandsDisabled)
{
  // Both document suite versions are refused, so the selection below succeeds in the host, yet the
  // plug-in still cannot join it.
  app.refuseSuite(kDocumentSuiteName, kDocumentSuiteVersion16);
  app.refuseSuite(kDocumentSuiteName, kDocumentSuiteVersion19);
  start();
  open("<path id='a' d='M0 0 L10 0'/>", {});
  std::string error;
  ASSERT_TRUE(hostsim::Workspace::instance().select({"a"}, error)) << error;
  auto& menus = app.area<hostsim::MenuItems>();
  for (const char* keyboardName : {"Objects Paths Popup Junctate", "Objects Paths Popup Assimilate"}) {
    MenuItemHandle handle = menus.findItem(keyboardName);
    menus.update(handle);
    EXPECT_FALSE(app.area<hostsim::Menus>().findItem(handle)->enabled) << keyboardName;
  }
}

TEST_F(PluginObject, TheMakersPluginsShareOneAboutGroup)
{
  start();
  // A second About object installs itself into the group the plug-in made instead of adding
  // another.
  tf::About other;
  tf::installAboutMenu(other);
  ASSERT_NE(panel::about, nullptr);
  EXPECT_EQ(other.aboutGroup.hostHandle(), panel::about->aboutGroup.hostHandle());
  // Exactly one group with that name must exist after both installs.
  const auto& groups = app.area<hostsim::Menus>().groups();
  EXPECT_EQ(std::count_if(groups.begin(), groups.end(),
                          [](const hostsim::Menus::Group& g) { return g.name == "About About Tessfold Plugins"; }),
            1);
  other.aboutItem.destroy();
}

// One start of the plug-in: the host's major version, the stored launch count before and after,
// whether the version alert was shown and whether the plug-in stays active.
struct HostVersionCase
{
  int32_t hostVersion;
  int32_t launchedBefore;  // -1: no host preference yet
  bool warned;
  // As before, -1 means no preference is stored.
  int32_t launchedAfter;
  bool active;
};

// Lets gtest print a case as its host version and launch count in failure messages.
void PrintTo(const HostVersionCase& c, std::ostream* out)
{
  *out << "host " << c.hostVersion << ", launched " << c.launchedBefore;
}

class HostVersion : public Plugin, public testing::WithParamInterface<HostVersionCase> {};

TEST_P(HostVersion, WarnsOncePerVersionAndAPreferenceOf2SwitchesThePluginOff)
{
  const HostVersionCase& c = GetParam();
  // Set before start so the version check at start-up sees it.
  app.area<hostsim::Runtime>().major = c.hostVersion;
  auto& hostPrefs = app.area<hostsim::Preferences>();
  // The count is stored under the group "TfJunctate-21" only when the case gives one.
  if (c.launchedBefore >= 0)
    hostPrefs.put("TfJunctate-21", "launchedThisVersion", c.launchedBefore);
  start();
  EXPECT_EQ(alertCount("The Junctate plugin was built for Adobe Illustrator version 21; you are running "
                       "version 22. You may remove it"),
            c.warned ? 1 : 0);
  auto launched = hostPrefs.get("TfJunctate-21", "launchedThisVersion");
  // An absent preference reads as -1, matching the table.
  EXPECT_EQ(launched ? std::get<int32_t>(*launched) : -1, c.launchedAfter);
  // Active decides three things at once: the global flag, whether the Junctate command exists, and
  // whether the preference file is written.
  EXPECT_EQ(tf::globals.active, c.active);
  EXPECT_EQ(item("Objects Paths Popup Junctate") != nullptr, c.active);
  EXPECT_EQ(std::filesystem::exists(prefsPath()), c.active);
}

// Host 21 says nothing and stores nothing; host 22 seen first warns and stores 1; with 1 it stays
// silent; with 2 it stays silent and switches the plug-in off.
INSTANTIATE_TEST_SUITE_P(Cases, HostVersion,
                         testing::Values(HostVersionCase{21, -1, false, -1, true},
                                         HostVersionCase{22, -1, true, 1, true},
                                         HostVersionCase{22, 1, false, 1, true},
                                         HostVersionCase{22, 2, false, 2, false}),
                         [](const testing::TestParamInfo<HostVersionCase>& info) {
                           // Gives names such as Host22Launched1 and Host21LaunchedNever.
                           const int32_t before = info.param.launchedBefore;
                           return "Host" + std::to_string(info.param.hostVersion) + "Launched" +
                                  (before < 0 ? std::string("Never") : std::to_string(before));
                         });

TEST(PluginText, ReplaceAllNeverSearchesItsReplacements)
{
  // Inserted text is never searched again: three a's become six, not a growing loop.
  EXPECT_EQ(tf::replaceAll("aaa", "a", "aa"), "aaaaaa");
  EXPECT_EQ(tf::replaceAll("$x and $x", "$x", "7"), "7 and 7");
  // An empty search string leaves the text unchanged.
  EXPECT_EQ(tf::replaceAll("text", "", "z"), "text");
  // A whole number prints without a decimal point.
  EXPECT_EQ(tf::formatReal(21, -1), "21");
  EXPECT_EQ(tf::formatReal(0.123456, 9), "0.1235");
}

}  // namespace plugintest
