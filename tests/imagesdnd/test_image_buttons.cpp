// Image buttons: the picture each state draws (normal, rollover, dark, disabled), hover coming and
// going with the pointer, and the client handle's images, style and hover flag.
#include "core/qorcoreButton.h"
#include "core/qorcoreImageIDs.h"
#include "imagesdndFixture.h"
#include "pui/qorpuiButton.h"
#include "support/idSets.h"
#include "ui/Theme.h"
#include "win/GdiPlus.h"

namespace imagesdndtest {

using qor::aip::Point;

// Each test starts with the plug-in started, a test window and a pui Button with four picture ids,
// added to that window.
class ImageButtons : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    button = std::make_unique<qor::pui::Button>(Point(10, 10), 60, "Go", nullptr);
    // Pictures told apart by their widths: 20, 30, 40 and 300 pixels.
    qor::pui::ImageIds ids = button->imageIds();
    // Only slots 0, 5, 10 and 15 are set; every other slot keeps what imageIds() returned. The
    // cases below show 2501 drawing 20 pixels wide, 2502 drawing 30, 2503 drawing 40 and 16500
    // drawing 300.
    ids.ids[0] = 2501;  // normal light
    ids.ids[5] = 2503;  // normal dark
    ids.ids[10] = 2502; // rollover light
    ids.ids[15] = 16500; // rollover dark
    button->setImageIds(ids);
    place->window->addWidget(button.get());
  }
  void TearDown() override
  {
    // The button goes before the window that holds it.
    button.reset();
    place.reset();
    Started::TearDown();
  }
  HWND control() const { return button->control()->m_hWnd; }

  // The width of the picture the button draws now; 0 when it draws none.
  UINT drawnPictureWidth()
  {
    // Clearing first means the loop below reads only this paint's records, not a DrawImage left
    // over from an earlier paint.
    qorwin::clearGdiPlusRecords();
    qorwin::paint(control());
    // The first DrawImage of the paint decides the result, so a control that draws two pictures
    // reports the first one.
    for (const qorwin::GdiPlusRecord& record : qorwin::gdiPlusRecords(control()))
      if (record.op == qorwin::GdiPlusRecord::DrawImage)
        return record.imageWidth;
    return 0;
  }

  std::unique_ptr<TestWindow> place;
  std::unique_ptr<qor::pui::Button> button;
};

TEST_F(ImageButtons, EachStateDrawsItsPicture)
{
  // The width checks below depend on the control being an image button.
  ASSERT_NE(dynamic_cast<qor::pui::WinMfcImageButton*>(button->control()), nullptr);
  struct Case
  {
    const char* what;
    bool dark;
    bool hovered;
    bool enabled;
    UINT width;
  };
  const Case cases[] = {
      {"light", false, false, true, 20},       {"light hovered", false, true, true, 30},
      {"dark", true, false, true, 40},         {"dark hovered", true, true, true, 300},
      {"light disabled", false, false, false, 20}, {"dark disabled", true, false, false, 40},
  };
  // Each case sets theme, enabled state and hover before painting, so no state is carried over
  // from the case before. Disabled buttons draw the normal picture of their theme: 20 in light and
  // 40 in dark.
  for (const Case& c : cases) {
    app.area<hostsim::Theme>().setDark(c.dark);
    button->setEnabled(c.enabled);
    button->setHovered(c.hovered);
    EXPECT_EQ(drawnPictureWidth(), c.width) << c.what;
  }

  // Without rollover pictures a hovered button keeps its normal one.
  qor::pui::ImageIds plain;
  plain.ids[0] = 2501;
  plain.hoverHighlight = true;
  button->setImageIds(plain);
  app.area<hostsim::Theme>().setDark(false);
  button->setEnabled(true);
  button->setHovered(true);
  EXPECT_EQ(drawnPictureWidth(), 20u);
}

TEST_F(ImageButtons, DisabledButtonHasAGreyBorderAndAVeiledPicture)
{
  button->setEnabled(false);
  // drawnPictureWidth clears only the GDI+ records, so the plain draw records are cleared here to
  // make records[0] and records[1] come from this paint.
  qorwin::clearDrawRecords();
  EXPECT_EQ(drawnPictureWidth(), 20u);
  const std::vector<qorwin::DrawRecord> records = qorwin::drawRecords(control());
  ASSERT_GE(records.size(), 2u);
  EXPECT_EQ(records[0].op, qorwin::DrawRecord::FillRect);
  EXPECT_EQ(records[1].op, qorwin::DrawRecord::FillRect);
  // The first fill is the border and the second is the inside, inset by one pixel on the left and
  // filled in another colour.
  EXPECT_EQ(records[1].rect.left, records[0].rect.left + 1) << "a one-pixel border";
  EXPECT_NE(records[0].color, records[1].color);
}

TEST_F(ImageButtons, PointerEnteringAndLeavingSwitchesTheRolloverPicture)
{
  EXPECT_EQ(drawnPictureWidth(), 20u);
  // (5, 5) lies inside the control; the later move to (300, 200) on the top window lies outside a
  // button 60 wide at (10, 10).
  qorwin::mouseMove(control(), 5, 5);
  EXPECT_TRUE(button->isHovered());
  EXPECT_EQ(drawnPictureWidth(), 30u);
  qorwin::mouseMove(place->top, 300, 200);
  EXPECT_FALSE(button->isHovered());
  EXPECT_EQ(drawnPictureWidth(), 20u);
}

TEST_F(ImageButtons, ImageButtonHasNoTitle)
{
  EXPECT_EQ(button->text(), "");
  // An image button keeps an empty title even after setText.
  button->setText("Other");
  EXPECT_EQ(button->text(), "");
  // The clone keeps the rollover-dark id from slot 15 and the hover flag.
  std::unique_ptr<qor::pui::Widget> copy(button->clone());
  auto* copied = dynamic_cast<qor::pui::Button*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->imageIds().ids[15], 16500);
  EXPECT_TRUE(copied->imageIds().hoverHighlight);
}

TEST_F(ImageButtons, ClientHandleKeepsItsHoverFlagAcrossNewImages)
{
  qor::core::Button handle(qor::core::Point(0, 0), "Go", 50);
  // A new handle has style 30. setStyle(15) leaves it at 30, while setStyle(20) is taken.
  EXPECT_EQ(handle.style(), 30);
  EXPECT_TRUE(handle.hoverHighlight()) << "a new button highlights on hover";
  handle.setStyle(15);
  EXPECT_EQ(handle.style(), 30);
  handle.setStyle(20);
  EXPECT_EQ(handle.style(), 20);

  EXPECT_EQ(handle.text(), "Go");
  // Setting images on the handle empties its title but leaves the hover flag as it was.
  handle.setImageIDs(qor::core::ImageWithRolloverIDs(2501, 2502, 2503, 16500));
  EXPECT_TRUE(handle.hoverHighlight());
  EXPECT_EQ(qortest::allIds(handle.imageIDs()),
            qortest::allIds(qor::core::ImageWithRolloverIDs(2501, 2502, 2503, 16500)));
  EXPECT_EQ(handle.text(), "") << "an image button shows no title";
  handle.setHoverHighlight(false);
  EXPECT_FALSE(handle.hoverHighlight());
  // After hover highlighting is turned off, new images without rollover pictures do not turn it
  // back on.
  handle.setImageIDs(qor::core::ImageWithRolloverIDs(2501, 0, 0, 0));
  EXPECT_FALSE(handle.hoverHighlight());

  // A default handle has style 0, no hover highlighting, and default-constructed image ids.
  qor::core::Button empty;
  EXPECT_EQ(empty.style(), 0);
  EXPECT_FALSE(empty.hoverHighlight());
  EXPECT_EQ(qortest::allIds(empty.imageIDs()), qortest::allIds(qor::core::ImageWithRolloverIDs()));
}

}  // namespace imagesdndtest
