/*
 * Wraps host menu items in reference-counted handles that share one container per host item
 * through the globals' registry. The creating constructors go through create, which adds the host
 * item and keeps a clone of the callback in the item's data record. The wrapping constructor
 * shares a registered container or registers a new one. release gives up one reference and frees
 * everything at zero. destroy removes the host item and blanks the shared record, so every handle
 * of it becomes empty.
 */
#include "core/qorcoreMenuItem.h"

#include "core/qorcoreCallback.h"
#include "core/qorcoreMenuGroup.h"
#include "core/qorcoreMsgEnv.h"
#include "core/qorcoreReleaseWithoutGlobals.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor::core {

__IntMenuItemData::~__IntMenuItemData()
{
  // The data record owns its callback clone and deletes it with itself.
  utils::deleteHeldCallback(callback);
}
__IntMenuItemContainer::~__IntMenuItemContainer() { delete data; }

MenuItem::MenuItem() : container(new __IntMenuItemContainer()) {}

MenuItem::MenuItem(const MenuItem& other) : container(other.container)
{
  // Each copy shares the container and adds one reference.
  ++container->refCount;
}

MenuItem::MenuItem(::MenuItemHandle hostHandle) : container(new __IntMenuItemContainer())
{
  aip::msgMenuSuite();
  aip::msgUnicodeStringSuite();
  CoreGlobals* globals = msgCoreGlobals();
  // Without globals or with a null handle the handle stays empty.
  if (!globals || !hostHandle)
    return;
  __IntMenuItemContainer* registered = nullptr;
  // An existing registration is shared, so every handle of the item sees the same callback.
  if (globals->menuItemRegistry.get(hostHandle, registered) && registered) {
    delete container;
    container = registered;
    ++container->refCount;
    return;
  }
  // Wrapping an existing item stores no callback.
  container->hostHandle = hostHandle;
  container->data = new __IntMenuItemData();
  container->data->hostHandle = hostHandle;
  globals->menuItemRegistry.insert(hostHandle, container);
}

MenuItem::MenuItem(BuiltinMenuGroup group, const std::string& text, const Callback& callback)
    : container(new __IntMenuItemContainer())
{
  aip::msgMenuSuite();
  aip::msgUnicodeStringSuite();
  if (!msgCoreGlobals())
    return;
  std::string groupName = builtinMenuGroupToName(group);
  if (groupName.empty())
    return;
  create(groupName, text, callback);
}

MenuItem::MenuItem(const MenuGroup& group, const std::string& text, const Callback& callback)
    : container(new __IntMenuItemContainer())
{
  aip::msgMenuSuite();
  aip::msgUnicodeStringSuite();
  if (!msgCoreGlobals() || group.isEmpty())
    return;
  const ::MenuSuite* suite = aip::msgMenuSuite();
  const char* name = nullptr;
  // An empty or unreadable group name leaves the handle empty.
  if (!suite || suite->getMenuGroupName(group.hostHandle(), &name) != 0 || !name || !*name)
    return;
  create(name, text, callback);
}

void MenuItem::create(const std::string& groupName, const std::string& text, const Callback& callback)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!suite)
    return;
  ::HostString hostText = aip::msgMakeHostString(text);
  // Text "-" makes a separator (option 4, which isSeparator tests); any other text gets option 1.
  int32_t options = text == "-" ? 4 : 1;
  // Group G with text T gives the keyboard name "G T".
  std::string keyboardName = groupName + " " + text;
  ::MenuItemSpec spec{groupName.c_str(), hostText};
  ::MenuItemHandle item = nullptr;
  HostErr err = suite->addMenuItem(aip::msgPluginRef(), keyboardName.c_str(), &spec, options, &item);
  aip::msgDestroyHostString(hostText);
  // On failure the container keeps null data, so the handle is empty and holds no callback.
  if (err != 0 || !item)
    return;
  container->data = new __IntMenuItemData();
  container->data->hostHandle = item;
  container->data->callback = cloneCallback(callback);
  container->hostHandle = item;
  if (CoreGlobals* globals = msgCoreGlobals())
    globals->menuItemRegistry.insert(item, container);
}

MenuItem::~MenuItem() { release(); }

void MenuItem::release()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!container)
    return;
  // Once the globals are gone a handle releases nothing registered; a container of no host item, which
  // no registry holds, is still freed by its last handle.
  if (!globals) {
    releaseWithoutGlobals(container, container->hostHandle);
    return;
  }
  if (--container->refCount <= 0) {
    __IntMenuItemContainer* registered = nullptr;
    // A destroyed item has no host handle and no entry to remove; otherwise only an entry still
    // pointing at this container is removed.
    if (container->hostHandle && globals->menuItemRegistry.get(container->hostHandle, registered) &&
        registered == container)
      globals->menuItemRegistry.remove(container->hostHandle);
    delete container;
  }
  container = nullptr;
}

// The container, its count and the stored callback stay until the last release; every handle
// sharing them becomes empty at once.
void MenuItem::destroy()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !container || !container->data || !container->data->hostHandle)
    return;
  if (const ::MenuSuite* suite = aip::msgMenuSuite())
    suite->removeMenuItem(container->data->hostHandle);
  __IntMenuItemContainer* registered = nullptr;
  if (globals->menuItemRegistry.get(container->hostHandle, registered) && registered == container)
    globals->menuItemRegistry.remove(container->hostHandle);
  container->data->hostHandle = nullptr;
  container->hostHandle = nullptr;
}

MenuItem& MenuItem::operator=(const MenuItem& other)
{
  if (container == other.container || !msgCoreGlobals() || !container || !other.container)
    return *this;
  __IntMenuItemContainer* shared = other.container;
  // The other's count goes up before this handle's own reference is released.
  ++shared->refCount;
  release();
  container = shared;
  return *this;
}

bool MenuItem::operator==(const MenuItem& other) const
{
  if (!container || !other.container)
    return !container && !other.container;
  __IntMenuItemData* a = container->data;
  __IntMenuItemData* b = other.container->data;
  if (!a || !b)
    return !a && !b;
  if (!a->hostHandle || !b->hostHandle)
    return !a->hostHandle && !b->hostHandle;
  // Live items are equal when they wrap the same host item; two empty or destroyed items are equal
  // too.
  return container->hostHandle == other.container->hostHandle;
}

bool MenuItem::operator!=(const MenuItem& other) const { return !(*this == other); }

::MenuItemHandle MenuItem::liveHandle() const
{
  return container && container->data ? container->data->hostHandle : nullptr;
}

::MenuItemHandle MenuItem::hostHandle() const { return liveHandle(); }
bool MenuItem::isEmpty() const { return liveHandle() == nullptr; }

bool MenuItem::isSeparator() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  int32_t options = 0;
  if (!liveHandle() || !suite || suite->getMenuItemOptions(liveHandle(), &options) != 0)
    return false;
  return (options & 4) != 0;
}

MenuGroup* MenuItem::group() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  ::MenuGroupHandle groupHandle = nullptr;
  if (!liveHandle() || !suite || suite->getMenuItemGroup(liveHandle(), &groupHandle) != 0 || !groupHandle)
    return nullptr;
  // The caller owns the new handle; with no header passed, it shares a registered container or
  // searches the header by name.
  return new MenuGroup(groupHandle, nullptr);
}

bool MenuItem::isEnabled() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  bool8 flag = 0;
  if (!liveHandle() || !suite || suite->isMenuItemEnabled(liveHandle(), &flag) != 0)
    return false;
  return flag != 0;
}

void MenuItem::setEnabled(bool enabled)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!liveHandle() || !suite)
    return;
  enabled ? suite->enableMenuItem(liveHandle()) : suite->disableMenuItem(liveHandle());
}

bool MenuItem::isChecked() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  bool8 flag = 0;
  if (!liveHandle() || !suite || suite->isMenuItemChecked(liveHandle(), &flag) != 0)
    return false;
  return flag != 0;
}

void MenuItem::setChecked(bool checked)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (liveHandle() && suite)
    suite->checkMenuItem(liveHandle(), checked ? 1 : 0);
}

std::string MenuItem::text() const
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!liveHandle() || !suite)
    return std::string();
  ::HostString text = nullptr;
  std::string result;
  if (suite->getMenuItemText(liveHandle(), &text) == 0)
    result = aip::msgHostStringToUtf8(text);
  aip::msgDestroyHostString(text);
  return result;
}

void MenuItem::setText(const std::string& text)
{
  const ::MenuSuite* suite = aip::msgMenuSuite();
  if (!liveHandle() || !suite)
    return;
  ::HostString hostText = aip::msgMakeHostString(text);
  suite->setMenuItemText(liveHandle(), hostText);
  aip::msgDestroyHostString(hostText);
}

Callback* MenuItem::callback() const
{
  // After destroy this is null even though the record still holds the callback; the pointer stays
  // owned by the item.
  return liveHandle() ? container->data->callback : nullptr;
}

void MenuItem::setCallback(const Callback& callback)
{
  // An empty or destroyed item ignores the new callback.
  if (!liveHandle())
    return;
  // Clone first: the argument may be the stored callback itself.
  Callback* clone = cloneCallback(callback);
  utils::deleteHeldCallback(container->data->callback);
  container->data->callback = clone;
}

} // namespace qor::core
