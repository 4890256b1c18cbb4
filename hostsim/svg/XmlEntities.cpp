#include "svg/XmlEntities.h"

#include "svg/XmlChars.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimXmlEntities_detail {

bool space(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool predefined(std::string_view name)
{
  return name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos";
}

void appendUtf8(std::string& out, uint32_t code)
{
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | code >> 18);
    out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character a reference names ("#10", "#x41"), or 0 for one that names no character XML allows.
uint32_t character(std::string_view ref)
{
  if (ref.size() < 2 || ref[0] != '#')
    return 0;
  const bool hex = ref[1] == 'x';
  if (ref.size() == (hex ? 2u : 1u))
    return 0;
  uint32_t code = 0;
  for (char d : ref.substr(hex ? 2 : 1)) {
    const int digit = d >= '0' && d <= '9'          ? d - '0'
                      : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                      : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                    : -1;
    if (digit < 0 || code > 0x10FFFF)
      return 0;
    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
  }
  const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                       (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
  return allowed ? code : 0;
}

// The general entities of a subset as the defaults of an attribute-list declaration read them: the first
// declaration of each name, and only one made before that declaration.
class Entities
{
public:
  struct Entity
  {
    size_t at;
    std::string_view literal;
    bool external;
    // Its text: the literal with its character references read (references to entities are read where
    // it is used); whether that holds '<' or '&'; and whether it is being read.
    bool read = false;
    std::string text;
    bool lt = false, amp = false;
    bool open = false;
  };
  explicit Entities(std::string_view subset)
  {
    XmlEntities::eachDeclared(subset, [&](const XmlEntities::Declaration& d) {
      entities_.emplace(d.name, Entity{static_cast<size_t>(d.name.data() - subset.data()), d.value,
                                       d.external || d.unparsed, false, {}, false, false, false});
    });
  }
  // The entity of that name declared before offset, its text read; null when there is none or it is
  // external.
  Entity* find(std::string_view name, size_t before)
  {
    auto it = entities_.find(name);
    if (it == entities_.end() || it->second.at >= before || it->second.external)
      return nullptr;
    Entity& e = it->second;
    if (!e.read) {
      e.read = true;
      for (size_t i = 0; i < e.literal.size(); ++i) {
        const size_t semi = e.literal[i] == '&' && i + 1 < e.literal.size() && e.literal[i + 1] == '#'
                                ? e.literal.find(';', i)
                                : std::string_view::npos;
        const uint32_t code = semi == std::string_view::npos ? 0 : character(e.literal.substr(i + 1, semi - i - 1));
        if (code == 0) {
          e.text += e.literal[i];
          continue;
        }
        appendUtf8(e.text, code);
        i = semi;
      }
      e.lt = e.text.find('<') != std::string::npos;
      e.amp = e.text.find('&') != std::string::npos;
    }
    return &e;
  }

private:
  std::unordered_map<std::string_view, Entity> entities_;
};

// An attribute's default value as a reader gives it, from its literal (declared at offset of the subset):
// character references and the predefined entities read, each other entity's text read the same way in
// its place, white space characters as spaces (and, unless the type is CDATA, runs of spaces as one,
// none at either end).
XmlEntities::Default::Kind normalizedValue(std::string_view literal, size_t at, bool cdata, Entities& entities,
                                           std::string& out, bool& nested, size_t limit = XmlEntities::kMaxDefault,
                                           size_t* spent = nullptr, size_t referenceCost = 1)
{
  using Kind = XmlEntities::Default::Kind;
  out.clear();
  // The texts being read, innermost last, without recursion: entities may refer to entities many deep.
  struct Reading
  {
    std::string_view text;
    size_t at;
    Entities::Entity* entity;
  };
  std::vector<Reading> stack{{literal, 0, nullptr}};
  // The entities read so far, each a step of the work, as is each byte of the value.
  size_t references = 0;
  auto read = [&] {
    while (!stack.empty()) {
      Reading& r = stack.back();
      if (r.at >= r.text.size()) {
        if (r.entity)
          r.entity->open = false;
        stack.pop_back();
        continue;
      }
      if (out.size() + references * referenceCost > limit)
        return Kind::tooLong;
      const char c = r.text[r.at];
      if (c == '<')
        return Kind::unread;
      if (c != '&') {
        // A run of plain characters at once.
        const size_t end = std::min(r.text.find_first_of("&<\t\n\r", r.at + 1), r.text.size());
        const size_t from = out.size();
        out.append(r.text, r.at, end - r.at);
        if (space(c))
          out[from] = ' ';
        r.at = end;
        continue;
      }
      const size_t semi = r.text.find(';', r.at);
      if (semi == std::string_view::npos)
        return Kind::unread;
      const std::string_view ref = r.text.substr(r.at + 1, semi - r.at - 1);
      r.at = semi + 1;
      static const std::pair<const char*, char> named[] = {
          {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
      auto it = std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return ref == n.first; });
      if (it != std::end(named)) {
        out += it->second;
      } else if (!ref.empty() && ref[0] == '#') {
        const uint32_t code = character(ref);
        if (code == 0)
          return Kind::unread;
        appendUtf8(out, code);
      } else {
        Entities::Entity* e = entities.find(ref, at);
        if (!e || e->lt || e->open)
          return Kind::unread;
        nested = nested || e->amp;
        e->open = true;
        ++references;
        stack.push_back({e->text, 0, e});
      }
    }
    return Kind::given;
  };
  const Kind kind = read();
  if (spent)
    *spent += out.size() + references * referenceCost;
  for (const Reading& r : stack)
    if (r.entity)
      r.entity->open = false;
  if (kind != Kind::given)
    return kind;
  if (!cdata) {
    std::string collapsed;
    for (char c : out)
      if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
        collapsed += c;
    if (!collapsed.empty() && collapsed.back() == ' ')
      collapsed.pop_back();
    out.swap(collapsed);
  }
  return Kind::given;
}

// Each declaration of the subset that starts with keyword ("<!ENTITY"), outside the literals, comments and
// instructions of others: read is handed where what follows the keyword starts and gives where the search
// goes on.
template <class F> void eachStarting(std::string_view subset, std::string_view keyword, F&& read)
{
  for (size_t at = 0; at < subset.size();) {
    if (subset.compare(at, keyword.size(), keyword) != 0) {
      const size_t past = XmlChars::pastMarkup(subset, at);
      at = past != at ? past : at + 1;
      continue;
    }
    at = read(at + keyword.size());
  }
}

} // namespace hostsimXmlEntities_detail

void XmlEntities::eachDefault(std::string_view subset, const std::function<void(const Default&)>& each)
{
  using namespace hostsimXmlEntities_detail;
  const size_t npos = std::string_view::npos;
  // Made at the first attribute-list declaration: a subset of entities alone needs none.
  std::optional<Entities> entities;
  eachStarting(subset, "<!ATTLIST", [&](size_t p) {
    if (!entities)
      entities.emplace(subset);
    const size_t at = p; // what is not whole is passed over from here
    auto skip = [&] {
      while (p < subset.size() && space(subset[p]))
        ++p;
    };
    auto word = [&] {
      const size_t from = p;
      while (p < subset.size() && !space(subset[p]) && !std::strchr("\"'>()%", subset[p]))
        ++p;
      return subset.substr(from, p - from);
    };
    skip();
    Default d;
    d.element = word();
    if (d.element.empty())
      return at;
    for (;;) {
      skip();
      if (p >= subset.size() || subset[p] == '>')
        break;
      d.attribute = word();
      skip();
      std::string_view type = word();
      if (type == "NOTATION")
        skip();
      if (p < subset.size() && subset[p] == '(') {
        const size_t close = subset.find(')', p);
        if (close == npos)
          return subset.size();
        p = close + 1;
      } else if (type.empty()) {
        break;
      }
      skip();
      if (p < subset.size() && subset[p] == '#') {
        ++p;
        const std::string_view keyword = word();
        if (keyword != "FIXED") {
          // #REQUIRED, #IMPLIED: no default
          if (!d.attribute.empty()) {
            d.value.clear();
            d.kind = Default::none;
            d.nested = false;
            each(d);
          }
          continue;
        }
        skip();
      }
      if (d.attribute.empty() || p >= subset.size() || (subset[p] != '"' && subset[p] != '\''))
        break;
      const size_t end = subset.find(subset[p], p + 1);
      if (end == npos)
        return subset.size();
      const std::string_view literal = subset.substr(p + 1, end - p - 1);
      p = end + 1;
      d.nested = false;
      d.kind = normalizedValue(literal, at, type == "CDATA", *entities, d.value, d.nested);
      each(d);
    }
    return std::max(at, p);
  });
}

void XmlEntities::eachDeclared(std::string_view subset, const std::function<void(const Declaration&)>& each)
{
  using namespace hostsimXmlEntities_detail;
  eachStarting(subset, "<!ENTITY", [&](size_t p) {
    // Whatever is not whole is passed over from here, its literals as literals.
    const size_t at = p;
    auto skip = [&] {
      while (p < subset.size() && space(subset[p]))
        ++p;
    };
    skip();
    if (p < subset.size() && subset[p] == '%')
      return at; // a parameter entity
    const size_t nameStart = p;
    while (p < subset.size() && !space(subset[p]) && subset[p] != '"' && subset[p] != '\'' &&
           subset[p] != '>')
      ++p;
    Declaration declaration;
    declaration.name = subset.substr(nameStart, p - nameStart);
    skip();
    if (declaration.name.empty() || p >= subset.size())
      return at;
    if (subset[p] == '"' || subset[p] == '\'') {
      const size_t end = subset.find(subset[p], p + 1);
      if (end == std::string_view::npos)
        return subset.size();
      declaration.value = subset.substr(p + 1, end - p - 1);
      each(declaration);
      return end + 1;
    }
    const bool isPublic = subset.compare(p, 6, "PUBLIC") == 0;
    if (!isPublic && subset.compare(p, 6, "SYSTEM") != 0)
      return at;
    // The external id's literals (a public one first), then NDATA for an unparsed entity, then '>'.
    p += 6;
    bool whole = true;
    for (int literal = isPublic ? 2 : 1; literal > 0 && whole; --literal) {
      skip();
      const size_t end = p < subset.size() && (subset[p] == '"' || subset[p] == '\'')
                             ? subset.find(subset[p], p + 1)
                             : std::string_view::npos;
      whole = end != std::string_view::npos;
      p = whole ? end + 1 : p;
    }
    if (!whole)
      return at;
    const size_t close = subset.find('>', p);
    if (close == std::string_view::npos)
      return subset.size();
    declaration.external = true;
    declaration.unparsed = subset.substr(p, close - p).find("NDATA") != std::string_view::npos;
    each(declaration);
    return close + 1;
  });
}

XmlEntities::Bound XmlEntities::bound(std::string_view subset)
{
  Bound bound;
  eachDefault(subset, [&](const Default& d) {
    std::vector<Default>& list = bound[d.element];
    if (std::none_of(list.begin(), list.end(), [&](const Default& e) { return e.attribute == d.attribute; }))
      list.push_back(d);
  });
  return bound;
}

bool XmlEntities::keptAsItIs(std::string_view doctype)
{
  using namespace hostsimXmlEntities_detail;
  if (XmlChars::wellFormedDoctype(doctype))
    return true;
  const std::string_view subset = subsetOf(doctype);
  bool declares = false;
  eachStarting(subset, "<!ENTITY", [&](size_t) {
    declares = true;
    return subset.size();
  });
  if (!declares || !XmlChars::wellFormedDoctype(doctype, true))
    return false;
  bool read = true;
  eachDefault(subset, [&](const Default& d) { read = read && (d.kind == Default::given || d.kind == Default::none); });
  return read;
}

XmlEntities::Names XmlEntities::nested(std::string_view subset)
{
  using namespace hostsimXmlEntities_detail;
  Names nested;
  std::optional<Entities> entities;
  std::unordered_set<std::string_view> seen;
  eachDeclared(subset, [&](const Declaration& d) {
    if (!seen.insert(d.name).second || d.external || d.unparsed || predefined(d.name))
      return;
    if (!entities)
      entities.emplace(subset);
    if (const Entities::Entity* e = entities->find(d.name, subset.size()); e && e->amp) {
      nested.names.emplace(d.name);
      nested.longest = std::max(nested.longest, d.name.size());
    }
  });
  return nested;
}

struct XmlEntities::Values::Impl
{
  explicit Impl(std::string_view subset) : size(subset.size()), entities(subset) {}
  size_t size;
  hostsimXmlEntities_detail::Entities entities;
};

XmlEntities::Values::Values(std::string_view subset) : impl_(std::make_unique<Impl>(subset)) {}

XmlEntities::Values::~Values() = default;

XmlEntities::Default::Kind XmlEntities::Values::read(std::string_view marked, std::string& out)
{
  using namespace hostsimXmlEntities_detail;
  // What was read already is written as a literal that reads to itself: its '&' and '<' escaped, its
  // white space (a character reference's) by reference; each mark is a reference's '&' again.
  std::string literal;
  literal.reserve(marked.size() + 16);
  const std::string_view mark(kMark);
  for (size_t i = 0; i < marked.size(); ++i) {
    const char c = marked[i];
    if (marked.compare(i, mark.size(), mark) == 0) {
      literal += '&';
      i += mark.size() - 1;
    } else if (c == '&') {
      literal += "&amp;";
    } else if (c == '<') {
      literal += "&lt;";
    } else if (c == '\t' || c == '\n' || c == '\r') {
      literal += "&#" + std::to_string(int(c)) + ";";
    } else {
      literal += c;
    }
  }
  if (spent_ >= kMaxExpanded)
    return Default::tooLong;
  bool nested = false;
  return normalizedValue(literal, impl_->size, true, impl_->entities, out, nested,
                         std::min(kMaxDefault, kMaxExpanded - spent_), &spent_, kReferenceCost);
}

XmlEntities::Names XmlEntities::unexpanded(std::string_view subset)
{
  using namespace hostsimXmlEntities_detail;
  Names unexpanded;
  std::unordered_set<std::string_view> seen;
  eachDeclared(subset, [&](const Declaration& d) {
    // The first declaration of a name is the one that counts.
    if (!seen.insert(d.name).second || !d.external || d.unparsed || predefined(d.name))
      return;
    unexpanded.names.emplace(d.name);
    unexpanded.longest = std::max(unexpanded.longest, d.name.size());
  });
  return unexpanded;
}

std::string_view XmlEntities::subsetOf(std::string_view doctype)
{
  using namespace hostsimXmlEntities_detail;
  for (size_t p = 0; p < doctype.size();) {
    if (doctype[p] == '[') {
      const size_t close = doctype.rfind(']');
      return close == std::string_view::npos || close < p ? std::string_view()
                                                          : doctype.substr(p + 1, close - p - 1);
    }
    const size_t past = doctype[p] == '"' || doctype[p] == '\'' ? XmlChars::pastMarkup(doctype, p) : p;
    p = past != p ? past : p + 1;
  }
  return std::string_view();
}

bool XmlEntities::mark(std::string& text, size_t from, const Names& names, const Names& inValues)
{
  if (names.empty() && inValues.empty())
    return false;
  const size_t npos = std::string::npos;
  std::string out;
  size_t copied = 0;
  // The reference at amp, when it names one of these: marked.
  auto reference = [&](size_t amp, const Names& these) {
    const size_t semi = these.empty() ? npos : text.find(';', amp + 1);
    if (semi == npos || semi - amp - 1 > these.longest ||
        !these.names.count(std::string(text, amp + 1, semi - amp - 1)))
      return;
    if (out.empty())
      out.reserve(text.size() + text.size() / 8);
    out.append(text, copied, amp - copied);
    out += kMark;
    copied = amp + 1;
  };
  // Where a markup that holds no references ends, or npos when it runs to the end.
  auto pastEnd = [&](size_t at, const char* start, const char* end) {
    const size_t found = text.find(end, at + std::strlen(start));
    return found == npos ? npos : found + std::strlen(end);
  };
  for (size_t at = text.find_first_of("<&", from); at != npos; at = text.find_first_of("<&", at)) {
    if (text[at] == '&') {
      reference(at++, names);
    } else if (text.compare(at, 4, "<!--") == 0) {
      at = pastEnd(at, "<!--", "-->");
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      at = pastEnd(at, "<![CDATA[", "]]>");
    } else if (text.compare(at, 2, "<?") == 0) {
      at = pastEnd(at, "<?", "?>");
    } else {
      // A tag: no attribute value may name an external entity (one that does is read as text, and
      // saved as text), and a '>' in its quoted values ends nothing.
      char quote = 0;
      for (++at; at < text.size() && (quote || text[at] != '>'); ++at)
        if (text[at] == '"' || text[at] == '\'')
          quote = quote == text[at] ? 0 : quote ? quote : text[at];
        else if (quote && text[at] == '&')
          reference(at, inValues);
    }
    if (at == npos)
      break;
  }
  if (copied == 0)
    return false;
  out.append(text, copied, npos);
  text.swap(out);
  return true;
}

size_t XmlEntities::Restore::piece(std::string& text, bool last)
{
  const size_t npos = std::string::npos;
  const std::string_view mark(kMark);
  std::string out;
  size_t copied = 0;
  size_t at = std::min(scanned_, text.size());
  size_t limit = text.size();
  // A mark at next, or the start of one the next piece completes, followed by a name and ';': the
  // reference put back. False where the rest is left to the next piece.
  auto atMark = [&](size_t next, const Names& names) {
    const std::string_view rest = std::string_view(text).substr(next);
    const bool marked = rest.substr(0, mark.size()) == mark;
    const size_t semi = marked ? rest.find(';', mark.size()) : npos;
    const bool cut = marked ? semi == npos && rest.size() - mark.size() <= names.longest
                            : rest.size() < mark.size() && mark.substr(0, rest.size()) == rest;
    if (cut && !last) {
      limit = next;
      return false;
    }
    if (marked && semi != npos && semi - mark.size() <= names.longest &&
        names.names.count(std::string(rest.substr(mark.size(), semi - mark.size())))) {
      if (out.empty())
        out.reserve(text.size());
      out.append(text, copied, next - copied);
      out += '&';
      copied = next + mark.size();
      at = next + semi + 1;
    } else {
      at = next + 1;
    }
    return true;
  };
  while (at < text.size()) {
    if (within_ == Within::tag) {
      // A quoted value may hold '>', which the XML writer leaves as it is, and marks; an unquoted '<'
      // starts a markup inside a document type's declarations.
      const char ends[] = {quote_, element_ && !values_.empty() ? '\xEF' : quote_, 0};
      const size_t stop = quote_ ? text.find_first_of(ends, at) : text.find_first_of("\"'<>", at);
      if (stop == npos) {
        at = text.size();
      } else if (quote_ && text[stop] != quote_) {
        if (!atMark(stop, values_))
          break;
      } else if (quote_) {
        quote_ = 0;
        at = stop + 1;
      } else if (text[stop] == '"' || text[stop] == '\'') {
        quote_ = text[stop];
        at = stop + 1;
      } else {
        within_ = Within::text;
        at = text[stop] == '>' ? stop + 1 : stop;
      }
      continue;
    }
    if (within_ == Within::markup) {
      // A comment, CDATA section or instruction holds no mark; its end may be cut by the next piece.
      const std::string_view end(end_);
      const size_t close = text.find(end_, at);
      if (close == npos) {
        if (!last)
          limit = std::max(at, text.size() - std::min(text.size(), end.size() - 1));
        break;
      }
      within_ = Within::text;
      at = close + end.size();
      continue;
    }
    const size_t next = text.find_first_of(std::string_view("<\xEF", 2), at);
    if (next == npos)
      break;
    if (text[next] == '<') {
      const std::string_view rest = std::string_view(text).substr(next);
      static constexpr const char* kMarkups[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
      bool cut = false;
      within_ = Within::tag;
      quote_ = 0;
      element_ = rest.size() > 1 && rest[1] != '!' && rest[1] != '/';
      at = next + 1;
      for (const auto& markup : kMarkups) {
        const std::string_view start(markup[0]);
        if (rest.substr(0, start.size()) == start) {
          within_ = Within::markup;
          end_ = markup[1];
          at = next + start.size();
          break;
        }
        cut = cut || (rest.size() < start.size() && start.substr(0, rest.size()) == rest);
      }
      if (cut && !last && within_ == Within::tag) {
        // What it starts is told by the next piece.
        within_ = Within::text;
        limit = next;
        break;
      }
      continue;
    }
    if (!atMark(next, names_))
      break;
  }
  if (copied) {
    const size_t before = text.size();
    out.append(text, copied, npos);
    limit -= before - out.size();
    text.swap(out);
  }
  scanned_ = limit;
  return limit;
}

void XmlEntities::Restore::erased(size_t bytes)
{
  scanned_ = scanned_ > bytes ? scanned_ - bytes : 0;
}

} // namespace hostsim
