// The SVG writer: a document written back as SVG, with points put into the user space of each element.
// This file writes the frame (the root, the layers, what stands outside them and the document type's
// defaults) and hands the text out in pieces; the elements, the paint and the kept markup have files of
// their own (see SvgWriter.h).
#include "svg/SvgWriter.h"

#include "svg/Svg.h"
#include "svg/SvgNumber.h"
#include "svg/SvgPathText.h"
#include "svg/SvgShared.h"
#include "svg/XmlChars.h"
#include "svg/XmlEntities.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

Writer::Writer(const Document& doc, pugi::xml_node svg) : doc_(doc)
{
  defs_ = svg.append_child("defs");
  for (const auto& [name, value] : doc.svgRootAttrs)
    if (name.compare(0, 6, "xmlns:") == 0 && value == kXlinkNamespace) {
      href_ = name.substr(6) + ":href";
      break;
    }
}

void Writer::finish(pugi::xml_node svg)
{
  if (!defs_.first_child())
    svg.remove_child(defs_);
}

// The tree of the saved drawing; with pathText, plain paths are left in it as placeholders.
void build(const Document& doc, SvgPathText* pathText, pugi::xml_document& xml);
// The text of the tree handed to out in pieces, with the paths taken as text in place of their
// placeholders, repaired where it must be; false when the placeholders were not all where they were left.
bool save(const Document& doc, const pugi::xml_document& xml, SvgPathText* pathText, Svg::Output& out);

} // namespace hostsimSvg_detail

std::string Svg::write(const Document& doc)
{
  struct Collect : Output
  {
    std::string text;
    void reserve(size_t size) override { text.reserve(size); }
    void write(const char* data, size_t size) override { text.append(data, size); }
    bool restart() override
    {
      text = std::string();
      return true;
    }
  } collect;
  write(doc, collect);
  return std::move(collect.text);
}

bool Svg::write(const Document& doc, Output& out, std::string* error)
{
  using namespace hostsimSvg_detail;
  const size_t notFinite = SvgNumber::notFinite();
  auto finite = [&] {
    if (SvgNumber::notFinite() == notFinite)
      return true;
    if (error)
      *error = "the drawing holds a coordinate or value that is not a finite number";
    return false;
  };
  // Plain paths are written as text in place of their placeholders, unless the placeholders' character
  // stands elsewhere in the text too: then, as should the text go wrong, with a node for each.
  SvgPathText pathText;
  pugi::xml_document xml;
  // The rules of a drawing's style sheets are matched against the saved tree: every path is in it.
  build(doc, SvgPathText::enabled && !doc.svgSheets ? &pathText : nullptr, xml);
  const bool asText = !pathText.empty() && pathText.alone(xml, doc.svgIndent);
  if (!pathText.empty() && !asText) {
    xml.reset();
    build(doc, nullptr, xml);
  }
  if (save(doc, xml, asText ? &pathText : nullptr, out))
    return finite();
  if (!out.restart()) {
    if (error)
      *error = "the drawing's text came out wrong";
    return false;
  }
  xml.reset();
  build(doc, nullptr, xml);
  if (!save(doc, xml, nullptr, out)) {
    if (error)
      *error = "the drawing's text came out wrong";
    return false;
  }
  return finite();
}

void hostsimSvg_detail::build(const Document& doc, SvgPathText* pathText, pugi::xml_document& xml)
{
  auto markup = [&xml](const std::vector<Document::SvgMarkup>& list) {
    for (const Document::SvgMarkup& m : list) {
      pugi::xml_node n = xml.append_child(m.kind == Document::SvgMarkup::kInstruction ? pugi::node_pi
                                          : m.kind == Document::SvgMarkup::kComment   ? pugi::node_comment
                                                                                      : pugi::node_doctype);
      if (!m.name.empty())
        n.set_name(m.name.c_str());
      n.set_value(m.value.c_str());
    }
  };
  markup(doc.svgProlog);
  pugi::xml_node svg = xml.append_child("svg");
  if (doc.svgRootAttrs.empty()) {
    setAttr(svg, "xmlns", "http://www.w3.org/2000/svg");
    if (!doc.artboards.empty()) {
      const Rect& r = doc.artboards.front().bounds;
      std::string vb;
      SvgNumber::append(vb, r.left);
      vb += ' ';
      SvgNumber::append(vb, -r.top);
      vb += ' ';
      SvgNumber::append(vb, r.right - r.left);
      vb += ' ';
      SvgNumber::append(vb, r.top - r.bottom);
      setAttr(svg, "viewBox", vb);
    }
  }
  Matrix base = kFlip;
  setAttrs(svg, doc.svgRootAttrs);
  for (auto& kv : doc.svgRootAttrs)
    if (kv.first == "transform")
      base = transformValue(kv.second.c_str()).then(kFlip);
  // The defaults of the document type the drawing keeps are its to give: an attribute that holds one is
  // left to it (where paths are given one, every path goes through a node of its own).
  XmlEntities::Bound defaults;
  for (const Document::SvgMarkup& m : doc.svgProlog)
    if (m.kind == Document::SvgMarkup::kDoctype)
      defaults = XmlEntities::bound(XmlEntities::subsetOf(m.value));
  Writer w(doc, svg);
  w.pathText = defaults.count("path") ? nullptr : pathText;
  w.sheets = doc.svgSheets;
  // What stands outside the layers goes before the first layer or after the one it followed; after the
  // last when that layer is gone.
  auto outside = [&](const Layer* after) {
    for (const auto& [anchor, text] : doc.svgOutside)
      if (anchor == after)
        w.keep(svg, text);
  };
  outside(nullptr);
  for (auto it = doc.layers.rbegin(); it != doc.layers.rend(); ++it) {
    struct LayerOut
    {
      static void write(Writer& w, pugi::xml_node parent, const Layer* l, Matrix ctm)
      {
        const Art* g = l->group;
        // A layer read from content outside any group is written so again while nothing needs a group;
        // given one, it is named.
        const bool bare = l->svgLoose && l->title == l->svgImpliedTitle && l->visible && l->editable &&
                          g->svgId.empty() && g->svgAttrs.empty() && l->sublayers.empty();
        const bool titled = !bare && (l->svgLoose || l->title != l->svgImpliedTitle);
        pugi::xml_node node = bare ? parent : parent.append_child("g");
        if (!g->svgId.empty())
          setAttr(node, "id", g->svgId);
        if (titled)
          setAttr(node, "data-name", l->title);
        setAttrs(node, g->svgAttrs.list());
        for (auto& kv : g->svgAttrs)
          if (kv.first == "transform")
            ctm = transformValue(kv.second.c_str()).then(ctm);
        if (!bare)
          shown(node, !l->visible);
        if (!l->editable)
          setAttr(node, "data-locked", "true");
        if (!bare)
          w.wrote(node, g);
        for (const Art* c = g->last; c; c = c->prev) {
          if (c->layer)
            write(w, node, c->layer, ctm);
          else
            w.art(node, c, ctm);
        }
      }
    };
    LayerOut::write(w, svg, *it, base);
    outside(*it);
  }
  for (const auto& [anchor, text] : doc.svgOutside)
    if (anchor && std::find(doc.layers.begin(), doc.layers.end(), anchor) == doc.layers.end())
      w.keep(svg, text);
  markup(doc.svgEpilog);
  w.definitions();
  w.finish(svg);
  if (w.sheets)
    SvgCss::keepLook(svg, w.written);
  if (!defaults.empty())
    for (pugi::xml_node n = svg; n; n = nextBelow(n, svg))
      if (auto it = defaults.find(n.name()); n.type() == pugi::node_element && it != defaults.end())
        for (const XmlEntities::Default& d : it->second)
          if (pugi::xml_attribute a = n.attribute(std::string(d.attribute).c_str());
              a && d.kind == XmlEntities::Default::given && d.value == a.value())
            n.remove_attribute(a);
}

bool hostsimSvg_detail::save(const Document& doc, const pugi::xml_document& xml, SvgPathText* pathText,
                             Svg::Output& out)
{
  // The text goes on in pieces of this size, the buffer of one kept, so that the whole of it is never
  // held.
  static constexpr size_t kPiece = 256 << 10;
  struct Text : pugi::xml_writer
  {
    Svg::Output& out;
    SvgPathText* paths;
    bool ok = true;
    std::string pending;
    size_t flushAt = kPiece;
    XmlChars::Repair repair;
    std::string repaired;
    size_t written = 0;
    // A run of paths goes on in pieces too.
    std::function<void()> spill = [this] { flush(false); };
    Text(Svg::Output& out, SvgPathText* paths) : out(out), paths(paths)
    {
      pending.reserve(kPiece + (kPiece >> 2));
    }
    void write(const void* data, size_t size) override
    {
      if (paths)
        ok = ok && paths->write(pending, static_cast<const char*>(data), size, flushAt, spill);
      else
        pending.append(static_cast<const char*>(data), size);
      if (pending.size() >= flushAt)
        flush(false);
    }
    // References the reader left as they were, put back in their places.
    std::optional<XmlEntities::Restore> references;
    // Whatever the model was given (names, text), what is saved is well-formed XML. The repair holds
    // back the few bytes at the end whose meaning the next piece may change.
    void flush(bool last)
    {
      size_t taken = 0;
      const size_t ready = references ? references->piece(pending, last) : pending.size();
      const bool faulted = repair.piece(std::string_view(pending).substr(0, ready),
                                        last && ready == pending.size(), repaired, taken);
      if (references)
        references->erased(taken);
      const std::string_view piece =
          faulted ? std::string_view(repaired) : std::string_view(pending.data(), taken);
      out.write(piece.data(), piece.size());
      written += piece.size();
      pending.erase(0, taken);
      // A character reference that goes on and on is not scanned again at every piece.
      flushAt = std::max(kPiece, pending.size() * 2);
    }
  } text(out, pathText);
  for (const Document::SvgMarkup& m : doc.svgProlog)
    if (m.kind == Document::SvgMarkup::kDoctype) {
      // The references left as written: in text, to entities outside the drawing; in attribute values,
      // to entities whose text refers to others.
      const std::string_view subset = XmlEntities::subsetOf(m.value);
      XmlEntities::Names names = XmlEntities::unexpanded(subset), nested = XmlEntities::nested(subset);
      if (!names.empty() || !nested.empty())
        text.references.emplace(std::move(names), std::move(nested));
    }
  // The last drawing's size is the first guess of this one's, unless its paths say more.
  static thread_local size_t lastSize = 0;
  // Room reserved and not written is never touched: a guess on the large side costs nothing.
  out.reserve(std::max(lastSize + lastSize / 8, pathText ? pathText->estimate() * 3 / 2 + (64u << 10) : 0));
  // Indenting a deep tree would make the text grow with the square of its depth.
  unsigned format = depth(xml) > 32 ? pugi::format_raw : pugi::format_default;
  if (!doc.svgDeclaration)
    format |= pugi::format_no_declaration;
  if (pathText)
    pathText->format(doc.svgIndent, format);
  xml.save(text, doc.svgIndent.c_str(), format, pugi::encoding_utf8);
  text.flush(true);
  lastSize = text.written;
  return text.ok && (!pathText || pathText->complete());
}

} // namespace hostsim
