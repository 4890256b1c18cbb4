#pragma once
// What a run writes beside its results, checked before anything runs: the standard streams, which take its
// lines, are no drawing of the run; a result is not the run's own preference file or font cache; a result's
// folder is there, and this user may write it.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

// Whether standard output and standard error are open on no drawing of the run (drawings as typed, each the
// file its name or the descriptor it names is open on: a.svg, /dev/stdin, /dev/fd/4). Where one is, the
// run is refused, and the line saying so goes to the other stream where that is no drawing of the run
// either, else nowhere.
bool streamsOnNoDrawing(const std::vector<std::string>& drawings, std::ostream& out, std::ostream& err);

// Whether no result (each as typed: the option, then the name) is the run's preference file or its font
// cache, however it is spelled (through a link, a descriptor, another path to the folder).
bool resultsNotTheRunsOwnFiles(const std::vector<std::pair<std::string, std::string>>& results,
                               std::ostream& err);

// Whether the folder a result's name puts it in is there: a name in a folder that does not exist is said
// before the drawing is joined, not once it is.
bool resultsFolderIsThere(const std::string& typed, const std::string& path, std::ostream& err);

// Whether this user may make a file in the folder a typed result's name puts it in: a result there could
// not be saved, which is said before the drawing is joined. A name the save writes into (a descriptor, a
// pipe, a device) makes no file and passes, and so does a link, which the save judges as it follows it.
bool resultsFolderMayBeWritten(const std::string& typed, const std::string& path, std::ostream& err);

// The same for the results saved beside their drawings (each: the drawing as typed, then its result's name),
// said once for a folder however many of the run's drawings are in it.
bool resultsBesideDrawingsMayBeWritten(const std::vector<std::pair<std::string, std::string>>& results,
                                       std::ostream& err);

} // namespace hostsim
