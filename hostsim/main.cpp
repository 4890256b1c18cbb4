#include "app/HugePages.h"
#include "cli/Runner.h"
#include "saving/AtomicFile.h"
#include "saving/StandardStreams.h"

#include <iostream>
#include <unistd.h>

// The simulated host: loads a plug-in module and drives it (see cli/Runner.h).
int main(int argc, char** argv)
{
  // Before any file is opened, so that none takes the number of a stream the program was started without.
  hostsim::StandardStreams::holdClosed();
  hostsim::HugePages::ask();
  hostsim::AtomicFile::removeTemporaryFilesOnSignals();
  int code = hostsim::runCommandLine(argc, argv, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1);
  // The summary is what the run has to tell: lost, the run did not do all it was asked.
  if (!std::cout.flush()) {
    std::cerr << "hostsim: the summary could not be written: standard output "
              << (hostsim::StandardStreams::held(STDOUT_FILENO) ? "is closed" : "cannot be written") << "\n";
    if (code == 0)
      code = 1;
  }
  return code;
}
