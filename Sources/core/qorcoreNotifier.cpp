/*
 * Implements reference-counted notifier handles. Each handle owns or shares one container, whose
 * id comes from a per-plugin counter. A registered notifier also has a data record and an impl
 * holding the type, a cloned callback and the enabled flag, and its container is kept in the
 * globals' notifier registry under that id. Copies share the container and raise refCount; release
 * lowers it, and at zero it removes the id from the registry and deletes container, data, impl and
 * callback in turn.
 */
#include "core/qorcoreNotifier.h"

#include "core/qorcoreCallback.h"
#include "core/qorcoreMsgEnv.h"
#include "core/qorcoreReleaseWithoutGlobals.h"
#include "utils/qorutilsHeldCallback.h"

namespace qor::core {

namespace qorcoreNotifier_detail {
// One counter per loaded plug-in; every constructor takes the next id, the first being 1.
uint32_t notifierCounter = 0;

__IntNotifierContainer* newContainer()
{
  auto* container = new __IntNotifierContainer();
  // The counter is pre-incremented, so the first id is 1, and each container takes a fresh id.
  container->id = ++notifierCounter;
  return container;
}
} // namespace qorcoreNotifier_detail

__NotifierImpl::~__NotifierImpl()
{
  utils::deleteHeldCallback(callback);
}
__IntNotifierData::~__IntNotifierData() { delete impl; }
__IntNotifierContainer::~__IntNotifierContainer() { delete data; }

Notifier::Notifier(NotifierType type, const Callback& callback)
    : container(qorcoreNotifier_detail::newContainer())
{
  // Without globals the container keeps no data and is not registered, so the handle reports
  // isEmpty.
  CoreGlobals* globals = msgCoreGlobals();
  if (!globals)
    return;
  auto* impl = new __NotifierImpl();
  impl->type = type;
  impl->callback = cloneCallback(callback);
  container->data = new __IntNotifierData();
  container->data->impl = impl;
  // The registry key is the container id, which equality below compares.
  globals->notifierRegistry.insert(container->id, container);
}

// A fresh container is made first and dropped when the other handle has one, so a copy uses up an
// id either way.
Notifier::Notifier(const Notifier& other) : container(qorcoreNotifier_detail::newContainer())
{
  if (other.container) {
    delete container;
    container = other.container;
    ++container->refCount;
  }
}

Notifier::Notifier() : container(qorcoreNotifier_detail::newContainer()) {}

Notifier::~Notifier() { release(); }

void Notifier::release()
{
  CoreGlobals* globals = msgCoreGlobals();
  if (!container)
    return;
  // Once the globals are gone a handle releases nothing registered; an empty container, which no
  // registry holds, is still freed by its last handle.
  if (!globals) {
    releaseWithoutGlobals(container, container->data);
    return;
  }
  // refCount starts at 1; for example, two handles of one container give 2, and the second release
  // brings it to 0 and frees the container.
  if (--container->refCount <= 0) {
    globals->notifierRegistry.remove(container->id);
    delete container;
  }
  container = nullptr;
}

Notifier& Notifier::operator=(const Notifier& other)
{
  // Assignment does nothing when the globals are gone or either side has no container.
  if (this == &other || !msgCoreGlobals() || !container || !other.container)
    return *this;
  if (container == other.container)
    return *this;
  __IntNotifierContainer* shared = other.container;
  ++shared->refCount;
  release();
  container = shared;
  return *this;
}

bool Notifier::operator==(const Notifier& other) const
{
  // Registered containers compare by id, two data-less containers compare equal whatever their
  // ids, and a registered one never equals an empty one.
  if (!container || !other.container)
    return !container && !other.container;
  if (container->data && other.container->data)
    return container->id == other.container->id;
  return !container->data && !other.container->data;
}

bool Notifier::operator!=(const Notifier& other) const { return !(*this == other); }

__NotifierImpl* Notifier::impl() const
{
  return container && container->data ? container->data->impl : nullptr;
}

bool Notifier::isEmpty() const { return impl() == nullptr; }
NotifierType Notifier::type() const { return impl() ? impl()->type : NoNotifierType; }
bool Notifier::isEnabled() const { return impl() && impl()->enabled; }
void Notifier::setEnabled(bool enabled) { enabled ? enable() : disable(); }

void Notifier::enable()
{
  if (impl())
    impl()->enabled = true;
}

void Notifier::disable()
{
  if (impl())
    impl()->enabled = false;
}

Callback* Notifier::callback() const { return impl() ? impl()->callback : nullptr; }

void Notifier::setCallback(const Callback& callback)
{
  __NotifierImpl* i = impl();
  if (!i)
    return;
  // Clone first: the argument may be the stored callback itself.
  Callback* clone = cloneCallback(callback);
  utils::deleteHeldCallback(i->callback);
  i->callback = clone;
}

} // namespace qor::core
