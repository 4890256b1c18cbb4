#include "aip/qoraipPersistentRect.h"

#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentMembers.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentSize.h"

namespace qor {
namespace aip {

PersistentRect::PersistentRect(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Rect)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = new PersistentDictionary(json::Node::retain(adopted));
    origin_ = view_->getOrCreatePoint("__origin", Point(0.0, 0.0));
    size_ = view_->getOrCreateSize("__size", Size(0.0, 0.0));
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentRect::PersistentRect(const Rect& value, const std::string& key)
    : PersistentRect(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentRect::~PersistentRect()
{
  freeMembers();
}

void PersistentRect::freeMembers()
{
  delete size_;
  delete origin_;
  delete view_;
}

Rect PersistentRect::value() const
{
  return Rect(origin_->value(), size_->value());
}

bool PersistentRect::setValue(const Rect& value)
{
  // A nested member of the wrong kind in the stored object leaves its view outside it: a lost write.
  // It is left as it is, so that it still reads as its default.
  const bool origin =
      isStoredMember(*this, "__origin", origin_) && origin_->setValue(Point(value.origin.x, value.origin.y));
  return isStoredMember(*this, "__size", size_) &&
         size_->setValue(Size(value.size.width, value.size.height)) && origin;
}

} // namespace aip
} // namespace qor
