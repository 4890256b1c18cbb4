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

// Which elements another element names (by a link, a url(), an animation's timing or values), so that
// the join keeps them as written and what names them still finds them.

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

} // namespace

bool Reader::referenced(const pugi::xml_node& node)
{
  if (!referencesCollected_)
    collectReferences();
  return !referenced_.empty() && referenced_.count(node.internal_object());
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
  for (pugi::xml_node n = svg_; n; n = nextBelow(n, svg_)) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      if (named(n.parent(), "style") && std::strchr(n.value(), '#'))
        eachUrl(n.value(), [&](const std::string& id) { name(id, [] { return "a style sheet names it"; }); });
      continue;
    }
    if (n.type() != pugi::node_element)
      continue;
    const bool animation = isAnimation(n);
    bool linked = false;
    for (pugi::xml_attribute a : n.attributes()) {
      const char* value = a.value();
      const bool timing = animation && (!std::strcmp(a.name(), "begin") || !std::strcmp(a.name(), "end"));
      if (!timing && !std::strchr(value, '#'))
        continue;
      if (link(n, a)) {
        const std::string target = trim(value);
        if (target.size() < 2 || target[0] != '#')
          continue;
        linked = true;
        name(target.substr(1), [&] {
          if (named(n, "use") || named(n, "textPath") || named(n, "mpath") || named(n, "tref") ||
              named(n, "feImage"))
            return an(n) + " draws it again";
          if (animation)
            return an(n) + " animates it";
          return an(n) + (named(n, "a") ? " links to it" : " refers to it");
        });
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
