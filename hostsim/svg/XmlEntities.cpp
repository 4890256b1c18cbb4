#include "svg/XmlEntities.h"

#include "svg/XmlChars.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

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

// An attribute's default value as a reader gives it: character references and the predefined entities
// read, white space characters as spaces (and, unless the type is CDATA, runs of spaces as one, none at
// either end). False for one that refers to another entity.
bool normalizedValue(std::string_view literal, bool cdata, std::string& out)
{
  out.clear();
  for (size_t i = 0; i < literal.size(); ++i) {
    const char c = literal[i];
    if (c != '&') {
      out += space(c) ? ' ' : c;
      continue;
    }
    const size_t semi = literal.find(';', i);
    if (semi == std::string_view::npos)
      return false;
    const std::string_view ref = literal.substr(i + 1, semi - i - 1);
    i = semi;
    static const std::pair<const char*, char> named[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    auto it = std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return ref == n.first; });
    if (it != std::end(named)) {
      out += it->second;
      continue;
    }
    if (ref.size() < 2 || ref[0] != '#')
      return false;
    const bool hex = ref[1] == 'x';
    uint32_t code = 0;
    for (char d : ref.substr(hex ? 2 : 1)) {
      const int digit = d >= '0' && d <= '9'          ? d - '0'
                        : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                        : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                                      : -1;
      if (digit < 0 || code > 0x10FFFF)
        return false;
      code = code * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (code == 0 || code > 0x10FFFF)
      return false;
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
  if (!cdata) {
    std::string collapsed;
    for (char c : out)
      if (c != ' ' || (!collapsed.empty() && collapsed.back() != ' '))
        collapsed += c;
    if (!collapsed.empty() && collapsed.back() == ' ')
      collapsed.pop_back();
    out.swap(collapsed);
  }
  return true;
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
  eachStarting(subset, "<!ATTLIST", [&](size_t p) {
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
        if (keyword != "FIXED")
          continue; // #REQUIRED, #IMPLIED: no default
        skip();
      }
      if (d.attribute.empty() || p >= subset.size() || (subset[p] != '"' && subset[p] != '\''))
        break;
      const size_t end = subset.find(subset[p], p + 1);
      if (end == npos)
        return subset.size();
      const std::string_view literal = subset.substr(p + 1, end - p - 1);
      p = end + 1;
      if (normalizedValue(literal, type == "CDATA", d.value))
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

bool XmlEntities::mark(std::string& text, size_t from, const Names& names)
{
  if (names.empty())
    return false;
  const size_t npos = std::string::npos;
  std::string out;
  size_t copied = 0;
  // The reference at amp, when it names one of names: marked.
  auto reference = [&](size_t amp) {
    const size_t semi = text.find(';', amp + 1);
    if (semi == npos || semi - amp - 1 > names.longest ||
        !names.names.count(std::string(text, amp + 1, semi - amp - 1)))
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
      reference(at++);
    } else if (text.compare(at, 4, "<!--") == 0) {
      at = pastEnd(at, "<!--", "-->");
    } else if (text.compare(at, 9, "<![CDATA[") == 0) {
      at = pastEnd(at, "<![CDATA[", "]]>");
    } else if (text.compare(at, 2, "<?") == 0) {
      at = pastEnd(at, "<?", "?>");
    } else {
      // A tag, passed over: no attribute value may name an external entity (one that does is read as
      // text, and saved as text), and a '>' in its quoted values ends nothing.
      char quote = 0;
      for (++at; at < text.size() && (quote || text[at] != '>'); ++at)
        if (text[at] == '"' || text[at] == '\'')
          quote = quote == text[at] ? 0 : quote ? quote : text[at];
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
  while (at < text.size()) {
    if (within_ == Within::tag) {
      // A quoted value may hold '>', which the XML writer leaves as it is; an unquoted '<' starts a
      // markup inside a document type's declarations.
      const size_t stop = quote_ ? text.find(quote_, at) : text.find_first_of("\"'<>", at);
      if (stop == npos) {
        at = text.size();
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
    // A mark, or the start of one the next piece completes, followed by a name and ';'.
    const std::string_view rest = std::string_view(text).substr(next);
    const bool marked = rest.substr(0, mark.size()) == mark;
    const size_t semi = marked ? rest.find(';', mark.size()) : npos;
    const bool cut = marked ? semi == npos && rest.size() - mark.size() <= names_.longest
                            : rest.size() < mark.size() && mark.substr(0, rest.size()) == rest;
    if (cut && !last) {
      limit = next;
      break;
    }
    if (marked && semi != npos && semi - mark.size() <= names_.longest &&
        names_.names.count(std::string(rest.substr(mark.size(), semi - mark.size())))) {
      if (out.empty())
        out.reserve(text.size());
      out.append(text, copied, next - copied);
      out += '&';
      copied = next + mark.size();
      at = next + semi + 1;
    } else {
      at = next + 1;
    }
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
