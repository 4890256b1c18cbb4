#pragma once
// Numbers as the SVG writer writes them: the shortest text that reads back as the same double, in the
// form std::to_chars gives (fixed, or exponent where that is shorter), without "-0".
#include <cstddef>
#include <string>

namespace hostsim {

class SvgNumber
{
public:
  // An infinity or NaN has no place in a drawing: it is written as 0 and counted, and a drawing whose
  // text needed one is not saved.
  static void append(std::string& out, double v);
  static std::string text(double v);
  // How many numbers that were not finite this thread was given to write.
  static size_t notFinite();
};

} // namespace hostsim
