// The text side of a host-facing art object: its engine text frame and the text range of the whole
// frame. Either the art object owns it (made on first use, deleted with the art), or it owns its art.
#pragma once

#include "hostapi/HostTypes.h"
#include "sdk/qorATEITextFrame.h"

namespace qor {
namespace aip {

class Art;
class TextRange;

class TextArt
{
public:
  TextArt(Art* art_, bool ownsArt_);
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;
  ~TextArt();

  // The engine frame of the art, asked anew on every call; null without art or for art that is not a
  // text frame.
  ATE::ITextFrame ateTextFrame() const;
  // The range of the whole frame with one count for the caller, or null.
  TextRange* textRange() const;

  Art* art = nullptr;
  // When set, this object owns the art and deletes it as it goes.
  bool ownsArt = false;
};

// Asks the host for the art of the frame of this text's art (art to frame to art again) and writes what
// it gives into out; false when the host refuses. The frame goes to the host as it is, null included: the
// host refuses what is no frame.
bool frameArt(const TextArt& text, ArtHandle& out);

}  // namespace aip
}  // namespace qor
