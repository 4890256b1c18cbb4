// Helpers for the lifecycle tests: a simulated host connected to the plug-in (linked in or loaded
// as a module), and what the host holds of the client's menu items.
#pragma once

#include "app/App.h"
#include "core/qorcorePlugin.h"
#include "hostapi/HostApi.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"
#include "ui/Menus.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

extern "C" int32_t PluginMain(const char* caller, const char* selector, void* message);

namespace lifecycletest {

// How many of the client's menu items titled `text` the host was given, and how many it still holds.
struct MenuItemCount
{
  int made = 0;
  int held = 0;
  bool operator==(const MenuItemCount& other) const { return made == other.made && held == other.held; }
};

inline MenuItemCount menuItems(hostsim::HostApp& app, const std::string& text)
{
  MenuItemCount count;
  for (const hostsim::Menus::Item& item : app.area<hostsim::Menus>().items())
    if (item.text == text) {
      ++count.made;
      count.held += !item.removed;
    }
  return count;
}

inline std::ostream& operator<<(std::ostream& out, const MenuItemCount& count)
{
  return out << count.made << " made, " << count.held << " held";
}

// How often a line occurs.
inline int count(const std::vector<std::string>& lines, const std::string& line)
{
  int n = 0;
  for (const std::string& each : lines)
    n += each == line;
  return n;
}

// Whether `wanted` occurs in `lines` in this order (other lines may come between).
inline ::testing::AssertionResult inOrder(const std::vector<std::string>& lines,
                                          const std::vector<std::string>& wanted)
{
  size_t at = 0;
  for (const std::string& line : lines)
    if (at < wanted.size() && line == wanted[at])
      ++at;
  if (at == wanted.size())
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "missing in order: \"" << wanted[at] << "\"";
}

// The plug-in linked into the test, started by a simulated host that believes it loaded the built
// module (so the module's resource folder is the one found), through start-up and post-start-up.
class StartedPlugin : public ::testing::Test
{
protected:
  void SetUp() override
  {
    app.connect(&PluginMain, QOR_PLUGIN_MODULE);
    app.startup();
    // The test's own "StartupLog" stream, from here on: the plug-in registers none.
    if (qor::core::Plugin* facade = qor::core::Plugin::instance())
      facade->addLogStream("StartupLog", &stream);
    app.applicationStarted();
    ASSERT_NE(coreGlobals(), nullptr);
  }
  void TearDown() override
  {
    app.applicationShutdown();
    app.shutdown();
  }
  static CoreGlobals* coreGlobals()
  {
    qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
    UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
    return ui ? ui->coreGlobals : nullptr;
  }

  // The lines written to the test's "StartupLog" stream since start-up.
  std::vector<std::string> logLines() const
  {
    std::vector<std::string> result;
    std::istringstream in(stream.str());
    for (std::string line; std::getline(in, line);)
      result.push_back(line);
    return result;
  }

  std::ostringstream stream;
  hostsim::HostApp app;
};

} // namespace lifecycletest
