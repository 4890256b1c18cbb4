#pragma once
// The hostsim command line as read (see Runner.h for its form): the actions the program's areas register,
// the steps a run is made of, and the options that say them. Read by parse, planned by RunPlan, run by
// runCommandLine; shared by those files alone.
#include "cli/Runner.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace hostsim::commandLine {

struct Action
{
  std::string name;
  std::string argumentName;
  std::string help;
  CommandAction::Handler handler;
  CommandAction::Timing timing;
  CommandAction::Scope scope;
};

// Every action the program's areas registered, in the order they did; what runs after the last action.
std::vector<Action>& actions();
std::vector<CommandFinish::Handler>& finishers();
// The actions in the order --help lists them.
std::vector<Action> actionsInHelpOrder();
// The action of that name; null where there is none.
const Action* findAction(const std::string& name);

// The menu item a bare drawing on the command line is joined with, and the command's name.
constexpr const char* kJoinItem = "Objects Paths Popup>Junctate";
constexpr const char* kJoinCommand = "Junctate";

// One action of the run, with its argument. The actions a bare drawing stands for share its number, so
// a drawing that fails is skipped and the run goes on with the next one.
struct Step
{
  const Action* action = nullptr;
  std::string argument;
  int drawing = -1;
  // Not typed: the open, select all, join or save a bare drawing stands for.
  bool implicit = false;
  // A save typed as -o (its messages say -o, not --save).
  bool dashO = false;
  // An open: whether the command line saves the drawing later.
  bool savesLater = false;
  // A command: a --select of its drawing typed after it, as typed, which the command cannot have used
  // (empty where there is none).
  std::string selectAfter = std::string();
  // Not run: a bare drawing left out of the run, for this reason.
  std::string passOver = std::string();
  // The drawing whose later steps are passed over when this one fails: a bare drawing's number, or with
  // --open the open it follows. -1: a failure ends the run.
  int group = -1;
};

// A drawing named bare on the command line, and the -o names given after it.
struct BareDrawing
{
  std::string path;
  std::vector<std::string> outputs;
};

struct Options
{
  std::string program = "hostsim MODULE";
  std::string module;
  bool help = false;
  bool version = false;
  bool report = false;
  int32_t major = 21, minor = 0, revision = 0;
  std::string language;
  int32_t languageCode = 0;
  bool dark = false;
  bool quiet = false;
  std::vector<std::pair<std::string, int32_t>> refused;
  std::vector<std::string> resourceFolders;
  std::vector<std::string> answers;
  std::vector<std::string> colorAnswers;
  // The actions as typed, in their order; then the run's actions made of them and the bare drawings.
  std::vector<Step> typed;
  std::vector<BareDrawing> bare;
  std::vector<Step> actions;
  // With bare drawings: the typed actions done to each, whose steps are made as its turn comes (a run
  // of many drawings holds the steps of one); and for each drawing that is another's DRAWING-joined.svg,
  // the other's number (else -1).
  std::vector<Step> recipe;
  std::vector<int32_t> passedOverAs;
};

// Whether path ends in suffix (written in small letters), whatever the case of its letters.
bool endsWith(const std::string& path, const char* suffix);

// Whether a step chooses a command (--menu, --click), or types into the panel (--type, --type-tab).
bool isCommand(const Step& step);
bool isTyping(const Step& step);
// The step as it was typed, each word of its argument quoted where a shell would need it.
std::string typedText(const Step& step);

// Reads the command line into options and plans the run (RunPlan's plan): false, with the line that says
// why on err, where it cannot be run as typed.
bool parse(int argc, const char* const* argv, Options& options, std::ostream& err);

} // namespace hostsim::commandLine
