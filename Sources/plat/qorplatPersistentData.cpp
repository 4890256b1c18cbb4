/*
 * Base of the persistent values. Each object holds one counted reference to a JSON node, together
 * with a kind. wrap() turns an adopted node into the persistent class that matches the node's JSON
 * type. The key is the node's name, the destructor gives the held reference back, and node() hands
 * out a further reference.
 */
#include "plat/qorplatPersistentData.h"

#include "plat/qorplatPersistentArray.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace plat {

PersistentData::~PersistentData() { json::Node::release(node_); }

PersistentDataType PersistentData::kind() const { return kind_; }

// With no node the key is empty, and setKey then does nothing.
std::string PersistentData::key() const { return node_ ? node_->name() : std::string(); }

void PersistentData::setKey(const std::string &key) {
    if (node_) node_->setName(key);
}

// Retained before it is wrapped, so the returned holder and this object each own one reference.
json::NodePtr PersistentData::node() const { return json::NodePtr(json::Node::retain(node_)); }

PersistentData *PersistentData::wrap(json::Node *adopted) {
    // Takes the reference over. If no case below matches the node's type, the holder releases the
    // node at return and the result is null.
    if (!adopted) return nullptr;
    // The value is allocated before the reference leaves the holder: a failed allocation gives it back.
    json::NodePtr held(adopted);
    switch (adopted->type()) {
    case json::Bool: return new PersistentBool(held.detach());
    case json::Number: return new PersistentNumber(held.detach());
    case json::String: return new PersistentString(held.detach());
    case json::Array: return new PersistentArray(held.detach());
    case json::Object: return new PersistentDictionary(held.detach());
    default: return nullptr;
    }
}

} // namespace plat
} // namespace qor
