#pragma once
// The standard streams a program was started without (a shell's >&-). The first file the run opened
// would take the lowest free descriptor, 1 for a closed standard output, and then receive what was meant
// for the stream: the summary written into a saved drawing or the preference file. So each closed one is
// held on /dev/null, opened only as a path: no file takes its number, and writing to it fails as writing
// to a closed stream does.
namespace hostsim {

class StandardStreams
{
public:
  // Holds each of descriptors 0, 1 and 2 that is not open. Done first of all, before any file is opened;
  // the holds end with the program (a program it starts finds the streams closed, as this one did).
  static void holdClosed();
  // Whether the descriptor is one that was closed and is held.
  static bool held(int fd);
};

} // namespace hostsim
