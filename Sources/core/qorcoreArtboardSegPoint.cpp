/*
 * A client path segment point in artboard space: public anchor, in and out points and a corner
 * value, mirrored into one owned aip::PathSegPoint. artboardSegPointImpl copies the public values
 * into the implementation, and both equals and isCurvedTo reach the implementation only through
 * it, so edits to the public fields are always seen.
 */
#include "core/qorcoreArtboardSegPoint.h"

namespace qor {
namespace core {

namespace qorcoreArtboardSegPoint_detail {

aip::ArtboardPoint artboardImplPoint(const ArtboardPoint& point)
{
  // Reads the public x and y directly, so the point's own implementation is not consulted.
  return aip::ArtboardPoint(point.x, point.y);
}

} // namespace qorcoreArtboardSegPoint_detail

using qorcoreArtboardSegPoint_detail::artboardImplPoint;

ArtboardSegPoint::ArtboardSegPoint() : impl_(new aip::PathSegPoint()) {}

ArtboardSegPoint::ArtboardSegPoint(const aip::PathSegPoint& impl)
    : anchor(impl.anchor.x, impl.anchor.y), in(impl.in.x, impl.in.y), out(impl.out.x, impl.out.y),
      corner(impl.corner), impl_(new aip::PathSegPoint(impl))
{
}

// The new implementation is built from the other's public fields; the other's own is not touched.
ArtboardSegPoint::ArtboardSegPoint(const ArtboardSegPoint& other)
    : anchor(other.anchor), in(other.in), out(other.out), corner(other.corner),
      impl_(new aip::PathSegPoint(artboardImplPoint(other.anchor), artboardImplPoint(other.in),
                                  artboardImplPoint(other.out), other.corner))
{
}

// The implementation goes first, then the three points.
ArtboardSegPoint::~ArtboardSegPoint()
{
  delete impl_;
  impl_ = nullptr;
}

// Only the public fields change; the implementation catches up at the next artboardSegPointImpl
// call.
ArtboardSegPoint& ArtboardSegPoint::assign(const ArtboardSegPoint& other)
{
  if (this == &other)
    return *this;
  anchor = other.anchor;
  in = other.in;
  out = other.out;
  corner = other.corner;
  return *this;
}

bool ArtboardSegPoint::equals(const ArtboardSegPoint& other) const
{
  const aip::PathSegPoint* a = artboardSegPointImpl(*this);
  const aip::PathSegPoint* b = artboardSegPointImpl(other);
  // Every part is compared exactly, corner included.
  return a->anchor == b->anchor && a->in == b->in && a->out == b->out && a->corner == b->corner;
}

bool ArtboardSegPoint::notEquals(const ArtboardSegPoint& other) const
{
  return !equals(other);
}

bool ArtboardSegPoint::isCurvedTo(const ArtboardSegPoint& next) const
{
  return artboardSegPointImpl(*this)->isCurvedTo(*artboardSegPointImpl(next));
}

aip::PathSegPoint* artboardSegPointImpl(const ArtboardSegPoint& point)
{
  // Writes the owned implementation in place; the returned pointer stays owned by point.
  aip::PathSegPoint* impl = point.impl_;
  impl->anchor = artboardImplPoint(point.anchor);
  impl->in = artboardImplPoint(point.in);
  impl->out = artboardImplPoint(point.out);
  impl->corner = point.corner;
  return impl;
}

ArtboardSegPoint wrapArtboardSegPoint(const aip::PathSegPoint& impl)
{
  return ArtboardSegPoint(impl);
}

} // namespace core
} // namespace qor
