/*
 * Thin wrappers over Win32 and the platform scheduler: finding module instances, writing to the
 * debugger, managing the callback scheduler's hidden window, and stopping or resuming pending HTTP
 * GET and POST callbacks.
 */
#include "aip/qoraipPlatformServices.h"

#include "plat/qorplatInternetGET.h"
#include "plat/qorplatInternetPOST.h"

#include "plat/qorplatCallbackScheduler.h"
#include "win/WinBase.h"
#include "win/WinUser.h"

namespace qor {
namespace aip {
namespace platform {

HINSTANCE hostInstanceOfWindow(PlatformWindow window)
{
  if (!window)
    return nullptr;
  return reinterpret_cast<HINSTANCE>(GetWindowLongW(reinterpret_cast<HWND>(window), GWL_HINSTANCE));
}

HINSTANCE moduleHandle()
{
  MEMORY_BASIC_INFORMATION info{};
  // VirtualQuery on the address of this very function gives the allocation base of the module that
  // contains it, and that base is returned as the module handle.
  if (VirtualQuery(reinterpret_cast<LPCVOID>(&moduleHandle), &info, sizeof info) == 0)
    return nullptr;
  WCHAR path[520];
  // The file name only checks that the base belongs to a loaded module; the path itself is thrown
  // away.
  if (GetModuleFileNameW(static_cast<HMODULE>(info.AllocationBase), path, 520) == 0)
    return nullptr;
  return static_cast<HINSTANCE>(info.AllocationBase);
}

void debuggerOutput(const std::string& text)
{
  OutputDebugStringA(text.c_str());
}

void createSchedulerWindow()
{
  qor::plat::createCallbackWindow();
}

void destroySchedulerWindow()
{
  qor::plat::destroyCallbackWindow();
}

bool schedulerWindowExists()
{
  return qor::plat::callbackWindow() != nullptr;
}

void* schedulerWindow()
{
  return qor::plat::callbackWindow();
}

void stopPendingHttpCallbacks(bool get)
{
  // Only one kind is stopped per call, while resumeHttpCallbacks always resumes both kinds.
  if (get)
    qor::plat::stopAllGetCallbacks();
  else
    qor::plat::stopAllPostCallbacks();
}

void resumeHttpCallbacks()
{
  qor::plat::resumeAllGetCallbacks();
  qor::plat::resumeAllPostCallbacks();
}

}  // namespace platform
}  // namespace aip
}  // namespace qor
