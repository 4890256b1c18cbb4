/*
 * Creates and destroys the host's windows through Win32 calls and exposes the Windows layer's
 * message pump and captured debugger output. Window handles cross the host interface as
 * PlatformWindow and are cast back to HWND for each call.
 */
#include "app/HostWindows.h"

#include "win/WinTest.h"
#include "win/Windows.h"

namespace hostsim {

namespace hostsimWindows_detail {

HWND toHwnd(PlatformWindow window)
{
  return reinterpret_cast<HWND>(window);
}

} // namespace hostsimWindows_detail

PlatformWindow createHostWindow(const char16_t* className, const char16_t* title, PlatformWindow parent)
{
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // The class is registered only if the lookup fails, so creating a second window of the same
  // class reuses the registration.
  if (!GetClassInfoExW(nullptr, className, &existing)) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = &DefWindowProcW;
    cls.lpszClassName = className;
    RegisterClassExW(&cls);
  }
  DWORD style = WS_VISIBLE | (parent ? WS_CHILD : WS_OVERLAPPEDWINDOW);
  // A child window is 800 by 600 and a top-level window is 1200 by 800, both placed at the origin.
  HWND window = CreateWindowExW(0, className, title, style, 0, 0, parent ? 800 : 1200, parent ? 600 : 800,
                                hostsimWindows_detail::toHwnd(parent), nullptr, nullptr, nullptr);
  return reinterpret_cast<PlatformWindow>(window);
}

void destroyHostWindow(PlatformWindow window)
{
  HWND hwnd = hostsimWindows_detail::toHwnd(window);
  // The IsWindow check lets a null handle, or a window that is already gone, pass through without
  // calling DestroyWindow.
  if (hwnd && IsWindow(hwnd))
    DestroyWindow(hwnd);
}

void pumpHostMessages()
{
  qorwin::pump();
}

std::string debuggerOutput()
{
  return qorwin::debugOutput();
}

} // namespace hostsim
