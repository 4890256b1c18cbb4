#include "cli/Runner.h"

#include "app/App.h"
#include "app/HostWindows.h"
#include "app/PluginModule.h"
#include "app/PluginText.h"
#include "app/Resources.h"
#include "app/Runtime.h"
#include "cli/DocumentOptions.h"
#include "cli/Help.h"
#include "cli/MenuOptions.h"
#include "cli/PanelActions.h"
#include "cli/ProgressLine.h"
#include "cli/RunSummary.h"
#include "cli/RunsOwnFiles.h"
#include "saving/AtomicFile.h"
#include "saving/StopNotice.h"
#include "svg/GzipOutput.h"
#include "ui/ColorPicker.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"
#include "ui/User.h"
#include "win/WinTest.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iterator>
#include <linux/kcmp.h>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace hostsim {

namespace hostsimRunner_detail {

struct Action
{
  std::string name;
  std::string argumentName;
  std::string help;
  CommandAction::Handler handler;
  CommandAction::Timing timing;
  CommandAction::Scope scope;
};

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

// The menu item a bare drawing on the command line is joined with, and the command's name.
constexpr const char* kJoinItem = "Objects Paths Popup>Junctate";
constexpr const char* kJoinCommand = "Junctate";

// One action of the run, with its argument. The actions a bare drawing stands for share its number, so
// a drawing that fails is skipped and the run goes on with the next one.
struct Step
{
  const Action* action = nullptr;
  std::string argument;
  int drawing = -1;
  // Not typed: the open, select all, join or save a bare drawing stands for.
  bool implicit = false;
  // A save typed as -o (its messages say -o, not --save).
  bool dashO = false;
  // An open: whether the command line saves the drawing later.
  bool savesLater = false;
  // Not run: a bare drawing left out of the run, for this reason.
  std::string passOver = std::string();
  // The drawing whose later steps are passed over when this one fails: a bare drawing's number, or with
  // --open the open it follows. -1: a failure ends the run.
  int group = -1;
};

// A drawing named bare on the command line, and the -o names given after it.
struct BareDrawing
{
  std::string path;
  std::vector<std::string> outputs;
};

struct Options
{
  std::string program = "hostsim MODULE";
  std::string module;
  bool help = false;
  bool version = false;
  bool report = false;
  int32_t major = 21, minor = 0, revision = 0;
  std::string language;
  int32_t languageCode = 0;
  bool dark = false;
  bool quiet = false;
  std::vector<std::pair<std::string, int32_t>> refused;
  std::vector<std::string> resourceFolders;
  std::vector<std::string> answers;
  std::vector<std::string> colorAnswers;
  // The actions as typed, in their order; then the run's actions made of them and the bare drawings.
  std::vector<Step> typed;
  std::vector<BareDrawing> bare;
  std::vector<Step> actions;
  // With bare drawings: the typed actions done to each, whose steps are made as its turn comes (a run
  // of many drawings holds the steps of one); and for each drawing that is another's DRAWING-joined.svg,
  // the other's number (else -1).
  std::vector<Step> recipe;
  std::vector<int32_t> passedOverAs;
};

void usage(const Options& options, const std::vector<std::string>& menuItems, std::ostream& out)
{
  HelpFacts facts{options.program, options.module, kJoinItem, {}, menuItems};
  for (const Action& action : actionsInHelpOrder())
    facts.actions.push_back({action.name, action.argumentName, action.help});
  printHelp(facts, out);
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

// The longest file name (one folder entry, in bytes) the file systems here take.
constexpr size_t kNameMax = 255;

// DRAWING.svg -> DRAWING-joined.svg, in the same folder. A result name longer than a file name may be
// keeps the start of the drawing's name that fits, then '~' and a hash of its whole name: two long names
// that begin alike still get results of their own.
std::string joinedName(const std::string& path)
{
  const size_t slash = path.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  size_t dot = path.rfind('.');
  // A compressed drawing keeps both endings after the mark: a.svg.gz -> a-joined.svg.gz.
  if (dot != std::string::npos && endsWith(path, ".svg.gz") && dot >= 4 && dot - 4 > start)
    dot -= 4;
  const bool extension = dot != std::string::npos && dot > start;
  std::string stem = path.substr(start, extension ? dot - start : std::string::npos);
  std::string ending = extension ? path.substr(dot) : std::string(".svg");
  std::string name = stem + "-joined" + ending;
  if (name.size() <= kNameMax)
    return path.substr(0, start) + name;
  uint32_t hash = 0x811c9dc5u;
  for (size_t i = start; i < path.size(); ++i)
    hash = (hash ^ static_cast<unsigned char>(path[i])) * 0x01000193u;
  char mark[16];
  std::snprintf(mark, sizeof mark, "~%08x", hash);
  if (ending.size() > 16)
    ending = ".svg";
  const std::string tail = mark + ("-joined" + ending);
  size_t keep = std::min(stem.size(), kNameMax - tail.size());
  // Not inside a character: the name stays valid UTF-8 when it was.
  while (keep > 0 && (static_cast<unsigned char>(stem[keep]) & 0xC0) == 0x80)
    --keep;
  return path.substr(0, start) + stem.substr(0, keep) + tail;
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

// The step as it was typed, each word of its argument quoted where a shell would need it.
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

// A value typed after the last command is used by none: the line is refused and says where it goes.
bool typedBeforeItsCommand(const std::vector<Step>& steps, std::ostream& err)
{
  const auto last = std::find_if(steps.rbegin(), steps.rend(), isCommand);
  if (last == steps.rend())
    return true;
  const auto late = std::find_if(steps.rbegin(), last, isTyping);
  if (late == last)
    return true;
  err << "hostsim: " << typedText(*late) << " comes after the last command, " << typedText(*last)
      << ", which would not use it: give it before that command\n";
  return false;
}

// Mistakes in what is typed into the panel that no drawing changes: a field the panel lacks, and a value
// typed where no drawing is open for the panel to take it.
bool typingCanBeDone(const Options& options, std::ostream& err)
{
  const bool panelNamed = std::any_of(options.typed.begin(), options.typed.end(),
                                      [](const Step& step) { return step.action->name == "panel"; });
  bool open = !options.bare.empty();
  for (const Step& step : options.typed) {
    open = open || step.action->name == "open";
    if (!isTyping(step))
      continue;
    if (const std::string problem = typedFieldProblem(step.argument, panelNamed); !problem.empty()) {
      err << "hostsim: " << typedText(step) << ": " << problem << "\n";
      return false;
    }
    if (!open) {
      err << "hostsim: " << typedText(step)
          << ": no drawing is open for the panel to take it (its fields take text once a drawing is open): "
             "name the drawing bare, as in ./run DRAWING.svg --"
          << step.action->name << " ..., or give --" << step.action->name << " after --open FILE.svg\n";
      return false;
    }
  }
  return true;
}

// A save or a selection with no drawing open before it has nothing to work on, whatever the drawing: a usage
// mistake, said before anything runs.
bool openBeforeUse(const std::vector<Step>& steps, std::ostream& err)
{
  bool open = false;
  for (const Step& step : steps) {
    open = open || step.action->name == "open";
    const bool save = step.action->name == "save";
    if (open || (!save && step.action->name != "select"))
      continue;
    const std::string option = step.dashO ? "-o" : "--" + step.action->name;
    err << "hostsim: " << (step.dashO ? "-o " + qorwin::printedName(step.argument) : typedText(step))
        << ": no drawing is open " << (save ? "to save" : "to select in")
        << ": name the drawing bare, as in ./run DRAWING.svg " << option << " ..., or give " << option
        << " after --open FILE.svg\n";
    return false;
  }
  return true;
}

// Whether each open is followed by a save of its drawing, for the summary to say why a result was not
// saved.
void noteSaves(std::vector<Step>& actions)
{
  Step* open = nullptr;
  for (Step& step : actions) {
    if (step.action->name == "open")
      open = &step;
    else if (open && step.action->name == "save")
      open->savesLater = true;
  }
}

std::string normalPath(const std::string& path)
{
  return std::filesystem::path(path).lexically_normal().string();
}

// Whether a save into the path writes into what it names rather than replacing a file: standard output, a
// descriptor, a pipe or a device.
bool writtenInto(const std::string& path)
{
  struct stat info
  {
  };
  return AtomicFile::descriptorOf(path) >= 0 || (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode));
}

// The file a name leads to, however it is spelled (./x.svg, ../here/x.svg, through a link or a linked
// folder, a hard link, a descriptor): the file's device and number where it exists; for a file not written
// yet, its folder's device and number and its name there, where the links at the name lead as a save follows
// them; where not even the folder is found, the name written plainly (a save there fails anyway). A
// descriptor the save writes into (-o -, /dev/fd/N) is the file it is open on.
struct FileId
{
  uint64_t device = 0, number = 0;
  std::string name;
  // Whether a save writes into it (writtenInto) where it is no plain file, known from the same look-up; no
  // part of what it is.
  bool into = false;
  // The descriptor a save writes into where it is open on a plain file (else -1): a result written into it
  // goes after what was written there before, but over a drawing, or over a file saved by its name.
  int descriptor = -1;
  bool operator<(const FileId& other) const
  {
    return std::tie(device, number, name) < std::tie(other.device, other.number, other.name);
  }
  bool operator==(const FileId& other) const
  {
    return device == other.device && number == other.number && name == other.name;
  }
};

// Finds FileIds, each folder looked up once: the drawings of a batch mostly share theirs.
class FileIds
{
public:
  FileId of(const std::string& named)
  {
    struct stat info
    {
    };
    const int given = AtomicFile::descriptorOf(named);
    const bool descriptor = given >= 0;
    if (descriptor ? ::fstat(given, &info) == 0 : ::stat(named.c_str(), &info) == 0) {
      const bool plain = S_ISREG(info.st_mode);
      return {uint64_t(info.st_dev), uint64_t(info.st_ino), std::string(), !plain,
              plain && descriptor ? given : -1};
    }
    if (descriptor) // not open: its save fails
      return {0, 0, normalPath(named), true};
    std::string target;
    const std::string& path = AtomicFile::linkedTarget(named, target) ? target : named;
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (!name.empty()) {
      const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
      const auto [found, added] = folders_.try_emplace(folder, std::pair<uint64_t, uint64_t>(0, 0));
      if (added && ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        found->second = {uint64_t(info.st_dev), uint64_t(info.st_ino)};
      if (found->second.second != 0)
        return {found->second.first, found->second.second, name};
    }
    return {0, 0, normalPath(path)};
  }

private:
  std::unordered_map<std::string, std::pair<uint64_t, uint64_t>> folders_;
};

// A file the run writes: a drawing's result, named (-o, --save) or its DRAWING-joined.svg, or a picture.
struct Result
{
  FileId file;
  // The drawing (or, with --open, the open) whose result it is; -1 for a picture.
  long drawing;
  // As typed: "-o", "--save" or "--snapshot TITLE"; empty for a DRAWING-joined.svg.
  std::string option;
  std::string name;
  // Written into what it names (standard output, a pipe, a device): after another result, not over it.
  bool into = file.into;
};

std::string typedResult(const Result& result)
{
  return result.option + " " + qorwin::printedName(result.name);
}

// Whether two results written into descriptors open on one file go one after the other: the same
// descriptor, two sharing one opening (one a copy of the other, as 3>&1 makes), or two that append.
bool oneAfterTheOther(const Result& a, const Result& b)
{
  const int one = a.file.descriptor, other = b.file.descriptor;
  if (one < 0 || other < 0)
    return false;
  const pid_t self = ::getpid();
  return one == other || ::syscall(SYS_kcmp, self, self, KCMP_FILE, one, other) == 0 ||
         ((::fcntl(one, F_GETFL) & O_APPEND) && (::fcntl(other, F_GETFL) & O_APPEND));
}

// A result written through a descriptor open on its own drawing's file: written into the drawing, after or
// over part of its text, not in its place.
std::string intoItsOwnDrawing(const Result& result, const std::string& drawing)
{
  return typedResult(result) + ": it is open on " + qorwin::printedName(drawing) +
         ", the drawing itself, which the result would be written into rather than replace; to save the "
         "drawing over itself, name it: " +
         result.option + " " + qorwin::printedName(drawing);
}

// The pictures --snapshot writes, as results of the run.
void addPictures(const std::vector<Step>& steps, FileIds& ids, std::vector<Result>& results)
{
  for (const Step& step : steps) {
    const size_t split = step.argument.find(CommandAction::kWordBreak);
    if (step.action->name != "snapshot" || split == std::string::npos)
      continue;
    const std::string file = step.argument.substr(split + 1);
    results.push_back(
        {ids.of(file), -1, "--snapshot " + qorwin::printedName(step.argument.substr(0, split)), file});
  }
}

// Why the later of two results of the run, the same file, would be written over the earlier: said for the
// one whose name was typed where there is one. drawingOf names a result's drawing.
template <class DrawingOf>
std::string clash(const Result& earlier, const Result& later, const DrawingOf& drawingOf)
{
  const Result& picture = later.drawing < 0 ? later : earlier;
  const Result& other = later.drawing < 0 ? earlier : later;
  if (picture.drawing < 0 && other.drawing < 0)
    return typedResult(later) + ": it names the picture of " + typedResult(earlier) +
           " too; give each picture its own name";
  if (picture.drawing < 0)
    return typedResult(picture) + ": it names " +
           (other.option.empty()
                ? "the result that " + qorwin::printedName(drawingOf(other)) + " gets by default"
                : "the result of " + qorwin::printedName(drawingOf(other))) +
           " too, and the one would be written over the other; give the picture a name of its own";
  if (!earlier.option.empty() && !later.option.empty())
    return typedResult(later) + ": it names the result of " + qorwin::printedName(drawingOf(earlier)) +
           " too, which the result of " + qorwin::printedName(drawingOf(later)) +
           " would be written over; give each result its own name";
  if (earlier.option.empty() && !later.option.empty())
    return typedResult(later) + ": it names the result that " + qorwin::printedName(drawingOf(earlier)) +
           " gets by default too, which the result of " + qorwin::printedName(drawingOf(later)) +
           " would be written over; give each result its own name";
  if (!earlier.option.empty())
    return typedResult(earlier) + ": it names the result that " + qorwin::printedName(drawingOf(later)) +
           " gets by default too, which would be written over the result of " +
           qorwin::printedName(drawingOf(earlier)) + "; give each result its own name";
  return qorwin::printedName(drawingOf(later)) + ": its result " + qorwin::printedName(later.name) +
         " is also the result of " + qorwin::printedName(drawingOf(earlier)) +
         ", which it would be written over; give one of them a result of its own with -o OUT.svg after it";
}

// Each bare drawing's result goes to a file of its own that is no other drawing of the run: otherwise a
// drawing could be lost before it is read, or one result written over another, whether its name was
// typed (-o, --save, a --snapshot picture) or is a drawing's DRAWING-joined.svg. A drawing saved over
// itself is what the user asked for, but not through a descriptor open on it, which would write into it. A
// drawing that is another's DRAWING-joined.svg is that drawing's result, passed over (passedOverAs holds
// whose). A drawing that is no plain file (a pipe, a device, a descriptor) is no drawing's file to put its
// default result beside: it needs a name. And a result beside its drawing in a folder this user may not
// write could not be saved: the run is refused before any drawing is joined.
bool resultsOfTheirOwn(const std::vector<BareDrawing>& bare, const std::vector<Step>& recipe,
                       const std::vector<Step>& once, const Action* save, std::vector<int32_t>& passedOverAs,
                       std::ostream& err)
{
  FileIds ids;
  const bool saves =
      std::any_of(recipe.begin(), recipe.end(), [&](const Step& s) { return s.action == save; });
  std::vector<Result> results;
  for (size_t i = 0; i < bare.size(); ++i) {
    for (const std::string& output : bare[i].outputs)
      results.push_back({ids.of(output), long(i), "-o", output});
    for (const Step& step : recipe)
      if (step.action == save)
        results.push_back({ids.of(step.argument), long(i), "--save", step.argument});
    if (bare[i].outputs.empty() && !saves) {
      std::string joined = joinedName(bare[i].path);
      results.push_back({ids.of(joined), long(i), std::string(), std::move(joined)});
    }
  }
  addPictures(once, ids, results);
  // The drawings by the file each is.
  std::vector<std::pair<FileId, size_t>> drawings;
  drawings.reserve(bare.size());
  for (size_t i = 0; i < bare.size(); ++i)
    drawings.emplace_back(ids.of(bare[i].path), i);
  std::sort(drawings.begin(), drawings.end());
  auto drawingsAt = [&](const FileId& file) {
    return std::equal_range(drawings.begin(), drawings.end(), std::pair<FileId, size_t>(file, 0),
                            [](const std::pair<FileId, size_t>& a, const std::pair<FileId, size_t>& b) {
                              return a.first < b.first;
                            });
  };
  auto drawingOf = [&](const Result& result) { return bare[size_t(result.drawing)].path; };
  passedOverAs.assign(bare.size(), -1);
  for (const Result& result : results)
    if (result.option.empty())
      for (auto [at, end] = drawingsAt(result.file); at != end; ++at)
        if (at->second != size_t(result.drawing) && passedOverAs[at->second] < 0)
          passedOverAs[at->second] = int32_t(result.drawing);
  // What a drawing passed over would have written is never written.
  results.erase(std::remove_if(results.begin(), results.end(),
                               [&](const Result& result) {
                                 return result.drawing >= 0 && passedOverAs[size_t(result.drawing)] >= 0;
                               }),
                results.end());
  for (const Result& result : results) {
    if (result.into)
      continue;
    for (auto [at, end] = drawingsAt(result.file); at != end; ++at) {
      const std::string& drawing = bare[at->second].path;
      if (result.drawing < 0) {
        err << "hostsim: " << typedResult(result) << ": " << qorwin::printedName(drawing)
            << " is a drawing of this run, which the picture would be written over; name another file\n";
        return false;
      }
      if (result.file.descriptor >= 0 && at->second == size_t(result.drawing)) {
        err << "hostsim: " << intoItsOwnDrawing(result, drawing) << "\n";
        return false;
      }
      if (result.option.empty() && at->second == size_t(result.drawing)) {
        err << "hostsim: " << qorwin::printedName(drawing) << ": its result "
            << qorwin::printedName(result.name) << " is " << qorwin::printedName(drawing)
            << " itself under another name, which would be written over; name its result with -o OUT.svg "
               "after it\n";
        return false;
      }
      if (!result.option.empty() && at->second != size_t(result.drawing)) {
        err << "hostsim: " << typedResult(result) << ": " << qorwin::printedName(drawing)
            << " is a drawing of this run, and the result of " << qorwin::printedName(drawingOf(result))
            << " would be written over it; name another file\n";
        return false;
      }
    }
  }
  std::map<FileId, const Result*> written;
  for (const Result& result : results) {
    if (result.into)
      continue;
    const Result*& first = written[result.file];
    if (!first) {
      first = &result;
      continue;
    }
    if (oneAfterTheOther(*first, result))
      continue;
    // The same drawing named twice, each time with its DRAWING-joined.svg.
    if (first->option.empty() && result.option.empty() &&
        ids.of(drawingOf(*first)) == ids.of(drawingOf(result))) {
      err << "hostsim: " << qorwin::printedName(drawingOf(result)) << ": it is "
          << qorwin::printedName(drawingOf(*first)) << " named again, and its result "
          << qorwin::printedName(result.name)
          << " would be written over the first one's; name each drawing once, or give each its own result "
             "with -o OUT.svg after it\n";
      return false;
    }
    err << "hostsim: " << clash(*first, result, drawingOf) << "\n";
    return false;
  }
  for (const BareDrawing& drawing : bare) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(drawing.path, ec);
    // A descriptor's name (/dev/stdin, /dev/fd/N) names no folder entry, even where it leads to a file.
    if (!drawing.outputs.empty() || saves || ec || !std::filesystem::exists(status) ||
        std::filesystem::is_directory(status) ||
        (std::filesystem::is_regular_file(status) && AtomicFile::descriptorOf(drawing.path) < 0))
      continue;
    const char* kind = AtomicFile::descriptorOf(drawing.path) >= 0 ? "a descriptor this program was given"
                       : std::filesystem::is_fifo(status)          ? "a pipe"
                       : std::filesystem::is_socket(status)        ? "a socket"
                                                                   : "a device";
    err << "hostsim: " << qorwin::printedName(drawing.path) << " is " << kind
        << ", not a drawing's file, so no DRAWING-joined.svg is made beside it: name its result with -o "
           "OUT.svg "
           "after it\n";
    return false;
  }
  // A batch there would be joined drawing by drawing, each result then lost.
  std::vector<std::pair<std::string, std::string>> beside;
  for (const Result& result : results)
    if (result.drawing >= 0 && result.option.empty())
      beside.emplace_back(bare[size_t(result.drawing)].path, result.name);
  return resultsBesideDrawingsMayBeWritten(beside, err);
}

// A bare drawing has one result: a second -o (or an -o beside --save) would write it twice, and the summary
// could name only one of the files.
bool oneResultEach(const std::vector<BareDrawing>& bare, const std::vector<Step>& recipe, const Action* save,
                   std::ostream& err)
{
  std::vector<std::string> saves;
  for (const Step& step : recipe)
    if (step.action == save)
      saves.push_back("--save " + qorwin::printedName(step.argument));
  for (const BareDrawing& drawing : bare) {
    std::vector<std::string> named = saves;
    for (const std::string& output : drawing.outputs)
      named.push_back("-o " + qorwin::printedName(output));
    if (named.size() > 1) {
      err << "hostsim: " << named[1] << ": " << qorwin::printedName(drawing.path)
          << " has its result named already (" << named[0]
          << "); a drawing has one result: give one -o after it\n";
      return false;
    }
  }
  return true;
}

// In a chain of --open, each drawing's saves go to files of their own, and a picture to a file no drawing
// or save of the run is: a save over another drawing's save is refused, but where the drawing is that
// file, opened after the save, which it carries on. A save into a descriptor open on a drawing of the chain
// would write into that drawing rather than replace it: refused whichever drawing it is.
bool chainResultsOfTheirOwn(const std::vector<Step>& actions, std::ostream& err)
{
  FileIds ids;
  std::vector<Result> results;
  std::vector<FileId> opened;
  std::vector<std::string> openedNames;
  for (const Step& step : actions) {
    if (step.action->name == "open") {
      opened.push_back(ids.of(step.argument));
      openedNames.push_back(step.argument);
    } else if (step.action->name == "save" && !opened.empty()) {
      results.push_back(
          {ids.of(step.argument), long(opened.size() - 1), step.dashO ? "-o" : "--save", step.argument});
    }
  }
  addPictures(actions, ids, results);
  auto drawingOf = [&](const Result& result) { return openedNames[size_t(result.drawing)]; };
  std::map<FileId, const Result*> written;
  for (const Result& result : results) {
    if (result.into)
      continue;
    for (size_t i = 0; i < opened.size(); ++i)
      if (opened[i] == result.file && (result.drawing < 0 || result.file.descriptor >= 0)) {
        if (result.drawing == long(i))
          err << "hostsim: " << intoItsOwnDrawing(result, openedNames[i]) << "\n";
        else if (result.drawing < 0)
          err << "hostsim: " << typedResult(result) << ": " << qorwin::printedName(openedNames[i])
              << " is a drawing of this run, which the picture would be written over; name another file\n";
        else
          err << "hostsim: " << typedResult(result) << ": " << qorwin::printedName(openedNames[i])
              << " is a drawing of this run, and the result of " << qorwin::printedName(drawingOf(result))
              << " would be written over it; name another file\n";
        return false;
      }
    const Result*& first = written[result.file];
    if (first && first->drawing != result.drawing && !oneAfterTheOther(*first, result) &&
        (result.drawing < 0 || !(opened[size_t(result.drawing)] == result.file))) {
      err << "hostsim: " << clash(*first, result, drawingOf) << "\n";
      return false;
    }
    first = &result;
  }
  return true;
}

// The run's actions: as typed, or, with bare drawings, every drawing with the recipe the typed actions make.
bool plan(Options& options, std::ostream& err)
{
  if (!typingCanBeDone(options, err))
    return false;
  if (options.bare.empty()) {
    // The typed steps are the run's: a chain of many --open holds them once.
    options.actions = std::move(options.typed);
    noteSaves(options.actions);
    // A failure passes over the rest of its drawing's steps and the run goes on with the next --open, as
    // it does with the next bare drawing. What is done once for the run belongs to no drawing.
    int opened = -1;
    for (Step& step : options.actions) {
      if (step.action->name == "open")
        ++opened;
      if (step.action->scope == CommandAction::EachDrawing &&
          step.action->timing == CommandAction::AfterStart)
        step.group = opened;
    }
    return openBeforeUse(options.actions, err) && typedBeforeItsCommand(options.actions, err) &&
           chainResultsOfTheirOwn(options.actions, err);
  }
  const Action* open = findAction("open");
  const Action* select = findAction("select");
  const Action* menu = findAction("menu");
  const Action* save = findAction("save");
  if (!open || !select || !menu || !save) {
    err << "hostsim: " << qorwin::printedName(options.bare.front().path)
        << ": this host cannot join a bare drawing (no --open, --select, --menu, --save)\n";
    return false;
  }
  const bool several = options.bare.size() > 1;
  std::vector<Step> once, recipe;
  for (const Step& step : options.typed) {
    if (step.action == open) {
      err << "hostsim: --open " << qorwin::printedName(step.argument) << ": give the drawings bare ("
          << qorwin::printedName(options.bare.front().path) << " ...) or each with --open, not both\n";
      return false;
    }
    if (step.dashO) {
      if (several) {
        err << "hostsim: -o " << qorwin::printedName(step.argument)
            << ": -o names the result of the drawing before it; put it after that drawing\n";
        return false;
      }
      options.bare.front().outputs.insert(options.bare.front().outputs.begin(), step.argument);
      continue;
    }
    if (step.action == save && several) {
      err << "hostsim: --save " << qorwin::printedName(step.argument)
          << " would write every drawing of the run into that one file; name each result with -o OUT.svg "
             "after its drawing\n";
      return false;
    }
    (step.action->timing == CommandAction::BeforeStart || step.action->scope == CommandAction::Once ? once
                                                                                                    : recipe)
        .push_back(step);
  }
  if (!typedBeforeItsCommand(recipe, err))
    return false;
  // A drawing named as another's result (a-joined.svg beside a.svg, as a second run over a.svg's folder
  // finds them) is that result: it is not joined again.
  if (!oneResultEach(options.bare, recipe, save, err) ||
      !resultsOfTheirOwn(options.bare, recipe, once, save, options.passedOverAs, err))
    return false;
  options.actions = once;
  options.recipe = recipe;
  return true;
}

// The steps of bare drawing i: it is opened, all of it selected (unless the recipe selects), the recipe
// done, joined (unless the recipe names a command) and saved where -o or --save says, else beside it.
std::vector<Step> drawingSteps(const Options& options, size_t i)
{
  const Action* open = findAction("open");
  const Action* select = findAction("select");
  const Action* menu = findAction("menu");
  const Action* save = findAction("save");
  const std::vector<Step>& recipe = options.recipe;
  const BareDrawing& drawing = options.bare[i];
  std::vector<Step> steps;
  auto add = [&](const Action* action, const std::string& argument, bool implicit) {
    steps.push_back({action, argument, int(i), implicit});
    steps.back().group = int(i);
  };
  if (const int32_t owner = options.passedOverAs[i]; owner >= 0) {
    add(open, drawing.path, true);
    steps.back().passOver = "it is the result this run gives " +
                            qorwin::printedName(options.bare[size_t(owner)].path) +
                            " (name it without that drawing to join it)";
    return steps;
  }
  const bool selects =
      std::any_of(recipe.begin(), recipe.end(), [&](const Step& s) { return s.action == select; });
  const bool commands = std::any_of(recipe.begin(), recipe.end(), isCommand);
  const bool saves =
      std::any_of(recipe.begin(), recipe.end(), [&](const Step& s) { return s.action == save; });
  add(open, drawing.path, true);
  if (!selects)
    add(select, "all", true);
  // Without a command of its own, the drawing is joined after what was typed. A typed save saves the
  // result, wherever it stands, as -o does: after the commands.
  for (const Step& step : recipe)
    if (step.action != save)
      add(step.action, step.argument, false);
  if (!commands)
    add(menu, kJoinItem, true);
  for (const Step& step : recipe)
    if (step.action == save)
      add(save, step.argument, false);
  for (const std::string& output : drawing.outputs) {
    add(save, output, false);
    steps.back().dashO = true;
  }
  if (drawing.outputs.empty() && !saves)
    add(save, joinedName(drawing.path), true);
  noteSaves(steps);
  return steps;
}

// Every step of the run in order, each bare drawing's made as its turn comes; each(step, drawings after
// it) returns false to stop.
template <class Each> void forEachStep(const Options& options, Each each)
{
  size_t opens = size_t(std::count_if(options.actions.begin(), options.actions.end(),
                                      [](const Step& step) { return step.action->name == "open"; }));
  for (const Step& step : options.actions) {
    opens -= step.action->name == "open";
    if (!each(step, opens))
      return;
  }
  for (size_t i = 0; i < options.bare.size(); ++i)
    for (const Step& step : drawingSteps(options, i))
      if (!each(step, options.bare.size() - i - 1))
        return;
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
struct Setting {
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

std::string answered(const std::string& answer)
{
  return answer == "Enter" || answer == "Esc" ? "with " + answer : "\"" + qorwin::printedName(answer) + "\"";
}

// The dialogs shown since the last call, as the user saw them: an alert with its message, any other
// dialog with its title (not when quiet), and an answer it could not take.
class DialogLines
{
public:
  DialogLines(Dialogs& dialogs, bool quiet) : dialogs_(dialogs), quiet_(quiet) {}

  void say(std::ostream& out)
  {
    const std::vector<Dialogs::Shown>& shown = dialogs_.shown();
    for (; said_ < shown.size(); ++said_) {
      const Dialogs::Shown& one = shown[said_];
      const std::string what =
          one.alert ? "the alert" : "the dialog \"" + qorwin::printedName(one.title) + "\"";
      if (one.alert) {
        // A name in the message (a folder as the environment gave it) may hold control characters.
        out << "hostsim: alert: " << printedPluginText(one.texts.front(), "\n  ");
        if (one.buttons.size() > 1) {
          out << " [";
          for (size_t i = one.buttons.size(); i-- > 0;)
            out << qorwin::printedName(one.buttons[i]) << (i ? "|" : "");
          out << "]: answered " << answered(one.answer);
        }
        out << "\n";
      } else if (!quiet_ && one.problem.empty()) {
        out << "hostsim: " << what << " showed and was answered " << answered(one.answer) << "\n";
      }
      if (!one.problem.empty())
        out << "hostsim: --answer: " << what << " " << one.problem << "\n";
    }
  }

private:
  Dialogs& dialogs_;
  const bool quiet_;
  size_t said_ = 0;
};

// The debugger output; printing it writes paths with slashes.
std::string debuggerLines()
{
  return debuggerOutput();
}

// The drawings the command line names, bare or opened.
std::vector<std::string> drawingsOf(const Options& options)
{
  std::vector<std::string> drawings;
  for (const BareDrawing& drawing : options.bare)
    drawings.push_back(drawing.path);
  for (const std::vector<Step>* steps : {&options.typed, &options.actions})
    for (const Step& step : *steps)
      if (step.action->name == "open")
        drawings.push_back(step.argument);
  return drawings;
}

// The results the command line names, each as typed.
std::vector<std::pair<std::string, std::string>> resultsOf(const Options& options)
{
  std::vector<std::pair<std::string, std::string>> results;
  for (const BareDrawing& drawing : options.bare)
    for (const std::string& output : drawing.outputs)
      results.emplace_back("-o", output);
  for (const std::vector<Step>* steps : {&options.recipe, &options.actions})
    for (const Step& step : *steps)
      if (step.action->name == "save")
        results.emplace_back(step.dashO ? "-o" : "--save", step.argument);
  return results;
}

// The notice a signal that ends the run says (StopNotice), begun on a line of its own where the progress
// line is open on stderr when the signal comes. The progress line opens and ends only while a drawing is
// read or joined, never while a result is saved, so publishing the notice again as it does never undoes
// what a save said of its result (StopNotice::written).
class RunNotice
{
public:
  // As StopNotice::set; an empty afterWritten for none.
  void set(const std::string& before, const std::string& after, const std::string& afterWritten)
  {
    before_ = before;
    after_ = after;
    afterWritten_ = afterWritten;
    publish();
  }
  void clear() { set(std::string(), std::string(), std::string()); }
  void lineOpen(bool open)
  {
    lineOpen_ = open;
    if (!before_.empty())
      publish();
  }

private:
  void publish() const
  {
    const std::string before = lineOpen_ && !before_.empty() ? "\n" + before_ : before_;
    if (afterWritten_.empty())
      StopNotice::set(before, after_);
    else
      StopNotice::set(before, after_, afterWritten_);
  }

  std::string before_, after_, afterWritten_;
  bool lineOpen_ = false;
};

// Set by an action that finds the command line cannot be done as typed.
bool refused = false;

} // namespace hostsimRunner_detail

void refuseCommandLine()
{
  hostsimRunner_detail::refused = true;
}

CommandAction::CommandAction(const char* name, const char* argumentName, const char* help, Handler handler,
                             Timing timing, Scope scope)
{
  hostsimRunner_detail::actions().push_back(
      {name, argumentName ? argumentName : "", help, handler, timing, scope});
}

CommandFinish::CommandFinish(Handler handler)
{
  hostsimRunner_detail::finishers().push_back(handler);
}

int runCommandLine(int argc, const char* const* argv, std::ostream& standardOut, std::ostream& err,
                   bool errIsTerminal)
{
  using namespace hostsimRunner_detail;
  refused = false;
  Options options;
  // What the command line is refused for waits until the streams are known to be open on no drawing.
  std::ostringstream parsed;
  const bool planned = parse(argc, argv, options, parsed);
  if (!streamsOnNoDrawing(drawingsOf(options), standardOut, err))
    return 2;
  err << parsed.str();
  if (!planned || !resultsNotTheRunsOwnFiles(resultsOf(options), err))
    return 2;
  // A drawing saved to standard output ("-o -") has it to itself: what the run says goes to stderr.
  auto toStandardOut = [](const std::string& path) {
    return AtomicFile::descriptorOf(path) == STDOUT_FILENO;
  };
  const bool drawingOut =
      std::any_of(
          options.actions.begin(), options.actions.end(),
          [&](const Step& step) { return step.action->name == "save" && toStandardOut(step.argument); }) ||
      std::any_of(
          options.recipe.begin(), options.recipe.end(),
          [&](const Step& step) { return step.action->name == "save" && toStandardOut(step.argument); }) ||
      std::any_of(options.bare.begin(), options.bare.end(), [&](const BareDrawing& drawing) {
        return std::any_of(drawing.outputs.begin(), drawing.outputs.end(), toStandardOut);
      });
  std::ostream& out = drawingOut ? err : standardOut;
  if (options.version) {
    out << "Junctate " << QOR_PRODUCT_VERSION << " (the simulated host tells the plug-in it is host version "
        << options.major << "." << options.minor << "." << options.revision << ")\n";
    return 0;
  }
  if (options.module.empty()) {
    usage(options, {}, out);
    return 0;
  }
  PluginModule module(options.module);
  if (!module.isLoaded()) {
    err << "hostsim: cannot load the plug-in module: " << qorwin::printedName(module.error()) << "\n";
    return 1;
  }
  // The command line runs on real time; tests drive the clock themselves.
  qorwin::useRealTimeClock(true);
  qorwin::clearDebugOutput();
  HostApp app;
  app.connect(module.entry(), module.path());
  Runtime& runtime = app.area<Runtime>();
  runtime.major = options.major;
  runtime.minor = options.minor;
  runtime.revision = options.revision;
  if (!options.language.empty())
    runtime.setLanguage(options.language, options.languageCode);
  app.area<Theme>().setDark(options.dark);
  for (const auto& [name, version] : options.refused)
    app.refuseSuite(name, version);
  for (const std::string& folder : options.resourceFolders)
    app.area<Resources>().loadFolder(folder);
  Dialogs& dialogs = app.area<Dialogs>();
  for (const std::string& answer : options.answers)
    dialogs.addAnswer(answer);
  for (size_t i = 0; i < options.colorAnswers.size(); ++i) {
    ColorPicker::Answer answer;
    ColorPicker::parseAnswer(options.colorAnswers[i], answer);
    if (i + 1 < options.colorAnswers.size())
      app.area<ColorPicker>().queueAnswer(answer);
    else
      app.area<ColorPicker>().setAnswer(answer);
  }
  RunNotice notice;
  ProgressLine progressLine(err, errIsTerminal, [&notice](bool open) { notice.lineOpen(open); });
  if (!options.quiet)
    app.area<User>().onProgress = [&progressLine](const User::Progress& progress) {
      progressLine.show(progress);
    };
  DialogLines dialogLines(dialogs, options.quiet);
  RunSummary& summary = app.area<RunSummary>();
  // Each drawing's line goes out as its work is done: a run stopped part way has said the drawings it
  // finished. A command line refused part way did nothing that a line would tell.
  summary.onLine = [&](const std::string& line) {
    if (!refused)
      out << "hostsim: " << line << "\n" << std::flush;
  };

  // Whether the run goes on, and whether any part of it failed.
  bool ok = true, failed = false;
  // What an action says goes out when it is done; the words of the actions that failed come last of all.
  std::string failures;
  auto run = [&](const std::function<bool(std::ostream&)>& step) {
    std::ostringstream said;
    const bool good = step(said);
    dialogLines.say(said);
    progressLine.finish();
    if (!good) {
      failures += said.str();
      failed = true;
    } else {
      err << said.str();
    }
    return good;
  };
  // Values typed into the panel that no command has used yet, as typed, and the options the panel held
  // before the first of them: those stay in force (used by no command, they are not stored).
  std::vector<std::string> typedUnused;
  std::string optionsBeforeTyping;
  auto optionsInForce = [&] { return typedUnused.empty() ? joinOptionsInPanel(app) : optionsBeforeTyping; };
  // How many drawings the command line names after the step at work.
  size_t drawingsAfter = 0;
  // What the run says if a signal ends it while this step's drawing is at work.
  // Where the save's result is whole in its file before the signal ends it, the notice says doneDoing.
  auto noticeFor = [&](const std::string& drawing, const std::string& doing,
                       const std::string& doneDoing = std::string()) {
    const size_t after = drawingsAfter;
    const std::string notRun =
        (after == 0   ? std::string()
         : after == 1 ? "; the drawing after it was not run"
                      : "; the " + std::to_string(after) + " drawings after it were not run") +
        "\n";
    const std::string before = "hostsim: " + qorwin::printedName(drawing) + ": the run was stopped by ";
    notice.set(before, " " + doing + notRun, doneDoing.empty() ? std::string() : " " + doneDoing + notRun);
  };
  // A drawing's work is done when the next drawing opens, or when the run's actions end: its line is
  // said, and it is closed as a user closes a document (the plug-in hears it), so that a run holds one
  // drawing at a time however many it names.
  auto drawingDone = [&] {
    if (summary.atWork())
      summary.finish(optionsInForce());
  };
  auto runStep = [&](const Step& step) {
    const size_t commandsBefore = summary.commandsRun();
    const bool opens = step.action->name == "open";
    if (opens && step.action->timing == CommandAction::AfterStart) {
      drawingDone();
      notice.clear();
      DocumentOptions::closeAll();
    }
    return run([&](std::ostream& said) {
      if (!step.passOver.empty()) {
        summary.passedOver(step.argument, step.passOver);
        return true;
      }
      if (opens)
        noticeFor(step.argument, "while it was being opened, before anything was done to it");
      else if (step.action->name == "save" && writtenInto(step.argument))
        noticeFor(summary.currentPath(), "while its result was being written into " +
                                             qorwin::printedName(step.argument) +
                                             ", which got only what was written before");
      else if (step.action->name == "save")
        noticeFor(summary.currentPath(),
                  "while its result was being saved to " + qorwin::printedName(step.argument) +
                      (::access(step.argument.c_str(), F_OK) == 0 ? ", which holds what it held before"
                                                                  : ", which was not made"),
                  "as its result was saved to " + qorwin::printedName(step.argument) +
                      ", which holds the whole result");
      if (isTyping(step) && typedUnused.empty())
        optionsBeforeTyping = joinOptionsInPanel(app);
      // A save's messages name it as it was typed: -o, or (for DRAWING-joined.svg) no option at all.
      std::ostringstream own;
      // The name of a bare drawing's result beside it is the program's choice, not the user's.
      const bool done = step.action->name == "save" && step.implicit
                            ? DocumentOptions::save(step.argument, own, AtomicFile::Named::byProgram)
                        : step.action->name == "menu" && step.implicit
                            ? MenuOptions::chooseJoinOfBareDrawing(app, step.argument, own)
                            : step.action->handler(app, step.argument, own);
      std::string text = own.str();
      if (step.action->name == "save" && (step.dashO || step.implicit))
        for (size_t at = 0; (at = text.find("hostsim: --save: ", at)) != std::string::npos;)
          text.replace(at, 17, step.dashO ? "hostsim: -o: " : "hostsim: ");
      said << text;
      if (!done) {
        if (opens)
          summary.notOpened(step.argument);
        return false;
      }
      if (opens)
        noticeFor(step.argument, "while it was at work, before its result was saved");
      else if (step.action->name == "save")
        noticeFor(summary.currentPath(), "while it was at work, after its result was saved to " +
                                             qorwin::printedName(step.argument));
      if (opens && step.savesLater)
        summary.saveAsked();
      // A bare drawing without a path is left alone; one whose paths the join may not take is joined as one
      // whose paths lie too far apart, its line saying why.
      if (step.drawing >= 0 && step.action->name == "open" && summary.hasNoPaths()) {
        summary.skipped("it has no paths");
        said << "hostsim: " << qorwin::printedName(step.argument) << " has no paths to join\n";
        return false;
      }
      if (isTyping(step))
        typedUnused.push_back(typedText(step));
      if (summary.commandsRun() != commandsBefore)
        typedUnused.clear();
      // A command that had nothing to do is no error: said unless quiet, naming the drawing and the command.
      if (const std::optional<std::string> reason = summary.takeLeftAsItWas(); reason && !options.quiet)
        said << "hostsim: " << qorwin::printedName(summary.currentPath()) << ": "
             << (step.implicit ? std::string(kJoinCommand) : typedText(step)) << " left the drawing as it was"
             << (reason->empty() ? "" : ": " + *reason) << "\n";
      return true;
    });
  };
  // Runs the steps of one timing in order: a failing action ends the run, a failing drawing only itself.
  auto runSteps = [&](CommandAction::Timing timing) {
    int skipping = -1;
    forEachStep(options, [&](const Step& step, size_t after) {
      if (step.action->timing != timing || (step.group >= 0 && step.group == skipping))
        return true;
      drawingsAfter = after;
      if (!runStep(step)) {
        if (step.group < 0 || refused) {
          ok = false;
          return false;
        }
        skipping = step.group;
      }
      return true;
    });
  };
  // Actions that watch the plug-in start run before it starts.
  if (!options.help)
    runSteps(CommandAction::BeforeStart);
  const bool started = ok;
  // Says the dialogs shown outside an action (while the plug-in starts or shuts down).
  auto sayDialogs = [&] { run([](std::ostream&) { return true; }); };
  if (started) {
    app.startup();
    app.applicationStarted();
    sayDialogs();
  }
  // A menu item the plug-in does not have, or that names several, is a mistake of the command line: said
  // before anything is done.
  // So is a panel the window menu does not have.
  if (!options.help && ok) {
    // Each drawing's steps are the recipe's and the join's: the first drawing's stand for all.
    std::vector<Step> checked = options.actions;
    if (!options.bare.empty())
      for (const Step& step : drawingSteps(options, 0))
        checked.push_back(step);
    checked.insert(checked.end(), options.recipe.begin(), options.recipe.end());
    for (const Step& step : checked) {
      std::string problem;
      if (step.action->name == "menu")
        problem = MenuOptions::problemWith(app, step.argument);
      else if (step.action->name == "window-menu")
        problem = windowMenuProblem(app, step.argument);
      if (!problem.empty()) {
        failures += "hostsim: " + typedText(step) + ": " + problem + "\n";
        refused = true;
        ok = false;
        break;
      }
    }
  }
  if (options.help) {
    usage(options, MenuOptions::choosableNames(app), out);
  } else if (ok) {
    runSteps(CommandAction::AfterStart);
    // The last drawing is said done; it stays open for what is done once the actions end (a picture of
    // the panel as it shows with the drawing).
    drawingDone();
    notice.clear();
    for (CommandFinish::Handler finish : finishers())
      if (ok)
        ok = run([&](std::ostream& said) { return finish(app, said); });
  }
  drawingDone();
  notice.clear();
  // A typed value is never dropped without a word.
  for (const std::string& typed : refused ? std::vector<std::string>() : typedUnused)
    err << "hostsim: " << typed
        << ": no command ran after it, so the panel shows the value but it was neither used nor stored "
           "(--menu or --click after it uses it; with a bare drawing the join does)\n";
  if (started) {
    DocumentOptions::closeAll();
    app.applicationShutdown();
    app.shutdown();
    sayDialogs();
  }
  // An answer that names a button no dialog had was never given.
  if (!options.help && !refused)
    for (const std::string& answer : dialogs.unmetAnswers())
      run([&](std::ostream& said) {
        said << "hostsim: --answer " << qorwin::printedName(answer)
             << ": no dialog of this run had this button\n";
        return false;
      });
  app.area<User>().onProgress = nullptr;
  progressLine.finish();
  if (options.report) {
    app.report(out);
  } else if (std::string debug = printedPluginText(debuggerLines(), "\n"); !debug.empty()) {
    // What else the plug-in told the debugger (a preference file set aside) is for the user too.
    err << "hostsim: the plug-in's debugger output:\n" << debug << "\n";
  }
  // A run that opened no drawing says so last, as a run of drawings ends with their lines.
  if (!options.help && !refused && summary.linesMade() == 0)
    out << "hostsim: no drawing was opened\n";
  out << std::flush;
  err << failures << std::flush;
  return refused ? 2 : failed ? 1 : 0;
}

} // namespace hostsim
