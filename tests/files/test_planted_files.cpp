// The run's own files beside the drawings: the preference file, the font cache and the font library's
// settings, fonts and caches, under a HOME (or LOCALAPPDATA) that is a folder others may write, as an
// account whose home is the system's temporary folder has it. What another user put there first (a
// folder, a file, a link of theirs to their file, to their folder, to a name not yet made) is neither read
// nor written nor made into, in the user's run or root's with the user's environment: the run goes on with
// the defaults, or without the cache, and says once what is in the way and whose it is. The user's own
// folders there are used. A folder's group counts as others unless the system's databases show it to hold
// the folder's owner alone; and the user's font folders are checked at any depth, to a bound. These tests
// take root: the user is nobody, the other user 4242; where two users share a group, both are accounts the
// tests make.
#include "files/grants.h"
#include "files/inPlaceRuns.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plantedFilesTest {

namespace fs = std::filesystem;

using grants::Accounts;
using hostsimProgram::Finished;
using hostsimProgram::kNobody;
using hostsimProgram::Program;
using hostsimProgram::treeSnapshot;
using inPlaceRuns::Environment;
using ownedPaths::count;
using ownedPaths::made;
using ownedPaths::own;
using prefsTest::readBytes;
using prefsTest::writeBytes;

constexpr uid_t kUser = kNobody;
constexpr uid_t kOther = 4242;
const char* const kTheirs = "{\"Prefs\": {\"pDist\": 50}}\r\n";
const char* const kDefaults = "12 paths in, 6 out, 6 joins made";
const char* const kTheirValues = "12 paths in, 4 out, 8 joins made";
const char* const kLeft = ": it is left as it is";
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Folders down to the preference file's, each the owner's with mode, and the file, mode fileMode.
void prefTree(const std::string& top, const std::string& below, uid_t owner, mode_t mode, mode_t fileMode,
              const std::string& bytes = kTheirs)
{
  std::string path = top;
  fs::create_directory(path);
  own(path, owner, mode);
  for (size_t at = 0; at <= below.size();) {
    const size_t end = below.find('/', at) == std::string::npos ? below.size() : below.find('/', at);
    path += "/" + below.substr(at, end - at);
    fs::create_directory(path);
    own(path, owner, mode);
    at = end + 1;
  }
  const std::string file = path + "/Preferences";
  writeBytes(file, bytes);
  own(file, owner, fileMode);
}

std::string stateOf(const std::string& path)
{
  return fs::exists(fs::symlink_status(path)) ? treeSnapshot(path) : path + " missing\n";
}

// The line that says the font library reads none of the user's files, and why.
std::string fontsKept(const std::string& why)
{
  return "hostsim: the font library reads none of this user's settings, fonts or caches: " + why + "\n";
}

// "NAME (NUMBER)", as the lines name a user of the system's user database.
std::string shownUser(uid_t uid)
{
  const passwd* entry = ::getpwuid(uid);
  return (entry ? std::string(entry->pw_name) : "?") + " (" + std::to_string(uid) + ")";
}

// The file's bytes hold text.
bool holds(const std::string& path, const std::string& text)
{
  return readBytes(path).find(text) != std::string::npos;
}

// A place below HOME where another user puts something first.
struct Place
{
  const char* name;  // below HOME
  const char* below; // the folders their folder holds on the way, to a preference file of theirs
  bool prefs, cache; // whose lines the run says beside the font library's
  bool fontSettings; // what they put there is the font library's settings
};


class PlantedFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "runs as the user beside another user's files, and root's run: "
                   << hostsimProgram::whyNoOtherUser();
    ::chmod(folder.path().c_str(), 0755);
    work = folder.file("work");
    fs::create_directory(work);
    own(work, kUser, 0755);
    writeBytes(work + "/sketch.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
    own(work + "/sketch.svg", kUser, 0644);
  }

  // A folder others may write, root's: sticky as the system's temporary folder, or plain.
  std::string shared(const std::string& name, bool sticky) const
  {
    const std::string path = folder.file(name);
    fs::create_directory(path);
    ::chmod(path.c_str(), sticky ? 01777 : 0777);
    return path;
  }

  Program start(bool asUser, const std::string& home,
                const std::optional<std::string>& appData = std::nullopt, const std::string& knob = "",
                const std::vector<std::string>& args = {"sketch.svg"},
                const std::optional<std::string>& cache = std::nullopt, uid_t user = kUser)
  {
    fs::remove(work + "/sketch-joined.svg");
    std::vector<std::pair<std::string, std::optional<std::string>>> values = {
        {"HOME", home},
        {"XDG_CACHE_HOME", cache},
        {"XDG_DATA_HOME", std::nullopt},
        {"XDG_CONFIG_HOME", std::nullopt},
        {"XDG_DATA_DIRS", std::nullopt},
        {"FONTCONFIG_FILE", std::nullopt},
        {"FONTCONFIG_PATH", std::nullopt},
        {"FONTCONFIG_SYSROOT", std::nullopt},
        {"LOCALAPPDATA", appData},
        {"QORWIN_FILE_SIGNAL", knob.empty() ? std::nullopt : std::optional(knob)}};
    for (auto& [name, value] : values)
      if (const auto given = fontSettings.find(name); given != fontSettings.end())
        value = given->second;
    const Environment environment(values);
    hostsimProgram::Options options;
    options.folder = work;
    options.asOtherUser = asUser;
    options.user = user;
    options.cacheInScratch = false;
    return Program(args, options, folder.path());
  }

  void plantedRows(const Place& place);

  prefsTest::TempFolder folder;
  std::string work;
  int n = 0;
  // The font library's settings of the environment the runs are given (by default, none).
  std::map<std::string, std::string> fontSettings;
};

// Each kind of thing another user can put first on the way to each of the run's own files, in a sticky
// folder and a plain one that others may write, for the user's run and root's: nothing of theirs is read
// (the defaults join), written or made into (their files as they were, byte for byte, owner and mode), and
// the run says once what it met: the name, its kind and its owner.
void PlantedFiles::plantedRows(const Place& place)
{
  enum Kind
  {
    Folder,
    File,
    LinkToFile,
    LinkToFolder,
    LinkToNothing
  };
  const struct
  {
    Kind kind;
    const char* what;
    const char* planted; // as the line names it
  } kinds[] = {
      {Folder, "their folder", "folder"},
      {File, "their file", "file"},
      {LinkToFile, "a link of theirs to their file", "link"},
      {LinkToFolder, "a link of theirs to their folder", "link"},
      {LinkToNothing, "a link of theirs to a name not yet made", "link"},
  };
  for (const bool sticky : {true, false})
    for (const auto& kind : kinds)
      for (const bool asUser : {true, false}) {
        const std::string home = shared("home-" + std::to_string(++n), sticky);
        const std::string at = home + "/" + place.name;
        const std::string theirFolder = home + "/their-folder", theirFile = home + "/their-file";
        const std::string nothing = home + "/not-yet";
        prefTree(theirFolder, *place.below ? place.below : "x", kOther, 0777, 0666);
        writeBytes(theirFile, kTheirs);
        // Settings of theirs that name a font folder and a cache folder of theirs, which the font library
        // would scan and write its cache into, were they read.
        const std::string theirFonts = home + "/their-fonts";
        if (place.fontSettings) {
          const std::string settings = "<fontconfig><dir>" + theirFonts + "/fonts</dir><cachedir>" +
                                       theirFonts + "/cache</cachedir></fontconfig>\n";
          writeBytes(theirFile, settings);
          writeBytes(theirFolder + "/50-theirs.conf", settings);
          own(theirFolder + "/50-theirs.conf", kOther, 0666);
          for (const char* each : {"", "/fonts", "/cache"}) {
            fs::create_directory(theirFonts + each);
            own(theirFonts + each, kOther, 0777);
          }
          std::error_code ec;
          if (fs::copy_file(kFont, theirFonts + "/fonts/theirs.ttf", ec))
            own(theirFonts + "/fonts/theirs.ttf", kOther, 0666);
        }
        own(theirFile, kOther, kind.kind == File ? 0600 : 0666);
        switch (kind.kind) {
        case Folder:
          fs::rename(theirFolder, at);
          break;
        case File:
          fs::rename(theirFile, at);
          break;
        case LinkToFile:
          fs::create_symlink(theirFile, at);
          break;
        case LinkToFolder:
          fs::create_symlink(theirFolder, at);
          break;
        case LinkToNothing:
          fs::create_symlink(nothing, at);
          break;
        }
        own(at, kOther, 0777);
        if (kind.kind == File)
          ::chmod(at.c_str(), sticky ? 0666 : 0640);
        const std::string what = std::string(kind.what) + " at HOME/" + place.name + " in a " +
                                 (sticky ? "sticky" : "plain") + " folder others may write, " +
                                 (asUser ? "the user's run" : "root's run");
        const auto state = [&] {
          return stateOf(at) + stateOf(theirFolder) + stateOf(theirFile) + stateOf(nothing) +
                 stateOf(theirFonts);
        };
        const std::string before = state();

        const Finished f = start(asUser, home).finish();
        EXPECT_EQ(f.code, 0) << what << ": " << f.err;
        EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
        EXPECT_EQ(state(), before) << what;
        if (!sticky) {
          // A plain folder others may write is on the way to every one of the run's own files: it is named
          // itself, whatever is in it.
          const std::string plain = home + " is a folder that others may write";
          EXPECT_EQ(
              count(f.err, "hostsim: the font library reads none of this user's settings, fonts or caches: " +
                               plain + kLeft + "\n"),
              1u)
              << what << ": " << f.err;
          EXPECT_EQ(count(f.err, "hostsim: " + plain + kLeft + "\n"), 1u) << what << ": " << f.err;
          EXPECT_EQ(count(f.err, "hostsim: the font cache is not kept in " + home +
                                     "/.cache/qorwin/font-faces: " + plain + "\n"),
                    1u)
              << what << ": " << f.err;
          EXPECT_EQ(count(f.err, plain), 3u) << what << ": " << f.err;
          continue;
        }
        const std::string met =
            at + " is a " + kind.planted + " owned by user 4242 in a sticky folder that anyone may write";
        const std::string fonts = "hostsim: the font library reads none of this user's settings, fonts or "
                                  "caches: " +
                                  met + kLeft + "\n";
        EXPECT_EQ(count(f.err, fonts), 1u) << what << ": " << f.err;
        if (place.prefs) {
          EXPECT_EQ(count(f.err, "hostsim: " + met + kLeft + "\n"), 1u) << what << ": " << f.err;
          EXPECT_NE(f.err.find("hostsim: alert: Junctate cannot keep its settings"), std::string::npos)
              << what << ": " << f.err;
        }
        if (place.cache) {
          EXPECT_EQ(count(f.err, "hostsim: the font cache is not kept in " + at +
                                     "/qorwin/font-faces: " + met + "\n"),
                    1u)
              << what << ": " << f.err;
        }
        // Said once, in the lines above alone.
        EXPECT_EQ(count(f.err, met), place.prefs || place.cache ? 2u : 1u) << what << ": " << f.err;
      }
}

TEST_F(PlantedFiles, OnTheWayToThePreferenceFile)
{
  plantedRows({".local", "share/Tessfold/Junctate 16", true, false, false});
}

TEST_F(PlantedFiles, OnTheWayToTheFontCache)
{
  plantedRows({".cache", "qorwin", false, true, false});
}

TEST_F(PlantedFiles, TheFontLibrarysSettings)
{
  plantedRows({".fonts.conf", "", false, false, true});
  plantedRows({".config", "fontconfig", false, false, false});
}

// The user's own folders in a sticky folder others may write are the user's run's: their values are read,
// and the file it rewrites keeps its mode. (A preference file others may write is not the user's alone: it
// is left as it is, as the rule for the run's own files has it.)
TEST_F(PlantedFiles, TheUsersOwnPreferenceFoldersInAStickyFolderAreUsed)
{
  for (const mode_t mode : {mode_t(0644), mode_t(0600)}) {
    const std::string home = shared("home-" + std::to_string(mode), true);
    prefTree(home + "/.local", "share/Tessfold/Junctate 16", kUser, 0755, mode);
    const std::string file = home + "/.local/share/Tessfold/Junctate 16/Preferences";
    const Finished f = start(true, home).finish();
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(f.out.find(kTheirValues), std::string::npos) << f.out;
    EXPECT_EQ(f.err.find(kLeft), std::string::npos) << f.err;
    struct stat info
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kUser);
    EXPECT_EQ(info.st_mode & 07777, mode & 0755) << std::oct << mode;
    EXPECT_NE(readBytes(file).find("\"pDist\":50"), std::string::npos) << readBytes(file);
  }
}

// Root's run with the user's own LOCALAPPDATA (the user's folder, in a sticky folder others may write)
// uses the user's preferences, and leaves them the user's. With LOCALAPPDATA the sticky folder itself,
// which names no user, the user's folder there is not root's run's to use.
TEST_F(PlantedFiles, RootsRunUsesTheUsersOwnLocalAppDataOnlyWhereItNamesThem)
{
  const std::string shared = this->shared("shared", true);
  const std::string mine = shared + "/mine";
  prefTree(mine, "Tessfold/Junctate 16", kUser, 0700, 0600);

  const Finished used = start(false, shared, mine).finish();
  EXPECT_EQ(used.code, 0) << used.err;
  EXPECT_NE(used.out.find(kTheirValues), std::string::npos) << used.out;
  EXPECT_EQ(used.err.find(kLeft), std::string::npos) << used.err;
  for (const auto& entry : fs::recursive_directory_iterator(mine))
    EXPECT_TRUE(hostsimProgram::ownedBy(entry.path(), kUser));

  fs::rename(mine + "/Tessfold", shared + "/Tessfold");
  const std::string before = treeSnapshot(shared + "/Tessfold");
  // A value typed in that run applies to it, and is not stored.
  const Finished refused =
      start(false, shared, shared, "",
            {"--open", "sketch.svg", "--select", "all", "--type", "Distance=50", "--click", "Junctate"})
          .finish();
  EXPECT_EQ(refused.code, 0) << refused.err;
  EXPECT_NE(refused.out.find(kTheirValues), std::string::npos) << refused.out;
  EXPECT_NE(refused.err.find("changes to them last only until the host quits"), std::string::npos)
      << refused.err;
  EXPECT_NE(
      refused.err.find("hostsim: " + shared +
                       "/Tessfold is a folder owned by user nobody (65534) in a sticky folder that anyone "
                       "may write" +
                       kLeft),
      std::string::npos)
      << refused.err;
  EXPECT_EQ(treeSnapshot(shared + "/Tessfold"), before);
}

// What is on the way swapped while the run reads it: in the user's own LOCALAPPDATA, a sticky folder of
// theirs that anyone may write, the preference file replaced by another user's as the run is about to open
// it. The run reads nothing of theirs and writes nothing into it, and says so.
TEST_F(PlantedFiles, AFileSwappedInWhileTheRunReadsItIsNotUsed)
{
  for (const bool asUser : {true, false}) {
    const std::string home = shared(asUser ? "home-user" : "home-root", true);
    const std::string mine = home + "/mine";
    prefTree(mine, "Tessfold/Junctate 16", kUser, 0755, 0600, "{\"Prefs\": {\"pDist\": 0.05}}\r\n");
    const std::string folder = mine + "/Tessfold/Junctate 16";
    ::chmod(folder.c_str(), 01777);
    const std::string theirs = home + "/theirs";
    writeBytes(theirs, kTheirs);
    own(theirs, kOther, 0666);
    Program program = start(asUser, home, mine, std::to_string(SIGSTOP) + "@read:Preferences");
    ASSERT_TRUE(program.stopped());
    fs::rename(theirs, folder + "/Preferences");
    const std::string before = treeSnapshot(folder + "/Preferences");
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_NE(f.out.find(kDefaults), std::string::npos) << f.out;
    EXPECT_EQ(treeSnapshot(folder + "/Preferences"), before);
    EXPECT_NE(
        f.err.find("hostsim: " + folder +
                   "/Preferences is a file owned by user 4242 in a sticky folder that anyone may write" +
                   kLeft),
        std::string::npos)
        << f.err;
  }
}

// The preference file's folder, the user's, sticky, anyone may write: what is at the preference file's name
// when the run moves its file there or away is judged as it is then, not as an earlier look found it. Another
// file of the user's put there after the run read the old one's mode is replaced by no wider a file; an
// unreadable preference file that another user's has replaced, as the run is about to set it aside, is
// left as it is, and said.
TEST_F(PlantedFiles, WhatIsAtThePreferenceFilesNameWhenItIsMovedIsWhatIsJudged)
{
  const std::string home = shared("home", true);
  const std::string mine = home + "/mine";
  prefTree(mine, "Tessfold/Junctate 16", kUser, 0755, 0644, "{\"Prefs\": {\"pDist\": 0.05}}\r\n");
  const std::string folder = mine + "/Tessfold/Junctate 16";
  ::chmod(folder.c_str(), 01777);
  writeBytes(folder + "/private", "the user's own");
  own(folder + "/private", kUser, 0600);
  Program program = start(true, home, mine, std::to_string(SIGSTOP) + "@write:Preferences");
  ASSERT_TRUE(program.stopped());
  fs::rename(folder + "/private", folder + "/Preferences");
  program.resume();
  Finished f = program.finish();
  EXPECT_EQ(f.code, 0) << f.err;
  struct stat info
  {
  };
  ASSERT_EQ(::stat((folder + "/Preferences").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u) << std::oct << (info.st_mode & 07777);
  EXPECT_NE(readBytes(folder + "/Preferences").find("\"pDist\""), std::string::npos);

  // Not JSON, so set aside; theirs put in its place as it is moved.
  writeBytes(folder + "/Preferences", "not the user's settings");
  own(folder + "/Preferences", kUser, 0644);
  Program aside = start(true, home, mine, std::to_string(SIGSTOP) + "@write:Preferences.unreadable");
  ASSERT_TRUE(aside.stopped());
  fs::remove(folder + "/Preferences");
  writeBytes(folder + "/Preferences", kTheirs);
  own(folder + "/Preferences", kOther, 0666);
  const std::string before = treeSnapshot(folder + "/Preferences");
  aside.resume();
  f = aside.finish();
  EXPECT_EQ(f.code, 0) << f.err;
  EXPECT_EQ(treeSnapshot(folder + "/Preferences"), before);
  EXPECT_FALSE(fs::exists(folder + "/Preferences.unreadable"));
  EXPECT_NE(f.err.find("hostsim: " + folder +
                       "/Preferences is a file owned by user 4242 in a sticky folder that anyone may write" +
                       kLeft),
            std::string::npos)
      << f.err;
}

} // namespace plantedFilesTest

namespace plantedFilesTest {

// A folder's group counts as others unless the system's databases show it to hold the folder's owner
// alone: a group of the owner's own name that lists no other member and is no other user's primary group.
// The user's LOCALAPPDATA and XDG_CACHE_HOME, 0775 of the row's group, hold the other user's preference
// folders (0755, their "pDist": 50) and font cache: where the group may hold another user, neither the
// user's run nor root's with the user's environment uses them, each saying so; where it holds the user
// alone, the folders are the user's own, and the user's own preference folders and cache there are used.
TEST_F(PlantedFiles, AGroupAnotherUserMayBeInCountsAsOthers)
{
  const struct Row
  {
    const char* what;
    // The groups by name ("u" and "o" those of the users' own names; "" where the row makes no accounts:
    // the user nobody, the other user 4242, the folders' group a number the system names no group).
    const char *usersGroup, *othersGroup, *listsThem;
    bool others;
  } rows[] = {
      {"a group of neither's name, both users' primary group", "team", "team", "", true},
      {"the group of the user's name, the other user's primary group too", "u", "u", "", true},
      {"the group of the user's name, listing the other user", "u", "o", "u", true},
      {"a group the system does not name", "", "", "", true},
      {"the group of the user's name and no one else's", "u", "o", "", false},
  };
  gid_t unnamed = 4343;
  while (::getgrgid(unnamed))
    ++unnamed;
  const char* const emptyCache = "qorwin font faces 1\n";
  bool skipped = false;
  int r = 0;
  for (const Row& row : rows) {
    const std::string tag = std::to_string(++r);
    Accounts accounts;
    uid_t user = kUser, other = kOther;
    gid_t group = unnamed;
    if (*row.usersGroup) {
      if (!Accounts::canMake()) {
        skipped = true;
        continue;
      }
      for (const std::string& each : {std::string(row.usersGroup), std::string(row.othersGroup)})
        if (!::getgrnam(Accounts::name(tag + each).c_str()))
          accounts.group(tag + each);
      user = accounts.user(tag + "u", tag + row.usersGroup);
      other = accounts.user(tag + "o", tag + row.othersGroup, *row.listsThem ? tag + row.listsThem : "");
      group = ::getpwuid(user) ? ::getpwuid(user)->pw_gid : gid_t(-1);
      ASSERT_NE(other, uid_t(-1)) << row.what;
    }
    const std::string theirName =
        *row.usersGroup ? Accounts::name(tag + "o") + " (" + std::to_string(other) + ")" : "4242";
    for (const bool asUser : {true, false}) {
      const std::string what = std::string(row.what) + (asUser ? ", the user's run" : ", root's run");
      const std::string home = folder.file("group-" + tag + (asUser ? "-user" : "-root"));
      const std::string appData = home + "/data", cache = home + "/cache";
      for (const std::string& each : {home, appData, cache}) {
        fs::create_directory(each);
        ASSERT_EQ(::chown(each.c_str(), user, each == home ? user : group), 0) << each;
        ::chmod(each.c_str(), each == home ? 0755 : 0775);
      }
      ASSERT_EQ(::chown(work.c_str(), user, user), 0);
      // Theirs where the group may hold them; else the user's own, which the user's group alone may write.
      const uid_t planter = row.others ? other : user;
      prefTree(appData + "/Tessfold", "Junctate 16", planter, 0755, 0644);
      fs::create_directory(cache + "/qorwin");
      own(cache + "/qorwin", planter, 0755);
      writeBytes(cache + "/qorwin/font-faces", emptyCache);
      own(cache + "/qorwin/font-faces", planter, 0644);
      const auto state = [&] {
        return treeSnapshot(appData + "/Tessfold") + treeSnapshot(cache + "/qorwin");
      };
      const std::string before = state();

      const Finished f = start(asUser, home, appData, "", {"sketch.svg"}, cache, user).finish();
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      if (!row.others) {
        EXPECT_NE(f.out.find(kTheirValues), std::string::npos) << what << ": " << f.out;
        // Root's run reaches the font library's files of the user through no folder the user may change.
        const std::string fonts = fontsKept(home + " is a folder owned by user " + shownUser(user) + kLeft);
        EXPECT_EQ(count(f.err, fonts), asUser ? 0u : 1u) << what << ": " << f.err;
        EXPECT_EQ(count(f.err, kLeft), asUser ? 0u : 1u) << what << ": " << f.err;
        EXPECT_EQ(f.err.find("the font cache is not kept"), std::string::npos) << what << ": " << f.err;
        continue;
      }
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      EXPECT_EQ(state(), before) << what;
      // The folders others may write are named in the user's run; root's takes no start folder others may
      // write as the user's, and names the user's home above them.
      const std::string prefsMet = asUser ? appData + " is a folder that others may write"
                                          : home + " is a folder owned by user " + shownUser(user);
      const std::string cacheMet = asUser ? cache + " is a folder that others may write" : prefsMet;
      EXPECT_EQ(count(f.err, "hostsim: " + prefsMet + kLeft + "\n"), 1u) << what << ": " << f.err;
      EXPECT_EQ(count(f.err, "hostsim: the font cache is not kept in " + cache +
                                 "/qorwin/font-faces: " + cacheMet + "\n"),
                1u)
          << what << ": " << f.err;
    }
  }
  ASSERT_EQ(::chown(work.c_str(), kUser, kUser), 0);
  if (skipped)
    GTEST_SKIP()
        << "the rows of two users sharing a group make accounts with the system's useradd and groupadd, "
           "which are not here";
}

// Root's run lets the names of the owner of the folder the preference path starts from pass only where
// others may not write that folder; a start folder not made yet is its nearest folder's that is there.
// The user's LOCALAPPDATA not made yet, below their folder in a sticky folder anyone may write, is made
// the user's, with no line; another user's folder that others may write, named as LOCALAPPDATA, does not
// make their preference folders there root's run's to use.
TEST_F(PlantedFiles, RootsRunTakesTheStartFoldersOwnerOnlyWhereOthersMayNotWriteIt)
{
  const std::string mine = shared("shared", true) + "/mine";
  fs::create_directory(mine);
  own(mine, kUser, 0755);
  const std::string notYet = mine + "/data";
  const Finished made = start(false, mine, notYet).finish();
  EXPECT_EQ(made.code, 0) << made.err;
  // The font library's files of the user are not root's run's: the user may move their folder.
  EXPECT_EQ(count(made.err, fontsKept(mine +
                                      " is a folder owned by user nobody (65534) in a sticky folder "
                                      "that anyone may write" +
                                      kLeft)),
            1u)
      << made.err;
  EXPECT_EQ(count(made.err, kLeft), 1u) << made.err;
  ASSERT_TRUE(fs::exists(notYet + "/Tessfold/Junctate 16/Preferences"));
  for (const auto& entry : fs::recursive_directory_iterator(notYet))
    EXPECT_TRUE(hostsimProgram::ownedBy(entry.path(), kUser)) << entry.path();

  gid_t unnamed = 4343;
  while (::getgrgid(unnamed))
    ++unnamed;
  const struct
  {
    const char* what;
    mode_t mode;
    gid_t group;
  } rows[] = {{"anyone may write", 0777, kOther},
              {"a group the system does not name may write", 0775, unnamed}};
  for (const auto& row : rows) {
    const std::string theirs = folder.file(std::string("theirs-") + std::to_string(row.mode));
    fs::create_directory(theirs);
    prefTree(theirs + "/Tessfold", "Junctate 16", kOther, 0755, 0644);
    ASSERT_EQ(::chown(theirs.c_str(), kOther, row.group), 0);
    ::chmod(theirs.c_str(), row.mode);
    const std::string before = treeSnapshot(theirs);
    const Finished f = start(false, work, theirs).finish();
    EXPECT_EQ(f.code, 0) << row.what << ": " << f.err;
    EXPECT_NE(f.out.find(kDefaults), std::string::npos) << row.what << ": " << f.out;
    EXPECT_EQ(treeSnapshot(theirs), before) << row.what;
    EXPECT_EQ(count(f.err, "hostsim: " + theirs + " is a folder owned by user 4242" + kLeft + "\n"), 1u)
        << row.what << ": " << f.err;
  }
}

} // namespace plantedFilesTest

namespace plantedFilesTest {

// The user's font folders are checked at any depth, to a bound: a folder among them that others may write
// keeps the font library from every one of the user's settings, fonts and caches (named by what another
// user put in it where there is something, else by itself), as does a tree deeper or larger than the check
// goes through; the run says why once, and reads the system's fonts all the same. Within the bound the
// user's own fonts are read. The run's font cache names each font file it read.
TEST_F(PlantedFiles, TheUsersFontFoldersAreCheckedAtAnyDepthToABound)
{
  if (!fs::exists(kFont))
    GTEST_SKIP() << "a font file of the system's is needed: " << kFont;
  // Folders a, b, c... n deep below top, the user's, the last of mode last: the deepest.
  const auto folders = [](const std::string& top, int n, mode_t last = 0755) {
    std::string path = top;
    for (int i = 0; i < n; ++i) {
      path += "/" + std::string(1, char('a' + i));
      fs::create_directory(path);
      own(path, kUser, i == n - 1 ? last : 0755);
    }
    return path;
  };
  const auto font = [](const std::string& path, uid_t owner) {
    fs::copy_file(kFont, path);
    own(path, owner, 0644);
  };
  const auto theirFontAt = [&](int depth) {
    return [&, depth](const std::string& fonts) {
      font(folders(fonts, depth, 0777) + "/theirs.ttf", kOther);
      font(fonts + "/mine.ttf", kUser);
    };
  };
  const std::string left = " in a folder that others may write: it is left as it is";
  const std::string deeper = "FONTS holds folders more than 16 levels down, deeper than they are checked";
  const struct Row
  {
    const char* what;
    std::function<void(const std::string& fonts)> make;
    std::string why;  // what the line says, FONTS the fonts folder; empty where they are read
    std::string mine; // the user's own font below the fonts folder, which the cache names where it is read
    bool rootsToo = false; // root's run with the user's environment too, where the user's names count
  } rows[] = {
      {"their font in fonts/a", theirFontAt(1), "FONTS/a/theirs.ttf is a file owned by user 4242" + left,
       "mine.ttf", true},
      {"their font in fonts/a/b", theirFontAt(2), "FONTS/a/b/theirs.ttf is a file owned by user 4242" + left,
       "mine.ttf", true},
      {"their font in fonts/a/b/c", theirFontAt(3),
       "FONTS/a/b/c/theirs.ttf is a file owned by user 4242" + left, "mine.ttf", true},
      {"the user's font alone in fonts/a/b/c",
       [&](const std::string& fonts) { font(folders(fonts, 3, 0777) + "/mine.ttf", kUser); },
       "FONTS/a/b/c is a folder that others may write: it is left as it is", "a/b/c/mine.ttf", true},
      {"the user's font 16 folders down",
       [&](const std::string& fonts) { font(folders(fonts, 16) + "/mine.ttf", kUser); }, "",
       "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/mine.ttf"},
      {"the user's font 17 folders down",
       [&](const std::string& fonts) { font(folders(fonts, 17) + "/mine.ttf", kUser); }, deeper,
       "a/b/c/d/e/f/g/h/i/j/k/l/m/n/o/p/q/mine.ttf"},
      {"a link of the user's in fonts to fonts",
       [&](const std::string& fonts) {
         font(fonts + "/mine.ttf", kUser);
         fs::create_directory_symlink(".", fonts + "/again");
         own(fonts + "/again", kUser, 0);
       },
       deeper, "mine.ttf"},
      {"20002 names",
       [&](const std::string& fonts) {
         font(fonts + "/mine.ttf", kUser);
         const std::string many = folders(fonts, 1);
         for (int i = 0; i < 20000; ++i)
           ::close(::open((many + "/" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
       },
       "FONTS holds more than 20000 names, more than are checked", "mine.ttf"},
  };
  for (const Row& row : rows)
    for (const bool asUser : {true, false}) {
      if (!asUser && !row.rootsToo)
        continue;
      const std::string what = std::string(row.what) + (asUser ? ", the user's run" : ", root's run");
      const std::string home = folder.file("fonts-" + std::to_string(++n));
      std::string fonts = home;
      for (const char* each : {"", "/.local", "/share", "/fonts"}) {
        fonts += each;
        fs::create_directory(fonts);
        own(fonts, kUser, 0755);
      }
      row.make(fonts);
      const Finished f = start(asUser, home).finish();
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
      const std::string cache = home + "/.cache/qorwin/font-faces";
      EXPECT_TRUE(holds(cache, "/usr/share/fonts/")) << what << ": the system's fonts are read";
      EXPECT_EQ(holds(cache, fonts + "/" + row.mine), row.why.empty()) << what;
      EXPECT_FALSE(holds(cache, "theirs.ttf")) << what;
      if (row.why.empty()) {
        EXPECT_EQ(f.err.find("the font library"), std::string::npos) << what << ": " << f.err;
        continue;
      }
      std::string why = row.why;
      why.replace(why.find("FONTS"), 5, fonts);
      EXPECT_EQ(
          count(f.err, "hostsim: the font library reads none of this user's settings, fonts or caches: " +
                           why + "\n"),
          1u)
          << what << ": " << f.err;
      EXPECT_EQ(count(f.err, "the font library"), 1u) << what << ": " << f.err;
    }
}

// The font library reaches the user's files by name, long after the run looked at them: it goes there only
// where no one but the user and root may change the way. A folder on the way that others may write (HOME's
// folder, or one a link of the user's leads into), a sticky one where a name on the way is not there yet
// (anyone may make it first), a folder or font of another user's below the user's fonts, and in root's run
// the user's own folders keep it from all of the user's files, with a line: it then neither reads the user's
// font nor writes its cache in the user's cache folder, or where the user's settings name. The user's own
// HOME in a sticky folder is used: the font read, its cache written there.
TEST_F(PlantedFiles, TheFontLibraryGoesOnlyWhereNoOneElseMayChangeTheWay)
{
  if (!fs::exists(kFont))
    GTEST_SKIP() << "a font file of the system's is needed: " << kFont;
  const std::string rootOnly = made(folder.file("root-only"), 0, 0700);
  const struct Row
  {
    const char* what;
    bool asUser;
    mode_t base;                                         // the mode of BASE, a folder of root's
    std::function<std::string(const std::string&)> home; // makes HOME in BASE
    std::function<void(const std::string&)> more;        // what HOME holds besides the user's font
    std::string why; // the line's reason (HOME, BASE, FONTS the names); empty where the user's files are read
  } rows[] = {
      {"the user's HOME in a plain folder others may write", true, 0777,
       [&](const std::string& base) { return made(base + "/home", kUser, 0755); }, nullptr,
       "BASE is a folder that others may write" + std::string(kLeft)},
      {"HOME a sticky folder anyone may write", true, 01777, [](const std::string& base) { return base; },
       nullptr, "HOME/.config is not there, in a sticky folder that anyone may write"},
      {"the user's HOME in a sticky folder anyone may write", true, 01777,
       [&](const std::string& base) { return made(base + "/home", kUser, 0755); }, nullptr, ""},
      {"a link of the user's on the way, into a plain folder others may write", true, 0755,
       [&](const std::string& base) {
         const std::string home = made(base + "/home", kUser, 0755);
         fs::create_directory_symlink(made(made(base + "/shared", 0, 0777) + "/cache", kUser, 0700),
                                      home + "/.cache");
         own(home + "/.cache", kUser, 0);
         return home;
       },
       nullptr, "BASE/shared is a folder that others may write" + std::string(kLeft)},
      {"a folder of another user's below the user's fonts", true, 0755,
       [&](const std::string& base) { return made(base + "/home", kUser, 0755); },
       [&](const std::string& home) {
         const std::string theirs = made(home + "/.local/share/fonts/theirs", kOther, 0755);
         fs::copy_file(kFont, theirs + "/theirs.ttf");
         own(theirs + "/theirs.ttf", kOther, 0644);
       },
       "FONTS/theirs is a folder owned by user 4242" + std::string(kLeft)},
      {"a font of another user's among the user's fonts", true, 0755,
       [&](const std::string& base) { return made(base + "/home", kUser, 0755); },
       [&](const std::string& home) {
         fs::copy_file(kFont, home + "/.local/share/fonts/theirs.ttf");
         own(home + "/.local/share/fonts/theirs.ttf", kOther, 0644);
       },
       "FONTS/theirs.ttf is a file owned by user 4242" + std::string(kLeft)},
      {"root's run, the user's own HOME whose settings name a cache folder in a folder only root may write",
       false, 0755, [&](const std::string& base) { return made(base + "/home", kUser, 0755); },
       [&](const std::string& home) {
         const std::string settings = made(made(home + "/.config", kUser, 0755) + "/fontconfig", kUser, 0755);
         writeBytes(settings + "/fonts.conf",
                    "<fontconfig><cachedir>" + rootOnly + "/made</cachedir></fontconfig>\n");
         own(settings + "/fonts.conf", kUser, 0644);
       },
       "HOME is a folder owned by user nobody (65534)" + std::string(kLeft)},
  };
  for (const Row& row : rows) {
    const std::string base = made(folder.file("way-" + std::to_string(++n)), 0, row.base);
    const std::string home = row.home(base);
    std::string fonts = home;
    for (const char* each : {"/.local", "/share", "/fonts"})
      fonts = made(fonts + each, kUser, 0755);
    fs::copy_file(kFont, fonts + "/mine.ttf");
    own(fonts + "/mine.ttf", kUser, 0644);
    if (row.more)
      row.more(home);
    const std::string what = row.what;
    const Finished f = start(row.asUser, home).finish();
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
    const bool read = row.why.empty();
    EXPECT_EQ(holds(home + "/.cache/qorwin/font-faces", fonts + "/mine.ttf"), read) << what;
    EXPECT_FALSE(holds(home + "/.cache/qorwin/font-faces", "theirs.ttf")) << what;
    EXPECT_EQ(fs::exists(home + "/.cache/fontconfig"), read) << what << ": the font library's cache";
    EXPECT_FALSE(fs::exists(rootOnly + "/made")) << what;
    if (read) {
      EXPECT_EQ(f.err.find("the font library"), std::string::npos) << what << ": " << f.err;
      continue;
    }
    std::string why = row.why;
    for (const auto& [name, path] :
         {std::pair<std::string, std::string>{"HOME", home}, {"BASE", base}, {"FONTS", fonts}})
      if (const std::size_t at = why.find(name); at != std::string::npos)
        why.replace(at, name.size(), path);
    EXPECT_EQ(count(f.err, fontsKept(why)), 1u) << what << ": " << f.err;
    EXPECT_EQ(count(f.err, "the font library"), 1u) << what << ": " << f.err;
  }
}

// The font library's configuration as the environment names it (FONTCONFIG_FILE, FONTCONFIG_PATH,
// FONTCONFIG_SYSROOT), the data folders it takes fonts from with the user's files (XDG_DATA_DIRS), and the
// user's XDG folders named relatively (the library takes them from the current folder, or the settings' from
// its own folder) pass the rule the user's own files do: where a file or folder they name, or a folder on the
// way to it, is one another user may change (in root's run, the user too), the run reads the system's
// configuration, or none of the user's files, with one line; a configuration of the running user's own, or
// root's, is read. The settings used name a folder of fonts (its font read) and a cache folder (made by the
// library).
TEST_F(PlantedFiles, TheFontLibrarysConfigurationFromTheEnvironmentPassesTheSameRule)
{
  if (!fs::exists(kFont))
    GTEST_SKIP() << "a font file of the system's is needed: " << kFont;
  const std::string rootOnly = made(folder.file("root-only"), 0, 0700);
  const std::string listed = made(folder.file("listed"), 0, 0755);
  fs::copy_file(kFont, listed + "/listed.ttf");
  own(listed + "/listed.ttf", 0, 0644);
  // The settings at path, owner's with mode: the font folder above, and a cache in made-N below cacheIn.
  std::string madeCache;
  const auto settings = [&](const std::string& path, uid_t owner, mode_t mode, const std::string& cacheIn) {
    madeCache = cacheIn + "/made-" + std::to_string(n);
    writeBytes(path,
               "<fontconfig><dir>" + listed + "</dir><cachedir>" + madeCache + "</cachedir></fontconfig>\n");
    own(path, owner, mode);
    return path;
  };
  using Settings = std::map<std::string, std::string>;
  const std::string left = kLeft;
  const std::string asIf = "reads the system's configuration, as if ";
  const struct Row
  {
    const char* what;
    bool asUser;
    std::function<Settings(const std::string& base, const std::string& home)> make;
    std::string why; // the line after "the font library " (BASE, HOME the names); empty where they are read
  } rows[] = {
      {"the user's own settings file", true,
       [&](const std::string&, const std::string& home) {
         return Settings{{"FONTCONFIG_FILE", settings(home + "/mine.conf", kUser, 0644, home)}};
       },
       ""},
      {"a settings file in a folder others may write", true,
       [&](const std::string& base, const std::string& home) {
         return Settings{
             {"FONTCONFIG_FILE", settings(made(base + "/shared", 0, 0777) + "/fonts.conf", 0, 0644, home)}};
       },
       asIf + "FONTCONFIG_FILE were not set: BASE/shared is a folder that others may write" + left},
      {"another user's settings file in a folder of root's", true,
       [&](const std::string& base, const std::string& home) {
         return Settings{{"FONTCONFIG_FILE", settings(base + "/theirs.conf", kOther, 0644, home)}};
       },
       asIf + "FONTCONFIG_FILE were not set: BASE/theirs.conf is a file owned by user 4242" + left},
      {"a relative settings file name leading out of the library's folder into a folder others may write",
       true,
       [&](const std::string& base, const std::string& home) {
         settings(made(base + "/shared", 0, 0777) + "/fonts.conf", 0, 0644, home);
         return Settings{{"FONTCONFIG_FILE", "../.." + base + "/shared/fonts.conf"}};
       },
       asIf + "FONTCONFIG_FILE were not set: BASE/shared is a folder that others may write" + left},
      {"a settings folder others may write", true,
       [&](const std::string& base, const std::string& home) {
         settings(made(base + "/shared", 0, 0777) + "/fonts.conf", 0, 0644, home);
         return Settings{{"FONTCONFIG_PATH", base + "/shared"}, {"FONTCONFIG_FILE", "fonts.conf"}};
       },
       asIf + "FONTCONFIG_PATH were not set: BASE/shared is a folder that others may write" + left},
      {"a root folder of the settings that others may write", true,
       [&](const std::string& base, const std::string& home) {
         const std::string root = made(base + "/root", 0, 0755);
         settings(made(made(root + "/etc", 0, 0777) + "/fonts", 0, 0755) + "/fonts.conf", 0, 0644, home);
         return Settings{{"FONTCONFIG_SYSROOT", root}};
       },
       asIf + "FONTCONFIG_SYSROOT were not set: BASE/root/etc is a folder that others may write" + left},
      {"a data folder of fonts others may write", true,
       [&](const std::string& base, const std::string&) {
         const std::string data = made(base + "/data", 0, 0777);
         fs::create_directory_symlink(listed, data + "/fonts");
         return Settings{{"XDG_DATA_DIRS", data + ":/usr/share"}};
       },
       "reads none of this user's settings, fonts or caches: BASE/data is a folder that others may write" +
           left},
      {"a data folder of fonts of root's", true,
       [&](const std::string& base, const std::string&) {
         const std::string data = made(base + "/data", 0, 0755);
         fs::create_directory_symlink(listed, data + "/fonts");
         return Settings{{"XDG_DATA_DIRS", data}};
       },
       ""},
      {"a relative data folder, from the current folder, that others may write", true,
       [&](const std::string& base, const std::string&) {
         fs::create_directory_symlink(listed, made(base + "/data", 0, 0777) + "/fonts");
         return Settings{{"XDG_DATA_HOME", "../" + fs::path(base).filename().string() + "/data"}};
       },
       "reads none of this user's settings, fonts or caches: BASE/data is a folder that others may write" +
           left},
      {"a relative settings folder, from the library's own, that others may write", true,
       [&](const std::string& base, const std::string& home) {
         settings(made(made(base + "/settings", 0, 0777) + "/fontconfig", 0, 0755) + "/fonts.conf", 0, 0644,
                  home);
         return Settings{{"XDG_CONFIG_HOME", "../.." + base + "/settings"}};
       },
       "reads none of this user's settings, fonts or caches: BASE/settings is a folder that others may "
       "write" +
           left},
      {"root's run, the user's settings file naming a cache folder in a folder only root may write", false,
       [&](const std::string&, const std::string& home) {
         return Settings{{"FONTCONFIG_FILE", settings(home + "/mine.conf", kUser, 0644, rootOnly)}};
       },
       asIf + "FONTCONFIG_FILE were not set: HOME is a folder owned by user nobody (65534)" + left},
      {"root's run, the user's settings file named from the user's home", false,
       [&](const std::string&, const std::string& home) {
         settings(home + "/mine.conf", kUser, 0644, rootOnly);
         return Settings{{"FONTCONFIG_FILE", "~/mine.conf"}};
       },
       asIf +
           "FONTCONFIG_FILE were not set: ~/mine.conf is in this user's home, whose files it does not read"},
      {"root's run, root's own settings file", false,
       [&](const std::string& base, const std::string&) {
         return Settings{{"FONTCONFIG_FILE", settings(base + "/root.conf", 0, 0644, rootOnly)}};
       },
       ""},
  };
  for (const Row& row : rows) {
    const std::string base = made(folder.file("named-" + std::to_string(++n)), 0, 0755);
    const std::string home = made(base + "/home", kUser, 0755);
    madeCache.clear();
    const Settings given = row.make(base, home);
    fontSettings = given;
    const std::string what = row.what;
    const Finished f = start(row.asUser, home).finish();
    fontSettings.clear();
    EXPECT_EQ(f.code, 0) << what << ": " << f.err;
    EXPECT_NE(f.out.find(kDefaults), std::string::npos) << what << ": " << f.out;
    const bool read = row.why.empty();
    const std::string cache = home + "/.cache/qorwin/font-faces";
    EXPECT_EQ(holds(cache, "/listed.ttf"), read) << what;
    EXPECT_EQ(holds(cache, "/usr/share/fonts/"), !read || given.count("XDG_DATA_DIRS"))
        << what << ": the system's fonts";
    if (!madeCache.empty()) {
      EXPECT_EQ(fs::exists(madeCache), read) << what << ": the library's cache where the settings say";
    }
    // In root's run the user's HOME keeps the user's own files from the library, with a line of its own.
    const std::size_t lines = (row.asUser ? 0 : 1) + (read ? 0 : 1);
    EXPECT_EQ(count(f.err, "the font library"), lines) << what << ": " << f.err;
    if (read)
      continue;
    std::string why = row.why;
    for (const auto& [name, path] : {std::pair<std::string, std::string>{"HOME", home}, {"BASE", base}})
      if (const std::size_t at = why.find(name); at != std::string::npos)
        why.replace(at, name.size(), path);
    EXPECT_EQ(count(f.err, "hostsim: the font library " + why + "\n"), 1u) << what << ": " << f.err;
  }
}

} // namespace plantedFilesTest
