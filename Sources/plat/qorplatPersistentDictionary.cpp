/*
 * A JSON object whose members are persistent values. add() attaches the value's node, and member()
 * wraps the stored node again on each call, so every lookup returns a newly allocated object.
 * take() wraps a member and then detaches it from the object.
 */
#include "plat/qorplatPersistentDictionary.h"

#include "plat/qorplatMemberLookup.h"
#include "plat/qorplatPersistentArray.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace plat {

PersistentDictionary::PersistentDictionary(json::Node *adopted)
    : PersistentData(adopted, PersistentDataType::Dictionary) {}

PersistentDictionary::PersistentDictionary(const PersistentDataVector *values, const std::string &key)
    : PersistentData(json::Node::create(json::Object, key), PersistentDataType::Dictionary) {
    addAll(values);
}

void PersistentDictionary::addAll(const PersistentDataVector *values) {
    if (!values) return;
    // Null entries reach add(), which rejects them. A rejected value is not reported.
    for (PersistentData *v : *values) add(v);
}

bool PersistentDictionary::add(PersistentData *value) {
    // Only the value's node is attached, and the value object stays with the caller. The result is
    // addMember's answer.
    return value && nodeRef() && value->nodeRef() && nodeRef()->addMember(value->nodeRef());
}

PersistentData *PersistentDictionary::member(const std::string &key) {
    return nodeRef() ? PersistentData::wrap(nodeRef()->member(key)) : nullptr;
}

PersistentData *PersistentDictionary::take(const std::string &key) {
    if (!nodeRef()) return nullptr;
    // Only used to test presence and to name the node to remove; member() below looks the key up
    // again and wraps its own reference.
    json::NodePtr stored(nodeRef()->member(key));
    if (!stored) return nullptr;
    // Null when the node's type has no persistent class (see wrap), yet the member is still
    // detached.
    PersistentData *value = member(key);
    // Removed even when it holds null and so gives no value.
    nodeRef()->removeMember(stored.get());
    return value;
}

#define QOR_GET(...) QOR_MEMBER_GET_DEFINITION(PersistentDictionary, __VA_ARGS__)
#define QOR_GET_OR_CREATE(...) QOR_MEMBER_GET_OR_CREATE_DEFINITION(PersistentDictionary, __VA_ARGS__)
// Expands the typed getters and get-or-create methods declared in the header through the shared
// member-lookup macros.
QOR_PLAIN_MEMBER_GETTERS(QOR_GET, QOR_GET_OR_CREATE)
#undef QOR_GET
#undef QOR_GET_OR_CREATE

} // namespace plat
} // namespace qor
