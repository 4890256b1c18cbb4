/*
 * Keeps a screen colour in a JSON object as four real members. Red, green and blue default to 0
 * and opacity to 1, so a missing "__o" reads as opaque. Unlike the point types, it caches the
 * Color: the constructor and setValue call refresh(), and value() returns the cache without
 * touching the node.
 */
#include "aip/qoraipPersistentColor.h"

#include "aip/qoraipPersistentMembers.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"

namespace qor {
namespace aip {

PersistentColor::PersistentColor(json::Node* adopted)
    : plat::PersistentData(adopted, plat::PersistentDataType::Color)
{
  // A member that cannot be made takes back those made before it.
  try {
    view_ = memberView(adopted);
    r_ = realMember(*view_, "__r", 0.0);
    g_ = realMember(*view_, "__g", 0.0);
    b_ = realMember(*view_, "__b", 0.0);
    o_ = realMember(*view_, "__o", 1.0);
    refresh();
  } catch (...) {
    freeMembers();
    throw;
  }
}

PersistentColor::PersistentColor(const Color& value, const std::string& key)
    : PersistentColor(json::Node::create(json::Object, key))
{
  setValue(value);
}

PersistentColor::~PersistentColor()
{
  freeMembers();
}

void PersistentColor::freeMembers()
{
  delete o_;
  delete b_;
  delete g_;
  delete r_;
  delete view_;
}

void PersistentColor::refresh()
{
  cached_ = Color(realOf(r_), realOf(g_), realOf(b_), realOf(o_));
}

Color PersistentColor::value() const
{
  return cached_;
}

bool PersistentColor::setValue(const Color& value)
{
  // Each write sits before && all, so a failed member does not stop the others from being written.
  // The cache is refreshed from the members either way.
  bool all = writeReal(*this, "__r", r_, value.r);
  all = writeReal(*this, "__g", g_, value.g) && all;
  all = writeReal(*this, "__b", b_, value.b) && all;
  all = writeReal(*this, "__o", o_, value.a) && all;
  refresh();
  return all;
}

} // namespace aip
} // namespace qor
