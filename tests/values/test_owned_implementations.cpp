// The client values that own their implementation on the heap: every copy gets its own, assignment and
// self-assignment keep the one they have, and each is freed once (AddressSanitizer and the leak checker
// watch the frees).
#include "core/qorcoreAngle.h"
#include "core/qorcoreArtboardPoint.h"
#include "core/qorcoreArtboardSegPoint.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace test_owned_implementations_detail {

// One value per class, made from a number, read back as that number, and its implementation object.
struct AngleKind
{
  using Value = qor::core::Angle;
  static Value make(double v) { return Value(v, 1); }
  static double read(const Value& a) { return a.radians(); }
  static const void* impl(const Value& a) { return qor::core::implPointer(a); }
  static void writeImpl(const Value& a, double v) { qor::core::implPointer(a)->setValue(v, 1); }
};

struct ArtboardPointKind
{
  using Value = qor::core::ArtboardPoint;
  static Value make(double v) { return Value(v, -v); }
  static double read(const Value& p) { return p.x; }
  static const void* impl(const Value& p) { return qor::core::pointImpl(p); }
  // The cache is the truth: write it, then bring the implementation up to date.
  static void writeImpl(Value& p, double v)
  {
    p.x = v;
    qor::core::pointImpl(p);
  }
};

struct SegPointKind
{
  using Value = qor::core::ArtboardSegPoint;
  static Value make(double v)
  {
    using qor::core::ArtboardPoint;
    Value s;
    s.anchor = ArtboardPoint(v, 1);
    s.in = ArtboardPoint(v, 2);
    s.out = ArtboardPoint(v, 3);
    s.corner = true;
    return s;
  }
  static double read(const Value& s) { return s.anchor.x; }
  static const void* impl(const Value& s) { return qor::core::artboardSegPointImpl(s); }
  static void writeImpl(Value& s, double v)
  {
    s.anchor.x = v;
    qor::core::artboardSegPointImpl(s);
  }
};

} // namespace test_owned_implementations_detail

template <typename Kind> class OwnedImplementations : public ::testing::Test
{
};

using OwnedImplementationKinds = ::testing::Types<test_owned_implementations_detail::AngleKind,
                                                  test_owned_implementations_detail::ArtboardPointKind,
                                                  test_owned_implementations_detail::SegPointKind>;
TYPED_TEST_SUITE(OwnedImplementations, OwnedImplementationKinds);

TYPED_TEST(OwnedImplementations, CopiesAssignmentsAndMovesEachKeepTheirOwn)
{
  using Kind = TypeParam;
  using Value = typename Kind::Value;

  Value source = Kind::make(1);
  Value copy(source);
  ASSERT_NE(Kind::impl(copy), nullptr);
  EXPECT_NE(Kind::impl(copy), Kind::impl(source));
  Kind::writeImpl(copy, 7);
  EXPECT_EQ(Kind::read(source), 1);
  EXPECT_EQ(Kind::read(copy), 7);

  // Assignment keeps the target's own implementation; a second time round changes nothing.
  Value target = Kind::make(2);
  const void* targetImpl = Kind::impl(target);
  target = source;
  target = source;
  EXPECT_EQ(Kind::impl(target), targetImpl);
  EXPECT_EQ(Kind::read(target), 1);
  Kind::writeImpl(target, 9);
  EXPECT_EQ(Kind::read(source), 1);

  Value& same = source;
  source = same;
  EXPECT_EQ(Kind::read(source), 1);

  // A move leaves the source whole and usable.
  Value moved(std::move(copy));
  EXPECT_EQ(Kind::read(moved), 7);
  EXPECT_EQ(Kind::read(copy), 7);
  copy = std::move(moved);
  EXPECT_EQ(Kind::read(copy), 7);
  Kind::writeImpl(moved, 3);
  EXPECT_EQ(Kind::read(copy), 7);

  // A vector that grows copies every element into new storage and frees the old ones.
  std::vector<Value> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(Kind::make(i));
  std::vector<Value> again = many;
  many.erase(many.begin(), many.begin() + 10);
  for (int i = 0; i < 30; ++i)
    EXPECT_EQ(Kind::read(many[static_cast<size_t>(i)]), i + 10);
  EXPECT_NE(Kind::impl(again[0]), Kind::impl(many[0]));
  EXPECT_EQ(Kind::read(again[39]), 39);
}
