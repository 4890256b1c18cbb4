#include "pui/qorpuiKeypressMonitors.h"

namespace qor {
namespace pui {

// Made at load; the UI layer's pre-shutdown phase deletes it.
KeypressMonitorMap* keypressMonitors = new KeypressMonitorMap;

void clearKeypressMonitors()
{
  if (!keypressMonitors)
    return;
  for (auto& entry : *keypressMonitors)
    delete entry.second.second;
  delete keypressMonitors;
  keypressMonitors = nullptr;
}

namespace qorpuiKeypressMonitors_detail {
// A module unloaded without its pre-shutdown phase still frees the table and its callbacks, so that
// loading and unloading it loses no memory.
struct UnloadGuard
{
  ~UnloadGuard() { clearKeypressMonitors(); }
} unloadGuard;
}  // namespace qorpuiKeypressMonitors_detail

}  // namespace pui
}  // namespace qor
