#include "svg/CssSyntax.h"
#include "svg/SvgPathData.h"
#include "svg/SvgReader.h"
#include "svg/SvgShared.h"
#include "svg/XmlChars.h"
#include "win/qorwinPrintedName.h"

#include <cctype>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_set>

// Which elements another element names (by a link, a url(), an animation's timing or values, or any text
// of the drawing that holds an id), so that the join keeps them as written and what names them still
// finds them.

namespace hostsim {

namespace hostsimSvg_detail {

namespace {

// Animation elements: each animates the element its link names, else the element it stands in.
bool isAnimation(const pugi::xml_node& node)
{
  return named(node, "animate") || named(node, "set") || named(node, "animateTransform") ||
         named(node, "animateMotion") || named(node, "animateColor") || named(node, "discard");
}

// "a <use>", "an <a>", "an <animate>": the element as a message names it.
std::string an(const pugi::xml_node& node)
{
  const char first = static_cast<char>(std::tolower(static_cast<unsigned char>(node.name()[0])));
  return (std::strchr("aeio", first) ? "an <" : "a <") + qorwin::printedName(node.name()) + ">";
}

// Each id text names by url(#id), quoted or not, with white space inside the parentheses.
template <class F> void eachUrl(const char* text, F&& f)
{
  for (const char* p = std::strstr(text, "url("); p; p = std::strstr(p, "url(")) {
    p += 4;
    while (isSpace(*p))
      ++p;
    const char quote = *p == '"' || *p == '\'' ? *p++ : 0;
    if (*p != '#')
      continue;
    const char* id = ++p;
    while (*p && *p != ')' && *p != quote && !isSpace(*p))
      ++p;
    if (p > id)
      f(std::string(id, p));
  }
}

// The ids an animation's begin or end names: "b.click", "b.end+1s", "a.begin; c.repeat(2)" (a backslash
// escapes a "." or "-" that is part of the id). Offsets, "indefinite", wallclock and accessKey values
// and events of the animated element itself ("click") name none.
template <class F> void eachTimed(const char* text, F&& f)
{
  for (const char* p = text; *p;) {
    while (isSpace(*p) || *p == ';')
      ++p;
    const char* value = p;
    while (*p && *p != ';')
      ++p;
    if (value == p || std::strchr("+-.0123456789", *value) || !std::strncmp(value, "wallclock(", 10) ||
        !std::strncmp(value, "accessKey(", 10) || !std::strncmp(value, "accesskey(", 10))
      continue;
    std::string id;
    const char* q = value;
    for (; q < p && *q != '.'; ++q) {
      if (*q == '\\' && q + 1 < p)
        ++q;
      id += *q;
    }
    if (q < p && !id.empty())
      f(id);
  }
}

// The characters that may stand in an id where a text names it among others: "b" in "a b", "#b",
// "url(#b)", "b.click", "[id=b]".
bool idChar(char c)
{
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Each way a text may name an id, as the words it holds: the whole text, each item of it as a list
// (white space between, a "#" before), and each run of what may stand in an id, whole and cut at "." and
// ":" ("b.click", "xlink:href"). Read as CSS too where it holds an escape ("url(#\62)" names b).
template <class F> void eachWord(std::string_view text, F&& f)
{
  // What a data: address holds is data.
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos && text.compare(start, 5, "data:") == 0)
    return;
  auto words = [&](std::string_view t) {
    auto trimmed = [](std::string_view w) {
      while (!w.empty() && isSpace(w.front()))
        w.remove_prefix(1);
      while (!w.empty() && isSpace(w.back()))
        w.remove_suffix(1);
      return w;
    };
    f(trimmed(t));
    for (size_t i = 0; i < t.size();) {
      while (i < t.size() && isSpace(t[i]))
        ++i;
      size_t end = i;
      while (end < t.size() && !isSpace(t[end]))
        ++end;
      if (end > i) {
        f(t.substr(i, end - i));
        if (t[i] == '#')
          f(t.substr(i + 1, end - i - 1));
      }
      i = end;
    }
    for (size_t i = 0; i < t.size();) {
      while (i < t.size() && !idChar(t[i])) {
        // "other.svg#b" names b of another file: the address runs to its end.
        if (t[i] == '#' && i > 0 && (idChar(t[i - 1]) || t[i - 1] == '/') && t[i - 1] != ':')
          while (i < t.size() && !isSpace(t[i]) && !std::strchr(")'\",;", t[i]))
            ++i;
        else
          ++i;
      }
      size_t end = i;
      while (end < t.size() && idChar(t[end]))
        ++end;
      if (end > i) {
        const std::string_view run = t.substr(i, end - i);
        f(run);
        for (size_t at = 0; at < run.size();) {
          size_t cut = run.find_first_of(".:", at);
          if (cut == std::string_view::npos)
            cut = run.size();
          if (cut > at && cut - at < run.size())
            f(run.substr(at, cut - at));
          at = cut + 1;
        }
      }
      i = end;
    }
  };
  words(text);
  if (text.find('\\') != std::string_view::npos)
    words(CssSyntax::unescaped(text));
}

// The same of CSS (a sheet, a style): the words of what it may name an element by, a "#b", a url, a
// string, "[id=b]"; not its class names and keywords.
template <class F> void eachCssWord(std::string_view css, F&& f)
{
  for (const std::string& naming : CssSyntax::namings(css))
    eachWord(naming, f);
}

// A shape a join may take and remove: a path, a line, a polyline.
bool joinable(const pugi::xml_node& node)
{
  const char* name = node.name();
  return (name[0] == 'p' && (!std::strcmp(name, "path") || !std::strcmp(name, "polyline"))) ||
         !std::strcmp(name, "line");
}

} // namespace

bool Reader::referenced(const pugi::xml_node& node)
{
  if (!referencesCollected_)
    collectReferences();
  if (!referenced_.empty() && referenced_.count(node.internal_object()))
    return true;
  // Named in any other way: a shape is kept, so that no id the drawing names goes with a join.
  if (words_.empty() || !joinable(node))
    return false;
  const char* id = node.attribute("id").value();
  auto it = *id ? words_.find(id) : words_.end();
  if (it == words_.end())
    return false;
  referenced_.emplace(node.internal_object(), wordReasons_[it->second]);
  return true;
}

void Reader::collectReferences()
{
  referencesCollected_ = true;
  // The first reason found for an element is the one said.
  auto name = [&](const std::string& id, const std::function<std::string()>& why) {
    if (auto it = ids().find(id); it != ids_.end() && !referenced_.count(it->second.internal_object()))
      referenced_.emplace(it->second.internal_object(), why());
  };
  auto link = [](const pugi::xml_node& n, const pugi::xml_attribute& a) {
    const char* colon = std::strchr(a.name(), ':');
    return colon ? !std::strcmp(colon + 1, "href") &&
                       xlinkPrefix(n, std::string_view(a.name(), colon - a.name()))
                 : !std::strcmp(a.name(), "href");
  };
  // Every word of the drawing's attributes (but its ids and the path data and points shapes are drawn
  // from, which name nothing), sheets and scripts, with what names it first: a value met again (most
  // elements of a large drawing repeat their neighbours' styles) is not read again.
  std::unordered_set<std::string_view> seen[2]; // as text, as CSS
  auto words = [&](std::string_view text, bool css, const std::function<std::string()>& why) {
    if (!seen[css].insert(text).second)
      return;
    uint32_t reason = UINT32_MAX;
    auto add = [&](std::string_view word) {
      if (word.empty() || words_.count(std::string(word)))
        return;
      if (reason == UINT32_MAX) {
        wordReasons_.push_back(why());
        reason = static_cast<uint32_t>(wordReasons_.size() - 1);
      }
      words_.emplace(word, reason);
    };
    if (css)
      eachCssWord(text, add);
    else
      eachWord(text, add);
  };
  for (pugi::xml_node n = svg_; n; n = nextBelow(n, svg_)) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      // A sheet of any namespace, which one renderer or another applies.
      const bool sheet = !std::strcmp(localName(n.parent().name()), "style");
      if (sheet && std::strchr(n.value(), '#'))
        eachUrl(n.value(), [&](const std::string& id) { name(id, [] { return "a style sheet names it"; }); });
      if (sheet || named(n.parent(), "script"))
        words(n.value(), sheet, [&] { return sheet ? "a style sheet names it" : "a <script> names it"; });
      continue;
    }
    if (n.type() != pugi::node_element)
      continue;
    const bool animation = isAnimation(n);
    bool linked = false;
    // An id, class names, and the path data or points a shape is drawn from name nothing; a style is CSS.
    const char* element = n.name();
    const char* drawnFrom = element[0] != 'p'                                                ? ""
                            : !std::strcmp(element, "path")                                   ? "d"
                            : !std::strcmp(element, "polyline") || !std::strcmp(element, "polygon") ? "points"
                                                                                               : "";
    for (pugi::xml_attribute a : n.attributes()) {
      const char* value = a.value();
      const char* attr = a.name();
      bool nothing = !*value;
      switch (attr[0]) {
      case 'i':
        nothing = nothing || !std::strcmp(attr, "id");
        break;
      case 'c':
        nothing = nothing || !std::strcmp(attr, "class");
        break;
      case 'x':
        nothing = nothing || !std::strcmp(attr, "xml:id");
        break;
      default:
        nothing = nothing || (attr[0] == drawnFrom[0] && !std::strcmp(attr, drawnFrom));
        break;
      }
      if (!nothing)
        words(value, attr[0] == 's' && !std::strcmp(attr, "style"),
              [&] { return an(n) + " names it in its " + attr; });
      const bool timing = animation && (!std::strcmp(a.name(), "begin") || !std::strcmp(a.name(), "end"));
      if (!timing && !std::strchr(value, '#'))
        continue;
      if (link(n, a)) {
        for (const std::string& id : linkedIds(value)) {
          linked = true;
          name(id, [&] {
            if (named(n, "use") || named(n, "textPath") || named(n, "mpath") || named(n, "tref") ||
                named(n, "feImage"))
              return an(n) + " draws it again";
            if (animation)
              return an(n) + " animates it";
            return an(n) + (named(n, "a") ? " links to it" : " refers to it");
          });
        }
      } else if (timing) {
        eachTimed(value, [&](const std::string& id) { name(id, [&] { return an(n) + " is timed by it"; }); });
      } else {
        eachUrl(value, [&](const std::string& id) {
          name(id, [&] { return an(n) + " names it in its " + qorwin::printedName(a.name()); });
        });
      }
    }
    if (animation) {
      // An animated link (attributeName="href") names the elements it links to in its values.
      const std::string animated = n.attribute("attributeName").value();
      const char* colon = std::strchr(animated.c_str(), ':');
      if (animated == "href" || (colon && !std::strcmp(colon + 1, "href")))
        for (const char* attr : {"from", "to", "by", "values"})
          for (const char* p = n.attribute(attr).value(); *p;) {
            while (isSpace(*p) || *p == ';')
              ++p;
            const char* value = p;
            while (*p && *p != ';' && !isSpace(*p))
              ++p;
            if (p - value > 1 && *value == '#')
              name(std::string(value + 1, p), [&] { return an(n) + " animates a link to it"; });
          }
      // One that links to no element animates the one it stands in.
      if (!linked)
        referenced_.emplace(n.parent().internal_object(), an(n) + " in it animates it");
    }
  }
}

void Reader::collectIds(const pugi::xml_node& root)
{
  for (pugi::xml_node n = root.first_child(); n; n = nextBelow(n, root))
    if (n.type() == pugi::node_element)
      if (const char* id = n.attribute("id").value(); *id)
        ids_.emplace(id, n); // the first element of an id wins
}

} // namespace hostsimSvg_detail

} // namespace hostsim
