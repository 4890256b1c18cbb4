/*
 * Defines the getters, setters and clearers of the character and paragraph feature handles. Macros
 * run over the attribute tables and emit one getter and one setter per attribute. Each checks for
 * an empty handle, then passes the implementation's member pointer and tag objects for the
 * attribute's kind and conversion to the overloaded get/set helpers. Overload resolution on those
 * tags decides how a value crosses between engine and client types. Attribute 39 skips the
 * helpers: its values go through a lookup table and a fresh engine wrapper.
 */
#include "core/qorcoreTextCharFeatures.h"

#include <iterator>

#include "aip/qoraipArtColor.h"
#include "aip/qoraipFont.h"
#include "aip/qoraipTextTabStop.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreTextTabStop.h"

namespace qor {
namespace core {

namespace qorcoreTextCharFeatures_detail {

using namespace textattr;

// Client value and engine value of the character attribute 39, in pairs.
constexpr int32_t kE59[][2] = {{10, 35},  {20, 39},  {30, 34},  {40, 51},  {50, 8},   {60, 20},  {70, 17},
                               {80, 29},  {90, 31},  {100, 22}, {110, 16}, {120, 43}, {130, 0},  {140, 14},
                               {150, 45}, {160, 40}, {170, 41}, {180, 1},  {190, 2},  {200, 3},  {210, 42},
                               {220, 44}, {230, 25}, {240, 53}, {250, 32}, {260, 49}, {270, 28}, {280, 27},
                               {290, 7},  {300, 30}, {310, 57}, {320, 48}, {330, 37}, {340, 36}, {350, 58},
                               {360, 50}, {370, 9},  {380, 54}, {390, 23}, {400, 10}, {410, 11}, {420, 52},
                               {430, 24}, {440, 18}, {450, 21}, {460, 38}, {470, 33}, {480, 12}, {490, 13},
                               {500, 55}, {510, 56}, {520, 46}, {530, 26}, {540, 19}, {550, 47}};

// Engine values that read as another client value than the one writing them.
constexpr int32_t kE59ReadOnly[][2] = {{210, 4}, {210, 5}, {220, 6}, {120, 15}};

// Linear search in which the first pair with a matching client value wins. On a miss, engine is
// left untouched, so callers must check the result. For example, client 20 gives engine 39, and
// client 15 gives false.
bool e59ToEngine(int32_t client, int32_t& engine)
{
  for (const auto& pair : kE59)
    if (pair[0] == client) {
      engine = pair[1];
      return true;
    }
  return false;
}

// Searches the writable table before the read-only one. Engine 4 is only in the read-only table
// and reads as client 210, although writing 210 sends engine 42. A value in neither table leaves
// client untouched.
bool e59ToClient(int32_t engine, int32_t& client)
{
  for (const auto& pair : kE59)
    if (pair[1] == engine) {
      client = pair[0];
      return true;
    }
  for (const auto& pair : kE59ReadOnly)
    if (pair[1] == engine) {
      client = pair[0];
      return true;
    }
  return false;
}

// Every attribute but 39 goes through the implementation object's getter and setter of its name: G and S
// are pointers to them. Plain values: the engine's value is stored whether or not assigned.
template <class Impl, class G, class C> bool get(Impl& impl, G g, Real, C, double& out)
{
  return (impl.*g)(out);
}
template <class Impl, class S, class C> void set(Impl& impl, S s, Real, C, double v) { (impl.*s)(v); }
template <class Impl, class G, class C> bool get(Impl& impl, G g, Bool, C, bool& out)
{
  return (impl.*g)(out);
}
template <class Impl, class S, class C> void set(Impl& impl, S s, Bool, C, bool v) { (impl.*s)(v); }
// This Int overload wins for Plain because EnumConversion<Plain> is never defined, so the
// enumeration overload below drops out.
template <class Impl, class G> bool get(Impl& impl, G g, Int, Plain, int32_t& out) { return (impl.*g)(out); }
template <class Impl, class S> void set(Impl& impl, S s, Int, Plain, int32_t v) { (impl.*s)(v); }

// Enumerations: each conversion's pair, engine to client and back. The engine's value is read into a
// variable preset to 0, and the out parameter changes only when assigned.
template <class Conv> struct EnumConversion;
// Each use specialises EnumConversion for one conversion tag, binding a pair of converter
// functions. Tags without a specialisation, such as Plain and E59, have neither member.
#define QOR_TEXT_ENUM_CONVERSION(Conv, toClient, toEngine)                                                  \
  template <> struct EnumConversion<Conv>                                                                  \
  {                                                                                                        \
    static int32_t client(int32_t engine) { return toClient(engine); }                                     \
    static int32_t engine(int32_t client) { return toEngine(client); }                                     \
  };
QOR_TEXT_ENUM_CONVERSION(E4, ate0to3ToCore10s, core10sToAte0to3)
QOR_TEXT_ENUM_CONVERSION(E3, ate0to2ToCore10s, core10sToAte0to2)
QOR_TEXT_ENUM_CONVERSION(E5, ate0to4ToCore10s, core10sToAte0to4)
QOR_TEXT_ENUM_CONVERSION(E3h, ate0to2ToCore100s, core100sToAte0to2)
QOR_TEXT_ENUM_CONVERSION(E2, ate0to1ToCore10s, core10sToAte0to1)
QOR_TEXT_ENUM_CONVERSION(Justification, ate0to6ToCore100to300, core100to300ToAte0to6)
#undef QOR_TEXT_ENUM_CONVERSION

template <class I, class G, class Conv, class = decltype(&EnumConversion<Conv>::client)>
bool get(I& i, G g, Int, Conv, int32_t& out)
{
  // Reached only for conversion tags with an EnumConversion specialisation. For any other tag the
  // defaulted template argument cannot be formed, and the overload drops out by substitution
  // failure.
  int32_t engine = 0;
  if (!(i.*g)(engine))
    return false;
  out = EnumConversion<Conv>::client(engine);
  return true;
}
template <class I, class S, class Conv, class = decltype(&EnumConversion<Conv>::engine)>
void set(I& i, S s, Int, Conv, int32_t v)
{
  (i.*s)(EnumConversion<Conv>::engine(v));
}

// On the engine side, angle attributes travel as plain degrees. The out angle is built only after
// a successful read, and setting sends back degrees().
template <class Impl, class G> bool get(Impl& impl, G g, Real, textattr::Angle, core::Angle& out)
{
  double degrees = 0;
  if (!(impl.*g)(degrees))
    return false;
  out = core::Angle(degrees, 2);
  return true;
}
template <class Impl, class S> void set(Impl& impl, S s, Real, textattr::Angle, const core::Angle& v)
{
  (impl.*s)(v.degrees());
}

// The getter hands out a counted font pointer. held gives that count back when the function
// returns, which is after core::Font has been made from the pointer.
template <class G> bool get(aip::TextCharFeatures& impl, G g, textattr::Font, textattr::Font, core::Font& out)
{
  aip::Font* font = nullptr;
  if (!(impl.*g)(font))
    return false;
  aip::ObjectRef<aip::Font> held(font);
  out = core::Font(font);
  return true;
}
template <class S>
void set(aip::TextCharFeatures& impl, S s, textattr::Font, textattr::Font, const core::Font& v)
{
  (impl.*s)(implPointer(v));
}

// The colour comes back by value into a local, so no count has to be given back. Object setters
// pass the client handle's implPointer.
template <class G> bool get(aip::TextCharFeatures& impl, G g, Paint, Paint, core::ArtColor& out)
{
  aip::ArtColor color;
  if (!(impl.*g)(color))
    return false;
  out = core::ArtColor(color);
  return true;
}
template <class S> void set(aip::TextCharFeatures& impl, S s, Paint, Paint, const core::ArtColor& v)
{
  (impl.*s)(implPointer(v));
}

template <class G> bool get(aip::TextCharFeatures& impl, G g, RealArray, RealArray, std::vector<double>& out)
{
  return (impl.*g)(out);
}
template <class S>
void set(aip::TextCharFeatures& impl, S s, RealArray, RealArray, const std::vector<double>& v)
{
  (impl.*s)(v);
}

// Tab stops follow the font pattern: the counted pointer is held until the client handle has been
// built from it. The character features of a paragraph below are handled the same way.
template <class G> bool get(aip::TextParaFeatures& impl, G g, TabStops, TabStops, core::TextTabStopSet& out)
{
  aip::TextTabStopSet* stops = nullptr;
  if (!(impl.*g)(stops))
    return false;
  aip::ObjectRef<aip::TextTabStopSet> held(stops);
  out = core::TextTabStopSet(stops);
  return true;
}
template <class S>
void set(aip::TextParaFeatures& impl, S s, TabStops, TabStops, const core::TextTabStopSet& v)
{
  (impl.*s)(implPointer(v));
}

template <class G>
bool get(aip::TextParaFeatures& impl, G g, CharFeatures, CharFeatures, core::TextCharFeatures& out)
{
  aip::TextCharFeatures* features = nullptr;
  if (!(impl.*g)(features))
    return false;
  aip::ObjectRef<aip::TextCharFeatures> held(features);
  out = core::TextCharFeatures(features);
  return true;
}
template <class S>
void set(aip::TextParaFeatures& impl, S s, CharFeatures, CharFeatures, const core::TextCharFeatures& v)
{
  (impl.*s)(implPointer(v));
}

}  // namespace qorcoreTextCharFeatures_detail

// One getter and one setter per table row of the named class. On an empty handle the getter
// returns false without calling anything. Otherwise, default-constructed kind and conversion tags
// select the helper above. The setter's parameter comes from Arg, so numbers pass by value and
// objects by constant reference.
#define QOR_TEXT_ATTR_DEF(Class, G, S, C, kind, conv, name, Name)                                          \
  bool Class::get##Name(textattr::Client<textattr::kind, textattr::conv>::type& out) const                 \
  {                                                                                                        \
    return impl_ && qorcoreTextCharFeatures_detail::get(*impl_, &aip::Class::get##Name, textattr::kind(),  \
                                                        textattr::conv(), out);                            \
  }                                                                                                        \
  void Class::set##Name(textattr::Arg<textattr::Client<textattr::kind, textattr::conv>::type> value)       \
  {                                                                                                        \
    if (impl_)                                                                                             \
      qorcoreTextCharFeatures_detail::set(*impl_, &aip::Class::set##Name, textattr::kind(),                \
                                          textattr::conv(), value);                                        \
  }
#define QOR_CHAR_ATTR_DEF(...) QOR_TEXT_ATTR_DEF(TextCharFeatures, __VA_ARGS__)
#define QOR_PARA_ATTR_DEF(...) QOR_TEXT_ATTR_DEF(TextParaFeatures, __VA_ARGS__)
// Character features are defined from the _OWN table, paragraph features from their full table.
// Attribute 39 is defined by hand below.
QOR_ATE_CHAR_FEATURES_OWN(QOR_CHAR_ATTR_DEF)
QOR_ATE_PARA_FEATURES(QOR_PARA_ATTR_DEF)
#undef QOR_CHAR_ATTR_DEF
#undef QOR_PARA_ATTR_DEF
#undef QOR_TEXT_ATTR_DEF

#define QOR_TEXT_CLEAR_DEF(Class, Name)                                                                    \
  void Class::clear##Name()                                                                                \
  {                                                                                                        \
    if (impl_)                                                                                             \
      impl_->clear##Name();                                                                                \
  }
#define QOR_CHAR_CLEAR_DEF(Name) QOR_TEXT_CLEAR_DEF(TextCharFeatures, Name)
#define QOR_PARA_CLEAR_DEF(Name) QOR_TEXT_CLEAR_DEF(TextParaFeatures, Name)
QOR_ATE_CHAR_CLEARERS_OWN(QOR_CHAR_CLEAR_DEF)
QOR_ATE_PARA_CLEARERS(QOR_PARA_CLEAR_DEF)
#undef QOR_CHAR_CLEAR_DEF
#undef QOR_PARA_CLEAR_DEF
#undef QOR_TEXT_CLEAR_DEF

// The attribute 39 goes through a fresh engine wrapper of the handle's own. Engine values beyond the
// table read as true with the out parameter unchanged; client values beyond it make no call.
bool TextCharFeatures::getCharAttribute39(int32_t& out) const
{
  if (!impl_)
    return false;
  // The engine reports assignment through the flag, not through the return value. The new wrapper
  // is released when fresh goes out of scope.
  std::unique_ptr<ATE::ICharFeatures> fresh = ateCharFeatures();
  bool assigned = false;
  int32_t engine = fresh->getCharAttribute39(&assigned);
  if (!assigned)
    return false;
  qorcoreTextCharFeatures_detail::e59ToClient(engine, out);
  return true;
}

void TextCharFeatures::setCharAttribute39(int32_t value)
{
  int32_t engine = 0;
  if (!impl_ || !qorcoreTextCharFeatures_detail::e59ToEngine(value, engine))
    return;
  ateCharFeatures()->setCharAttribute39(engine);
}

void TextCharFeatures::clearCharAttribute39()
{
  if (impl_)
    ateCharFeatures()->clearCharAttribute39();
}

// The implementation's result carries one count for the caller. handleOf builds the handle and
// then gives that count back, returning null for a null result.
std::unique_ptr<TextCharFeatures> TextCharFeatures::position4() const
{
  return impl_ ? handleOf<TextCharFeatures>(impl_->position4()) : nullptr;
}

std::unique_ptr<TextParaFeatures> TextParaFeatures::position4() const
{
  return impl_ ? handleOf<TextParaFeatures>(impl_->position4()) : nullptr;
}

// These go through the explicit constructor, which looks the object up in the registry. The handle
// therefore holds the registered object for impl's engine reference.
TextCharFeatures wrapTextCharFeatures(aip::TextCharFeatures* impl) { return TextCharFeatures(impl); }
TextParaFeatures wrapTextParaFeatures(aip::TextParaFeatures* impl) { return TextParaFeatures(impl); }

}  // namespace core
}  // namespace qor
