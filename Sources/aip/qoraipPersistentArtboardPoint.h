// An artboard point stored as an object with the members "__abx" and "__aby".
#pragma once

#include "aip/qoraipArtboardPoint.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
} // namespace plat
namespace aip {

class PersistentArtboardPoint : public plat::PersistentData
{
public:
  explicit PersistentArtboardPoint(json::Node* adopted);
  PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key);
  ~PersistentArtboardPoint() override;

  virtual ArtboardPoint value() const;
  // True when both members were written into the stored object.
  virtual bool setValue(const ArtboardPoint& value);

private:
  void freeMembers();

  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* x_ = nullptr;
  plat::PersistentNumber* y_ = nullptr;
};

} // namespace aip
} // namespace qor
