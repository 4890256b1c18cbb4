// Shared helpers of the SVG tests: reading text into a document and comparing two drawings.
#pragma once

#include "app/App.h"
#include "document/Document.h"
#include "document/Handles.h"
#include "svg/Svg.h"
#include "text/Text.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <memory>
#include <sstream>
#include <string>

namespace svgtest {
using namespace hostsim;

inline std::unique_ptr<Document> readSvg(const std::string& text, std::string* errorOut = nullptr)
{
  auto doc = std::make_unique<Document>("test");
  std::string error;
  bool ok = Svg::read(text.data(), text.size(), *doc, error);
  if (errorOut)
    *errorOut = error;
  if (!ok)
    return nullptr;
  return doc;
}

// text with every from in it replaced by to.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Whether text is well-formed XML, as another XML reader than ours judges it; why tells what is wrong.
inline bool wellFormed(const std::string& text, std::string* why = nullptr)
{
  xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
  xmlDocPtr xml = xmlCtxtReadMemory(ctxt, text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
  const bool ok = xml && ctxt->wellFormed;
  if (!ok && why)
    if (const xmlError* e = xmlCtxtGetLastError(ctxt); e && e->message)
      *why = e->message;
  xmlFreeDoc(xml);
  xmlFreeParserCtxt(ctxt);
  return ok;
}

inline std::string wrap(const std::string& body) { return "<svg xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>"; }

// The only art of the first layer.
inline const Art* onlyArt(const Document& doc)
{
  const Art* a = doc.layers.at(0)->group->first;
  EXPECT_TRUE(a && !a->next);
  return a;
}

inline void expectNear(const Pt& a, const Pt& b, double tol, const std::string& what)
{
  EXPECT_NEAR(a.h, b.h, tol) << what;
  EXPECT_NEAR(a.v, b.v, tol) << what;
}

inline void expectNear(const Matrix& a, const Matrix& b, const std::string& what)
{
  const double x[] = {a.a, a.b, a.c, a.d, a.tx, a.ty}, y[] = {b.a, b.b, b.c, b.d, b.tx, b.ty};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(x[i], y[i], 1e-9) << what << ", matrix field " << i;
}

// The id of the document object a paint refers to, so that paints of two documents compare.
inline std::string paintObjectId(const PaintColor& c)
{
  if (const Object* o = Handles::instance().findAny(c.object)) {
    switch (o->kind()) {
    case ObjKind::Gradient: return static_cast<const Gradient*>(o)->svgId;
    case ObjKind::Pattern: return static_cast<const Pattern*>(o)->svgId;
    case ObjKind::CustomColor: return static_cast<const CustomColor*>(o)->svgId;
    default: break;
    }
  }
  return "";
}

// Two paints are the same: kind, values, the object painted with and where it sits.
inline void expectSamePaint(const PaintColor& a, const PaintColor& b, const std::string& what)
{
  EXPECT_EQ(a.kind, b.kind) << what;
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(a.values[i], b.values[i], 1e-9) << what << ", value " << i;
  EXPECT_EQ(paintObjectId(a), paintObjectId(b)) << what;
  expectNear(a.place().origin, b.place().origin, 1e-9, what + " origin");
  const double x[] = {a.place().angle, a.place().length, a.place().highlightAngle, a.place().highlightLength},
               y[] = {b.place().angle, b.place().length, b.place().highlightAngle, b.place().highlightLength};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(x[i], y[i], 1e-9) << what << ", vector field " << i;
  expectNear(a.place().matrix, b.place().matrix, what);
}

// Two art trees hold the same drawing: types, ids, attributes kept, state bits, coordinates and text.
inline void expectSameArt(const Art* a, const Art* b, const std::string& path)
{
  ASSERT_EQ(a == nullptr, b == nullptr) << path;
  if (!a)
    return;
  EXPECT_EQ(a->type, b->type) << path;
  EXPECT_EQ(a->svgId, b->svgId) << path;
  // A reference to a paint server is made anew where the art no longer paints as its element did; the
  // paints themselves are compared below.
  auto reference = [](const std::string& name, const std::string& value) {
    return (name == "fill" || name == "stroke") && value.find("url(") != std::string::npos;
  };
  auto kept = [&](const KeptAttrs& attrs) {
    KeptAttrs::List list;
    for (const auto& kv : attrs) {
      if (reference(kv.first, kv.second))
        continue;
      if (kv.first != "style") {
        list.push_back(kv);
        continue;
      }
      std::string style;
      std::stringstream decls(kv.second);
      for (std::string decl; std::getline(decls, decl, ';');) {
        std::string name = decl.substr(0, decl.find(':'));
        name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
        if (!reference(name, decl))
          style += (style.empty() ? "" : ";") + decl;
      }
      list.emplace_back("style", style);
    }
    return list;
  };
  EXPECT_EQ(kept(a->svgAttrs), kept(b->svgAttrs)) << path;
  EXPECT_EQ(a->attrs & (Art::kHidden | Art::kLocked), b->attrs & (Art::kHidden | Art::kLocked)) << path;
  EXPECT_EQ(a->closed, b->closed) << path;
  EXPECT_EQ(a->filled, b->filled) << path;
  EXPECT_EQ(a->stroked, b->stroked) << path;
  if (a->filled && b->filled)
    expectSamePaint(a->fillPaint, b->fillPaint, path + " fill");
  if (a->stroked && b->stroked)
    expectSamePaint(a->strokePaint, b->strokePaint, path + " stroke");
  if (a->type == Art::kTextFrame) {
    EXPECT_EQ(a->more().text, b->more().text) << path << " story";
    // The runs of the story and their features, where an application holds the text model.
    if (HostApp* app = HostApp::current()) {
      TextEngine& engine = app->area<TextEngine>();
      const std::vector<TextEngine::Run> ra = engine.model(const_cast<Art*>(a)).runs,
                                         rb = engine.model(const_cast<Art*>(b)).runs;
      EXPECT_EQ(ra.size(), rb.size()) << path << " runs";
      for (size_t i = 0; i < std::min(ra.size(), rb.size()); ++i) {
        EXPECT_EQ(ra[i].length, rb[i].length) << path << " run " << i;
        EXPECT_TRUE(ra[i].attrs == rb[i].attrs) << path << " run " << i << " features";
      }
    }
  }
  if (a->type == Art::kSymbolInstance) {
    EXPECT_EQ(a->more().symbol ? a->more().symbol->svgId : "", b->more().symbol ? b->more().symbol->svgId : "") << path;
    expectNear(a->more().placement, b->more().placement, path + " placement");
  }
  ASSERT_EQ(a->segments.size(), b->segments.size()) << path;
  for (size_t i = 0; i < a->segments.size(); ++i) {
    expectNear(a->segments[i].p, b->segments[i].p, 1e-9, path + " anchor " + std::to_string(i));
    expectNear(a->segments[i].in, b->segments[i].in, 1e-9, path + " in " + std::to_string(i));
    expectNear(a->segments[i].out, b->segments[i].out, 1e-9, path + " out " + std::to_string(i));
  }
  const Art* ca = a->first;
  const Art* cb = b->first;
  int i = 0;
  for (; ca && cb; ca = ca->next, cb = cb->next, ++i)
    expectSameArt(ca, cb, path + "/" + std::to_string(i));
  EXPECT_EQ(ca == nullptr, cb == nullptr) << path << " child count";
}

// A layer the reader made for loose content has no element of its own: once a join has taken all it
// held, nothing of it is written, and the drawing read back has no such layer.
inline std::vector<const Layer*> writtenLayers(const Document& d)
{
  std::vector<const Layer*> layers;
  for (const Layer* l : d.layers)
    if (!l->svgLoose || l->hasArt())
      layers.push_back(l);
  return layers;
}

inline void expectSameDrawing(const Document& held, const Document& back)
{
  const std::vector<const Layer*> a = writtenLayers(held), b = writtenLayers(back);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // A title the reader made up is not written: the drawing read back numbers its layers anew.
    auto named = [](const Layer* l) { return l->title == l->svgImpliedTitle ? std::string() : l->title; };
    EXPECT_EQ(named(a[i]), named(b[i]));
    EXPECT_EQ(a[i]->visible, b[i]->visible);
    EXPECT_EQ(a[i]->editable, b[i]->editable);
    expectSameArt(a[i]->group, b[i]->group, "layer " + a[i]->title);
  }
}

} // namespace svgtest
