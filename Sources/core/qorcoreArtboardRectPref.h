// The preference handle of one stored artboard rectangle.
#pragma once

#include "core/qorcoreArtboardRect.h"
#include "core/qorcorePrefData.h"

namespace qor {
namespace core {

class ArtboardRectPref : public PrefData
{
public:
  ArtboardRectPref() = default;
  ArtboardRectPref(const ArtboardRectPref& other) = default;
  virtual ArtboardRectPref& operator=(const ArtboardRectPref& other) = default;
  using PrefData::operator=;
  PrefData* clone() const override;

  // (0, 0, 0, 0) when the handle is empty or holds another kind of value.
  virtual ArtboardRect artboardRectValue() const;
  // False, and nothing changes, when the handle is empty or holds another kind of value.
  virtual bool setArtboardRect(const ArtboardRect& value);
};

} // namespace core
} // namespace qor
