// A drawing's text made ready and parsed: a gzip drawing inflated, other encodings decoded to UTF-8,
// the entities its DOCTYPE declares expanded, what XML forbids repaired, then parsed in place and handed
// to the reader, which builds the document.
#include "svg/Svg.h"
#include "svg/SvgCss.h"
#include "svg/SvgPathData.h"
#include "svg/SvgReader.h"
#include "svg/SvgShared.h"
#include "svg/XmlChars.h"
#include "svg/XmlEntities.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>
#include <zlib.h>

namespace hostsim {

namespace hostsimSvgInput_detail {

using namespace hostsimSvg_detail;

constexpr int kMaxDepth = Svg::kMaxDepth;
constexpr size_t kMaxElements = Svg::kMaxElements;
// Whether the text begins with an XML declaration (after a UTF-8 byte order mark).
bool declared(const char* text, size_t size)
{
  std::string_view t(text, size);
  if (t.substr(0, 3) == "\xEF\xBB\xBF")
    t.remove_prefix(3);
  return t.size() > 5 && t.substr(0, 5) == "<?xml" && (t[5] == ' ' || t[5] == '\t' || t[5] == '\r' || t[5] == '\n');
}

// The declaration that starts at at ("<!DOCTYPE ..."): where the brackets of its internal subset stand
// (both npos when it has none) and where it ends, past its '>' (npos when it does not end, or when
// anything but white space stands between the subset and the '>').
struct DeclarationSpan
{
  size_t open = std::string_view::npos;
  size_t close = std::string_view::npos;
  size_t end = std::string_view::npos;
};

DeclarationSpan declarationAt(std::string_view t, size_t at)
{
  DeclarationSpan span;
  for (size_t p = at + 2; p < t.size();) {
    if (const size_t past = XmlChars::pastMarkup(t, p); past != p) {
      p = past;
    } else if (t[p] == '>') {
      span.end = p + 1;
      return span;
    } else if (t[p] == '[') {
      span.open = p++;
      while (p < t.size() && t[p] != ']') {
        const size_t past = XmlChars::pastMarkup(t, p);
        p = past != p ? past : p + 1;
      }
      if (p >= t.size())
        return span;
      span.close = p;
      while (++p < t.size() && isSpace(t[p])) {
      }
      if (p < t.size() && t[p] == '>')
        span.end = p + 1;
      return span;
    } else {
      ++p;
    }
  }
  return span;
}

// Where the root element starts: after the declaration, comments, instructions and the document type
// (whose own text may hold indented markup).
size_t rootStart(const char* text, size_t size)
{
  const std::string_view t(text, size);
  size_t at = t.find('<');
  while (at != std::string_view::npos) {
    size_t end;
    if (t.compare(at, 4, "<!--") == 0) {
      end = t.find("-->", at + 4);
      end = end == std::string_view::npos ? end : end + 3;
    } else if (t.compare(at, 2, "<?") == 0) {
      end = t.find("?>", at + 2);
      end = end == std::string_view::npos ? end : end + 2;
    } else if (t.compare(at, 2, "<!") == 0) {
      end = declarationAt(t, at).end;
    } else {
      return at;
    }
    at = end == std::string_view::npos ? end : t.find('<', end);
  }
  return size;
}

// The white space the first indented element line of the root starts with, read as one level of
// indenting: the saved drawing indents as the file did. Two spaces when no line is indented so.
std::string indentOf(const char* text, size_t size, const std::vector<uint32_t>& breaks)
{
  const size_t root = rootStart(text, size);
  for (auto b = std::lower_bound(breaks.begin(), breaks.end(), static_cast<uint32_t>(std::min<size_t>(root, UINT32_MAX)));
       b != breaks.end(); ++b) {
    const uint32_t at = *b;
    size_t end = at + 1;
    while (end < size && (text[end] == ' ' || text[end] == '\t') && end - at <= 8)
      ++end;
    if (end > at + 1 && end < size && text[end] == '<' && end + 1 < size && text[end + 1] != '/')
      return std::string(text + at + 1, end - at - 1);
  }
  return "  ";
}

// Where the line breaks of text are: the reader parses the text in place, which overwrites some.
std::vector<uint32_t> lineBreaks(const char* text, size_t size)
{
  std::vector<uint32_t> breaks;
  for (const char* p = text; (p = static_cast<const char*>(std::memchr(p, '\n', size - (p - text)))); ++p)
    breaks.push_back(static_cast<uint32_t>(p - text));
  return breaks;
}

// The prefixes the element binds to the SVG namespace ("svg" for xmlns:svg), added to prefixes.
void svgPrefixes(const pugi::xml_node& node, std::unordered_set<std::string>& prefixes)
{
  for (pugi::xml_attribute a : node.attributes())
    if (a.name()[0] == 'x' && !std::strncmp(a.name(), "xmlns:", 6) && !std::strcmp(a.value(), "http://www.w3.org/2000/svg"))
      prefixes.insert(a.name() + 6);
}

// The name of an element without a prefix bound to the SVG namespace: "svg:path" is a path. Looked up
// by the name's own prefix, however many are bound.
const char* svgName(const char* name, const std::unordered_set<std::string>& prefixes)
{
  const char* colon = prefixes.empty() ? nullptr : std::strchr(name, ':');
  return colon && prefixes.count(std::string(name, colon)) ? colon + 1 : name;
}

// Elements named with a prefix bound to the SVG namespace are SVG elements as any other: they are named
// without it (the drawing is written in the SVG namespace as its default). The prefixes of the whole
// drawing count wherever they are declared. Where the document type is kept, one that it would give
// under its plain name a default it lacks keeps its prefix, and so is kept as written: the save gives no
// "svg:path" what the document type gives a "path".
void unprefixElements(pugi::xml_node root, const XmlEntities::Bound& defaults)
{
  // Every element below root (root too), in document order, without recursion: trees may be deep.
  auto eachElement = [&root](auto&& visit) {
    for (pugi::xml_node n = root; n; n = nextBelow(n, root))
      if (n.type() == pugi::node_element)
        visit(n);
  };
  std::unordered_set<std::string> prefixes;
  eachElement([&](pugi::xml_node n) { svgPrefixes(n, prefixes); });
  if (prefixes.empty())
    return;
  // Whether the element of that plain name would be given a default it lacks.
  auto given = [&](pugi::xml_node n, const char* name) {
    auto it = n != root ? defaults.find(name) : defaults.end();
    return it != defaults.end() &&
           std::any_of(it->second.begin(), it->second.end(), [&](const XmlEntities::Default& d) {
             return d.kind == XmlEntities::Default::given && !n.attribute(std::string(d.attribute).c_str());
           });
  };
  eachElement([&](pugi::xml_node n) {
    const char* name = svgName(n.name(), prefixes);
    if (name != n.name() && !given(n, name))
      n.set_name(std::string(name).c_str());
  });
}

// A gzip-compressed drawing (.svgz) inflated. It is inflated twice: once only to count, so that one
// that would inflate beyond the limit is refused before it takes the memory, then into its text.
bool gunzip(const char* data, size_t size, std::string& out, std::string& error)
{
  constexpr size_t kMaxInflated = size_t(1) << 30;
  size_t total = 0;
  auto pass = [&](char* into) {
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
      return Z_STREAM_ERROR;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = static_cast<uInt>(std::min<size_t>(size, UINT32_MAX));
    char scratch[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
      z.next_out = reinterpret_cast<Bytef*>(into ? into + z.total_out : scratch);
      z.avail_out = static_cast<uInt>(into ? total - z.total_out : sizeof scratch);
      rc = inflate(&z, Z_NO_FLUSH);
      if (!into && z.total_out > kMaxInflated) {
        rc = Z_MEM_ERROR;
        break;
      }
      if (rc == Z_BUF_ERROR && (z.avail_in == 0 || into))
        break; // truncated
    }
    if (!into)
      total = z.total_out;
    inflateEnd(&z);
    return rc;
  };
  int rc = pass(nullptr);
  if (rc == Z_STREAM_END && total > 0) {
    out.resize(total);
    rc = pass(out.data());
  }
  if (rc != Z_STREAM_END) {
    error = rc == Z_MEM_ERROR ? "compressed SVG: it inflates to more than 1 GiB"
                              : "compressed SVG: the data is damaged or cut short";
    return false;
  }
  return true;
}

// Where the internal subset of the document type stands: between open ('[') and close (']'), the
// declaration ending just before after. Only a DOCTYPE before the root element counts, outside comments
// and instructions; brackets inside quoted literals, comments and instructions are not its ends.
bool internalSubset(std::string_view t, size_t& open, size_t& close, size_t& after)
{
  const size_t npos = std::string_view::npos;
  for (size_t at = t.find('<'); at != npos; at = t.find('<', at)) {
    if (t.compare(at, 4, "<!--") == 0 || t.compare(at, 2, "<?") == 0) {
      at = XmlChars::pastMarkup(t, at);
    } else if (t.compare(at, 9, "<!DOCTYPE") == 0) {
      const DeclarationSpan span = declarationAt(t, at);
      if (span.open == npos || span.end == npos)
        return false;
      open = span.open;
      close = span.close;
      after = span.end;
      return true;
    } else {
      return false; // the root element, or what is not a declaration
    }
  }
  return false;
}

// The general entities an internal DOCTYPE subset declares ("<!ENTITY name 'value'>"), replaced in the
// text after it: the XML reader knows only the predefined ones, and editors declare their namespace URIs
// so. Each entity's text is read where it is used, as an XML reader reads it: its references to other
// entities in their turn (one that refers to itself is refused). In an attribute's value, a reference
// to an entity whose text holds one is left as written, to be read after the parse (XmlEntities::nested):
// some renderers read no such value, and the reader keeps out what has one. References in comments, CDATA
// sections and instructions are text. expanded stays empty when nothing is declared. Each reference is
// looked up by its name, so the work grows with the text, not with the declarations.
bool expandEntities(const char* data, size_t size, std::string& expanded, std::string& error)
{
  std::string_view text(data, size);
  size_t open, close, after;
  if (!internalSubset(text, open, close, after))
    return true;
  const std::string_view subset = text.substr(open + 1, close - open - 1);
  struct Entity
  {
    std::string_view value;
    bool nested = false;
    bool open = false;
  };
  std::unordered_map<std::string_view, Entity> entities;
  std::unordered_set<std::string_view> declared;
  size_t longest = 0;
  // The first declaration of a name is the one that counts: one made external first is not expanded.
  XmlEntities::eachDeclared(subset, [&](const XmlEntities::Declaration& d) {
    if (declared.insert(d.name).second && !d.external) {
      entities.emplace(d.name, Entity{d.value});
      longest = std::max(longest, d.name.size());
    }
  });
  if (entities.empty())
    return true;
  for (const std::string& name : XmlEntities::nested(subset).names)
    if (auto it = entities.find(name); it != entities.end())
      it->second.nested = true;
  // Measured first, so that text entities would blow up is refused before it takes the memory (each
  // entity read counts, as its text does); then written into a string of its size.
  constexpr size_t kReferenceCost = XmlEntities::kReferenceCost;
  constexpr size_t kMaxExpanded = XmlEntities::kMaxExpanded;
  std::string selfReferring;
  auto expand = [&](std::string* out) {
    size_t total = after, references = 0;
    if (out)
      out->append(data, after);
    // What is being read, the entities innermost last; and where in the markup their text stands.
    struct Source
    {
      std::string_view text;
      size_t at;
      Entity* entity;
    };
    std::vector<Source> stack{{text.substr(after), 0, nullptr}};
    enum class Within
    {
      content,
      tag,
      markup
    } within = Within::content;
    char quote = 0;
    std::string_view markupEnd;
    auto put = [&](std::string_view part) {
      total += part.size();
      if (out)
        out->append(part);
    };
    while (!stack.empty() && total + references * kReferenceCost <= kMaxExpanded) {
      Source& s = stack.back();
      if (s.at >= s.text.size()) {
        if (s.entity)
          s.entity->open = false;
        stack.pop_back();
        continue;
      }
      const std::string_view rest = s.text.substr(s.at);
      if (within == Within::markup) {
        const size_t end = rest.find(markupEnd);
        const size_t past = end == std::string_view::npos ? rest.size() : end + markupEnd.size();
        within = end == std::string_view::npos ? within : Within::content;
        put(rest.substr(0, past));
        s.at += past;
        continue;
      }
      const char ends[] = {quote, '&', 0};
      const size_t stop = std::min(rest.size(), within == Within::content ? rest.find_first_of("<&")
                                                : quote                     ? rest.find_first_of(ends)
                                                                            : rest.find_first_of("\"'>&"));
      put(rest.substr(0, stop));
      s.at += stop;
      if (stop == rest.size())
        continue;
      const char c = rest[stop];
      if (c != '&') {
        put(rest.substr(stop, 1));
        ++s.at;
        if (within == Within::tag) {
          quote = c == '>' ? 0 : quote ? 0 : c;
          within = c == '>' ? Within::content : within;
        } else {
          static constexpr const char* kMarkups[][2] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
          within = Within::tag;
          for (const auto& markup : kMarkups)
            if (rest.substr(stop, std::strlen(markup[0])) == markup[0]) {
              within = Within::markup;
              markupEnd = markup[1];
              put(rest.substr(stop + 1, std::strlen(markup[0]) - 1));
              s.at += std::strlen(markup[0]) - 1;
              break;
            }
        }
        continue;
      }
      const size_t semi = rest.substr(0, std::min(rest.size(), stop + 2 + longest)).find(';', stop + 1);
      auto it = semi == std::string_view::npos ? entities.end() : entities.find(rest.substr(stop + 1, semi - stop - 1));
      if (it == entities.end() || (within == Within::tag && it->second.nested)) {
        const size_t length = it == entities.end() ? 1 : semi - stop + 1;
        put(rest.substr(stop, length));
        s.at += length;
        continue;
      }
      Entity& e = it->second;
      if (e.open) {
        selfReferring = std::string(it->first);
        return total;
      }
      s.at += semi - stop + 1;
      ++references;
      e.open = true;
      stack.push_back({e.value, 0, &e});
    }
    for (const Source& s : stack)
      if (s.entity)
        s.entity->open = false;
    return total + references * kReferenceCost;
  };
  const size_t total = expand(nullptr);
  if (!selfReferring.empty()) {
    error = "XML error: the entity " + qorwin::printedName(selfReferring) + " refers to itself";
    return false;
  }
  if (total > kMaxExpanded) {
    error = "entities expand the drawing beyond 256 MiB";
    return false;
  }
  expanded.reserve(total);
  expand(&expanded);
  return true;
}

// The drawing's document type: the one before its root element (an empty node where it has none).
pugi::xml_node doctypeOf(const pugi::xml_document& xml)
{
  for (pugi::xml_node n = xml.first_child(); n && n.type() != pugi::node_element; n = n.next_sibling())
    if (n.type() == pugi::node_doctype)
      return n;
  return pugi::xml_node();
}

// Names that are no XML names (characters a name may not hold, or start with) repaired as the text is:
// with U+FFFD, which is a name character.
void repairNames(pugi::xml_node root)
{
  // The reader of XML takes ASCII names only where they may stand: others need a look.
  auto repair = [](const char* name, auto&& set) {
    for (const char* c = name; *c; ++c)
      if (static_cast<unsigned char>(*c) >= 0x80) {
        std::string repaired = name;
        if (XmlChars::repairName(repaired))
          set(repaired.c_str());
        return;
      }
  };
  for (pugi::xml_node n = root.first_child(); n; n = nextBelow(n, root)) {
    if (n.type() == pugi::node_element) {
      repair(n.name(), [&](const char* name) { n.set_name(name); });
      for (pugi::xml_attribute a : n.attributes())
        repair(a.name(), [&](const char* name) { a.set_name(name); });
    }
  }
}

// Marks the references to the entities the internal subset declares outside the drawing, which are not
// expanded (see XmlEntities), and those left in attribute values to entities whose text holds one;
// true when there were any.
bool markUnexpanded(std::string& text)
{
  size_t open, close, after;
  if (!internalSubset(text, open, close, after))
    return false;
  const std::string_view subset = std::string_view(text).substr(open + 1, close - open - 1);
  const XmlEntities::Names names = XmlEntities::unexpanded(subset);
  const XmlEntities::Names nested = XmlEntities::nested(subset);
  return XmlEntities::mark(text, after, names, nested);
}

// The attribute values whose references were left marked, read as an XML reader reads them. Some
// renderers read none of them: each element that has one is put in apart, with why, and where the
// document type is kept, the value as written is kept for the save (marked, in raw). False, with the
// error, when a reference cannot be read or the values would be too large.
bool readMarkedValues(pugi::xml_document& xml, std::unordered_map<const void*, std::string>& apart,
                      Reader::RawValues& raw, std::string& error)
{
  const pugi::xml_node doctype = doctypeOf(xml);
  if (!doctype)
    return true;
  const bool kept = XmlEntities::keptAsItIs(doctype.value());
  std::optional<XmlEntities::Values> values;
  std::string read;
  for (pugi::xml_node n = xml.first_child(); n; n = nextBelow(n, xml)) {
    if (n.type() != pugi::node_element)
      continue;
    for (pugi::xml_attribute a : n.attributes()) {
      if (!std::strstr(a.value(), XmlEntities::kMark))
        continue;
      if (!values)
        values.emplace(XmlEntities::subsetOf(doctype.value()));
      const XmlEntities::Default::Kind kind = values->read(a.value(), read);
      if (kind != XmlEntities::Default::given) {
        error = kind == XmlEntities::Default::tooLong
                    ? "entities expand the drawing's attribute values beyond their limit (16 MiB a value, "
                      "256 MiB in all)"
                    : "XML error: the " + qorwin::printedName(a.name()) + " of <" + qorwin::printedName(n.name()) +
                          "> refers to an entity that cannot be read there";
        return false;
      }
      if (kept)
        raw[n.internal_object()].emplace_back(a.name(), a.value());
      apart.emplace(n.internal_object(), "some renderers do not read its " + std::string(a.name()) +
                                             " through an entity that refers to another");
      a.set_value(read.c_str());
    }
  }
  return true;
}

// The marks stand for references only under the document type the drawing keeps, which declares them:
// where it keeps none (one that is not well-formed), each is text again, as the reader read it.
void keepMarksUnderTheirDeclarations(pugi::xml_document& xml)
{
  if (const pugi::xml_node doctype = doctypeOf(xml); doctype && XmlEntities::keptAsItIs(doctype.value()))
    return;
  auto unmark = [](const char* value, auto&& set) {
    if (!std::strstr(value, XmlEntities::kMark))
      return;
    std::string text = value;
    for (size_t at = 0; (at = text.find(XmlEntities::kMark, at)) != std::string::npos; ++at)
      text.replace(at, std::strlen(XmlEntities::kMark), "&");
    set(text.c_str());
  };
  for (pugi::xml_node n = xml.first_child(); n; n = nextBelow(n, xml))
    if (n.type() == pugi::node_pcdata)
      unmark(n.value(), [&](const char* text) { n.set_value(text); });
}

// What the document type's attribute-list declarations give as defaults, put on each element that lacks
// the attribute, as an XML reader gives them (renderers draw with them): a namespace declared so
// ("<!ATTLIST svg xmlns:xlink CDATA #FIXED '...'>") binds the prefixes the drawing uses, a fill given so
// paints, a transform given so places as the element's own attribute. A save that keeps the document
// type leaves them to it; else it writes them as attributes, which need no document type to read.
// Elements a join could draw otherwise are put in apart, with why: one given a default that some
// renderers do not read, and, where the document type is kept, a line or polyline that a join would write
// as a <path>, when the document type gives a path what it does not have. False, with the error, when
// the defaults would make the drawing too large.
bool applyDefaults(pugi::xml_document& xml, std::unordered_map<const void*, std::string>& apart,
                   std::string& error)
{
  const pugi::xml_node doctype = doctypeOf(xml);
  if (!doctype)
    return true;
  const XmlEntities::Bound defaults = XmlEntities::bound(XmlEntities::subsetOf(doctype.value()));
  if (defaults.empty())
    return true;
  for (const auto& [element, list] : defaults)
    for (const XmlEntities::Default& d : list)
      if (d.kind == XmlEntities::Default::tooLong) {
        error = "a default of the document type expands beyond 16 MiB";
        return false;
      }
  // Each default an element lacks, given to it by f; measured first, so that defaults given to too many
  // elements are refused before they take the memory.
  auto eachGiven = [&](auto&& f) {
    for (pugi::xml_node n = xml.first_child(); n; n = nextBelow(n, xml))
      if (n.type() == pugi::node_element)
        if (auto it = defaults.find(n.name()); it != defaults.end())
          for (const XmlEntities::Default& d : it->second)
            if (d.kind == XmlEntities::Default::given && !n.attribute(std::string(d.attribute).c_str()))
              f(n, d);
  };
  size_t added = 0;
  eachGiven([&](pugi::xml_node, const XmlEntities::Default& d) { added += d.attribute.size() + d.value.size(); });
  if (added > XmlEntities::kMaxExpanded) {
    error = "the document type's defaults expand the drawing beyond 256 MiB";
    return false;
  }
  eachGiven([&](pugi::xml_node n, const XmlEntities::Default& d) {
    const std::string name(d.attribute);
    n.append_attribute(name.c_str()).set_value(d.value.c_str());
    if (d.nested)
      apart.emplace(n.internal_object(), "some renderers do not read its " + name + " from the document type");
  });
  const std::vector<XmlEntities::Default>* path = nullptr;
  if (XmlEntities::keptAsItIs(doctype.value()))
    if (auto it = defaults.find("path"); it != defaults.end())
      path = &it->second;
  for (pugi::xml_node n = xml.first_child(); path && n; n = nextBelow(n, xml)) {
    if (n.type() == pugi::node_element && (!std::strcmp(n.name(), "line") || !std::strcmp(n.name(), "polyline")))
      for (const XmlEntities::Default& d : *path)
        if (d.kind == XmlEntities::Default::given && !n.attribute(std::string(d.attribute).c_str())) {
          apart.emplace(n.internal_object(), "the document type gives a <path> a " + std::string(d.attribute) +
                                                 " it does not have, which a join would give it");
          break;
        }
  }
  return true;
}

} // namespace hostsimSvgInput_detail

bool Svg::read(const char* data, size_t size, Document& doc, std::string& error)
{
  return read(std::string(data, size), doc, error);
}

bool Svg::read(std::string&& text, Document& doc, std::string& error)
{
  using namespace hostsimSvg_detail;
  using namespace hostsimSvgInput_detail;
  std::string owned = std::move(text);
  if (owned.size() >= 2 && static_cast<unsigned char>(owned[0]) == 0x1f && static_cast<unsigned char>(owned[1]) == 0x8b) {
    std::string inflated;
    if (!gunzip(owned.data(), owned.size(), inflated, error))
      return false;
    owned.swap(inflated);
  }
  // The encoding comes from a byte order mark or the declaration (UTF-8 when neither says); the
  // document is held, and written, as UTF-8.
  std::string other;
  if (XmlChars::decode(owned, other))
    owned.swap(other);
  other = std::string();
  if (!expandEntities(owned.data(), owned.size(), other, error))
    return false;
  if (!other.empty())
    owned.swap(other);
  other = std::string();
  // What XML does not allow is read as U+FFFD, as renderers show it, rather than cut short or written
  // back as it came.
  if (XmlChars::repair(owned, other))
    owned.swap(other);
  other = std::string();
  // References to entities declared outside the drawing are marked, to be written back as references.
  const bool marked = markUnexpanded(owned);
  // The text is parsed where it is, without a copy: a large drawing's text is much of what reading it
  // holds.
  char* data = owned.data();
  const size_t size = owned.size();
  const std::vector<uint32_t> breaks = lineBreaks(data, size);
  doc.svgIndent = indentOf(data, size, breaks);
  doc.svgDeclaration = declared(data, size);
  pugi::xml_document xml;
  // White space between elements is kept: inside text it is a space.
  pugi::xml_parse_result parsed = xml.load_buffer_inplace(
    data, size, pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_pi | pugi::parse_comments | pugi::parse_doctype,
    pugi::encoding_utf8);
  if (!parsed) {
    size_t at = std::min(static_cast<size_t>(std::max<ptrdiff_t>(parsed.offset, 0)), size);
    auto before = std::lower_bound(breaks.begin(), breaks.end(), static_cast<uint32_t>(at));
    size_t line = 1 + (before - breaks.begin());
    size_t col = before == breaks.begin() ? at + 1 : at - *(before - 1);
    error = "XML error: " + std::string(parsed.description()) + " at line " + std::to_string(line) +
            ", column " + std::to_string(col);
    return false;
  }
  repairNames(xml);
  std::unordered_map<const void*, std::string> apart;
  Reader::RawValues raw;
  if (marked && !readMarkedValues(xml, apart, raw, error))
    return false;
  if (!applyDefaults(xml, apart, error))
    return false;
  if (marked)
    keepMarksUnderTheirDeclarations(xml);
  pugi::xml_node svg = xml.document_element();
  std::unordered_set<std::string> rootPrefixes;
  if (svg)
    svgPrefixes(svg, rootPrefixes);
  if (!svg || std::strcmp(svgName(svg.name(), rootPrefixes), "svg") != 0) {
    error = "the root element is <" + qorwin::printedName(svg ? svg.name() : "") + ">, not <svg>";
    return false;
  }
  size_t elements = 0;
  std::string repeated;
  if (depth(xml, &elements, &repeated) > kMaxDepth) {
    error = "elements are nested more than " + std::to_string(kMaxDepth) + " levels deep";
    return false;
  }
  if (!repeated.empty()) {
    error = "XML error: " + repeated;
    return false;
  }
  if (elements > kMaxElements) {
    error = "the drawing has more than " + std::to_string(kMaxElements) + " elements";
    return false;
  }
  XmlEntities::Bound keptDefaults;
  if (const pugi::xml_node doctype = doctypeOf(xml); doctype && XmlEntities::keptAsItIs(doctype.value()))
    keptDefaults = XmlEntities::bound(XmlEntities::subsetOf(doctype.value()));
  unprefixElements(svg, keptDefaults);
  SvgCss::Matches sheetMatches;
  SvgCss::Unread unread;
  bool sheets = false;
  if (!SvgCss::apply(svg, error, &sheetMatches, &sheets, &unread))
    return false;
  try {
    Reader reader(doc, data, size, &breaks);
    if (!apart.empty())
      reader.defaultsApart = &apart;
    if (!raw.empty())
      reader.rawValues = &raw;
    if (sheets) {
      reader.sheetMatches = &sheetMatches;
      reader.unread = &unread;
    }
    reader.readRoot(svg);
  } catch (const ReadError& e) {
    error = e.message;
    return false;
  }
  return true;
}

} // namespace hostsim
