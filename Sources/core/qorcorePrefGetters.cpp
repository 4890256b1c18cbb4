/*
 * Implements the shared typed getters over three store kinds, a preferences document and a
 * dictionary keyed by member name, and an array keyed by element index. Each plain getter hands
 * `answer` a lambda that asks the store for a persistent value. `PrefData::assignWrapped` then
 * wraps that value in a handle, checks the handle's type code and copies it into `out`. Style
 * getters read a host dictionary instead, and their get-or-create builds the value itself and
 * places it only where the store is empty. The detail helpers let one template body serve both key
 * kinds, and the explicit instantiations at the end are the only store and key pairs built.
 */
#include "core/qorcorePrefGetters.h"

#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentArtColor.h"
#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentArtboardRect.h"
#include "aip/qoraipPersistentColor.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentFont.h"
#include "aip/qoraipPersistentMatrix.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentRect.h"
#include "aip/qoraipPersistentSize.h"
#include "aip/qoraipPreferences.h"
#include "core/qorcoreArrayPref.h"
#include "core/qorcoreArtColorPref.h"
#include "core/qorcoreArtboardPointPref.h"
#include "core/qorcoreArtboardRectPref.h"
#include "core/qorcoreBoolPref.h"
#include "core/qorcoreColorPref.h"
#include "core/qorcoreDashStyleMapPref.h"
#include "core/qorcoreDashStylePref.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreFillStyleMapPref.h"
#include "core/qorcoreFillStylePref.h"
#include "core/qorcoreFontPref.h"
#include "core/qorcoreNumberPref.h"
#include "core/qorcorePathStyleMapPref.h"
#include "core/qorcorePathStylePref.h"
#include "core/qorcorePointPref.h"
#include "core/qorcoreRectPref.h"
#include "core/qorcoreSizePref.h"
#include "core/qorcoreStringPref.h"
#include "core/qorcoreStrokeStyleMapPref.h"
#include "core/qorcoreStrokeStylePref.h"
#include "core/qorcoreTransformMatrixPref.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace core {

namespace qorcorePrefGetters_detail {
// Whether anything is stored under a member name or at an element index, and placing a new value there.
template <class Store> bool occupied(Store& store, const std::string& key)
{
  // The member's value is wrapped in a `unique_ptr`, so it is deleted right after the null test;
  // only presence matters here.
  return std::unique_ptr<plat::PersistentData>(store.member(key)) != nullptr;
}
inline bool occupied(plat::PersistentArray& store, uint32_t index)
{
  // Any index at or past the end counts as free. With a count of 3, both index 3 and index 7 are
  // unoccupied.
  return index < store.count();
}
template <class Store> bool place(Store& store, const std::string&, plat::PersistentData* value)
{
  // The key is ignored because the new value already carries its member name, given by `nameFor`
  // when `getOrCreateStyle` built it.
  return store.add(value);
}
inline bool place(plat::PersistentArray& store, uint32_t index, plat::PersistentData* value)
{
  // The result is ignored by `getOrCreateStyle`, so a failed insert still leaves a true answer
  // with the value outside the array.
  return store.insertAt(index, value);
}
// The host-aware arrays and dictionaries a container holds, under the names each container gives them:
// a document and a dictionary have getHostArray, a document and an array getHostDictionary, and the
// dictionary's and the array's own host-aware forms are their getDictionary and getArray.
template <class Store, class Key> plat::PersistentArray* hostArray(Store& store, const Key& key)
{
  // Document and dictionary stores resolve here. For an array store, overload resolution picks the
  // non-template overload below, because an exact non-template match beats the template.
  return store.getHostArray(key);
}
inline plat::PersistentArray* hostArray(aip::PersistentArray& store, uint32_t index)
{
  // An array's host-aware nested array is its own `getArray`, addressed by element index.
  return store.getArray(index);
}
template <class Store, class Key>
plat::PersistentArray* orCreateHostArray(Store& store, const Key& key,
                                         const plat::PersistentDataVector* values)
{
  // When the store creates the array, `values` is its initial contents; a null pointer is passed
  // through unchanged.
  return store.getOrCreateHostArray(key, values);
}
inline plat::PersistentArray* orCreateHostArray(aip::PersistentArray& store, uint32_t index,
                                                const plat::PersistentDataVector* values)
{
  // The array's own create-by-index form, given the same initial values.
  return store.getOrCreateArray(index, values);
}
template <class Store, class Key> plat::PersistentDictionary* hostDictionary(Store& store, const Key& key)
{
  // Document and array stores answer here; a dictionary store takes the overload below.
  return store.getHostDictionary(key);
}
inline plat::PersistentDictionary* hostDictionary(aip::PersistentDictionary& store, const std::string& key)
{
  // A dictionary's host-aware nested dictionary is its own `getDictionary`.
  return store.getDictionary(key);
}
template <class Store, class Key>
plat::PersistentDictionary* orCreateHostDictionary(Store& store, const Key& key,
                                                   const plat::PersistentDataVector* values)
{
  // `values` becomes the new dictionary's members only when the store creates it.
  return store.getOrCreateHostDictionary(key, values);
}
inline plat::PersistentDictionary* orCreateHostDictionary(aip::PersistentDictionary& store,
                                                          const std::string& key,
                                                          const plat::PersistentDataVector* values)
{
  // The dictionary's own create-by-name form.
  return store.getOrCreateDictionary(key, values);
}
// The name a new value gets: its member name; elements have none.
inline const std::string& nameFor(const std::string& key)
{
  // Returns the caller's key by reference, so no copy is made for member names.
  return key;
}
inline std::string nameFor(uint32_t)
{
  // Elements get an empty name, so a style built for index 2 is named "".
  return std::string();
}
} // namespace qorcorePrefGetters_detail

// Each getter asks the store and shares the answer into out when its handle has the kind's code.
template <class Store, class Key>
template <class Out, class Ask>
bool PrefGetters<Store, Key>::answer(PrefDataType code, Out& out, Ask ask)
{
  // A null store answers false without asking. Otherwise the value returned by `ask` is owned here
  // and given to `assignWrapped`, which wraps it or deletes it. The answer is false, with `out`
  // untouched, when nothing is stored or the wrapped handle's code differs. For example, `getBool`
  // on a member holding a string wraps a handle whose code is not `Bool`, so it returns false.
  return store_ && PrefData::assignWrapped(ask(*store_), code, out);
}

template <class S, class K> bool PrefGetters<S, K>::getArray(const K& key, ArrayPref& out)
{
  // Uses the host-aware array lookup so the returned array is one the host tracks.
  return answer(PrefDataType::Array, out, [&](S& s) { return qorcorePrefGetters_detail::hostArray(s, key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateArray(const K& key, const std::vector<PrefData*>* elements, ArrayPref& out)
{
  // Null and empty handles are dropped, so elements {a, null, empty, b} give the values of a and
  // b. The vector lives on this frame until `answer` returns, which keeps the pointer given to the
  // lambda valid.
  plat::PersistentDataVector values = PrefData::valuesOf(elements);
  return answer(PrefDataType::Array, out,
                [&](S& s) { return qorcorePrefGetters_detail::orCreateHostArray(s, key, &values); });
}
template <class S, class K> bool PrefGetters<S, K>::getArtboardPoint(const K& key, ArtboardPointPref& out)
{
  return answer(PrefDataType::ArtboardPoint, out, [&](S& s) { return s.getArtboardPoint(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateArtboardPoint(const K& key, const ArtboardPoint& value,
                                                 ArtboardPointPref& out)
{
  // The default is passed by its persistent form; it is used only when the store has to create the
  // member.
  return answer(PrefDataType::ArtboardPoint, out,
                [&](S& s) { return s.getOrCreateArtboardPoint(key, *pointImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getArtboardRect(const K& key, ArtboardRectPref& out)
{
  return answer(PrefDataType::ArtboardRect, out, [&](S& s) { return s.getArtboardRect(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateArtboardRect(const K& key, const ArtboardRect& value,
                                                ArtboardRectPref& out)
{
  return answer(PrefDataType::ArtboardRect, out,
                [&](S& s) { return s.getOrCreateArtboardRect(key, *rectImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getArtColor(const K& key, ArtColorPref& out)
{
  return answer(PrefDataType::ArtColor, out, [&](S& s) { return s.getArtColor(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateArtColor(const K& key, const ArtColor& value, ArtColorPref& out)
{
  return answer(PrefDataType::ArtColor, out,
                [&](S& s) { return s.getOrCreateArtColor(key, *implPointer(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getBool(const K& key, BoolPref& out)
{
  return answer(PrefDataType::Bool, out, [&](S& s) { return s.getBool(key); });
}
template <class S, class K> bool PrefGetters<S, K>::getOrCreateBool(const K& key, bool value, BoolPref& out)
{
  return answer(PrefDataType::Bool, out, [&](S& s) { return s.getOrCreateBool(key, value); });
}
template <class S, class K> bool PrefGetters<S, K>::getColor(const K& key, ColorPref& out)
{
  return answer(PrefDataType::Color, out, [&](S& s) { return s.getColor(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateColor(const K& key, const Color& value, ColorPref& out)
{
  return answer(PrefDataType::Color, out, [&](S& s) { return s.getOrCreateColor(key, *colorImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getDictionary(const K& key, DictionaryPref& out)
{
  return answer(PrefDataType::Dictionary, out,
                [&](S& s) { return qorcorePrefGetters_detail::hostDictionary(s, key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateDictionary(const K& key, const std::vector<PrefData*>* members,
                                              DictionaryPref& out)
{
  plat::PersistentDataVector values = PrefData::valuesOf(members);
  return answer(PrefDataType::Dictionary, out,
                [&](S& s) { return qorcorePrefGetters_detail::orCreateHostDictionary(s, key, &values); });
}
template <class S, class K> bool PrefGetters<S, K>::getFont(const K& key, FontPref& out)
{
  return answer(PrefDataType::Font, out, [&](S& s) { return s.getFont(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateFont(const K& key, const Font& font, double size, FontPref& out)
{
  // Unlike the other defaults, the font is passed as a pointer together with its size.
  return answer(PrefDataType::Font, out, [&](S& s) { return s.getOrCreateFont(key, implPointer(font), size); });
}
template <class S, class K> bool PrefGetters<S, K>::getTransformMatrix(const K& key, TransformMatrixPref& out)
{
  // The transform matrix kind maps onto the store's matrix operations.
  return answer(PrefDataType::TransformMatrix, out, [&](S& s) { return s.getMatrix(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateTransformMatrix(const K& key, const TransformMatrix& value,
                                                   TransformMatrixPref& out)
{
  return answer(PrefDataType::TransformMatrix, out,
                [&](S& s) { return s.getOrCreateMatrix(key, *transformMatrixImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getNumber(const K& key, NumberPref& out)
{
  // Numbers share one kind code, so either create overload below yields a `NumberPref`.
  return answer(PrefDataType::Number, out, [&](S& s) { return s.getNumber(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateNumber(const K& key, int64_t value, NumberPref& out)
{
  // The integer form reaches the store's integer overload, keeping the value integral.
  return answer(PrefDataType::Number, out, [&](S& s) { return s.getOrCreateNumber(key, value); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateNumber(const K& key, double value, NumberPref& out)
{
  // The floating form reaches the store's double overload.
  return answer(PrefDataType::Number, out, [&](S& s) { return s.getOrCreateNumber(key, value); });
}
template <class S, class K> bool PrefGetters<S, K>::getPoint(const K& key, PointPref& out)
{
  return answer(PrefDataType::Point, out, [&](S& s) { return s.getPoint(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreatePoint(const K& key, const Point& value, PointPref& out)
{
  return answer(PrefDataType::Point, out, [&](S& s) { return s.getOrCreatePoint(key, *pointImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getRect(const K& key, RectPref& out)
{
  return answer(PrefDataType::Rect, out, [&](S& s) { return s.getRect(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateRect(const K& key, const Rect& value, RectPref& out)
{
  return answer(PrefDataType::Rect, out, [&](S& s) { return s.getOrCreateRect(key, *rectImpl(value)); });
}
template <class S, class K> bool PrefGetters<S, K>::getSize(const K& key, SizePref& out)
{
  return answer(PrefDataType::Size, out, [&](S& s) { return s.getSize(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateSize(const K& key, const Size& value, SizePref& out)
{
  // The store takes an `aip::Size`, built here from the default's point form.
  return answer(PrefDataType::Size, out,
                [&](S& s) { return s.getOrCreateSize(key, aip::Size(*pointImpl(value))); });
}
template <class S, class K> bool PrefGetters<S, K>::getString(const K& key, StringPref& out)
{
  // The string getter follows the same path as every plain kind, with the store's string answer
  // wrapped and checked against the `String` code.
  return answer(PrefDataType::String, out, [&](S& s) { return s.getString(key); });
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateString(const K& key, const std::string& value, StringPref& out)
{
  return answer(PrefDataType::String, out, [&](S& s) { return s.getOrCreateString(key, value); });
}

template <class Store, class Key>
template <class Out>
bool PrefGetters<Store, Key>::getStyle(const Key& key, PrefDataType code, Out& out)
{
  // Every style is stored as a dictionary, so the wrapped handle's code alone decides which style
  // getter sees it. A dictionary that wraps to a fill style handle makes `getStrokeStyle` return
  // false.
  return store_ &&
         PrefData::assignWrapped(qorcorePrefGetters_detail::hostDictionary(*store_, key), code, out);
}

template <class Store, class Key>
template <class Out, class Default>
bool PrefGetters<Store, Key>::getOrCreateStyle(const Key& key, const Default& value, PrefDataType code,
                                               Out& out)
{
  // An existing value of this style wins and nothing is created.
  if (getStyle(key, code, out))
    return true;
  // Unlike the plain kinds, creation is refused when anything holds the place, even a value of
  // another kind, and when the store is null.
  if (!store_ || qorcorePrefGetters_detail::occupied(*store_, key))
    return false;
  // The new handle is built from the default and the member name, or "" for an element. It is
  // assigned to `out` before placement, so the caller keeps it whatever `place` does.
  out = Out(value, qorcorePrefGetters_detail::nameFor(key));
  // An element index beyond the end leaves the new value outside the array.
  if (prefDataImpl(out))
    qorcorePrefGetters_detail::place(*store_, key, prefDataImpl(out));
  // True even when placement failed or the handle holds no value; `out` still has the new handle.
  return true;
}

// The eight style kinds.
template <class S, class K> bool PrefGetters<S, K>::getDashStyle(const K& key, DashStylePref& out)
{
  // The style getters differ only in the type code they pass; creation goes through
  // `getOrCreateStyle`.
  return getStyle(key, PrefDataType::DashStyle, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateDashStyle(const K& key, const DashStyle& value, DashStylePref& out)
{
  // A dash style default is placed only at an empty member name or index.
  return getOrCreateStyle(key, value, PrefDataType::DashStyle, out);
}
template <class S, class K> bool PrefGetters<S, K>::getDashStyleMap(const K& key, DashStyleMapPref& out)
{
  return getStyle(key, PrefDataType::DashStyleMap, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateDashStyleMap(const K& key, const DashStyle::Map& value, DashStyleMapPref& out)
{
  // The map forms take the style's `Map` type as the default and have a code of their own, so a
  // dash style map is never seen as a dash style.
  return getOrCreateStyle(key, value, PrefDataType::DashStyleMap, out);
}
template <class S, class K> bool PrefGetters<S, K>::getFillStyle(const K& key, FillStylePref& out)
{
  return getStyle(key, PrefDataType::FillStyle, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateFillStyle(const K& key, const FillStyle& value, FillStylePref& out)
{
  return getOrCreateStyle(key, value, PrefDataType::FillStyle, out);
}
template <class S, class K> bool PrefGetters<S, K>::getFillStyleMap(const K& key, FillStyleMapPref& out)
{
  return getStyle(key, PrefDataType::FillStyleMap, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateFillStyleMap(const K& key, const FillStyle::Map& value, FillStyleMapPref& out)
{
  return getOrCreateStyle(key, value, PrefDataType::FillStyleMap, out);
}
template <class S, class K> bool PrefGetters<S, K>::getPathStyle(const K& key, PathStylePref& out)
{
  return getStyle(key, PrefDataType::PathStyle, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreatePathStyle(const K& key, const PathStyle& value, PathStylePref& out)
{
  return getOrCreateStyle(key, value, PrefDataType::PathStyle, out);
}
template <class S, class K> bool PrefGetters<S, K>::getPathStyleMap(const K& key, PathStyleMapPref& out)
{
  return getStyle(key, PrefDataType::PathStyleMap, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreatePathStyleMap(const K& key, const PathStyle::Map& value, PathStyleMapPref& out)
{
  return getOrCreateStyle(key, value, PrefDataType::PathStyleMap, out);
}
template <class S, class K> bool PrefGetters<S, K>::getStrokeStyle(const K& key, StrokeStylePref& out)
{
  return getStyle(key, PrefDataType::StrokeStyle, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateStrokeStyle(const K& key, const StrokeStyle& value, StrokeStylePref& out)
{
  return getOrCreateStyle(key, value, PrefDataType::StrokeStyle, out);
}
template <class S, class K> bool PrefGetters<S, K>::getStrokeStyleMap(const K& key, StrokeStyleMapPref& out)
{
  return getStyle(key, PrefDataType::StrokeStyleMap, out);
}
template <class S, class K>
bool PrefGetters<S, K>::getOrCreateStrokeStyleMap(const K& key, const StrokeStyle::Map& value, StrokeStyleMapPref& out)
{
  // The stroke style map is the last operation in the shared order.
  return getOrCreateStyle(key, value, PrefDataType::StrokeStyleMap, out);
}

// The member definitions live only in this file, so these three instantiations are the only store
// and key pairs that link; a new container store needs its own line here.
template class PrefGetters<aip::Preferences, std::string>;
template class PrefGetters<aip::PersistentDictionary, std::string>;
template class PrefGetters<aip::PersistentArray, uint32_t>;

} // namespace core
} // namespace qor
