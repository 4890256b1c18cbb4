/*
 * Keeps one counted wrapper per host font key in the plug-in globals' font map: getOrCreate reuses
 * the registered wrapper or builds one that registers itself, retain raises the count, and release
 * unregisters and frees it at zero. The text-engine and default-font entry points first turn their
 * input into a key.
 */
#include "aip/qoraipFont.h"

#include "aip/qoraipHostRefs.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

#include <vector>

namespace qor {
namespace aip {

Font::Font(FontKey key) : key_(key)
{
  registerWrapper(&PluginGlobals::fontWrappers, key_, this);
}

bool acquireFontSuite()
{
  return acquireSuite(fontSuite, kFontSuiteName, kFontSuiteVersion);
}

Font* Font::getOrCreate(const FontKey& key)
{
  PluginGlobals* globals = wrapperGlobals();
  if (!key || !globals)
    return nullptr;
  acquireFontSuite();
  Font* found = nullptr;
  // A map entry that is present but null is not reused; a new wrapper is made.
  if (globals->fontWrappers.get(key, found) && found)
    return retain(found);
  return retain(new Font(key));
}

Font* Font::fromATEFont(const AteFontRef& ateFont)
{
  if (!ateFont || !acquireFontSuite())
    return nullptr;
  FontKey key = nullptr;
  // When the host fills in no key, it stays null and getOrCreate returns null.
  fontSuite->fontFromAteFont(ateFont, &key);
  return getOrCreate(key);
}

Font* Font::defaultFont()
{
  if (!acquireFontSuite())
    return nullptr;
  FontKey key = nullptr;
  fontSuite->getDefaultFont(-2, &key);
  return getOrCreate(key);
}

void Font::resetRef(Font*& holder)
{
  releaseHeld(holder);
}

void Font::release()
{
  // While any count remains, the wrapper stays in the map for later lookups.
  if (--count_ > 0)
    return;
  unregisterWrapper(&PluginGlobals::fontWrappers, key_, this);
  delete this;
}

AteFontRef Font::toATEFont() const
{
  AteFontRef ateFont = nullptr;
  if (fontSuite)
    fontSuite->fontToAteFont(key_, &ateFont);
  return ateFont;
}

FontInfoRecord* Font::info(FontInfoRecord* record) const
{
  if (fontSuite && record)
    fontSuite->getFontInfo(key_, record);
  return record;
}

std::string fontName(FontKey key, FontNameFunction FontSuite::*position, bool checked)
{
  if (!fontSuite)
    return std::string();
  std::vector<char16_t> buffer(4096, u'\0');
  // The host is told one unit less than the buffer holds, so the last unit stays a terminator.
  HostErr error = (fontSuite->*position)(key, buffer.data(), 4095);
  // Unchecked calls still convert whatever is in the buffer; a buffer the host left untouched
  // gives "".
  if (checked && error != 0)
    return std::string();
  buffer.back() = u'\0';
  return hostStringToUtf8(ai::HostUnicodeString(buffer.data()));
}

std::string Font::fullName() const
{
  return fontName(key_, &FontSuite::getFontFullName, false);
}

} // namespace aip
} // namespace qor
