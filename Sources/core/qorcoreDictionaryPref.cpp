/*
 * Wraps a stored JSON dictionary as a preference handle. Each operation first resolves the stored
 * dictionary through store() and gives false when the handle holds none. Iterators keep their own
 * handle sharing the record, plus a heap-allocated current key. firstMemberKey and nextMemberKey
 * look the key up in the member map again at every step instead of holding a map position. The
 * typed getters are expanded from QOR_PREF_GETTERS with string keys.
 */
#include "core/qorcoreDictionaryPref.h"

#include "aip/qoraipPersistentDictionary.h"
#include "core/qorcoreIterData.h"
#include "core/qorcorePrefStored.h"

namespace qor {
namespace core {

DictionaryPref::DictionaryPref(const std::vector<PrefData*>* members, const std::string& name)
{
  // Without reachable globals no dictionary is made, and the handle stays empty.
  if (!reachableGlobals())
    return;
  // valuesOf turns the member handles into the stored values that the new dictionary is built
  // from.
  plat::PersistentDataVector values = valuesOf(members);
  adoptValue(new aip::PersistentDictionary(&values, name));
}

aip::PersistentDictionary* DictionaryPref::store() const
{
  return storedAs<aip::PersistentDictionary>(*this);
}

bool DictionaryPref::addPref(const PrefData& pref)
{
  // False when the handle has no dictionary or pref holds no stored value; otherwise the
  // dictionary's add decides the result.
  return store() && prefDataImpl(pref) && store()->add(prefDataImpl(pref));
}

bool DictionaryPref::getPref(const std::string& key, std::unique_ptr<PrefData>& out)
{
  // getPref reads the member through member() and leaves it in the dictionary, while takePref
  // below removes it through take(); both hand the result out through handOut.
  return store() && handOut(store()->member(key), out);
}

bool DictionaryPref::takePref(const std::string& key, std::unique_ptr<PrefData>& out)
{
  return store() && handOut(store()->take(key), out);
}

DictionaryPref::Iterator DictionaryPref::begin() const
{
  if (store())
    return Iterator(*this);
  // A handle without a dictionary walks a new empty one.
  return Iterator(DictionaryPref());
}

#define QOR_DICTIONARY_PREF_GETTER(name, parameters, arguments)                                              \
  bool DictionaryPref::name parameters                                                                       \
  {                                                                                                          \
    return PrefGetters<aip::PersistentDictionary, std::string>(store()).name arguments;                      \
  }
// Expands one forwarding method per getter the macro lists, each building a PrefGetters over this
// handle's dictionary with string keys.
QOR_PREF_GETTERS(QOR_DICTIONARY_PREF_GETTER, std::string)
#undef QOR_DICTIONARY_PREF_GETTER

std::string* firstMemberKey(const DictionaryPref& dictionary)
{
  aip::PersistentDictionary* store = storedAs<aip::PersistentDictionary>(dictionary);
  const json::MemberMap* members = store && store->nodeRef() ? store->nodeRef()->members() : nullptr;
  // The member map's first entry gives the smallest key; the caller owns the returned string and
  // frees it through nextMemberKey or the iterator data.
  return members && !members->empty() ? new std::string(members->begin()->first.view()) : nullptr;
}

void nextMemberKey(const DictionaryPref& dictionary, std::string*& position)
{
  if (!position)
    return;
  aip::PersistentDictionary* store = storedAs<aip::PersistentDictionary>(dictionary);
  const json::MemberMap* members = store && store->nodeRef() ? store->nodeRef()->members() : nullptr;
  // upper_bound finds the first key strictly greater than the current one, so a current key that
  // was removed still leads to its successor. Example: with keys "a" and "c" and position "b", the
  // step goes to "c".
  auto next = members ? members->upper_bound(*position) : nullptr;
  if (members && next != members->end()) {
    *position = std::string(next->first.view());
  } else {
    // Past the last key, the string is freed and position becomes null, which atEnd reads as the
    // end.
    delete position;
    position = nullptr;
  }
}

__IntDictPrefIterData::~__IntDictPrefIterData()
{
  delete dictionary;
  delete position;
}

DictionaryPref::Iterator::Iterator(const DictionaryPref& dictionary) : data_(new __IntDictPrefIterData)
{
  // The copied handle shares the record, so members added or removed during the walk are seen by
  // later steps.
  data_->dictionary = new DictionaryPref(dictionary);
  data_->position = firstMemberKey(dictionary);
}

DictionaryPref::Iterator::Iterator(const Iterator& other) : data_(new __IntDictPrefIterData)
{
  data_->dictionary = new DictionaryPref(*other.data_->dictionary);
  if (other.data_->position)
    data_->position = new std::string(*other.data_->position);
}

DictionaryPref::Iterator& DictionaryPref::Iterator::operator=(const Iterator& other)
{
  if (&other != this) {
    Iterator copy(other);
    // Copy-and-swap: the old data leaves with copy and is freed by its destructor.
    std::swap(data_, copy.data_);
  }
  return *this;
}

DictionaryPref::Iterator::~Iterator()
{
  destroyIterData(&data_);
}

bool DictionaryPref::Iterator::atEnd() const
{
  return !data_->position;
}

std::string DictionaryPref::Iterator::key() const
{
  return data_->position ? *data_->position : std::string();
}

bool DictionaryPref::Iterator::current(std::unique_ptr<PrefData>& out) const
{
  // getPref looks the key up again, so a member removed after the iterator reached it gives false
  // here.
  return data_->position && data_->dictionary->getPref(*data_->position, out);
}

DictionaryPref::Iterator& DictionaryPref::Iterator::operator++()
{
  nextMemberKey(*data_->dictionary, data_->position);
  return *this;
}

PrefData* DictionaryPref::clone() const
{
  return new DictionaryPref(*this);
}

} // namespace core
} // namespace qor
