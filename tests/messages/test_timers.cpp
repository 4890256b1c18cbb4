// Host timers: the client's timers fire, periods convert to host ticks.
#include <cmath>
#include <limits>

#include "MessagesFixture.h"
#include "aip/qoraipEventDispatcher.h"
#include "aip/qoraipTimer.h"
#include "app/Timers.h"
#include "core/qorcoreMessage.h"
#include "core/qorcoreTimer.h"

namespace messagesTest_timers {

using namespace qor::core;
using messagesTest::PluginFixture;
using messagesTest::Probe;

// Each case multiplies seconds by 60 ticks per second: 0.02 gives 1.2, so 1; 1/120 gives 0.5,
// rounded up to 1; 0.008 gives 0.48, so 0; -0.025 gives -1.5, so -2. NaN gives 0, and values
// beyond int32 clamp to its limits.
TEST(TimerPeriods, SecondsBecomeTicksRoundedHalfAwayFromZero)
{
  struct Case
  {
    double seconds;
    int32_t ticks;
  };
  const Case cases[] = {
      {0.02, 1},  {1.0 / 120, 1}, {0.008, 0}, {1.0, 60}, {-0.025, -2}, {0.0, 0},
      {std::nan(""), 0}, {1e12, std::numeric_limits<int32_t>::max()}, {-1e12, std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(qor::aip::Timer::secondsToTicks(c.seconds), c.ticks) << c.seconds;
}

class Timers : public PluginFixture
{
protected:
  hostsim::Timers& host() { return app->area<hostsim::Timers>(); }
};

TEST_F(Timers, ClientTimerFiresWithItsTypedMessage)
{
  Timer* self = nullptr;
  bool sawOwnMessage = false;
  // The probe runs inside the dispatch, so the dispatcher's current message is there to inspect;
  // `self` is set before any tick, so the lambda never reads it while still null.
  Probe probe([&] {
    auto* message = dynamic_cast<const qor::core::TimerMessage*>(dispatcher().currentMessage());
    sawOwnMessage = message && message->type() == TimerGoMessageType && message->timer() == *self;
  });
  Timer timer("Heartbeat", 0.05, probe.callback());
  self = &timer;
  ASSERT_FALSE(timer.isEmpty());
  const hostsim::Timers::Timer* hostTimer = host().find(std::string("Heartbeat"));
  ASSERT_NE(hostTimer, nullptr);
  // 0.05 s is exactly 3 ticks, and period() reports the ticks converted back to seconds rather
  // than the value asked for.
  EXPECT_EQ(hostTimer->periodTicks, 3);
  EXPECT_DOUBLE_EQ(timer.period(), 3 / 60.0);
  EXPECT_TRUE(timer.isEnabled());
  host().tick(3);
  EXPECT_EQ(probe.runs, 1);
  EXPECT_TRUE(sawOwnMessage);
  // At a 3-tick period, 6 more ticks fire twice: 1 + 2 = 3 runs.
  host().tick(6);
  EXPECT_EQ(probe.runs, 3);

  timer.disable();
  host().tick(6);
  EXPECT_EQ(probe.runs, 3);
  // A disabled timer that the host calls anyway is not fired.
  EXPECT_EQ(dispatcher().dispatchMessage(TimerGoMessageType, nullptr), Dispatcher::NotDispatched);
  ::TimerMessage record{};
  // A null record is NotDispatched, while a record that names the disabled timer is NotHandled.
  record.timer = timer.hostHandle();
  EXPECT_EQ(dispatcher().dispatchMessage(TimerGoMessageType, &record), Dispatcher::NotHandled);

  timer.enable();
  // One tick at a 1-tick period fires once more, so 4 runs.
  timer.setPeriod(1.0 / 60);
  host().tick(1);
  EXPECT_EQ(probe.runs, 4);
}

TEST_F(Timers, DestroyStopsEveryHandleOfTheTimer)
{
  Probe probe;
  Timer timer("Once", 0.02, probe.callback());
  Timer other;
  // The assignment shares the timer, so destroying it through `other` also empties `timer`,
  // deactivates the host's timer and drops it from the router.
  other = timer;
  EXPECT_TRUE(other == timer);
  TimerHandle handle = timer.hostHandle();
  other.destroy();
  EXPECT_TRUE(timer.isEmpty());
  EXPECT_EQ(timer.hostHandle(), nullptr);
  EXPECT_EQ(timer.period(), 0.0);
  EXPECT_FALSE(host().find(handle)->active);
  EXPECT_EQ(qor::core::msgRouter()->findTimerByName("Once"), nullptr);
  ::TimerMessage record{};
  record.timer = handle;
  // A late host call that still carries the old handle must not reach the probe.
  app->callPlugin("AI Timer", "AI Go", &record);
  EXPECT_EQ(probe.runs, 0);
}

TEST_F(Timers, HandlesAndTheHostsRefusal)
{
  Probe probe;
  Timer a("A", 1, probe.callback());
  Timer b("B", 1, probe.callback());
  Timer none1, none2;
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(none1 == none2);
  EXPECT_TRUE(a != none1);
  // An empty timer has nothing to hold a callback, so callback() stays null.
  none1.setCallback(probe.callback());
  EXPECT_EQ(none1.callback(), nullptr);
  // When the host refuses the add, the timer stays empty and reports an empty name.
  host().refuseAdds(true);
  Timer refused("Refused", 1, probe.callback());
  EXPECT_TRUE(refused.isEmpty());
  EXPECT_EQ(refused.name(), "");
}

// The host-facing timer holds one callback: the client's clone inside the owning forwarder. Each
// replacement deletes the one before (LeakSanitizer and AddressSanitizer watch the two replacements).
TEST_F(Timers, ReplacingAClientTimersCallbackTwiceKeepsOnlyTheLast)
{
  Probe first, second, third;
  Timer timer("Swapped", 1.0 / 60, first.callback());
  Timer other;
  other = timer;
  timer.setCallback(second.callback());
  other.setCallback(third.callback());
  // Both handles share one timer, so the last replacement wins: running it directly and then one
  // tick give third two runs.
  auto* held = dynamic_cast<qor::core::__Callback<Probe>*>(timer.callback());
  ASSERT_NE(held, nullptr);
  held->execute();
  EXPECT_EQ(third.runs, 1);
  host().tick(1);
  EXPECT_EQ(first.runs, 0);
  EXPECT_EQ(second.runs, 0);
  EXPECT_EQ(third.runs, 2);
  EXPECT_EQ(timer.callback(), other.callback());
}

TEST_F(Timers, NamesReachTheHostInItsEightBitEncoding)
{
  Probe probe;
  // The UTF-8 two-byte sequence reaches the host, and comes back from name(), as a single byte.
  Timer timer("Caf\xC3\xA9", 1, probe.callback());
  EXPECT_NE(host().find(std::string("Caf\xE9")), nullptr);
  EXPECT_EQ(timer.name(), "Caf\xE9");
}

TEST_F(Timers, DestroyingTheHostFacingTimerDeactivatesIt)
{
  // Even with a null callback, the host-facing timer registers with the host, and deleting it
  // deactivates that registration.
  auto* timer = new qor::aip::Timer("Bare", 1.0, static_cast<qor::utils::Callback*>(nullptr));
  TimerHandle handle = timer->hostHandle();
  ASSERT_NE(handle, nullptr);
  EXPECT_TRUE(host().find(handle)->active);
  delete timer;
  EXPECT_FALSE(host().find(handle)->active);
}

} // namespace messagesTest_timers
