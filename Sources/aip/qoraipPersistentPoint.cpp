/*
 * Keeps a point in a stored JSON object as two real members, "__x" and "__y", each made with 0.0
 * as its default. The adopting constructor builds a member view over the object and one number
 * wrapper per coordinate. value reads both through realOf and setValue writes both through
 * writePair. The object owns the three wrappers and frees them in reverse order of creation.
 */
#include "aip/qoraipPersistentPoint.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"

namespace qor {
namespace aip {

PersistentPoint::PersistentPoint(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Point)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    x_ = realMember(*view_, "__x", 0.0);
    y_ = realMember(*view_, "__y", 0.0);
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentPoint::PersistentPoint(const Point& value, const std::string& key)
    : PersistentPoint(json::Node::create(json::Object, key))
{
  // Runs after the delegated constructor has built the view and both members; the result of
  // setValue is not checked here.
  setValue(value);
}

PersistentPoint::~PersistentPoint()
{
  freeMembers();
}

void PersistentPoint::freeMembers()
{
  delete y_;
  delete x_;
  delete view_;
}

Point PersistentPoint::value() const
{
  return Point(realOf(x_), realOf(y_));
}

bool PersistentPoint::setValue(const Point& value)
{
  return writePair(*this, "__x", x_, value.x, "__y", y_, value.y);
}

} // namespace aip
} // namespace qor
