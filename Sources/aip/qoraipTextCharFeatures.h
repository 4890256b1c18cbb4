// The reference-counted implementation objects of engine feature sets (character and paragraph): every
// attribute is read, written and cleared through the engine wrapper's method of the same name, made from
// the attribute tables. Values stay at the engine's level: enumerations are the engine's numbers, and
// objects are implementation objects.
#pragma once

#include "aip/qoraipTextObject.h"

#include <vector>

namespace qor {
namespace aip {

class ArtColor;
class Font;
class TextCharFeatures;
class TextTabStopSet;

// The implementation object's out parameter and argument of an attribute of the kind.
template <class Kind> struct FeatureValue;
template <> struct FeatureValue<ATE::attr::Real>
{
  using Out = double;
  using In = double;
};
template <> struct FeatureValue<ATE::attr::Bool>
{
  using Out = bool;
  using In = bool;
};
template <> struct FeatureValue<ATE::attr::Int>
{
  using Out = int32_t;
  using In = int32_t;
};
template <> struct FeatureValue<ATE::attr::Font>
{
  using Out = Font*;
  using In = const Font*;
};
template <> struct FeatureValue<ATE::attr::Paint>
{
  using Out = ArtColor;
  using In = const ArtColor*;
};
template <> struct FeatureValue<ATE::attr::RealArray>
{
  using Out = std::vector<double>;
  using In = const std::vector<double>&;
};
template <> struct FeatureValue<ATE::attr::TabStops>
{
  using Out = TextTabStopSet*;
  using In = const TextTabStopSet*;
};
template <> struct FeatureValue<ATE::attr::CharFeatures>
{
  using Out = TextCharFeatures*;
  using In = const TextCharFeatures*;
};

// The colour of an engine paint ("AIATE Paint Suite" position 0); false for a null paint or one the host
// cannot convert, which is no error.
bool colorOfPaint(const ATE::IApplicationPaint& paint, ArtColor& out);

// What both feature sets share: position4 and the plain attributes. Plain getters store the engine's
// value whether or not the attribute is assigned and return the assigned flag.
#define QOR_AIP_FEATURE_COMMON(Self, W)                                                                      \
public:                                                                                                      \
  /* A new object the engine makes from this one, one count for the caller; null for none. */                \
  Self* position4() const                                                                                    \
  {                                                                                                          \
    return objectOf<Self>(wrapper_.position4());                                                             \
  }                                                                                                          \
                                                                                                             \
private:                                                                                                     \
  template <class T, class V> bool read(T& out, V (W::*getter)(bool*) const) const                           \
  {                                                                                                          \
    bool assigned = false;                                                                                   \
    V value = (wrapper_.*getter)(&assigned);                                                                 \
    out = T(value);                                                                                          \
    return assigned;                                                                                         \
  }                                                                                                          \
  template <class T> void write(T value, void (W::*setter)(T))                                               \
  {                                                                                                          \
    (wrapper_.*setter)(value);                                                                               \
  }                                                                                                          \
                                                                                                             \
public:

#define QOR_AIP_FEATURE_ACCESSORS(G, S, C, kind, conv, name, Name)                                           \
  bool get##Name(FeatureValue<ATE::attr::kind>::Out& out) const                                              \
  {                                                                                                          \
    return read(out, &W::get##Name);                                                                         \
  }                                                                                                          \
  void set##Name(FeatureValue<ATE::attr::kind>::In value)                                                    \
  {                                                                                                          \
    write(value, &W::set##Name);                                                                             \
  }
#define QOR_AIP_FEATURE_CLEARER(Name)                                                                        \
  void clear##Name()                                                                                         \
  {                                                                                                          \
    wrapper_.clear##Name();                                                                                  \
  }

// The client reaches the attribute 39 through an engine wrapper of its own, so the object has no
// operations for it.
class TextCharFeatures
{
  QOR_TEXT_OBJECT(TextCharFeatures, ATE::ICharFeatures, AteFirstSuite::paint, charFeaturesWrappers,
                  getTextCharFeatures, ateCharFeatures)
  QOR_AIP_FEATURE_COMMON(TextCharFeatures, ATE::ICharFeatures)

  // The font comes with one count for the caller, and only when it is assigned and the host has a font
  // for it; the colour of a paint only when the host converts it; the reals of an array replace the
  // caller's when assigned (an engine failure while reading leaves them emptied and partly read).
  // Setting a font without an engine font, or a colour or reals the host makes no engine object of,
  // sets nothing; at most six reals reach the engine.
  QOR_ATE_CHAR_FEATURES_OWN(QOR_AIP_FEATURE_ACCESSORS)
  QOR_ATE_CHAR_CLEARERS_OWN(QOR_AIP_FEATURE_CLEARER)

private:
  using W = ATE::ICharFeatures;
  bool read(Font*& out, ATE::IFont (W::*getter)(bool*) const) const;
  bool read(ArtColor& out, ATE::IApplicationPaint (W::*getter)(bool*) const) const;
  bool read(std::vector<double>& out, ATE::IArrayReal (W::*getter)(bool*) const) const;
  void write(const Font* font, void (W::*setter)(ATE::IFont));
  void write(const ArtColor* color, void (W::*setter)(ATE::IApplicationPaint));
  void write(const std::vector<double>& values, void (W::*setter)(ATE::IArrayReal));
};
QOR_TEXT_FAMILY(TextCharFeatures, getTextCharFeatures, ateCharFeatures)

class TextParaFeatures
{
  QOR_TEXT_OBJECT(TextParaFeatures, ATE::IParaFeatures, AteFirstSuite::none, paraFeaturesWrappers,
                  getTextParaFeatures, ateParaFeatures)
  QOR_AIP_FEATURE_COMMON(TextParaFeatures, ATE::IParaFeatures)

  // The tab stops and the character features come with one count for the caller, and only when they
  // are assigned and not null; setting a null one sets nothing.
  QOR_ATE_PARA_FEATURES(QOR_AIP_FEATURE_ACCESSORS)
  QOR_ATE_PARA_CLEARERS(QOR_AIP_FEATURE_CLEARER)

private:
  using W = ATE::IParaFeatures;
  bool read(TextTabStopSet*& out, ATE::ITabStops (W::*getter)(bool*) const) const;
  bool read(TextCharFeatures*& out, ATE::ICharFeatures (W::*getter)(bool*) const) const;
  void write(const TextTabStopSet* stops, void (W::*setter)(ATE::ITabStops));
  void write(const TextCharFeatures* features, void (W::*setter)(ATE::ICharFeatures));
};
QOR_TEXT_FAMILY(TextParaFeatures, getTextParaFeatures, ateParaFeatures)

#undef QOR_AIP_FEATURE_ACCESSORS
#undef QOR_AIP_FEATURE_CLEARER
#undef QOR_AIP_FEATURE_COMMON

} // namespace aip
} // namespace qor
