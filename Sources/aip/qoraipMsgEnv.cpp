/*
 * Gives message and registration code on-demand access to host suites, the plug-in's identity and
 * event dispatcher, the current document, and conversion between UTF-8 and host strings. Each
 * suite accessor passes a cached pointer variable to acquireSuite and returns that variable
 * afterwards, so later calls reuse it. Host strings made by msgMakeHostString are released with
 * msgDestroyHostString. msgHostStringToUtf8 reads their UTF-16 units and encodes them into UTF-8
 * itself.
 */
#include "aip/qoraipMsgEnv.h"

#include "aip/qoraipArtSuites.h"
#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "sdk/qoraiHostUnicodeString.h"

namespace qor::aip {

namespace qoraipMsgEnv_detail {
// Suites only the message and registration classes use; the others are the shared variables.
const NotifierSuite* notifierSuite = nullptr;
const TimerSuite* timerSuite = nullptr;
const AnnotatorSuite* annotatorSuite = nullptr;
const AnnotatorDrawerSuite* annotatorDrawerSuite = nullptr;
const ToolSuite* toolSuite = nullptr;
const void* artboardRangeSuite = nullptr;

// Returns the variable as acquireSuite leaves it, so each caller gets the cached pointer in a
// single expression.
template <typename Table> const Table* acquired(const Table*& variable, const char* name, int32_t version)
{
  acquireSuite(variable, name, version);
  return variable;
}

} // namespace qoraipMsgEnv_detail

const NotifierSuite* msgNotifierSuite()
{
  return qoraipMsgEnv_detail::acquired(qoraipMsgEnv_detail::notifierSuite, kNotifierSuiteName,
                                       kNotifierSuiteVersion);
}

const TimerSuite* msgTimerSuite()
{
  return qoraipMsgEnv_detail::acquired(qoraipMsgEnv_detail::timerSuite, kTimerSuiteName, kTimerSuiteVersion);
}

// The menu, Unicode string and document view accessors use the shared variables, so a suite
// acquired here is also visible to other code that reads those variables.
const MenuSuite* msgMenuSuite() { return qoraipMsgEnv_detail::acquired(menuSuite, kMenuSuiteName, kMenuSuiteVersion); }

const UnicodeStringSuite* msgUnicodeStringSuite()
{
  return qoraipMsgEnv_detail::acquired(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
}

const DocumentViewSuite* msgDocumentViewSuite()
{
  return qoraipMsgEnv_detail::acquired(documentViewSuite, kDocumentViewSuiteName, kDocumentViewSuiteVersion);
}

const AnnotatorSuite* msgAnnotatorSuite()
{
  return qoraipMsgEnv_detail::acquired(qoraipMsgEnv_detail::annotatorSuite, kAnnotatorSuiteName,
                                       kAnnotatorSuiteVersion);
}

const AnnotatorDrawerSuite* msgAnnotatorDrawerSuite()
{
  return qoraipMsgEnv_detail::acquired(qoraipMsgEnv_detail::annotatorDrawerSuite, kAnnotatorDrawerSuiteName,
                                       kAnnotatorDrawerSuiteVersion);
}

const ToolSuite* msgToolSuite()
{
  return qoraipMsgEnv_detail::acquired(qoraipMsgEnv_detail::toolSuite, kToolSuiteName, kToolSuiteVersion);
}

const void* msgFileFormatSuite()
{
  acquireSuite(&fileFormatSuite, kFileFormatSuiteName, kFileFormatSuiteVersion);
  return fileFormatSuite;
}

const void* msgArtboardRangeSuite()
{
  acquireSuite(&qoraipMsgEnv_detail::artboardRangeSuite, kArtboardRangeSuiteName, kArtboardRangeSuiteVersion);
  return qoraipMsgEnv_detail::artboardRangeSuite;
}

PluginRef msgPluginRef()
{
  // Each plug-in accessor gives null or an empty string when no plug-in object exists.
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->pluginRef() : nullptr;
}

// Returned as it stands, without acquiring anything.
const SpBasicSuite* msgHostBasicSuite() { return hostBasicSuite; }

std::string msgPluginName()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->name() : std::string();
}

std::string msgPluginFileName()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->fileName() : std::string();
}

EventDispatcher* msgRouter()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->eventDispatcher() : nullptr;
}

std::string msgToHostDefaultEncoding(const std::string& utf8)
{
  return ai::HostUnicodeString(utf8, ai::HostUnicodeString::kUtf8).toDefaultString();
}

HostString msgMakeHostString(const std::string& utf8)
{
  const UnicodeStringSuite* suite = msgUnicodeStringSuite();
  HostString text = nullptr;
  // Without the suite the result stays null; the byte count is narrowed to int32_t.
  if (suite)
    suite->initStringFromBytes(&text, utf8.data(), static_cast<int32_t>(utf8.size()), 1);
  return text;
}

std::string msgHostStringToUtf8(HostString text)
{
  const UnicodeStringSuite* suite = msgUnicodeStringSuite();
  const char16_t* units = nullptr;
  if (!suite || !text)
    return std::string();
  // count is the number of UTF-16 units; a null units pointer or a count of 0 or less gives an
  // empty string.
  int32_t count = suite->getStringUtf16(text, &units);
  std::string out;
  for (int32_t i = 0; units && i < count; ++i) {
    uint32_t c = units[i];
    // A high surrogate followed by a low one is joined into one code point: D83D DE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner is encoded from
    // its own value.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    // UTF-8 by range: 1 byte below 0x80, 2 below 0x800, 3 below 0x10000, else 4. For example, 0xE9
    // becomes C3 A9 and 0x1F600 becomes F0 9F 98 80.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void msgDestroyHostString(HostString& text)
{
  const UnicodeStringSuite* suite = msgUnicodeStringSuite();
  if (suite && text)
    suite->destroyString(&text);
  // Cleared in every case, so a second call on the same variable does nothing.
  text = nullptr;
}

DocumentHandle msgCurrentDocument()
{
  Illustrator* illustrator = Illustrator::instance();
  Document* document = illustrator ? illustrator->currentDocument() : nullptr;
  // Null when there is no application object or no current document.
  return document ? document->handle() : nullptr;
}

} // namespace qor::aip
