// The client handle of one preference document: load it from a file, read or create typed values by
// key (handles bound to the document's tree), and save the whole document back.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/qorcoreDictionaryPref.h"
#include "core/qorcorePrefGetters.h"

namespace qor {
namespace aip {
class Preferences;
}
namespace core {

class __IntPrefsData {
public:
    virtual ~__IntPrefsData();
    __IntPrefsData() = default;
    __IntPrefsData(const __IntPrefsData&) = delete;
    __IntPrefsData& operator=(const __IntPrefsData&) = delete;
    int32_t refCount = 0;
    json::Node *node = nullptr;
    aip::Preferences *document = nullptr;
};

// The state of a document's member iterator: a dictionary handle over the "Prefs" object, or none, and
// the key of the current member (null once past the last, or over nothing).
class __IntPrefsIterData {
public:
    virtual ~__IntPrefsIterData();
    __IntPrefsIterData() = default;
    __IntPrefsIterData(const __IntPrefsIterData&) = delete;
    __IntPrefsIterData& operator=(const __IntPrefsIterData&) = delete;
    DictionaryPref *members = nullptr;
    std::string *position = nullptr;
};

class Preferences {
public:
    // Walks the top-level members of the document's "Prefs" object in the byte order of their keys; over
    // nothing for an empty handle. It remembers the current key, so removing the current member while
    // iterating is safe.
    class Iterator {
    public:
        explicit Iterator(const Preferences &document);
        Iterator(const Iterator &other);
        Iterator &operator=(const Iterator &other);
        ~Iterator();

        bool atEnd() const;
        // The current member's key; "" at the end.
        std::string key() const;
        // The current member as a new handle of its class (deleting what out held); false at the end or
        // when the member has gone.
        bool current(std::unique_ptr<PrefData> &out) const;
        // On to the member with the next greater key.
        Iterator &operator++();

    private:
        __IntPrefsIterData *data_;
    };

    Preferences();
    Preferences(const Preferences &other);
    virtual ~Preferences();

    virtual Preferences &operator=(const Preferences &other);
    virtual bool isEmpty() const;
    virtual bool load(const std::string &path);
    virtual bool save(const std::string &path);
    virtual int64_t saveCount() const;
    virtual bool addPref(const PrefData &pref);
    virtual bool getPref(const std::string &key, std::unique_ptr<PrefData> &out);
    virtual bool removePref(const PrefData &pref);
    virtual Iterator begin() const;
    QOR_PREF_GETTERS(QOR_PREF_GETTER_VIRTUAL, std::string)
    virtual int32_t versionNumber() const;
    virtual bool setVersionNumber(int32_t number);
    virtual std::string versionString() const;
    virtual bool setVersionString(const std::string &text);

    static bool loadInto(const std::string &path, Preferences &target);

    // True when the loaded file could not be read: it was moved aside to setAsideAs, or, when that
    // failed (reason says why), left where it is, and this document is never saved over it.
    virtual bool loadedUnreadableFile(std::string &setAsideAs, std::string &reason) const;

private:
    // Shares the handing out of handles with the preference handles.
    struct Access : PrefData {
        using PrefData::handOut;
    };
    aip::Preferences *document() const { return data_ ? data_->document : nullptr; }
    void dropRecord();
    __IntPrefsData *data_;
};

} // namespace core
} // namespace qor
