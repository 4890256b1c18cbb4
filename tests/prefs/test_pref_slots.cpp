// The operation tables of the preference classes, persistent values and documents: each class adds its
// operations after its base's in one fixed order, every preference handle beginning with the assignment
// from its own class, and the three containers of typed values with the typed getters at their own place.
#include "aip/qoraipPersistentArray.h"
#include "aip/qoraipPersistentDictionary.h"
#include "aip/qoraipPreferences.h"
#include "core/qorcoreArrayPref.h"
#include "core/qorcoreArtColorPref.h"
#include "core/qorcoreArtboardPointPref.h"
#include "core/qorcoreArtboardRectPref.h"
#include "core/qorcoreBoolPref.h"
#include "core/qorcoreColorPref.h"
#include "core/qorcoreDashStyleMapPref.h"
#include "core/qorcoreDashStylePref.h"
#include "core/qorcoreDictionaryPref.h"
#include "core/qorcoreFillStyleMapPref.h"
#include "core/qorcoreFillStylePref.h"
#include "core/qorcoreFontPref.h"
#include "core/qorcoreNumberPref.h"
#include "core/qorcorePathStyleMapPref.h"
#include "core/qorcorePathStylePref.h"
#include "core/qorcorePointPref.h"
#include "core/qorcorePreferences.h"
#include "core/qorcoreRectPref.h"
#include "core/qorcoreSizePref.h"
#include "core/qorcoreStringPref.h"
#include "core/qorcoreStrokeStyleMapPref.h"
#include "core/qorcoreStrokeStylePref.h"
#include "core/qorcoreTransformMatrixPref.h"
#include "plat/qorplatPersistentArray.h"
#include "plat/qorplatPersistentVersionedData.h"
#include "support/operationSlot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace prefSlotsTest {

using namespace qor::core;
using qortest::operationSlot;

// Consecutive places from first on.
void expectFrom(long first, const std::vector<long>& slots, const char* what)
{
  // Each place is checked on its own with EXPECT rather than ASSERT, so one shifted operation also
  // reports every later index instead of stopping. For first 10 and three entries the expected
  // places are 10, 11 and 12. An empty list passes without any check.
  for (size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i], first + long(i)) << what << ", operation " << i;
}

// Gives the place of C's copy assignment. The cast names the operator= whose parameter is C
// itself, so an assignment from another type cannot be picked instead. The build fails when C has
// no operator= of exactly this signature.
template <class C> long ownAssignment()
{
  return operationSlot(static_cast<C& (C::*)(const C&)>(&C::operator=));
}

// PrefData takes places 1 to 9. Each preference handle below starts at 10, directly after them,
// with its own assignment first and then its typed read and write operations.
TEST(PrefSlots, EveryHandleAddsItsOwnAssignmentAndItsTypedAccessAfterTheBase)
{
  // Nine operations, numbered from 1. The cast picks PrefData's assignment from PrefData, the same
  // form ownAssignment uses for each handle.
  expectFrom(1,
             {operationSlot(static_cast<PrefData& (PrefData::*)(const PrefData&)>(&PrefData::operator=)),
              operationSlot(&PrefData::clone), operationSlot(&PrefData::isEmpty),
              operationSlot(&PrefData::operator==), operationSlot(&PrefData::operator!=),
              operationSlot(&PrefData::dataType), operationSlot(&PrefData::key),
              operationSlot(&PrefData::setKey), operationSlot(&PrefData::toJSON)},
             "PrefData");
  // Places 10, 11 and 12 hold the assignment, the reader and the writer, in that order. Most
  // handles below follow this three-place shape.
  expectFrom(10,
             {ownAssignment<ArtboardPointPref>(), operationSlot(&ArtboardPointPref::artboardPointValue),
              operationSlot(&ArtboardPointPref::setArtboardPoint)},
             "ArtboardPointPref");
  // Also starts at 10: each handle counts only PrefData's nine places before its own, never
  // another handle's.
  expectFrom(10,
             {ownAssignment<ArtboardRectPref>(), operationSlot(&ArtboardRectPref::artboardRectValue),
              operationSlot(&ArtboardRectPref::setArtboardRect)},
             "ArtboardRectPref");
  expectFrom(10,
             {ownAssignment<ArtColorPref>(), operationSlot(&ArtColorPref::artColorValue),
              operationSlot(&ArtColorPref::setArtColor)},
             "ArtColorPref");
  // Five places, 10 to 14. The font and its size each get a reader followed by a writer.
  expectFrom(10,
             {ownAssignment<FontPref>(), operationSlot(&FontPref::fontValue),
              operationSlot(&FontPref::setFont), operationSlot(&FontPref::fontSize),
              operationSlot(&FontPref::setFontSize)},
             "FontPref");
  expectFrom(10,
             {ownAssignment<PointPref>(), operationSlot(&PointPref::pointValue),
              operationSlot(&PointPref::setPoint)},
             "PointPref");
  expectFrom(
      10, {ownAssignment<RectPref>(), operationSlot(&RectPref::rectValue), operationSlot(&RectPref::setRect)},
      "RectPref");
  expectFrom(
      10, {ownAssignment<SizePref>(), operationSlot(&SizePref::sizeValue), operationSlot(&SizePref::setSize)},
      "SizePref");
  expectFrom(10,
             {ownAssignment<TransformMatrixPref>(), operationSlot(&TransformMatrixPref::transformMatrixValue),
              operationSlot(&TransformMatrixPref::setTransformMatrix)},
             "TransformMatrixPref");
  expectFrom(10,
             {ownAssignment<ColorPref>(), operationSlot(&ColorPref::colorValue),
              operationSlot(&ColorPref::setColor)},
             "ColorPref");
  // Five places, 10 to 14. The int64 pair comes before the double pair, each reader before its
  // writer.
  expectFrom(10,
             {ownAssignment<NumberPref>(), operationSlot(&NumberPref::int64Value),
              operationSlot(&NumberPref::setInt64), operationSlot(&NumberPref::doubleValue),
              operationSlot(&NumberPref::setDouble)},
             "NumberPref");
  expectFrom(10,
             {ownAssignment<StringPref>(), operationSlot(&StringPref::stringValue),
              operationSlot(&StringPref::setString)},
             "StringPref");
  expectFrom(
      10, {ownAssignment<BoolPref>(), operationSlot(&BoolPref::boolValue), operationSlot(&BoolPref::setBool)},
      "BoolPref");
  expectFrom(10,
             {ownAssignment<DashStylePref>(), operationSlot(&DashStylePref::dashStyleValue),
              operationSlot(&DashStylePref::setDashStyle)},
             "DashStylePref");
  // The map handle starts at 10 as well, so its places do not continue from DashStylePref's 12.
  expectFrom(10,
             {ownAssignment<DashStyleMapPref>(), operationSlot(&DashStyleMapPref::dashStyleMapValue),
              operationSlot(&DashStyleMapPref::setDashStyleMap)},
             "DashStyleMapPref");
  expectFrom(10,
             {ownAssignment<FillStylePref>(), operationSlot(&FillStylePref::fillStyleValue),
              operationSlot(&FillStylePref::setFillStyle)},
             "FillStylePref");
  expectFrom(10,
             {ownAssignment<FillStyleMapPref>(), operationSlot(&FillStyleMapPref::fillStyleMapValue),
              operationSlot(&FillStyleMapPref::setFillStyleMap)},
             "FillStyleMapPref");
  expectFrom(10,
             {ownAssignment<StrokeStylePref>(), operationSlot(&StrokeStylePref::strokeStyleValue),
              operationSlot(&StrokeStylePref::setStrokeStyle)},
             "StrokeStylePref");
  expectFrom(10,
             {ownAssignment<StrokeStyleMapPref>(), operationSlot(&StrokeStyleMapPref::strokeStyleMapValue),
              operationSlot(&StrokeStyleMapPref::setStrokeStyleMap)},
             "StrokeStyleMapPref");
  expectFrom(10,
             {ownAssignment<PathStylePref>(), operationSlot(&PathStylePref::pathStyleValue),
              operationSlot(&PathStylePref::setPathStyle)},
             "PathStylePref");
  // Last of the twenty handles checked here; every one of them begins at 10.
  expectFrom(10,
             {ownAssignment<PathStyleMapPref>(), operationSlot(&PathStyleMapPref::pathStyleMapValue),
              operationSlot(&PathStyleMapPref::setPathStyleMap)},
             "PathStyleMapPref");
}

// The typed getters of a container, in the document's order, its key a member name or an element index.
template <class C, class Key> std::vector<long> typedGetters()
{
  using Elements = const std::vector<PrefData*>*;
  // One list of 45 getters serves all three containers. Each value type has a get and a
  // getOrCreate, and numbers have two getOrCreate forms (int64_t and double), so 22 types give 45.
  // Each cast spells out the full signature: this picks the overload and makes the build fail if a
  // getter's parameters change. Every getter returns bool and fills the handle passed last. The
  // getOrCreate forms take their default between key and handle: Elements for arrays and
  // dictionaries, a font plus a size for fonts. The order is not alphabetical: TransformMatrix
  // sits between Font and Number.
  return {
      operationSlot(static_cast<bool (C::*)(const Key&, ArrayPref&)>(&C::getArray)),
      operationSlot(static_cast<bool (C::*)(const Key&, Elements, ArrayPref&)>(&C::getOrCreateArray)),
      operationSlot(static_cast<bool (C::*)(const Key&, ArtboardPointPref&)>(&C::getArtboardPoint)),
      operationSlot(static_cast<bool (C::*)(const Key&, const ArtboardPoint&, ArtboardPointPref&)>(
          &C::getOrCreateArtboardPoint)),
      operationSlot(static_cast<bool (C::*)(const Key&, ArtboardRectPref&)>(&C::getArtboardRect)),
      operationSlot(static_cast<bool (C::*)(const Key&, const ArtboardRect&, ArtboardRectPref&)>(
          &C::getOrCreateArtboardRect)),
      operationSlot(static_cast<bool (C::*)(const Key&, ArtColorPref&)>(&C::getArtColor)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const ArtColor&, ArtColorPref&)>(&C::getOrCreateArtColor)),
      operationSlot(static_cast<bool (C::*)(const Key&, BoolPref&)>(&C::getBool)),
      operationSlot(static_cast<bool (C::*)(const Key&, bool, BoolPref&)>(&C::getOrCreateBool)),
      operationSlot(static_cast<bool (C::*)(const Key&, ColorPref&)>(&C::getColor)),
      operationSlot(static_cast<bool (C::*)(const Key&, const Color&, ColorPref&)>(&C::getOrCreateColor)),
      operationSlot(static_cast<bool (C::*)(const Key&, DashStylePref&)>(&C::getDashStyle)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const DashStyle&, DashStylePref&)>(&C::getOrCreateDashStyle)),
      operationSlot(static_cast<bool (C::*)(const Key&, DashStyleMapPref&)>(&C::getDashStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, const DashStyle::Map&, DashStyleMapPref&)>(
          &C::getOrCreateDashStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, DictionaryPref&)>(&C::getDictionary)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, Elements, DictionaryPref&)>(&C::getOrCreateDictionary)),
      operationSlot(static_cast<bool (C::*)(const Key&, FillStylePref&)>(&C::getFillStyle)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const FillStyle&, FillStylePref&)>(&C::getOrCreateFillStyle)),
      operationSlot(static_cast<bool (C::*)(const Key&, FillStyleMapPref&)>(&C::getFillStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, const FillStyle::Map&, FillStyleMapPref&)>(
          &C::getOrCreateFillStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, FontPref&)>(&C::getFont)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const Font&, double, FontPref&)>(&C::getOrCreateFont)),
      operationSlot(static_cast<bool (C::*)(const Key&, TransformMatrixPref&)>(&C::getTransformMatrix)),
      operationSlot(static_cast<bool (C::*)(const Key&, const TransformMatrix&, TransformMatrixPref&)>(
          &C::getOrCreateTransformMatrix)),
      operationSlot(static_cast<bool (C::*)(const Key&, NumberPref&)>(&C::getNumber)),
      operationSlot(static_cast<bool (C::*)(const Key&, int64_t, NumberPref&)>(&C::getOrCreateNumber)),
      operationSlot(static_cast<bool (C::*)(const Key&, double, NumberPref&)>(&C::getOrCreateNumber)),
      operationSlot(static_cast<bool (C::*)(const Key&, PathStylePref&)>(&C::getPathStyle)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const PathStyle&, PathStylePref&)>(&C::getOrCreatePathStyle)),
      operationSlot(static_cast<bool (C::*)(const Key&, PathStyleMapPref&)>(&C::getPathStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, const PathStyle::Map&, PathStyleMapPref&)>(
          &C::getOrCreatePathStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, PointPref&)>(&C::getPoint)),
      operationSlot(static_cast<bool (C::*)(const Key&, const Point&, PointPref&)>(&C::getOrCreatePoint)),
      operationSlot(static_cast<bool (C::*)(const Key&, RectPref&)>(&C::getRect)),
      operationSlot(static_cast<bool (C::*)(const Key&, const Rect&, RectPref&)>(&C::getOrCreateRect)),
      operationSlot(static_cast<bool (C::*)(const Key&, SizePref&)>(&C::getSize)),
      operationSlot(static_cast<bool (C::*)(const Key&, const Size&, SizePref&)>(&C::getOrCreateSize)),
      operationSlot(static_cast<bool (C::*)(const Key&, StringPref&)>(&C::getString)),
      operationSlot(
          static_cast<bool (C::*)(const Key&, const std::string&, StringPref&)>(&C::getOrCreateString)),
      operationSlot(static_cast<bool (C::*)(const Key&, StrokeStylePref&)>(&C::getStrokeStyle)),
      operationSlot(static_cast<bool (C::*)(const Key&, const StrokeStyle&, StrokeStylePref&)>(
          &C::getOrCreateStrokeStyle)),
      operationSlot(static_cast<bool (C::*)(const Key&, StrokeStyleMapPref&)>(&C::getStrokeStyleMap)),
      operationSlot(static_cast<bool (C::*)(const Key&, const StrokeStyle::Map&, StrokeStyleMapPref&)>(
          &C::getOrCreateStrokeStyleMap)),
  };
}

// Each container's typed getters start right after its own operations: Preferences at 10,
// DictionaryPref at 15 and ArrayPref at 18.
TEST(PrefSlots, TheContainersOfTypedValuesHaveTheirGettersInTheirOwnPlace)
{
  // Nine places, 1 to 9, from assignment to begin; the typed getters follow at 10.
  expectFrom(1,
             {operationSlot(&Preferences::operator=), operationSlot(&Preferences::isEmpty),
              operationSlot(&Preferences::load), operationSlot(&Preferences::save),
              operationSlot(&Preferences::saveCount), operationSlot(&Preferences::addPref),
              operationSlot(&Preferences::getPref), operationSlot(&Preferences::removePref),
              operationSlot(&Preferences::begin)},
             "Preferences");
  const std::vector<long> documentGetters = typedGetters<Preferences, std::string>();
  // The length is checked first and fatally. A getter added to or dropped from typedGetters then
  // stops the test here, instead of reporting every later place as shifted.
  ASSERT_EQ(documentGetters.size(), 45u);
  // Places 10 to 54.
  expectFrom(10, documentGetters, "Preferences getters");
  // 55 is 10 plus the 45 getters, so the version operations come after the getters, at 55 to 58.
  expectFrom(55,
             {operationSlot(&Preferences::versionNumber), operationSlot(&Preferences::setVersionNumber),
              operationSlot(&Preferences::versionString), operationSlot(&Preferences::setVersionString)},
             "Preferences versions");

  // Five places, 10 to 14, after PrefData's nine, as for the value handles.
  expectFrom(10,
             {ownAssignment<DictionaryPref>(), operationSlot(&DictionaryPref::addPref),
              operationSlot(&DictionaryPref::getPref), operationSlot(&DictionaryPref::takePref),
              operationSlot(&DictionaryPref::begin)},
             "DictionaryPref");
  // 15 is 10 + 5, so the same 45 getters fill places 15 to 59, keyed by member name.
  expectFrom(15, typedGetters<DictionaryPref, std::string>(), "DictionaryPref getters");

  // Eight places, 10 to 17: first the count and element access, then the operations that change
  // the element list.
  expectFrom(10,
             {ownAssignment<ArrayPref>(), operationSlot(&ArrayPref::count),
              operationSlot(&ArrayPref::elementAt), operationSlot(&ArrayPref::append),
              operationSlot(&ArrayPref::removeLast), operationSlot(&ArrayPref::insertAt),
              operationSlot(&ArrayPref::removeAt), operationSlot(&ArrayPref::clear)},
             "ArrayPref");
  // 18 is 10 + 8. Here the key is a uint32_t element index, giving places 18 to 62.
  expectFrom(18, typedGetters<ArrayPref, uint32_t>(), "ArrayPref getters");
}

// The platform's persistent values number their operations after PersistentData's four. The aip
// classes put a replaced operation at its base's place and add their own operations after the
// base's last.
TEST(PrefSlots, PersistentValuesAndDocumentsFollowTheirBases)
{
  namespace plat = qor::plat;
  namespace aip = qor::aip;
  using plat::PersistentArray;
  using plat::PersistentDataVector;
  using plat::PersistentNumber;
  // Four places, 1 to 4.
  expectFrom(1,
             {operationSlot(&plat::PersistentData::kind), operationSlot(&plat::PersistentData::key),
              operationSlot(&plat::PersistentData::setKey), operationSlot(&plat::PersistentData::node)},
             "PersistentData");
  using D = plat::PersistentDictionary;
  // Fourteen places, 5 to 18. member is at 6, getDictionary at 12 and getOrCreateDictionary at 13.
  // The casts put the int64_t getOrCreateNumber at 15, before the double one at 16. These number
  // getters return a PersistentNumber pointer rather than a bool.
  expectFrom(5,
             {operationSlot(&D::add), operationSlot(&D::member), operationSlot(&D::take),
              operationSlot(&D::getArray), operationSlot(&D::getOrCreateArray), operationSlot(&D::getBool),
              operationSlot(&D::getOrCreateBool), operationSlot(&D::getDictionary),
              operationSlot(&D::getOrCreateDictionary), operationSlot(&D::getNumber),
              operationSlot(
                  static_cast<PersistentNumber* (D::*)(const std::string&, int64_t)>(&D::getOrCreateNumber)),
              operationSlot(
                  static_cast<PersistentNumber* (D::*)(const std::string&, double)>(&D::getOrCreateNumber)),
              operationSlot(&D::getString), operationSlot(&D::getOrCreateString)},
             "PersistentDictionary");
  using V = plat::PersistentVersionedData;
  // Also starts at 5, beside PersistentDictionary rather than after it: four version operations at
  // 5 to 8.
  expectFrom(5,
             {operationSlot(&V::versionNumber), operationSlot(&V::setVersionNumber),
              operationSlot(&V::versionString), operationSlot(&V::setVersionString)},
             "PersistentVersionedData");
  using P = plat::Preferences;
  // Starts at 9, after the version operations end at 8. Sixteen places run from 9 to 24, with
  // member at 12 (9 + 3).
  expectFrom(9,
             {operationSlot(&P::save), operationSlot(&P::saveCount), operationSlot(&P::add),
              operationSlot(&P::member), operationSlot(&P::remove), operationSlot(&P::getArray),
              operationSlot(&P::getOrCreateArray), operationSlot(&P::getBool),
              operationSlot(&P::getOrCreateBool), operationSlot(&P::getDictionary),
              operationSlot(&P::getOrCreateDictionary), operationSlot(&P::getNumber),
              operationSlot(
                  static_cast<PersistentNumber* (P::*)(const std::string&, int64_t)>(&P::getOrCreateNumber)),
              operationSlot(
                  static_cast<PersistentNumber* (P::*)(const std::string&, double)>(&P::getOrCreateNumber)),
              operationSlot(&P::getString), operationSlot(&P::getOrCreateString)},
             "plat::Preferences");
  using AP = aip::Preferences;
  // 12 is the place plat::Preferences gives member, so the replacement keeps that place.
  EXPECT_EQ(operationSlot(&AP::member), 12) << "the host-aware lookup replaces the document's";
  // 25 follows plat::Preferences' last place, 24. Twenty-two new places run from 25 to 46, the
  // host array and host dictionary getters among them, each get before its getOrCreate.
  expectFrom(25, {operationSlot(&AP::getHostArray),      operationSlot(&AP::getOrCreateHostArray),
                  operationSlot(&AP::getArtboardPoint),  operationSlot(&AP::getOrCreateArtboardPoint),
                  operationSlot(&AP::getArtboardRect),   operationSlot(&AP::getOrCreateArtboardRect),
                  operationSlot(&AP::getArtColor),       operationSlot(&AP::getOrCreateArtColor),
                  operationSlot(&AP::getColor),          operationSlot(&AP::getOrCreateColor),
                  operationSlot(&AP::getHostDictionary), operationSlot(&AP::getOrCreateHostDictionary),
                  operationSlot(&AP::getFont),           operationSlot(&AP::getOrCreateFont),
                  operationSlot(&AP::getMatrix),         operationSlot(&AP::getOrCreateMatrix),
                  operationSlot(&AP::getPoint),          operationSlot(&AP::getOrCreatePoint),
                  operationSlot(&AP::getRect),           operationSlot(&AP::getOrCreateRect),
                  operationSlot(&AP::getSize),           operationSlot(&AP::getOrCreateSize)},
             "aip::Preferences");
  using AD = aip::PersistentDictionary;
  // 6, 12 and 13 are PersistentDictionary's places for member, getDictionary and
  // getOrCreateDictionary, so these three are replaced in place.
  EXPECT_EQ(operationSlot(&AD::member), 6);
  EXPECT_EQ(operationSlot(&AD::getDictionary), 12);
  EXPECT_EQ(operationSlot(&AD::getOrCreateDictionary), 13);
  // 19 follows PersistentDictionary's last place, 18, and twenty places run from 19 to 38. A host
  // array getter is added here but no dictionary getter, since those already sit at 12 and 13.
  expectFrom(19, {operationSlot(&AD::getHostArray),     operationSlot(&AD::getOrCreateHostArray),
                  operationSlot(&AD::getArtboardPoint), operationSlot(&AD::getOrCreateArtboardPoint),
                  operationSlot(&AD::getArtboardRect),  operationSlot(&AD::getOrCreateArtboardRect),
                  operationSlot(&AD::getArtColor),      operationSlot(&AD::getOrCreateArtColor),
                  operationSlot(&AD::getColor),         operationSlot(&AD::getOrCreateColor),
                  operationSlot(&AD::getFont),          operationSlot(&AD::getOrCreateFont),
                  operationSlot(&AD::getMatrix),        operationSlot(&AD::getOrCreateMatrix),
                  operationSlot(&AD::getPoint),         operationSlot(&AD::getOrCreatePoint),
                  operationSlot(&AD::getRect),          operationSlot(&AD::getOrCreateRect),
                  operationSlot(&AD::getSize),          operationSlot(&AD::getOrCreateSize)},
             "aip::PersistentDictionary");
  // Eighteen places, 5 to 22, right after PersistentData's four. Seven element-list operations (5
  // to 11) come first, then the same eleven typed getters as PersistentDictionary. The int64_t
  // getOrCreateNumber is at 19 and the double one at 20.
  expectFrom(
      5,
      {operationSlot(&PersistentArray::count), operationSlot(&PersistentArray::elementAt),
       operationSlot(&PersistentArray::append), operationSlot(&PersistentArray::removeLast),
       operationSlot(&PersistentArray::insertAt), operationSlot(&PersistentArray::removeAt),
       operationSlot(&PersistentArray::clear), operationSlot(&PersistentArray::getArray),
       operationSlot(&PersistentArray::getOrCreateArray), operationSlot(&PersistentArray::getBool),
       operationSlot(&PersistentArray::getOrCreateBool), operationSlot(&PersistentArray::getDictionary),
       operationSlot(&PersistentArray::getOrCreateDictionary), operationSlot(&PersistentArray::getNumber),
       operationSlot(static_cast<PersistentNumber* (PersistentArray::*)(uint32_t, int64_t)>(
           &PersistentArray::getOrCreateNumber)),
       operationSlot(static_cast<PersistentNumber* (PersistentArray::*)(uint32_t, double)>(
           &PersistentArray::getOrCreateNumber)),
       operationSlot(&PersistentArray::getString), operationSlot(&PersistentArray::getOrCreateString)},
      "PersistentArray");
  using AA = aip::PersistentArray;
  // 6 is PersistentArray's place for elementAt (5 + 1).
  EXPECT_EQ(operationSlot(&AA::elementAt), 6) << "the host-aware wrapping replaces the array's";
  // 12 and 13 are PersistentArray's array getters, replaced in place. This mirrors
  // aip::PersistentDictionary, which replaces its dictionary getters.
  EXPECT_EQ(operationSlot(&AA::getArray), 12);
  EXPECT_EQ(operationSlot(&AA::getOrCreateArray), 13);
  // 23 follows PersistentArray's last place, 22, and twenty places run from 23 to 42. A host
  // dictionary getter is added where the dictionary class adds a host array one.
  expectFrom(23, {operationSlot(&AA::getArtboardPoint),  operationSlot(&AA::getOrCreateArtboardPoint),
                  operationSlot(&AA::getArtboardRect),   operationSlot(&AA::getOrCreateArtboardRect),
                  operationSlot(&AA::getArtColor),       operationSlot(&AA::getOrCreateArtColor),
                  operationSlot(&AA::getColor),          operationSlot(&AA::getOrCreateColor),
                  operationSlot(&AA::getHostDictionary), operationSlot(&AA::getOrCreateHostDictionary),
                  operationSlot(&AA::getFont),           operationSlot(&AA::getOrCreateFont),
                  operationSlot(&AA::getMatrix),         operationSlot(&AA::getOrCreateMatrix),
                  operationSlot(&AA::getPoint),          operationSlot(&AA::getOrCreatePoint),
                  operationSlot(&AA::getRect),           operationSlot(&AA::getOrCreateRect),
                  operationSlot(&AA::getSize),           operationSlot(&AA::getOrCreateSize)},
             "aip::PersistentArray");
}

} // namespace prefSlotsTest
