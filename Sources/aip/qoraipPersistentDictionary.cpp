#include "aip/qoraipPersistentDictionary.h"

#include "aip/qoraipHostValueTests.h"
#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentArtboardRect.h"
#include "aip/qoraipPersistentArtColor.h"
#include "aip/qoraipPersistentColor.h"
#include "aip/qoraipPersistentFont.h"
#include "aip/qoraipPersistentMatrix.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentRect.h"
#include "aip/qoraipPersistentSize.h"
#include "plat/qorplatMemberLookup.h"

namespace qor {
namespace aip {

PersistentDictionary::PersistentDictionary(json::Node *adopted) : plat::PersistentDictionary(adopted) {}

PersistentDictionary::PersistentDictionary(const plat::PersistentDataVector *values, const std::string &key)
    : plat::PersistentDictionary(json::Node::create(json::Object, key)) {
    addAll(values);
}

plat::PersistentData *PersistentDictionary::wrapHostAware(json::Node *adopted) {
    if (!adopted) return nullptr;
    if (adopted->type() == json::Array) return new PersistentArray(adopted);
    if (adopted->type() == json::Object) {
        // The first encoding whose members are all present decides.
        if (isArtboardPointObject(adopted)) return new PersistentArtboardPoint(adopted);
        if (isArtboardRectObject(adopted)) return new PersistentArtboardRect(adopted);
        if (isArtColorObject(adopted)) return new PersistentArtColor(adopted);
        if (isColorObject(adopted)) return new PersistentColor(adopted);
        if (isFontObject(adopted)) return new PersistentFont(adopted);
        if (isMatrixObject(adopted)) return new PersistentMatrix(adopted);
        if (isPointObject(adopted)) return new PersistentPoint(adopted);
        if (isRectObject(adopted)) return new PersistentRect(adopted);
        if (isSizeObject(adopted)) return new PersistentSize(adopted);
        return new PersistentDictionary(adopted);
    }
    return plat::PersistentData::wrap(adopted);
}

plat::PersistentData *PersistentDictionary::member(const std::string &key) {
    return nodeRef() ? wrapHostAware(nodeRef()->member(key)) : nullptr;
}

plat::PersistentDictionary *PersistentDictionary::getDictionary(const std::string &key) {
    return plat::memberLookup::get<PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary);
}

plat::PersistentDictionary *PersistentDictionary::getOrCreateDictionary(const std::string &key,
                                                                        const plat::PersistentDataVector *values) {
    return plat::memberLookup::getOrCreate<PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary, values);
}

PersistentArray *PersistentDictionary::getHostArray(const std::string &key) {
    return plat::memberLookup::get<PersistentArray>(*this, key, plat::PersistentDataType::Array);
}

PersistentArray *PersistentDictionary::getOrCreateHostArray(const std::string &key,
                                                            const plat::PersistentDataVector *values) {
    return plat::memberLookup::getOrCreate<PersistentArray>(*this, key, plat::PersistentDataType::Array, values);
}

PersistentArtboardPoint *PersistentDictionary::getArtboardPoint(const std::string &key) {
    return plat::memberLookup::get<PersistentArtboardPoint>(*this, key, plat::PersistentDataType::ArtboardPoint);
}

PersistentArtboardPoint *PersistentDictionary::getOrCreateArtboardPoint(const std::string &key, const ArtboardPoint &value) {
    return plat::memberLookup::getOrCreate<PersistentArtboardPoint>(*this, key, plat::PersistentDataType::ArtboardPoint, value);
}

PersistentArtboardRect *PersistentDictionary::getArtboardRect(const std::string &key) {
    return plat::memberLookup::get<PersistentArtboardRect>(*this, key, plat::PersistentDataType::ArtboardRect);
}

PersistentArtboardRect *PersistentDictionary::getOrCreateArtboardRect(const std::string &key, const ArtboardRect &value) {
    return plat::memberLookup::getOrCreate<PersistentArtboardRect>(*this, key, plat::PersistentDataType::ArtboardRect, value);
}

PersistentArtColor *PersistentDictionary::getArtColor(const std::string &key) {
    return plat::memberLookup::get<PersistentArtColor>(*this, key, plat::PersistentDataType::ArtColor);
}

PersistentArtColor *PersistentDictionary::getOrCreateArtColor(const std::string &key, const ArtColor &value) {
    return plat::memberLookup::getOrCreate<PersistentArtColor>(*this, key, plat::PersistentDataType::ArtColor, value);
}

PersistentColor *PersistentDictionary::getColor(const std::string &key) {
    return plat::memberLookup::get<PersistentColor>(*this, key, plat::PersistentDataType::Color);
}

PersistentColor *PersistentDictionary::getOrCreateColor(const std::string &key, const Color &value) {
    return plat::memberLookup::getOrCreate<PersistentColor>(*this, key, plat::PersistentDataType::Color, value);
}

PersistentFont *PersistentDictionary::getFont(const std::string &key) {
    return plat::memberLookup::get<PersistentFont>(*this, key, plat::PersistentDataType::Font);
}

PersistentFont *PersistentDictionary::getOrCreateFont(const std::string &key, Font *font, double size) {
    return plat::memberLookup::getOrCreate<PersistentFont>(*this, key, plat::PersistentDataType::Font, font, size);
}

PersistentMatrix *PersistentDictionary::getMatrix(const std::string &key) {
    return plat::memberLookup::get<PersistentMatrix>(*this, key, plat::PersistentDataType::Matrix);
}

PersistentMatrix *PersistentDictionary::getOrCreateMatrix(const std::string &key, const TransformMatrix &value) {
    return plat::memberLookup::getOrCreate<PersistentMatrix>(*this, key, plat::PersistentDataType::Matrix, value);
}

PersistentPoint *PersistentDictionary::getPoint(const std::string &key) {
    return plat::memberLookup::get<PersistentPoint>(*this, key, plat::PersistentDataType::Point);
}

PersistentPoint *PersistentDictionary::getOrCreatePoint(const std::string &key, const Point &value) {
    return plat::memberLookup::getOrCreate<PersistentPoint>(*this, key, plat::PersistentDataType::Point, value);
}

PersistentRect *PersistentDictionary::getRect(const std::string &key) {
    return plat::memberLookup::get<PersistentRect>(*this, key, plat::PersistentDataType::Rect);
}

PersistentRect *PersistentDictionary::getOrCreateRect(const std::string &key, const Rect &value) {
    return plat::memberLookup::getOrCreate<PersistentRect>(*this, key, plat::PersistentDataType::Rect, value);
}

PersistentSize *PersistentDictionary::getSize(const std::string &key) {
    return plat::memberLookup::get<PersistentSize>(*this, key, plat::PersistentDataType::Size);
}

PersistentSize *PersistentDictionary::getOrCreateSize(const std::string &key, const Size &value) {
    return plat::memberLookup::getOrCreate<PersistentSize>(*this, key, plat::PersistentDataType::Size, value);
}

} // namespace aip
} // namespace qor
