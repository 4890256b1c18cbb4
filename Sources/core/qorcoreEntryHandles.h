// What every entry handle (list, tree, column and tree-column) does with its shared container: the
// registration in the core globals, sharing and releasing, equality by container, the record behind
// it, the child handles of the tree kinds, and the image-id conversions of the cell values.
#pragma once

#include <cstdint>
#include <vector>

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreEntryValue.h"
#include "pui/qorpuiEntryData.h"

namespace qor {
namespace core {

// The core globals while the plug-in lives, else null.
CoreGlobals* entryCoreGlobals();

pui::EntryImageIds toEntryImageIds(const ImageIDs& ids);
ImageIDs fromEntryImageIds(const pui::EntryImageIds& ids);

template <class Container> using EntryRegistry = utils::Map<unsigned int, Container*> CoreGlobals::*;

// Gives the container its record and registers it.
template <class Container, class Data>
void registerEntry(CoreGlobals& globals, Container& container, Data* data, EntryRegistry<Container> registry)
{
  container.data = data;
  (globals.*registry).insert(container.id, &container);
}

// Drops one reference; the last one unregisters the container and deletes it (without the globals a
// container that holds a record is left to the layer, as the other handles do).
template <class Container> void releaseEntry(Container*& container, EntryRegistry<Container> registry)
{
  if (!container)
    return;
  CoreGlobals* globals = entryCoreGlobals();
  if (--container->refCount <= 0) {
    if (globals)
      (globals->*registry).remove(container->id);
    if (globals || !container->data)
      delete container;
  }
  container = nullptr;
}

// Makes mine share theirs; nothing without the globals or for the same container.
template <class Container>
void shareEntry(Container*& mine, Container* theirs, EntryRegistry<Container> registry)
{
  if (!entryCoreGlobals() || !mine || !theirs || theirs == mine)
    return;
  releaseEntry(mine, registry);
  mine = theirs;
  ++mine->refCount;
}

// Two handles are equal when they share a container, or when neither holds a record.
template <class Container> bool sameEntry(const Container* mine, const Container* theirs)
{
  if (!mine || !theirs)
    return !mine && !theirs;
  const bool own = mine->data != nullptr, other = theirs->data != nullptr;
  if (!own || !other)
    return !own && !other;
  return mine->id == theirs->id;
}

template <class Container> auto entryRecord(const Container* container) -> decltype(container->data->record)
{
  return container && container->data && entryCoreGlobals() ? container->data->record : nullptr;
}

// The child handles of the tree kinds, which the data record owns.
template <class Entry> Entry* entryChildAt(const std::vector<Entry*>& children, int32_t index)
{
  if (index < 0 || static_cast<size_t>(index) >= children.size())
    return nullptr;
  return new Entry(*children[static_cast<size_t>(index)]);
}

// Takes the last child handle off and unlinks its record from the parent's record tree, which may
// otherwise keep a record that goes before the next rebuild.
template <class Entry, class Record> bool popEntryChild(std::vector<Entry*>& children, Record& parent, Entry& out)
{
  if (children.empty())
    return false;
  Entry* last = children.back();
  children.pop_back();
  auto* linked = parent.children();
  for (size_t i = linked->size(); i-- > 0;)
    if (linked->at(i) == last->record())
      linked->removeAt(i);
  out = *last;
  delete last;
  return true;
}

}  // namespace core
}  // namespace qor
