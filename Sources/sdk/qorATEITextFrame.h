// A text-engine frame: the part of a story that one piece of text-frame art shows ("ATE TextFrame
// Suite"). Copied, never assigned.
#pragma once

#include "sdk/qorATEITextRange.h"

namespace ATE {

class ITextFrame
{
  QOR_ATE_WRAPPER(ITextFrame, AteTextFrameRef, kAteSuiteTextFrame, copy, adopt, null, noassign, isNull)

public:
  // The frame's range; the meaning of the flag is the engine's.
  ITextRange getTextRange(int32_t flag) const;
};

} // namespace ATE
