/*
 * Implements the single-column list edits that client list handles share, keeping a cache of
 * handle copies in step with the platform widget's entry list. Adds and inserts put a copy of the
 * caller's handle in the cache and give its record to the platform widget. Removals pass the
 * cached handle back through out for the caller to delete. Each edit first checks the platform,
 * the cache and the ids, and returns false on a null pointer, a missing record or a bad id.
 */
#include "core/qorcoreEntryListCache.h"

#include "core/qorcoreEntriesHandle.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEntryData.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

void __IntEntryListCache::clear(ListEntryCache& cache)
{
  clearEntryCache(cache);
}

pui::EntryVector __IntEntryListCache::records(const std::vector<ListEntry*>& entries)
{
  return flatRecords<pui::EntryVector>(entries, listEntryData);
}

ListEntry* __IntEntryListCache::selectedEntry(pui::EntriesWidget* platform, ListEntryCache* cache)
{
  return selectedCachedEntry(platform, cache);
}

bool __IntEntryListCache::selectedUserData(pui::EntriesWidget* platform, ListEntryCache* cache, void*& out)
{
  // The handle returned here is owned by this method, so it is deleted after its user data is
  // read, whether or not it was empty.
  ListEntry* entry = selectedEntry(platform, cache);
  const bool found = entry && !entry->isEmpty();
  if (found)
    out = entry->userData();
  delete entry;
  return found;
}

void __IntEntryListCache::setEntries(pui::EntriesWidget* platform, ListEntryCache* cache,
                                     const std::vector<ListEntry*>& entries)
{
  setCachedEntries(platform, cache, entries);
}

bool __IntEntryListCache::addEntry(pui::EntriesWidget* platform, ListEntryCache* cache, const ListEntry& entry)
{
  if (!platform || !cache)
    return false;
  pui::EntryData<void*>* record = listEntryData(entry);
  // A handle without a record, or an id the platform already shows, is refused before the cache
  // changes.
  if (!record || platform->hasEntry(entry.id()))
    return false;
  // The cache keeps its own copy, and the caller's entry stays theirs; the push happens before the
  // platform add, so both lists gain the entry at their ends.
  cache->push_back(new ListEntry(entry));
  platform->addEntry(record);
  return true;
}

bool __IntEntryListCache::insertEntryAfter(pui::EntriesWidget* platform, ListEntryCache* cache,
                                           const std::string& existingId, const ListEntry& entry)
{
  if (!platform || !cache)
    return false;
  pui::EntryData<void*>* record = listEntryData(entry);
  if (!platform->hasEntry(existingId) || platform->hasEntry(entry.id()) || !record)
    return false;
  // Looks up the existing id in the cache and inserts just after it, so the cache keeps the
  // platform's order: with cache [a, b], inserting c after a gives [a, c, b].
  for (auto it = cache->begin(); it != cache->end(); ++it) {
    if (*it && (*it)->id() == existingId) {
      cache->insert(it + 1, new ListEntry(entry));
      // The cache is already changed when the platform is asked, and the platform's answer becomes
      // the result.
      return platform->insertEntryAfter(record, existingId);
    }
  }
  // An id the platform shows but the cache lacks, such as the platform-only blank entry, adds
  // nothing to either list.
  return false;
}

bool __IntEntryListCache::removeLastEntry(pui::EntriesWidget* platform, ListEntryCache* cache, ListEntry*& out,
                                          bool strict)
{
  if (!platform || !cache || cache->empty())
    return false;
  // The cached last entry's record must be the platform's last: behind a record only the platform holds
  // (a pop-up menu's blank entry) it would stay shown after the caller deletes its entry.
  ListEntry* last = cache->back();
  pui::BaseEntryData* lastRecord = last ? listEntryData(*last) : nullptr;
  pui::EntryVector* shown = platform->entries();
  // The order check runs only when the cached handle has a record and the platform list is not
  // empty.
  if (lastRecord && !shown->isEmpty() && lastRecord != shown->back())
    return false;
  pui::BaseEntryData* record = platform->removeLastEntry();
  // With strict off, a platform that hands back no record still lets the cached handle be popped
  // and returned.
  if (strict && !record)
    return false;
  // A null cached slot leaves out untouched, yet the slot is still popped.
  if (last)
    out = last;
  cache->pop_back();
  return true;
}

bool __IntEntryListCache::removeEntry(pui::EntriesWidget* platform, ListEntryCache* cache, const std::string& id,
                                      ListEntry*& out, bool strict)
{
  if (!platform || !cache || cache->empty() || !platform->hasEntry(id))
    return false;
  auto cached = cache->begin();
  // Linear search for the cached handle with the id; it ends at cache->end() when only the
  // platform holds that id.
  while (cached != cache->end() && !(*cached && (*cached)->id() == id))
    ++cached;
  pui::BaseEntryData* record = platform->removeEntry(id);
  if (strict && !record)
    return false;
  if (cached == cache->end()) {
    // No client entry owns a record that only the platform list held (the blank entry).
    delete record;
    return true;
  }
  // The caller now owns the handle; erasing only drops the cache's pointer to it.
  out = *cached;
  cache->erase(cached);
  return true;
}

void __IntEntryListCache::clearEntries(pui::EntriesWidget* platform, ListEntryCache* cache)
{
  clearCachedEntries(platform, cache);
}

UiGlobals* __IntEntryListCache::uiGlobals()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  // Null when there is no plug-in instance, when it has no UI globals, or when those have no core
  // globals.
  return ui && ui->coreGlobals ? ui : nullptr;
}

}  // namespace core
}  // namespace qor
