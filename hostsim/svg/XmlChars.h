#pragma once
// The characters XML allows, for text read from and written to SVG: a drawing in UTF-16, UTF-32 or
// declared Latin-1 decoded to UTF-8; bytes that are no UTF-8, characters XML forbids (controls, U+FFFE,
// U+FFFF) and character references to them repaired to U+FFFD, so that a saved drawing is well-formed
// XML and no text after a bad character is lost; names and document types checked.
#include <cstddef>
#include <string>
#include <string_view>

namespace hostsim {

class XmlChars
{
public:
  // Text in another encoding than UTF-8 (a byte order mark of UTF-16 or UTF-32, UTF-16 starting with
  // '<', or Latin-1 named by the XML declaration) decoded into out. False when the text is UTF-8
  // already: out is left as it was.
  static bool decode(std::string_view text, std::string& out);
  // The text with every fault repaired (bytes that are no UTF-8, characters XML forbids, character
  // references to them outside comments, CDATA and processing instructions): true when there were
  // any, and out holds the repaired text.
  static bool repair(std::string_view text, std::string& out);
  // The same repair over a text that comes in pieces, each piece repaired as the whole text would be.
  class Repair
  {
  public:
    // Repairs the start of text (what the last piece held back, then the new bytes) up to the first byte
    // whose meaning the bytes to come may still change (a UTF-8 sequence, a character reference or a
    // markup opening cut short; none when the piece is the last) and says in taken how much it took.
    // True when there were faults: out then holds the repaired text of those bytes (else it is left as
    // it was).
    bool piece(std::string_view text, bool last, std::string& out, size_t& taken);

    // Where the scan stands between pieces: in text, in a tag (inside quote when set), or in a comment,
    // CDATA section or processing instruction until literalEnd.
    struct State
    {
      enum Within : unsigned char
      {
        kText,
        kTag,
        kLiteral,
      };
      Within within = kText;
      char quote = 0;
      const char* literalEnd = nullptr;
    };

  private:
    State state_;
  };
  // A name repaired in place: characters that may not stand where they do become U+FFFD (which may).
  // True when it changed.
  static bool repairName(std::string& name);
  // A document type declaration as the XML reader holds it (what follows "<!DOCTYPE"), checked against
  // the grammar of one: its name, its external id and an internal subset of entity declarations,
  // parameter entity references, comments and processing instructions; with lists, element,
  // attribute-list and notation declarations too (an attribute's default naming only characters and the
  // internal entities declared before it).
  static bool wellFormedDoctype(std::string_view value, bool lists = false);
  // Past the quoted literal, comment or processing instruction at p in a document type declaration, or
  // p itself when none starts there: a bracket or '>' within them ends nothing.
  static size_t pastMarkup(std::string_view t, size_t p);
};

} // namespace hostsim
