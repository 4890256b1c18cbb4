#include "core/qorcoreTextRangeValues.h"

#include "aip/qoraipArtColor.h"
#include "aip/qoraipFont.h"
#include "core/qorcoreEnumConverters.h"
#include "core/qorcoreTextHandle.h"

namespace qor {
namespace core {

namespace qorcoreTextInspector_detail {

// The client's values of the elements the implementation object read: enumerations converted one by
// one in order, the rest as they are.
template <AteSuiteIndex S> struct ClientValues
{
  template <class T> static std::vector<T> of(std::vector<T> engine) { return engine; }
};

template <int32_t (*Convert)(int32_t)> std::vector<int32_t> converted(const std::vector<int32_t>& engine)
{
  std::vector<int32_t> out;
  out.reserve(engine.size());
  for (int32_t value : engine)
    out.push_back(Convert(value));
  return out;
}

#define QOR_INSPECTED_ENUM(arraySuite, convert)                                                              \
  template <> struct ClientValues<kAteSuite##arraySuite>                                                     \
  {                                                                                                          \
    static std::vector<int32_t> of(const std::vector<int32_t>& engine)                                       \
    {                                                                                                        \
      return converted<convert>(engine);                                                                     \
    }                                                                                                        \
  };
QOR_INSPECTED_ENUM(ArrayFontCapsOption, ate0to3ToCore10s)
QOR_INSPECTED_ENUM(ArrayFontBaselineOption, ate0to2ToCore10s)
QOR_INSPECTED_ENUM(ArrayFontOpenTypePositionOption, ate0to4ToCore10s)
QOR_INSPECTED_ENUM(ArrayStrikethroughPosition, ate0to2ToCore10s)
QOR_INSPECTED_ENUM(ArrayUnderlinePosition, ate0to2ToCore10s)
QOR_INSPECTED_ENUM(ArrayFigureStyle, ate0to4ToCore10s)
QOR_INSPECTED_ENUM(ArrayLineCapType, ate0to2ToCore100s)
QOR_INSPECTED_ENUM(ArrayLineJoinType, ate0to2ToCore100s)
QOR_INSPECTED_ENUM(ArrayParagraphJustification, ate0to6ToCore100to300)
QOR_INSPECTED_ENUM(ArrayLeadingType, ate0to1ToCore10s)
QOR_INSPECTED_ENUM(ArrayComposerEngine, ate0to1ToCore10s)
#undef QOR_INSPECTED_ENUM

// Each font a new handle for the caller, in order; null entries are left out. The handles are owned
// while they are made, so a failure leaves none behind and gives back every entry's count.
template <> struct ClientValues<kAteSuiteArrayFontRef>
{
  static std::vector<Font*> of(const std::vector<aip::Font*>& engine);
};
std::vector<Font*> ClientValues<kAteSuiteArrayFontRef>::of(const std::vector<aip::Font*>& engine)
{
  std::vector<aip::ObjectRef<aip::Font>> entries(engine.begin(), engine.end());
  std::vector<std::unique_ptr<Font>> made;
  for (aip::ObjectRef<aip::Font>& entry : entries)
    if (entry) {
      made.push_back(std::make_unique<Font>(entry.get()));
      entry.reset();
    }
  std::vector<Font*> out;
  out.reserve(made.size());
  for (std::unique_ptr<Font>& font : made)
    out.push_back(font.release());
  return out;
}

template <> struct ClientValues<kAteSuiteArrayApplicationPaintRef>
{
  static std::vector<ArtColor> of(const std::vector<aip::ArtColor>& engine);
};
std::vector<ArtColor>
ClientValues<kAteSuiteArrayApplicationPaintRef>::of(const std::vector<aip::ArtColor>& engine)
{
  std::vector<ArtColor> out;
  out.reserve(engine.size());
  for (const aip::ArtColor& color : engine)
    out.push_back(wrapArtColor(color));
  return out;
}

} // namespace qorcoreTextInspector_detail

#define QOR_TEXT_INSPECT_DEF(Class, pos, attribute, arraySuite, name, Name)                                  \
  std::vector<InspectorElement<kAteSuite##arraySuite>::type> Class::name() const                             \
  {                                                                                                          \
    if (!implPointer(*this))                                                                                 \
      return {};                                                                                             \
    return qorcoreTextInspector_detail::ClientValues<kAteSuite##arraySuite>::of(                             \
        implPointer(*this)->name());                                                                         \
  }
#define QOR_CHAR_INSPECT_DEF(...) QOR_TEXT_INSPECT_DEF(TextCharInspector, __VA_ARGS__)
#define QOR_PARA_INSPECT_DEF(...) QOR_TEXT_INSPECT_DEF(TextParaInspector, __VA_ARGS__)
QOR_ATE_CHAR_INSPECTOR(QOR_CHAR_INSPECT_DEF)
QOR_ATE_PARA_INSPECTOR(QOR_PARA_INSPECT_DEF)
#undef QOR_CHAR_INSPECT_DEF
#undef QOR_PARA_INSPECT_DEF
#undef QOR_TEXT_INSPECT_DEF

// Found again by the engine reference: the handle holds the object the map keeps. The record is made
// around what the lookup found, so a lookup that throws leaves no record behind.
TextCharInspector::TextCharInspector(aip::TextCharInspector* object)
    : data_(new __IntTextCharInsp(registeredText(object)))
{
}

TextCharInspector::~TextCharInspector()
{
  delete data_;
  data_ = nullptr;
}

TextCharInspector& TextCharInspector::operator=(const TextCharInspector& other)
{
  if (data_ && other.data_)
    shareText(data_->impl, other.data_->impl);
  return *this;
}

bool TextCharInspector::operator==(const TextCharInspector& other) const
{
  if (!data_ || !other.data_)
    return !data_ && !other.data_;
  return data_->impl == other.data_->impl;
}

bool TextCharInspector::operator!=(const TextCharInspector& other) const
{
  return !(*this == other);
}

std::unique_ptr<ATE::ICharInspector> TextCharInspector::ateCharInspector() const
{
  return handOutText(impl());
}

bool TextCharInspector::isEmpty() const
{
  return impl() == nullptr;
}

TextCharInspector wrapTextCharInspector(aip::TextCharInspector* impl)
{
  return TextCharInspector(impl);
}
TextParaInspector wrapTextParaInspector(aip::TextParaInspector* impl)
{
  return TextParaInspector(impl);
}

} // namespace core
} // namespace qor
