/*
 * Keeps the host's notifier subscriptions and turns each notification the app sends into calls to
 * the plug-in. The suite functions published by install all reach the one Notifiers area of
 * HostApp::instance(). addNotifier appends a subscription with a freshly minted handle, and the
 * getters and setNotifierActive look subscriptions up by that handle. The constructor registers
 * notify as the app's notification sender, so every notification is delivered according to the
 * subscription list as it stands at that moment.
 */
#include "app/Notifiers.h"

#include "hostapi/MessageRecords.h"
#include "hostapi/NotifierSuite.h"

#include <ostream>

namespace hostsim {

namespace hostsimNotifiers_detail {

// Every suite function below goes through this to the single Notifiers area of the running app.
Notifiers& area() { return HostApp::instance().area<Notifiers>(); }

HostErr addNotifier(PluginRef, const char* name, const char* typeName, NotifierHandle* outNotifier)
{
  if (!outNotifier || !name || !typeName)
    return kHostErrBadParameter;
  NotifierHandle handle = area().add(name, typeName);
  // add answers null while refuseAdds is set, and the plug-in sees that as a bad parameter.
  if (!handle)
    return kHostErrBadParameter;
  *outNotifier = handle;
  return kHostNoErr;
}

HostErr getNotifierName(NotifierHandle notifier, const char** outName)
{
  Notifiers::Subscription* s = area().find(notifier);
  // An unknown or null handle fails the same way as a null out pointer; the name handed back
  // points into the host's own copy in the subscription.
  if (!s || !outName)
    return kHostErrBadParameter;
  *outName = s->name.c_str();
  return kHostNoErr;
}

HostErr getNotifierTypeName(NotifierHandle notifier, const char** outTypeName)
{
  Notifiers::Subscription* s = area().find(notifier);
  if (!s || !outTypeName)
    return kHostErrBadParameter;
  *outTypeName = s->type.c_str();
  return kHostNoErr;
}

HostErr isNotifierActive(NotifierHandle notifier, bool8* outActive)
{
  Notifiers::Subscription* s = area().find(notifier);
  if (!s || !outActive)
    return kHostErrBadParameter;
  *outActive = s->active ? 1 : 0;
  return kHostNoErr;
}

HostErr setNotifierActive(NotifierHandle notifier, bool8 active)
{
  Notifiers::Subscription* s = area().find(notifier);
  if (!s)
    return kHostErrBadParameter;
  // Any nonzero bool8 activates. The subscription stays in the list either way, so notify still
  // counts it as subscribed.
  s->active = active != 0;
  return kHostNoErr;
}

void install(HostApp& app)
{
  NotifierSuite& suite = app.publishSuite<NotifierSuite>(kNotifierSuiteName, kNotifierSuiteVersion);
  suite.addNotifier = &addNotifier;
  suite.getNotifierName = &getNotifierName;
  suite.getNotifierTypeName = &getNotifierTypeName;
  suite.isNotifierActive = &isNotifierActive;
  suite.setNotifierActive = &setNotifierActive;
  // Fetching the area here brings it into being at install time, so its constructor has already
  // registered notify as the sender.
  app.area<Notifiers>();
}

const AreaInstaller installer(310, &install);

} // namespace hostsimNotifiers_detail

Notifiers::Notifiers(HostApp& app) : app_(app)
{
  // Captures this, so every notification the app sends calls back into this area.
  app_.setNotificationSender([this](const char* type, const void* data) { notify(type, data); });
}

NotifierHandle Notifiers::add(const std::string& name, const std::string& type)
{
  if (refuseAdds_)
    return nullptr;
  Subscription s;
  s.handle = app_.mintHandle<NotifierHandle>();
  s.name = name;
  s.type = type;
  subscriptions_.push_back(s);
  return s.handle;
}

Notifiers::Subscription* Notifiers::find(NotifierHandle handle)
{
  // A null handle is answered at once; otherwise a linear search returns the first subscription
  // with that handle.
  if (!handle)
    return nullptr;
  for (Subscription& s : subscriptions_)
    if (s.handle == handle)
      return &s;
  return nullptr;
}

std::vector<const Notifiers::Subscription*> Notifiers::active(const std::string& type) const
{
  std::vector<const Subscription*> result;
  // The pointers point into subscriptions_ and stay valid only until the next add, which may
  // reallocate the vector.
  for (const Subscription& s : subscriptions_)
    if (s.active && s.type == type)
      result.push_back(&s);
  return result;
}

void Notifiers::notify(const char* type, const void* data)
{
  // The subscriptions of this moment: callbacks may add more, which this notification does not reach.
  std::vector<NotifierHandle> handles;
  // Only the handles are kept, because a callback that subscribes may reallocate subscriptions_
  // and leave pointers from active() dangling.
  for (const Subscription* s : active(type))
    handles.push_back(s->handle);
  // A copy of the type, so every record points at text that lives through all the calls.
  std::string typeName = type;
  bool subscribed = false;
  // This counts subscriptions whether or not they are active, so a type whose subscriptions are
  // all inactive gets no call at all, not the single unsubscribed call.
  for (const Subscription& s : subscriptions_)
    subscribed = subscribed || s.type == typeName;
  if (!subscribed) {
    // A plug-in that never subscribed (a stand-in entry point) still gets one call.
    NotifierMessage record{};
    record.notifierType = typeName.c_str();
    record.notifyData = data;
    // The zero-initialised record leaves notifier null.
    app_.callPlugin(kNotifierCaller, kNotifySelector, &record);
    return;
  }
  for (NotifierHandle handle : handles) {
    // Each handle is looked up again and rechecked, so a callback that deactivates a later
    // subscription keeps that subscription from being called.
    Subscription* s = find(handle);
    if (!s || !s->active)
      continue;
    NotifierMessage record{};
    record.notifier = handle;
    record.notifierType = typeName.c_str();
    record.notifyData = data;
    app_.callPlugin(kNotifierCaller, kNotifySelector, &record);
  }
}

void Notifiers::report(std::ostream& out) const
{
  out << "notifiers:\n";
  for (const Subscription& s : subscriptions_)
    out << "  " << s.name << " -> " << s.type << (s.active ? "" : " (inactive)") << "\n";
}

} // namespace hostsim
