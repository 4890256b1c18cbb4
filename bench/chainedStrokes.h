// The drawing of the GEOS comparison and of the open and save benchmark: short straight strokes chained
// end to end on integer coordinates, every junction exact. A chain has 1 to 12 strokes of 2 to 4
// anchors and runs left to right in its own square, so a junction is only ever shared by the two
// strokes that meet there; half of the strokes are written backwards and the paths are shuffled.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace chainedStrokes {

using Stroke = std::vector<std::pair<long, long>>;

// The strokes, shuffled.
inline std::vector<Stroke> strokes(int count)
{
  std::mt19937 rng(20261211u + static_cast<unsigned>(count));
  const int perRow = static_cast<int>(std::ceil(std::sqrt(count / 6.0)));
  std::vector<Stroke> paths;
  paths.reserve(count);
  for (int chain = 0; static_cast<int>(paths.size()) < count; ++chain) {
    long x = (chain % perRow) * 200L, y = (chain / perRow) * 200L + 100;
    int length = std::min(1 + static_cast<int>(rng() % 12), count - static_cast<int>(paths.size()));
    for (int s = 0; s < length; ++s) {
      int anchors = 2 + static_cast<int>(rng() % 3);
      Stroke pts{{x, y}};
      for (int a = 1; a < anchors; ++a) {
        x += 1 + static_cast<long>(rng() % 3);
        y += static_cast<long>(rng() % 5) - 2;
        pts.emplace_back(x, y);
      }
      if (rng() % 2)
        std::reverse(pts.begin(), pts.end());
      paths.push_back(std::move(pts));
    }
  }
  std::shuffle(paths.begin(), paths.end(), rng);
  return paths;
}

// Each path with an id, its data absolute.
inline std::string make(int count)
{
  const std::vector<Stroke> paths = strokes(count);
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'><g id='layer'>";
  for (size_t i = 0; i < paths.size(); ++i) {
    std::string d;
    for (size_t a = 0; a < paths[i].size(); ++a)
      d += (a ? " L" : "M") + std::to_string(paths[i][a].first) + " " + std::to_string(paths[i][a].second);
    svg += "<path id='p" + std::to_string(i) + "' d='" + d + "'/>";
  }
  return svg + "</g></svg>";
}

// The same drawing written as small as it goes: no ids, the paint once on the group, the data relative
// with no separator a sign makes needless.
inline std::string small(int count)
{
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg'><g fill='none' stroke='black'>";
  for (const Stroke& s : strokes(count)) {
    svg += "<path d='M" + std::to_string(s[0].first) + " " + std::to_string(s[0].second) + "l";
    for (size_t a = 1; a < s.size(); ++a) {
      const long dx = s[a].first - s[a - 1].first, dy = s[a].second - s[a - 1].second;
      svg += (a > 1 && dx >= 0 ? " " : "") + std::to_string(dx) + (dy >= 0 ? " " : "") + std::to_string(dy);
    }
    svg += "'/>";
  }
  return svg + "</g></svg>";
}

// Made once per size.
inline const std::string& drawing(int strokes)
{
  static std::map<int, std::string> drawings;
  std::string& text = drawings[strokes];
  if (text.empty())
    text = make(strokes);
  return text;
}

} // namespace chainedStrokes
