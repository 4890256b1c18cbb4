/*
 * Forwards each set operation to the engine wrapper in wrapper_. Engine answers become
 * implementation objects through objectOf, the walk helpers or TextRange::getTextRange, and
 * implementation objects go back as their engine references. Null object arguments stop before the
 * engine, and indices are checked against size(), which asks the engine each time. contents alone
 * does work of its own: it sizes a buffer from the ranges' character counts before it reads the
 * text.
 */
#include "aip/qoraipTextRangeSet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "aip/qoraipTextCharFeatures.h"
#include "aip/qoraipTextRangeValues.h"
#include "aip/qoraipTextPara.h"
#include "aip/qoraipTextRange.h"

namespace qor {
namespace aip {

int32_t TextRangeSet::size() const { return wrapper_.getSize(); }
TextRangeSet* TextRangeSet::rangeSet7() const { return objectOf<TextRangeSet>(wrapper_.getRangeSet7()); }
WalkList<TextPara>* TextRangeSet::paragraphs() const
{
  return walkParagraphs(wrapper_.getParagraphsIterator());
}
WalkList<TextWord>* TextRangeSet::words() const { return walkWords(wrapper_.getWordsIterator()); }
WalkList<TextRange>* TextRangeSet::runs() const { return walkRuns(wrapper_.getTextRunsIterator()); }
TextCharInspector* TextRangeSet::charInspector() const
{
  return objectOf<TextCharInspector>(wrapper_.getCharInspector());
}
TextParaInspector* TextRangeSet::paraInspector() const
{
  return objectOf<TextParaInspector>(wrapper_.getParaInspector());
}
void TextRangeSet::position13() { wrapper_.position13(); }
void TextRangeSet::position14() { wrapper_.position14(); }
TextCharFeatures* TextRangeSet::charFeatures15() const
{
  return objectOf<TextCharFeatures>(wrapper_.getCharFeatures15());
}
TextParaFeatures* TextRangeSet::paraFeatures16() const
{
  return objectOf<TextParaFeatures>(wrapper_.getParaFeatures16());
}
bool TextRangeSet::position17() const { return wrapper_.position17(); }
bool TextRangeSet::position18() const { return wrapper_.position18(); }
TextCharFeatures* TextRangeSet::charFeatures19() const
{
  return objectOf<TextCharFeatures>(wrapper_.getCharFeatures19());
}
TextParaFeatures* TextRangeSet::paraFeatures20() const
{
  return objectOf<TextParaFeatures>(wrapper_.getParaFeatures20());
}

// Only a features object reaches the engine, as its engine reference; the same null check guards
// the other features setters and add.
void TextRangeSet::position21(TextCharFeatures* features)
{
  if (features)
    wrapper_.position21(features->ateCharFeatures());
}

void TextRangeSet::position22(TextCharFeatures* features)
{
  if (features)
    wrapper_.position22(features->ateCharFeatures());
}

void TextRangeSet::position23() { wrapper_.position23(); }

void TextRangeSet::position24(TextParaFeatures* features)
{
  if (features)
    wrapper_.position24(features->ateParaFeatures());
}

void TextRangeSet::position25(TextParaFeatures* features)
{
  if (features)
    wrapper_.position25(features->ateParaFeatures());
}

void TextRangeSet::position26() { wrapper_.position26(); }
void TextRangeSet::position27(int32_t value) { wrapper_.position27(value); }
void TextRangeSet::position28() { wrapper_.position28(); }

// The buffer holds the characters of every range (not the number of ranges), so nothing is cut off. A
// total beyond the int range asks for the largest count, whose buffer cannot be had: never a short one.
void TextRangeSet::contents(std::string& out, const std::string& lineEnding) const
{
  // Summed in 64 bits: three ranges of 1,000,000,000 characters give 3,000,000,000, which would
  // overflow an int32_t but is clamped to its maximum below.
  int64_t units = 0;
  for (int32_t i = 0, n = size(); i < n; ++i)
    units += std::max(wrapper_.item(i).getCharacterCount(), int32_t(0));
  out = engineText(
      int32_t(std::min<int64_t>(units, std::numeric_limits<int32_t>::max())),
      [this](char16_t* buffer, int32_t capacity) { return wrapper_.getContents(buffer, capacity); },
      lineEnding);
}

void TextRangeSet::position31(int32_t engineValue) { wrapper_.position31(engineValue); }

void TextRangeSet::add(TextRange* range)
{
  if (range)
    wrapper_.add(range->ateTextRange());
}

TextRange* TextRangeSet::rangeAt(int32_t index) const
{
  // With a size of 3, indices 0 to 2 reach the engine; 3 or -1 return null with no engine call.
  if (index < 0 || index >= size())
    return nullptr;
  ATE::ITextRange r = wrapper_.item(index);
  // A null engine range at a valid index also gives null; otherwise the range object is looked up
  // by its engine reference.
  return r.isNull() ? nullptr : TextRange::getTextRange(r.ref());
}

void TextRangeSet::position35(int32_t index)
{
  if (index >= 0 && index < size())
    wrapper_.position35(index);
}

void TextRangeSet::position34() { wrapper_.position34(); }

}  // namespace aip
}  // namespace qor
