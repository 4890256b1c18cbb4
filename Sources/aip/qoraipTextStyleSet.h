// The reference-counted implementation objects of engine styles and style sets; character and
// paragraph ones have the same shape.
#pragma once

#include "aip/qoraipTextObject.h"
#include "aip/qoraipTextRange.h"

namespace qor {
namespace aip {

// The implementation object of one engine style. Nothing in the text model makes one from the engine and
// no get-or-create serves the globals' style maps, so a style object is made from a style reference by
// whoever has one; it takes an engine reference of its own, its first count is its maker's, and no map
// holds it.
#define QOR_AIP_TEXT_STYLE(Kind)                                                                             \
  class Text##Kind##Style                                                                                    \
  {                                                                                                          \
    QOR_TEXT_COUNTED(Text##Kind##Style, ATE::I##Kind##Style, ate##Kind##Style)                               \
                                                                                                             \
  public:                                                                                                    \
    explicit Text##Kind##Style(const Ate##Kind##StyleRef& ref) : wrapper_(ATE::I##Kind##Style(ref))          \
    {                                                                                                        \
      ATE::addRefAt(kAteSuite##Kind##Style, ref);                                                            \
      retain(this);                                                                                          \
    }                                                                                                        \
                                                                                                             \
  private:                                                                                                   \
    ~Text##Kind##Style() = default;                                                                          \
  };                                                                                                         \
  template <> struct TextFamily<Text##Kind##Style>                                                           \
  {                                                                                                          \
    using Wrapper = ATE::I##Kind##Style;                                                                     \
    static Wrapper wrapper(const Text##Kind##Style& object) { return object.ate##Kind##Style(); }            \
  };

// A style set and what it passes to the engine.
#define QOR_AIP_TEXT_STYLE_SET(Kind, Registry)                                                               \
  class Text##Kind##StyleSet                                                                                 \
  {                                                                                                          \
    QOR_TEXT_OBJECT(Text##Kind##StyleSet, ATE::I##Kind##Styles, AteFirstSuite::none, Registry,               \
                    getText##Kind##StyleSet, ate##Kind##Styles)                                              \
                                                                                                             \
  public:                                                                                                    \
    int32_t size() const { return wrapper_.size(); }                                                         \
    void position5() { wrapper_.position5(); }                                                               \
    void position6() { wrapper_.position6(); }                                                               \
    /* Nothing for a null range. */                                                                          \
    void position7(const TextRange* range)                                                                   \
    {                                                                                                        \
      if (range)                                                                                             \
        wrapper_.position7(range->ateTextRange());                                                           \
    }                                                                                                        \
    /* Nothing for a null style, a negative index or one not below the size. */                              \
    void position8(const Text##Kind##Style* style, int32_t index)                                            \
    {                                                                                                        \
      if (!style || index < 0 || index >= size())                                                            \
        return;                                                                                              \
      wrapper_.position8(style->ate##Kind##Style(), index);                                                  \
    }                                                                                                        \
  };                                                                                                         \
  QOR_TEXT_FAMILY(Text##Kind##StyleSet, getText##Kind##StyleSet, ate##Kind##Styles)

QOR_AIP_TEXT_STYLE(Char)
QOR_AIP_TEXT_STYLE(Para)
QOR_AIP_TEXT_STYLE_SET(Char, charStyleSetWrappers)
QOR_AIP_TEXT_STYLE_SET(Para, paraStyleSetWrappers)

#undef QOR_AIP_TEXT_STYLE
#undef QOR_AIP_TEXT_STYLE_SET

} // namespace aip
} // namespace qor
