// Drawings rendered by other renderers than the one the program links: Qt's SVG module (which Qt
// desktops draw icon themes with), CairoSVG and a headless Chromium (the browser most people view a
// drawing in), each through the system's Python (where the Debian packages put them), all at 256 pixels
// wide. One Python process takes a list and, for each entry, says the share of pixels that differ between
// a pair by more than 32 of 255 in a channel, or gives a drawing's pixels. The browser is started once
// for the whole list, in a profile folder of the caller's own, and makes no network connection: each
// drawing is handed to it inline and drawn as an image, which loads nothing else. It draws the same bytes
// a few pixels apart from one place on its page to another: of 250 flags and icons each drawn twice, 37
// differed, in at most 0.13% of their pixels, well within the 0.5% that comparisons allow
// (svgPictures::kPixelTolerance).
#pragma once

#include "support/svgPictures.h"
#include "svg/SvgCss.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace svgOtherRenderers {

// argv: the renderer ("qt", "cairo" or "chromium"), what to say of each line of stdin: "differ" (two
// files by a tab) or "pixels", and for the browser its profile folder.
inline const char* const kScript = R"py(
import os, sys
kind, mode = sys.argv[1], sys.argv[2]
lines = [l.rstrip('\n') for l in sys.stdin if l.strip()]
files = []
for line in lines:
    files += line.split('\t') if mode == 'differ' else [line]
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
    drawn = {f: draw(f) for f in set(files)}
elif kind == 'cairo':
    import io, cairosvg
    from PIL import Image
    def draw(path):
        try:
            png = cairosvg.svg2png(url=path, output_width=256)
        except Exception:
            return None
        im = Image.open(io.BytesIO(png)).convert('RGBA')
        return (im.width, im.height, im.tobytes())
    drawn = {f: draw(f) for f in set(files)}
else:
    # Chromium over its DevTools pipe (fd 3 into it, fd 4 out of it, messages ended by a NUL). The
    # drawings of a batch are laid side by side on one page, each in an image 256 pixels wide (its height
    # as the drawing's size gives it), and taken in one screenshot of the page.
    import base64, io, json, subprocess
    from PIL import Image
    profile = sys.argv[3]
    into, fromBrowser = os.pipe(), os.pipe()
    def pipes():
        a, b = os.dup(into[0]), os.dup(fromBrowser[1])
        os.dup2(a, 3)
        os.dup2(b, 4)
    browser = subprocess.Popen(
        ['/usr/bin/chromium-headless-shell', '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic',
         '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--disable-extensions', '--disable-default-apps', '--no-default-browser-check', '--mute-audio',
         '--hide-scrollbars', '--force-color-profile=srgb', '--user-data-dir=' + profile,
         '--remote-debugging-pipe', 'about:blank'],
        preexec_fn=pipes, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        close_fds=False)
    os.close(into[0])
    os.close(fromBrowser[1])
    to, back = os.fdopen(into[1], 'wb', buffering=0), os.fdopen(fromBrowser[0], 'rb', buffering=0)
    state = {'id': 0, 'buffer': b'', 'loaded': False}
    def call(method, params=None, session=None):
        state['id'] += 1
        message = {'id': state['id'], 'method': method, 'params': params or {}}
        if session:
            message['sessionId'] = session
        to.write(json.dumps(message).encode() + b'\0')
        while True:
            while b'\0' not in state['buffer']:
                chunk = back.read(1 << 20)
                if not chunk:
                    raise RuntimeError('the browser ended')
                state['buffer'] += chunk
            text, state['buffer'] = state['buffer'].split(b'\0', 1)
            answer = json.loads(text)
            if answer.get('method') == 'Page.loadEventFired':
                state['loaded'] = True
            if answer.get('id') == state['id']:
                if 'error' in answer:
                    raise RuntimeError(method + ': ' + json.dumps(answer['error']))
                return answer.get('result', {})
    # Four columns: cells at these places are drawn alike (further right, the antialiasing of a few
    # pixels was seen to change with the place).
    columns = 4
    place = r"""(async (sources) => {
      document.body.replaceChildren();
      const images = sources.map(s => { const i = new Image(); i.style.cssText = 'position:absolute;display:block;width:256px'; i.src = s; document.body.appendChild(i); return i; });
      const decoded = await Promise.all(images.map(i => i.decode().then(() => true, () => false)));
      const tops = new Array(%d).fill(0), out = [];
      images.forEach((i, n) => {
        if (!decoded[n]) { i.remove(); out.push(null); return; }
        const h = Math.min(1024, Math.max(1, Math.round(i.getBoundingClientRect().height)));
        let c = 0;
        for (let k = 1; k < tops.length; ++k) if (tops[k] < tops[c]) c = k;
        i.style.height = h + 'px'; i.style.left = 256 * c + 'px'; i.style.top = tops[c] + 'px';
        out.push([256 * c, tops[c], h]);
        tops[c] += 256 * Math.ceil(h / 256);
      });
      return [Math.max(1, ...tops), out];
    })""" % columns
    drawn = {}
    try:
        target = call('Target.createTarget', {'url': 'about:blank'})['targetId']
        session = call('Target.attachToTarget', {'targetId': target, 'flatten': True})['sessionId']
        call('Emulation.setDefaultBackgroundColorOverride', {'color': {'r': 0, 'g': 0, 'b': 0, 'a': 0}}, session)
        call('Page.enable', None, session)
        page = os.path.join(profile, 'drawings.html')
        with open(page, 'w') as f:
            f.write('<!DOCTYPE html><html><head><style>html,body{margin:0;background:transparent}</style>'
                    '</head><body></body></html>')
        call('Page.navigate', {'url': 'file://' + page}, session)
        while not state['loaded']:
            call('Runtime.evaluate', {'expression': '0'}, session)
        todo = sorted(set(files))
        while todo:
            batch, size = [], 0
            while todo and len(batch) < 64 and size < (16 << 20):
                with open(todo[0], 'rb') as f:
                    data = f.read()
                batch.append(todo.pop(0))
                size += len(data)
                batch[-1] = (batch[-1], 'data:image/svg+xml;base64,' + base64.b64encode(data).decode())
            r = call('Runtime.evaluate', {'expression': place + '(' + json.dumps([b[1] for b in batch]) + ')',
                                          'awaitPromise': True, 'returnByValue': True}, session)
            height, cells = r['result']['value']
            call('Emulation.setDeviceMetricsOverride', {'width': 256 * columns, 'height': int(height),
                                                        'deviceScaleFactor': 1, 'mobile': False}, session)
            shot = call('Page.captureScreenshot', {'format': 'png', 'optimizeForSpeed': True}, session)
            page_image = Image.open(io.BytesIO(base64.b64decode(shot['data']))).convert('RGBA')
            for (name, _), cell in zip(batch, cells):
                if cell is None:
                    drawn[name] = None
                    continue
                x, y, h = cell
                im = page_image.crop((x, y, x + 256, y + h))
                drawn[name] = (256, h, im.tobytes())
        try:
            call('Browser.close')
        except Exception:
            pass
    finally:
        try:
            browser.wait(30)
        except Exception:
            browser.kill()
            browser.wait()
out = sys.stdout.buffer
for line in lines:
    if mode == 'pixels':
        x = drawn[line]
        if x is None:
            out.write(b'0 0\n')
        else:
            out.write(b'%d %d\n' % (x[0], x[1]))
            out.write(x[2])
        continue
    a, b = line.split('\t')
    x, y = drawn[a], drawn[b]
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

// The renderers besides librsvg: Qt's and CairoSVG, which scripts/setup installs, and Chromium, which it
// installs for the tests only (scripts/setup --tests).
inline const std::vector<std::string> kKinds = {"qt", "cairo", "chromium"};
inline const char* const kChromium = "/usr/bin/chromium-headless-shell";

// Whether the renderer can be run here: Qt's module (python3-pyqt5.qtsvg), CairoSVG (python3-cairosvg)
// or the browser (chromium-headless-shell, with python3-pil).
inline bool available(const std::string& kind)
{
  if (kind == "chromium" && ::access(kChromium, X_OK) != 0)
    return false;
  const std::string probe = kind == "qt"      ? "from PyQt5 import QtSvg"
                            : kind == "cairo" ? "import cairosvg"
                                              : "import PIL";
  return std::system(("/usr/bin/python3 -c '" + probe + "' >/dev/null 2>&1").c_str()) == 0;
}

// Whether the renderer must be there: the ones scripts/setup installs for every build. Chromium is there
// only where the tests' own packages were installed, and a test without it leaves it out.
inline bool required(const std::string& kind)
{
  return kind != "chromium";
}

// The renderers of kKinds that can be run here; a required one that cannot is a failure of the test.
inline std::vector<std::string> availableKinds()
{
  std::vector<std::string> out;
  for (const std::string& kind : kKinds)
    if (available(kind))
      out.push_back(kind);
    else if (required(kind))
      ADD_FAILURE() << kind << " is not installed (scripts/setup installs it)";
  return out;
}

// Runs the script over the lines, handing its output to read; false when it could not run, or read or
// the script failed.
inline bool run(const std::string& kind, const std::string& mode, const std::vector<std::string>& lines,
                const std::function<bool(FILE*)>& read)
{
  char scriptName[] = "/tmp/qor-render-XXXXXX", listName[] = "/tmp/qor-render-list-XXXXXX";
  char profile[] = "/tmp/qor-chromium-XXXXXX";
  const int scriptFd = mkstemp(scriptName), listFd = mkstemp(listName);
  // The browser's profile: a folder of this run's own, removed with all the browser left in it.
  const bool browser = kind == "chromium";
  const bool madeProfile = browser && ::mkdtemp(profile) != nullptr;
  bool ok = scriptFd >= 0 && listFd >= 0 && madeProfile == browser;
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
    FILE* p = popen(("/usr/bin/python3 " + std::string(scriptName) + " " + kind + " " + mode + " " +
                     (browser ? profile : "-") + " <" + listName + " 2>/dev/null")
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
  if (madeProfile) {
    std::error_code ignored;
    std::filesystem::remove_all(profile, ignored);
  }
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

// The pictures one renderer drew of a list of drawings, in their order.
struct Drawn
{
  std::string renderer; // "librsvg" or a kind of kKinds
  std::vector<svgPictures::Image> pictures;
};

// Each text drawn by librsvg and by every other renderer there, each renderer started once for them all;
// a renderer that failed to run gives no pictures (and fails the test). Where left says a renderer is not
// to draw a text (one it never finishes drawing), its picture of it is empty.
inline std::vector<Drawn> drawnByEach(const std::vector<std::string>& texts,
                                      const std::function<bool(const std::string&, size_t)>& left = nullptr)
{
  std::vector<Drawn> out(1, Drawn{"librsvg", {}});
  std::string why;
  EXPECT_TRUE(svgPictures::renderManyApart(texts, "/tmp/drawing.svg", out[0].pictures, why)) << why;
  const std::vector<std::string> kinds = availableKinds();
  if (kinds.empty())
    return out;
  char folder[] = "/tmp/qor-drawings-XXXXXX";
  if (!::mkdtemp(folder)) {
    ADD_FAILURE() << "no folder for the drawings";
    return out;
  }
  std::vector<std::string> files;
  for (size_t i = 0; i < texts.size(); ++i) {
    files.push_back(std::string(folder) + "/" + std::to_string(i) + ".svg");
    std::ofstream(files.back(), std::ios::binary) << texts[i];
  }
  const std::string blank = std::string(folder) + "/blank.svg";
  std::ofstream(blank, std::ios::binary) << "<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>";
  for (const std::string& kind : kinds) {
    out.push_back({kind, {}});
    std::vector<std::string> drawn = files;
    for (size_t i = 0; left && i < drawn.size(); ++i)
      if (left(kind, i))
        drawn[i] = blank;
    EXPECT_TRUE(draw(kind, drawn, out.back().pictures)) << kind << " did not run";
    for (size_t i = 0; left && i < out.back().pictures.size(); ++i)
      if (left(kind, i))
        out.back().pictures[i] = svgPictures::Image();
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return out;
}

// The drawing with what the reader settles from its sheets written into each element's style, and no
// sheet: a renderer that draws an element of it as it draws the drawing reads the sheets as the reader
// (and librsvg) does, for that element.
inline std::string settled(const std::string& text)
{
  pugi::xml_document xml;
  EXPECT_TRUE(xml.load_string(text.c_str())) << text;
  std::string error;
  EXPECT_TRUE(hostsim::SvgCss::apply(xml.document_element(), error)) << error;
  while (pugi::xml_node style =
             xml.find_node([](pugi::xml_node n) { return !std::strcmp(n.name(), "style"); }))
    style.parent().remove_child(style);
  std::ostringstream out;
  xml.save(out, "", pugi::format_raw);
  return out.str();
}

} // namespace svgOtherRenderers
