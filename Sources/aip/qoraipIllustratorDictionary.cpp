/*
 * Wraps one host dictionary reference in a counted, registered object, in the same way as the
 * array wrapper, with string keys turned into host keys by hostKey. Every keyed method refuses
 * keys that are empty or start with '-', and the nested Iterator skips them, so such entries stay
 * invisible here. Each setter first deletes the key's current entry through prepareSet and stores
 * only when that delete reports success. The Iterator walks the host's dictionary iterator, and
 * clear uses it to delete each visible key.
 */
#include "aip/qoraipIllustratorDictionary.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostRefs.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustratorArray.h"
#include "aip/qoraipIllustratorEntry.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"
#include "aip/qoraipUID.h"

namespace qor {
namespace aip {

namespace qoraipIllustratorDictionary_detail {
DictKey hostKey(const std::string& key)
{
  // dictionarySuite is not checked here; every caller checks it first.
  return dictionarySuite->keyFromText(key.c_str());
}
} // namespace qoraipIllustratorDictionary_detail

void IllustratorDictionary::acquireSuites()
{
  acquireSuite(arraySuite, kArraySuiteName, kArraySuiteVersion);
  acquireSuite(dictionarySuite, kDictionarySuiteName, kDictionarySuiteVersion);
  acquireSuite(entrySuite, kEntrySuiteName, kEntrySuiteVersion);
  acquireDocumentSuite();
  acquireSuite(unicodeStringSuite, kUnicodeStringSuiteName, kUnicodeStringSuiteVersion);
}

IllustratorDictionary::IllustratorDictionary(DictHandle dictionary) : dictionary_(dictionary)
{
  acquireSuites();
  // Registration in the constructor is what lets getOrCreate find this wrapper later.
  registerWrapper(&PluginGlobals::dictionaryWrappers, dictionary_, this);
}

IllustratorDictionary::~IllustratorDictionary()
{
  if (!dictionary_)
    return;
  unregisterWrapper(&PluginGlobals::dictionaryWrappers, dictionary_, this);
  // The host reference is given back only while the host has a current document.
  if (dictionarySuite && hostHasDocument())
    dictionarySuite->releaseDictionary(dictionary_);
  dictionary_ = nullptr;
}

IllustratorDictionary* IllustratorDictionary::getOrCreate(DictHandle dictionary)
{
  return getOrCreateWrapper(&PluginGlobals::dictionaryWrappers, dictionary);
}

IllustratorDictionary* IllustratorDictionary::adopt(DictHandle dictionary)
{
  acquireSuites();
  // The suites are acquired first so the give-back lambda finds dictionarySuite set.
  return adoptHostRef(&PluginGlobals::dictionaryWrappers, dictionary,
                      [](DictHandle d) { dictionarySuite->releaseDictionary(d); });
}

IllustratorDictionary* IllustratorDictionary::forArt(ArtHandle art)
{
  // Without a reference or the plug-in's globals, no suite is touched.
  if (!art || !wrapperGlobals())
    return nullptr;
  // The art suite is acquired only here, as no other method of this wrapper uses it.
  acquireSuite(artSuite, kArtSuiteName, kArtSuiteVersion);
  acquireSuites();
  DictHandle dictionary = nullptr;
  if (!artSuite || artSuite->getArtDictionary(art, &dictionary) != 0)
    return nullptr;
  // The dictionary reference the host hands out is adopted for the caller.
  return adopt(dictionary);
}

IllustratorDictionary* IllustratorDictionary::fromArray(ArrayHandle array, int32_t index)
{
  if (!array || !wrapperGlobals())
    return nullptr;
  acquireSuites();
  DictHandle dictionary = nullptr;
  if (!arraySuite || arraySuite->getArrayDictionary(array, index, &dictionary) != 0)
    return nullptr;
  return adopt(dictionary);
}

void IllustratorDictionary::release()
{
  if (--count_ <= 0)
    delete this;
}

bool IllustratorDictionary::allowedKey(const std::string& key)
{
  // For example, "" and "-x" are refused, while "x-" is allowed.
  return !key.empty() && key[0] != '-';
}

bool IllustratorDictionary::hasKey(const std::string& key) const
{
  if (!allowedKey(key) || !dictionarySuite)
    return false;
  return dictionarySuite->dictionaryHasKey(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key)) != 0;
}

bool IllustratorDictionary::deleteEntry(const std::string& key)
{
  if (!allowedKey(key) || !dictionarySuite)
    return false;
  return dictionarySuite->deleteDictionaryEntry(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key)) ==
         0;
}

IllustratorEntry* IllustratorDictionary::getEntry(const std::string& key) const
{
  if (!allowedKey(key) || !dictionarySuite)
    return nullptr;
  // A null entry from the host makes adopt return null.
  return IllustratorEntry::adopt(
      dictionarySuite->getDictionaryEntry(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key)));
}

IllustratorDictionary* IllustratorDictionary::getDictionary(const std::string& key) const
{
  if (!allowedKey(key) || !dictionarySuite || !wrapperGlobals())
    return nullptr;
  DictHandle nested = nullptr;
  if (dictionarySuite->getDictionaryDictionary(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                               &nested) != 0)
    return nullptr;
  // A failed host call gives null before anything is adopted.
  return adopt(nested);
}

IllustratorArray* IllustratorDictionary::getArray(const std::string& key) const
{
  if (!allowedKey(key) || !dictionarySuite)
    return nullptr;
  ArrayHandle nested = nullptr;
  if (dictionarySuite->getDictionaryArray(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                          &nested) != 0)
    return nullptr;
  // The nested array reference is adopted through the array wrapper's registry.
  return IllustratorArray::adopt(nested);
}

UID* IllustratorDictionary::getUID(const std::string& key) const
{
  IllustratorEntry* entry = getEntry(key);
  if (!entry)
    return nullptr;
  // Only an entry of type 18 yields a UID, and the entry's count is given back either way.
  UID* uid = entry->type() == 18 ? entry->uid() : nullptr;
  entry->release();
  return uid;
}

Art* IllustratorDictionary::getArt(const std::string& key) const
{
  UID* uid = getUID(key);
  if (!uid)
    return nullptr;
  Art* art = uid->artObject();
  // The UID's count is given back once the art object exists.
  uid->release();
  return art;
}

bool IllustratorDictionary::prepareSet(const std::string& key)
{
  // Short-circuiting runs the delete only for an allowed key with the suite present, and a set
  // fails whenever that delete does not return 0.
  return allowedKey(key) && dictionarySuite && deleteEntry(key);
}

bool IllustratorDictionary::setEntry(const std::string& key, IllustratorEntry* entry)
{
  if (!entry || !prepareSet(key))
    return false;
  // The entry reference consumed by the store is added first, as in the array wrapper.
  entrySuite->addEntryRef(entry->hostHandle());
  return dictionarySuite->setDictionaryEntry(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                             entry->hostHandle()) == 0;
}

bool IllustratorDictionary::setBool(const std::string& key, bool value)
{
  return prepareSet(key) && dictionarySuite->setDictionaryBoolean(
                                dictionary_, qoraipIllustratorDictionary_detail::hostKey(key), value ? 1 : 0) == 0;
}

bool IllustratorDictionary::setInteger(const std::string& key, int64_t value)
{
  // Only the low 32 bits are kept, so 4294967297 is stored as 1.
  return prepareSet(key) &&
         dictionarySuite->setDictionaryInteger(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                               static_cast<int32_t>(static_cast<uint32_t>(value))) == 0;
}

bool IllustratorDictionary::setReal(const std::string& key, double value)
{
  // The real is made finite and in float range first, so NaN is stored as 0.
  return prepareSet(key) && dictionarySuite->setDictionaryReal(
                                dictionary_, qoraipIllustratorDictionary_detail::hostKey(key), safeHostReal(value)) == 0;
}

bool IllustratorDictionary::setDictionary(const std::string& key, IllustratorDictionary* value)
{
  return value && prepareSet(key) &&
         dictionarySuite->setDictionaryDictionary(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                                  value->hostHandle()) == 0;
}

bool IllustratorDictionary::setArray(const std::string& key, IllustratorArray* value)
{
  return value && prepareSet(key) &&
         dictionarySuite->setDictionaryArray(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                             value->hostHandle()) == 0;
}

bool IllustratorDictionary::setString(const std::string& key, const std::string& value)
{
  if (!prepareSet(key))
    return false;
  // The UTF-8 value is converted to a host Unicode string only after the old entry is gone.
  ai::HostUnicodeString text = utf8ToHostString(value);
  return dictionarySuite->setDictionaryUnicodeString(dictionary_, qoraipIllustratorDictionary_detail::hostKey(key),
                                                     text.handle()) == 0;
}

bool IllustratorDictionary::setUID(const std::string& key, UID* uid)
{
  // The key is checked before the entry is built, so a refused key creates no entry.
  if (!uid || !allowedKey(key))
    return false;
  IllustratorEntry* entry = IllustratorEntry::fromUID(uid);
  if (!entry)
    return false;
  bool ok = setEntry(key, entry);
  // The count from fromUID is given back; the host holds its own reference through the store.
  entry->release();
  return ok;
}

bool IllustratorDictionary::setArt(const std::string& key, Art* art)
{
  if (!art || !allowedKey(key))
    return false;
  IllustratorEntry* entry = IllustratorEntry::fromArt(art);
  if (!entry)
    return false;
  bool ok = setEntry(key, entry);
  // The count from fromArt is given back whether or not the store succeeded.
  entry->release();
  return ok;
}

bool IllustratorDictionary::clear()
{
  // The iterator skips hidden keys, so clear deletes only the visible entries.
  Iterator it(this);
  while (!it.atEnd()) {
    // The iterator leaves the entry before it is deleted.
    std::string key = it.key();
    it.next();
    // The first failed delete stops the loop and returns false, and entries deleted before it stay
    // deleted.
    if (!allowedKey(key) || !deleteEntry(key))
      return false;
  }
  return true;
}

// ---- Iterator ----

IllustratorDictionary::Iterator::Iterator(IllustratorDictionary* dictionary) : dictionary_(dictionary)
{
  // Only the iterator suite is acquired here; dictionarySuite comes from the dictionary wrapper's
  // own acquisition.
  acquireSuite(dictionaryIteratorSuite, kDictionaryIteratorSuiteName, kDictionaryIteratorSuiteVersion);
  // If the dictionary is null, the suite is missing or creation fails, the iterator stays null and
  // atEnd is true at once.
  if (!dictionary_ || !dictionarySuite ||
      dictionarySuite->newDictIterator(dictionary_->hostHandle(), &iterator_) != 0)
    iterator_ = nullptr;
  // Hidden keys at the start are skipped, so the first key() is already a visible one.
  skipHidden();
}

IllustratorDictionary::Iterator::~Iterator()
{
  // The host iterator is released only while a document is open, like the wrapped references.
  if (iterator_ && dictionaryIteratorSuite && hostHasDocument())
    dictionaryIteratorSuite->releaseDictIterator(iterator_);
}

bool IllustratorDictionary::Iterator::atEnd() const
{
  // A missing iterator or suite counts as the end, so loops over an invalid iterator do not run.
  return !iterator_ || !dictionaryIteratorSuite || dictionaryIteratorSuite->isDictIteratorAtEnd(iterator_) != 0;
}

void IllustratorDictionary::Iterator::skipHidden()
{
  while (!atEnd()) {
    std::string k = key();
    // This uses the same '-' rule as allowedKey, so keys the setters refuse are never listed.
    if (!k.empty() && k[0] == '-')
      dictionaryIteratorSuite->advanceDictIterator(iterator_);
    else
      break;
  }
}

void IllustratorDictionary::Iterator::next()
{
  if (atEnd())
    return;
  dictionaryIteratorSuite->advanceDictIterator(iterator_);
  // After each step, any hidden keys are skipped again.
  skipHidden();
}

std::string IllustratorDictionary::Iterator::key() const
{
  if (atEnd())
    return std::string();
  const char* text = dictionarySuite->textOfKey(dictionaryIteratorSuite->getDictIteratorKey(iterator_));
  // A null text from the host gives an empty key.
  return text ? std::string(text) : std::string();
}

} // namespace aip
} // namespace qor
