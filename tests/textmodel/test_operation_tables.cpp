// The order of the client text handles' operations: the common six first (the wrapper hand-out before
// the emptiness test), then each class's own in the order of its table, where the order departs from
// the engine's positions. And the element access the wrappers give.
#include <gtest/gtest.h>

#include <type_traits>
#include <utility>

#include "core/qorcoreTextCharFeatures.h"
#include "core/qorcoreTextRange.h"
#include "core/qorcoreTextRangeValues.h"
#include "core/qorcoreTextStyleSet.h"
#include "core/qorcoreTextTabStop.h"
#include "support/operationSlot.h"

namespace operationTablesTest {

using namespace qor::core;
using qortest::operationSlot;

// One checked operation: a label for the failure message, the position operationSlot reports for
// the member, and the position the table gives it.
struct Slot
{
  const char* what;
  long actual;
  long expected;
};

// Each slot gets its own expectation, so one misplaced operation names itself and the rest are
// still checked.
void expectSlots(std::initializer_list<Slot> slots)
{
  for (const Slot& s : slots)
    EXPECT_EQ(s.actual, s.expected) << s.what;
}

TEST(OperationTables, TextRangeFollowsItsTable)
{
  // The rows check the ends and each place the table departs from the engine's numbering:
  // position20 at 26 falls between charStyles at 24 and paraStyles at 27, and the two overloads of
  // position46, picked out by their casts, take 47 and 48.
  expectSlots({
      {"hand-out", operationSlot(&TextRange::ateTextRange), 4},
      {"isEmpty", operationSlot(&TextRange::isEmpty), 5},
      {"position38 first", operationSlot(&TextRange::position38), 6},
      {"start", operationSlot(&TextRange::start), 7},
      {"charStyles", operationSlot(&TextRange::charStyles), 24},
      {"position20 between the style sets", operationSlot(&TextRange::position20), 26},
      {"paraStyles", operationSlot(&TextRange::paraStyles), 27},
      {"position25 after position30", operationSlot(&TextRange::position25), 37},
      {"position41 before position39", operationSlot(&TextRange::position41), 42},
      {"contents", operationSlot(&TextRange::contents), 46},
      {"position46 with a flag", operationSlot(static_cast<void (TextRange::*)(bool)>(&TextRange::position46)), 47},
      {"position46 without", operationSlot(static_cast<void (TextRange::*)()>(&TextRange::position46)), 48},
      {"position50 last", operationSlot(&TextRange::position50), 51},
  });
}

TEST(OperationTables, FeaturesListGettersThenSettersThenClearers)
{
  // Character features come in three blocks of 48: getters 7 to 54, setters 55 to 102, clearers
  // 103 to 150, so the n-th of a block sits at its start plus n minus 1, e.g. getter 34 at 7 + 33
  // = 40. Paragraph features have getters up to 37, 31 setters from 38 to 68 and 24 clears from 69
  // to 92.
  expectSlots({
      {"hand-out", operationSlot(&TextCharFeatures::ateCharFeatures), 4},
      {"isEmpty", operationSlot(&TextCharFeatures::isEmpty), 5},
      {"position4", operationSlot(&TextCharFeatures::position4), 6},
      {"first getter", operationSlot(&TextCharFeatures::getFont), 7},
      {"paint57 is getter 34", operationSlot(&TextCharFeatures::getPaint57), 40},
      {"charAttribute39 is the last getter", operationSlot(&TextCharFeatures::getCharAttribute39), 54},
      {"first setter", operationSlot(&TextCharFeatures::setFont), 55},
      {"charAttribute61 is setter 34", operationSlot(&TextCharFeatures::setCharAttribute61), 88},
      {"charAttribute60 is setter 39", operationSlot(&TextCharFeatures::setCharAttribute60), 93},
      {"last setter", operationSlot(&TextCharFeatures::setCharAttribute39), 102},
      {"first clearer", operationSlot(&TextCharFeatures::clearFont), 103},
      {"paint57 is clearer 32", operationSlot(&TextCharFeatures::clearPaint57), 134},
      {"last clearer", operationSlot(&TextCharFeatures::clearCharAttribute39), 150},

      {"paragraph hand-out", operationSlot(&TextParaFeatures::ateParaFeatures), 4},
      {"paraAttribute21 before 20", operationSlot(&TextParaFeatures::getParaAttribute21), 22},
      {"paraAttribute20", operationSlot(&TextParaFeatures::getParaAttribute20), 23},
      {"composerEngine is the last getter", operationSlot(&TextParaFeatures::getComposerEngine), 37},
      {"first paragraph setter", operationSlot(&TextParaFeatures::setJustification5), 38},
      {"setter of 27 before 26", operationSlot(&TextParaFeatures::setParaAttribute27), 59},
      {"last paragraph setter", operationSlot(&TextParaFeatures::setComposerEngine), 68},
      {"first clear", operationSlot(&TextParaFeatures::clearJustification5), 69},
      {"group clear 101 after 18", operationSlot(&TextParaFeatures::clearFeature101), 83},
      {"last of the 24 clears", operationSlot(&TextParaFeatures::clearComposerEngine), 92},
  });
}

TEST(OperationTables, InspectorsListTheirGettersInTheirOwnOrder)
{
  // Inspector getters start at 6, after the hand-out and isEmpty, so getter n sits at 5 + n:
  // getter 35 at 40, getter 16 at 21. Neighbouring paragraph attributes come in swapped pairs: 21
  // before 20, 24 before 23, 27 before 26.
  expectSlots({
      {"hand-out", operationSlot(&TextCharInspector::ateCharInspector), 4},
      {"isEmpty", operationSlot(&TextCharInspector::isEmpty), 5},
      {"fonts", operationSlot(&TextCharInspector::fonts), 6},
      {"charAttribute60 (position 59) is getter 35", operationSlot(&TextCharInspector::charAttribute60Values), 40},
      {"charAttribute59 (position 58) is getter 39", operationSlot(&TextCharInspector::charAttribute59Values), 44},
      {"realArrayValues last", operationSlot(&TextCharInspector::realArrayValues), 53},

      {"paragraph hand-out", operationSlot(&TextParaInspector::ateParaInspector), 4},
      {"paraAttribute21 is getter 16", operationSlot(&TextParaInspector::paraAttribute21Values), 21},
      {"paraAttribute20 is getter 17", operationSlot(&TextParaInspector::paraAttribute20Values), 22},
      {"paraAttribute24 is getter 19", operationSlot(&TextParaInspector::paraAttribute24Values), 24},
      {"paraAttribute23 is getter 20", operationSlot(&TextParaInspector::paraAttribute23Values), 25},
      {"paraAttribute27 is getter 22", operationSlot(&TextParaInspector::paraAttribute27Values), 27},
      {"paraAttribute26 is getter 23", operationSlot(&TextParaInspector::paraAttribute26Values), 28},
      {"composerEngines last", operationSlot(&TextParaInspector::composerEngines), 34},

      {"style set hand-out", operationSlot(&TextParaStyleSet::ateParaStyles), 4},
      {"style set size", operationSlot(&TextCharStyleSet::size), 6},
      {"style set position8", operationSlot(&TextCharStyleSet::position8), 11},
  });
}

// The fonts of an inspector are new handles the caller owns; the arrays are counted by size and reals
// come out widened.
static_assert(std::is_same_v<decltype(std::declval<TextCharInspector>().fonts()), std::vector<Font*>>);
// Return types are fixed at compile time, so a change to any of them stops the build instead of
// failing a run.
static_assert(std::is_same_v<decltype(std::declval<ATE::IArrayReal>().item(0)), double>);
static_assert(std::is_same_v<decltype(std::declval<ATE::IArrayBool>().item(0)), bool>);
// Each array and set size checked here is a signed 32-bit count, not a size_t.
static_assert(std::is_same_v<decltype(std::declval<ATE::IArrayLineCapType>().size()), int32_t>);
static_assert(std::is_same_v<decltype(std::declval<ATE::ICharStyles>().size()), int32_t>);
static_assert(std::is_same_v<decltype(std::declval<ATE::IParaStyles>().size()), int32_t>);
static_assert(std::is_same_v<decltype(std::declval<ATE::ITabStops>().size()), int32_t>);
static_assert(!std::is_default_constructible_v<TextCharInspector>, "made only from an implementation object");

}  // namespace operationTablesTest
