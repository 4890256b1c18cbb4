// Patterns and symbols of the simulated document: shared records across both kinds, kinds through the
// entry lookups, definition art, tile bounds, host checks and symbol instances.
#include "core/qorcoreArt.h"
#include "core/qorcoreSymbol.h"
#include "document/Containers.h"
#include "document/Document.h"
#include "document/Handles.h"
#include "document/Paint.h"
#include "document/Workspace.h"
#include "paintFixture.h"
#include "svg/Svg.h"

namespace patternsTest {

using painttest::Paint;
using qor::core::Art;
using qor::core::Pattern;
using qor::core::Symbol;

// Fixture whose document holds two paths, "def" and "target"; a host pattern "Dots" and a host
// symbol "Star" are both made with "def" as their definition art.
class Patterns : public Paint {
protected:
  void SetUp() override
  {
    Paint::SetUp();
    doc = open("<path id='def' d='M0 0 L10 0 L10 20 Z'/><path id='target' d='M100 100 L110 100'/>");
    ASSERT_TRUE(doc);
    pattern = doc->make<hostsim::Pattern>(doc);
    pattern->name = "Dots";
    pattern->art = doc->findById("def");
    symbol = doc->make<hostsim::Symbol>(doc);
    symbol->name = "Star";
    symbol->art = doc->findById("def");
  }
  // Each call wraps a freshly allocated implementation, so repeated calls test how the wrapper
  // shares records for one host object.
  Pattern patternHandle() const
  {
    return qor::core::wrapPattern(new qor::aip::Pattern(pattern->handle()));
  }
  Symbol symbolHandle() const
  {
    return qor::core::wrapSymbol(new qor::aip::Symbol(static_cast<SymbolHandle>(symbol->handle())));
  }

  hostsim::Document* doc = nullptr;
  hostsim::Pattern* pattern = nullptr;
  hostsim::Symbol* symbol = nullptr;
};

// Resets the reference audit first, so the final check covers only the entry lookups below. A
// pattern reports kind 20 and a symbol 30, a gradient handle passed as a pattern reports 10, and
// an art handle reports 0.
TEST_F(Patterns, KindsByTheEntryLookups)
{
  hostsim::Counted::resetAudit();
  EXPECT_EQ(patternHandle().kind(), 20);
  EXPECT_EQ(symbolHandle().kind(), 30);
  hostsim::Gradient* gradient = doc->make<hostsim::Gradient>(doc);
  EXPECT_EQ(qor::core::wrapPattern(new qor::aip::Pattern(gradient->handle())).kind(), 10) << "the third lookup";
  ArtHandle art = static_cast<ArtHandle>(doc->findById("def")->handle());
  EXPECT_EQ(qor::core::wrapPattern(new qor::aip::Pattern(art)).kind(), 0) << "no lookup answers";
  EXPECT_EQ(hostsim::Counted::auditFailures(), 0) << "every entry reference was balanced";
}

// The symbol's host handle is first wrapped as a Pattern, and that creates the record. A Symbol
// built afterwards from a new implementation for the same host deletes its own implementation,
// nulls the caller's pointer and joins the existing record, so the registry holds one entry.
TEST_F(Patterns, PatternAndSymbolHandlesShareOneRecord)
{
  Pattern asPattern = qor::core::wrapPattern(new qor::aip::Pattern(symbol->handle()));
  qor::aip::Symbol* impl = new qor::aip::Symbol(static_cast<SymbolHandle>(symbol->handle()));
  Symbol asSymbol(impl);
  EXPECT_EQ(impl, nullptr) << "the second implementation was deleted";
  EXPECT_EQ(qor::core::implPointer(asPattern), qor::core::implPointer(asSymbol));
  EXPECT_TRUE(asPattern.equals(asSymbol));
  EXPECT_EQ(qor::core::handleGlobals()->patternRegistry.size(), 1u);

  // The record holds a plain pattern implementation: the symbol forms see no symbol.
  EXPECT_EQ(asSymbol.art(), nullptr);
  // The shared record holds a Pattern implementation and not a Symbol one, so the symbol form is
  // invalid here.
  EXPECT_FALSE(asSymbol.isValid());
  // symbolHandle() resolves to the same record, so both sides count as "no symbol" and compare
  // equal.
  EXPECT_TRUE(asSymbol.equalsSymbol(symbolHandle())) << "the same record: both count as having none";
  hostsim::Symbol* otherHost = doc->make<hostsim::Symbol>(doc);
  Symbol other = qor::core::wrapSymbol(new qor::aip::Symbol(static_cast<SymbolHandle>(otherHost->handle())));
  // Equality is checked in both directions, and against a symbol whose host object is different.
  EXPECT_FALSE(asSymbol.equalsSymbol(other)) << "none against a real symbol";
  EXPECT_FALSE(other.equalsSymbol(asSymbol));
  EXPECT_FALSE(other.equals(asSymbol)) << "different host objects";
  // Names are read through the pattern suite, so a symbol's name "Star" shows up while its
  // definition art does not.
  EXPECT_EQ(asPattern.name(), "Star") << "names are read through the pattern suite for symbols too";
  EXPECT_EQ(asPattern.art(), nullptr) << "the pattern suite has no definition for a symbol";
}

// Reads and writes pass straight through to the host objects: setArt and setName are checked on
// the host's fields, not on the handle.
TEST_F(Patterns, DefinitionArtNameAndValidity)
{
  Pattern p = patternHandle();
  EXPECT_TRUE(p.isValid());
  EXPECT_FALSE(p.isEmpty());
  std::unique_ptr<Art> art = p.art();
  ASSERT_TRUE(art);
  EXPECT_EQ(art->hostHandle(), static_cast<ArtHandle>(doc->findById("def")->handle()));
  Art target(static_cast<ArtHandle>(doc->findById("target")->handle()));
  p.setArt(target);
  EXPECT_EQ(pattern->art, doc->findById("target"));
  p.setName("Stripes");
  EXPECT_EQ(pattern->name, "Stripes");
  EXPECT_TRUE(p.hostFlag());
  EXPECT_TRUE(p.hostCheck(nullptr));

  Symbol s = symbolHandle();
  std::unique_ptr<Art> definition = s.art();
  ASSERT_TRUE(definition);
  EXPECT_TRUE(definition->equals(Art(static_cast<ArtHandle>(doc->findById("def")->handle()))));
  s.setArt(target);
  EXPECT_EQ(symbol->art, doc->findById("target"));
  // Only the symbol form passes its art to the host check; the host records it in lastCheckedArt,
  // and a null art clears that field again.
  EXPECT_TRUE(s.hostCheck(&target));
  EXPECT_EQ(symbol->lastCheckedArt, target.hostHandle()) << "the symbol form passes the art";
  EXPECT_TRUE(s.hostCheck(nullptr));
  EXPECT_EQ(symbol->lastCheckedArt, nullptr);
  EXPECT_TRUE(s.hostFlag());

  // After dispose, the handle answers empty values: not valid, an empty name and kind 0.
  ASSERT_TRUE(s.dispose());
  EXPECT_FALSE(s.isValid());
  EXPECT_EQ(s.name(), "") << "a disposed object answers empty";
  EXPECT_EQ(s.kind(), 0);
}

TEST_F(Patterns, TileBoundsInArtboardOrientation)
{
  // From the host values 0, 100, 50, 20 the expected artboard rectangle has width 50 − 0 = 50,
  // height 100 − 20 = 80, and an origin y of −100, the second value negated into artboard
  // orientation.
  pattern->tile = {0, 100, 50, 20};
  qor::core::ArtboardRect r = patternHandle().tileBounds();
  EXPECT_EQ(r.origin.x, 0);
  EXPECT_EQ(r.origin.y, -100);
  EXPECT_EQ(r.size.width, 50);
  EXPECT_EQ(r.size.height, 80);
  // The empty pattern has zero bounds, equals another empty pattern and does not equal a real one.
  Pattern empty = Pattern::PatternEmpty();
  qor::core::ArtboardRect none = empty.tileBounds();
  EXPECT_EQ(none.origin.x, 0);
  EXPECT_EQ(none.size.width, 0);
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.equals(patternHandle()));
  EXPECT_TRUE(empty.equals(Pattern::PatternEmpty()));
}

TEST_F(Patterns, SymbolInstancesArePlacedAtThePosition)
{
  Symbol s = symbolHandle();
  // Places the symbol at artboard point (50, −60) with no relative art; the instance's host bounds
  // must be centred on (50, 60), with y flipped into host orientation.
  std::unique_ptr<Art> instance = s.placeInstance(qor::core::ArtboardPoint(50, -60), 150, nullptr);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->type(), qor::core::ArtTypeSymbolInstance);
  hostsim::Art* placed = hostsim::lookup<hostsim::Art>(instance->hostHandle());
  ASSERT_TRUE(placed && placed->more().result);
  hostsim::Rect box;
  placed->more().result->bounds(box);
  EXPECT_DOUBLE_EQ((box.left + box.right) / 2, 50);
  EXPECT_DOUBLE_EQ((box.top + box.bottom) / 2, 60) << "host orientation";

  Art target(static_cast<ArtHandle>(doc->findById("target")->handle()));
  // With a relative art given, the instance must share that art's parent.
  std::unique_ptr<Art> above = s.placeInstance(qor::core::ArtboardPoint(0, 0), 100, &target);
  ASSERT_TRUE(above);
  EXPECT_EQ(hostsim::lookup<hostsim::Art>(above->hostHandle())->parent, doc->findById("target")->parent)
      << "placed beside the relative art";
}

} // namespace patternsTest

namespace patternsTest {

// Saving must keep an instance's placement. The "def" art spans 10 × 20, so a centre of (50, −60)
// in SVG orientation gives the translation 50 − 5 = 45 and −60 − 10 = −70.
TEST_F(Patterns, SavedInstancesKeepTheirPlacedGeometry)
{
  Symbol s = symbolHandle();
  std::unique_ptr<Art> instance = s.placeInstance(qor::core::ArtboardPoint(50, -60), 150, nullptr);
  ASSERT_TRUE(instance);
  std::string svg = hostsim::Svg::write(*doc);
  EXPECT_NE(svg.find("<use href=\"#symbol-1\" transform=\"matrix(1 0 0 1 45 -70)\""), std::string::npos)
      << "the placement, in SVG orientation: " << svg;

  std::string error;
  // Reopens the saved text as a second document; on failure, error carries the reason.
  hostsim::Document* again = hostsim::Workspace::instance().openSvgText(svg, "again", error);
  ASSERT_TRUE(again) << error;
  int instances = 0;
  again->forEachArt([&](hostsim::Art* a) {
    hostsim::Rect box;
    // Only symbol instances that report bounds are counted; each must name "Star" and come back
    // with the same host-orientation centre it had before saving.
    if (a->type == hostsim::Art::kSymbolInstance && a->bounds(box)) {
      ++instances;
      EXPECT_EQ(a->more().symbol->name, "Star");
      EXPECT_DOUBLE_EQ((box.left + box.right) / 2, 50);
      EXPECT_DOUBLE_EQ((box.top + box.bottom) / 2, 60);
    }
  });
  // Exactly one instance is expected, so a lost instance fails here and so does a duplicated one.
  EXPECT_EQ(instances, 1);
}

} // namespace patternsTest
