// Running the command line: the plug-in started in the simulated host, the run's steps done in order with
// what each says, each drawing's summary line as its work is done, and the exit code.
#include "cli/Runner.h"

#include "app/App.h"
#include "app/HostWindows.h"
#include "app/PluginModule.h"
#include "app/PluginText.h"
#include "app/Resources.h"
#include "app/Runtime.h"
#include "cli/CommandLine.h"
#include "cli/CommandOutcome.h"
#include "cli/DocumentOptions.h"
#include "cli/Help.h"
#include "cli/MenuOptions.h"
#include "cli/PanelActions.h"
#include "cli/ProgressLine.h"
#include "cli/ResultNames.h"
#include "cli/RunLines.h"
#include "cli/RunPlan.h"
#include "cli/RunSummary.h"
#include "cli/RunsOwnFiles.h"
#include "saving/AtomicFile.h"
#include "ui/ColorPicker.h"
#include "ui/Dialogs.h"
#include "ui/Theme.h"
#include "ui/User.h"
#include "win/WinTest.h"
#include "win/qorwinPrintedName.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace hostsim {

namespace hostsimRunner_detail {

using namespace commandLine;

void usage(const Options& options, const std::vector<std::string>& menuItems, std::ostream& out)
{
  HelpFacts facts{options.program, options.module, kJoinItem, {}, menuItems};
  for (const Action& action : actionsInHelpOrder())
    facts.actions.push_back({action.name, action.argumentName, action.help});
  printHelp(facts, out);
}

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

// Set by an action that finds the command line cannot be done as typed.
bool refused = false;

} // namespace hostsimRunner_detail

void refuseCommandLine()
{
  hostsimRunner_detail::refused = true;
}

int runCommandLine(int argc, const char* const* argv, std::ostream& standardOut, std::ostream& err,
                   bool errIsTerminal)
{
  using namespace commandLine;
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
      // A command that finds nothing selected names a --select typed after it: the order is the fault.
      CommandOutcome::selectTypedAfter(
          step.selectAfter.empty() ? std::string()
                                   : step.selectAfter + " comes after it, and --select goes before the --" +
                                         step.action->name + " it is for");
      // A save's messages name it as it was typed: -o, or (for DRAWING-joined.svg) no option at all.
      std::ostringstream own;
      // The name of a bare drawing's result beside it is the program's choice, not the user's.
      const bool done = step.action->name == "save" && step.implicit
                            ? DocumentOptions::save(step.argument, own, AtomicFile::Named::byProgram)
                        : step.action->name == "menu" && step.implicit
                            ? MenuOptions::chooseJoinOfBareDrawing(app, step.argument, own)
                            : step.action->handler(app, step.argument, own);
      CommandOutcome::selectTypedAfter(std::string());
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
