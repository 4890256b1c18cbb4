/*
 * Keeps a size in a stored JSON object as two real members, "__w" and "__h", each made with 0.0 as
 * its default. The adopting constructor builds a member view and one number wrapper per dimension.
 * value reads both through realOf and setValue writes both through writePair. The object owns the
 * three wrappers and frees them in reverse order of creation.
 */
#include "aip/qoraipPersistentSize.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"

namespace qor {
namespace aip {

PersistentSize::PersistentSize(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Size)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    width_ = realMember(*view_, "__w", 0.0);
    height_ = realMember(*view_, "__h", 0.0);
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentSize::PersistentSize(const Size& value, const std::string& key)
    : PersistentSize(json::Node::create(json::Object, key))
{
  // Runs after the delegated constructor has built the view and both members; the result of
  // setValue is not checked here.
  setValue(value);
}

PersistentSize::~PersistentSize()
{
  freeMembers();
}

void PersistentSize::freeMembers()
{
  delete height_;
  delete width_;
  delete view_;
}

Size PersistentSize::value() const
{
  return Size(realOf(width_), realOf(height_));
}

bool PersistentSize::setValue(const Size& value)
{
  return writePair(*this, "__w", width_, value.width, "__h", height_, value.height);
}

} // namespace aip
} // namespace qor
