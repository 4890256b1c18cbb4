// A callback held by an owner (a timer, a notifier, a menu item, a tool, the plug-in's slots) may end
// that owner, or clear or replace the slot it is held in, while it runs: the owner lets it go through
// deleteHeldCallback, and the run frees it once its execute() has returned. Each thread keeps the runs
// it is in on its stack; nothing of the owner is needed once the run has begun.
#pragma once

namespace qor::utils {

namespace qorutilsHeldCallback_detail {

struct Run
{
  const void* callback;
  void (*free)(const void*);
  bool letGo;
  Run* outer;
};

inline thread_local Run* innermost = nullptr;

} // namespace qorutilsHeldCallback_detail

// Runs `callback` (a Callback of any of the framework's kinds), freeing it afterwards where its owner let
// it go meanwhile.
template <class C> void runHeldCallback(C* callback)
{
  using namespace qorutilsHeldCallback_detail;
  if (!callback)
    return;
  Run run{callback, [](const void* held) { delete static_cast<const C*>(held); }, false, innermost};
  innermost = &run;
  struct End
  {
    Run& run;
    ~End()
    {
      innermost = run.outer;
      if (run.letGo)
        run.free(run.callback);
    }
  } end{run};
  callback->execute();
}

// Frees `callback` now, or, while it runs, once its outermost run has returned.
template <class C> void deleteHeldCallback(C* callback)
{
  using namespace qorutilsHeldCallback_detail;
  if (!callback)
    return;
  Run* outermost = nullptr;
  for (Run* run = innermost; run; run = run->outer)
    if (run->callback == callback)
      outermost = run;
  if (outermost)
    outermost->letGo = true;
  else
    delete callback;
}

} // namespace qor::utils
