// The paint of artwork stored as an object: four colour values "__c1" to "__c4", the colour type
// "__type", and for spot colours their flags, name, tint and model ("__custom..."). Patterns and
// gradients keep only their type, so they read back as no colour.
#pragma once

#include "aip/qoraipArtColor.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
class PersistentString;
} // namespace plat
namespace aip {

class PersistentArtColor : public plat::PersistentData
{
public:
  // "__type" codes of this encoding beyond the host colour kinds.
  static constexpr int64_t labType = 64217;
  static constexpr int64_t hsbType = 64231;

  // Wrapping a stored spot colour makes that spot colour again in the host's current document.
  explicit PersistentArtColor(json::Node* adopted);
  PersistentArtColor(const ArtColor& value, const std::string& key);
  ~PersistentArtColor() override;

  virtual ArtColor value() const;
  // True when every member was written into the stored object.
  virtual bool setValue(const ArtColor& value);

private:
  void freeMembers();

  void refresh();

  ArtColor cached_;
  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* c1_ = nullptr;
  plat::PersistentNumber* c2_ = nullptr;
  plat::PersistentNumber* c3_ = nullptr;
  plat::PersistentNumber* c4_ = nullptr;
  plat::PersistentNumber* type_ = nullptr;
  plat::PersistentNumber* customFlags_ = nullptr;
  plat::PersistentNumber* customTint_ = nullptr;
  plat::PersistentNumber* customType_ = nullptr;
  plat::PersistentString* customName_ = nullptr;
};

} // namespace aip
} // namespace qor
