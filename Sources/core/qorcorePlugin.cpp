/*
 * Runs the host plugin lifecycle for a client. Plugin owns a __IntPluginData record holding the
 * layered __IntPluginSubclass and an event dispatcher. startup, postStartup, preShutdown and
 * shutdown each set the subclass's in-progress flag, pass the event to it and to the client
 * callback in a fixed order, then set its done flag. Every other member forwards to the layered
 * subclass and yields null, 0, false or an empty string when there is none. The process-wide
 * instance is only what setInstance stored.
 */
#include "core/qorcorePlugin.h"

#include "aip/qoraipIllustrator.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcorePluginRegistrations.h"
#include "core/qorcorePluginSubclass.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcorePlugin_detail {
// Set only by setInstance; a constructed Plugin does not register itself here.
Plugin* instance = nullptr;
}

__IntPluginData::~__IntPluginData()
{
  delete plugin;
  plugin = nullptr;
}

Plugin::Plugin(PluginRef pluginRef, const std::string& name) : data(new __IntPluginData())
{
  // A null pluginRef leaves the record with no layered subclass, so every lifecycle call returns 0
  // at once and every accessor returns its empty value.
  if (!pluginRef)
    return;
  data->plugin = new __IntPluginSubclass(pluginRef, name);
  // The dispatcher is created together with the subclass and destroyed in shutdown; the notifier
  // registration in startup uses it.
  data->dispatcher = registrations::createDispatcher();
}

Plugin::~Plugin()
{
  // Deleting the record deletes the layered subclass with it.
  delete data;
  data = nullptr;
}

Plugin* Plugin::instance()
{
  return qorcorePlugin_detail::instance;
}

void Plugin::setInstance(Plugin* plugin)
{
  qorcorePlugin_detail::instance = plugin;
}

__IntPluginSubclass* Plugin::layered() const
{
  return data ? data->plugin : nullptr;
}

int32_t Plugin::startup()
{
  __IntPluginSubclass* plugin = layered();
  if (!plugin)
    return 0;
  // The starting flag is raised before the intermediate startup, so isStartingUp() is true while
  // it runs.
  plugin->startupLog("Beginning qor_core plugin startup");
  plugin->coreStartingUp = true;
  plugin->startupLog("Passing startup event to intermediate plugin");
  // Its code is kept for the final return but is ignored if globals turn out to be missing.
  const int32_t code = plugin->startup();

  aip::acquireSuite(aip::pluginGroupSuite, kPluginGroupSuiteName, kPluginGroupSuiteVersion);
  aip::acquireSuite(aip::preferenceSuite, kPreferenceSuiteName, kPreferenceSuiteVersion);
  aip::Illustrator* app = aip::Illustrator::instance();
  // The AiFastExit preference is turned off only under host version 25.1, and only when the
  // preference suite was acquired.
  if (app && app->majorVersion() == 25 && app->minorVersion() == 1 && aip::preferenceSuite)
    aip::preferenceSuite->putBooleanPreference(nullptr, "AiFastExit", 0);

  UiGlobals* ui = plugin->uiGlobals();
  CoreGlobals* globals = ui ? ui->coreGlobals : nullptr;
  // Missing core globals end startup with 0 before any notifier, font list, art group or client
  // callback.
  if (!globals) {
    plugin->startupLog("qor_core plugin globals appear to be missing");
    return 0;
  }
  plugin->startupLog("Subscribing to document open/close notifiers");
  // Each notifier id is bound to the subclass handler named beside it, through the dispatcher
  // created in the constructor.
  registrations::registerNotifier(
      data->dispatcher, 220, __Callback<__IntPluginSubclass>(plugin, &__IntPluginSubclass::onDocumentOpened));
  registrations::registerNotifier(data->dispatcher, 200,
                                  __Callback<__IntPluginSubclass>(plugin, &__IntPluginSubclass::onDocumentAboutToClose));
  plugin->startupLog("Subscribing to font list changed notifier");
  registrations::registerNotifier(data->dispatcher, 450,
                                  __Callback<__IntPluginSubclass>(plugin, &__IntPluginSubclass::onFontListChanged));
  plugin->startupLog("Building cached platform font list");
  // The font list is built once now rather than waiting for the first change notice.
  plugin->onFontListChanged();

  plugin->startupLog("Registering generic plugin custom art group");
  // For a plugin named "Shapes" the group is "Shapes Custom Art".
  const std::string groupName = name() + " Custom Art";
  if (aip::pluginGroupSuite) {
    PluginGroupDescription description{1, 0, groupName.c_str()};
    // The group handle is written into the core globals' customArtGroup; without the plugin group
    // suite no group is registered.
    aip::pluginGroupSuite->addPluginArtGroup(plugin->pluginRef(), groupName.c_str(), &description, 4096,
                                             &globals->customArtGroup);
  }
  plugin->startupLog("Passing startup event to client of qor_core plugin");
  // The client callback runs last, after the intermediate startup and all core registrations.
  __IntPluginSubclass::runCallback(plugin->startupCallback);
  plugin->coreStartingUp = false;
  plugin->coreStartupDone = true;
  plugin->startupLog("Ending qor_core plugin startup");
  // Only intermediate codes 1000 to 1009 pass on, spread by tens: 1003 becomes 1030 and 1009
  // becomes 1090. Any other code, such as 1010, becomes 0.
  return (code >= 1000 && code <= 1009) ? 1000 + 10 * (code - 1000) : 0;
}

int32_t Plugin::postStartup()
{
  __IntPluginSubclass* plugin = layered();
  if (!plugin)
    return 0;
  plugin->startupLog("Beginning qor_core plugin post-startup");
  plugin->corePostStartingUp = true;
  plugin->startupLog("Passing post-startup event to intermediate plugin");
  // Unlike shutdown, post-startup reaches the intermediate plugin before the client callback; its
  // result is not used and the call always returns 0.
  plugin->postStartup();
  plugin->startupLog("Passing post-startup event to client of qor_core plugin");
  __IntPluginSubclass::runCallback(plugin->postStartupCallback);
  plugin->corePostStartingUp = false;
  plugin->corePostStartupDone = true;
  plugin->startupLog("Ending qor_core plugin post-startup");
  return 0;
}

int32_t Plugin::preShutdown()
{
  __IntPluginSubclass* plugin = layered();
  if (!plugin)
    return 0;
  plugin->startupLog("Beginning qor_core plugin pre-shutdown");
  plugin->corePreShuttingDown = true;
  plugin->startupLog("Passing pre-shutdown event to client of qor_core plugin");
  // The client hears pre-shutdown first, while the about and prefs dialogs still exist.
  __IntPluginSubclass::runCallback(plugin->preShutdownCallback);
  if (plugin->aboutDialog) {
    plugin->startupLog("Cleaning up \"about\" dialog");
    // The dialogs are destroyed but the stored ModalDialog objects stay, so aboutDialog() and
    // prefsDialog() still return them.
    plugin->aboutDialog->destroy();
  }
  if (plugin->prefsDialog) {
    plugin->startupLog("Cleaning up prefs dialog");
    plugin->prefsDialog->destroy();
  }
  plugin->startupLog("Passing pre-shutdown event to intermediate plugin");
  // The intermediate plugin sees pre-shutdown only after the client callback and the dialog
  // cleanup.
  plugin->preShutdown();
  plugin->corePreShuttingDown = false;
  plugin->corePreShutdownDone = true;
  plugin->startupLog("Ending qor_core plugin pre-shutdown");
  return 0;
}

int32_t Plugin::shutdown()
{
  __IntPluginSubclass* plugin = layered();
  if (!plugin)
    return 0;
  plugin->startupLog("Beginning qor_core plugin shutdown");
  plugin->coreShuttingDown = true;
  plugin->startupLog("Passing shutdown event to client of qor_core plugin");
  __IntPluginSubclass::runCallback(plugin->shutdownCallback);
  if (plugin->aboutMenuItem) {
    plugin->startupLog("Cleaning up \"about\" menu item");
    registrations::destroyMenuItem(plugin->aboutMenuItem);
  }
  if (plugin->prefsMenuItem) {
    plugin->startupLog("Cleaning up prefs menu item");
    registrations::destroyMenuItem(plugin->prefsMenuItem);
  }
  plugin->startupLog("Cleaning up event dispatcher");
  if (data->dispatcher) {
    // Nulling the pointer after destroying it keeps a repeated shutdown from destroying it twice,
    // and makes dispatcher() return null afterwards.
    registrations::destroyDispatcher(data->dispatcher);
    data->dispatcher = nullptr;
  }
  plugin->startupLog("Passing shutdown event to intermediate plugin");
  const int32_t code = plugin->shutdown();
  plugin->coreShuttingDown = false;
  plugin->coreShutdownDone = true;
  plugin->startupLog("Ending qor_core plugin shutdown");
  // Only the intermediate code 4000 passes through; every other code becomes 0.
  return code == 4000 ? 4000 : 0;
}

PluginRef Plugin::pluginRef() const
{
  return layered() ? layered()->pluginRef() : nullptr;
}

std::string Plugin::filePath() const
{
  return layered() ? layered()->filePath() : std::string();
}

std::string Plugin::fileName() const
{
  return layered() ? layered()->fileName() : std::string();
}

std::string Plugin::name() const
{
  return layered() ? layered()->name() : std::string();
}

void Plugin::setName(const std::string& name)
{
  if (layered())
    layered()->setName(name);
}

int32_t Plugin::optionBits() const
{
  if (!layered())
    return 0;
  const int32_t host = layered()->pluginOptions();
  // Client bit 1 mirrors host bit 2 and client bit 2 mirrors host bit 4. Host options 6 read as 3,
  // and any other host bit is dropped.
  return ((host & 2) ? 1 : 0) | ((host & 4) ? 2 : 0);
}

void Plugin::setOptionBits(int32_t bits)
{
  // The reverse mapping sends only those two bits: bits 3 becomes host 6, and other client bits
  // are not passed on.
  if (layered())
    layered()->setPluginOptions(((bits & 1) ? 2 : 0) | ((bits & 2) ? 4 : 0));
}

Dispatcher* Plugin::dispatcher() const
{
  return data ? data->dispatcher : nullptr;
}

Tool* Plugin::currentTool() const
{
  // The pointer is to a member of the layered subclass, so it lasts only as long as this Plugin's
  // record.
  return layered() ? &layered()->currentTool : nullptr;
}

void Plugin::undoChanges()
{
  if (layered())
    layered()->undoChanges();
}

bool Plugin::setUndoKind(UndoContextKind kind)
{
  if (!layered())
    return false;
  // Standard, silent and append map to host kinds 0, 1 and 2; any other value fails before the
  // undo suite is touched.
  int32_t hostKind = 0;
  switch (kind) {
  case StandardUndoContext:
    hostKind = 0;
    break;
  case SilentUndoContext:
    hostKind = 1;
    break;
  case AppendUndoContext:
    hostKind = 2;
    break;
  default:
    return false;
  }
  // acquireSuite is called each time; a failed acquire or a nonzero host result gives false.
  if (!aip::acquireSuite(aip::undoSuite, kUndoSuiteName, kUndoSuiteVersion))
    return false;
  return aip::undoSuite->setUndoContextKind(hostKind) == 0;
}

namespace qorcorePlugin_detail {
// Stores a copy already made in place of the old handle, which goes after the copy was taken: the
// handle given may be the stored one itself.
template <class T, class Drop> void replaceStored(T*& place, T* copy, Drop drop)
{
  T* old = place;
  place = copy;
  drop(old);
}

// Copies the loader's bytes into the vector and frees the loader's buffer.
bool takeResource(bool loaded, char* bytes, int32_t size, std::vector<char>& data)
{
  // On a failed load, data keeps its old contents.
  if (!loaded)
    return false;
  // The bytes are copied before the buffer is freed, and data is replaced only once the copy
  // exists; a size of 0 yields an empty vector.
  std::vector<char> copy(bytes, bytes + size);
  delete[] bytes;
  data = std::move(copy);
  return true;
}
}  // namespace qorcorePlugin_detail

bool Plugin::resourceDataByName(int32_t type, const std::string& name, std::vector<char>& data)
{
  if (!layered())
    return false;
  // Null bytes and zero size are the starting values the loader overwrites when it succeeds.
  char* bytes = nullptr;
  int32_t size = 0;
  const bool loaded = layered()->loadResourceByName(type, name, &bytes, &size);
  return qorcorePlugin_detail::takeResource(loaded, bytes, size, data);
}

bool Plugin::resourceDataById(int32_t type, int16_t id, std::vector<char>& data)
{
  if (!layered())
    return false;
  char* bytes = nullptr;
  int32_t size = 0;
  const bool loaded = layered()->loadResourceById(type, id, &bytes, &size);
  return qorcorePlugin_detail::takeResource(loaded, bytes, size, data);
}

// The four snap flags are plain fields of the layered subclass; with no subclass, reading them
// gives false and setting them does nothing.
bool Plugin::snapAFEnabled() const { return layered() && layered()->snapAFEnabled; }
void Plugin::setSnapAFEnabled(bool enabled)
{
  if (layered())
    layered()->snapAFEnabled = enabled;
}
bool Plugin::snapLEnabled() const { return layered() && layered()->snapLEnabled; }
void Plugin::setSnapLEnabled(bool enabled)
{
  if (layered())
    layered()->snapLEnabled = enabled;
}
bool Plugin::snapPMEnabled() const { return layered() && layered()->snapPMEnabled; }
void Plugin::setSnapPMEnabled(bool enabled)
{
  if (layered())
    layered()->snapPMEnabled = enabled;
}
bool Plugin::snapGEnabled() const { return layered() && layered()->snapGEnabled; }
void Plugin::setSnapGEnabled(bool enabled)
{
  if (layered())
    layered()->snapGEnabled = enabled;
}

// Each state query forwards to the layered subclass and is false when there is none.
bool Plugin::isStartingUp() const { return layered() && layered()->isStartingUp(); }
bool Plugin::isStartupDone() const { return layered() && layered()->isStartupDone(); }
bool Plugin::isPostStartingUp() const { return layered() && layered()->isPostStartingUp(); }
bool Plugin::isPostStartupDone() const { return layered() && layered()->isPostStartupDone(); }
bool Plugin::isPreShuttingDown() const { return layered() && layered()->isPreShuttingDown(); }
bool Plugin::isPreShutdownDone() const { return layered() && layered()->isPreShutdownDone(); }
bool Plugin::isShuttingDown() const { return layered() && layered()->isShuttingDown(); }
bool Plugin::isShutdownDone() const { return layered() && layered()->isShutdownDone(); }

std::ostream* Plugin::logStream(const std::string& category) const
{
  return layered() ? layered()->logStream(category) : nullptr;
}

void Plugin::addLogStream(const std::string& category, std::ostream* stream)
{
  if (layered())
    layered()->addLogStream(category, stream);
}

// Each expansion defines a getter returning the callback stored in a subclass field, which stays
// owned there. It also defines a setter that stores a clone through storeClone, so the caller
// keeps its own callback.
#define QOR_CORE_PLUGIN_CALLBACK(Getter, Setter, field)                                                       \
  Callback* Plugin::Getter() const { return layered() ? layered()->field : nullptr; }                       \
  void Plugin::Setter(const Callback& callback)                                                               \
  {                                                                                                           \
    if (layered())                                                                                            \
      __IntPluginSubclass::storeClone(layered()->field, callback);                                            \
  }

// The startup, post-startup, pre-shutdown and shutdown callbacks are the ones the lifecycle
// methods above run. Below, each tool event gets a before and an after callback, indexed in
// toolEventCallbacks by the event's enum value, so ten events give twenty getter-setter pairs.
QOR_CORE_PLUGIN_CALLBACK(startupCallback, setStartupCallback, startupCallback)
QOR_CORE_PLUGIN_CALLBACK(postStartupCallback, setPostStartupCallback, postStartupCallback)
QOR_CORE_PLUGIN_CALLBACK(preShutdownCallback, setPreShutdownCallback, preShutdownCallback)
QOR_CORE_PLUGIN_CALLBACK(shutdownCallback, setShutdownCallback, shutdownCallback)
QOR_CORE_PLUGIN_CALLBACK(menuGoCallback, setMenuGoCallback, menuGoCallback)
QOR_CORE_PLUGIN_CALLBACK(menuUpdateCallback, setMenuUpdateCallback, menuUpdateCallback)
QOR_CORE_PLUGIN_CALLBACK(uiBrightnessCallback, setUIBrightnessCallback, uiBrightnessCallback)

#define QOR_CORE_PLUGIN_TOOL_CALLBACKS(Name)                                                                 \
  QOR_CORE_PLUGIN_CALLBACK(before##Name##Callback, setBefore##Name##Callback,                               \
                           toolEventCallbacks[__IntPluginSubclass::Name##Event].before)                      \
  QOR_CORE_PLUGIN_CALLBACK(after##Name##Callback, setAfter##Name##Callback,                                 \
                           toolEventCallbacks[__IntPluginSubclass::Name##Event].after)

QOR_CORE_PLUGIN_TOOL_CALLBACKS(Select)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(Deselect)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(Reselect)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(TrackCursor)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(MouseDown)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(MouseDrag)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(MouseUp)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(DecreaseDiameter)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(IncreaseDiameter)
QOR_CORE_PLUGIN_TOOL_CALLBACKS(EditOptions)

#undef QOR_CORE_PLUGIN_TOOL_CALLBACKS
#undef QOR_CORE_PLUGIN_CALLBACK

ModalDialog* Plugin::aboutDialog() const
{
  // Null until setAboutDialog stores a copy; the pointer stays owned by the subclass.
  return layered() ? layered()->aboutDialog : nullptr;
}

void Plugin::setAboutDialog(const ModalDialog& dialog)
{
  if (layered())
    qorcorePlugin_detail::replaceStored(layered()->aboutDialog, new ModalDialog(dialog), [](ModalDialog* d) { delete d; });
}

ModalDialog* Plugin::prefsDialog() const
{
  return layered() ? layered()->prefsDialog : nullptr;
}

void Plugin::setPrefsDialog(const ModalDialog& dialog)
{
  if (layered())
    qorcorePlugin_detail::replaceStored(layered()->prefsDialog, new ModalDialog(dialog), [](ModalDialog* d) { delete d; });
}

MenuItem* Plugin::aboutMenuItem() const
{
  return layered() ? layered()->aboutMenuItem : nullptr;
}

void Plugin::setAboutMenuItem(const MenuItem& item)
{
  // Menu items are copied and dropped through registrations rather than with new and delete.
  if (layered())
    qorcorePlugin_detail::replaceStored(layered()->aboutMenuItem, registrations::copyMenuItem(item), registrations::deleteMenuItem);
}

MenuItem* Plugin::prefsMenuItem() const
{
  // Null until setPrefsMenuItem stores a copy; shutdown hands it to destroyMenuItem.
  return layered() ? layered()->prefsMenuItem : nullptr;
}

void Plugin::setPrefsMenuItem(const MenuItem& item)
{
  if (layered())
    qorcorePlugin_detail::replaceStored(layered()->prefsMenuItem, registrations::copyMenuItem(item), registrations::deleteMenuItem);
}

}  // namespace core
}  // namespace qor
