// The plug-in started in-process in the simulated host with its resources, for tests of the widget
// handles, images and alerts.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include "app/App.h"
#include "app/Preferences.h"
#include "app/Resources.h"
#include "prefs/prefsTestSupport.h"
#include "pui/qorpuiBasePlugin.h"
#include "ui/Theme.h"
#include "win/WinTest.h"

extern "C" int32_t PluginMain(const char* caller, const char* selector, void* message);

namespace widgetstest {

class Started : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("LOCALAPPDATA", appData.path().c_str(), 1);
    app.connect(&PluginMain, "/plug-ins/Junctate.aip");
    app.area<hostsim::Resources>().loadFolder(QOR_SOURCE_DIR "/plugin/resources");
  }

  void TearDown() override
  {
    if (started)
      stop();
    // The display is the process's: a scaled test must not leave later tests of the same run scaled.
    qorwin::resetDisplay();
  }

  // Host preferences and theme are set before this, as the framework caches them.
  void start()
  {
    app.startup();
    app.applicationStarted();
    started = true;
    ASSERT_TRUE(qor::pui::BasePlugin::instance() && qor::pui::BasePlugin::instance()->uiGlobals());
  }

  void stop()
  {
    app.applicationShutdown();
    app.shutdown();
    started = false;
    EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  }

  void scaleUI(int32_t snapFactorCode)
  {
    app.area<hostsim::Preferences>().put("", "UIPreferences/scaleUI", int32_t(1));
    app.area<hostsim::Preferences>().put("", "UIPreferences/snapUIScaleFactor", snapFactorCode);
  }

  prefsTest::TempFolder appData;
  hostsim::HostApp app;
  bool started = false;
};

}  // namespace widgetstest
