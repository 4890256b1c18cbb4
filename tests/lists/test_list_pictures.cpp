// Golden pictures of a dialog holding every entry-list kind, in the light and the dark theme, after a
// user has driven each one with the mouse and the keyboard: a list view, a pop-up menu, a combo box, a
// tree view, a column view and a tree with columns, with the callbacks they fired in order; and the open drop lists of the
// pop-up menu and the combo box.
#include "listsFixture.h"

#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiComboBox.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"
#include "support/golden.h"
#include "ui/Theme.h"

namespace test_list_pictures {

using qor::pui::EntryData;
using qor::pui::TreeEntryData;

class ListPictures : public liststest::Lists, public ::testing::WithParamInterface<bool>
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    app.area<hostsim::Theme>().setDark(GetParam());
    start();
  }
  std::string named(const std::string& what) const { return what + (GetParam() ? "_dark" : "_light"); }

  // A value-changed log line naming the widget and its text.
  template <class W> void logChanges(W& widget, const std::string& name)
  {
    widget.setValueChangedCallback(new liststest::LogCallback(&log, [&widget, name] { return name + " " + widget.text(); }));
  }
  // The visible top-level window the dialog owns besides itself: an open drop list.
  static HWND openDropList(HWND dialog)
  {
    for (HWND top = GetTopWindow(nullptr); top; top = GetWindow(top, GW_HWNDNEXT))
      if (top != dialog && IsWindowVisible(top) && GetWindow(top, GW_OWNER) == dialog)
        return top;
    return nullptr;
  }
  // The middle of a tree item's label, in the control's client pixels.
  static POINT treeLabel(qor::pui::Widget& tree, const qor::pui::IndexPath& path)
  {
    auto* control = static_cast<CTreeCtrl*>(tree.control());
    HTREEITEM item = nullptr;
    for (size_t level = 0; level < path.size(); ++level) {
      item = level == 0 ? control->GetRootItem() : control->GetChildItem(item);
      for (int32_t i = 0; i < path[level]; ++i)
        item = control->GetNextSiblingItem(item);
    }
    RECT r{};
    control->GetItemRect(item, &r, TRUE);
    return POINT{r.left + 6, (r.top + r.bottom) / 2};
  }

  std::vector<std::string> log;
};

TEST_P(ListPictures, ADialogWithEveryListKindDrivenByTheUser)
{
  auto& list = keep(new qor::pui::ListView(qor::aip::Rect(16, 16, 150, 138)));
  int n = 0;
  for (const char* name : {"Anchor points", "Bezier handles", "Closed paths", "Dashed strokes", "Even-odd fills",
                           "Fitted curves", "Guides", "Hidden layers", "Isolated groups"})
    list.addEntry(new EntryData<void*>("l" + std::to_string(n++), name, nullptr, true));
  auto& menu = keep(new qor::pui::PopupMenu(qor::aip::Rect(184, 16, 150, 22)));
  n = 0;
  for (const char* name : {"Nearest ends", "-", "Longest path first", "Shortest path first"})
    menu.addEntry(new EntryData<void*>("m" + std::to_string(n++), name, nullptr, true));
  auto& combo = keep(new qor::pui::ComboBox(qor::aip::Rect(184, 46, 150, 22), ""));
  n = 0;
  for (const char* name : {"Round joins", "Miter joins", "Bevel joins"})
    combo.addEntry(new EntryData<void*>("c" + std::to_string(n++), name, nullptr, true));
  auto& tree = keep(new qor::pui::HierarchicalView(qor::aip::Rect(184, 78, 150, 76)));
  qor::pui::TreeEntryVector top;
  auto* layers = new TreeEntryData<void*>("layers", "Layers", nullptr, true, true);
  layers->children()->pushBack(new TreeEntryData<void*>("bg", "Background", nullptr, true, false));
  auto* sketch = new TreeEntryData<void*>("sketch", "Sketch", nullptr, true, false);
  sketch->children()->pushBack(new TreeEntryData<void*>("s1", "Strokes", nullptr, true, false));
  layers->children()->pushBack(sketch);
  top.pushBack(layers);
  top.pushBack(new TreeEntryData<void*>("guides", "Guides", nullptr, true, false));
  tree.setEntries(top, true);
  auto& columns = keep(new qor::pui::ColumnView(qor::aip::Rect(352, 16, 200, 138), {"Name", "Kind", "Size"}, true,
                                                {80, 70, 40}));
  n = 0;
  for (std::vector<std::string> cells : {std::vector<std::string>{"Anchor", "point", "1"}, {"Bezier", "handle", "22"},
                                         {"Curve", "segment", "333"}, {"Dash", "stroke", "4"}})
    columns.addEntry(new qor::pui::ColumnEntryData("k" + std::to_string(n++), cells, qor::pui::ColumnImageIds(),
                                                   qor::pui::ColumnUserData(), true));
  auto& hier = keep(new qor::pui::HierColumnView(qor::aip::Rect(570, 16, 220, 138), {"Layer", "Paths"}, true,
                                                 {130, 60}));
  {
    qor::pui::TreeColumnEntryVector rows;
    auto* art = new qor::pui::TreeColumnEntryData("art", {"Artwork", "7"}, qor::pui::ColumnImageIds(), {}, true, false);
    art->children()->pushBack(new qor::pui::TreeColumnEntryData("ink", {"Ink", "5"}, qor::pui::ColumnImageIds(), {}, true, false));
    art->children()->pushBack(new qor::pui::TreeColumnEntryData("wash", {"Wash", "2"}, qor::pui::ColumnImageIds(), {}, true, false));
    rows.pushBack(art);
    rows.pushBack(new qor::pui::TreeColumnEntryData("notes", {"Notes", "0"}, qor::pui::ColumnImageIds(), {}, true, false));
    hier.setEntries(rows, true);
  }

  logChanges(list, "list");
  logChanges(menu, "menu");
  logChanges(tree, "tree");
  columns.setValueChangedCallback(
      new liststest::LogCallback(&log, [&columns] { return "columns " + columns.selectedId(); }));
  hier.setValueChangedCallback(new liststest::LogCallback(&log, [&hier] {
    const qor::pui::StringPath path = hier.selectedIdPath();
    return "rows " + (path.empty() ? std::string("-") : path.back());
  }));
  hier.setExpandCallback(new liststest::LogCallback(&log, [&hier] {
    qor::pui::BaseTreeColumnEntryData* entry = hier.expandingEntry();
    return std::string(entry && entry->expanded() ? "open " : "close ") + (entry ? entry->id() : "?");
  }));
  logChanges(combo, "combo");
  combo.setValueChangingCallback(new liststest::LogCallback(&log, [&combo] { return "typing " + combo.text(); }));
  tree.setExpandCallback(new liststest::LogCallback(&log, [&tree] {
    qor::pui::BaseTreeEntryData* entry = tree.expandingEntry();
    return std::string(entry && entry->expanded() ? "open " : "close ") + (entry ? entry->id() : "?");
  }));

  qorwin::Picture dialog, menuDrop, comboDrop;
  inDialog(
      {&list, &menu, &combo, &tree, &columns, &hier},
      [&](HWND shown) {
        // The list: a click, End, Home and a typed first letter.
        const POINT first = rowPoint(list, 0);
        qorwin::click(hwnd(list), first.x, first.y);
        press(VK_END);
        press(VK_HOME);
        type(u"c");
        // The pop-up menu: a typed first letter.
        menu.setSelectedIndex(0);
        menu.focus();
        type(u"l");
        // The combo box: typed text, then an entry picked from the open list.
        combo.focus();
        type(u"Be");
        press(VK_F4);
        HWND open = openDropList(shown);
        ASSERT_NE(open, nullptr);
        const int h = static_cast<int>(SendMessageW(hwnd(combo), CB_GETITEMHEIGHT, 0, 0));
        qorwin::click(open, 20, 1 + 2 * h + h / 2);
        // The tree: a double click closes the open branch, the right arrow opens it again, then down.
        const POINT branch = treeLabel(tree, {0});
        qorwin::doubleClick(hwnd(tree), branch.x, branch.y);
        press(VK_RIGHT);
        press(VK_DOWN);
        // The column view: a click on a row, then down.
        const POINT cell = rowPoint(columns, 0);
        qorwin::click(hwnd(columns), cell.x, cell.y);
        press(VK_DOWN);
        // The tree with columns: a click on the closed branch, the right arrow opens it, then down.
        const POINT row = treeLabel(hier, {0});
        qorwin::click(hwnd(hier), row.x, row.y);
        press(VK_RIGHT);
        press(VK_DOWN);

        // The drop lists, open.
        qorwin::click(hwnd(menu), 20, 10);
        open = openDropList(shown);
        ASSERT_NE(open, nullptr);
        qorwin::mouseMove(open, 20, 40);
        menuDrop = qorwin::snapshot(open);
        qorwin::click(open, 400, 400);
        combo.focus();
        press(VK_F4);
        open = openDropList(shown);
        ASSERT_NE(open, nullptr);
        comboDrop = qorwin::snapshot(open);
        press(VK_F4);

        list.focus();
        qorwin::pump();
        EXPECT_EQ(list.selectedIndex(), 2);
        dialog = qorwin::snapshot(shown);
      },
      qor::aip::Size(806, 170));
  // The combo box has the dialog's first focus: every move out of its field is a commit.
  EXPECT_EQ(log, (std::vector<std::string>{"combo ", "list Anchor points", "list Isolated groups", "list Anchor points",
                                           "list Closed paths", "menu Longest path first", "typing B", "typing Be",
                                           "combo Bevel joins", "combo Bevel joins", "tree Layers", "close layers",
                                           "open layers", "tree Background", "columns k0", "columns k1",
                                           "rows art", "open art", "rows ink", "combo Bevel joins"}));
  EXPECT_EQ(combo.text(), "Bevel joins");
  EXPECT_TRUE(qortest::matchesGolden(dialog, named("lists_dialog")));
  EXPECT_TRUE(qortest::matchesGolden(menuDrop, named("popup_drop_list")));
  EXPECT_TRUE(qortest::matchesGolden(comboDrop, named("combo_drop_list")));
}

INSTANTIATE_TEST_SUITE_P(Themes, ListPictures, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace test_list_pictures
