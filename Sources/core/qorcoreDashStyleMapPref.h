// The preference of which fields of a dash pattern are known, stored as an object with "__ctKn",
// "__offKn" and six flags in "__lensKn".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcoreDashStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class DashStyleMapPref : public PrefData
{
public:
  DashStyleMapPref() = default;
  // Shares the other handle's record.
  DashStyleMapPref(const PrefData& other) : PrefData(other) {}
  DashStyleMapPref(const DashStyleMapPref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  DashStyleMapPref(const DashStyle::Map& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit DashStyleMapPref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual DashStyleMapPref& operator=(const DashStyleMapPref& other);
  using PrefData::operator=;

  virtual DashStyle::Map dashStyleMapValue() const;
  virtual bool setDashStyleMap(const DashStyle::Map& value);
};

} // namespace core
} // namespace qor
