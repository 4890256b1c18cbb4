// The handle of the tree view with columns: the records of the client's tree-column entries shown
// as they are, the clicked and the expanding entry as handles inside their callbacks, selection across
// updates, columns passed through, and clones with fresh entries that leave no record behind.
#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreHierarchicalColumnView.h"
#include "listsFixture.h"
#include "pui/qorpuiHierColumnView.h"
#include "support/idSets.h"

#include <memory>

namespace test_hier_column_handles {

using qor::core::EntryValue;
using qor::core::EntryValues;
using qor::core::HierarchicalColumnView;
using qor::core::TreeColumnEntry;

// Adapts a std::function to qor::core::Callback; clone wraps a copy of the same function, so every
// copy runs the same lambda with the same captured references.
class RunCallback : public qor::core::Callback
{
public:
  explicit RunCallback(std::function<void()> run) : run_(std::move(run)) {}
  void execute() override { run_(); }
  qor::core::Callback* clone() const override { return new RunCallback(run_); }

private:
  std::function<void()> run_;
};

class HierColumnHandles : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
  }
  // Counts the records in the global tree-column entry registry; the clone test compares it before
  // and after a scope to show that no record outlives its handles.
  static size_t registered() { return globals()->coreGlobals->treeColumnEntryRegistry.size(); }
  // Turns C strings into entry values, one per column and in order; for example, texts({"Top",
  // "3"}) gives two values.
  static EntryValues texts(std::initializer_list<const char*> cells)
  {
    EntryValues out;
    for (const char* cell : cells)
      out.push_back(EntryValue(cell));
    return out;
  }
};

TEST_F(HierColumnHandles, EntriesAreShownAsTheyAreAndEmptyHandlesGiveNothing)
{
  // A default-made handle has no click, no selection and no columns, so it answers -1, null and 0.
  HierarchicalColumnView empty;
  EXPECT_EQ(empty.clickedColumn(), -1);
  EXPECT_EQ(empty.selectedEntry(), nullptr);
  EXPECT_EQ(empty.columnCount(), 0);
  HierarchicalColumnView view(qor::core::Rect(10, 10, 260, 150), {"Name", "Size"}, true, {100, 60});
  EXPECT_EQ(view.type(), qor::core::HierarchicalColumnViewWidgetType);
  EXPECT_EQ(view.columnNames(), (std::vector<std::string>{"Name", "Size"}));
  // again reuses the id "one"; the assertions below expect top's record to hold a single child,
  // the one with texts One and 1.
  TreeColumnEntry top("top", texts({"Top", "3"})), one("one", texts({"One", "1"})),
      again("one", texts({"Again", "2"}));
  top.pushChild(one);
  top.pushChild(again);
  view.setEntries({&top});
  auto* platform = dynamic_cast<qor::pui::HierColumnView*>(qor::core::widgetImpl(view));
  ASSERT_EQ(platform->entries()->size(), 1u);
  // The platform view holds the very record behind the handle top, not a copy of it.
  EXPECT_EQ(platform->entries()->at(0), top.record());
  // Index paths address records by position, level by level: {0, 0} is the first child of the
  // first top entry.
  ASSERT_EQ(platform->recordAt({0})->children()->size(), 1u);
  EXPECT_EQ(platform->recordAt({0, 0})->texts(), (qor::pui::ColumnTexts{"One", "1"}));
  // A wrapper made afresh for the platform view is a column view handle without entries.
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(platform));
  auto* other = dynamic_cast<HierarchicalColumnView*>(wrapped.get());
  ASSERT_NE(other, nullptr);
  // The wrapper holds no entry handles, yet it still finds the id path top/one, so the lookup
  // reaches the platform view's records.
  EXPECT_TRUE(other->hasEntry({"top", "one"}));
}

TEST_F(HierColumnHandles, TheClickedAndTheExpandingEntryAreHandlesInsideTheirCallbacks)
{
  HierarchicalColumnView view(qor::core::Rect(10, 10, 260, 150), {"Name", "Size"}, true, {100, 60});
  TreeColumnEntry a("a", texts({"A", "10"})), a1("a1", texts({"A1", "4"}));
  a.pushChild(a1);
  view.setEntries({&a});
  std::vector<std::string> seen;
  view.setCellClickCallback(RunCallback([&] {
    // clickedEntry hands out a new handle the caller owns, hence the unique_ptr; clickedColumn is
    // read while the callback runs.
    std::unique_ptr<TreeColumnEntry> entry(view.clickedEntry());
    seen.push_back("cell " + (entry ? entry->id() : std::string("none")) + " " +
                   std::to_string(view.clickedColumn()));
  }));
  view.setExpandCallback(RunCallback([&] {
    std::unique_ptr<TreeColumnEntry> entry(view.expandingEntry());
    seen.push_back(entry ? entry->id() + (entry->isExpanded() ? " open" : " closed") : "none");
  }));
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    platform->focus();
    // Down selects a and Right opens it, which fires the expand callback with a already expanded
    // and logs "a open".
    press(VK_DOWN);
    press(VK_RIGHT);
    HWND tree = platform->control()->m_hWnd;
    RECT r{};
    auto* control = static_cast<CTreeCtrl*>(platform->control());
    ASSERT_TRUE(control->GetItemRect(control->GetChildItem(control->GetRootItem()), &r, TRUE));
    // With widths 100 and 60, x = 130 lies in column 1 (100 to 160) of a1's row, which is logged
    // as "cell a1 1".
    qorwin::click(tree, 130, (r.top + r.bottom) / 2);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a open", "cell a1 1"}));
  // Once the callbacks have returned, neither handle is available and the clicked column is back
  // to -1.
  EXPECT_EQ(view.clickedEntry(), nullptr);
  EXPECT_EQ(view.expandingEntry(), nullptr);
  EXPECT_EQ(view.clickedColumn(), -1);
  // The expansion done in the native tree is seen through the handle's own entries.
  EXPECT_TRUE(view.entries()->at(0)->isExpanded());
}

TEST_F(HierColumnHandles, SelectionSurvivesAnUpdateWhileItsIdPathExists)
{
  // One column with the header hidden; selection is all this test needs.
  HierarchicalColumnView view(qor::core::Rect(10, 10, 260, 150), {"Name"}, false);
  TreeColumnEntry a("a", texts({"A"})), b("b", texts({"B"})), b1("b1", texts({"B1"})), b2("b2", texts({"B2"}));
  b.pushChild(b1);
  view.setEntries({&a, &b});
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    ASSERT_TRUE(view.selectByIdPath({"b", "b1"}));
    std::unique_ptr<TreeColumnEntry> selected(view.selectedEntry());
    ASSERT_TRUE(selected);
    // The fresh handle compares equal to b1, as both stand for the same record.
    EXPECT_TRUE(*selected == b1);
    // The update keeps the selection because the id path b/b1 still exists.
    view.update();
    EXPECT_EQ(view.selectedIdPath(), (std::vector<std::string>{"b", "b1"}));
    // Another entry takes the selected one's place: the update selects neither.
    TreeColumnEntry gone("", {});
    // gone receives the popped b1 and b2 takes its place at index 0, so the index path {1, 0}
    // still exists but its ids no longer match.
    ASSERT_TRUE(b.popChild(gone));
    b.pushChild(b2);
    view.update();
    // The selection follows ids, not positions: {1, 0} is valid, yet the selection is cleared.
    EXPECT_TRUE(view.selectedIndexPath().empty());
    ASSERT_TRUE(view.selectByIdPath({"a"}));
    view.clearSelection();
    EXPECT_EQ(view.selectedEntry(), nullptr);
  });
}

TEST_F(HierColumnHandles, ACloneHasFreshEntriesAndNothingIsLeftBehind)
{
  // Every view, entry and copy below lives inside the inner scope, so by its end the registry must
  // be back to this count.
  const size_t before = registered();
  {
    HierarchicalColumnView view(qor::core::Rect(10, 10, 260, 150), {"Name", "Size"}, true);
    // Mixes a text value with an image value, so the clone must carry both kinds.
    const EntryValues values{EntryValue("A"), EntryValue(qor::core::ImageIDs(200, 0, 0, 0, 0, 0))};
    // The copy below reports disabled and expanded, taking these two flags from a, but it holds no
    // user data.
    TreeColumnEntry a("a", values, {reinterpret_cast<void*>(7)}, false, true), a1("a1", texts({"A1", "1"}));
    a.pushChild(a1);
    view.setEntries({&a});
    view.setSelectedIndexPath({0, 0});
    view.setColumnWidthsLocked(true);
    // The clone builds fresh entries (top is not == a) carrying values, flags and the selection,
    // but neither the width lock nor the callbacks.
    std::unique_ptr<qor::core::Widget> widget(view.clone());
    auto* copy = dynamic_cast<HierarchicalColumnView*>(widget.get());
    ASSERT_NE(copy, nullptr);
    const TreeColumnEntry& top = *copy->entries()->at(0);
    EXPECT_FALSE(top == a);
    EXPECT_EQ(qortest::describe(top.values()), qortest::describe(values));
    EXPECT_FALSE(top.isEnabled());
    EXPECT_TRUE(top.isExpanded());
    EXPECT_TRUE(top.userData().empty());
    EXPECT_EQ(copy->selectedIndexPath(), (std::vector<int32_t>{0, 0}));
    EXPECT_FALSE(copy->columnWidthsLocked());
    EXPECT_EQ(copy->cellClickCallback(), nullptr);
    // Dropping the original while a copy of its entry is held keeps the entry's record alive.
    TreeColumnEntry held(a);
    view.clearEntries();
    EXPECT_EQ(qortest::describe(held.values()), qortest::describe(values));
  }
  EXPECT_EQ(registered(), before);
}

} // namespace test_hier_column_handles
