// The preference file: its exact bytes, the save counter, and that the user's file is never lost.
#include "aip/qoraipPreferences.h"
#include "json/qorjsonReader.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"
#include "prefsTestSupport.h"
#include "win/WinTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

using namespace qor;
using prefsTest::readBytes;
using prefsTest::writeBytes;

namespace {
// The test owns each loaded document and frees it when the pointer goes out of scope.
std::unique_ptr<aip::Preferences> load(const std::string &path) {
    return std::unique_ptr<aip::Preferences>(aip::loadPreferencesFile(path));
}
// The indented text as it lies on disk: every line ends CR CR LF, no line break after the last.
std::string onDisk(std::initializer_list<const char *> lines) {
    std::string out;
    // A separator goes before every line but the first, so the text ends without a line break. For
    // example, {"{", "}"} gives "{", CR, CR, LF, "}".
    for (const char *l : lines) out += (out.empty() ? "" : "\r\r\n") + std::string(l);
    return out;
}
} // namespace

// Loaded from a fresh folder, the document's first save writes a count of 1 along with the two
// version members. Each save of a reloaded document adds one: 1, then 2.
TEST(PreferenceFile, FirstSaveWritesTheNewFileExactly) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    auto doc = load(path);
    ASSERT_TRUE(doc->save(path));
    EXPECT_EQ(readBytes(path), onDisk({"{", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":1,", "\t\t\"__vn\":0,",
                                       "\t\t\"__vs\":\"\"", "\t}", "}"}));
    auto again = load(path);
    EXPECT_EQ(again->saveCount(), 1);
    ASSERT_TRUE(again->save(path));
    EXPECT_EQ(load(path)->saveCount(), 2);
}

// Members are written in byte order, not in the order they were created. "SaveCount" and "__vn"
// precede the lowercase names because 'S' and '_' sort below 'a', and "pSmooth" precedes
// "pStraight" because 'm' < 't'.
TEST(PreferenceFile, ClientSettingsOfAFirstRunAreWrittenInByteOrder) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    auto doc = load(path);
    // The returned value is the caller's to delete; the member stays in the document, as the saved
    // bytes show.
    delete doc->getOrCreateNumber("pDist", 0.05);
    delete doc->getOrCreateNumber("pAngle", 120.0);
    delete doc->getOrCreateNumber("pSmooth", 30.0);
    delete doc->getOrCreateNumber("pStraight", 0.0001);
    delete doc->getOrCreateBool("avgPts", true);
    delete doc->getOrCreateBool("avgCtls", false);
    delete doc->getOrCreateString("vCheckDue", "YYYY-MM-DD");
    delete doc->getOrCreateNumber("vCheckFreq", int64_t(30));
    delete doc->getOrCreateBool("autoVCheck", true);
    ASSERT_TRUE(doc->save(path));
    // 120.0 and 30.0 are written as 120 and 30, and 0.0001 is written in plain decimals.
    EXPECT_EQ(readBytes(path),
              onDisk({"{", "\t\"Prefs\":", "\t{", "\t\t\"SaveCount\":1,", "\t\t\"__vn\":0,", "\t\t\"__vs\":\"\",",
                      "\t\t\"autoVCheck\":true,", "\t\t\"avgCtls\":false,", "\t\t\"avgPts\":true,", "\t\t\"pAngle\":120,",
                      "\t\t\"pDist\":0.05,", "\t\t\"pSmooth\":30,", "\t\t\"pStraight\":0.0001,",
                      "\t\t\"vCheckDue\":\"YYYY-MM-DD\",", "\t\t\"vCheckFreq\":30", "\t}", "}"}));
    // Stored values win over defaults, and integral reals come back as integers.
    auto back = load(path);
    // The default 5.0 is ignored because the file holds 120.
    std::unique_ptr<plat::PersistentNumber> angle(back->getOrCreateNumber("pAngle", 5.0));
    EXPECT_EQ(angle->doubleValue(), 120.0);
    // After reload the member is an integer node, not a real one.
    EXPECT_FALSE(json::NodePtr(back->nodeRef()->member("pAngle"))->isReal());
}

// The file layer stores a line feed as CR LF and drops a CR when reading: texts with line breaks are
// written in the escaped string form, so that they come back as they were stored. Numbers are kept
// with fifteen decimals.
TEST(PreferenceFile, TextsWithLineBreaksAndNumbersComeBackAsStored) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    const std::string note = "two\nlines,\r\na CR\rand a tab\t";
    auto doc = load(path);
    delete doc->getOrCreateString("note", note);
    delete doc->getOrCreateNumber("third", 1.0 / 3.0);
    ASSERT_TRUE(doc->save(path));
    // The expected bytes put the text after a backslash and a quote, with CR and LF written as
    // backslash escapes and the tab kept as a raw byte.
    EXPECT_NE(readBytes(path).find("\t\t\"note\":\\\"two\\nlines,\\r\\na CR\\rand a tab\t\""), std::string::npos);
    // 1/3 is cut to fifteen decimals. The CR right after it ends the line, because "third" sorts
    // last and takes no comma.
    EXPECT_NE(readBytes(path).find("\t\t\"third\":0.333333333333333\r"), std::string::npos);
    auto back = load(path);
    std::unique_ptr<plat::PersistentString> text(back->getOrCreateString("note", ""));
    EXPECT_EQ(text->value(), note);
    std::unique_ptr<plat::PersistentNumber> third(back->getOrCreateNumber("third", 0.0));
    // The reloaded value equals the fifteen-decimal number, not 1.0 / 3.0.
    EXPECT_EQ(third->doubleValue(), 0.333333333333333);
}

TEST(PreferenceFile, LoadKeepsWhatTheFileHolds) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    // The input has a leading UTF-8 byte order mark, a member beside "Prefs", a fractional count,
    // and keys that differ only in case.
    writeBytes(path, "\xEF\xBB\xBF{\"Other\":[1,2],\"Prefs\":{\"SaveCount\":2.5,\"__vn\":3,\"__vs\":\"1.2\","
                     "\"zoom\":1,\"Zoom\":2,\"Alpha\":3}}");
    auto doc = load(path);
    EXPECT_EQ(doc->versionNumber(), 3);
    EXPECT_EQ(doc->versionString(), "1.2");
    ASSERT_TRUE(doc->save(path));
    // The byte order mark is not written back and "Other" keeps its place. "zoom" and "Zoom" both
    // stay, sorted by byte value, and the count 2.5 comes out as 4 after this one save.
    EXPECT_EQ(readBytes(path),
              onDisk({"{", "\t\"Other\":", "\t[", "\t\t1,", "\t\t2", "\t],", "\t\"Prefs\":", "\t{", "\t\t\"Alpha\":3,",
                      "\t\t\"SaveCount\":4,", "\t\t\"Zoom\":2,", "\t\t\"__vn\":3,", "\t\t\"__vs\":\"1.2\",", "\t\t\"zoom\":1",
                      "\t}", "}"}));
}

// Each case gets a fresh folder that already holds Preferences.unreadable, so the set-aside name
// must be the next one, with the suffix -2.
TEST(PreferenceFile, AnUnreadableFileIsSetAsideNotOverwritten) {
    struct Case {
        const char *bytes;
        const char *why;
    } cases[] = {{"{\"Prefs\":{\"pDist\":1e-5}}", "exponent"},
                 {"{\"Prefs\":{\"pDist\":5e-2,}}", "exponent before a trailing comma"},
                 {"{\"Prefs\":{\"pDist\":0.1 \"pAngle\":3}}", "missing comma"},
                 {"[1,2]", "root is no object"},
                 {"", "empty file"}};
    for (const Case &c : cases) {
        prefsTest::TempFolder dir;
        const std::string path = dir.file("Preferences");
        writeBytes(path, c.bytes);
        writeBytes(dir.file("Preferences.unreadable"), "older");
        auto doc = load(path);
        EXPECT_TRUE(doc->unreadableFile().found) << c.why << ": the client can tell the user";
        EXPECT_EQ(doc->unreadableFile().setAsidePath, path + ".unreadable-2") << c.why;
        // None of the unreadable content is loaded, so the count starts over from 0.
        EXPECT_EQ(doc->saveCount(), 0) << c.why;
        ASSERT_TRUE(doc->save(path)) << c.why;
        // The earlier set-aside file is left alone, and the new one holds the original bytes
        // exactly.
        EXPECT_EQ(readBytes(dir.file("Preferences.unreadable")), "older") << c.why;
        EXPECT_EQ(readBytes(dir.file("Preferences.unreadable-2")), c.bytes) << c.why;
        EXPECT_EQ(load(path)->saveCount(), 1) << c.why;
    }
}

// Every name the file could be moved to is taken: it stays where it is, untouched, and the document
// refuses to save over it (a save elsewhere still works).
TEST(PreferenceFile, AFileThatCannotBeSetAsideIsNeverSavedOver) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    writeBytes(path, "not JSON");
    // i = 1 writes the unsuffixed .unreadable name; the loop then writes .unreadable-2 through
    // .unreadable-100.
    for (int i = 1; i <= 100; ++i) writeBytes(path + ".unreadable" + (i > 1 ? "-" + std::to_string(i) : ""), "taken");
    auto doc = load(path);
    EXPECT_TRUE(doc->unreadableFile().found);
    // No set-aside path is reported, but a non-empty reason is.
    EXPECT_EQ(doc->unreadableFile().setAsidePath, "");
    EXPECT_NE(doc->unreadableFile().reason, "");
    // Saving to the same path fails and leaves the unreadable bytes in place.
    EXPECT_FALSE(doc->save(path));
    EXPECT_EQ(readBytes(path), "not JSON");
    EXPECT_TRUE(doc->save(dir.file("Elsewhere")));
}

TEST(PreferenceFile, PrefsThatIsNoObjectIsReplacedAndOtherMembersStay) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    // Prefs is an array here; the save replaces it with an object and keeps the sibling "keep".
    writeBytes(path, "{\"Prefs\":[1],\"keep\":true}");
    auto doc = load(path);
    delete doc->getOrCreateBool("x", true);
    ASSERT_TRUE(doc->save(path));
    json::NodePtr root(json::parseJson(readBytes(path)));
    ASSERT_TRUE(root);
    EXPECT_TRUE(json::NodePtr(root->member("keep")));
    json::NodePtr prefs(root->member("Prefs"));
    ASSERT_EQ(prefs->type(), json::Object);
    EXPECT_TRUE(json::NodePtr(prefs->member("x")));
}

TEST(PreferenceFile, SaveWritesTheDocumentRootEvenWhenPrefsIsSharedElsewhere) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    auto doc = load(path);
    {
        // "Prefs" accepted by another container: its parent link now names that one, which then dies.
        json::NodePtr other(json::Node::create(json::Array, ""));
        // The document's node is appended to a container that is destroyed at the closing brace;
        // the save must still write the file's full root.
        other->appendElement(doc->nodeRef());
    }
    ASSERT_TRUE(doc->save(path));
    json::NodePtr root(json::parseJson(readBytes(path)));
    ASSERT_TRUE(root && root->type() == json::Object);
    EXPECT_TRUE(json::NodePtr(root->member("Prefs")));
}

TEST(PreferenceFile, CounterSaturatesAndRemoveNeedsTheSameNode) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    // Twenty digits exceed INT64_MAX's nineteen. After the save the count stays at INT64_MAX
    // instead of wrapping.
    writeBytes(path, "{\"Prefs\":{\"SaveCount\":99999999999999999999,\"a\":1}}");
    auto doc = load(path);
    ASSERT_TRUE(doc->save(path));
    EXPECT_EQ(doc->saveCount(), INT64_MAX);
    std::unique_ptr<plat::PersistentData> a(doc->member("a"));
    plat::PersistentNumber lookalike(int64_t(1), "a");
    // Removal matches the node itself: a separate number with the same key and value is refused,
    // while the object returned by member is accepted.
    EXPECT_FALSE(doc->remove(&lookalike));
    EXPECT_TRUE(doc->remove(a.get()));
    EXPECT_FALSE(json::NodePtr(doc->nodeRef()->member("a")));
}

TEST(PreferenceFile, KillingAProcessDuringSavesNeverLeavesABrokenFile) {
    prefsTest::TempFolder dir;
    const std::string path = dir.file("Preferences");
    // Forty rounds each fork a child that saves in an endless loop until the parent kills it. Each
    // child loads the count the previous one left and completes at least one save before
    // signalling, so the final count is at least 40.
    for (int round = 0; round < 40; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto doc = load(path);
            for (int i = 0;; ++i) {
                std::unique_ptr<plat::PersistentString> s(doc->getOrCreateString("payload", ""));
                // Payloads run from 20000 to 50000 bytes and change with each save, so a write cut
                // off partway would leave broken JSON.
                s->setValue(std::string(20000 + (i % 7) * 5000, 'x'));
                doc->save(path);
                // The child signals after save 1, 2 or 3 (round % 3 plus one), so the kill lands
                // at varying points. The negation discards write's result.
                if (i == round % 3) (void)!write(ready[1], "s", 1);
            }
        }
        // With its own write end closed, the parent's read sees end of file if the child dies
        // before signalling, instead of waiting forever.
        close(ready[1]);
        char c;
        // Blocks until the child has finished at least one save, so the file exists when it is
        // checked.
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        json::NodePtr root(json::parseJson(readBytes(path)));
        ASSERT_TRUE(root) << "round " << round;
        json::NodePtr prefs(root->member("Prefs"));
        ASSERT_TRUE(prefs);
        // Every round's file must parse completely and carry a positive count.
        EXPECT_GT(json::NodePtr(prefs->member("SaveCount"))->int64Value(), 0);
    }
    // The counter kept counting across the killed processes.
    EXPECT_GE(load(path)->saveCount(), 40);
}
