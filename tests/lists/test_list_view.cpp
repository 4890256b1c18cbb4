// The list view: the entry model's edits and selection, and the native list driven like a user does it
// (clicks, arrow keys, Home, End, page keys, type-ahead, the wheel and the scroll bar), with the
// value-changed callback running only for the user's choices.
#include "listsFixture.h"
#include "pui/qorpuiListView.h"

#include <memory>

namespace test_list_view {

using qor::pui::BaseEntryData;
using qor::pui::EntryData;
using qor::pui::EntryVector;
using qor::pui::ListView;

// A record that says when it is deleted.
class WatchedRecord : public EntryData<void*>
{
public:
  // The flag pointer is kept and written only when the record is destroyed, so the bool it points
  // to must outlive the record.
  WatchedRecord(const std::string& id, const std::string& text, bool* deleted)
      : EntryData<void*>(id, text, nullptr, true), deleted_(deleted)
  {
  }
  // Marks the record as destroyed, so a test can tell whether the list deleted it or left it
  // alive.
  ~WatchedRecord() override { *deleted_ = true; }

private:
  bool* deleted_;
};

// A list view that counts its redraws.
class CountingList : public ListView
{
public:
  // Widget is not a direct base, so the language allows this initializer only because it is a
  // virtual base of ListView. The most derived class must construct it, which is why Widget is
  // initialized here before ListView.
  explicit CountingList(const qor::aip::Rect& frame)
      : Widget(qor::pui::ListViewWidgetKind, frame, std::string()), ListView(frame)
  {
  }
  // Counts each time the list reports that its entries changed, in place of a redraw. This lets a
  // test count which edits lead to one.
  void entriesChanged() override { ++redraws; }
  int redraws = 0;
};

// Makes an enabled record with no user data; the last constructor argument is the enabled flag, as
// the disabled "Bravo" in the pop-up menu test shows.
EntryData<void*>* record(const std::string& id, const std::string& text)
{
  return new EntryData<void*>(id, text, nullptr, true);
}

// Lists the ids in slot order, with "<empty>" for a null slot, so one comparison checks both order
// and gaps.
std::vector<std::string> ids(const ListView& list)
{
  std::vector<std::string> out;
  for (BaseEntryData* entry : *list.entries())
    out.push_back(entry ? entry->id() : "<empty>");
  return out;
}

class ListModel : public liststest::Lists
{
protected:
  // The base setup runs before start(), and the three records a, b and c are added only after
  // that.
  void SetUp() override
  {
    Lists::SetUp();
    start();
    for (const char* id : {"a", "b", "c"})
      list.addEntry(record(id, std::string("Text ") + id));
    // Adding the three records may already have counted redraws, so the count is reset and each
    // test sees only its own edits.
    list.redraws = 0;
  }
  CountingList& list = keep(new CountingList(qor::aip::Rect(10, 10, 200, 120)));
};

TEST_F(ListModel, SelectionByIndexIdAndTextKeepsTheOldOneWhenRefused)
{
  EXPECT_TRUE(list.setSelectedIndex(1));
  // Both -1 and 3 lie outside the three rows 0..2, so both are refused and the selection stays on
  // row 1.
  EXPECT_FALSE(list.setSelectedIndex(-1));
  EXPECT_FALSE(list.setSelectedIndex(3));
  EXPECT_EQ(list.selectedIndex(), 1);
  EXPECT_EQ(list.text(), "Text b");
  EXPECT_FALSE(list.selectById("zz"));
  EXPECT_EQ(list.selectedId(), "b");
  // A list view takes no text that none of its entries has.
  EXPECT_FALSE(list.selectByText("Nothing"));
  EXPECT_TRUE(list.selectByText("Text c"));
  EXPECT_EQ(list.selectedIndex(), 2);
}

// The null slot still takes a place, so "y", the third slot, is at index 2 and not 1.
TEST_F(ListModel, AnIdBehindAnEmptySlotCountsTheSlot)
{
  EntryVector withGap;
  withGap.pushBack(record("x", "X"));
  withGap.pushBack(nullptr);
  withGap.pushBack(record("y", "Y"));
  list.setEntries(withGap, true);
  EXPECT_TRUE(list.selectById("y"));
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(list.selectedId(), "y");
}

TEST_F(ListModel, EditsOfTheListAndTheirRedraws)
{
  bool duplicateDeleted = false;
  // The id "a" is already in the list, so the new record is not added. Because the list has taken
  // it, it deletes the record itself, and no redraw is counted.
  list.addEntry(new WatchedRecord("a", "again", &duplicateDeleted));
  EXPECT_TRUE(duplicateDeleted);
  EXPECT_EQ(list.redraws, 0);

  EXPECT_TRUE(list.insertEntryAfter(record("d", "Text d"), "c"));
  bool refusedDeleted = false;
  // An insert after an unknown id fails, and the list still deletes the record it was handed.
  EXPECT_FALSE(list.insertEntryAfter(new WatchedRecord("e", "E", &refusedDeleted), "nowhere"));
  EXPECT_TRUE(refusedDeleted);
  EXPECT_TRUE(list.insertEntryAfter(record("ab", "Text ab"), "a"));
  EXPECT_EQ(ids(list), (std::vector<std::string>{"a", "ab", "b", "c", "d"}));
  // Only the two inserts that succeeded redraw; the refused duplicate and the failed insert add
  // nothing. That gives 2.
  EXPECT_EQ(list.redraws, 2);

  // A removed record is handed back and the caller owns it, hence the unique_ptr. Removing the
  // same id a second time gives null.
  std::unique_ptr<BaseEntryData> removed(list.removeEntry("ab"));
  ASSERT_TRUE(removed);
  EXPECT_EQ(removed->text(), "Text ab");
  EXPECT_EQ(list.removeEntry("ab"), nullptr);
  std::unique_ptr<BaseEntryData> last(list.removeLastEntry());
  EXPECT_EQ(last->id(), "d");

  CountingList& empty = keep(new CountingList(qor::aip::Rect(0, 0, 10, 10)));
  // Removing the last entry of an empty list gives null and does not redraw.
  EXPECT_EQ(empty.removeLastEntry(), nullptr);
  EXPECT_EQ(empty.redraws, 0);
}

TEST_F(ListModel, ClearingDeletesTheRecordsOnlyWhenAsked)
{
  bool kept = false, deleted = false;
  auto* keptRecord = new WatchedRecord("k", "K", &kept);
  EntryVector one;
  one.pushBack(keptRecord);
  list.setEntries(one, true);
  // With false, the slots are cleared but the record stays alive, so the test must delete it
  // itself at the end.
  list.clearEntries(false);
  EXPECT_FALSE(kept);
  EXPECT_TRUE(list.entries()->isEmpty());
  delete keptRecord;

  EntryVector other;
  other.pushBack(new WatchedRecord("d", "D", &deleted));
  list.setEntries(other, true);
  list.clearEntries(true);
  EXPECT_TRUE(deleted);
}

TEST_F(ListModel, ReplacingTheEntriesWithTheirOwnVectorKeepsThem)
{
  // The live vector handed back with deleteOld: the records that stay are not deleted.
  list.setEntries(*list.entries(), true);
  EXPECT_EQ(ids(list), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(list.entries()->at(1)->text(), "Text b");
}

TEST_F(ListModel, AWidgetThatDoesNotOwnItsRecordsLeavesThemAlive)
{
  bool deleted = false;
  auto* watched = new WatchedRecord("w", "W", &deleted);
  {
    CountingList borrowing{qor::aip::Rect(0, 0, 10, 10)};
    borrowing.addEntry(watched);
    // The flag is switched off before the list's destructor runs at the closing brace. That
    // destructor then leaves the record alive.
    globals()->entryListsOwnEntries = false;
  }
  // Restored so that the tests which follow see lists that own their records again.
  globals()->entryListsOwnEntries = true;
  EXPECT_FALSE(deleted);
  delete watched;
}

TEST(RowImages, TheIdForTheScaleAndThemeStepsDownPastMissingOnes)
{
  struct Case
  {
    std::vector<uint16_t> light;
    double scale;
    uint16_t shown;
  } cases[] = {
      {{0, 12, 0, 0, 0}, 1.5, 12},     {{11, 0, 0, 0, 0}, 1.5, 11},   {{11, 12, 13, 14, 0}, 3.0, 14},
      {{11, 12, 13, 14, 15}, 1.0, 11}, {{11, 12, 13, 0, 0}, 2.5, 13}, {{0, 0, 0, 0, 0}, 2.0, 0},
  };
  // Each case fills only the light ids. A slot holding 0 counts as missing, so the lookup steps
  // down to a lower filled slot: at 1.5, {11, 0, 0, 0, 0} gives 11. With no ids filled at all the
  // result is 0. The dark lookup is expected to give 0 in every case.
  for (const Case& c : cases) {
    qor::pui::EntryImageIds ids;
    std::copy(c.light.begin(), c.light.end(), ids.ids);
    EXPECT_EQ(ids.rowImageId(c.scale, false), c.shown) << "scale " << c.scale;
    EXPECT_EQ(ids.rowImageId(c.scale, true), 0) << "no dark ids";
  }
}

// The native list in a dialog.
class ListInDialog : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
    for (const char* name :
         {"Apple", "Banana",  "Cherry", "Chestnut",  "Damson", "Elder",    "Fig",       "Grape",
          "Hazel", "Juniper", "Kiwi",   "Lemon",     "Lime",   "Mango",    "Nectarine", "Olive",
          "Peach", "Pear",    "Quince", "Raspberry", "Sloe",   "Tangerine"})
      list.addEntry(new EntryData<void*>(std::string("id-") + name, name, nullptr, true));
    // The callback appends the selected id to the log. Each log entry therefore stands for one
    // value-changed call, and the tests compare the log against the user's choices.
    list.setValueChangedCallback(new liststest::LogCallback(&log, [this] { return list.selectedId(); }));
  }
  ListView& list = keep(new ListView(qor::aip::Rect(20, 20, 200, 120)));
  std::vector<std::string> log;
};

TEST_F(ListInDialog, AClickSelectsARowAndFiresOnceButTheProgramsChangesDoNot)
{
  inDialog({&list}, [&](HWND) {
    const POINT third = rowPoint(list, 2);
    // The first click on Cherry selects row 2 and logs once. The second click on the same row
    // changes nothing and is not logged.
    qorwin::click(hwnd(list), third.x, third.y);
    EXPECT_EQ(list.selectedIndex(), 2);
    EXPECT_EQ(list.text(), "Cherry");
    qorwin::click(hwnd(list), third.x, third.y);
    EXPECT_EQ(log, (std::vector<std::string>{"id-Cherry"}));

    EXPECT_TRUE(list.setSelectedIndex(4));
    EXPECT_TRUE(list.selectById("id-Fig"));
    EXPECT_TRUE(list.selectByText("Kiwi"));
    list.clearSelection();
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.text(), "");
    // None of the program's selections, nor clearing the selection, reaches the log, so it still
    // holds only the click.
    EXPECT_EQ(log.size(), 1u);

    const POINT first = rowPoint(list, 0);
    // A double click logs once, not once for each of its two clicks.
    qorwin::doubleClick(hwnd(list), first.x, first.y);
    EXPECT_EQ(log, (std::vector<std::string>{"id-Cherry", "id-Apple"}));
  });
}

TEST_F(ListInDialog, KeysMoveTheSelectionAndTypingFindsRowsByTheirFirstLetters)
{
  inDialog({&list}, [&](HWND) {
    list.focus();
    struct Step
    {
      std::function<void()> act;
      int row;
    } steps[] = {
        {[] { press(VK_DOWN); }, 0},
        {[] { press(VK_DOWN); }, 1},
        {[] { press(VK_END); }, 21},
        {[] { press(VK_UP); }, 20},
        {[] { press(VK_HOME); }, 0},
        {[] { press(VK_NEXT); }, -2},
        {[] { type(u"c"); }, 2},
        {[] { type(u"c"); }, 3},
        {[] {
           // The clock is moved on so that typing starts a new search instead of extending the
           // earlier "cc".
           qorwin::advanceClock(2000);
           type(u"li");
         },
         12},
        {[] {
           qorwin::advanceClock(2000);
           type(u"q");
         },
         18},
    };
    int previous = -1;
    for (const Step& step : steps) {
      // The steps, over the 22 rows 0..21: Down from no selection selects row 0. "c" selects
      // Cherry (2), and a second "c" moves on to Chestnut (3). "li" lands on Lemon (11) and then
      // Lime (12).
      step.act();
      // A row of -2 marks the page-down step, whose row depends on the list's height, so only a
      // range is checked.
      if (step.row == -2) {
        // A page down moves by the rows that fit, less one.
        EXPECT_GT(list.selectedIndex(), 1);
        EXPECT_LT(list.selectedIndex(), 21);
      } else {
        EXPECT_EQ(list.selectedIndex(), step.row);
      }
      // Every step must move the selection. This is why the log is expected to grow by one per
      // step.
      EXPECT_NE(list.selectedIndex(), previous);
      previous = list.selectedIndex();
    }
    // One choice per step, and two for "li": "l" finds Lemon first.
    EXPECT_EQ(log.size(), sizeof steps / sizeof steps[0] + 1);
    EXPECT_EQ(log.back(), "id-Quince");
  });
}

TEST_F(ListInDialog, TheChosenRowScrollsIntoViewAndTheWheelAndBarScroll)
{
  inDialog({&list}, [&](HWND) {
    HWND control = hwnd(list);
    list.focus();
    press(VK_END);
    const int top = static_cast<int>(SendMessageW(control, LVM_GETTOPINDEX, 0, 0));
    const int page = static_cast<int>(SendMessageW(control, LVM_GETCOUNTPERPAGE, 0, 0));
    // After End, the last row is the bottom visible row: the top index plus the rows per page,
    // less one, is 21.
    EXPECT_EQ(top + page - 1, 21);
    EXPECT_EQ(GetScrollPos(control, SB_VERT), top);
    SendMessageW(control, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
    // One wheel notch up scrolls the rows by three.
    EXPECT_EQ(SendMessageW(control, LVM_GETTOPINDEX, 0, 0), top - 3);
    // The bar's up arrow, at the top right inside the border.
    RECT client;
    GetClientRect(control, &client);
    // Clicking the bar's up arrow scrolls one row further, to top - 4.
    qorwin::click(control, client.right - 8, 6);
    EXPECT_EQ(SendMessageW(control, LVM_GETTOPINDEX, 0, 0), top - 4);
    // The program moves the bar; the rows follow.
    SetScrollPos(control, SB_VERT, 2, TRUE);
    EXPECT_EQ(SendMessageW(control, LVM_GETTOPINDEX, 0, 0), 2);
    // A click in the rows then picks the row shown there.
    const POINT shown = rowPoint(list, 3);
    qorwin::click(control, shown.x, shown.y);
    EXPECT_EQ(list.selectedIndex(), 3);
  });
}

TEST_F(ListInDialog, ASelectionMadeBeforeTheListIsPlacedIsNotGivenToTheControl)
{
  ASSERT_TRUE(list.setSelectedIndex(5));
  EXPECT_EQ(list.selectedIndex(), 5);
  inDialog({&list}, [&](HWND) {
    // The model held row 5 before placing. Once the list is placed, neither the model nor the
    // control has a selection, and LVM_GETNEXTITEM from -1 finds no selected item.
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(SendMessageW(hwnd(list), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
    EXPECT_EQ(list.text(), "");
  });
  EXPECT_TRUE(log.empty());
}

TEST_F(ListInDialog, NewEntriesShowWithoutASelection)
{
  inDialog({&list}, [&](HWND) {
    list.setSelectedIndex(3);
    EntryVector two;
    two.pushBack(record("x", "X"));
    two.pushBack(record("y", "Y"));
    // Replacing the entries drops the earlier selection of row 3, and the control shows just the
    // two new rows.
    list.setEntries(two, true);
    EXPECT_EQ(SendMessageW(hwnd(list), LVM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(list.selectedIndex(), -1);
    EXPECT_EQ(list.text(), "");
  });
}

// At a scale the list's one column is the stored frame's width in pixels, as wide as the list itself.
class ScaledList : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    scaleUI(1);
    qorwin::setDisplayDpi(144);
    start();
  }
};

TEST_F(ScaledList, TheColumnIsTheStoredWidthInPixels)
{
  ListView& list = keep(new ListView(qor::aip::Rect(20, 20, 100, 80)));
  list.addEntry(record("a", "Apple"));
  inDialog({&list}, [&](HWND) {
    RECT r;
    GetWindowRect(hwnd(list), &r);
    // At 144 dpi the scale is 1.5 times 96, so the stored width of 100 becomes 150 pixels. That
    // applies both to the window and to its single column.
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(SendMessageW(hwnd(list), LVM_GETCOLUMNWIDTH, 0, 0), 150);
  });
}

// In the dark UI the lists' background is a grey made from the host's; a host colour beyond 0..1 gives
// white or black there, not a channel wrapped into the next one.
TEST_F(ListInDialog, AHostBackgroundBeyondTheRangeGivesAWhiteOrBlackListInTheDarkUi)
{
  app.area<hostsim::Theme>().setDark(true);
  inDialog({&list}, [&](HWND) {
    for (const double r : {-0.3, 1.3}) {
      SCOPED_TRACE(r);
      app.area<hostsim::Theme>().backgroundGrey = r;
      list.update();
      // The expected grey repeats the mapping from the host value r. At r = -0.3 it comes to about
      // 1.09, which gives white. At r = 1.3 it comes to about -0.16, which gives black.
      const double grey = ((71.0 - 128.0) * (r - 0.2) / (32.0 / 255.0) + 128.0) / 255.0 + r;
      const COLORREF expected = grey > 1 ? RGB(255, 255, 255) : RGB(0, 0, 0);
      EXPECT_EQ(static_cast<COLORREF>(SendMessageW(hwnd(list), LVM_GETBKCOLOR, 0, 0)), expected);
    }
  });
}

} // namespace test_list_view
