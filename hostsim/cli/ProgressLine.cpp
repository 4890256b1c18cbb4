/*
 * Shows a task's progress on the stream. show decides what to draw: on a terminal, each change of
 * text, percentage or total, redrawn over the line with a carriage return; in a log, only the
 * closed state. draw reports the line as open through setShown before writing it, and finish ends
 * it with a line feed.
 */
#include "cli/ProgressLine.h"

#include <ostream>

namespace hostsim {

void ProgressLine::show(const User::Progress& progress)
{
  // A closed task ends at its total, or at where it stood when cancelled.
  if (progress.closed) {
    if (shown_ || !terminal_)
      draw(progress.text, progress.cancelled ? progress.current : progress.maximum, progress.maximum,
           progress.cancelled ? " (cancelled)" : "");
    finish();
    return;
  }
  if (!terminal_) {
    setShown(false);
    return;
  }
  // The count is widened before it is multiplied, so a large current cannot overflow; 7 of 20
  // gives 35. A total of 0 gives -1.
  const int percent = progress.maximum > 0 ? int(int64_t(progress.current) * 100 / progress.maximum) : -1;
  if (shown_ && progress.text == text_ && percent == percent_ && progress.maximum == maximum_)
    return;
  text_ = progress.text;
  percent_ = percent;
  maximum_ = progress.maximum;
  draw(progress.text, progress.current, progress.maximum, "");
}

void ProgressLine::finish()
{
  if (shown_)
    err_ << "\n" << std::flush;
  setShown(false);
}

// lineOpen_ hears only a change, never the same state twice.
void ProgressLine::setShown(bool shown)
{
  if (shown == shown_)
    return;
  shown_ = shown;
  if (lineOpen_)
    lineOpen_(shown);
}

void ProgressLine::draw(const std::string& text, int32_t current, int32_t maximum, const char* note)
{
  std::string line = text;
  if (maximum > 0)
    line += " " + std::to_string(current) + "/" + std::to_string(maximum);
  line += note;
  if (terminal_) {
    const size_t width = line.size();
    // Spaces cover what a longer earlier line left behind: after 12 characters, a 9-character line
    // gets 3. width_ keeps 9, the unpadded length.
    if (line.size() < width_)
      line.append(width_ - line.size(), ' ');
    width_ = width;
    line.insert(0, "\r");
  }
  // Told before the line is begun: what starts a line of its own meanwhile ends it first.
  setShown(true);
  err_ << line << std::flush;
}

} // namespace hostsim
