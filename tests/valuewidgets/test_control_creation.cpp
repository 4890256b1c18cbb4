// Every platform widget makes its control only in a window that has a native window: without one it
// makes nothing at all (no control, no shared tooltip, no creating thread) and is not marked made.
#include "pui/qorpuiBox.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiColorWell.h"
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiCustomWidget.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiRadioButton.h"
#include "pui/qorpuiSlider.h"
#include "pui/qorpuiStepper.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiTextView.h"
#include "pui/qorpuiWebView.h"
#include "valuewidgetsFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace valuewidgetstest {

using qor::aip::Point;
using qor::aip::Rect;
using qor::pui::Widget;

namespace {

// Reads whether a widget has recorded the current thread as the one that made its control.
struct CreationPeek : Widget
{
  static bool madeHere(const Widget& widget) { return (widget.*(&CreationPeek::onCreatingThread))(); }
};

struct WidgetKindRow
{
  const char* name;
  std::function<Widget*()> make;
  bool marksItselfMade; // the web view never sets the flag, with a window or without
};

std::vector<WidgetKindRow> widgetKindRows()
{
  auto callback = [] { return new FunctionCallback([] {}); };
  return {
      {"button", [=] { return new qor::pui::Button(Point(10, 10), 80, "Go", callback()); }, true},
      {"label", [] { return new qor::pui::Label(Point(10, 10), 80, "Name"); }, true},
      {"check box", [] { return new qor::pui::Checkbox(Point(10, 10), 80, "On", 1); }, true},
      {"text field", [] { return new qor::pui::TextField(Point(10, 10), 80, "text"); }, true},
      {"list view", [] { return new qor::pui::ListView(Rect(10, 10, 80, 60)); }, true},
      {"pop-up menu", [] { return new qor::pui::PopupMenu(Rect(10, 10, 80, 20)); }, true},
      {"tree", [] { return new qor::pui::HierarchicalView(Rect(10, 10, 80, 60)); }, true},
      {"tree columns",
       [] {
         return new qor::pui::HierColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true, {60, 60});
       },
       true},
      {"column view",
       [] {
         return new qor::pui::ColumnView(Rect(10, 10, 120, 60), {"A", "B"}, true, {60, 60});
       },
       true},
      {"custom widget", [] { return new qor::pui::CustomWidget(Rect(10, 10, 40, 40)); }, true},
      {"box", [] { return new qor::pui::Box(Rect(10, 10, 80, 60), "Box"); }, true},
      {"colour well",
       [] { return new qor::pui::ColorWell(Rect(10, 10, 30, 20), qor::aip::ArtColor::ArtColorRGB(1, 0, 0)); },
       true},
      {"radio button", [=] { return new qor::pui::RadioButton(Point(10, 10), 80, "One", 0, callback()); },
       true},
      {"slider", [] { return new qor::pui::Slider(Point(10, 10), 80, 0.5); }, true},
      {"stepper", [] { return new qor::pui::Stepper(Point(10, 10)); }, true},
      {"text view", [] { return new qor::pui::TextView(Rect(10, 10, 80, 60), "text", true); }, true},
      {"combo box", [] { return new qor::pui::ComboBox(Rect(10, 10, 80, 20), "typed"); }, true},
      {"web view", [] { return new qor::pui::WebView(Rect(10, 10, 80, 60)); }, false},
  };
}

} // namespace

class ControlCreation : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
  }
};

TEST_F(ControlCreation, OnlyAWindowWithItsNativeWindowGetsAControl)
{
  TestWindow place;
  qor::pui::Window bare(nullptr);
  for (const WidgetKindRow& kind : widgetKindRows()) {
    for (qor::pui::Window* window : {static_cast<qor::pui::Window*>(nullptr), &bare}) {
      SCOPED_TRACE(std::string(kind.name) +
                   (window ? " in a window without its native window" : " without a window"));
      std::unique_ptr<Widget> widget(kind.make());
      // Placed through `setWindow` where it can be: the entry widgets restore their selection there.
      if (window)
        widget->setWindow(window);
      else
        widget->createControl(window);
      EXPECT_EQ(widget->control(), nullptr);
      EXPECT_FALSE(widget->controlCreated());
      EXPECT_FALSE(CreationPeek::madeHere(*widget)) << "the base part ran";
    }
    SCOPED_TRACE(std::string(kind.name) + " in a window");
    std::unique_ptr<Widget> widget(kind.make());
    widget->createControl(place.window.get());
    ASSERT_NE(widget->control(), nullptr);
    EXPECT_EQ(GetParent(widget->control()->m_hWnd), place.view->m_hWnd);
    EXPECT_EQ(widget->controlCreated(), kind.marksItselfMade);
    EXPECT_TRUE(CreationPeek::madeHere(*widget));
  }
}

} // namespace valuewidgetstest

namespace valuewidgetstest {

// One callback object given for both the click and the double click is run by both and freed once.
TEST_F(ControlCreation, OneCallbackForClickAndDoubleClickIsFreedOnce)
{
  int runs = 0;
  auto* both = new FunctionCallback([&] { ++runs; });
  {
    qor::pui::Button button(Point(10, 10), 80, "Go", both);
    button.setDoubleClickCallback(both);
    button.fireClick();
    button.fireDoubleClick();
  }
  EXPECT_EQ(runs, 2);
}

} // namespace valuewidgetstest
