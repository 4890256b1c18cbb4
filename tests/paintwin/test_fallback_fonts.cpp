// Text with no font of the catalogue to draw it (cairo's own face, looked up by the font library itself)
// and the text of a page's image (laid out by librsvg) go through the font library's default
// configuration: it holds the user's font folders only where the run may read them, as the catalogue's
// listings do. A user's run with another user's font in a folder of the user's fonts that others may write
// opens no font there and writes no cache of the font library's; with the user's own fonts, both happen.
#include "prefs/prefsTestSupport.h"
#include "support/otherUserBuild.h"
#include "win/WinGdi.h"
#include "win/WinUser.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The layer's drawing of a page's body, as the HTML view's document draws it (its header needs the
// drawing library's).
namespace qorwin_detail {
HRESULT drawPageBody(const std::string& markup, HDC dc, const RECT& bounds);
}

namespace fallbackfontstest {

namespace fs = std::filesystem;

constexpr uid_t kUser = 65534;
constexpr uid_t kOther = 4242;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

int CALLBACK countFamily(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM count)
{
  ++*reinterpret_cast<int*>(count);
  return 1;
}

// The program each run starts: this test binary again, running only this, as the user with the test's
// environment. It writes how many families the catalogue holds, then draws a line of text and a page whose
// image holds text.
TEST(FallbackFontsProgram, DISABLED_DrawTextAndAPage)
{
  const char* out = std::getenv("QOR_FALLBACK_FONTS_OUT");
  ASSERT_NE(out, nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 200, 60);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  int families = 0;
  EnumFontFamiliesExW(dc, &all, countFamily, reinterpret_cast<LPARAM>(&families), 0);
  std::ofstream(out) << families;

  RECT box{0, 0, 200, 60};
  FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawTextW(dc, u"Fallback", -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
  int inked = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x)
      inked += GetPixel(dc, x, y) != RGB(255, 255, 255);
  EXPECT_GT(inked, 0) << "the line draws in some face";
  EXPECT_EQ(qorwin_detail::drawPageBody("<div style=\"width: 200px; height: 60px\"><svg "
                                        "xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"60\">"
                                        "<text x=\"4\" y=\"40\" font-size=\"30\">Page</text></svg></div>",
                                        dc, box),
            S_OK);
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

void own(const std::string& path, uid_t uid, mode_t mode)
{
  ASSERT_EQ(::chown(path.c_str(), uid, uid), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

struct Ran
{
  int code = -1;
  std::string err;
  int families = -1;
};

// This binary's DISABLED_DrawTextAndAPage as the user, HOME home, in the folder scratch; the font library's
// settings the file named (FONTCONFIG_FILE), or the system's where none is. self: this binary, or its copy
// that the user may run.
Ran drawAsTheUser(const std::string& self, const std::string& home, const std::string& settings,
                  const std::string& scratch)
{
  const std::string out = scratch + "/families.txt", err = scratch + "/err.txt";
  fs::remove(out);
  const pid_t child = ::fork();
  if (child == 0) {
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errFd < 0 || nothing < 0 || ::dup2(errFd, 2) < 0 || ::dup2(nothing, 1) < 0 ||
        ::chdir(scratch.c_str()) != 0)
      _exit(120);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("QOR_FALLBACK_FONTS_OUT", out.c_str(), 1);
    ::setenv("LOCALAPPDATA", (scratch + "/appdata").c_str(), 1);
    for (const char* variable :
         {"XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "FONTCONFIG_FILE", "FONTCONFIG_PATH"})
      ::unsetenv(variable);
    if (!settings.empty())
      ::setenv("FONTCONFIG_FILE", settings.c_str(), 1);
    // The default configuration the font library loads is kept for the process, and never freed.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    ::setenv("ASAN_OPTIONS", (std::string(sanitizer ? sanitizer : "") + ":detect_leaks=0").c_str(), 1);
    const auto cannot = [](int code, const std::string& what) {
      const std::string line = "test: cannot " + what + ": " + std::strerror(errno) + "\n";
      if (::write(2, line.data(), line.size()) < 0)
        _exit(code);
      _exit(code);
    };
    if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
      cannot(121, "become user " + std::to_string(kUser));
    ::execl(self.c_str(), self.c_str(), "--gtest_filter=FallbackFontsProgram.DISABLED_DrawTextAndAPage",
            "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
    cannot(122, "start " + self + " as user " + std::to_string(kUser));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Ran ran;
  ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ran.err = prefsTest::readBytes(err);
  std::ifstream(out) >> ran.families;
  return ran;
}

// Each run as the user, with the settings of the test's own (an empty folder listed, and the user's
// settings, which list the user's fonts and keep the library's cache in the user's cache folder: where the
// user's files may not be read the catalogue is empty, and the line draws in cairo's own face) and with the
// system's (the line draws in a face of the catalogue, and the page's text is the first to start the
// default configuration).
TEST(FallbackFonts, TextAndAPageImageReadTheUsersFontsOnlyWhereTheyMayBeRead)
{
  if (!fs::exists(kFont))
    GTEST_SKIP() << "a font file of the system's is needed: " << kFont;
  // The user runs a copy of this binary that the user may reach, wherever the build lies.
  std::vector<std::string> self;
  const std::string whyNot = otherUserBuild::whyNotAs(kUser, {fs::read_symlink("/proc/self/exe")}, self);
  if (!whyNot.empty())
    GTEST_SKIP() << "the run as another user beside a third user's font: " << whyNot;
  for (const bool planted : {true, false})
    for (const bool ownSettings : {true, false}) {
      const std::string what =
          std::string(planted ? "another user's font in a folder others may write" : "the user's own font") +
          (ownSettings ? ", the test's settings" : ", the system's settings");
      prefsTest::TempFolder folder;
      ::chmod(folder.path().c_str(), 0755);
      const std::string settings = folder.file("fonts.conf"), empty = folder.file("empty");
      fs::create_directory(empty);
      prefsTest::writeBytes(settings,
                            "<fontconfig><dir>" + empty +
                                "</dir><cachedir>/var/cache/fontconfig</cachedir><include "
                                "ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include>"
                                "</fontconfig>\n");
      const std::string scratch = folder.file("scratch"), home = folder.file("home");
      const std::string fonts = home + "/.local/share/fonts";
      for (const std::string& each : {scratch, home, home + "/.local", home + "/.local/share", fonts,
                                      home + "/.config", home + "/.config/fontconfig"}) {
        fs::create_directory(each);
        own(each, kUser, 0755);
      }
      prefsTest::writeBytes(home + "/.config/fontconfig/fonts.conf",
                            "<fontconfig><dir>" + fonts +
                                "</dir><cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>\n");
      own(home + "/.config/fontconfig/fonts.conf", kUser, 0644);
      std::string font = fonts + "/mine.ttf";
      if (planted) {
        fs::create_directory(fonts + "/a");
        own(fonts + "/a", kUser, 0777);
        font = fonts + "/a/theirs.ttf";
      }
      fs::copy_file(kFont, font);
      own(font, planted ? kOther : kUser, 0644);
      const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
      ASSERT_GE(watch, 0);
      ASSERT_GE(::inotify_add_watch(watch, font.c_str(), IN_OPEN), 0);

      const Ran ran = drawAsTheUser(self[0], home, ownSettings ? settings : "", scratch);
      EXPECT_EQ(ran.code, 0) << what << ": " << ran.err;
      char events[4096];
      const bool opened = ::read(watch, events, sizeof events) > 0;
      ::close(watch);
      EXPECT_EQ(opened, !planted) << what;
      EXPECT_EQ(fs::exists(home + "/.cache/fontconfig"), !planted) << what << ": the font library's cache";
      if (!planted) {
        EXPECT_EQ(ran.err.find("the font library"), std::string::npos) << what << ": " << ran.err;
        continue;
      }
      if (ownSettings) {
        EXPECT_EQ(ran.families, 0) << what << ": the line draws in cairo's own face";
      }
      EXPECT_NE(
          ran.err.find(": the font library reads none of this user's settings, fonts or caches: " + font +
                       " is a file owned by user 4242 in a folder that others may write: it is left as "
                       "it is\n"),
          std::string::npos)
          << what << ": " << ran.err;
    }
}

} // namespace fallbackfontstest
