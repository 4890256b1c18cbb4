/*
 * Preferences handles share one reference-counted record that holds a loaded document and its
 * detached root node, which the globals' prefsRegistry maps to the record. Loading gives the
 * target a fresh registered record and leaves other handles on the old one. Value, save and
 * version calls forward to the document and answer false, zero or empty when there is none. The
 * Iterator keeps its own dictionary handle over the document's root and its own copy of the
 * current key.
 */
#include "core/qorcorePreferences.h"

#include "aip/qoraipPreferences.h"
#include "aip/qoraipPersistentDictionary.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreIterData.h"

namespace qor {
namespace core {

__IntPrefsData::~__IntPrefsData() {
    delete document;
    document = nullptr;
    json::Node::release(node);
    node = nullptr;
}

Preferences::Preferences() : data_(new __IntPrefsData) { data_->refCount = 1; }

// A source with no record gets a fresh one instead of sharing null, so the copy always holds a
// record.
Preferences::Preferences(const Preferences &other) {
    if (other.data_) {
        data_ = other.data_;
        ++data_->refCount;
    } else {
        data_ = new __IntPrefsData;
        data_->refCount = 1;
    }
}

// Without reachable globals, only a record with neither document nor node is counted down, and
// freed at zero; any other record keeps its count and this handle keeps its pointer. With globals,
// the count drops, and at zero the node leaves the registry before the record is deleted; the
// pointer then ends null either way.
void Preferences::dropRecord() {
    CoreGlobals *globals = PrefData::reachableGlobals();
    if (!data_) return;
    if (!globals) {
        // As for preference values: a record that never held a document is still freed by its last handle.
        if (!data_->document && !data_->node && --data_->refCount <= 0) {
            delete data_;
            data_ = nullptr;
        }
        return;
    }
    if (--data_->refCount <= 0) {
        if (data_->node) globals->prefsRegistry.remove(data_->node);
        delete data_;
    }
    data_ = nullptr;
}

Preferences::~Preferences() { dropRecord(); }

Preferences &Preferences::operator=(const Preferences &other) {
    // Self-assignment, missing globals or a side without a record change nothing. The shared count
    // is raised before dropRecord, so assigning from a handle on the same record never frees it.
    if (&other == this || !PrefData::reachableGlobals() || !data_ || !other.data_) return *this;
    __IntPrefsData *shared = other.data_;
    ++shared->refCount;
    dropRecord();
    data_ = shared;
    return *this;
}

bool Preferences::isEmpty() const { return !document(); }

bool Preferences::load(const std::string &path) { return loadInto(path, *this); }

bool Preferences::loadInto(const std::string &path, Preferences &target) {
    CoreGlobals *globals = PrefData::reachableGlobals();
    if (!globals) return false;
    aip::Preferences *doc = aip::loadPreferencesFile(path);
    // A target without a record is refused, and the document just loaded is freed.
    if (!target.data_) {
        delete doc;
        return false;
    }
    // The old record is released first; the new one owns doc and its detached node, and is
    // registered under that node, which dropRecord later removes.
    target.dropRecord();
    target.data_ = new __IntPrefsData;
    target.data_->refCount = 1;
    target.data_->document = doc;
    target.data_->node = doc->node().detach();
    globals->prefsRegistry.insert(target.data_->node, target.data_);
    return true;
}

bool Preferences::loadedUnreadableFile(std::string &setAsideAs, std::string &reason) const {
    // False with no document or when nothing was found, leaving both strings untouched.
    if (!document() || !document()->unreadableFile().found) return false;
    setAsideAs = document()->unreadableFile().setAsidePath;
    reason = document()->unreadableFile().reason;
    return true;
}

bool Preferences::save(const std::string &path) { return document() && document()->save(path); }

int64_t Preferences::saveCount() const { return document() ? document()->saveCount() : 0; }

bool Preferences::addPref(const PrefData &pref) {
    return document() && prefDataImpl(pref) && document()->add(prefDataImpl(pref));
}

bool Preferences::getPref(const std::string &key, std::unique_ptr<PrefData> &out) {
    return document() && Access::handOut(document()->member(key), out);
}

bool Preferences::removePref(const PrefData &pref) {
    return document() && prefDataImpl(pref) && document()->remove(prefDataImpl(pref));
}

Preferences::Iterator Preferences::begin() const { return Iterator(*this); }

#define QOR_PREFERENCES_GETTER(name, parameters, arguments)                                                        \
    bool Preferences::name parameters {                                                                          \
        return PrefGetters<aip::Preferences, std::string>(document()).name arguments;                            \
    }
// Each generated getter forwards to PrefGetters over document(), which is null on an empty handle.
QOR_PREF_GETTERS(QOR_PREFERENCES_GETTER, std::string)
#undef QOR_PREFERENCES_GETTER

__IntPrefsIterData::~__IntPrefsIterData() {
    delete members;
    delete position;
}

Preferences::Iterator::Iterator(const Preferences &document) : data_(new __IntPrefsIterData) {
    // Without a document both members stay null, so the iterator starts at its end.
    if (!document.document()) return;
    // The iterator holds the "Prefs" object only when it reads as a plain dictionary.
    plat::PersistentData *members = new aip::PersistentDictionary(document.document()->node().detach());
    // Only the wrapped handle is kept: the temporary dictionary is deleted once wrapPrefData
    // returns, and a result that is not a dictionary leaves the iterator at its end.
    std::unique_ptr<PrefData> wrapped(wrapPrefData(members));
    delete members;
    if (!wrapped || wrapped->dataType() != PrefDataType::Dictionary) return;
    data_->members = dynamic_cast<DictionaryPref *>(wrapped.release());
    data_->position = firstMemberKey(*data_->members);
}

Preferences::Iterator::Iterator(const Iterator &other) : data_(new __IntPrefsIterData) {
    // Deep copies, so the two iterators advance independently.
    if (other.data_->members) data_->members = new DictionaryPref(*other.data_->members);
    if (other.data_->position) data_->position = new std::string(*other.data_->position);
}

Preferences::Iterator &Preferences::Iterator::operator=(const Iterator &other) {
    if (&other != this) {
        // Copy then swap: the copy's destructor frees the old state.
        Iterator copy(other);
        std::swap(data_, copy.data_);
    }
    return *this;
}

Preferences::Iterator::~Iterator() { destroyIterData(&data_); }

bool Preferences::Iterator::atEnd() const { return !data_->position; }

std::string Preferences::Iterator::key() const { return data_->position ? *data_->position : std::string(); }

bool Preferences::Iterator::current(std::unique_ptr<PrefData> &out) const {
    // position is only ever set after members, so members is non-null whenever position is.
    return data_->position && data_->members->getPref(*data_->position, out);
}

Preferences::Iterator &Preferences::Iterator::operator++() {
    if (data_->members) nextMemberKey(*data_->members, data_->position);
    return *this;
}

int32_t Preferences::versionNumber() const { return document() ? document()->versionNumber() : 0; }
bool Preferences::setVersionNumber(int32_t number) { return document() && document()->setVersionNumber(number); }
std::string Preferences::versionString() const { return document() ? document()->versionString() : std::string(); }
bool Preferences::setVersionString(const std::string &text) { return document() && document()->setVersionString(text); }

} // namespace core
} // namespace qor
