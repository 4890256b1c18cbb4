#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cstdio>

namespace qorwinPrintedName_detail {

// The length of the valid UTF-8 character at name[i], or 0 when the byte there starts none (a stray
// continuation byte, an overlong form, a surrogate, a code point past U+10FFFF, or a character cut short).
size_t utf8Length(std::string_view name, size_t i)
{
  const auto at = [&](size_t k) { return k < name.size() ? static_cast<unsigned char>(name[k]) : 0u; };
  const unsigned c = at(i);
  size_t length = 0;
  unsigned low = 0x80, high = 0xBF; // the range of the byte after the first
  if (c >= 0xC2 && c <= 0xDF) {
    length = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    length = 3;
    low = c == 0xE0 ? 0xA0 : 0x80;
    high = c == 0xED ? 0x9F : 0xBF;
  } else if (c >= 0xF0 && c <= 0xF4) {
    length = 4;
    low = c == 0xF0 ? 0x90 : 0x80;
    high = c == 0xF4 ? 0x8F : 0xBF;
  } else {
    return 0;
  }
  if (at(i + 1) < low || at(i + 1) > high)
    return 0;
  for (size_t k = 2; k < length; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF)
      return 0;
  return length;
}

// The code point of the valid UTF-8 character of length bytes at name[i].
unsigned codePoint(std::string_view name, size_t i, size_t length)
{
  static const unsigned firstBits[] = {0, 0, 0x1F, 0x0F, 0x07};
  unsigned c = static_cast<unsigned char>(name[i]) & firstBits[length];
  for (size_t k = 1; k < length; ++k)
    c = (c << 6) | (static_cast<unsigned char>(name[i + k]) & 0x3F);
  return c;
}

// The characters that act on a terminal or on how the line reads, though they are valid UTF-8: the C1
// controls (some terminals act on them as on an escape), the marks and overrides of writing direction
// (which reorder what follows them, so that one name reads as another), and the line and paragraph
// separators.
bool actsOnTheLine(unsigned c)
{
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// The characters a line shows nothing of: Unicode's default-ignorable code points (the soft hyphen, the
// zero-width space and joiners, the invisible operators, the fillers, the variation selectors, the tag
// characters, the byte order mark, and those kept for such marks) and the interlinear annotation marks.
// Each can hide a character of a name, or a whole text (tags spell one out unseen).
bool drawsNothing(unsigned c)
{
  static const unsigned ranges[][2] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C}, {0x115F, 0x1160}, {0x17B4, 0x17B5},
      {0x180B, 0x180F},   {0x200B, 0x200F},   {0x202A, 0x202E}, {0x2060, 0x206F}, {0x3164, 0x3164},
      {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},   {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3},
      {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
  };
  for (const auto& range : ranges)
    if (c >= range[0] && c <= range[1])
      return true;
  return false;
}

// Of those, the ones text needs to read right, where they stand between (or, a selector, after) letters
// of their own: the joiners U+200C and U+200D (Persian, the Indic scripts, emoji sequences) and the
// Mongolian vowel separator between two letters; the variation selectors right after the letter whose
// form they choose (an emoji's, an ideograph's, a Mongolian letter's).
bool isJoiner(unsigned c)
{
  return c == 0x200C || c == 0x200D || c == 0x180E;
}

bool isSelector(unsigned c)
{
  return (c >= 0x180B && c <= 0x180D) || c == 0x180F || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0xE0100 && c <= 0xE01EF);
}

// A letter such a mark may stand by: a character past ASCII that shows (a joiner or selector beside an
// ASCII letter only hides something between plain letters).
bool isLetterPastAscii(unsigned c)
{
  return c >= 0x80 && !actsOnTheLine(c) && !drawsNothing(c);
}

} // namespace qorwinPrintedName_detail

namespace qorwin {

std::string printedName(std::string_view name)
{
  using namespace qorwinPrintedName_detail;
  std::string out;
  out.reserve(name.size());
  // What the character before printed as it is was: a letter past ASCII, or a selector kept after one.
  bool afterLetter = false, afterSelector = false;
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    char escape[16];
    const bool letter = afterLetter, selector = afterSelector;
    afterLetter = afterSelector = false;
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n' || c == '\r' || c == '\t') {
      out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : "\\t";
    } else if (c < 0x20 || c == 0x7f) {
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const size_t length = utf8Length(name, i); length == 0) {
      // Not UTF-8: the byte as it is would be read by the terminal as some other character, or none.
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    } else {
      const unsigned point = codePoint(name, i, length);
      const size_t next = i + length;
      const size_t nextLength = utf8Length(name, next);
      const bool kept = isLetterPastAscii(point) || (isSelector(point) && letter) ||
                        (isJoiner(point) && (letter || selector) && nextLength > 0 &&
                         isLetterPastAscii(codePoint(name, next, nextLength)));
      if (kept) {
        out.append(name.substr(i, length));
        afterLetter = isLetterPastAscii(point);
        afterSelector = isSelector(point);
      } else {
        std::snprintf(escape, sizeof escape, point > 0xFFFF ? "\\U%08x" : "\\u%04x", point);
        out += escape;
      }
      i = next - 1;
    }
  }
  return out;
}

size_t printedCut(std::string_view text, size_t most)
{
  using namespace qorwinPrintedName_detail;
  size_t end = 0;
  while (end < text.size()) {
    const size_t length = std::max<size_t>(1, utf8Length(text, end));
    if (end + length > most)
      break;
    end += length;
  }
  return end;
}

} // namespace qorwin
