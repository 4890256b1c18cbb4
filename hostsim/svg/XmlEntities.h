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
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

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

  // Beyond this many bytes, what entities or defaults make of a drawing is refused; and a default whose
  // value and the entities read to make it count more.
  static constexpr size_t kMaxExpanded = size_t(1) << 28;
  static constexpr size_t kMaxDefault = size_t(1) << 24;
  // Where an entity's references are read where it is used (in the drawing's text, in its attribute
  // values), each entity read counts as this many bytes: what reads to little but refers to many is
  // refused as soon.
  static constexpr size_t kReferenceCost = 16;

  // An attribute's default that an attribute-list declaration of the internal subset gives
  // ("<!ATTLIST svg xmlns:xlink CDATA #FIXED '...'>"): an XML reader gives it to each element of that
  // name that lacks the attribute, and renderers draw the element with it.
  struct Default
  {
    std::string_view element;
    std::string_view attribute;
    std::string value; // normalized as an attribute's value is, its references read
    enum Kind
    {
      given,   // value is the default
      none,    // #REQUIRED or #IMPLIED: the declaration gives no default
      unread,  // an XML reader refuses it: it refers to an entity not declared before it, an external
               // one, one that refers to itself or whose text holds '<'; or a '<' or a '&' that starts
               // no reference is its own
      tooLong, // its value and the entities read to make it count more than kMaxDefault
    } kind = given;
    // An entity's text it reads holds a reference itself, which some renderers (Chromium) do not read:
    // they give the element no such default.
    bool nested = false;
  };
  // Each default the internal subset gives, in order; declarations that are not whole are passed over.
  static void eachDefault(std::string_view subset, const std::function<void(const Default&)>& each);
  // The defaults that count, by element name: an attribute's first declaration binds it (one that gives
  // none, or one an XML reader refuses, too). Views into subset.
  using Bound = std::unordered_map<std::string_view, std::vector<Default>>;
  static Bound bound(std::string_view subset);
  // Whether a save keeps the document type as it is (what follows "<!DOCTYPE"), and with it the
  // defaults it gives: one that is well-formed and declares entities only (with comments, instructions
  // and parameter entity references), or that declares an entity, whatever else it declares, with
  // every default an XML reader reads. Where an entity is declared, some renderers (CairoSVG) refuse
  // the drawing: they refuse the save so too, and the others read its defaults as they read them
  // before. Another one is not written; what it gave is written on the elements.
  static bool keptAsItIs(std::string_view doctype);

  struct Names
  {
    std::unordered_set<std::string> names;
    size_t longest = 0;
    bool empty() const { return names.empty(); }
  };
  // The entities whose references stay as written: declared first as external and parsed. Never a
  // predefined one (amp, lt, gt, quot, apos), which the XML reader reads itself.
  static Names unexpanded(std::string_view subset);
  // The entities whose text (their character references read) holds a reference itself, or a '&' that
  // is read as one where the entity is used: the first declaration of a name counts, an external one is
  // never one. An XML reader reads such an entity in an attribute's value; some renderers (Chromium) do
  // not, and give the attribute no value. So the reader leaves each reference to one in an attribute's
  // value as written, marked, and reads it as an XML reader does (Values).
  static Names nested(std::string_view subset);

  // Attribute values as an XML reader reads them, where the references to entities were left marked
  // (kMark for their '&') and the rest was read already: each entity's text read in its reference's
  // place, its own references too, its white space as spaces. Over all the values read, the same
  // limits hold as for the defaults: one may not count more than kMaxDefault, all of them more than
  // kMaxExpanded (each entity read counting kReferenceCost).
  class Values
  {
  public:
    explicit Values(std::string_view subset);
    ~Values();
    // given, or unread (an entity not declared, external, one that refers to itself or whose text
    // holds '<'), or tooLong.
    Default::Kind read(std::string_view marked, std::string& out);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    size_t spent_ = 0;
  };

  // The internal subset of a document type as the XML reader holds it (what follows "<!DOCTYPE"), or
  // empty.
  static std::string_view subsetOf(std::string_view doctype);

  // Marks, from where the root element starts, each reference to one of names in the text of elements
  // (not in attribute values, where XML allows none, comments, CDATA sections or processing
  // instructions), and each reference to one of inValues in attribute values. True when one was.
  static bool mark(std::string& text, size_t from, const Names& names, const Names& inValues);

  // Puts the marked references back in the text the XML writer makes, piece by piece: to names in the
  // text of elements, to inValues in the attribute values of elements; nowhere else in a tag, where the
  // writer would put none.
  class Restore
  {
  public:
    Restore(Names names, Names inValues) : names_(std::move(names)), values_(std::move(inValues)) {}
    // Puts back, in place, each mark followed by one of the names and ';' as "&NAME;", in the part of text not
    // looked at yet. Returns how much of the text may go on: all of it when last, else all but a mark, or
    // the start or end of a markup, the next piece may complete.
    size_t piece(std::string& text, bool last);
    // The caller took that many bytes from the start of the text: what remains of it starts the next one.
    void erased(size_t bytes);

  private:
    Names names_, values_;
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
    bool element_ = false; // the tag is an element's, not a declaration's
    const char* end_ = "";
  };
};

} // namespace hostsim
