/*
 * Wraps a JSON array node as a persistent array and offers index-based access, insertion, removal
 * and typed getters. Each element is handed out as a fresh PersistentData wrapper made by wrap(),
 * which the caller owns. clear() and keep() delete such wrappers when they are done with them.
 * Every typed get-or-create first tries the typed get. When that finds nothing, it builds a value
 * with an empty key and passes it to inserted() at the same index.
 */
#include "plat/qorplatPersistentArray.h"

#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentDictionary.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"

namespace qor {
namespace plat {

PersistentArray::PersistentArray(json::Node *adopted) : PersistentData(adopted, PersistentDataType::Array) {}

// Null entries and entries without a node are skipped; the rest have their nodes appended in the
// vector's order.
PersistentArray::PersistentArray(const PersistentDataVector *values, const std::string &key)
    : PersistentData(json::Node::create(json::Array, key), PersistentDataType::Array) {
    if (values)
        for (PersistentData *v : *values)
            if (v && v->nodeRef()) nodeRef()->appendElement(v->nodeRef());
}

// An array without a node counts as empty, so each index-based call below then refuses or returns
// null.
uint32_t PersistentArray::count() const { return nodeRef() ? nodeRef()->elementCount() : 0; }

PersistentData *PersistentArray::elementAt(uint32_t index) {
    return nodeRef() ? PersistentData::wrap(nodeRef()->elementAt(index)) : nullptr;
}

bool PersistentArray::append(PersistentData *value) {
    return value && nodeRef() && value->nodeRef() && nodeRef()->appendElement(value->nodeRef());
}

PersistentData *PersistentArray::removeLast() {
    uint32_t n = count();
    return n ? removeAt(n - 1) : nullptr;
}

bool PersistentArray::insertAt(uint32_t index, PersistentData *value) {
    // An index equal to the count is accepted and places the value at the end: with 3 elements,
    // index 3 passes and index 4 is refused.
    if (index > count()) return false;
    // The element nodes stay in place (and stay the same objects); a Null element is kept too. The
    // answer is true whether or not the array accepts the value.
    if (value && nodeRef() && value->nodeRef()) nodeRef()->insertElementAt(index, value->nodeRef());
    return true;
}

PersistentData *PersistentArray::removeAt(uint32_t index) {
    if (index >= count()) return nullptr;
    // The wrapper is made before the node leaves the array, so the caller gets the removed element
    // back.
    PersistentData *value = elementAt(index);
    nodeRef()->removeElementAt(index);
    return value;
}

// Removing from the end keeps the remaining indices unchanged, and each returned wrapper is freed
// at once.
void PersistentArray::clear() {
    while (count() > 0) delete removeLast();
}

PersistentArray *PersistentArray::getArray(uint32_t index) {
    // When the element is missing, is not an array or fails the cast, keep deletes the wrapper and
    // null is returned.
    return keep<PersistentArray>(elementAt(index), PersistentDataType::Array);
}

PersistentArray *PersistentArray::getOrCreateArray(uint32_t index, const PersistentDataVector *values) {
    PersistentArray *found = getArray(index);
    // A new array is built only when the element is missing or of another kind; it gets an empty
    // key because array elements have no names.
    return found ? found : inserted<PersistentArray>(index, new PersistentArray(values, std::string()));
}

PersistentBool *PersistentArray::getBool(uint32_t index) {
    return keep<PersistentBool>(elementAt(index), PersistentDataType::Bool);
}

PersistentBool *PersistentArray::getOrCreateBool(uint32_t index, bool value) {
    PersistentBool *found = getBool(index);
    return found ? found : inserted<PersistentBool>(index, new PersistentBool(value, std::string()));
}

PersistentDictionary *PersistentArray::getDictionary(uint32_t index) {
    return keep<PersistentDictionary>(elementAt(index), PersistentDataType::Dictionary);
}

PersistentDictionary *PersistentArray::getOrCreateDictionary(uint32_t index, const PersistentDataVector *values) {
    PersistentDictionary *found = getDictionary(index);
    return found ? found : inserted<PersistentDictionary>(index, new PersistentDictionary(values, std::string()));
}

PersistentNumber *PersistentArray::getNumber(uint32_t index) {
    return keep<PersistentNumber>(elementAt(index), PersistentDataType::Number);
}

PersistentNumber *PersistentArray::getOrCreateNumber(uint32_t index, int64_t value) {
    PersistentNumber *found = getNumber(index);
    return found ? found : inserted<PersistentNumber>(index, new PersistentNumber(value, std::string()));
}

// Same as the integer overload, but the new number is built from a double.
PersistentNumber *PersistentArray::getOrCreateNumber(uint32_t index, double value) {
    PersistentNumber *found = getNumber(index);
    return found ? found : inserted<PersistentNumber>(index, new PersistentNumber(value, std::string()));
}

PersistentString *PersistentArray::getString(uint32_t index) {
    return keep<PersistentString>(elementAt(index), PersistentDataType::String);
}

PersistentString *PersistentArray::getOrCreateString(uint32_t index, const std::string &value) {
    PersistentString *found = getString(index);
    return found ? found : inserted<PersistentString>(index, new PersistentString(value, std::string()));
}

} // namespace plat
} // namespace qor
