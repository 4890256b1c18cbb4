// What the font library's own settings name, however they name it, is held to the rule for the user's font
// files before the library starts: settings of the user's (~/.config/fontconfig) or of FONTCONFIG_FILE that
// lead into another user's folder in a sticky folder anyone may write (a font folder, settings of theirs,
// a cache folder) keep the library from them, with a line naming the setting and why; the user's own
// are read. Shown by the trace of every name the run's processes open, make or change: none of theirs, in
// the user's run, another user's with the user's environment and root's. These tests take root: the user
// is nobody, the one who plants 4242, the other user 4343.
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/tracedRuns.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fontSettingsTest {

namespace fs = std::filesystem;

using ownedPaths::count;
using ownedPaths::made;
using ownedPaths::own;
using ownedPaths::replaced;
using prefsTest::readBytes;
using prefsTest::writeBytes;
using tracedRuns::Settings;

constexpr uid_t kUser = hostsimProgram::kNobody;
constexpr uid_t kPlanter = 4242;
constexpr uid_t kOtherUser = 4343;
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kJoined = "12 paths in, 6 out, 6 joins made";
const char* const kLeft = ": it is left as it is";

void file(const std::string& path, const std::string& bytes, uid_t owner, mode_t mode)
{
  writeBytes(path, bytes);
  own(path, owner, mode);
}

std::string settings(const std::string& body)
{
  return "<?xml version=\"1.0\"?>\n<fontconfig>\n" + body + "\n</fontconfig>\n";
}

class FontSettings : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << hostsimProgram::whyNoOtherUser();
    if (!tracedRuns::tracerFound())
      GTEST_SKIP() << "the system call tracer is needed: " << tracedRuns::kTracer;
    if (!fs::exists(kFont))
      GTEST_SKIP() << "a font file of the system's is needed: " << kFont;
    ::chmod(folder.path().c_str(), 0755);
  }

  // A fresh place for one row: BASE (root's, 0755) holding SHARED (a sticky folder anyone may write) with
  // another user's font folder, settings, folder of settings and cache folder in it; HOME, the user's, with
  // a font of their own; and for each runner a folder to work in and one for its preferences.
  void fresh()
  {
    base = made(folder.file("row-" + std::to_string(++n)), 0, 0755);
    shared = made(base + "/shared", 0, 01777);
    const std::string fonts = made(shared + "/planted-fonts", kPlanter, 0755);
    fs::copy_file(kFont, fonts + "/planted.ttf");
    own(fonts + "/planted.ttf", kPlanter, 0644);
    const std::string naming = settings("<dir>" + fonts + "</dir>");
    file(shared + "/planted.conf", naming, kPlanter, 0644);
    made(shared + "/planted-conf.d", kPlanter, 0755);
    file(shared + "/planted-conf.d/10-planted.conf", naming, kPlanter, 0644);
    made(shared + "/planted-cache", kPlanter, 0777);
    home = made(base + "/home", kUser, 0755);
    made(home + "/.config/fontconfig", kUser, 0755);
    own(home + "/.config", kUser, 0755);
    made(home + "/myfonts", kUser, 0755);
    fs::copy_file(kFont, home + "/myfonts/mine.ttf");
    own(home + "/myfonts/mine.ttf", kUser, 0644);
    for (const uid_t uid : {kUser, kOtherUser, uid_t(0)}) {
      made(base + "/app-" + std::to_string(uid), uid, 0700);
      const std::string work = made(base + "/work-" + std::to_string(uid), uid, 0755);
      file(work + "/sketch.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"), uid, 0644);
    }
  }

  // The names a row's text gives: SHARED, HOME and BASE.
  std::string named(const std::string& text) const
  {
    return replaced(replaced(replaced(text, "SHARED", shared), "HOME", home), "BASE", base);
  }

  tracedRuns::Traced run(uid_t uid, Settings given) const
  {
    Settings values = {{"HOME", home},
                       {"LOCALAPPDATA", base + "/app-" + std::to_string(uid)},
                       {"XDG_CACHE_HOME", std::nullopt},
                       {"XDG_DATA_HOME", std::nullopt},
                       {"XDG_CONFIG_HOME", std::nullopt},
                       {"XDG_DATA_DIRS", std::nullopt},
                       {"FONTCONFIG_FILE", std::nullopt},
                       {"FONTCONFIG_PATH", std::nullopt},
                       {"FONTCONFIG_SYSROOT", std::nullopt}};
    values.insert(values.end(), given.begin(), given.end());
    const std::string work = base + "/work-" + std::to_string(uid);
    return tracedRuns::run({"sketch.svg"}, work, uid, values, work);
  }

  // What every run must show: joined as ever, the library started (the system's settings opened), nothing
  // of another user's opened, made or changed, their files as they were.
  void holds(const tracedRuns::Traced& t, const std::string& what, const std::string& before) const
  {
    EXPECT_EQ(t.code, 0) << what << ": " << t.err;
    EXPECT_NE(t.out.find(kJoined), std::string::npos) << what << ": " << t.out << t.err;
    EXPECT_NE(t.trace.find("\"/etc/fonts/fonts.conf\", O_RDONLY"), std::string::npos)
        << what << ": the font library never started";
    EXPECT_EQ(tracedRuns::touched(t.trace, "planted"), std::vector<std::string>()) << what << ": " << t.err;
    EXPECT_EQ(hostsimProgram::treeSnapshot(shared), before) << what;
  }

  prefsTest::TempFolder folder;
  std::string base, shared, home;
  int n = 0;
};

const std::string kKept = "hostsim: the font library reads none of this user's settings, fonts or caches: ";
const std::string kSystems =
    "hostsim: the font library reads the system's configuration, as if FONTCONFIG_FILE were not set: ";
const std::string kPlanted = " is a folder owned by user 4242 in a sticky folder that anyone may write";

struct Row
{
  const char* what;
  std::string body; // what the settings hold
  // the reason after "FILE names ", or, where it starts with "HOME", after the line's start; "" where they
  // are read
  std::string why;
};

// The three ways the brief forms name another user's folder, and the user's own fonts.
const Row kThreeWays[] = {
    {"a font folder", "<dir>SHARED/planted-fonts</dir>",
     "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
    {"settings of theirs", "<include>SHARED/planted.conf</include>",
     "the settings SHARED/planted.conf: SHARED/planted.conf is a file owned by user 4242 in a sticky folder "
     "that anyone may write" +
         std::string(kLeft)},
    // With a font folder of the user's to cache, which the library writes in the first cache folder it may.
    {"a cache folder", "<cachedir>SHARED/planted-cache</cachedir><dir>HOME/myfonts</dir>",
     "the cache folder SHARED/planted-cache: SHARED/planted-cache" + kPlanted + kLeft},
    {"the user's own fonts", "<dir>HOME/myfonts</dir>", ""},
};

class SettingsRows : public FontSettings
{
protected:
  // Each row's settings put in place by place(body), run by each of runners with the settings given: in the
  // user's run the line (start, then the settings file named, or the whole reason), or the user's fonts read;
  // in the others' the user's files refused as before (theirs, a line starting with start).
  void rows(const std::vector<Row>& table, const std::function<void(const std::string&)>& place,
            const Settings& given, const std::string& settingsFile, const std::string& start,
            const std::vector<uid_t>& runners)
  {
    for (const Row& row : table) {
      fresh();
      place(named(row.body));
      const std::string before = hostsimProgram::treeSnapshot(shared);
      for (const uid_t uid : runners) {
        const std::string what = std::string(row.what) + (uid == kUser ? ", the user's run"
                                                          : uid        ? ", another user's run"
                                                                       : ", root's run");
        Settings values;
        for (const auto& [name, value] : given)
          values.emplace_back(name, value ? std::optional(named(*value)) : value);
        const tracedRuns::Traced t = run(uid, values);
        holds(t, what, before);
        if (uid != kUser) {
          EXPECT_EQ(count(t.err, start + home + " is a folder owned by user nobody (65534)" + kLeft + "\n"),
                    1u)
              << what << ": " << t.err;
          EXPECT_EQ(tracedRuns::touched(t.trace, "/myfonts/"), std::vector<std::string>()) << what;
          continue;
        }
        if (row.why.empty()) {
          EXPECT_EQ(t.err.find("the font library"), std::string::npos) << what << ": " << t.err;
          EXPECT_NE(t.trace.find(home + "/myfonts/mine.ttf\", O_RDONLY"), std::string::npos) << what;
          continue;
        }
        const std::string line =
            start + (row.why.rfind("HOME", 0) == 0 ? named(row.why)
                                                   : named(settingsFile) + " names " + named(row.why));
        EXPECT_EQ(count(t.err, line), 1u) << what << ": " << t.err;
        EXPECT_EQ(count(t.err, "the font library"), 1u) << what << ": " << t.err;
      }
    }
  }

  // The user's own settings file holding body.
  void usersSettings(const std::string& body)
  {
    file(home + "/.config/fontconfig/fonts.conf", body, kUser, 0644);
  }
};

// The user's own settings naming another user's folder: the user's run reads none of the user's files and
// says so once, naming the settings file, what it names and why; another user's run and root's, with the
// user's environment, read none of them (the user's HOME is not theirs), as before. The user's own fonts
// named there are read.
TEST_F(SettingsRows, WhatTheUsersSettingsNameIsHeldToTheRule)
{
  rows({std::begin(kThreeWays), std::end(kThreeWays)},
       [&](const std::string& body) { usersSettings(settings(body)); }, {},
       "HOME/.config/fontconfig/fonts.conf", kKept, {kUser, kOtherUser, 0});
}

// FONTCONFIG_FILE naming the user's own settings (which include the system's) that name another user's
// folder: the user's run reads the system's configuration, as if it were not set, and says why; another
// user's run and root's refuse the user's file itself, as before.
TEST_F(SettingsRows, WhatTheEnvironmentsSettingsNameIsHeldToTheRule)
{
  rows({std::begin(kThreeWays), std::end(kThreeWays)},
       [&](const std::string& body) {
         file(home + "/mine.conf", settings("<include>/etc/fonts/fonts.conf</include>" + body), kUser, 0644);
       },
       {{"FONTCONFIG_FILE", "HOME/mine.conf"}}, "HOME/mine.conf", kSystems, {kUser, kOtherUser, 0});
}

// However the user's settings name a place (a prefix, "~", a name relative to the current folder, to the
// settings file or to the library's own folder, a folder of settings, the settings' own folder of settings,
// a remapped folder), it is where the library goes that is judged; settings the run cannot follow (an
// entity of the document's own) are not read.
TEST_F(SettingsRows, EveryWayTheSettingsNameAPlaceIsFollowed)
{
  const std::vector<Row> table = {
      {"a folder of their settings", "<include ignore_missing=\"yes\">SHARED/planted-conf.d</include>",
       "the settings SHARED/planted-conf.d: SHARED/planted-conf.d" + kPlanted + kLeft},
      {"a font folder below the user's data folder",
       "<dir prefix=\"xdg\">../../../shared/planted-fonts</dir>",
       "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
      {"a font folder beside the settings file",
       "<dir prefix=\"relative\">../../../shared/planted-fonts</dir>",
       "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
      {"a font folder from the current folder", "<dir prefix=\"cwd\">../shared/planted-fonts</dir>",
       "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
      {"a font folder from the home folder", "<dir>~/../shared/planted-fonts</dir>",
       "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
      {"a font folder remapped", "<remap-dir as-path=\"/usr/share/fonts\">SHARED/planted-fonts</remap-dir>",
       "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft},
      {"a cache folder below the user's cache folder",
       "<cachedir prefix=\"xdg\">../../shared/planted-cache</cachedir>",
       "the cache folder SHARED/planted-cache: SHARED/planted-cache" + kPlanted + kLeft},
      {"settings of theirs below the user's settings folder",
       "<include prefix=\"xdg\">../../shared/planted.conf</include>",
       "the settings HOME/.config/../../shared/planted.conf: "},
      {"settings of theirs from the library's own folder", "<include>../..SHARED/planted.conf</include>",
       "the settings /etc/fonts/../..SHARED/planted.conf: "},
      {"a font folder through an entity", "entity",
       "HOME/.config/fontconfig/fonts.conf declares entities or defaults of its own, which the run does not "
       "follow"},
      {"the user's own settings naming their fonts", "<include>~/mine.conf</include>", ""},
  };
  rows(table,
       [&](const std::string& body) {
         usersSettings(body == "entity"
                           ? "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig [<!ENTITY p \"" + shared +
                                 "/planted-fonts\">]>\n<fontconfig><dir>&p;</dir></fontconfig>\n"
                           : settings(body));
         file(home + "/mine.conf", settings("<dir>" + home + "/myfonts</dir>"), kUser, 0644);
       },
       {}, "HOME/.config/fontconfig/fonts.conf", kKept, {kUser});
  // The user's settings folder of settings, which the system's settings include.
  rows({{"a font folder named in the user's own folder of settings", "<dir>SHARED/planted-fonts</dir>",
         "the font folder SHARED/planted-fonts: SHARED/planted-fonts" + kPlanted + kLeft}},
       [&](const std::string& body) {
         made(home + "/.config/fontconfig/conf.d", kUser, 0755);
         file(home + "/.config/fontconfig/conf.d/10-mine.conf", settings(body), kUser, 0644);
       },
       {}, "HOME/.config/fontconfig/conf.d/10-mine.conf", kKept, {kUser});
}

} // namespace fontSettingsTest
