#include "core/qorcoreCoreGlobals.h"

#include "core/qorcoreIllustrator.h"

CoreGlobals::CoreGlobals() = default;
// The client's host-application singleton lives as long as the globals that hold it.
CoreGlobals::~CoreGlobals()
{
  delete coreIllustrator;
}
