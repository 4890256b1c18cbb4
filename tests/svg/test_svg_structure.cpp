// A drawing opened and saved keeps its own structure where nothing changed it: its comments and document
// type, its layer groups (and no new group around what draws nothing), its gradients' ids, and its shapes
// as the elements they were until their geometry changes.
#include "svgSupport.h"
#include "svg/XmlEntities.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <string>
#include <vector>

namespace svgStructureTest {
using namespace hostsim;
using namespace svgtest;

std::string written(const std::string& text)
{
  std::string error;
  auto doc = readSvg(text, &error);
  EXPECT_TRUE(doc) << error << "\n" << text;
  return doc ? Svg::write(*doc) : std::string();
}

// Each of parts appears in text, in this order.
void expectInOrder(const std::string& text, const std::vector<std::string>& parts)
{
  size_t at = 0;
  for (const std::string& part : parts) {
    size_t found = text.find(part, at);
    EXPECT_NE(found, std::string::npos) << "\"" << part << "\" after offset " << at << " in\n" << text;
    if (found != std::string::npos)
      at = found + part.size();
  }
}

size_t count(const std::string& text, const std::string& part)
{
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++n;
  return n;
}

// Written, read and written again: the same text, well-formed.
void expectStable(const std::string& out)
{
  std::string why;
  EXPECT_TRUE(wellFormed(out, &why)) << why << "\n" << out;
  EXPECT_EQ(written(out), out);
}

const Art* firstPath(const Art* a)
{
  if (a->type == Art::kPath)
    return a;
  for (const Art* c = a->first; c; c = c->next)
    if (const Art* p = firstPath(c))
      return p;
  return nullptr;
}

TEST(SvgStructure, CommentsAndTheDocumentTypeStayWhereTheyWere)
{
  const std::string text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Generator: an editor -->
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd" [
  <!ENTITY ns_svg "http://www.w3.org/2000/svg">
]>
<svg xmlns="&ns_svg;" viewBox="0 0 100 100">
  <!-- before the layers -->
  <g id="art">
    <!-- inside a layer -->
    <path d="M0 0 L10 10"/>
    <g id="inner"><!-- inside a group --><path d="M5 5 L20 20"/></g>
    <title>kept<!-- inside kept content --></title>
  </g>
  <!-- after the layers -->
</svg>
<!-- after the drawing -->
)";
  std::string out = written(text);
  expectInOrder(out, {"<!-- Generator: an editor -->",
                      "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\" "
                      "[\n  <!ENTITY ns_svg \"http://www.w3.org/2000/svg\">\n]>",
                      "<svg", "<!-- before the layers -->", "<g id=\"art\"", "<!-- inside a layer -->", "<path",
                      "<g id=\"inner\"", "<!-- inside a group -->", "<path", "<!-- inside kept content -->", "</g>",
                      "<!-- after the layers -->", "</svg>", "<!-- after the drawing -->"});
  expectStable(out);
  // The comments are no art the plug-in works on: the paths are where they were.
  auto doc = readSvg(text);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->layers.size(), 1u);
  EXPECT_TRUE(firstPath(doc->layers[0]->group));
}

// The internal subset of the document type is read wherever the DOCTYPE stands before the root, however
// long what goes before it, to its own end: "]>" in a literal, a comment or an instruction ends nothing,
// and a declaration in a comment or an instruction declares nothing. One inside a comment, or in the
// root's content, is no DOCTYPE.
TEST(SvgStructure, TheDocumentTypeIsReadWhereverItStandsBeforeTheRoot)
{
  const std::string licence = "<!--" + std::string(5000, 'L') + "-->\n";
  struct Case
  {
    std::string text;
    const char* has;
    const char* hasNot;
  } cases[] = {
      {licence +
           "<!DOCTYPE svg [<!ENTITY e \"E\">]><svg xmlns='http://www.w3.org/2000/svg'><text>&e;</text></svg>",
       ">E</text>", "&amp;e;"},
      {"<?xml version='1.0'?>\n" + licence +
           "<!DOCTYPE svg PUBLIC '-//x//DTD [y]//EN' 'z>.dtd' [\n<!ENTITY ns_svg "
           "\"http://www.w3.org/2000/svg\">\n"
           "<!-- ] > -->\n<!ENTITY b 'a]>b'>\n] >\n<svg xmlns='&ns_svg;'><text>&b;</text></svg>",
       "xmlns=\"http://www.w3.org/2000/svg\"", "&amp;ns_svg;"},
      {"<?xml version='1.0'?>\n" + licence +
           "<!DOCTYPE svg [<!ENTITY b 'a]>b'>]><svg xmlns='http://www.w3.org/2000/svg'>"
           "<text>&b;</text></svg>",
       "a]&gt;b</text>", "&amp;b;"},
      {"<!DOCTYPE svg [<?x ]> ?><!ENTITY e \"GOOD\">]><svg xmlns='http://www.w3.org/2000/svg'>"
       "<text>&e;</text></svg>",
       ">GOOD</text>", "&amp;e;"},
      {"<!DOCTYPE svg [<!-- ]> <!ENTITY e \"COMMENT\"> --><?x <!ENTITY e \"INSTRUCTION\"> ?>"
       "<!ENTITY e \"GOOD\">]><svg xmlns='http://www.w3.org/2000/svg'><text>&e;</text></svg>",
       ">GOOD</text>", "&amp;e;"},
      // In a comment it declares nothing: the reference is text as written.
      {"<!-- <!DOCTYPE svg [<!ENTITY e \"E\">]> --><svg "
       "xmlns='http://www.w3.org/2000/svg'><text>&amp;e;</text></svg>",
       "&amp;e;", ">E<"},
      // Nor in the root's content, where the search for it has ended.
      {"<svg xmlns='http://www.w3.org/2000/svg'><text><![CDATA[<!DOCTYPE svg [<!ENTITY e \"E\">]>]]></text>"
       "<text>&e;</text></svg>",
       "&amp;e;", ">E<"},
  };
  for (const Case& c : cases) {
    const std::string out = written(c.text);
    const std::string tail = c.text.substr(c.text.size() > 300 ? c.text.size() - 300 : 0);
    EXPECT_NE(out.find(c.has), std::string::npos) << tail << "\n" << out.substr(0, 2000);
    EXPECT_EQ(out.find(c.hasNot), std::string::npos) << tail << "\n" << out.substr(0, 2000);
  }
}

// The defaults the document type's attribute lists give are the elements' attributes, as an XML reader
// gives them and the renderers draw them: a prefix declared so names a link, a stroke given so paints.
// The save writes them as attributes, so the file reads back, namespaces and all, with no document type.
TEST(SvgStructure, TheDocumentTypesAttributeDefaultsAreWrittenOnTheirElements)
{
  auto drawing = [](const std::string& declarations, const std::string& content) {
    return "<!DOCTYPE svg [" + declarations + "]><svg xmlns='http://www.w3.org/2000/svg'>" + content +
           "</svg>";
  };
  const struct
  {
    const char* what;
    std::string text;
    std::vector<std::string> has;
  } cases[] = {
      {"the XLink prefix, fixed on the root",
       drawing("<!ATTLIST svg xmlns:xlink CDATA #FIXED 'http://www.w3.org/1999/xlink'>",
               "<defs><path id='r' d='M0 0 L1 1'/></defs><use xlink:href='#r'/>"),
       {"xmlns:xlink=\"http://www.w3.org/1999/xlink\"", "<use xlink:href=\"#r\""}},
      {"a prefix of another name on the element that uses it",
       drawing("<!ATTLIST use xmlns:q CDATA #FIXED 'http://www.w3.org/1999/xlink'>",
               "<defs><path id='r' d='M0 0 L1 1'/></defs><use q:href='#r'/>"),
       {"<use q:href=\"#r\" xmlns:q=\"http://www.w3.org/1999/xlink\""}},
      {"a stroke, with the element's own first and the first declaration counting",
       drawing("<!ATTLIST path stroke CDATA 'red' fill CDATA #IMPLIED><!ATTLIST path stroke CDATA 'blue'>",
               "<path id='a' d='M0 0 L1 1'/><path id='b' stroke='green' d='M0 5 L1 6'/>"),
       {"<path id=\"a\" d=\"M0 0 L1 1\" stroke=\"red\" />",
        "<path id=\"b\" d=\"M0 5 L1 6\" stroke=\"green\" />"}},
      {"a list of words, a character reference read and its spaces made one",
       drawing("<!ATTLIST path class NMTOKENS '  k&#32;  j ' stroke-linecap (butt|round) 'round'>",
               "<path id='a' d='M0 0 L1 1'/>"),
       {"class=\"k j\" stroke-linecap=\"round\""}},
      {"a default that refers to an entity not declared is passed over, the next one not",
       drawing("<!ATTLIST path stroke CDATA '&e;' fill CDATA 'blue'>", "<path id='a' d='M0 0 L1 1'/>"),
       {"<path id=\"a\" d=\"M0 0 L1 1\" fill=\"blue\" />"}},
  };
  for (const auto& c : cases) {
    const std::string out = written(c.text);
    for (const std::string& part : c.has)
      EXPECT_NE(out.find(part), std::string::npos) << c.what << ": " << part << "\n" << out;
    // Read back with its namespaces, as the renderers read it.
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    xmlDocPtr xml = xmlCtxtReadMemory(ctxt, out.data(), static_cast<int>(out.size()), nullptr, nullptr,
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    EXPECT_TRUE(xml && ctxt->wellFormed && ctxt->nsWellFormed) << c.what << "\n" << out;
    xmlFreeDoc(xml);
    xmlFreeParserCtxt(ctxt);
  }
  // The link the document type's prefix makes keeps the path it names out of the joins.
  auto doc = readSvg(drawing("<!ATTLIST use xmlns:q CDATA #FIXED 'http://www.w3.org/1999/xlink'>",
                             "<path id='a' d='M0 0 L5 0'/><path id='b' d='M5 0 L9 0'/><use q:href='#b'/>"));
  ASSERT_TRUE(doc);
  ASSERT_FALSE(doc->svgNotes.empty());
  EXPECT_NE(doc->svgNotes.front().find("a <use> draws it again (<path> id \"b\""), std::string::npos)
      << doc->svgNotes.front();
}

// A document type that declares an entity is kept as it is, with the defaults it gives however they
// refer to entities: some renderers refuse a drawing that declares one, and refuse the save so too, and
// the others read the defaults from it as before. The elements are read with the defaults and written
// without them: an attribute that holds its default is left to the document type, one that differs
// stays.
TEST(SvgStructure, ADocumentTypeThatDeclaresAnEntityIsKeptWithItsDefaults)
{
  const struct
  {
    const char* what;
    std::string declarations, content;
    std::vector<std::string> has, hasNot;
  } cases[] = {
      {"a stroke given through an entity",
       "<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;'>",
       "<path id='a' d='M0 0 L1 1'/><path id='b' stroke='red' d='M0 5 L1 6'/><path id='c' stroke='blue' "
       "d='M0 9 L1 9'/>",
       {"<path id=\"a\" d=\"M0 0 L1 1\" />", "<path id=\"b\" d=\"M0 5 L1 6\" />", "stroke=\"blue\""},
       {"stroke=\"red\""}},
      {"a group's transform fixed through an entity", "<!ENTITY t 'translate(0,5)'><!ATTLIST g transform CDATA #FIXED '&t;'>",
       "<g><path id='a' d='M0 0 L1 1'/></g>", {"<g>", "d=\"M0 0 L1 1\""}, {"transform="}},
      {"a plain default, the entity named in the text", "<!ENTITY e 'E'><!ATTLIST path stroke CDATA 'red'>",
       "<path id='a' d='M0 0 L1 1'/><text>&e;</text>", {"<path id=\"a\" d=\"M0 0 L1 1\" />", ">E</text>"},
       {"stroke="}},
      {"among element and notation declarations",
       "<!ELEMENT svg ANY><!ELEMENT g (#PCDATA|path)*><!ELEMENT t ((a|b)+,c?)><!NOTATION n PUBLIC 'p'>"
       "<!ENTITY r 'red'><!ATTLIST path stroke CDATA '&r;' class NMTOKENS #IMPLIED>",
       "<path id='a' d='M0 0 L1 1'/>", {"<path id=\"a\" d=\"M0 0 L1 1\" />"}, {"stroke="}},
  };
  for (const auto& c : cases) {
    const std::string doctype = "<!DOCTYPE svg [" + c.declarations + "]>";
    const std::string out = written(doctype + "<svg xmlns='http://www.w3.org/2000/svg'>" + c.content + "</svg>");
    EXPECT_EQ(out.rfind(doctype, 0), 0u) << c.what << "\n" << out;
    for (const std::string& part : c.has)
      EXPECT_NE(out.find(part), std::string::npos) << c.what << ": " << part << "\n" << out;
    for (const std::string& part : c.hasNot)
      EXPECT_EQ(out.find(part), std::string::npos) << c.what << ": " << part << "\n" << out;
    expectStable(out);
  }
  // Read with the defaults: the stroke paints, the transform places.
  auto doc = readSvg("<!DOCTYPE svg [<!ENTITY r 'red'><!ENTITY t 'translate(0,5)'><!ATTLIST path stroke CDATA "
                     "'&r;'><!ATTLIST g transform CDATA '&t;'>]><svg xmlns='http://www.w3.org/2000/svg'><g>"
                     "<path id='a' d='M0 0 L1 0'/></g></svg>");
  ASSERT_TRUE(doc);
  const Art* a = doc->findById("a");
  ASSERT_TRUE(a && a->stroked);
  EXPECT_EQ(a->strokePaint->kind, kThreeColor);
  EXPECT_EQ(a->strokePaint->values[0], 1);
  ASSERT_FALSE(a->segments.empty());
  EXPECT_EQ(a->segments.front().p.v, -5) << "host space is y up";
}

// A default's references are read as an XML reader reads an attribute's: an entity's own character
// references when it is declared, its references where it is used, white space as spaces. One an XML
// reader refuses gives nothing; one whose entity refers to another is marked, as Chromium reads none.
TEST(SvgStructure, ADefaultReadsItsReferencesAsAnXmlReaderDoes)
{
  using Kind = XmlEntities::Default::Kind;
  const struct
  {
    const char* what;
    std::string subset;
    Kind kind;
    std::string value;
    bool nested;
  } cases[] = {
      {"an entity", "<!ENTITY r 'red'><!ATTLIST p a CDATA '&r;'>", Kind::given, "red", false},
      {"its first declaration", "<!ENTITY r 'red'><!ENTITY r 'blue'><!ATTLIST p a CDATA '&r;'>", Kind::given,
       "red", false},
      {"an entity's character reference, read where it is declared", "<!ENTITY r '&#114;ed'><!ATTLIST p a CDATA '&r;'>",
       Kind::given, "red", false},
      {"an entity in an entity", "<!ENTITY a 're'><!ENTITY b '&a;d'><!ATTLIST p a CDATA '&b;'>", Kind::given,
       "red", true},
      {"a reference an entity's character reference makes", "<!ENTITY r '&#38;#114;ed'><!ATTLIST p a CDATA '&r;'>",
       Kind::given, "red", true},
      {"a line feed of an entity as a space, one of a reference as itself",
       "<!ENTITY t 'a&#10;b'><!ATTLIST p a CDATA 'x&#10;&t;'>", Kind::given, "x\na b", false},
      {"the spaces of a list of words made one", "<!ENTITY s '  k  j '><!ATTLIST p a NMTOKENS ' &s; '>",
       Kind::given, "k j", false},
      {"a required attribute binds it", "<!ATTLIST p a CDATA #REQUIRED><!ATTLIST p a CDATA 'red'>", Kind::none, "",
       false},
      {"an entity declared after it", "<!ATTLIST p a CDATA '&r;'><!ENTITY r 'red'>", Kind::unread, "", false},
      {"an entity not declared", "<!ATTLIST p a CDATA '&r;'>", Kind::unread, "", false},
      {"an external entity", "<!ENTITY r SYSTEM 'r.xml'><!ATTLIST p a CDATA '&r;'>", Kind::unread, "", false},
      {"an entity that refers to itself", "<!ENTITY a '&b;'><!ENTITY b '&a;'><!ATTLIST p a CDATA '&a;'>",
       Kind::unread, "", false},
      {"an entity that holds '<'", "<!ENTITY r '&#60;'><!ATTLIST p a CDATA 'x&r;'>", Kind::unread, "", false},
      {"an entity that holds '&' alone", "<!ENTITY r '&#38;'><!ATTLIST p a CDATA '&r;'>", Kind::unread, "", false},
      {"a reference to no character", "<!ATTLIST p a CDATA '&#1;'>", Kind::unread, "", false},
  };
  for (const auto& c : cases) {
    const XmlEntities::Bound bound = XmlEntities::bound(c.subset);
    ASSERT_EQ(bound.count("p"), 1u) << c.what;
    const XmlEntities::Default& d = bound.at("p").front();
    EXPECT_EQ(d.kind, c.kind) << c.what;
    if (c.kind == Kind::given) {
      EXPECT_EQ(d.value, c.value) << c.what;
      EXPECT_EQ(d.nested, c.nested) << c.what;
    }
  }
  // Ten entities each ten times the one before: refused past the limit, quickly.
  std::string subset = "<!ENTITY e0 'xxxxxxxxxx'>";
  for (int i = 1; i < 10; ++i) {
    std::string ten;
    for (int k = 0; k < 10; ++k)
      ten += "&e" + std::to_string(i - 1) + ";";
    subset += "<!ENTITY e" + std::to_string(i) + " '" + ten + "'>";
  }
  subset += "<!ATTLIST p a CDATA '&e9;'>";
  const XmlEntities::Bound bound = XmlEntities::bound(subset);
  EXPECT_EQ(bound.at("p").front().kind, Kind::tooLong);
}

// An entity whose text refers to another is read as an XML reader reads it, in text and in attribute
// values. Where the document type is kept, a value that names one is saved as written (some renderers read
// none, and draw the save as they drew the drawing), never as the text "&amp;n;"; where it is not, the
// value is saved as read, which needs no declaration.
TEST(SvgStructure, AnEntityOfAnEntityIsReadAsXmlReadsItAndSavedAsWritten)
{
  const std::string kDeclared = "<!ENTITY n '40'><!ENTITY t 'translate(0,&n;)'><!ENTITY x 'A&n;'>";
  const struct
  {
    const char* what;
    std::string declarations, content;
    std::vector<std::string> has, hasNot;
  } cases[] = {
      {"a group's transform", kDeclared, "<g transform='&t;'><path d='M0 0 L1 1'/></g>",
       {"<g transform=\"&t;\">"}, {"&amp;", "translate(0,40)"}},
      {"among other text and escapes, on a path", kDeclared,
       "<path data-x='&lt;&amp;&#9; &t; &amp;n;' d='M0 0 L1 1'/><path id='p' data-y='&t;&x;' d='M0 5 L1 5'/>",
       {"data-x=\"&lt;&amp;&#09; &t; &amp;n;\"", "data-y=\"&t;&x;\""}, {"translate(0,40)", "A40"}},
      {"in text, where every renderer reads it", kDeclared, "<text>&x; &amp;n;</text>", {">A40 &amp;n;</text>"},
       {"&x;"}},
      {"an entity three deep", "<!ENTITY a '4'><!ENTITY b '&a;0'><!ENTITY t 'translate(0,&b;)'>",
       "<g transform='&t;'><path d='M0 0 L1 1'/></g><text>&t;</text>",
       {"<g transform=\"&t;\">", ">translate(0,40)</text>"}, {"&amp;"}},
      // A default no XML reader reads: the document type is not kept, the value is written as read.
      {"under a document type that is not kept", kDeclared + "<!ATTLIST path stroke CDATA '&none;'>",
       "<g transform='&t;'><path d='M0 0 L1 1'/></g>", {"<g transform=\"translate(0,40)\">"}, {"&", "DOCTYPE"}},
  };
  for (const auto& c : cases) {
    const std::string doctype = "<!DOCTYPE svg [" + c.declarations + "]>";
    const std::string out = written(doctype + "<svg xmlns='http://www.w3.org/2000/svg'>" + c.content + "</svg>");
    for (const std::string& part : c.has)
      EXPECT_NE(out.find(part), std::string::npos) << c.what << ": " << part << "\n" << out;
    for (const std::string& part : c.hasNot)
      EXPECT_EQ(out.find(part), std::string::npos) << c.what << ": " << part << "\n" << out;
    expectStable(out);
  }

  // The values as an XML reader reads them: an entity's white space as spaces, a character reference's
  // as itself, what was read already as it is; one no XML reader reads is unread.
  using Kind = XmlEntities::Default::Kind;
  const std::string m = XmlEntities::kMark;
  const struct
  {
    const char* what;
    std::string subset, marked;
    Kind kind;
    std::string value;
  } values[] = {
      {"among read text", kDeclared, "&<\t" + m + "t;" + m + "x;", Kind::given, "&<\ttranslate(0,40)A40"},
      {"white space", "<!ENTITY s 'a&#10;\tb'><!ENTITY w '&s;&#10;'>", m + "w;", Kind::given, "a  b "},
      {"a reference an entity's character reference makes", "<!ENTITY r '&#38;#114;ed'>", m + "r;", Kind::given,
       "red"},
      {"an entity that refers to itself", "<!ENTITY a '&b;'><!ENTITY b '&a;'>", m + "a;", Kind::unread, ""},
      {"an entity that holds '<'", "<!ENTITY l '&#60;'><!ENTITY w '&l;'>", m + "w;", Kind::unread, ""},
      {"an entity not declared", "<!ENTITY w '&v;'>", m + "w;", Kind::unread, ""},
  };
  for (const auto& v : values) {
    std::string read;
    EXPECT_EQ(XmlEntities::Values(v.subset).read(v.marked, read), v.kind) << v.what;
    if (v.kind == Kind::given) {
      EXPECT_EQ(read, v.value) << v.what;
    }
  }

  // What no XML reader reads refuses the drawing, as the renderers refuse it.
  for (const auto& [text, refused] : std::vector<std::pair<std::string, std::string>>{
           {"<!ENTITY a '&b;'><!ENTITY b 'x&a;'>]><svg xmlns='http://www.w3.org/2000/svg'><text>&a;</text>",
            "XML error: the entity a refers to itself"},
           {"<!ENTITY t '&u;'>]><svg xmlns='http://www.w3.org/2000/svg'><g transform='&t;'/>",
            "XML error: the transform of <g> refers to an entity that cannot be read there"}}) {
    std::string error;
    EXPECT_FALSE(readSvg("<!DOCTYPE svg [" + text + "</svg>", &error)) << text;
    EXPECT_EQ(error, refused);
  }
}

TEST(SvgStructure, AnXmlDeclarationIsWrittenOnlyWhenTheDrawingHadOne)
{
  const std::string body = "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M0 0 L10 10\"/></svg>\n";
  struct Case
  {
    std::string text;
    bool declared;
  } cases[] = {
      {body, false},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body, true},
      {"\xEF\xBB\xBF<?xml version='1.0'?>" + body, true},
      {"<!-- no declaration -->\n" + body, false},
  };
  for (const Case& c : cases) {
    const std::string out = written(c.text);
    EXPECT_EQ(out.rfind("<?xml ", 0) == 0, c.declared) << c.text << "\n->\n" << out;
    EXPECT_NE(out.find("<path"), std::string::npos) << out;
  }
  // A document made in the host, not read from a file, is saved with one.
  Document made("made");
  EXPECT_EQ(Svg::write(made).rfind("<?xml ", 0), 0u);
}

TEST(SvgStructure, LayerGroupsStayAndWhatDrawsNothingIsWrappedInNone)
{
  // An editor's file: definitions, its view settings and metadata, then its one layer.
  std::string out = written(R"svg(<svg xmlns="http://www.w3.org/2000/svg" xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" viewBox="0 0 100 100">
  <defs id="defs"><filter id="blur"><feGaussianBlur stdDeviation="2"/></filter></defs>
  <sodipodi:namedview id="view" pagecolor="#ffffff"/>
  <metadata id="meta"><title>about</title></metadata>
  <g id="layer1" data-name="Layer 1"><path id="p" d="M0 0 L10 10" filter="url(#blur)"/></g>
</svg>)svg");
  EXPECT_EQ(count(out, "<g"), 1u) << out;
  EXPECT_EQ(count(out, "data-name"), 1u) << out;
  expectInOrder(out, {"<defs id=\"defs\">", "<sodipodi:namedview id=\"view\"", "<metadata id=\"meta\">",
                      "<g id=\"layer1\" data-name=\"Layer 1\">", "<path id=\"p\""});
  expectStable(out);

  // Shapes outside any group are a layer of the host's, named apart from the file's own layers, and are
  // written outside any group again; a group named by its id alone gets no name it did not have.
  const std::string loose = wrap("<rect id='r' width='1' height='1'/><g data-name='Layer 1'><path d='M0 0 L1 1'/></g>"
                                 "<g id='top'><path d='M0 0 L2 2'/></g><circle id='c' r='1'/>");
  auto doc = readSvg(loose);
  ASSERT_TRUE(doc);
  ASSERT_EQ(doc->layers.size(), 4u);
  EXPECT_EQ(doc->layers[3]->title, "Layer 2");
  EXPECT_EQ(doc->layers[2]->title, "Layer 1");
  EXPECT_EQ(doc->layers[1]->title, "top");
  EXPECT_EQ(doc->layers[0]->title, "Layer 4");
  out = Svg::write(*doc);
  expectInOrder(out, {"<svg xmlns=\"http://www.w3.org/2000/svg\">\n  <rect id=\"r\"", "<g data-name=\"Layer 1\">",
                      "<g id=\"top\">", "</g>\n  <circle id=\"c\""});
  EXPECT_EQ(count(out, "data-name"), 1u) << out;
  expectStable(out);
  // Hidden, the loose layer needs a group to say so.
  doc->layers[3]->visible = false;
  EXPECT_NE(Svg::write(*doc).find("<g data-name=\"Layer 2\" display=\"none\">\n    <rect id=\"r\""), std::string::npos);
}

TEST(SvgStructure, GradientsKeepTheirIds)
{
  const std::string text = wrap(
      "<linearGradient id='ai' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='100' y2='0'>"
      "<stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
      "<linearGradient id='base'><stop offset='0' stop-color='red'/><stop offset='1' stop-color='blue'/></linearGradient>"
      "<linearGradient id='placed' href='#base' gradientUnits='userSpaceOnUse' x1='0' y1='50' x2='100' y2='50'/>"
      "<radialGradient id='glow' fx='0.25'><stop offset='0' stop-color='white'/><stop offset='1' stop-color='black'/>"
      "</radialGradient>"
      "<linearGradient id='turned' href='#base' gradientTransform='rotate(9)' x1='.4' x2='.6'/>"
      "<rect id='a' width='100' height='20' fill='url(#ai)'/>"
      "<rect id='b' y='30' width='100' height='20' fill='url(#placed)' stroke='url(#turned)'/>"
      "<circle id='c' cx='50' cy='80' r='10' fill='url(#glow)'/>"
      "<g transform='rotate(30)'><rect id='d' width='100' height='20' fill='url(#ai)'/></g>");
  std::string error;
  auto doc = readSvg(text, &error);
  ASSERT_TRUE(doc) << error;
  std::string out = Svg::write(*doc);
  for (const char* ref : {"id=\"a\" width=\"100\" height=\"20\" fill=\"url(#ai)\"", "fill=\"url(#placed)\"",
                          "stroke=\"url(#turned)\"", "fill=\"url(#glow)\"", "id=\"d\" width=\"100\" height=\"20\" fill=\"url(#ai)\""})
    EXPECT_NE(out.find(ref), std::string::npos) << ref << "\n" << out;
  for (const char* id : {"ai", "base", "placed", "glow", "turned"})
    EXPECT_EQ(count(out, "id=\"" + std::string(id) + "\""), 1u) << id << "\n" << out;
  EXPECT_EQ(out.find("-1\""), std::string::npos) << "no copies under new ids:\n" << out;
  expectStable(out);

  // A shape whose box changed is painted as before through a placement of its own.
  Art* circle = doc->findById("c");
  circle->transform({2, 0, 0, 1, 0, 0});
  out = Svg::write(*doc);
  EXPECT_NE(out.find("<radialGradient id=\"glow-1\" href=\"#glow\""), std::string::npos) << out;
  auto again = readSvg(out, &error);
  ASSERT_TRUE(again) << error;
  expectSameDrawing(*doc, *again);
}

TEST(SvgStructure, ShapesStayTheElementsTheyWereUntilTheirGeometryChanges)
{
  struct Case
  {
    const char* body;
    const char* element; // written so while the geometry is as read
  } cases[] = {
      {"<rect id='s' x='1' y='2' width='30' height='20' rx='4' fill='red'/>",
       "<rect id=\"s\" x=\"1\" y=\"2\" width=\"30\" height=\"20\" rx=\"4\" fill=\"red\" />"},
      {"<circle id='s' cx='5' cy='6' r='7'/>", "<circle id=\"s\" cx=\"5\" cy=\"6\" r=\"7\" />"},
      {"<ellipse id='s' cx='5' cy='6' rx='7' ry='3'/>",
       "<ellipse id=\"s\" cx=\"5\" cy=\"6\" rx=\"7\" ry=\"3\" />"},
      {"<line id='s' x1='0' y1='0' x2='10' y2='5' stroke='black'/>",
       "<line id=\"s\" x1=\"0\" y1=\"0\" x2=\"10\" y2=\"5\" stroke=\"black\" />"},
      {"<polyline id='s' points='0,0 10,10 20,0' fill='none' stroke='black'/>",
       "<polyline id=\"s\" points=\"0,0 10,10 20,0\" fill=\"none\" stroke=\"black\" />"},
      {"<polygon id='s' points='0 0 5 5 0 10'/>", "<polygon id=\"s\" points=\"0 0 5 5 0 10\" />"},
      // Geometry a style gives is written as the attribute it stands for.
      {"<rect id='s' width='1' style='width:10px;height:2mm;fill:blue'/>",
       "<rect id=\"s\" width=\"1\" style=\"width:10px;height:2mm;fill:blue\" />"},
      {"<g transform='rotate(30)'><rect id='s' width='3' height='4'/></g>",
       "<rect id=\"s\" width=\"3\" height=\"4\" />"},
      // Lengths measured against the viewport or the font are written as they were, which each renderer
      // measures as it did (a browser's font is not 12 px).
      {"<rect id='s' width='50%' height='4'/>", "<rect id=\"s\" width=\"50%\" height=\"4\" />"},
      {"<circle id='s' r='2em'/>", "<circle id=\"s\" r=\"2em\" />"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = readSvg(wrap(c.body), &error);
    ASSERT_TRUE(doc) << c.body << ": " << error;
    std::string out = Svg::write(*doc);
    if (c.element) {
      EXPECT_NE(out.find(c.element), std::string::npos) << c.body << "\n" << out;
      EXPECT_EQ(out.find("<path"), std::string::npos) << c.body << "\n" << out;
    } else {
      EXPECT_NE(out.find("<path id=\"s\" d=\""), std::string::npos) << c.body << "\n" << out;
    }
    auto again = readSvg(out, &error);
    ASSERT_TRUE(again) << error << "\n" << out;
    expectSameDrawing(*doc, *again);
    expectStable(out);

    // Changed (reversed, or an anchor moved), the shape is the path it became.
    Art* shape = const_cast<Art*>(firstPath(doc->layers[0]->group));
    ASSERT_TRUE(shape) << c.body;
    Geometry::reverse(shape->segments);
    out = Svg::write(*doc);
    EXPECT_NE(out.find("<path id=\"s\" d=\""), std::string::npos) << "reversed: " << c.body << "\n" << out;
    Geometry::reverse(shape->segments);
    if (c.element) {
      EXPECT_NE(Svg::write(*doc).find(c.element), std::string::npos) << "reversed back, it is as read: " << c.body;
    }
    shape->segments[0].p.h += 1;
    shape->segments[0].in.h += 1;
    shape->segments[0].out.h += 1;
    out = Svg::write(*doc);
    EXPECT_NE(out.find("<path id=\"s\" d=\""), std::string::npos) << "moved: " << c.body << "\n" << out;
    again = readSvg(out, &error);
    ASSERT_TRUE(again) << error;
    // A line is never filled and a path is: the path a line became says fill="none".
    if (std::string(c.body).rfind("<line", 0) == 0) {
      EXPECT_FALSE(shape->filled);
      shape->svgAttrs.emplace_back("fill", "none");
    }
    expectSameDrawing(*doc, *again);
  }
}

} // namespace svgStructureTest
