// Assigning one counted handle over another. Handles whose records are counted either move through
// assign() alone (plain assignment does not compile) or forward operator= to assign(); the records
// behind them, which own pointers, cannot be copied at all. Under AddressSanitizer a plain pointer copy
// shows as a record freed twice and another never freed.
#include "aip/qoraipNotifier.h"
#include "aip/qoraipTimer.h"
#include "core/qorcoreAiArray.h"
#include "core/qorcoreAiDictionary.h"
#include "core/qorcoreAiEntry.h"
#include "core/qorcoreAnnotator.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreArtStyle.h"
#include "core/qorcoreArtboard.h"
#include "core/qorcoreBezier.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreDispatcher.h"
#include "core/qorcoreDocumentView.h"
#include "core/qorcoreFileFormat.h"
#include "core/qorcoreGradient.h"
#include "core/qorcoreHandleBridge.h"
#include "core/qorcoreLayer.h"
#include "core/qorcoreMenuGroup.h"
#include "core/qorcoreMenuItem.h"
#include "core/qorcoreMessage.h"
#include "core/qorcoreNotifier.h"
#include "core/qorcorePattern.h"
#include "core/qorcorePlugin.h"
#include "core/qorcorePrefData.h"
#include "core/qorcorePreferences.h"
#include "core/qorcoreSymbol.h"
#include "core/qorcoreTimer.h"
#include "core/qorcoreTool.h"
#include "document/Document.h"
#include "document/Paint.h"
#include "paintFixture.h"

#include <type_traits>

namespace handleAssignmentTest {

using namespace qor::core;

// Handles that share a counted record through assign() only.
template <class T> constexpr bool assignOnly = std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
// These handles can be copy-constructed but not copy-assigned, so moving one onto another record
// has to go through assign(), which adjusts both counts.
static_assert(assignOnly<Art>);
static_assert(assignOnly<Layer>);
static_assert(assignOnly<Artboard>);
static_assert(assignOnly<qor::core::ai::Array>);
static_assert(assignOnly<qor::core::ai::Dictionary>);
static_assert(assignOnly<qor::core::ai::Entry>);

// Records and implementations that own what their destructor deletes.
template <class T> constexpr bool noCopy = !std::is_copy_constructible_v<T> && !std::is_copy_assignable_v<T>;
// These static_asserts stop the build if a copy constructor or copy assignment ever becomes
// available on these types. A member-wise copy would leave two owners of the same pointers.
static_assert(noCopy<__IntAnnotatorData>);
static_assert(noCopy<__IntArtboardData>);
static_assert(noCopy<__IntArtStyleData>);
static_assert(noCopy<__IntDictPrefIterData>);
static_assert(noCopy<__IntDocViewData>);
static_assert(noCopy<__IntFileFormatData>);
static_assert(noCopy<__IntGradientData>);
static_assert(noCopy<__IntLayerData>);
static_assert(noCopy<__IntMenuGroupContainer>);
static_assert(noCopy<__IntMenuItemContainer>);
static_assert(noCopy<__IntMenuItemData>);
static_assert(noCopy<__IntNotifierContainer>);
static_assert(noCopy<__IntNotifierData>);
static_assert(noCopy<__NotifierImpl>);
static_assert(noCopy<__IntNotifyMsgData>);
static_assert(noCopy<__IntPatternData>);
static_assert(noCopy<__IntPluginData>);
static_assert(noCopy<__IntPrefData>);
static_assert(noCopy<__IntPrefsData>);
static_assert(noCopy<__IntPrefsIterData>);
static_assert(noCopy<__IntTimerData>);
static_assert(noCopy<__IntToolData>);
static_assert(noCopy<__IntToolSubclass>);
static_assert(noCopy<__IntDispatcherData::__NotifierMonolith>);
static_assert(noCopy<qor::aip::Notifier>);
static_assert(noCopy<qor::aip::Timer>);

// These handles move to another record only through their counted assignment, never a compiler's copy.
static_assert(!std::is_copy_assignable_v<Gradient> && !std::is_copy_assignable_v<Pattern> &&
              !std::is_copy_assignable_v<Symbol> && !std::is_copy_assignable_v<DocumentView> &&
              !std::is_copy_assignable_v<qor::core::Bezier>);

using painttest::Paint;

// The fixture opens a document with one path, "def", which the pattern and symbol factories below
// use as their art.
class HandleAssignment : public Paint {
protected:
  hostsim::Document* doc = nullptr;
  void SetUp() override
  {
    Paint::SetUp();
    doc = open("<path id='def' d='M0 0 L10 0 L10 20 Z'/>");
    ASSERT_TRUE(doc);
  }
  // Each factory makes a new named host object in the fixture's document, so every call gives a
  // separate record once wrapped.
  hostsim::Gradient* gradient(const char* name)
  {
    hostsim::Gradient* g = doc->make<hostsim::Gradient>(doc);
    g->name = name;
    return g;
  }
  hostsim::Pattern* pattern(const char* name)
  {
    hostsim::Pattern* p = doc->make<hostsim::Pattern>(doc);
    p->name = name;
    p->art = doc->findById("def");
    return p;
  }
  hostsim::Symbol* symbol(const char* name)
  {
    hostsim::Symbol* s = doc->make<hostsim::Symbol>(doc);
    s->name = name;
    s->art = doc->findById("def");
    return s;
  }
};

// Each counted assignment: a handle over one record assigned a handle over another, then both let go
// (the fixture checks that every record left its registry; ASan, that none was freed twice).
TEST_F(HandleAssignment, AssigningAcrossRecordsMovesOneCount)
{
  // The registries are checked both inside each block and after all the blocks, to show that
  // records appear and disappear with their handles.
  auto& globals = *qor::core::handleGlobals();
  {
    Gradient a = wrapGradient(new qor::aip::Gradient(static_cast<GradientHandle>(gradient("A")->handle())));
    Gradient b = wrapGradient(new qor::aip::Gradient(static_cast<GradientHandle>(gradient("B")->handle())));
    // keep holds record A, so A survives a's reassignment and its count can be read afterwards.
    Gradient keep = a;
    ASSERT_NE(qor::core::implPointer(a), qor::core::implPointer(b));
    // assign moves a's count from A to B, so A drops from 2 to 1 and B rises from 1 to 2.
    a.assign(b);
    EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b));
    EXPECT_EQ(qor::core::implPointer(b)->count, 2);
    EXPECT_EQ(qor::core::implPointer(keep)->count, 1) << "the old record gave up the assigned handle's count";
    EXPECT_EQ(a.name(), "B");
    EXPECT_EQ(keep.name(), "A");
    // Both records are still registered, because keep holds A.
    EXPECT_EQ(globals.gradientRegistry.size(), 2u);
  }
  {
    Pattern a = wrapPattern(new qor::aip::Pattern(pattern("A")->handle()));
    Pattern b = wrapPattern(new qor::aip::Pattern(pattern("B")->handle()));
    ASSERT_NE(qor::core::implPointer(a), qor::core::implPointer(b));
    a.assign(b);
    EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b));
    EXPECT_EQ(qor::core::implPointer(b)->count, 2);
    // Without a second holder, record A fell to zero handles when a moved away, and it was removed
    // from the registry.
    EXPECT_EQ(globals.patternRegistry.size(), 1u) << "the record left without handles was freed";
  }
  {
    Symbol a = wrapSymbol(new qor::aip::Symbol(static_cast<SymbolHandle>(symbol("A")->handle())));
    Symbol b = wrapSymbol(new qor::aip::Symbol(static_cast<SymbolHandle>(symbol("B")->handle())));
    ASSERT_NE(qor::core::implPointer(a), qor::core::implPointer(b));
    // Symbols use assignSymbol.
    a.assignSymbol(b);
    EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b));
    EXPECT_EQ(qor::core::implPointer(b)->count, 2);
    // Symbol records are counted in patternRegistry. The pattern block's records were freed when
    // that block ended, so the one entry left is symbol B.
    EXPECT_EQ(globals.patternRegistry.size(), 1u);
  }
  {
    ASSERT_FALSE(doc->views.empty());
    // A second view is added so that the two handles wrap different view records.
    hostsim::View* second = doc->make<hostsim::View>(doc);
    doc->views.push_back(second);
    DocumentView a = wrapDocumentView(static_cast<DocViewHandle>(doc->views.front()->handle()));
    DocumentView b = wrapDocumentView(static_cast<DocViewHandle>(second->handle()));
    ASSERT_NE(qor::core::implPointer(a), qor::core::implPointer(b));
    a.assign(b);
    EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b));
    EXPECT_EQ(qor::core::implPointer(b)->count, 2);
    EXPECT_EQ(globals.docViewRegistry.size(), 1u);
  }
  // With every handle out of scope, no gradient, pattern, symbol or view record remains
  // registered.
  EXPECT_EQ(globals.gradientRegistry.size(), 0u);
  EXPECT_EQ(globals.patternRegistry.size(), 0u);
  EXPECT_EQ(globals.docViewRegistry.size(), 0u);
}

}  // namespace handleAssignmentTest
