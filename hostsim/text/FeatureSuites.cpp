// The text model's suites of character and paragraph features, inspectors and the arrays they hand out,
// paints and fonts, tab stops and style sets.
#include "text/Fonts.h"
#include "text/TextModel.h"

#include <algorithm>
#include <memory>
#include <type_traits>

namespace hostsim {

namespace hostsimTextModel_detail {

// ---- features, inspectors and their values ----

enum class VKind
{
  // The kind of value an attribute or array element holds: Real, Bool and Int live in Value's
  // number as a double, while the others are engine objects built by objectOf and read back by
  // valueOf.
  Real,
  Bool,
  Int,
  Font,
  Paint,
  RealArray,
  TabStops,
  CharFeatures,
};

// An element array of an inspector: values of one kind.
void* array(VKind kind, std::vector<Value> values)
{
  // The element kind is kept in start so that arrayItem can later turn each element back into a
  // number or an object with VKind(o.start).
  Object o{Kind::Array};
  o.start = int32_t(kind);
  o.values = std::move(values);
  return engine().create(std::move(o));
}

void* paintOf(const ColorRecord& record)
{
  Object o{Kind::Paint};
  Value v;
  // The record is copied into a new shared ColorRecord; paintToRecord and valueOf read it back
  // from the first value.
  v.paint = std::make_shared<ColorRecord>(record);
  o.values.push_back(v);
  return engine().create(std::move(o));
}

void* tabStopsOf(const std::vector<TextEngine::TabStopData>& tabs)
{
  Object o{Kind::TabStops};
  o.tabs = tabs;
  return engine().create(std::move(o));
}

// The engine object handed out for an object-valued attribute; null for one the model cannot express.
template <class Ref> Ref objectOf(VKind kind, const Value& v)
{
  // Each call makes a new engine object (or retains the font), so every getter and every arrayItem
  // call hands out a reference of its own. For example, reals {1.5, 2} become a new Real array of
  // two values with start = Real.
  switch (kind) {
  case VKind::Font:
    return as<Ref>(v.font ? HostApp::instance().area<Fonts>().retainAteFont(v.font) : nullptr);
  case VKind::Paint:
    return as<Ref>(v.paint ? paintOf(*v.paint) : nullptr);
  case VKind::RealArray:
    return as<Ref>(array(VKind::Real, [&] {
      std::vector<Value> values;
      for (double d : v.reals)
        values.push_back(Value{d});
      return values;
    }()));
  case VKind::TabStops:
    return as<Ref>(tabStopsOf(v.tabs));
  case VKind::CharFeatures:
    // A Value with no features still yields a features object, made from empty Attrs.
    return as<Ref>(featuresObject(Kind::CharFeatures, v.features ? *v.features : Attrs()));
  default:
    // Real, Bool and Int are plain numbers and have no object form.
    return nullptr;
  }
}

// The value of an engine object passed to a setter; false for a reference the engine does not know.
bool valueOf(VKind kind, const void* r, Value& v)
{
  TextEngine& e = engine();
  switch (kind) {
  case VKind::Font:
    // The font comes only from the Fonts area's own table; a reference that area does not know
    // gives null, and the setter then refuses it.
    v.font = HostApp::instance().area<Fonts>().fontOfAteFont(as<AteFontRef>(r));
    return v.font != nullptr;
  case VKind::Paint:
    if (Object* o = e.find(r, Kind::Paint)) {
      // This copies the shared pointer, so the stored attribute and the paint object point at one
      // ColorRecord.
      v.paint = o->values.front().paint;
      return true;
    }
    return false;
  case VKind::RealArray:
    if (Object* o = e.find(r, Kind::Array)) {
      // The numbers are appended to v.reals, which setObject passes in freshly constructed.
      for (const Value& x : o->values)
        v.reals.push_back(x.number);
      return true;
    }
    return false;
  case VKind::TabStops:
    if (Object* o = e.find(r, Kind::TabStops)) {
      v.tabs = o->tabs;
      return true;
    }
    return false;
  case VKind::CharFeatures:
    if (Object* o = e.find(r, Kind::CharFeatures)) {
      // The features object's attributes are copied into a new Attrs, so later changes to that
      // object do not reach the stored value.
      v.features = std::make_shared<Attrs>(o->attrs);
      return true;
    }
    return false;
  default:
    return false;
  }
}

// Getters, setters and clearers of one attribute of a features object.
template <Kind K, class Ref, int Get, class T> HostErr getPlain(Ref r, bool8* assigned, T* out)
{
  // Assigned reports whether the attribute is stored, and out is written only when it is.
  // Attributes are keyed by the getter's slot number Get, which is the key setPlain and clearAttrs
  // use too.
  return with<K>(r, [&](Object& o) {
    if (!assigned || !out)
      return kHostErrBadParameter;
    auto it = o.attrs.find(Get);
    *assigned = it != o.attrs.end();
    if (it != o.attrs.end())
      *out = T(it->second.number);
    return kHostNoErr;
  });
}
template <Kind K, class Ref, int Get, class T> HostErr setPlain(Ref r, T value)
{
  return with<K>(r, [&](Object& o) {
    // Every plain value, bool8 included, is kept as a double (true becomes 1.0).
    o.attrs[Get] = Value{double(value)};
    return kHostNoErr;
  });
}
template <Kind K, class Ref, int Get, VKind V, class ORef>
HostErr getObject(Ref r, bool8* assigned, ORef* out)
{
  return with<K>(r, [&](Object& o) {
    if (!assigned || !out)
      return kHostErrBadParameter;
    auto it = o.attrs.find(Get);
    *assigned = it != o.attrs.end();
    *out = it != o.attrs.end() ? objectOf<ORef>(V, it->second) : nullptr;
    return kHostNoErr;
  });
}
template <Kind K, class Ref, int Get, VKind V, class ORef> HostErr setObject(Ref r, ORef value)
{
  return with<K>(r, [&](Object& o) {
    Value v;
    // A reference of the wrong kind or an unknown one leaves the attribute unchanged.
    if (!valueOf(V, value, v))
      return kHostErrBadParameter;
    o.attrs[Get] = v;
    return kHostNoErr;
  });
}
// Erases every key from First to Last inclusive. A single attribute's clearer passes Get twice,
// while group clears span a range of getter slots.
template <Kind K, class Ref, int First, int Last> HostErr clearAttrs(Ref r)
{
  return with<K>(r, [&](Object& o) {
    for (int pos = First; pos <= Last; ++pos)
      o.attrs.erase(pos);
    return kHostNoErr;
  });
}

// Puts the getter in slot Get and the setter in slot Set of table t, typed by V; the final branch
// is for CharFeatures. A Clear of 0 means the attribute has no clearer.
template <Kind K, class Ref, int Get, int Set, int Clear, VKind V> void attribute(HostStubProc* t)
{
  if constexpr (V == VKind::Real) {
    put(t, Get, &getPlain<K, Ref, Get, float>);
    put(t, Set, &setPlain<K, Ref, Get, float>);
  } else if constexpr (V == VKind::Bool) {
    put(t, Get, &getPlain<K, Ref, Get, bool8>);
    put(t, Set, &setPlain<K, Ref, Get, bool8>);
  } else if constexpr (V == VKind::Int) {
    put(t, Get, &getPlain<K, Ref, Get, int32_t>);
    put(t, Set, &setPlain<K, Ref, Get, int32_t>);
  } else if constexpr (V == VKind::Font) {
    put(t, Get, &getObject<K, Ref, Get, V, AteFontRef>);
    put(t, Set, &setObject<K, Ref, Get, V, AteFontRef>);
  } else if constexpr (V == VKind::Paint) {
    put(t, Get, &getObject<K, Ref, Get, V, AteApplicationPaintRef>);
    put(t, Set, &setObject<K, Ref, Get, V, AteApplicationPaintRef>);
  } else if constexpr (V == VKind::RealArray) {
    put(t, Get, &getObject<K, Ref, Get, V, AteArrayRealRef>);
    put(t, Set, &setObject<K, Ref, Get, V, AteArrayRealRef>);
  } else if constexpr (V == VKind::TabStops) {
    put(t, Get, &getObject<K, Ref, Get, V, AteTabStopsRef>);
    put(t, Set, &setObject<K, Ref, Get, V, AteTabStopsRef>);
  } else {
    put(t, Get, &getObject<K, Ref, Get, V, AteCharFeaturesRef>);
    put(t, Set, &setObject<K, Ref, Get, V, AteCharFeaturesRef>);
  }
  if constexpr (Clear != 0)
    put(t, Clear, &clearAttrs<K, Ref, Get, Get>);
}

// The copy keeps kind and attributes but drops items, so the duplicate holds none of the
// original's references.
template <Kind K, class Ref> HostErr duplicate(Ref r, Ref* out)
{
  return with<K>(r, [&](Object& o) {
    Object copy = o;
    copy.items.clear();
    return write(out, static_cast<Ref>(engine().create(std::move(copy))));
  });
}

// Declared ahead so that inspect, just below, can name it; it is defined after inspect.
constexpr VKind elementKind(AteSuiteIndex arraySuite);

// Inspector getters: a new array (of the array suite S) of the attribute's distinct values.
template <Kind K, class Ref, int Attr, AteSuiteIndex S>
HostErr inspect(Ref r, typename AteArrayRefOf<S>::type* out)
{
  return with<K>(r, [&](Object& o) {
    std::vector<Value> values;
    auto it = o.attrs.find(Attr);
    // The inspector keeps an attribute's distinct values as a features map under that attribute's
    // key, and they are handed out in the map's order.
    if (it != o.attrs.end() && it->second.features)
      for (const auto& [i, v] : *it->second.features)
        values.push_back(v);
    // For attribute 0 a default-constructed Value is appended, so that array always has at least
    // one element.
    if (Attr == 0)
      values.push_back(Value());
    // The array suite decides the element kind: kAteSuiteArrayBool gives Bool, and an unlisted
    // suite such as kAteSuiteArrayLeadingType gives Int.
    return write(out, static_cast<typename AteArrayRefOf<S>::type>(array(elementKind(S), std::move(values))));
  });
}

// Only five suites have a kind of their own; every enumeration-valued or integer array falls back
// to Int.
constexpr VKind elementKind(AteSuiteIndex arraySuite)
{
  switch (arraySuite) {
  case kAteSuiteArrayReal:
    return VKind::Real;
  case kAteSuiteArrayBool:
    return VKind::Bool;
  case kAteSuiteArrayFontRef:
    return VKind::Font;
  case kAteSuiteArrayApplicationPaintRef:
    return VKind::Paint;
  case kAteSuiteArrayArrayReal:
    return VKind::RealArray;
  default:
    return VKind::Int;
  }
}

// Array suites: size and elements.
template <class Ref> HostErr arraySize(Ref r, int32_t* out)
{
  return with<Kind::Array>(r, [&](Object& o) { return write(out, int32_t(o.values.size())); });
}
template <class Ref, class T> HostErr arrayItem(Ref r, int32_t index, T* out)
{
  return with<Kind::Array>(r, [&](Object& o) {
    // The index must lie within 0 to size − 1, and out must not be null.
    if (index < 0 || size_t(index) >= o.values.size() || !out)
      return kHostErrBadParameter;
    const Value& v = o.values[size_t(index)];
    // Pointer types are object elements, so a new object of the kind stored in start is made each
    // time; other types convert the number, as with 2.0 becoming int32_t 2.
    if constexpr (std::is_pointer_v<T>)
      *out = objectOf<T>(VKind(o.start), v);
    else
      *out = T(v.number);
    return kHostNoErr;
  });
}

// Each array suite gets the common slots, its size at slot 3 and its typed element getter at slot
// 6. For example, kAteSuiteArrayComposerEngine maps to Int and so reads int32_t elements.
template <AteSuiteIndex S> void arraySuite()
{
  constexpr VKind V = elementKind(S);
  using Ref = typename AteArrayRefOf<S>::type;
  common<Kind::Array, Ref>(S);
  HostStubProc* t = table(S);
  put(t, 3, &arraySize<Ref>);
  if constexpr (V == VKind::Real)
    put(t, 6, &arrayItem<Ref, float>);
  else if constexpr (V == VKind::Bool)
    put(t, 6, &arrayItem<Ref, bool8>);
  else if constexpr (V == VKind::Font)
    put(t, 6, &arrayItem<Ref, AteFontRef>);
  else if constexpr (V == VKind::Paint)
    put(t, 6, &arrayItem<Ref, AteApplicationPaintRef>);
  else if constexpr (V == VKind::RealArray)
    put(t, 6, &arrayItem<Ref, AteArrayRealRef>);
  else
    put(t, 6, &arrayItem<Ref, int32_t>);
}

// ---- "ATE TabStop Suite" and "ATE TabStops Suite" ----

template <class F> HostErr withTab(AteTabStopRef r, F&& f)
{
  // A TabStop object holds exactly one stop, in its tab member.
  return with<Kind::TabStop>(r, [&](Object& o) { return f(o.tab); });
}
HostErr tabGetAlignment(AteTabStopRef r, int32_t* out)
{
  return withTab(r, [&](TextEngine::TabStopData& t) { return write(out, t.alignment); });
}
HostErr tabSetAlignment(AteTabStopRef r, int32_t v)
{
  return withTab(r, [&](TextEngine::TabStopData& t) {
    t.alignment = v;
    return kHostNoErr;
  });
}
HostErr tabGetPosition(AteTabStopRef r, float* out)
{
  return withTab(r, [&](TextEngine::TabStopData& t) { return write(out, t.position); });
}
HostErr tabSetPosition(AteTabStopRef r, float v)
{
  return withTab(r, [&](TextEngine::TabStopData& t) {
    t.position = v;
    return kHostNoErr;
  });
}
HostErr tabGetAutomatic(AteTabStopRef r, bool8* out)
{
  return withTab(r, [&](TextEngine::TabStopData& t) { return write(out, bool8(t.automatic)); });
}
HostErr tabGetLeader(AteTabStopRef r, char16_t* buffer, int32_t max)
{
  return withTab(r, [&](TextEngine::TabStopData& t) {
    if (!buffer || max < 0)
      return kHostErrBadParameter;
    // At most max units are copied and nothing is written past them: a three-unit leader with max
    // 2 copies two units.
    std::copy_n(t.leader.begin(), std::min(int32_t(t.leader.size()), max), buffer);
    return kHostNoErr;
  });
}
HostErr tabSetLeader(AteTabStopRef r, const char16_t* text)
{
  return withTab(r, [&](TextEngine::TabStopData& t) {
    if (!text)
      return kHostErrBadParameter;
    // Replaces the whole leader with the given text.
    t.leader = text;
    return kHostNoErr;
  });
}
HostErr tabGetDecimal(AteTabStopRef r, char16_t* out)
{
  return withTab(r, [&](TextEngine::TabStopData& t) { return write(out, t.decimal); });
}
HostErr tabSetDecimal(AteTabStopRef r, char16_t v)
{
  return withTab(r, [&](TextEngine::TabStopData& t) {
    t.decimal = v;
    return kHostNoErr;
  });
}

HostErr tabsSize(AteTabStopsRef r, int32_t* out)
{
  return with<Kind::TabStops>(r, [&](Object& o) { return write(out, int32_t(o.tabs.size())); });
}
// A stop goes in position order; one at the position of another replaces it.
HostErr tabsAdd(AteTabStopsRef r, AteTabStopRef stop)
{
  return with<Kind::TabStops>(r, [&](Object& o) {
    Object* s = engine().find(stop, Kind::TabStop);
    if (!s)
      return kHostErrBadParameter;
    // Finds the first stop at or after the new position. With stops at 36 and 72, adding 50
    // inserts between them and adding 72 replaces the second; the list stays ascending as long as
    // it was ascending before.
    auto at = std::find_if(o.tabs.begin(), o.tabs.end(),
                           [&](const TextEngine::TabStopData& t) { return t.position >= s->tab.position; });
    if (at != o.tabs.end() && at->position == s->tab.position)
      *at = s->tab;
    else
      o.tabs.insert(at, s->tab);
    return kHostNoErr;
  });
}
HostErr tabsItem(AteTabStopsRef r, int32_t index, AteTabStopRef* out)
{
  return with<Kind::TabStops>(r, [&](Object& o) {
    if (index < 0 || size_t(index) >= o.tabs.size())
      return kHostErrBadParameter;
    // A new TabStop object holding a copy is handed out; changing it leaves the set as it is.
    Object stop{Kind::TabStop};
    stop.tab = o.tabs[size_t(index)];
    return write(out, static_cast<AteTabStopRef>(engine().create(std::move(stop))));
  });
}
HostErr tabsRemove(AteTabStopsRef r, int32_t index)
{
  return with<Kind::TabStops>(r, [&](Object& o) {
    if (index < 0 || size_t(index) >= o.tabs.size())
      return kHostErrBadParameter;
    // Later stops shift down by one, so the indices already handed out to callers move.
    o.tabs.erase(o.tabs.begin() + index);
    return kHostNoErr;
  });
}
HostErr tabsRemoveAll(AteTabStopsRef r)
{
  return with<Kind::TabStops>(r, [&](Object& o) {
    o.tabs.clear();
    return kHostNoErr;
  });
}

// ---- style sets ----

template <Kind K, class Ref> HostErr stylesSize(Ref r, int32_t* out)
{
  // The count is that of the set's names.
  return with<K>(r, [&](Object& o) { return write(out, int32_t(o.names.size())); });
}
template <Kind K, Kind StyleKind, class Ref, class StyleRef, int S>
HostErr stylesPosition8(Ref r, StyleRef style, int32_t index)
{
  return with<K>(r, [&](Object& o) {
    // Both the style reference and the index are checked, but the set itself is left unchanged:
    // the only effect is the call recorded in engine().calls.
    if (!engine().find(style, StyleKind) || index < 0 || size_t(index) >= o.names.size())
      return kHostErrBadParameter;
    engine().calls.push_back({8, index, {}, S});
    return kHostNoErr;
  });
}
template <Kind K, class Ref, int S> HostErr stylesPosition7(Ref r, AteTextRangeRef range)
{
  return with<K>(r, [&](Object&) {
    if (!engine().find(range, Kind::Range))
      return kHostErrBadParameter;
    // Only a known range is accepted, and the call is recorded with index 0.
    engine().calls.push_back({7, 0, {}, S});
    return kHostNoErr;
  });
}

// Tab-stop and style iterators are made over their set and never advanced.
template <Kind SetKind, class SetRef, class Ref> HostErr setIterator(SetRef set, int32_t, Ref* out)
{
  // The int32_t argument is ignored. The iterator keeps its set in items and takes a reference on
  // it, so the set outlives the iterator's use of it.
  return with<SetKind>(set, [&](Object&) {
    Object it{Kind::SetIterator};
    engine().addRef(set, SetKind);
    it.items.push_back(set);
    return write(out, static_cast<Ref>(engine().create(std::move(it))));
  });
}

// ---- "AIATE Paint Suite" and "ATE Font Suite" ----

HostErr paintToRecord(AteApplicationPaintRef paint, ColorRecord* out)
{
  Object* o = engine().find(paint, Kind::Paint);
  // Both the reference and out must be valid, and the paint must hold a record, before it is
  // copied out.
  if (!o || !out || o->values.empty() || !o->values.front().paint)
    return kHostErrBadParameter;
  *out = *o->values.front().paint;
  return kHostNoErr;
}
// Kind 6 (no colour) has no paint.
HostErr recordToPaint(const ColorRecord* in, AteApplicationPaintRef* out)
{
  if (!in || !out || in->kind == 6)
    return kHostErrBadParameter;
  *out = static_cast<AteApplicationPaintRef>(paintOf(*in));
  return kHostNoErr;
}

HostErr recordToRealArray(const AteRealArrayRecord* in, AteArrayRealRef* out)
{
  // Between 0 and 6 values are accepted; a count of 3 gives a Real array of the first three.
  if (!in || !out || in->count < 0 || in->count > 6)
    return kHostErrBadParameter;
  std::vector<Value> values;
  for (int i = 0; i < in->count; ++i)
    values.push_back(Value{double(in->values[i])});
  *out = static_cast<AteArrayRealRef>(array(VKind::Real, std::move(values)));
  return kHostNoErr;
}

HostErr fontRelease(AteFontRef f)
{
  // A font the Fonts area cannot release is reported as a bad parameter.
  return HostApp::instance().area<Fonts>().releaseAteFont(f) ? kHostNoErr : kHostErrBadParameter;
}
bool8 fontIsNull(AteFontRef f)
{
  // Returns 1 for a reference the Fonts area does not know and 0 for a known one.
  return HostApp::instance().area<Fonts>().fontOfAteFont(f) ? 0 : 1;
}

// A style suite, its set suite (traced) and its set iterator suite: character and paragraph styles alike.
template <Kind SetKind, Kind StyleKind, class SetRef, class StyleRef, class IteratorRef, AteSuiteIndex Set,
          AteSuiteIndex Style, AteSuiteIndex Iterator>
void styleSuites()
{
  // Style objects get only the common slots. The set suite's slots 4 to 8 all go through traced,
  // and its iterator is made at slot 3 of the iterator suite.
  common<StyleKind, StyleRef>(Style);
  tracedCommon<SetKind, SetRef, Set>();
  traced<Set, 4, &stylesSize<SetKind, SetRef>>();
  traced<Set, 5, &recordOnly<SetKind, Set, 5, SetRef>>();
  traced<Set, 6, &recordOnly<SetKind, Set, 6, SetRef>>();
  traced<Set, 7, &stylesPosition7<SetKind, SetRef, Set>>();
  traced<Set, 8, &stylesPosition8<SetKind, StyleKind, SetRef, StyleRef, Set>>();
  common<Kind::SetIterator, IteratorRef>(Iterator);
  put(table(Iterator), 3, &setIterator<SetKind, SetRef, IteratorRef>);
}

void installFeatureSuites()
{
  using K = Kind;
  // Features.
  {
    // Every features suite takes the same layout: create at slot 3, duplicate at slot 4, then one
    // getter, setter and optional clearer for each entry of the suite's list.
    common<K::CharFeatures, AteCharFeaturesRef>(kAteSuiteCharFeatures);
    HostStubProc* t = table(kAteSuiteCharFeatures);
    put(t, 3, &createObject<AteCharFeaturesRef, K::CharFeatures>);
    put(t, 4, &duplicate<K::CharFeatures, AteCharFeaturesRef>);
#define QOR_ATTR(get, set, clear, kind, conv, name, Name)                                                        \
  attribute<K::CharFeatures, AteCharFeaturesRef, get, set, clear, VKind::kind>(t);
    // Each list entry expands into one attribute<> call with its own slots and value kind; conv,
    // name and Name are not used here.
    QOR_ATE_CHAR_FEATURES(QOR_ATTR)
#undef QOR_ATTR
  }
  {
    common<K::ParaFeatures, AteParaFeaturesRef>(kAteSuiteParaFeatures);
    HostStubProc* t = table(kAteSuiteParaFeatures);
    put(t, 3, &createObject<AteParaFeaturesRef, K::ParaFeatures>);
    put(t, 4, &duplicate<K::ParaFeatures, AteParaFeaturesRef>);
#define QOR_ATTR(get, set, clear, kind, conv, name, Name)                                                        \
  attribute<K::ParaFeatures, AteParaFeaturesRef, get, set, clear, VKind::kind>(t);
    // Paragraph features add group clears after their attributes, each one erasing a range of
    // attribute keys in one call.
    QOR_ATE_PARA_FEATURES(QOR_ATTR)
#undef QOR_ATTR
#define QOR_GROUP(clear, first, last)                                                                        \
  put(t, clear, &clearAttrs<K::ParaFeatures, AteParaFeaturesRef, first, last>);
    QOR_ATE_PARA_GROUP_CLEARS(QOR_GROUP)
#undef QOR_GROUP
  }
  // Inspectors and the arrays they hand out.
  {
    common<K::CharInspector, AteCharInspectorRef>(kAteSuiteCharInspector);
    HostStubProc* t = table(kAteSuiteCharInspector);
    put(t, 3, &createObject<AteCharInspectorRef, K::CharInspector>);
#define QOR_INSPECT(pos, attr, arraySuite, name, Name)                                                     \
  put(t, pos, &inspect<K::CharInspector, AteCharInspectorRef, attr, kAteSuite##arraySuite>);
    // Each entry puts one inspect getter at its slot, naming the attribute it reads and the array
    // suite its result belongs to.
    QOR_ATE_CHAR_INSPECTOR(QOR_INSPECT)
#undef QOR_INSPECT
  }
  {
    common<K::ParaInspector, AteParaInspectorRef>(kAteSuiteParaInspector);
    HostStubProc* t = table(kAteSuiteParaInspector);
    put(t, 3, &createObject<AteParaInspectorRef, K::ParaInspector>);
#define QOR_INSPECT(pos, attr, arraySuite, name, Name)                                                     \
  put(t, pos, &inspect<K::ParaInspector, AteParaInspectorRef, attr, kAteSuite##arraySuite>);
    QOR_ATE_PARA_INSPECTOR(QOR_INSPECT)
#undef QOR_INSPECT
  }
  // Every array suite an inspector or a features getter hands out needs its table filled here, or
  // the arrays it returns would have no size or element slots.
  arraySuite<kAteSuiteArrayApplicationPaintRef>();
  arraySuite<kAteSuiteArrayArrayReal>();
  arraySuite<kAteSuiteArrayBool>();
  arraySuite<kAteSuiteArrayFigureStyle>();
  arraySuite<kAteSuiteArrayFontBaselineOption>();
  arraySuite<kAteSuiteArrayFontCapsOption>();
  arraySuite<kAteSuiteArrayFontOpenTypePositionOption>();
  arraySuite<kAteSuiteArrayFontRef>();
  arraySuite<kAteSuiteArrayInteger>();
  arraySuite<kAteSuiteArrayLeadingType>();
  arraySuite<kAteSuiteArrayLineCapType>();
  arraySuite<kAteSuiteArrayLineJoinType>();
  arraySuite<kAteSuiteArrayParagraphJustification>();
  arraySuite<kAteSuiteArrayReal>();
  arraySuite<kAteSuiteArrayStrikethroughPosition>();
  arraySuite<kAteSuiteArrayUnderlinePosition>();
  arraySuite<kAteSuiteArrayComposerEngine>();
  // Paint objects get only the common slots; their records are read and made through the AIATE
  // paint suite below.
  common<K::Paint, AteApplicationPaintRef>(kAteSuiteApplicationPaint);
  {
    // The font suite fills just release (slot 1) and the null test (slot 2).
    HostStubProc* t = table(kAteSuiteFont);
    put(t, 1, &fontRelease);
    put(t, 2, &fontIsNull);
  }
  {
    // These convert between ColorRecord and paint objects, and build a Real array from a record of
    // up to six values.
    HostStubProc* t = table(kAteSuiteAiatePaint);
    put(t, 0, &paintToRecord);
    put(t, 4, &recordToPaint);
    put(t, 7, &recordToRealArray);
  }
  // Tab stops.
  {
    // A tab stop has create at slot 3 and its getters and setters at slots 4 to 12; automatic can
    // be read but not set.
    common<K::TabStop, AteTabStopRef>(kAteSuiteTabStop);
    HostStubProc* t = table(kAteSuiteTabStop);
    put(t, 3, &createObject<AteTabStopRef, K::TabStop>);
    put(t, 4, &tabGetAlignment);
    put(t, 5, &tabSetAlignment);
    put(t, 6, &tabGetPosition);
    put(t, 7, &tabSetPosition);
    put(t, 8, &tabGetAutomatic);
    put(t, 9, &tabGetLeader);
    put(t, 10, &tabSetLeader);
    put(t, 11, &tabGetDecimal);
    put(t, 12, &tabSetDecimal);
  }
  {
    // The set takes create, size, add, item and two kinds of remove; slots 5 and 6 are not filled
    // here.
    common<K::TabStops, AteTabStopsRef>(kAteSuiteTabStops);
    HostStubProc* t = table(kAteSuiteTabStops);
    put(t, 3, &createObject<AteTabStopsRef, K::TabStops>);
    put(t, 4, &tabsSize);
    put(t, 7, &tabsAdd);
    put(t, 8, &tabsItem);
    put(t, 9, &tabsRemove);
    put(t, 10, &tabsRemoveAll);
  }
  // The tab-stops iterator is made at slot 3 over a TabStops set, in the same way as the style
  // iterators.
  common<K::SetIterator, AteTabStopsIteratorRef>(kAteSuiteTabStopsIterator);
  put(table(kAteSuiteTabStopsIterator), 3, &setIterator<K::TabStops, AteTabStopsRef, AteTabStopsIteratorRef>);
  // Styles.
  styleSuites<K::CharStyles, K::CharStyle, AteCharStylesRef, AteCharStyleRef, AteCharStylesIteratorRef,
              kAteSuiteCharStyles, kAteSuiteCharStyle, kAteSuiteCharStylesIterator>();
  // Paragraph styles use the same layout as character styles, with their own kinds and suites.
  styleSuites<K::ParaStyles, K::ParaStyle, AteParaStylesRef, AteParaStyleRef, AteParaStylesIteratorRef,
              kAteSuiteParaStyles, kAteSuiteParaStyle, kAteSuiteParaStylesIterator>();
}

} // namespace hostsimTextModel_detail

} // namespace hostsim
