// Converters between the framework's codes and the host's.
#include <gtest/gtest.h>

#include <iterator>

#include "core/qorcoreArt.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreHitData.h"

namespace messagesTest_converters {

using namespace qor::core;

TEST(EnumConverters, ArtTypes)
{
  // The three mapped host codes give 100, 200 and 360; every unmapped code below gives 0.
  EXPECT_EQ(artTypeFromHost(1), 100);
  EXPECT_EQ(artTypeFromHost(7), 200);
  EXPECT_EQ(artTypeFromHost(15), 360);
  for (int32_t v : {0, 4, 5, 6, 8, 16})
    EXPECT_EQ(artTypeFromHost(v), 0) << v;
  // Bit 0 gives 1 and bit 1 gives 2. 0x418 has bits 3, 4 and 10, giving 7, 9 and 15. Bit 11
  // (0x800) and zero give an empty list. -1, all bits, passes through as {-1}, while -2 lists
  // every mapped bit except bit 0.
  EXPECT_EQ(artTypeMaskToHostList(0x3), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(artTypeMaskToHostList(0x418), (std::vector<int32_t>{7, 9, 15}));
  EXPECT_TRUE(artTypeMaskToHostList(0x800).empty());
  EXPECT_TRUE(artTypeMaskToHostList(0).empty());
  EXPECT_EQ(artTypeMaskToHostList(-1), (std::vector<int32_t>{-1}));
  EXPECT_EQ(artTypeMaskToHostList(-2), (std::vector<int32_t>{2, 3, 7, 9, 10, 11, 12, 13, 14, 15}));
}

TEST(EnumConverters, AttributeBits)
{
  // 0x6 is bits 1 and 2, which map to 0x8 and 0x2, so 0xA. 0x1000 is beyond the twelve rows this
  // converter knows, so it gives 0, while the matching converter maps it to 0x40.
  EXPECT_EQ(artAttributesToHost(0x6), 0xA);
  EXPECT_EQ(artAttributesToHost(0x1000), 0);
  EXPECT_EQ(artMatchAttributesToHost(0x1000), 0x40);
  // The twenty rows are a permutation of the lowest twenty bits.
  EXPECT_EQ(artMatchAttributesToHost(0xFFFFF), 0xFFFFF);
  EXPECT_EQ(artMatchAttributesToHost(0x400), 0x40000);
}

TEST(EnumConverters, NamedOptionBitsBecomeTheHostsBits)
{
  // Each named client bit paired with the host bit it must become.
  const struct
  {
    int32_t client, host;
    const char* what;
  } attributes[] = {{ArtAttributeSelected, 0x1, "selected"},       {ArtAttributeFullySelected, 0x8, "fully selected"},
                    {ArtAttributeLocked, 0x2, "locked"},           {ArtAttributeHidden, 0x4, "hidden"},
                    {ArtAttributeClipMask, 0x1000, "clipping mask"}, {ArtAttribute80, 0x10000, "0x80"},
                    {ArtAttribute400, 0x40000, "0x400"}};
  for (const auto& a : attributes)
    EXPECT_EQ(artAttributesToHost(a.client), a.host) << a.what;
  EXPECT_EQ(artAttributesToHost(ArtAttributeSelected | ArtAttributeFullySelected), 0x9) << "the select mask";

  // Bits 0x1 through 0x40 pass unchanged; 0x80, 0x100 and 0x200 move up to 0x4000, 0x8000 and
  // 0x10000.
  EXPECT_EQ(expandOptionsToHost(ExpandOption1 | ExpandOption40), 0x41) << "low bits unchanged";
  EXPECT_EQ(expandOptionsToHost(ExpandOption80), 0x4000);
  EXPECT_EQ(expandOptionsToHost(ExpandOption100), 0x8000);
  EXPECT_EQ(expandOptionsToHost(ExpandOption200), 0x10000);
  EXPECT_EQ(expandOptionsToHost(ExpandOptions(0x400)), 0) << "other bits dropped";

  EXPECT_EQ(transformOptionsToHost(TransformOption8), 0x400);
  EXPECT_EQ(transformOptionsToHost(TransformOption10), 0x8);
  EXPECT_EQ(transformOptionsToHost(TransformOption1 | TransformOption80), 0x81);
  EXPECT_EQ(transformOptionsToHost(TransformOptions(0x100)), 0) << "other bits dropped";

  // The whole request values pass as they are; other requests keep only their named bits.
  for (HitRequest whole : {HitAllPoints, HitPointsAndSegments, HitAllButGuides, HitAll})
    EXPECT_EQ(hitTypeFromHost(whole), whole);
  EXPECT_EQ(hitTypeFromHost(HitAnchorPoints | HitGuides | HitRequest(0x20)), HitAnchorPoints | HitGuides);
  EXPECT_EQ(HitAllPoints, HitAnchorPoints | HitInHandles | HitOutHandles);
  EXPECT_EQ(HitPointsAndSegments, HitAnchorPoints | HitSegments);
}

TEST(EnumConverters, HitTypesAndOrders)
{
  // 0x20 is not a named bit, so it is dropped; 0x3F sent the other way comes back as 0x1F.
  EXPECT_EQ(hitTypeFromHost(0x1F), 0x1F);
  EXPECT_EQ(hitTypeFromHost(0x20), 0);
  EXPECT_EQ(hitTypeFromHost(0x10001), 0x10001);
  EXPECT_EQ(hitTypeFromHost(-65537), -65537);
  EXPECT_EQ(hitTypeToHost(-1), -1);
  EXPECT_EQ(hitTypeToHost(7), 7);
  EXPECT_EQ(hitTypeToHost(0x3F), 0x1F);
  // 100 through 150 in steps of 10 give 1 through 6; every other value gives 5.
  const int32_t orders[][2] = {{100, 1}, {110, 2}, {120, 3}, {130, 4}, {140, 5}, {150, 6}, {0, 5}, {160, 5}, {-1, 5}};
  for (const auto& o : orders)
    EXPECT_EQ(paintOrderToHost(o[0]), o[1]) << o[0];
  // 2 to 9 pass; everything else is the top-left point.
  for (int32_t v : {1, 0, 10, -1, -2})
    EXPECT_EQ(refPointToImpl(v), 1) << v;
  for (int32_t v : {2, 5, 9})
    EXPECT_EQ(refPointToImpl(v), v);
}

// Each client attribute bit alone: the first twelve rows serve both directions, the last eight only the
// matching-art queries.
TEST(EnumConverters, EachAttributeBitOnItsOwn)
{
  // Each row pairs a client bit with its host bit, in ascending client order.
  const int32_t rows[][2] = {{0x1, 0x1},         {0x2, 0x8},         {0x4, 0x2},         {0x8, 0x4},
                             {0x10, 0x10},       {0x20, 0x20},       {0x40, 0x1000},     {0x80, 0x10000},
                             {0x100, 0x200},     {0x200, 0x400},     {0x400, 0x40000},   {0x800, 0x800},
                             {0x1000, 0x40},     {0x2000, 0x80},     {0x4000, 0x100},    {0x8000, 0x2000},
                             {0x10000, 0x4000},  {0x20000, 0x8000},  {0x40000, 0x20000}, {0x80000, 0x80000}};
  for (size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(artMatchAttributesToHost(rows[i][0]), rows[i][1]) << std::hex << rows[i][0];
    // Only the first twelve rows exist for plain attributes; from 0x1000 upwards that converter
    // gives 0.
    EXPECT_EQ(artAttributesToHost(rows[i][0]), i < 12 ? rows[i][1] : 0) << std::hex << rows[i][0];
  }
  EXPECT_EQ(artMatchAttributesToHost(0x100000), 0) << "bits above the table are dropped";
}

TEST(EnumConverters, TextEngineFamilies)
{
  // The 0-to-2 family maps to 100, 110, 120, and out-of-range input gives 100. In the tens
  // families 0 maps to 10, and out-of-range input gives 0.
  EXPECT_EQ(ate0to2ToCore100s(0), 100);
  EXPECT_EQ(ate0to2ToCore100s(7), 100);
  EXPECT_EQ(ate0to2ToCore100s(2), 120);
  EXPECT_EQ(core100sToAte0to2(120), 2);
  EXPECT_EQ(core100sToAte0to2(100), 0);
  EXPECT_EQ(ate0to2ToCore10s(7), 0);
  EXPECT_EQ(ate0to2ToCore10s(0), 10);
  EXPECT_EQ(core10sToAte0to2(10), 0);
  EXPECT_EQ(core10sToAte0to2(30), 2);
  EXPECT_EQ(ate0to3ToCore10s(3), 40);
  EXPECT_EQ(core10sToAte0to3(40), 3);
  EXPECT_EQ(ate0to4ToCore10s(4), 50);
  EXPECT_EQ(core10sToAte0to4(50), 4);
  EXPECT_EQ(core10sToAte0to1(10), 0);
  EXPECT_EQ(core10sToAte0to1(30), 0);
  // Only 20 maps to 1; 10 and 30 both give 0.
  EXPECT_EQ(core10sToAte0to1(20), 1);
  // The 0-to-6 scale runs from 100 at 0 through 200 at 3 to 300 at 6.
  EXPECT_EQ(ate0to6ToCore100to300(3), 200);
  EXPECT_EQ(ate0to6ToCore100to300(0), 100);
  EXPECT_EQ(core100to300ToAte0to6(300), 6);
  EXPECT_EQ(core100to300ToAte0to6(100), 0);
}

} // namespace messagesTest_converters
