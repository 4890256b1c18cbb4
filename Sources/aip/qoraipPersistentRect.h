// A rectangle stored as an object whose "__origin" is a stored point and "__size" a stored size.
#pragma once

#include "aip/qoraipRect.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace aip {

class PersistentDictionary;
class PersistentPoint;
class PersistentSize;

class PersistentRect : public plat::PersistentData
{
public:
  explicit PersistentRect(json::Node* adopted);
  PersistentRect(const Rect& value, const std::string& key);
  ~PersistentRect() override;

  virtual Rect value() const;
  // True when the origin and the size were both written into the stored object.
  virtual bool setValue(const Rect& value);

private:
  void freeMembers();

  PersistentDictionary* view_ = nullptr;
  PersistentPoint* origin_ = nullptr;
  PersistentSize* size_ = nullptr;
};

} // namespace aip
} // namespace qor
