// Text fields driven by the input robot: typing, the value-changing and value-changed events in their
// order, Enter, Esc and Tab in panels and in modal dialogs, focus moves, the edit control's caret,
// selection and clipboard, and the field's size in dialogs.
#include "fieldsFixture.h"
#include "pui/qorpuiLabel.h"
#include "pui/qorpuiModalDialog.h"
#include "pui/qorpuiTabOrder.h"
#include "pui/qorpuiTextField.h"
#include "support/surrogateTyping.h"
#include "win/AfxOle.h"

#include <cctype>
#include <tuple>

namespace fieldstest {
namespace platformfields {

using qor::aip::Point;

class TextFields : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    first = std::make_unique<qor::pui::TextField>(Point(10, 10), 100, "first");
    second = std::make_unique<qor::pui::TextField>(Point(10, 40), 100, "second");
    for (auto* field : {first.get(), second.get()}) {
      place->window->addWidget(field);
      field->setValueChangingCallback(new FunctionCallback([this, field] {
        events.push_back((field == first.get() ? "changing 1 " : "changing 2 ") + field->lastTypedText() +
                         " " + field->text());
      }));
      field->setValueChangedCallback(new FunctionCallback([this, field] {
        events.push_back((field == first.get() ? "changed 1 " : "changed 2 ") + field->lastTypedText() + " " +
                         field->text());
      }));
    }
  }
  void TearDown() override
  {
    first.reset();
    second.reset();
    place.reset();
    Started::TearDown();
  }

  HWND edit(qor::pui::TextField& field) { return field.control()->m_hWnd; }
  std::pair<int, int> selectionOf(qor::pui::TextField& field)
  {
    DWORD start = 0, end = 0;
    SendMessageW(edit(field), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {int(start), int(end)};
  }
  // The field focused with the caret at a position.
  void caretAt(qor::pui::TextField& field, int at)
  {
    field.focus();
    SendMessageW(edit(field), EM_SETSEL, at, at);
    events.clear();
  }

  std::unique_ptr<TestWindow> place;
  std::unique_ptr<qor::pui::TextField> first, second;
  std::vector<std::string> events;
};

TEST_F(TextFields, TypingFiresValueChangingPerKeyWithTheCharacterAndTextSetByCodeFiresNothing)
{
  first->setText("programmatic");
  caretAt(*first, 12);
  EXPECT_TRUE(events.empty());
  qorwin::setKeyDown(VK_SHIFT, true);
  type(u"X");
  qorwin::setKeyDown(VK_SHIFT, false);
  type(u"é");
  EXPECT_EQ(events, (std::vector<std::string>{"changing 1 X programmaticX", "changing 1 é programmaticXé"}));
  // Cleared once the event has fired.
  EXPECT_EQ(first->lastTypedText(), "");
  EXPECT_EQ(first->lastKeyModifiers(), 0);
}

TEST_F(TextFields, TheModifiersOfTheKeystrokeAreReportedDuringTheEvent)
{
  caretAt(*first, 0);
  int32_t seen = -1;
  first->setValueChangingCallback(new FunctionCallback([&] { seen = first->lastKeyModifiers(); }));
  qorwin::setKeyDown(VK_SHIFT, true);
  type(u"Q");
  EXPECT_EQ(seen, 1);
}

// A character beyond the basic plane comes as two WM_CHARs: the high half alone is no character yet
// (the rows are the text view's and the text field's alike).
TEST_F(TextFields, TheTwoHalvesOfACharacterBeyondTheBasicPlaneAreTypedAsOneCharacter)
{
  std::vector<std::string> typed;
  first->setValueChangingCallback(new FunctionCallback([&] { typed.push_back(first->lastTypedText()); }));
  const auto& rows = qortest::surrogateTypingRows();
  for (size_t i = 0; i < rows.size(); ++i) {
    caretAt(*first, 0);
    typed.clear();
    type(rows[i].units);
    EXPECT_EQ(typed, rows[i].typed) << "row " << i;
  }
}

TEST_F(TextFields, EnterInAPanelCommitsWithANewlineAndEscReachesTheEditControl)
{
  caretAt(*first, 5);
  press(VK_RETURN);
  EXPECT_EQ(events, (std::vector<std::string>{"changed 1 \n first"}));
  events.clear();
  press(VK_ESCAPE);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(first->text(), "first");
}

TEST_F(TextFields, LeavingAFieldCommitsItUnlessTheProgramMovesTheFocus)
{
  caretAt(*first, 5);
  type(u"s");
  second->focus();
  EXPECT_EQ(events, (std::vector<std::string>{"changing 1 s firsts", "changed 1  firsts"}));
  events.clear();
  globals()->programmaticChange = true;
  first->focus();
  globals()->programmaticChange = false;
  EXPECT_TRUE(events.empty());
}

TEST_F(TextFields, ACommitMadeInsideTheValueChangingCallbackIsNotReported)
{
  caretAt(*first, 0);
  first->setValueChangingCallback(new FunctionCallback([&] {
    events.push_back("changing");
    second->focus(); // the field loses the focus while its keystroke is being reported
  }));
  type(u"a");
  EXPECT_EQ(events, (std::vector<std::string>{"changing"}));
}

TEST_F(TextFields, TabMovesThroughTheTabOrderOrTheWindowsTabStopsAndNeverTypes)
{
  caretAt(*first, 0);
  press(VK_TAB);
  EXPECT_TRUE(second->hasFocus());
  press(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(first->text(), "first");

  qor::pui::TabOrder order;
  qor::pui::TextField third(Point(10, 70), 100, "third, a text far longer than the field is wide");
  place->window->addWidget(&third);
  order.append(first.get());
  order.append(&third);
  order.append(second.get());
  press(VK_TAB);
  EXPECT_TRUE(third.hasFocus());
  // A field reached by Tab has its whole text selected, scrolled so that the caret at its end shows.
  EXPECT_EQ(selectionOf(third), std::make_pair(0, GetWindowTextLengthW(edit(third))));
  qorwin::clearDrawRecords();
  qorwin::paint(edit(third));
  LONG textStart = 0;
  for (const qorwin::DrawRecord& r : qorwin::drawRecords(edit(third)))
    if (r.op == qorwin::DrawRecord::Text)
      textStart = std::min(textStart, r.rect.left);
  EXPECT_LT(textStart, 0) << "the text's start is scrolled out of the field";
  press(VK_TAB, {VK_SHIFT});
  EXPECT_TRUE(first->hasFocus());
  order.remove(first.get());
  order.remove(&third);
  order.remove(second.get());
  place->window->removeWidget(&third);
}

TEST_F(TextFields, SelectionIsReportedOnlyWhileFocused)
{
  int32_t start = -1, length = -1;
  EXPECT_FALSE(first->selection(start, length));
  first->setSelection(1, 3);
  EXPECT_TRUE(first->hasFocus());
  ASSERT_TRUE(first->selection(start, length));
  EXPECT_EQ(start, 1);
  EXPECT_EQ(length, 3);
}

TEST_F(TextFields, TheEditControlMovesTheCaretAndSelectsWithTheKeys)
{
  struct Case
  {
    const char* what;
    int caret;
    int key;
    std::initializer_list<int> held;
    std::pair<int, int> selection;
  };
  // "first" with the caret where the case puts it.
  const Case cases[] = {
      {"left", 3, VK_LEFT, {}, {2, 2}},
      {"right", 3, VK_RIGHT, {}, {4, 4}},
      {"home", 3, VK_HOME, {}, {0, 0}},
      {"end", 1, VK_END, {}, {5, 5}},
      {"shift+left", 3, VK_LEFT, {VK_SHIFT}, {2, 3}},
      {"shift+home", 3, VK_HOME, {VK_SHIFT}, {0, 3}},
      {"shift+end", 1, VK_END, {VK_SHIFT}, {1, 5}},
      {"left at the start", 0, VK_LEFT, {}, {0, 0}},
      {"right at the end", 5, VK_RIGHT, {}, {5, 5}},
  };
  for (const Case& c : cases) {
    caretAt(*first, c.caret);
    press(c.key, c.held);
    EXPECT_EQ(selectionOf(*first), c.selection) << c.what;
  }
  // Shift extends from the same anchor both ways; an arrow without Shift collapses to that side.
  caretAt(*first, 2);
  press(VK_RIGHT, {VK_SHIFT});
  press(VK_RIGHT, {VK_SHIFT});
  EXPECT_EQ(selectionOf(*first), std::make_pair(2, 4));
  press(VK_LEFT);
  EXPECT_EQ(selectionOf(*first), std::make_pair(2, 2));
}

TEST_F(TextFields, BackspaceDeleteAndTypingReplaceTheSelection)
{
  struct Case
  {
    const char* what;
    int from, to;
    int key; // 0: type "Z"
    const char* result;
  };
  const Case cases[] = {
      {"backspace", 2, 2, VK_BACK, "frst"},
      {"backspace at the start", 0, 0, VK_BACK, "first"},
      {"delete", 2, 2, VK_DELETE, "fist"},
      {"delete at the end", 5, 5, VK_DELETE, "first"},
      {"backspace on a selection", 1, 4, VK_BACK, "ft"},
      {"delete on a selection", 0, 5, VK_DELETE, ""},
      {"typing over a selection", 1, 3, 0, "fZst"},
  };
  for (const Case& c : cases) {
    first->setText("first");
    first->focus();
    SendMessageW(edit(*first), EM_SETSEL, c.from, c.to);
    if (c.key)
      press(c.key);
    else
      type(u"Z");
    EXPECT_EQ(first->text(), c.result) << c.what;
  }
}

TEST_F(TextFields, CutCopyAndPasteGoThroughTheClipboard)
{
  first->focus();
  SendMessageW(edit(*first), EM_SETSEL, 0, 3);
  press('C', {VK_CONTROL});
  EXPECT_EQ(first->text(), "first");
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(block))), u"fir");
  GlobalUnlock(block);
  CloseClipboard();

  SendMessageW(edit(*first), EM_SETSEL, 3, 5);
  press('X', {VK_CONTROL});
  EXPECT_EQ(first->text(), "fir");
  second->focus();
  SendMessageW(edit(*second), EM_SETSEL, 0, 0);
  events.clear();
  press('V', {VK_CONTROL});
  EXPECT_EQ(second->text(), "stsecond");
  EXPECT_EQ(events, (std::vector<std::string>{"changing 2 \x16 stsecond"}));
  // Undo brings the text back.
  press('Z', {VK_CONTROL});
  EXPECT_EQ(second->text(), "second");
}

TEST_F(TextFields, PastingReadsATextWithoutItsZeroSafelyAndKeepsOneLine)
{
  // Four units and no terminating zero, then a line break: only the first line is pasted.
  const char16_t units[] = {u'a', u'b', u'\r', u'c'};
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof units);
  std::copy(units, units + 4, static_cast<char16_t*>(GlobalLock(block)));
  GlobalUnlock(block);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
  caretAt(*first, 0);
  SendMessageW(edit(*first), WM_PASTE, 0, 0);
  EXPECT_EQ(first->text(), "abfirst");
}

// One text line is centred in the edit area for either form of the non-client message (the proposed
// rectangle comes first in both), whether or not the field holds a text.
TEST_F(TextFields, TheEditAreaIsLaidOutForEitherFormOfTheNonClientMessage)
{
  auto sides = [](const RECT& r) { return std::make_tuple(r.left, r.top, r.right, r.bottom); };
  const RECT proposed{0, 0, 102, 40};
  RECT plain = proposed;
  SendMessageW(edit(*first), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&plain));
  EXPECT_EQ(plain.left, 3);
  EXPECT_EQ(plain.right, 99);
  EXPECT_GT(plain.top, 0);
  EXPECT_EQ(plain.top, 40 - plain.bottom) << "centred";
  NCCALCSIZE_PARAMS params{{proposed, proposed, proposed}, nullptr};
  SendMessageW(edit(*first), WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
  EXPECT_EQ(sides(params.rgrc[0]), sides(plain));
  // An empty field centres the one line it would show all the same.
  first->setText("");
  RECT empty = proposed;
  SendMessageW(edit(*first), WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&empty));
  EXPECT_EQ(sides(empty), sides(plain));
}

TEST_F(TextFields, AClickPutsTheCaretAndADragSelects)
{
  // Characters are 5 pixels wide in the panel's font; the text starts at the left margin.
  RECT area{};
  SendMessageW(edit(*first), EM_GETRECT, 0, reinterpret_cast<LPARAM>(&area));
  const int y = (area.top + area.bottom) / 2;
  qorwin::click(edit(*first), area.left + 1, y);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(selectionOf(*first), std::make_pair(0, 0));
  qorwin::mouseDown(edit(*first), area.left + 1, y);
  qorwin::mouseMove(edit(*first), area.left + 200, y);
  qorwin::mouseUp(edit(*first), area.left + 200, y);
  EXPECT_EQ(selectionOf(*first), std::make_pair(0, 5));
}

// In the dark UI the field's grey follows the host's background; a host colour beyond 0..1 takes it past
// white or black, where the field shows white or black, not a channel wrapped into another grey.
TEST_F(TextFields, AHostBackgroundBeyondTheRangeGivesAWhiteOrBlackFieldInTheDarkUi)
{
  app.area<hostsim::Theme>().setDark(true);
  for (const double r : {-0.3, 1.3}) {
    SCOPED_TRACE(r);
    app.area<hostsim::Theme>().backgroundGrey = r;
    ::InvalidateRect(edit(*first), nullptr, TRUE);
    const double grey = ((71.0 - 128.0) * (r - 0.2) / (32.0 / 255.0) + 128.0) / 255.0 + r;
    const int expected = grey > 1 ? 255 : 0;
    const COLORREF inside = qorwin::pixel(edit(*first), 90, 8);
    EXPECT_EQ(int(GetRValue(inside)), expected);
    EXPECT_EQ(int(GetBValue(inside)), expected);
  }
}

TEST_F(TextFields, AFieldIsThreeUnitsTallerInAModalDialogOnceOnly)
{
  EXPECT_EQ(first->frame().size.height, 18);
  RECT panelRect;
  GetWindowRect(edit(*first), &panelRect);
  EXPECT_EQ(panelRect.bottom - panelRect.top, 20);

  qor::pui::ModalDialog::ButtonOptions none;
  qor::pui::ModalDialog dialog("Fields", qor::aip::Size(200, 100), none, none);
  qor::pui::TextField field(Point(10, 10), 100, "in a dialog");
  dialog.addWidget(&field);
  RECT r;
  GetWindowRect(field.control()->m_hWnd, &r);
  EXPECT_EQ(r.bottom - r.top, 23);
  // Made again for a new justification, it keeps its height.
  field.setJustification(3);
  GetWindowRect(field.control()->m_hWnd, &r);
  EXPECT_EQ(r.bottom - r.top, 23);
  EXPECT_TRUE(GetWindowLongPtrW(field.control()->m_hWnd, GWL_STYLE) & ES_RIGHT);
  dialog.removeWidget(&field);
}

// A new justification makes the control again: the text set by the program and the text typed since
// both come back in the new control.
TEST_F(TextFields, ANewJustificationKeepsTheTextSetAndTheTextTyped)
{
  first->setJustification(2);
  EXPECT_EQ(first->text(), "first");
  EXPECT_TRUE(GetWindowLongPtrW(edit(*first), GWL_STYLE) & ES_CENTER);
  qor::pui::TextField quiet(Point(10, 70), 100, "third");
  place->window->addWidget(&quiet);
  caretAt(quiet, 5);
  qorwin::postText(u"XY");
  qorwin::pump();
  quiet.setJustification(3);
  EXPECT_EQ(quiet.text(), "thirdXY");
  place->window->removeWidget(&quiet);
}

// A field destroyed while it has the focus and its callbacks, its control going last, runs none of them.
TEST_F(TextFields, AFocusedFieldDestroyedInItsWindowRunsNoCallback)
{
  caretAt(*first, 2);
  const HWND control = edit(*first);
  first.reset();
  EXPECT_FALSE(IsWindow(control));
  EXPECT_NE(GetFocus(), control);
  qorwin::pump();
  EXPECT_TRUE(events.empty());
}

TEST_F(TextFields, EnterAndEscInAModalDialogFieldRunTheDialogsButtonsAndCommitOnlyOnLeaving)
{
  for (int key : {VK_RETURN, VK_ESCAPE}) {
    qor::pui::ModalDialog::ButtonOptions ok, cancel;
    ok.show = cancel.show = true;
    qor::pui::ModalDialog dialog("Fields", qor::aip::Size(240, 120), ok, cancel);
    qor::pui::TextField field(Point(10, 10), 100, "typed");
    std::vector<std::string> seen;
    field.setValueChangedCallback(
        new FunctionCallback([&] { seen.push_back("changed " + field.lastTypedText()); }));
    dialog.addWidget(&field);
    qorwin::setModalHook([&](HWND) {
      EXPECT_TRUE(field.hasFocus());
      qorwin::postKey(key);
    });
    dialog.show();
    EXPECT_EQ(dialog.result(), key == VK_RETURN ? 1 : 2) << key;
    EXPECT_EQ(field.text(), "typed");
    EXPECT_TRUE(seen.empty() || seen == std::vector<std::string>{"changed "}) << key;
    dialog.removeWidget(&field);
  }
}

TEST_F(TextFields, AFieldTiedToALabelIsFocusedAndSelectedByAClickOnTheLabel)
{
  qor::pui::Label caption(Point(120, 10), 60, "Distance");
  qor::pui::Label other(Point(120, 40), 60, "Angle");
  place->window->addWidget(&caption);
  place->window->addWidget(&other);
  first->setAttachedLabel(&caption);
  EXPECT_EQ(caption.attachedTextField(), first.get());
  EXPECT_EQ(first->attachedLabel(), &caption);
  second->focus();
  int clicks = 0;
  caption.setClickCallback(new FunctionCallback([&] { clicks++; }));
  qorwin::click(caption.control()->m_hWnd, 3, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(first->hasFocus());
  EXPECT_EQ(selectionOf(*first), std::make_pair(0, 5));

  // Tied to a second label, the field leaves the first; its click then only runs its callback.
  other.setAttachedTextField(first.get());
  EXPECT_EQ(caption.attachedTextField(), nullptr);
  EXPECT_EQ(first->attachedLabel(), &other);
  second->focus();
  qorwin::click(caption.control()->m_hWnd, 3, 3);
  EXPECT_EQ(clicks, 2);
  EXPECT_FALSE(first->hasFocus());

  // A disabled label neither reports the click nor focuses its field.
  other.setEnabled(false);
  second->focus();
  qorwin::click(other.control()->m_hWnd, 3, 3);
  EXPECT_FALSE(first->hasFocus());

  // Destroying either side clears the other's pointer.
  first.reset();
  EXPECT_EQ(other.attachedTextField(), nullptr);
  place->window->removeWidget(&caption);
  place->window->removeWidget(&other);
}

TEST_F(TextFields, ALabelDraggedOntoAFieldDropsItsText)
{
  qor::pui::Label source(Point(120, 10), 60, "12.5 pt");
  place->window->addWidget(&source);
  source.setDraggable(true);
  first->setAcceptsDrops(true);
  first->setDropCallback(new FunctionCallback([&] {
    events.push_back("drop " + first->droppedText());
    first->setText(first->droppedText());
  }));
  events.clear();
  ASSERT_TRUE(qorwin::dragAndDrop(source.control()->m_hWnd, 3, 3, {{edit(*first), 6, 6, MK_LBUTTON}}));
  EXPECT_EQ(events, (std::vector<std::string>{"drop 12.5 pt"}));
  EXPECT_EQ(first->text(), "12.5 pt");
  place->window->removeWidget(&source);
}

TEST_F(TextFields, AForeignDropWithoutItsZeroIsReadWithinItsBlock)
{
  first->setAcceptsDrops(true);
  std::string seen;
  first->setDropCallback(new FunctionCallback([&] { seen = first->droppedText(); }));
  const size_t blocks = qorwin::globalBlockCount();
  {
    const char16_t units[] = {u'4', u'2'};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof units);
    std::copy(units, units + 2, static_cast<char16_t*>(GlobalLock(block)));
    GlobalUnlock(block);
    COleDataSource data;
    data.CacheGlobalData(CF_UNICODETEXT, block);
    qorwin::scriptDrag({{edit(*first), 3, 4, MK_LBUTTON}});
    EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY);
  }
  EXPECT_EQ(seen, "42");
  EXPECT_EQ(qorwin::globalBlockCount(), blocks) << "the copy the drop fetched is freed";
}

TEST_F(TextFields, AFilterUndoesRejectedKeystrokesAndTheCommitSeesTheAcceptedText)
{
  // A keystroke filter that takes digits and a point, as the options panel's fields do, putting the
  // last accepted text back for anything else; the text it sets fires no event of its own.
  std::string accepted = first->text();
  first->setText("");
  accepted = "";
  first->setValueChangingCallback(new FunctionCallback([&] {
    const std::string typed = first->lastTypedText();
    events.push_back("filter " + typed);
    if (typed.size() == 1 && (std::isdigit(static_cast<unsigned char>(typed[0])) || typed == "."))
      accepted = first->text();
    else {
      first->setText(accepted);
      first->setSelection(static_cast<int32_t>(accepted.size()), 0);
    }
  }));
  caretAt(*first, 0);
  type(u"1x.5");
  EXPECT_EQ(first->text(), "1.5");
  press(VK_RETURN);
  EXPECT_EQ(events,
            (std::vector<std::string>{"filter 1", "filter x", "filter .", "filter 5", "changed 1 \n 1.5"}));
}

} // namespace platformfields
} // namespace fieldstest
