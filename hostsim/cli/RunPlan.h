#pragma once
// The run a command line makes: the steps as typed, or each bare drawing's steps with the recipe the typed
// actions make, and the usage mistakes that no drawing changes, found before anything runs.
#include "cli/CommandLine.h"

#include <algorithm>
#include <cstddef>
#include <iosfwd>
#include <vector>

namespace hostsim::commandLine {

// The run's actions: as typed, or, with bare drawings, every drawing with the recipe the typed actions make.
bool plan(Options& options, std::ostream& err);

// The steps of bare drawing i: it is opened, all of it selected (unless the recipe selects), the recipe
// done, joined (unless the recipe names a command) and saved where -o or --save says, else beside it.
std::vector<Step> drawingSteps(const Options& options, size_t i);

// Every step of the run in order, each bare drawing's made as its turn comes; each(step, drawings after
// it) returns false to stop.
template <class Each> void forEachStep(const Options& options, Each each)
{
  size_t opens = size_t(std::count_if(options.actions.begin(), options.actions.end(),
                                      [](const Step& step) { return step.action->name == "open"; }));
  for (const Step& step : options.actions) {
    opens -= step.action->name == "open";
    if (!each(step, opens))
      return;
  }
  for (size_t i = 0; i < options.bare.size(); ++i)
    for (const Step& step : drawingSteps(options, i))
      if (!each(step, options.bare.size() - i - 1))
        return;
}

} // namespace hostsim::commandLine
