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

#define QOR_GET(...) QOR_MEMBER_GET_DEFINITION(PersistentDictionary, __VA_ARGS__)
#define QOR_GET_OR_CREATE(...) QOR_MEMBER_GET_OR_CREATE_DEFINITION(PersistentDictionary, __VA_ARGS__)
QOR_HOST_MEMBER_GETTERS_HEAD(QOR_GET, QOR_GET_OR_CREATE)
QOR_HOST_MEMBER_GETTERS_TAIL(QOR_GET, QOR_GET_OR_CREATE)
#undef QOR_GET
#undef QOR_GET_OR_CREATE

} // namespace aip
} // namespace qor
