/*
 * Implements the paragraph object, the shared text reader and the four iterator walks. Each
 * accessor asks the held wrapper for an engine object and turns a non-null one into its
 * implementation object through that family's get-or-create, so the caller receives one count. The
 * walks do the same for each element and collect the results in a new list.
 */
#include "aip/qoraipTextPara.h"

#include <algorithm>
#include <limits>
#include <new>
#include <vector>

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipTextArt.h"
#include "aip/qoraipTextRange.h"
#include "aip/qoraipTextRangeSet.h"
#include "aip/qoraipTextStory.h"
#include "utils/qorutilsStrings.h"

namespace qor {
namespace aip {

std::string engineText(int32_t n, const std::function<int32_t(char16_t*, int32_t)>& copy,
                       const std::string& lineEnding)
{
  // A negative count reads as an empty text.
  n = std::max(n, int32_t(0));
  if (n == std::numeric_limits<int32_t>::max())
    throw std::bad_alloc();
  std::vector<char16_t> buffer(size_t(n) + 1);
  int32_t copied = copy(buffer.data(), n);
  // The terminator goes after the units the copy reports, held within 0..n: with n = 5, a report
  // of 7 ends the text at index 5 and a report of -1 ends it at index 0.
  buffer[size_t(std::clamp(copied, int32_t(0), n))] = 0;
  std::string text = hostStringToUtf8(ai::HostUnicodeString(buffer.data()));
  // Pairs are first folded to a lone "\r", so each "\r\n" yields one line ending, not two.
  return utils::replaceAll(utils::replaceAll(text, "\r\n", "\r"), "\r", lineEnding);
}

// Text art entries of a walk list are owned outright, so they are deleted rather than released.
void dropEntry(TextArt* entry) { delete entry; }

WalkList<TextPara>* walkParagraphs(ATE::IParagraphsIterator iterator)
{
  return walk<TextPara>(iterator, [](const ATE::IParagraph& p) { return TextPara::getTextPara(p.ref()); });
}

WalkList<TextRange>* walkRuns(ATE::ITextRunsIterator iterator)
{
  return walk<TextRange>(iterator, [](const ATE::ITextRange& r) { return TextRange::getTextRange(r.ref()); });
}

// A word is a words iterator over a new set that holds the word's range alone.
WalkList<TextWord>* walkWords(ATE::IWordsIterator iterator)
{
  // A null set or a null iterator leaves this word out of the list rather than ending the walk.
  return walk<TextWord>(iterator, [](const ATE::ITextRange& range) -> TextWord* {
    ATE::ITextRanges set;
    if (set.isNull())
      return nullptr;
    set.add(range);
    ATE::IWordsIterator word(set, 1);
    if (word.isNull())
      return nullptr;
    return TextWord::getTextWord(word.ref());
  });
}

// A frame whose art the host does not give is left out.
WalkList<TextArt>* walkFrames(ATE::ITextFramesIterator iterator)
{
  return walk<TextArt>(iterator, [](const ATE::ITextFrame& frame) -> TextArt* {
    ArtHandle art = nullptr;
    // A missing text frame suite or a nonzero host result leaves the frame out.
    if (!textFrameSuite() || textFrameSuite()->getArtOfAteTextFrame(frame.ref(), &art) != 0)
      return nullptr;
    return new TextArt(new Art(art), true);
  });
}

int32_t TextPara::size() const { return wrapper_.getCharacterCount(); }

TextStory* TextPara::story() const
{
  ATE::IStory s = wrapper_.getStory();
  // A null story gives null, and any other story gives its object with one count for the caller.
  return s.isNull() ? nullptr : TextStory::getTextStory(s.ref());
}

TextRange* TextPara::textRange() const
{
  ATE::ITextRange r = wrapper_.getTextRange();
  return r.isNull() ? nullptr : TextRange::getTextRange(r.ref());
}

TextRangeSet* TextPara::rangeSet6() const
{
  ATE::ITextRanges s = wrapper_.getRangeSet6();
  return s.isNull() ? nullptr : TextRangeSet::getTextRangeSet(s.ref());
}

TextRangeSet* TextPara::rangeSet7() const
{
  ATE::ITextRanges s = wrapper_.getRangeSet7();
  return s.isNull() ? nullptr : TextRangeSet::getTextRangeSet(s.ref());
}

// Each word in the list carries one count for the caller.
WalkList<TextWord>* TextPara::words() const { return walkWords(wrapper_.getWordsIterator()); }

std::string TextPara::contents(const std::string& lineEnding) const
{
  // The character count sizes the buffer; the units the engine reports copying decide where the
  // text ends.
  return engineText(
      wrapper_.getCharacterCount(),
      [this](char16_t* buffer, int32_t capacity) { return wrapper_.getContents(buffer, capacity); }, lineEnding);
}

}  // namespace aip
}  // namespace qor
