/*
 * Wraps an embedded HTML browser control as a widget. WebView owns a WinMfcWebView created over
 * the window's native window and forwards navigation commands to it. It also calls script
 * functions in the loaded page by name, through the document's script dispatch interface. Each
 * script call ends by running the client callback with its outcome stored in three fields; these
 * are cleared when the callback returns, provided the widget still lives. The view links back to
 * its owner, and both the destructor and detach cut that link before forgetting the control. After
 * a page loads, the view sets the browser's optical zoom from the window's scale.
 */
#include "pui/qorpuiWebView.h"

#include "aip/qoraipIllustrator.h"
#include "geo/qorgeoNumeric.h"
#include "pui/qorpuiWindow.h"
#include "utils/qorutilsStrings.h"

namespace qor {
namespace pui {

namespace qorpuiWebView_detail {
const char notFound[] = "The JavaScript function could not be found.";
const char failedCall[] = "An unknown error occurred in calling the function.";
} // namespace qorpuiWebView_detail

// Integers and floats go through the utils formatters. Strings use the BSTR's own length rather
// than a terminator. A VT_BOOL gives "true" for any nonzero value. Every other type, including
// empty and null, gives an empty string.
std::string scriptResultText(const VARIANT& value)
{
  switch (value.vt) {
  case VT_I2:
    return utils::intToString(value.iVal);
  case VT_I4:
    return utils::intToString(value.lVal);
  case VT_INT:
    return utils::intToString(value.intVal);
  case VT_I8:
    return utils::int64ToString(value.llVal);
  case VT_UI2:
    return std::to_string(value.uiVal);
  case VT_UI4:
    return std::to_string(value.ulVal);
  case VT_UINT:
    return std::to_string(value.uintVal);
  case VT_UI8:
    return std::to_string(value.ullVal);
  case VT_R4:
    return utils::floatToString(value.fltVal);
  case VT_R8:
    return utils::doubleToString(value.dblVal);
  case VT_BSTR:
    return value.bstrVal ? utils::utf16ToUtf8(std::u16string(value.bstrVal, SysStringLen(value.bstrVal)))
                         : "";
  case VT_BOOL:
    return value.boolVal ? "true" : "false";
  default:
    return std::string();
  }
}

WebView::WebView(const aip::Rect& frame) : Widget(WebViewWidgetKind, frame, std::string()) {}

// Only the unadjusted frame and the inset are taken over; the copy has no control until
// createControl makes one.
WebView::WebView(const WebView& other) : Widget(WebViewWidgetKind, other.unadjustedFrame(), std::string())
{
  setInset(other.inset());
}

WebView::~WebView()
{
  // The cast is null when there is no control of this type. Clearing owner stops the view's
  // PostNcDestroy from calling viewGone on a widget that is being destroyed.
  if (auto* view = dynamic_cast<WinMfcWebView*>(control()))
    view->owner = nullptr;
  forgetControl();
}

Widget* WebView::clone() const
{
  return new WebView(*this);
}

void WebView::createControl(Window* window)
{
  if (!window || !window->nativeWindow())
    return;
  auto* view = new WinMfcWebView(this);
  setControl(view);
  // Made over the stored frame; the base part below moves it to its scaled place.
  RECT r{};
  // The integer rectangle comes from the frame before scaling, as the comment above requires.
  unadjustedFrame(window).toIntRect(r);
  view->Create(nullptr, u"WinMfcWebView", WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, window->nativeWindow(),
               controlId());
  // Silent mode keeps the browser from showing its own dialog boxes, such as script error prompts.
  if (view->m_pBrowserApp)
    view->m_pBrowserApp->put_Silent(VARIANT_TRUE);
  Widget::createControl(window);
}

void WebView::detach()
{
  Widget::detach();
  // The removing window clears the widget's link only after this.
  if (!window())
    return;
  // The page is blanked while the view still links to its owner. Only then is the link cut and the
  // control forgotten.
  loadURL("about:blank");
  if (auto* view = dynamic_cast<WinMfcWebView*>(control()))
    view->owner = nullptr;
  forgetControl();
}

void WebView::loadURL(const std::string& url)
{
  // Every command checks both the cast and hasControl, and does nothing (or gives empty or false)
  // without a browser control.
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (!view || !hasControl())
    return;
  const std::u16string wide = utils::utf8ToUtf16(url);
  view->Navigate2(wide.c_str(), 0, nullptr, nullptr, nullptr, 0);
}

std::string WebView::url()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  return view && hasControl() ? utils::utf16ToUtf8(view->GetLocationURL()) : std::string();
}

void WebView::stop()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (view && hasControl() && view->m_pBrowserApp)
    view->m_pBrowserApp->Stop();
}

void WebView::refresh()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (view && hasControl() && view->m_pBrowserApp)
    view->m_pBrowserApp->Refresh();
}

bool WebView::goBack()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (!view || !hasControl())
    return false;
  if (view->m_pBrowserApp)
    view->m_pBrowserApp->GoBack();
  // True whenever a control exists, even when there is no browser app; it does not report whether
  // there was any history to move through.
  return true;
}

bool WebView::goForward()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (!view || !hasControl())
    return false;
  if (view->m_pBrowserApp)
    view->m_pBrowserApp->GoForward();
  return true;
}

bool WebView::isBusy()
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  return view && hasControl() && view->GetBusy();
}

void WebView::runCallback(utils::Callback* callback, bool failed, const std::string& error,
                          const std::string& result)
{
  // The outcome is stored before the callback runs, so the callback can read it through
  // lastJavaScriptResult and lastJavaScriptError.
  callFailed_ = failed;
  errorText_ = error;
  resultText_ = result;
  // The texts belong to this callback only, also when it throws.
  struct Clear
  {
    LifeWatch life;
    WebView* view;
    ~Clear()
    {
      // When the callback has destroyed the widget, the life watch reports it and the fields are
      // left untouched.
      if (!life.lives())
        return;
      view->callFailed_ = false;
      view->errorText_.clear();
      view->resultText_.clear();
    }
  } clear{watchLife(), this};
  // With no callback, the fields are set and then cleared at once by the guard.
  if (callback)
    callback->execute();
}

void WebView::callJavaScriptFunction(const std::string& name, const std::vector<std::string>& arguments,
                                     utils::Callback* callback)
{
  auto* view = dynamic_cast<CHtmlView*>(control());
  if (!view || !hasControl())
    return;
  IDispatch* document = view->GetHtmlDocument();
  if (!document)
    return;
  IHTMLDocument2* html = nullptr;
  IDispatch* script = nullptr;
  // The chain stops at the first failure. The document and the HTML interface are released either
  // way. Without a script object, no callback runs at all.
  const bool haveScript =
      SUCCEEDED(document->QueryInterface(IID_IHTMLDocument2, reinterpret_cast<void**>(&html))) && html &&
      SUCCEEDED(html->get_Script(&script)) && script;
  document->Release();
  if (html)
    html->Release();
  if (!haveScript)
    return;
  // Every "()" in the name is removed, so "update()" is looked up as "update".
  std::u16string member = utils::utf8ToUtf16(utils::replaceAll(name, "()", ""));
  LPOLESTR names[1] = {&member[0]};
  DISPID id = DISPID_UNKNOWN;
  // A dispatch id of 0 counts as not found, just like a failed lookup. The script object is
  // released before the callback runs.
  if (FAILED(script->GetIDsOfNames(IID_NULL, names, 1, LOCALE_SYSTEM_DEFAULT, &id)) || id == 0) {
    script->Release();
    runCallback(callback, true, qorpuiWebView_detail::notFound, std::string());
    return;
  }
  // The last argument first, as the dispatch interface takes them.
  std::vector<VARIANT> values(arguments.size());
  for (size_t i = 0; i < arguments.size(); ++i) {
    // For example, the arguments {"a", "b"} become values[1] = "a" and values[0] = "b".
    VARIANT& value = values[arguments.size() - 1 - i];
    VariantInit(&value);
    value.vt = VT_BSTR;
    const std::u16string wide = utils::utf8ToUtf16(arguments[i]);
    value.bstrVal = SysAllocStringLen(wide.c_str(), UINT(wide.size()));
  }
  // Positional arguments only: there are no named arguments and no named-argument ids.
  DISPPARAMS params{values.empty() ? nullptr : values.data(), nullptr, UINT(values.size()), 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO exception{};
  UINT argumentError = UINT(-1);
  const HRESULT called =
      script->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, &params, &result, &exception, &argumentError);
  for (VARIANT& value : values)
    VariantClear(&value);
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  script->Release();
  // A failed call reports the fixed message, not the exception description, which has already been
  // freed above.
  if (FAILED(called)) {
    VariantClear(&result);
    runCallback(callback, true, qorpuiWebView_detail::failedCall, std::string());
    return;
  }
  // The text is taken before the result is cleared, because clearing frees any string the result
  // holds.
  const std::string text = scriptResultText(result);
  VariantClear(&result);
  runCallback(callback, false, std::string(), text);
}

std::string WebView::lastJavaScriptResult() const
{
  return resultText_;
}

bool WebView::lastJavaScriptError(std::string& text) const
{
  // Always overwrites text, which is empty outside a callback run by runCallback.
  text = errorText_;
  return callFailed_;
}

void WinMfcWebView::OnDocumentComplete(LPCWSTR url)
{
  CHtmlView::OnDocumentComplete(url);
  if (!owner || !owner->window())
    return;
  try {
    double d = owner->window()->dpiStep();
    // A step strictly between 1.01 and 1.49 is replaced by the host's snapped UI scale when the
    // host app exists.
    if (d > 1.01 && d < 1.49) {
      aip::Illustrator* app = aip::Illustrator::instance();
      d = app ? app->snapUIScaleFactor() : d;
    }
    VARIANT zoom;
    VariantInit(&zoom);
    zoom.vt = VT_I4;
    // The zoom percentage is 100 × d²; for example, d = 1.5 gives 225 and d = 2 gives 400.
    zoom.lVal = static_cast<LONG>(geo::roundToInt(100.0 * d * d));
    ExecWB(OLECMDID_OPTICAL_ZOOM, OLECMDEXECOPT_DODEFAULT, &zoom, nullptr);
  } catch (...) {
  }
}

void WinMfcWebView::PostNcDestroy()
{
  // The owner hears of the destruction before the base step runs.
  if (owner)
    owner->viewGone();
  CHtmlView::PostNcDestroy();
}

} // namespace pui
} // namespace qor
