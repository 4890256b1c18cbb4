#pragma once
// The SVG writer's class, and the helpers its files share: SvgWriter.cpp writes the document's frame (the
// root, its layers, what stands outside them) and hands its text out in pieces; SvgWriterElements.cpp
// writes an art's element (a path and its data, a shape, a group, a text, a use) with its attributes;
// SvgWriterPaint.cpp the paint servers it refers to and the definitions; SvgWriterKept.cpp the markup kept
// as written and the ids of what is written anew.
#include "document/Document.h"
#include "document/Paint.h"
#include "svg/SvgCss.h"
#include "svg/SvgPathText.h"
#include "svg/SvgUserSpace.h"

#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimSvg_detail {

// An attribute written twice would make the output unreadable: the last value wins.
void setAttr(pugi::xml_node& node, const char* name, const std::string& value);
// setAttr for each of a list.
void setAttrs(pugi::xml_node& node, const std::vector<std::pair<std::string, std::string>>& list);
// The hidden state on a written element (see SvgWriterElements.cpp).
void shown(pugi::xml_node node, bool hidden);

class Writer
{
public:
  Writer(const Document& doc, pugi::xml_node svg);
  // Writes a into parent, whose user space ctm maps to host space.
  void art(pugi::xml_node parent, const Art* a, const Matrix& ctm);
  // Markup kept as written put into parent; the paint servers and symbols in it are noted by id.
  void keep(pugi::xml_node parent, const std::string& text);
  // Every gradient, pattern, symbol and spot colour of the document whose element was not written as
  // read (made anew, or changed since), in the order they were made. Called once every element is in.
  void definitions();
  // Drops the definitions element when nothing went into it.
  void finish(pugi::xml_node svg);
  // Where plain paths go as text, when set.
  SvgPathText* pathText = nullptr;
  // Each element written for an art, with what the style sheets gave it when read: kept while the
  // drawing has sheets, whose rules are matched against the saved tree.
  std::vector<SvgCss::Written> written;
  bool sheets = false;
  void wrote(pugi::xml_node node, const Art* a, bool newData = false)
  {
    if (sheets)
      written.push_back({node, a->more().sheetMatch.get(), newData});
  }
  // The elements of markup just kept in parent after last (its first child when null), each with what the
  // sheets gave it when read, in order: each keeps its look where a join changed the rules that reach it.
  void keptMatched(pugi::xml_node parent, pugi::xml_node last,
                   const std::vector<std::shared_ptr<const SheetMatch>>& matches);

private:
  void collectIds(const Art* a);
  std::string fresh(const std::string& base);
  // The id an object is written under: its own when free, else a new one.
  std::string idOf(const Object* o, const std::string& svgId, const char* prefix);
  void content(pugi::xml_node parent, const Art* art);
  // The reference that paints with c, making a placement element where one is needed; "none" when the
  // object it paints with is gone.
  std::string paintRef(const PaintColor& c, const UserSpace& space, const Art* painted);
  std::string colorText(const PaintColor& c);
  // Whether o is as it was read, so that its element, kept where it stood, is what paints.
  bool asRead(const Object* o);
  std::unordered_map<const Object*, bool> asRead_;
  // Whether the element of that id kept as written is o's, as read: then o is written so. A changed
  // object's element is made anew in its place (an object without one, in the definitions).
  bool keptAsRead(const Object* o, const std::string& id);
  pugi::xml_node anew(const char* name);
  pugi::xml_node replaced_;
  // Whether an art paints as its element was read to: the same paint, where it was.
  bool paintsAsRead(const Art& a, bool used, const SharedPaint& paint, bool fill);
  // The paint servers and symbols kept as written in the saved tree, by id (the first of each).
  std::unordered_map<std::string, pugi::xml_node> kept_;
  // The name links are written under: with the XLink prefix the root declares, else plain href.
  std::string href_ = "href";

  const Document& doc_;
  pugi::xml_node defs_;
  // The ids the document's objects came with, collected when the first fresh id is needed.
  void collectUsed();
  std::set<std::string> used_;
  bool usedCollected_ = false;
  std::unordered_map<const Object*, std::string> ids_;
  // The user space of the last transform asked for: the paths of a group share their parent's.
  const UserSpace& spaceOf(const Matrix& ctm);
  Matrix spaceCtm_;
  UserSpace space_;
  bool spaceKnown_ = false;
};

} // namespace hostsimSvg_detail

} // namespace hostsim
