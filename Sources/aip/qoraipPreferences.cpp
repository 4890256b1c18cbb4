/*
 * Loads a preference file into a Preferences document and gives that document host-aware member
 * lookup. loadPreferencesFile reads and parses the text and builds a fresh root when the file is
 * missing or unusable. It makes sure the root holds an object under the prefs key and moves an
 * unusable file aside before returning the document. Macros generate the member getters, and the
 * dictionary getters are written out so that they build the host-aware dictionary type.
 */
#include "aip/qoraipPreferences.h"

#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentDictionary.h"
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
#include "json/qorjsonReader.h"
#include "plat/qorplatConstants.h"
#include "plat/qorplatFileSystem.h"
#include "utils/qorutilsStrings.h"
#include "win/WinBase.h"
#include "win/WinFileSystem.h"

namespace qor {
namespace aip {

Preferences::Preferences(json::Node *prefsAdopted, json::Node *rootAdopted)
    : plat::Preferences(prefsAdopted, rootAdopted) {
    // The save count is asked for as an integer member as soon as the document exists.
    ensureInteger(plat::saveCountKey);
}

plat::PersistentData *Preferences::member(const std::string &key) {
    // Member nodes are wrapped by the host-aware dictionary factory; a document without a node
    // gives null.
    return nodeRef() ? aip::PersistentDictionary::wrapHostAware(nodeRef()->member(key)) : nullptr;
}

#define QOR_GET(...) QOR_MEMBER_GET_DEFINITION(Preferences, __VA_ARGS__)
#define QOR_GET_OR_CREATE(...) QOR_MEMBER_GET_OR_CREATE_DEFINITION(Preferences, __VA_ARGS__)
QOR_HOST_MEMBER_GETTERS_HEAD(QOR_GET, QOR_GET_OR_CREATE)

plat::PersistentDictionary *Preferences::getHostDictionary(const std::string &key) {
    return plat::memberLookup::get<aip::PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary);
}

plat::PersistentDictionary *Preferences::getOrCreateHostDictionary(const std::string &key,
                                                                   const plat::PersistentDataVector *values) {
    return plat::memberLookup::getOrCreate<aip::PersistentDictionary>(*this, key, plat::PersistentDataType::Dictionary, values);
}

QOR_HOST_MEMBER_GETTERS_TAIL(QOR_GET, QOR_GET_OR_CREATE)
#undef QOR_GET
#undef QOR_GET_OR_CREATE

namespace qoraipPreferences_detail {
// Moves the file to the first free name path.unreadable, path.unreadable-2, ...; "" when it cannot.
std::string setAside(const std::string &path) {
    const std::u16string from = utils::utf8ToUtf16(path);
    // At most 100 names are tried: path.unreadable, then path.unreadable-2 up to
    // path.unreadable-100. A taken name is skipped, and a failed move ends the search with the
    // move's error left for GetLastError.
    for (int i = 1; i <= 100; ++i) {
        std::string to = path + ".unreadable" + (i > 1 ? "-" + std::to_string(i) : std::string());
        if (plat::pathExists(to)) continue;
        if (!MoveFileExW(from.c_str(), utils::utf8ToUtf16(to).c_str(), MOVEFILE_WRITE_THROUGH)) return std::string();
        return to;
    }
    // Reached only when all 100 names are taken; the error is set so that the caller's
    // GetLastError still gives a reason.
    SetLastError(ERROR_ALREADY_EXISTS);
    return std::string();
}
} // namespace qoraipPreferences_detail

Preferences *loadPreferencesFile(const std::string &path) {
    std::string text = plat::readTextFile(path);
    // The three bytes of a UTF-8 byte-order mark are dropped, so the parser starts at the first
    // real character.
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    json::Node *root = json::parseJson(text);
    // A root that parses but is not an object is treated like unparsable text.
    if (root && root->type() != json::Object) {
        json::Node::release(root);
        root = nullptr;
    }
    // Only a file that exists yet gave no object root counts as unusable; a missing file just
    // yields a new document.
    bool unusable = !root && plat::pathExists(path);
    if (!root) {
        root = json::Node::create(json::Object, std::string());
        root->addMember(json::NodePtr(json::Node::create(json::Object, plat::prefsKey)).get());
    }
    json::NodePtr prefs(root->member(plat::prefsKey));
    if (!prefs || prefs->type() != json::Object) {
        // An object root without an object "Prefs": a fresh "Prefs", the root's other members kept.
        if (prefs) root->removeMember(prefs.get());
        prefs = json::NodePtr(json::Node::create(json::Object, plat::prefsKey));
        root->addMember(prefs.get());
    }
    // The document adopts both the detached prefs node and the root.
    auto *document = new Preferences(prefs.detach(), root);
    if (unusable) {
        const std::string aside = qoraipPreferences_detail::setAside(path);
        // An empty result means the move failed, so the document is told to refuse saving over the
        // path and is given the system error text as the reason.
        if (aside.empty())
            document->protectPath(path, plat::systemErrorText(GetLastError()));
        else
            document->noteSetAside(aside);
    }
    return document;
}

} // namespace aip
} // namespace qor
