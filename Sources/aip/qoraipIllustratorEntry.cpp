/*
 * Wraps one host dictionary entry so that it can be shared by count and read as a typed value. The
 * constructor registers each wrapper in the plug-in globals, and the destructor unregisters it and
 * releases the host reference; release ends a wrapper when its count falls to zero or below. Each
 * typed reader checks the host entry type, adds one host reference, then asks the entry suite to
 * convert. Dictionary, array and unique-id results go to their own wrappers, with one count for
 * the caller.
 */
#include "aip/qoraipIllustratorEntry.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipDocument.h"
#include "aip/qoraipHostRefs.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipIllustratorArray.h"
#include "aip/qoraipIllustratorDictionary.h"
#include "aip/qoraipUID.h"
#include "aip/qoraipSuite.h"
#include "aip/qoraipSuitePointers.h"

namespace qor {
namespace aip {

IllustratorEntry::IllustratorEntry(EntryHandle entry) : entry_(entry)
{
    acquireSuite(entrySuite, kEntrySuiteName, kEntrySuiteVersion);
    // Registration lets getOrCreate hand back this same wrapper for the same host reference
    // instead of building another.
    registerWrapper(&PluginGlobals::entryWrappers, entry_, this);
}

IllustratorEntry::~IllustratorEntry()
{
    // Every suite that a container release below might need is acquired first, even when the
    // handle is null and nothing gets released.
    acquireSuite(arraySuite, kArraySuiteName, kArraySuiteVersion);
    acquireSuite(dictionarySuite, kDictionarySuiteName, kDictionarySuiteVersion);
    acquireDocumentSuite();
    acquireSuite(&uidPoolSuite, kUIDPoolSuiteName, kUIDPoolSuiteVersion);
    acquireSuite(uidSuite, kUIDSuiteName, kUIDSuiteVersion);
    acquireSuite(uidrefSuite, kUIDREFSuiteName, kUIDREFSuiteVersion);
    acquireSuite(uidUtilsSuite, kUIDUtilsSuiteName, kUIDUtilsSuiteVersion);
    if (!entry_)
        return;
    // The wrapper is unregistered before the host release, so a later lookup of this handle can no
    // longer reach a wrapper that is being destroyed.
    unregisterWrapper(&PluginGlobals::entryWrappers, entry_, this);
    // Without an entry suite or an open document, the host reference is not released and the
    // handle is only cleared.
    if (entrySuite && hostHasDocument()) {
        // The container read consumes one reference of the entry, as every other read does: add it
        // first, so that the final release is the wrapper's own and the entry is not released twice.
        switch (entrySuite->getEntryType(entry_)) {
        case 5: {
            DictHandle dict = nullptr;
            entrySuite->addEntryRef(entry_);
            if (entrySuite->entryToDictionary(entry_, &dict) == 0 && dict && dictionarySuite)
                dictionarySuite->releaseDictionary(dict);
            break;
        }
        case 6: {
            ArrayHandle array = nullptr;
            entrySuite->addEntryRef(entry_);
            if (entrySuite->entryToArray(entry_, &array) == 0 && array && arraySuite)
                arraySuite->releaseArray(array);
            break;
        }
        case 18: {
            UIDRefHandle ref = nullptr;
            entrySuite->addEntryRef(entry_);
            if (entrySuite->entryToUIDRef(entry_, &ref) == 0 && ref && uidrefSuite)
                uidrefSuite->releaseUIDRef(ref);
            break;
        }
        default:
            break;
        }
        entrySuite->releaseEntry(entry_);
    }
    entry_ = nullptr;
}

IllustratorEntry* IllustratorEntry::getOrCreate(EntryHandle entry)
{
    return getOrCreateWrapper(&PluginGlobals::entryWrappers, entry);
}

IllustratorEntry* IllustratorEntry::adopt(EntryHandle entry)
{
    acquireSuite(entrySuite, kEntrySuiteName, kEntrySuiteVersion);
    return adoptHostRef(&PluginGlobals::entryWrappers, entry, [](EntryHandle e) { entrySuite->releaseEntry(e); });
}

IllustratorEntry* IllustratorEntry::fromUID(UID* uid)
{
    if (!uid)
        return nullptr;
    acquireSuite(entrySuite, kEntrySuiteName, kEntrySuiteVersion);
    acquireSuite(&uidPoolSuite, kUIDPoolSuiteName, kUIDPoolSuiteVersion);
    acquireSuite(uidSuite, kUIDSuiteName, kUIDSuiteVersion);
    acquireSuite(uidrefSuite, kUIDREFSuiteName, kUIDREFSuiteVersion);
    acquireSuite(uidUtilsSuite, kUIDUtilsSuiteName, kUIDUtilsSuiteVersion);
    // The entry made from this unique-id reference takes its own host reference through adopt, so
    // the unique-id reference is released as soon as the entry exists.
    UIDRefHandle ref = uid->newReference();
    if (!ref || !entrySuite)
        return nullptr;
    IllustratorEntry* entry = adopt(entrySuite->entryFromUIDRef(ref));
    uidrefSuite->releaseUIDRef(ref);
    return entry;
}

IllustratorEntry* IllustratorEntry::fromArt(Art* art)
{
    if (!art)
        return nullptr;
    // The art's id is counted for this call and released once the entry has been built, whether or
    // not building it succeeded.
    UID* uid = art->uid();
    if (!uid)
        return nullptr;
    IllustratorEntry* entry = fromUID(uid);
    uid->release();
    return entry;
}

void IllustratorEntry::release()
{
    // A wrapper starts at count 0. One retain followed by one release brings it back to 0 and
    // destroys it; a release with no retain goes to -1 and also destroys it.
    if (--count_ <= 0)
        delete this;
}

int32_t IllustratorEntry::type() const
{
    // A missing suite or a null handle reads as type 0, which no reader accepts, so the readers
    // below reach the entry suite only when both are present.
    return entrySuite && entry_ ? entrySuite->getEntryType(entry_) : 0;
}

bool IllustratorEntry::asBool() const
{
    bool8 value = 0;
    if (type() != 2)
        return false;
    entrySuite->addEntryRef(entry_);
    return entrySuite->entryToBoolean(entry_, &value) == 0 && value;
}

int64_t IllustratorEntry::asInteger() const
{
    // The host value is 32-bit and is widened to 64 bits; a failed read or any other type gives 0.
    int32_t value = 0;
    if (type() != 1)
        return 0;
    entrySuite->addEntryRef(entry_);
    return entrySuite->entryToInteger(entry_, &value) == 0 ? static_cast<int64_t>(value) : 0;
}

double IllustratorEntry::asReal() const
{
    double value = 0;
    if (type() != 3)
        return 0;
    entrySuite->addEntryRef(entry_);
    return entrySuite->entryToReal(entry_, &value) == 0 ? value : 0;
}

std::string IllustratorEntry::asString() const
{
    int32_t t = type();
    // Type 4 is read as a byte string, copied up to its first zero byte. Type 26 is read as a host
    // Unicode string and converted to UTF-8. Any other type gives an empty string.
    if (t == 4) {
        const char* bytes = nullptr;
        entrySuite->addEntryRef(entry_);
        return entrySuite->entryToByteString(entry_, &bytes) == 0 && bytes ? std::string(bytes) : std::string();
    }
    if (t == 26) {
        ai::HostUnicodeString text;
        entrySuite->addEntryRef(entry_);
        entrySuite->entryToUnicodeString(entry_, text.resetAndGetAddress());
        return hostStringToUtf8(text);
    }
    return std::string();
}

IllustratorDictionary* IllustratorEntry::asDictionary() const
{
    DictHandle dict = nullptr;
    if (type() != 5)
        return nullptr;
    entrySuite->addEntryRef(entry_);
    if (entrySuite->entryToDictionary(entry_, &dict) != 0 || !dict)
        return nullptr;
    // adopt takes the dictionary reference that the read returned and gives the caller one count.
    return IllustratorDictionary::adopt(dict);
}

IllustratorArray* IllustratorEntry::asArray() const
{
    ArrayHandle array = nullptr;
    if (type() != 6)
        return nullptr;
    entrySuite->addEntryRef(entry_);
    if (entrySuite->entryToArray(entry_, &array) != 0 || !array)
        return nullptr;
    return IllustratorArray::adopt(array);
}

UID* IllustratorEntry::uid() const
{
    UIDRefHandle ref = nullptr;
    if (type() != 18)
        return nullptr;
    acquireSuite(uidrefSuite, kUIDREFSuiteName, kUIDREFSuiteVersion);
    entrySuite->addEntryRef(entry_);
    if (entrySuite->entryToUIDRef(entry_, &ref) != 0 || !ref)
        return nullptr;
    UID* result = UID::fromReference(ref);
    // The reference object was only the way to the id.
    if (uidrefSuite)
        uidrefSuite->releaseUIDRef(ref);
    return result;
}

Art* IllustratorEntry::art() const
{
    // The id is only needed to find the art, so it is released after artObject and the caller is
    // left owning just the new art.
    UID* id = uid();
    if (!id)
        return nullptr;
    Art* result = id->artObject();
    id->release();
    return result;
}

}  // namespace aip
}  // namespace qor
