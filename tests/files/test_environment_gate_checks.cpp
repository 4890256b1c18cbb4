// Every variable the environment's gate judges, each in the forms it reads: a name of another user's (or
// one others may write), a list whose second name is, a folder files are made in, a name written to in root's
// run with a user's environment, "TYPE:NAME", a time zone, catalogs, a locale by path, a name looked for in
// HOME. The table is written out here, not taken from the gate's own: a variable the gate forgets leaves its
// row failing. Each row is the program as it starts (the gate judges at load, before anything reads the
// environment), its stderr saying which variables it put aside. These tests take root: the other user is
// 4242.
#include "cli/cliProcess.h"
#include "files/ownedPaths.h"
#include "prefs/prefsTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace environmentGateChecksTest {

namespace fs = std::filesystem;

using ownedPaths::made;
using ownedPaths::own;
using ownedPaths::replaced;
using prefsTest::writeBytes;

constexpr uid_t kPlanter = 4242;
constexpr uid_t kUser = 65534;

// Where a row's run finds HOME: root's own folder (a run as root in its own environment), or the user's
// (root's run with a user's environment, as sudo keeps it).
enum Home
{
  RootsHome,
  UsersHome
};

struct Row
{
  const char* variable;
  const char* value;
  bool putAside;
  Home home = RootsHome;
  const char* why = "";       // a part of the line's reason, where the row is about that reason
  const char* also = nullptr; // another variable the row needs, "NAME=VALUE"
};

// $PLANTED: another user's file in a sticky folder anyone may write; $PLANTEDDIR: their folder there;
// $SHARED: that folder (root's, 01777); $MINE: a folder of root's, 0755, with file (0644), folder (0755),
// open (a folder 0777, no sticky bit), open.cnf (a file 0666), and the other user's folder theirs and links
// theirlink (to file) and theirfolderlink (to folder); $THEIRLINK: the other user's link in $SHARED to
// $MINE/file.
const Row kRows[] = {
    // A file read: another user's, and a file others may write, are put aside; root's own is read.
    {"HOSTALIASES", "$PLANTED", true},
    {"RESOLV_HOST_CONF", "$PLANTED", true},
    {"DATEMSK", "$PLANTED", true},
    {"HESIOD_CONFIG", "$PLANTED", true},
    {"OPENSSL_CONF", "$PLANTED", true},
    {"OPENSSL_CONF", "$MINE/open.cnf", true, RootsHome, "is a file that others may write"},
    {"OPENSSL_CONF", "$THEIRLINK", true, RootsHome, "is a link owned by user 4242"},
    {"OPENSSL_CONF", "$MINE/theirlink", true, RootsHome, "is a link owned by user 4242"},
    {"OPENSSL_CONF", "$MINE/file", false},
    {"SSL_CERT_FILE", "$PLANTED", true},
    {"CTLOG_FILE", "$PLANTED", true},
    {"GNUTLS_SYSTEM_PRIORITY_FILE", "$PLANTED", true},
    {"GSS_MECH_CONFIG", "$PLANTED", true},
    {"LDAPCONF", "$PLANTED", true},
    {"LDAPTLS_CACERT", "$PLANTED", true},
    {"LDAPTLS_CERT", "$PLANTED", true},
    {"LDAPTLS_KEY", "$PLANTED", true},
    {"LDAPTLS_CRLFILE", "$PLANTED", true},
    {"LDAPTLS_DHFILE", "$PLANTED", true},
    {"GIO_LAUNCHED_DESKTOP_FILE", "$PLANTED", true},
    {"GDK_PIXBUF_MODULE_FILE", "$PLANTED", true},
    {"XAUTHORITY", "$PLANTED", true},
    {"XENVIRONMENT", "$PLANTED", true},
    {"XCMSDB", "$PLANTED", true},
    {"XKEYSYMDB", "$PLANTED", true},
    {"XCOMPOSEFILE", "$PLANTED", true},
    {"LIBMOUNT_FSTAB", "$PLANTED", true},
    {"LIBMOUNT_MTAB", "$PLANTED", true},
    {"BLKID_CONF", "$PLANTED", true},
    // Files read, ":" between them: the second name is judged as its own.
    {"KRB5_CONFIG", "$MINE/file:$PLANTED", true},
    {"KRB5_CONFIG", "$MINE/file:$MINE/file", false},
    {"KRB5_KDC_PROFILE", "$MINE/file:$PLANTED", true},
    // A folder read.
    {"TZDIR", "$PLANTEDDIR", true},
    {"OPENSSL_CONF_INCLUDE", "$PLANTEDDIR", true},
    {"OPENSSL_MODULES", "$PLANTEDDIR", true},
    {"OPENSSL_ENGINES", "$PLANTEDDIR", true},
    {"LDAPTLS_CACERTDIR", "$PLANTEDDIR", true},
    {"GIO_MODULE_DIR", "$PLANTEDDIR", true},
    {"GIO_MODULE_DIR", "$MINE/folder", false},
    {"GDK_PIXBUF_MODULEDIR", "$PLANTEDDIR", true},
    {"ICU_TIMEZONE_FILES_DIR", "$PLANTEDDIR", true},
    {"LIBTHAI_DICTDIR", "$PLANTEDDIR", true},
    {"PANGO_SYSCONFDIR", "$PLANTEDDIR", true},
    {"PANGO_LIBDIR", "$PLANTEDDIR", true},
    {"XLOCALEDIR", "$PLANTEDDIR", true},
    {"XLOCALELIBDIR", "$PLANTEDDIR", true},
    // Folders read, ":" between them: the second is judged as its own.
    {"GCONV_PATH", "$MINE/folder:$PLANTEDDIR", true},
    {"GCONV_PATH", "$MINE/folder:$MINE/folder", false},
    {"LOCPATH", "$MINE/folder:$PLANTEDDIR", true},
    {"SSL_CERT_DIR", "$MINE/folder:$PLANTEDDIR", true},
    {"SASL_PATH", "$MINE/folder:$PLANTEDDIR", true},
    {"SASL_CONF_PATH", "$MINE/folder:$PLANTEDDIR", true},
    {"GIO_EXTRA_MODULES", "$MINE/folder:$PLANTEDDIR", true},
    {"GSETTINGS_SCHEMA_DIR", "$MINE/folder:$PLANTEDDIR", true},
    {"ICU_DATA", "$MINE/folder:$PLANTEDDIR", true},
    // A file written: another user's is put aside; in root's run with a user's environment, root's own too.
    {"SSLKEYLOGFILE", "$PLANTED", true},
    {"SSLKEYLOGFILE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"SSLKEYLOGFILE", "$MINE/file", false},
    {"RANDFILE", "$PLANTED", true},
    {"RANDFILE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"RANDFILE", "$MINE/file", false},
    {"KRB5_TRACE", "$PLANTED", true},
    {"KRB5_TRACE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"COMERR_DEBUG_FILE", "$PLANTED", true},
    {"COMERR_DEBUG_FILE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"LDAPTLS_RANDFILE", "$PLANTED", true},
    {"LDAPTLS_RANDFILE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"LIBMOUNT_UTAB", "$PLANTED", true},
    {"LIBMOUNT_UTAB", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"BLKID_FILE", "$PLANTED", true},
    {"BLKID_FILE", "$MINE/file", true, UsersHome, "a run as root writes no file"},
    // A folder files are made in: another user's, or one others may write without the sticky bit, is put
    // aside; a sticky folder of root's that holds another user's files is used, as the system's own is.
    {"TMPDIR", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"TMPDIR", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"TMPDIR", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    {"TMPDIR", "$SHARED", false},
    {"TMPDIR", "$MINE/theirfolderlink", true, RootsHome, "is a link owned by user 4242"},
    {"KRB5RCACHEDIR", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"KRB5RCACHEDIR", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"KRB5RCACHEDIR", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    {"KRB5RCACHEDIR", "$SHARED", false},
    {"G_DBUS_COOKIE_SHA1_KEYRING_DIR", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"G_DBUS_COOKIE_SHA1_KEYRING_DIR", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"G_DBUS_COOKIE_SHA1_KEYRING_DIR", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    {"XDG_RUNTIME_DIR", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"XDG_RUNTIME_DIR", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"XDG_RUNTIME_DIR", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    {"XDG_RUNTIME_DIR", "$SHARED", false},
    {"LIBFFI_TMPDIR", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"LIBFFI_TMPDIR", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"LIBFFI_TMPDIR", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    {"XCOMPOSECACHE", "$PLANTEDDIR", true, RootsHome, "owned by user 4242"},
    {"XCOMPOSECACHE", "$MINE/theirs", true, RootsHome, "is a folder owned by user 4242"},
    {"XCOMPOSECACHE", "$MINE/open", true, RootsHome, "is a folder that others may write"},
    // "TYPE:NAME": a file (no type, FILE, WRFILE), a folder (DIR), a file in one (DIR::); a kind kept
    // elsewhere passes, one the run does not know does not. The credentials and the replay cache are written:
    // in root's run with a user's environment, even root's own file is put aside; the key tables are read,
    // unless WRFILE says they are written.
    {"KRB5CCNAME", "FILE:$PLANTED", true},
    {"KRB5CCNAME", "$PLANTED", true},
    {"KRB5CCNAME", "DIR:$PLANTEDDIR", true},
    {"KRB5CCNAME", "DIR::$PLANTED", true},
    {"KRB5CCNAME", "KEYRING:persistent:0", false},
    {"KRB5CCNAME", "NOSUCHKIND:$MINE/file", true, RootsHome, "is of a kind the run does not know"},
    {"KRB5CCNAME", "FILE:$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"KRB5CCNAME", "FILE:$MINE/file", false},
    {"KRB5_KTNAME", "FILE:$PLANTED", true},
    {"KRB5_KTNAME", "FILE:$MINE/file", false, UsersHome},
    {"KRB5_KTNAME", "WRFILE:$MINE/file", true, UsersHome, "a run as root writes no file"},
    {"KRB5_CLIENT_KTNAME", "FILE:$PLANTED", true},
    {"KRB5_CLIENT_KTNAME", "FILE:$MINE/file", false, UsersHome},
    {"KRB5RCACHENAME", "FILE:$PLANTED", true},
    {"KRB5RCACHENAME", "FILE:$MINE/file", true, UsersHome, "a run as root writes no file"},
    // The time zone: a file named whole (with or without ":"), or a name below TZDIR.
    {"TZ", ":$PLANTED", true},
    {"TZ", "$PLANTED", true},
    {"TZ", "Planted", true, RootsHome, "", "TZDIR=$PLANTEDDIR"},
    {"TZ", "Zone", false, RootsHome, "", "TZDIR=$MINE/folder"},
    // Catalogs: files or file: addresses, white space between them; another kind of address is put aside.
    {"XML_CATALOG_FILES", "file://$MINE/file $PLANTED", true},
    {"XML_CATALOG_FILES", "$MINE/file\tfile://$PLANTED", true},
    {"XML_CATALOG_FILES", "http://127.0.0.1/catalog", true, RootsHome, "is no file's name"},
    {"XML_CATALOG_FILES", "$MINE/file file://$MINE/file", false},
    // A locale named by path (a leading "/"): its folder is judged; a locale's name is not a file's.
    {"LANG", "$PLANTEDDIR", true},
    {"LANG", "C.UTF-8", false},
    {"LC_ALL", "$PLANTEDDIR", true},
    {"LC_CTYPE", "$PLANTEDDIR", true},
    {"LC_MESSAGES", "$PLANTEDDIR", true},
    {"LC_COLLATE", "$PLANTEDDIR", true},
    {"LC_NUMERIC", "$PLANTEDDIR", true},
    {"LC_TIME", "$PLANTEDDIR", true},
    {"LC_MONETARY", "$PLANTEDDIR", true},
    {"LC_PAPER", "$PLANTEDDIR", true},
    {"LC_NAME", "$PLANTEDDIR", true},
    {"LC_ADDRESS", "$PLANTEDDIR", true},
    {"LC_TELEPHONE", "$PLANTEDDIR", true},
    {"LC_MEASUREMENT", "$PLANTEDDIR", true},
    {"LC_IDENTIFICATION", "$PLANTEDDIR", true},
    // Names made from the locale's: never held to the rule, so always put aside.
    {"NLSPATH", "$MINE/folder/%L/%N", true, RootsHome, "its names are made from the locale's name"},
    // A name looked for here and in HOME, also with a leading ".": root's HOME holds another user's .ldaprc.
    {"LDAPRC", "ldaprc", true},
    {"LDAPRC", "$PLANTED", true},
};

class EnvironmentGateChecks : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (::geteuid() != 0)
      GTEST_SKIP() << "the rows give files to another user, which takes root";
    ::chmod(folder.path().c_str(), 0755);
    base = made(folder.file("gate"), 0, 0755);
    const std::string shared = made(base + "/shared", 0, 01777);
    writeBytes(shared + "/planted", "planted\n");
    own(shared + "/planted", kPlanter, 0644);
    made(shared + "/planteddir", kPlanter, 0755);
    writeBytes(shared + "/planteddir/Planted", "planted\n");
    own(shared + "/planteddir/Planted", kPlanter, 0644);
    const std::string mine = made(base + "/mine", 0, 0755);
    writeBytes(mine + "/file", "root's\n");
    own(mine + "/file", 0, 0644);
    made(mine + "/folder", 0, 0755);
    writeBytes(mine + "/folder/Zone", "root's\n");
    made(mine + "/open", 0, 0777);
    writeBytes(mine + "/open.cnf", "root's\n");
    own(mine + "/open.cnf", 0, 0666);
    made(mine + "/theirs", kPlanter, 0755);
    fs::create_symlink(mine + "/file", mine + "/theirlink");
    own(mine + "/theirlink", kPlanter, 0);
    fs::create_symlink(mine + "/folder", mine + "/theirfolderlink");
    own(mine + "/theirfolderlink", kPlanter, 0);
    fs::create_symlink(mine + "/file", shared + "/theirlink");
    own(shared + "/theirlink", kPlanter, 0);
    const std::string rootsHome = made(base + "/roothome", 0, 0700);
    writeBytes(rootsHome + "/.ldaprc", "planted\n");
    own(rootsHome + "/.ldaprc", kPlanter, 0644);
    made(base + "/userhome", kUser, 0755);
    made(base + "/work", 0, 0755);
  }

  std::string named(const std::string& text) const
  {
    std::string out = text;
    for (const auto& [name, path] : {std::pair<const char*, const char*>{"$PLANTEDDIR", "/shared/planteddir"},
                                     {"$PLANTED", "/shared/planted"},
                                     {"$THEIRLINK", "/shared/theirlink"},
                                     {"$SHARED", "/shared"},
                                     {"$MINE", "/mine"}})
      out = replaced(out, name, base + path);
    return out;
  }

  // The program started as root with these settings (every variable of the table but them unset), and its
  // stderr: the gate's lines.
  std::string started(Home home, const std::vector<std::string>& settings) const
  {
    cliprocess::Launch launch;
    launch.folder = base + "/work";
    std::set<std::string> names;
    for (const Row& row : kRows)
      names.insert(row.variable);
    names.insert("TZDIR");
    // A bare name takes the variable out of the environment.
    for (const std::string& name : names)
      launch.env.push_back(name);
    launch.env.push_back("HOME=" + base + (home == RootsHome ? "/roothome" : "/userhome"));
    for (const std::string& setting : settings)
      launch.env.push_back(named(setting));
    return cliprocess::runProcess(QOR_HOSTSIM_PROGRAM, {QOR_HOSTSIM_PROGRAM, "--help"}, launch).err;
  }

  prefsTest::TempFolder folder;
  std::string base;
};

// Rows that need nothing of each other share a run: one variable once, one HOME.
TEST_F(EnvironmentGateChecks, EachVariableIsJudgedInEachFormItIsRead)
{
  std::vector<std::vector<const Row*>> runs;
  for (const Row& row : kRows) {
    bool placed = false;
    for (auto& run : runs) {
      if (row.also || run.front()->also || run.front()->home != row.home)
        continue;
      bool clash = false;
      for (const Row* other : run)
        clash = clash || std::string(other->variable) == row.variable;
      if (!clash) {
        run.push_back(&row);
        placed = true;
        break;
      }
    }
    if (!placed)
      runs.push_back({&row});
  }
  for (const auto& run : runs) {
    std::vector<std::string> settings;
    for (const Row* row : run) {
      settings.push_back(std::string(row->variable) + "=" + row->value);
      if (row->also)
        settings.push_back(row->also);
    }
    const std::string err = started(run.front()->home, settings);
    for (const Row* row : run) {
      const std::string what = std::string(row->variable) + "=" + row->value +
                               (row->home == UsersHome ? ", root's run with the user's HOME" : "");
      const std::string line = "hostsim: " + std::string(row->variable) + " is put aside (";
      const std::size_t at = err.find(line);
      EXPECT_EQ(at != std::string::npos, row->putAside) << what << ":\n" << err;
      if (at != std::string::npos && *row->why) {
        const std::string said = err.substr(at, err.find('\n', at) - at);
        EXPECT_NE(said.find(row->why), std::string::npos) << what << ": " << said;
      }
    }
  }
}

} // namespace environmentGateChecksTest
