// The client's handles of character and paragraph style sets (and of one style) of the text engine:
// both have the same shape, so one list of operations serves them.
#pragma once

#include "aip/qoraipTextStyleSet.h"
#include "core/qorcoreIterData.h"
#include "core/qorcoreTextHandle.h"
#include "core/qorcoreTextRange.h"

namespace qor {
namespace core {

// The handle of one style: the common operations only. Style objects are in no registry, so a handle
// made from one simply takes a count of it.
class TextCharStyle
{
  QOR_TEXT_HANDLE_COMMON(TextCharStyle, aip::TextCharStyle, ATE::ICharStyle, ateCharStyle)
  explicit TextCharStyle(aip::TextCharStyle* object) : impl_(retain(object)) {}
};

class TextParaStyle
{
  QOR_TEXT_HANDLE_COMMON(TextParaStyle, aip::TextParaStyle, ATE::IParaStyle, ateParaStyle)
  explicit TextParaStyle(aip::TextParaStyle* object) : impl_(retain(object)) {}
};

// Owns the engine iterator over a style set (one heap wrapper, given back through destroyIterData), or
// none. It is made from the set's handle: over an empty handle it holds none and calls nothing; otherwise
// the engine iterator is made in place from a copy of the set's wrapper (one reference on the set, given
// back at once).
template <class Set, class EngineIterator, auto handOut> class TextStyleSetIterator
{
public:
  explicit TextStyleSetIterator(const Set& set)
      : iterator_(implPointer(set) ? new EngineIterator((implPointer(set)->*handOut)(), 1) : nullptr)
  {
  }
  TextStyleSetIterator(const TextStyleSetIterator&) = delete;
  TextStyleSetIterator& operator=(const TextStyleSetIterator&) = delete;
  ~TextStyleSetIterator() { destroyIterData(&iterator_); }

private:
  EngineIterator* iterator_ = nullptr;
};

// The operations of a style set after the common ones, the same for character and paragraph sets. An
// empty handle calls nothing: the size is -1 and the iterator holds none.
#define QOR_TEXT_STYLE_SET_OPERATIONS(Set, StyleHandle, EngineIterator, handOut)                             \
  using Iterator = TextStyleSetIterator<Set, EngineIterator, handOut>;                                       \
  virtual int32_t size() const                                                                               \
  {                                                                                                          \
    return impl_ ? impl_->size() : -1;                                                                       \
  }                                                                                                          \
  virtual Iterator begin() const                                                                             \
  {                                                                                                          \
    return Iterator(*this);                                                                                  \
  }                                                                                                          \
  virtual void position5()                                                                                   \
  {                                                                                                          \
    if (impl_)                                                                                               \
      impl_->position5();                                                                                    \
  }                                                                                                          \
  virtual void position6()                                                                                   \
  {                                                                                                          \
    if (impl_)                                                                                               \
      impl_->position6();                                                                                    \
  }                                                                                                          \
  /* Nothing for an empty range. */                                                                          \
  virtual void position7(const TextRange& range)                                                             \
  {                                                                                                          \
    if (impl_ && !range.isEmpty())                                                                           \
      impl_->position7(implPointer(range));                                                                  \
  }                                                                                                          \
  /* Nothing for an empty style, a negative index or one not below the size. */                              \
  virtual void position8(const StyleHandle& style, int32_t index)                                            \
  {                                                                                                          \
    if (impl_ && !style.isEmpty())                                                                           \
      impl_->position8(implPointer(style), index);                                                           \
  }

class TextCharStyleSet
{
public:
  QOR_TEXT_HANDLE(TextCharStyleSet, aip::TextCharStyleSet, ATE::ICharStyles, ateCharStyles)
  QOR_TEXT_STYLE_SET_OPERATIONS(TextCharStyleSet, TextCharStyle, ATE::ICharStylesIterator,
                                &aip::TextCharStyleSet::ateCharStyles)
};

class TextParaStyleSet
{
public:
  QOR_TEXT_HANDLE(TextParaStyleSet, aip::TextParaStyleSet, ATE::IParaStyles, ateParaStyles)
  QOR_TEXT_STYLE_SET_OPERATIONS(TextParaStyleSet, TextParaStyle, ATE::IParaStylesIterator,
                                &aip::TextParaStyleSet::ateParaStyles)
};

#undef QOR_TEXT_STYLE_SET_OPERATIONS

TextCharStyleSet wrapTextCharStyleSet(aip::TextCharStyleSet* impl);
TextParaStyleSet wrapTextParaStyleSet(aip::TextParaStyleSet* impl);

} // namespace core
} // namespace qor
