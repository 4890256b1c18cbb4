// The text-engine suites: the one block that acquires them at the first text object (in its order, with
// the host suite some objects need first), acquires nothing for a null reference, and is undone by the
// shutdown sweep.
#include <string>
#include <vector>

#include "../artwork/artworkFixture.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextCharFeatures.h"
#include "aip/qoraipTextEngineSuites.h"
#include "aip/qoraipTextRange.h"
#include "aip/qoraipTextStyleSet.h"
#include "text/Text.h"

namespace engineSuitesTest {

using Kind = hostsim::TextEngine::Kind;
using Object = hostsim::TextEngine::Object;
using StyleSetRef = qor::aip::ObjectRef<qor::aip::TextCharStyleSet>;
using FeaturesRef = qor::aip::ObjectRef<qor::aip::TextCharFeatures>;

// The 87 text-engine suites in the order they are acquired: "ATE <name> Suite", version 1 unless given.
const char* const kEngineSuites[] = {
    "ApplicationPaint", "ApplicationTextResources", "ArrayApplicationPaintRef", "ArrayArrayReal",
    "ArrayAutoKernType", "ArrayBaselineDirection", "ArrayBool", "ArrayBurasagariType", "ArrayFigureStyle",
    "ArrayFontBaselineOption", "ArrayFontCapsOption", "ArrayFontOpenTypePositionOption", "ArrayFontRef",
    "ArrayGlyphID", "ArrayInteger", "ArrayKinsokuRef", "ArrayLanguage", "ArrayLeadingType",
    "ArrayLineCapType", "ArrayLineJoinType", "ArrayMojiKumiRef", "ArrayMojiKumiSetRef",
    "ArrayParagraphJustification", "ArrayPreferredKinsokuOrder", "ArrayReal", "ArrayRealMatrix",
    "ArrayRealPoint", "ArrayStrikethroughPosition", "ArrayStyleRunAlignment", "ArrayTabStopsRef",
    "ArrayUnderlinePosition", "ArrayWariChuJustification", "CharFeatures 101", "CharInspector 101",
    "CharStyle", "CharStyles", "CharStylesIterator", "CompFont", "CompFontClass", "CompFontClassSet",
    "CompFontComponent", "CompFontSet", "DocumentTextResources 101", "Find 101", "Font", "Glyph", "GlyphRun",
    "GlyphRunsIterator", "Glyphs", "GlyphsIterator", "Kinsoku", "KinsokuSet", "MojiKumi", "MojiKumiSet",
    "ParaFeatures 101", "ParaInspector 101", "ParaStyle", "ParaStyles", "ParaStylesIterator", "Paragraph",
    "ParagraphsIterator", "Spell 101", "Stories", "Story", "TabStop", "TabStops", "TabStopsIterator",
    "TextFrame 101", "TextFramesIterator", "TextLine 2", "TextLinesIterator", "TextRange", "TextRanges",
    "TextRangesIterator", "TextResources", "TextRunsIterator", "VersionInfo", "WordsIterator",
    "ArrayComposerEngine", "ArrayDiacVPos", "ArrayDigitSet", "ArrayDirOverride", "ArrayJustificationMethod",
    "ArrayKashidas", "ArrayLine", "ArrayParagraphDirection", "ArrayKashidaWidth",
};

// "name version" of each entry, with a host suite first when given.
std::vector<std::string> expectedOrder(const char* first)
{
  std::vector<std::string> out;
  if (first)
    out.push_back(first);
  for (std::string entry : kEngineSuites) {
    size_t space = entry.find(' ');
    std::string version = space == std::string::npos ? "1" : entry.substr(space + 1);
    out.push_back("ATE " + entry.substr(0, space) + " Suite " + version);
  }
  return out;
}

// The plug-in started in the simulated host; a test may shut it down itself.
class EngineSuites : public artworktest::Artwork {
protected:
  void SetUp() override
  {
    Artwork::SetUp();
    used = app.suiteUses().size();
  }

  void TearDown() override
  {
    if (running)
      Artwork::TearDown();
    else
      EXPECT_EQ(app.totalOutstandingAcquisitions(), 0);
  }

  // The suites the host was asked for since the last call, as "name version".
  std::vector<std::string> acquiredSince()
  {
    std::vector<hostsim::SuiteUse> uses = app.suiteUses();
    std::vector<std::string> out;
    for (size_t i = used; i < uses.size(); ++i)
      out.push_back(uses[i].name + " " + std::to_string(uses[i].version));
    used = uses.size();
    return out;
  }

  void shutdown()
  {
    app.shutdown();
    running = false;
  }

  hostsim::TextEngine& engine() { return app.area<hostsim::TextEngine>(); }

  size_t used = 0;
  bool running = true;
};

TEST_F(EngineSuites, TheFirstTextObjectAcquiresEverySuiteInOrderAndTheSweepEmptiesEveryPointer)
{
  for (const void* pointer : qor::aip::ateSuitePointers)
    ASSERT_EQ(pointer, nullptr) << "no text object was made yet";

  // A null reference returns before the block.
  AteCharStylesRef none = nullptr;
  EXPECT_EQ(qor::aip::TextCharStyleSet::getTextCharStyleSet(none), nullptr);
  EXPECT_TRUE(acquiredSince().empty());

  // A style set asks for the 87 engine suites alone, in their order.
  auto styles = static_cast<AteCharStylesRef>(engine().create(Object{Kind::CharStyles}));
  StyleSetRef set(qor::aip::TextCharStyleSet::getTextCharStyleSet(styles));
  ASSERT_TRUE(set);
  EXPECT_EQ(acquiredSince(), expectedOrder(nullptr));
  for (int i = 0; i < kAteSuiteCount; ++i)
    EXPECT_EQ(qor::aip::ateSuitePointers[i] != nullptr, i != kAteSuiteAiatePaint) << kAteSuites[i].name;
  EXPECT_EQ(qor::aip::ateSuitePointers[qor::aip::kTextFrameSuitePointer], nullptr);

  // Once filled, a run asks for nothing but the host suite a family puts first.
  StyleSetRef again(qor::aip::TextCharStyleSet::getTextCharStyleSet(styles));
  EXPECT_TRUE(acquiredSince().empty());
  auto features = static_cast<AteCharFeaturesRef>(engine().create(Object{Kind::CharFeatures}));
  FeaturesRef f(qor::aip::TextCharFeatures::getTextCharFeatures(features));
  EXPECT_EQ(acquiredSince(), std::vector<std::string>{"AIATE Paint Suite 3"});
  set.reset();
  again.reset();
  f.reset();
  engine().release(styles, Kind::CharStyles);
  engine().release(features, Kind::CharFeatures);

  // The sweep gives every suite back and empties every pointer; a text art made afterwards runs the
  // block without a plug-in, and the registry refuses every suite.
  shutdown();
  for (const void* pointer : qor::aip::ateSuitePointers)
    EXPECT_EQ(pointer, nullptr);
  acquiredSince();
  qor::aip::TextArt late(nullptr, false);
  EXPECT_TRUE(acquiredSince().empty());
  for (const void* pointer : qor::aip::ateSuitePointers)
    EXPECT_EQ(pointer, nullptr);
}

// A range puts the host's text-frame suite before the engine's, a character feature set its paint suite.
TEST_F(EngineSuites, RangesAskForTheTextFrameSuiteFirst)
{
  auto ref = static_cast<AteTextRangeRef>(engine().create(Kind::Range, nullptr));
  qor::aip::ObjectRef<qor::aip::TextRange> range(qor::aip::TextRange::getTextRange(ref));
  ASSERT_TRUE(range);
  EXPECT_EQ(acquiredSince(), expectedOrder("AI Text Frame Suite 4"));
  // The text frame suite is held in the block's 89th pointer.
  EXPECT_EQ(std::size(qor::aip::ateSuitePointers), 89u);
  EXPECT_NE(qor::aip::ateSuitePointers[88], nullptr);
  range.reset();
  engine().release(ref, Kind::Range);
}

TEST_F(EngineSuites, CharacterFeaturesAskForThePaintSuiteFirst)
{
  auto ref = static_cast<AteCharFeaturesRef>(engine().create(Object{Kind::CharFeatures}));
  FeaturesRef features(qor::aip::TextCharFeatures::getTextCharFeatures(ref));
  ASSERT_TRUE(features);
  EXPECT_EQ(acquiredSince(), expectedOrder("AIATE Paint Suite 3"));
  features.reset();
  engine().release(ref, Kind::CharFeatures);
}

}  // namespace engineSuitesTest
