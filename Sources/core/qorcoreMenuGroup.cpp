/*
 * Wraps host menu groups in reference-counted handles. Each constructor starts with an
 * unregistered empty container. It either adopts the container the globals' registry already holds
 * for the host group, raising its count, or fills a new data record that attach registers. release
 * drops one reference and, at zero, unregisters and deletes the container. destroy removes the
 * header item from the host and blanks the shared record, so every handle of the group reads as
 * empty. The queries call the host's menu suite through the header item or group handle, and give
 * false, null or empty when either is missing.
 */
#include "core/qorcoreMenuGroup.h"
#include "core/qorcoreReleaseWithoutGlobals.h"

#include <map>

#include "core/qorcoreMenuItem.h"
#include "core/qorcoreMsgEnv.h"

namespace qor::core {

namespace qorcoreMenuGroup_detail {
// Whether the host item at `index` is there and has the keyboard name `name`; a step that fails or gives
// nothing is no match.
bool itemNamed(const ::MenuSuite* suite, int32_t index, const std::string& name, ::MenuItemHandle& item)
{
  // Cleared first so a failed lookup leaves null; on a false result item may still hold an item
  // whose name did not match, so callers use it only on true.
  item = nullptr;
  const char* keyboardName = nullptr;
  if (suite->getNthMenuItem(index, &item) != 0 || !item)
    return false;
  if (suite->getMenuItemKeyboardName(item, &keyboardName) != 0 || !keyboardName)
    return false;
  // Exact comparison of the whole name.
  return name == keyboardName;
}
} // namespace qorcoreMenuGroup_detail

__IntMenuGroupData::~__IntMenuGroupData() = default;
// The container owns its data record, so deleting the last container deletes the record too.
__IntMenuGroupContainer::~__IntMenuGroupContainer() { delete data; }

MenuGroupEntry::~MenuGroupEntry()
{
  // Deleting a handle releases one reference only: the host group or item itself stays in the
  // menu.
  delete group;
  delete item;
}

MenuGroup::MenuGroup() : container(new __IntMenuGroupContainer()) {}

MenuGroup::MenuGroup(::MenuGroupHandle groupHandle, ::MenuItemHandle headerItem)
    : container(new __IntMenuGroupContainer())
{
  CoreGlobals* globals = msgCoreGlobals();
  // Without the globals the handle stays empty, whatever it was given.
  if (!globals)
    return;
  const ::MenuSuite* suite = aip::msgMenuSuite();
  aip::msgUnicodeStringSuite();
  // Without a group handle there is nothing to share: the handle keeps the header item it was given.
  __IntMenuGroupContainer* registered = nullptr;
  // A registered container wins, and the headerItem argument is then ignored.
  if (groupHandle && globals->menuGroupRegistry.get(groupHandle, registered) && registered) {
    // The fresh container was never registered, so it is deleted directly.
    delete container;
    container = registered;
    ++container->refCount;
    return;
  }
  auto* data = new __IntMenuGroupData();
  data->groupHandle = groupHandle;
  data->headerItem = headerItem;
  const char* name = nullptr;
  // With no header given, all host items are scanned in order and the first whose keyboard name
  // equals the group name becomes the header; with no match or no readable name it stays null, but
  // the group is still registered.
  if (!headerItem && suite && suite->getMenuGroupName(groupHandle, &name) == 0 && name) {
    int32_t count = 0;
    if (suite->countMenuItems(&count) == 0) {
      for (int32_t i = 0; i < count; ++i) {
        ::MenuItemHandle item = nullptr;
        if (qorcoreMenuGroup_detail::itemNamed(suite, i, name, item)) {
          data->headerItem = item;
          break;
        }
      }
    }
  }
  attach(data);
}

MenuGroup::MenuGroup(BuiltinMenuGroup parent, const std::string& text, bool option1, bool plain,
                     bool option4, bool option2)
    : container(new __IntMenuGroupContainer())
{
  if (!msgCoreGlobals())
    return;
  const ::MenuSuite* suite = aip::msgMenuSuite();
  aip::msgUnicodeStringSuite();
  std::string parentName = builtinMenuGroupToName(parent);
  // An unknown built-in group maps to an empty name and leaves the handle empty.
  if (parentName.empty() || !suite)
    return;
  // The group and its header item share this name: parent P with text T gives "P T".
  std::string name = parentName + " " + text;
  // Not plain: a host item is added under the parent first and the group is made as its submenu,
  // so the header is known without searching.
  if (!plain) {
    ::HostString hostText = aip::msgMakeHostString(text);
    ::MenuItemSpec spec{parentName.c_str(), hostText};
    ::MenuItemHandle item = nullptr;
    HostErr err = suite->addMenuItem(aip::msgPluginRef(), name.c_str(), &spec, 1, &item);
    aip::msgDestroyHostString(hostText);
    if (err != 0 || !item)
      return;
    ::MenuGroupHandle group = nullptr;
    if (suite->addMenuGroupAsSubmenu(name.c_str(), option1 ? 1 : 0, item, &group) != 0 || !group)
      return;
    auto* data = new __IntMenuGroupData();
    data->groupHandle = group;
    data->headerItem = item;
    attach(data);
    return;
  }
  // 16 is always set, and the flags add 4, 2 and 1: option4 and option1 alone give 16 + 4 + 1 =
  // 21.
  int32_t options = 16 + (option4 ? 4 : 0) + (option2 ? 2 : 0) + (option1 ? 1 : 0);
  ::MenuGroupHandle group = nullptr;
  if (suite->addMenuGroup(name.c_str(), options, parentName.c_str(), &group) != 0 || !group)
    return;
  int32_t count = 0;
  if (suite->countMenuItems(&count) != 0)
    return;
  auto* data = new __IntMenuGroupData();
  data->groupHandle = group;
  // Scanned from the last item backward, so the latest listed item with that keyboard name becomes
  // the header; none leaves it null.
  for (int32_t i = count - 1; i >= 0; --i) {
    ::MenuItemHandle item = nullptr;
    if (qorcoreMenuGroup_detail::itemNamed(suite, i, name, item)) {
      data->headerItem = item;
      break;
    }
  }
  attach(data);
}

void MenuGroup::attach(__IntMenuGroupData* data)
{
  container->data = data;
  // The container keeps the group handle as its registry key; release and destroy look the entry
  // up by it.
  container->hostHandle = data->groupHandle;
  if (CoreGlobals* globals = msgCoreGlobals())
    globals->menuGroupRegistry.insert(container->hostHandle, container);
}

MenuGroup::~MenuGroup() { release(); }

void MenuGroup::release()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!container)
    return;
  // Once the globals are gone a handle releases nothing registered; a container of no host group, which
  // no registry holds, is still freed by its last handle.
  if (!globals) {
    releaseWithoutGlobals(container, container->hostHandle);
    return;
  }
  // Each handle holds one reference; zero means this was the last handle.
  if (--container->refCount <= 0) {
    // A handle kept past its plug-in's shutdown may go while a later plug-in has registered a record of
    // its own for the group: only this container's own entry is taken out.
    __IntMenuGroupContainer* registered = nullptr;
    if (globals->menuGroupRegistry.get(container->hostHandle, registered) && registered == container)
      globals->menuGroupRegistry.remove(container->hostHandle);
    delete container;
  }
  // Nulled so a second release of this handle does nothing.
  container = nullptr;
}

// The container, its count and the data record stay, so every handle sharing them turns empty at
// once and the last release still frees them; without globals or data nothing happens.
void MenuGroup::destroy()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !container || !container->data)
    return;
  if (container->data->headerItem)
    if (const ::MenuSuite* suite = aip::msgMenuSuite())
      suite->removeMenuItem(container->data->headerItem);
  __IntMenuGroupContainer* registered = nullptr;
  if (globals->menuGroupRegistry.get(container->hostHandle, registered) && registered == container)
    globals->menuGroupRegistry.remove(container->hostHandle);
  container->data->groupHandle = nullptr;
  container->data->headerItem = nullptr;
  container->hostHandle = nullptr;
}

// With no globals, or a missing container on either side, the handle keeps its own group.
MenuGroup& MenuGroup::operator=(const MenuGroup& other)
{
  // "Differ" means different containers: two groups that merely compare equal are still distinct.
  if (container == other.container || !msgCoreGlobals() || !container || !other.container)
    return *this;
  __IntMenuGroupContainer* shared = other.container;
  // The other's count is raised before this handle gives up its own reference.
  ++shared->refCount;
  release();
  container = shared;
  return *this;
}

bool MenuGroup::operator==(const MenuGroup& other) const
{
  if (!container || !other.container)
    return !container && !other.container;
  __IntMenuGroupData* a = container->data;
  __IntMenuGroupData* b = other.container->data;
  if (!a || !b)
    return !a && !b;
  // Two groups with null group handles, empty or destroyed, compare equal.
  if (!a->groupHandle || !b->groupHandle)
    return !a->groupHandle && !b->groupHandle;
  // Live groups compare by header item only: two that both lack a header item are equal.
  return a->headerItem == b->headerItem;
}

bool MenuGroup::operator!=(const MenuGroup& other) const { return !(*this == other); }

::MenuGroupHandle MenuGroup::hostHandle() const
{
  return container && container->data ? container->data->groupHandle : nullptr;
}

::MenuItemHandle MenuGroup::header() const
{
  return container && container->data ? container->data->headerItem : nullptr;
}

::MenuItemHandle MenuGroup::headerItem() const { return header(); }
// A group without a header item but with a group handle is not empty.
bool MenuGroup::isEmpty() const { return !hostHandle() && !header(); }
bool MenuGroup::hasNoHeaderItem() const { return header() == nullptr; }

MenuGroup* MenuGroup::parentGroup() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  ::MenuGroupHandle parent = nullptr;
  if (!header() || !suite || suite->getMenuItemGroup(header(), &parent) != 0 || !parent)
    return nullptr;
  // The caller owns the new handle; the null header makes it share a registered container or
  // search the header by name.
  return new MenuGroup(parent, nullptr);
}

// The returned entries are new and owned by the caller, in host item order.
std::vector<MenuGroupEntry*> MenuGroup::items() const
{
  std::vector<MenuGroupEntry*> entries;
  const ::MenuSuite* suite = aip::msgMenuSuite();
  ::MenuGroupHandle self = hostHandle();
  if (!self || !suite)
    return entries;
  int32_t groupCount = 0;
  if (suite->countMenuGroups(&groupCount) != 0)
    return entries;
  // On duplicate group names emplace keeps the first one seen.
  std::map<std::string, ::MenuGroupHandle> groupsByName;
  for (int32_t i = 0; i < groupCount; ++i) {
    ::MenuGroupHandle group = nullptr;
    const char* name = nullptr;
    if (suite->getNthMenuGroup(i, &group) != 0 || !group)
      continue;
    if (suite->getMenuGroupName(group, &name) != 0 || !name)
      continue;
    groupsByName.emplace(name, group);
  }
  int32_t itemCount = 0;
  if (suite->countMenuItems(&itemCount) != 0)
    return entries;
  for (int32_t i = 0; i < itemCount; ++i) {
    ::MenuItemHandle item = nullptr;
    ::MenuGroupHandle itemGroup = nullptr;
    const char* keyboardName = nullptr;
    if (suite->getNthMenuItem(i, &item) != 0 || !item)
      continue;
    if (suite->getMenuItemGroup(item, &itemGroup) != 0 || itemGroup != self)
      continue;
    if (suite->getMenuItemKeyboardName(item, &keyboardName) != 0 || !keyboardName)
      continue;
    // An item named like some group is taken as that group's header and listed as a subgroup
    // entry; any other item is listed as a plain item.
    auto found = groupsByName.find(keyboardName);
    if (found == groupsByName.end()) {
      auto* entry = new MenuGroupEntry();
      entry->item = new MenuItem(item);
      entries.push_back(entry);
    } else if (found->second != self) {
      auto* entry = new MenuGroupEntry();
      entry->group = new MenuGroup(found->second, item);
      entries.push_back(entry);
    }
  }
  return entries;
}

bool MenuGroup::isEnabled() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  bool8 flag = 0;
  // A failed host call reads as disabled.
  if (!header() || !suite || suite->isMenuItemEnabled(header(), &flag) != 0)
    return false;
  return flag != 0;
}

void MenuGroup::setEnabled(bool enabled)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!header() || !suite)
    return;
  enabled ? suite->enableMenuItem(header()) : suite->disableMenuItem(header());
}

std::string MenuGroup::text() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!header() || !suite)
    return std::string();
  ::HostString text = nullptr;
  std::string result;
  if (suite->getMenuItemText(header(), &text) == 0)
    result = aip::msgHostStringToUtf8(text);
  aip::msgDestroyHostString(text);
  return result;
}

void MenuGroup::setText(const std::string& text)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!header() || !suite)
    return;
  ::HostString hostText = aip::msgMakeHostString(text);
  suite->setMenuItemText(header(), hostText);
  aip::msgDestroyHostString(hostText);
}

bool MenuGroup::optionBit0() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  int32_t options = 0;
  if (!hostHandle() || !suite || suite->getMenuGroupOptions(hostHandle(), &options) != 0)
    return false;
  // Only bit 1 is read: options 21 gives true.
  return (options & 1) != 0;
}

void MenuGroup::setOptionBit0(bool set)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  int32_t options = 0;
  if (!hostHandle() || !suite || suite->getMenuGroupOptions(hostHandle(), &options) != 0)
    return;
  // Read-modify-write keeps the other bits: options 21 with set false becomes 20; if the read
  // fails nothing is written.
  suite->setMenuGroupOptions(hostHandle(), set ? (options | 1) : (options & ~1));
}

} // namespace qor::core
