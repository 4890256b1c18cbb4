#include "aip/qoraipPersistentArtboardRect.h"

#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentMembers.h"
#include "aip/qoraipPersistentSize.h"

namespace qor {
namespace aip {

PersistentArtboardRect::PersistentArtboardRect(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::ArtboardRect),
      view_(new PersistentDictionary(json::Node::retain(adopted))),
      origin_(view_->getOrCreateArtboardPoint("__aborigin", ArtboardPoint(0.0, 0.0))),
      size_(view_->getOrCreateSize("__absize", Size(0.0, 0.0)))
{
}

PersistentArtboardRect::PersistentArtboardRect(const ArtboardRect& value, const std::string& key)
    : PersistentArtboardRect(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentArtboardRect::~PersistentArtboardRect()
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
  const bool origin = origin_->setValue(ArtboardPoint(value.origin.x, value.origin.y)) &&
                      isStoredMember(*this, "__aborigin", origin_);
  return size_->setValue(Size(value.size.width, value.size.height)) &&
         isStoredMember(*this, "__absize", size_) && origin;
}

} // namespace aip
} // namespace qor
