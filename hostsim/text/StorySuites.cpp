// The text model's suites of stories and story sets, paragraphs, the iterators of the walks, range sets
// and the model's positions of the range suite.
#include "document/Art.h"
#include "text/TextModel.h"

#include <algorithm>

namespace hostsim {

namespace hostsimTextModel_detail {

// ---- "ATE Story Suite" ----

template <int Pos, class Out, class F> HostErr storyGives(AteStoryRef s, Out* out, F&& make)
{
  // Passes the story object to make and writes its result to out, cast to the reference type the
  // caller asked for.
  return with<Kind::Story>(s, [&](Object& o) { return write(out, static_cast<Out>(make(o))); });
}

HostErr storyPosition3(AteStoryRef s, int32_t* out)
{
  // Writes 0 for every story, whatever its text.
  return with<Kind::Story>(s, [&](Object&) { return write(out, int32_t(0)); });
}
HostErr storyStories(AteStoryRef s, AteStoriesRef* out)
{
  // The story set of the whole document that the story's frame belongs to, not just this story.
  return storyGives<5>(s, out, [](Object& o) { return storiesOf(o.frame->doc); });
}
HostErr storyRangeSet(AteStoryRef s, AteTextRangesRef* out)
{
  // This function and the four after it build their objects from piecesOf(o), so all of them cover
  // the same text of the story.
  return storyGives<7>(s, out, [](Object& o) { return rangeSet(piecesOf(o)); });
}
HostErr storyParagraphs(AteStoryRef s, AteParagraphsIteratorRef* out)
{
  return storyGives<8>(s, out, [](Object& o) { return paragraphsOf(piecesOf(o)); });
}
HostErr storyWords(AteStoryRef s, AteWordsIteratorRef* out)
{
  return storyGives<9>(s, out, [](Object& o) { return wordsOf(piecesOf(o)); });
}
HostErr storyRuns(AteStoryRef s, AteTextRunsIteratorRef* out)
{
  return storyGives<10>(s, out, [](Object& o) { return runsOf(piecesOf(o)); });
}
HostErr storyFrames(AteStoryRef s, AteTextFramesIteratorRef* out)
{
  return storyGives<11>(s, out, [](Object& o) { return framesOf(piecesOf(o)); });
}
// One frame per story: index 0 is it, later ones are refused.
HostErr storyFrame(AteStoryRef s, int32_t index, AteTextFrameRef* out)
{
  return with<Kind::Story>(s, [&](Object& o) {
    // Any index other than 0 is refused, negative ones included.
    if (index != 0)
      return kHostErrBadParameter;
    // Hands out engine().shared for the story's frame; storyPosition19 and paraStory use the same
    // call with Kind::Story.
    return write(out, static_cast<AteTextFrameRef>(engine().shared(Kind::Frame, o.frame)));
  });
}

// The story attribute: a kind set over a range, a value written at a character.
HostErr storySetKind(AteStoryRef s, AteTextRangeRef range, int32_t kind)
{
  return with<Kind::Story>(s, [&](Object& o) {
    Object* r = engine().find(range, Kind::Range);
    // The range must be a live range on the story's own frame; a range from another story is
    // refused.
    if (!r || r->frame != o.frame)
      return kHostErrBadParameter;
    TextEngine::StoryModel& m = engine().model(o.frame);
    Span sp = span(*r);
    // Writes the kind into every character of the half-open span: span (2, 5) sets entries 2, 3
    // and 4 and leaves each value as it was.
    for (int32_t i = sp.first; i < sp.second; ++i)
      m.storyAttribute[size_t(i)].first = kind;
    return kHostNoErr;
  });
}
HostErr storySetValue(AteStoryRef s, int32_t index, int32_t value)
{
  return with<Kind::Story>(s, [&](Object& o) {
    TextEngine::StoryModel& m = engine().model(o.frame);
    // The index must name an existing character entry; only the value half changes and the kind is
    // kept.
    if (index < 0 || size_t(index) >= m.storyAttribute.size())
      return kHostErrBadParameter;
    m.storyAttribute[size_t(index)].second = value;
    return kHostNoErr;
  });
}
// Over a range: the attribute of its first character (of the character before an empty range).
HostErr storyGetOverRange(AteStoryRef s, AteTextRangeRef range, int32_t* kind, int32_t* value)
{
  return with<Kind::Story>(s, [&](Object& o) {
    Object* r = engine().find(range, Kind::Range);
    TextEngine::StoryModel& m = engine().model(o.frame);
    // An empty attribute list is refused, since the clamp below would otherwise compute index -1.
    if (!r || r->frame != o.frame || !kind || !value || m.storyAttribute.empty())
      return kHostErrBadParameter;
    Span sp = span(*r);
    // Clamps to the last entry: with 5 entries, an empty range at 5 reads entry 4, and a range
    // starting at 2 reads entry 2.
    size_t at = size_t(std::min(sp.first, int32_t(m.storyAttribute.size()) - 1));
    *kind = m.storyAttribute[at].first;
    *value = m.storyAttribute[at].second;
    return kHostNoErr;
  });
}
// The out-parameters come value first, then kind, which is the reverse of storyGetOverRange.
HostErr storyGetAt(AteStoryRef s, int32_t index, int32_t* value, int32_t* kind)
{
  return with<Kind::Story>(s, [&](Object& o) {
    TextEngine::StoryModel& m = engine().model(o.frame);
    if (index < 0 || size_t(index) >= m.storyAttribute.size() || !kind || !value)
      return kHostErrBadParameter;
    *value = m.storyAttribute[size_t(index)].second;
    *kind = m.storyAttribute[size_t(index)].first;
    return kHostNoErr;
  });
}
HostErr storyPosition19(AteStoryRef s, AteStoryRef* out)
{
  // Writes the engine's shared story object for this story's frame.
  return storyGives<19>(s, out, [](Object& o) { return engine().shared(Kind::Story, o.frame); });
}

// ---- "ATE Stories Suite" ----

HostErr storiesSize(AteStoriesRef r, int32_t* out)
{
  return with<Kind::Stories>(r, [&](Object& o) { return write(out, int32_t(o.items.size())); });
}
HostErr storiesAny(AteStoriesRef r, bool8* out)
{
  return with<Kind::Stories>(r, [&](Object& o) { return write(out, bool8(!o.items.empty())); });
}
HostErr storiesItem(AteStoriesRef r, int32_t index, AteStoryRef* out)
{
  return with<Kind::Stories>(r, [&](Object& o) {
    if (index < 0 || size_t(index) >= o.items.size())
      return kHostErrBadParameter;
    // Adds a reference before handing the story out, so the caller owns one reference to release.
    engine().addRef(o.items[size_t(index)], Kind::Story);
    return write(out, as<AteStoryRef>(o.items[size_t(index)]));
  });
}
HostErr storiesFirst(AteStoriesRef r, AteStoryRef* out)
{
  return with<Kind::Stories>(r, [&](Object& o) {
    // An empty set yields a null story and success, not an error.
    if (o.items.empty())
      return write(out, AteStoryRef(nullptr));
    // Goes through storiesItem so that the first story is handed out with the same reference
    // counting.
    return storiesItem(r, 0, out);
  });
}
HostErr storiesRecordStory(AteStoriesRef r, AteStoryRef story)
{
  return with<Kind::Stories>(r, [&](Object&) {
    // Checks that the story is live, then only logs the call; the set itself is not changed.
    if (!engine().find(story, Kind::Story))
      return kHostErrBadParameter;
    // The logged entry names position 8 of the stories suite, the slot this function is installed
    // in.
    engine().calls.push_back({8, 0, {}, kAteSuiteStories});
    return kHostNoErr;
  });
}
// What make builds from the object behind r, handed out as the kind of reference out asks for.
template <Kind K, class Ref, class Out, class F> HostErr give(Ref r, Out* out, F&& make)
{
  // The general form of storyGives for any kind K: runs make on the object behind r and writes its
  // result to out as Out.
  return with<K>(r, [&](Object& o) { return write(out, static_cast<Out>(make(o))); });
}
HostErr storiesRanges(AteStoriesRef r, AteTextRangesRef* out)
{
  return give<Kind::Stories>(r, out, [](Object& o) { return rangeSet(piecesOf(o)); });
}
HostErr storiesParagraphs(AteStoriesRef r, AteParagraphsIteratorRef* out)
{
  return give<Kind::Stories>(r, out, [](Object& o) { return paragraphsOf(piecesOf(o)); });
}
HostErr storiesWords(AteStoriesRef r, AteWordsIteratorRef* out)
{
  return give<Kind::Stories>(r, out, [](Object& o) { return wordsOf(piecesOf(o)); });
}
HostErr storiesRuns(AteStoriesRef r, AteTextRunsIteratorRef* out)
{
  return give<Kind::Stories>(r, out, [](Object& o) { return runsOf(piecesOf(o)); });
}

// ---- "ATE Paragraph Suite" ----

HostErr paraSize(AteParagraphRef p, int32_t* out)
{
  return with<Kind::Paragraph>(p, [&](Object& o) {
    // Paragraph length is the end of its span minus the start.
    Span s = span(o);
    return write(out, s.second - s.first);
  });
}
HostErr paraStory(AteParagraphRef p, AteStoryRef* out)
{
  return give<Kind::Paragraph>(p, out, [](Object& o) { return engine().shared(Kind::Story, o.frame); });
}
HostErr paraRange(AteParagraphRef p, AteTextRangeRef* out)
{
  return give<Kind::Paragraph>(p, out, [](Object& o) {
    Span s = span(o);
    // A new range over exactly the paragraph's span, on the same frame.
    return engine().create(Kind::Range, o.frame, s.first, s.second);
  });
}
HostErr paraRanges(AteParagraphRef p, AteTextRangesRef* out)
{
  return give<Kind::Paragraph>(p, out, [](Object& o) { return rangeSet(piecesOf(o)); });
}
HostErr paraWords(AteParagraphRef p, AteWordsIteratorRef* out)
{
  return give<Kind::Paragraph>(p, out, [](Object& o) { return wordsOf(piecesOf(o)); });
}
HostErr paraContents(AteParagraphRef p, char16_t* buffer, int32_t capacity, int32_t* outCount)
{
  return with<Kind::Paragraph>(p, [&](Object& o) {
    // A null buffer is allowed only with capacity 0, which copies nothing and reports 0.
    if (capacity < 0 || !outCount || (capacity > 0 && !buffer))
      return kHostErrBadParameter;
    Span s = span(o);
    std::u16string text = TextEngine::story(o.frame);
    // Copies at most capacity units and writes no terminator: span (3, 10) with capacity 4 copies
    // story units 3 to 6 and reports 4.
    int32_t n = std::min(s.second - s.first, capacity);
    std::copy_n(text.begin() + s.first, n, buffer);
    *outCount = n;
    return kHostNoErr;
  });
}

// ---- iterators ----

template <Kind K, class Ref> HostErr iterNotDone(Ref r, bool8* out)
{
  // Not done while the cursor is still before the end of items.
  return with<K>(r, [&](Object& o) { return write(out, bool8(o.cursor < o.items.size())); });
}
template <Kind K, class Ref> HostErr iterNext(Ref r)
{
  return with<K>(r, [&](Object& o) {
    // Stops at the end: calling next on a finished iterator leaves the cursor where it is and
    // still succeeds.
    if (o.cursor < o.items.size())
      ++o.cursor;
    return kHostNoErr;
  });
}
template <Kind K, Kind E, class Ref, class ERef> HostErr iterItem(Ref r, ERef* out)
{
  return with<K>(r, [&](Object& o) {
    // Reading from a finished iterator is refused instead of yielding null.
    if (o.cursor >= o.items.size())
      return kHostErrBadParameter;
    // The element is handed out with an extra reference of kind E, so each item call gives the
    // caller one reference to release.
    engine().addRef(o.items[o.cursor], E);
    return write(out, as<ERef>(o.items[o.cursor]));
  });
}

// Installs the shared entries with common, then the three walk functions at the positions each
// suite uses; frames iterators, for example, use 4, 7 and 9.
template <Kind K, Kind E, class Ref, class ERef, int NotDone, int Next, int Item> void iteratorSuite(AteSuiteIndex index)
{
  common<K, Ref>(index);
  HostStubProc* t = table(index);
  put(t, NotDone, &iterNotDone<K, Ref>);
  put(t, Next, &iterNext<K, Ref>);
  put(t, Item, &iterItem<K, E, Ref, ERef>);
}

// Words over a whole range set; the int32_t argument is ignored.
HostErr wordsOverSet(AteTextRangesRef set, int32_t, AteWordsIteratorRef* out)
{
  return with<Kind::Ranges>(set, [&](Object& o) {
    return write(out, static_cast<AteWordsIteratorRef>(wordsOf(piecesOf(o))));
  });
}

// ---- "ATE TextRanges Suite" ----

HostErr setSize(AteTextRangesRef r, int32_t* out)
{
  // Counts the ranges held, not characters; setEmpty counts characters.
  return with<Kind::Ranges>(r, [&](Object& o) { return write(out, int32_t(o.items.size())); });
}
HostErr setCopy(AteTextRangesRef r, AteTextRangesRef* out)
{
  // A copy is a fresh set rebuilt from the pieces, not a second handle on r.
  return give<Kind::Ranges>(r, out, [](Object& o) { return rangeSet(piecesOf(o)); });
}
HostErr setParagraphs(AteTextRangesRef r, AteParagraphsIteratorRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return paragraphsOf(piecesOf(o)); });
}
HostErr setWords(AteTextRangesRef r, AteWordsIteratorRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return wordsOf(piecesOf(o)); });
}
HostErr setRuns(AteTextRangesRef r, AteTextRunsIteratorRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return runsOf(piecesOf(o)); });
}
HostErr setCharInspector(AteTextRangesRef r, AteCharInspectorRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return inspector(Kind::CharInspector, piecesOf(o)); });
}
HostErr setParaInspector(AteTextRangesRef r, AteParaInspectorRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return inspector(Kind::ParaInspector, piecesOf(o)); });
}
HostErr setCharFeatures(AteTextRangesRef r, AteCharFeaturesRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return featuresObject(Kind::CharFeatures, charAttrsOf(piecesOf(o))); });
}
HostErr setParaFeatures(AteTextRangesRef r, AteParaFeaturesRef* out)
{
  return give<Kind::Ranges>(r, out, [](Object& o) { return featuresObject(Kind::ParaFeatures, paraAttrsOf(piecesOf(o))); });
}
// Whether the set is empty of characters, and whether it holds any range.
HostErr setEmpty(AteTextRangesRef r, bool8* out)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    // Sums span lengths over every piece, so a set holding only empty ranges is empty here while
    // setAny still reports true.
    int32_t n = 0;
    for (const Piece& p : piecesOf(o))
      n += p.span.second - p.span.first;
    return write(out, bool8(n == 0));
  });
}
HostErr setAny(AteTextRangesRef r, bool8* out)
{
  return with<Kind::Ranges>(r, [&](Object& o) { return write(out, bool8(!o.items.empty())); });
}
template <bool Replace> HostErr setApplyChar(AteTextRangesRef r, AteCharFeaturesRef f)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    Object* features = engine().find(f, Kind::CharFeatures);
    if (!features)
      return kHostErrBadParameter;
    // The attributes are copied once and then applied to each piece in turn. A set spanning two
    // frames gets one applyCharAttrs call per piece, each on that piece's frame.
    Attrs attrs = features->attrs;
    for (const Piece& p : piecesOf(o))
      engine().applyCharAttrs(p.frame, p.span.first, p.span.second, attrs, Replace);
    return kHostNoErr;
  });
}
template <bool Replace> HostErr setApplyPara(AteTextRangesRef r, AteParaFeaturesRef f)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    Object* features = engine().find(f, Kind::ParaFeatures);
    if (!features)
      return kHostErrBadParameter;
    Attrs attrs = features->attrs;
    // Applied piece by piece like setApplyChar, with applyParaAttrs taking the span as a pair.
    for (const Piece& p : piecesOf(o))
      applyParaAttrs(p.frame, p.span, attrs, Replace);
    return kHostNoErr;
  });
}
HostErr setContents(AteTextRangesRef r, char16_t* buffer, int32_t capacity, int32_t* outCount)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    if (capacity < 0 || !outCount || (capacity > 0 && !buffer))
      return kHostErrBadParameter;
    std::u16string all;
    for (const Piece& p : piecesOf(o))
      all += TextEngine::story(p.frame).substr(size_t(p.span.first), size_t(p.span.second - p.span.first));
    // Truncated to capacity with no terminator; outCount tells how many units were written.
    int32_t n = std::min(int32_t(all.size()), capacity);
    std::copy_n(all.begin(), n, buffer);
    *outCount = n;
    return kHostNoErr;
  });
}
HostErr setAdd(AteTextRangesRef r, AteTextRangeRef range)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    // Only live ranges are accepted, and the set takes its own reference before storing the
    // pointer.
    if (!engine().find(range, Kind::Range))
      return kHostErrBadParameter;
    engine().addRef(range, Kind::Range);
    o.items.push_back(range);
    return kHostNoErr;
  });
}
HostErr setItem(AteTextRangesRef r, int32_t index, AteTextRangeRef* out)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    if (index < 0 || size_t(index) >= o.items.size())
      return kHostErrBadParameter;
    // The caller gets a reference of its own, separate from the one the set holds.
    engine().addRef(o.items[size_t(index)], Kind::Range);
    return write(out, as<AteTextRangeRef>(o.items[size_t(index)]));
  });
}
// Takes the range at the index out of the set.
HostErr setRemove(AteTextRangesRef r, int32_t index)
{
  return with<Kind::Ranges>(r, [&](Object& o) {
    if (index < 0 || size_t(index) >= o.items.size())
      return kHostErrBadParameter;
    const void* item = o.items[size_t(index)];
    // Erased before release, so the set no longer lists the range whatever release reports;
    // release's result is returned.
    o.items.erase(o.items.begin() + index);
    return engine().release(item, Kind::Range);
  });
}

// ---- "ATE TextRange Suite", the model's positions ----

HostErr rangeSetOf(AteTextRangeRef r, AteTextRangesRef* out)
{
  // Wraps a single range as a new set built from its pieces.
  return give<Kind::Range>(r, out, [](Object& o) { return rangeSet(piecesOf(o)); });
}
HostErr rangeFrames(AteTextRangeRef r, AteTextFramesIteratorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return framesOf(piecesOf(o)); });
}
HostErr rangeParagraphs(AteTextRangeRef r, AteParagraphsIteratorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return paragraphsOf(piecesOf(o)); });
}
HostErr rangeWords(AteTextRangeRef r, AteWordsIteratorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return wordsOf(piecesOf(o)); });
}
HostErr rangeRuns(AteTextRangeRef r, AteTextRunsIteratorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return runsOf(piecesOf(o)); });
}
HostErr rangeCharInspector(AteTextRangeRef r, AteCharInspectorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return inspector(Kind::CharInspector, piecesOf(o)); });
}
HostErr rangeParaInspector(AteTextRangeRef r, AteParaInspectorRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return inspector(Kind::ParaInspector, piecesOf(o)); });
}
// The styles the range uses: the names its runs (or paragraphs) carry, else the normal style.
template <Kind K, class Out> HostErr rangeStyles(AteTextRangeRef r, Out* out)
{
  // The range itself is not read: the new set gets every name in the engine's character or
  // paragraph style list.
  return give<Kind::Range>(r, out, [](Object&) {
    Object set{K};
    // K picks the list; any kind other than CharStyles gets the paragraph list.
    set.names = K == Kind::CharStyles ? engine().charStyles : engine().paraStyles;
    return engine().create(std::move(set));
  });
}
HostErr rangeCharFeatures(AteTextRangeRef r, AteCharFeaturesRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return featuresObject(Kind::CharFeatures, charAttrsOf(piecesOf(o))); });
}
HostErr rangeParaFeatures(AteTextRangeRef r, AteParaFeaturesRef* out)
{
  return give<Kind::Range>(r, out, [](Object& o) { return featuresObject(Kind::ParaFeatures, paraAttrsOf(piecesOf(o))); });
}
template <bool Replace> HostErr rangeApplyChar(AteTextRangeRef r, AteCharFeaturesRef f)
{
  return with<Kind::Range>(r, [&](Object& o) {
    Object* features = engine().find(f, Kind::CharFeatures);
    if (!features)
      return kHostErrBadParameter;
    Span s = span(o);
    // A single range applies to its own span on its own frame, whereas the set forms loop over
    // pieces.
    engine().applyCharAttrs(o.frame, s.first, s.second, Attrs(features->attrs), Replace);
    return kHostNoErr;
  });
}
template <bool Replace> HostErr rangeApplyPara(AteTextRangeRef r, AteParaFeaturesRef f)
{
  return with<Kind::Range>(r, [&](Object& o) {
    Object* features = engine().find(f, Kind::ParaFeatures);
    if (!features)
      return kHostErrBadParameter;
    applyParaAttrs(o.frame, span(o), Attrs(features->attrs), Replace);
    return kHostNoErr;
  });
}
HostErr rangeSetStory(AteTextRangeRef r, AteStoryRef story)
{
  return with<Kind::Range>(r, [&](Object& o) {
    Object* s = engine().find(story, Kind::Story);
    if (!s)
      return kHostErrBadParameter;
    // Moves the range onto the story's frame, then stores span(o) as the new start and end, so
    // later reads use the span computed for that frame.
    o.frame = s->frame;
    Span sp = span(o);
    o.start = sp.first;
    o.end = sp.second;
    return kHostNoErr;
  });
}

// Fills the stub tables of the story, stories, paragraph, iterator and range suites; positions
// with no model behaviour use recordOnly or recordValue.
void installStorySuites()
{
  using K = Kind;
  // Stories.
  {
    // The story and paragraph suites use common and put directly, while story sets and range sets
    // go through tracedCommon and traced.
    common<K::Story, AteStoryRef>(kAteSuiteStory);
    HostStubProc* t = table(kAteSuiteStory);
    put(t, 3, &storyPosition3);
    put(t, 5, &storyStories);
    put(t, 7, &storyRangeSet);
    put(t, 8, &storyParagraphs);
    put(t, 9, &storyWords);
    put(t, 10, &storyRuns);
    put(t, 11, &storyFrames);
    put(t, 12, &storyFrame);
    put(t, 13, &storySetKind);
    put(t, 14, &storySetValue);
    put(t, 15, &storyGetOverRange);
    put(t, 16, &storyGetAt);
    put(t, 19, &storyPosition19);
    put(t, 20, &recordOnly<K::Story, kAteSuiteStory, 20, AteStoryRef>);
    put(t, 21, &recordOnly<K::Story, kAteSuiteStory, 21, AteStoryRef>);
  }
  {
    tracedCommon<K::Stories, AteStoriesRef, kAteSuiteStories>();
    traced<kAteSuiteStories, 3, &storiesSize>();
    traced<kAteSuiteStories, 6, &storiesAny>();
    traced<kAteSuiteStories, 7, &storiesFirst>();
    traced<kAteSuiteStories, 8, &storiesRecordStory>();
    traced<kAteSuiteStories, 9, &recordOnly<K::Stories, kAteSuiteStories, 9, AteStoriesRef>>();
    traced<kAteSuiteStories, 10, &storiesRanges>();
    // Positions 10 and 11 both serve storiesRanges.
    traced<kAteSuiteStories, 11, &storiesRanges>();
    traced<kAteSuiteStories, 12, &storiesParagraphs>();
    traced<kAteSuiteStories, 13, &storiesWords>();
    traced<kAteSuiteStories, 14, &storiesRuns>();
    traced<kAteSuiteStories, 16, &storiesItem>();
    traced<kAteSuiteStories, 17, &recordOnly<K::Stories, kAteSuiteStories, 17, AteStoriesRef>>();
    traced<kAteSuiteStories, 18, &recordOnly<K::Stories, kAteSuiteStories, 18, AteStoriesRef>>();
  }
  {
    common<K::Paragraph, AteParagraphRef>(kAteSuiteParagraph);
    HostStubProc* t = table(kAteSuiteParagraph);
    put(t, 3, &paraSize);
    put(t, 4, &paraStory);
    put(t, 5, &paraRange);
    put(t, 6, &paraRanges);
    // Positions 6 and 7 both give paraRanges.
    put(t, 7, &paraRanges);
    put(t, 8, &paraWords);
    put(t, 11, &paraContents);
  }
  iteratorSuite<K::ParagraphsIterator, K::Paragraph, AteParagraphsIteratorRef, AteParagraphRef, 5, 9, 10>(
      kAteSuiteParagraphsIterator);
  iteratorSuite<K::WordsIterator, K::Range, AteWordsIteratorRef, AteTextRangeRef, 4, 9, 10>(kAteSuiteWordsIterator);
  // Position 3 of the words iterator suite is wordsOverSet, set after iteratorSuite has filled
  // positions 4, 9 and 10.
  put(table(kAteSuiteWordsIterator), 3, &wordsOverSet);
  iteratorSuite<K::RunsIterator, K::Range, AteTextRunsIteratorRef, AteTextRangeRef, 4, 9, 10>(
      kAteSuiteTextRunsIterator);
  iteratorSuite<K::FramesIterator, K::Frame, AteTextFramesIteratorRef, AteTextFrameRef, 4, 7, 9>(
      kAteSuiteTextFramesIterator);
  {
    tracedCommon<K::Ranges, AteTextRangesRef, kAteSuiteTextRanges>();
    // Position 3 creates a new range set object through createObject.
    traced<kAteSuiteTextRanges, 3, &createObject<AteTextRangesRef, K::Ranges>>();
    traced<kAteSuiteTextRanges, 4, &setSize>();
    traced<kAteSuiteTextRanges, 7, &setCopy>();
    traced<kAteSuiteTextRanges, 8, &setParagraphs>();
    traced<kAteSuiteTextRanges, 9, &setWords>();
    traced<kAteSuiteTextRanges, 10, &setRuns>();
    traced<kAteSuiteTextRanges, 11, &setCharInspector>();
    traced<kAteSuiteTextRanges, 12, &setParaInspector>();
    traced<kAteSuiteTextRanges, 13, &recordOnly<K::Ranges, kAteSuiteTextRanges, 13, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 14, &recordOnly<K::Ranges, kAteSuiteTextRanges, 14, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 15, &setCharFeatures>();
    traced<kAteSuiteTextRanges, 16, &setParaFeatures>();
    traced<kAteSuiteTextRanges, 17, &setEmpty>();
    traced<kAteSuiteTextRanges, 18, &setAny>();
    // Positions 19 and 20 repeat 15 and 16, building the same features objects.
    traced<kAteSuiteTextRanges, 19, &setCharFeatures>();
    traced<kAteSuiteTextRanges, 20, &setParaFeatures>();
    // Each apply pair installs the false variant at the lower position and the true variant at the
    // next.
    traced<kAteSuiteTextRanges, 21, &setApplyChar<false>>();
    traced<kAteSuiteTextRanges, 22, &setApplyChar<true>>();
    traced<kAteSuiteTextRanges, 23, &recordOnly<K::Ranges, kAteSuiteTextRanges, 23, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 24, &setApplyPara<false>>();
    traced<kAteSuiteTextRanges, 25, &setApplyPara<true>>();
    traced<kAteSuiteTextRanges, 26, &recordOnly<K::Ranges, kAteSuiteTextRanges, 26, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 27, &recordValue<K::Ranges, kAteSuiteTextRanges, 27, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 28, &recordOnly<K::Ranges, kAteSuiteTextRanges, 28, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 29, &setContents>();
    traced<kAteSuiteTextRanges, 31, &recordValue<K::Ranges, kAteSuiteTextRanges, 31, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 32, &setAdd>();
    traced<kAteSuiteTextRanges, 33, &setItem>();
    traced<kAteSuiteTextRanges, 34, &recordOnly<K::Ranges, kAteSuiteTextRanges, 34, AteTextRangesRef>>();
    traced<kAteSuiteTextRanges, 35, &setRemove>();
  }
  {
    // The text range suite gets only the model's positions here, starting at 9.
    traced<kAteSuiteTextRange, 9, &rangeSetOf>();
    traced<kAteSuiteTextRange, 10, &rangeFrames>();
    traced<kAteSuiteTextRange, 11, &rangeParagraphs>();
    traced<kAteSuiteTextRange, 12, &rangeWords>();
    traced<kAteSuiteTextRange, 13, &rangeRuns>();
    traced<kAteSuiteTextRange, 14, &rangeCharInspector>();
    traced<kAteSuiteTextRange, 15, &rangeParaInspector>();
    traced<kAteSuiteTextRange, 16, &rangeStyles<K::CharStyles, AteCharStylesRef>>();
    traced<kAteSuiteTextRange, 17, &rangeStyles<K::ParaStyles, AteParaStylesRef>>();
    traced<kAteSuiteTextRange, 22, &rangeCharFeatures>();
    traced<kAteSuiteTextRange, 23, &rangeParaFeatures>();
    // Positions 26 and 27 repeat 22 and 23.
    traced<kAteSuiteTextRange, 26, &rangeCharFeatures>();
    traced<kAteSuiteTextRange, 27, &rangeParaFeatures>();
    traced<kAteSuiteTextRange, 28, &rangeApplyChar<false>>();
    traced<kAteSuiteTextRange, 29, &rangeApplyChar<true>>();
    traced<kAteSuiteTextRange, 31, &rangeApplyPara<false>>();
    traced<kAteSuiteTextRange, 32, &rangeApplyPara<true>>();
    traced<kAteSuiteTextRange, 34, &rangeSetStory>();
  }
}

} // namespace hostsimTextModel_detail

} // namespace hostsim
