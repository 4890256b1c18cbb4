/*
 * Runs the plug-in object's lifecycle and its menu and notifier handlers. The constructor checks
 * the host version and creates the shared About and preference objects only when the plug-in is
 * active, so every later phase tests prefs and does nothing while it is null. Start-up loads
 * preferences, installs the About menu, acquires the user and Unicode string suites, adds three
 * menu items and registers a document-changed notifier; post-startup builds the About dialog and
 * the panel. Shutdown destroys widgets and items, deletes the shared objects and releases only the
 * suites this client acquired.
 */
#include "panelPlugin.h"

#include "aip/qoraipSuite.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreCurrentDocument.h"
#include "core/qorcoreDispatcher.h"
#include "core/qorcoreIllustrator.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcorePlugin.h"
#include "panelJoinDrivers.h"
#include "tfAbout.h"
#include "tfGlobals.h"
#include "tfPrefs.h"

namespace panel {

tf::About* about = nullptr;
tf::tfPrefs* prefs = nullptr;
const UnicodeStringSuite* unicodeStringSuite = nullptr;

namespace panelPlugin_detail {
// Which of the two suites the client acquired itself, so that it releases only those.
bool acquiredUserSuite = false;
bool acquiredUnicodeStringSuite = false;

// Returns true only when this call filled the pointer: a pointer already set, or no host basic
// suite, leaves it untouched and yields false, so release later skips the host call for it.
template <class Suite>
bool acquire(const Suite*& pointer, const char* name, int32_t version)
{
  const SpBasicSuite* basic = qor::aip::hostBasicSuite;
  if (pointer || !basic)
    return false;
  const void* table = nullptr;
  // A failed acquire or a null table leaves the pointer unchanged.
  if (basic->acquireSuite(name, version, &table) != 0 || !table)
    return false;
  pointer = static_cast<const Suite*>(table);
  return true;
}

template <class Suite>
void release(const Suite*& pointer, bool& acquired, const char* name, int32_t version)
{
  // The pointer and flag are cleared either way; the host is told only about suites acquired here.
  if (acquired && qor::aip::hostBasicSuite)
    qor::aip::hostBasicSuite->releaseSuite(name, version);
  acquired = false;
  pointer = nullptr;
}

using Handler = qor::core::__Callback<Plugin>;
} // namespace panelPlugin_detail

Plugin::Plugin(qor::core::Plugin* facade) : plugin(facade)
{
  plugin->setName("Junctate");
  tf::globals = tfGlobals();
  tf::globals.checkHostVersion("Junctate");
  // Inactive: about and prefs stay null, which each lifecycle hook and startCommand test before
  // doing anything.
  if (!tf::globals.active)
    return;
  tf::globals.resetAngles();
  tf::globals.resetToolState();
  about = new tf::About();
  prefs = new tf::tfPrefs();
  prefs->setDefaults();
  about->prefs = prefs;
}

Plugin::~Plugin() = default;

void Plugin::onStartup()
{
  using namespace panelPlugin_detail;
  if (!prefs)
    return;
  prefs->loadPreferences();
  tf::installAboutMenu(*about);
  acquiredUserSuite = acquire(userSuite, kUserSuiteName, kUserSuiteVersion);
  acquiredUnicodeStringSuite = acquire(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  panelItem = qor::core::MenuItem(qor::core::ToolPalettesBuiltinMenuGroup, "Junctate",
                                  Handler(this, &Plugin::onTogglePanelItem));
  junctateItem = qor::core::MenuItem(qor::core::ObjectsPathsPopupBuiltinMenuGroup, "Junctate",
                                     Handler(this, &Plugin::onJunctateMenu));
  assimilateItem = qor::core::MenuItem(qor::core::ObjectsPathsPopupBuiltinMenuGroup, "Assimilate",
                                       Handler(this, &Plugin::onAssimilateMenu));
  plugin->setMenuUpdateCallback(Handler(this, &Plugin::onMenuUpdate));
  prefs->readKeys();
  if (qor::core::Dispatcher* dispatcher = plugin->dispatcher())
    dispatcher->registerNotifier(
        qor::core::Notifier(qor::core::DocumentChangedNotifierType, Handler(this, &Plugin::onDocumentChanged)));
}

void Plugin::onPostStartup()
{
  if (!prefs)
    return;
  tf::buildAboutDialog(*about);
  prefs->postStartup();
  buildPanel();
}

void Plugin::onPreShutdown()
{
  if (!prefs)
    return;
  about->dialog.destroy();
  prefs->preShutdown();
}

void Plugin::onShutdown()
{
  using namespace panelPlugin_detail;
  if (!prefs)
    return;
  // The group and item inside about are destroyed before about itself is deleted; the suites are
  // released last.
  panel.destroy();
  panelItem.destroy();
  junctateItem.destroy();
  assimilateItem.destroy();
  about->aboutGroup.destroy();
  about->aboutItem.destroy();
  delete about;
  about = nullptr;
  delete prefs;
  prefs = nullptr;
  release(userSuite, acquiredUserSuite, kUserSuiteName, kUserSuiteVersion);
  release(unicodeStringSuite, acquiredUnicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
}

// The commands need selected art; a host that counts a document but has no current one (while
// closing) has none.
void Plugin::onMenuUpdate()
{
  panelItem.setChecked(panel.isVisible());
  qor::core::Illustrator* host = qor::core::Illustrator::instance();
  // With no current document the selection is false and both commands are disabled.
  qor::core::CurrentDocument* document = host && host->documentCount() >= 1 ? host->currentDocument() : nullptr;
  const bool selection = document && document->anyLayerHasSelectedArt();
  junctateItem.setEnabled(selection);
  assimilateItem.setEnabled(selection);
}

void Plugin::onDocumentChanged()
{
  qor::core::Illustrator* host = qor::core::Illustrator::instance();
  // The panel's widgets work only while at least one document is open.
  panelWidgets.setEnabled(host && host->documentCount() >= 1);
}

void Plugin::onTogglePanelItem()
{
  panel.setShown(!panel.isVisible());
}

void Plugin::onJunctateMenu()
{
  runJunctateCommand();
}

void Plugin::onAssimilateMenu()
{
  runAssimilateCommand();
}

void Plugin::startCommand()
{
  if (!prefs)
    return;
  // The flag is set even when no check is due, so later commands never test autoCheck or checkDue
  // again.
  if (!prefs->checkStarted) {
    prefs->checkStarted = true;
    if (prefs->autoCheck && prefs->checkDue)
      prefs->checkForUpdate(false);
  }
  // The fields are read before the keys are written, so what is saved is the panel's current text.
  readOptionFields();
  prefs->writeKeys();
}

void Plugin::runJunctateCommand()
{
  startCommand();
  // Taken after startCommand, so the join runs with the options just read from the panel.
  const tfGlobals& o = tf::globals;
  runJunctate(o.distance, o.angle, o.smooth, o.straight);
}

void Plugin::runAssimilateCommand()
{
  startCommand();
  const tfGlobals& o = tf::globals;
  runAssimilate(o.distance, o.angle, o.smooth, o.straight);
}

}  // namespace panel
