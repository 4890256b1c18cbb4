#include "app/AtomicFile.h"
#include "cli/Runner.h"

#include <iostream>
#include <unistd.h>

// The simulated host: loads a plug-in module and drives it (see cli/Runner.h).
int main(int argc, char** argv)
{
  hostsim::AtomicFile::removeTemporaryFilesOnSignals();
  return hostsim::runCommandLine(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
