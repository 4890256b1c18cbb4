// Drawings rendered as the renderer's command line draws them at a width of 256, and the share of pixels
// in which two renderings differ: "the same" is at most 0.5% of pixels differing by more than 32 of 255
// in any channel.
#pragma once

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace svgPictures {

constexpr int kWidth = 256;
constexpr int kChannelTolerance = 32;
constexpr double kPixelTolerance = 0.005;

struct Image
{
  int width = 0, height = 0;
  std::vector<uint32_t> pixels; // premultiplied ARGB
};

// Renders as the renderer's command line does at a width of 256: the intrinsic size, else the view box,
// scaled to that width. False when the renderer cannot read or draw it.
inline bool render(const std::string& text, const std::string& basePath, Image& out, std::string& error)
{
  GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
  GFile* base = g_file_new_for_path(basePath.c_str());
  GError* err = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &err);
  g_object_unref(base);
  g_object_unref(stream);
  if (!handle) {
    error = err ? err->message : "unreadable";
    if (err)
      g_error_free(err);
    return false;
  }
  // The command line's resolution: absolute units ("10mm") are measured at 96 per inch.
  rsvg_handle_set_dpi(handle, 96);
  double w = 0, h = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h)) {
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    w = hasViewBox ? vb.width : kWidth;
    h = hasViewBox ? vb.height : kWidth;
  }
  bool ok = w > 0 && h > 0 && std::isfinite(w) && std::isfinite(h);
  if (ok) {
    out.width = kWidth;
    out.height = std::clamp(static_cast<int>(std::lround(kWidth * h / w)), 1, 4 * kWidth);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, out.width, out.height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(out.width), static_cast<double>(out.height)};
    ok = rsvg_handle_render_document(handle, cr, &viewport, &err);
    if (!ok) {
      error = err ? err->message : "not drawn";
      if (err)
        g_error_free(err);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < out.height; ++y)
      std::memcpy(&out.pixels[static_cast<size_t>(y) * out.width], data + static_cast<size_t>(y) * stride,
                  sizeof(uint32_t) * out.width);
    cairo_surface_destroy(surface);
  } else {
    error = "no size";
  }
  g_object_unref(handle);
  return ok;
}

inline double differingFraction(const Image& a, const Image& b)
{
  if (a.width != b.width || a.height != b.height)
    return 1;
  size_t differ = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i)
    for (int shift = 0; shift < 32; shift += 8) {
      int x = (a.pixels[i] >> shift) & 0xff, y = (b.pixels[i] >> shift) & 0xff;
      if (std::abs(x - y) > kChannelTolerance) {
        ++differ;
        break;
      }
    }
  return a.pixels.empty() ? 0 : static_cast<double>(differ) / a.pixels.size();
}

// A part of a picture, in fractions of its width and height.
struct Region
{
  double x0 = 0, y0 = 0, x1 = 1, y1 = 1;
};

// Whether two pictures of one thing agree (in a region of them): at most one in twenty of the pixels
// either inks there differ, as an element's own look is compared where antialiasing along its edges may
// move.
inline bool alike(const Image& a, const Image& b, const Region& r = {})
{
  if (a.width != b.width || a.height != b.height || a.pixels.empty())
    return false;
  size_t inked = 0, differ = 0;
  for (int y = int(r.y0 * a.height); y < int(r.y1 * a.height); ++y)
    for (int x = int(r.x0 * a.width); x < int(r.x1 * a.width); ++x) {
      const uint32_t p = a.pixels[size_t(y) * size_t(a.width) + size_t(x)],
                     q = b.pixels[size_t(y) * size_t(b.width) + size_t(x)];
      inked += (p >> 24) > 32 || (q >> 24) > 32;
      for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > kChannelTolerance) {
          ++differ;
          break;
        }
    }
  return differ <= std::max<size_t>(2, inked / 20);
}

// Renders each text in one child process: the renderer's font library keeps caches it never frees, which a
// leak checker at the end of this process would count. False when the child fails; a text the renderer
// cannot draw gives an empty picture, with the first such reason in error.
inline bool renderManyApart(const std::vector<std::string>& texts, const std::string& basePath,
                            std::vector<Image>& out, std::string& error)
{
  int p[2];
  if (::pipe(p) != 0)
    return false;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[0]);
    std::string bytes, message;
    for (const std::string& text : texts) {
      Image image;
      std::string why;
      const bool ok = render(text, basePath, image, why);
      if (!ok && message.empty())
        message = why;
      int32_t head[3] = {ok ? 1 : 0, image.width, image.height};
      bytes.assign(reinterpret_cast<const char*>(head), sizeof head);
      bytes.append(reinterpret_cast<const char*>(image.pixels.data()),
                   image.pixels.size() * sizeof(uint32_t));
      for (size_t at = 0; at < bytes.size();) {
        ssize_t n = ::write(p[1], bytes.data() + at, bytes.size() - at);
        if (n <= 0)
          ::_exit(1);
        at += static_cast<size_t>(n);
      }
    }
    for (size_t at = 0; at < message.size();) {
      ssize_t n = ::write(p[1], message.data() + at, message.size() - at);
      if (n <= 0)
        ::_exit(1);
      at += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(p[1]);
  std::string bytes;
  char buf[65536];
  for (ssize_t n; (n = ::read(p[0], buf, sizeof buf)) > 0;)
    bytes.append(buf, static_cast<size_t>(n));
  ::close(p[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "the renderer's process failed";
    return false;
  }
  out.assign(texts.size(), Image{});
  size_t at = 0;
  for (Image& image : out) {
    int32_t head[3] = {0, 0, 0};
    if (bytes.size() < at + sizeof head) {
      error = "short picture";
      return false;
    }
    std::memcpy(head, bytes.data() + at, sizeof head);
    at += sizeof head;
    const size_t pixels =
        static_cast<size_t>(std::max(head[1], 0)) * static_cast<size_t>(std::max(head[2], 0));
    if (bytes.size() < at + pixels * sizeof(uint32_t)) {
      error = "short picture";
      return false;
    }
    if (head[0]) {
      image.width = head[1];
      image.height = head[2];
      image.pixels.resize(pixels);
      std::memcpy(image.pixels.data(), bytes.data() + at, pixels * sizeof(uint32_t));
    }
    at += pixels * sizeof(uint32_t);
  }
  error = bytes.substr(at);
  return true;
}

// One text rendered in a child process; false when the renderer cannot draw it.
inline bool renderApart(const std::string& text, const std::string& basePath, Image& out, std::string& error)
{
  std::vector<Image> images;
  if (!renderManyApart({text}, basePath, images, error))
    return false;
  out = std::move(images[0]);
  return out.width > 0;
}

} // namespace svgPictures
