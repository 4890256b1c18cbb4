#pragma once
// The hostsim program's menu action, --menu TEXT|GROUP>TEXT (see MenuOptions.cpp).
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
};

} // namespace hostsim
