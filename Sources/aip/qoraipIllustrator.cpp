/*
 * Wraps the host application as a singleton. The constructor acquires the host suites into shared
 * suite pointers and records the host instance of the main window, and most methods read through
 * those pointers, giving 0, false, null or 1.0 when a suite is missing. The singleton owns the
 * current document wrapper and replaces it whenever the host's current document changes. Fonts are
 * wrapped through Font::getOrCreate and are either cached under their lower-cased full names or
 * scanned on demand. Application contexts form a stack, so pushAppContext and popAppContext must
 * come in pairs, and the two UI-scale preferences are cached after their first good read.
 */
#include "aip/qoraipIllustrator.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipFont.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipPlatformServices.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "sdk/qoraiSPBlockBuffer.h"
#include "utils/qorutilsStrings.h"

namespace qor {
namespace aip {

Illustrator::Illustrator()
{
  acquireSuite(pluginsSuite, kSpPluginsSuiteName, kSpPluginsSuiteVersion);
  acquireSuite(contextSuite, kContextSuiteName, kContextSuiteVersion);
  acquireSuite(documentListSuite, kDocumentListSuiteName, kDocumentListSuiteVersion);
  acquireSuite(foldersSuite, kFoldersSuiteName, kFoldersSuiteVersion);
  acquireFontSuite();
  acquireSuite(preferenceSuite, kPreferenceSuiteName, kPreferenceSuiteVersion);
  acquireSuite(runtimeSuite, kRuntimeSuiteName, kRuntimeSuiteVersion);
  acquireSuite(stringFormatUtilsSuite, kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion);
  acquireSuite(toolboxSuite, kToolboxSuiteName, kToolboxSuiteVersion);
  acquireSuite(urlSuite, kURLSuiteName, kURLSuiteVersion);
  // Version 19 only for host 24.x from 24.2 on.
  const int32_t major = majorVersion();
  const int32_t minor = minorVersion();
  const int32_t documentVersion =
      (major == 24 && minor != 0 && minor != 1) ? kDocumentSuiteVersion19 : kDocumentSuiteVersion16;
  acquireSuite(documentSuite, kDocumentSuiteName, documentVersion);
  acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
  acquireSuite(filePathSuite, kFilePathSuiteName, kFilePathSuiteVersion);
  acquireSuite(uiThemeSuite, kUserInterfaceThemeSuiteName, kUserInterfaceThemeSuiteVersion);

  PlatformWindow mainWindow = nullptr;
  // Without the context suite the main window stays null and is still handed to
  // hostInstanceOfWindow.
  if (contextSuite)
    contextSuite->getMainWindow(&mainWindow);
  hostInstance_ = platform::hostInstanceOfWindow(mainWindow);
}

Illustrator::~Illustrator()
{
  // Cached fonts keep their counts: clearFontCache releases them.
  delete currentDocument_;
}

template <class Visit> void Illustrator::forEachHostFont(Visit visit) const
{
  int32_t count = 0;
  if (!fontSuite || fontSuite->countFonts(&count) != 0)
    return;
  for (int32_t index = 0; index < count; ++index) {
    FontKey key = nullptr;
    // A failing index or a null key is skipped, not treated as the end of the list.
    if (fontSuite->getNthFont(index, &key) != 0 || !key)
      continue;
    if (Font* font = Font::getOrCreate(key); font && visit(font))
      return;
  }
}

void Illustrator::fillFontCache()
{
  // Emptying first gives back the counts of a previous fill, so refilling does not keep stale
  // fonts.
  clearFontCache();
  forEachHostFont([this](Font* font) {
    // Insert fails for a name already present, so the later font's count is given back here.
    if (!fontCache.insert(utils::utf8ToLower(font->fullName()), font))
      font->release();
    // Returning false keeps the scan going through every host font.
    return false;
  });
}

void Illustrator::clearFontCache()
{
  for (auto& entry : fontCache)
    Font::resetRef(entry.second);
  fontCache.clear();
}

Font* Illustrator::fontByName(const std::string& name)
{
  const std::string wanted = utils::utf8ToLower(name);
  Font* found = nullptr;
  // Once the cache is filled it is the only source, so a name missing from it yields null without
  // asking the host.
  if (!fontCache.isEmpty()) {
    // The cache keeps its own count, so the caller gets an extra one.
    if (fontCache.get(wanted, found) && found)
      retain(found);
    return found;
  }
  forEachHostFont([&](Font* font) {
    if (utils::utf8ToLower(font->fullName()) == wanted) {
      // The matching font keeps the visitor's count, which passes to the caller.
      found = font;
      return true;
    }
    font->release();
    return false;
  });
  return found;
}

Illustrator* Illustrator::instance()
{
  BasePlugin* plugin = BasePlugin::instance();
  PluginGlobals* globals = plugin ? plugin->globals() : nullptr;
  return globals ? globals->illustrator : nullptr;
}

Document* Illustrator::currentDocument()
{
  DocumentHandle current = nullptr;
  // kHostErrNotFound without the suite makes a missing suite behave like a failed query.
  HostErr error = documentSuite ? documentSuite->getCurrentDocument(&current) : kHostErrNotFound;
  if (currentDocument_) {
    // The wrapper is reused only while its handle is still the host's current document; a wrapper
    // of an earlier document is deleted.
    if (error == 0 && currentDocument_->handle() == current)
      return currentDocument_;
    delete currentDocument_;
    currentDocument_ = nullptr;
  }
  // A new wrapper is made only after the host confirms a non-null current document.
  if (error != 0 || !current)
    return nullptr;
  currentDocument_ = new Document();
  return currentDocument_;
}

int32_t Illustrator::documentCount() const
{
  int32_t count = 0;
  // The count stays 0 when the suite is missing or the host leaves it unset.
  if (documentListSuite)
    documentListSuite->countDocuments(&count);
  return count;
}

int32_t Illustrator::majorVersion() const
{
  return runtimeSuite ? runtimeSuite->getMajorVersion() : 0;
}

int32_t Illustrator::minorVersion() const
{
  return runtimeSuite ? runtimeSuite->getMinorVersion() : 0;
}

int32_t Illustrator::revisionNumber() const
{
  return runtimeSuite ? runtimeSuite->getRevisionNumber() : 0;
}

std::string Illustrator::versionString(bool withRevision) const
{
  // For example, 24 and 2 with revision 1 give "24.2", or "24.2.1" with the revision.
  std::string text = std::to_string(majorVersion()) + "." + std::to_string(minorVersion());
  if (withRevision)
    text += "." + std::to_string(revisionNumber());
  return text;
}

int32_t Illustrator::appLanguage() const
{
  return hostLanguageCode();
}

bool Illustrator::openURL(const std::string& url) const
{
  if (!canOpenURL() || !urlSuite)
    return false;
  // The UTF-8 text is converted to the platform's default encoding before the host sees it.
  std::string platformText = ai::HostUnicodeString(url, ai::HostUnicodeString::kUtf8).toDefaultString();
  // The host call receives a writable, NUL-terminated copy of the converted text.
  std::vector<char> buffer(platformText.begin(), platformText.end());
  buffer.push_back('\0');
  return urlSuite->openURL(buffer.data()) != 0;
}

void Illustrator::pushAppContext()
{
  BasePlugin* plugin = BasePlugin::instance();
  AppContext context = nullptr;
  if (contextSuite && plugin && contextSuite->pushAppContext(plugin->pluginRef(), &context) == 0) {
    appContexts.pushBack(context);
    return;
  }
  // A refused push is recorded as an empty entry, so that the matching pop does not close the
  // enclosing context.
  appContexts.pushBack(nullptr);
}

void Illustrator::popAppContext()
{
  if (appContexts.isEmpty())
    return;
  // A null entry is still popped, so pushes and pops stay paired, but the host is only asked to
  // pop real contexts.
  AppContext context = appContexts.back();
  appContexts.popBack();
  if (context && contextSuite)
    contextSuite->popAppContext(context);
}

bool Illustrator::isDarkUI() const
{
  return uiThemeSuite && uiThemeSuite->isDarkUI() != 0;
}

Color Illustrator::hostThemeItem(int32_t context, int32_t item) const
{
  // This default record becomes the color when there is no theme suite.
  ThemeColorRecord record{1.0, 0.0, 0.0, 0.0};
  if (uiThemeSuite)
    uiThemeSuite->getThemeColor(context == 10 ? 1 : 0, item, &record);
  return Color(record);
}

Color Illustrator::themeColor(int32_t context, int32_t role) const
{
  const bool dark = isDarkUI();
  auto grey = [](double g) { return Color(g, g, g, 1.0); };
  switch (role) {
  case 10: {
    Color color = hostThemeItem(context, 0);
    if (!dark) {
      for (double* c : {&color.r, &color.g, &color.b})
        *c = std::min(*c + *c * 0.09, 1.0);
    }
    return color;
  }
  case 20:
    return dark ? grey(0.835) : grey(0.0);
  case 30:
    return dark ? grey(0.443) : grey(0.584);
  case 40:
    return hostThemeItem(context, 3);
  case 60:
    return hostThemeItem(context, 4);
  case 70:
    return hostThemeItem(context, 2);
  case 80:
    return dark ? grey(0.1) : grey(0.388);
  case 90:
    return dark ? grey(0.25) : grey(0.886);
  default:
    return hostThemeItem(context, -1);
  }
}

double Illustrator::uiBrightness() const
{
  Color color = themeColor(10, 10);
  // Plain channel average: for example, 0.6, 0.6 and 0.9 give 0.7.
  return (color.g + color.r + color.b) / 3.0;
}

bool Illustrator::isUIScaled()
{
  if (scaleUICached)
    return scaleUI;
  int32_t value = 0;
  // A failed read or a negative value returns false without caching, so the next call asks the
  // host again.
  if (!preferenceSuite || preferenceSuite->getIntegerPreference(nullptr, "UIPreferences/scaleUI", &value) != 0 ||
      value < 0)
    return false;
  scaleUI = value != 0;
  scaleUICached = true;
  return scaleUI;
}

double Illustrator::snapUIScaleFactor()
{
  if (snapFactorCached)
    return snapFactor;
  int32_t value = 0;
  if (!preferenceSuite ||
      preferenceSuite->getIntegerPreference(nullptr, "UIPreferences/snapUIScaleFactor", &value) != 0)
    return 1.0;
  // Values other than 0 and 1 give 1.0 without caching.
  if (value != 0 && value != 1)
    return 1.0;
  // Preference 1 means a factor of 1.5 and 0 means 1.0; from then on the cached value is returned.
  snapFactor = value == 1 ? 1.5 : 1.0;
  snapFactorCached = true;
  return snapFactor;
}

int32_t hostLanguageCode()
{
  // The suite is acquired here so that this free function does not depend on the singleton's
  // constructor.
  if (!acquireSuite(stringFormatUtilsSuite, kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion))
    return 0;
  std::string text;
  {
    ai::SPBlockBuffer buffer;
    stringFormatUtilsSuite->getLanguageText(2, buffer.record());
    // The buffer's scope ends right after its bytes are copied into text, and an empty buffer
    // leaves text empty.
    if (buffer.data() && buffer.count() > 0)
      text.assign(buffer.data(), static_cast<size_t>(buffer.count()));
  }
  int32_t code = 0;
  // The code stays 0 if the host does not set it.
  stringFormatUtilsSuite->languageCodeFromText(text.c_str(), &code);
  return code;
}

bool canOpenURL()
{
  if (!acquireSuite(urlSuite, kURLSuiteName, kURLSuiteVersion))
    return false;
  return urlSuite->canOpenURL() != 0;
}

}  // namespace aip
}  // namespace qor
