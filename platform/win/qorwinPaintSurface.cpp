// The pixels of top-level windows: one Cairo ARGB32 surface each, made when first drawn on or read,
// the visible part of every window on it, the system colours, and pictures of windows for tests and the
// simulated host.
#include "qorwinState.h"
#include "win/WinGdi.h"
#include "win/WinTest.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace qorwin_detail {

// Owns at most one Cairo surface of a fixed size; copying is deleted so the surface is destroyed
// exactly once.
struct WindowPixels
{
  WindowPixels(int w, int h) : width(w), height(h) {}
  WindowPixels(const WindowPixels&) = delete;
  WindowPixels& operator=(const WindowPixels&) = delete;
  ~WindowPixels()
  {
    if (surface)
      cairo_surface_destroy(surface);
  }

  // The size never changes; a resize makes a new WindowPixels instead.
  const int width;
  const int height;
  cairo_surface_t* surface = nullptr; // made on first use, under the surfaces' lock
};

namespace {

// The pixels of every top-level window that was drawn on or given a DC, by window.
struct Surfaces
{
  // Guards byWindow and the lazily made surface inside every WindowPixels.
  std::mutex lock;
  std::map<HWND, std::shared_ptr<WindowPixels>> byWindow;
};

Surfaces& surfaces()
{
  static Surfaces* all = new Surfaces; // never destroyed: windows may paint during static destruction
  return *all;
}

void fillWithColor(cairo_surface_t* surface, COLORREF color)
{
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, GetRValue(color) / 255.0, GetGValue(color) / 255.0, GetBValue(color) / 255.0);
  // SOURCE replaces each pixel, alpha included, so the surface ends fully opaque in the colour.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
}

cairo_surface_t* faceSurface(int width, int height)
{
  // New pixels start as ARGB32 filled with the face colour.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  fillWithColor(surface, systemColor(COLOR_BTNFACE));
  return surface;
}

RECT screenRect(HWND window)
{
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

} // namespace

COLORREF systemColor(int index)
{
  // Any index not listed here answers the face colour.
  switch (index) {
  case COLOR_WINDOW:
    return RGB(255, 255, 255);
  case COLOR_WINDOWTEXT:
  case COLOR_BTNTEXT:
  case COLOR_CAPTIONTEXT:
    return RGB(0, 0, 0);
  case COLOR_HIGHLIGHT:
    return RGB(0, 120, 215);
  case COLOR_HIGHLIGHTTEXT:
    return RGB(255, 255, 255);
  case COLOR_GRAYTEXT:
    return RGB(109, 109, 109);
  case COLOR_BTNSHADOW:
    return RGB(160, 160, 160);
  case COLOR_BTNHIGHLIGHT:
    return RGB(255, 255, 255);
  case COLOR_ACTIVECAPTION:
    return RGB(153, 180, 209);
  case COLOR_WINDOWFRAME:
    return RGB(100, 100, 100);
  case COLOR_BTNFACE:
  default:
    return RGB(240, 240, 240);
  }
}

// The caller destroys the returned reference; the WindowPixels keeps its own.
cairo_surface_t* pixelSurface(WindowPixels& pixels)
{
  auto& s = surfaces();
  std::lock_guard<std::mutex> guard(s.lock);
  if (!pixels.surface)
    pixels.surface = faceSurface(pixels.width, pixels.height);
  return cairo_surface_reference(pixels.surface);
}

std::shared_ptr<WindowPixels> topLevelPixels(HWND topLevel)
{
  RECT r = screenRect(topLevel);
  // Zero or negative sizes become 1, e.g. a window 0 pixels wide gets a surface 1 pixel wide, so
  // surface creation always gets a positive size.
  int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
  auto& s = surfaces();
  std::lock_guard<std::mutex> guard(s.lock);
  // operator[] creates an empty entry the first time a window is seen.
  std::shared_ptr<WindowPixels>& pixels = s.byWindow[topLevel];
  // At an unchanged size, every caller shares the same pixels.
  if (pixels && pixels->width == width && pixels->height == height)
    return pixels;
  auto fresh = std::make_shared<WindowPixels>(width, height);
  if (pixels && pixels->surface) {
    // A resized window keeps what it showed until it repaints. Pixels never made showed only the face
    // colour, which the new ones show when they are made.
    fresh->surface = faceSurface(width, height);
    // Old pixels are painted at (0, 0): growing from 200x100 to 300x100 keeps the left 200 columns
    // and shows the face colour in the rest, while shrinking cuts off the right and bottom.
    // Holders of the old shared pointer keep drawing on the old pixels.
    cairo_t* cr = cairo_create(fresh->surface);
    cairo_set_source_surface(cr, pixels->surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
  }
  pixels = fresh;
  return pixels;
}

DcTarget windowTarget(HWND window, bool wholeWindow)
{
  DcTarget target;
  std::vector<HWND> chain; // the window, then its ancestors up to the top-level one
  std::vector<HWND> clipped; // visible children a WS_CLIPCHILDREN window keeps out of its drawing
  bool visible;
  {
    // Window data are read under state().lock; GetClientRect, ClientToScreen and GetWindowRect
    // below run after the lock is released.
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w)
      return target;
    visible = isVisibleLocked(w);
    // A transparent child (WS_EX_TRANSPARENT) draws over what its parent paints, so it is not kept out.
    if ((w->style & WS_CLIPCHILDREN) && !wholeWindow)
      for (HWND child : w->children)
        if (Window* c = findLocked(child))
          if ((c->style & WS_VISIBLE) && !(c->exStyle & WS_EX_TRANSPARENT))
            clipped.push_back(child);
    // Climbs through the parents to the top-level window, the one with a null parent, which ends
    // up last in chain.
    for (Window* v = w; v; v = findLocked(v->parent)) {
      chain.push_back(v->handle);
      if (v->parent == HWND_MESSAGE)
        return target; // message-only windows have no pixels
      if (!v->parent)
        break;
    }
  }
  HWND root = chain.back();
  target.pixels = topLevelPixels(root);
  RECT rootRect = screenRect(root);
  POINT origin{0, 0};
  RECT own{};
  if (wholeWindow) {
    RECT r = screenRect(window);
    origin = POINT{r.left, r.top};
    own = RECT{0, 0, r.right - r.left, r.bottom - r.top};
  } else {
    ClientToScreen(window, &origin);
    GetClientRect(window, &own);
  }
  // The origin is in surface pixels, relative to the top-level window's top-left corner, e.g. a
  // top-level window at screen (100, 50) and a client origin at screen (130, 90) give (30, 40).
  target.origin = POINT{origin.x - rootRect.left, origin.y - rootRect.top};
  // An invisible window keeps its pixels and origin but gets an empty visible region, so whatever
  // it draws is clipped away.
  if (!visible)
    return target;
  OffsetRect(&own, target.origin.x, target.origin.y);
  target.visible = PixelRegion(own);
  // Index 0 is the window itself; each ancestor from index 1 upward, the top-level window
  // included, cuts visible down to that ancestor's client area.
  for (size_t i = 1; i < chain.size(); ++i) {
    RECT client{};
    GetClientRect(chain[i], &client);
    POINT at{0, 0};
    ClientToScreen(chain[i], &at);
    OffsetRect(&client, at.x - rootRect.left, at.y - rootRect.top);
    target.visible.intersect(client);
  }
  // Clipped children are removed by their whole window rectangle, frame included.
  for (HWND child : clipped) {
    RECT r = screenRect(child);
    OffsetRect(&r, -rootRect.left, -rootRect.top);
    target.visible.subtract(r);
  }
  return target;
}

void windowGone(HWND window)
{
  HWND parent = nullptr;
  bool visible = false, topLevel = false;
  RECT rect{};
  {
    std::lock_guard<std::mutex> guard(state().lock);
    Window* w = findLocked(window);
    if (!w)
      return;
    visible = isVisibleLocked(w);
    parent = w->parent;
    topLevel = !parent;
    rect = w->rect;
  }
  // A top-level window takes its pixels with it. A visible child leaves its old rectangle to
  // repaint in the parent, while a hidden child covered nothing, so nothing is invalidated.
  if (topLevel) {
    auto& s = surfaces();
    std::lock_guard<std::mutex> guard(s.lock);
    s.byWindow.erase(window);
  } else if (visible) {
    windowUncovered(parent, rect);
  }
}

cairo_surface_t* inArgb32(cairo_surface_t* surface)
{
  // Takes ownership of surface: it comes back as it is, or it is destroyed after being copied into
  // a new ARGB32 surface.
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
    return surface;
  cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                                     cairo_image_surface_get_height(surface));
  cairo_t* cr = cairo_create(argb);
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return argb;
}

void resetPaintState()
{
  auto& s = surfaces();
  std::lock_guard<std::mutex> guard(s.lock);
  s.byWindow.clear();
}

namespace {

qorwin::Picture pictureOf(cairo_surface_t* surface, int x, int y, int width, int height)
{
  qorwin::Picture picture;
  // Pending drawing is flushed before the raw data are read.
  cairo_surface_flush(surface);
  int sw = cairo_image_surface_get_width(surface), sh = cairo_image_surface_get_height(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  if (width <= 0 || height <= 0)
    return picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      int sx = x + col, sy = y + row;
      // Pixels that fall outside the surface stay 0, which is fully transparent, so the picture
      // always has the requested size.
      if (sx < 0 || sy < 0 || sx >= sw || sy >= sh)
        continue;
      // Cairo stores premultiplied alpha, while the picture holds plain 0xAARRGGBB.
      picture.pixels[static_cast<size_t>(row) * width + col] =
          unpremultiplied(reinterpret_cast<const uint32_t*>(data + sy * stride)[sx]);
    }
  }
  return picture;
}

cairo_surface_t* surfaceOfPicture(const qorwin::Picture& picture)
{
  // The surface is at least 1x1, so an empty picture still gives a valid surface.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(picture.width, 1),
                                                        std::max(picture.height, 1));
  // Flushes before writing the data directly, and marks the surface dirty afterwards so Cairo
  // knows the bytes changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int row = 0; row < picture.height; ++row)
    for (int col = 0; col < picture.width; ++col) {
      uint32_t p = picture.pixels[static_cast<size_t>(row) * picture.width + col];
      uint32_t a = p >> 24;
      // Premultiplies with truncation, e.g. channel 100 at alpha 128 becomes 100*128/255 = 50, and
      // unpremultiplied turns 50 back into (50*255 + 64)/128 = 100.
      reinterpret_cast<uint32_t*>(data + row * stride)[col] = a << 24 | ((p >> 16 & 0xFF) * a / 255) << 16 |
                                                              ((p >> 8 & 0xFF) * a / 255) << 8 | (p & 0xFF) * a / 255;
    }
  cairo_surface_mark_dirty(surface);
  return surface;
}

// A top-level window's client picture inside a plain frame and a caption bar with its title.
qorwin::Picture framed(HWND window, const qorwin::Picture& client)
{
  const int border = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  const int width = client.width + 2 * border, height = client.height + 2 * border + caption;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // The background is white. With antialiasing off, the one-pixel grey outline is stroked at
  // half-pixel coordinates so that it covers exactly the outer ring of pixels.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0x70 / 255.0, 0x70 / 255.0, 0x70 / 255.0);
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  // The buffer is sized to the text length plus one for the terminator, then cut to the count
  // GetWindowTextW copies.
  std::u16string title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  title.resize(static_cast<size_t>(GetWindowTextW(window, &title[0], static_cast<int>(title.size()))));
  TextStyle style;
  style.em = 12;
  // The subtracted term is 74/5 = 14 in integer division, e.g. with border 3 and caption 23 the
  // text top is 3 + (23 - 14)/2 = 7.
  const int textTop = border + (caption - (12 * 6 + 2) / 5) / 2;
  // The budget leaves 48 pixels free at the right end of the caption, where the cross is drawn.
  drawTextLine(cr, title, border + 8, textTop, width - 2 * border - 48, style);
  // The close box: a cross at the right end of the caption.
  const double cx = width - border - caption / 2.0 - 6, cy = border + caption / 2.0;
  // Antialiasing is turned back on for the two diagonal strokes, each spanning 10 pixels and
  // centred at (cx, cy).
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_move_to(cr, cx - 5, cy - 5);
  cairo_line_to(cr, cx + 5, cy + 5);
  cairo_move_to(cr, cx + 5, cy - 5);
  cairo_line_to(cr, cx - 5, cy + 5);
  cairo_stroke(cr);
  // The client picture goes below the caption, inside the border.
  cairo_surface_t* inner = surfaceOfPicture(client);
  cairo_set_source_surface(cr, inner, border, border + caption);
  cairo_paint(cr);
  cairo_surface_destroy(inner);
  cairo_destroy(cr);
  qorwin::Picture out = pictureOf(surface, 0, 0, width, height);
  cairo_surface_destroy(surface);
  return out;
}

} // namespace

// Cairo's writer of PNG bytes, into a string: no exception crosses the library.
cairo_status_t appendPng(void* closure, const unsigned char* data, unsigned int length)
{
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

} // namespace qorwin_detail

namespace qorwin {

uint32_t Picture::at(int x, int y) const
{
  // Points outside the picture answer 0.
  if (x < 0 || y < 0 || x >= width || y >= height)
    return 0;
  return pixels[static_cast<size_t>(y) * width + x];
}

std::string Picture::png() const
{
  if (empty())
    return std::string();
  cairo_surface_t* surface = qorwin_detail::surfaceOfPicture(*this);
  std::string bytes;
  // An empty picture and a failed write both answer an empty string.
  const bool ok =
      cairo_surface_write_to_png_stream(surface, &qorwin_detail::appendPng, &bytes) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? bytes : std::string();
}

bool Picture::savePng(const std::string& file) const
{
  if (empty())
    return false;
  cairo_surface_t* surface = qorwin_detail::surfaceOfPicture(*this);
  bool ok = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok;
}

Picture Picture::loadPng(const std::string& file)
{
  // A failed load still yields a surface in an error state; it is destroyed below and the picture
  // stays empty.
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  Picture picture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    // inArgb32 may replace the surface, so the surface destroyed below is the converted one.
    surface = qorwin_detail::inArgb32(surface);
    picture = qorwin_detail::pictureOf(surface, 0, 0, cairo_image_surface_get_width(surface),
                                       cairo_image_surface_get_height(surface));
  }
  cairo_surface_destroy(surface);
  return picture;
}

Picture snapshot(HWND window)
{
  using namespace qorwin_detail;
  if (!IsWindow(window))
    return Picture();
  // Pending paints run first, so the picture shows the current state of the window.
  paintPendingWindows();
  DcTarget target = windowTarget(window, true);
  if (!target.pixels)
    return Picture();
  RECT r{};
  GetWindowRect(window, &r);
  cairo_surface_t* surface = pixelSurface(*target.pixels);
  // target.visible is not applied: the picture shows the surface as it is at the window's place,
  // including anything drawn over the window there.
  Picture picture = pictureOf(surface, target.origin.x, target.origin.y, r.right - r.left, r.bottom - r.top);
  cairo_surface_destroy(surface);
  DWORD style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
  // Only a window with no parent or without WS_CHILD is framed, and only when both bits of
  // WS_CAPTION (WS_BORDER and WS_DLGFRAME) are set.
  if (!GetParent(window) || !(style & WS_CHILD))
    if ((style & WS_CAPTION) == WS_CAPTION)
      return framed(window, picture);
  return picture;
}

COLORREF pixel(HWND window, int x, int y)
{
  using namespace qorwin_detail;
  if (!IsWindow(window))
    return CLR_INVALID;
  paintPendingWindows();
  RECT client{};
  GetClientRect(window, &client);
  // x and y are client coordinates; a point outside the client area answers CLR_INVALID.
  if (x < client.left || y < client.top || x >= client.right || y >= client.bottom)
    return CLR_INVALID;
  DcTarget target = windowTarget(window, false);
  if (!target.pixels)
    return CLR_INVALID;
  cairo_surface_t* surface = pixelSurface(*target.pixels);
  Picture one = pictureOf(surface, target.origin.x + x, target.origin.y + y, 1, 1);
  cairo_surface_destroy(surface);
  uint32_t p = one.pixels[0];
  // Alpha is dropped, and the colour is made from the unpremultiplied channels.
  return RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF);
}

bool hasPixels(HWND topLevel)
{
  auto& s = qorwin_detail::surfaces();
  std::lock_guard<std::mutex> guard(s.lock);
  auto found = s.byWindow.find(topLevel);
  // True only once the surface has been made, meaning something drew on the window's pixels or
  // read them.
  return found != s.byWindow.end() && found->second->surface;
}

std::vector<std::u16string> topLevelTitles()
{
  // The list is copied under the lock, so the window text calls below run with the lock released.
  std::vector<HWND> windows;
  {
    std::lock_guard<std::mutex> guard(qorwin_detail::state().lock);
    windows = qorwin_detail::state().topLevel;
  }
  std::vector<std::u16string> titles;
  for (HWND window : windows) {
    std::u16string title(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    title.resize(static_cast<size_t>(GetWindowTextW(window, &title[0], static_cast<int>(title.size()))));
    // Windows with empty titles are left out.
    if (!title.empty())
      titles.push_back(title);
  }
  return titles;
}

HWND findTopLevel(const std::u16string& title)
{
  std::vector<HWND> windows;
  {
    std::lock_guard<std::mutex> guard(qorwin_detail::state().lock);
    windows = qorwin_detail::state().topLevel;
  }
  // A visible window with the title wins; otherwise the answer is the first hidden window with
  // that title, or null if there is none.
  HWND hidden = nullptr;
  for (HWND window : windows) {
    std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
    if (text != title)
      continue;
    if (IsWindowVisible(window))
      return window;
    if (!hidden)
      hidden = window;
  }
  return hidden;
}

} // namespace qorwin

