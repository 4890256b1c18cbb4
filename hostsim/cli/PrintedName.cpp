#include "cli/PrintedName.h"

#include "win/qorwinPrintedName.h"

namespace hostsim {

// One escaping for every line of the run, the Windows layer's own among them.
std::string printedName(const std::string& name)
{
  return qorwin::printedName(name);
}

} // namespace hostsim
