// A size stored as an object with the members "__w" (width) and "__h" (height).
#pragma once

#include "aip/qoraipSize.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
} // namespace plat
namespace aip {

class PersistentSize : public plat::PersistentData
{
public:
  explicit PersistentSize(json::Node* adopted);
  PersistentSize(const Size& value, const std::string& key);
  ~PersistentSize() override;

  virtual Size value() const;
  // True when both members were written into the stored object.
  virtual bool setValue(const Size& value);

private:
  void freeMembers();

  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* width_ = nullptr;
  plat::PersistentNumber* height_ = nullptr;
};

} // namespace aip
} // namespace qor
