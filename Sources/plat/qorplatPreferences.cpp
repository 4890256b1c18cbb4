/*
 * A preference document holds two references: its "Prefs" object, through the base, and the root
 * document that contains it. save() raises the save counter inside "Prefs" and then writes the
 * whole root as indented JSON. Member lookups, stores and removals work on "Prefs" in the same way
 * as a persistent dictionary's. A path protected after a failed load is never written.
 */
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
    // Runs after the base constructor has added the version members, so a fresh "Prefs" ends up
    // with all three counters.
    ensureInteger(saveCountKey);
}

Preferences::~Preferences() { json::Node::release(root_); }

int64_t Preferences::saveCount() const {
    json::NodePtr n(nodeRef() ? nodeRef()->member(saveCountKey) : nullptr);
    return n ? n->int64Value() : 0;
}

bool Preferences::save(const std::string &path) {
    // Raised only when the member is a number. INT64_MAX stays as it is instead of wrapping to a
    // negative count.
    json::NodePtr count(nodeRef() ? nodeRef()->member(saveCountKey) : nullptr);
    if (count && count->type() == json::Number) {
        int64_t c = saveCount();
        // The counter is raised before the checks below, so a refused or failed save still counts:
        // 4 becomes 5 even when the write fails.
        count->setInt64(c == INT64_MAX ? c : c + 1);
    }
    // The document's own root, not the parent link of "Prefs": the same node may since have been added
    // to another container, which would then be written in its place.
    if (!root_) return false;
    // An empty protectedPath_ means nothing was protected. The comparison is on the exact string,
    // so another spelling of the same file is not caught.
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
    // False for a null value or node. Otherwise removeMember decides, matching the node itself
    // rather than its key.
    return value && nodeRef() && value->nodeRef() && nodeRef()->removeMember(value->nodeRef());
}

#define QOR_GET(...) QOR_MEMBER_GET_DEFINITION(Preferences, __VA_ARGS__)
#define QOR_GET_OR_CREATE(...) QOR_MEMBER_GET_OR_CREATE_DEFINITION(Preferences, __VA_ARGS__)
QOR_PLAIN_MEMBER_GETTERS(QOR_GET, QOR_GET_OR_CREATE)
#undef QOR_GET
#undef QOR_GET_OR_CREATE

} // namespace plat
} // namespace qor
