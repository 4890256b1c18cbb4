#pragma once
// The machinery the text model's suites share (TextModel.cpp, StorySuites.cpp, FeatureSuites.cpp): the
// engine, suite tables, the common positions of every suite, and the spans, features and inspectors of text.
#include "hostapi/AteSuites.h"
#include "text/Text.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace hostsim {

namespace hostsimTextModel_detail {

using Kind = TextEngine::Kind;
using Object = TextEngine::Object;
using Attrs = TextEngine::Attrs;
using Value = TextEngine::Value;
using Span = std::pair<int32_t, int32_t>;

TextEngine& engine();

template <class F> void put(HostStubProc* table, int pos, F fn)
{
  // Through the generic function type, which converts to and from any other without complaint.
  table[pos] = reinterpret_cast<HostStubProc>(reinterpret_cast<void (*)()>(fn));
}

HostStubProc* table(AteSuiteIndex index);

template <class T> T* ref(const void* r)
{
  return static_cast<T*>(const_cast<void*>(r));
}

template <class Ref> Ref as(const void* r)
{
  return reinterpret_cast<Ref>(const_cast<void*>(r));
}

// ---- the common positions of every suite of the model ----

template <Kind K, class Ref> HostErr addRefOf(Ref r)
{
  return engine().addRef(r, K);
}
template <Kind K, class Ref> HostErr releaseOf(Ref r)
{
  return engine().release(r, K);
}
template <Kind K, class Ref> bool8 isNullOf(Ref r)
{
  return engine().find(r, K) ? 0 : 1;
}

template <Kind K, class Ref> void common(AteSuiteIndex index)
{
  HostStubProc* t = table(index);
  put(t, 0, &addRefOf<K, Ref>);
  put(t, 1, &releaseOf<K, Ref>);
  put(t, 2, &isNullOf<K, Ref>);
}

// A suite function installed at position Pos of suite S that is recorded (TextEngine::reached) before
// it runs, while the engine traces.
template <AteSuiteIndex S, int Pos, auto Fn> struct Traced;
template <AteSuiteIndex S, int Pos, class R, class... A, R (*Fn)(A...)> struct Traced<S, Pos, Fn>
{
  static R call(A... args)
  {
    TextEngine& e = engine();
    if (e.tracing)
      e.reached.push_back({S, Pos});
    return Fn(args...);
  }
};
template <AteSuiteIndex S, int Pos, auto Fn> void traced()
{
  put(table(S), Pos, &Traced<S, Pos, Fn>::call);
}
template <Kind K, class Ref, AteSuiteIndex S> void tracedCommon()
{
  traced<S, 0, &addRefOf<K, Ref>>();
  traced<S, 1, &releaseOf<K, Ref>>();
  traced<S, 2, &isNullOf<K, Ref>>();
}

template <Kind K, class Ref, class F> HostErr with(Ref r, F&& f)
{
  Object* o = engine().find(r, K);
  if (!o)
    return kHostErrBadParameter;
  return f(*o);
}

template <class T> HostErr write(T* out, T value)
{
  if (!out)
    return kHostErrBadParameter;
  *out = value;
  return kHostNoErr;
}

// A position recorded with its suite.
template <Kind K, AteSuiteIndex S, int Pos, class Ref> HostErr recordOnly(Ref r)
{
  return with<K>(r, [&](Object&) {
    engine().calls.push_back({Pos, 0, {}, S});
    return kHostNoErr;
  });
}
template <Kind K, AteSuiteIndex S, int Pos, class Ref> HostErr recordValue(Ref r, int32_t value)
{
  return with<K>(r, [&](Object&) {
    engine().calls.push_back({Pos, value, {}, S});
    return kHostNoErr;
  });
}

template <class Ref, Kind K> HostErr createObject(Ref* out)
{
  return write(out, static_cast<Ref>(engine().create(Object{K})));
}

// ---- spans of text ----

int32_t storySize(const Art* frame);

// An object's span clamped to its story.
Span span(const Object& o);

// The text objects a set or an iterator source covers: (frame, span) pairs.
struct Piece
{
  Art* frame;
  Span span;
};

std::vector<Piece> piecesOf(const Object& o);
void* paragraphsOf(const std::vector<Piece>& pieces);
void* wordsOf(const std::vector<Piece>& pieces);
void* runsOf(const std::vector<Piece>& pieces);
void* framesOf(const std::vector<Piece>& pieces);
// A new set holding new ranges over the pieces.
void* rangeSet(const std::vector<Piece>& pieces);
// Every text frame's story of a document, in document order.
void* storiesOf(Document* doc);

// ---- features and inspectors ----

void* featuresObject(Kind kind, Attrs attrs);
void applyParaAttrs(Art* frame, Span s, const Attrs& attrs, bool replace);
Attrs charAttrsOf(const std::vector<Piece>& pieces);
Attrs paraAttrsOf(const std::vector<Piece>& pieces);
// An inspector: per attribute, the distinct values over the runs (or paragraphs) of the pieces.
void* inspector(Kind kind, const std::vector<Piece>& pieces);

// Fill the tables of the suites of StorySuites.cpp and of FeatureSuites.cpp; the installer calls them in
// that order.
void installStorySuites();
void installFeatureSuites();

} // namespace hostsimTextModel_detail

} // namespace hostsim
