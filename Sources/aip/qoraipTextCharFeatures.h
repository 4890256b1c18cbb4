// The reference-counted implementation objects of engine feature sets (character and paragraph): every
// attribute is read, written and cleared through the engine wrapper's method of the same name, made from
// the attribute tables. Values stay at the engine's level: enumerations are the engine's numbers, and
// objects are implementation objects.
#pragma once

#include <vector>

#include "aip/qoraipTextObject.h"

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
template <class Derived, class W, AteFirstSuite First, utils::Map<typename W::RefType, Derived*> PluginGlobals::*Registry>
class TextFeatures : public TextObject<Derived, W, First, Registry>
{
public:
  using TextObject<Derived, W, First, Registry>::TextObject;

  // A new object the engine makes from this one, one count for the caller; null for none.
  Derived* position4() const
  {
    W made = this->wrapper_.position4();
    return made.isNull() ? nullptr : Derived::getOrCreate(made.ref());
  }

protected:
  template <class T, class V> bool read(T& out, V (W::*getter)(bool*) const) const
  {
    bool assigned = false;
    V value = (this->wrapper_.*getter)(&assigned);
    out = T(value);
    return assigned;
  }
  template <class T> void write(T value, void (W::*setter)(T)) { (this->wrapper_.*setter)(value); }
};

#define QOR_AIP_FEATURE_ACCESSORS(G, S, C, kind, conv, name, Name)                                         \
  bool get##Name(FeatureValue<ATE::attr::kind>::Out& out) const { return read(out, &Wrapper::get##Name); } \
  void set##Name(FeatureValue<ATE::attr::kind>::In value) { write(value, &Wrapper::set##Name); }
#define QOR_AIP_FEATURE_CLEARER(Name)                                                                      \
  void clear##Name() { wrapper_.clear##Name(); }

// The client reaches the attribute 39 through an engine wrapper of its own, so the object has no
// operations for it.
class TextCharFeatures : public TextFeatures<TextCharFeatures, ATE::ICharFeatures, AteFirstSuite::paint,
                                             &PluginGlobals::charFeaturesWrappers>
{
public:
  static TextCharFeatures* getTextCharFeatures(const AteCharFeaturesRef& ref) { return getOrCreate(ref); }
  explicit TextCharFeatures(const AteCharFeaturesRef& ref) : TextFeatures(ref) {}
  ATE::ICharFeatures ateCharFeatures() const { return wrapper(); }

  // The font comes with one count for the caller, and only when it is assigned and the host has a font
  // for it; the colour of a paint only when the host converts it; the reals of an array replace the
  // caller's when assigned (an engine failure while reading leaves them emptied and partly read).
  // Setting a font without an engine font, or a colour or reals the host makes no engine object of,
  // sets nothing; at most six reals reach the engine.
  QOR_ATE_CHAR_FEATURES_OWN(QOR_AIP_FEATURE_ACCESSORS)
  QOR_ATE_CHAR_CLEARERS_OWN(QOR_AIP_FEATURE_CLEARER)

private:
  friend class CountedText;
  ~TextCharFeatures() = default;

  using TextFeatures::read;
  using TextFeatures::write;
  bool read(Font*& out, ATE::IFont (Wrapper::*getter)(bool*) const) const;
  bool read(ArtColor& out, ATE::IApplicationPaint (Wrapper::*getter)(bool*) const) const;
  bool read(std::vector<double>& out, ATE::IArrayReal (Wrapper::*getter)(bool*) const) const;
  void write(const Font* font, void (Wrapper::*setter)(ATE::IFont));
  void write(const ArtColor* color, void (Wrapper::*setter)(ATE::IApplicationPaint));
  void write(const std::vector<double>& values, void (Wrapper::*setter)(ATE::IArrayReal));
};

class TextParaFeatures : public TextFeatures<TextParaFeatures, ATE::IParaFeatures, AteFirstSuite::none,
                                             &PluginGlobals::paraFeaturesWrappers>
{
public:
  static TextParaFeatures* getTextParaFeatures(const AteParaFeaturesRef& ref) { return getOrCreate(ref); }
  explicit TextParaFeatures(const AteParaFeaturesRef& ref) : TextFeatures(ref) {}
  ATE::IParaFeatures ateParaFeatures() const { return wrapper(); }

  // The tab stops and the character features come with one count for the caller, and only when they
  // are assigned and not null; setting a null one sets nothing.
  QOR_ATE_PARA_FEATURES(QOR_AIP_FEATURE_ACCESSORS)
  QOR_ATE_PARA_CLEARERS(QOR_AIP_FEATURE_CLEARER)

private:
  friend class CountedText;
  ~TextParaFeatures() = default;

  using TextFeatures::read;
  using TextFeatures::write;
  bool read(TextTabStopSet*& out, ATE::ITabStops (Wrapper::*getter)(bool*) const) const;
  bool read(TextCharFeatures*& out, ATE::ICharFeatures (Wrapper::*getter)(bool*) const) const;
  void write(const TextTabStopSet* stops, void (Wrapper::*setter)(ATE::ITabStops));
  void write(const TextCharFeatures* features, void (Wrapper::*setter)(ATE::ICharFeatures));
};

#undef QOR_AIP_FEATURE_ACCESSORS
#undef QOR_AIP_FEATURE_CLEARER

}  // namespace aip
}  // namespace qor
