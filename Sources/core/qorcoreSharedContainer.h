// What the client handles that hold a pointer to a reference-counted container of their own (widget
// groups, tab orders and the four entry kinds) do with it: registered under its id while the
// framework's globals exist, shared by copies, unregistered and freed by the last handle.
// Container is the handle's container class, with the fields id, refCount and data; the registry is
// the CoreGlobals map it lives in while it holds data.
#pragma once

#include <cstdint>

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleGlobals.h"

namespace qor {
namespace core {

template <class Container> using SharedRegistry = qor::utils::Map<unsigned int, Container*> CoreGlobals::*;

// The id of a new container of one class, from a counter of its own: incremented, then used, so the
// first id is 1.
template <class Container> uint32_t nextContainerId()
{
  static uint32_t value = 0;
  return ++value;
}

// Gives the container its data and registers it.
template <class Container, class Data>
void registerSharedContainer(CoreGlobals& globals, Container& container, Data* data,
                             SharedRegistry<Container> registry)
{
  container.data = data;
  (globals.*registry).insert(container.id, &container);
}

// A new container with count 1; with the globals, its data from make() and the container registered.
template <class Container, class Make>
Container* newSharedContainer(SharedRegistry<Container> registry, Make make)
{
  auto* container = new Container();
  if (CoreGlobals* globals = handleGlobals())
    registerSharedContainer(*globals, *container, make(), registry);
  return container;
}

// One handle lets go of its container: the last one unregisters and frees it. Without the globals only
// an empty container is freed; one with data is left to the layer. The pointer is cleared.
template <class Container>
void releaseSharedContainer(Container*& container, SharedRegistry<Container> registry)
{
  CoreGlobals* globals = handleGlobals();
  if (container && --container->refCount <= 0) {
    if (globals)
      (globals->*registry).remove(container->id);
    if (globals || !container->data)
      delete container;
  }
  container = nullptr;
}

// A handle's assignment: it lets go of its own container and shares the other's (nothing for the same
// container, for a handle without one, or without the globals).
template <class Container>
void shareSharedContainer(Container*& mine, Container* theirs, SharedRegistry<Container> registry)
{
  if (!handleGlobals() || !mine || !theirs || theirs == mine)
    return;
  releaseSharedContainer(mine, registry);
  mine = theirs;
  ++mine->refCount;
}

// The container's data; null for a handle without.
template <class Container> auto sharedData(const Container* container) -> decltype(container->data)
{
  return container ? container->data : nullptr;
}

// Two handles compare equal when both have data in containers of the same id, or when neither has data
// (a handle that has let go of its container equals only another such).
template <class Container> bool sameSharedContainer(const Container* mine, const Container* theirs)
{
  if (!mine || !theirs)
    return !mine && !theirs;
  const bool have = mine->data != nullptr, otherHas = theirs->data != nullptr;
  if (!have || !otherHas)
    return !have && !otherHas;
  return mine->id == theirs->id;
}

}  // namespace core
}  // namespace qor
