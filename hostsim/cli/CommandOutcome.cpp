/*
 * Decides, after a menu or panel command, whether it did anything. The constructor records the
 * current drawing's counts, how many dialogs are shown, each panel's title and visibility, the
 * join options in the panel, and why nothing could be worked on; finish compares these with the
 * state after the command. A changed drawing, a new dialog or a changed panel counts as work.
 * Otherwise the command fails if a reason was recorded, or the run summary notes it with
 * whyUnchanged's explanation. A later --select, passed in through selectTypedAfter, is kept in one
 * static string that nothingToWorkOn reads.
 */
#include "cli/CommandOutcome.h"

#include "app/App.h"
#include "cli/PanelActions.h"
#include "document/Workspace.h"
#include "ui/Dialogs.h"
#include "ui/Panels.h"
#include "win/qorwinPrintedName.h"

#include <ostream>

namespace hostsim {

namespace hostsimCommandOutcome_detail {

// Title and shown flag of every panel, in the panels' order, so two lists are equal only when no
// panel appeared, went away or changed visibility.
std::vector<std::pair<std::string, bool>> panelStates(HostApp& app)
{
  std::vector<std::pair<std::string, bool>> states;
  for (const Panels::Panel* panel : app.area<Panels>().panels())
    states.emplace_back(panel->title, panel->shown);
  return states;
}

// One string for the whole program, set by selectTypedAfter and read by nothingToWorkOn; it keeps
// its value until it is set again.
std::string& selectAfter()
{
  static std::string said;
  return said;
}

} // namespace hostsimCommandOutcome_detail

std::string CommandOutcome::whyUnchanged(const std::string& name, const Document* doc)
{
  const RunSummary::Census paths = RunSummary::Census::of(doc, true);
  const bool assimilate = name.find("Assimilate") != std::string::npos;
  const std::string compound = "compound paths are not joined";
  const std::string shut = "paths on locked or hidden layers and groups are not joined";
  // No selectable open path at all: the reason says why none qualifies, checking compound subpaths
  // first, then locked or hidden ones, then paths kept as written.
  if (paths.selected + paths.unselected == 0) {
    if (paths.inCompound > 0)
      return "its open paths are subpaths of compound paths, and " + compound +
             (paths.shut ? "; " + shut : "");
    if (paths.shut > 0)
      return "its open paths are on locked or hidden layers or groups, which are not joined";
    if (paths.kept)
      return std::string("its paths are kept as written and left out of the joins") +
             (paths.closed ? ", and closed paths are not joined" : "");
    return "it has no open paths, and closed paths are not joined";
  }
  // The open paths the commands leave alone, beside the reason, when the drawing has some.
  std::string aside;
  if (paths.inCompound > 0)
    aside += " (" + compound + ")";
  if (paths.shut > 0)
    aside += " (" + shut + ")";
  // Assimilate is told apart only by its name. For example, three open paths all selected under
  // Assimilate give the first reason, and one selected path under Junctate gives the second.
  if (assimilate && paths.unselected == 0)
    return "every path is selected, so there is no unselected path for the selected ones to absorb" + aside;
  if (!assimilate && paths.selected == 1)
    return "only one open path is selected, and Junctate joins the selected paths with one another" + aside;
  // With paths but none selected, the cause is not known here, so the caller gets an empty reason.
  if (paths.selected == 0)
    return std::string();
  return "no two ends of its open paths lie within the distance at a turn within the angle" + aside;
}

std::string CommandOutcome::nothingToWorkOn()
{
  const Document* doc = Workspace::instance().current();
  if (!doc)
    return " (no drawing is open: --open FILE.svg opens one)";
  bool selected = false;
  // A drawing counts as having a selection when any art whose layer field is unset carries the
  // selected flag.
  doc->forEachArt([&](Art* art) { selected |= !art->layer && (art->attrs & Art::kSelected); });
  if (selected)
    return std::string();
  // The user's fault is then the order: the selection typed for the command comes after it.
  if (const std::string& later = hostsimCommandOutcome_detail::selectAfter(); !later.empty())
    return " (nothing is selected: " + later + ")";
  return " (nothing is selected: --select all selects every path)";
}

void CommandOutcome::selectTypedAfter(const std::string& said)
{
  hostsimCommandOutcome_detail::selectAfter() = said;
}

// Every value is recorded before the command runs, so reason_ describes what the command found,
// not what it left.
CommandOutcome::CommandOutcome(HostApp& app)
    : app_(app), before_(RunSummary::Counts::of(Workspace::instance().current())),
      dialogs_(app.area<Dialogs>().shown().size()), panels_(hostsimCommandOutcome_detail::panelStates(app)),
      options_(joinOptionsInPanel(app)), reason_(nothingToWorkOn())
{
}

bool CommandOutcome::finish(const char* action, const std::string& name, std::ostream& err)
{
  using namespace hostsimCommandOutcome_detail;
  const Document* doc = Workspace::instance().current();
  if (!doc)
    return true;
  // A changed fingerprint means the drawing changed, and the options in force go into the summary.
  if (RunSummary::Counts::of(doc).fingerprint != before_.fingerprint) {
    app_.area<RunSummary>().commandRan(options_);
    return true;
  }
  // A dialog it showed, or a panel it showed or hid, is what it did.
  if (app_.area<Dialogs>().shown().size() != dialogs_ || panelStates(app_) != panels_)
    return true;
  if (!reason_.empty()) {
    err << "hostsim: --" << action << ": \"" << qorwin::printedName(name) << "\" changed nothing" << reason_
        << "\n";
    return false;
  }
  // The command had something to work on but changed nothing, so the summary gets both the options
  // and the reason.
  app_.area<RunSummary>().commandRan(options_);
  app_.area<RunSummary>().leftAsItWas(whyUnchanged(name, doc));
  return true;
}

} // namespace hostsim
