/*
 * Provides the pieces the request handles share. They are a lookup of the core globals through the
 * plugin's UI globals, a runner that wraps a client callback in a push and pop of the host
 * application context, the error-code filter, and a scoped setter for a globals flag.
 */
#include "core/qorcoreInternetCallbackHelper.h"

#include "aip/qoraipIllustrator.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"

namespace qorcoreInternetCallbackHelper_detail {

// Null while the plugin or its UI globals are missing, so each caller checks the result.
CoreGlobals* coreGlobals()
{
  qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
  UiGlobals* ui = plugin ? plugin->uiGlobals() : nullptr;
  return ui ? ui->coreGlobals : nullptr;
}

}  // namespace qorcoreInternetCallbackHelper_detail

namespace qor {
namespace core {

void runInHostContext(core::Callback* callback)
{
  if (!callback)
    return;
  aip::Illustrator* host = aip::Illustrator::instance();
  // Without a host-facing instance the callback still runs, just without the context push and pop.
  if (host)
    host->pushAppContext();
  callback->execute();
  if (host)
    host->popAppContext();
}

int clientInternetErrorCode(int platformCode)
{
  // For example, 0 and 120 pass, while 5, 200 and -10 become -1.
  return platformCode == 0 || (platformCode >= 10 && platformCode <= 190 && platformCode % 10 == 0) ? platformCode
                                                                                                      : -1;
}

// The globals are looked up once and kept, so the destructor clears the flag on the same globals
// it set.
__AsyncRequestConstruction::__AsyncRequestConstruction(bool CoreGlobals::*flag)
    : globals(qorcoreInternetCallbackHelper_detail::coreGlobals()), flag(flag)
{
  if (globals)
    globals->*flag = true;
}

__AsyncRequestConstruction::~__AsyncRequestConstruction()
{
  if (globals)
    globals->*flag = false;
}

bool __AsyncRequestConstruction::isSet(bool CoreGlobals::*flag)
{
  CoreGlobals* globals = qorcoreInternetCallbackHelper_detail::coreGlobals();
  return globals && globals->*flag;
}

}  // namespace core
}  // namespace qor
