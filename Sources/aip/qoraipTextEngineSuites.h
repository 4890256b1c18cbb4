// The text engine's suites: one global pointer per suite, filled lazily by one acquisition block that
// the text objects run at every get-or-create and every text part's construction, and emptied by the
// suite registry's sweep at shutdown. The block also holds the host's text frame suite, which the art
// layer reads there too.
#pragma once

#include "hostapi/AteSuites.h"
#include "hostapi/TextFrameSuite.h"

namespace qor {
namespace aip {

// The paint suite and the 87 engine suites, indexed by AteSuiteIndex, then the text frame suite; null
// until acquired.
inline constexpr int kTextFrameSuitePointer = kAteSuiteCount;
inline constexpr int kAteSuitePointerCount = kAteSuiteCount + 1;
extern const void* ateSuitePointers[kAteSuitePointerCount];

// "AI Text Frame Suite", from the block.
inline const TextFrameSuite* textFrameSuite()
{
  return static_cast<const TextFrameSuite*>(ateSuitePointers[kTextFrameSuitePointer]);
}
// Acquires it into the block when it is not held yet.
void acquireTextFrameSuite();

// The host suite some users of the block acquire before the text-engine suites.
enum class AteFirstSuite { none, paint, textFrame };

// Acquires, in the list's order, every suite whose pointer is still null.
void acquireTextEngineSuites(AteFirstSuite first);

template <class SuiteTable>
const SuiteTable* ateSuite(AteSuiteIndex index)
{
  return static_cast<const SuiteTable*>(ateSuitePointers[index]);
}

}  // namespace aip
}  // namespace qor
