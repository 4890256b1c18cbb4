// Custom widgets: the drawing primitives inside and outside the draw callback, at scale 1 and 1.5,
// the paint guard while drawing, the mouse callbacks the input robot fires, focus on click, text drags
// and drops, and the client handle.
#include <memory>

#include "aip/qoraipFont.h"
#include "core/qorcoreButton.h"
#include "core/qorcoreCustomWidget.h"
#include "core/qorcorePanel.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiCustomWidget.h"
#include "valuewidgetsFixture.h"
#include "win/GdiPlus.h"

namespace valuewidgetstest {

using qor::aip::Point;
using qor::aip::Rect;
using qor::pui::CustomWidget;

// Each test gets a started host and a 60 by 40 custom widget placed at 10,10 in a new test window;
// ScaledCustomWidgets below overrides SetUp to change the display before running the same start()
// and place().
class CustomWidgets : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place();
  }
  void place()
  {
    window = std::make_unique<TestWindow>();
    widget = std::make_unique<CustomWidget>(Rect(10, 10, 60, 40));
    window->window->addWidget(widget.get());
  }
  // Reverses SetUp: the widget goes before the window it was added to, and both go before the base
  // teardown.
  void TearDown() override
  {
    widget.reset();
    window.reset();
    Started::TearDown();
  }
  // The control's own window, which every pixel, paint and mouse helper below addresses.
  HWND hwnd() const { return widget->control()->m_hWnd; }
  // Draws with the function as the draw callback and paints.
  void drawWith(std::function<void(CustomWidget&)> draw)
  {
    // What is pending paints first, so nothing paints over the drawing afterwards.
    qorwin::paintPending();
    // The lambda captures the fixture and a copy of the function, so it reaches the member widget
    // when the paint runs it.
    widget->setDrawCallback(new FunctionCallback([this, draw] { draw(*widget); }));
    // The paint runs the callback before returning, so the test's counters and pixel reads after
    // drawWith already see its effect.
    qorwin::paint(hwnd());
  }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<CustomWidget> widget;
};

TEST_F(CustomWidgets, PrimitivesDrawOnlyInsideTheDrawCallback)
{
  // Painting what is pending first makes the read below see the settled, erased control.
  qorwin::paintPending();
  // The pixel at 5,5 before any drawing is kept as the reference for undrawn pixels in the checks
  // that follow.
  const COLORREF background = qorwin::pixel(hwnd(), 5, 5);
  EXPECT_EQ(background, role(10, 10)) << "the erased background";
  // Cleared so that the emptiness check sees only the calls made outside the callback.
  qorwin::clearDrawRecords();
  widget->setColor(qor::aip::Color(1, 0, 0, 1));
  widget->drawRect(Rect(0, 0, 20, 20), true);
  EXPECT_TRUE(qorwin::drawRecords(hwnd()).empty());
  EXPECT_EQ(widget->drawingContext(), nullptr);

  int runs = 0;
  drawWith([&](CustomWidget& w) {
    ++runs;
    EXPECT_NE(w.drawingContext(), nullptr);
    // Paint and erase of the control itself are answered without drawing meanwhile.
    EXPECT_EQ(SendMessageW(hwnd(), WM_PAINT, 0, 0), 0);
    w.setColor(qor::aip::Color(1, 0, 0, 1));
    w.drawRect(Rect(2, 2, 10, 10), true);
    w.drawRect(Rect(20, 2, 10, 10), false);
  });
  EXPECT_EQ(runs, 1);
  // The filled square spans 2 to 12 and covers 5,5; the frame at 20,2 of size 10 has its left edge
  // on x 20, while 25,7 inside it keeps the background.
  EXPECT_EQ(qorwin::pixel(hwnd(), 5, 5), RGB(255, 0, 0));
  EXPECT_EQ(qorwin::pixel(hwnd(), 20, 5), RGB(255, 0, 0)) << "the frame";
  EXPECT_EQ(qorwin::pixel(hwnd(), 25, 7), background) << "inside the frame";
  EXPECT_EQ(widget->drawingContext(), nullptr);
  EXPECT_EQ(globals()->drawWidget, widget.get());
}

TEST_F(CustomWidgets, PolygonsImagesAndText)
{
  // Apex at 12,10 and base from 2,30 to 22,30.
  const Point triangle[] = {{2, 30}, {12, 10}, {22, 30}};
  qor::aip::Font* font = qor::aip::Font::defaultFont();
  ASSERT_NE(font, nullptr);
  drawWith([&](CustomWidget& w) {
    w.drawPolygon(triangle, 3, false);
    w.drawPolygon(triangle, 0, true);
    w.drawImage(Point(30, 2), 0);
    w.drawImage(Point(30, 2), 500);
    w.drawText(Point(2, 2), "", *font, 9);
  });
  // Unfilled, only the two sides from the apex are drawn, so the base midpoint 12,30 stays the
  // background while both base corners are black.
  EXPECT_EQ(qorwin::pixel(hwnd(), 12, 30), role(10, 10)) << "an unfilled polygon is not closed";
  EXPECT_EQ(qorwin::pixel(hwnd(), 2, 30), RGB(0, 0, 0));
  EXPECT_EQ(qorwin::pixel(hwnd(), 12, 10), RGB(0, 0, 0));
  int images = 0;
  for (const qorwin::GdiPlusRecord& r : qorwin::gdiPlusRecords(hwnd()))
    if (r.op == qorwin::GdiPlusRecord::DrawImage) {
      ++images;
      EXPECT_EQ(r.rect.Width, 12) << "at its own size";
    }
  // Of the two image calls only id 500 leaves a record, and its width is 12.
  EXPECT_EQ(images, 1) << "id 0 draws nothing";
  for (const qorwin::DrawRecord& r : qorwin::drawRecords(hwnd()))
    EXPECT_NE(r.op, qorwin::DrawRecord::Text) << "empty text draws nothing";

  // Filled, the same points enclose an area, so 12,29 just above the base is inside it.
  drawWith([&](CustomWidget& w) { w.drawPolygon(triangle, 3, true); });
  EXPECT_EQ(qorwin::pixel(hwnd(), 12, 29), RGB(0, 0, 0)) << "the filled one is closed";

  // Cleared so that the loop below sees only the second text draw.
  qorwin::clearDrawRecords();
  drawWith([&](CustomWidget& w) {
    w.drawText(Point(40, 2), "A text much wider than the widget", *font, 9);
  });
  bool text = false;
  for (const qorwin::DrawRecord& r : qorwin::drawRecords(hwnd()))
    if (r.op == qorwin::DrawRecord::Text) {
      text = true;
      // Text that starts at 40 and runs past the 60-pixel widget is recorded at its given left
      // edge.
      EXPECT_EQ(r.rect.left, 40);
    }
  EXPECT_TRUE(text);
  // The default font taken above is released after its last use.
  qor::aip::Font::resetRef(font);
}

TEST_F(CustomWidgets, TheMouseCallbacksInOrder)
{
  widget->setMouseEnterCallback(logs("enter"));
  widget->setMouseMoveCallback(logs("move"));
  widget->setMouseLeaveCallback(logs("leave"));
  widget->setMouseDownCallback(logs("down"));
  widget->setMouseDragCallback(logs("drag"));
  widget->setMouseUpCallback(logs("up"));
  // The first move enters and the second moves; the third, to the same point, adds nothing, since
  // the log holds a single move. The move while pressed logs a drag, and the move over the view
  // logs the leave.
  qorwin::mouseMove(hwnd(), 5, 5);
  qorwin::mouseMove(hwnd(), 6, 5);
  qorwin::mouseMove(hwnd(), 6, 5);
  qorwin::mouseDown(hwnd(), 6, 5);
  qorwin::mouseMove(hwnd(), 9, 9);
  qorwin::mouseUp(hwnd(), 9, 9);
  qorwin::mouseMove(window->view->m_hWnd, 200, 200);
  EXPECT_EQ(logText(), "enter move down drag up leave");
  EXPECT_TRUE(widget->hasFocus()) << "a press focuses";

  // With focus on click turned off, a click after the focus went to the view leaves the focus
  // there.
  widget->setFocusesOnClick(false);
  SetFocus(window->view->m_hWnd);
  qorwin::click(hwnd(), 5, 5);
  EXPECT_FALSE(widget->hasFocus());
  // Unlike clicks, these run on a disabled widget too.
  widget->setEnabled(false);
  log.clear();
  // fireMouseEnter returns true and runs the callback while the widget is disabled.
  EXPECT_TRUE(widget->fireMouseEnter());
  EXPECT_EQ(logText(), "enter");
}

TEST_F(CustomWidgets, DraggingWithoutADragTextDragsTheWidgetsText)
{
  // The target sits at 100,10 in the same window, accepts drops and logs them.
  CustomWidget target(Rect(100, 10, 40, 40));
  target.setAcceptsDrops(true);
  target.setDropCallback(logs("dropped"));
  window->window->addWidget(&target);
  widget->setText("Ends");
  widget->setDraggable(true);
  HWND to = target.control()->m_hWnd;
  // Press at 5,5 on the source and release at 10,10 on the target with the left button held; the
  // call returns true when the drag completes.
  EXPECT_TRUE(qorwin::dragAndDrop(hwnd(), 5, 5, {{to, 10, 10, MK_LBUTTON}}));
  EXPECT_EQ(logText(), "dropped");
  EXPECT_EQ(target.droppedText(), "") << "only while the drop callback runs";
}

TEST_F(CustomWidgets, TheClientHandle)
{
  // A default handle wraps no widget: trackingInfo returns false and leaves its out parameters as
  // they were (down.x stays 1), with no drop text and no pop-up.
  qor::core::CustomWidget empty;
  qor::core::Point down(1, 2), current(3, 4);
  EXPECT_FALSE(empty.trackingInfo(down, current));
  EXPECT_EQ(down.x, 1);
  EXPECT_EQ(empty.dropText(), "");
  EXPECT_EQ(empty.popupPanel(), nullptr);

  // The handle is owned here, while the platform widget stays owned by the fixture.
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(widget.get()));
  auto* handle = dynamic_cast<qor::core::CustomWidget*>(wrapped.get());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->type(), qor::core::CustomWidgetType);
  int segments = 0;
  handle->setDrawCallback(ClientFunctionCallback([&] {
    // An empty list adds no line; the three open points give two segments, 2,2 to 20,2 and 20,2 to
    // 20,20, with no closing side.
    handle->drawPolygon({}, false);
    handle->drawPolygon({{2, 2}, {20, 2}, {20, 20}}, false);
    // Counted inside the callback over records cleared just before the paint, so only this paint's
    // lines count toward the 2.
    for (const qorwin::DrawRecord& r : qorwin::drawRecords(hwnd()))
      segments += r.op == qorwin::DrawRecord::Line;
  }));
  qorwin::clearDrawRecords();
  qorwin::paint(hwnd());
  EXPECT_EQ(segments, 2);
  // After the paint, trackingInfo on the wrapped widget returns true.
  EXPECT_TRUE(handle->trackingInfo(down, current));

  // A clone draws with a copy of the source's draw callback.
  std::unique_ptr<qor::core::Widget> copy(handle->clone());
  auto* copied = dynamic_cast<qor::core::CustomWidget*>(copy.get());
  ASSERT_NE(copied, nullptr);
  // The copy's callback exists and is a different object from the source's.
  EXPECT_NE(copied->drawCallback(), nullptr);
  EXPECT_NE(copied->drawCallback(), handle->drawCallback());
}

TEST_F(CustomWidgets, ThePopupThroughTheClientHandle)
{
  // A 120 by 50 panel with one button at 10,10 serves as the pop-up source.
  qor::core::Panel source("Pop-up source", qor::core::Size(120, 50), false, false, qor::core::ImageIDs());
  qor::core::Button run(qor::core::Point(10, 10), "Run", 80);
  ASSERT_TRUE(source.addWidget(run));
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(widget.get()));
  auto* handle = dynamic_cast<qor::core::CustomWidget*>(wrapped.get());
  ASSERT_NE(handle, nullptr);

  // A default Panel is an empty handle: set first, it leaves no source; set after a real source,
  // it leaves that source in place.
  const qor::core::Panel noPanel;
  handle->setPopupPanel(noPanel);
  EXPECT_EQ(std::unique_ptr<qor::core::Panel>(handle->popupPanel()), nullptr) << "an empty handle is no source";
  handle->setPopupPanel(source);
  // Each popupPanel call returns a new handle that the caller owns, equal to the source panel.
  std::unique_ptr<qor::core::Panel> back(handle->popupPanel());
  ASSERT_TRUE(back);
  EXPECT_TRUE(*back == source) << "a handle of the same panel";
  handle->setPopupPanel(noPanel);
  EXPECT_TRUE(std::unique_ptr<qor::core::Panel>(handle->popupPanel())) << "and changes nothing";

  // Showing creates one non-modal borderless panel whose single mirror is the source's button.
  handle->showPopup(qor::core::Point(5, 10));
  ASSERT_EQ(globals()->borderlessPanels.size(), 1u);
  qor::pui::BorderlessPanel* popup = globals()->borderlessPanels.front();
  EXPECT_TRUE(popup->isVisible());
  EXPECT_FALSE(popup->modal());
  ASSERT_EQ(popup->mirrors().size(), 1u);
  EXPECT_EQ(popup->mirrors().begin()->second, run.platform());
  RECT control, shown;
  GetWindowRect(hwnd(), &control);
  GetWindowRect(popup->dialog()->m_hWnd, &shown);
  // Traced: left is the control's left + 5; top is + 10 + 8 = 18; width 120 + 2*3 = 126 and height
  // 50 + 2*3 = 56.
  EXPECT_EQ(shown.left, control.left + 5);
  EXPECT_EQ(shown.top, control.top + 18) << "8 below the point";
  EXPECT_EQ(shown.right - shown.left, 126) << "the panel's size and a margin of 3 around it";
  EXPECT_EQ(shown.bottom - shown.top, 56);
  handle->showPopup(qor::core::Point(5, 10));
  EXPECT_FALSE(popup->isVisible()) << "shown twice in a row: open, then closed";

  // Clearing the source also removes the shown pop-up from the global list.
  handle->clearPopupPanel();
  EXPECT_EQ(std::unique_ptr<qor::core::Panel>(handle->popupPanel()), nullptr);
  EXPECT_TRUE(globals()->borderlessPanels.isEmpty()) << "the pop-up goes with its source";
}

// The display is set to 144 dpi and the interface scale to 1 before start, which the checks below
// read as a scale of 1.5.
class ScaledCustomWidgets : public CustomWidgets
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    qorwin::setDisplayDpi(144);
    scaleUI(1);
    start();
    place();
  }
};

TEST_F(ScaledCustomWidgets, ALineHasBothEndsAtOnePixelWidth)
{
  drawWith([](CustomWidget& w) {
    w.setColor(qor::aip::Color(0, 0, 1, 1));
    // At 1.5 the line from 0,0 to 10,10 runs to 15,15; both ends are coloured, while 8,7 just
    // beside the diagonal is not.
    w.drawLine(Point(0, 0), Point(10, 10));
    w.drawImage(Point(20, 2), 500);
  });
  EXPECT_EQ(qorwin::pixel(hwnd(), 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(qorwin::pixel(hwnd(), 15, 15), RGB(0, 0, 255));
  EXPECT_EQ(qorwin::pixel(hwnd(), 8, 7), role(10, 10)) << "one pixel wide";
  for (const qorwin::GdiPlusRecord& r : qorwin::gdiPlusRecords(hwnd()))
    if (r.op == qorwin::GdiPlusRecord::DrawImage) {
      // The image's origin 20 is scaled to 30, but its width stays 12.
      EXPECT_EQ(r.rect.X, 30);
      EXPECT_EQ(r.rect.Width, 12) << "images are not scaled";
    }
}

TEST_F(ScaledCustomWidgets, ARectangleTakesItsScaledOriginAndSizeEachRounded)
{
  drawWith([](CustomWidget& w) {
    w.setColor(qor::aip::Color(1, 0, 0, 1));
    // At 1.5: origin 1.5 -> 2 and size 1.5 -> 2, so pixels 2 and 3 (the scaled far edge 3 would give one).
    w.drawRect(qor::aip::Rect(1, 1, 1, 1), true);
  });
  EXPECT_EQ(qorwin::pixel(hwnd(), 2, 2), RGB(255, 0, 0));
  EXPECT_EQ(qorwin::pixel(hwnd(), 3, 3), RGB(255, 0, 0));
  // The square ends before pixel 4, since 2 + 2 = 4.
  EXPECT_EQ(qorwin::pixel(hwnd(), 4, 4), role(10, 10));
}

}  // namespace valuewidgetstest
