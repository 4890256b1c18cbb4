#pragma once
// The hostsim program's document actions: --open FILE.svg, --select all|ID[,ID...] and --save FILE.svg,
// run in command-line order with the other actions.
#include "saving/AtomicFile.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace hostsim {

class DocumentOptions
{
public:
  static bool open(const std::string& path, std::ostream& err);
  // "all", or ids separated by commas.
  static bool select(const std::string& list, std::ostream& err);
  // A save of the name the program chose for a bare drawing's result is given byProgram.
  static bool save(const std::string& path, std::ostream& err,
                   AtomicFile::Named named = AtomicFile::Named::byUser);
  // Closes every open drawing as the user closes a document in the host: the plug-in hears that the
  // current one is about to close, then that the current document changed.
  static void closeAll();
  static std::vector<std::string> splitIds(const std::string& list);

private:
  static bool openDrawing(const std::string& path, std::ostream& err);
};

} // namespace hostsim
