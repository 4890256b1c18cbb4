// Art styles of the simulated document: shared records, the parser's parts, flag and type translation,
// names, and the empty answers of empty handles and unparsable styles.
#include "core/qorcoreArtStyle.h"
#include "document/Document.h"
#include "document/Handles.h"
#include "document/Paint.h"
#include "document/Workspace.h"
#include "paintFixture.h"
#include "suites/DocumentSuites.h"
#include "svg/Svg.h"

namespace artStylesTest {

using painttest::Paint;
using qor::core::ArtStyle;

// The fixture builds a host style named "Glow" that all the tests here read through handles. It
// has three paint fields, one A effect, a blend field, a designated A field that shares the second
// paint field, and only the third query flag set.
class ArtStyles : public Paint {
protected:
  void SetUp() override
  {
    Paint::SetUp();
    // Path p keeps its own style, which HandlesShareOneRecordPerHostStyle uses as a second,
    // different host style.
    doc = open("<path id='p' d='M0 0 L10 0'/>");
    ASSERT_TRUE(doc);
    style = doc->make<hostsim::ArtStyle>(doc);
    style->name = "Glow";
    for (int i = 0; i < 3; ++i)
      style->paintFields.push_back(doc->make<hostsim::StylePart>());
    style->effectsA.push_back(doc->make<hostsim::StylePart>());
    style->blendField = doc->make<hostsim::StylePart>();
    style->designatedA = style->paintFields[1];
    style->queries[2] = true;
  }
  ArtStyleHandle handle() const { return static_cast<ArtStyleHandle>(style->handle()); }
  // Every call wraps a new implementation. wrapArtStyle joins it to an existing record for the
  // same host style, as shown below.
  ArtStyle styleHandle() const { return qor::core::wrapArtStyle(new qor::aip::ArtStyle(handle())); }

  hostsim::Document* doc = nullptr;
  hostsim::ArtStyle* style = nullptr;
};

TEST_F(ArtStyles, PartsOfTheParsedStyle)
{
  ArtStyle s = styleHandle();
  EXPECT_TRUE(s.valid());
  EXPECT_EQ(s.name(), "Glow");
  EXPECT_EQ(s.paintFieldCount(), 3);
  EXPECT_EQ(s.effectCountA(), 1);
  EXPECT_EQ(s.effectCountB(), 0);
  // Parts are returned as owned pointers, so unique_ptr deletes them.
  std::unique_ptr<ArtStyle::PaintField> field(s.paintFieldAt(2));
  ASSERT_TRUE(field);
  EXPECT_EQ(implPointer(*field)->part, style->paintFields[2]->handle());
  EXPECT_EQ(implPointer(*field)->style, handle());
  // Index 3 equals the count of 3 and is out of range, and the empty B effect list has no index 0.
  EXPECT_EQ(owned(s.paintFieldAt(3)), nullptr);
  EXPECT_EQ(owned(s.effectAtB(0)), nullptr);
  EXPECT_TRUE(owned(s.effectAtA(0)));
  std::unique_ptr<ArtStyle::PaintField> designated(s.designatedPaintFieldA());
  ASSERT_TRUE(designated);
  EXPECT_EQ(implPointer(*designated)->part, style->paintFields[1]->handle());
  EXPECT_EQ(owned(s.designatedPaintFieldB()), nullptr);
  std::unique_ptr<ArtStyle::BlendField> blend(s.blendField());
  ASSERT_TRUE(blend);
  EXPECT_EQ(implPointer(*blend)->reserved, 0);
  EXPECT_FALSE(s.parserQueryA());
  // Only queries[2] was set in SetUp, so parserQueryA reads false and parserQueryC reads true.
  EXPECT_TRUE(s.parserQueryC());

  style->paintFields.push_back(doc->make<hostsim::StylePart>());
  // The same handle sees the fourth field without being re-wrapped, because counts are taken from
  // the host style on every call.
  EXPECT_EQ(s.paintFieldCount(), 4) << "the simulated parser reads the live style";
}

TEST_F(ArtStyles, FlagsTypesAndNames)
{
  struct Case {
    int32_t host, framework;
  } flags[] = {{0x10040, 0x500}, {0x3F, 0x3F}, {0x100 | 0x200, 0x40 | 0x80}, {0x80 | 0x20000, 0x200 | 0x800},
               {0x400 | 0x1000000, 0}};
  ArtStyle s = styleHandle();
  // The low six bits (0x3F) pass through unchanged. Higher host bits are moved to other framework
  // bits, and 0x400 and 0x1000000 have no framework counterpart, so they give 0.
  for (const Case& c : flags) {
    style->flags = c.host;
    EXPECT_EQ(s.styleFlags(), c.framework) << std::hex << c.host;
  }
  struct Type {
    int16_t host;
    int32_t framework;
  } types[] = {{1, 10}, {2, 20}, {0, 0}, {3, 0}};
  // Host type 1 maps to 10 and 2 maps to 20; 0 and any other value map to 0.
  for (const Type& t : types) {
    style->type = t.host;
    EXPECT_EQ(s.styleType(), t.framework) << t.host;
  }
  // setName writes straight through to the host style's name.
  s.setName("Halo");
  EXPECT_EQ(style->name, "Halo");
  style->name.clear();
  EXPECT_EQ(s.name(), "") << "an unnamed style";
  style->query = true;
  EXPECT_TRUE(s.hostQuery());
  style->query = false;
  EXPECT_FALSE(s.hostQuery());
}

TEST_F(ArtStyles, HandlesShareOneRecordPerHostStyle)
{
  ArtStyle a = styleHandle();
  ArtStyle b(new qor::aip::ArtStyle(handle()));
  // Constructing b over the same host handle joins a's record. Only one registry entry exists, and
  // every handle shares the same count.
  EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b)) << "the second implementation joined and was deleted";
  EXPECT_EQ(a, b);
  EXPECT_EQ(qor::core::handleGlobals()->artStyleRegistry.size(), 1u);
  ArtStyle c = a;
  c = b;
  // a, b and c all sit on one record. Assigning c = b moves within that record, so the count stays
  // 3.
  EXPECT_EQ(qor::core::implPointer(a)->count, 3);

  ArtStyleHandle artStyle = nullptr;
  ASSERT_EQ(hostsim::DocumentSuites::artStyle().getArtStyle(static_cast<ArtHandle>(doc->findById("p")->handle()), &artStyle), 0);
  ArtStyle other(new qor::aip::ArtStyle(artStyle));
  // The style taken from path p is a different host style, so its handle compares unequal.
  EXPECT_NE(a, other);
}

TEST_F(ArtStyles, EmptyHandlesAndUnparsableStyles)
{
  // A null implementation and an implementation over a null handle answer alike: counts of −1,
  // true for hostQuery, empty names, null parts and flags of 0.
  for (ArtStyle empty : {ArtStyle(nullptr), ArtStyle(new qor::aip::ArtStyle(nullptr))}) {
    EXPECT_EQ(empty.paintFieldCount(), -1);
    EXPECT_EQ(empty.effectCountA(), -1);
    EXPECT_TRUE(empty.hostQuery());
    EXPECT_EQ(empty.name(), "");
    EXPECT_EQ(owned(empty.paintFieldAt(0)), nullptr);
    EXPECT_EQ(owned(empty.blendField()), nullptr);
    EXPECT_EQ(empty.styleFlags(), 0);
  }
  EXPECT_EQ(ArtStyle(nullptr), ArtStyle(new qor::aip::ArtStyle(nullptr))) << "both without implementation";

  // An unparsable style still reports its name, flags and type, which come straight from the host.
  // Everything that goes through the parser gives −1, null or false.
  style->parsable = false;
  style->flags = 0x2;
  style->type = 2;
  ArtStyle s = styleHandle();
  EXPECT_EQ(s.name(), "Glow");
  // 0x2 lies within the low six bits, so it passes unchanged.
  EXPECT_EQ(s.styleFlags(), 0x2);
  EXPECT_EQ(s.styleType(), 20);
  EXPECT_EQ(s.paintFieldCount(), -1);
  EXPECT_EQ(s.effectCountB(), -1);
  EXPECT_EQ(owned(s.designatedPaintFieldA()), nullptr);
  EXPECT_FALSE(s.parserQueryC());
}

} // namespace artStylesTest

namespace artStylesTest {

// The simulated host: setting an art's style repaints the art, in the document and in the saved file.
TEST_F(Paint, SettingAStyleRepaintsTheArt)
{
  // Path a carries a red fill, a blue stroke of width 3 and opacity 0.5 in its style attribute.
  // Path b is green, both as an attribute and in its style, with opacity 0.3.
  hostsim::Document* doc = open("<path id='a' d='M0 0 L10 0 L10 10 Z' "
                                "style='fill:#ff0000;stroke:#0000ff;stroke-width:3;opacity:0.5'/>"
                                "<path id='b' d='M20 0 L30 0 L30 10 Z' fill='green' style='fill:green; opacity:0.3'/>");
  ASSERT_TRUE(doc);
  const ArtStyleSuite& styles = hostsim::DocumentSuites::artStyle();
  ArtHandle a = handleOf(doc->findById("a")), b = handleOf(doc->findById("b"));
  ArtStyleHandle red = nullptr;
  ASSERT_EQ(styles.getArtStyle(a, &red), 0);
  // Giving b the style taken from a must repaint b with a's fill and stroke.
  ASSERT_EQ(styles.setArtStyle(b, red), 0);

  PathStyleRecord record{};
  // b's path style record now holds a's paint: an RGB red fill and a blue stroke of width 3.
  ASSERT_EQ(hostsim::DocumentSuites::pathStyle().getPathStyle(b, &record), 0);
  EXPECT_TRUE(record.fillUsed);
  EXPECT_EQ(record.fill.color.kind, kThreeColor);
  EXPECT_EQ(record.fill.color.rgb.red, 1.0);
  EXPECT_TRUE(record.strokeUsed);
  EXPECT_EQ(record.stroke.color.rgb.blue, 1.0);
  EXPECT_EQ(record.stroke.width, 3.0);

  std::string svg = hostsim::Svg::write(*doc);
  size_t at = svg.find("id=\"b\"");
  ASSERT_NE(at, std::string::npos) << svg;
  // The element text runs from b's id up to the element's "/>", so the checks below stay inside
  // element b.
  std::string element = svg.substr(at, svg.find("/>", at) - at);
  EXPECT_NE(element.find("fill=\"#ff0000\""), std::string::npos) << element;
  EXPECT_NE(element.find("stroke=\"#0000ff\""), std::string::npos) << element;
  EXPECT_NE(element.find("stroke-width=\"3\""), std::string::npos) << element;
  EXPECT_NE(element.find("style=\"opacity:0.3\""), std::string::npos) << "other declarations stay: " << element;
  // No trace of the old green fill remains, neither in the fill attribute nor in the style
  // declaration.
  EXPECT_EQ(element.find("green"), std::string::npos) << element;

  // Read back, the saved file paints b red.
  std::string error;
  // Opening the written SVG again proves that the repaint was saved as paint the parser reads, not
  // only held in memory.
  hostsim::Document* again = hostsim::Workspace::instance().openSvgText(svg, "again", error);
  ASSERT_TRUE(again) << error;
  const hostsim::Art* reread = again->findById("b");
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->fillPaint->values[0], 1.0);
  EXPECT_EQ(reread->strokeWidth, 3.0);
}

} // namespace artStylesTest
