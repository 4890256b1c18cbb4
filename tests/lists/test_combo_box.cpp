// The combo box: free text beside the entries, the callbacks of typing, leaving and picking in the
// order they run, the keys of its field in dialogs and along a tab order, the drop list from the
// keyboard, copies and the client handle.
#include "aip/qoraipHostStrings.h"
#include "core/qorcoreComboBox.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreWidgetCallback.h"
#include "listsFixture.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiPopupMenu.h"
#include "pui/qorpuiTabOrder.h"
#include "pui/qorpuiTextField.h"
#include "pui/qorpuiWindow.h"

namespace test_combo_box {

using qor::pui::ComboBox;
using qor::pui::EntryData;

// Each test gets one combo box holding entries a, b and c, whose changing and changed callbacks
// log the text the box holds at the moment they run.
class Combo : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    // The hook runs before the plug-in starts, so a subclass can set the host's scale first, as
    // ScaledCombo does.
    beforeStart();
    start();
    for (auto [id, text] :
         {std::pair<const char*, const char*>{"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"}})
      combo.addEntry(new EntryData<void*>(id, text, nullptr, true));
    combo.setValueChangingCallback(
        new liststest::LogCallback(&log, [this] { return "changing " + combo.text(); }));
    combo.setValueChangedCallback(
        new liststest::LogCallback(&log, [this] { return "changed " + combo.text(); }));
  }
  virtual void beforeStart() {}

  // The edit field is the combo control's first child window; focus and typed text land there.
  HWND field() const { return GetWindow(combo.control()->m_hWnd, GW_CHILD); }
  bool dropped() const { return SendMessageW(combo.control()->m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  // The open drop list's window, or null.
  HWND dropList() const
  {
    if (!dropped())
      return nullptr;
    RECT open{};
    SendMessageW(combo.control()->m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&open));
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT)) {
      RECT r;
      GetWindowRect(top, &r);
      if (IsWindowVisible(top) && EqualRect(&r, &open))
        return top;
    }
    return nullptr;
  }
  std::string shown() const
  {
    // GetWindowTextW copies at most 63 characters plus the terminator into the 64-unit buffer and
    // returns the count, which trims the string before it is converted to UTF-8.
    std::u16string text(64, u'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(field(), &text[0], 64)));
    return qor::aip::wstringToUtf8ViaHost(text);
  }

  // Made while the fixture is constructed, before SetUp starts the plug-in, and owned by kept
  // until TearDown.
  ComboBox& combo = keep(new ComboBox(qor::aip::Rect(20, 20, 160, 22), ""));
  std::vector<std::string> log;
};

TEST_F(Combo, AnyTextIsTakenAndAnEntrysTextSelectsIt)
{
  inDialog({&combo}, [&](HWND) {
    // Text matching no entry is still taken, so the call returns true and leaves nothing selected.
    EXPECT_TRUE(combo.selectByText("Delta"));
    EXPECT_EQ(combo.selectedIndex(), -1);
    EXPECT_EQ(shown(), "Delta");
    EXPECT_EQ(combo.text(), "Delta");
    combo.setText("Bravo");
    EXPECT_EQ(combo.selectedIndex(), 1);
    EXPECT_EQ(combo.selectedId(), "b");
    EXPECT_EQ(shown(), "Bravo");
    EXPECT_TRUE(combo.setSelectedIndex(2));
    EXPECT_EQ(shown(), "Charlie");
    EXPECT_FALSE(combo.setSelectedIndex(3));
    // None of it was the user's.
    EXPECT_TRUE(log.empty());
  });
}

TEST_F(Combo, TypingFiresChangingPerKeyLeavingAndPickingFireChanged)
{
  auto& other = keep(new qor::pui::TextField(qor::aip::Point(20, 80), 100, ""));
  inDialog({&combo, &other}, [&](HWND) {
    combo.focus();
    EXPECT_EQ(GetFocus(), field());
    type(u"Ch");
    other.focus();
    // Each key fires changing with the text so far, and leaving the field fires changed once.
    EXPECT_EQ(log, (std::vector<std::string>{"changing C", "changing Ch", "changed Ch"}));
    log.clear();
    // A click on the arrow opens the list; a click on an item copies its text into the field.
    RECT box;
    GetClientRect(combo.control()->m_hWnd, &box);
    // Five pixels in from the right edge of the client area falls on the arrow button.
    qorwin::click(combo.control()->m_hWnd, box.right - 5, 10);
    HWND list = dropList();
    ASSERT_NE(list, nullptr);
    const int h = static_cast<int>(SendMessageW(combo.control()->m_hWnd, CB_GETITEMHEIGHT, 0, 0));
    // After a one-pixel offset, y is the middle of the second item; with 16-pixel items that is 1
    // + 16 + 8 = 25, which picks Bravo.
    qorwin::click(list, 20, 1 + h + h / 2);
    qorwin::pump();
    EXPECT_FALSE(dropped());
    EXPECT_EQ(combo.selectedIndex(), 1);
    EXPECT_EQ(shown(), "Bravo");
    EXPECT_EQ(log, (std::vector<std::string>{"changed Bravo"}));
  });
}

TEST_F(Combo, TheKeyboardOpensTheListMovesThroughItAndSteps)
{
  inDialog({&combo}, [&](HWND) {
    combo.focus();
    press(VK_F4);
    EXPECT_TRUE(dropped());
    EXPECT_TRUE(log.empty());
    press(VK_DOWN);
    press(VK_DOWN);
    // Nothing was selected, so the first Down highlights item 0 and the second item 1.
    EXPECT_EQ(SendMessageW(dropList(), LB_GETCURSEL, 0, 0), 1);
    // Moving in the open list chooses nothing yet.
    EXPECT_TRUE(log.empty());
    press(VK_F4);
    EXPECT_FALSE(dropped());
    // Closing with F4 picks nothing, so the index is still -1 and no changed fires.
    EXPECT_EQ(combo.selectedIndex(), -1);
    // Alt is held while Down is posted, so the key arrives as Alt+Down, which opens the list.
    qorwin::setKeyDown(VK_MENU, true);
    press(VK_DOWN);
    qorwin::setKeyDown(VK_MENU, false);
    EXPECT_TRUE(dropped());
    press(VK_F4);
    // Closed, the arrows step through the entries, each a choice.
    press(VK_DOWN);
    press(VK_DOWN);
    press(VK_UP);
    EXPECT_EQ(combo.selectedIndex(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"changed Alpha", "changed Bravo", "changed Alpha"}));
  });
}

TEST_F(Combo, EnterAndEscInAModalDialogRunItsButtons)
{
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    qor::pui::ModalDialog::ButtonOptions ok, cancel;
    ok.show = cancel.show = true;
    qor::pui::ModalDialog dialog("Combo", qor::aip::Size(240, 120), ok, cancel);
    ComboBox box(qor::aip::Rect(10, 10, 120, 22), "typed");
    dialog.addWidget(&box);
    // Unlike inDialog, the hook posts no cancel: show returns only because the key itself closes
    // the dialog.
    qorwin::setModalHook([&](HWND) {
      box.focus();
      qorwin::postKey(key);
    });
    dialog.show();
    // Enter ends with result 1 and Esc with 2, matching IDOK and IDCANCEL; the field keeps its
    // text either way.
    EXPECT_EQ(dialog.result(), key == VK_RETURN ? 1 : 2) << key;
    EXPECT_EQ(box.text(), "typed");
    // box was declared after dialog and is destroyed first at the end of each pass, so it is taken
    // out of the dialog here.
    dialog.removeWidget(&box);
  }
}

TEST_F(Combo, TabMovesAlongTheTabOrderAndTypesNothing)
{
  auto& before = keep(new qor::pui::TextField(qor::aip::Point(20, 80), 100, ""));
  auto& after = keep(new qor::pui::TextField(qor::aip::Point(20, 110), 100, ""));
  auto& hidden = keep(new qor::pui::TextField(qor::aip::Point(20, 140), 100, ""));
  qor::pui::TabOrder order;
  // The tab order is filled inside the dialog, once the controls exist and the hidden field has
  // been hidden.
  inDialog({&before, &combo, &hidden, &after}, [&](HWND) {
    hidden.setVisible(false);
    for (qor::pui::Widget* w : std::vector<qor::pui::Widget*>{&before, &combo, &hidden, &after})
      order.append(w);
    combo.focus();
    press(VK_TAB);
    // Tab from the combo skips the hidden field and lands on after; Shift+Tab goes back to before.
    EXPECT_TRUE(after.hasFocus());
    combo.focus();
    qorwin::setKeyDown(VK_SHIFT, true);
    press(VK_TAB);
    qorwin::setKeyDown(VK_SHIFT, false);
    EXPECT_TRUE(before.hasFocus());
    combo.focus();
    type(u"\t");
    EXPECT_EQ(combo.text(), "");
  });
}

TEST_F(Combo, ACopyHasTheEntriesSelectionAndCallbacksButNotTheStyling)
{
  combo.setBold(true);
  combo.setItalic(true);
  combo.setSelectedIndex(2);
  // clone returns a Widget pointer; the cast checks that the copy is a ComboBox.
  std::unique_ptr<ComboBox> copy(dynamic_cast<ComboBox*>(combo.clone()));
  ASSERT_TRUE(copy);
  EXPECT_FALSE(copy->bold());
  EXPECT_FALSE(copy->italic());
  EXPECT_EQ(copy->entries()->size(), 3u);
  EXPECT_NE(copy->entries()->at(0), combo.entries()->at(0));
  EXPECT_EQ(copy->selectedIndex(), 2);
  copy->fireValueChanged();
  // The copy's callback is a clone of the LogCallback, which shares the fixture's log pointer, so
  // firing the copy logs here.
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(Combo, TheSelectionOrTextGivenBeforePlacingShows)
{
  // Chosen before the control exists; the choice still shows once the box is placed, and no
  // callback fires.
  combo.selectById("c");
  auto& typed = keep(new ComboBox(qor::aip::Rect(20, 60, 160, 22), "Yankee"));
  typed.addEntry(new EntryData<void*>("x", "Xray", nullptr, true));
  inDialog({&combo, &typed}, [&](HWND) {
    EXPECT_EQ(combo.selectedIndex(), 2);
    EXPECT_EQ(combo.text(), "Charlie");
    EXPECT_EQ(typed.selectedIndex(), -1);
    EXPECT_EQ(typed.text(), "Yankee");
    EXPECT_TRUE(log.empty());
  });
}

// Bold, italic and justification repaint the control; the items, the chosen one and the field's text
// stay.
TEST_F(Combo, TextStylesRepaintAndKeepTheChoice)
{
  inDialog({&combo}, [&](HWND) {
    combo.setSelectedIndex(1);
    combo.setBold(true);
    combo.setItalic(true);
    combo.setJustification(2);
    EXPECT_EQ(combo.selectedIndex(), 1);
    EXPECT_EQ(shown(), "Bravo");
    EXPECT_EQ(SendMessageW(combo.control()->m_hWnd, CB_GETCOUNT, 0, 0), 3);
    EXPECT_TRUE(log.empty());
  });
}

class ScaledCombo : public Combo
{
protected:
  void beforeStart() override { scaleUI(1); }
};

TEST_F(ScaledCombo, ItemsAreThirtyTwoPixelsHighInADialogAtScaleTwo)
{
  qorwin::setDisplayDpi(192);
  inDialog({&combo},
           [&](HWND) { EXPECT_EQ(SendMessageW(combo.control()->m_hWnd, CB_GETITEMHEIGHT, 0, 0), 32); });
  // The display is set back to 96 dpi once the dialog has closed.
  qorwin::setDisplayDpi(96);
}

// The client handle.

TEST_F(Combo, TheHandleForwardsKeepsTypedTextOnUpdateAndIsNeutralWhenEmpty)
{
  // A default-made handle answers with -1, empty text and 0, and refuses to select.
  qor::core::ComboBox empty;
  EXPECT_EQ(empty.selectedIndex(), -1);
  EXPECT_EQ(empty.currentText(), "");
  EXPECT_EQ(empty.justification(), 0);
  EXPECT_FALSE(empty.selectByText("x"));

  qor::core::ComboBox handle(qor::core::Rect(20, 20, 160, 22), "");
  // Justification starts at 10; 20 and 30 are kept, while 25 falls back to 10.
  EXPECT_EQ(handle.justification(), 10);
  for (auto [given, read] : {std::pair<int, int>{20, 20}, {30, 30}, {25, 10}, {10, 10}}) {
    handle.setJustification(given);
    EXPECT_EQ(handle.justification(), read) << given;
  }
  handle.addEntry(qor::core::ListEntry("a", "Alpha", nullptr, true));
  handle.addEntry(qor::core::ListEntry("b", "Bravo", nullptr, true));
  EXPECT_FALSE(handle.addEntry(qor::core::ListEntry("a", "Again", nullptr, true)));
  // widgetImpl exposes the platform combo box behind the handle, so the dialog can hold it.
  auto* platform = dynamic_cast<ComboBox*>(qor::core::widgetImpl(handle));
  ASSERT_NE(platform, nullptr);
  inDialog({platform, &combo}, [&](HWND) {
    EXPECT_TRUE(handle.selectByText("Bravo"));
    EXPECT_EQ(handle.selectedId(), "b");
    std::unique_ptr<qor::core::ListEntry> picked(handle.selectedEntry());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->id(), "b");
    handle.selectByText("free text");
    handle.update();
    EXPECT_EQ(handle.currentText(), "free text");
    // A wrapper around a platform widget no handle made has no entry cache.
    std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(&combo));
    auto* wrapper = dynamic_cast<qor::core::ComboBox*>(wrapped.get());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(wrapper->entries(), nullptr);
    // With no cache to add to, addEntry returns false.
    EXPECT_FALSE(wrapper->addEntry(qor::core::ListEntry("z", "Zulu", nullptr, true)));
  });
}

} // namespace test_combo_box
