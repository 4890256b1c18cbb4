// Planning the run: the usage mistakes found before anything runs, and each bare drawing's steps.
#include "cli/RunPlan.h"

#include "cli/PanelActions.h"
#include "cli/ResultNames.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <ostream>

namespace hostsim::commandLine {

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
  // And each command's drawing's --select after it, which a command that finds nothing selected names.
  for (auto command = actions.begin(); command != actions.end(); ++command) {
    if (!isCommand(*command))
      continue;
    for (auto later = command + 1; later != actions.end() && later->action->name != "open"; ++later)
      if (later->action->name == "select") {
        command->selectAfter = typedText(*later);
        break;
      }
  }
}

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

} // namespace hostsim::commandLine
