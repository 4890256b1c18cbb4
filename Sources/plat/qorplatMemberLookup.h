// How the containers of named persistent values (a dictionary, a preference document, and their
// host-aware forms) answer their typed get and get-or-create operations, each through its own member()
// and add(): a get keeps the looked-up value only when it has the kind and is of the class; a
// get-or-create makes a new value when the get finds none and offers it to add(), which refuses a key
// already taken, and returns it either way (then outside the container).
#pragma once

#include <string>

#include "plat/qorplatPersistentData.h"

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

template <class T, class Container> T *offer(Container &container, T *made) {
    container.add(made);
    return made;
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
