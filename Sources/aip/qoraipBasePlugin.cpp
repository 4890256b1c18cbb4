/*
 * Runs the base layer of a host plug-in: the constructor records the first instance, makes the
 * shared globals, acquires the host suites and creates the Illustrator and localizer objects. The
 * four phase methods then run in order (startup, postStartup, preShutdown, shutdown), each setting
 * its own in-progress and done flags. Startup locks the module and subscribes the base notifiers
 * and messages. Shutdown deletes the wrappers, preferences and singletons, unlocks, and only then
 * releases the suites. Host tool messages reach the on* handlers, which snap the cursor and undo
 * the previous drag step before forwarding to the current tool.
 */
#include "aip/qoraipBasePlugin.h"

#include <cstring>
#include <vector>

#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipBaseTool.h"
#include "aip/qoraipConstants.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLocalizer.h"
#include "aip/qoraipPlatformServices.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipStandardButtonTexts.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "plat/qorplatPreferences.h"
#include "sdk/qoraiHostFilePath.h"
#include "utils/qorutilsStrings.h"

namespace qor {
namespace aip {

namespace qoraipBasePlugin_detail {
// The first BasePlugin constructed, read by instance() and cleared when any BasePlugin is
// destroyed.
BasePlugin* instance = nullptr;

constexpr int32_t svgType = int32_t(fourCharCode("SVG "));
constexpr int32_t svgFallbackType = int32_t(fourCharCode("SVG_"));
// loadResourceData finds a resource's size by seeking in steps of probeStep, stopping before
// probeLimit.
constexpr int32_t probeStep = 4096;
constexpr int32_t probeLimit = 0xA00000;
}  // namespace qoraipBasePlugin_detail



BasePlugin::BasePlugin(PluginRef pluginRef, const std::string& name)
{
  // Only the first plug-in object becomes the instance; later ones leave it in place.
  if (!qoraipBasePlugin_detail::instance)
    qoraipBasePlugin_detail::instance = this;
  if (!globals_)
    globals_ = new PluginGlobals();

  // The methods below test these pointers before use, so a suite the host does not give leaves the
  // matching feature inert instead of crashing.
  acquireSuite(accessSuite, kSpAccessSuiteName, kSpAccessSuiteVersion);
  acquireSuite(blocksSuite, kSpBlocksSuiteName, kSpBlocksSuiteVersion);
  acquireSuite(pluginsSuite, kSpPluginsSuiteName, kSpPluginsSuiteVersion);
  acquireSuite(suitesSuite, kSpSuitesSuiteName, kSpSuitesSuiteVersion);
  acquireSuite(cursorSnapSuite, kCursorSnapSuiteName, kCursorSnapSuiteVersion);
  acquireSuite(dataFilterSuite, kDataFilterSuiteName, kDataFilterSuiteVersion);
  acquireSuite(documentViewSuite, kDocumentViewSuiteName, kDocumentViewSuiteVersion);
  acquireSuite(foldersSuite, kFoldersSuiteName, kFoldersSuiteVersion);
  acquireSuite(menuSuite, kMenuSuiteName, kMenuSuiteVersion);
  acquireSuite(pluginSuite, kPluginSuiteName, kPluginSuiteVersion);
  acquireSuite(undoSuite, kUndoSuiteName, kUndoSuiteVersion);
  acquireSuite(userSuite, kUserSuiteName, kUserSuiteVersion);
  acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  acquireSuite(filePathSuite, kFilePathSuiteName, kFilePathSuiteVersion);

  // Only the plain fields start over here; the globals block and the log streams were made above
  // and stay.
  pluginRef_ = pluginRef;
  pluginName = name;
  // All four snap kinds start on; updateSnappedCursor turns each flag into letters of the snap
  // control string.
  snapAFEnabled = snapLEnabled = snapPMEnabled = snapGEnabled = true;

  globals_->illustrator = new Illustrator();
  if (Illustrator* app = Illustrator::instance()) {
    app->isUIScaled();
    app->snapUIScaleFactor();
  }
  globals_->localizer = new Localizer();
  // Destroyed again in the destructor, but only by the object that is still the instance.
  platform::createSchedulerWindow();
  // A plug-in shut down earlier in this process stopped the HTTP deliveries; this one's may run.
  platform::resumeHttpCallbacks();
  // Must follow the localizer's creation, since the texts are registered into it.
  registerStandardButtonTexts(*globals_->localizer);
}

BasePlugin::~BasePlugin()
{
  // The log streams are deleted last, so these log lines still reach them.
  startupLog("Cleaning up globals");
  // Made by the constructor. Here the Windows layer is a library of its own that outlives this
  // module, so the window, its timers and the callbacks they would run go before the host can unload
  // the module.
  if (instance() == this)
    platform::destroySchedulerWindow();
  // The suite list's nodes go, not its objects: the shutdown sweep has deleted those.
  if (globals_) {
    delete globals_;
    globals_ = nullptr;
  }
  startupLog("Setting base plugin instance to NULL");
  // Cleared whether or not this object was the instance.
  qoraipBasePlugin_detail::instance = nullptr;
  delete logStreams;
  logStreams = nullptr;
}

BasePlugin* BasePlugin::instance()
{
  return qoraipBasePlugin_detail::instance;
}

void BasePlugin::setInstance(BasePlugin* plugin)
{
  qoraipBasePlugin_detail::instance = plugin;
}

HINSTANCE BasePlugin::moduleHandle() const
{
  return platform::moduleHandle();
}

PluginRef BasePlugin::pluginRef() const
{
  return pluginRef_;
}

std::string BasePlugin::filePath() const
{
  // Without the plugins suite the path is empty, and so is fileName.
  if (!pluginsSuite)
    return std::string();
  HostFileSpec spec;
  // The spec is zeroed before the host fills it.
  std::memset(&spec, 0, sizeof spec);
  pluginsSuite->getPluginFileSpec(pluginRef_, &spec);
  ai::HostFilePath path(spec);
  return hostStringToUtf8(path.fullPath(false));
}

std::string BasePlugin::fileName() const
{
  // Built from the UTF-8 full path, so an empty filePath gives an empty name.
  ai::HostFilePath path(utf8ToHostString(filePath()), true);
  return hostStringToUtf8(path.fileName(false));
}

std::string BasePlugin::name() const
{
  return pluginName;
}

void BasePlugin::setName(const std::string& name)
{
  // Skips the copy when the argument is this very member; the host is told the name either way.
  if (&name != &pluginName)
    pluginName = name;
  passNameToHost(pluginName);
}

void BasePlugin::passNameToHost(const std::string& name) const
{
  // Without the plugins suite the name changes only locally.
  if (pluginsSuite)
    pluginsSuite->setPluginName(pluginRef_, utf8ToHostString(name).toDefaultString().c_str());
}

int32_t BasePlugin::pluginOptions() const
{
  int32_t options = 0;
  // Without the plugin suite the options read as 0.
  if (pluginSuite)
    pluginSuite->getPluginOptions(pluginRef_, &options);
  return options;
}

void BasePlugin::setPluginOptions(int32_t options)
{
  if (pluginSuite)
    pluginSuite->setPluginOptions(pluginRef_, options);
}

plat::Preferences* BasePlugin::preferences() const
{
  return preferences_;
}

std::string BasePlugin::notifierSuffix() const
{
  // Spaces become underscores: a file named "My Tool.aip" gives "My_Tool.aip".
  return utils::replaceAll(fileName(), " ", "_");
}

int32_t BasePlugin::startup()
{
  startingUp = true;
  // Every exit goes through finish, so startupDone is set even when start-up fails and startingUp
  // never stays true.
  auto finish = [this](int32_t code) {
    startingUp = false;
    startupDone = true;
    return code;
  };
  startupLog("Beginning base plugin startup");
  startupLog("Locking plugin (to prevent unloading)");
  // Locking comes first so the host keeps the module loaded while the notifiers and messages below
  // are registered.
  if (!lockPlugin()) {
    startupLog("Locking plugin failed");
    // A refused lock ends start-up with nothing subscribed.
    return finish(1000);
  }
  startupLog("Plugin locked");
  startupLog("Setting plugin name");
  const std::string platformName = utf8ToHostString(pluginName).toDefaultString();
  // A missing plugins suite counts as a refusal, giving code 1001.
  if (!pluginsSuite || pluginsSuite->setPluginName(pluginRef_, platformName.c_str()) != 0) {
    startupLog("Setting plugin name failed");
    return finish(1001);
  }
  startupLog("Subscribing to post-startup and pre-shutdown notifiers");
  addBaseNotifier(appStartedNotifierPrefix, "AI Application Started Notifier");
  addBaseNotifier(appShutdownNotifierPrefix, "AI Application Shutdown Notifier");

  startupLog("Subscribing to required messages");
  // Both "AI Go" and the "About" selector of "SP Interface" reach onMenuGo.
  subscribeBaseMessage("AI Menu", "AI Go", &BasePlugin::onMenuGo);
  subscribeBaseMessage("SP Interface", "About", &BasePlugin::onMenuGo);
  subscribeBaseMessage("AI Menu", "AI Update", &BasePlugin::onMenuUpdate);

  startupLog("Subscribing to tool messages");
  // Each selector of the "AI Tool" caller is paired with the handler it is routed to.
  const struct
  {
    const char* selector;
    void (BasePlugin::*handler)();
  } toolMessages[] = {{"AI Edit Options", &BasePlugin::onEditOptions},
                      {"AI Track Cursor", &BasePlugin::onTrackCursor},
                      {"AI Mouse Down", &BasePlugin::onMouseDown},
                      {"AI Mouse Drag", &BasePlugin::onMouseDrag},
                      {"AI Mouse Up", &BasePlugin::onMouseUp},
                      {"AI Select", &BasePlugin::onSelect},
                      {"AI Deselect", &BasePlugin::onDeselect},
                      {"AI Reselect", &BasePlugin::onReselect},
                      {"AI Increase Diameter", &BasePlugin::onIncreaseDiameter},
                      {"AI Decrease Diameter", &BasePlugin::onDecreaseDiameter}};
  for (const auto& message : toolMessages)
    subscribeBaseMessage("AI Tool", message.selector, message.handler);

  startupLog("Subscribing to document and layer changed notifiers");
  addBaseNotifier(docChangedNotifierPrefix, "AI Document Changed Notifier");
  addBaseNotifier(currentLayerNotifierPrefix, "AI Current Layer Notifier");
  startupLog("Ending base plugin startup");
  return finish(0);
}

int32_t BasePlugin::postStartup()
{
  // Only logs and sets the phase flags.
  postStartingUp = true;
  startupLog("Beginning base plugin post-startup");
  startupLog("Ending base plugin post-startup");
  postStartingUp = false;
  postStartupDone = true;
  return 0;
}

int32_t BasePlugin::preShutdown()
{
  preShuttingDown = true;
  startupLog("Beginning base plugin pre-shutdown");
  startupLog("Stopping all pending HTTP GET callbacks");
  // true stops the GET deliveries and false the POST ones, as the log lines name them.
  platform::stopPendingHttpCallbacks(true);
  startupLog("Stopping all pending HTTP POST callbacks");
  platform::stopPendingHttpCallbacks(false);
  startupLog("Ending base plugin pre-shutdown");
  preShuttingDown = false;
  preShutdownDone = true;
  return 0;
}

int32_t BasePlugin::shutdown()
{
  shuttingDown = true;
  startupLog("Beginning base plugin shutdown");
  if (globals_) {
    startupLog("Cleaning up menu items");
    // The iterator steps past the entry before the wrapper is deleted, so the loop still advances
    // even if a wrapper's destructor erases its own entry.
    for (auto entry = globals_->menuItemWrappers.begin(); entry != globals_->menuItemWrappers.end();) {
      MenuItem* wrapper = entry->second;
      ++entry;
      delete wrapper;
    }
    // clear drops the pointers to the wrappers just deleted.
    globals_->menuItemWrappers.clear();
    startupLog("Cleaning up tools");
    for (auto entry = globals_->toolWrappers.begin(); entry != globals_->toolWrappers.end();) {
      BaseTool* wrapper = entry->second;
      ++entry;
      delete wrapper;
    }
    globals_->toolWrappers.clear();
    // currentTool_ may point at a deleted wrapper, so it is reset before any later event can reach
    // it.
    currentTool_ = nullptr;
  }
  startupLog("Cleaning up preferences object");
  // Deleted here even when a derived layer created it.
  delete preferences_;
  preferences_ = nullptr;
  startupLog("Cleaning up localizer and Illustrator singletons");
  if (globals_) {
    delete globals_->localizer;
    globals_->localizer = nullptr;
    delete globals_->illustrator;
    globals_->illustrator = nullptr;
  }
  startupLog("Cleaning up event dispatcher");
  // The dispatcher goes before unlocking, while the module is still held.
  destroyEventDispatcher();
  startupLog("Unlocking the plugin (to allow unloading)");
  // On a refused unlock the suites are kept and 4000 is returned.
  if (!unlockPlugin()) {
    startupLog("Unlocking plugin failed");
    shuttingDown = false;
    shutdownDone = true;
    return 4000;
  }
  startupLog("Plugin unlocked");
  startupLog("Cleaning up all suites");
  // Suites go last because unlockPlugin above still uses the access suite.
  Suite::releaseAllSuites();
  startupLog("Ending base plugin shutdown");
  shuttingDown = false;
  shutdownDone = true;
  return 0;
}

bool BasePlugin::isStartingUp() const { return startingUp; }
bool BasePlugin::isStartupDone() const { return startupDone; }
bool BasePlugin::isPostStartingUp() const { return postStartingUp; }
bool BasePlugin::isPostStartupDone() const { return postStartupDone; }
bool BasePlugin::isPreShuttingDown() const { return preShuttingDown; }
bool BasePlugin::isPreShutdownDone() const { return preShutdownDone; }
bool BasePlugin::isShuttingDown() const { return shuttingDown; }
bool BasePlugin::isShutdownDone() const { return shutdownDone; }

bool BasePlugin::lockPlugin()
{
  // Only the outermost lock asks the host: going from 0 to 1 acquires access, while a second lock
  // just raises the count to 2.
  if (++lockCount != 1)
    return true;
  if (accessSuite && accessSuite->acquirePluginAccess(pluginRef_, &accessRef) == 0)
    return true;
  // A refused lock is not held: the count goes back, so that shutdown does not try to release
  // an access the host never gave.
  --lockCount;
  accessRef = nullptr;
  return false;
}

bool BasePlugin::unlockPlugin()
{
  // Mirrors lockPlugin: after two locks, the first unlock only lowers the count to 1 and the
  // second releases the host access.
  if (--lockCount != 0)
    return true;
  // A missing access suite makes the release report failure, so shutdown returns 4000.
  HostErr result = accessSuite ? accessSuite->releasePluginAccess(accessRef) : kHostErrNotFound;
  accessRef = nullptr;
  return result == 0;
}

void BasePlugin::onMenuUpdate() {}

BaseTool* BasePlugin::currentTool() const
{
  return currentTool_;
}

void BasePlugin::undoChanges()
{
  if (undoSuite)
    undoSuite->undoCurrentContext();
}

PluginGlobals* BasePlugin::globals() const
{
  return globals_;
}

std::ostream* BasePlugin::logStream(const std::string& category) const
{
  if (!logStreams)
    return nullptr;
  // Null both before any stream was added and for an unknown category.
  auto found = logStreams->find(category);
  return found == logStreams->end() ? nullptr : found->second;
}

void BasePlugin::addLogStream(const std::string& category, std::ostream* stream)
{
  // The map is created on the first registration and deleted by the destructor.
  if (!logStreams)
    logStreams = new std::map<std::string, std::ostream*>();
  logStreams->emplace(category, stream);
}

void BasePlugin::startupLog(std::string_view line) const
{
  // Built once, so repeated calls do not allocate the key.
  static const std::string category("StartupLog");
  std::ostream* stream = logStream(category);
  if (!stream)
    return;
  *stream << line << "\n";
  stream->flush();
}

void BasePlugin::onDeselect()
{
  // The tool is told before it stops being current; later mouse events then find no tool and
  // return early.
  if (currentTool_)
    currentTool_->deselect();
  currentTool_ = nullptr;
}

void BasePlugin::onReselect() {}

void BasePlugin::onMouseUp()
{
  if (!currentTool_)
    return;
  // Undoes the last drag step's changes before the tool's mouseUp, even when no drag happened;
  // dragCount goes back to 0 for the next gesture.
  undoChanges();
  updateSnappedCursor();
  currentTool_->mouseUp();
  dragCount = 0;
}

void BasePlugin::onMouseDown()
{
  if (!currentTool_)
    return;
  // The snapped position reaches the tool before mouseDown, so the tool works from the snapped
  // point.
  updateSnappedCursor();
  currentTool_->mouseDown();
}

void BasePlugin::onMouseDrag()
{
  if (!currentTool_)
    return;
  // From the second drag on, the previous step's changes are undone so each step starts from the
  // pre-drag state. For example: down; drag (no undo, count 1); drag (undo, count 2); up (undo,
  // count 0).
  if (dragCount > 0)
    undoChanges();
  updateSnappedCursor();
  currentTool_->mouseDrag();
  ++dragCount;
}

void BasePlugin::onTrackCursor()
{
  if (!currentTool_)
    return;
  updateSnappedCursor();
  currentTool_->trackCursor();
}

void BasePlugin::onIncreaseDiameter()
{
  if (currentTool_)
    currentTool_->increaseDiameter();
}

void BasePlugin::onDecreaseDiameter()
{
  if (currentTool_)
    currentTool_->decreaseDiameter();
}

void BasePlugin::onEditOptions()
{
  if (currentTool_)
    currentTool_->editOptions();
}

bool BasePlugin::loadResourceByName(int32_t type, const std::string& name, char** data, int32_t* size)
{
  // A name lookup passes 0 as the id, which loadResourceData accepts only together with a name.
  if (type == 0 || name.empty())
    return false;
  return loadResourceData(type, 0, name, data, size);
}

bool BasePlugin::loadResourceById(int32_t type, int16_t id, char** data, int32_t* size)
{
  // An id lookup passes an empty name, accepted only with a nonzero id.
  if (type == 0 || id == 0)
    return false;
  return loadResourceData(type, id, std::string(), data, size);
}

bool BasePlugin::loadResourceData(int32_t type, int16_t id, const std::string& name, char** data, int32_t* size)
{
  using namespace qoraipBasePlugin_detail;
  // The outputs are cleared right after the argument check, so every later failure leaves *data
  // null and *size 0.
  if (type == 0 || (name.empty() && id == 0) || !data || !size)
    return false;
  *data = nullptr;
  *size = 0;
  // The stream is checked first so no message text is built when nothing logs.
  auto logFailure = [&](const char* message) {
    if (logStream("StartupLog"))
      startupLog(std::string(message) + std::to_string(id) + "/" + name);
  };
  // The suite is acquired again here; if that fails, the call ends with the outputs cleared.
  if (!acquireSuite(dataFilterSuite, kDataFilterSuiteName, kDataFilterSuiteVersion))
    return false;

  DataFilter filter = nullptr;
  if (dataFilterSuite->newResourceDataFilter(pluginRef_, type, id, name.c_str(), &filter) != 0 || !filter) {
    filter = nullptr;
    // Only an SVG request gets a second try, with svgFallbackType; any other type fails at once.
    if (type == svgType) {
      if (dataFilterSuite->newResourceDataFilter(pluginRef_, svgFallbackType, id, name.c_str(), &filter) != 0 ||
          !filter) {
        logFailure("Could not load resource data for SVG ");
        return false;
      }
    } else {
      logFailure("Could not load resource data for PNGI ");
      return false;
    }
  }

  int32_t largest = 0;
  // The probe makes largest the first position the seek refuses. For 10000 bytes, if seeking past
  // the end fails, then 4096 and 8192 succeed and 12288 fails, giving bufferSize 16384. When no
  // seek fails, largest ends at probeLimit - probeStep and bufferSize equals probeLimit.
  for (int32_t position = probeStep; position < probeLimit; position += probeStep) {
    largest = position;
    if (dataFilterSuite->seekDataFilter(filter, position) != 0)
      break;
  }
  const int32_t bufferSize = largest + probeStep;

  // Unlinks the filter chain one link at a time through each previous filter, stopping at null or
  // at the first unlink error.
  auto releaseFilter = [&]() {
    while (filter) {
      DataFilter previous = nullptr;
      if (dataFilterSuite->unlinkDataFilter(filter, &previous) != 0)
        break;
      filter = previous;
    }
  };

  // The probe left the filter at some position, so it is rewound to 0 before reading.
  if (dataFilterSuite->seekDataFilter(filter, 0) != 0) {
    logFailure("Could not read resource data for ");
    releaseFilter();
    return false;
  }
  // One byte more than the host may fill, so that the closing zero always stays inside.
  char* buffer = new char[static_cast<size_t>(bufferSize) + 1];
  int32_t count = bufferSize;
  // count goes in as the buffer's capacity and comes back as the number of bytes read.
  const HostErr readResult = dataFilterSuite->readDataFilter(filter, buffer, &count);
  releaseFilter();
  // A count outside 0..bufferSize is rejected, which keeps the index used for the terminator
  // inside the array.
  if (readResult != 0 || count < 0 || count > bufferSize) {
    logFailure("Error reading resource data for ");
    delete[] buffer;
    return false;
  }
  // The terminator sits at index count; ownership of buffer then passes to the caller, who frees
  // it with delete[].
  buffer[count] = '\0';
  *data = buffer;
  *size = count;
  return true;
}

void BasePlugin::updateSnappedCursor()
{
  // Tool wrappers are not part of this system, so there is never a current tool to tell.
  if (!currentTool_ || !documentViewSuite || !cursorSnapSuite)
    return;
  DocViewHandle view = nullptr;
  // Only the first view, index 0, is snapped.
  if (documentViewSuite->getNthView(0, &view) != 0 || !view)
    return;
  double scale = 1.0;
  if (Illustrator* app = Illustrator::instance())
    if (Document* document = app->currentDocument())
      scale = document->scaleFactor();
  // With custom constraints and all four flags on, the control string is "AFGLPM v i o"; without
  // custom constraints it is only "G", or "" when snapGEnabled is off.
  const bool custom = cursorSnapSuite->customSnapConstraintsActive(view) != 0;
  std::string control;
  if (custom && snapAFEnabled)
    control += "AF";
  if (snapGEnabled)
    control += "G";
  if (custom) {
    if (snapLEnabled)
      control += "L";
    if (snapPMEnabled)
      control += "PM";
    control += " v i o";
  }
  const ToolMessage* message = toolMessage();
  RealPoint snapped{0.0, 0.0};
  cursorSnapSuite->trackSnappedCursor(view, message ? &message->cursor : nullptr, message ? message->event : nullptr,
                                      control.c_str(), &snapped);
  // The snapped host point is multiplied by the document's scale factor, or by 1 without a
  // document, before reaching the tool.
  RealPoint scaled{snapped.h * scale, snapped.v * scale};
  currentTool_->snappedPosition(ArtboardPoint(scaled));
}

void reportGeneralPluginError(int32_t code)
{
  platform::debuggerOutput("General plugin error: " + std::to_string(code) + "\n");
}

}  // namespace aip
}  // namespace qor
