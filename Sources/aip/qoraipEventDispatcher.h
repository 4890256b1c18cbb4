// The host-facing router: delivers each host call to the annotator, timer or notifier registered
// for its host handle, or to the base layer's (caller, selector) subscriptions; keeps a copy of the
// current host record and the plug-in tool message, and asks for annotation redraws.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipArtboardRect.h"
#include "aip/qoraipMsgEnv.h"
#include "utils/qorutilsMap.h"
#include "utils/qorutilsSet.h"

namespace qor::utils {
class Callback;
}

namespace qor::aip {

class Notifier;
class Timer;
class Annotator;

// The current host message as the router copied it.
class Message
{
public:
  virtual ~Message() = default;

  std::string caller;
  std::string selector;
  void* data = nullptr;
};

// The last notification routed.
class NotifyData
{
public:
  virtual ~NotifyData() = default;

  NotifierHandle handle = nullptr;
  std::string name;
  int32_t word = 0;
};

class EventDispatcher
{
public:
  // Whether the router deletes a notifier it holds when it is displaced or at the router's end.
  enum class Ownership
  {
    Owned,
    Borrowed
  };

  EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // 0 handled (or recognised and needing no handler), 1 when nothing handles the call.
  int32_t routeMessage(const char* caller, const char* selector, void* record);

  void subscribe(const std::string& caller, const std::string& selector, utils::Callback* callback);
  utils::Callback* unsubscribe(const std::string& caller, const std::string& selector);

  void addNotifier(Notifier* notifier, Ownership ownership = Ownership::Owned);
  Notifier* findNotifierByName(const std::string& name) const;
  Notifier* findNotifierByType(const std::string& type) const;
  // The notifier taken out is the caller's.
  Notifier* removeNotifierByName(const std::string& name);
  Notifier* removeNotifierByType(const std::string& type);
  // Takes this very notifier out when the router holds it: another of its name or type is not touched.
  bool removeNotifierIfRegistered(Notifier* notifier);

  void addTimer(Timer* timer);
  Timer* findTimerByName(const std::string& name) const;
  Timer* removeTimerByName(const std::string& name);
  // Takes the timer out of the map when it is the one registered under its handle.
  bool removeTimerIfRegistered(Timer* timer);

  void addAnnotator(Annotator* annotator);
  Annotator* findAnnotatorByName(const std::string& name) const;
  Annotator* removeAnnotatorByName(const std::string& name);
  // Takes this very annotator out when the router holds it: another of its name is not touched.
  bool removeAnnotatorIfRegistered(Annotator* annotator);

  const Message& currentHostMessage() const { return message; }
  ToolMsgRecord* pluginMessageData() { return &pluginMessage; }
  const ToolMsgRecord* pluginMessageData() const { return &pluginMessage; }
  AnnotatorDrawer currentAnnotationDrawer() const { return currentDrawer; }

private:
  void* makeCopy(const std::string& caller, const std::string& selector, const void* record);
  void releaseCopy(const std::string& caller, const std::string& selector, void* copy);
  void trackView();
  void trackCursor(const void* record);
  int32_t dispatchAnnotation(const void* record);
  int32_t dispatchTimer(const void* record);
  int32_t dispatchNotification(const void* record);
  int32_t dispatchSubscription(const std::string& caller, const std::string& selector, void* record,
                               void* copy);
  void restoreBaseNotifier(const std::string& type, const std::string& name);
  // The removals, telling whether the notifier taken out was added as borrowed.
  Notifier* takeNotifierByName(const std::string& name, bool* borrowed);
  Notifier* takeNotifierByType(const std::string& type, bool* borrowed);
  Notifier* takeNotifier(Notifier* notifier, const std::string& type, const std::string& name,
                         bool* borrowed);
  void discardDisplaced(Notifier* notifier, bool borrowed);
  std::string baseSuffix() const;

  // The four registries are the router's own, deleted with it.
  utils::Map<std::pair<std::string, std::string>, utils::Callback*>* subscriptions;
  utils::Map<NotifierHandle, Notifier*>* notifiers;
  utils::Map<TimerHandle, Timer*>* timers;
  utils::Map<AnnotatorHandle, Annotator*>* annotators;
  utils::Set<Notifier*> borrowedNotifiers;
  Message message;
  NotifyData notifyData;
  ToolMsgRecord pluginMessage{};
  AnnotatorDrawer currentDrawer = nullptr;
  utils::Set<std::string> noDocumentNotifiers;
  DocumentHandle lastDocument = nullptr;
  LayerHandle lastLayer = nullptr;
  ArtboardRect viewBounds;
  ToolHandle lastTool = nullptr;
  ArtboardPoint lastCursor;
  int routeDepth = 0;
};

} // namespace qor::aip
