/*
 * Lists the machine's font faces through the Windows GDI enumeration, keeps them as fonts grouped
 * into typefaces by family, and serves them to plug-ins through a table of C functions published
 * as the font suite. The Fonts area fills itself lazily: every query calls load. Load enumerates
 * faces once, adds the fixed Tahoma and Verdana faces as uninstalled when the machine lacks them,
 * and makes Tahoma the default. Suite functions reach the area through HostApp::instance and check
 * their out-pointers before writing. Text-engine references are counted per font, so report can
 * print counts a plug-in never gave back.
 */
#include "text/Fonts.h"

#include "app/Encoding.h"
#include "app/UnicodeStrings.h"
#include "hostapi/FontSuite.h"
#include "win/Windows.h"

#include <algorithm>
#include <ostream>

namespace hostsim {

namespace hostsimFonts_detail {

// Converts a fixed-size UTF-16 field to UTF-8, stopping at the first zero unit or after size units
// when there is no terminator, so a completely full LF_FACESIZE field still converts.
std::string utf8Of(const WCHAR* text, size_t size)
{
  return utf16ToUtf8(std::u16string(text, std::find(text, text + size, 0)));
}

// One enumerated face; fullName is what machineFaces dedupes on and what load later matches
// against.
struct Face
{
  std::string family, style, fullName;
};

// Every face of the machine, family by family, through the Windows layer's font enumeration.
std::vector<Face> machineFaces()
{
  std::vector<Face> faces;
  // A screen device context; without one the list is empty and load then only adds the fixed
  // Windows faces.
  HDC dc = GetDC(nullptr);
  if (!dc)
    return faces;
  // First pass: each family name once, in enumeration order, because the same family is reported
  // once per character set.
  std::vector<std::u16string> families;
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  // DEFAULT_CHARSET with an empty face name asks for every family; the callback returns 1 so
  // enumeration runs to the end.
  EnumFontFamiliesExW(
      dc, &all,
      [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
        auto& list = *reinterpret_cast<std::vector<std::u16string>*>(param);
        std::u16string name(font->lfFaceName, std::find(font->lfFaceName, font->lfFaceName + LF_FACESIZE, 0));
        if (std::find(list.begin(), list.end(), name) == list.end())
          list.push_back(name);
        return 1;
      },
      reinterpret_cast<LPARAM>(&families), 0);
  for (const std::u16string& family : families) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 units; wanted was zero-initialised, so the name stays
    // terminated even when a longer family is cut.
    std::copy(family.begin(), family.begin() + std::ptrdiff_t(std::min<size_t>(family.size(), LF_FACESIZE - 1)),
              wanted.lfFaceName);
    // Second pass: naming one family enumerates each of its styles, again once per character set.
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM param) -> int {
          auto& list = *reinterpret_cast<std::vector<Face>*>(param);
          // The enumeration passes the extended record where it declares the logical font.
          const auto* full = reinterpret_cast<const ENUMLOGFONTEXW*>(font);
          Face face{utf8Of(font->lfFaceName, LF_FACESIZE), utf8Of(full->elfStyle, LF_FACESIZE),
                    utf8Of(full->elfFullName, LF_FULLFACESIZE)};
          // Faces without a full name are skipped, since findByFullName could not tell them apart.
          if (face.fullName.empty())
            return 1;
          // One entry per character set: keep each face once.
          for (const Face& seen : list)
            if (seen.fullName == face.fullName)
              return 1;
          list.push_back(face);
          return 1;
        },
        reinterpret_cast<LPARAM>(&faces), 0);
  }
  // Released after both passes have filled the lists.
  ReleaseDC(nullptr, dc);
  return faces;
}

// Substring test on style names, so "Bold Italic" counts as both bold and italic and "SemiBold"
// counts as bold.
bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

} // namespace hostsimFonts_detail

Fonts::Fonts(HostApp& app) : app_(app) {}

void Fonts::load() const
{
  // Every public query calls load first, so the first query of any kind pays for the enumeration.
  if (loaded_)
    return;
  // Areas are never const objects; the list is only completed here.
  auto& self = const_cast<Fonts&>(*this);
  // Set before any add, because add calls load again; with the flag already true that inner call
  // returns at once instead of recursing.
  self.loaded_ = true;
  for (const auto& face : hostsimFonts_detail::machineFaces())
    self.add(face.family, face.style, face.fullName);
  // The Windows faces the framework names (annotation styles, the fallback font); the Windows layer
  // draws them with its substitute face.
  const char* windowsFaces[][2] = {{"Tahoma", "Regular"},  {"Tahoma", "Bold"},
                                   {"Verdana", "Regular"}, {"Verdana", "Bold"},
                                   {"Verdana", "Italic"},  {"Verdana", "Bold Italic"}};
  for (auto& face : windowsFaces) {
    // Regular faces are named by family alone, as add does by default: {"Verdana","Bold"} gives
    // "Verdana Bold" and {"Tahoma","Regular"} gives "Tahoma".
    std::string fullName = std::string(face[1]) == "Regular" ? face[0] : std::string(face[0]) + " " + face[1];
    // Only faces the machine did not already report are added, and only those are marked
    // uninstalled.
    if (!findByFullName(fullName))
      self.edit(self.add(face[0], face[1], fullName))->installed = false;
  }
  // Not null here: the loop above adds "Tahoma" whenever the enumeration did not supply it.
  self.defaultFont_ = findByFullName("Tahoma")->key;
}

FontKey Fonts::add(const std::string& family, const std::string& style, const std::string& fullName)
{
  // Makes sure the machine faces come first in fonts_, even when a caller adds a font before the
  // first query.
  load();
  using hostsimFonts_detail::contains;
  auto typeface = std::find_if(typefaces_.begin(), typefaces_.end(),
                               [&](const Typeface& t) { return t.family == family; });
  // A new family gets a freshly minted typeface key; later styles of the same family share it.
  if (typeface == typefaces_.end())
    typeface = typefaces_.insert(typefaces_.end(), {app_.mintHandle<TypefaceKey>(), family});
  Font font;
  font.key = app_.mintHandle<FontKey>();
  font.typeface = typeface->key;
  font.family = family;
  font.style = style;
  // Example: family "Verdana" and style "Bold Italic" with no full name give "Verdana Bold
  // Italic"; style "Regular" gives "Verdana".
  font.fullName = !fullName.empty() ? fullName : style == "Regular" ? family : family + " " + style;
  // Joins the family and any non-regular style with a hyphen, then drops every space: "Courier
  // New" with "Bold Italic" becomes "CourierNew-BoldItalic".
  font.postScriptName = family + (style == "Regular" ? "" : "-" + style);
  font.postScriptName.erase(std::remove(font.postScriptName.begin(), font.postScriptName.end(), ' '),
                            font.postScriptName.end());
  // Counted before the push, so a typeface's first font gets index 0 and its second gets 1, which
  // matches its position in styles.
  font.styleIndex = int16_t(styles(font.typeface).size());
  // The host's own words: 1 outline format (0), 3 script (0, Roman), 4 bold, 5 italic.
  font.info.words[4] = contains(style, "Bold") ? 1 : 0;
  font.info.words[5] = contains(style, "Italic") || contains(style, "Oblique") ? 1 : 0;
  fonts_.push_back(font);
  return font.key;
}

const Fonts::Font* Fonts::find(FontKey key) const
{
  load();
  // Linear search; a null key never matches.
  for (const Font& font : fonts_)
    if (key && font.key == key)
      return &font;
  return nullptr;
}

// Casts away const from find's result. The record lives in fonts_, so the pointer stays valid only
// until a later add grows the vector.
Fonts::Font* Fonts::edit(FontKey key) { return const_cast<Font*>(find(key)); }

const Fonts::Font* Fonts::findByFullName(const std::string& fullName) const
{
  load();
  // Returns the first font with that name; machine faces were deduplicated by full name, but add
  // does not check for duplicates.
  for (const Font& font : fonts_)
    if (font.fullName == fullName)
      return &font;
  return nullptr;
}

std::vector<const Fonts::Font*> Fonts::styles(TypefaceKey typeface) const
{
  load();
  std::vector<const Font*> result;
  // Style order is insertion order in fonts_, which is also what styleIndex counts.
  for (const Font& font : fonts_)
    if (typeface && font.typeface == typeface)
      result.push_back(&font);
  return result;
}

const std::string* Fonts::typefaceName(TypefaceKey typeface) const
{
  load();
  for (const Typeface& t : typefaces_)
    if (typeface && t.key == typeface)
      return &t.family;
  return nullptr;
}

AteFontRef Fonts::retainAteFont(FontKey key)
{
  // Unknown fonts get a null reference. A font that already has a reference reuses it and gains a
  // count, so two calls for one font return the same handle with count 2.
  if (!find(key))
    return nullptr;
  for (auto& entry : ateFonts_)
    if (entry.second.font == key) {
      ++entry.second.count;
      return entry.first;
    }
  AteFontRef ref = app_.mintHandle<AteFontRef>();
  // Entries are never erased, even at count zero. A released reference therefore still resolves
  // through fontOfAteFont, and the next retain for that font reuses it.
  ateFonts_[ref] = {key, 1};
  return ref;
}

FontKey Fonts::fontOfAteFont(AteFontRef ateFont) const
{
  auto found = ateFonts_.find(ateFont);
  return found == ateFonts_.end() ? nullptr : found->second.font;
}

bool Fonts::releaseAteFont(AteFontRef ateFont)
{
  auto found = ateFonts_.find(ateFont);
  // Does not go below zero: a release after the last count returns false and changes nothing.
  if (found == ateFonts_.end() || found->second.count <= 0)
    return false;
  --found->second.count;
  return true;
}

int Fonts::outstandingAteFonts() const
{
  int total = 0;
  for (const auto& entry : ateFonts_)
    total += entry.second.count;
  return total;
}

void Fonts::report(std::ostream& out) const
{
  if (int outstanding = outstandingAteFonts())
    out << "text-engine font references not released: " << outstanding << "\n";
}

namespace hostsimFonts_detail {

// The suite functions take no context argument, so they reach the area through the application
// instance.
Fonts& fonts()
{
  return HostApp::instance().area<Fonts>();
}

HostErr countFonts(int32_t* outCount)
{
  if (!outCount)
    return kHostErrBadParameter;
  *outCount = int32_t(fonts().fonts().size());
  return kHostNoErr;
}

HostErr getNthFont(int32_t index, FontKey* outFont)
{
  if (!outFont)
    return kHostErrBadParameter;
  // Indices run from 0 to count - 1 over fonts(); an out-of-range index gives not-found rather
  // than a bad parameter.
  if (index < 0 || size_t(index) >= fonts().fonts().size())
    return kHostErrNotFound;
  *outFont = fonts().fonts()[size_t(index)].key;
  return kHostNoErr;
}

HostErr countTypefaceStyles(TypefaceKey typeface, int32_t* outCount)
{
  // An unknown typeface is a bad parameter, while an out-of-range style index in
  // getTypefaceStyleFont is not-found.
  if (!outCount || !fonts().typefaceName(typeface))
    return kHostErrBadParameter;
  *outCount = int32_t(fonts().styles(typeface).size());
  return kHostNoErr;
}

HostErr getTypefaceStyleFont(TypefaceKey typeface, int32_t style, FontKey* outFont)
{
  if (!outFont || !fonts().typefaceName(typeface))
    return kHostErrBadParameter;
  auto styles = fonts().styles(typeface);
  if (style < 0 || size_t(style) >= styles.size())
    return kHostErrNotFound;
  *outFont = styles[size_t(style)]->key;
  return kHostNoErr;
}

HostErr getFontTypeface(FontKey font, TypefaceKey* outTypeface, int16_t* outStyle)
{
  const Fonts::Font* found = fonts().find(font);
  // Checked after the lookup, so an unknown font and a null out-pointer give the same error.
  if (!found || !outTypeface || !outStyle)
    return kHostErrBadParameter;
  *outTypeface = found->typeface;
  *outStyle = found->styleIndex;
  return kHostNoErr;
}

// The int32_t argument is ignored; the same default comes back whatever is passed.
HostErr getDefaultFont(int32_t, FontKey* outFont)
{
  if (!outFont)
    return kHostErrBadParameter;
  *outFont = fonts().defaultFont();
  return kHostNoErr;
}

HostErr getFontInfo(FontKey font, FontInfoRecord* outInfo)
{
  const Fonts::Font* found = fonts().find(font);
  if (!found || !outInfo)
    return kHostErrBadParameter;
  *outInfo = found->info;
  return kHostNoErr;
}

// Reports the query28 field, which stays 0 unless a test sets it through edit.
HostErr fontQuery28(FontKey font, int32_t* outValue)
{
  const Fonts::Font* found = fonts().find(font);
  if (!found || !outValue)
    return kHostErrBadParameter;
  *outValue = found->query28;
  return kHostNoErr;
}

HostErr fontToAteFont(FontKey font, AteFontRef* outAteFont)
{
  if (!outAteFont)
    return kHostErrBadParameter;
  // Each successful call adds one count, which a matching release must give back; otherwise report
  // lists it.
  AteFontRef ref = fonts().retainAteFont(font);
  if (!ref)
    return kHostErrBadParameter;
  *outAteFont = ref;
  return kHostNoErr;
}

HostErr fontFromAteFont(AteFontRef ateFont, FontKey* outFont)
{
  FontKey key = fonts().fontOfAteFont(ateFont);
  // A null or unknown reference maps to a null key and fails here, but a reference whose count has
  // fallen to zero still maps.
  if (!outFont || !key)
    return kHostErrBadParameter;
  *outFont = key;
  return kHostNoErr;
}

// Writes at most maxUnits units and a terminator.
HostErr copyName(const std::string& name, char16_t* buffer, int32_t maxUnits)
{
  // The buffer needs room for maxUnits + 1 units; with maxUnits 0 only the terminator is written.
  if (!buffer || maxUnits < 0)
    return kHostErrBadParameter;
  std::u16string units = utf8ToUtf16(name);
  // Truncates by UTF-16 units: a 10-unit name with maxUnits 4 writes 4 units, then the zero at
  // buffer[4].
  size_t count = std::min(units.size(), size_t(maxUnits));
  std::copy(units.begin(), units.begin() + std::ptrdiff_t(count), buffer);
  buffer[count] = 0;
  return kHostNoErr;
}

HostErr getFontFullName(FontKey font, char16_t* buffer, int32_t maxUnits)
{
  const Fonts::Font* found = fonts().find(font);
  return found ? copyName(found->fullName, buffer, maxUnits) : kHostErrBadParameter;
}

HostErr getFontFaceName(FontKey font, char16_t* buffer, int32_t maxUnits)
{
  const Fonts::Font* found = fonts().find(font);
  return found ? copyName(found->family, buffer, maxUnits) : kHostErrBadParameter;
}

HostErr getFontName50(FontKey font, char16_t* buffer, int32_t maxUnits)
{
  const Fonts::Font* found = fonts().find(font);
  // Copies the hyphenated, space-free name built in add.
  return found ? copyName(found->postScriptName, buffer, maxUnits) : kHostErrBadParameter;
}

HostErr getTypefaceName(TypefaceKey typeface, HostString* outName)
{
  const std::string* name = fonts().typefaceName(typeface);
  if (!name)
    return kHostErrBadParameter;
  // Unlike the other name getters, this one writes through the UnicodeStrings area into a
  // HostString instead of a caller buffer.
  return HostApp::instance().area<UnicodeStrings>().writeUtf8(outName, *name);
}

void install(HostApp& app)
{
  // Creates the area at install time; its fonts are still listed only on the first query.
  app.area<Fonts>();
  // Fills the published suite's function slots with this file's functions.
  auto& suite = app.publishSuite<FontSuite>(kFontSuiteName, kFontSuiteVersion);
  suite.countFonts = &countFonts;
  suite.getNthFont = &getNthFont;
  suite.countTypefaceStyles = &countTypefaceStyles;
  suite.getTypefaceStyleFont = &getTypefaceStyleFont;
  suite.getFontTypeface = &getFontTypeface;
  suite.getFontInfo = &getFontInfo;
  suite.getDefaultFont = &getDefaultFont;
  suite.fontToAteFont = &fontToAteFont;
  suite.fontFromAteFont = &fontFromAteFont;
  suite.fontQuery28 = &fontQuery28;
  suite.getFontFullName = &getFontFullName;
  suite.getFontFaceName = &getFontFaceName;
  suite.getFontName50 = &getFontName50;
  suite.getTypefaceName = &getTypefaceName;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimFonts_detail

} // namespace hostsim
