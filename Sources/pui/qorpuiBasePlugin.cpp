/*
 * The UI layer of the plugin, built on the host-facing base plugin. Construction creates the UI
 * globals, and destruction deletes the UI objects those globals still list and then the globals
 * themselves. Each lifecycle stage first runs the base stage and adds its UI steps only when that
 * stage returns 0. The first plugin constructed becomes the instance that the UI code reaches
 * through instance(). Every step is written to startupLog.
 */
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiWinMfcHtmlSvgHelper.h"

#include "aip/qoraipPlatformServices.h"
#include "aip/qoraipPluginGlobals.h"
#include "pui/qorpuiConstants.h"
#include "pui/qorpuiKeypressMonitors.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindowLists.h"
#include "utils/qorutilsCallback.h"

namespace qor {
namespace pui {

namespace qorpuiBasePlugin_detail {
BasePlugin* instance = nullptr;
}

BasePlugin::BasePlugin(PluginRef pluginRef, const std::string& name) : aip::BasePlugin(pluginRef, name)
{
  // Only the first plugin claims the instance; a later one leaves it alone. Any plugin's
  // destructor sets it to null.
  if (!qorpuiBasePlugin_detail::instance)
    qorpuiBasePlugin_detail::instance = this;
  // With no plugin globals, no UI globals are made, and uiGlobals() returns null from then on.
  createUiGlobals();
}

BasePlugin::~BasePlugin()
{
  startupLog("Beginning UI plugin destruction");
  aip::PluginGlobals* pluginGlobals = globals();
  if (UiGlobals* ui = pluginGlobals ? pluginGlobals->uiGlobals : nullptr) {
    startupLog("Cleaning up remaining control bars");
    // Control bars, modal dialogs and panels are left to their lists' clear(); the borderless
    // panels are deleted here one by one.
    ui->controlBars.clear();
    if (!ui->modalDialogs.isEmpty()) {
      // Modal dialogs still alive at this point are reported both to the startup log and to the
      // debugger before their list is cleared.
      const std::string warning = "WARNING: " + name() +
                                  " - Not all ModalDialog instances have been destructed; "
                                  "this can cause crashing on quit under certain circumstances!";
      startupLog(warning);
      aip::platform::debuggerOutput(warning + "\n");
    }
    startupLog("Cleaning up remaining modal dialogs");
    ui->modalDialogs.clear();
    startupLog("Cleaning up remaining borderless panels");
    // The iterator moves on before the delete, because a panel's destructor takes itself out of
    // this very list while the instance and the globals are still set.
    for (auto entry = ui->borderlessPanels.begin(); entry != ui->borderlessPanels.end();) {
      BorderlessPanel* panel = *entry;
      ++entry;
      delete panel;
    }
    ui->borderlessPanels.clear();
    startupLog("Cleaning up remaining panels");
    ui->panels.clear();
    startupLog("Cleaning up globals");
    // The hidden SVG view and its window are the Windows layer's, which here outlives this module:
    // they go with the globals that hold them, before the host can unload the module.
    releaseSvgRenderer();
    delete ui;
    // Reset so that uiGlobals() gives null afterwards instead of the freed object.
    pluginGlobals->uiGlobals = nullptr;
  }
  startupLog("Setting UI plugin instance to NULL");
  // Cleared last, so the panels deleted above could still reach the globals through the instance.
  qorpuiBasePlugin_detail::instance = nullptr;
  startupLog("Ending UI plugin destruction");
}

BasePlugin* BasePlugin::instance()
{
  return qorpuiBasePlugin_detail::instance;
}

void BasePlugin::setInstance(BasePlugin* plugin)
{
  qorpuiBasePlugin_detail::instance = plugin;
}

UiGlobals* BasePlugin::uiGlobals() const
{
  aip::PluginGlobals* pluginGlobals = globals();
  return pluginGlobals ? pluginGlobals->uiGlobals : nullptr;
}

void BasePlugin::createUiGlobals()
{
  if (aip::PluginGlobals* pluginGlobals = globals())
    pluginGlobals->uiGlobals = new UiGlobals();
}

int32_t BasePlugin::startup()
{
  startupLog("Beginning UI plugin startup");
  startupLog("Passing startup event to base plugin");
  // A non-zero code from the base stage is returned at once, and the UI steps are skipped.
  if (int32_t code = aip::BasePlugin::startup()) {
    startupLog("Base plugin startup failed");
    return code;
  }
  startupLog("Subscribing to UI brightness change notifier");
  // adjustBrightness runs on each UI brightness change that the host notifies.
  addBaseNotifier(uiThemeChangedNotifierPrefix, "AI UI Brightness Changed Notifier",
                  new utils::__Callback<BasePlugin>(this, &BasePlugin::adjustBrightness));
  return 0;
}

int32_t BasePlugin::postStartup()
{
  startupLog("Beginning UI plugin post-startup");
  startupLog("Passing post-startup event to base plugin");
  if (int32_t code = aip::BasePlugin::postStartup()) {
    startupLog("Base plugin post-startup failed");
    return code;
  }
  startupLog("Ending UI plugin post-startup");
  return 0;
}

int32_t BasePlugin::preShutdown()
{
  startupLog("Beginning UI plugin pre-shutdown");
  startupLog("Passing pre-shutdown event to base plugin");
  if (int32_t code = aip::BasePlugin::preShutdown()) {
    startupLog("Base plugin pre-shutdown failed");
    return code;
  }
  startupLog("Hiding all borderless panels");
  // Each pop-up is closed (a modal one ends its loop) before any is deleted.
  closeAllBorderlessPanels();
  if (UiGlobals* ui = uiGlobals()) {
    startupLog("Cleaning up borderless panels");
    // Each delete removes the front panel from the list through its destructor, so the loop ends
    // when the list is empty.
    while (!ui->borderlessPanels.isEmpty())
      delete ui->borderlessPanels.front();
    ui->borderlessPanels.clear();
  }
  startupLog("Cleaning up keypress monitors");
  clearKeypressMonitors();
  startupLog("Ending UI plugin pre-shutdown");
  return 0;
}

int32_t BasePlugin::shutdown()
{
  startupLog("Beginning UI plugin shutdown");
  startupLog("Passing shutdown event to base plugin");
  if (int32_t code = aip::BasePlugin::shutdown()) {
    startupLog("Base plugin shutdown failed");
    return code;
  }
  startupLog("Cleaning up Windows tooltip");
  destroySharedTooltip();
  startupLog("Ending base plugin shutdown");
  return 0;
}

void BasePlugin::onSelect()
{
  // Pop-ups close before the base handler runs, on both selection and deselection.
  closeAllBorderlessPanels();
  aip::BasePlugin::onSelect();
}

void BasePlugin::onDeselect()
{
  closeAllBorderlessPanels();
  aip::BasePlugin::onDeselect();
}

void BasePlugin::adjustBrightness()
{
  // Each kind of UI object is brought to the new brightness in turn.
  startupLog("Adjusting brightness of all control bars");
  adjustControlBarsBrightness();
  startupLog("Adjusting brightness of all modal dialogs");
  redrawAllModalDialogs();
  startupLog("Adjusting brightness of all floating dialogs");
  adjustFloatingDialogsBrightness();
  startupLog("Adjusting brightness of all panels");
  adjustPanelsBrightness();
  startupLog("Adjusting brightness of all borderless panels");
  adjustBorderlessPanelsBrightness();
}

}  // namespace pui
}  // namespace qor
