/*
 * Keeps the simulated host's version and interface language in the Runtime area and publishes them
 * through two suites. The version getters read the fields directly. The language text is copied
 * into a block taken from the Blocks area, and a text is mapped back to its code through
 * languageCodes. setLanguage both selects the text and records its code, so a later
 * languageCodeFromText finds it.
 */
#include "app/Runtime.h"

#include "app/Blocks.h"
#include "hostapi/RuntimeSuite.h"
#include "hostapi/StringFormatUtilsSuite.h"
#include "win/qorwinPrintedName.h"

#include <cstring>
#include <ostream>

namespace hostsim {

void Runtime::setLanguage(const std::string& text, int32_t code)
{
  languageText = text;
  // This adds or overwrites the code for this text, and earlier texts stay in the map, so they
  // still resolve after the language changes.
  languageCodes[text] = code;
}

void Runtime::report(std::ostream& out) const
{
  out << "Host version: " << major << "." << minor << "." << revision << ", language "
      << qorwin::printedName(languageText) << "\n";
}

namespace hostsimRuntime_detail {

Runtime& runtime()
{
  return HostApp::instance().area<Runtime>();
}

int32_t getMajorVersion()
{
  return runtime().major;
}

int32_t getMinorVersion()
{
  return runtime().minor;
}

int32_t getRevisionNumber()
{
  return runtime().revision;
}

constexpr int32_t kLanguageSelector = 2;

HostErr getLanguageText(int32_t selector, SPBlockBuffer* outText)
{
  // Only selector 2 is served; any other selector, or a null buffer, is refused before anything is
  // allocated.
  if (!outText || selector != kLanguageSelector)
    return kHostErrBadParameter;
  const std::string& text = runtime().languageText;
  // The extra byte is allocated but neither copied nor counted: for "en_US" 6 bytes are allocated
  // and count is 5.
  void* block = HostApp::instance().area<Blocks>().allocate(text.size() + 1);
  if (!block)
    return kHostErrBadParameter;
  std::memcpy(block, text.data(), text.size());
  outText->block = block;
  outText->count = int32_t(text.size());
  return kHostNoErr;
}

HostErr languageCodeFromText(const char* text, int32_t* outCode)
{
  if (!text || !outCode)
    return kHostErrBadParameter;
  // This is an exact, case-sensitive match on the map's keys; a text never passed to setLanguage,
  // other than the initial en_US, gives kHostErrNotFound.
  auto it = runtime().languageCodes.find(text);
  if (it == runtime().languageCodes.end())
    return kHostErrNotFound;
  *outCode = it->second;
  return kHostNoErr;
}

void install(HostApp& app)
{
  app.area<Runtime>();
  auto& suite = app.publishSuite<RuntimeSuite>(kRuntimeSuiteName, kRuntimeSuiteVersion);
  suite.getMajorVersion = &getMajorVersion;
  suite.getMinorVersion = &getMinorVersion;
  suite.getRevisionNumber = &getRevisionNumber;
  auto& format =
      app.publishSuite<StringFormatUtilsSuite>(kStringFormatUtilsSuiteName, kStringFormatUtilsSuiteVersion);
  format.getLanguageText = &getLanguageText;
  format.languageCodeFromText = &languageCodeFromText;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimRuntime_detail

} // namespace hostsim
