/*
 * Parses a lenient JSON dialect into a tree of Nodes and returns the root, which the caller then
 * owns, or null when it refuses the text. A lone scalar at the top is read directly by parse. A
 * text that starts with a bracket goes to parseContainers, a loop over the bytes that keeps a
 * stack of states, the open containers, the keys of open members in names_, and the values read so
 * far in pending_. Each value takes its name from the innermost key when it enters pending_, and a
 * container takes its slice of pending_ in one takeReadChildren call when its closing bracket
 * arrives. Literals match in any case, exponents are refused, unknown bytes inside containers are
 * skipped, and a backslash before a quote opens a string form whose escapes are decoded.
 */
#include "json/qorjsonReader.h"

#include "json/qorjsonNode.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qor {
namespace json {

// The text's reader: a state machine over the bytes, with the containers still open on a stack.
class Reader {
public:
    // Deeper nesting is refused: the documents this system writes are a few levels deep.
    static constexpr size_t maxDepth = 512;

    // Only a reference to text is kept, so the text must outlive the reader; parseJson uses a
    // temporary reader within one expression.
    explicit Reader(const std::string &text) : text_(text) {}
    Node *parse();

private:
    // Container states sit below the states of what is being read inside them. The token states,
    // from NullToken on, mark a scalar just placed and are popped at the next comma or closing
    // bracket; isTokenState depends on their staying last.
    enum State : uint8_t {
        Top,
        ObjectState,
        ObjectBody,
        Key,
        KeyText,
        Value,
        ArrayState,
        ArrayBody,
        NullToken,
        BoolToken,
        NumberToken,
        StringToken
    };

    static bool isTokenState(uint8_t s) { return s >= NullToken; }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
    bool restIsSpace(size_t from) const;
    bool literalFollows(size_t at, const char *rest) const;
    // The string whose opening quote is at quote; returns the index of its closing quote, or the size
    // of the text when it has none.
    size_t scanString(size_t quote, bool escaped, std::string &body) const;
    size_t numberEnd(size_t from) const;
    // Whether an exponent ("e" or "E", a sign or none, a digit) starts at the index.
    bool exponentFollows(size_t at) const;
    Node *makeNumber(size_t from, size_t end) const;
    Node *parseContainers(size_t pos);
    void place(Node *value);
    // Handles an opening quote; returns the index of the closing quote (or the end of the text).
    size_t openString(size_t quote, bool escaped);
    void popName();
    // Refuses the text; the reason and the place are for the reader of this code.
    static bool fail(const char * /*why*/, size_t /*at*/) { return false; }

    const std::string &text_;
    std::vector<uint8_t> states_;
    std::vector<Node *> containers_;
    // Values read but not yet given to their container, which takes them all when it closes; starts_
    // holds where each open container's values begin.
    std::vector<Node *> pending_;
    std::vector<size_t> starts_;
    std::vector<std::string> names_;
    Node *root_ = nullptr;
    bool rootClosed_ = false;
};


Node *parseJson(const std::string &text) { return Reader(text).parse(); }

bool Reader::restIsSpace(size_t from) const {
    for (size_t i = from; i < text_.size(); ++i)
        if (!isSpace(text_[i])) return false;
    return true;
}

bool Reader::literalFollows(size_t at, const char *rest) const {
    size_t len = std::strlen(rest);
    // The text after at must hold the first letter plus rest. Only the text is lowered, so rest
    // must be lowercase; TRUE and True both match "rue" after the t.
    if (text_.size() - at < len + 1) return false;
    for (size_t i = 0; i < len; ++i) {
        char c = text_[at + 1 + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != rest[i]) return false;
    }
    return true;
}

size_t Reader::scanString(size_t quote, bool escaped, std::string &body) const {
    const size_t n = text_.size();
    size_t i = quote + 1;
    body.clear();
    if (!escaped) {
        // Runs to the first quote that does not directly follow a backslash; backslash-quote is a quote,
        // every other backslash stays.
        size_t from = i;
        // Example: for "a\"b" the backslash-quote becomes a quote in the body, giving a"b, and the
        // scan stops at the next bare quote.
        for (; i < n; ++i) {
            char c = text_[i];
            if (c != '"') continue;
            if (text_[i - 1] != '\\') break;
            body.append(text_, from, i - 1 - from);
            body += '"';
            from = i + 1;
        }
        body.append(text_, from, i - from);
        return i;
    }
    for (; i < n; ++i) {
        char c = text_[i];
        if (c == '"') return i;
        // A backslash that is the last byte is kept as itself.
        if (c != '\\' || i + 1 >= n) {
            body += c;
            continue;
        }
        char e = text_[++i];
        switch (e) {
        case 'n': body += '\n'; break;
        case 'r': body += '\r'; break;
        case 't': body += '\t'; break;
        case '"': body += '"'; break;
        case '\\': body += '\\'; break;
        case 'u': {
            unsigned v = 0;
            size_t k = 0;
            for (; k < 4 && i + 1 + k < n; ++k) {
                char h = text_[i + 1 + k];
                unsigned d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : 16;
                if (d == 16) break;
                v = v * 16 + d;
            }
            // With fewer than four hex digits, backslash and u are kept as text and the scan
            // carries on from the character after the u.
            if (k < 4) {
                body += "\\u";
                break;
            }
            i += 4;
            if (v < 0x80) {
                body += static_cast<char>(v);
            } else if (v < 0x800) {
                body += static_cast<char>(0xC0 | (v >> 6));
                body += static_cast<char>(0x80 | (v & 0x3F));
            } else {
                body += static_cast<char>(0xE0 | (v >> 12));
                body += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
                body += static_cast<char>(0x80 | (v & 0x3F));
            }
            break;
        }
        default:
            // Any other escape, such as \/ or \b, is kept with its backslash.
            body += '\\';
            body += e;
        }
    }
    return n;
}

bool Reader::exponentFollows(size_t at) const {
    const size_t n = text_.size();
    if (at >= n || (text_[at] != 'e' && text_[at] != 'E')) return false;
    ++at;
    if (at < n && (text_[at] == '+' || text_[at] == '-')) ++at;
    return at < n && text_[at] >= '0' && text_[at] <= '9';
}

size_t Reader::numberEnd(size_t from) const {
    size_t i = from + 1;
    while (i < text_.size() && ((text_[i] >= '0' && text_[i] <= '9') || text_[i] == '.')) ++i;
    return i;
}

Node *Reader::makeNumber(size_t from, size_t end) const {
    const char *b = text_.data() + from;
    const char *e = text_.data() + end;
    bool real = std::memchr(b, '.', end - from) != nullptr;
    if (!real) {
        int64_t v = 0;
        // Example: "-" parses to nothing and yields 0; "99999999999999999999" overflows int64 and
        // is read again as the double 1e20.
        auto r = std::from_chars(b, e, v);
        if (r.ec != std::errc::result_out_of_range) return Node::createInt64(std::string(), v);
        // Beyond the int64 range: keep the value as a real instead of saturating (large doubles are
        // written without a point).
    }
    double d = 0.0;
    // from_chars reads the longest valid prefix, so "1.2.3" gives 1.2.
    auto r = std::from_chars(b, e, d);
    if (r.ec == std::errc::result_out_of_range) {
        // As the C library's conversion: an infinity when a non-zero digit stands before the point, else
        // a zero.
        bool negative = *b == '-';
        bool big = false;
        for (const char *p = b; p < e && *p != '.'; ++p) big = big || (*p >= '1' && *p <= '9');
        d = big ? (negative ? -HUGE_VAL : HUGE_VAL) : (negative ? -0.0 : 0.0);
    } else if (r.ec != std::errc()) {
        d = 0.0; // "." and "-."
    }
    return Node::createDouble(std::string(), d);
}

Node *Reader::parse() {
    const size_t n = text_.size();
    size_t pos = 0;
    while (pos < n && (text_[pos] == ' ' || text_[pos] == '\n' || text_[pos] == '\r' || text_[pos] == '\t')) ++pos;
    if (pos >= n) {
        fail("empty text", pos);
        return nullptr;
    }
    char c = text_[pos];
    // Passing pos + escapedString skips the backslash, so scanString starts at the quote and
    // decodes escapes.
    bool escapedString = c == '\\' && pos + 1 < n && text_[pos + 1] == '"';
    if (c == '"' || escapedString) {
        std::string body;
        size_t close = scanString(pos + escapedString, escapedString, body);
        if (close < n && !restIsSpace(close + 1)) {
            fail("text after the value", close + 1);
            return nullptr;
        }
        return Node::createString(std::string(), body);
    }
    if (c == '-' || c == '.' || (c >= '0' && c <= '9')) {
        size_t end = numberEnd(pos);
        if (!restIsSpace(end)) {
            fail(exponentFollows(end) ? "exponents are not supported" : "text after the value", end);
            return nullptr;
        }
        return makeNumber(pos, end);
    }
    const char *literal = nullptr;
    Node *value = nullptr;
    // Literal nodes are created before the spelling is checked and released if it fails.
    if (c == 'n' || c == 'N') {
        literal = "ull";
        value = Node::create(Null, std::string());
    } else if (c == 't' || c == 'T') {
        literal = "rue";
        value = Node::createBool(std::string(), true);
    } else if (c == 'f' || c == 'F') {
        literal = "alse";
        value = Node::createBool(std::string(), false);
    }
    if (literal) {
        size_t len = std::strlen(literal) + 1;
        if (!literalFollows(pos, literal) || !restIsSpace(pos + len)) {
            Node::release(value);
            fail("misspelt literal or text after it", pos);
            return nullptr;
        }
        return value;
    }
    if (c == '[' || c == '{') return parseContainers(pos);
    if (static_cast<unsigned char>(c) == 0xEF) {
        fail("unexpected byte-order mark", pos);
        return nullptr;
    }
    fail("unexpected character", pos);
    return nullptr;
}

void Reader::place(Node *value) {
    uint8_t own = states_.back();
    // A scalar's token state is pushed before place, so the state beneath it tells whether the
    // value sits in an array, which takes no names, or after an object key.
    uint8_t under = isTokenState(own) && states_.size() > 1 ? states_[states_.size() - 2] : own;
    if (under != ArrayBody && !names_.empty()) value->name_.assign(names_.back());
    pending_.push_back(value);
}

size_t Reader::openString(size_t quote, bool escaped) {
    // The pushes chain: in an object body a quote opens a key (Key, then KeyText); after a colon
    // or in an array it opens a string value. The main loop handles the matching closing quote by
    // popping KeyText or StringToken.
    if (states_.back() == ObjectBody) states_.push_back(Key);
    if (states_.back() == Key) states_.push_back(KeyText);
    if (states_.back() == ArrayBody || states_.back() == Value) states_.push_back(StringToken);
    std::string body;
    size_t close = scanString(quote, escaped, body);
    if (states_.back() == KeyText)
        names_.push_back(std::move(body));
    else
        place(Node::createString(std::string(), body));
    return close;
}

void Reader::popName() {
    // names_ holds one key per open member; arrays push none, so nothing is popped while directly
    // inside one.
    if (states_.back() != ArrayBody && !names_.empty()) names_.pop_back();
}

Node *Reader::parseContainers(size_t pos) {
    const size_t n = text_.size();
    states_.push_back(Top);
    bool ok = true;
    while (ok && pos < n) {
        char c = text_[pos];
        bool valueStart = c == '"' || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 'n' || c == 'N' ||
                          c == 't' || c == 'T' || c == 'f' || c == 'F' || c == '[' || c == '{' ||
                          (c == '\\' && pos + 1 < n && text_[pos + 1] == '"');
        // Once the root has closed, a further value refuses the text; other bytes still go through
        // the switch, where a closing bracket fails against Top.
        if (rootClosed_ && valueStart) {
            ok = fail("value after the end of the document", pos);
            break;
        }
        switch (c) {
        case '\\':
            // A backslash right before a quote opens the escaped string form.
            pos = pos + 1 < n && text_[pos + 1] == '"' ? openString(pos + 1, true) : pos + 1;
            break;
        case '"':
            if (states_.back() == KeyText || states_.back() == StringToken) {
                states_.pop_back();
                ++pos;
            } else {
                pos = openString(pos, false);
            }
            break;
        case ',':
            // A comma ends the current member or element: first the scalar's token, then in
            // objects the Value and Key states, then the member's key.
            if (isTokenState(states_.back())) states_.pop_back();
            if (states_.back() == Value) states_.pop_back();
            if (states_.back() == Key) states_.pop_back();
            popName();
            ++pos;
            break;
        case '-':
        case '.':
        case '0': case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9': {
            size_t end = numberEnd(pos);
            // The format has no exponents, and its rules would read "5e-2," as 5 and a stray -2 (the
            // letter skipped, the first value kept): a number with an exponent is refused. A letter e
            // with no digits after it is skipped like any other stray character.
            if (exponentFollows(end)) {
                ok = fail("exponents are not supported", end);
                break;
            }
            states_.push_back(NumberToken);
            // The token stays on the stack until the next comma or closing bracket, so "[1 2]"
            // leaves two tokens and fails at the bracket.
            place(makeNumber(pos, end));
            pos = end;
            break;
        }
        case ':':
            if (states_.back() != Key) {
                ok = fail("':' not after a key", pos);
                break;
            }
            states_.push_back(Value);
            ++pos;
            break;
        case 'n':
        case 'N':
        case 't':
        case 'T':
        case 'f':
        case 'F': {
            bool isNull = c == 'n' || c == 'N';
            bool isTrue = c == 't' || c == 'T';
            const char *rest = isNull ? "ull" : isTrue ? "rue" : "alse";
            if (!literalFollows(pos, rest)) {
                ok = fail("misspelt literal", pos);
                break;
            }
            states_.push_back(isNull ? NullToken : BoolToken);
            place(isNull ? Node::create(Null, std::string()) : Node::createBool(std::string(), isTrue));
            pos += 1 + std::strlen(rest);
            break;
        }
        case '[':
        case '{': {
            // 512 nested containers are accepted; opening the 513th refuses the text.
            if (containers_.size() >= maxDepth) {
                ok = fail("nesting too deep", pos);
                break;
            }
            bool array = c == '[';
            Node *node = Node::create(array ? Array : Object, std::string());
            // A container inside an object takes its key now, because it enters pending_ only when
            // it closes.
            if (states_.back() != ArrayBody && !names_.empty()) node->setName(names_.back());
            containers_.push_back(node);
            starts_.push_back(pending_.size());
            if (!root_) root_ = node;
            states_.push_back(array ? ArrayState : ObjectState);
            // A container closed by the very next byte gets no body state; with a space inside,
            // the body is pushed and then popped at the bracket.
            if (!(pos + 1 < n && text_[pos + 1] == (array ? ']' : '}'))) states_.push_back(array ? ArrayBody : ObjectBody);
            ++pos;
            break;
        }
        case ']':
        case '}': {
            bool array = c == ']';
            if (isTokenState(states_.back())) states_.pop_back();
            if (!array) {
                if (states_.back() == Value) states_.pop_back();
                if (states_.back() == Key) states_.pop_back();
            }
            if (states_.back() == (array ? ArrayBody : ObjectBody)) states_.pop_back();
            if (states_.back() != (array ? ArrayState : ObjectState)) {
                ok = fail("closing bracket does not match", pos);
                break;
            }
            states_.pop_back();
            Node *closed = containers_.back();
            containers_.pop_back();
            size_t start = starts_.back();
            starts_.pop_back();
            // The values added since this container opened are exactly its children; handing them
            // over and shrinking pending_ leaves the enclosing container's values in place, and
            // the closed container then joins them.
            closed->takeReadChildren(pending_.data() + start, pending_.size() - start);
            pending_.resize(start);
            if (!containers_.empty())
                pending_.push_back(closed);
            else
                rootClosed_ = true;
            // Pops the key of the object's last member, which no comma removed; the key that names
            // this object stays until the enclosing member ends.
            if (!array) popName();
            ++pos;
            break;
        }
        default:
            ++pos;
        }
    }
    // Anything still open at the end, such as an unclosed string or bracket, leaves more than Top
    // on the stack.
    if (ok && (states_.size() != 1 || states_.back() != Top)) ok = fail("unexpected end of text", n);
    if (ok) return root_;
    // Values and open containers other than the root are not attached to anything yet.
    for (Node *value : pending_) Node::release(value);
    // Open containers enter pending_ only when they close, so each is released here; the root is
    // skipped and released once below, open or closed, and children already handed to a closed
    // container go with it.
    for (Node *open : containers_)
        if (open != root_) Node::release(open);
    Node::release(root_);
    return nullptr;
}

} // namespace json
} // namespace qor
