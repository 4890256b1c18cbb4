/*
 * Forwards story-set operations to the engine wrapper in wrapper_. Engine stories and range sets
 * become their implementation objects by engine reference, and null engine answers come back as
 * null. A null story argument never reaches the engine.
 */
#include "aip/qoraipTextStorySet.h"

#include "aip/qoraipTextPara.h"
#include "aip/qoraipTextRange.h"
#include "aip/qoraipTextRangeSet.h"
#include "aip/qoraipTextStory.h"

namespace qor {
namespace aip {

int32_t TextStorySet::size() const { return wrapper_.getSize(); }
bool TextStorySet::position6() const { return wrapper_.position6(); }

TextStory* TextStorySet::position7() const
{
  ATE::IStory s = wrapper_.position7();
  return s.isNull() ? nullptr : TextStory::getTextStory(s.ref());
}

void TextStorySet::position8(const TextStory* story)
{
  if (story)
    wrapper_.position8(story->ateStory());
}

void TextStorySet::position9() { wrapper_.position9(); }

TextRangeSet* TextStorySet::rangeSet10() const
{
  ATE::ITextRanges s = wrapper_.getRangeSet10();
  return s.isNull() ? nullptr : TextRangeSet::getTextRangeSet(s.ref());
}

TextRangeSet* TextStorySet::rangeSet11() const
{
  ATE::ITextRanges s = wrapper_.getRangeSet11();
  return s.isNull() ? nullptr : TextRangeSet::getTextRangeSet(s.ref());
}

WalkList<TextPara>* TextStorySet::paragraphs() const { return walkParagraphs(wrapper_.getParagraphsIterator()); }
WalkList<TextWord>* TextStorySet::words() const { return walkWords(wrapper_.getWordsIterator()); }
WalkList<TextRange>* TextStorySet::runs() const { return walkRuns(wrapper_.getTextRunsIterator()); }

TextStory* TextStorySet::storyAt(int32_t index) const
{
  // An index equal to size() is outside: with two stories, only 0 and 1 reach the engine.
  if (index < 0 || index >= size())
    return nullptr;
  ATE::IStory s = wrapper_.item(index);
  // A null engine story at a valid index also gives null rather than a lookup.
  return s.isNull() ? nullptr : TextStory::getTextStory(s.ref());
}

void TextStorySet::position17() { wrapper_.position17(); }
void TextStorySet::position18() { wrapper_.position18(); }

}  // namespace aip
}  // namespace qor
