// The characters beyond the basic plane typed into a text widget as two WM_CHARs each: the units typed
// and the last typed text at each value-changing event that follows. The high half alone is no
// character yet; a half without its partner types nothing of its own.
#pragma once

#include <string>
#include <vector>

namespace qortest {

struct SurrogateTypingRow
{
  std::u16string units;
  std::vector<std::string> typed;
};

inline const std::vector<SurrogateTypingRow>& surrogateTypingRows()
{
  static const std::vector<SurrogateTypingRow> rows = {
      {u"\U0001F600", {"", "\xF0\x9F\x98\x80"}},
      // The first and the last character beyond the basic plane.
      {u"\U00010000", {"", "\xF0\x90\x80\x80"}},
      {u"\U0010FFFF", {"", "\xF4\x8F\xBF\xBF"}},
      {std::u16string(1, char16_t(0xD83D)) + u"a", {"", "a"}}, // a high half not followed by its low one
      {std::u16string(1, char16_t(0xDE00)), {""}},             // a low half without its high one
  };
  return rows;
}

} // namespace qortest
