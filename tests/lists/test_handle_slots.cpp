// The client handles of the entry lists add their operations to the widget handle's in one fixed order,
// each class its own, beginning with its shared assignment. Read from the virtual table positions that
// pointers to virtual members carry (the Itanium C++ ABI of this platform).
#include "core/qorcoreColumnView.h"
#include "core/qorcoreComboBox.h"
#include "core/qorcoreHierarchicalColumnView.h"
#include "core/qorcoreHierarchicalView.h"
#include "core/qorcoreListView.h"
#include "support/operationSlot.h"

#include <gtest/gtest.h>
#include <vector>

namespace test_handle_slots {

using namespace qor::core;

// The operation's entry in its class's table; -1 for one that is not virtual.
template <class F> long slotOf(F operation)
{
  // F is deduced from each member pointer's own type, whatever its class, return type and
  // parameters, so this one helper serves every handle class below; the lookup itself is left to
  // tableEntry.
  return qortest::tableEntry(operation);
}

// The slots must follow the widget handle's last one, one after the other.
void expectInOrder(const char* handle, const std::vector<long>& slots)
{
  // The count starts one past Widget::operator=, the widget handle's last operation. If operator=
  // sat at entry 10, assignShared must be at 11, the second operation at 12, and so on. An
  // operation that is not virtual gives -1 and fails its check.
  long expected = slotOf(&Widget::operator=) + 1;
  // i and expected advance together, so operation i must sit at base + i. One missing, extra or
  // swapped operation shifts every later one and fails from there on. The message names the handle
  // and the operation's 1-based position.
  for (size_t i = 0; i < slots.size(); ++i, ++expected)
    EXPECT_EQ(slots[i], expected) << handle << " operation " << i + 1;
}

// Each handle class is measured from the same widget base rather than from another list class's
// last slot. So the three orders are checked separately, and one class's table says nothing about
// another's.
TEST(HandleSlots, TheSingleColumnListsAddTheirOperationsInTheirOwnOrder)
{
  using L = ListView;
  // There are 21 operations, so with assignShared at base + 1, setValueChangedCallback must land
  // at base + 21. clearSelection comes straight after the shared assignment, and the entry edits
  // run from setEntries to clearEntries before the callback trio.
  expectInOrder("ListView", {slotOf(&L::assignShared),
                             slotOf(&L::clearSelection),
                             slotOf(&L::selectedIndex),
                             slotOf(&L::setSelectedIndex),
                             slotOf(&L::selectedId),
                             slotOf(&L::selectById),
                             slotOf(&L::currentText),
                             slotOf(&L::selectByText),
                             slotOf(&L::selectedEntry),
                             slotOf(&L::selectedUserData),
                             slotOf(&L::entries),
                             slotOf(&L::hasEntry),
                             slotOf(&L::setEntries),
                             slotOf(&L::addEntry),
                             slotOf(&L::removeLastEntry),
                             slotOf(&L::insertEntryAfter),
                             slotOf(&L::removeEntry),
                             slotOf(&L::clearEntries),
                             slotOf(&L::fireValueChanged),
                             slotOf(&L::valueChangedCallback),
                             slotOf(&L::setValueChangedCallback)});
  using P = PopupMenu;
  // setEntries before hasEntry here, unlike the other two.
  expectInOrder("PopupMenu", {slotOf(&P::assignShared),
                              slotOf(&P::showBlankEntry),
                              slotOf(&P::hideBlankEntry),
                              slotOf(&P::selectedIndex),
                              slotOf(&P::setSelectedIndex),
                              slotOf(&P::selectedId),
                              slotOf(&P::selectById),
                              slotOf(&P::currentText),
                              slotOf(&P::selectByText),
                              slotOf(&P::selectedEntry),
                              slotOf(&P::selectedUserData),
                              slotOf(&P::entries),
                              slotOf(&P::setEntries),
                              slotOf(&P::hasEntry),
                              slotOf(&P::addEntry),
                              slotOf(&P::removeLastEntry),
                              slotOf(&P::insertEntryAfter),
                              slotOf(&P::removeEntry),
                              slotOf(&P::clearEntries),
                              slotOf(&P::fireValueChanged),
                              slotOf(&P::valueChangedCallback),
                              slotOf(&P::setValueChangedCallback)});
  using C = ComboBox;
  // The combo box puts its six text-style operations (justification, bold, italic, each getter
  // before its setter) between assignShared and the selection block. It places a value-changing
  // trio before the value-changed trio, ending at base + 29.
  expectInOrder("ComboBox", {slotOf(&C::assignShared),
                             slotOf(&C::justification),
                             slotOf(&C::setJustification),
                             slotOf(&C::bold),
                             slotOf(&C::setBold),
                             slotOf(&C::italic),
                             slotOf(&C::setItalic),
                             slotOf(&C::selectedIndex),
                             slotOf(&C::setSelectedIndex),
                             slotOf(&C::selectedId),
                             slotOf(&C::selectById),
                             slotOf(&C::currentText),
                             slotOf(&C::selectByText),
                             slotOf(&C::selectedEntry),
                             slotOf(&C::selectedUserData),
                             slotOf(&C::entries),
                             slotOf(&C::hasEntry),
                             slotOf(&C::setEntries),
                             slotOf(&C::addEntry),
                             slotOf(&C::removeLastEntry),
                             slotOf(&C::insertEntryAfter),
                             slotOf(&C::removeEntry),
                             slotOf(&C::clearEntries),
                             slotOf(&C::fireValueChanging),
                             slotOf(&C::valueChangingCallback),
                             slotOf(&C::setValueChangingCallback),
                             slotOf(&C::fireValueChanged),
                             slotOf(&C::valueChangedCallback),
                             slotOf(&C::setValueChangedCallback)});
}

// The column and tree views select by index or by path and offer no addEntry, removeLastEntry or
// insertEntryAfter. Their tables add header, column and click or expand operations after the entry
// operations instead.
TEST(HandleSlots, TheColumnAndTreeViewsAddTheirOperationsInTheirOwnOrder)
{
  using V = ColumnView;
  // ColumnView has 25 operations: 11 for selection and entries, 7 for header and columns, the
  // value-changed trio, then the cell-click pair and the clicked entry and column. clickedColumn
  // must therefore sit at base + 25.
  expectInOrder("ColumnView", {slotOf(&V::assignShared),
                               slotOf(&V::clearSelection),
                               slotOf(&V::selectedIndex),
                               slotOf(&V::setSelectedIndex),
                               slotOf(&V::selectedId),
                               slotOf(&V::selectById),
                               slotOf(&V::selectedEntry),
                               slotOf(&V::entries),
                               slotOf(&V::hasEntry),
                               slotOf(&V::setEntries),
                               slotOf(&V::clearEntries),
                               slotOf(&V::hasHeader),
                               slotOf(&V::columnCount),
                               slotOf(&V::columnNames),
                               slotOf(&V::columnWidths),
                               slotOf(&V::setColumnWidths),
                               slotOf(&V::columnsLocked),
                               slotOf(&V::setColumnsLocked),
                               slotOf(&V::fireValueChanged),
                               slotOf(&V::valueChangedCallback),
                               slotOf(&V::setValueChangedCallback),
                               slotOf(&V::cellClickCallback),
                               slotOf(&V::setCellClickCallback),
                               slotOf(&V::clickedEntry),
                               slotOf(&V::clickedColumn)});
  using T = HierarchicalView;
  // Every selection operation here works on paths, and the user-data getter is
  // selectedEntryUserData. There are 20 operations, ending with the expand pair and expandingEntry
  // at base + 20.
  expectInOrder("HierarchicalView", {slotOf(&T::assignShared),
                                     slotOf(&T::clearSelection),
                                     slotOf(&T::selectedIndexPath),
                                     slotOf(&T::setSelectedIndexPath),
                                     slotOf(&T::selectedIdPath),
                                     slotOf(&T::selectByIdPath),
                                     slotOf(&T::selectedTextPath),
                                     slotOf(&T::selectByTextPath),
                                     slotOf(&T::selectedEntry),
                                     slotOf(&T::selectedEntryUserData),
                                     slotOf(&T::entries),
                                     slotOf(&T::hasEntry),
                                     slotOf(&T::setEntries),
                                     slotOf(&T::clearEntries),
                                     slotOf(&T::fireValueChanged),
                                     slotOf(&T::valueChangedCallback),
                                     slotOf(&T::setValueChangedCallback),
                                     slotOf(&T::expandCallback),
                                     slotOf(&T::setExpandCallback),
                                     slotOf(&T::expandingEntry)});
  using H = HierarchicalColumnView;
  // This view joins the column operations to the path selection. It has no text-path pair, and its
  // lock operations are named columnWidthsLocked and setColumnWidthsLocked. The reservedValue and
  // reservedFlag pairs follow them. Its 32 operations end with the cell-click block and then the
  // expand block, so expandingEntry sits at base + 32.
  expectInOrder("HierarchicalColumnView", {slotOf(&H::assignShared),
                                           slotOf(&H::clearSelection),
                                           slotOf(&H::selectedIndexPath),
                                           slotOf(&H::setSelectedIndexPath),
                                           slotOf(&H::selectedIdPath),
                                           slotOf(&H::selectByIdPath),
                                           slotOf(&H::selectedEntry),
                                           slotOf(&H::entries),
                                           slotOf(&H::hasEntry),
                                           slotOf(&H::setEntries),
                                           slotOf(&H::clearEntries),
                                           slotOf(&H::hasHeader),
                                           slotOf(&H::columnCount),
                                           slotOf(&H::columnNames),
                                           slotOf(&H::columnWidths),
                                           slotOf(&H::setColumnWidths),
                                           slotOf(&H::columnWidthsLocked),
                                           slotOf(&H::setColumnWidthsLocked),
                                           slotOf(&H::reservedValue),
                                           slotOf(&H::setReservedValue),
                                           slotOf(&H::reservedFlag),
                                           slotOf(&H::setReservedFlag),
                                           slotOf(&H::fireValueChanged),
                                           slotOf(&H::valueChangedCallback),
                                           slotOf(&H::setValueChangedCallback),
                                           slotOf(&H::cellClickCallback),
                                           slotOf(&H::setCellClickCallback),
                                           slotOf(&H::clickedEntry),
                                           slotOf(&H::clickedColumn),
                                           slotOf(&H::expandCallback),
                                           slotOf(&H::setExpandCallback),
                                           slotOf(&H::expandingEntry)});
}

} // namespace test_handle_slots
