// A text-engine range: a span of characters of one story ("ATE TextRange Suite").
#pragma once

#include "sdk/qorATEObject.h"

namespace ATE {

class IStory;
class ITextRanges;
class ICharFeatures;
class IParaFeatures;
class ICharInspector;
class IParaInspector;
class IParagraph;
class ITextFrame;
class IWordsIterator;
class ITextFramesIterator;
class IParagraphsIterator;
class ITextRunsIterator;
class ICharStyles;
class IParaStyles;

class ITextRange
{
  QOR_ATE_WRAPPER(ITextRange, AteTextRangeRef, kAteSuiteTextRange, copy, adopt, null, assign, isNull)

public:
  int32_t getStart() const;
  void setStart(int32_t start);
  int32_t getEnd() const;
  void setEnd(int32_t end);
  // UTF-16 units.
  int32_t getCharacterCount() const;
  // Narrows the range to the characters start to end, end exclusive.
  void setRange(int32_t start, int32_t end);
  void position36(int32_t value);
  int32_t position37(int32_t value) const;
  ITextRange position38() const;
  // Zero-terminated UTF-16 text.
  bool position18(const char16_t* text);
  bool position19(const char16_t* text);
  void position39(const char16_t* text);
  void position40(const char16_t* text);
  void position41(const ITextRange& other);
  void position42(const ITextRange& other);
  void position20();
  void position21();
  void position30();
  void position33();
  void position49();
  void position50();
  bool position24() const;
  bool position25() const;
  void position46(bool flag);
  void position48(int32_t value);
  // Copies at most capacity units into the buffer (no terminator); the count copied.
  int32_t getContents(char16_t* buffer, int32_t capacity) const;

  // The text model's positions (defined with the wrappers they hand out).
  IStory getStory() const;
  void setStory(const IStory& story);
  ITextRanges getRangeSet9() const;
  ITextFramesIterator getTextFramesIterator() const;
  IParagraphsIterator getParagraphsIterator() const;
  IWordsIterator getWordsIterator() const;
  ITextRunsIterator getTextRunsIterator() const;
  ICharInspector getCharInspector() const;
  IParaInspector getParaInspector() const;
  ICharStyles getCharStyles() const;
  IParaStyles getParaStyles() const;
  ICharFeatures getCharFeatures22() const;
  IParaFeatures getParaFeatures23() const;
  ICharFeatures getCharFeatures26() const;
  IParaFeatures getParaFeatures27() const;
  void position28(const ICharFeatures& features);
  void position29(const ICharFeatures& features);
  void position31(const IParaFeatures& features);
  void position32(const IParaFeatures& features);
};

} // namespace ATE
