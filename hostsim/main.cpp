#include "app/HugePages.h"
#include "cli/Runner.h"
#include "saving/AtomicFile.h"

#include <iostream>
#include <unistd.h>

// The simulated host: loads a plug-in module and drives it (see cli/Runner.h).
int main(int argc, char** argv)
{
  hostsim::HugePages::ask(argc, argv);
  hostsim::AtomicFile::removeTemporaryFilesOnSignals();
  return hostsim::runCommandLine(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
}
