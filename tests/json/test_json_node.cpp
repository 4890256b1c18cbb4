// Nodes: values, containers, ownership and the safety of parent links.
#include "json/qorjsonNode.h"
#include "json/qorjsonWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using qor::json::Node;
using qor::json::NodePtr;

namespace {
// The false flag selects the compact form at level 0, so each expected text below is a single line
// with no indentation or line breaks.
std::string compact(const Node *n) { return qor::json::writeJson(n, false, 0); }
} // namespace

TEST(JsonNode, NumberViewsRoundHalvesAwayFromZeroAndSaturate) {
    // 4503599627370497 is 2^52 + 1: adding 0.5 lands halfway between two doubles one apart and
    // rounds to the even 2^52 + 2. 9223372036854775807.0 is in fact 2^63 as a double, one past
    // INT64_MAX, so it saturates. NaN maps to 0.
    struct Case {
        double in;
        int64_t out;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.4, 2},
                 {-2.4, -2},
                 // floor(x + 0.5) would round these up: the sum is rounded to a double first.
                 {0.49999999999999994, 0},
                 {-0.49999999999999994, 0},
                 {4503599627370497.0, 4503599627370497},
                 {-4503599627370497.0, -4503599627370497},
                 {1e300, INT64_MAX},
                 {-1e300, INT64_MIN},
                 {9223372036854775807.0, INT64_MAX},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case &c : cases) {
        NodePtr n(Node::createDouble("x", c.in));
        EXPECT_EQ(n->int64Value(), c.out) << c.in;
    }
    // The number views also answer for other kinds. True reads as 1, a string holding "5" is not
    // parsed and reads as 0, and an array's text view is empty.
    NodePtr t(Node::createBool("", true));
    EXPECT_EQ(t->int64Value(), 1);
    EXPECT_EQ(t->doubleValue(), 1.0);
    NodePtr s(Node::createString("", "5"));
    EXPECT_EQ(s->doubleValue(), 0.0);
    EXPECT_EQ(s->int64Value(), 0);
    NodePtr a(Node::create(qor::json::Array, ""));
    EXPECT_EQ(a->valueAsString(), "");
}

// A number node keeps its kind through both number setters. setDouble stores a real that
// int64Value rounds as above, and setInt64 clears the real flag. NaN is stored as 0, and each
// infinity as the largest finite double of its sign. Setters of another kind return false.
TEST(JsonNode, SettersKeepKindAndSwitchRealFlag) {
    NodePtr n(Node::createInt64("", 7));
    EXPECT_TRUE(n->setDouble(2.5));
    EXPECT_EQ(n->int64Value(), 3);
    EXPECT_TRUE(n->setInt64(7));
    EXPECT_FALSE(n->isReal());
    EXPECT_EQ(n->doubleValue(), 7.0);
    EXPECT_TRUE(n->setDouble(std::nan("")));
    EXPECT_EQ(n->doubleValue(), 0.0);
    EXPECT_TRUE(n->setDouble(HUGE_VAL));
    EXPECT_EQ(n->doubleValue(), 1.7976931348623157e308);
    EXPECT_TRUE(n->setDouble(-HUGE_VAL));
    EXPECT_EQ(n->doubleValue(), -1.7976931348623157e308);
    EXPECT_FALSE(n->setString("x"));
    EXPECT_FALSE(n->setBool(true));
    NodePtr s(Node::createString("", "a"));
    EXPECT_FALSE(s->setInt64(1));
    EXPECT_FALSE(s->setDouble(1));
    EXPECT_TRUE(s->setString("b"));
    EXPECT_EQ(s->valueAsString(), "b");
}

// Reals follow the six-significant-digit rule: 1234567 becomes 1.23457 with an exponent, and 1e-7
// gets a two-digit exponent. Integers print in full.
TEST(JsonNode, ValueAsStringUsesSixSignificantDigits) {
    struct Case {
        double in;
        const char *out;
    } cases[] = {{0.1, "0.1"}, {2.0, "2"}, {1234567.0, "1.23457e+06"}, {1e-7, "1e-07"}};
    for (const Case &c : cases) {
        NodePtr n(Node::createDouble("", c.in));
        EXPECT_EQ(n->valueAsString(), c.out);
    }
    NodePtr i(Node::createInt64("", -42));
    EXPECT_EQ(i->valueAsString(), "-42");
}

// Order is by unsigned byte value: 'B' (0x42) comes before '_' (0x5F), then 'a' and 'b'. The
// two-byte é, starting with 0xC3, sorts last, where signed chars would put it first.
TEST(JsonNode, MembersAreOrderedByUnsignedBytesAndFirstNameWins) {
    NodePtr o(Node::create(qor::json::Object, ""));
    for (const char *k : {"b", "B", "a", "__vs", "\xc3\xa9"}) {
        NodePtr m(Node::createInt64(k, 1));
        EXPECT_TRUE(o->addMember(m.get()));
    }
    EXPECT_EQ(compact(o.get()), "{\"B\":1,\"__vs\":1,\"a\":1,\"b\":1,\"\xc3\xa9\":1}");
    NodePtr dup(Node::createInt64("a", 2));
    EXPECT_FALSE(o->addMember(dup.get()));
    NodePtr a(o->member("a"));
    EXPECT_EQ(a->int64Value(), 1);
    // Same name, different node: not removed.
    EXPECT_FALSE(o->removeMember(dup.get()));
    // Removing the node actually stored succeeds and clears its parent link, while the local
    // pointer keeps it alive for the checks.
    EXPECT_TRUE(o->removeMember(a.get()));
    EXPECT_EQ(o->member("a"), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
}

// A member stays filed under the name it had when added, so lookup and removal go by that name
// while the writer prints the current one.
TEST(JsonNode, RenamedMemberKeepsItsKeyButWritesItsNewName) {
    NodePtr o(Node::create(qor::json::Object, ""));
    NodePtr m(Node::createInt64("old", 1));
    o->addMember(m.get());
    m->setName("new");
    EXPECT_EQ(o->member("new"), nullptr);
    NodePtr again(o->member("old"));
    EXPECT_EQ(again.get(), m.get());
    EXPECT_EQ(compact(o.get()), "{\"new\":1}");
    // Removal looks under the current name, where the member is not stored; nothing is removed.
    EXPECT_FALSE(o->removeMember(m.get()));
    EXPECT_EQ(o->members()->size(), 1u);
    // Three references: m, again and the object's own hold.
    EXPECT_EQ(m->refCount(), 3);
    // Back under the name it was added with, it is found and removed.
    m->setName("old");
    EXPECT_TRUE(o->removeMember(m.get()));
    EXPECT_EQ(o->members()->size(), 0u);
    EXPECT_EQ(m->parent(), nullptr);
}

// Index 1 is past the single element, so both lookup and removal refuse it. A container also
// refuses itself, a null, or any of its ancestors.
TEST(JsonNode, ArraysRefuseOutOfRangeAndCycles) {
    NodePtr arr(Node::create(qor::json::Array, ""));
    NodePtr e(Node::createInt64("", 1));
    EXPECT_TRUE(arr->appendElement(e.get()));
    EXPECT_EQ(arr->elementAt(1), nullptr);
    EXPECT_FALSE(arr->removeElementAt(1));
    EXPECT_FALSE(arr->appendElement(arr.get()));
    EXPECT_FALSE(arr->appendElement(nullptr));

    NodePtr root(Node::create(qor::json::Object, ""));
    NodePtr mid(Node::create(qor::json::Object, "mid"));
    NodePtr leaf(Node::create(qor::json::Object, "leaf"));
    root->addMember(mid.get());
    mid->addMember(leaf.get());
    EXPECT_FALSE(leaf->addMember(mid.get()));
    EXPECT_FALSE(leaf->addMember(root.get()));
    EXPECT_FALSE(mid->addMember(mid.get()));
    // e is held by its local pointer and by arr; removing the element drops arr's reference.
    EXPECT_EQ(e->refCount(), 2);
    EXPECT_TRUE(arr->removeElementAt(0));
    EXPECT_EQ(e->refCount(), 1);
}

TEST(JsonNode, NodeHeldByTwoContainersCannotFormACycle) {
    // X is held by A and B; its parent link names only B, so the upward walk alone misses A.
    NodePtr a(Node::create(qor::json::Array, ""));
    NodePtr b(Node::create(qor::json::Array, ""));
    NodePtr x(Node::create(qor::json::Array, ""));
    ASSERT_TRUE(a->appendElement(x.get()));
    ASSERT_TRUE(b->appendElement(x.get()));
    EXPECT_FALSE(x->appendElement(a.get()));
    // Removing X from B clears its link although A still holds it.
    ASSERT_TRUE(b->removeElementAt(0));
    // Still refused though x now has no parent link, so the cycle check does not rest on parent
    // links alone.
    EXPECT_FALSE(x->appendElement(a.get()));
    // b no longer holds x, so putting b under x forms no loop.
    EXPECT_TRUE(x->appendElement(b.get()));
}

TEST(JsonNode, ChildOutlivingItsContainerLosesTheParentLink) {
    NodePtr child(Node::createInt64("c", 1));
    NodePtr other(Node::create(qor::json::Object, ""));
    {
        NodePtr o(Node::create(qor::json::Object, ""));
        o->addMember(child.get());
        other->addMember(child.get());
        // The temporary pointer is dropped at the end of this statement, leaving o's hold as the
        // only one on the new member.
        o->addMember(NodePtr(Node::createInt64("d", 2)).get());
    }
    // The destroyed container was not the last to accept it: the link to "other" stays.
    NodePtr p(child->parent());
    EXPECT_EQ(p.get(), other.get());
    // p holds another reference to other; both must go before other is destroyed and the child's
    // link clears.
    p.reset();
    other.reset();
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(child->refCount(), 1);
}

// Each new array is appended and then released, so its only reference is its container's, and
// releasing root tears down the whole chain.
TEST(JsonNode, VeryDeepTreesAreWrittenAndFreedWithoutRecursion) {
    Node *root = Node::create(qor::json::Array, "");
    Node *cur = root;
    for (int i = 0; i < 200000; ++i) {
        Node *next = Node::create(qor::json::Array, "");
        cur->appendElement(next);
        Node::release(next);
        cur = next;
    }
    std::string text = qor::json::writeJson(root, false, 0);
    // 200001 arrays, root included, are each written as "[]", giving 400002 characters.
    EXPECT_EQ(text.size(), 2u * 200001u);
    Node::release(root);
}
