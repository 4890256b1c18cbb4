// The typed preference handles, used through the plug-in's globals with the plug-in started in the
// simulated host.
#include "aip/qoraipPreferences.h"
#include "core/qorcoreBoolPref.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreNumberPref.h"
#include "core/qorcorePreferences.h"
#include "core/qorcoreStringPref.h"
#include "corePrefsFixture.h"
#include "plat/qorplatPersistentNumber.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qor::core;

// The first block saves through one Preferences object, which is destroyed at its closing brace.
// The second object then loads the file anew, so every check after the block sees only what the
// save wrote to disk.
TEST_F(CorePrefs, TheClientsOptionsRoundTripThroughTheFile) {
    {
        Preferences prefs;
        ASSERT_TRUE(prefs.load(path));
        NumberPref dist, freq;
        BoolPref avg;
        StringPref due;
        ASSERT_TRUE(prefs.getOrCreateNumber("pDist", 0.05, dist));
        ASSERT_TRUE(prefs.getOrCreateNumber("vCheckFreq", int64_t(30), freq));
        ASSERT_TRUE(prefs.getOrCreateBool("avgPts", true, avg));
        ASSERT_TRUE(prefs.getOrCreateString("vCheckDue", "2026-12-10", due));
        EXPECT_TRUE(dist.setDouble(30.0));
        EXPECT_TRUE(avg.setBool(false));
        ASSERT_TRUE(prefs.save(path));
        // One successful save on this object brings its count to 1.
        EXPECT_EQ(prefs.saveCount(), 1);
    }
    Preferences again;
    ASSERT_TRUE(Preferences::loadInto(path, again));
    NumberPref dist, freq;
    BoolPref avg;
    StringPref due;
    ASSERT_TRUE(again.getNumber("pDist", dist));
    // The real 30.0 written through setDouble reads back through the integer view as 30. The
    // handle's kind stays Number whichever setter wrote it.
    EXPECT_EQ(dist.int64Value(), 30);
    EXPECT_EQ(dist.dataType(), PrefDataType::Number);
    // A stored value wins over the default.
    ASSERT_TRUE(again.getOrCreateNumber("vCheckFreq", int64_t(45), freq));
    // The file already holds 30 for this key, so the default of 45 is neither returned nor
    // written.
    EXPECT_EQ(freq.int64Value(), 30);
    ASSERT_TRUE(again.getBool("avgPts", avg));
    EXPECT_FALSE(avg.boolValue());
    ASSERT_TRUE(again.getString("vCheckDue", due));
    EXPECT_EQ(due.stringValue(), "2026-12-10");
    EXPECT_EQ(due.key(), "vCheckDue");
}

// A Preferences that has loaded nothing has no document. Get-or-create fails and leaves the handle
// empty, reads give zero or an empty string, and writes return false.
TEST_F(CorePrefs, OtherKindsAndEmptyHandlesAnswerFalse) {
    Preferences empty;
    NumberPref n;
    EXPECT_FALSE(empty.getOrCreateNumber("x", 1.0, n));
    EXPECT_EQ(empty.saveCount(), 0);
    EXPECT_EQ(empty.versionString(), "");
    EXPECT_EQ(n.doubleValue(), 0.0);
    EXPECT_FALSE(n.setDouble(1));

    // The file holds a string under "s", an object with __x and __y members under "pt", and a
    // plain object under "d".
    prefsTest::writeBytes(path, "{\"Prefs\":{\"s\":\"text\",\"pt\":{\"__x\":1,\"__y\":2},\"d\":{\"a\":1}}}");
    Preferences prefs;
    ASSERT_TRUE(prefs.load(path));
    EXPECT_FALSE(prefs.getNumber("s", n));
    // Another kind under the key: the default comes back outside the document.
    ASSERT_TRUE(prefs.getOrCreateNumber("s", 7.0, n));
    // The write succeeds on the detached value only, so the save below still finds "s":"text" in
    // the file.
    EXPECT_TRUE(n.setDouble(8));
    DictionaryPref d;
    // An object with __x and __y members is taken as a stored host value, so it is not offered as
    // a dictionary.
    EXPECT_FALSE(prefs.getDictionary("pt", d));
    ASSERT_TRUE(prefs.getDictionary("d", d));
    NumberPref inner;
    // Creating "b" inside "d" writes into the loaded document. The saved text shows it three tabs
    // deep, one tab each for the root, "Prefs" and "d".
    ASSERT_TRUE(d.getOrCreateNumber("b", int64_t(2), inner));
    ASSERT_TRUE(prefs.save(path));
    EXPECT_NE(prefsTest::readBytes(path).find("\"s\":\"text\""), std::string::npos);
    EXPECT_NE(prefsTest::readBytes(path).find("\t\t\t\"b\":2"), std::string::npos);
    EXPECT_NE(prefsTest::readBytes(path).find("\"__x\":1"), std::string::npos);
}

TEST_F(CorePrefs, RealsReadAsTheNearestIntegerWithHalvesAwayFromZero) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(path));
    NumberPref n;
    ASSERT_TRUE(prefs.getOrCreateNumber("n", 0.0, n));
    // Halves go away from zero, and values just under a half go down. Adding 0.5 and truncating
    // would fail on two rows. For 0.49999999999999994 the sum rounds to 1.0 in double. For
    // 4503599627370497 (2^52 + 1) the sum rounds to 4503599627370498. These rows expect 0 and the
    // exact integer.
    const struct {
        double real;
        int64_t integer;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.4999999999999996, 2},
                 {0.49999999999999994, 0},
                 {-0.49999999999999994, 0},
                 {4503599627370497.0, 4503599627370497},
                 {-4503599627370497.0, -4503599627370497}};
    for (const auto &c : cases) {
        ASSERT_TRUE(n.setDouble(c.real));
        EXPECT_EQ(n.int64Value(), c.integer) << c.real;
    }
}

TEST_F(CorePrefs, HandlesShareRecordsAndCompareByNode) {
    Preferences prefs;
    ASSERT_TRUE(prefs.load(path));
    NumberPref a, b;
    ASSERT_TRUE(prefs.getOrCreateNumber("n", 2.5, a));
    ASSERT_TRUE(prefs.getNumber("n", b));
    // Equality goes by the node a handle is bound to, so two lookups of one key compare equal.
    EXPECT_TRUE(a == b);
    NumberPref copy(a);
    EXPECT_TRUE(copy.setDouble(-2.5));
    // The copy shares the record with a and b, so -2.5 written through it reads as -3 through b.
    EXPECT_EQ(b.int64Value(), -3);
    EXPECT_TRUE(copy.setDouble(NAN));
    // NaN is accepted (the setter returns true) but stored as 0.
    EXPECT_EQ(a.doubleValue(), 0.0);
    std::unique_ptr<PrefData> clone(a.clone());
    EXPECT_TRUE(*clone == a);
    // Two empty handles compare equal even across handle classes. An empty handle never equals a
    // bound one.
    EXPECT_TRUE(NumberPref() == StringPref());
    EXPECT_FALSE(NumberPref() == a);
    NumberPref target(a);
    target = NumberPref();
    // Assigning an empty handle leaves target bound to a's node, so it still equals a.
    EXPECT_TRUE(target == a);

    std::unique_ptr<PrefData> out(new StringPref);
    ASSERT_TRUE(prefs.getPref("n", out));
    // getPref replaces the StringPref that out held with a handle of the stored kind.
    EXPECT_EQ(out->dataType(), PrefDataType::Number);
    EXPECT_TRUE(prefs.removePref(*out));
    EXPECT_FALSE(prefs.getPref("n", out));

    // A second handle assigned before a reload keeps the old document.
    Preferences old;
    // old shares the document as it is now. The reload gives prefs a new document, so the version
    // string set on it does not reach old.
    old = prefs;
    ASSERT_TRUE(prefs.load(path));
    ASSERT_TRUE(prefs.setVersionString("2"));
    EXPECT_EQ(old.versionString(), "");
}

// A value without a handle class (a whole document, a dictionary kind that is no dictionary, a value
// without a node, none) gives no handle and stays with the caller; one with a class is taken over.
TEST_F(CorePrefs, WrapPrefDataTakesOverOnlyValuesItHasAHandleFor) {
    struct NotADictionary : qor::plat::PersistentData {
        explicit NotADictionary(qor::json::Node *adopted)
            : PersistentData(adopted, qor::plat::PersistentDataType::Dictionary) {}
    };
    std::unique_ptr<qor::aip::Preferences> document(qor::aip::loadPreferencesFile(path));
    NotADictionary fake(qor::json::Node::create(qor::json::Object, "d"));
    NotADictionary noNode(nullptr);
    for (qor::plat::PersistentData *value :
         {static_cast<qor::plat::PersistentData *>(document.get()), static_cast<qor::plat::PersistentData *>(&fake),
          static_cast<qor::plat::PersistentData *>(&noNode), static_cast<qor::plat::PersistentData *>(nullptr)}) {
        qor::plat::PersistentData *held = value;
        // Each value here either is a whole document, or claims the dictionary kind over a
        // non-dictionary node, or has no node, or is null. In each case wrapPrefData returns null
        // and leaves the caller's pointer untouched.
        EXPECT_EQ(wrapPrefData(held), nullptr);
        EXPECT_EQ(held, value) << "left with the caller";
    }
    qor::plat::PersistentData *number = new qor::plat::PersistentNumber(int64_t(3), "n");
    std::unique_ptr<PrefData> handle(wrapPrefData(number));
    ASSERT_TRUE(handle);
    // A value with a handle class is taken over, and the caller's pointer is cleared.
    EXPECT_EQ(number, nullptr);
    EXPECT_EQ(handle->toJSON(), "3");
}

TEST_F(CorePrefs, FromJsonPicksTheHandleClass) {
    struct Case {
        const char *text;
        PrefDataType type;
    } cases[] = {{"3", PrefDataType::Number},
                 {"\"s\"", PrefDataType::String},
                 {"true", PrefDataType::Bool},
                 {"{\"a\":1}", PrefDataType::Dictionary},
                 {"{\"__ct\":0,\"__lens\":[],\"__off\":0}", PrefDataType::DashStyle},
                 {"{\"__ct\":0,\"__lens\":[]}", PrefDataType::Dictionary},
                 {"null", PrefDataType::None},
                 {"[1", PrefDataType::None}};
    for (const Case &c : cases) {
        std::unique_ptr<PrefData> p = PrefData::fromJSON(c.text);
        EXPECT_EQ(p ? p->dataType() : PrefDataType::None, c.type) << c.text;
        if (p) {
            // Each recognised text writes back exactly as given. An object needs all three of
            // __ct, __lens and __off to be a DashStyle; with only two it stays a Dictionary.
            EXPECT_EQ(p->toJSON(), c.text);
        }
    }
    DictionaryPref group(nullptr, "g");
    std::unique_ptr<PrefData> one = PrefData::fromJSON("1"), two = PrefData::fromJSON("2");
    one->setKey("k");
    two->setKey("k");
    std::vector<PrefData *> members{one.get(), nullptr, two.get()};
    // A null entry in the member list is skipped. The second member with key "k" does not replace
    // the first, so only "k":1 is written.
    DictionaryPref made(&members, "m");
    EXPECT_EQ(made.toJSON(), "{\"k\":1}");
    std::unique_ptr<PrefData> taken;
    ASSERT_TRUE(made.takePref("k", taken));
    // takePref removes the member, so a later lookup of "k" fails.
    EXPECT_FALSE(made.getPref("k", taken));
    EXPECT_EQ(group.key(), "g");
}
