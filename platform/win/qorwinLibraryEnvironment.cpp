// The libraries under the layer that open a file or folder the environment names, each name held to the rule
// for the user's font files (qorwinFontCache.h, namedPlaceHeld) before the library can read it: where it
// fails, the variable is put aside, so that the library does what it does without it, and the run says once
// why. A file the library writes to is put aside in a run as root whose environment is not root's own (as
// sudo keeps a user's): what a user's settings name, a run as root does not make or change for them; a folder
// it makes new files in (a temporary folder) is held to the rule for such folders alone. The
// variables are those a library of the layer, or one it loads, reads (docs/preferences.md lists them, with
// those that name no file and those read before the layer is loaded); the ones the layer's own files use
// (HOME, LOCALAPPDATA, the XDG folders) and the font library's go by their own checks.
#include "qorwinLibraryEnvironment.h"

#include "win/qorwinFd.h"
#include "win/qorwinFontCache.h"
#include "win/qorwinPathWalk.h"
#include "win/qorwinPrintedName.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qorwinLibraryEnvironment_detail {

enum class Kind
{
  File,     // a file read
  Files,    // files read, ":" between them
  Folder,   // a folder read (files or modules in it)
  Folders,  // folders read, ":" between them
  Written,  // a file written (made, or added to)
  MadeIn,   // a folder files are made in
  Typed,    // "TYPE:NAME", as Kerberos names its files: FILE/WRFILE/DIR name one, others none
  TimeZone, // the time zone: a file below TZDIR, or one named whole
  Catalogs, // files or file: addresses, white space between them
  Locale,   // a locale's name: one starting with "/" names the locale's folder
  Template, // names made from the locale's name
  RcName,   // a file's name looked for in the current folder and HOME (also with a leading ".")
};

struct Setting
{
  const char* name;
  const char* what; // what the library does with the name, for the line
  Kind kind;
};

// The variables, by library.
const Setting kSettings[] = {
    // The C library (iconv, locales, time zones, the resolver, temporary files)
    {"GCONV_PATH", "the C library loads character set converters from the folders it names", Kind::Folders},
    {"LOCPATH", "the C library reads locales from the folders it names", Kind::Folders},
    {"LANG", "the C library reads the locale it names", Kind::Locale},
    {"LC_ALL", "the C library reads the locale it names", Kind::Locale},
    {"LC_CTYPE", "the C library reads the locale it names", Kind::Locale},
    {"LC_MESSAGES", "the C library reads the locale it names", Kind::Locale},
    {"LC_COLLATE", "the C library reads the locale it names", Kind::Locale},
    {"LC_NUMERIC", "the C library reads the locale it names", Kind::Locale},
    {"LC_TIME", "the C library reads the locale it names", Kind::Locale},
    {"LC_MONETARY", "the C library reads the locale it names", Kind::Locale},
    {"LC_PAPER", "the C library reads the locale it names", Kind::Locale},
    {"LC_NAME", "the C library reads the locale it names", Kind::Locale},
    {"LC_ADDRESS", "the C library reads the locale it names", Kind::Locale},
    {"LC_TELEPHONE", "the C library reads the locale it names", Kind::Locale},
    {"LC_MEASUREMENT", "the C library reads the locale it names", Kind::Locale},
    {"LC_IDENTIFICATION", "the C library reads the locale it names", Kind::Locale},
    {"NLSPATH", "the C library reads message catalogs where it says", Kind::Template},
    {"TZ", "the C library and GLib read the time zone from the file it names", Kind::TimeZone},
    {"TZDIR", "the C library and GLib read time zones from the folder it names", Kind::Folder},
    {"HOSTALIASES", "the C library's resolver reads host aliases from the file it names", Kind::File},
    {"RESOLV_HOST_CONF", "the C library's resolver reads its settings from the file it names", Kind::File},
    {"DATEMSK", "the C library reads date formats from the file it names", Kind::File},
    {"HESIOD_CONFIG", "the C library's Hesiod lookups read their settings from the file it names",
     Kind::File},
    {"TMPDIR", "libraries make temporary files in the folder it names", Kind::MadeIn},
    // The transfer library and the TLS libraries it loads
    {"SSLKEYLOGFILE", "the transfer library writes TLS session keys to the file it names", Kind::Written},
    {"OPENSSL_CONF", "the TLS library reads its settings, which may load modules, from the file it names",
     Kind::File},
    {"OPENSSL_CONF_INCLUDE",
     "the TLS library reads the settings its settings include from the folder it names", Kind::Folder},
    {"OPENSSL_MODULES", "the TLS library loads providers from the folder it names", Kind::Folder},
    {"OPENSSL_ENGINES", "the TLS library loads engines from the folder it names", Kind::Folder},
    {"SSL_CERT_FILE", "the TLS library reads the certificates it trusts from the file it names", Kind::File},
    {"SSL_CERT_DIR", "the TLS library reads the certificates it trusts from the folders it names",
     Kind::Folders},
    {"CTLOG_FILE", "the TLS library reads certificate logs from the file it names", Kind::File},
    {"RANDFILE", "the TLS library reads and writes its random seed in the file it names", Kind::Written},
    {"GNUTLS_SYSTEM_PRIORITY_FILE", "the second TLS library reads its settings from the file it names",
     Kind::File},
    // Kerberos and GSS, the directory library and the authentication library, which the transfer library
    // loads
    {"KRB5_CONFIG", "the Kerberos library reads its settings from the files it names", Kind::Files},
    {"KRB5_KDC_PROFILE", "the Kerberos library reads its server settings from the files it names",
     Kind::Files},
    {"KRB5CCNAME", "the Kerberos library reads and writes credentials in the file it names", Kind::Typed},
    {"KRB5_KTNAME", "the Kerberos library reads keys from the file it names", Kind::Typed},
    {"KRB5_CLIENT_KTNAME", "the Kerberos library reads keys from the file it names", Kind::Typed},
    {"KRB5RCACHEDIR", "the Kerberos library makes replay caches in the folder it names", Kind::MadeIn},
    {"KRB5RCACHENAME", "the Kerberos library writes its replay cache in the file it names", Kind::Typed},
    {"KRB5_TRACE", "the Kerberos library writes a trace to the file it names", Kind::Written},
    {"GSS_MECH_CONFIG", "the GSS library reads which modules to load from the file it names", Kind::File},
    {"COMERR_DEBUG_FILE", "the error table library writes a trace to the file it names", Kind::Written},
    {"LDAPCONF", "the directory library reads its settings from the file it names", Kind::File},
    {"LDAPRC", "the directory library reads settings from the file it names, here and in HOME", Kind::RcName},
    {"LDAPTLS_CACERT", "the directory library reads the certificates it trusts from the file it names",
     Kind::File},
    {"LDAPTLS_CACERTDIR", "the directory library reads the certificates it trusts from the folder it names",
     Kind::Folder},
    {"LDAPTLS_CERT", "the directory library reads its certificate from the file it names", Kind::File},
    {"LDAPTLS_KEY", "the directory library reads its key from the file it names", Kind::File},
    {"LDAPTLS_CRLFILE", "the directory library reads revoked certificates from the file it names",
     Kind::File},
    {"LDAPTLS_DHFILE", "the directory library reads key exchange settings from the file it names",
     Kind::File},
    {"LDAPTLS_RANDFILE", "the directory library reads and writes its random seed in the file it names",
     Kind::Written},
    {"SASL_PATH", "the authentication library loads modules from the folders it names", Kind::Folders},
    {"SASL_CONF_PATH", "the authentication library reads its settings from the folders it names",
     Kind::Folders},
    // GLib, GIO and the picture loaders (under the page images' drawing), the XML library, the Unicode and
    // Thai word libraries (under the text's layout), the call library
    {"GIO_MODULE_DIR", "GIO loads modules from the folder it names", Kind::Folder},
    {"GIO_EXTRA_MODULES", "GIO loads modules from the folders it names", Kind::Folders},
    {"GSETTINGS_SCHEMA_DIR", "GIO reads settings schemas from the folders it names", Kind::Folders},
    {"GIO_LAUNCHED_DESKTOP_FILE", "GIO reads the launched program's description from the file it names",
     Kind::File},
    {"G_DBUS_COOKIE_SHA1_KEYRING_DIR", "GIO's message bus keeps keys in the folder it names", Kind::MadeIn},
    {"XDG_RUNTIME_DIR", "GLib makes sockets and files in the folder it names", Kind::MadeIn},
    {"GDK_PIXBUF_MODULE_FILE", "the picture loaders read which modules to load from the file it names",
     Kind::File},
    {"GDK_PIXBUF_MODULEDIR", "the picture loaders load modules from the folder it names", Kind::Folder},
    {"XML_CATALOG_FILES", "the XML library reads catalogs from the files it names", Kind::Catalogs},
    {"ICU_DATA", "the Unicode library reads its data from the folders it names", Kind::Folders},
    {"ICU_TIMEZONE_FILES_DIR", "the Unicode library reads time zones from the folder it names", Kind::Folder},
    {"LIBTHAI_DICTDIR", "the Thai word library reads dictionaries from the folder it names", Kind::Folder},
    {"PANGO_SYSCONFDIR", "the text layout library reads its settings from the folder it names", Kind::Folder},
    {"PANGO_LIBDIR", "the text layout library reads modules from the folder it names", Kind::Folder},
    {"LIBFFI_TMPDIR", "the call library makes code files in the folder it names", Kind::MadeIn},
    // The window system's libraries, which the drawing library links (no display is opened)
    {"XAUTHORITY", "the window system library reads its keys from the file it names", Kind::File},
    {"XENVIRONMENT", "the window system library reads resources from the file it names", Kind::File},
    {"XLOCALEDIR", "the window system library reads locales from the folder it names", Kind::Folder},
    {"XLOCALELIBDIR", "the window system library loads locale modules from the folder it names",
     Kind::Folder},
    {"XCMSDB", "the window system library reads colours from the file it names", Kind::File},
    {"XKEYSYMDB", "the window system library reads key names from the file it names", Kind::File},
    {"XCOMPOSEFILE", "the window system library reads compose sequences from the file it names", Kind::File},
    {"XCOMPOSECACHE", "the window system library makes compose caches in the folder it names", Kind::MadeIn},
    // The mount and block device libraries, which GIO links
    {"LIBMOUNT_FSTAB", "the mount library reads the file systems from the file it names", Kind::File},
    {"LIBMOUNT_MTAB", "the mount library reads the mounts from the file it names", Kind::File},
    {"LIBMOUNT_UTAB", "the mount library writes mount options to the file it names", Kind::Written},
    {"BLKID_CONF", "the block device library reads its settings from the file it names", Kind::File},
    {"BLKID_FILE", "the block device library writes its cache to the file it names", Kind::Written},
};

std::vector<std::string> split(const std::string& value, const char* between)
{
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= value.size();) {
    std::size_t end = value.find_first_of(between, at);
    if (end == std::string::npos)
      end = value.size();
    if (end > at)
      parts.push_back(value.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

std::string fromHere(const std::string& path)
{
  if (!path.empty() && path[0] == '/')
    return path;
  std::vector<char> here(4096);
  return std::string(::getcwd(here.data(), here.size()) ? here.data() : "") + "/" + path;
}

// Whether a run as root may write where its environment says: only where the environment is root's own, HOME
// a folder of root's that no one else may write (sudo keeps the user's). Else why says what HOME is.
bool rootsOwnEnvironment(std::string& why)
{
  const char* home = std::getenv("HOME");
  // Judged as held open, so that what is judged is what the name gave.
  const qorwin::Fd held(home && home[0] == '/' ? ::open(home, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1);
  struct stat found{};
  if (held.get() < 0 || ::fstat(held.get(), &found) != 0 || !S_ISDIR(found.st_mode)) {
    why = "HOME is not a folder";
    return false;
  }
  if (found.st_uid != 0) {
    why = "HOME, " + qorwin::printedName(home) + ", is a folder owned by user " +
          qorwin::userName(found.st_uid);
    return false;
  }
  if (qorwin::othersMayWrite(held.get(), found)) {
    const std::string doubt = qorwin::groupWriteDoubt(home);
    why = "HOME, " + qorwin::printedName(home) + ", is a folder that others may write" +
          (doubt.empty() ? "" : " (" + doubt + ")");
    return false;
  }
  return true;
}

// The judge of one variable's names.
class Judge
{
public:
  Judge(const Setting& setting, const std::string& value) : setting_(setting), value_(value) {}

  // Whether every name the value gives passes; else why.
  bool holds(std::string& why)
  {
    switch (setting_.kind) {
    case Kind::File:
    case Kind::Folder:
      return given(value_, why);
    case Kind::Files:
    case Kind::Folders:
      for (const std::string& each : split(value_, ":"))
        if (!given(each, why))
          return false;
      return true;
    case Kind::Written:
      return written(value_, why);
    case Kind::MadeIn:
      return madeIn(value_, why);
    case Kind::Typed:
      return typed(why);
    case Kind::TimeZone:
      return timeZone(why);
    case Kind::Catalogs:
      for (const std::string& each : split(value_, " \t\n\r")) {
        std::string path = each;
        if (path.compare(0, 7, "file://") == 0)
          path.erase(0, 7);
        else if (path.find("://") != std::string::npos) {
          why = qorwin::printedName(each) + " is no file's name, which the run cannot hold to the rule";
          return false;
        }
        if (!given(path, why))
          return false;
      }
      return true;
    case Kind::Locale:
      return value_.empty() || value_[0] != '/' || given(value_, why);
    case Kind::Template:
      why = "its names are made from the locale's name, which the run cannot hold to the rule";
      return false;
    case Kind::RcName:
      return rcNames(why);
    }
    return true;
  }

private:
  // A name the environment gives, to be read: no link but the running user's or root's, and held.
  bool given(const std::string& name, std::string& why)
  {
    if (name.empty())
      return true;
    const std::string path = fromHere(name);
    struct stat found{};
    if (::lstat(path.c_str(), &found) == 0 && S_ISLNK(found.st_mode) && found.st_uid != ::geteuid() &&
        found.st_uid != 0) {
      why = qorwin::printedName(path) + " is a link owned by user " + qorwin::userName(found.st_uid);
      return false;
    }
    return qorwin_detail::namedPlaceHeld(path, why);
  }

  bool rootMayWrite(std::string& why)
  {
    std::string home;
    if (::geteuid() != 0 || rootsOwnEnvironment(home))
      return true;
    why = "a run as root writes no file its environment names unless HOME is root's own folder, and " + home;
    return false;
  }

  bool written(const std::string& name, std::string& why)
  {
    return name.empty() || (rootMayWrite(why) && given(name, why));
  }

  bool madeIn(const std::string& name, std::string& why)
  {
    if (name.empty())
      return true;
    const std::string path = fromHere(name);
    struct stat found{};
    if (::lstat(path.c_str(), &found) == 0 && S_ISLNK(found.st_mode) && found.st_uid != ::geteuid() &&
        found.st_uid != 0) {
      why = qorwin::printedName(path) + " is a link owned by user " + qorwin::userName(found.st_uid);
      return false;
    }
    return qorwin_detail::makingFolderHeld(path, why);
  }

  // "TYPE:NAME" (no type: a file): FILE and WRFILE name a file, DIR a folder (or, "DIR::NAME", a file in
  // one); the others keep what they keep elsewhere (a kernel key ring, a daemon, memory) or none.
  bool typed(std::string& why)
  {
    const std::size_t colon = value_.find(':');
    std::string type = colon == std::string::npos ? "FILE" : value_.substr(0, colon);
    for (char& c : type)
      c = char(std::toupper(static_cast<unsigned char>(c)));
    const std::string rest = colon == std::string::npos ? value_ : value_.substr(colon + 1);
    const bool changed =
        std::string(setting_.name) == "KRB5CCNAME" || setting_.name == std::string("KRB5RCACHENAME");
    if (type == "FILE" || type == "WRFILE" || type == "FILE2")
      return changed || type == "WRFILE" ? written(rest, why) : given(rest, why);
    if (type == "DIR")
      return rest.compare(0, 1, ":") == 0 ? written(rest.substr(1), why) : madeIn(rest, why);
    if (type == "KEYRING" || type == "KCM" || type == "MEMORY" || type == "MSLSA" || type == "API" ||
        type == "DFL" || type == "NONE")
      return true;
    why =
        qorwin::printedName(value_) + " is of a kind the run does not know, which it cannot hold to the rule";
    return false;
  }

  // ":NAME" or "NAME": a file named whole, else looked for below TZDIR (its own value judged apart).
  bool timeZone(std::string& why)
  {
    std::string name = value_.empty() ? "Universal" : value_;
    if (name[0] == ':')
      name.erase(0, 1);
    if (!name.empty() && name[0] == '/')
      return given(name, why);
    const char* folder = std::getenv("TZDIR");
    const std::string below = (folder && *folder ? std::string(folder) : "/usr/share/zoneinfo") + "/" + name;
    return qorwin_detail::namedPlaceHeld(fromHere(below), why);
  }

  bool rcNames(std::string& why)
  {
    if (value_.empty())
      return true;
    const char* home = std::getenv("HOME");
    std::vector<std::string> names{value_};
    if (home && *home)
      names.insert(names.end(), {std::string(home) + "/" + value_, std::string(home) + "/." + value_});
    for (const std::string& each : names)
      if (!qorwin_detail::namedPlaceHeld(fromHere(each), why))
        return false;
    return true;
  }

  const Setting& setting_;
  std::string value_;
};

void settle()
{
  for (const Setting& setting : kSettings) {
    const char* value = std::getenv(setting.name);
    if (!value)
      continue;
    std::string why;
    if (Judge(setting, value).holds(why))
      continue;
    ::unsetenv(setting.name);
    qorwin::sayOnce(std::string(setting.name) + " is put aside (" + setting.what + "): " + why);
  }
}

// As the layer is loaded: in the simulated host before its own code runs, in another host as it loads the
// plug-in, and in either before any thread of the layer's starts.
[[gnu::constructor]] void settleAtLoad()
{
  qorwin::settleLibraryEnvironment();
}

} // namespace qorwinLibraryEnvironment_detail

namespace qorwin {

void settleLibraryEnvironment()
{
  static std::once_flag once;
  std::call_once(once, qorwinLibraryEnvironment_detail::settle);
}

} // namespace qorwin
