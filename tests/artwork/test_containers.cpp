// Dictionaries, arrays, entries and unique ids of art, through the client handles over the simulated
// host. The fixture's tear-down checks that every wrapper was released and no host reference was
// released twice.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "aip/qoraipIllustratorDictionary.h"
#include "aip/qoraipUID.h"
#include "artworkFixture.h"
#include "core/qorcoreAiArray.h"
#include "core/qorcoreAiDictionary.h"
#include "core/qorcoreAiEntry.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreUID.h"
#include "document/Art.h"
#include "document/Document.h"

namespace containersTest {
using artworktest::Artwork;
using qor::core::Art;
using qor::core::UID;
using qor::core::ai::Array;
using qor::core::ai::Dictionary;
using qor::core::ai::Entry;

// Fixture whose document holds six two-point paths; five ids carry escape sequences and one has a
// space and a colon, and the unique-id name test reads each back under its unescaped name.
class Containers : public Artwork {
protected:
  void SetUp() override
  {
    // The base set-up runs first, so the fixture's host and tear-down audit are in place before
    // the document is opened.
    Artwork::SetUp();
    doc = open("<path id='p' d='M0 0 L10 0'/><path id='Group_x23_1' d='M0 5 L10 5'/>"
               "<path id='A_x5F_B' d='M0 9 L1 9'/><path id='_x31__x32_' d='M0 8 L1 8'/>"
               "<path id='_x5F_x21_' d='M0 7 L1 7'/><path id='ab 12:cd' d='M0 6 L1 6'/>");
  }
  // Looks the art up by id in the simulated document and gives the host handle that the client
  // wrappers take.
  ArtHandle art(const char* id) { return handleOf(doc->findById(id)); }
  // Reaches the simulated host's dictionary for the art directly, so tests can inspect host state
  // that the client handles do not expose.
  hostsim::Dictionary* hostDictionary(const char* id) { return doc->findById(id)->more().dictionary; }

  // Set by SetUp; every test reads the document through it.
  hostsim::Document* doc = nullptr;
};

TEST_F(Containers, TypedValuesRoundTripThroughTheArtsDictionary)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  ASSERT_TRUE(dict);
  bool b = false;
  int64_t i = 0;
  double r = 1;
  std::string text;

  EXPECT_TRUE(dict->setBool("flag", true));
  EXPECT_TRUE(dict->getBool("flag", b));
  EXPECT_TRUE(b);

  // Worked cases: 4294967297 is 2^32 + 1, so its low 32 bits read as 1; 2147483648 is 2^31, whose
  // low 32 bits sign-extend to -2147483648; -1 and 7 survive unchanged.
  struct IntegerCase {
    int64_t stored;
    int64_t read;
  };
  // Only the low 32 bits reach the host; reading sign-extends them.
  for (IntegerCase c : {IntegerCase{-1, -1}, {4294967297LL, 1}, {2147483648LL, -2147483648LL}, {7, 7}}) {
    EXPECT_TRUE(dict->setInteger("n", c.stored));
    EXPECT_TRUE(dict->getInteger("n", i));
    EXPECT_EQ(i, c.read) << c.stored;
  }

  // Each case pairs a value written with the value expected back.
  struct RealCase {
    double stored;
    double read;
  };
  // The bound that out-of-range and infinite reals are clamped to on the way back.
  constexpr double largest = 3.4028234663852886e38;
  double inf = std::numeric_limits<double>::infinity();
  // Worked cases: +inf and 1e300 read back as largest, -inf as -largest, NaN as 0.0, and 0.25
  // unchanged.
  for (RealCase c : {RealCase{inf, largest}, {-inf, -largest}, {std::nan(""), 0.0}, {1e300, largest}, {0.25, 0.25}}) {
    EXPECT_TRUE(dict->setReal("x", c.stored));
    EXPECT_TRUE(dict->getReal("x", r));
    EXPECT_EQ(r, c.read) << c.stored;
  }

  EXPECT_TRUE(dict->setString("s", "d\xC3\xA9j\xC3\xA0"));
  EXPECT_TRUE(dict->getString("s", text));
  EXPECT_EQ(text, "d\xC3\xA9j\xC3\xA0");

  // Reading as the wrong kind leaves the out value alone.
  r = 5;
  // "s" holds a string, so reading it as a real fails and r keeps 5.
  EXPECT_FALSE(dict->getReal("s", r));
  EXPECT_EQ(r, 5);
  EXPECT_FALSE(dict->getBool("missing", b));

  EXPECT_TRUE(dict->hasKey("s"));
  EXPECT_TRUE(dict->deleteEntry("s"));
  EXPECT_FALSE(dict->hasKey("s"));

  // A second handle of the same art's dictionary shares the one wrapper.
  std::unique_ptr<Dictionary> again(p.dictionary());
  // Both handles come from the same art, so they compare equal.
  EXPECT_TRUE(again->equals(*dict));
  // The handle exposes the host dictionary's own handle, cast to the host type.
  EXPECT_EQ(again->hostHandle(), static_cast<DictHandle>(hostDictionary("p")->handle()));
}

TEST_F(Containers, RefusedKeysAndEmptyHandles)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  // A key that starts with '-' is hidden and refused for writing.
  ASSERT_TRUE(dict->setInteger("-hidden", 1) == false);
  // The empty key and every dash-led key are refused by each operation: set, has, delete and get.
  for (const char* key : {"", "-", "-x"}) {
    EXPECT_FALSE(dict->setBool(key, true)) << key;
    EXPECT_FALSE(dict->hasKey(key)) << key;
    EXPECT_FALSE(dict->deleteEntry(key)) << key;
    Entry e;
    EXPECT_FALSE(dict->getEntry(key, e)) << key;
  }
  EXPECT_TRUE(hostDictionary("p")->entries.empty()) << "no refused key reached the host";

  // A default-constructed handle has no host dictionary, so each call fails and b keeps its true
  // value.
  Dictionary none;
  bool b = true;
  EXPECT_EQ(none.hostHandle(), nullptr);
  EXPECT_FALSE(none.setBool("k", true));
  EXPECT_FALSE(none.getBool("k", b));
  EXPECT_FALSE(none.hasKey("k"));
  EXPECT_FALSE(none.clear());
  EXPECT_TRUE(b);
  // An empty array counts 0 and refuses writes; an empty entry reports kind 0.
  Array noArray;
  EXPECT_EQ(noArray.count(), 0);
  EXPECT_FALSE(noArray.setInteger(0, 1));
  Entry noEntry;
  EXPECT_TRUE(noEntry.isEmpty());
  EXPECT_EQ(noEntry.kind(), 0);
}

TEST_F(Containers, NestedContainersShareOneWrapperPerHostReference)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  {
    Array list;
    // Cloning a handle that has no array creates a new, empty host array instead of failing.
    std::unique_ptr<Array> fresh(list.clone());
    ASSERT_NE(fresh->hostHandle(), nullptr) << "a handle without array clones to a new empty array";
    EXPECT_EQ(fresh->count(), 0);
    EXPECT_TRUE(fresh->setInteger(0, 3));
    EXPECT_TRUE(fresh->setString(1, "two"));
    // The dictionary takes its own host reference; fresh and list die at the block's end, leaving
    // the dictionary's reference as the one that keeps the array.
    EXPECT_TRUE(dict->setArray("list", *fresh));
  }
  Array first, second;
  ASSERT_TRUE(dict->getArray("list", first));
  ASSERT_TRUE(dict->getArray("list", second));
  EXPECT_TRUE(first.equals(second));
  // Both reads found the same wrapper, so its count is 2 while the host sees one extra reference.
  EXPECT_EQ(qor::core::implPointer(first)->refCount(), 2) << "one wrapper, counted by both handles";
  auto* hostArray = static_cast<hostsim::Array*>(hostsim::Handles::instance().findAny(first.hostHandle()));
  ASSERT_NE(hostArray, nullptr);
  EXPECT_EQ(hostArray->refs, 2) << "the dictionary's and the wrapper's; the second reference went back";

  std::string text;
  int64_t n = 0;
  EXPECT_TRUE(first.getInteger(0, n));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(first.getString(1, text));
  EXPECT_EQ(text, "two");

  // A dictionary nested in the array, read back through its entry.
  Art other(art("Group_x23_1"));
  std::unique_ptr<Dictionary> otherDict(other.dictionary());
  // The other art's dictionary is stored at index 2, one past the current end, so the array grows
  // by one.
  EXPECT_TRUE(first.setDictionary(2, *otherDict));
  Entry entry;
  ASSERT_TRUE(first.getEntry(2, entry));
  EXPECT_EQ(entry.kind(), qor::core::ai::EntryKindDictionary);
  Dictionary viaEntry, viaArray;
  EXPECT_TRUE(entry.asDictionary(viaEntry));
  EXPECT_TRUE(first.getDictionary(2, viaArray));
  EXPECT_TRUE(viaEntry.equals(*otherDict));
  EXPECT_TRUE(viaArray.equals(*otherDict));
  bool b = false;
  // A dictionary entry refuses to read as a bool.
  EXPECT_FALSE(entry.asBool(b));
}

// The bridge's factories share the wrapper kept for the host object, each handle with a count of its
// own; a null wrapper gives an empty handle.
TEST_F(Containers, FactoriesShareThePerHostWrapper)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  ASSERT_TRUE(dict);
  {
    Array fresh;
    std::unique_ptr<Array> list(fresh.clone());
    ASSERT_TRUE(dict->setArray("list", *list));
  }
  Array array;
  Entry entry;
  ASSERT_TRUE(dict->getArray("list", array));
  ASSERT_TRUE(dict->getEntry("list", entry));
  std::unique_ptr<UID> uid(p.uid());
  ASSERT_TRUE(uid);

  // Each case wraps the wrapper again and answers whether the new handle shares it, with the count
  // it holds while the handle lives.
  struct Case
  {
    // Label shown by SCOPED_TRACE for the failing case.
    const char* what;
    // Reads the wrapper's current count through the kind's own accessor.
    std::function<int32_t()> count;
    // Wraps again, stores the count seen while the new handle lives, and answers whether it shares
    // the wrapper.
    std::function<bool(int32_t&)> wrap;
  } cases[] = {
      {"dictionary", [&] { return qor::core::implPointer(*dict)->count(); },
       [&](int32_t& during) {
         // Each wrap adds one count to the shared wrapper, which `again` gives back when it leaves
         // the lambda.
         Dictionary again = qor::core::wrapAiDictionary(qor::core::implPointer(*dict));
         during = qor::core::implPointer(*dict)->count();
         return again.equals(*dict);
       }},
      {"array", [&] { return qor::core::implPointer(array)->refCount(); },
       [&](int32_t& during) {
         Array again = qor::core::wrapAiArray(qor::core::implPointer(array));
         during = qor::core::implPointer(array)->refCount();
         return qor::core::implPointer(again) == qor::core::implPointer(array);
       }},
      {"entry", [&] { return qor::core::implPointer(entry)->count(); },
       [&](int32_t& during) {
         Entry again = qor::core::wrapAiEntry(qor::core::implPointer(entry));
         during = qor::core::implPointer(entry)->count();
         return qor::core::implPointer(again) == qor::core::implPointer(entry);
       }},
      {"unique id", [&] { return qor::core::implPointer(*uid)->count(); },
       [&](int32_t& during) {
         UID again = qor::core::wrapUID(qor::core::implPointer(*uid));
         during = qor::core::implPointer(*uid)->count();
         return again == *uid;
       }},
  };
  // Trace: if before is n, the wrap sees n + 1, and after the temporary handle is destroyed the
  // count is n again.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t before = c.count();
    int32_t during = 0;
    EXPECT_TRUE(c.wrap(during));
    EXPECT_EQ(during, before + 1);
    EXPECT_EQ(c.count(), before) << "the handle's count went back with it";
  }

  // A null wrapper wraps to an empty handle instead of failing.
  EXPECT_EQ(qor::core::implPointer(qor::core::wrapAiDictionary(nullptr)), nullptr);
  EXPECT_EQ(qor::core::implPointer(qor::core::wrapAiArray(nullptr)), nullptr);
  EXPECT_EQ(qor::core::implPointer(qor::core::wrapAiEntry(nullptr)), nullptr);
}

TEST_F(Containers, ArraySwapCloneAndClear)
{
  // Clones a temporary empty handle, giving a fresh host array owned by list.
  std::unique_ptr<Array> list(Array().clone());
  for (int k = 0; k < 3; ++k)
    ASSERT_TRUE(list->setInteger(k, 10 * k));
  struct SwapCase {
    int32_t a, b;
    bool ok;
  };
  // Same index, an index equal to the count of 3, and a negative index are refused; 0 and 2 swap,
  // so index 0 then holds 20.
  for (SwapCase c : {SwapCase{2, 2, false}, {0, 3, false}, {-1, 0, false}, {0, 2, true}})
    EXPECT_EQ(list->swapEntries(c.a, c.b), c.ok) << c.a << "," << c.b;
  int64_t v = -1;
  EXPECT_TRUE(list->getInteger(0, v));
  EXPECT_EQ(v, 20);

  std::unique_ptr<Array> copy(list->clone());
  // The clone is a separate host array, so it does not equal the original even with the same
  // contents.
  EXPECT_FALSE(copy->equals(*list));
  EXPECT_EQ(copy->count(), 3);
  EXPECT_EQ(qor::core::implPointer(*copy)->refCount(), 1) << "the copy's one count belongs to its handle";

  Entry e;
  ASSERT_TRUE(list->getEntry(1, e));
  // Appending the entry read from list grows the copy from 3 to 4 without touching list.
  EXPECT_TRUE(copy->appendEntry(e));
  EXPECT_EQ(copy->count(), 4);
  // Index 9 lies past the three elements.
  EXPECT_FALSE(list->getEntry(9, e)) << "past the end the host refuses";

  EXPECT_TRUE(list->clear());
  EXPECT_EQ(list->count(), 0);
  // Clearing list leaves the copy's four elements untouched.
  EXPECT_TRUE(list->clear()) << "clearing an empty array succeeds at once";
  EXPECT_EQ(copy->count(), 4);
}

TEST_F(Containers, ClearKeepsHiddenKeys)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  hostsim::Dictionary* host = hostDictionary("p");
  // Hidden keys can only be written by the host itself.
  for (const char* key : {"-a", "-b"})
    host->set(hostsim::Dictionary::key(key), doc->make<hostsim::Entry>(doc, hostsim::Entry::kBoolean));
  // The two hidden keys written by the host are all the dictionary holds, and clear leaves them
  // and reports success.
  EXPECT_TRUE(dict->clear()) << "only hidden keys: nothing to delete";
  EXPECT_EQ(host->entries.size(), 2u);
  EXPECT_TRUE(dict->setBool("a", true));
  EXPECT_TRUE(dict->setReal("b", 2));
  EXPECT_TRUE(dict->setString("c", "3"));
  // Clear removes the three visible keys and keeps both hidden ones.
  EXPECT_TRUE(dict->clear());
  EXPECT_EQ(host->entries.size(), 2u);
  EXPECT_TRUE(host->entries.count("-a") && host->entries.count("-b"));
}

TEST_F(Containers, EntryKindsAndStrings)
{
  Art p(art("p"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  hostsim::Dictionary* host = hostDictionary("p");
  // Writes host entries of a raw type directly, bypassing the wrapper's key checks, and returns
  // the entry for further setup.
  auto put = [&](const char* key, int32_t type) {
    hostsim::Entry* e = doc->make<hostsim::Entry>(doc, type);
    host->set(hostsim::Dictionary::key(key), e);
    return e;
  };
  put("bytes", hostsim::Entry::kByteString)->text = "\xE9t\xE9";
  put("id", hostsim::Entry::kUID);
  // Type 21 and type 99 are raw host types; the table below gives the kind each reports through
  // the wrapper.
  put("other", 21);
  put("unknown", 99);

  struct KindCase {
    const char* key;
    int32_t kind;
  };
  ASSERT_TRUE(dict->setString("unicode", "\xE2\x80\xA0"));
  // The byte string and the string set through the wrapper report the same kind, and the
  // unrecognised type 99 reports 0.
  for (KindCase c : {KindCase{"bytes", 40}, {"unicode", 40}, {"id", 310}, {"other", 130}, {"unknown", 0}}) {
    Entry e;
    ASSERT_TRUE(dict->getEntry(c.key, e)) << c.key;
    EXPECT_EQ(e.kind(), c.kind) << c.key;
  }
  std::string text;
  EXPECT_TRUE(dict->getString("bytes", text));
  // The host's bytes are handed back as they are, without conversion.
  EXPECT_EQ(text, "\xE9t\xE9") << "host bytes come unchanged";
  EXPECT_TRUE(dict->getString("unicode", text));
  EXPECT_EQ(text, "\xE2\x80\xA0");

  // A bare unique id (not a reference to one) has no reader.
  Entry id;
  ASSERT_TRUE(dict->getEntry("id", id));
  UID uid;
  Art a = Art::ArtEmpty();
  // The bare id entry gives neither a unique id nor an art, and uid stays empty.
  EXPECT_FALSE(id.asUID(uid));
  EXPECT_FALSE(id.asArt(a));
  EXPECT_TRUE(uid.isEmpty());

  // An entry moved from one key to another through the handles.
  Entry moved;
  ASSERT_TRUE(dict->getEntry("unicode", moved));
  // The entry is stored under a second key, and reading it as a string gives the same text.
  EXPECT_TRUE(dict->setEntry("copy", moved));
  EXPECT_TRUE(dict->getString("copy", text));
  EXPECT_EQ(text, "\xE2\x80\xA0");
}

TEST_F(Containers, ArtStoredAsAReferenceToItsUniqueId)
{
  Art p(art("p"));
  Art named(art("Group_x23_1"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  // The art is stored as a reference to its unique id, so getUID on the same key also succeeds.
  ASSERT_TRUE(dict->setArt("target", named));
  Art found = Art::ArtEmpty();
  ASSERT_TRUE(dict->getArt("target", found));
  EXPECT_TRUE(found.equals(named));
  // Both handles point at one art record, not two equal copies.
  EXPECT_EQ(qor::core::implPointer(found), qor::core::implPointer(named)) << "the art found joins the art's record";
  UID uid;
  ASSERT_TRUE(dict->getUID("target", uid));
  // The unique id's name is the art's id unescaped: Group_x23_1 becomes Group#1.
  EXPECT_EQ(uid.name(), "Group#1");

  std::unique_ptr<Array> list(Array().clone());
  EXPECT_TRUE(list->setArt(0, p));
  // An array slot takes a unique id directly, and an art is stored like in the dictionary.
  EXPECT_TRUE(list->setUID(1, uid));
  Art first = Art::ArtEmpty();
  UID second;
  EXPECT_TRUE(list->getArt(0, first));
  EXPECT_TRUE(first.equals(p));
  EXPECT_TRUE(list->getUID(1, second));
  EXPECT_TRUE(second == uid);
  Entry e;
  ASSERT_TRUE(list->getEntry(1, e));
  EXPECT_EQ(e.kind(), qor::core::ai::EntryKindUID);
  Art viaEntry = Art::ArtEmpty();
  // An entry holding a unique id resolves to the art it names.
  EXPECT_TRUE(e.asArt(viaEntry));
  EXPECT_TRUE(viaEntry.equals(named));

  // Once the art is gone, its id names nothing.
  ASSERT_TRUE(named.dispose());
  Art gone = Art::ArtEmpty();
  EXPECT_FALSE(dict->getArt("target", gone));
}

// Every read that gets a host reference it does not keep gives it back: an entry already wrapped
// (from a dictionary and from an array), and the unique-id reference through which an entry's id is
// found. The host's counts are back where they started once the handles are gone.
TEST_F(Containers, EntryReadsGiveBackTheHostReferencesTheyDoNotKeep)
{
  Art p(art("p"));
  Art named(art("Group_x23_1"));
  std::unique_ptr<Dictionary> dict(p.dictionary());
  ASSERT_TRUE(dict->setInteger("n", 7));
  ASSERT_TRUE(dict->setArt("target", named));
  {
    std::unique_ptr<Array> fresh(Array().clone());
    ASSERT_TRUE(fresh->setInteger(0, 8));
    ASSERT_TRUE(dict->setArray("list", *fresh));
  }
  Array list;
  ASSERT_TRUE(dict->getArray("list", list));
  hostsim::Dictionary* host = hostDictionary("p");
  hostsim::Entry* number = host->entries.at("n");
  hostsim::Entry* element = static_cast<hostsim::Array*>(hostsim::Handles::instance().findAny(list.hostHandle()))
                                ->entries.at(0);
  hostsim::UIDRef* reference = host->entries.at("target")->uidref;
  ASSERT_NE(reference, nullptr);
  // Snapshot of the host counts, compared below after the handles are gone.
  const int32_t numberRefs = number->refs, elementRefs = element->refs, referenceRefs = reference->refs;
  {
    Entry first, second, third, fourth;
    ASSERT_TRUE(dict->getEntry("n", first));
    ASSERT_TRUE(dict->getEntry("n", second));
    EXPECT_TRUE(first.equals(second));
    // Two reads of the same key share one wrapper that holds a single extra host reference; the
    // second read's reference went back.
    EXPECT_EQ(number->refs, numberRefs + 1) << "the dictionary's and the one wrapper's";
    ASSERT_TRUE(list.getEntry(0, third));
    ASSERT_TRUE(list.getEntry(0, fourth));
    EXPECT_EQ(element->refs, elementRefs + 1) << "the array's and the one wrapper's";
  }
  // With the entries out of scope, the host counts are back at the snapshot.
  EXPECT_EQ(number->refs, numberRefs);
  EXPECT_EQ(element->refs, elementRefs);
  // Two rounds, so a reference kept by each read would show as drift in the count checked
  // afterwards.
  for (int round = 0; round < 2; ++round) {
    UID viaDictionary, viaEntry;
    ASSERT_TRUE(dict->getUID("target", viaDictionary));
    EXPECT_EQ(viaDictionary.name(), "Group#1");
    Entry entry;
    ASSERT_TRUE(dict->getEntry("target", entry));
    ASSERT_TRUE(entry.asUID(viaEntry));
    EXPECT_TRUE(viaEntry == viaDictionary);
  }
  // The unique-id references obtained through getUID and asUID were all given back.
  EXPECT_EQ(reference->refs, referenceRefs) << "each unique-id reference an entry handed out went back";

  // Containers read through an entry while they are wrapped already.
  Art other(art("A_x5F_B"));
  std::unique_ptr<Dictionary> inner(other.dictionary());
  ASSERT_TRUE(dict->setDictionary("inner", *inner));
  auto* hostList = static_cast<hostsim::Array*>(hostsim::Handles::instance().findAny(list.hostHandle()));
  hostsim::Dictionary* hostInner = hostDictionary("A_x5F_B");
  // Snapshot taken while list and inner already wrap these host objects, so reading them through
  // an entry must find those wrappers.
  const int32_t listRefs = hostList->refs, innerRefs = hostInner->refs;
  {
    Entry listEntry, innerEntry;
    Array arrayViaEntry;
    Dictionary dictionaryViaEntry;
    ASSERT_TRUE(dict->getEntry("list", listEntry));
    ASSERT_TRUE(listEntry.asArray(arrayViaEntry));
    EXPECT_TRUE(arrayViaEntry.equals(list));
    ASSERT_TRUE(dict->getEntry("inner", innerEntry));
    ASSERT_TRUE(innerEntry.asDictionary(dictionaryViaEntry));
    EXPECT_TRUE(dictionaryViaEntry.equals(*inner));
  }
  // Both counts return to the snapshot once the entry-made handles are destroyed.
  EXPECT_EQ(hostList->refs, listRefs);
  EXPECT_EQ(hostInner->refs, innerRefs);
}

TEST_F(Containers, UniqueIdsShareOneWrapperAndUnescapeTheirNames)
{
  {
    Art a(art("p"));
    std::unique_ptr<UID> first(a.uid());
    std::unique_ptr<UID> second(a.uid());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first == *second);
    // Two lookups share one wrapper, counted once per handle.
    EXPECT_EQ(qor::core::implPointer(*first)->count(), 2);
    hostsim::UID* host = doc->findById("p")->more().uid;
    ASSERT_NE(host, nullptr);
    // The host uid holds one reference for the art and one for the wrapper.
    EXPECT_EQ(host->refs, 2) << "the art's and the wrapper's; the second lookup gave its reference back";
    std::unique_ptr<Art> back(first->art());
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(a));
    first.reset();
    // Releasing one of two handles only drops the wrapper's count; the host's count is unchanged.
    EXPECT_EQ(host->refs, 2);
    second.reset();
    // The last handle released the wrapper, which gave its one host reference back.
    EXPECT_EQ(host->refs, 1) << "the last handle gave the wrapper's reference back, once";
  }

  // Each case pairs a path id with the name its unique id is expected to report.
  struct NameCase {
    const char* id;
    const char* name;
  };
  for (NameCase c : {NameCase{"Group_x23_1", "Group#1"},
                     {"A_x5F_B", "A_B"},
                     {"_x31__x32_", "12"},
                     {"ab 12:cd", "ab 12:cd"},
                     // The table runs before the underscore: "_x21_" inside "_x5F_x21_" goes first.
                     {"_x5F_x21_", "_x5F!"}}) {
    Art a(art(c.id));
    std::unique_ptr<UID> uid(a.uid());
    ASSERT_TRUE(uid) << c.id;
    EXPECT_EQ(uid->name(), c.name) << c.id;
  }

  // A default unique id has an empty name, no art and no host handle.
  UID empty;
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.art(), nullptr);
  EXPECT_EQ(empty.hostHandle(), nullptr);
}

TEST_F(Containers, EscapeTableHoldsEveryEscapeOnce)
{
  // Builds the global table mapping characters to their _x.._ escapes.
  qor::aip::UID::buildEscapeTable();
  auto* table = qor::aip::wrapperGlobals()->uidNameEscapeTable;
  ASSERT_NE(table, nullptr);
  // The table holds 103 characters, each with one escape.
  EXPECT_EQ(table->size(), 103u);
  struct Row {
    const char* character;
    const char* escape;
  };
  for (Row r : {Row{"!", "_x21_"}, {"~", "_x7E_"}, {"\xC2\xB0", "_xB0_"}, {"\xCB\x86", "_x2C6_"},
                {"\xE2\x80\xA0", "_x2020_"}, {"\xEF\xA3\xBF", "_xF8FF_"}, {"\xC2\xB7", "_xB7_"}}) {
    // Characters from one to three bytes each map to their escape; ":", "_", a digit, a letter and
    // a space have no escape.
    std::string escape;
    EXPECT_TRUE(table->get(r.character, escape)) << r.escape;
    EXPECT_EQ(escape, r.escape);
  }
  for (const char* absent : {":", "_", "0", "a", " "})
    EXPECT_FALSE(table->contains(absent)) << absent;
}

TEST_F(Containers, WithoutADocumentNoUniqueIdIsFoundOrReleased)
{
  // The raw handle is kept so the art can still be looked up after the document closes.
  ArtHandle p = art("p");
  Art held(p);
  std::unique_ptr<UID> outlived(held.uid());
  ASSERT_TRUE(outlived);
  // Closing the document while the unique-id handle is still alive.
  hostsim::Workspace::instance().close(doc);
  // Released with no document open: the wrapper leaves the registry (the tear-down checks it) without
  // a host reference to give back.
  outlived.reset();
  // With no document open, looking up the art's unique id gives null.
  EXPECT_EQ(qor::aip::UID::fromArt(p), nullptr);
  // The unique-id scope depth is back at 0 and no document is recorded for it.
  EXPECT_EQ(qor::aip::wrapperGlobals()->uidScopeDepth, 0);
  EXPECT_EQ(qor::aip::wrapperGlobals()->uidScopeDocument, nullptr);
}

// Wrappers kept past their plug-in go after a restart; the ones the running plug-in registered for the
// same host objects stay registered, so later lookups still share them.
TEST_F(Containers, WrappersKeptPastTheirPluginLeaveTheRunningOnesRegistered)
{
  // These wrappers are created before the restart and outlive the plug-in that made them.
  auto keptArt = std::make_unique<Art>(art("p"));
  std::unique_ptr<Dictionary> keptDictionary(keptArt->dictionary());
  std::unique_ptr<UID> keptId(keptArt->uid());
  ASSERT_TRUE(keptDictionary && keptId);
  // Restarting gives a running plug-in whose registry does not hold the kept wrappers.
  app.shutdown();
  app.startup();

  Art running(art("p"));
  std::unique_ptr<Dictionary> runningDictionary(running.dictionary());
  std::unique_ptr<UID> runningId(running.uid());
  ASSERT_TRUE(runningDictionary && runningId);
  // After the restart a lookup makes a new wrapper instead of reusing the kept one.
  ASSERT_NE(qor::core::implPointer(*runningDictionary), qor::core::implPointer(*keptDictionary));
  // Releasing the kept wrappers must leave the running plug-in's wrappers registered for the same
  // host objects.
  keptDictionary.reset();
  keptId.reset();
  keptArt.reset();

  std::unique_ptr<Dictionary> laterDictionary(running.dictionary());
  std::unique_ptr<UID> laterId(running.uid());
  ASSERT_TRUE(laterDictionary && laterId);
  // Later lookups still find the running plug-in's wrappers, for the dictionary and the unique id
  // alike.
  EXPECT_EQ(qor::core::implPointer(*laterDictionary), qor::core::implPointer(*runningDictionary));
  EXPECT_EQ(qor::core::implPointer(*laterId), qor::core::implPointer(*runningId));
}

}  // namespace containersTest
