// The results of a run, checked before anything runs.
#include "cli/ResultNames.h"

#include "cli/RunsOwnFiles.h"
#include "saving/AtomicFile.h"
#include "saving/FileReaders.h"
#include "saving/StandardStreams.h"
#include "win/qorwinFd.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <linux/kcmp.h>
#include <map>
#include <ostream>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <utility>

namespace hostsim::commandLine {

// The longest file name (one folder entry, in bytes) the file systems here take.
constexpr size_t kNameMax = 255;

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

std::string normalPath(const std::string& path)
{
  return std::filesystem::path(path).lexically_normal().string();
}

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

// Who may read a drawing now, as the save judges its result by them: none known where the run could not
// read it (its open fails first, and nothing is saved) or it is a folder.
FileReaders readersNow(const std::string& drawing)
{
  struct stat info
  {
  };
  if (StandardStreams::held(AtomicFile::descriptorOf(drawing)) || ::stat(drawing.c_str(), &info) != 0 ||
      S_ISDIR(info.st_mode) || ::faccessat(AT_FDCWD, drawing.c_str(), R_OK, AT_EACCESS) != 0)
    return FileReaders();
  const qorwin::Fd fd(::open(drawing.c_str(), O_PATH | O_CLOEXEC));
  return FileReaders::of(fd.get());
}

// Whether the save would write each drawing's result at its name as things are now: one it is sure to
// refuse (a folder there, another user's file its guard would not write over, a file this user may not
// write) would be refused only once its drawing is joined, so the run is refused before any is. The save
// asks again when it comes, since any of it may change meanwhile. drawingOf names a result's drawing.
template <class DrawingOf>
bool namesTakeTheirResults(const std::vector<Result>& results, const DrawingOf& drawingOf, std::ostream& err)
{
  std::unordered_map<std::string, FileReaders> readers;
  const Result* first = nullptr;
  std::string why;
  size_t others = 0;
  for (const Result& result : results) {
    // Nothing at the name: nothing there to refuse (most results of a batch).
    struct stat there
    {
    };
    if (result.drawing < 0 || ::lstat(result.name.c_str(), &there) != 0)
      continue;
    const std::string& drawing = drawingOf(result);
    const auto [at, added] = readers.try_emplace(drawing);
    if (added)
      at->second = readersNow(drawing);
    if (!at->second.known())
      continue;
    const AtomicFile::Named named =
        result.option.empty() ? AtomicFile::Named::byProgram : AtomicFile::Named::byUser;
    std::string refused = AtomicFile::refusedNow(result.name, named, {drawing, at->second});
    if (refused.empty())
      continue;
    if (!first) {
      first = &result;
      why = std::move(refused);
    } else {
      others += first->option.empty() && result.option.empty();
    }
  }
  if (!first)
    return true;
  if (!first->option.empty())
    err << "hostsim: " << typedResult(*first) << ": the result of " << qorwin::printedName(drawingOf(*first))
        << " would not be saved there: " << why << "; name another file\n";
  else if (others == 0)
    err << "hostsim: " << qorwin::printedName(drawingOf(*first)) << ": its result "
        << qorwin::printedName(first->name) << " would not be saved: " << why
        << "; name its result elsewhere with -o OUT.svg after it\n";
  else
    err << "hostsim: " << qorwin::printedName(drawingOf(*first)) << " and " << others << " other drawing"
        << (others == 1 ? "" : "s") << ": their results, as " << qorwin::printedName(first->name)
        << ", would not be saved: " << why
        << "; name each result elsewhere with -o OUT.svg after its drawing\n";
  return false;
}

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
  return resultsBesideDrawingsMayBeWritten(beside, err) && namesTakeTheirResults(results, drawingOf, err);
}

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
  // Each file a save writes, as its first save finds it, where the drawing saved is no file an earlier
  // save of the chain writes (who may read it then is not known yet).
  std::vector<Result> judged;
  for (const Result& result : results) {
    const auto writtenBefore = [&](const FileId& file) {
      return std::any_of(results.begin(), results.begin() + (&result - results.data()),
                         [&](const Result& earlier) { return earlier.file == file; });
    };
    if (result.drawing >= 0 && !writtenBefore(result.file) && !writtenBefore(opened[size_t(result.drawing)]))
      judged.push_back(result);
  }
  return namesTakeTheirResults(judged, drawingOf, err);
}

} // namespace hostsim::commandLine
