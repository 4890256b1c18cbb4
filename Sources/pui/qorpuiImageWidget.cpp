/*
 * Supplies the images of image-bearing widgets from two sources. PNG resources are chosen by theme
 * group and screen scale and cached in each widget. SVG resources are rendered through a hidden
 * HTML view into bitmaps that are cached globally by id, colour, brightness and pixel size.
 * chooseImage picks the source, and renderSvgToBitmap wraps the SVG in a page, lays it out in the
 * view, draws the document into a DIB section and crops out the image. The helpers centre a bitmap
 * in a box and draw it under a veil whose base colour is worked back from the background.
 */
#include "pui/qorpuiImageWidget.h"

#include "aip/qoraipBasePlugin.h"
#include "aip/qoraipColor.h"
#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "plat/qorplatCallbackScheduler.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWidget.h"
#include "pui/qorpuiWinMfcHtmlSvgHelper.h"
#include "utils/qorutilsStrings.h"
#include "win/GdiPlus.h"

#include <cmath>

namespace qor {
namespace pui {

// Copies the ids and the SVG size but no bitmaps, so the copy's cache fills on its own first use.
ImageWidget::ImageWidget(const ImageWidget& other)
    : imageIds_(other.imageIds_), svgIds_(other.svgIds_), svgSize_(other.svgSize_)
{
}

Widget* ImageWidget::owningWidget() const
{
  // A cross-cast: null when the object is not also a Widget, and the setters then skip the redraw.
  return dynamic_cast<Widget*>(const_cast<ImageWidget*>(this));
}

ImageWidget::~ImageWidget()
{
  forgetBitmaps();
}

void ImageWidget::forgetBitmaps()
{
  // Each pointer is nulled as it goes, so a later chooseImage reloads instead of reading a deleted
  // bitmap.
  for (CGdiPlusBitmapResource*& bitmap : bitmaps_) {
    delete bitmap;
    bitmap = nullptr;
  }
}

bool ImageWidget::hasImage() const
{
  return hasImageIds() || hasSvgIds();
}

bool ImageWidget::hasRolloverImage() const
{
  return hasRolloverImageIds() || hasRolloverSvgIds();
}

ImageIds ImageWidget::imageIds() const
{
  return imageIds_;
}

void ImageWidget::setImageIds(const ImageIds& ids)
{
  imageIds_ = ids;
  // The cached PNGs belong to the old ids and are dropped.
  forgetBitmaps();
  if (Widget* widget = owningWidget())
    widget->redraw();
}

bool ImageWidget::hasImageIds() const
{
  // Any non-zero id in any group counts, rollover ones included.
  for (uint16_t id : imageIds_.ids)
    if (id != 0)
      return true;
  return false;
}

bool ImageWidget::hasRolloverImageIds() const
{
  // Only ids from index 10 to the end count: the two rollover groups of five.
  for (int i = 10; i < ImageIds::count; ++i)
    if (imageIds_.ids[i] != 0)
      return true;
  return false;
}

SvgIds ImageWidget::svgIds() const
{
  return svgIds_;
}

void ImageWidget::setSvgIds(const SvgIds& ids)
{
  // No bitmaps to drop, because SVG renderings are keyed by id in the globals.
  svgIds_ = ids;
  if (Widget* widget = owningWidget())
    widget->redraw();
}

bool ImageWidget::hasSvgIds() const
{
  for (uint16_t id : svgIds_.ids)
    if (id != 0)
      return true;
  return false;
}

bool ImageWidget::hasRolloverSvgIds() const
{
  // SVG ids hold one per group, and slots 2 and 3 are the rollover ones.
  return svgIds_.ids[2] != 0 || svgIds_.ids[3] != 0;
}

bool ImageWidget::lightImage(double scale, CGdiPlusBitmap** out, double* outScale,
                             const aip::Color* background)
{
  // Groups 0 to 3 are light, dark, light rollover and dark rollover, for both PNG and SVG ids.
  return chooseImage(0, scale, out, outScale, background);
}

bool ImageWidget::darkImage(double scale, CGdiPlusBitmap** out, double* outScale,
                            const aip::Color* background)
{
  return chooseImage(1, scale, out, outScale, background);
}

bool ImageWidget::lightRolloverImage(double scale, CGdiPlusBitmap** out, double* outScale,
                                     const aip::Color* background)
{
  return chooseImage(2, scale, out, outScale, background);
}

bool ImageWidget::darkRolloverImage(double scale, CGdiPlusBitmap** out, double* outScale,
                                    const aip::Color* background)
{
  return chooseImage(3, scale, out, outScale, background);
}

bool ImageWidget::chooseImage(int group, double scale, CGdiPlusBitmap** out, double* outScale,
                              const aip::Color* background)
{
  // Any SVG id (for groups 0 and 1) or a rollover SVG id (for 2 and 3) sends the choice to SVG
  // rendering, and the PNG ids are then not read.
  if (group < 2 ? hasSvgIds() : hasRolloverSvgIds()) {
    // A zero SVG size means the widget's frame size is used; with no widget the size is empty, and
    // renderSvgToBitmap refuses it.
    const bool useFrame = std::fabs(svgSize_.width) < 1e-6 && std::fabs(svgSize_.height) < 1e-6;
    const Widget* widget = owningWidget();
    const aip::Size size = !useFrame ? svgSize_ : widget ? widget->frame().size : aip::Size();
    CGdiPlusBitmapResource* rendered = nullptr;
    if (!renderSvgToBitmap(svgIds_.ids[group], size, scale, &rendered, background))
      return false;
    if (out)
      *out = rendered;
    if (outScale)
      *outScale = scale;
    return true;
  }

  aip::Illustrator* app = aip::Illustrator::instance();
  const bool scaled = app && app->isUIScaled();
  // Each group has five PNG positions, so group 1 starts at index 5.
  const uint16_t* ids = imageIds_.ids + group * 5;
  // Scale steps 1, 1.5, 2, 3, 4 at positions 0..4; the largest one the screen asks for that exists.
  int position = 0;
  // Without UI scaling position 0, the 1x image, is taken.
  if (scaled) {
    // Each step needs both the scale and an id. At scale 2.5 with ids only at positions 0 and 2,
    // position 3 is empty, so 2 is chosen.
    if (scale > 3.01 && ids[4] != 0)
      position = 4;
    else if (scale > 2.01 && ids[3] != 0)
      position = 3;
    else if (scale > 1.51 && ids[2] != 0)
      position = 2;
    else if (scale > 1.01 && ids[1] != 0 && (scale > 1.26 || app->snapUIScaleFactor() > 1.01))
      position = 1;
  }
  static const double bitmapScales[5] = {1.0, 1.5, 2.0, 3.0, 4.0};
  // A reference to the slot, so a successful load is stored straight into bitmaps_.
  CGdiPlusBitmapResource*& cached = bitmaps_[group * 5 + position];
  if (!cached) {
    auto* loaded = new CGdiPlusBitmapResource();
    // A failed load caches nothing, so the next call tries again.
    if (!loadPngResource(ids[position], loaded)) {
      delete loaded;
      return false;
    }
    cached = loaded;
  }
  if (out)
    *out = cached;
  if (outScale)
    *outScale = bitmapScales[position];
  return true;
}

// Builds a page whose body has the background colour and holds a clipped box of w by h pixels with
// the SVG markup. The box's before-element draws a bottom border of m + h pixels in the same
// colour behind the content.
std::string svgPageText(int r, int g, int b, int64_t w, int64_t h, int64_t m, const std::string& svg)
{
  const std::string rgb =
      "rgb(" + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + ")";
  return "<html>"
         "\t<head>"
         "\t\t<style media=\"all\">"
         "\t\t\tbody"
         "\t\t\t{"
         "\t\t\t\tmargin: 0;"
         "\t\t\t\tpadding: 0;"
         "\t\t\t\twidth: 100%;"
         "\t\t\t\theight: 100%;"
         "\t\t\t\tbackground-color: " +
         rgb +
         ";"
         "\t\t\t}"
         "\t\t\t.force_bg:before"
         "\t\t\t{"
         "\t\t\t\tcontent: '';"
         "\t\t\t\tdisplay: block;"
         "\t\t\t\tposition: absolute;"
         "\t\t\t\ttop: 0;"
         "\t\t\t\tright: 0;"
         "\t\t\t\tleft: 0;"
         "\t\t\t\tz-index: -1;"
         "\t\t\t\tborder-bottom: " +
         std::to_string(m + h) + "px solid " + rgb +
         ";"
         "\t\t\t}"
         "\t\t</style>"
         "\t</head>"
         "\t<body>"
         "\t\t<div class=\"force_bg\" style=\""
         "\t\t\twidth: " +
         std::to_string(w) +
         "px;"
         "\t\t\theight: " +
         std::to_string(h) +
         "px;"
         "\t\t\toverflow: hidden;\""
         "\t\t>"
         "\t\t\t" +
         svg +
         "\t\t</div>"
         "\t</body>"
         "</html>";
}

ImagePlacement centredImage(const CGdiPlusBitmap& bitmap, double scale, double bitmapScale, int boxWidth,
                            int boxHeight)
{
  ImagePlacement at;
  // No bitmap, or a bitmap scale that is not positive, gives the default placement.
  if (!bitmap.bitmap || bitmapScale <= 0)
    return at;
  // The pixel size is divided by the bitmap's scale and multiplied by the screen's: a
  // 64-pixel-wide 2x bitmap at scale 1.5 takes 48 pixels.
  at.width = int(geo::roundToInt(bitmap.bitmap->GetWidth() * scale / bitmapScale));
  at.height = int(geo::roundToInt(bitmap.bitmap->GetHeight() * scale / bitmapScale));
  // Integer halving centres the image; an image larger than the box gets a negative offset.
  at.x = (boxWidth - at.width) / 2;
  at.y = (boxHeight - at.height) / 2;
  return at;
}

void drawVeiledImage(HDC dc, const ImagePlacement& at, const aip::Color& background, bool dark,
                     const std::function<CGdiPlusBitmap*(const aip::Color&)>& over)
{
  if (at.width <= 0 || at.height <= 0)
    return;
  // Dark themes veil with black and light ones with white, at an alpha of channel(0.4), i.e. 102
  // of 255.
  const double veilLevel = dark ? 0.0 : 1.0;
  // The background is solved back through the veil, so that base under the veil reproduces it.
  // With a white veil and a background channel of 0.94: (0.94 - 0.4) / 0.6 = 0.9, and 0.9 * 0.6 +
  // 0.4 = 0.94. Out-of-range results are clamped by channel.
  const aip::Color base((background.r - veilLevel * 0.4) / 0.6, (background.g - veilLevel * 0.4) / 0.6,
                        (background.b - veilLevel * 0.4) / 0.6, 1.0);
  // The caller supplies the picture for that base colour, since SVG renderings depend on their
  // background.
  CGdiPlusBitmap* picture = over(base);
  if (!picture || !picture->bitmap)
    return;
  auto channel = [](double value) {
    return BYTE(geo::roundToInt(std::min(std::max(value, 0.0), 1.0) * 255.0));
  };
  const BYTE level = channel(veilLevel);
  Gdiplus::Bitmap veiled(at.width, at.height, PixelFormat32bppARGB);
  {
    // The inner scope ends this Graphics before the veiled bitmap is drawn to the device context.
    Gdiplus::Graphics onBitmap(&veiled);
    onBitmap.Clear(Gdiplus::Color(0, 255, 255, 255));
    Gdiplus::SolidBrush baseBrush(Gdiplus::Color(255, channel(base.r), channel(base.g), channel(base.b)));
    Gdiplus::SolidBrush veil(Gdiplus::Color(channel(0.4), level, level, level));
    // Base, then picture, then veil: the picture's transparent parts show the base, which the veil
    // turns back into the background.
    onBitmap.FillRectangle(&baseBrush, 0, 0, at.width, at.height);
    onBitmap.DrawImage(picture->bitmap, 0, 0, at.width, at.height);
    onBitmap.FillRectangle(&veil, 0, 0, at.width, at.height);
  }
  Gdiplus::Graphics graphics(dc);
  graphics.DrawImage(&veiled, at.x, at.y, at.width, at.height);
}

namespace qorpuiImageWidget_detail {

// The hidden window and the HTML view that draw SVG images, made on first use, and the view's blank
// page loaded; false when the window or the view cannot be made.
bool prepareSvgView(UiGlobals& globals)
{
  // The size is the one stored by the previous rendering; renderSvgToBitmap sets the new one after
  // this call.
  const int width = int(globals.svgPageSize.width), height = int(globals.svgPageSize.height);
  if (!globals.svgHostWindow) {
    // A class name of its own for each load of the module.
    const std::u16string name = utils::utf8ToUtf16(plat::sha1Hex(utils::doubleToString(geo::random01())));
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = AfxGetInstanceHandle();
    cls.lpszClassName = name.c_str();
    // A failed registration leaves the globals empty, so the next call tries again.
    if (!RegisterClassExW(&cls))
      return false;
    // A message-only window under HWND_MESSAGE, so nothing is shown; it also sits at a negative
    // position.
    HWND hidden = CreateWindowExW(0, name.c_str(), name.c_str(), 0, -width, -height, width, height,
                                  HWND_MESSAGE, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!hidden) {
      UnregisterClassW(name.c_str(), AfxGetInstanceHandle());
      return false;
    }
    // The CWnd wraps the handle and serves as the view's parent below.
    globals.svgHostWindow = new CWnd();
    globals.svgHostWindow->Attach(hidden);
  }
  if (!globals.svgRenderView) {
    auto* view = new __WinMfcHtmlSvgHelper();
    // On failure the view is deleted and svgRenderView stays empty, so the next call retries.
    if (!view->Create(nullptr, u"__WinMfcHtmlSvgHelper", 0x50010000, CRect(0, 0, width, height),
                      globals.svgHostWindow, 32000)) {
      delete view;
      return false;
    }
    // Silent mode keeps the browser's dialogs from appearing while pages render.
    view->SetSilent(TRUE);
    // The blank page gives a document whose body putPageText can fill.
    view->Navigate(u"about:blank");
    globals.svgRenderView = view;
  }
  // The page's completion is a message of this queue: run the queue until it has come. A quit taken
  // meanwhile is put back at once for the loop that owns it.
  __WinMfcHtmlSvgHelper* view = globals.svgRenderView;
  MSG msg;
  while (!view->documentLoaded) {
    // With an empty queue the loop goes round again at once rather than waiting.
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      continue;
    if (msg.message == WM_QUIT) {
      PostQuitMessage(int(msg.wParam));
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

// The page text as the markup of the loaded document's body.
bool putPageText(__WinMfcHtmlSvgHelper* view, const std::u16string& text)
{
  // Each COM pointer is released once the next one is taken: dispatch after the query, document
  // after get_body, body at the end.
  IDispatch* dispatch = view->GetHtmlDocument();
  if (!dispatch)
    return false;
  IHTMLDocument2* document = nullptr;
  HRESULT done = dispatch->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&document));
  dispatch->Release();
  if (done != S_OK || !document)
    return false;
  IHTMLElement* body = nullptr;
  done = document->get_body(&body);
  document->Release();
  if (done != S_OK || !body)
    return false;
  // A BSTR copy of the UTF-16 text; a failed allocation becomes E_FAIL.
  BSTR html = SysAllocStringLen(text.data(), UINT(text.size()));
  done = html ? body->put_innerHTML(html) : E_FAIL;
  SysFreeString(html);
  body->Release();
  return done == S_OK;
}

// The document drawn over the background colour on a top-down 24-bit DIB section of the page's size,
// and the image's corner (width by height) of it as a new bitmap; null when a step fails.
Gdiplus::Bitmap* drawPage(__WinMfcHtmlSvgHelper* view, COLORREF background, int width, int height,
                          int pageWidth, int pageHeight)
{
  IDispatch* dispatch = view->GetHtmlDocument();
  if (!dispatch)
    return nullptr;
  IViewObject* drawing = nullptr;
  const HRESULT asked = dispatch->QueryInterface(IID_IViewObject, reinterpret_cast<void**>(&drawing));
  dispatch->Release();
  if (asked != S_OK || !drawing)
    return nullptr;
  HDC dc = ::CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = pageWidth;
  // A negative height makes the DIB top-down, so the crop at (0,0) takes the page's top-left
  // corner.
  info.bmiHeader.biHeight = -pageHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = dc ? ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  Gdiplus::Bitmap* image = nullptr;
  if (dib) {
    HGDIOBJ old = ::SelectObject(dc, dib);
    // The background is filled first, so anything the document leaves undrawn matches it.
    HBRUSH brush = ::CreateSolidBrush(background);
    const RECT all{0, 0, pageWidth, pageHeight};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    const RECTL bounds{0, 0, pageWidth, pageHeight};
    const HRESULT drawn =
        drawing->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, dc, &bounds, nullptr, nullptr, 0);
    ::SelectObject(dc, old);
    if (drawn == S_OK) {
      Gdiplus::Bitmap page(dib, nullptr);
      if (page.GetLastStatus() == Gdiplus::Ok)
        image = page.Clone(Gdiplus::Rect(0, 0, width, height), PixelFormat24bppRGB);
    }
    ::DeleteObject(dib);
  }
  if (dc)
    ::DeleteDC(dc);
  drawing->Release();
  return image;
}

} // namespace qorpuiImageWidget_detail

bool renderSvgToBitmap(uint16_t id, const aip::Size& size, double scale, CGdiPlusBitmapResource** out,
                       const aip::Color* background)
{
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  aip::BasePlugin* resources = aip::BasePlugin::instance();
  if (!out || !globals || !resources || id == 0)
    return false;

  double red = 0, green = 0, blue = 0;
  aip::Illustrator* app = aip::Illustrator::instance();
  // An explicit background wins, then the host theme colour; with neither, the colour stays black.
  if (background) {
    red = background->r, green = background->g, blue = background->b;
  } else if (app) {
    const aip::Color theme = app->themeColor(10, 10);
    red = theme.r, green = theme.g, blue = theme.b;
  }
  const int r = int(geo::roundToInt(red * 255)), g = int(geo::roundToInt(green * 255)),
            b = int(geo::roundToInt(blue * 255));
  // Pixel sizes are points times scale, with a margin of 16 points: 24 by 24 at scale 1.5 gives w
  // = h = 36 and m = 24.
  const int64_t w = geo::roundToInt(size.width * scale), h = geo::roundToInt(size.height * scale),
                m = geo::roundToInt(16 * scale);

  // Refused before the cache is looked at: the key keeps 16 bits of each side, so a size past the limit
  // would find the image of another size.
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384)
    return false;

  // Colour and brightness, as the renderings differ by them; the pixel size too, so one id shown at
  // two sizes (or after a scale change) is never drawn from the other's bitmap.
  const uint32_t brightness = uint32_t(geo::roundToInt((app ? app->uiBrightness() : 0.0) * 100)) % 256;
  // Packs r, g, b and brightness into a byte each; a brightness of 0.5 becomes 50.
  const uint32_t colourKey = uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | brightness;
  // w takes bits 32 to 47 and h takes bits 48 to 63.
  const uint64_t key = uint64_t(colourKey) | uint64_t(uint16_t(w)) << 32 | uint64_t(uint16_t(h)) << 48;
  // Renderings are cached per id in the globals, so every widget showing that id at that key
  // shares one bitmap.
  auto& renderings = globals->svgBitmapCache[id];
  auto found = renderings.find(key);
  if (found != renderings.end()) {
    *out = found->second.get();
    return true;
  }

  char* bytes = nullptr;
  int32_t length = 0;
  static const int32_t svgTypes[4] = {0x00535647, 0x53564720, 0x20535647, 0x5356475F};
  bool loaded = false;
  // The resource types are tried in order until one loads the id.
  for (int32_t type : svgTypes)
    if ((loaded = resources->loadResourceById(type, int16_t(id), &bytes, &length)))
      break;
  if (!loaded)
    return false;
  const std::string svg(bytes, size_t(length));
  // The loaded buffer is the caller's to free; its bytes are copied into svg first.
  delete[] bytes;

  if (!qorpuiImageWidget_detail::prepareSvgView(*globals))
    return false;
  __WinMfcHtmlSvgHelper* view = globals->svgRenderView;
  // Stored for the next prepareSvgView, and the view is sized to the image plus margin so the
  // layout has room.
  globals->svgPageSize = aip::Size(double(w + m), double(h + m));
  view->MoveWindow(0, 0, int(w + m), int(h + m));
  if (!qorpuiImageWidget_detail::putPageText(view, utils::utf8ToUtf16(svgPageText(r, g, b, w, h, m, svg))))
    return false;
  Gdiplus::Bitmap* image =
      qorpuiImageWidget_detail::drawPage(view, RGB(r, g, b), int(w), int(h), int(w + m + 4), int(h + m + 4));
  if (!image)
    return false;
  // The cache's shared pointer owns the bitmap, and the caller gets a raw pointer to it.
  auto rendered = std::make_shared<CGdiPlusBitmapResource>(image);
  renderings[key] = rendered;
  *out = rendered.get();
  return true;
}

} // namespace pui
} // namespace qor
