// One host font, known by the host's font key: a counted holder kept once per key in the plug-in's
// font map, and the "AI Font Suite" calls that name and describe the font.
#pragma once

#include "aip/qoraipRetain.h"
#include "hostapi/HostApi.h"

#include <cstdint>
#include <string>

namespace qor {
namespace aip {

class Font
{
public:
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The registered object of the key with one more count, else a new registered one with count 1;
  // null for a null key or without the plug-in's globals.
  static Font* getOrCreate(const FontKey& key);
  // The font of a text-engine font reference (which stays the caller's); null for a null reference or
  // when the host knows no font for it.
  static Font* fromATEFont(const AteFontRef& ateFont);
  // The host's fallback font, with one count for the caller; null when the host names none.
  static Font* defaultFont();
  // Releases what the holder points to, when anything, and nulls it.
  static void resetRef(Font*& holder);

  FontKey key() const { return key_; }
  // One count less; at 0 the object leaves the font map and is freed.
  void release();

  // A new counted text-engine reference of the font, the caller's to release; null when the host has
  // none.
  AteFontRef toATEFont() const;
  // Fills the caller's zero-filled property record and returns its address.
  FontInfoRecord* info(FontInfoRecord* record) const;
  std::string fullName() const;

private:
  // Count 0; registers itself under the key while the plug-in's globals exist.
  explicit Font(FontKey key);
  ~Font() = default;

  // qor::aip::retain, which serves every counted object, raises the count.
  template <class Counted> friend Counted* retain(Counted*);

  int32_t count_ = 0;
  FontKey key_ = nullptr;
};

// Position 48, 49 or 50 of the font suite for a font key, into a zeroed buffer of 4096 units, the host
// told 4095; when checked, a host error gives "". "" without the suite.
using FontNameFunction = HostErr (*)(FontKey, char16_t*, int32_t);
std::string fontName(FontKey key, FontNameFunction FontSuite::*position, bool checked);

// The font suite acquired into its variable when that is empty; whether it holds the suite after.
bool acquireFontSuite();

} // namespace aip
} // namespace qor
