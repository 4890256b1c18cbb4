/*
 * Simulates the host's text-engine suites: text ranges, stories and text frames, plus the
 * conversion between text-frame art and engine frames. Every engine object lives in one TextEngine
 * table, keyed by a minted handle and reference-counted. Each object keeps its frame art, the
 * art's handle at creation time and its start and end offsets. Lookups reject objects whose art no
 * longer answers to that handle, and range bounds are clamped to the current story length on every
 * read. install publishes the suite tables, and many range slots only append their arguments to
 * the engine's call log. The same engine also lays out frames from fixed glyph metrics, giving a
 * frame rectangle, a first-line anchor and per-glyph boxes.
 */
#include "text/Text.h"

#include "app/Encoding.h"
#include "document/Art.h"
#include "document/Document.h"
#include "hostapi/AteSuites.h"
#include "hostapi/TextFrameSuite.h"
#include "text/TextModel.h"

#include <algorithm>
#include <ostream>

namespace hostsim {

namespace hostsimText_detail {

// Each character moves x on by 6 while its box is only 5 wide, so neighbouring boxes leave a gap
// of 1.
constexpr double kAdvance = 6;
constexpr double kGlyphWidth = 5;
constexpr double kGlyphHeight = 8;
constexpr double kLineStep = TextEngine::kLineStep;

// Every suite function goes through this one TextEngine, owned by the HostApp singleton, so they
// all share one object table and one call log.
TextEngine& engine()
{
  return HostApp::instance().area<TextEngine>();
}

// Limits an offset to 0..size, for example -3 becomes 0, and 12 becomes 10 when size is 10.
int32_t clampTo(int32_t value, int32_t size)
{
  return std::clamp(value, int32_t(0), size);
}

// Counted in UTF-16 code units, not code points; a null frame gives 0 because story returns an
// empty string.
int32_t storySize(const Art* frame)
{
  return int32_t(TextEngine::story(frame).size());
}

// Characters without a glyph: white space, control characters, C1 controls and no-break space, and the
// Unicode spaces and separators.
bool invisible(char32_t c)
{
  if (c <= 0x20 || (c >= 0x7F && c <= 0xA0))
    return true;
  return (c >= 0x2000 && c <= 0x200D) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x2060 || c == 0x3000;
}

// The code points of a UTF-16 text.
std::u32string codePoints(const std::u16string& s)
{
  std::u32string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // A high surrogate followed by a low one is joined, for example 0xD83D 0xDE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600; a lone surrogate is kept as it is.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
    out += c;
  }
  return out;
}

// ---- "ATE TextRange Suite" ----

HostErr rangeAddRef(AteTextRangeRef r) { return engine().addRef(r, TextEngine::Kind::Range); }
HostErr rangeRelease(AteTextRangeRef r) { return engine().release(r, TextEngine::Kind::Range); }
bool8 rangeIsNull(AteTextRangeRef r) { return engine().find(r, TextEngine::Kind::Range) ? 0 : 1; }

// Fails with kHostErrBadParameter for an unknown ref, a ref of another kind or a range whose frame
// is gone; otherwise it hands the callback the clamped bounds, so a range set before the text
// shrank still reports in-story offsets.
template <class F> HostErr withRange(AteTextRangeRef r, F&& f)
{
  TextEngine::Object* range = engine().find(r, TextEngine::Kind::Range);
  if (!range)
    return kHostErrBadParameter;
  int32_t start = 0, end = 0;
  TextEngine::bounds(*range, start, end);
  return f(*range, start, end);
}

HostErr getStart(AteTextRangeRef r, int32_t* out)
{
  return withRange(r, [&](TextEngine::Object&, int32_t start, int32_t) {
    // The comma expression stores the value and then yields kHostNoErr.
    return out ? (*out = start, kHostNoErr) : kHostErrBadParameter;
  });
}

HostErr getEnd(AteTextRangeRef r, int32_t* out)
{
  return withRange(r, [&](TextEngine::Object&, int32_t, int32_t end) {
    return out ? (*out = end, kHostNoErr) : kHostErrBadParameter;
  });
}

HostErr getCharacterCount(AteTextRangeRef r, int32_t* out)
{
  return withRange(r, [&](TextEngine::Object&, int32_t start, int32_t end) {
    return out ? (*out = end - start, kHostNoErr) : kHostErrBadParameter;
  });
}

// Reversed bounds are swapped and both are clamped before they are stored, for example start 8,
// end 3 on a story of 5 gives 3..5.
HostErr setRange(AteTextRangeRef r, int32_t start, int32_t end)
{
  return withRange(r, [&](TextEngine::Object& range, int32_t, int32_t) {
    int32_t size = storySize(range.frame);
    range.start = clampTo(std::min(start, end), size);
    range.end = clampTo(std::max(start, end), size);
    return kHostNoErr;
  });
}

// Moving the start past the end drags the end along, for example a range of 2..4 given setStart(6)
// becomes setRange(6, 6), which is then clamped.
HostErr setStart(AteTextRangeRef r, int32_t start)
{
  return withRange(r, [&](TextEngine::Object&, int32_t, int32_t end) {
    return setRange(r, start, std::max(start, end));
  });
}

// Moving the end before the start drags the start back, for example a range of 4..6 given
// setEnd(1) becomes setRange(1, 1).
HostErr setEnd(AteTextRangeRef r, int32_t end)
{
  return withRange(r, [&](TextEngine::Object&, int32_t start, int32_t) {
    return setRange(r, std::min(start, end), end);
  });
}

HostErr getStory(AteTextRangeRef r, AteStoryRef* out)
{
  // shared reuses a matching Story object and bumps its count, or else creates one with count 1;
  // either way the caller holds one reference it must release.
  return withRange(r, [&](TextEngine::Object& range, int32_t, int32_t) {
    if (!out)
      return kHostErrBadParameter;
    *out = static_cast<AteStoryRef>(engine().shared(TextEngine::Kind::Story, range.frame));
    return kHostNoErr;
  });
}

// The offset of a character index from the range's start, within the range.
HostErr position37(AteTextRangeRef r, int32_t value, int32_t* out)
{
  // For example with bounds 2..5, a value of 10 gives 5 and a value of -4 gives 2.
  return withRange(r, [&](TextEngine::Object&, int32_t start, int32_t end) {
    return out ? (*out = std::clamp(start + value, start, end), kHostNoErr) : kHostErrBadParameter;
  });
}

// Leaves the story unchanged and only appends (position, value, text) to the engine's call log,
// and only when the range is valid.
HostErr record(AteTextRangeRef r, int32_t position, int32_t value = 0, std::u16string text = {})
{
  return withRange(r, [&](TextEngine::Object&, int32_t, int32_t) {
    engine().calls.push_back({position, value, std::move(text)});
    return kHostNoErr;
  });
}

template <int Position> HostErr recordOnly(AteTextRangeRef r) { return record(r, Position); }
template <int Position> HostErr recordValue(AteTextRangeRef r, int32_t value) { return record(r, Position, value); }
HostErr position46(AteTextRangeRef r, bool8 flag) { return record(r, 46, flag); }

// A negative length means the text is read up to its terminating NUL, and that negative length is
// logged as the value.
template <int Position> HostErr recordText(AteTextRangeRef r, const char16_t* text, int32_t length)
{
  if (!text)
    return kHostErrBadParameter;
  return record(r, Position, length, length < 0 ? std::u16string(text) : std::u16string(text, size_t(length)));
}

// On success the flag is always set to 1, and the text is logged as NUL-terminated.
template <int Position> HostErr recordTextForFlag(AteTextRangeRef r, const char16_t* text, bool8* outFlag)
{
  if (!outFlag)
    return kHostErrBadParameter;
  HostErr err = recordText<Position>(r, text, -1);
  if (!err)
    *outFlag = 1;
  return err;
}

// The other range is checked first, then r inside record; only the other range's clamped start is
// logged, and its end is not.
template <int Position> HostErr recordRange(AteTextRangeRef r, AteTextRangeRef other)
{
  TextEngine::Object* o = engine().find(other, TextEngine::Kind::Range);
  if (!o)
    return kHostErrBadParameter;
  int32_t start = 0, end = 0;
  TextEngine::bounds(*o, start, end);
  return record(r, Position, start);
}

HostErr position24(AteTextRangeRef r, bool8* out)
{
  return withRange(r, [&](TextEngine::Object&, int32_t start, int32_t end) {
    // True when the range is collapsed, i.e. start equals end.
    return out ? (*out = start == end, kHostNoErr) : kHostErrBadParameter;
  });
}

HostErr position25(AteTextRangeRef r, bool8* out)
{
  return withRange(r, [&](TextEngine::Object& range, int32_t start, int32_t end) {
    // True only when the range covers the whole story.
    return out ? (*out = start == 0 && end == storySize(range.frame), kHostNoErr) : kHostErrBadParameter;
  });
}

HostErr position38(AteTextRangeRef r, AteTextRangeRef* out)
{
  // Makes a new, separate Range with the same clamped bounds and count 1, so changes to the copy
  // leave r as it is.
  return withRange(r, [&](TextEngine::Object& range, int32_t start, int32_t end) {
    if (!out)
      return kHostErrBadParameter;
    *out = static_cast<AteTextRangeRef>(engine().create(TextEngine::Kind::Range, range.frame, start, end));
    return kHostNoErr;
  });
}

HostErr getContents(AteTextRangeRef r, char16_t* buffer, int32_t capacity, int32_t* outCount)
{
  return withRange(r, [&](TextEngine::Object& range, int32_t start, int32_t end) {
    // A capacity of 0 with a null buffer is allowed and yields a count of 0.
    if (capacity < 0 || !outCount || (capacity > 0 && !buffer))
      return kHostErrBadParameter;
    std::u16string text = TextEngine::story(range.frame);
    // Copies at most capacity code units from start without adding a terminator, for example range
    // 2..7 with capacity 3 copies the units at 2, 3 and 4 and reports 3.
    int32_t n = std::min(end - start, capacity);
    std::copy_n(text.begin() + start, n, buffer);
    *outCount = n;
    return kHostNoErr;
  });
}

// ---- "ATE Story Suite" ----

HostErr storyAddRef(AteStoryRef s) { return engine().addRef(s, TextEngine::Kind::Story); }
HostErr storyRelease(AteStoryRef s) { return engine().release(s, TextEngine::Kind::Story); }
bool8 storyIsNull(AteStoryRef s) { return engine().find(s, TextEngine::Kind::Story) ? 0 : 1; }

// Same name as the frame helper above, told apart by the AteStoryRef parameter.
HostErr storySize(AteStoryRef s, int32_t* out)
{
  TextEngine::Object* story = engine().find(s, TextEngine::Kind::Story);
  if (!story || !out)
    return kHostErrBadParameter;
  *out = storySize(story->frame);
  return kHostNoErr;
}

HostErr storyRangeBetween(AteStoryRef s, int32_t start, int32_t end, AteTextRangeRef* out)
{
  TextEngine::Object* story = engine().find(s, TextEngine::Kind::Story);
  if (!story || !out)
    return kHostErrBadParameter;
  int32_t size = storySize(story->frame);
  // Unlike setRange, bad offsets are refused rather than clamped, for example on a story of 5, (2,
  // 5) is accepted while (3, 2) and (0, 6) fail.
  if (start < 0 || end < start || end > size)
    return kHostErrBadParameter;
  *out = static_cast<AteTextRangeRef>(engine().create(TextEngine::Kind::Range, story->frame, start, end));
  return kHostNoErr;
}

HostErr storyRange(AteStoryRef s, AteTextRangeRef* out)
{
  TextEngine::Object* story = engine().find(s, TextEngine::Kind::Story);
  // An unknown story passes an end of 0, and storyRangeBetween then fails on its own lookup.
  return storyRangeBetween(s, 0, story ? storySize(story->frame) : 0, out);
}

// ---- "ATE TextFrame Suite" ----

HostErr frameAddRef(AteTextFrameRef f) { return engine().addRef(f, TextEngine::Kind::Frame); }
HostErr frameRelease(AteTextFrameRef f) { return engine().release(f, TextEngine::Kind::Frame); }
bool8 frameIsNull(AteTextFrameRef f) { return engine().find(f, TextEngine::Kind::Frame) ? 0 : 1; }

// One frame holds its whole story, so the frame's range is the story's.
HostErr frameRange(AteTextFrameRef f, int32_t, AteTextRangeRef* out)
{
  TextEngine::Object* frame = engine().find(f, TextEngine::Kind::Frame);
  if (!frame || !out)
    return kHostErrBadParameter;
  *out = static_cast<AteTextRangeRef>(
      engine().create(TextEngine::Kind::Range, frame->frame, 0, storySize(frame->frame)));
  return kHostNoErr;
}

// ---- "AI Text Frame Suite" ----

HostErr artToFrame(ArtHandle h, AteTextFrameRef* out)
{
  Art* a = lookup<Art>(h);
  if (!a || a->type != Art::kTextFrame || !out)
    return kHostErrBadParameter;
  *out = static_cast<AteTextFrameRef>(engine().create(TextEngine::Kind::Frame, a));
  return kHostNoErr;
}

HostErr frameToArt(AteTextFrameRef f, ArtHandle* out)
{
  TextEngine::Object* frame = engine().find(f, TextEngine::Kind::Frame);
  if (!frame || !out)
    return kHostErrBadParameter;
  *out = static_cast<ArtHandle>(frame->frame->handle());
  return kHostNoErr;
}

// A range position recorded while the engine traces, like those of the suites of the text model.
template <int Pos, auto Fn>
constexpr auto traced = &hostsimTextModel_detail::Traced<kAteSuiteTextRange, Pos, Fn>::call;

void install(HostApp& app)
{
  // Every ATE suite first gets a table of kAteSuiteSlots entries, and the suites filled in below
  // are then published under the same names and versions.
  for (const AteSuiteInfo& suite : kAteSuites)
    app.publishTable(suite.name, suite.version, kAteSuiteSlots);

  auto& range = app.publishSuite<AteTextRangeSuite>(kAteSuites[kAteSuiteTextRange].name,
                                                    kAteSuites[kAteSuiteTextRange].version);
  // Each range entry is wrapped in traced with its slot position, while the story and frame
  // entries below are assigned directly.
  range.addRef = traced<0, &rangeAddRef>;
  range.release = traced<1, &rangeRelease>;
  range.isNull = traced<2, &rangeIsNull>;
  range.getStart = traced<3, &getStart>;
  range.setStart = traced<4, &setStart>;
  range.getEnd = traced<5, &getEnd>;
  range.setEnd = traced<6, &setEnd>;
  range.getCharacterCount = traced<7, &getCharacterCount>;
  range.getStory = traced<8, &getStory>;
  range.setRange = traced<35, &setRange>;
  range.position37 = traced<37, &position37>;
  range.getContents = traced<43, &getContents>;
  range.position18 = traced<18, &recordTextForFlag<18>>;
  range.position19 = traced<19, &recordTextForFlag<19>>;
  range.position20 = traced<20, &recordOnly<20>>;
  range.position21 = traced<21, &recordOnly<21>>;
  range.position24 = traced<24, &position24>;
  range.position25 = traced<25, &position25>;
  range.position30 = traced<30, &recordOnly<30>>;
  range.position33 = traced<33, &recordOnly<33>>;
  range.position36 = traced<36, &recordValue<36>>;
  range.position38 = traced<38, &position38>;
  range.position39 = traced<39, &recordText<39>>;
  range.position40 = traced<40, &recordText<40>>;
  range.position41 = traced<41, &recordRange<41>>;
  range.position42 = traced<42, &recordRange<42>>;
  range.position46 = traced<46, &position46>;
  range.position48 = traced<48, &recordValue<48>>;
  range.position49 = traced<49, &recordOnly<49>>;
  range.position50 = traced<50, &recordOnly<50>>;

  auto& story =
      app.publishSuite<AteStorySuite>(kAteSuites[kAteSuiteStory].name, kAteSuites[kAteSuiteStory].version);
  story.addRef = &storyAddRef;
  story.release = &storyRelease;
  story.isNull = &storyIsNull;
  story.getSize = &storySize;
  story.getTextRange = &storyRange;
  story.getTextRangeBetween = &storyRangeBetween;

  auto& frame = app.publishSuite<AteTextFrameSuite>(kAteSuites[kAteSuiteTextFrame].name,
                                                    kAteSuites[kAteSuiteTextFrame].version);
  frame.addRef = &frameAddRef;
  frame.release = &frameRelease;
  frame.isNull = &frameIsNull;
  frame.getTextRange = &frameRange;

  auto& textFrames = app.publishSuite<TextFrameSuite>(kTextFrameSuiteName, kTextFrameSuiteVersion);
  textFrames.getAteTextFrame = &artToFrame;
  textFrames.getArtOfAteTextFrame = &frameToArt;
}

// Registers install with AreaInstaller, passing 110 along with it.
const AreaInstaller installer(110, &install);

} // namespace hostsimText_detail

TextEngine::TextEngine(HostApp& app) : app_(app) {}

void* TextEngine::create(Kind kind, Art* frame, int32_t start, int32_t end)
{
  Object object{kind};
  object.frame = frame;
  object.start = start;
  object.end = end;
  return create(std::move(object));
}

void* TextEngine::create(Object object)
{
  // Each object gets a fresh handle and starts at one reference; the frame's current handle is
  // saved so find can tell later when the art is gone.
  void* ref = app_.mintHandle<void*>();
  object.refs = 1;
  object.frameHandle = object.frame ? object.frame->handle() : nullptr;
  objects_[ref] = std::move(object);
  return ref;
}

void* TextEngine::shared(Kind kind, Art* frame, int32_t start, int32_t end)
{
  // A linear search for the same kind, frame and bounds whose art still has the saved handle; a
  // match only gains a reference, and const_cast is needed because the map key is const.
  for (auto& [ref, object] : objects_)
    if (object.kind == kind && object.frame == frame && frame && object.frameHandle == frame->handle() &&
        object.start == start && object.end == end) {
      ++object.refs;
      return const_cast<void*>(ref);
    }
  return create(kind, frame, start, end);
}

TextEngine::Object* TextEngine::find(const void* ref, Kind kind)
{
  auto it = objects_.find(ref);
  if (it == objects_.end() || it->second.kind != kind)
    return nullptr;
  // Only these four kinds carry a frame check, and any other kind is returned as soon as its ref
  // and kind match.
  bool textObject = kind == Kind::Frame || kind == Kind::Story || kind == Kind::Range || kind == Kind::Paragraph;
  // The frame is asked about only while its handle still leads to it.
  if (textObject && (!it->second.frame || Handles::instance().findAny(it->second.frameHandle) != it->second.frame ||
                     !it->second.frame->live()))
    return nullptr;
  return &it->second;
}

HostErr TextEngine::addRef(const void* ref, Kind kind)
{
  // Unlike find, this does not check the frame, so objects whose art is gone can still be counted
  // up and released.
  auto it = objects_.find(ref);
  if (it == objects_.end() || it->second.kind != kind)
    return kHostErrBadParameter;
  ++it->second.refs;
  return kHostNoErr;
}

HostErr TextEngine::release(const void* ref, Kind kind)
{
  auto it = objects_.find(ref);
  if (it == objects_.end() || it->second.kind != kind)
    return kHostErrBadParameter;
  // At zero, the object is erased before the objects it held are released, once per entry in its
  // list, and held items already gone from the table are skipped.
  if (--it->second.refs <= 0) {
    // What it held goes with it (after it left the table, so a cycle cannot come back to it).
    std::vector<const void*> items = std::move(it->second.items);
    objects_.erase(it);
    for (const void* item : items) {
      auto held = objects_.find(item);
      if (held != objects_.end())
        release(item, held->second.kind);
    }
  }
  return kHostNoErr;
}

// The sum of all counts, used by report to show references still held.
int32_t TextEngine::liveRefs() const
{
  int32_t n = 0;
  for (const auto& entry : objects_)
    n += entry.second.refs;
  return n;
}

std::u16string TextEngine::story(const Art* frame)
{
  // The UTF-8 text is converted on each call, so callers always see the current text.
  return frame ? utf8ToUtf16(frame->more().text) : std::u16string();
}

// The stored values are left untouched, so a range keeps its stored offsets even while they are
// clamped on read.
void TextEngine::bounds(const Object& range, int32_t& start, int32_t& end)
{
  int32_t size = hostsimText_detail::storySize(range.frame);
  start = hostsimText_detail::clampTo(range.start, size);
  end = hostsimText_detail::clampTo(range.end, size);
}

Art* TextEngine::newFrame(Document& doc, const std::string& utf8Story, const Pt& anchor)
{
  using namespace hostsimText_detail;
  Art* frame = doc.newArt(Art::kTextFrame);
  // With an empty story the frame keeps whatever text newArt gave it.
  if (!utf8Story.empty())
    frame->editMore().text = utf8Story;
  std::vector<std::string> paragraphs = lines(*frame);
  size_t widest = 0;
  for (const std::string& line : paragraphs)
    widest = std::max(widest, utf8ToUtf16(line).size());
  double left = anchor.h, right = anchor.h + kAdvance * double(widest);
  // For example "ab\rcde" has 2 lines, the wider being 3 units, so right is h + 18, top is v + 8
  // and bottom is v - kLineStep; lines always returns at least one entry, so the size - 1 cannot
  // underflow.
  double top = anchor.v + kGlyphHeight, bottom = anchor.v - kLineStep * double(paragraphs.size() - 1);
  // The four corners go clockwise from top left, and each becomes a segment built from that one
  // point.
  for (Pt p : {Pt{left, top}, Pt{right, top}, Pt{right, bottom}, Pt{left, bottom}})
    frame->segments.push_back({p, p, p, true});
  frame->closed = true;
  return frame;
}

Pt TextEngine::anchor(const Art& frame)
{
  Rect r;
  if (!frame.bounds(r))
    return {};
  // Undoes newFrame: from the bottom it climbs one kLineStep per extra line back to the first
  // baseline, and it gives a default point when the frame has no bounds.
  return {r.left, r.bottom + hostsimText_detail::kLineStep * double(lines(frame).size() - 1)};
}

std::vector<std::string> TextEngine::lines(const Art& frame)
{
  // Splits on '\r' only, for example "a\rb" gives {"a", "b"}, "a\r" gives {"a", ""} and empty text
  // gives {""}; splitting bytes is sound because '\r' never occurs inside a multi-byte UTF-8
  // sequence.
  std::vector<std::string> out(1);
  for (char c : frame.more().text) {
    if (c == '\r')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

std::vector<Rect> TextEngine::glyphBoxes(const Art& frame)
{
  using namespace hostsimText_detail;
  std::vector<Rect> boxes;
  Pt first = anchor(frame);
  std::vector<std::string> paragraphs = lines(frame);
  // Boxes come line by line in reading order, each line one kLineStep below the last, and each box
  // spans x to x + 5 and baseline to baseline + 8.
  for (size_t k = 0; k < paragraphs.size(); ++k) {
    double baseline = first.v - kLineStep * double(k);
    double x = first.h;
    for (char32_t c : codePoints(utf8ToUtf16(paragraphs[k]))) {
      // Invisible characters get no box but still advance x, so the boxes after a space keep their
      // columns.
      if (!invisible(c))
        boxes.push_back({x, baseline + kGlyphHeight, x + kGlyphWidth, baseline});
      x += kAdvance;
    }
  }
  return boxes;
}

void TextEngine::report(std::ostream& out) const
{
  // Prints nothing while no references remain.
  if (liveRefs())
    out << "Text-engine references still held: " << liveRefs() << "\n";
}

} // namespace hostsim
