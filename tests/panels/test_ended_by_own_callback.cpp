// Client handles ended by their own callback: a button taken out of its panel by its own click with its
// last handle let go, a panel destroyed by its own shown callback, and callbacks that replace their own
// slot; nothing of the ended object is touched, and the running callback is freed once, after it ran.
#include "aip/qoraipIllustrator.h"
#include "core/qorcoreButton.h"
#include "core/qorcorePanel.h"
#include "panelsFixture.h"
#include "pui/qorpuiButton.h"
#include "pui/qorpuiPanel.h"

#include <functional>
#include <memory>

namespace panelstest {

namespace {
// Counts kept outside the callbacks, so they stay readable after every copy of a callback is
// freed.
struct Tally
{
  int runs = 0;
  int frees = 0;
  int freedWhileRunning = 0;
};

// A client callback that runs an action, then reads and writes its own state.
struct Acting : qor::core::Callback
{
  Acting(Tally& tally, std::function<void()> action) : tally(tally), action(std::move(action)) {}
  // A copy shares the tally and the action but starts as not running. The framework's clones
  // therefore count separately in frees.
  Acting(const Acting& other) : qor::core::Callback(), tally(other.tally), action(other.action) {}
  ~Acting() override
  {
    ++tally.frees;
    // A callback freed while its execute is still on the stack counts here. The test requires this
    // count to stay at zero.
    if (running)
      ++tally.freedWhileRunning;
  }
  void execute() override
  {
    running = true;
    ++tally.runs;
    if (action)
      action();
    // Written after the action has run. The callback's own memory must still be valid even if the
    // action ended the object that held it.
    afterwards = tally.runs;
    running = false;
  }
  // The framework stores callbacks through clone, so setting a callback keeps a heap copy and
  // leaves the caller's object to the caller.
  Callback* clone() const override { return new Acting(*this); }

  Tally& tally;
  std::function<void()> action;
  bool running = false;
  int afterwards = 0;
};
} // namespace

class EndedByOwnCallback : public Started
{
};

TEST_F(EndedByOwnCallback, AButtonOrPanelEndedOrItsSlotReplacedByItsOwnCallbackIsTouchedNoMore)
{
  enum class End
  {
    ButtonLeavesAndGoes,
    ButtonReplacesItsCallback,
    PanelDestroyedWhenShown,
    PanelReplacesItsShownCallback,
  };
  struct Row
  {
    const char* what;
    End end;
    bool byInput;
  } rows[] = {
      {"button taken out and let go, fired", End::ButtonLeavesAndGoes, false},
      {"button taken out and let go, clicked", End::ButtonLeavesAndGoes, true},
      {"button replacing its click callback, fired", End::ButtonReplacesItsCallback, false},
      {"button replacing its click callback, clicked", End::ButtonReplacesItsCallback, true},
      {"panel destroyed by its shown callback", End::PanelDestroyedWhenShown, false},
      {"panel replacing its shown callback", End::PanelReplacesItsShownCallback, false},
  };
  for (const Row& row : rows) {
    Tally tally, replacement;
    auto panel = std::make_unique<qor::core::Panel>(makePanel(row.what));
    auto button = std::make_unique<qor::core::Button>(qor::core::Point(10, 40), "Close", 80);
    ASSERT_TRUE(panel->addWidget(*button));
    const HWND control = button->platform()->control()->GetSafeHwnd();
    const bool onButton = row.end == End::ButtonLeavesAndGoes || row.end == End::ButtonReplacesItsCallback;
    {
      // The lambda captures panel and button by reference, so resetting them inside it is seen by
      // the test after the call.
      const Acting callback(tally, [&] {
        switch (row.end) {
        case End::ButtonLeavesAndGoes:
          panel->removeWidget(*button);
          button.reset();
          break;
        case End::ButtonReplacesItsCallback:
          button->setClickCallback(Acting(replacement, nullptr));
          break;
        case End::PanelDestroyedWhenShown:
          panel->destroy();
          panel.reset();
          break;
        case End::PanelReplacesItsShownCallback:
          panel->setShownCallback(Acting(replacement, nullptr));
          break;
        }
      });
      // The stored clone is the one that runs. The local callback is freed at the closing brace
      // below.
      if (onButton)
        button->setClickCallback(callback);
      else
        panel->setShownCallback(callback);
    }
    // Only the local has been freed at this point, while the clone the framework keeps is still
    // alive.
    ASSERT_EQ(tally.frees, 1) << row.what << ": the given callback, copied";
    const size_t contexts = qor::aip::Illustrator::instance()->appContextDepth();
    if (onButton) {
      if (row.byInput)
        qorwin::click(control, 5, 5);
      else
        button->fireClick();
    } else {
      panel->show();
    }
    EXPECT_EQ(tally.runs, 1) << row.what;
    // The stored clone is freed exactly once, either with its ended button or panel or on being
    // replaced. The check of freedWhileRunning below shows this happened only after execute
    // returned.
    EXPECT_EQ(tally.frees, 2) << row.what;
    EXPECT_EQ(tally.freedWhileRunning, 0) << row.what;
    // The host's application context depth must be back where it was after the callback returned.
    EXPECT_EQ(qor::aip::Illustrator::instance()->appContextDepth(), contexts) << row.what;
    switch (row.end) {
    case End::ButtonLeavesAndGoes:
      EXPECT_FALSE(IsWindow(control)) << row.what;
      EXPECT_EQ(panel->widgets().size(), 0u) << row.what;
      break;
    case End::ButtonReplacesItsCallback:
      // After the replacement, a click runs only the new callback.
      button->fireClick();
      EXPECT_EQ(replacement.runs, 1) << row.what;
      break;
    case End::PanelDestroyedWhenShown:
      EXPECT_EQ(panel, nullptr) << row.what;
      break;
    case End::PanelReplacesItsShownCallback:
      panel->hide();
      panel->show();
      EXPECT_EQ(replacement.runs, 1) << row.what;
      break;
    }
    // The rows that keep their panel destroy it here, so the next row counts panels from the same
    // start.
    if (panel)
      panel->destroy();
  }
}

} // namespace panelstest
