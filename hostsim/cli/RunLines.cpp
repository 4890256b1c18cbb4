/*
 * Reports, as lines on a stream, the dialogs the plug-in showed, and keeps the texts of the notice
 * a stopping signal prints. DialogLines remembers how many of `Dialogs::shown()` it has already
 * written, so each call writes only the newer ones. RunNotice stores its three texts and hands
 * them to StopNotice whenever they change or the progress line opens or closes.
 */
#include "cli/RunLines.h"

#include "app/PluginText.h"
#include "saving/StopNotice.h"
#include "ui/Dialogs.h"
#include "win/qorwinPrintedName.h"

#include <ostream>
#include <vector>

namespace hostsim::commandLine {

namespace {

std::string answered(const std::string& answer)
{
  // For example, "Esc" reads "with Esc"; any other answer is quoted as printedName gives it.
  return answer == "Enter" || answer == "Esc" ? "with " + answer : "\"" + qorwin::printedName(answer) + "\"";
}

} // namespace

void DialogLines::say(std::ostream& out)
{
  const std::vector<Dialogs::Shown>& shown = dialogs_.shown();
  // said_ carries over between calls, so each shown dialog is written once and earlier entries are
  // not looked at again.
  for (; said_ < shown.size(); ++said_) {
    const Dialogs::Shown& one = shown[said_];
    const std::string what =
        one.alert ? "the alert" : "the dialog \"" + qorwin::printedName(one.title) + "\"";
    if (one.alert) {
      // A name in the message (a folder as the environment gave it) may hold control characters.
      out << "hostsim: alert: " << printedPluginText(one.texts.front(), "\n  ");
      if (one.buttons.size() > 1) {
        out << " [";
        // Buttons are listed last to first: buttons A, B, C print "C|B|A".
        for (size_t i = one.buttons.size(); i-- > 0;)
          out << qorwin::printedName(one.buttons[i]) << (i ? "|" : "");
        out << "]: answered " << answered(one.answer);
      }
      out << "\n";
    } else if (!quiet_ && one.problem.empty()) {
      out << "hostsim: " << what << " showed and was answered " << answered(one.answer) << "\n";
    }
    if (!one.problem.empty())
      out << "hostsim: --answer: " << what << " " << one.problem << "\n";
  }
}

void RunNotice::set(const std::string& before, const std::string& after, const std::string& afterWritten)
{
  before_ = before;
  after_ = after;
  afterWritten_ = afterWritten;
  publish();
}

void RunNotice::lineOpen(bool open)
{
  lineOpen_ = open;
  // Only a non-empty before text takes the leading newline, so with none, opening or closing the
  // line changes nothing published.
  if (!before_.empty())
    publish();
}

void RunNotice::publish() const
{
  // With the line open, a before text of "stopped" is published as "\nstopped", starting on a line
  // of its own.
  const std::string before = lineOpen_ && !before_.empty() ? "\n" + before_ : before_;
  if (afterWritten_.empty())
    StopNotice::set(before, after_);
  else
    StopNotice::set(before, after_, afterWritten_);
}

} // namespace hostsim::commandLine
