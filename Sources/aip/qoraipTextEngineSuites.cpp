/*
 * Fills the block of suite pointers: the optional first host suite, then every engine suite after
 * the paint slot, in table order.
 */
#include "aip/qoraipTextEngineSuites.h"

#include "aip/qoraipArtSuites.h"
#include "aip/qoraipSuite.h"

namespace qor {
namespace aip {

const void* ateSuitePointers[kAteSuitePointerCount] = {};

void acquireTextFrameSuite()
{
  acquireSuite(&ateSuitePointers[kTextFrameSuitePointer], kTextFrameSuiteName, kTextFrameSuiteVersion);
}

void acquireTextEngineSuites(AteFirstSuite first)
{
  if (first == AteFirstSuite::paint)
    acquireSuite(&ateSuitePointers[kAteSuiteAiatePaint], kAteSuites[kAteSuiteAiatePaint].name,
                 kAteSuites[kAteSuiteAiatePaint].version);
  else if (first == AteFirstSuite::textFrame)
    acquireTextFrameSuite();
  // The paint slot is skipped here, so it is filled only when a caller asks for it first.
  for (int i = kAteSuiteAiatePaint + 1; i < kAteSuiteCount; ++i)
    acquireSuite(&ateSuitePointers[i], kAteSuites[i].name, kAteSuites[i].version);
}

}  // namespace aip
}  // namespace qor
