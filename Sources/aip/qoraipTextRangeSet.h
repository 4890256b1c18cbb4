// The one reference-counted implementation object of an engine set of text ranges.
#pragma once

#include "aip/qoraipTextObject.h"

#include <string>

namespace qor {
namespace aip {

class TextCharFeatures;
class TextCharInspector;
class TextPara;
class TextParaFeatures;
class TextParaInspector;
class TextRange;
class TextWord;

class TextRangeSet
{
  QOR_TEXT_OBJECT(TextRangeSet, ATE::ITextRanges, AteFirstSuite::none, textRangeSetWrappers, getTextRangeSet,
                  ateTextRanges)

public:
  // The number of ranges (not characters).
  int32_t size() const;
  TextRangeSet* rangeSet7() const;
  WalkList<TextPara>* paragraphs() const;
  WalkList<TextWord>* words() const;
  WalkList<TextRange>* runs() const;
  TextCharInspector* charInspector() const;
  TextParaInspector* paraInspector() const;
  void position13();
  void position14();
  TextCharFeatures* charFeatures15() const;
  TextParaFeatures* paraFeatures16() const;
  bool position17() const;
  bool position18() const;
  TextCharFeatures* charFeatures19() const;
  TextParaFeatures* paraFeatures20() const;
  // Nothing for a null argument.
  void position21(TextCharFeatures* features);
  void position22(TextCharFeatures* features);
  void position23();
  void position24(TextParaFeatures* features);
  void position25(TextParaFeatures* features);
  void position26();
  void position27(int32_t value);
  void position28();
  // The text of all ranges as UTF-8 (nothing between them), line breaks written as the line ending.
  void contents(std::string& out, const std::string& lineEnding) const;
  // Engine value 0 to 3.
  void position31(int32_t engineValue);
  void add(TextRange* range);
  // Indices are checked against the size first: null, or nothing, outside it.
  TextRange* rangeAt(int32_t index) const;
  void position35(int32_t index);
  void position34();
};
QOR_TEXT_FAMILY(TextRangeSet, getTextRangeSet, ateTextRanges)

} // namespace aip
} // namespace qor
