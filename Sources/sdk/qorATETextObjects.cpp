/*
 * Implements the text-range accessors that hand out or take objects of the text model: the story,
 * range sets, iterators, inspectors, style sets and features. Each getter asks the text-range
 * suite, at a fixed position, for one new engine reference and returns it adopted by its wrapper.
 * Each setter lends the reference held by its argument's wrapper for the duration of the call.
 */
#include "sdk/qorATETextObjects.h"

namespace ATE {

namespace qorATETextObjects_detail {

// A range position that hands out one engine object, adopted by its wrapper.
template <class W, class... Args> W rangeObject(AteTextRangeRef range, int pos, Args... args)
{
  // Starts null, so a call that writes nothing leaves the wrapper holding a null reference rather
  // than an indeterminate value.
  typename W::RefType out = nullptr;
  // Arguments go in order: the range, any extra arguments, then the address of the new reference;
  // rangeObject<IStory>(ref_, 8) calls position 8 with (range, &out).
  callPosition(kAteSuiteTextRange, pos, range, args..., &out);
  // The wrapper adopts the reference, taking ownership of it.
  return W(out);
}

}  // namespace qorATETextObjects_detail

using qorATETextObjects_detail::rangeObject;

IStory ITextRange::getStory() const { return rangeObject<IStory>(ref_, 8); }
// The story is only lent, and its wrapper keeps its reference.
void ITextRange::setStory(const IStory& story) { callPosition(kAteSuiteTextRange, 34, ref_, story.ref()); }
ITextRanges ITextRange::getRangeSet9() const { return rangeObject<ITextRanges>(ref_, 9); }
ITextFramesIterator ITextRange::getTextFramesIterator() const { return rangeObject<ITextFramesIterator>(ref_, 10); }
IParagraphsIterator ITextRange::getParagraphsIterator() const { return rangeObject<IParagraphsIterator>(ref_, 11); }
IWordsIterator ITextRange::getWordsIterator() const { return rangeObject<IWordsIterator>(ref_, 12); }
ITextRunsIterator ITextRange::getTextRunsIterator() const { return rangeObject<ITextRunsIterator>(ref_, 13); }
ICharInspector ITextRange::getCharInspector() const { return rangeObject<ICharInspector>(ref_, 14); }
IParaInspector ITextRange::getParaInspector() const { return rangeObject<IParaInspector>(ref_, 15); }
ICharStyles ITextRange::getCharStyles() const { return rangeObject<ICharStyles>(ref_, 16); }
IParaStyles ITextRange::getParaStyles() const { return rangeObject<IParaStyles>(ref_, 17); }
ICharFeatures ITextRange::getCharFeatures22() const { return rangeObject<ICharFeatures>(ref_, 22); }
IParaFeatures ITextRange::getParaFeatures23() const { return rangeObject<IParaFeatures>(ref_, 23); }
ICharFeatures ITextRange::getCharFeatures26() const { return rangeObject<ICharFeatures>(ref_, 26); }
IParaFeatures ITextRange::getParaFeatures27() const { return rangeObject<IParaFeatures>(ref_, 27); }
// The features are lent as well, and the caller's wrapper still owns them after the call.
void ITextRange::position28(const ICharFeatures& features) { callPosition(kAteSuiteTextRange, 28, ref_, features.ref()); }
void ITextRange::position29(const ICharFeatures& features) { callPosition(kAteSuiteTextRange, 29, ref_, features.ref()); }
void ITextRange::position31(const IParaFeatures& features) { callPosition(kAteSuiteTextRange, 31, ref_, features.ref()); }
void ITextRange::position32(const IParaFeatures& features) { callPosition(kAteSuiteTextRange, 32, ref_, features.ref()); }

}  // namespace ATE
