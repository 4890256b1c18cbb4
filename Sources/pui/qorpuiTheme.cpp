/*
 * Builds the colour sets of owner-drawn controls from the host's UI theme suite and the
 * application's dark-interface flag. Each set function reads the flag once, fills the caller's set
 * and returns the flag. The set functions leave the use of each colour to the painter. The file
 * also holds a linear grey ramp and a rounded-rectangle path builder for GDI+.
 */
#include "pui/qorpuiTheme.h"

#include <algorithm>
#include <cmath>

#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuitePointers.h"
#include "geo/qorgeoNumeric.h"
#include "hostapi/UserInterfaceThemeSuite.h"

namespace qor {
namespace pui {

namespace qorpuiTheme_detail {

aip::Color grey(double level)
{
  return aip::Color(level, level, level, 1.0);
}

// The host's theme colour of (component, state), starting from opaque black.
aip::Color hostColor(int32_t component, int32_t state)
{
  ThemeColorRecord record{1.0, 0.0, 0.0, 0.0};
  // Without the theme suite the starting record is returned unchanged.
  if (aip::uiThemeSuite)
    aip::uiThemeSuite->getThemeColor(component, state, &record);
  return aip::Color(record);
}

// The host's colour of (component, state 0), lightened by 0.09 in the light interface.
aip::Color controlBase(int32_t component, bool dark)
{
  aip::Color base = hostColor(component, 0);
  if (!dark)
    base.lighten(0.09);
  return base;
}

bool darkUI()
{
  aip::Illustrator* app = aip::Illustrator::instance();
  return app && app->isDarkUI();
}

}  // namespace qorpuiTheme_detail

bool themeBoxColors(int32_t component, ThemeColorSet& set)
{
  bool dark = qorpuiTheme_detail::darkUI();
  // Colour 1 follows the host, lightened in the light interface; colour 2 is the host's state 1;
  // colours 3 and 4 are fixed greys.
  set.color1 = qorpuiTheme_detail::controlBase(component, dark);
  set.color2 = qorpuiTheme_detail::hostColor(component, 1);
  if (dark) {
    set.color3 = qorpuiTheme_detail::grey(0.4);
    set.color4 = qorpuiTheme_detail::grey(127.0 / 255.0);
  } else {
    set.color3 = qorpuiTheme_detail::grey(137.0 / 255.0);
    set.color4 = qorpuiTheme_detail::grey(225.0 / 255.0);
  }
  return dark;
}

bool themeControlColors(int32_t component, int32_t state, ThemeColorSet& set)
{
  bool dark = qorpuiTheme_detail::darkUI();
  aip::Color base = qorpuiTheme_detail::controlBase(component, dark);
  set.color4 = base;
  set.color1 = base;
  // State 1 shifts the fill by 0.15 and state 4 by 0.35, lighter in the dark interface and darker
  // in the light one. Colour 1 keeps the unshifted base.
  double amount = state == 1 ? 0.15 : state == 4 ? 0.35 : 0.0;
  if (amount > 0.0) {
    if (dark)
      set.color4.lighten(amount);
    else
      set.color4.darken(amount);
  }
  set.color3 = set.color4;
  set.color2 = qorpuiTheme_detail::grey((dark ? 115.0 : 142.0) / 255.0);
  return dark;
}

bool themeSliderColors(int32_t component, int32_t state, ThemeSliderColorSet& set)
{
  bool dark = qorpuiTheme_detail::darkUI();
  // Read as the host's painters do, though the set is fixed.
  qorpuiTheme_detail::controlBase(component, dark);
  // Out-of-range states return before any colour of the set is written.
  if (state < 0 || state > 4)
    return dark;
  const aip::Color accentA(50.0 / 255.0, 164.0 / 255.0, 241.0 / 255.0, 1.0);
  const aip::Color accentB(0.0, 107.0 / 255.0, 206.0 / 255.0, 1.0);
  // States 3 and 4 take the blue accent, lighter in the dark interface; states 0 to 2 take a grey.
  bool active = state >= 3;
  set.color1 = set.color2 = qorpuiTheme_detail::grey(dark ? 0.45 : 0.56);
  aip::Color emphasis = active ? (dark ? accentA : accentB) : qorpuiTheme_detail::grey(dark ? 0.56 : 0.37);
  set.color3 = emphasis;
  set.color5 = emphasis;
  set.color4 = emphasis;
  return dark;
}

aip::Color& themeGray(double t, double offset, double from, double to, aip::Color& color)
{
  // For t 0.5, from 100, to 200 and offset 0, the level is 150/255, about 0.59.
  double level = ((to - from) * t + from) / 255.0 + offset;
  color.r = color.g = color.b = level;
  return color;
}

void addRoundedRectPath(Gdiplus::GraphicsPath& path, const aip::Rect& rect, double radius)
{
  double left = rect.origin.x, top = rect.origin.y, width = rect.size.width, height = rect.size.height;
  // A negative size is flipped: x 10 with width -4 becomes left 6 with width 4.
  if (width < 0) {
    left += width;
    width = -width;
  }
  if (height < 0) {
    top += height;
    height = -height;
  }
  // The radius is capped at half the smaller side, so a 10 by 4 rectangle with radius 5 gets
  // radius 2 and round ends.
  radius = std::min({radius, width / 2.0, height / 2.0});
  double right = left + width, bottom = top + height;
  // The well-known cubic Bézier factor for a quarter circle gives the control-point offset from
  // each corner's tangent points.
  double k = radius * 0.5522847498307935;
  auto i = [](double v) { return static_cast<int>(geo::roundToInt(v)); };
  // The integer form goes through GdipAddPathBezierI on the path's native object: a failing segment
  // leaves its status in the path; the others are still appended.
  auto add = [&](double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    path.AddBezier(i(x1), i(y1), i(x2), i(y2), i(x3), i(y3), i(x4), i(y4));
  };
  double r = radius;
  add(left, top + r, left, top + r - k, left + r - k, top, left + r, top);
  // Straight edges are written as degenerate cubics, so the whole outline is a single kind of
  // segment.
  add(left + r, top, left + r, top, right - r, top, right - r, top);
  add(right - r, top, right - r + k, top, right, top + r - k, right, top + r);
  add(right, top + r, right, top + r, right, bottom - r, right, bottom - r);
  add(right, bottom - r, right, bottom - r + k, right - r + k, bottom, right - r, bottom);
  add(right - r, bottom, right - r, bottom, left + r, bottom, left + r, bottom);
  add(left + r, bottom, left + r - k, bottom, left, bottom - r + k, left, bottom - r);
  add(left, bottom - r, left, bottom - r, left, top + r, left, top + r);
}

}  // namespace pui
}  // namespace qor
