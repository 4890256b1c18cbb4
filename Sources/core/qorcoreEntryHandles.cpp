#include "core/qorcoreEntryHandles.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace core {

CoreGlobals* entryCoreGlobals()
{
  pui::BasePlugin* plugin = pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

pui::EntryImageIds toEntryImageIds(const ImageIDs& ids)
{
  pui::EntryImageIds out;
  for (int i = 0; i < ImageIDs::count; ++i)
    out.ids[i] = ids.ids[i];
  return out;
}

ImageIDs fromEntryImageIds(const pui::EntryImageIds& ids)
{
  ImageIDs out;
  for (int i = 0; i < ImageIDs::count; ++i)
    out.ids[i] = ids.ids[i];
  return out;
}

}  // namespace core
}  // namespace qor
