// Reading the command line: options and settings as typed, near misses hinted, and the names a run would
// write checked before anything runs.
#include "cli/CommandLine.h"

#include "cli/RunPlan.h"
#include "cli/RunsOwnFiles.h"
#include "saving/AtomicFile.h"
#include "svg/GzipOutput.h"
#include "ui/ColorPicker.h"
#include "ui/Dialogs.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <sys/stat.h>

namespace hostsim {

namespace commandLine {

std::vector<Action>& actions()
{
  static std::vector<Action> list;
  return list;
}

std::vector<CommandFinish::Handler>& finishers()
{
  static std::vector<CommandFinish::Handler> list;
  return list;
}

// --help lists the actions in this order whatever order the program's files registered them in; an
// action not named here follows, in registration order.
std::vector<Action> actionsInHelpOrder()
{
  static const char* const order[] = {"snapshot", "menu",        "panel", "type",   "type-tab",
                                      "click",    "window-menu", "open",  "select", "save"};
  auto rank = [](const Action& action) {
    const auto* at = std::find(std::begin(order), std::end(order), action.name);
    return at - std::begin(order);
  };
  std::vector<Action> list = actions();
  std::stable_sort(list.begin(), list.end(),
                   [&](const Action& a, const Action& b) { return rank(a) < rank(b); });
  return list;
}

const Action* findAction(const std::string& name)
{
  for (const Action& action : actions())
    if (action.name == name)
      return &action;
  return nullptr;
}

bool endsWith(const std::string& path, const char* suffix)
{
  const size_t n = std::strlen(suffix);
  if (path.size() < n)
    return false;
  return std::equal(path.end() - std::ptrdiff_t(n), path.end(), suffix,
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool isDrawingName(const std::string& path)
{
  return endsWith(path, ".svg") || GzipOutput::wanted(path);
}

// The extensions of pictures and documents that are no SVG: a drawing saved under one would be SVG text
// under a name every program reads as something else.
const char* otherFormat(const std::string& path)
{
  static const char* const kOthers[] = {".png", ".jpg",  ".jpeg", ".gif", ".webp", ".bmp",
                                        ".tif", ".tiff", ".pdf",  ".eps", ".ps"};
  for (const char* ending : kOthers)
    if (endsWith(path, ending))
      return ending;
  return nullptr;
}

// The endings of files compressed other than with gzip, which is the only compression the result is
// written in.
const char* otherCompression(const std::string& path)
{
  static const char* const kOthers[] = {".bz2", ".xz", ".zst", ".lz", ".lzma",
                                        ".lz4", ".z",  ".zip", ".7z", ".br"};
  for (const char* ending : kOthers)
    if (endsWith(path, ending))
      return ending;
  return nullptr;
}

// A file the run writes named as a folder (sub/, ./, a folder's name) could never be written there: said
// before anything runs, not once the drawing is joined. example is a file's name for the folder.
bool notAFolder(const std::string& typed, const std::string& path, const char* example, std::ostream& err)
{
  struct stat info
  {
  };
  const int given = AtomicFile::descriptorOf(path);
  const bool found = given >= 0 ? ::fstat(given, &info) == 0 : ::stat(path.c_str(), &info) == 0;
  const bool folder = found && S_ISDIR(info.st_mode);
  if (!folder && (given >= 0 || path.empty() || path.back() != '/'))
    return true;
  err << "hostsim: " << typed << " " << qorwin::printedName(path) << ": ";
  if (given >= 0)
    err << "it is open on a folder; name the file to write\n";
  else
    err << (folder ? "it is a folder; name the file to write in it, as in "
                   : "a name ending in / names a folder; name the file to write, as in ")
        << typed << " " << qorwin::printedName(path + (path.back() == '/' ? "" : "/") + example) << "\n";
  return false;
}

bool savableName(const std::string& typed, const std::string& path, std::ostream& err)
{
  if (!notAFolder(typed, path, "OUT.svg", err) || !resultsFolderIsThere(typed, path, err) ||
      !resultsFolderMayBeWritten(typed, path, err))
    return false;
  if (const char* ending = otherCompression(path)) {
    err << "hostsim: " << typed << " " << qorwin::printedName(path) << ": a name ending in "
        << qorwin::printedName(path.substr(path.size() - std::strlen(ending)))
        << " says the file is compressed in a form this program does not write; give a name ending in .svg, "
           "or "
           "in .svgz or .gz to have it compressed with gzip\n";
    return false;
  }
  const char* ending = otherFormat(path);
  if (!ending)
    return true;
  err << "hostsim: " << typed << " " << qorwin::printedName(path)
      << ": the result is saved as SVG text, and a name ending in "
      << qorwin::printedName(path.substr(path.size() - std::strlen(ending)))
      << " says it is another kind of file; give a name ending in .svg (or .svgz, compressed)\n";
  return false;
}

// An empty word where a file, a selection or a window is named names nothing: a usage mistake, said
// before anything runs (it would fail only at the end of the run, after the joins). Each word of the option
// is said as typed.
bool givenWords(const std::string& option, const std::vector<std::string>& words, std::ostream& err)
{
  const auto empty = std::find(words.begin(), words.end(), std::string());
  if (empty == words.end())
    return true;
  std::string typed = option;
  for (const std::string& word : words)
    typed += word.empty() ? " \"\"" : " " + qorwin::printedName(word);
  if (option == "-o" || option == "--save" || option == "--open")
    err << "hostsim: " << typed << ": an empty name names no file; give the file's name\n";
  else if (option == "--select")
    err << "hostsim: " << typed
        << ": an empty word selects nothing; give all, or the ids of the art to select\n";
  else if (option == "--snapshot" && empty == words.begin())
    err << "hostsim: " << typed
        << ": an empty title names no window; give the title of the window to write\n";
  else if (option == "--snapshot")
    err << "hostsim: " << typed << ": an empty name names no file; give the picture's file name\n";
  else
    return true;
  return false;
}

bool givenWord(const std::string& option, const std::string& word, std::ostream& err)
{
  return givenWords(option, {word}, err);
}

bool isCommand(const Step& step)
{
  return step.action->name == "menu" || step.action->name == "click";
}

bool isTyping(const Step& step)
{
  return step.action->name == "type" || step.action->name == "type-tab";
}

std::string typedText(const Step& step)
{
  std::string text = "--" + step.action->name;
  if (step.action->argumentName.empty())
    return text;
  for (size_t at = 0;;) {
    const size_t end = std::min(step.argument.find(CommandAction::kWordBreak, at), step.argument.size());
    const std::string word = qorwin::printedName(step.argument.substr(at, end - at));
    const bool plain = !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || std::strchr("._=,:/+-", c);
    });
    text += plain ? " " + word : " \"" + word + "\"";
    if (end == step.argument.size())
      return text;
    at = end + 1;
  }
}

// For an option named as a join option (--distance=0.3), where that option is set: the panel's field; for
// one named as the result's (--output), -o.
std::string joinOptionHint(const std::string& name)
{
  const size_t equals = name.find('=');
  std::string field = name.substr(0, equals);
  std::transform(field.begin(), field.end(), field.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (field == "output" || field == "out")
    return ": a result is named with -o after its drawing, as in ./run DRAWING.svg -o OUT.svg";
  for (const char* option : {"distance", "angle", "smooth", "straight"})
    if (field == option) {
      field[0] = char(std::toupper(static_cast<unsigned char>(field[0])));
      return ": the join options are typed into the options panel, as in --type " + field + "=" +
             (equals == std::string::npos ? std::string("VALUE")
                                          : qorwin::printedName(name.substr(equals + 1)));
    }
  return std::string();
}

// The settings this program takes besides its actions: each with what follows it (empty for nothing) and
// what it sets from that, false with a line to the user where the value will not do.
struct Setting
{
  const char* name;
  const char* follows;
  bool (*set)(Options& options, const std::string& value, std::ostream& err);
};
const Setting kSettings[] = {
    {"help", "", [](Options& o, const std::string&, std::ostream&) { return o.help = true; }},
    {"version", "", [](Options& o, const std::string&, std::ostream&) { return o.version = true; }},
    {"dark", "", [](Options& o, const std::string&, std::ostream&) { return o.dark = true; }},
    {"quiet", "", [](Options& o, const std::string&, std::ostream&) { return o.quiet = true; }},
    {"report", "", [](Options& o, const std::string&, std::ostream&) { return o.report = true; }},
    {"host-version", "MAJOR.MINOR",
     [](Options& o, const std::string& text, std::ostream& err) {
       int major = 0, minor = 0, revision = 0;
       if (std::sscanf(text.c_str(), "%d.%d.%d", &major, &minor, &revision) < 2) {
         err << "hostsim: bad version " << qorwin::printedName(text) << "\n";
         return false;
       }
       o.major = major;
       o.minor = minor;
       o.revision = revision;
       return true;
     }},
    {"language", "TEXT",
     [](Options& o, const std::string& text, std::ostream&) {
       size_t equals = text.find('=');
       o.language = text.substr(0, equals);
       o.languageCode = equals == std::string::npos ? 0 : std::atoi(text.c_str() + equals + 1);
       return true;
     }},
    {"refuse", "NAME:VERSION",
     [](Options& o, const std::string& text, std::ostream& err) {
       size_t colon = text.rfind(':');
       if (colon == std::string::npos) {
         err << "hostsim: --refuse needs NAME:VERSION\n";
         return false;
       }
       o.refused.emplace_back(text.substr(0, colon), std::atoi(text.c_str() + colon + 1));
       return true;
     }},
    {"answer", "ANSWER",
     [](Options& o, const std::string& text, std::ostream& err) {
       Dialogs::Answer answer;
       int button = 0;
       if (!Dialogs::parseAnswer(text, answer, button)) {
         err << "hostsim: --answer needs default, cancel, a button number from 1 or a button's text\n";
         return false;
       }
       o.answers.push_back(text);
       return true;
     }},
    {"pick-color", "COLOR",
     [](Options& o, const std::string& text, std::ostream& err) {
       ColorPicker::Answer answer;
       if (!ColorPicker::parseAnswer(text, answer)) {
         err << "hostsim: --pick-color needs default, cancel, gray:G, rgb:R,G,B or cmyk:C,M,Y,K\n";
         return false;
       }
       o.colorAnswers.push_back(text);
       return true;
     }},
    {"resources", "FOLDER",
     [](Options& o, const std::string& text, std::ostream&) {
       o.resourceFolders.push_back(text);
       return true;
     }},
};

const Setting* findSetting(const std::string& name)
{
  for (const Setting& setting : kSettings)
    if (name == setting.name)
      return &setting;
  return nullptr;
}

// The option a name stands for whatever its case, and what follows it; an empty name where none.
std::pair<std::string, std::string> optionNamed(std::string name)
{
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  if (const Action* action = findAction(name))
    return {name, action->argumentName};
  if (const Setting* setting = findSetting(name))
    return {name, setting->follows};
  return {};
}

// For a word that is no option this program has, the option it most likely meant, as a hint: a long
// option given its value after "=" (--type=Distance=0.3), or in other letters' case (--Quiet), or with one
// dash (-quiet); -O for -o, or -o with the name stuck to it (-oOUT.svg, -o=OUT.svg).
std::string nearMissHint(const std::string& arg)
{
  if (arg.rfind("--", 0) == 0) {
    const std::string name = arg.substr(2);
    if (std::string hint = joinOptionHint(name); !hint.empty())
      return hint;
    const size_t equals = name.find('=');
    const auto [option, follows] = optionNamed(name.substr(0, equals));
    if (option.empty())
      return std::string();
    if (equals == std::string::npos)
      return ": options are written in small letters, as in --" + option;
    if (follows.empty())
      return ": --" + option + " takes no value";
    // The value typed stands for the first word that follows the option; the others are named.
    const size_t space = follows.find(' ');
    return ": the value goes after the option and a space, as in --" + option + " " +
           qorwin::printedName(name.substr(equals + 1)) +
           (space == std::string::npos ? std::string() : follows.substr(space));
  }
  // One dash.
  const std::string name = arg.substr(1);
  if (const std::string option = optionNamed(name).first; !option.empty())
    return ": options start with two dashes, as in --" + option;
  if (std::string hint = joinOptionHint(name); !hint.empty())
    return hint;
  if (name.empty() || (name[0] != 'o' && name[0] != 'O'))
    return std::string();
  const std::string file = name.substr(name.size() > 1 && name[1] == '=' ? 2 : 1);
  if (file.empty())
    return ": a result is named with -o (a small o) after its drawing, as in ./run DRAWING.svg -o OUT.svg";
  return ": a result's name goes after -o and a space, as in -o " + qorwin::printedName(file);
}

bool parse(int argc, const char* const* argv, Options& options, std::ostream& err)
{
  if (argc > 0) {
    std::string self = argv[0];
    if (self.size() >= 3 && self.compare(self.size() - 3, 3, "run") == 0)
      options.program = "./run";
  }
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        err << "hostsim: " << arg << " needs an argument\n";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // After "--" every word is a file, one starting with '-' too.
    if (arg == "--" && !optionsEnded) {
      optionsEnded = true;
      continue;
    }
    if (!optionsEnded && (arg == "-h" || arg == "--help" || arg == "help")) {
      options.help = true;
      continue;
    }
    if (arg == "-o" && !optionsEnded) {
      // The result of the bare drawing before it; with none, a save in the typed order.
      std::string file;
      if (!value(file) || !givenWord("-o", file, err) || !savableName("-o", file, err))
        return false;
      if (!options.bare.empty()) {
        options.bare.back().outputs.push_back(file);
      } else if (const Action* save = findAction("save")) {
        Step step{save, file};
        step.dashO = true;
        options.typed.push_back(step);
      } else {
        err << "hostsim: -o: this host cannot save a drawing\n";
        return false;
      }
      continue;
    }
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (arg.empty()) {
        err << "hostsim: \"\": an empty name names no drawing; give the drawing's file name\n";
        return false;
      }
      if (options.module.empty() && !isDrawingName(arg))
        options.module = arg;
      else
        options.bare.push_back({arg, {}});
      continue;
    }
    // A word starting with '-' is an option, never a file: "./-odd.svg" names such a file.
    if (arg.rfind("--", 0) != 0) {
      err << "hostsim: unknown option " << qorwin::printedName(arg)
          << (arg == "-"
                  ? ": a drawing on standard input is read as /dev/stdin, its result named with -o, as in "
                    "./run /dev/stdin -o OUT.svg < DRAWING.svg"
                  : nearMissHint(arg))
          << " (--help lists them; ./" << qorwin::printedName(arg) << " names a file)\n";
      return false;
    }
    std::string name = arg.substr(2);
    std::string text;
    if (const Setting* setting = findSetting(name)) {
      if ((*setting->follows && !value(text)) || !setting->set(options, text, err))
        return false;
    } else if (const Action* action = findAction(name)) {
      // One argument per word of the argument's name.
      if (!action->argumentName.empty()) {
        size_t words = 1 + static_cast<size_t>(
                               std::count(action->argumentName.begin(), action->argumentName.end(), ' '));
        std::vector<std::string> given;
        for (size_t word = 0; word < words; ++word) {
          std::string one;
          if (!value(one))
            return false;
          if (word)
            text += CommandAction::kWordBreak;
          text += one;
          given.push_back(one);
        }
        if (!givenWords("--" + action->name, given, err))
          return false;
        if (action->name == "snapshot" && given.size() == 2 &&
            !notAFolder("--snapshot " + qorwin::printedName(given[0]), given[1], "OUT.png", err))
          return false;
      }
      if (action->name == "save" && !savableName("--save", text, err))
        return false;
      options.typed.push_back({action, action->argumentName.empty() ? std::string() : text});
    } else {
      err << "hostsim: unknown option " << qorwin::printedName(arg) << nearMissHint(arg)
          << " (--help lists them)\n";
      return false;
    }
  }
  if (options.module.empty() && !options.help && !options.version) {
    err << "hostsim: no module given (usage: hostsim MODULE [DRAWING.svg ...] [options])\n";
    return false;
  }
  return plan(options, err);
}

} // namespace commandLine

CommandAction::CommandAction(const char* name, const char* argumentName, const char* help, Handler handler,
                             Timing timing, Scope scope)
{
  commandLine::actions().push_back({name, argumentName ? argumentName : "", help, handler, timing, scope});
}

CommandFinish::CommandFinish(Handler handler)
{
  commandLine::finishers().push_back(handler);
}

} // namespace hostsim
