#pragma once
// What one run of the hostsim program did to its drawings, for the lines it ends with, one per drawing:
// the drawing that was opened and its paths then, the paths it holds at the end, the joins that made the
// difference, the paths that were closed, the join options in force, and where the result was saved (with
// why no path could be joined, where none could); or why the drawing was skipped.
#include "app/App.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace hostsim {

class Document;

class RunSummary : public Area
{
public:
  explicit RunSummary(HostApp&) {}

  struct Counts
  {
    size_t paths = 0;
    size_t closed = 0;
    // Changes with any path's points or the tree's shape: tells whether an action changed the drawing.
    uint64_t fingerprint = 0;
    static Counts of(const Document* doc);
  };

  // The paths of a drawing as the join commands see them: the open ones they may join, selected or not,
  // and the ones they leave alone for what they are or where they stand.
  struct Census
  {
    size_t selected = 0, unselected = 0;
    size_t inCompound = 0; // open subpaths of compound paths
    size_t shut = 0; // open, on a locked or hidden layer, or in a locked or hidden group
    size_t closed = 0;
    size_t single = 0; // of one anchor
    // Paths the host does not hold as paths: in markup kept as written (drawn again by a <use>, inside
    // a link, placed too far out) or in the definitions of symbols and patterns. Looked for only when
    // no open path may be joined.
    bool kept = false;
    bool joinable() const { return selected + unselected > 0; }
    // Unless whole, stops at the first open path that may be joined.
    static Census of(const Document* doc, bool whole);
    // What keeps every path from the joins ("closed or kept as written"); empty when one may be joined,
    // or when there is no path at all.
    std::string whyNoneJoinable() const;
  };

  // Where each drawing's line goes once it is made ("a.svg: 2 paths in, ...", without a line break).
  std::function<void(const std::string&)> onLine;

  // A drawing was opened: the lines after it are about it.
  void opened(const Document* doc, const std::string& path);
  // Whether the drawing at work has no path at all, not even one the join may not take.
  bool hasNoPaths() const { return current_ && current_->noPaths; }
  // A drawing that could not be opened; the drawing opened last was left alone for a reason
  // ("it has no paths").
  void notOpened(const std::string& path);
  void skipped(const std::string& reason);
  // A drawing of the command line left out of the run, unopened, for this reason; no failure.
  void passedOver(const std::string& path, const std::string& reason);
  // The command line saves the drawing opened last: if its line finds it unsaved, the save was not reached.
  void saveAsked();
  void saved(const std::string& path);
  // The last save of the drawing failed: its line says so instead of suggesting --save.
  void saveFailed(const std::string& path);
  // A join command ran on the current drawing with these options ("distance 0.05, angle 120, ...").
  void commandRan(const std::string& options);
  // How many join commands have run, whether or not they changed their drawing.
  size_t commandsRun() const { return commandsRun_; }
  // The command that just ran left the drawing as it was, for this reason (empty when none is known);
  // the program takes it to say so.
  void leftAsItWas(const std::string& reason);
  std::optional<std::string> takeLeftAsItWas();
  // The file name of the drawing at work, or empty.
  std::string currentPath() const;
  // Whether a drawing is at work: its line is still to be made.
  bool atWork() const { return current_.has_value(); }

  // The work on the current drawing is done: its line is made (without line breaks, control characters
  // in file names escaped) and handed to onLine. A drawing no command ran on names the options given
  // here, those in force. Lines are made one drawing at a time, so a run keeps none of them.
  void finish(const std::string& optionsInForce);
  // How many lines were made.
  size_t linesMade() const { return linesMade_; }

private:
  struct Drawing
  {
    // The drawing by its handle: it may be freed once closed.
    const void* doc = nullptr;
    std::string path;
    Counts in;
    std::string saved;
    bool failedSave = false;
    bool saveAsked = false;
    std::string options;
    std::string skipped;
    // Why the join may take none of its paths, when it may not.
    std::string noneJoinable;
    bool noPaths = false;
  };
  void begin(Drawing drawing);
  std::optional<Drawing> current_;
  size_t commandsRun_ = 0;
  size_t linesMade_ = 0;
  std::optional<std::string> leftAsItWas_;
};

} // namespace hostsim
