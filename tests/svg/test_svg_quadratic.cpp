// Drawings whose reading would take time growing with the square of their size if the reader compared
// each part with each other one: many attributes or namespace declarations on one element, many classes
// under many class rules, many rules that each match a few of many elements. Each is large enough that
// a quadratic reader takes minutes under the sanitizers, where a linear one takes seconds; each must
// also come out right.
#include "svgSupport.h"

#include <gtest/gtest.h>
#include <string>

namespace svgQuadraticTest {
using namespace hostsim;
using namespace svgtest;

std::string n(long i)
{
  return std::to_string(i);
}

double widthOf(const Document& doc, const std::string& id)
{
  const Art* a = doc.findById(id.c_str());
  return a ? a->strokeWidth : -1;
}

TEST(SvgQuadratic, ManyAttributesOnOnePathOpenAndAreKept)
{
  std::string attrs;
  for (int i = 0; i < 100000; ++i)
    attrs += " data-a" + n(i) + "='" + n(i) + "'";
  std::string error;
  auto doc =
      readSvg(wrap("<style>path[data-a99999='99999']{stroke-width:3}</style><path id='p' d='M0 0L1 1'" +
                   attrs + " stroke-width='2'/>"),
              &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(widthOf(*doc, "p"), 3);
  const std::string out = Svg::write(*doc);
  EXPECT_NE(out.find("data-a99999=\"99999\""), std::string::npos);
  EXPECT_TRUE(readSvg(out, &error)) << error;
}

TEST(SvgQuadratic, ManyNamespaceDeclarationsOnOneElementOpen)
{
  // Prefixes bound to the SVG namespace name SVG elements; bound elsewhere, they do not.
  std::string bound, other, body;
  for (int i = 0; i < 100000; ++i) {
    bound += " xmlns:s" + n(i) + "='http://www.w3.org/2000/svg'";
    other += " xmlns:o" + n(i) + "='urn:o" + n(i) + "'";
  }
  for (int i = 0; i < 2000; ++i)
    body += "<s" + n(i * 50) + ":path id='p" + n(i) + "' d='M0 0L1 1'/><o" + n(i) + ":path id='q" + n(i) +
            "' d='M0 0L1 1'/>";
  std::string error;
  auto doc = readSvg(
      "<svg xmlns='http://www.w3.org/2000/svg'" + bound + "><g" + other + ">" + body + "</g></svg>", &error);
  ASSERT_TRUE(doc) << error;
  for (const char* id : {"p0", "p1999", "q5"}) {
    const Art* a = doc->findById(id);
    ASSERT_TRUE(a) << id;
    EXPECT_EQ(a->type == Art::kPath, id[0] == 'p') << id;
  }
  const std::string out = Svg::write(*doc);
  EXPECT_TRUE(readSvg(out, &error)) << error;
}

TEST(SvgQuadratic, ManyClassesUnderManyClassRules)
{
  std::string classes, sheet;
  for (int i = 0; i < 1000000; ++i)
    classes += (i ? " c" : "c") + n(i);
  // Rules whose classes lie spread along the list; the last in order wins.
  for (int i = 0; i < 2000; ++i)
    sheet += ".c" + n(i * 499) + "{stroke-width:" + n(i + 1) + "}";
  std::string error;
  auto doc = readSvg(wrap("<style>" + sheet + ".absent{stroke-width:9999}</style><path id='p' class='" +
                          classes + "' d='M0 0L1 1'/><path id='q' class='c998 c499' d='M0 0L1 1'/>"),
                     &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(widthOf(*doc, "p"), 2000);
  EXPECT_EQ(widthOf(*doc, "q"), 3);
}

// Rects, which the rules name and which are read with their look (a path so named is kept as written, out
// of the joins).
TEST(SvgQuadratic, ManyIdPrefixRulesOverManyRects)
{
  const int count = 20000;
  std::string sheet, body;
  for (int i = 0; i < count; ++i) {
    sheet += "[id^='p" + n(i) + "x']{stroke-width:" + n(i + 1) + "}";
    body += "<rect id='p" + n(i) + "x" + n(i) + "' width='1' height='1'/>";
  }
  // A prefix of another rule's prefix matches too, and a longer one does not.
  sheet += "[id^='p1']{stroke-dasharray:1} [id^='p123x1234']{stroke-width:0.5}";
  std::string error;
  auto doc = readSvg(wrap("<style>" + sheet + "</style>" + body), &error);
  ASSERT_TRUE(doc) << error;
  for (int i : {0, 1, 123, 7777, count - 1})
    EXPECT_EQ(widthOf(*doc, "p" + n(i) + "x" + n(i)), i + 1) << i;
}

TEST(SvgQuadratic, ManySiblingRulesOverManySiblings)
{
  const int count = 20000;
  std::string sheet, body = "<g>";
  for (int i = 0; i < 100; ++i)
    sheet += "rect ~ path{stroke-width:" + n(i + 1) + "} circle ~ path{stroke-width:" + n(1000 + i) + "}";
  // The first group has no rect: no rule matches, and each path would look back to the start.
  for (int i = 0; i < count; ++i)
    body += "<path id='a" + n(i) + "' d='M0 0L1 1'/>";
  body += "</g><g><rect width='1' height='1'/>";
  for (int i = 0; i < count; ++i)
    body += "<path id='b" + n(i) + "' d='M0 0L1 1'/>";
  body += "</g>";
  std::string error;
  auto doc = readSvg(wrap("<style>" + sheet + "</style>" + body), &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(widthOf(*doc, "a0"), 1);
  EXPECT_EQ(widthOf(*doc, "a" + n(count - 1)), 1);
  EXPECT_EQ(widthOf(*doc, "b0"), 100);
  EXPECT_EQ(widthOf(*doc, "b" + n(count - 1)), 100);
}

TEST(SvgQuadratic, ManyNthChildRulesOverManyPaths)
{
  const int count = 20000;
  std::string sheet, body;
  for (int i = 1; i <= count; ++i) {
    sheet += "path:nth-child(" + n(i) + "){stroke-width:" + n(i) + "}";
    sheet += ":nth-last-child(" + n(i) + "){stroke-opacity:0.5}";
    body += "<path id='p" + n(i) + "' d='M0 0L1 1'/>";
  }
  std::string error;
  auto doc = readSvg(wrap("<style>" + sheet + "</style><g>" + body + "</g>"), &error);
  ASSERT_TRUE(doc) << error;
  for (int i : {1, 2, 777, count})
    EXPECT_EQ(widthOf(*doc, "p" + n(i)), i) << i;
}

} // namespace svgQuadraticTest
