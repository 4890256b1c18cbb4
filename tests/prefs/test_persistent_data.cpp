// Persistent values over JSON nodes: typed views, get-or-create, and the array and dictionary edits.
#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentDictionary.h"
#include "json/qorjsonReader.h"
#include "json/qorjsonWriter.h"
#include "plat/qorplatPersistentBool.h"
#include "plat/qorplatPersistentNumber.h"
#include "plat/qorplatPersistentString.h"
#include "plat/qorplatPersistentVersionedData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

using namespace qor;
using plat::PersistentDataType;

namespace {
// Writes the value's node as unindented JSON text.
std::string compact(const plat::PersistentData &v) { return json::writeJson(v.nodeRef(), false, 0); }
// Wraps a freshly parsed node in a plain dictionary, returned by value.
plat::PersistentDictionary parsedDict(const std::string &text) { return plat::PersistentDictionary(json::parseJson(text)); }
} // namespace

TEST(PersistentData, NumbersSanitiseAndKeepBothViews) {
    // NaN is stored as 0, and an infinite value as the largest finite double.
    EXPECT_EQ(plat::PersistentNumber(std::nan(""), "n").doubleValue(), 0.0);
    EXPECT_EQ(plat::PersistentNumber(HUGE_VAL, "n").doubleValue(), 1.7976931348623157e308);
    plat::PersistentNumber n(int64_t(7), "n");
    EXPECT_TRUE(n.setDouble(-2.5));
    // -2.5 rounds away from zero to -3 in the integer view.
    EXPECT_EQ(n.int64Value(), -3);
    EXPECT_EQ(n.kind(), PersistentDataType::Number);
    plat::PersistentString s("x", "s");
    // A PersistentBool over a string node cannot write its value and returns false.
    EXPECT_FALSE(plat::PersistentBool(json::Node::createString("k", "v")).setValue(true));
    EXPECT_EQ(s.key(), "s");
}

// The list that carries default members and elements answers a bad index with the framework's text.
TEST(PersistentData, TheValueListRefusesAnIndexPastItsEndWithItsOwnText) {
    plat::PersistentNumber one(int64_t(1), "one");
    plat::PersistentDataVector values;
    values.pushBack(&one);
    EXPECT_EQ(values[0], &one);
    // size_t(-1) is the largest index, so it too is refused rather than wrapping round.
    for (size_t index : {size_t(1), size_t(-1)}) {
        try {
            values.at(index);
            ADD_FAILURE() << index;
        } catch (const std::out_of_range &e) {
            // The exception text is fixed, so callers that match on it see the same message for
            // every bad index.
            EXPECT_STREQ(e.what(), "invalid vector<T> subscript");
        }
    }
}

TEST(PersistentData, DictionaryGettersKeepOnlyTheirKind) {
    auto d = parsedDict("{\"five\":\"5\",\"nothing\":null}");
    // The text "5" is not read as a number, but it is found as a string.
    EXPECT_EQ(std::unique_ptr<plat::PersistentNumber>(d.getNumber("five")), nullptr);
    std::unique_ptr<plat::PersistentString> five(d.getString("five"));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->value(), "5");
    // A null member yields no value at all.
    EXPECT_EQ(std::unique_ptr<plat::PersistentData>(d.member("nothing")), nullptr);

    // Created once, found afterwards.
    std::unique_ptr<plat::PersistentBool> x(d.getOrCreateBool("x", true));
    ASSERT_TRUE(x);
    EXPECT_TRUE(x->setValue(false));
    std::unique_ptr<plat::PersistentBool> again(d.getOrCreateBool("x", true));
    EXPECT_FALSE(again->value());
    // The second call finds the stored false instead of writing the default, and it is bound to
    // the same node.
    EXPECT_EQ(again->nodeRef(), x->nodeRef());

    // A key held by another kind (or by null): the new value stays outside the dictionary.
    std::unique_ptr<plat::PersistentString> detached(d.getOrCreateString("nothing", "d"));
    ASSERT_TRUE(detached);
    detached->setValue("changed");
    std::unique_ptr<plat::PersistentNumber> other(d.getOrCreateNumber("five", int64_t(1)));
    other->setInt64(2);
    // Neither detached change reaches the dictionary. "x" is the only member added.
    EXPECT_EQ(compact(d), "{\"five\":\"5\",\"nothing\":null,\"x\":false}");
}

TEST(PersistentData, TakeRemovesTheMemberAndKeepsTheValueAlive) {
    auto d = parsedDict("{\"x\":[1],\"n\":null}");
    std::unique_ptr<plat::PersistentData> x(d.take("x"));
    ASSERT_TRUE(x);
    EXPECT_EQ(compact(*x), "[1]");
    // Taking a null member returns nothing, yet the member is removed, leaving {}.
    EXPECT_EQ(std::unique_ptr<plat::PersistentData>(d.take("n")), nullptr);
    EXPECT_EQ(compact(d), "{}");
    // A renamed member is still found by the key it was stored under, but its removal looks under its
    // new name: the value comes back and stays in the dictionary.
    auto r = parsedDict("{\"old\":1}");
    std::unique_ptr<plat::PersistentData> m(r.member("old"));
    m->setKey("new");
    // The value found under "old" is returned, and its key now reads "new".
    EXPECT_EQ(std::unique_ptr<plat::PersistentData>(r.take("old"))->key(), "new");
    EXPECT_EQ(compact(r), "{\"new\":1}");
}

TEST(PersistentData, ArrayEditsKeepElementsInPlace) {
    struct Case {
        uint32_t index;
        bool inserted;
        const char *after;
    } cases[] = {{1, true, "[\"A\",\"X\",null,\"C\"]"}, {3, true, "[\"A\",null,\"C\",\"X\"]"}, {4, false, "[\"A\",null,\"C\"]"}};
    for (const Case &c : cases) {
        plat::PersistentArray a(json::parseJson("[\"A\",null,\"C\"]"));
        // Holds the "C" node so it can be checked again after the edit.
        json::NodePtr c0(a.nodeRef()->elementAt(2));
        plat::PersistentString x("X", "");
        EXPECT_EQ(a.insertAt(c.index, &x), c.inserted) << c.index;
        EXPECT_EQ(compact(a), c.after);
        // The later element nodes are the same objects as before.
        json::NodePtr cNow(a.nodeRef()->elementAt(c.index <= 2 && c.inserted ? 3 : 2));
        EXPECT_EQ(cNow.get(), c0.get());
    }
    // A value the array refuses (none, or the array itself) changes nothing, and the answer is still true.
    plat::PersistentArray r(json::parseJson("[1]"));
    EXPECT_TRUE(r.insertAt(0, nullptr));
    EXPECT_TRUE(r.insertAt(1, &r));
    EXPECT_EQ(compact(r), "[1]");
    plat::PersistentArray a(json::parseJson("[1,null]"));
    // The last element is null, so nothing is returned, but it is still removed and the count
    // drops to 1.
    EXPECT_EQ(std::unique_ptr<plat::PersistentData>(a.removeLast()), nullptr);
    EXPECT_EQ(a.count(), 1u);
    // Index 1 is now past the end.
    EXPECT_EQ(std::unique_ptr<plat::PersistentData>(a.removeAt(1)), nullptr);
    std::unique_ptr<plat::PersistentNumber> n(a.getOrCreateNumber(0, 5.5));
    // Index 0 already holds the number 1, so the default 5.5 is not used.
    EXPECT_EQ(n->int64Value(), 1);
    std::unique_ptr<plat::PersistentString> s(a.getOrCreateString(0, "s"));
    // A number is not a string, so "s" is inserted before it.
    EXPECT_EQ(compact(a), "[\"s\",1]");
    a.clear();
    EXPECT_EQ(a.count(), 0u);
}

TEST(PersistentData, VersionedDataAddsMissingMembersOnly) {
    plat::PersistentVersionedData fresh(json::Node::create(json::Object, ""), PersistentDataType::Preferences);
    // A fresh object gets __vn set to 0 and __vs set to "".
    EXPECT_EQ(compact(fresh), "{\"__vn\":0,\"__vs\":\"\"}");
    EXPECT_TRUE(fresh.setVersionNumber(-3));
    EXPECT_EQ(fresh.versionNumber(), -3);
    plat::PersistentVersionedData odd(json::parseJson("{\"__vn\":\"x\",\"__vs\":5}"), PersistentDataType::Preferences);
    // Members of the wrong kind are kept as they are. The number reads as 0 and cannot be set.
    EXPECT_EQ(odd.versionNumber(), 0);
    EXPECT_FALSE(odd.setVersionNumber(1));
    EXPECT_FALSE(odd.setVersionString("1"));
    // The string view of the stored number 5 reads "5", though setting it fails.
    EXPECT_EQ(odd.versionString(), "5");
    plat::PersistentVersionedData wide(json::parseJson("{\"__vn\":4294967299}"), PersistentDataType::Preferences);
    // 4294967299 is 2^32 + 3, and the version number reads the low 32 bits, 3.
    EXPECT_EQ(wide.versionNumber(), 3);
}

TEST(PersistentData, HostAwareLookupSeparatesEncodingsFromDictionaries) {
    aip::PersistentDictionary d(json::parseJson(
        "{\"pt\":{\"__x\":1,\"__y\":2},\"plain\":{\"__x\":1},\"list\":[{\"__w\":1,\"__h\":2},{\"a\":1}]}"));
    // "pt" has __x and __y members, so it is a host value and not a dictionary.
    EXPECT_EQ(std::unique_ptr<plat::PersistentDictionary>(d.getDictionary("pt")), nullptr);
    std::unique_ptr<plat::PersistentDictionary> plain(d.getDictionary("plain"));
    ASSERT_TRUE(plain);
    // Dictionaries found through a host-aware dictionary are host-aware themselves.
    EXPECT_NE(dynamic_cast<aip::PersistentDictionary *>(plain.get()), nullptr);
    std::unique_ptr<aip::PersistentArray> list(d.getHostArray("list"));
    ASSERT_TRUE(list);
    std::unique_ptr<plat::PersistentData> size(list->elementAt(0));
    ASSERT_TRUE(size);
    // An array element with __w and __h members is recognised as a Size.
    EXPECT_EQ(size->kind(), plat::PersistentDataType::Size);
    // An element without host-value members is returned as a dictionary.
    EXPECT_TRUE(std::unique_ptr<plat::PersistentDictionary>(list->getHostDictionary(1)));
    // A stored host value is never replaced by a dictionary made over its key.
    std::unique_ptr<plat::PersistentDictionary> made(d.getOrCreateDictionary("pt", nullptr));
    // The point's text is still in the dictionary unchanged.
    EXPECT_EQ(compact(d).find("\"pt\":{\"__x\":1,\"__y\":2}") != std::string::npos, true);
}
