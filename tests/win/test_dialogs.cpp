// Dialogs of the Windows layer: modal loops answered by the test hook, the rule that ends an
// unanswered loop, nesting, dialog keys and WM_GETDLGCODE, owner-drawn buttons, and the GDI records
// with the fixed text metric.
#include "win/Afx.h"
#include "win/WinTest.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_dialogs {

// A dialog from the built-in template with an OK and a Cancel push button and a text-like control
// that wants every key.
class TestDialog : public CDialog
{
public:
  // Built from template 20, which the tests below also pass to Create.
  TestDialog() : CDialog(20) {}
  CButton ok, cancel;
  CWnd* greedy = nullptr;
  // The OK and Cancel buttons carry IDOK and IDCANCEL, with OK as the default push button, so
  // Enter and Esc can be tested against them.
  BOOL OnInitDialog() override
  {
    ok.Create(u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, RECT{10, 10, 60, 30}, this, IDOK);
    cancel.Create(u"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{70, 10, 120, 30}, this, IDCANCEL);
    return TRUE;
  }
};

// Collects the virtual keys that greedyProc receives as WM_KEYDOWN. The test that uses it clears
// it first.
std::vector<UINT> greedyKeys;
LRESULT CALLBACK greedyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Answering DLGC_WANTALLKEYS tells the dialog manager to pass Enter and Esc to this control
  // instead of acting on them.
  if (message == WM_GETDLGCODE)
    return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
  if (message == WM_KEYDOWN)
    greedyKeys.push_back(static_cast<UINT>(wParam));
  return DefWindowProcW(window, message, wParam, lParam);
}

class Dialogs : public ::testing::Test
{
protected:
  // Resets the Windows layer's process-wide state, such as the hook and the display checked at the
  // end of this file, so tests don't leak into each other.
  void TearDown() override { qorwin::resetState(); }
};

TEST_F(Dialogs, TheHookAnswersTheLoopWithKeysOrAClick)
{
  struct Case
  {
    const char* what;
    std::function<void(HWND dialog, TestDialog& d)> answer;
    INT_PTR result;
  } cases[] = {
      {"Enter presses the default button", [](HWND, TestDialog&) { qorwin::postKey(VK_RETURN); }, IDOK},
      {"Esc cancels", [](HWND, TestDialog&) { qorwin::postKey(VK_ESCAPE); }, IDCANCEL},
      {"a click on Cancel", [](HWND, TestDialog& d) { qorwin::click(d.cancel.m_hWnd, 5, 5); }, IDCANCEL},
      {"a click on OK", [](HWND, TestDialog& d) { SendMessageW(d.ok.m_hWnd, BM_CLICK, 0, 0); }, IDOK},
      {"closing the window", [](HWND dialog, TestDialog&) { PostMessageW(dialog, WM_CLOSE, 0, 0); },
       IDCANCEL},
  };
  for (const Case& c : cases) {
    TestDialog dialog;
    // The dialog is created before DoModal so its buttons exist for the answers that click them.
    ASSERT_TRUE(dialog.Create(20));
    HWND seen = nullptr;
    bool visibleInHook = false;
    // The hook receives the dialog's handle while the loop runs and answers there, inside the
    // loop.
    qorwin::setModalHook([&](HWND window) {
      seen = window;
      visibleInHook = IsWindowVisible(window);
      c.answer(window, dialog);
    });
    HWND handle = dialog.m_hWnd;
    EXPECT_EQ(dialog.DoModal(), c.result) << c.what;
    EXPECT_EQ(seen, handle) << c.what;
    EXPECT_TRUE(visibleInHook) << c.what;
    // Ending the loop must also destroy the window.
    EXPECT_FALSE(IsWindow(handle)) << c.what;
    // Each case must be ended by its answer, not by the idle rule's message.
    EXPECT_EQ(qorwin::debugOutput().find("nothing left to do"), std::string::npos) << c.what;
  }
}

TEST_F(Dialogs, AnUnansweredLoopEndsWithCancelAndSaysSo)
{
  // With no hook and no input, the loop runs out of work. It ends with IDCANCEL and reports this
  // in the debug output under the dialog's title.
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_NE(
      qorwin::debugOutput().find("Modal loop of \"Dialog\" has nothing left to do: ended with IDCANCEL"),
      std::string::npos);
  // The modal depth counter returns to zero after the loop ends.
  EXPECT_EQ(qorwin::modalDepth(), 0);
}

TEST_F(Dialogs, AnIdleLoopMovesTheClockToTheNextTimerFirst)
{
  // A timer that answers after five seconds of the clock ends the dialog with OK.
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(20));
  // Timer 7 fires only after 5000 ms of the simulated clock. The idle loop advances the clock to
  // that timer instead of giving up.
  SetTimer(dialog.m_hWnd, 7, 5000, [](HWND window, UINT, UINT_PTR id, DWORD) {
    KillTimer(window, id);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  });
  ULONGLONG start = qorwin::now();
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_GE(qorwin::now() - start, 5000u);

  // A timer that never answers does not keep the loop alive beyond a minute of the clock.
  TestDialog idle;
  ASSERT_TRUE(idle.Create(20));
  // A timer with no callback keeps firing but never answers. The loop must still end with IDCANCEL
  // within 61000 ms of the clock.
  SetTimer(idle.m_hWnd, 8, 1000, nullptr);
  start = qorwin::now();
  EXPECT_EQ(idle.DoModal(), IDCANCEL);
  EXPECT_LE(qorwin::now() - start, 61000u);
}

TEST_F(Dialogs, NestedLoopsEachGetTheHookAndDisableTheirOwner)
{
  TestDialog outer;
  ASSERT_TRUE(outer.Create(20));
  std::vector<int> depths;
  INT_PTR innerResult = 0;
  bool outerEnabledDuringInner = true;
  // For the outer dialog, the hook runs the inner loop nested inside it, then posts Enter to end
  // the outer dialog. For the inner dialog, it records whether the outer one is enabled, then
  // posts Esc.
  qorwin::setModalHook([&](HWND window) {
    depths.push_back(qorwin::modalDepth());
    if (window == outer.m_hWnd) {
      TestDialog inner;
      // Setting the parent makes the outer dialog the owner that the inner loop disables.
      inner.m_pParentWnd = &outer;
      innerResult = inner.DoModal();
      qorwin::postKey(VK_RETURN);
    } else {
      outerEnabledDuringInner = IsWindowEnabled(outer.m_hWnd) != FALSE;
      qorwin::postKey(VK_ESCAPE);
    }
  });
  EXPECT_EQ(outer.DoModal(), IDOK);
  EXPECT_EQ(innerResult, IDCANCEL);
  // The outer loop runs at depth 1 and the inner loop at depth 2.
  EXPECT_EQ(depths, (std::vector<int>{1, 2}));
  EXPECT_FALSE(outerEnabledDuringInner);
}

TEST_F(Dialogs, AControlThatWantsAllKeysKeepsEnterAndEsc)
{
  // Registers a window class whose procedure is greedyProc, so the control below asks for every
  // key.
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = &greedyProc;
  cls.lpszClassName = u"TestGreedy";
  RegisterClassExW(&cls);
  greedyKeys.clear();
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(20));
  HWND greedy = CreateWindowExW(0, u"TestGreedy", u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 40, 50, 20,
                                dialog.m_hWnd, nullptr, nullptr, nullptr);
  qorwin::setModalHook([&](HWND) {
    // Focus must be on the greedy control before the keys are posted, or the dialog would handle
    // them itself.
    SetFocus(greedy);
    qorwin::postKey(VK_RETURN);
    qorwin::postKey(VK_ESCAPE);
  });
  // Neither key ended the dialog: the idle rule did.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(greedyKeys, (std::vector<UINT>{VK_RETURN, VK_ESCAPE}));
  EXPECT_NE(qorwin::debugOutput().find("nothing left to do"), std::string::npos);
}

TEST_F(Dialogs, TabWalksTheEnabledTabStopsAndWraps)
{
  TestDialog dialog;
  ASSERT_TRUE(dialog.Create(20));
  // A third button with id 3, and a disabled tab stop with id 4 that Tab must skip.
  CButton third;
  third.Create(u"Third", WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{130, 10, 180, 30}, &dialog, 3);
  CButton disabled;
  disabled.Create(u"Off", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED, RECT{190, 10, 240, 30}, &dialog,
                  4);
  std::vector<HWND> focus;
  // From OK, Tab goes to Cancel, then Third, then skips the disabled button and wraps back to OK.
  // Shift+Tab from OK goes back to Third.
  const std::vector<HWND> expected{dialog.cancel.m_hWnd, third.m_hWnd, dialog.ok.m_hWnd, third.m_hWnd};
  qorwin::setModalHook([&](HWND) {
    SetFocus(dialog.ok.m_hWnd);
    for (int i = 0; i < 3; ++i) {
      qorwin::postKey(VK_TAB);
      // Pumping after each key lets the focus move before it is read.
      qorwin::pump();
      focus.push_back(GetFocus());
    }
    // Shift is held only for the reverse step and released before Esc ends the dialog.
    qorwin::setKeyDown(VK_SHIFT, true);
    qorwin::postKey(VK_TAB);
    qorwin::pump();
    focus.push_back(GetFocus());
    qorwin::setKeyDown(VK_SHIFT, false);
    qorwin::postKey(VK_ESCAPE);
  });
  dialog.DoModal();
  EXPECT_EQ(focus, expected);
}

// Owner-drawn buttons.

class DrawItemParent : public CWnd
{
  // The parent records every owner-draw request and every WM_COMMAND wParam it receives.
  DECLARE_MESSAGE_MAP()
public:
  std::vector<DRAWITEMSTRUCT> items;
  std::vector<WPARAM> commands;
  // The structure is copied because the pointer is only meant for the duration of the message.
  afx_msg void OnDrawItem(int, LPDRAWITEMSTRUCT item) { items.push_back(*item); }
  BOOL OnCommand(WPARAM wParam, LPARAM) override
  {
    commands.push_back(wParam);
    // Returning TRUE marks the command as handled.
    return TRUE;
  }
};

BEGIN_MESSAGE_MAP(DrawItemParent, CWnd)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

TEST_F(Dialogs, AnOwnerDrawnButtonAsksItsParentToDrawAndClicksOnReleaseInside)
{
  DrawItemParent parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  CButton button;
  // The rectangle from 10,20 to 90,41 gives an 80x21 button.
  ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, RECT{10, 20, 90, 41}, &parent, 6));

  qorwin::paint(parent.m_hWnd);
  ASSERT_EQ(parent.items.size(), 1u);
  const DRAWITEMSTRUCT& first = parent.items[0];
  EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(first.CtlID, 6u);
  EXPECT_EQ(first.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(first.itemState, 0u);
  // rcItem is in the button's own coordinates: 80 wide and 21 high.
  EXPECT_EQ(first.rcItem.right, 80);
  EXPECT_EQ(first.rcItem.bottom, 21);

  // A press takes focus and capture; moving off and releasing outside clicks nothing.
  qorwin::mouseDown(button.m_hWnd, 5, 5);
  EXPECT_EQ(GetFocus(), button.m_hWnd);
  EXPECT_EQ(GetCapture(), button.m_hWnd);
  // Releasing at x = 200, outside the 80-pixel-wide button, ends the capture without a click.
  qorwin::mouseUp(button.m_hWnd, 200, 5);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_TRUE(parent.commands.empty());
  // A press and release inside the button sends WM_COMMAND with id 6 and BN_CLICKED.
  qorwin::click(button.m_hWnd, 5, 5);
  EXPECT_EQ(parent.commands, (std::vector<WPARAM>{MAKEWPARAM(6, BN_CLICKED)}));

  EnableWindow(button.m_hWnd, FALSE);
  qorwin::paint(parent.m_hWnd);
  // A repaint after disabling reports ODS_DISABLED to the parent.
  EXPECT_EQ(parent.items.back().itemState, static_cast<UINT>(ODS_DISABLED));
}

TEST_F(Dialogs, DisablingAWindowTakesTheMouseFromItAndItsChildrenOnly)
{
  CWnd parent, other;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"parent", WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  ASSERT_TRUE(other.CreateEx(0, nullptr, u"other", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr));
  CButton button;
  ASSERT_TRUE(button.Create(u"Go", WS_CHILD | WS_VISIBLE, RECT{10, 20, 90, 41}, &parent, 6));
  qorwin::mouseDown(button.m_hWnd, 5, 5);
  ASSERT_EQ(GetCapture(), button.m_hWnd);
  // Disabling an unrelated top-level window keeps the button's capture.
  EnableWindow(other.m_hWnd, FALSE);
  EXPECT_EQ(GetCapture(), button.m_hWnd) << "another window's state leaves the press alone";
  // Disabling the button's parent removes the capture from the child.
  EnableWindow(parent.m_hWnd, FALSE);
  EXPECT_EQ(GetCapture(), nullptr) << "a child of a disabled window holds no capture";
}

// GDI: measuring text and the drawing records.

TEST_F(Dialogs, TextIsMeasuredLineByLineWithTheFontsGlyphWidths)
{
  // Tahoma 9 points at 96 dpi: 14-pixel lines; each line as wide as its own glyphs.
  HDC dc = GetDC(nullptr);
  // A height of −12 asks for a 12-pixel character height.
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  auto widthOf = [dc](const std::u16string& line) {
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx;
  };
  const LONG hello = widthOf(u"Hello"), helloWorld = widthOf(u"Hello world");
  EXPECT_GT(hello, 0);
  // "Hello world" is wider than "Hello" plus "world" because of the space between them.
  EXPECT_GT(helloWorld, hello + widthOf(u"world"));
  struct Case
  {
    const char16_t* text;
    LONG width;
    UINT format;
    std::vector<std::u16string> lines; // as broken
  } cases[] = {
      {u"Hello world", 1000, DT_SINGLELINE, {u"Hello world"}},
      {u"Hello world", helloWorld - 1, DT_WORDBREAK, {u"Hello", u"world"}},
      {u"Hello world", helloWorld, DT_WORDBREAK, {u"Hello world"}},
      {u"a b c d e f", 1, DT_WORDBREAK, {u"a", u"b", u"c", u"d", u"e", u"f"}},
      {u"a b c d e f", widthOf(u"a b c"), DT_WORDBREAK, {u"a b c", u"d e f"}},
      {u"Incomprehensibilities here",
       30,
       DT_WORDBREAK,
       {u"Incomprehensibilities", u"here"}}, // a long word keeps its own line
      {u"&File", 100, DT_SINGLELINE, {u"File"}},
      {u"&File", 100, DT_SINGLELINE | DT_NOPREFIX, {u"&File"}},
      {u"a&&b", 100, DT_SINGLELINE, {u"a&b"}},
      {u"one\r\ntwo", 100, 0, {u"one", u"two"}},
      {u"one\r\ntwo", 100, DT_SINGLELINE, {u"onetwo"}},
  };
  for (const Case& c : cases) {
    const std::string what(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    LONG widest = 0;
    for (const std::u16string& line : c.lines)
      widest = std::max(widest, widthOf(line));
    // Worked example: at width helloWorld − 1, the text breaks into two lines, so DT_CALCRECT
    // returns 28. It sets bottom to 28 and right to the wider of "Hello" and "world". The starting
    // bottom of 7 plays no part.
    const LONG height = 14 * static_cast<LONG>(c.lines.size());
    RECT r{0, 0, c.width, 7};
    EXPECT_EQ(DrawTextW(dc, c.text, -1, &r, c.format | DT_CALCRECT), height) << what;
    EXPECT_EQ(r.right, widest) << what;
    EXPECT_EQ(r.bottom, height) << what;
  }
  // An empty text has no width; on a single line it is one line high, across lines it has no height.
  // Either way the answer is one line's height.
  for (UINT format : {UINT(DT_SINGLELINE), UINT(DT_SINGLELINE | DT_VCENTER), UINT(DT_WORDBREAK), UINT(0)}) {
    RECT r{10, 20, 110, 27};
    EXPECT_EQ(DrawTextW(dc, u"", -1, &r, format | DT_CALCRECT), 14) << format;
    EXPECT_EQ(r.left, 10) << format;
    EXPECT_EQ(r.right, 10) << format;
    EXPECT_EQ(r.top, 20) << format;
    // Worked example: a single line gives 20 + 14 = 34, while other formats keep the bottom at 20.
    EXPECT_EQ(r.bottom, (format & DT_SINGLELINE) ? 34 : 20) << format;
  }
  // An end ellipsis keeps the longest start that fits with it.
  const LONG box = widthOf(u"Hello w...");
  RECT r{0, 0, box, 14};
  DrawTextW(dc, u"Hello world", -1, &r, DT_SINGLELINE | DT_END_ELLIPSIS);
  // Drawing on the screen DC is recorded under a null window.
  const std::vector<qorwin::DrawRecord> records = qorwin::drawRecords(nullptr);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.back().text, u"Hello w...");
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
}

// The text renderer refuses the characters Unicode keeps out of interchange (U+FFFE, U+FFFF of every
// plane and U+FDD0 to U+FDEF): such a text, measured or drawn, is shown with replacement marks and leaves
// the measures of every later text in the same font as they were.
TEST_F(Dialogs, ATextWithACharacterKeptOutOfInterchangeLeavesLaterTextsMeasured)
{
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  auto widthOf = [dc](const std::u16string& line) {
    SIZE size{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx;
  };
  const LONG hello = widthOf(u"Hello");
  ASSERT_GT(hello, 0);
  // The bitmap starts black, and text is drawn white on a transparent background, so any non-black
  // pixel shows that something was drawn.
  BYTE pixels[40 * 20 * 4] = {};
  HBITMAP bitmap = CreateBitmap(40, 20, 1, 32, pixels);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldMemoryFont = SelectObject(memory, font);
  SetTextColor(memory, RGB(255, 255, 255));
  SetBkMode(memory, TRANSPARENT);
  // The lines mix refused characters with ordinary ones. U+1FFFE and U+10FFFF are written as
  // surrogate pairs.
  const std::u16string lines[] = {u"a\uFFFE", u"\uFFFF",     u"\uFDD0b",
                                  u"\uFDEF",  u"\U0001FFFE", u"x\U0010FFFFy"};
  for (const std::u16string& line : lines) {
    // The line's index comes from its position in the array.
    SCOPED_TRACE("line " + std::to_string(&line - lines));
    EXPECT_GT(widthOf(line), 0);
    // Drawn white on the black bitmap: the line shows, its refused character as a replacement mark.
    RECT r{0, 0, 40, 20};
    RECT blank{0, 0, 40, 20};
    FillRect(memory, &blank, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DrawTextW(memory, line.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    bool inked = false;
    for (int x = 0; x < 40 && !inked; ++x)
      for (int y = 0; y < 20 && !inked; ++y)
        inked = GetPixel(memory, x, y) != RGB(0, 0, 0);
    EXPECT_TRUE(inked);
    // After each refused text, "Hello" must measure exactly as before.
    EXPECT_EQ(widthOf(u"Hello"), hello);
  }
  SelectObject(memory, oldMemoryFont);
  SelectObject(memory, oldBitmap);
  DeleteDC(memory);
  DeleteObject(bitmap);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
}
TEST_F(Dialogs, DrawingIsRecordedWithItsColoursAndTheDisplayDpiIsSettable)
{
  HWND window =
      CreateWindowExW(0, u"Static", u"", WS_VISIBLE, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
  HDC dc = GetDC(window);
  // A DC that already exists reports the new dpi once setDisplayDpi changes it.
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  qorwin::setDisplayDpi(144);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 144);
  RECT clip;
  // The window DC clips to the 100x50 window.
  EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
  EXPECT_EQ(clip.right, 100);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT box{1, 2, 30, 40};
  FillRect(dc, &box, red);
  FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkMode(dc, TRANSPARENT);
  RECT text{0, 0, 100, 50};
  DrawTextW(dc, u"Hi", -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SIZE hi{};
  GetTextExtentPoint32W(dc, u"Hi", 2, &hi);
  ReleaseDC(window, dc);
  DeleteObject(red);

  std::vector<qorwin::DrawRecord> records = qorwin::drawRecords(window);
  ASSERT_EQ(records.size(), 2u); // a null brush draws nothing
  EXPECT_EQ(records[0].op, qorwin::DrawRecord::FillRect);
  EXPECT_EQ(records[0].color, RGB(255, 0, 0));
  EXPECT_EQ(records[0].rect.bottom, 40);
  EXPECT_EQ(records[1].op, qorwin::DrawRecord::Text);
  EXPECT_EQ(records[1].text, u"Hi");
  EXPECT_EQ(records[1].color, RGB(1, 2, 3));
  EXPECT_EQ(records[1].backgroundMode, TRANSPARENT);
  // The system font is 16 pixels high, on 19-pixel lines, centred.
  EXPECT_EQ(records[1].rect.left, (100 - hi.cx) / 2);
  EXPECT_EQ(records[1].rect.right - records[1].rect.left, hi.cx);
  // Worked example: 19-pixel lines centred in 50 give (50 − 19) / 2 = 15.5, truncated to 15.
  EXPECT_EQ(records[1].rect.top, 15);

  // The display is process-wide; the layer's reset puts it back for the next test.
  qorwin::setScreenSize(800, 600);
  qorwin::resetState();
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
}

} // namespace test_dialogs
