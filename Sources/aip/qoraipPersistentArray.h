// A persistent array whose elements are recognised like the members of a host-aware dictionary.
#pragma once

#include "aip/qoraipArtColor.h"
#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipArtboardRect.h"
#include "aip/qoraipColor.h"
#include "aip/qoraipPoint.h"
#include "aip/qoraipRect.h"
#include "aip/qoraipSize.h"
#include "aip/qoraipTransformMatrix.h"
#include "plat/qorplatPersistentArray.h"

namespace qor {
namespace aip {

// Forward declarations are enough here, because the header only passes these types by pointer.
class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentArtColor;
class PersistentColor;
class PersistentFont;
class Font;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;

// Overrides the base class's element access so that nested values are recognised with host types.
// It also adds a typed get and getOrCreate pair for each host value type.
class PersistentArray : public plat::PersistentArray {
public:
    explicit PersistentArray(json::Node *adopted);
    PersistentArray(const plat::PersistentDataVector *values, const std::string &key);

    // Each element is wrapped by the host-aware dictionary's wrapper; the result is null when the
    // array has no node.
    plat::PersistentData *elementAt(uint32_t index) override;
    plat::PersistentArray *getArray(uint32_t index) override;
    // The existing array at the index is returned if there is one; otherwise a new one holding
    // values is inserted there.
    plat::PersistentArray *getOrCreateArray(uint32_t index, const plat::PersistentDataVector *values) override;
    virtual PersistentArtboardPoint *getArtboardPoint(uint32_t index);
    virtual PersistentArtboardPoint *getOrCreateArtboardPoint(uint32_t index, const ArtboardPoint &value);
    virtual PersistentArtboardRect *getArtboardRect(uint32_t index);
    virtual PersistentArtboardRect *getOrCreateArtboardRect(uint32_t index, const ArtboardRect &value);
    virtual PersistentArtColor *getArtColor(uint32_t index);
    virtual PersistentArtColor *getOrCreateArtColor(uint32_t index, const ArtColor &value);
    virtual PersistentColor *getColor(uint32_t index);
    virtual PersistentColor *getOrCreateColor(uint32_t index, const Color &value);
    // This returns this namespace's dictionary class rather than the plain platform dictionary, so
    // its members are read with host types.
    virtual plat::PersistentDictionary *getHostDictionary(uint32_t index);
    virtual plat::PersistentDictionary *getOrCreateHostDictionary(uint32_t index,
                                                                  const plat::PersistentDataVector *values);
    // The result is null when the element is missing or is not a font.
    virtual PersistentFont *getFont(uint32_t index);
    // A null font stores the default font.
    virtual PersistentFont *getOrCreateFont(uint32_t index, Font *font, double size);
    virtual PersistentMatrix *getMatrix(uint32_t index);
    virtual PersistentMatrix *getOrCreateMatrix(uint32_t index, const TransformMatrix &value);
    virtual PersistentPoint *getPoint(uint32_t index);
    virtual PersistentPoint *getOrCreatePoint(uint32_t index, const Point &value);
    virtual PersistentRect *getRect(uint32_t index);
    virtual PersistentRect *getOrCreateRect(uint32_t index, const Rect &value);
    // Each typed getter returns null when the element at the index is missing or has another data
    // type.
    virtual PersistentSize *getSize(uint32_t index);
    virtual PersistentSize *getOrCreateSize(uint32_t index, const Size &value);
};

} // namespace aip
} // namespace qor
