// The preference of a stroke paint, stored as an object with colour, overprint, width, a nested dash
// "__dash", cap and join names and the miter limit.
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcorePrefData.h"
#include "core/qorcoreStrokeStyle.h"

#include <string>

namespace qor {
namespace core {

class StrokeStylePref : public PrefData
{
public:
  StrokeStylePref() = default;
  // Shares the other handle's record.
  StrokeStylePref(const PrefData& other) : PrefData(other) {}
  StrokeStylePref(const StrokeStylePref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  StrokeStylePref(const StrokeStyle& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit StrokeStylePref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual StrokeStylePref& operator=(const StrokeStylePref& other);
  using PrefData::operator=;

  virtual StrokeStyle strokeStyleValue() const;
  virtual bool setStrokeStyle(const StrokeStyle& value);
};

} // namespace core
} // namespace qor
