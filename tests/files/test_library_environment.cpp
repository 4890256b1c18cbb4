// Names of files the environment gives the libraries under the programs (the transfer library's key log, the
// TLS libraries' settings, the C library's converters) are held to the rule for the user's font
// files before any library starts: one that fails is put aside, with a line, and the trace of every name the
// run's processes open, make or change shows the library never went there. A run as root whose environment
// is a user's writes nowhere it names. Each run is one where the update check starts. These tests take
// root: the user is nobody, the one who plants 4242.
#include "files/grants.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"
#include "support/hostsimProgram.h"
#include "support/tracedRuns.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace libraryEnvironmentTest {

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
const char* const kJoined = "12 paths in, 6 out, 6 joins made";

class LibraryEnvironment : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!hostsimProgram::otherUserCanRun())
      GTEST_SKIP() << hostsimProgram::whyNoOtherUser();
    if (!tracedRuns::tracerFound())
      GTEST_SKIP() << "the system call tracer is needed: " << tracedRuns::kTracer;
    ::chmod(folder.path().c_str(), 0755);
  }

  // A fresh place for one row, holding $SHARED (a sticky folder anyone may write), $ROOTONLY (root's, 0700),
  // $THEIRS (the planter's, 0777, no sticky bit), $HOME (the user's), $ROOTHOME (root's, 0700, for root's
  // own environment), and for each runner a folder to work in and one for its preferences.
  void fresh()
  {
    base = made(folder.file("row-" + std::to_string(++n)), 0, 0755);
    made(base + "/shared", 0, 01777);
    made(base + "/rootonly", 0, 0700);
    made(base + "/theirs", kPlanter, 0777);
    made(base + "/home", kUser, 0755);
    made(base + "/roothome", 0, 0700);
    // Root's, 0700, but for an access list's entry that lets the planter write it.
    made(base + "/grantedhome", 0, 0700);
    ASSERT_TRUE(grants::setAcl(base + "/grantedhome", {{1, 7, grants::kNoId},
                                                       {2, 7, kPlanter},
                                                       {4, 0, grants::kNoId},
                                                       {16, 7, grants::kNoId},
                                                       {32, 0, grants::kNoId}}));
    for (const uid_t uid : {kUser, uid_t(0)}) {
      made(base + "/app-" + std::to_string(uid), uid, 0700);
      const std::string work = made(base + "/work-" + std::to_string(uid), uid, 0755);
      writeBytes(work + "/sketch.svg", readBytes(QOR_SOURCE_DIR "/examples/sketch.svg"));
      own(work + "/sketch.svg", uid, 0644);
    }
  }

  std::string named(const std::string& text) const
  {
    std::string out = text;
    for (const auto& [name, folder] : {std::pair<const char*, const char*>{"$SHARED", "/shared"},
                                       {"$ROOTONLY", "/rootonly"},
                                       {"$THEIRS", "/theirs"},
                                       {"$ROOTHOME", "/roothome"},
                                       {"$GRANTEDHOME", "/grantedhome"},
                                       {"$HOME", "/home"}})
      out = replaced(out, name, base + folder);
    return out;
  }

  // The user's run (uid the user's) or root's, with the environment's HOME home and settings given, every
  // name the other variables of the libraries give unset.
  tracedRuns::Traced run(uid_t uid, const std::string& home, const Settings& given) const
  {
    Settings values = {{"HOME", named(home)},
                       {"LOCALAPPDATA", base + "/app-" + std::to_string(uid)},
                       {"XDG_CACHE_HOME", std::nullopt},
                       {"XDG_CONFIG_HOME", std::nullopt},
                       {"XDG_DATA_HOME", std::nullopt},
                       {"SSLKEYLOGFILE", std::nullopt},
                       {"OPENSSL_CONF", std::nullopt},
                       {"GNUTLS_SYSTEM_PRIORITY_FILE", std::nullopt},
                       {"GCONV_PATH", std::nullopt},
                       {"TZ", std::nullopt},
                       {"TZDIR", std::nullopt}};
    for (const auto& [name, value] : given)
      values.emplace_back(name, value ? std::optional(named(*value)) : value);
    const std::string work = base + "/work-" + std::to_string(uid);
    return tracedRuns::run({"sketch.svg"}, work, uid, values, work);
  }

  // Joined as ever, with the update check started (its connection asked for).
  static void ran(const tracedRuns::Traced& t, const std::string& what)
  {
    EXPECT_EQ(t.code, 0) << what << ": " << t.err;
    EXPECT_NE(t.out.find(kJoined), std::string::npos) << what << ": " << t.out << t.err;
  }

  prefsTest::TempFolder folder;
  std::string base;
  int n = 0;
};

// The transfer library's key log, which its global start opens for adding to: in root's run with the user's
// environment, neither through another user's link nor in a folder only root may write; in the user's run,
// not through another user's link to a name in their folder (where they would read the keys); a key log of
// the user's own in the user's run, and of root's in root's own environment, is written as before.
TEST_F(LibraryEnvironment, TheKeyLogGoesOnlyWhereTheRuleLetsItBeWritten)
{
  const std::string line =
      "hostsim: SSLKEYLOGFILE is put aside (the transfer library writes TLS session keys to "
      "the file it names): ";
  const std::string rootsRule =
      "a run as root writes no file its environment names unless HOME is root's own "
      "folder, and HOME, $HOME, is a folder owned by user nobody (65534)";
  const struct Row
  {
    const char* what;
    uid_t runner;
    const char* home;
    const char* keys;   // SSLKEYLOGFILE
    const char* link;   // where the planter's link at keys leads, if any
    const char* target; // the file that would be written
    std::string why;    // the line's reason; "" where the key log is written
  } rows[] = {
      {"root's run with the user's environment, another user's link to a name in a folder only root may "
       "write",
       0, "$HOME", "$THEIRS/keys.log", "$ROOTONLY/keys.log", "$ROOTONLY/keys.log", rootsRule},
      {"root's run with the user's environment, a key log in a folder only root may write", 0, "$HOME",
       "$ROOTONLY/keys.log", nullptr, "$ROOTONLY/keys.log", rootsRule},
      {"the user's run, another user's link to a name in their own folder", kUser, "$HOME",
       "$THEIRS/keys.log", "$THEIRS/captured.log", "$THEIRS/captured.log",
       "$THEIRS/keys.log is a link owned by user 4242"},
      {"the user's run, a key log of the user's own", kUser, "$HOME", "$HOME/keys.log", nullptr,
       "$HOME/keys.log", ""},
      {"root's run in root's own environment, a key log in a folder only root may write", 0, "$ROOTHOME",
       "$ROOTONLY/keys.log", nullptr, "$ROOTONLY/keys.log", ""},
      {"root's run in an environment whose HOME is root's but another user may write it by an access list", 0,
       "$GRANTEDHOME", "$ROOTONLY/keys.log", nullptr, "$ROOTONLY/keys.log",
       "a run as root writes no file its environment names unless HOME is root's own folder, and HOME, "
       "$GRANTEDHOME, is a folder that others may write"},
  };
  for (const Row& row : rows) {
    fresh();
    if (row.link) {
      fs::create_symlink(named(row.link), named(row.keys));
      own(named(row.keys), kPlanter, 0);
    }
    const tracedRuns::Traced t = run(row.runner, row.home, {{"SSLKEYLOGFILE", std::string(row.keys)}});
    ran(t, row.what);
    EXPECT_NE(t.trace.find("libcurl.so"), std::string::npos)
        << row.what << ": the update check never started";
    const bool written = row.why.empty();
    EXPECT_EQ(fs::exists(named(row.target)), written) << row.what;
    if (written) {
      EXPECT_TRUE(hostsimProgram::ownedBy(named(row.target), row.runner)) << row.what;
      EXPECT_EQ(t.err.find("SSLKEYLOGFILE"), std::string::npos) << row.what << ": " << t.err;
      continue;
    }
    EXPECT_EQ(tracedRuns::touched(t.trace, "keys.log"), std::vector<std::string>()) << row.what;
    EXPECT_EQ(count(t.err, line + named(row.why) + "\n"), 1u) << row.what << ": " << t.err;
  }
}

// Settings files and folders of the libraries the environment names, another user's in a sticky folder anyone
// may write: the TLS library's settings (which may load modules), the second TLS library's, the C library's
// converters (modules); none of them is opened, in the user's run or root's with the user's
// environment, and each is said once.
TEST_F(LibraryEnvironment, FilesTheLibrariesReadByNameAreHeldToTheRule)
{
  const std::string planted =
      " is a file owned by user 4242 in a sticky folder that anyone may write: it is left "
      "as it is";
  const struct Row
  {
    const char* variable;
    const char* value;
    const char* what;
    std::string why;
  } rows[] = {
      {"OPENSSL_CONF", "$SHARED/planted.cnf",
       "the TLS library reads its settings, which may load modules, from the file it names",
       "$SHARED/planted.cnf" + planted},
      {"GNUTLS_SYSTEM_PRIORITY_FILE", "$SHARED/planted.priorities",
       "the second TLS library reads its settings from the file it names",
       "$SHARED/planted.priorities" + planted},
      {"GCONV_PATH", "$SHARED/planted-gconv",
       "the C library loads character set converters from the folders it names",
       "$SHARED/planted-gconv is a folder owned by user 4242 in a sticky folder that anyone may write: it is "
       "left "
       "as it is"},
  };
  for (const Row& row : rows)
    for (const uid_t runner : {kUser, uid_t(0)}) {
      fresh();
      const std::string shared = base + "/shared";
      for (const char* name : {"planted.cnf", "planted.priorities"}) {
        writeBytes(shared + "/" + name, "\n");
        own(shared + "/" + name, kPlanter, 0644);
      }
      made(shared + "/planted-gconv", kPlanter, 0755);
      writeBytes(shared + "/planted-gconv/gconv-modules", "\n");
      own(shared + "/planted-gconv/gconv-modules", kPlanter, 0644);
      const std::string what = std::string(row.variable) + (runner ? ", the user's run" : ", root's run");
      const tracedRuns::Traced t = run(runner, "$HOME", {{row.variable, std::string(row.value)}});
      ran(t, what);
      EXPECT_NE(t.trace.find("libcurl.so"), std::string::npos) << what << ": the update check never started";
      EXPECT_EQ(tracedRuns::touched(t.trace, "planted"), std::vector<std::string>()) << what;
      EXPECT_EQ(count(t.err, "hostsim: " + std::string(row.variable) + " is put aside (" + row.what +
                                 "): " + named(row.why) + "\n"),
                1u)
          << what << ": " << t.err;
    }
}

} // namespace libraryEnvironmentTest
