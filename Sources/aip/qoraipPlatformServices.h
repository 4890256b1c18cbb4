// The platform services the lifecycle layers use beyond the host's suites: module identity,
// debugger output, the scheduler's hidden window and stopping pending HTTP callbacks.
#pragma once

#include "hostapi/HostApi.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <string>

namespace qor {
namespace aip {
namespace platform {

// The module instance that the host's main window reports.
HINSTANCE hostInstanceOfWindow(PlatformWindow window);
// This plug-in module's handle, or null when its file name cannot be read.
HINSTANCE moduleHandle();
void debuggerOutput(const std::string& text);
void createSchedulerWindow();
// Destroys the scheduler's window, its timers and the callbacks still waiting for them.
void destroySchedulerWindow();
bool schedulerWindowExists();
// The scheduler's hidden window (an HWND), or null.
void* schedulerWindow();
void stopPendingHttpCallbacks(bool get);
// Lets HTTP requests deliver again after an earlier plug-in of the process stopped them.
void resumeHttpCallbacks();

}  // namespace platform
}  // namespace aip
}  // namespace qor
