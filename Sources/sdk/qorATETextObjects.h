// The text-engine wrappers of the text model beyond ranges and frames: stories and story sets, range
// sets, paragraphs, the four iterators of the walks, character and paragraph features, inspectors and
// their element arrays, fonts and paints, tab stops, and character and paragraph style sets. Each one
// holds one engine reference and calls its suite by position (ATE::Object); the attribute methods of
// features and inspectors are made from the attribute tables of hostapi/AteSuites.h.
#pragma once

#include "sdk/qorATEITextFrame.h"
#include "sdk/qorATEITextRange.h"
#include "sdk/qorATEObject.h"

#include <type_traits>
#include <utility>

namespace ATE {

class IStory;
class IStories;
class ITextRanges;
class IParagraph;
class ICharFeatures;
class IParaFeatures;

// An element array: its size (position 3) and its elements (position 6). Elements that are engine
// objects come out as new references, adopted by their wrapper; the engine's floats are widened to
// doubles and its 8-bit flags read as booleans.
// Arrays are adopted and tested only; the array of reals is also copied.
template <class Elem, AteSuiteIndex Index, unsigned Ops = kAdopt | kIsNull>
class IArray : public Object<typename AteArrayRefOf<Index>::type, Index, Ops>
{
public:
  using Object<typename AteArrayRefOf<Index>::type, Index, Ops>::Object;
  int32_t size() const { return this->template callFor<int32_t>(3); }
  auto item(int32_t index) const
  {
    if constexpr (std::is_class_v<Elem>)
      return this->template callForObject<Elem>(6, index);
    else if constexpr (std::is_same_v<Elem, float>)
      return double(this->template callFor<float>(6, index));
    else if constexpr (std::is_same_v<Elem, bool8>)
      return this->template callFor<bool8>(6, index) != 0;
    else
      return this->template callFor<Elem>(6, index);
  }
};

class IFont : public Object<AteFontRef, kAteSuiteFont, kAdopt | kIsNull>
{
public:
  using Object::Object;
};

class IApplicationPaint : public Object<AteApplicationPaintRef, kAteSuiteApplicationPaint, kCopy | kAdopt | kIsNull>
{
public:
  using Object::Object;
};

using IArrayReal = IArray<float, kAteSuiteArrayReal, kCopy | kAdopt | kIsNull>;
using IArrayArrayReal = IArray<IArrayReal, kAteSuiteArrayArrayReal>;
using IArrayFontRef = IArray<IFont, kAteSuiteArrayFontRef>;
using IArrayApplicationPaintRef = IArray<IApplicationPaint, kAteSuiteArrayApplicationPaintRef>;
using IArrayBool = IArray<bool8, kAteSuiteArrayBool>;
using IArrayInteger = IArray<int32_t, kAteSuiteArrayInteger>;
// The enumerated arrays hold engine values numbered from 0.
#define QOR_ATE_ENUM_ARRAY(Name) using IArray##Name = IArray<int32_t, kAteSuiteArray##Name>;
QOR_ATE_ENUM_ARRAY(ComposerEngine)
QOR_ATE_ENUM_ARRAY(FigureStyle)
QOR_ATE_ENUM_ARRAY(FontBaselineOption)
QOR_ATE_ENUM_ARRAY(FontCapsOption)
QOR_ATE_ENUM_ARRAY(FontOpenTypePositionOption)
QOR_ATE_ENUM_ARRAY(LeadingType)
QOR_ATE_ENUM_ARRAY(LineCapType)
QOR_ATE_ENUM_ARRAY(LineJoinType)
QOR_ATE_ENUM_ARRAY(ParagraphJustification)
QOR_ATE_ENUM_ARRAY(StrikethroughPosition)
QOR_ATE_ENUM_ARRAY(UnderlinePosition)
#undef QOR_ATE_ENUM_ARRAY

// Tab stops.
class ITabStop : public Object<AteTabStopRef, kAteSuiteTabStop, kCopy | kAdopt | kAssign | kIsNull>
{
public:
  ITabStop() : Object(CreateNew()) {}
  explicit ITabStop(AteTabStopRef ref) : Object(ref) {}
  int32_t getTabStopAttribute4() const { return callFor<int32_t>(4); }
  void setTabStopAttribute4(int32_t value) { call(5, value); }
  float getTabStopAttribute6() const { return callFor<float>(6); }
  void setTabStopAttribute6(double value) { call(7, float(value)); }
  bool getTabStopAttribute8() const { return callForBool(8); }
  // Writes at most max units into the buffer.
  void getTabStopAttribute9(char16_t* buffer, int32_t max) const { call(9, buffer, max); }
  // Zero-terminated UTF-16 text.
  void setTabStopAttribute9(const char16_t* text) { call(10, text); }
  char16_t getTabStopAttribute11() const { return callFor<char16_t>(11); }
  void setTabStopAttribute11(char16_t unit) { call(12, unit); }
};

class ITabStops : public Object<AteTabStopsRef, kAteSuiteTabStops, kCopy | kAdopt | kAssign | kIsNull>
{
public:
  // A new, empty set.
  ITabStops() : Object(CreateNew()) {}
  explicit ITabStops(AteTabStopsRef ref) : Object(ref) {}
  int32_t size() const { return callFor<int32_t>(4); }
  void add(const ITabStop& stop) { call(7, stop.ref()); }
  ITabStop item(int32_t index) const { return callForObject<ITabStop>(8, index); }
  void remove(int32_t index) { call(9, index); }
  void removeAll() { call(10); }
};

// The kinds of value of feature attributes (the kind column of the attribute tables).
namespace attr {
struct Real {};
struct Bool {};
struct Int {};
struct Font {};
struct Paint {};
struct RealArray {};
struct TabStops {};
struct CharFeatures {};
}  // namespace attr

// What a setter of an attribute of the kind takes: plain values by value, engine objects as wrappers by
// value (released after the call).
template <class Kind> struct AttrArg;
template <> struct AttrArg<attr::Real> { using type = double; };
template <> struct AttrArg<attr::Bool> { using type = bool; };
template <> struct AttrArg<attr::Int> { using type = int32_t; };
template <> struct AttrArg<attr::Font> { using type = IFont; };
template <> struct AttrArg<attr::Paint> { using type = IApplicationPaint; };
template <> struct AttrArg<attr::RealArray> { using type = IArrayReal; };
template <> struct AttrArg<attr::TabStops> { using type = ITabStops; };
template <> struct AttrArg<attr::CharFeatures> { using type = ICharFeatures; };

// Features: every attribute has a getter (reference, address of the assigned flag, address of the
// value), a setter (reference, value) and most a clearer (reference), each at its own position. Real
// getters give RealResult.
template <class Self, class Ref, AteSuiteIndex Index, class RealResult>
class IFeatures : public Object<Ref, Index, kCopy | kAdopt | kAssign | kIsNull>
{
  using Base = Object<Ref, Index, kCopy | kAdopt | kAssign | kIsNull>;

public:
  IFeatures() : Base(CreateNew()) {}
  explicit IFeatures(Ref ref) : Base(ref) {}

  // A separate new engine object made from this one.
  Self position4() const { return this->template callForObject<Self>(4); }

protected:
  // The value the engine left, whether assigned or not; the flag goes to the caller's when given.
  template <class T> T value(int pos, bool* assigned) const
  {
    bool8 isAssigned = 0;
    T out{};
    this->call(pos, &isAssigned, &out);
    if (assigned)
      *assigned = isAssigned != 0;
    return out;
  }
  RealResult attrGet(attr::Real, int pos, bool* a) const { return RealResult(value<float>(pos, a)); }
  bool attrGet(attr::Bool, int pos, bool* a) const { return value<bool8>(pos, a) != 0; }
  int32_t attrGet(attr::Int, int pos, bool* a) const { return value<int32_t>(pos, a); }
  // Engine objects: the getter's reference is adopted.
  template <class Kind> typename AttrArg<Kind>::type attrGet(Kind, int pos, bool* a) const
  {
    using W = typename AttrArg<Kind>::type;
    return W(value<typename W::RefType>(pos, a));
  }
  void attrSet(attr::Real, int pos, double v) { this->call(pos, float(v)); }
  void attrSet(attr::Bool, int pos, bool v) { this->call(pos, bool8(v ? 1 : 0)); }
  void attrSet(attr::Int, int pos, int32_t v) { this->call(pos, v); }
  // Lends the setter's by-value wrapper, which the setter releases after the call, also when it throws.
  template <class Kind, class W> void attrSet(Kind, int pos, const W& object) { this->call(pos, object.ref()); }
};

#define QOR_ATE_FEATURE_ACCESSORS(G, S, C, kind, conv, name, Name)                                         \
  auto get##Name(bool* isAssigned = nullptr) const { return attrGet(attr::kind(), G, isAssigned); }        \
  void set##Name(AttrArg<attr::kind>::type value) { attrSet(attr::kind(), S, value); }
#define QOR_ATE_CLEAR_POSITION(G, S, C, kind, conv, name, Name) static constexpr int Name = C;
#define QOR_ATE_GROUP_CLEAR_POSITION(C, first, last) static constexpr int Feature##C = C;
#define QOR_ATE_FEATURE_CLEARER(Name)                                                                      \
  void clear##Name()                                                                                       \
  {                                                                                                        \
    static_assert(ClearAt::Name != 0, "an attribute without a clear of its own");                          \
    call(ClearAt::Name);                                                                                   \
  }

// "ATE CharFeatures Suite": reals come out as doubles.
class ICharFeatures : public IFeatures<ICharFeatures, AteCharFeaturesRef, kAteSuiteCharFeatures, double>
{
public:
  using IFeatures::IFeatures;

  QOR_ATE_CHAR_FEATURES(QOR_ATE_FEATURE_ACCESSORS)
  QOR_ATE_CHAR_CLEARERS(QOR_ATE_FEATURE_CLEARER)

private:
  struct ClearAt
  {
    QOR_ATE_CHAR_FEATURES(QOR_ATE_CLEAR_POSITION)
  };
};

// "ATE ParaFeatures Suite": reals come out as the engine's floats.
class IParaFeatures : public IFeatures<IParaFeatures, AteParaFeaturesRef, kAteSuiteParaFeatures, float>
{
public:
  using IFeatures::IFeatures;

  QOR_ATE_PARA_FEATURES(QOR_ATE_FEATURE_ACCESSORS)
  QOR_ATE_PARA_CLEARERS(QOR_ATE_FEATURE_CLEARER)

private:
  struct ClearAt
  {
    QOR_ATE_PARA_FEATURES(QOR_ATE_CLEAR_POSITION)
    QOR_ATE_PARA_GROUP_CLEARS(QOR_ATE_GROUP_CLEAR_POSITION)
  };
};

#undef QOR_ATE_FEATURE_ACCESSORS
#undef QOR_ATE_CLEAR_POSITION
#undef QOR_ATE_GROUP_CLEAR_POSITION
#undef QOR_ATE_FEATURE_CLEARER

// Inspectors: every getter hands out a new element array (the inspector's reference and the address of
// the array's, null beforehand).
template <class Ref, AteSuiteIndex Index>
class IInspector : public Object<Ref, Index, kCopy | kAdopt | kAssign | kIsNull>
{
  using Base = Object<Ref, Index, kCopy | kAdopt | kAssign | kIsNull>;

public:
  IInspector() : Base(CreateNew()) {}
  explicit IInspector(Ref ref) : Base(ref) {}
};

#define QOR_ATE_INSPECTOR_GETTER(pos, attribute, arraySuite, name, Name)                                   \
  I##arraySuite get##Name() const { return callForObject<I##arraySuite>(pos); }

class ICharInspector : public IInspector<AteCharInspectorRef, kAteSuiteCharInspector>
{
public:
  using IInspector::IInspector;
  QOR_ATE_CHAR_INSPECTOR(QOR_ATE_INSPECTOR_GETTER)
};

class IParaInspector : public IInspector<AteParaInspectorRef, kAteSuiteParaInspector>
{
public:
  using IInspector::IInspector;
  QOR_ATE_PARA_INSPECTOR(QOR_ATE_INSPECTOR_GETTER)
};

#undef QOR_ATE_INSPECTOR_GETTER

// An iterator over the elements of a walk: isNotDone, next and item at the positions of its suite.
template <class Ref, AteSuiteIndex Index, int NotDone, int Next, int Item, class Elem, unsigned Ops>
class IIterator : public Object<Ref, Index, Ops>
{
public:
  using Element = Elem;
  using Object<Ref, Index, Ops>::Object;
  bool isNotDone() const { return this->callForBool(NotDone); }
  void next() { this->call(Next); }
  Elem item() const { return this->template callForObject<Elem>(Item); }
};

class IParagraph;
using IParagraphsIterator =
    IIterator<AteParagraphsIteratorRef, kAteSuiteParagraphsIterator, 5, 9, 10, IParagraph>;
using ITextRunsIterator = IIterator<AteTextRunsIteratorRef, kAteSuiteTextRunsIterator, 4, 9, 10, ITextRange>;
using ITextFramesIterator =
    IIterator<AteTextFramesIteratorRef, kAteSuiteTextFramesIterator, 4, 7, 9, ITextFrame>;

class IWordsIterator : public IIterator<AteWordsIteratorRef, kAteSuiteWordsIterator, 4, 9, 10, ITextRange,
                                        kCopy | kAdopt | kNull | kAssign | kIsNull>
{
public:
  using IIterator::IIterator;
  IWordsIterator() = default;
  // A new iterator over the words of a set (position 3: the set, the direction, the new reference).
  IWordsIterator(const ITextRanges& set, int32_t direction);
};

class IParagraph : public Object<AteParagraphRef, kAteSuiteParagraph, kCopy | kAdopt | kNull | kAssign | kIsNull>
{
public:
  using Object::Object;
  int32_t getCharacterCount() const { return callFor<int32_t>(3); }
  IStory getStory() const;
  ITextRange getTextRange() const { return callForObject<ITextRange>(5); }
  ITextRanges getRangeSet6() const;
  ITextRanges getRangeSet7() const;
  IWordsIterator getWordsIterator() const { return callForObject<IWordsIterator>(8); }
  int32_t getContents(char16_t* buffer, int32_t capacity) const
  {
    return callFor<int32_t>(11, buffer, capacity);
  }
};

// "ATE TextRanges Suite".
class ITextRanges : public Object<AteTextRangesRef, kAteSuiteTextRanges, kCopy | kAdopt | kAssign | kIsNull>
{
public:
  // A new, empty set.
  ITextRanges() : Object(CreateNew()) {}
  explicit ITextRanges(AteTextRangesRef ref) : Object(ref) {}
  // The number of ranges (not characters).
  int32_t getSize() const { return callFor<int32_t>(4); }
  ITextRanges getRangeSet7() const { return callForObject<ITextRanges>(7); }
  IParagraphsIterator getParagraphsIterator() const { return callForObject<IParagraphsIterator>(8); }
  IWordsIterator getWordsIterator() const { return callForObject<IWordsIterator>(9); }
  ITextRunsIterator getTextRunsIterator() const { return callForObject<ITextRunsIterator>(10); }
  ICharInspector getCharInspector() const { return callForObject<ICharInspector>(11); }
  IParaInspector getParaInspector() const { return callForObject<IParaInspector>(12); }
  void position13() { call(13); }
  void position14() { call(14); }
  ICharFeatures getCharFeatures15() const { return callForObject<ICharFeatures>(15); }
  IParaFeatures getParaFeatures16() const { return callForObject<IParaFeatures>(16); }
  bool position17() const { return callForBool(17); }
  bool position18() const { return callForBool(18); }
  ICharFeatures getCharFeatures19() const { return callForObject<ICharFeatures>(19); }
  IParaFeatures getParaFeatures20() const { return callForObject<IParaFeatures>(20); }
  void position21(const ICharFeatures& features) { call(21, features.ref()); }
  void position22(const ICharFeatures& features) { call(22, features.ref()); }
  void position23() { call(23); }
  void position24(const IParaFeatures& features) { call(24, features.ref()); }
  void position25(const IParaFeatures& features) { call(25, features.ref()); }
  void position26() { call(26); }
  void position27(int32_t value) { call(27, value); }
  void position28() { call(28); }
  // Copies at most capacity units into the buffer (no terminator); the count copied.
  int32_t getContents(char16_t* buffer, int32_t capacity) const
  {
    return callFor<int32_t>(29, buffer, capacity);
  }
  // Engine value 0 to 3.
  void position31(int32_t value) { call(31, value); }
  void add(const ITextRange& range) { call(32, range.ref()); }
  ITextRange item(int32_t index) const { return callForObject<ITextRange>(33, index); }
  void position34() { call(34); }
  void position35(int32_t index) { call(35, index); }
};

// "ATE Story Suite".
class IStory : public Object<AteStoryRef, kAteSuiteStory, kCopy | kAdopt | kNull | kAssign | kIsNull>
{
public:
  using Object::Object;
  int32_t position3() const { return callFor<int32_t>(3); }
  int32_t getSize() const { return callFor<int32_t>(4); }
  IStories getStories() const;
  ITextRange getTextRange() const { return callForObject<ITextRange>(6); }
  ITextRanges getRangeSet7() const { return callForObject<ITextRanges>(7); }
  IParagraphsIterator getParagraphsIterator() const { return callForObject<IParagraphsIterator>(8); }
  IWordsIterator getWordsIterator() const { return callForObject<IWordsIterator>(9); }
  ITextRunsIterator getTextRunsIterator() const { return callForObject<ITextRunsIterator>(10); }
  ITextFramesIterator getTextFramesIterator() const { return callForObject<ITextFramesIterator>(11); }
  ITextFrame getFrame(int32_t index) const { return callForObject<ITextFrame>(12, index); }
  void position13(const ITextRange& range, int32_t kind) { call(13, range.ref(), kind); }
  void position14(int32_t index, int32_t value) { call(14, index, value); }
  // Writes the kind first, then the value.
  void position15(const ITextRange& range, int32_t* kind, int32_t* value) const
  {
    call(15, range.ref(), kind, value);
  }
  // Writes the value first, then the kind; returns the kind.
  int32_t position16(int32_t index, int32_t* value) const
  {
    int32_t kind = 0;
    call(16, index, value, &kind);
    return kind;
  }
  ITextRange getTextRange(int32_t start, int32_t end) const
  {
    return callForObject<ITextRange>(17, start, end);
  }
  IStory position19() const { return callForObject<IStory>(19); }
  void position20() { call(20); }
  void position21() { call(21); }
};

// "ATE Stories Suite".
class IStories : public Object<AteStoriesRef, kAteSuiteStories, kCopy | kAdopt | kNull | kAssign | kIsNull>
{
public:
  using Object::Object;
  int32_t getSize() const { return callFor<int32_t>(3); }
  bool position6() const { return callForBool(6); }
  IStory position7() const { return callForObject<IStory>(7); }
  void position8(const IStory& story) { call(8, story.ref()); }
  void position9() { call(9); }
  ITextRanges getRangeSet10() const { return callForObject<ITextRanges>(10); }
  ITextRanges getRangeSet11() const { return callForObject<ITextRanges>(11); }
  IParagraphsIterator getParagraphsIterator() const { return callForObject<IParagraphsIterator>(12); }
  IWordsIterator getWordsIterator() const { return callForObject<IWordsIterator>(13); }
  ITextRunsIterator getTextRunsIterator() const { return callForObject<ITextRunsIterator>(14); }
  IStory item(int32_t index) const { return callForObject<IStory>(16, index); }
  void position17() { call(17); }
  void position18() { call(18); }
};

inline IStory IParagraph::getStory() const { return callForObject<IStory>(4); }
inline ITextRanges IParagraph::getRangeSet6() const { return callForObject<ITextRanges>(6); }
inline ITextRanges IParagraph::getRangeSet7() const { return callForObject<ITextRanges>(7); }
inline IStories IStory::getStories() const { return callForObject<IStories>(5); }

// Position 3 of an iterator suite: a new iterator over a set in a direction.
template <AteSuiteIndex Index, class Ref, class SetRef> Ref makeIterator(SetRef set, int32_t direction)
{
  Ref created = nullptr;
  callPosition(Index, 3, set, direction, &created);
  return created;
}

inline IWordsIterator::IWordsIterator(const ITextRanges& set, int32_t direction)
    : IIterator(Own(), makeIterator<kAteSuiteWordsIterator, AteWordsIteratorRef>(set.ref(), direction))
{
}

// The iterators of tab-stop and style sets: made over a set (position 3) and never advanced. The set is
// taken by value, so its reference is given back once the iterator is made or refused.
// Such an iterator is made over its set and otherwise only destroyed: it offers none of the common
// operations.
template <class Ref, AteSuiteIndex Index, class Set> class ISetIterator : public Object<Ref, Index, 0>
{
public:
  ISetIterator(Set set, int32_t direction)
      : Object<Ref, Index, 0>(Own(), makeIterator<Index, Ref>(set.ref(), direction))
  {
  }
};
using ITabStopsIterator = ISetIterator<AteTabStopsIteratorRef, kAteSuiteTabStopsIterator, ITabStops>;

// Character and paragraph styles and their sets, which have the same shape. A style is only copied:
// nothing in the text model is handed one by the engine; a class made for it may still adopt one.
template <class Ref, AteSuiteIndex Index> class IStyle : public Object<Ref, Index, kCopy>
{
protected:
  explicit IStyle(Ref ref) : Object<Ref, Index, kCopy>(Own(), ref) {}
};
using ICharStyle = IStyle<AteCharStyleRef, kAteSuiteCharStyle>;
using IParaStyle = IStyle<AteParaStyleRef, kAteSuiteParaStyle>;

template <class Ref, AteSuiteIndex Index, class Style>
class IStyles : public Object<Ref, Index, kCopy | kAdopt | kNull | kAssign | kIsNull>
{
public:
  using StyleType = Style;
  using Object<Ref, Index, kCopy | kAdopt | kNull | kAssign | kIsNull>::Object;
  int32_t size() const { return this->template callFor<int32_t>(4); }
  void position5() { this->call(5); }
  void position6() { this->call(6); }
  // The range and the style are taken by value: released after the call, also when it throws.
  void position7(ITextRange range) { this->call(7, range.ref()); }
  void position8(Style style, int32_t index) { this->call(8, style.ref(), index); }
};
using ICharStyles = IStyles<AteCharStylesRef, kAteSuiteCharStyles, ICharStyle>;
using IParaStyles = IStyles<AteParaStylesRef, kAteSuiteParaStyles, IParaStyle>;
using ICharStylesIterator = ISetIterator<AteCharStylesIteratorRef, kAteSuiteCharStylesIterator, ICharStyles>;
using IParaStylesIterator = ISetIterator<AteParaStylesIteratorRef, kAteSuiteParaStylesIterator, IParaStyles>;

}  // namespace ATE
