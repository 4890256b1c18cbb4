// A persistent JSON object: named persistent values with typed get and get-or-create operations.
// Every lookup goes through member() and every store through add(), so a subclass that recognises
// more kinds changes what all the typed getters find.
#pragma once

#include "plat/qorplatMemberLookup.h"
#include "plat/qorplatPersistentData.h"

namespace qor {
namespace plat {

class PersistentArray;
class PersistentBool;
class PersistentNumber;
class PersistentString;

class PersistentDictionary : public PersistentData {
public:
    explicit PersistentDictionary(json::Node *adopted);
    // A new object named key holding the values (by node, first of equal keys wins); values may be null.
    PersistentDictionary(const PersistentDataVector *values, const std::string &key);

    virtual bool add(PersistentData *value);
    virtual PersistentData *member(const std::string &key);
    virtual PersistentData *take(const std::string &key);
    QOR_PLAIN_MEMBER_GETTERS(QOR_MEMBER_GET_DECLARATION, QOR_MEMBER_GET_OR_CREATE_DECLARATION)

protected:
    void addAll(const PersistentDataVector *values);
};

} // namespace plat
} // namespace qor
