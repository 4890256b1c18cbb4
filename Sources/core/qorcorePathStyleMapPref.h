// The preference of which fields of a path style are known, with nested fill and stroke maps "__fKn"
// and "__sKn".
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcorePathStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class PathStyleMapPref : public PrefData
{
public:
  PathStyleMapPref() = default;
  // Shares the other handle's record.
  PathStyleMapPref(const PrefData& other) : PrefData(other) {}
  PathStyleMapPref(const PathStyleMapPref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  PathStyleMapPref(const PathStyle::Map& value, const std::string& key);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual PathStyleMapPref& operator=(const PathStyleMapPref& other);
  using PrefData::operator=;

  virtual PathStyle::Map pathStyleMapValue() const;
  virtual bool setPathStyleMap(const PathStyle::Map& value);
};

} // namespace core
} // namespace qor
