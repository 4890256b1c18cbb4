// The SVG writer's kept markup: what the drawing had that the model does not hold, put back as written
// (its paint servers and symbols noted, its elements matched as the sheets matched them), and the ids of
// what is written anew, none the drawing gives already.
#include "svg/SvgPathData.h"
#include "svg/SvgShared.h"
#include "svg/SvgWriter.h"

#include <cstring>
#include <pugixml.hpp>
#include <set>
#include <string>

namespace hostsim {

namespace hostsimSvg_detail {

// Content kept as written, as parsed again into the output: white space is what it was inside text
// (where it draws), and an empty text between two elements there keeps the indenting writer from
// putting a line break, which would draw as a space, between them. Elsewhere white space is left to
// the writer.
void settleKeptText(pugi::xml_node node, bool inText)
{
  // The writer indents before any node but characters (a comment too).
  auto characters = [](const pugi::xml_node& n) {
    return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
  };
  if (inText && node.first_child() && !characters(node.first_child()))
    node.prepend_child(pugi::node_pcdata);
  for (pugi::xml_node child = node.first_child(); child;) {
    pugi::xml_node next = child.next_sibling();
    if (child.type() == pugi::node_pcdata && !inText) {
      const char* v = child.value();
      if (!v[std::strspn(v, " \t\r\n")])
        node.remove_child(child);
    } else if (!characters(child)) {
      if (inText && (!next || !characters(next)))
        node.insert_child_after(pugi::node_pcdata, child);
      if (child.type() == pugi::node_element)
        settleKeptText(child, inText || !std::strcmp(child.name(), "text"));
    }
    child = next;
  }
}

// Markup kept as written (elements, comments) put into parent.
void appendKept(pugi::xml_node parent, const std::string& text)
{
  pugi::xml_node last = parent.last_child();
  parent.append_buffer(text.data(), text.size(),
                       pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi);
  // Inside a text every character draws: what came stays, and the writer adds none.
  if (!std::strcmp(parent.name(), "text")) {
    settleKeptText(parent, true);
    return;
  }
  for (pugi::xml_node n = last ? last.next_sibling() : parent.first_child(); n;) {
    pugi::xml_node next = n.next_sibling();
    if (n.type() == pugi::node_element)
      settleKeptText(n, !std::strcmp(n.name(), "text"));
    else if (n.type() == pugi::node_pcdata && !n.value()[std::strspn(n.value(), " \t\r\n")])
      parent.remove_child(n);
    n = next;
  }
}

bool isDefinitionName(const char* name)
{
  return !std::strcmp(name, "linearGradient") || !std::strcmp(name, "radialGradient") ||
         !std::strcmp(name, "pattern") || !std::strcmp(name, "symbol") || !std::strcmp(name, "solidColor") ||
         !std::strcmp(name, "solidcolor");
}

void Writer::keep(pugi::xml_node parent, const std::string& text)
{
  pugi::xml_node last = parent.last_child();
  appendKept(parent, text);
  for (pugi::xml_node top = last ? last.next_sibling() : parent.first_child(); top; top = top.next_sibling())
    for (pugi::xml_node n = top; n; n = nextBelow(n, top))
      if (n.type() == pugi::node_element && isDefinitionName(n.name()))
        if (const char* id = n.attribute("id").value(); *id)
          kept_.emplace(id, n);
}

void Writer::keptMatched(pugi::xml_node parent, pugi::xml_node last,
                         const std::vector<std::shared_ptr<const SheetMatch>>& matches)
{
  auto match = matches.begin();
  for (pugi::xml_node top = last ? last.next_sibling() : parent.first_child(); top; top = top.next_sibling())
    for (pugi::xml_node n = top; n && match != matches.end(); n = nextBelow(n, top)) {
      if (n.type() != pugi::node_element)
        continue;
      // Its style as the sheets settled it, as the look keeper compares it.
      if (const SheetMatch* m = match->get()) {
        if (m->kept.empty())
          n.remove_attribute("style");
        else
          setAttr(n, "style", m->kept);
      }
      written.push_back({n, match->get()});
      ++match;
    }
}

// The ids markup kept as written gives its elements (and perhaps a few more: an "id=" in a text).
void keptIds(const std::string& text, std::set<std::string>& into)
{
  for (size_t at = text.find("id="); at != std::string::npos; at = text.find("id=", at + 3)) {
    if (at == 0 || !isSpace(text[at - 1]) || at + 3 >= text.size())
      continue;
    const char quote = text[at + 3];
    const size_t end = text.find(quote, at + 4);
    if ((quote == '"' || quote == '\'') && end != std::string::npos)
      into.insert(text.substr(at + 4, end - at - 4));
  }
}

void Writer::collectUsed()
{
  usedCollected_ = true;
  for (const Layer* l : doc_.allLayers())
    collectIds(l->group);
  for (const auto& kept : doc_.svgOutside)
    keptIds(kept.second, used_);
  for (const Pattern* p : doc_.live<Pattern>()) {
    used_.insert(p->svgId);
    if (p->art)
      collectIds(p->art);
  }
  for (const Symbol* s : doc_.live<Symbol>()) {
    used_.insert(s->svgId);
    if (s->art)
      collectIds(s->art);
  }
  for (const Gradient* g : doc_.live<Gradient>()) {
    used_.insert(g->svgId);
    for (const auto& alias : g->svgAliases)
      used_.insert(alias.first);
  }
  for (const CustomColor* c : doc_.live<CustomColor>())
    used_.insert(c->svgId);
}

void Writer::collectIds(const Art* a)
{
  if (!a->svgId.empty())
    used_.insert(a->svgId);
  if (a->type == Art::kForeign)
    keptIds(a->more().text, used_);
  if (const ReadElement* read = a->more().read.get()) {
    keptIds(read->children, used_);
    keptIds(read->textContent, used_);
  }
  for (const Art* c = a->first; c; c = c->next)
    collectIds(c);
}

std::string Writer::fresh(const std::string& base)
{
  if (!usedCollected_)
    collectUsed();
  for (int n = 1;; ++n) {
    std::string id = base + "-" + std::to_string(n);
    if (used_.insert(id).second)
      return id;
  }
}

std::string Writer::idOf(const Object* o, const std::string& svgId, const char* prefix)
{
  if (auto it = ids_.find(o); it != ids_.end())
    return it->second;
  bool taken = svgId.empty() ||
               std::any_of(ids_.begin(), ids_.end(), [&](const auto& kv) { return kv.second == svgId; });
  return ids_[o] = taken ? fresh(prefix) : svgId;
}

} // namespace hostsimSvg_detail

} // namespace hostsim
