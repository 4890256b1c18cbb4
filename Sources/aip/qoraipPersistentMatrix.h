// A transform matrix stored as an object with the six real members "__a", "__b", "__c", "__d", "__tx"
// and "__ty" (the identity by default).
#pragma once

#include "aip/qoraipTransformMatrix.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {
class PersistentDictionary;
class PersistentNumber;
} // namespace plat
namespace aip {

class PersistentMatrix : public plat::PersistentData
{
public:
  explicit PersistentMatrix(json::Node* adopted);
  PersistentMatrix(const TransformMatrix& value, const std::string& key);
  ~PersistentMatrix() override;

  virtual TransformMatrix value() const;
  // True when all six members were written into the stored object.
  virtual bool setValue(const TransformMatrix& value);

private:
  void freeMembers();

  plat::PersistentDictionary* view_ = nullptr;
  plat::PersistentNumber* a_ = nullptr;
  plat::PersistentNumber* b_ = nullptr;
  plat::PersistentNumber* c_ = nullptr;
  plat::PersistentNumber* d_ = nullptr;
  plat::PersistentNumber* tx_ = nullptr;
  plat::PersistentNumber* ty_ = nullptr;
};

} // namespace aip
} // namespace qor
