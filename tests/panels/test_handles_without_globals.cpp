// Widget and window handles made while the plug-in's globals do not exist (before start-up, or late in
// shutdown): empty, answering neutrally, and leaving nothing behind when they go.
#include "core/qorcoreButton.h"
#include "core/qorcoreFlyout.h"
#include "core/qorcoreLabel.h"
#include "core/qorcoreModalDialog.h"
#include "core/qorcorePanel.h"
#include "core/qorcoreTabOrder.h"
#include "core/qorcoreTextField.h"
#include "core/qorcoreWidgetGroup.h"
#include "pui/qorpuiBasePlugin.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace handlesWithoutGlobalsTest {

using namespace qor::core;

// No plug-in instance exists in this test, so each handle is made with no plug-in globals.
TEST(HandlesWithoutGlobals, AreEmptyAnswerNeutrallyAndLeaveNothing)
{
  // Everything below depends on the globals being absent.
  ASSERT_EQ(qor::pui::BasePlugin::instance(), nullptr);
  {
    Button button(Point(8, 6), "Junctate", 100);
    Label label(Point(8, 31), "caption", 100);
    TextField field(Point(8, 48), "0.05", 38);
    for (const Widget* widget : {static_cast<const Widget*>(&button), static_cast<const Widget*>(&label),
                                 static_cast<const Widget*>(&field)}) {
      EXPECT_TRUE(widget->isEmpty());
      EXPECT_EQ(widget->text(), "");
      EXPECT_EQ(widget->type(), UnknownWidgetType);
    }
    // Two empty handles compare equal.
    Button copy(button);
    EXPECT_TRUE(copy == button);
    EXPECT_EQ(button.style(), 0);

    ModalDialog dialog("About Junctate", Size(300, 264));
    Panel panel("Junctate", Size(240, 120), false, false, ImageIDs());
    ModalDialog dialogCopy(dialog);
    EXPECT_TRUE(dialog.isEmpty());
    EXPECT_TRUE(panel.isEmpty());
    EXPECT_EQ(dialog.title(), "");
    EXPECT_FALSE(panel.isVisible());
    // With no globals, adding a widget is refused rather than done.
    EXPECT_FALSE(dialog.addWidget(button));
    EXPECT_DOUBLE_EQ(panel.uiScale(), 1.0);

    WidgetGroup group;
    TabOrder order;
    Flyout flyout;
    WidgetGroup groupCopy(group);
    TabOrder orderCopy(order);
    Flyout flyoutCopy(flyout);
    // Adding to an empty group or tab order keeps nothing, as the empty results below show.
    group.add(button);
    order.append(button);
    EXPECT_TRUE(group.widgets().empty());
    EXPECT_EQ(order.first(), nullptr);
    EXPECT_EQ(flyout.entries(), nullptr);
    EXPECT_FALSE(flyout.setItemCheckedByName("grid", true));
  }
#ifdef __SANITIZE_ADDRESS__
  // Every handle above went out of scope at the closing brace. Any memory still held by one of
  // them would show up as a leak here.
  EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "a handle's container outlived its last handle";
#endif
}

}  // namespace handlesWithoutGlobalsTest
