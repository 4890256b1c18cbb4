#include "aip/qoraipPersistentArtboardRect.h"

#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentMembers.h"
#include "aip/qoraipPersistentSize.h"

namespace qor {
namespace aip {

PersistentArtboardRect::PersistentArtboardRect(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::ArtboardRect)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = new PersistentDictionary(json::Node::retain(adopted));
    origin_ = view_->getOrCreateArtboardPoint("__aborigin", ArtboardPoint(0.0, 0.0));
    size_ = view_->getOrCreateSize("__absize", Size(0.0, 0.0));
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentArtboardRect::PersistentArtboardRect(const ArtboardRect& value, const std::string& key)
    : PersistentArtboardRect(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentArtboardRect::~PersistentArtboardRect()
{
  freeMembers();
}

void PersistentArtboardRect::freeMembers()
{
  delete size_;
  delete origin_;
  delete view_;
}

ArtboardRect PersistentArtboardRect::value() const
{
  return ArtboardRect(origin_->value(), size_->value());
}

bool PersistentArtboardRect::setValue(const ArtboardRect& value)
{
  // A nested member of the wrong kind in the stored object leaves its view outside it: a lost write.
  // It is left as it is, so that it still reads as its default.
  const bool origin = isStoredMember(*this, "__aborigin", origin_) &&
                      origin_->setValue(ArtboardPoint(value.origin.x, value.origin.y));
  return isStoredMember(*this, "__absize", size_) &&
         size_->setValue(Size(value.size.width, value.size.height)) && origin;
}

} // namespace aip
} // namespace qor
