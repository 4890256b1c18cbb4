#pragma once
// What a run writes beside its results, checked before anything runs: the standard streams, which take its
// lines, are no drawing of the run; a result is not the run's own preference file or font cache; a result's
// folder is there.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

// Whether standard output and standard error are open on no drawing of the run (drawings as typed). Where
// one is, the run is refused, and the line saying so goes to the other stream where that is no drawing of
// the run either, else nowhere.
bool streamsOnNoDrawing(const std::vector<std::string>& drawings, std::ostream& out, std::ostream& err);

// Whether no result (each as typed: the option, then the name) is the run's preference file or its font
// cache, however it is spelled (through a link, a descriptor, another path to the folder).
bool resultsNotTheRunsOwnFiles(const std::vector<std::pair<std::string, std::string>>& results,
                               std::ostream& err);

// Whether the folder a result's name puts it in is there: a name in a folder that does not exist is said
// before the drawing is joined, not once it is.
bool resultsFolderIsThere(const std::string& typed, const std::string& path, std::ostream& err);

} // namespace hostsim
