// How the containers of named persistent values (a dictionary, a preference document, and their
// host-aware forms) answer their typed get and get-or-create operations, each through its own member()
// and add(): a get keeps the looked-up value only when it has the kind and is of the class; a
// get-or-create makes a new value when the get finds none and offers it to add(), which refuses a key
// already taken, and returns it either way (then outside the container).
#pragma once

#include <memory>
#include <string>

#include "plat/qorplatPersistentData.h"

// The plain typed getters of a dictionary and of a preference document, in their order:
// GET(class, name, kind) and GET_OR_CREATE(class, name, kind, (parameters after the key), (arguments)).
#define QOR_PLAIN_MEMBER_GETTERS(GET, GET_OR_CREATE)                                                         \
    GET(PersistentArray, getArray, Array)                                                                    \
    GET_OR_CREATE(PersistentArray, getOrCreateArray, Array, (const PersistentDataVector *values), (values))  \
    GET(PersistentBool, getBool, Bool)                                                                       \
    GET_OR_CREATE(PersistentBool, getOrCreateBool, Bool, (bool value), (value))                              \
    GET(PersistentDictionary, getDictionary, Dictionary)                                                     \
    GET_OR_CREATE(PersistentDictionary, getOrCreateDictionary, Dictionary, (const PersistentDataVector *values), \
                  (values))                                                                                  \
    GET(PersistentNumber, getNumber, Number)                                                                 \
    GET_OR_CREATE(PersistentNumber, getOrCreateNumber, Number, (int64_t value), (value))                     \
    GET_OR_CREATE(PersistentNumber, getOrCreateNumber, Number, (double value), (value))                      \
    GET(PersistentString, getString, String)                                                                 \
    GET_OR_CREATE(PersistentString, getOrCreateString, String, (const std::string &value), (value))

#define QOR_MEMBER_LIST(...) __VA_ARGS__
#define QOR_MEMBER_GET_DECLARATION(T, name, kind) virtual T *name(const std::string &key);
#define QOR_MEMBER_GET_OR_CREATE_DECLARATION(T, name, kind, parameters, arguments)                           \
    virtual T *name(const std::string &key, QOR_MEMBER_LIST parameters);
// The definitions in Container, each through the container's own member() and add().
#define QOR_MEMBER_GET_DEFINITION(Container, T, name, kind)                                                  \
    T *Container::name(const std::string &key) {                                                            \
        return ::qor::plat::memberLookup::get<T>(*this, key, ::qor::plat::PersistentDataType::kind);         \
    }
#define QOR_MEMBER_GET_OR_CREATE_DEFINITION(Container, T, name, kind, parameters, arguments)                 \
    T *Container::name(const std::string &key, QOR_MEMBER_LIST parameters) {                                \
        return ::qor::plat::memberLookup::getOrCreate<T>(*this, key, ::qor::plat::PersistentDataType::kind,  \
                                                         QOR_MEMBER_LIST arguments);                         \
    }

namespace qor {
namespace plat {
namespace memberLookup {

template <class T> T *keep(PersistentData *value, PersistentDataType kind) {
    T *typed = value && value->kind() == kind ? dynamic_cast<T *>(value) : nullptr;
    if (!typed) delete value;
    return typed;
}

template <class T, class Container> T *get(Container &container, const std::string &key, PersistentDataType kind) {
    return keep<T>(container.member(key), kind);
}

// Held until add() returns, so that a failing add gives the new value back.
template <class T, class Container> T *offer(Container &container, T *made) {
    std::unique_ptr<T> held(made);
    container.add(made);
    return held.release();
}

// The new value is made as T(defaults..., key).
template <class T, class Container, class... Defaults>
T *getOrCreate(Container &container, const std::string &key, PersistentDataType kind, const Defaults &...defaults) {
    T *found = get<T>(container, key, kind);
    return found ? found : offer(container, new T(defaults..., key));
}

} // namespace memberLookup
} // namespace plat
} // namespace qor
