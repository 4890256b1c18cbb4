/*
 * Wraps one host timer made through the host's timer suite. The constructor registers it with the
 * host and keeps the handle, and every later query or change goes to the host through that handle.
 * Each call does nothing when the suite is unavailable. Periods pass between seconds and
 * 1/60-second ticks only through secondsToTicks and period(). The timer owns its callback: it runs
 * it in fire() and deletes it on replacement or destruction.
 */
#include "aip/qoraipTimer.h"

#include "utils/qorutilsCallback.h"
#include "utils/qorutilsHeldCallback.h"

#include <cmath>
#include <limits>

namespace qor::aip {

Timer::Timer(const std::string& name, double periodSeconds, utils::Callback* callback) : callback_(callback)
{
  const TimerSuite* suite = msgTimerSuite();
  // Without the suite no host timer is made and hostHandle_ stays null; every later method checks
  // the suite again before using it.
  if (!suite)
    return;
  // The converted name is kept in a local so that c_str() stays valid for the whole host call.
  std::string hostName = msgToHostDefaultEncoding(name);
  suite->addTimer(msgPluginRef(), hostName.c_str(), secondsToTicks(periodSeconds), &hostHandle_);
}

Timer::~Timer()
{
  // The host timer is switched off before its callback is deleted.
  deactivate();
  utils::deleteHeldCallback(callback_);
}

int32_t Timer::secondsToTicks(double seconds)
{
  // For example, 0.0125 s is 0.75 ticks and rounds to 1, -0.0125 s rounds to -1, and 0.5 s gives
  // 30; NaN gives 0, and infinities or huge values clamp to the int32 limits.
  double ticks = seconds * 60.0;
  if (std::isnan(ticks))
    return 0;
  double rounded = ticks >= 0 ? std::floor(ticks + 0.5) : std::ceil(ticks - 0.5);
  if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(rounded);
}

TimerHandle Timer::hostHandle() const { return hostHandle_; }

void Timer::fire()
{
  // The callback may end this timer or replace its own callback: nothing of the timer is touched after.
  utils::runHeldCallback(callback_);
}

std::string Timer::name() const
{
  const char* text = nullptr;
  if (const TimerSuite* suite = msgTimerSuite())
    suite->getTimerName(hostHandle_, &text);
  return text ? std::string(text) : std::string();
}

bool Timer::isActive() const
{
  bool8 active = 0;
  if (const TimerSuite* suite = msgTimerSuite())
    suite->isTimerActive(hostHandle_, &active);
  return active != 0;
}

void Timer::setActive(bool active) { active ? activate() : deactivate(); }

void Timer::activate()
{
  if (const TimerSuite* suite = msgTimerSuite())
    suite->setTimerActive(hostHandle_, 1);
}

void Timer::deactivate()
{
  if (const TimerSuite* suite = msgTimerSuite())
    suite->setTimerActive(hostHandle_, 0);
}

double Timer::period() const
{
  // A missing suite or a failed host read gives 0 seconds; otherwise, for example, 90 ticks read
  // back as 1.5 s.
  int32_t ticks = 0;
  if (const TimerSuite* suite = msgTimerSuite())
    if (suite->getTimerPeriod(hostHandle_, &ticks) != 0)
      ticks = 0;
  return ticks / 60.0;
}

void Timer::setPeriod(double seconds)
{
  if (const TimerSuite* suite = msgTimerSuite())
    suite->setTimerPeriod(hostHandle_, secondsToTicks(seconds));
}

utils::Callback* Timer::callback() const { return callback_; }

void Timer::setCallback(utils::Callback* callback)
{
  // Passing the held pointer again returns early, because deleting it and then storing it would
  // leave callback_ pointing at freed memory.
  if (callback == callback_)
    return;
  // The old callback is deleted before the new one is stored, and the timer owns the new one from
  // then on.
  utils::deleteHeldCallback(callback_);
  callback_ = callback;
}

} // namespace qor::aip
