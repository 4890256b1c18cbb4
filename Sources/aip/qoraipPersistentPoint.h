// A point stored as an object with the members "__x" and "__y".
#pragma once

#include "aip/qoraipPoint.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
} // namespace plat
namespace aip {

class PersistentPoint : public plat::PersistentData
{
public:
  explicit PersistentPoint(json::Node* adopted);
  PersistentPoint(const Point& value, const std::string& key);
  ~PersistentPoint() override;

  virtual Point value() const;
  // True when both members were written into the stored object.
  virtual bool setValue(const Point& value);

private:
  void freeMembers();

  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* x_ = nullptr;
  plat::PersistentNumber* y_ = nullptr;
};

} // namespace aip
} // namespace qor
