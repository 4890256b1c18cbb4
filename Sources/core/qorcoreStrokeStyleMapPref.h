// The preference of which fields of a stroke paint are known, with a nested dash map "__dashKn".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcorePrefData.h"
#include "core/qorcoreStrokeStyle.h"

#include <string>

namespace qor {
namespace core {

class StrokeStyleMapPref : public PrefData
{
public:
  StrokeStyleMapPref() = default;
  // Shares the other handle's record.
  StrokeStyleMapPref(const PrefData& other) : PrefData(other) {}
  StrokeStyleMapPref(const StrokeStyleMapPref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  StrokeStyleMapPref(const StrokeStyle::Map& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit StrokeStyleMapPref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual StrokeStyleMapPref& operator=(const StrokeStyleMapPref& other);
  using PrefData::operator=;

  virtual StrokeStyle::Map strokeStyleMapValue() const;
  virtual bool setStrokeStyleMap(const StrokeStyle::Map& value);
};

} // namespace core
} // namespace qor
