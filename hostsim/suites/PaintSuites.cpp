// Gradient, pattern, symbol, spot-colour, colour-conversion, art-style and Bezier suites of the
// simulated host.
#include "document/Paint.h"
#include "document/Workspace.h"
#include "suites/DocumentSuites.h"
#include "svg/PaintSvg.h"

#include <algorithm>
#include <cmath>

namespace hostsim {

namespace hostsimPaintSuites_detail {

Document* owner()
{
  // Objects made with no document open go to the workspace's scratch document.
  Document* doc = Workspace::instance().current();
  return doc ? doc : Workspace::instance().scratch();
}

Gradient* gradient(GradientHandle h)
{
  return lookup<Gradient>(h);
}
Pattern* pattern(PatternHandle h)
{
  return lookup<Pattern>(h);
}
Symbol* symbol(SymbolHandle h)
{
  return lookup<Symbol>(h);
}
ArtHandle handleOf(const Art* a)
{
  // Returns null for both a null art and one that is no longer live, so callers treat dead art as
  // missing.
  return a && a->live() ? static_cast<ArtHandle>(a->handle()) : nullptr;
}

// ---- Gradients ----

HostErr disposeGradient(GradientHandle h)
{
  Gradient* g = gradient(h);
  if (!g)
    return kErrParam;
  g->kill();
  return 0;
}

HostErr getGradientName(GradientHandle h, HostString* out)
{
  Gradient* g = gradient(h);
  return g && out ? DocumentSuites::assignString(out, g->name) : kErrParam;
}

HostErr setGradientName(GradientHandle h, HostString name)
{
  Gradient* g = gradient(h);
  return g && DocumentSuites::stringText(name, g->name) ? 0 : kErrParam;
}

HostErr getGradientType(GradientHandle h, int16_t* out)
{
  return answer(gradient(h), out, [&](Gradient& g) { return g.type; });
}

HostErr setGradientType(GradientHandle h, int16_t type)
{
  Gradient* g = gradient(h);
  // Only types 0 and 1 are accepted.
  if (!g || (type != 0 && type != 1))
    return kErrParam;
  g->type = type;
  return 0;
}

HostErr countGradientStops(GradientHandle h, int16_t* out)
{
  return answer(gradient(h), out, [&](Gradient& g) { return static_cast<int16_t>(g.stops.size()); });
}

GradientStopRecord toRecord(const GradientStop& s)
{
  return {s.position1, s.position2, s.color.record(), s.opacity};
}

HostErr getGradientStop(GradientHandle h, int16_t index, GradientStopRecord* out)
{
  Gradient* g = gradient(h);
  if (!g || !out || index < 0 || static_cast<size_t>(index) >= g->stops.size())
    return kErrParam;
  *out = toRecord(g->stops[index]);
  return 0;
}

HostErr setGradientStop(GradientHandle h, int16_t index, const GradientStopRecord* stop)
{
  Gradient* g = gradient(h);
  if (!g || !stop || index < 0 || static_cast<size_t>(index) >= g->stops.size())
    return kErrParam;
  // Replaces the whole stop, converting the record's colour back into the stored form.
  g->stops[index] = {stop->position1, stop->position2, PaintColor::fromRecord(stop->color), stop->opacity};
  return 0;
}

HostErr insertGradientStop(GradientHandle h, int16_t index, GradientStopRecord* out)
{
  Gradient* g = gradient(h);
  // The index may equal the stop count, which appends a stop at the end.
  if (!g || index < 0 || static_cast<size_t>(index) > g->stops.size())
    return kErrParam;
  GradientStop s;
  // The new stop sits halfway between its neighbours, with 0 and 100 standing in at the ends:
  // between stops at 0 and 100 it lands at 50, after a last stop at 80 at 90, and in an empty
  // gradient at 50. Its colour kind is gray and its other fields keep their defaults.
  double before = index > 0 ? g->stops[index - 1].position1 : 0;
  double after = static_cast<size_t>(index) < g->stops.size() ? g->stops[index].position1 : 100;
  s.position1 = (before + after) / 2;
  s.color.kind = kGrayColor;
  g->stops.insert(g->stops.begin() + index, s);
  // The output record is optional.
  if (out)
    *out = toRecord(s);
  return 0;
}

HostErr removeGradientStop(GradientHandle h, int16_t index, GradientStopRecord* out)
{
  Gradient* g = gradient(h);
  if (!g || index < 0 || static_cast<size_t>(index) >= g->stops.size())
    return kErrParam;
  if (out)
    *out = toRecord(g->stops[index]);
  g->stops.erase(g->stops.begin() + index);
  return 0;
}

bool8 isGradientValid(GradientHandle h)
{
  return gradient(h) != nullptr;
}

// Interpolates the values of the stops around the location when both have the same kind.
HostErr getGradientColorAt(GradientHandle h, double location, ColorRecord* out)
{
  Gradient* g = gradient(h);
  if (!g || !out || g->stops.empty())
    return kErrParam;
  // The requested location is recorded on the gradient on every call that gets past the checks.
  g->lastColorLocation = location;
  const auto& st = g->stops;
  // Locations at or before the first stop, and past the last, take that end stop's colour
  // unchanged.
  if (location <= st.front().position1) {
    *out = st.front().color.record();
    return 0;
  }
  for (size_t i = 1; i < st.size(); ++i) {
    if (location <= st[i].position1) {
      const PaintColor& a = st[i - 1].color;
      const PaintColor& b = st[i].color;
      double span = st[i].position1 - st[i - 1].position1;
      // A span that is not positive gives f = 0 instead of dividing by it.
      double f = span > 0 ? (location - st[i - 1].position1) / span : 0;
      // Picks the nearer stop by f, then blends all four values if the kinds match; with stops at
      // 0 and 100 and location 25, f is 0.25 and each value moves a quarter of the way from a to
      // b. Stops of different kinds are not blended, and the nearer one's colour is used as it is.
      PaintColor c = f < 0.5 ? a : b;
      if (a.kind == b.kind)
        for (int k = 0; k < 4; ++k)
          c.values[k] = a.values[k] + (b.values[k] - a.values[k]) * f;
      *out = c.record();
      return 0;
    }
  }
  *out = st.back().color.record();
  return 0;
}

// ---- Patterns and symbols ----

HostErr disposePattern(PatternHandle h)
{
  Pattern* p = pattern(h);
  if (!p)
    return kErrParam;
  p->kill();
  return 0;
}

HostErr getPatternArt(PatternHandle h, ArtHandle* out)
{
  Pattern* p = pattern(h);
  // Art that is no longer live counts as missing and gives kErrParam.
  if (!p || !out || !handleOf(p->art))
    return kErrParam;
  *out = handleOf(p->art);
  return 0;
}

HostErr setPatternArt(PatternHandle h, ArtHandle art)
{
  Pattern* p = pattern(h);
  Art* a = lookup<Art>(art);
  if (!p || !a)
    return kErrParam;
  p->art = a;
  // The tile is taken from the art's bounds at the moment the art is set.
  a->bounds(p->tile);
  return 0;
}

// Patterns and symbols share the name and tile-bounds positions.
std::string* nameOf(PatternHandle h)
{
  // The handle is tried as a pattern first and then as a symbol.
  if (Pattern* p = pattern(h))
    return &p->name;
  if (Symbol* s = lookup<Symbol>(h))
    return &s->name;
  return nullptr;
}

HostErr getPatternName(PatternHandle h, HostString* out)
{
  std::string* name = nameOf(h);
  return name && out ? DocumentSuites::assignString(out, *name) : kErrParam;
}

HostErr setPatternName(PatternHandle h, HostString text)
{
  std::string* name = nameOf(h);
  return name && DocumentSuites::stringText(text, *name) ? 0 : kErrParam;
}

HostErr getPatternTileBounds(PatternHandle h, RealRect* out)
{
  if (!out)
    return kErrParam;
  // A pattern reports its stored tile; a symbol reports the live bounds of its art, and a symbol
  // whose art is not live fails.
  Rect r;
  if (Pattern* p = pattern(h))
    r = p->tile;
  else if (Symbol* s = lookup<Symbol>(h); s && s->art && s->art->live())
    s->art->bounds(r);
  else
    return kErrParam;
  *out = {r.left, r.top, r.right, r.bottom};
  return 0;
}

bool8 isPatternValid(PatternHandle h)
{
  return pattern(h) != nullptr;
}
int32_t patternCheck15(PatternHandle h)
{
  // Returns 0 for a pattern that resolves and 1 otherwise, the reverse of isPatternValid.
  return pattern(h) ? 0 : 1;
}
int32_t patternFlag17(const PatternHandle* array, int32_t)
{
  // Looks only at the first element of the array, and returns 1 if it resolves to a pattern.
  return array && pattern(array[0]) ? 1 : 0;
}

HostErr disposeSymbol(SymbolHandle h)
{
  Symbol* s = symbol(h);
  if (!s)
    return kErrParam;
  s->kill();
  return 0;
}

bool8 isSymbolValid(SymbolHandle h)
{
  return symbol(h) != nullptr;
}

HostErr getSymbolArt(SymbolHandle h, ArtHandle* out)
{
  Symbol* s = symbol(h);
  if (!s || !out || !handleOf(s->art))
    return kErrParam;
  *out = handleOf(s->art);
  return 0;
}

HostErr setSymbolArt(SymbolHandle h, ArtHandle art, int32_t)
{
  Symbol* s = symbol(h);
  Art* a = lookup<Art>(art);
  // The art only has to resolve; the third argument is not used.
  if (!s || !a)
    return kErrParam;
  s->art = a;
  return 0;
}

// An instance shows the definition centred on the position; it keeps a private copy to measure.
HostErr placeSymbolInstance(SymbolHandle h, RealPoint position, int32_t order, ArtHandle relative,
                            ArtHandle* out)
{
  Symbol* s = symbol(h);
  Art* rel = relative ? lookup<Art>(relative) : nullptr;
  // Needs live definition art, and a relative art that resolves whenever a relative handle is
  // given.
  if (!s || !out || !s->art || !s->art->live() || (relative && !rel))
    return kErrParam;
  // The instance is made in the definition's document, whichever document is current.
  Document* doc = s->art->doc;
  Art* instance = doc->newArt(Art::kSymbolInstance);
  Art::Extras& placed = instance->editMore();
  placed.symbol = s;
  Art* shape = doc->duplicate(s->art);
  Rect r;
  shape->bounds(r);
  // Translation only, moving the copy's centre onto the position: for bounds left 0, right 10, top
  // 20, bottom 0 and a position of (100, 50) the offset is (95, 40).
  placed.placement = {1, 0, 0, 1, position.h - (r.left + r.right) / 2, position.v - (r.top + r.bottom) / 2};
  shape->transform(placed.placement);
  placed.result = shape;
  // If placement fails the new instance is disposed and nothing is returned.
  if (!doc->place(instance, order, rel)) {
    doc->disposeArt(instance);
    return kErrParam;
  }
  *out = handleOf(instance);
  return 0;
}

HostErr getSymbolOfInstance(ArtHandle h, SymbolHandle* out)
{
  Art* a = lookup<Art>(h);
  Symbol* s = a ? a->more().symbol : nullptr;
  // Fails for art that is not a symbol instance and for an instance whose symbol has died.
  if (!a || !out || a->type != Art::kSymbolInstance || !s || s->dead())
    return kErrParam;
  *out = static_cast<SymbolHandle>(s->handle());
  return 0;
}

HostErr setSymbolOfInstance(ArtHandle h, SymbolHandle sh)
{
  Art* a = lookup<Art>(h);
  Symbol* s = symbol(sh);
  // Only the instance's symbol link changes; its placed copy is not rebuilt here.
  if (!a || !s || a->type != Art::kSymbolInstance)
    return kErrParam;
  a->editMore().symbol = s;
  return 0;
}

int32_t symbolCheck48(SymbolHandle h, ArtHandle art)
{
  Symbol* s = symbol(h);
  // Returns 0 and records the art on the symbol if the symbol resolves, otherwise 1.
  if (!s)
    return 1;
  s->lastCheckedArt = art;
  return 0;
}
int32_t symbolFlag52(SymbolHandle h)
{
  return symbol(h) ? 1 : 0;
}

// ---- Spot colours and colour conversion ----

HostErr newCustomColor(const CustomColorRecord* def, HostString name, CustomColorHandle* out)
{
  Workspace& ws = Workspace::instance();
  // One-shot failure switch on the workspace: it is cleared as it fires, so only the next call
  // fails.
  if (ws.failNextCustomColor) {
    ws.failNextCustomColor = false;
    return kErrParam;
  }
  Document* doc = ws.current();
  // Needs an open document, with no scratch fallback, and a kind from 0 to 2.
  if (!def || !out || !doc || def->kind < 0 || def->kind > 2)
    return kErrParam;
  CustomColor* c = doc->make<CustomColor>(doc);
  // The colour is made first so the name converts straight into it; if the conversion fails the
  // new colour is killed.
  if (!DocumentSuites::stringText(name, c->name)) {
    c->kill();
    return kErrParam;
  }
  c->kind = def->kind;
  // All four values are copied whatever the kind.
  std::copy(def->values, def->values + 4, c->values);
  c->flags = def->flags;
  *out = static_cast<CustomColorHandle>(c->handle());
  return 0;
}

HostErr getCustomColorDefinition(CustomColorHandle h, CustomColorRecord* out)
{
  CustomColor* c = lookup<CustomColor>(h);
  if (!c || !out)
    return kErrParam;
  out->kind = c->kind;
  std::copy(c->values, c->values + 4, out->values);
  out->flags = c->flags;
  return 0;
}

HostErr getCustomColorName(CustomColorHandle h, HostString* out)
{
  CustomColor* c = lookup<CustomColor>(h);
  return c && out ? DocumentSuites::assignString(out, c->name) : kErrParam;
}

// sRGB (0-1) from and to CIE Lab with the D65 white point; the two matrices are each other's inverse, so
// a colour survives a round trip through Lab.
void labToRgb(const float* lab, double* rgb)
{
  // Inverse of the Lab transfer function, scaled by the white point; for Lab (100, 0, 0), fy = fx
  // = fz = 1, giving the white point itself and RGB close to (1, 1, 1).
  double fy = (lab[0] + 16) / 116.0, fx = fy + lab[1] / 500.0, fz = fy - lab[2] / 200.0;
  auto finv = [](double t) {
    return t > 6.0 / 29 ? t * t * t : 3 * (6.0 / 29) * (6.0 / 29) * (t - 4.0 / 29);
  };
  double X = 0.95047 * finv(fx), Y = finv(fy), Z = 1.08883 * finv(fz);
  double lin[3] = {3.2404542 * X - 1.5371385 * Y - 0.4985314 * Z, -0.9692660 * X + 1.8760108 * Y + 0.0415560 * Z,
                   0.0556434 * X - 0.2040259 * Y + 1.0572252 * Z};
  for (int i = 0; i < 3; ++i) {
    // sRGB encoding, then clamping to 0-1, so an out-of-gamut Lab colour is clipped and will not
    // come back unchanged.
    double v = lin[i] <= 0.0031308 ? 12.92 * lin[i] : 1.055 * std::pow(lin[i], 1 / 2.4) - 0.055;
    rgb[i] = std::clamp(v, 0.0, 1.0);
  }
}

void rgbToLab(const double* rgb, float* lab)
{
  double lin[3];
  // sRGB decoding to linear light before the matrix.
  for (int i = 0; i < 3; ++i)
    lin[i] = rgb[i] <= 0.04045 ? rgb[i] / 12.92 : std::pow((rgb[i] + 0.055) / 1.055, 2.4);
  double X = (0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2]) / 0.95047;
  double Y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.0721750 * lin[2];
  double Z = (0.0193339 * lin[0] + 0.1191920 * lin[1] + 0.9503041 * lin[2]) / 1.08883;
  // Cube root above the 216/24389 threshold, the linear segment below it.
  auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
  lab[0] = static_cast<float>(116 * f(Y) - 16);
  lab[1] = static_cast<float>(500 * (f(X) - f(Y)));
  lab[2] = static_cast<float>(200 * (f(Y) - f(Z)));
}

// Spaces: 1 gray (1 = white), 2 RGB, 4 CMYK, 7 Lab. Everything goes through RGB.
HostErr convertSampleColor(int32_t from, const float* src, int32_t to, float* dst, const ColorConvertOptions*,
                           bool8* inGamut)
{
  if (!src || !dst)
    return kErrParam;
  double rgb[3];
  switch (from) {
  case 1:
    // Gray puts its single value on all three channels.
    rgb[0] = rgb[1] = rgb[2] = src[0];
    break;
  case 2:
    for (int i = 0; i < 3; ++i)
      rgb[i] = src[i];
    break;
  case 4:
    for (int i = 0; i < 3; ++i)
      rgb[i] = (1.0 - src[i]) * (1.0 - src[3]);
    break;
  case 7:
    labToRgb(src, rgb);
    break;
  default:
    return kErrParam;
  }
  // CMYK to CMYK copies directly, because a trip through RGB would rebuild the black value.
  if (from == 4 && to == 4) {
    std::copy(src, src + 4, dst);
  } else {
    switch (to) {
    case 1:
      // Weighted luma of the RGB channels.
      dst[0] = static_cast<float>(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2]);
      break;
    case 2:
      for (int i = 0; i < 3; ++i)
        dst[i] = static_cast<float>(rgb[i]);
      break;
    case 4: {
      // Black is taken from the largest channel: RGB (0, 1, 1) gives k = 0 and CMY (1, 0, 0). Pure
      // black gives k = 1, where the k >= 1 guard sets CMY to 0 instead of dividing by zero.
      double k = 1 - std::max({rgb[0], rgb[1], rgb[2]});
      for (int i = 0; i < 3; ++i)
        dst[i] = static_cast<float>(k >= 1 ? 0 : (1 - rgb[i] - k) / (1 - k));
      dst[3] = static_cast<float>(k);
      break;
    }
    case 7:
      rgbToLab(rgb, dst);
      break;
    default:
      return kErrParam;
    }
  }
  // Gamut is always reported as in, and the options are not read.
  if (inGamut)
    *inGamut = 1;
  return 0;
}

// ---- Art styles ----

ArtStyle* style(ArtStyleHandle h)
{
  return lookup<ArtStyle>(h);
}

// An art's style describes its paint as it is now.
HostErr getArtStyle(ArtHandle h, ArtStyleHandle* out)
{
  Art* a = lookup<Art>(h);
  if (!a || !out)
    return kErrParam;
  // The style stays attached to the art and is made in the art's document only when it is missing
  // or dead, so repeated calls return the same handle.
  ArtStyle*& style = a->editMore().style;
  if (!style || style->dead())
    style = a->doc->make<ArtStyle>(a->doc);
  // The paint snapshot is refreshed from the art on every call.
  StylePaint& p = style->paint;
  p.known = true;
  p.filled = a->filled;
  p.stroked = a->stroked;
  p.fill = a->fillPaint;
  p.stroke = a->strokePaint;
  p.width = a->strokeWidth;
  p.evenOdd = a->evenOdd;
  *out = static_cast<ArtStyleHandle>(style->handle());
  return 0;
}

// Setting a style paints the art as the style says, in the document and in the saved file.
HostErr setArtStyle(ArtHandle h, ArtStyleHandle sh)
{
  Art* a = lookup<Art>(h);
  ArtStyle* s = style(sh);
  if (!a || !s)
    return kErrParam;
  a->editMore().style = s;
  // The art is marked styled even when the style's paint is unknown and nothing else changes.
  a->styled = true;
  const StylePaint& p = s->paint;
  if (p.known) {
    a->filled = p.filled;
    a->stroked = p.stroked;
    a->fillPaint = p.fill;
    a->strokePaint = p.stroke;
    a->strokeWidth = p.width;
    a->evenOdd = p.evenOdd;
    PaintSvg::writePaint(*a);
  }
  return 0;
}

bool8 artStyleQuery(ArtStyleHandle h)
{
  ArtStyle* s = style(h);
  return s && s->query;
}

HostErr getArtStyleName(ArtStyleHandle h, HostString* out, bool8* isEmpty)
{
  ArtStyle* s = style(h);
  if (!s || !out)
    return kErrParam;
  // The empty flag is optional and says whether the name is empty.
  if (isEmpty)
    *isEmpty = s->name.empty();
  return DocumentSuites::assignString(out, s->name);
}

HostErr setArtStyleName(ArtStyleHandle h, HostString name)
{
  ArtStyle* s = style(h);
  return s && DocumentSuites::stringText(name, s->name) ? 0 : kErrParam;
}

bool8 isArtStyleValid(ArtStyleHandle h)
{
  return style(h) != nullptr;
}

HostErr getArtStyleType(ArtStyleHandle h, int16_t* out)
{
  return answer(style(h), out, [&](ArtStyle& s) { return s.type; });
}

int32_t getArtStyleFlags(ArtStyleHandle h, int32_t mask)
{
  ArtStyle* s = style(h);
  // Only the flags selected by the mask come back; an unknown style gives 0.
  return s ? s->flags & mask : 0;
}

ArtStyle* parsed(::StyleParser h)
{
  hostsim::StyleParser* p = lookup<hostsim::StyleParser>(h);
  // A parser is usable only after parseArtStyle has attached a style and while that style is
  // alive.
  return p && p->style && !p->style->dead() ? p->style : nullptr;
}

HostErr newStyleParser(::StyleParser* out)
{
  if (!out)
    return kErrParam;
  *out = static_cast<::StyleParser>(owner()->make<hostsim::StyleParser>()->handle());
  return 0;
}

HostErr disposeStyleParser(::StyleParser h)
{
  hostsim::StyleParser* p = lookup<hostsim::StyleParser>(h);
  if (!p)
    return kErrParam;
  p->kill();
  return 0;
}

HostErr parseArtStyle(::StyleParser h, ArtStyleHandle sh)
{
  hostsim::StyleParser* p = lookup<hostsim::StyleParser>(h);
  ArtStyle* s = style(sh);
  // Only styles marked parsable are accepted; a later call replaces the parser's style.
  if (!p || !s || !s->parsable)
    return kErrParam;
  p->style = s;
  return 0;
}

bool8 isParserUsable(::StyleParser h)
{
  return parsed(h) != nullptr;
}

// Shared count for the three part lists; an unusable parser gives 0, the same as an empty list.
int32_t countOf(::StyleParser h, std::vector<StylePart*> ArtStyle::*list)
{
  ArtStyle* s = parsed(h);
  return s ? static_cast<int32_t>((s->*list).size()) : 0;
}

int32_t countEffectsA(::StyleParser h)
{
  return countOf(h, &ArtStyle::effectsA);
}
int32_t countEffectsB(::StyleParser h)
{
  return countOf(h, &ArtStyle::effectsB);
}
int32_t countPaintFields(::StyleParser h)
{
  return countOf(h, &ArtStyle::paintFields);
}

// Shared indexed lookup for the part lists, returning the part's handle cast to the caller's type.
template <class Out>
HostErr part(::StyleParser h, int32_t index, Out* out, std::vector<StylePart*> ArtStyle::*list)
{
  ArtStyle* s = parsed(h);
  if (!s || !out || index < 0 || static_cast<size_t>(index) >= (s->*list).size())
    return kErrParam;
  *out = static_cast<Out>((s->*list)[index]->handle());
  return 0;
}

HostErr getEffectA(::StyleParser h, int32_t i, StyleEffect* out)
{
  return part(h, i, out, &ArtStyle::effectsA);
}
HostErr getEffectB(::StyleParser h, int32_t i, StyleEffect* out)
{
  return part(h, i, out, &ArtStyle::effectsB);
}
HostErr getPaintField(::StyleParser h, int32_t i, StylePaintField* out)
{
  return part(h, i, out, &ArtStyle::paintFields);
}

// Shared lookup for the single-part fields; a field with no part fails with kErrParam.
template <class Out> HostErr single(::StyleParser h, Out* out, StylePart* ArtStyle::*field)
{
  ArtStyle* s = parsed(h);
  if (!s || !out || !(s->*field))
    return kErrParam;
  *out = static_cast<Out>((s->*field)->handle());
  return 0;
}

HostErr getBlendField(::StyleParser h, StyleBlendField* out)
{
  return single(h, out, &ArtStyle::blendField);
}
HostErr getDesignatedPaintFieldA(::StyleParser h, StylePaintField* out)
{
  return single(h, out, &ArtStyle::designatedA);
}
HostErr getDesignatedPaintFieldB(::StyleParser h, StylePaintField* out)
{
  return single(h, out, &ArtStyle::designatedB);
}

// Indexes the four style queries; only the wrappers below call it, with 0 to 3.
bool8 query(::StyleParser h, int i)
{
  ArtStyle* s = parsed(h);
  return s && s->queries[i];
}
bool8 parserQueryA(::StyleParser h)
{
  return query(h, 0);
}
bool8 parserQueryB(::StyleParser h)
{
  return query(h, 1);
}
bool8 parserQueryC(::StyleParser h)
{
  return query(h, 2);
}
bool8 parserQueryD(::StyleParser h)
{
  return query(h, 3);
}

// ---- Bezier curves ----

void points(const BezierRecord& b, Pt* p)
{
  // Converts between the record's four points and the Pt array the geometry helpers take.
  p[0] = {b.p0.h, b.p0.v};
  p[1] = {b.p1.h, b.p1.v};
  p[2] = {b.p2.h, b.p2.v};
  p[3] = {b.p3.h, b.p3.v};
}

BezierRecord record(const Pt* p)
{
  return {{p[0].h, p[0].v}, {p[1].h, p[1].v}, {p[2].h, p[2].v}, {p[3].h, p[3].v}};
}

HostErr bezierPointAt(const BezierRecord* curve, double t, RealPoint* out)
{
  if (!curve || !out)
    return kErrParam;
  Pt p[4];
  points(*curve, p);
  Pt r = Geometry::cubicPoint(p[0], p[1], p[2], p[3], t);
  *out = {r.h, r.v};
  return 0;
}

HostErr splitBezier(const BezierRecord* curve, double t, BezierRecord* first, BezierRecord* second)
{
  // Either half may be requested alone by passing null for the other.
  if (!curve)
    return kErrParam;
  Pt p[4], l[4], r[4];
  points(*curve, p);
  Geometry::splitCubic(p, t, l, r);
  if (first)
    *first = record(l);
  if (second)
    *second = record(r);
  return 0;
}

double bezierLength(const BezierRecord* curve, double flatness)
{
  // A null curve gives length 0.
  if (!curve)
    return 0;
  Pt p[4];
  points(*curve, p);
  return Geometry::cubicLength(p[0], p[1], p[2], p[3], flatness);
}

// Moves both handles by the same offset so that the curve passes through the point at t.
int16_t reshapeBezierThroughPoint(BezierRecord* curve, const RealPoint* point, double t)
{
  // t must lie strictly between 0 and 1, because at the ends the handle weight w is 0.
  if (!curve || !point || !(t > 0 && t < 1))
    return 0;
  Pt p[4];
  points(*curve, p);
  Pt at = Geometry::cubicPoint(p[0], p[1], p[2], p[3], t);
  // Combined Bernstein weight of the two handles, 3t(1 - t): shifting both handles by d moves the
  // point at t by w times d, so dividing the miss by w hits the target. At t = 0.5, w = 0.75.
  double w = 3 * (1 - t) * (1 - t) * t + 3 * (1 - t) * t * t;
  Pt d{(point->h - at.h) / w, (point->v - at.v) / w};
  for (int i = 1; i <= 2; ++i)
    p[i] = {p[i].h + d.h, p[i].v + d.v};
  *curve = record(p);
  // Returns 3, both low bits set, when both handles were moved; 0 when the input is rejected.
  return 1 | 2;
}

HostErr bezierParameterAtLength(const BezierRecord* curve, double length, double total, double flatness,
                                double* outT)
{
  if (!curve || !outT)
    return kErrParam;
  Pt p[4];
  points(*curve, p);
  // A total that is not positive, or a length that is not positive, gives t = 0 without searching.
  if (!(total > 0) || length <= 0) {
    *outT = 0;
    return 0;
  }
  double lo = 0, hi = 1;
  // Bisects on t for 50 rounds, narrowing to 2^-50, measuring the left piece of each split against
  // the wanted length; a length beyond the curve's own drives t towards 1.
  for (int i = 0; i < 50; ++i) {
    double mid = (lo + hi) / 2;
    Pt l[4], r[4];
    Geometry::splitCubic(p, mid, l, r);
    if (Geometry::cubicLength(l[0], l[1], l[2], l[3], flatness) < length)
      lo = mid;
    else
      hi = mid;
  }
  *outT = (lo + hi) / 2;
  return 0;
}

} // namespace hostsimPaintSuites_detail

const GradientSuite& DocumentSuites::gradient()
{
  using namespace hostsimPaintSuites_detail;
  // Built once, on first use; positions not assigned stay null from s{}.
  static const GradientSuite table = [] {
    GradientSuite s{};
    s.disposeGradient = &disposeGradient;
    s.getGradientName = &getGradientName;
    s.setGradientName = &setGradientName;
    s.getGradientType = &getGradientType;
    s.setGradientType = &setGradientType;
    s.countGradientStops = &countGradientStops;
    s.getGradientStop = &getGradientStop;
    s.setGradientStop = &setGradientStop;
    s.insertGradientStop = &insertGradientStop;
    s.removeGradientStop = &removeGradientStop;
    s.isGradientValid = &isGradientValid;
    s.getGradientColorAt = &getGradientColorAt;
    return s;
  }();
  return table;
}

const PatternSuite& DocumentSuites::pattern()
{
  using namespace hostsimPaintSuites_detail;
  static const PatternSuite table = [] {
    PatternSuite s{};
    s.disposePattern = &disposePattern;
    s.getPatternArt = &getPatternArt;
    s.setPatternArt = &setPatternArt;
    s.getPatternName = &getPatternName;
    s.setPatternName = &setPatternName;
    s.getPatternTileBounds = &getPatternTileBounds;
    s.isPatternValid = &isPatternValid;
    s.patternCheck15 = &patternCheck15;
    s.patternFlag17 = &patternFlag17;
    return s;
  }();
  return table;
}

const SymbolSuite& DocumentSuites::symbol()
{
  using namespace hostsimPaintSuites_detail;
  static const SymbolSuite table = [] {
    SymbolSuite s{};
    s.disposeSymbol = &disposeSymbol;
    s.isSymbolValid = &isSymbolValid;
    s.getSymbolArt = &getSymbolArt;
    s.setSymbolArt = &setSymbolArt;
    s.placeSymbolInstance = &placeSymbolInstance;
    s.getSymbolOfInstance = &getSymbolOfInstance;
    s.setSymbolOfInstance = &setSymbolOfInstance;
    s.symbolCheck48 = &symbolCheck48;
    s.symbolFlag52 = &symbolFlag52;
    return s;
  }();
  return table;
}

const CustomColorSuite& DocumentSuites::customColor()
{
  using namespace hostsimPaintSuites_detail;
  static const CustomColorSuite table = [] {
    CustomColorSuite s{};
    s.newCustomColor = &newCustomColor;
    s.getCustomColorDefinition = &getCustomColorDefinition;
    s.getCustomColorName = &getCustomColorName;
    return s;
  }();
  return table;
}

const ColorConversionSuite& DocumentSuites::colorConversion()
{
  static const ColorConversionSuite table = [] {
    ColorConversionSuite s{};
    s.convertSampleColor = &hostsimPaintSuites_detail::convertSampleColor;
    return s;
  }();
  return table;
}

const ArtStyleSuite& DocumentSuites::artStyle()
{
  using namespace hostsimPaintSuites_detail;
  static const ArtStyleSuite table = [] {
    ArtStyleSuite s{};
    s.getArtStyle = &getArtStyle;
    s.setArtStyle = &setArtStyle;
    s.artStyleQuery = &artStyleQuery;
    s.getArtStyleName = &getArtStyleName;
    s.setArtStyleName = &setArtStyleName;
    s.isArtStyleValid = &isArtStyleValid;
    s.getArtStyleType = &getArtStyleType;
    s.getArtStyleFlags = &getArtStyleFlags;
    return s;
  }();
  return table;
}

const ArtStyleParserSuite& DocumentSuites::artStyleParser()
{
  using namespace hostsimPaintSuites_detail;
  static const ArtStyleParserSuite table = [] {
    ArtStyleParserSuite s{};
    s.newStyleParser = &newStyleParser;
    s.disposeStyleParser = &disposeStyleParser;
    s.parseArtStyle = &parseArtStyle;
    s.isParserUsable = &isParserUsable;
    s.countEffectsA = &countEffectsA;
    s.countEffectsB = &countEffectsB;
    s.countPaintFields = &countPaintFields;
    s.getEffectA = &getEffectA;
    s.getEffectB = &getEffectB;
    s.getPaintField = &getPaintField;
    s.getBlendField = &getBlendField;
    s.getDesignatedPaintFieldA = &getDesignatedPaintFieldA;
    s.getDesignatedPaintFieldB = &getDesignatedPaintFieldB;
    s.parserQueryA = &parserQueryA;
    s.parserQueryB = &parserQueryB;
    s.parserQueryC = &parserQueryC;
    s.parserQueryD = &parserQueryD;
    return s;
  }();
  return table;
}

const RealBezierSuite& DocumentSuites::realBezier()
{
  using namespace hostsimPaintSuites_detail;
  static const RealBezierSuite table = [] {
    RealBezierSuite s{};
    s.bezierPointAt = &bezierPointAt;
    s.splitBezier = &splitBezier;
    s.bezierLength = &bezierLength;
    s.reshapeBezierThroughPoint = &reshapeBezierThroughPoint;
    s.bezierParameterAtLength = &bezierParameterAtLength;
    return s;
  }();
  return table;
}

} // namespace hostsim
