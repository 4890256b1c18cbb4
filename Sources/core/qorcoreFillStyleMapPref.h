// The preference of which fields of a fill paint are known, stored as "__colKn" and "__oprntKn".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcoreFillStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class FillStyleMapPref : public PrefData
{
public:
  FillStyleMapPref() = default;
  // Shares the other handle's record.
  FillStyleMapPref(const PrefData& other) : PrefData(other) {}
  FillStyleMapPref(const FillStyleMapPref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  FillStyleMapPref(const FillStyle::Map& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit FillStyleMapPref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual FillStyleMapPref& operator=(const FillStyleMapPref& other);
  using PrefData::operator=;

  virtual FillStyle::Map fillStyleMapValue() const;
  virtual bool setFillStyleMap(const FillStyle::Map& value);
};

} // namespace core
} // namespace qor
