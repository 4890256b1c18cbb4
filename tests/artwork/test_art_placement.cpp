// Art attributes, bounds and artboards, blending, placement, transformation, matching art and
// isolation, through the plug-in running in the simulated host.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "artworkFixture.h"
#include "core/qorcoreAngle.h"
#include "core/qorcoreArt.h"
#include "core/qorcoreArtStyle.h"
#include "core/qorcoreArtboard.h"
#include "core/qorcoreCurrentDocument.h"
#include "core/qorcoreIntArtData.h"
#include "core/qorcoreLayer.h"
#include "core/qorcoreSymbol.h"
#include "core/qorcoreTransformMatrix.h"
#include "document/Art.h"
#include "document/Document.h"
#include "document/Paint.h"
#include "hostapi/TransformArtSuite.h"

namespace artPlacementTest {
using artworktest::Artwork;
using qor::core::Angle;
using qor::core::Art;
using qor::core::ArtboardPoint;
using qor::core::ArtboardRect;

// The end points of a path in artboard coordinates.
std::vector<ArtboardPoint> ends(const Art& art)
{
  // endPoints fills both points through its out-parameters; the vector puts the start at index 0
  // and the end at index 1, which is how the tests below index it.
  ArtboardPoint a, b;
  art.path()->endPoints(a, b);
  return {a, b};
}

// Each coordinate is compared to within 1e-9, and the label goes with any failure, so a run of
// checks shows which point drifted.
void expectPoint(const ArtboardPoint& p, double x, double y, const char* what)
{
  EXPECT_NEAR(p.x, x, 1e-9) << what;
  EXPECT_NEAR(p.y, y, 1e-9) << what;
}

TEST_F(Artwork, AttributesReadAllBitsAndWriteOnlyTheirOwn)
{
  hostsim::Document* doc = open("<path id='p' d='M0 0 L10 0' data-locked='true' display='none'/>");
  hostsim::Art* host = doc->findById("p");
  Art art(handleOf(host));
  EXPECT_EQ(art.attributes(), 0xC) << "locked 0x4 and hidden 0x8";
  // Host bit 0x200 shows up to the client as 0x100, so reading maps bits between the two sides
  // instead of copying the word.
  host->attrs |= 0x200;
  EXPECT_EQ(art.attributes(), 0xC | 0x100);
  art.setAttributes(0x1);
  EXPECT_EQ(host->attrs & 0x200, 0x200) << "0x100 is read but never written";
  // Of the four low host bits only 0x1 is left, so setAttributes replaces those bits rather than
  // adding to them.
  EXPECT_EQ(host->attrs & (0x1 | 0x2 | 0x4 | 0x8), 0x1);
  EXPECT_EQ(art.attributes(), 0x1 | 0x100);
}

TEST_F(Artwork, BoundsThroughOptionsAndMatrices)
{
  hostsim::Document* doc = open("<rect id='r' x='10' y='20' width='30' height='40'/>");
  Art art(handleOf(doc->findById("r")));
  // The rect spans x 10 to 40 (10 + 30) and y 20 to 60 (20 + 40) in artboard coordinates, the same
  // as its markup.
  ArtboardRect plain = art.bounds66();
  EXPECT_EQ(plain.left(), 10);
  EXPECT_EQ(plain.top(), 20);
  EXPECT_EQ(plain.right(), 40);
  EXPECT_EQ(plain.bottom(), 60);
  // For a plain rectangle, asking with all eight option bits set gives the same rect as bounds66.
  EXPECT_EQ(art.boundsFlags(0xFF), plain);

  qor::core::TransformMatrix m;
  m.setTranslation(5, 7);
  // A translation of (5, 7) moves left from 10 to 15 and top from 20 to 27; the 0 passes no
  // options.
  ArtboardRect moved = art.transformedBounds(m, 0);
  EXPECT_EQ(moved.left(), 15);
  EXPECT_EQ(moved.top(), 27) << "the matrix moves down the artboard by 7";

  Art empty(nullptr);
  // A null handle gives a default rect instead of failing.
  EXPECT_EQ(empty.transformedBounds(m, 0), ArtboardRect());
}

TEST_F(Artwork, ArtboardsTouchedAndTheMostOverlappingOne)
{
  hostsim::Document* doc = open("<rect id='both' x='90' y='10' width='20' height='20'/>"
                                "<rect id='edge' x='200' y='0' width='5' height='5'/>"
                                "<rect id='away' x='500' y='500' width='5' height='5'/>");
  // Two artboards side by side, in host coordinates (y up).
  doc->artboards.clear();
  // Left spans x 0 to 100 and Right spans x 100 to 200. So 'both' (x 90 to 110) overlaps each by a
  // strip 10 wide, 'edge' (x 200 to 205) only meets Right's edge, and 'away' at 500 meets neither.
  doc->artboards.push_back({doc->nextArtboardSerial(), {0, 0, 100, -100}, "Left", {}});
  doc->artboards.push_back({doc->nextArtboardSerial(), {100, 0, 200, -100}, "Right", {}});

  struct Case {
    const char* id;
    std::vector<std::string> touched;
    const char* most;
  };
  for (const Case& c : {Case{"both", {"Left", "Right"}, "Right"}, // equal halves: the later one wins
                        Case{"edge", {"Right"}, "Right"},          // touching edges count, with area 0
                        Case{"away", {}, nullptr}}) {
    Art art(handleOf(doc->findById(c.id)));
    // artboards() returns newly allocated objects that the caller must delete, which the loop does
    // after reading each name.
    std::vector<qor::core::Artboard*> boards = art.artboards();
    std::vector<std::string> names;
    for (qor::core::Artboard* b : boards) {
      names.push_back(b->name());
      delete b;
    }
    EXPECT_EQ(names, c.touched) << c.id;
    // This is an owned pointer too, and it is null when no artboard is touched.
    std::unique_ptr<qor::core::Artboard> most(art.mostOverlappingArtboard());
    if (c.most) {
      ASSERT_TRUE(most) << c.id;
      EXPECT_EQ(most->name(), c.most) << c.id;
    } else {
      EXPECT_FALSE(most) << c.id;
    }
  }

  Art art(handleOf(doc->findById("both")));
  // After the close the Art still holds its handle, but with no current document it finds no
  // artboards.
  hostsim::Workspace::instance().close(doc);
  EXPECT_TRUE(art.artboards().empty()) << "no current document";
}

TEST_F(Artwork, BlendingClampsAndConvertsItsCodes)
{
  hostsim::Document* doc = open("<g id='g'><path id='p' d='M0 0 L10 0'/></g>");
  hostsim::Art* host = doc->findById("p");
  Art art(handleOf(host));

  struct OpacityCase {
    double set, stored;
  };
  // Opacity is clamped to 0 to 1: 1.5 is stored as 1.0, -0.2 as 0.0, and 0.25 is kept.
  for (OpacityCase c : {OpacityCase{1.5, 1.0}, {-0.2, 0.0}, {0.25, 0.25}}) {
    art.setOpacity(c.set);
    EXPECT_EQ(host->more().opacity, c.stored) << c.set;
    EXPECT_EQ(art.opacity(), c.stored) << c.set;
  }

  // The client's blend code 160 is stored as host mode 15 and reads back as 160, so the two sides
  // number modes differently.
  art.setBlendMode(160);
  EXPECT_EQ(host->more().blendMode, 15);
  EXPECT_EQ(art.blendMode(), 160);
  // Each of these codes is refused and mode 15 stays stored. 0 is refused here even though
  // blendMode reports 0 for an unknown host mode below.
  for (int32_t refused : {15, 170, 0, 5, -10}) {
    art.setBlendMode(refused);
    EXPECT_EQ(host->more().blendMode, 15) << refused;
  }
  host->editMore().blendMode = 99;
  EXPECT_EQ(art.blendMode(), 0) << "a host mode outside 0 to 15";

  // Client knockout 20 is stored as host 1. Host 2 reads back as 100, and 30 has no mapping, so it
  // is ignored.
  art.setKnockout(20);
  EXPECT_EQ(host->more().knockout, 1);
  art.setKnockout(30);
  EXPECT_EQ(host->more().knockout, 1) << "30 is no knockout state";
  host->editMore().knockout = 2;
  EXPECT_EQ(art.knockout(), 100);
  // The group's host value 1 comes back through the child as 20, the same mapping setKnockout
  // uses.
  doc->findById("g")->editMore().knockout = 1;
  EXPECT_EQ(art.inheritedKnockout(), 20) << "inherited from the group";

  Art group(handleOf(doc->findById("g")));
  group.setGroupClipped(true);
  EXPECT_TRUE(group.groupClipped());
  art.setGroupClipped(true);
  EXPECT_FALSE(art.groupClipped()) << "only groups clip";

  Art empty(nullptr);
  // An empty Art reports full opacity and blend code 0 rather than failing.
  EXPECT_EQ(empty.opacity(), 1.0);
  EXPECT_EQ(empty.blendMode(), 0);
}

TEST_F(Artwork, DuplicatesArePlacedByTheirPaintOrder)
{
  hostsim::Document* doc = open("<g id='back'><path id='p' d='M0 0 L10 0'/>"
                                "<g id='open'><path id='o' d='M0 1 L1 1'/></g>"
                                "<g id='shut' data-locked='true'><path id='s' d='M0 2 L1 2'/></g></g>"
                                "<g id='front' data-locked='true'><path id='f' d='M0 3 L1 3'/></g>");
  Art p(handleOf(doc->findById("p")));
  Art open(handleOf(doc->findById("open")));
  Art shut(handleOf(doc->findById("shut")));
  // Looks up the host art behind a client handle so that the tests can check parent and sibling
  // links.
  auto hostOf = [](const Art* a) { return static_cast<hostsim::Art*>(hostsim::Handles::instance().findAny(a->hostHandle())); };

  // Into an unlocked group: inside it, on top.
  std::unique_ptr<Art> inside(p.duplicate(qor::core::PaintOrderInsideOnTop, &open));
  ASSERT_TRUE(inside);
  // first is the topmost child, so a copy placed on top becomes the group's first child.
  EXPECT_EQ(hostOf(inside.get())->parent, doc->findById("open"));
  EXPECT_EQ(doc->findById("open")->first, hostOf(inside.get()));

  // Into a locked group: above it instead.
  std::unique_ptr<Art> above(p.duplicate(qor::core::PaintOrderInsideOnTop, &shut));
  ASSERT_TRUE(above);
  // The copy's next sibling is 'shut', so it sits directly above the locked group in that group's
  // parent.
  EXPECT_EQ(hostOf(above.get())->next, doc->findById("shut"));

  // Without a target: inside the topmost unlocked visible layer, on top.
  std::unique_ptr<Art> loose(p.duplicate(qor::core::PaintOrderAbove, nullptr));
  ASSERT_TRUE(loose);
  // 'front' is locked, so the copy goes among p's siblings in 'back', the topmost group it may
  // enter.
  hostsim::Art* backGroup = doc->findById("p")->parent;
  EXPECT_EQ(hostOf(loose.get())->parent, backGroup);
  EXPECT_EQ(backGroup->first, hostOf(loose.get()));

  // Below everything: the bottom layer, at its bottom.
  std::unique_ptr<Art> bottom(p.duplicate(qor::core::PaintOrderBelowAll, nullptr));
  ASSERT_TRUE(bottom);
  // last is the bottom child, so the copy lies under everything in 'back'.
  EXPECT_EQ(backGroup->last, hostOf(bottom.get()));

  // With every layer locked, a new top layer takes the copy.
  qor::core::CurrentDocument current;
  int32_t before = current.layerCount();
  // Locks every existing layer so that no layer is left to take the next copy.
  for (int32_t k = 0; k < before; ++k)
    owned(current.layerAt(k))->setLocked(true);
  // With every layer locked, AboveAll adds a layer (the count rises by one), and layerAt(0) is
  // that new layer, so index 0 is the top.
  std::unique_ptr<Art> fresh(p.duplicate(qor::core::PaintOrderAboveAll, nullptr));
  ASSERT_TRUE(fresh);
  EXPECT_EQ(current.layerCount(), before + 1);
  hostsim::Layer* taker = hostOf(fresh.get())->parent->layer;
  ASSERT_NE(taker, nullptr) << "the copy sits right in a layer";
  EXPECT_EQ(owned(current.layerAt(0))->hostHandle(), static_cast<LayerHandle>(taker->handle()))
      << "the new top layer";

  // Moving works the same way.
  ASSERT_TRUE(p.reorder(qor::core::PaintOrderBelow, &open));
  EXPECT_EQ(doc->findById("open")->next, doc->findById("p"));
}

TEST_F(Artwork, TransformationsMoveTheGeometry)
{
  hostsim::Document* doc = open("<path id='p' d='M0 0 L10 0'/><rect id='r' x='10' y='10' width='10' height='20'/>");
  Art line(handleOf(doc->findById("p")));
  Art rect(handleOf(doc->findById("r")));
  const std::vector<hostsim::Segment> original = doc->findById("p")->segments;
  // Compares both anchors of the line with the copies taken before any call.
  auto unchanged = [&] {
    const std::vector<hostsim::Segment>& now = doc->findById("p")->segments;
    return now.size() == original.size() && now[0].p == original[0].p && now[1].p == original[1].p;
  };

  // Operations that change nothing leave the geometry alone.
  line.rotate(Angle(0, 1), ArtboardPoint(3, 3), false);
  line.scale(1, 1, ArtboardPoint(3, 3), false);
  line.rotateAbout(Angle(90, 2), 0, false);
  line.translate(0, 0, false);
  line.moveFromTo(ArtboardPoint(4, 4), ArtboardPoint(4, 4), false);
  EXPECT_TRUE(unchanged());

  // The artboard y axis points down and the host's points up, so a move of +5 in y becomes -5 on
  // the host.
  line.translate(5, 5, false);
  expectPoint(ends(line)[0], 5, 5, "translated start");
  EXPECT_EQ(doc->findById("p")->segments[0].p.v, -5) << "the host moved down, by y negated";

  // With these arguments the start goes from (5, 5) to (15, 15), an offset of +10 on each axis.
  line.moveFromTo(ArtboardPoint(10, 10), ArtboardPoint(0, 0), false);
  expectPoint(ends(line)[0], 15, 15, "moved start");

  // The line runs from (15, 15) to (25, 15), so its top left is its start, and moving that corner
  // to the origin moves the start there.
  line.moveBoundsPointTo(ArtboardPoint(0, 0), qor::core::RefPointTopLeft, false);
  expectPoint(ends(line)[0], 0, 0, "top left on the origin");

  // A code beyond the nine turns about the top left, like code 1.
  Angle quarter(90, 2);
  line.rotateAbout(quarter, 12, false);
  // Before the turn the line runs from (0, 0) to (10, 0), and its top left is the pivot, so only
  // the far end moves.
  ArtboardPoint expected = ArtboardPoint(10, 0).rotatedAround(ArtboardPoint(0, 0), quarter);
  expectPoint(ends(line)[0], 0, 0, "pivot stays");
  expectPoint(ends(line)[1], expected.x, expected.y, "end turned");

  // The rect spans y 10 to 30. Doubling y about y = 10 sends the bottom to 10 + 2 * 20 = 50.
  rect.scale(1, 2, ArtboardPoint(10, 10), false);
  EXPECT_DOUBLE_EQ(rect.bounds66().bottom(), 50);
  // Width 10 halves to 5. The centre stays at y (10 + 50) / 2 = 30.
  rect.scaleUniformAboutCenter(0.5, false);
  ArtboardRect r = rect.bounds66();
  EXPECT_DOUBLE_EQ(r.right() - r.left(), 5);
  EXPECT_DOUBLE_EQ((r.top() + r.bottom()) / 2, 30);

  qor::core::TransformMatrix m;
  m.setTranslation(1, 2);
  rect.transform(m, false);
  EXPECT_DOUBLE_EQ(rect.bounds66().top(), r.top() + 2);

  doc->findById("r")->strokeWidth = 2;
  // The stroke width goes from 2 to 6 and the geometry stays, as the next check shows.
  rect.scaleStrokes(3, false);
  EXPECT_DOUBLE_EQ(doc->findById("r")->strokeWidth, 6);
  EXPECT_DOUBLE_EQ(rect.bounds66().top(), r.top() + 2) << "only the strokes change";
}

// Transforming with the host's options: one call of the transform suite with the client bits turned
// into the host's, a line scale of 1 and the matrix as given.
TEST_F(Artwork, TransformWithFlagsPassesTheHostsBits)
{
  hostsim::Document* doc = open("<rect id='r' x='0' y='0' width='10' height='10'/>");
  // These are static because the lambda must be captureless to be stored in the suite's function
  // pointer, so it can reach only statics.
  static std::vector<int32_t> flags;
  static std::vector<double> lineScales;
  static HostErr (*forward)(ArtHandle, const RealMatrix*, double, int32_t);
  flags.clear();
  lineScales.clear();
  TransformArtSuite& suite = app.publishSuite<TransformArtSuite>(kTransformArtSuiteName, kTransformArtSuiteVersion);
  // Keeping the host's function lets the wrapper forward each call so that the rect really moves.
  // It is restored afterward so later tests see the host's function.
  forward = suite.transformArt;
  suite.transformArt = [](ArtHandle art, const RealMatrix* matrix, double lineScale, int32_t bits) -> HostErr {
    flags.push_back(bits);
    lineScales.push_back(lineScale);
    return forward(art, matrix, lineScale, bits);
  };
  Art rect(handleOf(doc->findById("r")));
  qor::core::TransformMatrix shift;
  shift.setTranslation(0, 5);
  using namespace qor::core;
  const double top = rect.bounds66().top();
  // Client 0x8 maps to host 0x400 and 0x10 to 0x8, giving 0x408.
  rect.transformWithFlags(shift, TransformOption8 | TransformOption10);
  // 0x1 + 0x2 + 0x4 + 0x20 + 0x40 + 0x80 = 0xE7; these bits pass through unchanged.
  rect.transformWithFlags(shift, TransformOption1 | TransformOption2 | TransformOption4 | TransformOption20 |
                                     TransformOption40 | TransformOption80);
  // An unknown bit is dropped to 0, but the call still goes through and moves the rect.
  rect.transformWithFlags(shift, TransformOptions(0x100));
  Art::ArtEmpty().transformWithFlags(shift, TransformOption1);
  suite.transformArt = forward;
  EXPECT_EQ(flags, (std::vector<int32_t>{0x400 | 0x8, 0xE7, 0})) << "0x8 becomes 0x400, 0x10 becomes 0x8; "
                                                                    "others keep their place; unknown bits drop";
  EXPECT_EQ(lineScales, (std::vector<double>{1, 1, 1}));
  EXPECT_DOUBLE_EQ(rect.bounds66().top(), top + 15) << "three moves of 5 down; the empty handle calls nothing";
}

TEST_F(Artwork, MatchingArtConvertsItsQuery)
{
  hostsim::Document* doc = open("<g id='g'><path id='a' d='M0 0 L1 0'/><path id='b' d='M0 1 L1 1'/>"
                                "<g id='inner'><path id='c' d='M0 2 L1 2'/></g></g>");
  // Only b carries the host's selected bit, so queries on that attribute can tell b apart from a
  // and c.
  doc->findById("b")->attrs |= hostsim::Art::kSelected;
  Art group(handleOf(doc->findById("g")));
  using qor::core::ArtMatchSpec;
  struct Case {
    std::vector<ArtMatchSpec> query;
    std::vector<std::string> ids;
  };
  // The searched group itself never appears in the results, but nested art does ('inner' and its
  // 'c'). With 0x1 in the third field, 10 in the last keeps only the selected b and 20 keeps the
  // rest, so that value chooses whether the attribute must be set or clear.
  for (const Case& c : {Case{{}, {}},
                        Case{{ArtMatchSpec{0, 0, 0, 10}}, {}}, // no type: the host is not asked
                        // In the host's order: the topmost art first.
                        Case{{ArtMatchSpec{0, 0x2, 0, 10}}, {"c", "b", "a"}},
                        Case{{ArtMatchSpec{0, 0x2, 0x1, 10}}, {"b"}},
                        Case{{ArtMatchSpec{0, 0x2, 0x1, 20}}, {"c", "a"}},
                        Case{{ArtMatchSpec{0, 0x1, 0, 10}}, {"inner"}},
                        Case{{ArtMatchSpec{0, -1, 0x1, 10}}, {"b"}}}) {
    // Each result is an owned pointer, deleted after its id is read; "?" marks a handle with no
    // host art.
    std::vector<Art*> found = group.matchingArt(c.query);
    std::vector<std::string> ids;
    for (Art* a : found) {
      auto* host = static_cast<hostsim::Art*>(hostsim::Handles::instance().findAny(a->hostHandle()));
      ids.push_back(host ? host->svgId : "?");
      delete a;
    }
    EXPECT_EQ(ids, c.ids);
  }
}

TEST_F(Artwork, IsolationWalksUpToTheLayer)
{
  hostsim::Document* doc = open("<g id='outer'><g id='g'><path id='p' d='M0 0 L1 0'/></g></g>"
                                "<g id='other'><path id='q' d='M0 1 L1 1'/></g>");
  Art p(handleOf(doc->findById("p")));
  Art g(handleOf(doc->findById("g")));
  Art q(handleOf(doc->findById("q")));
  EXPECT_FALSE(p.isolationQuery());
  // With nothing isolated, a false return also means nothing is changed.
  EXPECT_FALSE(p.isolationSet(true)) << "nothing on the way up answers to isolation";
  EXPECT_FALSE(p.inIsolatedArt());

  // Isolating g counts for p through its parent and for g itself, but not for q under 'other'.
  doc->isolated = doc->findById("g");
  EXPECT_TRUE(p.isolationQuery()) << "its group is the isolated art";
  EXPECT_TRUE(g.isolationQuery());
  EXPECT_FALSE(q.isolationQuery());
  EXPECT_TRUE(p.inIsolatedArt());
  EXPECT_FALSE(q.inIsolatedArt());

  // Leaving isolation clears the document's isolated art.
  EXPECT_TRUE(p.isolationSet(false)) << "the group found on the way up leaves isolation";
  EXPECT_EQ(doc->isolated, nullptr);
}

}  // namespace artPlacementTest

namespace artPlacementTest {

TEST_F(Artwork, SymbolsAndStylesOfArt)
{
  hostsim::Document* doc = open("<path id='red' d='M0 0 L10 0 L10 10 Z' fill='#ff0000'/>"
                                "<path id='plain' d='M0 20 L10 20 L10 30 Z'/>");
  // Each symbol uses one of the two paths as its art, so an instance can be traced back to a known
  // symbol handle.
  hostsim::Symbol* first = doc->make<hostsim::Symbol>(doc);
  hostsim::Symbol* second = doc->make<hostsim::Symbol>(doc);
  first->art = doc->findById("red");
  second->art = doc->findById("plain");
  const SymbolSuite* suite = nullptr;
  ASSERT_EQ(app.basicSuite()->acquireSuite(kSymbolSuiteName, kSymbolSuiteVersion,
                                           reinterpret_cast<const void**>(&suite)),
            0);
  ArtHandle instance = nullptr;
  // Places an instance of the first symbol at host point (50, -50). The suite is released right
  // after and is not used again until the second placement below.
  ASSERT_EQ(suite->placeSymbolInstance(static_cast<SymbolHandle>(first->handle()), RealPoint{50, -50}, 5, nullptr,
                                       &instance),
            0);
  app.basicSuite()->releaseSuite(kSymbolSuiteName, kSymbolSuiteVersion);

  Art placed(instance);
  Art plain(handleOf(doc->findById("plain")));
  std::unique_ptr<qor::core::Symbol> symbol(placed.symbol());
  ASSERT_TRUE(symbol);
  // The client Symbol wraps the same host handle as the first symbol.
  EXPECT_EQ(qor::core::implPointer(*symbol)->impl->hostHandle(), static_cast<void*>(first->handle()));
  EXPECT_FALSE(plain.symbol()) << "a path has no symbol";

  // The other symbol's handle, taken from an instance of it.
  ArtHandle secondInstance = nullptr;
  // An instance of the second symbol is placed only so that a client Symbol for it can be read
  // back through Art::symbol.
  suite->placeSymbolInstance(static_cast<SymbolHandle>(second->handle()), RealPoint{0, 0}, 5, nullptr,
                             &secondInstance);
  std::unique_ptr<qor::core::Symbol> other(Art(secondInstance).symbol());
  ASSERT_TRUE(other);
  EXPECT_TRUE(placed.setSymbol(*other));
  std::unique_ptr<qor::core::Symbol> now(placed.symbol());
  EXPECT_EQ(qor::core::implPointer(*now), qor::core::implPointer(*other)) << "the instance shows the other symbol";
  EXPECT_TRUE(plain.setSymbol(*other)) << "true although a path takes no symbol";
  EXPECT_FALSE(Art(nullptr).setSymbol(*other));

  // A style taken from the red path repaints the plain one.
  Art red(handleOf(doc->findById("red")));
  std::unique_ptr<qor::core::ArtStyle> style(red.artStyle());
  ASSERT_TRUE(style);
  // The first fill value becomes 1.0, the red component of #ff0000 on a 0 to 1 scale, so the style
  // carried the red fill over.
  plain.setArtStyle(*style);
  EXPECT_TRUE(plain.isStyledArt());
  EXPECT_EQ(doc->findById("plain")->fillPaint->values[0], 1.0);
  EXPECT_FALSE(Art(nullptr).artStyle());
}

}  // namespace artPlacementTest
