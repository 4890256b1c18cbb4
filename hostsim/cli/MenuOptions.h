#pragma once
// The hostsim program's menu action, --menu TEXT|GROUP>TEXT (see MenuOptions.cpp).
#include <iosfwd>
#include <string>
#include <vector>

namespace hostsim {

class HostApp;

class MenuOptions
{
public:
  // The plug-in's menu items as --menu can name them: the text alone where it is unique, else GROUP>TEXT.
  static std::vector<std::string> choosableNames(HostApp& app);
  // Why TEXT names no item that can be chosen (none has it, several do, or it opens a submenu), in words
  // for the user; empty when it names one.
  static std::string problemWith(HostApp& app, const std::string& text);
  // Chooses the join a bare drawing stands for, as --menu TEXT does; but where the item is disabled
  // because select all found nothing to select, the drawing's paths all lying outside its layers (in
  // symbols or definitions nothing draws), none of which the join may take, the drawing is left as it was
  // and no failure, as a join of paths that lie too far apart is.
  static bool chooseJoinOfBareDrawing(HostApp& app, const std::string& text, std::ostream& err);
};

} // namespace hostsim
