/*
 * Gives a persistent object an integer version number and a version string, each added when the
 * constructor finds it missing. Reads give 0 or an empty string when the node or the member is
 * absent. Writes then fail and report false.
 */
#include "plat/qorplatPersistentVersionedData.h"

#include "plat/qorplatConstants.h"

namespace qor {
namespace plat {

PersistentVersionedData::PersistentVersionedData(json::Node *adopted, PersistentDataType kind)
    : PersistentData(adopted, kind) {
    ensureInteger(versionNumberKey);
    // member() hands back a reference that the temporary holder releases; only its presence
    // matters.
    if (nodeRef() && !json::NodePtr(nodeRef()->member(versionStringKey)))
        nodeRef()->addMember(json::NodePtr(json::Node::createString(versionStringKey, std::string())).get());
}

void PersistentVersionedData::ensureInteger(const std::string &key) {
    if (nodeRef() && !json::NodePtr(nodeRef()->member(key)))
        nodeRef()->addMember(json::NodePtr(json::Node::createInt64(key, 0)).get());
}

int32_t PersistentVersionedData::versionNumber() const {
    json::NodePtr n(nodeRef() ? nodeRef()->member(versionNumberKey) : nullptr);
    // Keeps the low 32 bits of the stored 64-bit value and reads them as signed: 4294967297 gives
    // 1, and 4294967295 gives -1.
    return n ? static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(n->int64Value()))) : 0;
}

bool PersistentVersionedData::setVersionNumber(int32_t number) {
    json::NodePtr n(nodeRef() ? nodeRef()->member(versionNumberKey) : nullptr);
    // False when the member is missing; otherwise setInt64's result.
    return n && n->setInt64(number);
}

std::string PersistentVersionedData::versionString() const {
    json::NodePtr n(nodeRef() ? nodeRef()->member(versionStringKey) : nullptr);
    // valueAsString gives the member's text whatever the member's type.
    return n ? n->valueAsString() : std::string();
}

bool PersistentVersionedData::setVersionString(const std::string &text) {
    json::NodePtr n(nodeRef() ? nodeRef()->member(versionStringKey) : nullptr);
    return n && n->setString(text);
}

} // namespace plat
} // namespace qor
