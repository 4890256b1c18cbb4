#include "pui/qorpuiKeypressMonitors.h"

namespace qor {
namespace pui {

// Made at load; the UI layer's pre-shutdown phase deletes it.
KeypressMonitorMap* keypressMonitors = new KeypressMonitorMap;

void clearKeypressMonitors()
{
  if (!keypressMonitors)
    return;
  for (auto& entry : *keypressMonitors) {
    delete entry.second.second;
    entry.second.second = nullptr;
  }
  keypressMonitors->clear();
  delete keypressMonitors;
  keypressMonitors = nullptr;
}

}  // namespace pui
}  // namespace qor
