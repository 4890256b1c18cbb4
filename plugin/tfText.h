// Text helpers of the maker's plug-ins: numbers as text through the host, and plain replacement.
#pragma once

#include <cstdint>
#include <string>

namespace tf {

// The value with at most min(precision as unsigned 16 bits, 4) decimals (so -1 gives 4), trailing
// zeros and a bare point dropped. Formatted by the host's user suite, or locally without one.
std::string formatReal(double value, int16_t precision);

// The number the host's conversion yields for the text (its user suite, or the same rule locally
// without one): 0 for text that is no number.
double textToNumber(const std::string& text);

// Whether a number field takes its last keystroke (the text it typed): none typed, a digit, 127 or the
// lead byte of U+F000..U+FFFF, and the point where the field takes one. Anything else is undone.
bool takesKeystroke(const std::string& typed, bool point);

// Every occurrence of from replaced by to, left to right; replacements are never searched again.
// An empty from changes nothing.
std::string replaceAll(const std::string& text, const std::string& from, const std::string& to);

}  // namespace tf
