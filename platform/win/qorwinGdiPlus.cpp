// GDI+ over Cairo. Bitmaps are Cairo ARGB32 image surfaces (premultiplied, as GDI+ keeps its
// 32bppPARGB working format); PNG data is decoded with Cairo's own PNG reader.
#include "qorwinPaint.h"
#include "win/GdiPlus.h"
#include "win/Ole.h"
#include "win/WinGdi.h"

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace qorwinGdiPlus_detail {

// Serves a private copy of a byte block as a read-only COM stream; the bytes are copied into the
// string at construction, so the caller's buffer may go away right after, and the position only
// ever moves forward.
class MemStream : public IStream
{
public:
  MemStream(const BYTE* data, UINT size) : bytes_(reinterpret_cast<const char*>(data), size) {}
  ULONG AddRef() override { return ++count_; }
  // The count is atomic so references may be dropped from several threads; the call that takes it
  // to zero deletes the object and returns 0.
  ULONG Release() override
  {
    const ULONG left = --count_;
    if (left == 0)
      delete this;
    return left;
  }
  LONG Read(void* out, ULONG size, ULONG* read) override
  {
    // Reads at most what is left, so a request past the end shrinks (to zero once the position
    // reaches the size) instead of overrunning the copy.
    const size_t n = std::min<size_t>(size, bytes_.size() - position_);
    std::memcpy(out, bytes_.data() + position_, n);
    position_ += n;
    if (read)
      *read = ULONG(n);
    return n == size ? 0 : 1; // S_FALSE at the end, as the shell's streams answer
  }

private:
  std::string bytes_;
  size_t position_ = 0;
  std::atomic<ULONG> count_{1};
};

// Cairo's PNG reader asks for exact byte counts; a short read reports an error, so a truncated PNG
// makes decoding fail and the Bitmap constructor ends with UnknownImageFormat.
cairo_status_t readStream(void* closure, unsigned char* data, unsigned int length)
{
  ULONG read = 0;
  static_cast<IStream*>(closure)->Read(data, length, &read);
  return read == length ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_READ_ERROR;
}

cairo_surface_t* surfaceOf(void* surface)
{
  return static_cast<cairo_surface_t*>(surface);
}

cairo_t* cairoOf(void* cr)
{
  return static_cast<cairo_t*>(cr);
}

void setSource(cairo_t* cr, const Gdiplus::Color& color)
{
  cairo_set_source_rgba(cr, color.GetR() / 255.0, color.GetG() / 255.0, color.GetB() / 255.0, color.GetA() / 255.0);
}

// Only solid brushes carry a colour here; for any other brush, or null, the dynamic_cast yields
// null, and every caller then answers InvalidParameter.
bool solidColor(const Gdiplus::Brush* brush, Gdiplus::Color* color)
{
  const auto* solid = dynamic_cast<const Gdiplus::SolidBrush*>(brush);
  if (!solid)
    return false;
  *color = solid->GetColor();
  return true;
}

// Draw records per window, shared by all Graphics objects; lock guards byWindow for both the
// writers in Graphics::record and the readers below.
struct Records
{
  std::mutex lock;
  std::map<HWND, std::vector<qorwin::GdiPlusRecord>> byWindow;
};

Records& records()
{
  static Records* all = new Records(); // never destroyed: drawing may happen during static destruction
  return *all;
}

} // namespace qorwinGdiPlus_detail

// A null pointer gives no stream; a zero size gives a stream whose first Read returns nothing and
// S_FALSE.
IStream* SHCreateMemStream(const BYTE* data, UINT size)
{
  if (!data)
    return nullptr;
  return new qorwinGdiPlus_detail::MemStream(data, size);
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
  if (!stream)
    return E_INVALIDARG;
  *stream = nullptr;
  // A stream that frees the block on release is refused; after any refusal the caller sees a null
  // stream.
  if (deleteOnRelease)
    return E_INVALIDARG;
  const SIZE_T size = GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
  if (!bytes)
    return E_INVALIDARG;
  *stream = new qorwinGdiPlus_detail::MemStream(bytes, static_cast<UINT>(size));
  GlobalUnlock(block);
  return S_OK;
}

namespace Gdiplus {

Image::~Image()
{
  if (surface_)
    cairo_surface_destroy(qorwinGdiPlus_detail::surfaceOf(surface_));
}

// An image that failed to load has no surface and reports 0 by 0, which DrawImage's size checks
// then reject.
UINT Image::GetWidth() const
{
  return surface_ ? UINT(cairo_image_surface_get_width(qorwinGdiPlus_detail::surfaceOf(surface_))) : 0;
}

UINT Image::GetHeight() const
{
  return surface_ ? UINT(cairo_image_surface_get_height(qorwinGdiPlus_detail::surfaceOf(surface_))) : 0;
}

// The BOOL argument is ignored; on any failure surface_ stays unset and status_ tells why.
Bitmap::Bitmap(IStream* stream, BOOL)
{
  if (!stream) {
    status_ = InvalidParameter;
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(qorwinGdiPlus_detail::readStream, stream);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    status_ = UnknownImageFormat;
    return;
  }
  // Always hold ARGB32, whatever the PNG's own layout, so pixel reads and drawing have one form.
  surface = qorwin_detail::inArgb32(surface);
  surface_ = surface;
}

// The surface is ARGB32 whatever format says; format_ is only kept so it can be reported.
Bitmap::Bitmap(INT width, INT height, PixelFormat format)
{
  format_ = format;
  if (width <= 0 || height <= 0) {
    status_ = InvalidParameter;
    return;
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

Bitmap::Bitmap(INT width, INT height, INT stride, PixelFormat format, const BYTE* pixels)
{
  format_ = format;
  // Each source row must hold width pixels of four bytes, so stride is at least width * 4.
  if (width <= 0 || height <= 0 || !pixels || stride < width * 4) {
    status_ = InvalidParameter;
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_surface_flush(surface);
  unsigned char* target = cairo_image_surface_get_data(surface);
  const int targetStride = cairo_image_surface_get_stride(surface);
  // Every format other than 32bppARGB has its fourth byte ignored and alpha forced to 255.
  const bool opaque = format != PixelFormat32bppARGB;
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(target + y * targetStride);
    const BYTE* in = pixels + y * stride;
    for (int x = 0; x < width; ++x) {
      const uint32_t a = opaque ? 255 : in[x * 4 + 3];
      // Source bytes are B, G, R, A in memory and are premultiplied for Cairo; for B=200, G=100,
      // R=50, A=128 this gives r=25, g=50, b=100 (integer division drops fractions).
      const uint32_t r = in[x * 4 + 2] * a / 255, g = in[x * 4 + 1] * a / 255, b = in[x * 4] * a / 255;
      out[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  // Marks the direct writes so Cairo does not keep a stale cached copy of the pixels.
  cairo_surface_mark_dirty(surface);
  surface_ = surface;
}

Bitmap::Bitmap(HBITMAP bitmap, HPALETTE)
{
  int bitCount = 0;
  cairo_surface_t* surface = qorwin_detail::bitmapPixelsCopy(bitmap, &bitCount);
  if (!surface) {
    status_ = InvalidParameter;
    return;
  }
  // A 24-bit source is reported as 24bppRGB and every other depth as 32bppRGB, though the surface
  // itself is ARGB32.
  format_ = bitCount == 24 ? PixelFormat24bppRGB : PixelFormat32bppRGB;
  surface_ = surface;
}

Bitmap* Bitmap::Clone(const Rect& rect, PixelFormat format) const
{
  // The rectangle must lie wholly inside the bitmap; any part outside, or an empty rectangle,
  // gives null rather than a clipped copy.
  if (!surface_ || rect.X < 0 || rect.Y < 0 || rect.Width <= 0 || rect.Height <= 0 ||
      UINT(rect.X + rect.Width) > GetWidth() || UINT(rect.Y + rect.Height) > GetHeight())
    return nullptr;
  auto* copy = new Bitmap(rect.Width, rect.Height, format);
  cairo_t* cr = cairo_create(qorwinGdiPlus_detail::surfaceOf(copy->surface_));
  cairo_set_source_surface(cr, qorwinGdiPlus_detail::surfaceOf(surface_), -rect.X, -rect.Y);
  // SOURCE replaces the target pixels, alpha included, so transparent areas stay transparent
  // instead of blending over the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

Status Bitmap::GetPixel(INT x, INT y, Color* color) const
{
  if (!surface_ || !color || x < 0 || y < 0 || UINT(x) >= GetWidth() || UINT(y) >= GetHeight())
    return InvalidParameter;
  cairo_surface_t* surface = qorwinGdiPlus_detail::surfaceOf(surface_);
  // Flushing first makes any pending Cairo drawing visible in the raw data read next.
  cairo_surface_flush(surface);
  const uint32_t p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       y * cairo_image_surface_get_stride(surface))[x];
  *color = Color(qorwin_detail::unpremultiplied(p));
  return Ok;
}

Status Bitmap::SetPixel(INT x, INT y, const Color& color)
{
  if (!surface_ || x < 0 || y < 0 || UINT(x) >= GetWidth() || UINT(y) >= GetHeight())
    return InvalidParameter;
  cairo_surface_t* surface = qorwinGdiPlus_detail::surfaceOf(surface_);
  cairo_surface_flush(surface);
  const uint32_t a = color.GetA();
  // Stored premultiplied like every pixel of these surfaces: a colour with A=128, R=255 is stored
  // with red 128.
  reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface))[x] =
      a << 24 | (color.GetR() * a / 255) << 16 | (color.GetG() * a / 255) << 8 | color.GetB() * a / 255;
  cairo_surface_mark_dirty(surface);
  return Ok;
}

// The figures' parts in the order added.
class GpPath
{
public:
  // kind selects how a to h are read: a line uses a-d as its two ends, an arc uses a-d as its
  // bounding box and e, f as start and sweep in degrees, a Bezier uses all eight as four points,
  // and close or start figure use none.
  struct Part
  {
    int kind; // 0 line, 1 arc, 2 close, 3 start figure, 4 cubic Bezier
    REAL a, b, c, d, e, f, g, h;
  };
  explicit GpPath(FillMode mode) : mode(mode) {}

  FillMode mode;
  std::vector<Part> parts;
};

GpStatus DllExports::GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4,
                                        INT y4)
{
  if (!path)
    return InvalidParameter;
  path->parts.push_back({4, REAL(x1), REAL(y1), REAL(x2), REAL(y2), REAL(x3), REAL(y3), REAL(x4), REAL(y4)});
  return Ok;
}

GraphicsPath::GraphicsPath(FillMode mode) : nativePath(new GpPath(mode)) {}

GraphicsPath::~GraphicsPath()
{
  delete nativePath;
}

FillMode GraphicsPath::GetFillMode() const
{
  return nativePath->mode;
}

Status GraphicsPath::AddLine(REAL x1, REAL y1, REAL x2, REAL y2)
{
  nativePath->parts.push_back({0, x1, y1, x2, y2, 0, 0, 0, 0});
  return Ok;
}

Status GraphicsPath::AddArc(REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
{
  if (width <= 0 || height <= 0)
    return InvalidParameter;
  nativePath->parts.push_back({1, x, y, width, height, startAngle, sweepAngle, 0, 0});
  return Ok;
}

Status GraphicsPath::AddRectangle(const RectF& rect)
{
  // Only the top and bottom edges are stored; tracing joins the end of the first line to the start
  // of the second, drawing the right edge, and closing draws the left. For (0,0,10,5) the figure
  // runs (0,0), (10,0), (10,5), (0,5), then back.
  StartFigure();
  AddLine(rect.X, rect.Y, rect.X + rect.Width, rect.Y);
  AddLine(rect.X + rect.Width, rect.Y + rect.Height, rect.X, rect.Y + rect.Height);
  return CloseFigure();
}

Status GraphicsPath::AddBezier(REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
{
  nativePath->parts.push_back({4, x1, y1, x2, y2, x3, y3, x4, y4});
  return Ok;
}

Status GraphicsPath::AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4)
{
  // The result is also kept in lastResult when it is a failure, so GetLastStatus can report it
  // later.
  const Status status = DllExports::GdipAddPathBezierI(nativePath, x1, y1, x2, y2, x3, y3, x4, y4);
  if (status != Ok)
    lastResult = status;
  return status;
}

// Reading the status resets it to Ok, so a second call reports Ok unless a new failure happened in
// between.
Status GraphicsPath::GetLastStatus()
{
  const Status status = lastResult;
  lastResult = Ok;
  return status;
}

// Flattens lines and Beziers into their defining points; a part that starts where the previous one
// ended in the same figure adds its first point only once. Close and start figure add nothing but
// end the figure. An arc stops the walk and returns false, leaving the points gathered before it.
bool GraphicsPath::collectPoints(std::vector<PointF>* out) const
{
  bool figureOpen = false;
  for (const GpPath::Part& part : nativePath->parts) {
    if (part.kind == 1)
      return false;
    if (part.kind != 0 && part.kind != 4) {
      figureOpen = false;
      continue;
    }
    const PointF all[4] = {{part.a, part.b}, {part.c, part.d}, {part.e, part.f}, {part.g, part.h}};
    const int count = part.kind == 0 ? 2 : 4;
    // For two lines (0,0)-(5,0) and (5,0)-(5,5) this drops the repeated (5,0) and yields three
    // points.
    const bool joins = figureOpen && !out->empty() && out->back().X == all[0].X && out->back().Y == all[0].Y;
    out->insert(out->end(), all + (joins ? 1 : 0), all + count);
    figureOpen = true;
  }
  return true;
}

INT GraphicsPath::GetPointCount() const
{
  std::vector<PointF> points;
  // The false answer for arcs is not checked, so the count covers only the parts before the first
  // arc.
  collectPoints(&points);
  return static_cast<INT>(points.size());
}

Status GraphicsPath::GetPathPoints(PointF* points, INT count) const
{
  std::vector<PointF> all;
  // Arcs have no point form here, so any path holding one answers NotImplemented before the buffer
  // is looked at.
  if (!collectPoints(&all))
    return NotImplemented;
  if (!points || count < static_cast<INT>(all.size()))
    return InvalidParameter;
  std::copy(all.begin(), all.end(), points);
  return Ok;
}

Status GraphicsPath::CloseFigure()
{
  nativePath->parts.push_back({2, 0, 0, 0, 0, 0, 0, 0, 0});
  return Ok;
}

Status GraphicsPath::StartFigure()
{
  nativePath->parts.push_back({3, 0, 0, 0, 0, 0, 0, 0, 0});
  return Ok;
}

Graphics::Graphics(Image* image)
{
  if (!image || !image->surface_) {
    status_ = InvalidParameter;
    return;
  }
  cairo_ = cairo_create(qorwinGdiPlus_detail::surfaceOf(image->surface_));
  // Drawing into a bitmap starts with antialiasing off, so shapes keep hard edges unless FillPath
  // turns it back on from the smoothing mode.
  cairo_set_antialias(qorwinGdiPlus_detail::cairoOf(cairo_), CAIRO_ANTIALIAS_NONE);
}

// The window is taken from the DC so operations can be recorded for it; the Cairo context may
// still be null for a DC that draws nowhere.
Graphics::Graphics(HDC dc) : window_(WindowFromDC(dc))
{
  if (!dc)
    status_ = InvalidParameter;
  else
    cairo_ = qorwin_detail::dcCairo(dc);
}

// Stores one entry in the window's list; for a Bitmap it also keeps its size and the colours at
// the corner and at the centre, for a 20 by 10 bitmap the pixel at (10,5).
void Graphics::record(int op, const Rect& rect, ARGB color, const Image* image)
{
  qorwin::GdiPlusRecord entry{qorwin::GdiPlusRecord::Op(op), rect, color};
  if (image) {
    entry.imageWidth = image->GetWidth();
    entry.imageHeight = image->GetHeight();
    Color corner, center;
    if (const auto* bitmap = dynamic_cast<const Bitmap*>(image)) {
      if (bitmap->GetPixel(0, 0, &corner) == Ok)
        entry.imageCorner = corner.GetValue();
      if (bitmap->GetPixel(INT(entry.imageWidth / 2), INT(entry.imageHeight / 2), &center) == Ok)
        entry.imageCenter = center.GetValue();
    }
  }
  auto& all = qorwinGdiPlus_detail::records();
  std::lock_guard<std::mutex> hold(all.lock);
  all.byWindow[window_].push_back(entry);
}

Graphics::~Graphics()
{
  if (cairo_)
    cairo_destroy(qorwinGdiPlus_detail::cairoOf(cairo_));
}

Status Graphics::Clear(const Color& color)
{
  // Recording happens before drawing, so a window DC without a Cairo context still gets its entry
  // and answers Ok.
  if (window_)
    record(qorwin::GdiPlusRecord::Clear, Rect(), color.GetValue(), nullptr);
  if (!cairo_)
    return window_ ? Ok : WrongState;
  cairo_t* cr = qorwinGdiPlus_detail::cairoOf(cairo_);
  cairo_save(cr);
  qorwinGdiPlus_detail::setSource(cr, color);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  return Ok;
}

Status Graphics::FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
{
  Color color;
  if (!qorwinGdiPlus_detail::solidColor(brush, &color))
    return InvalidParameter;
  if (window_)
    record(qorwin::GdiPlusRecord::FillRectangle, Rect(x, y, width, height), color.GetValue(), nullptr);
  if (!cairo_)
    return window_ ? Ok : WrongState;
  cairo_t* cr = qorwinGdiPlus_detail::cairoOf(cairo_);
  cairo_save(cr);
  qorwinGdiPlus_detail::setSource(cr, color);
  // The default operator blends the colour over what is there; source copy replaces the pixels,
  // alpha included.
  if (compositing_ == CompositingModeSourceCopy)
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, x, y, width, height);
  cairo_fill(cr);
  cairo_restore(cr);
  return Ok;
}

// Replays the stored parts as a fresh Cairo path; each figure begins with a move, and later lines
// or Beziers in the same figure join their start to the current point with a straight line.
void Graphics::tracePath(void* context, const GraphicsPath* path)
{
  cairo_t* cr = qorwinGdiPlus_detail::cairoOf(context);
  cairo_new_path(cr);
  bool figureOpen = false;
  for (const GpPath::Part& part : path->nativePath->parts) {
    switch (part.kind) {
    case 0:
      if (figureOpen)
        cairo_line_to(cr, part.a, part.b);
      else
        cairo_move_to(cr, part.a, part.b);
      cairo_line_to(cr, part.c, part.d);
      figureOpen = true;
      break;
    case 1: {
      // Degrees become radians: start 90 with sweep 180 gives pi/2 to 3pi/2.
      const double start = part.e * M_PI / 180.0, end = (part.e + part.f) * M_PI / 180.0;
      if (!figureOpen)
        cairo_new_sub_path(cr);
      cairo_save(cr);
      // A unit circle is drawn in a frame moved to the box centre and scaled to half the box size,
      // giving an ellipse; restoring the frame afterwards leaves later parts in normal coordinates
      // while the arc stays where it was drawn.
      cairo_translate(cr, part.a + part.c / 2.0, part.b + part.d / 2.0);
      cairo_scale(cr, part.c / 2.0, part.d / 2.0);
      // A negative sweep runs counter to Cairo's usual direction, so it needs the negative form to
      // go the short way instead of nearly a full turn.
      if (part.f >= 0)
        cairo_arc(cr, 0, 0, 1, start, end);
      else
        cairo_arc_negative(cr, 0, 0, 1, start, end);
      cairo_restore(cr);
      figureOpen = true;
      break;
    }
    case 4:
      if (figureOpen)
        cairo_line_to(cr, part.a, part.b);
      else
        cairo_move_to(cr, part.a, part.b);
      cairo_curve_to(cr, part.c, part.d, part.e, part.f, part.g, part.h);
      figureOpen = true;
      break;
    case 2:
      if (figureOpen)
        cairo_close_path(cr);
      figureOpen = false;
      break;
    default:
      figureOpen = false;
      break;
    }
  }
}

Status Graphics::FillPath(const Brush* brush, const GraphicsPath* path)
{
  Color color;
  if (!path || !qorwinGdiPlus_detail::solidColor(brush, &color))
    return InvalidParameter;
  cairo_surface_t* scratch = nullptr;
  cairo_t* cr = qorwinGdiPlus_detail::cairoOf(cairo_);
  // With a window but no context the fill is never drawn, yet its bounds are still needed; the
  // unbounded recording surface gives a context for measuring only.
  if (window_ && !cairo_) {
    // The path is laid out on a scratch surface only to find its bounds for the record.
    scratch = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cr = cairo_create(scratch);
  } else if (!cairo_) {
    return WrongState;
  }
  cairo_save(cr);
  tracePath(cr, path);
  cairo_set_fill_rule(cr, path->nativePath->mode == FillModeWinding ? CAIRO_FILL_RULE_WINDING
                                                                    : CAIRO_FILL_RULE_EVEN_ODD);
  // Only antialias and high quality smoothing give smooth edges; every other mode fills with hard
  // edges.
  cairo_set_antialias(cr, smoothing_ == SmoothingModeAntiAlias || smoothing_ == SmoothingModeHighQuality
                              ? CAIRO_ANTIALIAS_DEFAULT
                              : CAIRO_ANTIALIAS_NONE);
  if (window_) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    // Bounds are widened to whole pixels: extents x from 1.5 to 10.2 give x=1 and width 11-1=10.
    record(qorwin::GdiPlusRecord::FillPath,
           Rect(INT(std::floor(x1)), INT(std::floor(y1)), INT(std::ceil(x2) - std::floor(x1)),
                INT(std::ceil(y2) - std::floor(y1))),
           color.GetValue(), nullptr);
  }
  if (scratch) {
    cairo_restore(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
    return Ok;
  }
  qorwinGdiPlus_detail::setSource(cr, color);
  cairo_fill(cr);
  cairo_restore(cr);
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y, INT width, INT height)
{
  if (!image || !image->surface_ || width <= 0 || height <= 0)
    return InvalidParameter;
  if (window_)
    record(qorwin::GdiPlusRecord::DrawImage, Rect(x, y, width, height), 0, image);
  if (!cairo_)
    return window_ ? Ok : WrongState;
  cairo_t* cr = qorwinGdiPlus_detail::cairoOf(cairo_);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The scale maps image pixels to the target box: a 20 by 10 image drawn at 40 by 30 scales by 2
  // and 3, so the rectangle below is given in image pixels.
  cairo_scale(cr, double(width) / image->GetWidth(), double(height) / image->GetHeight());
  cairo_set_source_surface(cr, qorwinGdiPlus_detail::surfaceOf(image->surface_), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
  if (compositing_ == CompositingModeSourceCopy)
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_rectangle(cr, 0, 0, image->GetWidth(), image->GetHeight());
  cairo_fill(cr);
  cairo_restore(cr);
  return Ok;
}

Status Graphics::DrawImage(Image* image, INT x, INT y)
{
  if (!image)
    return InvalidParameter;
  // Draws at natural size; an image with no surface or zero size is then rejected by the other
  // overload.
  return DrawImage(image, x, y, INT(image->GetWidth()), INT(image->GetHeight()));
}

// Only stored; FillPath is the only place in this code that reads it.
Status Graphics::SetSmoothingMode(SmoothingMode mode)
{
  smoothing_ = mode;
  return Ok;
}

// Only stored; FillRectangle and DrawImage read it to choose between blending and replacing.
Status Graphics::SetCompositingMode(CompositingMode mode)
{
  compositing_ = mode;
  return Ok;
}

} // namespace Gdiplus

namespace qorwin {

// Returns a copy made under the lock, so the caller can use it while other threads keep recording;
// an unknown window gives an empty list.
std::vector<GdiPlusRecord> gdiPlusRecords(HWND window)
{
  auto& all = qorwinGdiPlus_detail::records();
  std::lock_guard<std::mutex> hold(all.lock);
  auto found = all.byWindow.find(window);
  return found == all.byWindow.end() ? std::vector<GdiPlusRecord>() : found->second;
}

// Drops the lists of every window at once, not of a single one.
void clearGdiPlusRecords()
{
  auto& all = qorwinGdiPlus_detail::records();
  std::lock_guard<std::mutex> hold(all.lock);
  all.byWindow.clear();
}

} // namespace qorwin
