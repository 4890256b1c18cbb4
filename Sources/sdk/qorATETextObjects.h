// The text-engine wrappers of the text model beyond ranges and frames: stories and story sets, range
// sets, paragraphs, the four iterators of the walks, character and paragraph features, inspectors and
// their element arrays, fonts and paints, tab stops, and character and paragraph style sets. Each one
// holds one engine reference and calls its suite by position (QOR_ATE_WRAPPER); the attribute methods
// of features and inspectors are made from the attribute tables of hostapi/AteSuites.h.
#pragma once

#include "sdk/qorATEITextFrame.h"
#include "sdk/qorATEITextRange.h"
#include "sdk/qorATEObject.h"

#include <type_traits>
#include <utility>

namespace qor {
namespace aip {
class TextCharStyle;
class TextParaStyle;
} // namespace aip
} // namespace qor

namespace ATE {

class IStory;
class IStories;
class ITextRanges;
class IParagraph;
class ICharFeatures;
class IParaFeatures;

// Element i of an array (position 6). Elements that are engine objects come out as new references,
// adopted by their wrapper; the engine's floats are widened to doubles and its 8-bit flags read as
// booleans.
template <class Elem, class Ref> auto arrayItem(AteSuiteIndex index, Ref array, int32_t i)
{
  if constexpr (std::is_class_v<Elem>) {
    typename Elem::RefType out = nullptr;
    callPosition(index, 6, array, i, &out);
    return Elem(out);
  } else {
    Elem out{};
    callPosition(index, 6, array, i, &out);
    if constexpr (std::is_same_v<Elem, float>)
      return double(out);
    else if constexpr (std::is_same_v<Elem, bool8>)
      return out != 0;
    else
      return out;
  }
}

// An element array: its size (position 3) and its elements. Arrays are adopted and tested only; the
// array of reals is also copied.
#define QOR_ATE_ARRAY(Name, Elem, copyOp)                                                                    \
  class IArray##Name                                                                                         \
  {                                                                                                          \
    QOR_ATE_WRAPPER(IArray##Name, AteArrayRefOf<kAteSuiteArray##Name>::type, kAteSuiteArray##Name, copyOp,   \
                    adopt, nodefault, noassign, isNull)                                                      \
  public:                                                                                                    \
    int32_t size() const { return callFor<int32_t>(3); }                                                     \
    auto item(int32_t index) const { return arrayItem<Elem>(kSuite, ref_, index); }                          \
  };

class IFont
{
  QOR_ATE_WRAPPER(IFont, AteFontRef, kAteSuiteFont, nocopy, adopt, nodefault, noassign, isNull)
};

class IApplicationPaint
{
  QOR_ATE_WRAPPER(IApplicationPaint, AteApplicationPaintRef, kAteSuiteApplicationPaint, copy, adopt,
                  nodefault, noassign, isNull)
};

QOR_ATE_ARRAY(Real, float, copy)
QOR_ATE_ARRAY(ArrayReal, IArrayReal, nocopy)
QOR_ATE_ARRAY(FontRef, IFont, nocopy)
QOR_ATE_ARRAY(ApplicationPaintRef, IApplicationPaint, nocopy)
QOR_ATE_ARRAY(Bool, bool8, nocopy)
QOR_ATE_ARRAY(Integer, int32_t, nocopy)
// The enumerated arrays hold engine values numbered from 0.
QOR_ATE_ARRAY(ComposerEngine, int32_t, nocopy)
QOR_ATE_ARRAY(FigureStyle, int32_t, nocopy)
QOR_ATE_ARRAY(FontBaselineOption, int32_t, nocopy)
QOR_ATE_ARRAY(FontCapsOption, int32_t, nocopy)
QOR_ATE_ARRAY(FontOpenTypePositionOption, int32_t, nocopy)
QOR_ATE_ARRAY(LeadingType, int32_t, nocopy)
QOR_ATE_ARRAY(LineCapType, int32_t, nocopy)
QOR_ATE_ARRAY(LineJoinType, int32_t, nocopy)
QOR_ATE_ARRAY(ParagraphJustification, int32_t, nocopy)
QOR_ATE_ARRAY(StrikethroughPosition, int32_t, nocopy)
QOR_ATE_ARRAY(UnderlinePosition, int32_t, nocopy)
#undef QOR_ATE_ARRAY

// Tab stops.
class ITabStop
{
  QOR_ATE_WRAPPER(ITabStop, AteTabStopRef, kAteSuiteTabStop, copy, adopt, create, assign, isNull)

public:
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

// A default-constructed set is a new, empty one.
class ITabStops
{
  QOR_ATE_WRAPPER(ITabStops, AteTabStopsRef, kAteSuiteTabStops, copy, adopt, create, assign, isNull)

public:
  int32_t size() const { return callFor<int32_t>(4); }
  void add(const ITabStop& stop) { call(7, stop.ref()); }
  ITabStop item(int32_t index) const { return callForObject<ITabStop>(8, index); }
  void remove(int32_t index) { call(9, index); }
  void removeAll() { call(10); }
};

// The kinds of value of feature attributes (the kind column of the attribute tables).
// clang-format off
namespace attr {
struct Real {};
struct Bool {};
struct Int {};
struct Font {};
struct Paint {};
struct RealArray {};
struct TabStops {};
struct CharFeatures {};
} // namespace attr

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
// clang-format on

// The value a feature getter left (reference, address of the assigned flag, address of the value),
// whether assigned or not; the flag goes to the caller's when given.
template <class T, class Ref> T featureValue(AteSuiteIndex index, Ref features, int pos, bool* assigned)
{
  bool8 isAssigned = 0;
  T out{};
  callPosition(index, pos, features, &isAssigned, &out);
  if (assigned)
    *assigned = isAssigned != 0;
  return out;
}

// Features: every attribute has a getter, a setter (reference, value) and most a clearer (reference),
// each at its own position; the getters and setters of one kind of value are written once here. Real
// getters give RealResult.
#define QOR_ATE_FEATURE_CALLS(Self, RealResult)                                                              \
public:                                                                                                      \
  /* A separate new engine object made from this one. */                                                     \
  Self position4() const                                                                                     \
  {                                                                                                          \
    return callForObject<Self>(4);                                                                           \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  RealResult attrGet(attr::Real, int pos, bool* a) const                                                     \
  {                                                                                                          \
    return RealResult(featureValue<float>(kSuite, ref_, pos, a));                                            \
  }                                                                                                          \
  bool attrGet(attr::Bool, int pos, bool* a) const                                                           \
  {                                                                                                          \
    return featureValue<bool8>(kSuite, ref_, pos, a) != 0;                                                   \
  }                                                                                                          \
  int32_t attrGet(attr::Int, int pos, bool* a) const                                                         \
  {                                                                                                          \
    return featureValue<int32_t>(kSuite, ref_, pos, a);                                                      \
  }                                                                                                          \
  /* Engine objects: the getter's reference is adopted. */                                                   \
  template <class Kind> typename AttrArg<Kind>::type attrGet(Kind, int pos, bool* a) const                   \
  {                                                                                                          \
    using W = typename AttrArg<Kind>::type;                                                                  \
    return W(featureValue<typename W::RefType>(kSuite, ref_, pos, a));                                       \
  }                                                                                                          \
  void attrSet(attr::Real, int pos, double v)                                                                \
  {                                                                                                          \
    call(pos, float(v));                                                                                     \
  }                                                                                                          \
  void attrSet(attr::Bool, int pos, bool v)                                                                  \
  {                                                                                                          \
    call(pos, bool8(v ? 1 : 0));                                                                             \
  }                                                                                                          \
  void attrSet(attr::Int, int pos, int32_t v)                                                                \
  {                                                                                                          \
    call(pos, v);                                                                                            \
  }                                                                                                          \
  /* Lends the setter's by-value wrapper, which the setter releases after the call, also when it throws. */  \
  template <class Kind, class W> void attrSet(Kind, int pos, const W& object)                                \
  {                                                                                                          \
    call(pos, object.ref());                                                                                 \
  }                                                                                                          \
                                                                                                             \
public:

#define QOR_ATE_FEATURE_ACCESSORS(G, S, C, kind, conv, name, Name)                                           \
  auto get##Name(bool* isAssigned = nullptr) const                                                           \
  {                                                                                                          \
    return attrGet(attr::kind(), G, isAssigned);                                                             \
  }                                                                                                          \
  void set##Name(AttrArg<attr::kind>::type value)                                                            \
  {                                                                                                          \
    attrSet(attr::kind(), S, value);                                                                         \
  }
#define QOR_ATE_CLEAR_POSITION(G, S, C, kind, conv, name, Name) static constexpr int Name = C;
#define QOR_ATE_GROUP_CLEAR_POSITION(C, first, last) static constexpr int Feature##C = C;
#define QOR_ATE_FEATURE_CLEARER(Name)                                                                        \
  void clear##Name()                                                                                         \
  {                                                                                                          \
    static_assert(ClearAt::Name != 0, "an attribute without a clear of its own");                            \
    call(ClearAt::Name);                                                                                     \
  }

// "ATE CharFeatures Suite": reals come out as doubles.
class ICharFeatures
{
  QOR_ATE_WRAPPER(ICharFeatures, AteCharFeaturesRef, kAteSuiteCharFeatures, copy, adopt, create, assign,
                  isNull)
  QOR_ATE_FEATURE_CALLS(ICharFeatures, double)

  QOR_ATE_CHAR_FEATURES(QOR_ATE_FEATURE_ACCESSORS)
  QOR_ATE_CHAR_CLEARERS(QOR_ATE_FEATURE_CLEARER)

private:
  struct ClearAt
  {
    QOR_ATE_CHAR_FEATURES(QOR_ATE_CLEAR_POSITION)
  };
};

// "ATE ParaFeatures Suite": reals come out as the engine's floats.
class IParaFeatures
{
  QOR_ATE_WRAPPER(IParaFeatures, AteParaFeaturesRef, kAteSuiteParaFeatures, copy, adopt, create, assign,
                  isNull)
  QOR_ATE_FEATURE_CALLS(IParaFeatures, float)

  QOR_ATE_PARA_FEATURES(QOR_ATE_FEATURE_ACCESSORS)
  QOR_ATE_PARA_CLEARERS(QOR_ATE_FEATURE_CLEARER)

private:
  struct ClearAt
  {
    QOR_ATE_PARA_FEATURES(QOR_ATE_CLEAR_POSITION)
    QOR_ATE_PARA_GROUP_CLEARS(QOR_ATE_GROUP_CLEAR_POSITION)
  };
};

#undef QOR_ATE_FEATURE_CALLS
#undef QOR_ATE_FEATURE_ACCESSORS
#undef QOR_ATE_CLEAR_POSITION
#undef QOR_ATE_GROUP_CLEAR_POSITION
#undef QOR_ATE_FEATURE_CLEARER

// Inspectors: every getter hands out a new element array (the inspector's reference and the address of
// the array's, null beforehand).
#define QOR_ATE_INSPECTOR_GETTER(pos, attribute, arraySuite, name, Name)                                     \
  I##arraySuite get##Name() const                                                                            \
  {                                                                                                          \
    return callForObject<I##arraySuite>(pos);                                                                \
  }

class ICharInspector
{
  QOR_ATE_WRAPPER(ICharInspector, AteCharInspectorRef, kAteSuiteCharInspector, copy, adopt, create, assign,
                  isNull)

public:
  QOR_ATE_CHAR_INSPECTOR(QOR_ATE_INSPECTOR_GETTER)
};

class IParaInspector
{
  QOR_ATE_WRAPPER(IParaInspector, AteParaInspectorRef, kAteSuiteParaInspector, copy, adopt, create, assign,
                  isNull)

public:
  QOR_ATE_PARA_INSPECTOR(QOR_ATE_INSPECTOR_GETTER)
};

#undef QOR_ATE_INSPECTOR_GETTER

// The walk over an iterator: isNotDone, next and item at the positions of its suite.
#define QOR_ATE_WALK(NotDone, Next, Item, Elem)                                                              \
public:                                                                                                      \
  using Element = Elem;                                                                                      \
  bool isNotDone() const                                                                                     \
  {                                                                                                          \
    return callForBool(NotDone);                                                                             \
  }                                                                                                          \
  void next()                                                                                                \
  {                                                                                                          \
    call(Next);                                                                                              \
  }                                                                                                          \
  Elem item() const                                                                                          \
  {                                                                                                          \
    return callForObject<Elem>(Item);                                                                        \
  }

class IWordsIterator
{
  QOR_ATE_WRAPPER(IWordsIterator, AteWordsIteratorRef, kAteSuiteWordsIterator, copy, adopt, null, assign,
                  isNull)
  QOR_ATE_WALK(4, 9, 10, ITextRange)

  // A new iterator over the words of a set, which is only lent (position 3: the set, the direction, the
  // new reference).
  IWordsIterator(const ITextRanges& set, int32_t direction);
};

class ITextRunsIterator
{
  QOR_ATE_WRAPPER(ITextRunsIterator, AteTextRunsIteratorRef, kAteSuiteTextRunsIterator, nocopy, adopt,
                  nodefault, noassign, isNull)
  QOR_ATE_WALK(4, 9, 10, ITextRange)
};

class ITextFramesIterator
{
  QOR_ATE_WRAPPER(ITextFramesIterator, AteTextFramesIteratorRef, kAteSuiteTextFramesIterator, nocopy, adopt,
                  nodefault, noassign, isNull)
  QOR_ATE_WALK(4, 7, 9, ITextFrame)
};

class IParagraph
{
  QOR_ATE_WRAPPER(IParagraph, AteParagraphRef, kAteSuiteParagraph, copy, adopt, null, assign, isNull)

public:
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

class IParagraphsIterator
{
  QOR_ATE_WRAPPER(IParagraphsIterator, AteParagraphsIteratorRef, kAteSuiteParagraphsIterator, nocopy, adopt,
                  nodefault, noassign, isNull)
  QOR_ATE_WALK(5, 9, 10, IParagraph)
};

#undef QOR_ATE_WALK

// "ATE TextRanges Suite". A default-constructed set is a new, empty one.
class ITextRanges
{
  QOR_ATE_WRAPPER(ITextRanges, AteTextRangesRef, kAteSuiteTextRanges, copy, adopt, create, assign, isNull)

public:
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
class IStory
{
  QOR_ATE_WRAPPER(IStory, AteStoryRef, kAteSuiteStory, copy, adopt, null, assign, isNull)

public:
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
class IStories
{
  QOR_ATE_WRAPPER(IStories, AteStoriesRef, kAteSuiteStories, copy, adopt, null, assign, isNull)

public:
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

inline IStory IParagraph::getStory() const
{
  return callForObject<IStory>(4);
}
inline ITextRanges IParagraph::getRangeSet6() const
{
  return callForObject<ITextRanges>(6);
}
inline ITextRanges IParagraph::getRangeSet7() const
{
  return callForObject<ITextRanges>(7);
}
inline IStories IStory::getStories() const
{
  return callForObject<IStories>(5);
}

inline IWordsIterator::IWordsIterator(const ITextRanges& set, int32_t direction)
    : ref_(makeIterator<kAteSuiteWordsIterator, AteWordsIteratorRef>(set.ref(), direction))
{
}

// The iterators of tab-stop and style sets: made over a set (position 3) and otherwise only destroyed;
// they offer none of the common operations. The set is taken by value, so its reference is given back
// once the iterator is made or refused.
#define QOR_ATE_SET_ITERATOR(Set)                                                                            \
  class I##Set##Iterator                                                                                     \
  {                                                                                                          \
    QOR_ATE_WRAPPER(I##Set##Iterator, Ate##Set##IteratorRef, kAteSuite##Set##Iterator, nocopy, noadopt,      \
                    nodefault, noassign, noIsNull)                                                           \
  public:                                                                                                    \
    I##Set##Iterator(I##Set set, int32_t direction)                                                          \
        : ref_(makeIterator<kAteSuite##Set##Iterator, Ate##Set##IteratorRef>(set.ref(), direction))          \
    {                                                                                                        \
    }                                                                                                        \
  };

QOR_ATE_SET_ITERATOR(TabStops)

// Character and paragraph styles, which have the same shape. A style is only copied: nothing in the text
// model is handed one by the engine. Its implementation object alone makes the first wrapper of an
// engine style, by adopting the reference it was given.
#define QOR_ATE_STYLE(Kind)                                                                                  \
  class I##Kind##Style                                                                                       \
  {                                                                                                          \
    QOR_ATE_WRAPPER(I##Kind##Style, Ate##Kind##StyleRef, kAteSuite##Kind##Style, copy, noadopt, nodefault,   \
                    noassign, noIsNull)                                                                      \
    friend class qor::aip::Text##Kind##Style;                                                                \
    explicit I##Kind##Style(Ate##Kind##StyleRef ref) : ref_(ref) {}                                          \
  };

// A style set, null by default.
#define QOR_ATE_STYLES(Kind)                                                                                 \
  class I##Kind##Styles                                                                                      \
  {                                                                                                          \
    QOR_ATE_WRAPPER(I##Kind##Styles, Ate##Kind##StylesRef, kAteSuite##Kind##Styles, copy, adopt, null,       \
                    assign, isNull)                                                                          \
  public:                                                                                                    \
    int32_t size() const { return callFor<int32_t>(4); }                                                     \
    void position5() { call(5); }                                                                            \
    void position6() { call(6); }                                                                            \
    /* The range and the style are taken by value: released after the call, also when it throws. */          \
    void position7(ITextRange range) { call(7, range.ref()); }                                               \
    void position8(I##Kind##Style style, int32_t index) { call(8, style.ref(), index); }                     \
  };

QOR_ATE_STYLE(Char)
QOR_ATE_STYLE(Para)
QOR_ATE_STYLES(Char)
QOR_ATE_STYLES(Para)
QOR_ATE_SET_ITERATOR(CharStyles)
QOR_ATE_SET_ITERATOR(ParaStyles)

#undef QOR_ATE_STYLE
#undef QOR_ATE_STYLES
#undef QOR_ATE_SET_ITERATOR

} // namespace ATE
