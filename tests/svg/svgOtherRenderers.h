// Drawings rendered by other renderers than the one the program links: Qt's SVG module (which Qt
// desktops draw icon themes with) and CairoSVG, each through the system's Python (where the Debian
// packages put them), both at 256 pixels wide. One
// Python process renders a list of pairs and says, for each, the share of pixels that differ by more
// than 32 of 255 in a channel; or renders a list of drawings and says the ink of each.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace svgOtherRenderers {

inline const char* const kScript = R"py(
import os, sys
kind = sys.argv[1]
inks = len(sys.argv) > 2 and sys.argv[2] == 'ink'
pairs = [l.rstrip('\n').split('\t') for l in sys.stdin if l.strip()]
if kind == 'qt':
    os.environ['QT_QPA_PLATFORM'] = 'offscreen'
    from PyQt5 import QtCore, QtGui, QtSvg
    app = QtGui.QGuiApplication([])
    def draw(path):
        r = QtSvg.QSvgRenderer(path)
        if not r.isValid():
            return None
        size = r.defaultSize()
        w, h = 256, max(1, round(256 * size.height() / max(1, size.width())))
        img = QtGui.QImage(w, h, QtGui.QImage.Format_ARGB32_Premultiplied)
        img.fill(0)
        p = QtGui.QPainter(img)
        r.render(p)
        p.end()
        return (w, h, bytes(img.constBits().asarray(w * h * 4)))
else:
    import io, cairosvg
    from PIL import Image
    def draw(path):
        try:
            png = cairosvg.svg2png(url=path, output_width=256)
        except Exception:
            return None
        im = Image.open(io.BytesIO(png)).convert('RGBA')
        return (im.width, im.height, im.tobytes())
for names in pairs:
    if inks:
        x = draw(names[0])
        print(-1 if x is None else sum(x[2][3::4]) / 255)
        continue
    a, b = names
    x, y = draw(a), draw(b)
    if x is None or y is None or x[:2] != y[:2]:
        print(-1 if x is None else 1)
        continue
    n = x[0] * x[1]
    if x[2] == y[2]:
        print(0)
        continue
    differ = sum(1 for i in range(n) if max(abs(x[2][4*i+k] - y[2][4*i+k]) for k in range(4)) > 32)
    print(differ / n)
sys.stdout.flush()
)py";

// Whether the renderer can be run here: Qt's module (python3-pyqt5.qtsvg) or CairoSVG (python3-cairosvg).
inline bool available(const std::string& kind)
{
  const std::string probe = kind == "qt" ? "from PyQt5 import QtSvg" : "import cairosvg";
  return std::system(("/usr/bin/python3 -c '" + probe + "' >/dev/null 2>&1").c_str()) == 0;
}

// For each pair of files, the share of pixels that differ; -1 where the first cannot be drawn, 1 where
// the second cannot or has another size. Empty when the renderer did not run.
inline std::vector<double> differing(const std::string& kind,
                                     const std::vector<std::pair<std::string, std::string>>& pairs)
{
  char scriptName[] = "/tmp/qor-render-XXXXXX", listName[] = "/tmp/qor-render-list-XXXXXX";
  const int scriptFd = mkstemp(scriptName), listFd = mkstemp(listName);
  if (scriptFd < 0 || listFd < 0)
    return {};
  std::string list;
  for (const auto& [a, b] : pairs)
    list += a + "\t" + b + "\n";
  const bool written = ::write(scriptFd, kScript, std::strlen(kScript)) > 0 &&
                       ::write(listFd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  ::close(scriptFd);
  ::close(listFd);
  std::vector<double> out;
  if (written)
    if (FILE* p = popen(
            ("/usr/bin/python3 " + std::string(scriptName) + " " + kind + " <" + listName + " 2>/dev/null")
                .c_str(),
            "r")) {
      char line[64];
      while (std::fgets(line, sizeof line, p))
        out.push_back(std::atof(line));
      if (pclose(p) != 0)
        out.clear();
    }
  ::unlink(scriptName);
  ::unlink(listName);
  return out.size() == pairs.size() ? out : std::vector<double>{};
}

// The ink of each file: its alpha summed over every pixel, 255 to a pixel fully covered; -1 where it
// cannot be drawn. Empty when the renderer did not run.
inline std::vector<double> inks(const std::string& kind, const std::vector<std::string>& files)
{
  char scriptName[] = "/tmp/qor-render-XXXXXX", listName[] = "/tmp/qor-render-list-XXXXXX";
  const int scriptFd = mkstemp(scriptName), listFd = mkstemp(listName);
  if (scriptFd < 0 || listFd < 0)
    return {};
  std::string list;
  for (const std::string& f : files)
    list += f + "\n";
  const bool written = ::write(scriptFd, kScript, std::strlen(kScript)) > 0 &&
                       ::write(listFd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  ::close(scriptFd);
  ::close(listFd);
  std::vector<double> out;
  if (written)
    if (FILE* p = popen(("/usr/bin/python3 " + std::string(scriptName) + " " + kind + " ink <" + listName +
                         " 2>/dev/null")
                            .c_str(),
                        "r")) {
      char line[64];
      while (std::fgets(line, sizeof line, p))
        out.push_back(std::atof(line));
      if (pclose(p) != 0)
        out.clear();
    }
  ::unlink(scriptName);
  ::unlink(listName);
  return out.size() == files.size() ? out : std::vector<double>{};
}

} // namespace svgOtherRenderers
