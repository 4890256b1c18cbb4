#pragma once
// The progress bar on the stream. On a terminal: one line, redrawn when its text or its percentage
// changes, that ends at its total when the task closes it (or says where it was cancelled). In a log:
// that last state only, one line per task, without carriage returns.
#include "ui/User.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace hostsim {

class ProgressLine
{
public:
  ProgressLine(std::ostream& err, bool terminal) : err_(err), terminal_(terminal) {}
  ~ProgressLine() { finish(); }
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void show(const User::Progress& progress);
  void finish();

private:
  void draw(const std::string& text, int32_t current, int32_t maximum, const char* note);

  std::ostream& err_;
  const bool terminal_;
  bool shown_ = false;
  std::string text_;
  int percent_ = -2;
  int32_t maximum_ = 0;
  size_t width_ = 0;
};

} // namespace hostsim
