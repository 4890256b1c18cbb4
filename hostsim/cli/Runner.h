// The hostsim command line: loads a plug-in module, runs it through the host's lifecycle with the
// actions the options ask for, and ends with one summary line per drawing (the errors, if any, after
// them).
//
//   hostsim MODULE [DRAWING.svg [-o OUT.svg] ...] [options]
//
// Without bare drawings the actions run in command-line order after the application-started notification.
// With them, the actions typed are the recipe every bare drawing is run with, wherever they stand on the
// line: the drawing is opened, all of it selected (unless --select says what), the typed actions run in
// their order, "Junctate" is chosen from the path menu after them (unless --menu or --click says which
// command) and the result is saved as DRAWING-joined.svg (OUT.svg with the -o after the drawing, FILE.svg
// with --save). When one of them fails the run goes on with the next drawing. An action of the Once scope
// (showing a panel from the window menu) runs once, before the drawings. The dialogs and alerts the
// plug-in shows are said after the action that showed them. The host's report is printed on --report
// only. An area adds an action with a static CommandAction in its own .cpp:
//
//   const hostsim::CommandAction openAction("open", "FILE.svg", "open a drawing", &openDrawing);
//
// which makes "--open FILE.svg" call openDrawing(app, "FILE.svg", err); a false result ends the run (or
// skips the rest of a bare drawing), and what the failing action wrote to err is printed last. --help lists
// every registered action. An argument name of several words ("TITLE FILE.png") takes that many arguments,
// handed to the handler joined by line feeds. An action made with BeforeStart runs before the plug-in starts
// (to watch what it shows while starting); a CommandFinish runs after the last action.
#pragma once

#include <iosfwd>
#include <string>

namespace hostsim {

class HostApp;

class CommandAction
{
public:
  using Handler = bool (*)(HostApp& app, const std::string& argument, std::ostream& err);
  enum Timing
  {
    AfterStart,
    BeforeStart,
  };
  // Whether the action is part of what is done to each bare drawing, or done once for the run.
  enum Scope
  {
    EachDrawing,
    Once,
  };
  // argumentName is empty for an action without an argument. An argument of several words ("TITLE
  // FILE.png") reaches the handler as the words joined by kWordBreak, which no typed word can hold, so a
  // line feed in a title never starts the file's name.
  static constexpr char kWordBreak = '\0';
  CommandAction(const char* name, const char* argumentName, const char* help, Handler handler,
                Timing timing = AfterStart, Scope scope = EachDrawing);
};

// Runs after the last action of every run, before the plug-in shuts down; false fails the run.
class CommandFinish
{
public:
  using Handler = bool (*)(HostApp& app, std::ostream& err);
  explicit CommandFinish(Handler handler);
};

// An action that finds the command line cannot be done as typed, whatever the drawing (a value the panel's
// field does not take as typed), calls this before it returns false: the run stops there, before anything
// more is done or stored, prints no summary and exits 2.
void refuseCommandLine();

// Runs the command line; returns the process's exit code. Progress is drawn in place (with carriage
// returns) only when err is a terminal.
int runCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   bool errIsTerminal = false);

} // namespace hostsim
