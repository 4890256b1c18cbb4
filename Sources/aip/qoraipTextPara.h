// The one reference-counted implementation object of an engine paragraph.
#pragma once

#include "aip/qoraipTextObject.h"

#include <string>

namespace qor {
namespace aip {

class TextRange;
class TextRangeSet;
class TextStory;
class TextWord;

class TextPara
{
  QOR_TEXT_OBJECT(TextPara, ATE::IParagraph, AteFirstSuite::none, paragraphWrappers, getTextPara,
                  ateParagraph)

public:
  int32_t size() const;
  TextStory* story() const;
  TextRange* textRange() const;
  TextRangeSet* rangeSet6() const;
  TextRangeSet* rangeSet7() const;
  WalkList<TextWord>* words() const;
  // The text as UTF-8, every "\r\n" and then every "\r" written as the line ending.
  std::string contents(const std::string& lineEnding) const;
};
QOR_TEXT_FAMILY(TextPara, getTextPara, ateParagraph)

// A word: a words iterator over a one-range set that holds the word's range.
class TextWord
{
  QOR_TEXT_OBJECT(TextWord, ATE::IWordsIterator, AteFirstSuite::none, wordWrappers, getTextWord,
                  ateWordsIterator)
};
QOR_TEXT_FAMILY(TextWord, getTextWord, ateWordsIterator)

// The walks: each returns a new list with one count (or the ownership) of every entry for the caller.
WalkList<TextPara>* walkParagraphs(ATE::IParagraphsIterator iterator);
WalkList<TextWord>* walkWords(ATE::IWordsIterator iterator);
WalkList<TextRange>* walkRuns(ATE::ITextRunsIterator iterator);
WalkList<TextArt>* walkFrames(ATE::ITextFramesIterator iterator);

} // namespace aip
} // namespace qor
