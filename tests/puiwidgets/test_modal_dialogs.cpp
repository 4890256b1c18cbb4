// Platform modal dialogs: the button row, answers by Enter, Esc and clicks, dismiss flags, nesting,
// the running flag and the first text field's focus.
#include "aip/qoraipIllustrator.h"
#include "aip/qoraipSuitePointers.h"
#include "app/Context.h"
#include "app/Runtime.h"
#include "hostapi/ContextSuite.h"
#include "hostapi/UserInterfaceThemeSuite.h"
#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiCheckbox.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiPanel.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiWinMfcModalDialog.h"
#include "puiwidgetsFixture.h"

#include <cmath>
#include <memory>
#include <stdexcept>

namespace test_modal_dialogs {

using puiwidgetstest::PlainWidget;
using qor::pui::ModalDialog;

// Counts its runs.
struct Counter
{
  int runs = 0;
  void run() { ++runs; }
  // Each call allocates a new callback bound to this counter's run(), so the counter must outlive
  // every button that holds one.
  qor::utils::Callback* callback() { return new qor::utils::__Callback<Counter>(this, &Counter::run); }
};

// A button that shows, with a callback that counts on the counter when there is one.
struct Shown : ModalDialog::ButtonOptions
{
  // With no counter the callback stays null, so the button shows and dismisses but nothing counts
  // its presses.
  explicit Shown(Counter* counter = nullptr, bool dismisses = true)
  {
    show = true;
    this->dismisses = dismisses;
    callback = counter ? counter->callback() : nullptr;
  }
};

// Adds two helpers that read native window state, which the tests compare with the widget layer's
// own units.
class ModalDialogs : public puiwidgetstest::Started
{
protected:
  // Asks the dialog window for its font with WM_GETFONT and reads that font's LOGFONTW. The struct
  // is zeroed first, so a failed read leaves height 0 and an empty face name.
  static LOGFONTW dialogFont(const ModalDialog& dialog)
  {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(dialog.dialog()->m_hWnd, WM_GETFONT, 0, 0)),
               sizeof font, &font);
    return font;
  }
  // GetWindowRect gives screen coordinates. Mapping its two corners into the parent's client space
  // yields the control's place as its dialog lays it out.
  static RECT controlRect(qor::pui::Widget* widget)
  {
    RECT r;
    GetWindowRect(widget->control()->m_hWnd, &r);
    MapWindowPoints(nullptr, GetParent(widget->control()->m_hWnd), reinterpret_cast<LPPOINT>(&r), 2);
    return r;
  }
};

// In a 300 wide dialog the default button's left is 300 - 100 = 200. The cancel button sits 90
// further left at 110: its 80 width plus a 10 gap.
TEST_F(ModalDialogs, TheButtonRowSitsAtTheBottomRightAndTheSizeLeavesItOut)
{
  start();
  ModalDialog both("Both", qor::aip::Size(300, 200), Shown(), Shown());
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  qor::aip::Rect ok = both.defaultButton()->frame();
  qor::aip::Rect cancel = both.cancelButton()->frame();
  EXPECT_EQ(ok.origin.x, 200);
  EXPECT_EQ(ok.origin.y, 220 - frame);
  EXPECT_EQ(cancel.origin.x, 110);
  EXPECT_EQ(ok.size.width, 80);
  EXPECT_EQ(cancel.size.width, 80);
  EXPECT_EQ(both.size().width, 300);
  EXPECT_EQ(both.size().height, 200);
  EXPECT_EQ(both.defaultButton()->style(), 2);
  EXPECT_EQ(both.cancelButton()->style(), 1);
  RECT client;
  GetClientRect(both.window()->nativeWindow()->m_hWnd, &client);
  // The client area is 260 high while size() reports 200, so 60 pixels of the window hold the
  // button row that size() leaves out.
  EXPECT_EQ(client.bottom, 260);
  EXPECT_EQ(both.title(), "Both");
  // Centred on the screen, each coordinate rounded half away from zero.
  RECT outer;
  GetWindowRect(both.dialog()->m_hWnd, &outer);
  // For odd differences the half is rounded away from zero. For example, 1920 / 2.0 - 301 / 2.0 =
  // 809.5 becomes 810.
  EXPECT_EQ(outer.left, std::lround(GetSystemMetrics(SM_CXSCREEN) / 2.0 - (outer.right - outer.left) / 2.0));
  EXPECT_EQ(outer.top, std::lround(GetSystemMetrics(SM_CYSCREEN) / 2.0 - (outer.bottom - outer.top) / 2.0));
  // The standard labels come from the localiser.
  EXPECT_FALSE(both.defaultButton()->text().empty());

  // With a default-constructed first option there is no default button. The cancel button then
  // takes the rightmost slot at x 200.
  ModalDialog cancelOnly("Cancel only", qor::aip::Size(300, 200), ModalDialog::ButtonOptions(), Shown());
  EXPECT_EQ(cancelOnly.cancelButton()->frame().origin.x, 200);
  EXPECT_EQ(cancelOnly.defaultButton(), nullptr);

  // Resizing keeps the buttons at the bottom-right corner.
  both.setSize(qor::aip::Size(400, 250));
  EXPECT_EQ(both.size().width, 400);
  EXPECT_EQ(both.size().height, 250);
  // After the resize, 400 - 100 = 300, and the top follows the new height: 250 + 20 - frame.
  EXPECT_EQ(both.defaultButton()->frame().origin.x, 300);
  EXPECT_EQ(both.defaultButton()->frame().origin.y, 270 - frame);
}

// Tahoma of 9 points, 10 in the languages of codes 8 to 10.
TEST_F(ModalDialogs, TheDialogsFontIsLargerInThreeLanguages)
{
  start();
  // Codes 7 and 11 sit just outside the range 8 to 10, so both ends of it are checked. The
  // negative heights are character heights in pixels.
  const struct
  {
    int32_t code;
    LONG height;
  } rows[] = {{7, -12}, {8, -13}, {9, -13}, {10, -13}, {11, -12}};
  for (const auto& row : rows) {
    // The language is set before each dialog is made, so every row's dialog is built under that
    // row's language.
    app.area<hostsim::Runtime>().setLanguage("l" + std::to_string(row.code), row.code);
    ModalDialog dialog("Font", qor::aip::Size(100, 50));
    const LOGFONTW font = dialogFont(dialog);
    EXPECT_EQ(font.lfHeight, row.height) << row.code;
    EXPECT_EQ(std::u16string(font.lfFaceName), u"Tahoma") << row.code;
  }
}

TEST_F(ModalDialogs, EnterEscAndClicksEndTheDialogWithTheirResult)
{
  start();
  // result is 1 for an answer by the default button and 2 for the cancel button. The two run
  // counts show which button's callback ran.
  struct Case
  {
    const char* what;
    int key;           // a key, or 0 for a click
    bool clickDefault; // which button a click presses
    int result;
    int defaultRuns, cancelRuns;
  } cases[] = {
      {"Enter", VK_RETURN, false, 1, 1, 0},
      {"Esc", VK_ESCAPE, false, 2, 0, 1},
      {"click on the default button", 0, true, 1, 1, 0},
      {"click on the cancel button", 0, false, 2, 0, 1},
  };
  for (const Case& c : cases) {
    Counter ok, cancel;
    ModalDialog dialog("Answer", qor::aip::Size(300, 200), Shown(&ok), Shown(&cancel));
    bool showing = false;
    // The hook runs inside the dialog's modal loop. It records the running flag there, then posts
    // the key or clicks 5 pixels inside the chosen button.
    qorwin::setModalHook([&](HWND) {
      showing = globals()->modalDialogShowing;
      if (c.key)
        qorwin::postKey(c.key);
      else
        qorwin::click((c.clickDefault ? dialog.defaultButton() : dialog.cancelButton())->control()->m_hWnd, 5,
                      5);
    });
    dialog.show();
    EXPECT_EQ(dialog.result(), c.result) << c.what;
    EXPECT_EQ(ok.runs, c.defaultRuns) << c.what;
    EXPECT_EQ(cancel.runs, c.cancelRuns) << c.what;
    EXPECT_TRUE(showing) << c.what;
    // After show() returns, the running flag is back to false and the dialog is hidden.
    EXPECT_FALSE(globals()->modalDialogShowing) << c.what;
    EXPECT_FALSE(dialog.dialog()->IsWindowVisible()) << c.what;
    // The absence of this message shows the loop was ended by the posted input, not by running out
    // of messages.
    EXPECT_EQ(qorwin::debugOutput().find("nothing left to do"), std::string::npos) << c.what;
  }
}

TEST_F(ModalDialogs, AButtonThatDoesNotDismissLeavesTheDialogOpenButEnterEndsIt)
{
  start();
  Counter ok;
  ModalDialog dialog("Stay", qor::aip::Size(300, 200), Shown(&ok, false), Shown());
  int resultAfterClick = -1;
  bool openAfterClick = false;
  // The click runs the non-dismissing default button. The result already reads 1 but the window
  // stays visible; the posted Enter then runs the callback a second time and ends the loop.
  qorwin::setModalHook([&](HWND window) {
    qorwin::click(dialog.defaultButton()->control()->m_hWnd, 5, 5);
    resultAfterClick = dialog.result();
    openAfterClick = IsWindowVisible(window) != FALSE;
    qorwin::postKey(VK_RETURN);
  });
  dialog.show();
  EXPECT_EQ(resultAfterClick, 1);
  EXPECT_TRUE(openAfterClick);
  EXPECT_EQ(ok.runs, 2); // the click and Enter
  EXPECT_EQ(dialog.result(), 1);

  // Shown again, it runs again; unanswered, it ends as if Esc were pressed.
  qorwin::setModalHook(nullptr);
  dialog.show();
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_NE(qorwin::debugOutput().find("Modal loop of \"Stay\" has nothing left to do"), std::string::npos);
}

TEST_F(ModalDialogs, ADialogOpenedFromARunningOneIsOwnedByIt)
{
  start();
  HWND main = reinterpret_cast<HWND>(app.area<hostsim::Context>().mainWindow());
  // Each dialog made adds one entry to this list, and a destroyed dialog removes its entry. The
  // list is compared against this starting count.
  size_t dialogs = globals()->modalDialogs.size();
  ModalDialog first("First", qor::aip::Size(200, 100), ModalDialog::ButtonOptions(), Shown());
  EXPECT_EQ(GetWindow(first.dialog()->m_hWnd, GW_OWNER), main);
  std::unique_ptr<ModalDialog> second;
  HWND secondOwner = nullptr;
  bool firstEnabled = true;
  // The hook runs once per loop and tells the two dialogs apart by window. In the first loop it
  // makes and shows the second dialog, whose own loop re-enters the hook and takes the else
  // branch. Only after that loop ends does Enter go to the first dialog.
  qorwin::setModalHook([&](HWND window) {
    if (window == first.dialog()->m_hWnd) {
      second.reset(
          new ModalDialog("Second", qor::aip::Size(200, 100), ModalDialog::ButtonOptions(), Shown()));
      secondOwner = GetWindow(second->dialog()->m_hWnd, GW_OWNER);
      second->show();
      qorwin::postKey(VK_RETURN);
    } else {
      // While the nested dialog runs, the dialog that owns it is disabled.
      firstEnabled = IsWindowEnabled(first.dialog()->m_hWnd) != FALSE;
      qorwin::postKey(VK_ESCAPE);
    }
  });
  first.show();
  EXPECT_EQ(secondOwner, first.dialog()->m_hWnd);
  EXPECT_FALSE(firstEnabled);
  EXPECT_EQ(second->result(), 2);
  EXPECT_EQ(first.result(), 1);
  // When the nested loop ends, the first dialog is enabled again.
  EXPECT_TRUE(IsWindowEnabled(first.dialog()->m_hWnd));
  // Both dialogs are still alive here, so two entries were added.
  EXPECT_EQ(globals()->modalDialogs.size(), dialogs + 2);
  // Destroying the nested dialog removes its entry, while the first dialog's entry stays.
  second.reset();
  EXPECT_EQ(globals()->modalDialogs.size(), dialogs + 1);
}

TEST_F(ModalDialogs, WhileTheLoopRunsTheOwnerAndAFrameMainWindowAreDisabled)
{
  start();
  HWND main = reinterpret_cast<HWND>(app.area<hostsim::Context>().mainWindow());
  // MFC's main window of the thread: disabled too when it is a frame window.
  struct Frame : CWnd
  {
    explicit Frame(bool frame) : frame(frame) {}
    BOOL IsFrameWnd() const override { return frame ? TRUE : FALSE; }
    bool frame;
  };
  for (bool frame : {true, false}) {
    Frame other(frame);
    other.CreateEx(0, nullptr, u"other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
    AfxSetMainWnd(&other);
    ModalDialog dialog("Owners", qor::aip::Size(200, 100), ModalDialog::ButtonOptions(), Shown());
    // ownerEnabled starts true, so its check fails if the hook never ran.
    bool ownerEnabled = true, otherEnabled = !frame;
    qorwin::setModalHook([&](HWND) {
      ownerEnabled = IsWindowEnabled(main) != FALSE;
      otherEnabled = IsWindowEnabled(other.m_hWnd) != FALSE;
      qorwin::postKey(VK_ESCAPE);
    });
    dialog.show();
    // The main-window pointer is cleared before `other` is destroyed at the end of the iteration,
    // so MFC keeps no pointer to a dead window.
    AfxSetMainWnd(nullptr);
    EXPECT_FALSE(ownerEnabled) << frame;
    EXPECT_EQ(otherEnabled, !frame) << "only a frame window is disabled";
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_TRUE(IsWindowEnabled(other.m_hWnd));
    other.DestroyWindow();
  }
}

// The main window a loop disabled may go, with its object, while the dialog runs: the loop's end then
// finds nothing to enable (ASan sees a use of the deleted object).
TEST_F(ModalDialogs, AMainWindowThatGoesWhileTheLoopRunsIsLeftAlone)
{
  start();
  HWND main = reinterpret_cast<HWND>(app.area<hostsim::Context>().mainWindow());
  struct Frame : CWnd
  {
    BOOL IsFrameWnd() const override { return TRUE; }
  };
  // The frame is made on the heap so the hook can destroy and delete it in the middle of the loop.
  // Nulling the pointer keeps any later hook call from touching it again.
  auto* frame = new Frame;
  frame->CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr);
  AfxSetMainWnd(frame);
  ModalDialog dialog("Owners", qor::aip::Size(200, 100), ModalDialog::ButtonOptions(), Shown());
  qorwin::setModalHook([&](HWND) {
    if (frame) {
      AfxSetMainWnd(nullptr);
      frame->DestroyWindow();
      delete frame;
      frame = nullptr;
    }
    qorwin::postKey(VK_ESCAPE);
  });
  dialog.show();
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_TRUE(IsWindowEnabled(main));
}

TEST_F(ModalDialogs, AnExceptionInTheLoopEndsItWithTheOwnersEnabledAndTheDialogCanRunAgain)
{
  start();
  HWND main = reinterpret_cast<HWND>(app.area<hostsim::Context>().mainWindow());
  ModalDialog dialog("Throws", qor::aip::Size(200, 100), ModalDialog::ButtonOptions(), Shown());
  // The throw happens inside the modal loop. Called directly, DoModal reports it as -1, and the
  // owner is enabled again all the same.
  qorwin::setModalHook([](HWND) { throw std::runtime_error("from a callback"); });
  EXPECT_EQ(dialog.dialog()->DoModal(), -1);
  EXPECT_TRUE(IsWindowEnabled(main));
  // Through the platform dialog: nothing escapes, and the running flag is put back.
  dialog.show();
  EXPECT_FALSE(globals()->modalDialogShowing);
  EXPECT_TRUE(IsWindowEnabled(main));
  // A normal run afterwards shows that the throwing run left the dialog reusable.
  qorwin::setModalHook([](HWND) { qorwin::postKey(VK_ESCAPE); });
  dialog.show();
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_FALSE(dialog.dialog()->IsWindowVisible());
}

TEST_F(ModalDialogs, ADialogAndAButtonTakeUpTheSuitesTheyDrawWith)
{
  // Suites the host did not give at start-up are asked for again when a dialog or a button is made.
  app.refuseSuite(kContextSuiteName, kContextSuiteVersion);
  app.refuseSuite(kUserInterfaceThemeSuiteName, kUserInterfaceThemeSuiteVersion);
  start();
  ASSERT_EQ(qor::aip::uiThemeSuite, nullptr);
  app.refuseSuite(kUserInterfaceThemeSuiteName, kUserInterfaceThemeSuiteVersion, false);
  {
    qor::pui::Button button(qor::aip::Point(0, 0), 60, "Go", nullptr);
    EXPECT_NE(qor::aip::uiThemeSuite, nullptr);
  }
  // Making a button fetched only the theme suite. The context suite is still missing until a
  // dialog is made.
  EXPECT_EQ(qor::aip::contextSuite, nullptr);
  app.refuseSuite(kContextSuiteName, kContextSuiteVersion, false);
  ModalDialog dialog("Suites", qor::aip::Size(200, 100));
  EXPECT_NE(qor::aip::contextSuite, nullptr);
  EXPECT_EQ(GetWindow(dialog.dialog()->m_hWnd, GW_OWNER),
            reinterpret_cast<HWND>(app.area<hostsim::Context>().mainWindow()));
}

TEST_F(ModalDialogs, TheFirstEnabledTextFieldHasTheFocusWhenTheDialogShows)
{
  start();
  ModalDialog dialog("Fields", qor::aip::Size(300, 200));
  PlainWidget label(qor::aip::Rect(10, 10, 100, 20));
  PlainWidget disabledField(qor::aip::Rect(10, 40, 100, 20), qor::pui::TextFieldWidgetKind);
  qor::pui::TextField field(qor::aip::Point(10, 70), 100, "abc");
  disabledField.setEnabled(false);
  dialog.addWidget(&label);
  dialog.addWidget(&disabledField);
  dialog.addWidget(&field);
  // Adding the same widget twice leaves one entry, so the list holds three.
  dialog.addWidget(&field);
  EXPECT_EQ(dialog.widgets()->size(), 3u);
  HWND focus = nullptr;
  // The 9s are sentinels, so the checks prove that EM_GETSEL wrote both ends.
  DWORD selStart = 9, selEnd = 9;
  qorwin::setModalHook([&](HWND) {
    focus = GetFocus();
    SendMessageW(focus, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    // dismiss() ends the loop with result 0, which is neither the default answer 1 nor the cancel
    // answer 2.
    dialog.dismiss();
  });
  dialog.show();
  EXPECT_EQ(focus, field.control()->m_hWnd);
  EXPECT_EQ(selStart, 0u);
  EXPECT_EQ(selEnd, 3u) << "the whole text is selected";
  EXPECT_EQ(dialog.result(), 0);
  dialog.removeWidget(&field);
}

TEST_F(ModalDialogs, EnterAndEscTakenByTheDialogStillLeaveTheKeystrokesModifiersInItsField)
{
  start();
  ModalDialog dialog("Fields", qor::aip::Size(300, 200), Shown(), Shown());
  qor::pui::TextField field(qor::aip::Point(10, 10), 100, "typed");
  dialog.addWidget(&field);
  struct Row
  {
    int key, modifierKey;
    int32_t modifiers;
  };
  // Holding Ctrl is expected to record modifier value 4, and holding Shift value 1.
  for (const Row& row : {Row{VK_ESCAPE, VK_CONTROL, 4}, Row{VK_RETURN, VK_SHIFT, 1}}) {
    qorwin::setKeyDown(row.modifierKey, true);
    // The character goes straight to the field's edit control. The dialog consumes Enter and Esc,
    // so the text and the last typed text stay unchanged, yet the field still records the
    // modifiers held at that moment.
    SendMessageW(field.control()->m_hWnd, WM_CHAR, row.key, 0);
    qorwin::setKeyDown(row.modifierKey, false);
    EXPECT_EQ(field.lastKeyModifiers(), row.modifiers) << row.key;
    EXPECT_EQ(field.lastTypedText(), "") << row.key;
    EXPECT_EQ(field.text(), "typed") << row.key;
  }
  dialog.removeWidget(&field);
}

// The content view paints the theme's panel background, and a press on it closes the open pop-ups;
// a press on a pop-up's own view does not.
TEST_F(ModalDialogs, TheContentViewShowsTheThemesBackgroundAndAPressOnItClosesThePopups)
{
  start();
  ModalDialog dialog("View", qor::aip::Size(200, 100));
  HWND view = dialog.window()->nativeWindow()->m_hWnd;
  qor::pui::BorderlessPanel popup(false, qor::aip::Point(0, 0), qor::aip::Size(100, 80));
  COLORREF background = 0;
  bool openAfterItsOwnPress = false, openAfterPress = true;
  qorwin::setModalHook([&](HWND) {
    // Pending paints are flushed first, so the pixel read below shows the painted background.
    qorwin::paintPending();
    background = qorwin::pixel(view, 150, 50);
    popup.show();
    // A press inside the pop-up's own view must leave the pop-up open.
    qorwin::click(popup.window()->nativeWindow()->m_hWnd, 5, 5);
    openAfterItsOwnPress = popup.isVisible();
    // A press on the dialog's content view is expected to close the pop-up at once.
    qorwin::click(view, 150, 50);
    openAfterPress = popup.isVisible();
    qorwin::postKey(VK_ESCAPE);
  });
  dialog.show();
  // The pixel must equal the theme colour that this call returns, converted to a COLORREF.
  EXPECT_EQ(background, COLORREF(qor::aip::Illustrator::instance()->themeColor(10, 10).toInt()));
  EXPECT_TRUE(openAfterItsOwnPress);
  EXPECT_FALSE(openAfterPress) << "closed at once, not 0.05 s after a deactivation";
}

using Popups = puiwidgetstest::Started;

TEST_F(Popups, APopupShownAgainIsNotClosedByTheDeactivationBeforeIt)
{
  start();
  // This window exists only to take activation away from the pop-up.
  HWND elsewhere = CreateWindowExW(0, u"Static", u"elsewhere", WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
  qor::pui::BorderlessPanel popup(false, qor::aip::Point(0, 0), qor::aip::Size(100, 80));
  // Gone before the pop-up, as at the end, even after an assertion stopped the test.
  std::unique_ptr<std::remove_pointer_t<HWND>, BOOL (*)(HWND)> gone(elsewhere, &DestroyWindow);
  popup.show();
  ASSERT_TRUE(popup.isVisible());
  SetActiveWindow(elsewhere); // its close waits 0.05 s
  // Closing and showing again before the pending delayed close fires. The 60 ms advance passes the
  // 0.05 s delay, yet the pop-up stays open and closedAt() reads 0.
  popup.close();
  popup.show();
  qorwin::advance(60);
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.closedAt(), 0.0);
  // A deactivation of the pop-up shown now closes it.
  SetActiveWindow(elsewhere);
  // This time the deactivation belongs to the current showing, so after 60 ms the pop-up is closed
  // and has a close time.
  qorwin::advance(60);
  EXPECT_FALSE(popup.isVisible());
  EXPECT_GT(popup.closedAt(), 0.0);
}

// Shown by SW_SHOW alone, a pop-up is the active window; a control made in it and a host panel shown
// meanwhile take no activation, so it stays open.
TEST_F(Popups, AShownPopupIsActiveAndStaysOpenWhileAControlIsMadeInItOrAPanelIsShown)
{
  start();
  qor::pui::Panel panel("Panel", qor::aip::Size(120, 80), false, false, qor::pui::PanelIconIds());
  qor::pui::BorderlessPanel popup(false, qor::aip::Point(0, 0), qor::aip::Size(100, 80));
  qor::pui::Checkbox box(qor::aip::Point(5, 5), 60, "Box", 0);
  popup.show();
  const HWND shown = popup.dialog()->m_hWnd;
  EXPECT_EQ(GetActiveWindow(), shown);
  // Adding a control to the pop-up and showing a host panel are the two things that could steal
  // activation.
  popup.window()->addWidget(&box);
  panel.show();
  ASSERT_TRUE(panel.isShown());
  // Advancing 60 ms passes the 0.05 s delay a deactivation close would wait, so any such close
  // would have happened by now.
  qorwin::advance(60);
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(GetActiveWindow(), shown);
  popup.window()->removeWidget(&box);
}

TEST_F(ModalDialogs, AtAScaleTheDialogAndItsWidgetsGrow)
{
  scaleUI(1);
  // 144 dpi is 1.5 times 96, which matches the 1.5 step checked below.
  qorwin::setDisplayDpi(144);
  start();
  ModalDialog dialog("Scaled", qor::aip::Size(300, 200), Shown(), ModalDialog::ButtonOptions());
  EXPECT_EQ(dialog.dpiStep(), 1.5);
  // The font height grows with the step: -12 × 1.5 = -18.
  EXPECT_EQ(dialogFont(dialog).lfHeight, -18);
  RECT client;
  GetClientRect(dialog.dialog()->m_hWnd, &client);
  // The client area scales both ways: 300 × 1.5 = 450 wide and 260 × 1.5 = 390 high. size() still
  // reports 200 in units.
  EXPECT_EQ(client.right, 450);
  EXPECT_EQ(client.bottom, 390);
  EXPECT_EQ(dialog.size().height, 200);
  // The default button: (200, 260 - frame) in units, 82 × 21 with its inset.
  RECT r = controlRect(dialog.defaultButton());
  // Position and size in pixels follow the step: left 200 × 1.5 = 300, width 82 × 1.5 = 123,
  // height 21 × 1.5 = 31.5.
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.right - r.left, 123);
  EXPECT_EQ(r.bottom - r.top, 32); // 31.5 rounded away from zero
  // frame() still reports the button's place in units, not pixels.
  EXPECT_EQ(dialog.defaultButton()->frame().origin.x, 200);
}

} // namespace test_modal_dialogs
