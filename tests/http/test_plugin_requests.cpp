// Requests made by client code of a running plug-in (linked in, driven by the simulated host): the
// factory makes them asynchronous, callbacks run inside the host's application context on the UI
// thread, and the plug-in's pre-shutdown stops what is still pending.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/Context.h"
#include "core/qorcoreCallback.h"
#include "core/qorcoreCoreGlobals.h"
#include "core/qorcoreInternetGET.h"
#include "core/qorcoreInternetPOST.h"
#include "core/qorcorePrefData.h"
#include "core/qorcoreStringPref.h"
#include "plat/qorplatCallbackScheduler.h"
#include "pui/qorpuiBasePlugin.h"
#include "pui/qorpuiUiGlobals.h"
#include "qortestHttpServer.h"
#include "win/WinBase.h"
#include "win/WinInet.h"
#include "win/WinTest.h"

// Starts the plug-in through hostsim::HostApp with PluginMain and checks how requests made with
// its core GET and POST types behave while it runs. The fixture creates the callback window first,
// then connects, starts the host and signals applicationStarted; TearDown shuts the host down and
// waits until no internet session is left open. Client and PostClient are the callback targets:
// they count responses and errors and note the text, the host's context depth and the thread id as
// each callback sees them, and PostClient deletes its own request inside the callback. Tests
// compare those notes with values taken on the test thread before start, wait by pumping messages
// with qorwin::pumpUntil, and call applicationShutdown early when a pending request must be
// stopped.
extern "C" int32_t PluginMain(const char* caller, const char* selector, void* message);

namespace qortest_plugin_requests {

using qortest::HttpServer;

// Callback target for a GET. request must be set before start and stay alive until onResponse has
// run, because onResponse reads its response text; contextDepth and thread are taken inside the
// callback so the test can compare them with the values on its own side.
struct Client
{
  hostsim::HostApp* app = nullptr;
  qor::core::InternetGET* request = nullptr;
  int responses = 0;
  int errors = 0;
  std::string text;
  std::size_t contextDepth = 0;
  DWORD thread = 0;
  void onResponse()
  {
    ++responses;
    text = request->responseText();
    contextDepth = app->area<hostsim::Context>().depth();
    thread = GetCurrentThreadId();
  }
  void onError() { ++errors; }
};

// SetUp asserts that the plug-in instance and its UI and core globals exist, since later checks
// reach the core globals' constructing flags through exactly that chain.
class PluginRequests : public ::testing::Test
{
protected:
  void SetUp() override
  {
    qor::plat::createCallbackWindow();
    app.connect(&PluginMain, "/plug-ins/Junctate.aip");
    app.startup();
    app.applicationStarted();
    qor::pui::BasePlugin* plugin = qor::pui::BasePlugin::instance();
    ASSERT_NE(plugin, nullptr);
    ASSERT_NE(plugin->uiGlobals(), nullptr);
    ASSERT_NE(plugin->uiGlobals()->coreGlobals, nullptr);
    client.app = &app;
  }
  // Runs even in tests that already called applicationShutdown. The final pump waits until the
  // layer counts no open session, so a session left open fails the test that opened it.
  void TearDown() override
  {
    app.applicationShutdown();
    app.shutdown();
    EXPECT_TRUE(qorwin::pumpUntil([] { return qorwin::test::openInternetSessions() == 0; }));
  }

  hostsim::HostApp app;
  HttpServer server;
  Client client;
};

TEST_F(PluginRequests, FactoryRequestsRunOnAWorkerAndAnswerInsideTheHostContext)
{
  server.on("/version", {200, "{\"v\":\"16.1\"}", {}, HttpServer::Mode::Answer});
  qor::core::__Callback<Client> onResponse(&client, &Client::onResponse);
  qor::core::__Callback<Client> onError(&client, &Client::onError);
  // newInternetGET yields an asynchronous request. The check on internetGETConstructing expects
  // the factory to leave that flag false once it returns. The request named direct uses the plain
  // constructor and is never started; it only shows that such a request stays synchronous.
  client.request = qor::core::newInternetGET(server.url("/version"), onResponse, onError);
  EXPECT_TRUE(client.request->isAsync());
  EXPECT_FALSE(qor::pui::BasePlugin::instance()->uiGlobals()->coreGlobals->internetGETConstructing);
  qor::core::InternetGET direct(server.url("/version"), onResponse, onError);
  EXPECT_FALSE(direct.isAsync()) << "only the factory makes asynchronous requests";

  // Taken before start so the callback's view can be compared: with a depth of 0 here, onResponse
  // must see 1, exactly one push must have happened, and the depth must be back to 0 afterwards,
  // so the callback's context was pushed and popped again.
  const std::size_t depthBefore = app.area<hostsim::Context>().depth();
  const int pushesBefore = app.area<hostsim::Context>().pushes();
  client.request->start();
  ASSERT_TRUE(qorwin::pumpUntil([&] { return client.responses + client.errors > 0; }));
  EXPECT_EQ(client.responses, 1);
  EXPECT_EQ(client.text, "{\"v\":\"16.1\"}");
  EXPECT_EQ(client.thread, GetCurrentThreadId());
  EXPECT_EQ(client.contextDepth, depthBefore + 1) << "the callback runs inside a context of its own";
  EXPECT_EQ(app.area<hostsim::Context>().pushes(), pushesBefore + 1);
  EXPECT_EQ(app.area<hostsim::Context>().depth(), depthBefore);
  // Deletion waits until isRunning is false, not merely until the callback has fired.
  ASSERT_TRUE(qorwin::pumpUntil([&] { return !client.request->isRunning(); }));
  delete client.request;
}

TEST_F(PluginRequests, PreShutdownStopsPendingCallbacks)
{
  // The request must still be in flight when applicationShutdown runs, so the test first waits
  // until the server has recorded it.
  server.on("/stall", {200, "", {}, HttpServer::Mode::Stall});
  qor::core::__Callback<Client> onResponse(&client, &Client::onResponse);
  qor::core::__Callback<Client> onError(&client, &Client::onError);
  client.request = qor::core::newInternetGET(server.url("/stall"), onResponse, onError);
  client.request->start();
  ASSERT_TRUE(qorwin::pumpUntil([&] { return server.requests().size() == 1; }));
  app.applicationShutdown();  // the plug-in's pre-shutdown
  // The worker's transfer is cancelled at once, without the clock moving on, and it tells nobody.
  const ULONGLONG clock = qorwin::now();
  // Yields without pumping messages or moving the simulated clock, so isRunning can turn false
  // only through the worker ending after the cancel; ten million yields bound the wait.
  for (int i = 0; i < 10000000 && client.request->isRunning(); ++i)
    std::this_thread::yield();
  EXPECT_FALSE(client.request->isRunning());
  EXPECT_EQ(qorwin::now(), clock);
  // Even after qorwin::advance(1000), neither callback may have run: a cancelled transfer reports
  // neither a response nor an error.
  qorwin::advance(1000);
  EXPECT_EQ(client.responses + client.errors, 0);
  delete client.request;
  server.stop();
}

// Callback target for a POST that also keeps the error message, number and code. Both callbacks
// end in finish, which deletes the request and sets the pointer to nullptr, so after any callback
// the test must not delete it again.
struct PostClient
{
  hostsim::HostApp* app = nullptr;
  qor::core::InternetPOST* request = nullptr;
  int responses = 0;
  int errors = 0;
  std::string text;
  std::string message;
  int number = 0;
  int code = 0;
  std::size_t contextDepth = 0;
  DWORD thread = 0;
  // As the update check does with its GET: the handle goes inside its own callback.
  void finish()
  {
    contextDepth = app->area<hostsim::Context>().depth();
    thread = GetCurrentThreadId();
    delete request;
    request = nullptr;
  }
  void onResponse()
  {
    ++responses;
    text = request->responseText();
    // responseText is read before finish, because finish deletes the request.
    finish();
  }
  void onError()
  {
    ++errors;
    // All three error values are copied before finish deletes the request.
    message = request->errorMessage();
    number = request->errorNumber();
    code = request->errorCode();
    finish();
  }
};

TEST_F(PluginRequests, FactoryPostsTheDictionaryFromAWorkerAndIsDeletedInItsOwnCallback)
{
  server.on("/form", {200, "", {}, HttpServer::Mode::Echo});
  // Keys are given out of order, with a space, a boolean, a fraction and a null; the expected echo
  // "a=1&b=x%20y&c=2.5&d=" shows keys sorted, true as 1, the space as %20, 2.5 unchanged and null
  // as an empty value.
  std::unique_ptr<qor::core::PrefData> body =
      qor::core::PrefData::fromJSON(R"({"b": "x y", "a": true, "c": 2.5, "d": null})");
  ASSERT_NE(body, nullptr);
  PostClient post;
  post.app = &app;
  qor::core::__Callback<PostClient> onResponse(&post, &PostClient::onResponse);
  qor::core::__Callback<PostClient> onError(&post, &PostClient::onError);
  post.request = qor::core::newInternetPOST(server.url("/form"), *body, onResponse, onError);
  EXPECT_TRUE(post.request->isAsync());
  EXPECT_FALSE(qor::pui::BasePlugin::instance()->uiGlobals()->coreGlobals->internetPOSTConstructing);
  {
    qor::core::InternetPOST direct(server.url("/form"), *body, onResponse, onError);
    EXPECT_FALSE(direct.isAsync()) << "only the factory makes asynchronous requests";
  }
  // The body was taken at construction: later changes do not reach it.
  body.reset();

  const std::size_t depthBefore = app.area<hostsim::Context>().depth();
  post.request->start();
  ASSERT_TRUE(qorwin::pumpUntil([&] { return post.responses + post.errors > 0; }));
  EXPECT_EQ(post.responses, 1);
  // The Echo route answers with the request body, so the response text is exactly the encoded
  // form.
  EXPECT_EQ(post.text, "a=1&b=x%20y&c=2.5&d=");
  EXPECT_EQ(post.thread, GetCurrentThreadId());
  EXPECT_EQ(post.contextDepth, depthBefore + 1);
  // No delete follows: the request was already deleted by finish inside onResponse.
  EXPECT_EQ(post.request, nullptr);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "POST");
  EXPECT_EQ(server.requests()[0].target, "/form");
}

TEST_F(PluginRequests, PostErrorsReachTheClientOnTheUIThread)
{
  struct Case
  {
    std::string url;
    int number;
    int code;
    std::string message;
  };
  const Case cases[] = {
      {"http://127.0.0.1", -1, 10, "Invalid URL specified (path or \"/\" on server must be specified)"},
      {"ftp://127.0.0.1/file", -1, 10, "Invalid URL specified (must begin with \"http://\" or \"https://\")"},
      {"http://127.0.0.1:" + std::to_string(HttpServer::closedPort()) + "/", 12029, 90, ""},
  };
  std::unique_ptr<qor::core::PrefData> body = qor::core::PrefData::fromJSON("{}");
  ASSERT_NE(body, nullptr);
  // A fresh PostClient and callbacks for each case; onError's finish deletes the request, so the
  // loop never deletes it. The closed-port case has an empty expected message, so only its number
  // and code are compared.
  for (const Case& c : cases) {
    PostClient post;
    post.app = &app;
    qor::core::__Callback<PostClient> onResponse(&post, &PostClient::onResponse);
    qor::core::__Callback<PostClient> onError(&post, &PostClient::onError);
    post.request = qor::core::newInternetPOST(c.url, *body, onResponse, onError);
    post.request->start();
    ASSERT_TRUE(qorwin::pumpUntil([&] { return post.responses + post.errors > 0; })) << c.url;
    EXPECT_EQ(post.errors, 1) << c.url;
    EXPECT_EQ(post.number, c.number) << c.url;
    EXPECT_EQ(post.code, c.code) << c.url;
    if (!c.message.empty()) {
      EXPECT_EQ(post.message, c.message) << c.url;
    }
    EXPECT_EQ(post.thread, GetCurrentThreadId()) << c.url;
  }
}

TEST_F(PluginRequests, PreShutdownStopsPendingPosts)
{
  server.on("/stall", {200, "", {}, HttpServer::Mode::Stall});
  std::unique_ptr<qor::core::PrefData> body = qor::core::PrefData::fromJSON(R"({"k": 1})");
  PostClient post;
  post.app = &app;
  qor::core::__Callback<PostClient> onResponse(&post, &PostClient::onResponse);
  qor::core::__Callback<PostClient> onError(&post, &PostClient::onError);
  post.request = qor::core::newInternetPOST(server.url("/stall"), *body, onResponse, onError);
  post.request->start();
  ASSERT_TRUE(qorwin::pumpUntil([&] { return server.requests().size() == 1; }));
  app.applicationShutdown();  // the plug-in's pre-shutdown
  // Unlike the GET case, this wait pumps messages and moves the clock 1000 each round until the
  // POST stops running; still neither callback may fire.
  ASSERT_TRUE(qorwin::pumpUntil([&] {
    qorwin::advanceClock(1000);
    return !post.request->isRunning();
  }));
  qorwin::advance(1000);
  EXPECT_EQ(post.responses + post.errors, 0);
  // Deleted by the test here, since no callback ran and so finish never did.
  delete post.request;
  server.stop();
}

TEST_F(PluginRequests, ADirectPostRunsInsideStartAndWithoutADictionarySendsAnEmptyBody)
{
  server.on("/post", {200, "ok", {}, HttpServer::Mode::Answer});
  PostClient post;
  post.app = &app;
  qor::core::__Callback<PostClient> onResponse(&post, &PostClient::onResponse);
  qor::core::__Callback<PostClient> onError(&post, &PostClient::onError);
  // A StringPref stands where a dictionary goes; the server must then receive an empty POST body.
  qor::core::StringPref notADictionary;
  post.request = new qor::core::InternetPOST(server.url("/post"), notADictionary, onResponse, onError);
  EXPECT_FALSE(post.request->isAsync());
  // Built with new rather than the factory, the request is synchronous: start returns only after
  // onResponse has run and finish has deleted it, so the checks that follow need no pumping.
  post.request->start();
  EXPECT_EQ(post.responses, 1);
  EXPECT_EQ(post.text, "ok");
  EXPECT_EQ(post.request, nullptr) << "deleted inside its own synchronous callback";
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].method, "POST");
  EXPECT_EQ(server.requests()[0].body, "");
}

// A host that unloads the plug-in and loads it again, or a test program that starts it many times, runs
// every life's requests: the stop of the pre-shutdown before holds only for the life it ended.
TEST(PluginLives, EachPluginStartedInTheProcessGetsItsAnswers)
{
  HttpServer server;
  server.on("/version", {200, "16", {}, HttpServer::Mode::Answer});
  server.on("/form", {200, "", {}, HttpServer::Mode::Echo});
  // Each life builds a fresh HostApp, starts the plug-in, makes one GET and one POST, then shuts
  // down fully and waits for every session to close; the server outlives all three lives.
  for (int life = 1; life <= 3; ++life) {
    SCOPED_TRACE(life);
    hostsim::HostApp app;
    app.connect(&PluginMain, "/plug-ins/Junctate.aip");
    app.startup();
    app.applicationStarted();
    ASSERT_NE(qor::pui::BasePlugin::instance(), nullptr);

    Client get;
    get.app = &app;
    qor::core::__Callback<Client> onResponse(&get, &Client::onResponse);
    qor::core::__Callback<Client> onError(&get, &Client::onError);
    get.request = qor::core::newInternetGET(server.url("/version"), onResponse, onError);
    get.request->start();
    EXPECT_TRUE(qorwin::pumpUntil([&] { return get.responses + get.errors > 0; }));
    EXPECT_EQ(get.responses, 1);
    EXPECT_EQ(get.text, "16");
    EXPECT_TRUE(qorwin::pumpUntil([&] { return !get.request->isRunning(); }));
    delete get.request;

    std::unique_ptr<qor::core::PrefData> body = qor::core::PrefData::fromJSON(R"({"k": 1})");
    ASSERT_NE(body, nullptr);
    PostClient post;
    post.app = &app;
    qor::core::__Callback<PostClient> onPosted(&post, &PostClient::onResponse);
    qor::core::__Callback<PostClient> onPostError(&post, &PostClient::onError);
    post.request = qor::core::newInternetPOST(server.url("/form"), *body, onPosted, onPostError);
    post.request->start();
    EXPECT_TRUE(qorwin::pumpUntil([&] { return post.responses + post.errors > 0; }));
    EXPECT_EQ(post.responses, 1);
    // The dictionary {"k": 1} comes back from the Echo route as "k=1".
    EXPECT_EQ(post.text, "k=1");
    body.reset();

    app.applicationShutdown();
    app.shutdown();
    EXPECT_TRUE(qorwin::pumpUntil([] { return qorwin::test::openInternetSessions() == 0; }));
  }
}

}  // namespace qortest_plugin_requests
