// The client's handles of character and paragraph inspectors of the text engine: for each attribute,
// the values it takes over the inspected text, made from the inspector tables. An empty handle calls
// nothing and returns an empty vector.
#pragma once

#include <vector>

#include "aip/qoraipTextRangeValues.h"
#include "core/qorcoreArtColor.h"
#include "core/qorcoreFont.h"
#include "core/qorcoreTextHandle.h"

namespace qor {
namespace core {

// The client's element type of each element array.
template <AteSuiteIndex ArraySuite> struct InspectorElement { using type = int32_t; };
template <> struct InspectorElement<kAteSuiteArrayReal> { using type = double; };
template <> struct InspectorElement<kAteSuiteArrayBool> { using type = bool; };
template <> struct InspectorElement<kAteSuiteArrayFontRef> { using type = Font*; };
template <> struct InspectorElement<kAteSuiteArrayApplicationPaintRef> { using type = ArtColor; };
template <> struct InspectorElement<kAteSuiteArrayArrayReal> { using type = std::vector<double>; };

#define QOR_TEXT_INSPECT_DECL(pos, attribute, arraySuite, name, Name)                                      \
  virtual std::vector<InspectorElement<kAteSuite##arraySuite>::type> name() const;

// The private record of a character inspector handle: the implementation object, with one count of
// it, or none.
class __IntTextCharInsp
{
public:
  explicit __IntTextCharInsp(aip::TextCharInspector* object) : impl(object) {}
  __IntTextCharInsp(const __IntTextCharInsp&) = delete;
  __IntTextCharInsp& operator=(const __IntTextCharInsp&) = delete;
  virtual ~__IntTextCharInsp()
  {
    if (impl)
      impl->release();
    impl = nullptr;
  }

  aip::TextCharInspector* impl = nullptr;
};

// The one client text handle that reaches its object through a record of its own, which it owns for
// its whole life. Handles come only from an implementation object; one takes another's value by
// assignment.
class TextCharInspector
{
public:
  // The object the registry holds for the given object's engine reference, with a count of its own;
  // empty without the plug-in's globals. The object must not be null.
  explicit TextCharInspector(aip::TextCharInspector* object);
  TextCharInspector(const TextCharInspector&) = delete;

  virtual ~TextCharInspector();
  virtual TextCharInspector& operator=(const TextCharInspector& other);
  virtual bool operator==(const TextCharInspector& other) const;
  virtual bool operator!=(const TextCharInspector& other) const;
  virtual std::unique_ptr<ATE::ICharInspector> ateCharInspector() const;
  virtual bool isEmpty() const;

  // The fonts are new handles the caller deletes.
  QOR_ATE_CHAR_INSPECTOR(QOR_TEXT_INSPECT_DECL)

  friend aip::TextCharInspector* implPointer(const TextCharInspector& inspector);

private:
  aip::TextCharInspector* impl() const { return data_ ? data_->impl : nullptr; }

  __IntTextCharInsp* data_ = nullptr;
};

inline aip::TextCharInspector* implPointer(const TextCharInspector& inspector) { return inspector.impl(); }

class TextParaInspector
{
public:
  QOR_TEXT_HANDLE(TextParaInspector, aip::TextParaInspector, ATE::IParaInspector, ateParaInspector)

  QOR_ATE_PARA_INSPECTOR(QOR_TEXT_INSPECT_DECL)
};

#undef QOR_TEXT_INSPECT_DECL

TextCharInspector wrapTextCharInspector(aip::TextCharInspector* impl);
TextParaInspector wrapTextParaInspector(aip::TextParaInspector* impl);

}  // namespace core
}  // namespace qor
