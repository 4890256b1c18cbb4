#include "cli/CommandOutcome.h"

#include "app/App.h"
#include "cli/PanelActions.h"
#include "document/Workspace.h"
#include "ui/Dialogs.h"
#include "ui/Panels.h"

#include <ostream>

namespace hostsim {

namespace hostsimCommandOutcome_detail {

std::vector<std::pair<std::string, bool>> panelStates(HostApp& app)
{
  std::vector<std::pair<std::string, bool>> states;
  for (const Panels::Panel* panel : app.area<Panels>().panels())
    states.emplace_back(panel->title, panel->shown);
  return states;
}

std::string whyUnchanged(const std::string& name, const Document* doc)
{
  bool unselectedPath = false;
  doc->forEachArt(
      [&](Art* art) { unselectedPath |= art->type == Art::kPath && !(art->attrs & Art::kSelected); });
  if (name.find("Assimilate") != std::string::npos && !unselectedPath)
    return ": every path is selected, so there is no unselected path for the selected ones to absorb";
  return std::string();
}

} // namespace hostsimCommandOutcome_detail

std::string CommandOutcome::nothingToWorkOn()
{
  const Document* doc = Workspace::instance().current();
  if (!doc)
    return " (no drawing is open: --open FILE.svg opens one)";
  bool selected = false;
  doc->forEachArt([&](Art* art) { selected |= !art->layer && (art->attrs & Art::kSelected); });
  return selected ? std::string() : " (nothing is selected: --select all selects every path)";
}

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
  if (RunSummary::Counts::of(doc).fingerprint != before_.fingerprint) {
    app_.area<RunSummary>().commandRan(options_);
    return true;
  }
  // A dialog it showed, or a panel it showed or hid, is what it did.
  if (app_.area<Dialogs>().shown().size() != dialogs_ || panelStates(app_) != panels_)
    return true;
  if (!reason_.empty()) {
    err << "hostsim: --" << action << ": \"" << name << "\" changed nothing" << reason_ << "\n";
    return false;
  }
  app_.area<RunSummary>().commandRan(options_);
  err << "hostsim: --" << action << ": \"" << name << "\" left the drawing as it was"
      << whyUnchanged(name, doc) << "\n";
  return true;
}

} // namespace hostsim
