// The HTML view of the Windows layer: a child window over the browser control of win/WebBrowser.h,
// which loads a page, tells when it is complete and hands out its document (whose body takes markup
// and which draws itself on a device context).
#pragma once

#include "win/Afx.h"
#include "win/Ole.h"
#include "win/WebBrowser.h"

#include <string>

class CHtmlView : public CWnd
{
public:
  CHtmlView();
  ~CHtmlView() override;

  // Browsing (win/WebBrowser.h): a page from a URL, with the browser's events and history.
  // The browser control; owned by the view.
  IWebBrowser2* m_pBrowserApp = nullptr;
  virtual void Navigate2(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr,
                         LPCWSTR headers = nullptr, LPVOID postData = nullptr, DWORD postDataLength = 0);
  std::u16string GetLocationURL() const;
  std::u16string GetLocationName() const;
  BOOL GetBusy() const;
  // The loaded page's document with a reference for the caller; null before a page is complete.
  LPDISPATCH GetHtmlDocument() const;
  void GoBack();
  void GoForward();
  void Stop();
  void Refresh();
  void ExecWB(OLECMDID command, OLECMDEXECOPT option, VARIANT* in, VARIANT* out);
  virtual void OnBeforeNavigate2(LPCWSTR url, DWORD flags, LPCWSTR targetFrame, LPVOID postData,
                                 LPCWSTR headers, BOOL* cancel);
  virtual void OnNavigateComplete2(LPCWSTR url);
  virtual void OnNavigateError(LPCWSTR url, LPCWSTR frame, DWORD statusCode, BOOL* cancel);
  virtual void OnTitleChange(LPCWSTR title);

  // Script errors are never shown here; the flag is only kept.
  void SetSilent(BOOL silent) { m_bSilent = silent; }
  BOOL GetSilent() const { return m_bSilent; }
  // Loads as Navigate2 does; the page is complete on a later message of the queue (OnDocumentComplete).
  virtual void Navigate(LPCWSTR url, DWORD flags = 0, LPCWSTR targetFrame = nullptr,
                        LPCWSTR headers = nullptr, LPVOID postData = nullptr, DWORD postDataLength = 0);
  virtual void OnDocumentComplete(LPCWSTR url);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A view deletes itself with its window, as the system's views do (a view deleted while its window
  // lives takes the window with it and is not deleted again).
  void PostNcDestroy() override;

private:
  // The browser's own messages (loading, painting a page); true when handled.
  bool browserMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
  BOOL m_bSilent = FALSE;
};
