// A saved drawing compared with the one read, as trees read by another XML reader than ours (with
// namespaces): what a plain save may change is the README's list, and nothing else.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <string>
#include <vector>

namespace svgtrees {

inline std::string name(const xmlNode* n)
{
  return std::string(n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : "") + "|" +
         reinterpret_cast<const char*>(n->name);
}

// An attribute as written: its prefix and name, and the namespace the prefix stands for.
inline std::string attrName(const xmlAttr* a)
{
  std::string s;
  if (a->ns && a->ns->prefix)
    s = std::string(reinterpret_cast<const char*>(a->ns->prefix)) + ":";
  s += reinterpret_cast<const char*>(a->name);
  if (a->ns && a->ns->href)
    s += "{" + std::string(reinterpret_cast<const char*>(a->ns->href)) + "}";
  return s;
}

inline std::string value(const xmlAttr* a)
{
  xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
  std::string s = v ? reinterpret_cast<const char*>(v) : "";
  xmlFree(v);
  return s;
}

// Numbers in another form ("0.50" for ".5") are the same value.
inline bool sameNumbers(const std::string& a, const std::string& b)
{
  const char *p = a.c_str(), *q = b.c_str();
  for (;;) {
    while (*p == ' ' || *p == ',')
      ++p;
    while (*q == ' ' || *q == ',')
      ++q;
    if (!*p || !*q)
      return !*p && !*q;
    char *pe, *qe;
    const double x = std::strtod(p, &pe), y = std::strtod(q, &qe);
    if (pe == p || qe == q) {
      if (*p != *q)
        return false;
      ++p, ++q;
      continue;
    }
    if (x != y)
      return false;
    p = pe, q = qe;
  }
}

inline std::string text(const xmlNode* n)
{
  std::string s = n->content ? reinterpret_cast<const char*>(n->content) : "";
  const size_t a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// The children that count: elements, comments and text that is not only white space; inside a text, where
// every character draws, all of its text.
inline std::vector<const xmlNode*> children(const xmlNode* n, bool inText)
{
  std::vector<const xmlNode*> out;
  for (const xmlNode* c = n->children; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE || c->type == XML_COMMENT_NODE ||
        ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && (inText || !text(c).empty())))
      out.push_back(c);
  return out;
}

// Where two elements differ, said with the path to them; empty when they do not. What may differ: the
// element's prefix for the SVG namespace, path data (the host's segments), number forms, data-locked
// beside the editor's lock, and white space between elements outside text.
inline std::string differ(const xmlNode* a, const xmlNode* b, const std::string& at, bool inText = false)
{
  const std::string here = at + "/" + (a->name ? reinterpret_cast<const char*>(a->name) : "cdata");
  if (a->type != b->type)
    return here + ": a node of another kind";
  if (a->type != XML_ELEMENT_NODE) {
    const std::string x = inText && a->content ? reinterpret_cast<const char*>(a->content) : text(a),
                      y = inText && b->content ? reinterpret_cast<const char*>(b->content) : text(b);
    return x == y ? "" : here + ": text \"" + x + "\" became \"" + y + "\"";
  }
  if (name(a) != name(b))
    return here + ": became " + name(b);
  inText = inText || name(a) == "http://www.w3.org/2000/svg|text";
  std::vector<std::pair<std::string, std::string>> as, bs;
  for (const xmlAttr* x = a->properties; x; x = x->next)
    as.emplace_back(attrName(x), value(x));
  bool editorLock = false;
  for (const auto& [n, v] : as)
    editorLock = editorLock || (n.rfind("sodipodi:insensitive", 0) == 0 && v == "true");
  for (const xmlAttr* x = b->properties; x; x = x->next)
    if (!(editorLock && attrName(x) == "data-locked"))
      bs.emplace_back(attrName(x), value(x));
  if (as.size() != bs.size())
    return here + ": " + std::to_string(as.size()) + " attributes became " + std::to_string(bs.size());
  for (const auto& [n, v] : as) {
    const auto& name = n;
    const auto it = std::find_if(bs.begin(), bs.end(), [&](const auto& kv) { return kv.first == name; });
    if (it == bs.end())
      return here + ": attribute " + n + " is gone";
    if (n != "d" && it->second != v && !sameNumbers(it->second, v))
      return here + ": " + n + "=\"" + v + "\" became \"" + it->second + "\"";
  }
  const auto ca = children(a, inText), cb = children(b, inText);
  if (ca.size() != cb.size())
    return here + ": " + std::to_string(ca.size()) + " children became " + std::to_string(cb.size());
  for (size_t i = 0; i < ca.size(); ++i)
    if (std::string d = differ(ca[i], cb[i], here + "[" + std::to_string(i) + "]", inText); !d.empty())
      return d;
  return "";
}

// The same for two drawings' texts; a text that is no XML says so.
inline std::string differ(const std::string& input, const std::string& saved)
{
  const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE;
  xmlDocPtr a = xmlReadMemory(input.data(), static_cast<int>(input.size()), nullptr, nullptr, options);
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDocPtr b =
      xmlCtxtReadMemory(ctxt, saved.data(), static_cast<int>(saved.size()), nullptr, nullptr, options);
  std::string out;
  if (!a)
    out = "the input is no XML";
  else if (!b || !ctxt->wellFormed || !ctxt->nsWellFormed)
    out = "the saved text is not well-formed XML with its namespaces declared";
  else
    out = differ(xmlDocGetRootElement(a), xmlDocGetRootElement(b), "");
  xmlFreeDoc(a);
  xmlFreeDoc(b);
  xmlFreeParserCtxt(ctxt);
  return out;
}

} // namespace svgtrees
