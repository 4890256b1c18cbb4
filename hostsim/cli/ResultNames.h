#pragma once
// The files a run writes, each bare drawing's result and every picture, checked before anything runs: each
// a file of its own, no drawing of the run, where the save can write it.
#include "cli/CommandLine.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace hostsim::commandLine {

// DRAWING.svg -> DRAWING-joined.svg, in the same folder. A result name longer than a file name may be
// keeps the start of the drawing's name that fits, then '~' and a hash of its whole name: two long names
// that begin alike still get results of their own.
std::string joinedName(const std::string& path);

// Whether a save into the path writes into what it names rather than replacing a file: standard output, a
// descriptor, a pipe or a device.
bool writtenInto(const std::string& path);

// Each bare drawing's result goes to a file of its own that is no other drawing of the run: otherwise a
// drawing could be lost before it is read, or one result written over another, whether its name was
// typed (-o, --save, a --snapshot picture) or is a drawing's DRAWING-joined.svg. A drawing saved over
// itself is what the user asked for, but not through a descriptor open on it, which would write into it. A
// drawing that is another's DRAWING-joined.svg is that drawing's result, passed over (passedOverAs holds
// whose). A drawing that is no plain file (a pipe, a device, a descriptor) is no drawing's file to put its
// default result beside: it needs a name. And a result beside its drawing in a folder this user may not
// write could not be saved: the run is refused before any drawing is joined.
bool resultsOfTheirOwn(const std::vector<BareDrawing>& bare, const std::vector<Step>& recipe,
                       const std::vector<Step>& once, const Action* save, std::vector<int32_t>& passedOverAs,
                       std::ostream& err);

// A bare drawing has one result: a second -o (or an -o beside --save) would write it twice, and the summary
// could name only one of the files.
bool oneResultEach(const std::vector<BareDrawing>& bare, const std::vector<Step>& recipe, const Action* save,
                   std::ostream& err);

// In a chain of --open, each drawing's saves go to files of their own, and a picture to a file no drawing
// or save of the run is: a save over another drawing's save is refused, but where the drawing is that
// file, opened after the save, which it carries on. A save into a descriptor open on a drawing of the chain
// would write into that drawing rather than replace it: refused whichever drawing it is.
bool chainResultsOfTheirOwn(const std::vector<Step>& actions, std::ostream& err);

} // namespace hostsim::commandLine
