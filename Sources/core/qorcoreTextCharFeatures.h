// The client's handles of character and paragraph feature sets of the text engine. Every attribute has
// a getter (false when unassigned) and a setter, and most a clearer, made from the attribute tables:
// one mechanism per kind of value and conversion serves them all. An empty handle calls nothing: getters
// return false and leave their out parameter alone.
#pragma once

#include <vector>

#include "aip/qoraipTextCharFeatures.h"
#include "core/qorcoreAngle.h"
#include "core/qorcoreArtColor.h"
#include "core/qorcoreFont.h"
#include "core/qorcoreTextHandle.h"

namespace qor {
namespace core {

class TextCharFeatures;
class TextTabStopSet;

// Kinds of engine value and client conversions of the attribute tables.
namespace textattr {
struct Real {};
struct Bool {};
struct Int {};
struct Font {};
struct Paint {};
struct RealArray {};
struct TabStops {};
struct CharFeatures {};
struct Plain {};
struct E4 {};
struct E3 {};
struct E5 {};
struct E3h {};
struct E59 {};
struct Angle {};
struct Justification {};
struct E2 {};

// The client's type of an attribute.
template <class Kind, class Conv> struct Client;
template <class Conv> struct Client<Real, Conv> { using type = double; };
template <> struct Client<Real, Angle> { using type = core::Angle; };
template <class Conv> struct Client<Bool, Conv> { using type = bool; };
template <class Conv> struct Client<Int, Conv> { using type = int32_t; };
template <class Conv> struct Client<Font, Conv> { using type = core::Font; };
template <class Conv> struct Client<Paint, Conv> { using type = core::ArtColor; };
template <class Conv> struct Client<RealArray, Conv> { using type = std::vector<double>; };
template <class Conv> struct Client<TabStops, Conv> { using type = core::TextTabStopSet; };
template <class Conv> struct Client<CharFeatures, Conv> { using type = core::TextCharFeatures; };

// The client's value type of every attribute, by its capitalised name.
struct CharValue
{
#define QOR_TEXT_ATTR_VALUE(G, S, C, kind, conv, name, Name) using Name = Client<textattr::kind, textattr::conv>::type;
  QOR_ATE_CHAR_FEATURES(QOR_TEXT_ATTR_VALUE)
};
struct ParaValue
{
  QOR_ATE_PARA_FEATURES(QOR_TEXT_ATTR_VALUE)
#undef QOR_TEXT_ATTR_VALUE
};
}  // namespace textattr

// The getters follow the attribute tables; the setters and clearers of character features come in an
// order of their own, and paragraph features clear only some attributes, three groups of reals among
// them (Feature101 to Feature103 clear the reals 19 to 21, 22 to 24 and 25 to 27).
#define QOR_TEXT_CHAR_SETTERS(X)                                                                        \
  X(Font) X(CharAttribute6) X(CharAttribute7) X(CharAttribute8) X(CharAttribute9)                       \
  X(CharAttribute10) X(CharAttribute11) X(CharAttribute12) X(Angle) X(CharAttribute14)                  \
  X(FontCapsOption) X(FontBaselineOption) X(FontOpenTypePositionOption) X(StrikethroughPosition)        \
  X(UnderlinePosition) X(CharAttribute20) X(CharAttribute21) X(CharAttribute22) X(CharAttribute23)      \
  X(CharAttribute24) X(CharAttribute25) X(CharAttribute26) X(CharAttribute27) X(CharAttribute28)        \
  X(CharAttribute29) X(CharAttribute30) X(CharAttribute31) X(CharAttribute32) X(FigureStyle)            \
  X(CharAttribute55) X(Paint56) X(CharAttribute58) X(CharAttribute234) X(CharAttribute61)               \
  X(Paint57) X(CharAttribute59) X(CharAttribute235) X(CharAttribute62) X(CharAttribute60)               \
  X(Paint240) X(CharAttribute241) X(LineCapType) X(LineJoinType) X(CharAttribute65)                     \
  X(CharAttribute66) X(CharAttribute67) X(RealArray) X(CharAttribute39)

#define QOR_TEXT_CHAR_CLEARERS(X)                                                                       \
  X(Font) X(CharAttribute6) X(CharAttribute7) X(CharAttribute8) X(CharAttribute9)                       \
  X(CharAttribute10) X(CharAttribute11) X(CharAttribute12) X(Angle) X(CharAttribute14)                  \
  X(FontCapsOption) X(FontBaselineOption) X(FontOpenTypePositionOption) X(StrikethroughPosition)        \
  X(UnderlinePosition) X(CharAttribute20) X(CharAttribute21) X(CharAttribute22) X(CharAttribute23)      \
  X(CharAttribute24) X(CharAttribute25) X(CharAttribute26) X(CharAttribute27) X(CharAttribute28)        \
  X(CharAttribute29) X(CharAttribute30) X(CharAttribute31) X(CharAttribute32) X(FigureStyle)            \
  X(CharAttribute55) X(Paint56) X(Paint57) X(CharAttribute58) X(CharAttribute234)                       \
  X(CharAttribute59) X(CharAttribute235) X(CharAttribute60) X(CharAttribute61) X(CharAttribute62)       \
  X(Paint240) X(CharAttribute241) X(LineCapType) X(LineJoinType) X(CharAttribute65)                     \
  X(CharAttribute66) X(CharAttribute67) X(RealArray) X(CharAttribute39)

#define QOR_TEXT_PARA_CLEARERS(X)                                                                       \
  X(Justification5) X(ParaAttribute6) X(ParaAttribute7) X(ParaAttribute8) X(ParaAttribute9)             \
  X(ParaAttribute10) X(ParaAttribute11) X(ParaAttribute12) X(ParaAttribute13) X(ParaAttribute14)        \
  X(ParaAttribute15) X(ParaAttribute16) X(ParaAttribute17) X(ParaAttribute18) X(Feature101)             \
  X(Feature102) X(Feature103) X(Justification28) X(ParaAttribute29) X(LeadingType) X(TabStops)          \
  X(ParaAttribute41) X(CharFeatures) X(ComposerEngine)

#define QOR_TEXT_ATTR_GETTER(G, S, C, kind, conv, name, Name)                                              \
  virtual bool get##Name(textattr::Client<textattr::kind, textattr::conv>::type& out) const;
#define QOR_TEXT_ATTR_SETTER(G, S, C, kind, conv, name, Name) QOR_TEXT_PARA_SETTER(Name)
#define QOR_TEXT_CHAR_SETTER(Name) virtual void set##Name(const textattr::CharValue::Name& value);
#define QOR_TEXT_PARA_SETTER(Name) virtual void set##Name(const textattr::ParaValue::Name& value);
#define QOR_TEXT_CLEARER(Name) virtual void clear##Name();

class TextCharFeatures : public TextHandle<aip::TextCharFeatures>
{
public:
  using TextHandle::TextHandle;
  QOR_TEXT_HANDLE_OPERATIONS(TextCharFeatures, ATE::ICharFeatures, ateCharFeatures)

  // A new handle of a separate engine object made from this one; null for an empty handle or none.
  virtual std::unique_ptr<TextCharFeatures> position4() const;

  QOR_ATE_CHAR_FEATURES(QOR_TEXT_ATTR_GETTER)
  QOR_TEXT_CHAR_SETTERS(QOR_TEXT_CHAR_SETTER)
  QOR_TEXT_CHAR_CLEARERS(QOR_TEXT_CLEARER)
};

class TextParaFeatures : public TextHandle<aip::TextParaFeatures>
{
public:
  using TextHandle::TextHandle;
  QOR_TEXT_HANDLE_OPERATIONS(TextParaFeatures, ATE::IParaFeatures, ateParaFeatures)

  virtual std::unique_ptr<TextParaFeatures> position4() const;

  QOR_ATE_PARA_FEATURES(QOR_TEXT_ATTR_GETTER)
  QOR_ATE_PARA_FEATURES(QOR_TEXT_ATTR_SETTER)
  QOR_TEXT_PARA_CLEARERS(QOR_TEXT_CLEARER)
};

#undef QOR_TEXT_ATTR_GETTER
#undef QOR_TEXT_ATTR_SETTER
#undef QOR_TEXT_CHAR_SETTER
#undef QOR_TEXT_PARA_SETTER
#undef QOR_TEXT_CLEARER

TextCharFeatures wrapTextCharFeatures(aip::TextCharFeatures* impl);
TextParaFeatures wrapTextParaFeatures(aip::TextParaFeatures* impl);

}  // namespace core
}  // namespace qor
