// The font library's settings, followed as the library follows them, before it starts: which settings file
// it loads, what that includes (files, folders of files, under the user's folders and the environment's),
// and every font folder, cache folder and included name they give, however they give it (a prefix, "~", a
// name relative to the current folder, to the settings file or to the folders the settings are looked for
// in). Each is judged by the rule for the user's font files (namedPlaceHeld), a settings file before it is
// read. The library's own reading is mirrored as it is: names are taken literally (spaces and all), font and
// cache folders with "." and ".." taken out of the text, included names as the system resolves them.
// What the run does not follow, it does not let the library read: a settings file that declares entities or
// attribute defaults, that the run cannot read as XML, that names a font's file itself, or that is no plain
// file; the library reads no more settings than the run follows.
#include "qorwinFontCache.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace qorwinFontSettings_detail {

using qorwin_detail::FontSettingsVerdict;

// How far the run follows settings: deeper or more files than this, and it cannot be sure of them.
constexpr int kDepth = 64;
constexpr std::size_t kFiles = 1000;
constexpr off_t kBytes = off_t(16) << 20;

// The library's folder of settings and its own settings file, where nothing else names one.
const char kSystemSettings[] = "/etc/fonts";
const char kSettingsFile[] = "fonts.conf";
// What the library reads when its settings file cannot be loaded.
const char kFallback[] =
    "<fontconfig><dir>/usr/share/fonts</dir><dir prefix=\"xdg\">fonts</dir>"
    "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
    "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>"
    "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/conf.d</include>"
    "<include ignore_missing=\"yes\" prefix=\"xdg\">fontconfig/fonts.conf</include></fontconfig>";

// The default data folders (XDG_DATA_DIRS unset), which "xdg" font folders are also looked for in.
const char kDataFolders[] = "/usr/local/share/:/usr/share/";

// Whose settings a file's names are: the system's (not judged), the user's or the environment's.
struct Whose
{
  enum
  {
    System,
    Users,
    Environments
  } kind = System;
  std::string setting; // the environment's: the variable that brought them in
};

struct Variable
{
  bool set = false;
  std::string value;
};

Variable variable(const char* name)
{
  const char* value = std::getenv(name);
  return value ? Variable{true, value} : Variable{};
}

std::vector<std::string> colonList(const std::string& list)
{
  std::vector<std::string> names;
  for (std::size_t at = 0; at <= list.size();) {
    const std::size_t end = std::min(list.find(':', at), list.size());
    if (end > at)
      names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// "a" + "/" + "b" as the library joins names: an empty part adds nothing.
std::string joined(const std::string& a, const std::string& b)
{
  if (a.empty())
    return b;
  if (b.empty())
    return a;
  return a.back() == '/' || b.front() == '/' ? a + b : a + "/" + b;
}

std::string here()
{
  std::vector<char> buffer(PATH_MAX);
  return ::getcwd(buffer.data(), buffer.size()) ? buffer.data() : "/";
}

// An absolute name with "//", "/./" and "/x/../" taken out of the text, as the library takes a font or
// cache folder's name (it does not look at the links on the way).
std::string canonical(const std::string& name, const std::string& from)
{
  const std::string whole = name.empty() || name[0] != '/' ? from + "/" + name : name;
  std::vector<std::string> parts;
  for (std::size_t at = 0; at <= whole.size();) {
    const std::size_t end = std::min(whole.find('/', at), whole.size());
    const std::string part = whole.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty())
        parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string out;
  for (const std::string& part : parts)
    out += "/" + part;
  return out.empty() ? "/" : out;
}

std::string folderOf(const std::string& path)
{
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The text an element holds itself (its own text and CDATA, not its children's), as the library reads it.
std::string ownText(const xmlNode* element)
{
  std::string text;
  for (const xmlNode* child = element->children; child; child = child->next)
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      text += reinterpret_cast<const char*>(child->content);
  return text;
}

// A name as the document writes it, prefix and all: the library reads names without namespaces.
std::string writtenName(const xmlChar* name, const xmlNs* ns)
{
  std::string written = name ? reinterpret_cast<const char*>(name) : "";
  if (ns && ns->prefix)
    written = reinterpret_cast<const char*>(ns->prefix) + (":" + written);
  return written;
}

bool attribute(const xmlNode* element, const char* name, std::string& value)
{
  for (const xmlAttr* a = element->properties; a; a = a->next)
    if (writtenName(a->name, a->ns) == name) {
      xmlChar* text = xmlNodeListGetString(element->doc, a->children, 1);
      value = text ? reinterpret_cast<const char*>(text) : "";
      xmlFree(text);
      return true;
    }
  return false;
}

class Follower
{
public:
  explicit Follower(bool home)
      : home_(home), file_(variable("FONTCONFIG_FILE")), path_(variable("FONTCONFIG_PATH")),
        sysroot_(variable("FONTCONFIG_SYSROOT")), homeFolder_(variable("HOME")),
        configHome_(variable("XDG_CONFIG_HOME")), dataHome_(variable("XDG_DATA_HOME")),
        cacheHome_(variable("XDG_CACHE_HOME")), dataFolders_(variable("XDG_DATA_DIRS")), here_(here())
  {
    if (sysroot_.set && sysroot_.value.empty())
      sysroot_.set = false;
  }

  FontSettingsVerdict run()
  {
    Whose root;
    if (file_.set)
      root = {Whose::Environments, "FONTCONFIG_FILE"};
    else if (sysroot_.set)
      root = {Whose::Environments, "FONTCONFIG_SYSROOT"};
    if (!include(rootName(), root, "", false, 0) && !failed())
      parse(kFallback, sizeof kFallback - 1, "", Whose{}, Whose{}, 0);
    // The folders, judged once every name the system's own settings give is known.
    for (const Named& named : folders_) {
      if (failed())
        break;
      if (!system_.count(named.path))
        judge(named.path, named.whose, named.file, named.what);
    }
    return verdict_;
  }

private:
  struct Named
  {
    std::string path;
    Whose whose;
    std::string file;
    const char* what;
  };

  // The settings file the library loads first, which an empty include names again.
  std::string rootName() const { return file_.set && !file_.value.empty() ? file_.value : kSettingsFile; }

  bool failed() const { return verdict_.failed != FontSettingsVerdict::Clear; }

  void fail(const Whose& whose, const std::string& why)
  {
    if (failed() || whose.kind == Whose::System)
      return;
    verdict_.failed =
        whose.kind == Whose::Users ? FontSettingsVerdict::Users : FontSettingsVerdict::Environments;
    verdict_.setting = whose.setting;
    verdict_.why = why;
  }

  // file names path, its what: judged by the rule, once however often it is named.
  bool judge(const std::string& path, const Whose& whose, const std::string& file, const char* what)
  {
    if (whose.kind == Whose::System || system_.count(path))
      return true;
    auto found = judged_.find(path);
    if (found == judged_.end()) {
      std::string why;
      found = judged_.emplace(path, qorwin_detail::namedPlaceHeld(path, why) ? "" : why).first;
    }
    if (found->second.empty())
      return true;
    fail(whose, (file.empty() ? "" : qorwin::printedName(file) + " names ") + what + " " +
                    qorwin::printedName(path) + ": " + found->second);
    return false;
  }

  std::string withRoot(const std::string& path) const
  {
    if (!sysroot_.set || path.compare(0, sysroot_.value.size(), sysroot_.value) == 0)
      return path;
    return joined(sysroot_.value, path);
  }

  // The home folder as the library takes it: none while the user's files are left out.
  const Variable* home() const { return home_ && homeFolder_.set ? &homeFolder_ : nullptr; }

  // The folder an "xdg" name starts from: the variable's value, else the home folder's below; none while
  // the user's files are left out.
  bool xdgBase(const Variable& given, bool emptyIsUnset, const char* below, std::string& base) const
  {
    if (!home_)
      return false;
    if (given.set && !(emptyIsUnset && given.value.empty())) {
      base = given.value;
      return true;
    }
    if (!home())
      return false;
    base = joined(home()->value, below);
    return true;
  }

  // An included name, as the library finds it: absolute; from the home folder; or looked for in each
  // folder of FONTCONFIG_PATH, then in the library's own, the first there being read. Each place it might
  // be read from is judged (a name not there, where someone else could make it first, too). Whether
  // anything was found there.
  bool include(const std::string& given, const Whose& in, const std::string& file, bool fromHome, int depth)
  {
    const std::string name = given.empty() ? rootName() : given;
    Whose whose = fromHome ? Whose{Whose::Users, ""} : in;
    std::vector<std::pair<std::string, Whose>> places;
    if (name[0] == '/') {
      places.emplace_back(withRoot(name), whose);
    } else if (name[0] == '~') {
      if (!home())
        return false;
      places.emplace_back(withRoot(joined(home()->value, name.substr(1))), Whose{Whose::Users, ""});
    } else {
      for (const std::string& folder : colonList(path_.value))
        places.emplace_back(withRoot(joined(folder, name)),
                            whose.kind == Whose::System ? Whose{Whose::Environments, "FONTCONFIG_PATH"}
                                                        : whose);
      places.emplace_back(withRoot(joined(kSystemSettings, name)), whose);
    }
    for (const auto& [place, by] : places) {
      const std::string shown = place[0] == '/' ? place : here_ + "/" + place;
      if (!judge(shown, by, file, "the settings"))
        return true;
      if (::access(place.c_str(), R_OK) == 0) {
        follow(shown, by, depth);
        return true;
      }
    }
    return false;
  }

  // A settings file or folder found at path (absolute): a folder's files whose names start with a digit and
  // end in ".conf", in order; a file parsed.
  void follow(const std::string& path, const Whose& whose, int depth)
  {
    if (failed())
      return;
    if (depth > kDepth) {
      fail(whose, qorwin::printedName(path) + " is included more than " + std::to_string(kDepth) +
                      " levels deep, deeper than the settings are followed");
      return;
    }
    char* real = ::realpath(path.c_str(), nullptr);
    const std::string key = real ? real : path;
    std::free(real);
    if (!seen_.insert(key).second)
      return;
    if (++files_ > kFiles) {
      fail(whose,
           "the settings include more than " + std::to_string(kFiles) + " files, more than are followed");
      return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat found{};
    if (fd < 0 || ::fstat(fd, &found) != 0) {
      if (fd >= 0)
        ::close(fd);
      return;
    }
    if (S_ISDIR(found.st_mode)) {
      ::close(fd);
      std::vector<std::string> names;
      if (DIR* dir = ::opendir(path.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
          const std::string name = entry->d_name;
          if (name.size() > 5 && name[0] >= '0' && name[0] <= '9' &&
              name.compare(name.size() - 5, 5, ".conf") == 0)
            names.push_back(name);
        }
        ::closedir(dir);
      }
      std::sort(names.begin(), names.end());
      for (const std::string& name : names)
        if (!failed())
          follow(joined(path, name), whose, depth + 1);
      return;
    }
    // A file of root's says what the system's own settings say; what it includes is judged as the way to it
    // was.
    const Whose own = found.st_uid == 0 ? Whose{} : whose;
    if (own.kind == Whose::System)
      system_.insert(canonical(path, here_));
    std::string text;
    const bool plain = S_ISREG(found.st_mode);
    if (plain && found.st_size <= kBytes) {
      char buffer[65536];
      for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0 && text.size() <= std::size_t(kBytes);) {
        if (n < 0 && errno != EINTR)
          break;
        if (n > 0)
          text.append(buffer, std::size_t(n));
      }
    }
    ::close(fd);
    if (!plain)
      fail(whose, qorwin::printedName(path) + " is not a plain file, so the run cannot tell what it names");
    else if (found.st_size > kBytes)
      fail(whose, qorwin::printedName(path) + " is larger than 16 MB, larger than settings are followed");
    else
      parse(text.data(), text.size(), path, whose, own, depth);
  }

  // The settings text of path: what it includes is reached as whose, the names it gives are own's.
  void parse(const char* text, std::size_t size, const std::string& path, const Whose& whose,
             const Whose& own, int depth)
  {
    // The system's own are read as far as they can be (the library applies what comes before a fault).
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA |
                        (own.kind == Whose::System ? XML_PARSE_RECOVER : 0);
    xmlDoc* doc = xmlReadMemory(text, int(size), nullptr, nullptr, options);
    const auto cannot = [&](const std::string& what) {
      fail(own, qorwin::printedName(path) + " " + what + ", which the run does not follow");
    };
    if (!doc) {
      const xmlError* error = xmlGetLastError();
      cannot("cannot be read as XML" +
             (error && error->line > 0 ? " (line " + std::to_string(error->line) + ")" : std::string()));
      return;
    }
    // Declarations of the document's own may give entities or default attributes, which the library reads.
    if (own.kind != Whose::System && doc->intSubset && doc->intSubset->children)
      cannot("declares entities or defaults of its own");
    else if (xmlNode* root = xmlDocGetRootElement(doc))
      walk(root, path, whose, own, depth);
    xmlFreeDoc(doc);
  }

  // Every element at any depth: the library acts on each naming element wherever it stands.
  void walk(xmlNode* node, const std::string& file, const Whose& whose, const Whose& own, int depth)
  {
    for (xmlNode* n = node; n && !failed(); n = n->next) {
      if (n->type == XML_ENTITY_REF_NODE && own.kind != Whose::System) {
        fail(own, qorwin::printedName(file) + " refers to an entity, which the run does not follow");
        return;
      }
      if (n->type != XML_ELEMENT_NODE)
        continue;
      element(n, file, whose, own, depth);
      walk(n->children, file, whose, own, depth);
    }
  }

  void element(xmlNode* e, const std::string& file, const Whose& whose, const Whose& own, int depth)
  {
    const std::string name = writtenName(e->name, e->ns);
    std::string prefix, edited;
    const bool prefixed = attribute(e, "prefix", prefix);
    const std::string text = ownText(e);
    if (name == "include") {
      std::string base;
      const bool xdg = prefixed && prefix == "xdg";
      if (xdg && !xdgBase(configHome_, false, ".config", base))
        return;
      include(xdg ? base + "/" + text : text, whose, file, xdg, depth + 1);
    } else if (name == "dir" || name == "remap-dir") {
      fontFolder(text, prefixed ? prefix : "", file, own);
    } else if (name == "cachedir" || name == "cache") {
      cacheFolder(text, prefixed && prefix == "xdg", file, own, name == "cache");
    } else if (name == "edit" && attribute(e, "name", edited) && edited == "file" &&
               own.kind != Whose::System) {
      fail(own,
           qorwin::printedName(file) + " sets the file of a font it matches, which the run does not follow");
    }
  }

  void named(const std::string& path, const Whose& whose, const std::string& file, const char* what)
  {
    const std::string at = withRoot(path);
    if (whose.kind == Whose::System)
      system_.insert(at);
    folders_.push_back({at, whose, file, what});
  }

  // A font folder: "xdg" below the user's data folder and each data folder listed; "relative" beside the
  // settings file; "~" below the home folder; anything else from the current folder.
  void fontFolder(const std::string& text, const std::string& prefix, const std::string& file,
                  const Whose& in)
  {
    if (text.empty())
      return;
    const Whose users{Whose::Users, ""};
    if (prefix == "xdg") {
      std::string base;
      if (!xdgBase(dataHome_, false, ".local/share", base))
        return;
      named(canonical(joined(base, text), here_), users, file, "the font folder");
      // The system's own data folders, where the system's settings name them this way, are the system's.
      for (const std::string& data : colonList(dataFolders_.set ? dataFolders_.value : kDataFolders)) {
        const std::string bare = canonical(data, here_);
        const bool systems = in.kind == Whose::System && (bare == "/usr/share" || bare == "/usr/local/share");
        named(canonical(joined(data, text), here_), systems ? in : users, file, "the font folder");
      }
      return;
    }
    std::string path = text;
    if (prefix == "relative") {
      char* real = file.empty() ? nullptr : ::realpath(file.c_str(), nullptr);
      if (!real)
        return;
      path = joined(folderOf(real), text);
      std::free(real);
    }
    if (path[0] == '~') {
      if (!home())
        return;
      named(canonical(joined(home()->value, path.substr(1)), here_), users, file, "the font folder");
      return;
    }
    named(canonical(path, here_), in, file, "the font folder");
  }

  void cacheFolder(const std::string& text, bool xdg, const std::string& file, const Whose& in, bool aFile)
  {
    if (text.empty())
      return;
    const char* what = aFile ? "the cache file" : "the cache folder";
    const Whose users{Whose::Users, ""};
    std::string path = text;
    if (xdg) {
      std::string base;
      if (!xdgBase(cacheHome_, true, ".cache", base))
        return;
      named(canonical(joined(base, text), here_), users, file, what);
      return;
    }
    if (path[0] == '~') {
      if (!home())
        return;
      named(canonical(joined(home()->value, path.substr(1)), here_), users, file, what);
      return;
    }
    named(canonical(path, here_), in, file, what);
  }

  bool home_;
  Variable file_, path_, sysroot_, homeFolder_, configHome_, dataHome_, cacheHome_, dataFolders_;
  std::string here_;
  std::set<std::string> seen_;
  std::size_t files_ = 0;
  std::set<std::string> system_;
  std::vector<Named> folders_;
  std::map<std::string, std::string> judged_;
  FontSettingsVerdict verdict_;
};

} // namespace qorwinFontSettings_detail

namespace qorwin_detail {

FontSettingsVerdict followFontSettings(bool home)
{
  xmlInitParser();
  return qorwinFontSettings_detail::Follower(home).run();
}

} // namespace qorwin_detail
