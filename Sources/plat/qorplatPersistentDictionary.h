// A persistent JSON object: named persistent values with typed get and get-or-create operations.
// Every lookup goes through member() and every store through add(), so a subclass that recognises
// more kinds changes what all the typed getters find.
#pragma once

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
    virtual PersistentArray *getArray(const std::string &key);
    virtual PersistentArray *getOrCreateArray(const std::string &key, const PersistentDataVector *values);
    virtual PersistentBool *getBool(const std::string &key);
    virtual PersistentBool *getOrCreateBool(const std::string &key, bool value);
    virtual PersistentDictionary *getDictionary(const std::string &key);
    virtual PersistentDictionary *getOrCreateDictionary(const std::string &key, const PersistentDataVector *values);
    virtual PersistentNumber *getNumber(const std::string &key);
    virtual PersistentNumber *getOrCreateNumber(const std::string &key, int64_t value);
    virtual PersistentNumber *getOrCreateNumber(const std::string &key, double value);
    virtual PersistentString *getString(const std::string &key);
    virtual PersistentString *getOrCreateString(const std::string &key, const std::string &value);

protected:
    void addAll(const PersistentDataVector *values);
};

} // namespace plat
} // namespace qor
