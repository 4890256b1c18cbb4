// Web views: the browser control's events in order, pages from data URLs and a loopback server, markup
// that is not well formed, history, a page that fails to load, stopping; script calls both ways through
// the platform web view (arguments in, results and errors out); the zoom; and the client handle.
#include <cstdio>
#include <memory>

#include "core/qorcoreWebView.h"
#include "http/qortestHttpServer.h"
#include "pui/qorpuiWebView.h"
#include "utils/qorutilsStrings.h"
#include "valuewidgetsFixture.h"
#include "win/AfxHtml.h"

namespace valuewidgetstest {

using qor::aip::Rect;

// A browser view that logs its events.
class RecordingView : public CHtmlView
{
public:
  // Event names in the order the browser raised them; eventText joins them for comparison.
  std::vector<std::string> events;
  // Holds the status of the last navigation error; it stays 0 until an error arrives.
  DWORD errorStatus = 0;
  // While true, every navigation is cancelled in OnBeforeNavigate2, which still logs "before";
  // nothing resets it after one use.
  bool cancelNext = false;
  void OnBeforeNavigate2(LPCWSTR, DWORD, LPCWSTR, LPVOID, LPCWSTR, BOOL* cancel) override
  {
    events.push_back("before");
    *cancel = cancelNext;
  }
  void OnNavigateComplete2(LPCWSTR) override { events.push_back("navigated"); }
  void OnNavigateError(LPCWSTR, LPCWSTR, DWORD status, BOOL*) override
  {
    events.push_back("error");
    errorStatus = status;
  }
  void OnTitleChange(LPCWSTR title) override { events.push_back("title:" + qor::utils::utf16ToUtf8(title)); }
  // " busy" is appended if the view still reports busy when the document completes; the tests
  // expect plain "complete".
  void OnDocumentComplete(LPCWSTR) override { events.push_back(std::string("complete") + (GetBusy() ? " busy" : "")); }
  std::string eventText() const
  {
    std::string all;
    // Events are joined with single spaces, e.g. {"before", "navigated"} gives "before navigated";
    // no events give an empty string.
    for (const std::string& e : events)
      all += (all.empty() ? "" : " ") + e;
    return all;
  }
};

// Builds a data URL by percent-encoding only '%', '#' and bytes below 0x20; every other byte,
// UTF-8 bytes above 0x7F included, goes in unchanged, and the whole is converted from UTF-8 to
// UTF-16.
std::u16string dataUrl(const std::string& html)
{
  std::string url = "data:text/html,";
  for (unsigned char c : html) {
    // Left as they are, '%' would read as the start of an escape and '#' as a fragment; a newline
    // byte, 0x0A, becomes "%0A".
    if (c == '%' || c == '#' || c < 0x20) {
      char code[4];
      // The buffer of four holds the three characters and the terminating null.
      std::snprintf(code, sizeof code, "%%%02X", c);
      url += code;
    } else {
      url += char(c);
    }
  }
  return qor::utils::utf8ToUtf16(url);
}

class Browsing : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    // A raw pointer, since the view deletes itself with its window; TearDown destroys the window
    // and never deletes the pointer.
    view = new RecordingView();
    // Made as a 300 by 200 child of the test window's view with control id 1.
    view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 200}, place->view, 1);
  }
  void TearDown() override
  {
    // Script functions are cleared first, so none registered by one test is still there in the
    // next.
    qorwin::clearScriptFunctions();
    view->DestroyWindow(); // the view deletes itself with its window
    place.reset();
    Started::TearDown();
  }
  // Navigates and then pumps, so the load, which arrives on a later message, is finished when go
  // returns.
  void go(const std::u16string& url)
  {
    view->Navigate2(url.c_str());
    qorwin::pump();
  }
  std::string title() const { return qor::utils::utf16ToUtf8(view->GetLocationName()); }
  std::string text() const { return qor::utils::utf16ToUtf8(qorwin::browserText(view->m_hWnd)); }

  std::unique_ptr<TestWindow> place;
  RecordingView* view = nullptr;
};

TEST_F(Browsing, APageLoadsOnALaterMessageWithItsEventsInOrder)
{
  // Before the pump only the before-navigate event has run; the rest of the load waits for a
  // message.
  view->Navigate2(dataUrl("<html><head><title>First page</title></head><body><p>Hello</p></body></html>").c_str());
  EXPECT_EQ(view->eventText(), "before");
  EXPECT_TRUE(view->GetBusy());
  EXPECT_EQ(view->GetHtmlDocument(), nullptr);
  qorwin::pump();
  EXPECT_EQ(view->eventText(), "before navigated title:First page complete");
  EXPECT_FALSE(view->GetBusy());
  EXPECT_EQ(title(), "First page");
  EXPECT_EQ(text(), "Hello");
  IDispatch* document = view->GetHtmlDocument();
  ASSERT_NE(document, nullptr);
  // The document reference the test was given is released once checked.
  document->Release();

  // The same title again is no change; a cancelled navigation goes nowhere.
  view->events.clear();
  // No title event this time: the new page's title equals the one already shown.
  go(dataUrl("<title>First page</title><p>Again</p>"));
  EXPECT_EQ(view->eventText(), "before navigated complete");
  view->events.clear();
  view->cancelNext = true;
  // The cancelled navigation leaves the previous page, so its text is still "Again".
  go(u"about:blank");
  EXPECT_EQ(view->eventText(), "before");
  EXPECT_EQ(text(), "Again");
}

TEST_F(Browsing, MarkupThatIsNotWellFormedIsMended)
{
  // Unclosed paragraphs and list items, a mismatched </i>, a stray </div> and a script; the
  // expected text puts each paragraph and list item on its own line, keeps inline text joined and
  // drops the script.
  go(dataUrl("<html><title>Broken &amp; mended</title><body><p>one<p>two <b>bold</i> tail</div><ul><li>a<li>b"
             "<script>function hidden() {}</script>"));
  EXPECT_EQ(title(), "Broken & mended");
  EXPECT_EQ(text(), "one\ntwo bold tail\na\nb");
  // Text with no tags at all becomes the page's text unchanged, and with no title element the
  // title is empty.
  go(dataUrl("no markup at all, just \xC3\xA9 text"));
  EXPECT_EQ(text(), "no markup at all, just \xC3\xA9 text");
  EXPECT_EQ(title(), "");
}

TEST_F(Browsing, HistoryGoesBackAndForwardAndForgetsTheForwardPagesOfANewOne)
{
  // Three pages are visited in order, leaving c as the current page.
  for (const char* page : {"a", "b", "c"})
    go(dataUrl(std::string("<title>") + page + "</title>"));
  view->GoBack();
  qorwin::pump();
  EXPECT_EQ(title(), "b");
  view->GoBack();
  qorwin::pump();
  EXPECT_EQ(title(), "a");
  view->GoBack();
  qorwin::pump();
  EXPECT_EQ(title(), "a") << "nothing before the first page";
  view->GoForward();
  qorwin::pump();
  EXPECT_EQ(title(), "b");
  // Loading d while b is current drops c, leaving a, b, d with d at index 2.
  go(dataUrl("<title>d</title>"));
  // 99 is only a starting value; reading 2 afterwards shows that browserHistory wrote the current
  // index.
  size_t current = 99;
  const std::vector<std::u16string> history = qorwin::browserHistory(view->m_hWnd, &current);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(current, 2u);
  EXPECT_EQ(history[1], dataUrl("<title>b</title>"));
  view->GoForward();
  qorwin::pump();
  EXPECT_EQ(title(), "d") << "the forward pages are gone";
  view->Refresh();
  qorwin::pump();
  // The same history call without the second argument; the refresh leaves three entries.
  EXPECT_EQ(qorwin::browserHistory(view->m_hWnd).size(), 3u) << "a refresh adds no entry";
}

TEST_F(Browsing, PagesFromALoopbackServerAndOneThatFailsToLoad)
{
  qortest::HttpServer server;
  // The registered reply carries a status of 200, the body and a content-type header.
  server.on("/page", {200, "<title>Served</title><h1>Hello from the server</h1>", {"Content-Type: text/html"}});
  go(qor::utils::utf8ToUtf16(server.url("/page")));
  EXPECT_EQ(title(), "Served");
  EXPECT_EQ(text(), "Hello from the server");
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/page");

  view->events.clear();
  // closedPort gives a loopback port on which nothing answers.
  const std::string closed = "http://127.0.0.1:" + std::to_string(qortest::HttpServer::closedPort()) + "/";
  go(qor::utils::utf8ToUtf16(closed));
  // A failed load still navigates, to an error page with its own title, and completes, while the
  // location keeps the URL that was asked for.
  EXPECT_EQ(view->eventText(), "before error navigated title:Navigation failed complete");
  EXPECT_EQ(view->errorStatus, 12029u);
  EXPECT_EQ(qor::utils::utf16ToUtf8(view->GetLocationURL()), closed);
  EXPECT_NE(text().find("could not be loaded"), std::string::npos);

  view->events.clear();
  go(u"gopher://127.0.0.1/");
  EXPECT_EQ(view->errorStatus, 12006u) << "an unknown scheme";
}

TEST_F(Browsing, StopForgetsTheLoadUnderWay)
{
  go(dataUrl("<title>kept</title>"));
  view->events.clear();
  // Stop comes before the pump, so the queued load never runs: only "before" is logged and the old
  // title stays.
  view->Navigate2(dataUrl("<title>dropped</title>").c_str());
  view->Stop();
  qorwin::pump();
  EXPECT_EQ(view->eventText(), "before");
  EXPECT_FALSE(view->GetBusy());
  EXPECT_EQ(title(), "kept");
}

TEST_F(Browsing, ThePageIsDrawnAsText)
{
  go(dataUrl("<title>Shown</title><p>Joined paths</p><p>Second line</p>"));
  qorwin::clearDrawRecords();
  // Painting fills the draw records; only text records are kept, one per paragraph of the page.
  qorwin::paint(view->m_hWnd);
  std::vector<std::u16string> lines;
  for (const qorwin::DrawRecord& r : qorwin::drawRecords(view->m_hWnd))
    if (r.op == qorwin::DrawRecord::Text)
      lines.push_back(r.text);
  EXPECT_EQ(lines, (std::vector<std::u16string>{u"Joined paths", u"Second line"}));
  // The pixel at (290, 190), near the bottom-right corner of the 300 by 200 view and below the
  // text, is the white background.
  EXPECT_EQ(qorwin::pixel(view->m_hWnd, 290, 190), RGB(255, 255, 255));
}

class WebViews : public Started
{
protected:
  void SetUp() override
  {
    Started::SetUp();
    start();
    place = std::make_unique<TestWindow>();
    web = std::make_unique<qor::pui::WebView>(Rect(10, 10, 200, 150));
    place->window->addWidget(web.get());
    // loadURL takes UTF-8, so the UTF-16 data URL is converted back.
    web->loadURL(qor::utils::utf16ToUtf8(dataUrl("<title>Script</title><p>page</p>")));
    // The pump finishes the load, so every test starts with the page in place.
    qorwin::pump();
    // Records each call's arguments and returns their sum as a 32-bit integer, each argument read
    // with std::stol, e.g. {"2", "3"} gives 5.
    qorwin::registerScriptFunction(u"add", [this](const std::vector<std::u16string>& args, VARIANT* result) {
      calls.push_back(args);
      result->vt = VT_I4;
      result->lVal = 0;
      for (const std::u16string& a : args)
        result->lVal += std::stol(qor::utils::utf16ToUtf8(a));
      return S_OK;
    });
  }
  void TearDown() override
  {
    // Script functions go first, then the widget, then the window holding it.
    qorwin::clearScriptFunctions();
    web.reset();
    place.reset();
    Started::TearDown();
  }
  // Calls the function and logs what the callback saw: the result, or "error:" and the text.
  void call(const std::string& name, const std::vector<std::string>& arguments)
  {
    // The platform web view runs the callback it is given and leaves it to the caller.
    FunctionCallback callback([this] {
      std::string error;
      // lastJavaScriptError returns true and fills the text when the call failed; otherwise the
      // result text is logged.
      log.push_back(web->lastJavaScriptError(error) ? "error:" + error : web->lastJavaScriptResult());
    });
    // The callback lives on this stack frame, so it has to run before callJavaScriptFunction
    // returns, as the checks made straight after each call show it does.
    web->callJavaScriptFunction(name, arguments, &callback);
  }

  std::unique_ptr<TestWindow> place;
  std::unique_ptr<qor::pui::WebView> web;
  std::vector<std::vector<std::u16string>> calls;
};

TEST_F(WebViews, ScriptCallsTakeArgumentsInOrderAndGiveResultsBack)
{
  // Named "add()" yet handled by the function registered as "add"; with "a()b()" reaching "ab"
  // below, each "()" is dropped from the name.
  call("add()", {"2", "3"});
  EXPECT_EQ(logText(), "5");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (std::vector<std::u16string>{u"2", u"3"}));
  qorwin::registerScriptFunction(u"ab", [this](const std::vector<std::u16string>& args, VARIANT* result) {
    calls.push_back(args);
    result->vt = VT_BSTR;
    // Echoes the first argument back as a BSTR, or an empty one when there are no arguments.
    result->bstrVal = SysAllocString(args.empty() ? u"" : args[0].c_str());
    return S_OK;
  });
  log.clear();
  call("a()b()", {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"});
  EXPECT_EQ(logText(), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC") << "a non-ASCII argument arrives and returns unchanged";
  std::string error;
  EXPECT_FALSE(web->lastJavaScriptError(error));
  // Outside the callback the result reads empty.
  EXPECT_EQ(web->lastJavaScriptResult(), "") << "only inside the callback";
}

TEST_F(WebViews, MissingAndFailingFunctionsReportTheirTexts)
{
  // "nowhere" was never registered, which gives the could-not-be-found text.
  call("nowhere", {});
  qorwin::registerScriptFunction(u"broken", [](const std::vector<std::u16string>&, VARIANT*) { return E_FAIL; });
  call("broken", {});
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "error:The JavaScript function could not be found.");
  EXPECT_EQ(log[1], "error:An unknown error occurred in calling the function.");
  std::string error = "untouched";
  // After the callback the error is cleared: the call returns false and also empties the string it
  // is given.
  EXPECT_FALSE(web->lastJavaScriptError(error));
  EXPECT_EQ(error, "") << "cleared after the callback";
  // Without a callback a call still runs.
  web->callJavaScriptFunction("add", {"1"}, nullptr);
  // Only add pushes to calls, and neither "nowhere" nor "broken" did, so this one call makes the
  // count 1.
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(WebViews, ResultTextsByType)
{
  struct Case
  {
    VARTYPE type;
    std::function<void(VARIANT&)> fill;
    const char* text;
  };
  // Doubles print with six significant digits, so 1/3 gives "0.333333"; 5000000000 exceeds 32 bits
  // and shows VT_I8 read whole; an unhandled type such as VT_UI1 gives empty text, as VT_EMPTY
  // does.
  const Case cases[] = {
      {VT_I4, [](VARIANT& v) { v.lVal = -3; }, "-3"},
      {VT_I8, [](VARIANT& v) { v.llVal = 5000000000LL; }, "5000000000"},
      {VT_UI4, [](VARIANT& v) { v.ulVal = 4000000000u; }, "4000000000"},
      {VT_R8, [](VARIANT& v) { v.dblVal = 2.5; }, "2.5"},
      {VT_R8, [](VARIANT& v) { v.dblVal = 1.0 / 3.0; }, "0.333333"},
      {VT_R4, [](VARIANT& v) { v.fltVal = 0.25f; }, "0.25"},
      {VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_TRUE; }, "true"},
      {VT_BOOL, [](VARIANT& v) { v.boolVal = VARIANT_FALSE; }, "false"},
      {VT_EMPTY, [](VARIANT&) {}, ""},
      {VT_UI1, [](VARIANT& v) { v.bVal = 7; }, ""},
  };
  for (const Case& c : cases) {
    VARIANT value;
    // Initialised before vt is set; fill writes only the union member that matches vt.
    VariantInit(&value);
    value.vt = c.type;
    c.fill(value);
    // The expected text doubles as the failure message, naming the case.
    EXPECT_EQ(qor::pui::scriptResultText(value), c.text) << c.text;
  }
}

TEST_F(WebViews, NavigationThroughTheWidgetAndTheZoom)
{
  EXPECT_EQ(web->url(), qor::utils::utf16ToUtf8(dataUrl("<title>Script</title><p>page</p>")));
  // 100 percent at the default DPI; ScaledWebViews checks a larger value.
  EXPECT_EQ(qorwin::browserZoom(web->control()->m_hWnd), 100);
  EXPECT_TRUE(web->goBack()) << "true even with no page before";
  EXPECT_TRUE(web->goForward()) << "and with none after";
  const std::string first = web->url(), second = qor::utils::utf16ToUtf8(dataUrl("<title>Two</title>"));
  // A page loads on a later message: busy until then.
  web->loadURL(second);
  // Busy straight after loadURL, until the pump delivers the load.
  EXPECT_TRUE(web->isBusy());
  qorwin::pump();
  EXPECT_FALSE(web->isBusy());
  EXPECT_EQ(web->url(), second);
  EXPECT_TRUE(web->goBack());
  qorwin::pump();
  EXPECT_EQ(web->url(), first);
  EXPECT_TRUE(web->goForward());
  qorwin::pump();
  EXPECT_EQ(web->url(), second);
  web->refresh();
  EXPECT_TRUE(web->isBusy());
  qorwin::pump();
  EXPECT_EQ(web->url(), second);
  // A stopped load never arrives.
  web->loadURL(first);
  // Stop before the pump: the URL stays second and the widget is no longer busy.
  web->stop();
  EXPECT_FALSE(web->isBusy());
  qorwin::pump();
  EXPECT_EQ(web->url(), second);

  // Never added to a window, so its navigation calls return false or empty, and stop and refresh
  // have nothing to act on.
  qor::pui::WebView unplaced(Rect(0, 0, 10, 10));
  EXPECT_FALSE(unplaced.goBack());
  EXPECT_FALSE(unplaced.goForward());
  EXPECT_FALSE(unplaced.isBusy());
  unplaced.stop();
  unplaced.refresh();
  EXPECT_EQ(unplaced.url(), "");
}

TEST_F(WebViews, RemovedFromItsWindowItShowsABlankPageAndLetsTheViewGo)
{
  // The handle is kept so that the browser window can be checked after the widget lets it go.
  HWND browser = web->control()->m_hWnd;
  place->window->removeWidget(web.get());
  EXPECT_EQ(web->control(), nullptr) << "the view is let go";
  EXPECT_EQ(web->window(), nullptr);
  EXPECT_FALSE(web->goBack()) << "the widget behaves as unplaced";
  qorwin::pump();
  // The view stays in the window, blank, until the window goes; then it is gone without the widget.
  ASSERT_TRUE(IsWindow(browser));
  EXPECT_EQ(GetParent(browser), place->view->m_hWnd);
  // FromHandlePermanent finds the CHtmlView object still attached to the handle after the widget
  // let go of it.
  auto* left = dynamic_cast<CHtmlView*>(CWnd::FromHandlePermanent(browser));
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(left->GetLocationURL(), u"about:blank");
  // Resetting the test window destroys the browser with it; the widget, already detached, stays
  // without a control.
  place.reset();
  EXPECT_FALSE(IsWindow(browser));
  EXPECT_EQ(web->control(), nullptr);
}

TEST_F(WebViews, AWindowThatGoesFirstTakesTheViewAndTheWidgetForgetsIt)
{
  // The browser view frees itself with its window; the widget must not reach it afterwards.
  HWND browser = web->control()->m_hWnd;
  place.reset();
  EXPECT_FALSE(IsWindow(browser));
  EXPECT_EQ(web->control(), nullptr);
  EXPECT_FALSE(web->goBack());
  // Loading on a widget whose view is gone does nothing, so the URL stays empty.
  web->loadURL("about:blank");
  EXPECT_EQ(web->url(), "");
}

class ScaledWebViews : public WebViews
{
protected:
  void SetUp() override
  {
    // The DPI is set before WebViews::SetUp, so the view and the page it loads are made at 144
    // DPI, 1.5 times 96.
    qorwin::setDisplayDpi(144);
    WebViews::SetUp();
  }
};

TEST_F(ScaledWebViews, EveryLoadedPageIsZoomedToTheSquareOfTheScale)
{
  // The scale of 1.5 squared is 2.25, read as a zoom of 225 percent.
  EXPECT_EQ(qorwin::browserZoom(web->control()->m_hWnd), 225);
}

TEST_F(WebViews, TheClientHandle)
{
  // wrapWidget gives the core handle for this platform widget, owned by the unique_ptr; the cast
  // checks it is the web view kind.
  std::unique_ptr<qor::core::Widget> wrapped(qor::core::wrapWidget(web.get()));
  auto* handle = dynamic_cast<qor::core::WebView*>(wrapped.get());
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(handle->type(), qor::core::WebViewWidgetType);
  // Text and tooltip set on the web view handle are dropped, so both read back empty.
  handle->setText("ignored");
  handle->setTooltip("ignored");
  EXPECT_EQ(handle->text(), "");
  EXPECT_EQ(handle->tooltip(), "");
  std::string seen;
  // The temporary callback runs inside the call, so seen holds "42", the sum of 20 and 22, when
  // the check below is reached.
  handle->callJavaScriptFunction("add", {"20", "22"}, ClientFunctionCallback([&] { seen = handle->lastJavaScriptResult(); }));
  EXPECT_EQ(seen, "42");
  EXPECT_EQ(handle->lastJavaScriptResult(), "");

  // A duplicate drives the same platform view, while a clone gets a view of its own with no page
  // loaded.
  std::unique_ptr<qor::core::Widget> same(handle->duplicate());
  dynamic_cast<qor::core::WebView*>(same.get())->loadURL("about:blank");
  qorwin::pump();
  EXPECT_EQ(handle->url(), "about:blank") << "a duplicate drives the same page";
  std::unique_ptr<qor::core::Widget> copy(handle->clone());
  EXPECT_EQ(dynamic_cast<qor::core::WebView*>(copy.get())->url(), "") << "a clone has no page";

  // A default-made handle has no view: goBack returns false, and lastJavaScriptError returns false
  // and leaves its string untouched, unlike the platform widget, which empties it.
  qor::core::WebView empty;
  EXPECT_FALSE(empty.goBack());
  std::string text = "kept";
  EXPECT_FALSE(empty.lastJavaScriptError(text));
  EXPECT_EQ(text, "kept");
}

}  // namespace valuewidgetstest
