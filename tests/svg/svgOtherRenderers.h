// Drawings rendered by other renderers than the one the program links: Qt's SVG module (which Qt
// desktops draw icon themes with) and CairoSVG, each through the system's Python (where the Debian
// packages put them), both at 256 pixels wide. One Python process takes a list and, for each entry,
// says the share of pixels that differ between a pair by more than 32 of 255 in a channel, or gives a
// drawing's pixels.
#pragma once

#include "support/svgPictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace svgOtherRenderers {

// argv: the renderer ("qt" or "cairo") and what to say of each line of stdin: "differ" (two files
// by a tab) or "pixels".
inline const char* const kScript = R"py(
import os, sys
kind, mode = sys.argv[1], sys.argv[2]
lines = [l.rstrip('\n') for l in sys.stdin if l.strip()]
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
        if mode == 'pixels':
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
for line in lines:
    if mode == 'pixels':
        x = draw(line)
        if x is None:
            out.write(b'0 0\n')
        else:
            out.write(b'%d %d\n' % (x[0], x[1]))
            out.write(x[2])
        continue
    a, b = line.split('\t')
    x, y = draw(a), draw(b)
    if x is None or y is None or x[:2] != y[:2]:
        out.write(b'%d\n' % (-1 if x is None else 1))
        continue
    n = x[0] * x[1]
    if x[2] == y[2]:
        out.write(b'0\n')
        continue
    differ = sum(1 for i in range(n) if max(abs(x[2][4*i+k] - y[2][4*i+k]) for k in range(4)) > 32)
    out.write(b'%r\n' % (differ / n))
out.flush()
)py";

// Whether the renderer can be run here: Qt's module (python3-pyqt5.qtsvg) or CairoSVG (python3-cairosvg).
inline bool available(const std::string& kind)
{
  const std::string probe = kind == "qt" ? "from PyQt5 import QtSvg" : "import cairosvg";
  return std::system(("/usr/bin/python3 -c '" + probe + "' >/dev/null 2>&1").c_str()) == 0;
}

// Runs the script over the lines, handing its output to read; false when it could not run, or read or
// the script failed.
inline bool run(const std::string& kind, const std::string& mode, const std::vector<std::string>& lines,
                const std::function<bool(FILE*)>& read)
{
  char scriptName[] = "/tmp/qor-render-XXXXXX", listName[] = "/tmp/qor-render-list-XXXXXX";
  const int scriptFd = mkstemp(scriptName), listFd = mkstemp(listName);
  bool ok = scriptFd >= 0 && listFd >= 0;
  if (ok) {
    std::string list;
    for (const std::string& l : lines)
      list += l + "\n";
    ok = ::write(scriptFd, kScript, std::strlen(kScript)) > 0 &&
         ::write(listFd, list.data(), list.size()) == static_cast<ssize_t>(list.size());
  }
  if (scriptFd >= 0)
    ::close(scriptFd);
  if (listFd >= 0)
    ::close(listFd);
  if (ok) {
    FILE* p = popen(("/usr/bin/python3 " + std::string(scriptName) + " " + kind + " " + mode + " <" +
                     listName + " 2>/dev/null")
                        .c_str(),
                    "r");
    ok = p != nullptr;
    if (p) {
      ok = read(p);
      ok = pclose(p) == 0 && ok;
    }
  }
  if (scriptFd >= 0)
    ::unlink(scriptName);
  if (listFd >= 0)
    ::unlink(listName);
  return ok;
}

// One number a line, as many as there were lines; empty when the renderer did not run.
inline std::vector<double> numbers(const std::string& kind, const std::string& mode,
                                   const std::vector<std::string>& lines)
{
  std::vector<double> out;
  const bool ok = run(kind, mode, lines, [&](FILE* p) {
    char line[64];
    while (std::fgets(line, sizeof line, p))
      out.push_back(std::atof(line));
    return true;
  });
  return ok && out.size() == lines.size() ? out : std::vector<double>{};
}

// For each pair of files, the share of pixels that differ; -1 where the first cannot be drawn, 1 where
// the second cannot or has another size. Empty when the renderer did not run.
inline std::vector<double> differing(const std::string& kind,
                                     const std::vector<std::pair<std::string, std::string>>& pairs)
{
  std::vector<std::string> lines;
  for (const auto& [a, b] : pairs)
    lines.push_back(a + "\t" + b);
  return numbers(kind, "differ", lines);
}

// Each file drawn by the renderer at 256 pixels wide, as premultiplied ARGB (the pixels svgPictures
// gives): an empty picture for a file it cannot draw. False when the renderer did not run.
inline bool draw(const std::string& kind, const std::vector<std::string>& files,
                 std::vector<svgPictures::Image>& out)
{
  out.clear();
  return run(kind, "pixels", files, [&](FILE* p) {
    for (size_t i = 0; i < files.size(); ++i) {
      int w = 0, h = 0;
      if (std::fscanf(p, "%d %d", &w, &h) != 2 || std::fgetc(p) != '\n' || w < 0 || h < 0)
        return false;
      std::vector<unsigned char> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
      if (std::fread(rgba.data(), 1, rgba.size(), p) != rgba.size())
        return false;
      svgPictures::Image image;
      if (w > 0) {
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
    return true;
  });
}

} // namespace svgOtherRenderers
