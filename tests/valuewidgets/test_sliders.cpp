// Sliders: the value limited and quantised by the trackbar's 64 steps, the input robot dragging the
// thumb and double-clicking (callbacks in order), the thumb's colour with the focus, and the client
// handle.
#include <memory>

#include "core/qorcoreSlider.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiTheme.h"
#include "valuewidgetsFixture.h"
#include "win/CommCtrl.h"

namespace valuewidgetstest {

using qor::aip::Point;
using qor::pui::Slider;

TEST(SliderValues, AreLimitedToZeroToOneWithoutAControl)
{
  const std::pair<double, double> cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {0.3, 0.3}, {1.0, 1.0}, {0.0, 0.0}};
  for (const auto& c : cases) {
    // A new slider per case starts at 0.5 with no control; values are clamped to 0..1 and kept as
    // given within it (0.3 reads 0.3), and no changing callback runs.
    Slider slider(Point(0, 0), 100, 0.5);
    int changing = 0;
    slider.setValueChangingCallback(new FunctionCallback([&] { ++changing; }));
    slider.setValue(c.first);
    EXPECT_DOUBLE_EQ(slider.value(), c.second) << c.first;
    EXPECT_EQ(changing, 0);
  }
}

class Sliders : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    // A 200-pixel slider at 10,10 starting at 0 logs changing and click.
    slider = std::make_unique<Slider>(Point(10, 10), 200, 0.0);
    slider->setValueChangingCallback(logs("changing"));
    slider->setClickCallback(logs("click"));
    place->window->addWidget(slider.get());
  }
  void TearDown() override
  {
    slider.reset();
    place.reset();
    Started::TearDown();
  }
  HWND hwnd() const { return slider->control()->m_hWnd; }
  // The trackbar's own position in steps 0 to 64.
  int position() const { return static_cast<int>(SendMessageW(hwnd(), TBM_GETPOS, 0, 0)); }

  std::unique_ptr<TestWindow> place;
  std::unique_ptr<Slider> slider;
};

TEST_F(Sliders, APlacedSliderReadsItsValueBackInSixtyFourths)
{
  // 0.3 * 64 = 19.2 becomes position 19, which reads back as 19/64 = 0.296875.
  slider->setValue(0.3);
  EXPECT_EQ(position(), 19);
  EXPECT_DOUBLE_EQ(slider->value(), 19.0 / 64.0);
  // 2.0 is clamped to 1.0.
  slider->setValue(2.0);
  EXPECT_DOUBLE_EQ(slider->value(), 1.0);
  EXPECT_EQ(logText(), "") << "values set by the program fire nothing";
}

TEST_F(Sliders, DraggingTheThumbFiresValueChangingOnEveryMoveAndOneClickOnRelease)
{
  // The thumb of a 200-pixel slider at 0 is centred 10 pixels in; the 64 steps spread over 180 pixels.
  qorwin::mouseDown(hwnd(), 10, 9);
  for (int x : {40, 60, 80})
    qorwin::mouseMove(hwnd(), x, 9);
  EXPECT_EQ(logText(), "changing changing changing");
  EXPECT_EQ(position(), 25);
  qorwin::mouseUp(hwnd(), 80, 9);
  // The release ends the track (two more scroll notifications), then clicks once.
  EXPECT_EQ(logText(), "changing changing changing changing changing click");
  // The final value is the position over 64.
  EXPECT_DOUBLE_EQ(slider->value(), 25.0 / 64.0);
}

TEST_F(Sliders, APressBesideTheThumbMovesAPageAndClicks)
{
  // 150 lies to the right of the thumb at 10, so the press moves one page of 12 steps; changing
  // comes first in the log and click last.
  qorwin::click(hwnd(), 150, 9);
  EXPECT_EQ(position(), 12) << "a fifth of the range";
  EXPECT_EQ(log.back(), "click");
  EXPECT_EQ(log.front(), "changing");
}

TEST_F(Sliders, ADoubleClickRunsTheClickCallbackForTheDoubleClickToo)
{
  // The double-click sequence logs click three times, and the double-click slot reads null, even
  // after a callback is set there.
  qorwin::doubleClick(hwnd(), 10, 9);
  int clicks = 0;
  for (const std::string& word : log)
    clicks += word == "click";
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(slider->doubleClickCallback(), nullptr);
  slider->setDoubleClickCallback(logs("never"));
  EXPECT_EQ(slider->doubleClickCallback(), nullptr);
  // One object serves both slots, also in a copy and after the callback is replaced.
  std::unique_ptr<qor::pui::Widget> copy(slider->clone());
  slider->setClickCallback(logs("again"));
  for (qor::pui::ClickWidget* clicks : {static_cast<qor::pui::ClickWidget*>(slider.get()),
                                        dynamic_cast<qor::pui::ClickWidget*>(copy.get())}) {
    ASSERT_NE(clicks->ClickWidget::clickCallback(), nullptr);
    EXPECT_EQ(clicks->ClickWidget::doubleClickCallback(), clicks->ClickWidget::clickCallback());
  }
  // Clearing the click callback clears the shared double-click slot too.
  slider->setClickCallback(nullptr);
  EXPECT_EQ(slider->ClickWidget::doubleClickCallback(), nullptr) << "cleared with the click callback";
}

TEST_F(Sliders, TheKeysMoveTheThumbAndReportIt)
{
  slider->focus();
  // Right moves one step, End moves to 64, and Right at the end stays at 64; each key logs
  // changing.
  SendMessageW(hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
  SendMessageW(hwnd(), WM_KEYDOWN, VK_END, 0);
  SendMessageW(hwnd(), WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(position(), 64);
  EXPECT_EQ(logText(), "changing changing changing");
}

TEST_F(Sliders, TheThumbTakesTheAccentColourWithTheFocus)
{
  qor::pui::ThemeSliderColorSet normal, focused;
  // Colour sets are taken for the second arguments 0 and 3, compared below with the thumb
  // unfocused and focused.
  qor::pui::themeSliderColors(1, 0, normal);
  qor::pui::themeSliderColors(1, 3, focused);
  slider->setValue(0.5);
  RECT thumb{};
  SendMessageW(hwnd(), TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  // The thumb's horizontal centre, from TBM_GETTHUMBRECT; near allows for shading.
  const int cx = thumb.left + (thumb.right - thumb.left) / 2;
  EXPECT_TRUE(near(qorwin::pixel(hwnd(), cx, 9), qor::pui::colorRefOf(normal.color4)));
  slider->focus();
  EXPECT_TRUE(near(qorwin::pixel(hwnd(), cx, 9), qor::pui::colorRefOf(focused.color4)));
  // The track: framed in colour 1 from 10 pixels in, 8 pixels down.
  EXPECT_EQ(qorwin::pixel(hwnd(), 30, 8), qor::pui::colorRefOf(normal.color1));
  // 30,5 above the track is still the background.
  EXPECT_EQ(qorwin::pixel(hwnd(), 30, 5), role(10, 10));
}

TEST_F(Sliders, TheClientHandle)
{
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(slider.get()));
  auto* handle = dynamic_cast<qor::core::Slider*>(wrapped.get());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->type(), qor::core::SliderWidgetType);
  // 2 is clamped to 1.0.
  handle->setValue(2);
  EXPECT_DOUBLE_EQ(handle->value(), 1.0);
  log.clear();
  ClientFunctionCallback given = clientLogs("client");
  // A copy of the given callback is stored; setValue does not run it, but fireValueChanging does.
  handle->setValueChangingCallback(given);
  qor::core::Callback* stored = handle->valueChangingCallback();
  ASSERT_NE(stored, nullptr);
  EXPECT_NE(stored, &given) << "a clone is stored";
  handle->setValue(0.2);
  EXPECT_EQ(logText(), "");
  handle->fireValueChanging();
  EXPECT_EQ(logText(), "client");

  std::unique_ptr<qor::core::Widget> copy(handle->clone());
  auto* copied = dynamic_cast<qor::core::Slider*>(copy.get());
  ASSERT_NE(copied, nullptr);
  // The clone holds its own copy of the callback, which still logs client.
  EXPECT_NE(copied->valueChangingCallback(), stored);
  copied->fireValueChanging();
  EXPECT_EQ(logText(), "client client");

  // A default handle has value 0, the unknown type and no callback.
  qor::core::Slider empty;
  EXPECT_EQ(empty.value(), 0.0);
  EXPECT_EQ(empty.type(), qor::core::UnknownWidgetType);
  EXPECT_EQ(empty.valueChangingCallback(), nullptr);
}

}  // namespace valuewidgetstest
