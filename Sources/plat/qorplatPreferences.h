// A preference document: the "Prefs" object of a root object, with a save counter, a version number
// and string, and the save that writes the whole root to a file.
#pragma once

#include "plat/qorplatMemberLookup.h"
#include "plat/qorplatPersistentVersionedData.h"

namespace qor {
namespace plat {

class PersistentArray;
class PersistentBool;
class PersistentDictionary;
class PersistentNumber;
class PersistentString;

class Preferences : public PersistentVersionedData {
public:
    // Adopts both references: the "Prefs" member and the root object that holds it.
    Preferences(json::Node *prefsAdopted, json::Node *rootAdopted);
    ~Preferences() override;

    // Raises "SaveCount" (saturating), then writes the root, indented, to the path. The file is replaced
    // whole or not at all.
    virtual bool save(const std::string &path);
    virtual int64_t saveCount() const;
    // The members of "Prefs", as a persistent dictionary has them: every typed get looks up through
    // member() and every get-or-create stores through add().
    virtual bool add(PersistentData *value);
    virtual PersistentData *member(const std::string &key);
    // Removes that very node from "Prefs".
    virtual bool remove(PersistentData *value);
    QOR_PLAIN_MEMBER_GETTERS(QOR_MEMBER_GET_DECLARATION, QOR_MEMBER_GET_OR_CREATE_DECLARATION)

    json::Node *rootRef() const { return root_; }

    // What the loader did with a file it could not read: moved it aside to setAsidePath, or, when that
    // failed (for the system's reason), kept it where it is and never saves this document over it, so
    // that the user's file is never replaced by an empty document.
    struct Unreadable {
        bool found = false;
        std::string setAsidePath;
        std::string reason;
    };
    void noteSetAside(const std::string &setAsidePath) { unreadable_ = {true, setAsidePath, std::string()}; }
    void protectPath(const std::string &path, const std::string &reason) {
        protectedPath_ = path;
        unreadable_ = {true, std::string(), reason};
    }
    const Unreadable &unreadableFile() const { return unreadable_; }

private:
    json::Node *root_;
    std::string protectedPath_;
    Unreadable unreadable_;
};

} // namespace plat
} // namespace qor
