/*
 * Free functions that keep dispatcher, menu-item and tool handling behind plain calls. They create
 * and free the dispatcher, route host calls into it, register notifiers, and copy, remove, delete,
 * reset or run registration handles. Most of them return at once when given a null target.
 */
#include "core/qorcorePluginRegistrations.h"

#include "core/qorcoreCallback.h"
#include "core/qorcoreDispatcher.h"
#include "core/qorcoreMenuItem.h"
#include "core/qorcoreMessageType.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcoreTool.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor {
namespace core {
namespace registrations {

Dispatcher* createDispatcher()
{
  return new Dispatcher();
}

void destroyDispatcher(Dispatcher* dispatcher)
{
  delete dispatcher;
}

void dispatch(Dispatcher* dispatcher, const char* caller, const char* selector, void* record)
{
  if (!dispatcher)
    return;
  MessageType type = NoMessageType;
  // A pair that fails conversion, or converts to the custom type, takes the custom route. For
  // example, an unrecognised caller and selector pair reaches dispatchCustomMessage.
  if (!callerSelectorToMessageType(caller, selector, type) || type == CustomMessageType)
    dispatcher->dispatchCustomMessage(caller, selector, record);
  else
    dispatcher->dispatchMessage(type, record);
}

void registerNotifier(Dispatcher* dispatcher, int32_t notifierType, const Callback& callback)
{
  // The notifier is built even when the dispatcher is null; it is then simply discarded.
  Notifier notifier(static_cast<NotifierType>(notifierType), callback);
  if (dispatcher)
    dispatcher->registerNotifier(notifier);
}

MenuItem* copyMenuItem(const MenuItem& item)
{
  return new MenuItem(item);
}

void destroyMenuItem(MenuItem* item)
{
  if (item)
    item->destroy();
}

void deleteMenuItem(MenuItem* item)
{
  delete item;
}

void assignTool(Tool* tool, ToolHandle hostTool)
{
  if (!tool)
    return;
  // The target is overwritten by assignment from a temporary wrapper of the host handle.
  Tool wrapped(hostTool);
  *tool = wrapped;
}

void clearTool(Tool* tool)
{
  if (!tool)
    return;
  Tool empty;
  *tool = empty;
}

void runToolCallback(Tool* tool, int which)
{
  // Nothing runs for a null tool, an empty tool, or a tool with no implementation.
  if (!tool || tool->isEmpty() || !tool->implementation())
    return;
  // Any value of which other than 0 or 1 picks the reselect callback.
  Callback* callback = which == 0 ? tool->selectCallback() : which == 1 ? tool->deselectCallback() : tool->reselectCallback();
  // The callback may replace itself or end its tool: it is freed after its run.
  utils::runHeldCallback(callback);
}

}  // namespace registrations
}  // namespace core
}  // namespace qor
