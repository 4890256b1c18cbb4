#pragma once
// What a command chosen from the plug-in's menu or run from its panel did, said the same way for both:
// a command with nothing selected to work on fails, and the options of a command that ran on the drawing
// go into the run's summary, with why it left the drawing as it was when it did (for the program to say).
#include "cli/RunSummary.h"

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

class Document;
class HostApp;

class CommandOutcome
{
public:
  // Notes the state before the command.
  explicit CommandOutcome(HostApp& app);
  // After the command: false (with the reason on err) when it had nothing to work on.
  bool finish(const char* action, const std::string& name, std::ostream& err);

  // Why a path command cannot work now: " (no drawing is open: ...)", " (nothing is selected: ...)", or
  // empty when it can.
  static std::string nothingToWorkOn();
  // For the command about to run: where a --select of its drawing is typed after it, what nothingToWorkOn
  // says of it ("--select p1 comes after it, and ..."); empty where none is.
  static void selectTypedAfter(const std::string& said);
  // Why a join command leaves the drawing as it is, in words for the user; empty when it is not known.
  static std::string whyUnchanged(const std::string& name, const Document* doc);

private:
  HostApp& app_;
  RunSummary::Counts before_;
  size_t dialogs_;
  std::vector<std::pair<std::string, bool>> panels_;
  std::string options_;
  std::string reason_;
};

} // namespace hostsim
