// Runs and carets as the plug-in meets them through its text ranges: a caret takes the features of the
// one run it stands in, and neighbour runs whose features come to agree become one run again.
#include <memory>

#include "../artwork/artworkFixture.h"
#include "aip/qoraipArt.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextRange.h"
#include "core/qorcoreTextCharFeatures.h"
#include "core/qorcoreTextRange.h"
#include "text/Text.h"

namespace textRunsTest {

using qor::core::TextRange;

class TextRuns : public artworktest::Artwork {
protected:
  void SetUp() override
  {
    Artwork::SetUp();
    doc = open("");
    hostsim::Art* frame = hostsim::TextEngine::newFrame(*doc, "Alpha beta", {0, 0});
    doc->layers.front()->group->insertFirst(frame);
    qor::aip::Art art(handleOf(frame));
    qor::aip::ObjectRef<qor::aip::TextRange> impl(art.textArt()->textRange());
    ASSERT_TRUE(impl);
    story = std::make_unique<TextRange>(impl.get());
  }
  void TearDown() override
  {
    story.reset();
    Artwork::TearDown();
  }

  // Sets the size of the characters from start to end.
  void setSize(int32_t start, int32_t end, double size)
  {
    story->setRange(start, end);
    std::unique_ptr<qor::core::TextCharFeatures> f = story->charFeatures22();
    f->setCharAttribute6(size);
    story->position28(*f);
  }
  // The size at a caret or over a range; -1 when the runs there disagree.
  double sizeAt(int32_t start, int32_t end)
  {
    story->setRange(start, end);
    double size = -1;
    return story->charFeatures26()->getCharAttribute6(size) ? size : -1;
  }
  std::vector<std::string> runs()
  {
    story->setRange(0, 10);
    std::vector<std::string> texts;
    for (TextRange* run : story->runs()) {
      texts.push_back(run->contents("|"));
      delete run;
    }
    return texts;
  }

  hostsim::Document* doc = nullptr;
  std::unique_ptr<TextRange> story;
};

TEST_F(TextRuns, ACaretTakesTheFeaturesOfTheRunItStandsIn)
{
  setSize(0, 6, 12);
  setSize(6, 10, 18);
  const struct
  {
    int32_t start, end;
    double size;
  } cases[] = {
      {0, 0, 12},  // at the start of the story
      {3, 3, 12},  // inside the first run
      {6, 6, 18},  // where the first run ends and the second starts: the run that starts there
      {10, 10, 18}, // at the end of the story: the last run
      {5, 7, -1},  // over both runs: they disagree
      {6, 10, 18},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sizeAt(c.start, c.end), c.size) << c.start << " to " << c.end;
}

TEST_F(TextRuns, NeighbourRunsThatComeToAgreeBecomeOne)
{
  setSize(2, 4, 18);
  EXPECT_EQ(runs(), (std::vector<std::string>{"Al", "ph", "a beta"}));
  // The whole text given one size.
  setSize(0, 10, 12);
  EXPECT_EQ(runs(), (std::vector<std::string>{"Alpha beta"}));
  // Two runs made one by setting the second to the first's size.
  setSize(0, 5, 9);
  EXPECT_EQ(runs(), (std::vector<std::string>{"Alpha", " beta"}));
  setSize(5, 10, 9);
  EXPECT_EQ(runs(), (std::vector<std::string>{"Alpha beta"}));
}

} // namespace textRunsTest
