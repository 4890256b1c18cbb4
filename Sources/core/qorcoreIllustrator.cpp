/*
 * Implements the process-wide Illustrator object. instance creates it lazily inside the core
 * globals, reached through the plugin's UI globals, and returns null while those globals are
 * missing. Building its data acquires the host suites it uses, brings up the host-facing
 * illustrator instance, and creates the current-document and host-preference objects; the data
 * deletes these in reverse order. Each query first asks for the host-facing instance and returns a
 * neutral value (null, 0, an empty string, false) when there is none.
 */
#include "core/qorcoreIllustrator.h"

#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreCurrentDocument.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreHostPreferences.h"
#include "core/qorcoreMenuGroup.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

__IntIllustratorData::__IntIllustratorData()
{
  aip::acquireSuite(aip::pluginsSuite, kSpPluginsSuiteName, kSpPluginsSuiteVersion);
  aip::acquireSuite(aip::suitesSuite, kSpSuitesSuiteName, kSpSuitesSuiteVersion);
  aip::acquireSuite(aip::fileFormatSuite, kFileFormatSuiteName, kFileFormatSuiteVersion);
  aip::acquireSuite(aip::liveEffectSuite, kLiveEffectSuiteName, kLiveEffectSuiteVersion);
  aip::acquireSuite(aip::menuSuite, kMenuSuiteName, kMenuSuiteVersion);
  aip::acquireSuite(aip::userSuite, kUserSuiteName, kUserSuiteVersion);
  aip::acquireSuite(aip::unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  aip::acquireSuite(aip::filePathSuite, kFilePathSuiteName, kFilePathSuiteVersion);
  // Called only to bring the host-facing instance into being; its result is not kept.
  aip::Illustrator::instance();
  currentDocument = new CurrentDocument();
  hostPreferences = new HostPreferences();
}

__IntIllustratorData::~__IntIllustratorData()
{
  // Deleted in the reverse order of creation.
  delete hostPreferences;
  delete currentDocument;
}

Illustrator::Illustrator() : data(new __IntIllustratorData()) {}

Illustrator::~Illustrator()
{
  delete data;
}

Illustrator* Illustrator::instance()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  CoreGlobals* globals = ui ? ui->coreGlobals : nullptr;
  if (!globals)
    return nullptr;
  // Later calls return the same object kept in the globals.
  if (!globals->coreIllustrator)
    globals->coreIllustrator = new Illustrator();
  return globals->coreIllustrator;
}

CurrentDocument* Illustrator::currentDocument() const
{
  aip::Illustrator* host = aip::Illustrator::instance();
  // The same object every time, but handed out only while the host reports a current document.
  return host && host->currentDocument() ? data->currentDocument : nullptr;
}

void Illustrator::refreshFontCache() const
{
  if (aip::Illustrator* host = aip::Illustrator::instance())
    host->fillFontCache();
}

void Illustrator::clearFontCache() const
{
  if (aip::Illustrator* host = aip::Illustrator::instance())
    host->clearFontCache();
}

int32_t Illustrator::documentCount() const
{
  aip::Illustrator* host = aip::Illustrator::instance();
  return host ? host->documentCount() : 0;
}

int32_t Illustrator::majorVersion() const
{
  aip::Illustrator* host = aip::Illustrator::instance();
  return host ? host->majorVersion() : 0;
}

std::string Illustrator::versionString(bool withRevision) const
{
  aip::Illustrator* host = aip::Illustrator::instance();
  return host ? host->versionString(withRevision) : std::string();
}

bool Illustrator::openURL(const std::string& url) const
{
  aip::Illustrator* host = aip::Illustrator::instance();
  return host && host->openURL(url);
}

int32_t Illustrator::menuGroupCount() const
{
  int32_t count = 0;
  // A missing host or suite, or any nonzero result from the suite, gives 0 rather than whatever
  // count was written.
  if (!aip::Illustrator::instance() || !aip::menuSuite || aip::menuSuite->countMenuGroups(&count) != 0)
    return 0;
  return count;
}

MenuGroup* Illustrator::menuGroupAtIndex(int32_t index) const
{
  MenuGroupHandle group = nullptr;
  // A failed lookup or a null group handle gives null; otherwise the caller gets a new MenuGroup.
  if (!aip::Illustrator::instance() || !aip::menuSuite || aip::menuSuite->getNthMenuGroup(index, &group) != 0 ||
      !group)
    return nullptr;
  // No header item given: the group asks the host for its own.
  return new MenuGroup(wrapMenuGroup(group, nullptr));
}

HostPreferences* Illustrator::hostPreferences() const
{
  // The same object each time, gated on the host-facing instance like currentDocument.
  return aip::Illustrator::instance() ? data->hostPreferences : nullptr;
}

}  // namespace core
}  // namespace qor
