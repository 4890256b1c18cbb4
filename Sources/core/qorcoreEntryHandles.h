// What every entry handle (list, tree, column and tree-column) does beyond its shared container (whose
// registration, sharing, release and equality are in qorcoreSharedContainer.h): the record behind it,
// the child handles of the tree kinds, and the image-id conversions of the cell values.
#pragma once

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreEntryValue.h"
#include "core/qorcoreSharedContainer.h"
#include "pui/qorpuiEntryData.h"

#include <cstdint>
#include <vector>

namespace qor {
namespace core {

pui::EntryImageIds toEntryImageIds(const ImageIDs& ids);
ImageIDs fromEntryImageIds(const pui::EntryImageIds& ids);

template <class Container> auto entryRecord(const Container* container) -> decltype(container->data->record)
{
  return container && container->data && handleGlobals() ? container->data->record : nullptr;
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
