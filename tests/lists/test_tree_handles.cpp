// Tree entry handles and the tree view handle: values of text, image and SVG entries, children held on
// the client side and linked into the record tree when the view gets them, selection by paths across
// updates, clones with fresh entries, and the entry whose branch the user opens.
#include "listsFixture.h"

#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreHierarchicalView.h"
#include "core/qorcoreTreeEntry.h"
#include "pui/qorpuiHierarchicalView.h"
#include "support/idSets.h"

#include <memory>

namespace test_tree_handles {

using qor::core::EntryValue;
using qor::core::ImageIDs;
using qor::core::SVGIDs;
using qor::core::TreeEntry;

class CountCallback : public qor::core::Callback
{
public:
  // The action is kept as a std::function, and clone() copies it, so a copy of the callback runs
  // the same code.
  explicit CountCallback(std::function<void()> run) : run_(std::move(run)) {}
  void execute() override { run_(); }
  qor::core::Callback* clone() const override { return new CountCallback(run_); }

private:
  std::function<void()> run_;
};

class TreeHandles : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
  }
  // The number of tree entries registered in the core globals. It lets a test check that a view
  // and its clone leave no entries behind.
  static size_t registered() { return globals()->coreGlobals->treeEntryRegistry.size(); }
};

TEST_F(TreeHandles, ValuesKeepTheirKindAndSetValueWritesOnlyItsPart)
{
  const ImageIDs icon(200, 0, 0, 210, 0, 0);
  TreeEntry text("t", EntryValue("Text")), image("i", EntryValue(icon)), svg("s", EntryValue(SVGIDs(300, 301)));
  EXPECT_EQ(qortest::describe(text.value()), "text Text");
  // Six image ids are described as ten values.
  EXPECT_EQ(qortest::describe(image.value()), "images 200 0 0 0 0 210 0 0 0 0");
  EXPECT_EQ(qortest::describe(svg.value()), "svg 300 301");
  // Setting a text on an image entry keeps its value type as images; only the record's text
  // changes.
  image.setValue(EntryValue("Caption"));
  EXPECT_EQ(image.value().type(), EntryValue::ImageIDsType);
  EXPECT_EQ(qor::core::treeEntryData(image)->text(), "Caption");
}

TEST_F(TreeHandles, ChildrenArePushedAndPoppedFromTheEnd)
{
  TreeEntry parent("p", EntryValue("P")), a("a", EntryValue("A")), b("b", EntryValue("B")),
      empty("", EntryValue(""));
  EXPECT_TRUE(parent.pushChild(a));
  EXPECT_TRUE(parent.pushChild(b));
  // An entry with an empty id is refused both as a child and as a parent.
  EXPECT_FALSE(parent.pushChild(empty));
  EXPECT_FALSE(empty.pushChild(a));
  // Beyond the two children, childAt gives null.
  EXPECT_EQ(parent.childAt(2), nullptr);
  TreeEntry popped("", EntryValue(""));
  // popChild takes the last child, b, and hands it back through its argument.
  ASSERT_TRUE(parent.popChild(popped));
  EXPECT_TRUE(popped == b);
  ASSERT_EQ(parent.childCount(), 1);
  // childAt returns a new handle that the caller must delete.
  std::unique_ptr<TreeEntry> first(parent.childAt(0));
  EXPECT_TRUE(*first == a);
}

TEST_F(TreeHandles, TheViewShowsTheEntriesRecordsAndSkipsADuplicateChild)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry top("top", EntryValue("Top")), one("one", EntryValue("One")), again("one", EntryValue("Again")),
      two("two", EntryValue("Two"));
  top.pushChild(one);
  // This second child has the id "one" again. It is skipped, so top shows two children and "Two"
  // sits at index 1.
  top.pushChild(again);
  top.pushChild(two);
  view.setEntries({&top});
  auto* platform = dynamic_cast<qor::pui::HierarchicalView*>(qor::core::widgetImpl(view));
  ASSERT_EQ(platform->entries()->size(), 1u);
  EXPECT_EQ(platform->entries()->at(0), qor::core::treeEntryData(top));
  ASSERT_EQ(platform->recordAt({0})->children()->size(), 2u);
  EXPECT_EQ(platform->recordAt({0, 1})->text(), "Two");
  EXPECT_EQ(platform->recordAt({0, 1})->parent(), qor::core::treeEntryData(top));
}

TEST_F(TreeHandles, APoppedChildThatIsGoneIsNoLongerShown)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  // The arguments after the value are the user data, the enabled flag and the expanded flag, as
  // the clone test shows. This top entry is expanded.
  TreeEntry top("top", EntryValue("Top"), nullptr, true, true);
  {
    TreeEntry child("child", EntryValue("Child"));
    // The child is still held after its handle goes out of scope at the closing brace, so
    // setEntries shows it.
    top.pushChild(child);
  }
  view.setEntries({&top});
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    {
      TreeEntry popped("", EntryValue(""));
      ASSERT_TRUE(top.popChild(popped));
    }
    // The child's record is gone; after the update the view shows and paints the tree without it.
    view.update();
    EXPECT_FALSE(view.hasEntry({"top", "child"}));
    // Once the popped child is gone, only the top item is left in the tree control.
    EXPECT_EQ(SendMessageW(platform->control()->m_hWnd, TVM_GETCOUNT, 0, 0), 1);
    // Painting after the update must cope with the child's record being gone.
    qorwin::paint(platform->control()->m_hWnd);
  });
}

TEST_F(TreeHandles, AnUpdateShowsChildrenAddedBelowAnEntryAlreadyShown)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry top("top", EntryValue("Top"), nullptr, true, true), a("a", EntryValue("A"), nullptr, true, true),
      a1("a1", EntryValue("A1"));
  top.pushChild(a);
  view.setEntries({&top});
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    a.pushChild(a1);
    view.update();
    EXPECT_TRUE(view.hasEntry({"top", "a", "a1"}));
    // With top and a both expanded, the child added later shows after the update as a third item.
    EXPECT_EQ(SendMessageW(platform->control()->m_hWnd, TVM_GETCOUNT, 0, 0), 3);
  });
}

// An entry without a record, and a child whose id its parent's record already has, stay in the handle's
// entries but are not shown: the selected entry is the one the view shows selected.
TEST_F(TreeHandles, TheSelectedEntryIsTheOneShownWhereEntriesAreNotShown)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry empty("", EntryValue("")), a("a", EntryValue("A")), b("b", EntryValue("B"));
  TreeEntry first("x", EntryValue("X1")), twin("x", EntryValue("X2")), last("y", EntryValue("Y"));
  b.pushChild(first);
  b.pushChild(twin);
  b.pushChild(last);
  view.setEntries({&empty, &a, &b});
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    // The index path counts only the shown entries. The entry with the empty id is not shown, so
    // index 1 is b and not a.
    ASSERT_TRUE(view.setSelectedIndexPath({1}));
    std::unique_ptr<TreeEntry> selected(view.selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_TRUE(*selected == b);
    // The twin "x" is not shown, so b's second shown child is "y".
    ASSERT_TRUE(view.setSelectedIndexPath({1, 1}));
    selected.reset(view.selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_TRUE(*selected == last);
  });
}

TEST_F(TreeHandles, SelectionSurvivesAnUpdateWhileItsIdPathExists)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry a("a", EntryValue("A")), b("b", EntryValue("B")), b1("b1", EntryValue("B1"), const_cast<char*>("data"));
  b.pushChild(b1);
  view.setEntries({&a, &b});
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    ASSERT_TRUE(view.selectByIdPath({"b", "b1"}));
    std::unique_ptr<TreeEntry> selected(view.selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_TRUE(*selected == b1);
    void* data = nullptr;
    // The user data given to the entry's constructor comes back from the selection.
    EXPECT_TRUE(view.selectedEntryUserData(data));
    EXPECT_STREQ(static_cast<const char*>(data), "data");
    // An update keeps the selection while its id path still exists. Popping b1 below removes the
    // path, and with it the selection.
    view.update();
    EXPECT_EQ(view.selectedIdPath(), (std::vector<std::string>{"b", "b1"}));
    TreeEntry gone("", EntryValue(""));
    ASSERT_TRUE(b.popChild(gone));
    view.update();
    EXPECT_TRUE(view.selectedIdPath().empty());
    view.clearSelection();
    EXPECT_EQ(view.selectedEntry(), nullptr);
  });
}

TEST_F(TreeHandles, ASelectionMadeBeforePlacingGoesWithItsEntry)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry a("a", EntryValue("A")), b("b", EntryValue("B")), b1("b1", EntryValue("B1")), b2("b2", EntryValue("B2"));
  b.pushChild(b1);
  view.setEntries({&a, &b});
  ASSERT_TRUE(view.selectByIdPath({"b", "b1"}));
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    EXPECT_EQ(view.selectedIdPath(), (std::vector<std::string>{"b", "b1"}));
    // Another entry takes the selected one's place: the update selects neither.
    TreeEntry gone("", EntryValue(""));
    ASSERT_TRUE(b.popChild(gone));
    // b2 takes b1's place at index 0 but has another id, so the update selects nothing.
    b.pushChild(b2);
    view.update();
    EXPECT_TRUE(view.selectedIndexPath().empty());
    EXPECT_EQ(view.selectedEntry(), nullptr);
  });
}

TEST_F(TreeHandles, TheExpandingEntryIsKnownInsideTheCallbackOnly)
{
  qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
  TreeEntry a("a", EntryValue("A")), a1("a1", EntryValue("A1"));
  a.pushChild(a1);
  view.setEntries({&a});
  std::vector<std::string> seen;
  view.setExpandCallback(CountCallback([&] {
    std::unique_ptr<TreeEntry> entry(view.expandingEntry());
    seen.push_back(entry ? entry->id() + (entry->isExpanded() ? " open" : " closed") : "none");
  }));
  // Outside the callback there is no expanding entry.
  EXPECT_EQ(view.expandingEntry(), nullptr);
  auto* platform = qor::core::widgetImpl(view);
  inDialog({platform}, [&](HWND) {
    platform->focus();
    // Down selects a, Right opens it and Left closes it. Each of the last two runs the callback
    // once, and the entry's state is read inside it.
    press(VK_DOWN);
    press(VK_RIGHT);
    press(VK_LEFT);
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"a open", "a closed"}));
  EXPECT_EQ(view.expandingEntry(), nullptr);
}

TEST_F(TreeHandles, ACloneHasFreshEntriesWithValuesAndFlagsButNoUserData)
{
  const size_t before = registered();
  {
    qor::core::HierarchicalView view(qor::core::Rect(10, 10, 200, 150));
    TreeEntry a("a", EntryValue(ImageIDs(200, 0, 0, 0, 0, 0)), const_cast<char*>("x"), false, true);
    TreeEntry a1("a1", EntryValue("A1"), const_cast<char*>("y"));
    a.pushChild(a1);
    view.setEntries({&a});
    view.setSelectedIndexPath({0, 0});
    std::unique_ptr<qor::core::Widget> widget(view.clone());
    auto* copy = dynamic_cast<qor::core::HierarchicalView*>(widget.get());
    ASSERT_NE(copy, nullptr);
    const TreeEntry& top = *copy->entries()->at(0);
    // The clone's entry is a new one. It compares unequal to a, even though its value and flags
    // are the same.
    EXPECT_FALSE(top == a);
    EXPECT_EQ(qortest::describe(top.value()), qortest::describe(a.value()));
    EXPECT_FALSE(top.isEnabled());
    EXPECT_TRUE(top.isExpanded());
    EXPECT_EQ(top.userData(), nullptr);
    std::unique_ptr<TreeEntry> child(top.childAt(0));
    EXPECT_EQ(qortest::describe(child->value()), "text A1");
    EXPECT_EQ(child->userData(), nullptr);
    EXPECT_EQ(copy->selectedIndexPath(), (std::vector<int32_t>{0, 0}));
    // The expand callback is not carried over to the clone.
    EXPECT_EQ(copy->expandCallback(), nullptr);
  }
  // When the scope ends, the view, the clone and their entries are gone, and the registry is back
  // to its earlier size.
  EXPECT_EQ(registered(), before);
}

}  // namespace test_tree_handles
