#pragma once
// The progress bar on the stream. On a terminal: one line, redrawn when its text or its percentage
// changes, that ends at its total when the task closes it (or says where it was cancelled). In a log:
// that last state only, one line per task, without carriage returns. Whoever else writes to the stream
// while the line is open (a signal's notice) is told, to start on a line of its own.
#include "ui/User.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>

namespace hostsim {

class ProgressLine
{
public:
  // lineOpen(true) once a line is begun and not ended, lineOpen(false) once it is ended.
  ProgressLine(std::ostream& err, bool terminal, std::function<void(bool)> lineOpen = {})
      : err_(err), terminal_(terminal), lineOpen_(std::move(lineOpen))
  {
  }
  ~ProgressLine() { finish(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void show(const User::Progress& progress);
  void finish();

private:
  void draw(const std::string& text, int32_t current, int32_t maximum, const char* note);
  void setShown(bool shown);

  std::ostream& err_;
  const bool terminal_;
  const std::function<void(bool)> lineOpen_;
  bool shown_ = false;
  std::string text_;
  int percent_ = -2;
  int32_t maximum_ = 0;
  size_t width_ = 0;
};

} // namespace hostsim
