#pragma once
// The general entities a drawing's document type declares (and the attribute defaults it gives), and the
// references to those entities the reader does not expand: entities declared outside the drawing
// (<!ENTITY x SYSTEM "x.xml">), whose text it never loads. Such a reference ("&x;") is written back as the
// same reference, not as the text "&amp;x;" that the XML reader makes of it. So the reader marks each one
// before the text is parsed, kMark in place of its "&": U+FFFF, which XML forbids, so that once the text is
// repaired nothing else holds it; the XML writer writes it as it is, and the reference is put back in its
// place before the written text is repaired. Text that only reads like a reference ("&amp;x;") is never
// marked, and stays escaped.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>

namespace hostsim {

class XmlEntities
{
public:
  static constexpr const char* kMark = "\xEF\xBF\xBF";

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

  // An attribute's default that an attribute-list declaration of the internal subset gives
  // ("<!ATTLIST svg xmlns:xlink CDATA #FIXED '...'>"): an XML reader gives it to each element of that
  // name that lacks the attribute, and renderers draw the element with it.
  struct Default
  {
    std::string_view element;
    std::string_view attribute;
    std::string value; // normalized as an attribute's value is
  };
  // Each default the internal subset gives, in order; declarations that are not whole, and defaults
  // that refer to entities other than the predefined ones, are passed over.
  static void eachDefault(std::string_view subset, const std::function<void(const Default&)>& each);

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

  // Puts the marked references back in the text the XML writer makes, piece by piece: only in the text
  // of elements, never in a tag, where the writer would put none.
  class Restore
  {
  public:
    explicit Restore(Names names) : names_(std::move(names)) {}
    // Puts back, in place, each mark followed by one of names and ';' as "&NAME;", in the part of text not
    // looked at yet. Returns how much of the text may go on: all of it when last, else all but a mark, or
    // the start or end of a markup, the next piece may complete.
    size_t piece(std::string& text, bool last);
    // The caller took that many bytes from the start of the text: what remains of it starts the next one.
    void erased(size_t bytes);

  private:
    Names names_;
    // How far the text the caller holds was looked at, and what that ends inside: a tag (and a quoted
    // value in it), or a comment, CDATA section or instruction and the text that ends it.
    size_t scanned_ = 0;
    enum class Within
    {
      text,
      tag,
      markup
    } within_ = Within::text;
    char quote_ = 0;
    const char* end_ = "";
  };
};

} // namespace hostsim
