// The preference file: where it lives, what a first start writes, what later starts read back, and
// what survives a file or folder that cannot be used.
#include <algorithm>

#include "core/qorcoreDate.h"
#include "core/qorcoreDuration.h"
#include "clientHooks.h"
#include "panelPlugin.h"
#include "pluginFixture.h"
#include "tfGlobals.h"
#include "tfPrefs.h"

namespace plugintest {

namespace pluginPrefs_detail {
std::string dayFromToday(int days)
{
  return (qor::core::Date::current() + qor::core::Duration(int64_t(days))).format("Y-m-d");
}
}  // namespace pluginPrefs_detail
using pluginPrefs_detail::dayFromToday;

using Prefs = Plugin;

TEST_F(Prefs, AFirstStartWritesEveryKeyAtItsDefaultAndWelcomesOnce)
{
  start();
  const std::string json = prefsText();
  const std::vector<std::pair<const char*, std::string>> expected = {
      {"pDist", "0.05"},     {"pAngle", "120"},   {"pSmooth", "30"},
      {"pStraight", "0.0001"}, {"avgPts", "true"}, {"avgCtls", "false"},
      {"vCheckDue", "\"" + dayFromToday(0) + "\""}, {"vCheckFreq", "30"}, {"autoVCheck", "true"}};
  for (const auto& [key, value] : expected)
    EXPECT_EQ(prefValue(json, key), value) << key;
  EXPECT_EQ(alertCount("Welcome to Junctate! \n\nPlugin successfully installed."), 1);
  EXPECT_DOUBLE_EQ(tf::globals.distance, 0.05);
  EXPECT_DOUBLE_EQ(tf::globals.angle, 120.0);
  EXPECT_FALSE(tf::globals.avgCtls);
  ASSERT_NE(panel::prefs, nullptr);
  EXPECT_TRUE(panel::prefs->checkDue);
  stop();

  forgetAlerts();
  start();
  EXPECT_EQ(alertCount("Welcome"), 0) << "only a new file is welcomed";
}

TEST_F(Prefs, StoredValuesAreReadBackAndMissingKeysCreated)
{
  writePrefs("\"pDist\":1.5,\"pStraight\":0.5,\"avgPts\":false,\"vCheckDue\":\"" + dayFromToday(1) + "\"");
  start();
  EXPECT_DOUBLE_EQ(tf::globals.distance, 1.5);
  EXPECT_DOUBLE_EQ(tf::globals.straight, 0.5);
  EXPECT_DOUBLE_EQ(tf::globals.angle, 120.0) << "a missing key reads its default";
  EXPECT_FALSE(tf::globals.avgPts);
  ASSERT_NE(panel::prefs, nullptr);
  EXPECT_FALSE(panel::prefs->checkDue) << "a check due tomorrow is not due";
  EXPECT_EQ(panel::prefs->checkFrequency, 30);
  EXPECT_EQ(prefValue(prefsText(), "vCheckFreq"), "30");
  EXPECT_EQ(prefValue(prefsText(), "pDist"), "1.5");
  EXPECT_EQ(alertCount("Welcome"), 0);
}

TEST_F(Prefs, ACommandStoresTheOptionsItJoinsWith)
{
  start();
  open("<path id='a' d='M0 0 L10 0'/><path id='b' d='M11 0 L20 0'/>", {"all"});
  // The command takes its options from the panel's fields.
  tf::globals.distance = 1.5;
  ASSERT_NE(::clientPlugin(), nullptr);
  ::clientPlugin()->writeOptionFields();
  EXPECT_EQ(app.area<hostsim::MenuItems>().choose("Objects Paths Popup Junctate"), 0);
  EXPECT_EQ(prefValue(prefsText(), "pDist"), "1.5");
  EXPECT_EQ(hostsim::Workspace::instance().current()->findById("b"), nullptr) << "the 1-point gap was joined";
}

// Without a usable folder there is no file: the options are the keys' defaults, as on a first run (not
// the globals' initial values, nor 0 from an empty document), and the user is told.
TEST_F(Prefs, AnUnusableFolderLeavesTheDefaultsInForce)
{
  prefsTest::writeBytes(appData.file("Tessfold"), "a file where the folder belongs");
  start();
  EXPECT_DOUBLE_EQ(tf::globals.distance, 0.05);
  EXPECT_DOUBLE_EQ(tf::globals.angle, 120.0);
  EXPECT_DOUBLE_EQ(tf::globals.smooth, 30.0);
  EXPECT_DOUBLE_EQ(tf::globals.straight, 0.0001);
  EXPECT_TRUE(tf::globals.avgPts);
  ASSERT_NE(panel::prefs, nullptr);
  EXPECT_EQ(panel::prefs->checkFrequency, 30);
  EXPECT_TRUE(panel::prefs->autoCheck);
  EXPECT_EQ(panel::prefs->dueDate, dayFromToday(0));
  EXPECT_EQ(alertCount("Junctate cannot keep its settings"), 1);
  EXPECT_EQ(alertCount("Welcome"), 0);
  open("<path id='a' d='M0 0 L10 0'/><path id='b' d='M10.03 0 L20 0'/>", {"all"});
  EXPECT_EQ(app.area<hostsim::MenuItems>().choose("Objects Paths Popup Junctate"), 0);
  EXPECT_EQ(hostsim::Workspace::instance().current()->findById("b"), nullptr) << "joined within 0.05";
  stop();
  EXPECT_EQ(prefsTest::readBytes(appData.file("Tessfold")), "a file where the folder belongs");
}

TEST_F(Prefs, ACorruptFileIsSetAsideAndTheDefaultsHold)
{
  std::filesystem::create_directories(folder());
  prefsTest::writeBytes(prefsPath(), "{\"Prefs\":{\"pDist\":");
  start();
  EXPECT_DOUBLE_EQ(tf::globals.distance, 0.05);
  EXPECT_DOUBLE_EQ(tf::globals.angle, 120.0);
  EXPECT_EQ(prefsTest::readBytes(prefsPath() + ".unreadable"), "{\"Prefs\":{\"pDist\":");
  EXPECT_EQ(prefValue(prefsText(), "pDist"), "0.05") << "a new file is written beside it";
  const std::vector<std::string> alerts = app.area<hostsim::Dialogs>().alerts();
  EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(),
                          [](const std::string& a) {
                            return a.find("could not be read. It was set aside as ") != a.npos;
                          }),
            1)
      << "the user is told";
}

TEST_F(Prefs, AProductFolderThatCannotBeMadeIsReportedAndTheDefaultsHold)
{
  std::filesystem::create_directories(appData.file("Tessfold"));
  prefsTest::writeBytes(folder(), "a file where the folder belongs");
  start();
  EXPECT_EQ(alertCount(tf::tfBasePrefs::createFolderError), 1);
  EXPECT_EQ(alertCount(tf::tfBasePrefs::verifyFolderError), 1);
  EXPECT_LT(alertAt(tf::tfBasePrefs::createFolderError), alertAt(tf::tfBasePrefs::verifyFolderError));
  EXPECT_EQ(alertCount("Junctate cannot keep its settings"), 0) << "the two alerts said it";
  EXPECT_EQ(alertCount("Welcome"), 0);
  EXPECT_DOUBLE_EQ(tf::globals.distance, 0.05);
  EXPECT_DOUBLE_EQ(tf::globals.angle, 120.0);
  EXPECT_EQ(prefsTest::readBytes(folder()), "a file where the folder belongs");
}

TEST_F(Prefs, AFileThatCannotBeLoadedIsReportedAndTheDefaultsHold)
{
  start();
  struct Unloadable : tf::tfPrefs
  {
    bool loadOrCreate() override { return false; }
  } prefs;
  prefs.setDefaults();
  tf::globals.distance = 0.5;
  forgetAlerts();
  prefs.loadPreferences();
  EXPECT_EQ(alertCount(tf::tfBasePrefs::loadError), 1);
  EXPECT_EQ(alertCount("Junctate cannot keep its settings"), 0);
  EXPECT_DOUBLE_EQ(tf::globals.distance, 0.05);
}

// Another program's save since this one read the file shows in the file's save counter; the counter
// goes on from the higher of the file's and this program's.
TEST_F(Prefs, TheSaveCounterGoesOnFromTheHigherCount)
{
  start();
  ASSERT_NE(panel::prefs, nullptr);
  auto count = [&] { return std::stoll(prefValue(prefsText(), "SaveCount")); };
  auto setValue = [&](const std::string& key, const std::string& value) {
    std::string json = prefsText();
    const std::string marker = "\"" + key + "\":";
    const size_t at = json.find(marker) + marker.size();
    json.replace(at, json.find_first_of(",\r\n}", at) - at, value);
    prefsTest::writeBytes(prefsPath(), json);
  };
  auto setCount = [&](int64_t n) { setValue("SaveCount", std::to_string(n)); };
  EXPECT_EQ(count(), 1) << "the first start writes the file once";
  panel::prefs->writeKeys();
  panel::prefs->writeKeys();
  ASSERT_EQ(count(), 3);
  // Another program saved four times, the last with other check settings; this one has changed the
  // frequency since it last read the file.
  setValue("vCheckFreq", "7");
  setValue("autoVCheck", "false");
  setCount(7);
  panel::prefs->checkFrequency = 14;
  panel::prefs->writeKeys();
  EXPECT_EQ(count(), 8);
  EXPECT_EQ(prefValue(prefsText(), "autoVCheck"), "false") << "the other program's value, not this one's unchanged one";
  EXPECT_EQ(prefValue(prefsText(), "vCheckFreq"), "14") << "this program's change is the latest";
  setCount(2);  // an older program wrote the file back
  panel::prefs->writeKeys();
  EXPECT_EQ(count(), 9);
}

// Before the panel exists there are no fields to read: a command then joins with the stored options
// and stores them unchanged.
TEST_F(Prefs, ACommandBeforeThePanelIsBuiltUsesTheStoredOptions)
{
  writePrefs("\"pDist\":0.25");
  app.startup();
  started = true;
  open("<path id='a' d='M0 0 L10 0'/><path id='b' d='M10.2 0 L20 0'/>", {"all"});
  ASSERT_NE(::clientPlugin(), nullptr);
  ::clientPlugin()->runJunctateCommand();
  EXPECT_EQ(prefValue(prefsText(), "pDist"), "0.25");
  EXPECT_EQ(hostsim::Workspace::instance().current()->findById("b"), nullptr) << "the 0.2 gap was joined";
}

}  // namespace plugintest
