// The references of a drawing, read by another XML reader than ours: every link (href, xlink:href), every
// url(#id) of an attribute, a style or a style sheet (escaped or not), every id an animation's timing names
// (begin="b.click") and every link an animated href takes, every id of an id list (aria-labelledby,
// an HTML for, headers, list or popovertarget, a viewTarget), every id a sheet's selectors name (#b,
// [id="b"]) and every id a script looks up by getElementById; the ids the drawing gives, and its animations.
// What names an element is listed with the element and attribute it stands in, so that two drawings' lists
// compare.
#pragma once

#include <algorithm>
#include <cctype>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace svgreferences {

struct References
{
  bool read = false;
  // "<element> attribute: reference" for each reference, and the id it names.
  std::vector<std::pair<std::string, std::string>> named;
  std::set<std::string> ids;
  // Each animation, with the element it stands in ("<path> b: <animate>").
  std::vector<std::string> animations;
};

// CSS text with its escapes read: "\\62 " is "b", "\\#" is "#".
inline std::string unescaped(const std::string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out += text[i];
      continue;
    }
    size_t j = i + 1, n = 0;
    unsigned code = 0;
    while (j < text.size() && n < 6 && std::isxdigit(static_cast<unsigned char>(text[j]))) {
      code = code * 16 + static_cast<unsigned>(std::stoi(std::string(1, text[j]), nullptr, 16));
      ++j, ++n;
    }
    if (n == 0) {
      out += text[++i];
      continue;
    }
    if (j < text.size() && text[j] == ' ')
      ++j;
    out += static_cast<char>(code); // the ids here are ASCII
    i = j - 1;
  }
  return out;
}

// The attributes that hold a list of ids, separated by white space.
inline bool idList(const std::string& name)
{
  static const char* const names[] = {"aria-labelledby", "aria-describedby", "aria-owns",   "aria-controls",
                                      "aria-flowto",     "aria-details",     "aria-errormessage",
                                      "aria-activedescendant", "for",        "headers",     "list",
                                      "popovertarget",   "form",             "itemref",     "viewTarget"};
  for (const char* n : names)
    if (name == n)
      return true;
  return false;
}

inline bool animation(const std::string& name)
{
  return name == "animate" || name == "set" || name == "animateTransform" || name == "animateMotion" ||
         name == "animateColor" || name == "discard";
}

// Each url(#id) of a value (its escapes read), as "url(#id)" and id.
inline void urls(const std::string& written, std::vector<std::pair<std::string, std::string>>& out)
{
  const std::string value = unescaped(written);
  for (size_t at = value.find("url("); at != std::string::npos; at = value.find("url(", at + 4)) {
    size_t p = at + 4;
    while (p < value.size() && (value[p] == ' ' || value[p] == '"' || value[p] == '\''))
      ++p;
    if (p >= value.size() || value[p] != '#')
      continue;
    const size_t end = value.find_first_of(")\"' ", p);
    const std::string id = value.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1);
    out.emplace_back("url(#" + id + ")", id);
  }
}

inline References of(const std::string& text)
{
  References r;
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, nullptr, options);
  if (!doc)
    return r;
  r.read = true;
  auto str = [](const xmlChar* s) { return std::string(s ? reinterpret_cast<const char*>(s) : ""); };
  std::vector<const xmlNode*> todo{xmlDocGetRootElement(doc)};
  while (!todo.empty()) {
    const xmlNode* n = todo.back();
    todo.pop_back();
    for (const xmlNode* c = n->last; c; c = c->prev)
      todo.push_back(c);
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->parent && str(n->parent->name) == "style") {
        const std::string sheet = str(n->content);
        std::vector<std::pair<std::string, std::string>> found;
        urls(sheet, found);
        // The ids the selectors name: the text outside the blocks, its escapes read.
        std::string selectors;
        for (size_t i = 0, depth = 0; i < sheet.size(); ++i) {
          depth += sheet[i] == '{';
          if (depth == 0)
            selectors += sheet[i];
          depth -= sheet[i] == '}' && depth > 0;
        }
        selectors = unescaped(selectors);
        auto idChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; };
        for (size_t at = selectors.find('#'); at != std::string::npos; at = selectors.find('#', at + 1)) {
          size_t end = at + 1;
          while (end < selectors.size() && idChar(selectors[end]))
            ++end;
          if (end > at + 1)
            found.emplace_back(selectors.substr(at, end - at), selectors.substr(at + 1, end - at - 1));
        }
        for (size_t at = selectors.find("[id="); at != std::string::npos; at = selectors.find("[id=", at + 1)) {
          size_t from = at + 4, end = selectors.find(']', from);
          if (end == std::string::npos)
            break;
          std::string id = selectors.substr(from, end - from);
          if (id.size() > 1 && (id[0] == '"' || id[0] == '\''))
            id = id.substr(1, id.size() - 2);
          found.emplace_back("[id=" + id + "]", id);
        }
        for (const auto& [reference, id] : found)
          r.named.emplace_back("<style>: " + reference, id);
      }
      if (n->parent && str(n->parent->name) == "script") {
        const std::string script = str(n->content);
        for (size_t at = script.find("getElementById('"); at != std::string::npos;
             at = script.find("getElementById('", at + 1)) {
          const size_t from = at + 16, end = script.find('\'', from);
          if (end != std::string::npos)
            r.named.emplace_back("<script>: getElementById", script.substr(from, end - from));
        }
      }
      continue;
    }
    if (n->type != XML_ELEMENT_NODE)
      continue;
    const std::string element = str(n->name);
    if (animation(element) && n->parent && n->parent->type == XML_ELEMENT_NODE) {
      xmlChar* id = xmlGetProp(n->parent, BAD_CAST "id");
      r.animations.push_back("<" + str(n->parent->name) + "> " + str(id) + ": <" + element + ">");
      xmlFree(id);
    }
    std::string animated;
    for (const xmlAttr* a = n->properties; a; a = a->next)
      if (str(a->name) == "attributeName") {
        xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
        animated = str(v);
        xmlFree(v);
      }
    for (const xmlAttr* a = n->properties; a; a = a->next) {
      const std::string name = str(a->name);
      xmlChar* v = xmlNodeListGetString(doc, a->children, 1);
      const std::string value = str(v);
      xmlFree(v);
      const std::string where = "<" + element + "> " + name + ": ";
      if (name == "id") {
        r.ids.insert(value);
      } else if (idList(name)) {
        size_t from = 0;
        while ((from = value.find_first_not_of(" \t\r\n", from)) != std::string::npos) {
          const size_t to = std::min(value.find_first_of(" \t\r\n", from), value.size());
          r.named.emplace_back(where + value, value.substr(from, to - from));
          from = to;
        }
      } else if (name == "href") {
        const size_t start = value.find_first_not_of(" \t\r\n");
        if (start != std::string::npos && value[start] == '#') {
          const size_t end = value.find_last_not_of(" \t\r\n");
          r.named.emplace_back(where + value, value.substr(start + 1, end - start));
        }
      } else if (animation(element) && (name == "begin" || name == "end")) {
        // "b.click; 2s": the id before a "." of each value that does not start with an offset.
        size_t from = 0;
        while (from < value.size()) {
          size_t to = value.find(';', from);
          std::string one = value.substr(from, to == std::string::npos ? std::string::npos : to - from);
          from = to == std::string::npos ? value.size() : to + 1;
          one.erase(0, one.find_first_not_of(' '));
          const size_t dot = one.find('.');
          if (dot != std::string::npos && dot > 0 &&
              std::string("+-.0123456789").find(one[0]) == std::string::npos)
            r.named.emplace_back(where + value, one.substr(0, dot));
        }
      } else if (animation(element) && (animated == "href" || animated == "xlink:href") &&
                 (name == "to" || name == "from" || name == "values")) {
        size_t from = 0;
        while (from < value.size()) {
          size_t to = value.find(';', from);
          const std::string one = value.substr(from, to == std::string::npos ? std::string::npos : to - from);
          from = to == std::string::npos ? value.size() : to + 1;
          if (one.size() > 1 && one[0] == '#')
            r.named.emplace_back(where + one, one.substr(1));
        }
      } else {
        std::vector<std::pair<std::string, std::string>> found;
        urls(value, found);
        for (const auto& [reference, id] : found)
          r.named.emplace_back(where + reference, id);
      }
    }
  }
  xmlFreeDoc(doc);
  return r;
}

// The first id a drawing's references name that no element of it gives; empty when there is none.
inline std::string dangling(const References& r)
{
  for (const auto& [reference, id] : r.named)
    if (!r.ids.count(id))
      return reference;
  return "";
}

} // namespace svgreferences
