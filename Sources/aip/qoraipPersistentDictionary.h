// A persistent dictionary whose member lookup recognises the host-value encodings: arrays become
// host-aware arrays and objects are told apart from stored points, rectangles, colours and fonts.
#pragma once

#include "aip/qoraipArtColor.h"
#include "aip/qoraipArtboardPoint.h"
#include "aip/qoraipArtboardRect.h"
#include "aip/qoraipColor.h"
#include "aip/qoraipPoint.h"
#include "aip/qoraipRect.h"
#include "aip/qoraipSize.h"
#include "aip/qoraipTransformMatrix.h"
#include "plat/qorplatPersistentDictionary.h"

// The typed getters of host values that a host-aware dictionary and a preference document share, in
// their order (the document puts its host dictionary between the two parts), in the form of
// QOR_PLAIN_MEMBER_GETTERS.
#define QOR_HOST_MEMBER_GETTERS_HEAD(GET, GET_OR_CREATE)                                                     \
    GET(PersistentArray, getHostArray, Array)                                                                \
    GET_OR_CREATE(PersistentArray, getOrCreateHostArray, Array, (const plat::PersistentDataVector *values),  \
                  (values))                                                                                  \
    GET(PersistentArtboardPoint, getArtboardPoint, ArtboardPoint)                                            \
    GET_OR_CREATE(PersistentArtboardPoint, getOrCreateArtboardPoint, ArtboardPoint,                          \
                  (const ArtboardPoint &value), (value))                                                     \
    GET(PersistentArtboardRect, getArtboardRect, ArtboardRect)                                               \
    GET_OR_CREATE(PersistentArtboardRect, getOrCreateArtboardRect, ArtboardRect, (const ArtboardRect &value), \
                  (value))                                                                                   \
    GET(PersistentArtColor, getArtColor, ArtColor)                                                           \
    GET_OR_CREATE(PersistentArtColor, getOrCreateArtColor, ArtColor, (const ArtColor &value), (value))       \
    GET(PersistentColor, getColor, Color)                                                                    \
    GET_OR_CREATE(PersistentColor, getOrCreateColor, Color, (const Color &value), (value))
// A null font stores the default font.
#define QOR_HOST_MEMBER_GETTERS_TAIL(GET, GET_OR_CREATE)                                                     \
    GET(PersistentFont, getFont, Font)                                                                       \
    GET_OR_CREATE(PersistentFont, getOrCreateFont, Font, (Font *font, double size), (font, size))            \
    GET(PersistentMatrix, getMatrix, Matrix)                                                                 \
    GET_OR_CREATE(PersistentMatrix, getOrCreateMatrix, Matrix, (const TransformMatrix &value), (value))      \
    GET(PersistentPoint, getPoint, Point)                                                                    \
    GET_OR_CREATE(PersistentPoint, getOrCreatePoint, Point, (const Point &value), (value))                   \
    GET(PersistentRect, getRect, Rect)                                                                       \
    GET_OR_CREATE(PersistentRect, getOrCreateRect, Rect, (const Rect &value), (value))                       \
    GET(PersistentSize, getSize, Size)                                                                       \
    GET_OR_CREATE(PersistentSize, getOrCreateSize, Size, (const Size &value), (value))

namespace qor {
namespace aip {

class PersistentArray;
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

class PersistentDictionary : public plat::PersistentDictionary {
public:
    explicit PersistentDictionary(json::Node *adopted);
    PersistentDictionary(const plat::PersistentDataVector *values, const std::string &key);

    plat::PersistentData *member(const std::string &key) override;
    plat::PersistentDictionary *getDictionary(const std::string &key) override;
    plat::PersistentDictionary *getOrCreateDictionary(const std::string &key,
                                                      const plat::PersistentDataVector *values) override;
    QOR_HOST_MEMBER_GETTERS_HEAD(QOR_MEMBER_GET_DECLARATION, QOR_MEMBER_GET_OR_CREATE_DECLARATION)
    QOR_HOST_MEMBER_GETTERS_TAIL(QOR_MEMBER_GET_DECLARATION, QOR_MEMBER_GET_OR_CREATE_DECLARATION)

    // The host-aware wrapping of a node (adopted): Array and Object as above, the rest as plain values.
    static plat::PersistentData *wrapHostAware(json::Node *adopted);
};

} // namespace aip
} // namespace qor
