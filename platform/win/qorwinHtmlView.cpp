// The HTML view's own parts (loading goes through its browser, win/WebBrowser.h) and the drawing of a
// page's body on a device context: its background colour and its SVG image, rendered with librsvg.
#include "qorwinFontCache.h"
#include "qorwinPaint.h"
#include "win/AfxHtml.h"

#include <cairo.h>
#include <cstdlib>
#include <librsvg/rsvg.h>
#include <memory>

namespace qorwinHtmlView_detail {

// The number after `key` (as in "width: 30px"), or the fallback.
long numberAfter(const std::string& text, size_t from, const std::string& key, long fallback)
{
  const size_t at = text.find(key, from);
  if (at == std::string::npos)
    return fallback;
  return std::strtol(text.c_str() + at + key.size(), nullptr, 10);
}

struct Page
{
  int red = 255, green = 255, blue = 255;
  long width = 0, height = 0; // the image's box; 0 when the page has none
  std::string svg;
};

// What this model of a page knows: the body's background colour, the box of the element that holds
// the image (its width and height in pixels) and the inline SVG document.
Page readPage(const std::string& body)
{
  Page page;
  const std::string colourKey = "background-color: rgb(";
  const size_t colour = body.find(colourKey);
  if (colour != std::string::npos) {
    const char* p = body.c_str() + colour + colourKey.size();
    char* end = nullptr;
    page.red = int(std::strtol(p, &end, 10));
    page.green = int(std::strtol(end + (*end == ',' ? 1 : 0), &end, 10));
    page.blue = int(std::strtol(end + (*end == ',' ? 1 : 0), &end, 10));
  }
  const size_t start = body.find("<svg");
  const size_t close = body.rfind("</svg>");
  if (start == std::string::npos)
    return page;
  const size_t stop = close != std::string::npos && close > start ? close + 6 : body.find("/>", start) + 2;
  if (stop < start + 2)
    return page;
  page.svg = body.substr(start, stop - start);
  // The box is the last element opened before the image that states a width.
  const size_t box = body.rfind("<div", start);
  const size_t from = box == std::string::npos ? 0 : box;
  page.width = numberAfter(body, from, "width: ", 0);
  page.height = numberAfter(body, from, "height: ", 0);
  return page;
}

} // namespace qorwinHtmlView_detail

namespace qorwin_detail {

HRESULT drawPageBody(const std::string& markup, HDC dc, const RECT& bounds)
{
  using namespace qorwinHtmlView_detail;
  const int width = bounds.right - bounds.left, height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0)
    return E_FAIL;
  const Page page = readPage(markup);
  if (page.svg.empty() && markup.find("<svg") != std::string::npos)
    return E_FAIL;
  cairo_t* cr = dcCairo(dc);
  if (!cr)
    return S_OK; // a DC that draws nowhere
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> crOwner(cr, cairo_destroy);
  // The page draws smooth shapes, whatever the DC's own drawing does.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_translate(cr, bounds.left, bounds.top);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, page.red / 255.0, page.green / 255.0, page.blue / 255.0);
  cairo_paint(cr);
  if (page.svg.empty() || page.width <= 0 || page.height <= 0)
    return S_OK;
  GError* error = nullptr;
  RsvgHandle* image =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(page.svg.data()), page.svg.size(), &error);
  if (!image) {
    if (error)
      g_error_free(error);
    return E_FAIL;
  }
  // The image fills its box, keeping its proportions; what overflows the box is hidden.
  cairo_rectangle(cr, 0, 0, double(page.width), double(page.height));
  cairo_clip(cr);
  const RsvgRectangle viewport{0, 0, double(page.width), double(page.height)};
  // The image's text is laid out in the font library's default configuration: the user's files in it
  // only where they may be read.
  userFontFilesMayBeRead();
  const gboolean drawn = rsvg_handle_render_document(image, cr, &viewport, &error);
  g_object_unref(image);
  if (!drawn) {
    if (error)
      g_error_free(error);
    return E_FAIL;
  }
  return S_OK;
}

} // namespace qorwin_detail

void CHtmlView::Navigate(LPCWSTR url, DWORD flags, LPCWSTR targetFrame, LPCWSTR headers, LPVOID postData,
                         DWORD postDataLength)
{
  CHtmlView::Navigate2(url, flags, targetFrame, headers, postData, postDataLength);
}

void CHtmlView::OnDocumentComplete(LPCWSTR) {}

void CHtmlView::PostNcDestroy()
{
  delete this;
}

LRESULT CHtmlView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  LRESULT browsed = 0;
  if (browserMessage(message, wParam, lParam, &browsed))
    return browsed;
  return CWnd::WindowProc(message, wParam, lParam);
}
