/*
 * Routes host messages to the plug-in's callbacks. dispatchMessage refuses a message type already
 * on the dispatch stack, and for notifies it refuses only the same notifier type. It wraps the raw
 * record in a typed Message through buildMessage, while DispatchScope sets and restores the
 * current message around the routing. Notifiers of one type share one host notifier, whose
 * callback runs each registered Notifier with its prepared message. Artboard notifier types also
 * start a shared timer that polls the current document and raises them by comparing snapshots.
 * Timers are kept one per name.
 */
#include "core/qorcoreDispatcher.h"

#include "aip/qoraipArtboard.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipEventDispatcher.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipNotifier.h"
#include "aip/qoraipTimer.h"
#include "core/qorcoreAnnotator.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreImplPointer.h"
#include "core/qorcoreMessage.h"
#include "core/qorcoreMsgEnv.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcoreTimer.h"
#include "utils/qorutilsCallback.h"
#include "utils/qorutilsHeldCallback.h"

#include <memory>

namespace qor::core {

namespace qorcoreDispatcher_detail {

// Host notifier names for types that notifierTypeToName does not name are this prefix followed by
// the type's number.
const char* const kCustomNotifierPrefix = "__QOR_CORE_CUSTOM_NOTIFIER_";
// Appended to the plug-in's name to name the artboard poll timer.
const char* const kArtboardTimerSuffix = " __QOR_CORE_ARTBOARD_TIMER";

// These four types are the ones registerNotifier hands to the artboard poll timer.
bool isArtboardKind(NotifierType type)
{
  return type == ArtboardsAddedNotifierType || type == ArtboardsRemovedNotifierType ||
         type == ArtboardsChangedNotifierType || type == CurrentArtboardChangedNotifierType;
}

// Picks the Message class from the type's numeric value, by single values and ranges tested in
// order; an unmatched value gives null. Annotator and timer messages need the registered object
// whose host handle matches the record, and give null when none does. Each result is newly
// allocated and owned by the caller.
Message* buildMessage(__IntDispatcherData& data, MessageType type, void* record)
{
  int32_t t = type;
  if (t == 10)
    return new ActionMessage(type, record);
  if (t == 20 || t == 30) {
    auto* host = static_cast<const aip::AnnotationMsgRecord*>(record);
    // A linear search over the registered annotators; the first one whose host handle matches the
    // record's annotator is used.
    for (auto& entry : data.annotatorsByName)
      if (entry.second && entry.second->hostHandle() == host->annotator)
        return new AnnotatorMessage(*entry.second, type, record);
    return nullptr;
  }
  if (t >= 40 && t <= 70)
    return new ClipboardMessage(type, record);
  if (t >= 80 && t <= 110)
    return new FileFormatMessage(type, record);
  if (t == 120 || t == 130)
    return new FilterMessage(type, record);
  if (t >= 140 && t <= 160)
    return new LayerListMessage(type, record);
  switch (t) {
  case 170:
    return new LiveEffectEditParamsMessage(type, record);
  case 180:
    return new LiveEffectGoMessage(type, record);
  case 190:
    return new LiveEffectInterpolateMessage(type, record);
  case 200:
    return new LiveEffectInputMessage(type, record);
  case 210:
    return new LiveEffectConvertColorSpaceMessage(type, record);
  case 220:
    return new LiveEffectScaleParamsMessage(type, record);
  case 230:
    return new LiveEffectMergeMessage(type, record);
  case 240:
    return new LiveEffectGetSVGFilterMessage(type, record);
  case 250:
    return new LiveEffectAdjustColorsMessage(type, record);
  case 260:
    return new LiveEffectIsCompatibleMessage(type, record);
  default:
    break;
  }
  if (t == 270 || t == 280) {
    MenuItem item(static_cast<const aip::MenuMsgRecord*>(record)->menuItem);
    return new MenuMessage(item, type, record);
  }
  if (t >= 300 && t <= 380)
    return new ObjectSetMessage(type, record);
  if (t >= 390 && t <= 490)
    return new CustomArtMessage(type, record);
  if (t >= 500 && t <= 530)
    return new PreferencesMessage(type, record);
  if (t == 540) {
    auto* host = static_cast<const aip::TimerMsgRecord*>(record);
    // Empty timers are skipped; the first registered timer whose host handle matches the record's
    // timer is used.
    for (auto& entry : data.timersByName)
      if (entry.second && !entry.second->isEmpty() && entry.second->hostHandle() == host->timer)
        return new TimerMessage(*entry.second, type, record);
    return nullptr;
  }
  if (t >= 550 && t <= 670) {
    Tool tool(static_cast<const aip::ToolMsgRecord*>(record)->tool);
    // The previous tool message is freed, and a separate ToolMessage for the same record is kept
    // in lastToolMessage, apart from the one returned.
    delete data.lastToolMessage;
    data.lastToolMessage = nullptr;
    data.lastToolMessage = new ToolMessage(tool, type, record);
    return new ToolMessage(tool, type, record);
  }
  if (t >= 680 && t <= 790)
    return new ToolboxMessage(type, record);
  if (t == 800)
    return new TransformAgainMessage(type, record);
  if (t >= 810 && t <= 830)
    return new WorkspaceMessage(type, record);
  if (t >= 840 && t <= 860)
    return new PluginMessage(type, record);
  if (t >= 870 && t <= 940)
    return new AdapterMessage(type, record);
  if (t == 950 || t == 960)
    return new PropertiesMessage(type, record);
  return nullptr;
}

// Holds what one dispatch set up and takes it down again on every way out, exceptions included.
class DispatchScope
{
public:
  // Sets the dispatching flag, pushes a stack entry for the type and counts the depth. Only the
  // outermost dispatch frees the message kept from the previous outermost dispatch. That message
  // therefore stays readable after its dispatch ends, until the next outermost dispatch starts.
  DispatchScope(CoreGlobals& globals, __IntDispatcherData& data, MessageType type)
      : globals(globals), data(data), wasDispatching(globals.dispatching), outer(data.currentMessage),
        outermost(data.depth == 0)
  {
    globals.dispatching = true;
    DispatchStackEntry entry;
    entry.type = type;
    globals.dispatchStack.push_back(entry);
    ++data.depth;
    if (outermost) {
      delete data.retainedMessage;
      data.retainedMessage = nullptr;
      data.currentMessage = nullptr;
      outer = nullptr;
    }
  }

  // The message of this dispatch becomes the current one; a null one leaves the current message.
  void setMessage(Message* message)
  {
    // The scope owns the message whatever its value, so a message built here is freed when the
    // scope ends, unless the outermost scope keeps it.
    own.reset(message);
    if (message)
      data.currentMessage = message;
  }

  void beginNotify()
  {
    notifying = true;
    // Saves the outer notify window; this dispatch's prepared messages start at the current end of
    // the shared vector. Example: an outer notify with base 0 and three messages gives a nested
    // notify base 3.
    savedBase = data.notifyBase;
    savedCount = data.notifyCount;
    data.notifyBase = globals.preparedNotifyMessages.size();
    data.notifyCount = 0;
  }

  ~DispatchScope()
  {
    if (notifying) {
      // Only this dispatch's own prepared messages go; an outer notify dispatch keeps its own.
      while (globals.preparedNotifyMessages.size() > data.notifyBase) {
        delete globals.preparedNotifyMessages.back();
        globals.preparedNotifyMessages.pop_back();
      }
      data.notifyBase = savedBase;
      data.notifyCount = savedCount;
    }
    // The stack entry, the flag and the depth are undone in the reverse order of the constructor.
    globals.dispatchStack.pop_back();
    globals.dispatching = wasDispatching;
    --data.depth;
    // The outermost scope moves its message into retainedMessage; a nested scope restores the
    // outer message and frees its own through the unique_ptr.
    if (outermost) {
      // Whatever a callback left current (a prepared notify message is freed above) goes with it.
      data.retainedMessage = own.release();
      data.currentMessage = data.retainedMessage;
    } else {
      data.currentMessage = outer;
    }
  }

private:
  CoreGlobals& globals;
  __IntDispatcherData& data;
  bool wasDispatching;
  // The message current on entry; it is cleared for the outermost scope and restored by nested
  // ones.
  Message* outer;
  bool outermost;
  std::unique_ptr<Message> own;
  bool notifying = false;
  size_t savedBase = 0;
  size_t savedCount = 0;
};

} // namespace qorcoreDispatcher_detail

// ---- Dispatcher ----

namespace qorcoreDispatcher_detail {
// Only the first Dispatcher constructed becomes the instance; destroying that one clears it, and a
// later one does not take its place.
Dispatcher* theDispatcher = nullptr;
}

Dispatcher::Dispatcher() : dispatcherData(new __IntDispatcherData())
{
  if (!qorcoreDispatcher_detail::theDispatcher)
    qorcoreDispatcher_detail::theDispatcher = this;
}

Dispatcher::~Dispatcher()
{
  delete dispatcherData;
  dispatcherData = nullptr;
  if (qorcoreDispatcher_detail::theDispatcher == this)
    qorcoreDispatcher_detail::theDispatcher = nullptr;
}

Dispatcher* Dispatcher::instance() { return qorcoreDispatcher_detail::theDispatcher; }

const Message* Dispatcher::currentMessage() const
{
  // Null once the dispatcher's data is gone.
  return dispatcherData ? dispatcherData->currentMessage : nullptr;
}

int32_t Dispatcher::dispatchMessage(MessageType type, void* message)
{
  using namespace qorcoreDispatcher_detail;
  aip::EventDispatcher* router = msgRouter();
  CoreGlobals* globals = msgCoreGlobals();
  // Without dispatcher state, router or globals, the message is reported as Handled without being
  // routed.
  if (!dispatcherData || !router || !globals)
    return Handled;
  if (!message)
    return NotDispatched;
  std::string caller, selector;
  // Types with no caller and selector pair are not dispatched.
  if (!messageTypeToCallerSelector(type, caller, selector))
    return NotDispatched;

  // Re-entry guard: the whole stack is searched. A notify message is refused only when its
  // notifier type equals the one recorded for a notify entry, so different notifications can nest.
  if (globals->dispatching) {
    for (auto it = globals->dispatchStack.begin(); it != globals->dispatchStack.end(); ++it) {
      if (it->type != type)
        continue;
      if (type != NotifyMessageType)
        return Refused;
      const char* name = static_cast<const aip::NotifierMsgRecord*>(message)->notifierType;
      if (notifierNameToType(name ? name : "") == it->notifierType)
        return Refused;
    }
  }

  // From here every return, and an exception too, restores the dispatch state through the scope's
  // destructor.
  DispatchScope scope(*globals, *dispatcherData, type);

  if (type == MenuGoMessageType) {
    // The built message is cast to MenuMessage and made current before the item's callback runs.
    auto* menu = static_cast<MenuMessage*>(buildMessage(*dispatcherData, type, message));
    scope.setMessage(menu);
    const MenuItem* item = menu->menuItem();
    // The callback may replace itself or end its item: it is freed after its run.
    if (item)
      utils::runHeldCallback(item->callback());
    // Menu go messages are answered by the item's callback alone and are never passed to the
    // router.
    return Handled;
  }

  if (type == NotifyMessageType) {
    const auto* record = static_cast<const aip::NotifierMsgRecord*>(message);
    // Records the notifier type on this dispatch's stack entry for the re-entry guard of nested
    // dispatches.
    globals->dispatchStack.back().notifierType = notifierNameToType(record->notifierType ? record->notifierType : "");
    scope.beginNotify();
    // Only the first monolith whose host notifier matches the record prepares messages. It
    // prepares one per registered Notifier, with null for null entries, so the index i in
    // onHostNotify lines up with the notifier list.
    for (auto& entry : dispatcherData->monolithsByType) {
      __IntDispatcherData::__NotifierMonolith* monolith = entry.second;
      if (!monolith || !monolith->hostNotifier || monolith->hostNotifier->hostHandle() != record->notifier)
        continue;
      if (monolith->notifiers)
        for (Notifier* notifier : *monolith->notifiers)
          globals->preparedNotifyMessages.push_back(notifier ? new NotifyMessage(*notifier, type, message)
                                                            : nullptr);
      break;
    }
    // notifyCount bounds which notifiers onHostNotify may serve. Example: base 3 and a vector now
    // of size 5 give 2.
    dispatcherData->notifyCount = globals->preparedNotifyMessages.size() - dispatcherData->notifyBase;
  } else {
    scope.setMessage(buildMessage(*dispatcherData, type, message));
  }

  // A router answer of 1 maps to NotHandled; any other answer counts as Handled.
  int32_t answer = router->routeMessage(caller.c_str(), selector.c_str(), message);
  return answer == 1 ? NotHandled : Handled;
}

int32_t Dispatcher::dispatchCustomMessage(const char* caller, const char* selector, void* message)
{
  aip::EventDispatcher* router = msgRouter();
  if (!dispatcherData || !router)
    return Handled;
  // Null caller or selector becomes an empty string.
  std::string callerText = caller ? caller : "";
  std::string selectorText = selector ? selector : "";
  __IntDispatcherData& data = *dispatcherData;
  // Owned by this call: a nested custom message must not free the outer dispatch's message.
  struct Scope
  {
    __IntDispatcherData& data;
    Message* outer;
    bool outermost;
    std::unique_ptr<Message> own;
    // Mirrors DispatchScope's message handling without the dispatch stack or re-entry guard, so
    // custom messages can nest to any depth.
    ~Scope()
    {
      --data.depth;
      if (outermost) {
        data.retainedMessage = own.release();
        data.currentMessage = data.retainedMessage;
      } else {
        data.currentMessage = outer;
      }
    }
  } scope{data, data.currentMessage, data.depth == 0, nullptr};
  // The depth rises only after the scope exists, so the scope's destructor always has a matching
  // increment to undo.
  ++data.depth;
  if (scope.outermost) {
    delete data.retainedMessage;
    data.retainedMessage = nullptr;
  }
  scope.own.reset(new CustomMessage(callerText, selectorText, CustomMessageType, message));
  // The custom message is current for the whole routing, including nested dispatches that restore
  // it on their way out.
  data.currentMessage = scope.own.get();
  int32_t answer = router->routeMessage(callerText.c_str(), selectorText.c_str(), message);
  return answer == 1 ? NotHandled : Handled;
}

void Dispatcher::registerNotifier(const Notifier& notifier)
{
  using namespace qorcoreDispatcher_detail;
  aip::EventDispatcher* router = msgRouter();
  CoreGlobals* globals = msgCoreGlobals();
  // An empty handle has no type to subscribe to.
  if (!dispatcherData || !router || !globals || notifier.isEmpty())
    return;
  __IntDispatcherData& data = *dispatcherData;
  NotifierType type = notifier.type();
  std::string hostName = notifierTypeToName(type);
  if (hostName.empty())
    hostName = kCustomNotifierPrefix + std::to_string(static_cast<int32_t>(type));

  utils::Vector<Notifier*>* list = nullptr;
  // The first registration of a type creates its list, host notifier and monolith. Later ones
  // append unless an equal notifier is already listed.
  if (data.notifiersByType.get(type, list)) {
    for (Notifier* registered : *list)
      if (registered && *registered == notifier)
        return;
  } else {
    list = new utils::Vector<Notifier*>();
    data.notifiersByType.insert(type, list);
    // Globals point at this data so that onHostNotify, which gets no arguments, can find the
    // prepared messages.
    globals->notifierDispatchData = &data;
    auto* monolith = new __IntDispatcherData::__NotifierMonolith();
    std::string name = aip::msgPluginName() + " Notifier " + std::to_string(static_cast<int32_t>(type));
    // The host notifier's callback is bound to the monolith, which shares the type's list with
    // notifiersByType.
    monolith->hostNotifier = new aip::Notifier(
        name, hostName,
        new utils::__Callback<__IntDispatcherData::__NotifierMonolith>(
            monolith, &__IntDispatcherData::__NotifierMonolith::onHostNotify));
    monolith->hostNotifier->activate();
    monolith->notifiers = list;
    // Registered as Borrowed; the monolith's destructor deletes the host notifier.
    router->addNotifier(monolith->hostNotifier, aip::EventDispatcher::Ownership::Borrowed);
    data.monolithsByType.insert(type, monolith);
  }
  // A copy is stored, so the caller's handle may go away.
  list->pushBack(new Notifier(notifier));

  if (isArtboardKind(type)) {
    if (!data.pollTimer) {
      // Created once, inactive, with its callback bound to this data; it is only activated below
      // when a poll type is first added.
      data.pollTimer = new aip::Timer(aip::msgPluginName() + kArtboardTimerSuffix, 0.02,
                                      new utils::__Callback<__IntDispatcherData>(
                                          &data, &__IntDispatcherData::onArtboardPoll));
      data.pollTimer->deactivate();
      router->addTimer(data.pollTimer);
    }
    // insert is true only for a type not yet polled, which is when the timer is activated.
    if (data.polledTypes.insert(type))
      data.pollTimer->activate();
  }
}

void Dispatcher::registerTimer(const Timer& timer)
{
  aip::EventDispatcher* router = msgRouter();
  if (!dispatcherData || !router || timer.isEmpty())
    return;
  std::string name = timer.name();
  Timer* earlier = nullptr;
  // An existing timer of the same name is taken off the router and freed before the new one is
  // stored, so each name keeps one timer.
  if (dispatcherData->timersByName.get(name, earlier)) {
    router->removeTimerIfRegistered(earlier->hostTimer());
    delete earlier;
    dispatcherData->timersByName.remove(name);
  }
  // The stored copy is made by assignment; the router is given the host timer of the caller's
  // handle.
  auto* kept = new Timer();
  *kept = timer;
  dispatcherData->timersByName.insert(name, kept);
  router->addTimer(timer.hostTimer());
}

void Dispatcher::unregisterTimer(const Timer& timer)
{
  if (!dispatcherData)
    return;
  // Matches by host timer, not by name, and removes only the first match; the router registration
  // is not touched here.
  for (auto it = dispatcherData->timersByName.begin(); it != dispatcherData->timersByName.end(); ++it)
    if (it->second && it->second->hostTimer() == timer.hostTimer()) {
      Timer* kept = it->second;
      dispatcherData->timersByName.erase(it);
      delete kept;
      return;
    }
}

// ---- __IntDispatcherData ----

__IntDispatcherData::__NotifierMonolith::~__NotifierMonolith() { delete hostNotifier; }

// Runs each enabled notifier that has a callback, in registration order, with its prepared message
// current while it runs. Indices at or past notifyCount have no prepared message and are skipped,
// for example a notifier added by one of the callbacks.
void __IntDispatcherData::__NotifierMonolith::onHostNotify()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals || !globals->notifierDispatchData || !notifiers || notifiers->isEmpty())
    return;
  __IntDispatcherData* data = globals->notifierDispatchData;
  for (size_t i = 0; i < notifiers->size(); ++i) {
    Notifier* notifier = (*notifiers)[i];
    if (!notifier || !notifier->isEnabled() || !notifier->callback() || i >= data->notifyCount)
      continue;
    // A callback that throws leaves the message to the notify dispatch, which resets it on its way out.
    Message* saved = data->currentMessage;
    // The prepared message sits at notifyBase plus the notifier's index, as laid out by
    // dispatchMessage.
    data->currentMessage = globals->preparedNotifyMessages[data->notifyBase + i];
    utils::runHeldCallback(notifier->callback());
    data->currentMessage = saved;
  }
}

__IntDispatcherData::~__IntDispatcherData()
{
  // The poll timer is stopped and freed first. Timers, notifiers, monoliths and annotators are
  // taken off the router and freed only when a router is reachable.
  aip::EventDispatcher* router = msgRouter();
  if (pollTimer) {
    pollTimer->deactivate();
    if (router)
      router->removeTimerIfRegistered(pollTimer);
    delete pollTimer;
    pollTimer = nullptr;
  }
  polledTypes.clear();
  polledDocument = nullptr;
  artboardStats.clear();
  if (router) {
    for (auto& entry : timersByName) {
      if (!entry.second)
        continue;
      router->removeTimerIfRegistered(entry.second->hostTimer());
      delete entry.second;
    }
    timersByName.clear();
    for (auto& entry : notifiersByType) {
      for (Notifier* notifier : *entry.second)
        delete notifier;
      delete entry.second;
    }
    notifiersByType.clear();
    for (auto& entry : monolithsByType) {
      // Only its own: whatever took its name or type over since is not the dispatcher's to take.
      if (entry.second)
        router->removeNotifierIfRegistered(entry.second->hostNotifier);
      delete entry.second;
    }
    monolithsByType.clear();
    for (auto& entry : annotatorsByName) {
      if (!entry.second)
        continue;
      if (__IntAnnotatorData* record = implPointer(*entry.second))
        router->removeAnnotatorIfRegistered(record->impl);
      delete entry.second;
    }
    annotatorsByName.clear();
  }
  // Both kept messages are freed last; currentMessage pointed at one of them or at a message owned
  // elsewhere.
  delete lastToolMessage;
  delete retainedMessage;
  currentMessage = nullptr;
}

// ---- artboard poll ----

void __IntDispatcherData::raise(NotifierType kind)
{
  // Runs each enabled notifier of the kind directly, without a message of its own; the current
  // message is left as it is.
  utils::Vector<Notifier*>* list = nullptr;
  if (!notifiersByType.get(kind, list) || !list)
    return;
  for (size_t i = 0; i < list->size(); ++i) {
    Notifier* notifier = (*list)[i];
    if (notifier && notifier->isEnabled())
      utils::runHeldCallback(notifier->callback());
  }
}

namespace qorcoreDispatcher_detail {
// Index, bounds, ruler origin and name are the fields that checkChanged compares.
__IntDispatcherData::__ArtboardStats snapshot(const aip::Artboard& artboard)
{
  return __IntDispatcherData::__ArtboardStats(artboard.index(), artboard.bounds(), artboard.rulerOrigin(),
                                              artboard.name());
}

// The host's current document, or null; read again after each callback, which may switch documents.
aip::Document* currentDocument()
{
  aip::Illustrator* app = aip::Illustrator::instance();
  return app ? app->currentDocument() : nullptr;
}
} // namespace qorcoreDispatcher_detail

// Any artboard index missing from the snapshot is added to it and counts as an addition.
bool __IntDispatcherData::checkAdded(aip::Document& document)
{
  bool added = false;
  for (int32_t i = 0; i < document.artboardCount(); ++i) {
    std::unique_ptr<aip::Artboard> artboard(document.artboardAt(i));
    if (!artboard || artboardStats.contains(artboard->index()))
      continue;
    artboardStats.insert(artboard->index(), qorcoreDispatcher_detail::snapshot(*artboard));
    added = true;
  }
  return added;
}

bool __IntDispatcherData::checkRemoved(aip::Document& document)
{
  bool removed = false;
  // Snapshot entries whose index no artboard has are dropped. The iterator is advanced before
  // remove, so it does not refer to the removed entry.
  for (auto it = artboardStats.begin(); it != artboardStats.end();) {
    bool present = false;
    for (int32_t i = 0; i < document.artboardCount() && !present; ++i) {
      std::unique_ptr<aip::Artboard> artboard(document.artboardAt(i));
      present = artboard && artboard->index() == it->first;
    }
    if (present) {
      ++it;
    } else {
      int32_t gone = it->first;
      ++it;
      artboardStats.remove(gone);
      removed = true;
    }
  }
  return removed;
}

bool __IntDispatcherData::checkChanged(aip::Document& document)
{
  bool changed = false;
  for (int32_t i = 0; i < document.artboardCount(); ++i) {
    std::unique_ptr<aip::Artboard> artboard(document.artboardAt(i));
    if (!artboard)
      continue;
    utils::Map<int32_t, __ArtboardStats>::iterator stored;
    if (!artboardStats.find(artboard->index(), stored))
      continue;
    const __ArtboardStats& old = stored->second;
    // Bounds and ruler origin compare within 0.0001, so smaller differences are not reported; a
    // changed entry is replaced with a fresh snapshot.
    if (old.index != artboard->index() || !artboard->bounds().equalsWithin(old.bounds, 0.0001) ||
        !artboard->rulerOrigin().equalsWithin(old.rulerOrigin, 0.0001) || artboard->name() != old.name) {
      const int32_t index = artboard->index();
      artboardStats.remove(index);
      artboardStats.insert(index, qorcoreDispatcher_detail::snapshot(*artboard));
      changed = true;
    }
  }
  return changed;
}

bool __IntDispatcherData::checkCurrentChanged(aip::Document& document)
{
  // With no current artboard there is no change, and the stored index is kept.
  aip::Artboard* current = document.currentArtboard();
  if (!current)
    return false;
  const bool changed = current->index() != currentArtboardIndex;
  currentArtboardIndex = current->index();
  return changed;
}

void __IntDispatcherData::onArtboardPoll()
{
  using namespace qorcoreDispatcher_detail;
  CoreGlobals* globals = msgCoreGlobals();
  // Nothing happens once the timer is inactive or gone.
  if (!globals || !pollTimer || !pollTimer->isActive())
    return;
  // Acts on every third tick: ticks 0 and 1 only count up, and the tick at 2 resets the count and
  // polls.
  if (globals->artboardPollTick < 2) {
    ++globals->artboardPollTick;
    return;
  }
  globals->artboardPollTick = 0;

  if (!aip::Illustrator::instance())
    return;
  aip::Document* document = currentDocument();
  // Without a document the snapshot is dropped, so the next document starts with a fresh one.
  if (!document) {
    polledDocument = nullptr;
    currentArtboardIndex = -1;
    artboardStats.clear();
    return;
  }
  // A newly seen document only gets a snapshot; changes are reported from the next polling tick
  // on.
  if (document->handle() != polledDocument) {
    polledDocument = document->handle();
    if (aip::Artboard* current = document->currentArtboard())
      currentArtboardIndex = current->index();
    artboardStats.clear();
    for (int32_t i = 0; i < document->artboardCount(); ++i) {
      std::unique_ptr<aip::Artboard> artboard(document->artboardAt(i));
      if (artboard)
        artboardStats.insert(artboard->index(), snapshot(*artboard));
    }
    return;
  }
  struct Check
  {
    NotifierType kind;
    bool (__IntDispatcherData::*run)(aip::Document&);
  };
  const Check checks[] = {{ArtboardsAddedNotifierType, &__IntDispatcherData::checkAdded},
                          {ArtboardsRemovedNotifierType, &__IntDispatcherData::checkRemoved},
                          {ArtboardsChangedNotifierType, &__IntDispatcherData::checkChanged},
                          {CurrentArtboardChangedNotifierType, &__IntDispatcherData::checkCurrentChanged}};
  // Checks run in the order added, removed, changed, current, each only for a registered type, and
  // each updates the snapshot it compares.
  for (const Check& check : checks) {
    if (!polledTypes.contains(check.kind))
      continue;
    // A callback may close or switch documents: the later checks must not compare another document
    // with this snapshot. The next tick takes a new one.
    document = currentDocument();
    if (!document || document->handle() != polledDocument)
      return;
    if ((this->*check.run)(*document))
      raise(check.kind);
  }
}

} // namespace qor::core
