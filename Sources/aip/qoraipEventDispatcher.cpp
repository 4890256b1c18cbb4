/*
 * Routes host messages by caller and selector. routeMessage copies the host record into an owned
 * block, tracks view and cursor changes that invalidate all annotations, and then dispatches.
 * Annotation, timer and notifier messages go to the object registered under the record's host
 * handle. Everything else goes to a callback keyed by the caller and selector pair, after which
 * menu and tool fields are written back from the copy into the host record. The registries are
 * maps from host handles to callbacks, notifiers, timers and annotators. The destructor deletes
 * every entry except borrowed notifiers. When a notifier of the document-changed or current-layer
 * type is taken away, a base notifier of that type is registered in its place.
 */
#include "aip/qoraipEventDispatcher.h"

#include "aip/qoraipAnnotator.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipDocumentView.h"
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipLayer.h"
#include "aip/qoraipNotifier.h"
#include "aip/qoraipTimer.h"
#include "core/qorcoreAnnotator.h"
#include "utils/qorutilsCallback.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <map>

namespace qor::aip {

namespace qoraipEventDispatcher_detail {

const char* const kAppStarted = "AI Application Started Notifier";
const char* const kAppShutdown = "AI Application Shutdown Notifier";
const char* const kDocumentChanged = "AI Document Changed Notifier";
const char* const kCurrentLayer = "AI Current Layer Notifier";

// The host's current document wrapper, kept by the host-application singleton; null when none.
Document* currentDocument()
{
  Illustrator* app = Illustrator::instance();
  return app ? app->currentDocument() : nullptr;
}

// These two types are never found or removed by type, and takeNotifierByName refuses to remove
// them by name.
bool isApplicationNotifier(const std::string& type) { return type == kAppStarted || type == kAppShutdown; }

bool isDiameterSelector(const std::string& selector)
{
  // For these selectors the tool event is neither copied nor written back.
  return selector == "AI Decrease Diameter" || selector == "AI Increase Diameter";
}

// Bytes the host records of the callers that are copied but never read hold beyond their header,
// as the host lays them out on its 32-bit side (the header there is 16 bytes).
size_t opaqueCopySize(const std::string& caller, const std::string& selector)
{
  // Live-effect selectors are looked up only when the caller is "AI Live Effect". Every other
  // caller is looked up by caller name alone.
  static const std::map<std::string, size_t> byCaller = {
      {"AI Clipboard", 28}, {"Plugin Command Manager", 36}, {"AI Filter", 24},   {"AI Layer List", 24},
      {"AI Object Set", 48}, {"AI Toolbox", 44},           {"AI Transform Again", 16}, {"Workspace Manager", 32},
  };
  static const std::map<std::string, size_t> liveEffect = {
      {"AI Live Effect Go Live", 32},
      {"AI Live Effect Edit Parameters", 36},
      {"AI Live Effect Interpolate Parameters", 40},
      {"AI Live Effect Input Type", 32},
      {"AI Live Effect Convert Color Space", 28},
      {"AI Live Effect Adjust Colors", 44},
      {"AI Live Effect Scale Parameters", 40},
      {"AI Live Effect Handle Merge", 36},
      {"AI Live Effect Get SVG Filter", 28},
      {"AI Live Effect Is Compatible", 32},
  };
  size_t hostSize = 0;
  if (caller == "AI Live Effect") {
    auto found = liveEffect.find(selector);
    if (found != liveEffect.end())
      hostSize = found->second;
  } else {
    auto found = byCaller.find(caller);
    if (found != byCaller.end())
      hostSize = found->second;
  }
  // The host size minus its 16-byte header, plus this side's header size. For example, "AI
  // Clipboard" at 28 gives sizeof(MessageHeader) + 12, and an unknown caller gives 0, which means
  // no copy.
  return hostSize ? sizeof(MessageHeader) + (hostSize - 16) : 0;
}

// The block is allocated as unsigned char[], which is why releaseCopy frees it with delete[] of
// unsigned char. Zeroing leaves any bytes that memcpy does not fill at zero.
void* zeroBlock(size_t size)
{
  auto* block = new unsigned char[size];
  std::memset(block, 0, size);
  return block;
}

// The event pointer is not copied, so each side keeps its own event, and events are copied
// separately with copyEventFields.
void copyToolFields(ToolMsgRecord& to, const ToolMsgRecord& from)
{
  to.header = from.header;
  to.tool = from.tool;
  to.cursor = from.cursor;
  to.pressure = from.pressure;
  to.stylusWheel = from.stylusWheel;
  to.tilt = from.tilt;
  to.bearing = from.bearing;
  to.rotation = from.rotation;
}

void copyEventFields(HostEvent& to, const HostEvent& from)
{
  to.what = from.what;
  to.message = from.message;
  to.when = from.when;
  to.whereH = from.whereH;
  to.whereV = from.whereV;
  to.modifiers = from.modifiers;
}

// Sets the value under a key, in place of any earlier one (the map's own insert keeps the earlier).
template <class K, class V> void put(utils::Map<K, V>& map, const K& key, const V& value)
{
  map.remove(key);
  map.insert(key, value);
}

} // namespace qoraipEventDispatcher_detail

// pluginMessage starts with pressure and stylus wheel at 127 and an event stamped with the current
// time, until a tool message overwrites them in makeCopy. The names listed below are the notifiers
// that dispatchNotification still fires when there is no current document.
EventDispatcher::EventDispatcher()
    : subscriptions(new utils::Map<std::pair<std::string, std::string>, utils::Callback*>()),
      notifiers(new utils::Map<NotifierHandle, Notifier*>()), timers(new utils::Map<TimerHandle, Timer*>()),
      annotators(new utils::Map<AnnotatorHandle, Annotator*>())
{
  pluginMessage.header.checkValue = 0x5350436B;
  pluginMessage.header.plugin = msgPluginRef();
  pluginMessage.header.pluginGlobals = nullptr;
  pluginMessage.header.basicSuite = msgHostBasicSuite();
  pluginMessage.pressure = 127;
  pluginMessage.stylusWheel = 127;
  auto* event = new HostEvent{};
  event->when = static_cast<uint32_t>(std::time(nullptr));
  pluginMessage.event = event;
  for (const char* name :
       {"AI Current Language Changed Notifier", "AI UI Brightness Changed Notifier",
        "AI Application Activated Notifier", "AI Application Deactivated Notifier",
        "AI Art Symbol List Changed Notifier", "AI All Plug-ins Started Notifier",
        "AI Art Custom Color Changed Notifier", "AI Edit Transparency Notifier",
        "AI Art Symbol Set Changed Notifier", "AI Art Symbol Set Detailed Change Notifier",
        "AI Begin Import CompFont Notifier", "AI Begin Import Styles Notifier",
        "AI Color Calibration Changed Notifier", "AI Document Closed Notifier",
        "AI End Import CompFont Notifier", "AI End Import Styles Notifier", "AI Font List Changed Notifier",
        "AI Launch Project Bridge Notifier", "AI Menu Changed Notifier", "AI Metadata Sync Notifier",
        "AI Named Style List Changed Notifier", "AI Paint Style Fill Stroke Changed Notifier",
        "AI Paint Style Gradient Stop Changed Notifier", "AI All Plug-ins Stopping Notifier",
        "AI Preference Changed Notifier", "AI Swatch Library Changed Notifier", "AI Tool Selected Notifier",
        "AI Tool Deselected Notifier", "AI Tool Clear State Notifier", "AI Tool Title Changed Notifier",
        "AI Tool Tooltip Changed Notifier", "AI Tool Changed Notifier", "AI User Tool Changed Notifier"})
    noDocumentNotifiers.insert(name);
}

EventDispatcher::~EventDispatcher()
{
  // The last top-level copy is still held in message, so it is freed here.
  releaseCopy(message.caller, message.selector, message.data);
  message.data = nullptr;
  delete pluginMessage.event;
  pluginMessage.event = nullptr;
  for (auto& entry : *subscriptions)
    delete entry.second;
  subscriptions->clear();
  delete subscriptions;
  subscriptions = nullptr;
  for (auto& entry : *annotators)
    delete entry.second;
  annotators->clear();
  delete annotators;
  annotators = nullptr;
  // Nothing receives the router's subscriptions any more: silence those without a callback too,
  // which the notifier's own destructor leaves active.
  for (auto& entry : *notifiers)
    if (entry.second && !borrowedNotifiers.contains(entry.second)) {
      entry.second->deactivate();
      delete entry.second;
    }
  notifiers->clear();
  delete notifiers;
  notifiers = nullptr;
  for (auto& entry : *timers)
    delete entry.second;
  timers->clear();
  delete timers;
  timers = nullptr;
}

std::string EventDispatcher::baseSuffix() const
{
  // Spaces become underscores; for example, "My Plug" becomes "My_Plug".
  std::string suffix = msgPluginFileName();
  for (char& c : suffix)
    if (c == ' ')
      c = '_';
  return suffix;
}

// ---- routing ----

int32_t EventDispatcher::routeMessage(const char* callerText, const char* selectorText, void* record)
{
  // Null texts become empty strings. A top-level route frees the previous top-level copy here.
  // That copy stays alive from one top-level route to the next, or until the destructor, while
  // nested copies are freed by Restore.
  std::string caller = callerText ? callerText : "";
  std::string selector = selectorText ? selectorText : "";

  // A nested call keeps the outer call's copy and restores it when it is done, so the outer
  // handler and its write-back keep seeing their own record.
  const bool nested = routeDepth > 0;
  Message outer;
  if (nested) {
    outer.caller = message.caller;
    outer.selector = message.selector;
    outer.data = message.data;
  } else {
    releaseCopy(message.caller, message.selector, message.data);
  }
  message.data = nullptr;
  message.caller = caller;
  message.selector = selector;
  message.data = makeCopy(caller, selector, record);
  void* ownCopy = message.data;

  // Every return below passes through Restore's destructor, which decrements routeDepth. For a
  // nested route it also frees this route's copy and puts the outer caller, selector and data
  // back.
  ++routeDepth;
  struct Restore
  {
    // Releases the copy it holds: one restore per route.
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    EventDispatcher& router;
    bool nested;
    Message& outer;
    void* ownCopy;
    ~Restore()
    {
      --router.routeDepth;
      if (!nested)
        return;
      router.releaseCopy(router.message.caller, router.message.selector, ownCopy);
      router.message.caller = outer.caller;
      router.message.selector = outer.selector;
      router.message.data = outer.data;
    }
  } restore{*this, nested, outer, ownCopy};

  // Tracking runs before dispatch, so handlers already see annotations invalidated after a view
  // change or a cursor move.
  trackView();
  if (caller == "AI Tool" && record)
    trackCursor(record);

  if (caller == "AI Annotation")
    return dispatchAnnotation(record);
  if (caller == "AI Timer" && selector == "AI Go")
    return dispatchTimer(record);
  if (caller == "AI Notifier")
    return dispatchNotification(record);
  // Dispatch results are 0 when handled or ignored, and 1 when no registered target or callback
  // matches.
  return dispatchSubscription(caller, selector, record, ownCopy);
}

// Annotation records are copied in full, with their rects deep-copied. Tool records are copied
// field by field and mirrored into pluginMessage, whose event is replaced on every tool message.
// Menu, notifier, timer and plugin-group records use fixed sizes, and any other caller uses the
// opaque size table. An unknown size returns null, so dispatchSubscription then skips the
// write-back.
void* EventDispatcher::makeCopy(const std::string& caller, const std::string& selector, const void* record)
{
  using namespace qoraipEventDispatcher_detail;
  if (!record)
    return nullptr;
  if (caller == "AI Annotation") {
    auto* copy = static_cast<AnnotationMsgRecord*>(zeroBlock(sizeof(AnnotationMsgRecord)));
    std::memcpy(copy, record, sizeof(AnnotationMsgRecord));
    // firstFlag is cleared, and rects is nulled so the copy never points into the host's array.
    // The host rects are then copied only when the count is positive and the pointer is set.
    copy->firstFlag = 0;
    copy->rects = nullptr;
    const auto* host = static_cast<const AnnotationMsgRecord*>(record);
    if (host->rectCount > 0 && host->rects) {
      auto* rects = new RealRect[static_cast<size_t>(host->rectCount)];
      std::memcpy(rects, host->rects, sizeof(RealRect) * static_cast<size_t>(host->rectCount));
      copy->rects = rects;
    }
    return copy;
  }
  if (caller == "AI Tool") {
    const auto* host = static_cast<const ToolMsgRecord*>(record);
    auto* copy = static_cast<ToolMsgRecord*>(zeroBlock(sizeof(ToolMsgRecord)));
    copyToolFields(*copy, *host);
    copyToolFields(pluginMessage, *host);
    delete pluginMessage.event;
    pluginMessage.event = nullptr;
    if (host->event && !isDiameterSelector(selector)) {
      copy->event = new HostEvent{};
      copyEventFields(*copy->event, *host->event);
      pluginMessage.event = new HostEvent{};
      copyEventFields(*pluginMessage.event, *host->event);
    }
    return copy;
  }
  size_t size = 0;
  if (caller == "AI Menu")
    size = sizeof(MenuMsgRecord);
  else if (caller == "AI Notifier")
    size = sizeof(NotifierMsgRecord);
  else if (caller == "AI Timer")
    size = sizeof(TimerMsgRecord);
  else if (caller == "AI Plugin Group")
    size = sizeof(PluginGroupMsgRecord);
  else
    size = opaqueCopySize(caller, selector);
  if (!size)
    return nullptr;
  void* copy = zeroBlock(size);
  std::memcpy(copy, record, size);
  if (caller == "AI Notifier")
    static_cast<NotifierMsgRecord*>(copy)->notifyData = nullptr;
  return copy;
}

// The copy must be released under the caller it was made for, because annotation and tool copies
// own nested allocations. The selector is not used.
void EventDispatcher::releaseCopy(const std::string& caller, const std::string&, void* copy)
{
  if (!copy)
    return;
  if (caller == "AI Annotation")
    delete[] static_cast<AnnotationMsgRecord*>(copy)->rects;
  else if (caller == "AI Tool")
    delete static_cast<ToolMsgRecord*>(copy)->event;
  delete[] static_cast<unsigned char*>(copy);
}

void EventDispatcher::trackView()
{
  Document* document = qoraipEventDispatcher_detail::currentDocument();
  // currentView rebuilds the document's cached view on every route.
  DocumentView* view = document ? document->currentView() : nullptr;
  if (!view)
    return;
  const ArtboardRect now = view->bounds();
  // Bounds that agree within 0.1 on both corners count as unchanged. Any larger change is stored
  // and invalidates all annotations.
  if (now.topLeft().equalsWithin(viewBounds.topLeft(), 0.1) &&
      now.bottomRight().equalsWithin(viewBounds.bottomRight(), 0.1))
    return;
  viewBounds.origin = now.origin;
  viewBounds.size = now.size;
  core::invalidateAllAnnotations();
}

void EventDispatcher::trackCursor(const void* record)
{
  const auto* tool = static_cast<const ToolMsgRecord*>(record);
  double x = tool->cursor.h;
  // The vertical cursor coordinate is negated before it is compared with lastCursor.
  double y = -tool->cursor.v;
  // A change of tool invalidates annotations and returns without updating lastCursor. Otherwise a
  // move of 0.001 or more on either axis counts, so a move of 0.0005 does not.
  if (tool->tool != lastTool) {
    lastTool = tool->tool;
    core::invalidateAllAnnotations();
    return;
  }
  if (std::fabs(x - lastCursor.x) >= 0.001 || std::fabs(y - lastCursor.y) >= 0.001) {
    lastCursor = ArtboardPoint(x, y);
    core::invalidateAllAnnotations();
  }
}

int32_t EventDispatcher::dispatchAnnotation(const void* record)
{
  const auto* annotation = static_cast<const AnnotationMsgRecord*>(record);
  // The result is 0 without a document, or when there is a port but no rects. It is 1 when the
  // annotator handle is unknown. A record with no port only invalidates all annotations.
  if (!qoraipEventDispatcher_detail::currentDocument() || !annotation ||
      (annotation->port && annotation->rectCount < 1))
    return 0;
  Annotator* annotator = nullptr;
  if (!annotators->get(annotation->annotator, annotator) || !annotator)
    return 1;
  if (!annotation->port) {
    core::invalidateAllAnnotations();
    return 0;
  }
  const AnnotatorDrawerSuite* drawerSuite = msgAnnotatorDrawerSuite();
  if (!annotation->view || !annotation->drawer)
    return 0;
  // The drawer is only valid during this call: clear it on every way out.
  struct DrawerScope
  {
    EventDispatcher& router;
    const AnnotatorDrawerSuite* suite;
    ~DrawerScope()
    {
      if (suite && router.currentDrawer)
        suite->setDrawLineWidth(router.currentDrawer, 1.0);
      router.currentDrawer = nullptr;
    }
  } scope{*this, drawerSuite};
  // DrawerScope resets the line width to 1.0 and clears currentDrawer on every exit, including
  // when draw throws. Font, color and line width are set to defaults before each draw.
  currentDrawer = annotation->drawer;
  core::setAnnotationDrawFont(0);
  core::setAnnotationDrawColor(Color::black());
  if (drawerSuite)
    drawerSuite->setDrawLineWidth(currentDrawer, 1.0);
  annotator->draw();
  return 0;
}

int32_t EventDispatcher::dispatchTimer(const void* record)
{
  if (!record)
    return 0;
  const auto* timerRecord = static_cast<const TimerMsgRecord*>(record);
  Timer* timer = nullptr;
  // The result is 1 for an unknown handle or an inactive timer, and in that case nothing fires.
  if (!timers->get(timerRecord->timer, timer) || !timer || !timer->isActive())
    return 1;
  timer->fire();
  return 0;
}

int32_t EventDispatcher::dispatchNotification(const void* record)
{
  using namespace qoraipEventDispatcher_detail;
  if (!record)
    return 0;
  const auto* notification = static_cast<const NotifierMsgRecord*>(record);
  std::string name = notification->notifierType ? notification->notifierType : "";
  // notifyData is filled before any check, so it describes the latest notification even when that
  // notification is suppressed.
  notifyData.handle = notification->notifier;
  notifyData.name = name;
  notifyData.word = 0;

  Document* document = currentDocument();
  // Without a document, only names in noDocumentNotifiers go on. lastDocument is cleared, so the
  // next document change counts as new.
  if (!document && !noDocumentNotifiers.contains(name)) {
    lastDocument = nullptr;
    return 0;
  }
  // Repeats of document-changed are dropped. For example, a second notification carrying the same
  // document handle returns 0 without firing.
  if (name == kDocumentChanged) {
    if (!lastDocument) {
      if (document)
        lastDocument = document->handle();
    } else if (document) {
      if (document->handle() == lastDocument)
        return 0;
      lastDocument = document->handle();
    }
  }
  // Current-layer notifications are likewise deduplicated by the layer's host handle. Having no
  // current layer suppresses the notification.
  if (name == kCurrentLayer) {
    Layer* layer = document ? document->currentLayer() : nullptr;
    if (!layer)
      return 0;
    if (lastLayer && lastLayer == layer->hostHandle())
      return 0;
    lastLayer = layer->hostHandle();
  }
  Notifier* notifier = nullptr;
  if (!notifiers->get(notification->notifier, notifier) || !notifier)
    return 1;
  // View changes fire only when there is at least one view and a current view exists. Layer-option
  // changes fire only when a current layer exists.
  if (name == "AI Document View Changed Notifier") {
    if (document && document->viewCount() >= 1 && document->currentView())
      notifier->fire();
  } else if (name == "AI Layer Options Notifier") {
    if (document && document->currentLayer())
      notifier->fire();
  } else {
    notifier->fire();
  }
  return 0;
}

// The callback runs first. Afterwards, for menu and tool messages, fields are copied from the copy
// back into the host record, so edits made to the copy during the callback reach the host.
int32_t EventDispatcher::dispatchSubscription(const std::string& caller, const std::string& selector,
                                              void* record, void* copy)
{
  using namespace qoraipEventDispatcher_detail;
  utils::Callback* callback = nullptr;
  if (!subscriptions->get({caller, selector}, callback) || !callback)
    return 1;
  callback->execute();
  if (!record || !copy)
    return 0;
  // Each call writes back the copy it made itself.
  if (caller == "AI Menu") {
    auto* host = static_cast<MenuMsgRecord*>(record);
    const auto* own = static_cast<const MenuMsgRecord*>(copy);
    host->header = own->header;
    host->menuItem = own->menuItem;
  } else if (caller == "AI Tool") {
    auto* host = static_cast<ToolMsgRecord*>(record);
    const auto* own = static_cast<const ToolMsgRecord*>(copy);
    copyToolFields(*host, *own);
    if (own->event && host->event && !isDiameterSelector(selector))
      copyEventFields(*host->event, *own->event);
  }
  return 0;
}

// ---- subscriptions ----

void EventDispatcher::subscribe(const std::string& caller, const std::string& selector,
                                utils::Callback* callback)
{
  // The callback this replaces has no other owner.
  delete unsubscribe(caller, selector);
  // The map owns the callback from here on, and the destructor deletes it.
  subscriptions->insert({caller, selector}, callback);
}

// Ownership passes back to the caller. Null means nothing was subscribed under this pair.
utils::Callback* EventDispatcher::unsubscribe(const std::string& caller, const std::string& selector)
{
  utils::Callback* callback = nullptr;
  if (!subscriptions->get({caller, selector}, callback))
    return nullptr;
  subscriptions->remove({caller, selector});
  return callback;
}

// ---- notifiers ----

void EventDispatcher::addNotifier(Notifier* notifier, Ownership ownership)
{
  if (!notifier)
    return;
  // A notifier with the same name and one with the same type are each taken out first. Owned ones
  // are deactivated and deleted, while borrowed ones are only unlinked.
  bool borrowed = false;
  Notifier* displaced = takeNotifierByName(notifier->name(), &borrowed);
  discardDisplaced(displaced, borrowed);
  displaced = takeNotifierByType(notifier->notifierTypeName(), &borrowed);
  discardDisplaced(displaced, borrowed);
  // The ownership flag decides whether the destructor and discardDisplaced may delete this
  // notifier later.
  if (ownership == Ownership::Borrowed)
    borrowedNotifiers.insert(notifier);
  else
    borrowedNotifiers.remove(notifier);
  // put replaces any entry under the same host handle without deleting the notifier that was
  // there.
  qoraipEventDispatcher_detail::put(*notifiers, notifier->hostHandle(), notifier);
}

// A displaced subscription would still be delivered by the host and could consume a document
// change before its successor sees it: silence it, and delete it when nobody else owns it.
void EventDispatcher::discardDisplaced(Notifier* notifier, bool borrowed)
{
  // A borrowed notifier stays active and is left to its owner.
  if (!notifier || borrowed)
    return;
  notifier->deactivate();
  delete notifier;
}

Notifier* EventDispatcher::findNotifierByName(const std::string& name) const
{
  // This is a linear scan that returns the first match in map order.
  for (const auto& entry : *notifiers)
    if (entry.second && entry.second->name() == name)
      return entry.second;
  return nullptr;
}

Notifier* EventDispatcher::findNotifierByType(const std::string& type) const
{
  if (qoraipEventDispatcher_detail::isApplicationNotifier(type))
    return nullptr;
  for (const auto& entry : *notifiers)
    if (entry.second && entry.second->notifierTypeName() == type)
      return entry.second;
  return nullptr;
}

// The notifier leaves the map and the borrowed set (its address may come back for another one).
Notifier* EventDispatcher::takeNotifier(Notifier* notifier, const std::string& type, const std::string& name,
                                        bool* borrowed)
{
  // Only the first map entry holding this pointer is erased. restoreBaseNotifier may then register
  // a fresh base notifier of the same type.
  for (auto it = notifiers->begin(); it != notifiers->end(); ++it)
    if (it->second == notifier) {
      notifiers->erase(it);
      break;
    }
  bool wasBorrowed = borrowedNotifiers.remove(notifier);
  if (borrowed)
    *borrowed = wasBorrowed;
  restoreBaseNotifier(type, name);
  return notifier;
}

bool EventDispatcher::removeNotifierIfRegistered(Notifier* notifier)
{
  // A null notifier matches nothing and gives false.
  for (const auto& entry : *notifiers)
    if (notifier && entry.second == notifier) {
      takeNotifier(notifier, notifier->notifierTypeName(), notifier->name(), nullptr);
      return true;
    }
  return false;
}

Notifier* EventDispatcher::removeNotifierByName(const std::string& name)
{
  return takeNotifierByName(name, nullptr);
}

Notifier* EventDispatcher::removeNotifierByType(const std::string& type)
{
  return takeNotifierByType(type, nullptr);
}

Notifier* EventDispatcher::takeNotifierByName(const std::string& name, bool* borrowed)
{
  Notifier* found = findNotifierByName(name);
  if (!found)
    return nullptr;
  std::string type = found->notifierTypeName();
  // A notifier of an application type stays registered, and null is returned as if nothing had
  // been found.
  if (qoraipEventDispatcher_detail::isApplicationNotifier(type))
    return nullptr;
  return takeNotifier(found, type, name, borrowed);
}

Notifier* EventDispatcher::takeNotifierByType(const std::string& type, bool* borrowed)
{
  if (qoraipEventDispatcher_detail::isApplicationNotifier(type))
    return nullptr;
  Notifier* found = findNotifierByType(type);
  if (!found)
    return nullptr;
  return takeNotifier(found, type, found->name(), borrowed);
}

void EventDispatcher::restoreBaseNotifier(const std::string& type, const std::string& name)
{
  using namespace qoraipEventDispatcher_detail;
  std::string baseName;
  // The base name is a fixed prefix plus baseSuffix; for example, suffix "My_Plug" gives
  // "QORDocChangedNotifierMy_Plug". Types other than these two get no replacement.
  if (type == kDocumentChanged)
    baseName = "QORDocChangedNotifier" + baseSuffix();
  else if (type == kCurrentLayer)
    baseName = "QORCurrentLayerNotifier" + baseSuffix();
  else
    return;
  // When the notifier just taken is the base notifier itself, no new one is added.
  if (name == msgToHostDefaultEncoding(baseName))
    return;
  addNotifier(new Notifier(baseName, type, nullptr));
}

// ---- timers ----

void EventDispatcher::addTimer(Timer* timer)
{
  if (!timer)
    return;
  // An earlier timer of the same name is only unlinked: its owner keeps it.
  if (Timer* earlier = findTimerByName(timer->name()))
    removeTimerIfRegistered(earlier);
  // put replaces any entry under the same handle. The map's timers are deleted in the destructor.
  qoraipEventDispatcher_detail::put(*timers, timer->hostHandle(), timer);
}

Timer* EventDispatcher::findTimerByName(const std::string& name) const
{
  for (const auto& entry : *timers)
    if (entry.second && entry.second->name() == name)
      return entry.second;
  return nullptr;
}

// After removal the caller holds the timer, because the destructor no longer deletes it.
Timer* EventDispatcher::removeTimerByName(const std::string& name)
{
  Timer* found = findTimerByName(name);
  if (found)
    removeTimerIfRegistered(found);
  return found;
}

bool EventDispatcher::removeTimerIfRegistered(Timer* timer)
{
  // Only the first entry holding this pointer is erased, and the timer is not deleted.
  for (auto it = timers->begin(); it != timers->end(); ++it)
    if (it->second == timer) {
      timers->erase(it);
      return true;
    }
  return false;
}

// ---- annotators ----

void EventDispatcher::addAnnotator(Annotator* annotator)
{
  if (!annotator)
    return;
  // An annotator already held under the same handle is unlinked without being deleted.
  qoraipEventDispatcher_detail::put(*annotators, annotator->hostHandle(), annotator);
}

Annotator* EventDispatcher::findAnnotatorByName(const std::string& name) const
{
  for (const auto& entry : *annotators)
    if (entry.second && entry.second->name() == name)
      return entry.second;
  return nullptr;
}

Annotator* EventDispatcher::removeAnnotatorByName(const std::string& name)
{
  // When no annotator has this name, found is null, nothing is removed, and null is returned.
  Annotator* found = findAnnotatorByName(name);
  removeAnnotatorIfRegistered(found);
  return found;
}

bool EventDispatcher::removeAnnotatorIfRegistered(Annotator* annotator)
{
  for (auto it = annotators->begin(); it != annotators->end(); ++it)
    if (annotator && it->second == annotator) {
      annotators->erase(it);
      return true;
    }
  return false;
}

} // namespace qor::aip
