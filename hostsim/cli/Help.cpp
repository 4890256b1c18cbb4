/*
 * Prints the usage text for --help to the given stream. The action lines come from facts, each
 * padded so its help begins at the same column as the fixed option lines that follow. Menu items
 * appear only when facts has some, headed by the module's file name. The join-options paragraph
 * ends with the preference file's path, built from the local application data folder, or written
 * with $LOCALAPPDATA when that folder is not known. Names from outside are passed through
 * printedName before they are printed.
 */
#include "cli/Help.h"

#include "app/PluginText.h"
#include "win/WinFileSystem.h"
#include "win/qorwinPrintedName.h"

#include <ostream>

namespace hostsim {

namespace hostsimHelp_detail {

// The plug-in's preference file, where it keeps the join options between runs: named in the bytes the
// environment gives, as every other line names it.
std::string preferenceFile()
{
  // An empty folder means none was found, and the help then shows the variable's name rather than
  // a made-up path.
  const std::string folder = qorwin::localAppDataFolder();
  if (folder.empty())
    return "$LOCALAPPDATA/Tessfold/Junctate 16/Preferences";
  return withSlashes(folder) + "/Tessfold/Junctate 16/Preferences";
}

} // namespace hostsimHelp_detail

void printHelp(const HelpFacts& facts, std::ostream& out)
{
  using namespace hostsimHelp_detail;
  // The join item comes from facts, so the text names whatever item the caller passes.
  out << "usage: " << facts.program << " [DRAWING.svg [-o OUT.svg] ...] [options]\n"
      << "Each bare DRAWING.svg is opened, all of it selected, \"" << facts.joinItem << "\" chosen and the\n"
      << "result saved as DRAWING-joined.svg beside it (as OUT.svg with the -o after it; a .svgz or .gz name "
         "is\n"
         "saved compressed); one that cannot be opened or has no paths is skipped. The actions given with "
         "bare\n"
         "drawings, before or after them, are done to each drawing in their order once it is open: --select\n"
         "replaces \"select all\", --type sets an option for the join after it, --menu or --click replaces "
         "the\n"
         "join, and --save saves where -o would. Without bare drawings the actions run in command-line "
         "order,\n"
         "on the drawing --open opened last:\n";
  for (const HelpFacts::Action& action : facts.actions) {
    // For example, select with the argument all|ID[,ID...] gives a 23-character left side, padded
    // with 15 spaces to 38. After the two-space indent, its help then starts where the -o line's
    // does. A left side of 38 characters or more gets a single space.
    std::string left = "--" + action.name + (action.argumentName.empty() ? "" : " " + action.argumentName);
    out << "  " << left << std::string(left.size() < 38 ? 38 - left.size() : 1, ' ') << action.help << "\n";
  }
  out << "  -o FILE.svg                           save the result of the bare drawing before it as "
         "FILE.svg,\n"
         "                                        in place of DRAWING-joined.svg; without one, as --save "
         "does\n"
         "Settings:\n"
         "  --report                              print the host's report (suites, menus, notifiers, "
         "documents,\n"
         "                                        dialogs, debugger output) at the end\n"
         "  --quiet                               nothing on stderr but what is wrong and the plug-in's "
         "alerts\n"
         "  --answer default|cancel|N|TEXT        how dialogs and alerts are answered: Enter (default), "
         "Esc,\n"
         "                                        a click on the Nth button of the bottom row from the "
         "right,\n"
         "                                        or on the button reading TEXT; given again, the answers "
         "are\n"
         "                                        used in order, the last one by every dialog after\n"
         "  --pick-color default|cancel|gray:G|rgb:R,G,B|cmyk:C,M,Y,K\n"
         "                                        how the host's colour picker is answered (each use "
         "answers\n"
         "                                        one more run, the last one every run after): the colour\n"
         "                                        shown, cancel, or gray and CMYK in percent, RGB in 0-255\n"
         "  --host-version MAJOR.MINOR[.REVISION] the version the host reports (default 21.0.0)\n"
         "  --language TEXT[=CODE]                the host's interface language and its code\n"
         "  --dark                                dark interface theme\n"
         "  --refuse NAME:VERSION                 the host refuses to hand out this suite\n"
         "  --resources FOLDER                    more module resources (TTTTTTTT_ID[_NAME] files)\n"
         "  --version                             the plug-in's version\n"
         "  -h, --help, help                      this text\n";
  if (!facts.menuItems.empty()) {
    // The module's path is cut after its last '/'. With no '/', rfind gives npos and npos + 1
    // wraps to 0, so the whole name is shown.
    out << "Menu items of " << qorwin::printedName(facts.module.substr(facts.module.rfind('/') + 1))
        << " (for --menu):\n";
    for (const std::string& item : facts.menuItems)
      out << "  \"" << qorwin::printedName(item) << "\"\n";
  }
  // The preference file's path is the one part of this paragraph that depends on the environment.
  out << "Join options, the options panel's four fields (--type FIELD=VALUE): Distance, the largest gap "
         "that\n"
         "is joined, in the drawing's user units (the panel says \"pts.\"); Angle, the largest turn at a\n"
         "junction, Smooth and Straight, in degrees. A value is typed into the panel as a person would; the\n"
         "next command uses it and stores it for the runs after it, as the panel's is; each summary line "
         "names\n"
         "the options in force. Back to the defaults: delete the preference file ("
      << qorwin::printedName(preferenceFile()) << ").\n";
  // The three examples show a bare drawing with a typed option, a bare drawing whose join is
  // replaced and whose output is named with -o, and the same replacement run in command-line order
  // with --open and --save.
  out << "Examples:\n  " << facts.program << " drawing.svg --type Distance=0.3\n  " << facts.program
      << " examples/rails.svg --select rail --menu Assimilate -o rails-absorbed.svg\n  " << facts.program
      << " --open examples/rails.svg --select rail --menu Assimilate --save rails-absorbed.svg\n"
         "Every run ends with one line per drawing: its paths in and out (those kept as written, out of the "
         "joins,\n"
         "not counted), the joins made, the paths closed, the options in force and where the result is; an "
         "error,\n"
         "if any, comes last.\n";
}

} // namespace hostsim
