// The client's handles of character and paragraph feature sets of the text engine. Every attribute has
// a getter (false when unassigned) and a setter, and most a clearer, made from the attribute tables:
// one mechanism per kind of value and conversion serves them all. An empty handle calls nothing: getters
// return false and leave their out parameter alone.
#pragma once

#include <type_traits>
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
// The kinds are the engine wrapper's.
namespace textattr {
using ATE::attr::Bool;
using ATE::attr::CharFeatures;
using ATE::attr::Font;
using ATE::attr::Int;
using ATE::attr::Paint;
using ATE::attr::Real;
using ATE::attr::RealArray;
using ATE::attr::TabStops;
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

// What a setter takes: plain values by value, objects by constant reference.
template <class T> using Arg = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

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
// order of their own (QOR_ATE_CHAR_SETTERS, QOR_ATE_CHAR_CLEARERS), and paragraph features clear only
// some attributes (QOR_ATE_PARA_CLEARERS).
#define QOR_TEXT_ATTR_GETTER(G, S, C, kind, conv, name, Name)                                              \
  virtual bool get##Name(textattr::Client<textattr::kind, textattr::conv>::type& out) const;
#define QOR_TEXT_ATTR_SETTER(G, S, C, kind, conv, name, Name) QOR_TEXT_PARA_SETTER(Name)
#define QOR_TEXT_CHAR_SETTER(Name) virtual void set##Name(textattr::Arg<textattr::CharValue::Name> value);
#define QOR_TEXT_PARA_SETTER(Name) virtual void set##Name(textattr::Arg<textattr::ParaValue::Name> value);
#define QOR_TEXT_CLEARER(Name) virtual void clear##Name();

class TextCharFeatures
{
public:
  QOR_TEXT_HANDLE(TextCharFeatures, aip::TextCharFeatures, ATE::ICharFeatures, ateCharFeatures)

  // A new handle of a separate engine object made from this one; null for an empty handle or none.
  virtual std::unique_ptr<TextCharFeatures> position4() const;

  QOR_ATE_CHAR_FEATURES(QOR_TEXT_ATTR_GETTER)
  QOR_ATE_CHAR_SETTERS(QOR_TEXT_CHAR_SETTER)
  QOR_ATE_CHAR_CLEARERS(QOR_TEXT_CLEARER)
};

class TextParaFeatures
{
public:
  QOR_TEXT_HANDLE(TextParaFeatures, aip::TextParaFeatures, ATE::IParaFeatures, ateParaFeatures)

  virtual std::unique_ptr<TextParaFeatures> position4() const;

  QOR_ATE_PARA_FEATURES(QOR_TEXT_ATTR_GETTER)
  QOR_ATE_PARA_FEATURES(QOR_TEXT_ATTR_SETTER)
  QOR_ATE_PARA_CLEARERS(QOR_TEXT_CLEARER)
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
