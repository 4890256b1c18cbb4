// The text model over the simulated text engine: stories, paragraphs, words and runs of real text,
// range and story sets, character and paragraph features read and written through ranges, inspectors
// over mixed text, tab stops and style sets. Every test ends with every engine reference given back and
// every registry of text objects empty.
#include "../artwork/artworkFixture.h"
#include "aip/qoraipArt.h"
#include "aip/qoraipArtColor.h"
#include "aip/qoraipFont.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextRange.h"
#include "core/qorcoreIntArtData.h"
#include "core/qorcoreTextCharFeatures.h"
#include "core/qorcoreTextFrames.h"
#include "core/qorcoreTextPara.h"
#include "core/qorcoreTextRangeSet.h"
#include "core/qorcoreTextRangeValues.h"
#include "core/qorcoreTextStory.h"
#include "core/qorcoreTextStorySet.h"
#include "core/qorcoreTextStyleSet.h"
#include "core/qorcoreTextTabStop.h"
#include "document/Document.h"
#include "hostapi/TextFrameSuite.h"
#include "sdk/qorATEException.h"
#include "support/failingAllocations.h"
#include "support/textCount.h"
#include "text/Fonts.h"
#include "text/Text.h"

#include <limits>
#include <map>
#include <memory>

namespace textModelTest {

using qor::core::TextPara;
using qor::core::TextRange;
using qor::core::TextWord;

// Deletes the handles of a client list at the end of a scope.
template <class T> struct Owned
{
  // The handles a walk returned; each is deleted once, when the Owned goes.
  std::vector<T*> items;
  // Takes the list by value and moves it in, so a walk's result is adopted without copying the
  // pointers.
  explicit Owned(std::vector<T*> v) : items(std::move(v)) {}
  ~Owned()
  {
    for (T* t : items)
      delete t;
  }
  // size and operator[] let a test index an Owned like the list it wraps; operator[] gives a
  // non-const element even from a const Owned.
  size_t size() const { return items.size(); }
  T& operator[](size_t i) const { return *items[i]; }
};

// Fixture for the text-model tests; each test opens its own document and frames, and teardown
// requires that everything handed out was given back.
class TextModel : public artworktest::Artwork
{
protected:
  void TearDown() override
  {
    // The registries exist only while wrapperGlobals gives them; with none, only the engine and
    // font counts below are checked.
    if (qor::aip::PluginGlobals* g = qor::aip::wrapperGlobals()) {
      EXPECT_EQ(g->textRangeWrappers.size(), 0u);
      EXPECT_EQ(g->storyWrappers.size(), 0u);
      EXPECT_EQ(g->storySetWrappers.size(), 0u);
      EXPECT_EQ(g->paragraphWrappers.size(), 0u);
      EXPECT_EQ(g->wordWrappers.size(), 0u);
      EXPECT_EQ(g->textRangeSetWrappers.size(), 0u);
      EXPECT_EQ(g->charFeaturesWrappers.size(), 0u);
      EXPECT_EQ(g->paraFeaturesWrappers.size(), 0u);
      EXPECT_EQ(g->charInspectorWrappers.size(), 0u);
      EXPECT_EQ(g->paraInspectorWrappers.size(), 0u);
      EXPECT_EQ(g->tabStopWrappers.size(), 0u);
      EXPECT_EQ(g->tabStopSetWrappers.size(), 0u);
      EXPECT_EQ(g->charStyleSetWrappers.size(), 0u);
      EXPECT_EQ(g->paraStyleSetWrappers.size(), 0u);
    }
    EXPECT_EQ(engine().liveRefs(), 0) << "every engine reference was given back";
    // Fonts handed out by the engine, such as those an inspector lists, count here until their
    // handles are deleted.
    EXPECT_EQ(app.area<hostsim::Fonts>().outstandingAteFonts(), 0);
    Artwork::TearDown();
  }

  hostsim::TextEngine& engine() { return app.area<hostsim::TextEngine>(); }

  using Trace = std::vector<hostsim::TextEngine::Reached>;
  // The positions of one suite the engine traced, in order, beyond the references and null tests.
  std::vector<int32_t> positionsOf(AteSuiteIndex suite)
  {
    // Positions 0 to 2 are the references and null tests around an operation; leaving them out
    // lets a row list only the operation's own positions.
    std::vector<int32_t> out;
    for (const hostsim::TextEngine::Reached& r : engine().reached)
      if (r.suite == suite && r.position > 2)
        out.push_back(r.position);
    return out;
  }
  // A table of operations of a handle and the positions of its suite each one reaches, with what the
  // operations pass on.
  struct Args
  {
    // Arguments the rows pass on: another range, character and paragraph features, and a story,
    // all made by the test before the rows run.
    TextRange* range;
    qor::core::TextCharFeatures* cf;
    qor::core::TextParaFeatures* pf;
    qor::core::TextStory* story;
  };
  // op is a plain function pointer, so each row's lambda must capture nothing and gets what it
  // needs through Args.
  template <class Handle> struct Row
  {
    const char* what;
    void (*op)(Handle&, const Args&);
    std::vector<int32_t> positions;
  };
  // Rows run in order on the one handle, so an operation that changes it shapes the rows after it.
  template <class Handle, size_t N>
  void expectPositions(const Row<Handle> (&rows)[N], Handle& handle, const Args& args, AteSuiteIndex suite)
  {
    for (const Row<Handle>& row : rows) {
      // Tracing is on only around the row's operation, so work between rows never enters its
      // trace.
      engine().reached.clear();
      engine().tracing = true;
      row.op(handle, args);
      engine().tracing = false;
      EXPECT_EQ(positionsOf(suite), row.positions) << row.what;
    }
  }

  // A frame whose story is set directly (paragraphs end with "\r").
  void frame(const char* id, const std::string& story, double y = 0)
  {
    // Frames in one document are put at different y so they stay apart; the story text is given
    // with "\r" paragraph ends.
    hostsim::Art* f = hostsim::TextEngine::newFrame(*doc, story, {0, y});
    // The id lets range and findById find the frame again.
    f->svgId = id;
    doc->layers.front()->group->insertFirst(f);
  }

  // A client handle of the range of the whole frame.
  std::unique_ptr<TextRange> range(const char* id)
  {
    qor::aip::Art art(handleOf(doc->findById(id)));
    qor::aip::ObjectRef<qor::aip::TextRange> impl(art.textArt()->textRange());
    // Null when the art gives no text range, so callers assert on the result.
    return impl ? std::make_unique<TextRange>(impl.get()) : nullptr;
  }

  // The text of a word: the range its engine iterator stands on.
  static std::string wordText(const TextWord& word)
  {
    std::unique_ptr<ATE::IWordsIterator> it = word.ateWordsIterator();
    if (!it || !it->isNotDone())
      return "<none>";
    ATE::ITextRange r = it->item();
    // Wraps the engine range only to read its contents; the ObjectRef gives its count back when
    // the function returns.
    qor::aip::ObjectRef<qor::aip::TextRange> impl(qor::aip::TextRange::getTextRange(r.ref()));
    return impl->contents("\n");
  }

  hostsim::Document* doc = nullptr;
};

TEST_F(TextModel, WalksOverStoriesParagraphsWordsAndRuns)
{
  doc = open("");
  // 38 characters: "Alpha beta\r" is 0 to 10, "Gamma  delta epsilon\r" 11 to 31, the empty
  // paragraph 32, and "Zeta." 33 to 37.
  frame("s", "Alpha beta\rGamma  delta epsilon\r\rZeta.");
  std::unique_ptr<TextRange> whole = range("s");
  ASSERT_TRUE(whole);
  std::unique_ptr<qor::core::TextStory> story = whole->story();
  ASSERT_TRUE(story);
  EXPECT_EQ(story->size(), 38);
  std::unique_ptr<qor::core::TextStory> again = whole->story();
  EXPECT_TRUE(*story == *again) << "the engine hands out the same story: one implementation object";
  EXPECT_EQ(textCount(qor::core::implPointer(*story)), 2) << "one count per live handle";
  again.reset();
  // Assigning the only handle to itself must keep its count of 1; giving the old object back
  // before taking the new one would free it here.
  const qor::core::TextStory& same = *story;
  *story = same;
  EXPECT_EQ(textCount(qor::core::implPointer(*story)), 1) << "assigning the only handle to itself keeps it";
  {
    // A default handle holds no object; assigning one in drops the copy's count, and assigning the
    // story again leaves one count for the scope's end to give back.
    qor::core::TextStory copy;
    copy = *story;
    EXPECT_TRUE(copy == *story);
    EXPECT_EQ(textCount(qor::core::implPointer(*story)), 2);
    copy = qor::core::TextStory();
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_EQ(textCount(qor::core::implPointer(*story)), 1);
    copy = *story;
  }
  EXPECT_EQ(textCount(qor::core::implPointer(*story)), 1) << "a handle gives its count back when it goes";

  // Four paragraphs, the empty third one included.
  Owned<TextPara> paragraphs(story->paragraphs());
  ASSERT_EQ(paragraphs.size(), 4u);
  // The given separator stands for each paragraph end; the last paragraph has none.
  const char* expected[] = {"Alpha beta\n", "Gamma  delta epsilon\n", "\n", "Zeta."};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(paragraphs[i].contents("\n"), expected[i]);
    // Sizes count units of the host string's wide form, e.g. 11 for "Alpha beta\n".
    EXPECT_EQ(paragraphs[i].size(), int32_t(qor::aip::utf8ToHostString(expected[i]).toWString().size()));
  }
  std::unique_ptr<qor::core::TextStory> ofParagraph = paragraphs[1].story();
  EXPECT_TRUE(ofParagraph && *ofParagraph == *story);
  // The double space between "Gamma" and "delta" makes no empty word.
  Owned<TextWord> wordsOfParagraph(paragraphs[1].words());
  ASSERT_EQ(wordsOfParagraph.size(), 3u);
  EXPECT_EQ(wordText(wordsOfParagraph[2]), "epsilon");

  Owned<TextWord> words(story->words());
  std::vector<std::string> texts;
  for (size_t i = 0; i < words.size(); ++i)
    texts.push_back(wordText(words[i]));
  // The empty paragraph gives no word, and "Zeta." keeps its full stop.
  EXPECT_EQ(texts, (std::vector<std::string>{"Alpha", "beta", "Gamma", "delta", "epsilon", "Zeta."}));
  Owned<TextWord> wordsAgain(story->words());
  // Two walks give two different word objects for the same word, which compare unequal.
  EXPECT_TRUE(words[0] != wordsAgain[0]) << "every walk makes words of its own";

  // A range over the middle: the walks keep to it.
  whole->setRange(6, 20);
  // Characters 6 to 19 are "beta\rGamma  de": they touch the first two paragraphs and hold the
  // words "beta", "Gamma" and "de".
  Owned<TextPara> touched(whole->paragraphs());
  EXPECT_EQ(touched.size(), 2u);
  Owned<TextWord> inside(whole->words());
  ASSERT_EQ(inside.size(), 3u);
  EXPECT_EQ(wordText(inside[2]), "de") << "a word cut by the range's end";

  // A caret meets the one paragraph it stands in; at the very end of the text, the last one (also when
  // the text ends with a paragraph end).
  frame("t", "one\r", 50);
  // "one\r" ends with a paragraph end, so a caret at 4 stands after it.
  std::unique_ptr<TextRange> ended = range("t");
  // Position 10 is the first paragraph's own end, so a caret there still meets it; 11 starts the
  // second, 32 is the empty paragraph's end, 33 starts "Zeta." and 38 is the end of the text.
  const struct
  {
    TextRange* range;
    int32_t start, end;
    const char* paragraph;
  } carets[] = {
      {whole.get(), 0, 0, "Alpha beta\n"},
      {whole.get(), 10, 10, "Alpha beta\n"},
      {whole.get(), 11, 11, "Gamma  delta epsilon\n"},
      {whole.get(), 32, 32, "\n"},
      {whole.get(), 33, 33, "Zeta."},
      {whole.get(), 38, 38, "Zeta."},
      {whole.get(), 36, 38, "Zeta."},
      {ended.get(), 4, 4, "one\n"},
  };
  for (const auto& c : carets) {
    c.range->setRange(c.start, c.end);
    Owned<TextPara> met(c.range->paragraphs());
    ASSERT_EQ(met.size(), 1u) << c.start << " to " << c.end;
    EXPECT_EQ(met[0].contents("\n"), c.paragraph) << c.start << " to " << c.end;
  }

  // Runs: one per paragraph until features differ inside one.
  Owned<TextRange> runs(story->runs());
  // No features were set, so each of the four paragraphs is one run.
  EXPECT_EQ(runs.size(), 4u);

  std::unique_ptr<TextRange> empty;
  // Default story and paragraph handles give an empty list, size -1 and empty contents, and a
  // default range gives no story.
  EXPECT_TRUE(qor::core::TextStory().paragraphs().empty());
  EXPECT_EQ(qor::core::TextStory().size(), -1);
  EXPECT_EQ(TextPara().size(), -1);
  EXPECT_EQ(TextPara().contents("\n"), "");
  EXPECT_EQ(TextRange().story(), nullptr);
}

TEST_F(TextModel, StoryRangesAndTheStoryAttribute)
{
  doc = open("");
  frame("s", "abcdef");
  std::unique_ptr<qor::core::TextStory> story = range("s")->story();
  ASSERT_TRUE(story);
  // The span runs from 1 up to but not including 4: "bcd".
  std::unique_ptr<TextRange> part = story->textRange(1, 4);
  ASSERT_TRUE(part);
  EXPECT_EQ(part->contents("\n"), "bcd");
  EXPECT_EQ(story->textRange()->contents("\n"), "abcdef");
  // 99 lies beyond the 6 characters; the engine's refusal comes out as an exception.
  EXPECT_THROW(story->textRange(4, 99), ATE::Exception) << "the engine refuses a span beyond the story";
  std::unique_ptr<qor::core::TextStory> same = story->position19();
  EXPECT_TRUE(same && *same == *story);

  // Kinds 10 to 40 are engine 0 to 3; position 16 reads back what 13 and 14 wrote.
  story->position13(*part, 30);
  // Writes the value 77 at character 2.
  story->position14(2, 77);
  int32_t kind = 0, value = 0;
  // Read at character 2: the kind marked over the range and the value just written there.
  ASSERT_TRUE(story->position16(2, kind, value));
  EXPECT_EQ(kind, 30);
  EXPECT_EQ(value, 77);
  // Read over the range, the answer is that of its first character, 1: kind 30, while the 77 was
  // written at 2.
  ASSERT_TRUE(story->position15(*part, kind, value));
  EXPECT_EQ(kind, 30);
  EXPECT_EQ(value, 0) << "the first character of the range";
  // Both set to -5 so an untouched out parameter shows that no call was made.
  kind = value = -5;
  // 6 equals the story's size, so no character stands there.
  EXPECT_FALSE(story->position16(6, kind, value)) << "outside the story: no call";
  EXPECT_FALSE(story->position16(-1, kind, value));
  EXPECT_EQ(kind, -5);
  story->position14(6, 1); // no call, no throw

  // A negative frame index asks nothing; a missing frame is refused by the engine.
  qor::aip::ObjectRef<qor::aip::TextStory> impl(qor::aip::retain(qor::core::implPointer(*story)));
  // A negative index returns null without asking the engine.
  EXPECT_EQ(impl->frame(-1), nullptr);
  std::unique_ptr<qor::aip::TextArt> textArt(impl->frame(0));
  ASSERT_TRUE(textArt);
  // frame hands out an owning text art whose art refers to the frame "s".
  EXPECT_TRUE(textArt->ownsArt);
  EXPECT_EQ(textArt->art->hostHandle(), handleOf(doc->findById("s")));
  // Index 1 is past the one frame: refused with an exception, not answered with null.
  EXPECT_THROW(impl->frame(1), ATE::Exception);
  std::unique_ptr<qor::aip::WalkList<qor::aip::TextArt>, qor::aip::DropList<qor::aip::TextArt>> frames(
      impl->textFrames());
  // The list comes with its DropList deleter, which deletes it at the end of the test.
  ASSERT_EQ(frames->size(), 1u);
  EXPECT_EQ(frames->at(0)->art->hostHandle(), handleOf(doc->findById("s")));
}

// An object kept past its plug-in's shutdown and let go while the plug-in runs again leaves the object
// of the running plug-in registered: later handles of the same story still share it.
TEST_F(TextModel, AnObjectKeptPastItsPluginLeavesTheNextPluginsObjectRegistered)
{
  doc = open("");
  frame("s", "Kept");
  std::unique_ptr<qor::core::TextStory> kept = range("s")->story();
  ASSERT_TRUE(kept);
  // After shutdown and startup, kept still holds an object made while the plug-in ran before.
  app.shutdown();
  app.startup();
  std::unique_ptr<qor::core::TextStory> running = range("s")->story();
  ASSERT_TRUE(running);
  // Letting go of the old object must not unregister the running plug-in's object for the same
  // story.
  kept.reset();
  std::unique_ptr<qor::core::TextStory> later = range("s")->story();
  ASSERT_TRUE(later);
  EXPECT_TRUE(*later == *running) << "one object per engine story";
  // The two counts are those of running and later.
  EXPECT_EQ(textCount(qor::core::implPointer(*running)), 2);
}

// The client's text frames: each an owning text art with a record of its own over the frame's art;
// a frame whose art the host refuses to give is left out.
TEST_F(TextModel, ClientTextFramesOwnTheirRecords)
{
  // The path "p" is art with no text frame, used at the end of the test.
  doc = open("<path id='p' d='M0 0 L10 10'/>");
  frame("s", "one\rtwo");
  ArtHandle art = handleOf(doc->findById("s"));
  std::unique_ptr<TextRange> whole = range("s");
  std::unique_ptr<qor::core::TextStory> story = whole->story();
  ASSERT_TRUE(story);

  // textFrames returns new text arts the caller owns, deleted with the Owned.
  Owned<qor::core::TextArt> frames(story->textFrames());
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_TRUE(frames[0].ownsArt);
  ASSERT_TRUE(frames[0].art);
  EXPECT_EQ(frames[0].art->hostHandle, art);
  ASSERT_TRUE(frames[0].art->impl);
  EXPECT_EQ(frames[0].art->impl->hostHandle(), art);
  EXPECT_EQ(frames[0].art->text, nullptr) << "the owning text art is not the record's own text part";
  Owned<qor::core::TextArt> ofRange(whole->textFrames());
  ASSERT_EQ(ofRange.size(), 1u);
  EXPECT_EQ(ofRange[0].art->hostHandle, art);

  EXPECT_EQ(story->textFrame(-1), nullptr);
  // Two text frames for the same index, each with a record of its own.
  std::unique_ptr<qor::core::TextArt> first = story->textFrame(0), second = story->textFrame(0);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->art, second->art) << "each has a record of its own";
  first.reset();
  EXPECT_EQ(second->art->impl->hostHandle(), art) << "deleting one leaves the other and the art";
  EXPECT_TRUE(doc->findById("s"));
  EXPECT_THROW(story->textFrame(1), ATE::Exception) << "the engine refuses a frame past the last";

  // The host gives no art for the frame: left out of the list, no text art for the index.
  TextFrameSuite& suite = app.publishSuite<TextFrameSuite>(kTextFrameSuiteName, kTextFrameSuiteVersion);
  // The host's answer is kept so the suite can be restored before the last check.
  auto give = suite.getArtOfAteTextFrame;
  // The host refuses: no frame is handed out, whether listed by the story or the range, or asked
  // for by index.
  suite.getArtOfAteTextFrame = [](AteTextFrameRef, ArtHandle*) -> HostErr { return kHostErrBadParameter; };
  EXPECT_TRUE(story->textFrames().empty());
  EXPECT_TRUE(whole->textFrames().empty());
  EXPECT_EQ(story->textFrame(0), nullptr);
  // The host answers, but with no art: the frame is handed out over what the host gave.
  suite.getArtOfAteTextFrame = [](AteTextFrameRef, ArtHandle* out) -> HostErr {
    *out = nullptr;
    // Success with a null art: the frame is still handed out, over the null handle.
    return kHostNoErr;
  };
  {
    Owned<qor::core::TextArt> noArt(story->textFrames());
    ASSERT_EQ(noArt.size(), 1u);
    ASSERT_TRUE(noArt[0].art && noArt[0].art->impl);
    EXPECT_EQ(noArt[0].art->hostHandle, nullptr);
    EXPECT_EQ(noArt[0].art->impl->hostHandle(), nullptr);
    std::unique_ptr<qor::core::TextArt> one = story->textFrame(0);
    ASSERT_TRUE(one && one->art);
    EXPECT_EQ(one->art->hostHandle, nullptr);
  }
  // Art that is no text frame has a null frame, which goes to the host as it is: the host refuses it.
  static bool askedForNull;
  // Static so the captureless lambda, which must convert to the suite's function type, can set it;
  // cleared before use.
  askedForNull = false;
  suite.getArtOfAteTextFrame = [](AteTextFrameRef frame, ArtHandle* out) -> HostErr {
    askedForNull = askedForNull || !frame;
    *out = nullptr;
    return kHostErrBadParameter;
  };
  // A text art over the path, owning its Art.
  qor::aip::TextArt path(new qor::aip::Art(handleOf(doc->findById("p"))), true);
  // Starts as the frame's art so the check below shows frameArt wrote null.
  ArtHandle given = art;
  EXPECT_FALSE(qor::aip::frameArt(path, given));
  EXPECT_EQ(given, nullptr);
  EXPECT_TRUE(askedForNull);
  suite.getArtOfAteTextFrame = give;
  EXPECT_FALSE(qor::aip::frameArt(path, given)) << "the simulated host refuses a null frame too";

  qor::core::TextStory empty;
  EXPECT_TRUE(empty.textFrames().empty());
  EXPECT_EQ(empty.textFrame(0), nullptr);
}

TEST_F(TextModel, StorySetsAndRangeSets)
{
  doc = open("");
  // 11 and 12 characters, hence the sum checked below.
  frame("one", "first story", 0);
  frame("two", "second\rstory", 50);
  std::unique_ptr<qor::core::TextStory> story = range("one")->story();
  std::unique_ptr<qor::core::TextStorySet> stories = story->stories();
  ASSERT_TRUE(stories);
  ASSERT_EQ(stories->size(), 2);
  EXPECT_TRUE(stories->position6());
  EXPECT_EQ(stories->storyAt(2), nullptr);
  EXPECT_EQ(stories->storyAt(-1), nullptr);
  // Indexes follow the set's order, which need not be the frames' order, so either story may be
  // the first.
  std::unique_ptr<qor::core::TextStory> a = stories->storyAt(0), b = stories->storyAt(1);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size() + b->size(), 11 + 12);
  EXPECT_TRUE(*a == *story || *b == *story);
  Owned<TextPara> paragraphs(stories->paragraphs());
  // One paragraph in "first story" and two in "second\rstory"; four words in all.
  EXPECT_EQ(paragraphs.size(), 3u);
  Owned<TextWord> words(stories->words());
  EXPECT_EQ(words.size(), 4u);

  // The set of both stories' ranges: contents are every range's text with nothing between them, and
  // the text is not cut to the number of ranges.
  std::unique_ptr<qor::core::TextRangeSet> set = stories->rangeSet10();
  // One range per story.
  ASSERT_TRUE(set);
  EXPECT_EQ(set->size(), 2);
  std::string all = set->contents("|");
  // The stories can come in either order; only the paragraph end inside "second\rstory" becomes
  // the separator.
  EXPECT_TRUE(all == "first storysecond|story" || all == "second|storyfirst story") << all;
  // A new handle for the second range; asking at the size gives null.
  std::unique_ptr<TextRange> second = set->rangeAt(1);
  ASSERT_TRUE(second);
  EXPECT_EQ(set->rangeAt(2), nullptr);
  // The same range can be added again: the set goes from 2 to 3 ranges, and position35(0) takes it
  // back to 2.
  set->add(*second);
  EXPECT_EQ(set->size(), 3);
  set->position35(0);
  EXPECT_EQ(set->size(), 2);
  set->position35(5); // outside: no call
  EXPECT_EQ(set->size(), 2);
  // With index 0 gone, the set holds the second range twice, so its runs are walked twice.
  Owned<TextRange> runs(set->runs());
  Owned<TextRange> runsOfSecond(second->runs());
  EXPECT_EQ(runs.size(), 2 * runsOfSecond.size()) << "the same range twice is walked twice";

  // calls records each engine call with the value it passed.
  engine().calls.clear();
  // 30 reaches the engine as 2; 35 is off the table and makes no call; position27 passes -4
  // unchanged.
  set->position31(30);
  set->position31(35);
  set->position27(-4);
  ASSERT_EQ(engine().calls.size(), 2u) << "31 with a value off the table calls nothing";
  EXPECT_EQ(engine().calls[0].value, 2);
  EXPECT_EQ(engine().calls[1].value, -4);

  qor::core::TextRangeSet empty;
  // A default range set or story set gives -1 and empty contents.
  EXPECT_EQ(empty.size(), -1);
  EXPECT_EQ(empty.contents("\n"), "");
  EXPECT_EQ(qor::core::TextStorySet().size(), -1);

  // Range sizes too large to add up ask for a buffer that cannot be had, never for a short one.
  const std::string before = set->contents("|");
  // The published range suite is patched so every range reports the largest 32-bit count.
  AteTextRangeSuite& suite = app.publishSuite<AteTextRangeSuite>(kAteSuites[kAteSuiteTextRange].name, 1);
  // Kept so the suite can be restored and contents read normally afterwards.
  const AteTextRangeSuite saved = suite;
  // Two ranges of INT32_MAX characters each overflow an int32_t sum; the buffer asked for is then
  // too large to have, and a bad_alloc comes out.
  suite.getCharacterCount = [](AteTextRangeRef, int32_t* out) -> HostErr {
    return *out = std::numeric_limits<int32_t>::max(), kHostNoErr;
  };
  EXPECT_THROW(set->contents("\n"), std::bad_alloc);
  suite = saved;
  // The failed read changed nothing in the set.
  EXPECT_EQ(set->contents("|"), before);
}

TEST_F(TextModel, CharacterFeaturesThroughRanges)
{
  doc = open("");
  frame("s", "Alpha beta");
  std::unique_ptr<TextRange> word = range("s");
  // Characters 6 to 9, "beta".
  word->setRange(6, 10);
  std::unique_ptr<qor::core::TextCharFeatures> features = word->charFeatures22();
  ASSERT_TRUE(features);
  double size = -1;
  EXPECT_FALSE(features->getCharAttribute6(size)) << "nothing assigned yet";

  hostsim::Fonts& fonts = app.area<hostsim::Fonts>();
  // A font from the host's list, wrapped; the ObjectRef gives its count back at the end.
  qor::aip::ObjectRef<qor::aip::Font> fontImpl(qor::aip::Font::getOrCreate(fonts.add("Model Serif", "Bold")));
  qor::core::Font font(fontImpl.get());
  features->setFont(font);
  // 0.1 is stored as a 32-bit float and read back widened.
  features->setCharAttribute6(0.1);
  features->setCharAttribute11(-40);
  features->setCharAttribute9(true);
  // 25 is off the caps table and goes as engine 0, which reads back as 10.
  features->setFontCapsOption(25);
  // 25 given for the line cap reads back as 100.
  features->setLineCapType(25);
  // The second value, 215, makes no call, so 210 stays.
  features->setCharAttribute39(210);
  features->setCharAttribute39(215);
  features->setPaint56(qor::core::ArtColor(0.25));
  // Eight reals given; only the first six reach the engine.
  features->setRealArray({1, 2, 3, 4, 5, 6, 7, 8});
  features->setAngle(qor::core::Angle(30, 2));
  // Nothing reaches the characters until position28 applies the features to the range.
  word->position28(*features);

  // Read back over the same characters through another range.
  std::unique_ptr<TextRange> again = range("s");
  // 7 to 9 lie inside the characters just written.
  again->setRange(7, 9);
  std::unique_ptr<qor::core::TextCharFeatures> read = again->charFeatures26();
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->getCharAttribute6(size));
  EXPECT_EQ(size, double(0.1f)) << "reals travel as 32-bit floats";
  int32_t i = 0;
  EXPECT_TRUE(read->getCharAttribute11(i));
  EXPECT_EQ(i, -40);
  EXPECT_TRUE(read->getFontCapsOption(i));
  EXPECT_EQ(i, 10) << "25 went as engine 0";
  EXPECT_TRUE(read->getLineCapType(i));
  EXPECT_EQ(i, 100);
  EXPECT_TRUE(read->getCharAttribute39(i));
  EXPECT_EQ(i, 210) << "215 made no call";
  // readFont starts as another font so that its change below shows getFont wrote it.
  qor::aip::ObjectRef<qor::aip::Font> otherImpl(
      qor::aip::Font::getOrCreate(fonts.add("Model Sans", "Regular")));
  qor::core::Font readFont(otherImpl.get());
  ASSERT_TRUE(read->getFont(readFont));
  EXPECT_TRUE(readFont == font);
  qor::core::ArtColor paint;
  ASSERT_TRUE(read->getPaint56(paint));
  EXPECT_TRUE(paint == qor::core::ArtColor(0.25));
  // One value in, so the read's replacing of the contents shows.
  std::vector<double> reals{9};
  ASSERT_TRUE(read->getRealArray(reals));
  EXPECT_EQ(reals, (std::vector<double>{1, 2, 3, 4, 5, 6})) << "only six values reach the engine";
  qor::core::Angle angle;
  ASSERT_TRUE(read->getAngle(angle));
  EXPECT_DOUBLE_EQ(angle.degrees(), 30);

  // Over the whole text the attributes differ: unassigned. Enumerations and objects then leave the
  // out parameter alone, plain values still write it.
  std::unique_ptr<TextRange> whole = range("s");
  // Over 0 to 10 the first six characters have nothing assigned, so every attribute is mixed.
  std::unique_ptr<qor::core::TextCharFeatures> mixed = whole->charFeatures22();
  // Preset values show which getters leave the out parameter alone.
  i = 123;
  EXPECT_FALSE(mixed->getFontCapsOption(i));
  EXPECT_EQ(i, 123);
  reals = {9};
  EXPECT_FALSE(mixed->getRealArray(reals));
  EXPECT_EQ(reals, std::vector<double>{9});
  bool flag = true;
  EXPECT_FALSE(mixed->getCharAttribute9(flag));
  EXPECT_FALSE(flag) << "a plain getter writes what the engine left";

  // Clearing makes one call at the clearer's position and unassigns the attribute.
  read->clearCharAttribute11();
  // The clear reached the engine: the value read before is now unassigned.
  EXPECT_FALSE(read->getCharAttribute11(i));
  read->clearCharAttribute39();
  EXPECT_FALSE(read->getCharAttribute39(i));

  // position4 makes a separate engine object.
  std::unique_ptr<qor::core::TextCharFeatures> copy = read->position4();
  ASSERT_TRUE(copy);
  // A separate object: a size set on the copy leaves read's 0.1.
  EXPECT_TRUE(*copy != *read);
  copy->setCharAttribute6(3);
  ASSERT_TRUE(read->getCharAttribute6(size));
  EXPECT_EQ(size, double(0.1f));

  // A default features handle: getters return false and leave 7, position4 gives null, and the
  // setter returns without throwing.
  qor::core::TextCharFeatures empty;
  i = 7;
  EXPECT_FALSE(empty.getCharAttribute11(i));
  EXPECT_EQ(i, 7);
  EXPECT_EQ(empty.position4(), nullptr);
  empty.setCharAttribute11(3);
}

// An engine failure while the reals of an array are read: the exception passes, and the caller's vector
// has been emptied and holds the reals read before it.
TEST_F(TextModel, ARealArrayReadThatFailsLeavesTheRealsReadSoFar)
{
  doc = open("");
  frame("s", "Alpha");
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<qor::core::TextCharFeatures> f = r->charFeatures22();
  ASSERT_TRUE(f);
  // Three reals written and applied to the whole text, then read through new features.
  f->setRealArray({1.5, 2.5, 3.5});
  r->position28(*f);
  std::unique_ptr<qor::core::TextCharFeatures> read = r->charFeatures26();

  // Static so the captureless replacement can call the saved entry.
  static HostStubProc item;
  // The array-of-reals suite's table, whose entry 6 takes an index and a float out, as the
  // replacement's signature shows.
  HostStubProc* reals = app.publishTable(kAteSuites[kAteSuiteArrayReal].name, 1, 0);
  item = reals[6];
  // Index 0 goes to the saved entry; any later index fails with 9.
  reals[6] = reinterpret_cast<HostStubProc>(
      reinterpret_cast<void (*)()>(+[](AteArrayRealRef array, int32_t index, float* out) -> HostErr {
        if (index > 0)
          return 9;
        return ATE::slotAs<HostErr (*)(AteArrayRealRef, int32_t, float*)>(item)(array, index, out);
      }));
  // Four values already in the vector, so its emptying shows.
  std::vector<double> values{7, 8, 9, 10};
  try {
    read->getRealArray(values);
    // Reached only if no exception came out.
    ADD_FAILURE() << "the engine's failure passes";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, 9);
  }
  // Restored before the check, so teardown finds the suite as it was.
  reals[6] = item;
  // Emptied, then filled with the one real read before index 1 failed.
  EXPECT_EQ(values, std::vector<double>{1.5});
}

TEST_F(TextModel, RunsFollowTheFeaturesAndInspectorsReportMixedValues)
{
  doc = open("");
  // 16 characters: "Alpha beta\r" is 0 to 10, "Gamma" 11 to 15.
  frame("s", "Alpha beta\rGamma");
  std::unique_ptr<TextRange> r = range("s");
  // One features object serves both writes; the second changes its size to 18 and adds attribute
  // 21.
  std::unique_ptr<qor::core::TextCharFeatures> f = r->charFeatures22();
  r->setRange(0, 6);
  f->setCharAttribute6(12);
  r->position28(*f);
  r->setRange(6, 16);
  f->setCharAttribute6(18);
  f->setCharAttribute21(true);
  r->position28(*f);

  std::unique_ptr<qor::core::TextStory> story = r->story();
  Owned<TextRange> runs(story->runs());
  // "Alpha " has size 12; "beta\r" and "Gamma" share size 18, but the paragraph end splits them.
  ASSERT_EQ(runs.size(), 3u) << "a run ends where the features change and where a paragraph ends";
  EXPECT_EQ(runs[0].contents("|"), "Alpha ");
  EXPECT_EQ(runs[1].contents("|"), "beta|");
  EXPECT_EQ(runs[2].contents("|"), "Gamma");

  r->setRange(0, 16);
  std::unique_ptr<qor::core::TextCharInspector> inspector = r->charInspector();
  ASSERT_TRUE(inspector);
  // One value per distinct setting, in text order; attribute 11, never set, gives the single value
  // 0.
  EXPECT_EQ(inspector->charAttribute6Values(), (std::vector<double>{12, 18}));
  EXPECT_EQ(inspector->charAttribute21Values(), (std::vector<bool>{false, true}));
  EXPECT_EQ(inspector->charAttribute11Values(), (std::vector<int32_t>{0}));
  r->setRange(7, 9);
  EXPECT_EQ(r->charInspector()->charAttribute6Values(), (std::vector<double>{18})) << "one value: not mixed";

  // Paragraph features, and their inspector over two paragraphs.
  r->setRange(0, 3);
  // Characters 0 to 2 lie in the first paragraph, so the write below reaches only that paragraph.
  std::unique_ptr<qor::core::TextParaFeatures> pf = r->paraFeatures23();
  ASSERT_TRUE(pf);
  pf->setJustification5(210);
  pf->setParaAttribute20(4.5);
  pf->setLeadingType(20);
  r->position31(*pf);
  r->setRange(0, 16);
  std::unique_ptr<qor::core::TextParaInspector> pi = r->paraInspector();
  ASSERT_TRUE(pi);
  // The second paragraph keeps its defaults, read as 100, 0 and 10.
  EXPECT_EQ(pi->justification5Values(), (std::vector<int32_t>{210, 100}));
  EXPECT_EQ(pi->paraAttribute20Values(), (std::vector<double>{4.5, 0}));
  EXPECT_EQ(pi->leadingTypes(), (std::vector<int32_t>{20, 10}));
  // Over both paragraphs the justification differs, so it is unassigned.
  std::unique_ptr<qor::core::TextParaFeatures> both = r->paraFeatures27();
  int32_t j = 0;
  EXPECT_FALSE(both->getJustification5(j));
  // pf still holds the values set above, attribute 20 among them.
  pf->clearFeature101();
  double d = 0;
  EXPECT_FALSE(pf->getParaAttribute20(d)) << "the group clear takes 19 to 21";

  // A default inspector gives an empty list.
  EXPECT_TRUE(qor::core::TextParaInspector().paraAttribute6Values().empty());
}

// The inspector's object arrays: fonts as new handles the caller owns, paints as colours, real arrays
// widened from the engine's floats; enumerations converted, values off their tables included.
TEST_F(TextModel, InspectorsGiveFontsPaintsRealArraysAndConvertedEnumerations)
{
  doc = open("");
  frame("s", "Alpha beta");
  hostsim::Fonts& hostFonts = app.area<hostsim::Fonts>();
  qor::aip::ObjectRef<qor::aip::Font> serif(
      qor::aip::Font::getOrCreate(hostFonts.add("Model Serif", "Bold")));
  qor::aip::ObjectRef<qor::aip::Font> sans(
      qor::aip::Font::getOrCreate(hostFonts.add("Model Sans", "Regular")));
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<qor::core::TextCharFeatures> f = r->charFeatures22();
  ASSERT_TRUE(f);
  // First run 0 to 5, "Alpha ", then 6 to 9, "beta".
  r->setRange(0, 6);
  f->setFont(qor::core::Font(serif.get()));
  f->setPaint56(qor::core::ArtColor(0.25));
  f->setRealArray({1.5, 2});
  f->setFontCapsOption(40);
  f->setLineCapType(120);
  r->position28(*f);
  r->setRange(6, 10);
  f->setFont(qor::core::Font(sans.get()));
  f->setPaint56(qor::core::ArtColor(0.75));
  f->setRealArray({0.1});
  // Engine values off the tables, written past the client's conversion.
  std::unique_ptr<ATE::ICharFeatures> raw = f->ateCharFeatures();
  raw->setFontCapsOption(4);
  raw->setLineCapType(3);
  // Given back before the features are applied.
  raw.reset();
  r->position28(*f);

  r->setRange(0, 10);
  std::unique_ptr<qor::core::TextCharInspector> inspector = r->charInspector();
  ASSERT_TRUE(inspector);
  ASSERT_FALSE(inspector->isEmpty());
  Owned<qor::core::Font> fonts(inspector->fonts());
  // Two distinct fonts, each a new handle deleted by the Owned.
  ASSERT_EQ(fonts.size(), 2u) << "one handle per font the text uses";
  EXPECT_TRUE(fonts[0] == qor::core::Font(serif.get()));
  EXPECT_TRUE(fonts[1] == qor::core::Font(sans.get()));
  EXPECT_NE(fonts.items[0], fonts.items[1]);
  std::vector<qor::core::ArtColor> paints = inspector->paint56Values();
  ASSERT_EQ(paints.size(), 2u);
  EXPECT_TRUE(paints[0] == qor::core::ArtColor(0.25));
  EXPECT_TRUE(paints[1] == qor::core::ArtColor(0.75));
  EXPECT_EQ(inspector->realArrayValues(), (std::vector<std::vector<double>>{{1.5, 2}, {double(0.1f)}}))
      << "each real widened from the engine's float, not rounded to a decimal";
  EXPECT_EQ(inspector->fontCapsOptions(), (std::vector<int32_t>{40, 0})) << "engine 4 is off the table";
  EXPECT_EQ(inspector->lineCapTypes(), (std::vector<int32_t>{120, 100})) << "engine 3 reads as 100";

  // A copy made by assignment shares the object; a handle compares by it.
  std::unique_ptr<qor::core::TextCharInspector> other = range("s")->charInspector();
  ASSERT_TRUE(other);
  // Two inspectors from two reads are two objects, though they inspect the same text.
  EXPECT_TRUE(*other != *inspector);
  *other = *inspector;
  EXPECT_TRUE(*other == *inspector);
  // The count is that of inspector and other after the assignment.
  EXPECT_EQ(textCount(qor::core::implPointer(*inspector)), 2);
}

// Paragraph features carry character features and the composer engine.
TEST_F(TextModel, ParagraphFeaturesCarryCharacterFeaturesAndTheComposer)
{
  doc = open("");
  frame("s", "One\rTwo");
  std::unique_ptr<TextRange> r = range("s");
  // Characters 0 and 1 of "One", in the first paragraph.
  r->setRange(0, 2);
  std::unique_ptr<qor::core::TextParaFeatures> pf = r->paraFeatures23();
  std::unique_ptr<qor::core::TextCharFeatures> cf = r->charFeatures22();
  ASSERT_TRUE(pf && cf);
  cf->setCharAttribute6(7);
  // The character features ride in the paragraph features and are applied with them below.
  pf->setCharFeatures(*cf);
  pf->setComposerEngine(20);
  r->position31(*pf);

  std::unique_ptr<qor::core::TextParaFeatures> read = range("s")->paraFeatures23();
  // An empty handle, left empty when the read answers false.
  qor::core::TextCharFeatures got;
  int32_t composer = 0;
  EXPECT_FALSE(read->getCharFeatures(got)) << "the second paragraph has none";
  EXPECT_TRUE(got.isEmpty());
  EXPECT_FALSE(read->getComposerEngine(composer));
  EXPECT_EQ(composer, 0) << "an enumeration is left alone when unassigned";

  // 0 to 3 covers only the first paragraph, "One" and its end.
  r->setRange(0, 3);
  read = r->paraFeatures23();
  // got first shares cf's object, which is then counted twice.
  got = *cf;
  qor::aip::TextCharFeatures* before = qor::core::implPointer(*cf);
  ASSERT_EQ(textCount(before), 2);
  // The read replaces got's object with the paragraph's own, so got's count on cf's object is
  // given back.
  ASSERT_TRUE(read->getCharFeatures(got));
  EXPECT_TRUE(got != *cf) << "the paragraph's own character features";
  EXPECT_EQ(textCount(before), 1) << "the object the handle held before was given back";
  EXPECT_EQ(textCount(qor::core::implPointer(got)), 1) << "one count for the caller's handle";
  double size = 0;
  ASSERT_TRUE(got.getCharAttribute6(size));
  EXPECT_EQ(size, 7);
  ASSERT_TRUE(read->getComposerEngine(composer));
  EXPECT_EQ(composer, 20);

  // 30 is off the table and goes as engine 0; engine 2 reads as 0.
  read->setComposerEngine(30);
  ASSERT_TRUE(read->getComposerEngine(composer));
  EXPECT_EQ(composer, 10);
  // The engine features take the raw 2, past the client's conversion.
  std::unique_ptr<ATE::IParaFeatures> raw = read->ateParaFeatures();
  raw->setComposerEngine(2);
  ASSERT_TRUE(read->getComposerEngine(composer));
  EXPECT_EQ(composer, 0);
  raw.reset();
  read->clearComposerEngine();
  EXPECT_FALSE(read->getComposerEngine(composer));
  read->clearCharFeatures();
  EXPECT_FALSE(read->getCharFeatures(got));

  std::unique_ptr<qor::core::TextParaInspector> inspector = range("s")->paraInspector();
  ASSERT_TRUE(inspector);
  EXPECT_EQ(inspector->composerEngines(), (std::vector<int32_t>{20, 10}))
      << "the first paragraph's composer, then the default of the second";
}

TEST_F(TextModel, TabStopsAddedChangedAndRemoved)
{
  doc = open("");
  // "Name\tValue\rNext": two paragraphs, the first with a tab.
  frame("s", "Name\tValue\rNext");
  std::unique_ptr<TextRange> r = range("s"); // the engine's suites are acquired by now
  // A default engine set is made through the engine's suites, which the range above acquired;
  // without them the construction throws, as the last test shows.
  ATE::ITabStops freshSet;
  qor::aip::ObjectRef<qor::aip::TextTabStopSet> setImpl(
      qor::aip::TextTabStopSet::getTextTabStopSet(freshSet.ref()));
  // The client set shares the object; the ObjectRef's count is given back at the end of the test.
  qor::core::TextTabStopSet stops(setImpl.get());
  EXPECT_EQ(stops.size(), 0);

  // Makes a fresh engine stop and sets attribute 6 from the first argument and 4 from the second.
  auto newStop = [](double position, int32_t alignment) {
    ATE::ITabStop fresh;
    qor::aip::ObjectRef<qor::aip::TextTabStop> impl(qor::aip::TextTabStop::getTextTabStop(fresh.ref()));
    auto stop = std::make_unique<qor::core::TextTabStop>(impl.get());
    stop->setTabStopAttribute6(position);
    stop->setTabStopAttribute4(alignment);
    return stop;
  };
  // Added as 72, then 36.
  stops.add(*newStop(72, 20));
  stops.add(*newStop(36, 25));
  ASSERT_EQ(stops.size(), 2);
  std::unique_ptr<qor::core::TextTabStop> first = stops.item(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getTabStopAttribute6(), 36) << "the engine keeps its stops in position order";
  EXPECT_EQ(first->getTabStopAttribute4(), 10) << "25 went as engine 0";
  // 20 is on the table and reads back as 20.
  EXPECT_EQ(stops.item(1)->getTabStopAttribute4(), 20);

  // Changed: a stop at a position taken replaces the one there.
  first->setTabStopAttribute4(40);
  first->setTabStopAttribute9("x\xF0\x9D\x84\x9E"); // x and a character beyond 16 bits
  first->setTabStopAttribute11("ab");
  // Added again at 36, the position it already has: it replaces the stop there, and the count
  // stays 2.
  stops.add(*first);
  ASSERT_EQ(stops.size(), 2);
  std::unique_ptr<qor::core::TextTabStop> changed = stops.item(0);
  EXPECT_EQ(changed->getTabStopAttribute4(), 40);
  EXPECT_EQ(changed->getTabStopAttribute9(), "x\xF0\x9D\x84\x9E") << "every UTF-16 unit is passed";
  EXPECT_EQ(changed->getTabStopAttribute11(), "a");
  changed->setTabStopAttribute11("");
  EXPECT_EQ(changed->getTabStopAttribute11(), "a") << "the empty string sets nothing";

  // The set becomes a paragraph's tab stops and is read back through a range.
  r->setRange(0, 2);
  std::unique_ptr<qor::core::TextParaFeatures> pf = r->paraFeatures23();
  // The set becomes the tab stops of the first paragraph, where characters 0 and 1 lie.
  pf->setTabStops(stops);
  r->position31(*pf);
  std::unique_ptr<qor::core::TextParaFeatures> read = range("s")->paraFeatures23();
  qor::core::TextTabStopSet got;
  EXPECT_FALSE(read->getTabStops(got)) << "the second paragraph has none";
  // 0 to 4 reaches only the first paragraph.
  r->setRange(0, 4);
  ASSERT_TRUE(r->paraFeatures23()->getTabStops(got));
  EXPECT_EQ(got.size(), 2);

  // Removed.
  EXPECT_EQ(stops.item(2), nullptr);
  EXPECT_EQ(stops.item(-1), nullptr);
  // Out-of-range indexes remove nothing.
  stops.remove(-1);
  stops.remove(2);
  EXPECT_EQ(stops.size(), 2);
  // Index 0 is the stop at 36, leaving the one at 72.
  stops.remove(0);
  EXPECT_EQ(stops.size(), 1);
  EXPECT_EQ(stops.item(0)->getTabStopAttribute6(), 72);
  stops.removeAll();
  EXPECT_EQ(stops.size(), 0);
  EXPECT_EQ(got.size(), 2) << "the paragraph keeps its own stops";
  // The engine reference count with no iterator made.
  const int32_t before = engine().liveRefs();
  {
    auto walk = stops.begin();
    EXPECT_GT(engine().liveRefs(), before) << "the iterator holds an engine iterator";
  }
  EXPECT_EQ(engine().liveRefs(), before) << "and gives it back";
  {
    // Counted after the default set is made, so only the iterator's references add to it.
    qor::core::TextTabStopSet fresh;
    const int32_t withSet = engine().liveRefs();
    auto walk = fresh.begin();
    EXPECT_GT(engine().liveRefs(), withSet) << "over a new, empty engine set";
  }
  EXPECT_EQ(engine().liveRefs(), before);
  // A default set gives -1, where an engine set with no stops gave 0 above.
  EXPECT_EQ(qor::core::TextTabStopSet().size(), -1);
  EXPECT_EQ(qor::core::TextTabStop().getTabStopAttribute11(), "");
}

TEST_F(TextModel, StyleSetsOfARange)
{
  doc = open("");
  frame("s", "styled");
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<qor::core::TextCharStyleSet> charStyles = r->charStyles();
  std::unique_ptr<qor::core::TextParaStyleSet> paraStyles = r->paraStyles();
  ASSERT_TRUE(charStyles);
  ASSERT_TRUE(paraStyles);
  // A fresh frame has one style of each kind.
  EXPECT_EQ(charStyles->size(), 1);
  EXPECT_EQ(paraStyles->size(), 1);

  // The iterator: the one reference taken on the set to make it is given back before begin returns,
  // also when the engine refuses to make it.
  int32_t before = engine().liveRefs();
  // Tracing records every position reached while the iterator is made.
  engine().tracing = true;
  {
    auto it = charStyles->begin();
    EXPECT_EQ(engine().reached, (Trace{{kAteSuiteCharStyles, 0}, {kAteSuiteCharStyles, 1}}));
    EXPECT_EQ(engine().liveRefs(), before + 2) << "the iterator and the hold it has on its set";
  }
  EXPECT_EQ(engine().liveRefs(), before);
  engine().reached.clear();
  // The char styles iterator suite's table; entry 3 takes the set, an index and an iterator out,
  // so it is the one that makes the iterator here.
  HostStubProc* iterators = app.publishTable(kAteSuites[kAteSuiteCharStylesIterator].name, 1, 0);
  HostStubProc make = iterators[3];
  // Replaced by an entry that always fails with 7.
  iterators[3] = reinterpret_cast<HostStubProc>(reinterpret_cast<void (*)()>(
      +[](AteCharStylesRef, int32_t, AteCharStylesIteratorRef*) -> HostErr { return 7; }));
  EXPECT_THROW(charStyles->begin(), ATE::Exception);
  iterators[3] = make;
  // The set was reached as before; the refusal came after.
  EXPECT_EQ(engine().reached, (Trace{{kAteSuiteCharStyles, 0}, {kAteSuiteCharStyles, 1}}));
  // The hold taken on the set was given back despite the throw.
  EXPECT_EQ(engine().liveRefs(), before);
  engine().tracing = false;

  engine().calls.clear();
  // One call for the char styles and one for the paragraph styles over r; the empty range and the
  // empty style make none.
  charStyles->position5();
  paraStyles->position7(*r);
  paraStyles->position7(TextRange());
  charStyles->position8(qor::core::TextCharStyle(), 0);
  ASSERT_EQ(engine().calls.size(), 2u) << "nothing for an empty range or style";
  EXPECT_EQ(engine().calls[0].position, 5);
  EXPECT_EQ(engine().calls[0].suite, kAteSuiteCharStyles);
  EXPECT_EQ(engine().calls[1].suite, kAteSuiteParaStyles);
  // A default set: size -1 and an iterator with nothing behind it.
  qor::core::TextCharStyleSet empty;
  EXPECT_EQ(empty.size(), -1);
  engine().calls.clear();
  engine().reached.clear();
  engine().tracing = true;
  const int32_t refs = engine().liveRefs();
  {
    auto none = empty.begin();
    EXPECT_EQ(engine().liveRefs(), refs) << "an empty set's iterator holds no engine iterator";
  }
  engine().tracing = false;
  EXPECT_TRUE(engine().calls.empty());
  EXPECT_TRUE(engine().reached.empty());
}

// A style of the engine passed to its set by index: the index is checked against the size first, and
// the style's reference taken for the call is given back.
TEST_F(TextModel, AStyleGoesToItsSetAtAnIndexBelowTheSize)
{
  doc = open("");
  frame("s", "styled");
  std::unique_ptr<qor::core::TextCharStyleSet> styles = range("s")->charStyles();
  ASSERT_TRUE(styles);
  // An engine style named "Emphasis", made outside any set.
  hostsim::TextEngine::Object made{hostsim::TextEngine::Kind::CharStyle};
  made.name = "Emphasis";
  const auto styleRef = static_cast<AteCharStyleRef>(engine().create(std::move(made)));
  // The style object takes a reference of its own to the engine style.
  auto* impl = new qor::aip::TextCharStyle(styleRef);
  ATE::releaseAt(kAteSuiteCharStyle, styleRef); // the style object holds a reference of its own
  qor::core::TextCharStyle style(impl);
  ASSERT_EQ(textCount(impl), 2) << "the maker's count and the handle's";
  // The maker's count is dropped; the handle's count keeps the object.
  impl->release();
  int32_t before = engine().liveRefs();

  engine().calls.clear();
  engine().tracing = true;
  // The set holds one style, so index 0 is below its size: the size is read, then the style goes
  // at 8 with the value 0.
  styles->position8(style, 0);
  EXPECT_EQ(engine().reached, (Trace{{kAteSuiteCharStyles, 4}, {kAteSuiteCharStyles, 8}}));
  ASSERT_EQ(engine().calls.size(), 1u);
  EXPECT_EQ(engine().calls[0].position, 8);
  EXPECT_EQ(engine().calls[0].value, 0);
  engine().reached.clear();
  // Index 1 equals the size.
  styles->position8(style, 1);
  EXPECT_EQ(engine().reached, (Trace{{kAteSuiteCharStyles, 4}})) << "an index at the size: the size only";
  engine().reached.clear();
  styles->position8(style, -1);
  EXPECT_TRUE(engine().reached.empty()) << "a negative index: no call";
  engine().tracing = false;
  EXPECT_EQ(engine().liveRefs(), before) << "the style's reference for the call was given back";
}

// Every operation of a range set and of a story set reaches the engine at its own position (positions
// 0 to 2, the references and null tests, are left out of the comparison).
TEST_F(TextModel, RangeSetAndStorySetOperationsReachTheirPositions)
{
  doc = open("");
  frame("one", "first story", 0);
  frame("two", "second\rstory", 50);
  // this-> is needed because the local name hides the fixture's method from its own initializer
  // on.
  std::unique_ptr<TextRange> range = this->range("one");
  std::unique_ptr<qor::core::TextStory> story = range->story();
  // The document's two stories.
  std::unique_ptr<qor::core::TextStorySet> stories = story->stories();
  ASSERT_TRUE(stories);
  std::unique_ptr<qor::core::TextRangeSet> set = stories->rangeSet10();
  ASSERT_TRUE(set);
  std::unique_ptr<qor::core::TextCharFeatures> cf = set->charFeatures15();
  std::unique_ptr<qor::core::TextParaFeatures> pf = set->paraFeatures16();
  ASSERT_TRUE(cf && pf);

  // On one set of two ranges: "add" makes it three, "rangeAt(0)" reads the size and item 0,
  // "position35(2)" reads the size and takes the set back to two, so 2 is at the size for the rows
  // after. The contents row reads the count at 4 and each of the two ranges at 33 before 29.
  const Row<qor::core::TextRangeSet> setRows[] = {
      {"size", [](auto& s, auto&) { s.size(); }, {4}},
      {"rangeSet7, then the throwaway set of the new object", [](auto& s, auto&) { s.rangeSet7(); }, {7, 3}},
      {"paragraphs", [](auto& s, auto&) { Owned<TextPara>(s.paragraphs()); }, {8}},
      {"words: a new set and an add per word",
       [](auto& s, auto&) { Owned<TextWord>(s.words()); },
       {9, 3, 32, 3, 32, 3, 32, 3, 32}},
      {"runs", [](auto& s, auto&) { Owned<TextRange>(s.runs()); }, {10}},
      {"charInspector", [](auto& s, auto&) { s.charInspector(); }, {11}},
      {"paraInspector", [](auto& s, auto&) { s.paraInspector(); }, {12}},
      {"position13", [](auto& s, auto&) { s.position13(); }, {13}},
      {"position14", [](auto& s, auto&) { s.position14(); }, {14}},
      {"charFeatures15", [](auto& s, auto&) { s.charFeatures15(); }, {15}},
      {"paraFeatures16", [](auto& s, auto&) { s.paraFeatures16(); }, {16}},
      {"position17", [](auto& s, auto&) { EXPECT_FALSE(s.position17()); }, {17}},
      {"position18", [](auto& s, auto&) { EXPECT_TRUE(s.position18()); }, {18}},
      {"charFeatures19", [](auto& s, auto&) { s.charFeatures19(); }, {19}},
      {"position21", [](auto& s, auto& a) { s.position21(*a.cf); }, {21}},
      {"position22", [](auto& s, auto& a) { s.position22(*a.cf); }, {22}},
      {"position23", [](auto& s, auto&) { s.position23(); }, {23}},
      {"paraFeatures20", [](auto& s, auto&) { s.paraFeatures20(); }, {20}},
      {"position24", [](auto& s, auto& a) { s.position24(*a.pf); }, {24}},
      {"position25", [](auto& s, auto& a) { s.position25(*a.pf); }, {25}},
      {"position26", [](auto& s, auto&) { s.position26(); }, {26}},
      {"position27", [](auto& s, auto&) { s.position27(9); }, {27}},
      {"position28", [](auto& s, auto&) { s.position28(); }, {28}},
      {"contents: the ranges' sizes, then the text", [](auto& s, auto&) { s.contents(""); }, {4, 33, 33, 29}},
      {"position31", [](auto& s, auto&) { s.position31(40); }, {31}},
      {"add", [](auto& s, auto& a) { s.add(*a.range); }, {32}},
      {"rangeAt", [](auto& s, auto&) { EXPECT_TRUE(s.rangeAt(0)); }, {4, 33}},
      {"position35", [](auto& s, auto&) { s.position35(2); }, {4, 35}},
      {"position34", [](auto& s, auto&) { s.position34(); }, {34}},
      {"rangeAt at the size: the size only", [](auto& s, auto&) { EXPECT_FALSE(s.rangeAt(2)); }, {4}},
      {"rangeAt(-1): nothing", [](auto& s, auto&) { EXPECT_FALSE(s.rangeAt(-1)); }, {}},
      {"position35 at the size: the size only", [](auto& s, auto&) { s.position35(2); }, {4}},
      {"position35(-1): nothing", [](auto& s, auto&) { s.position35(-1); }, {}},
      {"position31 off the table: nothing",
       [](auto& s, auto&) { s.position31(0), s.position31(15), s.position31(50); },
       {}},
      {"add of an empty range: nothing", [](auto& s, auto&) { s.add(TextRange()); }, {}},
      {"position21 with empty features: nothing",
       [](auto& s, auto&) { s.position21(qor::core::TextCharFeatures()); },
       {}},
  };
  // The story set's rows use the story.
  Args args{range.get(), cf.get(), pf.get(), story.get()};
  expectPositions(setRows, *set, args, kAteSuiteTextRanges);

  // An empty set calls nothing and gives -1, false, null, an empty list or the empty string.
  qor::core::TextRangeSet empty;
  // Both traces cleared and tracing on: nothing the empty set does may reach the engine.
  engine().reached.clear();
  engine().calls.clear();
  engine().tracing = true;
  EXPECT_EQ(empty.size(), -1);
  EXPECT_FALSE(empty.rangeSet7());
  EXPECT_EQ(Owned<TextPara>(empty.paragraphs()).size() + Owned<TextWord>(empty.words()).size() +
                Owned<TextRange>(empty.runs()).size(),
            0u);
  EXPECT_FALSE(empty.charInspector() || empty.paraInspector());
  EXPECT_FALSE(empty.charFeatures15() || empty.paraFeatures16());
  EXPECT_FALSE(empty.charFeatures19() || empty.paraFeatures20());
  EXPECT_FALSE(empty.position17() || empty.position18());
  EXPECT_EQ(empty.contents("\n"), "");
  EXPECT_FALSE(empty.rangeAt(0));
  // Void operations on the empty set, listed only for the calls they must not make.
  empty.position13(), empty.position14(), empty.position23(), empty.position26(), empty.position27(1);
  empty.position28(), empty.position31(10), empty.position34(), empty.position35(0);
  empty.position21(*cf), empty.position22(*cf), empty.position24(*pf), empty.position25(*pf);
  empty.add(*range);
  engine().tracing = false;
  EXPECT_TRUE(engine().reached.empty() && engine().calls.empty()) << "an empty set calls nothing";

  // A set handed out and the set it came from live on without each other.
  std::unique_ptr<qor::core::TextRangeSet> copy = set->rangeSet7();
  // A set made from set and dropped again leaves set whole.
  ASSERT_TRUE(copy);
  copy.reset();
  const std::string text = set->contents("|");
  // 11 + 12 characters with no separator added; "|" stands in for the one paragraph end without
  // changing the length.
  EXPECT_EQ(text.size(), 23u);
  copy = set->rangeSet7();
  // The source set goes first; the copy still reads the same text.
  set.reset();
  EXPECT_EQ(copy->contents("|"), text);

  // The story set's suite has its size at 3; storyAt reads it before item 16, and past the end
  // only the size.
  const Row<qor::core::TextStorySet> storiesRows[] = {
      {"size", [](auto& s, auto&) { EXPECT_EQ(s.size(), 2); }, {3}},
      {"position6", [](auto& s, auto&) { EXPECT_TRUE(s.position6()); }, {6}},
      {"position7", [](auto& s, auto&) { EXPECT_TRUE(s.position7()); }, {7}},
      {"position8", [](auto& s, auto& a) { s.position8(*a.story); }, {8}},
      {"position9", [](auto& s, auto&) { s.position9(); }, {9}},
      {"rangeSet10", [](auto& s, auto&) { EXPECT_TRUE(s.rangeSet10()); }, {10}},
      {"rangeSet11", [](auto& s, auto&) { EXPECT_TRUE(s.rangeSet11()); }, {11}},
      {"paragraphs", [](auto& s, auto&) { Owned<TextPara>(s.paragraphs()); }, {12}},
      {"words", [](auto& s, auto&) { Owned<TextWord>(s.words()); }, {13}},
      {"runs", [](auto& s, auto&) { Owned<TextRange>(s.runs()); }, {14}},
      {"storyAt", [](auto& s, auto&) { EXPECT_TRUE(s.storyAt(1)); }, {3, 16}},
      {"storyAt past the end: the size only", [](auto& s, auto&) { EXPECT_FALSE(s.storyAt(2)); }, {3}},
      {"position17", [](auto& s, auto&) { s.position17(); }, {17}},
      {"position18", [](auto& s, auto&) { s.position18(); }, {18}},
  };
  expectPositions(storiesRows, *stories, args, kAteSuiteStories);
}

// Every operation of a range reaches the engine at its own position with what it passes on; an empty
// range calls nothing and gives 0, false, null, an empty list or the empty string. Each row's operation
// answers whether its result is the one an empty range gives.
TEST_F(TextModel, RangeOperationsReachTheirPositionsAndAnEmptyRangeNone)
{
  doc = open("");
  frame("s", "Alpha beta\rGamma");
  // Both r and other cover the whole text.
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<TextRange> other = range("s");
  std::unique_ptr<qor::core::TextStory> story = r->story();
  std::unique_ptr<qor::core::TextCharFeatures> cf = r->charFeatures22();
  std::unique_ptr<qor::core::TextParaFeatures> pf = r->paraFeatures23();
  ASSERT_TRUE(other && story && cf && pf);

  // op answers whether its result is the one an empty range gives; on the real range the answer is
  // ignored.
  struct RangeRow
  {
    const char* what;
    bool (*op)(TextRange&, const Args&);
    std::vector<int32_t> positions;
  };
  using qor::core::TextCharFeatures;
  using qor::core::TextParaFeatures;
  // Rows run in order on r: setStart and setEnd narrow it, and setRange(0, 16) widens it to the
  // whole text again for the rows after.
  const RangeRow rows[] = {
      {"position38", [](TextRange& r, const Args&) { return !r.position38(); }, {38}},
      {"start", [](TextRange& r, const Args&) { return r.start() == 0; }, {3}},
      {"setStart", [](TextRange& r, const Args&) { return r.setStart(1), true; }, {4}},
      {"end", [](TextRange& r, const Args&) { return r.end() == 0; }, {5}},
      {"setEnd", [](TextRange& r, const Args&) { return r.setEnd(15), true; }, {6}},
      {"size", [](TextRange& r, const Args&) { return r.size() == 0; }, {7}},
      {"setRange", [](TextRange& r, const Args&) { return r.setRange(0, 16), true; }, {35}},
      {"position36(20) passes 1", [](TextRange& r, const Args&) { return r.position36(20), true; }, {36}},
      {"position36(15) calls nothing", [](TextRange& r, const Args&) { return r.position36(15), true; }, {}},
      {"position37", [](TextRange& r, const Args&) { return r.position37(2) == 0; }, {37}},
      {"story", [](TextRange& r, const Args&) { return !r.story(); }, {8}},
      {"setStory", [](TextRange& r, const Args& a) { return r.setStory(*a.story), true; }, {34}},
      {"setStory with an empty story calls nothing",
       [](TextRange& r, const Args&) { return r.setStory(qor::core::TextStory()), true; },
       {}},
      {"rangeSet9", [](TextRange& r, const Args&) { return !r.rangeSet9(); }, {9}},
      {"textFrames",
       [](TextRange& r, const Args&) { return Owned<qor::core::TextArt>(r.textFrames()).size() == 0; },
       {10}},
      {"paragraphs",
       [](TextRange& r, const Args&) { return Owned<TextPara>(r.paragraphs()).size() == 0; },
       {11}},
      {"words", [](TextRange& r, const Args&) { return Owned<TextWord>(r.words()).size() == 0; }, {12}},
      {"runs", [](TextRange& r, const Args&) { return Owned<TextRange>(r.runs()).size() == 0; }, {13}},
      {"charInspector", [](TextRange& r, const Args&) { return !r.charInspector(); }, {14}},
      {"paraInspector", [](TextRange& r, const Args&) { return !r.paraInspector(); }, {15}},
      {"charStyles", [](TextRange& r, const Args&) { return !r.charStyles(); }, {16}},
      {"position18", [](TextRange& r, const Args&) { return !r.position18("x"); }, {18}},
      {"position20", [](TextRange& r, const Args&) { return r.position20(), true; }, {20}},
      {"paraStyles", [](TextRange& r, const Args&) { return !r.paraStyles(); }, {17}},
      {"position19", [](TextRange& r, const Args&) { return !r.position19(""); }, {19}},
      {"position21", [](TextRange& r, const Args&) { return r.position21(), true; }, {21}},
      {"charFeatures22", [](TextRange& r, const Args&) { return !r.charFeatures22(); }, {22}},
      {"paraFeatures23", [](TextRange& r, const Args&) { return !r.paraFeatures23(); }, {23}},
      {"position24", [](TextRange& r, const Args&) { return !r.position24(); }, {24}},
      {"charFeatures26", [](TextRange& r, const Args&) { return !r.charFeatures26(); }, {26}},
      {"position28", [](TextRange& r, const Args& a) { return r.position28(*a.cf), true; }, {28}},
      {"position28 with empty features calls nothing",
       [](TextRange& r, const Args&) { return r.position28(TextCharFeatures()), true; },
       {}},
      {"position29", [](TextRange& r, const Args& a) { return r.position29(*a.cf), true; }, {29}},
      {"position30", [](TextRange& r, const Args&) { return r.position30(), true; }, {30}},
      {"position25", [](TextRange& r, const Args&) { return !r.position25(); }, {25}},
      {"paraFeatures27", [](TextRange& r, const Args&) { return !r.paraFeatures27(); }, {27}},
      {"position31", [](TextRange& r, const Args& a) { return r.position31(*a.pf), true; }, {31}},
      {"position32", [](TextRange& r, const Args& a) { return r.position32(*a.pf), true; }, {32}},
      {"position32 with empty features calls nothing",
       [](TextRange& r, const Args&) { return r.position32(TextParaFeatures()), true; },
       {}},
      {"position33", [](TextRange& r, const Args&) { return r.position33(), true; }, {33}},
      {"position41", [](TextRange& r, const Args& a) { return r.position41(*a.range), true; }, {41}},
      {"position39", [](TextRange& r, const Args&) { return r.position39("t"), true; }, {39}},
      {"position42", [](TextRange& r, const Args& a) { return r.position42(*a.range), true; }, {42}},
      {"position40", [](TextRange& r, const Args&) { return r.position40("t"), true; }, {40}},
      {"contents: the count, then the copy",
       [](TextRange& r, const Args&) { return r.contents("\n").empty(); },
       {7, 43}},
      {"position46 with a flag", [](TextRange& r, const Args&) { return r.position46(true), true; }, {46}},
      {"position46 without", [](TextRange& r, const Args&) { return r.position46(), true; }, {46}},
      {"position48(30) passes 2", [](TextRange& r, const Args&) { return r.position48(30), true; }, {48}},
      {"position48(15) calls nothing", [](TextRange& r, const Args&) { return r.position48(15), true; }, {}},
      {"position49", [](TextRange& r, const Args&) { return r.position49(), true; }, {49}},
      {"position50", [](TextRange& r, const Args&) { return r.position50(), true; }, {50}},
  };
  // other is the range passed to position41 and position42.
  const Args args{other.get(), cf.get(), pf.get(), story.get()};
  TextRange empty;
  for (const RangeRow& row : rows) {
    // Labels every failure in the iteration with the row.
    SCOPED_TRACE(row.what);
    engine().reached.clear();
    engine().tracing = true;
    // Only the trace of the real range is compared.
    row.op(*r, args);
    EXPECT_EQ(positionsOf(kAteSuiteTextRange), row.positions);
    engine().reached.clear();
    engine().calls.clear();
    // The same operation on the empty range, with both traces cleared first.
    EXPECT_TRUE(row.op(empty, args)) << "the result of an empty range";
    engine().tracing = false;
    EXPECT_TRUE(engine().reached.empty() && engine().calls.empty()) << "an empty range calls nothing";
  }
}

// Results the engine answers with a null object: no handle, an empty walk, and no implementation object
// made for them.
HostErr answerNull(void*, void** out)
{
  *out = nullptr;
  // Success with a null object: the getters must hand out nothing for it.
  return kHostNoErr;
}
// The same answer for an item getter, which takes an index, as the range set's entry 33 does.
HostErr answerNullItem(void*, int32_t, void** out)
{
  *out = nullptr;
  return kHostNoErr;
}

TEST_F(TextModel, GettersTheEngineAnswersWithNullGiveNothing)
{
  doc = open("");
  frame("s", "Alpha beta");
  std::unique_ptr<TextRange> r = range("s");
  ASSERT_TRUE(r);
  std::unique_ptr<qor::core::TextRangeSet> set = r->rangeSet9();
  ASSERT_TRUE(set);
  // The range suite's getters that answer with an object.
  const int32_t getters[] = {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 22, 23, 26, 27, 38};
  HostStubProc* table = app.publishTable(kAteSuites[kAteSuiteTextRange].name, 1, 0);
  // Each replaced entry is kept to be restored.
  std::map<int32_t, HostStubProc> saved;
  for (int32_t position : getters) {
    saved[position] = table[position];
    // The function goes through a plain function pointer type into the table's entry type.
    table[position] = reinterpret_cast<HostStubProc>(reinterpret_cast<void (*)()>(&answerNull));
  }
  EXPECT_EQ(r->position38(), nullptr);
  EXPECT_EQ(r->story(), nullptr);
  EXPECT_EQ(r->rangeSet9(), nullptr);
  EXPECT_EQ(Owned<qor::core::TextArt>(r->textFrames()).size(), 0u);
  EXPECT_EQ(Owned<TextPara>(r->paragraphs()).size(), 0u);
  EXPECT_EQ(Owned<TextWord>(r->words()).size(), 0u);
  EXPECT_EQ(Owned<TextRange>(r->runs()).size(), 0u);
  EXPECT_EQ(r->charInspector(), nullptr);
  EXPECT_EQ(r->paraInspector(), nullptr);
  EXPECT_EQ(r->charStyles(), nullptr);
  EXPECT_EQ(r->paraStyles(), nullptr);
  EXPECT_EQ(r->charFeatures22(), nullptr);
  EXPECT_EQ(r->paraFeatures23(), nullptr);
  EXPECT_EQ(r->charFeatures26(), nullptr);
  EXPECT_EQ(r->paraFeatures27(), nullptr);
  for (const auto& [position, slot] : saved)
    table[position] = slot;

  // The same for a range set, whose item the engine answers with null too.
  const int32_t setGetters[] = {7, 8, 9, 10, 11, 12, 15, 16, 19, 20, 33};
  HostStubProc* setTable = app.publishTable(kAteSuites[kAteSuiteTextRanges].name, 1, 0);
  saved.clear();
  for (int32_t position : setGetters) {
    saved[position] = setTable[position];
    setTable[position] = position == 33
                             ? reinterpret_cast<HostStubProc>(reinterpret_cast<void (*)()>(&answerNullItem))
                             : reinterpret_cast<HostStubProc>(reinterpret_cast<void (*)()>(&answerNull));
  }
  EXPECT_EQ(set->rangeSet7(), nullptr);
  EXPECT_EQ(Owned<TextPara>(set->paragraphs()).size(), 0u);
  EXPECT_EQ(Owned<TextWord>(set->words()).size(), 0u);
  EXPECT_EQ(Owned<TextRange>(set->runs()).size(), 0u);
  EXPECT_EQ(set->charInspector(), nullptr);
  EXPECT_EQ(set->paraInspector(), nullptr);
  EXPECT_EQ(set->charFeatures15(), nullptr);
  EXPECT_EQ(set->paraFeatures16(), nullptr);
  EXPECT_EQ(set->charFeatures19(), nullptr);
  EXPECT_EQ(set->paraFeatures20(), nullptr);
  EXPECT_EQ(set->rangeAt(0), nullptr);
  for (const auto& [position, slot] : saved)
    setTable[position] = slot;

  qor::aip::PluginGlobals* g = qor::aip::wrapperGlobals();
  ASSERT_TRUE(g);
  // No wrapper object was made for any null answer.
  EXPECT_EQ(g->textRangeWrappers.size(), 1u) << "the range's own object only";
  EXPECT_EQ(g->textRangeSetWrappers.size(), 1u) << "the set's own object only";
  EXPECT_EQ(g->storyWrappers.size() + g->charFeaturesWrappers.size() + g->paraFeaturesWrappers.size() +
                g->charInspectorWrappers.size() + g->paraInspectorWrappers.size() +
                g->charStyleSetWrappers.size() + g->paraStyleSetWrappers.size(),
            0u);
}

TEST_F(TextModel, BridgesWrapAndUnwrapEveryFamily)
{
  doc = open("");
  frame("s", "one two");
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<qor::core::TextStory> story = r->story();
  qor::aip::TextStory* impl = qor::core::implPointer(*story);
  ASSERT_TRUE(impl);
  // The count before wrapping; a wrapped handle adds one and gives it back at the end of its
  // scope.
  int32_t before = textCount(impl);
  {
    qor::core::TextStory wrapped = qor::core::wrapTextStory(impl);
    EXPECT_TRUE(wrapped == *story);
    EXPECT_EQ(textCount(impl), before + 1);
  }
  EXPECT_EQ(textCount(impl), before);
  std::unique_ptr<qor::core::TextRangeSet> set = r->rangeSet9();
  // Each bridge gives a handle equal to the one it came from.
  EXPECT_TRUE(qor::core::wrapTextRangeSet(qor::core::implPointer(*set)) == *set);
  std::unique_ptr<qor::core::TextCharFeatures> f = r->charFeatures22();
  EXPECT_TRUE(qor::core::wrapTextCharFeatures(qor::core::implPointer(*f)) == *f);
  Owned<TextPara> paragraphs(story->paragraphs());
  EXPECT_TRUE(qor::core::wrapTextPara(qor::core::implPointer(paragraphs[0])) == paragraphs[0]);
  // A default handle has no implementation object.
  EXPECT_EQ(qor::core::implPointer(qor::core::TextStory()), nullptr);
}

} // namespace textModelTest

namespace textModelTest {

// An inspector handle made while memory runs out: whichever allocation fails, the handle leaves nothing
// behind and the object keeps its count. The host refuses one suite the block asks for, so the lookup
// by the engine reference allocates (and can fail) on every run; a suite whose acquisition failed that
// way is asked for again later.
TEST_F(TextModel, AnInspectorHandleThatCannotBeMadeLeavesNothingBehind)
{
  // Refused before the first text object is made, so the block's acquisition of this suite fails
  // from the start.
  app.refuseSuite(kAteSuites[kAteSuiteSpell].name, kAteSuites[kAteSuiteSpell].version);
  doc = open("");
  frame("s", "Alpha");
  std::unique_ptr<TextRange> r = range("s");
  std::unique_ptr<qor::core::TextCharInspector> held = r->charInspector();
  ASSERT_TRUE(held);
  qor::aip::TextCharInspector* object = qor::core::implPointer(*held);
  // The object's count with only held on it.
  const int32_t count = textCount(object);
  int lookupFailures = 0;
  // Allocation number failAt fails; the loop moves on until a handle is made with no failure.
  for (int failAt = 1; failAt < 50; ++failAt) {
    std::unique_ptr<qor::core::TextCharInspector> made;
    failingAllocations::arm(failAt);
    try {
      made = std::make_unique<qor::core::TextCharInspector>(object);
    } catch (const std::bad_alloc&) {
    }
    // Disarmed before the checks so their own allocations do not fail.
    failingAllocations::disarm();
    if (made) {
      EXPECT_EQ(textCount(object), count + 1);
      break;
    }
    // Failures past the first allocation are counted as the lookup's.
    if (failAt > 1)
      ++lookupFailures;
    // After each failure no allocated block remains and the object's count is unchanged.
    EXPECT_EQ(failingAllocations::liveBlocks(), 0) << "allocation " << failAt << " failing";
    EXPECT_EQ(textCount(object), count);
  }
  EXPECT_GT(lookupFailures, 0) << "the lookup allocated";
  // The suite is given again; the next handle asks for it anew.
  app.refuseSuite(kAteSuites[kAteSuiteSpell].name, kAteSuites[kAteSuiteSpell].version, false);
  qor::core::TextCharInspector again(object);
  // The pointer is now filled.
  EXPECT_NE(qor::aip::ateSuitePointers[kAteSuiteSpell], nullptr);
}

TEST_F(TextModel, ASuiteNotAcquiredFailsInsteadOfBeingCalledThrough)
{
  // No text object was made yet, so no text-engine suite is held: every call is refused with an
  // exception, and the common positions are harmless.
  try {
    // No suite is held yet, so constructing a tab stop set already throws.
    ATE::ITabStops set;
    FAIL() << "made a set without the suite";
  } catch (const ATE::Exception& e) {
    // The exception carries a nonzero error.
    EXPECT_NE(e.error, 0);
  }
  ATE::IStory story;
  // A default engine story is a null reference, and copying it makes no call.
  EXPECT_TRUE(story.isNull());
  ATE::IStory copy(story);
  // The suite is not held, so the call throws instead of going through an empty pointer.
  EXPECT_THROW(copy.getSize(), ATE::Exception);
}

} // namespace textModelTest
