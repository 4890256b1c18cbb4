// Host-facing wrapper of one host timer made through the host's timer suite. Periods are seconds
// here and ticks of 1/60 second at the host; the conversion happens only in this class.
#pragma once

#include <cstdint>
#include <string>

#include "aip/qoraipMsgEnv.h"

namespace qor::utils {
class Callback;
}

namespace qor::aip {

class Timer
{
public:
  // `name` is UTF-8 and reaches the host in its default 8-bit encoding. The callback is owned: the
  // framework's own, or one that owns the clone of a client's callback.
  Timer(const std::string& name, double periodSeconds, utils::Callback* callback);

  virtual ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  virtual TimerHandle hostHandle() const;
  virtual void fire();
  virtual std::string name() const;
  virtual bool isActive() const;
  virtual void setActive(bool active);
  virtual void activate();
  virtual void deactivate();
  virtual double period() const;
  virtual void setPeriod(double seconds);
  virtual utils::Callback* callback() const;
  virtual void setCallback(utils::Callback* callback);

  // Seconds to host ticks: times 60, rounded half away from zero, clamped to the 32-bit range.
  static int32_t secondsToTicks(double seconds);

private:
  TimerHandle hostHandle_ = nullptr;
  utils::Callback* callback_ = nullptr;
};

} // namespace qor::aip
