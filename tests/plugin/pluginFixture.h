// The plug-in started in-process in the simulated host, with its local application data in a fresh
// folder, and helpers to read its preference file and the alerts it showed.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "document/Workspace.h"
#include "prefs/prefsTestSupport.h"
#include "ui/MenuItems.h"
#include "ui/Dialogs.h"
#include "ui/Menus.h"
#include "win/WinTest.h"

extern "C" int32_t PluginMain(const char* caller, const char* selector, void* message);

namespace plugintest {

// The value text of a key in a preference file ("" when absent), e.g. "0.05" or "\"2026-12-11\"".
inline std::string prefValue(const std::string& json, const std::string& key)
{
  const std::string marker = "\"" + key + "\":";
  size_t at = json.find(marker);
  if (at == std::string::npos)
    return std::string();
  at += marker.size();
  size_t end = json.find_first_of(",\r\n}", at);
  return json.substr(at, end - at);
}

class Plugin : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("LOCALAPPDATA", appData.path().c_str(), 1);
    app.connect(&PluginMain, "/plug-ins/Junctate.aip");
  }

  void TearDown() override
  {
    if (started)
      stop();
  }

  void start()
  {
    app.startup();
    app.applicationStarted();
    started = true;
  }

  void stop()
  {
    app.applicationShutdown();
    app.shutdown();
    started = false;
    EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  }

  // The alerts shown since the test began, or since forgetAlerts, whose message starts with text.
  int alertCount(const std::string& text)
  {
    int n = 0;
    for (const std::string& message : app.area<hostsim::Dialogs>().alerts(alertsForgotten))
      n += message.compare(0, text.size(), text) == 0;
    return n;
  }
  // The position among those alerts of the first that starts with text; npos when none does.
  size_t alertAt(const std::string& text)
  {
    const std::vector<std::string> messages = app.area<hostsim::Dialogs>().alerts(alertsForgotten);
    for (size_t i = 0; i < messages.size(); ++i)
      if (messages[i].compare(0, text.size(), text) == 0)
        return i;
    return std::string::npos;
  }
  void forgetAlerts() { alertsForgotten = app.area<hostsim::Dialogs>().shown().size(); }

  std::string folder() const { return appData.path() + "/Tessfold/Junctate 16"; }
  std::string prefsPath() const { return folder() + "/Preferences"; }
  std::string prefsText() const { return prefsTest::readBytes(prefsPath()); }
  void writePrefs(const std::string& members)
  {
    std::filesystem::create_directories(folder());
    prefsTest::writeBytes(prefsPath(), "{\"Prefs\":{" + members + "}}");
  }

  hostsim::Document* open(const std::string& body, const std::vector<std::string>& selected)
  {
    std::string error;
    hostsim::Document* doc = hostsim::Workspace::instance().openSvgText(
        "<svg xmlns='http://www.w3.org/2000/svg'>" + body + "</svg>", "test", error);
    EXPECT_TRUE(doc) << error;
    if (doc && !selected.empty()) {
      EXPECT_TRUE(hostsim::Workspace::instance().select(selected, error)) << error;
    }
    return doc;
  }

  // The live menu item with this keyboard name, as the host holds it.
  const hostsim::Menus::Item* item(const std::string& keyboardName)
  {
    MenuItemHandle handle = app.area<hostsim::MenuItems>().findItem(keyboardName);
    return handle ? app.area<hostsim::Menus>().findItem(handle) : nullptr;
  }

  prefsTest::TempFolder appData;
  hostsim::HostApp app;
  size_t alertsForgotten = 0;
  bool started = false;
};

}  // namespace plugintest
