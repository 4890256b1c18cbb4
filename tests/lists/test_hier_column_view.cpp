// The tree view with columns: cells drawn per column under a header, cell clicks with the clicked
// entry and column, the native tree driven like a user does it (expander clicks, double clicks, arrow
// keys, Home, End), locked columns, the hidden header, and selections made by the program that run no
// callback.
#include "listsFixture.h"
#include "pui/qorpuiHierColumnView.h"
#include "win/WinTest.h"

#include <filesystem>
#include <memory>

namespace test_hier_column_view {

using qor::pui::BaseTreeColumnEntryData;
using qor::pui::ColumnTexts;
using qor::pui::HierColumnView;
using qor::pui::IndexPath;
using qor::pui::StringPath;
using qor::pui::TreeColumnEntryData;
using qor::pui::TreeColumnEntryVector;

// Builds a raw record with the given id, texts and images, no user data and the flags true, false,
// then appends the children in the order given.
TreeColumnEntryData* node(const std::string& id, const ColumnTexts& texts,
                          std::initializer_list<BaseTreeColumnEntryData*> children = {},
                          const qor::pui::ColumnImageIds& images = {})
{
  auto* record = new TreeColumnEntryData(id, texts, images, {}, true, false);
  for (BaseTreeColumnEntryData* child : children)
    record->children()->pushBack(child);
  return record;
}

class HierColumns : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
    // Rows by index path: layers {0} with bg {0, 0} and sketch {0, 1}, paths {1} with p1 {1, 0},
    // and guides {2}; none starts expanded.
    TreeColumnEntryVector top;
    top.pushBack(
        node("layers", {"Layers", "3", "visible"},
             {node("bg", {"Background", "12", "locked"}), node("sketch", {"Sketch", "40", "shown"})}));
    top.pushBack(node("paths", {"Paths", "52", "open"}, {node("p1", {"Path 1", "4"})}));
    top.pushBack(node("guides", {"Guides", "0"}));
    view.setEntries(top, true);
    // Each callback appends one line to log. The selection line uses the last id of the selected
    // path, or "-" when nothing is selected. The expand line reads the expanded state after the
    // toggle.
    view.setValueChangedCallback(new liststest::LogCallback(&log, [this] {
      const StringPath path = view.selectedIdPath();
      return "select " + (path.empty() ? std::string("-") : path.back());
    }));
    view.setExpandCallback(new liststest::LogCallback(&log, [this] {
      BaseTreeColumnEntryData* entry = view.expandingEntry();
      return std::string(entry && entry->expanded() ? "open " : "close ") + (entry ? entry->id() : "?");
    }));
    view.setCellClickCallback(new liststest::LogCallback(&log, [this] {
      BaseTreeColumnEntryData* entry = view.clickedEntry();
      return "cell " + (entry ? entry->id() : std::string("?")) + " " + std::to_string(view.clickedColumn());
    }));
  }

  BaseTreeColumnEntryData* at(const IndexPath& path) { return view.recordAt(path); }
  // Walks the native tree along an index path: the root, or the first child of the item found so
  // far, then the given number of siblings at each level. An empty path gives nullptr.
  HTREEITEM item(const IndexPath& path)
  {
    auto* tree = static_cast<CTreeCtrl*>(view.control());
    HTREEITEM found = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
      found = level == 0 ? tree->GetRootItem() : tree->GetChildItem(found);
      for (int32_t i = 0; i < path[level]; ++i)
        found = tree->GetNextSiblingItem(found);
    }
    return found;
  }
  // The label's own rectangle (TRUE), which moves right with the row's indentation.
  RECT textRect(const IndexPath& path)
  {
    RECT r{};
    EXPECT_TRUE(static_cast<CTreeCtrl*>(view.control())->GetItemRect(item(path), &r, TRUE));
    return r;
  }
  // A point in a cell of a row: column 0 just right of the label's start, others in their middle.
  POINT cellPoint(const IndexPath& path, int column)
  {
    const RECT r = textRect(path);
    const std::vector<double> widths = view.columnWidths();
    double left = 0;
    for (int i = 0; i < column; ++i)
      left += widths[static_cast<size_t>(i)];
    // For widths 120, 60 and 80, column 1 gives x = 120 + 30 = 150 and column 2 gives 180 + 40 =
    // 220. Column 0 follows the label, because indentation shifts it.
    const int x = column == 0 ? r.left + 6 : static_cast<int>(left + widths[static_cast<size_t>(column)] / 2);
    return POINT{x, (r.top + r.bottom) / 2};
  }
  POINT buttonPoint(const IndexPath& path)
  {
    const RECT r = textRect(path);
    const int indent = static_cast<int>(SendMessageW(hwnd(view), TVM_GETINDENT, 0, 0));
    // Goes left of the label by 2 pixels and half an indent step, which lands on the row's
    // expander button.
    return POINT{r.left - 2 - indent / 2, (r.top + r.bottom) / 2};
  }
  // The header is the tree's sibling whose control id is one more than the tree's.
  HWND headerWindow() { return GetDlgItem(GetParent(hwnd(view)), GetDlgCtrlID(hwnd(view)) + 1); }

  // Three columns of 120, 60 and 80 pixels, with the header shown.
  HierColumnView& view = keep(
      new HierColumnView(qor::aip::Rect(20, 20, 300, 170), {"Name", "Count", "State"}, true, {120, 60, 80}));
  std::vector<std::string> log;
};

TEST_F(HierColumns, CellsDrawUnderTheHeaderAndAPictureIsKept)
{
  // Opens layers and selects sketch before the control exists; inside the dialog both are drawn
  // again after a redraw.
  at({0})->setExpanded(true);
  view.setSelectedIndexPath({0, 1});
  inDialog({&view}, [&](HWND dialog) {
    view.redraw();
    view.setSelectedIndexPath({0, 1});
    HWND header = headerWindow();
    ASSERT_TRUE(header);
    EXPECT_TRUE(IsWindowVisible(header));
    EXPECT_EQ(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0), 3);
    // The view covers header and tree: its frame reads back as it was given.
    const qor::aip::Rect frame = view.frame();
    EXPECT_EQ(frame.origin.y, 20);
    EXPECT_EQ(frame.size.height, 170);
    qorwin::Picture picture = qorwin::snapshot(dialog);
    std::filesystem::create_directories(QOR_GOLDEN_OUTPUT);
    EXPECT_TRUE(picture.savePng(std::string(QOR_GOLDEN_OUTPUT) + "/hier_column_view.png"));
    // Text of the second column sits inside its cell: some pixel there is not the background.
    const RECT row = textRect({0});
    // x = 250 lies in the State column past its short text, so the pixel there serves as the row's
    // background.
    const COLORREF background = qorwin::pixel(hwnd(view), 250, row.top + 2);
    bool inked = false;
    // Scans x from 126 to 174, inside column 1 (120 to 180), for any pixel of the "3" text.
    for (int x = 126; x < 175 && !inked; ++x)
      for (int y = row.top; y < row.bottom && !inked; ++y)
        inked = qorwin::pixel(hwnd(view), x, y) != background;
    EXPECT_TRUE(inked);
  });
}

TEST_F(HierColumns, CellClicksNameTheEntryAndColumnOnlyInsideACell)
{
  inDialog({&view}, [&](HWND) {
    struct Case
    {
      IndexPath row;
      int column;
      const char* logged;
    } cases[] = {{{0}, 0, "cell layers 0"}, {{1}, 1, "cell paths 1"}, {{2}, 2, "cell guides 2"}};
    for (const Case& c : cases) {
      log.clear();
      const POINT p = cellPoint(c.row, c.column);
      qorwin::click(hwnd(view), p.x, p.y);
      // The click may also log a selection, so only the last line is checked; after the callback
      // the clicked column and entry are reset.
      EXPECT_EQ(log.back(), c.logged);
      EXPECT_EQ(view.clickedColumn(), -1);
      EXPECT_EQ(view.clickedEntry(), nullptr);
    }
    // The gap between two columns belongs to no cell.
    log.clear();
    const RECT r = textRect({1});
    // x = 122 is just past column 0's 120 pixels, which the test treats as a gap between cells:
    // the row is selected, but no cell click is logged.
    qorwin::click(hwnd(view), 122, (r.top + r.bottom) / 2);
    EXPECT_EQ(log, (std::vector<std::string>{"select paths"}));
  });
}

TEST_F(HierColumns, MouseAndKeysOpenCloseAndWalkTheRows)
{
  inDialog({&view}, [&](HWND) {
    const POINT open = buttonPoint({0});
    // An expander click opens layers without selecting it, so the first log line is "open layers"
    // with no selection before it.
    qorwin::click(hwnd(view), open.x, open.y);
    EXPECT_TRUE(at({0})->expanded());
    const POINT paths = cellPoint({1}, 0);
    // Each click of the double click is a cell click, and the double click opens paths between
    // them, which gives the log sequence below.
    qorwin::doubleClick(hwnd(view), paths.x, paths.y);
    EXPECT_TRUE(at({1})->expanded());
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{1}));
    EXPECT_EQ(log, (std::vector<std::string>{"open layers", "select paths", "cell paths 0", "open paths",
                                             "cell paths 0"}));
    log.clear();
    view.focus();
    struct Step
    {
      int key;
      IndexPath selected;
    } steps[] = {{VK_LEFT, {1}}, {VK_UP, {0, 1}}, {VK_LEFT, {0}},     {VK_LEFT, {0}},   {VK_END, {2}},
                 {VK_HOME, {0}}, {VK_RIGHT, {0}}, {VK_RIGHT, {0, 0}}, {VK_DOWN, {0, 1}}};
    for (const Step& step : steps) {
      press(step.key);
      EXPECT_EQ(view.selectedIndexPath(), step.selected) << "key " << step.key;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"close paths", "select sketch", "select layers", "close layers",
                                             "select guides", "select layers", "open layers", "select bg",
                                             "select sketch"}));
  });
}

TEST_F(HierColumns, LockedColumnsKeepTheirWidths)
{
  inDialog({&view}, [&](HWND) {
    HWND header = headerWindow();
    RECT first{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    const int y = (first.top + first.bottom) / 2;
    // While locked, neither a drag of the first divider nor a double click on it changes any
    // width.
    view.setColumnWidthsLocked(true);
    qorwin::mouseDown(header, first.right - 1, y);
    qorwin::mouseMove(header, first.right + 30, y);
    qorwin::mouseUp(header, first.right + 30, y);
    qorwin::doubleClick(header, first.right - 1, y);
    EXPECT_EQ(view.columnWidths(), (std::vector<double>{120, 60, 80}));
    view.setColumnWidthsLocked(false);
    qorwin::mouseDown(header, first.right - 1, y);
    // Unlocked, a 30-pixel drag of the first divider turns 120 into 150.
    qorwin::mouseMove(header, first.right + 29, y);
    qorwin::mouseUp(header, first.right + 29, y);
    EXPECT_EQ(view.columnWidths(), (std::vector<double>{150, 60, 80}));
    // Fewer widths than columns: only the first two change and the third keeps 80 while the
    // control exists.
    view.setColumnWidths({90, 70});
    EXPECT_EQ(view.columnWidths(), (std::vector<double>{90, 70, 80}));
  });
  // Without the control the stored widths are given back.
  EXPECT_EQ(view.columnWidths(), (std::vector<double>{90, 70}));
}

TEST_F(HierColumns, AHiddenHeaderStaysHiddenAndTheTreeFillsTheFrame)
{
  auto& bare = keep(new HierColumnView(qor::aip::Rect(20, 20, 200, 120), {"Name", "Count"}, false));
  // With the header hidden there are no column names, yet the column count is still 2.
  EXPECT_EQ(bare.columnNames(), nullptr);
  EXPECT_EQ(bare.columnCount(), 2);
  inDialog({&bare}, [&](HWND) {
    HWND header = GetDlgItem(GetParent(hwnd(bare)), GetDlgCtrlID(hwnd(bare)) + 1);
    ASSERT_TRUE(header);
    // Hiding and showing the view again must not make the hidden header visible.
    bare.setVisible(false);
    bare.setVisible(true);
    EXPECT_FALSE(IsWindowVisible(header));
    EXPECT_TRUE(IsWindowVisible(hwnd(bare)));
    const qor::aip::Rect frame = bare.frame();
    EXPECT_EQ(frame.origin.y, 20);
    EXPECT_EQ(frame.size.height, 120);
  });
}

TEST_F(HierColumns, TheProgramsSelectionsFireNoValueChangeAndClearingEmptiesThePath)
{
  inDialog({&view}, [&](HWND) {
    // setSelectedIndexPath reports whether the path exists; {3} is past the three top entries.
    EXPECT_TRUE(view.setSelectedIndexPath({1, 0}));
    EXPECT_EQ(view.selectedIdPath(), (StringPath{"paths", "p1"}));
    // The old selection goes before a path is refused.
    EXPECT_FALSE(view.setSelectedIndexPath({3}));
    EXPECT_TRUE(view.selectedIndexPath().empty());
    EXPECT_TRUE(view.selectByIdPath({"layers", "sketch"}));
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{0, 1}));
    view.clearSelection();
    EXPECT_TRUE(view.selectedIndexPath().empty());
    // Clearing the selection also clears the native tree's selection.
    EXPECT_EQ(static_cast<CTreeCtrl*>(view.control())->GetSelectedItem(), nullptr);
    // A rebuild drops the native selection quietly; the stored path stays.
    view.setSelectedIndexPath({2});
    view.redraw();
    EXPECT_EQ(static_cast<CTreeCtrl*>(view.control())->GetSelectedItem(), nullptr);
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{2}));
    // The branches the tree opened to show a selection are heard as the user's are; no selection is.
    EXPECT_EQ(log, (std::vector<std::string>{"open paths", "open layers"}));
  });
}

TEST_F(HierColumns, ASelectionMadeBeforeTheControlStaysTheStoredPathAndIsDrawn)
{
  // The path is only stored here: the control does not exist yet, so no callback can fire.
  ASSERT_TRUE(view.setSelectedIndexPath({2}));
  inDialog({&view}, [&](HWND) {
    EXPECT_EQ(view.selectedIndexPath(), (IndexPath{2}));
    // The native tree is not told; the row is drawn selected from the stored path all the same.
    EXPECT_EQ(static_cast<CTreeCtrl*>(view.control())->GetSelectedItem(), nullptr);
    const RECT selected = textRect({2}), other = textRect({1});
    // The selected row's background at x = 250 must differ from the background of the unselected
    // row above it.
    EXPECT_NE(qorwin::pixel(hwnd(view), 250, selected.top + 2),
              qorwin::pixel(hwnd(view), 250, other.top + 2));
  });
  EXPECT_TRUE(log.empty());
}

TEST_F(HierColumns, ACopyHasItsOwnRecordsButNoCallbacksOrLock)
{
  view.setColumnWidthsLocked(true);
  view.setSelectedIndexPath({0, 1});
  std::unique_ptr<qor::pui::Widget> widget(view.clone());
  auto* copy = dynamic_cast<HierColumnView*>(widget.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->selectedIdPath(), (StringPath{"layers", "sketch"}));
  // The copy has its own records, and their parent links point into the copy, not into the
  // original.
  EXPECT_NE(copy->recordAt({0, 1}), at({0, 1}));
  EXPECT_EQ(copy->recordAt({0, 1})->parent(), copy->recordAt({0}));
  EXPECT_EQ(copy->recordAt({0, 1})->texts(), (ColumnTexts{"Sketch", "40", "shown"}));
  const qor::pui::HierColumnNames& names = *copy->columnNames();
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.end()),
            (std::vector<std::string>{"Name", "Count", "State"}));
  EXPECT_EQ(copy->columnWidths(), (std::vector<double>{120, 60, 80}));
  // Names, widths and the selection carry over; the lock, the callbacks and any text do not.
  EXPECT_FALSE(copy->columnWidthsLocked());
  EXPECT_EQ(copy->cellClickCallback(), nullptr);
  EXPECT_EQ(copy->expandCallback(), nullptr);
  EXPECT_EQ(copy->text(), "");
}

// At a scale the view's frame rounds the tree's part as every widget's frame does and adds the header's
// part as it is: a 150-pixel tree under a 29-pixel header at 1.5 is 100 + 29 / 1.5 high, from the
// header's top.
class ScaledHierColumns : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    // DPI 144 is a scale of 1.5 on top of the UI scale of 1.
    scaleUI(1);
    qorwin::setDisplayDpi(144);
    start();
  }
};

TEST_F(ScaledHierColumns, TheFrameRoundsTheTreesPartOnly)
{
  // A height of 119.4 at scale 1.5 comes out as a 29-pixel header over a 150-pixel tree.
  HierColumnView& view = keep(new HierColumnView(qor::aip::Rect(20, 11, 200, 119.4), {"Name"}, true, {100}));
  inDialog({&view}, [&](HWND) {
    RECT tree, header;
    GetWindowRect(hwnd(view), &tree);
    GetWindowRect(GetDlgItem(GetParent(hwnd(view)), GetDlgCtrlID(hwnd(view)) + 1), &header);
    ASSERT_EQ(tree.bottom - tree.top, 150);
    ASSERT_EQ(header.bottom - header.top, 29);
    const qor::aip::Rect frame = view.frame();
    // The tree's 150 pixels read back as a whole 100, while the header's 29 pixels are divided by
    // 1.5 as they are.
    EXPECT_DOUBLE_EQ(frame.size.height, 100 + 29 / 1.5);
    // The origin is read back from the pixel position as 17 / 1.5, not as the 11 that was given.
    EXPECT_DOUBLE_EQ(frame.origin.y, 17 / 1.5);
    EXPECT_DOUBLE_EQ(frame.origin.x, 20);
    EXPECT_DOUBLE_EQ(frame.size.width, 200);
  });
}

} // namespace test_hier_column_view
