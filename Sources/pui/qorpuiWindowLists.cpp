#include "pui/qorpuiWindowLists.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiControlBar.h"
#include "pui/qorpuiFloatingDialog.h"
#include "pui/qorpuiUiGlobals.h"
#include "pui/qorpuiWindow.h"

namespace qor {
namespace pui {

namespace qorpuiWindowLists_detail {
UiGlobals* uiGlobals()
{
  BasePlugin* plugin = BasePlugin::instance();
  return plugin ? plugin->uiGlobals() : nullptr;
}

// Runs `refresh` on the window of every listed entry that has one, from the front.
template <class Entry, class Refresh> void forEachWindow(const utils::List<Entry*>& list, Refresh refresh)
{
  for (Entry* entry : list)
    if (Window* window = entry ? entry->window() : nullptr)
      refresh(window);
}
}  // namespace qorpuiWindowLists_detail

void refreshWindow(Window* window)
{
  if (!window)
    return;
  // The whole top-level window, erased and with every control: invalidating only the content view
  // without erasing would leave its background, the pop-up's frame and the controls whose update does
  // nothing in the old colours.
  CWnd* native = window->nativeWindow();
  if (native && native->GetSafeHwnd()) {
    HWND top = ::GetAncestor(native->m_hWnd, GA_ROOT);
    ::RedrawWindow(top ? top : native->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  window->updateWidgets();
}

void adjustBorderlessPanelsBrightness()
{
  using namespace qorpuiWindowLists_detail;
  if (UiGlobals* globals = uiGlobals())
    forEachWindow(globals->borderlessPanels, refreshWindow);
}

void adjustFloatingDialogsBrightness()
{
  using namespace qorpuiWindowLists_detail;
  if (UiGlobals* globals = uiGlobals())
    forEachWindow(globals->floatingDialogs, refreshWindow);
}

void adjustControlBarsBrightness()
{
  using namespace qorpuiWindowLists_detail;
  if (UiGlobals* globals = uiGlobals())
    forEachWindow(globals->controlBars, [](Window* window) { window->updateWidgets(); });
}

}  // namespace pui
}  // namespace qor
