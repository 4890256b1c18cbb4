// What a handle does with its record once the framework's globals are gone (registration handles:
// notifier, timer, tool, annotator, menu item, menu group; art and paint handles: art, art style,
// gradient, pattern, symbol; document handles: layer, artboard, document view): a record that no
// registry, router or host object can still reach is freed by its last handle; one that may be reached
// is left to the layer that holds it.
#pragma once

namespace qor {
namespace core {

namespace qorcoreReleaseWithoutGlobals_detail {
// The record's count of handles: `refCount` in the registration records, `count` in the others.
template <class Record> auto handleCount(Record& record) -> decltype((record.refCount))
{
  return record.refCount;
}
template <class Record> auto handleCount(Record& record) -> decltype((record.count))
{
  return record.count;
}
} // namespace qorcoreReleaseWithoutGlobals_detail

// Lets go of `record` (which may be null) without the globals; clears the pointer where it let go.
template <class Record> void releaseWithoutGlobals(Record*& record, bool reachable)
{
  if (!record || reachable)
    return;
  if (--qorcoreReleaseWithoutGlobals_detail::handleCount(*record) <= 0)
    delete record;
  record = nullptr;
}

} // namespace core
} // namespace qor
