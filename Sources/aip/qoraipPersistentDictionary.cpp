/*
 * Makes a dictionary whose members come back as typed host values. member() wraps each JSON node
 * by its shape: an object carrying the members of a stored point, rectangle, colour, font or
 * matrix gets that wrapper, and an array gets the host-aware array. Any other object becomes a
 * dictionary of this same class, so nested lookups stay host-aware.
 */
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
    // A null node gives null without wrapping anything.
    if (!adopted) return nullptr;
    // The value is allocated before the reference leaves the holder: a failed allocation gives it back.
    json::NodePtr held(adopted);
    // Each branch detaches only when passing the node to the new wrapper. If that allocation
    // throws, held still owns the reference and gives it back.
    if (adopted->type() == json::Array) return new PersistentArray(held.detach());
    if (adopted->type() == json::Object) {
        // The first encoding whose members are all present decides.
        if (isArtboardPointObject(adopted)) return new PersistentArtboardPoint(held.detach());
        if (isArtboardRectObject(adopted)) return new PersistentArtboardRect(held.detach());
        if (isArtColorObject(adopted)) return new PersistentArtColor(held.detach());
        if (isColorObject(adopted)) return new PersistentColor(held.detach());
        if (isFontObject(adopted)) return new PersistentFont(held.detach());
        if (isMatrixObject(adopted)) return new PersistentMatrix(held.detach());
        if (isPointObject(adopted)) return new PersistentPoint(held.detach());
        if (isRectObject(adopted)) return new PersistentRect(held.detach());
        if (isSizeObject(adopted)) return new PersistentSize(held.detach());
        // An object matching no encoding still gets this host-aware dictionary, not the plain one.
        return new PersistentDictionary(held.detach());
    }
    // Strings, numbers and the other scalar kinds take the plain wrapping.
    return plat::PersistentData::wrap(held.detach());
}

plat::PersistentData *PersistentDictionary::member(const std::string &key) {
    // A dictionary without a node of its own has no members, so every key gives null.
    return nodeRef() ? wrapHostAware(nodeRef()->member(key)) : nullptr;
}

plat::PersistentDictionary *PersistentDictionary::getDictionary(const std::string &key) {
    // This is overridden so that nested dictionaries come back as this host-aware class rather
    // than the plain dictionary.
    return plat::memberLookup::get<PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary);
}

plat::PersistentDictionary *PersistentDictionary::getOrCreateDictionary(const std::string &key,
                                                                        const plat::PersistentDataVector *values) {
    // Created dictionaries are this class too, filled from values.
    return plat::memberLookup::getOrCreate<PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary, values);
}

// These names bind the generic definition macros to this class, so the shared lists expand into
// its member definitions. They are undefined right after use.
#define QOR_GET(...) QOR_MEMBER_GET_DEFINITION(PersistentDictionary, __VA_ARGS__)
#define QOR_GET_OR_CREATE(...) QOR_MEMBER_GET_OR_CREATE_DEFINITION(PersistentDictionary, __VA_ARGS__)
QOR_HOST_MEMBER_GETTERS_HEAD(QOR_GET, QOR_GET_OR_CREATE)
QOR_HOST_MEMBER_GETTERS_TAIL(QOR_GET, QOR_GET_OR_CREATE)
#undef QOR_GET
#undef QOR_GET_OR_CREATE

} // namespace aip
} // namespace qor
