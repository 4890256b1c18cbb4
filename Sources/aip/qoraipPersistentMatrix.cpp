/*
 * Keeps a transform matrix in a JSON object as six real members whose defaults make the identity:
 * a and d at 1, and b, c, tx and ty at 0. There is no cache: value() reads all six on each call,
 * and setValue writes all six, reporting false if any member is not the one stored under its key.
 */
#include "aip/qoraipPersistentMatrix.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"

namespace qor {
namespace aip {

PersistentMatrix::PersistentMatrix(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Matrix)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    a_ = realMember(*view_, "__a", 1.0);
    b_ = realMember(*view_, "__b", 0.0);
    c_ = realMember(*view_, "__c", 0.0);
    d_ = realMember(*view_, "__d", 1.0);
    tx_ = realMember(*view_, "__tx", 0.0);
    ty_ = realMember(*view_, "__ty", 0.0);
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentMatrix::PersistentMatrix(const TransformMatrix& value, const std::string& key)
    : PersistentMatrix(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentMatrix::~PersistentMatrix()
{
  freeMembers();
}

void PersistentMatrix::freeMembers()
{
  delete ty_;
  delete tx_;
  delete d_;
  delete c_;
  delete b_;
  delete a_;
  delete view_;
}

TransformMatrix PersistentMatrix::value() const
{
  return TransformMatrix(realOf(a_), realOf(b_), realOf(c_), realOf(d_), realOf(tx_), realOf(ty_));
}

bool PersistentMatrix::setValue(const TransformMatrix& value)
{
  // Each write comes before && all, so one failed member does not stop the rest from being
  // written.
  bool all = writeReal(*this, "__a", a_, value.a);
  all = writeReal(*this, "__b", b_, value.b) && all;
  all = writeReal(*this, "__c", c_, value.c) && all;
  all = writeReal(*this, "__d", d_, value.d) && all;
  all = writeReal(*this, "__tx", tx_, value.tx) && all;
  return writeReal(*this, "__ty", ty_, value.ty) && all;
}

} // namespace aip
} // namespace qor
