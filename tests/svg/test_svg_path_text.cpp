// Plain paths written straight as text on saving: the saved drawing is the one the writer makes with a
// node for every path, byte for byte, whatever the paths' ids and kept attributes hold.
#include "svgSupport.h"

#include "svg/SvgPathText.h"

#include <functional>

namespace {
using namespace svgtest;

// The drawing written with plain paths as text and with a node for every path.
void expectSameText(const Document& doc, const std::string& what)
{
  SvgPathText::enabled = false;
  const std::string reference = Svg::write(doc);
  SvgPathText::enabled = true;
  EXPECT_EQ(Svg::write(doc), reference) << what;
}

std::string deep(int levels, const std::string& inner)
{
  std::string open, close;
  for (int i = 0; i < levels; ++i) {
    open += "<g id='g" + std::to_string(i) + "'>";
    close += "</g>";
  }
  return open + inner + close;
}

TEST(SvgPathText, DrawingsAreWrittenAsWithANodePerPath)
{
  const std::string drawings[] = {
      // Plain paths, open and closed, curved and empty, beside other art.
      "<path id='a' d='M0 0 L10 5 L20 -3'/><path d='M1.5 2.25 C3 4 5 6 7 8 Z'/><path id='e' d=''/>"
      "<g><path id='b' d='M0 0 L1 1' fill='red' stroke='blue' stroke-width='2'/></g>"
      "<text x='1' y='2'>t</text><rect x='1' y='1' width='3' height='2'/>",
      // A compound path, a path under a transformed group and one with a transform of its own.
      "<path d='M0 0 L1 1 M5 5 L6 6'/><g transform='translate(3 4)'><path id='t' d='M0 0 L2 2'/></g>"
      "<path id='own' transform='scale(2)' d='M1 1 L2 3'/>",
      // Paths painted with a gradient and a pattern, beside plain ones.
      "<defs><linearGradient id='lg'><stop offset='0' stop-color='red'/></linearGradient>"
      "<pattern id='pt' width='4' height='4'><rect width='2' height='2'/></pattern></defs>"
      "<path id='g1' fill='url(#lg)' d='M0 0 L4 4'/><path id='p1' stroke='url(#pt)' d='M0 0 L4 0'/>"
      "<path id='plain' d='M9 9 L8 8'/>",
      // Hidden and locked paths, and attributes that need escaping.
      "<path id='q&amp;&lt;&gt;&quot;x' display='none' data-locked='true' d='M0 0 L1 1'/>"
      "<path id='tab&#9;nl&#10;' data-x='&#1;&#31;&apos;é' d='M2 2 L3 3'/>",
      // Nested deeper than the writer indents: written raw.
      deep(40, "<path id='deep' d='M0 0 L1 2'/><path d='M3 3 L4 4'/>"),
      // Kept content with the placeholder's character in it: written with a node per path instead.
      "<path id='before' d='M0 0 L1 1'/><foreign><!--\x01 <\x01 /> --></foreign><path d='M2 2 L3 3'/>",
      // Paths one after another at several depths, between other art, comments and kept content.
      "\n\t<path d='M0 0 L1 1'/>\n\t<g>\n\t\t<path d='M1 1 L2 2'/>\n\t\t<path id='x' d='M2 2 L3 3'/>\n"
      "\t\t<g><path d='M0 0 L1 1'/><path d='M1 1 L0 0'/></g><path d='M5 5 L6 6'/>\n"
      "\t\t<rect width='1' height='1'/><path d='M3 3 L4 4'/><!-- c --><path d='M4 4 L5 5'/>\n"
      "\t\t<foreign> </foreign><path d='M4 4 L5 5'/><path d='M6 6 L7 7'/>\n\t</g>\n",
      // In a symbol, with an instance of it between paths.
      "<defs><symbol id='s'><path d='M0 0 L1 1'/><path d='M1 1 L2 2'/></symbol></defs>"
      "<path d='M0 0 L1 1'/><use href='#s'/><path d='M1 1 L2 2'/><path d='M2 2 L3 3'/>",
  };
  for (const std::string& body : drawings) {
    std::unique_ptr<Document> doc = readSvg(wrap(body));
    ASSERT_TRUE(doc) << body;
    expectSameText(*doc, body);
    // Whatever the indent: none, or one of tabs and spaces.
    for (const char* indent : {"", "\t ", "    "}) {
      doc->svgIndent = indent;
      expectSameText(*doc, body + " indented by '" + indent + "'");
    }
  }
}

TEST(SvgPathText, KeptAttributesAndStateAsTheNodeSetsThem)
{
  std::unique_ptr<Document> doc = readSvg(wrap("<path id='a' d='M0 0 L1 1'/><path d='M2 2 L3 3'/>"));
  ASSERT_TRUE(doc);
  Art* a = doc->layers.at(0)->group->first;
  Art* b = a->next;
  ASSERT_TRUE(a && b);
  // Each change on top of the ones before: an attribute named as one the node has takes its place,
  // one given twice keeps its first place and last value.
  const std::function<void()> changes[] = {
      [&] { a->attrs |= Art::kHidden | Art::kLocked; },
      [&] { a->svgAttrs.emplace_back("display", "inline"); },
      [&] { b->svgAttrs.emplace_back("id", "late\"id"); },
      [&] { a->svgAttrs.emplace_back("d", "M9 9"); },
      [&] { a->svgAttrs.emplace_back("fill", "red"); },
      [&] { a->svgAttrs.emplace_back("fill", "a&b<c>"); },
      [&] { b->svgAttrs.emplace_back("data-nul", std::string("cut\0off", 7)); },
      [&] { b->svgId = std::string("x\x02y"); },
  };
  int step = 0;
  for (const auto& change : changes) {
    change();
    expectSameText(*doc, "change " + std::to_string(++step));
  }
}

} // namespace
