/*
 * Converts a PaintColor to and from the host's ColorRecord. The colour's kind chooses which union
 * member of the record is filled or read. Custom, gradient and pattern kinds carry their object
 * handle, while every other kind goes through the four CMYK fields. Gradient and pattern placement
 * moves field by field between the record and the colour's Place, with the matrix copied member by
 * member.
 */
#include "document/Paint.h"

namespace hostsim {

// The Place that place() returns for a colour that never had one: zero offsets, 100 percent scale
// and an identity matrix.
const PaintColor::Place PaintColor::kNowhere{};

ColorRecord PaintColor::record() const
{
  ColorRecord r{};
  r.kind = kind;
  switch (kind) {
  case kCustomColor:
    // A custom colour's tint lives in values[1], not values[0].
    r.custom = {static_cast<CustomColorHandle>(object), values[1]};
    break;
  case kGradientColor: {
    // For a gradient never given a place, this reads the kNowhere defaults, so the record gets a
    // zero vector and an identity matrix.
    const Place& p = place();
    r.gradient = {static_cast<GradientHandle>(object),
                  {p.origin.h, p.origin.v},
                  p.angle,
                  p.length,
                  {p.matrix.a, p.matrix.b, p.matrix.c, p.matrix.d, p.matrix.tx, p.matrix.ty},
                  p.highlightAngle,
                  p.highlightLength};
    break;
  }
  case kPatternColor: {
    const Place& p = place();
    r.pattern = {static_cast<PatternHandle>(object),
                 p.shiftDistance,
                 p.shiftAngle,
                 p.scaleX,
                 p.scaleY,
                 p.rotation,
                 static_cast<bool8>(p.reflect ? 1 : 0),
                 p.reflectAngle,
                 p.shearAngle,
                 p.shearAxis,
                 {p.matrix.a, p.matrix.b, p.matrix.c, p.matrix.d, p.matrix.tx, p.matrix.ty}};
    break;
  }
  default:
    // Gray, RGB and none share the CMYK slots in the record: values[0..3] go to cyan, magenta,
    // yellow and black in that order.
    r.cmyk = {values[0], values[1], values[2], values[3]};
  }
  return r;
}

PaintColor PaintColor::fromRecord(const ColorRecord& r)
{
  PaintColor c;
  c.kind = r.kind;
  auto matrixOf = [](const RealMatrix& m) { return Matrix{m.a, m.b, m.c, m.d, m.tx, m.ty}; };
  switch (r.kind) {
  case kCustomColor:
    c.object = r.custom.color;
    c.values[1] = r.custom.tint;
    break;
  case kGradientColor: {
    c.object = r.gradient.gradient;
    // editPlace creates the Place, so only gradient and pattern colours read from a record hold
    // one. focalRadius and boxUnits stay at their defaults because the record has no field for
    // them.
    Place& p = c.editPlace();
    p.origin = {r.gradient.origin.h, r.gradient.origin.v};
    p.angle = r.gradient.angle;
    p.length = r.gradient.length;
    p.matrix = matrixOf(r.gradient.matrix);
    p.highlightAngle = r.gradient.highlightAngle;
    p.highlightLength = r.gradient.highlightLength;
    break;
  }
  case kPatternColor: {
    c.object = r.pattern.pattern;
    Place& p = c.editPlace();
    p.shiftDistance = r.pattern.shiftDistance;
    p.shiftAngle = r.pattern.shiftAngle;
    p.scaleX = r.pattern.scaleX;
    p.scaleY = r.pattern.scaleY;
    p.rotation = r.pattern.rotation;
    p.reflect = r.pattern.reflect != 0;
    p.reflectAngle = r.pattern.reflectAngle;
    p.shearAngle = r.pattern.shearAngle;
    p.shearAxis = r.pattern.shearAxis;
    p.matrix = matrixOf(r.pattern.transform);
    break;
  }
  default:
    c.values[0] = r.cmyk.cyan;
    c.values[1] = r.cmyk.magenta;
    c.values[2] = r.cmyk.yellow;
    c.values[3] = r.cmyk.black;
  }
  return c;
}

} // namespace hostsim
