// The text the artwork needs: the text part of art, text ranges over the simulated text engine (their
// contents, bounds and counting), the character under a hit on a text frame, and text in SVG.
#include "../artwork/artworkFixture.h"
#include "aip/qoraipArt.h"
#include "aip/qoraipHitData.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextRange.h"
#include "aip/qoraipTextStory.h"
#include "core/qorcoreHitData.h"
#include "core/qorcoreTextRange.h"
#include "document/Art.h"
#include "document/Document.h"
#include "document/Workspace.h"
#include "sdk/qorATEException.h"
#include "support/textCount.h"
#include "svg/Svg.h"
#include "text/Text.h"

#include <memory>

namespace textTest {
using qor::aip::ArtboardPoint;

// Fixture for every text test in this file, built on the artwork fixture: each test opens a
// drawing into doc, and TearDown then checks that no text range wrapper is left in the plug-in
// globals and that the engine holds no live reference. Every range a test takes must therefore be
// released before the test ends, either through RangePtr or by an explicit release().
class Text : public artworktest::Artwork {
protected:
  void TearDown() override
  {
    // The wrapper check runs only when plug-in globals exist; the engine check always runs, and
    // both run before the base fixture's own TearDown.
    if (qor::aip::PluginGlobals* globals = qor::aip::wrapperGlobals()) {
      EXPECT_EQ(globals->textRangeWrappers.size(), 0u) << "every text range was released";
    }
    EXPECT_EQ(engine().liveRefs(), 0) << "every engine reference was given back";
    Artwork::TearDown();
  }

  // The simulated text engine is an area of app, so every test reads the same engine through this
  // accessor: its live reference count, its recorded calls and its text models.
  hostsim::TextEngine& engine() { return app.area<hostsim::TextEngine>(); }

  // The range of the whole frame with the given id, one count for the caller.
  qor::aip::TextRange* frameRange(const char* id)
  {
    // The Art wrapper is built from the handle of the frame found by id; textArt()->textRange()
    // hands back a range that already holds one count for the caller.
    qor::aip::Art art(handleOf(doc->findById(id)));
    return art.textArt()->textRange();
  }

  // A frame whose story is set directly, for texts that SVG cannot carry ("\r\n", control characters).
  hostsim::Art* frameWithStory(const std::string& story)
  {
    // The frame is made at the origin with the story exactly as given, bypassing SVG parsing; its
    // svgId of "s" is what lets frameRange("s") find it, and it is put first in the front layer's
    // group.
    hostsim::Art* frame = hostsim::TextEngine::newFrame(*doc, story, {0, 0});
    frame->svgId = "s";
    doc->layers.front()->group->insertFirst(frame);
    return frame;
  }

  // Ranges are reference counted, so the deleter calls release() instead of delete; a RangePtr
  // going out of scope gives back the caller's count that TearDown checks for.
  struct Release {
    void operator()(qor::aip::TextRange* r) const { r->release(); }
  };
  using RangePtr = std::unique_ptr<qor::aip::TextRange, Release>;

  // Null until a test calls open(); a test that closes its documents itself sets it back to null.
  hostsim::Document* doc = nullptr;
};

TEST_F(Text, TextPartOfTextAndOtherArt)
{
  doc = open("<text id='t' x='10' y='30'>Hello</text><path id='p' d='M0 0 L10 10'/>");
  qor::aip::Art text(handleOf(doc->findById("t")));
  qor::aip::TextArt* part = text.textArt();
  ASSERT_NE(part, nullptr);
  // textArt() builds the text part once and caches it on the Art, so the second call returns the
  // very same pointer.
  EXPECT_EQ(text.textArt(), part) << "made once and kept";
  EXPECT_EQ(part->art, &text);
  EXPECT_FALSE(part->ownsArt);
  EXPECT_FALSE(part->ateTextFrame().isNull());
  RangePtr range(part->textRange());
  ASSERT_TRUE(range);
  EXPECT_EQ(textCount(range), 1);
  EXPECT_EQ(range->start(), 0);
  EXPECT_EQ(range->end(), 5);
  EXPECT_EQ(range->size(), 5);
  EXPECT_EQ(range->contents("\n"), "Hello");

  qor::aip::Art path(handleOf(doc->findById("p")));
  EXPECT_TRUE(path.textArt()->ateTextFrame().isNull());
  // Art with no text frame yields a null range, so there is nothing to release here.
  EXPECT_EQ(path.textArt()->textRange(), nullptr) << "no text frame, no range";

  // A text part that owns its art deletes it (the sanitizer sees a leak otherwise).
  qor::aip::TextArt owning(new qor::aip::Art(handleOf(doc->findById("t"))), true);
  EXPECT_TRUE(owning.ownsArt);
  RangePtr again(owning.textRange());
  ASSERT_TRUE(again);
  // Both ranges hold counts of their own, and both RangePtrs release them when the test ends.
  EXPECT_NE(again.get(), range.get()) << "the engine handed out another range";
}

TEST_F(Text, ContentsWriteEveryLineBreakAsTheLineEnding)
{
  doc = open("");
  // Paragraphs end with "\r"; one ends with "\r\n", which counts as one break; a lone "\n" is no break.
  frameWithStory("one\rtwo\r\nthree\na\r");
  // The story is 17 units long: "one" 3, "\r" 1, "two" 3, "\r\n" 2, "three" 5, "\n" 1, "a" 1, "\r"
  // 1; the "\r\n" pair counts as two units although it is a single break.
  RangePtr range(frameRange("s"));
  ASSERT_TRUE(range);
  EXPECT_EQ(range->size(), 17);
  struct Case {
    const char* lineEnding;
    const char* expected;
  } cases[] = {
      {"\n", "one\ntwo\nthree\na\n"},
      {"\r\n", "one\r\ntwo\r\nthree\na\r\n"},
      {"\r", "one\rtwo\rthree\na\r"},
      {"", "onetwothree\na"},
      {" | ", "one | two | three\na | "},
  };
  // contents() puts the requested ending in place of each break, "\r" or "\r\n", and leaves a lone
  // "\n" as it is; with an empty ending the breaks simply disappear.
  for (const Case& c : cases)
    EXPECT_EQ(range->contents(c.lineEnding), c.expected) << "line ending \"" << c.lineEnding << "\"";

  // A zero-length range at a valid position gives empty contents rather than failing.
  range->setRange(4, 4);
  EXPECT_EQ(range->contents("\n"), "") << "an empty range";
}

TEST_F(Text, ContentsOfTextBeyondAsciiCountUtf16Units)
{
  doc = open("");
  frameWithStory("\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E!");  // e-acute, euro sign, G clef, "!"
  RangePtr range(frameRange("s"));
  ASSERT_TRUE(range);
  // Sizes are counted in UTF-16 units: 1 + 1 + 2 + 1 = 5, while contents() converts back to UTF-8.
  EXPECT_EQ(range->size(), 5) << "the clef takes two units";
  EXPECT_EQ(range->contents("\n"), "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E!");
  // Units 2 and 3 are exactly the clef's surrogate pair, so [2, 4) yields the clef's four UTF-8
  // bytes on their own.
  range->setRange(2, 4);
  EXPECT_EQ(range->contents("\n"), "\xF0\x9D\x84\x9E");
}

// An engine that reports a negative count: the text is empty, and nothing is written outside the
// buffer (room for n + 1 units would be none for -1, and the terminator would go before it).
TEST_F(Text, ContentsOfANegativeCountAreEmpty)
{
  doc = open("");
  frameWithStory("abc");
  RangePtr range(frameRange("s"));
  ASSERT_TRUE(range);
  // publishSuite returns a reference to the suite the range itself calls through, so the patches
  // below take effect on the range's very next call.
  AteTextRangeSuite& suite = app.publishSuite<AteTextRangeSuite>(kAteSuites[kAteSuiteTextRange].name, 1);
  AteTextRangeSuite saved = suite;
  // Both the count and the copy are patched, so the negative count is the only thing the range has
  // to go on.
  suite.getCharacterCount = [](AteTextRangeRef, int32_t* out) -> HostErr { return *out = -1, kHostNoErr; };
  suite.getContents = [](AteTextRangeRef, char16_t*, int32_t, int32_t* out) -> HostErr {
    return *out = 0, kHostNoErr;
  };
  EXPECT_EQ(range->contents("\n"), "");
  // The copy is asked for the count, with the engine's own copy.
  static int32_t asked = -1;
  // These are static so that the lambdas below, which capture nothing, can still reach them;
  // engineCopy keeps the engine's real copy function so the patched one can forward to it.
  static decltype(saved.getContents) engineCopy = saved.getContents;
  suite.getContents = [](AteTextRangeRef r, char16_t* buffer, int32_t capacity, int32_t* out) -> HostErr {
    asked = capacity;
    return engineCopy(r, buffer, capacity, out);
  };
  // With the count forced to 2, a three-unit story yields a buffer of capacity 2 and the contents
  // "ab".
  suite.getCharacterCount = [](AteTextRangeRef, int32_t* out) -> HostErr { return *out = 2, kHostNoErr; };
  EXPECT_EQ(range->contents("\n"), "ab");
  EXPECT_EQ(asked, 2);
  // Restoring the saved suite puts the engine's own functions back, and the whole story "abc"
  // reads again.
  suite = saved;
  EXPECT_EQ(range->contents("\n"), "abc");
}

TEST_F(Text, SetRangeEdgeCases)
{
  doc = open("<text id='t' x='0' y='0'>abcdef</text>");
  RangePtr range(frameRange("t"));
  ASSERT_TRUE(range);
  struct Case {
    const char* what;
    int32_t start, end;
    int32_t expectedStart, expectedEnd;
    const char* contents;
  } cases[] = {
      {"inside", 2, 4, 2, 4, "cd"},
      {"empty", 3, 3, 3, 3, ""},
      {"reversed", 4, 1, 1, 4, "bcd"},
      {"past the end", 4, 99, 4, 6, "ef"},
      {"wholly past the end", 10, 12, 6, 6, ""},
      {"before the start", -3, 2, 0, 2, "ab"},
      {"whole", 0, 6, 0, 6, "abcdef"},
  };
  // setRange orders and clamps its bounds: reversed bounds are swapped, an end past 6 becomes 6, a
  // negative start becomes 0, and a range lying wholly past the end collapses to 6..6.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    range->setRange(c.start, c.end);
    EXPECT_EQ(range->start(), c.expectedStart);
    EXPECT_EQ(range->end(), c.expectedEnd);
    EXPECT_EQ(range->size(), c.expectedEnd - c.expectedStart);
    EXPECT_EQ(range->contents("\n"), c.contents);
  }
  range->setRange(1, 3);
  // Starting from 1..3, setStart(5) pushes the end forward to 5; setEnd(2) afterwards pulls the
  // start back to 2, so start never exceeds end.
  range->setStart(5);
  EXPECT_EQ(range->start(), 5);
  EXPECT_EQ(range->end(), 5) << "a start beyond the end takes the end along";
  range->setEnd(2);
  EXPECT_EQ(range->start(), 2);
  EXPECT_EQ(range->end(), 2);
}

TEST_F(Text, ARangeHeldOverItsDocumentsCloseFindsNothing)
{
  // Closing the only document frees it: the range's frame is gone, and a frame made later, which may
  // take its memory, is not taken for it.
  hostsim::Workspace& workspace = hostsim::Workspace::instance();
  doc = open("<text id='t' x='0' y='0'>abc</text>");
  // create returns a raw engine reference that the test owns; it is released only at the end,
  // after every document has been closed, so that the live count is zero again at TearDown.
  const void* held = engine().create(hostsim::TextEngine::Kind::Range, doc->findById("t"), 0, 3);
  ASSERT_TRUE(engine().find(held, hostsim::TextEngine::Kind::Range));
  const void* closed = doc->handle();
  workspace.close(doc);
  EXPECT_EQ(hostsim::Handles::instance().findAny(closed), nullptr) << "freed";
  // Each round opens, checks and closes a fresh document, giving a later frame several chances to
  // reuse the freed memory.
  for (int k = 0; k < 3; ++k) {
    doc = open("<text id='t' x='0' y='0'>abc</text>");
    hostsim::Art* later = doc->findById("t");
    EXPECT_EQ(engine().find(held, hostsim::TextEngine::Kind::Range), nullptr);
    // shared hands out a reference that must be released in the same round, before that round's
    // document is closed.
    const void* fresh = engine().shared(hostsim::TextEngine::Kind::Range, later, 0, 3);
    EXPECT_NE(fresh, held) << "a later frame shares nothing with the freed one's range";
    EXPECT_EQ(engine().release(fresh, hostsim::TextEngine::Kind::Range), kHostNoErr);
    workspace.close(doc);
  }
  // The last document has already been closed, so doc is cleared to leave no dangling pointer
  // behind.
  doc = nullptr;
  EXPECT_EQ(engine().release(held, hostsim::TextEngine::Kind::Range), kHostNoErr);
}

TEST_F(Text, ImplementationObjectsAreSharedAndCounted)
{
  doc = open("<text id='t' x='0' y='0'>abc</text>");
  // Taken raw rather than through RangePtr, so that the counts can be traced by hand: 1 after
  // frameRange, then 2 because getTextRange takes a count for its own caller, which the release
  // that follows gives back.
  qor::aip::TextRange* impl = frameRange("t");
  ASSERT_TRUE(impl);
  EXPECT_EQ(qor::aip::TextRange::getTextRange(impl->ateTextRange().ref()), impl) << "found again by reference";
  EXPECT_EQ(textCount(impl), 2);
  impl->release();
  EXPECT_EQ(qor::aip::retain(impl), impl);
  EXPECT_EQ(textCount(impl), 2);
  impl->release();
  {
    // Both client handles take a count, bringing it from 1 to 3; the assignments below move counts
    // between handles without ever leaking one.
    qor::core::TextRange a(qor::core::wrapTextRange(impl));
    qor::core::TextRange b(impl);
    EXPECT_EQ(textCount(impl), 3);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a.isEmpty());
    EXPECT_EQ(a.contents("\n"), "abc");
    qor::core::TextRange empty;
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(a != empty);
    EXPECT_EQ(empty.ateTextRange(), nullptr);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_EQ(empty.contents("\n"), "");
    a = a;
    EXPECT_EQ(textCount(impl), 3) << "assigning a handle to itself changes no count";
    b = empty;
    EXPECT_TRUE(b.isEmpty());
    EXPECT_EQ(textCount(impl), 2);
    // empty now shares impl with a, so when the block ends all three handles release, two of them
    // still holding a count, and impl drops back to 1.
    empty = a;
    EXPECT_EQ(textCount(impl), 3);
    int32_t refs = engine().liveRefs();
    // ateTextRange() makes a new wrapper that holds one engine reference of its own; resetting the
    // wrapper gives that reference back.
    std::unique_ptr<ATE::ITextRange> wrapper = a.ateTextRange();
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(engine().liveRefs(), refs + 1);
    wrapper.reset();
    EXPECT_EQ(engine().liveRefs(), refs);
  }
  EXPECT_EQ(textCount(impl), 1);
  impl->release();
}

TEST_F(Text, EngineFailuresThrowTheirCode)
{
  doc = open("<text id='t' x='0' y='0'>abc</text><text id='u' x='0' y='20'>de</text>");
  RangePtr range(frameRange("t"));
  RangePtr other(frameRange("u"));
  ASSERT_TRUE(range && other);
  // Disposing the frame leaves the range pointing at art that no longer exists, and the engine
  // refuses every call made through it.
  doc->disposeArt(doc->findById("t"));
  try {
    range->setRange(0, 1);
    FAIL() << "the engine refused: its frame is gone";
  } catch (const ATE::Exception& e) {
    EXPECT_EQ(e.error, kHostErrBadParameter);
    // The exception carries the engine's error code; its message text is generic whatever the code
    // is.
    EXPECT_STREQ(e.what(), "Unknown exception");
  }
  EXPECT_THROW(range->contents("\n"), ATE::Exception);

  // What a call lends or makes is given back as the failure passes.
  const int32_t refs = engine().liveRefs();
  // These calls lend another range, convert a text, or make a story; after each failure the
  // engine's live count is unchanged and the other range is back to the single count held by its
  // RangePtr.
  EXPECT_THROW(range->position41(other.get()), ATE::Exception);
  EXPECT_THROW(range->position39("x"), ATE::Exception);
  // The story is wrapped in ObjectRef so that, had it been returned, it would be released again.
  EXPECT_THROW(qor::aip::ObjectRef<qor::aip::TextStory>(range->story()), ATE::Exception);
  EXPECT_EQ(engine().liveRefs(), refs);
  EXPECT_EQ(textCount(other), 1);
}

class TextHits : public Text {
protected:
  // The hit record of the whole document at an artboard point (y down).
  static std::unique_ptr<qor::aip::HitData> at(double x, double y)
  {
    // A null target art searches the whole document; the point is in artboard coordinates, and the
    // remaining arguments are the same in every hit test.
    return std::make_unique<qor::aip::HitData>(nullptr, ArtboardPoint(x, y), -1, 1, false);
  }
};

TEST_F(TextHits, CharacterUnderTheHit)
{
  // Glyphs are 5 wide every 6 units from x = 10; the first line's baseline is at y = 30, the second's
  // at y = 40, and glyphs stand 8 high on their baseline.
  doc = open("<text id='t' x='10' y='30'><tspan>a b</tspan><tspan x='10' y='40'>cd</tspan></text>");
  struct Case {
    const char* what;
    double x, y;
    int32_t start;
    const char* contents;
  } cases[] = {
      {"first character", 12, 27, 0, "a"},
      {"after a space", 24, 27, 2, "b"},
      {"second line, after the line break", 18, 37, 5, "d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto h = at(c.x, c.y);
    // The record holds a count on the range that it returns; it is released when h is destroyed at
    // the end of each iteration.
    ASSERT_TRUE(h->hit());
    EXPECT_EQ(h->hitPart(), qor::aip::HitData::ObjectPart);
    qor::aip::TextRange* range = h->textRange();
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(h->textRange(), range) << "kept by the record";
    EXPECT_EQ(textCount(range), 1) << "the record's own count";
    EXPECT_EQ(range->start(), c.start);
    EXPECT_EQ(range->size(), 1);
    EXPECT_EQ(range->contents("\n"), c.contents);
  }
  EXPECT_EQ(doc->layers.size(), 1u);
  // Hit testing works on an outlined copy of the frame; the copy is removed afterwards, so only
  // the text itself is left in the group.
  EXPECT_EQ(doc->layers.front()->group->childCount(), 1u) << "the outlined copy is gone again";
}

TEST_F(TextHits, RecordCopiesShareTheRangeAndReleaseItOnce)
{
  doc = open("<text id='t' x='10' y='30'>xyz</text>");
  // x = 18 falls in the second glyph, "y".
  auto h = at(18, 27);
  qor::aip::TextRange* range = h->textRange();
  ASSERT_NE(range, nullptr);
  {
    qor::aip::HitData copy(*h);
    EXPECT_EQ(copy.textRange(), range);
    EXPECT_EQ(textCount(range), 2) << "a copy takes a further count";
  }
  EXPECT_EQ(textCount(range), 1) << "and gives it back";

  // Count trace: 1 held by h; client makes 2; assigned and copied make 4; assigning assigned to
  // itself keeps 4; clearing assigned drops it to 3; the client handle raises it to 4; resetting h
  // drops it to 3. client, copied and handle release the rest at scope end.
  qor::core::HitData client = qor::core::HitData::HitDataFromImpl(*h);
  EXPECT_EQ(textCount(range), 2);
  qor::core::HitData assigned;
  assigned = client;
  qor::core::HitData copied(client);
  EXPECT_EQ(textCount(range), 4);
  assigned = assigned;
  EXPECT_EQ(textCount(range), 4);
  assigned = qor::core::HitData();
  EXPECT_EQ(textCount(range), 3) << "the assigned record let its copy go";
  std::unique_ptr<qor::core::TextRange> handle(copied.textRange());
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle->contents("\n"), "y");
  EXPECT_EQ(textCount(range), 4) << "the client handle holds a count of its own";
  EXPECT_EQ(qor::core::HitData().textRange(), nullptr);
  h.reset();
  EXPECT_EQ(textCount(range), 3);
  EXPECT_EQ(handle->size(), 1) << "the range outlives the record it came from";
}

TEST_F(TextHits, NoRangeForOtherArtOrMisses)
{
  doc = open("<path d='M0 0 H10 V10 H0 Z'/>");
  auto path = at(5, 5);
  ASSERT_TRUE(path->hit());
  // A path can be hit but has no text, so the record offers no range; a miss has no hit at all and
  // no range either.
  EXPECT_EQ(path->textRange(), nullptr);
  auto miss = at(500, 500);
  EXPECT_FALSE(miss->hit());
  EXPECT_EQ(miss->textRange(), nullptr);
  EXPECT_EQ(qor::core::HitData::HitDataFromImpl(*miss).textRange(), nullptr);
}

TEST_F(TextHits, AHitOnTextInALockedLayerAddsNoLayer)
{
  // Every layer is locked, so the host makes a new layer to hold the outlined copy of the frame.
  doc = open("<g data-locked='true'><text id='t' x='10' y='30'>abc</text></g>");
  ASSERT_EQ(doc->layers.size(), 1u);
  qor::aip::Art frame(handleOf(doc->findById("t")));
  // Here the frame itself is the target art; x = 18 hits the second glyph, "b".
  qor::aip::HitData h(&frame, ArtboardPoint(18, 27), -1, 1, false);
  ASSERT_TRUE(h.hit());
  qor::aip::TextRange* range = h.textRange();
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->contents("\n"), "b");
  EXPECT_EQ(doc->layers.size(), 1u) << "the layer made for the copy went with it";
}

TEST_F(Text, SvgTextRoundTrip)
{
  doc = open("<text id='one' x='10' y='30' fill='#ff0000'>Hello   world</text>"
             "<text id='two' x='0' y='100'><tspan x='0' y='100'>first</tspan><tspan x='0' y='112'>second</tspan></text>"
             "<text id='inline' x='0' y='50'>A<tspan>BC</tspan>D</text>"
             "<text id='none' x='5' y='5'/>");
  // Reading an SVG text collapses runs of white space, starts a new paragraph (written "\r") for a
  // span on a new baseline, and keeps any text that lies outside the spans.
  EXPECT_EQ(doc->findById("one")->more().text, "Hello world") << "white space collapses";
  EXPECT_EQ(doc->findById("two")->more().text, "first\rsecond") << "a span on a new baseline starts a paragraph";
  EXPECT_EQ(doc->findById("inline")->more().text, "ABCD") << "text outside the spans is kept";
  EXPECT_EQ(doc->findById("none")->more().text, "");
  // Unchanged, each is saved as written.
  std::string svg = hostsim::Svg::write(*doc);
  EXPECT_NE(svg.find(">Hello   world</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find("<tspan x=\"0\" y=\"100\">first</tspan><tspan x=\"0\" y=\"112\">second</tspan>"),
            std::string::npos)
      << svg;
  // Changed in the program (a paragraph feature, which the file does not carry), each is written from its
  // story and runs.
  for (const char* id : {"one", "two", "inline", "none"})
    engine().model(doc->findById(id)).paragraphs.front()[1] = hostsim::TextEngine::Value(1);
  svg = hostsim::Svg::write(*doc);
  // Written from its model, "one" keeps its attributes but loses its original spacing, and "two"
  // writes its first paragraph bare with a span only for the second.
  EXPECT_NE(svg.find("<text id=\"one\" x=\"10\" y=\"30\" fill=\"#ff0000\">Hello world</text>"), std::string::npos)
      << svg;
  EXPECT_NE(svg.find("first<tspan x=\"0\" y=\"112\">second</tspan>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">ABCD</text>"), std::string::npos) << svg;

  hostsim::Document again("again");
  std::string error;
  // The output is read into a separate document so that story, anchor and type can be compared
  // text by text.
  ASSERT_TRUE(hostsim::Svg::read(svg.data(), svg.size(), again, error)) << error;
  for (const char* id : {"one", "two", "inline", "none"}) {
    SCOPED_TRACE(id);
    hostsim::Art* before = doc->findById(id);
    hostsim::Art* after = again.findById(id);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->type, hostsim::Art::kTextFrame);
    EXPECT_EQ(after->more().text, before->more().text);
    EXPECT_EQ(hostsim::TextEngine::anchor(*after), hostsim::TextEngine::anchor(*before));
  }
  // Writing the reread document produces identical text, so output written from a model reads back
  // to a form that writes the same way again.
  EXPECT_EQ(hostsim::Svg::write(again), svg);
}

}  // namespace textTest

namespace textTest {

TEST_F(Text, PassThroughOperationsReachTheirPositions)
{
  doc = open("<text id='t' x='0' y='0'>abcdef</text>");
  RangePtr impl(frameRange("t"));
  ASSERT_TRUE(impl);
  // Both client handles wrap the same implementation range; setRange(1, 3) narrows range to "bc".
  qor::core::TextRange range(impl.get());
  qor::core::TextRange other(impl.get());
  qor::core::TextRange empty;
  range.setRange(1, 3);
  using Op = void (*)(qor::core::TextRange&, qor::core::TextRange&);
  struct Case {
    const char* what;
    Op op;
    int32_t position;  // -1: no engine call
    int32_t value;
    std::u16string text;
    bool onEmpty = false;  // the second handle is the empty one
  } cases[] = {
      {"36: 10 is engine 0", [](auto& r, auto&) { r.position36(10); }, 36, 0, u""},
      {"36: 20 is engine 1", [](auto& r, auto&) { r.position36(20); }, 36, 1, u""},
      {"36: 30 calls nothing", [](auto& r, auto&) { r.position36(30); }, -1, 0, u""},
      {"48: 40 is engine 3", [](auto& r, auto&) { r.position48(40); }, 48, 3, u""},
      {"48: 0 calls nothing", [](auto& r, auto&) { r.position48(0); }, -1, 0, u""},
      {"48: 50 calls nothing", [](auto& r, auto&) { r.position48(50); }, -1, 0, u""},
      {"46 without a flag passes false", [](auto& r, auto&) { r.position46(); }, 46, 0, u""},
      {"46 with true", [](auto& r, auto&) { r.position46(true); }, 46, 1, u""},
      {"39 passes zero-terminated UTF-16", [](auto& r, auto&) { r.position39("h\xC3\xA9"); }, 39, -1, u"h\u00e9"},
      {"40 with an empty text", [](auto& r, auto&) { r.position40(""); }, 40, -1, u""},
      {"18", [](auto& r, auto&) { EXPECT_TRUE(r.position18("x")); }, 18, -1, u"x"},
      {"41 passes the other range (the engine answers with its start)", [](auto& r, auto& o) { r.position41(o); },
       41, 1, u""},
      {"42 with an empty range calls nothing", [](auto& r, auto&) { r.position42(qor::core::TextRange()); }, -1, 0,
       u""},
      {"20", [](auto& r, auto&) { r.position20(); }, 20, 0, u""},
      {"50", [](auto& r, auto&) { r.position50(); }, 50, 0, u""},
      {"an empty handle calls nothing", [](auto&, auto& o) { o.position20(); }, -1, 0, u"", true},
  };
  // Each case clears the engine's call record and then runs its operation; it expects either no
  // call at all or exactly one call with the given position, value and UTF-16 text.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine().calls.clear();
    // onEmpty swaps in the empty handle as the second argument, to show that it makes no engine
    // call.
    c.op(range, c.onEmpty ? empty : other);
    if (c.position < 0) {
      EXPECT_TRUE(engine().calls.empty());
      continue;
    }
    ASSERT_EQ(engine().calls.size(), 1u);
    EXPECT_EQ(engine().calls[0].position, c.position);
    EXPECT_EQ(engine().calls[0].value, c.value);
    EXPECT_TRUE(engine().calls[0].text == c.text);
  }

  // [1, 3) of "abcdef" is neither empty nor the whole story, and the empty handle answers false
  // without calling the engine.
  EXPECT_FALSE(range.position24()) << "not empty";
  EXPECT_FALSE(range.position25()) << "not the whole story";
  EXPECT_FALSE(empty.position24());
  // position38 returns a new engine range over the same characters, "bc", distinct from range; the
  // empty handle returns null instead.
  std::unique_ptr<qor::core::TextRange> copy = range.position38();
  ASSERT_TRUE(copy);
  EXPECT_TRUE(*copy != range) << "another engine range";
  EXPECT_EQ(copy->contents("\n"), "bc");
  EXPECT_EQ(empty.position38(), nullptr);
}

}  // namespace textTest
