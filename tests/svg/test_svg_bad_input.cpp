// Input that is not well-formed XML is read as renderers read it (what XML forbids as U+FFFD, nothing
// after it lost) and written back well-formed; declared entities take time in proportion to the text.
#include "svg/SvgPathText.h"
#include "svg/XmlChars.h"
#include "svg/XmlEntities.h"
#include "svgSupport.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace svgBadInputTest {
using namespace hostsim;
using namespace svgtest;

const std::string kReplacement = "\xEF\xBF\xBD";

TEST(SvgBadInput, WhatXmlForbidsIsRepairedAndNothingAfterItIsLost)
{
  struct Case
  {
    std::string body;
    std::string expected; // in the saved text
  } cases[] = {
      {"<title>Hello &#0; world</title>", "<title>Hello " + kReplacement + " world</title>"},
      {"<rect id='a&#x0;b' width='1' height='1'/>", "id=\"a" + kReplacement + "b\""},
      {"<text x='1' y='2'>Hi &#0; there</text>", "Hi " + kReplacement + " there"},
      {"<rect data-x='&#xFFFE;&#65535;&#xD800;&#1114112;' width='1' height='1'/>",
       "data-x=\"" + kReplacement + kReplacement + kReplacement + kReplacement + "\""},
      {std::string("<rect data-x='a\x01z' width='1' height='1'/><title>bell\x07</title>"),
       "data-x=\"a" + kReplacement + "z\""},
      {std::string("<title>bell\x07 and \x1b</title>"), "bell" + kReplacement + " and " + kReplacement},
      // Latin-1 the file does not declare, and bytes that are no UTF-8.
      {"<rect data-title='caf\xe9' width='1' height='1'/>", "caf" + kReplacement},
      {"<r\xe9"
       "ct width='1' height='1'/>",
       "<r" + kReplacement + "ct"},
      {"<rect data-x='\xc3(\xf0\x9f\x98' width='1' height='1'/>",
       "data-x=\"" + kReplacement + "(" + kReplacement + "\""},
      {"<title>\xed\xa0\x80</title>", "<title>" + kReplacement},
      // Characters that may not stand in a name.
      {"<rect data-\xc3\x97='1' width='1' height='1'/>", "data-" + kReplacement + "=\"1\""},
      // A comment XML does not allow.
      {"<!-- a -- b --->", "<!-- a - - b - -->"},
      // Character references in comments and CDATA are their text.
      {"<style><![CDATA[/* &#0; */]]></style><!-- &#0; -->", "<!-- &#0; -->"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto doc = readSvg(wrap(c.body), &error);
    ASSERT_TRUE(doc) << c.body << ": " << error;
    std::string out = Svg::write(*doc);
    std::string why;
    EXPECT_TRUE(wellFormed(out, &why)) << c.body << ": " << why << "\n" << out;
    EXPECT_NE(out.find(c.expected), std::string::npos) << c.body << "\n" << out;
    auto again = readSvg(out, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(Svg::write(*again), out) << c.body;
  }

  // A document type that is not well-formed is not written; the drawing still is.
  for (const char* doctype :
       {"<!DOCTYPE svg [<!ENTITY a \"x\" junk>]>", "<!DOCTYPE svg [<!ELEMENT svg ANY>]>",
        "<!DOCTYPE svg PUBLIC \"a{b}\" \"c\">", "<!DOCTYPE svg [<!ENTITY a \"&b;\">]>",
        "<!DOCTYPE svg [<!ENTITY % p \"x\"> <!ENTITY a \"%p;\">]>"}) {
    std::string error;
    auto doc = readSvg(doctype + wrap("<rect width='1' height='1'/>"), &error);
    ASSERT_TRUE(doc) << doctype << ": " << error;
    std::string out = Svg::write(*doc);
    EXPECT_EQ(out.find("DOCTYPE"), std::string::npos) << out;
    EXPECT_NE(out.find("<rect"), std::string::npos) << out;
    EXPECT_TRUE(wellFormed(out)) << out;
  }

  // What the plug-in gives the host (a layer's name) is saved well-formed too.
  auto doc = readSvg(wrap("<g><path d='M0 0 L1 1'/></g>"));
  ASSERT_TRUE(doc);
  doc->layers[0]->title = std::string("tab\x01\xff", 5);
  std::string out = Svg::write(*doc);
  EXPECT_TRUE(wellFormed(out)) << out;
  EXPECT_NE(out.find("data-name=\"tab&#xFFFD;" + kReplacement + "\""), std::string::npos) << out;
}

// The text repaired as a writer hands it on: in pieces cut at cuts, each given with what the one
// before held back.
std::string repairedInPieces(const std::string& text, std::vector<size_t> cuts)
{
  XmlChars::Repair repair;
  std::string pending, out, repaired;
  size_t from = 0;
  cuts.push_back(text.size());
  for (size_t i = 0; i < cuts.size(); ++i) {
    pending.append(text, from, cuts[i] - from);
    from = cuts[i];
    size_t taken = 0;
    out += repair.piece(pending, i + 1 == cuts.size(), repaired, taken) ? repaired : pending.substr(0, taken);
    pending.erase(0, taken);
  }
  EXPECT_EQ(pending, "") << "the last piece takes what is left";
  return out;
}

TEST(SvgBadInput, TextRepairedInPiecesIsRepairedAsAWhole)
{
  // Each fault and each thing the repair must see whole, where a cut may fall in it.
  const std::string texts[] = {
      "<a x='caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80'>\xc3(\xf0\x9f\x98 \xed\xa0\x80 \xff</a>",
      "<a>&#0; &#x1; &#65; &#xFFFE; &#00000000000000000000000001; &#x; &#; &#12a; &#1</a>",
      "<a b=\"&#0;\" c='>&#1;'>&#2;&amp;#3;</a>&",
      "<!-- &#0; - -- \x01 --><![CDATA[ &#0; ] ]] \x02 ]]><? &#0; ? \x03 ?>&#0;",
      "<!DOCTYPE a [<!ENTITY e '&#0;'>]><a>\x1b\t\n\r</a><",
  };
  for (const std::string& text : texts) {
    std::string whole;
    if (!XmlChars::repair(text, whole))
      whole = text;
    for (size_t i = 0; i <= text.size(); ++i) {
      ASSERT_EQ(repairedInPieces(text, {i}), whole) << "cut at " << i << ": " << text;
      for (size_t j = i; j <= text.size(); ++j)
        ASSERT_EQ(repairedInPieces(text, {i, j}), whole) << "cut at " << i << " and " << j << ": " << text;
    }
  }
}

// A drawing far longer than the pieces its text is written in, with bytes that are no UTF-8 all over it:
// saved as if they were U+FFFD in the model.
TEST(SvgBadInput, ALongDrawingIsRepairedAcrossThePiecesItIsWrittenIn)
{
  std::string body;
  for (int i = 0; i < 20000; ++i)
    body += "<path d='M0 0 L1 " + std::to_string(i) + "'/>";
  auto bad = readSvg(wrap("<g>" + body + "</g>"));
  auto good = readSvg(wrap("<g>" + body + "</g>"));
  ASSERT_TRUE(bad && good);
  int i = 0;
  for (Art *b = bad->layers.at(0)->group->first, *g = good->layers.at(0)->group->first; b && g;
       b = b->next, g = g->next, ++i) {
    // Ids of every length, so that the faults fall on every place.
    const std::string pad(size_t(i % 37), 'p');
    b->svgId = pad + "\xff" + std::to_string(i) + "\xf0\x9f\x98\x80\xe2\x82";
    g->svgId = pad + kReplacement + std::to_string(i) + "\xf0\x9f\x98\x80" + kReplacement;
  }
  // Written with the paths as text (one run of them, far longer than a piece) and with a node for each.
  std::string saved[2];
  for (bool asText : {true, false}) {
    SvgPathText::enabled = asText;
    saved[asText] = Svg::write(*bad);
    EXPECT_GT(saved[asText].size(), 1000000u);
    EXPECT_TRUE(saved[asText] == Svg::write(*good)) << "paths written as text: " << asText;
  }
  SvgPathText::enabled = true;
  EXPECT_TRUE(saved[true] == saved[false]);
}

// 400,000 declarations and 2,000,000 references (19 MB): looking each reference up among all the
// declarations would take twenty minutes.
TEST(SvgBadInput, EntitiesTakeTimeInProportionToTheText)
{
  constexpr int kDeclared = 400000, kReferences = 2000000;
  std::string text = "<?xml version='1.0'?>\n<!DOCTYPE svg [\n";
  for (int i = 0; i < kDeclared; ++i)
    text += "<!ENTITY e" + std::to_string(i) + " 'v'>\n";
  text += "]>\n<svg xmlns='http://www.w3.org/2000/svg'><title id='t'>";
  for (int i = 0; i < kReferences; ++i)
    text += "&amp;";
  text += "&e0;&e" + std::to_string(kDeclared - 1) + ";</title></svg>";
  std::string error;
  auto doc = readSvg(text, &error);
  ASSERT_TRUE(doc) << error;
  std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("&amp;&amp;vv</title>"), std::string::npos);

  // The limit on what entities expand to holds.
  std::string big = "<!DOCTYPE svg [<!ENTITY big '" + std::string(1 << 20, 'x') +
                    "'>]><svg xmlns='http://www.w3.org/2000/svg'><title>";
  for (int i = 0; i < 257; ++i)
    big += "&big;";
  EXPECT_FALSE(readSvg(big + "</title></svg>", &error));
  EXPECT_EQ(error, "entities expand the drawing beyond 256 MiB");

  // So do the limits on what the document type's defaults add: an entity of entities ten deep in one, and
  // a default of 1 MiB given to 257 paths, both refused before they take the memory.
  std::string deep = "<!ENTITY e0 'xxxxxxxxxx'>";
  for (int i = 1; i < 10; ++i) {
    deep += "<!ENTITY e" + std::to_string(i) + " '";
    for (int k = 0; k < 10; ++k)
      deep += "&e" + std::to_string(i - 1) + ";";
    deep += "'>";
  }
  std::string paths;
  for (int i = 0; i < 257; ++i)
    paths += "<path d='M0 0 L1 1'/>";
  const std::pair<std::string, const char*> cases[] = {
      {deep + "<!ATTLIST path stroke CDATA '&e9;'>", "a default of the document type expands beyond 16 MiB"},
      {"<!ATTLIST path data-x CDATA '" + std::string(1 << 20, 'x') + "'>",
       "the document type's defaults expand the drawing beyond 256 MiB"}};
  for (const auto& [declarations, refused] : cases) {
    EXPECT_FALSE(readSvg("<!DOCTYPE svg [" + declarations + "]><svg xmlns='http://www.w3.org/2000/svg'>" + paths +
                             "</svg>",
                         &error));
    EXPECT_EQ(error, refused);
  }

  auto many = [](const std::string& one, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
      out += one;
    return out;
  };
  // And on entities of entities where they are used, in text and in attribute values: ten deep, or ten
  // deep each reading to nothing (each entity read counts, as its text does), in one value or in many.
  std::string nothing = "<!ENTITY z0 ''>";
  for (int i = 1; i < 10; ++i) {
    nothing += "<!ENTITY z" + std::to_string(i) + " '";
    for (int k = 0; k < 10; ++k)
      nothing += "&z" + std::to_string(i - 1) + ";";
    nothing += "'>";
  }
  const std::string values = "entities expand the drawing's attribute values beyond their limit (16 MiB a value, "
                             "256 MiB in all)";
  const std::pair<std::string, std::string> used[] = {
      {"<title>&e9;</title>", "entities expand the drawing beyond 256 MiB"},
      {"<title>&z9;</title>", "entities expand the drawing beyond 256 MiB"},
      {"<path data-x='&e9;' d='M0 0 L1 1'/>", values},
      {"<path data-x='&z9;' d='M0 0 L1 1'/>", values},
      {many("<path data-x='&e5;' d='M0 0 L1 1'/>", 100), values}};
  for (const auto& [content, refused] : used) {
    EXPECT_FALSE(readSvg("<!DOCTYPE svg [" + deep + nothing + "]><svg xmlns='http://www.w3.org/2000/svg'>" +
                             content + "</svg>",
                         &error))
        << content.substr(0, 100);
    EXPECT_EQ(error, refused) << content.substr(0, 100);
  }
}

// References to an entity declared outside the drawing, in far more elements than a piece of the written
// text holds: each is written back as the reference wherever the pieces part, none as the character that
// marks it while the program holds the drawing (nor as U+FFFD, which the repair would make of that).
TEST(SvgBadInput, ReferencesLeftUnexpandedAreWrittenBackAcrossThePieces)
{
  constexpr int kReferences = 100000;
  std::string items;
  for (int i = 0; i < kReferences; ++i)
    items += i % 3 ? "<m:i>&x;</m:i>" : "<m:i>&long.name;</m:i>";
  const std::string text = "<!DOCTYPE svg [<!ENTITY x SYSTEM 'x.xml'><!ENTITY long.name PUBLIC 'p' 's'>]>"
                           "<svg xmlns='http://www.w3.org/2000/svg'><title data-a='&x;'>&x;</title>"
                           "<metadata><m:r xmlns:m='urn:m'>" +
                           items + "</m:r></metadata></svg>";
  std::string error;
  auto doc = readSvg(text, &error);
  ASSERT_TRUE(doc) << error;
  std::string out = Svg::write(*doc);
  EXPECT_GT(out.size(), 2000000u);
  EXPECT_TRUE(wellFormed(out));
  EXPECT_NE(out.find("<title data-a=\"&amp;x;\">&x;</title>"), std::string::npos)
      << "no attribute may name one";
  EXPECT_EQ(out.find(kReplacement), std::string::npos);
  EXPECT_EQ(out.find("\xEF\xBF\xBF"), std::string::npos);
  // Every item as it was read, the indenting aside.
  out.erase(std::remove_if(out.begin(), out.end(), [](char c) { return c == ' ' || c == '\n'; }), out.end());
  EXPECT_NE(out.find(items), std::string::npos);
}

// The written text may come in pieces cut anywhere, and the one who takes it may take less than it may:
// each mark is put back as its reference once, however the text is cut, and only where its name may stand:
// in the text of elements for the names of text, in an element's attribute values for the names of values
// (where a quoted value may hold '>' or the other quote); not elsewhere in a tag, a comment, a CDATA
// section or an instruction (which may hold quotes and '>'), nor in a document type's declarations.
TEST(SvgBadInput, MarksArePutBackWhereverTheWrittenTextIsCut)
{
  const std::string m = XmlEntities::kMark;
  const std::string doctype =
      "<!DOCTYPE t [<!-- it's --><!ENTITY x SYSTEM \"a>" + m + "x;\"><!ENTITY v '" + m + "v;'>]>";
  const std::string markups =
      "<!-- it's > " + m + "x; --><![CDATA[ \"> " + m + "x; ]]><?p ' > " + m + "v; ?>";
  const std::string tag = "<t a=\"p>" + m + "x;\" b='\"" + m + "x;' c=\"" + m + "x;\" d=\"" + m + "v;>'" + m +
                          "v;\" e='" + m + "v;\"'>";
  const std::string text =
      doctype + tag + m + "x; " + m + "long.name;" + m + "zz;" + m + "v;" + markups + m + "x;</t>" + m + "x;";
  const std::string whole = doctype + "<t a=\"p>" + m + "x;\" b='\"" + m + "x;' c=\"" + m +
                            "x;\" d=\"&v;>'&v;\" e='&v;\"'>" + "&x; &long.name;" + m + "zz;" + m + "v;" + markups +
                            "&x;</t>&x;";
  XmlEntities::Names names, values;
  names.names = {"x", "long.name"};
  names.longest = 9;
  values.names = {"v"};
  values.longest = 1;
  for (size_t cut = 0; cut <= text.size(); ++cut)
    for (bool takesAll : {true, false}) {
      XmlEntities::Restore restore(names, values);
      std::string pending = text.substr(0, cut);
      const size_t ready = restore.piece(pending, false);
      // What the repair takes of what is ready: all, or half of it (holding back the rest).
      const size_t taken = takesAll ? ready : ready / 2;
      std::string out = pending.substr(0, taken);
      restore.erased(taken);
      pending.erase(0, taken);
      pending += text.substr(cut);
      const size_t rest = restore.piece(pending, true);
      EXPECT_EQ(rest, pending.size());
      EXPECT_EQ(out + pending, whole) << "cut at " << cut << (takesAll ? "" : ", half taken");
    }
}

} // namespace svgBadInputTest
