/*
 * Carries out the document actions on the workspace's current drawing and reports each failure as
 * one line on err. Opening reads the whole file with POSIX calls and rejects a folder, an empty
 * file or bytes that cannot start an SVG. It then hands the bytes to the workspace to build the
 * document, showing progress for a large file through the user area's progress callback. Open,
 * select, save and close also update the run summary or, when the host app is connected, send the
 * host's notifications. The open, select and save actions at the end pass the command-line
 * arguments to these static methods.
 */
#include "cli/DocumentOptions.h"

#include "app/App.h"
#include "cli/PanelActions.h"
#include "cli/RunSummary.h"
#include "cli/Runner.h"
#include "document/Workspace.h"
#include "saving/AtomicFile.h"
#include "saving/StandardStreams.h"
#include "ui/User.h"
#include "win/qorwinPrintedName.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace hostsim {

// Empty pieces are dropped: "a,,b," gives {"a","b"}, and "" or "," gives nothing, which select
// reports as no ids given. The loop runs while start <= size so that the last piece, which has no
// comma after it, is still taken.
std::vector<std::string> DocumentOptions::splitIds(const std::string& list)
{
  std::vector<std::string> ids;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos)
      comma = list.size();
    if (comma > start)
      ids.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return ids;
}

namespace hostsimDocumentOptions_detail {

// Shows progress the way the host's progress bar does on the terminal (when the program shows it).
void showProgress(const std::string& text, int32_t current, int32_t maximum, bool closed)
{
  // Does nothing when there is no current app or it has no progress callback.
  HostApp* app = HostApp::current();
  if (!app || !app->area<User>().onProgress)
    return;
  User::Progress progress;
  progress.text = text;
  progress.current = current;
  progress.maximum = maximum;
  progress.closed = closed;
  app->area<User>().onProgress(progress);
}

// What a file that cannot be a drawing is, by its first bytes; empty when it may be one.
std::string notADrawing(const std::string& head)
{
  static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Only a head of at least eight bytes can match. Each mark checked next is two bytes long,
  // except one that begins with a zero byte, whose length is taken as four because the zero would
  // end the C string.
  if (head.size() >= sizeof png && std::memcmp(head.data(), png, sizeof png) == 0)
    return "it is a PNG image, not an SVG drawing";
  // A compressed drawing (.svgz) and one in UTF-16 or UTF-32 are the reader's to judge.
  for (const char* mark : {"\x1f\x8b", "\xFF\xFE", "\xFE\xFF", "\0\0\xFE\xFF"})
    if (head.compare(0, mark[0] ? 2 : 4, std::string(mark, mark[0] ? 2 : 4)) == 0)
      return std::string();
  // A leading three-byte mark and any white space are skipped, and the first other byte must be
  // '<'. For example, "  <svg" passes and "{" fails. A head that is all white space passes.
  size_t at = head.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  while (at < head.size() && std::isspace(static_cast<unsigned char>(head[at])))
    ++at;
  if (at < head.size() && head[at] != '<')
    return "it is not an SVG drawing (an SVG file starts with '<')";
  return std::string();
}

// Reads the whole file, with progress for a large one, and who could read it then; on failure says why in
// plain words.
bool readDrawing(const std::string& path, std::string& bytes, FileReaders& readers, std::string& error)
{
  // Every failure message names the escaped path, and the lambda returns false so each check can
  // return it directly.
  auto fail = [&](const std::string& reason) {
    error = "cannot open " + qorwin::printedName(path) + ": " + reason;
    return false;
  };
  // A standard stream the program was started without is held open on nothing: it is not open.
  if (StandardStreams::held(AtomicFile::descriptorOf(path)))
    return fail("it is not open");
  // O_CLOEXEC keeps the descriptor out of any process the program starts.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return fail(std::strerror(errno));
  struct stat info
  {
  };
  // A folder can be opened read-only on POSIX, so it is caught here by its mode rather than by
  // open.
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(info.st_mode) ? "it is a folder, not a drawing" : std::strerror(errno));
  }
  // Who can read the file is taken from the same descriptor the bytes are read from.
  readers = FileReaders::of(fd);
  constexpr size_t kChunk = 1 << 20;
  // Progress appears only for files over 4 MiB. A 10 MiB file is read in 64 KiB pieces and reports
  // each time the total crosses a 1 MiB boundary: ten times, as 1024 of 10240 KB, 2048 of 10240 KB
  // and so on, then a closing call.
  const bool large = info.st_size > off_t(4 * kChunk);
  const int32_t kilobytes = int32_t(info.st_size / 1024);
  const std::string label = "Reading " + qorwin::printedName(path) + " (KB)";
  bytes.clear();
  bytes.reserve(size_t(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is retried.
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0) {
      // errno is saved before close, which may change it.
      int code = errno;
      ::close(fd);
      return fail(std::strerror(code));
    }
    if (n == 0)
      break;
    const size_t before = bytes.size();
    bytes.append(buffer, size_t(n));
    if (large && before / kChunk != bytes.size() / kChunk)
      showProgress(label, int32_t(bytes.size() / 1024), kilobytes, false);
  }
  ::close(fd);
  if (large)
    showProgress(label, kilobytes, kilobytes, true);
  // Only the first 64 bytes are judged by notADrawing.
  if (bytes.empty())
    return fail("the file is empty");
  if (std::string reason = notADrawing(bytes.substr(0, 64)); !reason.empty())
    return fail(reason);
  return true;
}

} // namespace hostsimDocumentOptions_detail

// Building a very large drawing can run out of memory; that becomes one line on err instead of
// ending the program.
bool DocumentOptions::open(const std::string& path, std::ostream& err)
{
  try {
    return openDrawing(path, err);
  } catch (const std::bad_alloc&) {
    err << "hostsim: cannot open " << qorwin::printedName(path)
        << ": out of memory (the drawing does not fit in the memory left)\n";
    return false;
  }
}

bool DocumentOptions::openDrawing(const std::string& path, std::ostream& err)
{
  using namespace hostsimDocumentOptions_detail;
  std::string bytes, error;
  FileReaders readers;
  // A save killed while it wrote this drawing in place is finished before it is read.
  AtomicFile::finishUnfinishedCopy(path);
  if (!readDrawing(path, bytes, readers, error)) {
    err << "hostsim: " << error << "\n";
    return false;
  }
  // Building the document takes longer than reading the bytes; a large drawing says that it is at it.
  const bool large = bytes.size() > (4u << 20);
  // This uses the same 4 MiB threshold as the read. The bar carries no count (zero of zero), and
  // the second call closes it.
  if (large)
    showProgress("Reading the paths of " + qorwin::printedName(path) + "...", 0, 0, false);
  // The bytes are moved into the workspace and must not be used after this call.
  Document* doc = Workspace::instance().openSvgText(std::move(bytes), path, error);
  if (large)
    showProgress("Reading the paths of " + qorwin::printedName(path) + "...", 0, 0, true);
  if (!doc) {
    err << "hostsim: cannot open " << qorwin::printedName(path) << ": " << error << "\n";
    return false;
  }
  doc->readFrom = readers;
  // Each note the SVG reader left is printed as a line naming the file, and the open still
  // succeeds.
  for (const std::string& note : doc->svgNotes)
    err << "hostsim: " << qorwin::printedName(path) << ": " << note << "\n";
  // Without a current app nothing is recorded or sent, and the open still counts as done.
  if (HostApp* app = HostApp::current()) {
    app->area<RunSummary>().opened(doc, path);
    if (app->isConnected()) {
      app->sendNotification("AI Document Opened Notifier");
      app->sendNotification("AI Document Changed Notifier");
    }
  }
  return true;
}

bool DocumentOptions::select(const std::string& list, std::ostream& err)
{
  std::string error;
  std::vector<std::string> ids = splitIds(list);
  if (ids.empty()) {
    err << "hostsim: --select: no ids given (\"all\", or ids separated by commas)\n";
    return false;
  }
  // The whole list goes to the workspace, which reports a failure in error.
  if (!Workspace::instance().select(ids, error)) {
    err << "hostsim: --select: " << error << "\n";
    return false;
  }
  if (HostApp* app = HostApp::current(); app && app->isConnected())
    app->sendNotification("AI Art Selection Changed Notifier");
  return true;
}

bool DocumentOptions::save(const std::string& path, std::ostream& err, AtomicFile::Named named)
{
  std::string error;
  Workspace& ws = Workspace::instance();
  HostApp* app = HostApp::current();
  bool saved = false;
  // If saveSvg throws bad_alloc while building the text, error is filled in and the failure path
  // below runs as it would for any other failure.
  try {
    saved = ws.saveSvg(ws.current(), path, error, named);
  } catch (const std::bad_alloc&) {
    error = "cannot write " + qorwin::printedName(path) +
            ": out of memory (the drawing's text does not fit in the memory left)";
  }
  if (!saved) {
    // The reason names every file escaped already.
    err << "hostsim: --save: " << error << "\n";
    if (app)
      app->area<RunSummary>().saveFailed(path);
    return false;
  }
  if (app)
    app->area<RunSummary>().saved(path);
  return true;
}

void DocumentOptions::closeAll()
{
  Workspace& ws = Workspace::instance();
  HostApp* app = HostApp::current();
  // Closes the current document until none is left. If a close leaves the count unchanged, the
  // loop stops, so a document that does not close cannot keep it running.
  while (Document* doc = ws.current()) {
    const size_t open = ws.documents().size();
    if (app && app->isConnected())
      app->sendNotification("AI Document About To Close Notifier");
    ws.close(doc);
    if (ws.documents().size() >= open)
      break;
    if (app && app->isConnected())
      app->sendNotification("AI Document Changed Notifier");
  }
}

namespace hostsimDocumentOptions_detail {
// These adapt the static methods to the handler signature; the app argument is not used, because
// the methods reach the workspace and the current app themselves.
bool openAction(HostApp&, const std::string& path, std::ostream& err)
{
  return DocumentOptions::open(path, err);
}
bool selectAction(HostApp&, const std::string& ids, std::ostream& err)
{
  return DocumentOptions::select(ids, err);
}
bool saveAction(HostApp&, const std::string& path, std::ostream& err)
{
  return DocumentOptions::save(path, err);
}

// Namespace-scope objects that give each action its name, argument name and help text and tie it
// to its handler.
const CommandAction openCommand("open", "FILE.svg", "open a drawing as the current document", &openAction);
const CommandAction selectCommand("select", "all|ID[,ID...]", "select all art, or the art with these ids",
                                  &selectAction);
const CommandAction saveCommand("save", "FILE.svg",
                                "save the current document as SVG (FILE.svgz or .gz: compressed)",
                                &saveAction);
} // namespace hostsimDocumentOptions_detail

} // namespace hostsim
