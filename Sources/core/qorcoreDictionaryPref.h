// The preference handle of a named group of preference values (a JSON object): adding, looking up and
// taking out members, iteration in key order, and the typed get and get-or-create operations by name.
#pragma once

#include "core/qorcorePrefData.h"
#include "core/qorcorePrefGetters.h"

#include <memory>
#include <string>
#include <vector>

namespace qor {
namespace aip {
class PersistentDictionary;
}
namespace core {

class DictionaryPref;

// The state of a member iterator: a handle sharing the iterated dictionary's record and the key of the
// current member (null once past the last).
class __IntDictPrefIterData
{
public:
  virtual ~__IntDictPrefIterData();
  __IntDictPrefIterData() = default;
  __IntDictPrefIterData(const __IntDictPrefIterData&) = delete;
  __IntDictPrefIterData& operator=(const __IntDictPrefIterData&) = delete;
  DictionaryPref* dictionary = nullptr;
  std::string* position = nullptr;
};

class DictionaryPref : public PrefData
{
public:
  // Walks the members in the byte order of their keys. It remembers the current key, not a place in the
  // member map, so removing the current member while iterating is safe.
  class Iterator
  {
  public:
    explicit Iterator(const DictionaryPref& dictionary);
    Iterator(const Iterator& other);
    Iterator& operator=(const Iterator& other);
    ~Iterator();

    bool atEnd() const;
    // The current member's key; "" at the end.
    std::string key() const;
    // The current member as a new handle of its class (deleting what out held); false at the end or
    // when the member has gone.
    bool current(std::unique_ptr<PrefData>& out) const;
    // On to the member with the next greater key.
    Iterator& operator++();

  private:
    __IntDictPrefIterData* data_;
  };

  // A new dictionary named name holding the values of members (first of equal keys wins; null
  // entries and empty handles left out). Empty when the plug-in's globals are not reachable.
  explicit DictionaryPref(const std::vector<PrefData*>* members = nullptr,
                          const std::string& name = std::string());
  DictionaryPref(const DictionaryPref& other) = default;
  virtual DictionaryPref& operator=(const DictionaryPref& other) = default;
  using PrefData::operator=;
  PrefData* clone() const override;

  virtual bool addPref(const PrefData& pref);
  virtual bool getPref(const std::string& key, std::unique_ptr<PrefData>& out);
  virtual bool takePref(const std::string& key, std::unique_ptr<PrefData>& out);
  virtual Iterator begin() const;
  QOR_PREF_GETTERS(QOR_PREF_GETTER_VIRTUAL, std::string)

private:
  aip::PersistentDictionary* store() const;
};

// The smallest member key of the dictionary, or null; and the key after position in byte order
// (replacing it), or null past the last. The member iterators of dictionaries and documents step so.
std::string* firstMemberKey(const DictionaryPref& dictionary);
void nextMemberKey(const DictionaryPref& dictionary, std::string*& position);

} // namespace core
} // namespace qor
