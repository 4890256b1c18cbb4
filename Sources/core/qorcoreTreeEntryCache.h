// What the two tree view handles do with their cached entry handles, for plain and column entries
// alike: the record tree built from the client entries, the expanded flags brought back from the
// records, the entry a selected index path or a record leads to, and copies without user data.
#pragma once

#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreTreeEntry.h"
#include "pui/qorpuiColumnEntryData.h"
#include "pui/qorpuiTreeEntryData.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace qor {
namespace core {

template <class Entry> struct TreeEntryTraits;

template <> struct TreeEntryTraits<TreeEntry>
{
  using Record = pui::BaseTreeEntryData;
  static Record* record(const TreeEntry& entry) { return treeEntryData(entry); }
  // Same id, value and flags; no user data.
  static TreeEntry* bare(const TreeEntry& source)
  {
    return new TreeEntry(source.id(), source.value(), nullptr, source.isEnabled(), source.isExpanded());
  }
};

template <> struct TreeEntryTraits<TreeColumnEntry>
{
  using Record = pui::BaseTreeColumnEntryData;
  static Record* record(const TreeColumnEntry& entry) { return entry.record(); }
  static TreeColumnEntry* bare(const TreeColumnEntry& source)
  {
    return new TreeColumnEntry(source.id(), source.values(), UserDataList(), source.isEnabled(),
                               source.isExpanded());
  }
};

template <class Entry> using TreeRecords = utils::Vector<typename TreeEntryTraits<Entry>::Record*>;

// Appends the records of an entry's children below its record, skipping a child whose id one of the
// record's children already has, with its subtree. A child whose very record is linked already is gone
// through all the same, so that children added below it since show too.
template <class Entry> void attachTreeChildren(const Entry& entry)
{
  using Record = typename TreeEntryTraits<Entry>::Record;
  Record* record = TreeEntryTraits<Entry>::record(entry);
  if (!record)
    return;
  auto* linked = record->children();
  // What is linked so far: a branch of many children is linked in time that grows with their number.
  std::unordered_set<std::string> ids;
  std::unordered_set<const void*> present;
  for (auto* child : *linked)
    if (child) {
      ids.insert(child->id());
      present.insert(child);
    }
  for (int32_t i = 0; i < entry.childCount(); ++i) {
    std::unique_ptr<Entry> child(entry.childAt(i));
    auto* childRecord = child ? TreeEntryTraits<Entry>::record(*child) : nullptr;
    if (!childRecord)
      continue;
    if (!present.count(childRecord)) {
      if (!ids.insert(childRecord->id()).second)
        continue;
      linked->pushBack(childRecord);
      present.insert(childRecord);
    }
    attachTreeChildren(*child);
  }
}

// The top-level records of the entries, their children linked below them.
template <class Entry> TreeRecords<Entry> treeRecords(const std::vector<Entry*>& entries)
{
  TreeRecords<Entry> out;
  for (Entry* entry : entries) {
    auto* record = entry ? TreeEntryTraits<Entry>::record(*entry) : nullptr;
    if (!record)
      continue;
    out.pushBack(record);
    attachTreeChildren(*entry);
  }
  return out;
}

template <class Entry>
void copyTreeExpanded(Entry& entry, const typename TreeEntryTraits<Entry>::Record& record)
{
  entry.setExpanded(record.expanded());
  const auto* children = record.children();
  for (int32_t i = 0; i < entry.childCount() && static_cast<size_t>(i) < children->size(); ++i) {
    std::unique_ptr<Entry> child(entry.childAt(i));
    auto* childRecord = children->at(static_cast<size_t>(i));
    if (child && childRecord && child->id() == childRecord->id())
      copyTreeExpanded(*child, *childRecord);
  }
}

// Brings the records' expanded flags to the cached entries, pairing them by position and id.
template <class Entry> void copyTreeExpanded(std::vector<Entry*>& cache, const TreeRecords<Entry>& top)
{
  for (size_t i = 0; i < cache.size() && i < top.size(); ++i)
    if (cache[i] && top.at(i) && cache[i]->id() == top.at(i)->id())
      copyTreeExpanded(*cache[i], *top.at(i));
}

// A new handle of the entry an index path leads to, walking the entries and the records side by side;
// null when a step fails.
template <class Entry>
Entry* treeEntryAtPath(const std::vector<int32_t>& path, const std::vector<Entry*>& cache,
                       const TreeRecords<Entry>& top)
{
  // The entries are found by the records the view shows at each index: an entry without a record, or a
  // child skipped for an id already taken, is not shown, so the positions of the two can differ.
  if (path.empty() || path[0] < 0 || static_cast<size_t>(path[0]) >= top.size())
    return nullptr;
  auto* record = top.at(static_cast<size_t>(path[0]));
  if (!record)
    return nullptr;
  std::unique_ptr<Entry> entry;
  for (Entry* cached : cache)
    if (cached && TreeEntryTraits<Entry>::record(*cached) == record) {
      entry.reset(new Entry(*cached));
      break;
    }
  if (!entry)
    return nullptr;
  for (size_t level = 1; level < path.size(); ++level) {
    const int32_t index = path[level];
    if (index < 0 || static_cast<size_t>(index) >= record->children()->size())
      return nullptr;
    auto* child = record->children()->at(static_cast<size_t>(index));
    if (!child)
      return nullptr;
    std::unique_ptr<Entry> found;
    for (int32_t i = 0; i < entry->childCount() && !found; ++i) {
      std::unique_ptr<Entry> candidate(entry->childAt(i));
      if (candidate && TreeEntryTraits<Entry>::record(*candidate) == child)
        found = std::move(candidate);
    }
    if (!found)
      return nullptr;
    entry = std::move(found);
    record = child;
  }
  entry->setExpanded(record->expanded());
  return entry.release();
}

// A new handle of the entry of a record, found by the record's id path among the cached entries (a
// level without a match stays where it is); null when the walk does not end on the record's id.
template <class Entry>
Entry* treeEntryForRecord(const typename TreeEntryTraits<Entry>::Record* record,
                          const std::vector<Entry*>& cache)
{
  if (!record)
    return nullptr;
  std::vector<std::string> ids;
  for (auto* up = record; up; up = up->parent())
    ids.insert(ids.begin(), up->id());
  Entry* current = nullptr;
  for (Entry* entry : cache)
    if (entry && entry->id() == ids.front()) {
      current = entry;
      break;
    }
  if (!current)
    return nullptr;
  std::unique_ptr<Entry> walk(new Entry(*current));
  for (size_t level = 1; level < ids.size(); ++level)
    for (int32_t i = 0; i < walk->childCount(); ++i) {
      std::unique_ptr<Entry> child(walk->childAt(i));
      if (child && child->id() == ids[level]) {
        walk = std::move(child);
        break;
      }
    }
  return walk->id() == record->id() ? walk.release() : nullptr;
}

// New entries with the ids, values and flags of the source and its children, without user data.
template <class Entry> Entry* bareTreeCopy(const Entry& source)
{
  Entry* copy = TreeEntryTraits<Entry>::bare(source);
  for (int32_t i = 0; i < source.childCount(); ++i) {
    std::unique_ptr<Entry> child(source.childAt(i));
    if (!child)
      continue;
    std::unique_ptr<Entry> childCopy(bareTreeCopy(*child));
    copy->pushChild(*childCopy);
  }
  return copy;
}

// Rebuilds the view from the cached entries as they are now and selects the same id path again.
template <class Entry, class View>
void rebuildTreeView(View& view, std::vector<Entry*>& cache, const std::function<void()>& baseUpdate)
{
  copyTreeExpanded(cache, *view.entries());
  const std::vector<std::string> idPath = view.selectedIdPath();
  view.setEntries(treeRecords(cache), false);
  baseUpdate();
  view.selectByIdPath(idPath);
}

} // namespace core
} // namespace qor
