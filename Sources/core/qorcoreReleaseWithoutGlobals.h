// What a registration handle (notifier, timer, tool, annotator, menu item, menu group) does with its
// record once the framework's globals are gone: a record that no registry, router or host object can
// still reach is freed by its last handle; one that may be reached is left to the layer that holds it.
#pragma once

namespace qor {
namespace core {

// Lets go of `record` without the globals; clears the pointer where it let go.
template <class Record> void releaseWithoutGlobals(Record*& record, bool reachable)
{
  if (reachable)
    return;
  if (--record->refCount <= 0)
    delete record;
  record = nullptr;
}

} // namespace core
} // namespace qor
