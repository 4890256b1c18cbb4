#pragma once
// Numbers as the SVG writer writes them: the shortest text that reads back as the same double, in the
// form std::to_chars gives (fixed, or exponent where that is shorter), without "-0".
#include <string>

namespace hostsim {

class SvgNumber
{
public:
  static void append(std::string& out, double v);
};

} // namespace hostsim
