/*
 * Builds notification objects from host notify records. The base deletes the record it owns and
 * reports that record's type only while the record is marked valid. The symbol-set notification
 * copies the host's two id arrays into vectors, using the host's count for both arrays.
 */
#include "core/qorcoreNotification.h"

#include "hostapi/MessageRecords.h"

namespace qor::core {

Notification::~Notification() { delete data; }

NotifierType Notification::type() const { return data && data->valid ? data->type : NoNotifierType; }

ArtSymbolSetChangedNotification::ArtSymbolSetChangedNotification(NotifierType type, const void* notifyData)
{
  auto* record = new __IntSymChgNotifData(type);
  data = record;
  // With a wrong type or no host data the record stays invalid: type() answers NoNotifierType and
  // both lists stay empty.
  if (type != ArtSymbolSetChangedNotifierType || !notifyData)
    return;
  const auto* host = static_cast<const SymbolSetChangedNotifyData*>(notifyData);
  // A list whose array the host left out stays empty, whatever the count says.
  for (uint32_t i = 0; i < host->count; ++i) {
    if (host->firstList)
      record->firstList.push_back(host->firstList[i]);
    if (host->secondList)
      record->secondList.push_back(host->secondList[i]);
  }
  // Valid is set only after both lists are copied.
  record->valid = true;
}

ArtSymbolSetChangedNotification::~ArtSymbolSetChangedNotification() = default;

const std::vector<uint32_t>& ArtSymbolSetChangedNotification::firstList() const
{
  return static_cast<const __IntSymChgNotifData*>(data)->firstList;
}

const std::vector<uint32_t>& ArtSymbolSetChangedNotification::secondList() const
{
  return static_cast<const __IntSymChgNotifData*>(data)->secondList;
}

} // namespace qor::core
