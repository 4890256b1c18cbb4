// The simulated text engine's model of stories (runs of character features, paragraph features, a story
// attribute per character), the spans, features and inspectors of text that the suites of the text model
// share, and the installer of those suites (StorySuites.cpp: stories, paragraphs, iterators and ranges;
// FeatureSuites.cpp: features, inspectors and their arrays, paints, tab stops and styles).
//
// Host choices: a paragraph ends after its '\r'; a word is a stretch of characters without white space;
// a run is a stretch of one paragraph whose characters share every character feature. The features of
// a range are the attributes all its runs agree on; an inspector lists the distinct values of an
// attribute over the runs, in text order. A frame shows its whole story, so a story has one frame. The
// story set of a story holds every text frame's story of its document. Positions whose meaning is the
// engine's own are recorded (TextEngine::calls).
#include "text/TextModel.h"

#include "app/Encoding.h"
#include "document/Art.h"
#include "document/Digest.h"
#include "document/Document.h"
#include "text/Fonts.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace hostsim {

namespace hostsimTextModel_detail {

TextEngine& engine()
{
  return HostApp::instance().area<TextEngine>();
}

HostStubProc* table(AteSuiteIndex index)
{
  return HostApp::instance().publishTable(kAteSuites[index].name, kAteSuites[index].version, kAteSuiteSlots);
}

// ---- spans of text ----

int32_t storySize(const Art* frame)
{
  return int32_t(TextEngine::story(frame).size());
}

// An object's span clamped to its story.
Span span(const Object& o)
{
  int32_t size = storySize(o.frame);
  int32_t s = std::clamp(o.start, int32_t(0), size), e = std::clamp(o.end, int32_t(0), size);
  return {std::min(s, e), std::max(s, e)};
}

std::vector<Piece> piecesOf(const Object& o)
{
  std::vector<Piece> out;
  switch (o.kind) {
  case Kind::Story:
    out.push_back({o.frame, {0, storySize(o.frame)}});
    break;
  case Kind::Range:
  case Kind::Paragraph:
    out.push_back({o.frame, span(o)});
    break;
  case Kind::Ranges:
  case Kind::Stories:
    for (const void* item : o.items)
      if (Object* inner = engine().find(item, o.kind == Kind::Ranges ? Kind::Range : Kind::Story))
        out.push_back(piecesOf(*inner).front());
    break;
  default:
    break;
  }
  return out;
}

// A new iterator holding the given element references.
void* iterator(Kind kind, std::vector<const void*> items)
{
  Object it{kind};
  it.items = std::move(items);
  return engine().create(std::move(it));
}

void* paragraphsOf(const std::vector<Piece>& pieces)
{
  std::vector<const void*> items;
  std::vector<std::pair<Art*, Span>> seen;
  for (const Piece& p : pieces)
    for (Span s : TextEngine::paragraphSpans(TextEngine::story(p.frame), p.span.first, p.span.second)) {
      if (std::find(seen.begin(), seen.end(), std::make_pair(p.frame, s)) != seen.end())
        continue;
      seen.push_back({p.frame, s});
      items.push_back(engine().shared(Kind::Paragraph, p.frame, s.first, s.second));
    }
  return iterator(Kind::ParagraphsIterator, std::move(items));
}

void* wordsOf(const std::vector<Piece>& pieces)
{
  std::vector<const void*> items;
  for (const Piece& p : pieces)
    for (Span s : TextEngine::wordSpans(TextEngine::story(p.frame), p.span.first, p.span.second))
      items.push_back(engine().create(Kind::Range, p.frame, s.first, s.second));
  return iterator(Kind::WordsIterator, std::move(items));
}

void* runsOf(const std::vector<Piece>& pieces)
{
  std::vector<const void*> items;
  for (const Piece& p : pieces)
    for (Span s : engine().runSpans(p.frame, p.span.first, p.span.second))
      items.push_back(engine().create(Kind::Range, p.frame, s.first, s.second));
  return iterator(Kind::RunsIterator, std::move(items));
}

void* framesOf(const std::vector<Piece>& pieces)
{
  std::vector<const void*> items;
  for (const Piece& p : pieces)
    items.push_back(engine().shared(Kind::Frame, p.frame));
  return iterator(Kind::FramesIterator, std::move(items));
}

// A new set holding new ranges over the pieces.
void* rangeSet(const std::vector<Piece>& pieces)
{
  Object set{Kind::Ranges};
  for (const Piece& p : pieces)
    set.items.push_back(engine().create(Kind::Range, p.frame, p.span.first, p.span.second));
  return engine().create(std::move(set));
}

// Every text frame's story of a document, in document order.
void* storiesOf(Document* doc)
{
  Object set{Kind::Stories};
  if (doc)
    for (Art* a : doc->live<Art>())
      if (a->type == Art::kTextFrame && a->owningLayer())
        set.items.push_back(engine().shared(Kind::Story, a));
  return engine().create(std::move(set));
}

// ---- features, inspectors and their values ----

void* featuresObject(Kind kind, Attrs attrs)
{
  Object o{kind};
  o.attrs = std::move(attrs);
  return engine().create(std::move(o));
}

// The paragraph features over a span: the attributes every paragraph there agrees on.
Attrs paraAttrs(Art* frame, Span s)
{
  TextEngine::StoryModel& m = engine().model(frame);
  std::vector<Span> spans = TextEngine::paragraphSpans(m.text, s.first, s.second);
  std::optional<Attrs> common;
  int32_t index = 0;
  for (Span p : TextEngine::paragraphSpans(m.text, 0, int32_t(m.text.size()))) {
    if (std::find(spans.begin(), spans.end(), p) != spans.end()) {
      const Attrs& a = m.paragraphs[size_t(index)];
      if (!common) {
        common = a;
      } else {
        for (auto it = common->begin(); it != common->end();) {
          auto other = a.find(it->first);
          it = other == a.end() || other->second != it->second ? common->erase(it) : std::next(it);
        }
      }
    }
    ++index;
  }
  return common ? *common : Attrs();
}

void applyParaAttrs(Art* frame, Span s, const Attrs& attrs, bool replace)
{
  TextEngine::StoryModel& m = engine().model(frame);
  std::vector<Span> spans = TextEngine::paragraphSpans(m.text, s.first, s.second);
  int32_t index = 0;
  for (Span p : TextEngine::paragraphSpans(m.text, 0, int32_t(m.text.size()))) {
    if (std::find(spans.begin(), spans.end(), p) != spans.end()) {
      Attrs& target = m.paragraphs[size_t(index)];
      if (replace)
        target = attrs;
      else
        for (const auto& [k, v] : attrs)
          target[k] = v;
    }
    ++index;
  }
}

Attrs charAttrsOf(const std::vector<Piece>& pieces)
{
  std::optional<Attrs> common;
  for (const Piece& p : pieces) {
    Attrs a = engine().charAttrs(p.frame, p.span.first, p.span.second);
    if (!common) {
      common = a;
      continue;
    }
    for (auto it = common->begin(); it != common->end();) {
      auto other = a.find(it->first);
      it = other == a.end() || other->second != it->second ? common->erase(it) : std::next(it);
    }
  }
  return common ? *common : Attrs();
}

Attrs paraAttrsOf(const std::vector<Piece>& pieces)
{
  std::optional<Attrs> common;
  for (const Piece& p : pieces) {
    Attrs a = paraAttrs(p.frame, p.span);
    if (!common) {
      common = a;
      continue;
    }
    for (auto it = common->begin(); it != common->end();) {
      auto other = a.find(it->first);
      it = other == a.end() || other->second != it->second ? common->erase(it) : std::next(it);
    }
  }
  return common ? *common : Attrs();
}

// An inspector: per attribute, the distinct values over the runs (or paragraphs) of the pieces. The
// inspector keeps, for each getter position of the features, the list of values; unassigned runs add
// the engine's default (zero).
void* inspector(Kind kind, const std::vector<Piece>& pieces)
{
  Object o{kind};
  std::vector<Attrs> all;
  for (const Piece& p : pieces) {
    if (kind == Kind::CharInspector) {
      for (Span s : engine().runSpans(p.frame, p.span.first, p.span.second))
        all.push_back(engine().charAttrs(p.frame, s.first, s.second));
    } else {
      TextEngine::StoryModel& m = engine().model(p.frame);
      std::vector<Span> spans = TextEngine::paragraphSpans(m.text, p.span.first, p.span.second);
      int32_t index = 0;
      for (Span s : TextEngine::paragraphSpans(m.text, 0, int32_t(m.text.size()))) {
        if (std::find(spans.begin(), spans.end(), s) != spans.end())
          all.push_back(m.paragraphs[size_t(index)]);
        ++index;
      }
    }
  }
  // Every attribute position any of them assigns, and the ones none does (as their default).
  std::map<int32_t, std::vector<Value>> lists;
  auto add = [&](int32_t pos) {
    std::vector<Value>& list = lists[pos];
    for (const Attrs& a : all) {
      auto it = a.find(pos);
      Value v = it == a.end() ? Value() : it->second;
      if (std::find(list.begin(), list.end(), v) == list.end())
        list.push_back(v);
    }
  };
  if (kind == Kind::CharInspector) {
#define QOR_ADD(get, set, clear, kind, conv, name, Name) add(get);
    QOR_ATE_CHAR_FEATURES(QOR_ADD)
  } else {
    QOR_ATE_PARA_FEATURES(QOR_ADD)
#undef QOR_ADD
  }
  // The lists are kept as values of one attribute each: the list sits in a nested map by index.
  for (auto& [pos, list] : lists) {
    Value holder;
    holder.features = std::make_shared<Attrs>();
    for (size_t i = 0; i < list.size(); ++i)
      (*holder.features)[int32_t(i)] = list[i];
    o.attrs[pos] = holder;
  }
  return engine().create(std::move(o));
}

void install(HostApp&)
{
  installStorySuites();
  installFeatureSuites();
}

// After the engine's own suites (110).
const AreaInstaller installer(111, &install);

}  // namespace hostsimTextModel_detail

bool TextEngine::Value::operator==(const Value& o) const
{
  auto samePaint = [&] {
    if (!paint || !o.paint)
      return !paint && !o.paint;
    return std::memcmp(paint.get(), o.paint.get(), sizeof(ColorRecord)) == 0;
  };
  auto sameFeatures = [&] {
    if (!features || !o.features)
      return !features && !o.features;
    return *features == *o.features;
  };
  return number == o.number && font == o.font && reals == o.reals && tabs == o.tabs && style == o.style &&
         samePaint() && sameFeatures();
}

namespace {

// The fields of a story's model.
struct ModelDigest : Digest
{
  void number(double v)
  {
    v += 0.0; // -0 and 0 are one number
    value(v);
  }
  void attrs(const TextEngine::Attrs& list, HostApp& app)
  {
    value(list.size());
    for (const auto& [key, v] : list) {
      value(key);
      number(v.number);
      // A font by its key and by what it names.
      value(v.font);
      const Fonts::Font* font = v.font ? app.area<Fonts>().find(v.font) : nullptr;
      text(font ? font->family + '\n' + font->style : std::string());
      // A colour as its records compare: byte for byte.
      value(bool(v.paint));
      if (v.paint)
        bytes(v.paint.get(), sizeof(ColorRecord));
      value(v.reals.size());
      for (double r : v.reals)
        number(r);
      value(v.tabs.size());
      for (const TextEngine::TabStopData& t : v.tabs) {
        value(t.alignment), value(t.position), value(t.automatic), value(t.decimal);
        text(t.leader);
      }
      value(bool(v.features));
      if (v.features)
        attrs(*v.features, app);
      text(v.style);
    }
  }
};

} // namespace

uint64_t TextEngine::digest(const Art& frame)
{
  ModelDigest d;
  d.value(frame.handle());
  d.text(frame.more().text);
  if (HostApp* app = HostApp::current()) {
    const StoryModel& m = app->area<TextEngine>().model(const_cast<Art*>(&frame));
    d.value(m.runs.size());
    for (const Run& r : m.runs) {
      d.value(r.length);
      d.attrs(r.attrs, *app);
    }
    d.value(m.paragraphs.size());
    for (const Attrs& p : m.paragraphs)
      d.attrs(p, *app);
    d.text(m.storyAttribute);
  }
  return d.h;
}

TextEngine::StoryModel& TextEngine::model(Art* frame)
{
  StoryModel& m = models_[frame ? frame->handle() : nullptr];
  std::u16string text = story(frame);
  if (m.text == text && !m.runs.empty())
    return m;
  // Cut or stretch the runs to the new text; the last run takes what was added.
  int32_t size = int32_t(text.size());
  std::vector<Run> runs;
  int32_t at = 0;
  for (Run& r : m.runs) {
    if (at >= size)
      break;
    r.length = std::min(r.length, size - at);
    at += r.length;
    runs.push_back(std::move(r));
  }
  if (runs.empty())
    runs.push_back(Run{});
  runs.back().length += size - at;
  m.runs = std::move(runs);
  size_t paragraphs = paragraphSpans(text, 0, size).size();
  m.paragraphs.resize(paragraphs);
  m.storyAttribute.resize(size_t(size));
  m.text = std::move(text);
  return m;
}

TextEngine::Attrs TextEngine::charAttrs(Art* frame, int32_t start, int32_t end)
{
  StoryModel& m = model(frame);
  std::optional<Attrs> common;
  int32_t at = 0;
  for (const Run& r : m.runs) {
    int32_t rs = at, re = at + r.length;
    at = re;
    bool meets = start == end ? (rs <= start && start < re) || (start == re && re == int32_t(m.text.size()))
                              : rs < end && start < re;
    if (!meets)
      continue;
    if (!common) {
      common = r.attrs;
      continue;
    }
    for (auto it = common->begin(); it != common->end();) {
      auto other = r.attrs.find(it->first);
      it = other == r.attrs.end() || other->second != it->second ? common->erase(it) : std::next(it);
    }
  }
  return common ? *common : Attrs();
}

void TextEngine::applyCharAttrs(Art* frame, int32_t start, int32_t end, const Attrs& attrs, bool replace)
{
  StoryModel& m = model(frame);
  // Split the runs at start and end, then change the runs inside.
  std::vector<Run> runs;
  int32_t at = 0;
  for (Run& r : m.runs) {
    int32_t rs = at, re = at + r.length;
    at = re;
    int32_t cuts[] = {rs, std::clamp(start, rs, re), std::clamp(end, rs, re), re};
    for (int i = 0; i < 3; ++i) {
      if (cuts[i + 1] <= cuts[i])
        continue;
      Run piece{cuts[i + 1] - cuts[i], r.attrs};
      if (i == 1) {
        if (replace)
          piece.attrs = attrs;
        else
          for (const auto& [k, v] : attrs)
            piece.attrs[k] = v;
      }
      runs.push_back(std::move(piece));
    }
  }
  // Neighbours that now agree become one run.
  std::vector<Run> merged;
  for (Run& r : runs) {
    if (!merged.empty() && merged.back().attrs == r.attrs)
      merged.back().length += r.length;
    else
      merged.push_back(std::move(r));
  }
  if (merged.empty())
    merged.push_back(Run{0, replace ? attrs : Attrs()});
  m.runs = std::move(merged);
}

std::vector<std::pair<int32_t, int32_t>> TextEngine::paragraphSpans(const std::u16string& text, int32_t start,
                                                                    int32_t end)
{
  std::vector<std::pair<int32_t, int32_t>> out;
  int32_t size = int32_t(text.size());
  int32_t ps = 0;
  for (int32_t i = 0; i <= size; ++i) {
    bool last = i == size;
    if (!last && text[size_t(i)] != u'\r')
      continue;
    int32_t pe = last ? size : i + 1;
    if (last && pe == ps && size > 0 && text[size_t(size - 1)] == u'\r')
      break; // the text ends with '\r': no empty paragraph after it
    // A caret meets the paragraph it stands in, and at the very end of the text the last one: one
    // paragraph at most, since they do not overlap.
    bool meets = start == end ? ps <= start && (start < pe || pe == size) : ps < end && start < pe;
    if (meets)
      out.push_back({ps, pe});
    ps = pe;
    if (last)
      break;
  }
  return out;
}

std::vector<std::pair<int32_t, int32_t>> TextEngine::runSpans(Art* frame, int32_t start, int32_t end)
{
  StoryModel& m = model(frame);
  std::vector<std::pair<int32_t, int32_t>> out;
  // Runs end at paragraph ends too.
  std::vector<int32_t> cuts;
  int32_t at = 0;
  for (const Run& r : m.runs)
    cuts.push_back(at += r.length);
  for (auto p : paragraphSpans(m.text, 0, int32_t(m.text.size())))
    cuts.push_back(p.second);
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  int32_t rs = 0;
  for (int32_t ce : cuts) {
    int32_t s = std::max(rs, start), e = std::min(ce, end);
    if (s < e)
      out.push_back({s, e});
    rs = ce;
  }
  return out;
}

std::vector<std::pair<int32_t, int32_t>> TextEngine::wordSpans(const std::u16string& text, int32_t start,
                                                               int32_t end)
{
  std::vector<std::pair<int32_t, int32_t>> out;
  auto space = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x3000 || c == 0xA0; };
  int32_t i = std::max(start, int32_t(0));
  int32_t e = std::min(end, int32_t(text.size()));
  while (i < e) {
    while (i < e && space(text[size_t(i)]))
      ++i;
    int32_t ws = i;
    while (i < e && !space(text[size_t(i)]))
      ++i;
    if (i > ws)
      out.push_back({ws, i});
  }
  return out;
}

}  // namespace hostsim
