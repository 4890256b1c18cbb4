// The platform entry-list models keep their operations in fixed places of their operation tables (the
// destructor at place 0, the model's first operation at place 1), the flat models' redraw right after
// them, and the views add theirs behind; read from the virtual table positions that pointers to virtual
// members carry.
#include "pui/qorpuiColumnView.h"
#include "pui/qorpuiHierColumnView.h"
#include "pui/qorpuiHierarchicalView.h"
#include "pui/qorpuiListView.h"
#include "pui/qorpuiPopupMenu.h"
#include "support/operationSlot.h"

#include <gtest/gtest.h>
#include <vector>

namespace test_model_slots {

using namespace qor::pui;
// The operation's place in its class's table; -1 for one that is not virtual.
template <class F> long slotOf(F operation)
{
  return qortest::operationSlot(operation);
}

// The operations take places 1, 2, 3 ... in the order given.
void expectInPlaces(const char* model, const std::vector<long>& slots)
{
  ASSERT_FALSE(slots.empty());
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i], static_cast<long>(i) + 1) << model << " operation " << i + 1;
}

TEST(ModelSlots, TheFlatListModelsKeepTheirOwnOrderAndTheViewsFollow)
{
  using E = EntriesWidget;
  // The text operations sit between the id and the list operations.
  expectInPlaces("EntriesWidget + ListView",
                 {slotOf(&E::selectedIndex), slotOf(&E::setSelectedIndex), slotOf(&E::selectedId),
                  slotOf(&E::selectById), slotOf(&E::currentText), slotOf(&E::selectByText),
                  slotOf(&E::entries), slotOf(&E::hasEntry), slotOf(&E::setEntries), slotOf(&E::addEntry),
                  slotOf(&E::removeLastEntry), slotOf(&E::insertEntryAfter), slotOf(&E::removeEntry),
                  slotOf(&E::clearEntries), slotOf(&E::entriesChanged), slotOf(&E::replaceEntries),
                  slotOf(&E::redraw), slotOf(&ListView::clearSelection)});
  EXPECT_EQ(slotOf(&PopupMenu::showBlankEntry), 18);
  EXPECT_EQ(slotOf(&PopupMenu::hideBlankEntry), 19);

  using C = ColumnEntriesWidget;
  // The header operations sit between the id and the list operations.
  expectInPlaces("ColumnEntriesWidget + ColumnView", {slotOf(&C::selectedIndex),
                                                      slotOf(&C::setSelectedIndex),
                                                      slotOf(&C::selectedId),
                                                      slotOf(&C::selectById),
                                                      slotOf(&C::hasHeader),
                                                      slotOf(&C::columnCount),
                                                      slotOf(&C::columnNames),
                                                      slotOf(&C::entries),
                                                      slotOf(&C::hasEntry),
                                                      slotOf(&C::setEntries),
                                                      slotOf(&C::addEntry),
                                                      slotOf(&C::removeLastEntry),
                                                      slotOf(&C::insertEntryAfter),
                                                      slotOf(&C::removeEntry),
                                                      slotOf(&C::clearEntries),
                                                      slotOf(&C::entriesChanged),
                                                      slotOf(&C::replaceEntries),
                                                      slotOf(&C::redraw),
                                                      slotOf(&ColumnView::columnWidths),
                                                      slotOf(&ColumnView::setColumnWidths),
                                                      slotOf(&ColumnView::columnsLocked),
                                                      slotOf(&ColumnView::setColumnsLocked),
                                                      slotOf(&ColumnView::clearSelection),
                                                      slotOf(&ColumnView::cellClickCallback),
                                                      slotOf(&ColumnView::setCellClickCallback),
                                                      slotOf(&ColumnView::clickedEntry),
                                                      slotOf(&ColumnView::clickedColumn)});
}

TEST(ModelSlots, TheTreeModelsKeepTheirOwnOrderAndTheViewsFollow)
{
  using T = HierarchicalEntriesWidget;
  using V = HierarchicalView;
  // The text paths sit between the id paths and the list operations.
  expectInPlaces("HierarchicalEntriesWidget + HierarchicalView",
                    {slotOf(&T::selectedIndexPath), slotOf(&T::setSelectedIndexPath), slotOf(&T::selectedIdPath),
                     slotOf(&T::selectByIdPath), slotOf(&T::selectedTextPath), slotOf(&T::selectByTextPath),
                     slotOf(&T::entries), slotOf(&T::hasEntry), slotOf(&T::setEntries), slotOf(&T::clearEntries),
                     slotOf(&T::reparentEntries), slotOf(&T::setParentRecursively), slotOf(&T::replaceEntries),
                     slotOf(&V::clearSelection), slotOf(&V::expandCallback), slotOf(&V::setExpandCallback),
                     slotOf(&V::expandingEntry)});

  using H = HierColumnEntriesWidget;
  using W = HierColumnView;
  // The header operations sit between the id paths and the list operations.
  expectInPlaces("HierColumnEntriesWidget + HierColumnView",
                    {slotOf(&H::selectedIndexPath), slotOf(&H::setSelectedIndexPath), slotOf(&H::selectedIdPath),
                     slotOf(&H::selectByIdPath), slotOf(&H::hasHeader), slotOf(&H::columnCount),
                     slotOf(&H::columnNames), slotOf(&H::entries), slotOf(&H::hasEntry), slotOf(&H::setEntries),
                     slotOf(&H::clearEntries), slotOf(&H::reparentEntries), slotOf(&H::setParentRecursively),
                     slotOf(&H::replaceEntries), slotOf(&W::columnWidths), slotOf(&W::setColumnWidths),
                     slotOf(&W::columnWidthsLocked), slotOf(&W::setColumnWidthsLocked), slotOf(&W::clearSelection),
                     slotOf(&W::cellClickCallback), slotOf(&W::setCellClickCallback), slotOf(&W::clickedEntry),
                     slotOf(&W::clickedColumn), slotOf(&W::expandCallback), slotOf(&W::setExpandCallback),
                     slotOf(&W::expandingEntry)});
}

} // namespace test_model_slots
