// The software-update check against a loopback server playing the maker's site: what each reply
// shows, where the due date goes, the download through the browser, the limits that end a site which
// never finishes, and the automatic check's once-per-run rule. Every answer arrives on the UI thread and
// no request outlives the test.
#include <chrono>
#include <cmath>

#include "core/qorcoreInternetGET.h"
#include "plugwinFixture.h"
#include "win/WinInet.h"
#include "win/WinTest.h"

namespace plugwintest {

using Mode = qortest::HttpServer::Mode;

namespace {

const char updateTitle[] = "Update Junctate";
const char upToDate[] = "Your Junctate plugin is up to date.";
const char unsupported[] = "This version of Junctate is not currently supported.";

std::string notListed()
{
  return std::string("The plugin Junctate is not currently listed. Please contact ") + tf::supportEmail + ".";
}

}  // namespace

struct ReplyCase
{
  const char* name;
  qortest::HttpServer::Answer answer;
  bool asked;
  // The one text the user sees (a dialog's message or an alert), or "" for nothing.
  std::string shows;
  bool dueMoves;
};

void PrintTo(const ReplyCase& c, std::ostream* out)
{
  *out << c.name;
}

class Replies : public PlugWin, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(Replies, EachReplyShowsWhatItMeansOnTheUiThread)
{
  const ReplyCase& c = GetParam();
  server.on("/check/currentversion.php", c.answer);
  server.on("/check/moved.php", {200, "16.4", {}, Mode::Answer});
  startWithSite();
  answer(updateTitle, press("Not Now"));
  const std::string dueBefore = prefValue("vCheckDue");
  ASSERT_EQ(dueBefore, dayText(0));

  ASSERT_TRUE(check(c.asked));
  ASSERT_GE(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0].target, "/check/currentversion.php?p=JNCT");
  const std::string shows = c.shows == "<failure>" ? tf::tfBasePrefs::failureText() : c.shows;
  if (shows.empty()) {
    EXPECT_TRUE(shown.empty()) << shown.front().title << ": " << ::testing::PrintToString(shown.front().texts);
  } else {
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(showedText(shows)) << "shown: " << ::testing::PrintToString(shown[0].texts);
    EXPECT_EQ(shown[0].thread, GetCurrentThreadId());
  }
  EXPECT_EQ(prefValue("vCheckDue"), c.dueMoves ? dayText(30) : dueBefore);
  EXPECT_FALSE(panel::prefs->userAsked);
  EXPECT_EQ(panel::prefs->request, nullptr);
}

// Stands for the failure alert, which names the site the test runs.
const char failure[] = "<failure>";

ReplyCase reply(const char* name, int status, const std::string& body, bool asked, const std::string& shows,
                bool dueMoves, long long length = -1)
{
  return ReplyCase{name, {status, body, {}, Mode::Answer, length}, asked, shows, dueMoves};
}

// The reply is read as the number it starts with (0 when it starts with none); an empty one is no answer.
INSTANTIATE_TEST_SUITE_P(
    Site, Replies,
    ::testing::Values(
        reply("Newer", 200, "16.3\n", false, "Junctate update available: 16.3\n", true),
        reply("NewerAsked", 200, "17", true, "Junctate update available: 17", true),
        reply("NumberAndWords", 200, " 16.3 beta", false, "Junctate update available:  16.3 beta", true),
        reply("SameVersion", 200, "16.23", false, "", false),
        reply("SameVersionAsked", 200, "16.23", true, upToDate, true),
        reply("OlderVersion", 200, " 16.1 ", false, "", false),
        reply("NotListed", 200, "0", false, notListed(), false),
        reply("GarbageIsNotListed", 200, "<html>oops</html>", false, notListed(), false),
        reply("GarbageAsked", 200, std::string("\x01\xfe\xff{]\0x", 7), true, upToDate, true),
        reply("WhiteSpaceAsked", 200, " \r\n", true, upToDate, true),
        reply("Unsupported", 200, "-1", false, unsupported, false),
        reply("UnsupportedAsked", 200, "-1.0", true, upToDate, true),
        reply("NotANumberAsked", 200, "nan", true, "", false),
        reply("Empty", 200, "", false, "", false),
        reply("EmptyAsked", 200, "", true, failure, false),
        // An error status is no answer, whatever its page says.
        reply("NotFound", 404, "<html>not found</html>", false, "", false),
        reply("NotFoundAsked", 404, "<html>not found</html>", true, failure, false),
        reply("ServerError", 500, "500 Internal Server Error", false, "", false),
        reply("ServerErrorAsked", 500, "500 Internal Server Error", true, failure, false),
        reply("ErrorPageWithANumber", 404, "17", false, "", false),
        // A reply cut short, or far longer than a version number, is a failed check.
        reply("CutShortAsked", 200, "16", true, "", false, 4),
        reply("CutShortNewer", 200, "99", false, "", false, 100),
        reply("HugeAsked", 200, std::string(2u << 20, '9'), true, "", false),
        ReplyCase{"Redirect", {302, "", {"Location: /check/moved.php"}, Mode::Answer}, false,
                  "Junctate update available: 16.4", true},
        ReplyCase{"ClosedWithoutAnswerAsked", {200, "", {}, Mode::Close}, true, "", false}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

// The failure alert shows only when the system's reason says the machine is offline; a site that is
// not there, or does not answer in time, leaves even the user who asked without a word.
TEST_F(PlugWin, AFailedConnectionIsSilentUnlessTheSystemSaysItIsOffline)
{
  startWithSite();
  tf::setSiteAddress("http://127.0.0.1:" + std::to_string(qortest::HttpServer::closedPort()) + "/");
  for (bool asked : {false, true}) {
    ASSERT_TRUE(check(asked));
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(panel::prefs->userAsked);
  }
  EXPECT_EQ(prefValue("vCheckDue"), dayText(0)) << "nothing is rescheduled";
}

// Without the transfer library a check fails as one that cannot connect, and the debugger output says why.
TEST_F(PlugWin, WithoutTheTransferLibraryACheckFailsAsOneThatCannotConnect)
{
  startWithSite();
  qorwin::test::setInternetLibrary("libqorwin-missing.so.4");
  qorwin::clearDebugOutput();
  for (bool asked : {false, true}) {
    ASSERT_TRUE(check(asked));
    EXPECT_TRUE(shown.empty());
  }
  EXPECT_TRUE(server.requests().empty());
  EXPECT_NE(qorwin::debugOutput().find("Internet functions unavailable: libqorwin-missing.so.4"),
            std::string::npos)
      << qorwin::debugOutput();
  EXPECT_EQ(prefValue("vCheckDue"), dayText(0)) << "nothing is rescheduled";
}

// A site that answers and then sends a byte now and then, or without end, is given up at the check's
// deadline or its size limit: the check is over, and nothing is shown.
TEST_F(PlugWin, ASiteThatNeverFinishesIsGivenUp)
{
  const qortest::HttpServer::Answer answers[] = {
      {200, "16.3", {}, Mode::Drip},
      {200, "9", {}, Mode::Flood},
      {200, "", {}, Mode::Stall},
  };
  startWithSite();
  for (const auto& a : answers) {
    server.on("/check/currentversion.php", a);
    const ULONGLONG began = qorwin::now();
    ASSERT_TRUE(check(true)) << int(a.mode);
    EXPECT_TRUE(shown.empty());
    EXPECT_LT(qorwin::now() - began, ULONGLONG(tf::tfBasePrefs::requestSeconds * 1000 + 5000)) << int(a.mode);
  }
  EXPECT_LT(server.bodyBytesSent(), 64ll << 20) << "the endless reply is not read to its end";
  EXPECT_EQ(prefValue("vCheckDue"), dayText(0));
}

// The host's pre-shutdown cancels a check still waiting for the site, so its worker is gone before the
// module is unloaded, at once and without the clock moving on.
TEST_F(PlugWin, ShutdownWithACheckPendingEndsItAtOnce)
{
  server.on("/check/currentversion.php", {200, "", {}, Mode::Stall});
  startWithSite();
  panel::prefs->checkForUpdate(true);
  ASSERT_TRUE(qorwin::pumpUntil([&] { return server.requests().size() == 1; }));
  qor::core::InternetGET* request = panel::prefs->request;
  ASSERT_NE(request, nullptr);
  const ULONGLONG clock = qorwin::now();
  app.applicationShutdown();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (request->isRunning() && std::chrono::steady_clock::now() < giveUp)
    qorwin::pump();
  EXPECT_FALSE(request->isRunning());
  EXPECT_EQ(qorwin::now(), clock);
  app.shutdown();
  started = false;
  EXPECT_TRUE(shown.empty());
}

struct DownloadCase
{
  const char* name;
  bool alt;
  Mode mode;
  int status;
  const char* folder;
  long long length = -1;
};

void PrintTo(const DownloadCase& c, std::ostream* out)
{
  *out << c.name;
}

class Downloads : public PlugWin, public ::testing::WithParamInterface<DownloadCase>
{
};

// The download goes to the browser whatever becomes of the plug-in's own request for it.
TEST_P(Downloads, GetUpdateOpensTheDownloadInTheBrowser)
{
  const DownloadCase& c = GetParam();
  const std::string path = std::string("/software/plugins/") + c.folder + "/Junctate16-21x32.zip";
  server.on("/check/currentversion.php", {200, "16.5", {}, Mode::Answer});
  server.on(path, {c.status, "PK\x03\x04 not really a zip", {}, c.mode, c.length});
  startWithSite();
  answer(updateTitle, [&](HWND dialog) {
    qorwin::setKeyDown(VK_MENU, c.alt);
    press("Get Update")(dialog);
    qorwin::setKeyDown(VK_MENU, false);
  });
  ASSERT_TRUE(check(false));
  ASSERT_TRUE(finishRequest());
  ASSERT_EQ(shown.size(), 1u) << "the download shows nothing of its own";
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened()[0], server.url(path));
  EXPECT_EQ(panel::prefs->downloadName, "Junctate16-21x32.zip");
  EXPECT_EQ(server.requests().back().target, path);
  EXPECT_EQ(prefValue("vCheckDue"), dayText(30));
  EXPECT_LT(server.bodyBytesSent(), 32ll << 20) << "the download is the browser's, not read here";
}

INSTANTIATE_TEST_SUITE_P(Site, Downloads,
                         ::testing::Values(DownloadCase{"Release", false, Mode::Answer, 200, "win"},
                                           DownloadCase{"BetaWithAlt", true, Mode::Answer, 200, "winbeta"},
                                           DownloadCase{"Missing", false, Mode::Answer, 404, "win"},
                                           DownloadCase{"Stalled", false, Mode::Stall, 200, "win"},
                                           DownloadCase{"Large", false, Mode::Flood, 200, "win", 100ll << 20},
                                           DownloadCase{"Endless", false, Mode::Flood, 200, "win"}),
                         [](const ::testing::TestParamInfo<DownloadCase>& info) { return std::string(info.param.name); });

struct DueCase
{
  const char* name;
  int dueInDays;
  bool autoCheck;
  size_t checks;
};

void PrintTo(const DueCase& c, std::ostream* out)
{
  *out << c.name;
}

class AutomaticCheck : public PlugWin, public ::testing::WithParamInterface<DueCase>
{
};

TEST_P(AutomaticCheck, TheFirstCommandOfARunChecksWhenDueAndOn)
{
  const DueCase& c = GetParam();
  writePrefs("\"vCheckDue\":" + dayText(c.dueInDays) + ",\"vCheckFreq\":30,\"autoVCheck\":" +
             (c.autoCheck ? "true" : "false"));
  server.on("/check/currentversion.php", {200, "16.23", {}, Mode::Answer});
  startWithSite();
  open("<path id='a' d='M0 0 L10 0'/><path id='b' d='M10.01 0 L20 0'/>", {"a", "b"});
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(app.area<hostsim::MenuItems>().choose("Objects Paths Popup Junctate"), 0);
    ASSERT_TRUE(finishRequest());
  }
  EXPECT_EQ(server.requests().size(), c.checks);
  EXPECT_TRUE(shown.empty()) << "an automatic up-to-date answer shows nothing";
  EXPECT_EQ(prefValue("vCheckDue"), dayText(c.dueInDays)) << "and leaves the due date";
}

INSTANTIATE_TEST_SUITE_P(Frequency, AutomaticCheck,
                         ::testing::Values(DueCase{"DueToday", 0, true, 1}, DueCase{"Overdue", -40, true, 1},
                                           DueCase{"DueTomorrow", 1, true, 0}, DueCase{"Off", -1, false, 0}),
                         [](const ::testing::TestParamInfo<DueCase>& info) { return std::string(info.param.name); });

// The user who asks while the automatic check runs is answered by it: one request, and the answer the
// user asked for.
TEST_F(PlugWin, TheUsersCheckDuringTheAutomaticOneGetsItsAnswer)
{
  server.on("/check/currentversion.php", {200, "16.23", {}, Mode::Answer});
  startWithSite();
  answer(updateTitle, press("Not Now"));
  panel::prefs->checkForUpdate(false);
  panel::prefs->checkForUpdate(true);
  ASSERT_TRUE(finishRequest());
  EXPECT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(titles(), std::vector<std::string>{updateTitle});
  EXPECT_TRUE(showedText(upToDate));
  EXPECT_EQ(prefValue("vCheckDue"), dayText(30));
  EXPECT_FALSE(panel::prefs->userAsked);
}

// One request at a time: a check the user asks for while the download runs is dropped, and leaves no
// asking behind for a later check's answer.
TEST_F(PlugWin, ACheckAskedForWhileTheDownloadRunsIsDropped)
{
  const std::string path = "/software/plugins/win/Junctate16-21x32.zip";
  server.on("/check/currentversion.php", {200, "16.5", {}, Mode::Answer});
  server.on(path, {200, "", {}, Mode::Stall});
  startWithSite();
  answer(updateTitle, press("Get Update"));
  panel::prefs->checkForUpdate(false);
  ASSERT_TRUE(qorwin::pumpUntil([&] { return server.requests().size() == 2; }));
  ASSERT_NE(panel::prefs->request, nullptr);
  panel::prefs->checkForUpdate(true);
  ASSERT_TRUE(finishRequest());
  EXPECT_EQ(server.requests().size(), 2u) << "no second check";
  EXPECT_EQ(opened().size(), 1u);
  EXPECT_FALSE(panel::prefs->userAsked);
}

// A stored frequency far beyond 32 bits is clamped, not wrapped round to a negative number.
TEST_F(PlugWin, AHugeStoredFrequencyIsClampedTo180Days)
{
  writePrefs("\"vCheckFreq\":99999999999");
  server.on("/check/currentversion.php", {200, "17", {}, Mode::Answer});
  startWithSite();
  answer(updateTitle, press("Not Now"));
  ASSERT_TRUE(check(false));
  EXPECT_EQ(prefValue("vCheckFreq"), "180");
  EXPECT_EQ(prefValue("vCheckDue"), dayText(180));
}

TEST(VersionReplies, TheNumberIsTheLongestNumericPrefix)
{
  const struct
  {
    std::string reply;
    double value;
  } cases[] = {
      {"16.3", 16.3},        {" \t16.23\r\n", 16.23}, {"-1", -1},     {"+17", 17},        {"16.3 beta", 16.3},
      {"1.2.3", 1.2},        {"17abc", 17},           {"2e1x", 20},   {".5", 0.5},        {"", 0},
      {"\n", 0},             {".", 0},                {"-", 0},       {"+-1", 0},         {"- 1", 0},
      {"<html>17", 0},       {"0x10", 0},             {"1e999", HUGE_VAL},                {"-1e999", -HUGE_VAL},
      {"1e-999", 0},         {std::string(400, '9') + ".5", HUGE_VAL},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tf::versionNumber(c.reply), c.value) << "\"" << c.reply << "\"";
  EXPECT_TRUE(std::isnan(tf::versionNumber("nan")));
  EXPECT_EQ(tf::clampCheckFrequency(0), 1);
  EXPECT_EQ(tf::clampCheckFrequency(-5), 1);
  EXPECT_EQ(tf::clampCheckFrequency(std::nan("")), 1);
  EXPECT_EQ(tf::clampCheckFrequency(45.9), 45);
  EXPECT_EQ(tf::clampCheckFrequency(1e300), 180);
}

}  // namespace plugwintest
