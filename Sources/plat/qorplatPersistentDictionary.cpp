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
    for (PersistentData *v : *values) add(v);
}

bool PersistentDictionary::add(PersistentData *value) {
    return value && nodeRef() && value->nodeRef() && nodeRef()->addMember(value->nodeRef());
}

PersistentData *PersistentDictionary::member(const std::string &key) {
    return nodeRef() ? PersistentData::wrap(nodeRef()->member(key)) : nullptr;
}

PersistentData *PersistentDictionary::take(const std::string &key) {
    if (!nodeRef()) return nullptr;
    json::NodePtr stored(nodeRef()->member(key));
    if (!stored) return nullptr;
    PersistentData *value = member(key);
    // Removed even when it holds null and so gives no value.
    nodeRef()->removeMember(stored.get());
    return value;
}

using namespace memberLookup;

PersistentArray *PersistentDictionary::getArray(const std::string &key) {
    return get<PersistentArray>(*this, key, PersistentDataType::Array);
}

PersistentArray *PersistentDictionary::getOrCreateArray(const std::string &key, const PersistentDataVector *values) {
    return getOrCreate<PersistentArray>(*this, key, PersistentDataType::Array, values);
}

PersistentBool *PersistentDictionary::getBool(const std::string &key) {
    return get<PersistentBool>(*this, key, PersistentDataType::Bool);
}

PersistentBool *PersistentDictionary::getOrCreateBool(const std::string &key, bool value) {
    return getOrCreate<PersistentBool>(*this, key, PersistentDataType::Bool, value);
}

PersistentDictionary *PersistentDictionary::getDictionary(const std::string &key) {
    return get<PersistentDictionary>(*this, key, PersistentDataType::Dictionary);
}

PersistentDictionary *PersistentDictionary::getOrCreateDictionary(const std::string &key,
                                                                  const PersistentDataVector *values) {
    return getOrCreate<PersistentDictionary>(*this, key, PersistentDataType::Dictionary, values);
}

PersistentNumber *PersistentDictionary::getNumber(const std::string &key) {
    return get<PersistentNumber>(*this, key, PersistentDataType::Number);
}

PersistentNumber *PersistentDictionary::getOrCreateNumber(const std::string &key, int64_t value) {
    return getOrCreate<PersistentNumber>(*this, key, PersistentDataType::Number, value);
}

PersistentNumber *PersistentDictionary::getOrCreateNumber(const std::string &key, double value) {
    return getOrCreate<PersistentNumber>(*this, key, PersistentDataType::Number, value);
}

PersistentString *PersistentDictionary::getString(const std::string &key) {
    return get<PersistentString>(*this, key, PersistentDataType::String);
}

PersistentString *PersistentDictionary::getOrCreateString(const std::string &key, const std::string &value) {
    return getOrCreate<PersistentString>(*this, key, PersistentDataType::String, value);
}

} // namespace plat
} // namespace qor
