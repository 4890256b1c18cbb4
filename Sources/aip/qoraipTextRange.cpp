/*
 * Implements the text range object as thin forwards to its held engine wrapper. Positions and the
 * numbered operations pass through unchanged, and text is converted between UTF-8 and the engine's
 * zero-terminated UTF-16. Engine objects come back as implementation objects with one count for
 * the caller, or null for a null one. Iterators become new walk lists. Object arguments are passed
 * as their wrappers, and a null argument makes the call do nothing.
 */
#include "aip/qoraipTextRange.h"

#include "aip/qoraipHostRefs.h"
#include "aip/qoraipHostStrings.h"
#include "aip/qoraipPluginGlobals.h"
#include "aip/qoraipTextCharFeatures.h"
#include "aip/qoraipTextEngineSuites.h"
#include "aip/qoraipTextPara.h"
#include "aip/qoraipTextRangeSet.h"
#include "aip/qoraipTextRangeValues.h"
#include "aip/qoraipTextStory.h"
#include "aip/qoraipTextStyleSet.h"
#include "utils/qorutilsStrings.h"

#include <algorithm>

namespace qor {
namespace aip {

int32_t TextRange::start() const
{
  return wrapper_.getStart();
}
void TextRange::setStart(int32_t start)
{
  wrapper_.setStart(start);
}
int32_t TextRange::end() const
{
  return wrapper_.getEnd();
}
void TextRange::setEnd(int32_t end)
{
  wrapper_.setEnd(end);
}
int32_t TextRange::size() const
{
  return wrapper_.getCharacterCount();
}
void TextRange::setRange(int32_t start, int32_t end)
{
  wrapper_.setRange(start, end);
}
int32_t TextRange::position37(int32_t value) const
{
  return wrapper_.position37(value);
}

void TextRange::position36(int32_t engineValue)
{
  wrapper_.position36(engineValue);
}
void TextRange::position48(int32_t engineValue)
{
  wrapper_.position48(engineValue);
}

TextRange* TextRange::position38() const
{
  ATE::ITextRange range = wrapper_.position38();
  // getTextRange gives the existing object of that engine reference, or a new one, with one more
  // count for the caller.
  return range.isNull() ? nullptr : getTextRange(range.ref());
}

// The engine takes zero-terminated UTF-16, converted through a host string.
bool TextRange::position18(const std::string& utf8)
{
  // The temporary host string and its wide copy live until the end of the full expression, so the
  // pointer stays valid for the whole engine call.
  return wrapper_.position18(utf8ToHostString(utf8).toWString().c_str());
}
bool TextRange::position19(const std::string& utf8)
{
  return wrapper_.position19(utf8ToHostString(utf8).toWString().c_str());
}
void TextRange::position39(const std::string& utf8)
{
  wrapper_.position39(utf8ToHostString(utf8).toWString().c_str());
}
void TextRange::position40(const std::string& utf8)
{
  wrapper_.position40(utf8ToHostString(utf8).toWString().c_str());
}

void TextRange::position41(TextRange* other)
{
  // A null range sends nothing to the engine; otherwise the engine receives a copy of the other
  // range's wrapper, which holds an engine reference of its own.
  if (other)
    wrapper_.position41(other->ateTextRange());
}

void TextRange::position42(TextRange* other)
{
  if (other)
    wrapper_.position42(other->ateTextRange());
}

void TextRange::position20()
{
  wrapper_.position20();
}
void TextRange::position21()
{
  wrapper_.position21();
}
void TextRange::position30()
{
  wrapper_.position30();
}
void TextRange::position33()
{
  wrapper_.position33();
}
void TextRange::position49()
{
  wrapper_.position49();
}
void TextRange::position50()
{
  wrapper_.position50();
}
bool TextRange::position24() const
{
  return wrapper_.position24();
}
bool TextRange::position25() const
{
  return wrapper_.position25();
}
void TextRange::position46(bool flag)
{
  wrapper_.position46(flag);
}

std::string TextRange::contents(const std::string& lineEnding) const
{
  // Reads as many units as the character count, then folds line breaks as engineText does; the
  // units the engine reports are held within the buffer.
  return engineText(
      wrapper_.getCharacterCount(),
      [this](char16_t* buffer, int32_t capacity) { return wrapper_.getContents(buffer, capacity); },
      lineEnding);
}

TextStory* TextRange::story() const
{
  // objectOf maps a null wrapper to null without a registry lookup.
  return objectOf<TextStory>(wrapper_.getStory());
}

void TextRange::setStory(TextStory* story)
{
  // A null story leaves the range's story as it was.
  if (story)
    wrapper_.setStory(story->ateStory());
}

TextRangeSet* TextRange::rangeSet9() const
{
  return objectOf<TextRangeSet>(wrapper_.getRangeSet9());
}
utils::Vector<TextArt*>* TextRange::textFrames() const
{
  // Frames whose art the host does not give are missing from the list, and the caller owns each
  // text art entry in it.
  return walkFrames(wrapper_.getTextFramesIterator());
}
utils::Vector<TextPara*>* TextRange::paragraphs() const
{
  return walkParagraphs(wrapper_.getParagraphsIterator());
}
utils::Vector<TextWord*>* TextRange::words() const
{
  return walkWords(wrapper_.getWordsIterator());
}
utils::Vector<TextRange*>* TextRange::runs() const
{
  // Each run comes back as a range object, so runs share the TextRange family and its registry.
  return walkRuns(wrapper_.getTextRunsIterator());
}
TextCharInspector* TextRange::charInspector() const
{
  return objectOf<TextCharInspector>(wrapper_.getCharInspector());
}
TextParaInspector* TextRange::paraInspector() const
{
  return objectOf<TextParaInspector>(wrapper_.getParaInspector());
}
TextCharStyleSet* TextRange::charStyles() const
{
  return objectOf<TextCharStyleSet>(wrapper_.getCharStyles());
}
TextParaStyleSet* TextRange::paraStyles() const
{
  return objectOf<TextParaStyleSet>(wrapper_.getParaStyles());
}
TextCharFeatures* TextRange::charFeatures22() const
{
  // Each feature object handed out carries one count the caller must give back with release.
  return objectOf<TextCharFeatures>(wrapper_.getCharFeatures22());
}
TextParaFeatures* TextRange::paraFeatures23() const
{
  return objectOf<TextParaFeatures>(wrapper_.getParaFeatures23());
}
TextCharFeatures* TextRange::charFeatures26() const
{
  return objectOf<TextCharFeatures>(wrapper_.getCharFeatures26());
}
TextParaFeatures* TextRange::paraFeatures27() const
{
  return objectOf<TextParaFeatures>(wrapper_.getParaFeatures27());
}

void TextRange::position28(TextCharFeatures* features)
{
  // A null feature set is ignored, as in the three setters that follow.
  if (features)
    wrapper_.position28(features->ateCharFeatures());
}

void TextRange::position29(TextCharFeatures* features)
{
  if (features)
    wrapper_.position29(features->ateCharFeatures());
}

void TextRange::position31(TextParaFeatures* features)
{
  if (features)
    wrapper_.position31(features->ateParaFeatures());
}

void TextRange::position32(TextParaFeatures* features)
{
  if (features)
    wrapper_.position32(features->ateParaFeatures());
}

} // namespace aip
} // namespace qor
