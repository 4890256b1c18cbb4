// The preference of a fill paint, stored as an object with the art colour "__col" and "__oprnt".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcoreFillStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class FillStylePref : public PrefData
{
public:
  FillStylePref() = default;
  // Shares the other handle's record.
  FillStylePref(const PrefData& other) : PrefData(other) {}
  FillStylePref(const FillStylePref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  FillStylePref(const FillStyle& value, const std::string& key);
  // Takes an owned stored object over, sharing the record of a handle already made for its node.
  explicit FillStylePref(plat::PersistentData* owned);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual FillStylePref& operator=(const FillStylePref& other);
  using PrefData::operator=;

  virtual FillStyle fillStyleValue() const;
  virtual bool setFillStyle(const FillStyle& value);
};

} // namespace core
} // namespace qor
