#include "plat/qorplatPreferences.h"

#include "json/qorjsonWriter.h"
#include "plat/qorplatConstants.h"
#include "plat/qorplatFileSystem.h"
#include "plat/qorplatMemberLookup.h"
#include "plat/qorplatPersistentArray.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace plat {

Preferences::Preferences(json::Node *prefsAdopted, json::Node *rootAdopted)
    : PersistentVersionedData(prefsAdopted, PersistentDataType::Preferences), root_(rootAdopted) {
    ensureInteger(saveCountKey);
}

Preferences::~Preferences() { json::Node::release(root_); }

int64_t Preferences::saveCount() const {
    json::NodePtr n(nodeRef() ? nodeRef()->member(saveCountKey) : nullptr);
    return n ? n->int64Value() : 0;
}

bool Preferences::save(const std::string &path) {
    json::NodePtr count(nodeRef() ? nodeRef()->member(saveCountKey) : nullptr);
    if (count && count->type() == json::Number) {
        int64_t c = saveCount();
        count->setInt64(c == INT64_MAX ? c : c + 1);
    }
    // The document's own root, not the parent link of "Prefs": the same node may since have been added
    // to another container, which would then be written in its place.
    if (!root_) return false;
    if (!protectedPath_.empty() && path == protectedPath_) return false;
    return writeTextFile(path, json::writeJson(root_, true, 0));
}

bool Preferences::add(PersistentData *value) {
    return value && nodeRef() && value->nodeRef() && nodeRef()->addMember(value->nodeRef());
}

PersistentData *Preferences::member(const std::string &key) {
    return nodeRef() ? PersistentData::wrap(nodeRef()->member(key)) : nullptr;
}

bool Preferences::remove(PersistentData *value) {
    return value && nodeRef() && value->nodeRef() && nodeRef()->removeMember(value->nodeRef());
}

using namespace memberLookup;

PersistentArray *Preferences::getArray(const std::string &key) {
    return get<PersistentArray>(*this, key, PersistentDataType::Array);
}

PersistentArray *Preferences::getOrCreateArray(const std::string &key, const PersistentDataVector *values) {
    return getOrCreate<PersistentArray>(*this, key, PersistentDataType::Array, values);
}

PersistentBool *Preferences::getBool(const std::string &key) {
    return get<PersistentBool>(*this, key, PersistentDataType::Bool);
}

PersistentBool *Preferences::getOrCreateBool(const std::string &key, bool value) {
    return getOrCreate<PersistentBool>(*this, key, PersistentDataType::Bool, value);
}

PersistentDictionary *Preferences::getDictionary(const std::string &key) {
    return get<PersistentDictionary>(*this, key, PersistentDataType::Dictionary);
}

PersistentDictionary *Preferences::getOrCreateDictionary(const std::string &key, const PersistentDataVector *values) {
    return getOrCreate<PersistentDictionary>(*this, key, PersistentDataType::Dictionary, values);
}

PersistentNumber *Preferences::getNumber(const std::string &key) {
    return get<PersistentNumber>(*this, key, PersistentDataType::Number);
}

PersistentNumber *Preferences::getOrCreateNumber(const std::string &key, int64_t value) {
    return getOrCreate<PersistentNumber>(*this, key, PersistentDataType::Number, value);
}

PersistentNumber *Preferences::getOrCreateNumber(const std::string &key, double value) {
    return getOrCreate<PersistentNumber>(*this, key, PersistentDataType::Number, value);
}

PersistentString *Preferences::getString(const std::string &key) {
    return get<PersistentString>(*this, key, PersistentDataType::String);
}

PersistentString *Preferences::getOrCreateString(const std::string &key, const std::string &value) {
    return getOrCreate<PersistentString>(*this, key, PersistentDataType::String, value);
}

} // namespace plat
} // namespace qor
