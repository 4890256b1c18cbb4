// The browser control of the HTML view: BSTR and VARIANT, the page model (loading by URL, libxml2's
// HTML parser, title, text, history, events in order), the document with its script object answered
// by registered functions, its body and its drawing, and the painting of a page's text (see
// win/WebBrowser.h).
#include "qorwinComObject.h"
#include "qorwinPaint.h"
#include "win/AfxHtml.h"
#include "win/WebBrowser.h"
#include "win/WinInet.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

// Strings and values of the scripting world.

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
  // The length in bytes sits before the text, which is followed by a zero.
  auto* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + (size_t(length) + 1) * sizeof(OLECHAR)));
  // Allocation failure gives a null string.
  if (!block)
    return nullptr;
  // The prefix holds the length in bytes, e.g. 5 characters store 10.
  const uint32_t bytes = length * uint32_t(sizeof(OLECHAR));
  std::memcpy(block, &bytes, sizeof bytes);
  // The string pointer lies just past the prefix; SysStringLen and SysFreeString step back by the
  // same four bytes.
  auto* out = reinterpret_cast<BSTR>(block + sizeof(uint32_t));
  if (text)
    std::memcpy(out, text, length * sizeof(OLECHAR));
  else
    std::memset(out, 0, length * sizeof(OLECHAR));
  // The terminator is not counted in the stored length.
  out[length] = 0;
  return out;
}

BSTR SysAllocString(const OLECHAR* text)
{
  // Null gives null; the length counts up to the first zero.
  return text ? SysAllocStringLen(text, UINT(std::char_traits<char16_t>::length(text))) : nullptr;
}

void SysFreeString(BSTR text)
{
  // Frees the block's start, so only strings from SysAllocStringLen may be passed.
  if (text)
    std::free(reinterpret_cast<char*>(text) - sizeof(uint32_t));
}

UINT SysStringLen(BSTR text)
{
  if (!text)
    return 0;
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<char*>(text) - sizeof(uint32_t), sizeof bytes);
  // E.g. a stored 10 bytes gives 5 characters.
  return bytes / sizeof(OLECHAR);
}

void VariantInit(VARIANT* value)
{
  if (value) {
    std::memset(value, 0, sizeof *value);
    value->vt = VT_EMPTY;
  }
}

HRESULT VariantClear(VARIANT* value)
{
  if (!value)
    return E_POINTER;
  // Frees a string or releases an interface the variant holds, then empties it, so a second clear
  // does nothing more.
  if (value->vt == VT_BSTR)
    SysFreeString(value->bstrVal);
  else if ((value->vt == VT_DISPATCH || value->vt == VT_UNKNOWN) && value->punkVal)
    value->punkVal->Release();
  VariantInit(value);
  return S_OK;
}

namespace qorwinWebBrowser_detail {

std::string toUtf8(const std::u16string& text)
{
  // The first call measures and the second converts; an empty or failing conversion gives an empty
  // string.
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(size_t(size > 0 ? size : 0), '\0');
  if (size > 0)
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), &out[0], size, nullptr, nullptr);
  return out;
}

std::u16string toUtf16(const std::string& text)
{
  const int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
  std::u16string out(size_t(size > 0 ? size : 0), u'\0');
  if (size > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), &out[0], size);
  return out;
}

// The script functions shared by every page; each access in this file takes the lock.
struct Functions
{
  std::mutex lock;
  // A function's DISPID is its position plus one, so an id stays tied to its name until the list
  // is cleared.
  std::vector<std::pair<std::u16string, qorwin::ScriptFunction>> byName;
};

Functions& functions()
{
  // Never deleted, so it outlives static destruction.
  static Functions* all = new Functions;
  return *all;
}

// A page as this model knows it.
struct Page
{
  std::u16string url;
  std::u16string title;
  std::vector<std::u16string> lines;
};

// Collapses runs of white space into one space.
std::string collapsed(const std::string& text)
{
  std::string out;
  bool space = false;
  // Leading and trailing white space is dropped, e.g. "  a \n b " becomes "a b".
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
      space = true;
      continue;
    }
    if (space && !out.empty())
      out += ' ';
    space = false;
    out += c;
  }
  return out;
}

bool isBlock(const std::string& name)
{
  static const char* blocks[] = {"p",  "div", "h1", "h2", "h3",    "h4", "h5",  "h6", "li",  "ul",
                                 "ol", "tr",  "br", "pre", "table", "hr", "form", "dl", "dt", "dd",
                                 "blockquote", "section", "article", "header", "footer", "body"};
  for (const char* block : blocks)
    if (name == block)
      return true;
  return false;
}

void collectText(xmlNode* node, std::string& line, std::vector<std::string>& lines)
{
  // Walks the siblings in order, appending text to the current line; skipped elements lose their
  // text.
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
      if (n->content)
        line += reinterpret_cast<const char*>(n->content);
      continue;
    }
    if (n->type != XML_ELEMENT_NODE)
      continue;
    const std::string name = n->name ? reinterpret_cast<const char*>(n->name) : "";
    if (name == "script" || name == "style" || name == "head" || name == "title" || name == "noscript")
      continue;
    const bool block = isBlock(name);
    auto flush = [&] {
      const std::string text = collapsed(line);
      if (!text.empty())
        lines.push_back(text);
      line.clear();
    };
    // A block element ends the line before it and after it, so its text becomes lines of its own.
    if (block)
      flush();
    collectText(n->children, line, lines);
    if (block)
      flush();
  }
}

xmlNode* findElement(xmlNode* node, const char* name)
{
  // Depth-first, so the first match in document order wins.
  for (xmlNode* n = node; n; n = n->next) {
    if (n->type == XML_ELEMENT_NODE && n->name && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0)
      return n;
    if (xmlNode* found = findElement(n->children, name))
      return found;
  }
  return nullptr;
}

// The title and the text of markup, mended where it is not well formed.
Page parsePage(const std::string& html, const std::u16string& url)
{
  Page page;
  page.url = url;
  if (html.empty())
    return page;
  // Broken markup is repaired, errors and warnings are silenced, no network is touched, and the
  // bytes are read as UTF-8.
  htmlDocPtr doc = htmlReadMemory(html.data(), int(html.size()), nullptr, "UTF-8",
                                  HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  if (!doc)
    return page;
  xmlNode* root = xmlDocGetRootElement(doc);
  // The title comes from the first title element, whose text collectText skips.
  if (xmlNode* title = findElement(root, "title")) {
    xmlChar* text = xmlNodeGetContent(title);
    if (text) {
      page.title = toUtf16(collapsed(reinterpret_cast<const char*>(text)));
      xmlFree(text);
    }
  }
  std::vector<std::string> lines;
  std::string line;
  collectText(root, line, lines);
  // Text after the last block element becomes the final line.
  const std::string rest = collapsed(line);
  if (!rest.empty())
    lines.push_back(rest);
  for (const std::string& l : lines)
    page.lines.push_back(toUtf16(l));
  xmlFreeDoc(doc);
  return page;
}

int hexValue(char c)
{
  // -1 for anything that is not a hex digit.
  return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string percentDecoded(const std::string& text)
{
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Only complete %XX sequences are decoded, e.g. "a%20b" gives "a b" while "%zz" stays as it
    // is.
    if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
      out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool startsWith(const std::string& text, const char* prefix)
{
  return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The markup at an address; false with the status of the failure.
bool fetch(const std::u16string& address, std::string& html, DWORD& status)
{
  const std::string url = toUtf8(address);
  // about:blank succeeds with empty markup, giving a page with no title or lines.
  if (url == "about:blank") {
    html.clear();
    return true;
  }
  if (startsWith(url, "data:")) {
    // The markup is everything after the first comma, percent-decoded; what precedes the comma is
    // not looked at.
    const size_t comma = url.find(',');
    if (comma == std::string::npos) {
      status = ERROR_INTERNET_INVALID_URL;
      return false;
    }
    html = percentDecoded(url.substr(comma + 1));
    return true;
  }
  if (startsWith(url, "file://")) {
    // The rest of the address, decoded, is opened as a path; a failure reports status 404.
    std::ifstream file(percentDecoded(url.substr(7)), std::ios::binary);
    if (!file) {
      status = 404;
      return false;
    }
    std::ostringstream bytes;
    bytes << file.rdbuf();
    html = bytes.str();
    return true;
  }
  // Any other scheme fails with an unrecognized-scheme status.
  if (!startsWith(url, "http://") && !startsWith(url, "https://")) {
    status = ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    return false;
  }
  // A new session per fetch; INTERNET_FLAG_RELOAD skips the cache and INTERNET_FLAG_NO_UI shows no
  // dialogs.
  HINTERNET session = InternetOpenW(u"WinMfcWebView", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  HINTERNET request =
      session ? InternetOpenUrlW(session, address.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_UI, 0)
              : nullptr;
  if (!request) {
    // The status is the session or request error from GetLastError.
    status = GetLastError();
    if (session)
      InternetCloseHandle(session);
    return false;
  }
  char buffer[8192];
  DWORD read = 0;
  html.clear();
  // Ends when a read fails or returns no bytes; either way the fetch succeeds with what was read.
  while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0)
    html.append(buffer, read);
  InternetCloseHandle(request);
  InternetCloseHandle(session);
  return true;
}

std::string escaped(const std::string& text)
{
  std::string out;
  for (char c : text)
    out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
  return out;
}

// The page's script object: its members are the registered functions.
class ScriptObject : public qorwinComObject<IDispatch>
{
public:
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    if (!out)
      return E_POINTER;
    if (iid == IID_IDispatch || iid == IID_IUnknown) {
      AddRef();
      *out = static_cast<IDispatch*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override
  {
    if (!names || !ids)
      return E_POINTER;
    HRESULT result = S_OK;
    auto& all = functions();
    std::lock_guard<std::mutex> guard(all.lock);
    // Each name is looked up in order; unknown names get DISPID_UNKNOWN and the call returns
    // DISP_E_UNKNOWNNAME while known names are still filled in.
    for (UINT i = 0; i < count; ++i) {
      ids[i] = DISPID_UNKNOWN;
      for (size_t f = 0; f < all.byName.size(); ++f)
        if (names[i] && all.byName[f].first == names[i])
          ids[i] = DISPID(f + 1);
      if (ids[i] == DISPID_UNKNOWN)
        result = DISP_E_UNKNOWNNAME;
    }
    return result;
  }
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT* argumentError) override
  {
    // Only method calls are answered; property access is refused.
    if (!(flags & DISPATCH_METHOD))
      return DISP_E_MEMBERNOTFOUND;
    qorwin::ScriptFunction function;
    {
      auto& all = functions();
      std::lock_guard<std::mutex> guard(all.lock);
      // The function is copied out under the lock, so the lock is not held while it runs.
      if (id < 1 || size_t(id) > all.byName.size())
        return DISP_E_MEMBERNOTFOUND;
      function = all.byName[size_t(id - 1)].second;
    }
    std::vector<std::u16string> arguments;
    if (params)
      for (UINT i = params->cArgs; i-- > 0;) {
        const VARIANT& argument = params->rgvarg[i];
        // Only strings are taken; argumentError gets the failing argument's index in rgvarg.
        if (argument.vt != VT_BSTR) {
          if (argumentError)
            *argumentError = i;
          return static_cast<HRESULT>(0x80020005L); // DISP_E_TYPEMISMATCH
        }
        // The length comes from the prefix, so embedded zeros are kept; a null BSTR becomes empty.
        arguments.emplace_back(argument.bstrVal ? argument.bstrVal : u"", SysStringLen(argument.bstrVal));
      }
    VARIANT answer;
    VariantInit(&answer);
    // An empty function fails with DISP_E_EXCEPTION.
    const HRESULT done = function ? function(arguments, &answer) : DISP_E_EXCEPTION;
    if (FAILED(done)) {
      // Whatever the failed function put in the answer is freed.
      VariantClear(&answer);
      return done;
    }
    if (result)
      *result = answer;
    else
      VariantClear(&answer);
    return S_OK;
  }
};

// A loaded page: its title and text, its markup (the body's, once a body's markup was put), the script
// object, the body element and its drawing.
class Document : public qorwinComObject<IHTMLDocument2>, public IViewObject
{
public:
  Document(const Page& page, const std::string& markup, HWND view) : page(page), markup(markup), view(view) {}
  // Both interfaces forward to the IHTMLDocument2 base, so they share one reference count.
  ULONG AddRef() override { return qorwinComObject<IHTMLDocument2>::AddRef(); }
  ULONG Release() override { return qorwinComObject<IHTMLDocument2>::Release(); }
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    if (!out)
      return E_POINTER;
    if (iid == IID_IHTMLDocument2 || iid == IID_IDispatch || iid == IID_IUnknown) {
      AddRef();
      *out = static_cast<IHTMLDocument2*>(this);
      return S_OK;
    }
    if (iid == IID_IViewObject) {
      AddRef();
      *out = static_cast<IViewObject*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT get_Script(IDispatch** out) override
  {
    if (!out)
      return E_POINTER;
    *out = new ScriptObject();
    return S_OK;
  }
  HRESULT get_title(BSTR* out) override
  {
    if (!out)
      return E_POINTER;
    *out = SysAllocString(page.title.c_str());
    return S_OK;
  }
  HRESULT get_URL(BSTR* out) override
  {
    if (!out)
      return E_POINTER;
    *out = SysAllocString(page.url.c_str());
    return S_OK;
  }
  HRESULT get_body(IHTMLElement** out) override;
  HRESULT Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
               BOOL (*)(ULONG_PTR), ULONG_PTR) override
  {
    if (aspect != DVASPECT_CONTENT)
      return DV_E_DVASPECT;
    if (!dc || !bounds)
      return E_INVALIDARG;
    // Draws the stored markup, not the parsed lines, into the given bounds.
    return qorwin_detail::drawPageBody(markup, dc,
                                       RECT{bounds->left, bounds->top, bounds->right, bounds->bottom});
  }

  // The body's content is new markup: the page's text follows it (the title stays) and the view shows it.
  void putBody(const std::string& html)
  {
    markup = html;
    // The wrapped markup has no title element, so the old title is saved and put back.
    const std::u16string title = page.title;
    page = parsePage("<html><body>" + html + "</body></html>", page.url);
    page.title = title;
    // Without a view window nothing is repainted.
    if (view)
      InvalidateRect(view, nullptr, TRUE);
  }

  Page page;
  std::string markup;
  HWND view;
};

class Body : public qorwinComObject<IHTMLElement>
{
public:
  // The body holds a reference on its document, released in its destructor, so the document
  // outlives it.
  explicit Body(Document* document) : document(document) { document->AddRef(); }
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    if (!out)
      return E_POINTER;
    if (iid == IID_IHTMLElement || iid == IID_IDispatch || iid == IID_IUnknown) {
      AddRef();
      *out = static_cast<IHTMLElement*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
  {
    return E_NOTIMPL;
  }
  HRESULT put_innerHTML(BSTR html) override
  {
    // The string is converted with its prefixed length, null giving empty.
    document->putBody(toUtf8(std::u16string(html ? html : u"", SysStringLen(html))));
    return S_OK;
  }

  Document* document;

protected:
  ~Body() override { document->Release(); }
};

HRESULT Document::get_body(IHTMLElement** out)
{
  if (!out)
    return E_POINTER;
  *out = new Body(this);
  return S_OK;
}

// The browser of one view: the page shown, the load under way, the history and the zoom.
class Browser : public qorwinComObject<IWebBrowser2>
{
public:
  explicit Browser(CHtmlView* view) : view(view) {}

  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    if (!out)
      return E_POINTER;
    if (iid == IID_IWebBrowser2 || iid == IID_IDispatch || iid == IID_IUnknown) {
      AddRef();
      *out = static_cast<IWebBrowser2*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  HRESULT put_Silent(VARIANT_BOOL value) override
  {
    silent = value != VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_Silent(VARIANT_BOOL* value) override
  {
    if (!value)
      return E_POINTER;
    *value = silent ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT Stop() override
  {
    // Bumping the generation makes any posted load message stale, so load ignores it.
    pending.clear();
    ++generation;
    busy = false;
    return S_OK;
  }
  HRESULT Refresh() override
  {
    if (!document)
      return E_FAIL;
    // Reloads the current document's address without changing the history position.
    start(document->page.url, Travel::Reload);
    return S_OK;
  }
  HRESULT GoBack() override
  {
    if (current == 0 || history.empty())
      return E_FAIL;
    // Only the target is noted; current moves when the load completes, so a refused or stopped
    // travel leaves it.
    travelTo = current - 1;
    start(history[travelTo], Travel::History);
    return S_OK;
  }
  HRESULT GoForward() override
  {
    if (current + 1 >= history.size())
      return E_FAIL;
    travelTo = current + 1;
    start(history[travelTo], Travel::History);
    return S_OK;
  }
  HRESULT get_Busy(VARIANT_BOOL* value) override
  {
    if (!value)
      return E_POINTER;
    *value = busy ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT get_LocationURL(BSTR* url) override
  {
    if (!url)
      return E_POINTER;
    *url = SysAllocString(document ? document->page.url.c_str() : u"");
    return S_OK;
  }
  HRESULT get_LocationName(BSTR* title) override
  {
    if (!title)
      return E_POINTER;
    *title = SysAllocString(document ? document->page.title.c_str() : u"");
    return S_OK;
  }

  enum class Travel
  {
    New,     // a new entry after the current one; the forward entries go
    History, // back or forward to travelTo
    Reload,  // the current entry again
  };

  // Asks the view whether to go, then loads on a later message of the queue.
  void start(const std::u16string& url, Travel how)
  {
    BOOL cancel = FALSE;
    // The view may set cancel to refuse; nothing changes then.
    view->OnBeforeNavigate2(url.c_str(), 0, nullptr, nullptr, nullptr, &cancel);
    if (cancel)
      return;
    pending = url;
    travel = how;
    busy = true;
    // The posted message carries the generation, so only the latest start loads; earlier messages
    // fail the check in load.
    ++generation;
    PostMessageW(view->m_hWnd, loadMessage(), WPARAM(generation), 0);
  }

  void load(WPARAM which)
  {
    // A stale message, or one after Stop, does nothing.
    if (which != WPARAM(generation) || pending.empty())
      return;
    const std::u16string url = pending;
    pending.clear();
    std::string html;
    DWORD status = 0;
    if (!fetch(url, html, status)) {
      BOOL cancel = FALSE;
      view->OnNavigateError(url.c_str(), nullptr, status, &cancel);
      // The view may cancel, or start another navigation from OnNavigateError, which changes the
      // generation; either ends this load.
      if (cancel || which != WPARAM(generation)) {
        busy = false;
        return;
      }
      // Otherwise an error page with the escaped address is shown in place of the page.
      html = "<html><head><title>Navigation failed</title></head><body><p>The page " + escaped(toUtf8(url)) +
             " could not be loaded.</p></body></html>";
    }
    // Kept to send OnTitleChange only when the title differs.
    const std::u16string oldTitle = document ? document->page.title : std::u16string();
    if (document)
      document->Release();
    // The browser owns one reference to the new document and releases the old one first.
    document = new Document(parsePage(html, url), html, view->m_hWnd);
    if (travel == Travel::New) {
      // A new entry drops the forward entries, e.g. [a, b, c] at 0 navigating to d gives [a, d] at
      // 1.
      if (!history.empty())
        history.resize(current + 1);
      history.push_back(url);
      current = history.size() - 1;
    } else if (travel == Travel::History) {
      current = travelTo;
    }
    view->OnNavigateComplete2(url.c_str());
    if (document->page.title != oldTitle)
      view->OnTitleChange(document->page.title.c_str());
    // Busy is cleared before OnDocumentComplete, so the view sees the load finished.
    busy = false;
    InvalidateRect(view->m_hWnd, nullptr, TRUE);
    view->OnDocumentComplete(url.c_str());
  }

  void paint()
  {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(view->m_hWnd, &ps);
    RECT client;
    GetClientRect(view->m_hWnd, &client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (document) {
      // A negative height asks GDI for a 12-pixel character height.
      HFONT font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
      HGDIOBJ old = SelectObject(dc, font);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      int y = 8;
      for (const std::u16string& line : document->page.lines) {
        RECT box{8, y, client.right - 8, client.bottom};
        // DrawTextW returns the wrapped height, so lines stack with 6 pixels between them; drawing
        // stops past the bottom.
        y += DrawTextW(dc, line.c_str(), int(line.size()), &box, DT_WORDBREAK | DT_NOPREFIX) + 6;
        if (y >= client.bottom)
          break;
      }
      SelectObject(dc, old);
      DeleteObject(font);
    }
    EndPaint(view->m_hWnd, &ps);
  }

  static UINT loadMessage()
  {
    // Registered once; the same name gives the same message everywhere in the session.
    static const UINT message = RegisterWindowMessageW(u"QorWebBrowserLoad");
    return message;
  }

  CHtmlView* view;
  bool silent = false;
  bool busy = false;
  bool browsing = false; // a page was asked for with Navigate2
  std::u16string pending;
  Travel travel = Travel::New;
  size_t travelTo = 0;
  // Bumped by each start and by Stop; a load runs only if its message carries the current value.
  uint64_t generation = 0;
  Document* document = nullptr;
  std::vector<std::u16string> history;
  // Index into history of the page shown; only meaningful once history has entries.
  size_t current = 0;
  int zoom = 100;

protected:
  ~Browser() override
  {
    // Releases the browser's reference to the document.
    if (document)
      document->Release();
  }
};

Browser* browserOf(const CHtmlView* view)
{
  // m_pBrowserApp is created as a Browser in the view's constructor, which this cast relies on.
  return view ? static_cast<Browser*>(view->m_pBrowserApp) : nullptr;
}

Browser* browserOf(HWND window)
{
  auto* view = dynamic_cast<CHtmlView*>(CWnd::FromHandlePermanent(window));
  Browser* browser = browserOf(view);
  // Only a view that was asked to Navigate2 counts, so the helpers below see other views as having
  // no browser.
  return browser && browser->browsing ? browser : nullptr;
}

} // namespace qorwinWebBrowser_detail

using qorwinWebBrowser_detail::browserOf;

CHtmlView::CHtmlView() : m_pBrowserApp(new qorwinWebBrowser_detail::Browser(this)) {}

CHtmlView::~CHtmlView()
{
  if (m_pBrowserApp) {
    // The browser's pointer to the view is cleared before the view's reference is released.
    qorwinWebBrowser_detail::browserOf(this)->view = nullptr;
    m_pBrowserApp->Release();
  }
}

void CHtmlView::Navigate2(LPCWSTR url, DWORD, LPCWSTR, LPCWSTR, LPVOID, DWORD)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  // The view needs a window, since loading runs from a posted message.
  if (!browser || !m_hWnd)
    return;
  browser->browsing = true;
  browser->start(url ? url : u"", qorwinWebBrowser_detail::Browser::Travel::New);
}

std::u16string CHtmlView::GetLocationURL() const
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  return browser && browser->document ? browser->document->page.url : std::u16string();
}

std::u16string CHtmlView::GetLocationName() const
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  return browser && browser->document ? browser->document->page.title : std::u16string();
}

BOOL CHtmlView::GetBusy() const
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  return browser && browser->busy;
}

LPDISPATCH CHtmlView::GetHtmlDocument() const
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  if (!browser || !browser->document)
    return nullptr;
  // The caller gets a reference of its own and must release it.
  browser->document->AddRef();
  return browser->document;
}

void CHtmlView::GoBack()
{
  if (m_pBrowserApp)
    m_pBrowserApp->GoBack();
}

void CHtmlView::GoForward()
{
  if (m_pBrowserApp)
    m_pBrowserApp->GoForward();
}

void CHtmlView::Stop()
{
  if (m_pBrowserApp)
    m_pBrowserApp->Stop();
}

void CHtmlView::Refresh()
{
  if (m_pBrowserApp)
    m_pBrowserApp->Refresh();
}

void CHtmlView::ExecWB(OLECMDID command, OLECMDEXECOPT, VARIANT* in, VARIANT*)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  if (!browser)
    return;
  // Zoom is only recorded for a VT_I4 between 10 and 1000 percent; other commands are ignored.
  if (command == OLECMDID_OPTICAL_ZOOM && in && in->vt == VT_I4 && in->lVal >= 10 && in->lVal <= 1000)
    browser->zoom = int(in->lVal);
  else if (command == OLECMDID_REFRESH)
    browser->Refresh();
  else if (command == OLECMDID_STOP)
    browser->Stop();
}

// The default handlers do nothing; a view overrides them to be told of navigation.
void CHtmlView::OnBeforeNavigate2(LPCWSTR, DWORD, LPCWSTR, LPVOID, LPCWSTR, BOOL*) {}
void CHtmlView::OnNavigateComplete2(LPCWSTR) {}
void CHtmlView::OnNavigateError(LPCWSTR, LPCWSTR, DWORD, BOOL*) {}
void CHtmlView::OnTitleChange(LPCWSTR) {}

bool CHtmlView::browserMessage(UINT message, WPARAM wParam, LPARAM, LRESULT* result)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(this);
  if (!browser)
    return false;
  // The load message is taken for any view with a browser; painting only once it is browsing.
  if (message == qorwinWebBrowser_detail::Browser::loadMessage()) {
    browser->load(wParam);
    *result = 0;
    return true;
  }
  if (message == WM_PAINT && browser->browsing) {
    browser->paint();
    *result = 0;
    return true;
  }
  return false;
}

namespace qorwin {

void registerScriptFunction(const std::u16string& name, ScriptFunction function)
{
  auto& all = qorwinWebBrowser_detail::functions();
  std::lock_guard<std::mutex> guard(all.lock);
  // Registering a name again replaces its function and keeps its DISPID.
  for (auto& entry : all.byName)
    if (entry.first == name) {
      entry.second = std::move(function);
      return;
    }
  all.byName.emplace_back(name, std::move(function));
}

void clearScriptFunctions()
{
  auto& all = qorwinWebBrowser_detail::functions();
  std::lock_guard<std::mutex> guard(all.lock);
  // Clearing makes every DISPID handed out before unknown to Invoke.
  all.byName.clear();
}

std::u16string browserText(HWND view)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(view);
  std::u16string text;
  if (browser && browser->document)
    for (const std::u16string& line : browser->document->page.lines)
      text += (text.empty() ? u"" : u"\n") + line;
  return text;
}

int browserZoom(HWND view)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(view);
  // 0 when the window is not a browsing view.
  return browser ? browser->zoom : 0;
}

std::vector<std::u16string> browserHistory(HWND view, size_t* current)
{
  qorwinWebBrowser_detail::Browser* browser = browserOf(view);
  if (!browser)
    return {};
  // The position is written only when asked for and only for a browsing view.
  if (current)
    *current = browser->current;
  return browser->history;
}

} // namespace qorwin
