#pragma once
// What the run says as it goes, beside each drawing's summary line (RunSummary): the dialogs the plug-in
// showed, and the notice a signal that ends the run says.
#include <cstddef>
#include <iosfwd>
#include <string>

namespace hostsim {

class Dialogs;

namespace commandLine {

// The dialogs shown since the last call, as the user saw them: an alert with its message, any other
// dialog with its title (not when quiet), and an answer it could not take.
class DialogLines
{
public:
  DialogLines(Dialogs& dialogs, bool quiet) : dialogs_(dialogs), quiet_(quiet) {}

  void say(std::ostream& out);

private:
  Dialogs& dialogs_;
  const bool quiet_;
  size_t said_ = 0;
};

// The notice a signal that ends the run says (StopNotice), begun on a line of its own where the progress
// line is open on stderr when the signal comes. The progress line opens and ends only while a drawing is
// read or joined, never while a result is saved, so publishing the notice again as it does never undoes
// what a save said of its result (StopNotice::written).
class RunNotice
{
public:
  // As StopNotice::set; an empty afterWritten for none.
  void set(const std::string& before, const std::string& after, const std::string& afterWritten);
  void clear() { set(std::string(), std::string(), std::string()); }
  void lineOpen(bool open);

private:
  void publish() const;

  std::string before_, after_, afterWritten_;
  bool lineOpen_ = false;
};

} // namespace commandLine

} // namespace hostsim
