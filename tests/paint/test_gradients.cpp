// Gradients of the simulated document through the client handle: type codes, stops with their percent
// positions and clamping, index checks, the colour at a location, shared records and disposal.
#include "core/qorcoreGradient.h"
#include "document/Document.h"
#include "document/Paint.h"
#include "paintFixture.h"

namespace gradientsTest {

using painttest::Paint;
using qor::core::ArtColor;
using qor::core::Gradient;

// These tests wrap the simulated host's gradients in client handles and check what the client
// reads and writes through them.
class Gradients : public Paint {
protected:
  // A two-stop gradient, white at 0 % to black at 100 %.
  hostsim::Gradient* makeGradient()
  {
    // Every call opens a new empty document, so each test's gradient lives in a document of its
    // own.
    hostsim::Document* doc = open("");
    hostsim::Gradient* g = doc->make<hostsim::Gradient>(doc);
    g->name = "Ramp";
    hostsim::GradientStop a, b;
    // The host stores stop positions in percent, while the client sees fractions: 40 is read as
    // 0.4.
    a.position1 = 0;
    a.color.kind = kGrayColor;
    b.position1 = 100;
    b.color.kind = kGrayColor;
    // Stop b is gray with values[0] = 1, which the client reads as ArtColor(1.0).
    b.color.values[0] = 1;
    g->stops = {a, b};
    return g;
  }
  static Gradient handleOf(hostsim::Gradient* g)
  {
    // Each call wraps a new implementation, which wrapGradient joins to any existing record for
    // that host gradient.
    return qor::core::wrapGradient(new qor::aip::Gradient(static_cast<GradientHandle>(g->handle())));
  }
};

TEST_F(Gradients, TypeNameAndTypeCodes)
{
  hostsim::Gradient* host = makeGradient();
  Gradient g = handleOf(host);
  EXPECT_EQ(g.name(), "Ramp");
  g.setName("Ramp 2");
  EXPECT_EQ(host->name, "Ramp 2");
  // Host type 0 reads as 10. setType(20) writes host type 1, setType(15) writes nothing, and host
  // type 2 reads as 0.
  EXPECT_EQ(g.type(), 10);
  g.setType(20);
  EXPECT_EQ(host->type, 1);
  g.setType(15);
  EXPECT_EQ(host->type, 1) << "only 10 and 20 are passed on";
  host->type = 2;
  EXPECT_EQ(g.type(), 0);
  EXPECT_TRUE(g.isValid());
  EXPECT_FALSE(g.isEmpty());
}

TEST_F(Gradients, StopsInPercentAndIndexChecks)
{
  hostsim::Gradient* host = makeGradient();
  Gradient g = handleOf(host);
  ASSERT_EQ(g.stopCount(), 2);
  // Both −1 and the count 2 are out of range, so both return null.
  EXPECT_EQ(g.stopAt(-1), nullptr);
  EXPECT_EQ(g.stopAt(2), nullptr);

  host->stops[1].position1 = 40;
  std::unique_ptr<Gradient::Stop> stop = g.stopAt(1);
  ASSERT_TRUE(stop);
  EXPECT_DOUBLE_EQ(stop->position1, 0.4);
  EXPECT_EQ(stop->color, ArtColor(1.0));

  // Positions are clamped to [0, 1], so 1.5 becomes 1 and −0.2 becomes 0, and opacity 2 is clamped
  // to 1.
  Gradient::Stop clamped(1.5, -0.2, ArtColor(qor::aip::ArtColor::ArtColorRGB(0, 0.5, 1)), 2);
  EXPECT_EQ(clamped.position1, 1.0);
  EXPECT_EQ(clamped.position2, 0.0);
  EXPECT_EQ(clamped.opacity, 1.0);

  Gradient::Stop written(0.25, 0.5, ArtColor(qor::aip::ArtColor::ArtColorRGB(0, 0.5, 1)), 0.5);
  // setStop writes positions in percent (0.25 becomes 25 and 0.5 becomes 50), while opacity is
  // stored unchanged as 0.5.
  ASSERT_TRUE(g.setStop(0, written));
  EXPECT_EQ(host->stops[0].position1, 25);
  EXPECT_EQ(host->stops[0].position2, 50);
  EXPECT_EQ(host->stops[0].opacity, 0.5);
  std::unique_ptr<Gradient::Stop> back = g.stopAt(0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->color, written.color) << "the colour survives the host record";
  // For setStop, index 2 equals the count and is refused.
  EXPECT_FALSE(g.setStop(2, written));

  Gradient::Stop inserted(0, 0, qor::core::ArtColor(), 1);
  ASSERT_TRUE(g.insertStop(2, inserted)) << "inserting at the count appends";
  EXPECT_EQ(g.stopCount(), 3);
  // Insertion accepts an index up to the count, here 3, so 4 is refused.
  EXPECT_FALSE(g.insertStop(4, inserted));
  Gradient::Stop removed(0, 0, qor::core::ArtColor(), 1);
  ASSERT_TRUE(g.removeStop(0, removed));
  // The out stop receives the removed stop, which is the one written at index 0 with position
  // 0.25.
  EXPECT_DOUBLE_EQ(removed.position1, 0.25);
  EXPECT_EQ(g.stopCount(), 2);
  Gradient::Stop untouched(0.7, 0.7, ArtColor(), 0.7);
  EXPECT_FALSE(g.removeStop(5, untouched));
  EXPECT_EQ(untouched.position1, 0.7) << "a refused index leaves the out stop alone";
}

TEST_F(Gradients, ColourAtALocationIsClamped)
{
  hostsim::Gradient* host = makeGradient();
  Gradient g = handleOf(host);
  ArtColor colour;
  // Location 2 is clamped to 1 and passed to the host as 100 percent, which is the black end of
  // the ramp.
  ASSERT_TRUE(g.colorAt(2, colour));
  EXPECT_EQ(host->lastColorLocation, 100);
  EXPECT_EQ(colour, ArtColor(1.0));
  // The midpoint, 50 percent, gives gray 0.5.
  ASSERT_TRUE(g.colorAt(0.5, colour));
  EXPECT_EQ(host->lastColorLocation, 50);
  EXPECT_EQ(colour, ArtColor(0.5));
  host->stops.clear();
  ArtColor kept(0.3);
  // With no stops, the lookup fails and leaves the caller's colour as it was.
  EXPECT_FALSE(g.colorAt(0.5, kept));
  EXPECT_EQ(kept, ArtColor(0.3));
}

TEST_F(Gradients, HandlesShareOneRecordPerHostGradient)
{
  hostsim::Gradient* host = makeGradient();
  Gradient a = handleOf(host);
  qor::aip::Gradient* second = new qor::aip::Gradient(static_cast<GradientHandle>(host->handle()));
  Gradient b(second);
  // The constructor takes the pointer variable itself. When the host gradient already has a
  // record, it deletes the new implementation and sets the variable to null.
  EXPECT_EQ(second, nullptr) << "the duplicate implementation was deleted";
  EXPECT_EQ(qor::core::implPointer(a), qor::core::implPointer(b));
  EXPECT_TRUE(a.equals(b));
  EXPECT_EQ(qor::core::handleGlobals()->gradientRegistry.size(), 1u);

  Gradient c = b;
  // a, b and c share one record, so its count is 3.
  EXPECT_EQ(qor::core::implPointer(c)->count, 3);
  c.assign(a);
  EXPECT_EQ(qor::core::implPointer(c)->count, 3) << "assigning within one record keeps the count";

  qor::aip::Gradient* none = nullptr;
  // A handle built from a null pointer is empty: it equals nothing, and it answers with empty
  // names and null stops.
  Gradient empty(none);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.equals(a));
  EXPECT_EQ(empty.name(), "");
  EXPECT_EQ(empty.stopAt(0), nullptr);
}

TEST_F(Gradients, DisposedGradientAnswersEmpty)
{
  hostsim::Gradient* host = makeGradient();
  Gradient g = handleOf(host);
  Gradient other = g;
  // Disposing through g empties the shared record, so other handles see no name, no stops and no
  // validity, and a second dispose fails.
  ASSERT_TRUE(g.dispose());
  EXPECT_EQ(other.name(), "");
  EXPECT_EQ(other.stopCount(), 0);
  EXPECT_FALSE(other.isValid());
  EXPECT_FALSE(g.dispose());
}

TEST_F(Gradients, GradientColourStyle)
{
  hostsim::Gradient* host = makeGradient();
  ColorRecord r{};
  r.kind = kGradientColor;
  r.gradient.gradient = static_cast<GradientHandle>(host->handle());
  r.gradient.origin = {10, 20};
  r.gradient.angle = 90;
  r.gradient.length = 5;
  r.gradient.matrix = {2, 0, 0, 2, 1, 1};
  r.gradient.highlightAngle = 45;
  ArtColor colour{qor::aip::ArtColor(r)};
  ArtColor::GradientStyle style = colour.gradientStyle();
  ASSERT_TRUE(style.gradient);
  EXPECT_EQ(style.gradient->name(), "Ramp");
  EXPECT_EQ(style.origin.x, 10);
  // The host origin (10, 20) is read with the vertical axis flipped. An angle of 90 degrees is
  // read as π/2 radians, and the matrix is passed on with a = 2.
  EXPECT_EQ(style.origin.y, -20) << "artboard orientation";
  EXPECT_DOUBLE_EQ(style.angle.radians(), M_PI / 2);
  EXPECT_DOUBLE_EQ(style.highlightAngle.degrees(), 45);
  EXPECT_EQ(style.length, 5);
  EXPECT_EQ(qor::core::transformMatrixImpl(style.matrix)->a, 2);

  // A gray colour has no gradient style, and a gradient colour has no pattern style.
  EXPECT_EQ(ArtColor(0.5).gradientStyle().gradient, nullptr);
  EXPECT_EQ(colour.patternStyle().pattern, nullptr);
}

} // namespace gradientsTest
