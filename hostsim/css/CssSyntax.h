#pragma once
// CSS text as a drawing's style sheets and style attributes hold it, read the way CSS reads it: the rules
// of a sheet with their selectors and declaration blocks, the declarations of a block, and whether the
// renderer takes a declaration's value. Brackets, parentheses and strings are read as tokens, so a sheet
// broken by one left open is broken from there to its end, and a declaration the renderer drops is
// known as dropped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hostsim {

class CssSyntax
{
public:
  struct Declaration
  {
    std::string name;  // escapes read ("stro\ke" is "stroke")
    std::string value; // as written, anything left open at the end closed, escaped names read
    bool important = false;
    // Whether the renderer takes the value for the property: false for one that is not of the property's
    // grammar ("stroke:bogus") and for the keywords it ignores ("stroke:revert"). A declaration that is
    // not taken loses to every other.
    bool taken = true;
    // Whether the reader reads the value as a browser does: false where it holds a function the reader
    // does not compute ("var()", "calc()", "env()", a colour function of CSS's later levels; see unread()).
    // (A value the renderer drops, above, is read as dropped.) A custom property ("--x") holds whatever it
    // holds, and is read.
    bool read = true;
    // Where it stands in the text it was read from: from its name up to its ";" and past it (or the text's
    // end).
    size_t from = 0, to = 0;
  };
  struct Rule
  {
    // The selectors of the rule's list, each as text: "" for one that cannot be read at all (an empty
    // member, a string left open at a line's end). A rule nested in another's block has its selectors
    // written out in full: "P N" for each selector P of the rule around it, "&" in N standing for
    // ":is(P)".
    std::vector<std::string> selectors;
    std::vector<Declaration> declarations;
    // Where it stands: "" at the top of the sheet, "@media" (or the at-rule around it), "nesting" inside
    // another rule's block. Only the rules at the top are applied; the others a browser may apply too.
    std::string within;
    // A rule nested too deep, or into too many selectors, to be written out: it may reach any element.
    bool unknown = false;
  };

  // The rules of a sheet, in order, the rules inside at-rules of style rules (@media, @supports, @layer,
  // @container, @scope, @document, @starting-style) and inside other rules' blocks with them, marked so.
  // An @import stands as an unknown rule within "@import". Other at-rules (@keyframes, @font-face,
  // @page...) hold no style rules and are passed over. A rule whose block never opens (the sheet ends
  // first) is no rule. The last few sheets read are kept, and shared with whoever asked for them.
  static std::shared_ptr<const std::vector<Rule>> rules(std::string_view sheet);
  // How deep at-rules and rules may nest in one another to be written out.
  static constexpr int kMaxNesting = 32;
  // The declarations of a block or a style attribute, in order.
  static std::vector<Declaration> declarations(std::string_view block);
  // What follows text so that a declaration may be written after it: the comment, string, url, function
  // or brackets it leaves open at its end closed, and a ";" (nothing after text of only white space).
  static std::string continuation(std::string_view text);
  // A declaration as a style attribute holds it: "name:value" with " !important" when important.
  static void append(std::string& out, const std::string& name, const std::string& value, bool important);
  // The text with every escape read as CSS reads it (an escaped line break is nothing): what a name,
  // string or url in it spells.
  static std::string unescaped(std::string_view text);
  // What a CSS text (a sheet, a style) may name an element by, escapes read: the name of each "#", what
  // each url holds, and the value an attribute selector finds an id equal to ("[id=b]", "[*|id='b']"; the
  // other ways of comparing, "[id^=b]", "[id~=b]", "[id=B i]", are among attributeSelectors()).
  static std::vector<std::string> namings(std::string_view text);
  // An attribute selector as CSS's grammar reads it: "[" a name, with a namespace prefix or none, then
  // "]", or a way of comparing ("=", "~=", "|=", "^=", "$=", "*="), a name or a string to compare with,
  // and a flag ("i" or "s", in any case), then "]"; white space around each part, none inside one.
  struct AttributeSelector
  {
    std::string prefix; // "" where none is written, "*" for any namespace, "|" for none, else the prefix
    std::string name;   // escapes read ("i\64" is "id", "xml\:id" is "xml:id")
    char op = 0;        // 0 where only the attribute's presence is asked, else '=', '~', '|', '^', '$', '*'
    std::string value;  // escapes read
    bool foldCase = false; // the "i" flag: compared without regard to ASCII case
    std::string type;      // the type of the compound it stands in ("path[id^=b]"), "" for any
  };
  // Every attribute selector of a sheet's text, wherever it stands: in a rule's selectors, in the
  // arguments of :not() and the other pseudo-classes, in a nested rule. What is not one by the grammar
  // ("[id=1]", "[id^ =b]", "[id=b x]") a renderer drops with its rule, and is not listed.
  static std::vector<AttributeSelector> attributeSelectors(std::string_view text);
  // The property a name stands for where it places the element it is set on, or animates it (a transform,
  // an offset path, an animation): in lower case, as CSS compares property names, and without the prefix a
  // browser still takes ("-WebKit-Transform" is "transform"); "" for any other property.
  static std::string placing(std::string_view property);
  // The CSS-wide keyword a value is, which every property takes ("initial", "inherit", "unset", "revert",
  // "revert-layer"), in lower case; "" for any other value.
  static std::string wideKeyword(std::string_view value);
  // What of a declaration the reader does not read ("var()"), "" where it reads it all.
  static std::string unread(const Declaration& d);
  // A CSS string of value, in double quotes.
  static std::string quotedString(std::string_view value);
};

} // namespace hostsim
