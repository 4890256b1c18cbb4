// The common operations of the text-engine wrappers: each class offers the constructors, assignment
// and null test of its own kind of engine object and none other (a style is only ever copied, an
// iterator over a style or tab-stop set only made over its set, an element array only adopted). And the
// registry maps of the text objects in the plug-in's globals.
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipTextCharFeatures.h"
#include "aip/qoraipTextPara.h"
#include "aip/qoraipTextRangeSet.h"
#include "aip/qoraipTextRangeValues.h"
#include "aip/qoraipTextStory.h"
#include "aip/qoraipTextStorySet.h"
#include "aip/qoraipTextStyleSet.h"
#include "aip/qoraipTextTabStop.h"
#include "core/qorcoreFont.h"
#include "core/qorcoreTextCharFeatures.h"
#include "core/qorcoreTextPara.h"
#include "core/qorcoreTextRange.h"
#include "core/qorcoreTextRangeSet.h"
#include "core/qorcoreTextRangeValues.h"
#include "core/qorcoreTextStory.h"
#include "core/qorcoreTextStorySet.h"
#include "core/qorcoreTextStyleSet.h"
#include "core/qorcoreTextTabStop.h"
#include "core/qorcoreTypeface.h"
#include "sdk/qorATETextObjects.h"

#include <gtest/gtest.h>
#include <type_traits>

namespace wrapperOperationsTest {

template <class W, class = void> struct HasIsNull : std::false_type
{
};
template <class W>
struct HasIsNull<W, std::void_t<decltype(std::declval<const W&>().isNull())>> : std::true_type
{
};

// What a class offers; "made" is a default constructor, null or creating.
struct Offered
{
  bool copy, adopt, made, assign, isNull;
  bool operator==(const Offered& o) const
  {
    return copy == o.copy && adopt == o.adopt && made == o.made && assign == o.assign && isNull == o.isNull;
  }
};

std::ostream& operator<<(std::ostream& out, const Offered& o)
{
  return out << "{copy " << o.copy << ", adopt " << o.adopt << ", default " << o.made << ", = " << o.assign
             << ", isNull " << o.isNull << "}";
}

template <class W> Offered offered()
{
  static_assert(std::has_virtual_destructor_v<W>, "the destructor is the one virtual operation");
  static_assert(sizeof(W) == 2 * sizeof(void*), "the virtual table and the engine reference, nothing more");
  return {std::is_copy_constructible_v<W>, std::is_constructible_v<W, typename W::RefType>,
          std::is_default_constructible_v<W>, std::is_copy_assignable_v<W>, HasIsNull<W>::value};
}

struct Row
{
  const char* name;
  Offered actual;
  Offered expected;
};

constexpr bool y = true, n = false;
#define ROW(W, copy, adopt, made, assign, isNull)                                                            \
  {                                                                                                          \
#W, offered < ATE::W>(),                                                                                 \
    {                                                                                                        \
      copy, adopt, made, assign, isNull                                                                      \
    }                                                                                                        \
  }

TEST(WrapperOperations, EachClassOffersTheOperationsOfItsKindOnly)
{
  const Row rows[] = {
      //                                  copy adopt default =  isNull
      ROW(IApplicationPaint, y, y, n, n, y),
      ROW(IArrayApplicationPaintRef, n, y, n, n, y),
      ROW(IArrayArrayReal, n, y, n, n, y),
      ROW(IArrayBool, n, y, n, n, y),
      ROW(IArrayComposerEngine, n, y, n, n, y),
      ROW(IArrayFigureStyle, n, y, n, n, y),
      ROW(IArrayFontBaselineOption, n, y, n, n, y),
      ROW(IArrayFontCapsOption, n, y, n, n, y),
      ROW(IArrayFontOpenTypePositionOption, n, y, n, n, y),
      ROW(IArrayFontRef, n, y, n, n, y),
      ROW(IArrayInteger, n, y, n, n, y),
      ROW(IArrayLeadingType, n, y, n, n, y),
      ROW(IArrayLineCapType, n, y, n, n, y),
      ROW(IArrayLineJoinType, n, y, n, n, y),
      ROW(IArrayParagraphJustification, n, y, n, n, y),
      ROW(IArrayReal, y, y, n, n, y),
      ROW(IArrayStrikethroughPosition, n, y, n, n, y),
      ROW(IArrayUnderlinePosition, n, y, n, n, y),
      ROW(ICharFeatures, y, y, y, y, y),
      ROW(ICharInspector, y, y, y, y, y),
      ROW(ICharStyle, y, n, n, n, n),
      ROW(ICharStyles, y, y, y, y, y),
      ROW(ICharStylesIterator, n, n, n, n, n),
      ROW(IFont, n, y, n, n, y),
      ROW(IParaFeatures, y, y, y, y, y),
      ROW(IParaInspector, y, y, y, y, y),
      ROW(IParaStyle, y, n, n, n, n),
      ROW(IParaStyles, y, y, y, y, y),
      ROW(IParaStylesIterator, n, n, n, n, n),
      ROW(IParagraph, y, y, y, y, y),
      ROW(IParagraphsIterator, n, y, n, n, y),
      ROW(IStories, y, y, y, y, y),
      ROW(IStory, y, y, y, y, y),
      ROW(ITabStop, y, y, y, y, y),
      ROW(ITabStops, y, y, y, y, y),
      ROW(ITabStopsIterator, n, n, n, n, n),
      ROW(ITextFrame, y, y, y, n, y),
      ROW(ITextFramesIterator, n, y, n, n, y),
      ROW(ITextRange, y, y, y, y, y),
      ROW(ITextRanges, y, y, y, y, y),
      ROW(ITextRunsIterator, n, y, n, n, y),
      ROW(IWordsIterator, y, y, y, y, y),
  };
  EXPECT_EQ(std::size(rows), 42u);
  for (const Row& row : rows)
    EXPECT_EQ(row.actual, row.expected) << row.name;

  // The iterators over a set are made from the set (by value) and a direction; the words iterator from a
  // range set lent to it.
  static_assert(std::is_constructible_v<ATE::ICharStylesIterator, ATE::ICharStyles, int32_t>);
  static_assert(std::is_constructible_v<ATE::IParaStylesIterator, ATE::IParaStyles, int32_t>);
  static_assert(std::is_constructible_v<ATE::ITabStopsIterator, ATE::ITabStops, int32_t>);
  static_assert(std::is_constructible_v<ATE::IWordsIterator, const ATE::ITextRanges&, int32_t>);
}

#undef ROW

// An implementation object holds its count and its wrapper by value, and nothing else: no virtual
// table, and no copy (one object per engine reference). That the count comes first is checked wherever
// the text tests read a count (textCount reads the first field).
template <class T, class W> void expectCountThenWrapper(const char* name)
{
  EXPECT_FALSE(std::is_polymorphic_v<T>) << name;
  EXPECT_EQ(sizeof(T), alignof(W) + sizeof(W)) << name;
  EXPECT_FALSE(std::is_copy_constructible_v<T> || std::is_copy_assignable_v<T>) << name;
}

TEST(TextObjectShapes, EachHoldsItsCountThenItsWrapper)
{
  using namespace qor::aip;
#define SHAPE(T, W) expectCountThenWrapper<T, ATE::W>(#T)
  SHAPE(TextCharFeatures, ICharFeatures);
  SHAPE(TextCharInspector, ICharInspector);
  SHAPE(TextCharStyle, ICharStyle);
  SHAPE(TextCharStyleSet, ICharStyles);
  SHAPE(TextPara, IParagraph);
  SHAPE(TextParaFeatures, IParaFeatures);
  SHAPE(TextParaInspector, IParaInspector);
  SHAPE(TextParaStyle, IParaStyle);
  SHAPE(TextParaStyleSet, IParaStyles);
  SHAPE(TextRange, ITextRange);
  SHAPE(TextRangeSet, ITextRanges);
  SHAPE(TextStory, IStory);
  SHAPE(TextStorySet, IStories);
  SHAPE(TextTabStop, ITabStop);
  SHAPE(TextTabStopSet, ITabStops);
  SHAPE(TextWord, IWordsIterator);
#undef SHAPE
}

// A client handle is its virtual table and one pointer, and takes another's object only by assignment:
// a copy made by the compiler would hold the object without a count of its own.
template <class H> void expectTableThenPointer(const char* name)
{
  EXPECT_TRUE(std::is_polymorphic_v<H>) << name;
  EXPECT_EQ(sizeof(H), 2 * sizeof(void*)) << name;
  EXPECT_FALSE(std::is_copy_constructible_v<H>) << name;
  EXPECT_TRUE(std::is_copy_assignable_v<H>) << name;
}

TEST(TextHandleShapes, EachHoldsItsTableThenOnePointer)
{
  using namespace qor::core;
#define SHAPE(H) expectTableThenPointer<H>(#H)
  SHAPE(TextCharFeatures);
  SHAPE(TextCharInspector);
  SHAPE(TextCharStyle);
  SHAPE(TextCharStyleSet);
  SHAPE(TextPara);
  SHAPE(TextParaFeatures);
  SHAPE(TextParaInspector);
  SHAPE(TextParaStyle);
  SHAPE(TextParaStyleSet);
  SHAPE(TextRange);
  SHAPE(TextRangeSet);
  SHAPE(TextStory);
  SHAPE(TextStorySet);
  SHAPE(TextTabStop);
  SHAPE(TextTabStopSet);
  SHAPE(TextWord);
#undef SHAPE
}

} // namespace wrapperOperationsTest

namespace registryMapsTest {

using qor::aip::PluginGlobals;
template <class K, class V> using Map = qor::utils::Map<K, V>;

// The eighteen registry maps of the text model, in their order, each keyed by its engine reference.
TEST(TextRegistryMaps, EachIsKeyedByItsEngineReferenceInOrder)
{
  static_assert(std::is_same_v<decltype(PluginGlobals::charFeaturesWrappers),
                               Map<ATE::_CharFeatures*, qor::aip::TextCharFeatures*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::charInspectorWrappers),
                               Map<ATE::_CharInspector*, qor::aip::TextCharInspector*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::charStyleWrappers),
                               Map<ATE::_CharStyle*, qor::aip::TextCharStyle*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::charStyleSetWrappers),
                               Map<ATE::_CharStyles*, qor::aip::TextCharStyleSet*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::glyphRunWrappers),
                               Map<ATE::_GlyphRun*, qor::aip::TextGlyphRun*>>);
  static_assert(
      std::is_same_v<decltype(PluginGlobals::textLineWrappers), Map<ATE::_TextLine*, qor::aip::TextLine*>>);
  static_assert(
      std::is_same_v<decltype(PluginGlobals::paragraphWrappers), Map<ATE::_Paragraph*, qor::aip::TextPara*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::paraFeaturesWrappers),
                               Map<ATE::_ParaFeatures*, qor::aip::TextParaFeatures*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::paraInspectorWrappers),
                               Map<ATE::_ParaInspector*, qor::aip::TextParaInspector*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::paraStyleWrappers),
                               Map<ATE::_ParaStyle*, qor::aip::TextParaStyle*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::paraStyleSetWrappers),
                               Map<ATE::_ParaStyles*, qor::aip::TextParaStyleSet*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::textRangeWrappers),
                               Map<ATE::_TextRange*, qor::aip::TextRange*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::textRangeSetWrappers),
                               Map<ATE::_TextRanges*, qor::aip::TextRangeSet*>>);
  static_assert(
      std::is_same_v<decltype(PluginGlobals::storyWrappers), Map<ATE::_Story*, qor::aip::TextStory*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::storySetWrappers),
                               Map<ATE::_Stories*, qor::aip::TextStorySet*>>);
  static_assert(
      std::is_same_v<decltype(PluginGlobals::tabStopWrappers), Map<ATE::_TabStop*, qor::aip::TextTabStop*>>);
  static_assert(std::is_same_v<decltype(PluginGlobals::tabStopSetWrappers),
                               Map<ATE::_TabStops*, qor::aip::TextTabStopSet*>>);
  static_assert(
      std::is_same_v<decltype(PluginGlobals::wordWrappers), Map<ATE::_WordsIterator*, qor::aip::TextWord*>>);

  PluginGlobals g;
  const void* inOrder[] = {&g.charFeaturesWrappers, &g.charInspectorWrappers, &g.charStyleWrappers,
                           &g.charStyleSetWrappers, &g.glyphRunWrappers,      &g.textLineWrappers,
                           &g.paragraphWrappers,    &g.paraFeaturesWrappers,  &g.paraInspectorWrappers,
                           &g.paraStyleWrappers,    &g.paraStyleSetWrappers,  &g.textRangeWrappers,
                           &g.textRangeSetWrappers, &g.storyWrappers,         &g.storySetWrappers,
                           &g.tabStopWrappers,      &g.tabStopSetWrappers,    &g.wordWrappers};
  for (size_t i = 1; i < std::size(inOrder); ++i)
    EXPECT_EQ(static_cast<const char*>(inOrder[i]) - static_cast<const char*>(inOrder[i - 1]),
              long(sizeof(Map<void*, void*>)))
        << "map " << i << " follows map " << i - 1;
}

} // namespace registryMapsTest

// Client handles that own a record of their own (a typeface, a character inspector) take another's value
// only by assignment: a copy would share the record and free it twice. A font handle shares its counted
// object and so is copied.
namespace ownedRecordsTest {

struct Ops
{
  bool copy, assign;
  bool operator==(const Ops& o) const { return copy == o.copy && assign == o.assign; }
};

template <class H> Ops opsOf()
{
  return {std::is_copy_constructible_v<H>, std::is_copy_assignable_v<H>};
}

TEST(ClientHandleOperations, HandlesOwningTheirRecordAreAssignedButNeverCopied)
{
  EXPECT_TRUE((opsOf<qor::core::Typeface>() == Ops{false, true}));
  EXPECT_TRUE((opsOf<qor::core::TextCharInspector>() == Ops{false, true}));
  EXPECT_FALSE(std::is_default_constructible_v<qor::core::TextCharInspector>);
  EXPECT_TRUE((opsOf<qor::core::Font>() == Ops{true, true}));
}

} // namespace ownedRecordsTest
