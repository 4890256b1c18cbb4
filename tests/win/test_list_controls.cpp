// The list controls as a caller drives them with their messages: the keys a user presses in a list view
// and the rows they scroll into view, the selection and the focus kept on their rows while rows come and
// go, a row's text copied into a caller's buffer, a combo box's current item across inserts, and the rows
// a tree control scrolls into view and the parents it names.
#include "win/CommCtrl.h"
#include "win/WinTest.h"
#include "win/Windows.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test_list_controls {

class ListControls : public ::testing::Test
{
protected:
  void SetUp() override
  {
    parent = CreateWindowExW(0, u"Static", u"", WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent);
  }
  void TearDown() override { qorwin::resetState(); }

  // A report list of rows named "r0", "r1"...
  HWND listOf(int rows, int height = 120)
  {
    HWND list = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, 0, 0,
                                200, height, parent, nullptr, nullptr, nullptr);
    LVCOLUMNW column{};
    column.mask = LVCF_WIDTH;
    column.cx = 150;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < rows; ++i)
      insertRow(list, i, "r" + std::to_string(i));
    return list;
  }
  static void insertRow(HWND list, int at, const std::string& text)
  {
    std::u16string wide(text.begin(), text.end());
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = at;
    item.pszText = wide.data();
    SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
  static std::string rowText(HWND list, int row)
  {
    if (row < 0)
      return "(none)";
    char16_t buffer[32] = {};
    LVITEMW item{};
    item.pszText = buffer;
    item.cchTextMax = 32;
    SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return std::string(buffer, buffer + std::char_traits<char16_t>::length(buffer));
  }
  static int next(HWND list, UINT flags)
  {
    return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), MAKELPARAM(flags, 0)));
  }
  static int top(HWND list) { return static_cast<int>(SendMessageW(list, LVM_GETTOPINDEX, 0, 0)); }
  static void key(HWND list, WPARAM k) { SendMessageW(list, WM_KEYDOWN, k, 0); }

  HWND parent = nullptr;
};

TEST_F(ListControls, KeysMoveTheFocusedRowAndScrollItIntoViewByNoMoreThanNeeded)
{
  HWND list = listOf(20);
  const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
  ASSERT_GE(page, 3) << "the test needs a few rows on a page";
  key(list, VK_HOME);
  ASSERT_EQ(next(list, LVNI_FOCUSED), 0);
  // Page down goes to the last row the page shows, without scrolling.
  key(list, VK_NEXT);
  EXPECT_EQ(next(list, LVNI_FOCUSED), page - 1);
  EXPECT_EQ(top(list), 0);
  // The row just below the page comes into view by one row.
  key(list, VK_DOWN);
  EXPECT_EQ(next(list, LVNI_FOCUSED), page);
  EXPECT_EQ(next(list, LVNI_SELECTED), page);
  EXPECT_EQ(top(list), 1);
  // Page up goes to the first row the page shows.
  key(list, VK_PRIOR);
  EXPECT_EQ(next(list, LVNI_FOCUSED), 1);
  EXPECT_EQ(top(list), 1);
  // Asked for by the program, the same.
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(page + 1), FALSE);
  EXPECT_EQ(top(list), 2);
  SendMessageW(list, LVM_ENSUREVISIBLE, 0, FALSE);
  EXPECT_EQ(top(list), 0);
}

TEST_F(ListControls, TheSelectionAndTheFocusStayOnTheirRowWhileRowsAreInsertedAndDeleted)
{
  HWND list = listOf(6);
  LVITEMW state{};
  state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&state));
  const struct
  {
    const char* what;
    bool insert;
    int at;
    int row; // where "r2" is then
  } steps[] = {
      {"a row inserted below it", true, 4, 2},
      {"a row inserted at it", true, 2, 3},
      {"a row inserted above it", true, 0, 4},
      {"a row deleted below it", false, 6, 4},
      {"a row deleted above it", false, 1, 3},
      {"the row just above it deleted", false, 2, 2},
  };
  for (const auto& s : steps) {
    if (s.insert)
      insertRow(list, s.at, "new");
    else
      SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(s.at), 0);
    ASSERT_EQ(rowText(list, s.row), "r2") << s.what;
    EXPECT_EQ(next(list, LVNI_SELECTED), s.row) << s.what;
    EXPECT_EQ(next(list, LVNI_FOCUSED), s.row) << s.what;
  }
  SendMessageW(list, LVM_DELETEITEM, 2, 0);
  EXPECT_EQ(next(list, LVNI_SELECTED), -1) << "the selected row itself deleted";
  EXPECT_EQ(next(list, LVNI_FOCUSED), -1);
}

TEST_F(ListControls, ARowsTextIsCutToTheCallersBufferAndEndsInside)
{
  HWND list = listOf(0);
  insertRow(list, 0, "abcdef");
  const struct
  {
    int max; // the buffer's size in characters, its end included
    const char* copied;
  } cases[] = {{1, ""}, {2, "a"}, {4, "abc"}, {6, "abcde"}, {7, "abcdef"}, {12, "abcdef"}};
  for (const auto& c : cases) {
    for (UINT message : {LVM_GETITEMTEXTW, LVM_GETITEMW}) {
      char16_t buffer[16];
      std::char_traits<char16_t>::assign(buffer, 16, u'#');
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.pszText = buffer;
      item.cchTextMax = c.max;
      const LRESULT result = SendMessageW(list, message, 0, reinterpret_cast<LPARAM>(&item));
      const std::string copied(buffer, buffer + std::char_traits<char16_t>::length(buffer));
      EXPECT_EQ(copied, c.copied) << c.max;
      if (message == LVM_GETITEMTEXTW) {
        EXPECT_EQ(result, static_cast<LRESULT>(copied.size())) << c.max;
      }
      for (int i = c.max; i < 16; ++i)
        ASSERT_EQ(buffer[i], u'#') << "written past a buffer of " << c.max << " at " << i;
    }
  }
}

TEST_F(ListControls, AComboBoxsCurrentItemStaysOnItsItemWhileItemsAreInsertedAndDeleted)
{
  HWND combo = CreateWindowExW(0, WC_COMBOBOXW, u"", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS, 0, 0,
                               120, 200, parent, nullptr, nullptr, nullptr);
  for (const char16_t* text : {u"a", u"b", u"c"})
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  auto current = [combo] {
    const int at = static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
    char16_t text[8] = {};
    if (at >= 0)
      SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return std::to_string(at) + " " + std::string(text, text + std::char_traits<char16_t>::length(text));
  };
  const struct
  {
    const char* what;
    UINT message;
    int at;
    const char* current;
  } steps[] = {
      {"added at the end", CB_ADDSTRING, 0, "1 b"},
      {"inserted after it", CB_INSERTSTRING, 2, "1 b"},
      {"inserted at it", CB_INSERTSTRING, 1, "2 b"},
      {"inserted first", CB_INSERTSTRING, 0, "3 b"},
      {"deleted above it", CB_DELETESTRING, 1, "2 b"},
  };
  for (const auto& s : steps) {
    SendMessageW(combo, s.message, static_cast<WPARAM>(s.at), reinterpret_cast<LPARAM>(u"new"));
    EXPECT_EQ(current(), s.current) << s.what;
  }
  char16_t shown[8] = {};
  GetWindowTextW(combo, shown, 8);
  EXPECT_EQ(std::u16string(shown), u"b") << "the field shows the current item";
}

class TreeControls : public ListControls
{
protected:
  // A tree of top-level items "t0", "t1"... and one child "c" under the first, shut.
  HWND treeOf(int items)
  {
    HWND tree = CreateWindowExW(0, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_SHOWSELALWAYS, 0,
                                0, 200, 120, parent, nullptr, nullptr, nullptr);
    for (int i = 0; i < items; ++i)
      item.push_back(insert(tree, TVI_ROOT, "t" + std::to_string(i)));
    child = insert(tree, item[0], "c");
    return tree;
  }
  static HTREEITEM insert(HWND tree, HTREEITEM under, const std::string& text)
  {
    std::u16string wide(text.begin(), text.end());
    TVINSERTSTRUCTW in{};
    in.hParent = under;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_TEXT;
    in.item.pszText = wide.data();
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
  }
  static HTREEITEM next(HWND tree, UINT code, HTREEITEM from = nullptr)
  {
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
  }
  // The row of the first item the page shows.
  int top(HWND tree) const
  {
    const HTREEITEM first = next(tree, TVGN_FIRSTVISIBLE);
    for (size_t i = 0; i < item.size(); ++i)
      if (item[i] == first)
        return static_cast<int>(i);
    return -1;
  }
  int selectedRow(HWND tree) const
  {
    const HTREEITEM at = next(tree, TVGN_CARET);
    for (size_t i = 0; i < item.size(); ++i)
      if (item[i] == at)
        return static_cast<int>(i);
    return -1;
  }

  std::vector<HTREEITEM> item;
  HTREEITEM child = nullptr;
};

TEST_F(TreeControls, TheRowJustBelowThePageComesIntoViewByOneRow)
{
  HWND tree = treeOf(20);
  key(tree, VK_HOME);
  ASSERT_EQ(selectedRow(tree), 0);
  // Page down goes to the last row the page shows, without scrolling.
  key(tree, VK_NEXT);
  const int page = selectedRow(tree) + 1;
  ASSERT_GE(page, 3) << "the test needs a few rows on a page";
  ASSERT_LT(page, 20);
  EXPECT_EQ(top(tree), 0);
  // The row just below the page, by key, by the program's selection and asked for outright.
  key(tree, VK_DOWN);
  EXPECT_EQ(selectedRow(tree), page);
  EXPECT_EQ(top(tree), 1);
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item[static_cast<size_t>(page + 1)]));
  EXPECT_EQ(top(tree), 2);
  SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item[static_cast<size_t>(page + 2)]));
  EXPECT_EQ(top(tree), 3);
  // A row on the page moves nothing; the row just above it comes in by one row.
  SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item[static_cast<size_t>(page + 2)]));
  SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item[3]));
  EXPECT_EQ(top(tree), 3);
  SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item[2]));
  EXPECT_EQ(top(tree), 2);
}

TEST_F(TreeControls, ATopLevelItemHasNoParent)
{
  HWND tree = treeOf(3);
  EXPECT_EQ(next(tree, TVGN_PARENT, item[1]), nullptr);
  EXPECT_EQ(next(tree, TVGN_PARENT, item[0]), nullptr);
  EXPECT_EQ(next(tree, TVGN_PARENT, child), item[0]);
  // Left on a shut top-level item has no parent to go to: the selection stays.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item[1]));
  key(tree, VK_LEFT);
  EXPECT_EQ(next(tree, TVGN_CARET), item[1]);
  // From the child, left goes up to its parent.
  SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(child));
  key(tree, VK_LEFT);
  EXPECT_EQ(next(tree, TVGN_CARET), item[0]);
}

} // namespace test_list_controls
