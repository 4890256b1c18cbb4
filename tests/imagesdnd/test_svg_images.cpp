// SVG images drawn through the hidden HTML view: real pixels at each scale over the given background,
// the cache by colour, brightness and pixel size, a document that does not parse, a size past what is
// drawn, a PNG that does not decode, and the renderer (its window, view and window class) going away
// with the plug-in.
#include "aip/qoraipColor.h"
#include "imagesdndFixture.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiImageWidget.h"
#include "pui/qorpuiWinMfcHtmlSvgHelper.h"
#include "win/GdiPlus.h"

namespace imagesdndtest {

using qor::pui::CGdiPlusBitmap;
using qor::pui::ImageWidget;

// A red left half over a 10 × 10 view box; the right half shows the background.
const char* const halfRed =
    "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
    "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#ff0000\"/></svg>";

class SvgImages : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    app.area<hostsim::Resources>().add(0x53564720, 900, "", halfRed);
    app.area<hostsim::Resources>().add(0x5356475F, 901, "", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    app.area<hostsim::Resources>().add(0x504E4749, 903, "", "\x89PNG\r\n\x1a\n but no picture"); // "PNGI"
    start();
    qor::pui::SvgIds ids;
    ids.ids[0] = 900;
    image.setSvgIds(ids);
    image.setSvgSize(qor::aip::Size(10, 10));
  }
  void TearDown() override
  {
    Started::TearDown();
  }

  CGdiPlusBitmap* render(double scale, double* bitmapScale = nullptr)
  {
    CGdiPlusBitmap* bitmap = nullptr;
    double made = 0;
    const qor::aip::Color green(0, 1, 0, 1);
    if (!image.lightImage(scale, &bitmap, &made, &green))
      return nullptr;
    if (bitmapScale)
      *bitmapScale = made;
    return bitmap;
  }

  static Gdiplus::Color pixel(CGdiPlusBitmap* bitmap, int x, int y)
  {
    Gdiplus::Color colour;
    bitmap->bitmap->GetPixel(x, y, &colour);
    return colour;
  }

  ImageWidget image;
};

TEST_F(SvgImages, DrawnAtEachScaleOverTheBackground)
{
  for (double scale : {1.0, 2.0}) {
    double made = 0;
    CGdiPlusBitmap* bitmap = render(scale, &made);
    ASSERT_TRUE(bitmap && bitmap->bitmap) << scale;
    EXPECT_EQ(made, scale);
    const int size = int(10 * scale);
    ASSERT_EQ(bitmap->bitmap->GetWidth(), UINT(size));
    ASSERT_EQ(bitmap->bitmap->GetHeight(), UINT(size));
    // Sampled inside each half, away from the edge between them.
    EXPECT_EQ(pixel(bitmap, size / 5, size / 2), Gdiplus::Color(255, 0, 0)) << scale;
    EXPECT_EQ(pixel(bitmap, size - 2, 1), Gdiplus::Color(0, 255, 0)) << scale;
    EXPECT_EQ(pixel(bitmap, size / 2 - 1, size - 1), Gdiplus::Color(255, 0, 0)) << scale;
  }
}

// The first image waits for the renderer's blank page by running the queue; a quit waiting there stays
// for the loop that owns it.
TEST_F(SvgImages, TheFirstImageWaitsForTheBlankPageAndLeavesAQuitWhereItWas)
{
  PostQuitMessage(7);
  ASSERT_TRUE(render(1.0));
  EXPECT_TRUE(globals()->svgRenderView->documentLoaded);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, WPARAM(7));
}

TEST_F(SvgImages, CacheIsKeyedByPixelSize)
{
  CGdiPlusBitmap* small = render(1.0);
  CGdiPlusBitmap* large = render(2.0);
  ASSERT_TRUE(small && large);
  EXPECT_NE(small, large);
  EXPECT_EQ(render(1.0), small) << "the same size is drawn once";
  EXPECT_EQ(render(2.0), large);
  EXPECT_EQ(globals()->svgBitmapCache[900].size(), 2u);

  // The frame size stands in for an SVG size of (0, 0).
  image.setSvgSize(qor::aip::Size());
  EXPECT_EQ(render(1.0), nullptr) << "an image widget of no frame has no pixels to draw";
}

TEST_F(SvgImages, DocumentThatDoesNotParseFails)
{
  qor::pui::SvgIds ids;
  ids.ids[0] = 901;
  image.setSvgIds(ids);
  EXPECT_EQ(render(1.0), nullptr);
  EXPECT_EQ(render(1.0), nullptr) << "nothing was cached";
  EXPECT_TRUE(globals()->svgBitmapCache[901].empty());
  ids.ids[0] = 902; // no such resource
  image.setSvgIds(ids);
  EXPECT_EQ(render(1.0), nullptr);
}

TEST_F(SvgImages, SizeBeyondTheLimitIsRefusedBeforeAnythingIsDrawn)
{
  ASSERT_TRUE(render(1.0));
  const qor::aip::Size page = globals()->svgPageSize;
  // 16384 pixels a side at most: a size from client code decides how much memory the page takes.
  image.setSvgSize(qor::aip::Size(16385, 10));
  EXPECT_EQ(render(1.0), nullptr);
  image.setSvgSize(qor::aip::Size(10, 8193));
  EXPECT_EQ(render(2.0), nullptr);
  image.setSvgSize(qor::aip::Size(10, 0.4));
  EXPECT_EQ(render(1.0), nullptr) << "no pixel high";
  EXPECT_EQ(globals()->svgPageSize.width, page.width) << "the view was not resized";
  EXPECT_EQ(globals()->svgPageSize.height, page.height);
  image.setSvgSize(qor::aip::Size(16384, 1));
  EXPECT_TRUE(render(1.0)) << "the limit itself is drawn";
  // A size past the limit is refused even where an image of other pixels is cached (65546 and 10 are
  // the same in 16 bits).
  image.setSvgSize(qor::aip::Size(10, 10));
  ASSERT_TRUE(render(1.0));
  image.setSvgSize(qor::aip::Size(65546, 10));
  EXPECT_EQ(render(1.0), nullptr);
  image.setSvgSize(qor::aip::Size(10, -65526));
  EXPECT_EQ(render(1.0), nullptr);
}

TEST_F(SvgImages, PngThatDoesNotDecodeIsAFailure)
{
  // An image widget whose picture is data that is no PNG gives no bitmap, rather than an empty one.
  ImageWidget png;
  qor::pui::ImageIds ids;
  ids.ids[0] = 903;
  png.setImageIds(ids);
  CGdiPlusBitmap* bitmap = nullptr;
  double made = 0;
  EXPECT_FALSE(png.lightImage(1.0, &bitmap, &made, nullptr));
  EXPECT_EQ(bitmap, nullptr);
  EXPECT_FALSE(png.lightImage(1.0, &bitmap, &made, nullptr)) << "nothing was cached";
  qor::pui::CGdiPlusBitmapResource resource;
  EXPECT_FALSE(qor::pui::loadPngResource(903, &resource));
  EXPECT_EQ(resource.bitmap, nullptr);
}

TEST_F(SvgImages, RendererGoesWithThePlugin)
{
  ASSERT_TRUE(render(1.0));
  ASSERT_TRUE(globals()->svgHostWindow && globals()->svgRenderView);
  const HWND hidden = globals()->svgHostWindow->m_hWnd, view = globals()->svgRenderView->m_hWnd;
  EXPECT_EQ(GetParent(view), hidden);
  EXPECT_EQ(globals()->svgPageSize.width, 26.0) << "the view holds the image and a margin of 16";
  // The hidden window's class is named after a SHA-1 digest, as is the window.
  char16_t className[64] = {}, title[64] = {};
  ASSERT_EQ(GetClassNameW(hidden, className, 64), 40);
  GetWindowTextW(hidden, title, 64);
  EXPECT_EQ(std::u16string(title), std::u16string(className));
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hidden, GWL_HINSTANCE));
  stop();
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_FALSE(IsWindow(view));
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  EXPECT_FALSE(GetClassInfoExW(instance, className, &cls)) << "the class goes with its window";
}

}  // namespace imagesdndtest
