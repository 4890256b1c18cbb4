// Host Unicode strings seen from the document suites, through the application's string suite.
#include "app/Encoding.h"
#include "document/Handles.h"
#include "suites/DocumentSuites.h"

namespace hostsim {

namespace hostsimDocStrings_detail {
// The pointer lives in a function-local static and is returned by reference, so setStringSuite can
// assign it. It is null until set.
const UnicodeStringSuite*& suite()
{
  static const UnicodeStringSuite* table = nullptr;
  return table;
}

} // namespace hostsimDocStrings_detail

void DocumentSuites::setStringSuite(const UnicodeStringSuite* suite)
{
  hostsimDocStrings_detail::suite() = suite;
}

bool DocumentSuites::stringText(HostString s, std::string& out)
{
  out.clear();
  // A null string converts to empty text and succeeds.
  if (!s)
    return true;
  const UnicodeStringSuite* table = hostsimDocStrings_detail::suite();
  if (!table || !table->getStringUtf16)
    return false;
  const char16_t* units = nullptr;
  int32_t n = table->getStringUtf16(s, &units);
  if (n < 0 || (n > 0 && !units))
    return false;
  for (int32_t i = 0; i < n; ++i) {
    uint32_t c = units[i];
    // Joins a high and a low surrogate into one code point: 0xD83D followed by 0xDE00 gives
    // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate is passed on alone.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    appendUtf8(out, c);
  }
  return true;
}

HostErr DocumentSuites::assignString(HostString* out, const std::string& text)
{
  const UnicodeStringSuite* table = hostsimDocStrings_detail::suite();
  if (!out || !table || !table->initStringFromBytes || !table->destroyString)
    return kErrParam;
  // Any string already held is destroyed first, so initStringFromBytes starts from an empty slot.
  if (*out)
    table->destroyString(out);
  return table->initStringFromBytes(out, text.data(), static_cast<int32_t>(text.size()), 1);
}

} // namespace hostsim
