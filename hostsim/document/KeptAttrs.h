#pragma once
// The SVG attributes an art keeps for output, in their order. The paths of a drawing mostly keep the
// same few (a style, a stroke colour): copies share one list until one of them is changed.
#include "document/Paint.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

class KeptAttrs
{
public:
  using List = std::vector<std::pair<std::string, std::string>>;
  using value_type = List::value_type;
  using const_iterator = List::const_iterator;
  using iterator = const_iterator;

  KeptAttrs() = default;
  explicit KeptAttrs(List list) : list_(list.empty() ? nullptr : std::make_shared<List>(std::move(list))) {}

  const List& list() const { return list_ ? *list_ : none(); }
  const_iterator begin() const { return list().begin(); }
  const_iterator end() const { return list().end(); }
  size_t size() const { return list().size(); }
  bool empty() const { return list().empty(); }
  bool operator==(const KeptAttrs& o) const { return list_ == o.list_ || list() == o.list(); }
  bool operator!=(const KeptAttrs& o) const { return !(*this == o); }

  // The list to change: this art's own from now on.
  List& edit()
  {
    if (!list_)
      list_ = std::make_shared<List>();
    else if (list_.use_count() > 1)
      list_ = std::make_shared<List>(*list_);
    return *list_;
  }
  template <class... A> void emplace_back(A&&... args) { edit().emplace_back(std::forward<A>(args)...); }

private:
  static const List& none()
  {
    static const List empty;
    return empty;
  }
  std::shared_ptr<List> list_;
};

// What a drawing's style sheets gave an element when it was read: the save gives the element its own style
// back while the same rules match it.
struct SheetMatch
{
  // The element's name, the rules it matched (how many, and a digest of which: the same rules give the
  // same digest, other rules one as likely to be alike as two random 128-bit numbers), its style as the
  // rules settled it, and its own style attribute. A digest, not the list: an element of a drawing whose
  // every rule matches every element would hold all of them.
  std::string name;
  uint32_t ruleCount = 0;
  uint64_t ruleDigest[2] = {0, 0};
  std::string settled;
  std::string own;
  bool hadOwn = false;
  // Whether it had a display attribute of its own (the writer gives a hidden element one).
  bool hadDisplay = false;
  // The style kept for output once the drawing is read, as the save writes it while nothing changed.
  std::string kept;
  bool keptSet = false;
};

// What an element that paints with a gradient, pattern or solid colour, places a symbol, holds elements
// of its own (a shape's title) or is a text was read as: while the art still paints with those very
// paints (and, where the paint is measured in its box, keeps the geometry it was read with) and places
// the symbol where it did, the save writes the element's own references as they were written.
struct ReadElement
{
  SharedPaint fill, stroke;
  bool filled = false, stroked = false;
  // The art's geometry in host space when read (Geometry::digest of its paths).
  uint64_t digest = 0;
  // A symbol instance's placement when read.
  Matrix placement;
  // The markup of the element's own children (a title, a description, metadata), written back inside it.
  std::string children;
  // A text's content as written (its characters, spans, links, titles, comments) and its own x, y, dx
  // and dy, with the digest of what the program held for it when read (TextSvg::digest): written back
  // so while the digest holds. Where the drawing has sheets, what they gave each element in it, in order
  // (null where it matched nothing); so too for an element kept as written, itself first.
  std::string textContent;
  std::vector<std::pair<std::string, std::string>> textPosition;
  uint64_t textDigest = 0;
  std::vector<std::shared_ptr<const SheetMatch>> textMatches;
};

} // namespace hostsim
