#pragma once
// How the SVG writer puts host coordinates into the user space of the element it writes, and a path's
// data written there (SvgUserSpace.cpp): numbers read under a transform come back as they were read, and
// a loop the program closed that is smaller than its stroke is written open, where its caps draw it.
#include "document/Geometry.h"
#include "svg/SvgShared.h"

#include <cstddef>
#include <string>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

// How host coordinates go into the user space of the element being written.
struct UserSpace
{
  Matrix toHost = kFlip;
  Matrix toUser = kFlip;

  static UserSpace of(const Matrix& toHost)
  {
    UserSpace u;
    if (invert(toHost, u.toUser))
      u.toHost = toHost;
    return u;
  }
  bool flipOnly() const { return toHost == kFlip; }
};

// Numbers near v that may be the one read: v rounded to each precision and its neighbours a few units in
// the last place away, each with the length of its shortest text.
struct Candidate
{
  double value;
  size_t length;
};

void candidates(double v, std::vector<Candidate>& out);

// The point p of host space in user space: of the numbers the reader maps back to exactly p, the ones
// with the shortest text, so that numbers read under a transform are written as they were.
Pt userPoint(const Pt& p, const UserSpace& space);

// The path data of segs in that user space, appended to d; a closed path within less than dotBound on
// each axis written open where its caps draw it (see Svg::appendPathData).
void appendPathData(std::string& d, const std::vector<Segment>& segs, bool closed, const UserSpace& space,
                    double dotBound);

} // namespace hostsimSvg_detail

} // namespace hostsim
