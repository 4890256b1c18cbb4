/*
 * A ListEntry handle points to a counted __IntListEntryContainer. The container owns an
 * __IntListEntryData, which owns the pui::EntryData record the widget shows. Construction
 * registers the container with the list entry registry only when the id is non-empty and globals
 * exist. Copies raise the count, while release and assignment go through the shared-container
 * helpers. Each container and each copy takes the next number from one process-wide counter.
 */
#include "core/qorcoreListEntry.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreEntryHandles.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiEntryData.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

namespace qorcoreListEntry_detail {

// A function-local static, starting at 0, so the first container gets id 1.
uint32_t& counter()
{
  static uint32_t value = 0;
  return value;
}
}  // namespace qorcoreListEntry_detail


__IntListEntryData::~__IntListEntryData()
{
  delete record;
}

// Pre-increment: the first container takes 1, the second 2.
__IntListEntryContainer::__IntListEntryContainer() : id(++qorcoreListEntry_detail::counter()) {}

__IntListEntryContainer::~__IntListEntryContainer()
{
  delete data;
}

ListEntry::ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled)
    : container_(new __IntListEntryContainer())
{
  CoreGlobals* globals = handleGlobals();
  if (id.empty() || !globals)
    return;
  // The record is made enabled, and the requested state is then applied with setEnabled.
  auto* record = new pui::EntryData<void*>(id, text, userData, true);
  record->setEnabled(enabled);
  // The data and its record are handed to the container and registered with the list entry
  // registry.
  registerSharedContainer(*globals, *container_, new __IntListEntryData(record),
                          &CoreGlobals::listEntryRegistry);
}

ListEntry::ListEntry(const ListEntry& other) : container_(other.container_)
{
  // A copy uses up the next id like every construction, though it shares the other's container.
  ++qorcoreListEntry_detail::counter();
  ++container_->refCount;
}

ListEntry::~ListEntry()
{
  release();
}

void ListEntry::release()
{
  releaseSharedContainer(container_, &CoreGlobals::listEntryRegistry);
}

ListEntry& ListEntry::operator=(const ListEntry& other)
{
  // Self-assignment is skipped so the helper never releases and re-shares the same container.
  if (&other != this)
    shareSharedContainer(container_, other.container_, &CoreGlobals::listEntryRegistry);
  return *this;
}

pui::EntryData<void*>* ListEntry::record() const
{
  return entryRecord(container_);
}

bool ListEntry::isEmpty() const
{
  return !record();
}

std::string ListEntry::id() const
{
  return record() ? record()->id() : std::string();
}

void ListEntry::setId(const std::string& id)
{
  if (record())
    record()->setId(id);
}

std::string ListEntry::text() const
{
  return record() ? record()->text() : std::string();
}

void ListEntry::setText(const std::string& text)
{
  if (record())
    record()->setText(text);
}

bool ListEntry::isEnabled() const
{
  return record() && record()->enabled();
}

void ListEntry::setEnabled(bool enabled)
{
  if (record())
    record()->setEnabled(enabled);
}

void* ListEntry::userData() const
{
  return record() ? record()->userData() : nullptr;
}

void ListEntry::setUserData(void* data)
{
  if (record())
    record()->setUserData(data);
}

bool ListEntry::operator==(const ListEntry& other) const
{
  // Two entries are equal only when they share one container, not when their ids or text match.
  return sameSharedContainer(container_, other.container_);
}

bool ListEntry::operator!=(const ListEntry& other) const
{
  return !(*this == other);
}

pui::EntryData<void*>* listEntryData(const ListEntry& entry)
{
  // Null when the entry is empty.
  return dynamic_cast<pui::EntryData<void*>*>(static_cast<pui::BaseEntryData*>(entry.record()));
}

}  // namespace core
}  // namespace qor
