// The tree view: index, id and text paths over the record tree, and the native tree driven like a
// user does it (clicks on labels and buttons, double clicks, arrow keys, Home, End, type-ahead),
// with value-changed for the user's selections and the expand callback for the user's branches only.
#include "listsFixture.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiWindow.h"

#include <memory>

namespace test_tree_view {

using qor::pui::BaseTreeEntryData;
using qor::pui::HierarchicalView;
using qor::pui::IndexPath;
using qor::pui::StringPath;
using qor::pui::TreeEntryData;
using qor::pui::TreeEntryVector;

// Builds a heap record with separate id and text, a null data pointer and the given expanded flag.
// The children go into its child vector in the order given. The fixture relies on id and text
// differing, because two top entries share the id "paths" but not the text.
TreeEntryData<void*>* node(const std::string& id, const std::string& text,
                           std::initializer_list<BaseTreeEntryData*> children = {}, bool expanded = false)
{
  auto* record = new TreeEntryData<void*>(id, text, nullptr, true, expanded);
  for (BaseTreeEntryData* child : children)
    record->children()->pushBack(child);
  return record;
}

// A leaf record whose id is also its text. Its destructor sets the caller's flag, which lets a
// test see that the view deleted it. The flag must outlive the node.
class WatchedNode : public TreeEntryData<void*>
{
public:
  WatchedNode(const std::string& id, bool* deleted) : TreeEntryData<void*>(id, id, nullptr, true, false), deleted_(deleted) {}
  ~WatchedNode() override { *deleted_ = true; }

private:
  bool* deleted_;
};

class Tree : public liststest::Lists
{
protected:
  // Lists::SetUp and start() run before any record is built, and the callbacks are set only after
  // setEntries, so loading the tree logs nothing.
  void SetUp() override
  {
    Lists::SetUp();
    start();
    TreeEntryVector top;
    // The index paths are {0} Paths, {0,0} Open paths, {0,1} Closed paths, {0,1,0} Circle; {1}
    // Layers, {1,0} Background, {1,1} Sketch; {2} Second paths, {2,0} Only here. {2} reuses the id
    // of {0}.
    top.pushBack(node("paths", "Paths", {node("open", "Open paths"), node("closed", "Closed paths", {node("c1", "Circle")})}));
    top.pushBack(node("layers", "Layers", {node("l1", "Background"), node("l2", "Sketch")}));
    top.pushBack(node("paths", "Second paths", {node("only", "Only here")}));
    tree.setEntries(top, true);
    // The label is read when the callback runs, so each entry names the row selected at that
    // moment.
    tree.setValueChangedCallback(new liststest::LogCallback(&log, [this] { return "select " + tree.text(); }));
    // The entry is read during the callback and its expanded flag is already updated, so a branch
    // that opens logs "open <id>" and one that closes logs "close <id>". A null entry logs "?".
    tree.setExpandCallback(new liststest::LogCallback(&log, [this] {
      BaseTreeEntryData* entry = tree.expandingEntry();
      return std::string(entry && entry->expanded() ? "open " : "close ") + (entry ? entry->id() : "?");
    }));
  }

  BaseTreeEntryData* at(const IndexPath& path) { return tree.recordAt(path); }

  // The middle of an item's label, and its button, in the control's client pixels.
  POINT labelPoint(const IndexPath& path)
  {
    // Takes the text-only rectangle, so the point sits 6 pixels into the label, vertically
    // centred.
    RECT r = itemRect(path, true);
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
  }
  POINT buttonPoint(const IndexPath& path)
  {
    RECT r = itemRect(path, true);
    // The expand button lies in the indent column left of the label. With an indent of 19 and a
    // label left edge of 40, x = 40 - 2 - 9 = 29.
    const int indent = static_cast<int>(SendMessageW(hwnd(tree), TVM_GETINDENT, 0, 0));
    return POINT{r.left - 2 - indent / 2, (r.top + r.bottom) / 2};
  }
  // Walks the native items the way an index path walks the records. Each level starts at the root,
  // or at the first child of the item found so far, and then steps path[level] siblings forward.
  // For {0,1,0} that is root Paths, child Open paths, sibling Closed paths, child Circle.
  // GetItemRect fails for an item hidden inside a closed branch, which later tests use to see
  // whether branches are open.
  RECT itemRect(const IndexPath& path, bool textOnly)
  {
    CTreeCtrl* control = static_cast<CTreeCtrl*>(tree.control());
    HTREEITEM item = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
      item = level == 0 ? control->GetRootItem() : control->GetChildItem(item);
      for (int32_t i = 0; i < path[level]; ++i)
        item = control->GetNextSiblingItem(item);
    }
    RECT r{};
    EXPECT_TRUE(control->GetItemRect(item, &r, textOnly));
    return r;
  }

  HierarchicalView& tree = keep(new HierarchicalView(qor::aip::Rect(20, 20, 220, 160)));
  // Both callbacks append here in call order, and the tests compare the exact sequence.
  std::vector<std::string> log;
};

TEST_F(Tree, PathsFollowTheFirstMatchAtEachLevel)
{
  EXPECT_TRUE(tree.selectedIdPath().empty());
  // There are three top entries, so {3} is out of range. An empty path selects nothing. Closed
  // paths has a single child, so {0,1,1} fails.
  EXPECT_FALSE(tree.setSelectedIndexPath({3}));
  EXPECT_FALSE(tree.setSelectedIndexPath({}));
  EXPECT_FALSE(tree.setSelectedIndexPath({0, 1, 1}));
  EXPECT_TRUE(tree.setSelectedIndexPath({0, 1, 0}));
  EXPECT_EQ(tree.selectedIdPath(), (StringPath{"paths", "closed", "c1"}));
  EXPECT_EQ(tree.selectedTextPath(), (StringPath{"Paths", "Closed paths", "Circle"}));
  EXPECT_EQ(tree.text(), "Circle");
  // Only the first "paths" is followed: "only" lives under the second.
  EXPECT_FALSE(tree.hasEntry({"paths", "only"}));
  EXPECT_FALSE(tree.selectByIdPath({"paths", "only"}));
  // A failed selection leaves the previous one in place.
  EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{0, 1, 0}));
  EXPECT_TRUE(tree.selectByIdPath({"layers", "l2"}));
  EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{1, 1}));
  // Text paths can reach the third entry because its label differs from the first one's.
  EXPECT_TRUE(tree.selectByTextPath({"Second paths", "Only here"}));
  EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{2, 0}));
  EXPECT_EQ(at({0, 1, 0})->parent(), at({0, 1}));
}

TEST_F(Tree, RecordsAreDeletedOnlyWhenAskedAndNeverWhileKept)
{
  // Passing the view its own vector back keeps every record alive: the count stays 3 and {1,1} is
  // still readable.
  tree.setEntries(*tree.entries(), true);
  ASSERT_EQ(tree.entries()->size(), 3u);
  EXPECT_EQ(at({1, 1})->text(), "Sketch");
  bool leaf = false;
  TreeEntryVector one;
  one.pushBack(node("top", "Top", {new WatchedNode("leaf", &leaf)}));
  tree.setSelectedIndexPath({1});
  tree.setEntries(one, true);
  // Clearing with true deletes nested records too, which the leaf's flag shows.
  tree.clearEntries(true);
  EXPECT_TRUE(leaf);
  EXPECT_TRUE(tree.entries()->isEmpty());
}

TEST_F(Tree, ACopyHasItsOwnRecordsWithoutParentLinksToTheSource)
{
  // A cloned record has neither children nor a parent; the unique_ptr owns it.
  std::unique_ptr<BaseTreeEntryData> single(at({0})->clone());
  EXPECT_TRUE(single->children()->isEmpty());
  EXPECT_EQ(single->parent(), nullptr);
  tree.setSelectedIndexPath({0, 1});
  // A cloned view keeps the selection and gets new records with their own parent links, but not
  // the expand callback.
  std::unique_ptr<qor::pui::Widget> widget(tree.clone());
  auto* copy = dynamic_cast<HierarchicalView*>(widget.get());
  EXPECT_EQ(copy->selectedIdPath(), (StringPath{"paths", "closed"}));
  EXPECT_NE(copy->recordAt({0, 1}), at({0, 1}));
  EXPECT_EQ(copy->recordAt({0, 1, 0})->parent(), copy->recordAt({0, 1}));
  EXPECT_EQ(copy->expandCallback(), nullptr);
}

TEST_F(Tree, ClicksSelectLabelsAndButtonsOpenBranches)
{
  inDialog({&tree}, [&](HWND) {
    const POINT paths = labelPoint({0});
    qorwin::click(hwnd(tree), paths.x, paths.y);
    EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{0}));
    // A click on the button opens the branch. expandingEntry is only set while the expand callback
    // runs.
    const POINT open = buttonPoint({0});
    qorwin::click(hwnd(tree), open.x, open.y);
    EXPECT_TRUE(at({0})->expanded());
    EXPECT_EQ(tree.expandingEntry(), nullptr);
    const POINT closed = labelPoint({0, 1});
    // A double click on a branch label selects it and opens it, and the selection is logged before
    // the opening.
    qorwin::doubleClick(hwnd(tree), closed.x, closed.y);
    EXPECT_TRUE(at({0, 1})->expanded());
    EXPECT_EQ(log, (std::vector<std::string>{"select Paths", "open paths", "select Closed paths", "open closed"}));
    log.clear();
    // Closing a branch around the selection moves the selection to the branch.
    tree.setSelectedIndexPath({0, 1, 0});
    qorwin::click(hwnd(tree), open.x, open.y);
    EXPECT_FALSE(at({0})->expanded());
    EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{0}));
    EXPECT_EQ(log, (std::vector<std::string>{"select Paths", "close paths"}));
  });
}

TEST_F(Tree, KeysWalkTheRowsAndOpenAndCloseBranches)
{
  inDialog({&tree}, [&](HWND) {
    tree.focus();
    // Traced: Down selects {0}; Right opens it; Right enters {0,0}; Down reaches {0,1}; Right
    // opens Closed paths; End jumps to the last visible row {2}; Home returns to {0}; typing l
    // jumps to Layers {1}; Up lands on Circle, the last visible row above.
    struct Step
    {
      int key;
      char16_t typed;
      IndexPath selected;
    } steps[] = {
        {VK_DOWN, 0, {0}},    {VK_RIGHT, 0, {0}},   {VK_RIGHT, 0, {0, 0}}, {VK_DOWN, 0, {0, 1}},
        {VK_RIGHT, 0, {0, 1}}, {VK_END, 0, {2}},     {VK_HOME, 0, {0}},     {0, u'l', {1}},
        {VK_UP, 0, {0, 1, 0}}, {VK_LEFT, 0, {0, 1}}, {VK_LEFT, 0, {0, 1}},  {VK_LEFT, 0, {0}},
    };
    // A zero key means the step types its character instead of pressing a key.
    for (const Step& step : steps) {
      if (step.key)
        press(step.key);
      else
        type(std::u16string(1, step.typed));
      EXPECT_EQ(tree.selectedIndexPath(), step.selected) << "key " << step.key;
    }
    // In the trace the first Left on Circle moves to its parent, the second closes Closed paths in
    // place, and the third moves to Paths. So only {0} stays open.
    EXPECT_TRUE(at({0})->expanded());
    EXPECT_FALSE(at({0, 1})->expanded());
    // The prefix test counts the two openings, of Paths and of Closed paths.
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("open", 0) == 0; }), 2);
    EXPECT_EQ(log.back(), "select Paths");
  });
}

TEST_F(Tree, TheProgramsSelectionsAndRebuildsRunNoCallback)
{
  // The expanded flags are set on the records before the native control exists. The rebuild below
  // restores them.
  at({0})->setExpanded(true);
  at({0, 1})->setExpanded(true);
  inDialog({&tree}, [&](HWND) {
    EXPECT_TRUE(tree.setSelectedIndexPath({0, 1, 0}));
    EXPECT_TRUE(tree.selectByIdPath({"layers"}));
    tree.clearSelection();
    EXPECT_TRUE(tree.selectByIdPath({"paths", "closed"}));
    // A rebuild opens the stored branches again and drops the selection, silently.
    tree.redraw();
    EXPECT_TRUE(tree.selectedIndexPath().empty());
    // Circle has a real rectangle only if both branches above it were reopened by the rebuild.
    RECT circle = itemRect({0, 1, 0}, true);
    EXPECT_GT(circle.bottom, circle.top);
    EXPECT_TRUE(log.empty());
  });
}

// Here no branch starts open, so the native tree has to expand both ancestors before Circle can be
// selected.
TEST_F(Tree, ASelectionFromTheProgramOpensClosedBranchesAsTheUserWould)
{
  inDialog({&tree}, [&](HWND) {
    EXPECT_TRUE(tree.setSelectedIndexPath({0, 1, 0}));
    // The tree opens both branches above the entry; each is heard once, the selection is not.
    EXPECT_EQ(log, (std::vector<std::string>{"open paths", "open closed"}));
    EXPECT_TRUE(at({0})->expanded());
    EXPECT_TRUE(at({0, 1})->expanded());
    EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{0, 1, 0}));
    EXPECT_EQ(tree.expandingEntry(), nullptr);
  });
}

TEST_F(Tree, TheSelectedRowIsHighlightedWithTheFocusAndGreyWithout)
{
  // A second view that exists only to take the focus away from the tree.
  auto& other = keep(new HierarchicalView(qor::aip::Rect(20, 200, 100, 40)));
  inDialog({&tree, &other}, [&](HWND) {
    EXPECT_TRUE(tree.setSelectedIndexPath({1}));
    const RECT label = itemRect({1}, true);
    // Samples 20 pixels right of the label text, inside the selected row but off the glyphs.
    const int x = label.right + 20, y = (label.top + label.bottom) / 2;
    tree.focus();
    EXPECT_EQ(qorwin::pixel(hwnd(tree), x, y), GetSysColor(COLOR_HIGHLIGHT));
    other.focus();
    // The grey is 0.85 × 255 = 216.75 per channel, stored as 216.
    EXPECT_EQ(qorwin::pixel(hwnd(tree), x, y), RGB(216, 216, 216)) << "grey 0.85, packed as the theme's colours are";
  });
}

// The selection is stored on the view before any control exists and is not pushed to the native
// tree when the dialog opens.
TEST_F(Tree, ASelectionMadeBeforeTheControlStaysStoredAndClearingEmptiesIt)
{
  ASSERT_TRUE(tree.setSelectedIndexPath({1, 1}));
  inDialog({&tree}, [&](HWND) {
    // The native tree is not told, and has nothing to drop when the selection is cleared.
    EXPECT_EQ(static_cast<CTreeCtrl*>(tree.control())->GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.selectedIndexPath(), (IndexPath{1, 1}));
    tree.clearSelection();
    EXPECT_TRUE(tree.selectedIndexPath().empty());
    EXPECT_TRUE(log.empty());
  });
}

// Without a window, or in one without its native window, the view makes nothing: no control, and no
// thread is taken for the one that would own it.
TEST_F(Tree, WithoutANativeWindowNothingIsMade)
{
  // Probe exposes onCreatingThread. Widget is named in Probe's initialiser list although it is not
  // a direct base, which the language allows only for a virtual base. The most-derived class must
  // therefore construct it.
  struct Probe : HierarchicalView
  {
    Probe()
        : Widget(qor::pui::HierarchicalViewWidgetKind, qor::aip::Rect(0, 0, 100, 80), std::string()),
          HierarchicalView(qor::aip::Rect(0, 0, 100, 80))
    {
    }
    using Widget::onCreatingThread;
  } probe;
  // A window built with a null native handle.
  qor::pui::Window bare(nullptr);
  // Covers both cases in turn: no window at all, and a window without a native handle.
  for (qor::pui::Window* window : {static_cast<qor::pui::Window*>(nullptr), &bare}) {
    probe.createControl(window);
    EXPECT_EQ(probe.control(), nullptr);
    EXPECT_FALSE(probe.controlCreated());
    EXPECT_FALSE(probe.onCreatingThread());
  }
}

TEST_F(Tree, ARebuildKeepsTheScrollPosition)
{
  TreeEntryVector many;
  // Two hundred top entries, enough rows for the control to scroll.
  for (int i = 0; i < 200; ++i)
    many.pushBack(node("n" + std::to_string(i), "Node " + std::to_string(i)));
  tree.setEntries(many, true);
  inDialog({&tree}, [&](HWND) {
    HWND control = hwnd(tree);
    // The tree's vertical scroll unit is one row, so position 120 puts row 120 at the top.
    SendMessageW(control, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 120), 0);
    const int top = GetScrollPos(control, SB_VERT);
    EXPECT_EQ(top, 120);
    tree.redraw();
    EXPECT_EQ(GetScrollPos(control, SB_VERT), top);
    auto first = reinterpret_cast<HTREEITEM>(SendMessageW(control, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0));
    // Each native item's data is its record pointer, so the first visible item after the rebuild
    // must still be the record at {120}.
    EXPECT_EQ(static_cast<CTreeCtrl*>(tree.control())->GetItemData(first), reinterpret_cast<LPARAM>(at({120})));
  });
}

}  // namespace test_tree_view
