// The hostsim program's menu action: --menu TEXT chooses the plug-in's menu item with that text, as a
// user would: the host first updates the item (("AI Menu", "AI Update")), and only an enabled item is
// then chosen (("AI Menu", "AI Go")). Where several items carry the text, "GROUP>TEXT" names one.
#include "cli/MenuOptions.h"

#include "app/App.h"
#include "cli/CommandOutcome.h"
#include "cli/Runner.h"
#include "document/Workspace.h"
#include "ui/MenuItems.h"
#include "ui/Menus.h"
#include "win/qorwinPrintedName.h"

#include <ostream>
#include <vector>

namespace hostsim {

namespace hostsimMenuOptions_detail {

std::string qualifiedName(Menus& menus, const Menus::Item& item)
{
  const Menus::Group* group = menus.findGroup(item.group);
  return (group ? group->name : std::string()) + ">" + item.text;
}

std::vector<MenuItemHandle> matchingItems(Menus& menus, const std::string& text)
{
  std::vector<MenuItemHandle> found;
  for (const Menus::Item& item : menus.items())
    if (!item.removed && (item.text == text || qualifiedName(menus, item) == text))
      found.push_back(item.handle);
  return found;
}

// The item as --menu can name it: its text alone where that is unique, else GROUP>TEXT.
std::string choosableName(Menus& menus, const Menus::Item& item)
{
  return matchingItems(menus, item.text).size() == 1 ? item.text : qualifiedName(menus, item);
}

// The group whose submenu this item opens, or null.
const Menus::Group* submenuOf(Menus& menus, MenuItemHandle item)
{
  for (const Menus::Group& group : menus.groups())
    if (group.headerItem == item)
      return &group;
  return nullptr;
}

} // namespace hostsimMenuOptions_detail

std::string MenuOptions::problemWith(HostApp& app, const std::string& text)
{
  using namespace hostsimMenuOptions_detail;
  Menus& menus = app.area<Menus>();
  std::vector<MenuItemHandle> found = matchingItems(menus, text);
  if (found.empty())
    return "the plug-in has no menu item \"" + qorwin::printedName(text) + "\" (./run --help lists them)";
  if (found.size() > 1) {
    std::string problem = "\"" + qorwin::printedName(text) + "\" names several items; choose one of:";
    for (MenuItemHandle handle : found)
      problem += "\n  " + qorwin::printedName(qualifiedName(menus, *menus.findItem(handle)));
    return problem;
  }
  if (const Menus::Group* submenu = submenuOf(menus, found.front())) {
    std::string problem = "\"" + qorwin::printedName(text) + "\" opens a submenu; choose one of its items:";
    for (const Menus::Item& item : menus.items())
      if (!item.removed && item.group == submenu->handle)
        problem += " \"" + qorwin::printedName(choosableName(menus, item)) + "\"";
    return problem;
  }
  return std::string();
}

namespace hostsimMenuOptions_detail {

bool chooseAction(HostApp& app, const std::string& text, std::ostream& err)
{
  Menus& menus = app.area<Menus>();
  if (const std::string problem = MenuOptions::problemWith(app, text); !problem.empty()) {
    err << "hostsim: --menu: " << problem << "\n";
    return false;
  }
  std::vector<MenuItemHandle> found = matchingItems(menus, text);
  MenuItems& items = app.area<MenuItems>();
  items.update(found.front());
  const Menus::Item* item = menus.findItem(found.front());
  if (!item || item->removed) {
    err << "hostsim: --menu: \"" << qorwin::printedName(text) << "\" went away\n";
    return false;
  }
  if (!item->enabled) {
    err << "hostsim: --menu: \"" << qorwin::printedName(text) << "\" is disabled"
        << CommandOutcome::nothingToWorkOn() << "\n";
    return false;
  }
  CommandOutcome outcome(app);
  if (HostErr result = items.choose(found.front()); result != 0) {
    err << "hostsim: --menu: \"" << qorwin::printedName(text) << "\" answered " << result << "\n";
    return false;
  }
  return outcome.finish("menu", text, err);
}

} // namespace hostsimMenuOptions_detail

std::vector<std::string> MenuOptions::choosableNames(HostApp& app)
{
  using namespace hostsimMenuOptions_detail;
  Menus& menus = app.area<Menus>();
  std::vector<std::string> names;
  for (const Menus::Item& item : menus.items())
    if (!item.removed && !item.text.empty() && !submenuOf(menus, item.handle))
      names.push_back(choosableName(menus, item));
  return names;
}

namespace hostsimMenuOptions_detail {

const CommandAction menuCommand("menu", "TEXT|GROUP>TEXT", "choose the plug-in's menu item with this text",
                                &chooseAction);

} // namespace hostsimMenuOptions_detail

} // namespace hostsim
