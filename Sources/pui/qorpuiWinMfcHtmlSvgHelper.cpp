#include "pui/qorpuiWinMfcHtmlSvgHelper.h"

#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiGdiPlusBitmap.h"
#include "pui/qorpuiUiGlobals.h"

namespace qor {
namespace pui {

void __WinMfcHtmlSvgHelper::Navigate(LPCWSTR url, DWORD flags, LPCWSTR targetFrame, LPCWSTR headers,
                                     LPVOID postData, DWORD postDataLength)
{
  documentLoaded = false;
  CHtmlView::Navigate(url, flags, targetFrame, headers, postData, postDataLength);
}

void __WinMfcHtmlSvgHelper::OnDocumentComplete(LPCWSTR)
{
  documentLoaded = true;
}

void releaseSvgRenderer()
{
  BasePlugin* plugin = BasePlugin::instance();
  UiGlobals* globals = plugin ? plugin->uiGlobals() : nullptr;
  if (!globals)
    return;
  globals->svgBitmapCache.clear();
  // Each object takes its window with it: the view first, then the hidden window it lives in, whose
  // class (named after it) goes last.
  delete globals->svgRenderView;
  std::u16string windowClass;
  if (CWnd* host = globals->svgHostWindow) {
    if (host->m_hWnd) {
      char16_t name[256] = {};
      if (::GetClassNameW(host->m_hWnd, name, 256) > 0)
        windowClass = name;
      ::DestroyWindow(host->Detach());
    }
    delete host;
  }
  globals->svgHostWindow = nullptr;
  globals->svgRenderView = nullptr;
  if (!windowClass.empty())
    ::UnregisterClassW(windowClass.c_str(), AfxGetInstanceHandle());
}

}  // namespace pui
}  // namespace qor
