// Drawings rendered by other renderers than the one the program links: Qt's SVG module (which Qt
// desktops draw icon themes with) and CairoSVG, each through the system's Python (where the Debian
// packages put them), both at 256 pixels wide. One Python process renders a list of pairs and says, for
// each, the share of pixels that differ by more than 32 of 255 in a channel; or renders a list of files
// and gives their pixels.
#pragma once

#include "support/svgPictures.h"

#include <cstdio>
#include <cstdlib>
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
for a, b in pairs:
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

inline const char* const kDrawScript = R"py(
import os, sys
kind = sys.argv[1]
paths = [l.rstrip('\n') for l in sys.stdin if l.strip()]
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
        img = img.convertToFormat(QtGui.QImage.Format_RGBA8888)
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
out = sys.stdout.buffer
for path in paths:
    x = draw(path)
    if x is None:
        out.write(b'0 0\n')
    else:
        out.write(b'%d %d\n' % (x[0], x[1]))
        out.write(x[2])
out.flush()
)py";

// Each file drawn by the renderer at 256 pixels wide, as premultiplied ARGB (the pixels svgPictures
// gives): an empty picture for a file it cannot draw. False when the renderer did not run.
inline bool draw(const std::string& kind, const std::vector<std::string>& files,
                 std::vector<svgPictures::Image>& out)
{
  char scriptName[] = "/tmp/qor-draw-XXXXXX", listName[] = "/tmp/qor-draw-list-XXXXXX";
  const int scriptFd = mkstemp(scriptName), listFd = mkstemp(listName);
  if (scriptFd < 0 || listFd < 0)
    return false;
  std::string list;
  for (const std::string& f : files)
    list += f + "\n";
  const bool written = ::write(scriptFd, kDrawScript, std::strlen(kDrawScript)) > 0 &&
                       ::write(listFd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  ::close(scriptFd);
  ::close(listFd);
  out.clear();
  bool ok = false;
  if (written)
    if (FILE* p = popen(
            ("/usr/bin/python3 " + std::string(scriptName) + " " + kind + " <" + listName + " 2>/dev/null")
                .c_str(),
            "r")) {
      ok = true;
      for (size_t i = 0; ok && i < files.size(); ++i) {
        int w = 0, h = 0;
        ok = std::fscanf(p, "%d %d", &w, &h) == 2 && std::fgetc(p) == '\n' && w >= 0 && h >= 0;
        svgPictures::Image image;
        std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        ok = ok && std::fread(rgba.data(), 1, rgba.size(), p) == rgba.size();
        if (ok && w > 0) {
          image.width = w;
          image.height = h;
          image.pixels.resize(rgba.size() / 4);
          for (size_t k = 0; k < image.pixels.size(); ++k) {
            const unsigned a = rgba[4 * k + 3];
            auto channel = [&](int c) { return (rgba[4 * k + c] * a + 127) / 255; };
            image.pixels[k] = a << 24 | channel(0) << 16 | channel(1) << 8 | channel(2);
          }
        }
        out.push_back(std::move(image));
      }
      ok = pclose(p) == 0 && ok;
    }
  ::unlink(scriptName);
  ::unlink(listName);
  return ok;
}

} // namespace svgOtherRenderers
