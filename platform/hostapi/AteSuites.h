// The host's text-engine suites: the list of every suite the text model acquires (in acquisition order,
// with its version), and the function tables of the suites whose functions are called.
#pragma once

#include "hostapi/HostRecords.h"

#include <cstddef>

// X(identifier, name, version) for the text-engine suites in the order the text model acquires them.
// The host's "AIATE Paint Suite" comes first; "AI Text Frame Suite" has its own header.
#define QOR_ATE_SUITES(X)                                                                                    \
  X(AiatePaint, "AIATE Paint Suite", 3)                                                                      \
  X(ApplicationPaint, "ATE ApplicationPaint Suite", 1)                                                       \
  X(ApplicationTextResources, "ATE ApplicationTextResources Suite", 1)                                       \
  X(ArrayApplicationPaintRef, "ATE ArrayApplicationPaintRef Suite", 1)                                       \
  X(ArrayArrayReal, "ATE ArrayArrayReal Suite", 1)                                                           \
  X(ArrayAutoKernType, "ATE ArrayAutoKernType Suite", 1)                                                     \
  X(ArrayBaselineDirection, "ATE ArrayBaselineDirection Suite", 1)                                           \
  X(ArrayBool, "ATE ArrayBool Suite", 1)                                                                     \
  X(ArrayBurasagariType, "ATE ArrayBurasagariType Suite", 1)                                                 \
  X(ArrayFigureStyle, "ATE ArrayFigureStyle Suite", 1)                                                       \
  X(ArrayFontBaselineOption, "ATE ArrayFontBaselineOption Suite", 1)                                         \
  X(ArrayFontCapsOption, "ATE ArrayFontCapsOption Suite", 1)                                                 \
  X(ArrayFontOpenTypePositionOption, "ATE ArrayFontOpenTypePositionOption Suite", 1)                         \
  X(ArrayFontRef, "ATE ArrayFontRef Suite", 1)                                                               \
  X(ArrayGlyphID, "ATE ArrayGlyphID Suite", 1)                                                               \
  X(ArrayInteger, "ATE ArrayInteger Suite", 1)                                                               \
  X(ArrayKinsokuRef, "ATE ArrayKinsokuRef Suite", 1)                                                         \
  X(ArrayLanguage, "ATE ArrayLanguage Suite", 1)                                                             \
  X(ArrayLeadingType, "ATE ArrayLeadingType Suite", 1)                                                       \
  X(ArrayLineCapType, "ATE ArrayLineCapType Suite", 1)                                                       \
  X(ArrayLineJoinType, "ATE ArrayLineJoinType Suite", 1)                                                     \
  X(ArrayMojiKumiRef, "ATE ArrayMojiKumiRef Suite", 1)                                                       \
  X(ArrayMojiKumiSetRef, "ATE ArrayMojiKumiSetRef Suite", 1)                                                 \
  X(ArrayParagraphJustification, "ATE ArrayParagraphJustification Suite", 1)                                 \
  X(ArrayPreferredKinsokuOrder, "ATE ArrayPreferredKinsokuOrder Suite", 1)                                   \
  X(ArrayReal, "ATE ArrayReal Suite", 1)                                                                     \
  X(ArrayRealMatrix, "ATE ArrayRealMatrix Suite", 1)                                                         \
  X(ArrayRealPoint, "ATE ArrayRealPoint Suite", 1)                                                           \
  X(ArrayStrikethroughPosition, "ATE ArrayStrikethroughPosition Suite", 1)                                   \
  X(ArrayStyleRunAlignment, "ATE ArrayStyleRunAlignment Suite", 1)                                           \
  X(ArrayTabStopsRef, "ATE ArrayTabStopsRef Suite", 1)                                                       \
  X(ArrayUnderlinePosition, "ATE ArrayUnderlinePosition Suite", 1)                                           \
  X(ArrayWariChuJustification, "ATE ArrayWariChuJustification Suite", 1)                                     \
  X(CharFeatures, "ATE CharFeatures Suite", 101)                                                             \
  X(CharInspector, "ATE CharInspector Suite", 101)                                                           \
  X(CharStyle, "ATE CharStyle Suite", 1)                                                                     \
  X(CharStyles, "ATE CharStyles Suite", 1)                                                                   \
  X(CharStylesIterator, "ATE CharStylesIterator Suite", 1)                                                   \
  X(CompFont, "ATE CompFont Suite", 1)                                                                       \
  X(CompFontClass, "ATE CompFontClass Suite", 1)                                                             \
  X(CompFontClassSet, "ATE CompFontClassSet Suite", 1)                                                       \
  X(CompFontComponent, "ATE CompFontComponent Suite", 1)                                                     \
  X(CompFontSet, "ATE CompFontSet Suite", 1)                                                                 \
  X(DocumentTextResources, "ATE DocumentTextResources Suite", 101)                                           \
  X(Find, "ATE Find Suite", 101)                                                                             \
  X(Font, "ATE Font Suite", 1)                                                                               \
  X(Glyph, "ATE Glyph Suite", 1)                                                                             \
  X(GlyphRun, "ATE GlyphRun Suite", 1)                                                                       \
  X(GlyphRunsIterator, "ATE GlyphRunsIterator Suite", 1)                                                     \
  X(Glyphs, "ATE Glyphs Suite", 1)                                                                           \
  X(GlyphsIterator, "ATE GlyphsIterator Suite", 1)                                                           \
  X(Kinsoku, "ATE Kinsoku Suite", 1)                                                                         \
  X(KinsokuSet, "ATE KinsokuSet Suite", 1)                                                                   \
  X(MojiKumi, "ATE MojiKumi Suite", 1)                                                                       \
  X(MojiKumiSet, "ATE MojiKumiSet Suite", 1)                                                                 \
  X(ParaFeatures, "ATE ParaFeatures Suite", 101)                                                             \
  X(ParaInspector, "ATE ParaInspector Suite", 101)                                                           \
  X(ParaStyle, "ATE ParaStyle Suite", 1)                                                                     \
  X(ParaStyles, "ATE ParaStyles Suite", 1)                                                                   \
  X(ParaStylesIterator, "ATE ParaStylesIterator Suite", 1)                                                   \
  X(Paragraph, "ATE Paragraph Suite", 1)                                                                     \
  X(ParagraphsIterator, "ATE ParagraphsIterator Suite", 1)                                                   \
  X(Spell, "ATE Spell Suite", 101)                                                                           \
  X(Stories, "ATE Stories Suite", 1)                                                                         \
  X(Story, "ATE Story Suite", 1)                                                                             \
  X(TabStop, "ATE TabStop Suite", 1)                                                                         \
  X(TabStops, "ATE TabStops Suite", 1)                                                                       \
  X(TabStopsIterator, "ATE TabStopsIterator Suite", 1)                                                       \
  X(TextFrame, "ATE TextFrame Suite", 101)                                                                   \
  X(TextFramesIterator, "ATE TextFramesIterator Suite", 1)                                                   \
  X(TextLine, "ATE TextLine Suite", 2)                                                                       \
  X(TextLinesIterator, "ATE TextLinesIterator Suite", 1)                                                     \
  X(TextRange, "ATE TextRange Suite", 1)                                                                     \
  X(TextRanges, "ATE TextRanges Suite", 1)                                                                   \
  X(TextRangesIterator, "ATE TextRangesIterator Suite", 1)                                                   \
  X(TextResources, "ATE TextResources Suite", 1)                                                             \
  X(TextRunsIterator, "ATE TextRunsIterator Suite", 1)                                                       \
  X(VersionInfo, "ATE VersionInfo Suite", 1)                                                                 \
  X(WordsIterator, "ATE WordsIterator Suite", 1)                                                             \
  X(ArrayComposerEngine, "ATE ArrayComposerEngine Suite", 1)                                                 \
  X(ArrayDiacVPos, "ATE ArrayDiacVPos Suite", 1)                                                             \
  X(ArrayDigitSet, "ATE ArrayDigitSet Suite", 1)                                                             \
  X(ArrayDirOverride, "ATE ArrayDirOverride Suite", 1)                                                       \
  X(ArrayJustificationMethod, "ATE ArrayJustificationMethod Suite", 1)                                       \
  X(ArrayKashidas, "ATE ArrayKashidas Suite", 1)                                                             \
  X(ArrayLine, "ATE ArrayLine Suite", 1)                                                                     \
  X(ArrayParagraphDirection, "ATE ArrayParagraphDirection Suite", 1)                                         \
  X(ArrayKashidaWidth, "ATE ArrayKashidaWidth Suite", 1)

// Index of each suite in QOR_ATE_SUITES.
enum AteSuiteIndex : int
{
// Expands each X entry into an enumerator kAteSuite<id>, so an index equals the entry's place in
// QOR_ATE_SUITES: kAteSuiteAiatePaint is 0, kAteSuiteApplicationPaint is 1 and
// kAteSuiteArrayKashidaWidth is 87. kAteSuiteCount comes after the last entry, so its value is the
// number of entries.
#define QOR_ATE_SUITE_INDEX(id, name, version) kAteSuite##id,
  // Inserting, removing or moving an entry in QOR_ATE_SUITES shifts every later index. kAteSuites
  // below expands the same list in the same order, so an index keeps naming the same row in both.
  QOR_ATE_SUITES(QOR_ATE_SUITE_INDEX)
#undef QOR_ATE_SUITE_INDEX
      kAteSuiteCount
};

// One row of kAteSuites: the name under which a suite is published and the version that goes with
// it.
struct AteSuiteInfo
{
  // A string literal taken from the second X argument, such as "ATE TextRange Suite"; it has
  // static lifetime, so the pointer can be kept.
  const char* name;
  // The third X argument. In the list it is 1 for most suites, 101 for CharFeatures,
  // CharInspector, DocumentTextResources, Find, ParaFeatures, ParaInspector, Spell and TextFrame,
  // 2 for TextLine and 3 for the paint suite.
  int32_t version;
};

// Built from the same list as the enum, so kAteSuites[kAteSuiteTextRange] is {"ATE TextRange
// Suite", 1}. Walking it from index 0 visits the suites in the list's order. Because the variable
// is inline constexpr, every translation unit that includes this header shares one definition.
inline constexpr AteSuiteInfo kAteSuites[] = {
#define QOR_ATE_SUITE_INFO(id, name, version) {name, version},
    QOR_ATE_SUITES(QOR_ATE_SUITE_INFO)
#undef QOR_ATE_SUITE_INFO
};
// Table and enum both come from one list, so a mismatch here can only come from a broken helper
// macro, for example one that emits two rows for an entry.
static_assert(sizeof(kAteSuites) / sizeof(kAteSuites[0]) == kAteSuiteCount);
// Pins the length of the list: adding or removing a suite stops compilation until this count is
// changed as well, which forces a look at everything that depends on the suite count.
static_assert(kAteSuiteCount == 88, "the paint suite and the 87 text-engine suites");

// The first three positions of every text-engine suite: add a reference, release one, and the null test
// (its result is a boolean, not an error code).
#define QOR_ATE_REF_POSITIONS(Ref)                                                                           \
  HostErr (*addRef)(Ref ref);                                                                                \
  HostErr (*release)(Ref ref);                                                                               \
  bool8 (*isNull)(Ref ref)

extern "C" {

// "ATE TextRange Suite" 1, up to the last position the text model calls.
struct AteTextRangeSuite
{
  // Positions 0 to 2, taken from the shared macro, so getStart comes next at position 3.
  QOR_ATE_REF_POSITIONS(AteTextRangeRef);
  // The members that follow take positions 3 to 8 in declaration order: getStart 3, setStart 4,
  // getEnd 5, setEnd 6, getCharacterCount 7 and getStory 8.
  HostErr (*getStart)(AteTextRangeRef range, int32_t* outStart);
  HostErr (*setStart)(AteTextRangeRef range, int32_t start);
  HostErr (*getEnd)(AteTextRangeRef range, int32_t* outEnd);
  HostErr (*setEnd)(AteTextRangeRef range, int32_t end);
  // UTF-16 units.
  HostErr (*getCharacterCount)(AteTextRangeRef range, int32_t* outCount);
  HostErr (*getStory)(AteTextRangeRef range, AteStoryRef* outStory);
  // Nine HostStubProc slots fill positions 9 to 17, so position18 lands on index 18. The number in
  // each positionNN or reservedNN name is the index of its first slot; the assertions below check
  // the ones that matter.
  HostStubProc reserved9[9];
  // Positions 18 and 19 share one signature: the range, a zero-terminated-style UTF-16 pointer and
  // an out flag. Only their signatures are fixed here.
  HostErr (*position18)(AteTextRangeRef range, const char16_t* text, bool8* outFlag);
  HostErr (*position19)(AteTextRangeRef range, const char16_t* text, bool8* outFlag);
  // Positions 20 and 21 take nothing but the range.
  HostErr (*position20)(AteTextRangeRef range);
  HostErr (*position21)(AteTextRangeRef range);
  // Positions 22 and 23.
  HostStubProc reserved22[2];
  // Positions 24 and 25 take the range and an out flag of type bool8.
  HostErr (*position24)(AteTextRangeRef range, bool8* outFlag);
  HostErr (*position25)(AteTextRangeRef range, bool8* outFlag);
  // Positions 26 to 29, four slots.
  HostStubProc reserved26[4];
  // Position 30, followed by two reserved slots at 31 and 32.
  HostErr (*position30)(AteTextRangeRef range);
  HostStubProc reserved31[2];
  // Position 33; the single reserved slot after it at 34 puts setRange at 35.
  HostErr (*position33)(AteTextRangeRef range);
  HostStubProc reserved34;
  // Narrows the range to the characters start to end, end exclusive.
  HostErr (*setRange)(AteTextRangeRef range, int32_t start, int32_t end);
  // Positions 36 to 42 follow one another with no reserved slot between them, so getContents comes
  // directly after position42, at 43.
  HostErr (*position36)(AteTextRangeRef range, int32_t value);
  HostErr (*position37)(AteTextRangeRef range, int32_t value, int32_t* outValue);
  // Position 38 hands back a second range through its out parameter.
  HostErr (*position38)(AteTextRangeRef range, AteTextRangeRef* outRange);
  // Zero-terminated UTF-16 text; the length -1 says so.
  HostErr (*position39)(AteTextRangeRef range, const char16_t* text, int32_t length);
  // Position 40 has the same signature as position 39, a UTF-16 pointer and a length.
  HostErr (*position40)(AteTextRangeRef range, const char16_t* text, int32_t length);
  // Positions 41 and 42 each take a second range by value next to the first one.
  HostErr (*position41)(AteTextRangeRef range, AteTextRangeRef other);
  HostErr (*position42)(AteTextRangeRef range, AteTextRangeRef other);
  // Copies at most capacity UTF-16 units (no terminator) and reports how many it copied.
  HostErr (*getContents)(AteTextRangeRef range, char16_t* buffer, int32_t capacity, int32_t* outCount);
  // Positions 44 and 45.
  HostStubProc reserved44[2];
  // Position 46 takes its bool8 flag by value, not through a pointer.
  HostErr (*position46)(AteTextRangeRef range, bool8 flag);
  // Position 47.
  HostStubProc reserved47;
  // Positions 48 to 50 end the table; position 48 takes an int32 by value.
  HostErr (*position48)(AteTextRangeRef range, int32_t value);
  HostErr (*position49)(AteTextRangeRef range);
  // Position 50, the last, which makes the table 51 pointers long as asserted below.
  HostErr (*position50)(AteTextRangeRef range);
};

// "ATE Story Suite" 1.
struct AteStorySuite
{
  // Positions 0 to 2, as in every text-engine suite.
  QOR_ATE_REF_POSITIONS(AteStoryRef);
  // Position 3; a single reserved slot puts getSize at 4.
  HostStubProc reserved3;
  // Position 4.
  HostErr (*getSize)(AteStoryRef story, int32_t* outSize);
  // Position 5, so getTextRange sits at 6.
  HostStubProc reserved5;
  // The range over the whole story.
  HostErr (*getTextRange)(AteStoryRef story, AteTextRangeRef* outRange);
  // Ten reserved slots, positions 7 to 16, so getTextRangeBetween sits at 17.
  HostStubProc reserved7[10];
  // Position 17; it takes a start and an end index besides the story and hands back a range
  // through outRange.
  HostErr (*getTextRangeBetween)(AteStoryRef story, int32_t start, int32_t end, AteTextRangeRef* outRange);
  // Positions 18 to 21 fill the table out to 22 pointers, the size asserted below.
  HostStubProc reserved18[4];
};

// "ATE TextFrame Suite" 101.
struct AteTextFrameSuite
{
  // Positions 0 to 2. Only slots up to position 4 are declared, so the struct is five pointers
  // long; code holding a pointer to a larger published table may use only these first five slots
  // through this type.
  QOR_ATE_REF_POSITIONS(AteTextFrameRef);
  // Position 3.
  HostStubProc reserved3;
  // Position 4; it takes an int32 flag besides the frame and hands back a range through outRange.
  HostErr (*getTextRange)(AteTextFrameRef frame, int32_t flag, AteTextRangeRef* outRange);
};

}  // extern "C"

// Each slot is one function pointer, so the slot at position n starts n * sizeof(void*) bytes in.
// These checks pin named members to their positions, so a miscounted reserved array stops the
// build instead of silently shifting every later member onto the wrong function.
static_assert(offsetof(AteTextRangeSuite, getStart) == 3 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, getCharacterCount) == 7 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, getStory) == 8 * sizeof(void*));
// setRange at 35 depends on all the reserved arrays before it: 9 + 2 + 4 + 2 + 1 = 18 reserved
// slots and 17 named ones make up positions 0 to 34.
static_assert(offsetof(AteTextRangeSuite, setRange) == 35 * sizeof(void*));
// position36 takes 36, so position37 is at 37.
static_assert(offsetof(AteTextRangeSuite, position37) == 37 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position18) == 18 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position24) == 24 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position30) == 30 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position33) == 33 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position38) == 38 * sizeof(void*));
static_assert(offsetof(AteTextRangeSuite, position42) == 42 * sizeof(void*));
// Positions 38 to 42 are five named members, so getContents is at 43.
static_assert(offsetof(AteTextRangeSuite, getContents) == 43 * sizeof(void*));
// reserved44[2] fills 44 and 45, so position46 is at 46.
static_assert(offsetof(AteTextRangeSuite, position46) == 46 * sizeof(void*));
// reserved47, position48 and position49 fill 47 to 49, so position50 is at 50.
static_assert(offsetof(AteTextRangeSuite, position50) == 50 * sizeof(void*));
// 51 slots, positions 0 through 50; no padding can come between pointers of equal size.
static_assert(sizeof(AteTextRangeSuite) == 51 * sizeof(void*));
// Three reference slots and reserved3 come before it, so getSize is at 4.
static_assert(offsetof(AteStorySuite, getSize) == 4 * sizeof(void*));
static_assert(offsetof(AteStorySuite, getTextRange) == 6 * sizeof(void*));
// getTextRange at 6 and reserved7[10] at 7 to 16 put getTextRangeBetween at 17.
static_assert(offsetof(AteStorySuite, getTextRangeBetween) == 17 * sizeof(void*));
// 18 to 21 are reserved22-style padding of four slots, for 22 in all.
static_assert(sizeof(AteStorySuite) == 22 * sizeof(void*));
// For the frame suite only the offset is checked; its size of five pointers follows from its
// declaration.
static_assert(offsetof(AteTextFrameSuite, getTextRange) == 4 * sizeof(void*));

// Slots published for a text-engine suite whose functions the text model does not call.
inline constexpr size_t kAteUncalledSuiteSlots = 64;

// The element arrays the text model reads, by the identifier of their suite; each has a reference type
// of its own (ATE::_ArrayBool* for "ATE ArrayBool Suite").
#define QOR_ATE_ARRAY_SUITES(X)                                                                              \
  X(ArrayApplicationPaintRef) X(ArrayArrayReal) X(ArrayBool) X(ArrayComposerEngine) X(ArrayFigureStyle)      \
  X(ArrayFontBaselineOption) X(ArrayFontCapsOption) X(ArrayFontOpenTypePositionOption) X(ArrayFontRef)       \
  X(ArrayInteger) X(ArrayLeadingType) X(ArrayLineCapType) X(ArrayLineJoinType)                               \
  X(ArrayParagraphJustification) X(ArrayReal) X(ArrayStrikethroughPosition) X(ArrayUnderlinePosition)

namespace ATE {
// Declares one incomplete struct per array suite, ATE::_ArrayBool and so on. Only pointers to them
// are used, so each array kind gets its own pointer type, and passing an ArrayReal reference where
// an ArrayBool one is expected does not compile.
#define QOR_ATE_ARRAY_REF(id) struct _##id;
// Every name in QOR_ATE_ARRAY_SUITES must also appear in QOR_ATE_SUITES, because AteArrayRefOf
// below forms kAteSuite<id> from the same name.
QOR_ATE_ARRAY_SUITES(QOR_ATE_ARRAY_REF)
#undef QOR_ATE_ARRAY_REF
}  // namespace ATE

// The reference type of an array suite's arrays.
template <AteSuiteIndex S> struct AteArrayRefOf;
// Specialises AteArrayRefOf for one array suite index, so AteArrayRefOf<kAteSuiteArrayReal>::type
// is ATE::_ArrayReal*. An id that is missing from QOR_ATE_SUITES fails here, because kAteSuite<id>
// does not exist.
#define QOR_ATE_ARRAY_REF_OF(id)                                                                             \
  template <> struct AteArrayRefOf<kAteSuite##id>                                                            \
  {                                                                                                          \
    using type = ATE::_##id*;                                                                                \
  };
// Suites left out of QOR_ATE_ARRAY_SUITES, such as kAteSuiteArrayGlyphID, get no specialisation.
// The primary template is only declared, so naming AteArrayRefOf<...>::type for them is a compile
// error rather than a wrong type.
QOR_ATE_ARRAY_SUITES(QOR_ATE_ARRAY_REF_OF)
#undef QOR_ATE_ARRAY_REF_OF

// Slots published for every text-engine suite: enough for the highest position any of them has.
inline constexpr size_t kAteSuiteSlots = 246;

// The attributes of "ATE CharFeatures Suite": X(getter, setter, clearer, engine kind, client
// conversion, name, Name), in the order of the client's getters. Engine kinds: Real (float), Bool (bool8),
// Int (int32), Font, Paint, RealArray (engine objects). Numbers in names are getter positions. The
// attribute 39, last, is the one the implementation objects leave to the client (QOR_ATE_CHAR_FEATURES_OWN
// lists the others).
#define QOR_ATE_CHAR_FEATURES_OWN(X)                                                                         \
  X(5, 80, 155, Font, Font, font, Font)                                                                      \
  X(6, 81, 156, Real, Plain, charAttribute6, CharAttribute6)                                                 \
  X(7, 82, 157, Real, Plain, charAttribute7, CharAttribute7)                                                 \
  X(8, 83, 158, Real, Plain, charAttribute8, CharAttribute8)                                                 \
  X(9, 84, 159, Bool, Plain, charAttribute9, CharAttribute9)                                                 \
  X(10, 85, 160, Real, Plain, charAttribute10, CharAttribute10)                                              \
  X(11, 86, 161, Int, Plain, charAttribute11, CharAttribute11)                                               \
  X(12, 87, 162, Real, Plain, charAttribute12, CharAttribute12)                                              \
  X(13, 88, 163, Real, Angle, angle, Angle)                                                                  \
  X(14, 89, 164, Int, E4, charAttribute14, CharAttribute14)                                                  \
  X(15, 90, 165, Int, E4, fontCapsOption, FontCapsOption)                                                    \
  X(16, 91, 166, Int, E3, fontBaselineOption, FontBaselineOption)                                            \
  X(17, 92, 167, Int, E5, fontOpenTypePositionOption, FontOpenTypePositionOption)                            \
  X(18, 93, 168, Int, E3, strikethroughPosition, StrikethroughPosition)                                      \
  X(19, 94, 169, Int, E3, underlinePosition, UnderlinePosition)                                              \
  X(20, 95, 170, Real, Plain, charAttribute20, CharAttribute20)                                              \
  X(21, 96, 171, Bool, Plain, charAttribute21, CharAttribute21)                                              \
  X(22, 97, 172, Bool, Plain, charAttribute22, CharAttribute22)                                              \
  X(23, 98, 173, Bool, Plain, charAttribute23, CharAttribute23)                                              \
  X(24, 99, 174, Bool, Plain, charAttribute24, CharAttribute24)                                              \
  X(25, 100, 175, Bool, Plain, charAttribute25, CharAttribute25)                                             \
  X(26, 101, 176, Bool, Plain, charAttribute26, CharAttribute26)                                             \
  X(27, 102, 177, Bool, Plain, charAttribute27, CharAttribute27)                                             \
  X(28, 103, 178, Bool, Plain, charAttribute28, CharAttribute28)                                             \
  X(29, 104, 179, Bool, Plain, charAttribute29, CharAttribute29)                                             \
  X(30, 105, 180, Bool, Plain, charAttribute30, CharAttribute30)                                             \
  X(31, 106, 181, Bool, Plain, charAttribute31, CharAttribute31)                                             \
  X(32, 107, 182, Bool, Plain, charAttribute32, CharAttribute32)                                             \
  X(33, 108, 183, Int, E5, figureStyle, FigureStyle)                                                         \
  X(55, 130, 204, Bool, Plain, charAttribute55, CharAttribute55)                                             \
  X(56, 131, 205, Paint, Paint, paint56, Paint56)                                                            \
  X(58, 133, 207, Bool, Plain, charAttribute58, CharAttribute58)                                             \
  X(234, 236, 238, Bool, Plain, charAttribute234, CharAttribute234)                                          \
  X(57, 132, 206, Paint, Paint, paint57, Paint57)                                                            \
  X(59, 134, 208, Bool, Plain, charAttribute59, CharAttribute59)                                             \
  X(235, 237, 239, Bool, Plain, charAttribute235, CharAttribute235)                                          \
  X(60, 135, 209, Bool, Plain, charAttribute60, CharAttribute60)                                             \
  X(61, 136, 210, Bool, Plain, charAttribute61, CharAttribute61)                                             \
  X(62, 137, 211, Bool, Plain, charAttribute62, CharAttribute62)                                             \
  X(240, 242, 244, Paint, Paint, paint240, Paint240)                                                         \
  X(241, 243, 245, Bool, Plain, charAttribute241, CharAttribute241)                                          \
  X(63, 138, 212, Int, E3h, lineCapType, LineCapType)                                                        \
  X(64, 139, 213, Int, E3h, lineJoinType, LineJoinType)                                                      \
  X(65, 140, 214, Real, Plain, charAttribute65, CharAttribute65)                                             \
  X(66, 141, 215, Real, Plain, charAttribute66, CharAttribute66)                                             \
  X(67, 142, 216, Real, Plain, charAttribute67, CharAttribute67)                                             \
  X(68, 143, 217, RealArray, RealArray, realArray, RealArray)
// The full character list: the own entries followed by attribute 39 with getter 39, setter 114,
// clearer 189 and conversion E59. Expanding QOR_ATE_CHAR_FEATURES_OWN instead leaves that entry
// out. In the table each setter is its getter plus 75; clearers are the getter plus 150 up to
// getter 39 and plus 149 from getter 55 on, while the entries 234 to 245 follow a pattern of their
// own (234, 236, 238).
#define QOR_ATE_CHAR_FEATURES(X)                                                                             \
  QOR_ATE_CHAR_FEATURES_OWN(X)                                                                               \
  X(39, 114, 189, Int, E59, charAttribute39, CharAttribute39)

// The attributes of "ATE ParaFeatures Suite", the same way; the clearer 0 means none of its own (the
// reals 19 to 27 are cleared by groups of three at 101, 102 and 103). In the client's order.
#define QOR_ATE_PARA_FEATURES(X)                                                                             \
  X(5, 46, 87, Int, Justification, justification5, Justification5)                                           \
  X(6, 47, 88, Real, Plain, paraAttribute6, ParaAttribute6)                                                  \
  X(7, 48, 89, Real, Plain, paraAttribute7, ParaAttribute7)                                                  \
  X(8, 49, 90, Real, Plain, paraAttribute8, ParaAttribute8)                                                  \
  X(9, 50, 91, Real, Plain, paraAttribute9, ParaAttribute9)                                                  \
  X(10, 51, 92, Real, Plain, paraAttribute10, ParaAttribute10)                                               \
  X(11, 52, 93, Bool, Plain, paraAttribute11, ParaAttribute11)                                               \
  X(12, 53, 94, Int, Plain, paraAttribute12, ParaAttribute12)                                                \
  X(13, 54, 95, Int, Plain, paraAttribute13, ParaAttribute13)                                                \
  X(14, 55, 96, Int, Plain, paraAttribute14, ParaAttribute14)                                                \
  X(15, 56, 97, Int, Plain, paraAttribute15, ParaAttribute15)                                                \
  X(16, 57, 98, Real, Plain, paraAttribute16, ParaAttribute16)                                               \
  X(17, 58, 99, Bool, Plain, paraAttribute17, ParaAttribute17)                                               \
  X(18, 59, 100, Real, Plain, paraAttribute18, ParaAttribute18)                                              \
  X(19, 60, 0, Real, Plain, paraAttribute19, ParaAttribute19)                                                \
  X(21, 62, 0, Real, Plain, paraAttribute21, ParaAttribute21)                                                \
  X(20, 61, 0, Real, Plain, paraAttribute20, ParaAttribute20)                                                \
  X(22, 63, 0, Real, Plain, paraAttribute22, ParaAttribute22)                                                \
  X(24, 65, 0, Real, Plain, paraAttribute24, ParaAttribute24)                                                \
  X(23, 64, 0, Real, Plain, paraAttribute23, ParaAttribute23)                                                \
  X(25, 66, 0, Real, Plain, paraAttribute25, ParaAttribute25)                                                \
  X(27, 68, 0, Real, Plain, paraAttribute27, ParaAttribute27)                                                \
  X(26, 67, 0, Real, Plain, paraAttribute26, ParaAttribute26)                                                \
  X(28, 69, 104, Int, Justification, justification28, Justification28)                                       \
  X(29, 70, 105, Real, Plain, paraAttribute29, ParaAttribute29)                                              \
  X(30, 71, 106, Int, E2, leadingType, LeadingType)                                                          \
  X(31, 72, 107, TabStops, TabStops, tabStops, TabStops)                                                     \
  X(32, 73, 0, Real, Plain, paraAttribute32, ParaAttribute32)                                                \
  X(41, 82, 116, Bool, Plain, paraAttribute41, ParaAttribute41)                                              \
  X(42, 83, 117, CharFeatures, CharFeatures, charFeatures, CharFeatures)                                     \
  X(126, 127, 128, Int, E2, composerEngine, ComposerEngine)

// The clears of the groups of reals: clearer, first and last getter.
#define QOR_ATE_PARA_GROUP_CLEARS(X) X(101, 19, 21) X(102, 22, 24) X(103, 25, 27)

// The client's order of the setters and clearers of character features (the getters follow the table),
// the attribute 39 last in both; and the clears of paragraph features, which only some attributes have,
// the three groups of reals among them (Feature101 to Feature103 clear the reals 19 to 21, 22 to 24 and
// 25 to 27). By capitalised name.
#define QOR_ATE_CHAR_ORDER_HEAD(X)                                                                           \
  X(Font) X(CharAttribute6) X(CharAttribute7) X(CharAttribute8) X(CharAttribute9)                            \
  X(CharAttribute10) X(CharAttribute11) X(CharAttribute12) X(Angle) X(CharAttribute14)                       \
  X(FontCapsOption) X(FontBaselineOption) X(FontOpenTypePositionOption) X(StrikethroughPosition)             \
  X(UnderlinePosition) X(CharAttribute20) X(CharAttribute21) X(CharAttribute22) X(CharAttribute23)           \
  X(CharAttribute24) X(CharAttribute25) X(CharAttribute26) X(CharAttribute27) X(CharAttribute28)             \
  X(CharAttribute29) X(CharAttribute30) X(CharAttribute31) X(CharAttribute32) X(FigureStyle)                 \
  X(CharAttribute55) X(Paint56)
// The shared tail of the setter and clearer orders. Together with the head it covers 39 of the 47
// own attributes; the eight left over, Paint57 and the attributes 58 to 62, 234 and 235, come in a
// different order in each list, so they are written out in full between head and tail.
#define QOR_ATE_CHAR_ORDER_TAIL(X)                                                                           \
  X(Paint240) X(CharAttribute241) X(LineCapType) X(LineJoinType) X(CharAttribute65) X(CharAttribute66)       \
  X(CharAttribute67) X(RealArray)

// Setter order: the head, then 58, 234, 61, Paint57, 59, 235, 62 and 60, then the tail. It matches
// neither the getter order of the table nor the clearer order, so it cannot be derived from
// QOR_ATE_CHAR_FEATURES and has to be edited alongside it.
#define QOR_ATE_CHAR_SETTERS_OWN(X)                                                                          \
  QOR_ATE_CHAR_ORDER_HEAD(X)                                                                                 \
  X(CharAttribute58) X(CharAttribute234) X(CharAttribute61) X(Paint57) X(CharAttribute59)                    \
  X(CharAttribute235) X(CharAttribute62) X(CharAttribute60)                                                  \
  QOR_ATE_CHAR_ORDER_TAIL(X)
// Attribute 39 goes last, as in QOR_ATE_CHAR_FEATURES; the _OWN form leaves it out, in step with
// QOR_ATE_CHAR_FEATURES_OWN.
#define QOR_ATE_CHAR_SETTERS(X) QOR_ATE_CHAR_SETTERS_OWN(X) X(CharAttribute39)

// Clearer order: the head, then Paint57, 58, 234, 59, 235, 60, 61 and 62, then the tail; 47
// entries, the same set as the setters.
#define QOR_ATE_CHAR_CLEARERS_OWN(X)                                                                         \
  QOR_ATE_CHAR_ORDER_HEAD(X)                                                                                 \
  X(Paint57) X(CharAttribute58) X(CharAttribute234) X(CharAttribute59) X(CharAttribute235)                   \
  X(CharAttribute60) X(CharAttribute61) X(CharAttribute62)                                                   \
  QOR_ATE_CHAR_ORDER_TAIL(X)
// Appends attribute 39 last, so the full list has 48 entries, like QOR_ATE_CHAR_FEATURES.
#define QOR_ATE_CHAR_CLEARERS(X) QOR_ATE_CHAR_CLEARERS_OWN(X) X(CharAttribute39)

// One entry for each clearer the paragraph suite has, 24 in all: the 14 attributes 5 to 18 with
// clearers 87 to 100; Feature101 to Feature103 standing in for the nine reals 19 to 27; then the
// clearers 104 to 107, 116, 117 and 128. Getter 32, whose clearer is 0, has no entry.
#define QOR_ATE_PARA_CLEARERS(X)                                                                             \
  X(Justification5) X(ParaAttribute6) X(ParaAttribute7) X(ParaAttribute8) X(ParaAttribute9)                  \
  X(ParaAttribute10) X(ParaAttribute11) X(ParaAttribute12) X(ParaAttribute13) X(ParaAttribute14)             \
  X(ParaAttribute15) X(ParaAttribute16) X(ParaAttribute17) X(ParaAttribute18) X(Feature101)                  \
  X(Feature102) X(Feature103) X(Justification28) X(ParaAttribute29) X(LeadingType) X(TabStops)               \
  X(ParaAttribute41) X(CharFeatures) X(ComposerEngine)

// The getters of "ATE CharInspector Suite": X(position, attribute getter of the features, element array
// suite, client name, the name capitalised), in the client's order. The attribute 0 marks the two that
// only inspectors have.
#define QOR_ATE_CHAR_INSPECTOR(X)                                                                            \
  X(4, 5, ArrayFontRef, fonts, Fonts)                                                                        \
  X(5, 6, ArrayReal, charAttribute6Values, CharAttribute6Values)                                             \
  X(6, 7, ArrayReal, charAttribute7Values, CharAttribute7Values)                                             \
  X(7, 8, ArrayReal, charAttribute8Values, CharAttribute8Values)                                             \
  X(8, 0, ArrayBool, charInspectorAttribute8Values, CharInspectorAttribute8Values)                           \
  X(9, 0, ArrayBool, charInspectorAttribute9Values, CharInspectorAttribute9Values)                           \
  X(10, 9, ArrayBool, charAttribute9Values, CharAttribute9Values)                                            \
  X(11, 10, ArrayReal, charAttribute10Values, CharAttribute10Values)                                         \
  X(12, 11, ArrayInteger, charAttribute11Values, CharAttribute11Values)                                      \
  X(13, 12, ArrayReal, charAttribute12Values, CharAttribute12Values)                                         \
  X(14, 13, ArrayReal, angleValues, AngleValues)                                                             \
  X(15, 15, ArrayFontCapsOption, fontCapsOptions, FontCapsOptions)                                           \
  X(16, 16, ArrayFontBaselineOption, fontBaselineOptions, FontBaselineOptions)                               \
  X(17, 17, ArrayFontOpenTypePositionOption, fontOpenTypePositionOptions, FontOpenTypePositionOptions)       \
  X(18, 18, ArrayStrikethroughPosition, strikethroughPositions, StrikethroughPositions)                      \
  X(19, 19, ArrayUnderlinePosition, underlinePositions, UnderlinePositions)                                  \
  X(20, 20, ArrayReal, charAttribute20Values, CharAttribute20Values)                                         \
  X(21, 21, ArrayBool, charAttribute21Values, CharAttribute21Values)                                         \
  X(22, 22, ArrayBool, charAttribute22Values, CharAttribute22Values)                                         \
  X(23, 23, ArrayBool, charAttribute23Values, CharAttribute23Values)                                         \
  X(24, 24, ArrayBool, charAttribute24Values, CharAttribute24Values)                                         \
  X(25, 25, ArrayBool, charAttribute25Values, CharAttribute25Values)                                         \
  X(26, 26, ArrayBool, charAttribute26Values, CharAttribute26Values)                                         \
  X(27, 27, ArrayBool, charAttribute27Values, CharAttribute27Values)                                         \
  X(28, 28, ArrayBool, charAttribute28Values, CharAttribute28Values)                                         \
  X(29, 29, ArrayBool, charAttribute29Values, CharAttribute29Values)                                         \
  X(30, 30, ArrayBool, charAttribute30Values, CharAttribute30Values)                                         \
  X(31, 31, ArrayBool, charAttribute31Values, CharAttribute31Values)                                         \
  X(32, 32, ArrayBool, charAttribute32Values, CharAttribute32Values)                                         \
  X(33, 33, ArrayFigureStyle, figureStyles, FigureStyles)                                                    \
  X(54, 55, ArrayBool, charAttribute55Values, CharAttribute55Values)                                         \
  X(57, 58, ArrayBool, charAttribute58Values, CharAttribute58Values)                                         \
  X(79, 234, ArrayBool, charAttribute234Values, CharAttribute234Values)                                      \
  X(55, 56, ArrayApplicationPaintRef, paint56Values, Paint56Values)                                          \
  X(59, 60, ArrayBool, charAttribute60Values, CharAttribute60Values)                                         \
  X(60, 61, ArrayBool, charAttribute61Values, CharAttribute61Values)                                         \
  X(82, 241, ArrayBool, charAttribute241Values, CharAttribute241Values)                                      \
  X(81, 240, ArrayApplicationPaintRef, paint240Values, Paint240Values)                                       \
  X(58, 59, ArrayBool, charAttribute59Values, CharAttribute59Values)                                         \
  X(80, 235, ArrayBool, charAttribute235Values, CharAttribute235Values)                                      \
  X(56, 57, ArrayApplicationPaintRef, paint57Values, Paint57Values)                                          \
  X(61, 62, ArrayBool, charAttribute62Values, CharAttribute62Values)                                         \
  X(62, 63, ArrayLineCapType, lineCapTypes, LineCapTypes)                                                    \
  X(63, 64, ArrayLineJoinType, lineJoinTypes, LineJoinTypes)                                                 \
  X(64, 65, ArrayReal, charAttribute65Values, CharAttribute65Values)                                         \
  X(65, 66, ArrayReal, charAttribute66Values, CharAttribute66Values)                                         \
  X(66, 67, ArrayReal, charAttribute67Values, CharAttribute67Values)                                         \
  X(67, 68, ArrayArrayReal, realArrayValues, RealArrayValues)

// The getters of "ATE ParaInspector Suite", the same way.
#define QOR_ATE_PARA_INSPECTOR(X)                                                                            \
  X(4, 5, ArrayParagraphJustification, justification5Values, Justification5Values)                           \
  X(5, 6, ArrayReal, paraAttribute6Values, ParaAttribute6Values)                                             \
  X(6, 7, ArrayReal, paraAttribute7Values, ParaAttribute7Values)                                             \
  X(7, 8, ArrayReal, paraAttribute8Values, ParaAttribute8Values)                                             \
  X(8, 9, ArrayReal, paraAttribute9Values, ParaAttribute9Values)                                             \
  X(9, 10, ArrayReal, paraAttribute10Values, ParaAttribute10Values)                                          \
  X(10, 11, ArrayBool, paraAttribute11Values, ParaAttribute11Values)                                         \
  X(11, 12, ArrayInteger, paraAttribute12Values, ParaAttribute12Values)                                      \
  X(12, 13, ArrayInteger, paraAttribute13Values, ParaAttribute13Values)                                      \
  X(13, 14, ArrayInteger, paraAttribute14Values, ParaAttribute14Values)                                      \
  X(14, 15, ArrayInteger, paraAttribute15Values, ParaAttribute15Values)                                      \
  X(15, 16, ArrayReal, paraAttribute16Values, ParaAttribute16Values)                                         \
  X(16, 17, ArrayBool, paraAttribute17Values, ParaAttribute17Values)                                         \
  X(17, 18, ArrayReal, paraAttribute18Values, ParaAttribute18Values)                                         \
  X(18, 19, ArrayReal, paraAttribute19Values, ParaAttribute19Values)                                         \
  X(20, 21, ArrayReal, paraAttribute21Values, ParaAttribute21Values)                                         \
  X(19, 20, ArrayReal, paraAttribute20Values, ParaAttribute20Values)                                         \
  X(21, 22, ArrayReal, paraAttribute22Values, ParaAttribute22Values)                                         \
  X(23, 24, ArrayReal, paraAttribute24Values, ParaAttribute24Values)                                         \
  X(22, 23, ArrayReal, paraAttribute23Values, ParaAttribute23Values)                                         \
  X(24, 25, ArrayReal, paraAttribute25Values, ParaAttribute25Values)                                         \
  X(26, 27, ArrayReal, paraAttribute27Values, ParaAttribute27Values)                                         \
  X(25, 26, ArrayReal, paraAttribute26Values, ParaAttribute26Values)                                         \
  X(27, 28, ArrayParagraphJustification, justification28Values, Justification28Values)                       \
  X(28, 29, ArrayReal, paraAttribute29Values, ParaAttribute29Values)                                         \
  X(29, 30, ArrayLeadingType, leadingTypes, LeadingTypes)                                                    \
  X(31, 32, ArrayReal, paraAttribute32Values, ParaAttribute32Values)                                         \
  X(40, 41, ArrayBool, paraAttribute41Values, ParaAttribute41Values)                                         \
  X(44, 126, ArrayComposerEngine, composerEngines, ComposerEngines)

// The record "AIATE Paint Suite" position 7 makes a real array of: a count (at most 6), padding, a zero
// word and six floats of which the first count are used.
struct AteRealArrayRecord
{
  // For example, a count of 2 means values[0] and values[1] hold the array and values[2] to
  // values[5] are ignored.
  int16_t count;
  // Two bytes that take offset 2 and 3, so zero starts on a four-byte boundary at offset 4.
  int16_t padding;
  // Offsets 4 to 7, which puts values at offset 8 as the assertion below requires.
  int32_t zero;
  // Offsets 8 to 31: six four-byte floats, which brings the record to 32 bytes with no trailing
  // padding.
  float values[6];
};
// Pins the byte layout that paint suite position 7 reads; changing a field's type or order stops
// compilation instead of moving the floats.
static_assert(sizeof(AteRealArrayRecord) == 32);
static_assert(offsetof(AteRealArrayRecord, values) == 8);
