// The Windows layer paints: GDI shapes on exact pixels, text within its measured box, bitmaps and clip
// regions, update regions that accumulate and paint when the queue is idle, parents before children,
// children composed into their top-level window, and pictures of windows.
#include "win/WinGdi.h"
#include "win/WinTest.h"
#include "win/WinUser.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace paintwintest {

// Windows of a test class that erase with their class brush and fill their update region with a
// colour of their own, logging each WM_PAINT.
std::map<HWND, COLORREF> fills;
// Each WM_PAINT that fillProc handles appends its window here, so tests can compare the order in
// which windows painted.
std::vector<HWND> painted;

// Window procedure for the PaintTest class. BeginPaint erases with the class brush. Only a window
// listed in fills then gets its update rectangle filled with its own colour. Any other message
// goes to the default procedure.
LRESULT CALLBACK fillProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The window is logged before anything is drawn, so the log keeps the order of painting even
    // for windows that fill nothing.
    painted.push_back(window);
    auto found = fills.find(window);
    if (found != fills.end()) {
      // A brush is made and deleted for each paint, so one test can change a window's colour in
      // fills between paints.
      HBRUSH brush = CreateSolidBrush(found->second);
      FillRect(dc, &ps.rcPaint, brush);
      DeleteObject(brush);
    }
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class Painting : public ::testing::Test {
protected:
  void SetUp() override
  {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = fillProc;
    // By the Win32 convention, a system colour index plus one stands for that colour as a class
    // brush. These tests then read the erased background as white.
    cls.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    cls.lpszClassName = u"PaintTest";
    RegisterClassExW(&cls);
  }
  void TearDown() override
  {
    // The simulated window system is reset before the logs are cleared. The next test then starts
    // with no windows, no pixels and an empty paint log.
    qorwin::resetState();
    fills.clear();
    painted.clear();
  }
  // Makes a top-level window of the test class at (100, 100). It has no entry in fills, so it
  // shows only its class brush unless a test adds one.
  HWND top(int width, int height, DWORD style = WS_POPUP | WS_VISIBLE, const char16_t* title = u"Top")
  {
    return CreateWindowExW(0, u"PaintTest", title, style, 100, 100, width, height, nullptr, nullptr, nullptr, nullptr);
  }
  HWND child(HWND parent, RECT r, COLORREF fill, DWORD style = WS_CHILD | WS_VISIBLE)
  {
    HWND window = CreateWindowExW(0, u"PaintTest", u"", style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                                  parent, nullptr, nullptr, nullptr);
    // The colour can be recorded after creation because painting waits until the queue is idle.
    // The entry is therefore in place before the first WM_PAINT.
    fills[window] = fill;
    return window;
  }
};

const COLORREF red = RGB(255, 0, 0), green = RGB(0, 160, 0), blue = RGB(0, 0, 255), white = RGB(255, 255, 255);

TEST_F(Painting, ShapesHitExactPixels)
{
  HWND window = top(60, 40);
  qorwin::pump();
  HDC dc = GetDC(window);
  HBRUSH redBrush = CreateSolidBrush(red);
  HBRUSH blueBrush = CreateSolidBrush(blue);
  // The right and bottom edges of a GDI rectangle are excluded. The fill covers x 2..5 and y 2..4,
  // and the frame's border runs over x 10..15 and y 2..7.
  RECT fill{2, 2, 6, 5}, frame{10, 2, 16, 8};
  FillRect(dc, &fill, redBrush);
  FrameRect(dc, &frame, blueBrush);
  HPEN greenPen = CreatePen(PS_SOLID, 1, green);
  HGDIOBJ oldPen = SelectObject(dc, greenPen);
  MoveToEx(dc, 20, 10, nullptr);
  LineTo(dc, 30, 10); // the end point stays out
  MoveToEx(dc, 20, 12, nullptr);
  // This runs from (20, 12) through (21, 13), (22, 14) and (23, 15). The end point (24, 16) is not
  // drawn, as with the horizontal line.
  LineTo(dc, 24, 16); // a diagonal, one pixel per step
  SetPixel(dc, 40, 30, blue);
  HGDIOBJ oldBrush = SelectObject(dc, redBrush);
  // The outline is drawn with the selected green pen and the inside with the red brush. The last
  // drawn pixel is (45, 7) because 46 and 8 are excluded.
  Rectangle(dc, 40, 2, 46, 8);
  // A null brush skips the fill, so only the outline of the second rectangle is drawn.
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 48, 2, 54, 8);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);

  const struct
  {
    int x, y;
    COLORREF color;
    const char* what;
  } expected[] = {
      {2, 2, red, "fill's first pixel"},
      {5, 4, red, "fill's last pixel"},
      {6, 4, white, "right of the fill"},
      {5, 5, white, "below the fill"},
      {10, 2, blue, "frame's corner"},
      {15, 7, blue, "frame's far corner"},
      {11, 3, white, "inside the frame"},
      {16, 2, white, "right of the frame"},
      {20, 10, green, "line start"},
      {29, 10, green, "line's last pixel"},
      {30, 10, white, "line end point"},
      {21, 11, white, "above the line"},
      {22, 14, green, "diagonal"},
      {24, 16, white, "diagonal end point"},
      {40, 30, blue, "set pixel"},
      {40, 2, green, "rectangle outline in the pen"},
      {42, 4, red, "rectangle inside in the brush"},
      {45, 7, green, "rectangle's far corner"},
      {50, 4, white, "a null brush leaves the inside"},
      {48, 2, green, "its outline still drawn"},
  };
  for (const auto& e : expected) {
    // Each pixel is read twice, once through the DC and once from the window's stored pixels, so
    // drawing and storage must agree.
    EXPECT_EQ(GetPixel(dc, e.x, e.y), e.color) << e.what;
    EXPECT_EQ(qorwin::pixel(window, e.x, e.y), e.color) << e.what;
  }
  // The window is 60 wide, so x = 60 lies just outside the client area and GetPixel reports
  // CLR_INVALID.
  EXPECT_EQ(GetPixel(dc, 60, 0), CLR_INVALID) << "outside the window";
  ReleaseDC(window, dc);
  DeleteObject(redBrush);
  DeleteObject(blueBrush);
  DeleteObject(greenPen);
}

// Every pixel of a window that is not white, as a bounding box.
RECT ink(HWND window)
{
  qorwin::Picture picture = qorwin::snapshot(window);
  // The box starts inverted (left = width, right = 0). A window with no ink at all returns a box
  // whose left is greater than its right.
  RECT box{picture.width, picture.height, 0, 0};
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if ((picture.at(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        // Right and bottom are kept one past the last inked pixel, in the same exclusive form as a
        // RECT.
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box;
}

// A DC of the window, which it has filled white first.
HDC whitened(HWND window)
{
  HDC dc = GetDC(window);
  RECT all{};
  GetClientRect(window, &all);
  HBRUSH whiteBrush = CreateSolidBrush(white);
  // The whole client area is painted white, so ink() afterwards sees only what the caller draws on
  // this DC.
  FillRect(dc, &all, whiteBrush);
  DeleteObject(whiteBrush);
  return dc;
}

TEST_F(Painting, TextDrawsInsideTheBoxItWasMeasuredIn)
{
  HWND window = top(300, 60);
  qorwin::pump();
  // A 12-pixel font, given as a negative height, is used for every case. Its face name includes a
  // weight word while the weight argument stays at 400.
  HFONT font = CreateFontW(-12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Tahoma Bold");
  const struct
  {
    const char16_t* text;
    UINT format;
  } cases[] = {
      {u"Wide Ms and Ws: MMMMWWWW", DT_LEFT | DT_SINGLELINE},
      {u"iiii llll", DT_CENTER | DT_SINGLELINE},
      {u"Right, with a descender: gjpq", DT_RIGHT | DT_SINGLELINE},
      {u"Wash", DT_LEFT | DT_SINGLELINE},
      {u"Ink", DT_LEFT | DT_SINGLELINE},
  };
  for (const auto& c : cases) {
    const std::string what(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    HDC dc = whitened(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT measured{20, 10, 280, 40};
    // DT_CALCRECT leaves the text undrawn and moves measured's right and bottom to fit the text
    // from its left and top corner.
    DrawTextW(dc, c.text, -1, &measured, c.format | DT_CALCRECT);
    SIZE extent{};
    // The narrowed string has one char per UTF-16 unit of these ASCII texts, so its size is the
    // text's length in units.
    GetTextExtentPoint32W(dc, c.text, static_cast<int>(what.size()), &extent);
    EXPECT_EQ(extent.cx, measured.right - measured.left) << what;
    RECT box{20, 10, 280, 40};
    // DT_CALCRECT measures from the left. The measured box is moved to where centred or
    // right-aligned text lands within the 260-wide box. For example, a 100-wide text centres at an
    // offset of (260 - 100) / 2 = 80, giving 100..200.
    if (c.format & DT_CENTER)
      OffsetRect(&measured, (260 - (measured.right - measured.left)) / 2, 0);
    else if (c.format & DT_RIGHT)
      OffsetRect(&measured, 260 - (measured.right - measured.left), 0);
    // The same text is now drawn into the full, unmeasured box with the case's alignment.
    DrawTextW(dc, c.text, -1, &box, c.format);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    RECT drawn = ink(window);
    // A glyph's ink may reach a pixel past its advance (a bold k), as in any font.
    EXPECT_GE(drawn.left, measured.left) << what;
    // One extra pixel is allowed on the right for ink that overhangs the last advance. The other
    // three edges must stay within the measured box.
    EXPECT_LE(drawn.right, measured.right + 1) << what;
    EXPECT_GE(drawn.top, measured.top) << what;
    EXPECT_LE(drawn.bottom, measured.bottom) << what;
    // The ink spans the measured box but for the glyphs' side bearings: text is measured as it draws.
    EXPECT_GE(drawn.right - drawn.left, measured.right - measured.left - 3) << what;
  }
  // Real glyph widths: as many wide letters take more room than narrow ones.
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE wide{}, narrow{};
  GetTextExtentPoint32W(dc, u"WWWW", 4, &wide);
  GetTextExtentPoint32W(dc, u"iiii", 4, &narrow);
  // With real glyph metrics, four Ws must be more than twice as wide as four i's.
  EXPECT_GT(wide.cx, 2 * narrow.cx);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  DeleteObject(font);
}

TEST_F(Painting, TextWiderThanItsBoxIsCutNotCondensed)
{
  HWND window = top(300, 40);
  qorwin::pump();
  HFONT font = CreateFontW(-12, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0, u"Tahoma");
  // Draws the same text into a box that ends at the given right edge on a fresh white window, and
  // returns a picture of the result.
  auto draw = [&](LONG right) {
    HDC dc = whitened(window);
    HGDIOBJ old = SelectObject(dc, font);
    RECT box{10, 10, right, 30};
    DrawTextW(dc, u"MMMMWWWW", -1, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return qorwin::snapshot(window);
  };
  // A right edge of 290 fits the whole text, while 50 cuts it after 40 pixels from the left edge
  // at 10.
  const qorwin::Picture whole = draw(290), cut = draw(50);
  int differing = 0, beyond = 0;
  for (int y = 0; y < whole.height; ++y)
    for (int x = 0; x < whole.width; ++x) {
      // Left of x = 50 both pictures must match pixel for pixel. From x = 50 on, the cut picture
      // must have no ink at all.
      if (x < 50)
        differing += whole.at(x, y) != cut.at(x, y);
      else
        beyond += (cut.at(x, y) & 0xFFFFFF) != 0xFFFFFF;
    }
  EXPECT_EQ(differing, 0) << "the glyphs inside the box keep their size and place";
  EXPECT_EQ(beyond, 0) << "nothing is drawn past the box";
  DeleteObject(font);
}

TEST_F(Painting, BitmapsCopyAndClipRegionsLimitDrawing)
{
  HWND window = top(40, 40);
  qorwin::pump();
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  // A 4 by 4 bitmap; only its left half (columns 0 and 1) is painted red below.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  HGDIOBJ old = SelectObject(memory, bitmap);
  HBRUSH redBrush = CreateSolidBrush(red);
  RECT half{0, 0, 2, 4};
  FillRect(memory, &half, redBrush);
  EXPECT_EQ(GetPixel(memory, 3, 3), RGB(0, 0, 0)) << "a new bitmap is black";
  // A bitmap still selected into a DC cannot be deleted, so the call reports failure and the
  // bitmap stays usable.
  EXPECT_FALSE(DeleteObject(bitmap)) << "selected";

  // The bitmap is copied unscaled to (10, 10), so its red columns land at x 10..11. It is also
  // stretched to 8 by 8 at (20, 20), which doubles each source pixel, so red covers x 20..23.
  BitBlt(screen, 10, 10, 4, 4, memory, 0, 0, SRCCOPY);
  StretchBlt(screen, 20, 20, 8, 8, memory, 0, 0, 4, 4, SRCCOPY);
  EXPECT_EQ(GetPixel(screen, 11, 13), red);
  EXPECT_EQ(GetPixel(screen, 12, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(screen, 23, 27), red) << "stretched twice as wide";
  EXPECT_EQ(GetPixel(screen, 24, 20), RGB(0, 0, 0));

  HRGN region = CreateRectRgn(0, 0, 5, 5);
  SelectClipRgn(screen, region);
  // Taking a 2 by 2 corner out of the 5 by 5 clip leaves an L-shaped region. GetClipBox therefore
  // reports COMPLEXREGION, with its bounding box still ending at 5.
  ExcludeClipRect(screen, 0, 0, 2, 2);
  RECT all{0, 0, 40, 40};
  FillRect(screen, &all, redBrush);
  RECT box;
  EXPECT_EQ(GetClipBox(screen, &box), COMPLEXREGION);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(GetPixel(screen, 3, 3), red);
  EXPECT_EQ(GetPixel(screen, 6, 6), CLR_INVALID) << "outside the clip region";
  // The fill outside the clip left the stored pixel at the window's white background.
  EXPECT_EQ(qorwin::pixel(window, 6, 6), white);
  EXPECT_EQ(qorwin::pixel(window, 1, 1), white) << "excluded";
  // Passing no region removes the clip, so the next fill reaches the whole client area.
  SelectClipRgn(screen, nullptr);
  FillRect(screen, &all, redBrush);
  EXPECT_EQ(GetPixel(screen, 30, 2), red) << "no clip region any more";

  SelectObject(memory, old);
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(memory);
  ReleaseDC(window, screen);
  DeleteObject(region);
  DeleteObject(redBrush);
}

TEST_F(Painting, UpdateRegionsAccumulateAndPaintWhenTheQueueIsIdle)
{
  HWND window = top(100, 100);
  // The colour is set before the first pump, so the first paint fills blue.
  fills[window] = blue;
  qorwin::pump();
  ASSERT_EQ(painted.size(), 1u) << "shown windows paint when idle";
  EXPECT_EQ(qorwin::pixel(window, 50, 50), blue);

  fills[window] = red;
  RECT a{0, 0, 10, 10}, b{20, 30, 40, 50};
  InvalidateRect(window, &a, FALSE);
  // Two separate invalid rectangles merge into one update region. Its bounding rectangle runs from
  // (0, 0) to (40, 50).
  InvalidateRect(window, &b, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(window, &update, FALSE));
  EXPECT_EQ(update.right, 40);
  EXPECT_EQ(update.bottom, 50);
  // A DC taken outside painting, only to read the resolution, leaves the painting due.
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EndPaint(window, &ps);
  // The window still counts as invalid after this BeginPaint and EndPaint pair, so the idle paint
  // below still happens.
  EXPECT_TRUE(qorwin::isInvalid(window));
  RECT c{0, 0, 5, 5};
  // Validating (0, 0)..(5, 5) removes that corner from the update region. It keeps its earlier
  // blue while the rest of rectangle a turns red.
  ValidateRect(window, &c);
  EXPECT_EQ(painted.size(), 1u) << "nothing paints before the queue is idle";
  PostMessageW(window, WM_USER, 0, 0);
  // The pump reports one message handled, only the posted WM_USER. The paint it sets off at idle
  // is not counted.
  EXPECT_EQ(qorwin::pump(), 1) << "painting is no message of its own";
  EXPECT_EQ(painted.size(), 2u);
  EXPECT_FALSE(qorwin::isInvalid(window));
  EXPECT_EQ(qorwin::pixel(window, 7, 7), red);
  EXPECT_EQ(qorwin::pixel(window, 2, 2), blue) << "validated";
  // (15, 15) lies in neither invalidated rectangle, so the update region is not their bounding
  // box. The pixel keeps its blue.
  EXPECT_EQ(qorwin::pixel(window, 15, 15), blue) << "between the two rectangles";
  EXPECT_EQ(qorwin::pixel(window, 39, 49), red);

  // Hidden windows wait until they show.
  ShowWindow(window, SW_HIDE);
  // A hidden window keeps its invalid region through an idle pump without painting.
  InvalidateRect(window, nullptr, TRUE);
  qorwin::pump();
  EXPECT_EQ(painted.size(), 2u);
  ShowWindow(window, SW_SHOW);
  // After the window shows again, UpdateWindow paints the pending region at once, with no pump.
  UpdateWindow(window);
  EXPECT_EQ(painted.size(), 3u);
}

TEST_F(Painting, ParentsPaintFirstAndChildrenComposeIntoTheTopLevelWindow)
{
  HWND parent = top(100, 100);
  fills[parent] = blue;
  HWND left = child(parent, RECT{10, 10, 40, 40}, red);
  // The inner child sits at (5, 5) in left's coordinates, which is (15, 15) in the parent's, so
  // the parent's (16, 16) shows green.
  HWND inner = child(left, RECT{5, 5, 15, 15}, green);
  // Created without WS_VISIBLE, so it is not painted and leaves the parent's blue at (70, 70).
  HWND hidden = child(parent, RECT{60, 60, 90, 90}, red, WS_CHILD);
  qorwin::pump();
  // Painting goes from the parent down through each visible descendant, in that order.
  EXPECT_EQ(painted, (std::vector<HWND>{parent, left, inner}));
  EXPECT_EQ(qorwin::pixel(parent, 12, 12), red);
  EXPECT_EQ(qorwin::pixel(parent, 16, 16), green);
  EXPECT_EQ(qorwin::pixel(left, 6, 6), green) << "in the child's own coordinates";
  EXPECT_EQ(qorwin::pixel(parent, 70, 70), blue) << "a hidden child draws nothing";

  // Without WS_CLIPCHILDREN a parent's repaint passes to the children it covers; with it, the
  // parent's drawing leaves them alone.
  painted.clear();
  InvalidateRect(parent, nullptr, FALSE);
  qorwin::pump();
  EXPECT_EQ(painted, (std::vector<HWND>{parent, left, inner}));
  // The style is changed on the existing window. The next invalidation of the parent then repaints
  // only the parent and leaves the red child pixels at (12, 12).
  SetWindowLongW(parent, GWL_STYLE, GetWindowLongW(parent, GWL_STYLE) | WS_CLIPCHILDREN);
  painted.clear();
  InvalidateRect(parent, nullptr, FALSE);
  qorwin::pump();
  EXPECT_EQ(painted, (std::vector<HWND>{parent}));
  EXPECT_EQ(qorwin::pixel(parent, 12, 12), red);

  // Hiding or moving a child repaints what it uncovered.
  ShowWindow(left, SW_HIDE);
  // Hiding the child repaints the parent under it right away, with no pump, so (12, 12) shows the
  // parent's blue.
  EXPECT_EQ(qorwin::pixel(parent, 12, 12), blue);
  ShowWindow(hidden, SW_SHOW);
  // The child moves to cover x 0..29 and y 60..89. It shows red at (5, 70), and its old place at
  // (70, 70) is repainted blue.
  MoveWindow(hidden, 0, 60, 30, 30, TRUE);
  EXPECT_EQ(qorwin::pixel(parent, 5, 70), red);
  EXPECT_EQ(qorwin::pixel(parent, 70, 70), blue);

  qorwin::Picture picture = qorwin::snapshot(parent);
  EXPECT_EQ(picture.width, 100);
  // A picture stores red as 0xFF0000, red in the high byte, unlike the COLORREF from RGB(255, 0,
  // 0), whose value is 0x0000FF.
  EXPECT_EQ(picture.at(5, 70) & 0xFFFFFF, 0xFF0000u);
  // A picture of a child covers only that child, 30 pixels wide, in its own coordinates.
  qorwin::Picture part = qorwin::snapshot(hidden);
  EXPECT_EQ(part.width, 30);
  EXPECT_EQ(part.at(0, 0) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(Painting, PicturesOfTopLevelWindowsByTitleWithACaptionFrame)
{
  HWND plain = top(50, 30, WS_POPUP | WS_VISIBLE, u"Plain");
  HWND framed = top(50, 30, WS_POPUP | WS_CAPTION | WS_VISIBLE, u"Framed");
  // A hidden window with the same title as a visible one; the lookup below must still return the
  // visible one.
  top(10, 10, WS_POPUP, u"Framed"); // hidden, found only after the visible one
  EXPECT_EQ(qorwin::findTopLevel(u"Framed"), framed);
  EXPECT_EQ(qorwin::findTopLevel(u"Plain"), plain);
  EXPECT_EQ(qorwin::findTopLevel(u"Nothing"), nullptr);
  std::vector<std::u16string> titles = qorwin::topLevelTitles();
  EXPECT_NE(std::find(titles.begin(), titles.end(), u"Plain"), titles.end());

  EXPECT_EQ(qorwin::snapshot(plain).width, 50);
  qorwin::Picture picture = qorwin::snapshot(framed);
  const int border = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  // A WS_CAPTION window's picture adds the dialog frame on both sides and the caption above. With
  // a border of 3, for example, the width is 50 + 6 = 56.
  EXPECT_EQ(picture.width, 50 + 2 * border);
  EXPECT_EQ(picture.height, 30 + 2 * border + caption);
  // Offsetting by the border and caption reaches the middle of the 50 by 30 client area.
  EXPECT_EQ(picture.at(border + 25, border + caption + 15) & 0xFFFFFF, 0xFFFFFFu) << "the client area inside";
  RECT client;
  GetClientRect(framed, &client);
  EXPECT_EQ(client.right, 50) << "the frame is only in the picture";

  // The picture's PNG bytes, as the host program writes them, read back.
  const std::string file = ::testing::TempDir() + "framed.png";
  const std::string png = qorwin::snapshot(framed).png();
  ASSERT_FALSE(png.empty());
  // The unnamed stream is closed at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(file, std::ios::binary) << png;
  qorwin::Picture loaded = qorwin::Picture::loadPng(file);
  EXPECT_EQ(loaded.pixels, picture.pixels);
  // A file that cannot be read yields an empty picture.
  EXPECT_TRUE(qorwin::Picture::loadPng(file + ".missing").empty());
}

// A window's pixels come into being, filled with the face colour, when something first draws on it or
// reads it. Painting that draws nothing (the default window procedure, no class brush) and a DC that only
// measures leave none.
TEST_F(Painting, PixelsAreMadeByTheFirstDrawingOrReading)
{
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  // The default procedure with no class brush: painting these windows draws nothing.
  cls.lpfnWndProc = DefWindowProcW;
  cls.lpszClassName = u"PaintNothing";
  RegisterClassExW(&cls);
  // Each case below reads pixels in this colour wherever nothing was drawn.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const RECT corner{0, 0, 10, 10};
  const struct
  {
    const char* name;
    std::function<void(HWND frame, HWND inside)> use;
    COLORREF seen; // at (5, 5) of the inner window afterwards
  } cases[] = {
      {"a picture", [](HWND frame, HWND) { qorwin::snapshot(frame); }, face},
      {"a pixel read", [](HWND, HWND inside) { qorwin::pixel(inside, 0, 0); }, face},
      {"GetPixel",
       [face](HWND frame, HWND) {
         HDC dc = GetDC(frame);
         EXPECT_EQ(GetPixel(dc, 1, 1), face);
         ReleaseDC(frame, dc);
       },
       face},
      {"drawing on a child",
       [&corner](HWND, HWND inside) {
         HDC dc = GetDC(inside);
         HBRUSH brush = CreateSolidBrush(red);
         FillRect(dc, &corner, brush);
         DeleteObject(brush);
         ReleaseDC(inside, dc);
       },
       red},
  };
  for (const auto& c : cases) {
    HWND frame = CreateWindowExW(0, u"PaintNothing", u"Bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                 200, nullptr, nullptr, nullptr, nullptr);
    HWND inside = CreateWindowExW(0, u"PaintNothing", u"", WS_CHILD | WS_VISIBLE, 20, 20, 100, 100, frame,
                                  nullptr, nullptr, nullptr);
    // Both new windows are due a paint, yet nothing has drawn on them yet.
    EXPECT_GE(qorwin::paintPending(), 2) << c.name;
    HDC dc = GetDC(inside);
    SIZE size{};
    // A DC used only to measure text must not create the window's pixels, as the check below
    // confirms.
    EXPECT_TRUE(GetTextExtentPoint32W(dc, u"Text", 4, &size));
    ReleaseDC(inside, dc);
    // The frame is checked although the measuring DC belonged to the child, because a child's
    // pixels are those of its top-level window.
    EXPECT_FALSE(qorwin::hasPixels(frame)) << c.name;

    c.use(frame, inside);
    // Any one of the four uses is enough to make the pixels for the whole top-level window.
    EXPECT_TRUE(qorwin::hasPixels(frame)) << c.name;
    EXPECT_EQ(qorwin::pixel(inside, 5, 5), c.seen) << c.name;
    // (150, 100) lies inside the frame but outside the child at 20..119, so every case shows the
    // face colour there.
    EXPECT_EQ(qorwin::pixel(frame, 150, 100), face) << c.name;
    DestroyWindow(frame);
    // Destroying the window releases its pixels.
    EXPECT_FALSE(qorwin::hasPixels(frame)) << c.name;
  }

  // A DC taken before a resize draws on pixels that the resized window shows.
  HWND window = CreateWindowExW(0, u"PaintNothing", u"Bare", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                nullptr, nullptr, nullptr);
  qorwin::paintPending();
  HDC early = GetDC(window);
  // The window grows from 40 by 40 to 80 by 60 after the DC was taken. The fill through that DC
  // must land on the pixels the larger window shows.
  SetWindowPos(window, nullptr, 0, 0, 80, 60, SWP_NOMOVE | SWP_NOZORDER);
  HBRUSH brush = CreateSolidBrush(red);
  FillRect(early, &corner, brush);
  DeleteObject(brush);
  ReleaseDC(window, early);
  EXPECT_EQ(qorwin::pixel(window, 5, 5), red);
  EXPECT_EQ(qorwin::snapshot(window).width, 80);
}

} // namespace paintwintest
