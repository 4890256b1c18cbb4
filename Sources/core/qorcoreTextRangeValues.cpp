#include "core/qorcoreTextRangeValues.h"

#include "aip/qoraipArtColor.h"
#include "aip/qoraipFont.h"
#include "core/qorcoreEnumConverters.h"

namespace qor {
namespace core {

namespace qorcoreTextInspector_detail {

// How the elements of each array suite become client values; false leaves an element out.
template <AteSuiteIndex S> struct Elements;

// What the walk of an array collects for each element, and how that becomes the client's vector: the
// client's values themselves, except where those are new objects the caller owns.
template <class T> struct Collected
{
  using Held = T;
  static std::vector<T> handOver(std::vector<T> held) { return held; }
};

template <class Array, class T, int32_t (*Convert)(int32_t)> struct EnumElements : Collected<T>
{
  using ArrayType = Array;
  static bool convert(int32_t engine, T& out)
  {
    out = Convert(engine);
    return true;
  }
};

int32_t same(int32_t v) { return v; }

template <> struct Elements<kAteSuiteArrayInteger> : EnumElements<ATE::IArrayInteger, int32_t, same> {};
template <> struct Elements<kAteSuiteArrayFontCapsOption>
    : EnumElements<ATE::IArrayFontCapsOption, int32_t, ate0to3ToCore10s> {};
template <> struct Elements<kAteSuiteArrayFontBaselineOption>
    : EnumElements<ATE::IArrayFontBaselineOption, int32_t, ate0to2ToCore10s> {};
template <> struct Elements<kAteSuiteArrayFontOpenTypePositionOption>
    : EnumElements<ATE::IArrayFontOpenTypePositionOption, int32_t, ate0to4ToCore10s> {};
template <> struct Elements<kAteSuiteArrayStrikethroughPosition>
    : EnumElements<ATE::IArrayStrikethroughPosition, int32_t, ate0to2ToCore10s> {};
template <> struct Elements<kAteSuiteArrayUnderlinePosition>
    : EnumElements<ATE::IArrayUnderlinePosition, int32_t, ate0to2ToCore10s> {};
template <> struct Elements<kAteSuiteArrayFigureStyle> : EnumElements<ATE::IArrayFigureStyle, int32_t, ate0to4ToCore10s> {};
template <> struct Elements<kAteSuiteArrayLineCapType> : EnumElements<ATE::IArrayLineCapType, int32_t, ate0to2ToCore100s> {};
template <> struct Elements<kAteSuiteArrayLineJoinType> : EnumElements<ATE::IArrayLineJoinType, int32_t, ate0to2ToCore100s> {};
template <> struct Elements<kAteSuiteArrayParagraphJustification>
    : EnumElements<ATE::IArrayParagraphJustification, int32_t, ate0to6ToCore100to300> {};
template <> struct Elements<kAteSuiteArrayLeadingType> : EnumElements<ATE::IArrayLeadingType, int32_t, ate0to1ToCore10s> {};
template <> struct Elements<kAteSuiteArrayComposerEngine>
    : EnumElements<ATE::IArrayComposerEngine, int32_t, ate0to1ToCore10s> {};

template <> struct Elements<kAteSuiteArrayReal> : Collected<double>
{
  using ArrayType = ATE::IArrayReal;
  static bool convert(double v, double& out)
  {
    out = v;
    return true;
  }
};

template <> struct Elements<kAteSuiteArrayBool> : Collected<bool>
{
  using ArrayType = ATE::IArrayBool;
  static bool convert(bool v, bool& out)
  {
    out = v;
    return true;
  }
};

// Each font a new handle for the caller; null elements and engine fonts the host has no font for are
// left out. The handles are owned while the walk runs, so an engine failure leaves none behind.
template <> struct Elements<kAteSuiteArrayFontRef>
{
  using ArrayType = ATE::IArrayFontRef;
  using Held = std::unique_ptr<Font>;
  static bool convert(const ATE::IFont& font, Held& out)
  {
    if (font.isNull() || !font.ref())
      return false;
    aip::ObjectRef<aip::Font> held(aip::Font::fromATEFont(font.ref()));
    if (!held)
      return false;
    out = std::make_unique<Font>(held.get());
    return true;
  }
  static std::vector<Font*> handOver(std::vector<Held> held)
  {
    std::vector<Font*> fonts;
    fonts.reserve(held.size());
    for (Held& font : held)
      fonts.push_back(font.release());
    return fonts;
  }
};

template <> struct Elements<kAteSuiteArrayApplicationPaintRef> : Collected<ArtColor>
{
  using ArrayType = ATE::IArrayApplicationPaintRef;
  static bool convert(const ATE::IApplicationPaint& paint, ArtColor& out)
  {
    if (paint.isNull())
      return false;
    const HostStubProc* table = ATE::suiteTable(kAteSuiteAiatePaint);
    if (!table || !table[0])
      return false;
    ColorRecord record{};
    if (ATE::slotAs<HostErr (*)(AteApplicationPaintRef, ColorRecord*)>(table[0])(paint.ref(), &record) != 0)
      return false;
    out = ArtColor(aip::ArtColor(record));
    return true;
  }
};

template <> struct Elements<kAteSuiteArrayArrayReal> : Collected<std::vector<double>>
{
  using ArrayType = ATE::IArrayArrayReal;
  static bool convert(const ATE::IArrayReal& array, std::vector<double>& out)
  {
    if (array.isNull())
      return false;
    for (int32_t i = 0, n = array.size(); i < n; ++i)
      out.push_back(array.item(i));
    return true;
  }
};

template <AteSuiteIndex S, class Impl> std::vector<typename InspectorElement<S>::type> values(Impl* impl, int pos)
{
  using E = Elements<S>;
  using Held = typename E::Held;
  if (!impl)
    return {};
  return E::handOver(impl->template values<typename E::ArrayType, Held>(
      pos, [](const auto& element, Held& out) { return E::convert(element, out); }));
}

}  // namespace qorcoreTextInspector_detail

#define QOR_TEXT_INSPECT_DEF(Class, pos, attr, arraySuite, name)                                           \
  std::vector<InspectorElement<kAteSuite##arraySuite>::type> Class::name() const                           \
  {                                                                                                        \
    return qorcoreTextInspector_detail::values<kAteSuite##arraySuite>(impl(), pos);                        \
  }
#define QOR_CHAR_INSPECT_DEF(...) QOR_TEXT_INSPECT_DEF(TextCharInspector, __VA_ARGS__)
#define QOR_PARA_INSPECT_DEF(...) QOR_TEXT_INSPECT_DEF(TextParaInspector, __VA_ARGS__)
QOR_ATE_CHAR_INSPECTOR(QOR_CHAR_INSPECT_DEF)
QOR_ATE_PARA_INSPECTOR(QOR_PARA_INSPECT_DEF)
#undef QOR_CHAR_INSPECT_DEF
#undef QOR_PARA_INSPECT_DEF
#undef QOR_TEXT_INSPECT_DEF

TextCharInspector::TextCharInspector(aip::TextCharInspector* object) : data_(new __IntTextCharInsp(nullptr))
{
  // Found again by the engine reference: the handle holds the object the map keeps.
  ATE::ICharInspector copy = object->ateCharInspector();
  data_->impl = aip::TextCharInspector::getTextCharInspector(copy.ref());
}

TextCharInspector::~TextCharInspector()
{
  delete data_;
  data_ = nullptr;
}

TextCharInspector& TextCharInspector::operator=(const TextCharInspector& other)
{
  if (&other == this || !data_ || !other.data_)
    return *this;
  // The old object is given back first: the other handle keeps a shared one alive.
  if (data_->impl)
    data_->impl->release();
  data_->impl = nullptr;
  data_->impl = aip::retain(other.data_->impl);
  return *this;
}

bool TextCharInspector::operator==(const TextCharInspector& other) const
{
  if (!data_ || !other.data_)
    return !data_ && !other.data_;
  return data_->impl == other.data_->impl;
}

bool TextCharInspector::operator!=(const TextCharInspector& other) const { return !(*this == other); }

std::unique_ptr<ATE::ICharInspector> TextCharInspector::ateCharInspector() const
{
  return impl() ? std::make_unique<ATE::ICharInspector>(impl()->ateCharInspector()) : nullptr;
}

bool TextCharInspector::isEmpty() const { return impl() == nullptr; }

TextCharInspector wrapTextCharInspector(aip::TextCharInspector* impl) { return TextCharInspector(impl); }
TextParaInspector wrapTextParaInspector(aip::TextParaInspector* impl) { return TextParaInspector(impl); }

}  // namespace core
}  // namespace qor
