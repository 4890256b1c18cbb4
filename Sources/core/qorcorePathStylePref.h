// The preference of how a path is painted, stored as an object with a nested fill "__f", a nested
// stroke "__s" and the flags and resolution beside them.
// Reading rebuilds the value from the stored object; writing changes that object in place.
#pragma once

#include "core/qorcorePathStyle.h"
#include "core/qorcorePrefData.h"

#include <string>

namespace qor {
namespace core {

class PathStylePref : public PrefData
{
public:
  PathStylePref() = default;
  // Shares the other handle's record.
  PathStylePref(const PrefData& other) : PrefData(other) {}
  PathStylePref(const PathStylePref& other) = default;
  // A new stored object named key holding value; empty when the plug-in's globals are not reachable.
  PathStylePref(const PathStyle& value, const std::string& key);
  PrefData* clone() const override;
  PrefDataType dataType() const override;
  virtual PathStylePref& operator=(const PathStylePref& other);
  using PrefData::operator=;

  virtual PathStyle pathStyleValue() const;
  virtual bool setPathStyle(const PathStyle& value);
};

} // namespace core
} // namespace qor
