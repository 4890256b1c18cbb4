// The operation tables of the plug-in facade, the framework's callbacks and sets, and the brightness
// slot of the layered plug-in object, in their fixed orders. Read from the table entries that pointers
// to virtual members carry (the Itanium C++ ABI of this platform).
#include "core/qorcoreCallback.h"
#include "core/qorcorePlugin.h"
#include "core/qorcorePluginSubclass.h"
#include "support/operationSlot.h"
#include "utils/qorutilsCallback.h"
#include "utils/qorutilsSet.h"

#include <gtest/gtest.h>
#include <vector>

namespace test_slot_orders {

using qortest::tableEntry;

// The entries must follow one another from `first`.
void expectConsecutive(const char* table, long first, const std::vector<long>& entries)
{
  // Entry i must equal `first + i`. The table name and index in the message show where a gap or a
  // swap begins.
  for (size_t i = 0; i < entries.size(); ++i)
    EXPECT_EQ(entries[i], first + long(i)) << table << " operation " << i;
}

// Every operation of the facade comes before its destructor: they fill the table from its first entry
// without a gap, so the destructor's two entries come last.
TEST(SlotOrders, TheFacadesOperationsComeFirstAndItsDestructorLast)
{
  using P = qor::core::Plugin;
  // Starting at 0 means no base class puts entries ahead of the facade's. Each getter is followed
  // by its setter, so adding, removing or reordering a virtual in the class shifts every later
  // entry and fails here.
  expectConsecutive(
      "Plugin", 0,
      {tableEntry(&P::pluginRef),
       tableEntry(&P::filePath),
       tableEntry(&P::fileName),
       tableEntry(&P::name),
       tableEntry(&P::setName),
       tableEntry(&P::optionBits),
       tableEntry(&P::setOptionBits),
       tableEntry(&P::dispatcher),
       tableEntry(&P::currentTool),
       tableEntry(&P::undoChanges),
       tableEntry(&P::setUndoKind),
       tableEntry(&P::resourceDataByName),
       tableEntry(&P::resourceDataById),
       tableEntry(&P::snapAFEnabled),
       tableEntry(&P::setSnapAFEnabled),
       tableEntry(&P::snapLEnabled),
       tableEntry(&P::setSnapLEnabled),
       tableEntry(&P::snapPMEnabled),
       tableEntry(&P::setSnapPMEnabled),
       tableEntry(&P::snapGEnabled),
       tableEntry(&P::setSnapGEnabled),
       tableEntry(&P::isStartingUp),
       tableEntry(&P::isStartupDone),
       tableEntry(&P::isPostStartingUp),
       tableEntry(&P::isPostStartupDone),
       tableEntry(&P::isPreShuttingDown),
       tableEntry(&P::isPreShutdownDone),
       tableEntry(&P::isShuttingDown),
       tableEntry(&P::isShutdownDone),
       tableEntry(&P::logStream),
       tableEntry(&P::addLogStream),
       tableEntry(&P::startupCallback),
       tableEntry(&P::setStartupCallback),
       tableEntry(&P::postStartupCallback),
       tableEntry(&P::setPostStartupCallback),
       tableEntry(&P::preShutdownCallback),
       tableEntry(&P::setPreShutdownCallback),
       tableEntry(&P::shutdownCallback),
       tableEntry(&P::setShutdownCallback),
       tableEntry(&P::menuGoCallback),
       tableEntry(&P::setMenuGoCallback),
       tableEntry(&P::menuUpdateCallback),
       tableEntry(&P::setMenuUpdateCallback),
       tableEntry(&P::uiBrightnessCallback),
       tableEntry(&P::setUIBrightnessCallback),
       tableEntry(&P::beforeSelectCallback),
       tableEntry(&P::setBeforeSelectCallback),
       tableEntry(&P::afterSelectCallback),
       tableEntry(&P::setAfterSelectCallback),
       tableEntry(&P::beforeDeselectCallback),
       tableEntry(&P::setBeforeDeselectCallback),
       tableEntry(&P::afterDeselectCallback),
       tableEntry(&P::setAfterDeselectCallback),
       tableEntry(&P::beforeReselectCallback),
       tableEntry(&P::setBeforeReselectCallback),
       tableEntry(&P::afterReselectCallback),
       tableEntry(&P::setAfterReselectCallback),
       tableEntry(&P::beforeTrackCursorCallback),
       tableEntry(&P::setBeforeTrackCursorCallback),
       tableEntry(&P::afterTrackCursorCallback),
       tableEntry(&P::setAfterTrackCursorCallback),
       tableEntry(&P::beforeMouseDownCallback),
       tableEntry(&P::setBeforeMouseDownCallback),
       tableEntry(&P::afterMouseDownCallback),
       tableEntry(&P::setAfterMouseDownCallback),
       tableEntry(&P::beforeMouseDragCallback),
       tableEntry(&P::setBeforeMouseDragCallback),
       tableEntry(&P::afterMouseDragCallback),
       tableEntry(&P::setAfterMouseDragCallback),
       tableEntry(&P::beforeMouseUpCallback),
       tableEntry(&P::setBeforeMouseUpCallback),
       tableEntry(&P::afterMouseUpCallback),
       tableEntry(&P::setAfterMouseUpCallback),
       tableEntry(&P::beforeDecreaseDiameterCallback),
       tableEntry(&P::setBeforeDecreaseDiameterCallback),
       tableEntry(&P::afterDecreaseDiameterCallback),
       tableEntry(&P::setAfterDecreaseDiameterCallback),
       tableEntry(&P::beforeIncreaseDiameterCallback),
       tableEntry(&P::setBeforeIncreaseDiameterCallback),
       tableEntry(&P::afterIncreaseDiameterCallback),
       tableEntry(&P::setAfterIncreaseDiameterCallback),
       tableEntry(&P::beforeEditOptionsCallback),
       tableEntry(&P::setBeforeEditOptionsCallback),
       tableEntry(&P::afterEditOptionsCallback),
       tableEntry(&P::setAfterEditOptionsCallback),
       tableEntry(&P::aboutDialog),
       tableEntry(&P::setAboutDialog),
       tableEntry(&P::prefsDialog),
       tableEntry(&P::setPrefsDialog),
       tableEntry(&P::aboutMenuItem),
       tableEntry(&P::setAboutMenuItem),
       tableEntry(&P::prefsMenuItem),
       tableEntry(&P::setPrefsMenuItem)});
}

// Both callback bases: execute, clone, then the destructor; a bound callback keeps that order.
TEST(SlotOrders, CallbacksExecuteAndCloneBeforeTheirDestructor)
{
  // `Bound` exists only so the `__Callback` templates can be instantiated; its empty `run` is
  // never called.
  struct Bound
  {
    void run() {}
  };
  // In both base classes `execute` takes entry 0 and `clone` takes entry 1. Their destructor
  // entries therefore come after these two.
  expectConsecutive("utils::Callback", 0,
                    {tableEntry(&qor::utils::Callback::execute), tableEntry(&qor::utils::Callback::clone)});
  expectConsecutive("core::Callback", 0,
                    {tableEntry(&qor::core::Callback::execute), tableEntry(&qor::core::Callback::clone)});
  // Each template subclass keeps `execute` and `clone` in its base's entries, so a bound callback
  // overrides them rather than adding new ones.
  expectConsecutive("utils::__Callback", 0,
                    {tableEntry(&qor::utils::__Callback<Bound>::execute),
                     tableEntry(&qor::utils::__Callback<Bound>::clone)});
  expectConsecutive("core::__Callback", 0,
                    {tableEntry(&qor::core::__Callback<Bound>::execute),
                     tableEntry(&qor::core::__Callback<Bound>::clone)});
}

// The set's destructor first (two entries), then its operations, the second contains last.
TEST(SlotOrders, TheSetEndsWithItsSecondContains)
{
  using S = qor::utils::Set<int>;
  using It = S::iterator;
  using CIt = S::const_iterator;
  // The check starts at 2 because the destructor takes entries 0 and 1; a virtual destructor has
  // two entries under the Itanium ABI. Each overload is picked with a `static_cast`, since an
  // overloaded name alone cannot form a member pointer. The const `contains` sits before the two
  // `find`s, and the non-const one is last.
  expectConsecutive("Set", 2,
                    {tableEntry(static_cast<It (S::*)()>(&S::begin)),
                     tableEntry(static_cast<CIt (S::*)() const>(&S::begin)),
                     tableEntry(static_cast<It (S::*)()>(&S::end)),
                     tableEntry(static_cast<CIt (S::*)() const>(&S::end)),
                     tableEntry(static_cast<It (S::*)()>(&S::front)),
                     tableEntry(static_cast<CIt (S::*)() const>(&S::front)),
                     tableEntry(static_cast<It (S::*)()>(&S::back)),
                     tableEntry(static_cast<CIt (S::*)() const>(&S::back)),
                     tableEntry(&S::isEmpty),
                     tableEntry(&S::size),
                     tableEntry(&S::clear),
                     tableEntry(static_cast<bool (S::*)(const int&)>(&S::insert)),
                     tableEntry(static_cast<bool (S::*)(const int&, It&)>(&S::insert)),
                     tableEntry(&S::erase),
                     tableEntry(&S::remove),
                     tableEntry(static_cast<bool (S::*)(const int&) const>(&S::contains)),
                     tableEntry(static_cast<bool (S::*)(const int&, It&)>(&S::find)),
                     tableEntry(static_cast<bool (S::*)(const int&, CIt&) const>(&S::find)),
                     tableEntry(static_cast<bool (S::*)(const int&)>(&S::contains))});
  // The runtime half checks that both `contains` overloads give the same answers.
  S set;
  set.insert(4);
  // Calling through a const reference picks the const overload; calling through `set` picks the
  // non-const one.
  const S& constant = set;
  EXPECT_TRUE(set.contains(4));
  EXPECT_TRUE(constant.contains(4));
  EXPECT_FALSE(set.contains(5));
  EXPECT_FALSE(constant.contains(5));
}

// The UI layer adds its two operations after the base layer's last; the core layer's brightness handler
// fills the first of them. An override keeps the name of what it overrides, so it is
// `adjustBrightness` there, and it runs `onUIBrightnessChanged`, which adds no entry.
TEST(SlotOrders, TheCoreLayerFillsTheUILayersBrightnessSlot)
{
  using Base = qor::aip::BasePlugin;
  using UI = qor::pui::BasePlugin;
  using Core = qor::core::__IntPluginSubclass;
  // The UI layer's first entry comes directly after the base layer's `onEditOptions`, so that must
  // remain the base's last virtual.
  expectConsecutive("pui::BasePlugin", tableEntry(&Base::onEditOptions) + 1,
                    {tableEntry(&UI::adjustBrightness), tableEntry(&UI::uiGlobals)});
  // The core layer's `adjustBrightness` has the same entry as the UI layer's, so it fills that
  // slot and does not add a new one.
  EXPECT_EQ(tableEntry(&Core::adjustBrightness), tableEntry(&UI::adjustBrightness));
  // For this member `tableEntry` gives -1, the value the test expects for a member that takes no
  // table entry.
  EXPECT_EQ(tableEntry(&Core::onUIBrightnessChanged), -1);
}

} // namespace test_slot_orders
