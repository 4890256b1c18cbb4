// The hostsim program's picture action: --snapshot TITLE FILE.png writes the plug-in's window with
// this title as a PNG, as a user sees it on screen. A dialog or alert is written when it first shows
// (before it is answered), so the action may come before the one that opens it; any other window (a
// panel) as it is after the last action. A title that never showed, or a window that is not on screen at
// the end, fails the run and says why. A picture is written as a typed result is (AtomicFile): through the
// same guard of links, pipes, devices and other users' files, whole or not at all, and never onto the run's
// own files; it lets read whom a new file of the user's lets read.
#include "app/App.h"
#include "app/Encoding.h"
#include "cli/Runner.h"
#include "cli/RunsOwnFiles.h"
#include "saving/AtomicFile.h"
#include "ui/Dialogs.h"
#include "win/WinTest.h"
#include "win/WinUser.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

namespace hostsim {

namespace hostsimSnapshot_detail {

struct Request
{
  std::string title;
  std::string file;
  bool written = false;
  bool failed = false;
  // The line that says why it failed.
  std::string why;
};

std::string titleOf(HWND window)
{
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, &text[0], static_cast<int>(text.size()))));
  return utf16ToUtf8(text);
}

// The requests of a run and every title seen, kept with the application.
class Snapshots : public Area
{
public:
  explicit Snapshots(HostApp& app)
  {
    app.area<Dialogs>().watch([this](HWND dialog) { shown(dialog); });
  }

  void add(const std::string& title, const std::string& file)
  {
    requests_.push_back({title, file, false, false, std::string()});
  }

  bool finish(std::ostream& err)
  {
    // The windows on screen now count as shown; the others are listed apart.
    std::vector<std::string> offScreen;
    for (HWND window : topLevelWindows())
      if (IsWindowVisible(window))
        see(titleOf(window));
    for (HWND window : topLevelWindows()) {
      const std::string title = titleOf(window);
      if (!IsWindowVisible(window) && !title.empty() &&
          std::find(seen_.begin(), seen_.end(), title) == seen_.end() &&
          std::find(offScreen.begin(), offScreen.end(), title) == offScreen.end())
        offScreen.push_back(title);
    }
    bool ok = true;
    for (Request& request : requests_) {
      if (!request.written && !request.failed) {
        HWND window = qorwin::findTopLevel(utf8ToUtf16(request.title));
        if (window && IsWindowVisible(window)) {
          write(request, window);
        } else if (window) {
          // A window that is not on screen has nothing a user could see.
          err << "hostsim: --snapshot: the window \"" << qorwin::printedName(request.title)
              << "\" exists but is not on screen at the end of the run; a dialog is written when it shows "
                 "(give --snapshot before the action that opens it), a panel when --window-menu or --panel "
                 "has shown it\n";
          ok = false;
          continue;
        } else {
          err << "hostsim: --snapshot: no window \"" << qorwin::printedName(request.title)
              << "\"; the windows shown were:";
          for (const std::string& title : seen_)
            err << " \"" << qorwin::printedName(title) << "\"";
          err << (seen_.empty() ? " none" : "");
          if (!offScreen.empty()) {
            err << "; not on screen:";
            for (const std::string& title : offScreen)
              err << " \"" << qorwin::printedName(title) << "\"";
          }
          err << "\n";
          ok = false;
          continue;
        }
      }
      if (request.failed) {
        err << request.why << "\n";
        ok = false;
      }
    }
    requests_.clear();
    return ok;
  }

private:
  void see(const std::string& title)
  {
    if (!title.empty() && std::find(seen_.begin(), seen_.end(), title) == seen_.end())
      seen_.push_back(title);
  }

  void shown(HWND dialog)
  {
    std::string title = titleOf(dialog);
    see(title);
    for (Request& request : requests_)
      if (!request.written && !request.failed && request.title == title)
        write(request, dialog);
  }

  static std::vector<HWND> topLevelWindows()
  {
    std::vector<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
  }

  static void write(Request& request, HWND window)
  {
    request.failed = true;
    // Not onto the run's own preference file or font cache, however the name spells them.
    std::ostringstream own;
    if (!resultsNotTheRunsOwnFiles({{"--snapshot " + qorwin::printedName(request.title), request.file}},
                                   own)) {
      request.why = own.str();
      while (!request.why.empty() && request.why.back() == '\n')
        request.why.pop_back();
      return;
    }
    const std::string png = qorwin::snapshot(window).png();
    std::string error;
    const AtomicFile::ResultOf of = AtomicFile::ResultOf::newFile();
    if (png.empty())
      error =
          "cannot write " + qorwin::printedName(request.file) + ": the window's picture could not be made";
    else if (AtomicFile::write(request.file, png, error, AtomicFile::Named::byUser, &of))
      request.failed = false;
    request.written = !request.failed;
    request.why = "hostsim: --snapshot: " + error;
  }

  std::vector<Request> requests_;
  // The titles of the windows shown, in the order they showed.
  std::vector<std::string> seen_;
};

bool snapshotAction(HostApp& app, const std::string& argument, std::ostream& err)
{
  size_t split = argument.find(CommandAction::kWordBreak);
  std::string title = argument.substr(0, split), file = split == std::string::npos ? "" : argument.substr(split + 1);
  if (file.empty()) {
    err << "hostsim: --snapshot needs a title and a file\n";
    return false;
  }
  app.area<Snapshots>().add(title, file);
  return true;
}

bool finishSnapshots(HostApp& app, std::ostream& err)
{
  // What is pending (a panel's new size, its painting) is done before the picture, as on screen.
  app.pump();
  return app.area<Snapshots>().finish(err);
}

const CommandAction snapshotCommand("snapshot", "TITLE FILE.png",
                                    "write the window with this title as PNG (a dialog when it shows)",
                                    &snapshotAction, CommandAction::BeforeStart);
const CommandFinish snapshotFinish(&finishSnapshots);

} // namespace hostsimSnapshot_detail

} // namespace hostsim
