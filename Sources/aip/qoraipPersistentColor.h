// A screen colour stored as an object with the real members "__r", "__g", "__b" and "__o" (opacity).
#pragma once

#include "aip/qoraipColor.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
} // namespace plat
namespace aip {

class PersistentColor : public plat::PersistentData
{
public:
  explicit PersistentColor(json::Node* adopted);
  PersistentColor(const Color& value, const std::string& key);
  ~PersistentColor() override;

  virtual Color value() const;
  // True when all four members were written into the stored object.
  virtual bool setValue(const Color& value);

private:
  void freeMembers();

  void refresh();

  Color cached_;
  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* r_ = nullptr;
  plat::PersistentNumber* g_ = nullptr;
  plat::PersistentNumber* b_ = nullptr;
  plat::PersistentNumber* o_ = nullptr;
};

} // namespace aip
} // namespace qor
