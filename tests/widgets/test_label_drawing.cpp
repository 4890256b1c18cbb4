// What labels draw: single-line text centred vertically, wrapped text from the top, the background
// shapes and the veiled image of a disabled image label.
#include <algorithm>

#include "aip/qoraipIllustrator.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "pui/qorpuiLabel.h"
#include "widgetsFixture.h"
#include "win/GdiPlus.h"

namespace widgetstest {

using qor::core::Label;
using qor::core::Point;

// SetUp starts the plug-in and then makes a 300x200 modal dialog for each test.
class LabelDrawing : public Started {
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    dialog = std::make_unique<qor::core::ModalDialog>("Labels", qor::core::Size(300, 200));
  }
  void TearDown() override
  {
    // The dialog is destroyed before Started::TearDown stops the plug-in, while the framework is
    // still running.
    dialog.reset();
    Started::TearDown();
  }
  // Places the label in a dialog and paints it while the dialog shows; the GDI records of its control.
  std::vector<qorwin::DrawRecord> paint(Label& label)
  {
    // The label is added only on its first paint. Later paints reuse the same control.
    if (!label.window()) {
      EXPECT_TRUE(dialog->addWidget(label));
    }
    HWND control = label.platformWidget()->GetSafeHwnd();
    std::vector<qorwin::DrawRecord> records;
    // The hook runs once the dialog shows. It clears both record lists, paints only the label's
    // control, copies that control's GDI records and posts IDCANCEL so show() returns. GDI+
    // records stay behind for the caller to read.
    qorwin::setModalHook([&](HWND shown) {
      qorwin::clearDrawRecords();
      qorwin::clearGdiPlusRecords();
      qorwin::paint(control);
      records = qorwin::drawRecords(control);
      PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
    });
    dialog->show();
    // The hook captures locals of this call by reference, so it is removed before they go out of
    // scope.
    qorwin::setModalHook(nullptr);
    return records;
  }
  // Returns the first text record, or null if nothing was written.
  static const qorwin::DrawRecord* text(const std::vector<qorwin::DrawRecord>& records)
  {
    for (const qorwin::DrawRecord& record : records)
      if (record.op == qorwin::DrawRecord::Text)
        return &record;
    return nullptr;
  }
  std::unique_ptr<qor::core::ModalDialog> dialog;
};

TEST_F(LabelDrawing, FittingTextIsCentredOnOneLineAndLongTextWraps)
{
  Label fits(Point(10, 10), "Short", 200);
  std::vector<qorwin::DrawRecord> records = paint(fits);
  const qorwin::DrawRecord* drawn = text(records);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->text, u"Short");
  // "Short" fits in 200 pixels, so it is drawn as one vertically centred line on a transparent
  // background.
  EXPECT_TRUE(drawn->format & DT_SINGLELINE);
  EXPECT_TRUE(drawn->format & DT_VCENTER);
  EXPECT_EQ(drawn->backgroundMode, TRANSPARENT);

  // The long text in a 60-pixel-wide, 60-pixel-high label must break at words.
  Label wraps(Point(10, 40), "selected paths whose endpoints are within:", 60);
  wraps.setHeight(60);
  records = paint(wraps);
  drawn = text(records);
  ASSERT_TRUE(drawn);
  EXPECT_TRUE(drawn->format & DT_WORDBREAK);
  EXPECT_FALSE(drawn->format & DT_SINGLELINE);
}

TEST_F(LabelDrawing, CapsuleShapeIsFilledBelowAPulledInBottom)
{
  Label label(Point(10, 10), "Tag", 60);
  // Shape code 30 is one of the three codes the handle knows (10, 20, 30).
  label.setBackgroundShape(30);
  paint(label);
  HWND control = label.platformWidget()->GetSafeHwnd();
  const std::vector<qorwin::GdiPlusRecord> records = qorwin::gdiPlusRecords(control);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].op, qorwin::GdiPlusRecord::FillPath);
  // The label is 14 pixels high, and the filled path is 13.
  EXPECT_EQ(records[0].rect.Height, 13) << "a 14-pixel label loses its bottom row";
  EXPECT_EQ(records[0].color, Gdiplus::Color(0, 0, 0).GetValue()) << "opaque black by default";
}

TEST_F(LabelDrawing, AnUnknownShapeCodeIsKeptAndDrawsNeitherAShapeNorTheHoverBorder)
{
  Label label(Point(10, 10), "Tag", 60);
  label.setHoverHighlight(true);
  auto* platform = dynamic_cast<qor::pui::Label*>(label.platform());
  ASSERT_NE(platform, nullptr);
  // The code is set on the platform label directly, because the handle would not accept 25.
  platform->setBackgroundShape(25);
  EXPECT_EQ(platform->backgroundShape(), 25);
  EXPECT_EQ(label.backgroundShape(), 0) << "the handle knows only 10, 20 and 30";
  // Forces the hovered state so the hover drawing is tested without mouse events.
  platform->setHovered(true);
  std::vector<qorwin::DrawRecord> records = paint(label);
  std::vector<RECT> fills;
  for (const qorwin::DrawRecord& record : records)
    if (record.op == qorwin::DrawRecord::FillRect)
      fills.push_back(record.rect);
  // Only the lightened background over the whole label: no one-pixel border, no shape.
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].left, 0);
  EXPECT_EQ(fills[0].top, 0);
  EXPECT_TRUE(qorwin::gdiPlusRecords(label.platformWidget()->GetSafeHwnd()).empty());

  // Without a shape the same hovered label shows the border.
  platform->setBackgroundShape(0);
  records = paint(label);
  // With shape 0, the hovered label fills twice: once for the lightened background and once for
  // the one-pixel border.
  EXPECT_EQ(std::count_if(records.begin(), records.end(),
                          [](const qorwin::DrawRecord& r) { return r.op == qorwin::DrawRecord::FillRect; }),
            2);
}

TEST_F(LabelDrawing, DisabledImageIsDrawnVeiled)
{
  // Light image 200 and dark image 210, with no rollover images, in a 40x40 label.
  Label image = qor::core::LabelWithImage(qor::core::Rect(10, 10, 40, 40), qor::core::ImageWithRolloverIDs(200, 0, 210, 0));
  paint(image);
  HWND control = image.platformWidget()->GetSafeHwnd();
  std::vector<qorwin::GdiPlusRecord> records = qorwin::gdiPlusRecords(control);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].op, qorwin::GdiPlusRecord::DrawImage);
  // The 30-pixel icon centred in 40 pixels starts at (40 − 30) / 2 = 5.
  EXPECT_EQ(records[0].rect.X, (40 - 30) / 2) << "centred";
  EXPECT_EQ(records[0].rect.Width, 30);
  EXPECT_EQ(Gdiplus::Color(records[0].imageCorner).GetA(), 0) << "the icon's corner is transparent";

  image.setEnabled(false);
  paint(image);
  records = qorwin::gdiPlusRecords(control);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rect.Width, 30);
  // Where the image is transparent, the veil over its base colour gives the background again.
  const qor::aip::Color background = qor::aip::Illustrator::instance()->themeColor(20, 10);
  const Gdiplus::Color corner(records[0].imageCorner);
  EXPECT_EQ(corner.GetA(), 255);
  EXPECT_NEAR(corner.GetR(), background.r * 255, 1.5);
  EXPECT_NEAR(corner.GetG(), background.g * 255, 1.5);
  EXPECT_NEAR(corner.GetB(), background.b * 255, 1.5);
}

// A background lighter than the dark veil or darker than the light one can give back has no base colour
// within 0..1: the nearest is used, never a channel wrapped into another grey.
TEST_F(LabelDrawing, ABackgroundTheVeilCannotGiveBackGetsTheNearestBaseColour)
{
  // Two cases: a 0.8 grey under the dark theme and a 0.2 grey under the light one.
  const struct
  {
    bool dark;
    double grey;
  } cases[] = {{true, 0.8}, {false, 0.2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    app.area<hostsim::Theme>().setDark(c.dark);
    app.area<hostsim::Theme>().backgroundGrey = c.grey;
    // A fresh dialog is made for each case, after its theme values are set.
    dialog = std::make_unique<qor::core::ModalDialog>("Labels", qor::core::Size(300, 200));
    Label image = qor::core::LabelWithImage(qor::core::Rect(10, 10, 40, 40),
                                            qor::core::ImageWithRolloverIDs(200, 0, 210, 0));
    image.setEnabled(false);
    paint(image);
    const std::vector<qorwin::GdiPlusRecord> records =
        qorwin::gdiPlusRecords(image.platformWidget()->GetSafeHwnd());
    ASSERT_EQ(records.size(), 1u);
    // The veil is black (0) on dark and white (1) on light. It covers 40% over a base that
    // contributes 60%.
    const double veil = c.dark ? 0.0 : 1.0;
    const double b = qor::aip::Illustrator::instance()->themeColor(20, 10).r;
    // Worked example: if b is 0.8 with the black veil, (0.8 − 0) / 0.6 = 1.33 clamps to 1, so the
    // corner red is 0.6 × 255 = 153. If b is 0.2 with the white veil, the base clamps to 0, giving
    // 102.
    const double base = std::clamp((b - veil * 0.4) / 0.6, 0.0, 1.0);
    EXPECT_NEAR(Gdiplus::Color(records[0].imageCorner).GetR(), (base * 0.6 + veil * 0.4) * 255, 1.5);
  }
}

}  // namespace widgetstest
