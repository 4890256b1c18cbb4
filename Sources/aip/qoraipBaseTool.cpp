/*
 * Forwards option changes to the host tool, doing nothing when msgToolSuite gives no suite.
 */
#include "aip/qoraipBaseTool.h"

#include "aip/qoraipMsgEnv.h"
#include "hostapi/ToolSuite.h"

namespace qor {
namespace aip {

void BaseTool::setOptions(int32_t options)
{
  if (const ToolSuite* suite = msgToolSuite())
    suite->setToolOptions(toolHandle, options);
}

}  // namespace aip
}  // namespace qor
