/*
 * Links an art object to its text engine frame. The frame is fetched from the text frame suite on
 * each request, and the whole-frame range is built from it. The constructor acquires the engine
 * suites from the text frame suite onward, and the destructor deletes the art only when this
 * object owns it.
 */
#include "aip/qoraipTextArt.h"

#include "aip/qoraipArt.h"
#include "aip/qoraipArtSuites.h"
#include "aip/qoraipTextEngineSuites.h"
#include "aip/qoraipTextRange.h"

namespace qor {
namespace aip {

TextArt::TextArt(Art* art_, bool ownsArt_) : ownsArt(ownsArt_)
{
  acquireTextEngineSuites(AteFirstSuite::textFrame);
  art = art_;
}

TextArt::~TextArt()
{
  if (ownsArt)
    delete art;
  art = nullptr;
}

ATE::ITextFrame TextArt::ateTextFrame() const
{
  AteTextFrameRef frame = nullptr;
  // A failed host call clears the frame, so callers see a null frame instead of a partly set one.
  if (art && textFrameSuite() && textFrameSuite()->getAteTextFrame(art->hostHandle(), &frame) != 0)
    frame = nullptr;
  return ATE::ITextFrame(frame);
}

TextRange* TextArt::textRange() const
{
  if (!art)
    return nullptr;
  ATE::ITextFrame frame = ateTextFrame();
  if (frame.isNull())
    return nullptr;
  ATE::ITextRange range = frame.getTextRange(1);
  if (range.isNull())
    return nullptr;
  // The host reference is handed to the range wrapper factory, which gives the caller its result.
  return TextRange::getTextRange(range.ref());
}

bool frameArt(const TextArt& text, ArtHandle& out)
{
  ATE::ITextFrame frame = text.ateTextFrame();
  out = nullptr;
  return textFrameSuite() && textFrameSuite()->getArtOfAteTextFrame(frame.ref(), &out) == 0;
}

}  // namespace aip
}  // namespace qor
