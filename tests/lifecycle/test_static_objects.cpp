// Objects that exist from load: widget frame adjustments, the key-press monitor table, the registered
// combo-box message and the module's application object.
#include "lifecycleTestSupport.h"
#include "pui/qorpluginWinMfcApp.h"
#include "pui/qorpuiFrameAdjustments.h"
#include "pui/qorpuiKeypressMonitors.h"
#include "pui/qorpuiRegisteredMessages.h"
#include "win/Afx.h"

#include <gtest/gtest.h>

namespace test_static_objects {

// Each case holds a name for the test, the widget's frame adjustment, and the rect expected once
// that adjustment is added to the asked rect.
struct AdjustmentCase
{
  const char* label;
  const qor::aip::Rect* adjustment;
  qor::aip::Rect placed;
};

// This lets gtest print a case by its label instead of dumping its bytes.
void PrintTo(const AdjustmentCase& c, std::ostream* out)
{
  *out << c.label;
}

class FrameAdjustment : public ::testing::TestWithParam<AdjustmentCase>
{
};

TEST_P(FrameAdjustment, IsAddedWhenPlacedAndTakenBackWhenReported)
{
  // The arguments are x, y, width and height, as the checks below read them. For the button case,
  // (10, 20, 80, 21) is placed at (10, 20, 82, 21).
  const qor::aip::Rect asked(10, 20, 80, 21);
  qor::geo::Rect placed = asked + *GetParam().adjustment;
  const qor::aip::Rect& expected = GetParam().placed;
  EXPECT_EQ(placed.origin.x, expected.origin.x);
  EXPECT_EQ(placed.origin.y, expected.origin.y);
  EXPECT_EQ(placed.size.width, expected.size.width);
  EXPECT_EQ(placed.size.height, expected.size.height);
  // Subtracting the adjustment must give back the asked y and width; x and height are not checked
  // on the way back.
  qor::geo::Rect reported = placed - *GetParam().adjustment;
  EXPECT_EQ(reported.origin.y, asked.origin.y);
  EXPECT_EQ(reported.size.width, asked.size.width);
}

// The name generator uses each case's label as the suffix of its test name.
INSTANTIATE_TEST_SUITE_P(
    Widgets, FrameAdjustment,
    ::testing::Values(AdjustmentCase{"button", &qor::pui::buttonFrameAdjustment, {10, 20, 82, 21}},
                      AdjustmentCase{"checkbox", &qor::pui::checkboxFrameAdjustment, {10, 17, 80, 21}},
                      AdjustmentCase{"label", &qor::pui::labelFrameAdjustment, {11, 20, 80, 21}},
                      AdjustmentCase{"textField", &qor::pui::textFieldFrameAdjustment, {10, 20, 82, 23}}),
    [](const auto& info) { return std::string(info.param.label); });

// The destructor increments a shared counter, so the test can count deletions; clones share that
// same counter.
struct Counted : qor::utils::Callback
{
  explicit Counted(int* deleted) : deleted(deleted) {}
  ~Counted() override { ++*deleted; }
  void execute() override {}
  Callback* clone() const override { return new Counted(deleted); }
  int* deleted;
};

TEST(KeypressMonitors, ClearingDeletesTheCallbacksAndDropsTheTableOnce)
{
  // The table made at load is gone once a plug-in of this process has been through pre-shutdown; then
  // one made here stands in for it.
  if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 && !qor::pui::keypressMonitors)
    qor::pui::keypressMonitors = new qor::pui::KeypressMonitorMap;
  ASSERT_NE(qor::pui::keypressMonitors, nullptr);
  int deleted = 0;
  // Only the entry for key 13 has a callback, so `deleted` must end at 1. The null callback for
  // key 27 must be skipped without being deleted.
  qor::pui::keypressMonitors->insert(qor::pui::VirtualKey(13), {1u, new Counted(&deleted)});
  qor::pui::keypressMonitors->insert(qor::pui::VirtualKey(27), {2u, nullptr});
  qor::pui::clearKeypressMonitors();
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(qor::pui::keypressMonitors, nullptr);
  // Clearing again once the table is null must leave it null and must not fail.
  qor::pui::clearKeypressMonitors();
  EXPECT_EQ(qor::pui::keypressMonitors, nullptr);
}

class RunningPlugin : public lifecycletest::StartedPlugin
{
};

TEST_F(RunningPlugin, PreShutdownDropsTheKeypressMonitorTableAndASecondIsHarmless)
{
  // Pre-shutdown sets the table to null. A second pre-shutdown must cope with the null table; the
  // log count of 2 shows that the cleanup step ran both times.
  app.applicationShutdown();
  EXPECT_EQ(qor::pui::keypressMonitors, nullptr);
  app.applicationShutdown();
  EXPECT_EQ(qor::pui::keypressMonitors, nullptr);
  EXPECT_EQ(lifecycletest::count(logLines(), "Cleaning up keypress monitors"), 2);
}

TEST(LoadTime, TheComboMessageIsRegisteredAndTheApplicationObjectInitialised)
{
  // `RegisterWindowMessageW` returns the same id for the same name, so registering the name again
  // must give the value stored at load.
  EXPECT_NE(qor::pui::comboSelEndOkMessage, 0u);
  EXPECT_EQ(qor::pui::comboSelEndOkMessage, RegisterWindowMessageW(u"QorPluginComboSelEndOK"));
  // The entry point linked into this program brings the module's application object with it.
  EXPECT_NE(dynamic_cast<__qorpluginWinMfcApp*>(AfxGetApp()), nullptr);
  // The module state reports that it has been entered, and no application name has been set.
  EXPECT_TRUE(AfxGetModuleState()->m_bEntered);
  EXPECT_EQ(AfxGetApp()->m_pszAppName, nullptr);
}

} // namespace test_static_objects
