// Each way the font library's settings find a settings file or a folder, held to the rule before the library
// starts: the system's own settings' "~" and "xdg" names (the user's folders, judged as the user's), the
// folders XDG_DATA_DIRS adds, each naming element of the user's own settings (<dir> however prefixed,
// <remap-dir>, <cachedir>, <cache>, <include> of a file or a folder), the environment's FONTCONFIG_FILE,
// FONTCONFIG_PATH and FONTCONFIG_SYSROOT, and a settings file others may write. Each row asks the follower
// of the settings in a process of its own, as the user (nobody) or root, what it finds; a way the follower
// forgets leaves its row failing. These tests take root: the other user is 4242.
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "win/qorwinFontCache.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <iostream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fontSettingsChecksTest {

namespace fs = std::filesystem;

using ownedPaths::made;
using ownedPaths::own;
using ownedPaths::replaced;
using prefsTest::readBytes;
using prefsTest::writeBytes;
using qorwin_detail::FontSettingsVerdict;

// The other user: the planted folders and files in SHARED, and each row file marked as theirs, are
// given to 4242.
constexpr uid_t kPlanter = 4242;
// The uid a non-root row runs as; found() also uses this number as the gid it drops to.
constexpr uid_t kUser = 65534;
// Read once by the test to decide whether the systemsOwn rows can run on this system.
const char* const kSystemSettings = "/etc/fonts/fonts.conf";

// Wraps a body in a whole fontconfig document; used for the planted settings, and for row text
// that starts with '<' but not with '<fontconfig'.
std::string settings(const std::string& body)
{
  return "<?xml version=\"1.0\"?>\n<fontconfig>\n" + body + "\n</fontconfig>\n";
}

// A file made with text, the owner's with mode.
struct Made
{
  // A path still holding $SHARED, $HOME or $MINE, which named() turns into paths under this row's
  // base.
  const char* path;
  // Text "|pipe" makes a FIFO in place of a file; other text starting with '<' but not
  // '<fontconfig' is first wrapped by settings().
  const char* text; // nullptr: a folder
  // Given by own() only after the file or folder is made, so the follower sees exactly this owner
  // and mode.
  uid_t owner;
  mode_t mode;
};

// One case for the follower: who runs it, the environment it gets, what is made first and what the
// verdict must say.
struct Row
{
  const char* what;
  // 0 keeps root's ids; any other value becomes both the uid and the gid of the follower's
  // process, and HOME is made theirs.
  uid_t runner;
  // Each entry is run through named() and split at its first '=' in the child.
  std::vector<const char*> settings; // NAME=VALUE
  std::vector<Made> files;
  // Compared, as its integer value, with the first line the child writes.
  FontSettingsVerdict::Whose found;
  // Compared exactly with the second line, so Users and Clear rows, which give "", need the
  // verdict to name no variable.
  const char* setting;     // the environment's variable that brought the settings in
  // Looked for anywhere after the second newline, so it may be any part of the reason; "" matches
  // every reason.
  const char* why;         // a part of the reason
  // Rows marked so are passed over when the system's settings lack the names they expect.
  bool systemsOwn = false; // the row follows names the system's own settings give
  // More it needs, made in HOME: settings too many or too deep to write out.
  std::function<void(const std::string& home)> more = nullptr;
};

// A file of the user's (nobody's), 0644.
void usersFile(const std::string& path, const std::string& text)
{
  // Written first, then given to the user with 0644, so no other user may write it.
  writeBytes(path, text);
  own(path, kUser, 0644);
}

// Used both in planted.conf and in row files; it starts with '<' but not '<fontconfig', so it is
// always wrapped into a whole document.
const char* const kPlantedDir = "<dir>$SHARED/planted-fonts</dir>";

// Rows run in this order, each on a fresh base of its own, so no row sees another's files.
const Row kRows[] = {
    // The system's settings' names below the user's folders: judged as the user's.
    {"~/.fonts, the system's font folder below HOME, another user's",
     kUser,
     {},
     {{"$HOME/.fonts", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"~/.fontconfig, the system's cache folder below HOME, another user's",
     kUser,
     {},
     {{"$HOME/.fontconfig", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the cache folder",
     true},
    {"~/.fonts.conf, the system's included settings below HOME, another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<fontconfig/>", kPlanter, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"~/.fonts.conf.d, the system's included folder below HOME, another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf.d", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"xdg fontconfig/fonts.conf below HOME/.config, another user's",
     kUser,
     {},
     {{"$HOME/.config", nullptr, kUser, 0755},
      {"$HOME/.config/fontconfig", nullptr, kUser, 0755},
      {"$HOME/.config/fontconfig/fonts.conf", "<fontconfig/>", kPlanter, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"xdg fontconfig/conf.d below XDG_CONFIG_HOME, another user's",
     kUser,
     {"XDG_CONFIG_HOME=$HOME/conf"},
     {{"$HOME/conf", nullptr, kUser, 0755},
      {"$HOME/conf/fontconfig", nullptr, kUser, 0755},
      {"$HOME/conf/fontconfig/conf.d", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"xdg fonts below XDG_DATA_HOME, another user's",
     kUser,
     {"XDG_DATA_HOME=$HOME/data"},
     {{"$HOME/data", nullptr, kUser, 0755}, {"$HOME/data/fonts", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"xdg fontconfig below XDG_CACHE_HOME, another user's",
     kUser,
     {"XDG_CACHE_HOME=$HOME/cache"},
     {{"$HOME/cache", nullptr, kUser, 0755}, {"$HOME/cache/fontconfig", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the cache folder",
     true},
    {"xdg fonts below a folder XDG_DATA_DIRS lists, another user's",
     kUser,
     {"XDG_DATA_DIRS=$SHARED/planted-data"},
     {{"$SHARED/planted-data", nullptr, kPlanter, 0755},
      {"$SHARED/planted-data/fonts", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's own folders, none another user's",
     kUser,
     {},
     {{"$HOME/.fonts", nullptr, kUser, 0755}},
     FontSettingsVerdict::Clear,
     "",
     "",
     true},
    // What the user's own settings (~/.fonts.conf, the user's) name.
    {"the user's settings, a <dir> of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<dir>$SHARED/planted-fonts</dir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's settings, a relative <dir> of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<dir prefix=\"relative\">../shared/planted-fonts</dir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's settings, a <dir> below HOME of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<dir>~/theirs</dir>", kUser, 0644}, {"$HOME/theirs", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's settings, a <remap-dir> of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<remap-dir as-path=\"/x\">$SHARED/planted-fonts</remap-dir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's settings, a <cachedir> of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<cachedir>$SHARED/planted-cache</cachedir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the cache folder",
     true},
    {"the user's settings, a <cachedir> below HOME of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<cachedir>~/theirs</cachedir>", kUser, 0644},
      {"$HOME/theirs", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Users,
     "",
     "the cache folder",
     true},
    {"the user's settings, a <cache> file of another user's",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<cache>$SHARED/planted-cache</cache>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the cache file",
     true},
    {"the user's settings, an <include> of another user's file",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<include>$SHARED/planted.conf</include>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"the user's settings, an <include> of another user's folder",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<include>$SHARED/planted-conf.d</include>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"the user's settings, an <include> below HOME of another user's file",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<include>~/theirs.conf</include>", kUser, 0644},
      {"$HOME/theirs.conf", "<fontconfig/>", kPlanter, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the settings",
     true},
    {"the user's settings, a file of their own folder of settings naming another user's folder",
     kUser,
     {},
     {{"$HOME/.fonts.conf.d", nullptr, kUser, 0755},
      {"$HOME/.fonts.conf.d/10-mine.conf", "<dir>$SHARED/planted-fonts</dir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "the font folder",
     true},
    {"the user's settings others may write",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<fontconfig/>", kUser, 0666}},
     FontSettingsVerdict::Users,
     "",
     "is a file that others may write",
     true},
    {"the user's settings naming their own folders",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<dir>~/mine</dir><cachedir>~/mine</cachedir>", kUser, 0644},
      {"$HOME/mine", nullptr, kUser, 0755}},
     FontSettingsVerdict::Clear,
     "",
     "",
     true},
    // What the run does not follow in the user's settings, and so does not let the library read.
    {"the user's settings, not XML",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<fontconfig><dir>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "cannot be read as XML",
     true},
    {"the user's settings, an <edit> of a font's file",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "<match><edit name=\"file\"><string>/x</string></edit></match>", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "sets the file of a font",
     true},
    {"the user's settings, a pipe",
     kUser,
     {},
     {{"$HOME/.fonts.conf", "|pipe", kUser, 0644}},
     FontSettingsVerdict::Users,
     "",
     "is not a plain file",
     true},
    {"the user's settings, 16 MB and a byte",
     kUser,
     {},
     {},
     FontSettingsVerdict::Users,
     "",
     "is larger than 16 MB",
     true,
     [](const std::string& home) {
       // 16 << 20 is 16,777,216; the 12-byte opening tag, the 13-byte closing tag and the newline
       // add 26 bytes to 16,777,216 - 25 spaces, one byte over 16 MB.
       usersFile(home + "/.fonts.conf",
                 "<fontconfig>" + std::string((16 << 20) - 25, ' ') + "</fontconfig>\n");
     }},
    {"the user's settings, included 70 levels deep",
     kUser,
     {},
     {},
     FontSettingsVerdict::Users,
     "",
     "levels deep, deeper than the settings are followed",
     true,
     [](const std::string& home) {
       // Level 0 is ~/.fonts.conf and level k is HOME/k.conf; each includes the next, so 69.conf
       // names 70.conf, which is never made.
       for (int level = 0; level < 70; ++level)
         usersFile(home + (level ? "/" + std::to_string(level) + ".conf" : "/.fonts.conf"),
                   settings("<include>" + home + "/" + std::to_string(level + 1) + ".conf</include>"));
     }},
    {"the user's settings, a folder of 1,001 files",
     kUser,
     {},
     {},
     FontSettingsVerdict::Users,
     "",
     "more than are followed",
     true,
     [](const std::string& home) {
       // The folder is the user's, so only the count of its files is in question.
       made(home + "/.fonts.conf.d", kUser, 0755);
       // 1,001 empty settings files, 10-0.conf to 10-1000.conf, each nobody's with 0644.
       for (int n = 0; n < 1001; ++n)
         usersFile(home + "/.fonts.conf.d/10-" + std::to_string(n) + ".conf", settings(""));
     }},
    {"the user's settings, a reference to an entity they do not declare",
     kUser,
     {},
     {},
     FontSettingsVerdict::Users,
     "",
     "refers to an entity",
     true,
     [](const std::string& home) {
       // The DOCTYPE names an outside document and the body uses &elsewhere; without declaring it,
       // so the file alone does not say what the entity holds.
       usersFile(home + "/.fonts.conf",
                 "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:elsewhere\">\n"
                 "<fontconfig><dir>&elsewhere;</dir></fontconfig>\n");
     }},
    // The environment's settings.
    {"FONTCONFIG_FILE, another user's",
     kUser,
     {"FONTCONFIG_FILE=$SHARED/planted.conf"},
     {},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_FILE",
     "the settings"},
    {"FONTCONFIG_FILE, the user's own naming another user's folder",
     kUser,
     {"FONTCONFIG_FILE=$HOME/env.conf"},
     {{"$HOME/env.conf", kPlantedDir, kUser, 0644}},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_FILE",
     "the font folder"},
    {"FONTCONFIG_FILE, root's, 0666",
     0,
     {"FONTCONFIG_FILE=$MINE/fonts.conf"},
     {{"$MINE/fonts.conf", "<fontconfig/>", 0, 0666}},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_FILE",
     "is a file that others may write"},
    {"FONTCONFIG_PATH, another user's folder holding the settings file",
     kUser,
     {"FONTCONFIG_PATH=$SHARED/planted-path"},
     {{"$SHARED/planted-path", nullptr, kPlanter, 0755},
      {"$SHARED/planted-path/fonts.conf", "<fontconfig/>", kPlanter, 0644}},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_PATH",
     "the settings"},
    {"FONTCONFIG_PATH, the second of its folders another user's, as root",
     0,
     {"FONTCONFIG_PATH=$MINE:$SHARED/planted-path"},
     {{"$SHARED/planted-path", nullptr, kPlanter, 0755},
      {"$SHARED/planted-path/fonts.conf", "<fontconfig/>", kPlanter, 0644}},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_PATH",
     "the settings"},
    {"FONTCONFIG_PATH, a folder of root's where the system's conf.d is looked for",
     0,
     {"FONTCONFIG_PATH=$MINE"},
     {{"$MINE/conf.d", nullptr, 0, 0755}},
     FontSettingsVerdict::Clear,
     "",
     "",
     true},
    {"FONTCONFIG_SYSROOT, another user's folder",
     kUser,
     {"FONTCONFIG_SYSROOT=$SHARED/planted-root"},
     {{"$SHARED/planted-root", nullptr, kPlanter, 0755}},
     FontSettingsVerdict::Environments,
     "FONTCONFIG_SYSROOT",
     "the settings"},
};

// Each row gets a row-N folder under one temporary folder; found() forks, so the runner's ids and
// environment never reach the test's own process.
class FontSettingsChecks : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Giving files to 4242 and dropping to another uid both need root; without it the whole test
    // is skipped.
    if (::geteuid() != 0)
      GTEST_SKIP() << "the rows give files to another user, which takes root";
    ::chmod(folder.path().c_str(), 0755);
  }

  // Needs base set by fresh() for the current row; called before that, the names would point at
  // /shared, /home and /mine.
  std::string named(const std::string& text) const
  {
    std::string out = text;
    // No token is the start of another, so the order of replacing does not change the result.
    for (const auto& [name, path] :
         {std::pair<const char*, const char*>{"$SHARED", "/shared"}, {"$HOME", "/home"}, {"$MINE", "/mine"}})
      out = replaced(out, name, base + path);
    return out;
  }

  // A fresh place for a row: SHARED (root's, 01777) with another user's font folder, settings, folder of
  // settings and cache folder; HOME, the runner's; MINE, root's, 0755.
  void fresh(uid_t runner)
  {
    // n counts rows, so each call makes a new row-N folder rather than reusing the last one.
    base = made(folder.file("row-" + std::to_string(++n)), 0, 0755);
    // 01777: anyone may make entries here, and the sticky bit keeps each entry removable only by
    // its owner.
    const std::string shared = made(base + "/shared", 0, 01777);
    made(shared + "/planted-fonts", kPlanter, 0755);
    // Written as root and only then given to 4242, since writeBytes runs as root.
    writeBytes(shared + "/planted.conf", settings(named(kPlantedDir)));
    own(shared + "/planted.conf", kPlanter, 0644);
    made(shared + "/planted-conf.d", kPlanter, 0755);
    writeBytes(shared + "/planted-conf.d/10-planted.conf", settings(named(kPlantedDir)));
    own(shared + "/planted-conf.d/10-planted.conf", kPlanter, 0644);
    // 0777, so any user, not only its owner, may write in it.
    made(shared + "/planted-cache", kPlanter, 0777);
    // HOME is the runner's, so root's rows have a home of root's and the user's rows one of
    // nobody's.
    made(base + "/home", runner, 0755);
    // MINE is root's, 0755, for the rows run as root.
    made(base + "/mine", 0, 0755);
  }

  // What the follower finds, asked in a process of the runner's with the row's settings (the font library's
  // and the XDG folders' unset but for them): "KIND\nSETTING\nWHY".
  std::string found(const Row& row)
  {
    // ends[0] is read by the parent, ends[1] written by the child.
    int ends[2];
    // This text has no newline, so the caller's check for a second newline fails the row.
    if (::pipe(ends) != 0)
      return "no pipe";
    // In the child, base, folder and the row are the parent's copies, set up before the fork.
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(ends[0]);
      // The library's and the XDG variables are removed before the row's own are set, so no row
      // inherits the test's environment.
      for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT", "XDG_CONFIG_HOME",
                               "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DATA_DIRS"})
        ::unsetenv(name);
      ::setenv("HOME", (base + "/home").c_str(), 1);
      // HOME was set first, so a row may set its own value for HOME through its settings.
      for (const char* setting : row.settings) {
        const std::string pair = named(setting);
        // With no '=', equals is npos, substr(0, npos) is the whole text and equals + 1 wraps to
        // 0, so name and value are both the whole text.
        const std::size_t equals = pair.find('=');
        ::setenv(pair.substr(0, equals).c_str(), pair.substr(equals + 1).c_str(), 1);
      }
      // Groups, then gid, then uid: once the uid is dropped the process can no longer change its
      // groups or gid. Exit 120 means chdir or the drop failed.
      if (::chdir(base.c_str()) != 0 ||
          (row.runner != 0 &&
           (::setgroups(0, nullptr) != 0 || ::setgid(row.runner) != 0 || ::setuid(row.runner) != 0)))
        _exit(120);
      // Runs from base with the runner's ids, so names relative to the current folder resolve
      // under base.
      const FontSettingsVerdict v = qorwin_detail::followFontSettings(true);
      // Three parts: the verdict as an integer, the variable named, and the reason, which may
      // itself hold newlines, as the caller's last check allows.
      const std::string said = std::to_string(int(v.failed)) + "\n" + v.setting + "\n" + v.why;
      // _exit skips the test framework's exit handlers in the child; exit 121 marks a short write.
      _exit(::write(ends[1], said.data(), said.size()) == ssize_t(said.size()) ? 0 : 121);
    }
    ::close(ends[1]);
    // The parent closed its own write end first, so read returns 0 once the child has written and
    // exited.
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(ends[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, std::size_t(got));
    ::close(ends[0]);
    // Any exit but 0, such as 120, 121 or a signal, is reported with the raw status in place of
    // the verdict.
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return "the follower's process ended with " + std::to_string(status);
    return said;
  }

  prefsTest::TempFolder folder;
  std::string base;
  int n = 0;
};

// All rows run in one test: an EXPECT that fails lets later rows run, while a failed ASSERT ends
// the test.
TEST_F(FontSettingsChecks, EachWayASettingsFileOrFolderIsFoundIsJudged)
{
  // The rows of the system's own settings' names take the settings this system has.
  const std::string system = readBytes(kSystemSettings);
  // All four names must be present; if any is missing, every systemsOwn row is passed over.
  const bool systemsNames =
      system.find("<include ignore_missing=\"yes\">conf.d</include>") != std::string::npos &&
      system.find("<dir>~/.fonts</dir>") != std::string::npos &&
      system.find("<cachedir>~/.fontconfig</cachedir>") != std::string::npos &&
      readBytes("/etc/fonts/conf.d/50-user.conf").find("~/.fonts.conf</include>") != std::string::npos;
  for (const Row& row : kRows) {
    if (row.systemsOwn && !systemsNames) {
      // A row passed over is printed, not failed, so the test passes without it.
      std::cout << "passed over, the system's settings do not give its names: " << row.what << "\n";
      continue;
    }
    // The base is made before the row's files, which sit under its shared, home and mine folders.
    fresh(row.runner);
    for (const Made& made : row.files) {
      const std::string path = named(made.path);
      // "|pipe" makes a FIFO at the path; the other text is written, and a null text makes a
      // folder with any missing parents.
      if (made.text && std::string(made.text) == "|pipe")
        ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0) << path;
      else if (made.text)
        writeBytes(path, made.text[0] == '<' && std::string(made.text).rfind("<fontconfig", 0) != 0
                             ? settings(named(made.text))
                             : named(made.text));
      else
        fs::create_directories(path);
      // Only the row's path itself takes the row's owner and mode; the folders above keep what
      // fresh() or earlier entries gave them, so rows list parents before their children.
      own(path, made.owner, made.mode);
    }
    // Runs after the listed files, with the real HOME path, to make what is too large to list.
    if (row.more)
      row.more(base + "/home");
    const std::string said = found(row);
    // With no newline, first is npos, first + 1 wraps to 0 and second is npos too, so the ASSERT
    // below stops the test.
    const std::size_t first = said.find('\n'), second = said.find('\n', first + 1);
    ASSERT_NE(second, std::string::npos) << row.what << ": " << said;
    // The first line must be the expected Whose as an integer, e.g. "0" only where that member's
    // value is 0.
    EXPECT_EQ(said.substr(0, first), std::to_string(int(row.found))) << row.what << ": " << said;
    // The text between the two newlines must be the row's setting exactly, "" included.
    EXPECT_EQ(said.substr(first + 1, second - first - 1), row.setting) << row.what << ": " << said;
    // The reason is searched from the second newline on, so a match inside the setting does not
    // count.
    EXPECT_NE(said.find(row.why, second), std::string::npos) << row.what << ": " << said;
  }
}

} // namespace fontSettingsChecksTest
