/*
 * Wraps one host notifier subscription. The constructor registers it with the host's notifier
 * suite under the plug-in's reference, and every later query or state change goes to that suite
 * with the stored handle. The notifier owns its callback: it runs the callback on fire and deletes
 * it on replacement or destruction.
 */
#include "aip/qoraipNotifier.h"

#include "utils/qorutilsCallback.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor::aip {

// Ownership of the callback is taken at once, even when the suite is unavailable; in that case the
// handle stays null.
Notifier::Notifier(const std::string& name, const std::string& notifierTypeName, utils::Callback* callback)
    : heldCallback(callback)
{
  const NotifierSuite* suite = msgNotifierSuite();
  if (!suite)
    return;
  // The converted name must outlive the addNotifier call, because only its character pointer is
  // handed to the host.
  std::string hostName = msgToHostDefaultEncoding(name);
  suite->addNotifier(msgPluginRef(), hostName.c_str(), notifierTypeName.c_str(), &handle);
}

Notifier::~Notifier()
{
  // The host subscription is switched off only when a callback is held, and this happens before
  // the callback is deleted.
  if (heldCallback)
    deactivate();
  utils::deleteHeldCallback(heldCallback);
}

NotifierHandle Notifier::hostHandle() const { return handle; }

void Notifier::fire()
{
  // The callback may end this notifier or replace its own callback: nothing of the notifier is touched
  // after.
  utils::runHeldCallback(heldCallback);
}

std::string Notifier::name() const
{
  const char* text = nullptr;
  if (const NotifierSuite* suite = msgNotifierSuite())
    suite->getNotifierName(handle, &text);
  // The text stays null when the suite is missing or the host supplies no name, and then the
  // result is an empty string.
  return text ? std::string(text) : std::string();
}

std::string Notifier::notifierTypeName() const
{
  const char* text = nullptr;
  if (const NotifierSuite* suite = msgNotifierSuite())
    suite->getNotifierTypeName(handle, &text);
  return text ? std::string(text) : std::string();
}

bool Notifier::isActive() const
{
  bool8 active = 0;
  if (const NotifierSuite* suite = msgNotifierSuite())
    suite->isNotifierActive(handle, &active);
  // Without a suite, active stays 0 and the notifier reads as inactive.
  return active != 0;
}

void Notifier::setActive(bool active) { active ? activate() : deactivate(); }

void Notifier::activate()
{
  if (const NotifierSuite* suite = msgNotifierSuite())
    suite->setNotifierActive(handle, 1);
}

void Notifier::deactivate()
{
  if (const NotifierSuite* suite = msgNotifierSuite())
    suite->setNotifierActive(handle, 0);
}

utils::Callback* Notifier::callback() const { return heldCallback; }

void Notifier::setCallback(utils::Callback* callback)
{
  // Passing the held pointer again is a no-op; otherwise it would be deleted and then kept as the
  // held callback.
  if (callback == heldCallback)
    return;
  utils::deleteHeldCallback(heldCallback);
  heldCallback = callback;
}

} // namespace qor::aip
