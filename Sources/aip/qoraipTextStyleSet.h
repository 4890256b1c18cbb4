// The reference-counted implementation objects of engine styles and style sets; character and
// paragraph ones have the same shape.
#pragma once

#include "aip/qoraipTextObject.h"
#include "aip/qoraipTextRange.h"

namespace qor {
namespace aip {

// The implementation objects of one engine style. Nothing in the text model makes one from the engine
// and no get-or-create serves the globals' style maps, so a style object is made from a style wrapper
// by whoever has one (a copy: an engine reference of its own), with the first count its maker's, and
// no map holds it.
class TextCharStyle : public CountedText<TextCharStyle, ATE::ICharStyle>
{
public:
  explicit TextCharStyle(const ATE::ICharStyle& style) : CountedText(style) { retain(); }
  ATE::ICharStyle ateCharStyle() const { return wrapper(); }

private:
  friend class CountedText;
  ~TextCharStyle() = default;
};

class TextParaStyle : public CountedText<TextParaStyle, ATE::IParaStyle>
{
public:
  explicit TextParaStyle(const ATE::IParaStyle& style) : CountedText(style) { retain(); }
  ATE::IParaStyle ateParaStyle() const { return wrapper(); }

private:
  friend class CountedText;
  ~TextParaStyle() = default;
};

template <class Derived, class W, class Style, utils::Map<typename W::RefType, Derived*> PluginGlobals::*Registry>
class TextStyleSet : public TextObject<Derived, W, AteFirstSuite::none, Registry>
{
public:
  using TextObject<Derived, W, AteFirstSuite::none, Registry>::TextObject;

  int32_t size() const { return this->wrapper_.size(); }
  void position5() { this->wrapper_.position5(); }
  void position6() { this->wrapper_.position6(); }
  // Nothing for a null range.
  void position7(const TextRange* range)
  {
    if (range)
      this->wrapper_.position7(range->ateTextRange());
  }
  // Nothing for a null style, a negative index or one not below the size.
  void position8(const Style* style, int32_t index)
  {
    if (!style || index < 0 || index >= size())
      return;
    this->wrapper_.position8(style->wrapper(), index);
  }
};

class TextCharStyleSet : public TextStyleSet<TextCharStyleSet, ATE::ICharStyles, TextCharStyle,
                                             &PluginGlobals::charStyleSetWrappers>
{
public:
  static TextCharStyleSet* getTextCharStyleSet(const AteCharStylesRef& ref) { return getOrCreate(ref); }
  explicit TextCharStyleSet(const AteCharStylesRef& ref) : TextStyleSet(ref) {}
  ATE::ICharStyles ateCharStyles() const { return wrapper(); }

private:
  friend class CountedText;
  ~TextCharStyleSet() = default;
};

class TextParaStyleSet : public TextStyleSet<TextParaStyleSet, ATE::IParaStyles, TextParaStyle,
                                             &PluginGlobals::paraStyleSetWrappers>
{
public:
  static TextParaStyleSet* getTextParaStyleSet(const AteParaStylesRef& ref) { return getOrCreate(ref); }
  explicit TextParaStyleSet(const AteParaStylesRef& ref) : TextStyleSet(ref) {}
  ATE::IParaStyles ateParaStyles() const { return wrapper(); }

private:
  friend class CountedText;
  ~TextParaStyleSet() = default;
};

}  // namespace aip
}  // namespace qor
