// The preference of a dash pattern, stored as an object with "__ct", "__off" and "__lens".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcoreDashStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class DashStylePref : public PrefData
{
public:
  DashStylePref() = default;
  // Shares the other handle's record.
  DashStylePref(const PrefData& other) : PrefData(other) {}
  DashStylePref(const DashStylePref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  DashStylePref(const DashStyle& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit DashStylePref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual DashStylePref& operator=(const DashStylePref& other);
  using PrefData::operator=;

  virtual DashStyle dashStyleValue() const;
  virtual bool setDashStyle(const DashStyle& value);
};

} // namespace core
} // namespace qor
