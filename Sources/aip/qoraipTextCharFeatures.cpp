/*
 * Converts text engine feature values into framework types and back: fonts, paint colours, real
 * arrays, tab stop sets and character features. Each read helper calls a member-function getter on
 * the wrapped object. The getter reports through a flag whether the feature is assigned, and only
 * an assigned value is converted. Each write helper converts the framework value and passes it to
 * a setter. Colour and array conversion goes through slots of the paint suite's table, looked up
 * on every call.
 */
#include "aip/qoraipTextCharFeatures.h"

#include "aip/qoraipArtColor.h"
#include "aip/qoraipFont.h"
#include "aip/qoraipTextTabStop.h"

#include <algorithm>

namespace qor {
namespace aip {

namespace qoraipTextCharFeatures_detail {

// "AIATE Paint Suite" position, or null: its failures are no errors.
template <class Fn> Fn paintFunction(int pos)
{
  const HostStubProc* table = ATE::suiteTable(kAteSuiteAiatePaint);
  // A missing table or an empty slot gives null, and the callers then treat the feature as absent
  // instead of failing.
  return table && table[pos] ? ATE::slotAs<Fn>(table[pos]) : nullptr;
}

} // namespace qoraipTextCharFeatures_detail

using qoraipTextCharFeatures_detail::paintFunction;

bool colorOfPaint(const ATE::IApplicationPaint& paint, ArtColor& out)
{
  if (paint.isNull())
    return false;
  // The function in this slot fills a colour record from the paint; the record starts zeroed.
  auto toRecord = paintFunction<HostErr (*)(AteApplicationPaintRef, ColorRecord*)>(0);
  ColorRecord record{};
  if (!toRecord || toRecord(paint.ref(), &record) != 0)
    return false;
  out = ArtColor::ArtColorFromAIColor(&record);
  return true;
}

bool TextCharFeatures::read(Font*& out, ATE::IFont (W::*getter)(bool*) const) const
{
  bool assigned = false;
  ATE::IFont font = (wrapper_.*getter)(&assigned);
  // An unassigned feature, a null wrapper and a null reference all read as false and leave out
  // unchanged.
  if (!assigned || font.isNull() || !font.ref())
    return false;
  // out is written even when the lookup gives null, and the result is then false.
  out = Font::fromATEFont(font.ref());
  return out != nullptr;
}

void TextCharFeatures::write(const Font* font, void (W::*setter)(ATE::IFont))
{
  if (!font)
    return;
  AteFontRef ref = font->toATEFont();
  if (!ref)
    return;
  // The wrapper takes the reference over; the setter's by-value wrapper releases it after the call.
  (wrapper_.*setter)(ATE::IFont(ref));
}

bool TextCharFeatures::read(ArtColor& out, ATE::IApplicationPaint (W::*getter)(bool*) const) const
{
  bool assigned = false;
  ATE::IApplicationPaint paint = (wrapper_.*getter)(&assigned);
  // The colour is converted only when the feature is assigned; out changes only if that conversion
  // succeeds.
  return assigned && colorOfPaint(paint, out);
}

void TextCharFeatures::write(const ArtColor* color, void (W::*setter)(ATE::IApplicationPaint))
{
  if (!color)
    return;
  auto toPaint = paintFunction<HostErr (*)(const ColorRecord*, AteApplicationPaintRef*)>(4);
  ColorRecord record = color->hostColor();
  AteApplicationPaintRef ref = nullptr;
  if (!toPaint || toPaint(&record, &ref) != 0 || !ref)
    return;
  // The wrapper adopts the new paint reference, and the setter receives it only when it is not
  // null.
  ATE::IApplicationPaint adopted(ref);
  if (!adopted.isNull())
    (wrapper_.*setter)(adopted);
}

bool TextCharFeatures::read(std::vector<double>& out, ATE::IArrayReal (W::*getter)(bool*) const) const
{
  bool assigned = false;
  ATE::IArrayReal array = (wrapper_.*getter)(&assigned);
  if (!assigned || array.isNull())
    return false;
  // out is cleared only once an assigned array is in hand, so a failed read leaves the caller's
  // values as they were.
  out.clear();
  for (int32_t i = 0, n = array.size(); i < n; ++i)
    out.push_back(array.item(i));
  return true;
}

void TextCharFeatures::write(const std::vector<double>& values, void (W::*setter)(ATE::IArrayReal))
{
  AteRealArrayRecord record{};
  // At most six values are copied and each is narrowed to float; for example, eight values give a
  // record with a count of 6 that holds the first six.
  record.count = int16_t(std::min(values.size(), size_t(6)));
  for (int i = 0; i < record.count; ++i)
    record.values[i] = float(values[size_t(i)]);
  auto toArray = paintFunction<HostErr (*)(const AteRealArrayRecord*, AteArrayRealRef*)>(7);
  AteArrayRealRef ref = nullptr;
  if (!toArray || toArray(&record, &ref) != 0 || !ref)
    return;
  // The wrapper adopts the new array reference, and the setter receives it only when it is not
  // null.
  ATE::IArrayReal adopted(ref);
  if (!adopted.isNull())
    (wrapper_.*setter)(adopted);
}

bool TextParaFeatures::read(TextTabStopSet*& out, ATE::ITabStops (W::*getter)(bool*) const) const
{
  bool assigned = false;
  ATE::ITabStops stops = (wrapper_.*getter)(&assigned);
  // A null tab stop reference reads as false, even when the feature is assigned.
  if (!assigned || !stops.ref())
    return false;
  out = TextTabStopSet::getTextTabStopSet(stops.ref());
  return out != nullptr;
}

void TextParaFeatures::write(const TextTabStopSet* stops, void (W::*setter)(ATE::ITabStops))
{
  // A null set writes nothing; a non-null one passes its engine tab stops to the setter.
  if (stops)
    (wrapper_.*setter)(stops->ateTabStops());
}

bool TextParaFeatures::read(TextCharFeatures*& out, ATE::ICharFeatures (W::*getter)(bool*) const) const
{
  bool assigned = false;
  ATE::ICharFeatures features = (wrapper_.*getter)(&assigned);
  if (!assigned || !features.ref())
    return false;
  out = TextCharFeatures::getTextCharFeatures(features.ref());
  return out != nullptr;
}

void TextParaFeatures::write(const TextCharFeatures* features, void (W::*setter)(ATE::ICharFeatures))
{
  // A null features object writes nothing; a non-null one passes its engine features to the
  // setter.
  if (features)
    (wrapper_.*setter)(features->ateCharFeatures());
}

} // namespace aip
} // namespace qor
