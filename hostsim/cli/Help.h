#pragma once
// --help: the command line's form, every action and setting, the plug-in's menu items, the join options and
// where they are kept, and examples. Every name in it from outside (the module's, a menu item's, the
// preference file's as the environment gives it) is printed escaped.
#include <iosfwd>
#include <string>
#include <vector>

namespace hostsim {

struct HelpFacts
{
  struct Action
  {
    std::string name, argumentName, help;
  };
  std::string program, module;
  // The menu item a bare drawing is joined with.
  std::string joinItem;
  std::vector<Action> actions;
  std::vector<std::string> menuItems;
};

void printHelp(const HelpFacts& facts, std::ostream& out);

} // namespace hostsim
