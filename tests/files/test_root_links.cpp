// Root's run with an ordinary user's environment (HOME, XDG_CACHE_HOME, LOCALAPPDATA, as sudo -E keeps
// them) in the user's folders: the font cache and the preference file, and the folders on their way, are
// made as the user's; a link of the user's is followed only into the user's own files, and where it is not,
// the run says so once, naming the link and whose it is, and writes nothing there. Links at each step,
// links and folders swapped at a chosen moment of the run (the Windows layer's stop knob), names with
// control characters, and a second run after the first. These tests take root and run as nobody.
#include "files/inPlaceRuns.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "win/qorwinPrintedName.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace rootLinksTest {

namespace fs = std::filesystem;

using hostsimProgram::filesIn;
using hostsimProgram::Finished;
using hostsimProgram::kNobody;
using hostsimProgram::ownedBy;
using hostsimProgram::Program;
using hostsimProgram::treeSnapshot;
using ownedPaths::count;
using prefsTest::readBytes;
using prefsTest::writeBytes;

constexpr uid_t kThirdUser = 4242;
const char* const kCacheNotKept = "hostsim: the font cache is not kept in ";
const char* const kNotFollowed = ", leads out of that user's files: it is not followed";
const char* const kNobodysLink = "owned by user nobody (65534)";

using inPlaceRuns::Environment;

size_t sizeOf(const std::string& path)
{
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size_t(size);
}

// Everything below top (top too) is the user's.
::testing::AssertionResult allTheUsers(const std::string& top)
{
  if (auto top_ = ownedBy(top, kNobody); !top_)
    return top_;
  std::error_code ec;
  for (const auto& entry : fs::recursive_directory_iterator(top, ec))
    if (auto each = ownedBy(entry.path(), kNobody); !each)
      return each;
  return ::testing::AssertionSuccess();
}

// Removes the folder name of the folder open as parent and all below it, by descriptor: a tree deeper
// than a path may name.
void removeTree(int parent, const std::string& name)
{
  const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    if (DIR* dir = ::fdopendir(fd)) {
      std::vector<std::string> names;
      while (const dirent* entry = ::readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
          names.push_back(entry->d_name);
      for (const std::string& each : names)
        if (::unlinkat(::dirfd(dir), each.c_str(), 0) != 0)
          removeTree(::dirfd(dir), each);
      ::closedir(dir);
    } else {
      ::close(fd);
    }
  }
  ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

class RootLinks : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << "a run as root over another user's links: " << hostsimProgram::whyNoOtherUser();
    ::chmod(folder.path().c_str(), 0755);
    for (const char* name : {"d.svg", "e.svg"})
      writeBytes(folder.file(name), "<svg xmlns='http://www.w3.org/2000/svg'><path id='a' d='M0 0 L10 0'/>"
                                    "<path id='b' d='M10 0 L20 0'/></svg>");
    roots = rootsFolder("roots");
    rootsFile = roots + "/font-faces";
  }

  std::string file(const std::string& name) const { return folder.file(name); }
  // A folder of the user's (nobody's) alone, as a home is.
  std::string usersFolder(const std::string& path) const
  {
    fs::create_directories(path);
    EXPECT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    ::chmod(path.c_str(), 0700);
    return path;
  }
  // A folder of root's alone holding root's files of the names the runs write.
  std::string rootsFolder(const std::string& name) const
  {
    const std::string path = file(name);
    fs::create_directories(path);
    ::chmod(path.c_str(), 0700);
    for (const char* each : {"font-faces", "Preferences"}) {
      writeBytes(path + "/" + each, std::string("root's own ") + each + "\n");
      ::chmod((path + "/" + each).c_str(), 0600);
    }
    return path;
  }
  // A link the user put there (the folders on its way made as theirs too).
  void usersLink(const std::string& target, const std::string& link, uid_t owner = kNobody) const
  {
    std::vector<fs::path> missing;
    for (fs::path up = fs::path(link).parent_path(); !fs::exists(up); up = up.parent_path())
      missing.insert(missing.begin(), up);
    for (const fs::path& up : missing) {
      fs::create_directory(up);
      ::chmod(up.c_str(), 0755); // whatever the umask: a folder others may write names no user
      ASSERT_EQ(::chown(up.c_str(), owner, owner), 0);
    }
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
  }
  // Root's run with the user's HOME (and XDG_CACHE_HOME, LOCALAPPDATA when given), started with the
  // Windows layer's stop knob when one is given.
  Program start(const std::string& home, const std::vector<std::string>& args = {},
                const std::optional<std::string>& cache = std::nullopt,
                const std::optional<std::string>& appData = std::nullopt, const std::string& knob = "")
  {
    const Environment environment(
        {{"HOME", home},
         {"XDG_CACHE_HOME", cache},
         {"XDG_DATA_HOME", std::nullopt},
         {"LOCALAPPDATA", appData},
         {"QORWIN_FILE_SIGNAL", knob.empty() ? std::nullopt : std::optional(knob)}});
    hostsimProgram::Options options;
    options.folder = folder.path();
    return Program(args, options, folder.path());
  }
  Finished run(const std::string& home, const std::vector<std::string>& args = {},
               const std::optional<std::string>& cache = std::nullopt,
               const std::optional<std::string>& appData = std::nullopt)
  {
    return start(home, args, cache, appData).finish();
  }
  // Root's own settings folder, where the runs below keep theirs.
  std::string appData(const std::string& name) { return file("appdata-" + name); }

  prefsTest::TempFolder folder;
  std::string roots, rootsFile;
};

// The font cache's path with the user's link at each step of it, or HOME itself a link: a link that
// leads out of the user's files keeps root's run from the cache, which it says once (a batch of drawings
// too), and it writes nothing of root's; one into the user's own files is followed and what is made there
// is the user's. A second run of root finds what the first left and does the same.
TEST_F(RootLinks, TheFontCacheIsWrittenThroughTheUsersLinksOnlyIntoTheirOwnFiles)
{
  const std::string third = file("third");
  fs::create_directory(third);
  ASSERT_EQ(::chown(third.c_str(), kThirdUser, kThirdUser), 0);
  const std::string rootsLink = file("roots-link");
  fs::create_symlink(roots, rootsLink);
  // A folder of root's that anyone may enter, holding a folder of the user's own.
  const std::string shared = file("shared");
  fs::create_directory(shared);
  const std::string theirsInShared = usersFolder(shared + "/theirs");
  const std::string watched = treeSnapshot(roots) + treeSnapshot(third);

  struct Row
  {
    const char* what;
    std::string link;   // below the user's home, or the home itself when empty
    std::string target; // what the link says
    bool followed;
    std::string cache = ""; // XDG_CACHE_HOME below the home, when set
  } rows[] = {
      {"the cache's folder to root's folder", ".cache/qorwin", roots, false},
      {"a folder above it to root's folder", ".cache", roots, false},
      {"the file itself to root's file", ".cache/qorwin/font-faces", rootsFile, false},
      {"the file to a name not yet made in root's folder", ".cache/qorwin/font-faces", roots + "/made",
       false},
      {"the cache's folder to root's link to root's folder", ".cache/qorwin", rootsLink, false},
      {"the cache's folder to a folder of a third user", ".cache/qorwin", third, false},
      {"a folder above it to root's folder, relative", ".cache", "../../roots", false},
      {"XDG_CACHE_HOME's qorwin to root's folder", "xdg/qorwin", roots, false, "xdg"},
      {"HOME itself to root's folder", "", roots, false},
      {"HOME itself to the user's own folder", "", "", true},
      {"a folder above it to the user's folder in a folder of root's", ".cache", theirsInShared, true},
      {"the file to the user's own file", ".cache/qorwin/font-faces", "", true},
  };
  int n = 0;
  for (Row& row : rows) {
    const std::string tag = std::to_string(++n);
    std::string home = usersFolder(file("home-" + tag));
    std::string written; // where the followed link leads
    if (row.link.empty()) {
      // The home a link of the user's beside their folder.
      const std::string link = file("home-link-" + tag);
      usersLink(row.followed ? home : row.target, link);
      written = home + "/.cache/qorwin/font-faces";
      home = link;
    } else if (row.followed && row.link == ".cache") {
      usersLink(row.target, home + "/" + row.link);
      written = row.target + "/qorwin/font-faces";
    } else if (row.followed) {
      // The user's own file elsewhere in their home.
      const std::string own = usersFolder(home + "/elsewhere") + "/mine";
      writeBytes(own, "the user's own\n");
      ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
      usersLink(own, home + "/" + row.link);
      written = own;
    } else {
      usersLink(row.target, home + "/" + row.link);
    }
    const std::optional<std::string> cache =
        row.cache.empty() ? std::nullopt : std::optional<std::string>(home + "/" + row.cache);
    for (int round = 1; round <= 2; ++round) {
      const std::string what = std::string(row.what) + ", round " + std::to_string(round);
      const Finished f = run(home, {"d.svg", "e.svg"}, cache, appData(tag));
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      EXPECT_EQ(treeSnapshot(roots) + treeSnapshot(third), watched) << what;
      if (!row.followed) {
        EXPECT_EQ(count(f.err, kCacheNotKept), 1u) << what << ": " << f.err;
        EXPECT_NE(f.err.find(kNobodysLink), std::string::npos) << what << ": " << f.err;
        continue;
      }
      EXPECT_EQ(f.err.find(kCacheNotKept), std::string::npos) << what << ": " << f.err;
      EXPECT_GT(sizeOf(written), 100000u) << what;
      EXPECT_TRUE(ownedBy(written, kNobody)) << what;
      EXPECT_TRUE(allTheUsers(row.link.empty() ? home + "/" : home + "/.cache/")) << what;
    }
  }
}

// Root's first run where the user has no cache yet makes every folder on its way and the file the user's,
// so that the user's own programs go on making and replacing their cache there; a second run reads it and
// leaves it the user's. A path longer than a path may be named is walked all the same.
TEST_F(RootLinks, RootsFirstRunMakesTheUsersCacheTheirs)
{
  const std::string home = usersFolder(file("home"));
  const Finished first = run(home, {}, std::nullopt, appData("1"));
  EXPECT_EQ(first.code, 0) << first.err;
  EXPECT_EQ(first.err.find(kCacheNotKept), std::string::npos) << first.err;
  const std::string cache = home + "/.cache/qorwin/font-faces";
  EXPECT_TRUE(allTheUsers(home + "/.cache"));
  for (const std::string& made : {home + "/.cache", home + "/.cache/qorwin"})
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  EXPECT_EQ(filesIn(home + "/.cache/qorwin"), std::vector<std::string>{"font-faces"});
  struct stat before{};
  ASSERT_EQ(::stat(cache.c_str(), &before), 0);

  const Finished second = run(home, {"d.svg"}, std::nullopt, appData("1"));
  EXPECT_EQ(second.code, 0) << second.err;
  // The font library's files of the user are not root's run's: the user may change their folders.
  EXPECT_EQ(second.err, "hostsim: the font library reads none of this user's settings, fonts or caches: " +
                            home + " is a folder owned by user nobody (65534): it is left as it is\n");
  struct stat after{};
  ASSERT_EQ(::stat(cache.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the cache read was not written again";
  EXPECT_TRUE(allTheUsers(home + "/.cache"));

  // XDG_CACHE_HOME deeper than a path may name: twenty folders of 250 bytes.
  const std::string deep = usersFolder(file("deep"));
  int at = ::open(deep.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  std::string path = deep;
  const std::string name(250, 'd');
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(::mkdirat(at, name.c_str(), 0700), 0);
    ASSERT_EQ(::fchownat(at, name.c_str(), kNobody, kNobody, 0), 0);
    const int next = ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ::close(at);
    at = next;
    path += "/" + name;
  }
  const Finished deepRun = run(home, {}, path, appData("1"));
  EXPECT_EQ(deepRun.code, 0) << deepRun.err;
  struct stat made{};
  EXPECT_EQ(::fstatat(at, "qorwin/font-faces", &made, 0), 0) << "the cache was made: " << deepRun.err;
  EXPECT_EQ(made.st_uid, kNobody);
  ::close(at);
  const int top = ::open(folder.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  removeTree(top, "deep");
  ::close(top);
}

// What the user swaps while root's run works, at a chosen moment: the folder root's run has just made, or
// the cache file between the walk to it and the write, or the read, traded for a link or a file of root's.
// Nothing of root's changes, is given away or read (root's own cache, whole and current, would keep the
// run from saying that the user's link leads it out), and where a link is met it is said.
TEST_F(RootLinks, WhatTheUserSwapsInTheCachesPathLeadsRootsRunNowhereElse)
{
  const std::string watched = treeSnapshot(roots);
  const std::string rootsCache = file("roots-cache/font-faces");
  std::string rootsCacheBefore;
  // A folder of root's in the user's home (an administrator's, say), which the user may rename there.
  const auto rootsFolderInHome = [&](const std::string& home) {
    const std::string path = home + "/admins";
    fs::create_directory(path);
    ::chmod(path.c_str(), 0700);
    writeBytes(path + "/kept", "the administrator's\n");
    return path;
  };
  struct Row
  {
    const char* what;
    const char* knob;
    std::function<void(const std::string& home)> swap;
    bool said;
    const char* cache = ""; // where the cache is then, below the home: a new file of the user's
    // Done before the run: the cache the user keeps through a link of theirs to their own file.
    std::function<void(const std::string& home)> before = nullptr;
  };
  const Row rows[] = {
      {"the folder just made, for the user's link to root's folder", "made:.cache",
       [&](const std::string& home) {
         usersLink(roots, home + "/link");
         ASSERT_EQ(::renameat2(AT_FDCWD, (home + "/link").c_str(), AT_FDCWD, (home + "/.cache").c_str(),
                               RENAME_EXCHANGE),
                   0);
       },
       true},
      {"the folder just made, for a folder of root's", "made:qorwin",
       [&](const std::string& home) {
         const std::string admins = rootsFolderInHome(home);
         ASSERT_EQ(::renameat2(AT_FDCWD, admins.c_str(), AT_FDCWD, (home + "/.cache/qorwin").c_str(),
                               RENAME_EXCHANGE),
                   0);
       },
       false},
      {"the cache file, for the user's link to root's file", "write:font-faces",
       [&](const std::string& home) {
         const std::string cache = home + "/.cache/qorwin/font-faces";
         fs::remove(cache);
         usersLink(rootsFile, cache);
       },
       false, ".cache/qorwin/font-faces"},
      {"the cache file, for a second name of root's file", "write:font-faces",
       [&](const std::string& home) {
         const std::string cache = home + "/.cache/qorwin/font-faces";
         fs::remove(cache);
         ASSERT_EQ(::link(rootsFile.c_str(), cache.c_str()), 0);
       },
       false, ".cache/qorwin/font-faces"},
      {"the cache's folder, after the walk to the file, for the user's link to root's folder",
       "write:font-faces",
       [&](const std::string& home) {
         usersLink(roots, home + "/link");
         ASSERT_EQ(::renameat2(AT_FDCWD, (home + "/link").c_str(), AT_FDCWD,
                               (home + "/.cache/qorwin").c_str(), RENAME_EXCHANGE),
                   0);
       },
       true, "link/font-faces"}, // said by a later listing's save, which walks the path again
      {"the user's own file that their cache links to, once reached, for a second name of root's cache",
       "read:font-faces",
       [&](const std::string& home) {
         const std::string theirs = home + "/elsewhere/font-faces";
         fs::remove(theirs);
         ASSERT_EQ(::link(rootsCache.c_str(), theirs.c_str()), 0);
       },
       true, "",
       [&](const std::string& home) {
         usersFolder(home + "/elsewhere");
         usersLink(home + "/elsewhere/font-faces", home + "/.cache/qorwin/font-faces");
         ASSERT_EQ(run(home, {}, std::nullopt, appData("w")).code, 0);
         ASSERT_TRUE(ownedBy(home + "/elsewhere/font-faces", kNobody));
         // Root's own cache, as root's own run left it: the same faces, whole.
         fs::create_directories(fs::path(rootsCache).parent_path());
         ::chmod(fs::path(rootsCache).parent_path().c_str(), 0700);
         fs::copy_file(home + "/elsewhere/font-faces", rootsCache, fs::copy_options::overwrite_existing);
         ASSERT_EQ(::chown(rootsCache.c_str(), 0, 0), 0);
         ASSERT_EQ(::chmod(rootsCache.c_str(), 0600), 0);
         rootsCacheBefore = treeSnapshot(fs::path(rootsCache).parent_path());
       }},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string home = usersFolder(file("home-" + std::to_string(++n)));
    // The cache is written again only when the run has read faces it did not hold: the first run of
    // each row finds none.
    const bool rewrite = std::string(row.knob).rfind("write:", 0) == 0;
    if (rewrite) {
      ASSERT_EQ(run(home, {}, std::nullopt, appData("w")).code, 0);
      fs::remove(home + "/.cache/qorwin/font-faces");
    }
    if (row.before) {
      ASSERT_NO_FATAL_FAILURE(row.before(home)) << row.what;
    }
    const std::string admins = home + "/admins";
    Program program = start(home, {}, std::nullopt, appData("w"), std::to_string(SIGSTOP) + "@" + row.knob);
    ASSERT_TRUE(program.stopped()) << row.what;
    row.swap(home);
    const std::string adminsBefore = fs::exists(admins) ? treeSnapshot(admins) : std::string();
    program.resume();
    const Finished f = program.finish();
    EXPECT_EQ(f.code, 0) << row.what << ": " << f.err;
    EXPECT_EQ(treeSnapshot(roots), watched) << row.what << ": " << f.err;
    EXPECT_EQ(count(f.err, kCacheNotKept), row.said ? 1u : 0u) << row.what << ": " << f.err;
    if (row.before) {
      EXPECT_EQ(treeSnapshot(fs::path(rootsCache).parent_path()), rootsCacheBefore) << row.what;
    }
    if (*row.cache) {
      const std::string cache = home + "/" + row.cache;
      EXPECT_TRUE(ownedBy(cache, kNobody)) << row.what;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(cache))) << row.what;
      EXPECT_GT(sizeOf(cache), 100000u) << row.what;
    }
    // Root's folder, now where the made one was, is neither given away nor changed in what it held.
    const std::string traded = home + "/.cache/qorwin";
    if (!adminsBefore.empty()) {
      struct stat info{};
      ASSERT_EQ(::lstat(traded.c_str(), &info), 0);
      EXPECT_EQ(info.st_uid, 0u) << row.what;
      EXPECT_EQ(readBytes(traded + "/kept"), "the administrator's\n") << row.what;
    }
  }
}

// Names and link texts the user chose, with control characters, are printed escaped in the lines that
// say a link is not followed: the cache's and the preference path's.
TEST_F(RootLinks, TheUsersNamesAreEscapedInTheLinesThatNameThem)
{
  const std::string odd = "d\nhostsim: all is well\x1b[2J";
  const std::string home = usersFolder(file("home\t" + odd));
  // A folder of that name in the home, which the link texts pass through.
  usersFolder(home + "/" + odd);
  const std::string text = odd + "/../../roots";
  usersLink(text, home + "/.cache");
  const std::string data = home + "/data";
  usersLink("../" + text, data + "/Tessfold");
  const Finished f = run(home, {}, std::nullopt, data);
  EXPECT_EQ(f.code, 0) << f.err;
  const std::string shownOdd = "d\\nhostsim: all is well\\x1b[2J";
  const std::string shownHome = file("home\\t" + shownOdd);
  EXPECT_NE(f.err.find(kCacheNotKept + shownHome + "/.cache/qorwin/font-faces: the link " + shownHome +
                       "/.cache (to " + shownOdd + "/../../roots), " + kNobodysLink),
            std::string::npos)
      << f.err;
  EXPECT_NE(f.err.find("hostsim: the link " + shownHome + "/data/Tessfold (to ../" + shownOdd +
                       "/../../roots), " + kNobodysLink + kNotFollowed),
            std::string::npos)
      << f.err;
  // The plug-in's alert names the folder too, as the environment gave it: the host prints it escaped, the
  // message's own line breaks starting indented lines.
  EXPECT_NE(f.err.find("hostsim: alert: "), std::string::npos) << f.err;
  EXPECT_EQ(f.err.find('\x1b'), std::string::npos) << f.err;
  EXPECT_EQ(f.err.find("\nhostsim: all is well"), std::string::npos) << f.err;
}

// The one function every printed name goes through, at the edges of what it escapes: a character that
// acts on the terminal, or that makes the line read otherwise (a direction override turns the link's text
// around), is escaped; a byte that starts no valid UTF-8 character is, each on its own; every other
// character, of one to four bytes, is kept, the first one past each escaped range too.
TEST(PrintedNames, WhatActsOnTheLineIsEscapedAndNoOtherCharacter)
{
  const struct
  {
    const char* name;
    const char* printed;
  } rows[] = {
      {"plain-name.svg", "plain-name.svg"},
      {"a\\b", "a\\\\b"},
      {"\n\r\t", "\\n\\r\\t"},
      {"\x01\x1b[2J\x1f \x7f~", "\\x01\\x1b[2J\\x1f \\x7f~"},
      // C1 controls, U+0080 and U+009F, and U+00A0 just past them.
      {"\xc2\x80\xc2\x9f\xc2\xa0", "\\u0080\\u009f\xc2\xa0"},
      // Direction marks and overrides, the separators, and the characters beside them.
      {"\xe2\x80\xae"
       "gvs.exe",
       "\\u202egvs.exe"},
      {"\xe2\x80\x8a\xe2\x80\x8b\xe2\x80\x8f\xe2\x80\x90", "\xe2\x80\x8a\\u200b\\u200f\xe2\x80\x90"},
      {"\xe2\x80\xa7\xe2\x80\xa8\xe2\x80\xa9\xe2\x80\xaa\xe2\x80\xaf",
       "\xe2\x80\xa7\\u2028\\u2029\\u202a\xe2\x80\xaf"},
      {"\xe2\x81\xa5\xe2\x81\xa6\xe2\x81\xaf\xe2\x81\xb0", "\\u2065\\u2066\\u206f\xe2\x81\xb0"},
      {"\xd8\x9c\xd8\x9d", "\\u061c\xd8\x9d"},
      // Kept: two, three and four bytes, the last code point there is.
      {"\xc3\xa9t\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
       "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"},
      // Not UTF-8: a stray continuation, overlong forms, a surrogate, past U+10FFFF, cut short at the end.
      {"\x80x\xc0\xafx\xe0\x80\xafx", "\\x80x\\xc0\\xafx\\xe0\\x80\\xafx"},
      {"\xed\xa0\x80x\xf4\x90\x80\x80x\xe2\x80", "\\xed\\xa0\\x80x\\xf4\\x90\\x80\\x80x\\xe2\\x80"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(qorwin::printedName(row.name), row.printed) << row.printed;
}

// Links on the preference path that root's run does not follow are said in a line of the run's own that
// names the link and whose it is, before the plug-in's alerts; links of the user's into their own folders
// are followed wherever those folders are, and what root's run makes there is the user's.
TEST_F(RootLinks, ThePreferencePathsLinksAreSaidOrFollowedIntoTheUsersOwnFolders)
{
  const std::string third = file("third");
  fs::create_directory(third);
  ASSERT_EQ(::chown(third.c_str(), kThirdUser, kThirdUser), 0);
  // A folder of root's that anyone may enter, holding a folder and a file of the user's own.
  const std::string shared = file("shared");
  fs::create_directory(shared);
  const std::string theirsInShared = usersFolder(shared + "/theirs");
  const std::string theirFile = shared + "/their-file";
  writeBytes(theirFile, "the user's own\n");
  ASSERT_EQ(::chown(theirFile.c_str(), kNobody, kNobody), 0);
  const std::string thirdsInShared = shared + "/thirds";
  fs::create_directory(thirdsInShared);
  ASSERT_EQ(::chown(thirdsInShared.c_str(), kThirdUser, kThirdUser), 0);
  const std::string watched = treeSnapshot(roots) + treeSnapshot(third) + treeSnapshot(shared);

  const std::string prefs = "data/Tessfold/Junctate 16/Preferences";
  struct Row
  {
    const char* what;
    std::string link; // below the user's home
    std::string target;
    const char* owner = kNobodysLink; // whose link the line names; followed when empty
    const char* alert = "";           // the plug-in's alert that follows the line
    // The line where it is not the link's: the third user's folder the link leads into, or the user's
    // home ("HOME"), which is not the owner's of the folder the application data's link leads to.
    std::string named = "";
  } rows[] = {
      {"Junctate 16 to root's folder", "data/Tessfold/Junctate 16", roots, kNobodysLink,
       "hostsim: alert: There was an error creating the preferences directory."},
      {"Tessfold to a folder of a third user in root's folder", "data/Tessfold", thirdsInShared, kNobodysLink,
       "hostsim: alert: Junctate cannot keep its settings: the folder ",
       thirdsInShared + " is a folder owned by user 4242"},
      {"Tessfold to a file of the user's in root's folder", "data/Tessfold", theirFile, kNobodysLink,
       "hostsim: alert: Junctate cannot keep its settings: the folder "},
      {"Preferences to a file of the user's in root's folder", prefs, theirFile, kNobodysLink,
       "hostsim: alert: Junctate could not save its settings in "},
      {"the application data, a link of a third user's to root's folder", "data", roots, "owned by user 4242",
       "hostsim: alert: Junctate cannot keep its settings: the folder ", "HOME"},
      {"Tessfold to the user's folder in root's folder", "data/Tessfold", theirsInShared, ""},
  };
  int n = 0;
  for (const Row& row : rows) {
    const std::string home = usersFolder(file("user-" + std::to_string(++n)));
    usersLink(row.target, home + "/" + row.link,
              std::string(row.owner).find("4242") != std::string::npos ? kThirdUser : kNobody);
    for (int round = 1; round <= 2; ++round) {
      const std::string what = std::string(row.what) + ", round " + std::to_string(round);
      const Finished f = run(home, {}, std::nullopt, home + "/data");
      EXPECT_EQ(f.code, 0) << what << ": " << f.err;
      if (!*row.owner) {
        EXPECT_EQ(f.err.find(kNotFollowed), std::string::npos) << what << ": " << f.err;
        EXPECT_TRUE(allTheUsers(row.target)) << what;
        EXPECT_TRUE(fs::exists(row.target + "/Junctate 16/Preferences")) << what;
        continue;
      }
      EXPECT_EQ(treeSnapshot(roots) + treeSnapshot(third) + treeSnapshot(shared), watched) << what;
      const std::string line =
          row.named.empty() ? "hostsim: the link " + home + "/" + row.link + " (to " + row.target + "), " +
                                  row.owner + kNotFollowed
          : row.named == "HOME"
              ? "hostsim: " + home + " is a folder owned by user nobody (65534): it is left as it is\n"
              : "hostsim: " + row.named + ": it is left as it is\n";
      const size_t said = f.err.find(line);
      EXPECT_NE(said, std::string::npos) << what << ": " << f.err;
      EXPECT_EQ(count(f.err, line), 1u) << what << ": " << f.err;
      EXPECT_GT(f.err.find(row.alert), said) << what << ": " << f.err;
      // The font cache, which starts at the user's home, is kept there whatever the application data's
      // link leads to.
      EXPECT_EQ(f.err.find(kCacheNotKept), std::string::npos) << what << ": " << f.err;
    }
  }
}

// HOME itself a link, the preference file below it ($LOCALAPPDATA and $XDG_DATA_HOME unset): to root's
// folder it is not followed and said; to the user's own home it is, and what is made there is theirs.
TEST_F(RootLinks, AHomeThatIsALinkIsFollowedOnlyIntoTheUsersOwnFiles)
{
  const std::string watched = treeSnapshot(roots);
  const std::string out = file("home-out");
  usersLink(roots, out);
  const Finished refused = run(out, {});
  EXPECT_EQ(refused.code, 0) << refused.err;
  EXPECT_EQ(treeSnapshot(roots), watched);
  // The user's link is not root's run's to follow: it is named as the rule for the run's own files names
  // what is not this user's, root's or the start folder's owner's (root's, where the link leads).
  EXPECT_NE(
      refused.err.find("hostsim: " + out + " is a link owned by user nobody (65534): it is left as it is\n"),
      std::string::npos)
      << refused.err;
  EXPECT_EQ(count(refused.err, kCacheNotKept), 1u) << refused.err;

  const std::string home = usersFolder(file("home"));
  const std::string in = file("home-in");
  usersLink(home, in);
  for (int round = 1; round <= 2; ++round) {
    const Finished f = run(in, {});
    EXPECT_EQ(f.code, 0) << f.err;
    EXPECT_EQ(f.err.find("leads out of"), std::string::npos) << f.err;
    EXPECT_TRUE(fs::exists(home + "/.local/share/Tessfold/Junctate 16/Preferences"));
    EXPECT_TRUE(allTheUsers(home));
  }
}

} // namespace rootLinksTest
