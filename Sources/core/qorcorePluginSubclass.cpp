/*
 * Implements the top plug-in layer. Its constructor makes the object both lower layers' instance
 * and creates the core globals. Its destructor frees every stored client callback, dialog and menu
 * item, releases the current tool, and then deletes those globals. Lifecycle phases wrap the UI
 * layer's phases with log lines. Host tool events run the lower layer's handler between the
 * client's before and after callbacks, and selection events also keep currentTool in step with the
 * host's tool.
 */
#include "core/qorcorePluginSubclass.h"

#include "aip/qoraipDocument.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuitePointers.h"
#include "aip/qoraipToolMessageData.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcorePluginRegistrations.h"
#include "pui/qorpuiUiGlobals.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor {
namespace core {

__IntPluginSubclass::__IntPluginSubclass(PluginRef pluginRef, const std::string& name)
    : pui::BasePlugin(pluginRef, name)
{
  // Both lower layers' static instance is set to this object, so their lookups reach the top
  // layer.
  aip::BasePlugin::setInstance(this);
  pui::BasePlugin::setInstance(this);
  // Created last, once the base layers are constructed and registered.
  createCoreGlobals();
}

__IntPluginSubclass::~__IntPluginSubclass()
{
  startupLog("Cleaning up all intermediate plugin registered callbacks");
  // Callbacks are freed through deleteHeldCallback rather than delete, and each slot is set to
  // null, so nothing later sees a freed pointer.
  for (Callback** place : {&startupCallback, &postStartupCallback, &shutdownCallback, &uiBrightnessCallback}) {
    utils::deleteHeldCallback(*place);
    *place = nullptr;
  }
  for (ModalDialog** place : {&aboutDialog, &prefsDialog}) {
    delete *place;
    *place = nullptr;
  }
  for (MenuItem** place : {&aboutMenuItem, &prefsMenuItem}) {
    // Menu items are deleted through the registration helper, which deletes the handle without
    // calling destroy on it.
    registrations::deleteMenuItem(*place);
    *place = nullptr;
  }
  for (Callback** place : {&preShutdownCallback, &menuGoCallback, &menuUpdateCallback}) {
    utils::deleteHeldCallback(*place);
    *place = nullptr;
  }
  // Both the before slot and the after slot of all ten tool events are released.
  for (int event = 0; event < ToolEventCount; ++event) {
    utils::deleteHeldCallback(toolEventCallbacks[event].before);
    toolEventCallbacks[event].before = nullptr;
    utils::deleteHeldCallback(toolEventCallbacks[event].after);
    toolEventCallbacks[event].after = nullptr;
  }
  // The tool's reference goes while the globals that register it exist.
  registrations::clearTool(&currentTool);
  // The core globals go with the layer: every client handle and record that looks them up is gone
  // by now, and later lookups find the chain broken.
  if (UiGlobals* ui = uiGlobals()) {
    // The font cache is cleared before the globals that hold it are deleted.
    if (ui->coreGlobals)
      clearFontCache(ui->coreGlobals->fontCache);
    delete ui->coreGlobals;
    ui->coreGlobals = nullptr;
  }
}

void __IntPluginSubclass::createCoreGlobals()
{
  // With no UI globals nothing is created, and any later lookup of the core globals finds null.
  if (UiGlobals* ui = uiGlobals())
    ui->coreGlobals = new CoreGlobals();
}

void __IntPluginSubclass::storeClone(Callback*& place, const Callback& callback)
{
  // Cloned before the old one goes: the callback given may be the stored one itself.
  Callback* clone = callback.clone();
  // For example, storeClone(x, *x) clones *x first; deleting first would mean cloning a freed
  // object.
  utils::deleteHeldCallback(place);
  place = clone;
}

void __IntPluginSubclass::runCallback(Callback* callback)
{
  // The callback may replace itself, or end the plug-in's record of it: it is freed after its run.
  utils::runHeldCallback(callback);
}

namespace qorcorePluginSubclass_detail {
struct PhaseLines
{
  const char* begin;
  const char* pass;
  const char* failure;
  const char* end;
};
const PhaseLines startupLines{"Beginning intermediate plugin startup", "Passing startup event to UI plugin",
                              "UI plugin startup failed", "Ending intermediate plugin startup"};
const PhaseLines postStartupLines{"Beginning intermediate plugin post-startup",
                                  "Passing post-startup event to UI plugin", "UI plugin post-startup failed",
                                  "Ending intermediate plugin post-startup"};
const PhaseLines preShutdownLines{"Beginning intermediate plugin pre-shutdown",
                                  "Passing pre-shutdown event to UI plugin", "UI plugin pre-shutdown failed",
                                  "Ending intermediate plugin pre-shutdown"};
const PhaseLines shutdownLines{"Beginning intermediate plugin shutdown", "Passing shutdown event to UI plugin",
                               "UI plugin shutdown failed", "Ending intermediate plugin shutdown"};

template <typename Phase>
int32_t runPhase(__IntPluginSubclass& plugin, const PhaseLines& lines, Phase phase)
{
  // The begin and pass lines are logged before the phase runs. The end line follows on success,
  // and the failure line takes its place otherwise.
  plugin.startupLog(lines.begin);
  plugin.startupLog(lines.pass);
  // A nonzero code is returned unchanged. For example, if the UI layer's startup returns 5,
  // startup() returns 5 and the end line is never logged.
  if (int32_t code = phase()) {
    plugin.startupLog(lines.failure);
    return code;
  }
  plugin.startupLog(lines.end);
  return 0;
}
}  // namespace qorcorePluginSubclass_detail

int32_t __IntPluginSubclass::startup()
{
  return qorcorePluginSubclass_detail::runPhase(*this, qorcorePluginSubclass_detail::startupLines,
                                                [this] { return pui::BasePlugin::startup(); });
}

int32_t __IntPluginSubclass::postStartup()
{
  return qorcorePluginSubclass_detail::runPhase(*this, qorcorePluginSubclass_detail::postStartupLines,
                                                [this] { return pui::BasePlugin::postStartup(); });
}

int32_t __IntPluginSubclass::preShutdown()
{
  return qorcorePluginSubclass_detail::runPhase(*this, qorcorePluginSubclass_detail::preShutdownLines,
                                                [this] { return pui::BasePlugin::preShutdown(); });
}

int32_t __IntPluginSubclass::shutdown()
{
  return qorcorePluginSubclass_detail::runPhase(*this, qorcorePluginSubclass_detail::shutdownLines,
                                                [this] { return pui::BasePlugin::shutdown(); });
}

bool __IntPluginSubclass::isStartingUp() const
{
  // A phase counts as running when either the core flag or the lower layer says so. The done
  // queries below count a phase as done only when both agree.
  return coreStartingUp || aip::BasePlugin::isStartingUp();
}
bool __IntPluginSubclass::isStartupDone() const
{
  return coreStartupDone && aip::BasePlugin::isStartupDone();
}
bool __IntPluginSubclass::isPostStartingUp() const
{
  return corePostStartingUp || aip::BasePlugin::isPostStartingUp();
}
bool __IntPluginSubclass::isPostStartupDone() const
{
  return corePostStartupDone && aip::BasePlugin::isPostStartupDone();
}
bool __IntPluginSubclass::isPreShuttingDown() const
{
  return corePreShuttingDown || aip::BasePlugin::isPreShuttingDown();
}
bool __IntPluginSubclass::isPreShutdownDone() const
{
  return corePreShutdownDone && aip::BasePlugin::isPreShutdownDone();
}
bool __IntPluginSubclass::isShuttingDown() const
{
  return coreShuttingDown || aip::BasePlugin::isShuttingDown();
}
bool __IntPluginSubclass::isShutdownDone() const
{
  return coreShutdownDone && aip::BasePlugin::isShutdownDone();
}

void __IntPluginSubclass::onMenuGo()
{
  aip::BasePlugin::onMenuGo();
  // The lower layer handles the menu event first; the client's callback runs after it.
  runCallback(menuGoCallback);
}

void __IntPluginSubclass::onMenuUpdate()
{
  aip::BasePlugin::onMenuUpdate();
  runCallback(menuUpdateCallback);
}

void __IntPluginSubclass::adjustBrightness()
{
  // onUIBrightnessChanged calls the UI layer's adjustBrightness by qualified name, so the call
  // does not come back into this override.
  onUIBrightnessChanged();
}

void __IntPluginSubclass::onUIBrightnessChanged()
{
  pui::BasePlugin::adjustBrightness();
  runCallback(uiBrightnessCallback);
}

void __IntPluginSubclass::runToolEvent(ToolEvent event, const std::function<void()>& lowerHandler)
{
  // Each event's two slots are found by indexing the array with its ToolEvent value.
  runCallback(toolEventCallbacks[event].before);
  lowerHandler();
  runCallback(toolEventCallbacks[event].after);
}

void __IntPluginSubclass::onSelect()
{
  runCallback(toolEventCallbacks[SelectEvent].before);
  pui::BasePlugin::onSelect();
  // The host tool is taken only when a tool message exists and the lower layer reports a current
  // tool.
  if (const ::ToolMessage* message = toolMessage(); message && aip::BasePlugin::currentTool())
    registrations::assignTool(&currentTool, message->tool);
  // The client's select callback runs after currentTool is updated, so it sees the newly selected
  // tool.
  if (aip::BasePlugin::currentTool())
    registrations::runToolCallback(&currentTool, 0);
  runCallback(toolEventCallbacks[SelectEvent].after);
}

void __IntPluginSubclass::onDeselect()
{
  runCallback(toolEventCallbacks[DeselectEvent].before);
  pui::BasePlugin::onDeselect();
  // The deselect callback runs while the tool is still held. Clearing it afterwards leaves
  // currentTool empty until the next select.
  registrations::runToolCallback(&currentTool, 1);
  registrations::clearTool(&currentTool);
  runCallback(toolEventCallbacks[DeselectEvent].after);
}

void __IntPluginSubclass::onReselect()
{
  runCallback(toolEventCallbacks[ReselectEvent].before);
  aip::BasePlugin::onReselect();
  // Reselect keeps the held tool and runs only its reselect callback.
  registrations::runToolCallback(&currentTool, 2);
  runCallback(toolEventCallbacks[ReselectEvent].after);
}

void __IntPluginSubclass::onTrackCursor()
{
  runToolEvent(TrackCursorEvent, [this] { aip::BasePlugin::onTrackCursor(); });
}

void __IntPluginSubclass::onMouseDown()
{
  if (const ::ToolMessage* message = toolMessage()) {
    aip::ToolMessageData copy(*message);
    // The press point is kept so that onMouseDrag can compare each drag position against it.
    mouseDownPoint = copy.cursor();
  }
  runToolEvent(MouseDownEvent, [this] { aip::BasePlugin::onMouseDown(); });
}

void __IntPluginSubclass::onMouseDrag()
{
  const ::ToolMessage* message = toolMessage();
  aip::Illustrator* app = aip::Illustrator::instance();
  aip::Document* doc = app ? app->currentDocument() : nullptr;
  aip::DocumentView* view = doc ? doc->currentView() : nullptr;
  // Without a tool message or a current view the drag is dropped: no client callback and no lower
  // handler run.
  if (!message || !view)
    return;
  aip::ToolMessageData copy(*message);
  // Two screen units in document units; a drag strictly inside them in both directions is dropped.
  const double tolerance = 2.0 / view->zoom();
  if (copy.cursor().equalsWithin(mouseDownPoint, tolerance))
    return;
  runToolEvent(MouseDragEvent, [this] { aip::BasePlugin::onMouseDrag(); });
}

void __IntPluginSubclass::onMouseUp()
{
  runToolEvent(MouseUpEvent, [this] { aip::BasePlugin::onMouseUp(); });
}

void __IntPluginSubclass::onIncreaseDiameter()
{
  runToolEvent(IncreaseDiameterEvent, [this] { aip::BasePlugin::onIncreaseDiameter(); });
}

void __IntPluginSubclass::onDecreaseDiameter()
{
  runToolEvent(DecreaseDiameterEvent, [this] { aip::BasePlugin::onDecreaseDiameter(); });
}

void __IntPluginSubclass::onEditOptions()
{
  runToolEvent(EditOptionsEvent, [this] { aip::BasePlugin::onEditOptions(); });
}

}  // namespace core
}  // namespace qor
