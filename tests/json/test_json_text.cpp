// The text format: what the reader accepts, what the writer prints, that every string survives a write
// and a read, and that every number reads back as the fifteen decimals it was written with.
#include "json/qorjsonNode.h"
#include "json/qorjsonReader.h"
#include "json/qorjsonWriter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>

using qor::json::Node;
using qor::json::NodePtr;
using qor::json::parseJson;
using qor::json::writeJson;

namespace {
const char *const kRejected = "<null>";

std::string readBack(const std::string &text) {
    NodePtr n(parseJson(text));
    return n ? writeJson(n.get(), false, 0) : kRejected;
}

struct ParseCase {
    std::string text;
    std::string compact; // kRejected when the reader must refuse the text
    const char *why;
};
} // namespace

TEST(JsonReader, AcceptsTheLenientFormAndRefusesWhatItMust) {
    const ParseCase cases[] = {
        {"  42  ", "42", "number with spaces"},
        {"-.5", "-0.5", "leading point"},
        {"TRUE", "true", "any-case literal"},
        {"Null", "null", "any-case null"},
        {"[]", "[]", "empty array"},
        {"[ ]", "[]", "empty array with space"},
        {"{ }", "{}", "empty object with space"},
        {"[1,]", "[1]", "trailing comma"},
        {"{\"a\":1,}", "{\"a\":1}", "trailing comma in object"},
        {"{\"a\" 1}", "{\"a\":1}", "colon left out"},
        {"{\"a\":1,\"a\":2}", "{\"a\":1}", "first of two equal keys wins"},
        {"{\"a\":{\"b\":[1,{\"c\":true}]},\"d\":\"x\\\"y\"}", "{\"a\":{\"b\":[1,{\"c\":true}]},\"d\":\"x\\\"y\"}",
         "nested tree reads and writes back"},
        {"{\"p\":\"C:\\new\"}", "{\"p\":\"C:\\new\"}", "other backslashes stay"},
        {"[-]", "[0]", "lone minus is 0"},
        {"[.]", "[0]", "lone point is 0"},
        {"[1.2.3]", "[1.2]", "second point ends the conversion"},
        {"[1] x ,", "[1]", "non-token characters after the root are skipped"},
        {"\"abc", "\"abc\"", "unclosed top-level string runs to the end"},
        {"[\"\xff\xfe\xc3\"]", "[\"\xff\xfe\xc3\"]", "invalid UTF-8 passes through"},
        {"{\"a\":1e}", "{\"a\":1}", "a letter e without digits is a stray character"},
        {"[1E,2]", "[1,2]", "a capital one too"},
        {"1e5", kRejected, "exponent at top level"},
        {"[1e-5]", kRejected, "exponent in a container"},
        // Refused although the format's rules, skipping the letter, would read 5 and a stray -2 and keep
        // the 5: a distance of 0.05 must not come back a hundred times larger.
        {"{\"pDist\":5e-2,}", kRejected, "exponent before a trailing comma"},
        {"[1e5,]", kRejected, "exponent in an array, which the rules would read as 1 and 5"},
        {"{\"a\":2E+3}", kRejected, "capital exponent with a sign in an object"},
        {"nul", kRejected, "short literal"},
        {"true x", kRejected, "text after a literal"},
        {"[1 2]", kRejected, "two values without a comma"},
        {"{\"a\":1 2}", kRejected, "two member values"},
        {"{\"a\":1", kRejected, "unclosed object"},
        {"", kRejected, "empty"},
        {" \r\n\t", kRejected, "only whitespace"},
        {"\xef\xbb\xbf{}", kRejected, "byte-order mark"},
        {"[NaN]", kRejected, "NaN"},
        {"[inf]", kRejected, "inf"},
        {"-inf", kRejected, "negative inf at top level"},
        {"[t", kRejected, "literal cut at the end"},
        {"{\"a\":fals", kRejected, "literal cut at the end in an object"},
        {"[1]2", kRejected, "value after the root"},
        {"[]{}", kRejected, "container after the root"},
        {"[]\"s\"", kRejected, "string after the root"},
        {"[1]]", kRejected, "closing bracket after the root"},
        {"{:1}", kRejected, "colon without a key"},
        {"[1}", kRejected, "mismatched bracket"},
        {"[\"abc", kRejected, "unclosed string in a container"},
    };
    for (const ParseCase &c : cases) EXPECT_EQ(readBack(c.text), c.compact) << c.why;
}

TEST(JsonReader, NumbersKeepTheirKindAndOutOfRangeValuesStayValues) {
    struct Case {
        std::string text;
        bool real;
        double value;
    } cases[] = {
        {"4.0", true, 4.0},
        {"42", false, 42},
        {"-9223372036854775808", false, -9223372036854775808.0},
        // Integers beyond int64 become reals instead of saturating: the writer prints every double from
        // 2^63 up without a point, and 1e20 must not come back as 9223372036854775807.
        {"99999999999999999999", true, 1e20},
        {"-99999999999999999999", true, -1e20},
        {"1" + std::string(400, '0'), true, HUGE_VAL},
        {"-1" + std::string(400, '0') + ".5", true, -HUGE_VAL},
        {"0." + std::string(400, '0') + "1", true, 0.0},
        {"-0." + std::string(400, '0') + "1", true, -0.0},
    };
    for (const Case &c : cases) {
        NodePtr n(parseJson(c.text));
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(n->type(), qor::json::Number);
        EXPECT_EQ(n->isReal(), c.real) << c.text;
        EXPECT_EQ(n->doubleValue(), c.value) << c.text;
        EXPECT_EQ(std::signbit(n->doubleValue()), std::signbit(c.value)) << c.text;
    }
}

TEST(JsonReader, EscapedStringsOfEarlierFilesReadBack) {
    // The escaped form (a backslash before the opening quote) as earlier writers also used it, with
    // "\t" and four-digit "\u" escapes; a "\u" without four hex digits, and any other escape, stays
    // as it is written.
    const struct {
        const char *text;
        std::string value;
    } cases[] = {
        {"\\\"a\\tb\\u0007\\u0041\"", "a\tb\x07" "A"},
        {"\\\"\\u00e9\\u07ff\\u0800\\u20AC\"", "\xc3\xa9\xdf\xbf\xe0\xa0\x80\xe2\x82\xac"},
        // The last one-byte and the first two-byte code point.
        {"\\\"\\u007f\\u0080\"", "\x7f\xc2\x80"},
        {"\\\"\\u00e\"", "\\u00e"},
        {"\\\"\\u00eg\\x\"", "\\u00eg\\x"},
    };
    for (const auto &c : cases) {
        NodePtr n(parseJson(c.text));
        ASSERT_TRUE(n) << c.text;
        EXPECT_EQ(n->textRef(), c.value) << c.text;
        NodePtr inArray(parseJson(std::string("[") + c.text + "]"));
        ASSERT_TRUE(inArray) << c.text;
        NodePtr e(inArray->elementAt(0));
        EXPECT_EQ(e->textRef(), c.value) << c.text;
    }
}

TEST(JsonReader, RefusesTwoValuesInARowTrailingTextAndATopLevelExponent) {
    EXPECT_EQ(parseJson("{\"a\":1 2}"), nullptr);
    EXPECT_EQ(parseJson("[1]2"), nullptr);
    EXPECT_EQ(parseJson("7e3"), nullptr);
}

TEST(JsonReader, NestingIsBounded) {
    const size_t limit = 512;
    EXPECT_NE(readBack(std::string(limit, '[') + std::string(limit, ']')), kRejected);
    EXPECT_EQ(readBack(std::string(limit + 1, '[') + std::string(limit + 1, ']')), kRejected);
    EXPECT_EQ(readBack(std::string(100000, '[') + std::string(100000, ']')), kRejected);
    EXPECT_EQ(readBack(std::string(100000, '{')), kRejected);
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_EQ(readBack(objects), kRejected);
}

TEST(JsonWriter, IndentedFormIsExact) {
    NodePtr root(parseJson("{\"Prefs\":{\"b\":[true],\"a\":1}}"));
    ASSERT_TRUE(root);
    EXPECT_EQ(writeJson(root.get(), true, 0),
              "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"a\":1,\r\n\t\t\"b\":\r\n\t\t[\r\n\t\t\ttrue\r\n\t\t]\r\n\t}\r\n}");
    NodePtr arrays(parseJson("[[],{\"k\":null}]"));
    EXPECT_EQ(writeJson(arrays.get(), true, 0), "[\r\n\t\r\n\t[\r\n\r\n\t],\r\n\t\r\n\t{\r\n\t\t\"k\":null\r\n\t}\r\n]");
    NodePtr empty(Node::create(qor::json::Object, ""));
    EXPECT_EQ(writeJson(empty.get(), true, 0), "{\r\n\r\n}");
    EXPECT_EQ(writeJson(nullptr, true, 0), "");
}

TEST(JsonWriter, NumbersUseFixedNotationWithFifteenDecimals) {
    struct Case {
        double value;
        const char *text;
    } cases[] = {
        {1, "1"},
        {0.5, "0.5"},
        {0.0001, "0.0001"},
        {0.05, "0.05"},
        {-2.25, "-2.25"},
        {2.0, "2"},
        {-0.0, "-0"},
        {120.0, "120"},
        {100000.1, "100000.100000000005821"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.0 / 3.0, "-0.666666666666667"},
        {7.999999999999999, "7.999999999999999"},
        {0.1 + 0.2, "0.3"},
        {0.9999999999999999, "1"},
        // Below 5e-16 nothing is left but the sign.
        {4.9e-16, "0"},
        {1e-20, "0"},
        {-1e-20, "-0"},
        {5.1e-16, "0.000000000000001"},
        // Exact halves at the sixteenth decimal go to the even digit, as "%.15f" does.
        {1.0 / 65536, "0.000015258789062"},
        {3.0 / 65536, "0.000045776367188"},
        {-5.0 / 65536, "-0.000076293945312"},
        {8 + 1.0 / 65536, "8.000015258789062"},
        {1e20, "100000000000000000000"},
        {std::nan(""), "0"},
        {-HUGE_VAL, "-179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368"},
    };
    for (const Case &c : cases) {
        NodePtr n(Node::createDouble("", c.value));
        EXPECT_EQ(writeJson(n.get(), false, 0), c.text) << c.value;
    }
    // Integers travel through their double.
    NodePtr big(Node::createInt64("", (int64_t(1) << 53) + 1));
    EXPECT_EQ(writeJson(big.get(), false, 0), "9007199254740992");
    // Over every magnitude, and at the scales where the exact fraction is hardest to round, the text is
    // what the C library prints with "%.15lf", its trailing zeros and then its point removed.
    std::mt19937_64 rng(44);
    for (int i = 0; i < 20000; ++i) {
        double v;
        if (i % 2) {
            const uint64_t bits = rng();
            std::memcpy(&v, &bits, sizeof v);
            if (!std::isfinite(v)) continue;
        } else {
            v = std::ldexp(static_cast<double>(rng() >> 11), -static_cast<int>(rng() % 120));
            if (rng() % 2) v = -v;
        }
        char expected[512];
        std::snprintf(expected, sizeof expected, "%.15lf", v);
        size_t end = std::strlen(expected);
        while (expected[end - 1] == '0') --end;
        if (expected[end - 1] == '.') --end;
        NodePtr n(Node::createDouble("", v));
        ASSERT_EQ(writeJson(n.get(), false, 0), std::string(expected, end)) << i;
    }
}

TEST(JsonWriter, StringsAndNamesEscapeWhatTheFormatCannotCarry) {
    // Only the quote is escaped; a trailing backslash takes the escaped form (a backslash before the
    // opening quote) in both forms, and so do line breaks in the indented form of files, where the file
    // layer would store a line feed as carriage return and line feed and drop a carriage return.
    struct Case {
        std::string text;
        const char *compact;
        const char *indented;
    } cases[] = {
        {"\"hi\"", "\"\\\"hi\\\"\"", "\"\\\"hi\\\"\""},
        {"C:\\new", "\"C:\\new\"", "\"C:\\new\""},
        {"tab\there", "\"tab\there\"", "\"tab\there\""},
        {"bell\x07 nul" + std::string(1, '\0') + "\x1f", nullptr, nullptr},
        {"ends with \\", "\\\"ends with \\\\\"", "\\\"ends with \\\\\""},
        {"line\nbreak\r", "\"line\nbreak\r\"", "\\\"line\\nbreak\\r\""},
        {"C:\\n\"\n", "\"C:\\n\\\"\n\"", "\\\"C:\\\\n\\\"\\n\""},
    };
    for (const Case &c : cases) {
        NodePtr n(Node::createString("", c.text));
        const std::string plain = "\"" + c.text + "\"";  // control bytes are written as they are
        EXPECT_EQ(writeJson(n.get(), false, 0), c.compact ? c.compact : plain) << c.text;
        EXPECT_EQ(writeJson(n.get(), true, 0), c.indented ? c.indented : plain) << c.text;
        for (bool indented : {false, true}) {
            NodePtr back(parseJson(writeJson(n.get(), indented, 0)));
            ASSERT_TRUE(back) << c.text;
            EXPECT_EQ(back->textRef(), c.text);
        }
        // The same text as a member name and as a member value, in both forms.
        NodePtr o(Node::create(qor::json::Object, ""));
        o->addMember(NodePtr(Node::createString(c.text, c.text)).get());
        o->addMember(NodePtr(Node::createInt64("z", 1)).get());
        for (bool indented : {false, true}) {
            NodePtr ob(parseJson(writeJson(o.get(), indented, 0)));
            ASSERT_TRUE(ob) << writeJson(o.get(), indented, 0);
            NodePtr m(ob->member(c.text));
            ASSERT_TRUE(m) << writeJson(o.get(), indented, 0);
            EXPECT_EQ(m->textRef(), c.text);
            EXPECT_EQ(ob->members()->size(), 2u);
        }
    }
}

TEST(JsonWriter, NumbersReadBackAsTheirTextAndEveryStringUnchanged) {
    std::mt19937_64 rng(20261210);
    NodePtr arr(Node::create(qor::json::Array, ""));
    std::vector<double> values{DBL_MIN, -DBL_MIN, 4.9e-324, DBL_MAX, 9223372036854775808.0, -9223372036854775808.0,
                               0.1 + 0.2, 7.999999999999999, 1.0 / 65536};
    for (int i = 0; i < 4000; ++i) {
        uint64_t bits = rng();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) values.push_back(d);
        values.push_back(std::ldexp(static_cast<double>(rng() % 1000000), -static_cast<int>(rng() % 40)));
    }
    std::vector<std::string> strings{"", "\\", "\\\\", "\"", "\\\"", "a\\\"", "\"\\", "\r\n", "\\u0041"};
    for (int i = 0; i < 500; ++i) {
        std::string s(rng() % 12, ' ');
        for (char &ch : s) ch = "\\\"\r\n\ta\x01\xff/u0"[rng() % 12];
        strings.push_back(s);
    }
    for (double d : values) arr->appendElement(NodePtr(Node::createDouble("", d)).get());
    for (const std::string &s : strings) arr->appendElement(NodePtr(Node::createString("", s)).get());
    for (bool indented : {false, true}) {
        const std::string written = writeJson(arr.get(), indented, 0);
        NodePtr back(parseJson(written));
        ASSERT_TRUE(back);
        ASSERT_EQ(back->elementCount(), values.size() + strings.size());
        for (size_t i = 0; i < values.size(); ++i) {
            // A number reads back as the double nearest to its fifteen decimals; an integral one (every
            // double from 2^52 up) exactly.
            NodePtr e(back->elementAt(static_cast<uint32_t>(i)));
            NodePtr alone(Node::createDouble("", values[i]));
            const std::string text = writeJson(alone.get(), false, 0);
            EXPECT_EQ(e->doubleValue(), std::strtod(text.c_str(), nullptr)) << text;
            if (values[i] == std::trunc(values[i])) {
                EXPECT_EQ(e->doubleValue(), values[i]) << text;
            }
        }
        // Written again, the file is the same text from then on.
        const std::string again = writeJson(back.get(), indented, 0);
        NodePtr third(parseJson(again));
        ASSERT_TRUE(third);
        EXPECT_EQ(writeJson(third.get(), indented, 0), again);
        for (size_t i = 0; i < strings.size(); ++i) {
            NodePtr e(back->elementAt(static_cast<uint32_t>(values.size() + i)));
            EXPECT_EQ(e->textRef(), strings[i]) << i;
        }
    }
}
