// The window table: creation and destruction order, window data, the tree, enumeration, properties and
// message-only windows.
#include "win/WinTest.h"
#include "win/Windows.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace test_windows {

struct Logged
{
  HWND window;
  UINT message;
};
// The log is global because the window procedures get no pointer to the fixture. SetUp empties it,
// and tests empty it again just before the step they inspect, so messages from windows created
// earlier don't count.
std::vector<Logged> logged;

// Records each message before default handling, in the order it arrives, including the messages
// sent from inside CreateWindowExW and DestroyWindow.
LRESULT CALLBACK loggingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  logged.push_back({window, message});
  return DefWindowProcW(window, message, wParam, lParam);
}

// Answering -1 to WM_CREATE makes CreateWindowExW fail. The log still holds the handle the window
// had until then, so a test can check that it no longer exists.
LRESULT CALLBACK failingCreateProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  logged.push_back({window, message});
  if (message == WM_CREATE)
    return -1;
  return DefWindowProcW(window, message, wParam, lParam);
}

// b is taken by value so a braced literal such as {110, 220, 140, 260} can be passed. EqualRect
// compares all four edges.
bool sameRect(const RECT& a, RECT b)
{
  return EqualRect(&a, &b);
}

class Windows : public ::testing::Test
{
protected:
  // Each test asserts that these registrations succeed, so neither name may already be registered
  // when a test begins.
  void SetUp() override
  {
    logged.clear();
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof cls;
    cls.lpfnWndProc = loggingProc;
    cls.lpszClassName = u"Logging";
    ASSERT_NE(RegisterClassExW(&cls), 0);
    cls.lpszClassName = u"OWL.Document";
    ASSERT_NE(RegisterClassExW(&cls), 0);
  }
  void TearDown() override { qorwin::resetState(); }

  // Every window gets the same rectangle (1, 2, 30, 40). The id goes in the menu slot, which for a
  // child is its control id. With WS_POPUP, the parent given here becomes the owner instead.
  HWND create(HWND parent, DWORD style = WS_VISIBLE, LPCWSTR cls = u"Logging", int id = 0)
  {
    return CreateWindowExW(0, cls, u"", style, 1, 2, 30, 40, parent,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  // Keeps only this window's entries, in arrival order.
  std::vector<UINT> messagesOf(HWND window)
  {
    std::vector<UINT> out;
    for (auto& l : logged)
      if (l.window == window)
        out.push_back(l.message);
    return out;
  }
};

TEST_F(Windows, CreationSendsMessagesInTheSystemsOrder)
{
  HWND top = create(nullptr, 0);
  // Clears the top-level window's own creation messages so that only the child's creation, and
  // what it sends its parent, are compared.
  logged.clear();
  HWND child = create(top, WS_CHILD | WS_VISIBLE, u"Logging", 7);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(messagesOf(child),
            (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
  // The only message the parent gets is the notification of its child's creation.
  EXPECT_EQ(messagesOf(top), (std::vector<UINT>{WM_PARENTNOTIFY}));
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetDlgItem(top, 7), child);
}

TEST_F(Windows, FailedCreationLeavesNoWindow)
{
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = failingCreateProc;
  cls.lpszClassName = u"Failing";
  ASSERT_NE(RegisterClassExW(&cls), 0);
  EXPECT_EQ(create(nullptr, 0, u"Failing"), nullptr);
  ASSERT_FALSE(logged.empty());
  // The first logged message went to the window being created, since WM_NCCREATE is sent before
  // anything else.
  HWND gone = logged.front().window;
  EXPECT_FALSE(IsWindow(gone));
  EXPECT_EQ(logged.back().message, static_cast<UINT>(WM_NCDESTROY));
  // An unknown class fails before any window exists, and the reason is left in the last error.
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", u"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr),
            nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
}

TEST_F(Windows, DestructionRunsDestroyParentFirstAndFreesChildrenFirst)
{
  HWND top = create(nullptr);
  HWND child = create(top, WS_CHILD);
  HWND grandChild = create(child, WS_CHILD);
  HWND owned = create(top, WS_POPUP); // owned, not a child
  ASSERT_EQ(GetWindow(owned, GW_OWNER), top);
  // A property and a timer on the child, so the test can check that destroying its top-level
  // window frees both.
  SetPropW(child, u"p", reinterpret_cast<HANDLE>(1));
  SetTimer(child, 5, 100, nullptr);
  logged.clear();
  ASSERT_TRUE(DestroyWindow(top));
  std::vector<std::pair<HWND, UINT>> order;
  for (auto& l : logged)
    if (l.message == WM_DESTROY || l.message == WM_NCDESTROY)
      order.emplace_back(l.window, l.message);
  // Owned windows go before their owner. WM_DESTROY reaches the parent before its children, while
  // WM_NCDESTROY reaches the children first and the parent last.
  std::vector<std::pair<HWND, UINT>> expected{
      {owned, WM_DESTROY},      {owned, WM_NCDESTROY},      {top, WM_DESTROY},     {child, WM_DESTROY},
      {grandChild, WM_DESTROY}, {grandChild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {top, WM_NCDESTROY}};
  EXPECT_EQ(order, expected);
  for (HWND w : {top, child, grandChild, owned})
    EXPECT_FALSE(IsWindow(w));
  EXPECT_EQ(qorwin::timerCount(), 0u);
  EXPECT_EQ(GetPropW(child, u"p"), nullptr);
  // Handles are never reused.
  HWND again = create(nullptr);
  for (HWND w : {top, child, grandChild, owned})
    EXPECT_NE(again, w);
}

TEST_F(Windows, WindowDataAnswersParentOwnerInstanceAndClass)
{
  auto instance = reinterpret_cast<HINSTANCE>(0x7f0000001000);
  HWND main = CreateWindowExW(0, u"Logging", u"Main", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              instance, nullptr);
  HWND child = create(main, WS_CHILD);
  HWND popup = create(child, WS_POPUP); // its owner is the top-level window above the child
  // For a child this reads the parent, for a popup its owner, and for a top-level window with
  // neither it reads 0.
  EXPECT_EQ(GetWindowLongW(child, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(main));
  EXPECT_EQ(GetWindowLongW(popup, GWL_HWNDPARENT), reinterpret_cast<LONG_PTR>(main));
  EXPECT_EQ(GetWindowLongW(main, GWL_HWNDPARENT), 0);
  EXPECT_EQ(GetWindowLongW(main, GWL_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));
  EXPECT_EQ(GetWindowLongA(main, GWL_HINSTANCE), reinterpret_cast<LONG_PTR>(instance));

  WCHAR wide[256];
  char narrow[8];
  // The count leaves out the terminator: "Logging" is 7.
  EXPECT_EQ(GetClassNameW(main, wide, 256), 7);
  EXPECT_EQ(std::u16string(wide), u"Logging");
  // A buffer of 5 holds 4 characters and the terminator.
  EXPECT_EQ(GetClassNameA(main, narrow, 5), 4); // truncated, terminated
  EXPECT_STREQ(narrow, "Logg");
  EXPECT_TRUE(IsWindowUnicode(main));

  WNDCLASSEXA ansi{};
  ansi.cbSize = sizeof ansi;
  ansi.lpfnWndProc = loggingProc;
  ansi.lpszClassName = "Ansi";
  ASSERT_NE(RegisterClassExA(&ansi), 0);
  HWND narrowWindow = CreateWindowExA(0, "ansi", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(narrowWindow, nullptr); // class names ignore case
  EXPECT_FALSE(IsWindowUnicode(narrowWindow));
  // The name comes back as it was registered, "Ansi", not as it was looked up.
  EXPECT_EQ(GetClassNameA(narrowWindow, narrow, 8), 4);
  EXPECT_STREQ(narrow, "Ansi");

  EXPECT_TRUE(SetWindowTextW(main, u"Renamed"));
  EXPECT_EQ(GetWindowTextLengthW(main), 7);
  // A buffer of 4 gives back 3 characters.
  EXPECT_EQ(GetWindowTextW(main, wide, 4), 3);
  EXPECT_EQ(std::u16string(wide), u"Ren");
}

TEST_F(Windows, EnumerationFollowsTheTreeInZOrder)
{
  HWND first = create(nullptr);
  HWND second = create(nullptr); // a new top-level window goes on top
  HWND a = create(first, WS_CHILD);
  HWND a1 = create(a, WS_CHILD);
  HWND b = create(first, WS_CHILD); // a new child goes below its siblings
  HWND messageOnly = create(HWND_MESSAGE, 0);
  ASSERT_NE(messageOnly, nullptr);

  std::vector<HWND> seen;
  auto collect = [](HWND w, LPARAM p) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(p)->push_back(w);
    return TRUE;
  };
  EXPECT_TRUE(EnumWindows(collect, reinterpret_cast<LPARAM>(&seen)));
  // Only top-level windows, topmost first. The message-only window is not among them.
  EXPECT_EQ(seen, (std::vector<HWND>{second, first}));
  seen.clear();
  EXPECT_TRUE(EnumChildWindows(first, collect, reinterpret_cast<LPARAM>(&seen)));
  // Depth first: a, then a's child a1, then the sibling b.
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));

  // A callback that answers FALSE stops the walk.
  int calls = 0;
  auto stop = [](HWND, LPARAM p) -> BOOL {
    ++*reinterpret_cast<int*>(p);
    return FALSE;
  };
  // The walk's result is FALSE, and the callback ran for the first child only.
  EXPECT_FALSE(EnumChildWindows(first, stop, reinterpret_cast<LPARAM>(&calls)));
  EXPECT_EQ(calls, 1);

  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  // HWND_TOP moves b to the head of first's children, so GW_CHILD now answers b.
  EXPECT_TRUE(SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE));
  EXPECT_EQ(GetWindow(first, GW_CHILD), b);
  EXPECT_TRUE(IsChild(first, a1));
  EXPECT_FALSE(IsChild(second, a1));
  EXPECT_EQ(GetAncestor(a1, GA_ROOT), first);
}

TEST_F(Windows, VisibilityNeedsEveryAncestorVisible)
{
  HWND top = create(nullptr, 0);
  HWND child = create(top, WS_CHILD | WS_VISIBLE);
  // The child has WS_VISIBLE, but its hidden parent keeps it from being visible.
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_FALSE(ShowWindow(top, SW_SHOW)); // answers the previous state
  EXPECT_TRUE(IsWindowVisible(child));
  // TRUE because the child was visible before it was hidden.
  EXPECT_TRUE(ShowWindow(child, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(child));
  EXPECT_TRUE(IsWindowVisible(top));
}

// Showing a window activates it as the system does: a top-level window shown by a command that
// activates; never a child, never one shown without activation, and SW_SHOW of a window already shown
// changes nothing.
TEST_F(Windows, ShowingActivatesATopLevelWindowOnlyByACommandThatActivates)
{
  HWND active = create(nullptr);
  const struct
  {
    const char* what;
    bool child;
    int command;
    bool activates;
  } cases[] = {
      {"SW_SHOW", false, SW_SHOW, true},       {"SW_SHOWNORMAL", false, SW_SHOWNORMAL, true},
      {"SW_RESTORE", false, SW_RESTORE, true}, {"SW_SHOWNOACTIVATE", false, SW_SHOWNOACTIVATE, false},
      {"SW_SHOWNA", false, SW_SHOWNA, false},  {"a child by SW_SHOW", true, SW_SHOW, false}};
  for (const auto& c : cases) {
    // The activation is reset before each case so that the result reflects only that case's
    // ShowWindow.
    SetActiveWindow(active);
    // Created without WS_VISIBLE, so the ShowWindow below is what shows it.
    HWND shown = create(c.child ? active : nullptr, c.child ? WS_CHILD : 0);
    ShowWindow(shown, c.command);
    EXPECT_TRUE(IsWindowVisible(shown)) << c.what;
    EXPECT_EQ(GetActiveWindow(), c.activates ? shown : active) << c.what;
  }
  // The default style includes WS_VISIBLE, so this window is already shown.
  HWND visible = create(nullptr);
  SetActiveWindow(active);
  ShowWindow(visible, SW_SHOW);
  EXPECT_EQ(GetActiveWindow(), active);
}

TEST_F(Windows, GeometryIsRelativeToTheParent)
{
  HWND top = CreateWindowExW(0, u"Logging", u"", 0, 100, 200, 300, 400, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, u"Logging", u"", WS_CHILD, 10, 20, 30, 40, top, nullptr, nullptr, nullptr);
  RECT r;
  ASSERT_TRUE(GetWindowRect(child, &r));
  // The parent's origin (100, 200) plus the child's (10, 20) gives (110, 220), and the 30 by 40
  // size gives (140, 260). The parent has no frame, so its client origin is its window origin.
  EXPECT_TRUE(sameRect(r, {110, 220, 140, 260}));
  ASSERT_TRUE(GetClientRect(child, &r));
  EXPECT_TRUE(sameRect(r, {0, 0, 30, 40}));
  logged.clear();
  ASSERT_TRUE(MoveWindow(child, 5, 5, 30, 50, TRUE));
  // A move that also resizes sends the changing and changed pair first, then WM_SIZE before
  // WM_MOVE.
  EXPECT_EQ(messagesOf(child),
            (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE}));
  POINT p{1, 1};
  ClientToScreen(child, &p);
  // The parent's 100, plus the new x of 5, plus the point's 1 gives 106; likewise 200 + 5 + 1
  // gives 206.
  EXPECT_EQ(p.x, 106);
  EXPECT_EQ(p.y, 206);
}

TEST_F(Windows, PropertiesBelongToOneWindowAndIgnoreCase)
{
  HWND a = create(nullptr);
  HWND b = create(nullptr);
  auto one = reinterpret_cast<HANDLE>(1), two = reinterpret_cast<HANDLE>(2);
  EXPECT_TRUE(SetPropW(a, u"WidgetId", one));
  // Property names are matched without regard to case.
  EXPECT_EQ(GetPropW(a, u"widgetid"), one);
  EXPECT_EQ(GetPropW(b, u"WidgetId"), nullptr);
  EXPECT_TRUE(SetPropW(a, u"WidgetId", two)); // replaces
  EXPECT_EQ(GetPropW(a, u"WidgetId"), two);
  // Removing a property returns the value it held. Removing it again finds nothing and returns
  // null.
  EXPECT_EQ(RemovePropW(a, u"WidgetId"), two);
  EXPECT_EQ(GetPropW(a, u"WidgetId"), nullptr);
  EXPECT_EQ(RemovePropW(a, u"WidgetId"), nullptr);
  // Without a window, nothing is stored.
  EXPECT_FALSE(SetPropW(nullptr, u"x", one));
}

TEST_F(Windows, MessageOnlyWindowsAreFoundOnlyUnderTheMessageParent)
{
  HWND m = CreateWindowExW(0, u"Logging", u"hidden", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(FindWindowExW(HWND_MESSAGE, nullptr, u"Logging", u"hidden"), m);
  // FindWindowW searches top-level windows only, so a message-only window stays hidden from it.
  EXPECT_EQ(FindWindowW(u"Logging", u"hidden"), nullptr);
  // Created under HWND_MESSAGE, yet it reports no parent.
  EXPECT_EQ(GetParent(m), nullptr);
  EXPECT_EQ(GetAncestor(m, GA_PARENT), nullptr);
  int count = 0;
  EnumWindows([](HWND, LPARAM p) -> BOOL { return ++*reinterpret_cast<int*>(p), TRUE; },
              reinterpret_cast<LPARAM>(&count));
  // m is the only window in this test, so EnumWindows calls back for nothing.
  EXPECT_EQ(count, 0);
  // The length of "hidden", without a terminator.
  EXPECT_EQ(SendMessageW(m, WM_GETTEXTLENGTH, 0, 0), 6);
}

TEST_F(Windows, ClassesAreRegisteredOnceAndKeptWhileUsed)
{
  WNDCLASSEXW cls{};
  cls.cbSize = sizeof cls;
  cls.lpfnWndProc = loggingProc;
  cls.lpszClassName = u"LOGGING";
  // "LOGGING" collides with the "Logging" registered in SetUp, since class names ignore case.
  EXPECT_EQ(RegisterClassExW(&cls), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  HWND w = create(nullptr);
  // A class can't be unregistered while a window of it exists.
  EXPECT_FALSE(UnregisterClassW(u"Logging", nullptr));
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClassW(u"Logging", nullptr));
  // Once unregistered, the class can no longer create windows.
  EXPECT_EQ(create(nullptr), nullptr);
}

} // namespace test_windows
