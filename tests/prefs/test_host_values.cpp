// Host values stored in preference documents: each encoding writes, saves, loads and reads back the
// same value, and stored objects are recognised by their members.
#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentArtColor.h"
#include "aip/qoraipPersistentArtboardPoint.h"
#include "aip/qoraipPersistentArtboardRect.h"
#include "aip/qoraipPersistentColor.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPersistentFont.h"
#include "aip/qoraipPersistentMatrix.h"
#include "aip/qoraipPersistentPoint.h"
#include "aip/qoraipPersistentRect.h"
#include "aip/qoraipPersistentSize.h"
#include "aip/qoraipPreferences.h"
#include "artwork/artworkFixture.h"
#include "plat/qorplatPersistentBool.h"
#include "prefsTestSupport.h"

#include "json/qorjsonReader.h"
#include "json/qorjsonWriter.h"
#include <gtest/gtest.h>
#include <memory>

using namespace qor;

// Each stored value holds, after its base, its cached value and one view per member of its encoding, and
// nothing more.
namespace {
// Each stored value may hold only its base, its cached value and one pointer-sized view per
// member. Adding a field to any of these classes stops this file from compiling.
constexpr size_t base = sizeof(plat::PersistentData), pointer = sizeof(void*);
static_assert(sizeof(aip::PersistentArtboardPoint) == base + 3 * pointer &&
              sizeof(aip::PersistentPoint) == base + 3 * pointer &&
              sizeof(aip::PersistentSize) == base + 3 * pointer &&
              sizeof(aip::PersistentArtboardRect) == base + 3 * pointer &&
              sizeof(aip::PersistentRect) == base + 3 * pointer &&
              sizeof(aip::PersistentMatrix) == base + 7 * pointer &&
              sizeof(aip::PersistentColor) == base + sizeof(aip::Color) + 5 * pointer &&
              sizeof(aip::PersistentArtColor) == base + sizeof(aip::ArtColor) + 10 * pointer &&
              sizeof(aip::PersistentFont) == base + 4 * pointer);
} // namespace

class HostValues : public artworktest::Artwork
{
protected:
  template <class T> using Own = std::unique_ptr<T>;
  // Saves the document and loads the file again.
  static std::unique_ptr<aip::Preferences> reload(aip::Preferences& doc, const std::string& path)
  {
    // The save and a fresh load from the same path make every later read come from the file, not
    // from the live document.
    EXPECT_TRUE(doc.save(path));
    return std::unique_ptr<aip::Preferences>(aip::loadPreferencesFile(path));
  }
  // Writes the value's node as unindented JSON text.
  static std::string compact(const plat::PersistentData& v) { return json::writeJson(v.nodeRef(), false, 0); }
  prefsTest::TempFolder dir;
};

TEST_F(HostValues, GeometryValuesRoundTripThroughTheFile)
{
  const std::string path = dir.file("Preferences");
  std::unique_ptr<aip::Preferences> doc(aip::loadPreferencesFile(path));
  // Each handle is freed at the end of its statement. The value stays, because its node belongs to
  // the document.
  Own<aip::PersistentRect>(doc->getOrCreateRect("rect", aip::Rect(10, 20, 30, 5)));
  Own<aip::PersistentArtboardRect>(
      doc->getOrCreateArtboardRect("abRect", aip::ArtboardRect(-1.5, 2, 3, 4.25)));
  Own<aip::PersistentPoint>(doc->getOrCreatePoint("point", aip::Point(0.05, -7)));
  Own<aip::PersistentArtboardPoint>(
      doc->getOrCreateArtboardPoint("abPoint", aip::ArtboardPoint(1e6, 1.0 / 3)));
  Own<aip::PersistentSize>(doc->getOrCreateSize("size", aip::Size(30, 5)));
  Own<aip::PersistentMatrix>(
      doc->getOrCreateMatrix("matrix", aip::TransformMatrix(2, 0.5, -0.25, 3, 100, -40)));
  Own<aip::PersistentColor>(doc->getOrCreateColor("color", aip::Color(0.1, 0.2, 0.3, 0.75)));

  std::unique_ptr<aip::Preferences> back = reload(*doc, path);
  Own<aip::PersistentRect> rect(back->getRect("rect"));
  ASSERT_TRUE(rect);
  // The written text lists __h before __w, whatever order the size was given in.
  EXPECT_EQ(compact(*rect), "{\"__origin\":{\"__x\":10,\"__y\":20},\"__size\":{\"__h\":5,\"__w\":30}}");
  aip::Rect r = rect->value();
  EXPECT_EQ(r.origin.x, 10);
  EXPECT_EQ(r.origin.y, 20);
  EXPECT_EQ(r.size.width, 30);
  EXPECT_EQ(r.size.height, 5);
  Own<aip::PersistentArtboardRect> abRect(back->getArtboardRect("abRect"));
  ASSERT_TRUE(abRect);
  EXPECT_EQ(abRect->value().origin.x, -1.5);
  EXPECT_EQ(abRect->value().size.height, 4.25);
  Own<aip::PersistentPoint> point(back->getPoint("point"));
  ASSERT_TRUE(point);
  EXPECT_EQ(point->value().x, 0.05);
  EXPECT_EQ(point->value().y, -7);
  Own<aip::PersistentArtboardPoint> abPoint(back->getArtboardPoint("abPoint"));
  ASSERT_TRUE(abPoint);
  // 1.0/3 is written with fifteen decimals, so the value read back is 0.333333333333333, not the
  // exact double.
  EXPECT_EQ(abPoint->value().y, 0.333333333333333) << "fifteen decimals are kept";
  Own<aip::PersistentSize> size(back->getSize("size"));
  ASSERT_TRUE(size);
  EXPECT_EQ(compact(*size), "{\"__h\":5,\"__w\":30}");
  Own<aip::PersistentMatrix> matrix(back->getMatrix("matrix"));
  ASSERT_TRUE(matrix);
  aip::TransformMatrix m = matrix->value();
  EXPECT_EQ(m.b, 0.5);
  EXPECT_EQ(m.c, -0.25);
  EXPECT_EQ(m.ty, -40);
  Own<aip::PersistentColor> color(back->getColor("color"));
  ASSERT_TRUE(color);
  EXPECT_EQ(color->value().g, 0.2);
  EXPECT_EQ(color->value().a, 0.75);
  // A value of one kind is not found by the getter of another, nor as a dictionary.
  EXPECT_EQ(Own<aip::PersistentSize>(back->getSize("point")), nullptr);
  // A stored point is a host value, so the dictionary getter refuses it too.
  EXPECT_EQ(Own<plat::PersistentDictionary>(back->getDictionary("point")), nullptr);
}

TEST_F(HostValues, StoredObjectsAreRecognisedByTheirMembersInOrder)
{
  struct Case
  {
    const char* json;
    plat::PersistentDataType kind;
  } cases[] = {
      {"{\"__abx\":1,\"__aby\":2,\"__x\":3,\"__y\":4}", plat::PersistentDataType::ArtboardPoint},
      {"{\"__r\":1,\"__g\":0,\"__b\":0,\"__o\":1,\"__a\":1,\"__c\":0,\"__d\":1,\"__tx\":0,\"__ty\":0}",
       plat::PersistentDataType::Color},
      {"{\"__a\":1,\"__b\":0,\"__c\":0,\"__d\":1,\"__tx\":0,\"__ty\":0,\"__x\":1,\"__y\":1}",
       plat::PersistentDataType::Matrix},
      {"{\"__x\":\"text\",\"__y\":2}", plat::PersistentDataType::Point},
      {"{\"__origin\":{},\"__size\":{}}", plat::PersistentDataType::Rect},
      {"{\"__w\":1}", plat::PersistentDataType::Dictionary},
  };
  for (const Case& c : cases) {
    // wrapHostAware picks a class by the object's members. With both __abx/__aby and __x/__y
    // present, it takes ArtboardPoint. With colour members beside matrix ones, it takes Color;
    // with __x/__y beside matrix ones, Matrix. A text __x still gives Point, and __w alone stays a
    // Dictionary.
    Own<plat::PersistentData> v(aip::PersistentDictionary::wrapHostAware(json::parseJson(c.json)));
    ASSERT_TRUE(v) << c.json;
    EXPECT_EQ(v->kind(), c.kind) << c.json;
  }
  // A member of the wrong kind reads as its default and is left as it was; a missing one is added.
  Own<aip::PersistentPoint> point(new aip::PersistentPoint(json::parseJson("{\"__x\":\"text\"}")));
  // The constructor adds the missing __y as 0 and leaves the text __x as it is. x then reads as 0.
  EXPECT_EQ(point->value().x, 0);
  EXPECT_EQ(compact(*point), "{\"__x\":\"text\",\"__y\":0}");
  EXPECT_FALSE(point->setValue(aip::Point(1, 2))) << "x cannot reach the stored object";
  // The write fails for __x, but __y is still set to 2.
  EXPECT_EQ(compact(*point), "{\"__x\":\"text\",\"__y\":2}");
  EXPECT_EQ(point->value().x, 0) << "what was not stored is not read back";
  EXPECT_EQ(point->value().y, 2);
  // Nested objects that are no point or size stay as they are and read as zero.
  Own<aip::PersistentRect> rect(
      new aip::PersistentRect(json::parseJson("{\"__origin\":{},\"__size\":{\"__w\":3,\"__h\":4}}")));
  // The empty origin is kept as {}, and the size is read from its members.
  EXPECT_EQ(compact(*rect), "{\"__origin\":{},\"__size\":{\"__h\":4,\"__w\":3}}");
  EXPECT_EQ(rect->value().origin.x, 0);
  EXPECT_EQ(rect->value().size.height, 4);
  // An origin that cannot be stored is a lost write, though the size is kept.
  EXPECT_FALSE(rect->setValue(aip::Rect(1, 2, 5, 6)));
  EXPECT_EQ(compact(*rect), "{\"__origin\":{},\"__size\":{\"__h\":6,\"__w\":5}}");
  EXPECT_EQ(rect->value().origin.x, 0) << "what was not stored is not read back";
  EXPECT_EQ(rect->value().size.width, 5);
  Own<aip::PersistentArtboardRect> abRect(new aip::PersistentArtboardRect(
      json::parseJson("{\"__aborigin\":{\"__abx\":1,\"__aby\":2},\"__absize\":7}")));
  // __absize holds a number, so the size cannot be written. The origin is still updated to 3, 4.
  EXPECT_FALSE(abRect->setValue(aip::ArtboardRect(3, 4, 5, 6)));
  EXPECT_EQ(compact(*abRect), "{\"__aborigin\":{\"__abx\":3,\"__aby\":4},\"__absize\":7}");
  EXPECT_EQ(abRect->value().size.width, 0) << "what was not stored is not read back";
  EXPECT_EQ(abRect->value().origin.x, 3);
}

TEST_F(HostValues, ArrayElementsAreHostValuesAndGetOrCreateInserts)
{
  // The static_cast holds only because wrapHostAware returns a PersistentArray for an array node.
  Own<aip::PersistentArray> arr(static_cast<aip::PersistentArray*>(
      aip::PersistentDictionary::wrapHostAware(json::parseJson("[true,7]"))));
  // Index 1 holds 7, which is not a point. A new point is inserted there, and 7 moves to index 2.
  Own<aip::PersistentPoint> made(arr->getOrCreatePoint(1, aip::Point(3, 4)));
  EXPECT_EQ(compact(*arr), "[true,{\"__x\":3,\"__y\":4},7]");
  Own<aip::PersistentPoint> found(arr->getPoint(1));
  ASSERT_TRUE(found);
  // The later lookup finds the inserted node itself, not a copy.
  EXPECT_EQ(found->nodeRef(), made->nodeRef());
  // Index 0 holds true, which is not a point.
  EXPECT_EQ(Own<aip::PersistentPoint>(arr->getPoint(0)), nullptr);
}

TEST_F(HostValues, ArtColoursOfEveryModelRoundTrip)
{
  open("");
  struct Case
  {
    const char* what;
    aip::ArtColor colour;
    int64_t type;
  } cases[] = {
      {"gray", aip::ArtColor::ArtColorGray(0.25), 0},
      {"cmyk", aip::ArtColor::ArtColorCMYK(0.1, 0.2, 0.3, 0.4), 1},
      {"rgb", aip::ArtColor::ArtColorRGB(0.5, 0.25, 1), 5},
      {"lab", aip::ArtColor::ArtColorLab(50, -20, 30), aip::PersistentArtColor::labType},
      {"hsb", aip::ArtColor::ArtColorHSB(1.5, 0.5, 0.75), aip::PersistentArtColor::hsbType},
      {"none", aip::ArtColor::none(), 6},
  };
  for (const Case& c : cases) {
    aip::PersistentArtColor stored(c.colour, "c");
    // Each colour model writes its own __type number.
    json::NodePtr type(stored.nodeRef()->member("__type"));
    EXPECT_EQ(type->int64Value(), c.type) << c.what;
    // The value is rebuilt from indented text, so the whole encoding goes through the writer and
    // the reader.
    aip::PersistentArtColor back(json::parseJson(json::writeJson(stored.nodeRef(), true, 0)));
    EXPECT_TRUE(back.value() == c.colour) << c.what;
    // Both the colour and its kind flags must come back unchanged.
    EXPECT_EQ(back.value().kindFlags(), c.colour.kindFlags()) << c.what;
  }
}

TEST_F(HostValues, SpotColoursKeepNameTintAndFlags)
{
  open("");
  aip::ArtColor spot = aip::ArtColor::ArtColorRGB(0.1, 0.2, 0.3);
  // The name "Brand" is stored with tint 0.5 and flags 3.
  ASSERT_TRUE(spot.setCustom("Brand", 0.5, 3));
  aip::PersistentArtColor stored(spot, "spot");
  // The host keeps spot colour values in single precision; the text keeps fifteen decimals of them.
  EXPECT_EQ(compact(stored),
            "{\"__c1\":0.100000001490116,\"__c2\":0.200000002980232,\"__c3\":0.300000011920929,"
            "\"__c4\":0,\"__customFlags\":3,\"__customName\":\"Brand\",\"__customTint\":0.5,"
            "\"__customType\":1,\"__type\":3}");
  aip::PersistentArtColor back(json::parseJson(compact(stored)));
  aip::ArtColor read = back.value();
  // A spot colour made from an RGB colour reads back with the custom-RGB kind.
  EXPECT_EQ(read.kindFlags(), aip::ArtColor::KindCustomRGB);
  EXPECT_EQ(read.customName(), "Brand");
  EXPECT_EQ(read.customFlags(), 3);
  // The tint of 0.5 comes back exactly, as half is exact in single precision.
  EXPECT_EQ(read.hostColor().custom.tint, 0.5);
}
