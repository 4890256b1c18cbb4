// The preference handle of one stored size.
#pragma once

#include "core/qorcorePrefData.h"
#include "core/qorcoreSize.h"

namespace qor {
namespace core {

class SizePref : public PrefData
{
public:
  SizePref() = default;
  SizePref(const SizePref& other) = default;
  virtual SizePref& operator=(const SizePref& other) = default;
  using PrefData::operator=;
  PrefData* clone() const override;

  // (0, 0) when the handle is empty or holds another kind of value.
  virtual Size sizeValue() const;
  // False, and nothing changes, when the handle is empty or holds another kind of value.
  virtual bool setSize(const Size& value);
};

} // namespace core
} // namespace qor
