#pragma once
// The general entities a drawing's document type declares, and the references to those the reader does
// not expand: entities declared outside the drawing (<!ENTITY x SYSTEM "x.xml">), whose text it never
// loads. Such a reference ("&x;") is written back as the same reference, not as the text "&amp;x;" that
// the XML reader makes of it. So the reader marks each one before the text is parsed, as kMark in place
// of its "&" (a control character the text holds nowhere else once repaired), which the XML writer writes
// as the character reference "&#02;"; the writer puts the reference back in its place. Text that only
// reads like a reference ("&amp;x;") is never marked, and stays escaped.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace hostsim {

class XmlEntities
{
public:
  static constexpr char kMark = '\x02';

  // A general entity's declaration: its name and, for an internal one, its value; an external one may
  // be unparsed (NDATA), which no reference may name.
  struct Declaration
  {
    std::string_view name;
    std::string_view value;
    bool external = false;
    bool unparsed = false;
  };
  // Each general entity the internal subset declares (the text between the brackets), in order;
  // parameter entities and declarations that are not whole are passed over.
  static void eachDeclared(std::string_view subset, const std::function<void(const Declaration&)>& each);

  struct Names
  {
    std::unordered_set<std::string> names;
    size_t longest = 0;
    bool empty() const { return names.empty(); }
  };
  // The entities whose references stay as written: declared first as external and parsed. Never a
  // predefined one (amp, lt, gt, quot, apos), which the XML reader reads itself.
  static Names unexpanded(std::string_view subset);
  // The internal subset of a document type as the XML reader holds it (what follows "<!DOCTYPE"), or
  // empty.
  static std::string_view subsetOf(std::string_view doctype);

  // Marks, from where the root element starts, each reference to one of names in the text of elements
  // (not in attribute values, where XML allows none, comments, CDATA sections or processing
  // instructions). True when one was.
  static bool mark(std::string& text, size_t from, const Names& names);

  // Puts the marked references back in the text the XML writer makes, piece by piece.
  class Restore
  {
  public:
    explicit Restore(Names names) : names_(std::move(names)) {}
    // Puts back, in place, each "&#02;NAME;" whose name is one of names as "&NAME;". Returns how much of
    // the text may go on: all of it when last, else all but a reference the next piece may complete.
    size_t piece(std::string& text, bool last) const;

  private:
    Names names_;
  };
};

} // namespace hostsim
