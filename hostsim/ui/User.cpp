/*
 * Keeps the user suite's progress runs and its number texts. Each progress call goes to the last
 * run in a list capped at kKeptRuns, opening a new run once the previous one was closed, and
 * passes the changed run to onProgress. Parsing trims ASCII white space and reads the UTF-8 form
 * with from_chars; formatting prints at most four decimals and strips trailing zeros. The exported
 * functions reach the User area through the HostApp singleton, read host strings through
 * UnicodeStrings and answer kHostErrBadParameter on bad input.
 */
#include "ui/User.h"

#include "app/Encoding.h"
#include "app/UnicodeStrings.h"
#include "hostapi/UserSuite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace hostsim {

// Starts a run when there is none or the last one is closed, erasing the oldest first so the list
// never exceeds kKeptRuns; a call that comes after close therefore opens a fresh run.
User::Progress& User::current()
{
  if (runs_.empty() || runs_.back().closed) {
    if (runs_.size() >= kKeptRuns)
      runs_.erase(runs_.begin());
    runs_.emplace_back();
  }
  return runs_.back();
}

bool User::isCancelled()
{
  Progress& progress = current();
  // With cancelAfterUpdates 3, the check that follows the third update sets cancelled, and the
  // flag then stays set for the rest of that run.
  if (cancelAfterUpdates >= 0 && progress.updates >= cancelAfterUpdates)
    progress.cancelled = true;
  return progress.cancelled;
}

void User::update(int32_t value, int32_t maximum)
{
  Progress& progress = current();
  progress.current = value;
  progress.maximum = maximum;
  ++progress.updates;
  if (onProgress)
    onProgress(progress);
}

void User::setText(std::string text)
{
  Progress& progress = current();
  progress.text = std::move(text);
  if (onProgress)
    onProgress(progress);
}

void User::close()
{
  Progress& progress = current();
  progress.closed = true;
  if (onProgress)
    onProgress(progress);
}

bool User::parseNumber(const std::u16string& text, double& value)
{
  std::string bytes = utf16ToUtf8(text);
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  size_t begin = 0, end = bytes.size();
  while (begin < end && isSpace(bytes[begin]))
    ++begin;
  while (end > begin && isSpace(bytes[end - 1]))
    --end;
  // Drops one leading plus, which from_chars rejects, except before a minus, so "+-1" still fails;
  // a lone "+" leaves an empty range and fails too.
  if (begin < end && bytes[begin] == '+' && (end - begin == 1 || bytes[begin + 1] != '-'))
    ++begin;
  const char* first = bytes.data() + begin;
  const char* last = bytes.data() + end;
  double parsed = 0;
  auto [ptr, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  // "12abc" leaves ptr short of last and is refused, and so are infinity and NaN.
  if (begin == end || error != std::errc() || ptr != last || !std::isfinite(parsed))
    return false;
  value = parsed;
  return true;
}

std::string User::formatNumber(double value, int32_t decimals)
{
  // For example, 2.5 with decimals 3 prints "2.500" and trims to "2.5"; -0.001 with decimals 2
  // prints "-0.00", trims to "-0" and becomes "0".
  decimals = std::clamp(decimals, 0, 4);
  char buffer[400];
  std::snprintf(buffer, sizeof(buffer), "%.*f", int(decimals), value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0')
      text.pop_back();
    if (text.back() == '.')
      text.pop_back();
  }
  if (text == "-0")
    text = "0";
  return text;
}

namespace hostsimUser_detail {

User& user()
{
  return HostApp::instance().area<User>();
}

int32_t isProgressCancelled()
{
  return user().isCancelled() ? 1 : 0;
}

HostErr updateProgress(int32_t current, int32_t maximum)
{
  user().update(current, maximum);
  return kHostNoErr;
}

HostErr setProgressText(HostString text)
{
  std::u16string units;
  if (!HostApp::instance().area<UnicodeStrings>().read(text, units))
    return kHostErrBadParameter;
  user().setText(utf16ToUtf8(units));
  return kHostNoErr;
}

HostErr closeProgress()
{
  user().close();
  return kHostNoErr;
}

HostErr textToNumber(HostString text, double* outValue)
{
  std::u16string units;
  if (!outValue || !HostApp::instance().area<UnicodeStrings>().read(text, units))
    return kHostErrBadParameter;
  if (!User::parseNumber(units, *outValue)) {
    *outValue = 0.0;
    return kHostErrBadParameter;
  }
  return kHostNoErr;
}

HostErr numberToText(double value, int32_t decimals, HostString* outText)
{
  if (!std::isfinite(value))
    return kHostErrBadParameter;
  return HostApp::instance().area<UnicodeStrings>().writeUtf8(outText, User::formatNumber(value, decimals));
}

void install(HostApp& app)
{
  app.area<User>();
  auto& suite = app.publishSuite<UserSuite>(kUserSuiteName, kUserSuiteVersion);
  suite.isProgressCancelled = &isProgressCancelled;
  suite.updateProgress = &updateProgress;
  suite.setProgressText = &setProgressText;
  suite.closeProgress = &closeProgress;
  suite.textToNumber = &textToNumber;
  suite.numberToText = &numberToText;
}

const AreaInstaller installer(10, &install);

} // namespace hostsimUser_detail

} // namespace hostsim
