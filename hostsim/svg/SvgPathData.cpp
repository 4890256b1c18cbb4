// Path data read into subpaths (arcs and quadratics become cubic Beziers).
#include "svg/SvgPathData.h"

#include "svg/SvgShared.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace hostsim {

namespace hostsimSvg_detail {

// Converts the endpoint form of an arc to its centre form, then cuts the sweep into pieces of at
// most a quarter turn and appends each piece as one cubic through cubicTo.
void PathBuilder::arcTo(double rx, double ry, double angleDeg, bool large, bool sweep, Pt p)
{
  Pt p0 = cur_;
  // An arc that ends where it starts draws nothing.
  if (p0 == p)
    return;
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // A zero radius turns the arc into a straight line.
  if (rx == 0 || ry == 0) {
    lineTo(p);
    return;
  }
  double phi = angleDeg * kPi / 180, cs = std::cos(phi), sn = std::sin(phi);
  double dx = (p0.h - p.h) / 2, dy = (p0.v - p.v) / 2;
  // (x1, y1) is half the chord, rotated into the ellipse's own axes.
  double x1 = cs * dx + sn * dy, y1 = -sn * dx + cs * dy;
  double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Lambda above 1 means no ellipse with these radii spans the chord. Example: rx = ry = 1 from
  // (0,0) to (4,0) gives x1 = -2 and lambda 4, so s = 2 and both radii become 2, exactly half the
  // chord.
  if (!(lambda <= 1)) {
    // Radii too small for the chord grow, keeping their ratio, until it fits. Measured against the
    // larger one, radii whose squares are 0 (1e-320) grow as any others.
    const double m = std::max(rx, ry), s = std::hypot(x1 / (rx / m), y1 / (ry / m));
    rx = rx / m * s;
    ry = ry / m * s;
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // The max with 0 keeps a slightly negative quotient from rounding out of the square root.
  double coef = den == 0 ? 0 : std::sqrt(std::max(0.0, num / den));
  // Equal flags put the centre on the other side of the chord.
  if (large == sweep)
    coef = -coef;
  double cxp = coef * rx * y1 / ry, cyp = -coef * ry * x1 / rx;
  double cx = cs * cxp - sn * cyp + (p0.h + p.h) / 2, cy = sn * cxp + cs * cyp + (p0.v + p.v) / 2;
  auto angle = [](double ux, double uy, double vx, double vy) {
    return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  };
  // t1 is the start angle and dt the sweep to the end point, both measured on the unit circle that
  // the radii map to.
  double t1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
  double dt = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
  // The sweep flag fixes the direction: 0 makes dt negative and 1 makes it positive.
  if (!sweep && dt > 0)
    dt -= 2 * kPi;
  else if (sweep && dt < 0)
    dt += 2 * kPi;
  // The 1e-9 keeps an exact half turn at 2 pieces rather than 3, since ceil(2 - 1e-9) is 2.
  int n = std::max(1, static_cast<int>(std::ceil(std::fabs(dt) / (kPi / 2) - 1e-9)));
  // Handles lie k times the tangent away from each end. For a quarter turn, k is 4/3·tan(π/8),
  // about 0.552.
  double step = dt / n, k = 4.0 / 3 * std::tan(step / 4);
  auto at = [&](double t) {
    double x = rx * std::cos(t), y = ry * std::sin(t);
    return Pt{cs * x - sn * y + cx, sn * x + cs * y + cy};
  };
  auto deriv = [&](double t) {
    double x = -rx * std::sin(t), y = ry * std::cos(t);
    return Pt{cs * x - sn * y, sn * x + cs * y};
  };
  double t = t1;
  for (int i = 0; i < n; ++i) {
    double t2 = t + step;
    // The last piece ends exactly on p, so rounding in at() leaves no gap.
    Pt a = at(t), b = i + 1 == n ? p : at(t2);
    Pt da = deriv(t), db = deriv(t2);
    cubicTo({a.h + k * da.h, a.v + k * da.v}, {b.h - k * db.h, b.v - k * db.v}, b);
    t = t2;
  }
}

// The end of usable path data: what came before it is drawn.
struct PathDataError
{
};

void parsePathDataUntilError(const char* d, PathBuilder& b);

// Reads path data up to its first error, as renderers draw it.
void parsePathData(const char* d, PathBuilder& b)
{
  // Segments added before the throw stay in b.
  try {
    parsePathDataUntilError(d, b);
  } catch (const PathDataError&) {
  }
}

void parsePathDataUntilError(const char* d, PathBuilder& b)
{
  // Counting command letters only sizes the first reservation. Implicit repeats can still add more
  // segments.
  size_t commands = 0;
  for (const char* c = d; *c; ++c) {
    // Setting bit 0x20 folds ASCII upper case into lower case.
    switch (*c | 0x20) {  // lower case
    case 'm': case 'l': case 'h': case 'v': case 'c': case 's': case 'q': case 't': case 'a':
      ++commands;
      break;
    default:
      break;
    }
  }
  b.firstRoom = commands;
  Numbers in(d);
  char cmd = 0;
  // The message is dropped; each failure ends the parse the same way.
  auto fail = [&](const std::string&) { throw PathDataError{}; };
  auto num = [&]() {
    double v;
    if (!in.number(v))
      fail("expected a number");
    return v;
  };
  auto flag = [&]() {
    bool v;
    if (!in.flag(v))
      fail("expected an arc flag 0 or 1");
    return v;
  };
  while (!in.atEnd()) {
    char c = in.peek();
    // A letter starts a command. Otherwise a number repeats the previous command with new
    // arguments.
    if (std::isalpha(static_cast<unsigned char>(c))) {
      in.take();
      cmd = c;
      if (!std::strchr("MmLlHhVvCcSsQqTtAaZz", c))
        fail(std::string("unknown command '") + c + "'");
    } else if (!cmd) {
      fail("path data must start with a moveto");
    } else if (cmd == 'Z' || cmd == 'z') {
      fail("expected a command after closepath");
    } else if (!in.atNumber()) {
      fail(std::string("unexpected character '") + c + "'");
    }
    if (b.paths.empty() && cmd != 'M' && cmd != 'm')
      fail("path data must start with a moveto");
    bool rel = std::islower(static_cast<unsigned char>(cmd));
    // Relative commands are offset from the current point, absolute ones from the origin.
    Pt o = rel ? b.cur() : Pt{};
    char up = static_cast<char>(std::toupper(static_cast<unsigned char>(cmd)));
    switch (up) {
    case 'M': {
      double x = num(), y = num();
      b.moveTo({o.h + x, o.v + y});
      // Further pairs after a moveto are linetos of the same relativity. The continue skips the
      // last step of the loop, so prevCmd_ stays 'M'.
      cmd = rel ? 'l' : 'L';
      b.prevCmd_ = 'M';
      continue;
    }
    case 'L': {
      double x = num(), y = num();
      b.lineTo({o.h + x, o.v + y});
      break;
    }
    case 'H':
      b.lineTo({o.h + num(), b.cur().v});
      break;
    case 'V':
      b.lineTo({b.cur().h, o.v + num()});
      break;
    case 'C': {
      double x1 = num(), y1 = num(), x2 = num(), y2 = num(), x = num(), y = num();
      b.cubicTo({o.h + x1, o.v + y1}, {o.h + x2, o.v + y2}, {o.h + x, o.v + y});
      break;
    }
    case 'S': {
      // The reflection is taken before the numbers are read. After anything but C or S, the first
      // control is the current point.
      Pt c1 = b.reflectedC2(b.prevCmd_);
      double x2 = num(), y2 = num(), x = num(), y = num();
      b.cubicTo(c1, {o.h + x2, o.v + y2}, {o.h + x, o.v + y});
      break;
    }
    case 'Q': {
      double x1 = num(), y1 = num(), x = num(), y = num();
      b.quadTo({o.h + x1, o.v + y1}, {o.h + x, o.v + y});
      break;
    }
    case 'T': {
      Pt q = b.reflectedQ(b.prevCmd_);
      double x = num(), y = num();
      b.quadTo(q, {o.h + x, o.v + y});
      break;
    }
    case 'A': {
      double rx = num(), ry = num(), ang = num();
      bool large = flag(), sweep = flag();
      double x = num(), y = num();
      b.arcTo(rx, ry, ang, large, sweep, {o.h + x, o.v + y});
      break;
    }
    case 'Z':
      b.close();
      break;
    }
    // Kept for the reflection that a following S or T needs.
    b.prevCmd_ = up;
  }
}

} // namespace hostsimSvg_detail

} // namespace hostsim
