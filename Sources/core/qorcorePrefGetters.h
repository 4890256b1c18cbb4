// The typed get and get-or-create operations that a preference document, a dictionary preference and an
// array preference share, addressed by member name or by element index. The list below is their one
// fixed order; each container declares them as virtual operations of its own at its own place and
// answers them through a PrefGetters over its store.
//
// A get finds a value only when it is stored with the kind's persistent kind and its handle has the kind's
// code (so a stored style is seen only by that style's getter). A get-or-create of a plain kind makes the
// value from the default when the get finds nothing and offers it to the container; when another kind holds
// the place, the value stays outside and the answer is still true. The style get-or-create is refused when
// anything holds the place.
#pragma once

#include "core/qorcorePathStyle.h"
#include "core/qorcorePrefData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qor {
namespace core {

class ArrayPref;
class ArtboardPoint;
class ArtboardPointPref;
class ArtboardRect;
class ArtboardRectPref;
class ArtColor;
class ArtColorPref;
class BoolPref;
class Color;
class ColorPref;
class DashStyleMapPref;
class DashStylePref;
class DictionaryPref;
class FillStyleMapPref;
class FillStylePref;
class Font;
class FontPref;
class NumberPref;
class PathStyleMapPref;
class PathStylePref;
class Point;
class PointPref;
class Rect;
class RectPref;
class Size;
class SizePref;
class StringPref;
class StrokeStyleMapPref;
class StrokeStylePref;
class TransformMatrix;
class TransformMatrixPref;

// X(name, parameters, arguments) for each operation in order, the key first.
#define QOR_PREF_GETTERS(X, Key)                                                                             \
  X(getArray, (const Key& key, ArrayPref& out), (key, out))                                                  \
  X(getOrCreateArray, (const Key& key, const std::vector<PrefData*>* elements, ArrayPref& out),              \
    (key, elements, out))                                                                                    \
  X(getArtboardPoint, (const Key& key, ArtboardPointPref& out), (key, out))                                  \
  X(getOrCreateArtboardPoint, (const Key& key, const ArtboardPoint& value, ArtboardPointPref& out),          \
    (key, value, out))                                                                                       \
  X(getArtboardRect, (const Key& key, ArtboardRectPref& out), (key, out))                                    \
  X(getOrCreateArtboardRect, (const Key& key, const ArtboardRect& value, ArtboardRectPref& out),             \
    (key, value, out))                                                                                       \
  X(getArtColor, (const Key& key, ArtColorPref& out), (key, out))                                            \
  X(getOrCreateArtColor, (const Key& key, const ArtColor& value, ArtColorPref& out), (key, value, out))      \
  X(getBool, (const Key& key, BoolPref& out), (key, out))                                                    \
  X(getOrCreateBool, (const Key& key, bool value, BoolPref& out), (key, value, out))                         \
  X(getColor, (const Key& key, ColorPref& out), (key, out))                                                  \
  X(getOrCreateColor, (const Key& key, const Color& value, ColorPref& out), (key, value, out))               \
  X(getDashStyle, (const Key& key, DashStylePref& out), (key, out))                                          \
  X(getOrCreateDashStyle, (const Key& key, const DashStyle& value, DashStylePref& out), (key, value, out))   \
  X(getDashStyleMap, (const Key& key, DashStyleMapPref& out), (key, out))                                    \
  X(getOrCreateDashStyleMap, (const Key& key, const DashStyle::Map& value, DashStyleMapPref& out),           \
    (key, value, out))                                                                                       \
  X(getDictionary, (const Key& key, DictionaryPref& out), (key, out))                                        \
  X(getOrCreateDictionary, (const Key& key, const std::vector<PrefData*>* members, DictionaryPref& out),     \
    (key, members, out))                                                                                     \
  X(getFillStyle, (const Key& key, FillStylePref& out), (key, out))                                          \
  X(getOrCreateFillStyle, (const Key& key, const FillStyle& value, FillStylePref& out), (key, value, out))   \
  X(getFillStyleMap, (const Key& key, FillStyleMapPref& out), (key, out))                                    \
  X(getOrCreateFillStyleMap, (const Key& key, const FillStyle::Map& value, FillStyleMapPref& out),           \
    (key, value, out))                                                                                       \
  X(getFont, (const Key& key, FontPref& out), (key, out))                                                    \
  /* An empty font stores the host's default font. */                                                        \
  X(getOrCreateFont, (const Key& key, const Font& font, double size, FontPref& out), (key, font, size, out)) \
  X(getTransformMatrix, (const Key& key, TransformMatrixPref& out), (key, out))                              \
  X(getOrCreateTransformMatrix, (const Key& key, const TransformMatrix& value, TransformMatrixPref& out),    \
    (key, value, out))                                                                                       \
  X(getNumber, (const Key& key, NumberPref& out), (key, out))                                                \
  X(getOrCreateNumber, (const Key& key, int64_t value, NumberPref& out), (key, value, out))                  \
  X(getOrCreateNumber, (const Key& key, double value, NumberPref& out), (key, value, out))                   \
  X(getPathStyle, (const Key& key, PathStylePref& out), (key, out))                                          \
  X(getOrCreatePathStyle, (const Key& key, const PathStyle& value, PathStylePref& out), (key, value, out))   \
  X(getPathStyleMap, (const Key& key, PathStyleMapPref& out), (key, out))                                    \
  X(getOrCreatePathStyleMap, (const Key& key, const PathStyle::Map& value, PathStyleMapPref& out),           \
    (key, value, out))                                                                                       \
  X(getPoint, (const Key& key, PointPref& out), (key, out))                                                  \
  X(getOrCreatePoint, (const Key& key, const Point& value, PointPref& out), (key, value, out))               \
  X(getRect, (const Key& key, RectPref& out), (key, out))                                                    \
  X(getOrCreateRect, (const Key& key, const Rect& value, RectPref& out), (key, value, out))                  \
  X(getSize, (const Key& key, SizePref& out), (key, out))                                                    \
  X(getOrCreateSize, (const Key& key, const Size& value, SizePref& out), (key, value, out))                  \
  X(getString, (const Key& key, StringPref& out), (key, out))                                                \
  X(getOrCreateString, (const Key& key, const std::string& value, StringPref& out), (key, value, out))       \
  X(getStrokeStyle, (const Key& key, StrokeStylePref& out), (key, out))                                      \
  X(getOrCreateStrokeStyle, (const Key& key, const StrokeStyle& value, StrokeStylePref& out),                \
    (key, value, out))                                                                                       \
  X(getStrokeStyleMap, (const Key& key, StrokeStyleMapPref& out), (key, out))                                \
  X(getOrCreateStrokeStyleMap, (const Key& key, const StrokeStyle::Map& value, StrokeStyleMapPref& out),     \
    (key, value, out))

// A container's declaration of the operations, as its virtual operations.
#define QOR_PREF_GETTER_VIRTUAL(name, parameters, arguments) virtual bool name parameters;

// The answers over one container's store (null for an empty handle, which answers false to everything).
template <class Store, class Key> class PrefGetters
{
public:
  explicit PrefGetters(Store* store) : store_(store) {}

#define QOR_PREF_GETTER_PLAIN(name, parameters, arguments) bool name parameters;
  QOR_PREF_GETTERS(QOR_PREF_GETTER_PLAIN, Key)
#undef QOR_PREF_GETTER_PLAIN

private:
  template <class Out, class Ask> bool answer(PrefDataType code, Out& out, Ask ask);

  // The style kinds: a stored dictionary whose handle has the style's code.
  template <class Out> bool getStyle(const Key& key, PrefDataType code, Out& out);
  // A new style value (Out built from the default and the member name, "" for an element) is placed
  // only where nothing is stored yet.
  template <class Out, class Default>
  bool getOrCreateStyle(const Key& key, const Default& value, PrefDataType code, Out& out);

  Store* store_;
};

} // namespace core
} // namespace qor
