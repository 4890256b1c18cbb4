// Client entry handles and the list handles' entry caches: shared records across copies, entries
// removed while a handle still holds them, lists cleared with a selected entry, clones with fresh
// entries, and the pop-up menu's blank entry, which only the platform list holds.
#include "listsFixture.h"

#include "core/qorcoreColumnEntry.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreListEntry.h"
#include "core/qorcoreListView.h"
#include "core/qorcoreTreeEntry.h"
#include "pui/qorpuiEntryData.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"

#include <functional>
#include <memory>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace test_entry_handles {

using qor::core::ListEntry;

class Entries : public liststest::Lists
{
protected:
  void SetUp() override
  {
    Lists::SetUp();
    start();
  }
  void TearDown() override
  {
    handles.clear();
    Lists::TearDown();
  }
  static size_t registered() { return globals()->coreGlobals->listEntryRegistry.size(); }
  // Entries made for a test, dropped before the plug-in stops.
  std::vector<ListEntry*> made(std::initializer_list<const char*> names)
  {
    std::vector<ListEntry*> out;
    for (const char* name : names) {
      handles.emplace_back(new ListEntry(std::string("id-") + name, name, const_cast<char*>(name), true));
      out.push_back(handles.back().get());
    }
    return out;
  }
  std::vector<std::unique_ptr<ListEntry>> handles;
};

TEST_F(Entries, CopiesShareOneRecordAndTheLastOneFreesIt)
{
  const size_t before = registered();
  ListEntry empty("", "Text");
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_EQ(empty.text(), "");
  EXPECT_EQ(registered(), before);
  {
    ListEntry first("same", "One"), second("same", "Two");
    EXPECT_FALSE(first == second);
    ListEntry copy(first);
    EXPECT_TRUE(copy == first);
    copy.setText("Changed");
    EXPECT_EQ(first.text(), "Changed");
    second = first;
    EXPECT_TRUE(second == first);
    EXPECT_EQ(registered(), before + 1);
    EXPECT_EQ(qor::core::listEntryData(copy), qor::core::listEntryData(first));
  }
  EXPECT_EQ(registered(), before);
}

// The container id of the entry made last: the largest key of its registry.
template <class Registry> unsigned int lastId(const Registry& registry)
{
  return registry.isEmpty() ? 0u : registry.back()->first;
}

// Every construction takes the next id, a copy too, so ids are never shared between containers.
TEST_F(Entries, ACopyTakesAnIdTheNextEntryDoesNotGet)
{
  auto& core = *globals()->coreGlobals;
  using qor::core::EntryValue;
  // Between the first entry and the next one, the copy uses up an id of its own.
  auto check = [](const char* kind, const auto& registry, auto make) {
    auto first = make("a");
    const unsigned int id = lastId(registry);
    decltype(first) copy(first);
    auto next = make("b");
    EXPECT_EQ(lastId(registry), id + 2) << kind;
  };
  check("list", core.listEntryRegistry, [](const char* n) { return ListEntry(n, n); });
  check("column", core.columnEntryRegistry, [](const char* n) { return qor::core::ColumnEntry(n, {EntryValue(n)}); });
  check("tree", core.treeEntryRegistry, [](const char* n) { return qor::core::TreeEntry(n, EntryValue(n)); });
  check("tree column", core.treeColumnEntryRegistry,
        [](const char* n) { return qor::core::TreeColumnEntry(n, {EntryValue(n)}); });
}

TEST_F(Entries, AnEntryRemovedWhileAHandleHoldsItKeepsItsRecord)
{
  qor::core::ListView list(qor::core::Rect(10, 10, 200, 100));
  list.setEntries(made({"Ash", "Birch", "Cedar"}));
  ListEntry held = *handles[1];
  handles.clear();
  ListEntry* out = nullptr;
  ASSERT_TRUE(list.removeEntry("id-Birch", out));
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(*out == held);
  EXPECT_FALSE(list.hasEntry("id-Birch"));
  EXPECT_EQ(list.entries()->size(), 2u);
  delete out;
  EXPECT_EQ(held.text(), "Birch");
  EXPECT_NE(held.userData(), nullptr);

  ASSERT_TRUE(list.removeLastEntry(out));
  EXPECT_EQ(out->id(), "id-Cedar");
  delete out;
  EXPECT_EQ(list.entries()->size(), 1u);
}

TEST_F(Entries, ClearingAPlacedListWithASelectedEntryFreesEveryRecord)
{
  const size_t before = registered();
  auto* list = new qor::core::ListView(qor::core::Rect(10, 10, 200, 100));
  list->setEntries(made({"Ash", "Birch", "Cedar"}));
  handles.clear();
  auto* platform = qor::core::widgetImpl(*list);
  inDialog({platform}, [&](HWND) {
    ASSERT_TRUE(list->selectById("id-Cedar"));
    std::unique_ptr<ListEntry> selected(list->selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->text(), "Cedar");
    void* data = nullptr;
    EXPECT_TRUE(list->selectedUserData(data));
    list->clearEntries();
    EXPECT_EQ(list->selectedIndex(), -1);
    EXPECT_EQ(list->selectedEntry(), nullptr);
    EXPECT_EQ(SendMessageW(platform->control()->m_hWnd, LVM_GETITEMCOUNT, 0, 0), 0);
    // The selected entry's handle outlives the list's.
    EXPECT_EQ(selected->text(), "Cedar");
  });
  delete list;
  EXPECT_EQ(registered(), before);
}

TEST_F(Entries, AnEntryWhoseIdIsListedIsRefusedAndInsertionFollowsTheCache)
{
  qor::core::ListView list(qor::core::Rect(10, 10, 200, 100));
  std::vector<ListEntry*> three = made({"Ash", "Birch", "Cedar"});
  list.setEntries(three);
  ListEntry again("id-Ash", "Again");
  EXPECT_FALSE(list.addEntry(again));
  EXPECT_EQ(list.entries()->size(), 3u);
  ListEntry elm("id-Elm", "Elm");
  EXPECT_TRUE(list.insertEntryAfter("id-Ash", elm));
  EXPECT_FALSE(list.insertEntryAfter("id-None", ListEntry("id-Fir", "Fir")));
  std::vector<std::string> order;
  for (ListEntry* entry : *list.entries())
    order.push_back(entry->text());
  EXPECT_EQ(order, (std::vector<std::string>{"Ash", "Elm", "Birch", "Cedar"}));
  auto* platform = dynamic_cast<qor::pui::ListView*>(qor::core::widgetImpl(list));
  EXPECT_EQ(platform->entries()->at(1)->text(), "Elm");
}

TEST_F(Entries, ACloneGetsFreshEntriesWithoutUserData)
{
  qor::core::ListView list(qor::core::Rect(10, 10, 200, 100));
  list.setEntries(made({"Ash", "Birch", "Cedar"}));
  handles[1]->setEnabled(false);
  list.setSelectedIndex(2);
  std::unique_ptr<qor::core::Widget> copy(list.clone());
  auto* clone = dynamic_cast<qor::core::ListView*>(copy.get());
  ASSERT_NE(clone, nullptr);
  ASSERT_EQ(clone->entries()->size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const ListEntry& mine = *list.entries()->at(i);
    const ListEntry& theirs = *clone->entries()->at(i);
    EXPECT_EQ(theirs.id(), mine.id());
    EXPECT_EQ(theirs.text(), mine.text());
    EXPECT_EQ(theirs.isEnabled(), mine.isEnabled());
    EXPECT_EQ(theirs.userData(), nullptr);
    EXPECT_FALSE(theirs == mine);
  }
  EXPECT_EQ(clone->selectedIndex(), 2);
}

TEST_F(Entries, EmptyHandlesGiveNeutralValues)
{
  qor::core::ListView list;
  qor::core::PopupMenu menu;
  ListEntry entry("id", "x");
  ListEntry* out = nullptr;
  EXPECT_EQ(list.selectedIndex(), -1);
  EXPECT_EQ(list.selectedId(), "");
  EXPECT_EQ(list.currentText(), "");
  EXPECT_EQ(list.entries(), nullptr);
  EXPECT_FALSE(list.addEntry(entry));
  EXPECT_FALSE(list.removeLastEntry(out));
  EXPECT_EQ(list.clone(), nullptr);
  EXPECT_EQ(menu.selectedIndex(), -1);
  EXPECT_FALSE(menu.selectById("id"));
  EXPECT_EQ(menu.selectedEntry(), nullptr);
  EXPECT_EQ(out, nullptr);
}

TEST_F(Entries, APopupMenuKeepsItsBlankEntryOutOfTheCache)
{
  qor::core::PopupMenu menu(qor::core::Rect(10, 10, 160, 22));
  menu.setEntries(made({"Ash", "Birch"}));
  // From here on only the menu's cache holds the entries.
  handles.clear();
  menu.showBlankEntry();
  auto* platform = dynamic_cast<qor::pui::PopupMenu*>(qor::core::widgetImpl(menu));
  ASSERT_EQ(platform->entries()->size(), 3u);
  // Only the platform knows the blank entry: nothing goes after it.
  EXPECT_FALSE(menu.insertEntryAfter(qor::pui::PopupMenu::blankEntryId, ListEntry("id-Elm", "Elm")));
  // The last cached entry is not the platform's last record while the blank entry shows: handing it out
  // would leave its record shown after the caller deletes it.
  ListEntry* out = nullptr;
  EXPECT_FALSE(menu.removeLastEntry(out));
  delete out;
  EXPECT_EQ(menu.entries()->size(), 2u);
  // Every record shown is the blank one or a cached entry's.
  for (qor::pui::BaseEntryData* record : *platform->entries()) {
    bool owned = record->id() == qor::pui::PopupMenu::blankEntryId;
    for (ListEntry* entry : *menu.entries())
      owned = owned || qor::core::listEntryData(*entry) == record;
    EXPECT_TRUE(owned) << record->id();
  }
  menu.update();
  EXPECT_FALSE(platform->hasEntry(qor::pui::PopupMenu::blankEntryId));
  ASSERT_TRUE(menu.removeLastEntry(out));
  EXPECT_EQ(out->text(), "Birch");
  delete out;
}

// An entry added while the blank entry shows comes behind it: the selected entry is the one whose record
// the menu shows selected, not the cached entry at its place, and the blank entry is none.
TEST_F(Entries, APopupMenusSelectedEntryIsTheShownOneWithItsBlankEntryBeforeIt)
{
  qor::core::PopupMenu menu(qor::core::Rect(10, 10, 160, 22));
  menu.setEntries(made({"Ash", "Birch"}));
  menu.showBlankEntry();
  ASSERT_TRUE(menu.addEntry(*made({"Elm"})[0]));
  handles.clear();
  auto* platform = dynamic_cast<qor::pui::PopupMenu*>(qor::core::widgetImpl(menu));
  ASSERT_EQ(platform->entries()->size(), 4u);
  ASSERT_EQ(platform->entries()->at(2)->id(), qor::pui::PopupMenu::blankEntryId);
  void* data = nullptr;
  EXPECT_EQ(std::unique_ptr<ListEntry>(menu.selectedEntry()), nullptr) << "the blank entry is selected";
  EXPECT_FALSE(menu.selectedUserData(data));
  for (const char* name : {"Ash", "Birch", "Elm"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(menu.selectById(std::string("id-") + name));
    std::unique_ptr<ListEntry> selected(menu.selectedEntry());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->text(), name);
    ASSERT_TRUE(menu.selectedUserData(data));
    EXPECT_STREQ(static_cast<const char*>(data), name);
  }
}

// The blank entry's record is the platform list's alone: whatever edit of the handle takes it out of the
// list frees it (the leak check of the test run sees one that is dropped instead).
TEST_F(Entries, EditsThatTakeThePopupMenusBlankEntryAwayFreeItsRecord)
{
  struct Case
  {
    const char* edit;
    std::function<bool(qor::core::PopupMenu&, std::vector<ListEntry*>&)> run;
    size_t left;
  } cases[] = {
      {"removeEntry",
       [](qor::core::PopupMenu& menu, std::vector<ListEntry*>&) {
         ListEntry* out = nullptr;
         const bool removed = menu.removeEntry(qor::pui::PopupMenu::blankEntryId, out);
         EXPECT_EQ(out, nullptr) << "no client entry holds the blank record";
         return removed;
       },
       2},
      {"update",
       [](qor::core::PopupMenu& menu, std::vector<ListEntry*>&) {
         menu.update();
         return true;
       },
       2},
      {"setEntries",
       [](qor::core::PopupMenu& menu, std::vector<ListEntry*>& again) {
         menu.setEntries(again);
         return true;
       },
       2},
      {"clearEntries",
       [](qor::core::PopupMenu& menu, std::vector<ListEntry*>&) {
         menu.clearEntries();
         return true;
       },
       0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.edit);
    qor::core::PopupMenu menu(qor::core::Rect(10, 10, 160, 22));
    std::vector<ListEntry*> entries = made({"Ash", "Birch"});
    menu.setEntries(entries);
    menu.showBlankEntry();
    auto* platform = dynamic_cast<qor::pui::PopupMenu*>(qor::core::widgetImpl(menu));
    ASSERT_TRUE(platform->hasEntry(qor::pui::PopupMenu::blankEntryId));
    EXPECT_TRUE(c.run(menu, entries));
    EXPECT_FALSE(platform->hasEntry(qor::pui::PopupMenu::blankEntryId));
    EXPECT_EQ(platform->entries()->size(), c.left);
    EXPECT_EQ(menu.entries()->size(), c.left);
  }
}

// The last handle of a menu whose blank entry shows frees that record too, whether it is destroyed or
// assigned away (the leak check of the test run sees one that is dropped).
TEST_F(Entries, TheLastHandleOfAPopupMenuShowingItsBlankEntryFreesItsRecord)
{
  for (bool assigned : {false, true}) {
    SCOPED_TRACE(assigned ? "assigned away" : "destroyed");
    auto menu = std::make_unique<qor::core::PopupMenu>(qor::core::Rect(10, 10, 160, 22));
    menu->setEntries(made({"Ash"}));
    menu->showBlankEntry();
    if (assigned) {
      qor::core::PopupMenu other(qor::core::Rect(10, 40, 160, 22));
      menu->assignShared(other);
      EXPECT_TRUE(*menu == other);
    }
    menu.reset();
  }
}

TEST_F(Entries, AssigningAwayTheLastHandleFreesItsListButNotTheClientsEntries)
{
  const size_t before = registered();
  const size_t widgets = globals()->coreGlobals->widgetRegistry.size();
  qor::core::ListView first(qor::core::Rect(10, 10, 200, 100)), second(qor::core::Rect(10, 120, 200, 100));
  first.setEntries(made({"Ash", "Birch"}));
  second.setEntries(made({"Cedar"}));
  first.assignShared(second);
  EXPECT_TRUE(first == second);
  EXPECT_EQ(first.entries(), second.entries());
  EXPECT_EQ(globals()->coreGlobals->widgetRegistry.size(), widgets + 1);
  // The first list went without deleting the records, which the client's entries still own.
  EXPECT_EQ(handles[0]->text(), "Ash");
  EXPECT_EQ(qor::core::listEntryData(*handles[1])->text(), "Birch");
  // Its cached copies went with it: once the client's entries go, only the second list holds one.
  handles.clear();
  EXPECT_EQ(registered(), before + 1);
  qor::core::ListView third;
  third = second;
  EXPECT_TRUE(third == second) << "assignment shares as assignShared does";
}

TEST_F(Entries, AWrapperOfAListNoHandleMadeLeavesItToItsOwner)
{
  auto platform = std::make_unique<qor::pui::ListView>(qor::aip::Rect(10, 10, 120, 80));
  qor::pui::EntryVector records;
  records.pushBack(new qor::pui::EntryData<void*>("a", "Alder", nullptr, true));
  records.pushBack(new qor::pui::EntryData<void*>("b", "Beech", nullptr, true));
  platform->setEntries(records, true);
  {
    std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(platform.get()));
    auto* list = dynamic_cast<qor::core::ListView*>(wrapped.get());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->setSelectedIndex(1));
    EXPECT_EQ(list->selectedId(), "b");
    // Without a cache of its own the wrapper changes no entry.
    EXPECT_EQ(list->entries(), nullptr);
    EXPECT_FALSE(list->addEntry(ListEntry("c", "Cedar")));
  }
  // The wrapper went; the list and its records are still its owner's.
  ASSERT_EQ(platform->entries()->size(), 2u);
  EXPECT_EQ(platform->entries()->at(1)->text(), "Beech");
  EXPECT_EQ(platform->selectedId(), "b");
}

TEST_F(Entries, TheLastHandleOfAClonedListDeletesItsCacheButNoRecordTwice)
{
  const size_t before = registered();
  qor::core::PopupMenu menu(qor::core::Rect(10, 10, 160, 22));
  menu.setEntries(made({"Ash", "Birch", "Cedar"}));
  handles.clear();
  {
    std::unique_ptr<qor::core::Widget> clone(menu.clone());
    std::unique_ptr<qor::core::Widget> second(clone->duplicate());
    EXPECT_EQ(dynamic_cast<qor::core::PopupMenu*>(second.get())->entries()->size(), 3u);
    EXPECT_EQ(registered(), before + 6);
  }
  EXPECT_EQ(registered(), before + 3);
}

// Made while the plug-in's globals do not exist (before start-up or after shutdown), an entry of each
// kind holds nothing, and its container goes with its last handle: the leak check sees one left behind.
TEST(EntriesWithoutThePlugin, HoldNothingAndLeaveNothing)
{
  using qor::core::EntryValue;
  {
    ListEntry list("a", "A");
    ListEntry listCopy(list);
    qor::core::ColumnEntry column("b", {EntryValue("B")});
    qor::core::TreeEntry tree("c", EntryValue("C"));
    qor::core::TreeColumnEntry treeColumn("d", {EntryValue("D")});
    EXPECT_EQ(list.id(), "");
    EXPECT_EQ(listCopy.id(), "");
    EXPECT_EQ(column.id(), "");
    EXPECT_EQ(tree.id(), "");
    EXPECT_EQ(treeColumn.id(), "");
  }
#ifdef __SANITIZE_ADDRESS__
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "an entry's container outlived its last handle";
#endif
}

}  // namespace test_entry_handles
