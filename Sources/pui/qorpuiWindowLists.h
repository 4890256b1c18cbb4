// The framework windows the UI layer tracks in its globals, as far as the lifecycle needs them:
// each adds itself to its list when built and removes itself when destroyed. After a change of the
// host's interface brightness every listed window is refreshed so that it paints in the new colours.
#pragma once

#include "pui/qorpuiBorderlessPanel.h"
#include "pui/qorpuiModalDialog.h"

namespace qor {
namespace pui {

class Window;

// Repaints a window in the current theme colours (its top-level window erased, with every control)
// and updates its widgets; nothing for null.
void refreshWindow(Window* window);
// The brightness refresh of the lists of control bars (their widgets updated), floating dialogs and
// borderless panels (each refreshed as above).
void adjustBorderlessPanelsBrightness();
void adjustFloatingDialogsBrightness();
void adjustControlBarsBrightness();
// Destroys the tooltip window shared by all widgets, when it exists.
void destroySharedTooltip();

}  // namespace pui
}  // namespace qor
