// Image ids, the choice of a PNG bitmap by brightness, hover and screen scale, the GDI+ decoding
// behind it and the SVG rendering cache.
#include "core/qorcoreImageIDs.h"
#include "core/qorcoreSVGIDs.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiImageWidget.h"
#include "support/idSets.h"
#include "widgetsFixture.h"
#include "win/GdiPlus.h"

namespace widgetstest {

using qor::pui::CGdiPlusBitmap;
using qor::pui::ImageIds;
using qor::pui::ImageWidget;

// The four-argument rollover constructor takes its arguments in this order: light normal, light
// rollover, dark normal, dark rollover.
TEST(ImageIDs, ShortConstructorsLeaveTheLargerScalesEmpty)
{
  const qor::core::ImageIDs six(1, 2, 3, 4, 5, 6);
  // The six arguments fill slots 0 to 2 and 5 to 7. Slots 3, 4, 8 and 9 stay zero, so the larger
  // scales have no image.
  const uint16_t expectedSix[10] = {1, 2, 3, 0, 0, 4, 5, 6, 0, 0};
  EXPECT_TRUE(std::equal(six.ids, six.ids + 10, expectedSix));

  const qor::core::ImageWithRolloverIDs four(7, 8, 9, 10);
  // With four arguments, each set gets only slot 0 (light) and slot 5 (dark). For example, 7 and 9
  // go to ids, and 8 and 10 go to rolloverIds.
  const uint16_t normal[10] = {7, 0, 0, 0, 0, 9, 0, 0, 0, 0}, rollover[10] = {8, 0, 0, 0, 0, 10, 0, 0, 0, 0};
  EXPECT_TRUE(std::equal(four.ids, four.ids + 10, normal));
  EXPECT_TRUE(std::equal(four.rolloverIds, four.rolloverIds + 10, rollover));
  // A copy must agree with the source in every id set, compared through qortest::allIds.
  EXPECT_EQ(qortest::allIds(qor::core::ImageWithRolloverIDs(four)), qortest::allIds(four));
  const qor::core::SVGWithRolloverIDs noSvg;
  // The sum being zero shows that all four fields of a default SVG id set are zero.
  EXPECT_EQ(noSvg.light + noSvg.dark + noSvg.rolloverLight + noSvg.rolloverDark, 0);
}

// The light alert icon at scales 1, 1.5 and 2 (30, 45 and 60 pixels wide), dark at 210..212.
ImageIds alertIcon()
{
  ImageIds ids;
  // Slots 3, 4, 8 and 9 stay empty, so no image exists beyond scale 2.
  ids.ids[0] = 200, ids.ids[1] = 201, ids.ids[2] = 202;
  ids.ids[5] = 210, ids.ids[6] = 211, ids.ids[7] = 212;
  return ids;
}

// Each case gives the window scale asked for, the scale the widget should report for the bitmap it
// picks, and that bitmap's expected pixel width.
struct Choice
{
  double scale;
  double bitmapScale;
  UINT width;
};

// For each choice, asks for the light or dark image and checks three things: a bitmap was loaded,
// it reports the expected scale, and it has the expected width. An ASSERT failure returns from
// this helper only, skipping the remaining choices.
void expectChoices(ImageWidget& image, const std::vector<Choice>& choices, bool dark = false)
{
  for (const Choice& choice : choices) {
    CGdiPlusBitmap* bitmap = nullptr;
    double bitmapScale = 0;
    ASSERT_TRUE(dark ? image.darkImage(choice.scale, &bitmap, &bitmapScale, nullptr)
                     : image.lightImage(choice.scale, &bitmap, &bitmapScale, nullptr))
        << choice.scale;
    ASSERT_TRUE(bitmap && bitmap->bitmap);
    EXPECT_EQ(bitmapScale, choice.bitmapScale) << "window scale " << choice.scale;
    EXPECT_EQ(bitmap->bitmap->GetWidth(), choice.width) << "window scale " << choice.scale;
  }
}

TEST_F(Started, UnscaledHostUsesTheScaleOneImageEverywhere)
{
  start();
  ImageWidget image(alertIcon());
  // No scaleUI preference is set, so every request, even at scale 4, gets the 30-pixel image at
  // scale 1. The dark request behaves the same way.
  expectChoices(image, {{1.0, 1, 30}, {1.5, 1, 30}, {2.0, 1, 30}, {4.0, 1, 30}});
  expectChoices(image, {{2.0, 1, 30}}, true);
}

TEST_F(Started, ScaledHostPicksTheLargestImageTheScreenAsksFor)
{
  scaleUI(0);  // snap factor 1.0
  start();
  ImageWidget image(alertIcon());
  // 1.25 without snapping stays at 1x; scale 4 has no 3x or 4x image and falls back to 2x.
  expectChoices(image, {{1.0, 1, 30}, {1.25, 1, 30}, {1.5, 1.5, 45}, {2.0, 2, 60}, {4.0, 2, 60}});
  expectChoices(image, {{2.0, 2, 60}}, true);

  // With only the light 1x id present, every larger request falls back to it.
  ImageIds onlyOne;
  onlyOne.ids[0] = 200;
  ImageWidget single(onlyOne);
  expectChoices(single, {{1.5, 1, 30}, {2.0, 1, 30}, {4.0, 1, 30}});
}

TEST_F(Started, HostSnappingToOneAndAHalfTakesTheMiddleImageAtOneAndAQuarter)
{
  scaleUI(1);  // snap factor 1.5
  start();
  ImageWidget image(alertIcon());
  // Snapping raises the 1.25 request to 1.5, which takes the 45-pixel image. A request of 1.0
  // still takes the 1x image.
  expectChoices(image, {{1.25, 1.5, 45}, {1.0, 1, 30}});
}

TEST_F(Started, NewIdsDiscardTheLoadedBitmapsAndMissingImagesFail)
{
  start();
  ImageWidget image(alertIcon());
  expectChoices(image, {{1.0, 1, 30}});
  ImageIds other;
  other.ids[0] = 16500;
  // The widget must drop its loaded bitmap here. Otherwise the next request would still return the
  // 30-pixel alert icon instead of the 300-pixel image of resource 16500.
  image.setImageIds(other);
  expectChoices(image, {{1.0, 1, 300}});

  CGdiPlusBitmap* bitmap = nullptr;
  // The rollover set is empty, so no rollover bitmap can be found.
  EXPECT_FALSE(image.lightRolloverImage(1.0, &bitmap, nullptr, nullptr)) << "no rollover id";
  other.ids[0] = 4242;  // no such resource
  image.setImageIds(other);
  EXPECT_FALSE(image.lightImage(1.0, &bitmap, nullptr, nullptr));
}

TEST_F(Started, UndecodablePngIsAFailureNotAnEmptyBitmap)
{
  // Registers resource 77 under the same type as the PNG files in the resources folder. Its bytes
  // start with the PNG signature but hold no image.
  app.area<hostsim::Resources>().add(0x504E4749, 77, "", "\x89PNG not really");
  start();
  qor::pui::CGdiPlusBitmapResource bitmap;
  // A failed decode reports false and leaves the bitmap pointer null, not an empty bitmap.
  EXPECT_FALSE(qor::pui::loadPngResource(77, &bitmap));
  EXPECT_EQ(bitmap.bitmap, nullptr);
  // The same object can still load a real resource afterwards. Id 0 fails.
  EXPECT_TRUE(qor::pui::loadPngResource(200, &bitmap));
  EXPECT_FALSE(qor::pui::loadPngResource(0, &bitmap));
}

TEST(GdiPlus, DecodedPixelsCompositeAndCrop)
{
  // Decodes the alert icon from a memory stream. FALSE means embedded colour management is not
  // used.
  const std::string png = prefsTest::readBytes(QOR_SOURCE_DIR "/plugin/resources/504E4749_200.png");
  IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()), UINT(png.size()));
  Gdiplus::Bitmap icon(stream, FALSE);
  stream->Release();
  ASSERT_EQ(icon.GetLastStatus(), Gdiplus::Ok);

  // A half-transparent white veil over opaque blue gives the mixed colour, unpremultiplied.
  Gdiplus::Bitmap canvas(4, 4);
  {
    // The Graphics object lives in its own block so its drawing is finished before the canvas
    // pixels are read.
    Gdiplus::Graphics graphics(&canvas);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    Gdiplus::SolidBrush blue(Gdiplus::Color(0, 0, 255)), veil(Gdiplus::Color(128, 255, 255, 255));
    graphics.FillRectangle(&blue, 0, 0, 4, 4);
    // The veil covers only columns 0 and 1. The icon goes to the bottom-right 2x2 corner, so pixel
    // (3, 0) stays plain blue.
    graphics.FillRectangle(&veil, 0, 0, 2, 4);
    graphics.DrawImage(&icon, 2, 2, 2, 2);
  }
  Gdiplus::Color left, right;
  canvas.GetPixel(0, 0, &left);
  canvas.GetPixel(3, 0, &right);
  EXPECT_EQ(left.GetA(), 255);
  // Worked example: white at alpha 128/255 over blue gives red = 255 × 128/255 ≈ 128. Blue stays
  // 255 and the result stays fully opaque.
  EXPECT_NEAR(left.GetR(), 128, 1);
  EXPECT_EQ(left.GetB(), 255);
  EXPECT_EQ(right, Gdiplus::Color(0, 0, 255));

  // Cropping columns 2 to 3 and rows 0 to 1 keeps a blue 2x2 part.
  std::unique_ptr<Gdiplus::Bitmap> part(canvas.Clone(Gdiplus::Rect(2, 0, 2, 2), PixelFormat32bppARGB));
  ASSERT_TRUE(part);
  EXPECT_EQ(part->GetWidth(), 2u);
  part->GetPixel(0, 0, &right);
  EXPECT_EQ(right, Gdiplus::Color(0, 0, 255));
  // A rectangle running past the 4x4 canvas (columns 3 to 4) gives no clone.
  EXPECT_EQ(canvas.Clone(Gdiplus::Rect(3, 3, 2, 2), PixelFormat32bppARGB), nullptr);
}

TEST_F(Started, SvgRenderingsAreCachedByColourBrightnessAndSize)
{
  // Registers an empty SVG document as resource 900.
  app.area<hostsim::Resources>().add(0x53564720, 900, "", "<svg xmlns='http://www.w3.org/2000/svg'/>");
  start();
  ImageWidget image;
  qor::pui::SvgIds ids;
  ids.ids[0] = 900;
  image.setSvgIds(ids);
  // The SVG size is scaled by the requested scale: 10x8 at 1.5 gives 15x12, and at 2.0 gives 20
  // pixels wide.
  image.setSvgSize(qor::aip::Size(10, 8));

  CGdiPlusBitmap *first = nullptr, *again = nullptr, *larger = nullptr, *darker = nullptr;
  double scale = 0;
  ASSERT_TRUE(image.lightImage(1.5, &first, &scale, nullptr));
  EXPECT_EQ(scale, 1.5);
  EXPECT_EQ(first->bitmap->GetWidth(), 15u);
  EXPECT_EQ(first->bitmap->GetHeight(), 12u);
  ASSERT_TRUE(image.lightImage(1.5, &again, &scale, nullptr));
  // The same scale and theme return the very same bitmap object.
  EXPECT_EQ(first, again) << "rendered once";
  ASSERT_TRUE(image.lightImage(2.0, &larger, &scale, nullptr));
  EXPECT_NE(larger, first);
  EXPECT_EQ(larger->bitmap->GetWidth(), 20u) << "another size is rendered at its own size";

  // Switching the host to the dark theme changes the brightness, so even lightImage renders again.
  app.area<hostsim::Theme>().setDark(true);
  ASSERT_TRUE(image.lightImage(1.5, &darker, &scale, nullptr));
  EXPECT_NE(darker, first) << "a brightness change renders again";

  ids.ids[0] = 901;  // no such resource
  image.setSvgIds(ids);
  EXPECT_FALSE(image.lightImage(1.5, &first, &scale, nullptr));
}

TEST(SvgPage, PageTextCarriesColourSizeAndDocument)
{
  // The arguments are the red, green and blue of rgb(1,2,3), the 30x20 box, 16 and the SVG text.
  // The checks look for tab-separated fragments of the page.
  const std::string page = qor::pui::svgPageText(1, 2, 3, 30, 20, 16, "<svg/>");
  EXPECT_EQ(page.substr(0, 13), "<html>\t<head>");
  EXPECT_NE(page.find("\t\t\t\tbackground-color: rgb(1,2,3);"), std::string::npos);
  EXPECT_NE(page.find("\t\t\t\tborder-bottom: 36px solid rgb(1,2,3);"), std::string::npos);
  EXPECT_NE(page.find("\t\t\twidth: 30px;\t\t\theight: 20px;\t\t\toverflow: hidden;\"\t\t>\t\t\t<svg/>\t\t</div>"),
            std::string::npos);
  EXPECT_EQ(page.substr(page.size() - 15), "\t</body></html>");
}

}  // namespace widgetstest
