/*
 * Keeps an artboard point in a JSON object. The constructor opens a dictionary view over the node
 * and one number member per coordinate, adding "__abx" and "__aby" at 0 when they are missing.
 * value() reads both numbers on every call, so there is no cache to refresh, and setValue hands
 * both to writePair.
 */
#include "aip/qoraipPersistentArtboardPoint.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"

namespace qor {
namespace aip {

PersistentArtboardPoint::PersistentArtboardPoint(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::ArtboardPoint)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    x_ = realMember(*view_, "__abx", 0.0);
    y_ = realMember(*view_, "__aby", 0.0);
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentArtboardPoint::PersistentArtboardPoint(const ArtboardPoint& value, const std::string& key)
    : PersistentArtboardPoint(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentArtboardPoint::~PersistentArtboardPoint()
{
  freeMembers();
}

// Deleting a null pointer does nothing, so this also undoes a constructor that failed partway.
void PersistentArtboardPoint::freeMembers()
{
  delete y_;
  delete x_;
  delete view_;
}

ArtboardPoint PersistentArtboardPoint::value() const
{
  return ArtboardPoint(realOf(x_), realOf(y_));
}

bool PersistentArtboardPoint::setValue(const ArtboardPoint& value)
{
  return writePair(*this, "__abx", x_, value.x, "__aby", y_, value.y);
}

} // namespace aip
} // namespace qor
