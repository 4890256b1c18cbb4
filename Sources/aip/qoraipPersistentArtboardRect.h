// An artboard rectangle stored as an object whose "__aborigin" is a stored artboard point and
// "__absize" a stored size.
#pragma once

#include "aip/qoraipArtboardRect.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace aip {

class PersistentDictionary;
class PersistentArtboardPoint;
class PersistentSize;

class PersistentArtboardRect : public plat::PersistentData
{
public:
  explicit PersistentArtboardRect(json::Node* adopted);
  PersistentArtboardRect(const ArtboardRect& value, const std::string& key);
  ~PersistentArtboardRect() override;

  virtual ArtboardRect value() const;
  // True when the origin and the size were both written into the stored object.
  virtual bool setValue(const ArtboardRect& value);

private:
  void freeMembers();

  PersistentDictionary* view_ = nullptr;
  PersistentArtboardPoint* origin_ = nullptr;
  PersistentSize* size_ = nullptr;
};

} // namespace aip
} // namespace qor
